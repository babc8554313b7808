#pragma once
// The checks by which the intersection of a building refuses a result it
// cannot stand by: an eaves outline that is no simple ring, a roof area
// that is not a closed simple polygon in its own plane, roof areas that do
// not cover the eaves outline exactly once; and the plan union by which two
// areas of one plane become one.

#include "foundation/cadfunctions.h"

#include <vector>

// At least three corners in plan, no edge of zero length, no two edges
// crossing or touching except neighbours at their common corner.
bool IstEinfacherTraufring(const std::vector<RPunkt>& ring);
// The same for the corners seen along the plane's normal, and every corner
// within a millimetre of the plane.
bool IstGeschlossenePlanflaeche(const std::vector<RPunkt>& ecken, const REbene& ebene);
// The area of the polygon seen from above (positive counter-clockwise).
double Planflaeche(const std::vector<RPunkt>& ecken);
// Every point of the ring lies, in plan, under exactly one of the polygons
// and none of them reaches beyond it (areas within the tolerance of the
// plan-area check). The polygons are simple, each of three corners or more.
bool DeckenDenRingGenau(const std::vector<std::vector<RPunkt>>& polygone, const std::vector<RPunkt>& ring);
// The union in plan of two simple polygons that do not overlap, when it is
// one simple polygon without holes (they share a stretch of their
// outlines): its corners as indices into a followed by b (b's k-th corner
// is a.size() + k), counter-clockwise. Empty when the union is anything
// else, as for two polygons that touch at a point only.
std::vector<size_t> Planvereinigung(const std::vector<RPunkt>& a, const std::vector<RPunkt>& b);
