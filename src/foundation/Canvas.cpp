/*
 * Draws in the manner of a Pascal canvas on top of a QPainter: callers set Pen, Brush and Font,
 * and the drawing calls turn these into painter state just before they paint. Lines and shapes
 * follow the pen mode, while text, images and plain rectangle fills are painted source-over
 * whatever that mode is. The base class keeps pen position and clip; QPainterCanvas also passes
 * the clip on to the painter. Colour conversion and the size arithmetic of the font come first, as
 * the painting code builds on them.
 */
#include "foundation/Canvas.h"

#include <climits>

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>
#include <cmath>

// --- colours -----------------------------------------------------------------

namespace {

// The standard desktop scheme (0x00BBGGRR) for the system colours 0 .. 24.
constexpr TColor kSystemColors[] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
    0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
    0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xE1FFFF,
};

} // namespace

TColor ColorToRGB(TColor color)
{
    // A system colour carries its table index in the low byte: index 5 gives 0xFFFFFF, and an
    // index of 25 or more gives black.
    if (color & clSystemColor) {
        const unsigned index = color & 0xFF;
        return index < std::size(kSystemColors) ? kSystemColors[index] : clBlack;
    }
    return color & 0x00FFFFFF;
}

QColor ColorToQColor(TColor color)
{
    const TColor c = ColorToRGB(color);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor QColorToColor(const QColor& color)
{
    // The alpha value is lost, since a TColor made here has only the three colour parts.
    return RGBToColor(color.red(), color.green(), color.blue());
}

std::uint32_t ColorToRRGGBB(TColor color)
{
    const TColor c = ColorToRGB(color);
    // Swaps red and blue, as a TColor has red in its low byte: 0x00D77800 becomes 0x0078D7.
    return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | std::uint32_t(GetBValue(c));
}

// --- font ----------------------------------------------------------------------

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // As the Windows call: -1 when the result does not fit; INT_MIN is left
    // out too, so the font code may negate every result.
    const double r = std::round(double(a) * double(b) / double(c));
    if (!(r >= -double(INT_MAX) && r <= double(INT_MAX)))
        return -1;
    return int(r);
}

void TFont::SetHeight(int height)
{
    m_height = height;
    // A negative height is the em height in pixels and gives a positive size: -13 at 96 ppi is
    // 9.75 points, rounded to 10. A positive height, which means the whole cell, gives a negative
    // size.
    m_size = -MulDiv(height, 72, m_ppi);
}

int TFont::Size() const
{
    return m_size;
}

void TFont::SetSize(int points)
{
    m_size = points;
    // 10 points at 96 ppi are 13.33 pixels, stored as -13.
    m_height = -MulDiv(points, m_ppi, 72);
}

void TFont::SetPixelsPerInch(int ppi)
{
    if (ppi <= 0 || ppi == m_ppi)
        return;
    // Worked out from the size, so that rounding does not add up over several changes: 10 points
    // going from 96 to 120 ppi give 17 pixels, while scaling the rounded 13 would give 16. A
    // positive height is scaled directly and needs the old m_ppi, which is why that is replaced
    // last.
    if (m_height <= 0) {
        m_ppi = ppi;
        m_height = -MulDiv(m_size, ppi, 72);
    } else {
        m_height = MulDiv(m_height, ppi, m_ppi);
        m_ppi = ppi;
    }
}

int TFont::EmPixels(double cellToEm) const
{
    int em;
    if (m_height < 0)
        em = -m_height;
    else if (m_height > 0)
        em = int(std::lround(m_height * cellToEm));
    else
        em = MulDiv(8, m_ppi, 72); // the default height is that of the default size
    // Never below 1, because QFont::setPixelSize takes only values above zero.
    return em < 1 ? 1 : em;
}

// --- canvas --------------------------------------------------------------------

Canvas::~Canvas() = default;

void Canvas::MoveTo(int x, int y)
{
    m_penPos = QPoint(x, y);
}

void Canvas::SetClipRect(const QRect& r)
{
    m_clipRect = r;
    // Setting a rectangle also switches clipping on; switching it off later keeps the rectangle
    // for the next time.
    m_clipping = true;
}

void Canvas::SetClipping(bool on)
{
    m_clipping = on;
}

