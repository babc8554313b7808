#pragma once
// Helpers shared by the units of the plane areas; not for other callers.

#include "foundation/cadfunctions.h"

#include <cmath>

// The direction of a vector in the XY plane in degrees, counterclockwise
// from +X, by the arc sine of Y over its length; the axes exactly.
double RichtungswinkelArcSin(const RPunkt& q);

// The angles (radians) between the negated unit normal of the plane and the
// three axes; unchanged for a plane of the kind etWrong.
void Normalenwinkel(const REbene& e, RPunkt& winkel);

#include "cad/Flaeche.h"

#include <span>

// Lays the corners (the children of ecken) flat out of the frame of the
// angles a, b and g about ursprung, then turns the last corner onto the X
// axis; answers that last turn in degrees.
double EckenFlachlegen(TCADBase& ecken, const RPunkt& ursprung, double a, double b, double g, const TPunkt* letzte);
// The same on positions alone, to the last bit; letzte is the index of the
// corner turned onto the X axis (none beyond the end).
double PunkteFlachlegen(std::span<RPunkt> punkte, const RPunkt& ursprung, double a, double b, double g, size_t letzte);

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
// While set, an area the take-off cannot decompose is only logged: a copy
// made for another figure of an area reports nothing of its own.
extern bool ZerlegungOhneMeldung;
// While set, the area whose parts (the cut tiles of its laying grid) are
// measured: a part in no building is named after it in a message.
extern TFlaeche* ZerlegungFuer;
