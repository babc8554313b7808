// The page writer: geometry, rows, header and footer, macros, the recording
// canvas, and the PDF it writes (content lines, fonts, files).
#include "foundation/PageWrt.h"
#include "foundation/RecordingCanvas.h"
#include "foundation/PascalFormat.h"
#include "foundation/pdf/PdfDocument.h"
#include "pdf/PdfTools.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QBuffer>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// --- geometry ------------------------------------------------------------------

TEST(PageGeometry, A4PortraitWithTheDefaultMargins)
{
    // The writer rounds paper and margins to pixels first and subtracts afterwards. 210 mm is
    // 4960.6 px and becomes 4961, 20 mm is 472.4 and becomes 472, so the print width is 4961 - 2 *
    // 472 = 4017. Converting 170 mm directly would give 4016, which is why positions must be built
    // from the Px methods.
    TPagePrinter p;
    EXPECT_EQ(p.Dpi, 600);
    EXPECT_EQ(p.MMToPixelX(p.GetPaperWidth()), 4961);
    EXPECT_EQ(p.MMToPixelY(p.GetPaperHeight()), 7016);
    EXPECT_EQ(p.MarginLeftPx(), 472);
    EXPECT_EQ(p.MarginBottomPx(), 472);
    EXPECT_EQ(p.PrintWidthPx(), 4017);
    EXPECT_EQ(p.PrintHeightPx(), 6072);
    EXPECT_DOUBLE_EQ(p.GetPrintWidth(), 170);
    EXPECT_DOUBLE_EQ(p.GetPrintHeight(), 257);
    EXPECT_DOUBLE_EQ(p.PixelToMMX(600), 25.4);
    EXPECT_EQ(p.PageCount(), 1); // one empty page before anything is written
}

// Ties go to the even neighbour, so 4.5 becomes 4 while 7.5 becomes 8. Plain rounding half up
// would give 5 and 11 for 4.5 and 10.5. Negative lengths mirror positive ones: -4.5 becomes -4.
TEST(PageGeometry, MillimetresRoundToTheNearestPixelWithTiesToEven)
{
    TPagePrinter p;
    // 600 dpi: these lengths are exactly 4.5, 7.5, 10.5 and 49.5 pixels.
    const std::pair<double, int> cases[] = {{0.1905, 4}, {0.3175, 8}, {0.4445, 10}, {2.0955, 50},
                                            {1.27, 30},  {25.4, 600}, {0.02, 0},    {-0.1905, -4}};
    for (const auto& [mm, px] : cases) {
        EXPECT_EQ(p.MMToPixelX(mm), px) << mm;
        EXPECT_EQ(p.MMToPixelY(mm), px) << mm;
    }
}

// A damaged drawing's coordinates give the outermost pixel on their side,
// not a wrapped one on the other.
TEST(PageGeometry, MillimetresBeyondAnyPixelAreClampedToTheOutermost)
{
    TPagePrinter p;
    // Converting a double outside the int range is undefined in C++, so the limit must be applied
    // before the cast. NaN lies on neither side and has to give 0.
    const std::pair<double, int> cases[] = {{1e82, INT_MAX}, {-1e82, INT_MIN}, {std::nan(""), 0}};
    for (const auto& [mm, px] : cases) {
        EXPECT_EQ(p.MMToPixelX(mm), px) << mm;
        EXPECT_EQ(p.MMToPixelY(mm), px) << mm;
    }
}

TEST(PageGeometry, LandscapeAndDeviceOffsetChangeTheSizes)
{
    TPagePrinter p;
    // Orientation 1 swaps the two paper sides while the margins stay at 472 px, so print width and
    // height trade places: 7016 - 944 = 6072 and 4961 - 944 = 4017.
    p.Orientation = 1;
    EXPECT_DOUBLE_EQ(p.GetPaperWidth(), 297);
    EXPECT_DOUBLE_EQ(p.GetPaperHeight(), 210);
    EXPECT_EQ(p.PrintWidthPx(), 6072);
    EXPECT_EQ(p.PrintHeightPx(), 4017);
    p.Orientation = 0;
    // The offsets are device pixels: 600 px on the right take 25.4 mm off the width and 300 px at
    // the bottom take 12.7 mm off the height. The 100 px at left and top change neither size.
    p.DeviceOffset = {100, 100, 600, 300}; // only right and bottom count
    EXPECT_DOUBLE_EQ(p.GetPageWidth(), 210 - 25.4);
    EXPECT_DOUBLE_EQ(p.GetPageHeight(), 297 - 12.7);
    // The page width left after the offset is 4961 - 600 = 4361 px, and the two margins of 472 px
    // then come off as usual.
    EXPECT_EQ(p.PrintWidthPx(), 4361 - 944);
}

// --- layout --------------------------------------------------------------------

class Writer : public ::testing::Test {
protected:
    TPagePrinter p;

    // Returns the page's ops of one kind in recording order. The pointers do not own anything, so
    // they must not be used after the page is cleared. A page number that does not exist makes
    // at() throw.
    std::vector<const TPWOp*> Ops(int page, TPWOpKind kind) const
    {
        std::vector<const TPWOp*> out;
        for (const auto& op : p.Canvas->Pages.at(size_t(page)))
            if (op->Kind == kind)
                out.push_back(op.get());
        return out;
    }
    // "x,y:text" of every text of the page.
    QStringList Texts(int page) const
    {
        QStringList out;
        for (const TPWOp* op : Ops(page, pwText))
            out << QStringLiteral("%1,%2:%3").arg(op->Points[0].x()).arg(op->Points[0].y()).arg(op->Text);
        return out;
    }
    // Measures in the font the canvas has at the moment of the call. The expected positions below
    // hold only while that is also the font in which the text was recorded.
    int Width(const QString& text) { return p.GetCanvas().TextWidth(text); }
};

