#pragma once
// Worker threads of the online services: each runs one piece of work and
// frees itself; its result reaches the user-interface thread as a queued
// call that is dropped when the receiving object is gone. A quitting
// program waits for the threads still running.

#include <QObject>
#include <QPointer>
#include <functional>

// Runs `arbeit` on a new thread of its own.
void StarteOnlineFaden(std::function<void()> arbeit);
// Calls `aufruf` on the user-interface thread through its event loop, and
// not at all when `empfaenger` is gone by then. The pointer is checked only
// there, so a worker thread never touches the receiver.
void AnEmpfaenger(const QPointer<QObject>& empfaenger, std::function<void()> aufruf);
// The number of threads still running.
int LaufendeOnlineFaeden();
// Waits until every thread has ended, at most `maxMs`; true when none runs.
bool WarteAufOnlineFaeden(int maxMs);
