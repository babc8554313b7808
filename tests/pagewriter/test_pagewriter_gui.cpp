// Painting: the QPainter canvas, the replay of recorded pages onto images and
// printers, and the print preview (offscreen).
#include "app/ui/DruckvorschauU.h"
#include "foundation/Canvas.h"
#include "foundation/PageWrt.h"
#include "foundation/platformPaths.h"
#include "pdf/PdfTools.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QImage White(int w, int h)
{
    // A new QImage has undefined pixels, so it must be filled before anything is painted or
    // compared.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

QColor At(const QImage& img, int x, int y)
{
    // Reads one pixel. A position outside the image gives an invalid colour, which equals none of
    // the expected ones.
    return img.pixelColor(x, y);
}

// --- QPainter canvas -----------------------------------------------------------

TEST(QPainterCanvas, WindowsColoursAndPascalRectangles)
{
    QImage img = White(40, 40);
    {
        // The inner block destroys the canvas, and with it the painting, before the pixels are
        // checked.
        QPainterCanvas c(&img);
        c.Brush.Color = RGBToColor(0, 0, 255); // 0x00FF0000
        c.FillRect(Rect(0, 0, 5, 5));
        c.Pen.Color = clBlack;
        c.Brush.Color = clYellow;
        c.Rectangle(10, 10, 20, 20);
        c.Pen.Style = psClear;
        c.Brush.Color = clRed;
        // The right and bottom edges are exclusive, and without a pen one more pixel is lost: from
        // 25 to 35 the last red column is 33, and 34 stays white.
        c.Rectangle(25, 10, 35, 20); // without a pen one pixel less each way
    }
    EXPECT_EQ(At(img, 4, 4), QColor(Qt::blue));
    EXPECT_EQ(At(img, 5, 5), QColor(Qt::white));
    EXPECT_EQ(At(img, 10, 15), QColor(Qt::black));
    EXPECT_EQ(At(img, 19, 15), QColor(Qt::black)); // right edge is the last pixel inside
    EXPECT_EQ(At(img, 20, 15), QColor(Qt::white));
    EXPECT_EQ(At(img, 15, 15), QColor(Qt::yellow));
    EXPECT_EQ(At(img, 25, 10), QColor(Qt::red));
    EXPECT_EQ(At(img, 33, 18), QColor(Qt::red));
    EXPECT_EQ(At(img, 34, 15), QColor(Qt::white));
    // A system colour is a reference, not a colour value; it resolves to a fixed grey here, so the
    // result does not depend on the desktop's theme.
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0u);
    // Colours keep red in the lowest byte, so this one is stored as 0x563412, and the conversion
    // turns the order round.
    EXPECT_EQ(ColorToRRGGBB(RGBToColor(0x12, 0x34, 0x56)), 0x123456u);
}

TEST(QPainterCanvas, PenPositionModesAndOpaqueText)
{
    QImage img = White(120, 60);
    {
        QPainterCanvas c(&img);
        c.MoveTo(0, 5);
        c.LineTo(50, 5);
        EXPECT_EQ(c.PenPos(), QPoint(50, 5));
        // Combining with white inverts a pixel, so drawing the same line twice brings the old
        // pixels back. The mode has to return to pmCopy before the text.
        c.Pen.Mode = pmXor;
        c.Pen.Color = clWhite;
        c.Line(0, 8, 50, 8);
        c.Line(0, 8, 50, 8); // twice restores the pixels
        c.Pen.Mode = pmCopy;
        c.Font.SetHeight(-20);
        c.Brush.Color = clRed; // a solid brush fills the text cell
        c.TextOut(0, 30, QStringLiteral("iii"));
        const QSize cell = c.TextExtent(QStringLiteral("iii"));
        // A negative height is that of the characters alone; the cell adds the space above them
        // and is therefore taller than 20.
        EXPECT_GT(cell.height(), 20);
        EXPECT_EQ(At(img, cell.width() - 1, 30 + cell.height() - 1), QColor(Qt::red));
        // With a clear brush the text is painted without its cell, so the white beside the letters
        // stays.
        c.Brush.Style = bsClear;
        c.TextOut(60, 30, QStringLiteral("iii"));
    }
    EXPECT_EQ(At(img, 20, 5), QColor(Qt::black));
    EXPECT_EQ(At(img, 20, 8), QColor(Qt::white));
    EXPECT_EQ(At(img, 60, 31), QColor(Qt::white));
}

