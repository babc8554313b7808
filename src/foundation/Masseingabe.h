#pragma once
// A measure as the user types it: blanks around it, a decimal comma or
// point, no thousands separator ("1.000,5" is refused).

#include <QLocale>
#include <QString>

#include <cmath>

inline bool MassLesen(QString text, double& wert)
{
    text = text.trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    wert = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(wert);
}
