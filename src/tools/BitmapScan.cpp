/*
 * Turns a picture into points, one for each pixel that IstScanHintergrund does not count as
 * background. ScanBildPruefen limits the size, ScanBild supplies the 32-bit pixels, and
 * ScanSpalten then reads a range of columns, so a caller can scan in slices into the same punkte.
 */
#include "tools/BitmapScan.h"

#include "cad/cadtypes.h"
#include "foundation/Languages.h"

bool ScanToleranzLesen(const QString& text, int& wert)
{
    bool ok = false;
    const qulonglong v = text.trimmed().toULongLong(&ok, 16);
    if (!ok)
        return false;
    // "1FF" gives 0x1FF & 0xFF = 255; on unreadable text wert stays untouched.
    wert = int(v & 0xFF);
    return true;
}

QString ScanBildPruefen(const QImage& bild)
{
    if (bild.width() > kScanMaxSeite || bild.height() > kScanMaxSeite)
        return Translate(QStringLiteral("Das Bild ist zu groß zum Einlesen (höchstens 4096 x 4096 Pixel)."));
    return {};
}

QImage ScanBild(const QImage& bild) { return bild.convertToFormat(QImage::Format_RGB32); }

bool ScanSpalten(const QImage& bild, QRgb hintergrund, const TScanToleranz& t, int von, int bis, int hoehe,
                 TCADBase& punkte, int maxPunkte)
{
    const int h = bild.height();
    // Row stride in pixels, taken from bytesPerLine because rows may be padded.
    const qsizetype zeile = bild.bytesPerLine() / qsizetype(sizeof(QRgb));
    const auto* daten = reinterpret_cast<const QRgb*>(bild.constBits());
    for (int x = von; x < bis; ++x)
        for (int y = 0; y < h; ++y) {
            if (IstScanHintergrund(daten[y * zeile + x], hintergrund, t))
                continue;
            // Counts points already in punkte too, so the limit holds across slices.
            if (punkte.Count() >= maxPunkte)
                return false;
            punkte.Add(new TPunkt(RPunkt{double(x), double(hoehe - y), 0}, false));
        }
    return true;
}