TEST_F(Writer, WriteRowOpensTheDocumentWithFrameAndFirstLine)
{
    // A table format lists one column per part, split by a bar: the alignment sign comes first,
    // then the width in millimetres. Here it is one left-aligned column of 50 mm.
    p.TableFormat = QStringLiteral("<50");
    // No BeginDoc is called: the first row opens the document itself, which draws the frame before
    // the text.
    p.WriteRow({QStringLiteral("Dachfläche")});
    EXPECT_TRUE(p.Printing);
    EXPECT_EQ(p.LineHeight, 103); // Courier New 10 pt at 600 dpi: 83 + 83 div 4
    ASSERT_EQ(p.PageCount(), 1);
    // Left-aligned text starts 12 px inside its column, so x is 472 + 12 = 484. The first line
    // begins directly at the top margin.
    EXPECT_EQ(Texts(0), QStringList{"484,472:Dachfläche"});
    // CurrentY counts from the top margin, not from the paper's edge, so after one row it equals
    // one line height.
    EXPECT_EQ(p.CurrentY, 103);
    EXPECT_EQ(p.LineNumber, 1);

    const auto lines = Ops(0, pwLine);
    ASSERT_EQ(lines.size(), 4u);
    // The four lines run clockwise from the top left corner. The far corners are margin plus print
    // size: 472 + 4017 = 4489 and 472 + 6072 = 6544.
    const std::vector<std::vector<QPoint>> frame = {{{472, 472}, {4489, 472}}, {{4489, 472}, {4489, 6544}},
                                                    {{4489, 6544}, {472, 6544}}, {{472, 6544}, {472, 472}}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i]->Points, frame[i]);
        EXPECT_EQ(lines[i]->PenWidth, 4);
        EXPECT_EQ(lines[i]->PenColor, clBlack);
        EXPECT_TRUE(lines[i]->Outline);
        EXPECT_FALSE(lines[i]->Fill);
    }
    // The 4 px pen belongs to the frame alone. Without putting the width back, everything the body
    // draws afterwards would be as thick as the frame.
    EXPECT_EQ(p.GetCanvas().Pen.Width, 1);
}

TEST_F(Writer, NewPageOnAClosedWriterGivesTwoPages)
{
    p.Header = QStringLiteral("Aufmaß");
    p.Footer = QStringLiteral("Seite {$PAGE}");
    // On a writer that is not printing yet, NewPage first opens the document, which makes page 1,
    // and then starts the page that was asked for.
    p.NewPage();
    ASSERT_EQ(p.PageCount(), 2);
    EXPECT_EQ(p.PageNumber, 2);
    EXPECT_EQ(p.Canvas->Pages[0].size(), 6u); // header, footer and the four frame lines
    // Header centred over the print width in the top margin: (472 - 103) div 2 = 184.
    const int hx = 472 + (4017 - Width(QStringLiteral("Aufmaß"))) / 2;
    // The footer sits as far below the print area as the header sits inside the top margin: 472 +
    // 6072 + 184 = 6728. It has the default left alignment and so starts at 472 + 12 = 484.
    EXPECT_EQ(Texts(0), (QStringList{QStringLiteral("%1,184:Aufmaß").arg(hx), "484,6728:Seite 1"}));
    EXPECT_EQ(Texts(1), (QStringList{QStringLiteral("%1,184:Aufmaß").arg(hx), "484,6728:Seite 2"}));
    EXPECT_EQ(p.CurrentY, 0);
    EXPECT_EQ(p.LineNumber, 0);
    EXPECT_FALSE(p.InHeaderFooter);
}

TEST(PageWriterCreateFor, IgnoresItsFileAndRecordsLikeAPlainWriter)
{
    // The buffer is declared before the writer that gets its address, so it is destroyed after it.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    auto logged = TPagePrinter::CreateFor(&file);
    TPagePrinter plain;
    // Both writers go through the same calls, a row and then a page break, so a difference in page
    // count or in the number of ops can come only from CreateFor.
    for (TPagePrinter* p : {logged.get(), &plain}) {
        p->TableFormat = QStringLiteral("<50");
        p->WriteRow({QStringLiteral("Grat")});
        p->NewPage();
    }
    EXPECT_EQ(logged->PageCount(), plain.PageCount());
    EXPECT_EQ(logged->Canvas->Pages[0].size(), plain.Canvas->Pages[0].size());
    EXPECT_EQ(file.size(), 0);
}

