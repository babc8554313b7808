/*
 * Pins down the Windows-1252 conversion and the checksum built on it with fixed values. Text is
 * converted to bytes first and then hashed, so a character the code page lacks disappears from
 * both results.
 */
#include "foundation/Crc32.h"
#include "foundation/Win1252.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::Hex;

TEST(Win1252, KnownBytes)
{
    EXPECT_EQ(ToWin1252(QString::fromUtf8("Ma\u00df")), Hex("4D 61 DF"));
    EXPECT_EQ(ToWin1252(QString::fromUtf8("\u20ac")), Hex("80"));
    EXPECT_EQ(ToWin1252(QString::fromUtf8("M\u00fcller")), Hex("4D FC 6C 6C 65 72"));
    // Greek and emoji have no byte: left out.
    EXPECT_EQ(ToWin1252(QString::fromUtf8("a\u03b1b\U0001F600c")), QByteArray("abc"));
}

TEST(Win1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QString text = FromWin1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(ToWin1252(text), all);
    // The five undefined bytes map to the code points of the same number.
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(text.at(b).unicode(), b);
    // Two bytes whose code points differ from their numbers: 80h is the euro sign, 9Fh the Y with
    // diaeresis.
    EXPECT_EQ(text.at(0x80).unicode(), 0x20AC);
    EXPECT_EQ(text.at(0x9F).unicode(), 0x0178);
}

TEST(Win1252, UnmappableControlCodePointsAreLeftOut)
{
    // U+0085 is not a Windows-1252 character (85h is the ellipsis).
    EXPECT_EQ(ToWin1252(QString(QChar(0x85))), QByteArray());
    EXPECT_FALSE(IsWin1252Representable(QString::fromUtf8("\u03b1")));
    EXPECT_TRUE(IsWin1252Representable(QString::fromUtf8("\u00c4\u20ac")));
}

TEST(Crc32, RegisterWithoutFinalInversion)
{
    // The usual CRC-32 of "abc" is 352441C2h; this is its bitwise complement, as the last
    // inversion is left out.
    EXPECT_EQ(StringCRC32("abc"), 0xCADBBE3Du);
    EXPECT_EQ(StringCRC32(""), 0xFFFFFFFFu);
    EXPECT_EQ(AsciiCRC32("TPunkt"), 0x2EF86ABBu);
    EXPECT_EQ(AsciiCRC32("TPUNKT"), 0x186D870Fu);
    // A null buffer returns the given register, whatever the length says.
    EXPECT_EQ(Crc32Buffer(nullptr, 10, 0x1234u), 0x1234u);
    EXPECT_EQ(Crc32Buffer("abc", 0, 0x1234u), 0x1234u);
}

TEST(Crc32, LengthIsCutToSixteenBits)
{
    QByteArray big(70000, 'x');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    // 70000 - 65536 = 4464, so only the first 4464 bytes count.
    quint32 full = Crc32Buffer(big.constData(), quint32(big.size()), 0xFFFFFFFFu);
    quint32 first = Crc32Buffer(big.constData(), 4464, 0xFFFFFFFFu);
    EXPECT_EQ(full, first);
}

TEST(Crc32, TextUsesWindows1252Bytes)
{
    quint32 euro = StringCRC32(QString::fromUtf8("\u20ac"));
    char b = char(0x80);
    EXPECT_EQ(euro, Crc32Buffer(&b, 1, 0xFFFFFFFFu));
    // The alpha is dropped before hashing, so different texts can share a checksum.
    EXPECT_EQ(StringCRC32(QString::fromUtf8("a\u03b1bc")), StringCRC32("abc"));
}
