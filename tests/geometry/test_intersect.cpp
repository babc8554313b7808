#include "GeometryTestSupport.h"

#include <random>
#include <vector>

namespace {

// --- line with line -----------------------------------------------------------

// A direction of each line kind; the second one serves when both lines have
// the same kind.
RPunkt Direction(TGeradenTyp t, bool second)
{
    switch (t) {
    case gtFrei: return second ? RPunkt{1, -1, 2} : RPunkt{1, 2, 0.5};
    case gtX: return {1, 0, 0};
    case gtY: return {0, 1, 0};
    case gtZ: return {0, 0, 1};
    case gtXY: return second ? RPunkt{1, -2, 0} : RPunkt{1, 1, 0};
    case gtXZ: return second ? RPunkt{2, 0, -1} : RPunkt{1, 0, 1};
    case gtYZ: return second ? RPunkt{0, 1, -2} : RPunkt{0, 1, 1};
    default: return {0, 0, 0};
    }
}

struct PairCase {
    TGeradenTyp k1, k2;
    RPunkt shift;  // moves the second line off the meeting point along the tested axis
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << int(c.k1) << "/" << int(c.k2); }

class KindPairTable : public ::testing::TestWithParam<PairCase> {};

const RPunkt kMeet{1, 2, 3};

// Every kind pair: lines through one point meet there; moved apart by 0.005
// they still meet, by 0.02 they do not; both argument orders agree.
TEST_P(KindPairTable, MeetNearAndApart)
{
    const PairCase& c = GetParam();
    const RRaumgerade g1 = Line(kMeet, Direction(c.k1, false));
    ASSERT_EQ(g1.Typ, c.k1);
    for (double offset : {0.0, 0.005, 0.02}) {
        const RRaumgerade g2 = Line(kMeet + offset * c.shift, Direction(c.k2, c.k1 == c.k2));
        ASSERT_EQ(g2.Typ, c.k2);
        const bool expected = offset < 0.01;
        for (bool swapped : {false, true}) {
            RPunkt p{-7, -7, -7};
            const bool result = swapped ? IntersectGeraden(g2, g1, p) : IntersectGeraden(g1, g2, p);
            EXPECT_EQ(result, expected) << "offset " << offset << (swapped ? " swapped" : "");
            if (result) {
                EXPECT_LT(CalcAbstand(p, kMeet), 0.011) << testing::PrintToString(p);
            }
            if (offset == 0)
                EXPECT_PUNKT_NEAR(p, kMeet.X, kMeet.Y, kMeet.Z, 1e-9);
        }
    }
}

const RPunkt kUpX{1, 0, 0}, kUpY{0, 1, 0}, kUpZ{0, 0, 1};

INSTANTIATE_TEST_SUITE_P(Matrix, KindPairTable, ::testing::Values(
    PairCase{gtFrei, gtFrei, kUpZ}, PairCase{gtFrei, gtX, kUpZ}, PairCase{gtFrei, gtY, kUpZ},
    PairCase{gtFrei, gtZ, kUpY}, PairCase{gtFrei, gtXY, kUpZ}, PairCase{gtFrei, gtXZ, kUpZ},
    PairCase{gtFrei, gtYZ, kUpZ},
    PairCase{gtX, gtY, kUpZ}, PairCase{gtX, gtZ, kUpY}, PairCase{gtX, gtXY, kUpZ},
    PairCase{gtX, gtXZ, kUpY}, PairCase{gtX, gtYZ, kUpZ},
    PairCase{gtY, gtZ, kUpX}, PairCase{gtY, gtXY, kUpZ}, PairCase{gtY, gtXZ, kUpZ},
    PairCase{gtY, gtYZ, kUpX},
    PairCase{gtZ, gtXY, kUpY}, PairCase{gtZ, gtXZ, kUpY}, PairCase{gtZ, gtYZ, kUpX},
    PairCase{gtXY, gtXY, kUpZ}, PairCase{gtXY, gtXZ, kUpZ}, PairCase{gtXY, gtYZ, kUpZ},
    PairCase{gtXZ, gtXZ, kUpY}, PairCase{gtXZ, gtYZ, kUpZ},
    PairCase{gtYZ, gtYZ, kUpX}));

TEST(IntersectGeraden, AxisParallelPairsAndWrongNeverMeet)
{
    for (TGeradenTyp t : {gtX, gtY, gtZ}) {
        RPunkt p{-7, -7, -7};
        EXPECT_FALSE(IntersectGeraden(Line(kMeet, Direction(t, false)), Line({0, 0, 0}, Direction(t, false)), p));
        EXPECT_EQ(p.X, -7);
    }
    const RRaumgerade wrong = CalcGerade(kMeet, kMeet);
    for (int t = gtFrei; t < gtWrong; ++t) {
        RPunkt p{-7, -7, -7};
        const RRaumgerade g = Line(kMeet, Direction(TGeradenTyp(t), false));
        EXPECT_FALSE(IntersectGeraden(g, wrong, p));
        EXPECT_FALSE(IntersectGeraden(wrong, g, p));
        EXPECT_EQ(p.X, -7);
    }
}

TEST(IntersectGeraden, IdenticalLinesLeaveThePoint)
{
    RPunkt p{-7, -7, -7};
    const RRaumgerade g = Line(kMeet, {1, 2, 0.5});
    EXPECT_FALSE(IntersectGeraden(g, Line(kMeet + RPunkt{2, 4, 1}, {-1, -2, -0.5}), p));
    EXPECT_EQ(p.X, -7);
}

TEST(IntersectGeraden, HipAndHorizontalLine)
{
    // A hip rising 1:1 from the eaves corner and a horizontal line across it at 2 m.
    const RRaumgerade hip = CalcGerade({0, 0, 0}, {4, 4, 4});
    const auto across = [](double z) { return CalcGerade({0, 4, z}, {4, 0, z}); };
    RPunkt p;
    EXPECT_TRUE(IntersectGeraden(hip, across(2), p));
    EXPECT_PUNKT_NEAR(p, 2, 2, 2, 1e-12);
    EXPECT_TRUE(IntersectGeraden(hip, across(2.005), p));
    EXPECT_FALSE(IntersectGeraden(hip, across(2.02), p));
    EXPECT_PUNKT_NEAR(p, 2, 2, 2.02, 1e-12);  // written although they miss
}

TEST(IntersectGeraden, EqualSlopesOfHorizontalAndSteepLines)
{
    RPunkt p{-7, -7, -7};
    // gtXY lines of exactly equal slope never meet, however close.
    EXPECT_FALSE(IntersectGeraden(CalcGerade({0, 0, 1}, {1, 1, 1}), CalcGerade({0, 0.001, 1}, {1, 1.001, 1}), p));
    EXPECT_EQ(p.X, -7);
    // gtXZ lines likewise.
    EXPECT_FALSE(IntersectGeraden(CalcGerade({0, 1, 0}, {1, 1, 1}), CalcGerade({0, 1, 0.001}, {1, 1, 1.001}), p));
    EXPECT_EQ(p.X, -7);
    // gtYZ lines whose slopes differ by less than 0.01 do not meet either.
    EXPECT_FALSE(IntersectGeraden(CalcGerade({1, 0, 0}, {1, 1, 1}), CalcGerade({1, 0, 0.5}, {1, 1, 1.505}), p));
    EXPECT_EQ(p.X, -7);
}

TEST(IntersectGeraden, AlongXAndVertical)
{
    const RRaumgerade x = CalcGerade({0, 2, 3}, {5, 2, 3});
    RPunkt p;
    EXPECT_TRUE(IntersectGeraden(x, MakeLotrechteGerade({4, 2.009, 0}), p));
    EXPECT_PUNKT_NEAR(p, 4, 2, 3, 0);
    EXPECT_FALSE(IntersectGeraden(x, MakeLotrechteGerade({4, 2.011, 0}), p));
    EXPECT_PUNKT_NEAR(p, 4, 2, 3, 0);
}

TEST(IntersectGeraden, ObliqueLinesCrossingInPlanOnly)
{
    RPunkt p;
    // Plan projections cross on the y axis, equal rise, 1 m apart in height.
    EXPECT_FALSE(IntersectGeraden(CalcGerade({0, 0, 3}, {1, 1, 3.5}), CalcGerade({0, 0, 2}, {1, -1, 2.5}), p));
    // Both start at height 0 over x = 0 but cross in plan at x = 5, 1 m apart.
    EXPECT_FALSE(IntersectGeraden(CalcGerade({0, 0, 0}, {5, 5, 3}), CalcGerade({0, 10, 0}, {5, 5, 4}), p));
    // Really meeting lines with those coefficients still do.
    EXPECT_TRUE(IntersectGeraden(CalcGerade({0, 0, 0}, {5, 5, 3}), CalcGerade({0, 10, 0}, {5, 5, 3}), p));
    EXPECT_PUNKT_NEAR(p, 5, 5, 3, 1e-12);
    EXPECT_TRUE(IntersectGeraden(CalcGerade({0, 0, 0}, {1, 1, 0.5}), CalcGerade({0, 2, 0}, {1, 1, 0.505}), p));
    EXPECT_PUNKT_NEAR(p, 1, 1, 0.5, 1e-12);
}

TEST(IntersectGeraden, ObliqueAndHorizontalParallelInPlan)
{
    RPunkt p;
    const RRaumgerade hip = CalcGerade({0, 0, 0}, {4, 4, 4});
    EXPECT_FALSE(IntersectGeraden(hip, CalcGerade({0, 5, 2}, {1, 6, 2}), p));
    EXPECT_TRUE(IntersectGeraden(hip, CalcGerade({0, 0.005, 2}, {1, 1.005, 2}), p));
    EXPECT_PUNKT_NEAR(p, 2, 2, 2, 1e-12);
}

// The ratio test of two oblique lines whose plan projections cross also
// holds for skew lines with intercepts large against their slopes.
TEST(IntersectGeraden, ReportedMeetingPointLiesOnBothObliqueLines)
{
    const RRaumgerade g1 = CalcGerade({0, 0, 0}, {1, 1, 1});
    const RRaumgerade g2 = CalcGerade({0, -400.9, -100}, {1, -401.9, -99.5});
    RPunkt p;
    EXPECT_FALSE(IntersectGeraden(g1, g2, p)) << testing::PrintToString(p);
    EXPECT_FALSE(IntersectGeraden(g2, g1, p));
    // The same pair shifted to meet: still found, at the meeting point.
    const RRaumgerade g3 = CalcGerade({0, -400.9, -100.225}, {1, -401.9, -99.725});
    ASSERT_TRUE(IntersectGeraden(g1, g3, p));
    EXPECT_PUNKT_NEAR(p, -200.45, -200.45, -200.45, 1e-9);
}

TEST(IntersectGeraden, NaNAndInfinityAnswerFalse)
{
    const RRaumgerade nanLine = CalcGerade({kNaN, 0, 0}, {1, 2, 3});
    const RRaumgerade infLine = CalcGerade({0, 0, 0}, {kInf, kInf, 1});
    for (int t = gtFrei; t <= gtWrong; ++t) {
        const RRaumgerade g = Line(kMeet, Direction(TGeradenTyp(t), true));
        RPunkt p;
        EXPECT_FALSE(IntersectGeraden(g, nanLine, p));
        EXPECT_FALSE(IntersectGeraden(nanLine, g, p));
        IntersectGeraden(g, infLine, p);  // must simply return
    }
}

// --- plane with plane -----------------------------------------------------------

// Planes of every kind; the second one of a kind is another plane of it.
REbene KindPlane(TEbenenTyp t, bool second)
{
    switch (t) {
    case etFrei: return second ? Plane(2, -1, 1, 1, t) : Plane(1, 2, 3, -4, t);
    case etX: return second ? Plane(0, 2, -1, 3, t) : Plane(0, 1, 2, -1, t);
    case etY: return second ? Plane(2, 0, -1, 0, t) : Plane(1, 0, 2, -1, t);
    case etZ: return second ? Plane(2, -1, 0, 1, t) : Plane(1, 2, 0, -3, t);
    case etXY: return Plane(0, 0, second ? 2 : 1, -2, t);
    case etXZ: return Plane(0, second ? 3 : 1, 0, -1, t);
    default: return Plane(second ? 4 : 1, 0, 0, -0.5, t);
    }
}

bool OnPlane(const REbene& e, RPunkt p)
{
    const double n = std::sqrt(e.A * e.A + e.B * e.B + e.C * e.C);
    return std::fabs((e.A * p.X + e.B * p.Y + e.C * p.Z + e.D) / n) < 1e-9;
}

// Two points of the line by its parametrisation.
std::vector<RPunkt> PointsOf(const RRaumgerade& g)
{
    std::vector<RPunkt> pts;
    for (double t : {-3.0, 7.0}) {
        switch (g.Typ) {
        case gtFrei: case gtX: case gtXY: case gtXZ: pts.push_back({t, g.DyDx * t + g.Y0, g.DzDx * t + g.Z0}); break;
        case gtY: case gtYZ: pts.push_back({g.DxDy * t + g.X0, t, g.DzDy * t + g.Z0y}); break;
        default: pts.push_back({g.DxDz * t + g.X0z, g.DyDz * t + g.Y0z, t}); break;
        }
    }
    return pts;
}

// Every pair of kinds that can meet, in both orders: the line lies in both planes.
TEST(IntersectEbenen, EveryKindPairGivesTheCommonLine)
{
    int pairs = 0;
    for (int a = etFrei; a < etWrong; ++a)
        for (int b = a; b < etWrong; ++b) {
            if (a == b && (a == etXY || a == etXZ || a == etYZ))
                continue;
            ++pairs;
            const REbene e1 = KindPlane(TEbenenTyp(a), false);
            const REbene e2 = KindPlane(TEbenenTyp(b), a == b);
            for (bool swapped : {false, true}) {
                RRaumgerade g;
                ASSERT_TRUE(swapped ? IntersectEbenen(e2, e1, g) : IntersectEbenen(e1, e2, g))
                    << a << "/" << b << (swapped ? " swapped" : "");
                EXPECT_NE(g.Typ, gtWrong);
                for (RPunkt p : PointsOf(g)) {
                    EXPECT_TRUE(OnPlane(e1, p) && OnPlane(e2, p))
                        << a << "/" << b << (swapped ? " swapped " : " ") << testing::PrintToString(p);
                }
            }
        }
    EXPECT_EQ(pairs, 25);
}

TEST(IntersectEbenen, RoofPlanesMeetInTheRidge)
{
    // z = x and z = -x meet in the y axis.
    REbene e1, e2;
    CalcEbene({0, 0, 0}, {1, 0, 1}, {0, 1, 0}, e1);
    CalcEbene({0, 0, 0}, {-1, 0, 1}, {0, 1, 0}, e2);
    ASSERT_EQ(e1.Typ, etY);
    RRaumgerade g;
    ASSERT_TRUE(IntersectEbenen(e1, e2, g));
    EXPECT_EQ(g.Typ, gtY);
    EXPECT_TRUE(IsSameGerade(g, CalcGerade({0, 1, 0}, {0, 10, 0})));
    EXPECT_EQ(g.X0, 0);
    EXPECT_EQ(g.Z0y, 0);
}

TEST(IntersectEbenen, ParallelAndSameKindPlanes)
{
    RRaumgerade g = CalcGerade({0, 0, 0}, {1, 2, 3});
    const RRaumgerade before = g;
    // Two horizontal planes: false, g not set.
    EXPECT_FALSE(IntersectEbenen(Plane(0, 0, 1, 0, etXY), Plane(0, 0, 1, -3, etXY), g));
    EXPECT_EQ(g.Typ, before.Typ);
    EXPECT_EQ(g.DyDx, before.DyDx);
    // Parallel oblique planes: false and kind gtWrong, the other fields kept.
    EXPECT_FALSE(IntersectEbenen(Plane(2, 2, 2, 0, etFrei), Plane(1, 1, 1, -5, etFrei), g));
    EXPECT_EQ(g.Typ, gtWrong);
    EXPECT_EQ(g.DyDx, before.DyDx);
    g = before;
    EXPECT_FALSE(IntersectEbenen(Plane(1, 2, 0, 1, etZ), Plane(1, 2, 0, 1, etZ), g));  // the same plane
    EXPECT_EQ(g.Typ, gtWrong);
    g = before;
    EXPECT_FALSE(IntersectEbenen(Plane(0, 0, 0, 1, etWrong), Plane(1, 2, 3, 0, etFrei), g));
    EXPECT_EQ(g.Typ, before.Typ);
}

// Planes of roofs far from the origin (national grid coordinates): the line
// lies in both planes where the roof is, to the millimetre and better.
TEST(IntersectEbenen, FarFromTheOriginTheLineStaysInBothPlanes)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1, 1);
    for (double weit : {1e5, 1e6}) {
        double schlimmste = 0;
        for (int k = 0; k < 2000; ++k) {
            const RPunkt c{weit + 50 * u(rng), 2 * weit + 50 * u(rng), 10 * u(rng)};
            RPunkt a{c.X + 5 * u(rng), c.Y + 5 * u(rng), c.Z + 3 * u(rng)};
            const RPunkt b{c.X + 5 * u(rng), c.Y + 5 * u(rng), c.Z + 3 * u(rng)};
            const RPunkt d{c.X + 5 * u(rng), c.Y + 5 * u(rng), c.Z + 3 * u(rng)};
            if (k % 3 == 0)
                a.Z = c.Z;  // a horizontal ridge or eaves line
            REbene e1, e2;
            RRaumgerade g;
            if (CalcEbene(c, a, b, e1) || CalcEbene(c, a, d, e2) || !IntersectEbenen(e1, e2, g))
                continue;
            // The line's point at the roof's own parameter.
            RPunkt q;
            switch (g.Typ) {
            case gtFrei: case gtX: case gtXY: case gtXZ: q = {c.X, g.DyDx * c.X + g.Y0, g.DzDx * c.X + g.Z0}; break;
            case gtY: case gtYZ: q = {g.DxDy * c.Y + g.X0, c.Y, g.DzDy * c.Y + g.Z0y}; break;
            default: q = {g.DxDz * c.Z + g.X0z, g.DyDz * c.Z + g.Y0z, c.Z}; break;
            }
            for (const REbene& e : {e1, e2}) {
                const double n = std::sqrt(e.A * e.A + e.B * e.B + e.C * e.C);
                schlimmste = std::max(schlimmste, std::fabs(e.A * q.X + e.B * q.Y + e.C * q.Z + e.D) / n);
            }
        }
        EXPECT_LT(schlimmste, 1e-4) << weit;
    }
}

