// The take-off classes of the printed take-off: which list an area goes
// into, the numbers it gets, the class sums and their lines, the summary.
#include "AufmassBerichtTestSupport.h"

#include "building/Dach.h"
#include "building/Flachdach.h"
#include "cad/Flachdachwand.h"
#include "foundation/globals.h"
#include "project/AufmassBerichtFlaechen.h"

using namespace berichttest;

namespace {

// Fixture for the class lists. GoogleTest builds a new object for each test, so the lists, the
// numbers and the running sums in listen start fresh. A test classifies or collects areas first,
// then adds a list up with Summiere, and then reads listen.Summen or turns the sums into text
// lines.
class AufmassKlassen : public BerichtFixture {
protected:
    // Holds the lists and the sums together. Collecting a second time would add to what is already
    // there, so tests that compare two runs use a second local object.
    TAufmassFlaechenlisten listen;

    // The class section's sums: every area of the list added, as the report does.
    double Summiere(TAufmassListe liste)
    {
        // AddiereKlassensumme does two things: it returns the net amount of the area and books
        // gross and deduction into listen.Summen. The lists must therefore be filled before, and
        // checks on Summen come after this call.
        double summe = 0;
        for (TFlaeche* f : listen.Liste(liste))
            summe += listen.AddiereKlassensumme(liste, *f);
        return summe;
    }
};

QStringList Texte(const std::vector<TAufmassSummenzeile>& zeilen)
{
    // Flattens sum lines to strings so that a whole block can be compared at once. A blank line
    // becomes "-", which makes separators part of the comparison; a whole value prints without
    // decimals, as in "Gesamt Kleindachflächen 9".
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
        TAufmassListe liste;
    };
    // The sub-type wins over the size where a list of its own exists: a dormer roof of 4 m² and a
    // chimney wall of 2 m² do not land in the small lists. A chimney roof has no such list, so its
    // 20 m² make it a standard roof. Exactly 10 m² still counts as small.
    const Fall faelle[] = {
        {"standard roof", ftDach, itNone, 20, alDach},
        {"small roof at the limit", ftDach, itNone, 10, alKleinDach},
        {"chimney roof by size", ftDach, itKamin, 20, alDach},
        {"dormer roof of any size", ftDach, itGaube, 4, alGaubendach},
        {"visible boarding", ftDach, itSichtSchalung, 4, alSichtschalung},
        {"boarding", ftDach, itNichtSichtSchalung, 40, alSchalung},
        {"roof cut-out", ftDach, itFehl, 2, alFehlDach},
        {"flat roof", ftFlachdach, itNone, 4, alFlachdach},
        {"window", ftFenster, itNone, 1, alDachfenster},
        {"wall", ftWand, itNone, 20, alWand},
        {"small wall", ftWand, itNone, 8, alKleinWand},
        {"dormer wall", ftWand, itGaube, 20, alGaubenwand},
        {"chimney wall", ftWand, itKamin, 2, alKaminwand},
        {"wall cut-out", ftWand, itFehl, 3, alFehlWand},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // New lists for each case, because the number is checked to be 1 below. With shared lists
        // the chimney roof would follow the standard roof in alDach and get 2.
        TAufmassFlaechenlisten l;
        // One side is fixed at 4 m and the other derived, so the area comes out as menge: 10 m² is
        // 4 by 2.5 m.
        auto flaeche = Rechteck(4, f.menge / 4, 0, 0, f.typ, f.unterTyp);
        l.KlassifiziereFlaeche(*flaeche, 0);
        // Goes through all lists, not just the expected one, so an area that is entered twice
        // fails as well.
        for (int i = 0; i < AufmassListenAnzahl; ++i)
            EXPECT_EQ(l.Enthaelt(TAufmassListe(i), flaeche.get()), i == f.liste) << AufmassListenUeberschrift(TAufmassListe(i)).toStdString();
        EXPECT_EQ(flaeche->Nummer, 1);
    }
    // Openings and areas outside the take-off are listed nowhere.
    auto oeffnung = Rechteck(2, 2, 0, 0, ftOeffnung);
    auto aussen = Dachflaeche(20);
    // Clears the one flag and leaves the rest. With the flag set, a roof of 20 m² would go into
    // alDach, as the first table row shows.
    aussen->Flags &= ~cfAufmassAusgabe;
    listen.KlassifiziereFlaeche(*oeffnung, 0);
    listen.KlassifiziereFlaeche(*aussen, 0);
    for (const auto& l : listen.Listen)
        EXPECT_TRUE(l.empty());
}

