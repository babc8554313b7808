/*
 * Sets up the viewer window for slate roofing and serves its two commands, the take-off and the
 * double click on the drawing. ZeigeSchieferFenster opens the window and has
 * RichteSchieferFensterEin attach the handlers, which work on AktuellesProjekt and finish with a
 * redraw.
 */
#include "modules/ui/SchieferFenster.h"

#include "app/AufmassAusgabe.h"
#include "app/Zeichenflaeche.h"
#include "app/ZeichnungDruck.h"
#include "cad/cadtypes.h"
#include "foundation/Languages.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/Sanduhr.h"
#include "modules/SchieferAufmass.h"
#include "modules/SchieferFlaecheDialog.h"
#include "modules/ui/ProjektViewerU.h"
#include "project/Projekt.h"

#include <QCursor>
#include <QToolButton>

void SchieferAufmassPDF()
{
    if (!AktuellesProjekt)
        return;
    TProjekt& projekt = *AktuellesProjekt;
    TPagePrinter drucker;
    const QString titel = Translate(QStringLiteral("Schieferaufmaß"));
    const QString pdfDatei = AufmassPdfDatei(projekt, titel);
    {
        TSanduhr sanduhr;
        RichteKopfzeileEin(drucker);
        // Half the printable width for each of the two footer parts: a page of 210 with margins of
        // 20 and 10 gives 90 and the format "<90|>90". The margins are read after
        // RichteKopfzeileEin has had the printer.
        const QString halb = FloatToStr((drucker.GetPageWidth() - drucker.MarginLeft - drucker.MarginRight) / 2);
        drucker.Footer = QStringLiteral("{$DATE}|") + Translate(QStringLiteral("Seite")) + QStringLiteral(" {$PAGE}");
        drucker.FooterFormat = QLatin1Char('<') + halb + QStringLiteral("|>") + halb;
        drucker.Title = projekt.Name;
        drucker.BeginDoc();
        SchieferAufmassZeichnen(drucker);
        drucker.EndDoc();
    }
    ZeigeAusgabeVorschau(drucker, titel, pdfDatei);
}

void SchieferAufmassClick(TProjektViewer& viewer)
{
    {
        // The drawing sets angles, zoom, drawing kind and print stage for
        // its pictures; the window and later the main window draw as before.
        const ViewStateGuard sicht;
        const ScopedChange<bool> farbig(KantenFarbig, true);
        // Keeps mouse and keyboard away from the drawing while its view state is altered. The
        // destructor enables the widget again even if the output throws.
        struct TGesperrt {
            QWidget* w;
            explicit TGesperrt(QWidget* f) : w(f) { w->setEnabled(false); }
            ~TGesperrt() { w->setEnabled(true); }
        } gesperrt(viewer.Image1);
        SchieferAufmassPDF();
    }
    // Stands outside the block, so the guards have already restored the view state when the window
    // draws.
    viewer.Redraw(false);
}

void SchieferFlaecheDblClick(TProjektViewer& viewer, const QPoint& punkt)
{
    if (!AktuellesProjekt)
        return;
    // punkt has to be in the coordinates of Image1. The result is handed to the dialog without a
    // test here.
    TCADBase* treffer = AktuellesProjekt->FindAt(8, viewer.Zeichenrechteck(), punkt.x(), punkt.y(), nullptr);
    SchieferFlaecheDialog(treffer);
    viewer.Redraw(false);
}

void RichteSchieferFensterEin(TProjektViewer& viewer)
{
    viewer.setWindowTitle(Translate(QStringLiteral("Schieferdeckung")));
    // The settings button belongs to the seam fields of the metal module.
    viewer.ToolButton->hide();
    viewer.btnCreateAufmass->setToolTip(Translate(QStringLiteral("Schieferaufmaß erzeugen")));
    viewer.btnCreateAufmass->show();
    // Meant to run once per window: a second call would connect another handler, and one click
    // would produce two take-offs.
    QObject::connect(viewer.btnCreateAufmass, &QToolButton::clicked, &viewer, [&viewer] { SchieferAufmassClick(viewer); });
    // The event brings no position, so the cursor is read when the handler runs and mapped into
    // Image1.
    viewer.OnDblClick = [&viewer] { SchieferFlaecheDblClick(viewer, viewer.Image1->mapFromGlobal(QCursor::pos())); };
}

void ZeigeSchieferFenster(TProjekt&)
{
    ZeigeModulFenster([](TProjektViewer& viewer) {
        RichteSchieferFensterEin(viewer);
        // The empty pointer means that this window has no extra state to keep alive.
        return std::shared_ptr<void>();
    });
}
