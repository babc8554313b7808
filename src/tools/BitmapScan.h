#pragma once
// The plan scan: every pixel of a picture that differs from a background
// colour by more than a tolerance per channel becomes a point.

#include <QColor>
#include <QImage>
#include <QString>
#include <QtGlobal>

class TCADBase;

// The limits of one scan: each point is an object of its own.
inline constexpr int kScanMaxSeite = 4096;
inline constexpr int kScanMaxPunkte = 1000000;

struct TScanToleranz {
    int Rot = 5, Gruen = 5, Blau = 5;
};

// A tolerance as typed: hexadecimal ("10" = 16), its low byte kept.
bool ScanToleranzLesen(const QString& text, int& wert);

// Background when every channel lies strictly within the tolerance of the
// background's channel (tolerance 0: no pixel is background).
inline bool IstScanHintergrund(QRgb pixel, QRgb hintergrund, const TScanToleranz& t)
{
    auto nahe = [](int p, int h, int tol) { return h - tol < p && p < h + tol; };
    return nahe(qRed(pixel), qRed(hintergrund), t.Rot) && nahe(qGreen(pixel), qGreen(hintergrund), t.Gruen)
        && nahe(qBlue(pixel), qBlue(hintergrund), t.Blau);
}

// Why a picture cannot be scanned; empty when it can.
QString ScanBildPruefen(const QImage& bild);

// Scans the columns [von, bis) of bild (already in a 32-bit format) and adds
// a point at (x, hoehe - y, 0) to punkte for every foreground pixel. False,
// with punkte holding what was found so far, when the total would pass
// maxPunkte.
bool ScanSpalten(const QImage& bild, QRgb hintergrund, const TScanToleranz& t, int von, int bis, int hoehe,
                 TCADBase& punkte, int maxPunkte = kScanMaxPunkte);
// The picture in the format ScanSpalten reads.
QImage ScanBild(const QImage& bild);
