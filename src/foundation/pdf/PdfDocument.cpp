/*
 * Builds a PDF 1.4 file in memory from pages drawn in millimetres and writes it out in one go.
 * Pages turn each drawing call into content-stream operators at once, while the document collects
 * what they share: fonts with the glyphs used so far, and images addressed by index. Fonts and
 * images must therefore be added before a page can refer to them. `ToBytes` then numbers
 * everything as PDF objects, embeds the fonts cut down to the recorded glyphs if wanted, and
 * appends the cross-reference table. Errors are raised as `EPdfError`.
 */
#include "foundation/pdf/PdfDocument.h"

#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QUrl>
#include <zlib.h>

#include <charconv>
#include <cmath>

// Works on decimal digits instead of a printf format, so the result depends on neither locale nor
// exponent notation, which PDF does not allow. 12.3456 gives the digits 123456000000000 with
// exponent 1; five are kept (12345), the next one, 6, rounds up, and the text is "12.346".
void AppendPdfNumber(QByteArray& out, double value)
{
    // As the Pascal formatter does it for "0.###": the value to 15 significant
    // digits first, then rounded to three decimals with halves away from zero.
    if (!std::isfinite(value)) {
        // PDF has no way to write infinity or NaN, so they become 0 and the content stream stays
        // readable.
        out += '0';
        return;
    }
    char buf[40];
    const char* ende = std::to_chars(buf, buf + sizeof buf, std::abs(value), std::chars_format::scientific, 14).ptr;
    // Precision 14 in scientific form gives one digit before the point and 14 after it: 15 digits,
    // which fit here.
    char digits[16];
    int count = 0;
    const char* p = buf;
    for (; p < ende && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits[count++] = *p;
    int exponent = 0;
    if (p < ende) {
        const bool minus = p + 1 < ende && p[1] == '-';
        for (const char* q = p + 2; q < ende; ++q)
            exponent = exponent * 10 + (*q - '0');
        if (minus)
            exponent = -exponent;
    }
    // digits[0] stands for 10^exponent; keep those down to 10^-3.
    const int keep = exponent + 4;
    // Below 10^-4 not even the rounding digit lies within reach. With `keep` equal to 0 nothing is
    // kept yet, but the first digit can still round up: 0.0005 becomes 0.001, 0.0004 becomes 0.
    if (keep < 0) {
        out += '0';
        return;
    }
    // The kept digits behind one spare place for a carry: at most 309
    // integer digits and three decimals.
    char kept[320];
    char* k0 = kept + 1;
    for (int i = 0; i < keep; ++i)
        k0[i] = i < count ? digits[i] : '0';
    int intDigits = exponent + 1;
    int n = keep;
    // Rounds on the decimal digits: nines turn to 0 until a digit can take the carry. When all are
    // nines, the spare place takes a 1 and the number gains an integer digit: 9.9996 keeps 9999,
    // becomes 10000 with two integer digits, and ends as "10".
    if (keep < count && digits[keep] >= '5') {
        int k = keep - 1;
        while (k >= 0 && k0[k] == '9')
            k0[k--] = '0';
        if (k >= 0) {
            ++k0[k];
        } else {
            *--k0 = '1';
            ++n;
            ++intDigits;
        }
    }
    // Integer part without leading zeros (at least "0"), fraction without trailing ones.
    const int fracBegin = std::max(intDigits, 0);
    int fracEnd = n;
    while (fracEnd > fracBegin && k0[fracEnd - 1] == '0')
        --fracEnd;
    int intBegin = 0;
    while (intBegin < intDigits - 1 && k0[intBegin] == '0')
        ++intBegin;
    // The text behind one place for the sign.
    char text[340];
    int len = 1;
    if (intDigits <= 0) {
        text[len++] = '0';
    } else {
        for (int i = intBegin; i < intDigits; ++i)
            text[len++] = k0[i];
    }
    if (fracEnd > fracBegin) {
        text[len++] = '.';
        // Below 1 the fraction starts with the zeros before the first digit.
        for (int i = intDigits; i < 0; ++i)
            text[len++] = '0';
        for (int i = fracBegin; i < fracEnd; ++i)
            text[len++] = k0[i];
    }
    // The sign is dropped when the rounded text is just "0", so -0.0004 is written as "0" and not
    // as "-0".
    int von = 1;
    if (value < 0 && !(len == 2 && text[1] == '0'))
        text[von = 0] = '-';
    out.append(text + von, len - von);
}

QByteArray PdfNumber(double value)
{
    QByteArray out;
    AppendPdfNumber(out, value);
    return out;
}

namespace {

QByteArray Deflate(const QByteArray& data, int level = Z_DEFAULT_COMPRESSION)
{
    // `length` goes in as the room available, which compressBound makes large enough for the worst
    // case, and comes back as the bytes really written; hence the resize afterwards.
    uLongf length = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.constData()),
                  uLong(data.size()), level) != Z_OK)
        throw EPdfError(QStringLiteral("Daten können nicht komprimiert werden"));
    out.resize(qsizetype(length));
    return out;
}

