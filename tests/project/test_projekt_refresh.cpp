// The project's refresh across buildings (corners at T-junctions, edge
// types seen from all buildings, the cut-outs' and gutter edges, the user's
// edge types), its failure guard, the selection of the whole model, the
// hit test of the drawing area and the owner search.
#include "ProjektTestSupport.h"

#include "cad/Dachpunkt.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "project/ProjektAnsicht.h"
#include "project/ProjektRefresh.h"
#include "roofparts/Rinnen.h"

using namespace cadtest;

namespace {

// The area is released to the building by Add; the returned pointer is only for the test to look
// at. Each corner carries the type of the edge that runs from it to the next corner, so setting
// all corners types the whole outline.
TFlaeche* Flaeche(TDach& dach, std::vector<RPunkt> ecken, TFlaechenTyp typ, TKantentyp kantentyp = ktUnbekannt)
{
    TFlaeche* f = CreateFromArray<TFlaeche>(ecken, typ, itNone, 0).release();
    dach.Add(f);
    for (int i = 0; i < f->Count(); ++i)
        f->Punkt(i)->SetAutoKantentyp(kantentyp);
    return f;
}

// Buildings are appended, so the order of the calls is the order in which Child(0) and Child(1)
// return them.
TDach* NeuesGebaeude(TProjekt& projekt)
{
    auto* dach = new TDach();
    projekt.Add(dach);
    return dach;
}

int KantenGesamt(const TProjekt& p)
{
    int n = 0;
    p.TypKanten->ForEachKante([&](TKante&) { ++n; });
    return n;
}

int PunkteGesamt(const TProjekt& p)
{
    int n = 0;
    for (const auto& info : p.TypPunkte->Infos)
        n += info->Count();
    return n;
}

// An area that fails to refresh while armed.
class WerfendeFlaeche : public TFlaeche {
public:
    // Shared by all objects of the class, so it must be switched off again right after the refresh
    // under test; otherwise any later refresh of such an area throws as well.
    static inline bool Scharf = false;
    void Refresh() override
    {
        // The normal refresh is finished first, so the exception comes from an area that is itself
        // complete and breaks off only what the project does afterwards.
        TFlaeche::Refresh();
        if (Scharf)
            throw EListError(QStringLiteral("kaputt"));
    }
};

class ProjektRefresh : public projekttest::ProjektFixture {
protected:
    void SetUp() override
    {
        ProjektFixture::SetUp();
        projekt = std::make_unique<TProjekt>();
        m_alt = AktuellesProjekt;
        AktuellesProjekt = projekt.get();
        m_auge = Augpunkt;
    }
    void TearDown() override
    {
        Augpunkt = m_auge;
        ResetViewState();
        // The hooks of the gutter test capture local variables by reference. They must be gone
        // before another test refreshes, or they would be called on variables that no longer
        // exist.
        ResetRinnenHooks();
        // The global pointer is put back before the project is destroyed, so it never points to a
        // freed project, not even during the teardown of the base class.
        AktuellesProjekt = m_alt;
        projekt.reset();
        ProjektFixture::TearDown();
    }
    std::unique_ptr<TProjekt> projekt;

private:
    TProjekt* m_alt = nullptr;
    RPunkt m_auge;
};

} // namespace

TEST_F(ProjektRefresh, AnEmptyProjectGivesEmptyTypedListsAndNoMessage)
{
    projekt->Refresh();
    EXPECT_EQ(KantenGesamt(*projekt), 0);
    EXPECT_EQ(PunkteGesamt(*projekt), 0);
    EXPECT_TRUE(boxes.messages.isEmpty());
    // This is the name the failure guard writes into the log, as the test of the failing step
    // shows; without it no step was caught silently.
    EXPECT_FALSE(tmp.logText().contains(QStringLiteral("TProjekt.Invalidate")));
}

