// Position data of plane areas: the frame from the corners (winding of
// horizontal areas, eaves direction, slope and origin of sloped ones), the
// measures derived from it, laying flat at a corner, the laying-grid
// fallback, the screen-to-plane pick and the fill colour by side.
#include "FlaecheTestSupport.h"

#include "cad/FlaecheIntern.h"
#include "cad/Verlegeraster.h"

#include <cmath>
#include <cstring>

using namespace cadtest;
using namespace flaechetest;

namespace {

class FlaecheLage : public CadFixture {};

// Room for rounding in computed coordinates. Where a value must be taken over unchanged, the tests
// compare exactly instead.
constexpr double kEps = 1e-9;

// Creation already computes the frame, so a test can read the angles and axis points at once
// without calling CalcLage.
std::unique_ptr<TFlaeche> Aus(std::initializer_list<RPunkt> ecken, TFlaechenTyp typ = ftDach)
{
    const std::vector<RPunkt> punkte(ecken);
    return CreateFromArray(punkte, typ, itNone, 0);
}

void ErwartePunkt(const RPunkt& ist, const RPunkt& soll, const char* was)
{
    EXPECT_NEAR(ist.X, soll.X, kEps) << was;
    EXPECT_NEAR(ist.Y, soll.Y, kEps) << was;
    EXPECT_NEAR(ist.Z, soll.Z, kEps) << was;
}

// A snapshot in the current corner order; later changes to the area do not reach it.
std::vector<RPunkt> Ecken(const TFlaeche& f)
{
    PunkteArray p;
    f.GetPunkteArray(p);
    return p;
}

// --- horizontal areas -----------------------------------------------------------------------

TEST_F(FlaecheLage, HorizontalAreasEndClockwiseWithTheFrameAtTheBoxMinimum)
{
    struct Fall {
        const char* was;
        std::initializer_list<RPunkt> ecken;
        std::vector<RPunkt> danach;
    };
    // Reversing turns the whole list round, so (0,0,0) moves from index 0 to index 3. The frame
    // expected below is the same for both rows, as it hangs on the box and not on the first
    // corner.
    const Fall faelle[] = {
        {"clockwise, kept", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}},
        {"counterclockwise, reversed",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
         {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}},
    };
    for (const Fall& fall : faelle) {
        auto f = Aus(fall.ecken);
        const std::vector<RPunkt> ist = Ecken(*f);
        // The loop below indexes both lists, so a different length has to end the test here.
        ASSERT_EQ(ist.size(), fall.danach.size()) << fall.was;
        for (size_t i = 0; i < ist.size(); ++i)
            ErwartePunkt(ist[i], fall.danach[i], fall.was);
        EXPECT_EQ(f->Alpha, 0) << fall.was;
        EXPECT_EQ(f->Beta, 0) << fall.was;
        EXPECT_EQ(f->Gamma, 0) << fall.was;
        ErwartePunkt(f->fpv, {0, 0, 0}, fall.was);
        ErwartePunkt(f->pt1->GetPosition(), {0, 0, 0}, fall.was);
        // The axis points mark the frame: pt2 lies 0.2 from pt1 along the eaves, ph1 0.2 up the
        // area, and ph2 is the sum of both steps.
        ErwartePunkt(f->pt2->GetPosition(), {0.2, 0, 0}, fall.was);
        ErwartePunkt(f->ph1->GetPosition(), {0, 0.2, 0}, fall.was);
        ErwartePunkt(f->ph2->GetPosition(), {0.2, 0.2, 0}, fall.was);
    }
}

TEST_F(FlaecheLage, HorizontalFrameCoversPolylinesAndKeepsTheEavesAngle)
{
    auto f = Flaeche({{1, 1, 2}, {1, 2, 2}, {2, 2, 2}, {2, 1, 2}});
    // Lies outside the outline and one unit lower, so it pulls the box minimum to X 0.5 and Z 1,
    // while Y 1 still comes from the corners.
    f->Polylinien->Add(new TPunkt(0.5, 3, 1, false));
    // Stale values: the slope has to be reset to 0, the eaves section angle has to survive.
    f->Alpha = 30;
    f->Traufabschnittswinkel = 30;
    f->CalcLage(true);
    ErwartePunkt(f->pt1->GetPosition(), {0.5, 1, 1}, "the box minimum, polylines included");
    ErwartePunkt(f->fpv, {0.5, 1, 1}, "fpv");
    EXPECT_EQ(f->Alpha, 0);
    EXPECT_EQ(f->Traufabschnittswinkel, 30) << "the eaves section follows sloped areas only";
}

