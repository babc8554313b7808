#pragma once
// The printed "Gefälledämmplan" of one calculated flat roof: data sheet, cut
// list, summary with building physics, the scaled board plan with legend and
// dimension chains, and the drainage areas. Drawn straight onto the page
// writer's canvas in device units with this unit's own small text layout.

#include "flatroof/fdgefaelledaemmungu.h"
#include "foundation/Canvas.h"

#include <QString>
#include <QStringList>
#include <vector>

class TPagePrinter;

struct TPlanDruck {
    TPagePrinter* Drucker = nullptr;
    int Links = 0;
    int Rechts = 0;
    int Oben = 0;
    int Unten = 0;
    int Y = 0;
};

struct TPlanMassstab {
    double MinX = 0;
    double MinY = 0;
    double Faktor = 1;
    int LinksPx = 0;
    int UntenPx = 0;
};

void DruckeGefaelledaemmplan(TPagePrinter& drucker, const TE4Eingabe& eingabe, const TE4Ergebnis& ergebnis,
                             const QString& projektname);

// The text layout, open for its tests.
int Zeilenhoehe(TPlanDruck& d);
void NeueSeite(TPlanDruck& d);
void SchreibeAbsatz(TPlanDruck& d, const QString& text);
// The lines a paragraph is broken into at the width, as SchreibeAbsatz
// writes them.
QStringList BrichAbsatz(Canvas& c, const QString& text, int breite);

// Colour of a drainage area: n areas, index i (−10 − j for eaves edge j,
// −9…−1 undrained).
TColor GebietFarbe(int anzahl, int index);
// The distinct dimension points of a chain: values within 1e-4 of one
// already taken count as that one; ascending.
std::vector<double> MassPunkte(std::vector<double> werte);
// The cell size of the drainage-areas raster and its columns and rows.
double GebietRaster(double ausdehnungX, double ausdehnungY, int& nx, int& ny);
void PlanEinpassen(TPlanMassstab& m, const TE4Ergebnis& ergebnis, int links, int oben, int rechts, int unten);