TEST_F(ProjektRefresh, WallsMeetingAtATShareTheCornerAndTheSplitEdgeKeepsItsType)
{
    TFlaeche* haus = Flaeche(*NeuesGebaeude(*projekt), {{0, 0, 0}, {10, 0, 0}, {10, 0, 3}, {0, 0, 3}}, ftWand, ktWand);
    TFlaeche* anbau = Flaeche(*NeuesGebaeude(*projekt), {{5, 0, 0}, {5, -5, 0}, {5, -5, 3}, {5, 0, 3}}, ftWand,
                              ktWandanschlussFirst);
    projekt->Refresh();
    // The extension touches the house wall along x = 5, from z = 0 to z = 3. It hits the lower and
    // the upper edge of the house in one point each, so 4 corners become 6.
    ASSERT_EQ(haus->Count(), 6);
    for (const RPunkt& p : {RPunkt{5, 0, 0}, RPunkt{5, 0, 3}}) {
        TPunkt* ecke = haus->FindEckpunkt(p);
        ASSERT_TRUE(ecke) << p.X << " " << p.Z;
        EXPECT_EQ(ecke->AutoKantentyp, ktWand) << "both halves of the split edge keep the house wall's type";
    }
    EXPECT_EQ(anbau->Count(), 4) << "no corner of the house lies on the extension's edges";
    // A second refresh finds nothing more to exchange.
    projekt->Refresh();
    EXPECT_EQ(haus->Count(), 6);
}

TEST_F(ProjektRefresh, AreasOfDifferentKindsExchangeNoCorners)
{
    TFlaeche* wand = Flaeche(*NeuesGebaeude(*projekt), {{0, 0, 0}, {10, 0, 0}, {10, 0, 3}, {0, 0, 3}}, ftWand);
    // The same geometry as in the test before; only ftDach instead of ftWand differs, so it is the
    // kind of the area that prevents the exchange.
    Flaeche(*NeuesGebaeude(*projekt), {{5, 0, 0}, {5, -5, 0}, {5, -5, 3}, {5, 0, 3}}, ftDach);
    projekt->Refresh();
    EXPECT_EQ(wand->Count(), 4);
}

TEST_F(ProjektRefresh, EdgeTypesAcrossBuildingsAreThoseOfOneBuildingWithAllAreas)
{
    // The two slopes share the edge at y = 4, z = 3 and run along it in opposite directions. {5,
    // 4, 3} is its middle, where the type is read.
    const std::vector<RPunkt> sued{{0, 0, 0}, {10, 0, 0}, {10, 4, 3}, {0, 4, 3}};
    const std::vector<RPunkt> nord{{10, 8, 0}, {0, 8, 0}, {0, 4, 3}, {10, 4, 3}};
    // Refreshes first, since TypKanten is filled by the refresh; ktEnde is returned if no edge
    // lies at the place.
    auto firstTyp = [](TProjekt& p) {
        p.Refresh();
        TKante* k = p.TypKanten->FindKanteAn({5, 4, 3});
        return k ? k->GetKantentyp() : ktEnde;
    };
    TDach* beide = NeuesGebaeude(*projekt);
    Flaeche(*beide, sued, ftDach);
    Flaeche(*beide, nord, ftDach);
    const TKantentyp erwartet = firstTyp(*projekt);
    ASSERT_NE(erwartet, ktUnbekannt);

    TProjekt getrennt;
    // Declared after getrennt and therefore destroyed before it, so the change of the current
    // project ends while that project still exists.
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &getrennt);
    Flaeche(*NeuesGebaeude(getrennt), sued, ftDach);
    Flaeche(*NeuesGebaeude(getrennt), nord, ftDach);
    EXPECT_EQ(firstTyp(getrennt), erwartet);
    EXPECT_EQ(getrennt.Count(), 2) << "the buildings are back after the temporary one";
}

