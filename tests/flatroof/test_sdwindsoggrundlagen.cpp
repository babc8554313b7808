// Pitched-roof wind suction: edge kinds, velocity pressure, altitude factors
// and the small formulas every later step relies on.
#include "flatroof/sdwindsoggrundlagen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(WSKantenTypen, NamesAndRangesOfAllKinds)
{
    struct Fall {
        TWSKantenTyp Typ;
        const char* Name;
        qint32 Bereich;
    };
    // The range decides which coefficient rows an area reads. Similar names can differ: Kehle
    // belongs to 1 but Lagerkehle to 3. The interior and the remaining edges share 2.
    const Fall faelle[] = {
        {wkUnbekannt, "Innenbereich", 2},        {wkWalm, "Walm", 1},
        {wkOrtLinks, "Ortgang links", 1},        {wkInnenOrtRechts, "Innenort rechts", 1},
        {wkWandanschlussSchraegLinks, "Wandanschluss schräg links", 1},
        {wkGrat, "Grat", 1},                     {wkBruch, "Bruch", 3},
        {wkLagerkehle, "Lagerkehle", 3},         {wkTraufe, "Traufe", 3},
        {wkSteigtraufeRechts, "Steigtraufe rechts", 3},
        {wkFirst, "First", 4},                   {wkSteigpultRechts, "Steigpult rechts", 4},
        {wkKehle, "Kehle", 1},                   {wkSonstige, "sonstige Kante", 2},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(WSKantenTypName(f.Typ), QString::fromUtf8(f.Name)) << int(f.Typ);
        EXPECT_EQ(GetBereich(f.Typ), f.Bereich) << f.Name;
    }
    // Every ordinal has a name and a range; none is left blank.
    for (int i = 0; i < WSKantenTypAnzahl; ++i) {
        // The loop relies on ordinals that run without gaps from 0 to WSKantenTypAnzahl - 1; a new
        // kind is covered only if the count grows with it.
        EXPECT_FALSE(WSKantenTypName(TWSKantenTyp(i)).isEmpty()) << i;
        EXPECT_GE(GetBereich(TWSKantenTyp(i)), 1) << i;
        EXPECT_LE(GetBereich(TWSKantenTyp(i)), 4) << i;
    }
    // A value outside the enumeration gets the same name as wkSonstige instead of an empty text.
    EXPECT_EQ(WSKantenTypName(TWSKantenTyp(200)), "sonstige Kante");
}

TEST(WSKantenTypen, CadEdgeTypesMapToTheirKindsAndTheRestToOther)
{
    // ktUnbekannt must stay wkUnbekannt and not become wkSonstige: it stands for the interior and
    // is calculated, while the other kind is not. The last four pairs have no counterpart and do
    // end in wkSonstige.
    const std::pair<TKantentyp, TWSKantenTyp> paare[] = {
        {ktUnbekannt, wkUnbekannt}, {ktTraufe, wkTraufe}, {ktPult, wkPult}, {ktOrtgang, wkOrtgang},
        {ktOrtLinks, wkOrtLinks}, {ktOrtRechts, wkOrtRechts}, {ktFirst, wkFirst}, {ktGrat, wkGrat},
        {ktKehle, wkKehle}, {ktMansardKnick, wkMansardknick}, {ktBruch, wkBruch}, {ktLagerkehle, wkLagerkehle},
        {ktWandanschlussLinks, wkWandanschlussLinks}, {ktWandanschlussRechts, wkWandanschlussRechts},
        {ktWandanschlussFirst, wkWandanschlussFirst}, {ktWandanschlussschraegLinks, wkWandanschlussSchraegLinks},
        {ktWandAnschlussSchraegRechts, wkWandanschlussSchraegRechts}, {ktBruchSchraegLinks, wkBruchSchraegLinks},
        {ktBruchSchraegRechts, wkBruchSchraegRechts}, {ktSteigTraufeLinks, wkSteigtraufeLinks},
        {ktSteigTraufeRechts, wkSteigtraufeRechts}, {ktSteigOrtLinks, wkSteigOrtLinks},
        {ktSteigOrtRechts, wkSteigOrtRechts}, {ktSteigPultLinks, wkSteigpultLinks},
        {ktSteigPultRechts, wkSteigpultRechts}, {ktInnenOrtLinks, wkInnenOrtLinks},
        {ktInnenortRechts, wkInnenOrtRechts}, {ktWalm, wkWalm},
        {ktStart, wkSonstige}, {ktWand, wkSonstige}, {ktDachrinne, wkSonstige}, {ktSteigfirst, wkSonstige},
    };
    for (const auto& [kt, wk] : paare)
        EXPECT_EQ(WSKantentyp(kt), wk) << int(kt);
    // Having a range does not mean being calculated: Lagerkehle has range 3 and is still left out,
    // and so is the slanted Bruch, while the plain one takes part.
    EXPECT_FALSE(WSKantenTypBerechnet(wkLagerkehle));
    EXPECT_FALSE(WSKantenTypBerechnet(wkSonstige));
    EXPECT_FALSE(WSKantenTypBerechnet(wkBruchSchraegRechts));
    EXPECT_TRUE(WSKantenTypBerechnet(wkBruch));
    EXPECT_TRUE(WSKantenTypBerechnet(wkUnbekannt));
}

