/*
 * Checks the geometry helpers against cases small enough to work out by hand. They fix the
 * conventions on which other code depends: points are row vectors on the left of the matrix,
 * translation lies in row 3, and a product is row times column. Sample() supplies one general
 * matrix to the determinant, inverse and adjugate tests, and two local helpers compare vectors and
 * matrices element by element. The later tests cover vectors, planes, scalar functions and the
 * point-in-polygon test.
 */
#include "foundation/Geometry.h"

#include <gtest/gtest.h>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The default tolerance absorbs float rounding after trigonometry or division; callers that need
// an exact result pass 0.
void ExpectNear(const TVector3f& v, float x, float y, float z, float tol = 1e-6f)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

// The message names the element because all sixteen comparisons share one source line. A NaN
// element fails at any tolerance, and a tolerance of 0 demands equality.
void ExpectMatrixNear(const TMatrix4f& a, const TMatrix4f& b, float tol)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a(r, c), b(r, c), tol) << "element (" << r << "," << c << ")";
}

TMatrix4f Sample()
{
    // A rotation, a scale and a translation: invertible, no symmetry.
    TMatrix4f m = MakeRotationMatrix(MakeVector3f(1, 2, 3), 0.7f);
    // With row vectors the factors act from left to right: rotate, then scale, then translate.
    // Reordering them would change the matrix.
    m = MultiplyMatrix4f(m, TMatrix4f{{{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 0.5f, 0}, {0, 0, 0, 1}}});
    return MultiplyMatrix4f(m, MakeTranslationMatrix(MakeVector3f(4, -5, 6)));
}

TEST(Matrix, RotationTurnsRowVectorsFromTheLeft)
{
    // Half of pi, so a quarter turn.
    const float half = float(std::numbers::pi / 2);
    // The row vector picks out row 0 of the matrix, so a positive angle about z takes +x to -y,
    // not to +y as with column vectors.
    ExpectNear(TransformPoint3f(MakePoint3f(1, 0, 0), MakeRotationMatrix(MakeVector3f(0, 0, 1), half)), 0, -1, 0);
    // The axis has length 5 and still gives a pure rotation, so the function must normalise it.
    ExpectNear(TransformPoint3f(MakePoint3f(0, 1, 0), MakeRotationMatrix(MakeVector3f(0, 0, 5), half)), 1, 0, 0);
    ExpectNear(TransformPoint3f(MakePoint3f(0, 0, 1), MakeRotationMatrix(MakeVector3f(1, 0, 0), half)), 0, 1, 0);
    // A zero axis stays zero: only the cosine remains on the diagonal.
    const TMatrix4f z = MakeRotationMatrix(MakeVector3f(0, 0, 0), half);
    // float(pi/2) is not exactly a quarter turn, so the cosine is tiny but not zero; hence the
    // tolerance.
    EXPECT_NEAR(z(0, 0), 0, 1e-6f);
    EXPECT_EQ(z(3, 3), 1);
}

TEST(Matrix, TranslationSitsInRowThree)
{
    // The w of 9 must not reach the matrix: element (3,3) stays 1, otherwise transformed points
    // would leave with w = 9.
    const TMatrix4f t = MakeTranslationMatrix4(MakeVector4f(1, 2, 3, 9));
    EXPECT_EQ(t(3, 0), 1);
    EXPECT_EQ(t(3, 1), 2);
    EXPECT_EQ(t(3, 2), 3);
    EXPECT_EQ(t(3, 3), 1);
    ExpectNear(TransformPoint3f(MakePoint3f(1, 1, 1), t), 2, 3, 4);
    // A direction (w = 0) is not moved, a point (w = 1) is.
    const TVector4f d = TransformVector4f(MakeDirection4f(1, 1, 1), t);
    // With w = 0 row 3 adds nothing, so x stays 1; the point below gets 1 + 1 * 1 = 2.
    EXPECT_EQ(d.x, 1);
    EXPECT_EQ(d.w, 0);
    const TVector4f p = TransformVector4f(MakeVector4f(1, 1, 1, 1), t);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.w, 1);
}

