#pragma once
// The laying grid `TVerlegeraster` of a roof area: the tile columns, batten
// rows and tiles that the area's laying parameters give. The area owns it
// as a cache (`TFlaeche::Verlegeraster`) and drops it on every change.
//
// This holds the grid object and its reference to the area; building the
// grid from the laying parameters follows with the laying-grid unit.

#include "cad/cadtypes.h"

class TVerlegeraster : public TCADBase {
    QIV_CLASS(TVerlegeraster, TCADBase)
public:
    // The empty grid: no lists, no area.
    TVerlegeraster();
    ~TVerlegeraster() override;

    // The roof area the grid was built for; none in the flat copy's grid. Not owned.
    TFlaeche* Flaeche = nullptr;
};
