#pragma once
// Processes of the platform: is a recorded run of this program still alive?

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// The id of the own process.
qint64 AktuelleProzessId();
// True when a process with that id lives and runs this program's file; false
// for 0, negative ids and the own id (a marker of the own id is stale), and
// for an id reused by another program.
bool IsProzessAktiv(qint64 pid);

// Runs a program (argument list, never a shell) to its end and gives its
// standard output, with the error output mixed in when asked. Only the last
// maxBytes are kept, so a chatty program cannot fill the memory. Empty when
// it could not start; a program still running after timeoutMs (-1: no
// limit) is killed and what it wrote is given.
std::optional<QByteArray> RunProgramTail(const QString& program, const QStringList& arguments, qint64 maxBytes,
                                         bool mitFehlerausgabe, int timeoutMs = -1);
