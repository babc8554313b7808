#pragma once
// The board types of tapered insulation and the thickness classes of a board
// plan. The board plan itself is laid by the slope model.

#include <QString>
#include <QtGlobal>
#include <cstdint>

enum TGDPlattentyp : std::uint8_t { ptNormal, ptKehle, ptGrat, ptSonder, ptNull };
constexpr int GDPlattentypAnzahl = 5;

// "Normalplatte", "Kehlplatte", "Gratplatte", "Sonderplatte", "Nullplatte".
extern const QString GDPlattentypText[GDPlattentypAnzahl];

// Boards of one type and one thickness range.
struct TGDDickenklasse {
    TGDPlattentyp Typ = ptNormal;
    double DickeMin = 0;
    double DickeMax = 0;
    qint32 Anzahl = 0;
};
