/*
 * Serves one table of start and end functions for the widget units, built on the first call and
 * handed out by reference from then on, so callers share a single list.
 */
#include "startup/ui/GuiUnits.h"

#include "datapool/ui/HauptleistungsauswahlU.h"
#include "datapool/ui/LeistungGetVariantsU.h"
#include "datapool/ui/LstTreeU.h"
#include "foundation/ui/MaskenStilU.h"
#include "foundation/ui/RechtsklickHilfeU.h"
#include "modules/ui/SchieferFormenU.h"
#include "modules/ui/VorgabenDlgU.h"

const std::vector<UnitEntry>& GuiUnits()
{
    // Rows run top to bottom at start, so a unit must stand below whatever its start function
    // relies on.
    static const std::vector<UnitEntry> units = {
        {"MaskenStilU", &MaskenStilInitialization, &MaskenStilFinalization},
        {"RechtsklickHilfeU", &RechtsklickHilfeInitialization, &RechtsklickHilfeFinalization},
        {"LeistungGetVariantsU", &LeistungGetVariantsInitialization, &LeistungGetVariantsFinalization},
        {"HauptleistungsauswahlU", &HauptleistungsauswahlInitialization, &HauptleistungsauswahlFinalization},
        {"LstTreeU", &LstTreeInitialization, &LstTreeFinalization},
        {"VorgabenDlgU", &VorgabenDlgInitialization, &VorgabenDlgFinalization},
        {"SchieferFormenU", &SchieferFormenInitialization, &SchieferFormenFinalization},
    };
    return units;
}
