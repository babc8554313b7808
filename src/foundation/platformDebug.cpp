#include "foundation/platformDebug.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <execinfo.h>
#endif

QString CurrentBacktrace()
{
    QString out;
#if defined(__GLIBC__)
    void* frames[64];
    int n = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, n);
    if (symbols) {
        for (int i = 1; i < n; ++i) {
            if (!out.isEmpty())
                out += QStringLiteral("\r\n");
            out += QString::fromLocal8Bit(symbols[i]);
        }
        std::free(symbols);
    }
#endif
    return out;
}
