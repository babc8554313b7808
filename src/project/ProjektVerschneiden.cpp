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
    Refresh();
}
