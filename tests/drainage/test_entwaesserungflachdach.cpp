// The DIN 1986-100 verification of one flat-roof area, checked against hand
// calculations: A = 1000 m², r(5,5) = 300, r(5,100) = 500 l/(s·ha), C = 1
// gives Q = 30 l/s and Q_Not = 20 l/s; two overflows of 300 mm take 10 l/s
// each, h = (10 · 24 000 / 300)^(2/3) = 800^(2/3) = 86,18 mm.
#include "flatroof/entwaesserungflachdachu.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Returns the step titles in the order they were recorded, so comparing against a full list
// catches a missing, an extra and a misplaced step alike.
QStringList Titel(const TFDProtokoll& p)
{
    QStringList t;
    for (int i = 0; i < p.SchrittCount(); ++i)
        t << p.GetSchritt(i).Titel;
    return t;
}

// Finds the first step with exactly this title and copies it into the caller's ablage. The
// returned pointer refers to ablage, so it lives as long as that variable and changes with the
// next hit. Without a hit the result is null and ablage stays untouched.
const TFDRechenschritt* Schritt(const TFDProtokoll& p, const QString& titel, TFDRechenschritt& ablage)
{
    for (int i = 0; i < p.SchrittCount(); ++i)
        if (p.GetSchritt(i).Titel == titel) {
            ablage = p.GetSchritt(i);
            return &ablage;
        }
    return nullptr;
}

// Turns a missing step into a readable text, so a comparison fails with a clear message instead of
// reading a null pointer. With two steps of the same title the first one counts.
QString ErgebnisVon(const TFDProtokoll& p, const QString& titel)
{
    TFDRechenschritt s;
    return Schritt(p, titel, s) ? s.Ergebnis : QStringLiteral("<kein Schritt>");
}

// Holds a complete, computable input. A test changes the fields it is about, calls Rechnen and
// then reads the results in e and the steps and messages in p.
class Nachweis : public ::testing::Test {
protected:
    // Builds the base case from the defaults upwards.
    // MissingInputStopsWithAnErrorAndKeepsWhatWasComputed calls it again for each row, so it has
    // to restore every field a row may have changed.
    void SetUp() override
    {
        EFInitEingabe(in);
        in.Flaeche = 1000;
        in.RegenR55 = 300;
        in.RegenR5100 = 500;
        in.AblaufleistungDA = 10;
        in.AnzahlDAVorhanden = 3;
        in.MitNotueberlaeufen = true;
        in.AnzahlNot = 2;
        // The heights go in as metres and are stored as millimetres: 35 mm at the gully, none at
        // the emergency drain, a limit of 100 mm and an overflow width of 300 mm.
        EFSetzeHoehen(in, 0.035, 0, 0.100, 0.300);
    }
    void Rechnen()
    {
        // A fresh protocol for each run, otherwise the steps and messages of an earlier run in the
        // same test would still be found and counted. The result e is not reset here, so a rerun
        // starts with the old values in it.
        p = TFDProtokoll();
        EFNachweis(e, in, &p);
    }
    TEFEingabe in;
    TEFErgebnis e;
    TFDProtokoll p;
};

// The base case: gullies and overflows suffice, and the flooding height alone exceeds its limit.
// The calculation still runs to its end and counts as done, but it is not released.
TEST_F(Nachweis, FloodingAboveTheLimitWithholdsTheRelease)
{
    Rechnen();
    EXPECT_TRUE(e.Berechnet);
    EXPECT_DOUBLE_EQ(e.Q, 30);
    EXPECT_DOUBLE_EQ(e.QNot, 20);
    EXPECT_EQ(e.AnzahlDAErforderlich, 3);
    EXPECT_TRUE(e.AnzahlDAAusreichend);
    EXPECT_DOUBLE_EQ(e.QW, 10);
    EXPECT_NEAR(e.StauhoeheNot, std::pow(800.0, 2.0 / 3.0), 1e-12);
    // Sum of the 35 mm at the gully and the 86,177 mm at the overflow.
    EXPECT_NEAR(e.Ueberflutung.Hoehe, 121.177, 1e-3);
    EXPECT_TRUE(e.Ueberflutung.Geprueft);
    EXPECT_FALSE(e.Ueberflutung.Erfuellt);
    // True means that the emergency drainage suffices; the name is not a negation of the flooding
    // result above.
    EXPECT_TRUE(e.NotErfuellt);
    EXPECT_FALSE(e.Freigegeben);
    // Compares the whole list, so the order of the steps is part of what is expected. A new step
    // in EFNachweis has to be added here at its place.
    EXPECT_EQ(Titel(p), (QStringList{"Regenwasserabfluss", "Abfluss der Notentwässerung", "Ablaufleistung Dachablauf",
                                     "Erforderliche Anzahl Dachabläufe", "Vorhandene Dachabläufe",
                                     "Abfluss je Notüberlauf", "Überlaufhöhe rechteckiger Notüberlauf",
                                     "Überflutungshöhe gegen den Statikwert"}));
    EXPECT_EQ(ErgebnisVon(p, "Erforderliche Anzahl Dachabläufe"), "n = 3,00 → 3");
    EXPECT_EQ(ErgebnisVon(p, "Vorhandene Dachabläufe"), "30,00 l/s ≥ 30,00 l/s: erfüllt");
    EXPECT_EQ(ErgebnisVon(p, "Abfluss je Notüberlauf"), "Q_W = 10,00 l/s je Überlauf");
    EXPECT_EQ(ErgebnisVon(p, "Überlaufhöhe rechteckiger Notüberlauf"), "h = 86,2 mm");
    EXPECT_EQ(ErgebnisVon(p, "Überflutungshöhe gegen den Statikwert"),
              "Überflutungshöhe = 121,2 mm (Wasserlast etwa 121 kg/m²) > 100,0 mm: NICHT erfüllt");
    EXPECT_TRUE(p.HasMeldung(fmWarnung, "Überflutungshöhe 121,2 mm überschreitet den Statikwert 100,0 mm. "
                                        "Notentwässerung vergrößern oder die Dachkonstruktion im Bereich der "
                                        "Tiefpunkte verstärken."));
    // A failed check is reported as a warning. Errors belong to input that cannot be computed and
    // to a valley without a gully.
    EXPECT_FALSE(p.HasMeldung(fmFehler));
}

