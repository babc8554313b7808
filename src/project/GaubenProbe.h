#pragma once
// The live dormer check: the roof face last clicked in the placement box, the
// trial placement of the typed dormer on it, and the placement by click.
// Model only; the input pages draw the results and show the messages.

#include "building/Gaube.h"
#include "project/ProjektVerschneiden.h"

#include <QString>
#include <memory>
#include <vector>

class TProjekt;
class TFlaeche;

// Held once for the program, not per page.
struct TGaubenLiveZustand {
    bool KlickGueltig = false;
    int KlickHaus = 0;    // building index among the project's children
    int KlickFlaeche = 0; // face index among that building's children
    RPunkt KlickPunkt{};  // on the face's plane, model coordinates
    double KlickNeigung = 0; // degrees; 0 = none, else strictly between 0 and 90
    QString ProbeSchluessel;
    std::unique_ptr<TCADBase> ProbeFlaechen;     // clones of the placed dormer's areas
    std::unique_ptr<TFlaeche> ProbeDachflaeche; // clone of the face after the trial
    TGaubenKantenTrefferArray ProbeTreffer;
    int ProbeFehlend = -1; // edges missing the face; -1 = no result

    void ProbeVerwerfen();
};

TGaubenLiveZustand& GaubenLive();

// The main-roof pitch the dormer is checked against and where it comes
// from; 0 and an empty text when the project offers none.
double GetHauptdachNeigung(QString& quelle);

// The key of a trial: class, project, click and every value.
QString GaubenProbeSchluessel(const TGaube& gaube);

// The trial placement of a clone on the clicked face of the current
// project, in a temporary project clone; the current project is as before.
bool PlatziereGaubeProbeweise(TGaube& gaube);
// Runs the trial when the key changed since the last one; answers whether
// a trial result is there.
bool GaubenProbeAktualisieren(TGaube& gaube);

// A clone of the dormer bound to the face and built again from the
// dormer's values, its areas saved as originals; none when the build fails.
std::unique_ptr<TGaube> GaubeFuerFlaeche(const TGaube& vorlage, TFlaeche* flaeche);
// Moves the dormer horizontally so that its reference point lies above w,
// adds it to the project and places it with its anchor at w.
void GaubeAnPunktSetzen(TGaube* gaube, TCADBase& projekt, const RPunkt& w);

// The outcome of a click on a roof face of the placement box.
struct TGaubenKlick {
    bool Gesetzt = false;
    int Fehlend = 0;    // edges that miss the face
    int Kanten = 0;     // edge records checked
    int Ausserhalb = 0; // walls of the dormer not standing over the house
    std::unique_ptr<TProjekt> Projekt; // the clone with the placed dormer, intersected
    TGaube* Gaube = nullptr;           // the placed dormer, a child of Projekt
    RPunkt Position{};                 // the dormer's reference point
    double Drehung = 0;                // turn about the vertical, degrees
};

// The warning of a refused placement.
QString GaubeAbgelehntText(int fehlend, int kanten);
// The warning of a placement refused for walls beyond the house's walls.
QString GaubeAusserhalbText();

// A dormer before it is moved alone: where it stands, the roof face under it
// (none beside every roof) and the corners of its fitted areas.
struct TGaubeVorher {
    TGaubenstand Stand;
    TFlaeche* Flaeche = nullptr;
    std::vector<std::vector<RPunkt>> Koerper;
};
TGaubeVorher GaubeVorher(TGaube& gaube);
// A dormer that stood on a roof, moved alone by the typed plan offset
// (dx, dy): why it cannot stand where the move placed it, else empty. On the
// same face it must be the same dormer, moved. Its front stays at the house
// wall, so it goes only along the wall: `entlang` is how far it went, less
// than the offset when the wall kept it from the rest.
QString GaubeVersetztPruefen(TGaube& gaube, const TGaubeVorher& vorher, double dx, double dy, double& entlang);
// The note of a move the house wall shortened to the way along it.
QString GaubeNurEntlangText(double entlang);

// Places the dormer on the face (an area of klon) at w: updates the click
// state, checks the edges and that its walls stand over the house and,
// when they do, intersects klon and hands it back with the dormer in it. A refused placement hands back
// no project; the real project is never touched.
TGaubenKlick GaubeAufFlaecheKlicken(const TGaube& vorlage, std::unique_ptr<TProjekt> klon, TFlaeche* flaeche,
                                     const RPunkt& w);

// The typed dormer where the last "place only" click put it, placed and
// checked as that click placed it, in a clone of the project: the dormer
// the insertion takes. Without a valid click nothing is placed.
TGaubenKlick GaubeAnGemerkteStelle(const TGaube& vorlage, TProjekt& projekt);
