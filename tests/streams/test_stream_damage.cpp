// Damaged streams: every truncation and a few thousand byte flips of a
// valid multi-object stream end in the system's exception or a logged
// failed read, without a crash, a hang or a leak.
#include "StreamTestClasses.h"

#include <QBuffer>
#include <QFile>
#include <functional>
#include <string>
#include <random>

using namespace streamtest;
using testsupport::Hex;

namespace {

class DamagedStream : public StreamFixture {
protected:
    // A list tree with points, packed and compressed texts, an empty child,
    // a chain, and an old one-byte header, as top-level objects.
    static QByteArray ValidStream()
    {
        TTestListe root;
        root.Nummer = 3;
        root.Name = QString::fromUtf8("Dach Süd");
        for (int i = 0; i < 3; ++i) {
            auto* p = new TPunkt;
            p->X = i;
            p->Name = QStringLiteral("P%1").arg(i);
            root.Add(p);
        }
        root.Add(nullptr);
        auto* inner = new TTestListe;
        auto* text = new TTestGepackt;
        text->Text = QString::fromUtf8("Ortgang Ortgang Ortgang Ortgang Ortgang €");
        inner->Add(text);
        inner->Add(new TTestMitte);
        root.Add(inner);
        TTestKette chain;
        chain.Add(new TTestKette);
        chain.Items(0)->Add(new TTestKette);
        const QByteArray oldPunkt = Hex("0F 87 6D 18 07") + Written([](TQivWriteReader& w) {
                                        w.WriteInteger(1);
                                        for (int i = 0; i < 4; ++i)
                                            w.WriteDouble(i);
                                    });
        return WrittenObject(&root) + oldPunkt + WrittenObject(&chain) + WrittenObject(text) + Hex("00 00 00 00");
    }

    enum Outcome { Clean, Logged, Raised };

    static constexpr int kTopLevelObjects = 5;

    // Reads the stream's top-level objects, as a caller that knows its
    // layout does.
    Outcome ReadAll(const QByteArray& bytes)
    {
        LastStreamError.clear();
        MemoryStream s(bytes);
        try {
            for (int i = 0; i < kTopLevelObjects; ++i)
                delete s.rw().ReadObject();
        } catch (const Exception&) {
            return Raised;
        }
        return LastStreamError.isEmpty() ? Clean : Logged;
    }
};

TEST_F(DamagedStream, EveryTruncationFailsVisibly)
{
    const QByteArray valid = ValidStream();
    ASSERT_EQ(ReadAll(valid), Clean) << LastStreamError.toStdString();
    for (qsizetype length = 0; length < valid.size(); ++length) {
        const Outcome outcome = ReadAll(valid.left(length));
        EXPECT_NE(outcome, Clean) << "cut at " << length;
        ASSERT_EQ(g_alive, 0) << "cut at " << length;
    }
}

TEST_F(DamagedStream, RandomByteFlipsNeverEscapeTheSystemsErrors)
{
    const QByteArray valid = ValidStream();
    std::mt19937 random(20240601u);
    std::uniform_int_distribution<qsizetype> position(0, valid.size() - 1);
    std::uniform_int_distribution<int> flip(1, 255);
    int failures = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = valid;
        const int flips = 1 + round % 3;
        for (int i = 0; i < flips; ++i)
            damaged[position(random)] ^= char(flip(random));
        // Any other exception type escapes and fails the test.
        if (ReadAll(damaged) != Clean)
            ++failures;
        ASSERT_EQ(g_alive, 0) << "round " << round;
        // Keep the log small: it grows by a backtrace per failed read.
        if (round % 200 == 199)
            testsupport::WriteFileBytes(tmp.file("test.log"), QByteArray());
    }
    // Most flips hit headers, counts or class numbers.
    EXPECT_GT(failures, 1000);
}

// The same bytes read from a memory stream and from a file: the same objects
// (compared by their bytes written again), the same error texts and the same
// position after each read, for every truncation.
class MemoryAndFile : public DamagedStream {
protected:
    struct Reads {
        QList<QByteArray> objects;
        QStringList errors;
        QList<qint64> positions;
        QList<qint64> devicePositions; // what the caller sees after each read
        QString raised;
        bool operator==(const Reads&) const = default;
    };

    // The ways a file is opened: with the device's own buffer, without it,
    // and writable (whose bytes the reader must not keep between calls).
    static constexpr QIODevice::OpenMode kFileModes[] = {
        QIODevice::ReadOnly, QIODevice::ReadOnly | QIODevice::Unbuffered, QIODevice::ReadWrite};

