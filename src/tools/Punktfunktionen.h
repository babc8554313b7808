#pragma once
// The geometry of the point functions, apart from the clicks that feed it.

#include "foundation/cadfunctions.h"

#include <QPoint>

// Where two edges meet: in space, else in the ground plan at height 0.
enum class TKantenschnitt { Raum, Grund, Keiner };
TKantenschnitt Kantenschnittpunkt(const RPunkt& a1, const RPunkt& a2, const RPunkt& b1, const RPunkt& b2, RPunkt& p);
// An intersection this far out comes from nearly parallel lines: none.
bool IstSchnittpunktErreichbar(const RPunkt& p);
// The end a distance on a line is measured from: its start when the click
// lies nearer to the start on the screen; a tie takes the end.
bool AbstandVomAnfang(QPoint klick, QPoint anfang, QPoint ende);