TEST_F(ProjektRefresh, AHandSetEdgeTypeSurvivesInEitherDirectionAndGoesWithItsEdge)
{
    TFlaeche* f = Flaeche(*NeuesGebaeude(*projekt), {{0, 0, 0}, {10, 0, 0}, {10, 4, 3}, {0, 4, 3}}, ftDach);
    for (bool umgekehrt : {false, true}) {
        SCOPED_TRACE(umgekehrt ? "reversed" : "as the area runs");
        // These are corners 2 and 3 of the area, in the order in which its upper edge runs. The
        // second round builds the entry from b to a and must find the same edge.
        TPunkt a(RPunkt{10, 4, 3}, false), b(RPunkt{0, 4, 3}, false);
        auto* eintrag = umgekehrt ? new TKante(&b, &a, nullptr, nullptr) : new TKante(&a, &b, nullptr, nullptr);
        // The chosen type is set on the start point of the entry, whichever of the two ends that
        // is.
        eintrag->StartPunkt->Kantentyp = ktKehle;
        // Removes the entry of the previous round, so the count of 1 after the refresh refers to
        // this round's entry alone.
        projekt->ManuelleKantentypen->Clear();
        projekt->ManuelleKantentypen->Add(eintrag);
        projekt->Refresh();
        ASSERT_EQ(projekt->TypKanten->Info(ktKehle)->Count(), 1);
        TKante* k = projekt->TypKanten->Info(ktKehle)->Kante(0);
        EXPECT_TRUE(k->EnthaeltPunkt({5, 4, 3}));
        EXPECT_EQ(projekt->ManuelleKantentypen->Count(), 1);
    }
    // The roof changes: the edge is gone, and so is the choice.
    f->Punkt(2)->SetPosition({10, 5, 3.5});
    // Both ends of the upper edge move from y = 4, z = 3 to y = 5, z = 3.5. The entry left by the
    // last round then matches no edge, and the refresh removes it from the list.
    f->Punkt(3)->SetPosition({0, 5, 3.5});
    projekt->Refresh();
    EXPECT_EQ(projekt->TypKanten->Info(ktKehle)->Count(), 0);
    EXPECT_EQ(projekt->ManuelleKantentypen->Count(), 0);
}

TEST_F(ProjektRefresh, ACutOutsEdgesAreFiledOrTakeTheTypeOfTheEdgeThere)
{
    TDach* dach = NeuesGebaeude(*projekt);
    TFlaeche* f = Flaeche(*dach, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, ftDach);
    // The opening lies wholly inside the area, from 2 to 4 within 0 to 10, so none of its sides
    // falls on an edge of the area.
    auto* fehl = CreateFromArray<TFehlFlaeche>(std::vector<RPunkt>{{2, 2, 0}, {4, 2, 0}, {4, 4, 0}, {2, 4, 0}},
                                               ftDach, itFehl, 0)
                     .release();
    f->Fehlflaechen->Add(fehl);
    projekt->Refresh();
    int anFehlflaeche = 0;
    projekt->TypKanten->ForEachKante([&](TKante& k) { anFehlflaeche += k.Flaeche1 == fehl; });
    EXPECT_EQ(anFehlflaeche, 4) << "no area edge lies there, so the cut-out's own edges are filed";

    // A window area in another building covers the opening: its edges are there.
    Flaeche(*NeuesGebaeude(*projekt), {{2, 2, 0}, {4, 2, 0}, {4, 4, 0}, {2, 4, 0}}, ftFenster);
    projekt->Refresh();
    anFehlflaeche = 0;
    projekt->TypKanten->ForEachKante([&](TKante& k) { anFehlflaeche += k.Flaeche1 == fehl; });
    // The window has the same four corners as the opening, so every side of the cut-out now meets
    // an existing edge and none is filed under the cut-out.
    EXPECT_EQ(anFehlflaeche, 0);
    for (int i = 0; i < fehl->Count(); ++i) {
        // Looks up the edge at the middle of each side, for side 0 at {3, 2, 0}. The % 4 closes
        // the outline: side 3 runs from corner 3 back to corner 0.
        TKante* k = projekt->TypKanten->FindKanteAn(
            CalcMitte(fehl->Punkt(i)->GetPosition(), fehl->Punkt((i + 1) % 4)->GetPosition()));
        ASSERT_TRUE(k);
        EXPECT_EQ(fehl->Punkt(i)->AutoKantentyp, k->GetKantentyp());
    }
}

