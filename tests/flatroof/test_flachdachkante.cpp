// The emergency overflows of a flat-roof wall (counted and removed by the
// wall they sit in) and the area command's part for a flat-roof edge:
// which areas carry the edge values, and what each way of closing the
// editor does with changed ones.
#include "FlachdachTestSupport.h"

#include "building/FlachdachKante.h"
#include "roofparts/Dachsystem.h"
#include "cad/Flachdachwand.h"

using namespace cadtest;

namespace {

class FlachdachKante : public FlachdachProjekt {};

TEST_F(FlachdachKante, OverflowsAreCountedByTheWallTheySitIn)
{
    Ueberlauf(Wand(0));
    Ueberlauf(Wand(0));
    Ueberlauf(Wand(1));
    // Another roof-system part is no overflow, wherever it stands.
    auto* anderes = new TDachsystem;
    dach->GetDachsystemteile()->Add(anderes);
    sitzt[anderes] = Wand(0);

    EXPECT_EQ(dach->ZaehleNotueberlaeufe(Wand(0)), 2);
    EXPECT_EQ(dach->ZaehleNotueberlaeufe(Wand(1)), 1);
    EXPECT_EQ(dach->ZaehleNotueberlaeufe(Wand(2)), 0);
    EXPECT_EQ(dach->ZaehleNotueberlaeufe(nullptr), 0);

    dach->SetModified(false);
    EXPECT_EQ(dach->EntferneNotueberlaeufe(Wand(2)), 0);
    EXPECT_FALSE(dach->Modified);
    EXPECT_EQ(dach->EntferneNotueberlaeufe(Wand(0)), 2);
    EXPECT_TRUE(dach->Modified);
    EXPECT_EQ(dach->GetDachsystemteile()->Count(), 2);
    EXPECT_EQ(dach->ZaehleNotueberlaeufe(Wand(1)), 1);
    EXPECT_GE(dach->GetDachsystemteile()->IndexOf(anderes), 0);

    // Without the roof-parts unit no overflow is known to sit anywhere.
    NotueberlaufAttikaHook = nullptr;
    EXPECT_EQ(dach->ZaehleNotueberlaeufe(Wand(1)), 0);
    EXPECT_EQ(dach->EntferneNotueberlaeufe(Wand(1)), 0);
}

TEST_F(FlachdachKante, OnlyAChangeAwayFromAParapetDropsItsOverflows)
{
    const struct {
        TFlachdachWandTyp vorher, nachher;
        int bleiben;
    } faelle[] = {
        {fdwtAttika, fdwtOrtgang, 0},
        {fdwtAttika, fdwtAufGWand, 0},
        {fdwtAttika, fdwtAttika, 1},
        // An overflow that the drainage check would report stays until the
        // wall becomes a parapet again or changes its kind once more.
        {fdwtOrtgang, fdwtOrtgang, 1},
        {fdwtOrtgang, fdwtAttika, 1},
    };
    for (const auto& f : faelle) {
        dach->GetDachsystemteile()->Clear();
        Wand(0)->SetWandtyp(f.vorher);
        Ueberlauf(Wand(0));
        TFlachdachwandEigenschaften e = Wand(0)->GetEigenschaften();
        e.Wandtyp = f.nachher;
        e.Attikahoehe = 0.8;
        ASSERT_TRUE(dach->AendereWand(Wand(0), e));
        EXPECT_EQ(dach->GetDachsystemteile()->Count(), f.bleiben) << int(f.vorher) << "->" << int(f.nachher);
        EXPECT_EQ(Wand(0)->Wandtyp, f.nachher);
        EXPECT_DOUBLE_EQ(Wand(0)->Attikahoehe, 0.8);
    }
}

TEST_F(FlachdachKante, OnlyAFlatRoofsOwnWallsCarryTheEdgeValues)
{
    TFlaechenEditorWerte w;
    EXPECT_EQ(FlachdachKanteZeigen(*Wand(1), w), dach);
    EXPECT_TRUE(w.MitKante);
    EXPECT_TRUE(GleicheWandEigenschaften(w.Kante, Wand(1)->GetEigenschaften()));

    // A temporary parapet face, a plain area, a wall outside the project.
    Wand(1)->Temp = true;
    TFlaechenEditorWerte t;
    EXPECT_FALSE(FlachdachKanteZeigen(*Wand(1), t));
    EXPECT_FALSE(t.MitKante);
    Wand(1)->Temp = false;
    auto* flaeche = MakeFlaeche({{0, 0}, {1, 0}, {1, 1}});
    dach->Add(flaeche);
    EXPECT_FALSE(FlachdachDerWand(*flaeche));
    TFlachdachwand fremd;
    EXPECT_FALSE(FlachdachDerWand(fremd));
    AktuellesProjekt = nullptr;
    EXPECT_FALSE(FlachdachDerWand(*Wand(1)));
}

TEST_F(FlachdachKante, ChangedEdgeValuesNeedTheSolvingWay)
{
    TStdFlachdachWand* wand = Wand(0);
    Ueberlauf(wand);
    const TFlachdachwandEigenschaften vorher = wand->GetEigenschaften();
    TFlaechenEditorWerte w;
    w.MitKante = true;
    w.Kante = vorher;
    w.Kante.Wandtyp = fdwtOrtgang;

    // Taken over without solving: the wall and its overflow stay, the user
    // is told why.
    EXPECT_FALSE(FlachdachKanteUebernehmen(*dach, *wand, vorher, w, mrOk));
    EXPECT_EQ(wand->Wandtyp, vorher.Wandtyp);
    EXPECT_EQ(dach->GetDachsystemteile()->Count(), 1);
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], KanteNichtUebernommenText());
    EXPECT_TRUE(boxes.messages[0].contains(QString::fromUtf8("Bitte \"Übernahme und neu ausmitteln\" wählen.\rDie")));

    EXPECT_FALSE(FlachdachKanteUebernehmen(*dach, *wand, vorher, w, mrCancel));
    TFlaechenEditorWerte gleich = w;
    gleich.Kante = vorher;
    EXPECT_FALSE(FlachdachKanteUebernehmen(*dach, *wand, vorher, gleich, mrYes));
    EXPECT_EQ(boxes.messages.size(), 1);

    int geleert = 0;
    TCADBase* entfernt = nullptr;
    InspektorLeerenHook = [&] { ++geleert; };
    ObjektEntferntHook = [&](TCADBase* o) { entfernt = o; };
    EXPECT_TRUE(FlachdachKanteUebernehmen(*dach, *wand, vorher, w, mrYes));
    // Solving replaced the walls by new copies.
    EXPECT_EQ(Wand(0)->Wandtyp, fdwtOrtgang);
    EXPECT_EQ(dach->GetDachsystemteile()->Count(), 0);
    EXPECT_EQ(geleert, 1);
    EXPECT_EQ(entfernt, dach);
}

} // namespace