TEST_F(AufmassKlassen, FlatRoofWallsByKind)
{
    struct Fall {
        const char* was;
        TFlachdachWandTyp wandtyp;
        TInternalType unterTyp;
        TAufmassListe liste;
    };
    // Three rows share the wall type fdwtAttika and differ in the sub-type, so the sub-type has to
    // be looked at before the wall type.
    const Fall faelle[] = {
        {"parapet", fdwtAttika, itNone, alFlachdachwand},
        {"verge", fdwtOrtgang, itNone, alFlachdachwand},
        {"eaves", fdwtTraufe, itNone, alFlachdachwand},
        {"parapet inner wall", fdwtAttika, itAttikaInnen, alAttikaInnen},
        {"parapet crown", fdwtAttika, itAttikaKrone, alAttikaKrone},
        {"small parapet is no small wall", fdwtAttika, itNone, alFlachdachwand},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TAufmassFlaechenlisten l;
        // The wall is 2 m wide and 1 m high. A plain wall of 8 m² already counts as small, but
        // size plays no part for flat roof walls.
        auto wand = Wand<TFlachdachwand>(0, 2, 0, 1, f.unterTyp);
        wand->Wandtyp = f.wandtyp;
        l.KlassifiziereFlaeche(*wand, 0);
        EXPECT_TRUE(l.Enthaelt(f.liste, wand.get()));
    }
}

TEST_F(AufmassKlassen, SmallRoofWithDeductedCutOut)
{
    // 12 m² less a 3 m² cut-out is 9 m²: small at the limit 10.
    TFlaeche* dach = InsHaus(Dachflaeche(12));
    TFlaeche* fehl = FehlflaecheIn(*dach, 3);
    // Collecting walks the house and enters the roof and its cut-out into separate lists. The roof
    // is sorted by its net area, so 12 m² gross does not make it a standard roof.
    listen.SammleAufmassFlaechen(*haus);
    EXPECT_EQ(listen.Liste(alKleinDach), std::vector<TFlaeche*>{dach});
    EXPECT_EQ(listen.Liste(alFehlDach), std::vector<TFlaeche*>{fehl});
    EXPECT_TRUE(listen.Liste(alDach).empty());

    // The returned amount is net, 12 - 3 = 9, while Summen keeps the 12 and the 3 apart. The three
    // text lines below need both parts.
    EXPECT_DOUBLE_EQ(Summiere(alKleinDach), 9);
    EXPECT_DOUBLE_EQ(listen.Summen.KleinBrutto, 12);
    EXPECT_DOUBLE_EQ(listen.Summen.KleinFehl, 3);
    EXPECT_EQ(Texte(AufmassKlassensummenzeilen(alKleinDach, listen.Summen)),
              QStringList({"Summe Kleindachflächen 12", "Summe Fehlflächen Kleindachflächen -3",
                           "Gesamt Kleindachflächen 9"}));
    // The cut-out list adds its own areas only.
    EXPECT_DOUBLE_EQ(Summiere(alFehlDach), 3);
    // Still 12 after the cut-out list was added. If that list also booked into the roof sums, the
    // same 3 m² would count twice.
    EXPECT_DOUBLE_EQ(listen.Summen.KleinBrutto, 12);
    QString label;
    // The short name joins the prefix of the list with the number given while collecting, so it is
    // valid after SammleAufmassFlaechen.
    dach->GetKurzname(label);
    EXPECT_EQ(label, QStringLiteral("DKl. 1"));
}

