// Reading objects: round trip, the handling of failed reads, nesting and
// progress reports.
#include "StreamTestClasses.h"

using namespace streamtest;
using testsupport::Hex;
using testsupport::ToHex;

namespace {

// Builds streams from small test objects or hand-made bytes, reads them with ReadObject and
// compares the objects, the stream position and the traces an error leaves. Two ways of failing
// run through the tests: with RaiseErrors set the exception reaches the caller, otherwise
// ReadObject returns null and the error goes to LastStreamError, the log and a message box. Both
// traces are global or belong to the fixture, so a test that checks several reads in a row has to
// allow for what earlier ones left. g_alive shows whether a failed load gave back its objects.
class ObjectRead : public StreamFixture {};

// The caller owns the new point; the tests hand it straight to Add, and the list then destroys it.
// The name holds a letter outside ASCII so that a round trip also covers the text encoding.
TPunkt* Punkt(double x, double y, double z)
{
    auto* p = new TPunkt;
    p->X = x;
    p->Y = y;
    p->Z = z;
    p->Name = QString::fromUtf8("Traufpunkt ä");
    return p;
}

// Serves as a child count, as a trailing field and as a class number written by hand: 0x0BADC0DE
// becomes DE C0 AD 0B, the byte order the reader expects.
QByteArray Int32(qint32 value)
{
    return Written([value](TQivWriteReader& w) { w.WriteInteger(value); });
}

// The bytes of a TTestListe (version 1) around the given child bytes.
QByteArray ListBytes(int count, const QByteArray& children, qint32 ende)
{
    // Class number, header and inherited fields come from the real writer, so only the tail is
    // made by hand. The count is not compared with the children, which lets a test build lists
    // that break off or hold unknown classes.
    TTestListe empty;
    QByteArray bytes = WrittenObject(&empty);
    bytes.chop(8); // child count 0 and Ende
    return bytes + Int32(count) + children + Int32(ende);
}

TEST_F(ObjectRead, TreeRoundTrip)
{
    // The tree mixes a null entry, a list inside a list and a compressed text, because each takes
    // a different path through Load and a wrong length in one would shift all that follows.
    TTestListe root;
    root.Nummer = 1;
    root.Ende = 77;
    root.Add(Punkt(1.5, -2, 3));
    root.Add(nullptr);
    auto* inner = new TTestListe;
    inner->Add(new TTestMitte);
    static_cast<TTestMitte*>(inner->Items(0))->Wert = 0.125;
    auto* packed = new TTestGepackt;
    packed->Text = QString::fromUtf8("Kehlblech Kehlblech Kehlblech");
    inner->Add(packed);
    root.Add(inner);

    MemoryStream s(WrittenObject(&root));
    std::unique_ptr<TQivPersistent> read(s.rw().ReadObject());
    EXPECT_TRUE(LastStreamError.isEmpty()) << LastStreamError.toStdString();
    auto* list = dynamic_cast<TTestListe*>(read.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Ende, 77);
    ASSERT_EQ(list->Count(), 3);
    auto* p = dynamic_cast<TPunkt*>(list->Items(0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Y, -2.0);
    EXPECT_EQ(p->Z, 3.0);
    EXPECT_EQ(p->Name, QString::fromUtf8("Traufpunkt ä"));
    EXPECT_EQ(list->Items(1), nullptr);
    auto* l2 = dynamic_cast<TTestListe*>(list->Items(2));
    ASSERT_NE(l2, nullptr);
    EXPECT_EQ(static_cast<TTestMitte*>(l2->Items(0))->Wert, 0.125);
    EXPECT_EQ(static_cast<TTestGepackt*>(l2->Items(1))->Text, packed->Text);
    // All written bytes must be used up; a Load that reads less than its Save wrote could
    // otherwise go unnoticed in the last object.
    EXPECT_EQ(s.rw().Position(), s.bytes().size());
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(ObjectRead, ClassNumberZeroIsNoObject)
{
    // The extra FF shows that the reader takes just the four bytes of the class number and leaves
    // what follows.
    MemoryStream s(Hex("00 00 00 00 FF"));
    EXPECT_EQ(s.rw().ReadObject(), nullptr);
    EXPECT_EQ(s.rw().Position(), 4);
    EXPECT_TRUE(LastStreamError.isEmpty());
}

TEST_F(ObjectRead, UnregisteredClassIsLoggedShownAndSkipped)
{
    // Position 100 in 500 bytes gives the message two distinct numbers to report, and shows that
    // Pos means the start of the class number, not the place behind it.
    QByteArray bytes(500, '\0');
    bytes.replace(100, 4, Int32(0x12345678));
    const QString error = "Nicht registrierte Klasse! ClassNum=$12345678 Pos=100/500";
    {
        MemoryStream s(bytes);
        s.seek(100);
        s.rw().RaiseErrors = true;
        try {
            s.rw().ReadObject();
            FAIL() << "no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), error);
        }
        // An error passed on to the caller leaves no trace of its own: neither the global text nor
        // the log may change.
        EXPECT_TRUE(LastStreamError.isEmpty());
        EXPECT_EQ(LoggedReadErrors(), 0);
    }
    MemoryStream s(bytes);
    s.seek(100);
    EXPECT_EQ(s.rw().ReadObject(), nullptr);
    const QString expected = "Qiv.Get ERROR @ Pos=100/500 ClassNum=$12345678 (unregistered)\r\nEReadError: " + error;
    EXPECT_EQ(LastStreamError, expected);
    EXPECT_EQ(boxes.messages, QStringList({expected}));
    const QString log = tmp.logText();
    EXPECT_TRUE(log.contains(" - FEHLER - " + expected + "\r\n--- Backtrace Qiv.Get ---\r\n")) << log.toStdString();
    // The class number stays consumed after the failure, 100 + 4 = 104. A parent list depends on
    // this to go on with its next entry.
    EXPECT_EQ(s.rw().Position(), 104);
}

TEST_F(ObjectRead, FailedChildLeavesANullEntryAndTheParentReadsOn)
{
    // The unknown child consists of its class number alone. With no body behind it, the reader
    // stands at the third child again once those four bytes are gone, so the rest of the list can
    // still be read.
    TPunkt first;
    first.X = 4;
    // The middle child is of a class this program does not know.
    const QByteArray children = WrittenObject(&first) + Int32(0x0BADC0DE) + WrittenObject(&first);
    MemoryStream s(ListBytes(3, children, 99));
    std::unique_ptr<TQivPersistent> read(s.rw().ReadObject());
    auto* list = dynamic_cast<TTestListe*>(read.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Items(1), nullptr);
    EXPECT_EQ(static_cast<TPunkt*>(list->Items(2))->X, 4.0);
    EXPECT_EQ(list->Ende, 99);
    EXPECT_TRUE(LastStreamError.startsWith("Qiv.Get ERROR @ Pos=")) << LastStreamError.toStdString();
    EXPECT_TRUE(LastStreamError.contains("ClassNum=$0BADC0DE (unregistered)"));
    EXPECT_EQ(boxes.messages.size(), 1);
}

TEST_F(ObjectRead, FailedLoadDestroysTheObjectWithItsChildren)
{
    const QByteArray twoPoints = [] {
        TPunkt child;
        return WrittenObject(&child) + WrittenObject(&child);
    }();
    // Ende = -1 is found only after both points have been read, so the load fails while the inner
    // list already owns children.
    const QByteArray failing = ListBytes(2, twoPoints, -1);
    MemoryStream s(ListBytes(1, failing, 5));
    std::unique_ptr<TQivPersistent> read(s.rw().ReadObject());
    auto* outer = dynamic_cast<TTestListe*>(read.get());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->Items(0), nullptr);
    EXPECT_EQ(outer->Ende, 5);
    EXPECT_EQ(g_alive, 1); // the outer list alone
    EXPECT_TRUE(LastStreamError.contains(" Class=TTestListe\r\nEConvertError: Ende -1 ist ungültig"))
        << LastStreamError.toStdString();
}

TEST_F(ObjectRead, OnlyTheFirstErrorOfATopLevelReadShowsABox)
{
    // Two complete lists stand one behind the other in the stream, each with two unknown children.
    // Both errors of a read are logged, but only the first gets a box, while LastStreamError ends
    // up with the second.
    const QByteArray twoBad = ListBytes(2, Int32(0x11111111) + Int32(0x22222222), 0);
    MemoryStream s(twoBad + twoBad);
    delete s.rw().ReadObject();
    EXPECT_EQ(LoggedReadErrors(), 2);
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].contains("ClassNum=$11111111"));
    EXPECT_TRUE(LastStreamError.contains("ClassNum=$22222222"));
    // The next top-level read shows its first error again.
    delete s.rw().ReadObject();
    EXPECT_EQ(LoggedReadErrors(), 4);
    EXPECT_EQ(boxes.messages.size(), 2);
}

