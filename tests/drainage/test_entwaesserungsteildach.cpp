// The gutter calculation of eaves, checked against hand calculations after
// DIN 1986-100: a 333 gutter has A_W = 10 567 mm² and W = 86,5 mm, so
// QN = 0,9 · 2,78 · 10^-5 · 10 567^1,25 = 2,6806 l/s; 10 m with a 5 m deep
// face and an outlet in the middle gives two sections of L = 5 m, A = 25 m²,
// Q = 300 · 25 / 10 000 = 0,75 l/s and L/W = 5000 / 86,5 = 57,80, so
// F_L = 1 − 7,80 · 0,03 / 25 = 0,99064 and Q_Rinne = 2,6555 l/s.
#include "flatroof/entwaesserungsteildachu.h"

#include "FDTestSupport.h"

#include <gtest/gtest.h>
#include <array>
#include <cmath>

namespace {

// Full-precision nominal capacity in l/s of a 333 gutter before any length or bend factor. The
// tests compare against it with a tolerance of 1e-12, so the rounded 2,6806 would not be enough.
constexpr double QN333 = 2.680568684243695;

// Scans the protocol from the front and returns the first step whose title matches exactly. If a
// title occurs twice, the later step cannot be reached through this helper.
TFDRechenschritt SchrittMit(const TFDProtokoll& p, const QString& titel)
{
    for (int i = 0; i < p.SchrittCount(); ++i)
        if (p.GetSchritt(i).Titel == titel)
            return p.GetSchritt(i);
    TFDRechenschritt leer;
    leer.Titel = QStringLiteral("<kein Schritt ") + titel + QLatin1Char('>');
    return leer;
}

// Keeps protocol order and duplicates, so comparing the whole list fixes the number and the
// sequence of the steps as well as their wording.
QStringList Titel(const TFDProtokoll& p)
{
    QStringList t;
    for (int i = 0; i < p.SchrittCount(); ++i)
        t << p.GetSchritt(i).Titel;
    return t;
}

// Collects the section names in the order in which they were built along the gutter; the tests
// rely on that order when they address Abschnitte by index.
QStringList Namen(const TESTraufenErgebnis& e)
{
    QStringList n;
    for (const TESTraufenAbschnitt& s : e.Abschnitte)
        n << s.Name;
    return n;
}

// The defaults describe the outlet of the worked example. Initialising leaves Ziel at -1 and
// FallleitungDi at 0, so the outlet hands its water to no other eaves and the downpipe takes over
// the outlet's diameter.
TESTraufenAblauf Ablauf(const QString& name, double station, qint32 nm = 333, qint32 di = 100)
{
    TESTraufenAblauf a;
    InitESTraufenAblauf(a, name, station, nm, di);
    return a;
}

// One eaves "T1" at 3 m: a straight gutter with a face of the given depth.
TESTraufe Traufe(const QString& name, double hoehe, double laenge, double tiefe)
{
    TESTraufe t;
    InitESTraufe(t, name, hoehe);
    // Lays one rectangular face along the whole gutter, so 10 and 5 give 50 m². No outlet is
    // placed here; an eaves calculated in this state becomes a single red section.
    ESRechteckRinne(t.Rinne, laenge, tiefe);
    return t;
}

// Fixture for whole-plant runs: a test edits anlage, calls Rechnen once the input is complete,
// then reads the numbers from e and the texts from p. Changes made to anlage after Rechnen do not
// show in either until it is called again.
class Anlage : public ::testing::Test {
protected:
    // 300 is the design rain r(5,5) in l/(s·ha). With it, 25 m² yield 0,75 l/s, the figure behind
    // most expectations below.
    void SetUp() override { InitESAnlage(anlage, 300); }
    // The worked example: 10 m, 50 m², outlet 333/100 with spigot at 5.
    TESTraufe& Beispiel()
    {
        // The outlet is added to the local eaves before that eaves is handed to the plant. The
        // returned reference points into anlage.Traufen, so use it before adding a further eaves,
        // which may move the elements.
        TESTraufe t = Traufe("T1", 3, 10, 5);
        AddESTraufenAblauf(t, Ablauf("A1", 5));
        return anlage.Traufen[size_t(AddESTraufe(anlage, t))];
    }
    void Rechnen()
    {
        // The protocol is replaced before the run so that step counts, title lists and message
        // lists cover this run alone. The result e is passed as it stands, so tests that calculate
        // repeatedly also depend on BerechneESAnlage overwriting the former result.
        p = TFDProtokoll();
        BerechneESAnlage(e, anlage, &p);
    }
    // Indexes by input position, not by calculation order. The checked access throws on a missing
    // result, which fails the test instead of reading beyond the end.
    const TESTraufenErgebnis& T(int i) const { return e.Traufen.at(size_t(i)); }
    TESAnlage anlage;
    TESAnlageErgebnis e;
    TFDProtokoll p;
};

TEST_F(Anlage, WorkedExampleIsGreenWithTheStandardsFigures)
{
    Beispiel();
    // The copy is compared after the run to prove that calculating leaves the input untouched.
    const TESAnlage vorher = anlage;
    Rechnen();
    EXPECT_EQ(anlage, vorher);
    ASSERT_TRUE(e.Berechnet);
    const TESTraufenErgebnis& t = T(0);
    EXPECT_EQ(Namen(t), (QStringList{"T1, A1 vor dem Ablauf", "T1, A1 nach dem Ablauf"}));
    for (const TESTraufenAbschnitt& s : t.Abschnitte) {
        EXPECT_NEAR(s.Flaeche, 25, 1e-9);
        EXPECT_NEAR(s.QGesamt, 0.75, 1e-12);
        EXPECT_NEAR(s.Leistung.QN, QN333, 1e-12);
        EXPECT_NEAR(s.Leistung.FL, 1 - (5000 / 86.5 - 50) * 0.03 / 25, 1e-12);
        // Both sections name outlet index 0: the water in front of the outlet and the water behind
        // it run to the same one, which is why its flow below is 0,75 + 0,75 = 1,5 l/s.
        EXPECT_EQ(s.Ablauf, 0);
        EXPECT_TRUE(s.Gruen) << s.Grund.toStdString();
    }
    EXPECT_NEAR(t.AblaufErgebnisse[0].Q, 1.5, 1e-12);
    // Without a leaf guard the factor is 1, so the table value for 333/100 is used in full.
    EXPECT_DOUBLE_EQ(t.AblaufErgebnisse[0].QAblauf, 5.3);
    // The downpipe has no diameter of its own in this example; 10,7114 l/s belongs to the outlet's
    // 100 mm.
    EXPECT_NEAR(t.AblaufErgebnisse[0].QFall, 10.7114, 1e-4);
    EXPECT_TRUE(t.Gruen);
    EXPECT_TRUE(t.Grund.isEmpty());

    // The sequence shows the phases of the run: order of the eaves, building of all sections,
    // runoff for all sections, gutter capacity for all sections, then outlet, downpipe and target,
    // and finally the colours, with the eaves last because its colour depends on those of its
    // sections.
    EXPECT_EQ(Titel(p), (QStringList{"Reihenfolge der Traufen", "Traufe T1", "Rinnenabschnitt A1 vor dem Ablauf",
                                     "Rinnenabschnitt A1 nach dem Ablauf",
                                     "Regenwasserabfluss Abschnitt T1, A1 vor dem Ablauf",
                                     "Regenwasserabfluss Abschnitt T1, A1 nach dem Ablauf",
                                     "Rinne Nennmaß 333, Abschnitt T1, A1 vor dem Ablauf",
                                     "Rinne Nennmaß 333, Abschnitt T1, A1 nach dem Ablauf", "Ablauf A1 (Traufe T1)",
                                     "Fallleitung A1 (Traufe T1)", "Ziel Ablauf A1 (Traufe T1)",
                                     "Farbe Abschnitt T1, A1 vor dem Ablauf", "Farbe Abschnitt T1, A1 nach dem Ablauf",
                                     "Farbe Traufe T1"}));
    const TFDRechenschritt rinne = SchrittMit(p, "Rinne Nennmaß 333, Abschnitt T1, A1 vor dem Ablauf");
    EXPECT_EQ(rinne.Eingaben,
              "A_W = 10567 mm², W = 86,5 mm, L = 5,00 m, Richtungsänderungen > 10°: 0, Q = 0,75 l/s");
    // The same capacity of 2,6555 l/s appears twice at different precision: 2,66 in the comparison
    // with Q and 2,655 in the cross-check, whose deviation is given to three decimals.
    EXPECT_EQ(rinne.Ergebnis, "L/W = 57,8, F_L = 0,991, Q_Rinne = 2,681 · 0,991 = 2,66 l/s ≥ Q = 0,75 l/s: reicht "
                              "[F_L Sekundärquelle, am Original zu bestätigen]; Gegenprobe Bild 44: 2,655 l/s ohne "
                              "Richtungsänderung, Abweichung 0,000 l/s");
    // The clause on changes of direction belongs in the reference only if the section has a bend;
    // this gutter is straight.
    EXPECT_FALSE(rinne.Normstelle.contains("Richtungsänderung > 10°"));
    EXPECT_EQ(SchrittMit(p, "Ablauf A1 (Traufe T1)").Ergebnis,
              "Tabellenwert 5,30 l/s · 1,00 = Q_Ablauf 5,30 l/s ≥ Q = 1,50 l/s: reicht");
    EXPECT_EQ(SchrittMit(p, "Ablauf A1 (Traufe T1)").Normstelle,
              "DIN 1986-100:2026-11, 14.5.1.2, Tabelle 13; M106 Abschnitt 3 (Q_vorhanden ≤ Q_Leistung ohne Rundung, "
              "Anzeige 0,01 l/s)");
    EXPECT_EQ(SchrittMit(p, "Fallleitung A1 (Traufe T1)").Ergebnis,
              "Q_Fall 10,71 l/s ≥ Q = 1,50 l/s: reicht [Formel = PLATZHALTER P3, mit Bild 38 abgeglichen; M106: d_i "
              "60/80/100 = 2,7/5,9/10,7 l/s]");
    EXPECT_EQ(SchrittMit(p, "Fallleitung A1 (Traufe T1)").Eingaben, "d_i = 100 mm, f = 0,33, k_b = 0,25 mm, Q = 1,50 l/s");
    EXPECT_EQ(SchrittMit(p, "Regenwasserabfluss Abschnitt T1, A1 vor dem Ablauf").Ergebnis,
              "Q = 300,0 · 1,00 · 25,00 / 10 000 + 0,00 = 0,75 l/s");
    EXPECT_EQ(SchrittMit(p, "Reihenfolge der Traufen").Ergebnis, "T1 (3,00 m)");
    EXPECT_EQ(SchrittMit(p, "Farbe Abschnitt T1, A1 vor dem Ablauf").Eingaben,
              "Rinne reicht: ja, Ablauf A1 reicht: ja, Fallleitung reicht: ja");
    EXPECT_EQ(SchrittMit(p, "Farbe Traufe T1").Eingaben, "2 Abschnitt(e), Q gesamt 1,50 l/s (davon Zufluss 0,00 l/s)");
    EXPECT_EQ(SchrittMit(p, "Farbe Traufe T1").Ergebnis, "grün");

    // A green result still carries these two messages, so neither the hint nor the warning turns
    // anything red.
    ASSERT_EQ(p.MeldungCount(), 2);
    EXPECT_EQ(p.GetMeldung(0).Art, fmHinweis);
    EXPECT_TRUE(p.GetMeldung(0).Text.startsWith("Notentwässerung: Bei vorgehängten Rinnen"));
    EXPECT_EQ(p.GetMeldung(1).Art, fmWarnung);
    EXPECT_TRUE(p.GetMeldung(1).Text.startsWith("Der Längenfaktor F_L stammt aus einer Sekundärquelle"));
}

// The guard's factor is applied to the table value: 5,3 · 0,5 = 2,65 l/s, which still covers 1,5
// l/s. The step must name the reason for the factor and cite its rule.
TEST_F(Anlage, LeafGuardHalvesTheTableValue)
{
    Beispiel().Ablaeufe[0].Laubfangkorb = true;
    Rechnen();
    const TESTraufenAblaufErgebnis& a = T(0).AblaufErgebnisse[0];
    EXPECT_DOUBLE_EQ(a.Faktor, 0.5);
    EXPECT_DOUBLE_EQ(a.QAblauf, 2.65);
    EXPECT_TRUE(a.AblaufReicht);
    const TFDRechenschritt s = SchrittMit(p, "Ablauf A1 (Traufe T1)");
    EXPECT_EQ(s.Ergebnis, "Tabellenwert 5,30 l/s · 0,50 (Laubfangkorb: Abflussvermögen halbiert) = Q_Ablauf 2,65 l/s "
                          "≥ Q = 1,50 l/s: reicht");
    EXPECT_TRUE(s.Normstelle.contains("; DIN 1986-100:2026-11, 14.5.1.2 (Laubfangkorb: Abflussvermögen um die Hälfte); "
                                      "M106 Abschnitt 3"));
}

// Without rain the run stops before the first protocol step, yet the result is still filled: one
// entry per eaves, each red with a reason, so callers can index it as usual.
TEST_F(Anlage, MissingRainEndsTheRunWithEveryEavesRed)
{
    anlage.Regenspende = 0;
    Beispiel();
    AddESTraufe(anlage, Traufe("T2", 6, 4, 2));
    Rechnen();
    EXPECT_FALSE(e.Berechnet);
    EXPECT_EQ(p.SchrittCount(), 0);
    ASSERT_EQ(p.MeldungCount(), 1);
    EXPECT_EQ(p.GetMeldung(0).Art, fmFehler);
    EXPECT_EQ(p.GetMeldung(0).Text, "Regenspende r(5,5) fehlt; ohne sie gibt es keinen Regenwasserabfluss.");
    // The order is determined even in the aborted run. T2 at 6 m is above T1 at 3 m, so index 1
    // comes first.
    EXPECT_EQ(e.Reihenfolge, (TESIntArray{1, 0}));
    ASSERT_EQ(e.Traufen.size(), 2u);
    for (const TESTraufenErgebnis& t : e.Traufen) {
        EXPECT_FALSE(t.Gruen);
        EXPECT_FALSE(t.Gerechnet);
        EXPECT_EQ(t.Grund, "Regenspende fehlt");
    }
}

// A coefficient of 0 is treated as not given. Taken literally it would make the runoff 0 and let
// every check pass; read as 1 it gives 300 · 50 / 10 000 = 1,5 l/s.
TEST_F(Anlage, RunoffCoefficientOfZeroCountsAsOne)
{
    anlage.Abflussbeiwert = 0;
    Beispiel();
    Rechnen();
    EXPECT_NEAR(T(0).QGesamt, 1.5, 1e-12);
    EXPECT_TRUE(SchrittMit(p, "Regenwasserabfluss Abschnitt T1, A1 vor dem Ablauf").Eingaben.startsWith(
        "r(5,5) = 300,0 l/(s·ha), C = 1,00, A = 25,00 m²"));
}

// Length factor and cross-check over L/W: the section is the whole gutter
// before an outlet at its end.
struct LWFall {
    // A case holds the gutter and its length in metres, followed by the expected state. FL is 0
    // where FLVorhanden is false, and the gutter capacity must then be 0 too.
    qint32 Nennmass;
    double Laenge;
    bool FLVorhanden;
    double FL;
    // True as soon as L/W exceeds 50, even beyond 300 where the table yields no factor; up to and
    // including 50 the factor is a plain 1.
    bool AusTabelle;
    bool Ueber200;
    double Bild44Faktor; // 0 = no cross-check
};

TEST(RinnenLeistung, LengthFactorAndCrossCheckFollowTheTables)
{
    // The lengths are chosen through L/W, with W in mm: 4,325 m / 86,5 mm = 50 and 25,95 m / 86,5
    // mm = 300. The other sizes show W of 48 (200), 62 (250) and 136 mm (500), so 8,5 m of a 500
    // gutter is L/W 62,5 and F_L = 1 − 12,5 · 0,03 / 25 = 0,985. The cases sit on and just past
    // 50, 200, 300 and 323, since those limits decide which flags are set.
    const LWFall faelle[] = {
        {333, 0, true, 1, false, false, 1},                // no length
        {333, 4.325, true, 1, false, false, 1},            // L/W exactly 50
        {333, 5, true, 1 - (5000 / 86.5 - 50) * 0.03 / 25, true, false, 1 - (5000 / 86.5 - 50) * 0.03 / 25},
        {333, 25.95, true, 0.67, true, true, 0.73},        // L/W exactly 300
        {333, 25.950865, false, 0, true, true, 0.73 - 0.01 * 0.01 / 25},  // 300,01
        {333, 86.5 * 0.322, false, 0, true, true, 0.73 - 22 * 0.01 / 25}, // cross-check up to 323
        {333, 86.5 * 0.3231, false, 0, true, true, 0},     // beyond it
        {200, 12, true, 0.74, true, true, 0.77},           // L/W 250
        {250, 62 * 0.2, true, 0.80, true, false, 0.80},    // L/W 200 is not above 200
        {500, 136 * 0.0625, true, 0.985, true, false, 0.985},
    };
    for (const LWFall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.Nennmass << " / " << f.Laenge);
        TESRinnenLeistung l;
        BerechneRinnenLeistung(l, f.Nennmass, f.Laenge, 5, 0);
        // The table supplies A_W and W for the expectation, so every size runs through one
        // formula. The assertion ends the test if a size is not in the table, because the values
        // derived from it would be meaningless.
        double aw = 0;
        double w = 0;
        ASSERT_TRUE(ESRinnenTabelle(f.Nennmass, aw, w));
        const double qn = 0.9 * 2.78e-5 * std::pow(aw, 1.25);
        EXPECT_NEAR(l.LW, f.Laenge * 1000 / w, 1e-9);
        EXPECT_EQ(l.FLVorhanden, f.FLVorhanden);
        EXPECT_NEAR(l.FL, f.FL, 1e-9);
        EXPECT_EQ(l.FLAusTabelle, f.AusTabelle);
        EXPECT_EQ(l.LWUeber200, f.Ueber200);
        // A factor of 0 in the case stands for no cross-check; the line below then expects QBild44
        // to be 0 as well.
        EXPECT_EQ(l.GegenprobeMoeglich, f.Bild44Faktor > 0);
        EXPECT_NEAR(l.QBild44, qn * f.Bild44Faktor, 1e-9);
        EXPECT_NEAR(l.QRinne, qn * f.FL, 1e-9);
        EXPECT_DOUBLE_EQ(l.RichtungsFaktor, 1);
    }
    // A size that is not in the table keeps its number in the result but gets no factor, no
    // cross-check and a capacity of 0, so it can never pass by accident.
    TESRinnenLeistung l;
    BerechneRinnenLeistung(l, 450, 5, 0, 1);
    EXPECT_EQ(l.Nennmass, 450);
    EXPECT_FALSE(l.FLVorhanden);
    EXPECT_FALSE(l.GegenprobeMoeglich);
    EXPECT_EQ(l.QRinne, 0);
    // The last argument is the number of bends. At 1 m L/W is about 11,6, so F_L is 1 and the two
    // bends alone reduce the capacity: 0,85 · 0,85 = 0,7225. QOhneRichtung keeps the value without
    // bends, the one comparable with the cross-check.
    BerechneRinnenLeistung(l, 333, 1, 0, 2);
    EXPECT_NEAR(l.RichtungsFaktor, 0.7225, 1e-12);
    EXPECT_NEAR(l.QRinne, QN333 * 0.7225, 1e-12);
    EXPECT_NEAR(l.QOhneRichtung, QN333, 1e-12);
}

