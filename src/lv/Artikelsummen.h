#pragma once
// The article sums of the LV page "Artikelsummen": the rows' texts and
// order, their edits, the three price-source lamps, the article's web link,
// and "Änderungen übernehmen", which writes the sums back into the parts
// lists of every position, remembers the manual prices and records them.
//
// Price source (`TArtikelItem::Zusatzwert`): 0 data pool, 1 saved article
// price, 2 manual. The item's initial values are SummeMenge, SummePreis and
// SummeVerschnitt, its weight Gewichtung, its key SourceID.

#include <QString>
#include <QUrl>
#include <array>
#include <functional>
#include <vector>

class TArtikelItem;
class TProjekt;
class TVubPosition;
class TVubProjektKalkulation;

enum TArtikelSpalte : int {
    asMenge = 0,
    asEinheit,
    asArtikelnummer,
    asBezeichnung,
    asPreiseinheit,
    asPreis,
    asVerschnitt,
    asID,
    asAnzahl
};

// The cell text of a row.
QString ArtikelSpaltenText(const TArtikelItem& item, int spalte);
// -1, 0 or 1 for the sort by that column.
int ArtikelVergleich(const TArtikelItem& a, const TArtikelItem& b, int spalte);
bool ArtikelSpalteEditierbar(int spalte);
// A confirmed cell edit.
void ArtikelNeuerText(TArtikelItem& item, int spalte, const QString& text);

// The three lamp images drawn over the ID cell.
std::array<int, 3> ArtikelLampenBilder(const TArtikelItem& item);
// A click `abstand` pixels from the left of a cell `breite` wide.
void ArtikelLampeKlick(TArtikelItem& item, int abstand, int breite);

// The address a web link opens: an http or https address as it is, a text
// without any scheme with "http://" in front; another scheme stays, so the
// checked opener refuses it. Empty for an empty link.
QUrl ArtikelWebAdresse(const QString& link);
// Opens it through the checked opener; false when nothing was opened.
bool ArtikelWebLinkOeffnen(const TArtikelItem& item);

// The article prices the user remembered (the ones the article list shows)
// become the prices of the position's lines; nothing is recorded. Used
// when the LV is made.
void GespeichertePreiseAnwenden(TVubPosition& position);
// A parts-list line takes the item's edited values.
void ArtikelZeileAktualisieren(TVubProjektKalkulation& zeile, const TArtikelItem& item);
// The values of the rows that a line takes over, row by row: equal states
// leave nothing to take over.
struct TArtikelStand {
    QString Artikelnummer, Name, Mengeneinheit;
    double Menge, Preis, Preisbasis, Verschnitt;
    qint32 Zusatzwert;
    bool operator==(const TArtikelStand&) const = default;
};
std::vector<TArtikelStand> ArtikelStand(const std::vector<TArtikelItem*>& zeilen);
// "Änderungen übernehmen" for the rows in row order: remembers and records
// the manual prices, updates every merged line, recomputes the positions'
// sales prices and the LV titles, sends the records and saves the cache.
void ArtikelsummenUebernehmen(TProjekt& projekt, const std::vector<TArtikelItem*>& zeilen);

// The price-request dialog for the listed items (which it may give prices);
// unset: "Preisanfrage ..." is disabled.
extern std::function<void(const std::vector<TArtikelItem*>& artikel)> PreisanfrageHook;
// "Preisanfrage ..." for the rows. A price the supplier answered with,
// whichever way (an offer file, a shop's basket, the file exchange), is the
// roofer's from then on as a typed one is (source 2): "Änderungen
// übernehmen" remembers it, and every new LV charges it until he changes
// or discards it. True when the request changed a row.
bool ArtikelpreiseAnfragen(const std::vector<TArtikelItem*>& zeilen);
