// The evaluator of typed lengths and directions: any text gives a finite
// value or an error with a message, never a crash.
#include "FuzzSupport.h"

#include "foundation/Rechenausdruck.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    double wert = 0;
    QString fehler;
    if (RechenausdruckAuswerten(text, wert, fehler)) {
        if (!std::isfinite(wert) || !fehler.isEmpty())
            __builtin_trap();
    } else if (fehler.isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
