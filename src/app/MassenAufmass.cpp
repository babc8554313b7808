// The main window's take-off printout commands.
#include "app/massenermittlung.h"

#include "app/AufmassAusgabe.h"
#include "app/ui/AufmassOptionenU.h"
#include "project/Projekt.h"

// Passes the open project to the standard take-off with a redraw callback, and opens the take-off
// options without one.
void TMassen::Aufma1Click()
{
    if (AktuellesProjekt)
        StandardAufmass(*AktuellesProjekt, [this] { Redraw(this, true); });
}

void TMassen::Aufma2Click()
{
    AufmassOptionenBearbeiten(nullptr);
}
