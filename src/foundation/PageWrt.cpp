/*
 * Records drawing calls as operations in device pixels, lays out text lines and table columns on
 * top of them, and plays the pages back onto a screen canvas, into a PDF or as command text.
 * TPWCanvas copies pen, brush and font into each operation as it is recorded, so later changes
 * don't reach back. The layout half moves CurrentX and CurrentY and starts pages itself, with
 * header, footer and frame drawn before the body. Replay and PDF both read the same operations,
 * one scaling them to a rectangle, the other converting them to points with y turned upward.
 */
#include "foundation/PageWrt.h"

#include "foundation/PascalFormat.h"
#include "foundation/pdf/PdfDocument.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace {

// Pixels from a damaged drawing's coordinates stay integers: out of range
// is clamped rather than undefined.
int RoundEven(double v)
{
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // NaN has to be caught before the clamp, which would pass it on to the cast.
    const double r = std::nearbyint(v);
    if (std::isnan(r))
        return 0;
    return int(std::clamp(r, double(INT_MIN), double(INT_MAX)));
}

// Halved, rounded toward minus infinity.
int HalfDown(int v)
{
    // Integer division would cut toward zero: -3 gives -2 here, not -1.
    return int(std::floor(v / 2.0));
}

QString StyleFlag(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// Decides by name only: a family the cache can't find in this style becomes Arial. PageFontFile
// goes on from there to a file and may still come back invalid, which callers have to check.
QString PageFontFamily(const QString& family, bool bold, bool italic)
{
    if (family.isEmpty() || !TFontCache::Instance().Find(family, bold, italic).IsValid())
        return QStringLiteral("Arial");
    return family;
}

TFontLocation PageFontFile(const QString& family, bool bold, bool italic)
{
    TFontCache& cache = TFontCache::Instance();
    TFontLocation loc = cache.Find(family, bold, italic);
    if (!loc.IsValid())
        loc = cache.Find(QStringLiteral("Arial"), bold, italic);
    // Last resort: regular Arial, when neither the family nor Arial has the wanted style.
    if (!loc.IsValid())
        loc = cache.Find(QStringLiteral("Arial"), false, false);
    return loc;
}

// --- recording canvas ----------------------------------------------------------

TPWCanvas::TPWCanvas(int dpi) : Dpi(dpi)
{
    Pages.emplace_back();
    Font.SetPixelsPerInch(dpi);
    Font.Name = QStringLiteral("Arial");
    Font.SetSize(10);
}

TPWPage& TPWCanvas::CurrentPage()
{
    if (Pages.empty())
        Pages.emplace_back();
    return Pages.back();
}

void TPWCanvas::NewPage()
{
    Pages.emplace_back();
}

TPWOp& TPWCanvas::AddOp(TPWOpKind kind)
{
    TPWPage& page = CurrentPage();
    // Each operation sits on the heap by itself, so the returned reference stays valid when the
    // page's vector grows.
    page.push_back(std::make_unique<TPWOp>(kind));
    return *page.back();
}

void TPWCanvas::AddImage(const QRect& r, const QImage& image)
{
    TPWOp& op = AddOp(pwImage);
    // Corners are recorded as left plus width, because QRect's own right edge is one less: left 10
    // and width 100 give 110, where right() says 109.
    op.Points = {r.topLeft(), QPoint(r.left() + r.width(), r.top() + r.height())};
    op.Picture = image;
}

void TPWCanvas::AddImageFile(const QRect& r, const QString& file)
{
    // Each path is read once in the canvas's life; a file that changes later keeps its first
    // picture. The copies share their pixels and so their cacheKey, which lets WritePdf embed the
    // picture once.
    auto it = m_imageFiles.constFind(file);
    if (it == m_imageFiles.constEnd()) {
        QImage image(file);
        if (image.isNull())
            throw EPdfError(QStringLiteral("Das Bild %1 kann nicht gelesen werden").arg(file));
        it = m_imageFiles.insert(file, image);
    }
    AddImage(r, *it);
}

void TPWCanvas::TextAtBaseline(int x, int y, const QString& text, const TFontLocation& font, double sizePt,
                               TColor color, bool underline)
{
    const std::shared_ptr<const TTrueTypeFont> f = TTrueTypeFont::Load(font);
    TPWOp& op = AddOp(pwText);
    op.FontFile = font;
    op.FontName = f->Family;
    op.Bold = f->Bold;
    op.Italic = f->Italic;
    op.Underline = underline;
    op.FontColor = color;
    op.FontHeight = std::max(1, RoundEven(sizePt * Dpi / 72.0));
    // Text operations hold the top left corner, not the baseline, so the ascent is taken off y
    // here and WritePdf adds it again. At 600 dpi 12 pt is 100 pixels; with an ascent of 0.9 em,
    // baseline 500 is recorded as 410.
    op.Ascent = RoundEven(double(f->WinAscent) * op.FontHeight / f->UnitsPerEm);
    op.Width = RoundEven(f->TextWidth(text, op.FontHeight));
    op.Points = {QPoint(x, y - op.Ascent)};
    op.Text = text;
}

void TPWCanvas::AddLink(const QRect& r, const QString& url)
{
    TPWOp& op = AddOp(pwLink);
    op.Points = {r.topLeft(), QPoint(r.left() + r.width(), r.top() + r.height())};
    op.Text = url;
}

// Callers pass mayFill as false for lines and polylines, so a set brush never fills an open path.
// Fill and Outline carry the clear styles, which leaves PenStyle free to hold a pattern that can
// be drawn.
void TPWCanvas::CaptureStyle(TPWOp& op, bool mayFill) const
{
    op.Outline = Pen.Style != psClear;
    op.PenColor = Pen.Color;
    op.PenWidth = std::max(Pen.Width, 1);
    op.PenStyle = Pen.Style == psClear || Pen.Style == psInsideFrame ? psSolid : Pen.Style;
    op.BrushColor = Brush.Color;
    op.Fill = mayFill && Brush.Style != bsClear;
    op.BrushStyle = Brush.Style;
}

void TPWCanvas::LineTo(int x, int y)
{
    TPWOp& op = AddOp(pwLine);
    op.Points = {PenPos(), QPoint(x, y)};
    CaptureStyle(op, false);
    // The pen position moves on, so a chain of LineTo calls joins up; StartPage draws its frame
    // this way.
    SetPenPos(QPoint(x, y));
}

void TPWCanvas::Line(int x1, int y1, int x2, int y2)
{
    TPWOp& op = AddOp(pwLine);
    op.Points = {QPoint(x1, y1), QPoint(x2, y2)};
    CaptureStyle(op, false);
    SetPenPos(QPoint(x2, y2));
}

void TPWCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    TPWOp& op = AddOp(pwRectangle);
    op.Points = {QPoint(x1, y1), QPoint(x2, y2)};
    CaptureStyle(op, true);
}

