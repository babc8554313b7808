// The positions of one roof layer: summary positions merged and spread,
// base-time lines and sales price, the evaluators of faces, edges, points
// and gutter points, and a position made anew from its Leistung.
#include "DatapoolTestSupport.h"
#include "SampleTestSupport.h"

#include "building/Dach.h"
#include "cad/Dachpunkt.h"
#include "cad/Kante.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLeistungswahl.h"
#include "datapool/vubLoader.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubScriptHost.h"
#include "datapool/vubTitel.h"
#include "datapool/vubVariants.h"
#include "lv/LVPositionen.h"
#include "lv/LVStatus.h"
#include "project/Projekt.h"
#include "roofparts/Rinnen.h"

#include <cmath>
#include <numbers>

using namespace cadtest;
using namespace pooltest;

namespace {

// Drives a TLVSchichtlauf, the run over one roof layer, through its steps and checks the positions
// it makes. Evaluators look up a Leistung by type in the pool and file a position for a CAD
// object; filing sorts it into ordinary or summary positions. Summaries are then spread over the
// ordinary ones, and finishing turns base times into lines, sets the price and adds the position
// to the title. The fixtures set up the globals this relies on: the pool, the current project, the
// abort state and the dialog hooks. The last test uses the sample pool and replaces a position
// that already stands in a project.
TVubProjektKalkulation* zeile(TVubPosition& p, const char* name, const char* einheit, double menge)
{
    auto* z = new TVubProjektKalkulation;
    z->Name = QString::fromUtf8(name);
    z->Mengeneinheit = QString::fromUtf8(einheit);
    z->Menge = menge;
    p.Add(z);
    // Returned so that a test can still set price, price basis and waste on the line.
    return z;
}

TVubPosition* position(const char* name, TMengenTyp typ, double menge)
{
    auto* p = new TVubPosition;
    p->Name = QString::fromUtf8(name);
    p->Langtext = {QStringLiteral("Text")};
    p->MengenTyp = typ;
    p->Menge = menge;
    return p;
}

// Dachort together with DachortAktiv is what makes PositionAblegen treat this as a summary. The
// position's own type stays the same; ziel tells which positions it is to be spread over.
TVubPosition* sammel(const char* name, TMengenTyp ziel, double menge)
{
    TVubPosition* p = position(name, {htDachflaechen, 0}, menge);
    p->DachortAktiv = true;
    p->Dachort = ziel;
    return p;
}

class Schichtlauf : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        NewDatenpool();
        // The pool filled by the tests gets the same path as the run below, so both stand for one
        // layer file.
        Datenpool.GeladeneDatei = datei;
        ResetLVAbbruchStatus();
        // No dialog answers by default; a test that needs one sets the hook itself.
        VariantDialogHook = nullptr;
        projekt = new TProjekt;
        AktuellesProjekt = projekt;
        lauf = std::make_unique<TLVSchichtlauf>(titel, datei);
    }
    void TearDown() override
    {
        // The run goes before the project and the pool, which it was working with.
        lauf.reset();
        LstTreeHook = nullptr;
        delete AktuellesProjekt;
        AktuellesProjekt = nullptr;
        ResetLVAbbruchStatus();
        PoolFixture::TearDown();
    }
    // Files the Leistung where the evaluators search: main type first, then subtype, both used as
    // child indexes. A test must therefore pass the type its object or the run will ask for.
    TVubLeistung* leistung(TMengenTyp typ, const char* name, const char* text)
    {
        auto* l = new TVubLeistung;
        l->Name = QString::fromUtf8(name);
        l->Langtext = QString::fromUtf8(text);
        TVubBase* h = Datenpool.Hauptcontainer->Child(typ.HauptTyp);
        h->Child(typ.UnterTyp)->Add(l);
        return l;
    }
    // Gives null unless exactly one position was filed, so tests assert it before they look at the
    // result.
    TVubPosition* nur() const { return lauf->Positionen.size() == 1 ? lauf->Positionen.first() : nullptr; }

    const QString datei = QStringLiteral("/pool/Eindeckung/ziegel.pl2");
    TProjekt* projekt = nullptr;
    // Finished positions are appended here; the run gets it at construction.
    TVubTitel titel;
    std::unique_ptr<TLVSchichtlauf> lauf;
};

