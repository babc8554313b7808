/*
 * Tests the box of a new object in plan against the solar elements on the roof areas of the
 * project's other buildings. One function descends from project to building, area and element
 * list, while two local helpers choose the buildings and compare the boxes. A hit is counted
 * before any deletion, so the result is the same with and without loeschen.
 */
#include "project/PVImBereich.h"

#include "building/Dach.h"
#include "building/Dachfenster.h"
#include "building/Gaube.h"
#include "building/Kamin.h"
#include "cad/Flaeche.h"
#include "project/Projekt.h"

namespace {

// Overlap in plan by more than the tolerance; height plays no part.
bool UeberlapptImGrundriss(const RPunkt& min, const RPunkt& max, const RPunkt& emin, const RPunkt& emax)
{
    // A box ending at X = 5.00 and one starting at 4.995 do not overlap: 5.00 - 0.01 = 4.99 is not
    // greater than 4.995.
    constexpr double t = 0.01;
    return max.X - t > emin.X && min.X + t < emax.X && max.Y - t > emin.Y && min.Y + t < emax.Y;
}

bool IstGebaeude(TCADBase* b)
{
    return dynamic_cast<TDach*>(b) && !dynamic_cast<TGaube*>(b) && !dynamic_cast<TKamin*>(b) &&
           !dynamic_cast<TDachFenster*>(b);
}

} // namespace

int CountPVElementeImBereich(TCADBase* objekt, bool loeschen, TProjekt* projekt)
{
    if (!objekt || !projekt)
        return 0;
    RPunkt min, max;
    InitMinMax(min, max);
    objekt->GetMinMax(min, max);
    int count = 0;
    for (int b = 0; b < projekt->Count(); ++b) {
        TCADBase* gebaeude = projekt->Child(b);
        if (!gebaeude || gebaeude == objekt || !IstGebaeude(gebaeude))
            continue;
        for (int f = 0; f < gebaeude->Count(); ++f) {
            auto* flaeche = dynamic_cast<TFlaeche*>(gebaeude->Child(f));
            if (!flaeche || !flaeche->Solarmodule)
                continue;
            TCADBase& liste = *flaeche->Solarmodule;
            // From the last down, so that deleting keeps the indices below valid.
            for (int i = liste.Count() - 1; i >= 0; --i) {
                TCADBase* element = liste.Child(i);
                if (!element)
                    continue;
                RPunkt emin, emax;
                InitMinMax(emin, emax);
                element->GetMinMax(emin, emax);
                if (!UeberlapptImGrundriss(min, max, emin, emax))
                    continue;
                ++count;
                if (!loeschen)
                    continue;
                TFlaeche* kopie = flaeche->FlachKopie.get();
                // The copy goes first, because the counts must be compared before the area's own
                // list shrinks. Index i is taken for the same element in both lists only while
                // they are equally long.
                if (kopie && kopie->Solarmodule && kopie->Solarmodule->Count() == liste.Count())
                    kopie->Solarmodule->DeleteAndFree(i);
                liste.DeleteAndFree(i);
            }
        }
    }
    return count;
}
