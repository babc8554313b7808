#pragma once
// Shared start-up of the fuzz targets: one Qt application object, the units
// of both libraries, settings in memory and message boxes answered silently,
// so a run touches no user file and shows nothing.

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// Idempotent; every target calls it at the start of each input.
void StartOnce();

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace fuzzsupport
