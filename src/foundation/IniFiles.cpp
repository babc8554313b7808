/*
 * Holds an ini file as a list of raw lines and interprets them anew on each access; there is no
 * index to keep in step. A read finds the section's range, then the key's line in it, and decodes
 * the value before it is converted to the wanted type. A write takes the same path, changes or
 * inserts single lines and sets the modified flag. UpdateFile joins the lines again and replaces
 * the file only when that flag is set. Where a section or key occurs twice, lookups use the first.
 */
#include "foundation/IniFiles.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/SysUtils.h"
#include "foundation/UserIniU.h"
#include "foundation/platformPaths.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

bool sectionHeader(const QByteArray& text, QByteArray* name)
{
    // Blanks around the brackets and the name are dropped and text after the first ']' is ignored:
    // " [ Main ] x" gives "Main".
    const QByteArray t = text.trimmed();
    if (!t.startsWith('['))
        return false;
    const int close = t.indexOf(']');
    if (close < 0)
        return false;
    if (name)
        *name = t.mid(1, close - 1).trimmed();
    return true;
}

// The '=' of a key line, or -1 for blank lines, comments and other text.
int keySeparator(const QByteArray& text)
{
    const QByteArray t = text.trimmed();
    if (t.isEmpty() || t.startsWith(';'))
        return -1;
    // Searched in the untrimmed text, because callers cut that text at the result: "  a = 1" gives
    // 4. The first '=' counts, so "a=b=c" has the value "b=c".
    const int eq = text.indexOf('=');
    if (eq < 0 || text.left(eq).trimmed().isEmpty())
        return -1;
    return eq;
}

QByteArray keyOf(const QByteArray& text, int eq)
{
    return text.left(eq).trimmed();
}

QByteArray valueOf(const QByteArray& text, int eq)
{
    return text.mid(eq + 1).trimmed();
}

QString singleLine(QString value)
{
    for (QChar& c : value)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            c = QLatin1Char(' ');
    return value;
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : m_fileName(fileName)
{
    load();
}

TIniFile::~TIniFile()
{
    // The derived part is gone here, so BeforeWrite would be the empty base version. After a
    // successful write by the subclass this call does nothing.
    UpdateFileQuietly();
}

void TIniFile::load()
{
    QFile f(m_fileName);
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly)) {
        WriteLog(Format(QStringLiteral("Ini-Datei %s nicht lesbar: %s"), {m_fileName, f.errorString()}), llWarnung);
        return;
    }
    QByteArray bytes = f.readAll();
    // Kept apart from the lines; left in place, it would hide a '[' at the start of the first
    // line.
    if (bytes.startsWith(kUtf8Bom)) {
        m_bom = kUtf8Bom;
        bytes.remove(0, kUtf8Bom.size());
    }
    bool newlineSeen = false;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r')
            continue;
        Line line;
        line.text = bytes.mid(start, i - start);
        // A CR LF pair is one line end, a lone CR or LF is one too. The first one found is used
        // for lines added later.
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') {
            line.eol = QByteArrayLiteral("\r\n");
            ++i;
        } else {
            line.eol = QByteArray(1, c);
        }
        if (!newlineSeen) {
            m_newline = line.eol;
            newlineSeen = true;
        }
        m_lines.push_back(std::move(line));
        start = i + 1;
    }
    // Only a rest without a line end is added. A file ending in a line break gets no extra empty
    // line, so joining the lines gives the same bytes.
    if (start < n)
        m_lines.push_back(Line{bytes.mid(start), QByteArray()});
}

QList<QByteArray> TIniFile::LineFields(const QByteArray& text)
{
    // Tested before the '=', since a header such as "[a=b]" contains one too. The pieces always
    // join to the original line.
    if (sectionHeader(text, nullptr)) {
        const qsizetype open = text.indexOf('[');
        const qsizetype close = text.indexOf(']', open);
        return {text.left(open + 1), text.mid(open + 1, close - open - 1), text.mid(close)};
    }
    const int eq = keySeparator(text);
    if (eq >= 0)
        return {text.left(eq), QByteArray("="), text.mid(eq + 1)};
    return {text};
}

QString TIniFile::DecodeText(const QByteArray& bytes) const
{
    return IniTextToUtf8(bytes);
}

QByteArray TIniFile::EncodeText(const QString& text) const
{
    return text.toUtf8();
}

TIniFile::Range TIniFile::findSection(const QString& section) const
{
    Range r;
    QByteArray name;
    const int count = int(m_lines.size());
    for (int i = 0; i < count; ++i) {
        if (!sectionHeader(m_lines[size_t(i)].text, &name))
            continue;
        // The next header closes the range whatever its name. A section that is last in the file
        // runs to the line count instead.
        if (r.header >= 0) {
            r.end = i;
            return r;
        }
        if (DecodeText(name).compare(section, Qt::CaseInsensitive) == 0)
            r.header = i;
    }
    r.end = count;
    return r;
}

