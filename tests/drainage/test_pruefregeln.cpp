// The plan geometry and the rules of the drainage check: gully spacing by
// spanning tree, outlets per sub-area, low points and their gullies, flange
// distance from the edge.
#include "flatroof/pruefregelnflachdachu.h"

#include "FDTestSupport.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Checks the plan-geometry helpers first, then the rule functions that build on such distances,
// each fed with small hand-made layouts in metres. A rule call fills a TPRErgebnis with count,
// violations, measured value and details, and writes one calculation step plus its messages to a
// TFDProtokoll; the tests read both sides and compare the German texts word for word. Rewording a
// message or changing a default limit therefore breaks tests here. A log is made fresh for each
// rule call, while a result object is sometimes reused, so a rule has to overwrite whatever an
// earlier call left in it.
const TPRPolygon kQuadrat = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// The limits are not set here but taken from PRVorgabenInit, so the 20,0 m, 0,50 m and 0,30 m in
// the expected texts depend on the defaults it writes.
TPRVorgaben Vorgaben()
{
    TPRVorgaben v;
    PRVorgabenInit(v);
    return v;
}

TEST(PRGeometrie, DistancesAndInside)
{
    EXPECT_DOUBLE_EQ(PRAbstand(PRPunkt(0, 0), PRPunkt(3, 4)), 5);
    EXPECT_DOUBLE_EQ(PRAbstandPunktStrecke(PRPunkt(5, 3), PRPunkt(0, 0), PRPunkt(10, 0)), 3);
    // The foot of the perpendicular would be at x = 13, past the end of the segment, so the
    // distance runs to (10, 0): legs 3 and 4 give 5. The endless line would give 4.
    EXPECT_DOUBLE_EQ(PRAbstandPunktStrecke(PRPunkt(13, 4), PRPunkt(0, 0), PRPunkt(10, 0)), 5); // clamped
    // With equal end points there is no direction to project on, and the distance to that single
    // point is the answer.
    EXPECT_DOUBLE_EQ(PRAbstandPunktStrecke(PRPunkt(3, 4), PRPunkt(0, 0), PRPunkt(0, 0)), 5);   // no length
    // The nearest edge is x = 0, which joins the last corner (0, 10) back to the first; without it
    // the result would be about 5. The distance carries no sign, although the point lies outside.
    EXPECT_DOUBLE_EQ(PRAbstandPunktPolygon(PRPunkt(-0.1, 5), kQuadrat), 0.1);
    EXPECT_DOUBLE_EQ(PRAbstandPunktPolygon(PRPunkt(5, 9), kQuadrat), 1); // the closing edge counts
    // Without corners the result is the largest double, so a comparison for a smaller distance is
    // won by any real one.
    EXPECT_EQ(PRAbstandPunktPolygon(PRPunkt(5, 9), {}), std::numeric_limits<double>::max());
    EXPECT_DOUBLE_EQ(PRAbstandPunktPolygon(PRPunkt(3, 4), {{0, 0}}), 5);

    EXPECT_TRUE(PRPunktInPolygon(PRPunkt(5, 5), kQuadrat));
    EXPECT_FALSE(PRPunktInPolygon(PRPunkt(0, 5), kQuadrat));      // on the edge
    // A band of 1e-9 along the contour counts as edge and so as not inside: 1e-10 falls into it,
    // 1e-8 on the next line is already clear of it.
    EXPECT_FALSE(PRPunktInPolygon(PRPunkt(1e-10, 5), kQuadrat));  // within 1e-9 of it
    EXPECT_TRUE(PRPunktInPolygon(PRPunkt(1e-8, 5), kQuadrat));
    EXPECT_FALSE(PRPunktInPolygon(PRPunkt(-1, 5), kQuadrat));
    EXPECT_FALSE(PRPunktInPolygon(PRPunkt(5, 5), {{0, 0}, {10, 10}}));
    // The notch of the L is x > 4 and y > 4. The point (7, 7) lies in it, within the bounding box
    // but outside the shape, while (2, 7) is in the upright leg.
    const TPRPolygon l = {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}; // an L
    EXPECT_FALSE(PRPunktInPolygon(PRPunkt(7, 7), l));
    EXPECT_TRUE(PRPunktInPolygon(PRPunkt(2, 7), l));
}

