// Painting the project: the view cache, the scale text and the overview.
#include "ExchangeTestSupport.h"

#include "cad/Schnittobjekte.h"
#include "foundation/PascalFormat.h"
#include "foundation/RecordingCanvas.h"
#include "project/ProjektAnsicht.h"
#include "project/ProjektPaint.h"

#include <array>

using namespace exchangetest;

namespace {

// Fixture for one project with a single box of 10 x 6 x 3. Painting depends on global state
// (angles, scale, zoom, drawing mode), so SetUp sets it again before each test. Tests change these
// globals, call Paint and then read the calls the canvas recorded through Texte and CyanRahmen.
class ProjektPaint : public cadtest::CadFixture {
protected:
    TProjekt projekt;
    RecordingCanvas canvas;
    // The expected scale text "1:100,00" has a comma, so the separator is pinned for the lifetime
    // of the fixture.
    DecimalSeparatorGuard deutsch{QLatin1Char(',')};
    const QRect rect{0, 0, 400, 300};
    void SetUp() override
    {
        cadtest::CadFixture::SetUp();
        ResetProjektPaint();
        projekt.Add(MakeBox(0, 0, 10, 6, 3));
        projekt.SammleTypKanten();
        SichtAlpha = 30;
        SichtBeta = 0;
        SichtGamma = 30;
        Zeichenmodus = 1;
        FitViewScale3D(rect, &projekt, 1.42);
    }
    void Paint()
    {
        // Without the clearing, Texte and CyanRahmen would also count the calls of earlier paints
        // in the same test.
        canvas.Clear();
        projekt.PaintView(rect, canvas, true, true, nullptr);
    }
    QStringList Texte() const
    {
        QStringList t;
        for (const TCanvasCall& c : canvas.Calls)
            if (c.Op == QLatin1String("TextOut"))
                t << c.Text;
        return t;
    }
    // Counts the rectangles drawn with pen colour 0xFFFF00; each comparison adds 0 or 1.
    int CyanRahmen() const
    {
        int n = 0;
        for (const TCanvasCall& c : canvas.Calls)
            n += c.Op == QLatin1String("Rectangle") && c.Pen.Color == 0xFFFF00;
        return n;
    }
};

TEST_F(ProjektPaint, AnUnchangedViewIsComputedOnce)
{
    Paint();
    ASSERT_GT(projekt.SichtbareKanten->Count(), 0);
    // The address of the first edge marks one computed list: after a second paint of the unchanged
    // view the same object must still be there.
    TQivPersistent* erste = projekt.SichtbareKanten->Items(0);
    Paint();
    EXPECT_EQ(projekt.SichtbareKanten->Items(0), erste);
    EXPECT_TRUE(projekt.AnsichtGueltig(rect));
    // A changed angle alone makes the cached view invalid; the next paint renews it.
    SichtGamma = 45;
    EXPECT_FALSE(projekt.AnsichtGueltig(rect));
    Paint();
    EXPECT_TRUE(projekt.AnsichtGueltig(rect));
    projekt.SichtbareKanten->Clear(); // a display switch empties the list
    EXPECT_FALSE(projekt.AnsichtGueltig(rect));
}

// The view edges hold screen positions: a drawing area that moved or
// changed its width at the same scale (the tree panel widened beside it)
// gets edges where its faces are, not those of the old area.
TEST_F(ProjektPaint, ADrawingAreaOfAnotherPlaceOrWidthComputesItsEdgesAnew)
{
    // Copies the coordinates by value, because the list is emptied and refilled before the two
    // results are compared. Entries that are not a TViewKante are skipped.
    const auto kanten = [this] {
        std::vector<std::array<int, 4>> k;
        for (int i = 0; i < projekt.SichtbareKanten->Count(); ++i)
            if (auto* v = dynamic_cast<TViewKante*>(projekt.SichtbareKanten->Items(i)))
                k.push_back({v->X1, v->Y1, v->X2, v->Y2});
        return k;
    };
    // One area is wider, one moved right by 150 and one moved down by 40. The height stays 300 in
    // all three.
    const QRect faelle[] = {QRect(0, 0, 500, 300), QRect(150, 0, 400, 300), QRect(0, 40, 400, 300)};
    for (const QRect& anders : faelle) {
        SCOPED_TRACE(testing::Message() << anders.x() << "," << anders.y() << " " << anders.width());
        // Fills the cache for the fixture's own area, so that the next PaintView meets edges that
        // belong to another place or width.
        Paint();
        const double faktor = DrawFaktor;
        canvas.Clear();
        projekt.PaintView(anders, canvas, true, true, nullptr);
        // The scale has to be equal, otherwise differing edges could come from the scale and not
        // from the area.
        EXPECT_EQ(DrawFaktor, faktor);
        const auto wiederverwendet = kanten();
        // An empty list forces a fresh computation, whose edges are the reference for those of the
        // first paint.
        projekt.SichtbareKanten->Clear();
        canvas.Clear();
        projekt.PaintView(anders, canvas, true, true, nullptr);
        // Two empty lists would compare equal and prove nothing.
        ASSERT_FALSE(kanten().empty());
        EXPECT_EQ(wiederverwendet, kanten());
    }
}

TEST_F(ProjektPaint, ScaleTextUsesTheInterfaceSeparator)
{
    DrawFaktor = 37.7952;
    ZoomFaktor = 1;
    Paint();
    EXPECT_EQ(Texte(), QStringList{QStringLiteral("Maßstab 1:100,00")});
    // With a factor of 0 no scale can be stated, so no text may be drawn at all.
    DrawFaktor = 0;
    Paint();
    EXPECT_TRUE(Texte().isEmpty());
}

TEST_F(ProjektPaint, ZoomedInDrawingGetsAnOverviewWithTheVisiblePart)
{
    ZoomFaktor = 1;
    Paint();
    EXPECT_EQ(CyanRahmen(), 0);
    ZoomFaktor = 1.5;
    const double faktor = DrawFaktor;
    // Painting the overview must leave the scale, the mode and this very list object in place for
    // the main drawing; the checks at the end compare all three.
    TCADBase* kanten = projekt.SichtbareKanten.get();
    Paint();
    EXPECT_EQ(CyanRahmen(), 1);
    // The overview's frame one pixel outside its rectangle in the lower left.
    const int uLinks = 5, uUnten = 295, uRechts = 5 + (400 - 5) / 6, uOben = 295 - (295 - 0) / 6;
    // Integer division gives uRechts = 5 + 395 / 6 = 70 and uOben = 295 - 295 / 6 = 246, so the
    // frame sought is 4, 245, 71, 296.
    bool rahmen = false;
    for (const TCanvasCall& c : canvas.Calls)
        rahmen |= c.Op == QLatin1String("Rectangle")
                  && c.Args == std::vector<int>{uLinks - 1, uOben - 1, uRechts + 1, uUnten + 1};
    EXPECT_TRUE(rahmen);
    // Only the drawing itself writes its scale.
    EXPECT_EQ(Texte().size(), 1);
    EXPECT_EQ(DrawFaktor, faktor);
    EXPECT_EQ(Zeichenmodus, 1);
    EXPECT_EQ(projekt.SichtbareKanten.get(), kanten);
}

TEST_F(ProjektPaint, RoomPlanningModeLeavesOutTheViewEdges)
{
    Paint();
    const size_t normal = canvas.Calls.size();
    Zeichenart = 6;
    Paint();
    EXPECT_LT(canvas.Calls.size(), normal);
    EXPECT_EQ(Texte().size(), 1);
}

// An object whose painting fails.
class Fehlerhaft : public TCADBase {
public:
    void Paint(const QRect&, Canvas&) override { throw Exception(QStringLiteral("kaputt")); }
};

TEST_F(ProjektPaint, AFailingViewPaintLeavesTheDrawingStateAsItWas)
{
    // Its angles differ from the fixture's 30, 0, 30, so a value left behind in the globals would
    // show.
    TProjektAnsicht ansicht;
    ansicht.Alpha = 10;
    ansicht.Beta = -90;
    ansicht.Gamma = 20;
    ansicht.Zoom = 1;
    ansicht.Darstellung = 3;
    ansicht.Offset = {7, 8};
    // First a paint that succeeds: it writes the scale into the view and still puts the global
    // angle back.
    PaintAnsicht(projekt, ansicht, rect, canvas, true, 1.42);
    EXPECT_GT(ansicht.Massstab, 0);
    EXPECT_EQ(SichtAlpha, 30);

    const double faktor = DrawFaktor;
    const RPunkt min = SichtMin;
    projekt.Add(new Fehlerhaft());
    // The smaller area asks for another scale than the one saved above, and the exception leaves
    // the paint midway. The globals must be restored on this path too.
    EXPECT_THROW(PaintAnsicht(projekt, ansicht, QRect(0, 0, 100, 80), canvas, true, 1.42), Exception);
    EXPECT_EQ(SichtAlpha, 30);
    EXPECT_EQ(SichtBeta, 0);
    EXPECT_EQ(SichtGamma, 30);
    EXPECT_EQ(DrawFaktor, faktor);
    EXPECT_EQ(SichtMin.X, min.X);
    EXPECT_EQ(Zeichenart, 0);
    EXPECT_EQ(PanOffset, QPoint());
    EXPECT_EQ(ZoomFaktor, 1.0);
    EXPECT_EQ(Zeichenmodus, 1);
}

} // namespace
