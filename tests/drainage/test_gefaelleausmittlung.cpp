// The slope model: distances and the nearest low element, the thickness
// field, catchment areas, snapping, valley chains, line merging and the board
// plan, each against a hand calculation.
#include "flatroof/gefaelleausmittlungu.h"

#include "FDTestSupport.h"
#include "cad/cadtypes.h"

#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <QRegularExpression>
#include <random>

namespace {

const TPRPolygon kQuadrat = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

TGAEingabe Eingabe(const TPRPolygon& kontur, TPRPunktListe gullys)
{
    TGAEingabe e;
    InitGAEingabe(e);
    e.Kontur = kontur;
    e.Gullys = std::move(gullys);
    e.Gefaelle = 0.02;
    e.DickeTiefpunkt = 0.1;
    return e;
}

TGATieflinie Linie(double x1, double y1, double x2, double y2, const QString& name = QString())
{
    return TGATieflinie{x1, y1, x2, y2, name};
}

const TFDRechenschritt* Schritt(const TFDProtokoll& p, const QString& titel)
{
    static TFDRechenschritt s;
    for (int i = 0; i < p.SchrittCount(); ++i)
        if (p.GetSchritt(i).Titel == titel) {
            s = p.GetSchritt(i);
            return &s;
        }
    return nullptr;
}

double Summe(const std::vector<double>& v)
{
    double s = 0;
    for (double x : v)
        s += x;
    return s;
}

// The literal ternary search of 200 rounds that the exact minimum replaces.
double LinfTernaer(const TPRPunkt& p, const TPRPunkt& a, const TPRPunkt& b)
{
    auto f = [&](double t) {
        return std::max(std::fabs(p.Y - a.Y - t * (b.Y - a.Y)), std::fabs(p.X - a.X - t * (b.X - a.X)));
    };
    double lo = 0, hi = 1;
    for (int i = 0; i < 200; ++i) {
        const double third = (hi - lo) / 3, m1 = lo + third, m2 = hi - third;
        if (f(m1) > f(m2))
            lo = m1;
        else
            hi = m2;
    }
    return f((lo + hi) / 2);
}

TEST(GAAbstand, LinfToSegments)
{
    struct Fall {
        TPRPunkt p, a, b;
        double erwartet;
    };
    const Fall faelle[] = {
        {{5, 3}, {0, 0}, {10, 0}, 3},    // horizontal, inside
        {{13, 1}, {0, 0}, {10, 0}, 3},   // beyond the end: the x distance
        {{2, 7}, {2, 0}, {2, 4}, 3},     // vertical
        {{4, 4}, {1, 1}, {1, 1}, 3},     // a point
        {{0, 2}, {0, 0}, {4, 4}, 1},     // diagonal: max(|2 − t·4|, |t·4|) least at t = 1/4
        {{10, 0}, {0, 0}, {4, 4}, 6},    // past the end of the diagonal
        {{0, 3}, {0, 0}, {6, 2}, 2.25},  // max(|3 − 2t|, 6t) least at 3 − 2t = 6t
    };
    for (const Fall& f : faelle)
        EXPECT_NEAR(GALinfAbstandStrecke(f.p, f.a, f.b), f.erwartet, 1e-12) << f.p.X << " " << f.p.Y;

    // The exact minimum agrees with the ternary search everywhere.
    std::mt19937 zufall(83);
    std::uniform_real_distribution<double> w(-20, 20);
    for (int i = 0; i < 2000; ++i) {
        const TPRPunkt p{w(zufall), w(zufall)}, a{w(zufall), w(zufall)}, b{w(zufall), w(zufall)};
        ASSERT_NEAR(GALinfAbstandStrecke(p, a, b), LinfTernaer(p, a, b), 1e-12);
    }
}

TEST(GAAbstand, NearestElementAndTieBreak)
{
    // Gully (5, 5), valley y = 5 from 1 to 9 would swallow it, so each case
    // has its own input.
    TGAEingabe traufe = Eingabe(kQuadrat, {{5, 5}});
    traufe.Traufen = {Linie(0, 0, 10, 0)};
    TGAEingabe kurz = Eingabe(kQuadrat, {{5, 5}});
    kurz.Traufen = {Linie(0, 0, 2, 0)};
    struct Fall {
        const TGAEingabe* e;
        TPRPunkt p;
        int element, gully, traufe, ziel;
    };
    const Fall faelle[] = {
        {&traufe, {5, 2.5}, 0, 0, -1, 0},    // 2,5 to both, 2,5 Euclidean to both: the gully
        {&traufe, {6, 2.5}, 1, -1, 0, -10},  // 2,5 to both, Euclidean 2,69 against 2,5: the edge
        {&kurz, {5, 2}, 0, 0, -1, 0},        // 3 to both, Euclidean 3 against 3,61: the gully
        {&traufe, {5, 1}, 1, -1, 0, -10},
        {&traufe, {5, 11}, 0, 0, -1, -2},    // off the roof
    };
    for (const Fall& f : faelle) {
        double d = 0;
        EXPECT_EQ(GANaechstesTiefelement(*f.e, f.p, d), f.element) << f.p.X << " " << f.p.Y;
        EXPECT_EQ(GetGAGully(*f.e, f.p), f.gully);
        EXPECT_EQ(GetGATraufe(*f.e, f.p), f.traufe);
        EXPECT_EQ(GetGAZiel(*f.e, f.p), f.ziel);
    }
    // A second eaves edge codes as −11.
    TGAEingabe zwei = traufe;
    zwei.Traufen.push_back(Linie(10, 0, 10, 10));
    EXPECT_EQ(GetGAZiel(zwei, {9.5, 5}), -11);
    EXPECT_EQ(GetGATraufe(zwei, {9.5, 5}), 1);

    // Thickness with strip and base plate subtracted, never below d_T.
    TGAEingabe platte = Eingabe(kQuadrat, {{2, 2}, {5, 8}});
    platte.Kehlen = {Linie(1, 8, 9, 8)};
    platte.GrundplatteBreite = 1.0;
    platte.StreifenBreite = 0.5;
    EXPECT_NEAR(GetGADicke(platte, 4, 2), 0.1 + 0.02 * 1.5, 1e-12);  // single gully: 2 − 0,5
    EXPECT_NEAR(GetGADicke(platte, 2.3, 2.2), 0.1, 1e-12);           // inside the base plate
    EXPECT_NEAR(GetGADicke(platte, 5, 6), 0.1 + 0.02 * 1.75, 1e-12); // strip: 2 − 0,25
}

TEST(GAAbstand, WaterOnAValleyGoesToTheNearerGullyAlongIt)
{
    TGAEingabe e = Eingabe(kQuadrat, {{2, 5}, {8, 5}});
    e.Kehlen = {Linie(1, 5, 9, 5)};
    struct Fall {
        TPRPunkt p;
        int gully;
    };
    // Positions along the valley: gullies at 1 and 7.
    const Fall faelle[] = {{{3, 7}, 0}, {{6, 6}, 1}, {{5, 6}, 0}, {{0.5, 9}, 0}, {{9.9, 9.5}, 1}};
    for (const Fall& f : faelle)
        EXPECT_EQ(GetGAGully(e, f.p), f.gully) << f.p.X << " " << f.p.Y;
}

TEST(GALabels, TextsAndOutOfRange)
{
    TGAEingabe e = Eingabe(kQuadrat, {});
    e.Kehlen = {Linie(1, 2, 3, 4), Linie(0, 0, 1, 0, QStringLiteral("Rinne Nord"))};
    e.Traufen = {Linie(0, 0, 10, 0)};
    EXPECT_EQ(GetGAKehlenText(e, 0), QStringLiteral("Kehle 1 von (1,00; 2,00) nach (3,00; 4,00)"));
    EXPECT_EQ(GetGAKehlenText(e, 1), QStringLiteral("Rinne Nord von (0,00; 0,00) nach (1,00; 0,00)"));
    EXPECT_EQ(GetGATraufenText(e, 0), QStringLiteral("Traufe 1 von (0,00; 0,00) nach (10,00; 0,00)"));
    EXPECT_TRUE(GetGAKehlenText(e, 2).isEmpty());
    EXPECT_TRUE(GetGATraufenText(e, -1).isEmpty());
}

TEST(GALauf, OneGullyInTheMiddleOfASquare)
{
    TFDProtokoll p;
    TGAErgebnis r;
    CalcGefaelleausmittlung(Eingabe(kQuadrat, {{5, 5}}), r, &p);
    ASSERT_TRUE(r.Ok);
    EXPECT_NEAR(r.Dachflaeche, 100, 1e-12);
    ASSERT_EQ(r.FlaecheJeGully.size(), 1u);
    EXPECT_NEAR(r.FlaecheJeGully[0], 100, 1e-9);
    // Mean L∞ distance from the centre of a 10 m square: 10/3 m.
    EXPECT_NEAR(r.Volumen, 16.6665, 0.001);
    EXPECT_NEAR(r.DickeMax, 0.2, 1e-12);
    EXPECT_EQ(r.OrtDickeMax.X, 0);
    EXPECT_EQ(r.OrtDickeMax.Y, 0);
    const TFDRechenschritt* s = Schritt(p, QStringLiteral("Volumen, mittlere Dicke, Höchstdicke"));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->Ergebnis.endsWith(QStringLiteral("d_m = 166,7 mm, d_max = 200,0 mm bei (0,00; 0,00)")))
        << s->Ergebnis.toStdString();
    s = Schritt(p, QStringLiteral("Einzugsflächen je Gully"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Eingaben, QStringLiteral("Integrationsraster 0,050 m (200 × 200 Zellen), Dachfläche 100,00 m²"));
    EXPECT_EQ(s->Ergebnis, QStringLiteral("G1 100,00 m²; Summe 100,00 m², unentwässert 0,00 m²"));
    EXPECT_TRUE(Texte(p, fmFehler).isEmpty());
    EXPECT_TRUE(Texte(p, fmHinweis).contains(QStringLiteral("Verlegestart am Gully 1 ausgerichtet (5,00; 5,00).")));
    // The four diagonals are valleys that end at the gully: a low point
    // with its gully, so no proposal.
    EXPECT_EQ(CountGALinien(r.Linien, glKehle), 4);
    ASSERT_EQ(r.Kehltiefpunkte.size(), 1u);
    EXPECT_NEAR(r.Kehltiefpunkte[0].X, 5, 1e-9);
    EXPECT_TRUE(r.Gullyvorschlaege.empty());
    // Every board is a valley, ridge or normal board of a whole size, 100 in all.
    EXPECT_EQ(r.AnzahlPlatten, 100);
    EXPECT_EQ(r.AnzahlZuschnitt, 0);
    EXPECT_EQ(r.AnzahlJeTyp[ptSonder], 0);
}

TEST(GALauf, ValleyWithoutGullyAndEaves)
{
    // Valley x = 7,5 over the whole depth, gully (2,5; 5): the valley takes
    // x > 5 (50 m²) and the two triangles |y − 5| > 7,5 − x for 2,5 < x < 5
    // (6,25 m²).
    TGAEingabe e = Eingabe(kQuadrat, {{2.5, 5}});
    e.Kehlen = {Linie(7.5, 0, 7.5, 10)};
    TFDProtokoll p;
    TGAErgebnis r;
    CalcGefaelleausmittlung(e, r, &p);
    ASSERT_TRUE(r.Ok);
    EXPECT_NEAR(r.FlaecheUnentwaessert, 56.25, 0.2);
    EXPECT_NEAR(r.FlaecheJeKehle[0], r.FlaecheUnentwaessert, 1e-12);
    EXPECT_NEAR(r.FlaecheJeGully[0], 43.75, 0.2);
    EXPECT_NEAR(r.FlaecheJeGully[0] + r.FlaecheUnentwaessert, 100, 1e-9);
    const QStringList w = Texte(p, fmWarnung);
    ASSERT_EQ(w.size(), 1);
    EXPECT_TRUE(w[0].startsWith(FDFloatToStr(r.FlaecheUnentwaessert, 2) +
                                QStringLiteral(" m² entwässern zu einer Kehle (Tieflinie) ohne Gully (Kehle 1 von "
                                               "(7,50; 0,00) nach (7,50; 10,00): ")))
        << w[0].toStdString();
    TEFEingabe ef;
    EFInitEingabe(ef);
    SetEFEinzugsflaechen(r, ef);
    ASSERT_EQ(ef.TieflinienOhneGully.size(), 1u);
    EXPECT_EQ(ef.TieflinienOhneGully[0].Name, r.KehlenTexte[0]);
    EXPECT_EQ(ef.TieflinienOhneGully[0].Flaeche, r.FlaecheJeKehle[0]);
    EXPECT_EQ(ef.FlaecheUnentwaessert, r.FlaecheUnentwaessert);
    EXPECT_EQ(ef.Einzugsflaechen, r.FlaecheJeGully);
    // The valley is a chain without gully.
    const TFDRechenschritt* s = Schritt(p, QStringLiteral("Waagerechte Kehlen: Abstand zum nächsten Ablauf (Hinweis)"));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->Ergebnis.startsWith(QStringLiteral("Zug 1: 10,00 m, 0 Gullys, ohne Gully (Entwässerungsnachweis)")));