TEST_F(Writer, APageHoldsFiftyEightLinesThenBreaks)
{
    p.TableFormat = QStringLiteral("<20|<20");
    // A line is 103 px high and the print area 6072 px, so 58 whole lines fit (5974 px) and a 59th
    // would end at 6077. The row with index 58 therefore opens page 2.
    for (int i = 0; i < 59; ++i)
        p.WriteRow({QString::number(i), QStringLiteral("{$LINE}")});
    ASSERT_EQ(p.PageCount(), 2);
    const QStringList first = Texts(0);
    // Each row records two texts, so odd indices hold the second column, which starts at 472 + 472
    // + 12 = 956. The line macro counts from 0 and starts again at 0 on the new page.
    ASSERT_EQ(first.size(), 2 * 58);
    EXPECT_EQ(first[0], "484,472:0");
    EXPECT_EQ(first[1], "956,472:0"); // the line number of the first body line
    EXPECT_EQ(first[3], "956,575:1");
    EXPECT_EQ(first.last(), QStringLiteral("956,%1:57").arg(472 + 5871));
    EXPECT_EQ(Texts(1), (QStringList{"484,472:58", "956,472:0"}));
}

TEST_F(Writer, MacrosInBodyHeaderAndFooter)
{
    p.Title = QStringLiteral("Muster & Sohn");
    p.TableFormat = QStringLiteral("<100");
    p.WriteRow({QStringLiteral("{$TITLE} {$PAGE}/{$LINE} {$DATE} {$TIME}")});
    const QString date = FormatDateTime(QStringLiteral("dd.mm.yyyy"), QDateTime::currentDateTime());
    const QString text = Ops(0, pwText).at(0)->Text;
    // The row is the first on page 1, hence 1/0. Of the time only the form is checked, because its
    // value depends on when the test runs; the date is compared separately.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Muster & Sohn 1/0 \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"))
                    .match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(text.contains(date));
}

TEST_F(Writer, ThreePartFooterAlignsLeftCentreAndRightWithPad)
{
    const double w = p.GetPrintWidth();
    // FloatToStr writes a decimal comma, and the format parser has to accept it. With 170 mm of
    // print width the parts are 42.5, 85 and 42.5 mm.
    p.FooterFormat = QLatin1Char('<') + FloatToStr(w / 4) + QStringLiteral("|^") + FloatToStr(w / 2) +
                     QStringLiteral("|>") + FloatToStr(w / 4);
    EXPECT_EQ(p.FooterFormat, QStringLiteral("<42,5|^85|>42,5"));
    p.Footer = QStringLiteral("{$DATE}|Projekt Musterhaus|Seite {$PAGE}");
    p.BeginDoc();
    const QStringList texts = Texts(0);
    ASSERT_EQ(texts.size(), 3);
    // Each column width is rounded to pixels on its own and then added up: 1004 + 2008 + 1004 =
    // 4016, one pixel less than the print width. The right-hand text ends 12 px before that sum,
    // not before the print area's edge.
    const int quarter = p.MMToPixelX(42.5), half = p.MMToPixelX(85);
    // The left cell holds the current date, so only its position is compared.
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("484,6728:")));
    EXPECT_EQ(texts[1], QStringLiteral("%1,6728:Projekt Musterhaus")
                            .arg(472 + quarter + (half - Width(QStringLiteral("Projekt Musterhaus"))) / 2));
    EXPECT_EQ(texts[2], QStringLiteral("%1,6728:Seite 1")
                            .arg(472 + quarter + half + quarter - Width(QStringLiteral("Seite 1")) - 12));
}

TEST_F(Writer, ColumnSpecificationsGiveWidthAndAlignment)
{
    p.BeginDoc();
    // A column without a usable number ("<", "x" or an empty one) falls back to 600 px, one inch.
    // Comma and point both work as decimal sign, spaces are skipped, and "-20" is as wide as 20
    // mm. Several columns add up after rounding: 12.5 mm is 295 px and 7 mm is 165 px.
    const std::pair<const char*, int> cases[] = {
        {"<", 600}, {">30", 709}, {"^30,5", 720}, {" >30.5 ", 720}, {"x", 600}, {"-20", 472}, {"", 600},
        {"<12,5|>7", 295 + 165},
    };
    for (const auto& [column, width] : cases) {
        // Even with no text at all, the columns move CurrentX on. Each call starts again at the
        // left margin, so the difference is the width of this format alone.
        p.WriteFormatted(QString(), QString::fromLatin1(column));
        EXPECT_EQ(p.CurrentX - p.MarginLeftPx(), width) << column;
    }
    // Right-aligned: ends 12 px inside the column; centred keeps its offset.
    p.Canvas->Pages.back().clear();
    // The texts still land at y = 472 although eight calls came before: WriteFormatted moves only
    // across, while the step to the next line belongs to WriteRow.
    p.WriteFormatted(QStringLiteral("ab|ab"), QStringLiteral(">30|^30"));
    EXPECT_EQ(Texts(0), (QStringList{QStringLiteral("%1,472:ab").arg(472 + 709 - Width("ab") - 12),
                                     QStringLiteral("%1,472:ab").arg(472 + 709 + (709 - Width("ab")) / 2)}));
}

TEST_F(Writer, CellsBeyondTheColumnsAreDroppedAndLongCellsCut)
{
    p.BeginDoc();
    // Drops the recorded frame and texts so that only the next call's output is compared. The
    // writer's position is not part of the page and stays as it was.
    p.Canvas->Pages.back().clear();
    p.WriteFormatted(QStringLiteral("a|b|c"), QStringLiteral("<20|<20"));
    EXPECT_EQ(Texts(0), (QStringList{"484,472:a", "956,472:b"}));
    // The opposite case: one cell for three columns. The empty columns still take their 472 px
    // each, so whatever follows on the line stays in place.
    p.WriteFormatted(QStringLiteral("a"), QStringLiteral("<20|<20|<20"));
    EXPECT_EQ(p.CurrentX, 472 + 3 * 472);

    p.Canvas->Pages.back().clear();
    // Courier: every character is 1229/2048 of 83 px, so 10 mm (236 px) hold four.
    p.WriteFormatted(QStringLiteral("Dachfläche Nord|Ost"), QStringLiteral("<10|<0,5"));
    EXPECT_EQ(Texts(0), QStringList{"484,472:Dach"});
}