TEST_F(Anlage, LengthFactorTextsAtTheLimits)
{
    struct Fall {
        double Laenge;
        const char* Ergebnisanfang;
        bool Gruen;
        bool Marke;
    };
    // Flow follows from length times 5 m depth: 4,325 m gives 21,625 m² and 0,65 l/s, 25,95 m
    // gives 129,75 m² and 3,89 l/s against a capacity of 1,80 l/s. The third length is L/W 300,01,
    // which prints as 300,0 although it is already past the limit.
    const Fall faelle[] = {
        {4.325, "L/W = 50,0, F_L = 1,000, Q_Rinne = 2,681 · 1,000 = 2,68 l/s ≥ Q = 0,65 l/s: reicht; Gegenprobe", true, false},
        {25.95, "L/W = 300,0, F_L = 0,670, Q_Rinne = 2,681 · 0,670 = 1,80 l/s < Q = 3,89 l/s: reicht nicht [F_L "
                "Sekundärquelle, über L/W 200 unsicher - Tabelle 6 am Original prüfen]; Gegenprobe Bild 44: 1,957 l/s "
                "ohne Richtungsänderung, Abweichung -0,161 l/s",
         false, true},
        {25.950865, "L/W = 300,0 liegt über der letzten Stützstelle 300 der Sekundärquelle: kein F_L, kein "
                    "Abflussvermögen - Abschnitt rot",
         false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Laenge);
        // Starting over in each pass drops the eaves of the previous case; otherwise T(0) would
        // still be the first one.
        InitESAnlage(anlage, 300);
        TESTraufe t = Traufe("T1", 3, f.Laenge, 5);
        // An outlet at the far end makes the section before it the whole gutter, so the section
        // length equals the length in the case.
        AddESTraufenAblauf(t, Ablauf("A1", f.Laenge));
        // Maker value 20 l/s and a 150 mm downpipe lie well above the largest flow of 3,89 l/s, so
        // the colour depends on the gutter alone.
        t.Ablaeufe[0].Herstellerwert = 20;
        t.Ablaeufe[0].HerstellerQuelle = "Prüfbericht";
        t.Ablaeufe[0].FallleitungDi = 150;
        AddESTraufe(anlage, t);
        Rechnen();
        const TFDRechenschritt s = SchrittMit(p, "Rinne Nennmaß 333, Abschnitt T1, A1 vor dem Ablauf");
        EXPECT_TRUE(s.Ergebnis.startsWith(f.Ergebnisanfang)) << s.Ergebnis.toStdString();
        EXPECT_EQ(T(0).Gruen, f.Gruen);
        // The bracketed source note appears only where an F_L from the table is used: not at
        // exactly 50, where the factor is 1, and not above 300, where there is none.
        EXPECT_EQ(s.Ergebnis.contains("[F_L"), f.Marke);
    }
    // 300,01 is an error and the section's reason.
    EXPECT_EQ(Texte(p, fmFehler),
              QStringList{"Abschnitt T1, A1 vor dem Ablauf: L/W = 300,0 über 300 - für diese Entwässerungslänge gibt "
                          "es keinen Längenfaktor (mehr Abläufe setzen)."});
    EXPECT_EQ(T(0).Abschnitte[0].Grund, "kein F_L (L/W über 300)");
    EXPECT_EQ(T(0).Grund, "nicht alle Abschnitte grün");
}