// Rows prefixed with the PNG filter that makes them smallest (the sum of
// absolute values, as PNG encoders choose): pictures then deflate far better.
inline int Paeth(int a, int b, int c)
{
    // The three distances of a, b and c from the estimate a + b - c, simplified. On equal
    // distances a wins before b and b before c; a reader repeats this choice when decoding, so the
    // order must not change. With a = 10, b = 20, c = 10 the distances are 10, 0 and 10, and b is
    // taken.
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// x is the current byte, a the same channel one pixel to the left, b the byte above, c the one
// above a. The result may be negative; the caller stores its low 8 bits, and a reader adds the
// prediction back modulo 256.
inline int Residual(int type, int x, int a, int b, int c)
{
    switch (type) {
    case 1: return x - a;
    case 2: return x - b;
    case 3: return x - (a + b) / 2;
    case 4: return x - Paeth(a, b, c);
    default: return x;
    }
}

// Expects rows packed without padding and returns each of them one byte longer, with the filter
// number in front. Every filter is first tried by its cost alone, then the row is written with the
// cheapest; a tie goes to the lower number. Neighbours outside the picture count as 0, which
// `zero` supplies for the first row.
QByteArray PngPredicted(const QByteArray& samples, int width, int channels)
{
    const qsizetype row = qsizetype(width) * channels;
    const qsizetype rows = row > 0 ? samples.size() / row : 0;
    QByteArray out(rows * (row + 1), Qt::Uninitialized);
    const std::vector<uchar> zero(size_t(row), 0);
    const auto* data = reinterpret_cast<const uchar*>(samples.constData());
    const qsizetype n = channels;
    // The difference counts as a signed byte, because only its low 8 bits are stored: 3 - 250 =
    // -247 is stored as 9 and costs 9, not 247.
    auto cost = [](int r) { return std::abs(int(static_cast<signed char>(r))); };
    for (qsizetype y = 0; y < rows; ++y) {
        const uchar* cur = data + y * row;
        const uchar* up = y > 0 ? cur - row : zero.data();
        long sum[5] = {0, 0, 0, 0, 0};
        for (qsizetype i = 0; i < row; ++i) {
            const int x = cur[i], b = up[i];
            const int a = i >= n ? cur[i - n] : 0, c = i >= n ? up[i - n] : 0;
            sum[0] += cost(x);
            sum[1] += cost(x - a);
            sum[2] += cost(x - b);
            sum[3] += cost(x - (a + b) / 2);
            sum[4] += cost(x - Paeth(a, b, c));
        }
        const int type = int(std::min_element(sum, sum + 5) - sum);
        auto* o = reinterpret_cast<uchar*>(out.data() + y * (row + 1));
        o[0] = uchar(type);
        for (qsizetype i = 0; i < row; ++i)
            o[i + 1] = uchar(Residual(type, cur[i], i >= n ? cur[i - n] : 0, up[i], i >= n ? up[i - n] : 0));
    }
    return out;
}

// Predictor 15 tells the reader that each row names its own filter. Width and channels must be
// those given to `PngPredicted`, since the reader finds the row ends from them; a wrong value
// garbles the whole picture.
QByteArray PngDecodeParms(int width, int channels)
{
    return " /DecodeParms << /Predictor 15 /Colors " + QByteArray::number(channels) +
           " /BitsPerComponent 8 /Columns " + QByteArray::number(width) + " >>";
}

// A colour channel as PdfNumber writes it, taken once for each of the 256.
const QByteArray& Kanal(unsigned wert)
{
    // Filled on the first call and kept for the run of the program. The mask below lets `Colour`
    // pass its shifted value with the higher bytes still in it.
    static const std::vector<QByteArray> kanaele = [] {
        std::vector<QByteArray> v;
        for (unsigned k = 0; k < 256; ++k)
            v.push_back(PdfNumber(k / 255.0));
        return v;
    }();
    return kanaele[wert & 0xFF];
}

// Red is expected in bits 16 to 23 and blue in the lowest byte, so 0xFF8000 with "rg" gives "1
// 0.502 0 rg". The edge colours of the settings, 0x00BBGGRR, have the opposite order and need
// their bytes swapped first.
QByteArray Colour(std::uint32_t rgb, const char* op)
{
    QByteArray out;
    out.reserve(24);
    out += Kanal(rgb >> 16);
    out += ' ';
    out += Kanal(rgb >> 8);
    out += ' ';
    out += Kanal(rgb);
    out += ' ';
    out += op;
    return out;
}

// A PDF literal string: backslash, parentheses and bytes outside printable ASCII escaped.
QByteArray LiteralString(const QByteArray& bytes)
{
    QByteArray out = "(";
    for (char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u > 0x7E) {
            // Always three octal digits: with fewer, a digit that follows in the text would be
            // read as part of the escape. A line feed becomes \012.
            out += '\\';
            out += QByteArray::number(u, 8).rightJustified(3, '0');
        } else {
            out += c;
        }
    }
    return out + ')';
}

// A name token: only regular characters, the rest written as #xx.
QByteArray PdfName(const QByteArray& name)
{
    QByteArray out = "/";
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || QByteArray("()<>[]{}/%#").contains(c))
            out += '#' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
        else
            out += c;
    }
    return out;
}

