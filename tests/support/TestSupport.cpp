#include "support/TestSupport.h"
#include "foundation/Logfile.h"

#include <QFile>

namespace testsupport {

MessageRecorder::MessageRecorder()
{
    MessageHandler h;
    h.showMessage = [this](const QString& text) {
        messages << text;
        types << TMsgDlgType::mtCustom;
    };
    h.messageDlg = [this](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
        messages << text;
        types << type;
        return answer == mrNone ? DefaultAnswer(buttons) : answer;
    };
    h.inputQuery = [this](const QString&, const QString& prompt, QString& value) {
        messages << prompt;
        types << TMsgDlgType::mtCustom;
        if (inputs.isEmpty())
            return false;
        value = inputs.takeFirst();
        return true;
    };
    m_old = SetMessageHandler(h);
}

MessageRecorder::~MessageRecorder()
{
    SetMessageHandler(m_old);
}

TempFolder::TempFolder()
{
    SetLogFilePath(m_dir.filePath(QStringLiteral("test.log")));
    QFile f(LogFilePath());
    if (f.open(QIODevice::WriteOnly))
        f.close();
}

TempFolder::~TempFolder()
{
    SetLogFilePath(QString());
}

QString TempFolder::logText() const
{
    return QString::fromUtf8(ReadFileBytes(LogFilePath()));
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray Hex(const char* text)
{
    QByteArray compact;
    for (const char* p = text; *p; ++p)
        if (*p != ' ')
            compact.append(*p);
    return QByteArray::fromHex(compact);
}

QString ToHex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

} // namespace testsupport
