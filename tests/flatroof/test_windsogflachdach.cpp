// Flat-roof wind suction: the roof read from the model, the velocity
// pressure table, the zones of the four wind directions, loads, fasteners
// and gravel, the run with its protocol, and the report.
#include "WindsogTestSupport.h"

#include "flatroof/berichtpdfu.h"
#include "flatroof/fdwindsogberichtu.h"
#include "flatroof/fdwindsogu.h"
#include "foundation/PageWrt.h"
#include "pdf/PdfTools.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <numbers>

using namespace cadtest;
using namespace testsupport;

namespace {

// --- the model ---------------------------------------------------------------------

class WindsogModell : public WindsogProjekt {};

// A plain 20 × 10 m roof with eaves all round is the base case. Without parapets the inner area
// equals the full 20 · 10 = 200 m², and the greatest parapet height is 0.
TEST_F(WindsogModell, ARectangleGivesItsSidesAndInnerArea)
{
    const TWFDModell m = BuildWFDModell(Flachdach(Rechteck(20, 10)));
    ASSERT_TRUE(m.Gefunden) << m.Fehler.toStdString();
    EXPECT_TRUE(m.Rechteckig) << m.RechteckFehler.toStdString();
    EXPECT_EQ(m.FlachDach, dach);
    EXPECT_DOUBLE_EQ(m.LaengeB, 20);
    EXPECT_DOUBLE_EQ(m.LaengeD, 10);
    EXPECT_DOUBLE_EQ(m.FlaecheInnen, 200);
    EXPECT_EQ(m.WandAnzahl, 4);
    EXPECT_EQ(m.TraufeAnzahl, 4);
    EXPECT_DOUBLE_EQ(m.AttikahoeheMax, 0);
    // The four slots are the edges y = 0, y = d, x = 0 and x = b, so the two b edges come first
    // and the two d edges after them. Wall 3 lies opposite wall 1 and therefore stands in the
    // second slot. The other per-edge arrays use the same order.
    EXPECT_EQ(m.KanteWandNr, (std::array<qint32, 4>{1, 3, 2, 4}));
    EXPECT_EQ(m.WandText, "Wand 1 Traufe 9,00 m; Wand 2 Traufe 9,00 m; Wand 3 Traufe 9,00 m; Wand 4 Traufe 9,00 m");
    const QString text = WFDModellText(m);
    // The inner area gets its own line when it differs from the outside area; here both are 200
    // m², so the line has to be absent.
    EXPECT_FALSE(text.contains("Dachfläche innen"));
    EXPECT_TRUE(text.contains("  h_p = 0,00 m – keine Attika (scharfkantiger Dachrand)\r\n"));
    EXPECT_TRUE(text.contains("  b = 20,00 m, d = 10,00 m – Wandlängen des rechteckigen Grundrisses\r\n"));
    // The wall list closes the text without a trailing line break, which is why the check is on
    // the end and not on a contained line.
    EXPECT_TRUE(text.endsWith("Gebäudehöhe je Wand: " + m.WandText));
    EXPECT_EQ(WFDRechteckHinweis(m), "");
}

// With parapets 0.36 m wide on all four sides the inner area loses the width twice in both
// directions: (20 − 0.72) · (10 − 0.72) = 19.28 · 9.28 = 178.9184 m². The sides b and d stay the
// outside lengths.
TEST_F(WindsogModell, ParapetsShrinkTheInnerAreaAndShowIt)
{
    const TWFDModell m = BuildWFDModell(Flachdach(Rechteck(20, 10, fdwtAttika, 0.5, 0.36)));
    ASSERT_TRUE(m.Rechteckig);
    EXPECT_NEAR(m.FlaecheInnen, 178.9184, 1e-9);
    EXPECT_DOUBLE_EQ(m.AttikahoeheMax, 0.5);
    EXPECT_EQ(m.KanteAttikahoehe, (std::array<double, 4>{0.5, 0.5, 0.5, 0.5}));
    // The height per wall includes its parapet: 9.00 m roof level plus 0.50 m gives 9.50 m.
    EXPECT_TRUE(m.WandText.startsWith("Wand 1 Attika 9,50 m; "));
    const QString text = WFDModellText(m);
    EXPECT_TRUE(text.contains("  Dachfläche innen = 178,92 m² – Bezugsfläche der Befestiger; Randbereiche F, G, I nach "
                              "Außenmaß, Bereich H um den Unterschied verkleinert\r\n"));
    EXPECT_TRUE(text.contains("größte Attikahöhe über Tragdecke (4 Attika-Wände; für z_e"));
}

// Pins how far an outline may stray from a rectangle before the model refuses it: corner angle,
// gap between the walls, and number of walls. The limits are bracketed by one case that fails and
// one that passes.
TEST_F(WindsogModell, OutlinesThatAreNoRectangle)
{
    // A corner 1° off the right angle is refused, one 0.5° off is still accepted.
    const double r89 = 89 * std::numbers::pi / 180, r895 = 89.5 * std::numbers::pi / 180;
    // A closed four-sided outline with sides 20 and 10 whose corner at the origin has the angle w,
    // so that the angle is the one thing that can be wrong with it.
    auto parallelogramm = [](double w) {
        const double ux = 10 * std::cos(w), uy = 10 * std::sin(w);
        return std::vector<WandDef>{{0, 0, 20, 0}, {20, 0, 20 + ux, uy}, {20 + ux, uy, ux, uy}, {ux, uy, 0, 0}};
    };
    std::vector<WandDef> offen = Rechteck(20, 10);
    // Moving one coordinate of the second wall opens the outline by 3 cm, which is too much; the 2
    // cm of the next case still count as closed.
    offen[1].X1 += 0.03;
    std::vector<WandDef> knapp = Rechteck(20, 10);
    knapp[1].X1 += 0.02;
    std::vector<WandDef> fuenf = Rechteck(20, 10);
    fuenf.push_back({0, 0, 5, 0});
    std::vector<WandDef> temp = Rechteck(20, 10);
    // The last value marks the wall as temporary. It would be the fifth wall, yet the model has to
    // skip it both in the count and in the wall text.
    temp.push_back({0, 0, 5, 5, fdwtAttika, 1, 1, 0, true});
    // Here the first wall runs along y and is 10 m long. Side b follows the first wall and not the
    // x axis or the longer side, so b = 10 and d = 20.
    std::vector<WandDef> gedreht = {{0, 0, 0, 10}, {0, 10, 20, 10}, {20, 10, 20, 0}, {20, 0, 0, 0}};
    const struct {
        const char* Name;
        std::vector<WandDef> Waende;
        const char* Fehler;
    } faelle[] = {
        {"three walls", {{0, 0, 20, 0}, {20, 0, 0, 10}, {0, 10, 0, 0}}, "3 Wände statt 4"},
        {"five walls", fuenf, "5 Wände statt 4"},
        {"89°", parallelogramm(r89), "nicht alle Ecken sind rechtwinklig"},
        {"89.5°", parallelogramm(r895), ""},
        {"0.03 m open", offen, "die Wände bilden keinen geschlossenen Umriss mit 4 Ecken"},
        {"0.02 m closes", knapp, ""},
        {"a temporary wall is no wall", temp, ""},
        {"the first wall is side b", gedreht, ""},
    };
    for (const auto& f : faelle) {
        const TWFDModell m = BuildWFDModell(Flachdach(f.Waende));
        // Finding the roof and judging its outline are separate results: a roof that is no
        // rectangle is still found, and the reason stands in RechteckFehler rather than in Fehler.
        EXPECT_TRUE(m.Gefunden) << f.Name;
        EXPECT_EQ(m.RechteckFehler, QString::fromUtf8(f.Fehler)) << f.Name;
        // An empty expected text means that the outline passes, so the flag and the text must
        // agree in both directions.
        EXPECT_EQ(m.Rechteckig, !*f.Fehler) << f.Name;
        if (*f.Fehler) {
            // A refused outline leaves the side length at 0 instead of a value measured from some
            // of the walls.
            EXPECT_EQ(m.LaengeB, 0) << f.Name;
            // The same reason is passed on word for word in the hint and in the model text, so a
            // change of its wording shows up in three places.
            EXPECT_EQ(WFDRechteckHinweis(m), "Stufe 1 rechnet nur rechteckige Flachdächer (" + m.RechteckFehler + ")");
            EXPECT_TRUE(WFDModellText(m).contains("  b, d – nicht bestimmt (" + m.RechteckFehler + ")")) << f.Name;
        }
    }
    const TWFDModell t = BuildWFDModell(Flachdach(temp));
    EXPECT_EQ(t.WandAnzahl, 4);
    EXPECT_FALSE(t.WandText.contains("Wand 5"));
    const TWFDModell g = BuildWFDModell(Flachdach(gedreht));
    EXPECT_DOUBLE_EQ(g.LaengeB, 10);
    EXPECT_DOUBLE_EQ(g.LaengeD, 20);
}

// The model finds the flat roof through the area's own building where
// that building is one of the project's and holds the area; the answer is
// the walk's from the top of the project: after the area moved to another
// roof or into the project itself, for a roof outside the project, and for
// a pitched roof holding a flat-roof area.
TEST_F(WindsogModell, TheAreasBuildingAnswersAsTheWalkFromTheTop)
{
    // The fixture's dach points to the roof built last. It has to be saved before the next call of
    // Flachdach, or both names would mean the second roof.
    TFlaeche* a = Flachdach(Rechteck(20, 10));
    TFlachDach* erstes = dach;
    TFlaeche* b = Flachdach(Rechteck(12, 8));
    TFlachDach* zweites = dach;
    auto* lose = new TFlachDach; // no building of the project
    // This face has the flat-roof type and a flat roof as its parent; what it lacks is a place in
    // the project.
    TFlaeche* c = MakeFlaeche({{0, 0}, {5, 0}, {5, 5}, {0, 5}}, 9);
    c->Typ = ftFlachdach;
    lose->Add(c);
    // The project does not take this roof over, so the test itself has to own it.
    std::unique_ptr<TFlachDach> ausserhalb(lose);
    // The counterpart: the parent is part of the project but a pitched roof, so the type of the
    // face alone must not be enough.
    auto* steil = new TDach;
    TFlaeche* d = MakeFlaeche({{0, 0}, {5, 0}, {5, 5}, {0, 5}}, 9);
    d->Typ = ftFlachdach;
    steil->Add(d);
    projekt->Add(steil);
    // One step of the sequence: the change to make first, the face to ask about and the roof
    // expected afterwards, with null for no flat roof.
    struct Fall {
        const char* name;
        std::function<void()> aendern;
        TFlaeche* flaeche;
        TFlachDach* erwartet;
    };
    // The order matters because the changes stay in force. The last three cases move face a from
    // the first roof to the second, then directly into the project and then back, and each one
    // extracts it from where the case before left it.
    const Fall faelle[] = {
        {"eigenes Dach", [] {}, a, erstes},
        {"zweites Dach", [] {}, b, zweites},
        {"Dach außerhalb", [] {}, c, nullptr},
        {"Steildach", [] {}, d, nullptr},
        {"umgezogen", [&] { zweites->Add(erstes->Extract(static_cast<TQivPersistent*>(a))); }, a, zweites},
        {"ins Projekt", [&] { projekt->Add(zweites->Extract(static_cast<TQivPersistent*>(a))); }, a, nullptr},
        {"zurück", [&] { erstes->Add(projekt->Extract(static_cast<TQivPersistent*>(a))); }, a, erstes},
    };
    for (const Fall& f : faelle) {
        f.aendern();
        TWFDModell m[2];
        // The same question is asked with the preselection on and off. The bool doubles as the
        // array index, so m[1] is the answer with preselection and m[0] the one without.
        for (const bool vorauswahl : {true, false}) {
            const ScopedChange<bool> schalter(BoxVorauswahl, vorauswahl);
            m[vorauswahl] = BuildWFDModell(f.flaeche);
        }
        // The result with preselection is held against the expected roof and the result without
        // against that one, so both are pinned. Error and wall text are compared too, since an
        // equal pointer alone would not show a different reading of the roof.
        EXPECT_EQ(m[true].FlachDach, f.erwartet) << f.name;
        EXPECT_EQ(m[true].FlachDach, m[false].FlachDach) << f.name;
        EXPECT_EQ(m[true].Fehler, m[false].Fehler) << f.name;
        EXPECT_EQ(m[true].WandText, m[false].WandText) << f.name;
    }
}

// Goes through the refusals in the model: a wrong kind of face, no face, a face with the right
// type but without a flat roof above it, and no current project. They have different texts, except
// that a wall and a null pointer are answered alike.
TEST_F(WindsogModell, FacesThatBelongToNoFlatRoof)
{
    TFlaeche* flaeche = Flachdach(Rechteck(20, 10, fdwtAttika, 0.5, 0.36));
    // The first child of the roof is one of its walls. It can be passed as a face, but it is not
    // the roof surface.
    auto* wand = dynamic_cast<TFlachdachwand*>(dach->Child(0));
    ASSERT_TRUE(wand);
    EXPECT_EQ(BuildWFDModell(wand).Fehler, "keine Flachdachfläche gewählt");
    EXPECT_EQ(BuildWFDModell(nullptr).Fehler, "keine Flachdachfläche gewählt");
    TFlaeche* lose = MakeFlaeche({{0, 0}, {1, 0}, {1, 1}});
    // The type makes it pass the first check, so that the search for the roof is what fails.
    lose->Typ = ftFlachdach;
    projekt->Add(lose);
    const TWFDModell m = BuildWFDModell(lose);
    EXPECT_FALSE(m.Gefunden);
    EXPECT_EQ(m.Fehler, "die Fläche gehört zu keinem Flachdach");
    EXPECT_EQ(m.WandAnzahl, 0);
    // This comes last because the checks before it need the project. The face is a good one, so
    // the missing project is the sole reason for the error.
    AktuellesProjekt = nullptr;
    EXPECT_EQ(BuildWFDModell(flaeche).Fehler, "kein Projekt");
}

// The third wall becomes a rising wall of 3 m and the fourth a verge. Wall 3 belongs to the edge y
// = d, so flag and height must land in slot 1 of the edge arrays and not in slot 2, the index of
// the wall.
TEST_F(WindsogModell, RisingWallsGoToTheirEdges)
{
    std::vector<WandDef> w = Rechteck(20, 10);
    w[2].Typ = fdwtAufGWand;
    w[2].Wandhoehe = 3;
    w[3].Typ = fdwtOrtgang;
    const TWFDModell m = BuildWFDModell(Flachdach(w));
    ASSERT_TRUE(m.Rechteckig);
    EXPECT_EQ(m.KanteAufgehend, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(m.KanteWandhoehe, (std::array<double, 4>{0, 3, 0, 0}));
    EXPECT_EQ(m.AufgehendAnzahl, 1);
    // A verge is counted by itself and leaves no trace in the rising-wall arrays; its height stays
    // the roof level of 9.00 m.
    EXPECT_EQ(m.OrtgangAnzahl, 1);
    EXPECT_TRUE(m.WandText.contains("Wand 3 aufgehende Wand, Wandhöhe über Dach 3,00 m; Wand 4 Ortgang 9,00 m"));
}

// --- the velocity pressure -----------------------------------------------------------

TEST(WindsogGeschwindigkeitsdruck, TheTableOfTheNationalAnnex)
{
    // zone, location: the three height steps; 0 = no value.
    const double soll[4][3][3] = {
        {{0.50, 0.65, 0.75}, {0, 0, 0}, {0, 0, 0}},
        {{0.65, 0.80, 0.90}, {0.85, 1.00, 1.10}, {0, 0, 0}},
        {{0.80, 0.95, 1.10}, {1.05, 1.20, 1.30}, {0, 0, 0}},
        {{0.95, 1.15, 1.30}, {1.25, 1.40, 1.55}, {1.40, 0, 0}},
    };
    // These are the upper ends of the three height steps. Each limit still belongs to the lower
    // step, so 10 m reads the first column and 25 m the last.
    const double hoehe[3] = {10, 18, 25};
    for (int zone = 1; zone <= 4; ++zone)
        for (int lage = 0; lage < 3; ++lage)
            for (int s = 0; s < 3; ++s) {
                // The start value −1 appears in no table cell, so a call that leaves q untouched
                // is noticed. Where there is no value, q must be set to 0.
                double q = -1;
                const bool ok = GetGeschwindigkeitsdruckNA(zone, lage, hoehe[s], q);
                EXPECT_DOUBLE_EQ(q, soll[zone - 1][lage][s]) << zone << " " << lage << " " << s;
                EXPECT_EQ(ok, q > 0);
            }
    double q = -1;
    // From here on the input is outside the table: zone below and above the range, unknown
    // location, height 0, height over 25 m. All are refused through the return value.
    EXPECT_FALSE(GetGeschwindigkeitsdruckNA(0, 0, 5, q));
    EXPECT_EQ(q, 0);
    EXPECT_FALSE(GetGeschwindigkeitsdruckNA(5, 0, 5, q));
    EXPECT_FALSE(GetGeschwindigkeitsdruckNA(2, 3, 5, q));
    EXPECT_FALSE(GetGeschwindigkeitsdruckNA(2, 0, 0, q));
    EXPECT_FALSE(GetGeschwindigkeitsdruckNA(2, 0, 25.01, q));
    // Comparisons with NaN are false, so a check written as "too small or too large" would let it
    // through; it must be refused as well.
    EXPECT_FALSE(GetGeschwindigkeitsdruckNA(2, 0, std::nan(""), q));
    EXPECT_EQ(HoehenstufeNA(10), 0);
    EXPECT_EQ(HoehenstufeNA(10.01), 1);
    // A hair above 18 m, as rounding may leave it, still counts as 18 m, while a whole centimetre
    // above 10 m is already the next step.
    EXPECT_EQ(HoehenstufeNA(18.000000001), 1);
    EXPECT_EQ(HoehenstufeNA(25), 2);
    // Above 25 m there is no step; −1 must not be used as an index.
    EXPECT_EQ(HoehenstufeNA(25.01), -1);
}

// Builds an input for the calculation. The defaults describe a roof without parapets in zone 2
// inland at altitude 0 with fasteners of 0.5 kN, so a test names just what differs.
TWFDEingabe Eingabe(double b, double d, double h, double hp = 0, int zone = 2, int lage = 0, double hs = 0,
                    double rd = 0.5)
{
    // Starting from the initialised input gives the fields not set below, such as roof pitch and
    // edge data, their normal values.
    TWFDEingabe e = WFDEingabeInit();
    e.Windzone = zone;
    e.Lage = quint8(lage);
    e.HoeheNN = hs;
    e.Hoehe = h;
    e.Attikahoehe = hp;
    e.LaengeB = b;
    e.LaengeD = d;
    e.Rd = rd;
    return e;
}

// One finished calculation with its protocol. The constructor runs it, so a test can look at
// numbers, messages and steps of the same run.
struct Lauf {
    TFDProtokoll P;
    TWFDErgebnis R;
    explicit Lauf(const TWFDEingabe& e) { BerechneWindsogFlachdach(e, &P, R); }
    // The texts of one kind of message in the order they were recorded. Tests join them to prove
    // that there is no further message, or take value(0), which is empty when there is none.
    QStringList Texte(TFDMeldungsart art) const
    {
        QStringList t;
        for (int i = 0; i < P.MeldungCount(); ++i)
            if (P.GetMeldung(i).Art == art)
                t << P.GetMeldung(i).Text;
        return t;
    }
    // The result text of the first step with exactly this title. A missing step gives "(fehlt)"
    // rather than an empty text, so it fails any comparison with a real result and can also be
    // asked for on purpose.
    QString Schritt(const QString& titel) const
    {
        for (int i = 0; i < P.SchrittCount(); ++i)
            if (P.GetSchritt(i).Titel == titel)
                return P.GetSchritt(i).Ergebnis;
        return "(fehlt)";
    }
};

// Separates two outcomes: leaving the limits of the simplified method gives a warning and may
// still be calculated, whereas a missing velocity pressure or altitude factor is an error and ends
// the run.
TEST(WindsogGeschwindigkeitsdruck, HeightStepsLimitsAndTheAltitudeFactor)
{
    {
        Lauf l(Eingabe(20, 10, 9, 0.5, 2, 0, 200));
        // The height step goes by h + h_p = 9 + 0.5 = 9.5 m, which is still within 10 m and gives
        // 0.65. The altitude of 200 m changes nothing, since the increase begins above 800 m.
        EXPECT_DOUBLE_EQ(l.R.Ze, 9.5);
        EXPECT_EQ(l.R.Hoehenstufe, 0);
        EXPECT_DOUBLE_EQ(l.R.Qp, 0.65);
        EXPECT_TRUE(l.R.Berechnet);
        EXPECT_EQ(l.Schritt("Geschwindigkeitsdruck"), "q_p = 0,65 kN/m²");
        EXPECT_EQ(l.Schritt("Anwendungsgrenzen des vereinfachten Nachweises"), "innerhalb der Grenzen von Anhang II");
    }
    // The altitude rows show the factor growing by 0.1 per 100 m above 800 m: 900 m gives 1.1 and
    // 1100 m gives 1.3. At 1100.5 m there is no factor any more, so q_p stays at 0.65 without an
    // increase and nothing further is calculated; the message shows the height rounded to 1101 m.
    const struct {
        double H, Hs;
        int Zone, Lage;
        int Stufe;
        double Qp;
        bool Berechnet;
        const char* Warnung;
        const char* Fehler;
    } faelle[] = {
        {10, 0, 2, 0, 0, 0.65, true, "", ""},
        {10.01, 0, 2, 0, 1, 0.80, true, "", ""},
        {25.01, 0, 2, 0, -1, 0, false, "Einzelnachweis erforderlich: Gebäudehöhe z_e = 25,01 m liegt über 25 m.",
         "Einzelnachweis erforderlich: Tabelle NA.B.3 enthält für Windzone 2, Binnenland und z_e = 25,01 m keinen "
         "Geschwindigkeitsdruck."},
        {9, 0, 1, 1, 0, 0, false, "",
         "Einzelnachweis erforderlich: Tabelle NA.B.3 enthält für Windzone 1, Küste und Ostseeinseln und z_e = 9,00 m "
         "keinen Geschwindigkeitsdruck."},
        {9, 0, 4, 2, 0, 1.40, true,
         "Einzelnachweis erforderlich: Standort auf einer Nordseeinsel, Anhang II gilt nur für die Windzonen 1 bis 4 "
         "ohne Nordseeinseln.",
         ""},
        {9, 900, 2, 0, 0, 0.65 * 1.1, true,
         "Einzelnachweis erforderlich: Standort 900 m ü. NN liegt über 800 m ü. NN.", ""},
        {9, 1100, 2, 0, 0, 0.65 * 1.3, true, "Einzelnachweis erforderlich: Standort 1100 m ü. NN liegt über 800 m ü. NN.",
         ""},
        {9, 1100.5, 2, 0, 0, 0.65, false, "Einzelnachweis erforderlich: Standort 1101 m ü. NN liegt über 800 m ü. NN.",
         "Einzelnachweis erforderlich: über 1100 m ü. NN gibt es keinen Erhöhungsfaktor für den "
         "Geschwindigkeitsdruck."},
    };
    for (const auto& f : faelle) {
        Lauf l(Eingabe(30, 20, f.H, 0, f.Zone, f.Lage, f.Hs, 0.5));
        const std::string fall = std::to_string(f.H) + " " + std::to_string(f.Hs);
        EXPECT_EQ(l.R.Hoehenstufe, f.Stufe) << fall;
        EXPECT_NEAR(l.R.Qp, f.Qp, 1e-12) << fall;
        EXPECT_EQ(l.R.Berechnet, f.Berechnet) << fall;
        // All warnings are joined, so a second one would fail the case. Of the errors the first
        // one is compared.
        EXPECT_EQ(l.Texte(fmWarnung).join("|"), QString::fromUtf8(f.Warnung)) << fall;
        EXPECT_EQ(l.Texte(fmFehler).value(0), QString::fromUtf8(f.Fehler)) << fall;
        // Zones exist exactly when the run was completed; an aborted run must not leave a partial
        // list.
        EXPECT_EQ(l.R.BereichAnzahl > 0, f.Berechnet) << fall;
    }
    Lauf erhoeht(Eingabe(30, 20, 9, 0, 2, 0, 900));
    EXPECT_DOUBLE_EQ(erhoeht.R.Faktor, 1.1);
    // 0.65 · 1.1 = 0.715 kN/m². The need for an individual proof is set as well, although the run
    // goes through.
    EXPECT_EQ(erhoeht.Schritt("Erhöhung des Geschwindigkeitsdrucks über 800 m ü. NN"), "Faktor 1,100, q_p = 0,715 kN/m²");
    EXPECT_TRUE(erhoeht.R.Einzelnachweis);
}

// Each case has one fault and expects exactly one error text, no zones and no result. The 5° case
// is different: it ends the run with a warning and without an error.
TEST(WindsogEingaben, ErrorsEndTheCalculationInTheirOrder)
{
    TWFDEingabe negativ = Eingabe(20, 10, 9);
    // The heights per edge are read when JeKante is set. Slot 1 is the edge y = d, and the message
    // has to name that edge.
    negativ.JeKante = true;
    negativ.KantenAttikahoehe = {0.5, -0.1, 0, 0};
    TWFDEingabe wand = Eingabe(20, 10, 9);
    // Slot 2 is the edge x = 0. The wall height is left out on purpose, because the depth of the
    // wall strip depends on it.
    wand.Aufgehend[2] = true;
    TWFDEingabe steil = Eingabe(20, 10, 9);
    steil.Dachneigung = 5;
    const struct {
        const char* Name;
        TWFDEingabe E;
        const char* Fehler;
    } faelle[] = {
        {"no depth", Eingabe(20, 0, 9), "Windsog nicht berechenbar: Grundrissmaße b und d, Gebäudehöhe h oder "
                                        "Attikahöhe h_p fehlen bzw. sind ungültig."},
        {"negative parapet", negativ, "Windsog nicht berechenbar: Attikahöhe an der Kante y = d (Länge b) ist negativ."},
        {"wall without height", wand, "Windsog nicht berechenbar: Höhe der aufgehenden Wand fehlt (Kante x = 0 (Länge "
                                      "d)). Sie bestimmt die Tiefe des Randbereichs G (Wand)."},
        {"zone 5", Eingabe(20, 10, 9, 0, 5), "Windsog nicht berechenbar: Windzone 5 ist ungültig (1 bis 4)."},
        {"5° pitch", steil, ""},
    };
    for (const auto& f : faelle) {
        Lauf l(f.E);
        EXPECT_FALSE(l.R.Berechnet) << f.Name;
        EXPECT_EQ(l.R.BereichAnzahl, 0) << f.Name;
        EXPECT_EQ(l.Texte(fmFehler).join("|"), QString::fromUtf8(f.Fehler)) << f.Name;
    }
    Lauf s(steil);
    // The pitch has to be below 5°, so exactly 5.0° is already outside.
    EXPECT_TRUE(s.Texte(fmWarnung).value(0).startsWith("Einzelnachweis erforderlich: Dachneigung 5,0° liegt nicht"));
    EXPECT_DOUBLE_EQ(s.R.Qp, 0.65) << "the pressure is still found";
    // No protocol: the same result, nothing written anywhere.
    TWFDErgebnis ohne;
    // The protocol is optional: a null pointer is allowed and must not change the numbers.
    BerechneWindsogFlachdach(Eingabe(20, 10, 9), nullptr, ohne);
    EXPECT_TRUE(ohne.Berechnet);
    EXPECT_EQ(ohne.StueckGesamt, Lauf(Eingabe(20, 10, 9)).R.StueckGesamt);
}

// --- zones ------------------------------------------------------------------------------

double Flaeche(const TWFDErgebnis& r, int art)
{
    // Zones of one kind can be split into several entries, one per parapet column, so the area of
    // a kind is the sum over the list.
    double a = 0;
    for (int i = 0; i < r.BereichAnzahl; ++i)
        if (r.Bereiche[size_t(i)].Art == art)
            a += r.Bereiche[size_t(i)].Werte.Flaeche;
    return a;
}

TEST(WindsogBereiche, DirectionTextsOfALongNarrowRoof)
{
    Lauf l(Eingabe(30, 8, 9));
    EXPECT_DOUBLE_EQ(l.R.E, 18);
    EXPECT_DOUBLE_EQ(l.R.F, 8);
    EXPECT_FALSE(l.R.RichtungB.MitI);
    EXPECT_TRUE(l.R.RichtungD.MitI);
    EXPECT_EQ(RichtungText(l.R.RichtungB, "e"), "e = 18,00 m: F 4,50 × 1,80 m an beiden Ecken, G dazwischen 1,80 m tief, "
                                                "H bis 9,00 m, kein Bereich I (Dachtiefe 8,00 m ≤ e/2)");
    EXPECT_EQ(RichtungText(l.R.RichtungD, "f"), "f = 8,00 m: F 2,00 × 0,80 m an beiden Ecken, G dazwischen 0,80 m tief, "
                                                "H bis 4,00 m, I ab 4,00 m bis 30,00 m");
    EXPECT_TRUE(l.Schritt("Bereichseinteilung F/G/H/I").startsWith("Wind auf die Seite b: e = 18,00 m: F 4,50"));
    EXPECT_NEAR(l.R.FlaecheGesamt, 240, 1e-9);
    // The overlay of the four directions gives each spot to one zone, so the parts add up to 30 ·
    // 8 = 240 m² without gaps or double counting.
    EXPECT_NEAR(Flaeche(l.R, wbF) + Flaeche(l.R, wbG) + Flaeche(l.R, wbH) + Flaeche(l.R, wbI), 240, 1e-9);
    EXPECT_EQ(WFDRichtung(10, 10, 9).MitI, true);
}

// The roof of the hand calculation: 20 × 10 m, h = 9 m without parapets,
// zone 2 inland: q_p = 0,65 kN/m², e = min(20; 18) = 18, f = min(10; 18) = 10.
// Wind on side b: F 4,5 × 1,8 at the four corners (32,4 m²), G between them
// 11 × 1,8 twice (39,6 m²), H up to 9 m from either long edge, so no I.
// Wind on side d adds F 1 × 0,7 above and below each of those corners
// (2,8 m²) and G 1 × 5 on both short edges (10 m²).
// F 35,2 m², G 49,6 m², H 200 − 84,8 = 115,2 m², I 0.
// w_d = 1,5 · |c_pe| · 0,65; n = w_d / 0,5 rounded up to 0,1:
// F 2,4375 → 4,9 /m² → 173; G 1,95 → 3,9 → 194; H 1,17 → 2,4 → 277;
// I 0,585 → 1,17 → 2,0 (minimum). 644 fasteners. Gravel 14, 11, 7, 5 cm.
TEST(WindsogBereiche, TheHandCalculatedRoof)
{
    Lauf l(Eingabe(20, 10, 9));
    ASSERT_TRUE(l.R.Berechnet);
    ASSERT_EQ(l.R.BereichAnzahl, 4);
    const struct {
        int Art;
        double Cpe, Wd, N, Flaeche;
        int Stueck, Kies;
        bool Mindest;
    } soll[] = {
        {wbF, -2.5, 2.4375, 4.9, 35.2, 173, 14, false},
        {wbG, -2.0, 1.95, 3.9, 49.6, 194, 11, false},
        {wbH, -1.2, 1.17, 2.4, 115.2, 277, 7, false},
        {wbI, -0.6, 0.585, 2.0, 0, 0, 5, true},
    };
    for (int i = 0; i < 4; ++i) {
        const TWFDBereich& b = l.R.Bereiche[size_t(i)];
        const auto& s = soll[i];
        EXPECT_EQ(b.Art, s.Art);
        EXPECT_FALSE(b.MehrereSpalten);
        EXPECT_DOUBLE_EQ(b.Werte.Cpe, s.Cpe);
        EXPECT_NEAR(b.Werte.Wd, s.Wd, 1e-12);
        EXPECT_NEAR(b.Werte.N, s.N, 1e-12);
        EXPECT_NEAR(b.Werte.Flaeche, s.Flaeche, 1e-9);
        EXPECT_EQ(b.Werte.Stueck, s.Stueck);
        EXPECT_EQ(b.Werte.KiesCm, s.Kies);
        EXPECT_EQ(b.Werte.NMindest, s.Mindest);
        // Bereiche is a list by position, Summen is indexed by the kind of zone. With one column
        // per kind both must hold the same area.
        EXPECT_NEAR(l.R.Summen[size_t(s.Art)].Flaeche, s.Flaeche, 1e-9);
    }
    EXPECT_EQ(l.R.StueckGesamt, 644);
    EXPECT_NEAR(l.R.FlaecheGesamt, 200, 1e-9);
    EXPECT_TRUE(l.R.MitStueckzahl);
    EXPECT_EQ(l.Schritt("Flächen je Bereich nach Überlagerung der vier Windrichtungen"),
              "F 35,20 m², G 49,60 m², H 115,20 m², I 0,00 m², zusammen 200,00 m²; Befestiger je Bereich (n · A, "
              "aufgerundet): F 173, G 194, H 277, I 0, zusammen 644 Stück");
    EXPECT_EQ(l.Schritt("Befestiger Bereich I"), "n = 1,170 → 2,0 Stück/m² (Mindestwert)");
    // G (Wand) has no entry; its sum is the sharp-edged G with no area.
    EXPECT_DOUBLE_EQ(l.R.Summen[wbGWand].Cpe, -2.0);
    EXPECT_EQ(l.R.Summen[wbGWand].Flaeche, 0);
}

// Edge y = 0 gets a wall of 3 m. The strip along it is as deep as the wall is high and takes the
// whole edge, corners included, so the zones of the short edges begin at y = 3.
TEST(WindsogBereiche, ARisingWallHasAWallStripAndNoCornerZones)
{
    TWFDEingabe e = Eingabe(20, 10, 9);
    e.Aufgehend[0] = true;
    e.Wandhoehe[0] = 3;
    Lauf l(e);
    ASSERT_TRUE(l.R.MitAufgehenderWand);
    ASSERT_EQ(l.R.BereichAnzahl, 5);
    // The list runs F, G, G (Wand), H, I, which puts the wall strip at position 2. It uses the
    // suction of a sharp-edged G.
    EXPECT_EQ(l.R.Bereiche[2].Art, wbGWand);
    EXPECT_DOUBLE_EQ(l.R.Bereiche[2].Werte.Cpe, -2.0);
    // The 3 m strip along y = 0 whole; F only at the corners of y = 10.
    EXPECT_NEAR(Flaeche(l.R, wbGWand), 60, 1e-9);
    // At each of the two free corners F is 4.5 · 1.8 + 1 · 0.7 = 8.8 m². G is 11 · 1.8 = 19.8 m²
    // along y = 10 plus 1 · 4.5 on both short edges between y = 3 and y = 7.5, together 28.8 m². H
    // takes the rest: 200 − 60 − 17.6 − 28.8 = 93.6 m².
    EXPECT_NEAR(Flaeche(l.R, wbF), 17.6, 1e-9);
    EXPECT_NEAR(Flaeche(l.R, wbG), 28.8, 1e-9);
    EXPECT_NEAR(Flaeche(l.R, wbH), 93.6, 1e-9);
    EXPECT_NEAR(l.R.FlaecheGesamt, 200, 1e-9);
    // The same areas straight from the overlay, given the height of 9 m and the column of each
    // edge. The table is read by kind and then by column, and the wall strip is found in the
    // sharp-edged column 0.
    const TWFDFlaechenTabelle t = BereichsFlaechen(e, 9, l.R.KantenSpalte);
    EXPECT_NEAR(t[wbGWand][0], 60, 1e-9);
    EXPECT_TRUE(l.Texte(fmHinweis).join("|").contains("Annahme: An der Ecke zwischen freiem Rand und aufgehender Wand "
                                                      "kein Eckbereich F"));
    // The position counts from the end, so another message added after this one would shift it.
    EXPECT_EQ(l.P.GetMeldung(l.P.MeldungCount() - 2).Normstelle,
              "Fachliteratur zum Windsog, DIN EN 1991-1-4 ohne Regel");
    EXPECT_TRUE(l.Schritt("Randart je Kante").startsWith("Kante y = 0 (Länge b): G (Wand) 3,00 m tief, c_pe,1 -2,000; "));
}

// Parapets of 1 m on the long edges of a 10 m high building give h_p/h = 0.1 and so column 3,
// while the short edges stay sharp in column 0.
TEST(WindsogBereiche, ParapetsPerEdgeSplitTheEdgeZonesByColumn)
{
    TWFDEingabe e = Eingabe(20, 10, 10);
    e.JeKante = true;
    e.KantenAttikahoehe = {1.0, 1.0, 0, 0}; // columns 3 on the long edges, sharp on the short ones
    Lauf l(e);
    // The reference height uses the highest parapet of any edge, 10 + 1 = 11 m, even though two
    // edges have none.
    EXPECT_DOUBLE_EQ(l.R.Ze, 11);
    EXPECT_EQ(l.R.KantenSpalte, (std::array<qint32, 4>{3, 3, 0, 0}));
    QStringList namen;
    for (int i = 0; i < l.R.BereichAnzahl; ++i)
        namen << BereichName(l.R.Bereiche[size_t(i)]);
    // G appears once per column in use. F appears once because every corner joins a long edge to a
    // short one and takes the less favourable column of the two, the sharp one.
    EXPECT_EQ(namen.join("|"), "F|G (scharfkantig)|G (h_p/h 0,10)|H|I");
    EXPECT_NEAR(l.R.FlaecheGesamt, 200, 1e-9);
    // A ratio falls into the next smaller column without interpolation: just under 0.025 is still
    // sharp-edged, the limits themselves belong to the higher column, and large ratios stay in the
    // last one.
    EXPECT_EQ(RandartSpalte(0.0249), 0);
    EXPECT_EQ(RandartSpalte(0.025), 1);
    EXPECT_EQ(RandartSpalte(0.05), 2);
    EXPECT_EQ(RandartSpalte(0.2), 3);
    // Four equal parapets give the four entries of one column, zero areas included.
    Lauf gleich(Eingabe(10, 10, 4.5, 0.5));
    ASSERT_EQ(gleich.R.BereichAnzahl, 4);
    // 0.5 / 4.5 = 0.111 lies above 0.10 and so in column 3, where F has −1.8.
    EXPECT_EQ(gleich.R.Bereiche[0].Spalte, 3);
    EXPECT_EQ(gleich.R.Bereiche[0].Werte.Cpe, -1.8);
}

// --- loads and fasteners ---------------------------------------------------------------

TEST(WindsogLasten, FastenersAndGravelOfOneZone)
{
    TWFDBereichswerte w;
    // The area has to be in place before the call, because the number of fasteners is derived from
    // it.
    w.Flaeche = 10;
    BereichLasten(w, -2.5, 0.65, 1.5, 0.5, true, true);
    // The chain by hand: 2.5 · 0.65 = 1.625, times 1.5 = 2.4375, divided by 0.5 = 4.875, raised to
    // 4.9 per m².
    EXPECT_DOUBLE_EQ(w.We, 1.625);
    EXPECT_DOUBLE_EQ(w.Wd, 2.4375);
    EXPECT_DOUBLE_EQ(w.NRoh, 4.875);
    EXPECT_NEAR(w.N, 4.9, 1e-12);
    // 4.9 · 10 must come out as 49 and not as 50 because of a rounding remnant in the product.
    EXPECT_EQ(w.Stueck, 49);
    EXPECT_NEAR(w.KiesRoh, 13.5416666, 1e-6);
    EXPECT_EQ(w.KiesCm, 14);
    double roh = 0;
    bool mindest = false;
    // 0.45 / 0.5 = 0.9 lies below the minimum of 2.0 per m². The raw value stays 0.9, so the
    // protocol can show both, and the flag tells that the minimum decided.
    EXPECT_NEAR(BefestigerJeM2(0.45, 0.5, roh, mindest), 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(roh, 0.9);
    EXPECT_TRUE(mindest);
    EXPECT_NEAR(BefestigerJeM2(2.45, 0.5, roh, mindest), 4.9, 1e-12) << "exactly 4.9 is not raised";
    // A resistance of 0 gives no fasteners instead of a division by zero.
    EXPECT_EQ(BefestigerJeM2(2.45, 0, roh, mindest), 0);
    EXPECT_EQ(KiesDicke(0.01, roh), 5);
    // Without R_d: loads and gravel, no fasteners.
    BereichLasten(w, -2.5, 0.65, 1.5, 0, false, false);
    EXPECT_EQ(w.N, 0);
    EXPECT_EQ(w.Stueck, 0);
    EXPECT_EQ(w.KiesCm, 14);
}

// Three cases around the limit of 0.40 kN. Below it n is still shown for information, but no
// counts; at the limit the counts are allowed; with 0 the value counts as missing and the fastener
// steps are left out altogether.
TEST(WindsogLasten, TheLowestAdmissibleResistance)
{
    Lauf zuKlein(Eingabe(20, 10, 9, 0, 2, 0, 0, 0.39));
    EXPECT_TRUE(zuKlein.R.RdVorhanden);
    EXPECT_FALSE(zuKlein.R.MitStueckzahl);
    EXPECT_EQ(zuKlein.R.StueckGesamt, 0);
    // 2.4375 / 0.39 = 6.25, raised to 6.3 per m².
    EXPECT_NEAR(zuKlein.R.Bereiche[0].Werte.N, 6.3, 1e-12);
    EXPECT_TRUE(zuKlein.Texte(fmFehler).value(0).startsWith("Bemessungslast R_d = 0,39 kN liegt unter dem Mindestwert"));
    EXPECT_TRUE(zuKlein.Schritt("Flächen je Bereich nach Überlagerung der vier Windrichtungen")
                    .endsWith("zusammen 200,00 m²; keine Stückzahlen: R_d unter 0,40 kN ist nicht zulässig"));
    EXPECT_TRUE(zuKlein.Schritt("Befestiger Bereich F")
                    .endsWith(" - nur Information, kein Nachweis: R_d unter 0,40 kN ist nicht zulässig"));
    Lauf grenze(Eingabe(20, 10, 9, 0, 2, 0, 0, 0.40));
    EXPECT_TRUE(grenze.R.MitStueckzahl);
    EXPECT_TRUE(grenze.Texte(fmFehler).isEmpty());
    Lauf ohne(Eingabe(20, 10, 9, 0, 2, 0, 0, 0));
    EXPECT_EQ(ohne.Texte(fmFehler).value(0),
              "Befestigerzahl nicht berechenbar: Die Bemessungslast R_d des Befestigers fehlt im Projekt.");
    EXPECT_EQ(ohne.Schritt("Befestiger Bereich F"), "(fehlt)");
}

// Area and count are held in three places: the zone entry, the sum of its kind and the grand
// total. Taking area away from H has to change all of them together.
TEST(WindsogLasten, ShrinkingZoneHKeepsTheTotalsInStep)
{
    Lauf l(Eingabe(20, 10, 9));
    // The copy keeps the result of the run itself unchanged.
    TWFDErgebnis r = l.R;
    VerkleinereBereichH(r, 15.2);
    EXPECT_NEAR(r.Bereiche[2].Werte.Flaeche, 100, 1e-9);
    // 115.2 − 15.2 leaves 100 m², and 100 · 2.4 = 240 fasteners. The count is worked out anew from
    // the remaining area.
    EXPECT_EQ(r.Bereiche[2].Werte.Stueck, 240);
    EXPECT_EQ(r.Summen[wbH].Stueck, 240);
    EXPECT_EQ(r.StueckGesamt, 173 + 194 + 240);
    EXPECT_NEAR(r.FlaecheGesamt, 184.8, 1e-9);
    // More than the remaining 100 m² is asked for. H stops at 0 instead of going negative, and the
    // total keeps F and G: 35.2 + 49.6 = 84.8 m².
    VerkleinereBereichH(r, 1000);
    EXPECT_EQ(r.Bereiche[2].Werte.Flaeche, 0);
    EXPECT_EQ(r.Bereiche[2].Werte.Stueck, 0);
    EXPECT_NEAR(r.FlaecheGesamt, 84.8, 1e-9);
    EXPECT_EQ(r.StueckGesamt, 173 + 194);
}

// --- the run --------------------------------------------------------------------------

class WindsogRechnung : public WindsogProjekt {};

// The zones are laid out on the outside dimensions, 200 m², and the difference to the inner area,
// 200 − 178.9184 = 21.0816 m², is then taken from H alone.
TEST_F(WindsogRechnung, ParapetWidthsShrinkZoneH)
{
    const TWFDModell m = BuildWFDModell(Flachdach(Rechteck(20, 10, fdwtAttika, 0.5, 0.36)));
    const TWFDRechnung r = RechneFlachdach(m, 2, 0, 0, 0.5);
    ASSERT_TRUE(r.Gerechnet);
    EXPECT_NEAR(r.ReduktionH, 21.0816, 1e-9);
    EXPECT_NEAR(r.Ergebnis.FlaecheGesamt, 178.9184, 1e-9);
    EXPECT_EQ(r.Zustand, 0);
    // With F 151 and G 160 unchanged, H drops to 90.5184 m², which at 2.4 per m² gives 218, so the
    // status names 529. It has to be written after the reduction.
    EXPECT_EQ(r.Status, "Gerechnet: q_p = 0,65 kN/m², " + QString::number(r.Ergebnis.StueckGesamt) + " Befestiger");
    EXPECT_TRUE(r.Protokoll.contains("\r\n\r\nBEZUGSFLÄCHE\r\n- Bereich H um 21,08 m² auf die Dachfläche innen "
                                     "verkleinert (178,92 m²). Die Rechenschritte"));
    // The run hands the parapets over edge by edge. 0.5 / 9 = 0.0556 puts all four edges into
    // column 2.
    EXPECT_TRUE(r.Eingaben.JeKante);
    EXPECT_EQ(r.Ergebnis.KantenSpalte, (std::array<qint32, 4>{2, 2, 2, 2}));
    // Equal within 0.005 m²: nothing shrinks.
    const TWFDRechnung ohne = RechneFlachdach(BuildWFDModell(Flachdach(Rechteck(20, 10))), 2, 0, 0, 0.5);
    EXPECT_EQ(ohne.ReduktionH, 0);
    EXPECT_FALSE(ohne.Protokoll.contains("BEZUGSFLÄCHE"));
}

// The state sums up the run: 0 is a full result, 1 a result with a reservation, 2 no result. North
// Sea islands show the difference: in zone 4 the table has a value for this height, so the run is
// completed with a warning, while in zone 2 there is none.
TEST_F(WindsogRechnung, StatusByState)
{
    std::vector<WandDef> ortgang = Rechteck(20, 10);
    ortgang[1].Typ = fdwtOrtgang;
    const struct {
        const char* Name;
        std::vector<WandDef> Waende;
        int Zone, Lage;
        double Rd;
        int Zustand;
        const char* Status;
    } faelle[] = {
        {"no R_d", Rechteck(20, 10), 2, 0, 0, 1, "Gerechnet, Befestiger ohne Nachweis (R_d fehlt oder liegt unter 0,40 kN)"},
        {"North Sea zone 2", Rechteck(20, 10), 2, 2, 0.5, 2, "Nicht berechenbar – siehe Fehler im Protokoll"},
        {"North Sea zone 4", Rechteck(20, 10), 4, 2, 0.5, 1, "Einzelnachweis erforderlich – siehe Warnungen"},
        {"not rectangular", {{0, 0, 20, 0}, {20, 0, 0, 10}, {0, 10, 0, 0}}, 2, 0, 0.5, 2, "Nicht gerechnet"},
        {"verge", ortgang, 2, 0, 0.5, 0, "Gerechnet: q_p = 0,65 kN/m², 644 Befestiger"},
    };
    for (const auto& f : faelle) {
        const TWFDModell m = BuildWFDModell(Flachdach(f.Waende));
        const TWFDRechnung r = RechneFlachdach(m, f.Zone, f.Lage, 0, f.Rd);
        EXPECT_EQ(r.Zustand, f.Zustand) << f.Name;
        EXPECT_EQ(r.Status, QString::fromUtf8(f.Status)) << f.Name;
        // The assumption about verges must appear for the verge case and be absent elsewhere. The
        // verge is calculated as a sharp edge, hence the same 644 fasteners as with eaves.
        EXPECT_EQ(r.Protokoll.contains("Annahme: Ortgang scharfkantig gerechnet."), f.Waende[1].Typ == fdwtOrtgang)
            << f.Name;
    }
    const TWFDRechnung nicht = RechneFlachdach(BuildWFDModell(Flachdach({{0, 0, 20, 0}, {20, 0, 0, 10}, {0, 10, 0, 0}})),
                                               2, 0, 0, 0.5);
    // Without a rectangle the calculation is not started. The protocol gives the reason and then
    // what was read from the model, and there are no messages, because these come from the
    // calculation.
    EXPECT_FALSE(nicht.Gerechnet);
    EXPECT_TRUE(nicht.Protokoll.startsWith("WINDSOG FLACHDACH\r\n\r\nStufe 1 rechnet nur rechteckige Flachdächer (3 "
                                           "Wände statt 4).\r\n\r\nÜbernommen aus dem Modell:"));
    EXPECT_EQ(nicht.Meldungen, "");
    const TWFDRechnung nordsee = RechneFlachdach(BuildWFDModell(Flachdach(Rechteck(20, 10))), 2, 2, 0, 0.5);
    // Errors are printed before warnings, so the text has to start with the error although both
    // are there.
    EXPECT_TRUE(nordsee.Meldungen.startsWith("FEHLER\r\n- Einzelnachweis erforderlich: Tabelle NA.B.3 enthält für "
                                             "Windzone 2, Nordseeinseln"));
    EXPECT_TRUE(nordsee.Meldungen.contains("\r\n\r\nWARNUNGEN\r\n- Einzelnachweis erforderlich: Standort auf einer "
                                           "Nordseeinsel"));
}

// The whole protocol of the parapet roof, as printed. By hand: h_p/h =
// 0,0556 gives the column 0,05; e = 19, f = 10; F 4,75 × 1,9 at four corners
// plus 1 × 0,6 beside each (38,5 m²), G 10,5 × 1,9 twice plus 1 × 5 twice
// (49,9 m²), H the rest (111,6 m²); n = 3,9 / 3,2 / 2,4 per m².
extern const char* const GoldenesProtokoll;

TEST_F(WindsogRechnung, TheProtocolAsPrinted)
{
    const TWFDModell m = BuildWFDModell(Flachdach(Rechteck(20, 10, fdwtAttika, 0.5, 0.36)));
    const TWFDRechnung r = RechneFlachdach(m, 2, 0, 120, 0.5);
    // The raw string has plain line feeds, the protocol ends its lines with CR LF, so the expected
    // text is converted before the comparison. Every blank counts.
    const QString soll = QString::fromUtf8(GoldenesProtokoll).replace("\n", "\r\n");
    EXPECT_EQ(r.Protokoll.toStdString(), soll.toStdString());
}

const char* const GoldenesProtokoll = R"(WINDSOG FLACHDACH
Eingaben: Windzone 2, Binnenland, 120 m ü. NN, h = 9,00 m, h_p = 0,50 m, b = 20,00 m, d = 10,00 m, R_d = 0,50 kN

Übernommen aus dem Modell:
  h = 9,00 m – Oberkante Tragdecke des Flachdachs (Gebäudehöhe ohne Attika)
  h_p = 0,50 m – größte Attikahöhe über Tragdecke (4 Attika-Wände; für z_e, e und f – c_pe,1 je Wand mit ihrer eigenen Randart)
  b = 20,00 m, d = 10,00 m – Wandlängen des rechteckigen Grundrisses
  Dachfläche innen = 178,92 m² – Bezugsfläche der Befestiger; Randbereiche F, G, I nach Außenmaß, Bereich H um den Unterschied verkleinert
  Wände: 4 (4 Attika, 0 Traufe, 0 Ortgang, 0 aufgehende Wand)
  Gebäudehöhe je Wand: Wand 1 Attika 9,50 m; Wand 2 Attika 9,50 m; Wand 3 Attika 9,50 m; Wand 4 Attika 9,50 m

BEZUGSFLÄCHE
- Bereich H um 21,08 m² auf die Dachfläche innen verkleinert (178,92 m²). Die Rechenschritte unten zeigen die Bereiche noch nach Außenmaß; maßgebend sind Tabelle und Summe oben.

HINWEISE
- Nicht aus den Eingaben prüfbar und vom Planer zu bestätigen: kein Windinnendruck, keine Kamm- oder Gipfellage, keine Flughafennähe, keine Schlucht. Sonst ist ein Einzelnachweis nötig.
    Quelle: Flachdachrichtlinie 01/2026, Anhang II (Anwendungsgrenzen)
- Höhen: e und f mit der Gebäudehöhe einschließlich Attika (h + h_p), h_p/h mit der Gebäudehöhe ohne Attika; Höhenstufe für q_p und 25-m-Grenze mit z_e = h + h_p.
    Quelle: DIN EN 1991-1-4 (Bezugshöhe mit Attika z_e = h + h_p)
- Annahme: In 0,18 kN/m² je cm Kies ist γ_G = 0,9 enthalten; Kiesdicke mindestens 5 cm, auf ganze cm aufgerundet. Die Annahme wird noch an der Flachdachrichtlinie geprüft.
    Quelle: Flachdachrichtlinie 01/2026, Anhang II und 2.9.2; Hinweise zur Lastenermittlung 4.2.1.4

RECHENSCHRITTE
1. Anwendungsgrenzen des vereinfachten Nachweises
   Eingaben:   Windzone 2, Binnenland, Standort 120 m ü. NN, h = 9,00 m, h_p = 0,50 m, Dachneigung 0,0°
   Formel:     zulässig: Windzonen 1 bis 4 ohne Nordseeinseln; Standort ≤ 800 m ü. NN; Gebäudehöhe ≤ 25 m; Dachneigung < 5°
   Fundstelle: Flachdachrichtlinie 01/2026, Anhang II (Anwendungsgrenzen)
   Ergebnis:   innerhalb der Grenzen von Anhang II
2. Bezugshöhe
   Eingaben:   h = 9,00 m (ohne Attika), h_p = 0,50 m
   Formel:     z_e = h + h_p (Höhenstufe für q_p, 25-m-Grenze, Randbereiche e und f); h_p/h mit h ohne Attika
   Fundstelle: DIN EN 1991-1-4 (Bezugshöhe mit Attika z_e = h + h_p)
   Ergebnis:   z_e = 9,50 m
3. Geschwindigkeitsdruck
   Eingaben:   Windzone 2, Binnenland, z_e ≤ 10 m
   Formel:     q_p aus Tabelle NA.B.3 nach Windzone, Lage und Höhenstufe
   Fundstelle: DIN EN 1991-1-4/NA, Tabelle NA.B.3 (vereinfachtes Verfahren bis 25 m)
   Ergebnis:   q_p = 0,65 kN/m²
4. Bereichseinteilung F/G/H/I
   Eingaben:   b = 20,00 m, d = 10,00 m, h + h_p = 9,50 m (Gebäudehöhe einschließlich Attika)
   Formel:     e = min(b; 2(h + h_p)), f = min(d; 2(h + h_p)); F: e/4 lang und e/10 tief (bzw. f/4, f/10), G: Rest des Randstreifens, H: bis e/2 (f/2), I: Rest
   Fundstelle: Flachdachrichtlinie 01/2026, Anhang II (5), (6), Abb. II.1 bis II.3
   Ergebnis:   Wind auf die Seite b: e = 19,00 m: F 4,75 × 1,90 m an beiden Ecken, G dazwischen 1,90 m tief, H bis 9,50 m, I ab 9,50 m bis 10,00 m. Wind auf die Seite d: f = 10,00 m: F 2,50 × 1,00 m an beiden Ecken, G dazwischen 1,00 m tief, H bis 5,00 m, I ab 5,00 m bis 20,00 m
5. Randart je Kante
   Eingaben:   Kante y = 0 (Länge b): Attika h_p = 0,50 m, h_p/h = 0,0556; Kante y = d (Länge b): Attika h_p = 0,50 m, h_p/h = 0,0556; Kante x = 0 (Länge d): Attika h_p = 0,50 m, h_p/h = 0,0556; Kante x = b (Länge d): Attika h_p = 0,50 m, h_p/h = 0,0556
   Formel:     jede freie Kante mit ihrer eigenen Spalte h_p/h (nächstkleinere Spalte, unter 0,025 scharfkantig); G entlang der Kante mit deren Spalte; F an der Ecke zweier freier Kanten mit der ungünstigeren Spalte; aufgehende Wand: Randbereich G (Wand) entlang der ganzen Kante, Tiefe t = Wandhöhe über Dach, c_pe,1 wie G scharfkantig, kein F an dieser Kante und ihren Ecken; bei Wind auf die Wandkante ab t Bereich H bis e/2, dann I; e, f und z_e aus dem Gesamtgebäude (größte Attikahöhe)
   Fundstelle: DIN EN 1991-1-4, Tabelle 7.2; Hinweise zur Lastenermittlung (Bereiche je Anströmrichtung überlagern, maßgebend ist der größte Sog); aufgehende Wand: Fachliteratur zum Windsog, DIN EN 1991-1-4 ohne Regel
   Ergebnis:   Kante y = 0 (Länge b): Spalte h_p/h 0,05; Kante y = d (Länge b): Spalte h_p/h 0,05; Kante x = 0 (Länge d): Spalte h_p/h 0,05; Kante x = b (Länge d): Spalte h_p/h 0,05
6. Außendruckbeiwerte c_pe,1
   Eingaben:   größte h_p/h = 0,50 / 9,00 = 0,0556; je Kante siehe „Randart je Kante“
   Formel:     Tabelle 7.2: scharfkantig F −2,5 / G −2,0; h_p/h = 0,025: −2,2 / −1,8; 0,05: −2,0 / −1,6; 0,10: −1,8 / −1,4; H −1,2; I −0,6; keine Interpolation: immer die nächstkleinere Spalte h_p/h (sichere Seite), unter 0,025 scharfkantig; h_p/h mit der Gebäudehöhe ohne Attika
   Fundstelle: DIN EN 1991-1-4, Tabelle 7.2; Hinweise zur Lastenermittlung 4.2.1.2, Tabelle 5 (Bereich I: −0,6)
   Ergebnis:   c_pe,1: F -2,000, G -1,600, H -1,200, I -0,600
7. Windsoglast Bereich F
   Eingaben:   c_pe,1 = -2,000, q_p = 0,650 kN/m², γ_Q = 1,50
   Formel:     w_e = |c_pe,1| · q_p; w_d = γ_Q · w_e
   Fundstelle: Hinweise zur Lastenermittlung 4.2.1; Flachdachrichtlinie 01/2026, Anhang II
   Ergebnis:   w_e = 1,300 kN/m², w_d = 1,950 kN/m² (Sog)
8. Befestiger Bereich F
   Eingaben:   w_d = 1,950 kN/m², R_d = 0,50 kN je Befestiger (Projekt)
   Formel:     n = w_d / R_d, auf 0,1 aufgerundet, mindestens 2,0 Stück/m²; R_d ≥ 0,40 kN
   Fundstelle: Flachdachrichtlinie 01/2026, Anhang II (Tabellen II.1 bis II.3) und 2.9.4
   Ergebnis:   n = 3,900 → 3,9 Stück/m²
9. Kiesauflast Bereich F (Alternative zur Befestigung)
   Eingaben:   w_d = 1,950 kN/m², Kies 16/32 mit 0,18 kN/m² je cm (Annahme: γ_G = 0,9 ist darin enthalten)
   Formel:     d_Kies = w_d / 0,18, auf ganze cm aufgerundet, mindestens 5 cm
   Fundstelle: Flachdachrichtlinie 01/2026, Anhang II und 2.9.2; Hinweise zur Lastenermittlung 4.2.1.4
   Ergebnis:   d_Kies = 10,8 → 11 cm
10. Windsoglast Bereich G
   Eingaben:   c_pe,1 = -1,600, q_p = 0,650 kN/m², γ_Q = 1,50
   Formel:     w_e = |c_pe,1| · q_p; w_d = γ_Q · w_e
   Fundstelle: Hinweise zur Lastenermittlung 4.2.1; Flachdachrichtlinie 01/2026, Anhang II
   Ergebnis:   w_e = 1,040 kN/m², w_d = 1,560 kN/m² (Sog)
11. Befestiger Bereich G
   Eingaben:   w_d = 1,560 kN/m², R_d = 0,50 kN je Befestiger (Projekt)
   Formel:     n = w_d / R_d, auf 0,1 aufgerundet, mindestens 2,0 Stück/m²; R_d ≥ 0,40 kN
   Fundstelle: Flachdachrichtlinie 01/2026, Anhang II (Tabellen II.1 bis II.3) und 2.9.4
   Ergebnis:   n = 3,120 → 3,2 Stück/m²
12. Kiesauflast Bereich G (Alternative zur Befestigung)
   Eingaben:   w_d = 1,560 kN/m², Kies 16/32 mit 0,18 kN/m² je cm (Annahme: γ_G = 0,9 ist darin enthalten)
   Formel:     d_Kies = w_d / 0,18, auf ganze cm aufgerundet, mindestens 5 cm
   Fundstelle: Flachdachrichtlinie 01/2026, Anhang II und 2.9.2; Hinweise zur Lastenermittlung 4.2.1.4
   Ergebnis:   d_Kies = 8,7 → 9 cm
13. Windsoglast Bereich H
   Eingaben:   c_pe,1 = -1,200, q_p = 0,650 kN/m², γ_Q = 1,50
   Formel:     w_e = |c_pe,1| · q_p; w_d = γ_Q · w_e
   Fundstelle: Hinweise zur Lastenermittlung 4.2.1; Flachdachrichtlinie 01/2026, Anhang II
   Ergebnis:   w_e = 0,780 kN/m², w_d = 1,170 kN/m² (Sog)
14. Befestiger Bereich H
   Eingaben:   w_d = 1,170 kN/m², R_d = 0,50 kN je Befestiger (Projekt)
   Formel:     n = w_d / R_d, auf 0,1 aufgerundet, mindestens 2,0 Stück/m²; R_d ≥ 0,40 kN
   Fundstelle: Flachdachrichtlinie 01/2026, Anhang II (Tabellen II.1 bis II.3) und 2.9.4
   Ergebnis:   n = 2,340 → 2,4 Stück/m²
15. Kiesauflast Bereich H (Alternative zur Befestigung)
   Eingaben:   w_d = 1,170 kN/m², Kies 16/32 mit 0,18 kN/m² je cm (Annahme: γ_G = 0,9 ist darin enthalten)
   Formel:     d_Kies = w_d / 0,18, auf ganze cm aufgerundet, mindestens 5 cm
   Fundstelle: Flachdachrichtlinie 01/2026, Anhang II und 2.9.2; Hinweise zur Lastenermittlung 4.2.1.4
   Ergebnis:   d_Kies = 6,5 → 7 cm
16. Windsoglast Bereich I
   Eingaben:   c_pe,1 = -0,600, q_p = 0,650 kN/m², γ_Q = 1,50
   Formel:     w_e = |c_pe,1| · q_p; w_d = γ_Q · w_e
   Fundstelle: Hinweise zur Lastenermittlung 4.2.1; Flachdachrichtlinie 01/2026, Anhang II
   Ergebnis:   w_e = 0,390 kN/m², w_d = 0,585 kN/m² (Sog)
17. Befestiger Bereich I
   Eingaben:   w_d = 0,585 kN/m², R_d = 0,50 kN je Befestiger (Projekt)
   Formel:     n = w_d / R_d, auf 0,1 aufgerundet, mindestens 2,0 Stück/m²; R_d ≥ 0,40 kN
   Fundstelle: Flachdachrichtlinie 01/2026, Anhang II (Tabellen II.1 bis II.3) und 2.9.4
   Ergebnis:   n = 1,170 → 2,0 Stück/m² (Mindestwert)
18. Kiesauflast Bereich I (Alternative zur Befestigung)
   Eingaben:   w_d = 0,585 kN/m², Kies 16/32 mit 0,18 kN/m² je cm (Annahme: γ_G = 0,9 ist darin enthalten)
   Formel:     d_Kies = w_d / 0,18, auf ganze cm aufgerundet, mindestens 5 cm
   Fundstelle: Flachdachrichtlinie 01/2026, Anhang II und 2.9.2; Hinweise zur Lastenermittlung 4.2.1.4
   Ergebnis:   d_Kies = 3,3 → 5 cm
19. Flächen je Bereich nach Überlagerung der vier Windrichtungen
   Eingaben:   b = 20,00 m, d = 10,00 m, e = 19,00 m, f = 10,00 m
   Formel:     je Stelle gilt der ungünstigste Bereich aus den vier Anströmrichtungen (größter Sog |c_pe,1|; bei gleichem Sog F vor G (Wand) vor G vor H vor I)
   Fundstelle: Hinweise zur Lastenermittlung 4.2.1.5 (nicht mit Abb. 18 abgeglichen)
   Ergebnis:   F 38,50 m², G 49,90 m², H 111,60 m², I 0,00 m², zusammen 200,00 m²; Befestiger je Bereich (n · A, aufgerundet): F 151, G 160, H 268, I 0, zusammen 579 Stück
)";

// --- the report -------------------------------------------------------------------------

TEST_F(WindsogRechnung, TheReportShowsTheRunAndThePdfReadsBack)
{
    // The project holds 0.5 kN while the run below uses 0.6, so the report has to point out that
    // the value was changed and not saved.
    projekt->BefestigerFd = 0.5;
    const TWFDModell m = BuildWFDModell(Flachdach(Rechteck(20, 10, fdwtAttika, 0.5, 0.36)));
    const TWFDRechnung r = RechneFlachdach(m, 2, 0, 120, 0.6);
    QStringList z;
    // The project name consists of blanks and must be treated like an empty one.
    WFDBerichtZeilen(z, m, r, "  ");
    EXPECT_EQ(z.value(0), "#T Windsog Flachdach – Befestiger");
    EXPECT_TRUE(z.contains("#Z Projekt\tohne Projektname"));
    // The roof name comes with the model and the run, not from the blank project name passed
    // above.
    EXPECT_TRUE(z.contains("#Z Flachdach\tHalle Nord"));
    EXPECT_TRUE(z.contains("#Z Befestiger F_d im Projekt\t0,50 kN (im Dialog geändert, nicht gespeichert)"));
    EXPECT_TRUE(z.contains("#Z Dachfläche innen\t178,92 m² (Bezugsfläche der Befestiger)"));
    EXPECT_TRUE(z.contains("#Z Teilsicherheitsbeiwert γ\t1,5"));
    // The total row uses the reduced area, which is the one the fasteners are counted on.
    EXPECT_TRUE(z.contains("#Y zusammen\t\t\t\t\t178,92\t" + QString::number(r.Ergebnis.StueckGesamt)));
    EXPECT_TRUE(z.contains("#U Hinweise, Warnungen und Fehler"));

    TPagePrinter d;
    DruckeWFDBericht(d, m, r, "Halle Nord");
    // The report and the calculation steps need more than one page; the upper number is left open.
    ASSERT_GE(d.PageCount(), 2);
    TempFolder dir;
    const QString pdf = dir.file(GetBerichtPdfName("Halle Nord", "Windsog_Flachdach"));
    // The blank inside the name is kept, and the second part is joined with an underscore.
    EXPECT_EQ(QFileInfo(pdf).fileName(), "Halle Nord_Windsog_Flachdach.pdf");
    QString fehler;
    d.SaveToPDF(fehler, pdf);
    ASSERT_EQ(fehler, "");
    // The file is checked as a PDF before its text is read back, so a damaged file shows up as
    // such and not as missing words.
    EXPECT_EQ(QpdfCheck(pdf).ExitCode, 0);
    const QString text = PdfText(pdf);
    // These samples come from the input rows, the status, the notes, the steps and the closing
    // text. The 440 fasteners are F 38.5 · 3.3 → 128, G 49.9 · 2.6 → 130 and H 90.5184 · 2.0 →
    // 182.
    for (const char* s : {"Windsog Flachdach – Befestiger", "Bemessungslast R_d je Befestiger", "0,60 kN",
                          "Gerechnet: q_p = 0,65 kN/m², 440 Befestiger", "Bezugsfläche: Dachfläche innen 178,92 m²",
                          "Hinweise, Warnungen und Fehler", "Annahme: In 0,18 kN/m² je cm Kies ist γ_G = 0,9 enthalten",
                          "RECHENSCHRITTE", "Trotz größter Sorgfalt"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    // With this variable set, a copy of the report is put into that folder for looking at. Without
    // it nothing is copied, and the test result does not depend on it.
    const QString sicht = qEnvironmentVariable("HUBRIN_GRAB_DIR");
    if (!sicht.isEmpty())
        QFile::copy(pdf, sicht + "/windsog_flachdach.pdf");

    // An empty name and no R_d: "ohne Projektname", dashes for the counts.
    const TWFDRechnung ohne = RechneFlachdach(m, 2, 0, 0, 0);
    QStringList o;
    WFDBerichtZeilen(o, m, ohne, "");
    EXPECT_TRUE(o.contains("#Z Bemessungslast R_d je Befestiger\tnicht angegeben – keine Befestigerzahl"));
    // The tab after the F keeps other rows that begin with the same letter, such as the one for
    // Flachdach, out of the selection.
    const QStringList zeilenF = o.filter(QRegularExpression("^#Z F\\t"));
    ASSERT_EQ(zeilenF.size(), 1) << o.join("\n").toStdString();
    // Without R_d the area is still printed, and dashes stand where fasteners per m² and their
    // count would be, so that a missing value is not read as 0.
    EXPECT_TRUE(zeilenF[0].endsWith("\t–\t" + FDFloatToStr(ohne.Ergebnis.Bereiche[0].Werte.Flaeche, 2) + "\t–"))
        << zeilenF[0].toStdString();
    // If the total row were missing, value(0) would give an empty text and the check would fail
    // without an invalid access.
    EXPECT_TRUE(o.filter("#Y zusammen").value(0).endsWith("\t–"));
}

} // namespace
