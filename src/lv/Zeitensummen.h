#pragma once
// The working times of the LV page "Zeiten": one time item per LV title and
// position with the minutes per unit and the hours in all, where a
// position's minutes come from (parts list, saved time, manual), the row
// texts and lamps, and "Zeiten übernehmen", which scales the time lines of
// each position, remembers manual times and records them.

#include "project/TimeItem.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class TProjekt;
class TVubPosition;
class TVubLstKalkSave;

enum TZeitSpalte : int { zsMenge = 0, zsBezeichnung, zsZeitProEinheit, zsGesamtzeit, zsLampen, zsAnzahl };

// The item tree of one filling and its rows. The items refer to the
// project's titles and positions; their child lists only link them (the
// project item holds the title items, a title item its position items).
class TZeitenListe {
public:
    TZeitenListe();
    TZeitenListe(const TZeitenListe&) = delete;
    TZeitenListe& operator=(const TZeitenListe&) = delete;
    ~TZeitenListe();

    // Rebuilt for site times (baustelle) or workshop times from the
    // project's LV titles.
    void Aufbauen(TProjekt* projekt, bool baustelle);
    void Leeren();

    bool Baustelle() const { return m_baustelle; }
    // The rows in order: per title a header, its positions, its sum row and
    // an empty spacer; the project's sum last.
    const std::vector<TTimeItem*>& Zeilen() const { return m_zeilen; }
    TTimeItem* Projekt() const { return m_projekt; }

private:
    class Knoten;
    std::vector<std::unique_ptr<TTimeItem>> m_items;
    std::vector<std::unique_ptr<Knoten>> m_knoten;
    std::vector<TTimeItem*> m_zeilen;
    TTimeItem* m_projekt = nullptr;
    bool m_baustelle = true;
    TTimeItem* neu(std::unique_ptr<TTimeItem> item, Knoten* eltern);
};

bool IstZeitKopfzeile(const TTimeItem& item);  // a title's header row
bool IstZeitLeerzeile(const TTimeItem& item);  // the spacer row
TVubPosition* ZeitPosition(const TTimeItem& item);

// The saved time of the position's Leistung of that kind; 0 when there is none.
double GespeicherteZeit(const TVubPosition& position, bool baustelle);
// The minutes of the parts list's time lines of that kind.
double BerechneteZeit(const TVubPosition& position, bool baustelle);

QString ZeitSpaltenText(const TTimeItem& item, int spalte);
// May the cell be edited in place.
bool ZeitSpalteEditierbar(const TTimeItem& item, int spalte);
// A confirmed edit of "Zeit/Einh." or "Gesamtzeit".
void ZeitNeuerText(TTimeItem& item, int spalte, const QString& text);
// Bold: every row but a position's.
bool ZeitZeileFett(const TTimeItem& item);

// The three lamp images of a position row (indexes into the window's lamps).
std::array<int, 3> ZeitLampenBilder(const TTimeItem& item, bool baustelle);
// A click `abstand` pixels from the left of a lamp cell `breite` wide.
void ZeitLampeKlick(TTimeItem& item, bool baustelle, int abstand, int breite);

// The times the user remembered for the position's Leistung (the ones the
// time list shows) become its time lines, as "Zeiten übernehmen" would make
// them; nothing is recorded. Used when the LV is made.
void GespeicherteZeitenAnwenden(TVubPosition& position);
// One position item applied to a position (see ZeitenUebernehmen).
void ZeitAnwenden(const TTimeItem& item, TVubPosition& position, bool baustelle);
// "Zeiten übernehmen": every position row applied to the single positions
// of its position, then to the position; the records sent, the cache saved.
void ZeitenUebernehmen(TProjekt& projekt, const TZeitenListe& liste);
