// The PDF writer: content lines, fonts, text extraction, images, links, and
// files that are written whole or not at all. Read back with qpdf and poppler.
#include "foundation/PascalFormat.h"
#include "foundation/pdf/PdfDocument.h"
#include "pdf/PdfTools.h"
#include "support/TestSupport.h"

#include <QSet>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <random>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

TEST(PdfNumber, AtMostThreeDecimalsWithPoint)
{
    // The cases cover rounding down (841.8897637795 gives 841.89) and up (728.60976 gives 728.61),
    // trailing zeros dropped, and values too small for three decimals. A small negative value must
    // come out as plain 0, without a minus sign.
    const std::pair<double, const char*> cases[] = {
        {56.64, "56.64"},     {841.8897637795, "841.89"}, {728.60976, "728.61"}, {0.12, "0.12"},
        {1, "1"},             {-3.14159, "-3.142"},       {-0.0001, "0"},        {1234567.5, "1234567.5"},
        {0.5522847498, "0.552"}, {1e-9, "0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(PdfNumber(value).toStdString(), text) << value;
    // Exactly the Pascal pattern "0.###", ties in the decimal digits included.
    const TFormatSettings point = TFormatSettings::Invariant();
    // A fixed seed makes the values the same in each run, so a failure can be repeated. The
    // unsigned multiplication wraps at 32 bits by design.
    quint32 seed = 99;
    std::vector<double> values = {0.0005, 1.0005, 2.0125, 0.9995, 999.9995, 0.0004999, 12345.6785, -7.0005};
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The numerator runs from -1000000 to 999999 and the divisor from 1 to 9973, so large and
        // small magnitudes mix and the divisor is not zero. The first step gives 839200 / 2258,
        // about 371.656.
        values.push_back((double(seed % 2000000) - 1000000) / double(1 + seed % 9973));
    }
    for (double v : values) {
        QString want = FormatFloat(QStringLiteral("0.###"), v, point);
        // The Pascal pattern may keep the sign of a negative value that rounds to nothing.
        // PdfNumber drops it, so the expected text is levelled here before the comparison.
        if (want == QLatin1String("-0"))
            want = QStringLiteral("0");
        ASSERT_EQ(QString::fromLatin1(PdfNumber(v)), want) << v;
    }
}

// Asks the font cache for Arial. The expected widths and the font names read back below are those
// of Liberation Sans, so the lookup has to resolve to that font for these tests to pass.
QString ArialFile(bool bold = false)
{
    return TFontCache::Instance().Find(QStringLiteral("Arial"), bold, false).File;
}

// Options for the tests that compare page content as text: compression off, the rest at its
// defaults.
TPdfOptions Plain()
{
    TPdfOptions o;
    o.CompressContent = false;
    return o;
}

// Splits the page content at its CRLF line ends. Skipping empty parts removes the empty piece
// behind the last line end, but would also hide a blank line in the middle.
QStringList ContentLines(const TPdfPage& page)
{
    QString text = QString::fromLatin1(page.Content());
    // A failed EXPECT lets the function go on to its return. The ASSERT macros cannot be used
    // here, because they need a function returning void.
    EXPECT_TRUE(text.endsWith(QLatin1String("\r\n")));
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Positions go in as millimetres from the top left and come out as points from the bottom left. A
// y of 20 mm is 56.693 pt, and 841.89 - 56.693 gives the 785.197 in the expected line.
TEST(PdfPage, WritesContentLinesInPointsFromTheBottomLeft)
{
    TPdfDocument doc(Plain());
    const int font = doc.AddFont(ArialFile(), QStringLiteral("F0"));
    TPdfPage& page = doc.AddPage();
    EXPECT_NEAR(page.HeightPt(), 841.89, 0.001);
    page.SetColor(0xFF8000);
    page.SetStrokeColor(0x000080);
    page.DrawLine(10, 20, 110, 20, 0.5);
    // Filled without a border, this gives "re f" and no line width. The next call adds the border,
    // so "1 w" and "re B" are expected. The y written is that of the lower edge: 25 mm down is
    // 70.866 pt, which leaves 771.024.
    page.DrawRect(20, 20, 10, 5, 1, true, false);
    page.DrawRect(20, 20, 10, 5, 1, true, true);
    page.SetFont(font, 12);
    // 25.4 mm are exactly 72 pt, hence x 72 and y 841.89 - 72 = 769.89. At 90 degrees the cosine
    // is not quite zero in floating point, and rounding to three decimals must turn it into a
    // clean 0 in the matrix.
    page.WriteText(25.4, 25.4, QStringLiteral("A"), 90);
    page.AddContentLine("0 0 m 10 10 l S");
    EXPECT_EQ(ContentLines(page), (QStringList{
        "1 0.502 0 rg", "0 0 0.502 RG",
        "0.5 w", "28.346 785.197 m 311.811 785.197 l S",
        "56.693 771.024 28.346 14.173 re f",
        "1 w", "56.693 771.024 28.346 14.173 re B",
        "BT /F0 12 Tf 0 1 -1 0 72 769.89 Tm <0024> Tj ET",
        "0 0 m 10 10 l S"}));
}

// The writer's numbers and text lines as they were first written: the
// digits in a vector and the line joined from pieces. The fast writer must
// give their bytes.
QByteArray ReferenzZahl(double value)
{
    // PDF has no notation for NaN or infinity, so both are expected as 0.
    if (!std::isfinite(value))
        return "0";
    // Scientific notation with 14 decimals gives 15 significant digits. The sign is left out here
    // and put back at the end. to_chars writes no terminator, so one byte of the buffer is held
    // back for it.
    char buf[40];
    *std::to_chars(buf, buf + sizeof buf - 1, std::abs(value), std::chars_format::scientific, 14).ptr = '\0';
    char digits[16];
    int count = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits[count++] = *p;
    // p stands on the 'e', and atoi reads the signed exponent behind it, a plus sign included.
    const int exponent = std::atoi(p + 1);
    // The number of digits to keep: exponent + 1 before the point and three behind it. For 56.64
    // the exponent is 1, so five digits are kept, 56640.
    int keep = exponent + 4;
    // Below zero the value is under 0.0001 and cannot round up to a thousandth. Exactly zero must
    // go on: 0.0005 keeps no digit, yet its first digit decides the rounding.
    if (keep < 0)
        return "0";
    std::vector<char> kept(digits, digits + std::min(keep, count));
    // Pads with zeros when more places are needed than there are digits. 1e21 keeps 25 places, 15
    // of them from the buffer and 10 filled in.
    kept.resize(size_t(keep), '0');
    int intDigits = exponent + 1;
    // Rounds half up on the decimal digits rather than on the binary value. The first digit
    // dropped decides, and nines carry to the left.
    if (keep < count && digits[keep] >= '5') {
        int k = keep - 1;
        while (k >= 0 && kept[size_t(k)] == '9')
            kept[size_t(k--)] = '0';
        if (k >= 0) {
            ++kept[size_t(k)];
        } else {
            // The carry ran past the first digit, so the number grows by one place. 9.9995 keeps
            // 9999, turns into 0000 and then 10000 with two integer digits, which is written as
            // 10.
            kept.insert(kept.begin(), '1');
            ++intDigits;
        }
    }
    QByteArray out;
    if (intDigits <= 0) {
        out = "0";
        // Fills the gap between the point and the first digit. 0.05 keeps 50 with intDigits at -1,
        // so one zero goes in front and the fraction is 050, written as 0.05 once the trailing
        // zero is gone.
        kept.insert(kept.begin(), size_t(-intDigits), '0');
        intDigits = 0;
    } else {
        out = QByteArray(kept.data(), intDigits);
    }
    QByteArray fraction(kept.data() + intDigits, qsizetype(kept.size()) - intDigits);
    while (fraction.endsWith('0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        out += '.' + fraction;
    while (out.size() > 1 && out.startsWith('0') && out[1] != '.')
        out.remove(0, 1);
    // The sign comes last, after rounding, so that -0.00049999999 ends as 0 and not as -0.
    if (value < 0 && out != "0")
        out.prepend('-');
    return out;
}

// Compares the writer with ReferenzZahl on the edges of double, on random magnitudes and on
// rounding ties. Stopping at the first mismatch keeps a failure readable among some 25000 values.
TEST(PdfNumber, TheFastNumbersAreTheDigitsOfTheFirstWay)
{
    std::vector<double> werte = {0.0, -0.0, 0.0005, -0.0005, 0.00049999999, 0.9995, 9.9995, 99999.9995, 1e15, 1e21,
                                 1.7976931348623157e308, -1.7976931348623157e308, 5e-324, 123456789.0125, 0.1 + 0.2,
                                 std::nan(""), INFINITY};
    std::mt19937_64 zufall(139);
    std::uniform_real_distribution<double> mantisse(-1, 1), hoch(-6, 20);
    // The powers of ten run from -6 to 19, from values that vanish in rounding to integers with
    // more places than the 15 digits available.
    for (int i = 0; i < 20000; ++i)
        werte.push_back(mantisse(zufall) * std::pow(10.0, std::floor(hoch(zufall))));
    // The integers run from -10000000 to 10000000, so the values lie within 5000 of zero in steps
    // of 0.0005. An odd integer gives a tie: 3 / 2000 is 0.0015 and must become 0.002.
    for (int i = 0; i < 5000; ++i) // half thousandths, where rounding decides
        werte.push_back(double(std::int64_t(zufall() % 20000001) - 10000000) / 2000.0);
    for (const double v : werte) {
        ASSERT_EQ(PdfNumber(v), ReferenzZahl(v)) << v;
        // The text already in the buffer shows that AppendPdfNumber adds behind it and does not
        // overwrite or clear it.
        QByteArray angehaengt = "x ";
        AppendPdfNumber(angehaengt, v);
        ASSERT_EQ(angehaengt, "x " + ReferenzZahl(v)) << v;
    }
}

// Builds the expected bytes beside the calls and compares the whole content once at the end, so an
// extra, missing or reordered line fails too.
TEST(PdfPage, TextAndColourLinesAreTheLinesOfTheFirstWay)
{
    TPdfDocument doc(Plain());
    const int font = doc.AddFont(ArialFile(), QStringLiteral("F0"));
    const TTrueTypeFont& schrift = doc.Font(font);
    TPdfPage& page = doc.AddPage();
    QString paar; // a pair of surrogates, and one alone
    paar += QChar(0xD83D);
    paar += QChar(0xDE00);
    paar += QChar(0xDC00);
    const QString texte[] = {QStringLiteral("Traufblech"), QStringLiteral("Größe äöü ß €"), QString(), paar,
                             QStringLiteral("1.234,57")};
    QByteArray soll;
    for (const double winkel : {0.0, 90.0, 33.3, -12.5})
        for (const double groesse : {10.0, 7.5})
            for (const QString& text : texte) {
                // The factor has to stay positive, because converting a negative double to an
                // unsigned type is undefined. The smallest is 7.5 * 3 - 12.5 = 10. Larger factors
                // carry bits above the 24 colour bits, and those must not show in the channels.
                const std::uint32_t farbe = 0x123456u * std::uint32_t(groesse * 3 + winkel);
                page.SetColor(farbe);
                page.SetFont(font, groesse);
                // At -12.5 degrees x becomes -0.2 mm, so a negative position is covered as well.
                // The empty text still has to give a line, with nothing between the angle
                // brackets.
                page.WriteText(12.3 + winkel, 250.75, text, winkel);
                auto kanal = [](std::uint32_t c) { return ReferenzZahl((c & 0xFF) / 255.0); };
                soll += kanal(farbe >> 16) + ' ' + kanal(farbe >> 8) + ' ' + kanal(farbe) + " rg\r\n";
                const double a = winkel * M_PI / 180.0;
                QByteArray codes;
                // toUcs4 joins the surrogate pair into one code point and puts the replacement
                // character in place of the lone one, so that text gives two glyph codes and not
                // three. Each code has at least four upper-case hex digits, such as 0024 for glyph
                // 36.
                for (uint ch : text.toUcs4())
                    codes += QByteArray::number(schrift.GlyphIndex(char32_t(ch)), 16).rightJustified(4, '0').toUpper();
                soll += "BT /F0 " + ReferenzZahl(groesse) + " Tf " + ReferenzZahl(std::cos(a)) + ' ' +
                        ReferenzZahl(std::sin(a)) + ' ' + ReferenzZahl(-std::sin(a)) + ' ' + ReferenzZahl(std::cos(a)) +
                        ' ' + ReferenzZahl((12.3 + winkel) * kPdfPointsPerMm) + ' ' +
                        ReferenzZahl(page.HeightPt() - 250.75 * kPdfPointsPerMm) + " Tm <" + codes + "> Tj ET\r\n";
            }
    EXPECT_EQ(page.Content(), soll);
}

// Both lines are rectangles drawn after the text, in a coordinate system moved to the start of the
// text. The q and Q around them keep that system away from later content.
TEST(PdfPage, UnderlineAndStrikeOutFollowTheTextDirection)
{
    TPdfDocument doc(Plain());
    TPdfPage& page = doc.AddPage();
    page.SetFont(doc.AddFont(ArialFile(), QStringLiteral("F0")), 10);
    page.WriteText(0, 0, QStringLiteral("AA"), 0, true, true);
    const QStringList lines = ContentLines(page);
    // At 10 pt and 2048 units per em, two A's are 2 * 1366 / 2048 * 10 = 13.34 wide. The underline
    // starts at (-142 - 75) / 2048 * 10 = -1.06, half its thickness below its centre, while the
    // strike-out starts at 530 itself, 2.588.
    ASSERT_EQ(lines.size(), 2);
    // Liberation Sans: underline centred at -142 units, 150 thick; strike-out at 530, 102 thick; "A" 1366 wide.
    EXPECT_EQ(lines[1].toStdString(),
              "q 1 0 0 1 0 841.89 cm 0 -1.06 13.34 0.732 re f 0 2.588 13.34 0.498 re f Q");
}

// The order matters: text, font index 0 and image index 0 are tried while the document has no font
// and no image.
TEST(PdfPage, RefusesWhatIsNotThere)
{
    TPdfDocument doc;
    TPdfPage& page = doc.AddPage();
    EXPECT_THROW(page.WriteText(0, 0, QStringLiteral("x")), EPdfError);
    EXPECT_THROW(page.SetFont(0, 10), EPdfError);
    EXPECT_THROW(page.DrawImage(0, 0, 1, 1, 0), EPdfError);
    doc.AddFont(ArialFile(), QStringLiteral("F0"));
    // A font name is taken once used; a different font file under the same name must be refused.
    EXPECT_THROW(doc.AddFont(ArialFile(true), QStringLiteral("F0")), EPdfError);
}

// Gives a test a temporary folder and a Save that runs the finished file through qpdf. A complaint
// by qpdf fails the test but does not end it, so the later checks still report.
class PdfFile : public ::testing::Test {
protected:
    TempFolder dir;
    // A test that saves two documents must give them different names, since both land in the same
    // folder.
    QString Save(TPdfDocument& doc, const char* name = "out.pdf")
    {
        const QString file = dir.file(QString::fromLatin1(name));
        doc.Save(file);
        const ToolResult check = QpdfCheck(file);
        EXPECT_EQ(check.ExitCode, 0) << check.Out.toStdString() << check.Err.toStdString();
        return file;
    }
};

TEST_F(PdfFile, TextExtractsExactlyAndFontsAreEmbeddedSubsets)
{
    TPdfDocument doc;
    const int regular = doc.AddFont(ArialFile(), QStringLiteral("Arial0"));
    const int bold = doc.AddFont(ArialFile(true), QStringLiteral("Arial1"));
    TPdfPage& page = doc.AddPage();
    const QStringList lines = {QStringLiteral("Dachfläche Größe: 12,5 m²"), QStringLiteral("Übermaß äöüß ÄÖÜ"),
                               QStringLiteral("Preis: 1.234,56 €")};
    for (int i = 0; i < lines.size(); ++i) {
        page.SetFont(i == 1 ? bold : regular, 12);
        page.WriteText(20, 30 + 10 * i, lines[i]);
    }
    const QString file = Save(doc);
    // The first three lines are joined into one string, so a failure shows the whole text at once.
    // Anything after them is left out of the comparison.
    EXPECT_EQ(PdfText(file).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(0, 3).join(QLatin1Char('|')),
              lines.join(QLatin1Char('|')));

    const QString fonts = RunTool(QStringLiteral("pdffonts"), {file}).Out;
    // The first two rows of pdffonts are the column titles and the rule beneath them.
    const QStringList rows = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 2) << fonts.toStdString();
    // Six capitals and a plus sign mark a subset font. The three yes columns say embedded, subset,
    // and with a Unicode map, the last being what lets text be extracted.
    const QRegularExpression row(QStringLiteral("^[A-Z]{6}\\+LiberationSans(-Bold)?\\s+CID TrueType\\s+Identity-H\\s+yes yes yes"));
    for (const QString& r : rows)
        EXPECT_TRUE(row.match(r).hasMatch()) << r.toStdString();
}

TEST_F(PdfFile, WholeFontsWhenSubsettingIsOff)
{
    TPdfOptions options;
    options.SubsetFonts = false;
    TPdfDocument whole(options), subset;
    // Both documents get the same text, so the size difference comes from the font data.
    for (TPdfDocument* doc : {&whole, &subset}) {
        TPdfPage& page = doc->AddPage();
        page.SetFont(doc->AddFont(ArialFile(), QStringLiteral("F0")), 10);
        page.WriteText(10, 10, QStringLiteral("Straße"));
    }
    const QString wholeFile = Save(whole, "whole.pdf"), subsetFile = Save(subset, "subset.pdf");
    // Embedded, not a subset, with a Unicode map. The two blanks are the padding of the column.
    EXPECT_TRUE(RunTool(QStringLiteral("pdffonts"), {wholeFile}).Out.contains(QLatin1String("yes no  yes")));
    EXPECT_GT(QFileInfo(wholeFile).size(), 10 * QFileInfo(subsetFile).size());
    EXPECT_EQ(PdfText(wholeFile).trimmed(), QStringLiteral("Straße"));
}

// Pages are added alternately to two sections, and the file must order them by section: portrait,
// portrait, landscape.
TEST_F(PdfFile, LinksSectionsAndLandscapePages)
{
    TPdfDocument doc;
    TPdfSection& first = doc.AddSection();
    TPdfSection& second = doc.AddSection();
    TPdfPage& portrait = first.AddPage();
    second.AddPage(TPdfOrientation::Landscape);
    first.AddPage(); // the first section's pages come first
    // Parentheses delimit strings in PDF, and the umlaut is not ASCII. The address must come back
    // with the parentheses intact and the ö as percent-encoded UTF-8.
    portrait.AddUriLink(20, 20, 40, 5, QStringLiteral("https://www.example.de/dach?x=1&name=Gaube(2)&ort=Köln"));
    portrait.AddUriLink(20, 30, 40, 5, QStringLiteral("mailto:info@example.de"));
    const QString file = Save(doc);

    const QString urls = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-url"), file}).Out;
    EXPECT_TRUE(urls.contains(QLatin1String("https://www.example.de/dach?x=1&name=Gaube(2)&ort=K%C3%B6ln")))
        << urls.toStdString();
    EXPECT_TRUE(urls.contains(QLatin1String("mailto:info@example.de")));

    // Asked for a page range, pdfinfo prints the size of each page with its number, which the
    // patterns below rely on.
    const QString info = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("3"), file}).Out;
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +1 size: +595.276 x 841.89 pts"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +2 size: +595.276 x 841.89 pts"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +3 size: +841.89 x 595.276 pts"))));
}

// Encodes a picture in memory as a file of that format. A quality of -1 leaves the choice to Qt.
QByteArray Encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality));
    return bytes;
}

