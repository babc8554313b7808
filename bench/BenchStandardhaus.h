#pragma once
// A standard building of the kind T made from its input values, moved to
// (x, y) and added to the project, as the insert command leaves it.

#include "Wertzellen.h"
#include "building/StandardDach.h"
#include "project/Projekt.h"

#include <vector>

template <class T>
T* Haus(TProjekt& projekt, std::vector<double> werte, double x, double y)
{
    auto* dach = new T();
    Zellen z(std::move(werte));
    TStandardDachKalkRec ergebnis;
    dach->KalkDach(ergebnis, z.refs);
    dach->Verschieben(x, y, 0);
    dach->SaveOriginalFlaechen();
    projekt.Add(dach);
    return dach;
}
