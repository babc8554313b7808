#pragma once
// The pitched-roof wind suction with resting edges and roof penetrations:
// which objects need it, and its small rules (the strip width at a
// penetration, the rounding of its scheme areas).
#include "cad/aufmasskonstanten.h"

#include <vector>

class TDach;

// Edges of these types that lie inside a roof face are resting edges.
bool IstAufliegenderKantentyp(TKantentyp typ);

// True when a roof face of the buildings has a cut-out, or when an edge of a
// resting-edge type of the current project lies with both ends strictly
// inside one of their roof faces.
bool HatAufliegendeKanten(const std::vector<TDach*>& daecher);

// Half the larger plan extent of the cut-out, at least 1 m and at most 2 m.
double DurchdringungsBreite(double dx, double dy);

// A scheme area as this calculation adds it to the total: three decimals,
// cut off after adding 0,0004.
double AufliegendFlaecheGerundet(double flaeche);
