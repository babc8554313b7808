#pragma once
// The geometry of laying solar modules on one roof face, in the face's
// plane (metres, X along the eaves, Y up the slope): the field of modules a
// dragged or whole-face rectangle yields, the fitting test of a module, and
// the clearance from slanted edges.

#include "cad/Flaeche.h"

#include <QString>
#include <vector>

// The lowest pitch (degrees) a face may have for solar modules.
constexpr double SolarMindestneigung = 15.0;
// True when the pitch is too low; the solar dialog shows the warning then.
bool SolarNeigungZuKlein(double neigungGrad);
QString SolarNeigungWarnung();

struct TModulfeldMasse {
    double RandH = 0;  // margin at the left side of the field
    double RandV = 0;  // margin at the bottom side of the field
    double AbstandH = 0;
    double AbstandV = 0;
    double Breite = 0;
    double Hoehe = 0;
};

// A module's place: lower left and upper right corner in the plane.
struct TModulPlatz {
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    // The four corners (x, y), (x, y + H), (x + W, y + H), (x + W, y).
    PunkteArray Ecken() const;
};

// A field whose step along a row or up the slope is not above 0 never ends.
bool ModulfeldSchrittOk(const TModulfeldMasse& m);
QString ModulfeldSchrittMeldung();

// The rectangle of two corners, whatever the direction they were given in:
// [minX, maxX] x [minY, maxY].
void ModulfeldRechteck(const RPunkt& a, const RPunkt& b, RPunkt& min, RPunkt& max);

// Every module start of the rectangle in rows from the bottom margin, each
// row from the left margin; a module is placed while its start lies inside.
// Modules reaching beyond the rectangle are left to the fitting test. Empty
// when the step is not above 0.
std::vector<TModulPlatz> ModulfeldPlaetze(const RPunkt& min, const RPunkt& max, const TModulfeldMasse& m);

// True when every corner of the module keeps at least the distance from
// every slanted edge of the face (an edge whose X and Y extents are both at
// least 0.01) and both ends of each slanted edge keep it from the module's
// box; also true for a distance not above 0, a face of fewer than three
// corners or a module without corners.
bool SchraegRandabstandOk(const TFlaeche& flachFlaeche, const TFlaeche& modul, double abstand);

// The fitting test of a dragged or filled module in the flattened face:
// true (not allowed) when a corner leaves the rectangle or the face, when
// a blocked area, a cut-out or an existing module of the face overlaps it
// (touching counts), or when the slanted-edge clearance fails.
bool ModulUnzulaessig(TFlaeche& modul, TFlaeche& rechteck, TFlaeche& flachFlaeche, double schraegAbstand);
