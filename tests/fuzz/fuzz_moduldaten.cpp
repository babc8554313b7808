// The module-data block of a CAD object as a project file brings it: the
// store, its entries, the module data object read from them and the
// look-up by class; then the block is written back and read again.
#include "FuzzSupport.h"

#include "cad/Flaeche.h"
#include "modules/dllmgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    TFlaeche flaeche;
    flaeche.Zusatzdaten = fuzzsupport::Bytes(data, size);
    try {
        LoadDLLManager(flaeche.Zusatzdaten.constData(), flaeche.ZusatzdatenLaenge());
    } catch (const std::exception&) {
        // A block that is no store is refused with a read error.
    }
    bool mustFree = false;
    for (const TQivPersistentClass* klasse : {&TPunkt::StaticClass, &TCADBase::StaticClass})
        if (TCADBase* gefunden = FindModulObjektMitKlasse(flaeche, *klasse, mustFree); gefunden && mustFree)
            delete gefunden;
    QByteArray eintrag;
    GetDLLData(ModulId, flaeche, eintrag);
    TCADBase& modul = GetModulDatenObjekt(flaeche);
    modul.Count();
    SaveModulDatenObjekt(flaeche);
    if (!GetDLLData(ModulId, flaeche, eintrag) && modul.Count() > 0)
        __builtin_trap(); // what was saved must read again
    return 0;
}
