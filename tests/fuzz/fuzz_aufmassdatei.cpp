// The take-off sheet file (".lam"): head, pages and their operations, then
// every page read replayed and written again.
#include "FuzzSupport.h"

#include "foundation/PagePrnt.h"
#include "foundation/RecordingCanvas.h"
#include "foundation/SysUtils.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    PagePrnt::TPagePrinter pp;
    try {
        pp.LoadFromBytes(fuzzsupport::Bytes(data, size));
    } catch (const Exception&) {
        // The pages read before the fault stay and must replay as well.
    }
    for (int n = 1; n <= pp.PageCount; ++n) {
        RecordingCanvas c;
        pp.DrawPage(n, c, QRect(0, 0, 595, 842));
    }
    PagePrnt::TPagePrinter wieder;
    wieder.LoadFromBytes(pp.SaveToBytes());
    if (wieder.PageCount != pp.PageCount)
        std::abort();
    return 0;
}
