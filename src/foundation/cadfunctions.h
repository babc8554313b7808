#pragma once
// The solid geometry of the CAD model (points, planes, straight lines, their
// intersections) and its free helpers: conversions of typed text to numbers,
// the rounding rules of the take-off figures, placeholder replacement, umlaut
// and HTML helpers, a class-membership test and small rectangle helpers.
//
// Floating-point exceptions stay masked: a division by zero gives an infinity
// or a NaN, and every comparison with a NaN is false, so predicates on such
// values answer false.

#include "foundation/Geometry.h"
#include "foundation/SysUtils.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

// Unit start: logs "cadfunctions initialization".
void CadfunctionsInitialization();

// --- numbers ----------------------------------------------------------------

// Accepts ',' and '.' as the decimal separator (the first foreign one is
// taken for the current one of `DefaultFormatSettings()`); 0 for empty or
// invalid text. Never raises.
double StrToFloatAny(const QString& text);
// 0 for invalid text. Never raises.
int32_t StrToIntAny(const QString& text);

// Four decimals with a bias of +0.05 of the last unit; clamped to
// +-2147483647. NaN stays NaN, so comparisons on it stay false.
double Round4(double x);
// Cut to n decimals after adding (n + 1) * 0.1 of the last unit.
double RoundDecimals(double x, int n);
// Rounded to n decimals (0 to 9), halves away from zero: the rounding of
// money and of printed quantities. A value within 1e-12 (relative) below a
// decimal half counts as the half, as 2.675 does; never -0; NaN and
// infinities stay.
double RundeKaufmaennisch(double x, int n);

// Decimal text of n with "0" put in front (before a minus sign too) up to `length`.
QString PadLeftZeros(int n, int length);

// --- texts ------------------------------------------------------------------

// ASCII letters and the lower-case umlauts upper-cased; the length and every
// position stay as they were ("ß" is kept).
QString UpperUmlaute(const QString& text);

// Every "$NAME" of the field (ASCII letters and umlauts matched without case)
// replaced by the value. A replaced value is never searched again.
QString ReplaceVarField(const QString& templ, const QString& name, const QString& value);
// The same for "#NAME".
QString ReplaceHashField(const QString& text, const QString& name, const QString& value);
// Every occurrence of `search` (compared by `UpperUmlaute`) replaced; replaced
// text is never searched again. An empty search text changes nothing.
QString ReplaceTextNoCase(const QString& text, const QString& search, const QString& replacement);
// The same with an exact comparison.
QString ReplaceAllText(const QString& text, const QString& search, const QString& replacement);

QString UmlauteToAscii(const QString& text);
// The umlauts, "ß", "®", "©", "²" and "³" as their UTF-8 bytes read in
// Windows-1252: the form such a name takes when a program that knows only the
// code page wrote it ("Ä" becomes "Ã„"). Used to find such files again.
QString KodiereSonderzeichen(const QString& text);
// Umlauts, "ß", "<" and ">" as HTML entities; "&" is left as it is.
QString HtmlEncodeUmlaute(const QString& text);
inline QString CopyUmlautText(const QString& text) { return text; }
inline QString CopyUmlautText2(const QString& text) { return text; }

// --- classes, memory, files -------------------------------------------------

// True when the object is an instance of one of the classes or of a
// descendant; the classes are tested in order. IsOneOfClasses<TDach, TGaube>(obj)
template <class... Classes, class T>
bool IsOneOfClasses(const T* object)
{
    return object != nullptr && (... || (dynamic_cast<const Classes*>(object) != nullptr));
}

bool IsSameBytes(const void* a, const void* b, int n);
// A 32-bit integer whose first n bytes (1 to 4, little-endian order) come
// from the block, the others 0.
int32_t CopyToLongint(const void* block, int n);

template <class T>
void SwapPointers(T*& a, T*& b)
{
    T* t = a;
    a = b;
    b = t;
}

// True when the path names an existing folder; wildcards give false.
bool IsDirectory(const QString& path);

// --- rectangles ---------------------------------------------------------------
// A Pascal rectangle (Left, Top, Right, Bottom with Right and Bottom outside)
// is a QRect here, whose width() and height() are Right - Left and Bottom - Top.

inline int RectWidth(const QRect& r) { return r.width(); }
inline int RectHeight(const QRect& r) { return r.height(); }
inline QRect OffsetRectBy(const QRect& r, const QPoint& by) { return r.translated(by); }

// The largest rectangle of the aspect w:h centred in the source, relative to
// the source's own top-left corner.
QRect FitRectToAspect(const QRect& source, int w, int h);
// The size an image control takes for a graphic of `graphic` size: scaled
// down to fit maxW x maxH, never enlarged. The widget applies it.
QSize CalcFitImageSize(const QSize& graphic, int maxW, int maxH);

// --- points, planes and lines ---------------------------------------------------