TEST_F(PdfFile, ImagesKeepJpegBytesAndTransparency)
{
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(QColor(200, 120, 40));
    QImage logo(32, 32, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x)
            logo.setPixelColor(x, y, QColor(255, 0, 0, 128));
    QImage gray(16, 16, QImage::Format_Grayscale8);
    gray.fill(90);

    TPdfDocument doc;
    const QByteArray jpeg = Encoded(photo, "JPG", 90);
    const int jpegIndex = doc.AddImageData(jpeg);
    const int logoIndex = doc.AddImageData(Encoded(logo, "PNG"));
    const int grayIndex = doc.AddImage(gray);
    TPdfPage& page = doc.AddPage();
    page.DrawImage(10, 10, 64, 48, jpegIndex);
    page.DrawImage(10, 70, 32, 32, logoIndex);
    page.DrawImage(50, 70, 16, 16, grayIndex);
    const QString file = Save(doc);

    EXPECT_TRUE(ReadFileBytes(file).contains(jpeg)); // passed through unchanged
    const QStringList list = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file})
                                 .Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // Three pictures give four rows, because the transparency of the logo is stored as a soft mask
    // of its own.
    ASSERT_EQ(list.size(), 4);
    const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Splits one row into its columns. The callers skip the first two, page and number, and
    // compare the next seven.
    auto cols = [&](int i) { return list[i].split(blanks, Qt::SkipEmptyParts); };
    // page num type width height color comp bpc enc
    EXPECT_EQ(cols(0).mid(2, 7), (QStringList{"image", "64", "48", "rgb", "3", "8", "jpeg"}));
    EXPECT_EQ(cols(1).mid(2, 7), (QStringList{"image", "32", "32", "rgb", "3", "8", "image"}));
    EXPECT_EQ(cols(2).mid(2, 7), (QStringList{"smask", "32", "32", "gray", "1", "8", "image"}));
    EXPECT_EQ(cols(3).mid(2, 7), (QStringList{"image", "16", "16", "gray", "1", "8", "image"}));
}

