#pragma once
// What the flat-roof and the pitched-roof wind-suction calculations share:
// the simplified peak velocity pressures of DIN EN 1991-1-4/NA for
// buildings up to 25 m, and the site values a project keeps as presets
// for both dialogs.

#include <QtGlobal>

class TProjekt;

// Locations of the table: 0 Binnenland, 1 Küste und Ostseeinseln,
// 2 Nordseeinseln. Height steps: 0 z ≤ 10 m, 1 z ≤ 18 m, 2 z ≤ 25 m.
inline constexpr int NAWindzonen = 4;
inline constexpr int NALagen = 3;
inline constexpr int NAHoehenstufen = 3;

// kN/m², by wind zone − 1, location and height step; 0 where the standard
// gives no value.
extern const double GeschwindigkeitsdruckTabelleNA[NAWindzonen][NALagen][NAHoehenstufen];

// 0, 1 or 2 for the height steps (bounds with 1e-9 slack), −1 above 25 m.
int HoehenstufeNA(double z);
// q := the table cell; false (q 0) for a zone or location outside the
// table, z ≤ 0, above 25 m or an empty cell.
bool GetGeschwindigkeitsdruckNA(int zone, int lage, double z, double& q);

// The project's wind-suction options and fastener resistance as the
// dialogs read them; all zero without a project.
struct TWindsogProjektwerte {
    bool OptionenVorhanden = false; // the options were set in the project
    qint32 Windzone = 0;
    qint32 HoeheNN = 0;
    quint8 Lage = 0;
    double BefestigerFd = 0;
};

TWindsogProjektwerte WindsogProjektwerte(const TProjekt* projekt);
