#pragma once
// Setting outlets and high points on the project's gutter runs: how a
// clicked gutter point's type changes in either mode, the suggested
// distance of a point inserted on a segment, and the hooks through which
// the gutter dimensioning takes part.

#include "cad/aufmasskonstanten.h"
#include "cad/cadtypes.h"

#include <QString>
#include <functional>

class TProjekt;
class TRinne;
class TRinnenPunkt;

// The result of a click on a gutter point: the new type, or refused with
// the message of the mode.
struct TRinnenpunktWandlung {
    bool Erlaubt = false;
    TEntwaesserungspunktTyp Neu = epUnbekannt;
    QString Meldung;
};

// Outlet mode (ablauf) toggles a corner between plain and with outlet, a
// corner with a high point gets an outlet; high-point mode likewise.
TRinnenpunktWandlung RinnenpunktWandeln(TEntwaesserungspunktTyp alt, bool ablauf);
// "Der Typ des Rinnenpunktes wurde von %s nach %s gewandelt".
QString RinnenpunktWandlungMeldung(TEntwaesserungspunktTyp alt, TEntwaesserungspunktTyp neu);
// The types whose outlet data the outlet dialog asks for.
bool IstAblauffaehigerTyp(TEntwaesserungspunktTyp typ);

// The distance first offered for a new point on a segment of the length:
// half of it below 2 m, else 1 m.
QString RinnenablaufVorgabe(double segmentlaenge);
// The new point at the distance from p1 towards p2; beyond p2 when the
// distance exceeds the segment; p1 for a segment without length.
RPunkt RinnenablaufPosition(const RPunkt& p1, const RPunkt& p2, double abstand);

// What the gutter dimensioning offers the tool for one run. Unset members
// mean "not dimensioned", so that no run is dimensioned until they are set.
struct TRinnenDimDienste {
    std::function<bool(TRinne*)> IstDimensioniert;
    // Shows its own message and answers false when the result is not valid.
    std::function<bool(TRinne*)> ErgebnisGueltig;
    // The outlet data dialog of a point; neu: a new outlet, else editing.
    std::function<bool(TRinnenPunkt*, bool neu)> AblaufDialog;
    std::function<void(TRinne*)> NeuAuswerten;
    // The main window's "l/s": whether a run of the project can be
    // dimensioned, the defaults dialog (true when confirmed) and the
    // dimensioning dialog (true when it changed something).
    std::function<bool(TProjekt&)> HatSteildachRinnen;
    std::function<bool()> VorgabeDialog;
    std::function<bool()> Dialog;
};
TRinnenDimDienste& RinnenDimDienste();
bool RinneIstDimensioniert(TRinne* rinne);
