// The take-off classes of the printed take-off: which list an area goes
// into, the numbers it gets, the class sums and their lines, the summary.
#include "AufmassFlaechenTestSupport.h"

#include "building/Dach.h"
#include "building/Flachdach.h"
#include "cad/Flachdachwand.h"
#include "foundation/globals.h"
#include "project/AufmassBerichtFlaechen.h"

using namespace flaechentest;

namespace {

class AufmassKlassen : public BerichtFixture {
protected:
    // BerichtFixture::SetUp has to run first, because TestBericht is built on *projekt. GoogleTest
    // makes a new fixture for each test, so lists, numbers and sums start afresh in each one.
    void SetUp() override
    {
        BerichtFixture::SetUp();
        listen = std::make_unique<TestBericht>(*projekt);
    }
    std::unique_ptr<TestBericht> listen;

    // The class section's total: every area of the list added, as the report does.
    double Summiere(TAufmassFlaechenliste liste)
    {
        // Only Listensumme goes back to 0 here. Klassensummen keeps what earlier calls added, so a
        // test can sum several lists and still check the class sums of the first.
        listen->B.Listensumme = 0;
        for (TFlaeche* f : listen->Liste(liste))
            AddiereKlassensumme(listen->B, liste, *f);
        return listen->B.Listensumme;
    }
};

// Turns each line into "text value", and a blank line into "-", so a whole block can be compared
// as one list. arg() without a precision writes a whole quantity without decimals, as in "Summe
// Kleindachflächen 12".
QStringList Texte(const std::vector<TAufmassSummenzeile>& zeilen)
{
    QStringList texte;
    for (const auto& z : zeilen)
        texte << (z.Leerzeile ? QStringLiteral("-") : QStringLiteral("%1 %2").arg(z.Text).arg(z.Wert));
    return texte;
}

TEST_F(AufmassKlassen, EveryKindGoesIntoItsList)
{
    struct Fall {
        const char* was;
        TFlaechenTyp typ;
        TInternalType unterTyp;
        double menge;
        TAufmassFlaechenliste liste;
    };
    // The sub type mostly outranks the size: a dormer roof of 4 m² and a chimney wall of 2 m² do
    // not count as small. A chimney roof has no list of its own and goes by its size. The limit
    // itself still belongs to the small roofs, so 10 m² is small.
    const Fall faelle[] = {
        {"standard roof", ftDach, itNone, 20, aflStandardDach},
        {"small roof at the limit", ftDach, itNone, 10, aflKleinDach},
        {"chimney roof by size", ftDach, itKamin, 20, aflStandardDach},
        {"dormer roof of any size", ftDach, itGaube, 4, aflGaubendach},
        {"visible boarding", ftDach, itSichtSchalung, 4, aflSichtschalung},
        {"boarding", ftDach, itNichtSichtSchalung, 40, aflSchalung},
        {"roof cut-out", ftDach, itFehl, 2, aflFehlDach},
        {"flat roof", ftFlachdach, itNone, 4, aflFlachdach},
        {"window", ftFenster, itNone, 1, aflDachfenster},
        {"wall", ftWand, itNone, 20, aflWaende},
        {"small wall", ftWand, itNone, 8, aflKleinWaende},
        {"dormer wall", ftWand, itGaube, 20, aflGaubenwaende},
        {"chimney wall", ftWand, itKamin, 2, aflKaminwaende},
        {"wall cut-out", ftWand, itFehl, 3, aflFehlWaende},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // A new report for each case, so that the number checked below is 1 every time and no
        // earlier case fills a list.
        TestBericht l(*projekt);
        // One side is always 4, so the other follows from the quantity: 20 m² gives 4 × 5, 2 m²
        // gives 4 × 0.5.
        auto flaeche = Rechteck(4, f.menge / 4, 0, 0, f.typ, f.unterTyp);
        KlassifiziereFlaeche(l.B, *flaeche, 0);
        // Going through all the lists also catches an area that lands in a second list besides the
        // expected one.
        for (int i = 0; i < AufmassFlaechenlistenAnzahl; ++i)
            EXPECT_EQ(l.Enthaelt(TAufmassFlaechenliste(i), flaeche.get()), i == f.liste) << AufmassListenUeberschrift(TAufmassFlaechenliste(i)).toStdString();
        EXPECT_EQ(flaeche->Nummer, 1);
    }
    // Openings and areas outside the take-off are listed nowhere.
    auto oeffnung = Rechteck(2, 2, 0, 0, ftOeffnung);
    auto aussen = Dachflaeche(20);
    // At 20 m² this would be a standard roof area; only the cleared output flag keeps it out of
    // the lists.
    aussen->Flags &= ~cfAufmassAusgabe;
    KlassifiziereFlaeche(listen->B, *oeffnung, 0);
    KlassifiziereFlaeche(listen->B, *aussen, 0);
    for (const auto& l : listen->B.Flaechenlisten)
        EXPECT_TRUE(l.empty());
}

TEST_F(AufmassKlassen, FlatRoofWallsByKind)
{
    struct Fall {
        const char* was;
        TFlachdachWandTyp wandtyp;
        TInternalType unterTyp;
        TAufmassFlaechenliste liste;
    };
    const Fall faelle[] = {
        {"parapet", fdwtAttika, itNone, aflFlachdachwaende},
        {"verge", fdwtOrtgang, itNone, aflFlachdachwaende},
        {"eaves", fdwtTraufe, itNone, aflFlachdachwaende},
        {"parapet inner wall", fdwtAttika, itAttikaInnen, aflAttikaInnen},
        {"parapet crown", fdwtAttika, itAttikaKrone, aflAttikaKronen},
        {"small parapet is no small wall", fdwtAttika, itNone, aflFlachdachwaende},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TestBericht l(*projekt);
        // Each wall is 2 × 1 = 2 m², a size at which an ordinary wall goes to the small walls (8
        // m² already does above). The sub type comes before Wandtyp: the same fdwtAttika reaches
        // three different lists depending on it.
        auto wand = Wand<TFlachdachwand>(0, 2, 0, 1, f.unterTyp);
        wand->Wandtyp = f.wandtyp;
        KlassifiziereFlaeche(l.B, *wand, 0);
        EXPECT_TRUE(l.Enthaelt(f.liste, wand.get()));
    }
}

TEST_F(AufmassKlassen, SmallRoofWithDeductedCutOut)
{
    // 12 m² less a 3 m² cut-out is 9 m²: small at the limit 10.
    TFlaeche* dach = InsHaus(Dachflaeche(12));
    TFlaeche* fehl = FehlflaecheIn(*dach, 3);
    listen->B.SammleAufmassFlaechen(*haus);
    EXPECT_EQ(listen->Liste(aflKleinDach), std::vector<TFlaeche*>{dach});
    EXPECT_EQ(listen->Liste(aflFehlDach), std::vector<TFlaeche*>{fehl});
    EXPECT_TRUE(listen->Liste(aflStandardDach).empty());

    // The list sum is net, 12 - 3 = 9, while KleinBrutto and KleinFehl keep the two parts apart
    // for the three printed lines.
    EXPECT_DOUBLE_EQ(Summiere(aflKleinDach), 9);
    EXPECT_DOUBLE_EQ(listen->B.Klassensummen.KleinBrutto, 12);
    EXPECT_DOUBLE_EQ(listen->B.Klassensummen.KleinFehl, 3);
    EXPECT_EQ(Texte(AufmassKlassensummenzeilen(aflKleinDach, listen->B.Klassensummen)),
              QStringList({"Summe Kleindachflächen 12", "Summe Fehlflächen Kleindachflächen -3",
                           "Gesamt Kleindachflächen 9"}));
    // The cut-out list adds its own areas only.
    EXPECT_DOUBLE_EQ(Summiere(aflFehlDach), 3);
    EXPECT_DOUBLE_EQ(listen->B.Klassensummen.KleinBrutto, 12);
    QString label;
    // The short name joins the prefix of the class with the number in that list, so it is only
    // complete after the areas have been collected.
    dach->GetKurzname(label);
    EXPECT_EQ(label, QStringLiteral("DKl. 1"));
}

TEST_F(AufmassKlassen, SmallCutOutIsListedButDeductedNowhere)
{
    TFlaeche* dach = InsHaus(Dachflaeche(50));
    TFlaeche* fehl = FehlflaecheIn(*dach, 2);
    listen->B.SammleAufmassFlaechen(*haus);
    EXPECT_TRUE(listen->Enthaelt(aflFehlDach, fehl));
    EXPECT_TRUE(listen->Enthaelt(aflStandardDach, dach));
    // At 2 m² the cut-out stays below what is deducted, unlike the 3 m² in the test before, so the
    // sum is 50 and not 48. With nothing deducted, the gross and cut-out lines drop out and only
    // the "Gesamt" line is left.
    EXPECT_DOUBLE_EQ(Summiere(aflStandardDach), 50);
    EXPECT_DOUBLE_EQ(listen->B.Klassensummen.StandardFehl, 0);
    EXPECT_DOUBLE_EQ(AufmassFehlflaechenAbzug(*dach), 0);
    EXPECT_EQ(Texte(AufmassKlassensummenzeilen(aflStandardDach, listen->B.Klassensummen)), QStringList({"Gesamt Dachflächen Standard 50"}));
}

TEST_F(AufmassKlassen, FlatRoofNetLineHasItsOwnText)
{
    auto flach = Rechteck(5, 4, 0, 0, ftFlachdach);
    FehlflaecheIn(*flach, 3);
    // Only the roof itself is classified. The 3 m² still come off, because the deduction is worked
    // out from the cut-outs inside the roof and not from the cut-out list.
    KlassifiziereFlaeche(listen->B, *flach, 0);
    Summiere(aflFlachdach);
    EXPECT_EQ(Texte(AufmassKlassensummenzeilen(aflFlachdach, listen->B.Klassensummen)),
              QStringList({"Summe Dachflächen Flachdach 20", "Summe Fehlflächen Dachflächen Flachdach -3",
                           "Gesamt Dachflächen Flachdach 17"}));
}

TEST_F(AufmassKlassen, OtherListsCloseWithOneSumLine)
{
    EXPECT_TRUE(AufmassKlassensummenzeilen(aflWaende, listen->B.Klassensummen).empty());
    EXPECT_EQ(AufmassListensumme(aflGaubenwaende, 12.5), QStringLiteral("Summe Gaubenwände : 12,500 qm"));
}

TEST_F(AufmassKlassen, SummaryPageNeedsTwoClassesGrandTotalsNeedSmallOrDormer)
{
    TAufmassKlassensummen nurStandard;
    nurStandard.StandardBrutto = 50;
    EXPECT_FALSE(AufmassGesamtauflistungNoetig(nurStandard));

    TAufmassKlassensummen standardUndFlach = nurStandard;
    standardUndFlach.FlachdachBrutto = 20;
    EXPECT_TRUE(AufmassGesamtauflistungNoetig(standardUndFlach));
    EXPECT_EQ(Texte(AufmassGesamtauflistung(standardUndFlach)),
              QStringList({"Gesamtsumme Dachflächen Standard 50", "-", "Gesamtsumme Dachflächen Flachdach 20", "-"}));

    TAufmassKlassensummen mitKlein = standardUndFlach;
    // Cut-outs are stored as positive amounts; the minus sign appears only in the printed lines.
    mitKlein.StandardFehl = 5;
    mitKlein.KleinBrutto = 8;
    // The grand totals leave the flat roof out: 50 + 8 = 58 gross, less 5 is 53, without the flat
    // roof's 20. The first of the two blank lines closes the last class, the second sets the
    // totals apart.
    EXPECT_EQ(Texte(AufmassGesamtauflistung(mitKlein)),
              QStringList({"Dachflächen 50", "abzgl. Fehlflächen -5", "Gesamtsumme Dachflächen Standard 45", "-",
                           "Gesamtsumme Dachflächen Flachdach 20", "-", "Gesamtsumme Kleindachflächen 8", "-", "-",
                           "Gesamtsumme aller Dachflächen 58", "Gesamtsumme aller Fehlflächen -5",
                           "Gesamtsumme 53"}));
}

TEST_F(AufmassKlassen, DormerWallsAreNumberedInTheirOwnList)
{
    // Plain and dormer walls alternate on purpose. With one count for all walls the second dormer
    // wall would be number 4; counted within its list it is GW 2.
    InsHaus(Wand(0, 5, 0, 3));
    TFlaeche* gw1 = InsHaus(Wand(0, 2, 3, 4, itGaube));
    InsHaus(Wand(0, 6, 0, 3));
    TFlaeche* gw2 = InsHaus(Wand(2, 4, 3, 4, itGaube));
    listen->B.SammleAufmassFlaechen(*haus);
    ASSERT_EQ(listen->Liste(aflGaubenwaende), (std::vector<TFlaeche*>{gw1, gw2}));
    QString a, b;
    gw1->GetKurzname(a);
    gw2->GetKurzname(b);
    EXPECT_EQ(a, QStringLiteral("GW 1"));
    EXPECT_EQ(b, QStringLiteral("GW 2"));
    EXPECT_EQ(listen->Liste(aflWaende).size(), 2u);
}

TEST_F(AufmassKlassen, RisingWallsKeepThePiecesAboveTheDeck)
{
    auto* flachdach = new TFlachDach();
    projekt->Add(flachdach);
    auto wand = Wand<TFlachdachwand>(0, 4, 0, 3);
    wand->Wandtyp = fdwtAufGWand;
    // The raw pointer is kept because release() hands the wall to the flat roof; it is needed
    // below to tell the original from the piece.
    TFlachdachwand* roh = wand.get();
    flachdach->Add(wand.release());

    // The wall runs from 0 to 3 over a length of 4. With the deck at 1, the piece left is 4 × 2 =
    // 8 m², and it is a new area rather than the wall itself.
    flachdach->OberkanteTragdecke = 1;
    listen->B.SammleAufmassFlaechen(*flachdach);
    ASSERT_EQ(listen->Liste(aflAufgehendeWaende).size(), 1u);
    TFlaeche* stueck = listen->Liste(aflAufgehendeWaende)[0];
    EXPECT_NE(stueck, roh);
    EXPECT_NEAR(stueck->GetMenge(true), 8, 1e-9);
    EXPECT_EQ(stueck->Nummer, 1);
    for (int i = 0; i < stueck->Count(); ++i)
        EXPECT_GE(stueck->Punkt(i)->Z, 1 - 1e-9) << i;

    TestBericht darueber(*projekt);
    // The deck now lies above the wall's top at 3, so nothing of it remains to be listed.
    flachdach->OberkanteTragdecke = 5;
    darueber.B.SammleAufmassFlaechen(*flachdach);
    EXPECT_TRUE(darueber.Liste(aflAufgehendeWaende).empty());
}

TEST_F(AufmassKlassen, BoardingPiecesGetTheirSubTypeWhenAsked)
{
    TCADBase* sicht = haus->GetTeilliste(tlSichtschalung);
    TCADBase* nichtSicht = haus->GetTeilliste(tlNichtSichtschalung);
    ASSERT_TRUE(sicht && nichtSicht);
    TFlaeche* s = Dachflaeche(6).release();
    TFlaeche* n = Dachflaeche(7).release();
    sicht->Add(s);
    nichtSicht->Add(n);

    // With the setting off, only the visible boarding gets its sub type and is listed; the other
    // piece keeps itNone.
    UserSettings.aoSchalung = false;
    listen->B.SammleAufmassFlaechen(*haus);
    EXPECT_EQ(s->GetUnterTyp(), itSichtSchalung);
    EXPECT_EQ(n->GetUnterTyp(), itNone);
    EXPECT_EQ(listen->Liste(aflSichtschalung), std::vector<TFlaeche*>{s});
    EXPECT_TRUE(listen->Liste(aflSchalung).empty());

    UserSettings.aoSchalung = true;
    // A second report is needed, as the first one still holds what it collected under the old
    // setting.
    TestBericht beide(*projekt);
    beide.B.SammleAufmassFlaechen(*haus);
    EXPECT_EQ(beide.Liste(aflSchalung), std::vector<TFlaeche*>{n});
    AddiereKlassensumme(beide.B, aflSchalung, *n);
    EXPECT_DOUBLE_EQ(beide.B.Listensumme, 7);
    EXPECT_DOUBLE_EQ(beide.B.Klassensummen.Schalung, 7);
}

} // namespace
