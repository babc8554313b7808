/*
 * Checks the line, point and angle helpers against tables of worked values, property checks and
 * one seeded random comparison. A space line is held as slopes and intercepts plus a kind, so the
 * first tests pin which coefficients each kind fills, and the later ones rely on that when they
 * compare lines, test points on them and drop perpendiculars. The segment tests build on the same
 * point-on-line check. Most comparisons allow a difference just under 0.0001, so many cases sit
 * right beside that limit, and NaN inputs are expected to give a plain refusal or a defined
 * result.
 */
#include "GeometryTestSupport.h"

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

using Fields = std::array<double, 12>;  // X0 Y0 Z0 DxDy DyDx DzDx DzDy Z0y DxDz X0z DyDz Y0z

// Flattens the coefficients in the order listed for Fields, so the index printed by a failing
// comparison can be looked up there. The expected rows of the table use the same order; a change
// here has to be made in both places.
Fields FieldsOf(const RRaumgerade& g)
{
    return {g.X0, g.Y0, g.Z0, g.DxDy, g.DyDx, g.DzDx, g.DzDy, g.Z0y, g.DxDz, g.X0z, g.DyDz, g.Y0z};
}

// Two input points, the kind expected for the line through them, and all twelve coefficients,
// including those the kind has to leave at zero.
struct GeradeCase {
    RPunkt p1, p2;
    TGeradenTyp typ;
    Fields fields;
};

// Found by the test framework through argument-dependent lookup, so a failing case is labelled
// with its kind number instead of a raw byte dump.
void PrintTo(const GeradeCase& c, std::ostream* os) { *os << "kind " << int(c.typ); }

class CalcGeradeTable : public ::testing::TestWithParam<GeradeCase> {};

// Comparing all twelve fields also catches a coefficient filled for the wrong kind. The point
// check is skipped for gtWrong, because its zero coefficients do not describe the input points.
TEST_P(CalcGeradeTable, KindAndTheFieldsItFills)
{
    const GeradeCase& c = GetParam();
    const RRaumgerade g = CalcGerade(c.p1, c.p2);
    EXPECT_EQ(g.Typ, c.typ);
    const Fields f = FieldsOf(g);
    for (int i = 0; i < 12; ++i)
        EXPECT_DOUBLE_EQ(f[i], c.fields[i]) << "field " << i;
    // Both points lie on the line they define.
    if (c.typ != gtWrong) {
        EXPECT_TRUE(IsPunktAufGerade(g, c.p1));
        EXPECT_TRUE(IsPunktAufGerade(g, c.p2));
    }
}

