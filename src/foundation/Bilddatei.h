#pragma once
// Pictures from outside: read with Qt's image reader under an allocation
// limit, so a damaged or hostile file gives a null picture, never a crash
// or an unbounded allocation.

#include <QImage>
#include <QString>

class QIODevice;

inline constexpr int kBildSpeicherGrenzeMB = 256;

// Null when the file does not decode as any known picture format.
QImage BildDateiLesen(const QString& datei);
QImage BildLesen(QIODevice& quelle);
