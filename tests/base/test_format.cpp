/*
 * Checks how numbers, amounts and dates become text by Pascal format strings and patterns, and how
 * text is strictly turned back into numbers. Most tests are tables of input and expected
 * characters with the settings passed in; a few use the default settings, which a guard changes
 * for a limited scope. The fixed format is also compared with a slower reference, over chosen and
 * random values. Format strings that do not fit their arguments and text that is no number must
 * raise EConvertError, while NaN and infinity become text.
 */
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

struct FormatCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

// GoogleTest finds this function through the namespace of FormatCase, so it has to stay beside the
// type. Without it, a failing case would be shown as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << '"' << c.format << '"';
}

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, GermanSettings)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(Format(QString::fromUtf8(c.format), c.args.data(), int(c.args.size()), TFormatSettings::German()),
              QString::fromUtf8(c.expected));
}

// Rounding works on 15 significant digits, half away from zero: the double 2.675 lies slightly
// below its decimal value but still gives "2,68". An indexed placeholder also moves the position
// for the following ones: in "%1:s %0:s %s" the last one continues after argument 0 and takes "b"
// again. A result that rounds to zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Pascal, FormatTable, ::testing::Values(
    FormatCase{"%d", {42}, "42"},
    FormatCase{"%d", {-7}, "-7"},
    FormatCase{"%.3d", {7}, "007"},
    FormatCase{"%.3d", {-7}, "-007"},
    FormatCase{"%5d|%-5d|", {12, 12}, "   12|12   |"},
    FormatCase{"%u", {-1}, "4294967295"},
    FormatCase{"%x", {255}, "FF"},
    FormatCase{"%.8x", {0x12345678}, "12345678"},
    FormatCase{"%x", {-1}, "FFFFFFFF"},
    // The argument's type decides the width, not its value.
    FormatCase{"%x", {qint64(-1)}, "FFFFFFFFFFFFFFFF"},
    FormatCase{"%u", {qint64(-1)}, "18446744073709551615"},
    FormatCase{"%x", {qint64(-2147483648LL)}, "FFFFFFFF80000000"},
    FormatCase{"%x", {qint64(255)}, "FF"},
    FormatCase{"%u", {-2147483647 - 1}, "2147483648"},
    FormatCase{"%x", {~0u}, "FFFFFFFF"},
    FormatCase{"%f", {1.0 / 3.0}, "0,33"},
    FormatCase{"%.3f", {2.0}, "2,000"},
    FormatCase{"%.2f", {2.675}, "2,68"},
    FormatCase{"%.0f", {2.5}, "3"},
    FormatCase{"%.2f", {-0.001}, "0,00"},
    FormatCase{"%.1f", {-1.25}, "-1,3"},
    FormatCase{"%7.3f", {3.14159}, "  3,142"},
    FormatCase{"%n", {1234567.891}, "1.234.567,89"},
    FormatCase{"%g", {0.1}, "0,1"},
    FormatCase{"%g", {10.0}, "10"},
    FormatCase{"%g", {1.0 / 3.0}, "0,333333333333333"},
    FormatCase{"%g", {1e20}, "1E20"},
    FormatCase{"%g", {1.5e-7}, "1,5E-7"},
    FormatCase{"%g", {0.00001}, "0,00001"},
    FormatCase{"%g", {-2.5}, "-2,5"},
    FormatCase{"%g", {0.0}, "0"},
    FormatCase{"%e", {1234.5}, "1,23450000000000E+003"},
    FormatCase{"%.3e", {-0.00012345}, "-1,23E-004"},
    FormatCase{"%s|%.2s|%4s", {"abc", "abc", "ab"}, "abc|ab|  ab"},
    FormatCase{"%1:s %0:s %s", {"a", "b"}, "b a b"},
    FormatCase{"%*d", {4, 7}, "   7"},
    FormatCase{"100%%", {}, "100%"},
    FormatCase{"%s - %s - %s", {"t", "INFO", "m\u00e4"}, "t - INFO - m\u00e4"},
    FormatCase{"%f", {5}, "5,00"},
    // Amounts: a negative one that rounds to zero has no sign.
    FormatCase{"%m", {1234.5}, "1.234,50 \u20AC"},
    FormatCase{"%m", {-1234.5}, "-1.234,50 \u20AC"},
    FormatCase{"%m", {-0.001}, "0,00 \u20AC"},
    FormatCase{"%m", {-0.0049}, "0,00 \u20AC"},
    FormatCase{"%m", {-0.006}, "-0,01 \u20AC"},
    FormatCase{"%m", {-0.0}, "0,00 \u20AC"},
    FormatCase{"%.0m", {-0.4}, "0 \u20AC"},
    FormatCase{"%.3m", {-0.0004}, "0,000 \u20AC"},
    FormatCase{"%.3m", {-0.0006}, "-0,001 \u20AC"}));

