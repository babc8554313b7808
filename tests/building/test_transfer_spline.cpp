// The transfer stream over a foreign block and the spline's derivatives.

#include "CadTestSupport.h"
#include "cad/Hilfsgeometrie.h"
#include "roofparts/TransferStream.h"

#include <cmath>

using namespace cadtest;

namespace {

class TransferSpline : public CadFixture {};

TEST_F(TransferSpline, ABlockReadTwiceGivesTheSameBytesAndStaysUntouched)
{
    TDach d;
    d.Name = QStringLiteral("Block");
    const QByteArray bytes = Written([&](TQivWriteReader& w) { w.WriteObject(&d); });
    std::vector<char> block(bytes.begin(), bytes.end());
    // The stream works on the caller's memory, so this copy is what reveals any change to the
    // block after both reads.
    const std::vector<char> vorher = block;
    QByteArray gelesen[2];
    for (QByteArray& g : gelesen) {
        // Each pass opens a new stream on the same block, so the second one also starts at
        // position 0. The refused write must not shift that position, or readAll would miss bytes.
        TTransferStream stream(block.data(), qint32(block.size()));
        EXPECT_EQ(stream.pos(), 0);
        EXPECT_EQ(stream.size(), qint64(block.size()));
        EXPECT_EQ(stream.write("x", 1), -1); // read-only
        g = stream.readAll();
    }
    EXPECT_EQ(gelesen[0], gelesen[1]);
    EXPECT_EQ(gelesen[0], bytes);
    EXPECT_EQ(block, vorher);

    TTransferStream stream(block.data(), qint32(block.size()));
    TQivWriteReader reader(&stream, false);
    // The caller owns the object that was read. The cast gives null for any other class, and the
    // assertion then ends the test before Name is used.
    std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
    auto* zurueck = dynamic_cast<TDach*>(objekt.get());
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(zurueck->Name, QStringLiteral("Block"));
}

TEST_F(TransferSpline, SizeZeroIsAnEmptyStreamNegativeIsRefused)
{
    char byte = 7;
    TTransferStream leer(&byte, 0);
    EXPECT_EQ(leer.size(), 0);
    EXPECT_EQ(leer.pos(), 0);
    TQivWriteReader reader(&leer, false);
    // The reader fails (no object or its read error), not the stream.
    try {
        std::unique_ptr<TQivPersistent> nichts(reader.ReadObject());
        EXPECT_FALSE(nichts);
    } catch (const EReadError&) {
    }
    // The constructor itself refuses a negative size, and likewise a null block with a positive
    // size.
    EXPECT_THROW(TTransferStream(&byte, -1), EReadError);
    EXPECT_THROW(TTransferStream(nullptr, 4), EReadError);
    EXPECT_EQ(byte, 7);
}

// Fills the spline passed in and returns its address, not a new one. The tests read the
// derivatives right after the last point, with no separate call to compute them.
TSpline* SplineDurch(std::initializer_list<RPunkt> punkte, TSpline& s)
{
    for (const RPunkt& p : punkte)
        s.AddPunkt(new TPunkt(p, false));
    return &s;
}

TEST_F(TransferSpline, TwoPointsGiveAStraightSegment)
{
    TSpline s;
    SplineDurch({{0, 0, 0}, {3, 4, 0}}, s);
    ASSERT_EQ(s.SplineDX.size(), 2u);
    // The parameter is the chord length: the root of 3² + 4² is 5. Derivatives are therefore per
    // unit of length, which gives 3/5 and 4/5 at both ends.
    EXPECT_DOUBLE_EQ(s.SplineT[1], 5);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(s.SplineDX[size_t(i)], 3.0 / 5, 1e-12);
        EXPECT_NEAR(s.SplineDY[size_t(i)], 4.0 / 5, 1e-12);
        EXPECT_NEAR(s.SplineDZ[size_t(i)], 0, 1e-12);
    }
}

TEST_F(TransferSpline, CollinearEvenlySpacedPointsHaveEqualDerivatives)
{
    TSpline s;
    SplineDurch({{0, 0, 0}, {1, 2, 2}, {2, 4, 4}}, s);
    // Each step (1, 2, 2) has length 3, so all three points get 1/3, 2/3 and 2/3.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(s.SplineDX[i], 1.0 / 3, 1e-12);
        EXPECT_NEAR(s.SplineDY[i], 2.0 / 3, 1e-12);
        EXPECT_NEAR(s.SplineDZ[i], 2.0 / 3, 1e-12);
    }
}

TEST_F(TransferSpline, RepeatedPointsSkipTheirSegmentWithoutDividingByZero)
{
    TSpline s;
    // The chords are 0, 2 and 0 long, and only the middle one has a direction. All four points,
    // the doubled ends included, take its slope of 2/2 = 1.
    SplineDurch({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}}, s);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::isfinite(s.SplineDX[i])) << i;
        EXPECT_NEAR(s.SplineDX[i], 1, 1e-12) << i;
    }
    EXPECT_DOUBLE_EQ(TSpline::Wert(0, s.SplineX, s.SplineDX, s.SplineT), 0);
    // Halfway along the length of 2, x runs from 0 to 2 with slope 1 and so reaches 1.
    EXPECT_NEAR(TSpline::Wert(1, s.SplineX, s.SplineDX, s.SplineT), 1, 1e-12);
    // When all points coincide there is no direction at all, and the derivatives are 0 instead of
    // NaN.
    TSpline eins;
    SplineDurch({{1, 1, 1}, {1, 1, 1}}, eins);
    EXPECT_EQ(eins.SplineDX, (std::vector<double>{0, 0}));
}

} // namespace
