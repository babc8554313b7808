#pragma once
// Buildings for the solving tests, made the way the generators make them:
// from a footprint, a wall and a roof plane per side through TFlaeche.Init.

#include "building/Dach.h"
#include "cad/Flaeche.h"

#include <memory>
#include <vector>

namespace dachtest {

struct Planpunkt {
    double x, y;
};

// One side's roof plane: pitch (degrees) and eaves height.
struct Seite {
    double neigung = 45;
    double traufhoehe = 3;
};

// The footprint (plan corners counter-clockwise, so the planes rise to
// the left of each side) with a wall per side (vertical plane on the side
// at height 0, all walls first, the first side's first and the others
// following clockwise) and a roof plane per side whose eaves line
// is the side moved out by the overhang. seiten holds one entry per side,
// or one for all.
std::unique_ptr<TDach> DachAusGrundriss(const std::vector<Planpunkt>& grundriss, const std::vector<Seite>& seiten,
                                        double ueberstand, bool mitWaenden = true);
inline std::unique_ptr<TDach> DachAusGrundriss(const std::vector<Planpunkt>& grundriss, double neigung = 45,
                                               double traufhoehe = 3, double ueberstand = 0.5)
{
    return DachAusGrundriss(grundriss, {Seite{neigung, traufhoehe}}, ueberstand);
}

// The footprint moved out by the overhang (sides parallel, corners where
// neighbouring moved sides meet).
std::vector<Planpunkt> Traufring(const std::vector<Planpunkt>& grundriss, double ueberstand);

// The plan area (positive counter-clockwise).
double Planflaeche(const std::vector<Planpunkt>& ring);
double Planflaeche(const TFlaeche& f);

// A rectangle of length l along X and width b, from the origin.
std::vector<Planpunkt> Rechteck(double l, double b);
// A comb: a back of length l and depth 4 with `zaehne` teeth of 2 m width
// and 3 m length in front, 2 m apart; 4 * zaehne corners.
std::vector<Planpunkt> Kamm(int zaehne);

// The roof areas of the building (type ftDach), in child order.
std::vector<TFlaeche*> Dachflaechen(const TCADBase& dach);
// The corners of an area as positions.
std::vector<RPunkt> Ecken(const TFlaeche& f);
// The same corners in the same cyclic order, starting anywhere (within 1e-4).
bool GleicherUmlauf(const std::vector<RPunkt>& a, const std::vector<RPunkt>& b);

// The corners of every area of the list, area by area.
std::vector<std::vector<RPunkt>> AlleEcken(const TCADBase& liste);
// Corner by corner in the same order (within 1e-4).
bool GleicheEcken(const std::vector<std::vector<RPunkt>>& a, const std::vector<std::vector<RPunkt>>& b);

} // namespace dachtest
