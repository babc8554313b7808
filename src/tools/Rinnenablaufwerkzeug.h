#pragma once
// The tool of "Neuen Ablauf einfügen" and "Neuen Hochpunkt einfügen": a
// click on a gutter point gives or takes its outlet (or high point), in the
// outlet mode a click on an inserted outlet edits its data, and a click on
// a gutter segment inserts a new point at a typed distance from the nearer
// end. The main window hands in its picking and its redraws.

#include "cad/cadtypes.h"

#include <functional>

class TProjekt;
class TRinne;
class TRinnenPunkt;

// The project's gutter run holding the point; none when none does.
TRinne* FindRinneZuPunkt(TProjekt& projekt, const TRinnenPunkt* punkt);

class TRinnenablaufWerkzeug {
public:
    bool AblaufModus = true; // false: high points
    TProjekt* Projekt = nullptr;
    // The gutter point under the mouse (gutter-point pick mode).
    std::function<TRinnenPunkt*(int x, int y)> PunktTreffer;
    // The gutter run under the mouse (gutter-run pick mode).
    std::function<TRinne*(int x, int y)> RinnenTreffer;
    // Whether the segment a-b lies under the mouse (edge pick mode); the
    // segment's point nearest to the mouse when it does.
    std::function<bool(const RPunkt& a, const RPunkt& b, int x, int y, RPunkt& naechster)> StreckenTreffer;
    std::function<void(const QString& beschreibung)> SaveForUndo;
    std::function<void()> Neuzeichnen;
    // Refreshes the project and rebuilds the take-off tree.
    std::function<void()> Aktualisieren;
    // Recomputes the gutters.
    std::function<void()> StartRinnenEingabe;

    void MouseDown(int x, int y);

private:
    void PunktGeklickt(TRinnenPunkt* p);
    void StreckeGeklickt(TRinne* rinne, int x, int y);
    void HandgesetztMerken(TRinnenPunkt* p);
    bool ErgebnisUngueltig(TRinne* rinne);
};
