#include "startup/CoreUnits.h"

#include "building/Dach.h"
#include "cad/cadtypes.h"
#include "cad/dachortaliase.h"
#include "datapool/ExportTypes.h"
#include "datapool/RabattgruppentypesU.h"
#include "datapool/vubTypes.h"
#include "flatroof/fdplattenplanu.h"
#include "flatroof/rinnendimu.h"
#include "modules/EindeckungTexturU.h"
#include "modules/Schiefertypes.h"
#include "modules/Scharendef.h"
#include "modules/Vudureredi_Main.h"
#include "modules/dllmgr.h"
#include "modules/metalldach_main.h"
#include "online/HttpsClient.h"
#include "planner/PlanerBase.h"
#include "planner/Positionen.h"
#include "planner/orvia.h"
#include "project/Projekt.h"
#include "trade/Verwendung.h"
#include "trade/vubStammTypes.h"

const std::vector<UnitEntry>& CoreUnits()
{
    static const std::vector<UnitEntry> units = {
        {"CADtypes", &CADtypesInitialization, &CADtypesFinalization},
        // Before any project can be read: faces may carry slate settings.
        {"Schiefertypes", &SchiefertypesInitialization, nullptr},
        {"Dach", &DachInitialization, &DachFinalization},
        {"dachortaliase", nullptr, &DachortaliaseFinalization},
        {"vubTypes", &VubTypesInitialization, &VubTypesFinalization},
        {"RabattgruppentypesU", &RabattgruppentypesInitialization, &RabattgruppentypesFinalization},
        {"ExportTypes", &ExportTypesInitialization, nullptr},
        {"HttpsClient", &HttpsClientInitialization, nullptr},
        // The planner's classes before any project is read: rooms stream
        // their selection items.
        {"PlanerBase", &PlanerBaseInitialization, nullptr},
        {"Positionen", &PositionenInitialization, nullptr},
        {"orvia", &OrviaInitialization, &OrviaFinalization},
        {"VerwendungU", &VerwendungInitialization, &VerwendungFinalization},
        {"vubStammTypes", &VubStammTypesInitialization, nullptr},
        {"Projekt", &ProjektInitialization, &ProjektFinalization},
        // Colours pitched-roof gutters green or red in the drawing.
        {"rinnendimu", &RinnendimInitialization, &RinnendimFinalization},
        // The board plan of the tapered insulation in the drawing area.
        {"fdplattenplanu", &FdplattenplanInitialization, &FdplattenplanFinalization},
        {"dllmgr", &DllmgrInitialization, nullptr},
        // The seam classes before a face's module data can be read.
        {"Scharendef", &ScharendefInitialization, &ScharendefFinalization},
        // The metal module registers first, then the slate module.
        {"metalldach_main", &MetalldachMainInitialization, &ClearEingebauteProzessoren},
        {"Vudureredi_Main", &VudurerediMainInitialization, nullptr},
        // Roof faces drawn with the look of their covering, which their XML names.
        {"EindeckungTexturU", &EindeckungTexturInitialization, &EindeckungTexturFinalization},
    };
    return units;
}