// Three gullies on one line give the tree edges G1–G2 = 15 m and G2–G3 = X3 - 15. The direct way
// G1–G3 of 35 or 36 m is over the limit too but is no tree edge, so it must not be reported.
TEST(PRRegelGullyabstand, SpanningTreeEdgesAgainstTheLimit)
{
    struct Fall {
        double X3;
        bool Erfuellt;
        const char* Ergebnis;
    };
    // At X3 = 35 the longer edge is exactly 20 m and still passes, so the limit itself is allowed;
    // at 36 it is 21 m and one of the two edges fails.
    for (const Fall f : {Fall{35, true, "größter Nachbarabstand 20,00 m: erfüllt"},
                         Fall{36, false, "größter Nachbarabstand 21,00 m: NICHT erfüllt (1 von 2)"}}) {
        TFDProtokoll p;
        TPRErgebnis e;
        // The arguments of PRGully are name, x, y, flange radius, sub-area and the parapet flag.
        // All three gullies share sub-area 0, which is the number the warning names.
        PRRegelGullyabstand(e, {PRGully("G1", 0, 0, 0, 0, false), PRGully("G2", 15, 0, 0, 0, false),
                                PRGully("G3", f.X3, 0, 0, 0, false)},
                            Vorgaben(), &p);
        EXPECT_EQ(e.Nr, 3);
        // Edges are counted, not gullies: a tree over three gullies has two.
        EXPECT_EQ(e.Anzahl, 2);
        EXPECT_EQ(e.Erfuellt, f.Erfuellt);
        EXPECT_DOUBLE_EQ(e.Messwert, f.X3 - 15);
        ASSERT_EQ(p.SchrittCount(), 1);
        const TFDRechenschritt s = p.GetSchritt(0);
        EXPECT_EQ(s.Titel, "Prüfregel 3: Gullys höchstens 20,0 m auseinander");
        EXPECT_EQ(s.Eingaben, "3 Gullys in 1 Teilflächen; Grenzwert 20,0 m");
        EXPECT_EQ(s.Normstelle, "Merkblatt Entwässerung 04.2023, 3.1 (6) (Abläufe in einer Ebene); DIN "
                                "1986-100:2026-11, 14.2.5, 4. Spiegelstrich (linearer Tiefpunkt); Grenzwert: am "
                                "Original gelesen");
        EXPECT_EQ(s.Ergebnis, f.Ergebnis);
        if (f.Erfuellt) {
            EXPECT_TRUE(p.HasMeldung(fmHinweis, "Prüfregel 3 (Gullys höchstens 20,0 m auseinander) bestanden: "
                                                "größter Nachbarabstand 20,00 m."));
            EXPECT_TRUE(Texte(p, fmWarnung).isEmpty());
        } else {
            EXPECT_EQ(Texte(p, fmWarnung), QStringList{"Abstand G2 – G3 = 21,00 m > 20,0 m (benachbarte Abläufe, "
                                                       "Teilfläche 0)."});
            EXPECT_EQ(e.Details, "G2–G3");
            EXPECT_FALSE(p.HasMeldung(fmHinweis, "bestanden"));
        }
        // This note on the scope of the rule is expected whether the rule passes or fails; it is
        // absent only when there was nothing to compare, as the next test shows.
        EXPECT_TRUE(p.HasMeldung(fmHinweis, "Regel 3 gilt für Abläufe in einer Ebene"));
    }
}

