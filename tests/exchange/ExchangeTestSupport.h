#pragma once
// Small buildings for the exchange-file tests: boxes made of real areas.

#include "../cad/CadTestSupport.h"

#include <QByteArray>
#include <QString>

namespace exchangetest {

// A box building: four outer walls and a flat roof area on top, from
// (x, y, 0) with the extent dx, dy, dz. Owned by the caller unless added.
TDach* MakeBox(double x, double y, double dx, double dy, double dz);

// The lines of a text with CR LF line ends; a missing CR fails the test.
QStringList CrLfZeilen(const QByteArray& text);

// Runs `assimp info` on the file; empty when the reader is not installed.
struct AussenLeser {
    bool vorhanden = false;
    bool gelesen = false;
    qint64 meshes = -1, vertices = -1, faces = -1;
    QString ausgabe;
};
AussenLeser LiesMitAssimp(const QString& datei);

} // namespace exchangetest
