// Object stream throughput: writes and reads a 10 MB memory stream of small
// objects three class levels below TQivPersistent; reports MB/s.
#include "foundation/Logfile.h"
#include "foundation/qivStreams.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

BENCHMARK(BM_WriteObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadObjects)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Keep the user's log untouched: this run logs into a temporary folder.
    QTemporaryDir logFolder;
    SetLogFilePath(logFolder.filePath(QStringLiteral("bench.log")));
    QivStreamsInitialization();
    RegisterStreamClass(TBenchPunkt::StaticClass);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QivStreamsFinalization();
    return 0;
}
