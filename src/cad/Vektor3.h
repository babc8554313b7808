#pragma once
// Small vector operations on model points for the triangle and view code.

#include "foundation/cadfunctions.h"

#include <cmath>

inline RPunkt VektorDifferenz(const RPunkt& a, const RPunkt& b)
{
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}

inline RPunkt Kreuzprodukt(const RPunkt& a, const RPunkt& b)
{
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

inline double Skalarprodukt(const RPunkt& a, const RPunkt& b)
{
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

// The vector divided by its length when that exceeds `mindestens`.
inline RPunkt Normiert(const RPunkt& v, double mindestens = 0)
{
    const double l = std::sqrt(Skalarprodukt(v, v));
    return l > mindestens ? RPunkt{v.X / l, v.Y / l, v.Z / l} : v;
}
