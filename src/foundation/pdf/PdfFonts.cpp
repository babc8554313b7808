/*
 * Finds installed TrueType fonts through fontconfig, reads their metrics and character maps with
 * FreeType, and cuts them down to the glyphs used with HarfBuzz. The font cache turns a family
 * name and style into a file and face index; `Load` turns such a pair into a font object that
 * stays in memory for the run, and the subsetting function works from the bytes kept in that
 * object. The cache guards its state with its own mutex, while loading uses a separate one for the
 * FreeType library and the table of loaded fonts. Failures in loading and subsetting throw
 * `EPdfError`, but a font that is not found gives an empty location.
 */
#include "foundation/pdf/PdfFonts.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include <hb-subset.h>
#include <hb.h>

#include <set>

// --- font cache ----------------------------------------------------------------

TFontCache& TFontCache::Instance()
{
    static TFontCache cache;
    return cache;
}

TFontCache::TFontCache()
{
    // Loads the fontconfig configuration; the null configuration passed to later calls means this
    // current one.
    FcInit();
}

QStringList TFontCache::SearchFolders() const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    if (FcStrList* dirs = FcConfigGetFontDirs(nullptr)) {
        while (FcChar8* d = FcStrListNext(dirs))
            out << QString::fromUtf8(reinterpret_cast<const char*>(d));
        FcStrListDone(dirs);
    }
    // Folders added at run time follow the configured ones, without repeating any already listed.
    for (const QString& d : m_added)
        if (!out.contains(d))
            out << d;
    return out;
}

bool TFontCache::HasSearchFolder(const QString& folder) const
{
    // Both sides are normalised, so "/a/b/../c/" equals "/a/c". This works on the text alone:
    // symbolic links are not resolved and case counts.
    const QString clean = QDir::cleanPath(folder);
    for (const QString& d : SearchFolders())
        if (QDir::cleanPath(d) == clean)
            return true;
    return false;
}

void TFontCache::AddSearchFolder(const QString& folder)
{
    // Asked before locking, because `HasSearchFolder` takes the same mutex through
    // `SearchFolders`.
    if (HasSearchFolder(folder))
        return;
    QMutexLocker lock(&m_mutex);
    const QByteArray path = QDir::cleanPath(folder).toUtf8();
    // Fontconfig skips files it cannot read.
    if (FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(path.constData())))
        m_added << QDir::cleanPath(folder);
    // Cached answers include misses, and the new folder may hold a family or style that was
    // missing before.
    m_found.clear();
}

// Returns an empty location unless a real TrueType file of the family and style exists. Fontconfig
// answers nearly any request with its closest font, so the match is checked afterwards for family,
// style and format rather than taken as found.
TFontLocation TFontCache::Find(const QString& family, bool bold, bool italic)
{
    if (family.trimmed().isEmpty())
        return {};
    QMutexLocker lock(&m_mutex);
    // Case is folded and the style appended: "Arial" in bold upright gives "arial|10".
    const QString key = family.toLower() + QLatin1Char('|') + QLatin1Char(bold ? '1' : '0') +
                        QLatin1Char(italic ? '1' : '0');
    if (auto it = m_found.constFind(key); it != m_found.constEnd())
        return *it;

    TFontLocation result;
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The substitutions must run before the match, and also before the family names are read
    // below, since they add the configured aliases to the pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    // The family asked for and its strongly bound aliases; weak ones are the
    // generic fallbacks that answer any unknown family.
    QStringList accepted;
    FcValue value;
    FcValueBinding binding;
    for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i)
        if (binding != FcValueBindingWeak && value.type == FcTypeString)
            accepted << QString::fromUtf8(reinterpret_cast<const char*>(value.u.s)).toLower();

    FcResult res;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &res)) {
        bool familyOk = false;
        FcChar8* s = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &s) == FcResultMatch; ++i)
            if (accepted.contains(QString::fromUtf8(reinterpret_cast<const char*>(s)).toLower()))
                familyOk = true;
        // These defaults stand when the match lacks the property, as the getters then leave the
        // variable alone.
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, index = 0;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcChar8* format = nullptr;
        const bool trueType = FcPatternGetString(match, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
                              qstrcmp(reinterpret_cast<const char*>(format), "TrueType") == 0;
        // A style fontconfig would only synthesise (emboldened, slanted) is missing.
        FcBool embolden = FcFalse;
        FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
        FcMatrix* matrix = nullptr;
        const bool slanted = FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix &&
                             matrix->xy != 0;
        // Weights are compared by threshold: a demibold face satisfies a bold request, and a
        // medium one counts as regular. Any slant other than roman, oblique included, counts as
        // italic.
        const bool styleOk = ((weight >= FC_WEIGHT_DEMIBOLD) == bold) && ((slant != FC_SLANT_ROMAN) == italic) &&
                             !embolden && !slanted;
        FcChar8* file = nullptr;
        if (familyOk && styleOk && trueType && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            result = {QString::fromUtf8(reinterpret_cast<const char*>(file)), index};
        // The strings read from the match belong to it, so the file name has to be copied into
        // `result` before this.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // An empty result is stored too, so a missing font costs one search until a folder is added.
    m_found.insert(key, result);
    return result;
}

// --- TrueType metrics ------------------------------------------------------------

namespace {

QMutex& fontMutex()
{
    static QMutex m;
    return m;
}

// Starts FreeType on first use. If that throws, the static stays uninitialised and the next call
// tries again. `Load` calls it with the font mutex held.
FT_Library freeType()
{
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0)
            throw EPdfError(QStringLiteral("FreeType kann nicht gestartet werden"));
        return l;
    }();
    return lib;
}