TEST_F(Writer, LandscapeFrameAndDefaultHeaderWidth)
{
    p.Orientation = 1;
    p.Header = QStringLiteral("Ansicht");
    p.BeginDoc();
    const auto lines = Ops(0, pwLine);
    ASSERT_EQ(lines.size(), 4u);
    // The second frame line is the right edge, so it shows both swapped sizes at once: x from the
    // print width of 6072, y from the height of 4017.
    EXPECT_EQ(lines[1]->Points, (std::vector<QPoint>{{472 + 6072, 472}, {472 + 6072, 472 + 4017}}));
    EXPECT_EQ(Texts(0), QStringList{QStringLiteral("%1,184:Ansicht").arg(472 + (6072 - Width("Ansicht")) / 2)});
}

TEST_F(Writer, HeaderFontIsRestoredAfterTheHeader)
{
    p.Header = QStringLiteral("Kopf");
    // The font is set before BeginDoc on purpose: 14 pt at 600 dpi is 14 * 600 / 72 = 116.7,
    // recorded as 117 px.
    p.GetCanvas().Font.SetSize(14);
    p.GetCanvas().Font.Style = fsBold;
    p.BeginDoc();
    EXPECT_EQ(Ops(0, pwText).at(0)->FontHeight, 117); // the header takes the font the document begins with
    EXPECT_EQ(p.GetCanvas().Font.Size(), 14);
    EXPECT_EQ(p.GetCanvas().Font.Style, unsigned(fsBold));
}

TEST_F(Writer, HeaderAndFooterKeepTheDocumentsFontOnEveryPage)
{
    p.Header = QStringLiteral("Kopf");
    p.Footer = QStringLiteral("Seite {$PAGE}");
    p.BeginDoc();
    // The body changes font between pages, as a report's headings do.
    const std::pair<int, TFontStyles> koerper[] = {{30, fsBold}, {14, fsBold | fsUnderline}, {8, 0}};
    // The font changes before each page break, so the header and footer that NewPage writes would
    // come out in the body's font if the writer did not switch to the one kept from BeginDoc.
    for (const auto& [groesse, stil] : koerper) {
        p.GetCanvas().Font.SetSize(groesse);
        p.GetCanvas().Font.Style = stil;
        p.NewPage();
    }
    ASSERT_EQ(p.PageCount(), 4);
    for (int seite = 0; seite < p.PageCount(); ++seite) {
        const auto texte = Ops(seite, pwText);
        ASSERT_EQ(texte.size(), 2u) << seite;
        for (const TPWOp* op : texte) {
            // Everything is compared with the header of the first page, which was written before
            // the body touched the font.
            EXPECT_EQ(op->FontHeight, Ops(0, pwText).at(0)->FontHeight) << seite << " " << op->Text.toStdString();
            EXPECT_FALSE(op->Bold || op->Underline) << seite;
        }
        // The footer line sits at the same height on every page.
        EXPECT_EQ(texte[1]->Points, Ops(0, pwText).at(1)->Points) << seite;
    }
    EXPECT_EQ(p.GetCanvas().Font.Size(), 8) << "the body's font is back after each header";
}

// --- recording canvas ---------------------------------------------------------------