TEST_F(ProjektRefresh, GutterRunsBecomeColouredGutterEdges)
{
    // Three points make two segments in an open run and three in a closed one, where the last
    // point is joined to the first. That is the segmente of the cases.
    auto* rinne = new TCADBase();
    for (RPunkt p : {RPunkt{0, 0, 0}, RPunkt{5, 0, 0}, RPunkt{5, 5, 0}})
        rinne->Add(new TPunkt(p, false));
    projekt->Rinnen->Add(rinne);
    struct Fall {
        const char* name;
        RRinnenlaufZustand zustand;
        bool farbhaken;
        int segmente;
        TColor farbe;
    };
    // The last case reports too few outlets and offers a colour of its own as well; the colour
    // from the hook takes precedence over the one for the state.
    for (const Fall& fall : {Fall{"open, enough outlets", {false, false}, false, 2, 65280},
                             Fall{"closed, too few outlets", {true, true}, false, 3, 255},
                             Fall{"coloured by the gutter model", {false, true}, true, 2, 0x123456}}) {
        SCOPED_TRACE(fall.name);
        // Both hooks must be set before Refresh, which calls them. They refer to the current case,
        // so each round installs them anew.
        RinnenlaufZustandHook = [&](TCADBase&) { return fall.zustand; };
        // farbe counts only if the hook returns true; on false the colour follows from the state
        // of the run. The point handed in must belong to the run.
        RinnenFarbeHook = [&](TCADBase&, TCADBase& punkt, TColor& farbe) {
            EXPECT_EQ(rinne->IndexOf(&punkt) >= 0, true);
            if (fall.farbhaken)
                farbe = 0x123456;
            return fall.farbhaken;
        };
        projekt->Refresh();
        TKantenTypInfo& info = *projekt->TypKanten->Info(ktDachrinne);
        ASSERT_EQ(info.Count(), fall.segmente);
        for (int i = 0; i < info.Count(); ++i) {
            EXPECT_EQ(info.Kante(i)->Farbe, fall.farbe);
            EXPECT_EQ(info.Kante(i)->StartPunkt->AutoKantentyp, ktDachrinne);
        }
    }
}

TEST_F(ProjektRefresh, AFailingStepIsLoggedShownAndLeavesAUsableProject)
{
    TDach* erstes = NeuesGebaeude(*projekt);
    // The failing area sits in the first building and an ordinary one in the second, so the checks
    // below show that both buildings are back, and in the right order.
    auto* f = new WerfendeFlaeche();
    f->InitFromArray(std::vector<RPunkt>{{0, 0, 0}, {10, 0, 0}, {10, 4, 3}, {0, 4, 3}}, ftDach, itNone);
    erstes->Add(f);
    TDach* zweites = NeuesGebaeude(*projekt);
    Flaeche(*zweites, {{20, 0, 0}, {30, 0, 0}, {30, 4, 3}, {20, 4, 3}}, ftDach);

    WerfendeFlaeche::Scharf = true;
    EXPECT_NO_THROW(projekt->Refresh());
    WerfendeFlaeche::Scharf = false;
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("TProjekt.Invalidate: EListError: kaputt")));
    // One failure gives exactly one message box; the same exception also appears in the log with
    // its class and text.
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], QStringLiteral("Exception bei TProjekt.Invalidate\rTyp : EListError\rMeldung : kaputt"));
    ASSERT_EQ(projekt->Count(), 2) << "the buildings are back in their order";
    EXPECT_EQ(projekt->Child(0), erstes);
    EXPECT_EQ(projekt->Child(1), zweites);
    EXPECT_EQ(AktuellesProjekt, projekt.get());

    projekt->Refresh();
    EXPECT_EQ(boxes.messages.size(), 1);
    // The two areas lie apart, x from 0 to 10 and from 20 to 30, and share no edge: 2 * 4 = 8. The
    // project recovers fully once the area no longer throws, and no second message appears.
    EXPECT_EQ(KantenGesamt(*projekt), 8);
}

