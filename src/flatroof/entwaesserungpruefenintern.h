#pragma once
// The text pieces the units of the drainage check share: numbers as the
// protocols write them and the norm reference of the standard.

#include "flatroof/fdprotokollu.h"

#include <QString>

namespace e3intern {

inline QString F(double x, int d)
{
    return FDFloatToStr(x, d);
}

inline QString I(qint64 n)
{
    return QString::number(n);
}

inline QString Din(const QString& stelle)
{
    return FDNormDin1986100 + QStringLiteral(", ") + stelle;
}

// The gutter proof of the eaves edges.
inline QString NormRinne()
{
    return QStringLiteral("Entwässerung über die Traufe in die vorgehängte Rinne; Rinnennachweis ") +
           Din(QStringLiteral("14.5.1.1, Gleichung (20); Anhang B, Tabelle B.1"));
}

inline const QString NormTraufeAnnahme = QStringLiteral(
    "Rinnennachweis der Flachdach-Traufe, Annahme des Programms (Ablaufstellen sind an der Flachdach-Traufe keine "
    "Eingabe)");

} // namespace e3intern