// A character beyond U+FFFF becomes a surrogate pair and so eight digits: U+1F600 gives D83DDE00.
// The ToUnicode table expects its target text in this form.
QByteArray Utf16Hex(char32_t ch)
{
    const QString s = QString::fromUcs4(&ch, 1);
    QByteArray out;
    for (QChar c : s)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out;
}

QByteArray Hex4(unsigned v)
{
    return QByteArray::number(v, 16).rightJustified(4, '0').toUpper();
}

// Four upper-case hex digits of a glyph, appended.
void AppendHex4(QByteArray& out, std::uint16_t v)
{
    static constexpr char ziffern[] = "0123456789ABCDEF";
    const char hex[4] = {ziffern[(v >> 12) & 15], ziffern[(v >> 8) & 15], ziffern[(v >> 4) & 15], ziffern[v & 15]};
    out.append(hex, 4);
}

// JPEG frame data needed for passing the file through unchanged.
struct JpegInfo {
    int Width = 0, Height = 0, Components = 0;
    bool Adobe = false;
};

// Walks the marker segments up to the frame header and reads size and component count there,
// without decoding anything. False means that the file cannot be passed through; `AddImageData`
// then lets QImage decode it. `info.Adobe` is only seen when its segment stands before the frame
// header, because the walk ends there.
bool ReadJpegInfo(const QByteArray& d, JpegInfo& info)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(d[i]); };
    if (d.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return false;
    qsizetype pos = 2;
    while (pos + 4 <= d.size()) {
        if (byte(pos) != 0xFF)
            return false;
        const unsigned marker = byte(pos + 1);
        // A marker may be preceded by any number of 0xFF fill bytes; one step at a time finds the
        // real marker code.
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        // These markers stand alone, with no length field behind them; reading one would take
        // other data for a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker, so the next segment starts at
        // pos + 2 + length. The lower bound of 2 and the check against the end keep the later
        // reads within the data.
        const qsizetype length = (qsizetype(byte(pos + 2)) << 8) | byte(pos + 3);
        if (length < 2 || pos + 2 + length > d.size())
            return false;
        if (marker == 0xEE && length >= 7 && d.mid(pos + 4, 5) == "Adobe")
            info.Adobe = true;
        // Baseline, extended and progressive frames. A length of 8 is the least that reaches the
        // component count at pos + 9.
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            if (length < 8 || byte(pos + 4) != 8)
                return false; // only 8-bit samples pass through
            info.Height = (byte(pos + 5) << 8) | byte(pos + 6);
            info.Width = (byte(pos + 7) << 8) | byte(pos + 8);
            info.Components = byte(pos + 9);
            return info.Width > 0 && info.Height > 0 &&
                   (info.Components == 1 || info.Components == 3 || info.Components == 4);
        }
        if (marker == 0xDA || (marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC))
            return false; // scan before the frame, or a coding the viewers need not read
        pos += 2 + length;
    }
    return false;
}

// Serialises numbered objects and the cross-reference table.
class ObjectWriter {
public:
    ObjectWriter() { m_out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }
    // Hands out the number before the object is written, so that objects can refer to each other
    // in any order. Numbers start at 1, since entry 0 of the table is reserved; -1 marks a number
    // whose object is still to come.
    int Allocate()
    {
        m_offsets.push_back(-1);
        return int(m_offsets.size());
    }
    void Object(int number, const QByteArray& body)
    {
        // The offset is the place where the object begins in the output, so it has to be taken
        // before the append. The body must be complete by then: one object cannot be written while
        // another is half done.
        m_offsets[size_t(number - 1)] = m_out.size();
        m_out += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    }
    // With `compress` the filter entry is added here, so `dict` must not name a filter itself.
    // Data that is already encoded goes through `RawStream`.
    void Stream(int number, const QByteArray& dict, const QByteArray& data, bool compress)
    {
        if (compress)
            RawStream(number, dict + " /Filter /FlateDecode", Deflate(data));
        else
            RawStream(number, dict, data);
    }
    // A stream whose data is already encoded as the dictionary says.
    void RawStream(int number, const QByteArray& dict, const QByteArray& data)
    {
        Object(number, "<< " + dict + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data +
                           "\nendstream");
    }
    // Call it last, when every allocated number has been given its object; a number left empty
    // raises an error instead of producing a table that points nowhere. Each entry must be exactly
    // 20 bytes long, because readers compute its position: ten digits of offset, " 00000 n", a
    // blank and the line feed.
    QByteArray Finish(int root)
    {
        const qsizetype xref = m_out.size();
        m_out += "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size()) + 1) + "\n0000000000 65535 f \n";
        for (qsizetype off : m_offsets) {
            if (off < 0)
                throw EPdfError(QStringLiteral("PDF-Objekt ohne Inhalt"));
            m_out += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
        }
        m_out += "trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size()) + 1) + " /Root " +
                 QByteArray::number(root) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return m_out;
    }

private:
    QByteArray m_out;
    std::vector<qsizetype> m_offsets;
};

QByteArray Ref(int number)
{
    return QByteArray::number(number) + " 0 R";
}

} // namespace

// --- page --------------------------------------------------------------------