TEST(QPainterCanvas, ArcsRunCounterClockwiseBetweenTheRays)
{
    QImage img = White(100, 100);
    {
        QPainterCanvas c(&img);
        c.Pen.Style = psClear;
        c.Brush.Color = clBlack;
        // The last two points only give directions from the centre (50,50): (100,50) points right
        // and (50,0) up. Counter-clockwise this is the upper right quarter; the other way round
        // the three remaining quarters would be filled.
        c.Pie(0, 0, 100, 100, 100, 50, 50, 0); // from three o'clock to twelve
    }
    EXPECT_EQ(At(img, 75, 30), QColor(Qt::black));
    EXPECT_EQ(At(img, 25, 30), QColor(Qt::white));
    EXPECT_EQ(At(img, 75, 70), QColor(Qt::white));
    double start, span;
    // The centre is (100,50) and the ray goes 100 to the right and 50 up, which is 26.6 degrees on
    // paper. Scaled by the half axes 100 and 50, both parts become 1, which gives 45.
    ArcAngles(Rect(0, 0, 200, 100), QPoint(200, 0), QPoint(200, 0), start, span);
    EXPECT_NEAR(start, 45, 1e-9); // the parametric angle where the ray meets the ellipse
    EXPECT_DOUBLE_EQ(span, 360);  // equal rays: the whole ellipse
}

// --- replay --------------------------------------------------------------------

class Replay : public ::testing::Test {
protected:
    TPagePrinter p;
    // Draws one sample of each shape in 600 dpi pixels. The sizes are multiples of 6, so they fall
    // on whole pixels when the page is drawn at a sixth. The order matters: one test below finds
    // the picture by its index.
    void SetUp() override
    {
        p.FrameLines = false;
        p.BeginDoc();
        TPWCanvas& c = p.GetCanvas();
        c.Brush.Color = clRed;
        c.FillRect(Rect(600, 600, 1800, 1800));
        c.Pen.Color = clBlue;
        c.Pen.Width = 30;
        c.Brush.Style = bsClear;
        c.Rectangle(2400, 600, 3600, 1800);
        c.Pen.Color = clLime;
        c.Line(600, 3000, 3600, 3000);
        c.Pen.Style = psClear;
        c.Line(600, 3300, 3600, 3300); // no pen: not replayed
        c.Brush.Style = bsSolid;
        c.Brush.Color = clYellow;
        c.Ellipse(600, 3600, 1800, 4800);
        QImage green(10, 10, QImage::Format_RGB32);
        green.fill(Qt::green);
        c.AddImage(Rect(2400, 3600, 3600, 4800), green);
        c.Brush.Style = bsDiagCross;
        c.Brush.Color = clBlack;
        c.Rectangle(600, 5400, 1800, 6600);
        c.Font.SetSize(40);
        c.TextOut(2400, 5400, QStringLiteral("Hubrin"));
    }
};

TEST_F(Replay, DrawPageMatchesTheRecordedShapes)
{
    // Scale 1/6: 827 x 1169 pixels for the A4 page recorded at 600 dpi.
    QImage img = White(827, 1169);
    {
        QPainterCanvas canvas(&img);
        // Target pixels are recorded ones divided by 6: the red square from 600 to 1800 covers 100
        // to 300, so 200 is its middle and 99 lies just outside.
        p.DrawPage(0, canvas, Rect(0, 0, 827, 1169));
        // The last ops used no pen and a hatched brush. The canvas must come back with its own
        // state, or the caller would go on drawing with the page's.
        EXPECT_EQ(canvas.Pen.Style, psSolid);
        EXPECT_EQ(canvas.Brush.Style, bsSolid);
    }
    EXPECT_EQ(At(img, 200, 200), QColor(Qt::red));
    EXPECT_EQ(At(img, 99, 200), QColor(Qt::white));
    EXPECT_EQ(At(img, 401, 200), QColor(Qt::blue)); // the outline, 5 px wide
    EXPECT_EQ(At(img, 500, 200), QColor(Qt::white)); // clear brush
    EXPECT_EQ(At(img, 300, 500), QColor(Qt::green));
    // This is where the line without a pen would run, 3300 / 6 = 550.
    EXPECT_EQ(At(img, 300, 550), QColor(Qt::white));
    EXPECT_EQ(At(img, 200, 700), QColor(Qt::yellow));
    EXPECT_EQ(At(img, 500, 700), QColor(Qt::green)); // the picture
    int black = 0, white = 0;
    // Samples the hatched square 20 px inside its edges, 160 x 160 = 25600 pixels. Requiring both
    // many black and many white ones rules out a solid fill as well as an empty one.
    for (int y = 920; y < 1080; ++y)
        for (int x = 120; x < 280; ++x)
            black += At(img, x, y).lightness() < 50, white += At(img, x, y) == QColor(Qt::white);
    EXPECT_GT(black, 500); // hatched, not solid
    EXPECT_GT(white, 5000);
    // The text starts at 2400 / 6 = 400 and 5400 / 6 = 900. Only the presence of ink is checked,
    // since the exact shapes depend on how the font is drawn.
    int dark = 0;
    for (int y = 900; y < 960; ++y)
        for (int x = 400; x < 700; ++x)
            dark += At(img, x, y).lightness() < 100;
    EXPECT_GT(dark, 100); // the text
}