// --- summary positions, times and price ----------------------------------------------------

TEST_F(Schichtlauf, SummaryPositionsOfOneNameAndTargetAreMerged)
{
    const TMengenTyp ziel{htDachflaechen, 0};
    // The first two agree in name and target and become one with 2 + 3 = 5. The third differs in
    // its target and the fourth only in the case of its name, and either is enough to stay
    // separate.
    for (TVubPosition* p : {sammel("Einrichtung", ziel, 2), sammel("Einrichtung", ziel, 3),
                            sammel("Einrichtung", {htDachflaechen, 1}, 4), sammel("einrichtung", ziel, 1)})
        lauf->PositionAblegen(p);
    ASSERT_EQ(lauf->Sammelpositionen.size(), 3);
    EXPECT_EQ(lauf->Sammelpositionen[0]->Menge, 5);
    // The merged duplicate is not listed as created, so both lists hold three.
    EXPECT_EQ(lauf->Erstellt.size(), 3);
    EXPECT_TRUE(lauf->Positionen.isEmpty());
    // The global list pointer is set by constructing the run, which is how code outside it reaches
    // the created positions.
    EXPECT_EQ(ErstelltePositionen, &lauf->Erstellt);
}

TEST_F(Schichtlauf, ASummaryIsSpreadInProportionToTheQuantities)
{
    // The shares come from the quantities of the matching positions: 30 and 10 make 40, so three
    // quarters and one quarter. The cut-out and the edge must stay out of that sum, or the shares
    // would shrink.
    TVubPosition* haupt = position("Deckung", {htDachflaechen, 1}, 30);
    TVubPosition* gaube = position("Gaube", {htDachflaechen, 2}, 10);
    TVubPosition* fehl = position("Fenster", {htDachflaechen, dftFehl}, 5);
    TVubPosition* kante = position("First", {htDachkanten, 12}, 10);
    for (TVubPosition* p : {haupt, gaube, fehl, kante})
        lauf->PositionAblegen(p);
    // dftAny matches the roof faces of different subtypes, but not dftFehl.
    TVubPosition* s = sammel("Einrichtung", {htDachflaechen, dftAny}, 1);
    s->Baustellenzeit = 60;
    s->Werkstattzeit = -5; // only positive times are spread
    zeile(*s, "Gerüst", "Stck.", 2);
    // An ordinary line keeps its name when it is spread: 2 pieces become 1.5 and 0.5. A line in
    // minutes, like the next one, takes the name of the summary instead and keeps its unit as
    // written: 8 becomes 6 and 2.
    zeile(*s, "Kran", "min (b)", 8);
    lauf->PositionAblegen(s);
    // Nothing filed matches this target. The summary has no quantities to divide by and must
    // simply add nothing.
    lauf->PositionAblegen(sammel("Leer", {htDachpunkte, 3}, 1));
    lauf->SammelpositionenUmlegen();

    ASSERT_EQ(haupt->Count(), 3);
    ASSERT_EQ(gaube->Count(), 3);
    // The summary's own site time comes first, 60 as 45 and 15, and its lines follow in their
    // order.
    const struct {
        int index;
        const char* name;
        const char* einheit;
        double haupt, gaube;
    } lines[] = {
        {0, "Einrichtung", "min (B)", 45, 15},
        {1, "Gerüst", "Stck.", 1.5, 0.5},
        {2, "Einrichtung", "min (b)", 6, 2},
    };
    for (const auto& l : lines)
        for (auto [p, menge] : {std::pair{haupt, l.haupt}, std::pair{gaube, l.gaube}}) {
            EXPECT_EQ(p->Zeile(l.index)->Name, QString::fromUtf8(l.name)) << l.index;
            EXPECT_EQ(p->Zeile(l.index)->Mengeneinheit, QString::fromUtf8(l.einheit)) << l.index;
            EXPECT_DOUBLE_EQ(p->Zeile(l.index)->Menge, menge) << l.index;
        }
    EXPECT_EQ(fehl->Count(), 0);
    EXPECT_EQ(kante->Count(), 0);
}