// The same 121,2 mm against a limit of 130 mm. The single remaining message is a note, and a note
// does not withhold the release.
TEST_F(Nachweis, FloodingWithinTheLimitReleases)
{
    in.UeberflutungshoeheZul = 130;
    Rechnen();
    EXPECT_EQ(ErgebnisVon(p, "Überflutungshöhe gegen den Statikwert"),
              "Überflutungshöhe = 121,2 mm (Wasserlast etwa 121 kg/m²) ≤ 130,0 mm: erfüllt");
    ASSERT_EQ(p.MeldungCount(), 1);
    const TFDMeldung m = p.GetMeldung(0);
    EXPECT_EQ(m.Art, fmHinweis);
    EXPECT_EQ(m.Text, "Gleichung (8) nicht geprüft: Abstände der Hochpunkte und der Notentwässerungen sind nicht "
                      "angegeben.");
    EXPECT_EQ(m.Normstelle, "DIN 1986-100:2026-11, 14.2.6, Gleichung (8), Bild 37");
    EXPECT_TRUE(e.Freigegeben);
}

// A limit of 0 counts as not given. The step is still written and shows the computed height, but
// no verdict is reached, and without one there is no release.
TEST_F(Nachweis, MissingLimitIsNotCheckedAndWithholdsTheRelease)
{
    in.UeberflutungshoeheZul = 0;
    Rechnen();
    EXPECT_FALSE(e.Ueberflutung.Geprueft);
    // Compares the end of the text because the height and water load before it are covered by the
    // tests above.
    EXPECT_TRUE(ErgebnisVon(p, "Überflutungshöhe gegen den Statikwert")
                    .endsWith("kg/m²); zulässige Überflutungshöhe der Statik fehlt, Prüfung nicht geführt"));
    EXPECT_TRUE(p.HasMeldung(fmWarnung, "Die zulässige Überflutungshöhe laut Statik fehlt. Die Überflutungshöhe von "
                                        "121,2 mm ist mit dem Tragwerksplaner abzustimmen."));
    EXPECT_TRUE(e.Berechnet);
    EXPECT_FALSE(e.Freigegeben);
}

TEST_F(Nachweis, SpecialProtectionTakesTheCenturyRainAloneAndNeverReleases)
{
    in.BesondererSchutzbedarf = true;
    // Set so high that the flooding check passes: each overflow takes 25 l/s, h = 2000^(2/3) =
    // 158,7 mm, and with 35 mm that makes about 194 mm. The withheld release therefore comes from
    // the special protection.
    in.UeberflutungshoeheZul = 1000;
    Rechnen();
    // 500 · 1000 / 10 000 = 50; the 30 l/s of the main drainage are not deducted as they are in
    // the base case.
    EXPECT_DOUBLE_EQ(e.QNot, 50);
    EXPECT_EQ(ErgebnisVon(p, "Abfluss der Notentwässerung bei besonderem Schutzbedarf (ANNAHME, ohne "
                             "Nachweis-Status)"),
              "Q_Not = 50,00 l/s (Annahme, kein Nachweis)");
    EXPECT_TRUE(p.HasMeldung(fmWarnung, "Besonderer Schutzbedarf: Q_Not = r(5,100) · A / 10 000 ist eine "
                                        "gekennzeichnete Annahme"));
    EXPECT_TRUE(e.BesondererSchutzbedarf);
    EXPECT_TRUE(e.Ueberflutung.Erfuellt);
    EXPECT_FALSE(e.Freigegeben);
}