TEST_F(ObjectRead, RaiseErrorsPassesNestedErrorsOnUnchanged)
{
    const QByteArray point = [] {
        TPunkt child;
        return WrittenObject(&child);
    }();
    // The good point comes first so that the exception passes through a parent that already holds
    // a child; g_alive must still return to 0.
    MemoryStream s(ListBytes(2, point + Int32(0x0BADC0DE), 0));
    s.rw().RaiseErrors = true;
    EXPECT_THROW(s.rw().ReadObject(), EReadError);
    EXPECT_TRUE(LastStreamError.isEmpty());
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_EQ(g_alive, 0);
}

TEST_F(ObjectRead, StreamEndingBeforeTheClassNumberIsAFailedRead)
{
    // Top level: a logged and shown failure, no exception for the caller.
    for (const char* bytes : {"", "00", "00 00", "0F 87 6D"}) {
        // Cleared so that a text from the round before cannot pass for this one's.
        LastStreamError.clear();
        MemoryStream s(Hex(bytes));
        EXPECT_EQ(s.rw().ReadObject(), nullptr) << bytes;
        const qint64 size = Hex(bytes).size();
        // The single arg fills all three %1. For "00 00" that gives Pos=0/2 and "2 vorhanden"; the
        // class number is shown as 0 because it was never read.
        EXPECT_EQ(LastStreamError, QStringLiteral("Qiv.Get ERROR @ Pos=0/%1 ClassNum=$00000000 (unregistered)\r\n"
                                                  "EReadError: Stream-Lesefehler: 4 Bytes verlangt, %1 vorhanden "
                                                  "@ Pos=0/%1")
                                       .arg(size))
            << bytes;
    }
    EXPECT_EQ(LoggedReadErrors(), 4);
    EXPECT_EQ(boxes.messages.size(), 4);

    // A caller that handles errors itself still gets the read error.
    MemoryStream raising(Hex("0F 87"));
    raising.rw().RaiseErrors = true;
    EXPECT_THROW(raising.rw().ReadObject(), EReadError);

    // Inside an object the short child fails that object.
    LastStreamError.clear();
    // Cutting 6 bytes removes Ende (4) and half of the null child's class number, leaving 2 of its
    // 4 bytes. Unlike an unknown class, this does not become a null entry: the whole list fails.
    MemoryStream nested(ListBytes(2, Int32(0), 0).left(ListBytes(2, Int32(0), 0).size() - 6));
    EXPECT_EQ(nested.rw().ReadObject(), nullptr);
    EXPECT_TRUE(LastStreamError.contains(" Class=TTestListe\r\nEReadError: Stream-Lesefehler: 4 Bytes verlangt, 2 vorhanden"))
        << LastStreamError.toStdString();
    EXPECT_EQ(g_alive, 0);
}

