/*
 * Pins the text and rounding helpers behind price requests with fixed pairs of input and expected
 * result.
 */
#include "building/Dach.h"
#include "trade/Anfragehilfen.h"

#include <gtest/gtest.h>

TEST(Anfragehilfen, RequestNumberIsTheMinute)
{
    const QDateTime a(QDate(2024, 3, 5), QTime(14, 7, 1));
    EXPECT_EQ(NewAnfragenummer(a), QStringLiteral("PA2403051407"));
    // 14:07:01 plus 58 seconds is 14:07:59, still the same minute, so both requests get the same
    // number.
    EXPECT_EQ(NewAnfragenummer(a.addSecs(58)), NewAnfragenummer(a));
}

TEST(Anfragehilfen, XmlEscape)
{
    EXPECT_EQ(XmlEscape(QStringLiteral("&<b>")), QStringLiteral("&amp;&lt;b&gt;"));
    EXPECT_EQ(XmlEscape(QStringLiteral("\"it's\"")), QStringLiteral("&quot;it's&quot;"));
    // Characters XML 1.0 cannot hold are dropped; TAB, LF and CR stay.
    EXPECT_EQ(XmlEscape(QStringLiteral("a\x01<b>&")), QStringLiteral("a&lt;b&gt;&amp;"));
    EXPECT_EQ(XmlEscape(QStringLiteral("x\ty\nz\r\x1f")), QStringLiteral("x\ty\nz\r"));
}

TEST(Anfragehilfen, CleanGaebText)
{
    EXPECT_EQ(CleanGaebText(QStringLiteral("  Zeile 1\r\nZeile 2\t ")), QStringLiteral("Zeile 1 Zeile 2"));
    EXPECT_EQ(CleanGaebText(QStringLiteral("\x02 abc\n")), QStringLiteral("abc"));
    // The blanks go before the text is cut: cutting first would leave only two letters of the
    // word.
    EXPECT_EQ(CleanGaebText(QStringLiteral(" Zinkblech "), 3), QStringLiteral("Zin"));
    // The length counts characters, not UTF-16 units: the two emoji take four units and still fit
    // into 2.
    EXPECT_EQ(CleanGaebText(QStringLiteral("\U0001F600\U0001F600x"), 2), QStringLiteral("\U0001F600\U0001F600"));
}

TEST(Anfragehilfen, Roundings)
{
    // An excess of 0.0000005 counts as noise, 0.1 rounds up to the next whole number, and a
    // negative value passes unchanged.
    const struct {
        double wert, tolerant;
    } tolerant[] = {{3.2, 4}, {3.0000005, 3}, {3, 3}, {0, 0}, {-1.5, -1.5}, {2.0000005, 2}, {2.1, 3}};
    for (const auto& c : tolerant)
        EXPECT_DOUBLE_EQ(RoundUpTolerant(c.wert), c.tolerant) << c.wert;
    // Here the tolerance is wider: 2.3004 stays 2.30, while 2.301 already gives 2.31.
    const struct {
        double wert, hundertstel;
    } hundertstel[] = {{2.3, 2.30}, {2.301, 2.31}, {2.3004, 2.30}, {0.005, 0.01}};
    for (const auto& c : hundertstel)
        EXPECT_NEAR(RoundUpHundredths(c.wert), c.hundertstel, 1e-9) << c.wert;
}

TEST(Anfragehilfen, TheRoofExportDropsControlCharactersToo)
{
    // Unlike XmlEscape, this one also escapes the apostrophe.
    EXPECT_EQ(WetoAttributText(QStringLiteral("a\x01<b>&'\t")), QStringLiteral("a&lt;b&gt;&amp;&apos;\t"));
}
