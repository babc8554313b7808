#pragma once
// What the roof-window assistant takes over from the project when it opens
// on a room, and the light of the windows planned there: the room's earlier
// selection brought back with its windows, and the light of placed and of
// chosen windows that the light table and the gauges take off the demand.

#include "foundation/cadfunctions.h"

#include <functional>
#include <vector>

class TCADBase;
class TDachFenster;
class TFlaeche;
class TQivPersistent;
class TRaum;
class TSelItem;
class TVubBase;

namespace orviaassistent {

// Calls the action for every roof face of the room.
void FuerDachflaechen(TRaum& raum, const std::function<void(TFlaeche&)>& aktion);
// Calls the action for every window in the combination list of the face.
void FuerFenster(TFlaeche& flaeche, const std::function<void(TDachFenster&)>& aktion);

// The window items of the list at any depth, parents before their children.
void SammleSelItems(TQivPersistent& eintrag, std::vector<TSelItem*>& posten);

// Brings the room's earlier planning back: the window combinations of its
// faces are dissolved into their windows, the room's selection items move
// into `ziel` (their LV positions and flashing items dropped, they are
// computed again) and each item gets the windows of its number back. True
// when an item found a roof face that carries windows: the covering and the
// gutter can no longer change.
bool HoleFruerePlanung(TRaum& raum, TVubBase& ziel);

// The light area of the windows placed on the faces of the room (only on
// `nurFlaeche` when given); windows of a solar item do not count.
double PlatziertesLicht(TRaum& raum, const TFlaeche* nurFlaeche = nullptr);
// The light area of the chosen window items in the list, at any depth, by
// their quantities.
double GewaehltesLicht(const TVubBase& liste);

// --- the current roof face ------------------------------------------------------------------

// The first face of the building, in child order, that holds every corner
// of the roof face (the border counts); none when none does.
TFlaeche* Gebaeudeflaeche(TCADBase& gebaeude, TFlaeche& dach);
// The room's wall under the eaves of the roof face: among the walls facing
// the same way (or the opposite way) that meet the face, the one whose
// meeting point lies lowest; none when no wall meets it.
TFlaeche* Kniestockwand(TRaum& raum, TFlaeche& dach);
// The highest corner of the wall above the room's floor.
double Kniestockhoehe(TFlaeche& wand, double fussbodenhoehe);

// The offset with which a flat copy of the building face lies in the XY plane.
RPunkt Flachlegeversatz(TFlaeche& gebaeudeflaeche);
// An object into the flat system of the building face (moved by minus its
// reference point, turned by minus its angles, moved by the offset), and back.
void ModellZuFlach(TCADBase& objekt, TFlaeche& gebaeudeflaeche, const RPunkt& versatz);
void FlachZuModell(TCADBase& objekt, TFlaeche& gebaeudeflaeche, const RPunkt& versatz);
// The windows of the roof face into the flat system of the building face
// (the placement works there) and back into the model.
void FensterFlachlegen(TFlaeche& dach, TFlaeche& gebaeudeflaeche);
void FensterZurueck(TFlaeche& dach, TFlaeche& gebaeudeflaeche);

} // namespace orviaassistent