TPdfPage::TPdfPage(TPdfDocument& document, QSizeF paperMm, TPdfOrientation orientation)
    : m_document(document), m_orientation(orientation)
{
    // The orientation decides, not the order of the two measures: 297 x 210 asked for as portrait
    // becomes 210 x 297.
    const double lo = std::min(paperMm.width(), paperMm.height());
    const double hi = std::max(paperMm.width(), paperMm.height());
    m_sizeMm = orientation == TPdfOrientation::Landscape ? QSizeF(hi, lo) : QSizeF(lo, hi);
}

// Only remembered here; `WriteText` writes font and size with each text. As the index is checked
// first, a wrong one raises an error and leaves the previous font in force.
void TPdfPage::SetFont(int fontIndex, double sizePt)
{
    m_document.FontAt(fontIndex); // checks the index
    m_font = fontIndex;
    m_fontSize = sizePt;
}

// Written into the content stream at once, so it holds for what is drawn afterwards on this page:
// filled rectangles, text and the bars of underlined text. Lines and outlines follow
// `SetStrokeColor` instead.
void TPdfPage::SetColor(std::uint32_t rgb)
{
    AddContentLine(Colour(rgb, "rg"));
}

void TPdfPage::SetStrokeColor(std::uint32_t rgb)
{
    AddContentLine(Colour(rgb, "RG"));
}

void TPdfPage::WriteText(double xMm, double yMm, const QString& text, double angleDeg, bool underline,
                         bool strikeOut)
{
    if (m_font < 0)
        throw EPdfError(QStringLiteral("Text ohne Schrift"));
    const double a = angleDeg * M_PI / 180.0;
    // "BT /F0 10 Tf cos sin -sin cos x y Tm <codes> Tj ET", written in place.
    QByteArray matrix;
    // The matrix is kept apart because the underline needs the same placement as the text. It
    // turns the text counter-clockwise about its starting point: 90 degrees gives "0 1 -1 0" and
    // then the position.
    matrix.reserve(48);
    for (const double v : {std::cos(a), std::sin(a), -std::sin(a), std::cos(a), Xpt(xMm), Ypt(yMm)}) {
        if (!matrix.isEmpty())
            matrix += ' ';
        AppendPdfNumber(matrix, v);
    }
    m_content += "BT ";
    m_content += m_document.FontAt(m_font).Token;
    m_content += ' ';
    AppendPdfNumber(m_content, m_fontSize);
    m_content += " Tf ";
    m_content += matrix;
    m_content += " Tm <";
    // Besides writing the glyph codes, this records the glyphs as used; text put into the page by
    // any other route would lack its glyphs in a subset font.
    m_document.EncodeText(m_content, m_font, text);
    m_content += "> Tj ET\r\n";
    if (!underline && !strikeOut)
        return;
    // The bars are filled rectangles in the text's own coordinates, with the baseline at y = 0,
    // and q ... Q keeps the changed matrix from reaching later drawing. The underline is centred
    // on its position: at -200 with thickness 100 it covers -250 to -150 font units. The
    // strike-out bar starts at its position and grows upwards.
    const TTrueTypeFont& font = m_document.Font(m_font);
    const double scale = m_fontSize / font.UnitsPerEm;
    const double width = font.TextWidth(text, m_fontSize);
    QByteArray lines = "q " + matrix + " cm";
    if (underline)
        lines += ' ' + PdfNumber(0) + ' ' +
                 PdfNumber((font.UnderlinePosition - font.UnderlineThickness / 2.0) * scale) + ' ' +
                 PdfNumber(width) + ' ' + PdfNumber(font.UnderlineThickness * scale) + " re f";
    if (strikeOut)
        lines += ' ' + PdfNumber(0) + ' ' + PdfNumber(font.StrikeoutPosition * scale) + ' ' + PdfNumber(width) +
                 ' ' + PdfNumber(font.StrikeoutSize * scale) + " re f";
    AddContentLine(lines + " Q");
}

void TPdfPage::DrawLine(double x1Mm, double y1Mm, double x2Mm, double y2Mm, double widthPt)
{
    AddContentLine(PdfNumber(widthPt) + " w");
    AddContentLine(PdfNumber(Xpt(x1Mm)) + ' ' + PdfNumber(Ypt(y1Mm)) + " m " + PdfNumber(Xpt(x2Mm)) + ' ' +
                   PdfNumber(Ypt(y2Mm)) + " l S");
}

void TPdfPage::DrawRect(double xMm, double yMm, double wMm, double hMm, double lineWidthPt, bool fill, bool stroke)
{
    if (stroke)
        AddContentLine(PdfNumber(lineWidthPt) + " w");
    // PDF rectangles grow upwards from the lower left corner, hence the corner at yMm + hMm with a
    // positive height; yMm is the upper edge. With neither fill nor stroke the path is ended by
    // "n" and nothing is painted.
    AddContentLine(PdfNumber(Xpt(xMm)) + ' ' + PdfNumber(Ypt(yMm + hMm)) + ' ' + PdfNumber(wMm * kPdfPointsPerMm) +
                   ' ' + PdfNumber(hMm * kPdfPointsPerMm) + " re " + (fill ? (stroke ? "B" : "f") : (stroke ? "S" : "n")));
}

