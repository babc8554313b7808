// The house text import into a new project.
#include "FuzzSupport.h"

#include "foundation/SysUtils.h"
#include "project/Haustext.h"
#include "project/Projekt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    TProjekt projekt;
    AktuellesProjekt = &projekt;
    try {
        ImportiereHaustext(projekt, fuzzsupport::Bytes(data, size));
    } catch (const Exception&) {
        // A cut-out before any area is the import's own error.
    }
    AktuellesProjekt = nullptr;
    return 0;
}
