#pragma once
// Areas for the take-off tests, made the way the program makes them (the
// frame computed from the corners), and small readers of the results.

#include "CadTestSupport.h"
#include "cad/Polygon.h"
#include "cad/Schnittobjekte.h"

#include <array>
#include <memory>
#include <vector>

namespace aufmasstest {

// A horizontal area (the frame computation makes it clockwise from above).
std::unique_ptr<TFlaeche> Flaeche(std::initializer_list<std::pair<double, double>> ecken, TFlaechenTyp typ = ftDach,
                                  TInternalType unterTyp = itNone);
// A w x h rectangle with its lower left corner at (x, y).
std::unique_ptr<TFlaeche> Rechteck(double w, double h, double x = 0, double y = 0, TFlaechenTyp typ = ftDach,
                                   TInternalType unterTyp = itNone);
// A horizontal w x h roof face whose laying parameters give a grid: rows
// 0.3 apart (the first 0.33 above the eaves row), columns 0.25 apart, the
// right verge's first step 0.1, the snap value 0.15. Corner i starts edge i:
// left, top, right, bottom.
std::unique_ptr<TFlaeche> VerlegeDach(std::array<TKantentyp, 4> kanten = {ktOrtLinks, ktFirst, ktOrtRechts, ktTraufe},
                                      double breite = 4, double hoehe = 3);
// An intersection edge of the area.
TSchnittkante* Kante(TFlaeche* flaeche, RPunkt a, RPunkt b);
// The corner positions in list order.
std::vector<RPunkt> Ecken(const TCADBase& f);
// The area of the outline in the XY plane, by the corner positions.
double Inhalt(const TCADBase& f);

} // namespace aufmasstest
