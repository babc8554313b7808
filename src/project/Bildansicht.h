#pragma once
// The hidden-line picture of a whole project at a fixed pixel size, shared by
// the view file and the project XML.

#include "foundation/Canvas.h"

#include <QString>

class TProjekt;
class TViewKante;

// Fits the project into width x height pixels, puts the eye over its middle
// as the current angles turn it and computes the visible edges.
void BerechneBildansicht(TProjekt& projekt, int breite, int hoehe);
// The colour a view edge is drawn in: its edge's own, else the edge type's
// when edges are coloured by type, else black.
TColor ViewKantenFarbe(const TViewKante& kante);
// "RRGGBB" (upper-case hexadecimal) of a 0x00BBGGRR colour.
QString RgbText(TColor farbe);
