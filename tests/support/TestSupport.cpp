/*
 * Changes state that belongs to the whole process for as long as an object lives: the message
 * handler, the log path, the file size limit and the numeric locale are set in constructors and
 * given up in destructors. Two objects of the same kind must therefore end in the reverse order of
 * their making. The free functions handle whole files, folder trees and hex text; they report no
 * failure, so an unreadable file looks like an empty one.
 */
#include "support/TestSupport.h"

#include "foundation/Logfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <clocale>
#include <csignal>
#include <sys/resource.h>

namespace testsupport {

MessageRecorder::MessageRecorder()
{
    // The handlers hold this, so the recorder must stay at its address until the destructor has
    // put the old handler back.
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
        // The prompt is already recorded here, so a cancelled query shows up in messages too.
        if (inputs.isEmpty())
            return false;
        const QString eingabe = inputs.takeFirst();
        if (!eingabe.isNull())
            value = eingabe;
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

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    m_cur = r.rlim_cur;
    m_max = r.rlim_max;
    // The signal would end the process; ignored, the write reports EFBIG.
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without special rights.
    r.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &r);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit r{};
    r.rlim_cur = rlim_t(m_cur);
    r.rlim_max = rlim_t(m_max);
    // The limit goes back before the signal handler does; the other way round, a write in between
    // could still end the process.
    setrlimit(RLIMIT_FSIZE, &r);
    std::signal(SIGXFSZ, m_handler);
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

void CopyTree(const QString& from, const QString& to)
{
    // Hidden files are not listed and empty folders are not made; a target that already exists is
    // left as it is.
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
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

GermanNumericLocale::GermanNumericLocale()
{
    // The text returned by setlocale may be overwritten by later calls, so m_old keeps a copy.
    m_old = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && m_dir.isValid()) {
        QProcess::execute(QStringLiteral("localedef"),
                          {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                           m_dir.filePath(QStringLiteral("de_DE.UTF-8"))});
        // The C library searches LOCPATH when a locale is set, so it must point to the new folder
        // before the second attempt.
        qputenv("LOCPATH", QFile::encodeName(m_dir.path()));
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
}

GermanNumericLocale::~GermanNumericLocale()
{
    std::setlocale(LC_NUMERIC, m_old.c_str());
    qunsetenv("LOCPATH");
}

bool GermanNumericLocale::Active() const
{
    return std::localeconv()->decimal_point[0] == ',';
}

} // namespace testsupport
