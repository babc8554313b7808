// Pictures for the PDF: the JPEG header is read to pass the file through,
// anything else decoded; the document is then written.
#include "FuzzSupport.h"

#include "foundation/pdf/PdfDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    TPdfDocument doc;
    TPdfPage& page = doc.AddPage();
    try {
        const int index = doc.AddImageData(fuzzsupport::Bytes(data, size));
        page.DrawImage(10, 10, 50, 40, index);
    } catch (const EPdfError&) {
        return 0;
    }
    (void)doc.ToBytes();
    return 0;
}
