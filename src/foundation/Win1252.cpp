#include "foundation/Win1252.h"

#include <QList>

namespace {

// Code points of the bytes 80h..9Fh.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t Win1252CharOf(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

int Win1252ByteOf(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp)
            return 0x80 + i;
    return -1;
}

QByteArray ToWin1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (char32_t cp : text.toUcs4()) {
        int b = Win1252ByteOf(cp);
        if (b >= 0)
            out.append(char(b));
    }
    return out;
}

QString FromWin1252(const char* data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i)
        dst[i] = QChar(Win1252CharOf(static_cast<unsigned char>(data[i])));
    return out;
}

QString FromWin1252(const QByteArray& bytes)
{
    return FromWin1252(bytes.constData(), bytes.size());
}

bool IsWin1252Representable(const QString& text)
{
    for (char32_t cp : text.toUcs4())
        if (Win1252ByteOf(cp) < 0)
            return false;
    return true;
}
