// Pitched-roof wind suction: coefficients, pitch ranges and the suction and
// clamping scheme of one area.
#include "flatroof/fdprotokollu.h"
#include "flatroof/sdwindsogflaeche.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Two roof forms, four ranges, pitches 15 to 45 and two directions; the
// second direction always sucks harder, and steeper rows less.
TWSCpeTabelle Tabelle()
{
    // The table is built in code so the expected values follow from one formula. Each test takes
    // its own copy and none depends on data outside the test.
    TWSCpeTabelle t;
    InitCpeTabelle(t);
    for (bool pf : {false, true})
        for (qint32 b = 1; b <= 4; ++b)
            for (qint32 n : {15, 25, 35, 45}) {
                // For a flat false, range 2 and pitch 25 this gives -2.0 + 0.5 + 0.2 = -1.3, and
                // the Ost row -1.31. Each combination yields a different value, so a lookup that
                // picks a wrong row shows up as a wrong number.
                const double basis = -2.0 + n / 50.0 + b / 10.0 + (pf ? 0.05 : 0);
                t.Zeilen.push_back({pf, b, n, QStringLiteral("Nord"), basis});
                t.Zeilen.push_back({pf, b, n, QStringLiteral("Ost"), basis - 0.01});
            }
    // A negative pitch marks a Lagerkehle row. It is the only one here, which is what lets the
    // later lookups show that a Lagerkehle and an ordinary edge read separate rows.
    t.Zeilen.push_back({false, 3, -30, QStringLiteral("Nord"), -0.9});
    t.Eindeutig = true;
    return t;
}

// Repeats the formula of Tabelle() with the 0.01 of the Ost row already taken off, since the
// lookup must return the smaller of the two directions. Change both places together.
double Erwartet(bool pf, qint32 b, qint32 n) { return -2.0 + n / 50.0 + b / 10.0 + (pf ? 0.05 : 0) - 0.01; }

TEST(WSCpe, LookupTakesTheSmallestOfTheNeighbouringPitches)
{
    const TWSCpeTabelle t = Tabelle();
    struct Fall {
        double Neigung;
        qint32 Gewaehlt; // the lower of the pitches taken; min over them is the lower one
    };
    // At 30.4 the neighbours are 25 and 35 with -1.31 and -1.11 for range 2, so the stronger
    // suction at 25 wins. The values are not interpolated. Pitches outside the table fall to its
    // nearest end: 10 takes 15 and 50 takes 45.
    for (const Fall& f : {Fall{30.4, 25}, Fall{32.5, 25}, Fall{25, 25}, Fall{10, 15}, Fall{50, 45}, Fall{45, 45}}) {
        double cpe = 1;
        ASSERT_TRUE(GetAussendruckbeiwert(t, false, false, 2, f.Neigung, cpe)) << f.Neigung;
        EXPECT_DOUBLE_EQ(cpe, Erwartet(false, 2, f.Gewaehlt)) << f.Neigung;
    }
    double cpe = 1;
    // The true roof form shifts the value by 0.05: at 40 the neighbours are 35 with -0.86 and 45
    // with -0.66, and the smaller is expected.
    ASSERT_TRUE(GetAussendruckbeiwert(t, true, false, 4, 40, cpe));
    EXPECT_DOUBLE_EQ(cpe, Erwartet(true, 4, 35));

    // With a Lagerkehle only its own rows count.
    ASSERT_TRUE(GetAussendruckbeiwert(t, false, true, 3, 40, cpe));
    EXPECT_DOUBLE_EQ(cpe, -0.9);
    // The output still holds -0.9 from the call before, so the zero checked next proves that a
    // failed lookup clears it.
    EXPECT_FALSE(GetAussendruckbeiwert(t, false, true, 2, 40, cpe));
    EXPECT_EQ(cpe, 0);
    TWSCpeTabelle leer;
    InitCpeTabelle(leer);
    EXPECT_FALSE(GetAussendruckbeiwert(leer, false, false, 1, 30, cpe));
    EXPECT_TRUE(leer.Quelle.startsWith("PLATZHALTER W1"));
}