std::map<QString, std::shared_ptr<const TTrueTypeFont>>& loadedFonts()
{
    static std::map<QString, std::shared_ptr<const TTrueTypeFont>> fonts;
    return fonts;
}

struct FaceCloser {
    void operator()(FT_Face f) const { FT_Done_Face(f); }
};

} // namespace

// Gives one shared object per file and face index. The object is filled completely before it
// enters the table, so a load that throws leaves no entry and a later call starts afresh.
std::shared_ptr<const TTrueTypeFont> TTrueTypeFont::Load(const QString& file, int faceIndex)
{
    // Texts ask for one font after another: the last one answers without the
    // lock (fonts stay loaded for the run).
    thread_local std::shared_ptr<const TTrueTypeFont> letzte;
    if (letzte && letzte->FaceIndex == faceIndex && letzte->File == file)
        return letzte;
    QMutexLocker lock(&fontMutex());
    const QString key = file + QLatin1Char('#') + QString::number(faceIndex);
    if (auto it = loadedFonts().find(key); it != loadedFonts().end())
        return letzte = it->second;

    auto font = std::make_shared<TTrueTypeFont>();
    font->File = file;
    font->FaceIndex = faceIndex;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw EPdfError(QStringLiteral("Schriftdatei \"%1\" kann nicht gelesen werden").arg(file));
    font->Data = f.readAll();
    font->IsCollection = font->Data.startsWith("ttcf");

    // FreeType reads from this memory without copying it, so the bytes must outlive the face.
    // `face` is declared after `font` and `lock`, so on return or throw it is closed first, with
    // the mutex still held.
    FT_Face raw = nullptr;
    if (FT_New_Memory_Face(freeType(), reinterpret_cast<const FT_Byte*>(font->Data.constData()),
                           FT_Long(font->Data.size()), faceIndex, &raw) != 0)
        throw EPdfError(QStringLiteral("Schriftdatei \"%1\" ist keine lesbare Schrift").arg(file));
    std::unique_ptr<FT_FaceRec_, FaceCloser> face(raw);
    // With a null buffer and length 0 the call only reports the table size; it fails for fonts
    // without a glyf table, such as those with CFF outlines.
    FT_ULong glyfLength = 0;
    if (!FT_IS_SFNT(raw) || FT_Load_Sfnt_Table(raw, TTAG_glyf, 0, nullptr, &glyfLength) != 0)
        throw EPdfError(QStringLiteral("Schriftdatei \"%1\" enthält keine TrueType-Umrisse").arg(file));

    font->Family = QString::fromUtf8(raw->family_name ? raw->family_name : "");
    const char* ps = FT_Get_Postscript_Name(raw);
    font->PostScriptName = ps ? QString::fromLatin1(ps) : font->Family;
    font->Bold = raw->style_flags & FT_STYLE_FLAG_BOLD;
    font->Italic = raw->style_flags & FT_STYLE_FLAG_ITALIC;
    // Never zero, because `TextWidth` divides by it.
    font->UnitsPerEm = raw->units_per_EM > 0 ? raw->units_per_EM : 1000;
    font->Ascender = raw->ascender;
    font->Descender = raw->descender;
    font->UnderlinePosition = raw->underline_position;
    font->UnderlineThickness = raw->underline_thickness;
    font->XMin = int(raw->bbox.xMin);
    font->YMin = int(raw->bbox.yMin);
    font->XMax = int(raw->bbox.xMax);
    font->YMax = int(raw->bbox.yMax);
    font->FixedPitch = FT_IS_FIXED_WIDTH(raw);
    // The angle is 16.16 fixed point: -786432 / 65536 gives -12 degrees.
    if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(raw, FT_SFNT_POST)))
        font->ItalicAngle = post->italicAngle / 65536.0;
    // FreeType marks a missing OS/2 table with version 0xFFFF. The cap height field exists only
    // from version 2 on.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(raw, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
        font->WinAscent = os2->usWinAscent;
        font->WinDescent = os2->usWinDescent;
        font->CapHeight = os2->version >= 2 ? os2->sCapHeight : 0;
        font->StrikeoutPosition = os2->yStrikeoutPosition;
        font->StrikeoutSize = os2->yStrikeoutSize;
        font->WeightClass = os2->usWeightClass;
        // The high byte is the family class: 0x0200 gives 2, a serif class, and 0x0805 gives 8,
        // sans serif.
        const int familyClass = (os2->sFamilyClass >> 8) & 0xFF;
        font->Serif = (familyClass >= 1 && familyClass <= 5) || familyClass == 7;
    }
    // Without usable Windows metrics the general ones step in. The descender is negative below the
    // baseline, hence the change of sign.
    if (font->WinAscent + font->WinDescent <= 0) {
        font->WinAscent = font->Ascender;
        font->WinDescent = -font->Descender;
    }
    if (font->CapHeight <= 0)
        font->CapHeight = font->Ascender;
    // At 2048 units per em the fallback thickness is 102 units; the strike-out below then sits at
    // 512.
    if (font->UnderlineThickness <= 0)
        font->UnderlineThickness = font->UnitsPerEm / 20;
    if (font->StrikeoutSize <= 0) {
        font->StrikeoutSize = font->UnderlineThickness;
        font->StrikeoutPosition = font->UnitsPerEm / 4;
    }

    const FT_Long glyphs = raw->num_glyphs;
    // `FT_LOAD_NO_SCALE` gives the widths in font units, so no size has to be set on the face.
    std::vector<FT_Fixed> advances(size_t(std::max<FT_Long>(glyphs, 0)));
    if (glyphs > 0 && FT_Get_Advances(raw, 0, FT_UInt(glyphs), FT_LOAD_NO_SCALE, advances.data()) != 0)
        throw EPdfError(QStringLiteral("Schriftdatei \"%1\" hat keine lesbaren Zeichenbreiten").arg(file));
    font->m_advances.reserve(advances.size());
    for (FT_Fixed a : advances)
        font->m_advances.push_back(std::uint16_t(std::clamp<FT_Fixed>(a, 0, 0xFFFF)));

    // Glyph 0 ends the walk over the map. In the symbol branch the offset is dropped from the key,
    // so looking up 0x41 finds the glyph stored at 0xF041.
    if (FT_Select_Charmap(raw, FT_ENCODING_UNICODE) == 0) {
        FT_UInt gid = 0;
        for (FT_ULong code = FT_Get_First_Char(raw, &gid); gid != 0; code = FT_Get_Next_Char(raw, code, &gid))
            font->m_cmap.emplace(char32_t(code), std::uint16_t(gid));
    } else if (FT_Select_Charmap(raw, FT_ENCODING_MS_SYMBOL) == 0) {
        // Symbol fonts put their characters at 0xF000 + the byte.
        for (char32_t c = 0x20; c <= 0xFF; ++c)
            if (FT_UInt gid = FT_Get_Char_Index(raw, 0xF000 + c))
                font->m_cmap.emplace(c, std::uint16_t(gid));
    }

    // A flat table answers the first 65536 code points without a map search; 0 stands for no
    // glyph.
    font->m_bmp.assign(0x10000, 0);
    for (const auto& [c, gid] : font->m_cmap)
        if (c < 0x10000)
            font->m_bmp[c] = gid;

    loadedFonts().emplace(key, font);
    return letzte = font;
}