// The corner radii are ignored: the shape is recorded with square corners.
void TPWCanvas::RoundRect(int x1, int y1, int x2, int y2, int, int)
{
    Rectangle(x1, y1, x2, y2);
}

void TPWCanvas::FillRect(const QRect& r)
{
    // A clear brush records nothing at all, unlike Rectangle, which still records its outline.
    if (Brush.Style == bsClear)
        return;
    TPWOp& op = AddOp(pwFillRect);
    op.Points = {r.topLeft(), QPoint(r.left() + r.width(), r.top() + r.height())};
    op.Outline = false;
    op.Fill = true;
    op.BrushColor = Brush.Color;
    op.BrushStyle = Brush.Style;
}

void TPWCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    TPWOp& op = AddOp(pwEllipse);
    op.Points = {QPoint(x1, y1), QPoint(x2, y2)};
    CaptureStyle(op, true);
}

void TPWCanvas::Polygon(const QPoint* points, int count, bool winding)
{
    if (count <= 0)
        return;
    TPWOp& op = AddOp(pwPolygon);
    op.Points.assign(points, points + count);
    op.Winding = winding;
    CaptureStyle(op, true);
}

void TPWCanvas::Polyline(const QPoint* points, int count)
{
    // A single point makes no line, so nothing is recorded; Polygon accepts one point.
    if (count < 2)
        return;
    TPWOp& op = AddOp(pwPolyline);
    op.Points.assign(points, points + count);
    CaptureStyle(op, false);
}

TPWCanvas::Metrics TPWCanvas::CurrentMetrics(const QString& text)
{
    // The size has to be taken at the canvas's resolution, whatever the font was set to before.
    Font.SetPixelsPerInch(Dpi);
    const bool bold = Font.Bold(), italic = Font.Italic();
    // The key leaves out the size, since the loaded font is measured at any em size. A font that
    // failed to load is kept as null and isn't tried again.
    const QString key = Font.Name + QLatin1Char('|') + StyleFlag(bold) + QLatin1Char('|') + StyleFlag(italic);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        std::shared_ptr<const TTrueTypeFont> font;
        const TFontLocation loc = PageFontFile(PageFontFamily(Font.Name, bold, italic), bold, italic);
        try {
            if (loc.IsValid())
                font = TTrueTypeFont::Load(loc);
        } catch (const EPdfError&) {
            // Measured with estimates; writing the PDF reports the font.
        }
        it = m_fonts.insert(key, font);
    }
    Metrics m;
    if (const TTrueTypeFont* font = it->get()) {
        const double upem = font->UnitsPerEm;
        // The ratio of em to cell height goes along for the conversion: 2048 units per em with
        // 1854 above and 434 below the baseline give 2048 / 2288, about 0.895. The max guards
        // against a division by zero.
        m.Em = Font.EmPixels(upem / std::max(1, font->WinAscent + font->WinDescent));
        m.Ascent = RoundEven(font->WinAscent * m.Em / upem);
        m.Descent = RoundEven(font->WinDescent * m.Em / upem);
        m.UnitsWidth = font->TextWidth(text, m.Em);
    } else {
        m.Em = Font.EmPixels(1.0);
        // Without a font an em of 100 pixels counts as 80 above and 20 below the baseline, and
        // each UTF-16 unit as 50 wide.
        m.Ascent = m.Em * 4 / 5;
        m.Descent = m.Em - m.Ascent;
        m.UnitsWidth = double(text.size()) * m.Em / 2;
    }
    return m;
}

