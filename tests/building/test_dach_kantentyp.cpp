// The building's view of an edge: which two areas share it and how their own
// views combine.

#include "FlaecheTestSupport.h"
#include "roofparts/Dachsystem.h"
#include "cad/Flachdachflaeche.h"

using namespace cadtest;

namespace {

class DachKantentyp : public CadFixture {};

// T allows areas of a derived class, such as the flat-roof area below, to be built the same way.
// The caller owns the result and passes it on.
template <class T = TFlaeche>
T* Flaeche(std::initializer_list<RPunkt> ecken, TFlaechenTyp typ, TInternalType unterTyp = itNone)
{
    const PunkteArray punkte(ecken);
    return CreateFromArray<T>(punkte, typ, unterTyp, 0.0).release();
}

// An area with just the angles the combination reads.
std::unique_ptr<TFlaeche> Neigung(double alpha, double gamma, TFlaechenTyp typ = ftDach)
{
    auto f = std::make_unique<TFlaeche>();
    f->Typ = typ;
    f->Alpha = alpha;
    f->Gamma = gamma;
    return f;
}

const RPunkt E1{0, 0, 3}, E2{10, 0, 3};

TFlaeche* Vorderflaeche() { return Flaeche({E1, E2, {10, 3, 6}, {0, 3, 6}}, ftDach); }
// Stands in the plane of the eaves, y = 0. With oben = 3 its top edge is E1-E2 itself; with oben =
// 4 that edge runs across the wall and is none of its own edges.
TFlaeche* Vorderwand(double unten, double oben)
{
    return Flaeche({{0, 0, unten}, {10, 0, unten}, {10, 0, oben}, {0, 0, oben}}, ftWand);
}

TEST_F(DachKantentyp, CombinationsOfTwoViewsByAnglesAlone)
{
    // One row: the view of each area, then pitch and direction of A, then those of B, in degrees,
    // and the combined type.
    struct Fall {
        TKantentyp a, b;
        double alphaA, gammaA, alphaB, gammaB;
        TKantentyp erwartet;
    };
    // Order matters for eaves against ktPult: if the area with the eaves is flatter (20 against
    // 40) the result is ktMansardKnick, if steeper ktBruch, whichever of the two is A. In the cone
    // rows directions are compared round the circle: 355 and 5 are 10 degrees apart and still a
    // cone, 10 and 30 are 20 apart and give ktGrat, as does a pitch of 40 against 41.
    const Fall faelle[] = {
        {ktTraufe, ktTraufe, 30, 0, 30, 0, ktUnbekannt},
        {ktTraufe, ktTraufe, 30, 0, 30, 90, ktLagerkehle},
        {ktTraufe, ktPult, 20, 0, 40, 0, ktMansardKnick},
        {ktTraufe, ktPult, 40, 0, 20, 0, ktBruch},
        {ktTraufe, ktPult, 30, 0, 30, 0, ktUnbekannt},
        {ktPult, ktTraufe, 20, 0, 40, 0, ktBruch},
        {ktPult, ktTraufe, 40, 0, 20, 0, ktMansardKnick},
        {ktPult, ktPult, 40, 0, 40, 180, ktFirst},
        {ktTraufe, ktFensterOben, 40, 0, 40, 0, ktFensterOben},
        {ktTraufe, ktFensterLinks, 40, 0, 40, 0, ktUnbekannt},
        {ktOrtLinks, ktFensterRechts, 40, 0, 40, 0, ktFensterRechts},
        {ktOrtLinks, ktFensterLinks, 40, 0, 40, 0, ktUnbekannt},
        {ktOrtRechts, ktFensterLinks, 40, 0, 40, 0, ktFensterLinks},
        {ktOrtLinks, ktSteigOrtRechts, 40, 0, 40, 0, ktKehle},
        // Cone faces: equal pitch, directions apart by at most 15 degrees.
        {ktOrtLinks, ktSteigPultLinks, 40, 355, 40, 5, ktKegelknick},
        {ktOrtRechts, ktInnenortRechts, 40, 10, 40, 30, ktGrat},
        {ktSteigPultLinks, ktOrtRechts, 40, -10, 40, 0, ktKegelknick},
        {ktSteigPultLinks, ktOrtRechts, 40, 0, 41, 0, ktGrat},
        {ktSteigPultRechts, ktSteigTraufeLinks, 40, 0, 40, 0, ktUnbekannt},
        {ktSteigPultRechts, ktSteigTraufeLinks, 30, 0, 40, 0, ktBruchSchraegRechts},
        {ktSteigTraufeLinks, ktSteigPultLinks, 40, 0, 30, 0, ktBruchSchraegLinks},
        {ktSteigTraufeRechts, ktSteigOrtLinks, 40, 0, 30, 0, ktKehle},
        // Rising verges: the left one takes B's side when steeper, the right one keeps its own.
        {ktSteigOrtLinks, ktSteigPultRechts, 40, 0, 30, 0, ktBruchSchraegRechts},
        {ktSteigOrtRechts, ktSteigPultLinks, 40, 0, 30, 0, ktBruchSchraegRechts},
        {ktSchnittKante, ktTraufe, 30, 0, 30, 0, ktBruch},
        {ktSchnittKante, ktTraufe, 30, 0, 30, 45, ktLagerkehle},
        {ktSchnittKante, ktSteigPultLinks, 30, 0, 30, 0, ktUntererDachanschluss},
        {ktFensterUnten, ktTraufe, 30, 0, 30, 0, ktFensterUnten},
        {ktAttikaInnen, ktTraufe, 30, 0, 30, 0, ktAttikaInnen},
        {ktWand, ktWand, 90, 0, 90, 90, ktWandVerb},
        {ktWand, ktSchnittKante, 90, 0, 30, 0, ktWandabschlussoben},
        {ktWand, ktGlasbruch, 90, 0, 30, 0, ktGlasbruch},
        {ktFirst, ktTraufe, 30, 0, 30, 0, ktUnbekannt},
    };
    for (const Fall& f : faelle) {
        // Every area is typed ftDach, even in the rows with a wall view, so the results there
        // follow from the views and angles passed in.
        auto A = Neigung(f.alphaA, f.gammaA);
        auto B = Neigung(f.alphaB, f.gammaB);
        EXPECT_EQ(KombiniereKantensichten(f.a, f.b, *A, *B, E1, E2), f.erwartet)
            << int(f.a) << " " << int(f.b) << " " << f.alphaA << "/" << f.gammaA << " " << f.alphaB << "/" << f.gammaB;
    }
}

TEST_F(DachKantentyp, WallAboveTheEavesMakesAWallValleyAWallEndingThereKeepsTheEaves)
{
    // A wall up to 3 ends at the eaves and leaves them as they are; one up to 4 rises behind them
    // and turns the same edge into a valley.
    for (const auto& [oben, erwartet] : {std::pair{3.0, ktTraufe}, std::pair{4.0, ktWandlagerkehle}}) {
        TDach dach;
        dach.Add(Vorderwand(0, oben));
        dach.Add(Vorderflaeche());
        EXPECT_EQ(dach.GetKantentyp(E1, E2), erwartet) << oben;
        // Asking with the ends swapped must give the same type.
        EXPECT_EQ(dach.GetKantentyp(E2, E1), erwartet) << oben;
    }
}

TEST_F(DachKantentyp, GableRoofGivesRidgeAndVergesAndUnknownEdgesStayUnknown)
{
    TDach dach;
    dach.Add(Flaeche({{0, 0, 0}, {0, 6, 0}, {0, 6, 3}, {0, 3, 6}, {0, 0, 3}}, ftWand));
    dach.Add(Vorderflaeche());
    dach.Add(Flaeche({{10, 6, 3}, {0, 6, 3}, {0, 3, 6}, {10, 3, 6}}, ftDach));
    EXPECT_EQ(dach.GetKantentyp({0, 3, 6}, {10, 3, 6}), ktFirst);
    // The gable wall shares this edge too, yet the roof's view has to come out. Left or right is
    // left open, since the test is about it being a verge.
    const TKantentyp ort = dach.GetKantentyp(E1, {0, 3, 6});
    EXPECT_TRUE(ort == ktOrtLinks || ort == ktOrtRechts) << int(ort);
    EXPECT_EQ(dach.GetKantentyp({20, 0, 0}, {30, 0, 0}), ktUnbekannt);
    EXPECT_EQ(TDach().GetKantentyp(E1, E2), ktUnbekannt);
}

TEST_F(DachKantentyp, TopOfALoneChimneyWallEndsItUnlessAtGroundLevel)
{
    struct Fall {
        TInternalType unterTyp;
        double unten, oben;
        TKantentyp erwartet;
    };
    // Three walls that differ in one respect each from the first: a chimney wall with its top at
    // 1, one with its top at height 0, and a wall of no sub-type. Just the first gets an upper
    // wall end.
    for (const Fall& f : {Fall{itKamin, 0, 1, ktWandabschlussoben}, Fall{itKamin, -1, 0, ktWand},
                          Fall{itNone, 0, 1, ktWand}}) {
        TDach dach;
        dach.Add(Flaeche({{0, 0, f.unten}, {1, 0, f.unten}, {1, 0, f.oben}, {0, 0, f.oben}}, ftWand, f.unterTyp));
        EXPECT_EQ(dach.GetKantentyp({1, 0, f.oben}, {0, 0, f.oben}), f.erwartet) << f.unten << " " << f.oben;
    }
}

TEST_F(DachKantentyp, OfStackedWallsOfOneDirectionTheHigherStandsForBoth)
{
    // Child order: the lower wall, the roof, the upper wall. Taking the lower
    // wall would miss the wall rising above the eaves.
    TDach dach;
    // Three areas touch the edge, but two views are combined, so one wall has to give way. The
    // lower wall with the roof would give plain eaves, as the test with a wall up to 3 shows.
    dach.Add(Vorderwand(0, 3));
    dach.Add(Vorderflaeche());
    dach.Add(Vorderwand(3, 6));
    EXPECT_EQ(dach.GetKantentyp(E1, E2), ktWandlagerkehle);
}

// The side test keeps the area laid flat between questions; corners written
// directly in between count all the same: an area asked before its corners
// moved answers as one asked only afterwards.
TEST_F(DachKantentyp, AnAreaAskedBeforeItsCornersMovedAnswersAsAFreshOne)
{
    std::unique_ptr<TFlaeche> gefragt(Vorderflaeche()), frisch(Vorderflaeche());
    const RPunkt oben{0, 3, 6};
    const TKantentyp vorher = gefragt->KlassifiziereStrecke(E1, oben);
    EXPECT_NE(vorher, ktUnbekannt);
    // The second question meets whatever the first one left behind in the area and must not be
    // answered differently.
    EXPECT_EQ(gefragt->KlassifiziereStrecke(E1, oben), vorher) << "asked twice";
    for (TFlaeche* f : {gefragt.get(), frisch.get()})
        for (int i = 0; i < f->Count(); ++i)
            f->Punkt(i)->X = -f->Punkt(i)->X;
    const TKantentyp nachher = frisch->KlassifiziereStrecke(E1, oben);
    // Without this difference the last comparison would also pass with an outdated answer.
    EXPECT_NE(nachher, vorher) << "the mirrored area lies on the other side of the edge";
    EXPECT_EQ(gefragt->KlassifiziereStrecke(E1, oben), nachher);
}

TEST_F(DachKantentyp, OpeningsAndFlatRoofAreasGiveTheOtherOrTheirOwnView)
{
    {
        TDach dach;
        // The opening rises from the eaves to z 6 in the plane of the wall, where a wall would
        // make a valley. As an opening it leaves the answer to the roof face.
        dach.Add(Flaeche({E1, E2, {10, 0, 6}, {0, 0, 6}}, ftOeffnung));
        auto* flaeche = Vorderflaeche();
        dach.Add(flaeche);
        EXPECT_EQ(dach.GetKantentyp(E1, E2), flaeche->KlassifiziereStrecke(E1, E2));
        // Fixes the value itself, as the line before merely compares two computed answers.
        EXPECT_EQ(dach.GetKantentyp(E1, E2), ktTraufe);
    }
    {
        TDach dach;
        dach.Add(Vorderwand(0, 4));
        auto* flach = Flaeche<TFlachdachflaeche>({E1, E2, {10, -3, 3}, {0, -3, 3}}, ftFlachdach);
        // Corner 0 holds the type of the edge from E1 to E2. The wall up to 4 stands on the same
        // edge and must not override it.
        flach->Punkt(0)->Kantentyp = ktAttikaInnen;
        dach.Add(flach);
        EXPECT_EQ(dach.GetKantentyp(E1, E2), ktAttikaInnen) << "the flat-roof area's own view wins";
    }
}

TEST_F(DachKantentyp, TheFirstBuildingThatKnowsTheEdgeAnswers)
{
    TCADBase liste;
    auto* leer = new TDach;
    auto* haus = new TDach;
    haus->Add(Vorderwand(0, 4));
    haus->Add(Vorderflaeche());
    // The empty building comes first on purpose: its ktUnbekannt must not end the search.
    liste.Add(leer);
    liste.Add(haus);
    EXPECT_EQ(GetKantentypAusGebaeuden(liste, E1, E2), ktWandlagerkehle);
}

} // namespace

