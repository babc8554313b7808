#include "foundation/Logfile.h"
#include "foundation/Journal.h"
#include "foundation/PascalFormat.h"
#include "foundation/platformPaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>


namespace {

QString& pathOverride()
{
    static QString p;
    return p;
}

// The error box of a failing log is shown once per run; later failures go
// to stderr so that an unwritable log cannot flood the user with boxes.
bool& failureShown()
{
    static bool shown = false;
    return shown;
}

bool& insideFailure()
{
    static bool inside = false;
    return inside;
}

QString logLine(const QString& message, int level)
{
    return Format(QStringLiteral("%s - %s - %s"),
                  {DateTimeToStr(QDateTime::currentDateTime()), LogLevelName(level), message})
         + QStringLiteral("\r\n");
}

bool appendLine(const QString& line)
{
    // Only a file takes lines: a pipe standing at the path would block the
    // program, a folder cannot.
    if (!QFileInfo(LogFilePath()).isFile())
        return false;
    QFile f(LogFilePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray bytes = line.toUtf8();
    bool ok = f.write(bytes) == bytes.size();
    f.close();
    return ok && f.error() == QFileDevice::NoError;
}

} // namespace

QString LogLevelName(int level)
{
    static const char* const names[4] = {"DEBUG", "INFO", "WARNUNG", "FEHLER"};
    if (level < 0)
        level = 0;
    if (level > 3)
        level = 3;
    return QLatin1String(names[level]);
}

QString LogFilePath()
{
    if (!pathOverride().isEmpty())
        return pathOverride();
    return UserStateFolder() + QLatin1Char('/') + ProgramBaseName() + QStringLiteral(".log");
}

QString PreviousLogFilePath()
{
    QString p = LogFilePath();
    if (p.endsWith(QLatin1String(".log"), Qt::CaseInsensitive))
        p.chop(4);
    return p + QStringLiteral(".vorher.log");
}

void SetLogFilePath(const QString& path)
{
    pathOverride() = path;
    failureShown() = false;
}

void WriteLog(const QString& message, int level)
{
    QString line;
    try {
        line = logLine(message, level);
        if (appendLine(line))
            return;
    } catch (...) {
        if (line.isEmpty())
            line = message + QStringLiteral("\r\n");
    }
    if (insideFailure() || failureShown()) {
        std::fputs(line.toUtf8().constData(), stderr);
        return;
    }
    failureShown() = true;
    insideFailure() = true;
    try {
        JournalMessageDlg(QStringLiteral("Fehler beim speichern des Startlogs"), TMsgDlgType::mtError, mbOK, 0);
    } catch (...) {
    }
    insideFailure() = false;
    std::fputs(line.toUtf8().constData(), stderr);
}

void RotateLogFile()
{
    const QString log = LogFilePath();
    const QString previous = PreviousLogFilePath();
    EnsureFolder(QFileInfo(log).absolutePath());
    bool keepOld = false;
    const QFileInfo info(log);
    if (info.isSymLink() || (info.exists() && !info.isFile())) {
        // A link, folder, pipe or device at the log's path is not ours to
        // move away or replace; the lines go to stderr then.
        keepOld = true;
    } else if (info.exists()) {
        if (QFile::exists(previous))
            QFile::remove(previous);
        // An old log that cannot be moved aside is kept and continued rather
        // than deleted: it may hold the only trace of a crash.
        if (!QFile::rename(log, previous))
            keepOld = true;
    }
    if (!keepOld) {
        QFile f(log);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.close();
    }
    WriteLog(QStringLiteral("Logfile angelegt (") + ProgramFilePath() + QLatin1Char(')'), llInfo);
}
