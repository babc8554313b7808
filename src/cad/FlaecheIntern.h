#pragma once
// Helpers shared by the units of the plane areas; not for other callers.

#include "foundation/cadfunctions.h"

// The direction of a vector in the XY plane in degrees, counterclockwise
// from +X, by the arc sine of Y over its length; the axes exactly.
double RichtungswinkelArcSin(const RPunkt& q);

class TFlaeche;
// A flat-roof area or a descendant, known by its class name in the chain.
bool istFlachdachflaeche(const TFlaeche& f);