void TPWCanvas::TextOut(int x, int y, const QString& text)
{
    const Metrics m = CurrentMetrics(text);
    TPWOp& op = AddOp(pwText);
    op.Points = {QPoint(x, y)};
    op.Text = text;
    op.FontColor = Font.Color;
    // The name ends at the first null character and at 32 characters at most.
    op.FontName = Font.Name.section(QChar(0), 0, 0).left(32);
    op.Bold = Font.Bold();
    op.Italic = Font.Italic();
    op.Underline = Font.Underline();
    // Orientation counts tenths of a degree: 900 becomes 90.0 here, and DrawPage multiplies by 10
    // again.
    op.Angle = Font.Orientation / 10.0;
    op.Ascent = m.Ascent;
    op.FontHeight = std::max(1, m.Em);
    // The width on paper is recorded with the text, so that DrawPage can fit the screen font to
    // it.
    op.Width = RoundEven(m.UnitsWidth);
}

QSize TPWCanvas::TextExtent(const QString& text)
{
    const Metrics m = CurrentMetrics(text);
    return QSize(RoundEven(m.UnitsWidth), m.Ascent + m.Descent);
}

// --- page writer: geometry and layout --------------------------------------------

TPagePrinter::TPagePrinter() : Canvas(std::make_unique<TPWCanvas>(600))
{
    Canvas->Font.Name = QStringLiteral("Courier New");
    Canvas->Font.SetSize(10);
}

std::unique_ptr<TPagePrinter> TPagePrinter::CreateFor(QIODevice*)
{
    return std::make_unique<TPagePrinter>();
}

TPagePrinter::~TPagePrinter() = default;

