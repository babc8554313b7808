// The house text import into a new project, and the text that project
// writes: read back, it writes the same areas again. (Walls a building
// computes from an outline under no roof are base lines of two corners,
// which the import, needing three, does not take: such projects are left
// out of that check.)
#include "FuzzSupport.h"

#include "foundation/SysUtils.h"
#include "cad/Flaeche.h"
#include "project/Haustext.h"
#include "project/Projekt.h"

namespace {

// The area lines of an export: everything after the header, whose name and
// client lines are free text.
bool AlleFlaechenGanz(const TCADBase& knoten, int tiefe = 0)
{
    for (int i = 0; i < knoten.Count(); ++i)
        if (const TCADBase* kind = knoten.Child(i)) {
            if (const auto* f = dynamic_cast<const TFlaeche*>(kind); f && f->Count() < 3)
                return false;
            if (tiefe < 4 && !dynamic_cast<const TFlaeche*>(kind) && !AlleFlaechenGanz(*kind, tiefe + 1))
                return false;
        }
    return true;
}

QByteArray Flaechenzeilen(TProjekt& projekt)
{
    const QByteArray text = HaustextBytes(projekt);
    qsizetype pos = 0;
    for (int zeile = 0; zeile < 33 && pos >= 0; ++zeile)
        pos = text.indexOf('\n', pos) + 1;
    return pos > 0 ? text.mid(pos) : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    TProjekt projekt;
    AktuellesProjekt = &projekt;
    bool gelesen = true;
    try {
        ImportiereHaustext(projekt, fuzzsupport::Bytes(data, size));
    } catch (const Exception&) {
        // A cut-out before any area is the import's own error.
        gelesen = false;
    }
    if (gelesen && projekt.Name.indexOf(QLatin1Char('\n')) < 0 && projekt.Name.indexOf(QLatin1Char('\r')) < 0
        && projekt.Bauherr.indexOf(QLatin1Char('\n')) < 0 && projekt.Bauherr.indexOf(QLatin1Char('\r')) < 0
        && AlleFlaechenGanz(projekt)) {
        const QByteArray zeilen = Flaechenzeilen(projekt);
        TProjekt wieder;
        AktuellesProjekt = &wieder;
        ImportiereHaustext(wieder, HaustextBytes(projekt));
        if (Flaechenzeilen(wieder) != zeilen)
            __builtin_trap();
    }
    AktuellesProjekt = nullptr;
    return 0;
}