TEST_F(FlaecheLage, FewerThanThreeCornersChangeNothing)
{
    // Two corners span no plane. The values set below are marks that show whether anything was
    // written.
    auto f = Flaeche({{0, 0, 0}, {1, 0, 1}});
    f->Alpha = 7;
    f->ph1->SetPosition({5, 5, 5});
    f->CalcLage(false);
    EXPECT_EQ(f->Alpha, 7);
    ErwartePunkt(f->ph1->GetPosition(), {5, 5, 5}, "ph1");
}

// --- sloped areas ---------------------------------------------------------------------------

TEST_F(FlaecheLage, RoofRisingTowardsPlusY)
{
    auto f = Aus({{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}});
    EXPECT_EQ(f->Gamma, 0);
    // The comparison with 0 above also holds for -0.0, so the sign needs its own check.
    EXPECT_TRUE(std::signbit(f->Gamma)) << "stored as negative zero";
    EXPECT_NEAR(f->Alpha, 45, kEps);
    EXPECT_EQ(f->Beta, 0);
    ErwartePunkt(f->fpv, {0, 0, 0}, "fpv");
    ErwartePunkt(f->pt1->GetPosition(), {0, 0, 0}, "pt1");
    ErwartePunkt(f->pt2->GetPosition(), {0.2, 0, 0}, "pt2");
    // A step of 0.2 up a 45 degree slope gives about 0.141 of run and the same of rise.
    const double h = 0.2 * std::sqrt(0.5);
    ErwartePunkt(f->ph1->GetPosition(), {0, h, h}, "ph1");
    ErwartePunkt(f->ph2->GetPosition(), {0.2, h, h}, "ph2");
    // Measured along the slope, with 3 of run and 3 of rise, about 4.243. The plan depth below is
    // the run alone.
    EXPECT_NEAR(f->GetSparrenlaenge(), 3 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(f->GetGrundrissTiefe(), 3, 1e-9);
    EXPECT_NEAR(f->GetNeigung(), 45, kEps);
    EXPECT_EQ(f->Traufabschnittswinkel, f->Alpha) << "kind 1 follows the slope";
}

TEST_F(FlaecheLage, RoofRisingTowardsMinusXHasItsEavesAlongPlusY)
{
    auto f = Aus({{0, 0, 0}, {0, -4, 0}, {-3, -4, 3}, {-3, 0, 3}});
    // The angle counts clockwise seen from above: -90 turns the eaves from +X to +Y, and the slope
    // direction from +Y to -X.
    EXPECT_NEAR(f->Gamma, -90, kEps);
    EXPECT_NEAR(f->Alpha, 45, kEps);
    // With the eaves running towards +Y, the frame starts at the end with the smallest Y, which is
    // the second corner here.
    ErwartePunkt(f->fpv, {0, -4, 0}, "fpv");
    ErwartePunkt(f->pt2->GetPosition(), {0, -3.8, 0}, "0.2 along the eaves, towards +Y");
    const double h = 0.2 * std::sqrt(0.5);
    ErwartePunkt(f->ph1->GetPosition(), {-h, -4, h}, "up the slope, towards -X");
    EXPECT_NEAR(f->GetGrundrissTiefe(), 3, 1e-9);
}

TEST_F(FlaecheLage, WallFacingMinusYIsTurnedHalfRound)
{
    auto f = Aus({{0, 0, 0}, {4, 0, 0}, {4, 0, 2.5}, {0, 0, 2.5}}, ftWand);
    EXPECT_NEAR(f->Alpha, 90, kEps);
    EXPECT_NEAR(f->Gamma, 180, kEps);
    // The eaves run towards -X, so the origin has to sit at the largest X for the corners to get
    // coordinates from 0 to 4 along them.
    ErwartePunkt(f->fpv, {4, 0, 0}, "fpv");
    ErwartePunkt(f->pt2->GetPosition(), {3.8, 0, 0}, "the eaves run towards -X");
    ErwartePunkt(f->ph1->GetPosition(), {4, 0, 0.2}, "straight up");
    // Compared exactly: 2.5 times the cosine of 90 degrees in floating point would leave a tiny
    // remainder instead of 0.
    EXPECT_EQ(f->GetGrundrissTiefe(), 0);
    EXPECT_NEAR(f->GetSparrenlaenge(), 2.5, 1e-9);
}

TEST_F(FlaecheLage, EveryCornerEndsInTheFirstQuadrantOfTheFrame)
{
    // An irregular roof whose lowest corner is not where the eaves begin.
    auto f = Aus({{2, 0, 0}, {6, 1, 1.2}, {5, 4, 3.5}, {0, 3, 2.2}});
    // The plane is z = 0.1 (x - 2) + 0.8 y. Along the eaves (0,3,2.2) comes first, up the slope
    // (2,0,0) is lowest, so the origin has to satisfy two different corners and need not be a
    // corner itself.
    const double w = f->Gamma;
    for (const RPunkt& p : Ecken(*f)) {
        // Undoes the frame step by step: first the origin, then the turn about Z, last the slope
        // about X. With the two turns exchanged the points would not come to lie flat.
        RPunkt q{p.X - f->fpv.X, p.Y - f->fpv.Y, p.Z - f->fpv.Z};
        q = DrehePosition(q, {}, 0, 0, DegToRad(-w));
        q = DrehePosition(q, {}, DegToRad(-f->Alpha), 0, 0);
        EXPECT_GE(q.X, -1e-9);
        EXPECT_GE(q.Y, -0.001);
        EXPECT_NEAR(q.Z, 0, 1e-9) << "the frame lies in the plane";
    }
    EXPECT_GT(f->Alpha, 0);
    EXPECT_LT(f->Alpha, 90);
}

TEST_F(FlaecheLage, CollinearReferenceCornersChangeOnlyBetaAndThreeAxisPoints)
{
    auto f = Flaeche({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
    // Marks that differ from each other and from anything these corners could give, so an
    // untouched value can be told from a computed one.
    f->Alpha = 11;
    f->Beta = 12;
    f->Gamma = 13;
    f->fpv = {7, 7, 7};
    f->ph2->SetPosition({9, 9, 9});
    f->CalcLage(false);
    EXPECT_EQ(f->Alpha, 11);
    // Beta is cleared before the corners turn out to be collinear, so it changes although the
    // other two angles stay.
    EXPECT_EQ(f->Beta, 0);
    EXPECT_EQ(f->Gamma, 13);
    ErwartePunkt(f->fpv, {7, 7, 7}, "fpv");
    ErwartePunkt(f->pt1->GetPosition(), {0, 0, 0}, "pt1: the first corner left");
    // Dropping the corners in between leaves (0,0,0) and (3,3,3). The last and the second corner
    // are then the same one, so pt2 and ph1 coincide.
    ErwartePunkt(f->pt2->GetPosition(), {3, 3, 3}, "pt2: the last corner left");
    ErwartePunkt(f->ph1->GetPosition(), {3, 3, 3}, "ph1: the second corner left");
    ErwartePunkt(f->ph2->GetPosition(), {9, 9, 9}, "ph2");
    EXPECT_EQ(f->Count(), 4) << "only the working copy loses the corners between";
}

TEST_F(FlaecheLage, EavesSectionFollowsTheSlopeOnlyForKindOne)
{
    for (quint8 art : {quint8(0), quint8(1), quint8(2)}) {
        auto f = Aus({{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}});
        f->SetTraufabschnittsart(art);
        // Neither the old slope of 45 nor the new one of about 53.13 degrees, so the result shows
        // whether the angle was taken over.
        f->Traufabschnittswinkel = 12;
        // Both upper corners are raised before the frame is computed again, which keeps the four
        // corners in one plane: 4 of rise over 3 of run.
        f->Punkt(2)->SetZ(4);
        f->Punkt(3)->SetZ(4);
        f->CalcLage(false);
        const double alpha = RadToDeg(std::atan2(4.0, 3.0));
        EXPECT_NEAR(f->Alpha, alpha, 1e-9);
        EXPECT_EQ(f->Traufabschnittswinkel, art == 1 ? f->Alpha : 12) << int(art);
    }
}

TEST_F(FlaecheLage, WindingCheckOnRequestOnly)
{
    // Counterclockwise seen from above: the check turns it, the plain frame keeps it.
    const std::initializer_list<RPunkt> ecken = {{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}};
    auto ohne = Flaeche(ecken);
    ohne->CalcLage(false);
    auto mit = Flaeche(ecken);
    mit->CalcLage(true);
    // Reversal puts the old last corner first, so index 1 goes from (4,0,0) to (4,3,3).
    EXPECT_TRUE(ohne->Punkt(1)->IsAt({4, 0, 0}));
    EXPECT_TRUE(mit->Punkt(1)->IsAt({4, 3, 3}));
}

TEST_F(FlaecheLage, ReversingRecomputesTheFrameOnRequest)
{
    auto f = Aus({{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}});
    // A wrong slope as a mark: it must outlast the plain reversal and be replaced by the one that
    // recomputes.
    f->Alpha = 3;
    f->PunkteUmkehren(false);
    EXPECT_TRUE(f->Punkt(0)->IsAt({0, 3, 3}));
    EXPECT_EQ(f->Alpha, 3);
    f->PunkteUmkehren(true);
    EXPECT_TRUE(f->Punkt(0)->IsAt({0, 0, 0}));
    EXPECT_NEAR(f->Alpha, 45, kEps);
    // After two reversals the area must be registered exactly once: a missing entry would cut off
    // the notifications, a second one would double them.
    EXPECT_EQ(f->Punkt(0)->Abhaengige, QList<TFlaeche*>{f.get()}) << "the corners still report to the area";
}

// --- laying flat at a corner ------------------------------------------------------------------

TEST_F(FlaecheLage, FlatAtACornerPutsThePredecessorOnPlusX)
{
    auto f = Aus({{-1, 1, 0}, {0, 0, 0}, {-2, 0, 0}});
    ASSERT_TRUE(f->Punkt(1)->IsAt({0, 0, 0})) << "clockwise, kept";
    // The call moves the area's own corners and returns the angle at which the predecessor was
    // seen before the turn: from (0,0) to (-1,1) that is 135 degrees. Turning back by it puts the
    // predecessor on +X at its distance of sqrt(2).
    EXPECT_NEAR(f->GetNeigungAnPunkt(f->Punkt(1)), 135, kEps);
    ErwartePunkt(f->Punkt(1)->GetPosition(), {0, 0, 0}, "the corner");
    ErwartePunkt(f->Punkt(0)->GetPosition(), {std::sqrt(2.0), 0, 0}, "its predecessor");
    // The axis points lie 0.02 out here, not 0.2 as after CalcLage.
    ErwartePunkt(f->ph1->GetPosition(), {0, 0.02, 0}, "ph1");
    ErwartePunkt(f->ph2->GetPosition(), {0.02, 0.02, 0}, "ph2");
    ErwartePunkt(f->fpv, {0, 0, 0}, "fpv");
}

TEST_F(FlaecheLage, FlatAtACornerOfASlopedArea)
{
    auto f = Aus({{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}});
    const double alpha = f->Alpha;
    // Laid flat, corner 2 is at (4, 4.243) and its predecessor at (4, 0), hence 270 degrees. The
    // distance of 3 sqrt(2) between them is what ends up on +X.
    EXPECT_NEAR(f->GetNeigungAnPunkt(f->Punkt(2)), 270, kEps) << "the predecessor lies straight below";
    for (const RPunkt& p : Ecken(*f))
        EXPECT_NEAR(p.Z, 0, 1e-9);
    ErwartePunkt(f->Punkt(1)->GetPosition(), {3 * std::sqrt(2.0), 0, 0}, "the predecessor");
    EXPECT_EQ(f->Alpha, alpha) << "the angles stay for the way back";
}

TEST_F(FlaecheLage, FlatAtAPointThatIsNoCornerChangesNothing)
{
    auto f = Aus({{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}});
    // Same coordinates as corner 1 but a different object, so it does not count as a corner. The
    // return value 0 goes with an area left as it was.
    TPunkt fremd(4, 0, 0, false);
    EXPECT_EQ(f->GetNeigungAnPunkt(&fremd), 0);
    EXPECT_EQ(f->GetNeigungAnPunkt(nullptr), 0);
    EXPECT_TRUE(f->Punkt(2)->IsAt({4, 3, 3}));
    TFlaeche leer(0.0);
    EXPECT_EQ(leer.GetNeigungAnPunkt(f->Punkt(0)), 0);
}

// The take-off pieces are laid flat on their positions alone; that must give
// every bit the corners give, or the pieces' measures drift.
TEST_F(FlaecheLage, LayingFlatOnPositionsGivesWhatTheCornersGiveToTheBit)
{
    struct Fall {
        std::vector<RPunkt> ecken;
        double a, b, g; // the frame's angles; 999 takes the area's own
    };
    // The fourth row repeats the third one's corners with angles that do not belong to them, so
    // the two routines have to agree on any frame and not just on one that makes the area flat.
    const Fall faelle[] = {
        {{{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}}, 999, 999, 999},
        {{{-1, 1, 0}, {0, 0, 0}, {-2, 0, 0}}, 999, 999, 999},
        {{{1.3, -2.2, 3.1}, {6.7, 0.4, 3.1}, {5.1, 3.9, 7.35}, {0.2, 2.6, 6.05}}, 999, 999, 999},
        {{{1.3, -2.2, 3.1}, {6.7, 0.4, 3.1}, {5.1, 3.9, 7.35}, {0.2, 2.6, 6.05}}, 37.5, -12.25, 203},
        {{{0, 0, 0}, {0, 0, 3}, {5, 0, 3}, {5, 0, 0}}, 0, 90, -45},
    };
    for (const Fall& fall : faelle) {
        auto f = CreateFromArray(fall.ecken, ftDach, itNone, 0);
        // The first angle alone decides; the mark in it stands for all three.
        const bool eigene = fall.a == 999;
        const double a = eigene ? f->Alpha : fall.a, b = eigene ? f->Beta : fall.b, g = eigene ? f->Gamma : fall.g;
        TCADBase kopie;
        std::vector<RPunkt> lage;
        for (int i = 0; i < f->Count(); ++i) {
            // The copies are moved in place, so they must be points of their own. Both sides start
            // from the same unchanged positions.
            kopie.Add(new TPunkt(f->Punkt(i)->GetPosition(), false));
            lage.push_back(f->Punkt(i)->GetPosition());
        }
        // The corner ring is closed, so the last corner is the predecessor of corner 0.
        const size_t letzte = lage.size() - 1;
        // Has to run before the call below, which overwrites lage[0], the corner both of them need
        // in its original position.
        const double w = EckenFlachlegen(kopie, lage[0], a, b, g, static_cast<TPunkt*>(kopie.Child(int(letzte))));
        EXPECT_EQ(PunkteFlachlegen(lage, lage[0], a, b, g, letzte), w);
        for (size_t i = 0; i < lage.size(); ++i) {
            const RPunkt e = static_cast<TPunkt*>(kopie.Child(int(i)))->GetPosition();
            // Compares bytes because == treats 0.0 and -0.0 as equal, and the results have to
            // match even in that.
            EXPECT_EQ(std::memcmp(&lage[i], &e, sizeof e), 0) << i << ": " << lage[i].X << " " << e.X;
        }
    }
}

// --- laying grid fallback -----------------------------------------------------------------------

TEST_F(FlaecheLage, WithoutAGridAFreshFlatCopyIsLaid)
{
    auto f = Aus({{10, 5, 2}, {14, 5, 2}, {14, 8, 5}, {10, 8, 5}});
    // The null result has a side effect: the call lays the flat copy that the next lines look at.
    EXPECT_EQ(f->GetVerlegeraster(), nullptr);
    ASSERT_TRUE(f->FlachKopie);
    // A mark on the present copy. It is gone once the next call has put a new copy in its place.
    f->FlachKopie->Name = QStringLiteral("alt");
    RPunkt min, max;
    InitMinMax(min, max);
    f->FlachKopie->GetMinMax(min, max);
    ErwartePunkt(min, {0, 0, 0}, "the flat copy starts at the origin");
    EXPECT_NEAR(max.X, 4, 1e-9);
    // The height of the flat copy is the length up the slope, from 3 of run and 3 of rise.
    EXPECT_NEAR(max.Y, 3 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(max.Z, 0, 1e-9);
    f->GetVerlegeraster();
    EXPECT_TRUE(f->FlachKopie->Name.isEmpty()) << "laid again on every call";
    EXPECT_TRUE(f->Punkt(0)->IsAt({10, 5, 2})) << "the area itself stays";

    f->SetVerlegeraster(std::make_unique<TVerlegeraster>());
    // Taken after the grid is set and used for its address alone: with a grid the query must leave
    // the flat copy in place.
    const TFlaeche* kopie = f->FlachKopie.get();
    EXPECT_EQ(f->GetVerlegeraster(), f->Verlegeraster.get());
    EXPECT_EQ(f->FlachKopie.get(), kopie);
}

// --- screen pick and colours ----------------------------------------------------------------------

class FlaecheSicht : public FlaecheLage {
protected:
    void SetUp() override
    {
        FlaecheLage::SetUp();
        SichtMin = {0, 0, 0};
        SichtMax = {10, 10, 0};
        // Ten pixels to a unit: the 10 by 10 view takes up 100 pixels in the middle of the 200
        // pixel square.
        DrawFaktor = 10;
        Augpunkt = {5, 5, 100};
    }
    const QRect ansicht{0, 0, 200, 200};
};

TEST_F(FlaecheSicht, ScreenPositionToThePlaneSeenFromTheEye)
{
    auto boden = Aus({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}});
    auto decke = Aus({{0, 0, 1}, {0, 10, 1}, {10, 10, 1}, {10, 0, 1}});
    RPunkt ziel;
    boden->BildschirmZuWelt(ziel, ansicht, 120, 90);
    // The middle pixel (100,100) is the view centre (5,5). Pixel 120 is 20 to the right, so X is 5
    // + 2. Pixel 90 is 10 higher up, and as screen rows count downwards, Y is 5 + 1.
    ErwartePunkt(ziel, {7, 6, 0}, "the floor");
    decke->BildschirmZuWelt(ziel, ansicht, 120, 90);
    // The line from (7,6,0) to the eye at (5,5,100) has covered a hundredth of its way at height
    // 1, so X has moved by 0.02 and Y by 0.01.
    ErwartePunkt(ziel, {7 - 0.02, 6 - 0.01, 1}, "the ceiling, on the line to the eye");

    // The scale would be a divisor, so the call gives up and leaves the target as the caller set
    // it.
    DrawFaktor = 0;
    ziel = {1, 2, 3};
    boden->BildschirmZuWelt(ziel, ansicht, 120, 90);
    ErwartePunkt(ziel, {1, 2, 3}, "without a scale nothing is written");
}

TEST_F(FlaecheSicht, FillColourByKindAndTheSideSeen)
{
    struct Fall {
        TFlaechenTyp typ;
        TColor vorn, hinten;
    };
    const Fall faelle[] = {
        {ftDach, 0x0000FF, 0x00EAEA},     {ftWand, 0xC0C0C0, 0x808080},  {ftFlachdach, 0xC0C0C0, 0x808080},
        {ftFenster, 0xFF0000, 0xFFFF80}, {ftUnbekannt, 0x00FF00, 0x00FFFF}, {ftOeffnung, 0x00FF00, 0x00FFFF},
    };
    // Clockwise from above, so creation keeps the order and the front faces the eye at +100.
    auto f = Aus({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}});
    for (const Fall& fall : faelle) {
        // The colour is worked out from the current kind and eye position on each call, so
        // changing the two is enough.
        f->Typ = fall.typ;
        Augpunkt = {5, 5, 100};
        EXPECT_EQ(f->GetFlaechenfarbe(), fall.vorn) << int(fall.typ);
        Augpunkt = {5, 5, -100};
        EXPECT_EQ(f->GetFlaechenfarbe(), fall.hinten) << int(fall.typ);
    }
}

TEST_F(FlaecheSicht, PointsOfThePlaneAndBehindIt)
{
    auto f = Aus({{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}});
    RPunkt ziel;
    ASSERT_TRUE(f->ProjiziereAufEbene(ziel, {2, 1, 1}));
    ErwartePunkt(ziel, {2, 1, 1}, "already in the plane");
    EXPECT_TRUE(f->PunktInEbene({2, 1, 1}));
    EXPECT_FALSE(f->PunktHinterEbene({2, 1, 1}));
    // The roof is the plane z = y. For this corner order "behind" is the upper side, and a point
    // in the plane itself does not count as behind.
    EXPECT_TRUE(f->PunktHinterEbene({2, 1, 5})) << "above the roof";
    EXPECT_FALSE(f->PunktHinterEbene({2, 1, -5}));
    ASSERT_TRUE(f->ProjiziereAufEbene(ziel, {2, 0, 2}));
    // (2,0,2) is off the plane by z - y = 2. Moving along the normal (0,-1,1) shares this out
    // evenly: Y gains 1 and Z loses 1.
    ErwartePunkt(ziel, {2, 1, 1}, "along the normal");
}

} // namespace
