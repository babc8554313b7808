/*
 * Joins the project folder's path from `BaseFolder` and decodes a built-in PNG icon.
 */
#include "project/ProjektService.h"

#include "foundation/globals.h"

#include <QDir>

#include "project/SchareneinteilungIcon.inc"

QString ReadVorgangsinformation(TProjekt*)
{
    return QDir(BaseFolder).filePath(QStringLiteral("CAD/Projekte"));
}

bool LoadSchareneinteilungIcon(QImage& bild)
{
    // Decoded into a local image first, so `bild` keeps its picture on failure.
    QImage gelesen;
    if (!gelesen.loadFromData(SchareneinteilungIconPng, int(sizeof SchareneinteilungIconPng), "PNG"))
        return false;
    bild = gelesen;
    return true;
}
