#pragma once
// The take-off printout "Standard Aufmaß ...": the report of the current
// project laid out on a page writer, shown in the print preview and offered
// as a PDF file in the projects folder.

#include <QString>
#include "cad/cadtypes.h"

#include <functional>
#include <memory>

class TPagePrinter;
class TProjekt;

// The PDF file the preview offers: "<name> Aufmaß.pdf" (or "Aufmaß.pdf"
// without a name) in ProjekteOrdner() + "/PDF-Aufmaße" (or the folder
// "PDF-Aufmasse" of earlier runs where it exists), created when missing;
// the bare file name when the folder cannot be made. The name is
// cleaned so that the file stays in that folder.
QString AufmassPdfDatei(const TProjekt& projekt);
// The same for another document: "<name> <wort>.pdf"; the project name loses
// separators and "..", so the file stays in the folder.
QString AufmassPdfDatei(const TProjekt& projekt, const QString& wort);

// The drawing state the printed take-offs change for their pictures (view
// state, edge colours, area switches, print style, line widths): all of it
// is back when the guard ends or Wiederherstellen is called, whichever is
// first, so that the drawing looks as before.
class TAufmassZeichenzustand {
public:
    TAufmassZeichenzustand();
    ~TAufmassZeichenzustand();
    TAufmassZeichenzustand(const TAufmassZeichenzustand&) = delete;
    TAufmassZeichenzustand& operator=(const TAufmassZeichenzustand&) = delete;
    void Wiederherstellen();

private:
    std::unique_ptr<ViewStateGuard> m_sicht;
    bool m_kantenFarbig, m_dachflaechen, m_waende, m_beschriften, m_textur;
    TKantentyp m_kantentyp;
    qint32 m_linie, m_linieMarkiert;
};

// The take-off overview's file: "<name> Aufmaßübersicht.pdf", or
// "Aufmaßübersicht.pdf" without a name, in the folder of AufmassPdfDatei.
QString AufmassUebersichtPdfDatei(const TProjekt& projekt);
// The overview command: pages, preview, PDF offered.
void AufmassUebersicht(TProjekt& projekt);

// The page writer's header and footer for the report: the company line
// centred over the printable width; date, project name and page number.
void RichteAufmassDruckerEin(TPagePrinter& drucker, const TProjekt& projekt);

// The whole command: the report into a new page writer, the preview, and
// the drawing's view state back as it was however the preview ends; then
// neuZeichnen (when set). A CAD project without building gets the
// information "Bitte füge zunächst ein Haus in das Projekt ein!".
void StandardAufmass(TProjekt& projekt, const std::function<void()>& neuZeichnen);

// The print preview of finished pages (or the hook below).
void ZeigeAusgabeVorschau(TPagePrinter& drucker, const QString& titel, const QString& pdfDatei);

// Shows the finished pages in place of the print preview (tests); unset,
// ShowDruckvorschau serves.
extern std::function<void(TPagePrinter& drucker, const QString& titel, const QString& pdfDatei)> AufmassVorschauHook;
