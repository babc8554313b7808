/*
 * Computes where solar modules go on a flattened roof face and whether a given module may lie
 * there. ModulfeldRechteck orders two corners, ModulfeldPlaetze fills such a rectangle with a grid
 * of places without regard to the face's outline, and ModulUnzulaessig judges a single module
 * against rectangle, face, obstacles and slanted edges. SchraegRandabstandOk also serves the check
 * of moved selections.
 */
#include "building/Solarfeld.h"
#include "building/Solarbelegung.h"


#include <algorithm>
#include <cmath>

bool SolarNeigungZuKlein(double neigungGrad)
{
    return neigungGrad < SolarMindestneigung;
}

QString SolarNeigungWarnung()
{
    return QStringLiteral("Achtung! Diese Dachfläche hat eine Dachneigung kleiner 15 Grad. Diese kann z.Zt. nicht mit "
                          "Solarmodulen belegt werden!");
}

PunkteArray TModulPlatz::Ecken() const
{
    // Runs clockwise from the lower left; the docking code tells left and upper corners by these
    // indexes, so the order must stay.
    return {{X0, Y0, 0}, {X0, Y1, 0}, {X1, Y1, 0}, {X1, Y0, 0}};
}

bool ModulfeldSchrittOk(const TModulfeldMasse& m)
{
    return m.Breite + m.AbstandH > 0 && m.Hoehe + m.AbstandV > 0;
}

QString ModulfeldSchrittMeldung()
{
    return QStringLiteral("Modulbreite bzw. -höhe und Abstand müssen zusammen größer als 0 sein.");
}

void ModulfeldRechteck(const RPunkt& a, const RPunkt& b, RPunkt& min, RPunkt& max)
{
    min = {std::min(a.X, b.X), std::min(a.Y, b.Y), 0};
    max = {std::max(a.X, b.X), std::max(a.Y, b.Y), 0};
}

std::vector<TModulPlatz> ModulfeldPlaetze(const RPunkt& min, const RPunkt& max, const TModulfeldMasse& m)
{
    std::vector<TModulPlatz> plaetze;
    if (!ModulfeldSchrittOk(m))
        return plaetze;
    // Positions are computed from the count, not summed, so that 3 m of
    // 1.05 m steps give the same starts whatever the rounding of the sums.
    for (int r = 0;; ++r) {
        const double y = min.Y + m.RandV + r * (m.Hoehe + m.AbstandV);
        if (!(y < max.Y) || r > 100000)
            break;
        for (int s = 0;; ++s) {
            const double x = min.X + m.RandH + s * (m.Breite + m.AbstandH);
            // With a 3 m wide rectangle, no margin, Breite 1 and AbstandH 0.05 the starts are 0,
            // 1.05 and 2.10; 3.15 ends the row, and the third module reaches to 3.10, outside.
            // Written as a negated comparison, the test also ends the loop for a NaN.
            if (!(x < max.X) || s > 100000)
                break;
            plaetze.push_back({x, y, x + m.Breite, y + m.Hoehe});
        }
    }
    return plaetze;
}

namespace {

bool AlleEckenIn(TFlaeche& modul, TFlaeche& flaeche)
{
    PunkteArray ecken;
    modul.GetPunkteArray(ecken);
    // A module without corners passes, as all_of is true for an empty range.
    return std::all_of(ecken.begin(), ecken.end(), [&](const RPunkt& p) { return flaeche.PunktInFlaeche(p, false); });
}

bool UeberschneidetEine(TCADBase* liste, TFlaeche& modul)
{
    if (!liste)
        return false;
    for (int i = 0; i < liste->Count(); ++i)
        if (TCADBase* o = liste->Child(i); o && o->Ueberschneidet(&modul))
            return true;
    return false;
}

} // namespace

bool SchraegRandabstandOk(const TFlaeche& flachFlaeche, const TFlaeche& modul, double abstand)
{
    PunkteArray flaeche, ecken;
    flachFlaeche.GetPunkteArray(flaeche);
    modul.GetPunkteArray(ecken);
    if (!(abstand > 0) || flaeche.size() < 3 || ecken.empty())
        return true;
    RPunkt min = ecken.front(), max = ecken.front();
    for (const RPunkt& e : ecken) {
        min = {std::min(min.X, e.X), std::min(min.Y, e.Y), 0};
        max = {std::max(max.X, e.X), std::max(max.Y, e.Y), 0};
    }
    // The micrometre of slack lets a module laid exactly at the distance pass despite rounding.
    const double grenze = abstand - 1e-6;
    for (size_t i = 0; i < flaeche.size(); ++i) {
        const RPunkt& a = flaeche[i];
        const RPunkt& b = flaeche[(i + 1) % flaeche.size()];
        if (std::abs(b.X - a.X) < 0.01 || std::abs(b.Y - a.Y) < 0.01)
            continue;
        for (const RPunkt& e : ecken)
            if (AbstandPunktStrecke(e, a, b) < grenze)
                return false;
        // Corner distances alone miss an edge whose end points at the middle of a module's side,
        // so the edge's ends are also measured against the module's box.
        if (AbstandPunktRechteck(a, min.X, max.X, min.Y, max.Y) < grenze
            || AbstandPunktRechteck(b, min.X, max.X, min.Y, max.Y) < grenze)
            return false;
    }
    return true;
}

bool ModulUnzulaessig(TFlaeche& modul, TFlaeche& rechteck, TFlaeche& flachFlaeche, double schraegAbstand)
{
    if (!AlleEckenIn(modul, rechteck) || !AlleEckenIn(modul, flachFlaeche))
        return true;
    // The module must not be in the face's Solarmodule list yet, or it would be tested against
    // itself.
    if (UeberschneidetEine(flachFlaeche.Sperrflaechen.get(), modul) ||
        UeberschneidetEine(flachFlaeche.Fehlflaechen.get(), modul) ||
        UeberschneidetEine(flachFlaeche.Solarmodule.get(), modul))
        return true;
    return !SchraegRandabstandOk(flachFlaeche, modul, schraegAbstand);
}