TEST(Format, InvariantSettingsUseAPoint)
{
    EXPECT_EQ(Format("%.3f;%g", {1.5, 0.25}, TFormatSettings::Invariant()), "1.500;0.25");
    // The guard changes the default settings, which the next call uses because it is given none.
    DecimalSeparatorGuard guard('.');
    EXPECT_EQ(Format("%g", {2.5}), "2.5");
}

TEST(Format, SeparatorGuardRestoresOnException)
{
    try {
        DecimalSeparatorGuard guard('.');
        // Leaving the block by an exception still runs the guard's destructor, which has to put
        // the comma back.
        throw Exception("x");
    } catch (const Exception&) {
    }
    EXPECT_EQ(DefaultFormatSettings().DecimalSeparator, QChar(','));
}

TEST(Format, BadSpecifiersRaiseConvertError)
{
    struct Bad { const char* format; std::vector<FormatArg> args; };
    const Bad cases[] = {
        {"%d", {}},          // missing argument
        {"%d", {1.5}},       // float for an integer
        {"%s", {3}},         // integer for a text
        {"%q", {1}},         // unknown type
        {"abc %", {1}},      // unterminated
    };
    for (const Bad& b : cases) {
        try {
            Format(b.format, b.args.data(), int(b.args.size()), TFormatSettings::German());
            // Reached only if Format did not throw. ADD_FAILURE does not end the test, so the
            // remaining cases are still tried.
            ADD_FAILURE() << b.format;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.ClassName(), "EConvertError");
            EXPECT_FALSE(e.Message().isEmpty());
        }
    }
}

TEST(Format, NanAndInfinityDoNotRaise)
{
    EXPECT_EQ(Format("%.2f", {std::nan("")}), "Nan");
    EXPECT_EQ(Format("%g", {-INFINITY}), "-Inf");
    EXPECT_EQ(FloatToStr(INFINITY), "+Inf");
}

TEST(Format, SamePlaceholders)
{
    // Number, type and order of the placeholders count, but not their precision: "%.2f" and "%.3f"
    // match, "%d %s" and "%s %d" do not. A text with an unfinished "%" does not match either.
    EXPECT_TRUE(SameFormatPlaceholders("%d Teile zu %.2f m", "%d pieces of %.3f m"));
    EXPECT_TRUE(SameFormatPlaceholders("%s", "<%s>"));
    EXPECT_FALSE(SameFormatPlaceholders("%d %s", "%s %d"));
    EXPECT_FALSE(SameFormatPlaceholders("%s", "%s %s"));
    EXPECT_FALSE(SameFormatPlaceholders("%s", "%"));
}

// The fixed format as it was written first: the digits of printf's %.14e
// in a QString, rounded half away from zero, the text put together piece
// by piece. The fast fixed format must give its characters.
QString FestReferenz(double value, int decimals, bool grouping, const TFormatSettings& fs)
{
    QString digits;
    int exponent = 0;
    // signbit also sees the sign of -0.0, which a comparison with 0 would miss; it is dropped
    // again below when no digit is left.
    bool negative = std::signbit(value);
    if (std::isfinite(value) && value != 0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*e", 14, std::fabs(value));
        const char* p = buf;
        // Takes the digits only and skips the separator, so the decimal sign of the C locale makes
        // no difference.
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9')
                digits.append(QLatin1Char(*p));
        // Shifts the exponent so that it counts the digits before the decimal sign: 1234.5 is
        // printed with e+03, which gives 4.
        exponent = std::atoi(p + 1) + 1;
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        // The number of digits to keep. For 2.675 with 2 decimals it is 1 + 2 = 3: of "2675" the
        // first three stay, the 5 rounds up, and "268" is left.
        const int count = exponent + decimals;
        // The first digit lies at least two places behind the last one shown, so the value rounds
        // to zero: 0.001 with 1 decimal gives -2 + 1 = -1.
        if (count < 0) {
            digits.clear();
        } else if (digits.size() > count) {
            const bool up = digits.at(count) >= QLatin1Char('5');
            digits.truncate(count);
            int i = count - 1;
            // Carries over nines. 999.995 with 2 decimals keeps "99999", which turns into "00000";
            // the loop then runs off the front, a 1 is prepended and the exponent grows from 3 to
            // 4, giving 1000.00. The same path serves a count of 0, where 0.05 with 1 decimal
            // becomes 0.1.
            for (; up && i >= 0 && digits.at(i) == QLatin1Char('9'); --i)
                digits[i] = QLatin1Char('0');
            if (up && i >= 0)
                digits[i] = QChar(digits.at(i).unicode() + 1);
            else if (up) {
                digits.prepend(QLatin1Char('1'));
                ++exponent;
            }
            while (digits.endsWith(QLatin1Char('0')))
                digits.chop(1);
        }
    }
    if (digits.isEmpty())
        negative = false;
    // Positions outside the digits read as 0. This fills the places after the decimal sign in 0.05
    // as well as the end of 1e21, whose trailing zeros were cut off.
    auto at = [&](int i) { return i >= 0 && i < digits.size() ? QString(digits.at(i)) : QStringLiteral("0"); };
    QString ganz;
    for (int i = 0; i < exponent; ++i)
        ganz += at(i);
    if (ganz.isEmpty())
        ganz = QStringLiteral("0");
    // Works from the right, so an inserted separator does not shift the positions still to come:
    // 1234567 is split at 4, then at 1. Stopping at k > 0 keeps 123456 from getting a separator in
    // front.
    if (grouping && !fs.ThousandSeparator.isNull())
        for (int k = int(ganz.size()) - 3; k > 0; k -= 3)
            ganz.insert(k, fs.ThousandSeparator);
    QString s = ganz;
    if (decimals > 0) {
        s += fs.DecimalSeparator;
        for (int i = 0; i < decimals; ++i)
            s += at(exponent + i);
    }
    return negative ? QLatin1Char('-') + s : s;
}