TEST_F(PdfFile, PicturesComeBackPixelForPixel)
{
    // Odd width and noise: every PNG filter gets used, nothing may be lost.
    QImage image(37, 23, QImage::Format_ARGB32);
    quint32 seed = 7;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            // Red and blue are noise, green is a regular gradient. The first five columns are
            // opaque and the others have random transparency.
            image.setPixel(x, y, qRgba(int(seed >> 24), (x * 7 + y) & 0xFF, int((seed >> 8) & 0xFF),
                                       x < 5 ? 255 : int((seed >> 16) & 0xFF)));
        }
    TPdfDocument doc;
    doc.AddPage().DrawImage(10, 10, 37, 23, doc.AddImage(image));
    const QString file = Save(doc);
    // pdfimages writes the picture and its mask as two numbered files, colour first.
    ASSERT_EQ(RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), file, dir.file("bild")}).ExitCode, 0);
    const QImage colour(dir.file("bild-000.png")), alpha(dir.file("bild-001.png"));
    // A file that could not be loaded gives an empty image. Stopping here keeps the pixel loop
    // from reading outside it.
    ASSERT_EQ(colour.size(), image.size());
    ASSERT_EQ(alpha.size(), image.size());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = image.pixel(x, y);
            // The alpha byte is masked off because transparency comes back in the second file.
            // Colour must survive even where a pixel is almost transparent.
            ASSERT_EQ(colour.pixel(x, y) & 0xFFFFFF, want & 0xFFFFFF) << x << "," << y;
            ASSERT_EQ(qGray(alpha.pixel(x, y)), qAlpha(want)) << x << "," << y;
        }
}