TEST(PageCanvas, RecordsShapesWithTheirStyle)
{
    TPWCanvas c(600);
    c.Pen.Color = clRed;
    // Width 0 is the thinnest pen, not an invisible one: it is recorded as 1 px. Only the style
    // psClear takes the outline away.
    c.Pen.Width = 0;
    c.Brush.Color = clYellow;
    c.MoveTo(10, 10);
    c.LineTo(20, 10);
    c.LineTo(20, 30);
    // Line also moves the pen position to its end, so the LineTo after it starts at (3,4) and not
    // at (20,30).
    c.Line(1, 2, 3, 4);
    c.LineTo(5, 6);
    const QPoint tri[] = {{0, 0}, {10, 0}, {5, 5}};
    c.Polygon(tri, 3);
    c.Polyline(tri, 3);
    // Too few points record nothing: neither this single-point polyline nor the empty polygon
    // below appears in the list.
    c.Polyline(tri, 1);
    c.Polygon(tri, 0);
    // The corner radii are not kept; the op is an ordinary rectangle.
    c.RoundRect(1, 1, 50, 40, 8, 8);
    c.Ellipse(5, 5, 15, 25);
    c.Brush.Style = bsClear;
    // With a clear brush a FillRect has nothing to paint and is dropped, whereas the Rectangle
    // after it still has its outline and is recorded without fill.
    c.FillRect(Rect(0, 0, 5, 5));
    c.Rectangle(0, 0, 5, 5);
    c.Pen.Style = psClear;
    c.Brush.Style = bsSolid;
    c.FillRect(Rect(0, 0, 5, 5));
    c.Arc(0, 0, 10, 10, 0, 0, 10, 10); // not recorded

    const TPWPage& ops = c.CurrentPage();
    // Kinds and points are compared as one list, so a dropped or an extra op shows at once. The
    // style checks below use indices into this list and move if a call is added above.
    std::vector<std::pair<TPWOpKind, std::vector<QPoint>>> got;
    for (const auto& op : ops)
        got.push_back({op->Kind, op->Points});
    const std::vector<std::pair<TPWOpKind, std::vector<QPoint>>> want = {
        {pwLine, {{10, 10}, {20, 10}}}, {pwLine, {{20, 10}, {20, 30}}}, {pwLine, {{1, 2}, {3, 4}}},
        {pwLine, {{3, 4}, {5, 6}}},     {pwPolygon, {{0, 0}, {10, 0}, {5, 5}}},
        {pwPolyline, {{0, 0}, {10, 0}, {5, 5}}}, {pwRectangle, {{1, 1}, {50, 40}}},
        {pwEllipse, {{5, 5}, {15, 25}}}, {pwRectangle, {{0, 0}, {5, 5}}}, {pwFillRect, {{0, 0}, {5, 5}}}};
    EXPECT_EQ(got, want);

    EXPECT_EQ(ops[0]->PenColor, clRed);
    EXPECT_EQ(ops[0]->PenWidth, 1);
    EXPECT_FALSE(ops[0]->Fill);
    EXPECT_TRUE(ops[4]->Fill);     // polygon with a solid brush
    EXPECT_FALSE(ops[5]->Fill);    // a polyline never fills
    EXPECT_EQ(ops[4]->BrushColor, clYellow);
    EXPECT_FALSE(ops[8]->Fill);    // clear brush
    EXPECT_TRUE(ops[8]->Outline);
    EXPECT_FALSE(ops[9]->Outline); // a fill rectangle has no outline
    EXPECT_TRUE(ops[9]->Fill);
}

TEST(PageCanvas, TextIsMeasuredWithTheEmbeddedFont)
{
    TPWCanvas c(600);
    c.Font.Name = QStringLiteral("Courier New");
    c.Font.SetSize(10);
    c.Font.Color = clBlue;
    const auto mono = TTrueTypeFont::Load(TFontCache::Instance().Find(QStringLiteral("Courier New"), false, false));
    // The width is rounded once for the whole string: 3 * 1229 * 83 / 2048 = 149.4, so 149.
    // Rounding each character to 50 px first would give 150, and the error would grow with the
    // text.
    EXPECT_EQ(c.TextWidth(QStringLiteral("abc")), std::lround(3 * 1229 * 83 / 2048.0));
    EXPECT_EQ(c.TextHeight(QStringLiteral("abc")),
              std::lround(mono->WinAscent * 83.0 / 2048) + std::lround(mono->WinDescent * 83.0 / 2048));
    // Orientation is in tenths of a degree, counter-clockwise, so 900 is recorded as an angle of
    // 90.
    c.Font.Orientation = 900;
    c.Font.Style = fsBold | fsUnderline;
    c.TextOut(100, 200, QStringLiteral("Wand"));
    const TPWOp& op = *c.CurrentPage().back();
    EXPECT_EQ(op.Kind, pwText);
    EXPECT_EQ(op.Points, std::vector<QPoint>{QPoint(100, 200)});
    EXPECT_EQ(op.FontName, QStringLiteral("Courier New"));
    EXPECT_EQ(op.FontHeight, 83);
    EXPECT_EQ(op.Ascent, std::lround(mono->WinAscent * 83.0 / 2048));
    EXPECT_DOUBLE_EQ(op.Angle, 90);
    EXPECT_TRUE(op.Bold);
    EXPECT_TRUE(op.Underline);
    EXPECT_FALSE(op.Italic);
    EXPECT_EQ(op.FontColor, clBlue);

    // A font handed over from the screen keeps its size in points.
    TFont screen;
    screen.SetSize(12);
    // Taking over the pixel height would shrink the text: 12 pt are 16 px at 96 dpi but 12 * 600 /
    // 72 = 100 px here. The canvas therefore has to work the height out again at its own
    // resolution.
    c.Font = screen;
    c.TextOut(0, 0, QStringLiteral("x"));
    EXPECT_EQ(c.CurrentPage().back()->FontHeight, 100);
}

TEST(TestCanvas, KeepsCallsWithStateAndFixedMetrics)
{
    RecordingCanvas c;
    c.Font.SetHeight(-20);
    // The metrics depend on no installed font: at a height of 20 each character counts 10 px, so
    // four give 40.
    EXPECT_EQ(c.TextExtent(QStringLiteral("abcd")), QSize(40, 20));
    c.Pen.Color = clRed;
    c.MoveTo(1, 2);
    c.LineTo(3, 4);
    c.Pen.Width = 3;
    const QPoint pts[] = {{0, 0}, {5, 0}, {5, 5}};
    c.Polygon(pts, 3);
    c.TextOut(7, 8, QStringLiteral("Traufe"));
    // Only drawing calls enter the log. Setting pen or font and measuring text leave no entry; the
    // state travels with each call instead, which is why the LineTo has the red pen and the
    // Polygon the width of 3.
    EXPECT_EQ(c.Log().join(QLatin1Char(' ')).toStdString(),
              "MoveTo(1,2) LineTo(3,4) Polygon(0,0 5,0 5,5) TextOut(7,8,\"Traufe\")");
    // Neither Polygon nor TextOut moves the pen position, so it is still the end of the LineTo.
    EXPECT_EQ(c.PenPos(), QPoint(3, 4));
    EXPECT_EQ(c.Calls[1].Pen.Color, clRed);
    EXPECT_EQ(c.Calls[2].Pen.Width, 3);
}

