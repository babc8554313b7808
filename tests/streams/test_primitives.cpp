// Byte layout of the stream primitives, texts and packed texts, and the
// errors of bad counts and short streams.
#include "StreamTestClasses.h"

#include "foundation/Win1252.h"

using namespace streamtest;
using testsupport::Hex;
using testsupport::ToHex;

namespace {

// The message of the EReadError the call raises, empty when none.
template <class F>
QString ReadErrorOf(F&& call)
{
    // Exceptions of other types are not caught here and fail the calling test. Since a call
    // without an error gives an empty text, comparing with a full message also proves that the
    // error was raised.
    try {
        call();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.ClassName(), "EReadError");
        return e.Message();
    }
    return QString();
}

TEST(StreamPrimitives, NumbersAndFlagsAreLittleEndianWithoutPadding)
{
    QByteArray bytes = Written([](TQivWriteReader& w) {
        w.WriteInteger(-2);
        w.WriteByte(0xAB);
        w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.WriteDouble(1.5);
        w.WriteExtended(-0.25);
    });
    // The fields take 4 + 1 + 1 + 1 + 8 + 8 = 23 bytes. 1.5 is 3FF8000000000000 as an IEEE double
    // and so ends in F8 3F. WriteExtended stores an 8-byte double too: -0.25 is BFD0000000000000.
    EXPECT_EQ(ToHex(bytes), ToHex(Hex("FE FF FF FF AB 01 00 00 00 00 00 00 00 F8 3F 00 00 00 00 00 00 D0 BF")));

    // The extra 07 lies behind the 23 written bytes and feeds the last ReadBoolean with a value
    // that the two WriteBoolean calls do not produce.
    MemoryStream s(bytes + Hex("07"));
    TQivWriteReader& r = s.rw();
    EXPECT_EQ(r.ReadInteger(), -2);
    EXPECT_EQ(r.ReadByte(), 0xAB);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_EQ(r.ReadDouble(), 1.5);
    EXPECT_EQ(r.ReadExtended(), -0.25);
    EXPECT_TRUE(r.ReadBoolean()); // any byte but 0 is true
}

TEST(StreamPrimitives, StringsAreCountedWindows1252)
{
    struct Case {
        const char* text;
        const char* bytes;
        const char* readBack;
    } cases[] = {
        {"", "00 00 00 00", ""},
        {"Ma\u00df", "03 00 00 00 4D 61 DF", "Ma\u00df"},
        {"\u20ac", "01 00 00 00 80", "\u20ac"},
        // The Greek letter has no byte: left out, the count shrinks.
        {"a\u03b1b", "02 00 00 00 61 62", "ab"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QByteArray bytes = Written([&](TQivWriteReader& w) { w.WriteString(text); });
        // The count is that of the Windows-1252 bytes, not of the UTF-8 source: the euro sign
        // takes three bytes in UTF-8 but is stored as count 1 and byte 80.
        EXPECT_EQ(ToHex(bytes), ToHex(Hex(c.bytes))) << c.text;
        MemoryStream s(bytes);
        EXPECT_EQ(s.rw().ReadString(), QString::fromUtf8(c.readBack));
        EXPECT_EQ(s.rw().Position(), bytes.size());
    }
}

TEST(StreamPrimitives, EveryByteStringSurvivesReadAndWrite)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // 00 01 00 00 is the little-endian count 256, one for each byte value. The zero byte comes
    // first in the text, so a reader that stopped at a terminator would return nothing.
    const QByteArray stored = Hex("00 01 00 00") + all;
    MemoryStream in(stored);
    const QString text = in.rw().ReadString();
    // Windows-1252 assigns no character to 81, 8D, 8F, 90 and 9D. Reading must still turn them
    // into characters that writing maps back to the same bytes, or loading and saving would change
    // a text.
    EXPECT_EQ(Written([&](TQivWriteReader& w) { w.WriteString(text); }), stored);
    MemoryStream raw(stored);
    EXPECT_EQ(raw.rw().ReadRawString(), all);
}

