// The drainage pieces of roof areas: split along fall lines from eaves
// corners and valley ends, along the extended edges of openings, under
// overhanging roof edges; the eaves points of a drainage area and the fall
// line cut from them.
#include "ProjektTestSupport.h"

#include "building/Dachfenster.h"
#include "building/GaubenDirekt.h"
#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"
#include "project/Entwaesserungsstuecke.h"
#include "project/ProjektRefresh.h"

using namespace cadtest;

namespace {

// Curved dormers of kinds derived from them: the split knows them by their class.
class Tonnengaube : public TTonnenGaube {
    QIV_CLASS(Tonnengaube, TTonnenGaube)
};
QIV_DEFINE_CLASS(Tonnengaube);
class Fledermausgaube : public TFledermausGaube {
    QIV_CLASS(Fledermausgaube, TFledermausGaube)
};
QIV_DEFINE_CLASS(Fledermausgaube);

// In the plane z = 0.75 y: rising 3 m over 4 m of plan depth.
RPunkt Auf(double x, double y)
{
    // Slope lengths are 1.25 times the plan depth, as the root of 1 + 0.75² is 1.25. A negative y
    // gives a point below the eaves line y = 0 but still in the same plane.
    return {x, y, 0.75 * y};
}

class Entwaesserungsstuecke : public projekttest::ProjektFixture {
protected:
    void SetUp() override
    {
        ProjektFixture::SetUp();
        projekt = std::make_unique<TProjekt>();
        m_alt = AktuellesProjekt;
        AktuellesProjekt = projekt.get();
    }
    void TearDown() override
    {
        // A test may have set a hook that captures its local variables by reference, so the hooks
        // have to go before the next test runs.
        ResetRinnenHooks();
        // The global pointer is put back before the project is destroyed, so it doesn't go on
        // pointing to a dead object.
        AktuellesProjekt = m_alt;
        projekt.reset();
        ProjektFixture::TearDown();
    }
    TFlaeche* Flaeche(std::vector<RPunkt> ecken, TDach* dach = nullptr)
    {
        // Only a roof created here is added to the project; a caller that passes its own roof has
        // to add it itself.
        if (!dach) {
            dach = new TDach();
            projekt->Add(dach);
        }
        TFlaeche* f = CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0).release();
        dach->Add(f);
        return f;
    }
    // The eaves lie on y = 0 and the ridge on y = 4, 10 m wide. The sloped area is 10 * 4 * 1.25 =
    // 50, which the sums below rely on.
    TFlaeche* Rechteckdach(TDach* dach = nullptr) { return Flaeche({Auf(0, 0), Auf(0, 4), Auf(10, 4), Auf(10, 0)}, dach); }
    // Refreshes the project and splits every roof area.
    std::unique_ptr<TEntwaesserungsstuecke> Teile()
    {
        // The refresh comes first because the split works on the refreshed project. A test that
        // has to put something in between the two steps can't use this helper.
        projekt->Refresh();
        auto s = std::make_unique<TEntwaesserungsstuecke>(*projekt);
        s->TeileDachflaechen();
        EXPECT_EQ(s->InArbeit.Count(), s->Stuecke.Count());
        return s;
    }
    static double Summe(const TCADBase& stuecke)
    {
        double summe = 0;
        for (TFlaeche* f : FlaechenIn(stuecke))
            summe += f->GetMenge(true);
        return summe;
    }
    std::unique_ptr<TProjekt> projekt;

private:
    TProjekt* m_alt = nullptr;
};

} // namespace

TEST_F(Entwaesserungsstuecke, TheFallLineRunsUpTheSlope)
{
    TFlaeche* f = Rechteckdach();
    // The result is a unit vector pointing uphill: (0, 1, 0.75) divided by its length 1.25 gives
    // (0, 0.8, 0.6).
    const RPunkt r = Fallrichtung(*f);
    EXPECT_NEAR(r.X, 0, 1e-9);
    EXPECT_NEAR(r.Y, 0.8, 1e-9);
    EXPECT_NEAR(r.Z, 0.6, 1e-9);
}

TEST_F(Entwaesserungsstuecke, APlainRoofAreaIsOnePiece)
{
    Rechteckdach();
    auto s = Teile();
    EXPECT_EQ(s->Dachflaechen, 1);
    ASSERT_EQ(s->Stuecke.Count(), 1);
    EXPECT_NEAR(Summe(s->Stuecke), 50, 1e-6);
}

TEST_F(Entwaesserungsstuecke, AnEavesCornerInTheMiddleSplitsAlongItsFallLine)
{
    // The fifth corner pulls the eaves down to y = -2 at x = 5. The cut from there runs straight
    // up to the ridge at (5, 4), so both halves must have both of its ends as corners.
    Flaeche({Auf(0, 0), Auf(0, 4), Auf(10, 4), Auf(10, 0), Auf(5, -2)});
    auto s = Teile();
    ASSERT_EQ(s->Stuecke.Count(), 2);
    for (TFlaeche* stueck : FlaechenIn(s->Stuecke))
        EXPECT_TRUE(stueck->FindEckpunkt(Auf(5, -2)) && stueck->FindEckpunkt(Auf(5, 4)));
}

