#pragma once
// The geometry of the solar layout tools on a face's flattened copy (x
// across, y up the face, metres): distances, the clearance from oblique
// edges, docking a new module to its nearest neighbour, selecting by a
// rectangle and moving a selection without making a valid layout invalid.

#include "foundation/cadfunctions.h"

#include <vector>

class DetailFaceFrame;
class TFlaeche;

// The distance of p from the segment a-b in the plane.
double AbstandPunktStrecke(const RPunkt& p, const RPunkt& a, const RPunkt& b);
// The distance of p from the axis-parallel rectangle, 0 inside.
double AbstandPunktRechteck(const RPunkt& p, double xmin, double xmax, double ymin, double ymax);

// Minimum distance of modules from oblique face edges when nothing else is set, metres.
constexpr double StandardSchraegRandabstand = 0.3;


// The smallest gaps tested before docking, metres.
constexpr double MinDockabstand = 0.2;
// Moves the preview module g to the nearest corner of a module of the copy
// when the corners lie on different sides and within the gaps (each at least
// MinDockabstand for the test), leaving the gaps gh and gv between them;
// true when it docked.
bool DockeModulAn(TFlaeche& kopie, TFlaeche& g, double gh, double gv);

// Indexes of the copy's modules whose bounding box touches or overlaps the
// rectangle spanned by the two plane points.
std::vector<int> ModuleImRechteck(TFlaeche& kopie, const RPunkt& p1, const RPunkt& p2);

// Every selected module of the copy lies inside it, keeps the clearance
// from its oblique edges and overlaps no unselected module, blocked area or
// cut-out (touching counts as overlapping).
bool IstVerschiebungGueltig(TFlaeche& kopie, const std::vector<int>& auswahl, double schraegRandabstand);

// One move step of the selection by the plane vector v: applied to the copy
// and, through the face's frame, to the face's own modules when the layout
// was invalid before or is valid after; otherwise nothing changes. True when
// it was applied.
bool VerschiebeModulauswahl(TFlaeche& flaeche, TFlaeche& kopie, const DetailFaceFrame& rahmen,
                            const std::vector<int>& auswahl, const RPunkt& v, double schraegRandabstand);

// A release this many pixels or more from the press (in x or y) selects by
// the rectangle; closer, it was a click that empties the selection.
constexpr int AuswahlZiehenAb = 4;
bool IstAuswahlGezogen(int pressX, int pressY, int x, int y);
