/*
 * Finds the program's own file and the per-user folders it writes to. Outside Windows the state,
 * config, data and cache folders come from one rule in xdgFolder, on Windows from Qt's standard
 * locations. Those four functions give path text and create nothing, so a caller runs EnsureFolder
 * before writing there, while ProjekteOrdner does that itself. The program path is looked for in a
 * fixed order: the override, the application object, then on Linux the kernel's link.
 */
#include "foundation/platformPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString& overridePath()
{
    // Built on first use, so an override set while other statics are still being built finds it
    // ready.
    static QString p;
    return p;
}

QString xdgFolder(const char* variable, const char* fallbackBelowHome)
{
    QString base = qEnvironmentVariable(variable);
    // A relative value counts as unset, since it would make the folder move with the working
    // directory.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QLatin1Char('/') + QLatin1String(fallbackBelowHome);
    return QDir::cleanPath(base + QStringLiteral("/Nox"));
}

} // namespace

void SetProgramFilePathOverride(const QString& path)
{
    overridePath() = path;
}

QString ProgramFilePath()
{
    if (!overridePath().isEmpty())
        return overridePath();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
#ifdef Q_OS_LINUX
    QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return self.canonicalFilePath();
#endif
    return QString();
}

QString ProgramBaseName()
{
    // Cuts the last suffix alone: "a.b.exe" gives "a.b".
    QString name = QFileInfo(ProgramFilePath()).completeBaseName();
    return name.isEmpty() ? QStringLiteral("Hubrin") : name;
}

QString UserStateFolder()
{
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Nox");
#else
    return xdgFolder("XDG_STATE_HOME", ".local/state");
#endif
}

QString UserConfigFolder()
{
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Nox");
#else
    return xdgFolder("XDG_CONFIG_HOME", ".config");
#endif
}

QString UserDataFolder()
{
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Nox");
#else
    return xdgFolder("XDG_DATA_HOME", ".local/share");
#endif
}

QString UserCacheFolder()
{
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Nox");
#else
    return xdgFolder("XDG_CACHE_HOME", ".cache");
#endif
}

QString ProjekteOrdner()
{
    // The data tree may be installed read-only and is never written: the
    // user's own files go to the documents folder.
    QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dokumente.isEmpty())
        dokumente = QDir::homePath();
    const QString ordner = QDir::cleanPath(dokumente + QStringLiteral("/Hubrin"));
    EnsureFolder(ordner);
    return ordner;
}

QString NurDateiname(QString name)
{
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('_');
    // With the separators already replaced, "a/../b" arrives as "a_.._b" and leaves as "a___b"; a
    // single dot stays.
    return name.replace(QStringLiteral(".."), QStringLiteral("_"));
}

bool EnsureFolder(const QString& path)
{
    return QDir().mkpath(path);
}

QString EintragOhneFall(const QString& folder, const QString& name, QDir::Filters art)
{
    const QDir dir(folder);
    const QFileInfo genau(dir.filePath(name));
    if (genau.exists() && ((art & QDir::Dirs) ? genau.isDir() : genau.isFile()))
        return genau.filePath();
    // Where entries differ from each other just in case, the first in the listing's order wins.
    for (const QString& eintrag : dir.entryList(art | QDir::NoDotAndDotDot | QDir::Hidden))
        if (eintrag.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(eintrag);
    return QString();
}
