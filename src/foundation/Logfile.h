#pragma once
// The program log: one UTF-8 text file, one "%s - %s - %s" line per entry
// (time stamp, level name, message), CR LF line ends. It lives in the
// per-user state folder, since the program folder need not be writable.

#include <QString>

enum TLogLevel { llDebug = 0, llInfo = 1, llWarnung = 2, llFehler = 3 };

// Appends one entry; never raises. The file is opened and closed for every
// entry so that a crash loses nothing logged before it.
void WriteLog(const QString& message, int level = llInfo);
// Moves the previous run's log to ".vorher.log" and begins a new one.
void RotateLogFile();

QString LogFilePath();
QString PreviousLogFilePath();
// Tests point the log elsewhere; an empty path restores the default.
void SetLogFilePath(const QString& path);
// "DEBUG", "INFO", "WARNUNG", "FEHLER".
QString LogLevelName(int level);
