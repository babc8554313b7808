#pragma once
// Where the program and its writable files live. The program folder may be
// read-only, so logs, caches, queues and user files go to the per-user
// folders (XDG on Linux), each with the sub-folder "Nox".

#include <QDir>
#include <QString>

// Full path of the running program file.
QString ProgramFilePath();
// The program's file name without folder and extension ("Hubrin").
QString ProgramBaseName();

QString UserStateFolder();   // $XDG_STATE_HOME/Nox   (log, undo files, crash reports)
QString UserConfigFolder();  // $XDG_CONFIG_HOME/Nox  (settings store)
QString UserDataFolder();    // $XDG_DATA_HOME/Nox    (hint store, caches that must survive)
QString UserCacheFolder();   // $XDG_CACHE_HOME/Nox

// The folder the project dialogs start in and reports put their PDF files:
// "Hubrin" in the user's documents folder (XDG_DOCUMENTS_DIR), created on
// first use. The data tree is only read.
QString ProjekteOrdner();

// A text from data (a project's name, a view's caption) as a file name or
// part of one: it names no folder, neither through a separator nor through
// "..", and holds no control character ("_" in their place). Every file
// name the program proposes from data goes through it.
QString NurDateiname(QString name);

// Creates the folder and its parents; true when it exists afterwards.
bool EnsureFolder(const QString& path);

// The one entry of that name in the folder whatever its case (the exact
// name first); empty when none of that kind (QDir::Files or QDir::Dirs) is there.
QString EintragOhneFall(const QString& folder, const QString& name, QDir::Filters art);

// Forces the program path (tests; programs started from elsewhere).
void SetProgramFilePathOverride(const QString& path);