TEST_F(Anlage, CrossCheckReferenceNamesTheSupplementOnly)
{
    // A face only 0,1 m deep keeps the flow below 0,08 l/s, so the gutter passes at L/W 300. The
    // two warnings can then be checked on a green eaves.
    TESTraufe t = Traufe("T1", 3, 25.95, 0.1);
    AddESTraufenAblauf(t, Ablauf("A1", 25.95));
    AddESTraufe(anlage, t);
    Rechnen();
    const QString ref = "DIN 1986-100:2026-11, Bild 44 (S. 99), Gegenprobe ± 0,05 l/s (M106-Nachtrag)";
    // The count is needed because the checks inside the loop run only for messages that were
    // found; without it a missing warning would go unnoticed.
    int gefunden = 0;
    for (int i = 0; i < p.MeldungCount(); ++i) {
        const TFDMeldung m = p.GetMeldung(i);
        // The 0,161 l/s is the gap between the two factors at L/W 300: 2,6806 · (0,73 − 0,67). It
        // exceeds the tolerance of 0,05 l/s and therefore triggers the warning.
        if (m.Text.startsWith("Abschnitt T1, A1 vor dem Ablauf: Q_Rinne weicht um 0,161 l/s von Bild 44 ab") ||
            m.Text.startsWith("Mindestens ein Abschnitt hat L/W über 200")) {
            EXPECT_EQ(m.Art, fmWarnung);
            EXPECT_EQ(m.Normstelle, ref);
            ++gefunden;
        }
    }
    EXPECT_EQ(gefunden, 2);
    EXPECT_TRUE(T(0).Gruen);
}

