// The project XML reader: a project from the document, written back when
// it was read.
#include "FuzzSupport.h"

#include "foundation/SysUtils.h"
#include "project/Projekt.h"
#include "project/ProjektXML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    try {
        std::unique_ptr<TProjekt> projekt = LeseProjektXML(fuzzsupport::Bytes(data, size), 300, 200);
        ProjektXMLBytes(*projekt);
    } catch (const Exception&) {
        // A damaged document is the reader's error.
    }
    AktuellesProjekt = nullptr;
    return 0;
}