// --- PDF content ------------------------------------------------------------------

TPdfOptions Plain()
{
    TPdfOptions o;
    // With compression off the content stream is readable text, and the tests can compare its
    // operators line by line.
    o.CompressContent = false;
    return o;
}

class PageWriterPdf : public ::testing::Test {
protected:
    TPagePrinter p;
    TPdfDocument doc{Plain()};

    // Without the frame a page holds just what the test draws, so whole content lists can be
    // compared. This also works without BeginDoc, because the writer starts with one empty page.
    void SetUp() override { p.FrameLines = false; }
    // The content lines of a page written by the page writer.
    QStringList Content(int page = 0)
    {
        // Each call writes all pages into the same document again, so a test calls Content once
        // and keeps the list.
        p.WritePdf(doc);
        return QString::fromLatin1(doc.Page(page).Content()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    TPWCanvas& c() { return p.GetCanvas(); }
};

TEST_F(PageWriterPdf, FrameLinesInPoints)
{
    p.FrameLines = true;
    p.BeginDoc();
    // The frame pen is wide: round caps and joins, as on the screen, set once.
    EXPECT_EQ(Content().mid(0, 7), (QStringList{"0 0 0 RG", "0.48 w", "1 J 1 j", "56.64 785.25 m 538.68 785.25 l S",
                                                 "0 0 0 RG", "0.48 w", "538.68 785.25 m 538.68 56.61 l S"}));
}

TEST_F(PageWriterPdf, FilledRectangleCoversExactlyTheRecordedArea)
{
    c().Brush.Color = clRed;
    c().FillRect(Rect(472, 472, 944, 944));
    // A PDF rectangle starts at its lower left corner, so y comes from the bottom edge: 841.89 -
    // 944 * 0.12 = 728.61. Both sides are 472 * 0.12 = 56.64 pt.
    EXPECT_EQ(Content(), (QStringList{"1 0 0 rg", "0.12 w", "56.64 728.61 56.64 56.64 re", "f"}));
}

TEST_F(PageWriterPdf, DottedLinesStayDottedAndTheNextSolidOneIsSolidAgain)
{
    c().Pen.Style = psDot;
    c().MoveTo(472, 472);
    c().LineTo(944, 472);
    // A dash pattern stays in force in a PDF until it is replaced, so the solid line has to write
    // an empty one first. It starts at (944,472), where the dotted one ended.
    c().Pen.Style = psSolid;
    c().LineTo(944, 944);
    ASSERT_EQ(c().CurrentPage().size(), 2u);
    EXPECT_EQ(c().CurrentPage()[0]->PenStyle, psDot);
    EXPECT_EQ(Content(), (QStringList{"0 0 0 RG", "0.12 w", "[0.5 1] 0 d", "56.64 785.25 m 113.28 785.25 l S",
                                      "0 0 0 RG", "0.12 w", "[] 0 d", "113.28 785.25 m 113.28 728.61 l S"}));
}

TEST_F(PageWriterPdf, EllipseIsFourCurves)
{
    c().Pen.Width = 2;
    c().Brush.Color = clWhite;
    c().Ellipse(472, 472, 944, 944);
    // The centre is 708 px, or 84.96 pt, and the radius 236 px, or 28.32 pt. The curve starts at
    // three o'clock and runs over the top. Its control points lie about 0.5523 of the radius away:
    // 756.93 + 15.64 = 772.57.
    EXPECT_EQ(Content(), (QStringList{"0 0 0 RG", "1 1 1 rg", "0.24 w", "1 J 1 j", "113.28 756.93 m",
                                      "113.28 772.57 100.601 785.25 84.96 785.25 c",
                                      "69.319 785.25 56.64 772.57 56.64 756.93 c",
                                      "56.64 741.289 69.319 728.61 84.96 728.61 c",
                                      "100.601 728.61 113.28 741.289 113.28 756.93 c", "b"}));
}

TEST_F(PageWriterPdf, PaintOperatorsFollowFillOutlineAndClosing)
{
    const QPoint tri[] = {{0, 0}, {600, 0}, {300, 600}};
    c().Polygon(tri, 3);       // fill and outline, closed
    c().Polyline(tri, 3);      // never filled, open
    c().Pen.Style = psClear;
    c().Polygon(tri, 3);       // fill only
    c().Line(0, 0, 600, 600);  // a line without pen writes nothing
    c().Pen.Style = psSolid;
    c().Brush.Style = bsClear;
    c().Rectangle(0, 0, 600, 600); // outline only, closed
    c().Brush.Style = bsSolid;
    c().Polygon(tri, 3, true); // the non-zero rule
    QStringList painted;
    // A polygon or polyline has its paint operator on a line of its own, a single line has it at
    // the end of its path. Both forms are collected, so the missing " l S" shows that the line
    // without a pen wrote nothing.
    for (const QString& line : Content())
        if (QStringList{"b", "b*", "B", "f", "f*", "s", "S", "n"}.contains(line) || line.endsWith(QLatin1String(" l S")))
            painted << line;
    // A polygon fills by its own rule: alternate (even-odd) unless it asked for winding.
    EXPECT_EQ(painted, (QStringList{"b*", "S", "f*", "s", "b"}));
}

// A square with a cut-out running the same way, and a pentagram: even-odd
// leaves the hole and the star's centre open, winding fills them, in the
// PDF as on the screen.
TEST_F(PageWriterPdf, FillRuleOfAPolygonIsKept)
{
    // One list of points holds both squares, each closed by repeating its first corner. A point in
    // the inner square is enclosed twice in the same direction: two is even, so alternate leaves
    // it open; two is not zero, so winding fills it.
    const QPoint square[] = {{0, 0}, {900, 0}, {900, 900}, {0, 900}, {0, 0},
                             {300, 300}, {600, 300}, {600, 600}, {300, 600}, {300, 300}};
    c().Pen.Style = psClear;
    c().Polygon(square, 10);
    c().Polygon(square, 10, true);
    // A hatch is drawn as lines cut to the shape, so the fill rule must go into the clipping
    // operator: W* for alternate, W for winding.
    c().Brush.Style = bsCross;
    c().Polygon(square, 10);
    c().Polygon(square, 10, true);
    const auto& ops = c().CurrentPage();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_FALSE(ops[0]->Winding);
    EXPECT_TRUE(ops[1]->Winding);
    const QStringList lines = Content();
    EXPECT_EQ(lines.count("f*"), 1);
    EXPECT_EQ(lines.count("f"), 1);
    EXPECT_EQ(lines.count("W* n"), 1);
    EXPECT_EQ(lines.count("W n"), 1);
}

// Wide pens get round caps and joins, thin ones butt and miter; the PDF says
// so only when it changes.
TEST_F(PageWriterPdf, PenCapsAndJoinsFollowThePenWidth)
{
    c().Pen.Width = 96;
    c().Line(0, 0, 600, 0);
    c().Line(0, 100, 600, 100);
    // Going back to a thin pen must be written out, since the round caps would otherwise stay in
    // force. A page that begins with a thin pen needs nothing, because butt and miter are the PDF
    // defaults.
    c().Pen.Width = 1;
    c().Line(0, 200, 600, 200);
    c().Pen.Width = 3;
    c().Pen.Style = psClear;
    c().Rectangle(0, 0, 10, 10); // no outline: caps do not matter
    QStringList caps;
    for (const QString& line : Content())
        if (line.endsWith(QLatin1String(" J 1 j")) || line.endsWith(QLatin1String(" J 0 j")))
            caps << line;
    EXPECT_EQ(caps, (QStringList{"1 J 1 j", "0 J 0 j"}));
}

TEST_F(PageWriterPdf, HatchedFillsStayHatched)
{
    c().Brush.Style = bsDiagCross;
    c().Brush.Color = clBlack;
    c().Rectangle(0, 0, 600, 600);
    const QStringList lines = Content();
    EXPECT_FALSE(lines.contains("0 0 0 rg")); // no solid black area
    // Both directions of the cross share a single clipping path.
    EXPECT_EQ(lines.count("W n"), 1);
    EXPECT_EQ(lines.count("0.75 w"), 1) << "one screen pixel at 96 dpi, not a hairline";
    EXPECT_GT(lines.filter(QRegularExpression(QStringLiteral(" l S$"))).size(), 10);
    EXPECT_EQ(lines.last(), "s"); // the outline over the hatch
}

TEST_F(PageWriterPdf, FontsAreRegisteredOncePerFamilyAndStyle)
{
    c().Font.Name = QStringLiteral("Courier New");
    c().Font.Style = fsBold;
    c().TextOut(100, 100, QStringLiteral("fett"));
    c().TextOut(100, 200, QStringLiteral("auch fett"));
    c().Font.Style = 0;
    c().TextOut(100, 300, QStringLiteral("normal"));
    // An unknown family falls back to the sans font and counts as a font of its own. Names are
    // given in order of first use, so the bold face is F0, the regular one F1 and the substitute
    // F2.
    c().Font.Name = QStringLiteral("Nonexistent Family");
    c().TextOut(100, 400, QStringLiteral("Ersatz"));
    const QStringList lines = Content();
    ASSERT_EQ(doc.FontCount(), 3);
    EXPECT_EQ(doc.FontResourceName(0), QStringLiteral("F0"));
    EXPECT_EQ(QFileInfo(doc.Font(0).File).fileName(), QStringLiteral("LiberationMono-Bold.ttf"));
    EXPECT_EQ(QFileInfo(doc.Font(1).File).fileName(), QStringLiteral("LiberationMono-Regular.ttf"));
    EXPECT_EQ(QFileInfo(doc.Font(2).File).fileName(), QStringLiteral("LiberationSans-Regular.ttf"));
    EXPECT_EQ(lines.filter(QStringLiteral("/F0 10 Tf")).size(), 2);
    EXPECT_EQ(lines.filter(QStringLiteral("/F1 10 Tf")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("/F2 10 Tf")).size(), 1);
}

TEST_F(PageWriterPdf, TurnedTextStartsOneAscentToTheRight)
{
    c().Font.Name = QStringLiteral("Arial");
    c().Font.Orientation = 900;
    c().Font.Color = clRed;
    c().TextOut(1000, 2000, QStringLiteral("Traufe"));
    // The recorded point is the top left corner of the text, while PDF places text by its
    // baseline. Turned by 90 degrees, the baseline lies one ascent to the right of that point
    // instead of below it.
    const int ascent = c().CurrentPage().back()->Ascent;
    const QStringList lines = Content();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "1 0 0 rg");
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("BT /F0 10 Tf 0 1 -1 0 ") +
                                    QString::fromLatin1(PdfNumber((1000 + ascent) * 0.12)) + QLatin1Char(' ') +
                                    QString::fromLatin1(PdfNumber(841.8897637795 - 2000 * 0.12)) + QLatin1String(" Tm <")))
        << lines[1].toStdString();
}