void TPdfPage::DrawImage(double xMm, double yMm, double wMm, double hMm, int imageIndex)
{
    if (imageIndex < 0 || imageIndex >= m_document.ImageCount())
        throw EPdfError(QStringLiteral("Bild %1 gibt es nicht").arg(imageIndex));
    // PDF draws each image into a square of side 1, so the matrix both scales it to the wanted
    // size and moves it to its lower left corner. The name /Im plus index must match the one
    // `ToBytes` puts into the resources.
    AddContentLine("q " + PdfNumber(wMm * kPdfPointsPerMm) + " 0 0 " + PdfNumber(hMm * kPdfPointsPerMm) + ' ' +
                   PdfNumber(Xpt(xMm)) + ' ' + PdfNumber(Ypt(yMm + hMm)) + " cm /Im" +
                   QByteArray::number(imageIndex) + " Do Q");
}

void TPdfPage::AddContentLine(const QByteArray& line)
{
    m_content += line;
    m_content += "\r\n";
}

void TPdfPage::AddUriLink(double xMm, double yMm, double wMm, double hMm, const QString& url)
{
    // Only plain URI actions: the address is percent-encoded into ASCII.
    const QUrl u(url.trimmed(), QUrl::TolerantMode);
    // An address QUrl cannot parse is percent-encoded as plain text. "%" is among the characters
    // left alone, so escapes already present are not encoded twice.
    const QByteArray uri = u.isValid() ? u.toEncoded() : url.trimmed().toUtf8().toPercentEncoding(":/?#[]@!$&'()*+,;=%~");
    // The first point is the lower left corner in PDF coordinates, so `top()` of this rectangle is
    // its lower edge. `ToBytes` relies on that when it writes left, top, right, bottom as the
    // /Rect.
    m_links.push_back({QRectF(QPointF(Xpt(xMm), Ypt(yMm + hMm)), QPointF(Xpt(xMm + wMm), Ypt(yMm))), uri});
}

// --- section and document -------------------------------------------------------

TPdfPage& TPdfSection::AddPage(TPdfOrientation orientation, QSizeF paperMm)
{
    // Each page is held by its own pointer, so the returned reference stays valid when further
    // pages are added.
    m_pages.push_back(std::make_unique<TPdfPage>(m_document, paperMm, orientation));
    return *m_pages.back();
}

TPdfDocument::TPdfDocument(TPdfOptions options) : m_options(options) {}

TPdfDocument::~TPdfDocument() = default;

TPdfSection& TPdfDocument::AddSection()
{
    m_sections.emplace_back(*this);
    return m_sections.back();
}

TPdfPage& TPdfDocument::AddPage(TPdfOrientation orientation, QSizeF paperMm)
{
    if (m_sections.empty())
        AddSection();
    return m_sections.back().AddPage(orientation, paperMm);
}

int TPdfDocument::PageCount() const
{
    int n = 0;
    for (const TPdfSection& s : m_sections)
        n += s.PageCount();
    return n;
}

// The index runs through all sections from 0. With sections of 2 and 3 pages, index 3 becomes 1 in
// the second section, its second page. A negative index matches no section and ends in the error.
TPdfPage& TPdfDocument::Page(int index)
{
    for (TPdfSection& s : m_sections) {
        if (index >= 0 && index < s.PageCount())
            return s.Page(index);
        index -= s.PageCount();
    }
    throw EPdfError(QStringLiteral("Seite gibt es nicht"));
}

int TPdfDocument::AddFont(const QString& file, const QString& resourceName, int faceIndex)
{
    // Characters outside Latin-1 are replaced in this conversion, so two different names can
    // become equal; the comparison below therefore uses the converted form.
    const QByteArray name = resourceName.toLatin1();
    if (name.isEmpty())
        throw EPdfError(QStringLiteral("Schrift ohne Namen"));
    for (const FontEntry& f : m_fonts)
        if (f.Name == name)
            throw EPdfError(QStringLiteral("Schriftname \"%1\" ist schon vergeben").arg(resourceName));
    m_fonts.push_back({name, TTrueTypeFont::Load(file, faceIndex), {}, {}, PdfName(name)});
    return int(m_fonts.size()) - 1;
}

TPdfDocument::FontEntry& TPdfDocument::FontAt(int index)
{
    if (index < 0 || index >= int(m_fonts.size()))
        throw EPdfError(QStringLiteral("Schrift %1 gibt es nicht").arg(index));
    return m_fonts[size_t(index)];
}

const TTrueTypeFont& TPdfDocument::Font(int index) const
{
    return *const_cast<TPdfDocument*>(this)->FontAt(index).Font;
}

QString TPdfDocument::FontResourceName(int index) const
{
    return QString::fromLatin1(const_cast<TPdfDocument*>(this)->FontAt(index).Name);
}

// Appends four hex digits per character, the glyph number in the original font, and notes each new
// glyph with its character. If several characters share a glyph, the first one met is what copying
// from the PDF will return. Glyph 0, the missing character, is written but not recorded. `InUsed`
// has one flag per possible 16-bit glyph and spares a map lookup for every repeated character.
void TPdfDocument::EncodeText(QByteArray& out, int fontIndex, const QString& text)
{
    FontEntry& entry = FontAt(fontIndex);
    if (entry.InUsed.empty())
        entry.InUsed.assign(65536, false);
    out.reserve(out.size() + text.size() * 4);
    TTrueTypeFont::ForEachCodePoint(text, [&](char32_t ch) {
        const std::uint16_t glyph = entry.Font->GlyphIndex(ch);
        if (glyph != 0 && !entry.InUsed[glyph]) {
            entry.InUsed[glyph] = true;
            entry.Used.emplace(glyph, ch);
        }
        AppendHex4(out, glyph);
    });
}

