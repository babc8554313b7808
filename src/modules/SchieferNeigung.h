#pragma once
// The pitch ranges of the coverings laid in courses: per covering kind a
// fixed table that gives a face's range text, sorting, head lap, split
// thickness and stone size by its pitch. The pitch is rounded to four
// decimals first, and a bound belongs to the range that starts at it.

#include <QString>

struct TNeigungsbereich {
    QString Bereich;       // "Neigungsbereich"
    QString Sortierung;    // "Sortierungen Altdeutsch"; empty for Altdeutsch
    QString Ueberdeckung;  // "Überdeckung in mm"; Universal only
    QString Spaltstaerke;  // "Spaltstärke in mm"
    double SortHoehe = 0;  // m; Universal and Schuppen only
    double SortBreite = 0; // m
};

TNeigungsbereich NeigungsbereichAltdeutschZeile(double neigung);
TNeigungsbereich NeigungsbereichUniversalZeile(double neigung);
TNeigungsbereich NeigungsbereichSchuppenZeile(double neigung);

// Set the project variables of the face's row and return its range text,
// which the caller stores as "Neigungsbereich".
QString NeigungsbereichAltdeutsch(double neigung);
QString NeigungsbereichUniversal(double neigung);
QString NeigungsbereichSchuppen(double neigung);

// The split thickness of an Altdeutsch sorting by its index ("1/1" = 0).
QString SpaltstaerkeAltdeutsch(int sortierung);