TEST_F(Replay, TargetRectangleOffsetsAndOutOfRangePages)
{
    QImage img = White(900, 1200);
    {
        QPainterCanvas canvas(&img);
        // The writer has just page 0, so the index past the end and the negative one must both
        // leave the image untouched.
        p.DrawPage(1, canvas, Rect(0, 0, 827, 1169));
        p.DrawPage(-1, canvas, Rect(0, 0, 827, 1169));
    }
    EXPECT_EQ(At(img, 200, 200), QColor(Qt::white));
    {
        QPainterCanvas canvas(&img);
        // The rectangle has the same size but is moved by (50,20), so the red square now covers
        // 150 to 350 across and 120 to 320 down. (140,200) was inside it before the move and must
        // now be white.
        p.DrawPage(0, canvas, Rect(50, 20, 877, 1189));
    }
    EXPECT_EQ(At(img, 250, 220), QColor(Qt::red));
    EXPECT_EQ(At(img, 140, 200), QColor(Qt::white));
    // The line without a pen is recorded although it is not replayed: fill, outline, two lines and
    // ellipse take indices 0 to 4, and the picture is 5.
    const TPWOp& image = *p.Canvas->Pages[0][5];
    ASSERT_EQ(image.Kind, pwImage);
    EXPECT_FALSE(image.CachedBitmap.isNull()); // made once, kept for repaints
}

// The replay keeps a polygon's fill rule: the cut-out of the same direction
// stays open under alternate and fills under winding.
TEST(ReplayFillRule, PolygonWithACutOut)
{
    TPagePrinter p;
    p.FrameLines = false;
    p.BeginDoc();
    TPWCanvas& c = p.GetCanvas();
    c.Pen.Style = psClear;
    c.Brush.Color = clRed;
    // Outer and inner square in one list, both running the same way. At a sixth they cover 100 to
    // 400 and 200 to 300, so (250,250) lies in the cut-out and (150,150) in the ring.
    const QPoint links[] = {{600, 600}, {2400, 600}, {2400, 2400}, {600, 2400}, {600, 600},
                            {1200, 1200}, {1800, 1200}, {1800, 1800}, {1200, 1800}, {1200, 1200}};
    c.Polygon(links, 10);
    std::vector<QPoint> rechts(std::begin(links), std::end(links));
    // Moves the copy by 3000 px, which is 500 in the image, so each check of the winding polygon
    // is the alternate one with 500 added to x.
    for (QPoint& pt : rechts)
        pt.rx() += 3000;
    c.Polygon(rechts, true);
    QImage img = White(827, 1169);
    {
        QPainterCanvas canvas(&img);
        p.DrawPage(0, canvas, Rect(0, 0, 827, 1169));
    }
    EXPECT_EQ(At(img, 150, 150), QColor(Qt::red));
    EXPECT_EQ(At(img, 250, 250), QColor(Qt::white)) << "alternate: the hole stays open";
    EXPECT_EQ(At(img, 650, 150), QColor(Qt::red));
    EXPECT_EQ(At(img, 750, 250), QColor(Qt::red)) << "winding: filled";

    // The PDF, rendered by poppler at the same scale (100 dpi), agrees.
    TempFolder dir;
    QString error;
    p.SaveToPDF(error, dir.file("regel.pdf"));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // 100 dpi is again a sixth of 600, so the same coordinates can be checked in the rendered PDF.
    // With -singlefile the output name gets no page number, which is why regel.png can be opened
    // below.
    ASSERT_EQ(RunTool("pdftoppm", {"-r", "100", "-png", "-singlefile", dir.file("regel.pdf"), dir.file("regel")}).ExitCode, 0);
    const QImage pdf(dir.file("regel.png"));
    ASSERT_FALSE(pdf.isNull());
    EXPECT_EQ(At(pdf, 150, 150), QColor(Qt::red));
    EXPECT_EQ(At(pdf, 250, 250), QColor(Qt::white)) << "alternate: the hole stays open";
    EXPECT_EQ(At(pdf, 750, 250), QColor(Qt::red)) << "winding: filled";
}