int TIniFile::findKey(const Range& r, const QString& key) const
{
    if (r.header < 0)
        return -1;
    for (int i = r.header + 1; i < r.end; ++i) {
        const QByteArray& text = m_lines[size_t(i)].text;
        const int eq = keySeparator(text);
        if (eq >= 0 && DecodeText(keyOf(text, eq)).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QByteArray> TIniFile::readRaw(const QString& section, const QString& key) const
{
    const int i = findKey(findSection(section), key);
    if (i < 0)
        return std::nullopt;
    const QByteArray& text = m_lines[size_t(i)].text;
    // A key with nothing after '=' gives an empty array, which callers can tell from the nullopt
    // of a missing key.
    return valueOf(text, keySeparator(text));
}

void TIniFile::writeRaw(const QString& section, const QString& key, const QByteArray& value)
{
    const Range r = findSection(section);
    const int k = findKey(r, key);
    if (k >= 0) {
        // Keep the key and the blanks around '=' as they were.
        Line& line = m_lines[size_t(k)];
        // For "Key = old" start moves from 5 to 6, so "Key = " is kept and the new value follows.
        // An equal line leaves the modified flag alone and causes no file write.
        qsizetype start = keySeparator(line.text) + 1;
        while (start < line.text.size() && (line.text[start] == ' ' || line.text[start] == '\t'))
            ++start;
        const QByteArray text = line.text.left(start) + value;
        if (text != line.text) {
            line.text = text;
            m_modified = true;
        }
        return;
    }
    m_modified = true;
    const Line keyLine{EncodeText(key) + '=' + value, m_newline};
    // A new section goes to the end of the file. The last line first gets a line end if it has
    // none, or the header would run into it, and a blank line is put between unless one is there.
    if (r.header < 0) {
        if (!m_lines.empty()) {
            if (m_lines.back().eol.isEmpty())
                m_lines.back().eol = m_newline;
            if (!m_lines.back().text.trimmed().isEmpty())
                m_lines.push_back(Line{QByteArray(), m_newline});
        }
        m_lines.push_back(Line{'[' + EncodeText(section) + ']', m_newline});
        m_lines.push_back(keyLine);
        return;
    }
    // After the section's last entry, before the blank lines that end it.
    int pos = r.end;
    // With the header at 0, an entry at 1, blanks at 2 and 3 and end 4, pos stops at 2. In an
    // empty section it stops right below the header.
    while (pos - 1 > r.header && m_lines[size_t(pos - 1)].text.trimmed().isEmpty())
        --pos;
    if (m_lines[size_t(pos - 1)].eol.isEmpty())
        m_lines[size_t(pos - 1)].eol = m_newline;
    m_lines.insert(m_lines.begin() + pos, keyLine);
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const auto raw = readRaw(section, key);
    // The default stands in only for a missing key; an empty value is returned as empty.
    return raw ? DecodeText(*raw) : def;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    writeRaw(section, key, EncodeText(singleLine(value)));
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    return StrToIntDef(ReadString(section, key, QString()).trimmed(), def);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    const QString s = ReadString(section, key, QString()).trimmed();
    // Here, unlike in ReadString, an empty value counts as missing and gives the default.
    if (s.isEmpty())
        return def;
    return s != QLatin1String("0") && s.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double def) const
{
    const QString s = ReadString(section, key, QString()).trimmed();
    double v = 0;
    // The program's own format is tried first, so it decides for a text that both formats accept.
    if (TryStrToFloat(s, v) || TryStrToFloat(s, v, TFormatSettings::Invariant()))
        return v;
    return def;
}

void TIniFile::WriteFloat(const QString& section, const QString& key, double value)
{
    WriteString(section, key, FloatToStr(value));
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    QByteArray name;
    for (const Line& line : m_lines)
        if (sectionHeader(line.text, &name)) {
            const QString s = DecodeText(name);
            // Sections differing only in case are listed once, in the first spelling, as
            // findSection treats them as the same name.
            if (!names.contains(s, Qt::CaseInsensitive))
                names << s;
        }
    return names;
}

void TIniFile::forEachEntry(const QString& section,
                            const std::function<void(const QByteArray& key, const QByteArray& value)>& f) const
{
    const Range r = findSection(section);
    if (r.header < 0)
        return;
    for (int i = r.header + 1; i < r.end; ++i) {
        const QByteArray& text = m_lines[size_t(i)].text;
        const int eq = keySeparator(text);
        // Repeated keys are all passed on, although a lookup by name sees only the first.
        if (eq >= 0)
            f(keyOf(text, eq), valueOf(text, eq));
    }
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    forEachEntry(section, [&](const QByteArray& key, const QByteArray&) { keys << DecodeText(key); });
    return keys;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const
{
    QStringList lines;
    forEachEntry(section, [&](const QByteArray& key, const QByteArray& value) {
        lines << DecodeText(key) + QLatin1Char('=') + DecodeText(value);
    });
    return lines;
}

bool TIniFile::SectionExists(const QString& section) const
{
    return findSection(section).header >= 0;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    return readRaw(section, key).has_value();
}

void TIniFile::EraseSection(const QString& section)
{
    const Range r = findSection(section);
    if (r.header < 0)
        return;
    // Takes the header and everything up to the next one, comments and blank lines included. A
    // second section of the same name then becomes the one that lookups find.
    m_lines.erase(m_lines.begin() + r.header, m_lines.begin() + r.end);
    m_modified = true;
}

void TIniFile::DeleteKey(const QString& section, const QString& key)
{
    const int k = findKey(findSection(section), key);
    if (k < 0)
        return;
    m_lines.erase(m_lines.begin() + k);
    m_modified = true;
}

void TIniFile::UpdateFile()
{
    if (!m_modified)
        return;
    // Must run before the lines are joined, so that a re-encoding reaches the file.
    BeforeWrite();
    QByteArray bytes = m_bom;
    for (const Line& line : m_lines)
        bytes += line.text + line.eol;
    EnsureFolder(QFileInfo(m_fileName).absolutePath());
    SaveFileAtomically(m_fileName, bytes);
    // Reached only after a successful save. If saving throws, the flag stays set and the next
    // UpdateFile or the destructor tries again.
    m_modified = false;
}

void TIniFile::UpdateFileQuietly() noexcept
{
    // An exception leaving a destructor would end the program, so it stops here.
    try {
        UpdateFile();
    } catch (const std::exception& e) {
        WriteLog(ExceptionMessage(e), llFehler);
    }
}