TEST(StreamPrimitives, BadCountsRaiseTheStringErrors)
{
    struct Case {
        const char* bytes;
        int start;
        bool raw;
        const char* message;
    } cases[] = {
        {"FF FF FF FF", 0, false, "ReadString: ungueltige Laenge -1 @ Pos=0/4"},
        {"FF FF FF FF", 0, true, "ReadRawString: ungueltige Laenge -1 @ Pos=0/4"},
        // Counted from the count field, 6 bytes remain: 11 fails the check.
        {"AA BB 0B 00 00 00 41 42", 2, false, "ReadString: ungueltige Laenge 11 @ Pos=2/8"},
        {"AA BB 0B 00 00 00 41 42", 2, true, "ReadRawString: ungueltige Laenge 11 @ Pos=2/8"},
        // 6 passes the check, and the bytes run out.
        {"AA BB 06 00 00 00 41 42", 2, false, "Stream-Lesefehler: 6 Bytes verlangt, 2 vorhanden @ Pos=6/8"},
        {"AA BB 06 00 00 00 41 42", 2, true, "Stream-Lesefehler: 6 Bytes verlangt, 2 vorhanden @ Pos=6/8"},
    };
    for (const Case& c : cases) {
        MemoryStream s(Hex(c.bytes));
        // The start is the offset of the count field. A rejected count is reported at that field,
        // Pos=2, while a text that runs short is reported behind the four count bytes, Pos=6.
        s.seek(c.start);
        // The void casts give both branches of the conditional one type; the results are not
        // needed, only the error.
        const QString message = ReadErrorOf([&] { c.raw ? void(s.rw().ReadRawString()) : void(s.rw().ReadString()); });
        EXPECT_EQ(message, c.message) << c.bytes;
    }
}

TEST(StreamPrimitives, ShortStreamRaisesTheReadError)
{
    MemoryStream s(Hex("01 02"));
    // The position in the message is where the failed read began, although two of the four bytes
    // were there.
    EXPECT_EQ(ReadErrorOf([&] { s.rw().ReadInteger(); }), "Stream-Lesefehler: 4 Bytes verlangt, 2 vorhanden @ Pos=0/2");
    MemoryStream empty;
    EXPECT_EQ(ReadErrorOf([&] { empty.rw().ReadDouble(); }), "Stream-Lesefehler: 8 Bytes verlangt, 0 vorhanden @ Pos=0/0");
}

TEST(StreamPrimitives, WriteErrorsAndMissingObjects)
{
    // A buffer opened for reading only refuses writes, which makes WriteInteger fail without a
    // real disk error.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    TQivWriteReader w(&readOnly, false);
    try {
        w.WriteInteger(1);
        FAIL() << "no write error";
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.ClassName(), "EWriteError");
    }
    try {
        w.WriteObject(nullptr);
        FAIL() << "nil object written";
    } catch (const EWriteError& e) {
        // The device refuses writes anyway, so the class EWriteError alone would not show that the
        // null pointer was the cause. The message does.
        EXPECT_EQ(e.Message(), "Versuch ein NIL Objekt im Stream zu speichern");
    }
}

class PackedText : public StreamFixture {};

