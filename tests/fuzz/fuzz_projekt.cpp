// The project record: a whole project read from bytes, strictly (any damage
// fails the read), and written back when it was read.
#include "FuzzSupport.h"

#include "foundation/SysUtils.h"
#include "project/ProjektStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QByteArray bytes = fuzzsupport::Bytes(data, size);
    try {
        std::unique_ptr<TProjekt> projekt = LeseProjekt(bytes);
        SchreibeProjekt(*projekt);
    } catch (const Exception&) {
        // Damaged bytes fail the read with the reader's message.
    }
    AktuellesProjekt = nullptr;
    return 0;
}
