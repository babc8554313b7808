#pragma once
// The floating-point environment the model relies on: every exception
// masked (a division by zero gives an infinity, not a trap) and rounding to
// the nearest value. That is the default of the platform; these calls check
// that nothing has changed it.

// The exceptions whose traps are enabled (FE_* bits); 0 when all are masked
// or the platform cannot tell.
int EnabledFloatingPointTraps();
// True when rounding is to the nearest value, ties to even.
bool RoundsToNearest();
// Back to the default environment: all exceptions masked, nearest rounding.
void RestoreDefaultFloatingPoint();
// Enables traps for the given FE_* bits; only tests use it, to see the check
// work. False where the platform cannot.
bool EnableFloatingPointTraps(int excepts);