TEST_F(Entwaesserungsstuecke, AValleyEndingInsideCutsFromTheOutlineBelowIt)
{
    Rechteckdach();
    projekt->Refresh();
    // The lower end lies inside the area, the upper one beyond the ridge at y = 4. The valley is
    // added after the refresh, so the steps of Teile() are written out here.
    TPunkt unten(Auf(3, 2), false), oben(Auf(3, 8), false);
    projekt->TypKanten->Info(ktKehle)->Add(new TKante(&unten, &oben, nullptr, nullptr));
    TEntwaesserungsstuecke s(*projekt);
    s.TeileDachflaechen();
    ASSERT_EQ(s.Stuecke.Count(), 2);
    // The outline had no corner at (3, 0) before, so finding it in both pieces shows that the cut
    // went down from the valley end to the eaves.
    for (TFlaeche* stueck : FlaechenIn(s.Stuecke))
        EXPECT_TRUE(stueck->FindEckpunkt(Auf(3, 0)));
}

TEST_F(Entwaesserungsstuecke, AChimneyPieceIsDroppedARoofWindowPieceKept)
{
    const std::vector<RPunkt> loch{Auf(4, 1), Auf(4, 2), Auf(6, 2), Auf(6, 1)};
    for (bool fenster : {false, true}) {
        SCOPED_TRACE(fenster ? "roof window" : "chimney");
        // Each pass needs a fresh project, or the roof of the first pass would be counted again in
        // the second.
        projekt = std::make_unique<TProjekt>();
        AktuellesProjekt = projekt.get();
        TFlaeche* f = Rechteckdach();
        f->Fehlflaechen->Add(CreateFromArray<TFehlFlaeche>(loch, ftDach, fenster ? itFehl : itKamin, 0).release());
        if (fenster) {
            auto* df = new TDachFenster();
            df->Add(CreateFromArray<TFlaeche>(loch, ftFenster, itNone, 0).release());
            projekt->Add(df);
        }
        auto s = Teile();
        EXPECT_EQ(s->Dachflaechen, 1) << "the window's own area is no roof area";
        // The opening's four edges run on across the whole area: three rows of three.
        EXPECT_EQ(s->Stuecke.Count(), fenster ? 9 : 8);
        // The opening measures 2 by 1 m in plan, 2 * 1 * 1.25 = 2.5 on the slope, so dropping its
        // piece leaves 50 - 2.5 = 47.5.
        EXPECT_NEAR(Summe(s->Stuecke), fenster ? 50 : 47.5, 1e-6);
        bool imLoch = false;
        // These are diagonally opposite corners of the opening. The neighbouring pieces share at
        // most one of its sides, so only the piece filling the opening has both.
        for (TFlaeche* stueck : FlaechenIn(s->Stuecke))
            imLoch = imLoch || (stueck->FindEckpunkt(Auf(4, 1)) && stueck->FindEckpunkt(Auf(6, 2)));
        EXPECT_EQ(imLoch, fenster);
    }
}

TEST_F(Entwaesserungsstuecke, ALowerAreaIsSplitUnderAnOverhangingEaves)
{
    // Both areas rise 0.5 m per metre, the upper one 2 m above the lower. Its eaves span only x =
    // 2 to 8 at y = 4, yet the cut below them is expected to run the full width, from (0, 4, 2) to
    // (10, 4, 2).
    TFlaeche* unten = Flaeche({{0, 0, 0}, {0, 6, 3}, {10, 6, 3}, {10, 0, 0}});
    Flaeche({{2, 4, 4}, {2, 8, 6}, {8, 8, 6}, {8, 4, 4}});
    auto s = Teile();
    EXPECT_EQ(s->Dachflaechen, 2);
    int vonUnten = 0;
    // The upper piece covers part of the lower area in plan but lies above its plane, so it must
    // not count here. It is the third piece in the total.
    for (TFlaeche* stueck : FlaechenIn(s->Stuecke))
        if (unten->PunktInFlaeche(stueck->GetInnenpunkt(), false)) {
            ++vonUnten;
            EXPECT_TRUE(stueck->FindEckpunkt({0, 4, 2}) || stueck->FindEckpunkt({10, 4, 2}));
        }
    EXPECT_EQ(vonUnten, 2);
    EXPECT_EQ(s->Stuecke.Count(), 3);
}

