#pragma once
// Windows-1252, the code page of object streams, ini files and other stored
// bytes. The five bytes the code page leaves undefined (81h, 8Dh, 8Fh, 90h,
// 9Dh) map to the code points of the same number, so every byte string
// survives a read and write unchanged.

#include <QByteArray>
#include <QString>

// A character the code page cannot represent is left out.
QByteArray ToWin1252(const QString& text);
// The same into out, which has room for text.size() bytes (a character
// gives at most one byte); answers the bytes written.
qsizetype ToWin1252Into(const QString& text, char* out);
QString FromWin1252(const QByteArray& bytes);
QString FromWin1252(const char* data, qsizetype size);

// The byte for one character, or -1 when the code page has none.
int Win1252ByteOf(char32_t codePoint);
char16_t Win1252CharOf(unsigned char byte);

// True when every character of the text has a byte in the code page.
bool IsWin1252Representable(const QString& text);
