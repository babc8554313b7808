#pragma once
// The rows of the usage history as the server lists them, with the
// dialog's filters, sort order and texts (the dialog only shows them).

#include "trade/Verwendung.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

struct TVerlaufZeile {
    QDateTime Zeit; // invalid when the text is no readable time
    QString ZeitText;
    QString Art;
    QString Schluessel;
    QString Artikelnummer, Bezeichnung, Einheit;
    double Wert = 0, Wert2 = 0;
    bool HatWert = false, HatWert2 = false;
    QString Projekt;
    QString Projektname;
    QString Projektnummer;
    QString Haendler;
};

// One row per object of the answer's "eintraege" (others are skipped);
// project names come from the local projects map.
std::vector<TVerlaufZeile> LeseVerlaufZeilen(const TVerwendungJson& eintraege);
// "yyyy-mm-ddThh:nn:ss" read by position; invalid for a short or impossible text.
QDateTime VerlaufZeit(const QString& text);

enum TVerlaufZeitraum : int { vzGesamt = 0, vz30Tage, vz3Monate, vz12Monate };
enum TVerlaufArtFilter : int { vaAlle = 0, vaArtikel, vaZeit };

struct TVerlaufFilter {
    bool NurDieser = false; // the check box is shown and checked
    QString Art, Schluessel;
    int ArtFilter = vaAlle;
    QString Projekt;  // empty: "(alle)"
    QString Haendler; // empty: "(alle)"
    int Zeitraum = vzGesamt;
    QString Suche;
};
bool VerlaufZeigen(const TVerlaufZeile& zeile, const TVerlaufFilter& filter, const QDateTime& jetzt);

enum TVerlaufSpalte : int { vsDatum = 0, vsArt, vsArtikelnummer, vsBezeichnung, vsEinheit, vsWert, vsProjekt,
                            vsProjektnummer, vsHaendler, vsAnzahl };
// The indexes of the rows shown, sorted stably by the column.
std::vector<int> VerlaufListe(const std::vector<TVerlaufZeile>& zeilen, const TVerlaufFilter& filter,
                              int spalte, bool absteigend, const QDateTime& jetzt);
// A new sort after a header click: the same column turns round; another
// one sorts descending for "Datum" and "Wert", else ascending.
void VerlaufKopfKlick(int spalte, int& sortSpalte, bool& absteigend);

QString VerlaufSpaltenText(const TVerlaufZeile& zeile, int spalte);
// "(alle)" and the distinct values, sorted without regard to case.
QStringList VerlaufProjektAuswahl(const std::vector<TVerlaufZeile>& zeilen);
QStringList VerlaufHaendlerAuswahl(const std::vector<TVerlaufZeile>& zeilen);
// The status line.
QString VerlaufStatusText(int gezeigt, int geladen);
