/*
 * Answers whether another process runs the same program file as this one, and runs a helper
 * program while keeping the tail of its output. The liveness test first asks the system whether
 * the id exists and then, on Linux, compares the two program files. The runner polls the child, so
 * that reading, trimming and the time limit share one loop.
 */
#include "foundation/platformProzess.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

#include <limits>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

#if defined(Q_OS_LINUX)
// The program file a process runs; the kernel marks a replaced one " (deleted)".
QByteArray ProgrammDatei(const QByteArray& procExe)
{
    QByteArray ziel = QFile::symLinkTarget(QString::fromLocal8Bit(procExe)).toLocal8Bit();
    const QByteArray geloescht = " (deleted)";
    // Without the cut, a run started before the program file was replaced would not match one
    // started after.
    if (ziel.endsWith(geloescht))
        ziel.chop(geloescht.size());
    return ziel;
}
#endif

} // namespace

qint64 AktuelleProzessId()
{
    return QCoreApplication::applicationPid();
}

bool IsProzessAktiv(qint64 pid)
{
    if (pid <= 0 || pid == AktuelleProzessId())
        return false;
#if defined(Q_OS_UNIX)
    // The cast to pid_t below would otherwise turn a too large id into some other process's id.
    if (pid > qint64(std::numeric_limits<pid_t>::max()))
        return false;
    // Signal 0 sends nothing and just tests the id; EPERM means the process exists under another
    // user.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
#if defined(Q_OS_LINUX)
    const QByteArray eigene = ProgrammDatei("/proc/self/exe");
    const QByteArray andere = ProgrammDatei("/proc/" + QByteArray::number(pid) + "/exe");
    // Two unreadable links are both empty and would compare equal without the first test.
    return !eigene.isEmpty() && eigene == andere;
#else
    return true;
#endif
#else
    return false;
#endif
}

std::optional<QByteArray> RunProgramTail(const QString& program, const QStringList& arguments, qint64 maxBytes,
                                         bool mitFehlerausgabe, int timeoutMs)
{
    if (program.isEmpty())
        return std::nullopt;
    QProcess p;
    p.setProcessChannelMode(mitFehlerausgabe ? QProcess::MergedChannels : QProcess::ForwardedErrorChannel);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, arguments, QIODevice::ReadOnly);
    if (!p.waitForStarted(-1))
        return std::nullopt;
    QByteArray ausgabe;
    const auto anhaengen = [&] {
        ausgabe += p.readAllStandardOutput();
        // With maxBytes 10 and 14 bytes held, the first 4 go.
        if (ausgabe.size() > maxBytes)
            ausgabe.remove(0, ausgabe.size() - maxBytes);
    };
    const QDeadlineTimer frist(timeoutMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(timeoutMs));
    while (p.state() != QProcess::NotRunning) {
        if (frist.hasExpired()) {
            p.kill();
            p.waitForFinished(-1);
            break;
        }
        p.waitForReadyRead(100);
        anhaengen();
    }
    // Fetches what arrived between the last read and the end of the process.
    anhaengen();
    return ausgabe;
}
