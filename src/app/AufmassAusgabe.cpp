/*
 * Lays out take-off reports on a page writer and hands the finished pages to the preview together
 * with a proposed PDF path. Both report commands build their own TPagePrinter, fill it under an
 * hourglass and end in ZeigeAusgabeVorschau, where a set hook replaces the real preview. The
 * standard report also changes global drawing switches, so it runs inside a guard that saves them
 * first and puts them back before the drawing is refreshed.
 */
#include "app/AufmassAusgabe.h"

#include "app/ZeichnungDruck.h"
#include "app/ui/DruckvorschauU.h"
#include "building/Dach.h"
#include "cad/cadtypes.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "foundation/Sanduhr.h"
#include "project/AufmassUebersicht.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

std::function<void(TPagePrinter& drucker, const QString& titel, const QString& pdfDatei)> AufmassVorschauHook;

namespace {

// Looks at the project's direct children only; a TDach nested deeper does not count.
bool hatGebaeude(const TProjekt& projekt)
{
    for (int i = 0; i < projekt.Count(); ++i)
        if (dynamic_cast<TDach*>(projekt.Child(i)))
            return true;
    return false;
}


} // namespace


TAufmassZeichenzustand::TAufmassZeichenzustand()
    : m_sicht(std::make_unique<ViewStateGuard>()), m_kantenFarbig(KantenFarbig), m_dachflaechen(DachflaechenZeichnen),
      m_waende(WaendeZeichnen), m_beschriften(FlaechenBeschriften), m_textur(EindeckungImBildAnzeigen),
      m_kantentyp(AufmassKantentyp), m_linie(Linienbreite),
      m_linieMarkiert(LinienbreiteMarkiert)
{
    // The initialisers above have already saved the old value, so this change is undone with the
    // rest.
    KantenFarbig = true;
}

TAufmassZeichenzustand::~TAufmassZeichenzustand()
{
    Wiederherstellen();
}

void TAufmassZeichenzustand::Wiederherstellen()
{
    // m_sicht doubles as the "not yet restored" mark. After an explicit call the destructor finds
    // it empty and leaves alone whatever the globals were set to since.
    if (!m_sicht)
        return;
    m_sicht.reset();
    KantenFarbig = m_kantenFarbig;
    DachflaechenZeichnen = m_dachflaechen;
    WaendeZeichnen = m_waende;
    FlaechenBeschriften = m_beschriften;
    AufmassKantentyp = m_kantentyp;
    EindeckungImBildAnzeigen = m_textur;
    Linienbreite = m_linie;
    LinienbreiteMarkiert = m_linieMarkiert;
    if (AktuellesProjekt)
        AktuellesProjekt->CacheAlpha = -999;
}

QString AufmassPdfDatei(const TProjekt& projekt)
{
    return AufmassPdfDatei(projekt, Translate(QStringLiteral("Aufmaß")));
}

QString AufmassPdfDatei(const TProjekt& projekt, const QString& wort)
{
    // A project named "Haus" with the word "Aufmaß" gives "Haus Aufmaß.pdf".
    QString datei = wort + QStringLiteral(".pdf");
    if (!projekt.Name.isEmpty())
        datei = NurDateiname(projekt.Name) + QLatin1Char(' ') + datei;
    // The folder of earlier runs, spelt without its "ß", stays in use
    // where it holds reports already.
    const QDir projekte(ProjekteOrdner());
    const QString frueher = projekte.filePath(QStringLiteral("PDF-Aufmasse"));
    const QString ordner = QFileInfo(frueher).isDir() ? frueher : projekte.filePath(QStringLiteral("PDF-Aufmaße"));
    // Asking for the path already creates the folder, even if no PDF is saved later.
    if (EnsureFolder(ordner))
        return QDir(ordner).filePath(datei);
    return datei;
}

void ZeigeAusgabeVorschau(TPagePrinter& drucker, const QString& titel, const QString& pdfDatei)
{
    if (AufmassVorschauHook)
        AufmassVorschauHook(drucker, titel, pdfDatei);
    else
        ShowDruckvorschau(drucker, titel, pdfDatei);
}

QString AufmassUebersichtPdfDatei(const TProjekt& projekt)
{
    return AufmassPdfDatei(projekt, Translate(QStringLiteral("Aufmaßübersicht")));
}

void AufmassUebersicht(TProjekt& projekt)
{
    TPagePrinter drucker;
    {
        // The inner block ends the hourglass before the preview opens.
        TSanduhr sanduhr;
        DruckeAufmassUebersicht(drucker, projekt);
    }
    ZeigeAusgabeVorschau(drucker, Translate(QStringLiteral("Aufmaßübersicht")), AufmassUebersichtPdfDatei(projekt));
}

void RichteAufmassDruckerEin(TPagePrinter& drucker, const TProjekt& projekt)
{
    RichteKopfUndFussEin(drucker, projekt.Name, Translate(QStringLiteral("Seite")) + QStringLiteral(" {$PAGE}"));
    drucker.Title = projekt.Name;
}

void StandardAufmass(TProjekt& projekt, const std::function<void()>& neuZeichnen)
{
    // Only a project with Massenermittlungsart 0 needs a building; other kinds go on to print
    // without one.
    if (projekt.Massenermittlungsart == 0 && !hatGebaeude(projekt)) {
        JournalMessageDlg(Translate(QStringLiteral("Bitte füge zunächst ein Haus in das Projekt ein!")),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    {
        // Declared before the printer and outside the hourglass block, so the changed state lasts
        // until the preview has returned, and an exception on the way restores it too.
        TAufmassZeichenzustand zustand;
        TPagePrinter drucker;
        const QString pdfDatei = AufmassPdfDatei(projekt);
        {
            TSanduhr sanduhr;
            RichteAufmassDruckerEin(drucker, projekt);
            drucker.BeginDoc();
            projekt.PrintAufmass(drucker);
            drucker.EndDoc();
        }
        ZeigeAusgabeVorschau(drucker, Translate(QStringLiteral("Aufmaß")), pdfDatei);
    }
    // Runs after the guard's block, so the redraw sees the restored switches and line widths.
    if (neuZeichnen)
        neuZeichnen();
}