// Gives the angles as Qt wants them: in degrees, counter-clockwise from three o'clock, with a span
// above 0 and up to 360.
void ArcAngles(const QRect& box, QPoint start, QPoint end, double& startDeg, double& spanDeg)
{
    const double cx = box.left() + box.width() / 2.0;
    const double cy = box.top() + box.height() / 2.0;
    // The lower limit keeps both half axes above zero, so a box without width or height still
    // yields an angle.
    const double a = std::max(1e-9, std::abs(box.width()) / 2.0);
    const double b = std::max(1e-9, std::abs(box.height()) / 2.0);
    // Parametric angle of the point where the ray meets the ellipse.
    auto angle = [&](QPoint p) {
        // Multiplying crosswise by a and b stands for dividing each offset by its own half axis.
        // The y difference is turned round because y grows downwards on the device.
        return std::atan2((cy - p.y()) * a, (p.x() - cx) * b) * 180.0 / M_PI;
    };
    startDeg = angle(start);
    spanDeg = std::fmod(angle(end) - startDeg, 360.0);
    // fmod keeps the sign, so from 90 to 0 degrees the span is first -90 and then 270. Equal start
    // and end give 0 and thus the full ellipse.
    if (spanDeg <= 1e-9)
        spanDeg += 360.0;
}

// --- QPainter ------------------------------------------------------------------

