#pragma once
// The roof-system part `TDachsystem`: a point on a roof area (its anchor
// position) whose children are the part's geometry; the building owns it
// in its list of roof-system parts. The area shows and picks the parts that
// stand on it in its detail view. The part's own data, stream, painting and
// picking follow with the roof-system unit.

#include "cad/cadtypes.h"

class TDach;

class TDachsystem : public TPunkt {
    QIV_CLASS(TDachsystem, TPunkt)
public:
    TDachsystem();

    // The area the part stands on and the building that holds it; set by
    // the building, not owned, never streamed.
    TFlaeche* Dachflaeche = nullptr;
    TDach* Dach = nullptr;

    // A part of the same class at the same place with a copy of its geometry.
    [[nodiscard]] TCADBase* Clone() override;

    // The parts draw in more or less detail by the drawing's zoom level, the
    // same level the areas use for their tile outlines.
    static int GetZoomstufe() { return ::GetZoomstufe(); }
};