// (200 − 300 · 1) · 1000 / 10 000 would be −10 l/s. The result is cut off at 0, and the step is
// still written so that the protocol shows the inputs that led there.
TEST(EFNotabfluss, NegativeResultIsZeroWithAWarning)
{
    TFDProtokoll p;
    // r(5,5) comes before r(5,100). Both are plain doubles, so swapped arguments would compile and
    // give +10 here.
    EXPECT_DOUBLE_EQ(EFNotabfluss(300, 200, 1, 1000, false, &p), 0);
    ASSERT_EQ(p.MeldungCount(), 1);
    EXPECT_EQ(p.GetMeldung(0).Art, fmWarnung);
    EXPECT_EQ(p.GetMeldung(0).Text, "r(5,100) ist kleiner als r(5,5) · C: Q_Not rechnerisch negativ, mit 0 "
                                    "angesetzt. Regenspenden prüfen.");
    ASSERT_EQ(p.SchrittCount(), 1);
    const TFDRechenschritt s = p.GetSchritt(0);
    EXPECT_EQ(s.Eingaben, "r(5,100) = 200,0 l/(s·ha), r(5,5) = 300,0 l/(s·ha), C = 1,00, A = 1000,00 m²");
    EXPECT_EQ(s.Formel, "Q_Not = (r(5,100) − r(5,5) · C) · A / 10 000");
    EXPECT_EQ(s.Ergebnis, "Q_Not = 0,00 l/s");
}

// Fixes the layout of AsText byte for byte: number, indentation, aligned labels and CRLF at the
// end of each line, including the last one.
TEST(EFRegenwasserabfluss, StepTextIsThePrintedOne)
{
    TFDProtokoll p;
    EXPECT_DOUBLE_EQ(EFRegenwasserabfluss(300, 1, 1000, &p), 30);
    QString text;
    p.AsText(text);
    EXPECT_EQ(text, QStringLiteral("1. Regenwasserabfluss\r\n"
                                   "   Eingaben:   r(5,5) = 300,0 l/(s·ha), C = 1,00, A = 1000,00 m²\r\n"
                                   "   Formel:     Q = r(5,5) · C · A / 10 000\r\n"
                                   "   Normstelle: DIN 1986-100:2026-11, 14.2.1, Gleichung (5); Tabelle 9 (r(5,5)), "
                                   "Tabelle 10 (C_s)\r\n"
                                   "   Ergebnis:   Q = 30,00 l/s\r\n"));
    EXPECT_DOUBLE_EQ(EFRegenwasserabfluss(300, 1, 1000, nullptr), 30); // no protocol: the number only
}

// Hand calculations: Q = r(5,5) · C · A / 10 000, Q_Not = (r(5,100) − r(5,5) · C) · A / 10 000.
TEST(EFAbfluesse, TableOfHandCalculations)
{
    // QText and QNotText hold the printed results with two decimals, while Q and QNot are compared
    // almost exactly. A rounding of the returned number itself would thus be noticed.
    struct Fall {
        double R55, R5100, C, A, Q, QNot;
        const char *QText, *QNotText;
    };
    // Second row: 300 · 0,8 · 250 / 10 000 = 6 and (500 − 240) · 250 / 10 000 = 6,5. In the last
    // row 37,035 is returned and 37,04 is printed.
    const Fall faelle[] = {
        {300, 500, 1.0, 1000, 30, 20, "Q = 30,00 l/s", "Q_Not = 20,00 l/s"},
        {300, 500, 0.8, 250, 6, 6.5, "Q = 6,00 l/s", "Q_Not = 6,50 l/s"},
        {250, 600, 0.5, 2000, 25, 95, "Q = 25,00 l/s", "Q_Not = 95,00 l/s"},
        {400, 700, 1.0, 1234.5, 49.38, 37.035, "Q = 49,38 l/s", "Q_Not = 37,04 l/s"},
    };
    for (const Fall& f : faelle) {
        TFDProtokoll p;
        EXPECT_NEAR(EFRegenwasserabfluss(f.R55, f.C, f.A, &p), f.Q, 1e-9);
        EXPECT_NEAR(EFNotabfluss(f.R55, f.R5100, f.C, f.A, false, &p), f.QNot, 1e-9);
        // Both functions append to the same protocol, so index 0 belongs to Q and index 1 to
        // Q_Not. The assertion stops the test before a missing step would be read.
        ASSERT_EQ(p.SchrittCount(), 2);
        EXPECT_EQ(p.GetSchritt(0).Ergebnis, f.QText);
        EXPECT_EQ(p.GetSchritt(1).Ergebnis, f.QNotText);
        EXPECT_EQ(p.MeldungCount(), 0);
    }
}

