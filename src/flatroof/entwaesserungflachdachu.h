#pragma once
// The DIN 1986-100 verification of one flat-roof area: rain run-off,
// emergency run-off, gully capacity and count, catchment areas, emergency
// overflows or drains, overflow height, flooding height and the water depth
// at the high point. Pure functions of their arguments; every formula writes
// one step and every finding one message into the protocol (which may be
// null). Nothing raises: missing input is an error message and a stop.
// Units: m², l/(s·ha), l/s, mm (heights and widths), m (distances).

#include "flatroof/fdprotokollu.h"

#include <QString>
#include <vector>

using TEFDoubleArray = std::vector<double>;

struct TEFTieflinieOhneGully {
    QString Name;
    double Flaeche = 0;
};
using TEFTieflinienOhneGully = std::vector<TEFTieflinieOhneGully>;

struct TEFEingabe {
    double Flaeche = 0;
    double RegenR55 = 0;
    double RegenR5100 = 0;
    double BeiwertC = 1.0;
    bool BesondererSchutzbedarf = false;
    double AblaufleistungDA = 0;
    double StauhoeheDA = 0;
    bool KiesfangDA = false;
    bool LeistungMitKiesfangDA = false;
    qint32 AnzahlDAVorhanden = 0; // 0 or less: not compared
    TEFDoubleArray Einzugsflaechen;
    double FlaecheUnentwaessert = 0;
    TEFTieflinienOhneGully TieflinienOhneGully;
    bool MitNotueberlaeufen = false;
    qint32 AnzahlNot = 0;
    double AblaufleistungNA = 0;
    double StauhoeheNA = 0;
    bool KiesfangNA = false;
    double BreiteUeberlauf = 0;
    qint32 AnzahlNotHersteller = 0;
    double LeistungNotHersteller = 0;
    double StauhoeheNotHersteller = 0;
    double UeberflutungshoeheZul = 0; // 0 = not given
    double AbstandHochpunktNot = 0;   // 0 = not given
    double AbstandNotentwaesserungen = 0;
};

struct TEFUeberflutung {
    double Hoehe = 0;
    double Zulaessig = 0;
    bool Geprueft = false;
    bool Erfuellt = false;
    double Wasserlast = 0; // kg/m², as many as mm of water
};

struct TEFErgebnis {
    bool Berechnet = false;
    double Q = 0;
    double QNot = 0;
    double QDAWirksam = 0;
    qint32 AnzahlDAErforderlich = 0;
    bool AnzahlDAAusreichend = false;
    TEFDoubleArray QEinzug;
    bool EinzugErfuellt = true;
    double QNAWirksam = 0;
    qint32 AnzahlNAErforderlich = 0;
    qint32 AnzahlNot = 0;
    double QNotVorhanden = 0;
    bool NotErfuellt = false;
    double QW = 0;
    double StauhoeheNot = 0;
    TEFUeberflutung Ueberflutung;
    bool Gleichung8Bedingung = false;
    double WassertiefeHochpunkt = 0;
    bool Freigegeben = false;
    bool BesondererSchutzbedarf = false;
    bool KehleOhneGully = false;
    QString Sperrgrund;
};

void EFInitEingabe(TEFEingabe& eingabe);
// The four lengths from metres into millimetres.
void EFSetzeHoehen(TEFEingabe& eingabe, double hDA, double hNA, double hZul, double lW);
double EFMeterInMM(double x);

double EFRegenwasserabfluss(double r55, double c, double a, TFDProtokoll* protokoll);
double EFNotabfluss(double r55, double r5100, double c, double a, bool besondererSchutzbedarf,
                    TFDProtokoll* protokoll);
// element: "Dachablauf" or "Notablauf".
double EFAblaufleistung(double qDA, bool kiesfang, TFDProtokoll* protokoll, const QString& element,
                        bool leistungMitKiesfang);
// elemente: "Dachabläufe" or "Notabläufe". 0 when the capacity is missing.
qint32 EFAnzahlAblaeufe(double q, double qJeStueck, TFDProtokoll* protokoll, const QString& elemente);
// Equation (22) solved for h; 0 for L_W ≤ 0 or Q_W ≤ 0.
double EFUeberlaufhoehe(double qW, double lW, TFDProtokoll* protokoll);
double EFWassertiefeHochpunkt(double h, double abstandHochpunkt, double abstandNot, bool& bedingung,
                              TFDProtokoll* protokoll);
void EFUeberflutungshoehe(TEFUeberflutung& ergebnis, double hHaupt, double hNot, double hZul,
                          TFDProtokoll* protokoll);
void EFNachweis(TEFErgebnis& ergebnis, const TEFEingabe& eingabe, TFDProtokoll* protokoll);
