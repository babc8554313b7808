#include "flatroof/gefaelledaemmu.h"

const QString GDPlattentypText[GDPlattentypAnzahl] = {
    QStringLiteral("Normalplatte"), QStringLiteral("Kehlplatte"), QStringLiteral("Gratplatte"),
    QStringLiteral("Sonderplatte"), QStringLiteral("Nullplatte")};
