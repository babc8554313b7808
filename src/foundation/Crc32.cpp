/*
 * Takes zlib's CRC-32 back to the bare register; both text functions feed Crc32Buffer, so its
 * length cut applies to them too.
 */
#include "foundation/Crc32.h"
#include "foundation/Win1252.h"

#include <cstring>
#include <zlib.h>

quint32 Crc32Buffer(const void* buffer, quint32 length, quint32 start)
{
    // 65537 becomes 1, while 65536 becomes 0 and hands back start unchanged.
    length &= 0xFFFFu;
    if (!buffer || length == 0)
        return start;
    // zlib inverts before and after; undo both to get the bare register.
    return ~quint32(crc32(~start & 0xFFFFFFFFu, static_cast<const Bytef*>(buffer), length));
}

quint32 StringCRC32(const QString& text)
{
    QByteArray bytes = ToWin1252(text);
    return Crc32Buffer(bytes.constData(), quint32(bytes.size()), 0xFFFFFFFFu);
}

quint32 AsciiCRC32(const char* text)
{
    return Crc32Buffer(text, quint32(std::strlen(text)), 0xFFFFFFFFu);
}
