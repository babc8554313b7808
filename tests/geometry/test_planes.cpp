/*
 * Checks the tolerance comparison and the plane helpers built on it, for planes written as Ax + By
 * + Cz + D = 0 with a kind that tells which coefficients count as zero. Planes are first built
 * from three points, then normalised, compared and solved for one axis. The last tests go the
 * other way, drawing three points from a plane and rebuilding it, so they depend on construction
 * and comparison both working. Orientation, meaning the sign of the normal, is checked separately
 * because plane comparison ignores it.
 */
#include "GeometryTestSupport.h"

namespace {

// The limits are excluded on both sides, so a difference of exactly 0.0001 is already unequal.
TEST(IsEqual, OpenIntervalOfOneTenThousandth)
{
    EXPECT_FALSE(IsEqual(0, 1e-4));
    EXPECT_FALSE(IsEqual(0, -1e-4));
    EXPECT_TRUE(IsEqual(0, 0.99e-4));
    EXPECT_TRUE(IsEqual(5, 5.00009));
    EXPECT_FALSE(IsEqual(kNaN, kNaN));
    EXPECT_FALSE(IsEqual(kInf, kInf));  // inf - 1e-4 < inf fails: no tolerance is left
    // The tolerance applies to each coordinate by itself: these points are about 0.000127 apart,
    // more than the limit, yet count as the same.
    EXPECT_TRUE(IsSamePunkt({1, 2, 3}, {1.00009, 1.99991, 3}));
    EXPECT_FALSE(IsSamePunkt({1, 2, 3}, {1, 2, 3.0001}));
    EXPECT_FALSE(IsSamePunkt({kNaN, 0, 0}, {kNaN, 0, 0}));
}

// Three points, the unnormalised coefficients expected from them, and the kind.
struct EbeneCase {
    RPunkt p1, p2, p3;
    double a, b, c, d;
    TEbenenTyp typ;
};

// Labels a failing case with the kind's name in the framework's output.
void PrintTo(const EbeneCase& c, std::ostream* os) { *os << EbenenTypName(c.typ).toStdString(); }

class CalcEbeneTable : public ::testing::TestWithParam<EbeneCase> {};

TEST_P(CalcEbeneTable, CoefficientsAndKind)
{
    const EbeneCase& c = GetParam();
    REbene e;
    // The return value signals failure: true means the points span no plane. The plane is still
    // filled in, with zero coefficients and etWrong.
    EXPECT_EQ(CalcEbene(c.p1, c.p2, c.p3, e), c.typ == etWrong);
    EXPECT_EQ(e.Typ, c.typ);
    EXPECT_DOUBLE_EQ(e.A, c.a);
    EXPECT_DOUBLE_EQ(e.B, c.b);
    EXPECT_DOUBLE_EQ(e.C, c.c);
    EXPECT_DOUBLE_EQ(e.D, c.d);
}

// The normal is the cross product of p2 - p1 and p3 - p1: (1, 0, 1) x (0, 1, 1) = (-1, -1, 1) in
// the first row. D is minus the normal times p1, so the level plane at z = 2 has D = -2. Swapping
// two points flips the normal but not the kind. In the last two rows a small B is kept as
// computed; only the kind treats 0.00009 as zero.
INSTANTIATE_TEST_SUITE_P(Kinds, CalcEbeneTable, ::testing::Values(
    EbeneCase{{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, -1, -1, 1, 0, etFrei},
    EbeneCase{{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, 0, -1, 1, 0, etX},
    EbeneCase{{0, 0, 0}, {0, 1, 0}, {1, 0, 1}, 1, 0, -1, 0, etY},
    EbeneCase{{0, 0, 0}, {1, 1, 0}, {0, 0, 1}, 1, -1, 0, 0, etZ},
    EbeneCase{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 0, 1, 0, etXY},
    EbeneCase{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 0, 0, -1, 0, etXY},
    EbeneCase{{0, 0, 2}, {1, 0, 2}, {0, 1, 2}, 0, 0, 1, -2, etXY},
    EbeneCase{{0, 3, 0}, {0, 3, 1}, {1, 3, 0}, 0, 1, 0, -3, etXZ},
    EbeneCase{{-1, 0, 0}, {-1, 1, 0}, {-1, 0, 1}, 1, 0, 0, 1, etYZ},
    EbeneCase{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, 0, 0, 0, 0, etWrong},
    EbeneCase{{1, 1, 1}, {1, 1, 1}, {5, 0, 0}, 0, 0, 0, 0, etWrong},
    // Just inside and just outside the tolerance of a zero coefficient.
    EbeneCase{{0, 0, 0}, {1, 0, 0}, {0, 1, 0.00009}, 0, -0.00009, 1, 0, etXY},
    EbeneCase{{0, 0, 0}, {1, 0, 0}, {0, 1, 0.0001}, 0, -0.0001, 1, 0, etX}));

TEST(EbenenTyp, NamesAreTexts)
{
    EXPECT_EQ(EbenenTypName(etFrei), "etFrei");
    EXPECT_EQ(EbenenTypName(etXZ), "etXZ");
    EXPECT_EQ(EbenenTypName(etWrong), "etWrong");
    // A value without a name is shown as its number instead of failing.
    EXPECT_EQ(EbenenTypName(TEbenenTyp(9)), "9");
}

// The divisor is the first of A, B and C that is clear of zero, and D is divided along with them.
// In the second plane that is B = -2, giving C = 4 / -2 = -2 and D = 1 / -2 = -0.5. If all three
// are zero there is no divisor, and D keeps its 3.
TEST(NormalizeEbene, FirstCoefficientNotNearZeroBecomesOne)
{
    const REbene n = NormalizeEbene(Plane(2, 4, 6, 8, etFrei));
    EXPECT_EQ(n.A, 1);
    EXPECT_EQ(n.B, 2);
    EXPECT_EQ(n.C, 3);
    EXPECT_EQ(n.D, 4);
    const REbene m = NormalizeEbene(Plane(0.00005, -2, 4, 1, etX));  // A is near 0: divide by B
    EXPECT_EQ(m.B, 1);
    EXPECT_EQ(m.C, -2);
    EXPECT_EQ(m.D, -0.5);
    EXPECT_EQ(m.Typ, etX);
    const REbene w = NormalizeEbene(Plane(0, 0, 0, 3, etWrong));
    EXPECT_EQ(w.D, 3);
}

// Both planes are normalised before the comparison: dividing (-2, -4, -6, 8) by -2 gives (1, 2, 3,
// -4). The kind has to match as well, even when the coefficients are identical.
TEST(IsSameEbene, ScaleDoesNotMatterKindAndOffsetDo)
{
    const REbene e = Plane(1, 2, 3, -4, etFrei);
    EXPECT_TRUE(IsSameEbene(e, Plane(-2, -4, -6, 8, etFrei)));  // normalising removes the sign
    EXPECT_TRUE(IsSameEbene(e, Plane(1, 2, 3, -4.00009, etFrei)));
    EXPECT_FALSE(IsSameEbene(e, Plane(1, 2, 3, -4.0002, etFrei)));
    EXPECT_FALSE(IsSameEbene(e, Plane(1, 2, 3, -4, etX)));
    EXPECT_FALSE(IsSameEbene(e, Plane(kNaN, 2, 3, -4, etFrei)));
}

// For z = 3.00011 the equation is off by 0.00011 and the point is refused, although its
// perpendicular distance is only about 0.00006. The tolerance is thus not a true distance.
TEST(IsPunktInEbene, WithinTolerance)
{
    const REbene e = Plane(1, 1, -1, 0, etFrei);  // z = x + y
    EXPECT_TRUE(IsPunktInEbene(e, {1, 2, 3}));
    EXPECT_TRUE(IsPunktInEbene(e, {1, 2, 3.00009}));
    EXPECT_FALSE(IsPunktInEbene(e, {1, 2, 3.00011}));
    EXPECT_FALSE(IsPunktInEbene(e, {kNaN, 2, 3}));
}

// Which axis values a kind refuses: z for etXZ, etYZ, etWrong; y for etXY,
// etYZ, etWrong; x for etXY, etXZ, etWrong.
struct AxisCase {
    TEbenenTyp typ;
    // True where a value can be computed, the reverse of the refusals listed above; the test
    // negates them.
    bool z, y, x;
};

class PlaneValueTable : public ::testing::TestWithParam<AxisCase> {};

// The coefficients stay the same for all kinds and none is zero, so a refusal can come only from
// the kind.
TEST_P(PlaneValueTable, RaisesOnlyForKindsWithoutAValue)
{
    const AxisCase& c = GetParam();
    const REbene e = Plane(1, 2, 4, -8, c.typ);
    // Returns whether an EEbene was raised and checks its text on the way. Another exception type
    // is not caught and fails the test.
    const auto raises = [](auto f, const char* message) {
        try {
            f();
        } catch (const EEbene& ex) {
            EXPECT_EQ(ex.Message(), QString::fromUtf8(message));
            EXPECT_EQ(ex.ClassName(), "EEbene");
            return true;
        }
        return false;
    };
    // The texts are compared exactly, including punctuation, and go through fromUtf8 because of
    // the umlaut.
    EXPECT_EQ(raises([&] { CalcEbeneZ(e, 0, 0); }, "Z - Wert kann nicht für etYZ, etXZ oder etWrong ermittelt werden!"), !c.z);
    EXPECT_EQ(raises([&] { CalcEbeneY(e, 0, 0); }, "Y - Wert kann nicht für etWrong oder etYZ ermittelt werden!"), !c.y);
    EXPECT_EQ(raises([&] { CalcEbeneX(e, 0, 0); }, "X - Wert kann nicht für etWrong oder etXZ ermittelt werden"), !c.x);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlaneValueTable, ::testing::Values(
    AxisCase{etFrei, true, true, true}, AxisCase{etX, true, true, true}, AxisCase{etY, true, true, true},
    AxisCase{etZ, true, true, true}, AxisCase{etXY, true, false, false}, AxisCase{etXZ, false, true, false},
    AxisCase{etYZ, false, false, true}, AxisCase{etWrong, false, false, false}));

TEST(PlaneValues, SolveForEachAxis)
{
    const REbene e = Plane(1, 2, 4, -8, etFrei);  // x + 2y + 4z = 8
    // With x = 2 and y = 1: z = (8 - 2 - 2) / 4 = 1. For y the arguments are x and z: (8 - 2 - 4)
    // / 2 = 1. For x they are y and z: 8 - 2 - 4 = 2.
    EXPECT_DOUBLE_EQ(CalcEbeneZ(e, 2, 1), 1);
    EXPECT_DOUBLE_EQ(CalcEbeneY(e, 2, 1), 1);
    EXPECT_DOUBLE_EQ(CalcEbeneX(e, 1, 1), 2);
    // A single near-zero coefficient is not refused: the quotient is whatever it gives.
    EXPECT_TRUE(std::isinf(CalcEbeneZ(Plane(1, 1, 0, -1, etZ), 5, 5)));
    EXPECT_TRUE(std::isnan(CalcEbeneZ(Plane(1, 1, 0, 0, etZ), 0, 0)));
    // The kind etZ passes the check, so the tiny C is used as divisor: -(1 + 1) / 0.00005 =
    // -40000.
    EXPECT_DOUBLE_EQ(CalcEbeneZ(Plane(1, 1, 0.00005, 0, etZ), 1, 1), -40000);
}

class ThreePointsTable : public ::testing::TestWithParam<REbene> {};

// The points lie in the plane and give it back with its orientation, for
// every kind and both orientations.
TEST_P(ThreePointsTable, ReproducePlaneAndOrientation)
{
    // Negating all four coefficients describes the same set of points with the normal turned
    // round.
    for (double sign : {1.0, -1.0}) {
        REbene e = GetParam();
        e.A *= sign;
        e.B *= sign;
        e.C *= sign;
        e.D *= sign;
        RPunkt p1, p2, p3;
        GibMir3EbenenPunkte(e, p1, p2, p3);
        for (RPunkt p : {p1, p2, p3})
            EXPECT_TRUE(IsPunktInEbene(e, p)) << EbenenTypName(e.Typ).toStdString();
        REbene f;
        EXPECT_FALSE(CalcEbene(p1, p2, p3, f));
        EXPECT_TRUE(IsSameEbene(f, e));
        // IsSameEbene accepts either sign, so the orientation needs its own check: the product of
        // the two normals is positive only if they point to the same side.
        EXPECT_GT(f.A * e.A + f.B * e.B + f.C * e.C, 0) << EbenenTypName(e.Typ).toStdString() << " sign " << sign;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ThreePointsTable, ::testing::Values(
    Plane(1, 2, 1, -3, etFrei), Plane(0, 1, -1, 2, etX), Plane(1, 0, 1, 0.5, etY), Plane(1, -1, 0, 1, etZ),
    Plane(0, 0, 1, 0, etXY), Plane(0, 1, 0, -3, etXZ), Plane(1, 0, 0, 1, etYZ)));

// Repeats the orientation check on planes that come from CalcEbene itself, and expects C to return
// exactly as 1 or -1, not just with the right sign.
TEST(ThreePoints, XYPlaneOfEitherSign)
{
    // (0,0,0), (1,0,0), (0,1,0) gives C = 1; swapping the last two gives C = -1.
    for (const auto& [q2, q3, c] : {std::tuple{RPunkt{1, 0, 0}, RPunkt{0, 1, 0}, 1.0},
                                    std::tuple{RPunkt{0, 1, 0}, RPunkt{1, 0, 0}, -1.0}}) {
        REbene e;
        CalcEbene({0, 0, 0}, q2, q3, e);
        // Stops here if the starting plane lacks the intended sign, since the round trip below
        // would then prove nothing.
        ASSERT_EQ(e.C, c);
        RPunkt p1, p2, p3;
        GibMir3EbenenPunkte(e, p1, p2, p3);
        REbene f;
        CalcEbene(p1, p2, p3, f);
        EXPECT_EQ(f.C, c);
    }
}

TEST(ThreePoints, InvalidPlanesRaise)
{
    // The 7 is a marker: it must still be there after the refused calls, which shows that p1 was
    // not written before the exception. It is checked before the next call, which may fill the
    // points.
    RPunkt p1{7, 7, 7}, p2, p3;
    for (TEbenenTyp t : {etWrong, TEbenenTyp(9)}) {
        try {
            GibMir3EbenenPunkte(Plane(0, 0, 0, 0, t), p1, p2, p3);
            // Without this line a call that returns normally would let the test pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const Exception& ex) {
            // The base class name is expected here, not the EEbene raised by the axis functions,
            // so a handler for EEbene alone would miss it.
            EXPECT_EQ(ex.ClassName(), "Exception");
            EXPECT_EQ(ex.Message(), QString::fromUtf8("procedure GibMir3EbenenPunkte: Ebene ungültig"));
        }
    }
    EXPECT_EQ(p1.X, 7);
    // The kind depends on the scale of the coefficients: the points of a
    // nearly level plane with a large normal come out as another kind.
    try {
        // Scaled to C = 1, the normal is (0.00005, 0.0003, 1): A falls below the 0.0001 limit
        // while B stays above it, which fits etX and not the etFrei passed in.
        GibMir3EbenenPunkte(Plane(0.05, 0.3, 1000, 0, etFrei), p1, p2, p3);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& ex) {
        EXPECT_EQ(ex.Message(), "Pobrik, hier stimmt was nicht!");
    }
}

} // namespace