// A point or a vector; metres.
struct RPunkt {
    double X = 0, Y = 0, Z = 0;
};

// Which of A, B, C are zero within `IsEqual`.
enum TEbenenTyp : uint8_t {
    etFrei = 0, // oblique to all axes
    etX = 1,    // A = 0: parallel to the x axis
    etY = 2,    // B = 0: parallel to the y axis
    etZ = 3,    // C = 0: vertical
    etXY = 4,   // A = B = 0: horizontal
    etXZ = 5,   // A = C = 0: y = constant
    etYZ = 6,   // B = C = 0: x = constant
    etWrong = 7 // no plane
};

// The plane A*x + B*y + C*z + D = 0; the normal is not normalised.
struct REbene {
    double A = 0, B = 0, C = 0, D = 0;
    TEbenenTyp Typ = etFrei;
};

// Which coordinates change along a line. gtFrei, gtX, gtXY and gtXZ are
// parametrised by x, gtY and gtYZ by y, gtZ by z.
enum TGeradenTyp : uint8_t { gtFrei = 0, gtX = 1, gtY = 2, gtZ = 3, gtXY = 4, gtXZ = 5, gtYZ = 6, gtWrong = 7 };

// A straight line with its three parametrisations; `Typ` says which is valid:
// by x: y = DyDx*x + Y0, z = DzDx*x + Z0; by y: x = DxDy*y + X0,
// z = DzDy*y + Z0y; by z: x = DxDz*z + X0z, y = DyDz*z + Y0z.
struct RRaumgerade {
    double X0 = 0, Y0 = 0, Z0 = 0;
    double DxDy = 0, DyDx = 0, DzDx = 0, DzDy = 0, Z0y = 0;
    double DxDz = 0, X0z = 0, DyDz = 0, Y0z = 0;
    TGeradenTyp Typ = gtFrei;
};

HUBRIN_DECLARE_EXCEPTION(EEbene, Exception);

// "etFrei" ... "etWrong" (shown in the information text of an area).
QString EbenenTypName(TEbenenTyp typ);

inline RPunkt MakeRPunkt(double x, double y, double z) { return {x, y, z}; }

// The one comparison tolerance of the model: strictly within 1e-4.
inline bool IsEqual(double a, double b) { return b > a - 1e-4 && b < a + 1e-4; }

// A pitch against the end of a pitch range, every range of the model alike:
// the pitch rounded to four decimals (Round4) meets the end exactly, so that
// faces of one pitch whose corners give 29,9999999999999° and
// 30,000000000000025° lie both on 30°. -1 below the end, 0 on it, 1 above
// it; a pitch that is no number lies below every end.
inline int VergleicheNeigung(double neigung, double grenze)
{
    const double n = Round4(neigung);
    return n > grenze ? 1 : n == grenze ? 0 : -1;
}
// The pitch lies in [von, bis], both ends included.
inline bool NeigungImBereich(double neigung, double von, double bis)
{
    return VergleicheNeigung(neigung, von) >= 0 && VergleicheNeigung(neigung, bis) <= 0;
}

inline bool IsSamePunkt(RPunkt p, RPunkt q) { return IsEqual(p.X, q.X) && IsEqual(p.Y, q.Y) && IsEqual(p.Z, q.Z); }
inline RPunkt CalcMitte(RPunkt p, RPunkt q) { return {(p.X + q.X) * 0.5, (p.Y + q.Y) * 0.5, (p.Z + q.Z) * 0.5}; }
inline RPunkt CalcVektor(RPunkt p, RPunkt q) { return {q.X - p.X, q.Y - p.Y, q.Z - p.Z}; }

