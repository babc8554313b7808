// The single-plane command: the dialog, then the faces of the created planes
// as a new building "Einzelflächen" to the right of the project.
#include "app/massenermittlung.h"
#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "foundation/Languages.h"
#include "project/Projekt.h"
#include "tools/ui/EinzelflaechenU.h"

#include <cmath>
#include <limits>

namespace {

// The largest X of the project; 0 for a project without objects.
double GroessteX(TProjekt& projekt)
{
    RPunkt min, max;
    InitMinMax(min, max);
    projekt.GetMinMax(min, max);
    return max.X > -std::numeric_limits<double>::max() / 2 && std::isfinite(max.X) ? max.X : 0;
}

} // namespace

void TMassen::EinzelflaechenBtnClick()
{
    if (!AktuellesProjekt)
        return;
    TEinzelflaechenform form(this);
    if (EinzelflaechenExecHook)
        EinzelflaechenExecHook(form);
    else
        form.exec();
    std::vector<TSimplePlane*> planes;
    for (TSimplePlane* p : form.ErzeugtePlanes())
        if (p->Flaeche)
            planes.push_back(p);
    // No plane created: no building, no undo step.
    if (planes.empty())
        return;
    SaveForUndo(Translate(QStringLiteral("Einzelflächen erzeugen")));
    auto* dach = new TDach();
    dach->Name = QStringLiteral("Einzelflächen");
    AktuellesProjekt->Add(dach);
    // Each face goes right of everything so far, so the faces lie side by side.
    for (TSimplePlane* p : planes) {
        const double x = GroessteX(*AktuellesProjekt);
        TFlaeche* flaeche = p->Flaeche.release();
        flaeche->Verschieben(x, 0, 0);
        dach->Add(flaeche);
    }
    dach->SaveOriginalFlaechen();
    AktuellesProjekt->Refresh();
    SetupInspektor();
    Redraw(this, false);
}
