// Painting of areas on a recording canvas: fills, axis markers, dashed and
// coloured edges, labels, the style of selected areas and hidden walls,
// blocked areas, intersection points, the detail edges of the laying grid
// and the single-area picture with its grid, parts, modules and sheets.
#include "AufmassTestSupport.h"

#include "roofparts/Dachsystem.h"
#include "cad/Flachdachwand.h"
#include "cad/Kante.h"
#include "cad/Verlegeraster.h"
#include "foundation/RecordingCanvas.h"
#include "foundation/globals.h"
#include "project/Bemassungsseiten.h"
#include "roofparts/Notueberlauf.h"

#include <QImage>
#include <climits>
#include <cmath>
#include <limits>
#include <map>

#include <set>

using namespace cadtest;
using namespace aufmasstest;

namespace {

// Much of what decides the painting is global, such as Zeichenart, Augpunkt and DrawFaktor. The
// tests change it freely, so the fixture resets it on both sides of each test.
class FlaechePaint : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        ResetViewState();
        // By the formula in the Zoomstufe test this is a scale of about 1:189, which is level 1
        // and too coarse for detail edges.
        DrawFaktor = 20;
        AllesZeichnen = true;
    }
    void TearDown() override
    {
        ResetViewState();
        CadFixture::TearDown();
    }
    // Each call paints on a new canvas, so results never mix. The calls are returned by value and
    // outlive the canvas.
    std::vector<TCanvasCall> Gezeichnet(TFlaeche& f)
    {
        RecordingCanvas canvas;
        f.Paint(QRect(0, 0, 400, 300), canvas);
        return canvas.Calls;
    }
    // Keeps the order of the calls, so entry i of the filtered lines can be matched to edge i of
    // an outline.
    static std::vector<TCanvasCall> Nur(const std::vector<TCanvasCall>& calls, const char* op)
    {
        std::vector<TCanvasCall> r;
        for (const TCanvasCall& c : calls)
            if (c.Op == QLatin1String(op))
                r.push_back(c);
        return r;
    }
    const QRect rect{0, 0, 400, 300};
};

TEST_F(FlaechePaint, FillColoursByKindAndSide)
{
    struct Fall {
        TFlaechenTyp typ;
        TInternalType unterTyp;
        TColor vorn, hinten;
    };
    // Colours carry red in the lowest byte: 0x0000FF is red and 0xFF0000 blue. The image test
    // further down shows the first row as real green and red pixels.
    const Fall faelle[] = {{ftDach, itZiegel, 0x00FF00, 0x0000FF},
                           {ftDach, itSchneidziegel, 0x0000FF, 0x00FF00},
                           {ftDach, itKleinschneidziegel, 0x808080, 0x808080},
                           {ftDach, itNone, 0x0000FF, 0x00EAEA},
                           {ftWand, itNone, 0xC0C0C0, 0x808080},
                           {ftFenster, itNone, 0xFF0000, 0xFFFF80},
                           {ftOeffnung, itNone, 0x00FF00, 0x00FFFF}};
    Zeichenart = 1;
    for (const Fall& fall : faelle) {
        auto f = Rechteck(4, 3, 0, 0, fall.typ, fall.unterTyp);
        // Collects which sides were actually seen. If both eye positions showed the same side, one
        // colour column would go unchecked, and the size check after the loop reports that.
        std::set<bool> seiten;
        for (double z : {1000.0, -1000.0}) {
            Augpunkt = {2, 1.5, z};
            // The area itself is asked which side faces the eye, so the test does not depend on
            // the direction in which its corners run.
            const bool hinten = f->VonHintenGesehen();
            seiten.insert(hinten);
            const auto polygone = Nur(Gezeichnet(*f), "Polygon");
            ASSERT_EQ(polygone.size(), 1u);
            EXPECT_EQ(polygone[0].Brush.Color, hinten ? fall.hinten : fall.vorn) << int(fall.typ) << int(fall.unterTyp);
        }
        EXPECT_EQ(seiten.size(), 2u);
    }
}

// Two corners enclose nothing, so even the filled style yields no polygon, just four dash-dotted
// lines in a fixed colour order.
TEST_F(FlaechePaint, TwoCornersShowTheAxisMarkersOnly)
{
    auto f = Flaeche({{0, 0}, {4, 0}});
    Zeichenart = 1;
    const auto calls = Gezeichnet(*f);
    EXPECT_TRUE(Nur(calls, "Polygon").empty());
    const auto linien = Nur(calls, "LineTo");
    ASSERT_EQ(linien.size(), 4u);
    const TColor farben[] = {0x00FF00, 0x00FFFF, 0x0000FF, 0x808080};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(linien[i].Pen.Color, farben[i]) << i;
        EXPECT_EQ(linien[i].Pen.Style, psDashDot);
    }
}

