#pragma once
// Helpers shared by the tests: a recorder for the message boxes, a private
// temporary folder, and the log pointed into it.

#include "foundation/Journal.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace testsupport {

// Records every message box; dialogs answer `answer` (default: the default
// button of the set).
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    QStringList messages;
    QList<TMsgDlgType> types;
    TModalResult answer = mrNone;
    // Values handed out by input queries, in order; a null entry takes the
    // offered value as it stands (OK), none left cancels.
    QStringList inputs;
private:
    MessageHandler m_old;
};

// A fresh folder removed at the end of the test; the log goes into it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    QString logText() const;
private:
    QTemporaryDir m_dir;
};

// While it lives, no file of this process grows beyond `bytes`: writes past
// it fail with the system's "file too large", also for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long m_cur = 0, m_max = 0;
    void (*m_handler)(int) = nullptr;
};

// While it lives, the process's numeric locale is German (decimal comma);
// machines without one get it compiled into a temporary folder. `Active()`
// is false when even that failed.
class GermanNumericLocale {
public:
    GermanNumericLocale();
    ~GermanNumericLocale();
    GermanNumericLocale(const GermanNumericLocale&) = delete;
    GermanNumericLocale& operator=(const GermanNumericLocale&) = delete;
    bool Active() const;

private:
    std::string m_old;
    QTemporaryDir m_dir;
};

QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);
// Copies the files below from into to, folders included.
void CopyTree(const QString& from, const QString& to);
// "0F 87 6D 18" -> bytes; blanks ignored.
QByteArray Hex(const char* text);
QString ToHex(const QByteArray& bytes);

} // namespace testsupport