// A slope too small for the kind to show (below 1e-4 over the 9 units the
// kind is judged on) stays in the line: the kind is CalcGerade's, the line
// lies in both planes a kilometre and more away.
TEST(IntersectEbenen, ASlopeTooSmallForTheKindIsKept)
{
    struct Fall {
        REbene e1, e2;
        TGeradenTyp typ;
    };
    // The planes carry the kinds CalcEbene gives them (a coefficient below
    // the tolerance counts as 0), except the first, which names its kind
    // by the coefficients.
    const Fall faelle[] = {
        {Plane(-0.00001, 1, 0, 0, etZ), Plane(0, 0, 1, 0, etXY), gtX},
        {Plane(0, 0.000005, 1, -3, etX), Plane(0, 1, 0, -2, etXZ), gtX},
        {Plane(0, -0.000005, 1, -3, etX), Plane(1, 0, 0, 0, etYZ), gtY},
        {Plane(1, -0.00001, 0, 0, etYZ), Plane(0, 0, 1, 0, etXY), gtY},
        {Plane(1, -0.00001, 0, 2, etYZ), Plane(0, 1, -1, 0, etX), gtYZ},
        {Plane(1, 0, -0.00001, 0, etYZ), Plane(0, 1, 0, 0, etXZ), gtZ},
        {Plane(0, 1, 0.00001, -4, etXZ), Plane(1, 0, -0.00001, 1, etYZ), gtZ},
        {Plane(-0.00001, 0, 1, 0, etXY), Plane(1, -1, 0, 0, etZ), gtXY},
    };
    for (const Fall& f : faelle) {
        RRaumgerade g;
        ASSERT_TRUE(IntersectEbenen(f.e1, f.e2, g)) << int(f.typ);
        EXPECT_EQ(int(g.Typ), int(f.typ)) << &f - faelle;
        for (double t : {-1e6, 0.0, 1e6}) {
            RPunkt q;
            switch (f.typ) {
            case gtY: case gtYZ: q = {g.DxDy * t + g.X0, t, g.DzDy * t + g.Z0y}; break;
            case gtZ: q = {g.DxDz * t + g.X0z, g.DyDz * t + g.Y0z, t}; break;
            default: q = {t, g.DyDx * t + g.Y0, g.DzDx * t + g.Z0}; break;
            }
            for (const REbene& e : {f.e1, f.e2}) {
                const double n = std::sqrt(e.A * e.A + e.B * e.B + e.C * e.C);
                EXPECT_LT(std::fabs(e.A * q.X + e.B * q.Y + e.C * q.Z + e.D) / n, 1e-4)
                    << "kind " << int(f.typ) << " at " << t;
            }
        }
    }
}