TEST_F(FlaechePaint, DashedEdgesAndEdgeTypeColours)
{
    auto f = Rechteck(4, 3);
    // Bit i stands for the edge from corner i to the next one, so only the third line comes out
    // dashed.
    f->Strichkanten.set(2);
    Zeichenart = 0;
    auto linien = Nur(Gezeichnet(*f), "LineTo");
    ASSERT_EQ(linien.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(linien[i].Pen.Style, i == 2 ? psDash : psSolid) << i;

    // Gives the four edges four consecutive types starting at ktFirst, so that a mix-up between
    // edges would show in the colours.
    for (int i = 0; i < 4; ++i)
        f->Punkt(i)->SetAutoKantentyp(TKantentyp(ktFirst + i));
    f->Strichkanten.reset();
    // A colour of the area's own, to prove that KantenFarbig takes precedence over it in the three
    // styles tried.
    f->Color = 0x123456;
    KantenFarbig = true;
    for (quint8 stil : {quint8(0), quint8(1), quint8(2)}) {
        Zeichenart = stil;
        linien = Nur(Gezeichnet(*f), "LineTo");
        ASSERT_EQ(linien.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            // The type is looked up by the positions of both ends. The modulo closes the outline:
            // for i = 3 the edge runs from corner 3 back to corner 0.
            const TKantentyp typ =
                f->GetKantentypZwischen(f->Punkt(i)->GetPosition(), f->Punkt((i + 1) % 4)->GetPosition());
            EXPECT_EQ(linien[i].Pen.Color, TColor(KantentypFarben[typ])) << int(stil) << i;
        }
    }
}

TEST_F(FlaechePaint, FlatRoofLabel)
{
    auto f = Rechteck(4, 3, 0, 0, ftFlachdach);
    f->SetNummer(3);
    FlaechenBeschriften = true;
    const auto texte = Nur(Gezeichnet(*f), "TextOut");
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0].Text, QStringLiteral("FD 3"));
    // The drawing mode suppresses the label although FlaechenBeschriften is still on.
    Zeichenmodus = 2;
    EXPECT_TRUE(Nur(Gezeichnet(*f), "TextOut").empty());
}

TEST_F(FlaechePaint, SelectedAreaIsFilledForItsOwnPaintOnly)
{
    auto f = Rechteck(4, 3);
    // This style draws no fill by itself, so the polygon that appears after selecting comes from
    // the selection alone.
    Zeichenart = 0;
    EXPECT_TRUE(Nur(Gezeichnet(*f), "Polygon").empty());
    f->Selected = true;
    EXPECT_EQ(Nur(Gezeichnet(*f), "Polygon").size(), 1u);
    // Zeichenart is global. If the selected area left its filled style behind, the areas painted
    // after it would be filled too.
    EXPECT_EQ(Zeichenart, 0);
}

TEST_F(FlaechePaint, HiddenWallsShowOnlyInDashDotStyle)
{
    // An upright wall in the plane y = 0, 4 wide and 2 high.
    auto wand = CreateFromArray<TFlaeche>(std::vector<RPunkt>{{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2}}, ftWand,
                                          itNone, 0);
    WaendeZeichnen = false;
    for (quint8 stil : {quint8(0), quint8(1)}) {
        Zeichenart = stil;
        const auto calls = Gezeichnet(*wand);
        EXPECT_TRUE(Nur(calls, "LineTo").empty()) << int(stil);
        EXPECT_TRUE(Nur(calls, "Polygon").empty()) << int(stil);
    }
    // The dash-dot style ignores WaendeZeichnen, which is still false here. The last check turns
    // the flag on and gets the same four edges in style 0.
    Zeichenart = 2;
    EXPECT_EQ(Nur(Gezeichnet(*wand), "LineTo").size(), 4u);
    WaendeZeichnen = true;
    Zeichenart = 0;
    EXPECT_EQ(Nur(Gezeichnet(*wand), "LineTo").size(), 4u);
}

