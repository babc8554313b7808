#pragma once
// The one drawing surface of the model: every paint routine (CAD objects,
// areas, edges, reports) draws on a `Canvas`. It keeps pen, brush and font
// state with the widget library's semantics, a pen position, and takes
// colours as Windows colour values 0x00BBGGRR. Rectangles are Pascal
// rectangles (Left, Top, Right, Bottom with Right and Bottom outside), held in
// a QRect whose width() is Right - Left.
//
// Implementations: `QPainterCanvas` (below) for screen, pixmap, image and
// printer; the page writer's recording canvas (`TPWCanvas`, PageWrt.h);
// `RecordingCanvas` for tests (RecordingCanvas.h).

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QFont;
class QPainter;
class QPaintDevice;

// --- colours -----------------------------------------------------------------

// 0x00BBGGRR; a set top bit marks a system colour (0x80000000 + index).
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clLtGray = 0xC0C0C0, clDkGray = 0x808080, clMoneyGreen = 0xC0DCC0,
                 clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF, clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clScrollBar = clSystemColor | 0, clBackground = clSystemColor | 1,
                 clActiveCaption = clSystemColor | 2, clInactiveCaption = clSystemColor | 3,
                 clMenu = clSystemColor | 4, clWindow = clSystemColor | 5, clWindowFrame = clSystemColor | 6,
                 clMenuText = clSystemColor | 7, clWindowText = clSystemColor | 8,
                 clCaptionText = clSystemColor | 9, clActiveBorder = clSystemColor | 10,
                 clInactiveBorder = clSystemColor | 11, clAppWorkSpace = clSystemColor | 12,
                 clHighlight = clSystemColor | 13, clHighlightText = clSystemColor | 14,
                 clBtnFace = clSystemColor | 15, clBtnShadow = clSystemColor | 16,
                 clGrayText = clSystemColor | 17, clBtnText = clSystemColor | 18,
                 clInactiveCaptionText = clSystemColor | 19, clBtnHighlight = clSystemColor | 20,
                 cl3DDkShadow = clSystemColor | 21, cl3DLight = clSystemColor | 22,
                 clInfoText = clSystemColor | 23, clInfoBk = clSystemColor | 24;

constexpr TColor RGBToColor(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int GetRValue(TColor c) { return int(c & 0xFF); }
constexpr int GetGValue(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return int((c >> 16) & 0xFF); }

// System colours resolved to the standard desktop scheme; the top byte of a
// plain colour is dropped (clNone becomes white, as the widget library draws it).
TColor ColorToRGB(TColor color);
QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor& color);
// 0xRRGGBB, the order of the PDF writer and of HTML.
std::uint32_t ColorToRRGGBB(TColor color);

// --- pen, brush, font --------------------------------------------------------

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

enum TFontStyle : unsigned { fsBold = 1u, fsItalic = 2u, fsUnderline = 4u, fsStrikeOut = 8u };
using TFontStyles = unsigned;

struct TPen {
    TColor Color = clBlack;
    int Width = 1; // 0 and 1 draw the thinnest line
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
    bool operator==(const TPen&) const = default;
};

// Screen and paper draw a pen wider than one pixel with round caps and
// joins, a thinner one flat and mitred.
constexpr bool PenHasRoundEnds(int width) { return width > 1; }
// A hatched brush draws one-pixel lines 8 pixels apart on a 96 dpi screen;
// paper gets the same in its own units.
constexpr int kHatchScreenDpi = 96;
constexpr int kHatchScreenStep = 8;

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    bool operator==(const TBrush&) const = default;
};

// Height in pixels of the canvas: negative = character (em) height, positive =
// cell height including the internal leading, 0 = the default height. Size in
// points follows from Height and PixelsPerInch; changing PixelsPerInch keeps
// the size in points, as for a font handed from the screen to a printer.
class TFont {
public:
    QString Name = QStringLiteral("Arial");
    TColor Color = clBlack;
    TFontStyles Style = 0;
    int Orientation = 0; // tenths of a degree, counter-clockwise
    int Width = 0;       // average character width in pixels, 0 = natural

    int Height() const { return m_height; }
    void SetHeight(int height);
    int Size() const;
    void SetSize(int points);
    int PixelsPerInch() const { return m_ppi; }
    void SetPixelsPerInch(int ppi);

    bool Bold() const { return Style & fsBold; }
    bool Italic() const { return Style & fsItalic; }
    bool Underline() const { return Style & fsUnderline; }
    bool StrikeOut() const { return Style & fsStrikeOut; }
    // The character (em) height in pixels that Height stands for, with `cellToEm`
    // the em share of a cell (units per em / (ascent + descent)).
    int EmPixels(double cellToEm) const;

    bool operator==(const TFont&) const = default;

private:
    int m_height = -11;
    int m_ppi = 96;
    int m_size = 8; // kept so that a change of PixelsPerInch loses nothing
};