    // Eaves along the bottom of an L with a cut-out: the scaled areas add
    // up to the roof area, the title names the eaves.
    TGAEingabe l = Eingabe({{0, 0}, {10, 0}, {10, 4}, {4.03, 4}, {4.03, 10}, {0, 10}}, {{2, 7}});
    l.Aussparungen = {{{6, 1}, {7.01, 1}, {7.01, 2.02}, {6, 2.02}}};
    l.Traufen = {Linie(0, 0, 10, 0, QStringLiteral("Traufe Süd"))};
    TFDProtokoll pl;
    TGAErgebnis rl;
    CalcGefaelleausmittlung(l, rl, &pl);
    ASSERT_TRUE(rl.Ok);
    EXPECT_NEAR(rl.Dachflaeche, 40 + 6 * 4.03 - 1.01 * 1.02, 1e-9);
    EXPECT_GT(rl.FlaecheTraufe, 0);
    EXPECT_NEAR(Summe(rl.FlaecheJeGully) + rl.FlaecheTraufe + rl.FlaecheUnentwaessert, rl.Dachflaeche, 1e-9);
    EXPECT_EQ(rl.FlaecheJeTraufe[0], rl.FlaecheTraufe);
    s = Schritt(pl, QStringLiteral("Einzugsflächen je Gully und je Traufe"));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->Ergebnis.contains(QStringLiteral(", Traufe Süd ") + FDFloatToStr(rl.FlaecheTraufe, 2) +
                                     QStringLiteral(" m² (Rinne); Summe ")));
    EXPECT_TRUE(s->Ergebnis.contains(QStringLiteral("davon über die Traufe ")));

    // The field's step names the eaves, the strip and the base plate.
    l.StreifenBreite = 0.5;
    l.GrundplatteBreite = 1;
    TFDProtokoll pf;
    CalcGefaelleausmittlung(l, rl, &pf);
    s = Schritt(pf, QStringLiteral("Gefälleausmittlung: Dickenfeld (Prototyp)"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Eingaben, QStringLiteral("1 Gullys, 0 waagerechte Kehlen (Tieflinien), 1 Traufkanten, s = 2,00 %, "
                                          "d_Tiefpunkt = 100,0 mm, Tiefpunkt-Streifen 0,50 m entlang jeder Kehle, "
                                          "Grundplatte 1,00 × 1,00 m am Einzelgully"));
    EXPECT_EQ(s->Formel,
              QStringLiteral("d(P) = d_Tiefpunkt + s · min_E max(|x − x_E|; |y − y_E|)  (L∞-Abstand in Plattenrichtung "
                             "zum nächsten Tiefelement; Annahme); Tiefelemente auch die Traufkanten (Wasser läuft über "
                             "die Kante in die Rinne, Dämmung dort am dünnsten, ohne Streifen); Abstand zum Rand des "
                             "flachen Bereichs: max(0; dist∞ − b/2) für die Kehle mit Streifen b, max(0; dist∞ − "
                             "b_E/2) für den Einzelgully mit Grundplatte b_E"));
}