TEST_F(FlaechePaint, TileRoofOnAnImageIsGreenFromTheFrontAndRedFromTheBack)
{
    auto f = Rechteck(4, 3, 0, 0, ftDach, itZiegel);
    Zeichenart = 1;
    const QPoint mitte = TPunkt(RPunkt{2, 1.5, 0}, true).ToScreen(rect);
    for (double z : {1000.0, -1000.0}) {
        Augpunkt = {2, 1.5, z};
        QImage bild(rect.size(), QImage::Format_RGB32);
        // A new QImage has undefined content. White is neither of the expected colours, so an
        // unpainted pixel can't pass.
        bild.fill(Qt::white);
        {
            // The inner block ends the canvas's life, and with it the painting, before the pixels
            // are read.
            QPainterCanvas canvas(&bild);
            f->Paint(rect, canvas);
        }
        ASSERT_TRUE(bild.rect().contains(mitte));
        const QColor erwartet = f->VonHintenGesehen() ? QColor(255, 0, 0) : QColor(0, 255, 0);
        EXPECT_EQ(bild.pixelColor(mitte), erwartet) << z;
    }
}

TEST_F(FlaechePaint, PaintInRectUsesNarrowRectanglesWholeAndRestoresTheView)
{
    // A sloped face, so its picture needs another view than the one set below. The odd angles and
    // eye position make it visible if that view is not put back.
    auto f = CreateFromArray<TFlaeche>(std::vector<RPunkt>{{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}}, ftDach,
                                       itNone, 0);
    SichtAlpha = 30;
    SichtGamma = 40;
    Augpunkt = {7, 8, 9};
    RecordingCanvas canvas;
    f->PaintInRect(QRect(10, 10, 150, 100), canvas, false);
    // At 150 x 100 there is no room to spare, and the face gets the whole rectangle without
    // margins.
    EXPECT_EQ(DetailRechteck, QRect(10, 10, 150, 100));
    EXPECT_EQ(Nur(canvas.Calls, "LineTo").size(), 4u);
    // At 300 x 200 margins apply: 16 + 50 = 66 on the left and 16 + 5 = 21 at the top. On the
    // right 300 - (66 + 184) = 50 remain, at the bottom 200 - (21 + 174) = 5.
    f->PaintInRect(QRect(0, 0, 300, 200), canvas, false);
    // Clear of the 16-pixel rulers at the top and the left.
    EXPECT_EQ(DetailRechteck, QRect(66, 21, 184, 174));
    EXPECT_EQ(SichtAlpha, 30);
    EXPECT_EQ(SichtGamma, 40);
    EXPECT_DOUBLE_EQ(Augpunkt.X, 7);

    canvas.Clear();
    // With true the picture reaches the canvas as one finished image of the rectangle's size,
    // placed at its top left corner (20, 30).
    f->PaintInRect(QRect(20, 30, 150, 100), canvas, true);
    const auto bilder = Nur(canvas.Calls, "Draw");
    ASSERT_EQ(bilder.size(), 1u);
    EXPECT_EQ(bilder[0].ImageSize, QSize(150, 100));
    EXPECT_EQ(bilder[0].Args, (std::vector<int>{20, 30}));
}


TEST(Zoomstufe, FollowsTheScaleDenominator)
{
    struct Fall {
        double n; // scale 1:n
        int stufe;
    };
    // Pairs just below and above the limits 10, 30, 70, 100 and 200. The limits themselves are
    // left out, since rounding in the division could tip them either way.
    const Fall faelle[] = {{5, 5},   {9.99, 5},   {10.01, 4}, {29.99, 4},  {30.01, 3}, {69.99, 3},
                           {70.01, 2}, {99.99, 2}, {100.01, 1}, {199.99, 1}, {200.01, 0}, {5000, 0}};
    // A plain TEST has no fixture to reset the view, so both globals are held in scoped objects.
    // The factor gets no value here because the loop assigns it.
    ScopedChange<double> zoom(ZoomFaktor, 1.0);
    ScopedChange<double> faktor(DrawFaktor);
    for (const Fall& fall : faelle) {
        // The factor falls as the denominator grows: 1:5 gives 3779.52 / 5 = 755.904.
        DrawFaktor = 3779.52 / fall.n;
        EXPECT_EQ(GetZoomstufe(), fall.stufe) << fall.n;
    }
    // The zoom divides the denominator too.
    DrawFaktor = 3779.52 / 50;
    // 1:50 alone would be level 3. Divided by the zoom it counts as 1:25, which lies between 10
    // and 30 and gives level 4.
    ZoomFaktor = 2;
    EXPECT_EQ(GetZoomstufe(), 4);
    // Without a scale the drawing is as coarse as it gets.
    ZoomFaktor = 1;
    // A factor of 0 has no finite denominator, and NaN compares false with any limit. Both must
    // still end at the coarsest level.
    for (double f : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
        DrawFaktor = f;
        EXPECT_EQ(GetZoomstufe(), 0) << f;
    }
}

