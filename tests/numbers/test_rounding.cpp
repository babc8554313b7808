/*
 * Checks rounding, number parsing and zero padding, mostly through tables of input and exact
 * expected value. Several rounding rules stand side by side and are not interchangeable: Round4
 * and RoundDecimals shift the value by a bias, RundeKaufmaennisch takes halves away from zero, and
 * RoundDouble takes ties to the even number. The parsing table runs under two decimal separators
 * and must give the same results under both. Text that cannot be read as a number gives 0.
 */
#include "foundation/cadfunctions.h"
#include "foundation/PascalFormat.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// NaN is unequal even to itself, so it cannot stand in a table compared with EXPECT_EQ and has
// tests of its own.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct RoundCase {
    double x;
    double expected;
};

class Round4Table : public ::testing::TestWithParam<RoundCase> {};

TEST_P(Round4Table, BiasedToFourDecimals)
{
    EXPECT_EQ(Round4(GetParam().x), GetParam().expected) << GetParam().x;
}

INSTANTIATE_TEST_SUITE_P(Cases, Round4Table, ::testing::Values(
    RoundCase{0, 0},
    RoundCase{0.12345, 0.1235},
    RoundCase{0.12344, 0.1234},
    RoundCase{0.00004, 0},
    RoundCase{0.000046, 0.0001},
    RoundCase{-0.00006, -0.0001},
    RoundCase{-0.00004, 0},
    RoundCase{2.5, 2.5},
    RoundCase{3e9, 2147483647},
    RoundCase{-3e9, -2147483647},
    RoundCase{kInf, 2147483647},
    RoundCase{-kInf, -2147483647}));

TEST(Round4, NaNStaysNaNSoComparisonsStayFalse)
{
    EXPECT_TRUE(std::isnan(Round4(kNaN)));
    // Checked in both directions, because a NaN replaced by some number could make one of the
    // comparisons true.
    EXPECT_FALSE(Round4(kNaN) > Round4(1.0));
    EXPECT_FALSE(Round4(1.0) > Round4(kNaN));
}

// Shared by two tables with different rules; n is the number of decimals to keep.
struct DecimalsCase {
    double x;
    int n;
    double expected;
};

class RoundDecimalsTable : public ::testing::TestWithParam<DecimalsCase> {};

TEST_P(RoundDecimalsTable, CutAfterGrowingBias)
{
    const DecimalsCase& c = GetParam();
    EXPECT_EQ(RoundDecimals(c.x, c.n), c.expected) << c.x << " n=" << c.n;
}

// The bias grows with n. At n = 0, 0.85 is cut to 0 and 0.9 reaches 1; at n = 2, 123.6 hundredths
// stay at 123 and 123.7 become 124; at n = 3, 1234.6 thousandths go up but 1234.5 do not. An exact
// half is therefore cut off.
INSTANTIATE_TEST_SUITE_P(Cases, RoundDecimalsTable, ::testing::Values(
    DecimalsCase{1.2345, 3, 1.234},
    DecimalsCase{1.2346, 3, 1.235},
    DecimalsCase{1.236, 2, 1.23},
    DecimalsCase{1.237, 2, 1.24},
    DecimalsCase{0.999, 0, 1},
    DecimalsCase{0.85, 0, 0},
    DecimalsCase{0.9, 0, 1},
    DecimalsCase{-1.2345, 3, -1.234},  // truncation toward zero after the bias
    DecimalsCase{2.0, -1, 2.0}));      // p = 1 below one decimal

// Money and printed quantities: halves away from zero, also where the
// binary value lies a hair below the decimal half (2.675 is 2.67499...).
class RundeKaufmaennischTable : public ::testing::TestWithParam<DecimalsCase> {};

TEST_P(RundeKaufmaennischTable, HalvesAwayFromZero)
{
    const DecimalsCase& c = GetParam();
    EXPECT_EQ(RundeKaufmaennisch(c.x, c.n), c.expected) << c.x << " n=" << c.n;
}

// The correction for binary error has to stay tiny: 1.005 counts as a half and gives 1.01, while
// 1.0049 must remain 1.00. It also has to hold for large amounts such as 123456789.125.
INSTANTIATE_TEST_SUITE_P(Cases, RundeKaufmaennischTable, ::testing::Values(
    DecimalsCase{65.1256, 2, 65.13},      // RoundDecimals cuts it to 65.12
    DecimalsCase{10.005, 2, 10.01},       // RoundDecimals gives 10.00
    DecimalsCase{2.675, 2, 2.68},
    DecimalsCase{1.005, 2, 1.01},
    DecimalsCase{1.0049, 2, 1.0},
    DecimalsCase{-2.675, 2, -2.68},
    DecimalsCase{-0.004, 2, 0},           // no negative zero
    DecimalsCase{242.78499999999997, 3, 242.785},
    DecimalsCase{242.785, 2, 242.79},
    DecimalsCase{3617.2333, 2, 3617.23},
    DecimalsCase{0.095, 2, 0.1},          // 19 % of 0,50
    DecimalsCase{2482.0425, 0, 2482},
    DecimalsCase{2.5, 0, 3},
    DecimalsCase{123456789.125, 2, 123456789.13},
    DecimalsCase{7.0, 2, 7.0}));

TEST(RundeKaufmaennisch, NaNAndInfinityStay)
{
    EXPECT_TRUE(std::isnan(RundeKaufmaennisch(kNaN, 2)));
    // Infinity passes through here, whereas Round4 limits it to 2147483647.
    EXPECT_EQ(RundeKaufmaennisch(kInf, 2), kInf);
}