// h = (Q_W · 24 000 / L_W)^(2/3).
TEST(EFUeberlaufhoehe, TableOfHandCalculations)
{
    struct Fall {
        double QW, LW, H;
        const char* Text;
    };
    // Second entry: 5 · 24 000 / 200 = 600, and 600^(2/3) = 71,138 mm. The width stands in the
    // denominator, so a wider overflow lowers the height.
    const Fall faelle[] = {
        {10, 300, 86.1774, "h = 86,2 mm"}, {5, 200, 71.1379, "h = 71,1 mm"}, {20, 1000, 61.3048, "h = 61,3 mm"},
        {1.5, 100, 50.6060, "h = 50,6 mm"}, {35, 500, 141.3208, "h = 141,3 mm"},
    };
    for (const Fall& f : faelle) {
        TFDProtokoll p;
        EXPECT_NEAR(EFUeberlaufhoehe(f.QW, f.LW, &p), f.H, 1e-4);
        EXPECT_EQ(p.GetSchritt(0).Ergebnis, f.Text);
    }
}

// Kiesfang says that a guard is fitted, MitKiesfang that the given capacity already includes its
// effect. Wirksam is the capacity expected for 6 l/s.
struct KiesfangFall {
    bool Kiesfang, MitKiesfang;
    double Wirksam;
    const char* Titel;
    const char* Formelanfang;
};

TEST(EFAblaufleistung, GravelGuardHalvesOnlyWithoutMakerValue)
{
    // The third row is the one that halves, 6 · 0,5 = 3. In the second row the maker flag has no
    // effect because no guard is fitted; in the fourth it prevents a second deduction, while the
    // title still names the guard.
    const KiesfangFall faelle[] = {
        {false, false, 6, "Ablaufleistung Dachablauf", "Q_DA,wirksam = Q_DA"},
        {false, true, 6, "Ablaufleistung Dachablauf", "Q_DA,wirksam = Q_DA"},
        {true, false, 3, "Ablaufleistung Dachablauf mit Kies-/Laubfang", "Q_DA,wirksam = 0,5 · Q_DA - Kiesfang"},
        {true, true, 6, "Ablaufleistung Dachablauf mit Kies-/Laubfang", "Q_DA,wirksam = Q_DA: Kiesfang in"},
    };
    for (const KiesfangFall& f : faelle) {
        TFDProtokoll p;
        EXPECT_DOUBLE_EQ(EFAblaufleistung(6, f.Kiesfang, &p, "Dachablauf", f.MitKiesfang), f.Wirksam);
        ASSERT_EQ(p.SchrittCount(), 1);
        const TFDRechenschritt s = p.GetSchritt(0);
        EXPECT_EQ(s.Titel, f.Titel);
        // The formula text goes on after the compared start, so its beginning is checked and the
        // full text is shown on failure.
        EXPECT_TRUE(s.Formel.startsWith(f.Formelanfang)) << s.Formel.toStdString();
        EXPECT_EQ(s.Ergebnis, QStringLiteral("Q_DA,wirksam = ") + FDFloatToStr(f.Wirksam, 2) + " l/s");
    }
}

// A null Ergebnis means that the printed text of this row is not compared.
struct AnzahlFall {
    double Q, JeStueck;
    qint32 N;
    const char* Ergebnis;
};

TEST(EFAnzahlAblaeufe, RoundsUpBeyondNoiseAtLeastOne)
{
    // 3,01 rounds up to 4, but 3,0000001 stays at 3, since an excess that small counts as
    // numerical noise. No flow still needs one gully. The last quotient overflows to infinity and
    // is capped at the largest qint32, because converting it directly would be undefined.
    const AnzahlFall faelle[] = {
        {30, 10, 3, "n = 3,00 → 3"},
        {30.1, 10, 4, "n = 3,01 → 4"},
        {0, 10, 1, "n = 0,00 → 1"},
        {30.000001, 10, 3, "n = 3,00 → 3"},
        {1e300, 1e-300, std::numeric_limits<qint32>::max(), nullptr},
    };
    for (const AnzahlFall& f : faelle) {
        TFDProtokoll p;
        EXPECT_EQ(EFAnzahlAblaeufe(f.Q, f.JeStueck, &p, "Dachabläufe"), f.N) << f.Q;
        ASSERT_EQ(p.SchrittCount(), 1);
        EXPECT_EQ(p.GetSchritt(0).Titel, "Erforderliche Anzahl Dachabläufe");
        if (f.Ergebnis) {
            EXPECT_EQ(p.GetSchritt(0).Ergebnis, f.Ergebnis);
        }
    }
}

// A capacity of 0 gives 0 instead of the usual minimum of 1, so callers can tell that no number
// was found. The error replaces the step, and the name passed in appears in its text.
TEST(EFAnzahlAblaeufe, MissingCapacityIsAnErrorInsteadOfTheStep)
{
    TFDProtokoll p;
    EXPECT_EQ(EFAnzahlAblaeufe(30, 0, &p, "Notabläufe"), 0);
    EXPECT_EQ(p.SchrittCount(), 0);
    ASSERT_EQ(p.MeldungCount(), 1);
    EXPECT_EQ(p.GetMeldung(0).Art, fmFehler);
    EXPECT_EQ(p.GetMeldung(0).Text, "Anzahl Notabläufe nicht berechenbar: Die Ablaufleistung fehlt (Platzhalter). "
                                    "Herstellerwert bei der geplanten Stauhöhe eintragen; Tabelle 11 der DIN "
                                    "1986-100 ist nicht hinterlegt.");
    EXPECT_EQ(p.GetMeldung(0).Normstelle, "DIN 1986-100:2026-11, 14.2.5, Gleichung (6); Flachdachrichtlinie "
                                          "01/2026, 2.3 (2)");
}