// At house coordinates the line is the one the samples at parameters 1 and
// 10 of the exact common line give: same kind, same coefficients.
TEST(IntersectEbenen, AtHouseCoordinatesTheLineOfTheSamples)
{
    std::mt19937 rng(10);
    std::uniform_real_distribution<double> u(-1, 1);
    int verglichen = 0;
    for (int k = 0; k < 2000; ++k) {
        const RPunkt c{30 * u(rng), 30 * u(rng), 5 + 5 * u(rng)};
        RPunkt a{c.X + 5 * u(rng), c.Y + 5 * u(rng), c.Z + 3 * u(rng)};
        const RPunkt b{c.X + 5 * u(rng), c.Y + 5 * u(rng), c.Z + 3 * u(rng)};
        const RPunkt d{c.X + 5 * u(rng), c.Y + 5 * u(rng), c.Z + 3 * u(rng)};
        if (k % 3 == 0)
            a.Z = c.Z;
        REbene e1, e2;
        RRaumgerade g;
        if (CalcEbene(c, a, b, e1) || CalcEbene(c, a, d, e2) || !IntersectEbenen(e1, e2, g))
            continue;
        // The exact line through c and a (both lie in both planes), sampled
        // where its parametrisation has 1 and 10.
        const RPunkt r = CalcVektor(c, a);
        const auto bei = [&](double t) {
            const double along = g.Typ == gtY || g.Typ == gtYZ ? r.Y : g.Typ == gtZ ? r.Z : r.X;
            const double start = g.Typ == gtY || g.Typ == gtYZ ? c.Y : g.Typ == gtZ ? c.Z : c.X;
            return c + ((t - start) / along) * r;
        };
        const RRaumgerade soll = CalcGerade(bei(1), bei(10));
        EXPECT_EQ(g.Typ, soll.Typ) << k;
        EXPECT_TRUE(IsSameGerade(g, soll)) << k;
        ++verglichen;
    }
    EXPECT_GT(verglichen, 1500);
}