TEST_F(FlaechePaint, BlockedAreasShowAsModulePolygonsFromTheFrontOnly)
{
    auto f = Rechteck(4, 3, 0, 0, ftDach, itZiegel);
    // The list stores a raw pointer, so the rectangle is released from its unique_ptr here. It
    // covers (1, 1) to (2, 2), well inside the area.
    f->Sperrflaechen->Add(Rechteck(1, 1, 1, 1).release());
    // Without a fill the area adds no polygon of its own, so one polygon means exactly the blocked
    // area.
    Zeichenart = 0;
    for (double z : {1000.0, -1000.0}) {
        Augpunkt = {2, 1.5, z};
        const auto polygone = Nur(Gezeichnet(*f), "Polygon");
        if (f->VonHintenGesehen()) {
            EXPECT_TRUE(polygone.empty());
            continue;
        }
        ASSERT_EQ(polygone.size(), 1u);
        EXPECT_EQ(polygone[0].Points.size(), 4u);
        EXPECT_EQ(polygone[0].Pen.Color, clBlack);
        EXPECT_EQ(polygone[0].Brush.Color, TColor(0xC0C0C0)) << "a blocked area of no module class";
        auto* sperr = static_cast<TFlaeche*>(f->Sperrflaechen->Child(0));
        // The polygon uses the blocked area's corners in their own order and exactly at their
        // screen positions.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(polygone[0].Points[size_t(i)], sperr->Punkt(i)->ToScreen(rect));
    }
}

TEST_F(FlaechePaint, OverlayShowsTheIntersectionPoints)
{
    auto f = Rechteck(4, 3);
    auto* p = new TSchnittpunkt;
    p->SetPosition({1, 2, 0});
    p->SetSelected(true);
    f->Schnittpunkte->Add(p);
    RecordingCanvas canvas;
    f->PaintOverlay(rect, canvas);
    const auto rahmen = Nur(canvas.Calls, "Rectangle");
    ASSERT_EQ(rahmen.size(), 1u);
    const QPoint s = p->ToScreen(rect);
    // The marker is a square reaching 3 pixels to each side of the projected point.
    EXPECT_EQ(rahmen[0].Args, (std::vector<int>{s.x() - 3, s.y() - 3, s.x() + 3, s.y() + 3}));
}

// The detail pass of an area with a laying grid, zoomed to 1:18.9 (level 4)
// with the area in the middle of a 400 x 300 rectangle.
class FlaecheDetails : public FlaechePaint {
protected:
    // The tests of this fixture start from a view in which detail edges do appear. Each then
    // changes one condition and can blame the missing edges on it.
    void SetUp() override
    {
        FlaechePaint::SetUp();
        DrawFaktor = 200;
        // With both limits equal, that point becomes the middle of the rectangle.
        SichtMin = SichtMax = {2, 1.5, 0};
        // Has to succeed first: IstKachel and the tests reach through dach->Verlegeraster without
        // a null check.
        ASSERT_TRUE(dach->GetVerlegeraster());
        // Tries the eye on either side and stops at the first that sees the front. The assertion
        // after the loop catches the case that neither does.
        for (double z : {1000.0, -1000.0}) {
            Augpunkt = {2, 1.5, z};
            if (!dach->VonHintenGesehen())
                break;
        }
        ASSERT_FALSE(dach->VonHintenGesehen());
    }
    // PaintDetails does not draw; it fills a list of edges. A new list for each call keeps the
    // counts of two passes comparable.
    TDetailKanten Details()
    {
        TDetailKanten liste;
        dach->PaintDetails(rect, liste);
        return liste;
    }
    // Looks for the very same object, not an equal shape. A tile kind without a list counts as not
    // found.
    bool IstKachel(const TFlaeche* f, int art) const
    {
        const TCADBase* l = dach->Verlegeraster->Liste(art);
        return l && l->IndexOf(f) >= 0;
    }
    // Initialised with the fixture object, so it exists before SetUp runs and outlives TearDown.
    std::unique_ptr<TFlaeche> dach = VerlegeDach();
};