// Pascal MulDiv: a * b / c rounded to the nearest integer, -1 for c = 0.
int MulDiv(int a, int b, int c);
// Pascal rectangle from its four sides.
inline QRect Rect(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// --- the canvas --------------------------------------------------------------

class Canvas {
public:
    Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    virtual ~Canvas();

    TPen Pen;
    TBrush Brush;
    TFont Font;

    QPoint PenPos() const { return m_penPos; }
    virtual void MoveTo(int x, int y);
    // A line from the pen position; the end pixel is left out; the pen moves there.
    virtual void LineTo(int x, int y) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;

    // Outline with the pen, inside with the brush; Right and Bottom outside.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    void Rectangle(const QRect& r) { Rectangle(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
    virtual void RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) = 0;
    // Brush only, no outline.
    virtual void FillRect(const QRect& r) = 0;
    // A one-pixel frame in the brush colour.
    virtual void FrameRect(const QRect& r) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    void Ellipse(const QRect& r) { Ellipse(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
    // Closed and filled; `winding` chooses the non-zero fill rule over alternate.
    virtual void Polygon(const QPoint* points, int count, bool winding = false) = 0;
    void Polygon(const std::vector<QPoint>& points, bool winding = false)
    { Polygon(points.data(), int(points.size()), winding); }
    virtual void Polyline(const QPoint* points, int count) = 0;
    void Polyline(const std::vector<QPoint>& points) { Polyline(points.data(), int(points.size())); }
    // Elliptic arcs in the box (x1, y1)-(x2, y2), counter-clockwise from the ray
    // through (x3, y3) to the ray through (x4, y4); equal rays give the full ellipse.
    virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;

    // Text with its top-left corner at (x, y), turned by Font.Orientation about
    // that point; a solid brush fills the text cell first (opaque background).
    virtual void TextOut(int x, int y, const QString& text) = 0;
    // TextOut at (x, y) clipped to r.
    virtual void TextRect(const QRect& r, int x, int y, const QString& text) = 0;
    // An upright TextOut that runs exactly `width` pixels: a page replayed in
    // another font or size keeps the text whole and ends where it ends on
    // paper. Canvases that cannot scale text write it as it comes.
    virtual void TextOutWidth(int x, int y, const QString& text, int width)
    {
        (void)width;
        TextOut(x, y, text);
    }
    // Width and height (ascent + descent) of the text in the current font.
    virtual QSize TextExtent(const QString& text) = 0;
    int TextWidth(const QString& text) { return TextExtent(text).width(); }
    int TextHeight(const QString& text) { return TextExtent(text).height(); }

    virtual void Draw(int x, int y, const QImage& image) = 0;
    virtual void StretchDraw(const QRect& r, const QImage& image) = 0;

    // Drawing is limited to ClipRect while Clipping is on.
    QRect ClipRect() const { return m_clipRect; }
    bool Clipping() const { return m_clipping; }
    virtual void SetClipRect(const QRect& r);
    virtual void SetClipping(bool on);

protected:
    void SetPenPos(QPoint p) { m_penPos = p; }

private:
    QPoint m_penPos;
    QRect m_clipRect;
    bool m_clipping = false;
};

// The parametric start angle and the counter-clockwise span, in degrees, of an
// arc given the widget library's way (box and two radial points).
void ArcAngles(const QRect& box, QPoint start, QPoint end, double& startDeg, double& spanDeg);

// --- QPainter --------------------------------------------------------------

// Draws with a QPainter on any paint device (widget in its paint event,
// pixmap, image, printer). Font.PixelsPerInch starts at the device's
// resolution, so sizes in points come out right on printers too.
class QPainterCanvas : public Canvas {
public:
    // Draws through a painter that is already active; the painter stays the caller's.
    explicit QPainterCanvas(QPainter& painter);
    // Opens its own painter on the device and ends it when destroyed.
    explicit QPainterCanvas(QPaintDevice* device);
    ~QPainterCanvas() override;

    QPainter& Painter() { return *m_painter; }

    void LineTo(int x, int y) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    using Canvas::Rectangle;
    void RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) override;
    void FillRect(const QRect& r) override;
    void FrameRect(const QRect& r) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    using Canvas::Ellipse;
    void Polygon(const QPoint* points, int count, bool winding = false) override;
    using Canvas::Polygon;
    void Polyline(const QPoint* points, int count) override;
    using Canvas::Polyline;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void TextOut(int x, int y, const QString& text) override;
    void TextRect(const QRect& r, int x, int y, const QString& text) override;
    // Measured with the font that paints, then stretched or narrowed to width.
    void TextOutWidth(int x, int y, const QString& text, int width) override;
    QSize TextExtent(const QString& text) override;
    void Draw(int x, int y, const QImage& image) override;
    void StretchDraw(const QRect& r, const QImage& image) override;
    void SetClipRect(const QRect& r) override;
    void SetClipping(bool on) override;

    // The Qt font the canvas font stands for (pixel size = character height).
    QFont QtFont() const;

private:
    // TextOut, scaled across to width when it is above 0.
    void PaintText(int x, int y, const QString& text, int width);
    void ApplyPen();
    void ApplyBrush();
    void ApplyPenAndBrush() { ApplyPen(); ApplyBrush(); }
    void ApplyMode();
    bool PenOnly();
    // Arc ('a'), pie ('p') or chord ('c').
    void ArcShape(char kind, const QRect& box, QPoint start, QPoint end);

    std::unique_ptr<QPainter> m_own;
    QPainter* m_painter;
};
