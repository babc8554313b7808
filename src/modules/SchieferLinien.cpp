/*
 * Finds the course-rise line and the sorting-change lines of a slate face in the plane and carries
 * them back into space. Each search lays a copy of the face flat, moves a trial line across it
 * until its chord fits, and maps the chord's two ends back with the offset kept from laying it
 * flat. The results become new edges of the current project; sorting changes also reach the caller
 * as cut edges. Both searches use the same course angle with opposite signs, since one turns the
 * line and the other turns the copy.
 */
#include "modules/SchieferLinien.h"

#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/cadfunctions.h"
#include "modules/Schiefertypes.h"
#include "project/Projekt.h"

#include <QtMath>
#include <cmath>

namespace {

// A line found again and again ends after this many tries.
constexpr int kVersuche = 50;

// The copy and its offset belong together: aufDieFlaeche needs exactly this Versatz to bring a
// point of the copy back onto the face.
struct TFlachKopie {
    std::unique_ptr<TFlaeche> Flaeche;
    RPunkt Versatz;
};

TFlachKopie flachKopie(TFlaeche& flaeche)
{
    TFlachKopie k;
    k.Flaeche.reset(static_cast<TFlaeche*>(flaeche.Clone()));
    k.Flaeche->FlachlegenKopie(k.Versatz);
    return k;
}

// The area of an outline in the XY plane.
double inhalt(const TFlaeche& f)
{
    // Shoelace sum; the modulo closes the outline from the last corner to the first. A 2 by 3
    // rectangle from the origin gives 0 + 6 + 6 + 0 = 12, halved to 6. The absolute value makes
    // the result independent of the corner order.
    double summe = 0;
    const int n = f.Count();
    for (int i = 0; i < n; ++i) {
        const TPunkt* a = f.Punkt(i);
        const TPunkt* b = f.Punkt((i + 1) % n);
        if (a && b)
            summe += a->X * b->Y - b->X * a->Y;
    }
    return std::fabs(summe) / 2;
}

void box(const TFlaeche& f, double& minY, double& maxY)
{
    minY = 1e300;
    maxY = -1e300;
    for (int i = 0; i < f.Count(); ++i)
        if (const TPunkt* p = f.Punkt(i)) {
            minY = std::min(minY, p->Y);
            maxY = std::max(maxY, p->Y);
        }
}

double hoechsteEcke(const TFlaeche& f)
{
    double minY, maxY;
    box(f, minY, maxY);
    return maxY;
}

bool sehne(TFlaeche& f, const RPunkt& a, const RPunkt& b, RPunkt& erster, RPunkt& letzter)
{
    return f.GetPunkteAufGerade(CalcGerade(a, b), erster, letzter);
}

// The pieces of the flat copy cut along the chord; none when it cannot be cut.
std::unique_ptr<TCADBase> schneide(TFlaeche& f, const RPunkt& a, const RPunkt& b)
{
    TCADBase kanten;
    auto* kante = new TSchnittkante;
    kante->Anfang->SetPosition(a);
    kante->Ende->SetPosition(b);
    kante->Flaeche1 = &f;
    kanten.Add(kante);
    try {
        return f.SchneideMit(&kanten);
    } catch (const std::exception&) {
        // A cut that throws looks to the callers like one that did not divide the face; both
        // accept only a result of exactly two pieces.
        return nullptr;
    }
}

// From the flat copy back onto the face: the inverse of laying it flat.
RPunkt aufDieFlaeche(const TFlaeche& flaeche, const RPunkt& versatz, const RPunkt& p)
{
    // The offset comes off first, then the three turns follow one by one, and the position of pt1
    // is added last. Turns about different axes do not commute, so joining or reordering these
    // calls would put the point elsewhere.
    TPunkt q(p.X - versatz.X, p.Y - versatz.Y, p.Z - versatz.Z, true);
    q.DrehenGradUmUrsprung(flaeche.Alpha, 0, 0);
    q.DrehenGradUmUrsprung(0, flaeche.Beta, 0);
    q.DrehenGradUmUrsprung(0, 0, flaeche.Gamma);
    const RPunkt o = flaeche.pt1 ? flaeche.pt1->GetPosition() : RPunkt{};
    return {q.X + o.X, q.Y + o.Y, q.Z + o.Z};
}

RPunkt gedreht(const RPunkt& p, const RPunkt& um, double winkel)
{
    TPunkt q(p, true);
    q.DrehenGrad(um, 0, 0, winkel);
    return q.GetPosition();
}

TKante* neueKante(TFlaeche& flaeche, const RPunkt& a, const RPunkt& b, TKantentyp typ)
{
    // Without a project there is no list to take the edge, so none is built.
    if (!AktuellesProjekt || !AktuellesProjekt->TypKanten)
        return nullptr;
    TPunkt start(a, false), ende(b, false);
    start.SetAutoKantentyp(typ);
    auto* kante = new TKante(&start, &ende, &flaeche, nullptr);
    kante->StartPunkt->SetAutoKantentyp(typ);
    AktuellesProjekt->TypKanten->Info(typ)->Add(kante);
    return kante;
}

double kurswinkel(const TAltdeutschFlaechenInfo& info)
{
    // The setting is a ratio of rise to run: 0 gives level courses, 1 gives 45 degrees.
    return qRadiansToDegrees(std::atan(info.Gebindesteigung));
}

} // namespace

