// Plane areas and straight lines: pieces of a line or segment inside the
// area, crossing points, parallels to an edge, points along the normal,
// screen positions on the flat copy, and the area's own transforms.

#include "cad/Flaeche.h"
#include "cad/Schnittobjekte.h"

#include <algorithm>
#include <cmath>

namespace {

// The caller owns the new edge, while Flaeche1 keeps a plain pointer to the area, so the area must
// outlive any use of that pointer.
std::unique_ptr<TSchnittkante> neueStrecke(TFlaeche* flaeche, const RPunkt& a, const RPunkt& b)
{
    auto k = std::make_unique<TSchnittkante>();
    k->Anfang->SetPosition(a);
    k->Ende->SetPosition(b);
    k->Flaeche1 = flaeche;
    return k;
}

// Along the segment from p1: by the distance from p1, rounded so that equal
// places keep their order.
void sortiereAb(std::vector<RPunkt>& punkte, const RPunkt& p1)
{
    // The distance has no sign: a point 2 behind p1 sorts beside one 2 ahead of it. The order runs
    // along the segment only for points between its ends, so callers must drop the others before
    // or after sorting.
    std::stable_sort(punkte.begin(), punkte.end(), [&](const RPunkt& a, const RPunkt& b) {
        return Round4(CalcAbstand(p1, a)) < Round4(CalcAbstand(p1, b));
    });
}

bool zwischen(const RPunkt& p, const RPunkt& a, const RPunkt& b)
{
    return IsPunktZwischen(p, a, b);
}

} // namespace

// Neighbouring crossings are paired in the order SchnittpunkteMitGerade leaves them, and the
// midpoint decides whether a piece counts. Four crossings of a U-shaped outline give the pieces
// 0-1 and 2-3; 1-2 goes, since its midpoint lies in the notch.
std::vector<std::unique_ptr<TSchnittkante>> TFlaeche::GetSchnittkanten(const RRaumgerade& gerade,
                                                                       bool ohneFehlflaechen)
{
    std::vector<RPunkt> punkte;
    SchnittpunkteMitGerade(punkte, gerade, ohneFehlflaechen);
    std::vector<std::unique_ptr<TSchnittkante>> ergebnis;
    for (size_t i = 0; i + 1 < punkte.size(); ++i)
        if (PunktImInneren(CalcMitte(punkte[i], punkte[i + 1]), ohneFehlflaechen))
            ergebnis.push_back(neueStrecke(this, punkte[i], punkte[i + 1]));
    return ergebnis;
}

// Works on the whole line through p1 and p2, then cuts back to the segment. With p1 at 0, p2 at 10
// and crossings at 4 and 20, p2 lies inside and joins the list; 20 is dropped and the piece 4 to
// 10 remains.
std::vector<std::unique_ptr<TSchnittkante>> TFlaeche::GetInnenstrecken(const RPunkt& p1, const RPunkt& p2,
                                                                       bool ohneFehlflaechen)
{
    std::vector<RPunkt> punkte;
    SchnittpunkteMitGerade(punkte, CalcGerade(p1, p2), ohneFehlflaechen);
    if (PunktImInneren(p1, false))
        punkte.push_back(p1);
    if (PunktImInneren(p2, false))
        punkte.push_back(p2);
    sortiereAb(punkte, p1);
    // The ends are compared separately so that they stay whatever the between test says of a point
    // equal to one of them.
    std::erase_if(punkte, [&](const RPunkt& p) {
        return !IsSamePunkt(p, p1) && !IsSamePunkt(p, p2) && !zwischen(p, p1, p2);
    });
    std::vector<std::unique_ptr<TSchnittkante>> ergebnis;
    for (size_t i = 0; i + 1 < punkte.size(); ++i)
        if (PunktInFlaeche(CalcMitte(punkte[i], punkte[i + 1]), ohneFehlflaechen))
            ergebnis.push_back(neueStrecke(this, punkte[i], punkte[i + 1]));
    return ergebnis;
}

// Besides the crossings within the segment, the result holds an end that lies in the area, so a
// segment wholly inside still yields its two ends. The former content of punkte is lost.
void TFlaeche::GetDurchstosspunkte(std::vector<RPunkt>& punkte, const TPunkt& p1, const TPunkt& p2)
{
    const RPunkt a = p1.GetPosition(), b = p2.GetPosition();
    std::vector<RPunkt> alle;
    SchnittpunkteMitGerade(alle, CalcGerade(a, b), true);
    punkte.clear();
    for (const RPunkt& p : alle)
        if (zwischen(p, a, b))
            punkte.push_back(p);
    if (PunktInFlaeche(a, false))
        punkte.push_back(a);
    if (PunktInFlaeche(b, false))
        punkte.push_back(b);
    sortiereAb(punkte, a);
}

