#pragma once
// What the project's building intersection shares with the rest of the
// project: the joined name of merged buildings and the windows the
// buildings hold for their attic rooms.

#include <QString>
#include <vector>

class TDach;
class TProjekt;

// The names split at " - " and joined again with " - ", each part once in
// the order of first appearance, blanks trimmed, empty parts dropped:
// "A - B" and "B - C" give "A - B - C".
QString VerbundenerGebaeudename(const QString& a, const QString& b);

// The roof windows and window combinations that the roof areas of the
// building's attic rooms hold (the room planners' results), in room order.
std::vector<TDach*> GehalteneFenster(const TDach& dach);

// The held windows are also entries of the project's child list, but owned
// by their room areas: the project takes them out before it frees its children.
void GehalteneFensterAusListe(TProjekt& projekt);