TEST(RoundingPrimitives, TiesToEvenTruncAndFrac)
{
    // Ties go to the even neighbour, 2.5 to 2 and 3.5 to 4; RundeKaufmaennisch makes 3 of the same
    // 2.5.
    EXPECT_EQ(RoundDouble(2.5), 2);
    EXPECT_EQ(RoundDouble(3.5), 4);
    EXPECT_EQ(RoundDouble(-2.5), -2);
    EXPECT_EQ(RoundDouble(-2.6), -3);
    EXPECT_EQ(TruncDouble(-2.7), -2);
    EXPECT_EQ(TruncDouble(2.7), 2);
    // The fraction keeps the sign, so whole part and fraction add up to the value: -2 + -0.75 =
    // -2.75.
    EXPECT_DOUBLE_EQ(FracDouble(-2.75), -0.75);
    EXPECT_DOUBLE_EQ(FracDouble(2.75), 0.75);
    // 2^53 + 2 is exactly representable: no loss through a float path.
    EXPECT_EQ(RoundDouble(9007199254740994.0), 9007199254740994LL);
}

TEST(RoundingPrimitives, NaNAndOverflowGiveTheIndefiniteInteger)
{
    EXPECT_EQ(RoundDouble(kNaN), IntegerIndefinite);
    // 1e19 lies above the largest 64-bit integer, about 9.22e18.
    EXPECT_EQ(RoundDouble(1e19), IntegerIndefinite);
    EXPECT_EQ(TruncDouble(-kInf), IntegerIndefinite);
    // -2^63 is the lowest 64-bit integer and exact as a double, so it is still in range.
    EXPECT_EQ(TruncDouble(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
}

struct FloatTextCase {
    const char* text;
    double expected;
};

class StrToFloatAnyTable : public ::testing::TestWithParam<FloatTextCase> {};

// The same table must hold whichever separator the program currently uses.
TEST_P(StrToFloatAnyTable, GermanSeparator)
{
    // No separator is set here; the table runs with the one already in force.
    EXPECT_EQ(StrToFloatAny(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

TEST_P(StrToFloatAnyTable, PointSeparator)
{
    DecimalSeparatorGuard point(QLatin1Char('.'));
    EXPECT_EQ(StrToFloatAny(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

// Invalid and overflowing text both give 0, so a caller cannot tell them from a typed "0". "1e999"
// does not become infinity.
INSTANTIATE_TEST_SUITE_P(Cases, StrToFloatAnyTable, ::testing::Values(
    FloatTextCase{"1,5", 1.5},
    FloatTextCase{"1.5", 1.5},
    FloatTextCase{"  2,50  ", 2.5},
    FloatTextCase{"\t-3.25\r\n", -3.25},
    FloatTextCase{"\x01" "7\x1f", 7},      // every character below 33 is trimmed
    FloatTextCase{"42", 42},
    FloatTextCase{"1e3", 1000},
    FloatTextCase{"", 0},
    FloatTextCase{"   ", 0},
    FloatTextCase{"x1", 0},
    FloatTextCase{"1.234,5", 0},            // grouping: two separators
    FloatTextCase{"1,234,5", 0},
    FloatTextCase{"1 5", 0},
    FloatTextCase{"1e999", 0}));

// Qt takes the process locale from the environment; a German one must not
// change how typed numbers are read. Machines without a German locale get
// one compiled into a temporary folder.
class GermanProcessLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The locale member is constructed before SetUp runs. A skip in SetUp keeps the test body
        // from running.
        if (!m_locale.Active())
            GTEST_SKIP() << "no German locale available";
    }
private:
    testsupport::GermanNumericLocale m_locale;
};

TEST_F(GermanProcessLocale, DoesNotChangeTheSeparator)
{
    EXPECT_EQ(StrToFloatAny("1,5"), 1.5);
    EXPECT_EQ(StrToFloatAny("1.5"), 1.5);
    DecimalSeparatorGuard point(QLatin1Char('.'));
    EXPECT_EQ(StrToFloatAny("2.25"), 2.25);
    EXPECT_EQ(StrToFloat("2.25"), 2.25);
}

TEST(StrToIntAny, InvalidTextGivesZero)
{
    EXPECT_EQ(StrToIntAny("123"), 123);
    EXPECT_EQ(StrToIntAny("-7"), -7);
    EXPECT_EQ(StrToIntAny(""), 0);
    // The whole text has to be a number; leading digits are not enough.
    EXPECT_EQ(StrToIntAny("12a"), 0);
    EXPECT_EQ(StrToIntAny("1,5"), 0);
    // Too large for 32 bits: the result is 0, not a wrapped value.
    EXPECT_EQ(StrToIntAny("99999999999"), 0);
}

TEST(PadLeftZeros, PadsBeforeTheSign)
{
    EXPECT_EQ(PadLeftZeros(7, 3), "007");
    EXPECT_EQ(PadLeftZeros(1234, 3), "1234");
    // The sign counts toward the width: "-7" has two characters, so one zero goes in front of it.
    // The width is a minimum and never cuts digits, as 1234 and the width of 0 show.
    EXPECT_EQ(PadLeftZeros(-7, 3), "0-7");
    EXPECT_EQ(PadLeftZeros(0, 0), "0");
}

} // namespace