TEST(EFUeberlaufhoehe, EquationTwentyTwoSolvedForTheHeight)
{
    TFDProtokoll p;
    EXPECT_NEAR(EFUeberlaufhoehe(10, 300, &p), 86.177, 1e-3);
    // Back into Q_W = L_W · h^1,5 / 24 000.
    EXPECT_NEAR(300 * std::pow(EFUeberlaufhoehe(10, 300, nullptr), 1.5) / 24000, 10, 1e-12);
    // A width of 0 would divide by zero; the height is 0 instead. The same holds for no flow in
    // the next call.
    EXPECT_DOUBLE_EQ(EFUeberlaufhoehe(10, 0, &p), 0);
    EXPECT_DOUBLE_EQ(EFUeberlaufhoehe(0, 300, &p), 0);
    // Three of the four calls received the protocol; the one with nullptr leaves no step.
    ASSERT_EQ(p.SchrittCount(), 3); // written in every case
    EXPECT_EQ(p.GetSchritt(0).Eingaben, "Q_W = 10,00 l/s je Überlauf, L_W = 300 mm");
    EXPECT_EQ(p.GetSchritt(0).Ergebnis, "h = 86,2 mm");
    EXPECT_EQ(p.GetSchritt(1).Ergebnis, "h = 0,0 mm");
}

// Bedingung is the expected outcome for the two distances given in the same row.
struct HochpunktFall {
    double Hochpunkt, Abstand;
    bool Bedingung;
};

TEST(EFWassertiefeHochpunkt, EquationEightOnlyStrictlyBeyondTheDistances)
{
    // Either distance is enough, but exactly 10 or 20 is not, and an excess of 1e-9 is treated as
    // equal. Two zeros, meaning no distances, do not meet the condition.
    const HochpunktFall faelle[] = {
        {10, 20, false}, {10.01, 0, true}, {0, 20.01, true}, {10.000000001, 20.000000001, false}, {0, 0, false},
    };
    for (const HochpunktFall& f : faelle) {
        TFDProtokoll p;
        // Starts with the opposite of the expected value, so the test fails if the function leaves
        // the output parameter unwritten.
        bool bedingung = !f.Bedingung;
        const double w = EFWassertiefeHochpunkt(50, f.Hochpunkt, f.Abstand, bedingung, &p);
        EXPECT_EQ(bedingung, f.Bedingung) << f.Hochpunkt << " " << f.Abstand;
        // With the condition met the depth doubles, 2 · 50 = 100 mm; otherwise it stays at the 50
        // mm passed in.
        EXPECT_DOUBLE_EQ(w, f.Bedingung ? 100 : 50);
        ASSERT_EQ(p.SchrittCount(), 1);
        EXPECT_EQ(p.GetSchritt(0).Ergebnis,
                  f.Bedingung ? QStringLiteral("Bedingung erfüllt, W = 100,0 mm")
                              : QStringLiteral("Bedingung nicht erfüllt, Gleichung (8) nicht anzuwenden; Wassertiefe "
                                               "wie an der Notentwässerung h = 50,0 mm (Annahme)"));
    }
}

TEST_F(Nachweis, WaterDepthAtTheHighPointIsANoteOnly)
{
    in.UeberflutungshoeheZul = 130;
    // Just beyond the 10 that still does not count. One given distance is enough for the check to
    // run.
    in.AbstandHochpunktNot = 10.01;
    Rechnen();
    EXPECT_TRUE(e.Gleichung8Bedingung);
    EXPECT_NEAR(e.WassertiefeHochpunkt, 2 * e.StauhoeheNot, 1e-12);
    // 2 · 86,177 = 172,4 mm is well above the limit of 130 mm.
    EXPECT_TRUE(p.HasMeldung(fmHinweis, "Wassertiefe am Hochpunkt W = 172,4 mm nach Gleichung (8)."));
    EXPECT_TRUE(e.Freigegeben); // W never enters the flooding check
    // The distance is given but not exceeded: the step is written, yet there is neither the note
    // about W nor the one about missing distances.
    in.AbstandHochpunktNot = 10;
    Rechnen();
    EXPECT_FALSE(e.Gleichung8Bedingung);
    EXPECT_EQ(Titel(p).last(), "Wassertiefe am Hochpunkt");
    EXPECT_FALSE(p.HasMeldung(fmHinweis));
}

