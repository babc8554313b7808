// The covering defaults of a new project (".std"): two layer containers and
// the table of remembered variant choices.
#include "FuzzSupport.h"

#include "project/Eindeckungsvorgaben.h"

#include <QBuffer>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    QByteArray bytes = fuzzsupport::Bytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    REindeckungsvorgaben vorgaben;
    const bool gelesen = LeseEindeckungsvorgaben(buffer, vorgaben);
    // Nothing half read: a failed read leaves everything empty.
    if (!vorgaben.AbrissSchichten || !vorgaben.NeueindeckungSchichten)
        std::abort();
    if (!gelesen && (vorgaben.AbrissSchichten->Count() != 0 || vorgaben.NeueindeckungSchichten->Count() != 0
                     || vorgaben.GewaehlteVarianten.Count() != 0))
        std::abort();
    return 0;
}
