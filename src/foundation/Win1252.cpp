#include "foundation/Win1252.h"

#include <QList>

#include <array>

namespace {

// Code points of the bytes 80h..9Fh.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr auto kDecode = [] {
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[size_t(b)] = (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : char16_t(b);
    return table;
}();

// The byte of a UTF-16 unit: 0-7Fh and A0h-FFh stand for themselves, the
// 32 others are searched; -1 for none (surrogates never have one).
int byteOfUnit(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == unit)
            return 0x80 + i;
    return -1;
}

} // namespace

char16_t Win1252CharOf(unsigned char byte)
{
    return kDecode[byte];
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

// A code point beyond the BMP (a surrogate pair) and a lone surrogate have
// no byte: each of their units is left out, as the code point would be.
qsizetype ToWin1252Into(const QString& text, char* out)
{
    char* dst = out;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            *dst++ = char(unit);
        } else if (const int b = byteOfUnit(unit); b >= 0) {
            *dst++ = char(b);
        }
    }
    return dst - out;
}

QByteArray ToWin1252(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    out.truncate(ToWin1252Into(text, out.data()));
    return out;
}

QString FromWin1252(const char* data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i)
        dst[i] = QChar(kDecode[static_cast<unsigned char>(data[i])]);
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
