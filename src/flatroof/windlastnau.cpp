/*
 * Looks up the simplified velocity pressure by wind zone, location and height step, and copies a
 * project's wind options into a plain struct for the dialogs.
 */
#include "flatroof/windlastnau.h"

#include "project/Projekt.h"

#include <cmath>

const double GeschwindigkeitsdruckTabelleNA[NAWindzonen][NALagen][NAHoehenstufen] = {
    {{0.50, 0.65, 0.75}, {0, 0, 0}, {0, 0, 0}},
    {{0.65, 0.80, 0.90}, {0.85, 1.00, 1.10}, {0, 0, 0}},
    {{0.80, 0.95, 1.10}, {1.05, 1.20, 1.30}, {0, 0, 0}},
    {{0.95, 1.15, 1.30}, {1.25, 1.40, 1.55}, {1.40, 0, 0}},
};

int HoehenstufeNA(double z)
{
    if (z <= 10.000000001)
        return 0;
    if (z <= 18.000000001)
        return 1;
    if (z <= 25.000000001)
        return 2;
    return -1; // also NaN
}

bool GetGeschwindigkeitsdruckNA(int zone, int lage, double z, double& q)
{
    q = 0;
    const int stufe = HoehenstufeNA(z);
    // z must be tested here because HoehenstufeNA puts 0 and negative heights into step 0. Zone 2,
    // location 1 and z = 12 read row 1, column 1, step 1, which is 1.00.
    if (zone >= 1 && zone <= NAWindzonen && lage >= 0 && lage < NALagen && stufe >= 0 && z > 0)
        q = GeschwindigkeitsdruckTabelleNA[zone - 1][lage][stufe];
    // Empty cells hold 0, so zone 1 with location 1 is reported as failure.
    return q > 0;
}

TWindsogProjektwerte WindsogProjektwerte(const TProjekt* projekt)
{
    TWindsogProjektwerte w;
    if (!projekt)
        return w;
    const TWindsogoptionen& o = projekt->Windsogoptionen;
    w.OptionenVorhanden = o.IstGesetzt();
    w.Windzone = o.Int32(TWindsogoptionen::wsoWindlastZone);
    w.HoeheNN = o.Int32(TWindsogoptionen::wsoHoeheNN);
    w.Lage = o.Byte(TWindsogoptionen::wsoGL);
    // A resistance that is NaN or infinite becomes 0, the same value as without a project.
    w.BefestigerFd = std::isfinite(projekt->BefestigerFd) ? projekt->BefestigerFd : 0.0;
    return w;
}
