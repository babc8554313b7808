#pragma once
#include <QString>
#include <QStringList>

// The most frames a back-trace keeps.
constexpr int MaxBacktraceFrames = 64;

// The call stack of the current thread, one frame per line (CR LF); empty
// where the platform cannot tell.
QString CurrentBacktrace();
// The call stack of the caller, at most MaxBacktraceFrames frames, with
// demangled function names where the platform tells them.
QStringList BacktraceFrames();

// Writes a block to `logFile` and ends the process on SIGSEGV, SIGFPE and
// SIGBUS. The block is that of an external exception reaching the
// application (class, message, signal number as code, fault address, raw
// frames). Only async-signal-safe calls run in the handler, so the path and
// the clock offset are prepared here; call again when the log moves.
void InstallFatalSignalLog(const QString& logFile);
