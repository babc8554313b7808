// Object stream throughput: writes and reads a 10 MB memory stream of small
// objects three class levels below TQivPersistent (64-byte records); reports
// MB/s. Beside them, in the same run, the two references: memcpy of the same
// 10 MB and a plain parser of the same records that allocates one object per
// record (with its text). Then the undo snapshot of a project of 100
// buildings made of plane areas with corners, taken and read back as an edit
// and an undo step do, and a language file whose keys stand in the order that
// makes the plain quicksort quadratic.
#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/SafeSave.h"
#include "foundation/SettingsStore.h"
#include "foundation/UnitStartup.h"
#include "foundation/Win1252.h"
#include "foundation/qivStreams.h"
#include "project/Projekt.h"
#include "startup/CoreUnits.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace {

class TBenchBasis : public TQivPersistent {
    QIV_CLASS(TBenchBasis, TQivPersistent)
public:
    void Load(TQivWriteReader& r) override
    {
        inherited::Load(r);
        Nummer = r.ReadInteger();
        Name = r.ReadStringOrPacked();
    }
    void Save(TQivWriteReader& w) override
    {
        SetClassVersion(StaticClass, 2);
        inherited::Save(w);
        w.WriteInteger(Nummer);
        w.WritePackedString(Name);
    }
    qint32 Nummer = 17;
    QString Name = QStringLiteral("Traufe");
};

class TBenchMitte : public TBenchBasis {
    QIV_CLASS(TBenchMitte, TBenchBasis)
public:
    void Load(TQivWriteReader& r) override
    {
        inherited::Load(r);
        Wert = r.ReadDouble();
        Sichtbar = r.ReadBoolean();
    }
    void Save(TQivWriteReader& w) override
    {
        SetClassVersion(StaticClass, 3);
        inherited::Save(w);
        w.WriteDouble(Wert);
        w.WriteBoolean(Sichtbar);
    }
    double Wert = 2.5;
    bool Sichtbar = true;
};

class TBenchPunkt : public TBenchMitte {
    QIV_CLASS(TBenchPunkt, TBenchMitte)
public:
    void Load(TQivWriteReader& r) override
    {
        inherited::Load(r);
        X = r.ReadDouble();
        Y = r.ReadDouble();
        Z = r.ReadDouble();
    }
    void Save(TQivWriteReader& w) override
    {
        SetClassVersion(StaticClass, 1);
        inherited::Save(w);
        w.WriteDouble(X);
        w.WriteDouble(Y);
        w.WriteDouble(Z);
    }
    double X = 1, Y = 2, Z = 3;
};

QIV_DEFINE_CLASS(TBenchBasis);
QIV_DEFINE_CLASS(TBenchMitte);
QIV_DEFINE_CLASS(TBenchPunkt);

constexpr qint64 kStreamBytes = 10 * 1000 * 1000;

qint64 ObjectBytes()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TQivWriteReader w(&buffer, false);
    TBenchPunkt p;
    w.WriteObject(&p);
    return buffer.size();
}

const qint64 kObjects = kStreamBytes / ObjectBytes();

QByteArray WriteStream()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TQivWriteReader w(&buffer, false);
    TBenchPunkt p;
    for (qint64 i = 0; i < kObjects; ++i) {
        p.Nummer = qint32(i);
        w.WriteObject(&p);
    }
    return buffer.data();
}

// Shown as "MB=<n>/s".
void ReportRate(benchmark::State& state, qint64 bytes)
{
    state.counters["MB"] = benchmark::Counter(double(bytes) * double(state.iterations()) / 1e6,
                                                benchmark::Counter::kIsRate);
    state.counters["objects"] = double(kObjects);
}

void BM_WriteObjects(benchmark::State& state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray stream = WriteStream();
        bytes = stream.size();
        benchmark::DoNotOptimize(stream.constData());
    }
    ReportRate(state, bytes);
}

void BM_ReadObjects(benchmark::State& state)
{
    QByteArray stream = WriteStream();
    QBuffer buffer(&stream);
    buffer.open(QIODevice::ReadOnly);
    TQivWriteReader r(&buffer, false);
    for (auto _ : state) {
        buffer.seek(0);
        for (qint64 i = 0; i < kObjects; ++i)
            delete r.ReadObject();
    }
    if (!LastStreamError.isEmpty())
        state.SkipWithError(LastStreamError.toUtf8().constData());
    ReportRate(state, stream.size());
}

