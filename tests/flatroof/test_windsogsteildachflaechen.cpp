// Pitched-roof wind suction: the plane-polygon toolkit and the division of
// roof faces into wind-suction areas with their totals per clamping scheme.
#include "flatroof/fdprotokollu.h"
#include "SdWindsogTestEingabe.h"
#include "flatroof/windsogsteildachflaechenu.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TWSPunkte Rechteck(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

double Flaeche(const TWSPunkte& p) { return GetPolygonFlaeche(p); }

TEST(WSFPolygone, CleaningClippingAndSubtraction)
{
    // Near points and the closing duplicate go; a sliver is nothing.
    EXPECT_EQ(BereinigePolygon({{0, 0}, {0.00000001, 0}, {1, 0}, {1, 1}, {0, 0.00000005}}).size(), 3u);
    EXPECT_TRUE(BereinigePolygon({{0, 0}, {1, 0}, {2, 0.0000000001}}).empty());
    EXPECT_TRUE(BereinigePolygon({{0, 0}, {1, 0}}).empty());

    // x ≤ 1 of the unit square scaled to 2: a 1 × 2 rectangle.
    const TWSPunkte q = Rechteck(0, 0, 2, 2);
    const TWSPunkte h = SchneideHalbebene(q, -1, 0, 1);
    EXPECT_NEAR(Flaeche(h), 2, 1e-12);
    EXPECT_EQ(h.size(), 4u);
    EXPECT_EQ(SchneideHalbebene(q, 1, 0, 5).size(), 4u); // wholly inside
    EXPECT_TRUE(SchneideHalbebene(q, 1, 0, -5).empty());  // wholly outside

    // A square minus a corner triangle: the pieces are convex and sum to the rest.
    const TWSPunkte dreieck = {{-1, -1}, {2, -1}, {-1, 2}}; // cuts 1 × 1 / 2 off the corner
    const TWSFPolygone rest = ZieheKonvexAb(q, dreieck);
    EXPECT_NEAR(GetPolygoneFlaeche(rest), 4 - 0.5, 1e-12);
    for (const TWSPunkte& p : rest)
        EXPECT_TRUE(IstKonvex(p));
    EXPECT_TRUE(ZieheKonvexAb(q, Rechteck(-1, -1, 3, 3)).empty());
    EXPECT_EQ(ZieheKonvexAb(q, {{0, 0}, {1, 1}}).size(), 1u);
    EXPECT_TRUE(ZieheKonvexAb({{0, 0}, {1, 1}}, q).empty());

    EXPECT_TRUE(IstKonvex(q));
    EXPECT_FALSE(IstKonvex({{0, 0}, {0, 2}, {2, 2}, {2, 0}})); // clockwise
    EXPECT_FALSE(IstKonvex({{0, 0}, {2, 0}, {1, 0.5}, {2, 2}, {0, 2}}));
    EXPECT_TRUE(IstKonvex({{0, 0}, {1, 0}, {2, 0}, {2, 2}})); // a point on a straight edge
}

TEST(WSFPolygone, DevelopmentIntoThePlane)
{
    struct Fall {
        std::vector<TWSFPunkt3> Punkte;
        const char* Fehler;
    };
    const Fall faelle[] = {
        {{{0, 0, 0}, {1, 0, 0}}, "weniger als drei Punkte"},
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, "Fläche ohne Inhalt"},
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.01}}, "Punkte liegen nicht in einer Ebene"},
    };
    for (const Fall& f : faelle) {
        TWSFEbene e;
        TWSPunkte p;
        QString fehler;
        EXPECT_FALSE(ProjiziereInEbene(f.Punkte, e, p, fehler));
        EXPECT_EQ(fehler, QString::fromUtf8(f.Fehler));
        EXPECT_TRUE(p.empty());
    }
    // A face of 10 m at 36,87° over 4,8 m plan depth: 10 × 6 m true area,
    // counter-clockwise in either order of the corners.
    std::vector<TWSFPunkt3> schraeg = {{0, 0, 0}, {10, 0, 0}, {10, 4.8, 3.6}, {0, 4.8, 3.6}};
    for (int runde = 0; runde < 2; ++runde) {
        TWSFEbene e;
        TWSPunkte p;
        QString fehler;
        ASSERT_TRUE(ProjiziereInEbene(schraeg, e, p, fehler)) << fehler.toStdString();
        EXPECT_NEAR(Flaeche(p), 60, 1e-9);
        // Back into space the corners are where they were.
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(e.Ursprung.Z + p[i].X * e.u.Z + p[i].Y * e.v.Z, schraeg[i].Z, 1e-9);
            EXPECT_NEAR(e.Ursprung.Y + p[i].X * e.u.Y + p[i].Y * e.v.Y, schraeg[i].Y, 1e-9);
        }
        std::reverse(schraeg.begin(), schraeg.end());
    }
}