// Cuts the edges of both outlines with the line the two planes share. The points come in edge
// order, this area's first, not sorted along that line; punkte stays empty when there is no such
// line.
void TFlaeche::GetSchnittpunkteMit(TFlaeche& andere, std::vector<RPunkt>& punkte)
{
    punkte.clear();
    RRaumgerade schnitt;
    if (!schnittgeradeMit(andere, schnitt))
        return;
    for (TFlaeche* f : {this, &andere}) {
        const int n = f->Count();
        for (int i = 0; i < n; ++i) {
            const TPunkt* a = f->Punkt(i);
            const TPunkt* b = f->Punkt((i + 1) % n);
            RPunkt x;
            if (!a || !b || !IntersectGeraden(CalcGerade(a->GetPosition(), b->GetPosition()), schnitt, x))
                continue;
            // The edge was extended to an endless line, so a crossing may lie far beyond its
            // corners; it must belong to both areas to count.
            if (!PunktInFlaeche(x, false) || !andere.PunktInFlaeche(x, false))
                continue;
            // Two edges meeting in a corner on the common line give the same point twice.
            if (std::none_of(punkte.begin(), punkte.end(), [&](const RPunkt& p) { return IsSamePunkt(p, x); }))
                punkte.push_back(x);
        }
    }
}

// The result stays gtWrong unless an edge starting at p and a side to move to are found, so
// callers must check Typ.
void TFlaeche::GetParalleleZuKante(RRaumgerade& gerade, const TPunkt& p, bool nachInnen, double abstand)
{
    gerade = RRaumgerade{};
    gerade.Typ = gtWrong;
    TPunkt* k = FindKantenstartBei(p.GetPosition());
    if (!k)
        return;
    const int i = IndexOf(k);
    const TPunkt* nach = Punkt((i + 1) % Count());
    if (!nach)
        return;
    const RPunkt innen = GetInnenpunkt();
    const RPunkt a = k->GetPosition(), b = nach->GetPosition();
    const TPunkt ti(innen, true);
    const RPunkt f = ti.GetLotfusspunktGerade(CalcGerade(a, b));
    const RPunkt m = CalcMitte(a, b);
    // Slides the inner point parallel to the edge until it stands square over the midpoint. For
    // the edge (0,0)-(10,0) and inner point (2,3), f is (2,0), m is (5,0) and r becomes (5,3).
    const RPunkt r{innen.X + m.X - f.X, innen.Y + m.Y - f.Y, innen.Z + m.Z - f.Z};
    if (IsSamePunkt(r, m))
        return; // no side to tell: the inner point lies on the edge's line
    const RPunkt t1 = CalcPunktAufStrecke(m, r, 0.001);
    const RPunkt t2 = CalcPunktAufStrecke(m, r, -0.001);
    const RPunkt d = CalcPunktAufStrecke(m, nachInnen && PunktImInneren(t1, false) ? t1 : t2, abstand);
    // Moving both corners by the same vector keeps the line parallel to the edge.
    const RPunkt v = CalcVektor(m, d);
    gerade = CalcGerade({a.X + v.X, a.Y + v.Y, a.Z + v.Z}, {b.X + v.X, b.Y + v.Y, b.Z + v.Z});
}

void TFlaeche::PunktEntlangNormale(RPunkt& ergebnis, const TPunkt& p, double abstand) const
{
    VektorEntlangNormale(ergebnis, p.GetPosition(), abstand);
}

// The cosines of the normal's angles to the axes are the components of its unit vector, so abstand
// is a true length and its sign picks the side. Angles of 90, 90 and 0 change Z alone.
void TFlaeche::VektorEntlangNormale(RPunkt& ergebnis, const RPunkt& v, double abstand) const
{
    RPunkt w;
    GetNormalenwinkel(w);
    ergebnis = {v.X + abstand * std::cos(w.X), v.Y + abstand * std::cos(w.Y), v.Z + abstand * std::cos(w.Z)};
}

