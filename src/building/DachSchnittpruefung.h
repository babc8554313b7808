#pragma once
// The checks by which the intersection of a building refuses a result it
// cannot stand by: an eaves outline that is no simple ring, a roof area
// that is not a closed simple polygon in its own plane.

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