// A text ends in the preview where it ends on paper, whatever the screen
// font's rounding makes of its width, and it stays whole: it is measured in
// the font that paints and fitted to its recorded width, never cut.
TEST(ReplayText, WholeAndEndingAtItsRecordedWidth)
{
    for (double faktor : {0.5, 1.0, 1.5}) {
        SCOPED_TRACE(faktor);
        TPagePrinter p;
        p.FrameLines = false;
        p.BeginDoc();
        TPWCanvas& c = p.GetCanvas();
        c.Font.Name = QStringLiteral("Arial");
        c.Font.SetSize(20);
        // The narrow full stop at the end serves as a marker: if the text is cut, a tall W becomes
        // the last ink instead.
        c.TextOut(600, 600, QStringLiteral("WWWWWWWWW."));
        TPWOp& op = *c.CurrentPage().back();
        ASSERT_GT(op.Width, 600);
        // Changing the recorded width has the same effect as a screen font of other proportions:
        // the text painted at its natural width would end too early or too late.
        op.Width = int(op.Width * faktor); // as if the screen font ran narrower or wider
        QImage img = White(827, 1169);
        {
            QPainterCanvas canvas(&img);
            p.DrawPage(0, canvas, Rect(0, 0, 827, 1169));
        }
        // The recorded end in image pixels. The text starts at 600 / 6 = 100, so right - 100 is
        // its drawn width.
        const int right = (600 + op.Width) / 6;
        int letzte = -1, oben = 1169, unten = -1;
        // Finds the rightmost dark column and the highest and lowest dark row; the last two give
        // the height of the letters for the check further down.
        for (int y = 90; y < 160; ++y)
            for (int x = 95; x < 820; ++x)
                if (At(img, x, y).lightness() < 128) {
                    letzte = std::max(letzte, x);
                    oben = std::min(oben, y);
                    unten = std::max(unten, y);
                }
        EXPECT_LE(letzte, right + 1);
        // The full stop has some empty space after it, so the ink may end up to a twentieth of the
        // width early. With right at 340 that is 240 / 20 = 12 px, so the ink must reach 328.
        EXPECT_GE(letzte, right - (right - 100) / 20) << "the text runs to its end on paper";
        // The full stop is the last thing painted: the rightmost ink sits at the baseline only.
        for (int y = 90; y < 160; ++y)
            if (At(img, letzte, y).lightness() < 128) {
                // In the last dark column ink may appear only in the lower half of the letters'
                // height, where the full stop is. A stroke of a W would reach into the upper half.
                EXPECT_GT(y, oben + (unten - oben) / 2) << "a W cut at the right edge";
            }
    }
}

TEST(ReplayLandscape, ScalesWithThePaperOfTheOrientation)
{
    TPagePrinter p;
    p.Orientation = 1;
    p.FrameLines = false;
    p.BeginDoc();
    p.GetCanvas().Brush.Color = clRed;
    // At a sixth this covers 1000 to 1166 across. Scaled with the portrait width of 4961 px it
    // would start at about 1413, outside the image.
    p.GetCanvas().FillRect(Rect(6000, 600, 7000, 1200)); // near the right edge of 297 mm
    QImage img = White(1169, 827);
    {
        QPainterCanvas canvas(&img);
        p.DrawPage(0, canvas, Rect(0, 0, 1169, 827));
    }
    EXPECT_EQ(At(img, 1080, 150), QColor(Qt::red));
    EXPECT_EQ(At(img, 990, 150), QColor(Qt::white));
}