// Two gullies carry 2 · 10 = 20 of the 30 l/s. The limit of 130 mm lets the flooding check pass,
// so the release depends on the gullies here.
TEST_F(Nachweis, TooFewGulliesWarnAndWithholdTheRelease)
{
    in.UeberflutungshoeheZul = 130;
    in.AnzahlDAVorhanden = 2;
    Rechnen();
    EXPECT_FALSE(e.AnzahlDAAusreichend);
    EXPECT_EQ(ErgebnisVon(p, "Vorhandene Dachabläufe"), "20,00 l/s < 30,00 l/s: NICHT erfüllt");
    EXPECT_TRUE(p.HasMeldung(fmWarnung, "Die 2 vorhandenen Dachabläufe reichen nicht, erforderlich sind 3."));
    EXPECT_FALSE(e.Freigegeben);
    in.AnzahlDAVorhanden = 0; // not compared, no step
    Rechnen();
    // An existing number of 0 means not stated. The flag is then true without a comparison and
    // does not block the release.
    EXPECT_TRUE(e.AnzahlDAAusreichend);
    EXPECT_FALSE(Titel(p).contains("Vorhandene Dachabläufe"));
    EXPECT_TRUE(e.Freigegeben);
}

// Checks each gully against its own area. Three gullies with 4,5 l/s suffice for the 3 l/s of the
// whole roof, so the release is withheld because of a single overloaded area.
TEST_F(Nachweis, CatchmentAreasPerGully)
{
    in.UeberflutungshoeheZul = 130;
    in.Flaeche = 100; // Q = 3 l/s
    in.AblaufleistungDA = 1.5;
    // 300 · 50 / 10 000 = 1,50 l/s just meets the capacity, 300 · 51 / 10 000 = 1,53 l/s exceeds
    // it.
    in.Einzugsflaechen = {50, 51};
    Rechnen();
    ASSERT_EQ(e.QEinzug.size(), 2u);
    EXPECT_DOUBLE_EQ(e.QEinzug[1], 1.53);
    EXPECT_FALSE(e.EinzugErfuellt); // 1,53 > 1,50
    TFDRechenschritt s;
    ASSERT_TRUE(Schritt(p, "Nachweis je Dachablauf mit seiner Einzugsfläche", s));
    EXPECT_EQ(s.Eingaben, "Einzugsflächen: 50,00 m², 51,00 m²; r(5,5) = 300,0 l/(s·ha), C = 1,00, Q_DA,wirksam = "
                          "1,50 l/s");
    EXPECT_EQ(s.Ergebnis, "Q_i = 1,50 l/s, 1,53 l/s: NICHT erfüllt");
    EXPECT_TRUE(p.HasMeldung(fmWarnung, "Mindestens ein Dachablauf schafft den Abfluss seiner Einzugsfläche nicht."));
    EXPECT_FALSE(p.HasMeldung(fmWarnung, "Die Summe der Einzugsflächen")); // 101 of 100 m² is within 1 %
    EXPECT_FALSE(e.Freigegeben);

    // The sum of 101,5 m² is 1,5 % off the roof area and brings the warning. With 2 l/s per gully
    // the larger flow of 1,545 l/s now passes, so the two checks are seen to be independent.
    in.Einzugsflaechen = {50, 51.5};
    in.AblaufleistungDA = 2;
    Rechnen();
    EXPECT_TRUE(e.EinzugErfuellt);
    EXPECT_TRUE(p.HasMeldung(fmWarnung, "Die Summe der Einzugsflächen (101,50 m²) weicht von der wirksamen Fläche "
                                        "(100,00 m²) ab."));
}

// An area that drains to no gully blocks the release even when every other check passes. Its limit
// lies between 5e-10, taken as rounding noise, and 1e-8 m².
TEST_F(Nachweis, ValleyWithoutGullyBlocksBeyondNoise)
{
    in.UeberflutungshoeheZul = 130;
    in.FlaecheUnentwaessert = 5e-10;
    Rechnen();
    EXPECT_FALSE(e.KehleOhneGully);
    EXPECT_TRUE(e.Freigegeben);

    // Large enough to block although it prints as 0,00 m². No valley has been listed yet, so the
    // reason uses its substitute text.
    in.FlaecheUnentwaessert = 1e-8;
    Rechnen();
    EXPECT_TRUE(e.KehleOhneGully);
    EXPECT_EQ(e.Sperrgrund, "gesperrt – nicht freigegeben: 0,00 m² unentwässert, betroffene Kehle (Tieflinie): "
                            "betroffene Kehle nicht übergeben");
    EXPECT_TRUE(e.Berechnet); // goes on
    EXPECT_FALSE(e.Freigegeben);

    in.FlaecheUnentwaessert = 15.5;
    // With valleys given, the reason names each one with its area in the order of the list,
    // separated by semicolons.
    in.TieflinienOhneGully = {{"Kehle 1", 12.5}, {"Kehle 2", 3}};
    Rechnen();
    EXPECT_EQ(e.Sperrgrund, "gesperrt – nicht freigegeben: 15,50 m² unentwässert, betroffene Kehle (Tieflinie): "
                            "Kehle 1: 12,50 m²; Kehle 2: 3,00 m²");
    ASSERT_GE(p.MeldungCount(), 1);
    // The blocking error comes first in the protocol, before the messages of the later checks.
    EXPECT_EQ(p.GetMeldung(0).Art, fmFehler);
    // The message embeds Sperrgrund unchanged, so result and protocol give the same reason.
    EXPECT_EQ(p.GetMeldung(0).Text, "Entwässerungsnachweis " + e.Sperrgrund +
                                        ". Die Fläche entwässert zu einer Kehle (Tieflinie) ohne Gully. Jeder "
                                        "Entwässerungstiefpunkt muss mindestens einen Dachablauf erhalten; Gully auf "
                                        "die Kehle setzen oder Gefälle ändern.");
    EXPECT_EQ(p.GetMeldung(0).Normstelle, "DIN 1986-100:2026-11, 14.2.5, 1. Spiegelstrich; Fachregel für "
                                          "Abdichtungen 01.2026, 2.3 (5) Satz 1");
}

