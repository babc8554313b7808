#pragma once
// The gutter calculation of eaves: hanging half-round gutters that count as
// level, sized after DIN 1986-100 and DIN EN 12056-3. A drainage system
// (`TESAnlage`) holds eaves, each with its gutter line in plan, the roof faces
// and point inflows draining into it, given high points and outlets with
// downpipes and targets. The gutter is cut at its water divides into sections;
// gutter, outlets and downpipes are checked per section, outlets hand their
// water down to lower eaves, and every section and eaves turns green or red
// with its reasons. Plain value records; nothing raises, every problem is a
// protocol message (the protocol may be null).
// Units: plan metres, m², l/s, l/(s·ha); nominal sizes and diameters in mm.

#include "flatroof/fdprotokollu.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <span>
#include <vector>

enum TESAblaufart : std::uint8_t { eaRinneneinhangstutzen, eaOhneEinlauftrichter, eaFlaechenauslauf };
// "mit Rinneneinhangstutzen", "ohne Einlauftrichter", "Flächenauslauf".
extern const QString ESAblaufartText[3];

struct TESPunkt {
    double X = 0;
    double Y = 0;

    bool operator==(const TESPunkt&) const = default;
};

using TESPolygon = std::vector<TESPunkt>;
using TESDoubleArray = std::vector<double>;
using TESIntArray = std::vector<qint32>;

struct TESTeilflaeche {
    qint32 Kante = 0;   // edge k runs from point k to point k+1
    TESPolygon Polygon;
    double Faktor = 0;  // multiplier of the area when above 0; else the area counts once

    bool operator==(const TESTeilflaeche&) const = default;
};

struct TESPunktzufluss {
    double Station = 0;
    double Flaeche = 0;

    bool operator==(const TESPunktzufluss&) const = default;
};

struct TESRinne {
    TESPolygon Polygon;
    bool Geschlossen = false;
    std::vector<TESTeilflaeche> Teilflaechen;
    std::vector<TESPunktzufluss> Punktzufluesse;
    TESDoubleArray Hochpunkte;
    double Gefaelle = 0; // mm/m, only reported: every gutter counts as level

    bool operator==(const TESRinne&) const = default;
};

struct TESTraufenAblauf {
    QString Name;
    double Station = 0;
    qint32 Nennmass = 0;
    qint32 Di = 0;
    TESAblaufart Art = eaRinneneinhangstutzen;
    bool Laubfangkorb = false;
    double Herstellerwert = 0; // l/s; 0 = none
    QString HerstellerQuelle;
    qint32 FallleitungDi = 0;  // below 1: the outlet's Di
    qint32 Ziel = -1;          // index of the lower eaves; negative = underground drain
    double Auftreffstelle = 0; // station on the target's gutter

    bool operator==(const TESTraufenAblauf&) const = default;
};

struct TESTraufe {
    QString Name;
    double Traufhoehe = 0;
    TESRinne Rinne;
    qint32 Nennmass = 333; // below 1 counts as 333
    std::vector<TESTraufenAblauf> Ablaeufe;
    TESIntArray Unterlieger;
    bool NeuZuBerechnen = false;

    bool operator==(const TESTraufe&) const = default;
};

struct TESAnlage {
    double Regenspende = 0;      // r(5,5) in l/(s·ha); 0 or less = not given
    double Abflussbeiwert = 1.0; // 0 or less counts as 1
    std::vector<TESTraufe> Traufen;

    bool operator==(const TESAnlage&) const = default;
};

struct TESQZufluss {
    double Station = 0;
    double Q = 0;
    QString Text;
};
using TESQZuflussListe = std::vector<TESQZufluss>;

// Working records of the section builder.
struct TESAblauf {
    QString Name;
    TESAblaufart Art = eaRinneneinhangstutzen;
    bool Laubfangkorb = false;
};

struct TESAblaufstelle {
    double Station = 0;
    TESAblauf Ablauf;
};

struct TESAbschnitt {
    QString Name;
    double Flaeche = 0;
    double Laenge = 0;
    qint32 Richtungsaenderungen = 0;
    double Gefaelle = 0;
    qint32 AblaufIndex = 0; // position of the outlet in station order
    double Von = 0;
    double Bis = 0;
};

struct TESEingabe {
    double Regenspende = 0;
    double Abflussbeiwert = 0;
    std::vector<TESAbschnitt> Abschnitte;
    std::vector<TESAblauf> Ablaeufe; // in station order
};

// Results.
struct TESRinnenLeistung {
    qint32 Nennmass = 0;
    bool FLVorhanden = false;
    double LW = 0;
    double FL = 0;
    bool FLAusTabelle = false;
    bool LWUeber200 = false;
    double QN = 0;
    double RichtungsFaktor = 1;
    bool GegenprobeMoeglich = false;
    double QBild44 = 0;
    double QOhneRichtung = 0;
    double QRinne = 0;
    bool Reicht = false;
};

struct TESTraufenAbschnitt {
    QString Name;
    double Von = 0;
    double Bis = 0;
    double Laenge = 0;
    double Flaeche = 0;
    qint32 Richtungsaenderungen = 0;
    double QRegen = 0;
    double QZufluss = 0;
    double QGesamt = 0;
    qint32 Ablauf = -1; // index in TESTraufe::Ablaeufe; -1 = none
    TESRinnenLeistung Leistung;
    bool RinneReicht = false;
    bool AblaufReicht = false;
    bool FallleitungReicht = false;
    bool Gruen = false;
    QString Grund;
};