    Reads ReadEach(QIODevice& device, int objects)
    {
        Reads reads;
        TQivWriteReader reader(&device, false);
        try {
            for (int i = 0; i < objects; ++i) {
                LastStreamError.clear();
                std::unique_ptr<TQivPersistent> object(reader.ReadObject());
                reads.objects << (object ? WrittenObject(object.get()) : QByteArray("none"));
                reads.errors << LastStreamError;
                reads.positions << reader.Position();
                reads.devicePositions << device.pos();
                if (!LastStreamError.isEmpty() && objects > kTopLevelObjects)
                    break; // the rest of a long stream fails the same way
            }
        } catch (const Exception& e) {
            reads.raised = e.ClassName() + QStringLiteral(": ") + e.Message();
        }
        EXPECT_EQ(device.pos(), reader.Position());
        EXPECT_EQ(reads.devicePositions, reads.positions);
        return reads;
    }

    Reads FromMemory(const QByteArray& bytes, int objects)
    {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return ReadEach(buffer, objects);
    }

    Reads FromFile(const QByteArray& bytes, int objects, QIODevice::OpenMode mode = QIODevice::ReadOnly)
    {
        const QString path = tmp.file(QStringLiteral("stream.bin"));
        testsupport::WriteFileBytes(path, bytes);
        QFile file(path);
        EXPECT_TRUE(file.open(mode));
        return ReadEach(file, objects);
    }

    void ExpectSameReads(const QByteArray& bytes, int objects, const char* what)
    {
        const Reads memory = FromMemory(bytes, objects);
        for (QIODevice::OpenMode mode : kFileModes) {
            const Reads file = FromFile(bytes, objects, mode);
            const auto where = [&] {
                return std::string(what) + " cut at " + std::to_string(bytes.size()) + ", open mode "
                     + std::to_string(mode.toInt());
            };
            EXPECT_EQ(memory.objects, file.objects) << where();
            EXPECT_EQ(memory.errors, file.errors) << where();
            EXPECT_EQ(memory.positions, file.positions) << where();
            EXPECT_EQ(memory.raised, file.raised) << where();
            ASSERT_EQ(g_alive, 0);
        }
    }

    // Enough points for several read blocks, with texts across their edges.
    static QByteArray LargeStream(int points)
    {
        QByteArray bytes;
        for (int i = 0; i < points; ++i) {
            TPunkt p;
            p.X = i;
            p.Name = QString::fromUtf8("Punkt %1 Ä").arg(i).repeated(1 + i % 7);
            bytes += WrittenObject(&p);
        }
        return bytes;
    }
};

TEST_F(MemoryAndFile, EveryTruncationReadsTheSame)
{
    const QByteArray valid = ValidStream();
    const Reads whole = FromMemory(valid, kTopLevelObjects);
    EXPECT_EQ(whole, FromFile(valid, kTopLevelObjects));
    EXPECT_EQ(whole.errors, QStringList(kTopLevelObjects, QString()));
    for (qsizetype length = 0; length < valid.size(); ++length)
        ExpectSameReads(valid.left(length), kTopLevelObjects, "small");
}

TEST_F(MemoryAndFile, StreamsLargerThanAReadBlock)
{
    constexpr int kPoints = 2400;
    const QByteArray large = LargeStream(kPoints);
    ASSERT_GT(large.size(), 3 * 64 * 1024);
    const Reads whole = FromFile(large, kPoints);
    EXPECT_EQ(whole, FromMemory(large, kPoints));
    EXPECT_EQ(whole.errors, QStringList(kPoints, QString()));
    EXPECT_EQ(whole.positions.last(), large.size());
    // Cuts around the block edges and spread over the stream.
    QList<qsizetype> cuts;
    for (qsizetype edge : {qsizetype(65536), qsizetype(131072), qsizetype(196608)})
        for (qsizetype d = -40; d <= 40; ++d)
            cuts << edge + d;
    for (qsizetype cut = 7; cut < large.size(); cut += 4099)
        cuts << cut;
    for (qsizetype cut : cuts)
        ExpectSameReads(large.left(cut), kPoints, "large");
}

