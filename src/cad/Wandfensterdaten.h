#pragma once
// The measures of a window set into a wall, their remembered defaults and
// the hook through which the wall command asks the user for them.

#include <QString>
#include <QtGlobal>
#include <functional>

struct TWandfensterDaten {
    double Breite = 0;
    double Hoehe = 0;
    double Bruestung = 0;     // above the storey floor (house wall) or the wall's lower edge (dormer front)
    double Geschosshoehe = 0; // 0 for a dormer front
    double AbstandLinks = 0;  // from the left end seen from outside; 0 when centred
    qint32 Geschoss = 0;      // 0 "EG", 1 "1. OG", ...
    bool Mittig = true;
    bool Gaubenfront = false;
};

// The remembered house-wall values (a storey height <= 0 becomes 2.8), centred.
void InitWandfenster(TWandfensterDaten& daten);
// The remembered dormer-front values with their fall-backs, centred.
void InitGaubenfenster(TWandfensterDaten& daten);
// The sill above the wall's lower edge.
double GetBruestungshoehe(const TWandfensterDaten& daten);

// Shows the window dialog for the wall (its type name and length); false
// on cancel. Unset: nothing can be asked, the command ends as on cancel.
extern std::function<bool(const QString& wandname, double laenge, TWandfensterDaten& daten)> FensterDialogHook;