// --- preview ---------------------------------------------------------------------

class Preview : public ::testing::Test {
protected:
    TPagePrinter p;
    TempFolder dir;
    // The dialog works on the writer above. Being declared last, it is destroyed first, while the
    // writer and the folder still exist.
    std::unique_ptr<TDruckvorschau> dlg;

    void Open(int pages, QSize viewport = QSize(1000, 700))
    {
        p.Footer = QStringLiteral("Seite {$PAGE}");
        p.BeginDoc();
        // BeginDoc already makes the first page, so one page break fewer than pages is needed. The
        // footer gives each page a text by which the printing test recognises it.
        for (int i = 1; i < pages; ++i)
            p.NewPage();
        p.EndDoc();
        dlg = std::make_unique<TDruckvorschau>(p, QStringLiteral("Aufmaß"), dir.file("aufmass.pdf"));
        // The 46 px are the height the dialog needs besides the page area, so the given size is
        // that of the viewport.
        dlg->resize(viewport.width(), viewport.height() + 46);
        dlg->show();
        // Layout and scroll ranges settle only when the pending events have run; sizes read
        // earlier would not be the final ones.
        QApplication::processEvents();
    }
    void Key(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // The key goes to the zoom box, not to the dialog: a combo box would use the page and
        // arrow keys to change its own choice, and they have to turn the pages all the same.
        QApplication::sendEvent(dlg->ZoomBox, &press);
    }
    void Wheel(int dy)
    {
        // 120 units are one notch of the wheel; negative values turn it towards the user, which
        // scrolls down.
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(dlg->PageScroll->viewport(), &e);
    }
    void TearDown() override
    {
        // The hooks are global and the lambdas refer to variables of one test. Left in place, they
        // would be called by a later test after those variables are gone.
        PdfFileDialogHook = nullptr;
        OpenPdfHook = nullptr;
    }
};

TEST_F(Preview, ZoomTableScalesAndCentresThePage)
{
    Open(1);
    ASSERT_EQ(dlg->PageScroll->viewport()->size(), QSize(1000, 700));
    EXPECT_EQ(dlg->ZoomBox->count(), 8);
    EXPECT_EQ(dlg->ZoomBox->currentText(), QStringLiteral("Ganze Seite"));
    // Of the 700 px height 37 are kept free around the page, so 663 px show 297 mm. The width
    // follows as 210 * 663 / 297 = 469, plus 37 gives 506.
    EXPECT_DOUBLE_EQ(dlg->PixelsPerMm(), 663.0 / 297);
    EXPECT_EQ(dlg->PagePaint->geometry(), QRect((1000 - 506) / 2, 0, 506, 700));

    dlg->ZoomBox->setCurrentIndex(4); // "100 %"
    // 100 % depends on the screen's resolution: 96 / 25.4 = 3.7795 px per mm, and 210 mm become
    // 794 px. On another resolution the numbers below would not hold.
    ASSERT_EQ(dlg->logicalDpiX(), 96);
    EXPECT_NEAR(dlg->PixelsPerMm(), 3.7795, 1e-4);
    EXPECT_EQ(dlg->PagePaint->width(), 794 + 37);

    dlg->ZoomBox->setCurrentIndex(1); // "Seitenbreite"
    // A window 80 px wide leaves 80 - 37 = 43 px for the page, less than the minimum, so 50 px are
    // used and the scale cannot reach zero or turn negative.
    dlg->resize(80, 746);
    QApplication::processEvents();
    ASSERT_EQ(dlg->PageScroll->viewport()->width(), 80);
    EXPECT_DOUBLE_EQ(dlg->PixelsPerMm(), 50.0 / 210); // at least 50 px of room
}

