#pragma once
// The shell's open and program starts, checked: addresses only with the
// http or https scheme, programs only with an argument list (never through
// a shell). Tests replace the hooks to see what would have been opened.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// The platform's default handler unless replaced: `SystemOeffnen`.
extern std::function<bool(const QUrl&)> OpenUrlHook;
// The system's opener of addresses and files. True when it took the
// address; false when there is none or it failed (on Linux: "xdg-open"
// missing or ending with an error, as it does without a browser or a
// program for the file), so the caller can say so instead of waiting for a
// window that never comes.
bool SystemOeffnen(const QUrl& url);
// QProcess::startDetached unless replaced.
extern std::function<bool(const QString& program, const QStringList& arguments)> StartProgramHook;

// True for a valid absolute http or https address with a host.
bool IsWebAddress(const QUrl& url, bool httpsOnly = false);
// Opens a web address; false (nothing opened) for any other address.
bool OpenUrlChecked(const QUrl& url, bool httpsOnly = false);
// A link as written in the data: an http or https scheme stays, any other
// text gets "http://" in front.
QUrl WebLinkAddress(const QString& link);
// Opens a local document with the platform's handler: only an existing file
// below the folder whose suffix is one of the given ones (without regard to
// case); false (nothing opened) otherwise.
bool OpenLocalDocumentChecked(const QString& path, const QString& folder, const QStringList& suffixes);
// Opens an existing local folder in the system's file browser; false
// (nothing opened) for anything that is no folder.
bool OpenOrdnerChecked(const QString& ordner);
// Starts the program with the arguments as they are; false when it could not.
bool StartProgramDetached(const QString& program, const QStringList& arguments);

// The suffixes `OpenDokument` opens as local documents (lower case).
const QStringList& DokumentEndungen();
// Opens a web address or a document with the program the system associates
// with it: http and https addresses, and existing local files whose real
// name (after links) has a document suffix and that are not executable.
// Everything else (programs, scripts, ".desktop" files, folders, other
// schemes) is refused and logged; false then.
bool OpenDokument(const QString& pfad);
