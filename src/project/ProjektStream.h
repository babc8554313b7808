#pragma once
// The project's record in an object stream (the ".cad" file after its
// header, undo snapshots, the buffer handed to a covering module): reading
// a whole project from a reader or a buffer, writing it back.

#include "project/Projekt.h"

#include <QByteArray>
#include <memory>

// The class version `Save` writes: 45, or 46 when an alias table follows.
constexpr quint8 ProjektVersionOhneAliase = 45;
constexpr quint8 ProjektVersionMitAliasen = 46;

// The project object the reader stands at (class number and record). Any
// failure raises EReadError with the reader's message, frees what was built
// and leaves the current-project global as it was before the call. After a
// good read the global points to the new project.
std::unique_ptr<TProjekt> LeseProjekt(TQivWriteReader& reader);
std::unique_ptr<TProjekt> LeseProjekt(const QByteArray& bytes);
// The project as an object (class number and record).
QByteArray SchreibeProjekt(TProjekt& projekt);