TEST_F(Anlage, TwoBendsReduceTheGutterByTheirFactor)
{
    TESTraufe t;
    InitESTraufe(t, "T1", 3);
    // Three sides of a square give a line of 12 m with right-angled corners at stations 4 and 8.
    // The line is not closed, so its two ends are not bends.
    t.Rinne.Polygon = {ESPunkt(0, 0), ESPunkt(4, 0), ESPunkt(4, 4), ESPunkt(0, 4)};
    // The gutter has no faces; the inflow at station 1 stands for 40 m² and gives 300 · 40 / 10
    // 000 = 1,2 l/s.
    t.Rinne.Punktzufluesse.push_back({1, 40});
    AddESTraufenAblauf(t, Ablauf("A1", 12));
    AddESTraufe(anlage, t);
    Rechnen();
    const TESTraufenAbschnitt& s = T(0).Abschnitte.at(0);
    EXPECT_EQ(s.Richtungsaenderungen, 2);
    EXPECT_NEAR(s.Leistung.RichtungsFaktor, 0.7225, 1e-12);
    const TFDRechenschritt r = SchrittMit(p, "Rinne Nennmaß 333, Abschnitt T1, A1 vor dem Ablauf");
    EXPECT_TRUE(r.Ergebnis.startsWith("L/W = 138,7, F_L = 0,878, 0,85^2 = 0,7225, Q_Rinne = 2,681 · 0,878 · 0,7225 = "
                                      "1,70 l/s ≥ Q = 1,20 l/s: reicht"))
        << r.Ergebnis.toStdString();
    EXPECT_TRUE(r.Normstelle.contains("; DIN 1986-100:2026-11, 14.5.1.1 (jede Richtungsänderung > 10°: −15 %, also · "
                                      "0,85); DIN EN 12056-3:2001-01, 5.1.8; M106 Abschnitt 3"));
}

// r = 10 000 makes Q equal to the point inflow's area.
TEST_F(Anlage, EqualFlowSufficesAndAThousandthMoreDoesNot)
{
    // The capacity is calculated first and then fed back as the inflow, so the flow hits the limit
    // exactly without a rounded constant in the test.
    TESRinnenLeistung l;
    BerechneRinnenLeistung(l, 333, 10, 0, 0);
    for (double mehr : {0.0, 0.001}) {
        SCOPED_TRACE(mehr);
        InitESAnlage(anlage, 10000);
        TESTraufe t;
        InitESTraufe(t, "T1", 3);
        t.Rinne.Polygon = {ESPunkt(0, 0), ESPunkt(10, 0)};
        t.Rinne.Punktzufluesse.push_back({2, l.QRinne + mehr});
        AddESTraufenAblauf(t, Ablauf("A1", 10));
        // Outlet and downpipe are given ample capacity, so the thousandth added to the flow can
        // tip only the gutter.
        t.Ablaeufe[0].Herstellerwert = 50;
        t.Ablaeufe[0].HerstellerQuelle = "Prüfstand";
        t.Ablaeufe[0].FallleitungDi = 150;
        AddESTraufe(anlage, t);
        Rechnen();
        EXPECT_EQ(T(0).Abschnitte.at(0).RinneReicht, mehr == 0);
        EXPECT_EQ(T(0).Gruen, mehr == 0);
    }
    EXPECT_EQ(FmtReicht(2.0, 2.0), "2,00 l/s ≥ Q = 2,00 l/s: reicht");
    // The decision uses the unrounded flow while the text shows two decimals, so both sides may
    // read 2,00 and the result still be negative.
    EXPECT_EQ(FmtReicht(2.001, 2.0), "2,00 l/s < Q = 2,00 l/s: reicht nicht");
    // A tiny excess counts as equal, which absorbs floating-point noise: 1e-10 passes here,
    // whereas the 0,001 above does not.
    EXPECT_TRUE(ESReicht(2.0 + 1e-10, 2.0));
}

// The standard's tables have no row for this kind of outlet, so a maker value is the one source of
// capacity. Without it the outlet is an error, and both sections that drain to it turn red
// although the gutter itself is sufficient.
TEST_F(Anlage, AreaOutletWithoutMakerValueHasNoCapacity)
{
    Beispiel().Ablaeufe[0].Art = eaFlaechenauslauf;
    Rechnen();
    const QString text = "kein Normablauf für Nennmaß 333 / d_i 100 mm in Flächenauslauf (Tabelle 13/14) - "
                         "Herstellerwert eingeben; rot";
    EXPECT_EQ(SchrittMit(p, "Ablauf A1 (Traufe T1)").Ergebnis, text);
    EXPECT_EQ(Texte(p, fmFehler), QStringList{"Ablauf A1: " + text});
    EXPECT_FALSE(T(0).AblaufErgebnisse[0].Gefunden);
    for (const TESTraufenAbschnitt& s : T(0).Abschnitte)
        EXPECT_EQ(s.Grund, "Ablauf reicht nicht");
    EXPECT_EQ(T(0).Grund, "nicht alle Abschnitte grün");
}

TEST_F(Anlage, MakerValueWithoutSourceIsWarnedAndEqualFlowSuffices)
{
    TESTraufenAblauf& a = Beispiel().Ablaeufe[0];
    // 3 l/s halved by the leaf guard is exactly the 1,5 l/s that arrive, so this also checks that
    // the guard applies to maker values and that equality is enough. The missing source is a
    // warning and leaves the eaves green.
    a.Herstellerwert = 3;
    a.Laubfangkorb = true;
    Rechnen();
    EXPECT_EQ(Texte(p, fmWarnung).first(), "Ablauf A1: Herstellerwert ohne Quellenangabe.");
    const TFDRechenschritt s = SchrittMit(p, "Ablauf A1 (Traufe T1)");
    EXPECT_TRUE(s.Eingaben.endsWith(", Laubfangkorb: ja, Herstellerwert 3,00 l/s"));
    EXPECT_EQ(s.Ergebnis, "Herstellerangabe (Prüfstand) 3,00 l/s · 0,50 (Laubfangkorb: Abflussvermögen halbiert) = "
                          "Q_Ablauf 1,50 l/s ≥ Q = 1,50 l/s: reicht");
    EXPECT_TRUE(s.Normstelle.startsWith("DIN 1986-100:2026-11, 14.5.1.2 (Abflussvermögen vorzugsweise im Prüfstand"));
    EXPECT_TRUE(T(0).Gruen);
}

