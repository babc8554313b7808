#pragma once
// A project whose one flat roof is built wall by wall from plan lines, for
// the wind-suction tests: the flat-roof area it returns is what the detail
// view would show.

#include "CadTestSupport.h"

#include "building/Flachdach.h"
#include "cad/Flachdachwand.h"

#include <vector>

namespace cadtest {

struct WandDef {
    double X1, Y1, X2, Y2;
    TFlachdachWandTyp Typ = fdwtTraufe;
    double Attikahoehe = 0;
    double Attikabreite = 0;
    double Wandhoehe = 0;
    bool Temp = false;
};

// Four walls around b × d, the first on y = 0, all of one kind.
std::vector<WandDef> Rechteck(double b, double d, TFlachdachWandTyp typ = fdwtTraufe, double attikahoehe = 0,
                              double attikabreite = 0);

class WindsogProjekt : public CadFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // A flat roof with the walls and its flat-roof area; the area.
    TFlaeche* Flachdach(const std::vector<WandDef>& waende, double oberkanteTragdecke = 9);

    std::unique_ptr<TProjekt> projekt;
    TFlachDach* dach = nullptr;

private:
    TProjekt* m_alt = nullptr;
};

} // namespace cadtest
