#pragma once
// The article list of the roof-window assistant, without widgets: the
// texts and the order of the list's entries, which entries a selection
// takes along, the light of the chosen articles and the light gauges' per
// cent. The position tree's menu is the arrangement model's.

#include <QString>

#include <vector>

class TDachFenster;
class TOrviaFenster;
class TOrviaPosition;
class TQivPersistent;
class TSelItem;

namespace orviaartikelliste {

// The text of column 0 (quantity), 1 (size) or 2 (name) of an entry.
QString SelTreeGetText(TQivPersistent& eintrag, int spalte);

// The window that speaks for an item: its catalogue window, or that
// window's solar variant while the item is planned with a collector.
TOrviaPosition* AnzeigeFenster(TSelItem& item);

// The order of two top entries: the lower left corner of their first roof
// window, X then Y, each by Round4; -1, 0 or 1. Entries without a window
// compare equal to everything.
int SelTreeCompareNodes(TQivPersistent* a, TQivPersistent* b);
// The top entries sorted by it (stable).
void SortiereArtikel(std::vector<TQivPersistent*>& oben);

// The flashing combination of an item's first window; none without.
const void* KombinationVon(TSelItem& item);

// What a selection with "Zubehör für Artikel mit gleicher Artikelnummer"
// takes along: for an item, every top item of the same catalogue window
// and solar choice; for an accessory item, every accessory item of the same
// article; with `nurGleicheKombination` only those whose item's first
// window shares the focused one's flashing combination. The focused entry
// is among them. `eltern` gives an entry's top item.
std::vector<TQivPersistent*> GleicheAuswahl(const std::vector<TQivPersistent*>& oben, TQivPersistent* fokus,
                                            bool nurGleicheKombination);
// The top item an entry hangs under (the entry itself for a top one).
TSelItem* ObersterPosten(const std::vector<TQivPersistent*>& oben, TQivPersistent* eintrag);

// The light area of the top items: quantity times the light area of their catalogue window.
double SummeLichtflaeche(const std::vector<TQivPersistent*>& oben);

// round(erreicht × 100 / noetig); 0 without a needed light.
int Lichtprozent(double erreicht, double noetig);

} // namespace orviaartikelliste
