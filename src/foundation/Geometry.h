#pragma once
// Single-precision vectors and 4x4 matrices for rotating and transforming
// areas and parts, angle conversions, arc functions, the rounding primitives
// of the take-off figures and the even-odd point-in-polygon test.
//
// Matrices are stored row by row; vectors are rows multiplied from the left
// (v' = v * M), so the translation sits in row 3.

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

struct TVector3f {
    float x = 0, y = 0, z = 0;
};

// w = 0 for a direction, 1 for a point. Also a plane (n.x, n.y, n.z, d) with
// the unit normal n and d = -(n . p) for a point p of the plane.
struct TVector4f {
    float x = 0, y = 0, z = 0, w = 0;
};

struct TMatrix4f {
    float m[4][4] = {};
    float& operator()(int r, int c) { return m[r][c]; }
    float operator()(int r, int c) const { return m[r][c]; }
};

inline constexpr TMatrix4f IdentityMatrix4f = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// --- constructors -----------------------------------------------------------

inline TVector3f MakeVector3f(float x, float y, float z) { return {x, y, z}; }
inline TVector3f MakePoint3f(float x, float y, float z) { return {x, y, z}; }
inline TVector3f Vector3fFrom4f(const TVector4f& v) { return {v.x, v.y, v.z}; }
inline TVector3f CopyVector3f(const TVector3f& v) { return v; }
inline TVector4f MakeVector4f(float x, float y, float z, float w) { return {x, y, z, w}; }
inline TVector4f MakeDirection4f(float x, float y, float z) { return {x, y, z, 0}; }

// --- scalars ----------------------------------------------------------------

inline double DegToRad(double x) { return x * 0.017453292519943295; }
inline float DegToRadF(float x) { return x * 0.017453292f; }
inline double RadToDeg(double x) { return x * 57.29577951308232; }
inline float RadToDegF(float x) { return x * 57.29578f; }

inline void SinCosSingle(float angle, float& s, float& c)
{
    s = std::sin(angle);
    c = std::cos(angle);
}

inline double ArcTan2Double(double y, double x) { return std::atan2(y, x); }
inline double ArcCosDouble(double x) { return ArcTan2Double(std::sqrt(1 - x * x), x); }
inline double ArcSinDouble(double x) { return ArcTan2Double(x, std::sqrt(1 - x * x)); }
inline double TanDouble(double x) { return std::tan(x); }
inline float TanSingle(float x) { return std::tan(x); }
inline float RSqrtSingle(float x) { return 1.0f / std::sqrt(x); }

inline int SignSingle(float x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

inline float ArcCosSingleClamped(float x)
{
    if (std::fabs(x) > 1)
        x = float(SignSingle(x));
    return std::acos(x);
}

// The integer a NaN or an out-of-range value converts to: what the processor
// gives with its exceptions masked ("integer indefinite").
inline constexpr int64_t IntegerIndefinite = std::numeric_limits<int64_t>::min();

namespace geometry_detail {
inline int64_t toInt64(double integral)
{
    // -2^63 is exact as a double; 2^63 is the first value that does not fit.
    if (integral >= -9223372036854775808.0 && integral < 9223372036854775808.0)
        return static_cast<int64_t>(integral);
    return IntegerIndefinite;
}
} // namespace geometry_detail

// Toward zero.
inline int64_t TruncDouble(double x) { return geometry_detail::toInt64(std::trunc(x)); }
// Nearest integer, ties to even (the default rounding mode).
inline int64_t RoundDouble(double x) { return geometry_detail::toInt64(std::nearbyint(x)); }
// x minus its integer part; keeps the sign of x.
inline double FracDouble(double x) { return x - std::trunc(x); }

// --- vectors ----------------------------------------------------------------

inline TVector3f SubtractVector3f(const TVector3f& a, const TVector3f& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline void SubtractVector3fTo(const TVector3f& a, const TVector3f& b, TVector3f& out) { out = SubtractVector3f(a, b); }
inline float DotVector3f(const TVector3f& a, const TVector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline TVector3f CrossVector3f(const TVector3f& a, const TVector3f& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float SquaredLengthVector3f(const TVector3f& v) { return DotVector3f(v, v); }
inline float LengthVector3f(const TVector3f& v) { return std::sqrt(DotVector3f(v, v)); }

// Scales v to unit length in place; a zero vector stays as it is.
inline void NormalizeVector3f(TVector3f& v)
{
    const float l2 = DotVector3f(v, v);
    if (l2 > 0) {
        const float f = RSqrtSingle(l2);
        v = {v.x * f, v.y * f, v.z * f};
    }
}

inline TVector3f NormalizedVector3f(const TVector3f& v)
{
    const float l2 = DotVector3f(v, v);
    if (l2 == 0)
        return v;
    const float f = RSqrtSingle(l2);
    return {v.x * f, v.y * f, v.z * f};
}

inline float CosAngleVector3f(const TVector3f& a, const TVector3f& b)
{
    return DotVector3f(a, b) / (LengthVector3f(a) * LengthVector3f(b));
}

// --- matrices ---------------------------------------------------------------

inline TMatrix4f MakeTranslationMatrix(const TVector3f& v)
{
    TMatrix4f r = IdentityMatrix4f;
    r(3, 0) = v.x;
    r(3, 1) = v.y;
    r(3, 2) = v.z;
    return r;
}

inline TMatrix4f MakeTranslationMatrix4(const TVector4f& v) { return MakeTranslationMatrix(Vector3fFrom4f(v)); }

// Rotation by `angle` (radians) about the axis through the origin.
TMatrix4f MakeRotationMatrix(const TVector3f& axis, float angle);
TMatrix4f MultiplyMatrix4f(const TMatrix4f& a, const TMatrix4f& b);
TVector4f TransformVector4f(const TVector4f& v, const TMatrix4f& m);

inline TVector3f TransformPoint3f(const TVector3f& p, const TMatrix4f& m)
{
    return {p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0),
            p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1),
            p.x * m(0, 2) + p.y * m(1, 2) + p.z * m(2, 2) + m(3, 2)};
}

float Determinant3f(float a1, float a2, float a3, float b1, float b2, float b3, float c1, float c2, float c3);
float DeterminantMatrix4f(const TMatrix4f& m);
// Replaces m by its adjugate (the transposed cofactor matrix).
void AdjointMatrix4f(TMatrix4f& m);
void ScaleMatrix4f(TMatrix4f& m, float factor);
// Replaces m by its inverse. A singular matrix (|det| < 1e-40) becomes the
// identity and the answer is false, so callers can tell it from a real inverse.
bool InvertMatrix4f(TMatrix4f& m);

// --- planes -----------------------------------------------------------------

inline TVector3f PlaneNormal3f(const TVector3f& p1, const TVector3f& p2, const TVector3f& p3)
{
    TVector3f n = CrossVector3f(SubtractVector3f(p2, p1), SubtractVector3f(p3, p1));
    NormalizeVector3f(n);
    return n;
}

inline TVector4f MakePlane3f(const TVector3f& p1, const TVector3f& p2, const TVector3f& p3)
{
    const TVector3f n = PlaneNormal3f(p1, p2, p3);
    return {n.x, n.y, n.z, -DotVector3f(p1, n)};
}

// Signed distance for a unit normal.
inline float PlaneDistance3f(const TVector4f& plane, const TVector3f& p)
{
    return plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w;
}

// Even-odd test of (x, y) against the polygon with the corners (xs[i], ys[i]).
// False for empty arrays or arrays of different lengths.
bool PointInPolygon2f(std::span<const float> xs, std::span<const float> ys, float x, float y);