TEST(GALauf, Snapping)
{
    // Laying origin (0; 0), boards 1 × 1 m.
    struct Fall {
        TPRPunkt gully;
        double fangradius;
        bool bestaetigt;
        QString meldung; // empty: none
        TPRPunkt danach;
    };
    const Fall faelle[] = {
        {{3.05, 4}, 0.05, true,
         QStringLiteral("Gully 1 vom Planer bestätigt um 50,0 mm auf den Plattenknoten (3,000; 4,000) verschoben."),
         {3, 4}},
        {{3.05, 4}, 0.05, false,
         QStringLiteral("Vorschlag: Gully 1 liegt 50,0 mm neben dem Plattenknoten (3,000; 4,000). Auf den Knoten "
                        "setzen? Ohne Bestätigung bleibt er, und der Plattenplan enthält Sonderplatten."),
         {3.05, 4}},
        {{0.0000001, 4}, 0.05, true, QString(), {0.0000001, 4}},
        {{3.06, 4}, 0.05, true, QString(), {3.06, 4}},
        {{2.5, 4}, 0.5, true, QStringLiteral("Gully 1 vom Planer bestätigt um 500,0 mm auf den Plattenknoten "
                                             "(2,000; 4,000) verschoben."),
         {2, 4}},
        {{3.5, 4}, 0.5, true, QStringLiteral("Gully 1 vom Planer bestätigt um 500,0 mm auf den Plattenknoten "
                                             "(4,000; 4,000) verschoben."),
         {4, 4}},
    };
    for (const Fall& f : faelle) {
        TGAEingabe e = Eingabe({{-5, -5}, {10, -5}, {10, 10}, {-5, 10}}, {f.gully});
        e.VerlegestartAmGully = false;
        e.Fangradius = f.fangradius;
        e.FangBestaetigt = f.bestaetigt;
        TFDProtokoll p;
        TGAErgebnis r;
        CalcGefaelleausmittlung(e, r, &p);
        const QStringList h = Texte(p, fmHinweis).filter(QStringLiteral("Gully 1"));
        if (f.meldung.isEmpty())
            EXPECT_TRUE(h.isEmpty()) << h.join('|').toStdString();
        else
            EXPECT_EQ(h, QStringList{f.meldung});
        EXPECT_EQ(r.AnzahlGullyNebenKnoten, f.meldung.isEmpty() || f.bestaetigt ? 0 : 1);
        EXPECT_EQ(r.Gullys[0].X, f.danach.X);
        EXPECT_EQ(e.Gullys[0].X, f.gully.X); // the caller's gullies never move
    }

    // Origin on gully 1: it is never reported; gully 2 is, relative to it. A
    // gully in a cut-out ends the run after the notes.
    TGAEingabe e = Eingabe(kQuadrat, {{3.02, 4.01}, {5.03, 4.01}, {7.01, 7}});
    e.Aussparungen = {{{6, 6}, {8, 6}, {8, 8}, {6, 8}}};
    TFDProtokoll p;
    TGAErgebnis r;
    CalcGefaelleausmittlung(e, r, &p);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(p.SchrittCount(), 0);
    ASSERT_EQ(p.MeldungCount(), 4);
    EXPECT_EQ(p.GetMeldung(0).Text, QStringLiteral("Verlegestart am Gully 1 ausgerichtet (3,02; 4,01)."));
    EXPECT_TRUE(p.GetMeldung(1).Text.startsWith(QStringLiteral("Vorschlag: Gully 2 liegt 10,0 mm neben dem "
                                                               "Plattenknoten (5,020; 4,010).")));
    // Node (3,02 + 4; 4,01 + 3): √(0,01² + 0,01²) = 14,1 mm.
    EXPECT_TRUE(p.GetMeldung(2).Text.startsWith(QStringLiteral("Vorschlag: Gully 3 liegt 14,1 mm neben dem "
                                                               "Plattenknoten (7,020; 7,010).")));
    EXPECT_EQ(p.GetMeldung(3).Art, fmFehler);
    EXPECT_EQ(p.GetMeldung(3).Text, QStringLiteral("Gefälleausmittlung nicht möglich: Gully 3 bei (7,01; 7,00) liegt "
                                                   "außerhalb der Dachfläche oder in einer Aussparung."));
    EXPECT_EQ(r.AnzahlGullyNebenKnoten, 2);
    EXPECT_EQ(r.FlaecheJeGully.size(), 3u);
}

