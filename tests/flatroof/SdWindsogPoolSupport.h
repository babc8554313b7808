#pragma once
// A synthetic tile data file "Ziegel.pl2", written through the pool's own
// writer below a base folder of the test's own: two roof forms, four
// ranges, four pitches and two wind directions of coefficients, and one
// tile with two pitch ranges, two cover lengths and two clamps.
#include "CadTestSupport.h"

#include <QString>
#include <QTemporaryDir>

class TDach;
class TProjekt;

namespace wstest {

// A gable house 10 × 8 m, eaves 3 m, 0,5 m overhangs, turned about the
// origin by drehung degrees, moved by (dx, dy), added to the project and
// refreshed.
TDach* Satteldach(TProjekt& projekt, const QString& name, double dx = 0, double neigung = 35, double dy = 0,
                  double drehung = 0);

// The coefficient of a combination: steeper, higher ranges and the second
// direction differ, so every row is told apart.
double Wert(int form, int bereich, int neigung, int richtung);
QString WertName(int form, int bereich, int neigung, int richtung);

class ZiegelPl2Fixture : public cadtest::CadFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // Optionally one range with two assignments and a pitch that is not whole.
    void Schreibe(const QString& name, bool zweiZuordnungen = false, bool halbeNeigung = false);

    QTemporaryDir dir;
    QString layer, vorher, alteBasis;
};

} // namespace wstest
