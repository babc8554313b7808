#pragma once
// Plan geometry of a pitched-roof wind-suction object: the convex hull of
// its plan points, the enclosing rectangle with its sides a and b, the
// reference dimensions ey and ex, and the strip width of each edge kind in
// whole tile rows. Plan coordinates: X to the right, Y up, metres.

#include "flatroof/sdwindsoggrundlagen.h"

#include <QString>
#include <array>
#include <vector>

class TFDProtokoll;

struct TWSPunkt {
    double X = 0;
    double Y = 0;
};
using TWSPunkte = std::vector<TWSPunkt>;

struct TWSObjekt {
    bool Ok = false;
    bool Gedreht = false; // smallest rectangle around the hull, not axis-parallel
    TWSPunkte Huelle;
    std::array<TWSPunkt, 4> Rechteck{};
    double a = 0; // shorter side
    double b = 0; // longer side
    double na = 0; // a, rounded up to whole metres on request
    double nb = 0;
    double h = 0; // highest roof point
    double ey = 0; // min(2 h, na)
    double ex = 0; // min(2 h, nb)
};

struct TWSAbstand {
    double Rohwert = 0;
    qint32 Reihen = 0;
    double Abstand = 0;
    qint32 Regel = 0; // 3 verge, 2 hip and valley, 1 eaves and ridge, 0 none
    double Mindestwert = -1;
    double Zusatzwert = -1;
    QString Text; // lines separated by CR
    bool Aufgerundet = false;
};

// Counter-clockwise angle in degrees, 0 ≤ angle < 360; 360 when a direction has no length.
double WinkelZwischen(double ax, double ay, double bx, double by);
// The convex hull, clockwise, without duplicates and points on an edge.
TWSPunkte GiftWrapping(const TWSPunkte& punkte);
void BildeWSObjekt(TWSObjekt& objekt, const TWSPunkte& punkte, double h, bool kleinstesRechteck, bool aufrunden,
                   TFDProtokoll* protokoll);
// Only ey and ex of the object and the cover widths of the tile are read.
void GetWSAbstand(TWSAbstand& abstand, TWSKantenTyp kind, const TWSObjekt& objekt, const TWSZiegelmasse& ziegel,
                  double decklaenge, bool langeTexte, TFDProtokoll* protokoll);
