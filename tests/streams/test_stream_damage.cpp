// Damaged streams: every truncation and a few thousand byte flips of a
// valid multi-object stream end in the system's exception or a logged
// failed read, without a crash, a hang or a leak.
#include "StreamTestClasses.h"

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

} // namespace
