#include "foundation/ui/GuiUnits.h"

#include "datapool/ui/LeistungGetVariantsU.h"
#include "foundation/ui/MaskenStilU.h"
#include "foundation/ui/RechtsklickHilfeU.h"

const std::vector<UnitEntry>& GuiUnits()
{
    static const std::vector<UnitEntry> units = {
        {"MaskenStilU", &MaskenStilInitialization, &MaskenStilFinalization},
        {"RechtsklickHilfeU", &RechtsklickHilfeInitialization, &RechtsklickHilfeFinalization},
        {"LeistungGetVariantsU", &LeistungGetVariantsInitialization, &LeistungGetVariantsFinalization},
    };
    return units;
}
