#pragma once
// The plan geometry of the flat-roof drainage check (metres on the model's X
// and Y) and its rules: gully spacing (3), outlet and emergency drainage per
// sub-area (5), no low point without a gully (6) and the flange distance from
// the edge (6a). Each rule fills a TPRErgebnis and writes one step and its
// messages; violations are collected completely. Nothing raises.

#include "flatroof/fdprotokollu.h"

#include <QString>
#include <vector>

struct TPRPunkt {
    double X = 0;
    double Y = 0;
};
using TPRPunktListe = std::vector<TPRPunkt>;
using TPRPolygon = std::vector<TPRPunkt>; // closed implicitly, last to first

struct TPRKehle {
    TPRPunkt A, B;
    double HoeheA = 0;
    double HoeheB = 0;
};
using TPRKehlenListe = std::vector<TPRKehle>;

struct TPRStrecke {
    TPRPunkt A, B;
};
using TPRStreckenListe = std::vector<TPRStrecke>;

struct TPRGully {
    QString Name;
    TPRPunkt Punkt;
    double Flanschradius = 0; // half the flange size, 0 = not given
    bool Attikaablauf = false;
    qint32 Teilflaeche = 0;
};

struct TPRDurchdringung {
    QString Name;
    TPRPolygon Umriss; // corners, or only the centre of a round one
    bool Fluessigkunststoff = false;
    double Radius = 0; // round ones; 0 for rectangular ones
};

struct TPRTeilflaeche {
    QString Name;
    qint32 AnzahlAblaeufe = 0;
    qint32 AnzahlNot = 0;
    bool DurchBewegungsfuge = false;
    bool UeberRinnen = false;
};

struct TPRErgebnis {
    qint32 Nr = 0;
    QString Titel;
    bool Geprueft = false;
    bool Erfuellt = false;
    qint32 Anzahl = 0;
    qint32 Verstoesse = 0;
    double Messwert = 0;
    double Grenzwert = 0;
    QString Details;
};

// The program defaults of the rules; users copy them and change nothing.
struct TPRVorgaben {
    double GullyAbstandMax = 20.0;
    double Fangradius = 0.01;
    double TiefpunktGullyAbstandMax = 0.50;
    double FlanschAbstandMin = 0.30;
    double DruckhoeheErsatz = 0.02;
};
void PRVorgabenInit(TPRVorgaben& vorgaben);

TPRPunkt PRPunkt(double x, double y);
double PRAbstand(const TPRPunkt& a, const TPRPunkt& b);
double PRAbstandPunktStrecke(const TPRPunkt& p, const TPRPunkt& a, const TPRPunkt& b);
// Least distance to the closed outline; the largest double for no point.
double PRAbstandPunktPolygon(const TPRPunkt& p, const TPRPolygon& polygon);
// Strictly inside: a point within 1e-9 m of the outline is outside.
bool PRPunktInPolygon(const TPRPunkt& p, const TPRPolygon& polygon);
TPRGully PRGully(const QString& name, double x, double y, double flanschradius, qint32 teilflaeche,
                 bool attikaablauf);
TPRDurchdringung PRDurchdringung(const QString& name, const std::vector<TPRPunkt>& punkte, bool fluessigkunststoff,
                                 double radius);

// The lower ends where at least n sloped valleys (n below 1 counts as 1)
// meet and no valley runs on; in the order of their first appearance.
void PRTiefpunkteAusKehlen(TPRPunktListe& tiefpunkte, const TPRKehlenListe& kehlen, int n);
// The straight way from the low point p to the gully g crosses a ridge line;
// a ridge that only touches either end does not.
bool PRGratDazwischen(const TPRPunkt& p, const TPRPunkt& g, const std::vector<TPRStrecke>& grate);
// True when a gully serves the low point: within the limit and, with ridges,
// none in between. `naechster` is the nearest distance (largest double
// without gully); `gratDazwischen` tells that a near gully lay behind a ridge.
bool PRGullyFuerTiefpunkt(const TPRPunkt& tiefpunkt, const std::vector<TPRGully>& gullys,
                          const std::vector<TPRStrecke>& grate, bool mitGraten, const TPRVorgaben& vorgaben,
                          double& naechster, bool& gratDazwischen);

void PRErgebnisInit(TPRErgebnis& e, qint32 nr, const QString& titel, double grenzwert);
void PRVerstoss(TPRErgebnis& e, const QString& element);
// The verdict, the rule's step and, unless violated, its note. `nrText`
// replaces the number in the texts when given ("6a").
void PRErgebnisAbschluss(TPRErgebnis& e, TFDProtokoll* protokoll, const QString& eingaben, const QString& formel,
                         const QString& normstelle, const QString& ergebnistext, const QString& zusatz,
                         const QString& nrText = QString());

void PRRegelGullyabstand(TPRErgebnis& e, const std::vector<TPRGully>& gullys, const TPRVorgaben& vorgaben,
                         TFDProtokoll* protokoll);
void PRRegelTeilflaechen(TPRErgebnis& e, const std::vector<TPRTeilflaeche>& teilflaechen, TFDProtokoll* protokoll);
// Distances only: the ridge lines are not known.
void PRRegelTiefpunkte(TPRErgebnis& e, const std::vector<TPRPunkt>& tiefpunkte, const std::vector<TPRGully>& gullys,
                       const TPRVorgaben& vorgaben, TFDProtokoll* protokoll);
void PRRegelTiefpunkte(TPRErgebnis& e, const std::vector<TPRPunkt>& tiefpunkte, const std::vector<TPRGully>& gullys,
                       const std::vector<TPRStrecke>& grate, const TPRVorgaben& vorgaben, TFDProtokoll* protokoll);
void PRRegelFlanschabstand(TPRErgebnis& e, const std::vector<TPRGully>& gullys, const TPRPolygon& kontur,
                           const TPRVorgaben& vorgaben, TFDProtokoll* protokoll);
