#pragma once
// An object, a tile and a coefficient table that give every kind a usable
// clamping result: verge 2 m, eaves and ridge 1,2 m wide; verge, eaves,
// ridge and inner region suck in that order from the strongest.
#include "flatroof/windsogsteildachflaechenu.h"

namespace wstest {

inline void SetzeCpe(TWSFEingabe& ein, double b1, double b2, double b3, double b4)
{
    ein.CpeTabelle.Zeilen.clear();
    const double werte[] = {b1, b2, b3, b4};
    for (qint32 b = 1; b <= 4; ++b)
        ein.CpeTabelle.Zeilen.push_back({false, b, 40, QStringLiteral("Nord"), werte[b - 1]});
    ein.CpeTabelle.Eindeutig = true;
}

inline void BeispielEingabe(TWSFEingabe& ein)
{
    ein.Objekt.Ok = true;
    ein.Objekt.h = 8;
    ein.Objekt.ey = 16; // verge: max(16 / 8, 1,5) = 2 m = 8 rows of 0,25
    ein.Objekt.ex = 8;  // eaves and ridge: 8 / 8 = 1 m → 3 rows of 0,4 = 1,2 m
    ein.Optionen.Windzone = 2;
    ein.Optionen.Durchstroemungshemmend = false;
    ein.Optionen.Haltekraft = 1;
    ein.Ziegel.Deckbreite = 0.25;
    ein.Ziegel.Gewicht = 4;
    ein.Ziegel.wkd = 0.1;
    SetzeCpe(ein, -1.0, -0.5, -0.8, -0.7);
}

} // namespace wstest
