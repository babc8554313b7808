// The intersection of the project's buildings with each other.

#include "project/Projekt.h"

#include "building/Dach.h"

void TProjekt::Verschneiden()
{
    // Every building starts again from its original areas, as each
    // intersection run does; a building without any keeps its areas.
    for (int i = 0; i < Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(Child(i)); dach && dach->OriginalFlaechen->Count() > 0)
            dach->RestoreOriginalFlaechen();
    // The boxes first, as the ordering of the buildings asks them; a failing
    // building raises here, the refresh below keeps its own failures.
    for (int i = 0; i < Count(); ++i)
        if (TCADBase* gebaeude = Child(i)) {
            RPunkt min, max;
            InitMinMax(min, max);
            gebaeude->GetMinMax(min, max);
        }
    Refresh();
}