TEST(FloatToStr, TheFixedFormatGivesTheCharactersOfTheDigitSteps)
{
    std::vector<double> werte = {0.0, -0.0, 0.5, -0.5, 0.4999999999999999, 2.675, -2.675, 0.125, 1.005, 999.995,
                                 9.9999999999999995, 0.95, -0.05, 99999.9999999, 1e15, 123456789012345678.0,
                                 -1234567.891, 1.7976931348623157e308, -2.2250738585072014e-308, 5e-324, 1e-5,
                                 0.000049999, 1234.5, 1e21, 7.0e-19, 0.1 + 0.2};
    // The fixed seed repeats the same values on every run, so a failure can be reproduced.
    std::mt19937_64 zufall(139);
    std::uniform_real_distribution<double> mantisse(-1, 1), hoch(-20, 22);
    for (int i = 0; i < 1500; ++i)
        werte.push_back(mantisse(zufall) * std::pow(10.0, std::floor(hoch(zufall))));
    for (int i = 0; i < 1000; ++i) // cents and half cents, where rounding decides
        werte.push_back(double(std::int64_t(zufall() % 20000001) - 10000000) / 200.0);
    TFormatSettings ohneTausender = TFormatSettings::German();
    ohneTausender.ThousandSeparator = QChar();
    for (const TFormatSettings& fs : {TFormatSettings::German(), TFormatSettings::Invariant(), ohneTausender})
        for (const double v : werte)
            for (const int stellen : {0, 1, 2, 3, 6, 15, 18}) {
                ASSERT_EQ(FloatToStrF(v, TFloatFormat::ffFixed, 18, stellen, fs), FestReferenz(v, stellen, false, fs))
                    << v << " " << stellen;
                ASSERT_EQ(FloatToStrF(v, TFloatFormat::ffNumber, 18, stellen, fs), FestReferenz(v, stellen, true, fs))
                    << v << " " << stellen;
            }
    EXPECT_EQ(Format(QStringLiteral("%.3f|%n|%8.1f"), {2.0005, -1234567.125, -0.04}, TFormatSettings::German()),
              QStringLiteral("2,001|-1.234.567,13|     0,0"));
}

TEST(FloatToStr, GeneralFifteenDigits)
{
    const TFormatSettings de = TFormatSettings::German();
    EXPECT_EQ(FloatToStr(0.6, de), "0,6");
    // The product is slightly off 3.6 in binary; rounding to 15 digits hides that.
    EXPECT_EQ(FloatToStr(1.2 * 3, de), "3,6");
    EXPECT_EQ(FloatToStr(123456789012345678.0, de), "1,23456789012346E17");
    EXPECT_EQ(FloatToStr(-0.0, de), "0");
    EXPECT_EQ(FloatToStrF(1.23456, TFloatFormat::ffFixed, 15, 3, de), "1,235");
    EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::ffCurrency, 15, 2, de), "1.234,50 \u20AC");
    EXPECT_EQ(FloatToStrF(-0.001, TFloatFormat::ffCurrency, 15, 2, de), "0,00 \u20AC");
}

