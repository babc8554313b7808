#pragma once
// What the project's building intersection shares with the rest of the
// project: the joined name of merged buildings and the windows the
// buildings hold for their attic rooms.

#include <QString>
#include <vector>

class TCADBase;
class TDach;
class TProjekt;
struct RPunkt;

// The names split at " - " and joined again with " - ", each part once in
// the order of first appearance, blanks trimmed, empty parts dropped:
// "A - B" and "B - C" give "A - B - C".
QString VerbundenerGebaeudename(const QString& a, const QString& b);

// The roof windows and window combinations that the roof areas of the
// building's attic rooms hold (the room planners' results), in room order.
std::vector<TDach*> GehalteneFenster(const TDach& dach);

// The roof windows, openings and window combinations of the project's
// list that an area of one of the buildings holds, as it holds the windows
// it cuts, and that are none of the buildings themselves: those move and
// turn with their building. Fixed windows are left out; they go with the
// rooms that hold them.
std::vector<TDach*> FensterInGebaeuden(TProjekt& projekt, const std::vector<TCADBase*>& gebaeude);

// The held windows are also entries of the project's child list, but owned
// by their room areas: the project takes them out before it frees its children.
void GehalteneFensterAusListe(TProjekt& projekt);

// Buildings whose boxes in plan (their lowest and highest corners) are this
// close may meet in the intersection or share an edge: 0.1 m, far above the
// tolerances of both. An empty box or one not finite is near every other.
bool GebaeudeImPlanNahe(const RPunkt& minA, const RPunkt& maxA, const RPunkt& minB, const RPunkt& maxB);
