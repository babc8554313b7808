#include "foundation/UserIniU.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/Win1252.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"

#include <QFile>
#include <QFileInfo>

QString GetUserIniPath()
{
    return UserConfigFolder() + QStringLiteral("/Tegmora/user.ini");
}

QString GetDataTreeUserIniPath()
{
    return BaseFolder + QStringLiteral("Tegmora/user.ini");
}

void AdoptDataTreeUserIni()
{
    const QString own = GetUserIniPath();
    const QString old = GetDataTreeUserIniPath();
    if (BaseFolder.isEmpty() || QFileInfo::exists(own) || !QFileInfo::exists(old))
        return;
    EnsureFolder(QFileInfo(own).absolutePath());
    if (QFile::copy(old, own))
        WriteLog(Format(QStringLiteral("user.ini übernommen aus %s"), {old}), llInfo);
    else
        WriteLog(Format(QStringLiteral("user.ini aus %s nicht übernommen"), {old}), llWarnung);
}

bool IsPureAscii(const QByteArray& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool IsValidUtf8(const QByteArray& bytes)
{
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        int follow;
        if (b < 0x80)
            follow = 0;
        else if (b >= 0xC2 && b <= 0xDF)
            follow = 1;
        else if (b >= 0xE0 && b <= 0xEF)
            follow = 2;
        else if (b >= 0xF0 && b <= 0xF4)
            follow = 3;
        else
            return false;
        if (i + follow >= n)
            return false;
        for (int k = 1; k <= follow; ++k) {
            const unsigned char c = static_cast<unsigned char>(bytes[i + k]);
            if (c < 0x80 || c > 0xBF)
                return false;
        }
        i += follow + 1;
    }
    return true;
}

QString IniTextToUtf8(const QByteArray& bytes)
{
    if (IsPureAscii(bytes))
        return QString::fromLatin1(bytes);
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return FromWin1252(bytes);
}

QByteArray Utf8ToIniText(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (char32_t cp : text.toUcs4()) {
        const int b = Win1252ByteOf(cp);
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}

TUserIniFile::TUserIniFile(const QString& fileName) : TIniFile(fileName) {}

TUserIniFile::~TUserIniFile()
{
    UpdateFileQuietly();
}

QByteArray TUserIniFile::EncodeText(const QString& text) const
{
    const QByteArray ansi = Utf8ToIniText(text);
    if (IniTextToUtf8(ansi) == text)
        return ansi;
    // A character outside the code page, or bytes the reader would take
    // for UTF-8: only UTF-8 keeps the value.
    return text.toUtf8();
}

void TUserIniFile::BeforeWrite()
{
    bool utf8 = HasUtf8Bom();
    for (const Line& line : Lines())
        if (!utf8 && !IsPureAscii(line.text) && IsValidUtf8(line.text))
            utf8 = true;
    if (!utf8)
        return;
    // Field by field: a key in Windows-1252 may stand before a value that is
    // UTF-8 already (an old key given a new value), and each must read back
    // as it did.
    for (Line& line : Lines()) {
        if (IsPureAscii(line.text) || IsValidUtf8(line.text))
            continue;
        // Only Windows-1252 fields change; UTF-8 ones keep their bytes (a
        // round trip through text would drop a byte order mark, say).
        QByteArray converted;
        for (const QByteArray& field : LineFields(line.text))
            converted += IsPureAscii(field) || IsValidUtf8(field) ? field : FromWin1252(field).toUtf8();
        line.text = converted;
    }
}
