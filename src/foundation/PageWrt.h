#pragma once
// The page writer: the one device through which the program produces paged
// output. It lays out rows, a header and a footer on A4 pages in millimetre
// geometry and records every drawing call of a page on its canvas at 600 dpi
// as a list of operations. The recorded pages are replayed onto any canvas
// (preview, printer) by `DrawPage` and written as vector PDF by `SaveToPDF`.

#include "foundation/Canvas.h"
#include "foundation/pdf/PdfFonts.h"

#include <QString>
#include <QStringList>
#include <QIODevice>
#include <memory>
#include <vector>

class TPdfDocument;

enum TPWOpKind : std::uint8_t { pwText, pwLine, pwPolygon, pwPolyline, pwRectangle, pwEllipse, pwFillRect, pwImage, pwLink };

// One recorded drawing operation; points are recording pixels.
class TPWOp {
public:
    explicit TPWOp(TPWOpKind kind) : Kind(kind) {}

    TPWOpKind Kind;
    std::vector<QPoint> Points;
    QString Text; // pwLink: the address
    QString FontName;
    TFontLocation FontFile; // a font file of its own (forms); else found by name
    int FontHeight = 0; // character (em) height, at least 1 for a text
    int Ascent = 0;
    bool Bold = false, Italic = false, Underline = false;
    double Angle = 0; // degrees, counter-clockwise
    TColor PenColor = clBlack;
    TColor BrushColor = clBlack;
    TColor FontColor = clBlack;
    bool Outline = false;
    bool Fill = false;
    bool Winding = false; // pwPolygon: non-zero fill rule, else alternate (even-odd)
    int Width = 0;        // pwText: advance width of the text in the embedded font
    // How a fill is laid down; a hatched brush stays hatched in every output
    // rather than turning into a solid area of its colour.
    TBrushStyle BrushStyle = bsSolid;
    int PenWidth = 0;
    // Dotted and dashed outlines stay so on paper; not kept by the command file.
    TPenStyle PenStyle = psSolid;
    QImage Picture;              // pwImage; null when not set
    mutable QImage CachedBitmap; // the picture ready for painting, made on first replay
};

using TPWPage = std::vector<std::unique_ptr<TPWOp>>;

// Records lines, shapes, texts and pictures instead of drawing them. Text is
// measured with the TrueType font the PDF will embed (at `Dpi`), so widths
// are recording pixels and match the written page. Arcs, pies, chords,
// FrameRect, TextRect, Draw and StretchDraw are not recorded: pictures go in
// through `AddImage`.
class TPWCanvas : public Canvas {
public:
    explicit TPWCanvas(int dpi);

    int Dpi;
    std::vector<TPWPage> Pages; // starts with one empty page

    TPWPage& CurrentPage();
    void NewPage();
    TPWOp& AddOp(TPWOpKind kind);
    // Records a picture stretched over r (recording pixels).
    void AddImage(const QRect& r, const QImage& image);
    // The same for a picture file, read once however often it is drawn, so
    // the PDF embeds it once. EPdfError when the file cannot be read.
    void AddImageFile(const QRect& r, const QString& file);
    // Text with its baseline at (x, y) in the given font file, `sizePt`
    // points high, colour 0x00BBGGRR; measured in that file.
    void TextAtBaseline(int x, int y, const QString& text, const TFontLocation& font, double sizePt, TColor color,
                        bool underline = false);
    // A borderless link to `url` over r; shows only in the PDF.
    void AddLink(const QRect& r, const QString& url);

    void LineTo(int x, int y) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    using Canvas::Rectangle;
    void RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) override;
    void FillRect(const QRect& r) override;
    void FrameRect(const QRect&) override {}
    void Ellipse(int x1, int y1, int x2, int y2) override;
    using Canvas::Ellipse;
    void Polygon(const QPoint* points, int count, bool winding = false) override;
    using Canvas::Polygon;
    void Polyline(const QPoint* points, int count) override;
    using Canvas::Polyline;
    void Arc(int, int, int, int, int, int, int, int) override {}
    void Pie(int, int, int, int, int, int, int, int) override {}
    void Chord(int, int, int, int, int, int, int, int) override {}
    void TextOut(int x, int y, const QString& text) override;
    void TextRect(const QRect&, int, int, const QString&) override {}
    QSize TextExtent(const QString& text) override;
    void Draw(int, int, const QImage&) override {}
    void StretchDraw(const QRect&, const QImage&) override {}

private:
    struct Metrics {
        double UnitsWidth = 0; // 0 when no font was found: fixed estimates then
        int Em = 1, Ascent = 0, Descent = 0;
    };
    Metrics CurrentMetrics(const QString& text);
    void CaptureStyle(TPWOp& op, bool mayFill) const;

    QHash<QString, std::shared_ptr<const TTrueTypeFont>> m_fonts; // by family and style
    QHash<QString, QImage> m_imageFiles;
};

