#pragma once
// The area command's part for the edge of a flat roof: the wall's kind and
// measures go into the area editor and, when the user asks to solve again,
// back into the flat roof.

#include "cad/FlaechenEditorDaten.h"

class TFlachDach;
class TFlachdachwand;

// The flat roof that owns the area in the current project, when the area is
// a flat-roof wall and no temporary face; else none.
TFlachDach* FlachdachDerWand(TFlaeche& flaeche);

// Before the editor opens: for a wall of a flat roof its edge values go
// into werte (MitKante set) and its flat roof is returned; else none.
TFlachDach* FlachdachKanteZeigen(TFlaeche& flaeche, TFlaechenEditorWerte& werte);

// The message for edge values that "Übernahme ohne neu ausmitteln" leaves out.
QString KanteNichtUebernommenText();

// After the editor closed: whether the edge values read back differ from
// those shown. mrOk with a change tells the user they were not taken over;
// mrYes with a change hands them to the flat roof, which solves again:
// the wall is then replaced and must not be used afterwards.
bool FlachdachKanteUebernehmen(TFlachDach& dach, TFlachdachwand& wand, const TFlachdachwandEigenschaften& vorher,
                               const TFlaechenEditorWerte& werte, TModalResult ergebnis);
