/*
 * Checks the geometry behind laying solar modules, in metres and mostly on flat faces in the xy
 * plane. A dragged pair of corners is put in order by ModulfeldRechteck, cut into places by
 * ModulfeldPlaetze, and each place is turned into a module that ModulUnzulaessig tests against the
 * field, the face and what already lies on it. Further tests cover the step check that guards the
 * grid loops, the clearance to slanted edges, the pitch limit and the way back from the flat copy
 * to the sloped face.
 */
#include "CadTestSupport.h"
#include "building/Solarfeld.h"
#include "building/Solarmodule.h"
#include "cad/DetailFaceFrame.h"

#include <gtest/gtest.h>

namespace {

class Solarbelegung : public cadtest::CadFixture {
protected:
    // Builds a rectangle at z = 0 as the wanted face type, so the same helper makes faces, modules
    // and blocked areas.
    template <class T = TFlaeche>
    std::unique_ptr<T> Rechteck(double x0, double y0, double x1, double y1)
    {
        const PunkteArray p{{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
        return CreateFromArray<T>(p, ftDach, itNone, 0);
    }
    // The modules of the field that pass the fitting test.
    std::vector<TModulPlatz> Feld(const RPunkt& a, const RPunkt& b, const TModulfeldMasse& m, TFlaeche& flach)
    {
        // The dragged rectangle serves twice: as the source of the grid and as a face the modules
        // must stay inside. Accepted modules are not added to the face, so those of one batch are
        // never tested against each other.
        RPunkt min, max;
        ModulfeldRechteck(a, b, min, max);
        auto r = Rechteck(min.X, min.Y, max.X, max.Y);
        std::vector<TModulPlatz> gut;
        for (const TModulPlatz& p : ModulfeldPlaetze(min, max, m)) {
            auto modul = Rechteck<TPhotovoltaikModul>(p.X0, p.Y0, p.X1, p.Y1);
            if (!ModulUnzulaessig(*modul, *r, flach, 0.3))
                gut.push_back(p);
        }
        return gut;
    }
    // In order: side margin, lower margin, horizontal gap, vertical gap, module width, module
    // height.
    TModulfeldMasse Masse() const { return {0.34, 0.30, 0.06, 0.04, 0.99, 1.65}; }
};

} // namespace

TEST_F(Solarbelegung, ARowOnThreeMetresStartsAtTheMarginAndDropsTheModuleThatLeavesIt)
{
    auto flach = Rechteck(0, 0, 10, 10);
    // The step is 0.99 + 0.06 = 1.05, so modules start at 0.34, 1.39 and 2.44. The third ends at
    // 3.43, beyond the 3 m: the grid still lists it and the fitting test drops it. A second row
    // would start at 0.30 + 1.69 = 1.99, the top edge itself, and is not made.
    const auto alle = ModulfeldPlaetze({0, 0, 0}, {3, 1.99, 0}, Masse());
    ASSERT_EQ(alle.size(), 3u);
    EXPECT_NEAR(alle[0].X0, 0.34, 1e-9);
    EXPECT_NEAR(alle[1].X0, 1.39, 1e-9);
    EXPECT_NEAR(alle[2].X0, 2.44, 1e-9);
    EXPECT_NEAR(alle[2].X1, 3.43, 1e-9);
    EXPECT_NEAR(alle[0].Y0, 0.30, 1e-9);
    const auto gut = Feld({0, 0, 0}, {3, 1.99, 0}, Masse(), *flach);
    ASSERT_EQ(gut.size(), 2u);
    EXPECT_NEAR(gut[1].X0, 1.39, 1e-9);
}

TEST_F(Solarbelegung, TheDirectionOfTheDragDoesNotMatter)
{
    auto flach = Rechteck(0, 0, 10, 10);
    const auto soll = Feld({1, 1, 0}, {7, 6, 0}, Masse(), *flach);
    // Across, the ends run 2.33, 3.38 up to 6.53, five modules before x = 7. Upwards they are 2.95
    // and 4.64, two rows before y = 6.
    ASSERT_EQ(soll.size(), 10u);
    // The other three ways to drag the same diagonal corners; order and positions of the modules
    // must not change either.
    for (const auto& [a, b] : {std::pair{RPunkt{7, 6, 0}, RPunkt{1, 1, 0}}, {RPunkt{1, 6, 0}, RPunkt{7, 1, 0}},
                               {RPunkt{7, 1, 0}, RPunkt{1, 6, 0}}}) {
        const auto ist = Feld(a, b, Masse(), *flach);
        ASSERT_EQ(ist.size(), soll.size());
        for (size_t i = 0; i < ist.size(); ++i) {
            EXPECT_DOUBLE_EQ(ist[i].X0, soll[i].X0);
            EXPECT_DOUBLE_EQ(ist[i].Y0, soll[i].Y0);
        }
    }
}

TEST_F(Solarbelegung, ExistingModulesBlockedAreasAndCutOutsRefuseEvenWhenTouching)
{
    auto flach = Rechteck(0, 0, 10, 10);
    auto r = Rechteck(0, 0, 10, 10);
    auto modul = Rechteck<TPhotovoltaikModul>(2, 2, 3, 4);
    // The module is fine on the empty face, so a refusal below comes from the obstacle.
    EXPECT_FALSE(ModulUnzulaessig(*modul, *r, *flach, 0.3));
    for (TCADBase* liste : {flach->Solarmodule.get(), flach->Sperrflaechen.get(), flach->Fehlflaechen.get()}) {
        // Its left edge touches the module's right edge.
        liste->Add(Rechteck<TSperrflaeche>(3, 0, 5, 5).release());
        EXPECT_TRUE(ModulUnzulaessig(*modul, *r, *flach, 0.3));
        // Emptying the list leaves the next pass with its own obstacle alone; otherwise the first
        // one would go on causing the refusals.
        liste->Clear();
    }
    // A module outside the face or the field.
    auto aussen = Rechteck<TPhotovoltaikModul>(9.5, 2, 10.5, 4);
    EXPECT_TRUE(ModulUnzulaessig(*aussen, *r, *flach, 0.3));
    // The field ends at 2.5, in the middle of a module from 2 to 3, while the face itself still
    // holds it.
    auto klein = Rechteck(0, 0, 2.5, 10);
    EXPECT_TRUE(ModulUnzulaessig(*modul, *klein, *flach, 0.3));
}

TEST_F(Solarbelegung, ModulesOfOneBatchMayTouchAtGapZero)
{
    auto flach = Rechteck(0, 0, 10, 10);
    TModulfeldMasse m = Masse();
    m.AbstandH = 0;
    m.AbstandV = 0;
    m.RandH = 0;
    m.RandV = 0;
    // Three modules end at 2.97 and a fourth would leave the 3 m. The field is exactly one module
    // high, so touching its border is allowed, unlike touching an obstacle.
    const auto gut = Feld({0, 0, 0}, {3, 1.65, 0}, m, *flach);
    ASSERT_EQ(gut.size(), 3u);
    EXPECT_DOUBLE_EQ(gut[1].X0, gut[0].X1);
}

TEST_F(Solarbelegung, AStepNotAboveZeroIsRefusedBeforeTheLoops)
{
    // Size plus gap must be above 0 in both directions, or the position in the grid would never
    // advance. 0.5 - 0.5 = 0 and -1.65 + 0.5 = -1.15 are refused, while size 0 with gap 0.1 still
    // advances and passes.
    struct Fall {
        double w, gh, h, gv;
        bool ok;
    } faelle[] = {
        {0.99, 0.06, 1.65, 0.04, true}, {0, 0, 1.65, 0.04, false},    {0.99, 0.06, 0, 0, false},
        {0.5, -0.5, 1, 0, false},       {0.99, 0.06, -1.65, 0.5, false}, {0, 0.1, 0, 0.1, true},
    };
    for (const Fall& f : faelle) {
        const TModulfeldMasse m{0, 0, f.gh, f.gv, f.w, f.h};
        EXPECT_EQ(ModulfeldSchrittOk(m), f.ok);
        if (!f.ok) {
            EXPECT_TRUE(ModulfeldPlaetze({0, 0, 0}, {3, 3, 0}, m).empty());
        }
    }
}

TEST_F(Solarbelegung, TheSlantedEdgeClearance)
{
    // A triangle-topped face: the slanted edges run from (0,4) to (5,9) and (5,9) to (10,4).
    const PunkteArray p{{0, 0, 0}, {0, 4, 0}, {5, 9, 0}, {10, 4, 0}, {10, 0, 0}};
    auto flach = CreateFromArray<TFlaeche>(p, ftDach, itNone, 0);
    auto unten = Rechteck<TPhotovoltaikModul>(4, 1, 6, 3);
    // The upper left corner (0.5, 4.6) lies just past the slanted edge, which is at y = 4.5 there.
    // With a clearance of 0 the check still passes, so it does not replace the test that a module
    // lies inside the face.
    auto nah = Rechteck<TPhotovoltaikModul>(0.5, 3, 1.5, 4.6);
    EXPECT_TRUE(SchraegRandabstandOk(*flach, *unten, 0.3));
    EXPECT_FALSE(SchraegRandabstandOk(*flach, *nah, 0.3));
    EXPECT_TRUE(SchraegRandabstandOk(*flach, *nah, 0));
    // Vertical and horizontal edges do not count: a module at the left edge.
    auto links = Rechteck<TPhotovoltaikModul>(0, 0.5, 1, 2);
    EXPECT_TRUE(SchraegRandabstandOk(*flach, *links, 0.3));
    // An end of a slanted edge near the module's box.
    auto amEnde = Rechteck<TPhotovoltaikModul>(4, 8.5, 6, 8.8);
    EXPECT_FALSE(SchraegRandabstandOk(*flach, *amEnde, 0.3));
}

TEST(SolarNeigung, FifteenDegreesIsEnough)
{
    EXPECT_FALSE(SolarNeigungZuKlein(15.0));
    EXPECT_TRUE(SolarNeigungZuKlein(14.99));
}

TEST_F(Solarbelegung, AModuleOfTheFlatCopyGoesBackOntoTheSlopedFace)
{
    // A face at 35 degrees whose eaves run along a turned line.
    const PunkteArray p{{2, 1, 3}, {8, 4, 3}, {6.9, 6.2, 5.5}, {0.9, 3.2, 5.5}};
    auto flaeche = CreateFromArray<TFlaeche>(p, ftDach, itNone, 0);
    flaeche->CalcLage(false);
    PunkteArray ecken;
    flaeche->GetPunkteArray(ecken);
    // A module at the middle of the face in 3D, laid flat with a clone.
    const RPunkt m{(ecken[0].X + ecken[2].X) / 2, (ecken[0].Y + ecken[2].Y) / 2, (ecken[0].Z + ecken[2].Z) / 2};
    // Points mixed from the face's own corners lie in its plane, so flattening has to bring them
    // to z = 0.
    const PunkteArray q{m, {(m.X + ecken[1].X) / 2, (m.Y + ecken[1].Y) / 2, (m.Z + ecken[1].Z) / 2}, ecken[1]};
    auto modul = CreateFromArray<TPhotovoltaikModul>(q, ftDach, itNone, 0);
    // Added before the face is cloned, so that the clone carries the module and flattening has to
    // move it along.
    flaeche->Solarmodule->Add(modul->Clone());
    std::unique_ptr<TFlaeche> flach(static_cast<TFlaeche*>(flaeche->Clone()));
    RPunkt versatz;
    flach->FlachlegenKopie(versatz);
    auto* flachModul = dynamic_cast<TFlaeche*>(flach->Solarmodule->Child(0));
    ASSERT_NE(flachModul, nullptr);
    PunkteArray eben;
    flachModul->GetPunkteArray(eben);
    for (const RPunkt& e : eben)
        EXPECT_NEAR(e.Z, 0, 1e-9);
    // The frame is built from the sloped original, not from the flat copy, and moves the module in
    // place. It needs no help from versatz.
    DetailFaceFrame(*flaeche).ZuModell(*flachModul);
    PunkteArray zurueck;
    flachModul->GetPunkteArray(zurueck);
    ASSERT_EQ(zurueck.size(), q.size());
    for (size_t i = 0; i < q.size(); ++i)
        cadtest::ErwartePunkt(zurueck[i], q[i]);
}
