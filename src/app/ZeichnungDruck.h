#pragma once
// The drawing prints: the whole project on a printer ("Zeichnung ..."), the
// current view on a landscape page of the page writer ("Ansicht drucken ..."),
// and the help lines at a true scale 1:X cut into A4 pages of the take-off
// sheet window ("Zeichnungsausdruck Maßstab 1:X").

#include <QRect>
#include <QString>
#include <functional>

class Canvas;
class QPrinter;
class TPagePrinter;
class TProjekt;
struct RAnwender;
namespace PagePrnt {
class TPagePrinter;
}

// How a drawing of breite x hoehe metres at 1:massstab falls onto the print
// area of the page list: the page cell (the largest rectangle of the
// drawing's proportions in the print area, at the origin) and how many cells
// across and down, rounded up so nothing is cut off; at least 1 each. A
// drawing over the print area by less than the margin is one cell of its own
// size, reaching evenly into the margins (its corner left of and above the
// origin).
struct RMassstabSeiten {
    int Breite = 0, Hoehe = 0; // the drawing in page pixels
    QRect Zelle;
    int Spalten = 1, Zeilen = 1;
};
RMassstabSeiten MassstabSeiten(double breite, double hoehe, double massstab, const PagePrnt::TPagePrinter& pp);

// Pages beyond this are refused: a tiny scale would make thousands.
constexpr int MassstabSeitenGrenze = 500;

// The scale typed as "1:X" answer; 0 when it is no number above 0.
double MassstabAusText(const QString& text);

// "Zeichnungsausdruck Maßstab 1:100": the title of the scaled print.
QString MassstabDruckTitel(double massstab);

// The help lines of the project at 1:massstab onto new pages of pp, each
// page its cell of the drawing framed, with the project, the scale and the
// page below it. False (pp untouched) without help lines.
bool DruckeHilfslinienMassstab(TProjekt& projekt, double massstab, PagePrnt::TPagePrinter& pp);

// "Draufsicht drucken" for a name with "sicht" in it, else "Ansicht Nord drucken".
QString AnsichtDruckTitel(const QString& name);

// The header of every printout: the company line of the user's data
// ("Firma * Strasse * PLZ Ort Tel.: Telefon", separators kept when empty),
// one centred cell over the printable width.
// The letterhead line of the user data: company, street and town joined by
// " * ", then " Tel.: " and the telephone; what is empty is left out.
QString Briefkopfzeile(const RAnwender& anwender);
void RichteKopfzeileEin(TPagePrinter& drucker);
// The company line as header, and the three-part footer date | middle | right
// over the printable width of the writer.
void RichteKopfUndFussEin(TPagePrinter& drucker, const QString& fussMitte, const QString& fussRechts);

// What the drawing shows on one landscape page with the company header and
// the footer date | project | name: the detail face fitted when one is set,
// else the active view with its dimensions and texts, else the whole project
// fitted (a module window adds its module objects on the face); then the
// print preview with the title of the name and the PDF file name.
// DrawFaktor comes back and `danach` runs, also when it fails.
void DruckeAnsicht(TProjekt& projekt, const QString& name, const QString& pdfDatei, bool mitModulObjekten,
                   const std::function<void()>& danach);

// The project on the printer, one job per copy asked; the number of jobs.
int DruckeZeichnung(QPrinter& printer, TProjekt& projekt, int kopien);
// Called after each job of the drawing print has ended (tests).
extern std::function<void(QPrinter& printer)> DruckauftragEndeHook;