TEST(GALauf, InputChecks)
{
    struct Fall {
        TGAEingabe e;
        QString grund;
    };
    TGAEingabe ohne = Eingabe({{0, 0}, {1, 0}}, {{0.5, 0}});
    TGAEingabe leer = Eingabe(kQuadrat, {});
    TGAEingabe flach = Eingabe(kQuadrat, {{5, 5}});
    flach.Gefaelle = 0;
    TGAEingabe raster = Eingabe(kQuadrat, {{5, 5}});
    raster.Rasterweite = -1;
    TGAEingabe winzig = Eingabe(kQuadrat, {{5, 5}});
    winzig.PlattenLaenge = winzig.PlattenBreite = 0.0001;
    const Fall faelle[] = {
        {ohne, QStringLiteral("Außenkontur fehlt.")},
        {leer, QStringLiteral("keine Gullys, keine Kehlen (Tieflinien) und keine Traufe.")},
        {flach, QStringLiteral("Gefälle, Dicke am Tiefpunkt, Plattenformat oder Rasterweite fehlen.")},
        {raster, QStringLiteral("Gefälle, Dicke am Tiefpunkt, Plattenformat oder Rasterweite fehlen.")},
        {winzig, QStringLiteral("Plattenformat zu klein für die Dachfläche (mehr als 250 000 Plattenfelder).")},
    };
    for (const Fall& f : faelle) {
        TFDProtokoll p;
        TGAErgebnis r;
        CalcGefaelleausmittlung(f.e, r, &p);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(Texte(p, fmFehler), QStringList{QStringLiteral("Gefälleausmittlung nicht möglich: ") + f.grund});
        EXPECT_EQ(p.SchrittCount(), 0);
        EXPECT_TRUE(r.Platten.empty());
    }
    // Without a board size snapping is skipped before the check ends the run.
    TGAEingabe null = Eingabe(kQuadrat, {{5, 5}, {6.01, 5}});
    null.PlattenLaenge = 0;
    TGAErgebnis r;
    CalcGefaelleausmittlung(null, r, nullptr);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.AnzahlGullyNebenKnoten, 0);
}

TEST(GALauf, LargeOutlineCoarsensTheGrid)
{
    TGAEingabe e = Eingabe({{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}}, {{1000, 500}});
    e.PlattenLaenge = e.PlattenBreite = 10;
    TFDProtokoll p;
    TGAErgebnis r;
    const auto start = std::chrono::steady_clock::now();
    CalcGefaelleausmittlung(e, r, &p);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    ASSERT_TRUE(r.Ok);
    const QStringList h = Texte(p, fmHinweis).filter(QStringLiteral("Integrationsraster auf "));
    ASSERT_EQ(h.size(), 1);
    // √(2 000 000 / 4 000 000) = 0,707 m, a little more for the ceilings.
    EXPECT_TRUE(h[0].startsWith(QStringLiteral("Integrationsraster auf 0,70")) ||
                h[0].startsWith(QStringLiteral("Integrationsraster auf 0,71")));
    EXPECT_TRUE(h[0].endsWith(QStringLiteral(" m vergröbert (höchstens 4 000 000 Zellen) [ANNAHME].")));
    const TFDRechenschritt* s = Schritt(p, QStringLiteral("Einzugsflächen je Gully"));
    ASSERT_TRUE(s);
    const QStringList teile = s->Eingaben.split(QRegularExpression(QStringLiteral("[(× ]+")));
    const int nx = teile[3].toInt(), ny = teile[4].toInt();
    EXPECT_GT(nx, 2800);
    EXPECT_LE(double(nx) * ny, 4000000.0);
    EXPECT_NEAR(r.FlaecheJeGully[0], 2000000, 1e-3);
    EXPECT_EQ(r.AnzahlPlatten, 200 * 100);
}

TEST(GAKehlenzuege, LargestDistanceAlongTheValleys)
{
    struct Fall {
        TGATieflinienListe kehlen;
        TPRPunktListe gullys;
        std::vector<double> maxAbstand; // per chain
    };
    const Fall faelle[] = {
        {{Linie(0, 5, 10, 5)}, {{0, 5}}, {10}},
        {{Linie(0, 5, 20, 5)}, {{8, 5}}, {12}},                      // 8 one way, 12 the other
        {{Linie(0, 5, 20, 5)}, {{8, 5.0000005}}, {12}},              // on it within 0,000001
        {{Linie(0, 5, 5, 5), Linie(5, 5, 5, 9)}, {{0, 5}}, {9}},     // an L
        {{Linie(0, 5, 10, 5), Linie(5, 0, 5, 10)}, {{0, 5}}, {10}},  // a cross: 5 + 5 to its arms
        {{Linie(0, 5, 4, 5), Linie(6, 5, 9, 5)}, {{0, 5}}, {4, -1}}, // two chains, one without gully
        {{Linie(1, 1, 1, 1.0000005), Linie(0, 5, 4, 5)}, {}, {-1}},  // too short for a chain
    };
    for (const Fall& f : faelle) {
        TGAEingabe e = Eingabe(kQuadrat, f.gullys);
        e.Kehlen = f.kehlen;
        TGAKehlenzugListe z;
        CalcGAKehlenzuege(e, z);
        ASSERT_EQ(z.size(), f.maxAbstand.size());
        for (size_t i = 0; i < z.size(); ++i)
            EXPECT_NEAR(z[i].MaxAbstand, f.maxAbstand[i], 1e-9) << i;
    }
    TGAEingabe e = Eingabe(kQuadrat, {{0, 5}});
    e.Kehlen = {Linie(0, 5, 5, 5), Linie(8, 1, 8, 3), Linie(5, 5, 5, 9)};
    TGAKehlenzugListe z;
    CalcGAKehlenzuege(e, z);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].Kehlen, (std::vector<qint32>{0, 2}));
    EXPECT_NEAR(z[0].Laenge, 9, 1e-12);
    EXPECT_EQ(z[0].AnzahlGullys, 1);
    EXPECT_EQ(z[1].Kehlen, (std::vector<qint32>{1}));
    EXPECT_EQ(z[1].AnzahlGullys, 0);
}

TEST(GAKehlenzuege, NoteAboveTenMetres)
{
    struct Fall {
        double ende;
        int hinweise;
    };
    const Fall faelle[] = {{10, 0}, {10.00001, 1}, {14, 1}};
    for (const Fall& f : faelle) {
        TGAEingabe e = Eingabe({{0, 0}, {20, 0}, {20, 10}, {0, 10}}, {{0, 5}});
        e.Kehlen = {Linie(0, 5, f.ende, 5)};
        TFDProtokoll p;
        TGAErgebnis r;
        CalcGefaelleausmittlung(e, r, &p);
        ASSERT_TRUE(r.Ok);
        const QStringList h = Texte(p, fmHinweis).filter(QStringLiteral("Waagerechte Kehle: Kehlende "));
        EXPECT_EQ(h.size(), f.hinweise) << f.ende;
        if (f.hinweise) {
            EXPECT_EQ(h[0], QStringLiteral("Waagerechte Kehle: Kehlende ") + FDFloatToStr(f.ende, 1) +
                                QStringLiteral(" m vom nächsten Ablauf entfernt. Zweiten Ablauf vorsehen oder Kehle "
                                               "mit Gefälle prüfen."));
        }
        const TFDRechenschritt* s =
            Schritt(p, QStringLiteral("Waagerechte Kehlen: Abstand zum nächsten Ablauf (Hinweis)"));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->Eingaben, QStringLiteral("1 Tieflinien in 1 Kehlenzügen, 1 Gullys; Grenzwert 10,0 m"));
        EXPECT_EQ(s->Ergebnis, QStringLiteral("Zug 1: ") + FDFloatToStr(f.ende, 2) + QStringLiteral(" m, 1 Gullys, "
                                                                                                  "größter Abstand ") +
                                   FDFloatToStr(f.ende, 2) + QStringLiteral(" m. Hinweise: ") + QString::number(f.hinweise));
    }
}