void TFlaeche::BildschirmZuFlaeche(RPunkt& ergebnis, const QRect& ansicht, int x, int y)
{
    ergebnis = RPunkt{};
    if (!FlachKopie)
        return;
    // BildschirmZuWelt reads the view from these globals. They are set for a straight look down on
    // the flat copy and restored on leaving, so the user's view is unchanged.
    ScopedChange<qint32> alpha(SichtAlpha, 0);
    ScopedChange<qint32> gamma(SichtGamma, 0);
    ScopedChange<RPunkt> auge(Augpunkt);
    RPunkt min, max;
    InitMinMax(min, max);
    FlachKopie->GetMinMax(min, max);
    Augpunkt.X = (min.X + max.X) * 0.5;
    Augpunkt.Y = (min.Y + max.Y) * 0.5;
    FlachKopie->BildschirmZuWelt(ergebnis, ansicht, x, y);
}

namespace {

// The nearer of the two raster lines around q, counted from the start.
double rasterwert(double q, double start, double d)
{
    const double a = std::nearbyint((q - start) / d) * d;
    const double b = std::nearbyint((q - start + d) / d) * d;
    return std::abs(a - q) > std::abs(b - q) ? b : a;
}

} // namespace

void TFlaeche::FangeRasterpunkt(RPunkt& ergebnis, const QRect& ansicht, int x, int y, double dx, double dy,
                                RPunkt& minX, RPunkt& minY)
{
    ergebnis = RPunkt{};
    if (!FlachKopie) {
        minX = minY = ergebnis;
        return;
    }
    RPunkt q;
    BildschirmZuFlaeche(q, ansicht, x, y);
    // A start value beyond real coordinates lets the first corner replace it. The strict
    // comparison keeps the earlier corner on a tie, and both results are whole corners, not mere
    // limits.
    minX = minY = RPunkt{1.3e10, 1.3e10, 1.3e10};
    for (int i = 0; i < FlachKopie->Count(); ++i)
        if (const TPunkt* p = FlachKopie->Punkt(i)) {
            if (p->X < minX.X)
                minX = p->GetPosition();
            if (p->Y < minY.Y)
                minY = p->GetPosition();
        }
    ergebnis.X = rasterwert(q.X, minX.X, dx);
    ergebnis.Y = rasterwert(q.Y, minY.Y, dy);
}

void TFlaeche::SetSelected(bool value)
{
    TCADBase::SetSelected(value);
    if (Fensterkombinationen)
        Fensterkombinationen->SetSelected(value);
    Fehlflaechen->SetSelected(value);
}

void TFlaeche::Skalieren(const RPunkt& zentrum, double fx, double fy, double fz)
{
    TCADBase::Skalieren(zentrum, fx, fy, fz);
    // The frame follows from the corners, so it is found anew once they are scaled: fz = 2 alone
    // turns a 45 degree slope into about 63.4.
    CalcLage(false);
    Polylinien->Skalieren(zentrum, fx, fy, fz);
    if (Einzelflaechen)
        Einzelflaechen->Skalieren(zentrum, fx, fy, fz);
}

void TFlaeche::ProjiziereAufXY()
{
    BeginUpdate();
    // The destructor ends the update on every way out, even when an exception is thrown, so
    // BeginUpdate never stays unmatched.
    struct Ende {
        TFlaeche* f;
        ~Ende() { f->EndUpdate(); }
    } ende{this};
    for (TPunkt* p : {pt1.get(), pt2.get(), ph1.get(), ph2.get()})
        p->SetZ(0);
    for (int i = 0; i < Count(); ++i)
        if (TPunkt* p = Punkt(i))
            p->SetZ(0);
    SetAlpha(0);
}

// Shifts the area in plan, square to the eaves, by the old overhang minus the new one; heights
// stay. With Gamma 0, going from 0.5 to 0.8 moves it by -0.3 in Y.
void TFlaeche::SetUeberstand(double wert)
{
    if (wert == Ueberstand)
        return;
    const float x = float(pt1->X), y = float(pt1->Y);
    const float g = float(DegToRad(Gamma));
    // Each further factor acts after those before it: pt1 to the origin, eaves onto the X axis,
    // the shift, then turn and move undone in reverse. Another order would shift along the wrong
    // direction.
    TMatrix4f m = MakeTranslationMatrix({-x, -y, 0});
    m = MultiplyMatrix4f(m, MakeRotationMatrix({0, 0, 1}, -g));
    m = MultiplyMatrix4f(m, MakeTranslationMatrix({0, float(Ueberstand - wert), 0}));
    m = MultiplyMatrix4f(m, MakeRotationMatrix({0, 0, 1}, g));
    m = MultiplyMatrix4f(m, MakeTranslationMatrix({x, y, 0}));
    Transformieren(m);
    // Stored only now, because the shift above needs the old value.
    Ueberstand = wert;
    SetModified(true);
}