TEST_F(AufmassKlassen, SmallCutOutIsListedButDeductedNowhere)
{
    TFlaeche* dach = InsHaus(Dachflaeche(50));
    // 2 m² stays below the size that is deducted, unlike the 3 m² of the test before. The net area
    // remains 50, and with no deduction the three sum lines shrink to the closing one.
    TFlaeche* fehl = FehlflaecheIn(*dach, 2);
    listen.SammleAufmassFlaechen(*haus);
    EXPECT_TRUE(listen.Enthaelt(alFehlDach, fehl));
    EXPECT_TRUE(listen.Enthaelt(alDach, dach));
    EXPECT_DOUBLE_EQ(Summiere(alDach), 50);
    EXPECT_DOUBLE_EQ(listen.Summen.DachFehl, 0);
    EXPECT_DOUBLE_EQ(AufmassFehlflaechenAbzug(*dach), 0);
    EXPECT_EQ(Texte(AufmassKlassensummenzeilen(alDach, listen.Summen)), QStringList({"Gesamt Dachflächen Standard 50"}));
}

TEST_F(AufmassKlassen, FlatRoofNetLineHasItsOwnText)
{
    auto flach = Rechteck(5, 4, 0, 0, ftFlachdach);
    FehlflaecheIn(*flach, 3);
    // The roof is classified directly and never joins the house. The deduction still works, since
    // it comes from the cut-outs hanging on the area and not from the cut-out list: 20 - 3 = 17.
    listen.KlassifiziereFlaeche(*flach, 0);
    Summiere(alFlachdach);
    EXPECT_EQ(Texte(AufmassKlassensummenzeilen(alFlachdach, listen.Summen)),
              QStringList({"Summe Dachflächen Flachdach 20", "Summe Fehlflächen Dachflächen Flachdach -3",
                           "Gesamt Dachflächen Flachdach 17"}));
}

TEST_F(AufmassKlassen, OtherListsCloseWithOneSumLine)
{
    // Walls have no gross and deduction lines. Such lists close with the single line of
    // AufmassListensumme, which prints three decimals and a comma.
    EXPECT_TRUE(AufmassKlassensummenzeilen(alWand, listen.Summen).empty());
    EXPECT_EQ(AufmassListensumme(alGaubenwand, 12.5), QStringLiteral("Summe Gaubenwände : 12,500 qm"));
}

TEST_F(AufmassKlassen, SummaryPageNeedsTwoClassesGrandTotalsNeedSmallOrDormer)
{
    // The sums are filled by hand here, without any areas, so the rules for the summary are
    // checked apart from the classification.
    TAufmassKlassensummen nurStandard;
    nurStandard.DachBrutto = 50;
    EXPECT_FALSE(AufmassGesamtauflistungNoetig(nurStandard));

    TAufmassKlassensummen standardUndFlach = nurStandard;
    standardUndFlach.FlachdachBrutto = 20;
    // A second class with a sum above zero makes the summary worthwhile. Without small or dormer
    // roofs it ends after the class totals, with a blank line behind each class.
    EXPECT_TRUE(AufmassGesamtauflistungNoetig(standardUndFlach));
    EXPECT_EQ(Texte(AufmassGesamtauflistung(standardUndFlach)),
              QStringList({"Gesamtsumme Dachflächen Standard 50", "-", "Gesamtsumme Dachflächen Flachdach 20", "-"}));

    // A class with a deduction prints gross, deduction and total; one without prints its total
    // alone. The grand total takes 50 + 8 = 58 and leaves the flat roof's 20 out; less the 5 m² of
    // cut-outs it is 53.
    TAufmassKlassensummen mitKlein = standardUndFlach;
    mitKlein.DachFehl = 5;
    mitKlein.KleinBrutto = 8;
    EXPECT_EQ(Texte(AufmassGesamtauflistung(mitKlein)),
              QStringList({"Dachflächen 50", "abzgl. Fehlflächen -5", "Gesamtsumme Dachflächen Standard 45", "-",
                           "Gesamtsumme Dachflächen Flachdach 20", "-", "Gesamtsumme Kleindachflächen 8", "-", "-",
                           "Gesamtsumme aller Dachflächen 58", "Gesamtsumme aller Fehlflächen -5",
                           "Gesamtsumme 53"}));
}