TEST_F(MemoryAndFile, TheDeviceCanBeMovedAndReopenedBetweenReads)
{
    TPunkt a, b;
    a.X = 1;
    b.X = 2;
    const QByteArray bytesA = WrittenObject(&a) + WrittenObject(&b);
    const QByteArray bytesB = WrittenObject(&b) + WrittenObject(&a);
    testsupport::WriteFileBytes(tmp.file("a.bin"), bytesA);
    testsupport::WriteFileBytes(tmp.file("b.bin"), bytesB);
    auto xOf = [](TQivPersistent* o) {
        std::unique_ptr<TQivPersistent> owner(o);
        auto* p = dynamic_cast<TPunkt*>(o);
        return p ? p->X : -1.0;
    };
    QFile file(tmp.file("a.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TQivWriteReader reader(&file, false);
    EXPECT_EQ(xOf(reader.ReadObject()), 1);
    // Moved by the caller, between reads.
    file.seek(0);
    EXPECT_EQ(xOf(reader.ReadObject()), 1);
    EXPECT_EQ(xOf(reader.ReadObject()), 2);
    // Another file behind the same device.
    file.close();
    file.setFileName(tmp.file("b.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(xOf(reader.ReadObject()), 2);
    EXPECT_EQ(xOf(reader.ReadObject()), 1);
    EXPECT_TRUE(LastStreamError.isEmpty()) << LastStreamError.toStdString();
}

// Between two reads the caller reads the device itself: it gets the bytes
// right after the first object, and the reader goes on after them.
TEST_F(MemoryAndFile, TheCallerReadsTheDeviceBetweenReads)
{
    TPunkt a, b;
    a.X = 1;
    b.X = 2;
    const QByteArray marker = Hex("44 33 22 11");
    const QByteArray bytes = WrittenObject(&a) + marker + WrittenObject(&b);
    const QString path = tmp.file(QStringLiteral("between.bin"));
    testsupport::WriteFileBytes(path, bytes);
    struct Device {
        const char* name;
        std::function<std::unique_ptr<QIODevice>()> open;
    };
    QByteArray memory = bytes;
    const Device devices[] = {
        {"memory", [&]() -> std::unique_ptr<QIODevice> {
             auto buffer = std::make_unique<QBuffer>(&memory);
             buffer->open(QIODevice::ReadOnly);
             return buffer;
         }},
        {"file", [&]() -> std::unique_ptr<QIODevice> {
             auto file = std::make_unique<QFile>(path);
             file->open(QIODevice::ReadOnly);
             return file;
         }},
        {"file unbuffered", [&]() -> std::unique_ptr<QIODevice> {
             auto file = std::make_unique<QFile>(path);
             file->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
             return file;
         }},
        {"file read-write", [&]() -> std::unique_ptr<QIODevice> {
             auto file = std::make_unique<QFile>(path);
             file->open(QIODevice::ReadWrite);
             return file;
         }},
    };
    const qint64 afterA = WrittenObject(&a).size();
    for (const Device& d : devices) {
        std::unique_ptr<QIODevice> device = d.open();
        ASSERT_TRUE(device->isOpen()) << d.name;
        TQivWriteReader reader(device.get(), false);
        std::unique_ptr<TQivPersistent> first(reader.ReadObject());
        ASSERT_TRUE(dynamic_cast<TPunkt*>(first.get())) << d.name;
        EXPECT_EQ(device->pos(), afterA) << d.name;
        EXPECT_EQ(device->read(4), marker) << d.name;
        std::unique_ptr<TQivPersistent> second(reader.ReadObject());
        auto* p = dynamic_cast<TPunkt*>(second.get());
        ASSERT_TRUE(p) << d.name;
        EXPECT_EQ(p->X, 2) << d.name;
        EXPECT_EQ(device->pos(), bytes.size()) << d.name;
        EXPECT_TRUE(device->read(1).isEmpty()) << d.name;
        // Back to the start by the caller: the first object again.
        ASSERT_TRUE(device->seek(0));
        std::unique_ptr<TQivPersistent> again(reader.ReadObject());
        p = dynamic_cast<TPunkt*>(again.get());
        ASSERT_TRUE(p) << d.name;
        EXPECT_EQ(p->X, 1) << d.name;
        EXPECT_EQ(device->read(4), marker) << d.name;
    }
    EXPECT_TRUE(LastStreamError.isEmpty()) << LastStreamError.toStdString();
}

TEST_F(MemoryAndFile, WritingToAFileGivesTheSameBytes)
{
    // One list object larger than a write block, then primitives between
    // objects: the file holds exactly what the memory stream holds.
    TTestListe root;
    for (int i = 0; i < 3000; ++i) {
        auto* p = new TPunkt;
        p->Y = i;
        p->Name = QStringLiteral("Ecke %1").arg(i).repeated(1 + i % 5);
        root.Add(p);
    }
    auto write = [&](TQivWriteReader& w) {
        w.WriteObject(&root);
        w.WriteInteger(7);
        w.WriteString(QString::fromUtf8("Grat €"));
        w.WriteObject(&root);
    };
    const QByteArray memory = Written(write);
    ASSERT_GT(memory.size(), 2 * 64 * 1024);
    const QString path = tmp.file(QStringLiteral("written.bin"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        TQivWriteReader w(&file, false);
        write(w);
        EXPECT_EQ(w.Position(), memory.size());
        EXPECT_EQ(file.pos(), memory.size());
    }
    EXPECT_EQ(testsupport::ReadFileBytes(path), memory);
}

} // namespace
