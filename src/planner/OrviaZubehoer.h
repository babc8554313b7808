#pragma once
// The accessories of the roof-window assistant, without widgets: which
// catalogue articles fit a window by the catalogue's assignment and
// exclusion rules, the accessory tree built from the catalogue's groups,
// taking a chosen accessory over onto the marked entries of the article
// list (with the roller-shutter check and its two hints), and deleting the
// marked entries.
//
// The search runs in memory to its end: pumping events from inside a tree
// fill would let the handlers that fill the tree run again. The running and
// stop flags stay, so a search started meanwhile still does nothing.

#include <QString>

#include <functional>
#include <memory>
#include <set>
#include <vector>

class TBase;
class TCADBase;
class TDachFenster;
class TOrviaPosition;
class TQivPersistent;
class TSelItem;

namespace orviazubehoer {

// The index of the first entry of Artikelkatalog with the type code, -1 for none.
int SucheTypcode(const QString& code);

// The matching entries of a search; owns none of them.
struct TPassendeArtikel {
    QString Name; // "Passende Artikel zu <window>"
    std::vector<TOrviaPosition*> Eintraege;
};

struct TZubehoersuche {
    bool ZubehoerSucheLaeuft = false;
    bool ZubehoerSucheAbbrechen = false;
    // Asked before each rule and each tree entry; true stops the search
    // (tests; the user interface has no other way in while it runs).
    std::function<bool()> Unterbrechen;
    bool abgebrochen();
};

// The articles that fit the window, sorted by name unless the search was stopped.
TPassendeArtikel SuchePassendeArtikel(TOrviaPosition& fenster, TZubehoersuche& suche);

// One node of the accessory tree: a catalogue group or article.
struct TZubehoerknoten {
    TBase* Eintrag = nullptr; // none for the invisible root
    std::vector<std::unique_ptr<TZubehoerknoten>> Kinder;
    int Anzahl() const; // nodes below, at any depth
};

// Fills `baum` (its children) with the accessories of the window: the
// catalogue's first top group down, groups named "Eindeckrahmen" never,
// groups left without articles dropped, chains of single groups replaced
// by their last level. False when a search was running or it was stopped
// (the tree stays as it was).
bool FuelleZubehoerbaum(TOrviaPosition* fenster, TZubehoersuche& suche, TZubehoerknoten& baum);

// The text of an accessory node: the article number of its first
// calculation line, its name without one.
QString ZubehoerText(const TBase& eintrag);
// "%.2f €" of the first line's price; empty without a line.
QString ZubehoerPreis(const TBase& eintrag);

// --- taking an accessory over ---------------------------------------------------------------

inline constexpr char RolladenMeldungTitel[] = "Rolladen hinzufügen";
inline constexpr char RolladenMeldung[] =
    "Es konnte nicht jedem der markierten Fenster der gewählte Rolladen zugeordnet werden,\rda einer der folgenden "
    "Gründe vorliegt:\r\rDas Fenster ist in einer Kombination mit weniger als 25 cm Abstand übereinander,\rDas "
    "Fenster hat ein Zusatzelement oben";
inline constexpr char ElektroRolladenTitel[] = "Elektro Rolladen für QIL/QIU hinzufügen";
inline constexpr char ElektroRolladenMeldung[] =
    "Du hast einen Rolladen für Zusatzelemente QIL/QIU gewählt.\rBitte berücksichtige, daß dieser den Rolladen für "
    "das darüber befindliche \rORVIA Dachwohnfenster beinhaltet!";

struct TAnhangErgebnis {
    TQivPersistent* Letzter = nullptr; // the last accessory item added
    bool RolladenAbgelehnt = false;    // show RolladenMeldung
    bool ElektroRolladen = false;      // show ElektroRolladenMeldung
};

// Whether the article may go onto the entry (a window item or an accessory
// item); a shutter is refused for a window stacked less than 25 cm below
// another one of its combination and for a window with a top element.
// Notes on the result what the hints must say.
bool RolladenPruefen(TQivPersistent& eintrag, const TOrviaPosition& artikel, TAnhangErgebnis& ergebnis);

// The list an entry's accessory items hang in: a window item planned with
// a solar collector shows the collector's list.
TQivPersistent& Zubehoerliste(TQivPersistent& eintrag);

// Adds an accessory item of the article as the last child of every marked
// entry (top entries in order, each before its children) that passes the
// check; the added items are not marked. Nothing for an article without a
// calculation line.
TAnhangErgebnis ZubehoerAnhaengen(const std::vector<TQivPersistent*>& oben, const std::set<TQivPersistent*>& markiert,
                                  TOrviaPosition& artikel);

// Every accessory item at any depth whose article is `artikel`.
std::vector<TQivPersistent*> GleicheArtikel(const std::vector<TQivPersistent*>& oben, TOrviaPosition* artikel);

// --- deleting marked entries ----------------------------------------------------------------

// Where the entries live and how a window goes: `Loesche` deletes a placed
// window of the item with its elements and gives the item back when its
// quantity reached 0 (the caller frees it); `Entferne` takes an emptied
// window item out of the article list and frees it.
struct TLoeschen {
    std::function<TSelItem*(TDachFenster*)> LoescheFenster;
    std::function<void(TSelItem*)> EntferneItem;
};

// One walk of the article list's "Löschen": marked accessory items go;
// the first marked window item loses its first window (true: the caller
// walks again from the top, with the top entries fetched anew).
bool LoescheMarkierte(const std::vector<TQivPersistent*>& oben, std::set<TQivPersistent*>& markiert,
                      const TLoeschen& loeschen);
// Walks until no marked window item is left.
void Lschen1Click(const std::function<std::vector<TQivPersistent*>()>& oben, std::set<TQivPersistent*>& markiert,
                  const TLoeschen& loeschen);

} // namespace orviazubehoer