// The merge as written: restart from the first line after every merge.
void MergeWoertlich(TGALinienListe& l, const TGAEingabe& e)
{
    auto gleich = [](const TPRPunkt& a, const TPRPunkt& b) {
        return std::fabs(a.X - b.X) <= 0.0000001 && std::fabs(a.Y - b.Y) <= 0.0000001;
    };
    for (bool weiter = true; weiter;) {
        weiter = false;
        for (size_t a = 0; a < l.size() && !weiter; ++a)
            for (size_t b = a + 1; b < l.size() && !weiter; ++b) {
                if (l[a].Art != l[b].Art)
                    continue;
                TPRPunkt s, pa, pb;
                if (gleich(l[a].P1, l[b].P1))
                    s = l[a].P1, pa = l[a].P2, pb = l[b].P2;
                else if (gleich(l[a].P1, l[b].P2))
                    s = l[a].P1, pa = l[a].P2, pb = l[b].P1;
                else if (gleich(l[a].P2, l[b].P1))
                    s = l[a].P2, pa = l[a].P1, pb = l[b].P2;
                else if (gleich(l[a].P2, l[b].P2))
                    s = l[a].P2, pa = l[a].P1, pb = l[b].P1;
                else
                    continue;
                const double ax = pa.X - s.X, ay = pa.Y - s.Y, bx = pb.X - s.X, by = pb.Y - s.Y;
                const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
                if (!(la > 0 && lb > 0) || std::fabs(ax * by - ay * bx) > 1e-9 * la * lb || ax * bx + ay * by >= 0)
                    continue;
                if (l[a].Art != glWasserscheide) {
                    const double ds = GetGADicke(e, s.X, s.Y), da = GetGADicke(e, pa.X, pa.Y),
                                 db = GetGADicke(e, pb.X, pb.Y);
                    if (ds < std::min(da, db) - 0.0000001 || ds > std::max(da, db) + 0.0000001)
                        continue;
                }
                l[a].P1 = pa;
                l[a].P2 = pb;
                l.erase(l.begin() + long(b));
                weiter = true;
            }
    }
}

TEST(GALinien, Merging)
{
    const TGAEingabe e = Eingabe(kQuadrat, {{5, 5}});
    struct Fall {
        TGALinienListe linien;
        size_t danach;
    };
    auto li = [](TGALinienArt art, double x1, double y1, double x2, double y2) {
        return TGALinie{art, {x1, y1}, {x2, y2}, 0, 0};
    };
    const Fall faelle[] = {
        {{li(glKehle, 3, 5, 5, 5), li(glKehle, 5, 5, 7, 5)}, 2},                 // meet at the minimum
        {{li(glWasserscheide, 3, 5, 5, 5), li(glWasserscheide, 5, 5, 7, 5)}, 1}, // always merge
        {{li(glKehle, 5, 5, 6, 6), li(glKehle, 6, 6, 8, 8)}, 1},                 // monotone through S
        {{li(glKehle, 5, 5, 6, 6), li(glGrat, 6, 6, 8, 8)}, 2},                  // kinds differ
        {{li(glKehle, 5, 5, 6, 6), li(glKehle, 6, 6, 7, 8)}, 2},                 // not collinear
        {{li(glWasserscheide, 1, 0, 2, 0), li(glWasserscheide, 3, 0, 4, 0), li(glWasserscheide, 2, 0, 3, 0)}, 1},
    };
    for (const Fall& f : faelle) {
        TGALinienListe l = f.linien;
        MergeGALinien(l, e);
        EXPECT_EQ(l.size(), f.danach);
    }
    TGALinienListe l = faelle[5].linien;
    MergeGALinien(l, e);
    EXPECT_EQ(l[0].P1.X, 1);
    EXPECT_EQ(l[0].P2.X, 4);

    // Random unit pieces on a small lattice give the same list, in the same
    // order and direction, as the literal restarting passes.
    std::mt19937 zufall(1986);
    std::uniform_int_distribution<int> w(0, 6), art(0, 2), richtung(0, 3);
    for (int runde = 0; runde < 200; ++runde) {
        TGALinienListe a;
        for (int i = 0; i < 30; ++i) {
            const int x = w(zufall), y = w(zufall), r = richtung(zufall);
            const int dx = r == 0 ? 1 : (r == 1 ? 0 : 1), dy = r == 0 ? 0 : (r == 1 ? 1 : (r == 2 ? 1 : -1));
            a.push_back(li(TGALinienArt(art(zufall)), x, y, x + dx, y + dy));
        }
        TGALinienListe b = a;
        MergeGALinien(a, e);
        MergeWoertlich(b, e);
        ASSERT_EQ(a.size(), b.size()) << runde;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].Art, b[i].Art);
            EXPECT_EQ(a[i].P1.X, b[i].P1.X);
            EXPECT_EQ(a[i].P1.Y, b[i].P1.Y);
            EXPECT_EQ(a[i].P2.X, b[i].P2.X);
            EXPECT_EQ(a[i].P2.Y, b[i].P2.Y);
        }
    }
}

TEST(GALinien, GullyServesALowPointWithinOneCentimetre)
{
    const TPRPunkt p{5, 5};
    EXPECT_TRUE(GAGullyAmTiefpunkt({{5.01, 5}}, p));
    EXPECT_TRUE(GAGullyAmTiefpunkt({{9, 9}, {5, 4.99}}, p));
    EXPECT_FALSE(GAGullyAmTiefpunkt({{5.0101, 5}}, p));
    EXPECT_FALSE(GAGullyAmTiefpunkt({}, p));
}

struct Zellen {
    TGADoubleListe pos, breite;
};

Zellen Achse(double lo, double hi, double o, double d, const TGADoubleListe& linien, const TGADoubleListe& zs = {},
             const TGADoubleListe& ze = {})
{
    Zellen z;
    EXPECT_TRUE(CalcGARasterAchse(lo, hi, o, d, linien, zs, ze, z.pos, z.breite));
    return z;
}

