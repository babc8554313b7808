#include "foundation/cadfunctions.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"

#include <QFileInfo>
#include <cstring>

void CadfunctionsInitialization()
{
    WriteLog(QStringLiteral("cadfunctions initialization"), llInfo);
}

// --- numbers ----------------------------------------------------------------

double StrToFloatAny(const QString& text)
{
    const TFormatSettings& fs = DefaultFormatSettings();
    const QChar current = fs.DecimalSeparator;
    const QChar foreign = current == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    QString t = text;
    const qsizetype at = t.indexOf(foreign);
    if (at >= 0)
        t[at] = current;
    qsizetype begin = 0, end = t.size();
    while (begin < end && t.at(begin).unicode() < 33)
        ++begin;
    while (end > begin && t.at(end - 1).unicode() < 33)
        --end;
    if (begin == end)
        return 0;
    double v = 0;
    return TryStrToFloat(t.mid(begin, end - begin), v, fs) ? v : 0;
}

int32_t StrToIntAny(const QString& text)
{
    int v = 0;
    return TryStrToInt(text, v) ? v : 0;
}

double Round4(double x)
{
    if (x > 2147483647.0)
        return 2147483647.0;
    if (x < -2147483647.0)
        return -2147483647.0;
    if (x == 0)
        return 0;
    if (std::isnan(x))
        return x;
    return double(RoundDouble(x * 10000 + 0.05)) / 10000;
}

double RoundDecimals(double x, int n)
{
    // An unsigned 32-bit product, as the take-off figures were always cut.
    uint32_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10u;
    return double(TruncDouble(x * p + (n + 1) * 0.1)) / p;
}

QString PadLeftZeros(int n, int length)
{
    QString s = QString::number(n);
    while (s.size() < length)
        s.prepend(QLatin1Char('0'));
    return s;
}

// --- texts ------------------------------------------------------------------

namespace {

QChar upperAscii(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 32)) : c;
}

QChar upperUmlaut(QChar c)
{
    switch (c.unicode()) {
    case u'\u00E4': return QChar(u'\u00C4');
    case u'\u00F6': return QChar(u'\u00D6');
    case u'\u00FC': return QChar(u'\u00DC');
    default: return upperAscii(c);
    }
}

// Replaces every `placeholder` (already upper-cased) found in the upper-cased
// text. The search goes on behind each inserted value, so a value that itself
// contains the placeholder cannot make the loop run for ever.
QString replacePlaceholder(const QString& text, const QString& placeholder, const QString& value)
{
    QString result = text;
    QString upper = UpperUmlaute(text);
    const QString upperValue = UpperUmlaute(value);
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = upper.indexOf(placeholder, from);
        if (at < 0)
            break;
        result.replace(at, placeholder.size(), value);
        upper.replace(at, placeholder.size(), upperValue);
        from = at + value.size();
    }
    return result;
}

template <class Equal>
QString replaceScan(const QString& text, const QString& search, const QString& replacement, Equal equal)
{
    if (search.isEmpty())
        return text;
    QString result;
    result.reserve(text.size());
    const qsizetype n = search.size();
    qsizetype p = 0;
    while (p < text.size()) {
        bool match = p + n <= text.size();
        for (qsizetype k = 0; match && k < n; ++k)
            match = equal(text.at(p + k), search.at(k));
        if (match) {
            result += replacement;
            p += n;
        } else {
            result += text.at(p);
            ++p;
        }
    }
    return result;
}

} // namespace

QString UpperUmlaute(const QString& text)
{
    QString s = text;
    for (QChar& c : s)
        c = upperUmlaut(c);
    return s;
}

QString ReplaceVarField(const QString& templ, const QString& name, const QString& value)
{
    const QString placeholder = QLatin1Char('$') + UpperUmlaute(name);
    if (UpperUmlaute(value) == placeholder)
        return templ;
    return replacePlaceholder(templ, placeholder, value);
}

QString ReplaceHashField(const QString& text, const QString& name, const QString& value)
{
    // Every search compares with umlauts upper-cased, so the second "#größe"
    // matches as the first one does.
    return replacePlaceholder(text, QLatin1Char('#') + UpperUmlaute(name), value);
}

QString ReplaceTextNoCase(const QString& text, const QString& search, const QString& replacement)
{
    const QString upperSearch = UpperUmlaute(search);
    return replaceScan(text, upperSearch, replacement,
                       [](QChar t, QChar s) { return upperUmlaut(t) == s; });
}

QString ReplaceAllText(const QString& text, const QString& search, const QString& replacement)
{
    return replaceScan(text, search, replacement, [](QChar t, QChar s) { return t == s; });
}

namespace {

struct CharReplacement {
    char16_t from;
    const char* to;
};

// Replaces all of each character in turn, in the order given.
QString replaceChars(const QString& text, std::initializer_list<CharReplacement> table)
{
    QString s = text;
    for (const CharReplacement& r : table)
        s.replace(QChar(r.from), QLatin1String(r.to));
    return s;
}

} // namespace

QString UmlauteToAscii(const QString& text)
{
    return replaceChars(text, {{u'\u00C4', "Ae"}, {u'\u00D6', "Oe"}, {u'\u00DC', "Ue"}, {u'\u00E4', "ae"},
                               {u'\u00F6', "oe"}, {u'\u00FC', "ue"}, {u'\u00DF', "ss"}});
}

QString HtmlEncodeUmlaute(const QString& text)
{
    return replaceChars(text, {{u'\u00E4', "&auml;"}, {u'\u00F6', "&ouml;"}, {u'\u00FC', "&uuml;"},
                               {u'\u00C4', "&Auml;"}, {u'\u00D6', "&Ouml;"}, {u'\u00DC', "&Uuml;"},
                               {u'\u00DF', "&szlig;"}, {u'<', "&lt;"}, {u'>', "&gt;"}});
}

// --- classes, memory, files -------------------------------------------------

bool IsSameBytes(const void* a, const void* b, int n)
{
    return n <= 0 || std::memcmp(a, b, std::size_t(n)) == 0;
}

int32_t CopyToLongint(const void* block, int n)
{
    const auto* bytes = static_cast<const unsigned char*>(block);
    uint32_t v = 0;
    for (int i = 0; i < n && i < 4; ++i)
        v |= uint32_t(bytes[i]) << (8 * i);
    return int32_t(v);
}

bool IsDirectory(const QString& path)
{
    if (path.contains(QLatin1Char('?')) || path.contains(QLatin1Char('*')))
        return false;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.size() > 3 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return !p.isEmpty() && QFileInfo(p).isDir();
}

// --- rectangles ---------------------------------------------------------------

QRect FitRectToAspect(const QRect& source, int w, int h)
{
    const int W = source.width();
    const int H = source.height();
    const float r = float(w) / float(h);
    const float s = float(W) / float(H);
    if (s >= r) {
        const int width = int(TruncDouble(double(H) * r));
        return QRect(QPoint((W - width) / 2, 0), QSize(width, H));
    }
    const int height = int(TruncDouble(double(W) / r));
    return QRect(QPoint(0, (H - height) / 2), QSize(W, height));
}

QSize CalcFitImageSize(const QSize& graphic, int maxW, int maxH)
{
    int w = graphic.width();
    int h = graphic.height();
    if (maxW < w) {
        h = int(RoundDouble(double(maxW) / w * h));
        w = maxW;
    }
    if (maxH < h) {
        w = int(RoundDouble(double(maxH) / h * w));
        h = maxH;
    }
    return QSize(w, h);
}
