/*
 * Decodes a picture from an open device or a file, turned upright by its stored orientation, and
 * gives a null image on failure.
 */
#include "foundation/Bilddatei.h"

#include <QFile>
#include <QImageReader>

QImage BildLesen(QIODevice& quelle)
{
    QImageReader leser(&quelle);
    leser.setAllocationLimit(kBildSpeicherGrenzeMB);
    leser.setAutoTransform(true);
    QImage bild;
    if (!leser.read(&bild))
        return {};
    return bild;
}

QImage BildDateiLesen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return BildLesen(f);
}