// Returns the index for `TPdfPage::DrawImage`. Colours and transparency are stored separately, as
// PDF keeps transparency in a mask image of its own; a picture with the same samples as an earlier
// one gets the earlier index.
int TPdfDocument::AddImage(const QImage& source)
{
    if (source.isNull())
        throw EPdfError(QStringLiteral("Leeres Bild"));
    ImageEntry e;
    e.Width = source.width();
    e.Height = source.height();
    const bool gray = source.allGray();
    QImage alpha;
    if (source.hasAlphaChannel()) {
        const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
        alpha = argb.convertToFormat(QImage::Format_Alpha8);
        bool opaque = true;
        for (int y = 0; y < alpha.height() && opaque; ++y) {
            const uchar* line = alpha.constScanLine(y);
            for (int x = 0; x < alpha.width(); ++x)
                if (line[x] != 0xFF) {
                    opaque = false;
                    break;
                }
        }
        // An alpha channel that is opaque throughout would only add a useless mask to the file, so
        // it is dropped.
        if (opaque)
            alpha = QImage();
    }
    // The step through ARGB32 yields colours not multiplied by their alpha, which is what a PDF
    // soft mask expects.
    const QImage samples = source.convertToFormat(QImage::Format_ARGB32)
                               .convertToFormat(gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    const int rowBytes = e.Width * (gray ? 1 : 3);
    e.Data.reserve(qsizetype(rowBytes) * e.Height);
    // Row by row, because QImage pads its lines to multiples of four bytes while PDF wants them
    // packed: five RGB pixels take 15 bytes here but 16 in the image.
    for (int y = 0; y < e.Height; ++y)
        e.Data.append(reinterpret_cast<const char*>(samples.constScanLine(y)), rowBytes);
    if (!alpha.isNull())
        for (int y = 0; y < e.Height; ++y)
            e.Alpha.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), e.Width);
    // A report draws the same picture again and again (the covering of a
    // face in every sketch): its samples go into the file once.
    QCryptographicHash digest(QCryptographicHash::Sha256);
    // Size and channel count go into the digest too; otherwise a 2 x 3 and a 3 x 2 picture with
    // the same bytes would count as one.
    const qint32 kopf[3] = {e.Width, e.Height, gray ? 1 : 3};
    digest.addData(QByteArrayView(reinterpret_cast<const char*>(kopf), sizeof kopf));
    digest.addData(e.Data);
    digest.addData(e.Alpha);
    const QByteArray schluessel = digest.result();
    if (const auto it = m_imageBySamples.constFind(schluessel); it != m_imageBySamples.constEnd())
        return *it;
    e.Dict = "/Type /XObject /Subtype /Image /Width " + QByteArray::number(e.Width) + " /Height " +
             QByteArray::number(e.Height) + (gray ? " /ColorSpace /DeviceGray" : " /ColorSpace /DeviceRGB") +
             " /BitsPerComponent 8";
    if (m_options.CompressImages) {
        // Pictures are the bulk of a report: a covering's texture takes 40 %
        // less at the default level than at the fastest, in a few
        // milliseconds more; the best level gains little more for ten times that.
        e.Data = Deflate(PngPredicted(e.Data, e.Width, gray ? 1 : 3), Z_DEFAULT_COMPRESSION);
        e.Dict += " /Filter /FlateDecode" + PngDecodeParms(e.Width, gray ? 1 : 3);
        if (!e.Alpha.isEmpty()) {
            e.Alpha = Deflate(PngPredicted(e.Alpha, e.Width, 1), Z_DEFAULT_COMPRESSION);
            e.AlphaCompressed = true;
        }
    }
    m_images.push_back(std::move(e));
    m_imageBySamples.insert(schluessel, int(m_images.size()) - 1);
    return int(m_images.size()) - 1;
}

// A suitable JPEG is embedded byte for byte, with no loss from encoding it again; anything else is
// decoded and takes the way through `AddImage`. JPEG data is not compared with earlier images, so
// a caller that draws one repeatedly should keep the index.
int TPdfDocument::AddImageData(const QByteArray& bytes)
{
    JpegInfo jpeg;
    if (ReadJpegInfo(bytes, jpeg)) {
        ImageEntry e;
        e.Width = jpeg.Width;
        e.Height = jpeg.Height;
        e.Data = bytes;
        const char* space = jpeg.Components == 1 ? "/DeviceGray" : jpeg.Components == 3 ? "/DeviceRGB" : "/DeviceCMYK";
        e.Dict = "/Type /XObject /Subtype /Image /Width " + QByteArray::number(e.Width) + " /Height " +
                 QByteArray::number(e.Height) + " /ColorSpace " + space + " /BitsPerComponent 8 /Filter /DCTDecode";
        if (jpeg.Components == 4 && jpeg.Adobe)
            e.Dict += " /Decode [1 0 1 0 1 0 1 0]"; // such files store CMYK inverted
        m_images.push_back(std::move(e));
        return int(m_images.size()) - 1;
    }
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        throw EPdfError(QStringLiteral("Bild kann nicht gelesen werden"));
    return AddImage(image);
}

