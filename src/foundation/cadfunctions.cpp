#include "foundation/cadfunctions.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/Win1252.h"

#include <QFileInfo>
#include <algorithm>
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

double RundeKaufmaennisch(double x, int n)
{
    if (!std::isfinite(x))
        return x;
    const double p = std::pow(10.0, std::clamp(n, 0, 9));
    const double y = std::fabs(x) * p;
    double ganz = std::floor(y);
    if (y - ganz + std::max(1.0, y) * 1e-12 >= 0.5)
        ganz += 1;
    if (ganz == 0)
        return 0;
    return std::copysign(ganz / p, x);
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
    // Built by appending: replacing in place costs the rest of the text per
    // occurrence, which long texts with many placeholders cannot afford.
    const QString upper = UpperUmlaute(text);
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = upper.indexOf(placeholder, from);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        result += value;
        from = at + placeholder.size();
    }
    if (from == 0)
        return text;
    result += QStringView(text).mid(from);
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

QString KodiereSonderzeichen(const QString& text)
{
    static const QString sonderzeichen = QStringLiteral("\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF\u00AE\u00A9\u00B2\u00B3");
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (QChar c : text) {
        if (sonderzeichen.contains(c))
            ergebnis += FromWin1252(QString(c).toUtf8());
        else
            ergebnis += c;
    }
    return ergebnis;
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

// --- points, planes and lines ---------------------------------------------------

namespace {

bool nearZero(double v) { return IsEqual(v, 0); }

// The user-visible texts of this unit. They are the keys of the language
// tables once those exist.
const char* const kMsgEbeneZ = "Z - Wert kann nicht für etYZ, etXZ oder etWrong ermittelt werden!";
const char* const kMsgEbeneY = "Y - Wert kann nicht für etWrong oder etYZ ermittelt werden!";
const char* const kMsgEbeneX = "X - Wert kann nicht für etWrong oder etXZ ermittelt werden";
const char* const kMsgEbeneUngueltig = "procedure GibMir3EbenenPunkte: Ebene ungültig";
const char* const kMsgEbenePunkte = "Pobrik, hier stimmt was nicht!";
const char* const kMsgKombination = "Ihr habt eine Kombination vergessen";

} // namespace

QString EbenenTypName(TEbenenTyp typ)
{
    static const char* const names[] = {"etFrei", "etX", "etY", "etZ", "etXY", "etXZ", "etYZ", "etWrong"};
    return typ <= etWrong ? QLatin1String(names[typ]) : QString::number(int(typ));
}

RPunkt CalcBoxMitte(std::span<const RPunkt> points)
{
    RPunkt lo{1e13, 1e13, 1e13};
    RPunkt hi{-1e13, -1e13, -1e13};
    for (const RPunkt& p : points) {
        lo = {MinDouble(lo.X, p.X), MinDouble(lo.Y, p.Y), MinDouble(lo.Z, p.Z)};
        hi = {MaxDouble(hi.X, p.X), MaxDouble(hi.Y, p.Y), MaxDouble(hi.Z, p.Z)};
    }
    return CalcMitte(lo, hi);
}

bool CalcEbene(RPunkt p1, RPunkt p2, RPunkt p3, REbene& e)
{
    const RPunkt u = CalcVektor(p1, p2);
    const RPunkt v = CalcVektor(p1, p3);
    e.A = u.Y * v.Z - u.Z * v.Y;
    e.B = u.Z * v.X - u.X * v.Z;
    e.C = u.X * v.Y - u.Y * v.X;
    e.D = -(e.A * p1.X + e.B * p1.Y + e.C * p1.Z);
    const bool a = nearZero(e.A), b = nearZero(e.B), c = nearZero(e.C);
    // Later rules override earlier ones.
    e.Typ = etFrei;
    if (a) e.Typ = etX;
    if (b) e.Typ = etY;
    if (c) e.Typ = etZ;
    if (a && b) e.Typ = etXY;
    if (a && c) e.Typ = etXZ;
    if (b && c) e.Typ = etYZ;
    if (a && b && c) e.Typ = etWrong;
    return e.Typ == etWrong;
}

REbene NormalizeEbene(const REbene& e)
{
    if (e.Typ == etWrong)
        return e;
    double f;
    if (!nearZero(e.A))
        f = e.A;
    else if (!nearZero(e.B))
        f = e.B;
    else if (!nearZero(e.C))
        f = e.C;
    else
        return e;
    return {e.A / f, e.B / f, e.C / f, e.D / f, e.Typ};
}

bool IsSameEbene(const REbene& e1, const REbene& e2)
{
    const REbene n1 = NormalizeEbene(e1);
    const REbene n2 = NormalizeEbene(e2);
    return n1.Typ == n2.Typ && IsEqual(n1.A, n2.A) && IsEqual(n1.B, n2.B) && IsEqual(n1.C, n2.C)
        && IsEqual(n1.D, n2.D);
}

double CalcEbeneZ(const REbene& e, double x, double y)
{
    if (e.Typ == etXZ || e.Typ == etYZ || e.Typ == etWrong)
        throw EEbene(QString::fromUtf8(kMsgEbeneZ));
    return -(e.A * x + e.B * y + e.D) / e.C;
}

double CalcEbeneY(const REbene& e, double x, double z)
{
    if (e.Typ == etXY || e.Typ == etYZ || e.Typ == etWrong)
        throw EEbene(QString::fromUtf8(kMsgEbeneY));
    return -(e.A * x + e.C * z + e.D) / e.B;
}

double CalcEbeneX(const REbene& e, double y, double z)
{
    if (e.Typ == etXY || e.Typ == etXZ || e.Typ == etWrong)
        throw EEbene(QString::fromUtf8(kMsgEbeneX));
    return -(e.B * y + e.C * z + e.D) / e.A;
}

void GibMir3EbenenPunkte(const REbene& e, RPunkt& p1, RPunkt& p2, RPunkt& p3)
{
    switch (e.Typ) {
    case etFrei:
    case etX:
    case etY:
    case etXY:
        p1 = {0, 0, CalcEbeneZ(e, 0, 0)};
        p2 = {0, 1, CalcEbeneZ(e, 0, 1)};
        p3 = {1, 1, CalcEbeneZ(e, 1, 1)};
        break;
    case etZ:
    case etXZ:
        p1 = {0, CalcEbeneY(e, 0, 0), 0};
        p2 = {0, CalcEbeneY(e, 0, 1), 1};
        p3 = {1, CalcEbeneY(e, 1, 1), 1};
        break;
    case etYZ:
        p1 = {CalcEbeneX(e, 0, 0), 0, 0};
        p2 = {CalcEbeneX(e, 1, 0), 1, 0};
        p3 = {CalcEbeneX(e, 1, 1), 1, 1};
        break;
    default:
        throw Exception(QString::fromUtf8(kMsgEbeneUngueltig));
    }
    // `IsSameEbene` does not see the orientation (normalising divides by a
    // coefficient of either sign), so the normals are compared as well:
    // otherwise the points could describe the plane turned over.
    const auto reproduces = [&e](RPunkt a, RPunkt b, RPunkt c) {
        REbene f;
        CalcEbene(a, b, c, f);
        return IsSameEbene(f, e) && f.A * e.A + f.B * e.B + f.C * e.C > 0;
    };
    if (reproduces(p1, p2, p3))
        return;
    std::swap(p2, p3);
    if (!reproduces(p1, p2, p3))
        throw Exception(QString::fromLatin1(kMsgEbenePunkte));
}

RRaumgerade CalcGerade(RPunkt p1, RPunkt p2)
{
    RRaumgerade g;
    g.Typ = gtWrong;
    const RPunkt d = CalcVektor(p1, p2);
    const bool zx = nearZero(d.X), zy = nearZero(d.Y), zz = nearZero(d.Z);
    if (!zx && !zy && !zz) {
        g.Typ = gtFrei;
        g.DyDx = d.Y / d.X;
        g.Y0 = p1.Y - g.DyDx * p1.X;
        g.DzDx = d.Z / d.X;
        g.Z0 = p1.Z - g.DzDx * p1.X;
    } else if (!zx && zy && zz) {
        g.Typ = gtX;
        g.Y0 = p1.Y;
        g.Z0 = p1.Z;
    } else if (zx && !zy && zz) {
        g.Typ = gtY;
        g.X0 = p1.X;
        g.Z0y = p1.Z;
    } else if (zx && zy && !zz) {
        g.Typ = gtZ;
        g.X0z = p1.X;
        g.Y0z = p1.Y;
    } else if (!zx && !zy && zz) {
        g.Typ = gtXY;
        g.DyDx = d.Y / d.X;
        g.Y0 = p1.Y - g.DyDx * p1.X;
        g.Z0 = p1.Z;
    } else if (!zx && zy && !zz) {
        g.Typ = gtXZ;
        g.DzDx = d.Z / d.X;
        g.Z0 = p1.Z - g.DzDx * p1.X;
        g.Y0 = p1.Y;
    } else if (zx && !zy && !zz) {
        g.Typ = gtYZ;
        g.DzDy = d.Z / d.Y;
        g.Z0y = p1.Z - g.DzDy * p1.Y;
        g.X0 = p1.X;
    }
    return g;
}

bool IsSameGerade(const RRaumgerade& g1, const RRaumgerade& g2)
{
    // Coefficients agree within 0.01.
    const auto same = [](double a, double b) { return IsEqual(a / 100, b / 100); };
    return g1.Typ == g2.Typ && same(g1.X0, g2.X0) && same(g1.Y0, g2.Y0) && same(g1.Z0, g2.Z0)
        && same(g1.DxDy, g2.DxDy) && same(g1.DyDx, g2.DyDx) && same(g1.DzDx, g2.DzDx)
        && same(g1.DzDy, g2.DzDy) && same(g1.Z0y, g2.Z0y) && same(g1.DxDz, g2.DxDz)
        && same(g1.X0z, g2.X0z) && same(g1.DyDz, g2.DyDz) && same(g1.Y0z, g2.Y0z);
}

bool IsParallelGerade(const RRaumgerade& g1, const RRaumgerade& g2)
{
    return g1.Typ == g2.Typ && IsEqual(g1.DxDy, g2.DxDy) && IsEqual(g1.DyDx, g2.DyDx)
        && IsEqual(g1.DzDx, g2.DzDx) && IsEqual(g1.DzDy, g2.DzDy) && IsEqual(g1.DxDz, g2.DxDz)
        && IsEqual(g1.DyDz, g2.DyDz);
}

namespace {

enum class Param { byX, byY, byZ };

Param parametrisation(TGeradenTyp t)
{
    switch (t) {
    case gtFrei:
    case gtX:
    case gtXY:
    case gtXZ:
        return Param::byX;
    case gtY:
    case gtYZ:
        return Param::byY;
    default:
        return Param::byZ; // gtZ, and gtWrong with all fields 0
    }
}

// The point of g at parameter t of its parametrisation.
RPunkt pointAt(const RRaumgerade& g, double t)
{
    switch (parametrisation(g.Typ)) {
    case Param::byX: return {t, g.DyDx * t + g.Y0, g.DzDx * t + g.Z0};
    case Param::byY: return {g.DxDy * t + g.X0, t, g.DzDy * t + g.Z0y};
    case Param::byZ: break;
    }
    return {g.DxDz * t + g.X0z, g.DyDz * t + g.Y0z, t};
}

} // namespace

bool IsPunktAufGerade(const RRaumgerade& g, RPunkt p)
{
    switch (parametrisation(g.Typ)) {
    case Param::byX: return IsEqual(g.DyDx * p.X + g.Y0, p.Y) && IsEqual(g.DzDx * p.X + g.Z0, p.Z);
    case Param::byY: return IsEqual(g.DxDy * p.Y + g.X0, p.X) && IsEqual(g.DzDy * p.Y + g.Z0y, p.Z);
    case Param::byZ: break;
    }
    return IsEqual(g.DxDz * p.Z + g.X0z, p.X) && IsEqual(g.DyDz * p.Z + g.Y0z, p.Y);
}

RPunkt CalcLotfusspunktGerade(const RRaumgerade& g, RPunkt p)
{
    // From the line's point at p's own parameter: far from the origin two
    // points near it would cancel the digits the foot needs.
    RPunkt a, d;
    switch (parametrisation(g.Typ)) {
    case Param::byX: a = pointAt(g, p.X); d = {1, g.DyDx, g.DzDx}; break;
    case Param::byY: a = pointAt(g, p.Y); d = {g.DxDy, 1, g.DzDy}; break;
    case Param::byZ: a = pointAt(g, p.Z); d = {g.DxDz, g.DyDz, 1}; break;
    }
    const RPunkt ap = CalcVektor(a, p);
    const double t = (d.X * ap.X + d.Y * ap.Y + d.Z * ap.Z) / (d.X * d.X + d.Y * d.Y + d.Z * d.Z);
    return {a.X + t * d.X, a.Y + t * d.Y, a.Z + t * d.Z};
}

bool IsPunktZwischen(RPunkt p, RPunkt a, RPunkt b)
{
    // What the tests below accept lies within 5e-4 of the segment's box.
    if (StreckenboxenGetrennt(p, p, a, b, 1e-3))
        return false;
    if (IsSamePunkt(p, a) || IsSamePunkt(p, b))
        return false;
    if (!IsPunktAufGerade(CalcGerade(a, b), p))
        return false;
    const double ab = Round4(CalcAbstand(a, b));
    return ab > Round4(CalcAbstand(a, p)) && ab > Round4(CalcAbstand(b, p));
}

bool IsPunktAufStrecke(RPunkt p, RPunkt a, RPunkt b)
{
    return IsPunktZwischen(p, a, b) || IsSamePunkt(p, a) || IsSamePunkt(p, b);
}

namespace {

// Lexicographic order by the rounded coordinates.
bool lessPunkt(RPunkt p, RPunkt q)
{
    if (Round4(p.X) < Round4(q.X))
        return true;
    if (!IsEqual(p.X, q.X))
        return false;
    if (Round4(p.Y) < Round4(q.Y))
        return true;
    if (!IsEqual(p.Y, q.Y))
        return false;
    return Round4(p.Z) < Round4(q.Z);
}

} // namespace

bool CalcUeberlappung(RPunkt a1, RPunkt a2, RPunkt b1, RPunkt b2, RPunkt& von, RPunkt& bis)
{
    if (!IsSameGerade(CalcGerade(a1, a2), CalcGerade(b1, b2)))
        return false;
    // a1 becomes the smallest of the four; each segment keeps its ends together.
    RPunkt smallest = a1;
    int which = 0;
    const RPunkt others[3] = {a2, b1, b2};
    for (int i = 0; i < 3; ++i)
        if (lessPunkt(others[i], smallest)) {
            smallest = others[i];
            which = i + 1;
        }
    if (which == 1) {
        std::swap(a1, a2);
    } else if (which == 2) {
        std::swap(a1, b1);
        std::swap(a2, b2);
    } else if (which == 3) {
        std::swap(a1, b2);
        std::swap(a2, b1);
    }
    if (CalcAbstand(a1, b2) < CalcAbstand(a1, b1))
        std::swap(b1, b2);
    const double aa = CalcAbstand(a1, a2), ab1 = CalcAbstand(a1, b1), ab2 = CalcAbstand(a1, b2);
    if (Round4(aa) > Round4(ab1) && Round4(aa) <= Round4(ab2)) {
        von = b1;
        bis = a2;
        return true;
    }
    if (aa <= ab1)
        return false; // they only touch or lie apart
    if (aa > ab2) {
        von = b1; // the second lies inside the first
        bis = b2;
        return true;
    }
    return false;
}

namespace {

// Into -360 .. 360.
double reduceWinkel(double w)
{
    while (w > 360)
        w -= 360;
    while (w < -360)
        w += 360;
    return w;
}

} // namespace

double CalcWinkel2D(QPoint p1, QPoint p2)
{
    const int64_t dx = int64_t(p2.x()) - p1.x();
    const int64_t dy = int64_t(p2.y()) - p1.y();
    const double w = dx != 0 ? RadToDeg(std::atan(double(dy) / double(dx))) : 0;
    double r = 0;
    if (dx > 0 && dy < 0)
        r = -w;
    else if (dx < 0 && dy != 0)
        r = 180 - w;
    else if (dx > 0 && dy > 0)
        r = 360 - w;
    else if (dx < 0)
        r = 180;
    else if (dx == 0 && dy < 0)
        r = 90;
    else if (dx == 0 && dy > 0)
        r = 270;
    return reduceWinkel(r);
}

double CalcWinkelXY(RPunkt p1, RPunkt p2)
{
    const double dx = p2.X - p1.X;
    const double dy = p2.Y - p1.Y;
    const double rx = Round4(dx), ry = Round4(dy);
    const double w = RadToDeg(std::atan(dy / dx));
    double r = 0;
    if (rx > 0 && ry > 0)
        r = -w;
    else if (rx < 0 && ry > 0)
        r = 180 - w;
    else if (rx < 0 && ry < 0)
        r = 180 - w;
    else if (rx > 0 && ry < 0)
        r = 360 - w - 360;
    else if (nearZero(dy) && rx > 0)
        r = 0;
    else if (nearZero(dx) && ry < 0)
        r = 90;
    else if (nearZero(dy) && rx < 0)
        r = 180;
    else if (ry > 0 && nearZero(dx))
        r = 270;
    return reduceWinkel(r);
}

// --- intersections ------------------------------------------------------------

namespace {

// "v near ref": strictly within 0.01, the nearness of meeting points.
bool nearPt(double v, double ref) { return v > ref - 0.01 && v < ref + 0.01; }

// Coordinate functions of the parametrisations.
double yOfX(const RRaumgerade& g, double x) { return g.DyDx * x + g.Y0; }
double zOfX(const RRaumgerade& g, double x) { return g.DzDx * x + g.Z0; }
double zOfY(const RRaumgerade& g, double y) { return g.DzDy * y + g.Z0y; }

// Two gtFrei lines.
bool intersectFreiFrei(const RRaumgerade& f1, const RRaumgerade& f2, RPunkt& p)
{
    if (!nearPt(f1.DyDx, f2.DyDx)) {
        // The plan projections cross.
        const double x = (f2.Y0 - f1.Y0) / (f1.DyDx - f2.DyDx);
        const double y = (f1.DyDx * f2.Y0 - f2.DyDx * f1.Y0) / (f1.DyDx - f2.DyDx);
        if (!nearPt(f1.Z0, f2.Z0) && !nearPt(f1.DzDx, f2.DzDx)) {
            const double z = (f1.DzDx * f2.Z0 - f2.DzDx * f1.Z0) / (f1.DzDx - f2.DzDx);
            p = {x, y, z};
            // The ratio test alone passes skew lines whose intercepts are
            // large against the slopes: the point must lie on both lines.
            return nearPt((f1.Y0 - f2.Y0) / (f1.Z0 - f2.Z0), (f1.DyDx - f2.DyDx) / (f1.DzDx - f2.DzDx))
                   && nearPt(z, zOfX(f1, x)) && nearPt(z, zOfX(f2, x));
        }
        // Equal heights at x = 0 or equal rises say nothing about the plan
        // crossing: the lines meet when they have the same height there.
        p = {x, y, zOfX(f1, x)};
        return nearPt(zOfX(f1, x), zOfX(f2, x));
    }
    // Parallel plan projections.
    if (nearPt(f1.Y0, f2.Y0) && !nearPt(f1.DzDx, f2.DzDx)) {
        const double x = (f1.Z0 - f2.Z0) / (f2.DzDx - f1.DzDx);
        const double y = yOfX(f1, x);
        p = {x, y, zOfX(f1, x)};
        return nearPt(y, yOfX(f2, x));
    }
    return false;
}

// A gtFrei line F and a horizontal gtXY line L.
bool intersectFreiXY(const RRaumgerade& f, const RRaumgerade& l, RPunkt& p)
{
    double x, y;
    bool parallelPlan = false;
    if (!nearPt(f.DyDx, l.DyDx)) {
        x = (l.Y0 - f.Y0) / (f.DyDx - l.DyDx);
        y = (f.DyDx * l.Y0 - l.DyDx * f.Y0) / (f.DyDx - l.DyDx);
    } else {
        x = (l.Z0 - f.Z0) / (f.DzDx - l.DzDx);
        y = yOfX(f, x);
        parallelPlan = true;
    }
    const double z = (f.DzDx * l.Z0 - l.DzDx * f.Z0) / (f.DzDx - l.DzDx);
    p = {x, y, z};
    // With parallel plan projections the point at L's height on F must also
    // lie on L in the plan; the height alone always agrees there.
    return nearPt(z, zOfX(f, x)) && (!parallelPlan || nearPt(y, yOfX(l, x)));
}

bool isFinite(RPunkt p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

// The kind-pair table; the point is written in every row that names one.
bool intersectByKinds(const RRaumgerade& g1, const RRaumgerade& g2, RPunkt& p)
{
    // The table is written with the smaller kind first; lines of the same
    // kind keep their order.
    const bool swapped = g1.Typ > g2.Typ;
    const RRaumgerade& a = swapped ? g2 : g1;
    const RRaumgerade& b = swapped ? g1 : g2;
    if (b.Typ >= gtWrong)
        return false;
    const auto put = [&p](double x, double y, double z) { p = {x, y, z}; };

    switch (a.Typ) {
    case gtFrei: {
        const RRaumgerade& f = a;
        const RRaumgerade& l = b;
        switch (l.Typ) {
        case gtFrei:
            return intersectFreiFrei(f, l, p);
        case gtX: {
            const double x = (l.Y0 - f.Y0) / (f.DyDx - l.DyDx);
            const double z = l.Z0;
            put(x, yOfX(f, x), z);
            return nearPt(z, zOfX(f, x));
        }
        case gtY: {
            const double x = l.X0;
            const double z = zOfX(f, x);
            put(x, yOfX(f, x), z);
            return nearPt(z, l.Z0y);
        }
        case gtZ: {
            const double x = l.X0z, y = l.Y0z;
            put(x, y, zOfX(f, x));
            return nearPt(y, yOfX(f, x));
        }
        case gtXY:
            return intersectFreiXY(f, l, p);
        case gtXZ: {
            const double y = l.Y0;
            const double x = y / f.DyDx - f.Y0 / f.DyDx;
            const double z = zOfX(l, x);
            put(x, y, z);
            return nearPt(z, zOfX(f, x));
        }
        case gtYZ: {
            const double x = l.X0;
            const double y = yOfX(f, x);
            const double z = zOfX(f, x);
            put(x, y, z);
            return nearPt(z, zOfY(l, y));
        }
        default:
            return false;
        }
    }
    case gtX: {
        const RRaumgerade& xl = a;
        const RRaumgerade& l = b;
        switch (l.Typ) {
        case gtY: {
            const double y = xl.Y0, z = xl.Z0;
            put(l.X0, y, z);
            return nearPt(z, zOfY(l, y));
        }
        case gtZ: {
            const double y = xl.Y0;
            put(l.X0z, y, xl.Z0);
            return nearPt(y, l.Y0z);
        }
        case gtXY: {
            const double z = xl.Z0;
            put((xl.Y0 - l.Y0) / l.DyDx, xl.Y0, z);
            return nearPt(z, l.Z0);
        }
        case gtXZ: {
            const double y = l.Y0, z = xl.Z0;
            put(z / l.DzDx - l.Z0 / l.DzDx, y, z);
            return nearPt(y, xl.Y0);
        }
        case gtYZ: {
            const double y = xl.Y0, z = xl.Z0;
            put(l.X0, y, z);
            return nearPt(z, zOfY(l, y));
        }
        default:
            return false; // gtX and gtX
        }
    }
    case gtY: {
        const RRaumgerade& yl = a;
        const RRaumgerade& l = b;
        switch (l.Typ) {
        case gtZ: {
            const double x = yl.X0;
            put(x, l.Y0z, yl.Z0y);
            return nearPt(x, l.X0z);
        }
        case gtXY: {
            const double x = yl.X0;
            const double y = yOfX(l, x);
            const double z = l.Z0;
            put(x, y, z);
            return nearPt(z, zOfY(yl, y));
        }
        case gtXZ: {
            const double x = yl.X0;
            const double z = yl.Z0y;
            put(x, yOfX(l, x), z);
            return nearPt(z, zOfX(l, x));
        }
        case gtYZ: {
            const double x = yl.X0, z = yl.Z0y;
            put(x, z / l.DzDy - l.Z0y / l.DzDy, z);
            return nearPt(x, l.X0);
        }
        default:
            return false; // gtY and gtY
        }
    }
    case gtZ: {
        const RRaumgerade& zl = a;
        const RRaumgerade& l = b;
        const double x = zl.X0z, y = zl.Y0z;
        switch (l.Typ) {
        case gtXY: {
            const double ly = yOfX(l, x);
            put(x, ly, l.Z0);
            return nearPt(ly, y);
        }
        case gtXZ:
            put(x, y, zOfX(l, x));
            return nearPt(y, l.Y0);
        case gtYZ:
            put(x, y, zOfY(l, y));
            return nearPt(x, l.X0);
        default:
            return false; // gtZ and gtZ
        }
    }
    case gtXY: {
        const RRaumgerade& h = a;
        const RRaumgerade& l = b;
        switch (l.Typ) {
        case gtXY: {
            // g1 and g2 in their own order; equal slopes never meet.
            if (g1.DyDx == g2.DyDx)
                return false;
            const double x = (g2.Y0 - g1.Y0) / (g1.DyDx - g2.DyDx);
            const double z = g2.Z0;
            put(x, yOfX(g1, x), z);
            return nearPt(z, g1.Z0);
        }
        case gtXZ: {
            const double z = h.Z0, y = l.Y0;
            const double x = (y - h.Y0) / h.DyDx;
            put(x, y, z);
            return nearPt(z, zOfX(l, x));
        }
        case gtYZ: {
            const double x = l.X0;
            const double y = yOfX(h, x);
            const double z = h.Z0;
            put(x, y, z);
            return nearPt(z, zOfY(l, y));
        }
        default:
            return false;
        }
    }
    case gtXZ: {
        const RRaumgerade& l = a;
        const RRaumgerade& m = b;
        switch (m.Typ) {
        case gtXZ: {
            if (g1.DzDx == g2.DzDx)
                return false;
            const double x = (g2.Z0 - g1.Z0) / (g1.DzDx - g2.DzDx);
            put(x, g2.Y0, zOfX(g1, x));
            return nearPt(g2.Y0, g1.Y0);
        }
        case gtYZ: {
            const double x = m.X0, y = l.Y0;
            const double z = zOfY(m, y);
            put(x, y, z);
            return nearPt(z, zOfX(l, x));
        }
        default:
            return false;
        }
    }
    case gtYZ: {
        // Only gtYZ and gtYZ are left (b is not gtWrong).
        if (nearPt(g1.DzDy, g2.DzDy))
            return false;
        const double y = (g2.Z0y - g1.Z0y) / (g1.DzDy - g2.DzDy);
        put(g2.X0, y, zOfY(g1, y));
        return nearPt(g2.X0, g1.X0);
    }
    default:
        return false;
    }
}

} // namespace

bool IntersectGeraden(const RRaumgerade& g1, const RRaumgerade& g2, RPunkt& p)
{
    if (IsSameGerade(g1, g2))
        return false;
    // A row whose test does not look at the coordinate that came out NaN or
    // infinite must not report that point as found.
    return intersectByKinds(g1, g2, p) && isFinite(p);
}

namespace {

// The parametrisation of the line in which planes of the two kinds meet
// (kinds 0 to 6, not both etXY, etXZ or etYZ).
Param intersectionParam(TEbenenTyp k1, TEbenenTyp k2)
{
    constexpr char X = 'x', Y = 'y', Z = 'z', N = '-';
    // Rows and columns etFrei .. etYZ; symmetric.
    static constexpr char table[7][7] = {
        /* etFrei */ {X, X, X, X, X, X, Y},
        /* etX    */ {X, X, X, X, X, X, Y},
        /* etY    */ {X, X, Y, X, Y, X, Y},
        /* etZ    */ {X, X, X, Z, X, Z, Z},
        /* etXY   */ {X, X, Y, X, N, X, Y},
        /* etXZ   */ {X, X, X, Z, X, N, Z},
        /* etYZ   */ {Y, Y, Y, Z, Y, Z, N},
    };
    const char c = table[k1][k2];
    return c == X ? Param::byX : c == Y ? Param::byY : Param::byZ;
}

} // namespace

bool IntersectEbenen(const REbene& e1In, const REbene& e2In, RRaumgerade& g)
{
    if (e1In.Typ == etWrong || e2In.Typ == etWrong)
        return false;
    double ratio = 0;
    if (!nearZero(e2In.A))
        ratio = e1In.A / e2In.A;
    else if (!nearZero(e2In.B))
        ratio = e1In.B / e2In.B;
    else if (!nearZero(e2In.C))
        ratio = e1In.C / e2In.C;
    if (e1In.Typ == e2In.Typ && (e1In.Typ == etXY || e1In.Typ == etXZ || e1In.Typ == etYZ))
        return false;
    if (IsEqual(e2In.A * ratio, e1In.A) && IsEqual(e2In.B * ratio, e1In.B) && IsEqual(e2In.C * ratio, e1In.C)) {
        g.Typ = gtWrong; // parallel
        return false;
    }
    if (e1In.Typ > etWrong || e2In.Typ > etWrong)
        throw Exception(QString::fromUtf8(kMsgKombination) + QStringLiteral(" e1.Typ=") + QString::number(int(e1In.Typ))
                        + QStringLiteral(" e2.Typ=") + QString::number(int(e2In.Typ)));
    Param param = intersectionParam(e1In.Typ, e2In.Typ);

    REbene e1 = e1In, e2 = e2In;
    const auto pivotsZero = [&] {
        switch (param) {
        case Param::byX: return nearZero(e1.B) || nearZero(e2.C);
        case Param::byY: return nearZero(e1.A) || nearZero(e2.C);
        case Param::byZ: break;
        }
        return nearZero(e1.A) || nearZero(e2.B);
    };
    if (pivotsZero())
        std::swap(e1, e2);

    // Divide each plane by its pivot; the pivot becomes exactly 1.
    const auto divide = [](REbene& e, double& pivot) {
        const double f = pivot;
        e.A /= f;
        e.B /= f;
        e.C /= f;
        e.D /= f;
        pivot = 1;
    };
    switch (param) {
    case Param::byX: divide(e1, e1.B); divide(e2, e2.C); break;
    case Param::byY: divide(e1, e1.A); divide(e2, e2.C); break;
    case Param::byZ: divide(e1, e1.A); divide(e2, e2.B); break;
    }
    const double A1 = e1.A, B1 = e1.B, C1 = e1.C;
    const double A2 = e2.A, B2 = e2.B, C2 = e2.C;

    g = RRaumgerade();
    if (param == Param::byX && nearZero(1 - C1 * B2 / (B1 * C2)))
        param = Param::byY; // the line keeps x constant
    if (param == Param::byY && (nearZero(A1) || nearZero(C2)))
        return false;

    // Whether the normalised planes give the line by this parameter: the
    // denominator of its slopes, with e1's pivot U and e2's pivot V besides
    // the two other coefficients.
    struct Roles { double U1, V1, U2, V2; };
    const Roles r = param == Param::byX   ? Roles{B1, C1, B2, C2}
                    : param == Param::byY ? Roles{A1, C1, A2, C2}
                                          : Roles{A1, B1, A2, B2};
    const double n = 1 - r.V1 * r.U2 / (r.U1 * r.V2);
    if (nearZero(n)) {
        g.Typ = gtWrong;
        return false;
    }
    // The line itself from the planes as given: its direction is the cross
    // product of the normals, its point the one nearest the origin. The
    // normalised coefficients above lose the digits of planes far from the
    // origin, and samples at parameters far from the line's own place
    // would carry those losses along the line.
    const RPunkt n1{e1In.A, e1In.B, e1In.C}, n2{e2In.A, e2In.B, e2In.C};
    const auto kreuz = [](RPunkt a, RPunkt b) {
        return RPunkt{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    };
    const auto skalar = [](RPunkt a, RPunkt b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; };
    const RPunkt d = kreuz(n1, n2);
    const double dd = skalar(d, d);
    const RPunkt m1 = kreuz(n2, d), m2 = kreuz(d, n1);
    // The point that leaves the residuals r1, r2 of the two planes, moved
    // back onto both; twice, the second time for what rounding left.
    const auto korrektur = [&](RPunkt q) {
        const double r1 = skalar(n1, q) + e1In.D, r2 = skalar(n2, q) + e2In.D;
        return RPunkt{q.X - (r1 * m1.X + r2 * m2.X) / dd, q.Y - (r1 * m1.Y + r2 * m2.Y) / dd,
                      q.Z - (r1 * m1.Z + r2 * m2.Z) / dd};
    };
    const RPunkt p0 = korrektur(korrektur(RPunkt{}));
    // Two points 9 apart in the line's parameter, as the slopes are judged
    // by CalcGerade.
    const double dp = param == Param::byX ? d.X : param == Param::byY ? d.Y : d.Z;
    const double f = 9 / dp;
    const RPunkt q1 = p0, q2{p0.X + f * d.X, p0.Y + f * d.Y, p0.Z + f * d.Z};
    if (!isFinite(q1) || !isFinite(q2)) {
        g.Typ = gtWrong; // NaN or infinite coefficients: no line found
        return false;
    }
    g = CalcGerade(q1, q2);
    // The kind stays CalcGerade's, but a slope it judged too small over
    // that span is kept exactly: far from the origin it would move the line
    // off both planes.
    switch (g.Typ) {
    case gtFrei:
    case gtX:
    case gtXY:
    case gtXZ:
        g.DyDx = d.Y / d.X;
        g.Y0 = p0.Y - g.DyDx * p0.X;
        g.DzDx = d.Z / d.X;
        g.Z0 = p0.Z - g.DzDx * p0.X;
        break;
    case gtY:
    case gtYZ:
        g.DxDy = d.X / d.Y;
        g.X0 = p0.X - g.DxDy * p0.Y;
        g.DzDy = d.Z / d.Y;
        g.Z0y = p0.Z - g.DzDy * p0.Y;
        break;
    case gtZ:
        g.DxDz = d.X / d.Z;
        g.X0z = p0.X - g.DxDz * p0.Z;
        g.DyDz = d.Y / d.Z;
        g.Y0z = p0.Y - g.DyDz * p0.Z;
        break;
    default:
        break;
    }
    return true;
}

bool IntersectGeradeEbene(const RRaumgerade& g, const REbene& e, RPunkt& p)
{
    if (e.Typ == etWrong || g.Typ == gtWrong)
        return false;
    switch (e.Typ) {
    case etX: if (g.Typ == gtX) return false; break;
    case etY: if (g.Typ == gtY) return false; break;
    case etZ: if (g.Typ == gtZ) return false; break;
    case etXY: if (g.Typ == gtX || g.Typ == gtY || g.Typ == gtXY) return false; break;
    case etXZ: if (g.Typ == gtX || g.Typ == gtZ || g.Typ == gtXZ) return false; break;
    case etYZ: if (g.Typ == gtY || g.Typ == gtZ || g.Typ == gtYZ) return false; break;
    default: break;
    }
    RPunkt q;
    switch (parametrisation(g.Typ)) {
    case Param::byX: {
        const double n = g.DzDx * e.C + g.DyDx * e.B + e.A;
        if (nearZero(n))
            return false;
        const double x = -(g.Z0 * e.C + g.Y0 * e.B + e.D) / n;
        q = {x, g.DyDx * x + g.Y0, g.DzDx * x + g.Z0};
        break;
    }
    case Param::byY: {
        const double n = g.DzDy * e.C + e.A * g.DxDy + e.B;
        if (nearZero(n))
            return false;
        const double y = -(g.Z0y * e.C + g.X0 * e.A + e.D) / n;
        q = {g.DxDy * y + g.X0, y, g.DzDy * y + g.Z0y};
        break;
    }
    case Param::byZ: {
        const double n = e.B * g.DyDz + e.A * g.DxDz + e.C;
        if (nearZero(n))
            return false;
        const double z = -(g.X0z * e.A + g.Y0z * e.B + e.D) / n;
        q = {g.DxDz * z + g.X0z, g.DyDz * z + g.Y0z, z};
        break;
    }
    }
    // An undefined crossing (NaN or infinite input) is none; the caller keeps its point.
    if (!isFinite(q))
        return false;
    p = q;
    return true;
}

bool CalcLotfusspunktEbene(const REbene& e, RPunkt q, RPunkt& p)
{
    // One unit along the normal from q.
    const double len = std::sqrt(e.A * e.A + e.B * e.B + e.C * e.C);
    const RPunkt r{q.X - e.A / len, q.Y - e.B / len, q.Z - e.C / len};
    return IntersectGeradeEbene(CalcGerade(r, q), e, p);
}

namespace {

RPunkt dreieckMitte(RPunkt a, RPunkt b, RPunkt c)
{
    return {(a.X + b.X + c.X) / 3, (a.Y + b.Y + c.Y) / 3, (a.Z + b.Z + c.Z) / 3};
}

} // namespace

// The centroid is computed, not found by intersecting the medians: their
// line kinds miss meeting points of perfectly good triangles.
bool CalcDreieckSchwerpunkt(RPunkt a, RPunkt b, RPunkt c, RPunkt& s)
{
    // Corners on one line within the coordinate tolerance (or NaN) have no
    // centroid of an area: the height over the longest side decides.
    const RPunkt u = CalcVektor(a, b), v = CalcVektor(a, c);
    const RPunkt n{u.Y * v.Z - u.Z * v.Y, u.Z * v.X - u.X * v.Z, u.X * v.Y - u.Y * v.X};
    const double laengste = std::max({CalcAbstand(a, b), CalcAbstand(a, c), CalcAbstand(b, c)});
    const RPunkt m = dreieckMitte(a, b, c);
    if (!isFinite(m) || !(CalcAbstand(n, RPunkt{}) / laengste >= 1e-4))
        return false;
    s = m;
    return true;
}

bool CalcViereckSchwerpunkt(RPunkt p1, RPunkt p2, RPunkt p3, RPunkt p4, RPunkt& s)
{
    // The centroids of the two triangles of each diagonal lie on one line
    // through the quadrilateral's centroid; where those two lines come
    // nearest is the answer, when they meet within the meeting tolerance.
    const RPunkt s1 = dreieckMitte(p2, p3, p4), s2 = dreieckMitte(p1, p2, p4);
    const RPunkt s3 = dreieckMitte(p1, p3, p4), s4 = dreieckMitte(p1, p2, p3);
    const RPunkt u = CalcVektor(s2, s1), v = CalcVektor(s4, s3), w = CalcVektor(s4, s2);
    const auto skalar = [](RPunkt a, RPunkt b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; };
    const double uu = skalar(u, u), uv = skalar(u, v), vv = skalar(v, v), uw = skalar(u, w), vw = skalar(v, w);
    const double nenner = uu * vv - uv * uv;
    // Parallel or degenerate lines (a quadrilateral without area) meet in no point.
    if (!(nenner > 1e-12 * uu * vv))
        return false;
    const double t = (uv * vw - vv * uw) / nenner, r = (uu * vw - uv * uw) / nenner;
    const RPunkt a{s2.X + t * u.X, s2.Y + t * u.Y, s2.Z + t * u.Z};
    const RPunkt b{s4.X + r * v.X, s4.Y + r * v.Y, s4.Z + r * v.Z};
    if (!isFinite(a) || !isFinite(b) || CalcAbstand(a, b) >= 0.01)
        return false;
    s = CalcMitte(a, b);
    return true;
}
