#pragma once
// Gutter runs built by hand on the current project: a roof face per run, an
// eaves edge the run's points lie on, drainage faces of given areas, and
// user points with outlet data.

#include "ProjektTestSupport.h"

#include "cad/Kante.h"
#include "flatroof/rinnendimu.h"
#include "roofparts/Rinnen.h"

#include <memory>
#include <vector>

namespace rinnendimtest {

// An area with a fixed take-off amount.
class Teilflaeche : public TFlaeche {
public:
    using TFlaeche::TFlaeche;
    double Menge = 0;
    double GetMenge(bool) override { return Menge; }
};

class RinnendimFixture : public projekttest::AktuellesProjektFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A run through the plan points at height z, lying on a roof face.
    TRinne* Rinne(const std::vector<std::pair<double, double>>& punkte, double z, bool geschlossen,
                  const QString& dachname = QString());
    // A drainage face of the given plan corners and pitch draining into point i.
    Teilflaeche* Ablaufflaeche(TRinne* rinne, int i, const std::vector<std::pair<double, double>>& ecken,
                               double alpha = 0);
    // Point i of the run becomes an outlet; with daten it is also a user point.
    TRinnenPunkt* Ablauf(TRinne* rinne, int i, const TRinnenAblaufDaten* daten = nullptr);
    void Auswerten() { RDAuswerten(a, &protokoll); }

    TRDAuswertung a;
    TFDProtokoll protokoll;
    std::vector<std::unique_ptr<TFlaeche>> flaechen;
    std::vector<std::unique_ptr<TKante>> kanten;
};

} // namespace rinnendimtest