TEST_F(PageWriterPdf, LandscapePagesAndPicturesEmbeddedOnce)
{
    p.Orientation = 1;
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::green);
    p.BeginDoc();
    c().AddImage(Rect(600, 600, 1800, 1200), logo);
    p.NewPage();
    c().AddImage(Rect(600, 600, 1800, 1200), logo);
    // The picture measures 1200 x 600 px, or 144 x 72 pt, and its lower edge is at 595.276 - 1200
    // * 0.12 = 451.276. The second page refers to the same Im0 as the first, so the picture data
    // is stored once.
    EXPECT_EQ(Content(1), QStringList{"q 144 0 0 72 72 451.276 cm /Im0 Do Q"});
    EXPECT_EQ(doc.ImageCount(), 1);
    EXPECT_NEAR(doc.Page(0).WidthPt(), 841.89, 0.001);
    EXPECT_NEAR(doc.Page(0).HeightPt(), 595.276, 0.001);
}

// --- PDF files ----------------------------------------------------------------------

TEST(PageWriterFile, ReportReadsBackWithUmlautsAndEuro)
{
    TempFolder dir;
    TPagePrinter p;
    p.Footer = QStringLiteral("Seite {$PAGE}");
    p.TableFormat = QStringLiteral("<80|>40");
    const QStringList rows = {QStringLiteral("Dachfläche Süd"), QStringLiteral("Übermaß Gaube"),
                              QStringLiteral("Preis in €")};
    for (const QString& r : rows)
        p.WriteRow({r, QStringLiteral("12,500 qm")});
    p.NewPage();
    p.WriteRow({QStringLiteral("Straße"), QStringLiteral("1.234,56 €")});
    p.EndDoc();

    const QString file = dir.file("bericht.pdf");
    // The text starts out filled to show that a successful save clears it; callers can tell
    // success by an empty text.
    QString error = QStringLiteral("alt");
    p.SaveToPDF(error, file);
    EXPECT_EQ(error, QString());
    const ToolResult check = QpdfCheck(file);
    EXPECT_EQ(check.ExitCode, 0) << check.Out.toStdString() << check.Err.toStdString();
    const QString text = PdfText(file, true);
    // The number of spaces between the columns depends on the text extraction, so the pattern
    // accepts one or more.
    for (const QString& r : rows)
        EXPECT_TRUE(text.contains(QRegularExpression(QRegularExpression::escape(r) + QStringLiteral(" +12,500 qm"))))
            << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Straße +1.234,56 €"))));
    EXPECT_TRUE(text.contains(QLatin1String("Seite 2")));
    // The plus sign follows the tag that marks an embedded subset, so this checks that the font
    // travels with the file.
    EXPECT_TRUE(RunTool(QStringLiteral("pdffonts"), {file}).Out.contains(QLatin1String("+LiberationMono")));
}

