#pragma once
// The attic rooms of a building `TRaumliste`: a list whose children are the
// rooms. The building owns one, streams it and moves, turns and copies it
// with itself; the rooms' own data, their derivation from the building's
// section, splitting and numbering follow with the room unit.

#include "cad/cadtypes.h"

class TRaumliste : public TCADBase {
    QIV_CLASS(TRaumliste, TCADBase)
public:
    TRaumliste() = default;
};