namespace {

// A level rectangle 4 m deep, so the width sets the size: 2 gives 8 m², 5 gives 20 m². The x
// ranges used below do not overlap.
TFlaeche* Flaechenart(TFlaechenTyp typ, TInternalType unterTyp, double x0, double breite)
{
    return Flaeche({{x0, 0, 0}, {x0 + breite, 0, 0}, {x0 + breite, 4, 0}, {x0, 4, 0}}, typ, unterTyp);
}

TEST_F(DachKantentyp, RefreshNumbersAreasPerClassOnAcrossTheProjectsBuildings)
{
    FixtureProjekt fix;
    // Removes what the fixture put in, so that numbering starts with the areas of this test.
    fix.dach->Clear();
    auto* zweites = new TDach;
    fix.projekt.Add(zweites);
    // Per building: a small roof area (8 m²), a standard one (20 m²), a
    // dormer wall, a roof area of a sub-kind without number.
    std::vector<TFlaeche*> klein, gross, gaube, ohne;
    for (TDach* d : {fix.dach, zweites}) {
        klein.push_back(Flaechenart(ftDach, itNone, 0, 2));
        gross.push_back(Flaechenart(ftDach, itNone, 10, 5));
        gaube.push_back(Flaechenart(ftWand, itGaube, 20, 1));
        ohne.push_back(Flaechenart(ftDach, itFehl, 30, 1));
        for (TFlaeche* f : {klein.back(), gross.back(), gaube.back(), ohne.back()})
            d->Add(f);
    }
    // The second pass shows that the counters start again: if they ran on, the small roof areas
    // would get 3 and 4 instead of 1 and 2.
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        fix.projekt.Refresh();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(klein[i]->Nummer, i + 1) << durchgang;
            EXPECT_EQ(gross[i]->Nummer, i + 1) << durchgang;
            EXPECT_EQ(gaube[i]->Nummer, i + 1) << durchgang;
            // The area is the fourth child in both buildings, so this number does not run on
            // across buildings as the others do.
            EXPECT_EQ(ohne[i]->Nummer, 4) << "the place among its siblings";
        }
    }
    EXPECT_EQ(fix.projekt.Flaechenzaehler[fzKleindach], 2);
    EXPECT_EQ(fix.projekt.Flaechenzaehler[fzGaubenwand], 2);
}