TEST_F(ObjectRead, NestingIsCappedAt512Levels)
{
    // A chain written by hand: class number and header of each link, the
    // innermost link ending in class number 0.
    TTestKette link;
    // An empty link ends in the class number 0 of its missing child. Without these four bytes the
    // next link can follow directly as the child.
    const QByteArray one = WrittenObject(&link).chopped(4);
    auto chain = [&](int depth) { return one.repeated(depth) + Int32(0); };
    auto depthOf = [](TQivPersistent* o) {
        int depth = 0;
        // Count is asked first because Items raises an EListError for an index outside the list.
        for (; o; o = o->Count() ? o->Items(0) : nullptr)
            ++depth;
        return depth;
    };

    // The limit itself is still allowed, and the class number 0 that closes the innermost link
    // does not count as a further level.
    MemoryStream deep(chain(512));
    std::unique_ptr<TQivPersistent> full(deep.rw().ReadObject());
    EXPECT_EQ(depthOf(full.get()), 512);
    EXPECT_TRUE(LastStreamError.isEmpty());

    MemoryStream tooDeep(chain(5000));
    std::unique_ptr<TQivPersistent> cut(tooDeep.rw().ReadObject());
    // Link 513 fails and the 512 around it are kept, so the whole stream costs one log entry and
    // one box.
    EXPECT_EQ(depthOf(cut.get()), 512);
    EXPECT_TRUE(LastStreamError.endsWith(" Class=TTestKette\r\nEReadError: Objekte zu tief verschachtelt (mehr als 512 Ebenen)"))
        << LastStreamError.toStdString();
    EXPECT_EQ(LoggedReadErrors(), 1);
    EXPECT_EQ(boxes.messages.size(), 1);
}

