/*
 * Lets tests write points, lines and planes tersely: Line gets its second point through the
 * operators here, while Plane fills its record directly.
 */
#pragma once
// Small builders and printers shared by the geometry tests.

#include "foundation/cadfunctions.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>

inline const double kNaN = std::numeric_limits<double>::quiet_NaN();
inline const double kInf = std::numeric_limits<double>::infinity();

inline RPunkt operator+(RPunkt a, RPunkt b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
inline RPunkt operator*(double f, RPunkt a) { return {f * a.X, f * a.Y, f * a.Z}; }

inline void PrintTo(const RPunkt& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ", " << p.Z << ")"; }

// The line through m in direction d.
inline RRaumgerade Line(RPunkt m, RPunkt d) { return CalcGerade(m, m + d); }

// Takes the kind as given, unchecked against the coefficients of ax + by + cz + d = 0.
inline REbene Plane(double a, double b, double c, double d, TEbenenTyp typ) { return {a, b, c, d, typ}; }

// One statement, usable under an unbraced if; p is evaluated three times.
#define EXPECT_PUNKT_NEAR(p, x, y, z, tol) \
    do {                                   \
        EXPECT_NEAR((p).X, (x), (tol));    \
        EXPECT_NEAR((p).Y, (y), (tol));    \
        EXPECT_NEAR((p).Z, (z), (tol));    \
    } while (0)
