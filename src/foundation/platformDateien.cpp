/*
 * Reads files from folders shared with other programs, and refuses any file or folder that the
 * user does not control. LeseEigeneDatei opens the file first and then asks the open descriptor
 * for type and owner, so the checks and the reading concern the same file even if the name is
 * given to another one meanwhile. The folder test in OrdnerGrund is shared with
 * FremderOrdnerGrund, so both judge a folder alike. Results travel as text: an empty QString means
 * no objection, anything else is a sentence for the user. Outside Unix, owners and write rights
 * are not examined.
 */
#include "foundation/platformDateien.h"

#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX

// Falls back to the number, so a message can still name an owner that has no account entry or
// whose entry does not fit the buffer.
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

// The owner is tested first, since an owner can change the mode at will. Mode 0755 passes, 0775
// fails on the group bit, and 1777 fails too: the sticky bit is not taken into account.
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

// Closes the descriptor on every return path of LeseEigeneDatei. Copying is forbidden because two
// owners would close the same number twice, and by then it may belong to another file.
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

// A number without a case leaves text null and is reported as such, e.g. "Systemfehler 9999".
QString SystemfehlerText(int fehler)
{
    const char* text = nullptr;
    switch (fehler) {
    case ENOENT: text = "Datei oder Verzeichnis nicht gefunden"; break;
    case EACCES: text = "Keine Berechtigung"; break;
    case EPERM: text = "Die Operation ist nicht erlaubt"; break;
    case EEXIST: text = "Die Datei existiert bereits"; break;
    case EISDIR: text = "Ist ein Verzeichnis"; break;
    case ENOTDIR: text = "Ist kein Verzeichnis"; break;
    case ENOSPC: text = "Auf dem Gerät ist kein Speicherplatz mehr verfügbar"; break;
    case EROFS: text = "Das Dateisystem ist nur lesbar"; break;
    case EIO: text = "Eingabe-/Ausgabefehler"; break;
    case EBUSY: text = "Das Gerät oder die Ressource ist belegt"; break;
    case EMFILE: text = "Zu viele offene Dateien"; break;
    case ENFILE: text = "Zu viele offene Dateien im System"; break;
    case ENAMETOOLONG: text = "Der Dateiname ist zu lang"; break;
    case ELOOP: text = "Zu viele Ebenen aus symbolischen Verknüpfungen"; break;
    // On Linux EWOULDBLOCK has the same value as EAGAIN; a case of its own would not compile
    // there.
    case EAGAIN: text = "Die Ressource ist zur Zeit nicht verfügbar"; break;
    case EINTR: text = "Unterbrochener Systemaufruf"; break;
    case ENXIO: text = "Kein solches Gerät oder keine solche Adresse"; break;
#ifdef EDQUOT
    case EDQUOT: text = "Der zugewiesene Plattenplatz ist erschöpft"; break;
#endif
    default: break;
    }
    if (!text)
        return Format(Translate(QStringLiteral("Systemfehler %d")), {fehler});
    return Translate(QString::fromUtf8(text));
}

QString LegeEigenenOrdnerAn(const QString& ordner)
{
    // mkpath also succeeds when the folder is already there, so the rights below are set on every
    // call: an existing folder with 0755 becomes 0700. Parents made on the way keep the rights the
    // system gave them.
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
    // stat follows links, so a link to a folder is judged by its target. A path that names
    // something other than a folder gives an empty reason as well.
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
    // Drops bytes already read, so a refused file never hands out content.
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
        // With O_NOFOLLOW, open reports ELOOP when the last part of the path is a link. Other
        // failures keep the initial state Fehlt and carry only the system's reason.
        if (errno == ELOOP)
            return abgelehnt(Format(Translate(QStringLiteral("Die Datei \"%s\" ist ein Verweis auf eine andere Datei.")),
                                    {name}));
        e.Grund = SystemfehlerText(errno);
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
    // Stricter than for the folder: a file of the system's is refused here unless the process
    // itself runs as that user.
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
    // One byte beyond the limit tells the caller that the file is longer. A negative maxBytes
    // counts as 0, so one byte is still asked for.
    const qint64 grenze = std::max<qint64>(0, maxBytes) + 1;
    while (e.Bytes.size() < grenze) {
        char puffer[65536];
        // A single read may return less than asked for, hence the loop. With maxBytes 70000 the
        // limit is 70001: the first read asks for 65536 bytes, and after a full one the next asks
        // for 4465.
        const ssize_t n = ::read(fd.get(), puffer, size_t(std::min<qint64>(qint64(sizeof puffer), grenze - e.Bytes.size())));
        if (n < 0 && errno == EINTR)
            continue;
        // A partial content is not handed out: the state stays Fehlt with the reason.
        if (n < 0) {
            e.Grund = SystemfehlerText(errno);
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
        // For a missing file the text comes from the table above, so it reads the same as on Unix.
        e.Grund = info.exists() ? f.errorString() : SystemfehlerText(ENOENT);
        return e;
    }
    e.Bytes = f.read(std::max<qint64>(0, maxBytes) + 1);
#endif
    e.Stand = TEigeneDatei::Gelesen;
    return e;
}
