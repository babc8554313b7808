// Geometry of plane areas: plane, point in area and strictly inside with
// cut-outs, laying flat, simplicity, winding, outline helpers and the sort
// orders of the cut-out clipping; the point tests allocate nothing.
#include "FlaecheTestSupport.h"

#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

using namespace cadtest;
using namespace flaechetest;

namespace {

// Counts the allocations of this test program while switched on.
std::atomic<bool> g_zaehlen{false};
// Atomic, since operator new can run on any thread. Both variables are initialised at compile
// time, so allocations made before main already find them valid.
std::atomic<long> g_allokationen{0};

} // namespace

// Replaces the global operator new for the whole program, so allocations inside the tested code
// count as well. The default new[] ends up here too.
void* operator new(std::size_t n)
{
    if (g_zaehlen)
        ++g_allokationen;
    // malloc(0) may return null, which would look like a failure, while operator new has to give a
    // valid pointer for size 0 as well. So at least one byte is asked for.
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}

// Memory from the operator new above comes from malloc, so it has to go back through free.
void operator delete(void* p) noexcept
{
    std::free(p);
}

// The compiler may call this form when it knows the size. It has to be replaced together with the
// plain one, so that both release in the same way.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

// The nothrow pair too (std::stable_sort's buffer takes it): left out, a
// sanitizer runtime supplies its own, and the delete above would free() what
// that one allocated.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    // Going through the throwing form counts these allocations too; the exception becomes the null
    // that nothrow callers test for.
    try {
        return ::operator new(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Called when a constructor throws after a nothrow new, and by library code that pairs it with
// that form.
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace {

class FlaecheGeometrie : public CadFixture {};

// The unit square with a cut-out from (0.6, 0.6) to (0.8, 0.8).
std::unique_ptr<TFlaeche> QuadratMitFehlflaeche()
{
    auto f = Einheitsquadrat();
    // release() hands the cut-out to the list; keeping it in the unique_ptr as well would free it
    // twice.
    f->Fehlflaechen->Add(Flaeche({{0.6, 0.6, 0}, {0.6, 0.8, 0}, {0.8, 0.8, 0}, {0.8, 0.6, 0}}).release());
    return f;
}

TEST_F(FlaecheGeometrie, PointsAgainstTheUnitSquareWithACutOut)
{
    struct Case {
        const char* was;
        RPunkt p;
        bool inFlaeche, inFlaecheOhne, imInneren, imInnerenOhne;
    };
    // The second argument true takes the cut-outs out of the area. An edge belongs to the area but
    // not to its inside, and this holds for the cut-out's edge too: (0.7, 0.6) then is in the
    // area, yet not strictly inside. With false the cut-out plays no part and the same point is an
    // ordinary inner one.
    const Case cases[] = {
        {"corner", {0, 0, 0}, true, true, false, false},
        {"edge midpoint", {0.5, 0, 0}, true, true, false, false},
        {"middle", {0.5, 0.5, 0}, true, true, true, true},
        {"above the middle", {0.5, 0.5, 0.01}, false, false, false, false},
        {"inside the cut-out", {0.7, 0.7, 0}, true, false, true, false},
        {"on the cut-out's edge", {0.7, 0.6, 0}, true, true, true, false},
        {"at the cut-out's corner", {0.6, 0.6, 0}, true, true, true, false},
        {"outside", {1.5, 0.5, 0}, false, false, false, false},
        {"past the box by less than 0.00005", {1.00004, 0.5, 0}, true, true, false, false},
        {"past the box by 0.0002", {1.0002, 0.5, 0}, false, false, false, false},
    };
    auto f = QuadratMitFehlflaeche();
    for (const Case& c : cases) {
        EXPECT_EQ(f->PunktInFlaeche(c.p, false), c.inFlaeche) << c.was;
        EXPECT_EQ(f->PunktInFlaeche(c.p, true), c.inFlaecheOhne) << c.was;
        EXPECT_EQ(f->PunktImInneren(c.p, false), c.imInneren) << c.was;
        EXPECT_EQ(f->PunktImInneren(c.p, true), c.imInnerenOhne) << c.was;
    }
}

TEST_F(FlaecheGeometrie, PointsOnASlopedArea)
{
    auto f = SchraegesRechteck(4, 3, 45);
    // Half way up the 3 m slope: at 45 degrees y and z are both 1.5 * cos 45° = 1.06, so (2, h, h)
    // is the middle of the area.
    const double h = 1.5 * std::sqrt(0.5);
    EXPECT_TRUE(f->PunktInFlaeche({2, h, h}, false));
    EXPECT_TRUE(f->PunktImInneren({2, h, h}, false));
    EXPECT_FALSE(f->PunktInFlaeche({2, h, h + 0.01}, false));
    EXPECT_FALSE(f->PunktInFlaeche({5, h, h}, false));
    EXPECT_TRUE(f->PunktInFlaeche({4, h, h}, false)) << "on the gable edge";
    EXPECT_FALSE(f->PunktImInneren({4, h, h}, false));
}

// A point a few millimetres off a large sloped area, above an inner point,
// is not inside it: on the first test and on later ones (many corners make
// the area keep a grid of its edges).
TEST_F(FlaecheGeometrie, APointOffTheSlopedPlaneOfManyCornersIsNotInside)
{
    const double alpha = DegToRad(60);
    const RPunkt mitte{28.4067, 34.2599, 18.3277};
    std::vector<RPunkt> ecken;
    for (int i = 0; i < 1000; ++i) {
        const double t = 2 * M_PI * i / 1000;
        // Wavy, so that the edges are not those of a circle.
        const double r = 6 + 0.5 * std::sin(7 * t);
        // u runs along the eaves and v up the slope, so v is split into y and z by the angle and
        // all corners lie exactly in the tilted plane, up to rounding.
        const double u = r * std::cos(t), v = r * std::sin(t);
        ecken.push_back({mitte.X + u, mitte.Y + v * std::cos(alpha), mitte.Z + v * std::sin(alpha)});
    }
    TFlaeche f(0.0);
    for (const RPunkt& e : ecken)
        f.Add(new TPunkt(e, false));
    // The frame as the solver leaves it: axis points 0.2 m apart.
    f.Alpha = 60;
    // The corners alone do not set the frame here: Alpha and the axis points have to describe the
    // same plane as the corners.
    f.pt1->SetPosition(mitte);
    f.pt2->SetPosition({mitte.X + 0.2, mitte.Y, mitte.Z});
    f.ph1->SetPosition({mitte.X, mitte.Y + 0.2 * std::cos(alpha), mitte.Z + 0.2 * std::sin(alpha)});
    f.ph2->SetPosition({mitte.X + 0.2, mitte.Y + 0.2 * std::cos(alpha), mitte.Z + 0.2 * std::sin(alpha)});
    // Twelve rounds, because an answer from the grid comes by another path than the first one and
    // has to be the same.
    for (int lauf = 0; lauf < 12; ++lauf) {
        EXPECT_TRUE(f.PunktImInneren(mitte, false)) << lauf;
        for (double mm : {1.0, 5.0, 20.0, 50.0}) {
            // The point goes straight up, not along the normal, so at 60 degrees its distance from
            // the plane is just half: 1 mm up is 0.5 mm off.
            const RPunkt oben{mitte.X, mitte.Y, mitte.Z + mm / 1000};
            EXPECT_FALSE(f.PunktImInneren(oben, false)) << lauf << ": " << mm << " mm";
            EXPECT_FALSE(f.PunktImInneren(oben, true)) << lauf << ": " << mm << " mm";
            EXPECT_FALSE(f.PunktInFlaeche(oben, false)) << lauf << ": " << mm << " mm";
        }
    }
}

// How far off its plane a point may lie and still count: the inside test
// answers as the in-area test does, whatever the size of the area, its slope,
// its distance from the origin or how far apart its axis points are.
TEST_F(FlaecheGeometrie, InsideAndInTheAreaAgreeOffThePlaneInEveryFrame)
{
    struct Fall {
        const char* was;
        double alpha, gamma; // degrees
        double laenge, breite;
        RPunkt ursprung;
        double achsen; // distance of the axis points, m
    };
    // The second and third rows differ only in the distance of the axis points, 0.2 m and 10 m. A
    // limit that grew with this distance would give them different answers.
    const Fall faelle[] = {
        {"unit square, flat", 0, 0, 1, 1, {0, 0, 0}, 1},
        {"roof face 12 x 8 at 40 degrees, axis points 0.2 m", 40, 0, 12, 8, {0, 0, 3}, 0.2},
        {"the same, axis points 10 m", 40, 0, 12, 8, {0, 0, 3}, 10},
        {"steep and turned", 75, 30, 6, 4, {2, -3, 1}, 1},
        {"far from the origin", 35, 210, 20, 9, {250000, -180000, 420}, 5},
        {"a wall", 90, 120, 10, 2.5, {-40, 70, 0}, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Corners in the area's own frame: x along the eaves, y up the slope.
        auto lage = [&](double x, double y) {
            // The slope is applied first, then the turn about z, then the shift. In another order
            // the corners would not fit the Alpha and Gamma set below.
            const RPunkt eben{x, y * std::cos(DegToRad(f.alpha)), y * std::sin(DegToRad(f.alpha))};
            const RPunkt p = DrehePosition(eben, RPunkt{}, 0, 0, DegToRad(f.gamma));
            return RPunkt{p.X + f.ursprung.X, p.Y + f.ursprung.Y, p.Z + f.ursprung.Z};
        };
        TFlaeche flaeche(0.0);
        for (auto [x, y] : {std::pair{0.0, 0.0}, {f.laenge, 0.0}, {f.laenge, f.breite}, {0.0, f.breite}})
            flaeche.Add(new TPunkt(lage(x, y), false));
        flaeche.Alpha = f.alpha;
        flaeche.Gamma = f.gamma;
        // The axis points go through the same function as the corners, so the frame lies in their
        // plane in every case.
        flaeche.pt1->SetPosition(lage(0, 0));
        flaeche.pt2->SetPosition(lage(f.achsen, 0));
        flaeche.ph1->SetPosition(lage(0, f.achsen));
        flaeche.ph2->SetPosition(lage(f.achsen, f.achsen));
        // The unit normal from two edges.
        const RPunkt a = lage(0, 0), b = lage(1, 0), c = lage(0, 1);
        const RPunkt u{b.X - a.X, b.Y - a.Y, b.Z - a.Z}, v{c.X - a.X, c.Y - a.Y, c.Z - a.Z};
        RPunkt n{u.Y * v.Z - u.Z * v.Y, u.Z * v.X - u.X * v.Z, u.X * v.Y - u.Y * v.X};
        // u and v are steps of 1 m, so the length is 1 but for rounding, which grows with the
        // distance from the origin. Dividing by it keeps the offsets below true millimetres.
        const double l = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
        n = {n.X / l, n.Y / l, n.Z / l};
        const RPunkt mitte = lage(f.laenge * 0.37, f.breite * 0.61);
        // Up to 0.04 mm every area holds the point and from 0.2 mm none; in
        // between the in-area test's rounding of box and plane foot decides,
        // for both tests alike.
        for (const double mm : {0.0, 0.04, -0.04, 0.07, 0.09, -0.09, 0.12, 0.15, 0.2, -0.2, 1.0}) {
            const double d = mm / 1000;
            const RPunkt p{mitte.X + d * n.X, mitte.Y + d * n.Y, mitte.Z + d * n.Z};
            const bool drin = flaeche.PunktInFlaeche(p, false);
            // The two tests are compared with each other, not with a fixed answer, so the range
            // between 0.04 and 0.2 mm can be checked without knowing where exactly the limit
            // falls.
            EXPECT_EQ(flaeche.PunktImInneren(p, false), drin) << mm << " mm";
            if (std::fabs(mm) <= 0.04) {
                EXPECT_TRUE(drin) << mm << " mm";
            }
            if (std::fabs(mm) >= 0.2) {
                EXPECT_FALSE(drin) << mm << " mm";
            }
        }
    }
}

TEST_F(FlaecheGeometrie, AreaWithTwoCornersAnswersNothing)
{
    auto f = Flaeche({{0, 0, 0}, {1, 0, 0}});
    // Even a position exactly on a corner is refused: with fewer than three corners there is no
    // area.
    EXPECT_FALSE(f->PunktInFlaeche({0, 0, 0}, false));
    EXPECT_FALSE(f->PunktImInneren({0.5, 0, 0}, false));
    REbene e;
    f->GetEbene(e);
    EXPECT_EQ(e.Typ, etXY) << "the axis points still give a plane";
    // With two axis points at one place the frame spans no plane, and two corners cannot replace
    // it, so the type has to report the failure.
    f->ph1->SetPosition(f->pt2->GetPosition());
    f->GetEbene(e);
    EXPECT_EQ(e.Typ, etWrong);
    // Looking up a corner compares positions and needs no plane, so it still works.
    EXPECT_TRUE(f->IstEckpunkt({1, 0, 0}));
}

TEST_F(FlaecheGeometrie, PlaneFallsBackToTheFirstThreeCorners)
{
    auto f = SchraegesRechteck(4, 3, 45);
    // Two axis points now coincide, so the plane can only come from the corners.
    f->ph1->SetPosition(f->pt1->GetPosition());
    REbene e;
    f->GetEbene(e);
    ASSERT_NE(e.Typ, etWrong);
    EXPECT_TRUE(IsPunktInEbene(e, f->Punkt(2)->GetPosition()));
}

// --- laying flat --------------------------------------------------------------------------

TEST_F(FlaecheGeometrie, LayingFlatTurnsTheLastEdgeOntoTheXAxis)
{
    // The last corner at a polar angle from corner 0, and the turn that comes out.
    for (auto [winkel, drehung] : {std::pair{135.0, 135.0}, {174.0, 174.0}, {0.0, 0.0}, {90.0, 90.0},
                                   {200.0, 200.0}, {300.0, -60.0}}) {
        const RPunkt o{2, 3, 1};
        // The second corner lies 90 degrees behind the last one, which makes the four corners a
        // unit square turned by the angle of the case.
        const double w = DegToRad(winkel), v = DegToRad(winkel - 90);
        const RPunkt letzte{std::cos(w), std::sin(w), 0};
        const RPunkt zweite{std::cos(v), std::sin(v), 0};
        auto f = Flaeche({o,
                          {o.X + zweite.X, o.Y + zweite.Y, o.Z},
                          {o.X + zweite.X + letzte.X, o.Y + zweite.Y + letzte.Y, o.Z},
                          {o.X + letzte.X, o.Y + letzte.Y, o.Z}});
        // The results do not keep to one usual range: 200 stays 200 and is not turned into -160,
        // while 300 comes out as -60. A caller who compares angles has to allow for this.
        EXPECT_NEAR(f->Flachlegen(), drehung, 1e-9) << winkel;
        // Gamma takes the opposite sign of the result.
        EXPECT_NEAR(f->Gamma, -drehung, 1e-9);
        // fpv.X takes over the 2 of corner 0, while the corner itself goes to x = 0, so its old
        // place is not lost.
        EXPECT_EQ(f->fpv.X, 2);
        EXPECT_NEAR(f->Punkt(3)->X, 1, 1e-9) << winkel;
        EXPECT_NEAR(f->Punkt(3)->Y, 0, 1e-9) << winkel;
        EXPECT_NEAR(f->Punkt(0)->X, 0, 1e-12);
    }
}

TEST_F(FlaecheGeometrie, LayingFlatTakesTheSlopeOut)
{
    auto f = SchraegesRechteck(4, 3, 30);
    EXPECT_NEAR(f->Flachlegen(), 0, 1e-9);
    EXPECT_EQ(f->Alpha, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(f->Punkt(i)->Z, 0, 1e-12);
    // The side keeps its true length of 3 up the slope; a mere projection would give 3 * cos 30° =
    // 2.6.
    EXPECT_NEAR(f->Punkt(1)->Y, 3, 1e-12);

    auto eine = Flaeche({{1, 1, 1}});
    // One corner has no last edge to turn. The area is left as it is and not even moved to the
    // origin.
    EXPECT_EQ(eine->Flachlegen(), 0);
    EXPECT_EQ(eine->Punkt(0)->X, 1);
}

// --- simplicity and winding -------------------------------------------------------------------

TEST_F(FlaecheGeometrie, BowTieIsNotSimple)
{
    // The edges from (0, 0) to (1, 1) and from (1, 0) to (0, 1) cross at (0.5, 0.5).
    EXPECT_FALSE(Flaeche({{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}})->IstEinfachesPolygon());
    EXPECT_TRUE(Einheitsquadrat()->IstEinfachesPolygon());
    // Two corners are too few for a polygon, although nothing crosses.
    EXPECT_FALSE(Flaeche({{0, 0, 0}, {1, 1, 0}})->IstEinfachesPolygon());
}

TEST_F(FlaecheGeometrie, RepeatedCornerIsRemovedBeforeTheTest)
{
    auto f = Flaeche({{0, 0, 0}, {0, 1, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    TPunkt* zweite = f->Punkt(2);
    // This query changes the area: the repeated corner is taken out and the count falls from 5 to
    // 4. Corner indexes obtained before the call may no longer fit.
    EXPECT_TRUE(f->IstEinfachesPolygon());
    ASSERT_EQ(f->Count(), 4);
    EXPECT_EQ(f->Punkt(1), zweite) << "the later one stays";
}

bool IstImUhrzeigersinn(const TFlaeche& f)
{
    // Seen from above: the corner (0, 1) follows (0, 0).
    return f.Punkt(1)->IsAt({0, 1, 0});
}

TEST_F(FlaecheGeometrie, WindingCheckTurnsACounterClockwiseAreaAndLeavesWalls)
{
    auto gegen = Flaeche({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    gegen->PruefeDrehsinn();
    // The whole list is reversed, so corner 0 does not stay first: the old last corner takes its
    // place.
    EXPECT_TRUE(gegen->Punkt(0)->IsAt({0, 1, 0}));
    EXPECT_TRUE(gegen->Punkt(3)->IsAt({0, 0, 0}));

    auto mit = Einheitsquadrat();
    mit->PruefeDrehsinn();
    EXPECT_TRUE(IstImUhrzeigersinn(*mit));

    // The same corners as above but of type ftWand: the type alone keeps them from being reversed.
    auto wand = Flaeche({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, ftWand);
    wand->PruefeDrehsinn();
    EXPECT_TRUE(wand->Punkt(1)->IsAt({1, 0, 0}));
}

TEST_F(FlaecheGeometrie, WindingCheckRestoresTheViewAlsoWhenItReverses)
{
    // A frame whose normal faces the eye above: the corners are reversed as they stand.
    auto f = Einheitsquadrat();
    f->ph1->SetPosition({0.2, 0, 0});
    f->pt2->SetPosition({0, 0.2, 0});
    // The check works with the global view, so it has to put these values back on the path that
    // reverses as well. Unusual numbers make a value left behind show up.
    SichtAlpha = 33;
    SichtBeta = 12;
    Augpunkt = {7, 8, 9};
    f->PruefeDrehsinn();
    // The square was clockwise already and is reversed all the same, as the frame decides and not
    // the order of the corners. The first corner is now the old last one, (1, 0).
    EXPECT_TRUE(f->Punkt(0)->IsAt({1, 0, 0}));
    EXPECT_EQ(SichtAlpha, 33);
    EXPECT_EQ(SichtBeta, 12);
    EXPECT_EQ(Augpunkt.X, 7);
    EXPECT_EQ(Augpunkt.Z, 9);
}

// --- outline helpers ---------------------------------------------------------------------------

TEST_F(FlaecheGeometrie, OutlineAndEdgeStarts)
{
    auto f = Flaeche({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    EXPECT_TRUE(f->PunktAufRand({0.5, 0, 0}));
    EXPECT_TRUE(f->PunktAufRand({1, 1, 0}));
    EXPECT_FALSE(f->PunktAufRand({0.5, 0.5, 0}));
    EXPECT_EQ(f->FindKantenstartBei({0.5, 0, 0}), f->Punkt(0));
    EXPECT_EQ(f->FindKantenstartBei({1, 0, 0}), f->Punkt(1)) << "a corner starts its own edge";
    EXPECT_EQ(f->FindKantenstartBei({0, 0.5, 0}), f->Punkt(3)) << "the closing edge";
    EXPECT_EQ(f->FindKantenstartBei({0.5, 0.5, 0}), nullptr);
    // 0.00005 beside corner 3, within the tolerance. It therefore counts as that corner, and the
    // edge starting there is found, not the one that ends there.
    TPunkt auf(0.00005, 1, 0, false);
    EXPECT_EQ(f->FindKantenstart(&auf), f->Punkt(3));
    EXPECT_TRUE(f->PunktAufRandP(&auf));
    // Without corners there is no outline, so the answer is false even at the origin.
    EXPECT_FALSE(TFlaeche(0.0).PunktAufRand({0, 0, 0}));
}

TEST_F(FlaecheGeometrie, InnerPointNearTheFirstCornerThatHasOne)
{
    struct Case {
        const char* was;
        std::unique_ptr<TFlaeche> f;
        RPunkt innen;
    };
    // The point found lies 0.0025 from both edges of the corner. At the reflex corner (1, 1) of
    // the L such a point falls into the notch, so the next corner (2, 1) supplies it: 2 - 0.0025
    // and 1 - 0.0025. Where no corner has one, -100 in all three coordinates says so; a caller has
    // to test for it before using the point.
    Case cases[] = {
        {"unit square", Einheitsquadrat(), {0.0025, 0.0025, 0}},
        {"L with a reflex first corner",
         Flaeche({{1, 1, 0}, {2, 1, 0}, {2, 0, 0}, {0, 0, 0}, {0, 2, 0}, {1, 2, 0}}), {1.9975, 0.9975, 0}},
        // The inside test does not depend on the winding.
        {"counter-clockwise square", Flaeche({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}), {0.0025, 0.0025, 0}},
        {"two corners", Flaeche({{0, 0, 0}, {1, 0, 0}}), {-100, -100, -100}},
        {"collinear corners only", Flaeche({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), {-100, -100, -100}},
    };
    for (Case& c : cases) {
        const RPunkt p = c.f->GetInnenpunkt();
        EXPECT_NEAR(p.X, c.innen.X, 1e-9) << c.was;
        EXPECT_NEAR(p.Y, c.innen.Y, 1e-9) << c.was;
        EXPECT_NEAR(p.Z, c.innen.Z, 1e-9) << c.was;
    }
}

TEST_F(FlaecheGeometrie, PointTestsAllocateNothing)
{
    auto f = QuadratMitFehlflaeche();
    const RPunkt punkte[] = {{0.5, 0.5, 0}, {0.7, 0.7, 0}, {0, 0, 0}, {0.5, 0, 0}, {2, 2, 0}, {0.5, 0.5, 1}};
    // Results are stored and checked later, because the test macros may allocate themselves and
    // must not run while counting is on.
    bool ergebnisse[6 * 5] = {};
    // Set to 0 before the switch goes on, so that just the calls between the two switches count.
    g_allokationen = 0;
    g_zaehlen = true;
    int i = 0;
    for (const RPunkt& p : punkte) {
        ergebnisse[i++] = f->PunktInFlaeche(p, true);
        ergebnisse[i++] = f->PunktImInneren(p, true);
        ergebnisse[i++] = f->PunktAufRand(p);
        ergebnisse[i++] = f->FindKantenstartBei(p) != nullptr;
        ergebnisse[i++] = f->IstEckpunkt(p);
    }
    const RPunkt innen = f->GetInnenpunkt();
    REbene e;
    f->GetEbene(e);
    g_zaehlen = false;
    EXPECT_EQ(g_allokationen, 0);
    EXPECT_TRUE(ergebnisse[0]);
    // Each point has five results, so index 5 is the first test of the second point, (0.7, 0.7).
    EXPECT_FALSE(ergebnisse[5]) << "inside the cut-out";
    EXPECT_NEAR(innen.X, 0.0025, 1e-9);
}

// --- sort orders of the cut-out clipping ----------------------------------------------------------

TEST_F(FlaecheGeometrie, ChainsAndEdgePiecesOnTheReferenceOutlineComeFirst)
{
    auto referenz = Einheitsquadrat();
    // Both comparisons read the reference area from this global. The scoped change puts the old
    // value back at the end, so the pointer does not outlive the square.
    ScopedChange<TFlaeche*> ref(SchnittReferenzflaeche, referenz.get());
    TPunkt rand(0.5, 0, 0, false), ecke(1, 1, 0, false), innen(0.5, 0.5, 0, false);

    auto kette = [](std::initializer_list<TPunkt*> punkte) {
        auto k = std::make_unique<TCADBase>();
        // The points live on the stack and are shared by several chains, so a chain must not
        // delete them.
        k->SetOwnsObjects(false);
        for (TPunkt* p : punkte)
            k->Add(p);
        return k;
    };
    auto amRand = kette({&rand, &innen, &ecke});
    auto halb = kette({&rand, &innen});
    auto leer = kette({});
    // A chain counts as lying on the outline when both its first and its last point do; the inner
    // point between them does not matter. One end alone counts no more than an empty chain, hence
    // the 0 further down.
    EXPECT_EQ(VergleicheRandketten(amRand.get(), amRand.get()), 0);
    EXPECT_EQ(VergleicheRandketten(amRand.get(), halb.get()), -1);
    EXPECT_EQ(VergleicheRandketten(halb.get(), amRand.get()), 1);
    EXPECT_EQ(VergleicheRandketten(halb.get(), leer.get()), 0);

    struct Case {
        TPunkt *anfangX, *endeX, *anfangY, *endeY;
        int ergebnis;
    };
    // Single pieces sort the other way round from chains: the one whose start is off the outline
    // comes first. If the starts agree, the ends decide in the same way, and a missing end counts
    // as off the outline. So (innen, ecke) against (innen, null) gives 1.
    for (const Case& c : {Case{&innen, nullptr, &rand, nullptr, -1}, Case{&rand, nullptr, &innen, nullptr, 1},
                          Case{&rand, &innen, &ecke, &rand, -1}, Case{&innen, &ecke, &innen, &innen, 1},
                          Case{&innen, &innen, &innen, nullptr, 0}, Case{&innen, &ecke, &innen, nullptr, 1},
                          Case{&innen, nullptr, &innen, &rand, -1}})
        EXPECT_EQ(VergleicheRandkanten(c.anfangX, c.endeX, c.anfangY, c.endeY), c.ergebnis);

    // Without a reference area no point lies on its outline, and the question has to be answered
    // without following the null pointer.
    ScopedChange<TFlaeche*> ohne(SchnittReferenzflaeche, nullptr);
    EXPECT_FALSE(IstReferenzRandpunkt(&rand));
}

} // namespace

namespace {

// --- intersection points ------------------------------------------------------------------------

// A wall in the plane x = 1 from y = -1 to 3 and z = -1 to 1, with its frame.
std::unique_ptr<TFlaeche> WandBeiXEins()
{
    auto w = Flaeche({{1, -1, -1}, {1, -1, 1}, {1, 3, 1}, {1, 3, -1}}, ftWand);
    w->Alpha = 90;
    w->Gamma = 90;
    // From the corner (1, -1, -1) one axis point lies 0.2 along the wall and the other 0.2 up,
    // which fits the two angles of 90 set above.
    w->pt2->SetPosition({1, -0.8, -1});
    w->ph1->SetPosition({1, -1, -0.8});
    return w;
}

TEST_F(FlaecheGeometrie, CrossingPointsLieWhereTheEdgesMeetTheCommonLineInsideBoth)
{
    auto boden = Flaeche({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}});
    auto wand = WandBeiXEins();
    boden->AddSchnittpunkteMit(*wand);
    // The planes meet in the line x = 1, z = 0. The floor's edges y = 2 and y = 0 cross it within
    // the wall, in the order of the edges; the other two edges run parallel to it and give
    // nothing.
    ASSERT_EQ(boden->Schnittpunkte->Count(), 2);
    auto* p = dynamic_cast<TSchnittpunkt*>(boden->Schnittpunkte->Child(0));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsAt({1, 2, 0}));
    EXPECT_TRUE(static_cast<TPunkt*>(boden->Schnittpunkte->Child(1))->IsAt({1, 0, 0}));
    EXPECT_EQ(p->Flaeche, boden.get());
    EXPECT_EQ(p->AndereFlaeche, wand.get());
    EXPECT_EQ(p->Schnittgerade.Typ, gtY);
    EXPECT_EQ(p->Color, 0x008000u);
    EXPECT_EQ(p->SelColor, 0xFF0000u);
    EXPECT_FALSE(p->Selected);
    EXPECT_EQ(boden->Count(), 4) << "the corners stay";

    // The wall's edges meet the line only outside the floor.
    wand->AddSchnittpunkteMit(*boden);
    // The wall's edges meet the line at y = -1 and y = 3, while the floor reaches from 0 to 2. The
    // two directions are therefore separate questions, and a caller who wants all points has to
    // ask both ways.
    EXPECT_EQ(wand->Schnittpunkte->Count(), 0);
}

TEST_F(FlaecheGeometrie, CoplanarOrSeparateAreasGiveNoCrossingPoints)
{
    auto a = Flaeche({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}});
    auto gleicheEbene = Flaeche({{1, 1, 0}, {1, 3, 0}, {3, 3, 0}, {3, 1, 0}});
    a->AddSchnittpunkteMit(*gleicheEbene);
    EXPECT_EQ(a->Schnittpunkte->Count(), 0) << "the planes meet in no line";
    auto weit = WandBeiXEins();
    // The planes still meet in x = 1, z = 0, but the wall now covers y = 9 to 13. Here the limits
    // of the areas refuse the points, not a missing line.
    weit->Verschieben(0, 10, 0);
    a->AddSchnittpunkteMit(*weit);
    EXPECT_EQ(a->Schnittpunkte->Count(), 0);
}

TEST_F(FlaecheGeometrie, IntersectionPointsLeaveTheirAreas)
{
    TCADBase liste;
    auto* f = Einheitsquadrat().release();
    // One crossing point sits among the corners and one in the area's own list: both places have
    // to be cleared.
    f->Insert(2, new TSchnittpunkt(RPunkt{0.5, 1, 0}, false));
    f->Schnittpunkte->Add(new TSchnittpunkt());
    liste.Add(f);
    // A child that is no area must be passed over.
    liste.Add(new TCADBase());
    EntferneSchnittpunkteInListe(liste);
    EXPECT_EQ(f->Count(), 4);
    EXPECT_EQ(f->Schnittpunkte->Count(), 0);
    // The corner (1, 1), pushed to index 3 by the insertion, is back at index 2.
    EXPECT_TRUE(f->Punkt(2)->IsAt({1, 1, 0}));
}

TEST_F(FlaecheGeometrie, CutOutAlongWhoseEdgeAnEdgeRuns)
{
    auto wand = Flaeche({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}}, ftWand);
    // This cut-out comes first in the list and matches no case, so the search has to go on past
    // it.
    wand->Fehlflaechen->Add(Flaeche({{3, 3, 0}, {3, 3.5, 0}, {3.5, 3.5, 0}}).release());
    auto fenster = Flaeche({{1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}});
    TFlaeche* erwartet = fenster.get();
    wand->Fehlflaechen->Add(fenster.release());
    // The result starts out as a valid pointer, so that a miss has to set it to null and cannot
    // pass by leaving it alone.
    TFlaeche vorher(0.0);
    struct Case {
        RPunkt anfang, ende;
        bool gefunden;
    };
    // The edge has to run along a side of the cut-out in either direction and share at least one
    // corner with it. From y = 1.2 to 2 it ends at the corner (1, 2) and is found; from 1.2 to 1.8
    // it touches none. The diagonal joins two corners but follows no side.
    for (const Case& c : {Case{{1, 1, 0}, {1, 2, 0}, true}, Case{{1, 2, 0}, {1, 1, 0}, true},
                          Case{{1, 1.2, 0}, {1, 2, 0}, true}, Case{{1, 1.2, 0}, {1, 1.8, 0}, false},
                          Case{{1, 1, 0}, {2, 2, 0}, false}, Case{{0, 0, 0}, {0, 4, 0}, false}}) {
        TPunkt a(c.anfang, false), e(c.ende, false);
        TKante kante(&a, &e, wand.get(), nullptr);
        TFlaeche* fehl = &vorher;
        EXPECT_EQ(wand->FindFehlflaeche(kante, fehl), c.gefunden) << c.anfang.Y << " " << c.ende.X;
        EXPECT_EQ(fehl, c.gefunden ? erwartet : nullptr);
    }
}

TEST_F(FlaecheGeometrie, EdgePiecesCompareByTheirEnds)
{
    auto referenz = Einheitsquadrat();
    ScopedChange<TFlaeche*> ref(SchnittReferenzflaeche, referenz.get());
    TSchnittkante innen, offen;
    innen.Anfang->SetPosition({0.5, 0.5, 0});
    innen.Ende->SetPosition({0.6, 0.6, 0});
    offen.Anfang->SetPosition({0.2, 0.5, 0});
    // A piece may lack its end. The comparison must treat this as an end off the outline and not
    // follow the pointer.
    offen.Ende.reset();
    TSchnittkante amRand;
    amRand.Anfang->SetPosition({0.5, 0.5, 0});
    amRand.Ende->SetPosition({1, 0.5, 0});
    // All three starts lie off the outline, so the ends decide: only the one at (1, 0.5) is on it,
    // which puts that piece last.
    EXPECT_EQ(VergleicheRandkanten(&innen, &amRand), -1);
    EXPECT_EQ(VergleicheRandkanten(&amRand, &offen), 1);
    EXPECT_EQ(VergleicheRandkanten(&innen, &offen), 0);
}

} // namespace
