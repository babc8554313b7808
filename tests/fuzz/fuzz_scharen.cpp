// A face's module data holding seam fields, as a project file brings it:
// every field read is put on a face with a chimney, cut at its opening,
// classified and checked, its cut text made, and the data written back.
#include "FuzzSupport.h"

#include "cad/Flaeche.h"
#include "modules/Scharendef.h"
#include "modules/dllmgr.h"

namespace {

TFlaeche& flaeche()
{
    static TFlaeche* f = [] {
        auto* neu = new TFlaeche(0.0);
        neu->Typ = ftDach;
        for (RPunkt p : {RPunkt{0, 0, 0}, RPunkt{6.3, 0, 0}, RPunkt{6.3, 4.33, 2.5}, RPunkt{0, 4.33, 2.5}})
            neu->Add(new TPunkt(p, false));
        neu->CalcLage(false);
        auto* kamin = new TFehlFlaeche(0.0);
        for (RPunkt p : {RPunkt{0.6, 1.73, 1.0}, RPunkt{1.3, 1.73, 1.0}, RPunkt{1.3, 2.25, 1.3}, RPunkt{0.6, 2.25, 1.3}})
            kamin->Add(new TPunkt(p, false));
        kamin->CalcLage(false);
        neu->Fehlflaechen->Add(kamin);
        return neu;
    }();
    return *f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    TFlaeche traeger;
    traeger.Zusatzdaten = fuzzsupport::Bytes(data, size);
    TCADBase& modul = GetModulDatenObjekt(traeger);
    for (int i = 0; i < modul.Count(); ++i)
        if (auto* feld = dynamic_cast<TScharenFeld*>(modul.Child(i))) {
            feld->Flaeche = &flaeche();
            feld->OeffnungenAussparen();
            feld->Pruefen();
            QString text;
            feld->GetZuschnittText(text);
            feld->GetDetailKanten();
        }
    SaveModulDatenObjekt(traeger);
    return 0;
}
