#pragma once
// The PDF writer beneath the page writer and the PDF forms: a document of
// sections and A4 pages, addressed in millimetres from the top-left corner;
// TrueType fonts embedded as subsets with a ToUnicode map (text stays
// extractable); RGB fill and stroke colours; text at a baseline point with an
// angle, underline and strike-out; raster images (JPEG files passed through,
// other pictures compressed losslessly with their transparency); raw content
// lines in PDF points; URI link annotations. Nothing is written before
// `Save`, which writes a temporary file and renames it, so a failed run
// leaves no half-written file.

#include "foundation/pdf/PdfFonts.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <deque>
#include <map>
#include <memory>
#include <vector>

struct TPdfOptions {
    bool CompressContent = true; // page content streams
    bool CompressFonts = true;   // font files and maps
    bool CompressImages = true;  // pictures other than JPEG, losslessly
    bool SubsetFonts = true;     // embed only the glyphs used
};

enum class TPdfOrientation { Portrait, Landscape };

constexpr double kPdfPointsPerMm = 72.0 / 25.4;
constexpr QSizeF kPdfPaperA4Mm(210.0, 297.0);

// "0.###": at most three decimals, no trailing zeros, '.' and no grouping,
// whatever the locale.
QByteArray PdfNumber(double value);
// The same text appended to out.
void AppendPdfNumber(QByteArray& out, double value);

class TPdfDocument;

class TPdfPage {
public:
    TPdfPage(TPdfDocument& document, QSizeF paperMm, TPdfOrientation orientation);

    QSizeF SizeMm() const { return m_sizeMm; }
    double WidthPt() const { return m_sizeMm.width() * kPdfPointsPerMm; }
    double HeightPt() const { return m_sizeMm.height() * kPdfPointsPerMm; }
    TPdfOrientation Orientation() const { return m_orientation; }

    // Font (index from TPdfDocument::AddFont) and size in points for the texts that follow.
    void SetFont(int fontIndex, double sizePt);
    // Colours 0xRRGGBB: fill (areas and text) and stroke (lines and outlines).
    void SetColor(std::uint32_t rgb);
    void SetStrokeColor(std::uint32_t rgb);
    // Text with its baseline starting at (x, y) mm, turned counter-clockwise by `angleDeg`.
    void WriteText(double xMm, double yMm, const QString& text, double angleDeg = 0, bool underline = false,
                   bool strikeOut = false);
    void DrawLine(double x1Mm, double y1Mm, double x2Mm, double y2Mm, double widthPt);
    // Rectangle with its top-left corner at (x, y) mm.
    void DrawRect(double xMm, double yMm, double wMm, double hMm, double lineWidthPt, bool fill, bool stroke);
    void DrawImage(double xMm, double yMm, double wMm, double hMm, int imageIndex);
    // One line of page content in PDF points (origin bottom-left); CR LF is appended.
    void AddContentLine(const QByteArray& line);
    // A borderless link to `url` over the rectangle (top-left corner at (x, y) mm).
    void AddUriLink(double xMm, double yMm, double wMm, double hMm, const QString& url);

    const QByteArray& Content() const { return m_content; }

private:
    friend class TPdfDocument;
    struct Link {
        QRectF RectPt;
        QByteArray Uri;
    };
    double Xpt(double mm) const { return mm * kPdfPointsPerMm; }
    double Ypt(double mm) const { return HeightPt() - mm * kPdfPointsPerMm; }

    TPdfDocument& m_document;
    QSizeF m_sizeMm;
    TPdfOrientation m_orientation;
    int m_font = -1;
    double m_fontSize = 10;
    QByteArray m_content;
    std::vector<Link> m_links;
};

class TPdfSection {
public:
    explicit TPdfSection(TPdfDocument& document) : m_document(document) {}
    // A new page at the end of the section.
    TPdfPage& AddPage(TPdfOrientation orientation = TPdfOrientation::Portrait, QSizeF paperMm = kPdfPaperA4Mm);
    int PageCount() const { return int(m_pages.size()); }
    TPdfPage& Page(int index) { return *m_pages.at(size_t(index)); }

private:
    friend class TPdfDocument;
    TPdfDocument& m_document;
    std::vector<std::unique_ptr<TPdfPage>> m_pages;
};

class TPdfDocument {
public:
    explicit TPdfDocument(TPdfOptions options = {});
    ~TPdfDocument();
    TPdfDocument(const TPdfDocument&) = delete;
    TPdfDocument& operator=(const TPdfDocument&) = delete;

    const TPdfOptions& Options() const { return m_options; }

    TPdfSection& AddSection();
    // A page at the end of the last section (a first section is made when needed).
    TPdfPage& AddPage(TPdfOrientation orientation = TPdfOrientation::Portrait, QSizeF paperMm = kPdfPaperA4Mm);
    int PageCount() const;
    // The page at that position in document order.
    TPdfPage& Page(int index);

    // Registers a TrueType file under a resource name ("F0", "Arial1"); returns
    // its index. EPdfError for an unreadable file or a name already taken.
    int AddFont(const QString& file, const QString& resourceName, int faceIndex = 0);
    int AddFont(const TFontLocation& location, const QString& resourceName)
    { return AddFont(location.File, resourceName, location.FaceIndex); }
    int FontCount() const { return int(m_fonts.size()); }
    const TTrueTypeFont& Font(int index) const;
    QString FontResourceName(int index) const;

    // Adds a picture to the image list of the document and returns its index;
    // a picture with the same pixels as one added before is that one.
    int AddImage(const QImage& image);
    // JPEG bytes are embedded as they are; other formats are decoded and compressed.
    int AddImageData(const QByteArray& bytes);
    int AddImageFile(const QString& file);
    int ImageCount() const { return int(m_images.size()); }

    // The whole file; EPdfError when it cannot be made.
    QByteArray ToBytes();
    // Writes the file through a temporary file in the same folder and renames
    // it; EFCreateError when that fails, and the previous file stays.
    void Save(const QString& fileName);

private:
    friend class TPdfPage;
    struct FontEntry {
        QByteArray Name;
        std::shared_ptr<const TTrueTypeFont> Font;
        std::map<std::uint16_t, char32_t> Used; // glyph -> first character drawn with it
        std::vector<bool> InUsed;               // by glyph: Used holds it
        QByteArray Token;                       // the name as a PDF name, "/F0"
    };
    struct ImageEntry {
        QByteArray Dict;  // entries of the image dictionary without /Length
        QByteArray Data;
        QByteArray Alpha; // soft mask samples, empty when opaque
        int Width = 0, Height = 0;
        bool AlphaCompressed = false;
    };
    // Glyph codes of the text in the font in hex, appended to out, noting the glyphs used.
    void EncodeText(QByteArray& out, int fontIndex, const QString& text);
    FontEntry& FontAt(int index);

    TPdfOptions m_options;
    std::deque<TPdfSection> m_sections;
    std::vector<FontEntry> m_fonts;
    std::vector<ImageEntry> m_images;
    QHash<QByteArray, int> m_imageBySamples; // digest of size, samples and mask -> index
};
