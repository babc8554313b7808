/*
 * Builds, combines and inverts matrices for row vectors, and tests points against polygons by
 * counting edge crossings. Inversion is a chain: the determinant decides whether the matrix is
 * singular, then the adjugate is divided by it, both built from the same 3x3 minors. No state is
 * kept between calls, but the adjugate, scaling and inversion overwrite their argument.
 */
#include "foundation/Geometry.h"

// The axis may have any length but zero, which would leave only cos(angle) on the 3x3 diagonal.
// With row vectors, 90 degrees about +z takes (1, 0, 0) to (0, -1, 0).
TMatrix4f MakeRotationMatrix(const TVector3f& axis, float angle)
{
    const TVector3f a = NormalizedVector3f(axis);
    float s, c;
    SinCosSingle(angle, s, c);
    const float t = 1 - c;
    const float x = a.x, y = a.y, z = a.z;
    TMatrix4f r;
    r.m[0][0] = t * x * x + c;
    r.m[0][1] = t * x * y - z * s;
    r.m[0][2] = t * z * x + y * s;
    r.m[1][0] = t * x * y + z * s;
    r.m[1][1] = t * y * y + c;
    r.m[1][2] = t * y * z - x * s;
    r.m[2][0] = t * z * x - y * s;
    r.m[2][1] = t * y * z + x * s;
    r.m[2][2] = t * z * z + c;
    r.m[3][3] = 1;
    return r;
}

// For row vectors the product applies a first, then b.
TMatrix4f MultiplyMatrix4f(const TMatrix4f& a, const TMatrix4f& b)
{
    TMatrix4f r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r.m[row][col] = a.m[row][0] * b.m[0][col] + a.m[row][1] * b.m[1][col]
                          + a.m[row][2] * b.m[2][col] + a.m[row][3] * b.m[3][col];
    return r;
}

// With w = 0 row 3 drops out, so a direction ignores the translation.
TVector4f TransformVector4f(const TVector4f& v, const TMatrix4f& m)
{
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4];
    for (int col = 0; col < 4; ++col)
        out[col] = in[0] * m.m[0][col] + in[1] * m.m[1][col] + in[2] * m.m[2][col] + in[3] * m.m[3][col];
    return {out[0], out[1], out[2], out[3]};
}

float Determinant3f(float a1, float a2, float a3, float b1, float b2, float b3, float c1, float c2, float c3)
{
    return a1 * (b2 * c3 - b3 * c2) - b1 * (a2 * c3 - a3 * c2) + c1 * (a2 * b3 - a3 * b2);
}

namespace {

// Determinant of the 3x3 minor of m without row `skipRow` and column `skipCol`.
float minor3(const TMatrix4f& m, int skipRow, int skipCol)
{
    float v[9];
    int k = 0;
    for (int r = 0; r < 4; ++r) {
        if (r == skipRow)
            continue;
        for (int c = 0; c < 4; ++c)
            if (c != skipCol)
                v[k++] = m.m[r][c];
    }
    // Rows of the minor are passed as the columns a, b, c; the determinant is
    // the same either way.
    return Determinant3f(v[0], v[3], v[6], v[1], v[4], v[7], v[2], v[5], v[8]);
}

} // namespace

float DeterminantMatrix4f(const TMatrix4f& m)
{
    return m.m[0][0] * minor3(m, 0, 0) - m.m[0][1] * minor3(m, 0, 1)
         + m.m[0][2] * minor3(m, 0, 2) - m.m[0][3] * minor3(m, 0, 3);
}

void AdjointMatrix4f(TMatrix4f& m)
{
    // Built apart from m, because every minor still reads the old elements.
    TMatrix4f adj;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Row and column are swapped here, which does the transposing.
            const float cofactor = minor3(m, c, r);
            adj.m[r][c] = ((r + c) % 2 == 0) ? cofactor : -cofactor;
        }
    m = adj;
}

void ScaleMatrix4f(TMatrix4f& m, float factor)
{
    for (auto& row : m.m)
        for (float& e : row)
            e *= factor;
}

bool InvertMatrix4f(TMatrix4f& m)
{
    const float d = DeterminantMatrix4f(m);
    // 1e-40 as a single is a denormal; comparing in float keeps that bound.
    if (!(std::fabs(d) >= 1e-40f)) {
        // A NaN determinant fails the >= test too and ends up here.
        m = IdentityMatrix4f;
        return false;
    }
    AdjointMatrix4f(m);
    ScaleMatrix4f(m, 1 / d);
    return true;
}

bool PointInPolygon2f(std::span<const float> xs, std::span<const float> ys, float x, float y)
{
    if (xs.size() != ys.size() || xs.empty())
        return false;
    bool inside = false;
    std::size_t j = xs.size() - 1;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // Half-open in y: a corner shared by a rising and a falling edge is not miscounted, and a
        // horizontal edge never reaches the division. In the square (0,0)-(4,4), the point (2,2)
        // crosses only the edge at x = 4, so it is inside.
        if (((ys[i] <= y && y < ys[j]) || (ys[j] <= y && y < ys[i]))
            && x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i])
            inside = !inside;
        j = i;
    }
    return inside;
}