TEST(WSFPolygone, AnglesAndCommonEdges)
{
    const TWSPunkte q = Rechteck(0, 0, 2, 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(GetPolygonInnenwinkel(q, i), 90, 1e-9);
    const TWSPunkte mitGerade = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_NEAR(GetPolygonInnenwinkel(mitGerade, 1), 180, 1e-9);
    const TWSPunkte konkav = {{0, 0}, {2, 0}, {1, 0.5}, {2, 2}, {0, 2}};
    EXPECT_GT(GetPolygonInnenwinkel(konkav, 2), 180);

    // Side by side, touching at a corner only, and apart.
    const TWSPunkte rechts = Rechteck(2, 0.5, 3, 1.5);
    const TWSPunkte ecke = Rechteck(2, 2, 3, 3);
    const TWSPunkte weit = Rechteck(5, 0, 6, 1);
    EXPECT_TRUE(HatGemeinsameKante(q, rechts));
    EXPECT_TRUE(HatGemeinsameKante(rechts, q));
    EXPECT_FALSE(HatGemeinsameKante(q, ecke));
    EXPECT_FALSE(HatGemeinsameKante(q, weit));

    // weit joins the first group through its neighbour listed after it.
    const TWSPunkte brueckeZuWeit = Rechteck(3, 0, 5, 1);
    TIntArray g;
    EXPECT_EQ(GruppiereNachKanten({ecke, q, weit, rechts, brueckeZuWeit}, g), 2);
    EXPECT_EQ(g, (TIntArray{0, 1, 1, 1, 1}));
    EXPECT_EQ(GruppiereNachKanten({}, g), 0);
    EXPECT_TRUE(BeruehrenSich({q}, {ecke}));
    EXPECT_FALSE(BeruehrenSich({q}, {weit}));
}

// Faces of the sample input.
class WSFDachTest : public ::testing::Test {
protected:
    WSFDachTest() { wstest::BeispielEingabe(ein); }
    void SetzeCpe(double b1, double b2, double b3, double b4) { wstest::SetzeCpe(ein, b1, b2, b3, b4); }
    // 10 m eaves, 6 m rafter at 36,87°: eaves, right verge, ridge, left verge.
    static TWSFDachflaeche Satteldach(const QString& name, double x0 = 0)
    {
        TWSFDachflaeche d;
        d.Name = name;
        d.Punkte = {{x0, 0, 0}, {x0 + 10, 0, 0}, {x0 + 10, 4.8, 3.6}, {x0, 4.8, 3.6}};
        d.Kantentypen = {wkTraufe, wkOrtRechts, wkFirst, wkOrtLinks};
        d.Dachneigung = 40;
        d.Sparrenlaenge = 6;
        d.DecklaengeMax = 0.4;
        d.DecklaengeMin = 0.3;
        return d;
    }
    const TWSFWindsogflaeche* Art(TWSKantenTyp k) const
    {
        for (const TWSFWindsogflaeche& f : e.Flaechen)
            if (f.Kantentyp == k)
                return &f;
        return nullptr;
    }
    void Rechne() { CreateWindsogFlaechen(e, ein, &protokoll); }

    TWSFEingabe ein;
    TWSFErgebnis e;
    TFDProtokoll protokoll;
};

TEST_F(WSFDachTest, GableFaceGetsFourStripsAndTheInnerRegion)
{
    ein.Dachflaechen = {Satteldach("Dach 1")};
    Rechne();
    ASSERT_TRUE(e.Ok) << e.Meldung.toStdString();
    ASSERT_EQ(e.Flaechen.size(), 5u);
    // The verges suck hardest and keep the corners: 2 × 6 each; eaves and
    // ridge (10 − 2 · 2) × 1,2; the inner region 6 × (6 − 2 · 1,2).
    struct Soll {
        TWSKantenTyp Kind;
        double Flaeche;
        qint32 Bereich;
        double Breite;
    };
    for (const Soll& s : {Soll{wkOrtLinks, 12, 1, 2}, Soll{wkOrtRechts, 12, 1, 2}, Soll{wkTraufe, 7.2, 3, 1.2},
                          Soll{wkFirst, 7.2, 4, 1.2}, Soll{wkUnbekannt, 21.6, 2, 0}}) {
        const TWSFWindsogflaeche* f = Art(s.Kind);
        ASSERT_NE(f, nullptr) << int(s.Kind);
        EXPECT_NEAR(f->Flaechenmass, s.Flaeche, 1e-9) << int(s.Kind);
        EXPECT_EQ(f->Bereich, s.Bereich) << int(s.Kind);
        EXPECT_NEAR(f->Abstand.Abstand, s.Breite, 1e-9) << int(s.Kind);
        EXPECT_FALSE(f->Innenbereichswerte);
    }
    EXPECT_NEAR(Art(wkTraufe)->FlaecheAnfang, 12, 1e-9); // the whole eaves before the corners went
    EXPECT_NEAR(e.MittlereDecklaengen[0], 0.4, 1e-12);
    ASSERT_EQ(e.Kantenabstaende.size(), 4u);
    EXPECT_EQ(e.Kantenabstaende[0].Kantentyp, wkTraufe);

    // Lowest first; the verges and the eaves all start at the eaves line,
    // where the smaller range goes first; the ridge comes last.
    EXPECT_EQ(e.Flaechen[0].Bereich, 1);
    EXPECT_EQ(e.Flaechen[1].Bereich, 1);
    EXPECT_EQ(e.Flaechen[2].Kantentyp, wkTraufe);
    EXPECT_EQ(e.Flaechen[3].Kantentyp, wkUnbekannt);
    EXPECT_EQ(e.Flaechen[4].Kantentyp, wkFirst);

    EXPECT_NEAR(e.Dachflaeche, 60, 1e-9);
    EXPECT_NEAR(e.FlaecheGesamt, 60, 1e-9);
    double summe = 0;
    for (size_t s = 0; s < 4; ++s) {
        summe += e.SchemaFlaeche[s];
        EXPECT_EQ(e.SchemaZiegel[s], e.SchemaFlaeche[s] > 0 ? ZiegelAufgerundet(e.SchemaZiegelRoh[s]) : 0);
        EXPECT_EQ(e.SchemaKlammern[s], s == 0 ? 0 : e.SchemaZiegel[s] / qint32(s));
    }
    EXPECT_NEAR(summe, 60, 1e-9);
    const TFDRechenschritt letzter = protokoll.GetSchritt(protokoll.SchrittCount() - 1);
    EXPECT_EQ(letzter.Titel, "Flächen je Verklammerungsschema");
    EXPECT_TRUE(letzter.Eingaben.startsWith("5 Windsogflächen; Dachfläche insgesamt 60,000 m²; Flächenmaß: geometrisch"));
    EXPECT_TRUE(letzter.Ergebnis.contains("gesamt 60,000 m², " + QString::number(e.KlammernGesamt) + " Klammern"));
    EXPECT_TRUE(letzter.Formel.contains("aufgerundet"));

    // The caller's total replaces the sum of the faces; without a protocol the result is the same.
    ein.DachflaecheGesamt = 12.5;
    TWSFErgebnis ohne;
    CreateWindsogFlaechen(ohne, ein, nullptr);
    EXPECT_TRUE(ohne.Ok);
    EXPECT_EQ(ohne.Dachflaeche, 12.5);
    EXPECT_EQ(ohne.Flaechen.size(), e.Flaechen.size());
    EXPECT_EQ(ohne.KlammernGesamt, e.KlammernGesamt);
}

TEST_F(WSFDachTest, EavesMoreExposedThanTheInnerRegionTakesItsValues)
{
    SetzeCpe(-1.0, -0.5, -0.4, -0.7); // eaves cpe above the inner region's
    ein.Dachflaechen = {Satteldach("Dach 1")};
    Rechne();
    ASSERT_TRUE(e.Ok) << e.Meldung.toStdString();
    const TWSFWindsogflaeche* traufe = Art(wkTraufe);
    const TWSFWindsogflaeche* innen = Art(wkUnbekannt);
    ASSERT_TRUE(traufe && innen);
    EXPECT_TRUE(traufe->Innenbereichswerte);
    EXPECT_EQ(traufe->Bereich, 2);
    EXPECT_EQ(traufe->Wertekantentyp, wkUnbekannt);
    EXPECT_EQ(traufe->Ergebnis.Windsog, innen->Ergebnis.Windsog);
    EXPECT_EQ(traufe->Ergebnis.Schema, innen->Ergebnis.Schema);
    EXPECT_NEAR(traufe->Flaechenmass, 7.2, 1e-9); // keeps its own piece
    EXPECT_FALSE(Art(wkFirst)->Innenbereichswerte);
}

TEST_F(WSFDachTest, HipFaceIsOneAreaAndConcaveFaceStopsTheRun)
{
    TWSFDachflaeche walm;
    walm.Name = QStringLiteral("Walm");
    walm.Walm = true;
    walm.Punkte = {{0, 0, 0}, {8, 0, 0}, {4, 3, 3}};
    walm.Kantentypen = {wkTraufe, wkGrat, wkGrat};
    walm.Dachneigung = 40;
    walm.Sparrenlaenge = 4.2426;
    walm.DecklaengeMax = 0.4;
    walm.DecklaengeMin = 0.3;
    ein.Dachflaechen = {walm};
    Rechne();
    ASSERT_TRUE(e.Ok) << e.Meldung.toStdString();
    ASSERT_EQ(e.Flaechen.size(), 1u);
    EXPECT_EQ(e.Flaechen[0].Kantentyp, wkWalm);
    EXPECT_EQ(e.Flaechen[0].Bereich, 1);
    EXPECT_NEAR(e.Flaechen[0].Flaechenmass, 0.5 * 8 * std::sqrt(18.0), 1e-9);
    EXPECT_EQ(e.Flaechen[0].Abstand.Mindestwert, -1);

    TWSFDachflaeche konkav = Satteldach("Kehlfläche");
    konkav.Punkte = {{0, 0, 0}, {10, 0, 0}, {10, 6, 0}, {5, 3, 0}, {0, 6, 0}};
    konkav.Kantentypen = {wkTraufe, wkOrtRechts, wkKehle, wkKehle, wkOrtLinks};
    ein.Dachflaechen = {konkav, Satteldach("Dach 2")};
    Rechne();
    EXPECT_FALSE(e.Ok);
    EXPECT_TRUE(e.Meldung.startsWith("Dachfläche Kehlfläche ist nicht konvex (Innenwinkel über 180°)."));
    EXPECT_TRUE(e.Flaechen.empty());
    EXPECT_TRUE(protokoll.HasMeldung(fmFehler, "nicht konvex"));

    ein.Objekt.Ok = false;
    Rechne();
    EXPECT_EQ(e.Meldung, "Windsogobjekt ohne gültiges Rechteck: keine Verklammerungsflächen.");
    ein.Objekt.Ok = true;
    ein.Dachflaechen.clear();
    Rechne();
    EXPECT_EQ(e.Meldung, "Keine Dachflächen: keine Verklammerungsflächen.");
}

TEST_F(WSFDachTest, SwitchedOffEdgesAndKindsWithoutWidthGetNoStrip)
{
    TWSFDachflaeche d = Satteldach("Dach 1");
    d.UseWindsog = {true, false}; // the right verge off; the rest counts as on
    d.Kantentypen[2] = wkSonstige;
    ein.Dachflaechen = {d};
    Rechne();
    ASSERT_TRUE(e.Ok) << e.Meldung.toStdString();
    EXPECT_EQ(Art(wkOrtRechts), nullptr);
    EXPECT_EQ(Art(wkSonstige), nullptr);
    EXPECT_TRUE(protokoll.HasMeldung(fmHinweis, "Dachfläche Dach 1, Kante 2: für den Windsog abgeschaltet"));
    EXPECT_TRUE(protokoll.HasMeldung(fmHinweis, "Dachfläche Dach 1, sonstige Kante: kein Bereichsabstand"));
    EXPECT_EQ(e.Kantenabstaende.size(), 3u); // the kind without width is still listed
    // Eaves now run from the left verge to the far end: 8 × 1,2.
    EXPECT_NEAR(Art(wkTraufe)->Flaechenmass, 9.6, 1e-9);
    EXPECT_NEAR(e.FlaecheGesamt, 60, 1e-9);
}

// Areas laid by hand on one flat 4 × 4 face, for the second half alone.
class WSFZweiteHaelfte : public ::testing::Test {
protected:
    WSFZweiteHaelfte()
    {
        TWSFDachflaeche d;
        d.Name = QStringLiteral("F");
        d.Punkte = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
        ein.Dachflaechen = {d};
    }
    void Lege(TWSKantenTyp kind, const TWSPunkte& p, double windsog, qint32 schema = 1, double ziegelJeM2 = 10,
              double cpe = -1)
    {
        TWSFWindsogflaeche f;
        f.Kantentyp = f.Wertekantentyp = kind;
        f.Bereich = GetBereich(kind);
        f.Polygone = {p};
        f.FlaecheAnfang = GetPolygonFlaeche(p);
        f.Ergebnis.Ok = f.Ergebnis.KlammerOk = true;
        f.Ergebnis.Windsog = windsog;
        f.Ergebnis.Schema = schema;
        f.Ergebnis.ZiegelJeM2 = ziegelJeM2;
        f.Ergebnis.cpe = cpe;
        e.Flaechen.push_back(f);
    }
    double FlaecheVon(TWSKantenTyp k) const
    {
        double s = 0;
        for (const TWSFWindsogflaeche& f : e.Flaechen)
            if (f.Kantentyp == k)
                s += f.Flaechenmass;
        return s;
    }
    void Rechne() { WSFBereinigeUndSumme(e, ein, &protokoll); }

    TWSFEingabe ein;
    TWSFErgebnis e;
    TFDProtokoll protokoll;
};

TEST_F(WSFZweiteHaelfte, CornerOverlapGoesToTheStrongerSuction)
{
    struct Fall {
        double Traufe, Ortgang;
        double TraufeDanach, OrtgangDanach;
    };
    // Eaves strip 4 × 1, verge strip 1 × 4; the corner square goes to the
    // smaller rounded suction, on a tie (to four decimals) to the earlier area.
    const Fall faelle[] = {{-0.9, -0.6, 4, 3}, {-0.6, -0.9, 3, 4}, {-0.70001, -0.70004, 4, 3}};
    for (const Fall& f : faelle) {
        e = TWSFErgebnis{};
        Lege(wkTraufe, Rechteck(0, 0, 4, 1), f.Traufe);
        Lege(wkOrtLinks, Rechteck(0, 0, 1, 4), f.Ortgang);
        Rechne();
        EXPECT_TRUE(e.Ok) << e.Meldung.toStdString();
        EXPECT_NEAR(FlaecheVon(wkTraufe), f.TraufeDanach, 1e-9) << f.Traufe;
        EXPECT_NEAR(FlaecheVon(wkOrtLinks), f.OrtgangDanach, 1e-9) << f.Traufe;
        EXPECT_NEAR(e.FlaecheGesamt, 7, 1e-9);
    }
}

TEST_F(WSFZweiteHaelfte, LoserCutInTwoAndInnerRegionAlwaysLoses)
{
    // A ridge-to-eaves strip across the middle cuts the inner region into
    // two areas that share no edge; the inner region loses despite the weaker suction.
    Lege(wkOrtLinks, Rechteck(1.5, 0, 2.5, 4), -0.3);
    Lege(wkUnbekannt, Rechteck(0, 0, 4, 4), -2.0);
    Rechne();
    ASSERT_TRUE(e.Ok) << e.Meldung.toStdString();
    int innen = 0;
    for (const TWSFWindsogflaeche& f : e.Flaechen)
        if (f.Kantentyp == wkUnbekannt) {
            ++innen;
            EXPECT_NEAR(f.Flaechenmass, 6, 1e-9);
            EXPECT_EQ(f.Polygone.size(), 1u);
        }
    EXPECT_EQ(innen, 2);
    EXPECT_EQ(e.Flaechen.size(), 3u);
    EXPECT_NEAR(FlaecheVon(wkOrtLinks), 4, 1e-9);
}

TEST_F(WSFZweiteHaelfte, SmallAreasAreDroppedAndCounted)
{
    Lege(wkTraufe, Rechteck(0, 0, 4, 1), -0.9);
    Lege(wkFirst, Rechteck(0, 3.5, 0.1, 4), -0.5);  // 0,05 m²
    Lege(wkGrat, Rechteck(3.5, 3.8, 4, 4), -0.5);   // 0,1 m²
    Rechne();
    ASSERT_TRUE(e.Ok);
    ASSERT_EQ(e.Flaechen.size(), 2u);
    EXPECT_NEAR(e.EntfallenFlaeche, 0.05, 1e-9);
    EXPECT_EQ(e.EntfallenAnzahl, 1);
    EXPECT_TRUE(protokoll.HasMeldung(fmHinweis, "Windsogfläche F / First mit 0,0500 m² entfällt (unter 0,1 m²)."));
    EXPECT_NEAR(FlaecheVon(wkGrat), 0.1, 1e-9);
}

TEST_F(WSFZweiteHaelfte, TilesRoundedUpAndClampsPerScheme)
{
    struct Fall {
        qint32 Schema;
        double Roh; // tiles over the 4 m² area
        qint32 Ziegel, Klammern;
    };
    const Fall faelle[] = {{3, 10, 10, 3}, {2, 10.2, 11, 5}, {1, 3.0, 3, 3}, {1, 2.0, 2, 2}, {0, 7.5, 8, 0}};
    for (const Fall& f : faelle) {
        e = TWSFErgebnis{};
        Lege(wkTraufe, Rechteck(0, 0, 4, 1), -0.5, f.Schema, f.Roh / 4);
        Rechne();
        ASSERT_TRUE(e.Ok);
        const size_t s = size_t(f.Schema);
        EXPECT_EQ(e.SchemaZiegel[s], f.Ziegel) << f.Roh;
        EXPECT_EQ(e.SchemaKlammern[s], f.Klammern) << f.Roh;
        EXPECT_EQ(e.ZiegelGesamt, f.Ziegel);
        EXPECT_EQ(e.KlammernGesamt, f.Klammern);
    }
    EXPECT_EQ(ZiegelAufgerundet(3.0000000001), 3);
    EXPECT_EQ(ZiegelAufgerundet(0), 0);
    EXPECT_EQ(ZiegelAufgerundet(std::nan("")), 0);

    e = TWSFErgebnis{};
    Lege(wkTraufe, Rechteck(0, 0, 4, 1), -0.5, 7);
    Rechne();
    EXPECT_FALSE(e.Ok);
    EXPECT_EQ(e.Meldung, "Windsogfläche F / Traufe ohne Verklammerungsschema.");
    EXPECT_EQ(KlammerSchemaName(2), "1:2");
    EXPECT_EQ(KlammerSchemaName(4), "?");
}

TEST_F(WSFZweiteHaelfte, SwallowedAreasAndMeasuredPieces)
{
    // Wholly inside a one-piece winner without touching it: removed with a warning.
    Lege(wkOrtLinks, Rechteck(0, 0, 4, 4), -0.9);
    Lege(wkTraufe, Rechteck(1, 1, 2, 2), -0.5);
    Rechne();
    ASSERT_TRUE(e.Ok);
    ASSERT_EQ(e.Flaechen.size(), 1u);
    EXPECT_TRUE(protokoll.HasMeldung(fmWarnung, "Windsogfläche F / Traufe liegt ganz in F / Ortgang links, ohne dass "
                                                "eine Kante sie berührt."));
    EXPECT_EQ(e.EntfallenAnzahl, 0);

    // Touching the winner's outline: removed silently.
    e = TWSFErgebnis{};
    protokoll = TFDProtokoll{};
    Lege(wkOrtLinks, Rechteck(0, 0, 4, 4), -0.9);
    Lege(wkTraufe, Rechteck(0, 0, 4, 1), -0.5);
    Rechne();
    ASSERT_EQ(e.Flaechen.size(), 1u);
    EXPECT_FALSE(protokoll.HasMeldung(fmWarnung));

    // Measured by the program: every piece on its own, and the two-piece area says so.
    e = TWSFErgebnis{};
    protokoll = TFDProtokoll{};
    int aufrufe = 0;
    ein.Flaechenmass = [&](const std::vector<TWSFPunkt3>& p, int letzter) {
        ++aufrufe;
        EXPECT_EQ(letzter, int(p.size()) - 1);
        return 1.0;
    };
    // A notch out of the eaves strip leaves three convex pieces joined by edges.
    Lege(wkTraufe, Rechteck(0, 0, 4, 1), -0.5);
    Lege(wkOrtLinks, Rechteck(1.5, 0, 2.5, 0.5), -0.9);
    Rechne();
    ASSERT_TRUE(e.Ok);
    EXPECT_EQ(e.AnzahlMehrteilig, 1);
    EXPECT_TRUE(protokoll.HasMeldung(fmHinweis, "Windsogfläche F / Traufe besteht aus 3 konvexen "
                                                "Teilstücken; das Flächenmaß ist je Teilstück gemessen, nicht für die "
                                                "Fläche als Ganzes."));
    EXPECT_EQ(aufrufe, 4);
    EXPECT_DOUBLE_EQ(e.FlaecheGesamt, 4);
    EXPECT_TRUE(protokoll.GetSchritt(protokoll.SchrittCount() - 1)
                    .Eingaben.contains("Flächenmaß: Messung des Programms (TFlaeche.GetMenge)"));
}

TEST_F(WSFZweiteHaelfte, OverlapRemovalThatDoesNotEndIsAnError)
{
    // Every pass cuts the last piece of the inner region once more, by the
    // next strip: 20 strips end in the 21st pass, 21 strips do not.
    for (int streifen : {20, 21}) {
        e = TWSFErgebnis{};
        protokoll = TFDProtokoll{};
        Lege(wkUnbekannt, Rechteck(0, 0, 2 * streifen + 2, 4), -0.5);
        for (int k = 1; k <= streifen; ++k)
            Lege(wkOrtLinks, Rechteck(2 * k, 0, 2 * k + 0.5, 4), -0.9);
        Rechne();
        EXPECT_NEAR(FlaecheVon(wkUnbekannt), (2 * streifen + 2) * 4 - streifen * 2, 1e-9) << streifen;
        if (streifen == 20) {
            EXPECT_TRUE(e.Ok) << e.Meldung.toStdString();
        } else {
            EXPECT_FALSE(e.Ok);
            EXPECT_EQ(e.Meldung, "KillOverlaps endet nicht (mehr als 20 Durchläufe).");
            EXPECT_TRUE(protokoll.HasMeldung(fmFehler, "KillOverlaps endet nicht"));
        }
    }
}

} // namespace