// Aendern spoils one input of the base case; a lambda without captures converts to this pointer.
// Fehler may be just the start of the message, and Schritte is the number of steps written before
// the stop.
struct StoppFall {
    const char* Name;
    void (*Aendern)(TEFEingabe&);
    const char* Fehler;
    int Schritte;
};

TEST_F(Nachweis, MissingInputStopsWithAnErrorAndKeepsWhatWasComputed)
{
    // The step count shows where the calculation ends: 0 at the general inputs, 2 after Q and
    // Q_Not, 5 after the three gully steps. NaN and negative values are treated like missing ones.
    const StoppFall faelle[] = {
        {"Fläche", [](TEFEingabe& i) { i.Flaeche = 0; },
         "Entwässerung nicht berechenbar: Fläche, Regenspenden r(5,5) und r(5,100) oder Abflussbeiwert fehlen.", 0},
        {"C", [](TEFEingabe& i) { i.BeiwertC = std::numeric_limits<double>::quiet_NaN(); },
         "Entwässerung nicht berechenbar:", 0},
        {"Q_DA", [](TEFEingabe& i) { i.AblaufleistungDA = 0; },
         "Hauptentwässerung nicht berechenbar: Ablaufleistung oder Stauhöhe des Dachablaufs fehlen (Platzhalter). "
         "Herstellerwert bei der geplanten Stauhöhe eintragen; Tabelle 11 der DIN 1986-100 ist nicht hinterlegt.",
         2},
        {"h_DA", [](TEFEingabe& i) { i.StauhoeheDA = -1; }, "Hauptentwässerung nicht berechenbar:", 2},
        {"Überläufe", [](TEFEingabe& i) { i.BreiteUeberlauf = 0; },
         "Notentwässerung nicht berechenbar: Anzahl oder Breite der rechteckigen Notüberläufe fehlen.", 5},
        {"Notablauf", [](TEFEingabe& i) { i.MitNotueberlaeufen = false; },
         "Notentwässerung nicht berechenbar: Leistung oder Stauhöhe des Notablaufs fehlen (Platzhalter). "
         "Herstellerwert eintragen; Tabelle 11 der DIN 1986-100 ist nicht hinterlegt.",
         5},
    };
    for (const StoppFall& f : faelle) {
        // Undoes the change of the previous row; otherwise the first spoiled input would stop
        // every later one.
        SetUp();
        in.UeberflutungshoeheZul = 130;
        f.Aendern(in);
        Rechnen();
        EXPECT_FALSE(e.Berechnet) << f.Name;
        EXPECT_FALSE(e.Freigegeben) << f.Name;
        EXPECT_TRUE(p.HasMeldung(fmFehler, f.Fehler)) << f.Name;
        EXPECT_EQ(p.SchrittCount(), f.Schritte) << f.Name;
        // From two steps on both flows are known and must survive the stop, even though Berechnet
        // is false.
        if (f.Schritte >= 2) {
            EXPECT_DOUBLE_EQ(e.Q, 30) << f.Name;
            EXPECT_DOUBLE_EQ(e.QNot, 20) << f.Name;
        }
    }
}

