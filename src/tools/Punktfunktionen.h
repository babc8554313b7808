#pragma once
// The geometry of the point functions, apart from the clicks that feed it.

#include "foundation/cadfunctions.h"

#include "foundation/Geometry.h"

#include <QPoint>

// Where two edges meet: in space, else in the ground plan at height 0.
enum class TKantenschnitt { Raum, Grund, Keiner };
TKantenschnitt Kantenschnittpunkt(const RPunkt& a1, const RPunkt& a2, const RPunkt& b1, const RPunkt& b2, RPunkt& p);
// An intersection this far out comes from nearly parallel lines: none.
bool IstSchnittpunktErreichbar(const RPunkt& p);
// The end a distance on a line is measured from: its start when the click
// lies nearer to the start on the screen; a tie takes the end.
bool AbstandVomAnfang(QPoint klick, QPoint anfang, QPoint ende);
// The turn by grad degrees about the axis through p, right-handed about its
// direction: 90 degrees about +x takes +y to +z.
TMatrix4f ScharnierMatrix(const RPunkt& p, const TVector3f& achse, double grad);

class TFlaeche;
// The turn in degrees about the face's eaves line that brings q into its
// plane (the other way when the first trial misses); false when q lies on
// the eaves line or the face has no plane.
bool FlaecheInPunktWinkel(TFlaeche& flaeche, const RPunkt& q, double& drehung);
// The face's turn about its eaves line by drehung degrees.
TMatrix4f FlaecheInPunktMatrix(TFlaeche& flaeche, double drehung);
