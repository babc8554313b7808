/*
 * Works on a face's flattened copy: measures distances, docks a preview module to its nearest
 * neighbour, and selects and moves laid modules. A selection is a list of child indexes into the
 * copy's Solarmodule list; the same indexes address the modules of the real face, so both lists
 * must keep the same order. A move is made in the copy first, judged there by
 * IstVerschiebungGueltig, and only then carried over to the face. Collision tests compare bounding
 * boxes, while the clearance from oblique edges comes from SchraegRandabstandOk.
 */
#include "building/Solarbelegung.h"
#include "building/Solarfeld.h"

#include "cad/DetailFaceFrame.h"
#include "cad/Flaeche.h"

#include <algorithm>
#include <cmath>

// Projects p onto the line and clamps the foot point to the segment, so beyond an end the distance
// to that end counts. For a = (0, 0), b = (4, 0) and p = (7, 4), t is 28 / 16 = 1.75, clamped to
// 1, and the result is hypot(3, 4) = 5.
double AbstandPunktStrecke(const RPunkt& p, const RPunkt& a, const RPunkt& b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y, l2 = dx * dx + dy * dy;
    // A segment shorter than a millionth of a metre counts as the point a, which avoids a division
    // by zero.
    double t = l2 < 1e-12 ? 0 : ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / l2;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

double AbstandPunktRechteck(const RPunkt& p, double xmin, double xmax, double ymin, double ymax)
{
    const double dx = p.X < xmin ? xmin - p.X : (p.X > xmax ? p.X - xmax : 0);
    const double dy = p.Y < ymin ? ymin - p.Y : (p.Y > ymax ? p.Y - ymax : 0);
    return std::hypot(dx, dy);
}

namespace {

struct Box {
    RPunkt min, max;
};

std::vector<RPunkt> Ecken(TFlaeche& f)
{
    std::vector<RPunkt> e;
    for (int i = 0; i < f.Count(); ++i)
        if (TPunkt* p = f.Punkt(i))
            e.push_back(p->GetPosition());
    return e;
}

Box BoxVon(TCADBase& o)
{
    Box b;
    InitMinMax(b.min, b.max);
    o.GetMinMax(b.min, b.max);
    return b;
}

bool Ueberlappen(const Box& a, const Box& b) { return BoxenUeberschneiden(a.min, a.max, b.min, b.max); }

// Null for an index out of range or a child that is no TFlaeche, so callers may pass selection
// indexes unchecked.
TFlaeche* Modul(TFlaeche& kopie, int i)
{
    return i >= 0 && i < kopie.Solarmodule->Count() ? dynamic_cast<TFlaeche*>(kopie.Solarmodule->Child(i)) : nullptr;
}

// Relies on the corner order of TModulPlatz::Ecken: 0 lower left, 1 upper left, 2 upper right, 3
// lower right.
bool IstLinkeModulecke(int ecke) { return ecke == 0 || ecke == 1; }
bool IstObereModulecke(int ecke) { return ecke == 1 || ecke == 2; }

} // namespace

bool DockeModulAn(TFlaeche& kopie, TFlaeche& g, double gh, double gv)
{
    // The nearest pair of a corner q of a module and a corner p of g.
    double best = 1e13;
    int bestP = -1, bestQ = -1;
    RPunkt P, Q;
    for (int m = 0; m < kopie.Solarmodule->Count(); ++m) {
        TFlaeche* modul = Modul(kopie, m);
        if (!modul)
            continue;
        for (int qi = 0; qi < modul->Count(); ++qi) {
            TPunkt* q = modul->Punkt(qi);
            if (!q)
                continue;
            for (int pi = 0; pi < g.Count(); ++pi) {
                TPunkt* p = g.Punkt(pi);
                if (!p)
                    continue;
                const double d = CalcAbstand(p->GetPosition(), q->GetPosition());
                if (d < best) {
                    best = d;
                    bestP = pi;
                    bestQ = qi;
                    P = p->GetPosition();
                    Q = q->GetPosition();
                }
            }
        }
    }
    if (bestP < 0)
        return false;
    const bool pLinks = IstLinkeModulecke(bestP), qLinks = IstLinkeModulecke(bestQ);
    const bool pOben = IstObereModulecke(bestP), qOben = IstObereModulecke(bestQ);
    // Equal sides would lay the new module over its neighbour, for example lower left corner on
    // lower left corner.
    if (pLinks == qLinks && pOben == qOben)
        return false;
    if (std::abs(P.X - Q.X) > std::max(gh, MinDockabstand) || std::abs(P.Y - Q.Y) > std::max(gv, MinDockabstand))
        return false;
    // Brings P onto Q, then opens the gap away from the neighbour. With gh = 0.02, P = (3.1, 1.05)
    // lower left and Q = (3, 1) lower right, dx is -0.1 + 0.02 = -0.08 and dy is -0.05, so P ends
    // at (3.02, 1).
    double dx = Q.X - P.X, dy = Q.Y - P.Y;
    if (pLinks && !qLinks)
        dx += gh;
    else if (qLinks && !pLinks)
        dx -= gh;
    if (qOben && !pOben)
        dy += gv;
    else if (pOben && !qOben)
        dy -= gv;
    g.Verschieben(dx, dy, 0);
    return true;
}

std::vector<int> ModuleImRechteck(TFlaeche& kopie, const RPunkt& p1, const RPunkt& p2)
{
    const double xmin = std::min(p1.X, p2.X), xmax = std::max(p1.X, p2.X);
    const double ymin = std::min(p1.Y, p2.Y), ymax = std::max(p1.Y, p2.Y);
    std::vector<int> auswahl;
    for (int i = 0; i < kopie.Solarmodule->Count(); ++i) {
        TFlaeche* m = Modul(kopie, i);
        if (!m || m->Count() == 0)
            continue;
        const Box b = BoxVon(*m);
        if (xmax < b.min.X || xmin > b.max.X || ymax < b.min.Y || ymin > b.max.Y)
            continue;
        auswahl.push_back(i);
    }
    return auswahl;
}

bool IstVerschiebungGueltig(TFlaeche& kopie, const std::vector<int>& auswahl, double schraegRandabstand)
{
    const int n = kopie.Solarmodule->Count();
    std::vector<char> gewaehlt(size_t(std::max(n, 0)), 0);
    for (int i : auswahl)
        if (i >= 0 && i < n)
            gewaehlt[size_t(i)] = 1;
    // The boxes of everything a selected module must keep clear of, once.
    std::vector<Box> hindernisse;
    // Selected modules are left out: they move together, so their positions to each other do not
    // change.
    for (int i = 0; i < n; ++i)
        if (!gewaehlt[size_t(i)])
            if (TCADBase* o = kopie.Solarmodule->Child(i))
                hindernisse.push_back(BoxVon(*o));
    for (TCADBase* liste : {kopie.Sperrflaechen.get(), kopie.Fehlflaechen.get()})
        for (int i = 0; i < liste->Count(); ++i)
            if (TCADBase* o = liste->Child(i))
                hindernisse.push_back(BoxVon(*o));
    for (int i : auswahl) {
        TFlaeche* m = Modul(kopie, i);
        if (!m)
            continue;
        for (const RPunkt& e : Ecken(*m))
            if (!kopie.PunktInFlaeche(e, false))
                return false;
        if (!SchraegRandabstandOk(kopie, *m, schraegRandabstand))
            return false;
        const Box b = BoxVon(*m);
        for (const Box& h : hindernisse)
            if (Ueberlappen(b, h))
                return false;
    }
    return true;
}

bool VerschiebeModulauswahl(TFlaeche& flaeche, TFlaeche& kopie, const DetailFaceFrame& rahmen,
                            const std::vector<int>& auswahl, const RPunkt& v, double schraegRandabstand)
{
    // Must be asked before the move: a selection that is already invalid moves without the second
    // check, otherwise it could not be pulled back into place step by step.
    const bool vorher = IstVerschiebungGueltig(kopie, auswahl, schraegRandabstand);
    auto verschiebeKopie = [&](double f) {
        for (int i : auswahl)
            if (TFlaeche* m = Modul(kopie, i))
                m->Verschieben(f * v.X, f * v.Y, f * v.Z);
    };
    verschiebeKopie(1);
    if (vorher && !IstVerschiebungGueltig(kopie, auswahl, schraegRandabstand)) {
        verschiebeKopie(-1);
        return false;
    }
    // The plane vector in the model: the frame maps points, so take the difference.
    const RPunkt a = rahmen.ZuModell(RPunkt{}), b = rahmen.ZuModell(v);
    const int n = flaeche.Solarmodule->Count();
    // Skips the same indexes as the move in the copy, so face and copy stay in step. Each index
    // must occur once, since a repeated one would be moved again.
    for (int i : auswahl)
        if (i >= 0 && i < n && Modul(kopie, i))
            if (TCADBase* m = flaeche.Solarmodule->Child(i))
                m->Verschieben(b.X - a.X, b.Y - a.Y, b.Z - a.Z);
    return true;
}

bool IstAuswahlGezogen(int pressX, int pressY, int x, int y)
{
    return std::abs(x - pressX) >= AuswahlZiehenAb || std::abs(y - pressY) >= AuswahlZiehenAb;
}