TEST_F(FlaecheDetails, TileOutlinesOnlyWhenZoomedInAndSeenFromTheFront)
{
    // The reference for the cases below: it shows that edges exist in the base view, without which
    // their empty results would prove nothing.
    const TDetailKanten alle = Details();
    ASSERT_FALSE(alle.empty());
    for (const auto& k : alle) {
        EXPECT_EQ(k->Farbe, clBlack);
        // Each edge belongs to a single tile. The second face stays null, as outlines are not
        // merged between neighbours.
        EXPECT_EQ(k->Flaeche2, nullptr);
        EXPECT_TRUE(IstKachel(k->Flaeche1, TVerlegeraster::Ziegel) || IstKachel(k->Flaeche1, TVerlegeraster::Schneidziegel));
    }

    struct Fall {
        const char* name;
        std::function<void()> stelle;
    };
    // Each case breaks one condition. The first sets factor 100, and 3779.52 / 100 = 37.8 is level
    // 3, one below what the details need.
    const Fall faelle[] = {
        {"1:37.8 is level 3", [] { DrawFaktor = 100; }},
        {"dash-dot style", [] { Zeichenart = 2; }},
        {"take-off style", [] { Zeichenart = 4; }},
        {"detail view", [] { DetailansichtAktiv = true; }},
        {"seen from the back", [] { Augpunkt.Z = -Augpunkt.Z; }},
        {"no laying grid", [this] { dach->Verlegeraster.reset(); }},
    };
    for (const Fall& fall : faelle) {
        ViewStateGuard ansicht;
        // The eye is saved and put back by hand, since one case flips it to the other side.
        const RPunkt auge = Augpunkt;
        // The last case destroys the laying grid, so a copy is made before each case and moved
        // back in when the grid is gone.
        auto raster = dach->Verlegeraster ? dach->Verlegeraster->KopieFuer(dach.get()) : nullptr;
        fall.stelle();
        EXPECT_TRUE(Details().empty()) << fall.name;
        Augpunkt = auge;
        if (!dach->Verlegeraster)
            dach->Verlegeraster = std::move(raster);
    }
    // The full count returns only if the view and the grid were restored after all cases.
    EXPECT_EQ(Details().size(), alle.size());
}

TEST_F(FlaecheDetails, OnlyEdgesWhoseLineCrossesTheRectangleAndDashedWhereTheTileSaysSo)
{
    // The area lies right of the rectangle at the height of its middle: only
    // the lines of the horizontal edges reach into it.
    SichtMin = SichtMax = {-5, 1.5, 0};
    const TDetailKanten rechts = Details();
    ASSERT_FALSE(rechts.empty());
    for (const auto& k : rechts) {
        const QPoint a = k->StartPunkt->ToScreen(rect), b = k->EndPunkt->ToScreen(rect);
        // Both ends lie beyond the right border, so the edge itself is out of sight. It is listed
        // because the test works on its endless line, which crosses the rectangle.
        EXPECT_GT(std::min(a.x(), b.x()), rect.right());
        EXPECT_EQ(a.y(), b.y());
    }
    // Right of and above it: no line reaches it.
    SichtMin = SichtMax = {-5, -5, 0};
    EXPECT_TRUE(Details().empty());

    SichtMin = SichtMax = {2, 1.5, 0};
    // A whole tile that lies inside the rectangle.
    TFlaeche* kachel = nullptr;
    const TCADBase* ganze = dach->Verlegeraster->Liste(TVerlegeraster::Ziegel);
    // Stops at the first tile with all corners on screen. Only then do all of its edges have to be
    // listed, which the count at the end relies on.
    for (int z = 0; !kachel && z < ganze->Count(); ++z) {
        auto* t = static_cast<TFlaeche*>(ganze->Child(z));
        bool drin = true;
        for (int i = 0; i < t->Count(); ++i)
            drin = drin && rect.contains(t->Punkt(i)->ToScreen(rect));
        if (drin)
            kachel = t;
    }
    ASSERT_TRUE(kachel);
    // Marks the edge that starts at corner 1 as dashed.
    kachel->Strichkanten.set(1);
    int gesehen = 0;
    for (const auto& k : Details()) {
        if (k->Flaeche1 != kachel)
            continue;
        ++gesehen;
        // The listed edges carry no index, so the marked one is recognised by its start point. All
        // others must keep style 0.
        const bool zweite = IsSamePunkt(k->StartPunkt->GetPosition(), kachel->Punkt(1)->GetPosition());
        EXPECT_EQ(k->Linienstil, zweite ? quint8(psDash) : quint8(0));
    }
    // A tile has as many edges as corners. This also makes sure the loop compared something at
    // all.
    EXPECT_EQ(gesehen, kachel->Count());
}

// The single-area picture of a roof face with a laying grid.
class FlaecheEinzelbild : public FlaechePaint {
protected:
    // The false asks for direct drawing, so the single lines and texts are recorded; with true
    // there would be just one image.
    std::vector<TCanvasCall> Bild(TFlaeche& f, QRect r = QRect(0, 0, 400, 300))
    {
        RecordingCanvas canvas;
        f.PaintInRect(r, canvas, false);
        return canvas.Calls;
    }
    static std::vector<TCanvasCall> Texte(const std::vector<TCanvasCall>& calls)
    {
        return Nur(calls, "TextOut");
    }
};