TKante* BaueGebindesteigung(TFlaeche& flaeche, const TAltdeutschFlaechenInfo& info)
{
    TFlachKopie k = flachKopie(flaeche);
    TFlaeche& f = *k.Flaeche;
    if (f.Count() < 3)
        return nullptr;
    const double a = kurswinkel(info);
    RPunkt p1, p2;
    // The two directions mirror each other: direction 1 starts at the origin and runs towards +X,
    // the other starts at the last corner and runs towards -X, each turned by the same angle the
    // opposite way.
    if (info.Deckrichtung == 1) {
        p1 = {0, 0, 0};
        p2 = gedreht({1, 0, 0}, p1, -a);
    } else {
        p1 = f.Punkt(f.Count() - 1)->GetPosition();
        p2 = gedreht({p1.X - 1, p1.Y, p1.Z}, p1, a);
    }
    RPunkt erster, letzter;
    bool gefunden = false;
    for (int i = 0; i < kVersuche; ++i) {
        if (sehne(f, p1, p2, erster, letzter)) {
            gefunden = true;
            // A line that cuts the face in two lies across it.
            std::unique_ptr<TCADBase> teile = schneide(f, erster, letzter);
            if (teile && teile->Count() == 2)
                break;
            // A line through a corner only: to the middle as if it missed.
        }
        double minY, maxY;
        box(f, minY, maxY);
        // Moves the middle of the trial line to mid-height of the face and keeps its slope. With a
        // box from 0 to 6 and end points at 0 and -0.2, dy is 3.1 and the ends move to 3.1 and
        // 2.9. On the next pass dy is about 0, which ends the search if a chord was found before.
        const double dy = (minY + maxY) / 2 - (p1.Y + p2.Y) / 2;
        if (std::fabs(dy) < 1e-9 && gefunden)
            break;
        p1.Y += dy;
        p2.Y += dy;
    }
    if (!gefunden)
        return nullptr;
    return neueKante(flaeche, aufDieFlaeche(flaeche, k.Versatz, erster), aufDieFlaeche(flaeche, k.Versatz, letzter),
                     ktGebindeSteigung);
}

int BaueSortierungswechsel(TFlaeche& flaeche, const TAltdeutschFlaechenInfo& info,
                           std::unique_ptr<TCADBase>& schnittkanten)
{
    const double a = kurswinkel(info);
    // The course line of direction 1 is turned by -a, so turning the face by +a makes the courses
    // level and the change line can be sought as a horizontal.
    const double drehung = info.Deckrichtung == 1 ? a : -a;
    int gewaehlt = 0, linien = 0;
    for (int bit = 0; bit < kSchieferSortierungen; ++bit) {
        if (!(info.Sortierungen & (1u << bit)))
            continue;
        const int nr = gewaehlt++;
        if (nr == 0)
            continue;
        // The target is the percentage of area above the line. Shares of 40 and 35 give 60 for the
        // second chosen sorting and 25 for the third.
        const double ziel = nr == 1 ? 100 - info.AnteilSortierung1 : 100 - info.AnteilSortierung1 - info.AnteilSortierung2;

        // Each sorting needs a fresh copy, because the search turns the copy.
        TFlachKopie k = flachKopie(flaeche);
        TFlaeche& f = *k.Flaeche;
        const double gesamt = inhalt(f);
        if (f.Count() < 3 || gesamt <= 0)
            continue;
        f.DrehenGradUmUrsprung(0, 0, drehung);
        double low, high;
        box(f, low, high);
        double y = (high - low) / 2 + low;
        RPunkt erster, letzter;
        bool gefunden = false;
        for (int i = 0; i < kVersuche; ++i) {
            RPunkt e, l;
            if (!sehne(f, {0, y, 0}, {1, y, 0}, e, l))
                break;
            gefunden = true;
            erster = e;
            letzter = l;
            std::unique_ptr<TCADBase> teile = schneide(f, e, l);
            if (!teile || teile->Count() != 2)
                continue;
            auto* t0 = dynamic_cast<TFlaeche*>(teile->Items(0));
            auto* t1 = dynamic_cast<TFlaeche*>(teile->Items(1));
            if (!t0 || !t1)
                break;
            const TFlaeche& oben = hoechsteEcke(*t0) > hoechsteEcke(*t1) ? *t0 : *t1;
            const double anteil = inhalt(oben) * 100 / gesamt;
            if (ziel == std::round(anteil))
                break;
            // Bisection: too little area above moves the line down, too much moves it up. On a
            // rectangle 8 high with target 25, y = 4 leaves 50 above, so low becomes 4 and y
            // becomes 6, which leaves 25 and stops.
            if (ziel >= anteil) {
                high = y;
                y = (y - low) / 2 + low;
            } else {
                low = y;
                y = (high - y) / 2 + y;
            }
        }
        if (!gefunden)
            continue;
        // The line starts on the side the covering starts from.
        const bool tauschen = info.Deckrichtung == 1 ? erster.X > letzter.X : erster.X < letzter.X;
        if (tauschen)
            std::swap(erster, letzter);
        const RPunkt ursprung{0, 0, 0};
        // Undoing goes in reverse order: first the turn about the origin, then the laying flat.
        const RPunkt p1 = aufDieFlaeche(flaeche, k.Versatz, gedreht(erster, ursprung, -drehung));
        const RPunkt p2 = aufDieFlaeche(flaeche, k.Versatz, gedreht(letzter, ursprung, -drehung));
        if (!schnittkanten)
            schnittkanten = std::make_unique<TCADBase>();
        auto* schnitt = new TSchnittkante;
        schnitt->Anfang->SetPosition(p1);
        schnitt->Ende->SetPosition(p2);
        // The cut edge refers to the real face, as the flat copy ends with this pass of the loop.
        schnitt->Flaeche1 = &flaeche;
        schnittkanten->Add(schnitt);
        if (neueKante(flaeche, p1, p2, ktSortierungswechsel))
            ++linien;
    }
    return linien;
}