TEST_F(Preview, KeysAndButtonsTurnThePages)
{
    Open(3);
    EXPECT_EQ(dlg->PageLabel->text(), QStringLiteral("Seite 1 von 3"));
    EXPECT_FALSE(dlg->BackButton->isEnabled());
    Key(Qt::Key_PageDown);
    EXPECT_EQ(dlg->PageLabel->text(), QStringLiteral("Seite 2 von 3"));
    Key(Qt::Key_Right);
    // One press more than there are pages: the page number stops at the last one. It counts from
    // 0, while the label counts from 1.
    Key(Qt::Key_Right);
    EXPECT_EQ(dlg->CurrentPage, 2);
    EXPECT_FALSE(dlg->NextButton->isEnabled());
    dlg->BackButton->click();
    EXPECT_EQ(dlg->CurrentPage, 1);
    // From the second page the first key goes back to page 0, and the next one must stay there.
    Key(Qt::Key_PageUp);
    Key(Qt::Key_Left);
    EXPECT_EQ(dlg->CurrentPage, 0);
    EXPECT_EQ(dlg->findChild<QPushButton*>(QStringLiteral("PdfButton"))->text(),
              QStringLiteral("Als PDF speichern ..."));
}

TEST_F(Preview, WheelScrollsThenTurnsThePage)
{
    Open(2);
    dlg->ZoomBox->setCurrentIndex(7); // "200 %": taller than the window
    QApplication::processEvents();
    QScrollBar* bar = dlg->PageScroll->verticalScrollBar();
    // Without room to scroll, the first notch would already turn the page and the checks below
    // would mean nothing.
    ASSERT_GT(bar->maximum(), 0);
    Wheel(-120);
    EXPECT_EQ(bar->value(), 40);
    // Only a notch at the very end of the scroll range turns the page; anywhere else it scrolls,
    // 40 px each.
    bar->setValue(bar->maximum());
    Wheel(-120);
    EXPECT_EQ(dlg->CurrentPage, 1);
    EXPECT_EQ(bar->value(), 0); // the top of the next page
    Wheel(120);
    EXPECT_EQ(dlg->CurrentPage, 0);
    EXPECT_EQ(bar->value(), bar->maximum()); // the end of the previous page
}

TEST_F(Preview, WriterWithoutPages)
{
    Open(1);
    // The pages are taken away behind the dialog's back, so it has to be told to update. The label
    // keeps to "1 von 1" instead of counting to zero.
    p.Canvas->Pages.clear();
    dlg->UpdatePage();
    EXPECT_EQ(dlg->PageLabel->text(), QStringLiteral("Seite 1 von 1"));
    EXPECT_FALSE(dlg->BackButton->isEnabled());
    EXPECT_FALSE(dlg->NextButton->isEnabled());
    dlg->PrintClick(); // does nothing, opens no dialog
    // Paints at once, with no page there to draw.
    dlg->PagePaint->repaint();
}

TEST_F(Preview, SaveAsPdfWritesAndOpensOrReportsTheFailure)
{
    Open(2);
    QStringList suggested, opened;
    // Takes the place of the file dialog: it notes the proposed name and returns the file the user
    // would have chosen.
    PdfFileDialogHook = [&](QWidget*, const QString& name) {
        suggested << name;
        return dir.file("gespeichert.pdf");
    };
    // Takes the place of the PDF viewer, so the test starts no other program.
    OpenPdfHook = [&](const QString& file) { opened << file; };
    dlg->PdfButton->click();
    EXPECT_EQ(suggested, QStringList{dir.file("aufmass.pdf")});
    EXPECT_EQ(opened, QStringList{dir.file("gespeichert.pdf")});
    EXPECT_EQ(QpdfCheck(dir.file("gespeichert.pdf")).ExitCode, 0);

    // Catches the messages from here on, so that the failure can be read instead of waiting for a
    // click.
    MessageRecorder recorder;
    PdfFileDialogHook = [&](QWidget*, const QString&) { return dir.file("fehlt/x.pdf"); };
    dlg->PdfButton->click();
    ASSERT_EQ(recorder.messages.size(), 1);
    EXPECT_TRUE(recorder.messages[0].startsWith(QLatin1String("PDF-Ausgabe fehlgeschlagen: EFCreateError: ")));
    EXPECT_EQ(recorder.types[0], TMsgDlgType::mtError);
    // The count is still that of the first save: after a failure nothing is opened.
    EXPECT_EQ(opened.size(), 1);

    // An empty name means the dialog was cancelled, which is not a failure and adds no message.
    PdfFileDialogHook = [&](QWidget*, const QString&) { return QString(); }; // cancelled
    dlg->PdfButton->click();
    EXPECT_EQ(recorder.messages.size(), 1);
}