TEST_F(Anlage, DownpipeFallsBackToTheOutletsDiameter)
{
    struct Fall {
        qint32 Di;
        qint32 FallleitungDi;
        qint32 DiVerwendet;
        double QFall;
        bool Reicht;
    };
    // A downpipe diameter of 0 means the outlet's is used (80), while a given one takes precedence
    // even if smaller (60 instead of 100). If both are 0 there is no capacity and the check fails.
    const Fall faelle[] = {{80, 0, 80, 5.9073, true}, {100, 60, 60, 2.7427, true}, {0, 0, 0, 0, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Di);
        InitESAnlage(anlage, 300);
        TESTraufenAblauf& a = Beispiel().Ablaeufe[0];
        a.Di = f.Di;
        a.FallleitungDi = f.FallleitungDi;
        Rechnen();
        const TESTraufenAblaufErgebnis& r = T(0).AblaufErgebnisse[0];
        EXPECT_EQ(r.Di, f.DiVerwendet);
        EXPECT_NEAR(r.QFall, f.QFall, 1e-4);
        EXPECT_EQ(r.FallleitungReicht, f.Reicht);
    }
    EXPECT_NEAR(FallleitungLeistung(100, 0.33), 10.7114, 1e-4);
    // The second argument is the filling ratio; with nothing filled the pipe carries nothing.
    EXPECT_EQ(FallleitungLeistung(100, 0), 0);
}

TEST_F(Anlage, EavesWithoutOutletIsOneRedSection)
{
    AddESTraufe(anlage, Traufe("T1", 3, 10, 5));
    Rechnen();
    ASSERT_EQ(Namen(T(0)), QStringList{"T1 ganze Rinne"});
    const TESTraufenAbschnitt& s = T(0).Abschnitte[0];
    // An index of -1 marks a section that drains nowhere. It still gets its full length and area,
    // so the protocol can show how much water lacks an outlet.
    EXPECT_EQ(s.Ablauf, -1);
    EXPECT_NEAR(s.Flaeche, 50, 1e-9);
    EXPECT_EQ(s.Grund, "kein Ablauf");
    EXPECT_FALSE(T(0).Gruen);
    EXPECT_EQ(T(0).Grund, "nicht alle Abschnitte grün");
    EXPECT_EQ(SchrittMit(p, "Rinnenabschnitt T1 ganze Rinne").Ergebnis,
              "L = 10,00 m, A = 50,00 m²; Abschnitt ohne Ablauf: rot");
    EXPECT_EQ(SchrittMit(p, "Farbe Abschnitt T1 ganze Rinne").Eingaben, "kein Ablauf");
}

TEST_F(Anlage, NominalSizeOutsideTheTableIsRedWithoutLengthFactorError)
{
    // This changes the size of the gutter and leaves the outlet at 333, so the mismatch warning is
    // expected besides the table error.
    Beispiel().Nennmass = 450;
    Rechnen();
    EXPECT_EQ(SchrittMit(p, "Rinne Nennmaß 450, Abschnitt T1, A1 vor dem Ablauf").Ergebnis,
              "Nennmaß 450 nicht in Tabelle B.1: kein Abflussvermögen - Abschnitt rot");
    // The error is reported once for the eaves, not once per section. The length-factor warning
    // must stay away, since no factor was calculated for an unknown size.
    EXPECT_EQ(Texte(p, fmFehler), QStringList{"Traufe T1: Rinnennennmaß 450 steht nicht in Tabelle B.1."});
    EXPECT_TRUE(Texte(p, fmWarnung).contains("Ablauf A1: Nennmaß der Ablaufkombination 333 weicht vom Rinnennennmaß "
                                             "450 ab."));
    EXPECT_FALSE(p.HasMeldung(fmWarnung, "Längenfaktor"));
    for (const TESTraufenAbschnitt& s : T(0).Abschnitte)
        EXPECT_EQ(s.Grund, "Nennmaß nicht in Tabelle B.1");
    // Reasons accumulate, joined by a semicolon: first the eaves' own, then the summary of its
    // sections.
    EXPECT_EQ(T(0).Grund, "Nennmaß nicht in Tabelle B.1; nicht alle Abschnitte grün");
}

// A size below 1 is treated as not given and becomes 333 in the result, so this run matches the
// worked example.
TEST_F(Anlage, NominalSizeBelowOneCountsAs333)
{
    Beispiel().Nennmass = 0;
    Rechnen();
    EXPECT_EQ(T(0).Nennmass, 333);
    EXPECT_TRUE(T(0).Gruen);
}

TEST_F(Anlage, OutletOffTheGutterIsAnError)
{
    // The gutter ends at 10 m. The reason is checked by its beginning because further reasons may
    // be appended to it.
    Beispiel().Ablaeufe[0].Station = 12;
    Rechnen();
    EXPECT_TRUE(Texte(p, fmFehler).contains(
        "Traufe T1, Ablauf A1: Station 12,00 m liegt nicht auf der Rinne (0 bis 10,00 m)."));
    EXPECT_TRUE(T(0).Grund.startsWith("Ablauf nicht auf der Rinne"));
    EXPECT_FALSE(T(0).Gruen);
}

// Eaves 0 at 6 m hands its outlet to eaves 1 at 3 m, landing at station 2.
class Kette : public Anlage {
protected:
    void SetUp() override
    {
        // The base fixture must run first: it initialises the plant, and the eaves added here have
        // to survive that.
        Anlage::SetUp();
        TESTraufe oben = Traufe("T0", 6, 10, 5);
        AddESTraufenAblauf(oben, Ablauf("A0", 5));
        // Ziel is an index into anlage.Traufen, not a name or a height, so it depends on the order
        // of the two additions here. Tests that reorder or insert eaves have to adjust it.
        oben.Ablaeufe[0].Ziel = 1;
        oben.Ablaeufe[0].Auftreffstelle = 2;
        AddESTraufe(anlage, oben);
        TESTraufe unten = Traufe("T1", 3, 10, 5);
        AddESTraufenAblauf(unten, Ablauf("A1", 5));
        AddESTraufe(anlage, unten);
    }
};

TEST_F(Kette, TheHigherOutletsWaterLandsInTheSectionHoldingItsStation)
{
    Rechnen();
    EXPECT_EQ(e.Reihenfolge, (TESIntArray{0, 1}));
    // Station 2 lies in the lower section from 0 to 5 m, so that section alone carries the whole
    // 1,5 l/s: 0,75 + 1,5 = 2,25 l/s. The other keeps its 0,75, and the lower outlet receives 3,0
    // l/s.
    EXPECT_NEAR(T(1).Abschnitte[0].QZufluss, 1.5, 1e-12);
    EXPECT_EQ(T(1).Abschnitte[1].QZufluss, 0);
    EXPECT_NEAR(T(1).QGesamt, 3.0, 1e-12);
    EXPECT_NEAR(T(1).AblaufErgebnisse[0].Q, 3.0, 1e-12);
    EXPECT_TRUE(T(1).Gruen);
    const TFDRechenschritt z = SchrittMit(p, "Zufluss auf Traufe T1");
    EXPECT_EQ(z.Eingaben, "Ablauf A0 der Traufe T0: Q = 1,50 l/s, Auftreffstelle Station 2,00 m");
    EXPECT_EQ(z.Ergebnis, "Abschnitt T1, A1 vor dem Ablauf (Station 0,00 bis 5,00 m): Q_Zufluss = 1,50 l/s");
    EXPECT_EQ(SchrittMit(p, "Weitergabe Ablauf A0 (Traufe T0)").Ergebnis, "1,50 l/s an T1");
    EXPECT_TRUE(SchrittMit(p, "Traufe T1").Eingaben.endsWith("Zuflüsse von höheren Traufen: 1"));
    const TFDRechenschritt r = SchrittMit(p, "Regenwasserabfluss Abschnitt T1, A1 vor dem Ablauf");
    // The inflow term and its reference are added to the step because water arrives from above.
    EXPECT_EQ(r.Formel, "Q = r(5,5) · C · A / 10 000 + Q_Zufluss");
    EXPECT_TRUE(r.Normstelle.endsWith("; Zufluss: M106 Abschnitt 2: Ablaufmenge der höheren Traufe wird der tieferen "
                                      "an der Auftreffstelle zugeschlagen"));
    EXPECT_EQ(r.Ergebnis, "Q = 300,0 · 1,00 · 25,00 / 10 000 + 1,50 = 2,25 l/s");
}