TEST_F(Schichtlauf, BaseTimesBecomeLinesAndThePriceFollows)
{
    // Here a negative time does make a line, unlike in the spreading above; only zero makes none.
    const struct {
        double baustelle, werkstatt;
        int lines;
    } cases[] = {{12, 0, 1}, {0, 0, 0}, {-4, 0, 1}, {3, 7, 2}};
    for (const auto& c : cases) {
        TVubPosition* p = position("Deckung", {htDachflaechen, 1}, 1);
        p->Baustellenzeit = c.baustelle;
        p->Werkstattzeit = c.werkstatt;
        // With wage and surcharges at zero the time lines cost nothing, so the price must be 0
        // however many minutes there are.
        p->dlohn = p->lohnkb = p->GemeinB = p->GewinnB = 0;
        p->gpm = 0;
        lauf->PositionAblegen(p);
        lauf->PositionAbschliessen(*p);
        ASSERT_EQ(p->Count(), c.lines) << c.baustelle;
        if (c.baustelle != 0) {
            EXPECT_EQ(p->Zeile(0)->Name, QStringLiteral("Baustellenzeit Basis"));
            EXPECT_EQ(p->Zeile(0)->Mengeneinheit, QStringLiteral("min (B)"));
            EXPECT_EQ(p->Zeile(0)->Menge, c.baustelle);
        }
        if (c.werkstatt != 0) {
            EXPECT_EQ(p->Zeile(1)->Name, QStringLiteral("Werkstattzeit Basis"));
            EXPECT_EQ(p->Zeile(1)->Mengeneinheit, QStringLiteral("min (W)"));
        }
        // Once they are lines the base times are cleared; left in place, they would stand in the
        // position twice.
        EXPECT_EQ(p->Baustellenzeit, 0);
        EXPECT_EQ(p->Werkstattzeit, 0);
        EXPECT_EQ(p->VKPreis, 0);
        EXPECT_EQ(titel.IndexOf(p), titel.Count() - 1);
    }

    TVubPosition* p = position("Deckung", {htDachflaechen, 1}, 1);
    TVubProjektKalkulation* z = zeile(*p, "Ziegel", "Stck.", 2);
    z->Preis = 10;
    z->Preisbasis = 1;
    z->Verschnit = 10;
    p->gpm = 10;
    // The four amounts per hour add up to 30 + 15 + 10 + 5 = 60, and the two base times to 20 + 10
    // = 30 minutes.
    p->dlohn = 30;
    p->lohnkb = 15;
    p->GemeinB = 10;
    p->GewinnB = 5;
    p->Baustellenzeit = 20;
    p->Werkstattzeit = 10;
    lauf->PositionAblegen(p);
    lauf->PositionenAbschliessen();
    // 2 × 10 € + 10 % waste, + 10 % surcharge; 30 minutes at 60 € an hour.
    EXPECT_NEAR(p->VKPreis, 24.2 + 30, 1e-9);
    // Four from the loop and one more: finishing the whole run does not add the already finished
    // ones again.
    EXPECT_EQ(titel.Count(), 5);
}

// --- the evaluators --------------------------------------------------------------------------

