#pragma once
// The covering textures of the sample data tree, drawn by the generator.

#include <QString>

// Tile pictures with "ziegelmasse.csv" and slate pictures with their
// descriptions below the roof layers' folder; the first failure, else empty.
QString ErzeugeTexturen(const QString& dachOrdner);