// Returns 0, the missing-glyph slot, for characters the font does not map. Code points above the
// flat table go through the map.
std::uint16_t TTrueTypeFont::GlyphIndex(char32_t ch) const
{
    if (ch < m_bmp.size())
        return m_bmp[ch];
    auto it = m_cmap.find(ch);
    return it == m_cmap.end() ? 0 : it->second;
}

// Width in font units; a glyph number beyond the font's range has width 0.
int TTrueTypeFont::Advance(std::uint16_t glyph) const
{
    return glyph < m_advances.size() ? m_advances[glyph] : 0;
}

// Sums unkerned advances as integers and scales once, so rounding does not build up. Three glyphs
// of 1139 units at size 12 and 2048 units per em give 3417 * 12 / 2048, about 20.02, in the unit
// of `size`.
double TTrueTypeFont::TextWidth(const QString& text, double size) const
{
    long long units = 0;
    ForEachCodePoint(text, [&](char32_t ch) { units += Advance(GlyphIndex(ch)); });
    return double(units) * size / UnitsPerEm;
}

// --- subsetting ------------------------------------------------------------------

QByteArray SubsetTrueType(const TTrueTypeFont& font, const std::vector<std::uint16_t>& glyphs,
                          std::map<std::uint16_t, std::uint16_t>& oldToNew)
{
    // Glyphs are renumbered in the subset, so the caller needs this map to translate its old glyph
    // numbers. Entries from an earlier call must not survive.
    oldToNew.clear();
    // The blob only refers to the font's bytes, so `font` has to stay alive until the face is
    // destroyed. The face holds its own reference to the blob, which is why ours can be dropped at
    // once.
    hb_blob_t* blob = hb_blob_create(font.Data.constData(), unsigned(font.Data.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, unsigned(font.FaceIndex));
    hb_blob_destroy(blob);
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (!input) {
        hb_face_destroy(face);
        throw EPdfError(QStringLiteral("Schrift \"%1\" kann nicht reduziert werden").arg(font.PostScriptName));
    }
    // The set belongs to `input` and is freed with it. Glyph 0 is kept even if no text uses it, as
    // fonts reserve it for missing characters.
    hb_set_t* glyphSet = hb_subset_input_glyph_set(input);
    hb_set_add(glyphSet, 0);
    for (std::uint16_t g : glyphs)
        hb_set_add(glyphSet, g);
    // Outlines and widths are all a PDF viewer uses; hinting and layout tables go.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING);
    hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
                         HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('D', 'S', 'I', 'G'),
                         HB_TAG('k', 'e', 'r', 'n'), HB_TAG('h', 'd', 'm', 'x'), HB_TAG('V', 'D', 'M', 'X'),
                         HB_TAG('L', 'T', 'S', 'H')})
        hb_set_add(drop, tag);

    QByteArray result;
    hb_subset_plan_t* plan = hb_subset_plan_create_or_fail(face, input);
    if (plan) {
        // The mapping belongs to the plan and must be read before the plan is destroyed.
        const hb_map_t* mapping = hb_subset_plan_old_to_new_glyph_mapping(plan);
        if (hb_face_t* subset = hb_subset_plan_execute_or_fail(plan)) {
            hb_blob_t* out = hb_face_reference_blob(subset);
            unsigned length = 0;
            const char* data = hb_blob_get_data(out, &length);
            // A deep copy, since the blob's memory goes away next.
            result = QByteArray(data, qsizetype(length));
            hb_blob_destroy(out);
            hb_face_destroy(subset);
            // Duplicates in `glyphs` collapse here. Component glyphs that HarfBuzz adds for
            // composites are in the subset but get no entry unless they were asked for.
            std::set<std::uint16_t> all(glyphs.begin(), glyphs.end());
            all.insert(0);
            for (std::uint16_t g : all) {
                const hb_codepoint_t n = hb_map_get(mapping, g);
                if (n != HB_MAP_VALUE_INVALID)
                    oldToNew[g] = std::uint16_t(n);
            }
        }
        hb_subset_plan_destroy(plan);
    }
    hb_subset_input_destroy(input);
    hb_face_destroy(face);
    // A failed plan and a failed execution both end here with an empty result, after the HarfBuzz
    // objects have been released.
    if (result.isEmpty())
        throw EPdfError(QStringLiteral("Schrift \"%1\" kann nicht reduziert werden").arg(font.PostScriptName));
    return result;
}
