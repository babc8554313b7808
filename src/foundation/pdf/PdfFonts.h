#pragma once
// TrueType fonts for the PDF writer: the font cache that finds installed
// fonts by family and style (fontconfig, in place of a Windows font folder),
// and the metrics of one font file read with FreeType. Widths measured here are
// the widths the PDF writer embeds, so a layout measured with them matches
// the written page exactly.

#include "foundation/SysUtils.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

HUBRIN_DECLARE_EXCEPTION(EPdfError, Exception);

struct TFontLocation {
    QString File;
    int FaceIndex = 0;
    bool IsValid() const { return !File.isEmpty(); }
};

// The installed TrueType fonts of the process. Families are matched the way
// the desktop does it, including the metric-compatible stand-ins ("Arial" is
// Liberation Sans, "Courier New" Liberation Mono, "Times New Roman" Liberation
// Serif); a family that only a generic fallback would answer is unknown.
class TFontCache {
public:
    static TFontCache& Instance();

    QStringList SearchFolders() const;
    bool HasSearchFolder(const QString& folder) const;
    // Fonts in the folder are found from now on; unreadable files are skipped.
    void AddSearchFolder(const QString& folder);
    // The file of the family in that style; invalid when the family is not
    // installed or lacks the style.
    TFontLocation Find(const QString& family, bool bold, bool italic);

private:
    TFontCache();
    mutable QMutex m_mutex;
    QStringList m_added;
    QHash<QString, TFontLocation> m_found;
};

class TTrueTypeFont {
public:
    // Reads face `faceIndex` of a TrueType file; EPdfError when the file cannot
    // be read or has no TrueType outlines. A file is read once per run.
    static std::shared_ptr<const TTrueTypeFont> Load(const QString& file, int faceIndex = 0);
    static std::shared_ptr<const TTrueTypeFont> Load(const TFontLocation& location)
    { return Load(location.File, location.FaceIndex); }

    QString File;
    int FaceIndex = 0;
    QString Family;
    QString PostScriptName;
    bool Bold = false;
    bool Italic = false;
    bool FixedPitch = false;
    bool Serif = false;
    bool IsCollection = false;
    int UnitsPerEm = 1000;
    // Font units. Ascender/Descender of the horizontal header (Descender < 0);
    // WinAscent/WinDescent (both positive) give the cell of a text line.
    int Ascender = 0, Descender = 0, WinAscent = 0, WinDescent = 0, CapHeight = 0;
    int XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    int UnderlinePosition = 0, UnderlineThickness = 0, StrikeoutPosition = 0, StrikeoutSize = 0;
    int WeightClass = 400;
    double ItalicAngle = 0;
    QByteArray Data; // the whole file

    int GlyphCount() const { return int(m_advances.size()); }
    // 0 (the missing glyph) for characters the font lacks.
    std::uint16_t GlyphIndex(char32_t ch) const;
    int Advance(std::uint16_t glyph) const;
    // Width of the text in units of `size` (points for a size in points); no kerning.
    double TextWidth(const QString& text, double size) const;
    // The characters of the text as QString::toUcs4 gives them (a surrogate
    // without its partner as U+FFFD), without a list made.
    template <class Action>
    static void ForEachCodePoint(const QString& text, Action action)
    {
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            char32_t ch = text.at(i).unicode();
            if (QChar::isHighSurrogate(ch) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode()))
                ch = QChar::surrogateToUcs4(char16_t(ch), text.at(++i).unicode());
            else if (QChar::isSurrogate(ch))
                ch = QChar::ReplacementCharacter;
            action(ch);
        }
    }

private:
    std::unordered_map<char32_t, std::uint16_t> m_cmap;
    std::vector<std::uint16_t> m_bmp; // the cmap for U+0000 to U+FFFF, looked up for every character set
    std::vector<std::uint16_t> m_advances;
};

// The font reduced to the given glyphs (glyph 0 is always kept); `oldToNew`
// receives the new index of every kept glyph. EPdfError when it fails.
QByteArray SubsetTrueType(const TTrueTypeFont& font, const std::vector<std::uint16_t>& glyphs,
                          std::map<std::uint16_t, std::uint16_t>& oldToNew);