// Emergency drains instead of overflows: the guard halves 5 to 2,5 l/s, so 20 / 2,5 = 8 are
// required.
TEST_F(Nachweis, EmergencyDrainsAreAlwaysHalvedByAGuard)
{
    in.UeberflutungshoeheZul = 130;
    in.MitNotueberlaeufen = false;
    // 0 means not stated. The required 8 are then assumed, and their capacity of 8 · 2,5 = 20 l/s
    // just suffices.
    in.AnzahlNot = 0;
    in.AblaufleistungNA = 5;
    in.StauhoeheNA = 40;
    in.KiesfangNA = true;
    Rechnen();
    EXPECT_DOUBLE_EQ(e.QNAWirksam, 2.5);
    EXPECT_EQ(e.AnzahlNAErforderlich, 8);
    EXPECT_EQ(e.AnzahlNot, 8); // none given: the required number
    EXPECT_DOUBLE_EQ(e.QNotVorhanden, 20);
    EXPECT_TRUE(e.NotErfuellt);
    EXPECT_DOUBLE_EQ(e.StauhoeheNot, 40);
    EXPECT_EQ(ErgebnisVon(p, "Leistung der Notabläufe"), "20,00 l/s ≥ 20,00 l/s: erfüllt");
    EXPECT_TRUE(e.Freigegeben); // 35 + 40 mm ≤ 130 mm

    in.AnzahlNot = 4;
    Rechnen();
    EXPECT_FALSE(e.NotErfuellt);
    // The share each drain would have to take, 20 / 4, not the 2,5 l/s it can carry.
    EXPECT_DOUBLE_EQ(e.QW, 5);
    EXPECT_EQ(ErgebnisVon(p, "Leistung der Notabläufe"), "10,00 l/s < 20,00 l/s: NICHT erfüllt");
    EXPECT_TRUE(p.HasMeldung(fmWarnung, "Die Notabläufe schaffen Q_Not nicht, erforderlich sind 8."));
    EXPECT_TRUE(e.Berechnet); // the flooding check still runs
    EXPECT_TRUE(e.Ueberflutung.Geprueft);
    EXPECT_FALSE(e.Freigegeben);
}

TEST_F(Nachweis, MakerOverflowsAloneOrBesideRectangularOnes)
{
    in.UeberflutungshoeheZul = 130;
    in.AnzahlNot = 0;
    in.AnzahlNotHersteller = 2;
    // The capacity of all maker overflows together, not of each one: two of them still give 15 l/s
    // in the step below.
    in.LeistungNotHersteller = 15;
    in.StauhoeheNotHersteller = 60;
    Rechnen();
    EXPECT_EQ(e.AnzahlNot, 2);
    EXPECT_DOUBLE_EQ(e.QW, 10);
    EXPECT_FALSE(e.NotErfuellt);
    EXPECT_DOUBLE_EQ(e.StauhoeheNot, 60);
    EXPECT_EQ(ErgebnisVon(p, "Notüberläufe nach Herstellerangabe"),
              "Q_Hersteller = 15,00 l/s bei h = 60,0 mm (Herstellerangabe)");
    EXPECT_EQ(ErgebnisVon(p, "Leistung der Notüberläufe nach Herstellerangabe"),
              "15,00 l/s < 20,00 l/s: NICHT erfüllt");
    EXPECT_TRUE(p.HasMeldung(fmWarnung, "Die Notüberläufe schaffen nach Herstellerangabe 15,00 l/s, Q_Not = "
                                        "20,00 l/s. Weitere Notüberläufe vorsehen; bei Q_Not stellt sich eine höhere "
                                        "Stauhöhe ein als angegeben."));

    // Beside two rectangular ones that carry the rest: h_Not is the larger height.
    in.AnzahlNot = 2;
    Rechnen();
    EXPECT_EQ(e.AnzahlNot, 4);
    // The rectangular ones share what the maker overflows leave, (20 − 15) / 2 = 2,5 l/s, although
    // AnzahlNot counts all four.
    EXPECT_DOUBLE_EQ(e.QW, 2.5);
    EXPECT_TRUE(e.NotErfuellt);
    EXPECT_DOUBLE_EQ(e.StauhoeheNot, 60); // h_W = (2,5 · 80)^(2/3) = 34,2 mm
    EXPECT_EQ(ErgebnisVon(p, "Überlaufhöhe rechteckiger Notüberlauf"), "h = 34,2 mm");
    EXPECT_EQ(ErgebnisVon(p, "Maßgebende Stauhöhe der Notentwässerung"), "h_Not = 60,0 mm");

    // The maker overflows carry everything: nothing is left for the others.
    in.LeistungNotHersteller = 25;
    Rechnen();
    EXPECT_DOUBLE_EQ(e.QW, 0);
    EXPECT_EQ(ErgebnisVon(p, "Überlaufhöhe rechteckiger Notüberlauf"), "h = 0,0 mm");
    EXPECT_DOUBLE_EQ(e.StauhoeheNot, 60);
    EXPECT_TRUE(e.Freigegeben);
}

// Negative metres become 0, which the verification treats as a missing height. The arguments are
// gully, emergency drain, limit and overflow width, all plain doubles, so their order matters.
TEST(EFSetzeHoehen, MetresIntoMillimetresNegativeAsZero)
{
    TEFEingabe in;
    EFInitEingabe(in);
    EXPECT_DOUBLE_EQ(in.BeiwertC, 1.0);
    EFSetzeHoehen(in, 0.035, -0.01, 0.1, 0.3);
    EXPECT_DOUBLE_EQ(in.StauhoeheDA, 35);
    EXPECT_DOUBLE_EQ(in.StauhoeheNA, 0);
    EXPECT_DOUBLE_EQ(in.UeberflutungshoeheZul, 100);
    EXPECT_DOUBLE_EQ(in.BreiteUeberlauf, 300);
}

} // namespace