TEST(WSZiegel, NumbersFromTexts)
{
    // Comma and point both count as decimal separator, and surrounding blanks are dropped.
    EXPECT_DOUBLE_EQ(ZahlAusText(" -1,2 "), -1.2);
    EXPECT_DOUBLE_EQ(ZahlAusText("0.375"), 0.375);
    EXPECT_EQ(ZahlAusText("abc"), 0);
    EXPECT_EQ(ZahlAusText(""), 0);
    // Texts that a number parser may turn into NaN or infinity must come back as 0, so that no
    // non-finite value enters the later arithmetic.
    EXPECT_EQ(ZahlAusText("nan"), 0);
    EXPECT_EQ(ZahlAusText("inf"), 0);
    EXPECT_EQ(ZahlAusText("-1e999"), 0);
}

TEST(WSZiegel, PitchRanges)
{
    struct Fall {
        const char* Bereich;
        double Neigung;
        bool Drin;
    };
    // Limits are compared with a small tolerance: 29.99996 counts as 30 and falls out of "<30",
    // while 29.9999 is still below it. A bare "45" means 45 and steeper, ">45" leaves 45 itself
    // out, and texts that form no valid range match nothing.
    const Fall faelle[] = {
        {"<30", 29.99996, false}, {"<30", 29.9999, true}, {"30-45", 30, true},  {"30-45", 45, true},
        {"30-45", 45.01, false},  {"45", 45, true},       {"45", 80, true},     {"45", 44.9, false},
        {">45", 45, false},       {">45", 45.1, true},    {"-30", 10, false},   {"30,5-45", 40, false},
        {"", 40, false},          {"abc", 40, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(InNeigungsbereich(QString::fromUtf8(f.Bereich), f.Neigung), f.Drin) << f.Bereich << " " << f.Neigung;

    bool gefunden = true;
    EXPECT_EQ(FindeNeigungsbereich({"<30", "30-45", "46"}, 35, gefunden), 1);
    EXPECT_TRUE(gefunden);
    // Without a match the index is still 0, which is also a valid hit, so callers have to look at
    // the flag. Only an empty list gives -1.
    EXPECT_EQ(FindeNeigungsbereich({"<30", "30-45"}, 45.5, gefunden), 0);
    EXPECT_FALSE(gefunden);
    EXPECT_EQ(FindeNeigungsbereich({}, 30, gefunden), -1);
    EXPECT_FALSE(gefunden);
}

TEST(WSZiegel, StandardClampByGroup)
{
    EXPECT_EQ(StandardklammerHaltekraft(1), 0.125);
    EXPECT_EQ(StandardklammerHaltekraft(2), 0.175);
    EXPECT_EQ(StandardklammerHaltekraft(3), 0.25);
    // Groups outside 1 to 3 fall back to the value of group 1.
    EXPECT_EQ(StandardklammerHaltekraft(4), 0.125);
    EXPECT_EQ(StandardklammerHaltekraft(0), 0.125);
}

TEST(WSKlammerschema, TilesPerClamp)
{
    // The ratio is cut down, not rounded: 2.999 tiles per clamp still means every second tile,
    // because 1:3 would set too few clamps. The sign is ignored, as the suction behind the ratio
    // is negative. Below one tile per clamp, and for NaN, there is no scheme and the result is -1.
    const std::pair<double, qint32> faelle[] = {{2.0, 2}, {2.999, 2}, {3.0, 3}, {1.0, 1}, {1.999, 1},
                                                {-2.5, 2}, {0.999, -1}, {std::nan(""), -1}};
    for (const auto& [z, schema] : faelle)
        EXPECT_EQ(KlammerschemaFuerZiegelJeKlammer(z), schema) << z;
}

// Holds one complete, calculable area. Each test changes only the inputs it is about and then
// calls Rechne(), which writes into the same result object again, so repeated runs also show that
// old results do not survive.
class WSFlaecheTest : public ::testing::Test {
protected:
    WSFlaecheTest()
    {
        objekt.h = 8;
        optionen.Windzone = 2; // q 0,65 up to 10 m inland
        optionen.Durchstroemungshemmend = false;
        optionen.Haltekraft = 0.125;
        ziegel.Deckbreite = 0.3;
        ziegel.Gewicht = 4;
        flaeche.Name = QStringLiteral("Dach 1 / Traufe");
        flaeche.Kantentyp = wkTraufe;
        flaeche.Dachneigung = 40;
        flaeche.Decklaenge = 0.33;
        // At 40° the Nord row is the smaller one and gives -1.2. The row at 65° serves the steep
        // roof test, and its 0 is the largest value, so it never wins against the others.
        cpe.Zeilen = {{false, 3, 40, QStringLiteral("Nord"), -1.2}, {false, 3, 40, QStringLiteral("Ost"), -1.0},
                      {false, 3, 65, QStringLiteral("Nord"), 0}};
        cpe.Eindeutig = true;
    }
    void Rechne() { GetWindsog(e, objekt, optionen, ziegel, cpe, flaeche, &protokoll); }
    // Reads the last recorded step, so it needs a run that has logged at least one.
    QString LetztesErgebnis() const { return protokoll.GetSchritt(protokoll.SchrittCount() - 1).Ergebnis; }

    TWSObjekt objekt;
    TWSOptionen optionen;
    TWSZiegelmasse ziegel;
    TWSCpeTabelle cpe;
    TWSFlaeche flaeche;
    TWSFlaecheErgebnis e;
    TFDProtokoll protokoll;
};

TEST_F(WSFlaecheTest, SuctionTileWeightAndRemainingSuction)
{
    // A w_kd given here is used as it stands; with 0 it is calculated from the tile dimensions.
    ziegel.wkd = 0.1;
    Rechne();
    ASSERT_TRUE(e.Ok) << e.Meldung.toStdString();
    EXPECT_EQ(e.Bereich, 3);
    EXPECT_DOUBLE_EQ(e.q, 0.65);
    EXPECT_DOUBLE_EQ(e.cpe, -1.2);
    // The product -1.2 · 0.65 · 0.625 is -0.4875; the formula itself brings in the remaining
    // factor of about 1.35, which leads to -0.6581.
    EXPECT_EQ(Runde4(e.Windsog), -0.6581);
    // The tile count is rounded to three decimals: 1 / (0.3 · 0.33) = 10.10101 becomes 10.101. The
    // weight per square metre builds on the rounded count, 10.101 · 4 = 40.404, and its share
    // normal to the roof is that times cos 40°.
    EXPECT_DOUBLE_EQ(e.ZiegelJeM2, 10.101);
    EXPECT_NEAR(e.GewichtJeM2, 40.404, 1e-9);
    EXPECT_NEAR(e.GewichtCos, 30.951, 5e-4);
    EXPECT_EQ(Runde4(e.Rest), -0.3545);
    EXPECT_EQ(Runde4(e.Vereinfacht), -0.2634);
    // Both negative: the clamp decides.
    ASSERT_TRUE(e.KlammerOk) << e.Meldung.toStdString();
    // Rebuilds the clamp calculation by hand. The resistance is cos 40° · 0.1 / cos 45° = 0.1083,
    // which leaves s = -0.5498. That needs 4.398 clamps per square metre, so 10.101 / 4.398 =
    // 2.297 tiles share one clamp and the scheme is 1:2.
    const double s = e.Windsog + std::cos(40 * 0.017453292519943295) * 0.1 / std::cos(0.7853981633974483);
    // The tolerance is tight enough to require the unrounded tile count 1 / 0.099 here; the 10.101
    // used for the weight would miss it by about 2e-6.
    EXPECT_NEAR(e.ZiegelJeKlammer, (1 / 0.099) / (s / 0.125), 1e-12);
    EXPECT_EQ(e.Schema, KlammerschemaFuerZiegelJeKlammer(e.ZiegelJeKlammer));
    EXPECT_EQ(e.Schema, 2);
    EXPECT_TRUE(LetztesErgebnis().endsWith(" -> Verklammerungsschema 1:2 (jeder zweite Ziegel)"));
    EXPECT_TRUE(LetztesErgebnis().startsWith("w_kd = 0,1000 kN/m², Abhebewiderstand = 0,1083 kN/m²"));
    // The steps are read by position: 0 is the velocity pressure, 1 the altitude factor, 3 the
    // suction and 4 the tiles. A step inserted in between shifts these indices.
    EXPECT_EQ(protokoll.GetSchritt(0).Titel, "Geschwindigkeitsdruck Dach 1 / Traufe (Bereich 3, 40,0°)");
    EXPECT_EQ(protokoll.GetSchritt(0).Eingaben,
              "Windzone 2, Binnenland, Höhe h = 8,00 m (Stufe 1 von 3: bis 10 / 18 / 25 m)");
    EXPECT_EQ(protokoll.GetSchritt(3).Ergebnis, "-0,6581 kN/m² (mit dem früheren Höhenfaktor -0,6581 kN/m²)");
    EXPECT_TRUE(protokoll.GetSchritt(4).Formel.contains("aufgerundet"));
}

TEST_F(WSFlaecheTest, ClampFailures)
{
    // The required force stays at 0.5498, so 10.996 clamps per square metre face 10.101 tiles, a
    // ratio of 0.919.
    optionen.Haltekraft = 0.05; // fewer than one tile per clamp
    ziegel.wkd = 0.1;
    Rechne();
    // Ok covers the suction and KlammerOk the clamping. A clamp that is too weak must not discard
    // the valid suction values.
    EXPECT_TRUE(e.Ok);
    EXPECT_FALSE(e.KlammerOk);
    EXPECT_TRUE(e.Meldung.startsWith("Bei der gewählten Klammer werden mehr Klammern/m² benötigt"));
    EXPECT_TRUE(protokoll.HasMeldung(fmFehler, "Dach 1 / Traufe (Bereich 3, 40,0°): Bei der gewählten Klammer"));

    optionen.Haltekraft = 0;
    Rechne();
    EXPECT_EQ(e.Meldung, "Haltekraft der Klammer fehlt: Klammerung nicht berechenbar");

    // w_kd computed: tile length and head length missing with half the cover length as l_h.
    optionen.Haltekraft = 0.125;
    // With w_kd at 0 the program has to calculate it, and 0.165 is exactly half of the cover
    // length 0.33.
    ziegel.wkd = 0;
    ziegel.Ziegellaenge = 0.165;
    Rechne();
    EXPECT_EQ(e.Meldung, "Ziegellänge und Kopflänge fehlen: w_kd nicht berechenbar (PLATZHALTER W3)");
    // Both missing: l_h = 0 gives w_kd 0 and the clamp still decides.
    ziegel.Ziegellaenge = 0;
    Rechne();
    // Without any resistance the full -0.6581 goes to the clamps: 5.265 per square metre, 1.918
    // tiles each, hence still a valid scheme.
    EXPECT_TRUE(e.KlammerOk) << e.Meldung.toStdString();
    EXPECT_EQ(e.wkd, 0);

    ziegel.Gewicht = 0;
    Rechne();
    EXPECT_TRUE(e.Ok);
    EXPECT_FALSE(e.KlammerOk);
    EXPECT_EQ(e.Meldung, "Ziegeldaten fehlen (Deckbreite, Decklänge, Gewicht): keine Klammerung (PLATZHALTER W3)");
}

TEST_F(WSFlaecheTest, NoRemainingSuctionAndSteepRoofs)
{
    // Tiles so large that none falls on a square metre: Rest is exactly 0.
    cpe.Zeilen = {{false, 3, 40, QStringLiteral("Nord"), 0}, {false, 3, 65, QStringLiteral("Nord"), 0}};
    // One tile now covers 2500 m², and 1 / 2500 = 0.0004 rounds to 0 at three decimals. With cpe 0
    // the suction vanishes too, so this hits the limit case Rest = 0, which belongs to "no
    // clamping".
    flaeche.Decklaenge = 50;
    ziegel.Deckbreite = 50;
    Rechne();
    ASSERT_TRUE(e.KlammerOk);
    EXPECT_EQ(e.Rest, 0);
    EXPECT_EQ(e.Schema, 0);
    EXPECT_EQ(LetztesErgebnis(), "Rest ≥ 0: keine Verklammerung nötig -> ohne Verklammerung");

    flaeche.Decklaenge = 0.33;
    ziegel.Deckbreite = 0.3;
    // 65° as the corners of a face may give it.
    for (const double neigung : {65.0, 64.9999999999999}) {
        SCOPED_TRACE(neigung);
        flaeche.Dachneigung = neigung;
        Rechne();
        ASSERT_TRUE(e.KlammerOk);
        EXPECT_EQ(e.Schema, 1);
        EXPECT_EQ(LetztesErgebnis(), "Rest ≥ 0: keine Verklammerung nötig; Dachneigung ab 65°: jeder Ziegel -> "
                                     "Verklammerungsschema 1:1 (jeder Ziegel)");
    }
}

TEST_F(WSFlaecheTest, MeanCoverLengthWhenTheFaceGivesNone)
{
    // A cover length of 0 makes the calculation derive it from the rafter: 5.625 / 0.375 is
    // exactly 15 rows. One row too many would give 0.3516, which the minimum of 0.3 would not
    // hide.
    flaeche.Decklaenge = 0;
    flaeche.Sparrenlaenge = 5.625;
    ziegel.DecklaengeMax = 0.375;
    ziegel.DecklaengeMin = 0.3;
    Rechne();
    EXPECT_DOUBLE_EQ(e.Decklaenge, 0.375); // 15 rows, not 16
    EXPECT_DOUBLE_EQ(e.ZiegelJeM2, std::nearbyint(1000 / (0.375 * 0.3)) / 1000);
}

TEST_F(WSFlaecheTest, AltitudeFactorNeverBelowTheStandards)
{
    // With this option the larger of the two factors is used. The formulas cross at 1000 m, so one
    // case lies on either side: at 900 m 1.18 beats 1.1, at 1100 m 1.3 beats 1.22.
    optionen.HoehenfaktorAlt = true;
    struct Fall {
        qint32 HoeheNN;
        double Regel, InGebrauch;
        const char* Hinweis;
    };
    const Fall faelle[] = {
        {900, 1.1, 1.18, "gerechnet wird mit 1,180 (1 + 0,2 · H_s/1000) statt 1,100"},
        {1100, 1.3, 1.3, "1,220 (1 + 0,2 · H_s/1000) läge unter 1,300 nach M103/M105-4 (0,2 + H_s/1000); gerechnet "
                         "wird mit 1,300."},
    };
    for (const Fall& f : faelle) {
        optionen.HoeheNN = f.HoeheNN;
        // A fresh record per altitude, so that step 1 and the notes come from this run and not
        // from the one before.
        protokoll = TFDProtokoll();
        Rechne();
        ASSERT_TRUE(e.Ok) << f.HoeheNN;
        EXPECT_NEAR(e.Hoehenfaktor, f.InGebrauch, 1e-12) << f.HoeheNN;
        EXPECT_NEAR(e.Windsog, WindsogFormel(-1.2, 0.65, f.InGebrauch, 0.625), 1e-12) << f.HoeheNN;
        // The step shows the factor of the standard even when the larger earlier one is used in
        // the calculation.
        EXPECT_TRUE(protokoll.GetSchritt(1).Ergebnis.startsWith("Faktor = 0,2 + " + QString::number(f.HoeheNN) +
                                                                " / 1000 = " + FDFloatToStr(f.Regel, 3)));
        EXPECT_TRUE(protokoll.HasMeldung(fmHinweis, QString::fromUtf8(f.Hinweis))) << f.HoeheNN;
    }
    // The first metre above the limit ends the calculation, and the factor returns to the neutral
    // 1 instead of keeping the 1.3 of the last run.
    optionen.HoeheNN = 1101;
    Rechne();
    EXPECT_FALSE(e.Ok);
    EXPECT_EQ(e.Hoehenfaktor, 1);
    EXPECT_TRUE(e.Meldung.contains("über 1100m über NN"));

    // Without the comparison the standard's factor holds, with a note.
    optionen.HoehenfaktorAlt = false;
    optionen.HoeheNN = 900;
    protokoll = TFDProtokoll();
    Rechne();
    EXPECT_NEAR(e.Hoehenfaktor, 1.1, 1e-12);
    EXPECT_TRUE(protokoll.HasMeldung(fmHinweis, "Der Höhenfaktor 1,100 weicht vom früheren (1,180) ab"));
}

TEST_F(WSFlaecheTest, MissingPressureOrCoefficientStops)
{
    // Zone 1 combined with this location has no pressure value, so the run stops before its first
    // step is recorded.
    optionen.Windzone = 1;
    optionen.Lage = 1;
    Rechne();
    EXPECT_FALSE(e.Ok);
    EXPECT_EQ(e.Meldung, "Windsoglastberechnung: Kann keinen gültigen Geschwindigkeitsdruck ermitteln");
    EXPECT_EQ(protokoll.SchrittCount(), 0);

    optionen.Windzone = 2;
    optionen.Lage = 0;
    // The table of the fixture has only positive pitches, hence no row for a Lagerkehle. A filled
    // table without a match and an empty table give different messages.
    flaeche.Lagerkehle = true;
    Rechne();
    EXPECT_FALSE(e.Ok);
    EXPECT_EQ(e.Meldung, "Außendruckbeiwert fehlt: die Tabelle hat für Dachform, Bereich und Dachneigung keinen Wert");
    cpe.Zeilen.clear();
    Rechne();
    EXPECT_EQ(e.Meldung,
              "Außendruckbeiwert fehlt: keine Tabelle hinterlegt (PLATZHALTER W1, Ziegel.pl2 liegt nicht vor)");
    // -1 stands for "no scheme determined" and must stay distinct from 0, which means that no
    // clamps are needed.
    EXPECT_EQ(e.Schema, -1);
}

} // namespace
