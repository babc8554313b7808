// Answer files of the wholesaler program: version, lines, price fields and
// the articles they name. A refused answer sets no price, and no answer
// sets a negative one.
#include "FuzzSupport.h"

#include "datapool/vubTitel.h"
#include "foundation/SysUtils.h"
#include "trade/PreisanfrageAustausch.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    TArtikelItem a, b, c;
    a.Artikelnummer = QStringLiteral("A-1");
    b.Artikelnummer = QStringLiteral("b-2");
    c.Artikelnummer = QStringLiteral("A-1");
    for (TArtikelItem* x : {&a, &b, &c})
        x->Preis = -7;
    const TArtikelListe liste{&a, &b, &c};
    try {
        const int anzahl = SetzeAustauschAntwort(liste, fuzzsupport::Bytes(data, size));
        if (anzahl < 0 || c.Preis != -7 || !std::isfinite(a.Preis) || !std::isfinite(b.Preis))
            __builtin_trap();
        // A negative price is no price: an article keeps its own or gets one of zero or more.
        for (const TArtikelItem* x : {&a, &b})
            if (x->Preis < 0 && x->Preis != -7)
                __builtin_trap();
    } catch (const Exception&) {
        if (a.Preis != -7 || b.Preis != -7 || c.Preis != -7)
            __builtin_trap();
    }
    return 0;
}