TEST(GARaster, AxisCells)
{
    struct Fall {
        Zellen z;
        TGADoubleListe pos, breite;
    };
    const Fall faelle[] = {
        // Whole boards from the origin, reaching past both ends.
        {Achse(0, 10, 0.3, 1, {}), {-0.7, 0.3, 1.3, 2.3, 3.3, 4.3, 5.3, 6.3, 7.3, 8.3, 9.3},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {Achse(0, 3, 0, 1, {}), {0, 1, 2}, {1, 1, 1}},
        // 2,5 boards between two lines: outside a zone two cut boards of 0,25.
        {Achse(0, 2.5, 0, 1, {0, 2.5}), {0, 1, 1.25, 1.5}, {1, 0.25, 0.25, 1}},
        // ... inside a zone one cut board of 0,5.
        {Achse(0, 2.5, 0, 1, {0, 2.5}, {-0.1}, {2.6}), {0, 1, 1.5}, {1, 0.5, 1}},
        // 3,5 boards: inside a zone the lower half gets one whole board
        // (3 div 2), outside two cut boards of 0,75 between one whole each.
        {Achse(0, 3.5, 0, 1, {0, 3.5}, {0}, {3.5}), {0, 1, 1.5, 2.5}, {1, 0.5, 1, 1}},
        {Achse(0, 3.5, 0, 1, {0, 3.5}), {0, 1, 1.75, 2.5}, {1, 0.75, 0.75, 1}},
        // One board and 1e-9 between the lines: one cell of the gap.
        {Achse(0, 1, 0, 1, {0, 1 + 1e-9}), {0}, {1 + 1e-9}},
        // Below the first and above the last line whole boards.
        {Achse(0, 10, 0, 1, {4.75, 5.25}), {-0.25, 0.75, 1.75, 2.75, 3.75, 4.75, 5.25, 6.25, 7.25, 8.25, 9.25},
         {1, 1, 1, 1, 1, 0.5, 1, 1, 1, 1, 1}},
    };
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const Fall& f = faelle[i];
        ASSERT_EQ(f.z.pos.size(), f.pos.size()) << i;
        for (size_t k = 0; k < f.pos.size(); ++k) {
            EXPECT_NEAR(f.z.pos[k], f.pos[k], 1e-12) << i << " " << k;
            EXPECT_NEAR(f.z.breite[k], f.breite[k], 1e-12) << i << " " << k;
        }
    }
    TGADoubleListe pos, breite;
    EXPECT_TRUE(CalcGARasterAchse(0, 10, 0, 0, {}, {}, {}, pos, breite));
    EXPECT_TRUE(pos.empty());
    EXPECT_FALSE(CalcGARasterAchse(0, 10, 0, 0.00001, {}, {}, {}, pos, breite));
    EXPECT_FALSE(CalcGARasterAchse(0, 10, 0, 0.00001, {5}, {}, {}, pos, breite));
    EXPECT_TRUE(pos.empty());
}

TEST(GARaster, RectangleArea)
{
    EXPECT_NEAR(GARechteckFlaeche(kQuadrat, 9, 9, 11, 11), 1, 1e-12);
    EXPECT_NEAR(GARechteckFlaeche(kQuadrat, 10, 0, 11, 1), 0, 1e-12); // touches along an edge
    const TPRPolygon dreieck = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_NEAR(GARechteckFlaeche(dreieck, 4, 4, 6, 6), 2, 1e-12);
    EXPECT_NEAR(GARechteckFlaeche({{0, 0}, {10, 10}}, 0, 0, 10, 10), 0, 1e-12);
}