TEST(IntersectEbenen, UnknownKindRaises)
{
    RRaumgerade g;
    try {
        IntersectEbenen(Plane(1, 2, 3, 0, TEbenenTyp(9)), Plane(0, 0, 1, 0, etXY), g);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& ex) {
        EXPECT_EQ(ex.ClassName(), "Exception");
        EXPECT_EQ(ex.Message(), "Ihr habt eine Kombination vergessen e1.Typ=9 e2.Typ=4");
    }
}

TEST(IntersectEbenen, NaNOrInfinitePlanesGiveNoLine)
{
    for (const REbene& bad : {Plane(kNaN, 1, 1, 0, etFrei), Plane(1, 1, 1, kInf, etFrei)}) {
        RRaumgerade g;
        EXPECT_FALSE(IntersectEbenen(bad, Plane(1, 2, 3, 0, etFrei), g));
        EXPECT_EQ(g.Typ, gtWrong);
        EXPECT_FALSE(IntersectEbenen(Plane(1, 2, 3, 0, etFrei), bad, g));
    }
}

// --- line with plane -------------------------------------------------------------

TEST(IntersectGeradeEbene, VerticalLineAndRoofPlane)
{
    const RRaumgerade v = MakeLotrechteGerade({1, 2, 0});
    RPunkt p{-7, -7, -7};
    ASSERT_TRUE(IntersectGeradeEbene(v, Plane(1, 1, -1, 0, etFrei), p));  // z = x + y
    EXPECT_PUNKT_NEAR(p, 1, 2, 3, 1e-12);
    p = {-7, -7, -7};
    EXPECT_FALSE(IntersectGeradeEbene(v, Plane(1, -1, 0, 0, etZ), p));
    EXPECT_EQ(p.X, -7);
}

