// The process record of an outside order system (XML) and its hand-over
// to a project.
#include "FuzzSupport.h"

#include "foundation/SysUtils.h"
#include "project/History.h"
#include "project/Projekt.h"
#include "project/Vorgangsinformation.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    TVorgangsinformation info;
    try {
        info = LeseVorgangsinformation(fuzzsupport::Bytes(data, size));
    } catch (const Exception&) {
        return 0;
    }
    TProjekt projekt;
    UebernimmVorgangsinformation(projekt, info);
    if (info.HatHistorie && projekt.Historie->Count() != int(info.Historie.size()))
        std::abort();
    return 0;
}
