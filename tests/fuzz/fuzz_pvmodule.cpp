// The photovoltaic module table "pv_module.csv": header, quoting, rows and
// the sizes and texts of the entries.
#include "FuzzSupport.h"

#include "building/PVModultabelle.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    int uebersprungen = 0;
    const auto tabelle = PVModultabelleLesen(fuzzsupport::Bytes(data, size), &uebersprungen);
    if (tabelle.size() > size_t(PVModultabelleZeilenMax) || uebersprungen < 0)
        std::abort();
    for (const TPVModulEintrag& e : tabelle) {
        if (!(e.Hoehe_mm > 0 && e.Breite_mm > 0) || e.Fuge_min_mm < 0)
            std::abort();
        (void)e.Anzeigetext();
        (void)e.Hinweis();
    }
    return 0;
}