TEST_F(Schichtlauf, AnEdgeGetsItsRoofLocationAndPitchInItsText)
{
    leistung({htDachkanten, ktTraufe}, "Traufblech", "Traufe an $DACHORT, $NEIGUNG Grad.");
    TPunkt start(RPunkt{0, 0, 0}, false);
    // An end point at distance 4 under this angle gives an edge of length 4 with a known pitch.
    // 35.26 is chosen to show the rounding to one decimal and the German comma: 35,3.
    const double winkel = 35.26 * std::numbers::pi / 180;
    TPunkt ende(RPunkt{std::cos(winkel) * 4, 0, std::sin(winkel) * 4}, false);
    // The edge has no type of its own to set here; it is carried by the start point. The run's
    // Kantentyp below has to agree, as it picks the Leistung.
    start.Kantentyp = ktTraufe;
    TKante kante(&start, &ende, nullptr, nullptr);
    ASSERT_NEAR(kante.GetNeigung(), 35.26, 1e-9);
    lauf->Kantentyp = ktTraufe;
    lauf->AuswertenKante(&kante);
    ASSERT_TRUE(nur());
    QString typName;
    kante.GetTypName(typName);
    EXPECT_EQ(nur()->Langtext.join(QLatin1Char('\n')), QStringLiteral("Traufe an ") + typName + QStringLiteral(", 35,3 Grad."));
    EXPECT_NEAR(nur()->Menge, 4, 1e-9);
    EXPECT_EQ(nur()->Datenpool, datei);
    EXPECT_EQ(nur()->CADObjekt, &kante);
    EXPECT_EQ(LVAbbruchStatus, lvaLaeuft);

    // No Leistung for the type: the rest of this list is skipped.
    lauf->Kantentyp = ktFirst;
    lauf->AuswertenKante(&kante);
    EXPECT_EQ(LVAbbruchStatus, lvaIntern);
    EXPECT_EQ(lauf->Positionen.size(), 1);
    // The edge lives on the stack and ends with this test, before TearDown frees the run. The
    // position must let go of it while it still exists; the other tests do the same for their
    // objects.
    nur()->ClearCADObjekt();
}

TEST_F(Schichtlauf, FacesTakeTheirQuantityLessTheLargeCutOuts)
{
    leistung({htDachflaechen, 1}, "Deckung", "Deckung $DACHORT");
    // 7 × 6 = 42. The cut-outs measure 1 × 3 = 3 and 1 × 1 = 1; the larger is deducted and the
    // smaller ignored, so 39 is left and not 38.
    std::unique_ptr<TFlaeche> f(MakeFlaeche({{0, 0}, {7, 0}, {7, 6}, {0, 6}}));
    f->Fehlflaechen->Add(MakeFlaeche({{1, 1}, {2, 1}, {2, 4}, {1, 4}}));
    f->Fehlflaechen->Add(MakeFlaeche({{4, 1}, {5, 1}, {5, 2}, {4, 2}}));
    ASSERT_NEAR(f->GetMenge(true), 42, 1e-9);
    ASSERT_EQ(f->GetMengenTyp(), (TMengenTyp{htDachflaechen, 1}));
    lauf->AuswertenFlaeche(f.get());
    ASSERT_TRUE(nur());
    EXPECT_NEAR(nur()->Menge, 39, 1e-9);
    nur()->ClearCADObjekt();
}

TEST_F(Schichtlauf, AnEmptyBuildingFaceMakesNothingAHandEnteredOneDoes)
{
    // The third point repeats the first, so the face has no area.
    std::unique_ptr<TFlaeche> f(MakeFlaeche({{0, 0}, {7, 0}, {0, 0}}));
    // Filed under the face's own type, so the missing position below is due to the zero quantity
    // and not to a missing Leistung.
    leistung(f->GetMengenTyp(), "Deckung", "Deckung");
    lauf->AuswertenFlaeche(f.get());
    EXPECT_TRUE(lauf->Positionen.isEmpty());
    lauf->AuswertenManuelleFlaeche(f.get());
    ASSERT_TRUE(nur());
    EXPECT_EQ(nur()->Menge, 0);
    nur()->ClearCADObjekt();
    // Not in the take-off output: nothing.
    f->Flags &= ~cfAufmassAusgabe;
    lauf->AuswertenManuelleFlaeche(f.get());
    EXPECT_EQ(lauf->Positionen.size(), 1);
}

