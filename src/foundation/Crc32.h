#pragma once
// The CRC-32 register of class numbers, project-file checks and hint keys:
// reflected table of EDB88320h, no final inversion (the stored values are the
// register itself). Not an integrity check for formats of our own.

#include <QString>
#include <QtGlobal>

// Updates `start` over the first (length mod 65536) bytes: stored files
// depend on the 16-bit length cut.
quint32 Crc32Buffer(const void* buffer, quint32 length, quint32 start);
// Register from FFFFFFFFh over the Windows-1252 bytes of the text.
quint32 StringCRC32(const QString& text);
// Over plain ASCII bytes (class names), from FFFFFFFFh.
quint32 AsciiCRC32(const char* text);
