#pragma once
// The overview picture of a roof area in the printed take-off: a small plan
// of the project with the area marked, the area laid flat with its edges
// numbered and its length along the slope, and the list of its edges.

#include <QPointF>
#include <QString>

class TAufmassBericht;
class TFlaeche;
class TPunkt;

// The overview of one area at the y cursor. The plan and the flat picture
// stand side by side; both are checked for room together, so they never
// part across a page break.
void DruckeFlaechenuebersicht(TAufmassBericht& bericht, TFlaeche& flaeche);
// The number of the edge that starts at a corner of the flat copy.
void ZeichneKantennummer(TAufmassBericht& bericht, TFlaeche& kopie, TPunkt& ecke);
// One line of the edge list of a corner of the area.
void DruckeKantenzeile(TAufmassBericht& bericht, TFlaeche& flaeche, TPunkt& ecke);

// A rotated "Arial" of the height and width (mm) on the report's canvas,
// escapement in tenths of a degree; the caller restores the font it had.
void AufmassDrehschrift(TAufmassBericht& bericht, double hoeheMM, double breiteMM, double winkel);
// The angle (degrees) of a label along a line of the given plan angle:
// the plan angle negated, turned by 180 degrees where it would read upside down.
double AufmassLesewinkel(double planwinkel);
// The direction on the paper (y downwards) in which a text of the angle reads.
QPointF AufmassLeserichtung(double winkel);
// The plan angle of the edge from p to n: that of a vertical strip 1 m high under it.
double AufmassKantenwinkel(const TPunkt& p, const TPunkt& n);

// One line of the edge list: Format("%2d %s") of the corner's number and the
// type of the edge that starts there, and the edge's length.
struct TAufmassKantenzeile {
    QString Text;
    QString Laenge; // "%.3f m"
};
TAufmassKantenzeile AufmassKantenzeile(TFlaeche& flaeche, TPunkt& ecke);
