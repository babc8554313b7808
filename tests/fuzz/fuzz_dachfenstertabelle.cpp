// The roof-window tables: read, then every maker's types and sizes looked up
// and their areas and light areas written as the page writes them.
#include "FuzzSupport.h"

#include "building/Dachfenstertabelle.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const TDachfenstertabelle t = LeseDachfenstertabelle(fuzzsupport::Bytes(data, size), QStringLiteral("x"));
    // Either a message or makers, never both or neither.
    if (t.Fehler.isEmpty() == t.Hersteller.empty())
        std::abort();
    for (const TFensterhersteller& h : t.Hersteller) {
        if (h.Typen.empty() || h.TypBeiWechsel < -1 || h.TypBeiWechsel >= int(h.Typen.size()))
            std::abort();
        for (int typ = -1; typ <= int(h.Typen.size()); ++typ) {
            const auto abzug = h.AbzugFuer(typ);
            const QStringList groessen = typ >= 0 && typ < int(h.Typen.size()) ? h.Typen[size_t(typ)].Groessen : QStringList();
            for (const QString& name : groessen)
                if (const TFenstergroesse* g = h.Groesse(name)) {
                    if (g->Breite <= 0 || g->Hoehe <= 0)
                        std::abort();
                    (void)FensterflaecheText(g->Breite, g->Hoehe);
                    if (abzug)
                        (void)LichtflaecheText(*abzug, g->Breite, g->Hoehe);
                }
        }
    }
    return 0;
}