// A report draws the same picture in every sketch, each time a picture of
// its own: the file holds it once, and a picture that differs in one pixel
// or only in its transparency is one more.
TEST_F(PdfFile, APictureDrawnAgainIsEmbeddedOnce)
{
    auto bild = [](QColor farbe) {
        QImage b(40, 30, QImage::Format_ARGB32);
        b.fill(farbe);
        return b;
    };
    QImage anders = bild(QColor(180, 60, 30));
    // One step of blue in the last pixel, so a comparison that stops early or only samples would
    // miss it.
    anders.setPixelColor(39, 29, QColor(180, 60, 31));
    QImage durchscheinend = bild(QColor(180, 60, 30));
    durchscheinend.setPixelColor(0, 0, QColor(180, 60, 30, 100));
    TPdfDocument doc;
    std::vector<int> indizes;
    // The equal pictures are separate QImage objects, so they have to be recognised by content and
    // not by identity. The last one repeats the first after others came between.
    for (const QImage& b : {bild(QColor(180, 60, 30)), bild(QColor(180, 60, 30)), anders, durchscheinend,
                            bild(QColor(180, 60, 30))}) {
        indizes.push_back(doc.AddImage(b));
        doc.AddPage().DrawImage(10, 10, 40, 30, indizes.back());
    }
    EXPECT_EQ(indizes, (std::vector<int>{0, 0, 1, 2, 0}));
    EXPECT_EQ(doc.ImageCount(), 3);
    const QString file = Save(doc);
    const QStringList list = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file})
                                 .Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // pdfimages lists a picture again for each page that draws it. Counting distinct object
    // numbers, the eleventh column, shows how many are really stored.
    QSet<QString> objekte;
    for (const QString& z : list)
        objekte << z.simplified().section(QLatin1Char(' '), 10, 10);
    EXPECT_EQ(objekte.size(), 3) << list.join(u'\n').toStdString();
}

