#pragma once
// The seam take-off ("Scharenaufmaß") the roofer takes to the workshop: the
// title block, the plan and four-view pages, for every seam field on a face
// of the take-off a page block with its drawing at scale, the panel
// dimensions and the cut list, and on request one block per group of equal
// panels with its shape, single areas, edge list and cut size. The document
// shares the frame of the take-off report (page writer, running line,
// picture rectangle, the area classes).

#include "project/AufmassBericht.h"

#include <memory>
#include <vector>

class TPolygon;
class TSchare;
class TScharenFeld;
class TScharenListe;
class TPunkt;

// The three choices of the options dialog; all on when it opens.
struct TScharenAufmassOptionen {
    bool Uebersicht = true;    // "Übersicht ausgeben": the plan page
    bool VierSeiten = true;    // "4 - Seitenansicht ausgeben"
    bool Einzelscharen = true; // "Einzelscharenliste ausgeben": the groups of equal panels
};

// The twelve area classes the take-off prints, in their order.
const std::vector<TAufmassFlaechenliste>& ScharenaufmassKategorien();

class TScharenAufmass : public TAufmassBericht {
public:
    TScharenAufmass(TProjekt& projekt, TPagePrinter& drucker, const TScharenAufmassOptionen& optionen);
    ~TScharenAufmass();

    // The whole document on the open page writer. The view angles are back
    // afterwards; the rest of the drawing state (display mode, switches,
    // draw factor, zoom) and the project's draw objects are the caller's to
    // restore.
    void ZeichneScharenaufmass();

    TScharenAufmassOptionen Optionen;
    int& Zeile = Y;          // running line, mm from the paper's top
    bool HoheGruppe = false; // the last group block was a shape of more than four corners

    // --- drawing steps --------------------------------------------------------------------
    void ZeichneTitelUndUebersichten();
    // Sorts the project's faces into the classes; only faces that carry module data.
    void SammleKategorien();
    void ZeichneKategorie(TAufmassFlaechenliste liste);
    void ZeichneScharenfeldSeite(TFlaeche& flaeche, TScharenFeld& feld);
    void ZeichneScharenMasse(TScharenFeld& feld);
    void ZeichneMasslinie(TSchare& schare, const TPunkt& a, const TPunkt& b);
    void ZeichneZuschnitt(TFlaeche& flaeche, TScharenFeld& feld);
    void SammleGleicheScharen(TScharenFeld& feld, std::vector<std::unique_ptr<TScharenListe>>& gruppen);
    void ZeichneScharenGruppe(TScharenListe& gruppe, std::vector<std::unique_ptr<TScharenListe>>& gruppen);
    void ZeichneGruppenblock(TScharenListe& gruppe);
    void ZeichneEinzelflaeche(TPolygon& polygon, const std::vector<TPolygon*>& liste, TFlaeche& form);
    void ZeichneUmrissRechteck(TFlaeche& form);
    void ZeichneKantennummern(TFlaeche& form);
    void ZeichneKantenliste(TFlaeche& form);
    // NeueZeile / PlatzPruefen of the take-off (the report's primitives).
    void NeueZeile() { AufmassNeueZeile(); }
    void PlatzPruefen(int mm) { AufmassPlatzPruefen(mm); }
};

// The document on a page writer whose header and footer are set: begin, body, end.
void ScharenaufmassDrucken(TProjekt& projekt, TPagePrinter& drucker, const TScharenAufmassOptionen& optionen);
