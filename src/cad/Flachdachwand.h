#pragma once
// The wall of a flat roof `TFlachdachwand`: a wall area along one edge of a
// flat-roof area, a parapet, verge, eaves or rising wall. The edge
// classification reads its kind; its data, stream and editing follow with
// the flat-roof unit.

#include "cad/Flaeche.h"

class TFlachdachwand : public TFlaeche {
    QIV_CLASS(TFlachdachwand, TFlaeche)
public:
    using TFlaeche::TFlaeche;

    TFlachdachWandTyp Wandtyp = fdwtAttika;

    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
};
