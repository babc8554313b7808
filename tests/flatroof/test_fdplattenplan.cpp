// The board plan in the drawing area: colours, clipping, the cache of
// results with its fingerprint, the overlay and area hooks and the hint.
#include "E3TestSupport.h"

#include "building/Flachdach.h"
#include "flatroof/fdgefaelleberichtu.h"
#include "flatroof/fdplattenplanu.h"
#include "foundation/RecordingCanvas.h"
#include "roofparts/Lichtkuppel.h"

#include <QImage>
#include <QPainter>
#include <stdexcept>

using namespace cadtest;

namespace {

// The expected colours below are written as red, green and blue, so a packed TColor is unpacked
// into the same form before it is compared.
QColor Farbe(TColor c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TEST(PlanFarben, ThicknessScaleAndAreaColours)
{
    struct Fall {
        double d, dmin, dmax;
        QColor erwartet;
    };
    // The scale runs from light to dark green between dmin and dmax: 0.08 lies halfway from 0.03
    // to 0.13 and gets the middle colour. 0.5 and 0.0 lie outside and are held at the ends. With
    // dmin equal to dmax there is no span to divide by, and the middle colour is expected.
    const Fall faelle[] = {
        {0.03, 0.03, 0.13, QColor(247, 252, 245)}, {0.08, 0.03, 0.13, QColor(116, 196, 118)},
        {0.05, 0.05, 0.05, QColor(116, 196, 118)}, {0.13, 0.03, 0.13, QColor(0, 68, 27)},
        {0.5, 0.03, 0.13, QColor(0, 68, 27)},      {0.0, 0.03, 0.13, QColor(247, 252, 245)},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Farbe(DickenFarbe(f.d, f.dmin, f.dmax)), f.erwartet) << f.d << " in " << f.dmin << ".." << f.dmax;

    // The first argument is the number of gullies. Indices from 0 take a colour of their own,
    // while -1 and -9 both give grey. At -10 the count goes on after the gullies, so it depends on
    // their number: index 3 with three of them, index 8 with eight.
    EXPECT_EQ(Farbe(GebietFarbe(3, 0)), QColor(160, 210, 240));
    EXPECT_EQ(Farbe(GebietFarbe(3, 7)), QColor(255, 180, 200));
    EXPECT_EQ(Farbe(GebietFarbe(3, 8)), QColor(242, 183, 157));
    EXPECT_EQ(Farbe(GebietFarbe(3, -1)), QColor(192, 192, 192));
    EXPECT_EQ(Farbe(GebietFarbe(3, -9)), QColor(192, 192, 192));
    // The first eaves edge follows the last gully area.
    EXPECT_EQ(GebietFarbe(3, -10), GebietFarbe(3, 3));
    EXPECT_EQ(GebietFarbe(8, -10), GebietFarbe(8, 8));
}

TEST(PlanClip, PolygonAgainstARectangle)
{
    const TPRPolygon quadrat{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    TPRPolygon teil = ClipPolygonRechteck(quadrat, 2, 3, 4, 5);
    ASSERT_EQ(teil.size(), 4u);
    // The shoelace sum is taken without its sign, so the direction of the clipped ring does not
    // matter here; the modulo closes it from the last corner to the first. The rectangle from (2,
    // 3) to (4, 5) lies wholly inside the square, so 2 x 2 = 4 must remain.
    double flaeche = 0;
    for (size_t i = 0; i < teil.size(); ++i) {
        const TPRPunkt& a = teil[i];
        const TPRPunkt& b = teil[(i + 1) % teil.size()];
        flaeche += a.X * b.Y - b.X * a.Y;
    }
    EXPECT_NEAR(std::fabs(flaeche) / 2, 4.0, 1e-12);
    // A triangle cut by the rectangle's edge, and one wholly outside.
    teil = ClipPolygonRechteck({{0, 0}, {4, 0}, {0, 4}}, 1, 0, 10, 10);
    ASSERT_EQ(teil.size(), 3u);
    // The slanted side x + y = 4 meets the left edge x = 1 at y = 3, which leaves (1, 0), (4, 0)
    // and (1, 3). The two checks also fix the order in which the corners come out.
    EXPECT_DOUBLE_EQ(teil[0].X, 1);
    EXPECT_DOUBLE_EQ(teil[2].Y, 3);
    EXPECT_TRUE(ClipPolygonRechteck({{20, 20}, {30, 20}, {30, 30}}, 0, 0, 10, 10).empty());
}

class Plattenplan : public Entwaesserung {
protected:
    // The tests count calculations from zero and look at single cache entries, so each must start
    // with a reset cache. The switch is turned on here because nothing is drawn without it.
    void SetUp() override
    {
        Entwaesserung::SetUp();
        ResetPlanCache();
        FdplattenplanInitialization();
        GefaelleAnzeige = true;
        Freigegeben();
        Plattensystem();
    }
    // The hook and the switch outlive the fixture. A hook left set would throw in the next test
    // that draws a plan.
    void TearDown() override
    {
        PlanZeichnenFehlerHook = nullptr;
        GefaelleAnzeige = false;
        ResetPlanCache();
        Entwaesserung::TearDown();
    }
    // The whole project drawn over white; its hooks as the drawing area calls them.
    QImage Zeichnen()
    {
        QImage bild(600, 600, QImage::Format_RGB32);
        // A new QImage has undefined pixels, and Leer compares each one with white, so the fill
        // must come before any drawing.
        bild.fill(Qt::white);
        QPainterCanvas canvas(&bild);
        FitViewScaleXY(rect, projekt.get(), 1);
        ZeichneAlleGefaelleplaene(rect, canvas);
        return bild;
    }
    static bool Leer(const QImage& bild)
    {
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixelColor(x, y) != QColor(Qt::white))
                    return false;
        return true;
    }
    // The input is loaded afresh at each call, so the key reflects the roof at that moment. Its
    // ending, F0 or F1, tells whether the check is passed.
    QString Schluessel()
    {
        TE4Eingabe e;
        LadeE4Eingabe(e, flaeche);
        return GetPlanSchluessel(flaeche, e);
    }
    const QRect rect{0, 0, 600, 600};
};

TEST_F(Plattenplan, TheSwitchOffDrawsNothingAndGivesNoHint)
{
    // With the check passed, the switch is the only thing left that can keep the picture empty.
    ASSERT_TRUE(Pruefen().Freigegeben);
    GefaelleAnzeige = false;
    EXPECT_TRUE(Leer(Zeichnen()));
    EXPECT_TRUE(GetPlanTreffer().empty());
    EXPECT_EQ(PlanBerechnungen(), 0);
    // The text set beforehand shows that the hint is actively emptied and not just left alone.
    QString hint = QStringLiteral("alt");
    GetGefaelleInfo(hint, 300, 300);
    EXPECT_TRUE(hint.isEmpty());
}

TEST_F(Plattenplan, ARoofShowsItsPlanOnlyAfterAPassedCheckAndComputesOnlyOnChange)
{
    EXPECT_TRUE(Schluessel().endsWith(QStringLiteral(" F0")));
    EXPECT_TRUE(Leer(Zeichnen()));
    EXPECT_EQ(PlanBerechnungen(), 0) << "without a passed check nothing is calculated";
    // An area without release still gets a cache entry, which carries the reason in place of a
    // plan.
    ASSERT_EQ(GetPlanCache().size(), 1u);
    EXPECT_EQ(GetPlanCache()[0].Ergebnis.Meldung, "Entwässerungsprüfung nicht bestanden oder seitdem geändert");

    ASSERT_TRUE(Pruefen().Freigegeben);
    EXPECT_TRUE(Schluessel().endsWith(QStringLiteral(" F1")));
    const QImage bild = Zeichnen();
    EXPECT_FALSE(Leer(bild));
    // The count is cumulative: 1 here, still 1 after three repaints, 2 with the roof light and 3
    // after its move.
    EXPECT_EQ(PlanBerechnungen(), 1);
    EXPECT_FALSE(GetPlanTreffer().empty());
    // The centre of the roof lies on the gully's base plate: the low point.
    for (int i = 0; i < 3; ++i)
        Zeichnen();
    EXPECT_EQ(PlanBerechnungen(), 1) << "unchanged repaints compute nothing";

    auto* lk = new TLichtkuppel(1000);
    lk->Width = 1.2;
    lk->Length = 1.2;
    lk->Verschieben(2.5, 2.5, flaeche->GetPunkt(0)->Z);
    dach->GetDachsystemteile()->Add(lk);
    TE3Eingabe mitLK;
    GetE3Eingabe(mitLK, flaeche, true);
    ASSERT_EQ(mitLK.Lichtkuppeln.size(), 1u) << "the roof light has its opening";
    Zeichnen();
    Zeichnen();
    EXPECT_EQ(PlanBerechnungen(), 2) << "a new roof light, once";
    lk->Verschieben(1, 0, 0);
    // Had the move withdrawn the release, the next paint would calculate nothing and the count
    // would stay at 2.
    ASSERT_TRUE(IsGefaelledaemmungFreigegeben(flaeche)) << "a roof light leaves the release";
    Zeichnen();
    Zeichnen();
    EXPECT_EQ(PlanBerechnungen(), 3) << "the moved roof light, once";
}

TEST_F(Plattenplan, TheDialogsResultIsTakenWithoutASecondRun)
{
    ASSERT_TRUE(Pruefen().Freigegeben);
    TE4Eingabe e;
    LadeE4Eingabe(e, flaeche);
    TE4Ergebnis r;
    // This direct run is not counted. MerkePlanErgebnis files its result together with the input
    // it was made from, so the paint finds it and the count stays at 0.
    CalcGefaelledaemmung(r, flaeche, e, nullptr);
    ASSERT_TRUE(r.Ok);
    MerkePlanErgebnis(flaeche, e, r);
    EXPECT_FALSE(Leer(Zeichnen()));
    EXPECT_EQ(PlanBerechnungen(), 0);
}

TEST_F(Plattenplan, ColoursLabelsAndTheAreaHook)
{
    ASSERT_TRUE(Pruefen().Freigegeben);
    RecordingCanvas c;
    FitViewScaleXY(rect, projekt.get(), 1);
    ZeichneAlleGefaelleplaene(rect, c);
    TE4Ergebnis r;
    ASSERT_TRUE(GetPlanErgebnis(flaeche, r));
    double dmax = -1;
    for (const TGAPlatte& p : r.GAErgebnis.Platten)
        dmax = std::max(dmax, p.DickeMax);
    // Thicknesses are held in metres and labelled in whole millimetres, so 0.13 would be looked
    // for as "130".
    const QString dickste = FDFloatToStr(dmax * 1000, 0);
    int weiss = 0, kreise = 0, dicksteFlaechen = 0;
    for (const TCanvasCall& k : c.Calls) {
        if (k.Op == "TextOut" && k.Text == dickste) {
            EXPECT_EQ(k.Font.Color, clWhite);
            ++weiss;
        }
        // This is the dark end of the thickness scale, on which a dark label would be hard to
        // read.
        if (k.Op == "Polygon" && k.Brush.Color == RGBToColor(0, 68, 27))
            ++dicksteFlaechen;
        if (k.Op == "Ellipse")
            ++kreise;
        if (k.Op == "TextOut") {
            EXPECT_EQ(k.Font.Size(), 7);
        }
    }
    EXPECT_GT(weiss, 0) << "the thickest boards are labelled in white";
    EXPECT_GT(dicksteFlaechen, 0);
    EXPECT_EQ(kreise, 1) << "the overlay marks the gully";

    // The area drawn by itself: no gullies; a wall draws nothing.
    RecordingCanvas einzeln;
    ZeichneGefaelleObjekt(flaeche, rect, einzeln);
    EXPECT_FALSE(einzeln.Calls.empty());
    for (const TCanvasCall& k : einzeln.Calls)
        EXPECT_NE(k.Op, "Ellipse");
    EXPECT_FALSE(GetPlanTreffer().empty());
    RecordingCanvas wand;
    // A wall has no plan, and drawing it also empties the hits of the area drawn before, so no
    // hint can refer to them.
    ZeichneGefaelleObjekt(dach->Wand(0), rect, wand);
    EXPECT_TRUE(wand.Calls.empty());
    EXPECT_TRUE(GetPlanTreffer().empty());
    ZeichneGefaelleObjekt(nullptr, rect, wand);
    EXPECT_TRUE(wand.Calls.empty());
}

TEST_F(Plattenplan, AFaultWhileDrawingLeavesTheCanvasAsItWas)
{
    ASSERT_TRUE(Pruefen().Freigegeben);
    RecordingCanvas c;
    // Unusual settings are chosen so that a pen, brush or font left changed by the plan shows up.
    c.Pen.Color = clRed;
    c.Pen.Width = 5;
    c.Pen.Style = psDot;
    c.Brush.Color = clYellow;
    c.Brush.Style = bsCross;
    c.Font.Color = clBlue;
    c.Font.SetSize(13);
    const TPen pen = c.Pen;
    const TBrush brush = c.Brush;
    const TFont font = c.Font;
    // The exception comes once drawing has begun. It must be caught inside, pen, brush and font
    // restored and the hits dropped, so that no hint refers to a half-drawn plan.
    PlanZeichnenFehlerHook = [] { throw std::runtime_error("Fehler beim Zeichnen"); };
    FitViewScaleXY(rect, projekt.get(), 1);
    EXPECT_NO_THROW(ZeichneAlleGefaelleplaene(rect, c));
    EXPECT_FALSE(c.Calls.empty()) << "the drawing had begun";
    EXPECT_TRUE(GetPlanTreffer().empty());
    EXPECT_EQ(c.Pen, pen);
    EXPECT_EQ(c.Brush, brush);
    EXPECT_EQ(c.Font, font);
    EXPECT_NO_THROW(ZeichneGefaelleObjekt(flaeche, rect, c));
    EXPECT_EQ(c.Pen, pen);
    EXPECT_EQ(c.Font, font);
}

TEST_F(Plattenplan, TheHintNamesThicknessBoardAndBaseLayer)
{
    ASSERT_TRUE(Pruefen().Freigegeben);
    // Each call paints first, because the hint is looked up in the hits of the last paint and the
    // point is converted with the view just fitted. The image stays unfilled, as only the text is
    // used.
    const auto hinweisBei = [&](double x, double y) {
        QImage bild(600, 600, QImage::Format_RGB32);
        QPainterCanvas canvas(&bild);
        FitViewScaleXY(rect, projekt.get(), 1);
        ZeichneAlleGefaelleplaene(rect, canvas);
        TPunkt p(x, y, flaeche->GetPunkt(0)->Z, true);
        const QPoint s = p.ToScreen(rect);
        QString text;
        GetGefaelleInfo(text, s.x(), s.y());
        return text;
    };
    // Near a corner, away from the base plate.
    const QString text = hinweisBei(x0 + 0.3, y0 + 0.3);
    ASSERT_TRUE(text.startsWith(QStringLiteral("Gefälledämmung bei ("))) << text.toStdString();
    const QStringList z = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(z.size(), 2);
    EXPECT_TRUE(z[0].endsWith(QStringLiteral(" mm"))) << z[0].toStdString();
    EXPECT_FALSE(z[0].contains(QStringLiteral("Grunddämmung")));
    EXPECT_TRUE(z[1].contains(QStringLiteral(" bis "))) << z[1].toStdString();
    EXPECT_TRUE(z[1].startsWith(QStringLiteral("Normalplatte")) || z[1].startsWith(QStringLiteral("Sonderplatte")) ||
                z[1].startsWith(QStringLiteral("Kehlplatte")) || z[1].startsWith(QStringLiteral("Gratplatte")) ||
                z[1].startsWith(QStringLiteral("Nullplatte")))
        << z[1].toStdString();
    EXPECT_TRUE(hinweisBei(x1 + 5, y1 + 5).isEmpty()) << "off the roof";

    // 0.04 m must appear as 40 mm. No new Pruefen follows, so the text also shows that the release
    // survives a change of the base layer.
    dach->Gefaelledaemmung.DickeGrund = 0.04;
    const QString mitGrund = hinweisBei(x0 + 0.3, y0 + 0.3);
    EXPECT_TRUE(mitGrund.contains(QStringLiteral(" (Gefällelage "))) << mitGrund.toStdString();
    EXPECT_TRUE(mitGrund.contains(QStringLiteral(" + Grunddämmung 40 mm)"))) << mitGrund.toStdString();
}

TEST_F(Plattenplan, AnAreaAtAFreedAddressInheritsNoResult)
{
    ASSERT_TRUE(Pruefen().Freigegeben);
    Zeichnen();
    ASSERT_EQ(GetPlanCache().size(), 1u);
    // Entries are identified by serial number because a new area can be given the memory of a
    // freed one, and an address would then match the wrong result.
    const quint64 alt = GetPlanCache()[0].Flaeche;
    EXPECT_EQ(alt, flaeche->Seriennummer);
    // The roof solved again: its old area is freed, the new one has its own serial.
    Loesen(VierAttiken);
    // Pruning happens during the paint. The new area gets an entry with or without a release, so
    // one entry is expected in either case.
    Zeichnen();
    ASSERT_EQ(GetPlanCache().size(), 1u) << "the freed area's entry is pruned";
    EXPECT_NE(GetPlanCache()[0].Flaeche, alt);
}

} // namespace