TEST_F(FlaecheEinzelbild, RowTicksOnBothSidesLabelledWhereThereIsRoom)
{
    auto f = VerlegeDach();
    ASSERT_TRUE(f->GetVerlegeraster());
    // The opposite of what SetUp sets, to show that painting the picture leaves the caller's value
    // as it was.
    AllesZeichnen = false;
    Zeichenart = 0;
    const auto calls = Bild(*f);
    EXPECT_FALSE(AllesZeichnen);

    // Tick pairs: a line to x = 40 from the left edge, one to 40 px left of the right edge.
    std::vector<int> links, rechts;
    // A tick is a MoveTo directly followed by a LineTo, so the loop starts at 1 and looks back one
    // call.
    for (size_t i = 1; i < calls.size(); ++i)
        if (calls[i].Op == QLatin1String("LineTo") && calls[i - 1].Op == QLatin1String("MoveTo")) {
            if (calls[i - 1].Args[0] == 0 && calls[i].Args[0] == 40)
                links.push_back(calls[i].Args[1]);
            if (calls[i - 1].Args[0] == 400 && calls[i].Args[0] == 360)
                rechts.push_back(calls[i].Args[1]);
        }
    ASSERT_GE(links.size(), 5u);
    EXPECT_EQ(links, rechts);
    // Screen y grows downwards, so a higher row has a smaller value.
    for (size_t i = 1; i < links.size(); ++i)
        EXPECT_LT(links[i], links[i - 1]) << "rows run up the picture";

    // Left the running height, right the spacing, German decimals, centred
    // between a tick and the one before. The first row lies 0.02 m above
    // the origin (the eaves allowance): too close for a label.
    const auto texte = Texte(calls);
    // Each gap between two ticks has two labels, one on each side: 5 ticks have 4 gaps and 8
    // texts.
    ASSERT_EQ(texte.size(), 2 * (links.size() - 1));
    auto wert = [](const TCanvasCall& c) {
        EXPECT_TRUE(c.Text.endsWith(QLatin1String(" m"))) << c.Text.toStdString();
        // Demands exactly three decimals: "0,350 m" has 7 characters and its comma at index 7 - 6
        // = 1.
        EXPECT_EQ(c.Text.indexOf(QLatin1Char(',')), c.Text.size() - 6) << c.Text.toStdString();
        return QString(c.Text).remove(QLatin1String(" m")).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    };
    const int texthoehe = RecordingCanvas().TextHeight(QStringLiteral("0,350 m"));
    double vorher = 0;
    for (size_t i = 0; i < texte.size(); i += 2) {
        const double hoehe = wert(texte[i]), abstand = wert(texte[i + 1]);
        if (i > 0) {
            // Three values rounded to 0.001 enter here, each off by at most 0.0005, which adds up
            // to the tolerance of 0.0015. The first pair has no predecessor to compare with.
            EXPECT_NEAR(hoehe - vorher, abstand, 0.0015) << i;
        }
        vorher = hoehe;
        // Texts come in pairs, so pair 0 (i = 0) sits between ticks 0 and 1, and pair 1 (i = 2)
        // between ticks 1 and 2.
        const size_t tick = i / 2 + 1;
        EXPECT_EQ(texte[i].Args[1], (links[tick - 1] + links[tick]) / 2 - texthoehe / 2);
        EXPECT_EQ(texte[i + 1].Args[1], texte[i].Args[1]);
        EXPECT_LT(texte[i].Args[0], 20);
        EXPECT_GT(texte[i + 1].Args[0], 360);
    }

    // Rows a few pixels apart keep their ticks but lose the labels.
    const auto klein = Bild(*f, QRect(0, 0, 120, 40));
    // In a picture 40 pixels high no gap has room for text, but the ticks must still be there.
    EXPECT_TRUE(Texte(klein).empty());
    EXPECT_FALSE(Nur(klein, "LineTo").empty());
}

// The detail view lays its 16-pixel rulers over the picture's top and left edges.
constexpr int kLineal = 16;

