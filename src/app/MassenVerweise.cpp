// The references the main window holds into the model, let go before the
// current project is replaced as a whole (new, open, undo): nothing may
// point into a project that is about to be freed.
#include "app/massenermittlung.h"

#include "app/Zeichenflaeche.h"
#include "cad/cadtypes.h"
#include "foundation/ui/VirtualTrees.h"
#include "project/Projekt.h"

void TMassen::ProjektWirdErsetzt()
{
    SetDetailObjekt(nullptr);
    DetailansichtAktiv = false;
    if (FangKreis)
        FangKreis->Vergessen();
    if (Inspektor)
        Inspektor->Clear();
    FMausGedrueckt = false;
    FGummiband = QRect();
}