TEST_F(Schichtlauf, AGutterPointCountsOneAlsoForItsSubPositions)
{
    // Holds the articles the variants point to through SetArtikel, apart from the pool that holds
    // the variants.
    TVubBase artikel;
    TVubBase* c = Datenpool.Hauptcontainer->Child(htEntwaesserungsPunkte)->Child(epUnbekannt);
    for (const char* name : {"Rinnenwinkel", "Stutzen"}) {
        auto* a = new TVubLeistung;
        a->Name = QString::fromUtf8(name);
        a->Langtext = a->Name;
        artikel.Add(a);
        auto* lv = new TVubLeistungsVariant;
        lv->Name = a->Name;
        lv->SetArtikel(a);
        c->Add(lv);
    }
    // Stands in for the user's choice from the list and takes what is offered. It hands over
    // clones, so the result has children of its own and the candidates stay in the pool.
    LstTreeHook = [](const QString&, TVubBase& ergebnis, const QList<TVubBase*>& kandidaten, TCADBase*) {
        for (TVubBase* k : kandidaten)
            ergebnis.Add(k->Clone());
        return true;
    };
    TRinnenPunkt punkt(RPunkt{1, 2, 3}, epUnbekannt);
    punkt.Flags &= ~cfAufmassAusgabe; // not asked for gutter points
    lauf->AuswertenRinnenpunkt(&punkt);
    // The summary position has no name: only its two sub-positions are filed.
    ASSERT_EQ(lauf->Positionen.size(), 2);
    for (TVubPosition* p : lauf->Positionen) {
        EXPECT_EQ(p->Menge, 1);
        EXPECT_EQ(p->CADObjekt, &punkt);
        // The sub-positions are filed flat, each with the quantity and the object of the point,
        // and have none below them.
        EXPECT_FALSE(p->HasUnterpositionen());
        p->ClearCADObjekt();
    }
    EXPECT_EQ(lauf->Positionen[1]->Name, QStringLiteral("Stutzen"));
}

TEST_F(Schichtlauf, AnExceptionIsShownAndTheNextObjectFollows)
{
    // A Leistung with a script always opens the variant dialog.
    leistung({htDachpunkte, 1}, "Schneefang", "Schneefang am $DACHORT")->Script = {QStringLiteral("begin end.")};
    // Counts the dialog calls, to prove that the second point was really reached after the first
    // one failed.
    int aufrufe = 0;
    // The first call throws in the middle of the evaluation, the second accepts the offer.
    VariantDialogHook = [&aufrufe](TVubLeistung&, TVariantChoices*, bool, TCADBase*, bool) -> bool {
        if (++aufrufe == 1)
            throw EConvertError(QStringLiteral("kaputt"));
        return true;
    };
    TDachpunkt a, b;
    lauf->Punkttyp = TDachPunktTyp(1);
    // The evaluator itself has to catch the exception: if it came out here, the test would end
    // before the second point.
    lauf->AuswertenPunkt(&a);
    lauf->AuswertenPunkt(&b);
    EXPECT_EQ(aufrufe, 2);
    ASSERT_FALSE(boxes.messages.isEmpty());
    EXPECT_EQ(boxes.messages.first(), QStringLiteral("Es ist ein Fehler aufgetreten\rTyp: EConvertError\rMeldung : kaputt"));
    EXPECT_EQ(boxes.types.first(), TMsgDlgType::mtInformation);
    // The failed point leaves no half-made position behind; the one found belongs to the second.
    ASSERT_EQ(lauf->Positionen.size(), 1);
    lauf->Positionen.first()->ClearCADObjekt();
}

// The shipped covering pool, with a user who takes what the variant dialog
// offers.
class SampleSchichtlauf : public SampleFixture {
protected:
    void SetUp() override
    {
        SampleFixture::SetUp();
        ResetLVAbbruchStatus();
        // Accepts what the dialog offers, so the shipped variants need no test-made choices.
        VariantDialogHook = NimmAngebot;
        projekt = new TProjekt;
        AktuellesProjekt = projekt;
    }
    void TearDown() override
    {
        VariantDialogHook = nullptr;
        delete AktuellesProjekt;
        AktuellesProjekt = nullptr;
        ResetLVAbbruchStatus();
        SampleFixture::TearDown();
    }
    TProjekt* projekt = nullptr;
};

