#pragma once
// Free helpers of the CAD model: conversions of typed text to numbers, the
// rounding rules of the take-off figures, placeholder replacement, umlaut and
// HTML helpers, a class-membership test and small rectangle helpers.

#include "foundation/Geometry.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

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