TEST_F(Entwaesserungsstuecke, CurvedDormersAndEmptyOrNonRoofAreasGiveNoPieces)
{
    auto* gaube = new Tonnengaube();
    projekt->Add(gaube);
    Rechteckdach(gaube);
    ASSERT_TRUE(IstGeschwungeneGaube(*gaube));
    auto* fledermaus = new Fledermausgaube();
    projekt->Add(fledermaus);
    Rechteckdach(fledermaus);
    ASSERT_TRUE(IstGeschwungeneGaube(*fledermaus));
    auto* wand = new TDach();
    projekt->Add(wand);
    // A wall area placed in a roof object: the kind of the area decides, not the object holding
    // it.
    wand->Add(CreateFromArray<TFlaeche>(std::vector<RPunkt>{{0, 0, 0}, {5, 0, 0}, {5, 0, 3}, {0, 0, 3}}, ftWand,
                                        itNone, 0)
                  .release());
    Flaeche({{0, 0, 0}, {5, 0, 0}}); // two corners: nothing to drain
    auto s = Teile();
    // Such areas are left out of the count of roof areas too, not merely of the pieces.
    EXPECT_EQ(s->Dachflaechen, 0);
    EXPECT_EQ(s->Stuecke.Count(), 0);
}

TEST_F(Entwaesserungsstuecke, EavesPointsComeFromNeighbouringPiecesAndGutterPoints)
{
    auto s = std::make_unique<TEntwaesserungsstuecke>(*projekt);
    TFlaeche* e = CreateFromArray<TFlaeche>(std::vector<RPunkt>{Auf(0, 0), Auf(0, 4), Auf(10, 4), Auf(10, 0)}, ftDach,
                                            itNone, 0)
                      .release();
    // The area is itself in the list of pieces, and its own corners must not count as eaves
    // points.
    s->Stuecke.Add(e);
    EXPECT_FALSE(s->FindeTraufpunkte(*e));

    // A neighbour whose corner lies on e's eaves.
    s->Stuecke.Add(CreateFromArray<TFlaeche>(std::vector<RPunkt>{Auf(4, -3), Auf(5, 0), Auf(6, -3)}, ftDach, itNone, 0)
                       .release());
    EXPECT_TRUE(s->FindeTraufpunkte(*e));
    ASSERT_EQ(s->Punkte.Count(), 1);
    EXPECT_TRUE(static_cast<TPunkt*>(s->Punkte.Child(0))->IsAt(Auf(5, 0)));
    EXPECT_EQ(s->Gutterpunkte.Count(), 0);

    // A gutter point hangs 5 cm in front of and 3 cm below its eaves edge.
    TPunkt a(Auf(0, 0), false), b(Auf(10, 0), false);
    TKante traufe(&a, &b, e, nullptr);
    projekt->Rinnenpunkte->Add(new TPunkt(RPunkt{7, -0.05, -0.03}, false));
    projekt->Rinnenpunkte->Add(new TPunkt(RPunkt{12, -0.05, -0.03}, false)); // beyond the eaves
    // The hook names the same eaves edge for every gutter point, so the one at x = 12 can be
    // rejected only for its position past the end at x = 10.
    RinnenpunktTraufkanteHook = [&](TCADBase&) { return &traufe; };
    EXPECT_TRUE(s->FindeTraufpunkte(*e));
    // The neighbour's corner at x = 5 and the gutter point at x = 7; the second call doesn't list
    // the corner twice.
    EXPECT_EQ(s->Punkte.Count(), 2);
    ASSERT_EQ(s->Gutterpunkte.Count(), 1);
    // The point is stored where it meets the eaves edge, not where it hangs: (7, -0.05, -0.03)
    // becomes (7, 0, 0).
    EXPECT_TRUE(static_cast<TPunkt*>(s->Gutterpunkte.Child(0))->IsAt(Auf(7, 0)));
}

TEST_F(Entwaesserungsstuecke, TheFallLineCutRunsToTheNearestEdgeAbove)
{
    TEntwaesserungsstuecke s(*projekt);
    // The ridge dips to y = 2 at x = 5. Its left edge falls 0.4 per metre, so above x = 3 it is
    // met at 4 - 3 * 0.4 = 2.8.
    auto e = CreateFromArray<TFlaeche>(std::vector<RPunkt>{Auf(0, 0), Auf(0, 4), Auf(5, 2), Auf(10, 4), Auf(10, 0)},
                                       ftDach, itNone, 0);
    TPunkt q(Auf(3, 0), false);
    s.Falllinienschnitt(*e, q);
    ASSERT_EQ(s.Schnittkanten.Count(), 1);
    auto* k = static_cast<TSchnittkante*>(s.Schnittkanten.Child(0));
    EXPECT_TRUE(k->Anfang->IsAt(Auf(3, 0)));
    EXPECT_TRUE(k->Ende->IsAt(Auf(3, 2.8))) << "the nearer of the two upper edges";
    EXPECT_EQ(k->Flaeche1, e.get());

    // From a corner the edges starting there do not count.
    TPunkt ecke(Auf(10, 0), false);
    s.Falllinienschnitt(*e, ecke);
    // Cuts are appended, so the first one stays at index 0 and the new one follows it.
    EXPECT_EQ(s.Schnittkanten.Count(), 2);
    auto* k2 = static_cast<TSchnittkante*>(s.Schnittkanten.Child(1));
    EXPECT_TRUE(k2->Ende->IsAt(Auf(10, 4)));
}
