#pragma once
// The roof point `TDachpunkt`: a point of the take-off where edges meet,
// classified by the edge types that meet there. Its data and its stream
// follow with the roof-point unit; the projection only needs to know the class.

#include "cad/cadtypes.h"

class TDachpunkt : public TPunkt {
    QIV_CLASS(TDachpunkt, TPunkt)
public:
    using TPunkt::TPunkt;
};
