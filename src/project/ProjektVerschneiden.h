#pragma once
// What the project's building intersection shares with the rest of the
// project: the joined name of merged buildings and the windows the
// buildings hold for their attic rooms, and what goes with moved buildings.

#include "foundation/cadfunctions.h"

#include <QString>
#include <vector>

class TCADBase;
class TDach;
class TGaube;
class TProjekt;

// The names split at " - " and joined again with " - ", each part once in
// the order of first appearance, blanks trimmed, empty parts dropped:
// "A - B" and "B - C" give "A - B - C".
QString VerbundenerGebaeudename(const QString& a, const QString& b);

// The roof windows and window combinations that the roof areas of the
// building's attic rooms hold (the room planners' results), in room order.
std::vector<TDach*> GehalteneFenster(const TDach& dach);

// What goes with buildings that are moved, turned or scaled: the dormers
// that stand on their roof faces, the roof windows, openings and window
// combinations of the project's list that an area of one of the buildings
// or of those dormers holds, as it holds the windows it cuts, and the
// chimneys whose head stands over one of those faces; marked or not, they
// keep their place on their face. Fixed objects are left out; fixed windows
// go with the rooms that hold them. Dormers come before windows, chimneys last.
struct TMitnahme {
    TDach* Objekt = nullptr;  // the dormer or window
    TDach* Traeger = nullptr; // the building or dormer whose face holds it
    // It goes rigidly with the buildings; else its dormer is one of the
    // buildings, placed anew by the command, and it follows that dormer.
    bool Starr = true;
};
std::vector<TMitnahme> Mitnahmen(TProjekt& projekt, const std::vector<TCADBase*>& gebaeude);
bool WirdMitgenommen(const std::vector<TMitnahme>& mitnahmen, const TCADBase* objekt);
// Appends to the moved objects what went with them, each once.
void MitnahmenAnfuegen(std::vector<TCADBase*>& bewegt, const std::vector<TMitnahme>& mitnahmen);

// Where a dormer stands: two corners of its unfitted build, which every move
// and turn takes along and no fitting changes.
struct TGaubenstand {
    RPunkt A{}, B{};
    bool Gueltig = false;
};
TGaubenstand GaubenstandVon(TGaube& gaube);
// The objects that follow the dormer go the way it went from `vorher` to
// where it stands now (the same turn about the vertical and shift) and are
// laid onto their faces again.
void DerGaubeFolgen(const std::vector<TMitnahme>& mitnahmen, TGaube& gaube, const TGaubenstand& vorher);
// Lays a window, opening or combination onto the face below it again.
void AufsDachLegen(TDach& fenster);
// A dormer the user moves by (dx, dy) in plan lands on the roof below:
// standing on a roof before, it keeps the place the move gives it; brought
// onto a roof, it is placed as it was built to be. What follows it follows.
void GaubeVersetzen(TGaube& gaube, double dx, double dy, TCADBase* partner, const std::vector<TMitnahme>& mitnahmen);

// The point a dormer standing on the building keeps when the building is
// scaled: where the building's wall under it, the roof face it stands on and
// the plane across them through the middle of its front meet. Moved by that
// point's way, the dormer keeps its height over the face and its front at the
// wall; false when the planes do not give the point.
bool GaubenAnker(TGaube& gaube, TDach& haus, RPunkt& anker);

// The held windows are also entries of the project's child list, but owned
// by their room areas: the project takes them out before it frees its children.
void GehalteneFensterAusListe(TProjekt& projekt);

// Buildings whose boxes in plan (their lowest and highest corners) are this
// close may meet in the intersection or share an edge: 0.1 m, far above the
// tolerances of both. An empty box or one not finite is near every other.
bool GebaeudeImPlanNahe(const RPunkt& minA, const RPunkt& maxA, const RPunkt& minB, const RPunkt& maxB);
