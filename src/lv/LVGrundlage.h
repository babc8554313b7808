#pragma once
// What the LV is made from, as two fingerprints the project keeps from the
// moment its LV was made: the layer build-ups (the project's and those of
// their own that buildings and faces carry) with the project options that
// feed the generation, and the drawing (every object of the model with its
// kind, take-off switch and corners, the hand-entered objects and
// quantities, the gutter runs and points, the edge types the roofer chose,
// the planned rooms). An edit of the LV itself, a pool loaded, a view, a
// selection, the project's texts or the whole drawing moved or turned on
// the plan change neither. Intersection and refresh
// make the same model again from the same input, so what they derive is
// left out.

#include <QByteArray>

class TProjekt;

enum class TLVAenderung {
    Keine,     // the LV is as current as when it was made
    Schichten, // a layer build-up or an option that feeds it changed
    Zeichnung, // the drawing changed
};

QByteArray LVGrundlageSchichten(TProjekt& projekt);
QByteArray LVGrundlageZeichnung(TProjekt& projekt);

// The project's LV counts as made from the project as it is now.
void LVGrundlageMerken(TProjekt& projekt);
// What changed since, the drawing before the layers: an object made or
// removed is a change of the drawing, whatever build-up it carried. An LV
// whose basis is unknown (none is kept) is taken as current from now on.
TLVAenderung LVGrundlageGeaendert(TProjekt& projekt);
