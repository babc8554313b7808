#pragma once
// Shared start-up of the fuzz targets: one Qt application object, the units
// of both libraries, settings in memory and message boxes answered silently,
// so a run touches no user file and shows nothing.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// Idempotent; every target calls it at the start of each input.
void StartOnce();

// A file of this run's private temporary folder, holding `bytes`: for
// readers that take a file name.
QString TempFileWith(const char* name, const QByteArray& bytes);

// The input cut into at most `maxParts` parts at NUL bytes.
QList<QByteArray> Parts(const QByteArray& bytes, int maxParts);

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace fuzzsupport
