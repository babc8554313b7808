/*
 * Connects the callbacks of OrviaWartefenster to the shared window that moment() returns.
 */
#include "planner/ui/OrviaWartefensterU.h"

#include "foundation/ui/momentunit.h"
#include "planner/orvia.h"

#include <QApplication>

void InstalliereOrviaWartefenster()
{
    OrviaWartefenster.OeffnenMitZaehler = [](const QString& text) {
        // Qt stacks override cursors, so each opening needs exactly one Schliessen to bring the
        // former cursor back.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        moment()->OpenWithCounter(text, QString(), QString(), false);
        // Lets the window paint before the caller's work continues.
        QApplication::processEvents();
    };
    OrviaWartefenster.Text = [](const QString& text) {
        moment()->Open(text, false);
        QApplication::processEvents();
    };
    OrviaWartefenster.Fortschritt = [](int prozent) { moment()->Progress(prozent, 0); };
    OrviaWartefenster.Schliessen = [] {
        moment()->hide();
        QApplication::restoreOverrideCursor();
    };
}
