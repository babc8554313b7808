#pragma once
// Processes of the platform: is a recorded run of this program still alive?

#include <QtGlobal>

// The id of the own process.
qint64 AktuelleProzessId();
// True when a process with that id lives and runs this program's file; false
// for 0, negative ids and the own id (a marker of the own id is stale), and
// for an id reused by another program.
bool IsProzessAktiv(qint64 pid);
