// The slate module's readers: the project block the host hands to its run
// (read, made current, written back into the result block, which must read
// again), and the same bytes as a face's slate module data, whose settings
// record must read back equal after a save.
#include "FuzzSupport.h"

#include "cad/Flaeche.h"
#include "cad/ModulDatenCache.h"
#include "modules/Schiefertypes.h"
#include "modules/Vudureredi_Main.h"
#include "modules/dllmgr.h"
#include "project/Projekt.h"
#include "roofparts/TransferStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QByteArray bytes = fuzzsupport::Bytes(data, size);
    const char* out = nullptr;
    qint32 outSize = 0;
    SchieferRun(bytes.constData(), qint32(bytes.size()), out, outSize, QStringLiteral("x/Vudureredi/Universal.pl2"));
    if (AktuellesProjekt)
        __builtin_trap(); // the module's project never outlives its call
    if (out && !ReadProzessorProjekt(out, outSize))
        __builtin_trap(); // what the module hands back must read
    FreeSchieferErgebnis();

    TFlaeche flaeche;
    SetDLLData(SchieferModulId, flaeche, bytes);
    if (TAltdeutschFlaechenInfo* info = GetSchieferInfo(flaeche)) {
        const QByteArray vorher = ObjektStreamBytes(*info);
        SaveModulDatenObjekt(flaeche);
        DropCachedModulDaten(flaeche);
        TAltdeutschFlaechenInfo* wieder = GetSchieferInfo(flaeche);
        if (!wieder || ObjektStreamBytes(*wieder) != vorher)
            __builtin_trap(); // saved as the newest version it reads back the same
    }
    return 0;
}
