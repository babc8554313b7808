/*
 * Resolves a roof location's name to a picture by stepping down a fixed folder chain, one lookup
 * per level, and gives up with an empty string at the first miss.
 */
#include "project/DachortBild.h"

#include "foundation/globals.h"
#include "foundation/platformPaths.h"

bool IstDachortBildname(const QString& dachort)
{
    if (dachort.isEmpty() || dachort.contains(QLatin1String("..")))
        return false;
    for (const QChar c : dachort)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString DachortBildDatei(const QString& dachort)
{
    if (!IstDachortBildname(dachort))
        return QString();
    QString ordner = BaseFolder;
    for (const char* teil : {"Tegmora", "Grafik", "dachorte"}) {
        ordner = EintragOhneFall(ordner, QLatin1String(teil), QDir::Dirs);
        if (ordner.isEmpty())
            return QString();
    }
    // The order decides: with both Nord.jpg and Nord.png present, the .jpg is returned and the
    // .png is not looked up.
    for (const char* endung : {".jpg", ".png"}) {
        const QString datei = EintragOhneFall(ordner, dachort + QLatin1String(endung), QDir::Files);
        if (!datei.isEmpty())
            return datei;
    }
    return QString();
}