// A report names its PDF without a folder: the file is proposed in the
// user's documents folder, where the take-off PDFs go, never in the
// program's working folder; a name from data names no folder of its own.
TEST_F(Preview, ANameWithoutFolderIsProposedInTheDocumentsFolder)
{
    p.BeginDoc();
    p.EndDoc();
    const struct {
        QString name;
        QString vorschlag;
    } faelle[] = {
        {QStringLiteral("Halle_Entwaesserung.pdf"), ProjekteOrdner() + QStringLiteral("/Halle_Entwaesserung.pdf")},
        {QStringLiteral("../../../../tmp/Ansicht.pdf"), ProjekteOrdner() + QStringLiteral("/________tmp_Ansicht.pdf")},
        {dir.file("aufmass.pdf"), dir.file("aufmass.pdf")},
    };
    for (const auto& f : faelle) {
        TDruckvorschau vorschau(p, QStringLiteral("Bericht"), f.name);
        QStringList vorgeschlagen;
        // Set anew for each case, because it refers to a list that lives for one pass. Returning
        // an empty name cancels, so no file is written into the documents folder.
        PdfFileDialogHook = [&](QWidget*, const QString& name) {
            vorgeschlagen << name;
            return QString();
        };
        vorschau.PdfButton->click();
        EXPECT_EQ(vorgeschlagen, QStringList{f.vorschlag}) << f.name.toStdString();
        // The function on its own must give the same name as the button, so both ways to a
        // proposal agree.
        EXPECT_EQ(VorgeschlagenePdfDatei(f.name), f.vorschlag);
    }
}

TEST_F(Preview, PrintsTheChosenPagesAtTrueSize)
{
    Open(3);
    QPrinter printer(QPrinter::HighResolution);
    // The printer first takes the page setup from the writer; the redirection to a PDF file comes
    // after it.
    dlg->PreparePrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file("druck.pdf"));
    // Page numbers count from 1 here and both ends are included, so 2 to 3 prints two pages.
    ASSERT_TRUE(dlg->PrintPages(printer, 2, 3));
    const QString info = RunTool(QStringLiteral("pdfinfo"), {dir.file("druck.pdf")}).Out;
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +2\n")))) << info.toStdString();
    // A4 is 595 x 842 pt. Small deviations are accepted, since the size passes through the
    // printer's own units.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size: +595[.0-9]* x 84[12][.0-9]* pts \\(A4\\)"))));
    const QString text = PdfText(dir.file("druck.pdf"));
    EXPECT_TRUE(text.contains(QLatin1String("Seite 2")));
    EXPECT_TRUE(text.contains(QLatin1String("Seite 3")));
    EXPECT_FALSE(text.contains(QLatin1String("Seite 1")));
}

TEST_F(Preview, LandscapeWriterPresetsTheLandscapePrinter)
{
    // Must be set before Open, because BeginDoc lays out the first page for the orientation it
    // finds.
    p.Orientation = 1;
    Open(1);
    QPrinter printer;
    dlg->PreparePrinter(printer);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(PrintPageRange, AllOrTheChosenRangeCutAtTheLastPage)
{
    using R = std::pair<int, int>;
    EXPECT_EQ(PrintPageRange(false, 0, 0, 5), R(1, 5));
    // A chosen range without numbers is raised to the first page and does not become empty. In the
    // next case the end of 9 is cut to the last page, 5.
    EXPECT_EQ(PrintPageRange(true, 0, 0, 5), R(1, 1));
    EXPECT_EQ(PrintPageRange(true, 2, 9, 5), R(2, 5));
    EXPECT_EQ(PrintPageRange(true, 3, 3, 5), R(3, 3));
}

} // namespace

