/*
 * Queries and sets the floating-point environment of the calling thread; trap control needs glibc,
 * the rest is standard <cfenv>.
 */
#include "foundation/platformFloat.h"

#include <cfenv>

int EnabledFloatingPointTraps()
{
#if defined(__GLIBC__)
    const int enabled = fegetexcept();
    // -1 signals failure; taken as a mask it would show every trap enabled.
    return enabled < 0 ? 0 : enabled;
#else
    return 0;
#endif
}

bool RoundsToNearest()
{
    return std::fegetround() == FE_TONEAREST;
}

void RestoreDefaultFloatingPoint()
{
    std::fesetenv(FE_DFL_ENV);
}

bool EnableFloatingPointTraps(int excepts)
{
#if defined(__GLIBC__)
    return feenableexcept(excepts) != -1;
#else
    (void)excepts;
    return false;
#endif
}