struct TESTraufenAblaufErgebnis {
    double Q = 0;
    bool Gefunden = false;
    bool Herstellerwert = false;
    double QBasis = 0;
    double Faktor = 1;
    double QAblauf = 0;
    bool AblaufReicht = false;
    qint32 Di = 0;
    double QFall = 0;
    bool FallleitungReicht = false;
    bool ZielGueltig = true;
};

struct TESTraufenErgebnis {
    bool Gerechnet = false;
    qint32 Nennmass = 0;
    double Laenge = 0;
    double Flaeche = 0;
    double QRegen = 0;
    double QZufluss = 0;
    double QGesamt = 0;
    std::vector<TESTraufenAbschnitt> Abschnitte;
    std::vector<TESTraufenAblaufErgebnis> AblaufErgebnisse;
    bool NeuZuBerechnen = false;
    bool Gruen = false;
    QString Grund;
};

struct TESAnlageErgebnis {
    bool Berechnet = false;
    TESIntArray Reihenfolge;
    std::vector<TESTraufenErgebnis> Traufen;
};

// Building the input.
void InitESAnlage(TESAnlage& anlage, double regenspende);
qint32 AddESTraufe(TESAnlage& anlage, const TESTraufe& traufe);
void InitESTraufe(TESTraufe& traufe, const QString& name, double traufhoehe);
void InitESRinne(TESRinne& rinne);
// Gutter line (0,0)–(L,0) with one face (0,0), (L,0), (L,T), (0,T) on edge 0.
void ESRechteckRinne(TESRinne& rinne, double laenge, double tiefe);
void InitESTraufenAblauf(TESTraufenAblauf& ablauf, const QString& name, double station, qint32 nennmass,
                         qint32 di);
void AddESTraufenAblauf(TESTraufe& traufe, const TESTraufenAblauf& ablauf);
// The middles of n equal parts of L; n ≤ 0 gives none.
void GleichverteilteStationen(TESDoubleArray& stationen, double laenge, qint32 anzahl);
TESPunkt ESPunkt(double x, double y);

// Plan geometry.
double ESPolygonFlaeche(const TESPolygon& polygon);
double ESAbstand(const TESPunkt& a, const TESPunkt& b);
qint32 ESKantenAnzahl(const TESRinne& rinne);
double ESRinnenLaenge(const TESRinne& rinne);
// Every face (times its factor) and every point inflow, whatever edge it names.
double ESRinnenFlaeche(const TESRinne& rinne);
// The side of the polygon where ((X − p)·u − d)·seite ≥ 0, in input order.
TESPolygon ESPolygonHalbebene(const TESPolygon& polygon, const TESPunkt& p, const TESPunkt& u, double d,
                              double seite);
// Cuts the gutter at its water divides into sections from a divide or the
// gutter end to an outlet; one step per section. reihenfolge: the outlets'
// indices in station order. False (nothing built) without edges, without
// outlets or for a line shorter than 0,000001 m.
bool BildeRinnenabschnitte(const TESRinne& rinne, const std::vector<TESAblaufstelle>& ablaeufe,
                           TESEingabe& eingabe, TFDProtokoll* protokoll, const QString& normstelle,
                           TESIntArray& reihenfolge);

// The calculation.
void BerechneESAnlage(TESAnlageErgebnis& ergebnis, const TESAnlage& anlage, TFDProtokoll* protokoll);
// False with the highest higher eaves of the chain that is not green.
bool DarfTraufeBearbeiten(const TESAnlage& anlage, const TESAnlageErgebnis& ergebnis, qint32 traufe,
                          qint32& blockierend, QString& meldung);
// Marks every lower eaves of the chain of the changed one; returns their number.
qint32 MarkiereTiefereTraufen(TESAnlage& anlage, qint32 traufe, TFDProtokoll* protokoll);
// The d_i of the kind's table rows of the nominal size, in table order, as many as fit.
qint32 NormAblaufDurchmesser(TESAblaufart art, qint32 nennmass, std::span<qint32> durchmesser);
bool NormAblaufLeistung(TESAblaufart art, qint32 nennmass, qint32 di, double& leistung);
bool AblaufLeistung(const TESTraufenAblauf& ablauf, double& basis, double& faktor, bool& herstellerwert);
// The gutter table row of a half-round nominal size: A_W in mm², W in mm.
bool ESRinnenTabelle(qint32 nennmass, double& aw, double& w);
void BerechneRinnenLeistung(TESRinnenLeistung& leistung, qint32 nennmass, double laenge, double gefaelle,
                            qint32 richtungsaenderungen);
double FallleitungLeistung(double di, double fuellungsgrad);
double ESRegenabfluss(double regenspende, double abflussbeiwert, double flaeche, double faktor);
void SortiereTraufenNachHoehe(TESIntArray& reihenfolge, const TESAnlage& anlage);
bool EntwaessertAuf(const TESAnlage& anlage, qint32 i, qint32 j);
// q ≤ capacity + 0,000000001, never rounded.
bool ESReicht(double q, double leistung);
QString FmtLs(double q);
QString FmtReicht(double q, double leistung);
// The text alone on empty reasons, else joined with "; ".
void AddGrund(QString& gruende, const QString& text);
