#include "foundation/platformDateien.h"

#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX

QString Benutzer(uid_t uid)
{
    passwd eintrag{};
    passwd* treffer = nullptr;
    char puffer[1024];
    if (getpwuid_r(uid, &eintrag, puffer, sizeof puffer, &treffer) == 0 && treffer && treffer->pw_name)
        return QString::fromLocal8Bit(treffer->pw_name);
    return QString::number(uid);
}

// Owners that may write a folder of ours: the user and the system.
bool EigenerBesitzer(uid_t uid)
{
    return uid == geteuid() || uid == 0;
}

QString OrdnerGrund(const QString& ordner, const struct stat& st)
{
    if (!EigenerBesitzer(st.st_uid))
        return Format(Translate(QStringLiteral("Das Verzeichnis \"%s\" gehört dem Benutzer %s.")),
                      {QDir::toNativeSeparators(ordner), Benutzer(st.st_uid)});
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return Format(Translate(QStringLiteral("In das Verzeichnis \"%s\" dürfen auch andere Benutzer schreiben.")),
                      {QDir::toNativeSeparators(ordner)});
    return QString();
}

class TFd {
public:
    explicit TFd(int fd) : m_fd(fd) {}
    ~TFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

#endif

} // namespace

QString LegeEigenenOrdnerAn(const QString& ordner)
{
    if (!QDir().mkpath(ordner))
        return Format(Translate(QStringLiteral("Das Verzeichnis \"%s\" kann nicht angelegt werden.")),
                      {QDir::toNativeSeparators(ordner)});
    if (!QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return Format(Translate(QStringLiteral("Die Rechte des Verzeichnisses \"%s\" lassen sich nicht auf den "
                                               "Besitzer beschränken.")),
                      {QDir::toNativeSeparators(ordner)});
    return QString();
}

QString FremderOrdnerGrund(const QString& ordner)
{
#ifdef Q_OS_UNIX
    struct stat st{};
    if (::stat(QFile::encodeName(ordner).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QString();
    return OrdnerGrund(ordner, st);
#else
    Q_UNUSED(ordner);
    return QString();
#endif
}

TEigeneDatei LeseEigeneDatei(const QString& datei, qint64 maxBytes)
{
    TEigeneDatei e;
    const QString name = QDir::toNativeSeparators(datei);
    const auto abgelehnt = [&e](const QString& grund) {
        e.Stand = TEigeneDatei::Abgelehnt;
        e.Grund = grund;
        e.Bytes.clear();
        return e;
    };
#ifdef Q_OS_UNIX
    // Without O_NONBLOCK the open of a pipe would wait for a writer.
    const TFd fd(::open(QFile::encodeName(datei).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno == ELOOP)
            return abgelehnt(Format(Translate(QStringLiteral("Die Datei \"%s\" ist ein Verweis auf eine andere Datei.")),
                                    {name}));
        e.Grund = QString::fromLocal8Bit(std::strerror(errno));
        return e;
    }
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0)
        return abgelehnt(Format(Translate(QStringLiteral("Die Datei \"%s\" lässt sich nicht prüfen.")), {name}));
    if (!S_ISREG(st.st_mode))
        return abgelehnt(Format(Translate(QStringLiteral("Die Datei \"%s\" ist keine gewöhnliche Datei (sondern ein "
                                                         "Verzeichnis, eine benannte Pipe, ein Socket oder ein "
                                                         "Gerät).")),
                                {name}));
    if (st.st_uid != geteuid())
        return abgelehnt(Format(Translate(QStringLiteral("Die Datei \"%s\" gehört nicht Ihnen, sondern dem Benutzer "
                                                         "%s.")),
                                {name, Benutzer(st.st_uid)}));
    const QString ordner = QFileInfo(datei).absolutePath();
    struct stat ost{};
    if (::stat(QFile::encodeName(ordner).constData(), &ost) != 0)
        return abgelehnt(Format(Translate(QStringLiteral("Das Verzeichnis \"%s\" lässt sich nicht prüfen.")),
                                {QDir::toNativeSeparators(ordner)}));
    if (const QString grund = OrdnerGrund(ordner, ost); !grund.isEmpty())
        return abgelehnt(grund);
    const qint64 grenze = std::max<qint64>(0, maxBytes) + 1;
    while (e.Bytes.size() < grenze) {
        char puffer[65536];
        const ssize_t n = ::read(fd.get(), puffer, size_t(std::min<qint64>(qint64(sizeof puffer), grenze - e.Bytes.size())));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            e.Grund = QString::fromLocal8Bit(std::strerror(errno));
            e.Bytes.clear();
            return e;
        }
        if (n == 0)
            break;
        e.Bytes.append(puffer, qsizetype(n));
    }
#else
    const QFileInfo info(datei);
    if (info.isSymLink())
        return abgelehnt(Format(Translate(QStringLiteral("Die Datei \"%s\" ist ein Verweis auf eine andere Datei.")),
                                {name}));
    if (info.exists() && !info.isFile())
        return abgelehnt(Format(Translate(QStringLiteral("Die Datei \"%s\" ist keine gewöhnliche Datei (sondern ein "
                                                         "Verzeichnis, eine benannte Pipe, ein Socket oder ein "
                                                         "Gerät).")),
                                {name}));
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        e.Grund = f.errorString();
        return e;
    }
    e.Bytes = f.read(std::max<qint64>(0, maxBytes) + 1);
#endif
    e.Stand = TEigeneDatei::Gelesen;
    return e;
}
