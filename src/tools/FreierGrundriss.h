#pragma once
// The geometry of the free ground plan: one wall with its roof strip per
// edge of a clockwise chain, the flat-roof variant's wall, the direction
// test and what the reversal needs of every wall. No window here.

#include "foundation/cadfunctions.h"

#include <vector>

class TCADBase;
class TDach;
class TFlaeche;
class TFlachDach;
class TFlachdachwand;

// The values of one wall of a pitched free ground plan.
struct TFreieWandWerte {
    double Traufhoehe = 3;
    double Neigung = 45;
    double Ueberstand = 0.6;
};

// Appends the wall from start to ende (both taken at z 0) and its roof strip
// to the building: the wall's corners end bottom, end top, start top, start
// bottom; the strip over the middle half of the wall, its eaves one overhang
// outside (left of the direction, the chain running clockwise) at the eaves
// height, its upper edge 5 cm inside. Returns the wall; strip is the strip.
TFlaeche* FreieWandAnfuegen(TDach& gebaeude, const RPunkt& start, const RPunkt& ende, const TFreieWandWerte& werte,
                            TFlaeche** strip = nullptr);

// The height of the wall's top: one metre above the eaves for pitches
// above 88 degrees, else where the roof plane stands over the wall line.
double FreieWandOberkante(const TFreieWandWerte& werte);

// True when the walls at 0, schritt, 2 schritt, ... of the list run
// counter-clockwise in plan (twice the signed area above 1e-6). False for
// fewer than three walls, a count no multiple of schritt, or elements that
// are not walls (with schritt 2 each followed by its roof strip; otherwise
// flat-roof walls).
bool IsUmrissGegenUhrzeigersinn(TCADBase* liste, int schritt);

// One wall of a built chain, read back for the reversal: its start A
// (its last corner) and end B (corner 0) and the values its strip shows.
struct TFreieWandAufnahme {
    RPunkt A, B;
    TFreieWandWerte Werte;
};
// The walls of a pitched free ground plan (wall and strip alternating).
std::vector<TFreieWandAufnahme> FreieWaendeLesen(TCADBase& gebaeude);

// The flat-roof variant: a wall of the kind and values of vorlage from
// start to ende, one metre above the deck; appended to the flat roof.
TFlachdachwand* FlachdachWandAnfuegen(TFlachDach& gebaeude, const RPunkt& start, const RPunkt& ende,
                                      const TFlachdachwand& vorlage, double deckhoehe);

// The wall values of quelle into ziel through the setters, kind first.
void FlachdachWandWerteKopieren(TFlachdachwand& ziel, const TFlachdachwand& quelle);

// The flat roof's walls rebuilt from the last to the first, each with its
// corners reversed and its own values, so the outline runs the other way;
// the old walls are freed. Returns the new first wall (none without walls).
TFlachdachwand* FlachdachUmrissUmdrehen(TFlachDach& gebaeude);

// Solves the chain: the walls and strips give only their planes, so their
// corners go first (the solving compares the covered plan with the one
// before and would take the strips' for it).
void FreienGrundrissAusmitteln(TDach& gebaeude);
