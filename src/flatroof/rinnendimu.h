#pragma once
// The gutter dimensioning of pitched roofs: the project's gutter runs become
// eaves of the gutter calculation, are calculated, compared with the state in
// which each eaves was last confirmed, and summed up as quantities. The
// project keeps one record per confirmed eaves and the outlet data on its
// gutter points; everything else is computed afresh from the project. The
// drawing colours pitched-roof gutters through a cached evaluation, dropped
// after every write and whenever the project rebuilds its runs.

#include "cad/aufmasskonstanten.h"
#include "flatroof/entwaesserungsteildachu.h"
#include "foundation/Canvas.h"

#include <QString>
#include <QStringList>
#include <vector>

class TFlaeche;
class TProjekt;
class TRinne;
class TRinnenPunkt;
struct TRinnenAblaufDaten;

struct TRDTraufe {
    TRinne* Rinne = nullptr; // not owned
    QString Schluessel;
    QString Name;
    double Traufhoehe = 0;
    qint32 DimIndex = -1;
    TESDoubleArray Stationen;      // per point of the run
    TESDoubleArray Segmentlaengen; // per point: plan length to the next one
    double Laenge = 0;
    qint32 Ecken = 0;
    double Grundflaeche = 0;
    double Dachflaeche = 0;
    // Per outlet: the placed point with the outlet data (or none), the run's
    // point, and whether defaults stood in for missing data.
    std::vector<TRinnenPunkt*> AblaufDatenPunkte;
    std::vector<TRinnenPunkt*> AblaufPunkte;
    std::vector<bool> AblaufVorgabe;
    bool Geaendert = false;
};

struct TRDAuswertung {
    bool Berechnet = false;
    TESAnlage Anlage;
    TESAnlageErgebnis Ergebnis;
    std::vector<TRDTraufe> Traufen; // index i belongs to Anlage.Traufen[i]
};

using TBoolArray = std::vector<bool>;

// The kinds with a high point; the outlet kinds are those of
// `IstProjektAblaufTyp` (an area outlet is no outlet of a gutter).
bool IstHochpunktTyp(TEntwaesserungspunktTyp typ);

// The run's points, in run order (entries that are no gutter point skipped).
std::vector<TRinnenPunkt*> RinnenPunkte(const TRinne& rinne);
// Per point: a direction change (or an end of an open run).
TBoolArray RinnenEckenFlags(const TRinne& rinne);
TFlaeche* GetRinnenDachflaeche(const TRinne* rinne);
bool IstSteildachRinne(const TRinne* rinne);
// "%.2f;%.2f;%.2f;%.2f;%.2f;%d" with "." of the first and last corner, the
// lowest Z and the closed flag; empty for an empty run.
QString GetRinnenSchluessel(const TRinne* rinne);
TRinnenPunkt* FindeAblaufDatenPunkt(TRinnenPunkt* punkt);
qint32 GetStandardDi(qint32 nennmass);
void SetzeAblaufVorgabe(TRinnenAblaufDaten& daten, qint32 nennmass);
QString GetAusfuehrungText(qint32 ausfuehrung);
// The gutter line, stations and measures of one run.
void BaueTraufenGeometrie(TRinne& rinne, TRDTraufe& traufe, TESRinne& esrinne);
// Station on a gutter line nearest to (x, y); ties keep the earlier edge.
double ESNaechsteStation(const TESRinne& rinne, double x, double y);

// The evaluation of the current project.
void RDAuswerten(TRDAuswertung& a, TFDProtokoll* protokoll);
// How often an evaluation ran (the colour cache is checked against it).
quint64 RDAuswertungenGezaehlt();
qint32 FindeTraufeNachRinne(const TRDAuswertung& a, const TRinne* rinne);
qint32 FindeTraufeNachSchluessel(const TRDAuswertung& a, const QString& schluessel);
qint32 GetTraufenNennmass(const TRDAuswertung& a, qint32 i);
qint32 FindeRinnenDimIndex(const QString& schluessel);
qint32 HoleRinnenDimEintrag(TRDAuswertung& a, qint32 i);
void SpeichereTraufenMasse(const TRDAuswertung& a, qint32 i, qint32 index);
void RDVorgabeUebernehmen(qint32 nennmass, qint32 typ, double regenspende, bool alleVorbelegen);
qint32 RDTraufeNeuPruefen(TRDAuswertung& a, qint32 i, TFDProtokoll* protokoll);
void RDSetzeNennmass(TRDAuswertung& a, qint32 i, qint32 nennmass);
void RDTraufeBestaetigen(TRDAuswertung& a, qint32 i);
bool RDDarfBearbeiten(const TRDAuswertung& a, qint32 i, qint32& hoehereTraufe, QString& meldung);
TESIntArray GetTiefereTraufen(const TRDAuswertung& a, qint32 i);
double GetAuftreffStation(const TRDAuswertung& a, qint32 ziel, double x, double y);
QString GetZielText(const TRDAuswertung& a, qint32 i, qint32 k);
QStringList RDLVMengen(const TRDAuswertung& a);
// The downpipe's inner diameter of the outlet at the point of a pitched-roof
// run of the current project, as the calculation takes it (the downpipe's
// own, else the outlet's); 0 for any other point.
qint32 RDFallleitungDi(TRinnenPunkt& punkt);

// The drawing's colour of the segment that starts at the point; false when
// the run is no pitched-roof gutter of the current project.
bool RDRinnenFarbe(TRinne& rinne, TRinnenPunkt& punkt, TColor& farbe);
void RDCacheVerwerfen();
void RDRinnenGeaendert();
void RinnendimInitialization();
void RinnendimFinalization();

// The report "Rinnendimensionierung – Steildach" (rinnendimberichtu.cpp).
class TPagePrinter;
void ESErgebnisAlsText(QString& text, const TESAnlage& anlage, const TESAnlageErgebnis& ergebnis);
void BuildRinnendimSteildachBericht(QStringList& zeilen, const TRDAuswertung& a, const TFDProtokoll* protokoll,
                                    const QString& projektname);
void DruckeRinnendimSteildachBericht(TPagePrinter& drucker, const TRDAuswertung& a, const TFDProtokoll* protokoll,
                                     const QString& projektname);
