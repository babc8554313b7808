#pragma once
// The geometry of the detail view's parallel-line tool, in the flat frame
// of the face (y up) with clicks in screen pixels (y down).

#include "foundation/cadfunctions.h"

#include <QPoint>

#include <optional>
#include <vector>

// The shift of a single parallel to the line a-b at distance e on the side
// of the click: maus minus the screen position of a decides the side, a
// click on the line takes the first side. None for a line that has no
// direction in the plane (its ends differ in Z alone, or not at all).
std::optional<RPunkt> ParallelVersatz(const RPunkt& a, const RPunkt& b, QPoint schirmA, QPoint maus, double e);

// The parallel of a run of corners at distance e on the side of the flat
// point klick (seen from the segment nearest to it): every segment moved
// along its normal, neighbours joined where their offsets cross; parallel
// neighbours keep the offset corner. A closed run joins its last segment to
// its first. Empty for fewer than two distinct corners.
std::vector<RPunkt> ParallelerLinienzug(const std::vector<RPunkt>& zug, bool geschlossen, const RPunkt& klick,
                                        double e);
