#pragma once
// Wind-suction areas of the roof faces of one pitched-roof wind-suction
// object: every face is developed into its own plane and divided into edge
// strips, inner region and hip faces; overlaps go to the stronger suction,
// and area, tiles and clamps are summed per clamping scheme. Plain records
// and plane polygons only: no CAD object is read or changed.
#include "flatroof/sdwindsogflaeche.h"
#include "flatroof/sdwindsoggeometrie.h"
#include "flatroof/sdwindsoggrundlagen.h"
#include "flatroof/sdwindsogziegel.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

class TFDProtokoll;

struct TWSFPunkt3 {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

using TWSFPolygone = std::vector<TWSPunkte>; // the convex pieces of one area
using TIntArray = std::vector<qint32>;

// Plane frame of a face: a plane point (x, y) lies at Ursprung + x·u + y·v.
struct TWSFEbene {
    TWSFPunkt3 Ursprung;
    TWSFPunkt3 u;
    TWSFPunkt3 v;
};

struct TWSFDachflaeche {
    QString Name;
    std::vector<TWSFPunkt3> Punkte;
    std::vector<TWSKantenTyp> Kantentypen; // edge i runs from corner i to i+1
    std::vector<bool> UseWindsog;          // a missing entry counts as true
    bool Walm = false;
    bool MitPultfirst = false;
    bool Lagerkehle = false;
    double Dachneigung = 0;
    double Sparrenlaenge = 0;
    QString Neigungsbereich;
    double DecklaengeMax = 0;
    double DecklaengeMin = 0;
};

// Points in space and the index of the last one → area in m².
using TWSFFlaechenmass = std::function<double(const std::vector<TWSFPunkt3>&, int)>;

struct TWSFEingabe {
    TWSObjekt Objekt;
    TWSOptionen Optionen;
    TWSZiegelmasse Ziegel;
    TWSCpeTabelle CpeTabelle;
    std::vector<TWSFDachflaeche> Dachflaechen;
    double DachflaecheGesamt = 0; // > 0 replaces the sum of the developed faces
    TWSFFlaechenmass Flaechenmass; // empty: measured in the plane
};

struct TWSFWindsogflaeche {
    qint32 Dachflaeche = 0;
    TWSKantenTyp Kantentyp = wkUnbekannt;
    TWSKantenTyp Wertekantentyp = wkUnbekannt;
    qint32 Bereich = 0;
    bool Innenbereichswerte = false;
    TWSFPolygone Polygone;
    double Flaechenmass = 0;
    double FlaecheGeo = 0;
    double FlaecheAnfang = 0;
    TWSAbstand Abstand;
    TWSFlaecheErgebnis Ergebnis;
};

struct TWSFKantenAbstand {
    TWSKantenTyp Kantentyp = wkUnbekannt;
    qint32 Dachflaeche = 0;
    TWSAbstand Abstand;
};

struct TWSFErgebnis {
    bool Ok = false;
    QString Meldung;
    std::vector<TWSFWindsogflaeche> Flaechen;
    std::vector<TWSFKantenAbstand> Kantenabstaende;
    std::vector<double> MittlereDecklaengen;
    std::array<double, 4> SchemaFlaeche{};
    std::array<double, 4> SchemaFlaecheGeo{};
    qint32 AnzahlMehrteilig = 0;
    std::array<double, 4> SchemaZiegelRoh{};
    std::array<qint32, 4> SchemaZiegel{};
    std::array<qint32, 4> SchemaKlammern{};
    double FlaecheGesamt = 0;
    qint32 ZiegelGesamt = 0;
    qint32 KlammernGesamt = 0;
    double Dachflaeche = 0;
    double EntfallenFlaeche = 0;
    qint32 EntfallenAnzahl = 0;
    bool Dachdurchdringungen = false;
};

// Plane-polygon toolkit. Polygons are closed; counter-clockwise is positive.
double GetPolygonFlaeche(const TWSPunkte& p);
double GetPolygoneFlaeche(const TWSFPolygone& p);
// Near points and a closing duplicate dropped; empty for slivers.
TWSPunkte BereinigePolygon(const TWSPunkte& p);
// The part where a·x + b·y + c ≥ 0.
TWSPunkte SchneideHalbebene(const TWSPunkte& p, double a, double b, double c);
// The pieces of s outside the convex, counter-clockwise c.
TWSFPolygone ZieheKonvexAb(const TWSPunkte& s, const TWSPunkte& c);
// Convex and counter-clockwise.
bool IstKonvex(const TWSPunkte& p);
// Develops a polygon in space into its plane, always counter-clockwise.
bool ProjiziereInEbene(const std::vector<TWSFPunkt3>& punkte, TWSFEbene& ebene, TWSPunkte& p, QString& fehler);
bool PolygonInEbene(const std::vector<TWSFPunkt3>& punkte, TWSPunkte& p, QString& fehler);
// Degrees, 0 to under 360; under 180 at a convex corner of a counter-clockwise polygon.
double GetPolygonInnenwinkel(const TWSPunkte& p, int i);
bool HatGemeinsameKante(const TWSPunkte& a, const TWSPunkte& b);
// Groups connected through common edges, numbered in order of first occurrence.
int GruppiereNachKanten(const TWSFPolygone& polygone, TIntArray& gruppen);
double GetAbstandPunktStrecke(const TWSPunkt& p, const TWSPunkt& a, const TWSPunkt& b);
bool BeruehrenSich(const TWSFPolygone& a, const TWSFPolygone& b);

// "ohne", "1:1", "1:2", "1:3", else "?".
QString KlammerSchemaName(qint32 schema);
// Tiles of a raw sum: rounded up, a sum within 1e-9 of a whole number stays.
qint32 ZiegelAufgerundet(double roh);

// Tiles, clamps and totals from the scheme areas and raw tile sums; each
// scheme area enters the total through `runde`.
void WSFSchemaSummen(TWSFErgebnis& ergebnis, double (*runde)(double));

// The whole calculation of one object; the result is overwritten.
void CreateWindsogFlaechen(TWSFErgebnis& ergebnis, const TWSFEingabe& eingabe, TFDProtokoll* protokoll);

// The second half on areas already laid: overlap removal, small areas,
// order, inner-region test and the sums per scheme.
void WSFBereinigeUndSumme(TWSFErgebnis& ergebnis, const TWSFEingabe& eingabe, TFDProtokoll* protokoll);