void BM_ReadObjectsFromFile(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("objekte.bin"));
    const QByteArray stream = WriteStream();
    {
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(stream);
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    TQivWriteReader r(&file, false);
    for (auto _ : state) {
        file.seek(0);
        for (qint64 i = 0; i < kObjects; ++i)
            delete r.ReadObject();
    }
    if (!LastStreamError.isEmpty())
        state.SkipWithError(LastStreamError.toUtf8().constData());
    ReportRate(state, stream.size());
}

// Reference 1: the same bytes copied.
void BM_Memcpy(benchmark::State& state)
{
    const QByteArray stream = WriteStream();
    QByteArray target(stream.size(), Qt::Uninitialized);
    for (auto _ : state) {
        std::memcpy(target.data(), stream.constData(), size_t(stream.size()));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    ReportRate(state, stream.size());
}

// Reference 2: a parser written for exactly these records, with the checks a
// reader of outside bytes needs, allocating one object per record.
struct PlainPunkt {
    qint32 Nummer;
    QString Name;
    double Wert;
    bool Sichtbar;
    double X, Y, Z;
};

template <class T>
bool take(const char*& p, const char* end, T& value)
{
    if (end - p < qint64(sizeof(T)))
        return false;
    std::memcpy(&value, p, sizeof(T));
    p += sizeof(T);
    return true;
}

qint64 ParsePlain(const QByteArray& stream)
{
    const char* p = stream.constData();
    const char* end = p + stream.size();
    qint64 parsed = 0;
    while (p < end) {
        quint32 classNum;
        quint8 format;
        qint32 versions, marker, length;
        if (!take(p, end, classNum) || !take(p, end, format) || !take(p, end, versions) || versions < 0
            || end - p < versions)
            return -1;
        p += versions;
        auto object = std::make_unique<PlainPunkt>();
        if (!take(p, end, object->Nummer) || !take(p, end, marker) || !take(p, end, length) || length < 0
            || end - p < length)
            return -1;
        object->Name = FromWin1252(p, length);
        p += length;
        quint8 sichtbar;
        if (!take(p, end, object->Wert) || !take(p, end, sichtbar) || !take(p, end, object->X)
            || !take(p, end, object->Y) || !take(p, end, object->Z))
            return -1;
        object->Sichtbar = sichtbar != 0;
        benchmark::DoNotOptimize(object.get());
        ++parsed;
    }
    return parsed;
}

void BM_PlainParser(benchmark::State& state)
{
    const QByteArray stream = WriteStream();
    for (auto _ : state) {
        if (ParsePlain(stream) != kObjects)
            state.SkipWithError("plain parser failed");
    }
    ReportRate(state, stream.size());
}

// A project of 100 buildings, each of 8 roof areas of 5 corners and 2
// original areas of 4 corners.
std::unique_ptr<TProjekt> HundredBuildings()
{
    auto projekt = std::make_unique<TProjekt>();
    auto flaeche = [](double x0, double y0, int ecken) {
        auto* f = new TFlaeche(0.0);
        f->Typ = ftDach;
        for (int e = 0; e < ecken; ++e) {
            const double w = 2 * M_PI * e / ecken;
            f->Add(new TPunkt(x0 + 5 * std::cos(w), y0 + 5 * std::sin(w), 3.0 + e, false));
        }
        return f;
    };
    for (int d = 0; d < 100; ++d) {
        auto* dach = new TDach();
        const double x = 30.0 * (d % 10), y = 30.0 * (d / 10);
        for (int i = 0; i < 8; ++i)
            dach->Add(flaeche(x + i, y, 5));
        for (int i = 0; i < 2; ++i)
            dach->OriginalFlaechen->Add(flaeche(x, y + i, 4));
        projekt->Add(dach);
    }
    return projekt;
}

// A snapshot as an edit takes it: its description and the project streamed
// into memory, then the file saved whole and synced (the system's atomic save).
QByteArray SnapshotBytes(TProjekt& projekt)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TQivWriteReader w(&buffer, false);
    w.WriteString(QStringLiteral("Dachfläche verschoben"));
    w.WriteObject(&projekt);
    return bytes;
}

void ReportSnapshot(benchmark::State& state, qint64 bytes)
{
    state.counters["KB"] = double(bytes) / 1000.0;
    state.counters["MB"] = benchmark::Counter(double(bytes) * double(state.iterations()) / 1e6,
                                                benchmark::Counter::kIsRate);
}

// The stream alone.
void BM_UndoSnapshotStream(benchmark::State& state)
{
    auto projekt = HundredBuildings();
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = SnapshotBytes(*projekt).size();
    ReportSnapshot(state, bytes);
}

