#pragma once
// Additional elements of placed roof windows on the arrangement page,
// without widgets: which element buttons may be used, whether an element of
// a kind can go onto a cell, top elements for a whole row, elements below
// the bottom row, and deleting them again. Every element made or deleted is
// mirrored in the article list as an accessory item under the selection
// item of its window. Works in the flat system of the building face.

#include "planner/Eindeckrahmenunit.h"

#include <QString>

#include <functional>
#include <vector>

class TCADBase;
class TDachFenster;
class TFlaeche;
class TOrviaPosition;
class TSelItem;
class TZusatzElement;

namespace zusatzelemente {

// The catalogue type codes of element articles.
bool IstElementtyp(const QString& typcode);
// The element kind of an article's type code (0 to 4), see TZusatzElement.
quint8 ArtVon(const TOrviaPosition& artikel);

// The six buttons "QID", "QIR", "QIV", "QIL", "YFE", "Solar".
struct TKnoepfe {
    bool QID = false, QIR = false, QIV = false, QIL = false, YFE = false, Solar = false;
};
// Top and extension buttons need no wedge frame and a candidate of their
// type; the facade button only a candidate; solar a window with a solar variant.
TKnoepfe Knopffreigabe(const std::vector<TOrviaPosition*>& kandidaten, bool aufkeilrahmen, bool solarMoeglich);

// Whether an element of the kind (0 to 4) may go onto the cell of the window.
bool Ergaenzbar(const TEindeckrahmen& zelle, int art);

// The candidates for the kind (0 to 4) at the cell's combination, narrowed
// as the user picks: the glazing when none has the window's `verglasung`,
// the length when they differ in it, the facade type when there is more
// than one. `waehle` gets a title, a prompt and the texts and gives the
// chosen text, empty when cancelled; a cancelled choice leaves no
// candidate. Kinds 3 and 4 keep only widths of a cell of row 1. An empty
// `verglasung` asks no glazing.
std::vector<TOrviaPosition*> Kandidaten(
    const std::vector<TOrviaPosition*>& alle, int art, const TEindeckKombination& kombination,
    const std::function<QString(const QString&, const QString&, const QStringList&)>& waehle,
    const QString& verglasung = QString());
// The glazing of an element article; empty for one without glass of its
// own, which fits a window of any glazing.
QString VerglasungVon(const TOrviaPosition& artikel);
// The element articles of the catalogue: an article row and an element type code.
std::vector<TOrviaPosition*> KatalogKandidaten();

// A window planned with a solar collector or without (its selection item
// shows the solar accessories instead of its own).
void SchalteSolar(TDachFenster& fenster);

// An element of the article lying flat (a facade element standing), its
// width and length from the size code.
TZusatzElement* NeuesElement(TOrviaPosition& artikel);

// Top elements over every window of the cell's row (the first candidate of
// each window's width class); windows without a candidate get none. The
// elements join `objekte`; each gets an accessory item under its window's
// selection item. The elements made.
std::vector<TZusatzElement*> ErgaenzeOben(TEindeckrahmen& zelle, const std::vector<TOrviaPosition*>& kandidaten,
                                          TCADBase& objekte);
// Elements below every window of row 1 (the first candidate of the cell's
// width), hung at the end of each window's chain; an element of kind 3 sits
// 0.1 m lower, a facade element is turned back by the building face's angle
// about X. With the flat room face, the combination then moves up or down
// so that the chain meets the face's lower edge below the left window edge.
// The elements made.
std::vector<TZusatzElement*> ErgaenzeUnten(TEindeckKombination& kombination,
                                           const std::vector<TOrviaPosition*>& kandidaten, TCADBase& objekte,
                                           TFlaeche* flacheDachflaeche = nullptr, double gebaeudeAlpha = 0);

// Deletes the element as the arrangement page does: a top element takes the
// top elements of its whole row with it; an element below takes the
// element at the same depth below every window of row 1, an extension
// moving what is above it down, a gap in the chain closed. Each is removed
// from `objekte` and the article list and freed.
void LoescheElement(TZusatzElement* element, TCADBase& objekte);

// Deletes a placed window with its top element and the chain below it: the
// selection item counts one less and lets the window go. The item when its
// quantity reached 0 (the caller drops it), else none.
TSelItem* LoescheFenster(TDachFenster* fenster, TCADBase& objekte);

} // namespace zusatzelemente
