#pragma once
// What the roofer typed into an LV, carried over when the LV is made anew.
// Manual titles, and the titles taken from the general pool, are his as a
// whole and stay as they are. In the titles the generation makes, the
// positions he added and those he typed values into (both recorded in
// their parts lists, vubTitel.h) are taken out before the rebuild and put
// back after it: a typed quantity, unit price or text goes to the position
// the new LV made for the same Leistung and the same model object; an added
// position, or one the new LV has no counterpart for, goes back into its
// title. Typed values of a position whose model object is gone have nothing
// to go to: the rebuild drops them, and the question before it names them.

#include "foundation/GuidCompat.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TProjekt;
class TQivPersistent;
class TVubPosition;

struct TLVHandposition {
    QString Titel;
    std::unique_ptr<TVubPosition> Position;
};

struct TLVHandarbeit {
    std::vector<TLVHandposition> Positionen;
};

// Moves the hand work of the generated titles into `hand` (added to what it
// holds already).
void HandarbeitEntnehmen(TProjekt& projekt, TLVHandarbeit& hand);
// Puts it into the LV just made; `hand` is empty afterwards.
void HandarbeitEinsetzen(TProjekt& projekt, TLVHandarbeit& hand);
// "Titel: Position" for every position of the LV whose typed values a
// rebuild drops, because its model object is gone.
QStringList HandarbeitOhneObjekt(TProjekt& projekt);
// The hand work of a generation that was stopped, kept for the next one of
// the same project.
TLVHandarbeit& OffeneHandarbeit(const TProjekt& projekt);

// A pre-text the roofer deleted from the LV stays deleted. The project
// remembers it among its Leistung choices, as a choice for the pre-texts
// (main kind "Vortexte") of its pool file naming the Leistung's GUID; no
// later LV makes it again, and forgetting the variants keeps it.
void VortextGeloescht(TProjekt& projekt, const TVubPosition& position);
bool IstGeloeschterVortext(const TProjekt& projekt, const QString& datei, const TGUID& leistung);
// That record among the choices.
bool IstVortextStreichung(const TQivPersistent* auswahl);