TEST_F(Kette, InputOrderDoesNotDecideTheCalculationOrder)
{
    std::swap(anlage.Traufen[0], anlage.Traufen[1]);
    // After the swap the lower eaves has index 0, so the target has to follow it. Calculation runs
    // from high to low, {1, 0}, while the results stay in input order; hence T(0) is the receiving
    // eaves below.
    anlage.Traufen[1].Ablaeufe[0].Ziel = 0;
    Rechnen();
    EXPECT_EQ(e.Reihenfolge, (TESIntArray{1, 0}));
    EXPECT_NEAR(T(0).QZufluss, 1.5, 1e-12);
}

TEST_F(Kette, ATargetThatIsNotLowerGetsNothing)
{
    struct Fall {
        double Hoehe;
        qint32 Ziel;
        const char* Fehler;
    };
    // Three kinds of invalid target: an eaves at the same height, the eaves' own index, and an
    // index past the end. The own index is reported like one that does not exist.
    const Fall faelle[] = {
        {6, 1, "Ablauf A0: Die Zieltraufe T1 liegt nicht tiefer als die Traufe T0 - Weitergabe nur an eine tiefere "
               "Traufe."},
        {3, 0, "Ablauf A0: Zieltraufe 0 gibt es nicht."},
        {3, 2, "Ablauf A0: Zieltraufe 2 gibt es nicht."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Fehler);
        // Both fields are set in each pass, so the earlier case leaves nothing behind although the
        // plant is not built anew.
        anlage.Traufen[1].Traufhoehe = f.Hoehe;
        anlage.Traufen[0].Ablaeufe[0].Ziel = f.Ziel;
        Rechnen();
        EXPECT_EQ(Texte(p, fmFehler), QStringList{f.Fehler});
        // The lower eaves gets no water, and the fault is charged to the one above, whose outlet,
        // sections and colour all turn red.
        EXPECT_EQ(T(1).QZufluss, 0);
        EXPECT_FALSE(T(0).AblaufErgebnisse[0].ZielGueltig);
        EXPECT_EQ(T(0).Grund, "Ziel des Ablaufs A0 ungültig; nicht alle Abschnitte grün");
        EXPECT_EQ(T(0).Abschnitte[0].Grund, "Ziel des Ablaufs ungültig");
        EXPECT_FALSE(T(0).Gruen);
    }
}

TEST_F(Kette, LandingOffTheLowerGutterIsAnError)
{
    // The target itself is valid and the station lies 1 m past the end of the lower gutter, so
    // here the receiving eaves reports the error and turns red.
    anlage.Traufen[0].Ablaeufe[0].Auftreffstelle = 11;
    Rechnen();
    EXPECT_EQ(Texte(p, fmFehler), QStringList{"Traufe T1: Auftreffstelle 11,00 m (Ablauf A0 der Traufe T0) liegt nicht "
                                              "auf der Rinne (0 bis 10,00 m)."});
    EXPECT_EQ(T(1).Grund, "Auftreffstelle nicht auf der Rinne");
    EXPECT_FALSE(T(1).Gruen);
}

TEST_F(Kette, EqualHeightsKeepInputOrderAndAreNeverChained)
{
    TESTraufe mitte = Traufe("T2", 6, 4, 2);
    AddESTraufenAblauf(mitte, Ablauf("A2", 2));
    AddESTraufe(anlage, mitte);
    // Inserting at the front shifts the others by one: T3, T0, T1, T2 now have the indices 0 to 3
    // with heights 3, 6, 3 and 6 m. Sorted by height with ties in input order this gives {1, 3, 0,
    // 2}.
    anlage.Traufen.insert(anlage.Traufen.begin(), Traufe("T3", 3, 4, 2));
    anlage.Traufen[1].Ablaeufe[0].Ziel = 3; // T0 onto T2, both at 6 m
    Rechnen();
    EXPECT_EQ(e.Reihenfolge, (TESIntArray{1, 3, 0, 2}));
    EXPECT_TRUE(p.HasMeldung(fmFehler, "Die Zieltraufe T2 liegt nicht tiefer als die Traufe T0"));
    EXPECT_EQ(T(3).QZufluss, 0);
}

TEST_F(Kette, ChainRulesMarkLowerAndBlockEditingBelowRed)
{
    TESTraufe ganzUnten = Traufe("T2", 1, 4, 2);
    AddESTraufenAblauf(ganzUnten, Ablauf("A2", 2));
    AddESTraufe(anlage, ganzUnten);
    // T1 is tied to T2 through Unterlieger, with no outlet leading there, while T0 reaches T1
    // through its outlet's target. The chain rules have to follow both kinds of link.
    anlage.Traufen[1].Unterlieger = {2};

    TFDProtokoll q;
    // The lowest eaves has nothing below it, so nothing is marked, but the change is still
    // recorded as a step. An index out of range returns 0 as well and leaves no step, which is why
    // the count stays at 1.
    EXPECT_EQ(MarkiereTiefereTraufen(anlage, 2, &q), 0);
    EXPECT_EQ(q.GetSchritt(0).Titel, "Änderung an Traufe T2");
    EXPECT_EQ(q.GetSchritt(0).Ergebnis, "0 Traufe(n) neu zu berechnen: keine");
    EXPECT_EQ(MarkiereTiefereTraufen(anlage, 7, &q), 0);
    EXPECT_EQ(q.SchrittCount(), 1);

    Rechnen();
    ASSERT_TRUE(T(0).Gruen && T(1).Gruen && T(2).Gruen);
    // The outputs are filled with other values beforehand to show that permission resets them to
    // -1 and an empty text.
    qint32 index = 5;
    QString meldung = "x";
    EXPECT_TRUE(DarfTraufeBearbeiten(anlage, e, 2, index, meldung));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(meldung.isEmpty());

    // The mark passes down the whole chain, here T1 and then T2. The changed eaves itself stays
    // unmarked.
    EXPECT_EQ(MarkiereTiefereTraufen(anlage, 0, &q), 2);
    EXPECT_EQ(q.GetSchritt(1).Ergebnis, "2 Traufe(n) neu zu berechnen: T1, T2");
    EXPECT_FALSE(anlage.Traufen[0].NeuZuBerechnen);
    EXPECT_TRUE(anlage.Traufen[1].NeuZuBerechnen);
    EXPECT_TRUE(anlage.Traufen[2].NeuZuBerechnen);

    // Marked eaves are red though every check passes.
    Rechnen();
    EXPECT_TRUE(T(0).Gruen);
    for (int i : {1, 2}) {
        EXPECT_FALSE(T(i).Gruen);
        EXPECT_TRUE(T(i).NeuZuBerechnen);
        EXPECT_EQ(T(i).Abschnitte[0].Grund, "neu zu berechnen");
        EXPECT_EQ(T(i).Grund, "neu zu berechnen; nicht alle Abschnitte grün");
    }
    EXPECT_TRUE(SchrittMit(p, "Farbe Abschnitt T1, A1 vor dem Ablauf").Eingaben.endsWith(", Traufe neu zu berechnen"));
    EXPECT_TRUE(p.HasMeldung(fmHinweis, "Traufe T1: neu zu berechnen (eine höhere Traufe wurde geändert) - rot, bis "
                                        "erneut geprüft."));

    // T0 is green again, so the first obstacle above T2 is T1, and the message names that one.
    EXPECT_FALSE(DarfTraufeBearbeiten(anlage, e, 2, index, meldung));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(meldung, "Bitte zuerst die höhere Traufe \"T1\" bearbeiten.");
    // T1 is red itself but may be edited, since permission depends only on the eaves above it.
    EXPECT_TRUE(DarfTraufeBearbeiten(anlage, e, 1, index, meldung));
    // No result counts as not green: the highest of the chain blocks.
    EXPECT_FALSE(DarfTraufeBearbeiten(anlage, TESAnlageErgebnis{}, 2, index, meldung));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(meldung, "Bitte zuerst die höhere Traufe \"T0\" bearbeiten.");
}

