#pragma once
// The vocabulary and small formulas of the pitched-roof wind-suction check
// (tile clamping): edge kinds with their names and ranges, the inputs of one
// object, the tile's dimensions, velocity pressure, altitude factors, the
// pressure-equalisation factor, the suction formula, the mean cover length
// and the rounding helpers. Pure functions: none raises, none keeps state.

#include "cad/aufmasskonstanten.h"

#include <QString>
#include <QtGlobal>

enum TWSKantenTyp : quint8 {
    wkUnbekannt,
    wkWalm,
    wkOrtLinks,
    wkInnenOrtLinks,
    wkSteigOrtLinks,
    wkOrtRechts,
    wkSteigOrtRechts,
    wkInnenOrtRechts,
    wkWandanschlussFirst,
    wkWandanschlussLinks,
    wkWandanschlussRechts,
    wkWandanschlussSchraegLinks,
    wkWandanschlussSchraegRechts,
    wkOrtgang,
    wkGrat,
    wkBruch,
    wkBruchSchraegLinks,
    wkBruchSchraegRechts,
    wkLagerkehle,
    wkMansardknick,
    wkTraufe,
    wkSteigtraufeLinks,
    wkSteigtraufeRechts,
    wkFirst,
    wkPult,
    wkSteigpultLinks,
    wkSteigpultRechts,
    wkKehle,
    wkSonstige,
};
inline constexpr int WSKantenTypAnzahl = 29;

// The display name (untranslated, as protocols and messages use it).
QString WSKantenTypName(TWSKantenTyp typ);
// Range 1 to 4: the row block of the pressure coefficients.
qint32 GetBereich(TWSKantenTyp typ);
// The kind of a CAD edge type; every type without a kind of its own is wkSonstige.
TWSKantenTyp WSKantentyp(TKantentyp typ);
// Whether the calculation handles the kind (the oblique breaks, the support
// valley, the mansard kink and other edges it does not).
bool WSKantenTypBerechnet(TWSKantenTyp typ);

// 0 "Binnenland", 1 "Küste und Inseln der Ostsee", else "?".
QString GetLageName(qint32 lage);

// The inputs of one wind-suction object as the clamping calculation sees them.
struct TWSOptionen {
    qint32 Windzone = 0;
    qint32 Lage = 0;
    qint32 HoeheNN = 0; // whole metres
    bool Durchstroemungshemmend = true;
    double Haltekraft = 0; // kN, one clamp
    bool LangeTexte = true;
    bool HoehenfaktorAlt = false;
};

// The tile's dimensions; 0 = not known.
struct TWSZiegelmasse {
    double Deckbreite = 0;
    double DeckbreiteOrtgangLinks = 0;
    double DeckbreiteOrtgangRechts = 0;
    double DecklaengeMin = 0;
    double DecklaengeMax = 0;
    double Gewicht = 0; // kg per tile
    double wkd = 0;     // kN/m²; 0 = compute it
    double Ziegellaenge = 0;
    double Kopflaenge = 0;
};

// 0 up to 10 m, 1 up to 18 m, 2 up to 25 m, −1 above and for no number.
qint32 GetHoehenstufe(double h);
// q from the standard's table at the upper bound of the height step.
bool GetGeschwindigkeitsdruck(qint32 windzone, qint32 lage, double h, double& q, QString& fehler);
// The rule's altitude factor: 1 up to 800 m, H/1000 + 0,2 up to 1100 m.
bool GetHoehenfaktor(qint32 hoeheNN, double& faktor, QString& fehler);
// The increment of the earlier formula, 0,2 · H/1000 above 800 m.
bool GetErhoehungsfaktor(qint32 hoeheNN, double& erhoehung, QString& fehler);
// The factor the suction uses. With the earlier formula asked for, the
// larger of the two: between 1000 and 1100 m the earlier one lies below the
// standard's and would understate the suction.
double HoehenfaktorInGebrauch(double regel, double alt, bool mitAlt);
double GetDruckausgleichsfaktor(bool durchstroemungshemmend);
// 1,35 · cpe · q · altitude factor · pressure equalisation, kN/m² (negative for suction).
double WindsogFormel(double cpe, double q, double hoehenfaktor, double druckausgleichsfaktor);

// Rows of tiles over a length: the quotient rounded up; a quotient that is a
// whole number within 1e-9 stays. 0 for no positive quotient.
qint32 ReihenAufgerundet(double laenge, double decklaenge);
// The rafter divided into whole rows of at most the largest cover length,
// never below the smallest; 0 without rafter or cover length.
double GetMittlereDecklaenge(double sparrenlaenge, double decklaengeMax, double decklaengeMin);

// x itself when whole, else rounded up.
qint32 RundeAuf(double x);
// Four decimals; NaN gives 0.
double Runde4(double x);
// a − 0,0001 < b < a + 0,0001.
bool IstGleich(double a, double b);
