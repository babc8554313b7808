#pragma once
// Starting a roof-window planner on an attic room: which faces of a room can
// take windows, the clean-up of temporary corners before the planner runs,
// the planners' data files, and the dialogs the start opens (hooks, so tests
// record them).

#include <QString>
#include <functional>

class TCADBase;
class TFlaeche;
class TProjekt;
class TRaum;

// A roof face whose pitch allows windows (option bit 0 is kept only from 10°).
bool IstPlanbareDachflaeche(const TFlaeche& flaeche);
// Removes every corner that is temporary and lies in a face of the room,
// and every corner next to one, from the project's objects' children.
void EntferneTempPunkte(TProjekt& projekt, TRaum& raum);

// The planners' data: ORVIA's catalogue beside the program, Lukra's pool in
// the layer folder; each found without regard to case, empty when missing.
QString OrviaPlanerDatei();
QString LukraPlanerDatei();

// Position of the covering's roof-window code among the pool's covering
// values (negative: the covering names none); it is the assistant's covering choice.
inline constexpr int DachfensterCodeWert = 13;

struct TRaumplanerHooks {
    // The maker choice: 6 Lukra, 7 ORVIA, anything else cancel.
    std::function<int()> PlanerWahl;
    // Runs the ORVIA assistant modally for the room of the building with the
    // covering code; eindeckungFest locks the assistant's covering choice.
    std::function<void(TRaum& raum, TCADBase* gebaeude, int code, bool eindeckungFest)> Orvia;
};
// Filled with the program's dialogs; tests replace them.
extern TRaumplanerHooks RaumplanerHooks;
