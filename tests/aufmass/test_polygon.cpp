// Single areas of the take-off: kinds, measures, roundings per kind, texts
// with the user's separator, XML, triangle lines and the height marker.
#include "AufmassTestSupport.h"

#include "foundation/PascalFormat.h"

#include <QTextStream>
#include <cmath>

using namespace cadtest;
using namespace aufmasstest;

namespace {

class Einzelflaeche : public CadFixture {
protected:
    DecimalSeparatorGuard deutsch{QLatin1Char(',')};

    // A piece of a horizontal area whose corners are the piece's own.
    std::unique_ptr<TPolygon> Stueck(std::vector<RPunkt> punkte)
    {
        m_flaeche = CreateFromArray<TFlaeche>(punkte, ftDach, itNone, 0);
        return std::make_unique<TPolygon>(punkte, m_flaeche.get());
    }

    std::unique_ptr<TFlaeche> m_flaeche;
};

TEST_F(Einzelflaeche, TriangleOnItsLongestEdge)
{
    auto t = Stueck({{0, 0, 0}, {0, 3, 0}, {4, 0, 0}});
    ASSERT_EQ(t->Count(), 3);
    EXPECT_EQ(t->Art, ptDreieck);
    EXPECT_NEAR(t->Laenge1, 5, 1e-9);
    EXPECT_NEAR(t->Hoehe, 2.4, 1e-9);
    EXPECT_NEAR(t->GetMenge(true), 6, 1e-9);
    QString text;
    t->GetFormelWerte(text);
    EXPECT_EQ(text, "5,000 * 2,400 / 2");
    t->GetFormelText(text);
    EXPECT_EQ(text, "Dreieck:  Länge * Höhe / 2");
    t->GetErgebnisText(text);
    EXPECT_EQ(text, "6,000");
    // The corners stay where they were given, in their order.
    EXPECT_EQ(Ecken(*t)[1].Y, 3);
}

// A base edge that runs askew to the frame by less than the model's
// tolerance is turned onto the X axis all the same: the height is measured
// across it, and the formula gives the triangle's area.
TEST_F(Einzelflaeche, ATriangleIsMeasuredAcrossABaseJustOffTheAxis)
{
    const double c = std::cos(DegToRad(35)), s = std::sin(DegToRad(35));
    auto geneigt = [&](double x, double y) { return RPunkt{x, y * c, y * s}; };
    struct Fall {
        const char* was;
        std::vector<RPunkt> punkte;
        double flaeche; // half the cross product in the plane
    };
    const Fall faelle[] = {
        {"base 0,09 mm off the eaves line", {{0, 0, 0}, {5, 0.05, 0}, {10, 0.00009, 0}}, (10 * 0.05 - 0.00009 * 5) / 2},
        {"base 0,08 mm off the verge line", {{0, 0, 0}, {3, 6, 0}, {0.00008, 12, 0}}, (12 * 3 - 0.00008 * 6) / 2},
        {"sloped, base along the eaves", {geneigt(0, 0), geneigt(4, 0.5), geneigt(8, 0.00007)}, (8 * 0.5 - 0.00007 * 4) / 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto t = Stueck(f.punkte);
        ASSERT_EQ(t->Art, ptDreieck);
        EXPECT_NEAR(t->Laenge1 * t->Hoehe / 2, f.flaeche, 1e-9);
        EXPECT_NEAR(t->Formelwert(), f.flaeche, 1e-9);
    }
}

TEST_F(Einzelflaeche, HeightMarkerLiesOnThePiece)
{
    // A sloped triangle: the marker runs from the base edge up to the apex height.
    auto t = Stueck({{0, 0, 0}, {0, 3, 3}, {4, 3, 3}});
    ASSERT_EQ(t->Count(), 3);
    REbene e;
    ASSERT_FALSE(CalcEbene({0, 0, 0}, {0, 3, 3}, {4, 3, 3}, e));
    EXPECT_TRUE(IsPunktInEbene(e, t->HoehenFuss->GetPosition()));
    EXPECT_TRUE(IsPunktInEbene(e, t->HoehenEnde->GetPosition()));
    EXPECT_NEAR(t->HoehenFuss->Distance(t->HoehenEnde.get()), t->Hoehe, 1e-6);
    // The foot lies on the base edge, from (0,0,0) to (4,3,3) (the longest one).
    EXPECT_TRUE(t->HoehenFuss->AufStrecke(t->Child(0) ? static_cast<TPunkt*>(t->Child(0)) : nullptr,
                                          static_cast<TPunkt*>(t->Child(2))));
}

TEST_F(Einzelflaeche, QuadrilateralsByKind)
{
    struct Fall {
        const char* was;
        std::vector<RPunkt> punkte;
        TPolygonTyp art;
        double menge;
    };
    const double a = RoundDecimals(3.3333, 3), b = RoundDecimals(1.5, 3), h = RoundDecimals(1.2345, 3);
    const Fall faelle[] = {
        {"rectangle", {{0, 0, 0}, {0, 2.5, 0}, {4, 2.5, 0}, {4, 0, 0}}, ptRechteck, 10},
        // To the thousandth, as its formula reads "0,540 * 0,780": not 0,420.
        {"window cut-out 0,54 x 0,78", {{0, 0, 0}, {0, 0.78, 0}, {0.54, 0.78, 0}, {0.54, 0, 0}}, ptRechteck, 0.421},
        {"parallelogram", {{0, 0, 0}, {1, 2, 0}, {5, 2, 0}, {4, 0, 0}}, ptPara, 8},
        {"trapezoid, not rounded again",
         {{0, 0, 0}, {0.5, 1.2345, 0}, {2.0, 1.2345, 0}, {3.3333, 0, 0}},
         ptTrapez,
         (a + b) * h * 0.5},
        {"no parallel sides", {{0, 0, 0}, {1, 3, 0}, {4, 2, 0}, {5, 0, 0}}, ptNone, 0},
        {"five points", {{0, 0, 0}, {0, 2, 0}, {1, 3, 0}, {2, 2, 0}, {2, 0, 0}}, ptNone, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto t = Stueck(f.punkte);
        EXPECT_EQ(t->Count() ? t->Art : ptNone, f.art);
        EXPECT_DOUBLE_EQ(t->GetMenge(true), f.menge);
        if (f.art == ptNone) {
            EXPECT_EQ(t->Count(), 0);
            QString s1, s2, s3;
            t->GetFormelText(s1);
            t->GetFormelWerte(s2);
            t->GetErgebnisText(s3);
            EXPECT_TRUE(s1.isEmpty() && s2.isEmpty() && s3.isEmpty());
        }
    }
    EXPECT_FALSE((a + b) * h * 0.5 == RoundDecimals((a + b) * h * 0.5, 3));
}

// A customer checks a take-off line with his pocket calculator: the printed
// factors, multiplied by the kind's formula and rounded as the take-off
// rounds, give the quantity. A wall 3,4195 m high counts 3,419 m and is
// printed so, not as 3,420 (which gave 47,880 over 47,860).
TEST_F(Einzelflaeche, TheFormulaPrintsTheFactorsItsQuantityIsComputedFrom)
{
    struct Fall {
        const char* was;
        std::vector<RPunkt> punkte;
        const char* werte;
        double menge;
        const char* ergebnis;
    };
    const Fall faelle[] = {
        {"back wall 14 x 3,4195", {{0, 0, 0}, {0, 3.4195, 0}, {14, 3.4195, 0}, {14, 0, 0}}, "14,000 * 3,419", 47.866,
         "47,866"},
        {"garage wall 8 x 3,1125", {{0, 0, 0}, {0, 3.1125, 0}, {8, 3.1125, 0}, {8, 0, 0}}, "8,000 * 3,112", 24.896,
         "24,896"},
        {"gable triangle 10 x 2,8885", {{0, 0, 0}, {5, 2.8885, 0}, {10, 0, 0}}, "10,000 * 2,888 / 2", 14.44, "14,440"},
        {"trapezoid 6,0005 / 2,0005 x 1,5", {{0, 0, 0}, {2, 1.5, 0}, {4.0005, 1.5, 0}, {6.0005, 0, 0}},
         "(6,000 + 2,000) * 1,500 / 2", 6, "6,000"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto t = Stueck(f.punkte);
        ASSERT_GT(t->Count(), 0);
        QString werte, ergebnis;
        t->GetFormelWerte(werte);
        t->GetErgebnisText(ergebnis);
        EXPECT_EQ(werte, QString::fromUtf8(f.werte));
        EXPECT_NEAR(t->GetMenge(true), f.menge, 1e-9);
        EXPECT_EQ(ergebnis, QString::fromUtf8(f.ergebnis));
    }
    // The outline rectangle's line: the same factors and the area it counts.
    const std::vector<RPunkt> umriss{{0, 0, 0}, {14, 0, 0}, {14, 3.4195, 0}, {0, 3.4195, 0}};
    auto rechteck = CreateFromArray<TFlaeche>(umriss, ftWand, itNone, 0);
    EXPECT_EQ(UmrissrechteckFormel(*rechteck), QStringLiteral("liegender Flächen ermittelt 14,000 * 3,419 = 47,866 qm"));
}

TEST_F(Einzelflaeche, TrapezoidTextsAndTakeOffFlag)
{
    auto t = Stueck({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}});
    ASSERT_EQ(t->Art, ptTrapez);
    QString text;
    t->GetFormelWerte(text);
    EXPECT_EQ(text, "(4,000 + 2,000) * 2,000 / 2");
    t->GetErgebnisText(text);
    EXPECT_EQ(text, "6,000");
    t->SetAufmassAusgabe(false);
    EXPECT_EQ(t->GetMenge(false), 0);
    EXPECT_EQ(t->GetMenge(true), 6);
}

TEST_F(Einzelflaeche, XmlOfTheTakeOffAndOfTheProject)
{
    auto t = Stueck({{0, 0, 0}, {0, 2.5, 0}, {4, 2.5, 0}, {4, 0, 0}});
    pugi::xml_document doc;
    t->AufmassToXML(doc);
    pugi::xml_node p = doc.child("Polygon");
    EXPECT_STREQ(p.attribute("Name").value(), "Rechteck: Länge * Höhe");
    EXPECT_STREQ(p.attribute("Formel").value(), "4,000 * 2,500");
    EXPECT_STREQ(p.attribute("Menge").value(), "10,000");
    pugi::xml_document projekt;
    t->SaveToXML(projekt, 300, 200);
    pugi::xml_node q = projekt.child("Polygon");
    EXPECT_STREQ(q.attribute("Typ").value(), "Rechteck");
    EXPECT_STREQ(q.attribute("Werte").value(), "4,000 * 2,500");
    EXPECT_EQ(std::distance(q.children().begin(), q.children().end()), 4);
}

TEST_F(Einzelflaeche, TriangleLines)
{
    auto zeilen = [](TPolygon& t) {
        QString s;
        QTextStream out(&s);
        t.WriteDreiecke(out);
        out.flush();
        return s;
    };
    auto dreieck = Stueck({{0, 0, 0}, {0, 3, 0}, {4, 0, 0.5}});
    EXPECT_EQ(zeilen(*dreieck), "4.00\t0.00\t0.50\t0.00\t3.00\t0.00\t0.00\t0.00\t0.00\r\n\r\n");
    auto viereck = Stueck({{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}});
    EXPECT_EQ(zeilen(*viereck), "4.00\t2.00\t0.00\t0.00\t2.00\t0.00\t0.00\t0.00\t0.00\r\n"
                                "4.00\t0.00\t0.00\t4.00\t2.00\t0.00\t0.00\t0.00\t0.00\r\n");
}

} // namespace

namespace {

TEST_F(Einzelflaeche, CloneKeepsTheMeasures)
{
    auto t = Stueck({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}});
    std::unique_ptr<TCADBase> k(t->Clone());
    auto* kopie = dynamic_cast<TPolygon*>(k.get());
    ASSERT_TRUE(kopie);
    EXPECT_EQ(kopie->Art, ptTrapez);
    EXPECT_EQ(kopie->Count(), 4);
    EXPECT_EQ(kopie->GetMenge(true), 6);
    EXPECT_TRUE(kopie->HoehenEnde->IsAt(t->HoehenEnde->GetPosition()));
}

} // namespace

#include "foundation/RecordingCanvas.h"

namespace {

TEST_F(Einzelflaeche, OnlyASelectedPieceIsPaintedHatched)
{
    auto t = Stueck({{0, 0, 0}, {0, 3, 0}, {4, 0, 0}});
    RecordingCanvas canvas;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = 0x123456;
    const QRect rect(0, 0, 200, 200);
    t->Paint(rect, canvas);
    EXPECT_TRUE(canvas.Calls.empty());
    t->Selected = true;
    ScopedChange<quint8> art(Zeichenart, quint8(4));
    t->Paint(rect, canvas);
    ASSERT_EQ(canvas.Calls.size(), 1u);
    const TCanvasCall& c = canvas.Calls[0];
    EXPECT_EQ(c.Op, "Polygon");
    ASSERT_EQ(c.Points.size(), 4u);
    EXPECT_EQ(c.Points.front(), c.Points.back());
    EXPECT_EQ(c.Brush.Style, bsDiagCross);
    EXPECT_EQ(c.Brush.Color, 0u);
    EXPECT_EQ(c.Pen.Width, LinienbreiteMarkiert);
    EXPECT_EQ(canvas.Brush.Style, bsSolid);
    EXPECT_EQ(canvas.Brush.Color, 0x123456u);
}

} // namespace