TEST_F(FlaecheEinzelbild, TheBattenHeightsStandBetweenTheLeftRulerAndTheFace)
{
    // Wide enough that the verge lies at the picture's margin.
    auto f = VerlegeDach({ktOrtLinks, ktFirst, ktOrtRechts, ktTraufe}, 12, 4);
    ASSERT_TRUE(f->GetVerlegeraster());
    Zeichenart = 0;
    const QRect r(0, 0, 800, 400);
    const auto calls = Bild(*f, r);
    const auto linien = Nur(calls, "LineTo");
    ASSERT_GE(linien.size(), 4u);
    int verge = INT_MAX;
    // The outline is drawn last, so its four lines are the final ones. Each corner is the target
    // of one of them, and the smallest x is therefore the left border of the face.
    for (size_t i = linien.size() - 4; i < linien.size(); ++i)
        verge = std::min(verge, linien[i].Args[0]);
    // Serves only to measure text widths; nothing is painted on it.
    RecordingCanvas masse;
    int links = 0;
    for (const TCanvasCall& t : Texte(calls))
        if (t.Args[0] < r.width() / 2) {
            ++links;
            EXPECT_GE(t.Args[0], kLineal) << t.Text.toStdString();
            EXPECT_LE(t.Args[0] + masse.TextWidth(t.Text), verge) << t.Text.toStdString();
        }
    // Without labels the loop above would pass unchecked.
    EXPECT_GT(links, 0);
}

TEST_F(FlaecheEinzelbild, AnOverflowThroughTheParapetIsDrawnClearOfTheRulers)
{
    FixtureProjekt fx;
    // A deck 2 x 3 m, as high as the picture allows, inside a parapet of 0.3
    // along its top edge.
    auto* f = CreateFromArray<TFlaeche>(std::vector<RPunkt>{{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}}, ftFlachdach,
                                        itNone, 0)
                  .release();
    fx.dach->Add(f);
    TCADBase waende;
    auto* wand = new TFlachdachwand();
    wand->Typ = ftWand;
    wand->Wandtyp = fdwtAttika;
    wand->Attikabreite = 0.3;
    // The wall stands at y = 3.3, beyond the deck's edge at y = 3 by just the parapet width of
    // 0.3.
    for (RPunkt p : {RPunkt{0, 3.3, 0}, RPunkt{2, 3.3, 0}, RPunkt{2, 3.3, 0.5}, RPunkt{0, 3.3, 0.5}})
        wand->Add(new TPunkt(p, false));
    wand->pt1->SetPosition({0, 3.3, 0});
    wand->pt2->SetPosition({2, 3.3, 0});
    waende.Add(wand);
    auto* ueberlauf = new TNotueberlauf(100);
    ueberlauf->Form = nfQuadratisch;
    ueberlauf->Height = 0.02;
    // Placed at the middle of the deck's upper edge, with the direction along that edge. The wall
    // is found in the list passed in, not in the roof.
    ASSERT_TRUE(ueberlauf->PlatziereAnAttika(&waende, {1, 3, 0}, {1, 0, 0}));
    ueberlauf->Dachflaeche = f;
    fx.dach->GetDachsystemteile()->Add(ueberlauf);
    Zeichenart = 0;

    const QRect r(0, 0, 400, 300);
    const auto calls = Bild(*f, r);
    // The outline alone accounts for four lines, so a polygon or a fifth line is needed as proof
    // that there is more to check than the face.
    ASSERT_FALSE(Nur(calls, "Polygon").empty() && Nur(calls, "LineTo").size() <= 4u) << "the overflow is drawn";
    auto frei = [&](int x, int y, const TCanvasCall& c) {
        // QRect::right() is 399 for a width of 400, so the + 1 admits coordinates on the border
        // itself.
        EXPECT_TRUE(x >= kLineal && y >= kLineal && x <= r.right() + 1 && y <= r.bottom() + 1)
            << c.ToString().toStdString();
    };
    // Lines keep their target in Args, polygons their corners in Points, so both are checked for
    // each call.
    for (const TCanvasCall& c : calls) {
        if (c.Op == QLatin1String("MoveTo") || c.Op == QLatin1String("LineTo"))
            frei(c.Args[0], c.Args[1], c);
        for (const QPoint& p : c.Points)
            frei(p.x(), p.y(), c);
    }
}

TEST_F(FlaecheEinzelbild, TilesExceptInDashDotAndTakeOffStyles)
{
    auto f = VerlegeDach();
    ASSERT_TRUE(f->GetVerlegeraster());
    // The tiles are counted in the flat copy, which GetVerlegeraster has to have provided before.
    const TCADBase* ziegel = f->FlachKopie->Verlegeraster->Liste(TVerlegeraster::Ziegel);
    ASSERT_TRUE(ziegel && ziegel->Count() > 0);
    std::map<int, size_t> linien;
    for (quint8 stil : {0, 2, 4}) {
        Zeichenart = stil;
        // Set anew for each style, so that the check after painting does not depend on the round
        // before.
        AllesZeichnen = true;
        linien[stil] = Nur(Bild(*f), "LineTo").size();
        EXPECT_TRUE(AllesZeichnen) << "the caller's setting stays";
    }
    // Ticks and the outline only; each whole tile adds its outline.
    EXPECT_EQ(linien[2], linien[4]);
    // A lower bound only: whole tiles have at least four edges each, and cut tiles may add more
    // lines.
    EXPECT_GE(linien[0], linien[2] + 4 * size_t(ziegel->Count()));
}

