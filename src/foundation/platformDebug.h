#pragma once
#include <QString>

// The call stack of the current thread, one frame per line (CR LF); empty
// where the platform cannot tell.
QString CurrentBacktrace();