TEST(WSGeschwindigkeitsdruck, HeightStepsUseExactBounds)
{
    // The upper bounds belong to their step and are compared without tolerance, so 10.0001 already
    // moves to the next one. Above 25, and for NaN, the result is -1 and no column may be read.
    const std::pair<double, qint32> faelle[] = {{10, 0}, {10.0001, 1}, {18, 1}, {18.0001, 2}, {25, 2}, {25.0001, -1},
                                                {std::nan(""), -1}};
    for (const auto& [h, stufe] : faelle)
        EXPECT_EQ(GetHoehenstufe(h), stufe) << h;
}

TEST(WSGeschwindigkeitsdruck, TableValueAndItsFailures)
{
    // Both outputs start with stale values, so the test sees that a success sets q and also clears
    // an old error text.
    double q = -1;
    QString fehler = "alt";
    ASSERT_TRUE(GetGeschwindigkeitsdruck(2, 1, 12, q, fehler));
    EXPECT_DOUBLE_EQ(q, 1.00); // the 18-m column
    EXPECT_TRUE(fehler.isEmpty());
    // A height exactly at 10 m still uses the first column.
    ASSERT_TRUE(GetGeschwindigkeitsdruck(1, 0, 10, q, fehler));
    EXPECT_DOUBLE_EQ(q, 0.50);

    struct Fall {
        qint32 Zone, Lage;
        double h;
        const char* Text;
    };
    // The first case has a valid zone and a valid location, but the table has no value for the
    // pair. The others break one input at a time, so each message can be tied to its cause.
    const Fall faelle[] = {
        {1, 1, 8, "Windsoglastberechnung: Kann keinen gültigen Geschwindigkeitsdruck ermitteln"},
        {2, 2, 8, "Windsoglastenberechnung: Ungültige Geographische Lage 2"},
        {2, -1, 8, "Windsoglastenberechnung: Ungültige Geographische Lage -1"},
        {0, 0, 8, "Windsoglastenberechnung: Ungültige Windlastzone 0"},
        {5, 0, 8, "Windsoglastenberechnung: Ungültige Windlastzone 5"},
        {2, 0, 25.0001,
         "Windsoglastberechnung: Bei Gebäudehöhen von mehr als 25 Metern muß die Berechnung durch einen Statiker "
         "erfolgen!"},
    };
    for (const Fall& f : faelle) {
        // The preset 7 has to become 0 on failure; otherwise a caller could go on with the
        // pressure of an earlier call.
        q = 7;
        EXPECT_FALSE(GetGeschwindigkeitsdruck(f.Zone, f.Lage, f.h, q, fehler)) << f.Text;
        EXPECT_EQ(fehler, QString::fromUtf8(f.Text));
        EXPECT_EQ(q, 0);
    }
}

TEST(WSHoehenfaktor, RuleAndEarlierFormulaOverTheSiteHeight)
{
    struct Fall {
        qint32 HoeheNN;
        bool Ok;
        double Faktor, Erhoehung;
    };
    // Both limits are inclusive: 800 m has no increase yet and 1100 m is still allowed. At 801 m
    // the rule gives 0.2 + 0.801 = 1.001, while the earlier formula jumps to 0.2 · 0.801 = 0.1602.
    // That second value is an increase to be added to 1, not a factor.
    const Fall faelle[] = {{0, true, 1, 0},          {800, true, 1, 0},     {801, true, 1.001, 0.1602},
                           {900, true, 1.1, 0.18},   {1100, true, 1.3, 0.22}, {1101, false, 1, 0}};
    for (const Fall& f : faelle) {
        // The preset 9 shows that a failure also writes the outputs, with the neutral values 1 and
        // 0.
        double faktor = 9, erhoehung = 9;
        QString fehler1, fehler2;
        EXPECT_EQ(GetHoehenfaktor(f.HoeheNN, faktor, fehler1), f.Ok) << f.HoeheNN;
        EXPECT_EQ(GetErhoehungsfaktor(f.HoeheNN, erhoehung, fehler2), f.Ok) << f.HoeheNN;
        EXPECT_NEAR(faktor, f.Faktor, 1e-12) << f.HoeheNN;
        EXPECT_NEAR(erhoehung, f.Erhoehung, 1e-12) << f.HoeheNN;
        EXPECT_EQ(fehler1, fehler2);
        EXPECT_EQ(fehler1.isEmpty(), f.Ok);
        if (!f.Ok) {
            EXPECT_EQ(fehler1, "Windsoglastberechnung: Bei topographischen Lagen über 1100m über NN muß die "
                               "Windsogermittlung durch einen Statiker erfolgen!");
        }
    }
}

