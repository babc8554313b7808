// The output menu's further commands: the take-off overview, the drawing
// print, the view print and the print at a scale 1:X.
#include "app/massenermittlung.h"

#include "app/Ansichtenleiste.h"
#include "app/AufmassAusgabe.h"
#include "app/ZeichnungDruck.h"
#include "app/ui/aufmassunit.h"
#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/Sanduhr.h"
#include "foundation/platformPaths.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"
#include "project/ProjektPaint.h"

#include <QApplication>
#include <QMenu>
#include <QPrinter>

// Adds three entries to the output menu and carries out their commands as well as the view print.
// Without an open project the handlers return at once. The print at a scale has the longest path:
// it reads the scale, checks the number of pages, writes the project's Hilfslinien into the page
// writer of a local preview form and then shows that form.
void TMassen::BuildAusgabeMenue()
{
    auto eintrag = [this](QAction*& a, const char* name, const QString& text, void (TMassen::*klick)()) {
        a = Ausgabe1->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, klick);
    };
    eintrag(Aufmabersicht1, "Aufmabersicht1", QStringLiteral("Aufmaßübersicht ..."), &TMassen::Aufmabersicht1Click);
    eintrag(Zeichnung1, "Zeichnung1", QStringLiteral("Zeichnung ..."), &TMassen::Zeichnung1Click);
    eintrag(ZeichnungsausdruckMastab111, "ZeichnungsausdruckMastab111", QStringLiteral("Zeichnungsausdruck Maßstab 1:X"),
            &TMassen::ZeichnungsausdruckMastab111Click);
}

void TMassen::Aufmabersicht1Click()
{
    if (AktuellesProjekt)
        AufmassUebersicht(*AktuellesProjekt);
}

void TMassen::Zeichnung1Click()
{
    if (!AktuellesProjekt)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!ZeigeDruckdialog(printer, 1, this))
        return;
    DruckeZeichnung(printer, *AktuellesProjekt, printer.copyCount());
}

void TMassen::Ansichtdrucken1Click()
{
    TProjektAnsichtButton* knopf = GetActiveView();
    if (!knopf || !AktuellesProjekt)
        return;
    // The caption names the view to print and, passed through NurDateiname, also forms the name of
    // the PDF.
    const QString name = knopf->Caption();
    DruckeAnsicht(*AktuellesProjekt, name, NurDateiname(name) + QStringLiteral(".pdf"), false, [this] { Redraw(this, false); });
}

void TMassen::ZeichnungsausdruckMastab111Click()
{
    if (!AktuellesProjekt)
        return;
    QString antwort = QStringLiteral("1");
    if (!JournalInputQuery(Translate(QStringLiteral("Zeichnungsausdruck")),
                           Translate(QStringLiteral("Bitte gewünschten Maßstab angeben 1:??")), antwort))
        return;
    const double massstab = MassstabAusText(antwort);
    // Stops zero and negative scales before they reach the page calculation.
    if (massstab <= 0) {
        JournalMessageDlg(Format(Translate(QStringLiteral("\"%s\" ist kein Maßstab. Bitte eine Zahl größer 0 angeben, "
                                                          "zum Beispiel 100 für 1:100.")),
                                 {antwort}),
                          TMsgDlgType::mtError, mbOK);
        return;
    }
    TProjekt& projekt = *AktuellesProjekt;
    // Created before the page check because MassstabSeiten needs its page writer.
    TAufmassform form(this);
    {
        const RMassstabSeiten s = [&] {
            RPunkt min, max;
            InitMinMax(min, max);
            if (projekt.Hilfslinien)
                projekt.Hilfslinien->GetMinMax(min, max);
            // Without any lines the box stays as InitMinMax left it; this test keeps such an empty
            // box out of the size calculation.
            return max.X >= min.X ? MassstabSeiten(max.X - min.X, max.Y - min.Y, massstab, form.pp) : RMassstabSeiten{};
        }();
        // Multiplied in 64 bits: 50000 x 50000 pages are 2500000000, more than a 32-bit int can
        // hold. The check comes before printing, so an oversized job writes no page.
        if (qint64(s.Spalten) * s.Zeilen > MassstabSeitenGrenze) {
            JournalMessageDlg(Format(Translate(QStringLiteral("Bei 1:%s würde der Ausdruck %d Seiten umfassen. Bitte einen "
                                                              "größeren Maßstab wählen.")),
                                     {antwort.trimmed(), qint64(s.Spalten) * s.Zeilen}),
                              TMsgDlgType::mtError, mbOK);
            return;
        }
    }
    const bool kantenfarben = KantenFarbig;
    bool gedruckt = false;
    {
        // The inner block destroys sicht and sanduhr before any of the dialogs below opens.
        ViewStateGuard sicht;
        KantenFarbig = true;
        TSanduhr sanduhr;
        gedruckt = DruckeHilfslinienMassstab(projekt, massstab, form.pp);
    }
    // Put back ahead of the early return, so a print that found no lines also leaves the setting
    // as it was.
    KantenFarbig = kantenfarben;
    if (!gedruckt) {
        JournalMessageDlg(Translate(QStringLiteral("Das Projekt enthält keine Hilfslinien, die gedruckt werden könnten.")),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    form.setWindowTitle(MassstabDruckTitel(massstab));
    form.pp.Title = form.windowTitle();
    form.ZeigeSeite(1);
    // The form owns the written pages, so it has to live until the preview is closed.
    form.Modal();
    Redraw(this, true);
}