class LineKindTable : public ::testing::TestWithParam<int> {};

// A line of every kind crosses an oblique plane in a point of both.
TEST_P(LineKindTable, CrossesObliquePlane)
{
    const TGeradenTyp t = TGeradenTyp(GetParam());
    const RRaumgerade g = Line(kMeet, Direction(t, false));
    const REbene e = Plane(1, 2, 3, -4, etFrei);
    RPunkt p;
    ASSERT_TRUE(IntersectGeradeEbene(g, e, p));
    EXPECT_TRUE(OnPlane(e, p));
    EXPECT_TRUE(IsPunktAufGerade(g, p));
}

INSTANTIATE_TEST_SUITE_P(Kinds, LineKindTable, ::testing::Range(int(gtFrei), int(gtWrong)));

TEST(IntersectGeradeEbene, ParallelByKindOrDirection)
{
    struct Case {
        TEbenenTyp plane;
        TGeradenTyp line;
    };
    for (const Case& c : {Case{etX, gtX}, Case{etY, gtY}, Case{etZ, gtZ}, Case{etXY, gtX}, Case{etXY, gtY},
                          Case{etXY, gtXY}, Case{etXZ, gtX}, Case{etXZ, gtZ}, Case{etXZ, gtXZ}, Case{etYZ, gtY},
                          Case{etYZ, gtZ}, Case{etYZ, gtYZ}, Case{etWrong, gtFrei}}) {
        RPunkt p{-7, -7, -7};
        EXPECT_FALSE(IntersectGeradeEbene(Line(kMeet, Direction(c.line, false)), KindPlane(c.plane, false), p))
            << int(c.plane) << "/" << int(c.line);
        EXPECT_EQ(p.X, -7);
    }
    RPunkt p;
    EXPECT_FALSE(IntersectGeradeEbene(CalcGerade(kMeet, kMeet), Plane(1, 2, 3, -4, etFrei), p));
    // An oblique line running along an oblique plane.
    EXPECT_FALSE(IntersectGeradeEbene(CalcGerade({0, 0, 0}, {1, 1, -1}), Plane(1, 2, 3, -4, etFrei), p));
    // Undefined crossings are none, and the point is kept.
    p = {-7, -7, -7};
    EXPECT_FALSE(IntersectGeradeEbene(Line(kMeet, {1, 2, 0.5}), Plane(kNaN, 2, 3, -4, etFrei), p));
    EXPECT_FALSE(IntersectGeradeEbene(Line(kMeet, {1, 2, 0.5}), Plane(1, 2, 3, kInf, etFrei), p));
    EXPECT_FALSE(IntersectGeradeEbene(MakeLotrechteGerade({kNaN, 0, 0}), Plane(1, 2, 3, -4, etFrei), p));
    EXPECT_EQ(p.X, -7);
}

