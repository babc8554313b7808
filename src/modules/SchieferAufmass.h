#pragma once
// The slate take-off ("Schieferaufmaß") of the module's project copy: title
// page with the plan at scale, optionally the four side views, then one
// section per kind of face with every face's area, deducted cut-outs,
// single areas with formula and sketch and, where the slate module cut the
// face into pieces, the pieces laid flat with numbered corners and the list
// of their edges.
//
// The drawing numbers the faces of its lists and the pieces' corners; the
// numbers stay in the project. It sets the shared drawing state for its
// pictures; callers keep it with a ViewStateGuard.

#include "foundation/cadfunctions.h"

#include <QString>

class TDach;
class TFlaeche;
class TPagePrinter;

// The whole document onto a page writer whose document has begun.
void SchieferAufmassZeichnen(TPagePrinter& drucker);

// The text of a piece edge's type: a hip named by its role at the start or
// end of the courses (by the piece's own classification of the segment and
// the covering direction, 1 right, 0 left), a cut between pieces as a change
// of sorting, every other type by its name. A piece edge on the outline of
// the face (when given) takes the type of the face's whole edge: the
// building types only whole edges, a part of a hip is no hip to it.
QString SchieferKantentext(TDach* gebaeude, TFlaeche& teil, const TFlaeche* flaeche, int deckrichtung, const RPunkt& p,
                           const RPunkt& q);

// The text angle (degrees) of an edge label for an edge running at theta
// degrees: -theta, turned half round where the text would stand on its head.
double SchieferLabelwinkel(double theta);