TEST_F(AufmassKlassen, DormerWallsAreNumberedInTheirOwnList)
{
    // Plain and dormer walls alternate on purpose. The second dormer wall is the fourth one added
    // and must still become "GW 2", because numbers count within a list and not over all walls.
    InsHaus(Wand(0, 5, 0, 3));
    TFlaeche* gw1 = InsHaus(Wand(0, 2, 3, 4, itGaube));
    InsHaus(Wand(0, 6, 0, 3));
    TFlaeche* gw2 = InsHaus(Wand(2, 4, 3, 4, itGaube));
    listen.SammleAufmassFlaechen(*haus);
    ASSERT_EQ(listen.Liste(alGaubenwand), (std::vector<TFlaeche*>{gw1, gw2}));
    QString a, b;
    gw1->GetKurzname(a);
    gw2->GetKurzname(b);
    EXPECT_EQ(a, QStringLiteral("GW 1"));
    EXPECT_EQ(b, QStringLiteral("GW 2"));
    EXPECT_EQ(listen.Liste(alWand).size(), 2u);
}

TEST_F(AufmassKlassen, RisingWallsKeepThePiecesAboveTheDeck)
{
    auto* flachdach = new TFlachDach();
    projekt->Add(flachdach);
    auto wand = Wand<TFlachdachwand>(0, 4, 0, 3);
    wand->Wandtyp = fdwtAufGWand;
    // Raw pointer kept for the comparison below, since release() hands the wall over to the flat
    // roof.
    TFlachdachwand* roh = wand.get();
    flachdach->Add(wand.release());

    // The deck at 1 m cuts the wall that runs from 0 to 3 m. What remains is 4 m by 2 m, the 8 m²
    // expected below.
    flachdach->OberkanteTragdecke = 1;
    listen.SammleAufmassFlaechen(*flachdach);
    ASSERT_EQ(listen.Liste(alAufgehendeWand).size(), 1u);
    TFlaeche* stueck = listen.Liste(alAufgehendeWand)[0];
    // The list holds a cut piece instead of the wall itself, so pointers from this list must not
    // be compared with the model's walls.
    EXPECT_NE(stueck, roh);
    EXPECT_NEAR(stueck->GetMenge(true), 8, 1e-9);
    EXPECT_EQ(stueck->Nummer, 1);
    RPunkt min, max;
    stueck->GetMinMax(min, max);
    EXPECT_NEAR(min.Z, 1, 1e-9);

    TAufmassFlaechenlisten darueber;
    // The deck now lies above the wall's top edge at 3 m. Nothing is left to list, and no empty
    // piece may be entered.
    flachdach->OberkanteTragdecke = 5;
    darueber.SammleAufmassFlaechen(*flachdach);
    EXPECT_TRUE(darueber.Liste(alAufgehendeWand).empty());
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

    UserSettings.aoSchalung = false;
    listen.SammleAufmassFlaechen(*haus);
    // Collecting writes the sub-type into the faces of the two part lists. With the option off,
    // the boarding that is not visible is passed over and keeps itNone.
    EXPECT_EQ(s->GetUnterTyp(), itSichtSchalung);
    EXPECT_EQ(n->GetUnterTyp(), itNone);
    EXPECT_EQ(listen.Liste(alSichtschalung), std::vector<TFlaeche*>{s});
    EXPECT_TRUE(listen.Liste(alSchalung).empty());

    UserSettings.aoSchalung = true;
    // Separate lists for the second run, because listen still holds the visible boarding from the
    // first.
    TAufmassFlaechenlisten beide;
    beide.SammleAufmassFlaechen(*haus);
    EXPECT_EQ(beide.Liste(alSchalung), std::vector<TFlaeche*>{n});
    EXPECT_DOUBLE_EQ(beide.AddiereKlassensumme(alSchalung, *n), 7);
    EXPECT_DOUBLE_EQ(beide.Summen.Schalung, 7);
}

} // namespace
