#pragma once
// The recent project files: the list rules and the file "recent.ini"
// (section "RecentDocs", keys "RcDoc_0", "RcDoc_1", ... most recent first).
// An entry is a full path, or the file name alone for a file directly in
// the projects folder.

#include <QString>
#include <QStringList>

constexpr int MaxRecentDocs = 15;

// Beside "user.ini": `UserConfigFolder()` + "/Tegmora/recent.ini".
QString RecentIniPfad();
// The projects folder the entries are relative to, with a trailing "/".
QString RecentProjekteOrdner();

// The entries up to the first missing or empty key; no limit. A missing or
// unreadable file gives an empty list.
QStringList LeseRecentDocs(const QString& ini = RecentIniPfad());
// Rewrites the section; EFCreateError when the file cannot be written.
void SchreibeRecentDocs(const QStringList& liste, const QString& ini = RecentIniPfad());

// The file name alone when the file's folder is the projects folder
// exactly (with case), else the full (absolute) path.
QString RecentDocEintrag(const QString& datei, const QString& projekteOrdner);
// The entry on top; an equal one (without regard to case) removed; at most
// MaxRecentDocs entries.
void RecentDocNachOben(QStringList& liste, const QString& eintrag);
// The file an entry stands for: a name alone lies in the projects folder.
QString RecentDocDatei(const QString& eintrag, const QString& projekteOrdner);
// The menu caption of an entry: every '&' doubled, so it shows as itself.
QString RecentDocCaption(const QString& eintrag);
