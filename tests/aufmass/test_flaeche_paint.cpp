// Painting of areas on a recording canvas: fills, axis markers, dashed and
// coloured edges, labels, the style of selected areas and hidden walls.
#include "AufmassTestSupport.h"

#include "foundation/RecordingCanvas.h"

#include <QImage>
#include "foundation/globals.h"

#include <set>

using namespace cadtest;
using namespace aufmasstest;

namespace {

class FlaechePaint : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        ResetViewState();
        DrawFaktor = 20;
        AllesZeichnen = true;
    }
    void TearDown() override
    {
        ResetViewState();
        CadFixture::TearDown();
    }
    std::vector<TCanvasCall> Gezeichnet(TFlaeche& f)
    {
        RecordingCanvas canvas;
        f.Paint(QRect(0, 0, 400, 300), canvas);
        return canvas.Calls;
    }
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
        std::set<bool> seiten;
        for (double z : {1000.0, -1000.0}) {
            Augpunkt = {2, 1.5, z};
            const bool hinten = f->VonHintenGesehen();
            seiten.insert(hinten);
            const auto polygone = Nur(Gezeichnet(*f), "Polygon");
            ASSERT_EQ(polygone.size(), 1u);
            EXPECT_EQ(polygone[0].Brush.Color, hinten ? fall.hinten : fall.vorn) << int(fall.typ) << int(fall.unterTyp);
        }
        EXPECT_EQ(seiten.size(), 2u);
    }
}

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
    f->Strichkanten.set(2);
    Zeichenart = 0;
    auto linien = Nur(Gezeichnet(*f), "LineTo");
    ASSERT_EQ(linien.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(linien[i].Pen.Style, i == 2 ? psDash : psSolid) << i;

    for (int i = 0; i < 4; ++i)
        f->Punkt(i)->SetAutoKantentyp(TKantentyp(ktFirst + i));
    f->Strichkanten.reset();
    f->Color = 0x123456;
    KantenFarbig = true;
    for (quint8 stil : {quint8(0), quint8(1), quint8(2)}) {
        Zeichenart = stil;
        linien = Nur(Gezeichnet(*f), "LineTo");
        ASSERT_EQ(linien.size(), 4u);
        for (int i = 0; i < 4; ++i) {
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
    Zeichenmodus = 2;
    EXPECT_TRUE(Nur(Gezeichnet(*f), "TextOut").empty());
}

TEST_F(FlaechePaint, SelectedAreaIsFilledForItsOwnPaintOnly)
{
    auto f = Rechteck(4, 3);
    Zeichenart = 0;
    EXPECT_TRUE(Nur(Gezeichnet(*f), "Polygon").empty());
    f->Selected = true;
    EXPECT_EQ(Nur(Gezeichnet(*f), "Polygon").size(), 1u);
    EXPECT_EQ(Zeichenart, 0);
}

TEST_F(FlaechePaint, HiddenWallsShowOnlyInDashDotStyle)
{
    auto wand = CreateFromArray<TFlaeche>(std::vector<RPunkt>{{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2}}, ftWand,
                                          itNone, 0);
    WaendeZeichnen = false;
    for (quint8 stil : {quint8(0), quint8(1)}) {
        Zeichenart = stil;
        const auto calls = Gezeichnet(*wand);
        EXPECT_TRUE(Nur(calls, "LineTo").empty()) << int(stil);
        EXPECT_TRUE(Nur(calls, "Polygon").empty()) << int(stil);
    }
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
        bild.fill(Qt::white);
        {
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
    auto f = CreateFromArray<TFlaeche>(std::vector<RPunkt>{{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}}, ftDach,
                                       itNone, 0);
    SichtAlpha = 30;
    SichtGamma = 40;
    Augpunkt = {7, 8, 9};
    RecordingCanvas canvas;
    f->PaintInRect(QRect(10, 10, 150, 100), canvas, false);
    EXPECT_EQ(DetailRechteck, QRect(10, 10, 150, 100));
    EXPECT_EQ(Nur(canvas.Calls, "LineTo").size(), 4u);
    f->PaintInRect(QRect(0, 0, 300, 200), canvas, false);
    EXPECT_EQ(DetailRechteck, QRect(50, 5, 200, 190));
    EXPECT_EQ(SichtAlpha, 30);
    EXPECT_EQ(SichtGamma, 40);
    EXPECT_DOUBLE_EQ(Augpunkt.X, 7);

    canvas.Clear();
    f->PaintInRect(QRect(20, 30, 150, 100), canvas, true);
    const auto bilder = Nur(canvas.Calls, "Draw");
    ASSERT_EQ(bilder.size(), 1u);
    EXPECT_EQ(bilder[0].ImageSize, QSize(150, 100));
    EXPECT_EQ(bilder[0].Args, (std::vector<int>{20, 30}));
}

} // namespace
