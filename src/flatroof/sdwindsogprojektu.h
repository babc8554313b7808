#pragma once
// The project as the pitched-roof wind-suction check sees it: the wind
// options, the tile data file, and the wind-suction objects (buildings whose
// roofs meet at a common edge) with their faces, reasons for a single proof
// and results. The view reads the model; the corner order of the faces it
// takes is recorded so that it can be put back when the check closes.

#include "flatroof/sdwindsogziegel.h"
#include "flatroof/windsogsteildachflaechenu.h"
#include "project/Windsogoptionen.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TDach;
class TFlaeche;
class TFDProtokoll;
class TQivPersistent;

// The inputs of one run.
struct TSWEingaben {
    qint32 Windzone = 2;
    qint32 Lage = 0;
    qint32 HoeheNN = 0;
    bool Durchstroemungshemmend = true;
    bool KleinstesRechteck = true;
    bool Aufrunden = false;
};

// The corner order of faces before the check rotated them; put back by
// Wiederherstellen (a face recorded twice keeps its first order).
class TSWEckenfolge {
public:
    void Merke(TFlaeche& f);
    void Wiederherstellen();

private:
    struct Eintrag {
        TFlaeche* Flaeche;
        std::vector<TQivPersistent*> Ecken;
    };
    std::vector<Eintrag> FEintraege;
};

struct TSWObjekt {
    std::vector<TDach*> Daecher; // not owned
    QString Name;
    TWSPunkte Punkte;
    double h = 0;
    bool hGesetzt = false;
    double Dachflaeche = 0;
    bool NeigungsbereichGefunden = false;
    double wkd = 0, Ziegellaenge = 0, Kopflaenge = 0;
    QStringList Gruende;
    std::vector<TFlaeche*> Flaechen; // parallel to Eingabe.Dachflaechen, not owned
    // Faces whose pitch lies in no pitch range of the tile (they took the first).
    std::vector<qint32> OhneNeigungsbereich;
    bool Aufliegend = false;
    bool Berechnet = false;
    TWSFEingabe Eingabe;
    TWSFErgebnis Ergebnis;
};
using TSWObjekte = std::vector<TSWObjekt>;

struct TSWProjekt {
    QString Fehler;
    TWindsogoptionen Optionen = TWindsogoptionen::Standard();
    TSWPl2Daten Pl2;
    TSWObjekte Objekte;
    qint32 AnzahlSteildachflaechen = 0;
    qint32 AnzahlFlachdachflaechen = 0;
    // Shared by the copies of the view.
    std::shared_ptr<TSWEckenfolge> Eckenfolge = std::make_shared<TSWEckenfolge>();
};

// The view of the current project; loads "Ziegel.pl2" into the data pool.
void LadeSWProjekt(TSWProjekt& p);
TSWEingaben GetEingabenAusProjekt(const TWindsogoptionen& optionen);
// Every object with the inputs and the tile; protokolle[i] (when there is
// one) receives object i's steps.
void RechneWSObjekte(TSWProjekt& p, const TSWEingaben& eingaben, const TSWZiegelDaten& ziegel,
                     const std::vector<TFDProtokoll*>& protokolle);

class TSWProjektkanten;

TSWObjekte SammleWSObjekte();
// Whether an edge of the project joins a face of b to one of c (faces
// being their buildings' direct children).
bool DaecherVerbunden(TDach* b, TDach* c);
// For each of the buildings, the others that DaecherVerbunden joins it to,
// from one walk over the typed edges (with repeats).
std::vector<std::vector<int>> BeruehrendeDaecher(const std::vector<TDach*>& daecher);
void SammleDachflaechen(TSWObjekt& o, const TSWZiegel& ziegel, TSWEckenfolge* eckenfolge = nullptr);
// The edges, when given, are the project's (for a run over many objects).
void PruefeWSObjekt(TSWObjekt& o, const TSWProjektkanten* kanten = nullptr);
void AddGrund(TSWObjekt& o, const QString& text);
double FlaechenmassGetMenge(const std::vector<TWSFPunkt3>& punkte, int letzter);