TEST(FormatFloat, Patterns)
{
    const TFormatSettings de = TFormatSettings::German();
    struct C { const char* format; double value; const char* expected; };
    // Digits fill the placeholders from the right, and surplus ones go in front of the first:
    // 1234567.891 rounds to 1234568 and "00-00" makes it "12345-68". Up to three sections serve
    // positive, negative and zero values, so "(1,50)" has no minus sign.
    const C cases[] = {
        {"0.000", 1.23456, "1,235"},
        {"0.000", 0.0005, "0,001"},
        {"0.00", -3.1, "-3,10"},
        {"#,##0.00", 1234567.5, "1.234.567,50"},
        {"#.##", 0.5, ",5"},
        {"0.##", 2.0, "2"},
        {"0.##", 2.1, "2,1"},
        {"00", 7, "07"},
        {"0.0 m\u00b2", 12.34, "12,3 m\u00b2"},
        {"0.00;(0.00)", -1.5, "(1,50)"},
        {"0.00;-0.00;'null'", 0.0, "null"},
        {"0.00E+00", 12345.0, "1,23E+04"},
        {"", 2.5, "2,5"},
        // Literals between digit placeholders keep their place.
        {"00-00", 0.5, "00-01"},
        {"00-00", 1234567.891, "12345-68"},
        {"00-00", -12, "-00-12"},
        {"##-##", 5, "-5"},
        {"0.0-0", 1.25, "1,2-5"},
        {"'Nr. '000", 7, "Nr. 007"},
        // From 1e17 on fixed notation gives way to the general form.
        {"00-00", 1e20, "1E20"},
        {"0.00", 1e18, "1E18"},
        {"#,##0.00", -2.5e19, "-2,5E19"},
        {"0", 1e17, "1E17"},
        {"0", 1.2345678901234568e17, "1,23456789012346E17"},
        {"0", -1e17, "-1E17"},
        {"0", 9.99e17, "9,99E17"},
        {"0", 9.99e16, "99900000000000000"},
        {"0.00E+00", 1e20, "1,00E+20"},
    };
    for (const C& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value, de), QString::fromUtf8(c.expected)) << c.format;
}

TEST(StrictConversions, Integers)
{
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt(" -42"), -42);
    EXPECT_EQ(StrToInt("$FF"), 255);
    EXPECT_EQ(StrToInt("0x10"), 16);
    // Hexadecimal text is read as a 32-bit pattern, so all bits set give -1. The decimal
    // 2147483648 is out of range instead and yields the default.
    EXPECT_EQ(StrToInt("$FFFFFFFF"), -1);
    EXPECT_EQ(StrToIntDef("12a", -5), -5);
    EXPECT_EQ(StrToIntDef("2147483648", -5), -5);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<qint64>::min());
    try {
        StrToInt("x1");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "\"x1\" is an invalid integer");
    }
}

TEST(StrictConversions, Floats)
{
    const TFormatSettings de = TFormatSettings::German();
    EXPECT_DOUBLE_EQ(StrToFloat(" 2,5 ", de), 2.5);
    EXPECT_DOUBLE_EQ(StrToFloat("-1,5E3", de), -1500);
    double v = 0;
    // Under German settings the point is not a decimal sign, and thousands separators are not
    // accepted in input either, so "1.234,5" fails although the formatter can write it.
    EXPECT_FALSE(TryStrToFloat("2.5", v, de));
    EXPECT_FALSE(TryStrToFloat("1.234,5", v, de));
    EXPECT_FALSE(TryStrToFloat("", v, de));
    EXPECT_FALSE(TryStrToFloat("1e", v, de));
    EXPECT_TRUE(TryStrToFloat("2.5", v, TFormatSettings::Invariant()));
    try {
        StrToFloat("abc", de);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "\"abc\" is an invalid float");
    }
}

TEST(DateTime, GermanPatterns)
{
    const TFormatSettings de = TFormatSettings::German();
    QDateTime dt(QDate(2026, 12, 15), QTime(7, 24, 56, 5));
    EXPECT_EQ(DateTimeToStr(dt, de), "15.12.2026 07:24:56");
    // At exactly midnight the time is left out of the text.
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2026, 12, 15), QTime(0, 0)), de), "15.12.2026");
    EXPECT_EQ(FormatDateTime("dddd, d. mmmm yyyy", dt, de), "Dienstag, 15. Dezember 2026");
    // Minutes are "nn" here because "mm" stands for the month. Directly after hours, though, "mm"
    // means minutes, as "hh:mm" below shows with 24 instead of 12.
    EXPECT_EQ(FormatDateTime("yyyymmdd_hhnnss.zzz", dt, de), "20261215_072456.005");
    EXPECT_EQ(FormatDateTime("hh:mm 'Uhr'", dt, de), "07:24 Uhr");
    // The slash stands for the date separator of the settings and so comes out as a point.
    EXPECT_EQ(FormatDateTime("dd/mm/yy", dt, de), "15.12.26");
}

} // namespace
