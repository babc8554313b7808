// ffmpeg's listing of the pulse sources, from which the microphone is taken
// when the user named none: a name is one word and never an output's monitor.
#include "FuzzSupport.h"

#include "online/Aufnahmen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QString name = LesePulseQuelle(fuzzsupport::Bytes(data, size));
    if (!name.isEmpty()
        && (name.contains(QLatin1Char(' ')) || name.contains(QLatin1Char('\n')) || name.endsWith(QLatin1String(".monitor"))))
        __builtin_trap();
    return 0;
}
