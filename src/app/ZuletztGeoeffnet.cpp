/*
 * Keeps the list of recent files as plain strings and moves it to and from an INI section. A path
 * becomes an entry through RecentDocEintrag, RecentDocNachOben puts it in front,
 * SchreibeRecentDocs stores the list, and RecentDocDatei turns an entry back into a path.
 */
#include "app/ZuletztGeoeffnet.h"

#include "foundation/IniFiles.h"
#include "foundation/platformPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Sektion = QStringLiteral("RecentDocs");

QString Schluessel(int i)
{
    return QStringLiteral("RcDoc_") + QString::number(i);
}

// Cleaning first makes "/a//b/" and "/a/b" both "/a/b/", so folders can be compared as strings;
// the root keeps its single slash.
QString MitTrenner(const QString& ordner)
{
    const QString sauber = QDir::cleanPath(ordner);
    return sauber.endsWith(QLatin1Char('/')) ? sauber : sauber + QLatin1Char('/');
}

} // namespace

QString RecentIniPfad()
{
    return UserConfigFolder() + QStringLiteral("/Tegmora/recent.ini");
}

QString RecentProjekteOrdner()
{
    return MitTrenner(ProjekteOrdner());
}

QStringList LeseRecentDocs(const QString& ini)
{
    QStringList liste;
    const TIniFile datei(ini);
    for (int i = 0;; ++i) {
        const QString wert = datei.ReadString(Sektion, Schluessel(i), QString());
        // The first gap ends the list, so the keys must be numbered from 0 without holes, as
        // SchreibeRecentDocs does.
        if (wert.isEmpty())
            break;
        liste << wert;
    }
    return liste;
}

void SchreibeRecentDocs(const QStringList& liste, const QString& ini)
{
    TIniFile datei(ini);
    // Without this, a shorter list would leave old keys behind it that the next reading would pick
    // up.
    datei.EraseSection(Sektion);
    for (int i = 0; i < liste.size(); ++i)
        datei.WriteString(Sektion, Schluessel(i), liste[i]);
    datei.UpdateFile();
}

QString RecentDocEintrag(const QString& datei, const QString& projekteOrdner)
{
    const QFileInfo info(datei);
    if (MitTrenner(info.absolutePath()) == MitTrenner(projekteOrdner))
        return info.fileName();
    // Absolute: a name alone would be taken for one in the projects folder.
    return QDir::cleanPath(info.absoluteFilePath());
}

void RecentDocNachOben(QStringList& liste, const QString& eintrag)
{
    liste.removeIf([&](const QString& e) { return e.compare(eintrag, Qt::CaseInsensitive) == 0; });
    liste.prepend(eintrag);
    while (liste.size() > MaxRecentDocs)
        liste.removeLast();
}

QString RecentDocDatei(const QString& eintrag, const QString& projekteOrdner)
{
    if (QFileInfo(eintrag).isAbsolute())
        return eintrag;
    return MitTrenner(projekteOrdner) + eintrag;
}

QString RecentDocCaption(const QString& eintrag)
{
    QString caption = eintrag;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
