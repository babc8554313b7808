/*
 * Supplies the table of program units with the functions that set them up and tear them down. The
 * table is built on the first call and handed out by reference afterwards, so all callers share
 * one list. The position of an entry counts, as the note on the last two shows.
 */
#include "cad/CoreUnits.h"

#include "building/Dach.h"
#include "cad/cadtypes.h"
#include "cad/dachortaliase.h"
#include "datapool/ExportTypes.h"
#include "datapool/RabattgruppentypesU.h"
#include "datapool/vubTypes.h"
#include "modules/Vudureredi_Main.h"
#include "modules/dllmgr.h"
#include "modules/metalldach_main.h"
#include "online/HttpsClient.h"
#include "project/Projekt.h"
#include "trade/Verwendung.h"

const std::vector<UnitEntry>& CoreUnits()
{
    // An entry is a name, a set-up function and a tear-down function; nullptr marks a step the
    // unit does not have, as with dachortaliase or dllmgr.
    static const std::vector<UnitEntry> units = {
        {"CADtypes", &CADtypesInitialization, &CADtypesFinalization},
        {"Dach", &DachInitialization, &DachFinalization},
        {"dachortaliase", nullptr, &DachortaliaseFinalization},
        {"vubTypes", &VubTypesInitialization, &VubTypesFinalization},
        {"RabattgruppentypesU", &RabattgruppentypesInitialization, &RabattgruppentypesFinalization},
        {"ExportTypes", &ExportTypesInitialization, nullptr},
        {"HttpsClient", &HttpsClientInitialization, nullptr},
        {"VerwendungU", &VerwendungInitialization, &VerwendungFinalization},
        {"Projekt", &ProjektInitialization, &ProjektFinalization},
        {"dllmgr", &DllmgrInitialization, nullptr},
        // The metal module registers first, then the slate module.
        {"metalldach_main", &MetalldachMainInitialization, &ClearEingebauteProzessoren},
        {"Vudureredi_Main", &VudurerediMainInitialization, nullptr},
    };
    return units;
}
