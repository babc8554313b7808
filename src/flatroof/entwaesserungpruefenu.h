#pragma once
// The drainage check of one flat-roof area. The area is first turned into one
// plain record (`TE3Eingabe`): its outline in plan, gullies, emergency
// overflows, valleys, movement joints, walls and eaves edges, the roof-light
// openings and penetrations when asked for, and the project values. From it
// come the fingerprint of everything the check depends on, the slope-model
// input, the partition at movement joints, the gutter proof of the eaves
// edges and the check itself, which decides whether the tapered insulation of
// the area is released for the rest of the program run. Nothing raises:
// everything found is a protocol message.
// Units: plan metres on the model's X and Y, m², l/s, l/(s·ha).

#include "flatroof/entwaesserungflachdachu.h"
#include "flatroof/entwaesserungsteildachu.h"
#include "flatroof/fdprotokollu.h"
#include "flatroof/gefaelleausmittlungu.h"
#include "flatroof/pruefregelnflachdachu.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdint>
#include <vector>

class TFlaeche;
class TFlachDach;
class TCADBase;
class TFlachdachwand;
class TPagePrinter;

// --- the drainage input ---------------------------------------------------------------

struct TE3Gully {
    QString Name;
    double X = 0;
    double Y = 0;
    double Leistung = 0;    // l/s
    double Anstauhoehe = 0; // m
    bool Kiesfang = false;
    bool LeistungMitKiesfang = false;
    double Flansch = 0; // m
};

struct TE3Notueberlauf {
    QString Name;
    double X = 0;
    double Y = 0;
    quint8 Form = 0; // 0 rund, 1 quadratisch, 2 rechteckig
    double Breite = 0;
    double Oeffnungshoehe = 0;
    double Leistung = 0;  // maker's, l/s; 0 = not given
    double Stauhoehe = 0; // maker's, m; 0 = not given
    bool AnAttika = false;
    double Unterkante = 0; // above the flat-roof area, m
    bool HatWand = false;
    quint8 Wandtyp = 0;
};

struct TE3Wand {
    quint8 Wandtyp = 0;
    quint8 Randausbildung = 0;
    double AttikahoeheBelag = 0;
};

struct TE3Traufkante {
    TGATieflinie Linie;
    bool HatTraufwand = false;
    qint32 RinnenTyp = -1;
    qint32 RinnenGroesse = -1;
};

struct TE3Eingabe {
    bool Gueltig = false;
    QString Fehlertext;
    TFlaeche* Flachdachflaeche = nullptr;
    TFlachDach* Flachdach = nullptr;
    TPRPolygon Kontur;
    std::vector<TE3Gully> Gullys;
    std::vector<TE3Notueberlauf> Notueberlaeufe;
    std::vector<TE3Notueberlauf> NotueberlaeufeOhneAttika;
    TGATieflinienListe Kehlen;
    TGATieflinienListe Bewegungsfugen;
    std::vector<TE3Wand> Waende;
    std::vector<TE3Traufkante> Traufkanten;
    std::vector<TPRPolygon> Lichtkuppeln;
    qint32 AnzahlLKOhneAussparung = 0;
    qint32 AnzahlLKMitMassbezug = 0;
    qint32 AnzahlLKListenmass = 0;
    qint32 AnzahlLKListePruefen = 0;
    qint32 AnzahlLKZuschlagFehlt = 0;
    std::vector<TPRDurchdringung> Durchdringungen;
    double Regenspende5_5 = 0;
    double Regenspende5_100 = 0;
    double Abflussbeiwert = 0;
    double Sicherheitsfaktor = 0;
    double Ueberflutungshoehe = 0;
    double PlattenLaenge = 0;
    double PlattenBreite = 0;
    double PlattenGefaelle = 0;
};

// Collects the record of the area from the current project; never raises.
void GetE3Eingabe(TE3Eingabe& eingabe, TFlaeche* flaeche, bool mitLichtkuppelnUndDurchdringungen);
QString E3Fingerabdruck(const TE3Eingabe& eingabe);
void E3ToGAEingabe(TGAEingabe& ga, const TE3Eingabe& eingabe, bool mitAussparungen);
// Also true for a null area or one with fewer than 3 corners.
bool PunktInFlachdachflaeche(TFlaeche* flaeche, double x, double y);
bool E3PunktInKontur(const TPRPunkt& p, const TPRPolygon& kontur, double toleranz);
double E3KonturFlaeche(const TPRPolygon& kontur);
QString E3PunktText(double x, double y);
QString E3WandtypText(int wandtyp);
void E3Rechteck(TPRPolygon& rechteck, const TPRPunkt& mitte, double breite, double laenge, double winkelGrad);
double E3Drehwinkel(TCADBase& teil, double winkelGrad);
// The eaves wall along the edge from a to b, or none.
TFlachdachwand* E3FindeTraufwand(const TPRPunkt& a, const TPRPunkt& b,
                                 const std::vector<TFlachdachwand*>& traufwaende);

// --- the gutter proof of the eaves edges ----------------------------------------------

struct TE3TraufeErgebnis {
    QString Name;
    double Laenge = 0;
    double Flaeche = 0;
    double Q = 0;
    qint32 Nennmass = 0;
    qint32 AnzahlAblaeufe = 0;
    bool Nachgewiesen = false;
    QString Text;
};

