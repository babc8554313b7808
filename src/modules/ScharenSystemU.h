#pragma once
// The seam systems of standing-seam roofs (band width, allowances and
// limits of each profile) and the user's defaults for new seam layouts.
// The systems live in "scharensysteme.ini" beside "user.ini", the defaults
// in "user.ini" itself, section "Schareneinteilung". Both are read once per
// run on first use and then kept; only the defaults dialog changes them.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TIniFile;

// One seam system; lengths in mm unless said otherwise.
struct RScharenSystem {
    QString Name;
    double Bandbreite = 600;
    double ZugabeUeber = 35;
    double ZugabeUnter = 35;
    double Falzhoehe = 25;
    double MinDN = 3;          // degrees
    double DichtbandBisDN = 0; // degrees; 0 = never
    double MaxLaenge = 10;     // m; 0 = no limit
    double MinKonisch = 100;
    double MaxKonisch = 730;
    double MaxPultdach = 430;
    QString Status;
};

// The user's defaults for new layouts; allowances in mm.
struct RScharenVorgaben {
    QString System;
    bool Verlegerichtung = true; // true "links nach rechts" ("LR"), false "rechts nach links" ("RL")
    qint32 Ausrichtung = 1;      // 0 "Anfangspunkt", 1 "Mitte", 2 "Endpunkt"
    double ZugabeTraufe = 150;
    double ZugabeFirst = 100;
    double ZugabeOrtgang = 40;
    double Anschlusshoehe = 150;
    double Wasserfalz = 0;
    double ZumassOeffnung = 80;
};

inline const QString ScharenStatusHersteller = QStringLiteral("vorläufig (Herstellerangabe)");
inline const QString ScharenStatusGeaendert = QStringLiteral("vom Anwender geändert");

// More systems than this in a file count as damage (the built-ins are used).
constexpr int MaxScharenSysteme = 4096;

// The table in file order and the defaults; filled on first use.
extern std::vector<RScharenSystem> ScharenSysteme;
extern RScharenVorgaben ScharenVorgaben;
extern bool ScharenVorgabenGeladen;

// The three systems the program brings along.
std::vector<RScharenSystem> EingebauteScharenSysteme();
// The folder of "user.ini" with "scharensysteme.ini".
QString ScharenSystemePfad();

// A stored value: blanks and control characters trimmed, ',' taken for
// '.'; empty or invalid text gives the default.
double ScharenWertLesen(const QString& text, double def);
// '.' as decimal separator, no grouping.
QString ScharenWertText(double wert);

// System names compare without regard to the case of ASCII letters.
bool GleicherSystemname(const QString& a, const QString& b);

// Reads systems and defaults on the first call of the run.
void LadeScharenVorgaben();
void GetScharenVorgaben(RScharenVorgaben& vorgaben);
// The system of the defaults' name (ASCII case ignored), else the first.
void GetStandardScharenSystem(RScharenSystem& system);
// The first system of the name; for an empty or unknown name the standard one.
void GetScharenSystem(RScharenSystem& system, const QString& name);
QStringList GetScharenSystemNamen();
void SpeichereScharenVorgaben(const RScharenVorgaben& vorgaben);
// The table from the file; the built-ins when it is missing (the file is
// then written), damaged or lists no system.
void LeseScharenSysteme();
// The systems as read from an ini file already open (the part of
// LeseScharenSysteme after the file was found); exceptions pass.
std::vector<RScharenSystem> ScharenSystemeAus(const TIniFile& ini);
void SchreibeScharenSysteme();
// The section "Schareneinteilung" over the values given; each value the
// section lacks or holds invalid stays.
void ScharenVorgabenAus(const TIniFile& ini, RScharenVorgaben& vorgaben);

// The defaults dialog; true when confirmed. gui installs the dialog.
extern std::function<bool()> ScharenVorgabenDlgHook;
bool ZeigeScharenVorgabenDlg();

// Forgets what was loaded (tests and unit end).
void ResetScharenSysteme();