namespace {

Qt::PenStyle QtPenStyle(TPenStyle s)
{
    switch (s) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle QtBrushStyle(TBrushStyle s)
{
    switch (s) {
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

QPainter::CompositionMode QtMode(TPenMode m)
{
    switch (m) {
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmNotCopy: return QPainter::RasterOp_NotSource;
    case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    // pmBlack and pmWhite land here too; ApplyPen sets their colour. pmNop needs no mode, as pen
    // and brush are both off then.
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// The pixels a Pascal rectangle's outline runs through (Right and Bottom outside).
QRect OutlineBox(int x1, int y1, int x2, int y2)
{
    const QRect r = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
    // QRect counts both corner points, and an outline one pixel wide reaches one pixel past the
    // given width. From 10 to 20 the width is 11, less 2 is 9, and the outline covers pixels 10 to
    // 19.
    return QRect(r.left(), r.top(), r.width() - 2, r.height() - 2);
}

// Keeps the painter's composition mode plain for operations the pen mode does not touch.
class PlainMode {
public:
    explicit PlainMode(QPainter& p) : m_p(p), m_old(p.compositionMode())
    { m_p.setCompositionMode(QPainter::CompositionMode_SourceOver); }
    ~PlainMode() { m_p.setCompositionMode(m_old); }
private:
    QPainter& m_p;
    QPainter::CompositionMode m_old;
};

} // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter) : m_painter(&painter)
{
    // A painter that is not active has no device; the font then keeps its own resolution.
    if (painter.device())
        Font.SetPixelsPerInch(painter.device()->logicalDpiY());
}

QPainterCanvas::QPainterCanvas(QPaintDevice* device)
    : m_own(std::make_unique<QPainter>(device)), m_painter(m_own.get())
{
    Font.SetPixelsPerInch(device->logicalDpiY());
}

QPainterCanvas::~QPainterCanvas()
{
    // Only a painter made here is ended; one handed in stays active for its owner.
    if (m_own)
        m_own->end();
}

void QPainterCanvas::ApplyPen()
{
    if (Pen.Style == psClear || Pen.Mode == pmNop) {
        m_painter->setPen(Qt::NoPen);
        return;
    }
    QColor color = ColorToQColor(Pen.Color);
    if (Pen.Mode == pmBlack)
        color = Qt::black;
    else if (Pen.Mode == pmWhite)
        color = Qt::white;
    QPen pen(color);
    const bool wide = PenHasRoundEnds(Pen.Width);
    // Width 0 is Qt's cosmetic pen: one pixel wide under any transformation.
    pen.setWidth(wide ? Pen.Width : 0);
    pen.setStyle(QtPenStyle(Pen.Style));
    pen.setCapStyle(wide ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(wide ? Qt::RoundJoin : Qt::MiterJoin);
    m_painter->setPen(pen);
}

void QPainterCanvas::ApplyBrush()
{
    // pmNop switches off the fill as well as the outline, so the shape leaves no mark.
    if (Brush.Style == bsClear || Pen.Mode == pmNop) {
        m_painter->setBrush(Qt::NoBrush);
        return;
    }
    m_painter->setBrush(QBrush(ColorToQColor(Brush.Color), QtBrushStyle(Brush.Style)));
}

void QPainterCanvas::ApplyMode()
{
    m_painter->setCompositionMode(QtMode(Pen.Mode));
}

// Prepares the painter for shapes without an inside and returns false when there is no pen, so the
// caller can skip drawing.
bool QPainterCanvas::PenOnly()
{
    ApplyPen();
    ApplyMode();
    m_painter->setBrush(Qt::NoBrush);
    return m_painter->pen().style() != Qt::NoPen;
}

void QPainterCanvas::LineTo(int x, int y)
{
    const QPoint from = PenPos();
    if (PenOnly())
        m_painter->drawLine(from, QPoint(x, y));
    // The position moves on even without a visible pen, or the next LineTo would start at the
    // wrong point.
    SetPenPos(QPoint(x, y));
}

void QPainterCanvas::Line(int x1, int y1, int x2, int y2)
{
    MoveTo(x1, y1);
    LineTo(x2, y2);
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    ApplyPenAndBrush();
    ApplyMode();
    // Without a pen the same box fills one pixel less each way, as there.
    m_painter->drawRect(OutlineBox(x1, y1, x2, y2));
}

void QPainterCanvas::RoundRect(int x1, int y1, int x2, int y2, int rx, int ry)
{
    ApplyPenAndBrush();
    ApplyMode();
    // rx and ry are the full width and height of the corner ellipse, while Qt wants radii: 10
    // becomes 5.
    m_painter->drawRoundedRect(OutlineBox(x1, y1, x2, y2), rx / 2.0, ry / 2.0);
}

void QPainterCanvas::FillRect(const QRect& r)
{
    if (Brush.Style == bsClear)
        return;
    PlainMode plain(*m_painter);
    m_painter->fillRect(r.normalized(), QBrush(ColorToQColor(Brush.Color), QtBrushStyle(Brush.Style)));
}

void QPainterCanvas::FrameRect(const QRect& r)
{
    const QRect n = r.normalized();
    if (n.isEmpty())
        return;
    PlainMode plain(*m_painter);
    const QBrush brush(ColorToQColor(Brush.Color));
    // Four strips one pixel wide, all inside the rectangle. The corners are painted twice, which
    // does not show with an opaque colour.
    m_painter->fillRect(QRect(n.left(), n.top(), n.width(), 1), brush);
    m_painter->fillRect(QRect(n.left(), n.bottom(), n.width(), 1), brush);
    m_painter->fillRect(QRect(n.left(), n.top(), 1, n.height()), brush);
    m_painter->fillRect(QRect(n.right(), n.top(), 1, n.height()), brush);
}

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    ApplyPenAndBrush();
    ApplyMode();
    m_painter->drawEllipse(OutlineBox(x1, y1, x2, y2));
}

void QPainterCanvas::Polygon(const QPoint* points, int count, bool winding)
{
    if (count <= 0)
        return;
    ApplyPenAndBrush();
    ApplyMode();
    m_painter->drawPolygon(points, count, winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void QPainterCanvas::Polyline(const QPoint* points, int count)
{
    if (count < 2)
        return;
    if (PenOnly())
        m_painter->drawPolyline(points, count);
}

void QPainterCanvas::ArcShape(char kind, const QRect& box, QPoint start, QPoint end)
{
    double startDeg, spanDeg;
    ArcAngles(box, start, end, startDeg, spanDeg);
    // Qt counts arc angles in sixteenths of a degree, so 90 degrees become 1440.
    const int a = int(std::lround(startDeg * 16)), alen = int(std::lround(spanDeg * 16));
    // Left plus width is the edge just outside the box, as OutlineBox expects; box.right() would
    // be one less.
    const QRect outline = OutlineBox(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
    if (kind == 'a') {
        if (PenOnly())
            m_painter->drawArc(outline, a, alen);
        return;
    }
    ApplyPenAndBrush();
    ApplyMode();
    if (kind == 'p')
        m_painter->drawPie(outline, a, alen);
    else
        m_painter->drawChord(outline, a, alen);
}

void QPainterCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    ArcShape('a', Rect(x1, y1, x2, y2), QPoint(x3, y3), QPoint(x4, y4));
}

void QPainterCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    ArcShape('p', Rect(x1, y1, x2, y2), QPoint(x3, y3), QPoint(x4, y4));
}

void QPainterCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    ArcShape('c', Rect(x1, y1, x2, y2), QPoint(x3, y3), QPoint(x4, y4));
}

QFont QPainterCanvas::QtFont() const
{
    QFont f(Font.Name);
    double cellToEm = 1.0;
    if (Font.Height() > 0) {
        // A trial size of 100 pixels gives the ratio of em to cell: if ascent and descent make
        // 120, the factor is 0.833, and a cell height of 24 becomes an em of 20.
        f.setPixelSize(100);
        const QFontMetricsF fm(f);
        if (fm.ascent() + fm.descent() > 0)
            cellToEm = 100.0 / (fm.ascent() + fm.descent());
    }
    f.setPixelSize(Font.EmPixels(cellToEm));
    f.setBold(Font.Bold());
    f.setItalic(Font.Italic());
    f.setUnderline(Font.Underline());
    f.setStrikeOut(Font.StrikeOut());
    if (Font.Width > 0) {
        const int natural = QFontMetrics(f).averageCharWidth();
        // The stretch is a percentage of the natural average width: 8 wanted and 10 natural give
        // 80. The limits are those QFont accepts.
        if (natural > 0)
            f.setStretch(std::clamp(Font.Width * 100 / natural, 1, 4000));
    }
    return f;
}

void QPainterCanvas::TextOut(int x, int y, const QString& text)
{
    PaintText(x, y, text, 0);
}

void QPainterCanvas::TextOutWidth(int x, int y, const QString& text, int width)
{
    PaintText(x, y, text, width);
}

void QPainterCanvas::PaintText(int x, int y, const QString& text, int width)
{
    const QFont f = QtFont();
    const QFontMetrics fm(f, m_painter->device());
    // Everything set below, from translation to font and pen, is undone by the restore at the end.
    m_painter->save();
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->translate(x, y);
    // The orientation is in tenths of a degree counter-clockwise, but QPainter turns clockwise,
    // hence the sign: 900 makes the text run upwards.
    if (Font.Orientation != 0)
        m_painter->rotate(-Font.Orientation / 10.0);
    const double natural = QFontMetricsF(f, m_painter->device()).horizontalAdvance(text);
    // Scaled after the rotation, so the stretch runs along the line of text, and the background
    // below stretches with it.
    if (width > 0 && natural > 0)
        m_painter->scale(width / natural, 1.0);
    if (Brush.Style == bsSolid)
        m_painter->fillRect(QRect(0, 0, fm.horizontalAdvance(text), fm.height()), ColorToQColor(Brush.Color));
    m_painter->setFont(f);
    m_painter->setPen(ColorToQColor(Font.Color));
    // x and y mean the top left corner, while drawText starts at the baseline, so the ascent is
    // added.
    m_painter->drawText(QPoint(0, fm.ascent()), text);
    m_painter->restore();
}

void QPainterCanvas::TextRect(const QRect& r, int x, int y, const QString& text)
{
    m_painter->save();
    // Narrows the clip already set instead of replacing it, and the restore brings the old one
    // back.
    m_painter->setClipRect(r.normalized(), Qt::IntersectClip);
    TextOut(x, y, text);
    m_painter->restore();
}

QSize QPainterCanvas::TextExtent(const QString& text)
{
    // Measures with the same font and device as PaintText, but leaves the orientation out of
    // account.
    const QFontMetrics fm(QtFont(), m_painter->device());
    return QSize(fm.horizontalAdvance(text), fm.height());
}

void QPainterCanvas::Draw(int x, int y, const QImage& image)
{
    PlainMode plain(*m_painter);
    m_painter->drawImage(QPoint(x, y), image);
}

void QPainterCanvas::StretchDraw(const QRect& r, const QImage& image)
{
    PlainMode plain(*m_painter);
    m_painter->drawImage(r, image);
}

void QPainterCanvas::SetClipRect(const QRect& r)
{
    Canvas::SetClipRect(r);
    m_painter->setClipRect(r.normalized());
}

void QPainterCanvas::SetClipping(bool on)
{
    Canvas::SetClipping(on);
    // Takes the rectangle kept by the base class, since the painter may have been given another
    // clip meanwhile.
    if (on)
        m_painter->setClipRect(ClipRect().normalized());
    else
        m_painter->setClipping(false);
}
