#include "foundation/ui/GuiUnits.h"

#include "foundation/ui/MaskenStilU.h"

const std::vector<UnitEntry>& GuiUnits()
{
    static const std::vector<UnitEntry> units = {
        {"MaskenStilU", &MaskenStilInitialization, &MaskenStilFinalization},
    };
    return units;
}