// Hatches on paper are the screen's: the same direction, spacing and place
// of the lines (they run through fixed points of the page, not of each
// shape), compared on the page drawn at 96 dpi and its PDF rendered at 96 dpi.
TEST(ReplayHatch, PdfLinesLieWhereTheScreenDrawsThem)
{
    struct Fall {
        const char* name;
        TBrushStyle stil;
        bool dreieck;
        bool fuellen; // FillRect rather than Rectangle
        // Upper left corner in 600 dpi pixels. The corners are uneven on purpose: a hatch that
        // started at each shape's corner would lie differently from one fixed to the page.
        int x0, y0;
    };
    const Fall faelle[] = {
        {"FillRect \\", bsFDiagonal, false, true, 613, 607},
        {"triangle /", bsBDiagonal, true, false, 2411, 631},
        {"Diagonalkreuz", bsDiagCross, false, false, 637, 2419},
        {"triangle \\", bsFDiagonal, true, false, 2437, 2413},
        {"FillRect /", bsBDiagonal, false, true, 619, 4211},
        {"Kreuz", bsCross, false, false, 2431, 4237},
        {"waagerecht", bsHorizontal, true, false, 4219, 643},
        {"senkrecht", bsVertical, false, true, 4241, 2423},
    };
    TPagePrinter p;
    p.FrameLines = false;
    p.BeginDoc();
    TPWCanvas& c = p.GetCanvas();
    // Without outlines the hatch lines are the only dark pixels of a shape.
    c.Pen.Style = psClear;
    c.Brush.Color = clBlack;
    for (const Fall& f : faelle) {
        c.Brush.Style = f.stil;
        if (f.dreieck) {
            // The right angle is at (x0,y0) and both legs are 1500 px long, which is 240 px at 96
            // dpi.
            const QPoint ecken[] = {{f.x0, f.y0}, {f.x0 + 1500, f.y0}, {f.x0, f.y0 + 1500}};
            c.Polygon(ecken, 3);
        } else if (f.fuellen) {
            c.FillRect(Rect(f.x0, f.y0, f.x0 + 1500, f.y0 + 1500));
        } else {
            c.Rectangle(f.x0, f.y0, f.x0 + 1500, f.y0 + 1500);
        }
    }
    // 600 dpi recorded, 96 dpi drawn: A4 is 794 x 1123 pixels.
    QImage bild = White(794, 1123);
    {
        QPainterCanvas canvas(&bild);
        p.DrawPage(0, canvas, Rect(0, 0, 794, 1123));
    }
    TempFolder dir;
    QString error;
    p.SaveToPDF(error, dir.file("schraffur.pdf"));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Smoothing is switched off so that the lines come out fully dark; grey edges would make the
    // brightness threshold below unreliable.
    ASSERT_EQ(RunTool("pdftoppm", {"-r", "96", "-png", "-singlefile", "-aa", "no", "-aaVector", "no",
                                   dir.file("schraffur.pdf"), dir.file("schraffur")})
                  .ExitCode,
              0);
    const QImage pdf(dir.file("schraffur.png"));
    // The images are compared pixel by pixel, so a different size would make the comparison
    // pointless.
    ASSERT_EQ(pdf.size(), bild.size());
    auto dunkel = [](const QImage& img, int x, int y) { return At(img, x, y).lightness() < 128; };
    for (const Fall& f : faelle) {
        // Inside the shape, away from its edges: the dark pixels of each.
        int beide = 0, nurSchirm = 0, nurPdf = 0;
        // The sampled field starts 4 px inside the shape: 613 * 96 / 600 = 98, plus 4 is 102. It
        // is 100 px wide and so stays well within the 240 px of the shape.
        const int x0 = f.x0 * 96 / 600 + 4, y0 = f.y0 * 96 / 600 + 4;
        for (int y = y0; y < y0 + 100; ++y)
            for (int x = x0; x < x0 + 100; ++x) {
                // The slanted side lies where both distances from the field's corner add up to 240
                // - 8 = 232. Stopping at 152 keeps the samples clear of it.
                if (f.dreieck && (x - x0) + (y - y0) > 200 - 8 - 40)
                    continue;
                const bool s = dunkel(bild, x, y), q = dunkel(pdf, x, y);
                beide += s && q;
                // A screen pixel counts as missing if the PDF is light at exactly this place,
                // while a PDF pixel is excused when a dark screen pixel touches it.
                nurSchirm += s && !q;
                // The renderer may draw a one-pixel line a pixel wider.
                bool nahe = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        nahe = nahe || dunkel(bild, x + dx, y + dy);
                nurPdf += q && !nahe;
            }
        // Guards the comparison itself: two empty fields would agree perfectly. The next check
        // allows less than a tenth of the shared pixels to differ, for example fewer than 125 for
        // 1250.
        EXPECT_GT(beide, 1000) << f.name;
        EXPECT_LT(nurSchirm + nurPdf, beide / 10) << f.name << ": " << beide << " both, " << nurSchirm
                                                  << " screen only, " << nurPdf << " PDF only";
    }
}
