// The solar layout tools on the detail face: what they share (closing the
// dialogs, the oblique-edge clearance setting, the raster steps), the move
// tool's hover, release and end with its selection drawn as an overlay, and
// the end procedures that close a tool's dialog and leave the detail view.
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"
#include "foundation/Masseingabe.h"

#include "building/Solarbelegung.h"
#include "building/Solarmodule.h"
#include "building/ui/LukrasolarDefU.h"
#include "cad/DetailFaceFrame.h"
#include "cad/Flaeche.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/ui/SpeedButton.h"
#include "tools/Solarklicks.h"
#include "tools/ui/SperrflaechenU.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

namespace {

// Does not ask whether the detail view is active, unlike SolarFlaeche used by the other tools.
TFlaeche* DetailFlaeche() { return dynamic_cast<TFlaeche*>(GetDetailObjekt()); }

} // namespace

// The number must be readable and greater than zero, so a caller can use the result as a step
// without checking it; "0" brings the message and the standard step.
double LeseRasterschritt(const QString& text, const QString& feld)
{
    double wert = 0;
    if (MassLesen(text, wert) && wert > 0)
        return wert;
    JournalShowMessage(Format(Translate(QStringLiteral("Ungültiges Raster im Feld \"%s\": es wird 0,1 m verwendet.")),
                              {feld}));
    return StandardRasterschritt;
}

double TMassen::LeseRandabstandSchraeg() { return SolarWerkzeuge().Schraegabstand(); }

// Called at every tool start and by the end procedures of the tools with a dialog, so it has to
// cope with no dialog being open.
void TMassen::SchliesseSolarDialoge()
{
    if (LukraSolarDefForm) {
        TLukraSolarDefForm* d = LukraSolarDefForm;
        // Cleared before close, so that a nested call finds no dialog and does not close it twice.
        LukraSolarDefForm = nullptr;
        d->WerkzeugBeenden = nullptr;
        d->close();
    }
    if (SperrflaechenForm) {
        TSperrflaechenForm* d = SperrflaechenForm;
        SperrflaechenForm = nullptr;
        // Marked as closing first: its own close handler does not end the tool again.
        d->WerkzeugBeenden = nullptr;
        d->close();
        d->deleteLater();
    }
}

// --- the move tool ---

void TMassen::MouseProcModulSchiebenMove(int, int x, int y)
{
    TFlaeche* f = DetailFlaeche();
    if (!f) {
        Aufforderung(QStringLiteral("Bitte die Dachfläche anklicken, deren Module verschoben werden sollen"));
        return;
    }
    // With no button held this is plain hovering, so only the prompt is shown and nothing is
    // selected or moved.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        Aufforderung(QStringLiteral("Module durch Aufziehen eines Bereiches oder durch Klick wählen, dann mit der Maus "
                                    "verschieben"));
        return;
    }
    ModulSchiebenSchritt(*f, x, y);
}

void TMassen::ModulSchiebenSchritt(TFlaeche& f, int x, int y)
{
    if (!f.FlachKopie)
        return;
    if (VerschiebeModus == 1) {
        // Selects anew from the press point at each move, so modules drop out again when the
        // rectangle shrinks.
        SelectPunktreihenInRechteck(f, FModulDruck.x(), FModulDruck.y(), x, y);
        FModulAuswahlRechteck = QRect(FModulDruck, QPoint(x, y)).normalized();
        Image1->update();
        return;
    }
    if (VerschiebeModus != 2 || QPoint(x, y) == FModulLetztePos)
        return;
    // Both positions are turned into plane points, and their difference is the shift: from (2.0,
    // 1.0) to (2.3, 1.1) the modules move by (0.3, 0.1).
    RPunkt a, b;
    f.BildschirmZuFlaeche(a, DetailRechteck, FModulLetztePos.x(), FModulLetztePos.y());
    f.BildschirmZuFlaeche(b, DetailRechteck, x, y);
    // Built at the first step and kept for the whole drag; the release drops it, so the next drag
    // starts with a new one.
    if (!FModulRahmen)
        FModulRahmen = std::make_unique<DetailFaceFrame>(f);
    if (VerschiebeModulauswahl(f, *f.FlachKopie, *FModulRahmen, PunktreihenAuswahl, {b.X - a.X, b.Y - a.Y, 0},
                               SchraegRandabstand)) {
        // Advances only when the step was accepted. If the step from 100 to 110 is refused, the
        // next one to 120 is measured from 100, so the modules catch up with the cursor.
        FModulLetztePos = QPoint(x, y);
        FModulAuswahlRechteck.reset();
        // The modules are part of the face's picture, not of the overlay.
        Image1->Invalidate();
    }
}