TEST_F(FlaecheEinzelbild, BuildingPartsModulesAndTheCurrentSheet)
{
    FixtureProjekt fx;
    // A sloped face, narrower at the eaves than above.
    auto* f = CreateFromArray<TFlaeche>(std::vector<RPunkt>{{1, 0, 0}, {3, 0, 0}, {4, 2, 2}, {0, 2, 2}}, ftDach,
                                        itNone, 0)
                  .release();
    fx.dach->Add(f);
    auto teil = [&](TFlaeche* auf, RPunkt p) {
        auto* t = new TDachsystem;
        t->SetPosition(p);
        t->SetSelected(true);
        t->Dachflaeche = auf;
        fx.dach->GetDachsystemteile()->Add(t);
    };
    teil(f, {2, 1, 1});
    // A part on another face of the same roof. It is in the same list but must not appear in this
    // picture.
    teil(fx.links, {2, 3, 0});
    f->Sperrflaechen->Add(Rechteck(0.5, 0.5, 1.5, 0.2).release());
    f->Fehlflaechen->Add(
        CreateFromArray<TFehlFlaeche>(std::vector<RPunkt>{{2, 1, 1}, {2.5, 1, 1}, {2.5, 1.5, 1.5}}, ftDach, itNone, 0)
            .release());
    Zeichenart = 0;

    auto calls = Bild(*f);
    // The part in the middle of the face sits in the middle of the outline.
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    const auto linien = Nur(calls, "LineTo");
    ASSERT_GE(linien.size(), 4u);
    // As the outline comes last, its four lines give the box around the face on screen.
    for (size_t i = linien.size() - 4; i < linien.size(); ++i) {
        minX = std::min(minX, linien[i].Args[0]);
        maxX = std::max(maxX, linien[i].Args[0]);
        minY = std::min(minY, linien[i].Args[1]);
        maxY = std::max(maxY, linien[i].Args[1]);
    }
    const auto rahmen = Nur(calls, "Rectangle");
    ASSERT_EQ(rahmen.size(), 1u) << "only the part on this face";
    // The part lies at (2, 1, 1), halfway across the 0 to 4 width and halfway up the slope. The
    // tolerance of 1.5 pixels absorbs rounding to whole pixels.
    EXPECT_NEAR((rahmen[0].Args[0] + rahmen[0].Args[2]) / 2.0, (minX + maxX) / 2.0, 1.5);
    EXPECT_NEAR((rahmen[0].Args[1] + rahmen[0].Args[3]) / 2.0, (minY + maxY) / 2.0, 1.5);

    // The blocked area and the cut-out, drawn as module polygons.
    const auto polygone = Nur(calls, "Polygon");
    // The order is fixed: first the blocked area with four corners, then the triangular cut-out.
    ASSERT_EQ(polygone.size(), 2u);
    EXPECT_EQ(polygone[0].Points.size(), 4u);
    EXPECT_EQ(polygone[1].Points.size(), 3u);

    // No sheet without an area in the detail view.
    TCADBase* blaetter = fx.dach->GetTeilliste(tlBemassungsseiten);
    EXPECT_EQ(blaetter->Count(), 0);

    // With one, the current sheet of that area is drawn.
    SetDetailObjekt(f);
    TBemassungsseiten* seiten = fx.dach->GetBemassungsseiten();
    ASSERT_TRUE(seiten);
    auto* marke = new TPunkt(RPunkt{0.5, 0.5, 0}, false);
    marke->SetSelected(true);
    seiten->GetAktuelleSeite()->Objekte->Add(marke);
    calls = Bild(*f);
    // GetBemassungsseiten has made one entry for f. Painting must use that one, otherwise the
    // count would rise to 2 and the marker would be missing.
    EXPECT_EQ(blaetter->Count(), 1) << "the sheets are found again, not made anew";
    // DetailRechteck still holds the rectangle of the picture just painted, so the marker is
    // projected the same way as in the drawing.
    const QPoint s = marke->ToScreen(DetailRechteck);
    const auto rahmen2 = Nur(calls, "Rectangle");
    ASSERT_EQ(rahmen2.size(), 2u);
    // The sheet is painted after the building parts, so its marker is the second frame.
    EXPECT_EQ(rahmen2[1].Args, (std::vector<int>{s.x() - 3, s.y() - 3, s.x() + 3, s.y() + 3}));
    SetDetailObjekt(nullptr);
}

} // namespace
