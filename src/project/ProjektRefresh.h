#pragma once
// What the project's refresh needs of the gutter model: how a gutter run of
// `TProjekt::Rinnen` is to be shown. The runs' points are their `TPunkt`
// children; the gutter model installs the state hook, the gutter
// dimensioning the colour hook; an unset hook is skipped.

#include "foundation/Canvas.h"

#include <functional>

class TCADBase;
class TKante;

struct RRinnenlaufZustand {
    bool Geschlossen = false;      // the last point joins the first
    bool ZuWenigAblaeufe = false;  // fewer outlets than the run needs
};
// The state of one run; unset: an open run with enough outlets.
extern std::function<RRinnenlaufZustand(TCADBase& rinne)> RinnenlaufZustandHook;
// May colour the segment of a run that starts at the point; true when it did.
extern std::function<bool(TCADBase& rinne, TCADBase& punkt, TColor& farbe)> RinnenFarbeHook;
// No colour hook, and the gutter model's own answers to the other hooks.
void ResetRinnenHooks();
