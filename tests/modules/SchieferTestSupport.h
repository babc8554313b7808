#pragma once
// Roof faces of the slate tests' own.

#include "cad/Flaeche.h"
#include "cad/cadtypes.h"

#include <QtMath>
#include <cmath>

namespace schiefertest {

// A roof face rising along Y: width along the eaves, rafter length along the slope.
inline TFlaeche* geneigteFlaeche(double neigung, double breite, double sparren, double x0 = 0)
{
    const double h = sparren * std::sin(qDegreesToRadians(neigung));
    const double t = sparren * std::cos(qDegreesToRadians(neigung));
    auto* f = new TFlaeche(0.0);
    f->Typ = ftDach;
    for (RPunkt p : {RPunkt{x0, 0, 0}, RPunkt{x0 + breite, 0, 0}, RPunkt{x0 + breite, t, h}, RPunkt{x0, t, h}})
        f->Add(new TPunkt(p, false));
    f->CalcLage(false);
    return f;
}

} // namespace schiefertest