// The section builder on its own.
class Abschnitte : public ::testing::Test {
protected:
    // Outlets are named A1, A2 and so on in the order given, not by station, so a name shows which
    // input it came from. Result and protocol are cleared per call, but r persists: faces, inflows
    // and high points set earlier in a test still apply to its later calls.
    bool Bilden(const std::vector<double>& stationen)
    {
        std::vector<TESAblaufstelle> stellen;
        for (size_t i = 0; i < stationen.size(); ++i)
            stellen.push_back({stationen[i], {QStringLiteral("A%1").arg(i + 1), eaRinneneinhangstutzen, false}});
        e = TESEingabe();
        p = TFDProtokoll();
        return BildeRinnenabschnitte(r, stellen, e, &p, "Norm", ordnung);
    }
    // Puts a section into one line, name, from-to and area, with six significant digits, so
    // rounding noise in the last places does not break a text comparison.
    QStringList Teile() const
    {
        QStringList t;
        for (const TESAbschnitt& s : e.Abschnitte)
            t << QStringLiteral("%1 %2-%3 %4").arg(s.Name).arg(s.Von, 0, 'g', 6).arg(s.Bis, 0, 'g', 6).arg(s.Flaeche, 0, 'g', 6);
        return t;
    }
    TESRinne r;
    TESEingabe e;
    TFDProtokoll p;
    TESIntArray ordnung;
};

TEST_F(Abschnitte, RectangleIsCutAtItsOutlets)
{
    ESRechteckRinne(r, 10, 5);
    ASSERT_TRUE(Bilden({5}));
    EXPECT_EQ(Teile(), (QStringList{"A1 vor dem Ablauf 0-5 25", "A1 nach dem Ablauf 5-10 25"}));
    // An outlet at the start would have a section of zero length before it; that one is left out
    // and the section behind takes the whole area.
    ASSERT_TRUE(Bilden({0}));
    EXPECT_EQ(Teile(), QStringList{"A1 nach dem Ablauf 0-10 50"});
    // With no outlets the builder declines and leaves the list empty. The single red section for
    // such an eaves is therefore not made by it.
    EXPECT_FALSE(Bilden({}));
    EXPECT_TRUE(e.Abschnitte.empty());
}

TEST_F(Abschnitte, DividesBetweenOutletsLieMidwayUnlessAHighPointIsGiven)
{
    ESRechteckRinne(r, 12, 1);
    // The stations are given in descending order: ordnung holds the input indices sorted by
    // station, and the outlet at 3 keeps its name A2. The divide is (3 + 9) / 2 = 6.
    ASSERT_TRUE(Bilden({9, 3}));
    EXPECT_EQ(ordnung, (TESIntArray{1, 0}));
    EXPECT_EQ(Teile(), (QStringList{"A2 vor dem Ablauf 0-3 3", "A2 nach dem Ablauf 3-6 3", "A1 vor dem Ablauf 6-9 3",
                                    "A1 nach dem Ablauf 9-12 3"}));
    ASSERT_EQ(p.SchrittCount(), 4);
    EXPECT_EQ(p.GetSchritt(0).Eingaben, "Station 0,00 bis 3,00 m der Rinne (Gesamtlänge 12,00 m), Wasserscheide: "
                                        "Rinnenanfang");
    EXPECT_EQ(p.GetSchritt(1).Eingaben, "Station 3,00 bis 6,00 m der Rinne (Gesamtlänge 12,00 m), Wasserscheide: "
                                        "Mitte zwischen zwei Abläufen");
    EXPECT_TRUE(p.GetSchritt(2).Eingaben.endsWith("Wasserscheide: Mitte zwischen zwei Abläufen"));
    EXPECT_TRUE(p.GetSchritt(3).Eingaben.endsWith("Wasserscheide: Rinnenende"));
    EXPECT_EQ(p.GetSchritt(0).Normstelle,
              "Norm; DIN 1986-100:2026-11, 14.2.4.1 (wirksame Dachfläche = im Grundriss projizierte Dachfläche)");
    EXPECT_EQ(p.GetSchritt(0).Ergebnis, "L = 3,00 m, A = 3,00 m², Richtungsänderungen > 10°: 0");

    // The high point at 4 replaces the midpoint 6, so the section behind the outlet at 3 shrinks
    // to 1 m.
    r.Hochpunkte = {3, 4};  // the first lies on an outlet and is not used
    ASSERT_TRUE(Bilden({3, 9}));
    EXPECT_EQ(Teile()[1], "A1 nach dem Ablauf 3-4 1");
    EXPECT_TRUE(p.GetSchritt(1).Eingaben.endsWith("Wasserscheide: vorgegebener Hochpunkt"));
}

TEST_F(Abschnitte, EqualStationsKeepTheirInputOrder)
{
    ESRechteckRinne(r, 10, 1);
    r.Punktzufluesse.push_back({5, 2});
    // Sorted, the stations are 3, 5, 5 with a divide at 4. The inflow of 2 m² at station 5 joins
    // the section from 4 to 5, giving 1 + 2 = 3 m². Of the two outlets at 5, A1 keeps the stretch
    // before and A2 the stretch after.
    ASSERT_TRUE(Bilden({5, 5, 3}));
    EXPECT_EQ(ordnung, (TESIntArray{2, 0, 1}));
    // The zero-length sections between them are dropped; the inflow at 5
    // went to the first section reaching it.
    EXPECT_EQ(Teile(), (QStringList{"A3 vor dem Ablauf 0-3 3", "A3 nach dem Ablauf 3-4 1", "A1 vor dem Ablauf 4-5 3",
                                    "A2 nach dem Ablauf 5-10 5"}));
}

TEST_F(Abschnitte, ClosedRingWithOneOutletCoversTheRing)
{
    r.Polygon = {ESPunkt(0, 0), ESPunkt(10, 0), ESPunkt(10, 10), ESPunkt(0, 10)};
    r.Geschlossen = true;
    for (qint32 k = 0; k < 4; ++k) {
        const TESPunkt a = r.Polygon[size_t(k)];
        const TESPunkt b = r.Polygon[size_t((k + 1) % 4)];
        // Four triangles of 25 m², each tied to its own edge k, meet in the centre. Their factor 0
        // counts as 1, otherwise the area would not add up to 100 m².
        r.Teilflaechen.push_back({k, {a, b, ESPunkt(5, 5)}, 0});
    }
    EXPECT_NEAR(ESRinnenFlaeche(r), 100, 1e-9);
    EXPECT_DOUBLE_EQ(ESRinnenLaenge(r), 40);
    ASSERT_TRUE(Bilden({5}));
    ASSERT_EQ(e.Abschnitte.size(), 2u);
    // The ring is cut opposite the outlet, 40 / 2 = 20 m to either side. Stations may therefore be
    // negative: -15 is the same point as 25, and the first section runs across the start of the
    // ring.
    EXPECT_DOUBLE_EQ(e.Abschnitte[0].Von, -15);
    EXPECT_DOUBLE_EQ(e.Abschnitte[0].Bis, 5);
    EXPECT_DOUBLE_EQ(e.Abschnitte[1].Bis, 25);
    EXPECT_NEAR(e.Abschnitte[0].Flaeche, 50, 1e-9);
    EXPECT_NEAR(e.Abschnitte[1].Flaeche, 50, 1e-9);
    // The corners at 10, 20 and 30 (and 0 = 40) are bends over 10°.
    EXPECT_EQ(e.Abschnitte[0].Richtungsaenderungen + e.Abschnitte[1].Richtungsaenderungen, 4);
}