TEST_F(ProjektRefresh, SelectingTheProjectSelectsItsSideLists)
{
    Flaeche(*NeuesGebaeude(*projekt), {{0, 0, 0}, {10, 0, 0}, {10, 4, 3}, {0, 4, 3}}, ftDach);
    // The typed edge lists are filled here, so the selection below has a ktTraufe list with
    // content to reach.
    projekt->Refresh();
    auto* hp = new THilfsPunkt(1, 1, 1);
    projekt->Hilfspunkte->Add(hp);
    auto* linie = new TLinie({0, 0, 0}, {1, 0, 0});
    projekt->Markierte->Add(linie);
    projekt->SetSelected(true);
    EXPECT_TRUE(hp->Selected);
    EXPECT_TRUE(linie->Selected);
    EXPECT_TRUE(projekt->TypKanten->Info(ktTraufe)->Selected);
    EXPECT_TRUE(projekt->Child(0)->Selected);
    projekt->SetSelected(false);
    EXPECT_FALSE(hp->Selected);
    EXPECT_FALSE(projekt->TypKanten->Info(ktTraufe)->Selected);
}

TEST_F(ProjektRefresh, FindParentReachesTheSideLists)
{
    TFlaeche* f = Flaeche(*NeuesGebaeude(*projekt), {{0, 0, 0}, {10, 0, 0}, {10, 4, 3}, {0, 4, 3}}, ftDach);
    auto* hp = new THilfsPunkt(1, 1, 1);
    projekt->Hilfspunkte->Add(hp);
    auto* stueck = new TFlaeche();
    projekt->Entwaesserungsflaechen->Add(stueck);
    // The search goes one step at a time: the parent of an element is its side list, and the
    // parent of the side list is the project.
    EXPECT_EQ(projekt->FindParent(hp), projekt->Hilfspunkte.get());
    EXPECT_EQ(projekt->FindParent(projekt->Hilfspunkte.get()), projekt.get());
    EXPECT_EQ(projekt->FindParent(f), projekt->Child(0));
    EXPECT_EQ(projekt->FindParent(projekt->Child(0)), projekt.get());
    EXPECT_EQ(projekt->FindParent(projekt->Ansichten->Child(0)), projekt->Ansichten.get());
    EXPECT_EQ(projekt->FindParent(projekt->Ansichten.get()), projekt.get());
    EXPECT_EQ(projekt->FindParent(stueck), projekt->Entwaesserungsflaechen.get());
    EXPECT_EQ(projekt->FindParent(projekt->Entwaesserungsflaechen.get()), projekt.get());
    // A point that was never added, like a null pointer, has no parent; the search returns null
    // and not the project.
    TPunkt fremd;
    EXPECT_EQ(projekt->FindParent(&fremd), nullptr);
    EXPECT_EQ(projekt->FindParent(nullptr), nullptr);
}

// --- hit test ---------------------------------------------------------------------------------------

class ProjektFindAt : public ProjektRefresh {
protected:
    // The upper area covers 2 to 8 at height 2, the lower one 0 to 10 at height 0, so places over
    // both and over the lower one alone can be clicked. The view is set last, with the eye
    // straight above the middle.
    void SetUp() override
    {
        ProjektRefresh::SetUp();
        TDach* dach = NeuesGebaeude(*projekt);
        unten = Flaeche(*dach, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, ftDach, ktTraufe);
        oben = Flaeche(*NeuesGebaeude(*projekt), {{2, 2, 2}, {8, 2, 2}, {8, 8, 2}, {2, 8, 2}}, ftDach, ktTraufe);
        projekt->Refresh();
        DrawFaktor = 20;
        SichtMin = {0, 0, 0};
        SichtMax = {10, 10, 2};
        Augpunkt = {5, 5, 100};
    }
    QPoint Schirm(const RPunkt& p)
    {
        TPunkt t(p, true);
        return t.ToScreen(rect);
    }
    // Lets the tests name a click by its place in the model: the point is projected with the
    // current view and the pixel is passed to FindAt with the same rect. As the tests use it, art
    // 0 accepts any kind, 8 areas, 15 gutter runs and 19 gutter points.
    TCADBase* Treffer(const RPunkt& p, quint8 art = 0)
    {
        const QPoint s = Schirm(p);
        return projekt->FindAt(art, rect, s.x(), s.y(), nullptr);
    }
    QRect rect{0, 0, 400, 400};
    TFlaeche* unten = nullptr;
    TFlaeche* oben = nullptr;
};