inline double CalcAbstand(RPunkt p, RPunkt q)
{
    const double dx = q.X - p.X, dy = q.Y - p.Y, dz = q.Z - p.Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The point at distance s from a towards b (a and b must differ).
inline RPunkt CalcPunktAufStrecke(RPunkt a, RPunkt b, double s)
{
    const double f = s / CalcAbstand(a, b);
    return {a.X + (b.X - a.X) * f, a.Y + (b.Y - a.Y) * f, a.Z + (b.Z - a.Z) * f};
}

// Centre of the axis-parallel bounding box (bounds start at +-1e13).
RPunkt CalcBoxMitte(std::span<const RPunkt> points);

// The plane through three points; true when they give none (etWrong).
bool CalcEbene(RPunkt p1, RPunkt p2, RPunkt p3, REbene& e);
// Scaled so that the first coefficient not near 0 becomes 1.
REbene NormalizeEbene(const REbene& e);
bool IsSameEbene(const REbene& e1, const REbene& e2);

inline bool IsPunktInEbene(const REbene& e, RPunkt p) { return IsEqual(e.C * p.Z + (e.B * p.Y + e.A * p.X) + e.D, 0); }

// The plane's value on one axis; EEbene for the kinds without one.
double CalcEbeneZ(const REbene& e, double x, double y);
double CalcEbeneY(const REbene& e, double x, double z);
double CalcEbeneX(const REbene& e, double y, double z);
// Three points that reproduce the plane with its orientation.
void GibMir3EbenenPunkte(const REbene& e, RPunkt& p1, RPunkt& p2, RPunkt& p3);

RRaumgerade CalcGerade(RPunkt p1, RPunkt p2);
bool IsSameGerade(const RRaumgerade& g1, const RRaumgerade& g2);
bool IsParallelGerade(const RRaumgerade& g1, const RRaumgerade& g2);
bool IsPunktAufGerade(const RRaumgerade& g, RPunkt p);

inline RRaumgerade MakeLotrechteGerade(RPunkt p)
{
    RRaumgerade g;
    g.Typ = gtZ;
    g.X0z = p.X;
    g.Y0z = p.Y;
    return g;
}

// Foot of the perpendicular from p onto the line through a and b (a != b).
inline RPunkt CalcLotfusspunkt(RPunkt p, RPunkt a, RPunkt b)
{
    const RPunkt ab = CalcVektor(a, b), ap = CalcVektor(a, p);
    const double t = (ab.X * ap.X + ab.Y * ap.Y + ab.Z * ap.Z) / (ab.X * ab.X + ab.Y * ab.Y + ab.Z * ab.Z);
    return {a.X + t * ab.X, a.Y + t * ab.Y, a.Z + t * ab.Z};
}

RPunkt CalcLotfusspunktGerade(const RRaumgerade& g, RPunkt p);

// The boxes of the segments a1 a2 and b1 b2 lie more than rand apart on
// some axis (false for NaN): no point can be near both.
inline bool StreckenboxenGetrennt(const RPunkt& a1, const RPunkt& a2, const RPunkt& b1, const RPunkt& b2, double rand)
{
    auto getrennt = [rand](double a, double b, double c, double d) {
        return std::max(a, b) + rand < std::min(c, d) || std::max(c, d) + rand < std::min(a, b);
    };
    return getrennt(a1.X, a2.X, b1.X, b2.X) || getrennt(a1.Y, a2.Y, b1.Y, b2.Y) || getrennt(a1.Z, a2.Z, b1.Z, b2.Z);
}

// Strictly between a and b on their segment.
bool IsPunktZwischen(RPunkt p, RPunkt a, RPunkt b);
// On the segment a b, end points included.
bool IsPunktAufStrecke(RPunkt p, RPunkt a, RPunkt b);
// The common piece of two collinear segments; the outputs are set only when
// the answer is true.
bool CalcUeberlappung(RPunkt a1, RPunkt a2, RPunkt b1, RPunkt b2, RPunkt& von, RPunkt& bis);

// Direction angle in degrees of two screen points (y grows downwards).
double CalcWinkel2D(QPoint p1, QPoint p2);
// Direction angle in degrees of the plan projection of p1 -> p2.
double CalcWinkelXY(RPunkt p1, RPunkt p2);

// Into 0 to 360 (one turn only for negative angles: -400 gives -40).
inline double NormalizeWinkel(double w)
{
    if (w > 360)
        w = FracDouble(w / 360) * 360;
    if (w < 0)
        w = 360 - std::fabs(w);
    if (IsEqual(w, 360))
        w = 0;
    return w;
}

inline bool IsSameWinkel(double a, double b) { return IsEqual(NormalizeWinkel(a), NormalizeWinkel(b)); }

// a when equal or unordered (NaN).
inline double MinDouble(double a, double b) { return b < a ? b : a; }
inline double MaxDouble(double a, double b) { return b > a ? b : a; }
inline int32_t MinInteger(int32_t a, int32_t b) { return b < a ? b : a; }
inline int32_t MaxInteger(int32_t a, int32_t b) { return b > a ? b : a; }

// --- intersections ------------------------------------------------------------
// Each answers whether a result was found. Where nothing is found the output
// keeps the value it had, except where noted.

// The meeting point of two lines (nearness 0.01). The point is also written
// for some kind pairs whose answer is false.
bool IntersectGeraden(const RRaumgerade& g1, const RRaumgerade& g2, RPunkt& p);
// The line in which two planes meet. Parallel planes give false with g.Typ
// set to gtWrong. Raises for a kind byte outside the enumeration.
bool IntersectEbenen(const REbene& e1, const REbene& e2, RRaumgerade& g);
bool IntersectGeradeEbene(const RRaumgerade& g, const REbene& e, RPunkt& p);
// Foot of the perpendicular from q on the plane.
bool CalcLotfusspunktEbene(const REbene& e, RPunkt q, RPunkt& p);
bool CalcDreieckSchwerpunkt(RPunkt a, RPunkt b, RPunkt c, RPunkt& s);
bool CalcViereckSchwerpunkt(RPunkt p1, RPunkt p2, RPunkt p3, RPunkt p4, RPunkt& s);
