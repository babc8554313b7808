// The copy file of the edit commands: a count and that many objects, read
// whole or not at all.
#include "FuzzSupport.h"

#include "foundation/SysUtils.h"
#include "project/Zwischenablage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    try {
        auto objekte = LiesZwischenablage(fuzzsupport::Bytes(data, size));
    } catch (const Exception&) {
        // Damage is reported as the reader's own error.
    }
    return 0;
}
