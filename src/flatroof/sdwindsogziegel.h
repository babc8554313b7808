#pragma once
// Tile data of the pitched-roof wind-suction check: the external pressure
// coefficients by roof form, range, pitch and wind direction, the tile's
// pitch ranges, the standard clamp's holding forces, and the tile data file
// "Ziegel.pl2" that replaces the data pool while the check is open.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

struct TWSCpeZeile {
    bool MitPultfirst = false;
    qint32 Bereich = 0;
    qint32 Neigung = 0; // degrees; negative marks a row for faces at a Lagerkehle
    QString Richtung;
    double cpe = 0;
};

struct TWSCpeTabelle {
    QString Quelle;
    bool Eindeutig = false;
    std::vector<TWSCpeZeile> Zeilen;
};

// No rows, not unambiguous, and a source that says the file is missing.
void InitCpeTabelle(TWSCpeTabelle& t);
// The smallest coefficient over all wind directions of the pitch rows next
// to the pitch (the exact one, or those on either side, or the nearest end).
// False without a matching row; cpe is then 0.
bool GetAussendruckbeiwert(const TWSCpeTabelle& t, bool mitPultfirst, bool lagerkehle, qint32 bereich,
                           double dachneigung, double& cpe);

// Trimmed, decimal comma or point; 0 for anything that is not a finite number.
double ZahlAusText(const QString& text);
// "<a", ">a", "a-b" (both ends included) or "a" (and above), a and b whole.
bool InNeigungsbereich(const QString& text, double dachneigung);
// Index of the first range that holds the pitch; without one the first
// range (−1 for no ranges) and gefunden false.
qint32 FindeNeigungsbereich(const QStringList& namen, double dachneigung, bool& gefunden);

// Holding force of the rule's standard clamp in kN by clamp group 1 to 3;
// any other group counts as group 1.
double StandardklammerHaltekraft(qint32 klammergruppe);

struct TSWPl2Daten {
    bool Geladen = false;
    QString Fehler;
    QString Datei;
    TWSCpeTabelle Cpe;
    qint32 AnzahlZeilen = 0;
    QString CpeFehler;
};

// "Ziegel.pl2" in the layer folder below the base folder, the spelling on
// disk when a file of that name exists there in any case.
QString ZiegelPl2Datei();
// Loads the file in place of the data pool and reads the coefficients.
void LadeZiegelPl2(TSWPl2Daten& daten);
// Reloads the pool that was in force before, or frees the pool when there was none.
void ZiegelPl2Freigeben();
// Whether "Ziegel.pl2" has replaced the data pool.
bool ZiegelPl2IstAktiv();

// Loads on construction and releases on every way out of the scope.
class TZiegelPl2Sitzung {
public:
    TZiegelPl2Sitzung() { LadeZiegelPl2(FDaten); }
    ~TZiegelPl2Sitzung() { ZiegelPl2Freigeben(); }
    TZiegelPl2Sitzung(const TZiegelPl2Sitzung&) = delete;
    TZiegelPl2Sitzung& operator=(const TZiegelPl2Sitzung&) = delete;
    const TSWPl2Daten& Daten() const { return FDaten; }

private:
    TSWPl2Daten FDaten;
};

// Reads the coefficient table out of the coefficient article of the loaded pool.
void LeseCpeTabelle(TWSCpeTabelle& t, qint32& anzahl, QString& fehler);

// --- the tile and its clamp ---------------------------------------------------

class TWindsogoptionen;

struct TSWFeld {
    QString Name;
    QString Wert;
};

struct TSWNeigungsbereich {
    QString Name; // a range text
    QString Klammer;
    QString DecklaengeMaxText;
    double DecklaengeMax = 0;
    double DecklaengeMin = 0;
    double wkd = 0;
    double Ziegellaenge = 0;
    double Kopflaenge = 0;
    double Gewicht = 0;
    qint64 Variantenindex = -1;
};

struct TSWZiegel {
    bool Ok = false;
    QString Fehler;
    QString Name;
    qint64 Variantenindex = -1;
    std::vector<TSWFeld> Auswahl; // per variant list its chosen variant
    std::vector<TSWFeld> Felder;  // the 13 tile fields
    std::vector<TSWNeigungsbereich> Neigungsbereiche;
};

struct TSWListe {
    QString Name;
    QStringList Werte; // allowed now
    QString Wahl;
};

struct TSWAuswahl {
    std::vector<TSWListe> Listen;
    bool Vollstaendig = false;
    qint64 Variantenindex = -1;
    bool Fachregelklammer = false;
};

struct TSWZiegelDaten {
    bool Ok = false;
    QString Fehler;
    bool AusProjekt = false;
    TSWZiegel Ziegel;
    QString Bezeichnung;
    QString DeckbreiteMinText, DeckbreiteMaxText, DecklaengeMinText, DecklaengeMaxText, GewichtText,
        DeckbreiteOrtgangLinksText, DeckbreiteOrtgangRechtsText;
    QString DeckbreiteText;
    double Deckbreite = 0, DeckbreiteOrtgangLinks = 0, DeckbreiteOrtgangRechts = 0, Gewicht = 0;
    QString Klammerbezeichnung;
    bool Fachregelklammer = false;
    qint32 Klammergruppe = 0;
    double Haltekraft = 0;
    bool Freigabe = true;
};

// The 13 field names of a tile, as the pool's field query takes them.
extern const QStringList SWZiegelFelder;

void LeseZiegel(TSWZiegel& z, qint64 variantenindex);
void LeereAuswahl(TSWAuswahl& a);
void AktualisiereAuswahl(TSWAuswahl& a);
void SetzeAuswahl(TSWAuswahl& a, qint64 variantenindex);
void WaehleWert(TSWAuswahl& a, const QString& listName, const QString& wert);
// optionen: the project's wind options, none without a project.
void GetZiegelDaten(TSWZiegelDaten& d, const TSWAuswahl& a, qint32 klammergruppe, const TWindsogoptionen* optionen);

// The value of the last entry of that name, empty without one.
QString FeldWert(const TSWZiegel& z, const QString& name);
QString AuswahlWert(const TSWZiegel& z, const QString& name);
// A text whose bytes form UTF-8 read as UTF-8; anything else kept.
QString NachUTF8(const QString& text);
