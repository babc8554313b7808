/*
 * Builds a project with one flat roof for the wind-suction tests. SetUp makes a fresh project the
 * current one, and TearDown puts the earlier one back. Flachdach turns plan lines into upright
 * wall faces and lays one horizontal area over their bounding box, which goes into the roof after
 * the walls.
 */
#include "WindsogTestSupport.h"

namespace cadtest {

std::vector<WandDef> Rechteck(double b, double d, TFlachdachWandTyp typ, double attikahoehe, double attikabreite)
{
    std::vector<WandDef> w = {{0, 0, b, 0}, {b, 0, b, d}, {b, d, 0, d}, {0, d, 0, 0}};
    for (WandDef& x : w) {
        x.Typ = typ;
        x.Attikahoehe = attikahoehe;
        x.Attikabreite = attikabreite;
    }
    return w;
}

void WindsogProjekt::SetUp()
{
    CadFixture::SetUp();
    projekt = std::make_unique<TProjekt>();
    m_alt = AktuellesProjekt;
    AktuellesProjekt = projekt.get();
}

void WindsogProjekt::TearDown()
{
    // The global has to stop pointing at the project before reset() destroys it.
    AktuellesProjekt = m_alt;
    projekt.reset();
    CadFixture::TearDown();
}

TFlaeche* WindsogProjekt::Flachdach(const std::vector<WandDef>& waende, double oberkanteTragdecke)
{
    dach = new TFlachDach;
    dach->Name = QStringLiteral("Halle Nord");
    dach->OberkanteTragdecke = oberkanteTragdecke;
    // The box starts at the origin, so a plan lying wholly at x > 0 still gets an area that
    // reaches back to x = 0.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const WandDef& d : waende) {
        auto* w = new TFlachdachwand;
        w->Typ = ftWand;
        const double h = oberkanteTragdecke;
        w->Add(new TPunkt(d.X1, d.Y1, h, false));
        w->Add(new TPunkt(d.X1, d.Y1, h + 1, false));
        w->Add(new TPunkt(d.X2, d.Y2, h + 1, false));
        w->Add(new TPunkt(d.X2, d.Y2, h, false));
        w->Wandtyp = d.Typ;
        w->Attikahoehe = d.Attikahoehe;
        w->Attikabreite = d.Attikabreite;
        w->Wandhoehe = d.Wandhoehe;
        w->Temp = d.Temp;
        dach->Add(w);
        minX = std::min({minX, d.X1, d.X2});
        minY = std::min({minY, d.Y1, d.Y2});
        maxX = std::max({maxX, d.X1, d.X2});
        maxY = std::max({maxY, d.Y1, d.Y2});
    }
    TFlaeche* flaeche = MakeFlaeche({{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}}, oberkanteTragdecke);
    flaeche->Typ = ftFlachdach;
    dach->Add(flaeche);
    projekt->Add(dach);
    return flaeche;
}

} // namespace cadtest