TEST_F(ObjectRead, ProgressReportsEachNewRoundedPercentOnce)
{
    // Empty objects of 4 bytes: reads start at 0, 4, 8, ... In 800 bytes
    // percent = k / 2, halves rounded to the even neighbour.
    QList<int> percents;
    QList<qint64> positions;
    auto record = [&](TQivWriteReader& r, quint8 percent) {
        percents << percent;
        // The position is still the start of the object here: the report comes before the class
        // number is read.
        positions << r.Position();
    };
    MemoryStream halves(QByteArray(800, '\0'));
    halves.rw().OnProgress = record;
    // The last of the 200 reads starts at byte 796, which is 99.5 % and rounds to the even 100, so
    // 100 is reported without a read at the very end.
    for (int i = 0; i < 200; ++i)
        halves.rw().ReadObject();
    QList<int> expected;
    for (int p = 1; p <= 100; ++p)
        expected << p;
    EXPECT_EQ(percents, expected); // 0 is the starting value: never reported
    // 0.5 -> 0, 1 at 8 bytes, 1.5 -> 2, 2.5 -> 2, 3 at 24, 3.5 -> 4.
    EXPECT_EQ(positions.mid(0, 4), QList<qint64>({8, 12, 24, 28}));

    // In 400 bytes the last object starts at 99 %: 100 comes only from a
    // read that starts at the very end.
    percents.clear();
    MemoryStream exact(QByteArray(400, '\0'));
    exact.rw().OnProgress = record;
    for (int i = 0; i < 100; ++i)
        exact.rw().ReadObject();
    EXPECT_EQ(percents.last(), 99);
    // The report comes before the read fails, so position 400 of 400 still brings the 100.
    EXPECT_EQ(exact.rw().ReadObject(), nullptr); // nothing left: a failed read
    EXPECT_EQ(percents.last(), 100);
    EXPECT_EQ(exact.rw().LastPercent, 100);
}

TEST_F(ObjectRead, NestedReadsReportProgressToo)
{
    TTestListe root;
    for (int i = 0; i < 20; ++i)
        root.Add(Punkt(i, i, i));
    MemoryStream s(WrittenObject(&root));
    int reports = 0;
    s.rw().OnProgress = [&](TQivWriteReader&, quint8) { ++reports; };
    delete s.rw().ReadObject();
    // The outer read starts at 0 %, which is not reported. Each point takes up roughly a twentieth
    // of the stream, so each child starts at a new percent.
    EXPECT_EQ(reports, 20);
}

} // namespace