// G1–G2 is 30 m, and G3 is sqrt(15² + 26²), about 30.02 m, from both. G2 therefore joins first,
// and G3 then has two equal candidates, so the expected details fix the tie-break as well as the
// order of the edges.
TEST(PRRegelGullyabstand, TiesGoToTheFirstGullyAndSubAreasStayApart)
{
    // G3 is as far from G2 as from G1: found first from G1, it keeps G1 as
    // its parent, since only a strictly shorter edge takes it over.
    TFDProtokoll p;
    TPRErgebnis e;
    PRRegelGullyabstand(e, {PRGully("G1", 0, 0, 0, 1, false), PRGully("G2", 30, 0, 0, 1, false),
                            PRGully("G3", 15, 26, 0, 1, false), PRGully("H1", 100, 0, 0, 2, false),
                            PRGully("H2", 125, 0, 0, 2, false)},
                        Vorgaben(), &p);
    // Two edges in sub-area 1 and one in sub-area 2. A single tree over all five gullies would
    // have four.
    EXPECT_EQ(e.Anzahl, 3);
    EXPECT_EQ(e.Verstoesse, 3);
    EXPECT_EQ(e.Details, "G1–G2; G1–G3; H1–H2");
    EXPECT_EQ(p.GetSchritt(0).Eingaben, "5 Gullys in 2 Teilflächen; Grenzwert 20,0 m");

    // 30 m apart but in different sub-areas: nothing to compare.
    TFDProtokoll q;
    // The result still holds the three violations of the first call, so the checks below also show
    // that the rule resets it.
    PRRegelGullyabstand(e, {PRGully("A", 0, 0, 0, 1, false), PRGully("B", 30, 0, 0, 2, false)}, Vorgaben(), &q);
    EXPECT_FALSE(e.Geprueft);
    // A rule that was not checked is not fulfilled either, so Geprueft has to be read before
    // Erfuellt is taken as a violation.
    EXPECT_FALSE(e.Erfuellt);
    EXPECT_EQ(q.GetSchritt(0).Ergebnis, "nicht geprüft (keine Elemente)");
    EXPECT_TRUE(q.HasMeldung(fmHinweis, "Prüfregel 3 (Gullys höchstens 20,0 m auseinander): keine Elemente, nicht "
                                        "geprüft."));
    EXPECT_FALSE(q.HasMeldung(fmHinweis, "Regel 3 gilt"));
}

TEST(PRRegelTeilflaechen, EveryMissingPartIsReported)
{
    TFDProtokoll p;
    TPRErgebnis e;
    // Each row holds the name, the number of outlets, the number of emergency drains, the flag for
    // a part cut off by a movement joint and the flag for external gutters.
    PRRegelTeilflaechen(e,
                        {{"A", 1, 1, false, false},
                         {"B", 0, 1, false, false},
                         {"C", 1, 0, true, false},
                         {"D", 0, 0, false, true},
                         {"E", 0, 0, false, false}},
                        &p);
    EXPECT_EQ(e.Anzahl, 4); // D drains over gutters and is not counted
    EXPECT_EQ(e.Verstoesse, 3);
    EXPECT_DOUBLE_EQ(e.Messwert, 3);
    EXPECT_EQ(e.Details, "B; C; E");
    EXPECT_EQ(Texte(p, fmFehler),
              (QStringList{"Teilfläche B: Ablauf fehlt (0 Abläufe, 1 Notentwässerungen). Jedem Entwässerungstiefpunkt "
                           "muss neben dem Ablauf eine Notentwässerung zugeordnet sein.",
                           "Teilfläche E: Ablauf und Notentwässerung fehlt (0 Abläufe, 0 Notentwässerungen). Jedem "
                           "Entwässerungstiefpunkt muss neben dem Ablauf eine Notentwässerung zugeordnet sein."}));
    // C has its outlet but no emergency drain and is cut off by a joint: that gives a warning
    // instead of an error, yet it still counts among the three violations.
    EXPECT_EQ(Texte(p, fmWarnung), QStringList{"Teilfläche C (durch Bewegungsfuge abgetrennt): Notentwässerung fehlt "
                                               "(1 Abläufe, 0 Notentwässerungen)."});
    EXPECT_EQ(Texte(p, fmHinweis), QStringList{"Teilfläche D entwässert über vorgehängte Rinnen: Regel 5 gilt nicht."});
    EXPECT_EQ(p.GetMeldung(0).Normstelle, "Fachregel für Abdichtungen 01.2026, 2.3 (2), (4); Merkblatt Entwässerung "
                                          "04.2023, 3.1 (5); DIN 1986-100:2026-11, 5.8.2");
    const TFDRechenschritt s = p.GetSchritt(0);
    EXPECT_EQ(s.Titel, "Prüfregel 5: Jede Teilfläche mit Ablauf und Notentwässerung");
    // The inputs name all five sub-areas, D included, while the result below speaks of the four
    // that the rule applies to.
    EXPECT_EQ(s.Eingaben, "5 Teilflächen");
    EXPECT_EQ(s.Ergebnis, "1 von 4 Teilflächen vollständig: NICHT erfüllt (3 von 4)");
}

