#pragma once
// Wind suction and clamping scheme of one wind-suction area of a pitched
// roof: velocity pressure, altitude factor, external pressure coefficient,
// suction, mean cover length, tile weight, remaining suction and the
// clamping scheme, each step written into the object's protocol.

#include "flatroof/sdwindsoggeometrie.h"
#include "flatroof/sdwindsoggrundlagen.h"
#include "flatroof/sdwindsogziegel.h"

#include <QString>

class TFDProtokoll;

struct TWSFlaeche {
    QString Name; // empty: the kind's display name
    TWSKantenTyp Kantentyp = wkUnbekannt;
    bool MitPultfirst = false;
    bool Lagerkehle = false;
    double Dachneigung = 0;
    double Sparrenlaenge = 0;
    double Decklaenge = 0; // > 0 is used as it is
};

struct TWSFlaecheErgebnis {
    bool Ok = false;
    QString Meldung;
    qint32 Bereich = 0;
    double q = 0;
    double cpe = 0;
    bool CpeGefunden = false;
    double ErhoehungAlt = 0;
    double HoehenfaktorAlt = 1;
    double Hoehenfaktor = 1; // in use
    double Druckausgleichsfaktor = 0.5;
    double Windsog = 0; // negative = suction
    double WindsogAlt = 0;
    double Decklaenge = 0;
    double ZiegelJeM2 = 0;
    double GewichtJeM2 = 0;
    double GewichtCos = 0;
    double Rest = 0;
    double Vereinfacht = 0;
    bool KlammerOk = false;
    qint32 Schema = -1; // 0 none, 1 every tile, 2 every second, 3 every third
    double wkd = 0;
    double Abhebewiderstand = 0;
    double ZiegelJeKlammer = 0;
};

// Only h of the object is read.
void GetWindsog(TWSFlaecheErgebnis& ergebnis, const TWSObjekt& objekt, const TWSOptionen& optionen,
                const TWSZiegelmasse& ziegel, const TWSCpeTabelle& cpe, const TWSFlaeche& flaeche,
                TFDProtokoll* protokoll);

// The clamping scheme for that many tiles per clamp (its magnitude): below 2
// every tile, below 3 every second, else every third; −1 below one tile.
qint32 KlammerschemaFuerZiegelJeKlammer(double ziegelJeKlammer);