TEST(WSFormeln, PressureEqualisationAndSuction)
{
    // The flag for a flow-inhibiting layer lowers the factor from 0.625 to 0.5 and with it the
    // suction by a fifth.
    EXPECT_EQ(GetDruckausgleichsfaktor(true), 0.5);
    EXPECT_EQ(GetDruckausgleichsfaktor(false), 0.625);
    EXPECT_NEAR(WindsogFormel(-1.2, 0.65, 1, 0.625), -0.6581, 5e-5);
    EXPECT_EQ(Runde4(WindsogFormel(-1.2, 0.65, 1, 0.625)), -0.6581);
    EXPECT_EQ(GetLageName(0), "Binnenland");
    EXPECT_EQ(GetLageName(1), "Küste und Inseln der Ostsee");
    EXPECT_EQ(GetLageName(2), "?");
}

TEST(WSFormeln, RoundingHelpers)
{
    EXPECT_EQ(RundeAuf(3.0), 3);
    EXPECT_EQ(RundeAuf(3.01), 4);
    // Rounding goes towards plus infinity, so -1.3 becomes -1 and not -2.
    EXPECT_EQ(RundeAuf(-1.3), -1);
    EXPECT_EQ(RundeAuf(6.3), 7);
    EXPECT_EQ(RundeAuf(std::nan("")), 0);
    // Values beyond the 32-bit range are held at its edge, because converting them directly would
    // be undefined in C++. The lower edge is -2147483647, symmetric to the upper one, and NaN
    // becomes 0.
    EXPECT_EQ(RundeAuf(1e300), 2147483647);
    EXPECT_EQ(RundeAuf(-std::numeric_limits<double>::infinity()), -2147483647);

    EXPECT_EQ(Runde4(0), 0);
    EXPECT_EQ(Runde4(0.12344), 0.1234);
    // The same limits apply here to the rounded result, although it is returned as a double.
    EXPECT_EQ(Runde4(3e9), 2147483647.0);
    EXPECT_EQ(Runde4(-3e9), -2147483647.0);
    // Two values are equal only if they differ by less than 0.0001; a difference of 0.0001 itself
    // already separates them, in both directions.
    EXPECT_TRUE(IstGleich(1, 1.00009));
    EXPECT_FALSE(IstGleich(1, 1.0001));
    EXPECT_FALSE(IstGleich(1, 0.9999));
}

TEST(WSFormeln, MeanCoverLengthRoundsRowsUp)
{
    struct Fall {
        double Sparren, Max, Min;
        qint32 Reihen;
        double Decklaenge;
    };
    // 5.5 / 0.375 = 14.67 gives 15 rows and a mean of 0.3667. A minimum of 0.37 lifts the length
    // but not the row count, so 15 · 0.37 = 5.55 is then longer than the rafter. Zero or negative
    // lengths give 0 rows and a length of 0 instead of a division by zero.
    const Fall faelle[] = {
        {6.0, 0.375, 0, 16, 0.375},
        {5.625, 0.375, 0, 15, 0.375}, // an exact odd quotient gets no extra row
        {5.625, 0.375, 0.36, 15, 0.375},
        {5.5, 0.375, 0, 15, 5.5 / 15},
        {5.5, 0.375, 0.37, 15, 0.37}, // never below the smallest cover length
        {0, 0.375, 0.3, 0, 0},
        {5, 0, 0.3, 0, 0},
        {-5, 0.375, 0.3, 0, 0},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(ReihenAufgerundet(f.Sparren, f.Max), f.Reihen) << f.Sparren << " / " << f.Max;
        EXPECT_DOUBLE_EQ(GetMittlereDecklaenge(f.Sparren, f.Max, f.Min), f.Decklaenge) << f.Sparren << " / " << f.Max;
    }
    EXPECT_EQ(Runde4(GetMittlereDecklaenge(5.5, 0.375, 0)), 0.3667);
    // The quotient overflows to infinity. Unlike RundeAuf, which stops at the largest integer, the
    // row count then becomes 0, the same as for unusable input.
    EXPECT_EQ(ReihenAufgerundet(1e300, 1e-300), 0);
    EXPECT_EQ(ReihenAufgerundet(std::nan(""), 1), 0);
}

} // namespace
