#pragma once
// Helpers shared by the units of the plane areas; not for other callers.

#include "foundation/cadfunctions.h"

#include <cmath>

// The direction of a vector in the XY plane in degrees, counterclockwise
// from +X, by the arc sine of Y over its length; the axes exactly.
double RichtungswinkelArcSin(const RPunkt& q);

// The turn of positions about Z by g radians as TPunkt::Drehen turns a
// point, its cosine and sine taken once for all of them.
struct RDrehungZ {
    double cosG, sinG;
    explicit RDrehungZ(double g) : cosG(std::cos(g)), sinG(std::sin(g)) {}
    RPunkt operator()(RPunkt p, const RPunkt& zentrum) const
    {
        const double dx = p.X - zentrum.X, dy = p.Y - zentrum.Y;
        p.Y = cosG * dy - sinG * dx + zentrum.Y;
        p.X = cosG * dx + sinG * dy + zentrum.X;
        return p;
    }
};

// The angles (radians) between the negated unit normal of the plane and the
// three axes; unchanged for a plane of the kind etWrong.
void Normalenwinkel(const REbene& e, RPunkt& winkel);

#include "cad/Flaeche.h"

// Lays the corners (the children of ecken) flat out of the frame of the
// angles a, b and g about ursprung, then turns the last corner onto the X
// axis; answers that last turn in degrees.
double EckenFlachlegen(TCADBase& ecken, const RPunkt& ursprung, double a, double b, double g, const TPunkt* letzte);

#include <pugixml.hpp>

class TFlaeche;
// The children of an area's element: cut-outs, corners, take-off polygons.
void SchreibeFlaechenteileXML(TFlaeche& f, pugi::xml_node e, qint32 width, qint32 height);
// Reads one cut-out element into the area's cut-outs.
void LeseFehlflaecheXML(TFlaeche& f, pugi::xml_node element);
// The XML word of a sub-type, and the sub-type of a word (-1 for none).
const char* UnterTypXMLWort(TInternalType typ);
int UnterTypAusXML(const char* wort);
// A clone of the area without its cut-outs: the take-off pieces need only its
// corners and frame, and cloning nested cut-outs for every piece made the
// pieces of deeply nested areas quadratic.
std::unique_ptr<TFlaeche> KloneOhneFehlflaechen(TFlaeche& f);
