// The gzip answers of HTTPS servers: inflated under a small limit, the
// result never beyond it.
#include "FuzzSupport.h"

#include "foundation/qivStreams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    constexpr qint64 grenze = 1 << 20;
    QByteArray out;
    GunzipLimited(fuzzsupport::Bytes(data, size), grenze, out);
    if (out.size() > grenze)
        __builtin_trap();
    return 0;
}