TEST_F(ProjektFindAt, OfTwoStackedAreasTheOneNearerTheEyeIsHit)
{
    EXPECT_EQ(Treffer({4, 6, 2}), oben);
    EXPECT_EQ(Treffer({4, 6, 2}, 8), oben);
    EXPECT_EQ(Treffer({1, 5, 0}), unten) << "only the lower area lies under this place";
    // Seen from below, the lower area is the nearer one.
    Augpunkt = {5, 5, -100};
    // Only the eye has moved, from z = 100 to z = -100. The answer changes with it, so depth is
    // measured from the eye and not by height or order in the project.
    EXPECT_EQ(Treffer({4, 6, 2}), unten);
}

TEST_F(ProjektFindAt, APointOverAnAreaComesFirst)
{
    auto* hp = new THilfsPunkt(4, 6, 2);
    projekt->Hilfspunkte->Add(hp);
    // The point lies exactly on the upper area, so both are under the click; the point wins
    // although it is no nearer to the eye.
    EXPECT_EQ(Treffer({4, 6, 2}), hp);
    EXPECT_EQ(Treffer({4, 6, 2}, 8), oben) << "asked for areas, the point does not count";
    // A roof point at a corner of the upper area.
    TCADBase* ecke = Treffer({8, 8, 2});
    ASSERT_TRUE(dynamic_cast<TDachpunkt*>(ecke));
    EXPECT_TRUE(static_cast<TDachpunkt*>(ecke)->IsAt({8, 8, 2}));
}

TEST_F(ProjektFindAt, NothingUnderTheClickGivesNone)
{
    EXPECT_EQ(Treffer({30, 30, 0}), nullptr);
}

TEST_F(ProjektFindAt, GutterPointsAndRunsAnswerTheirKinds)
{
    auto* rinne = new TRinne();
    // The run lies at y = -2 and beyond, outside the lower area that begins at y = 0, so no area
    // competes for these clicks.
    for (RPunkt p : {RPunkt{0, -2, 0}, RPunkt{10, -2, 0}, RPunkt{10, -4, 0}})
        rinne->Add(new TRinnenPunkt(p, epAussenwinkel));
    projekt->Rinnen->Add(rinne);
    EXPECT_EQ(Treffer({10, -2, 0}, 19), rinne->Child(1));
    EXPECT_EQ(Treffer({10, -2, 0}), rinne->Child(1)) << "a gutter point is a point";
    EXPECT_EQ(Treffer({5, -2, 0}, 15), rinne);
    EXPECT_EQ(Treffer({5, -2, 0}), rinne);
    // The middle of the first segment is 5 away from either end. The run is hit there, but no
    // gutter point is near enough.
    EXPECT_EQ(Treffer({5, -2, 0}, 19), nullptr);
    // With automatic gutters off the run is not there to be hit.
    projekt->Entwaesserungsplanung = 0;
    EXPECT_EQ(Treffer({5, -2, 0}, 15), nullptr);
}

TEST_F(ProjektFindAt, InTheRoomViewTheMarkedLinesAnswer)
{
    Zeichenart = 6;
    // At y = 12 the line lies outside both areas, so only the line itself can answer. The last
    // check shows that areas can still be hit in this view.
    auto* linie = new TLinie({0, 12, 0}, {10, 12, 0});
    projekt->Markierte->Add(linie);
    EXPECT_EQ(Treffer({5, 12, 0}), linie);
    EXPECT_EQ(Treffer({4, 6, 2}), oben);
}
