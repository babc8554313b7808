#pragma once
// "user.ini": the user's company data (section "Anwender") and the
// remembered defaults of many dialogs. Values are stored as Windows-1252 and
// read as UTF-8 or Windows-1252. When a value cannot be stored in
// Windows-1252 without changing it, the file is written as UTF-8 instead,
// which the reader accepts just the same.

#include "foundation/IniFiles.h"

// The per-user file: `UserConfigFolder()` + "/Tegmora/user.ini". The data
// tree may be read-only, so the file lives with the user's settings.
QString GetUserIniPath();
// The file of older installations, in the data tree: `BaseFolder` + "Tegmora/user.ini".
QString GetDataTreeUserIniPath();
// Copies the data tree's file to the per-user place when only the former exists.
void AdoptDataTreeUserIni();

// True when no byte is 80h or above.
bool IsPureAscii(const QByteArray& bytes);
// Lead bytes C2h-F4h with their continuation bytes; overlong three- and
// four-byte forms and surrogates are not checked.
bool IsValidUtf8(const QByteArray& bytes);
// ASCII and valid UTF-8 as UTF-8, anything else as Windows-1252.
QString IniTextToUtf8(const QByteArray& bytes);
// Windows-1252; a character the code page lacks becomes "?".
QByteArray Utf8ToIniText(const QString& text);

class TUserIniFile : public TIniFile {
public:
    explicit TUserIniFile(const QString& fileName = GetUserIniPath());
    ~TUserIniFile() override;

protected:
    // Windows-1252, or UTF-8 for a value that would not read back the same.
    QByteArray EncodeText(const QString& text) const override;
    // A file holding any UTF-8 line is written wholly as UTF-8.
    void BeforeWrite() override;
};