TEST(CalcLotfusspunktEbene, FootOnPlane)
{
    RPunkt p;
    ASSERT_TRUE(CalcLotfusspunktEbene(Plane(0, 0, 1, 0, etXY), {1, 1, 5}, p));
    EXPECT_PUNKT_NEAR(p, 1, 1, 0, 1e-12);
    const REbene e = Plane(1, 2, 3, -4, etFrei);
    const RPunkt q{5, -1, 2};
    ASSERT_TRUE(CalcLotfusspunktEbene(e, q, p));
    EXPECT_TRUE(OnPlane(e, p));
    const RPunkt d = CalcVektor(p, q);  // along the normal (1, 2, 3)
    EXPECT_NEAR(d.Y, 2 * d.X, 1e-9);
    EXPECT_NEAR(d.Z, 3 * d.X, 1e-9);
    EXPECT_FALSE(CalcLotfusspunktEbene(Plane(0, 0, 0, 0, etWrong), q, p));
}

// --- centroids ------------------------------------------------------------------

TEST(Centroids, TrianglesAndQuadrilaterals)
{
    RPunkt s;
    ASSERT_TRUE(CalcDreieckSchwerpunkt({0, 0, 0}, {3, 0, 0}, {0, 3, 0}, s));
    EXPECT_PUNKT_NEAR(s, 1, 1, 0, 1e-12);
    ASSERT_TRUE(CalcDreieckSchwerpunkt({0, 0, 0}, {3, 0, 3}, {0, 3, 3}, s));
    EXPECT_PUNKT_NEAR(s, 1, 1, 2, 1e-12);
    ASSERT_TRUE(CalcViereckSchwerpunkt({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, s));
    EXPECT_PUNKT_NEAR(s, 0.5, 0.5, 0, 1e-12);
    // Trapezoid with parallel sides 4 and 2, height 2: area centroid at y = 8/9.
    ASSERT_TRUE(CalcViereckSchwerpunkt({0, 0, 0}, {4, 0, 0}, {3, 2, 0}, {1, 2, 0}, s));
    EXPECT_PUNKT_NEAR(s, 2, 8.0 / 9.0, 0, 1e-9);
    s = {-7, -7, -7};
    EXPECT_FALSE(CalcDreieckSchwerpunkt({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, s));  // collinear
    EXPECT_FALSE(CalcDreieckSchwerpunkt({kNaN, 0, 0}, {1, 0, 0}, {2, 5, 0}, s));
    EXPECT_FALSE(CalcViereckSchwerpunkt({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, s));
    EXPECT_EQ(s.X, -7) << "no centroid, the point stays";
}

// Random triangles and quadrilaterals in random planes: every one has its
// centroid, and the answer is never true with a point that was not found.
TEST(Centroids, RandomTrianglesAndQuadrilateralsAllHaveTheirs)
{
    std::mt19937 rng(2001);
    std::uniform_real_distribution<double> u(-10, 10);
    const auto zufall = [&] { return RPunkt{u(rng), u(rng), u(rng)}; };
    for (int k = 0; k < 2001; ++k) {
        const RPunkt a = zufall(), b = zufall(), c = zufall();
        RPunkt s{-7, -7, -7};
        ASSERT_TRUE(CalcDreieckSchwerpunkt(a, b, c, s)) << k;
        EXPECT_PUNKT_NEAR(s, (a.X + b.X + c.X) / 3, (a.Y + b.Y + c.Y) / 3, (a.Z + b.Z + c.Z) / 3, 1e-9);
    }
    for (int k = 0; k < 2001; ++k) {
        // A convex quadrilateral in the plane through o spanned by e1, e2.
        const RPunkt o = zufall(), e1 = zufall(), e2 = zufall();
        const auto in = [&](double x, double y) { return o + x * e1 + y * e2; };
        const double x3 = 0.5 + std::fabs(u(rng)) / 10, y3 = 0.5 + std::fabs(u(rng)) / 10;
        const RPunkt q[4] = {in(0, 0), in(1, 0), in(x3, y3), in(0, 1)};
        // Its area centroid in the plane's own coordinates, by the shoelace.
        const double xs[4] = {0, 1, x3, 0}, ys[4] = {0, 0, y3, 1};
        double flaeche = 0, cx = 0, cy = 0;
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            const double kr = xs[i] * ys[j] - xs[j] * ys[i];
            flaeche += kr / 2;
            cx += (xs[i] + xs[j]) * kr / 6;
            cy += (ys[i] + ys[j]) * kr / 6;
        }
        const RPunkt soll = in(cx / flaeche, cy / flaeche);
        RPunkt s{-7, -7, -7};
        REbene e;
        if (CalcEbene(q[0], q[1], q[3], e))
            continue;  // spanning vectors too close to parallel
        SCOPED_TRACE(k);
        ASSERT_TRUE(CalcViereckSchwerpunkt(q[0], q[1], q[2], q[3], s));
        EXPECT_PUNKT_NEAR(s, soll.X, soll.Y, soll.Z, 1e-6);
    }
}

} // namespace
