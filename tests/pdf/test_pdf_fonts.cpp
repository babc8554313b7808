// Font lookup by family and style, TrueType metrics and subsetting.
#include "foundation/pdf/PdfFonts.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

struct FindCase {
    const char* family;
    bool bold, italic;
    const char* file; // file name found, empty: unknown in that style
};

class FontCacheFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(FontCacheFind, FindsFamilyStyleAndMetricStandIns)
{
    const FindCase c = GetParam();
    // The lookup depends on the machine: the Liberation and DejaVu fonts named in the table must
    // be in the cache's search folders.
    const TFontLocation loc = TFontCache::Instance().Find(QString::fromUtf8(c.family), c.bold, c.italic);
    // Compares the bare file name, so the install folder does not matter. An empty File gives an
    // empty name, which is how the rows with "" expect a failed lookup.
    EXPECT_EQ(QFileInfo(loc.File).fileName().toStdString(), std::string(c.file));
}

// The lower-case "arial" row requires matching without regard to case. The last row requires that
// a missing bold style is not answered with the regular file.
INSTANTIATE_TEST_SUITE_P(Families, FontCacheFind,
    ::testing::Values(FindCase{"Arial", false, false, "LiberationSans-Regular.ttf"},
                      FindCase{"Arial", true, false, "LiberationSans-Bold.ttf"},
                      FindCase{"arial", true, true, "LiberationSans-BoldItalic.ttf"},
                      FindCase{"Courier New", true, false, "LiberationMono-Bold.ttf"},
                      FindCase{"Times New Roman", false, true, "LiberationSerif-Italic.ttf"},
                      FindCase{"DejaVu Sans", false, false, "DejaVuSans.ttf"},
                      // only a generic fallback would answer these
                      FindCase{"Nonexistent Family", false, false, ""},
                      FindCase{"", false, false, ""},
                      // installed, but not in that style
                      FindCase{"DejaVu Math TeX Gyre", true, false, ""}));

TEST(FontCache, FoldersCanBeAdded)
{
    TempFolder dir;
    TFontCache& cache = TFontCache::Instance();
    EXPECT_FALSE(cache.SearchFolders().isEmpty());
    EXPECT_FALSE(cache.HasSearchFolder(dir.path()));
    cache.AddSearchFolder(dir.path());
    // The folder was added without the trailing slash, so both spellings must count as the same
    // folder.
    EXPECT_TRUE(cache.HasSearchFolder(dir.path() + QLatin1Char('/')));
    // Adding a folder without fonts must not disturb lookups that worked before.
    EXPECT_TRUE(cache.Find(QStringLiteral("Arial"), false, false).IsValid());
}

// By the table above this loads Liberation Sans, regular or bold, not a file named Arial.
std::shared_ptr<const TTrueTypeFont> Arial(bool bold = false)
{
    return TTrueTypeFont::Load(TFontCache::Instance().Find(QStringLiteral("Arial"), bold, false));
}

TEST(TrueTypeFont, MetricsAreThoseOfTheMetricCompatibleFont)
{
    // Metrics are in font units, 2048 to the em: the 1366 of "A" is about 0.667 em, or roughly
    // 8.004 points at size 12.
    const auto sans = Arial();
    EXPECT_EQ(sans->UnitsPerEm, 2048);
    EXPECT_EQ(sans->WinAscent, 1854);
    EXPECT_EQ(sans->WinDescent, 434);
    EXPECT_EQ(sans->Advance(sans->GlyphIndex(U'A')), 1366); // the advance of "A" in Arial
    EXPECT_FALSE(sans->FixedPitch);

    const auto mono = TTrueTypeFont::Load(TFontCache::Instance().Find(QStringLiteral("Courier New"), false, false));
    EXPECT_TRUE(mono->FixedPitch);
    // Narrow, wide and non-ASCII characters must share one advance; 1229 of 2048 units is 0.6 em.
    for (char32_t ch : {U'i', U'W', U'\u00DF', U'\u20AC'})
        EXPECT_EQ(mono->Advance(mono->GlyphIndex(ch)), 1229) << int(ch);
}

TEST(TrueTypeFont, TextWidthSumsAdvancesAndCountsMissingGlyphs)
{
    const auto sans = Arial();
    const QString text = QStringLiteral("Stra\u00DFe \u20AC");
    long long units = 0;
    // Goes by code point, as GlyphIndex expects, and sums whole font units. Scaling once at the
    // end gives the expected width: units * size / 2048.
    for (char32_t ch : text.toUcs4())
        units += sans->Advance(sans->GlyphIndex(ch));
    EXPECT_DOUBLE_EQ(sans->TextWidth(text, 12), units * 12.0 / 2048);
    EXPECT_EQ(sans->TextWidth(QString(), 12), 0);
    // A character the font lacks is the missing glyph, with its width.
    EXPECT_EQ(sans->GlyphIndex(U'\u4E00'), 0);
    // At size 2048 the scale factor is 1, so the width equals the raw advance of glyph 0.
    EXPECT_DOUBLE_EQ(sans->TextWidth(QStringLiteral("\u4E00"), 2048), sans->Advance(0));
}

TEST(TrueTypeFont, UnreadableFilesRaiseTheirOwnError)
{
    TempFolder dir;
    WriteFileBytes(dir.file("text.ttf"), "dies ist keine Schrift");
    WriteFileBytes(dir.file("empty.ttf"), QByteArray());
    for (const QString& file : {dir.file("missing.ttf"), dir.file("text.ttf"), dir.file("empty.ttf")}) {
        // A try block is used because the message is checked too: it must name the file. An
        // exception of another type is not caught here and fails the test.
        try {
            TTrueTypeFont::Load(file);
            ADD_FAILURE() << file.toStdString();
        } catch (const EPdfError& e) {
            EXPECT_TRUE(e.Message().contains(file)) << e.Message().toStdString();
        }
    }
}

TEST(TrueTypeFont, SubsetKeepsTheUsedGlyphsWithTheirWidths)
{
    const auto sans = Arial(true);
    std::vector<std::uint16_t> used;
    for (char32_t ch : QStringLiteral("\u00C4\u00D6\u00DC\u20ACxy").toUcs4())
        used.push_back(sans->GlyphIndex(ch));
    // From here on used holds glyph numbers in ascending order, no longer in the order of the
    // text.
    std::sort(used.begin(), used.end());
    std::map<std::uint16_t, std::uint16_t> oldToNew;
    const QByteArray subset = SubsetTrueType(*sans, used, oldToNew);
    EXPECT_LT(subset.size(), sans->Data.size() / 10);

    TempFolder dir;
    WriteFileBytes(dir.file("subset.ttf"), subset);
    // Loading the subset back shows that it is a complete font file which the same reader accepts.
    const auto small = TTrueTypeFont::Load(dir.file("subset.ttf"));
    // Six characters and glyph 0 make seven; the limit of 20 leaves room for further glyphs that
    // composite ones such as an accented letter may refer to.
    EXPECT_LT(small->GlyphCount(), 20);
    // The sum of 7 holds only if the six characters have different glyphs and none is missing,
    // since a missing one would be glyph 0 itself.
    ASSERT_EQ(oldToNew.size(), used.size() + 1); // and glyph 0
    EXPECT_EQ(oldToNew.at(0), 0);
    // Glyphs are renumbered in the subset, so the new font is asked by the mapped number and the
    // old font by the original one.
    for (std::uint16_t g : used)
        EXPECT_EQ(small->Advance(oldToNew.at(g)), sans->Advance(g)) << g;
}

} // namespace