// The family a text is written in: the recorded family when it is installed
// in that style, else "Arial".
QString PageFontFamily(const QString& family, bool bold, bool italic);
// The font file for that family: (family, style), ("Arial", style), plain
// "Arial"; invalid when not even that is installed.
TFontLocation PageFontFile(const QString& family, bool bold, bool italic);

// Header and body rows take column formats: cells separated by "|", each an
// optional "<" (left), ">" (right) or "^" (centred) followed by its width in mm.
class TTableFormat {};

struct TDeviceOffset {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The PDF dash command of a pen style for a line width in points.
QByteArray PdfStrichmuster(TPenStyle stil, double breite);

class TPagePrinter {
public:
    TPagePrinter();
    // The text file of a command log is not used: the writer records the
    // same operations as a plain one.
    static std::unique_ptr<TPagePrinter> CreateFor(QIODevice* ignoredFile);
    ~TPagePrinter();
    TPagePrinter(const TPagePrinter&) = delete;
    TPagePrinter& operator=(const TPagePrinter&) = delete;

    std::unique_ptr<TPWCanvas> Canvas;
    int Dpi = 600;
    double MarginLeft = 20.0, MarginTop = 20.0, MarginRight = 20.0, MarginBottom = 20.0;
    TDeviceOffset DeviceOffset;
    int PageNumber = 1;
    QString Header, HeaderFormat, Footer, FooterFormat;
    TTableFormat TableFormatter;
    QString TableFormat;
    int CurrentX = 0;   // px from the paper's left edge
    int CurrentY = 0;   // top of the current line, px below the top margin
    int LineHeight = 0;
    int LineNumber = 0; // on the current page, from 0
    bool Printing = false;
    bool InHeaderFooter = false;
    bool FrameLines = true;
    QString Title; // "{$TITLE}"
    // Header and footer are written in the font the document began with, so
    // they look the same on every page whatever the body's font is then.
    TFont HeaderFont;
    int Orientation = 0; // 1 = landscape

    TPWCanvas& GetCanvas() { return *Canvas; }

    void BeginDoc();
    void NewPage();
    void NewLine();
    void WriteRow(const QStringList& cells);
    void WriteFormatted(const QString& text, const QString& format);
    void EndDoc() { Printing = false; }
    int PageCount() const { return int(Canvas->Pages.size()); }

    int MMToPixelX(double mm) const;
    int MMToPixelY(double mm) const;
    double PixelToMMX(int px) const;
    double PixelToMMY(int px) const;
    double GetPaperWidth() const { return Orientation == 1 ? 297.0 : 210.0; }
    double GetPaperHeight() const { return Orientation == 1 ? 210.0 : 297.0; }
    double GetPageWidth() const { return GetPaperWidth() - PixelToMMX(DeviceOffset.Right); }
    double GetPageHeight() const { return GetPaperHeight() - PixelToMMY(DeviceOffset.Bottom); }
    double GetPrintWidth() const { return GetPaperWidth() - MarginLeft - MarginRight; }
    double GetPrintHeight() const { return GetPaperHeight() - MarginTop - MarginBottom; }
    int MarginLeftPx() const { return MMToPixelX(MarginLeft); }
    int MarginTopPx() const { return MMToPixelY(MarginTop); }
    int MarginRightPx() const { return MMToPixelX(MarginRight); }
    int MarginBottomPx() const { return MMToPixelY(MarginBottom); }
    int PrintWidthPx() const { return MMToPixelX(GetPageWidth()) - MarginLeftPx() - MarginRightPx(); }
    int PrintHeightPx() const { return MMToPixelY(GetPageHeight()) - MarginTopPx() - MarginBottomPx(); }

    // Replays one page scaled into r of the target; nothing for an index
    // outside the recorded pages.
    void DrawPage(int pageIndex, ::Canvas& target, const QRect& r) const;
    // Writes all pages as PDF. Never raises: errorText is empty on success,
    // else the kind of the error, ": " and its message; the file is then left
    // as it was.
    void SaveToPDF(QString& errorText, const QString& fileName) const;
    // The pages written into a document (SaveToPDF without the file).
    void WritePdf(TPdfDocument& document) const;
    // The recorded pages as text, one command line per operation and a
    // "NEWPAGE" line between pages (CR LF line ends, UTF-8).
    void WriteCommandText(QIODevice& file) const;

private:
    void UpdateLineHeight();
    void StartPage();
    QString ReplaceMacros(const QString& text) const;
};
