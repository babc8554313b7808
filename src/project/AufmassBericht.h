#pragma once
// The printed take-off report ("Aufmaß") of a project: title and header, the
// drawings at standard scales, the area lists by class, the edges and points
// by type and the roof-system parts. One report object holds the working
// state of a run (page writer, y cursor, picture rectangle, the area and
// part lists, the class sums) and is shared by the section routines, which
// live in several files:
//   AufmassBericht.cpp             frame, header, drawings at scale, views
//   AufmassBerichtKanten.cpp       edges, roof points and drainage points
//   AufmassBerichtTeile.cpp        roof-system parts
//   AufmassBerichtFlaechen.cpp     area classes, class sections and sums,
//                                  single areas and cut-outs
//   AufmassBerichtUebersicht.cpp   the area overview picture
// All drawing goes to the page writer's canvas in device pixels; the y cursor
// is in millimetres from the paper's top edge.

#include "foundation/Canvas.h"

#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TCADBase;
class TFlaeche;
class TKante;
class TPagePrinter;
class TProjekt;
class TProjektAnsicht;

// The smallest standard scale 1:s at which an object of ex by ey metres fits
// w by h millimetres; above 1:200 the next multiple of 50 at least 25 above.
double AufmassMassstab(double ex, double ey, double w, double h);
// The same for two extents in their available sizes (mm): the first
// standard scale not below the larger ratio; above 1:200 the ratio plus 50
// rounded to a multiple of 50.
double MassstabWaehlen(double ausdehnung1, double verfuegbar1, double ausdehnung2, double verfuegbar2);
// The denominator from the standard scales for a needed one (steps 2 and 3
// of the choice above), for callers that computed the need themselves.
double AufmassMassstabFuer(double bedarf);

// The 17 area lists of the report, in the order of their class sections.
enum TAufmassFlaechenliste : int {
    aflStandardDach,     // "Standard Dachflächen"
    aflFlachdach,        // "Flachdach Dachflächen"
    aflGaubendach,       // "Gaubendachflächen"
    aflSichtschalung,    // "Sichtschalungsflächen"
    aflSchalung,         // "Schalungsflächen"
    aflKleinDach,        // "Kleinflächen Dach"
    aflFehlDach,         // "Fehlflächen (Dach)"
    aflDachfenster,      // "Dachfensterflächen"
    aflWaende,           // "Wände"
    aflFlachdachwaende,  // "Flachdachwände"
    aflAttikaInnen,      // "Attika Innenwände"
    aflAttikaKronen,     // "Attika Kronen"
    aflAufgehendeWaende, // "Aufgehende Wände" (owned copies, see AufgehendeWandstuecke)
    aflGaubenwaende,     // "Gaubenwände"
    aflKaminwaende,      // "Kaminwände"
    aflKleinWaende,      // "Wandflächen klein"
    aflFehlWaende,       // "Fehlflächen (Wände)"
    AufmassFlaechenlistenAnzahl,
};

// Gross and cut-out sums per roof-area class, zeroed when the area block starts.
struct TAufmassKlassensummen {
    double StandardBrutto = 0, StandardFehl = 0;
    double FlachdachBrutto = 0, FlachdachFehl = 0;
    double GaubeBrutto = 0, GaubeFehl = 0;
    double KleinBrutto = 0, KleinFehl = 0;
    double Sichtschalung = 0, Schalung = 0;
};

constexpr int DachsystemListenAnzahl = 23;

class TAufmassBericht {
public:
    TAufmassBericht(TProjekt& projekt, TPagePrinter& drucker);
    ~TAufmassBericht();
    TAufmassBericht(const TAufmassBericht&) = delete;
    TAufmassBericht& operator=(const TAufmassBericht&) = delete;

    // The whole report on the open page writer; the drawing state it changes
    // for its pictures is left as the report leaves it, except the view
    // angles, which are back as they were (also on an exception).
    void Drucken();

    // --- working state ------------------------------------------------------------------
    TProjekt& Projekt;
    TPagePrinter& Drucker;
    int Y = 0;                 // y cursor, mm from the paper's top edge
    QRect Bildrechteck;        // target of the current picture, device pixels
    int Zaehler = 0;           // scratch counter of the sections
    std::array<std::vector<TFlaeche*>, AufmassFlaechenlistenAnzahl> Flaechenlisten;
    // The pieces of rising walls are copies made for the report; the list
    // aflAufgehendeWaende points into these.
    std::vector<std::unique_ptr<TFlaeche>> AufgehendeWandstuecke;
    TAufmassKlassensummen Klassensummen;
    double Listensumme = 0;    // running total of the current class section
    // Roof-system parts by kind (not owned).
    std::array<std::vector<TCADBase*>, DachsystemListenAnzahl> Dachsystemlisten;
    // A further condition an area (and each of its cut-outs) must meet to be
    // classified, besides being in the take-off; none takes every area.
    std::function<bool(TFlaeche& flaeche)> Aufnehmen;

private:
    // The page the last NeueSeite began and its operations then (header,
    // footer, frame): while both hold, that page is still empty.
    int m_leereSeite = -1;
    std::size_t m_leereSeiteOps = 0;

public:

    // --- primitives -----------------------------------------------------------------------
    Canvas& Leinwand();
    // y += the line height of "TTT" in the current font; then a page check.
    void AufmassNeueZeile();
    // A new page when less than n mm (plus 5) are left below the y cursor.
    void AufmassPlatzPruefen(int n);
    // Text at the left margin and "%.3f" of the value right-aligned at the
    // right margin, then a new line.
    void AufmassSummenzeile(const QString& text, double wert);
    // NewPage on the writer (unless the current page is still empty, as the
    // last new page left it) and y := the top of the writable band.
    void NeueSeite();
    // Takes back the last page when a line break at the very end began it
    // and nothing came onto it.
    void LeereLetzteSeiteVerwerfen();
    // NewPage, the (translated) heading in 14 bold underlined at the left
    // margin, two new lines, then font 12 normal.
    void Abschnittsueberschrift(const QString& text);
    // The report font: size in points and style, colour black.
    void Schrift(int groesse, TFontStyles stil);
    // Text with its top-left corner at (x mm, y cursor).
    void Text(double xMM, const QString& text);
    // Text at the y cursor ending at x mm.
    void TextRechts(double rechtsMM, const QString& text);
    // Text centred between two device x positions, its top at device y.
    void TextZentriert(int links, int rechts, int yPx, const QString& text);
    // The line height: text height of "TTT" in millimetres, rounded.
    int Zeilenhoehe();
    // The writable band inside the frame line, mm: texts and pictures keep
    // Innenrand away from the frame the page writer draws on the margins.
    static constexpr double Innenrand = 2.5;
    double SeitenLinks() const;  // MarginLeft + Innenrand
    double SeitenRechts() const; // GetPageWidth - MarginRight - Innenrand
    int SeitenOben() const;      // MarginTop + Innenrand, rounded

    // --- frame (AufmassBericht.cpp) -------------------------------------------------------
    // The print style of the pictures (display mode 4, no single areas, not
    // exploded), the title block, zoom 1 and nothing selected.
    void DruckeTitelseite();
    void DruckeTitelUndKopf();
    void DruckeDraufsicht();
    void DruckeSeitenansichten();
    // The saved views that qualify; false when none does (no page then).
    bool DruckeAnsichten();
    // In the take-off and, with "aoAnsichtenNurWennTextoderLinienDa", holding
    // a dimension or a text.
    bool AnsichtQualifiziert(TProjektAnsicht& ansicht) const;
    // The project's hidden-line picture into Bildrechteck as the view state
    // shows it (fit done by the caller).
    void ZeichneProjektbild();

    // --- edges and points (AufmassBerichtKanten.cpp) --------------------------------------
    void DruckeKantenTypen(bool waende);
    void DruckeDachpunktTypen();
    bool ZaehleAufmassObjekt(TCADBase* objekt);
    void DruckeKante(TKante& kante);
    // The heading of one type: plural name and its quantity, room for the plan.
    void Typueberschrift(const QString& name, const QString& menge);
    // The 50 x 30 mm plan box at the right margin, its top on the y cursor.
    QRect Kleinplan() const;

    // --- roof-system parts (AufmassBerichtTeile.cpp) --------------------------------------
    void DruckeDachsystemteile();
    void SammleDachsystemteile(TCADBase& gebaeude);
    void OrdneDachsystemteilZu(TCADBase& teil);
    void DruckeDachsystemGruppe(int erste, int anzahl);

    // --- areas (AufmassBerichtFlaechen.cpp, AufmassBerichtUebersicht.cpp) ------------------
    // Classifies all areas of a building, or of the project's list of
    // manually drawn areas, into Flaechenlisten (frame step 7).
    void SammleAufmassFlaechen(TCADBase& gebaeude);
    // The area block: class sections of the roof side, the summary page,
    // roof windows and cut-outs (frame step 9).
    void DruckeFlaechenblock();
    // The wall block: overview plan, legend and the wall class sections
    // (frame step 13).
    void DruckeWandblock();
    // Empties the area lists and frees the rising-wall copies (frame step 14).
    void FreigebenFlaechenlisten();
};