// The whole snapshot, with the file.
void BM_UndoSnapshotWrite(benchmark::State& state)
{
    auto projekt = HundredBuildings();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("undo.cad"));
    for (auto _ : state)
        SaveFileAtomically(path, SnapshotBytes(*projekt));
    ReportSnapshot(state, QFile(path).size());
}

// Read back as an undo step reads it: the file whole, then the stream from
// memory. With the argument 0 the project intersects its buildings after
// reading, as a project in that mode does; with 1 (buildings kept apart)
// what is left is the stream's own work.
void BM_UndoSnapshotRead(benchmark::State& state)
{
    auto projekt = HundredBuildings();
    projekt->SchneideModus = quint8(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("undo.cad"));
    SaveFileAtomically(path, SnapshotBytes(*projekt));
    LastStreamError.clear();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QByteArray bytes = file.readAll();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TQivWriteReader r(&buffer, false);
        r.ReadString();
        std::unique_ptr<TQivPersistent> read(r.ReadObject());
        if (!dynamic_cast<TProjekt*>(read.get()))
            state.SkipWithError("snapshot not read");
    }
    if (!LastStreamError.isEmpty())
        state.SkipWithError(LastStreamError.toUtf8().constData());
}

// The order that drives the plain middle-pivot quicksort to n - 1 levels:
// McIlroy's adversary run against it decides the values as it compares.
std::vector<int> KillerOrder(int n)
{
    std::vector<int> value(size_t(n), n);
    std::vector<int> items(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        items[size_t(i)] = i;
    int solid = 0, candidate = 0;
    auto compare = [&](int x, int y) {
        if (value[size_t(x)] == n && value[size_t(y)] == n)
            value[size_t(x == candidate ? x : y)] = solid++;
        if (value[size_t(x)] == n)
            candidate = x;
        else if (value[size_t(y)] == n)
            candidate = y;
        return value[size_t(x)] - value[size_t(y)];
    };
    // The plain algorithm, iterative on its right part as stored lists expect.
    std::vector<std::pair<int, int>> ranges{{0, n - 1}};
    while (!ranges.empty()) {
        auto [l, r] = ranges.back();
        ranges.pop_back();
        while (l < r) {
            int i = l, j = r;
            const int pivot = items[size_t((l + r) / 2)];
            do {
                while (compare(items[size_t(i)], pivot) < 0)
                    ++i;
                while (compare(items[size_t(j)], pivot) > 0)
                    --j;
                if (i <= j)
                    std::swap(items[size_t(i++)], items[size_t(j--)]);
            } while (i <= j);
            if (l < j)
                ranges.emplace_back(l, j);
            l = i;
        }
    }
    return value; // value[k]: the rank the k-th input item must have
}

// A language file whose n keys stand in that order.
void BM_LoadLanguageKillerOrder(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::vector<int> rank = KillerOrder(n);
    TLangFile lang;
    for (int k = 0; k < n; ++k) {
        auto* item = new TLangItem;
        item->Key = QStringLiteral("Text %1").arg(rank[size_t(k)], 6, 10, QLatin1Char('0'));
        item->Text = item->Key;
        lang.Add(item);
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        TQivWriteReader w(&out, false);
        w.WriteObject(&lang);
    }
    QByteArray bytes = out.data();
    for (auto _ : state) {
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        TQivWriteReader r(&in, false);
        std::unique_ptr<TQivPersistent> read(r.ReadObject());
        if (!read || read->Count() != n)
            state.SkipWithError("language file not read");
    }
}

BENCHMARK(BM_WriteObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadObjectsFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoSnapshotStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoSnapshotWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoSnapshotRead)->ArgName("SchneideModus")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLanguageKillerOrder)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Keep the user's log untouched: this run logs into a temporary folder.
    // Settings in memory, no message box.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir logFolder;
    SetLogFilePath(logFolder.filePath(QStringLiteral("bench.log")));
    ReplaceCurrentUserSettings(std::make_unique<MemorySettingsStore>());
    MessageHandler silent;
    silent.showMessage = [](const QString&) {};
    SetMessageHandler(silent);
    StartUnits(FoundationUnits());
    StartUnits(CoreUnits());
    RegisterStreamClass(TBenchPunkt::StaticClass);
    // Buildings and the project have no stream form of their own yet: their
    // objects are read as what the CAD base writes.
    RegisterStreamClass(TDach::StaticClass);
    RegisterStreamClass(TProjekt::StaticClass);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopUnits();
    return 0;
}