TEST_F(DachKantentyp, RefreshPutsRoofSystemPartsOnTheirAreasAndDropsTheOutline)
{
    TDach dach;
    auto* links = Flaechenart(ftDach, itNone, 0, 2);
    auto* rechts = Flaechenart(ftDach, itNone, 2, 2);
    dach.Add(links);
    dach.Add(rechts);
    auto* aufRechts = new TDachsystem;
    aufRechts->SetPosition({3, 1, 0});
    // Starts on the wrong area: x 3 lies in the right one, which covers 2 to 4. Refresh has to
    // reassign it by position.
    aufRechts->Dachflaeche = links;
    auto* daneben = new TDachsystem;
    daneben->SetPosition({9, 9, 0});
    // Position (9,9) lies on neither area, so the old assignment has to be removed and not kept.
    daneben->Dachflaeche = links;
    dach.GetDachsystemteile()->Add(aufRechts);
    dach.GetDachsystemteile()->Add(daneben);
    // Outline and footprint get some content first, so that dropping them can be seen. Afterwards
    // the outline is null, while the footprint object remains and is empty.
    dach.Umriss = std::make_unique<TCADBase>();
    dach.Grundriss->Add(new TPunkt(RPunkt{1, 1, 0}, false));
    dach.Refresh();
    EXPECT_EQ(aufRechts->Dachflaeche, rechts);
    EXPECT_EQ(daneben->Dachflaeche, nullptr);
    EXPECT_FALSE(dach.Umriss);
    EXPECT_EQ(dach.Grundriss->Count(), 0);
    EXPECT_EQ(links->Nummer, 1);
    EXPECT_EQ(rechts->Nummer, 2) << "numbers of their own outside a project";
}

} // namespace