TEST(Matrix, MultiplyIsRowTimesColumn)
{
    // The two matrices do not commute, so swapped arguments show up: ab(0,0) = 1*1 + 2*3 = 7,
    // while ba(0,0) = 1 and ba(1,1) = 3*2 + 1*1 = 7.
    const TMatrix4f a{{{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    const TMatrix4f b{{{1, 0, 0, 0}, {3, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    const TMatrix4f ab = MultiplyMatrix4f(a, b);
    EXPECT_EQ(ab(0, 0), 7);
    EXPECT_EQ(ab(0, 1), 2);
    EXPECT_EQ(ab(1, 0), 3);
    const TMatrix4f ba = MultiplyMatrix4f(b, a);
    EXPECT_EQ(ba(0, 0), 1);
    EXPECT_EQ(ba(1, 1), 7);
}

TEST(Matrix, Determinants)
{
    EXPECT_EQ(Determinant3f(1, 0, 0, 0, 1, 0, 0, 0, 1), 1);
    EXPECT_EQ(Determinant3f(2, 0, 0, 0, 3, 0, 0, 0, 4), 24);
    // Dependent rows: 1*(45-48) - 2*(36-42) + 3*(32-35) = -3 + 12 - 9 = 0, exact in float because
    // all terms are small integers.
    EXPECT_EQ(Determinant3f(1, 2, 3, 4, 5, 6, 7, 8, 9), 0);
    EXPECT_EQ(Determinant3f(0, 1, 0, 1, 0, 0, 0, 0, 1), -1);  // one exchange flips the sign
    EXPECT_EQ(DeterminantMatrix4f(IdentityMatrix4f), 1);
    const TMatrix4f perm{{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    EXPECT_EQ(DeterminantMatrix4f(perm), -1);
    // Rotation and translation have determinant 1, so the scale alone counts: 2 * 3 * 0.5 = 3.
    EXPECT_NEAR(DeterminantMatrix4f(Sample()), 3.0f, 1e-4f);
}

TEST(Matrix, InverseTimesMatrixIsIdentity)
{
    const TMatrix4f m = Sample();
    // InvertMatrix4f works in place, so m keeps the original for the products below.
    TMatrix4f inv = m;
    ASSERT_TRUE(InvertMatrix4f(inv));
    ExpectMatrixNear(MultiplyMatrix4f(m, inv), IdentityMatrix4f, 1e-5f);
    ExpectMatrixNear(MultiplyMatrix4f(inv, m), IdentityMatrix4f, 1e-5f);
}

TEST(Matrix, AdjugateIsDeterminantTimesInverse)
{
    TMatrix4f adj = Sample();
    AdjointMatrix4f(adj);
    ExpectMatrixNear(MultiplyMatrix4f(Sample(), adj), [] {
        TMatrix4f d = IdentityMatrix4f;
        // M * adj(M) = det * I, here 3 * I. Element (3,3) must be scaled as well, or it would stay
        // 1 where the product has 3.
        ScaleMatrix4f(d, DeterminantMatrix4f(Sample()));
        return d;
    }(), 1e-4f);
}

TEST(Matrix, SingularBecomesIdentityAndReportsFailure)
{
    TMatrix4f zero;
    // On failure the argument is overwritten with the identity, so a caller must look at the
    // result to know that no inverse was found.
    EXPECT_FALSE(InvertMatrix4f(zero));
    ExpectMatrixNear(zero, IdentityMatrix4f, 0);

    TMatrix4f flat = IdentityMatrix4f;  // projects onto the XY plane
    flat(2, 2) = 0;
    EXPECT_FALSE(InvertMatrix4f(flat));
    ExpectMatrixNear(flat, IdentityMatrix4f, 0);

    TMatrix4f nan = IdentityMatrix4f;
    // NaN makes comparisons false, so a check of the form "determinant below limit" would let this
    // matrix through as regular.
    nan(1, 1) = std::nanf("");
    EXPECT_FALSE(InvertMatrix4f(nan));

    // Small but regular: a scale by 1e-3 still inverts.
    TMatrix4f small = IdentityMatrix4f;
    // All four diagonal elements shrink, so the determinant is only 1e-12; a coarse limit for
    // singular matrices would reject this one.
    ScaleMatrix4f(small, 1e-3f);
    EXPECT_TRUE(InvertMatrix4f(small));
    EXPECT_NEAR(small(0, 0), 1000, 1e-2f);
}

TEST(Vectors, NormaliseCrossAndPlanes)
{
    TVector3f v = MakeVector3f(3, 0, 4);
    NormalizeVector3f(v);
    ExpectNear(v, 0.6f, 0, 0.8f);
    TVector3f zero;
    // A zero length must not be used as divisor; the vector stays zero instead of turning into
    // NaN.
    NormalizeVector3f(zero);
    ExpectNear(zero, 0, 0, 0, 0);
    ExpectNear(NormalizedVector3f(MakeVector3f(0, 0, 0)), 0, 0, 0, 0);
    ExpectNear(NormalizedVector3f(MakeVector3f(0, -2, 0)), 0, -1, 0);
    ExpectNear(CrossVector3f(MakeVector3f(1, 0, 0), MakeVector3f(0, 1, 0)), 0, 0, 1, 0);
    EXPECT_EQ(SquaredLengthVector3f(MakeVector3f(1, 2, 2)), 9);
    EXPECT_EQ(LengthVector3f(MakeVector3f(1, 2, 2)), 3);
    // The second vector has length sqrt(2), so the function must divide by both lengths: 1 /
    // sqrt(2) = sqrt(0.5).
    EXPECT_NEAR(CosAngleVector3f(MakeVector3f(1, 0, 0), MakeVector3f(1, 1, 0)), std::sqrt(0.5f), 1e-6f);

    // The normal is (1,0,0) x (0,1,0) = (0,0,1) and w = -(normal * point) = -2. The distance below
    // is then 3.5 - 2 = 1.5; swapping two points would flip all signs.
    const TVector4f plane = MakePlane3f(MakePoint3f(0, 0, 2), MakePoint3f(1, 0, 2), MakePoint3f(0, 1, 2));
    EXPECT_NEAR(plane.z, 1, 1e-6f);
    EXPECT_NEAR(plane.w, -2, 1e-6f);
    EXPECT_NEAR(PlaneDistance3f(plane, MakePoint3f(5, 5, 3.5f)), 1.5f, 1e-6f);
    // Collinear points give no normal.
    ExpectNear(PlaneNormal3f(MakePoint3f(0, 0, 0), MakePoint3f(1, 1, 1), MakePoint3f(2, 2, 2)), 0, 0, 0, 0);
}

TEST(Scalars, AnglesAndArcs)
{
    EXPECT_DOUBLE_EQ(DegToRad(180), std::numbers::pi);
    EXPECT_DOUBLE_EQ(RadToDeg(std::numbers::pi), 180);
    EXPECT_FLOAT_EQ(DegToRadF(90), float(std::numbers::pi / 2));
    EXPECT_FLOAT_EQ(RadToDegF(1), 57.29578f);
    EXPECT_DOUBLE_EQ(ArcCosDouble(0.5), std::acos(0.5));
    EXPECT_DOUBLE_EQ(ArcSinDouble(0.5), std::asin(0.5));
    EXPECT_DOUBLE_EQ(ArcCosDouble(-1), std::numbers::pi);
    // Rounding can push a cosine slightly above 1, where acos gives NaN. The clamp turns it into 1
    // and the -3 below into -1.
    EXPECT_EQ(ArcCosSingleClamped(1.0000001f), 0);
    EXPECT_FLOAT_EQ(ArcCosSingleClamped(-3), float(std::numbers::pi));
    EXPECT_EQ(SignSingle(-0.5f), -1);
    EXPECT_EQ(SignSingle(0), 0);
    EXPECT_EQ(SignSingle(2), 1);
    float s = 0, c = 0;
    SinCosSingle(0, s, c);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(c, 1);
    EXPECT_NEAR(TanDouble(std::numbers::pi / 4), 1, 1e-12);
    EXPECT_FLOAT_EQ(RSqrtSingle(4), 0.5f);
}

struct PolygonCase {
    float x, y;
    bool inside;
};

class PointInPolygonTable : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(PointInPolygonTable, UnitSquare)
{
    // Parallel arrays of corners in order; the edge from the last corner back to the first is
    // implied.
    const std::vector<float> xs{0, 1, 1, 0};
    const std::vector<float> ys{0, 0, 1, 1};
    EXPECT_EQ(PointInPolygon2f(xs, ys, GetParam().x, GetParam().y), GetParam().inside)
        << GetParam().x << "," << GetParam().y;
}

// With the lower edge inside and the upper one outside, a point on the border of two stacked
// squares belongs to just one of them.
INSTANTIATE_TEST_SUITE_P(Cases, PointInPolygonTable, ::testing::Values(
    PolygonCase{0.5f, 0.5f, true},
    PolygonCase{0.5f, 0.0f, true},   // lower edge counts as inside
    PolygonCase{0.5f, 1.0f, false},  // upper edge does not
    PolygonCase{1.5f, 0.5f, false},
    PolygonCase{-0.1f, 0.5f, false},
    PolygonCase{0.5f, -0.1f, false}));

TEST(PointInPolygon, ConcaveAndMalformed)
{
    // A U shape: the notch between the arms is outside.
    const std::vector<float> xs{0, 3, 3, 2, 2, 1, 1, 0};
    // At y = 2 the arms cover x from 0 to 1 and from 2 to 3, so 1.5 falls into the notch; at y =
    // 0.5 the base is solid.
    const std::vector<float> ys{0, 0, 3, 3, 1, 1, 3, 3};
    EXPECT_TRUE(PointInPolygon2f(xs, ys, 0.5f, 2));
    EXPECT_FALSE(PointInPolygon2f(xs, ys, 1.5f, 2));
    EXPECT_TRUE(PointInPolygon2f(xs, ys, 1.5f, 0.5f));
    const std::vector<float> shorter{0, 1, 1};
    // Arrays of unequal length are refused with false, and a polygon without corners contains no
    // point.
    EXPECT_FALSE(PointInPolygon2f(xs, shorter, 0.5f, 0.5f));
    EXPECT_FALSE(PointInPolygon2f({}, {}, 0, 0));
}

} // namespace