void E3TraufenNachweis(const TE3Eingabe& eingabe, const TGAErgebnis& modell, bool modellBrauchbar,
                       TFDProtokoll* protokoll, std::vector<TE3TraufeErgebnis>& traufen, bool& rinnenGerechnet);
// The nominal size by the eaves wall's gutter size index; 333 without wall
// or for an index outside 0 to 5.
qint32 E3Nennmass(const TE3Traufkante& kante);
QString E3RinnenText(const TE3Eingabe& eingabe, int kante);
void E3BaueTraufe(TESTraufe& traufe, const TE3Eingabe& eingabe, int kante, double flaeche, qint32 anzahl);

// --- the check ------------------------------------------------------------------------

enum TE3Status : std::uint8_t { e3Bestanden, e3Warnungen, e3Fehler };
// "bestanden", "bestanden mit Warnungen", "nicht bestanden".
extern const QString E3StatusTexte[3];

struct TE3Ergebnis {
    TE3Status Status = e3Bestanden;
    bool Freigegeben = false;
    qint32 AnzahlFehler = 0;
    qint32 AnzahlWarnungen = 0;
    qint32 AnzahlHinweise = 0;
    TEFErgebnis TeilB;
    bool TeilBGerechnet = false;
    TPRErgebnis RegelGullyabstand;
    TPRErgebnis RegelTeilflaechen;
    TPRErgebnis RegelTiefpunkte;
    TPRErgebnis RegelFlanschabstand;
    qint32 AnzahlTeilflaechen = 0;
    QString Fingerabdruck;
    double TraufeFlaeche = 0;
    std::vector<TE3TraufeErgebnis> Traufen;
    bool RinnenGerechnet = false;
};

struct TE3Teilung {
    qint32 Anzahl = 0;
    std::vector<double> Flaechen;
    std::vector<qint32> GullyTeil;
    std::vector<qint32> NotTeil;
    std::vector<bool> HatTraufe;
};

// One remembered release. The key is the area's serial number: an address
// may be taken again by a new area after undo or open, a serial never.
struct TE3Stempel {
    quint64 Flaeche = 0;
    QString Fingerabdruck;
    bool Freigegeben = false;
};

void PruefeFlachdachEntwaesserung(TE3Ergebnis& ergebnis, TFlaeche* flaeche, TFDProtokoll* protokoll,
                                  TE3Eingabe& eingabe);
void E3Pruefung(TE3Ergebnis& ergebnis, const TE3Eingabe& eingabe, TFDProtokoll* protokoll);
// The release of a finished check: a valid input, no error, and the gully
// verification, when it ran, released. Shortfalls of Teil B that are only
// warnings (too few gullies, a catchment over capacity, emergency drainage
// too small, flooding height above or without its limit) withhold it too.
bool E3Freigabe(const TE3Ergebnis& ergebnis, bool eingabeGueltig);
bool IsGefaelledaemmungFreigegeben(TFlaeche* flaeche);
void UpdateTiefpunkteOhneGully(TFlaeche* flaeche);
void E3Teilflaechen(TE3Teilung& teilung, const TE3Eingabe& eingabe);
qint32 FindeE3Stempel(const TFlaeche* flaeche);
void SetzeE3Stempel(const TFlaeche* flaeche, const TE3Ergebnis& ergebnis);
// For tests: forgets every release.
void ResetE3Freigaben();
void E3LinienInKontur(TPRKehlenListe& ergebnis, const TPRKehlenListe& linien, const TPRPolygon& kontur);
void E3GratLinien(TPRStreckenListe& grate, const TGAErgebnis& modell);
bool E3HatHerstellerangabe(const TE3Notueberlauf& ueberlauf);
QString E3MMText(double meter);

// --- the check text and the report ----------------------------------------------------

// The status in words; a check without error whose eaves gutters are not all
// proved says so instead. Status and release stay as they are.
QString GetE3Statustext(const TE3Ergebnis& ergebnis);
// "Ergebnis: " + status text + " (n Fehler, n Warnungen, n Hinweise)".
QString E3ErgebnisZeile(const TE3Ergebnis& ergebnis);
// "g Gullys, n Notüberläufe, k Kehlen (Tieflinien), b Bewegungsfugen" and the
// eaves edges when there are any.
QString E3BauteileText(const TE3Eingabe& eingabe);
extern const QString E3TextFreigegeben;
extern const QString E3TextGesperrt;
// The headings of the messages by kind (indexed by TFDMeldungsart).
extern const QString E3MeldungsUeberschrift[3];
// The plain text of one run: area, result, release, Teil B, eaves gutters,
// the messages by kind with their sources and every step; lines end in CR LF.
// Without protocol it ends before the messages.
void GetE3Protokolltext(QString& text, const TE3Eingabe& eingabe, const TE3Ergebnis& ergebnis,
                        const TFDProtokoll* protokoll);

extern const QString E3BerichtTitel; // "Entwässerung prüfen – Flachdach"
void BuildEntwaesserungBericht(QStringList& zeilen, const TE3Eingabe& eingabe, const TE3Ergebnis& ergebnis,
                               const TFDProtokoll* protokoll, const QString& projektname);
// The page writer stays with the caller.
void PrintEntwaesserungBericht(TPagePrinter& drucker, const TE3Eingabe& eingabe, const TE3Ergebnis& ergebnis,
                               const TFDProtokoll* protokoll, const QString& projektname);
