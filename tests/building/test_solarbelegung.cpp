// The solar layout geometry on a face's flattened copy: docking a preview
// to its neighbour, the clearance from oblique edges, rectangle selection
// and move steps that keep a valid layout valid, on the copy and the face.
#include "cad/CadTestSupport.h"

#include "building/Solarbelegung.h"
#include "building/Solarfeld.h"
#include "building/Solarmodule.h"
#include "cad/DetailFaceFrame.h"

#include <cmath>

using namespace cadtest;

namespace {

// Each test lays modules as plain rectangles in a face's flat coordinates, in metres, and asks the
// layout functions about them. Modul hands out a bare pointer: the caller gives it to a module
// list or holds it in a unique_ptr.
class Solarbelegung : public CadFixture {
protected:
    // A module with its corners in the layout tools' order: 0 bottom left,
    // 1 top left, 2 top right, 3 bottom right.
    static TSolarModul* Modul(double x, double y, double b = 1, double h = 1.7)
    {
        auto* m = new TSolarModul(0.0);
        for (const RPunkt& p : {RPunkt{x, y, 0}, RPunkt{x, y + h, 0}, RPunkt{x + b, y + h, 0}, RPunkt{x + b, y, 0}})
            m->Add(new TPunkt(p, false));
        return m;
    }
    static double MinX(TFlaeche& f)
    {
        RPunkt min, max;
        InitMinMax(min, max);
        f.GetMinMax(min, max);
        return min.X;
    }
};

// The placed module covers x 0 to 1, so a preview that docks must start at 1 + 0.06 = 1.06,
// whether it came from outside the gap or from an overlap.
TEST_F(Solarbelegung, APreviewDocksOnlyWithinTheSmallestGap)
{
    struct Fall {
        const char* was;
        double abstand; // of the preview's left side from the module's right side
        bool dockt;
        // For the refused case this is the starting place, 1 + 0.25 = 1.25: a preview that does
        // not dock must not be moved at all.
        double linksDanach;
    };
    const Fall faelle[] = {
        {"0,25 m away: beyond the 0,2 m tested", 0.25, false, 1.25},
        {"0,15 m away: docks with the 0,06 m gap", 0.15, true, 1.06},
        {"overlapping by 0,1 m: pushed out to the gap", -0.1, true, 1.06},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::unique_ptr<TFlaeche> kopie(MakeFlaeche({{0, 0}, {10, 0}, {10, 6}, {0, 6}}));
        kopie->Solarmodule->Add(Modul(0, 0));
        // The preview starts 0.05 above the module's bottom, so a Y of 0 afterwards can only come
        // from the alignment.
        std::unique_ptr<TFlaeche> g(Modul(1 + f.abstand, 0.05));
        EXPECT_EQ(DockeModulAn(*kopie, *g, 0.06, 0.06), f.dockt);
        EXPECT_NEAR(MinX(*g), f.linksDanach, 1e-9);
        if (f.dockt) {
            EXPECT_NEAR(g->Punkt(0)->Y, 0, 1e-9) << "aligned with the module's bottom";
        }
    }
    // Corners on the same sides (the preview right on top of the module): no docking.
    std::unique_ptr<TFlaeche> kopie(MakeFlaeche({{0, 0}, {10, 0}, {10, 6}, {0, 6}}));
    kopie->Solarmodule->Add(Modul(0, 0));
    std::unique_ptr<TFlaeche> g(Modul(0.05, 0.05));
    EXPECT_FALSE(DockeModulAn(*kopie, *g, 0.06, 0.06));
}

// Every module here stands on y = 0, directly on the bottom edge, so the cases that hold also show
// that an axis-parallel edge asks for no clearance.
TEST_F(Solarbelegung, ModulesMayTouchStraightEdgesButKeepClearOfObliqueOnes)
{
    // A trapezoid: its left edge from (0, 0) to (2, 6) is oblique.
    std::unique_ptr<TFlaeche> kopie(MakeFlaeche({{0, 0}, {10, 0}, {8, 6}, {2, 6}}));
    // The top left corner (x, 1) lies (3x - 1) / sqrt(10) from the oblique edge.
    auto xBeiAbstand = [](double d) { return (d * std::sqrt(10.0) + 1) / 3; };
    struct Fall {
        const char* was;
        double x;
        bool haelt;
    };
    const Fall faelle[] = {
        {"on the bottom edge, far from the oblique one", 4, true},
        {"0,35 m from the oblique edge", xBeiAbstand(0.35), true},
        {"exactly 0,3 m", xBeiAbstand(0.3), true},
        {"0,2 m from the oblique edge", xBeiAbstand(0.2), false},
    };
    for (const Fall& f : faelle) {
        std::unique_ptr<TFlaeche> m(Modul(f.x, 0, 1, 1));
        EXPECT_EQ(SchraegRandabstandOk(*kopie, *m, StandardSchraegRandabstand), f.haelt) << f.was;
    }
    // The place refused above with the standard clearance passes once the clearance is 0.
    std::unique_ptr<TFlaeche> nah(Modul(xBeiAbstand(0.2), 0, 1, 1));
    EXPECT_TRUE(SchraegRandabstandOk(*kopie, *nah, 0)) << "no clearance asked";
    EXPECT_NEAR(AbstandPunktRechteck({0, 0, 0}, 1, 2, 1, 2), std::sqrt(2.0), 1e-12);
    EXPECT_EQ(AbstandPunktRechteck({1.5, 1.5, 0}, 1, 2, 1, 2), 0);
    // A segment of zero length has no direction to project on; the distance to its single point is
    // expected, not a division by zero.
    EXPECT_NEAR(AbstandPunktStrecke({5, 5, 0}, {0, 0, 0}, {0, 0, 0}), std::hypot(5, 5), 1e-12);
    EXPECT_NEAR(AbstandPunktStrecke({-1, 1, 0}, {0, 0, 0}, {4, 0, 0}), std::sqrt(2.0), 1e-12) << "beyond the end";
}

// Modules 0, 1 and 2 cover x 0 to 1, 2 to 3 and 4 to 5, each 1.7 high. The answer lists indices in
// the face's module list, in rising order.
TEST_F(Solarbelegung, TheRectangleTakesEveryModuleItTouches)
{
    std::unique_ptr<TFlaeche> kopie(MakeFlaeche({{0, 0}, {10, 0}, {10, 6}, {0, 6}}));
    kopie->Solarmodule->Add(Modul(0, 0));
    kopie->Solarmodule->Add(Modul(2, 0));
    kopie->Solarmodule->Add(Modul(4, 0));
    kopie->Solarmodule->Add(new TSolarModul(0.0)); // no corners: never chosen
    // The two corners may come in either order: here the drag runs from the upper right to the
    // lower left.
    EXPECT_EQ(ModuleImRechteck(*kopie, {3, 1, 0}, {2.5, 0.5, 0}), std::vector<int>({1}));
    EXPECT_EQ(ModuleImRechteck(*kopie, {0.5, 5, 0}, {3, 1, 0}), std::vector<int>({0, 1})) << "partly inside";
    EXPECT_EQ(ModuleImRechteck(*kopie, {1, 0, 0}, {2, 5, 0}), std::vector<int>({0, 1})) << "touching both";
    EXPECT_TRUE(ModuleImRechteck(*kopie, {1.2, 0, 0}, {1.8, 5, 0}).empty());
    // The diagonal of 3 by 3 px is about 4.2 px long and still a click, while 4 px along one axis
    // is a drag: each axis is judged singly.
    EXPECT_FALSE(IstAuswahlGezogen(100, 100, 103, 97)) << "3 px: a click";
    EXPECT_TRUE(IstAuswahlGezogen(100, 100, 104, 100));
    EXPECT_TRUE(IstAuswahlGezogen(100, 100, 100, 96));
}

// A pitched face turned off the axes; modules laid on it in the
// copy and taken into the model through the face's frame.
class SolarVerschieben : public Solarbelegung {
protected:
    // The eaves run from y 4 to 12 at height 3, the upper edge from y 2 to 14 at height 6, so both
    // sides are oblique. The flat width of 12 is the upper edge's length, the depth the slope over
    // 6 m run and 3 m rise.
    void SetUp() override
    {
        Solarbelegung::SetUp();
        flaeche = std::make_unique<TFlaeche>(0.0);
        for (const RPunkt& p : {RPunkt{-1, 4, 3}, RPunkt{-7, 2, 6}, RPunkt{-7, 14, 6}, RPunkt{-1, 12, 3}})
            flaeche->Add(new TPunkt(p, false));
        flaeche->CalcLage(true);
        // The frame is taken from the finished face, after CalcLage; it later carries flat points
        // back into the model and must fit the copy's origin.
        rahmen = std::make_unique<DetailFaceFrame>(*flaeche);
        kopieNeu();
        RPunkt min, max;
        InitMinMax(min, max);
        kopie->GetMinMax(min, max);
        ASSERT_NEAR(max.X, 12, 1e-9) << "x along the eaves";
        ASSERT_NEAR(max.Y, std::hypot(6.0, 3.0), 1e-9);
    }
    // Takes ownership of a flat module: a clone with its corners mapped into the model goes to the
    // face, the flat one is deleted. The copy is then made anew, so whatever was added to the copy
    // alone is lost.
    void Legen(TFlaeche* flach)
    {
        auto* m = static_cast<TFlaeche*>(flach->Clone());
        for (int i = 0; i < m->Count(); ++i)
            m->Punkt(i)->SetPosition(rahmen->ZuModell(flach->Punkt(i)->GetPosition()));
        flaeche->Solarmodule->Add(m);
        delete flach;
        kopieNeu();
    }
    void kopieNeu()
    {
        kopie.reset(static_cast<TFlaeche*>(flaeche->Clone()));
        RPunkt versatz;
        kopie->FlachlegenKopie(versatz);
    }
    // Every module of the face lies where its flat copy says.
    void ErwarteDeckung()
    {
        // An assert, because the loop indexes both lists with the same number.
        ASSERT_EQ(flaeche->Solarmodule->Count(), kopie->Solarmodule->Count());
        for (int i = 0; i < flaeche->Solarmodule->Count(); ++i) {
            auto* m = static_cast<TFlaeche*>(flaeche->Solarmodule->Child(i));
            auto* k = static_cast<TFlaeche*>(kopie->Solarmodule->Child(i));
            for (int j = 0; j < m->Count(); ++j) {
                const RPunkt a = m->Punkt(j)->GetPosition(), b = rahmen->ZuModell(k->Punkt(j)->GetPosition());
                EXPECT_NEAR(CalcAbstand(a, b), 0, 1e-9);
            }
        }
    }
    // Corner 0 is the bottom left one in the order Modul uses.
    RPunkt Links(int i) { return static_cast<TFlaeche*>(kopie->Solarmodule->Child(i))->Punkt(0)->GetPosition(); }
    std::unique_ptr<TFlaeche> flaeche, kopie;
    std::unique_ptr<DetailFaceFrame> rahmen;
};

// Module 0 covers x 4 to 5 and module 1 x 6 to 7. The first step leaves module 0 at 4.5 to 5.5; a
// further 1.2 would bring it to 5.7 to 6.7, over module 1. A refused step must leave the copy and
// the face as they were.
TEST_F(SolarVerschieben, AValidLayoutIsNeverMovedIntoAnInvalidOne)
{
    ASSERT_GT(flaeche->Alpha, 20) << "a pitched face";
    Legen(Modul(4, 1));
    Legen(Modul(6, 1));
    const std::vector<int> auswahl{0};
    ASSERT_TRUE(IstVerschiebungGueltig(*kopie, auswahl, 0.3));

    EXPECT_TRUE(VerschiebeModulauswahl(*flaeche, *kopie, *rahmen, auswahl, {0.5, 0.25, 0}, 0.3));
    ErwartePunkt(Links(0), {4.5, 1.25, 0});
    ErwarteDeckung();

    EXPECT_FALSE(VerschiebeModulauswahl(*flaeche, *kopie, *rahmen, auswahl, {1.2, 0, 0}, 0.3)) << "onto the other";
    ErwartePunkt(Links(0), {4.5, 1.25, 0});
    EXPECT_FALSE(VerschiebeModulauswahl(*flaeche, *kopie, *rahmen, auswahl, {-4, 0, 0}, 0.3)) << "off the face";
    ErwartePunkt(Links(0), {4.5, 1.25, 0});
    ErwarteDeckung();
}

// From an invalid start a step is accepted even if the result is still invalid, so that a group
// can be freed; from a valid one the strict rule applies again. The module goes from 4.5 to 4.7,
// still over the first, then to 6.2, clear of both neighbours.
TEST_F(SolarVerschieben, AnOverlappingGroupMovesUntilItIsValid)
{
    Legen(Modul(4, 1));
    Legen(Modul(4.5, 1.5)); // overlaps the first
    Legen(Modul(8, 1));
    auto* sperr = new TSperrflaeche(0.0);
    for (const RPunkt& p : {RPunkt{8, 3.5, 0}, RPunkt{8, 4.5, 0}, RPunkt{9, 4.5, 0}, RPunkt{9, 3.5, 0}})
        sperr->Add(new TPunkt(p, false));
    // Added after the last Legen, which would have thrown it away with the old copy.
    kopie->Sperrflaechen->Add(sperr);
    const std::vector<int> auswahl{1};
    ASSERT_FALSE(IstVerschiebungGueltig(*kopie, auswahl, 0.3));
    EXPECT_TRUE(VerschiebeModulauswahl(*flaeche, *kopie, *rahmen, auswahl, {0.2, 0, 0}, 0.3)) << "still invalid";
    EXPECT_TRUE(VerschiebeModulauswahl(*flaeche, *kopie, *rahmen, auswahl, {1.5, 0, 0}, 0.3)) << "now valid";
    ASSERT_TRUE(IstVerschiebungGueltig(*kopie, auswahl, 0.3));
    // This step would put the module at x 8.2 to 9.2 and y 3.5 to 5.2, across the blocked area at
    // 8 to 9 and 3.5 to 4.5.
    EXPECT_FALSE(VerschiebeModulauswahl(*flaeche, *kopie, *rahmen, auswahl, {2, 2, 0}, 0.3)) << "onto the blocked area";
    ErwartePunkt(Links(1), {6.2, 1.5, 0});
    ErwarteDeckung();
}

} // namespace