// A valley holds its two end points and then the height at each. Water runs to the lower end, and
// the last argument is the number of valleys that must end at a point before it counts as a low
// point.
TEST(PRTiefpunkteAusKehlen, MeetingValleysEndInALowPoint)
{
    const TPRKehle k1{{0, 0}, {5, 0}, 1, 0};
    const TPRKehle k2{{5, 0}, {10, 0}, 0, 1}; // lower end A
    // Starts where k1 and k2 end, at height 0, and falls on to (5, -5) at -1, so the water does
    // not stay at (5, 0).
    const TPRKehle weiter{{5, 0}, {5, -5}, 0, -1};
    const TPRKehle eben{{5, 0}, {5, 5}, 0, 0};
    struct Fall {
        const char* Name;
        TPRKehlenListe Kehlen;
        int N;
        TPRPunktListe Tiefpunkte;
    };
    // A threshold of 0 still yields only the lower ends. With the valley running on, (5, 0) drops
    // out; the new end (5, -5) has a single valley, enough for n = 1 but not for 2. A level valley
    // has no lower end of its own and also keeps the point it touches from becoming a low point.
    const Fall faelle[] = {
        {"zwei treffen sich", {k1, k2}, 2, {{5, 0}}},
        {"eine genügt", {k1, k2}, 0, {{5, 0}}},
        {"eine läuft weiter", {k1, k2, weiter}, 2, {}},
        {"weiter, n = 1", {k1, k2, weiter}, 1, {{5, -5}}},
        {"auf ebener Kehle", {k1, k2, eben}, 1, {}},
        {"eben allein", {eben}, 1, {}},
    };
    for (const Fall& f : faelle) {
        // The stray point shows that the list is replaced, not appended to, also when the result
        // is empty.
        TPRPunktListe t = {{99, 99}};
        PRTiefpunkteAusKehlen(t, f.Kehlen, f.N);
        // Stops here on a wrong size, as the loop below indexes both lists together.
        ASSERT_EQ(t.size(), f.Tiefpunkte.size()) << f.Name;
        for (size_t i = 0; i < t.size(); ++i)
            EXPECT_LT(PRAbstand(t[i], f.Tiefpunkte[i]), 1e-12) << f.Name;
    }
}

// A low point is served when some gully is at most 0,50 m away and no ridge crosses the straight
// way to it.
TEST(PRRegelTiefpunkte, GullyWithinTheLimitAndNoRidgeBetween)
{
    const TPRPunkt tp = PRPunkt(0, 0);
    // Crosses the way from (0, 0) to a gully at x = 0.4 halfway. The two ridges below only touch
    // an end of that way, which does not cut it off.
    const TPRStrecke quer{{0.2, -1}, {0.2, 1}};
    const TPRStrecke amTiefpunkt{{0, 0}, {0, 1}};
    const TPRStrecke amGully{{0.4, 0}, {0.4, 1}};
    struct Fall {
        const char* Name;
        std::vector<TPRGully> Gullys;
        std::vector<TPRStrecke> Grate;
        bool MitGraten;
        const char* Fehler; // nullptr: served
    };
    // 0,50 m is still served, 0,51 m is not. In the row with two gullies, G is behind the ridge
    // but H at -0.3 is reachable, and one reachable gully is enough.
    const Fall faelle[] = {
        {"0,50 m", {PRGully("G", 0.5, 0, 0, 0, false)}, {}, true, nullptr},
        {"0,51 m", {PRGully("G", 0.51, 0, 0, 0, false)}, {}, true,
         "Tiefpunkt bei (0,00; 0,00) ohne Gully: nächster Gully 0,51 m entfernt (mehr als 0,50 m). Gully setzen oder "
         "Gefälle ändern."},
        {"kein Gully", {}, {}, true, "Tiefpunkt bei (0,00; 0,00) ohne Gully: es ist kein Gully gesetzt."},
        {"Grat quer", {PRGully("G", 0.4, 0, 0, 0, false)}, {quer}, true,
         "Tiefpunkt bei (0,00; 0,00) ohne Gully: nächster Gully 0,40 m entfernt, aber zwischen Tiefpunkt und Gully "
         "liegt ein Grat. Gully setzen oder Gefälle ändern."},
        {"Grat quer, ein zweiter Gully frei", {PRGully("G", 0.4, 0, 0, 0, false), PRGully("H", -0.3, 0, 0, 0, false)},
         {quer}, true, nullptr},
        {"Grat endet am Tiefpunkt", {PRGully("G", 0.4, 0, 0, 0, false)}, {amTiefpunkt}, true, nullptr},
        {"Grat endet am Gully", {PRGully("G", 0.4, 0, 0, 0, false)}, {amGully}, true, nullptr},
        {"Grat quer, ohne Grate", {PRGully("G", 0.4, 0, 0, 0, false)}, {quer}, false, nullptr},
    };
    for (const Fall& f : faelle) {
        TFDProtokoll p;
        TPRErgebnis e;
        if (f.MitGraten)
            PRRegelTiefpunkte(e, {tp}, f.Gullys, f.Grate, Vorgaben(), &p);
        else
            PRRegelTiefpunkte(e, {tp}, f.Gullys, Vorgaben(), &p);
        EXPECT_EQ(e.Anzahl, 1) << f.Name;
        EXPECT_EQ(e.Erfuellt, f.Fehler == nullptr) << f.Name;
        EXPECT_EQ(Texte(p, fmFehler), f.Fehler ? QStringList{f.Fehler} : QStringList{}) << f.Name;
        EXPECT_EQ(e.Details, f.Fehler ? "Tiefpunkt (0,00; 0,00)" : "") << f.Name;
        // An empty ridge list that is passed counts as ridges given, as in the first rows. Only
        // the overload without the argument notes that the distance alone was checked.
        EXPECT_EQ(p.GetSchritt(0).Eingaben.contains("Gratlinien nicht übergeben – nur der Abstand geprüft"),
                  !f.MitGraten)
            << f.Name;
    }
}