// First row: dx = 2, dy = 4, dz = 1, so DyDx = 4/2 = 2 and DzDx = 1/2 = 0.5; the intercepts at x =
// 0 are Y0 = 2 - 2*1 = 0 and Z0 = 3 - 0.5*1 = 2.5. With dx = 0 the line runs over y instead: for
// gtYZ, DzDy = 2/4 = 0.5 and Z0y = 3 - 0.5*2 = 2. The last two rows have a difference of 0.00009,
// which counts as zero: one leaves no direction at all, the other a level line.
INSTANTIATE_TEST_SUITE_P(Kinds, CalcGeradeTable, ::testing::Values(
    //                                          X0 Y0   Z0   DxDy DyDx DzDx DzDy Z0y DxDz X0z DyDz Y0z
    GeradeCase{{1, 2, 3}, {3, 6, 4}, gtFrei, {0, 0, 2.5, 0, 2, 0.5, 0, 0, 0, 0, 0, 0}},
    GeradeCase{{1, 2, 3}, {5, 2, 3}, gtX, {0, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    GeradeCase{{1, 2, 3}, {1, 7, 3}, gtY, {1, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0}},
    GeradeCase{{1, 2, 3}, {1, 2, 9}, gtZ, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2}},
    GeradeCase{{1, 2, 3}, {3, 6, 3}, gtXY, {0, 0, 3, 0, 2, 0, 0, 0, 0, 0, 0, 0}},
    GeradeCase{{1, 2, 3}, {3, 2, 4}, gtXZ, {0, 2, 2.5, 0, 0, 0.5, 0, 0, 0, 0, 0, 0}},
    GeradeCase{{1, 2, 3}, {1, 6, 5}, gtYZ, {1, 0, 0, 0, 0, 0, 0.5, 2, 0, 0, 0, 0}},
    GeradeCase{{1, 2, 3}, {1, 2, 3}, gtWrong, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    GeradeCase{{1, 2, 3}, {1.00009, 2, 3}, gtWrong, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    GeradeCase{{0, 0, 3}, {2, 4, 3.00009}, gtXY, {0, 0, 3, 0, 2, 0, 0, 0, 0, 0, 0, 0}}));

// Equality needs the same kind and close coefficients, while parallelism ignores position,
// direction sign and length.
TEST(CompareLines, SameAndParallel)
{
    const RRaumgerade g = CalcGerade({1, 2, 3}, {3, 6, 4});
    // Both points satisfy y = 2x and z = 0.5x + 2.5: x = 5 gives (10, 5) and x = -1 gives (-2, 2).
    // The coefficients therefore agree although the direction is reversed.
    EXPECT_TRUE(IsSameGerade(g, CalcGerade({5, 10, 5}, {-1, -2, 2})));  // other points, other order
    // Raising both points by 1 keeps the slopes and moves only Z0, from 2.5 to 3.5. The same pair
    // is expected to be parallel further down.
    EXPECT_FALSE(IsSameGerade(g, CalcGerade({1, 2, 4}, {3, 6, 5})));
    // Coefficients agree within 0.01.
    const RRaumgerade x = Line({0, 2, 0}, {1, 0, 0});
    EXPECT_TRUE(IsSameGerade(x, Line({0, 2.009, 0}, {1, 0, 0})));
    EXPECT_FALSE(IsSameGerade(x, Line({0, 2.011, 0}, {1, 0, 0})));
    // The y component 0.00011 is just over the 0.0001 limit, so this line is no longer gtX, and
    // the differing kind decides although the slope itself is well within 0.01.
    EXPECT_FALSE(IsSameGerade(x, Line({0, 2, 0}, {1, 0.00011, 0})));  // another kind

    EXPECT_TRUE(IsParallelGerade(g, CalcGerade({1, 2, 4}, {3, 6, 5})));
    // Here dz is 2 over dx = 2, a slope of 1 against 0.5 in g.
    EXPECT_FALSE(IsParallelGerade(g, CalcGerade({1, 2, 3}, {3, 6, 5})));
    EXPECT_TRUE(IsParallelGerade(Line({0, 0, 0}, {0, 0, 1}), Line({5, 5, 5}, {0, 0, -3})));
    EXPECT_FALSE(IsParallelGerade(Line({0, 0, 0}, {0, 0, 1}), Line({0, 0, 0}, {0, 1, 0})));
    // A comparison with NaN is false, so a line with a NaN slope is not even equal or parallel to
    // itself. Rewriting the checks as negated "differs by more than" tests would turn both answers
    // round.
    RRaumgerade n = g;
    n.DyDx = kNaN;
    EXPECT_FALSE(IsSameGerade(n, n));
    EXPECT_FALSE(IsParallelGerade(n, n));
}

// Each kind is evaluated over its own running axis, so a point is tested by the other two
// coordinates only. The tolerance is the 0.0001 one, tighter than the 0.01 used for comparing
// coefficients.
TEST(PointOnLine, ByEachParametrisation)
{
    const RRaumgerade f = CalcGerade({1, 2, 3}, {3, 6, 4});
    // At x = 2 the line gives y = 2*2 = 4 and z = 0.5*2 + 2.5 = 3.5; the next point is 0.0002 too
    // high and is refused.
    EXPECT_TRUE(IsPunktAufGerade(f, {2, 4, 3.5}));
    EXPECT_FALSE(IsPunktAufGerade(f, {2, 4, 3.5002}));
    const RRaumgerade y = Line({1, 0, 3}, {0, 1, 0});
    // The running coordinate is free: y = -50 is accepted although no defining point is near it.
    EXPECT_TRUE(IsPunktAufGerade(y, {1, -50, 3}));
    EXPECT_FALSE(IsPunktAufGerade(y, {1.0002, -50, 3}));
    const RRaumgerade yz = Line({1, 0, 0}, {0, 2, 1});
    EXPECT_TRUE(IsPunktAufGerade(yz, {1, 4, 2}));
    const RRaumgerade v = MakeLotrechteGerade({4, 5, 6});
    EXPECT_EQ(v.Typ, gtZ);
    EXPECT_TRUE(IsPunktAufGerade(v, {4, 5, -100}));
    EXPECT_FALSE(IsPunktAufGerade(v, {4, 5.0002, 0}));
    // A gtWrong line (all zeros) holds the points over the origin.
    const RRaumgerade w = CalcGerade({3, 3, 3}, {3, 3, 3});
    EXPECT_TRUE(IsPunktAufGerade(w, {0.00009, -0.00009, 42}));
    // The limit itself is excluded: a deviation of exactly 0.0001 no longer counts as on the line.
    EXPECT_FALSE(IsPunktAufGerade(w, {0.0001, 0, 0}));
    EXPECT_FALSE(IsPunktAufGerade(f, {kNaN, 4, 3.5}));
}

// The pair holds a point on the line first and the direction second.
class FootTable : public ::testing::TestWithParam<std::pair<RPunkt, RPunkt>> {};

// The foot on a line of every kind: on the line, and the offset is
// perpendicular to it.
TEST_P(FootTable, PerpendicularFoot)
{
    // For direction (1, 0, 0) through (1, 2, 3) the foot of (3, -1, 2) is (3, 2, 3). The offset is
    // (0, -3, -1), whose product with the direction is 0. Checking both properties fixes the foot
    // uniquely without listing expected points.
    const auto [m, d] = GetParam();
    const RRaumgerade g = Line(m, d);
    const RPunkt p{3, -1, 2};
    const RPunkt f = CalcLotfusspunktGerade(g, p);
    EXPECT_TRUE(IsPunktAufGerade(g, f));
    const RPunkt off = CalcVektor(f, p);
    EXPECT_NEAR(off.X * d.X + off.Y * d.Y + off.Z * d.Z, 0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FootTable, ::testing::Values(
    std::pair{RPunkt{1, 2, 3}, RPunkt{1, 2, 0.5}}, std::pair{RPunkt{1, 2, 3}, RPunkt{1, 0, 0}},
    std::pair{RPunkt{1, 2, 3}, RPunkt{0, 1, 0}}, std::pair{RPunkt{1, 2, 3}, RPunkt{0, 0, 1}},
    std::pair{RPunkt{1, 2, 3}, RPunkt{1, 1, 0}}, std::pair{RPunkt{1, 2, 3}, RPunkt{1, 0, -2}},
    std::pair{RPunkt{1, 2, 3}, RPunkt{0, 1, 1}}, std::pair{RPunkt{1, 2, 3}, RPunkt{0.001, 1, 0.5}},
    std::pair{RPunkt{1, 2, 3}, RPunkt{0.01, 1, 0}}));

// Far from the origin the foot is found as precisely as near it: on the
// line and the offset perpendicular to it, for every line kind.
TEST_P(FootTable, PerpendicularFootFarFromTheOrigin)
{
    const auto [m, d] = GetParam();
    // Coordinates of this size make intercepts at x = 0 very large. For direction (0.001, 1, 0.5)
    // the slope is 1000 and Y0 is about -3.9e8, where neighbouring doubles are some 6e-8 apart, so
    // rounding in the coefficients becomes visible in the result.
    const RPunkt weit{4e5, 5.6e6, 300};
    const RRaumgerade g = Line(weit + m, d);
    const RPunkt p = weit + RPunkt{3, -1, 2};
    const RPunkt f = CalcLotfusspunktGerade(g, p);
    EXPECT_TRUE(IsPunktAufGerade(g, f)) << testing::PrintToString(f);
    // The foot worked out in extended precision from the line's own point.
    const RPunkt a = weit + m;
    // Projects p - a onto d and divides by the squared length of d. For direction (1, 0, 0) the
    // difference is (2, -3, -1), so t = 2 and the foot lies 2 along x from a. Subtracting a first
    // keeps the large coordinates out of the products.
    const long double t = ((p.X - (long double)a.X) * d.X + (p.Y - (long double)a.Y) * d.Y
                           + (p.Z - (long double)a.Z) * d.Z)
                          / (long double)(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
    // Near 5.6e6 neighbouring doubles are about 1e-9 apart, so 1e-7 leaves room for roughly a
    // hundred such steps.
    EXPECT_NEAR(f.X, double(a.X + t * d.X), 1e-7);
    EXPECT_NEAR(f.Y, double(a.Y + t * d.Y), 1e-7);
    EXPECT_NEAR(f.Z, double(a.Z + t * d.Z), 1e-7);
}

// Exact comparison is used where the inputs give results without rounding, such as the 3-4-5
// triangle, and a small tolerance where a division or root may round.
TEST(Points, DistancesMidpointsAndBoxes)
{
    EXPECT_EQ(CalcAbstand({1, 1, 1}, {4, 5, 1}), 5);
    const RPunkt m = CalcMitte({0, 2, 4}, {2, 4, -4});
    EXPECT_PUNKT_NEAR(m, 1, 3, 0, 0);
    const RPunkt v = CalcVektor({1, 1, 1}, {4, 5, 1});
    EXPECT_PUNKT_NEAR(v, 3, 4, 0, 0);
    // The last argument is a distance from the first point, not a fraction: direction (0.6, 0.8,
    // 0) times 10 added to (1, 1, 1) gives (7, 9, 1). It may exceed the segment length, here 5.
    EXPECT_PUNKT_NEAR(CalcPunktAufStrecke({1, 1, 1}, {4, 5, 1}, 10), 7, 9, 1, 1e-12);
    // Coinciding ends have no direction, and the result is NaN rather than an exception; callers
    // have to test for it.
    EXPECT_TRUE(std::isnan(CalcPunktAufStrecke({1, 1, 1}, {1, 1, 1}, 1).X));
    EXPECT_PUNKT_NEAR(CalcLotfusspunkt({5, 5, 0}, {0, 0, 0}, {10, 0, 0}), 5, 0, 0, 1e-12);
    EXPECT_TRUE(std::isnan(CalcLotfusspunkt({5, 5, 0}, {1, 1, 1}, {1, 1, 1}).X));

    // The centre of the bounding box, not the mean of the points: y runs from 1 to 5 and gives 3,
    // whereas the mean would be about 2.67. An empty list gives the origin.
    const std::vector<RPunkt> pts{{0, 5, -1}, {4, 1, 3}, {2, 2, 2}};
    EXPECT_PUNKT_NEAR(CalcBoxMitte(pts), 2, 3, 1, 0);
    EXPECT_PUNKT_NEAR(CalcBoxMitte({}), 0, 0, 0, 0);
    // Beyond the starting bounds of 1e13 the box no longer grows.
    const std::vector<RPunkt> far{{2e13, 0, 0}};
    // The minimum stays at its start value because 2e13 is not below it, while the maximum moves
    // to 2e13.
    EXPECT_EQ(CalcBoxMitte(far).X, (1e13 + 2e13) / 2);

    EXPECT_EQ(MinDouble(1, 2), 1);
    EXPECT_EQ(MaxDouble(1, 2), 2);
    // With a NaN on either side the first argument is returned here, so the order of the arguments
    // decides whether the NaN survives.
    EXPECT_EQ(MinDouble(1, kNaN), 1);
    EXPECT_TRUE(std::isnan(MaxDouble(kNaN, 1)));
    EXPECT_EQ(MinInteger(-3, 2), -3);
    EXPECT_EQ(MaxInteger(-3, 2), 2);
}

// The two answers differ at the ends: zwischen excludes both end points, aufStrecke includes them.
struct BetweenCase {
    RPunkt p;
    bool zwischen, aufStrecke;
};

class BetweenTable : public ::testing::TestWithParam<BetweenCase> {};

TEST_P(BetweenTable, OnOblique)
{
    const RPunkt a{0, 0, 0}, b{2, 4, 6};
    EXPECT_EQ(IsPunktZwischen(GetParam().p, a, b), GetParam().zwischen);
    EXPECT_EQ(IsPunktAufStrecke(GetParam().p, a, b), GetParam().aufStrecke);
}

INSTANTIATE_TEST_SUITE_P(Cases, BetweenTable, ::testing::Values(
    BetweenCase{{1, 2, 3}, true, true},
    BetweenCase{{0, 0, 0}, false, true},
    BetweenCase{{2, 4, 6}, false, true},
    BetweenCase{{2.00005, 4.00005, 6}, false, true},  // the same point as an end
    BetweenCase{{0.1, 0.2, 0.3}, true, true},
    BetweenCase{{3, 6, 9}, false, false},
    BetweenCase{{-1, -2, -3}, false, false},
    BetweenCase{{1, 2, 3.001}, false, false},
    BetweenCase{{kNaN, 2, 3}, false, false}));

// The vertical direction has no slope over x or y, so it takes another path than the oblique
// table. The refused points lie 1 beyond the end and 0.001 beside the line.
TEST(Between, VerticalSegment)
{
    EXPECT_TRUE(IsPunktZwischen({1, 1, 5}, {1, 1, 0}, {1, 1, 10}));
    EXPECT_FALSE(IsPunktZwischen({1, 1, 11}, {1, 1, 0}, {1, 1, 10}));
    EXPECT_FALSE(IsPunktZwischen({1, 1.001, 5}, {1, 1, 0}, {1, 1, 10}));
}

// IsPunktZwischen refuses points outside the segment's box (with a margin)
// before its exact tests; those tests alone must never accept such a point.
// Segments along an axis, nearly along one (a component just above the
// tolerance), oblique and degenerate; points on and beside the segment at the
// scale of the tolerances, beyond its ends and near the margin.
TEST(Between, TheBoxRefusalKeepsEveryAnswer)
{
    // The reference answer without the box shortcut. On the line, a point is inside exactly when
    // it is nearer to each end than the ends are to each other: with length 10, a point 1 beyond b
    // is 11 from a and fails. A zero-length segment has ab = 0, so no distance can be smaller and
    // the answer is false.
    auto exakt = [](RPunkt p, RPunkt a, RPunkt b) {
        if (IsSamePunkt(p, a) || IsSamePunkt(p, b) || !IsPunktAufGerade(CalcGerade(a, b), p))
            return false;
        const double ab = Round4(CalcAbstand(a, b));
        return ab > Round4(CalcAbstand(a, p)) && ab > Round4(CalcAbstand(b, p));
    };
    // A fixed seed makes the run repeatable. The draws share one generator, so adding or
    // reordering a draw changes the cases that follow.
    std::mt19937 zufall(42);
    std::uniform_real_distribution<double> eins(-1, 1), t(-0.01, 1.01);
    // Sideways offsets from none, through the 0.0001 tolerance, up to twenty times it. There are
    // nine, an odd number, so alternating the length by fall % 2 still pairs each scale with both
    // kinds of length.
    const double skalen[] = {0, 2e-5, 5e-5, 1e-4, 1.5e-4, 3e-4, 6e-4, 1e-3, 2e-3};
    const std::vector<RPunkt> richtungen{{1, 0, 0},      {0, 1, 0},         {0, 0, 1},    {3, 4, 0},
                                         {1.2e-4, 0, 5}, {7, 1.1e-4, 2e-4}, {2, -3, 6},   {1e-5, 2e-5, 0},
                                         {0, 0, 0},      {1e-4, 1e-4, 1e-4}, {-50, 20, 1}};
    int angenommen = 0;
    for (const RPunkt& d : richtungen)
        for (int fall = 0; fall < 4000; ++fall) {
            const RPunkt a{eins(zufall) * 20, eins(zufall) * 20, eins(zufall) * 5};
            // Odd cases keep the direction's exact components, which holds the near-tolerance ones
            // at their intended size; even cases scale them by 0.001 to about 10.
            const double l = fall % 2 ? 1 : 0.001 + std::fabs(eins(zufall)) * 10;
            const RPunkt b{a.X + d.X * l, a.Y + d.Y * l, a.Z + d.Z * l};
            // The range of t runs 1% past both ends, so some points fall just outside the segment.
            const double u = t(zufall), s = skalen[size_t(fall) % std::size(skalen)];
            const RPunkt p{a.X + (b.X - a.X) * u + eins(zufall) * s, a.Y + (b.Y - a.Y) * u + eins(zufall) * s,
                           a.Z + (b.Z - a.Z) * u + eins(zufall) * s};
            const bool erwartet = exakt(p, a, b);
            angenommen += erwartet;
            // Stops at the first mismatch, since thousands of repeated failures would add nothing;
            // the case number is printed with it.
            ASSERT_EQ(IsPunktZwischen(p, a, b), erwartet) << fall;
        }
    EXPECT_GT(angenommen, 1000); // the cases reach both answers
}

// Two segments, whether they share a piece, and its ends. The expected ends are ignored when
// result is false.
struct OverlapCase {
    RPunkt a1, a2, b1, b2;
    bool result;
    RPunkt von, bis;
};

class OverlapTable : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTable, CommonPiece)
{
    const OverlapCase& c = GetParam();
    // A marker value that no case expects, used to show that the outputs are left alone when there
    // is no overlap.
    RPunkt von{-9, -9, -9}, bis{-9, -9, -9};
    EXPECT_EQ(CalcUeberlappung(c.a1, c.a2, c.b1, c.b2, von, bis), c.result);
    if (c.result) {
        EXPECT_TRUE(IsSamePunkt(von, c.von)) << testing::PrintToString(von);
        EXPECT_TRUE(IsSamePunkt(bis, c.bis)) << testing::PrintToString(bis);
    } else {
        EXPECT_EQ(von.X, -9);  // not set
    }
}

// The piece comes back in ascending order even when a segment is given backwards: 3 to 1 against 2
// to 0 yields 1 to 2. Segments that only touch in one point do not overlap, as in 0 to 1 against 1
// to 2.
INSTANTIATE_TEST_SUITE_P(Cases, OverlapTable, ::testing::Values(
    OverlapCase{{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, true, {1, 0, 0}, {2, 0, 0}},
    OverlapCase{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, false, {}, {}},
    OverlapCase{{0, 0, 0}, {4, 0, 0}, {3, 0, 0}, {1, 0, 0}, true, {1, 0, 0}, {3, 0, 0}},
    // The same pairs given in other orders.
    OverlapCase{{3, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}, true, {1, 0, 0}, {2, 0, 0}},
    OverlapCase{{1, 0, 0}, {3, 0, 0}, {4, 0, 0}, {0, 0, 0}, true, {1, 0, 0}, {3, 0, 0}},
    OverlapCase{{0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {2, 0, 0}, true, {0, 0, 0}, {2, 0, 0}},
    OverlapCase{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, false, {}, {}},
    // Oblique and vertical lines.
    OverlapCase{{0, 0, 0}, {2, 2, 2}, {1, 1, 1}, {3, 3, 3}, true, {1, 1, 1}, {2, 2, 2}},
    OverlapCase{{5, 5, 0}, {5, 5, 4}, {5, 5, 3}, {5, 5, 1}, true, {5, 5, 1}, {5, 5, 3}},
    // Not on one line.
    OverlapCase{{0, 0, 0}, {2, 0, 0}, {1, 0.1, 0}, {3, 0.1, 0}, false, {}, {}},
    OverlapCase{{0, 0, 0}, {2, 0, 0}, {kNaN, 0, 0}, {3, 0, 0}, false, {}, {}}));

// The target point as seen from the origin and the angle in degrees.
struct WinkelCase {
    RPunkt to;
    double expected;
};

class WinkelXYTable : public ::testing::TestWithParam<WinkelCase> {};

TEST_P(WinkelXYTable, FromOrigin)
{
    EXPECT_NEAR(CalcWinkelXY({0, 0, 0}, GetParam().to), GetParam().expected, 1e-9)
        << testing::PrintToString(GetParam().to);
}

// The angle grows towards negative y and is not brought into one turn: (1, 1) gives -45 and (-1,
// 1) gives 225. Height is ignored, so a purely vertical step gives 0, as do the NaN and infinite
// inputs.
INSTANTIATE_TEST_SUITE_P(Cases, WinkelXYTable, ::testing::Values(
    WinkelCase{{1, 1, 0}, -45},
    WinkelCase{{1, -1, 0}, 45},
    WinkelCase{{-1, 1, 0}, 225},
    WinkelCase{{-1, -1, 0}, 135},
    WinkelCase{{0, 1, 0}, 270},
    WinkelCase{{0, -1, 0}, 90},
    WinkelCase{{1, 0, 0}, 0},
    WinkelCase{{-1, 0, 0}, 180},
    WinkelCase{{0, 0, 5}, 0},
    WinkelCase{{1, 0.00004, 7}, 0},       // dy rounds to 0
    WinkelCase{{0.00004, 1, 0}, 270},     // dx rounds to 0
    WinkelCase{{kNaN, 1, 0}, 0},
    WinkelCase{{kInf, 1, 0}, 0}));

// Whole pixel offsets from the start point and the expected angle in degrees.
struct Winkel2DCase {
    int dx, dy;
    double expected;
};

class Winkel2DTable : public ::testing::TestWithParam<Winkel2DCase> {};

// Screen y grows downwards, so dy = -1 points up and gives 90. Unlike CalcWinkelXY, the lower
// right diagonal (1, 1) gives 315 and not -45. The start point is away from the origin, so using
// absolute coordinates would be noticed.
TEST_P(Winkel2DTable, ScreenYDownwards)
{
    const QPoint p1(100, 200);
    EXPECT_NEAR(CalcWinkel2D(p1, p1 + QPoint(GetParam().dx, GetParam().dy)), GetParam().expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, Winkel2DTable, ::testing::Values(
    Winkel2DCase{1, -1, 45}, Winkel2DCase{-1, -1, 135}, Winkel2DCase{-1, 1, 225}, Winkel2DCase{1, 1, 315},
    Winkel2DCase{1, 0, 0}, Winkel2DCase{0, -1, 90}, Winkel2DCase{-1, 0, 180}, Winkel2DCase{0, 1, 270},
    Winkel2DCase{0, 0, 0}));

TEST(NormalizeWinkel, IntoOneTurn)
{
    EXPECT_DOUBLE_EQ(NormalizeWinkel(-30), 330);
    EXPECT_DOUBLE_EQ(NormalizeWinkel(720), 0);
    // A negative angle gains a single turn, -400 + 360 = -40, while large positive ones lose as
    // many as needed: 725 - 2*360 = 5.
    EXPECT_DOUBLE_EQ(NormalizeWinkel(-400), -40);
    EXPECT_NEAR(NormalizeWinkel(725), 5, 1e-9);
    EXPECT_DOUBLE_EQ(NormalizeWinkel(360), 0);
    // Within 0.0001 of a full turn counts as the full turn and becomes 0, which keeps nearly equal
    // directions from ending up at opposite ends of the range.
    EXPECT_DOUBLE_EQ(NormalizeWinkel(359.99995), 0);
    EXPECT_DOUBLE_EQ(NormalizeWinkel(90), 90);
    EXPECT_TRUE(std::isnan(NormalizeWinkel(kInf)));
    EXPECT_TRUE(std::isnan(NormalizeWinkel(kNaN)));
    // The angles are equal once normalised: -90 becomes 270, and 360 becomes 0.
    EXPECT_TRUE(IsSameWinkel(-90, 270));
    EXPECT_TRUE(IsSameWinkel(0, 360));
    EXPECT_FALSE(IsSameWinkel(10, 10.001));
    EXPECT_FALSE(IsSameWinkel(kNaN, kNaN));
}

} // namespace