TEST_F(PackedText, MarkersAndCompressedForms)
{
    // The packed forms hold Windows-1252 bytes, so the marker must be the size after conversion:
    // 34 here, with one byte each for the umlauts and the euro sign.
    const QByteArray plain = ToWin1252(QString::fromUtf8("Dachfläche Dachfläche Dachfläche €"));
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"marker 0", Hex("00 00 00 00"), QString()},
        {"marker 1", Hex("01 00 00 00 03 00 00 00 4D 61 DF"), QString::fromUtf8("Maß")},
        {"raw deflate", PackedBytes(qint32(plain.size()), RawDeflate(plain)), FromWin1252(plain)},
        {"zlib-wrapped", PackedBytes(qint32(plain.size()), ZlibCompress(plain)), FromWin1252(plain)},
        // Output stops at the marker's length.
        {"cut at the marker", PackedBytes(4, RawDeflate(plain)), QStringLiteral("Dach")},
        // Data that yields less than the marker gives what it yields.
        {"shorter than the marker", PackedBytes(100000, RawDeflate(plain)), FromWin1252(plain)},
        {"neither form", PackedBytes(5, QByteArray("Hallo Welt \x80")), QString::fromUtf8("Hallo Welt €")},
        {"negative marker", PackedBytes(-7, RawDeflate(plain)), QString()},
    };
    for (const Case& c : cases) {
        MemoryStream s(c.bytes);
        EXPECT_EQ(s.rw().ReadPackedString(), c.text) << c.what;
        // The reader must end behind the whole packed block even when the text was cut or the
        // marker was negative; otherwise the next field would be read from the middle of the
        // compressed data.
        EXPECT_EQ(s.rw().Position(), c.bytes.size()) << c.what;
    }
    // The writer stores this text uncompressed: marker 1, then an ordinary counted string with
    // count 1 and byte 78.
    EXPECT_EQ(ToHex(Written([](TQivWriteReader& w) { w.WritePackedString("x"); })),
              ToHex(Hex("01 00 00 00 01 00 00 00 78")));
}

TEST_F(PackedText, HugeMarkerIsCappedAndLogged)
{
    // A damaged marker must not make the reader reserve gigabytes.
    MemoryStream s(PackedBytes(0x7FFFFFFF, RawDeflate("klein")));
    // The marker claims 2147483647 bytes, yet the five real ones are still returned; the excess
    // only leads to the warning checked next.
    EXPECT_EQ(s.rw().ReadPackedString(), "klein");
    EXPECT_TRUE(tmp.logText().contains("WARNUNG - ReadPackedString: Länge 2147483647 über der Grenze"));
    // The cap itself, with a small limit: a deflate bomb stops there.
    const QByteArray bomb = RawDeflate(QByteArray(1 << 20, 'a'));
    // The input expands to 1048576 bytes, but exactly the first 1000 come back, so the limit
    // shortens the result instead of discarding it.
    EXPECT_EQ(DecodePackedBytes(bomb, 1000), QByteArray(1000, 'a'));
}

TEST_F(PackedText, StringOrPackedChoosesByTheSecondInteger)
{
    const QByteArray plain("Traufe Traufe Traufe");
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"empty String", Hex("00 00 00 00"), QString()},
        {"String", Written([](TQivWriteReader& w) { w.WriteString("Dach"); }), QStringLiteral("Dach")},
        {"packed", Written([](TQivWriteReader& w) { w.WritePackedString("A"); }), QStringLiteral("A")},
        {"compressed", PackedBytes(qint32(plain.size()), RawDeflate(plain)), QString::fromLatin1(plain)},
    };
    for (const Case& c : cases) {
        MemoryStream s(c.bytes);
        EXPECT_EQ(s.rw().ReadStringOrPacked(), c.text) << c.what;
        // Looking ahead at the second integer must not shift the stream: whichever form is chosen,
        // the read ends right behind its field. The empty String has no second integer at all,
        // only its four count bytes.
        EXPECT_EQ(s.rw().Position(), c.bytes.size()) << c.what;
    }
    // A one-byte String looks like the packed marker 1 and is misread; our
    // writers use WritePackedString for such fields.
    MemoryStream oneByte(Written([](TQivWriteReader& w) {
        w.WriteString("A");
        // The empty String adds four zero bytes. Three of them join the 41 of "A" to form the
        // integer 41 00 00 00, which is 65.
        w.WriteString("");
    }));
    // The first integer, 1, is taken as the marker, so ReadString starts at position 4 and finds
    // the count 65 in a stream of 9 bytes.
    EXPECT_EQ(ReadErrorOf([&] { oneByte.rw().ReadStringOrPacked(); }), "ReadString: ungueltige Laenge 65 @ Pos=4/9");
}

} // namespace
