// Painting of the object base and of points on the recording canvas.
#include "CadTestSupport.h"

#include "foundation/RecordingCanvas.h"

using namespace cadtest;

namespace {

class Paint : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        // One unit of the model is one pixel, so in the 100 by 100 rectangle the origin lands on
        // (50, 50) and the expected numbers can be worked out by hand.
        DrawFaktor = 1;
    }
    const QRect rect{0, 0, 100, 100};
    RecordingCanvas canvas;
};

TEST_F(Paint, SelectedPointIsMarkedWithTheObjectsColour)
{
    TCADBase liste;
    liste.Color = clBlue;
    liste.SelColor = clRed;
    auto* p = new TPunkt(10, 20, 0, false);
    auto* q = new TPunkt(0, 0, 0, false);
    liste.Add(p);
    liste.Add(q);
    liste.Paint(rect, canvas);
    EXPECT_TRUE(canvas.Calls.empty()) << "unselected points draw nothing";

    // Selecting the list reaches its points too, as both get a marker. The marker reaches 3 pixels
    // to each side: p at (10, 20) lands on (60, 30) and gives 57,27 to 63,33. The green set below
    // must not show up, since the pen takes the selection colour.
    liste.SetSelected(true);
    canvas.Pen.Color = clGreen;
    p->Color = clGreen;
    p->SelColor = clYellow;
    liste.Paint(rect, canvas);
    ASSERT_EQ(canvas.Log(), QStringList({"Rectangle(57,27,63,33)", "Rectangle(47,47,53,53)"}));
    EXPECT_EQ(canvas.Calls[0].Pen.Color, clYellow);
    EXPECT_EQ(canvas.Calls[1].Pen.Color, clRed) << "q has the default selection colour";
}

TEST_F(Paint, NothingForHiddenObjectsOutsideTheRectangleOrInTheOverview)
{
    TPunkt p(10, 20, 0, false);
    p.SetSelected(true);
    p.SetVisible(false);
    p.Paint(rect, canvas);
    EXPECT_TRUE(canvas.Calls.empty());
    p.SetVisible(true);
    {
        // The mode holds for this block only; the points after it are painted in the normal mode
        // again.
        ScopedChange<quint8> overview(Zeichenmodus, quint8(2));
        p.Paint(rect, canvas);
    }
    EXPECT_TRUE(canvas.Calls.empty());
    // The edges of the rectangle count as inside.
    TPunkt rand(50, -50, 0, false), draussen(51, 0, 0, false);
    rand.SetSelected(true);
    draussen.SetSelected(true);
    // This point lands on (100, 100), the far corner of the rectangle, and the other on x = 101,
    // one pixel outside.
    rand.Paint(rect, canvas);
    draussen.Paint(rect, canvas);
    EXPECT_EQ(canvas.Log(), QStringList({"Rectangle(97,97,103,103)"}));

    // A hidden owner hides its selected children.
    canvas.Clear();
    TCADBase liste;
    auto* kind = new TPunkt(10, 20, 0, false);
    liste.Add(kind);
    kind->SetSelected(true);
    // Clears the bit on the owner alone, so the child itself stays visible and selected.
    liste.Flags &= ~cfSichtbar;
    liste.Paint(rect, canvas);
    EXPECT_TRUE(canvas.Calls.empty());
}

} // namespace