void TMassen::SelectPunktreihenInRechteck(TFlaeche& f, int x1, int y1, int x2, int y2)
{
    // Cleared first, so without a flat copy the selection is empty rather than stale.
    PunktreihenAuswahl.clear();
    if (!f.FlachKopie)
        return;
    RPunkt a, b;
    f.BildschirmZuFlaeche(a, DetailRechteck, x1, y1);
    f.BildschirmZuFlaeche(b, DetailRechteck, x2, y2);
    PunktreihenAuswahl = ModuleImRechteck(*f.FlachKopie, a, b);
}

void TMassen::MouseProcModulSchiebenUp(int, int, int x, int y)
{
    if (TFlaeche* f = DetailFlaeche()) {
        if (VerschiebeModus == 1) {
            // A press and release without a real drag counts as a click on nothing and clears the
            // selection. After a move, mode 2, the selection stays for the next drag.
            if (IstAuswahlGezogen(FModulDruck.x(), FModulDruck.y(), x, y))
                SelectPunktreihenInRechteck(*f, FModulDruck.x(), FModulDruck.y(), x, y);
            else
                PunktreihenAuswahl.clear();
        }
    }
    VerschiebeModus = 0;
    FModulRahmen.reset();
    FModulAuswahlRechteck.reset();
    Image1->update();
}

void TMassen::ZeichneModulauswahl(QPainter& painter)
{
    TFlaeche* f = DetailFlaeche();
    if (!f || !f->FlachKopie || (PunktreihenAuswahl.empty() && !FModulAuswahlRechteck))
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::red, 3));
    TCADBase* module = f->FlachKopie->Solarmodule.get();
    for (int i : PunktreihenAuswahl) {
        // The selection holds only indexes into the flat copy's list, so each is checked against
        // the current count before use.
        auto* m = i >= 0 && i < module->Count() ? dynamic_cast<TFlaeche*>(module->Child(i)) : nullptr;
        if (!m)
            continue;
        QPolygon umriss;
        for (int j = 0; j < m->Count(); ++j)
            if (TPunkt* p = m->Punkt(j))
                umriss << p->ToScreen(DetailRechteck);
        painter.drawPolygon(umriss);
    }
    if (FModulAuswahlRechteck) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(*FModulAuswahlRechteck);
    }
    painter.restore();
}

// --- end procedures ---

void TMassen::SolarWerkzeugEnde()
{
    // Common end of the solar tools: drops the preview and the half-finished points so that
    // nothing of them carries over to the next tool.
    FSolarVorschau = {};
    if (FSolar) {
        FSolar->Bezugspunkt.reset();
        FSolar->ZweiterPunkt.reset();
        FSolar->ModulUmriss.clear();
        FSolar->NichtErlaubt = false;
    }
    // The manual tool may have left the forbidden cursor behind.
    Image1->unsetCursor();
    // Leaving the view ends these tools itself.
    if (!FSolarEndet)
        DetailansichtVerlassen();
}

void TMassen::MouseProcModulSchiebenEnd(TMouseFunction*)
{
    // The selection state belongs to the main window, so it is cleared here and not in the common
    // end.
    PunktreihenAuswahl.clear();
    VerschiebeModus = 0;
    FModulRahmen.reset();
    FModulAuswahlRechteck.reset();
    SolarWerkzeugEnde();
}

void TMassen::MouseProcSperrflaecheEnd(TMouseFunction*)
{
    // Closes the dialog while its callback is cleared, so the closing cannot try to end the tool a
    // second time.
    SchliesseSolarDialoge();
    FNeueSperrflaeche.reset();
    SolarWerkzeugEnde();
}

void TMassen::MouseProcModulePlatzierenEnd(TMouseFunction*)
{
    SchliesseSolarDialoge();
    SolarWerkzeugEnde();
}

void TMassen::MouseProcModulLoeschenEnd(TMouseFunction*) { SolarWerkzeugEnde(); }

void TMassen::MouseProcModultypEnd(TMouseFunction*) { SolarWerkzeugEnde(); }
