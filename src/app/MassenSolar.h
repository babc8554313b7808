#pragma once
// The solar tools and the gutter outlet tool bound to the main window: its
// picking in the drawing, its redraw, undo and take-off tree. The start
// commands push these as their tools' mouse-down procedures.

#include "tools/Rinnenablaufwerkzeug.h"
#include "tools/Solarklicks.h"

class TMassen;

// The outlet tool (ablauf) or the high-point tool for the current project.
void RinnenablaufWerkzeugAnbinden(TMassen& massen, TRinnenablaufWerkzeug& werkzeug, bool ablauf);
// The gutter dimensioning's services to the outlet tool.
void RinnenDimDiensteAnbinden();
// The solar tools on the face of the detail view.
void SolarWerkzeugeAnbinden(TMassen& massen, TSolarWerkzeuge& werkzeuge);

class TAutoschneesicherungForm;
// The choices of the automatic snow guard: false, and nothing shown, without
// the developer flag; false on Cancel. gitter: snow-guard grilles, else logs.
// The dialog runs modally unless a test replaces the run.
bool AutoSchneesicherungAbfragen(bool& gitter,
                                 const std::function<bool(TAutoschneesicherungForm&)>& ausfuehren = {});