int TPdfDocument::AddImageFile(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw EPdfError(QStringLiteral("Bilddatei \"%1\" kann nicht gelesen werden").arg(file));
    try {
        return AddImageData(f.readAll());
    } catch (const EPdfError&) {
        // Replaces the message about the content with one that names the file.
        throw EPdfError(QStringLiteral("Bilddatei \"%1\" kann nicht gelesen werden").arg(file));
    }
}

// Only reads the collected data, so the document can be drawn on further and written again.
// Catalog, page tree and resources get their numbers first because others refer to them, but their
// contents are written last, when all fonts, images and pages are known.
QByteArray TPdfDocument::ToBytes()
{
    ObjectWriter w;
    const int catalog = w.Allocate();
    const int pagesRoot = w.Allocate();
    const int resources = w.Allocate();

    QByteArray fontDict, imageDict;
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        const FontEntry& f = m_fonts[i];
        const TTrueTypeFont& font = *f.Font;
        std::vector<std::uint16_t> glyphs;
        for (const auto& [glyph, ch] : f.Used)
            glyphs.push_back(glyph);

        QByteArray fontFile, cidToGid = "/Identity";
        std::map<std::uint16_t, std::uint16_t> oldToNew;
        // A font collection holds several fonts in one file and cannot be embedded as it stands,
        // so it is cut down to a subset even when the option is off.
        const bool subset = m_options.SubsetFonts || font.IsCollection;
        if (subset)
            fontFile = SubsetTrueType(font, glyphs, oldToNew);
        else
            fontFile = font.Data;

        // The subset tag: six capitals that differ with the glyphs embedded.
        QByteArray baseName = PdfName(font.PostScriptName.toLatin1()).mid(1);
        if (subset) {
            // The hash is spelled out in base 26, lowest digit first: 27 would give "BBAAAA". The
            // font's index seeds it, so that two fonts with the same glyph numbers normally get
            // different tags.
            quint32 h = qHash(QByteArray(reinterpret_cast<const char*>(glyphs.data()), qsizetype(glyphs.size() * 2)),
                              size_t(i) + 1);
            QByteArray tag;
            for (int k = 0; k < 6; ++k, h /= 26)
                tag += char('A' + h % 26);
            baseName = tag + '+' + baseName;
        }

        const int type0 = w.Allocate(), cidFont = w.Allocate(), descriptor = w.Allocate(), file = w.Allocate(),
                  toUnicode = w.Allocate();
        // PDF states font measures in thousandths of the font size: at 2048 units per em an
        // advance of 1024 becomes 500.
        const double k = 1000.0 / font.UnitsPerEm;
        auto units = [&](double v) { return QByteArray::number(qRound(v * k)); };

        if (subset) {
            // The pages already contain the original glyph numbers, but the subset numbers its
            // glyphs anew. This table translates, with two bytes per original number, high byte
            // first: if glyph 36 became glyph 1, bytes 72 and 73 hold 0 and 1.
            const int map = w.Allocate();
            const int maxCid = glyphs.empty() ? 0 : glyphs.back();
            QByteArray bytes(qsizetype(maxCid + 1) * 2, '\0');
            for (const auto& [oldGlyph, newGlyph] : oldToNew) {
                bytes[qsizetype(oldGlyph) * 2] = char(newGlyph >> 8);
                bytes[qsizetype(oldGlyph) * 2 + 1] = char(newGlyph & 0xFF);
            }
            w.Stream(map, QByteArray(), bytes, m_options.CompressFonts);
            cidToGid = Ref(map);
        }

        QByteArray widths = "[";
        // Consecutive glyphs share one list of widths: 3, 4, 5 and 9 give "3 [w w w] 9 [w]". This
        // and `maxCid` above rely on the glyphs being in ascending order. A glyph not listed, such
        // as glyph 0, gets the default width /DW of 1000.
        for (size_t g = 0; g < glyphs.size();) {
            size_t run = g;
            QByteArray list;
            while (run < glyphs.size() && glyphs[run] == glyphs[g] + (run - g)) {
                list += (list.isEmpty() ? "" : " ") + units(font.Advance(glyphs[run]));
                ++run;
            }
            widths += QByteArray::number(glyphs[g]) + " [" + list + "] ";
            g = run;
        }
        widths += "]";

        int flags = 4; // symbolic: the glyphs are not in a standard encoding
        if (font.FixedPitch)
            flags |= 1;
        if (font.Serif)
            flags |= 2;
        if (font.Italic || font.ItalicAngle != 0)
            flags |= 64;
        // An estimate of the stem width from the weight, as the font entry carries no such value
        // here: weight 400 gives 95, weight 700 gives 168. The product comes before the integer
        // division, otherwise the fraction would be lost.
        const int stemV = 10 + 220 * std::max(0, font.WeightClass - 50) / 900;

        w.Object(type0, "<< /Type /Font /Subtype /Type0 /BaseFont /" + baseName +
                            " /Encoding /Identity-H /DescendantFonts [" + Ref(cidFont) + "] /ToUnicode " +
                            Ref(toUnicode) + " >>");
        w.Object(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + baseName +
                              " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                              " /FontDescriptor " + Ref(descriptor) + " /DW 1000 /W " + widths +
                              " /CIDToGIDMap " + cidToGid + " >>");
        w.Object(descriptor, "<< /Type /FontDescriptor /FontName /" + baseName + " /Flags " +
                                 QByteArray::number(flags) + " /FontBBox [" + units(font.XMin) + ' ' +
                                 units(font.YMin) + ' ' + units(font.XMax) + ' ' + units(font.YMax) +
                                 "] /ItalicAngle " + PdfNumber(font.ItalicAngle) + " /Ascent " +
                                 units(font.Ascender) + " /Descent " + units(font.Descender) + " /CapHeight " +
                                 units(font.CapHeight) + " /StemV " + QByteArray::number(stemV) +
                                 " /FontFile2 " + Ref(file) + " >>");
        // /Length1 is the size of the font before compression; `Stream` adds the stored size as
        // /Length.
        w.Stream(file, "/Length1 " + QByteArray::number(fontFile.size()), fontFile, m_options.CompressFonts);

        QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                          "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                          "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        // The table that lets a viewer search and copy the text. A block may hold at most 100
        // entries and states its count in front, so the entries are gathered first: 250 glyphs
        // give blocks of 100, 100 and 50.
        auto it = f.Used.begin();
        while (it != f.Used.end()) {
            QByteArray block;
            int n = 0;
            for (; it != f.Used.end() && n < 100; ++it, ++n)
                block += '<' + Hex4(it->first) + "> <" + Utf16Hex(it->second) + ">\n";
            cmap += QByteArray::number(n) + " beginbfchar\n" + block + "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        w.Stream(toUnicode, QByteArray(), cmap, m_options.CompressFonts);

        fontDict += PdfName(f.Name) + ' ' + Ref(type0) + ' ';
    }

    for (size_t i = 0; i < m_images.size(); ++i) {
        const ImageEntry& img = m_images[i];
        const int object = w.Allocate();
        QByteArray dict = img.Dict;
        if (!img.Alpha.isEmpty()) {
            // The mask is an image object of its own with the same size as the picture. Both go
            // through `RawStream`, as `AddImage` has already compressed them where wanted.
            const int mask = w.Allocate();
            QByteArray maskDict = "/Type /XObject /Subtype /Image /Width " + QByteArray::number(img.Width) +
                                  " /Height " + QByteArray::number(img.Height) +
                                  " /ColorSpace /DeviceGray /BitsPerComponent 8";
            if (img.AlphaCompressed)
                maskDict += " /Filter /FlateDecode" + PngDecodeParms(img.Width, 1);
            w.RawStream(mask, maskDict, img.Alpha);
            dict += " /SMask " + Ref(mask);
        }
        w.RawStream(object, dict, img.Data);
        imageDict += "/Im" + QByteArray::number(qsizetype(i)) + ' ' + Ref(object) + ' ';
    }

    // All pages share this one dictionary, so fonts and images may be used on any page without the
    // page keeping a list.
    w.Object(resources, "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font << " + fontDict + ">> /XObject << " +
                            imageDict + ">> >>");

    QByteArray kids;
    int count = 0;
    for (TPdfSection& section : m_sections)
        for (const auto& page : section.m_pages) {
            const int pageObject = w.Allocate(), content = w.Allocate();
            QByteArray annots;
            for (const TPdfPage::Link& link : page->m_links) {
                const int annot = w.Allocate();
                w.Object(annot, "<< /Type /Annot /Subtype /Link /Rect [" + PdfNumber(link.RectPt.left()) + ' ' +
                                    PdfNumber(link.RectPt.top()) + ' ' + PdfNumber(link.RectPt.right()) + ' ' +
                                    PdfNumber(link.RectPt.bottom()) +
                                    "] /Border [0 0 0] /A << /Type /Action /S /URI /URI " +
                                    LiteralString(link.Uri) + " >> >>");
                annots += Ref(annot) + ' ';
            }
            w.Stream(content, QByteArray(), page->m_content, m_options.CompressContent);
            w.Object(pageObject, "<< /Type /Page /Parent " + Ref(pagesRoot) + " /MediaBox [0 0 " +
                                     PdfNumber(page->WidthPt()) + ' ' + PdfNumber(page->HeightPt()) +
                                     "] /Resources " + Ref(resources) + " /Contents " + Ref(content) +
                                     (annots.isEmpty() ? QByteArray() : " /Annots [" + annots + "]") + " >>");
            kids += Ref(pageObject) + ' ';
            ++count;
        }
    // Written after the pages because only now are their references and number known. The sections
    // leave no trace in the file; their pages simply follow one another.
    w.Object(pagesRoot, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(count) + " >>");
    w.Object(catalog, "<< /Type /Catalog /Pages " + Ref(pagesRoot) + " >>");
    return w.Finish(catalog);
}

void TPdfDocument::Save(const QString& fileName)
{
    // The whole file is built before the saving starts, so an error while building leaves an
    // existing file untouched.
    SaveFileAtomically(fileName, ToBytes());
}