TEST(PRRegelTiefpunkte, MeasuredValueIsTheLargestNearestDistance)
{
    TFDProtokoll p;
    TPRErgebnis e;
    // The nearest gullies are 0.3 m and 0.45 m away, and the larger of the two is the measured
    // value.
    PRRegelTiefpunkte(e, {PRPunkt(0, 0), PRPunkt(10, 0)},
                      {PRGully("G1", 0.3, 0, 0, 0, false), PRGully("G2", 10, 0.45, 0, 0, false)}, {}, Vorgaben(), &p);
    EXPECT_TRUE(e.Erfuellt);
    EXPECT_DOUBLE_EQ(e.Messwert, 0.45);
    const TFDRechenschritt s = p.GetSchritt(0);
    EXPECT_EQ(s.Titel, "Prüfregel 6: Keine Tiefpunkte ohne Gully");
    EXPECT_EQ(s.Eingaben, "2 Tiefpunkte, 2 Gullys, 0 Gratlinien der Gefälleausmittlung; Grenzabstand 0,50 m "
                          "(Programmvorgabe, einstellbar)");
    EXPECT_TRUE(s.Formel.endsWith("der Fangradius 0,010 m gilt nur noch für das Platzieren auf der Marke"));
    EXPECT_EQ(s.Ergebnis, "größter Abstand Tiefpunkt–nächster Gully 0,450 m: erfüllt");
    EXPECT_TRUE(p.HasMeldung(fmHinweis, "Weitere Tiefpunkte prüfen, die durch die Konstruktion entstehen können"));

    TFDProtokoll q;
    PRRegelTiefpunkte(e, {PRPunkt(0, 0)}, {}, Vorgaben(), &q); // no gully: not measured
    EXPECT_DOUBLE_EQ(e.Messwert, 0);
    TFDProtokoll r;
    // Without low points nothing is checked, and the hint to look for further ones is left out
    // too.
    PRRegelTiefpunkte(e, {}, {}, Vorgaben(), &r);
    EXPECT_FALSE(e.Geprueft);
    EXPECT_FALSE(r.HasMeldung(fmHinweis, "Weitere Tiefpunkte"));
}