TEST_F(SampleSchichtlauf, APositionMadeAnewKeepsQuantityLinkAndTimes)
{
    auto* dach = new TDach;
    projekt->Add(dach);
    TFlaeche* flaeche = MakeFlaeche({{0, 0}, {7, 0}, {7, 6}, {0, 6}});
    dach->Add(flaeche);

    auto* gruppe = new TVubTitel;
    projekt->Positionsgruppen->Add(gruppe);
    // Name and pool file must fit an entry of the sample pool. The quantity 12.5 differs on
    // purpose from the 42 of the face, to show that the old value is kept and not measured again.
    TVubPosition* alt = position("Tondachziegeldeckung mit Lattung und Unterdeckung", {htDachflaechen, 1}, 12.5);
    alt->Datenpool = pool(QStringLiteral("Eindeckung/Tondachziegel.json"));
    alt->SetCADObjekt(flaeche);
    // Three kinds of lines: this one has to vanish with the old position, while the two base times
    // below are carried over, including the unit spelling "Min (W)".
    zeile(*alt, "Alte Latte", "lfm", 3);
    zeile(*alt, "Baustellenzeit Basis", "min (B)", 9);
    zeile(*alt, "Werkstattzeit Basis", "Min (W)", 4);
    // A neighbour in front puts the old position at index 1, so a new one put first or appended
    // after a leftover would be noticed.
    gruppe->Add(position("Vorher", {htDachflaechen, 1}, 1));
    gruppe->Add(alt);
    // The LV titles are built before the exchange and therefore list the old position, which the
    // exchange has to replace there too.
    projekt->BuildLVTitel();

    // The old position is gone after this call; alt must not be used any further.
    TVubPosition* neu = CreatePositionAmObjekt(*gruppe, alt);
    ASSERT_TRUE(neu) << messages.join(u'|').toStdString();
    EXPECT_EQ(gruppe->IndexOf(neu), 1);
    EXPECT_EQ(gruppe->Count(), 2);
    EXPECT_EQ(neu->Name, QStringLiteral("Tondachziegeldeckung mit Lattung und Unterdeckung"));
    EXPECT_EQ(neu->Menge, 12.5);
    EXPECT_EQ(neu->GetCADObjekt(), flaeche);
    EXPECT_EQ(neu->Datenpool, pool(QStringLiteral("Eindeckung/Tondachziegel.json")));
    QStringList zeilen;
    for (int i = 0; i < neu->Count(); ++i)
        zeilen << neu->Zeile(i)->Name + u'/' + neu->Zeile(i)->Mengeneinheit + u'/' + QString::number(neu->Zeile(i)->Menge);
    EXPECT_FALSE(zeilen.join(u'|').contains(QStringLiteral("Alte Latte")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Baustellenzeit Basis/min (B)/9"))) << zeilen.join(u'|').toStdString();
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Werkstattzeit Basis/Min (W)/4")));
    EXPECT_GT(zeilen.size(), 3) << "the new Leistung's own lines";
    // The LV titles list the new position, not the freed one.
    ASSERT_TRUE(projekt->LVTitel && projekt->LVTitel->Count() == 1);
    TVubBase* lvTitel = projekt->LVTitel->Child(0);
    // The LV groups positions under summaries, so the single ones are collected through
    // Einzelpositionen. Two are expected: the neighbour and the new one.
    QList<TVubPosition*> gelistet;
    for (int i = 0; i < lvTitel->Count(); ++i)
        if (auto* s = dynamic_cast<TVubPosition*>(lvTitel->Child(i)); s && s->Einzelpositionen)
            gelistet += *s->Einzelpositionen;
    EXPECT_TRUE(gelistet.contains(neu));
    EXPECT_EQ(gelistet.size(), 2);
}

} // namespace