TEST(GARaster, StripAlongAValleyParallelToX)
{
    TGAEingabe e = Eingabe(kQuadrat, {{5, 5}});
    e.Kehlen = {Linie(0, 5, 10, 5)};
    e.StreifenBreite = 0.5;
    TFDProtokoll p;
    TGAErgebnis r;
    CalcGefaelleausmittlung(e, r, &p);
    ASSERT_TRUE(r.Ok);
    ASSERT_EQ(r.Flachzonen.size(), 1u);
    EXPECT_EQ(r.Flachzonen[0].Art, gfStreifen);
    EXPECT_NEAR(std::fabs(GARechteckFlaeche(r.Flachzonen[0].Polygon, -1, -1, 11, 11)), 10 * 0.5, 1e-12);
    EXPECT_TRUE(r.ZwangslinienX.empty()); // the ends ± 0,25 lie outside the roof
    ASSERT_EQ(r.ZwangslinienY.size(), 2u);
    EXPECT_NEAR(r.ZwangslinienY[0], 4.75, 1e-12);
    EXPECT_NEAR(r.ZwangslinienY[1], 5.25, 1e-12);
    // x keeps the origin on the gully: 10 columns from 0; y: 5 whole rows
    // below the strip, the strip, 5 rows above: 110 boards.
    EXPECT_EQ(r.AnzahlPlatten, 110);
    EXPECT_EQ(r.Platten.front().X0, 0);
    EXPECT_NEAR(r.Platten.front().Y0, -0.25, 1e-12);
    EXPECT_TRUE(Texte(p, fmHinweis).contains(QStringLiteral(
        "Plattenraster in y an den Kanten von Streifen bzw. Grundplatte ausgerichtet (die Platten schließen dort an); "
        "der Verlegestart am Gully 1 gilt nur in einer Achse ohne solche Kante.")));
    const TFDRechenschritt* s = Schritt(p, QStringLiteral("Tiefpunkt-Streifen und Grundplatte (flach auf Tiefpunkthöhe)"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Eingaben, QStringLiteral("Streifen 0,50 m entlang jeder Kehle, Grundplatte aus"));
    EXPECT_EQ(s->Ergebnis, QStringLiteral("Streifen 0,50 m an Kehle 1 von (0,00; 5,00) nach (10,00; 5,00). "
                                          "Zwangslinien des Plattenrasters: y = 4,750, y = 5,250"));
    // The strip rows are flat boards at the low point: ptNull, StufeVoll 0, Stufe 1.
    int nullplatten = 0;
    for (const TGAPlatte& pl : r.Platten)
        if (std::fabs(pl.Y0 - 4.75) < 1e-9) {
            EXPECT_EQ(pl.Typ, ptNull);
            EXPECT_EQ(pl.StufeVoll, 0);
            EXPECT_EQ(pl.Stufe, 1);
            ++nullplatten;
        }
    EXPECT_EQ(nullplatten, 10);

    // An oblique valley with a strip: counted, no lines, the note.
    TGAEingabe s2 = Eingabe(kQuadrat, {{2, 2}});
    s2.Kehlen = {Linie(2, 2, 8, 8)};
    s2.StreifenBreite = 0.5;
    TFDProtokoll p2;
    CalcGefaelleausmittlung(s2, r, &p2);
    EXPECT_EQ(r.AnzahlSchraegeKehlen, 1);
    EXPECT_TRUE(r.ZwangslinienX.empty() && r.ZwangslinienY.empty());
    EXPECT_TRUE(Texte(p2, fmHinweis).contains(QStringLiteral(
        "1 Kehlen mit Streifen liegen schräg zum Plattenraster: der Streifen ist gerechnet, das Raster kann an ihm "
        "nicht ausgerichtet werden (Sonderplatten entlang der Kehle).")));
}

const TGAPlatte* PlatteBei(const TGAErgebnis& r, double x0, double y0)
{
    for (const TGAPlatte& p : r.Platten)
        if (std::fabs(p.X0 - x0) < 1e-9 && std::fabs(p.Y0 - y0) < 1e-9)
            return &p;
    return nullptr;
}

TEST(GARaster, BoardTypes)
{
    TGAErgebnis r;
    // Gullies at (1; 1) and (2; 2): the cell between has its low corners on
    // a diagonal and is twisted.
    CalcGefaelleausmittlung(Eingabe({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {2, 2}}), r, nullptr);
    ASSERT_TRUE(PlatteBei(r, 1, 1));
    EXPECT_EQ(PlatteBei(r, 1, 1)->Typ, ptSonder);
    // One gully: normal boards along the axes, valley boards on the diagonals.
    CalcGefaelleausmittlung(Eingabe({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{2, 2}}), r, nullptr);
    EXPECT_EQ(PlatteBei(r, 2, 2)->Typ, ptKehle);  // corners 0, 1, 1, 1 (× s)
    EXPECT_EQ(PlatteBei(r, 3, 2)->Typ, ptNormal); // corners 1, 2, 2, 1
    EXPECT_EQ(r.AnzahlJeTyp[ptKehle], 8);         // the two diagonal cells of each quadrant
    EXPECT_EQ(r.AnzahlJeTyp[ptNormal], 8);
    // Four gullies on the corners: all corners equal, a thicker centre.
    CalcGefaelleausmittlung(Eingabe({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}), r, nullptr);
    EXPECT_EQ(PlatteBei(r, 1, 1)->Typ, ptSonder);

    // A gully inside a cell but on no sample: DickeMin is still d_T.
    TGAEingabe g = Eingabe(kQuadrat, {{5.3, 5.3}});
    g.VerlegestartAmGully = false;
    CalcGefaelleausmittlung(g, r, nullptr);
    const TGAPlatte* pl = PlatteBei(r, 5, 5);
    ASSERT_TRUE(pl);
    EXPECT_EQ(pl->DickeMin, 0.1);
    EXPECT_EQ(pl->DickeMinVoll, 0.1);
    EXPECT_EQ(pl->Gully, 0);

    // A cut-out of exactly one cell, and an L whose inner corner cell only
    // touches the roof along two edges: no boards there.
    TGAEingabe l = Eingabe({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, {{1, 1}});
    l.Aussparungen = {{{2, 2}, {3, 2}, {3, 3}, {2, 3}}};
    CalcGefaelleausmittlung(l, r, nullptr);
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.AnzahlPlatten, 64 - 1);
    EXPECT_FALSE(PlatteBei(r, 4, 4));
    EXPECT_FALSE(PlatteBei(r, 2, 2));
}

TEST(GARaster, SlopeSideOfTheBoardSystem)
{
    // Eaves along the bottom: d = d_T + s·y, the field changes only in y.
    struct Fall {
        TGAGefaelleUeber ueber;
        double laenge, breite;
        int quer;
        QStringList hinweise;
    };
    const Fall faelle[] = {
        {guLaenge, 1, 1, 100,
         {QStringLiteral("Gefälle über Länge (Plattensystem): Plattenmaß in Falllinie für die Stufe 1,000 m."),
          QStringLiteral("100 Platten: Falllinie aus dem Dickenfeld quer zur Gefälleseite des Plattensystems (Gefälle "
                         "über Länge). Plattenlage bzw. Verlegerichtung prüfen.")}},
        {guBreite, 1, 1, 0,
         {QStringLiteral("Gefälle über Breite (Plattensystem): Plattenmaß in Falllinie für die Stufe 1,000 m.")}},
        {guNichtAngegeben, 1, 1, 0, {}},
        {guNichtAngegeben, 2, 1, 0,
         {QStringLiteral("Gefälle über Länge/Breite nicht angegeben: Plattenmaß in Falllinie für die Stufe automatisch "
                         "aus dem Dickenfeld bestimmt (Plattenformat 2,000 × 1,000 m). Angabe des Plattensystems "
                         "ergänzen [ANNAHME].")}},
    };
    for (const Fall& f : faelle) {
        TGAEingabe e = Eingabe(kQuadrat, {});
        e.Traufen = {Linie(0, 0, 10, 0)};
        e.GefaelleUeber = f.ueber;
        e.PlattenLaenge = f.laenge;
        e.PlattenBreite = f.breite;
        TFDProtokoll p;
        TGAErgebnis r;
        CalcGefaelleausmittlung(e, r, &p);
        ASSERT_TRUE(r.Ok);
        EXPECT_EQ(r.AnzahlQuerGefaelle, f.quer);
        EXPECT_EQ(Texte(p, fmHinweis).filter(QStringLiteral("Plattensystem")).join('|').toStdString(),
                  f.hinweise.join('|').toStdString());
        EXPECT_EQ(r.AnzahlJeTyp[ptNormal], r.AnzahlPlatten);
        // Row j reaches s·(j + 1): one step per row of 1 m.
        EXPECT_EQ(r.PlattenJeStufe, std::vector<qint32>(10, qint32(10 / f.laenge)));
        const TFDRechenschritt* s = Schritt(p, QStringLiteral("Plattenplan (einfach, ohne Optimierung)"));
        ASSERT_TRUE(s);
        if (f.laenge == 1) {
            EXPECT_EQ(s->Ergebnis, QStringLiteral("100 Platten: 100 Normal, 0 Kehle, 0 Grat, 0 Sonder, 0 Null, 0 "
                                                  "Zuschnitt; je Stufe 10, 10, 10, 10, 10, 10, 10, 10, 10, 10"));
        }
    }
}

TEST(GARaster, ThicknessClasses)
{
    // Against a first board (ptNormal, 0,0625 … 0,125); the offsets are
    // chosen so that 0,00001 is exact enough in binary.
    struct Fall {
        double plusMin, minusMax;
        TGDPlattentyp typ;
        size_t klassen;
    };
    const Fall faelle[] = {
        {0.00001, 0, ptNormal, 1}, {0, 0.00001, ptNormal, 1}, {0.00002, 0, ptNormal, 2},
        {0, 0.00002, ptNormal, 2}, {0, 0, ptKehle, 2},
    };
    for (const Fall& f : faelle) {
        std::vector<TGDDickenklasse> k;
        TGAPlatte a;
        a.Typ = ptNormal;
        a.DickeMin = 0.0625;
        a.DickeMax = 0.125;
        AddGADickenklasse(k, a);
        TGAPlatte b = a;
        b.Typ = f.typ;
        b.DickeMin += f.plusMin;
        b.DickeMax -= f.minusMax;
        AddGADickenklasse(k, b);
        EXPECT_EQ(k.size(), f.klassen) << f.plusMin << " " << f.minusMax;
        EXPECT_EQ(k[0].Anzahl, f.klassen == 1 ? 2 : 1);
    }
}


// Every figure of a run as text, the numbers in hex so that a difference
// in the last bit shows; the protocol's steps and messages with them.
std::string Abbild(const TGAErgebnis& r, const TFDProtokoll& p)
{
    std::string s;
    auto z = [&](double x) {
        char b[40];
        std::snprintf(b, sizeof b, "%a ", x);
        s += b;
    };
    auto zl = [&](const std::vector<double>& v) {
        for (double x : v)
            z(x);
        s += "| ";
    };
    auto pt = [&](const TPRPunkt& q) { z(q.X), z(q.Y); };
    auto n = [&](qint64 i) { s += std::to_string(i) + ' '; };
    auto t = [&](const QString& q) { s += q.toStdString() + " | "; };
    n(r.Ok), z(r.Dachflaeche), z(r.Rasterflaeche), zl(r.FlaecheJeGully), z(r.FlaecheUnentwaessert);
    zl(r.FlaecheJeKehle), zl(r.FlaecheJeTraufe), z(r.FlaecheTraufe), n(r.AnzahlQuerGefaelle), z(r.Volumen);
    z(r.DickeMittel), z(r.DickeMax), pt(r.OrtDickeMax), z(r.Grunddaemmung), n(r.AnzahlGullyNebenKnoten);
    for (const TGALinie& l : r.Linien) {
        s += "\nLinie ";
        n(l.Art), pt(l.P1), pt(l.P2), z(l.DickeP1), z(l.DickeP2);
    }
    for (const TGAPlatte& b : r.Platten) {
        s += "\nPlatte ";
        n(b.Spalte), n(b.Zeile), z(b.X0), z(b.Y0), z(b.X1), z(b.Y1), n(b.Typ), n(b.Zuschnitt), z(b.Flaeche);
        z(b.DickeMin), z(b.DickeMax), z(b.GefaelleMin), n(b.Stufe), n(b.Gully), z(b.DickeMinVoll);
        z(b.DickeMaxVoll), n(b.StufeVoll);
    }
    s += "\nKlassen ";
    for (const TGDDickenklasse& k : r.Dickenklassen)
        n(k.Typ), z(k.DickeMin), z(k.DickeMax), n(k.Anzahl);
    for (const TPRPunktListe* l : {&r.Kehltiefpunkte, &r.Gullyvorschlaege, &r.Gullys}) {
        s += "\nPunkte ";
        for (const TPRPunkt& q : *l)
            pt(q);
    }
    s += "\nZonen ";
    for (const TGAFlachzone& f : r.Flachzonen) {
        n(f.Art), n(f.Index);
        for (const TPRPunkt& q : f.Polygon)
            pt(q);
    }
    zl(r.ZwangslinienX), zl(r.ZwangslinienY), n(r.AnzahlSchraegeKehlen);
    for (int i = 0; i < p.SchrittCount(); ++i) {
        const TFDRechenschritt x = p.GetSchritt(i);
        s += "\nSchritt ";
        t(x.Titel), t(x.Eingaben), t(x.Formel), t(x.Normstelle), t(x.Ergebnis);
    }
    for (int i = 0; i < p.MeldungCount(); ++i) {
        s += "\nMeldung ";
        n(p.GetMeldung(i).Art), t(p.GetMeldung(i).Text);
    }
    return s;
}

// The hall roofs run through tiles that keep only the low elements that can
// be nearest in them; every figure must be that of the scan over all
// elements: ties at the board corners half-way between two gullies, valleys
// with strips and gullies on them, single gullies with base plates, eaves
// edges, an oblique valley, a cut-out, a valley without gully, and gullies
// strewn at random.
TEST(GAVorauswahl, TheTilesGiveEveryFigureOfTheFullScan)
{
    auto raster = [](double b, double t, int nx, int ny) {
        TPRPunktListe g;
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                g.push_back({b * (i + 0.5) / nx, t * (j + 0.5) / ny});
        return g;
    };
    std::vector<TGAEingabe> faelle;
    // Ties everywhere: gullies 5 m apart, boards of 0,5 m from the first.
    faelle.push_back(Eingabe({{0, 0}, {20, 0}, {20, 15}, {0, 15}}, raster(20, 15, 4, 3)));
    faelle.back().PlattenBreite = 0.5;
    // Valleys with strips, one carrying two gullies, single gullies with
    // base plates, eaves along two sides, one oblique valley.
    {
        TGAEingabe e = Eingabe({{0, 0}, {24, 0}, {24, 18}, {0, 18}}, {{3, 9}, {9, 9}, {18, 4}, {18, 14}, {21, 9}});
        e.Kehlen = {Linie(1, 9, 12, 9), Linie(18, 2, 18, 16), Linie(3, 9, 10, 16)};
        e.Traufen = {Linie(0, 0, 24, 0), Linie(0, 0, 0, 18)};
        e.StreifenBreite = 0.5;
        e.GrundplatteBreite = 1.0;
        e.PlattenBreite = 0.5;
        e.Rasterweite = 0.1;
        faelle.push_back(e);
    }
    // An L with a cut-out, a valley without gully and a gully off the
    // board grid.
    {
        TGAEingabe e = Eingabe({{0, 0}, {20, 0}, {20, 8}, {9, 8}, {9, 20}, {0, 20}},
                               {{2, 2}, {7, 2}, {12, 3.3}, {17, 5}, {4.5, 12}, {4.5, 17}});
        e.Aussparungen = {{{13, 1}, {15, 1}, {15, 2.5}, {13, 2.5}}};
        e.Kehlen = {Linie(1, 6, 8, 6)};
        e.VerlegestartAmGully = false;
        e.Rasterweite = 0.1;
        faelle.push_back(e);
    }
    // Gullies strewn at random over a 30 × 25 m roof, with eaves.
    {
        std::mt19937 zufall(139);
        std::uniform_real_distribution<double> x(0.2, 29.8), y(0.2, 24.8);
        TPRPunktListe g;
        for (int i = 0; i < 40; ++i)
            g.push_back({x(zufall), y(zufall)});
        TGAEingabe e = Eingabe({{0, 0}, {30, 0}, {30, 25}, {0, 25}}, g);
        e.Traufen = {Linie(0, 25, 30, 25)};
        e.Rasterweite = 0.1;
        faelle.push_back(e);
    }
    for (size_t i = 0; i < faelle.size(); ++i) {
        std::string abbild[2];
        for (const bool vorauswahl : {true, false}) {
            const ScopedChange<bool> schalter(BoxVorauswahl, vorauswahl);
            TGAErgebnis r;
            TFDProtokoll p;
            CalcGefaelleausmittlung(faelle[i], r, &p);
            ASSERT_TRUE(r.Ok) << i;
            abbild[vorauswahl] = Abbild(r, p);
        }
        // The first line that differs, so that a failure stays readable.
        QStringList mit = QString::fromStdString(abbild[true]).split('\n');
        QStringList ohne = QString::fromStdString(abbild[false]).split('\n');
        int k = 0;
        while (k < mit.size() && k < ohne.size() && mit[k] == ohne[k])
            ++k;
        EXPECT_TRUE(k == mit.size() && k == ohne.size())
            << "Fall " << i << ", Zeile " << k << ":\n" << mit.value(k).left(400).toStdString() << "\n"
            << ohne.value(k).left(400).toStdString();
    }
}

} // namespace
