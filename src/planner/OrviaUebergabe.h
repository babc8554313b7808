#pragma once
// Handing the planning of the roof-window assistant to the project when it
// closes: the flashing of every flashing combination found in the catalogue
// and attached to the window items, the windows back into their roof face as
// fixed window combinations with their cut-outs, and the article list
// numbered and stored with the room (where the LV takes it and the assistant
// finds it again).
//
// A hand-over works out every code, distance and catalogue look-up first;
// only when all of them are found does it change anything. A failing one
// raises Exception and leaves project and article list as they were.

#include "planner/Eindeckrahmenunit.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TBase;
class TCADBase;
class TDachFenster;
class TDachfensterKombination;
class TFlaeche;
class TOrviaPosition;
class TRaum;
class TSelItem;
class TVubBase;
class TVubPosition;

namespace orviauebergabe {

inline constexpr char RahmenNichtGefunden[] = "Eindeckrahmen %s nicht gefunden, Bitte überprüfe Deine Planung";
inline constexpr char UngueltigerAbstand[] = "Ungültiger Eindeckrahmenabstand";

// The catalogue branch below which every flashing and accessory article is
// searched: the root's first child, its third child, that one's first child.
TBase* Zubehoerzweig();
// The outer cover's material number: "col" 8, "kup" 1, "tit" 3, "alu" 0, else -1.
int Materialnummer(const QString& aussenabdeckung);
// Depth first, the entry before its children: the first article whose first
// calculation line's number, without one trailing "P" or "p", is the code.
TOrviaPosition* SucheArtikel(TBase* eintrag, const QString& code);
// The article number of the 94 or 96 element of a flashing: character 5
// "W", characters 11 and 12 the element's number; for 96 the last character
// but one is dropped.
QString Elementnummer(const QString& rahmennummer, int element);

// The walk along row 1 of a combination: joints counted by their distance
// class (10, 12, 14, 16 cm), twin joints in no class, the rounded widths of
// the joint cells, and the last cell met. Raises UngueltigerAbstand for a
// distance below 2 cm or of no class.
struct TReihe1 {
    int Fugen = 0;
    std::array<int, 4> Klassen{}; // 10, 12, 14, 16 cm
    double Breiten = 0;           // the joint cells' widths, each rounded to whole metres
    TEindeckrahmen* Letzte = nullptr;
};
TReihe1 GeheReihe1(const TEindeckKombination& kombination);

// The elements below a window in their chain (at most 64).
std::vector<TDachFenster*> KetteUnten(const TDachFenster* fenster);

// An LV article of a combination with its quantity.
struct TLvArtikel {
    TOrviaPosition* Artikel = nullptr;
    double Menge = 0;
};
// The bottom-extension flashings, the facade connection and the top-element
// flashings of a combination for the covering and the material number;
// codes the catalogue lacks give nothing.
std::vector<TLvArtikel> Kombinationsartikel(const TEindeckKombination& kombination, int eindeckung, int material);

// A group of cells of one flashing code (GruppiereEindeckrahmen): the item
// carries the code as its article number and the windows.
void GruppiereEindeckrahmen(TEindeckKombination& kombination, int eindeckung,
                            std::vector<std::unique_ptr<TSelItem>>& gruppen);

// The 94 and 96 element positions made at hand-overs; they stay as long as
// the catalogue, and the accessory item finds them by article number after
// the catalogue. A position of the same number and name is made once.
extern std::vector<std::unique_ptr<TOrviaPosition>> Elementpositionen;
TOrviaPosition* Elementposition(TOrviaPosition& rahmen, int element, qint32 teil);

// The project combination of a flashing combination (windows and their
// elements taken over in grid order, fixed, named by the kind) with its
// cut-outs; the windows are removed from `objekte` when they are in it.
std::unique_ptr<TDachfensterKombination> UebernimmKombination(TEindeckKombination& kombination, TCADBase* objekte);
// The cut-out outline traced around the cells of a combination (corners of
// the window areas, in the windows' present position); at least three points.
std::vector<RPunkt> Ausschnittsumriss(const TEindeckKombination& kombination);

// The openings of the facade elements of row 1: new points in the outline of
// the roof area over the first facade element's window and of the wall
// behind the first facade element (faces of the buildings of the list). A
// line that meets no plane or outline inserts nothing there (logged).
void FassadenAusschnitte(const TEindeckKombination& kombination, TCADBase& gebaeudeliste);

// Every facade element below a window of the list moves along the eaves
// until its upper left corner lies in the upright plane through the left
// edge of its window (corners 0 and 1). A window whose left edge stands
// upright gives no such plane; its elements stay.
void RichteFassadenelementeAus(TCADBase& fensterliste);

// The cut-outs of the window combinations on the room's roof faces go into
// the roof face that holds them and into every face of the building (roof
// areas and walls) that holds all their corners; a face keeps an equal
// cut-out once. A building face cut loses its laying grid (it is laid
// again around the opening); the room's face keeps its own for placing.
void SchneideAusschnitteEin(TRaum& raum, TCADBase* gebaeude);
// Those cut-outs out of the same faces again, before the planning is
// taken up anew: the windows may move, and the old openings must not stay.
void EntferneAusschnitte(TRaum& raum, TCADBase* gebaeude);

// What the hand-over works on.
struct TUebergabe {
    TRaum* Raum = nullptr;
    TCADBase* Gebaeude = nullptr;
    TCADBase* Gebaeudeliste = nullptr; // the project's buildings, for the facade openings
    TVubBase* Artikelliste = nullptr; // the assistant's article list; emptied into the room
    int Eindeckung = 0;
    QString Aussenabdeckung;
    // The flashing combinations of the windows of a roof face (the flat
    // windows of its list), owned by the caller until the next call.
    std::function<TCADBase*(TFlaeche& dachflaeche)> Kombinationen;
    // Moves the windows of the roof face from the flat system of its
    // building face back into the model; unset, they stay.
    std::function<void(TFlaeche& dachflaeche)> Zurueck;
};
// Raises Exception (the message as the user sees it) and changes nothing
// when a flashing or distance fails.
void Uebergeben(const TUebergabe& u);

// Stores the list's items into the room's list, numbered children first
// with one running number; every window of an item gets its number. The
// callback runs once per item after it got its number.
void SpeichereAuswahl(TVubBase& von, TVubBase& nach, int& nummer, const std::function<void(TSelItem&)>& beiPosten);

// The LV positions of the items a room stores: each window item's window
// (its solar variant while planned with a collector) at the item's
// quantity, each accessory at its quantity times the item's, and the
// positions the hand-over attached as they are. Each is handed on owned.
void LvPositionen(TVubBase& raumliste, const std::function<void(TVubPosition*)>& nimm);

} // namespace orviauebergabe