// The measured value is the distance of the gully's centre from the contour less the flange
// radius, such as 0.39 - 0.1 = 0.29. A centre outside the contour counts as negative.
TEST(PRRegelFlanschabstand, FlangeEdgeAgainstTheMinimum)
{
    struct Fall {
        const char* Name;
        TPRGully Gully;
        double A;
        const char* Warnung;
    };
    // A null text here only means that the wording is not compared: G3 and G4 still have to give
    // one warning each, which the count in the loop checks.
    const Fall faelle[] = {
        {"mit Flansch", PRGully("G1", 0.39, 5, 0.1, 0, false), 0.29,
         "G1 liegt näher an der Kante als Flanschradius + Mindestabstand: Außenkante Flansch 0,29 m von der Kante, "
         "Mindestabstand 0,30 m. Die Flachdachrichtlinie nennt den Abstand als Soll-Wert, deshalb Warnung."},
        {"ohne Flansch", PRGully("G2", 5, 0.29, 0, 0, false), 0.29,
         "G2 liegt näher an der Kante als Flanschradius + Mindestabstand: Außenkante Flansch 0,29 m von der Kante, "
         "Mindestabstand 0,30 m (Flanschmaß nicht angegeben: ab Gullymitte gemessen). Die Flachdachrichtlinie nennt "
         "den Abstand als Soll-Wert, deshalb Warnung."},
        {"außerhalb", PRGully("G3", -0.1, 5, 0, 0, false), -0.1, nullptr},
        {"auf der Kante", PRGully("G4", 0, 5, 0, 0, false), 0, nullptr},
        {"weit genug", PRGully("G5", 5, 5, 0.1, 0, false), 4.9, nullptr},
        {"genau 0,30 m", PRGully("G6", 0.4, 5, 0.1, 0, false), 0.3, nullptr},
    };
    for (const Fall& f : faelle) {
        TFDProtokoll p;
        TPRErgebnis e;
        PRRegelFlanschabstand(e, {f.Gully}, kQuadrat, Vorgaben(), &p);
        EXPECT_EQ(e.Anzahl, 1) << f.Name;
        EXPECT_NEAR(e.Messwert, f.A, 1e-12) << f.Name;
        // The small slack keeps the row at exactly 0,30 m on the passing side, where 0.4 - 0.1
        // need not equal 0.3 in floating point.
        const bool verstoss = f.A < 0.3 - 1e-9;
        EXPECT_EQ(e.Erfuellt, !verstoss) << f.Name;
        if (f.Warnung) {
            EXPECT_EQ(Texte(p, fmWarnung), QStringList{f.Warnung}) << f.Name;
        }
        EXPECT_EQ(Texte(p, fmWarnung).size(), verstoss ? 1 : 0) << f.Name;
        EXPECT_FALSE(p.HasMeldung(fmFehler)) << f.Name; // a warning only, never blocks
        EXPECT_EQ(p.GetSchritt(0).Titel, "Prüfregel 6a: Gully mindestens Flanschradius + 0,30 m von der Kante der "
                                         "Fläche (Warnung)");
    }
}

TEST(PRRegelFlanschabstand, ParapetGulliesAndShortContoursAreLeftOut)
{
    TFDProtokoll p;
    TPRErgebnis e;
    // A sits on a corner and would fail, but its parapet flag takes it out of the count and the
    // details. The inputs below still list both gullies.
    PRRegelFlanschabstand(e, {PRGully("A", 0, 0, 0, 0, true), PRGully("G", 0.1, 5, 0, 0, false)}, kQuadrat,
                          Vorgaben(), &p);
    EXPECT_EQ(e.Anzahl, 1);
    EXPECT_EQ(e.Details, "G");
    EXPECT_EQ(p.GetSchritt(0).Eingaben, "2 Gullys, Kontur mit 4 Punkten; Mindestabstand 0,30 m");
    EXPECT_EQ(p.GetSchritt(0).Ergebnis, "kleinster Abstand Außenkante Flansch–Kante 0,100 m: NICHT erfüllt (1 von 1)");
    EXPECT_TRUE(p.GetSchritt(0).Normstelle.endsWith("; Mindestabstand 0,30 m nach Flachdachrichtlinie "
                                                    "2.3(5)/4.5.1(2) (Soll-Bestimmung, deshalb Warnung; am "
                                                    "Gelbdruck 01.07.2023 geprüft), einstellbar"));
    TFDProtokoll q;
    // Two points enclose no area, so the gully is not measured, although it is only 0.1 m from x =
    // 0.
    PRRegelFlanschabstand(e, {PRGully("G", 0.1, 5, 0, 0, false)}, {{0, 0}, {10, 0}}, Vorgaben(), &q);
    EXPECT_FALSE(e.Geprueft);
    EXPECT_TRUE(q.HasMeldung(fmHinweis, "Prüfregel 6a (Gully mindestens Flanschradius + 0,30 m von der Kante der "
                                        "Fläche (Warnung)): keine Elemente, nicht geprüft."));
}

} // namespace