TEST_F(PdfFile, UnreadablePicturesAreErrors)
{
    TPdfDocument doc;
    EXPECT_THROW(doc.AddImageData("kein Bild"), EPdfError);
    EXPECT_THROW(doc.AddImage(QImage()), EPdfError);
    // Caught by hand because the message is checked too: it must name the file that could not be
    // read.
    try {
        doc.AddImageFile(dir.file("fehlt.png"));
        ADD_FAILURE();
    } catch (const EPdfError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("fehlt.png")));
    }
    // A damaged JPEG is not passed through blindly.
    EXPECT_THROW(doc.AddImageData(QByteArray("\xFF\xD8\xFF\xC0\x00\x30", 6)), EPdfError);
}

TEST_F(PdfFile, AFailedSaveLeavesThePreviousFile)
{
    TPdfDocument doc;
    doc.AddPage();
    // The folder does not exist, and Save must report that.
    EXPECT_THROW(doc.Save(dir.file("fehlt/out.pdf")), EFCreateError);

    const QString file = dir.file("alt.pdf");
    WriteFileBytes(file, "alter Inhalt");
    TPdfDocument broken;
    // The document itself is sound; its save fails because the target name belongs to a folder.
    broken.AddPage().SetFont(broken.AddFont(ArialFile(), QStringLiteral("F0")), 10);
    QDir(dir.path()).mkdir(QStringLiteral("alt.pdf.dir"));
    // The target is a folder: writing must fail and touch nothing else.
    EXPECT_THROW(broken.Save(dir.file("alt.pdf.dir")), EFCreateError);
    EXPECT_EQ(ReadFileBytes(file), QByteArray("alter Inhalt"));
    // The listing also shows that no half-written or temporary file is left behind. test.log is
    // expected beside alt.pdf, although this test does not write it itself.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              (QStringList{"alt.pdf", "test.log"}));
}

} // namespace