TEST(PageWriterFile, FailuresEndInTheErrorTextAndLeaveTheOldFile)
{
    TempFolder dir;
    TPagePrinter p;
    p.WriteRow({QStringLiteral("x")});
    QString error;
    p.SaveToPDF(error, dir.file("fehlt/bericht.pdf"));
    EXPECT_TRUE(error.startsWith(QLatin1String("EFCreateError: "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("bericht.pdf")));

    const QString old = dir.file("alt.pdf");
    WriteFileBytes(old, "alter Bericht");
    // A folder already has the target's name, so the finished file cannot take its place.
    QDir(dir.path()).mkdir(QStringLiteral("ordner.pdf"));
    p.SaveToPDF(error, dir.file("ordner.pdf"));
    // The text still holds the first failure at the time of the call. A successful save would have
    // emptied it.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadFileBytes(old), QByteArray("alter Bericht"));
    // The exact list also shows that neither failed save left a partly written file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"alt.pdf", "test.log"}));
}

} // namespace

// A font size read from outside bytes may be anything; the height must not
// overflow.
TEST(FontSize, MulDivGivesMinusOneWhenTheResultDoesNotFit)
{
    // 10 * 96 / 72 is 13.3 and gives 13; a divisor of 0 gives -1. INT_MIN / 1 would fit into an
    // int but counts as out of range too, so the smallest int is no possible result.
    const struct {
        int a, b, c, expected;
    } cases[] = {
        {10, 96, 72, 13}, {-10, 96, 72, -13}, {5, 3, 0, -1},
        {INT_MIN, 96, 72, -1}, {INT_MAX, 96, 72, -1}, {INT_MIN, 1, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
    TFont font;
    font.SetSize(INT_MIN);
    // The overflow gives -1, and a height carries the opposite sign of its size, so the font ends
    // up 1 px high instead of with a wrapped value.
    EXPECT_EQ(font.Height(), 1);
}