TEST_F(Abschnitte, ABendOnASectionEndBelongsToNeither)
{
    const double w = 12 / 57.29577951308232;
    r.Polygon = {ESPunkt(0, 0), ESPunkt(4, 0), ESPunkt(4 + 6 * std::cos(w), 6 * std::sin(w))};
    ASSERT_TRUE(Bilden({5}));
    EXPECT_EQ(e.Abschnitte.at(0).Richtungsaenderungen, 1);
    r.Hochpunkte = {5};
    // With outlets at 4 and 8 and a high point at 5, the bend at 4 is the end of the first section
    // and the start of the second, and neither counts it.
    ASSERT_TRUE(Bilden({4, 8}));
    EXPECT_EQ(e.Abschnitte.at(0).Bis, 4);
    EXPECT_EQ(e.Abschnitte.at(0).Richtungsaenderungen, 0);
    EXPECT_EQ(e.Abschnitte.at(1).Bis, 5);
    EXPECT_EQ(e.Abschnitte.at(1).Richtungsaenderungen, 0);
    // Below ten degrees there is no bend.
    const double zehn = 9.9 / 57.29577951308232;
    r.Polygon[2] = ESPunkt(4 + 6 * std::cos(zehn), 6 * std::sin(zehn));
    // Without the high point the next call repeats the first one, an outlet at 5, and only the
    // smaller angle differs.
    r.Hochpunkte.clear();
    ASSERT_TRUE(Bilden({5}));
    EXPECT_EQ(e.Abschnitte.at(0).Richtungsaenderungen, 0);
}

TEST_F(Abschnitte, AnInflowOnADivideGoesToTheSectionBuiltFirst)
{
    ESRechteckRinne(r, 12, 1);
    // The divide between 3 and 9 is at 6, exactly where the inflow lands. It is counted once: 3 +
    // 7 = 10 m² before the divide, and 3 m² behind it.
    r.Punktzufluesse.push_back({6, 7});
    ASSERT_TRUE(Bilden({3, 9}));
    EXPECT_NEAR(e.Abschnitte[1].Flaeche, 10, 1e-9);
    EXPECT_NEAR(e.Abschnitte[2].Flaeche, 3, 1e-9);
}

TEST_F(Abschnitte, FacesCountByTheirEdgeAndFactor)
{
    ESRechteckRinne(r, 10, 5);
    // The factor multiplies the face, 50 · 2 = 100 m². The cut at 3 divides it into 30 and 70.
    r.Teilflaechen[0].Faktor = 2;
    // The straight gutter has no edge 3. The face's 0,5 m² appear in the total of ESRinnenFlaeche
    // but in neither section below.
    r.Teilflaechen.push_back({3, {ESPunkt(0, 0), ESPunkt(1, 0), ESPunkt(1, 1)}, 0}); // no such edge
    // The factor -1 counts as 1, so this 2 by 2 m face adds 4 m². It reaches from x = 2 to 4, and
    // the cut at 3 gives 2 m² to each section.
    r.Teilflaechen.push_back({0, {ESPunkt(2, -1), ESPunkt(4, -1), ESPunkt(4, -3), ESPunkt(2, -3)}, -1});
    EXPECT_NEAR(ESRinnenFlaeche(r), 100 + 0.5 + 4, 1e-9);
    ASSERT_TRUE(Bilden({3}));
    EXPECT_NEAR(e.Abschnitte[0].Flaeche, 30 + 2, 1e-9); // the face beside the edge is cut at 3 too
    EXPECT_NEAR(e.Abschnitte[1].Flaeche, 70 + 2, 1e-9);
    // A line of two equal points has no length: nothing is built.
    r.Polygon = {ESPunkt(1, 1), ESPunkt(1, 1)};
    EXPECT_FALSE(Bilden({0}));
}

TEST(ESModell, BuildersAndHelpers)
{
    TESDoubleArray s;
    // Each outlet sits in the middle of an equal share: 12 / 3 = 4 m per share gives 2, 6 and 10.
    // A count of 0 empties the list rather than leaving the old stations.
    GleichverteilteStationen(s, 12, 3);
    EXPECT_EQ(s, (TESDoubleArray{2, 6, 10}));
    GleichverteilteStationen(s, 12, 0);
    EXPECT_TRUE(s.empty());

    TESTraufenAblauf a;
    // A value set beforehand shows that initialising resets the target to none; the coefficient of
    // the plant below is tested the same way.
    a.Ziel = 4;
    InitESTraufenAblauf(a, "A1", 2.5, 333, 100);
    EXPECT_EQ(a.Ziel, -1);
    EXPECT_EQ(a.Art, eaRinneneinhangstutzen);
    EXPECT_EQ(a.FallleitungDi, 0);

    TESAnlage an;
    an.Abflussbeiwert = 0.5;
    InitESAnlage(an, 250);
    EXPECT_EQ(an.Abflussbeiwert, 1.0);
    EXPECT_EQ(AddESTraufe(an, TESTraufe{}), 0);
    EXPECT_EQ(AddESTraufe(an, TESTraufe{}), 1);

    // Two points enclose nothing. The next polygon runs clockwise, so the area has to come out
    // positive whichever way the points run.
    EXPECT_EQ(ESPolygonFlaeche({ESPunkt(0, 0), ESPunkt(1, 0)}), 0);
    EXPECT_DOUBLE_EQ(ESPolygonFlaeche({ESPunkt(0, 0), ESPunkt(0, 2), ESPunkt(3, 2), ESPunkt(3, 0)}), 6);
    // A negative coefficient counts as 1, just as 0 does. Without rain the result is 0 even though
    // the last argument is 1.
    EXPECT_EQ(ESRegenabfluss(300, -1, 25, 0), 0.75);
    EXPECT_EQ(ESRegenabfluss(0, 1, 25, 1), 0);

    QString g;
    AddGrund(g, "a");
    AddGrund(g, "b");
    EXPECT_EQ(g, "a; b");
    // The texts are indexed by the enum value, so the two have to keep the same order.
    EXPECT_EQ(ESAblaufartText[eaFlaechenauslauf], "Flächenauslauf");
}

TEST(ESModell, OutletTablesByKindSizeAndDiameter)
{
    struct Fall {
        TESAblaufart Art;
        qint32 Nennmass;
        qint32 Di;
        double Q; // 0 = no row
    };
    // The same size and diameter can differ by kind: 250/60 carries 1,8 l/s with one and 1,5 l/s
    // with the other. The rows with 0 cover a size missing for one kind, a kind without any table
    // and a size that is in neither.
    const Fall faelle[] = {{eaRinneneinhangstutzen, 250, 60, 1.8}, {eaOhneEinlauftrichter, 250, 60, 1.5},
                           {eaRinneneinhangstutzen, 333, 100, 5.3}, {eaOhneEinlauftrichter, 333, 80, 4.0},
                           {eaRinneneinhangstutzen, 400, 120, 9.3}, {eaOhneEinlauftrichter, 400, 120, 7.4},
                           {eaRinneneinhangstutzen, 500, 100, 0},   {eaOhneEinlauftrichter, 500, 150, 14.5},
                           {eaFlaechenauslauf, 333, 100, 0},        {eaRinneneinhangstutzen, 200, 60, 0}};
    for (const Fall& f : faelle) {
        // Preset to -1 to show that a failed lookup sets the value to 0 and does not leave it
        // unchanged.
        double q = -1;
        EXPECT_EQ(NormAblaufLeistung(f.Art, f.Nennmass, f.Di, q), f.Q > 0) << f.Nennmass << "/" << f.Di;
        EXPECT_DOUBLE_EQ(q, f.Q);
    }
    std::array<qint32, 4> di{};
    EXPECT_EQ(NormAblaufDurchmesser(eaOhneEinlauftrichter, 500, di), 3);
    EXPECT_EQ(di[0], 100);
    EXPECT_EQ(di[2], 150);
    // The return value is the number of entries written, so a span of two receives two of the
    // three diameters and nothing is written past its end.
    EXPECT_EQ(NormAblaufDurchmesser(eaOhneEinlauftrichter, 500, std::span<qint32>(di.data(), 2)), 2);
    EXPECT_EQ(NormAblaufDurchmesser(eaRinneneinhangstutzen, 500, di), 0);
    EXPECT_EQ(NormAblaufDurchmesser(eaFlaechenauslauf, 333, di), 0);
    EXPECT_EQ(NormAblaufDurchmesser(eaRinneneinhangstutzen, 333, di), 2);
    EXPECT_EQ(di[1], 100);
}

} // namespace