namespace {

QString pwFarbe(TColor c)
{
    return QStringLiteral("#%1").arg(quint32(c) & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

QString pwBefehl(const TPWOp& op)
{
    // Indexed by Kind, so the names must stay in the order of the enumeration. A black line two
    // pixels wide becomes LINE;0,0;100,0;#000000;2.
    static const char* const namen[] = {"TEXT", "LINE", "POLYGON", "POLYLINE", "RECTANGLE", "ELLIPSE", "FILLRECT", "IMAGE", "LINK"};
    QStringList felder{QLatin1String(namen[op.Kind])};
    for (const QPoint& p : op.Points)
        felder << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    if (op.Kind == pwText) {
        QString text = op.Text;
        // Each operation is one line of the file, so line breaks within the text become blanks.
        // The text is the last field, so semicolons of its own come after all the others.
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        felder << op.FontName << QString::number(op.FontHeight) << QString::number(op.Angle) << pwFarbe(op.FontColor)
               << QLatin1String(op.Bold ? "B" : "") + QLatin1String(op.Italic ? "I" : "") + QLatin1String(op.Underline ? "U" : "")
               << text;
    } else if (op.Kind == pwLink) {
        felder << op.Text;
    } else if (op.Kind != pwImage) {
        felder << pwFarbe(op.PenColor) << QString::number(op.PenWidth);
        if (op.Fill || op.Kind == pwFillRect)
            felder << pwFarbe(op.BrushColor);
    }
    return felder.join(QLatin1Char(';'));
}

} // namespace

void TPagePrinter::WriteCommandText(QIODevice& file) const
{
    for (size_t i = 0; i < Canvas->Pages.size(); ++i) {
        // The separator stands between pages only: three pages give two NEWPAGE lines, and an
        // empty page still gets its place.
        if (i > 0)
            file.write("NEWPAGE\r\n");
        for (const auto& op : Canvas->Pages[i])
            file.write(pwBefehl(*op).toUtf8() + "\r\n");
    }
}

int TPagePrinter::MMToPixelX(double mm) const
{
    // At 600 dpi 25.4 mm is 600 pixels, and 210 mm is 4960.6, rounded to 4961.
    return RoundEven(Dpi * mm / 25.4);
}

int TPagePrinter::MMToPixelY(double mm) const
{
    return RoundEven(Dpi * mm / 25.4);
}

double TPagePrinter::PixelToMMX(int px) const
{
    return px * 25.4 / Dpi;
}

double TPagePrinter::PixelToMMY(int px) const
{
    return px * 25.4 / Dpi;
}

void TPagePrinter::UpdateLineHeight()
{
    Canvas->Font.SetPixelsPerInch(Dpi);
    // The height may be negative, so only its size counts. A quarter is added as leading: 83 gives
    // 83 + 20 = 103. A height of 0 falls back to 4 mm, since lines without height would never fill
    // a page.
    int h = std::abs(Canvas->Font.Height());
    if (h == 0)
        h = MMToPixelY(4.0);
    LineHeight = h + h / 4;
}

void TPagePrinter::BeginDoc()
{
    Printing = true;
    PageNumber = 1;
    Canvas->Pages.clear();
    Canvas->Pages.emplace_back();
    // Header and footer keep the font set at this moment; changing the body's font later doesn't
    // alter them on the following pages. It must be taken before StartPage uses it.
    HeaderFont = Canvas->Font;
    UpdateLineHeight();
    StartPage();
}

void TPagePrinter::StartPage()
{
    CurrentX = CurrentY = LineNumber = 0;
    {
        // Header and footer never break the page, and leave the font as it was.
        struct Restore {
            TPagePrinter& p;
            TFont font;
            // Runs also when writing the header or footer throws, so the body never goes on with
            // the header's font or with page breaks switched off.
            ~Restore()
            {
                p.InHeaderFooter = false;
                p.Canvas->Font = font;
            }
        } restore{*this, Canvas->Font};
        InHeaderFooter = true;
        Canvas->Font = HeaderFont;
        UpdateLineHeight();
        // Widths are written with a point, whatever the program's separator.
        const QString fullWidth = FloatToStr(PixelToMMX(PrintWidthPx()), TFormatSettings::Invariant());
        if (!Header.isEmpty()) {
            // CurrentY counts from the top margin, so the header's is negative. With a margin of
            // 472 and a line of 103 it is 184 - 472 = -288, which puts the text 184 pixels below
            // the paper's edge. A line taller than the margin starts at the edge itself.
            CurrentY = HalfDown(MarginTopPx() - LineHeight) - MarginTopPx();
            if (CurrentY + MarginTopPx() < 0)
                CurrentY = -MarginTopPx();
            WriteFormatted(Header, HeaderFormat.isEmpty() ? QLatin1Char('^') + fullWidth : HeaderFormat);
        }
        if (!Footer.isEmpty()) {
            // Centred in the bottom margin in the same way, then moved up if the line would pass
            // the lower edge of the paper.
            CurrentY = PrintHeightPx() + HalfDown(MarginBottomPx() - LineHeight);
            const int pageHeight = MMToPixelY(GetPageHeight());
            if (MarginTopPx() + CurrentY + LineHeight > pageHeight)
                CurrentY = pageHeight - MarginTopPx() - LineHeight;
            WriteFormatted(Footer, FooterFormat.isEmpty() ? QLatin1Char('<') + fullWidth : FooterFormat);
        }
    }
    UpdateLineHeight(); // of the body's font again
    CurrentX = CurrentY = LineNumber = 0;

    if (FrameLines) {
        const TColor brush = Canvas->Brush.Color;
        // At 600 dpi the frame is 4 pixels wide. Below 300 dpi the integer division gives 0, which
        // CaptureStyle raises to 1.
        Canvas->Pen.Width = (Dpi / 300) * 2;
        Canvas->Pen.Color = clBlack;
        const int l = MarginLeftPx(), t = MarginTopPx();
        const int r = l + PrintWidthPx(), b = t + PrintHeightPx();
        Canvas->MoveTo(l, t);
        Canvas->LineTo(r, t);
        Canvas->LineTo(r, b);
        Canvas->LineTo(l, b);
        Canvas->LineTo(l, t);
        Canvas->Pen.Width = 1;
        Canvas->Brush.Color = brush;
    }
}

void TPagePrinter::NewPage()
{
    // BeginDoc already makes page 1, so a call without an open document ends on page 2.
    if (!Printing)
        BeginDoc();
    Canvas->NewPage();
    ++PageNumber;
    StartPage();
}

void TPagePrinter::NewLine()
{
    if (!Printing)
        BeginDoc();
    UpdateLineHeight();
    CurrentX = 0;
    CurrentY += LineHeight;
    // Header and footer lines stop here: a break would call StartPage, which writes the header
    // again.
    if (InHeaderFooter)
        return;
    // Breaks as soon as one more line would reach the bottom. With lines of 103 on a height of
    // 1000, y = 824 stays, as 927 still fits, and y = 927 starts a new page. StartPage then resets
    // position and line number.
    if (CurrentY + LineHeight >= PrintHeightPx())
        NewPage();
    else
        ++LineNumber;
}

void TPagePrinter::WriteRow(const QStringList& cells)
{
    if (!Printing)
        BeginDoc();
    // WriteFormatted splits the joined text at the bar again, so a bar within a cell counts as a
    // column boundary.
    WriteFormatted(cells.join(QLatin1Char('|')), TableFormat);
    NewLine();
}

void TPagePrinter::WriteFormatted(const QString& text, const QString& format)
{
    static const TFormatSettings comma = TFormatSettings::German();
    static const TFormatSettings point = TFormatSettings::Invariant();
    const QStringList columns = format.split(QLatin1Char('|'));
    const QStringList cells = text.split(QLatin1Char('|'));
    const int pad = (Dpi / 300) * 6;
    // CurrentX holds the left margin from here on, whereas CurrentY stays relative to the top
    // margin, which is added only when the text is drawn.
    CurrentX = MarginLeftPx();
    // The format sets the number of columns: surplus cells are dropped, and missing ones stay
    // blank but still take their width.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        QString column = columns[i].trimmed();
        if (column.isEmpty())
            column = QStringLiteral("<25.4");
        QChar align = QLatin1Char('<');
        if (column.front() == QLatin1Char('<') || column.front() == QLatin1Char('>') || column.front() == QLatin1Char('^')) {
            align = column.front();
            column.remove(0, 1);
        }
        double width = 0;
        // Widths are read with a decimal comma first, then with a point; what neither can read
        // counts as 25.4 mm. At 600 dpi the column >25,5 is right-aligned and 602 pixels wide.
        if (!TryStrToFloat(column, width, comma) && !TryStrToFloat(column, width, point))
            width = 25.4;
        const int w = MMToPixelX(std::abs(width));

        QString cell = i < cells.size() ? ReplaceMacros(cells[i]) : QString();
        int tw = cell.isEmpty() ? 0 : Canvas->TextWidth(cell);
        // Macros are already replaced, so the final text is what gets cut. It loses one character
        // at a time from the end until it fits, a surrogate pair as a whole so that no half
        // character remains.
        while (!cell.isEmpty() && tw > w) {
            cell.chop(cell.size() >= 2 && cell.back().isLowSurrogate() ? 2 : 1);
            tw = cell.isEmpty() ? 0 : Canvas->TextWidth(cell);
        }
        int offset = 0;
        if (align == QLatin1Char('>'))
            offset = w - tw;
        else if (align == QLatin1Char('^'))
            offset = (w - tw) / 2;
        // The padding applies only where there is room for it. In a column of 602 with pad 12,
        // text 400 wide starts at 12 on the left, at 190 when right-aligned, and at 101 when
        // centred, which takes no padding.
        if (tw < w - pad) {
            if (align == QLatin1Char('>'))
                offset -= pad;
            else if (align == QLatin1Char('<'))
                offset += pad;
        }
        if (!cell.isEmpty())
            Canvas->TextOut(CurrentX + offset, MarginTopPx() + CurrentY, cell);
        CurrentX += w;
    }
}

QString TPagePrinter::ReplaceMacros(const QString& text) const
{
    if (!text.contains(QLatin1String("{$")))
        return text;
    // The clock is read once, so date and time in one text belong to the same moment even around
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    QString s = text;
    s.replace(QLatin1String("{$PAGE}"), QString::number(PageNumber));
    s.replace(QLatin1String("{$DATE}"), FormatDateTime(QStringLiteral("dd.mm.yyyy"), now));
    s.replace(QLatin1String("{$TIME}"), FormatDateTime(QStringLiteral("hh:nn"), now));
    s.replace(QLatin1String("{$LINE}"), QString::number(LineNumber));
    // Replaced last, so a macro written inside the title stays as it is.
    s.replace(QLatin1String("{$TITLE}"), Title);
    return s;
}

// --- replay onto a canvas ----------------------------------------------------------

void TPagePrinter::DrawPage(int pageIndex, ::Canvas& target, const QRect& r) const
{
    if (pageIndex < 0 || pageIndex >= PageCount())
        return;
    // Target pixels per recorded pixel. At 600 dpi the 210 mm paper is about 4961 pixels wide, so
    // a target of 496 scales by about 0.1. The two axes scale separately, and a rectangle of other
    // proportions distorts the page.
    const double sx = r.width() / (Dpi * GetPaperWidth() / 25.4);
    const double sy = r.height() / (Dpi * GetPaperHeight() / 25.4);
    auto map = [&](QPoint p) { return QPoint(RoundEven(p.x() * sx) + r.left(), RoundEven(p.y() * sy) + r.top()); };
    auto mapAll = [&](const std::vector<QPoint>& pts) {
        std::vector<QPoint> out;
        out.reserve(pts.size());
        for (QPoint p : pts)
            out.push_back(map(p));
        return out;
    };
    auto style = [&](const TPWOp& op, bool fill) {
        if (op.Outline) {
            target.Pen.Style = op.PenStyle;
            target.Pen.Color = op.PenColor;
            // Thin lines keep at least one pixel, or they would vanish in a small view.
            target.Pen.Width = std::max(1, RoundEven(op.PenWidth * sx));
        } else {
            target.Pen.Style = psClear;
        }
        if (fill) {
            target.Brush.Style = op.BrushStyle == bsClear ? bsSolid : op.BrushStyle;
            target.Brush.Color = op.BrushColor;
        } else {
            target.Brush.Style = bsClear;
        }
    };

    for (const auto& holder : Canvas->Pages[size_t(pageIndex)]) {
        const TPWOp& op = *holder;
        const size_t n = op.Points.size();
        switch (op.Kind) {
        case pwText: {
            if (n < 1)
                break;
            target.Font.Name = op.FontName.isEmpty() ? QStringLiteral("Arial") : op.FontName;
            // Negative, as in Windows font heights, for the em size, which is what FontHeight
            // holds; a positive one would mean the whole cell.
            target.Font.SetHeight(-std::max(1, RoundEven(op.FontHeight * sy)));
            target.Font.Style = (op.Bold ? fsBold : 0u) | (op.Italic ? fsItalic : 0u) | (op.Underline ? fsUnderline : 0u);
            target.Font.Color = op.FontColor;
            target.Font.Orientation = RoundEven(op.Angle * 10);
            target.Brush.Style = bsClear;
            const QPoint p = map(op.Points[0]);
            // Only unrotated text is fitted, since its width runs along x alone. Rotated text, or
            // text without a recorded width, is drawn at its natural width.
            if (op.Angle == 0 && op.Width > 0) {
                // The screen font, rounded to whole pixels, runs wider or
                // narrower than the embedded one: the target measures the
                // text in the font it paints and fits it to the paper width,
                // so it stays whole and ends where it ends on paper.
                const int right = map(op.Points[0] + QPoint(op.Width, 0)).x();
                target.TextOutWidth(p.x(), p.y(), op.Text, std::max(1, right - p.x()));
            } else {
                target.TextOut(p.x(), p.y(), op.Text);
            }
            // Reset so that later text on the target isn't turned by this operation's angle.
            target.Font.Orientation = 0;
            break;
        }
        case pwLine:
            if (op.Outline && n >= 2) {
                style(op, false);
                const QPoint a = map(op.Points[0]), b = map(op.Points[1]);
                target.Line(a.x(), a.y(), b.x(), b.y());
            }
            break;
        case pwRectangle:
        case pwEllipse:
            if (n >= 2) {
                style(op, op.Fill);
                const QPoint a = map(op.Points[0]), b = map(op.Points[1]);
                if (op.Kind == pwRectangle)
                    target.Rectangle(a.x(), a.y(), b.x(), b.y());
                else
                    target.Ellipse(a.x(), a.y(), b.x(), b.y());
            }
            break;
        case pwFillRect:
            if (n >= 2) {
                target.Brush.Style = op.BrushStyle == bsClear ? bsSolid : op.BrushStyle;
                target.Brush.Color = op.BrushColor;
                const QPoint a = map(op.Points[0]), b = map(op.Points[1]);
                target.FillRect(Rect(a.x(), a.y(), b.x(), b.y()));
            }
            break;
        case pwPolygon:
            style(op, op.Fill);
            target.Polygon(mapAll(op.Points), op.Winding);
            break;
        case pwPolyline:
            style(op, false);
            target.Polyline(mapAll(op.Points));
            break;
        case pwImage:
            if (!op.Picture.isNull() && n >= 2) {
                // Converted at the first drawing and kept with the operation for repaints, so
                // Picture must not change after that.
                if (op.CachedBitmap.isNull())
                    op.CachedBitmap = op.Picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                const QPoint a = map(op.Points[0]), b = map(op.Points[1]);
                target.StretchDraw(Rect(a.x(), a.y(), b.x(), b.y()), op.CachedBitmap);
            }
            break;
        // Links land here: they have an effect in the PDF but nothing to show on a canvas.
        default:
            break;
        }
    }
    // Only the styles are reset for the caller; colours, pen width and font stay as the last
    // operation left them.
    target.Pen.Style = psSolid;
    target.Brush.Style = bsSolid;
}

// --- PDF -------------------------------------------------------------------------

void TPagePrinter::SaveToPDF(QString& errorText, const QString& fileName) const
{
    errorText.clear();
    try {
        TPdfDocument document;
        WritePdf(document);
        // The file name is first used once all pages are built, so an error before that doesn't
        // touch the file. Failures reach the caller as errorText, which stays empty on success.
        document.Save(fileName);
    } catch (const std::exception& e) {
        errorText = ExceptionClassName(e) + QStringLiteral(": ") + ExceptionMessage(e);
    } catch (...) {
        errorText = QStringLiteral("Exception: Unbekannter Fehler");
    }
}

QByteArray PdfStrichmuster(TPenStyle stil, double breite)
{
    // In steps of the line width, at least half a point, so that a hairline's dots show on paper.
    const double u = std::max(breite, 0.5);
    auto muster = [u](std::initializer_list<double> teile) {
        QByteArray m = "[";
        for (double t : teile)
            m += (m.size() > 1 ? " " : "") + PdfNumber(t * u);
        return m + "] 0 d";
    };
    switch (stil) {
    case psDot: return muster({1, 2});
    case psDash: return muster({6, 3});
    case psDashDot: return muster({6, 3, 1, 3});
    case psDashDotDot: return muster({6, 3, 1, 3, 1, 3});
    // The empty pattern also switches an earlier dash off again.
    default: return "[] 0 d";
    }
}

void TPagePrinter::WritePdf(TPdfDocument& document) const
{
    // Points per pixel, 0.12 at 600 dpi. PDF measures y from the bottom, so py turns it over: on
    // paper 297 mm high, y = 0 becomes about 841.89 and y = 600 about 769.89.
    const double s = 72.0 / Dpi;
    const double H = GetPaperHeight() / 25.4 * 72.0;
    const double mmPerPx = 25.4 / Dpi;
    auto px = [&](double x) { return PdfNumber(x * s); };
    auto py = [&](double y) { return PdfNumber(H - y * s); };
    auto xy = [&](QPoint p) { return px(p.x()) + ' ' + py(p.y()); };

    QHash<QString, int> fontMap;
    QHash<qint64, int> imageMap;
    // Texts come in runs of one font: the last file's index is kept.
    TFontLocation letzteDatei;
    int letzterIndex = -1;
    auto fontFor = [&](const TPWOp& op) {
        // The face index is compared too, because one font file can hold several faces.
        if (op.FontFile.IsValid() && letzterIndex >= 0 && op.FontFile.FaceIndex == letzteDatei.FaceIndex
            && op.FontFile.File == letzteDatei.File)
            return letzterIndex;
        if (op.FontFile.IsValid()) {
            // The @ keeps keys made from files apart from those made from family names, as both
            // kinds share one map.
            const QString key = QLatin1Char('@') + op.FontFile.File + QLatin1Char('|') + QString::number(op.FontFile.FaceIndex);
            auto it = fontMap.constFind(key);
            if (it == fontMap.constEnd())
                it = fontMap.insert(key, document.AddFont(op.FontFile, QLatin1Char('F') + QString::number(fontMap.size())));
            letzteDatei = op.FontFile;
            letzterIndex = *it;
            return letzterIndex;
        }
        const QString name = PageFontFamily(op.FontName, op.Bold, op.Italic);
        const QString key = name + QLatin1Char('|') + StyleFlag(op.Bold) + QLatin1Char('|') + StyleFlag(op.Italic);
        if (auto it = fontMap.constFind(key); it != fontMap.constEnd())
            return *it;
        const TFontLocation loc = PageFontFile(name, op.Bold, op.Italic);
        if (!loc.IsValid())
            throw EPdfError(QStringLiteral("Keine Schrift für \"%1\" gefunden, auch nicht Arial").arg(name));
        // The resource name is numbered by the fonts so far: F0, F1 and so on. The font is entered
        // right after, so the next one gets a new number.
        const int index = document.AddFont(loc, QLatin1Char('F') + QString::number(fontMap.size()));
        fontMap.insert(key, index);
        return index;
    };

    TPdfSection& section = document.AddSection();
    for (const TPWPage& recorded : Canvas->Pages) {
        TPdfPage& page = section.AddPage(Orientation == 1 ? TPdfOrientation::Landscape : TPdfOrientation::Portrait);
        // This and the dash pattern mirror the page's graphics state, so that commands are written
        // only on a change. They start afresh here because each PDF page begins with the default
        // state.
        bool roundEnds = false; // the PDF starts with butt caps and miter joins
        QByteArray strich = PdfStrichmuster(psSolid, 1); // and with solid lines
        auto styleCommand = [&](const TPWOp& op, bool fill) {
            if (op.Outline)
                page.SetStrokeColor(ColorToRRGGBB(op.PenColor));
            if (fill && op.BrushStyle == bsSolid)
                page.SetColor(ColorToRRGGBB(op.BrushColor));
            // The width is written for every shape in points, with at least one recorded pixel,
            // which is 0.12 at 600 dpi.
            page.AddContentLine(PdfNumber(std::max(op.PenWidth, 1) * s) + " w");
            if (op.Outline && PenHasRoundEnds(op.PenWidth) != roundEnds) {
                roundEnds = !roundEnds;
                page.AddContentLine(roundEnds ? "1 J 1 j" : "0 J 0 j");
            }
            if (op.Outline) {
                const QByteArray muster = PdfStrichmuster(op.PenStyle, std::max(op.PenWidth, 1) * s);
                if (muster != strich) {
                    strich = muster;
                    page.AddContentLine(muster);
                }
            }
        };
        // Only a polygon has a choice of fill rule; every other path fills
        // the same under both.
        auto evenOdd = [](const TPWOp& op) { return op.Kind == pwPolygon && !op.Winding; };
        auto paint = [&](const TPWOp& op, bool outline, bool fill, bool close) {
            // Lower case b and s close the path first, and f closes it by itself. A closed, filled
            // and outlined polygon without winding gives b*. With nothing to paint, n ends the
            // path, which must not stay open.
            QByteArray command = fill && outline ? (close ? "b" : "B") : fill ? "f" : outline ? (close ? "s" : "S") : "n";
            if (fill && evenOdd(op))
                command += '*';
            page.AddContentLine(command);
        };
        // A path painted as recorded; a hatched fill is drawn as lines in the
        // brush colour clipped to the path, then the outline on top.
        auto paintPath = [&](const TPWOp& op, bool fill, bool close, const std::function<void()>& path) {
            styleCommand(op, fill);
            if (!fill || op.BrushStyle == bsSolid) {
                path();
                paint(op, op.Outline, fill, close);
                return;
            }
            // Clip, hatch colour and hatch width last until Q, which brings the outline's pen
            // back. styleCommand has to run before q, or Q would undo caps and dashes that
            // roundEnds and strich still record as set.
            page.AddContentLine("q");
            path();
            page.AddContentLine(evenOdd(op) ? "W* n" : "W n");
            page.SetStrokeColor(ColorToRRGGBB(op.BrushColor));
            page.AddContentLine(PdfNumber(double(Dpi) / kHatchScreenDpi * s) + " w");
            // The box is gathered from minimum and maximum, so the corners may come in any order.
            // It only limits the hatch lines; the clip gives them their shape.
            int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
            for (QPoint p : op.Points) {
                x0 = std::min(x0, p.x());
                y0 = std::min(y0, p.y());
                x1 = std::max(x1, p.x());
                y1 = std::max(y1, p.y());
            }
            // The screen's hatch: 8 x 8 pixel tiles from the device origin,
            // the horizontal line in pixel row 3, the vertical one in column 4,
            // "\\" through the pixels with x - y = 0 and "/" through those with
            // x + y = 7 (modulo 8). Here the same lines through the pixel
            // centres of a 96 dpi page, whatever the shape's place.
            const double pixel = double(Dpi) / kHatchScreenDpi;
            const double step = kHatchScreenStep * pixel;
            // The last grid line at or before von: with a step of 50 and an offset of 21.875, 120
            // gives 71.875. The grid hangs on the page origin, so hatches of neighbouring shapes
            // line up.
            auto ab = [&](double von, double versatz) { return std::floor((von - versatz) / step) * step + versatz; };
            const TBrushStyle b = op.BrushStyle;
            auto line = [&](double ax, double ay, double bx, double by) {
                page.AddContentLine(px(ax) + ' ' + py(ay) + " m " + px(bx) + ' ' + py(by) + " l S");
            };
            if (b == bsHorizontal || b == bsCross)
                for (double y = ab(y0, 3.5 * pixel); y <= y1; y += step)
                    line(x0, y, x1, y);
            if (b == bsVertical || b == bsCross)
                for (double x = ab(x0, 4.5 * pixel); x <= x1; x += step)
                    line(x, y0, x, y1);
            // d is x - y, constant along such a line. Its smallest value lies at the lower left
            // corner and its largest at the upper right, so this range covers the box.
            if (b == bsFDiagonal || b == bsDiagCross)
                for (double d = ab(x0 - y1, 0); d <= x1 - y0; d += step)
                    line(y0 + d, y0, y1 + d, y1);
            // t is x + y. Pixel centres add half a pixel on each axis, so x + y = 7 becomes 8, a
            // whole step, and the offset is 0.
            if (b == bsBDiagonal || b == bsDiagCross)
                for (double t = ab(x0 + y0, 0); t <= x1 + y1; t += step)
                    line(t - y0, y0, t - y1, y1);
            page.AddContentLine("Q");
            if (op.Outline) {
                // The path was used up by the clip, so it has to be written again for the outline.
                path();
                paint(op, true, false, close);
            }
        };

        for (const auto& holder : recorded) {
            const TPWOp& op = *holder;
            const auto& pts = op.Points;
            switch (op.Kind) {
            case pwLine:
                if (op.Outline && pts.size() >= 2) {
                    styleCommand(op, false);
                    page.AddContentLine(xy(pts[0]) + " m " + xy(pts[1]) + " l S");
                }
                break;
            case pwPolygon:
            case pwPolyline: {
                if (pts.empty())
                    break;
                const bool polygon = op.Kind == pwPolygon;
                // Only polygons are filled and closed; a polyline stays open and is just stroked.
                paintPath(op, polygon && op.Fill, polygon, [&] {
                    page.AddContentLine(xy(pts[0]) + " m");
                    for (size_t i = 1; i < pts.size(); ++i)
                        page.AddContentLine(xy(pts[i]) + " l");
                });
                break;
            }
            case pwRectangle:
            case pwFillRect:
                if (pts.size() >= 2)
                    paintPath(op, op.Fill, true, [&] {
                        // A PDF rectangle starts at its lower left corner, which is the second
                        // point's y, since recorded y grows downward.
                        page.AddContentLine(px(pts[0].x()) + ' ' + py(pts[1].y()) + ' ' +
                                            PdfNumber((pts[1].x() - pts[0].x()) * s) + ' ' +
                                            PdfNumber((pts[1].y() - pts[0].y()) * s) + " re");
                    });
                break;
            case pwEllipse:
                if (pts.size() >= 2)
                    paintPath(op, op.Fill, true, [&] {
                        const double cx = (pts[0].x() + pts[1].x()) / 2.0 * s;
                        const double cy = H - (pts[0].y() + pts[1].y()) / 2.0 * s;
                        const double rx = std::abs(pts[1].x() - pts[0].x()) / 2.0 * s;
                        const double ry = std::abs(pts[1].y() - pts[0].y()) / 2.0 * s;
                        // Share of the radius at which the control points lie, so that each cubic
                        // curve comes close to a quarter ellipse. Four of them run from the right
                        // over the top back to the start.
                        const double k = 0.5522847498;
                        auto p = [](double x, double y) { return PdfNumber(x) + ' ' + PdfNumber(y); };
                        page.AddContentLine(p(cx + rx, cy) + " m");
                        page.AddContentLine(p(cx + rx, cy + k * ry) + ' ' + p(cx + k * rx, cy + ry) + ' ' + p(cx, cy + ry) + " c");
                        page.AddContentLine(p(cx - k * rx, cy + ry) + ' ' + p(cx - rx, cy + k * ry) + ' ' + p(cx - rx, cy) + " c");
                        page.AddContentLine(p(cx - rx, cy - k * ry) + ' ' + p(cx - k * rx, cy - ry) + ' ' + p(cx, cy - ry) + " c");
                        page.AddContentLine(p(cx + k * rx, cy - ry) + ' ' + p(cx + rx, cy - k * ry) + ' ' + p(cx + rx, cy) + " c");
                    });
                break;
            case pwText: {
                if (pts.empty())
                    break;
                const double a = op.Angle * 0.017453292519943295;
                // From the top left corner to the baseline, along the text's own downward
                // direction: at 0 degrees the ascent goes onto y, at 90 degrees onto x.
                const double x = pts[0].x() + std::sin(a) * op.Ascent;
                const double y = pts[0].y() + std::cos(a) * op.Ascent;
                // The size is a whole number of points, at least 1: 83 pixels at 600 dpi are 9.96
                // and become 10.
                page.SetFont(fontFor(op), std::max(1, RoundEven(op.FontHeight * s)));
                page.SetColor(ColorToRRGGBB(op.FontColor));
                page.WriteText(x * mmPerPx, y * mmPerPx, op.Text, op.Angle, op.Underline, false);
                break;
            }
            case pwImage:
                if (!op.Picture.isNull() && pts.size() >= 2) {
                    int index;
                    // Pictures that share their pixels, such as a logo repeated on each page, are
                    // embedded once and drawn by index.
                    if (auto it = imageMap.constFind(op.Picture.cacheKey()); it != imageMap.constEnd()) {
                        index = *it;
                    } else {
                        index = document.AddImage(op.Picture);
                        imageMap.insert(op.Picture.cacheKey(), index);
                    }
                    page.DrawImage(pts[0].x() * mmPerPx, pts[0].y() * mmPerPx, (pts[1].x() - pts[0].x()) * mmPerPx,
                                   (pts[1].y() - pts[0].y()) * mmPerPx, index);
                }
                break;
            case pwLink:
                if (pts.size() >= 2 && !op.Text.isEmpty())
                    page.AddUriLink(pts[0].x() * mmPerPx, pts[0].y() * mmPerPx, (pts[1].x() - pts[0].x()) * mmPerPx,
                                    (pts[1].y() - pts[0].y()) * mmPerPx, op.Text);
                break;
            default:
                break;
            }
        }
    }
}
