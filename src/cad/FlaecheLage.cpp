// The position data of plane areas: the frame computed from the corners,
// the measures derived from it, laying an area flat at one corner, the
// screen-to-plane pick and the fill colour by the side seen.

#include "cad/Flaeche.h"

#include "cad/FlaecheIntern.h"
#include "cad/Verlegeraster.h"

#include <cmath>
#include <vector>

namespace {

// A point turned about the origin by degrees, as a point object turns.
RPunkt gedreht(const RPunkt& p, double a, double b, double c)
{
    return DrehePosition(p, RPunkt{}, DegToRad(a), DegToRad(b), DegToRad(c));
}

RPunkt plus(const RPunkt& p, const RPunkt& q)
{
    return {p.X + q.X, p.Y + q.Y, p.Z + q.Z};
}

} // namespace

double RichtungswinkelArcSin(const RPunkt& q)
{
    if (IsEqual(q.X, 0))
        return Round4(q.Y) >= 0 ? 90 : 270;
    if (q.X > 0 && IsEqual(q.Y, 0))
        return 0;
    if (q.X < 0 && IsEqual(q.Y, 0))
        return 180;
    const double s = RadToDeg(ArcSinDouble(q.Y / CalcAbstand(q, RPunkt{})));
    return q.X < 0 ? 180 - s : s;
}

std::unique_ptr<TFlaeche> TFlaeche::arbeitskopie() const
{
    auto k = std::make_unique<TFlaeche>(0.0);
    for (int i = 0; i < Count(); ++i)
        if (const TPunkt* ecke = Punkt(i))
            k->Add(new TPunkt(ecke->GetPosition(), false));
    k->Typ = Typ;
    k->fpv = fpv;
    k->Alpha = Alpha;
    k->Beta = Beta;
    k->Gamma = Gamma;
    k->pt1->SetPosition(pt1->GetPosition());
    k->pt2->SetPosition(pt2->GetPosition());
    k->ph1->SetPosition(ph1->GetPosition());
    k->ph2->SetPosition(ph2->GetPosition());
    k->Polylinien->Assign(*Polylinien);
    if (Hilfsobjekte)
        k->Hilfsobjekte->Assign(*Hilfsobjekte);
    return k;
}

// --- the frame -----------------------------------------------------------------------------

void TFlaeche::CalcLage(bool pruefeDrehsinn)
{
    if (Count() < 3)
        return;
    const TPunkt* p0 = Punkt(0);
    if (!p0)
        return;
    bool waagerecht = true;
    for (int i = 1; i < Count() && waagerecht; ++i)
        if (const TPunkt* ecke = Punkt(i))
            waagerecht = IsEqual(ecke->Z, p0->Z);
    if (!waagerecht) {
        lageGeneigt(pruefeDrehsinn);
        return;
    }
    drehsinnWaagerecht();
    RPunkt min, max;
    InitMinMax(min, max);
    GetMinMax(min, max);
    Alpha = 0;
    Beta = 0;
    Gamma = 0;
    pt1->SetPosition(min);
    pt2->SetPosition({min.X + 0.2, min.Y, min.Z});
    ph1->SetPosition({min.X, min.Y + 0.2, min.Z});
    ph2->SetPosition({min.X + 0.2, min.Y + 0.2, min.Z});
    fpv = min;
}

// Turns a horizontal outline clockwise seen from above: the first corner C
// that makes corner 0, p1, C turn clockwise (or lie on a line), trying p1
// from corner 1 on; when C lies between corner 0 and p1 the list runs the
// other way. In single precision, as the plane test it rests on.
void TFlaeche::drehsinnWaagerecht()
{
    const int n = Count();
    const TVector3f v0 = Punkt(0)->ToSingleVector();
    const TVector3f oben{v0.x, v0.y, v0.z + 1};
    for (int i1 = 1; i1 != 0; i1 = (i1 + 1) % n) {
        const TPunkt* p1 = Punkt(i1);
        if (!p1)
            continue;
        const TVector3f v1 = p1->ToSingleVector();
        for (int k = 1; k < n; ++k) {
            const TPunkt* c = k == i1 ? nullptr : Punkt(k);
            if (c && !(PlaneDistance3f(MakePlane3f(v0, v1, c->ToSingleVector()), oben) > 0)) {
                if (k <= i1)
                    PunkteUmkehren(false);
                return;
            }
        }
    }
}

void TFlaeche::lageGeneigt(bool pruefeDrehsinn)
{
    rahmenGeneigt(pruefeDrehsinn);
    // Whatever the outcome, the eaves section follows a slope.
    if (Alpha > 0 && Traufabschnittsart == 1)
        Traufabschnittswinkel = Alpha;
}

namespace {

// The working copy the frame of a sloped area is found on: the positions of
// its corners and axis points, moved and turned step by step as a clone of
// the area would be, so that every coordinate comes out the same. The
// polylines and help objects widen a clone's box: they are copied when the
// area has any.
struct Lagekopie {
    std::vector<RPunkt> ecken;
    RPunkt pt1, ph1, pt2;
    std::unique_ptr<TCADBase> polylinien, hilfsobjekte;

    explicit Lagekopie(const TFlaeche& f)
    {
        ecken.reserve(size_t(f.Count()));
        for (int i = 0; i < f.Count(); ++i)
            if (const TPunkt* ecke = f.Punkt(i))
                ecken.push_back(ecke->GetPosition());
        if (f.Polylinien->Count() > 0) {
            polylinien = std::make_unique<TCADBase>();
            polylinien->Assign(*f.Polylinien);
        }
        if (f.Hilfsobjekte && f.Hilfsobjekte->Count() > 0) {
            hilfsobjekte = std::make_unique<TCADBase>();
            hilfsobjekte->Assign(*f.Hilfsobjekte);
        }
    }

    void verschieben(double dx, double dy, double dz)
    {
        auto schiebe = [&](RPunkt& p) { p = {p.X + dx, p.Y + dy, p.Z + dz}; };
        for (RPunkt& p : ecken)
            schiebe(p);
        for (RPunkt* p : {&pt1, &ph1, &pt2})
            schiebe(*p);
        for (TCADBase* teil : {hilfsobjekte.get(), polylinien.get()})
            if (teil)
                teil->Verschieben(dx, dy, dz);
    }

    // About the origin by degrees about Z.
    void drehenZ(double grad)
    {
        for (TCADBase* teil : {hilfsobjekte.get(), polylinien.get()})
            if (teil)
                teil->DrehenGrad(RPunkt{}, 0, 0, grad);
        // A turn by 0 leaves the positions as they are, as for a point.
        const TPositionsdrehung drehung(RPunkt{}, 0, 0, DegToRad(grad));
        auto drehe = [&](RPunkt& p) { p = drehung(p); };
        for (RPunkt* p : {&pt1, &ph1, &pt2})
            drehe(*p);
        for (RPunkt& p : ecken)
            drehe(p);
    }

    void minMax(RPunkt& min, RPunkt& max) const
    {
        for (const RPunkt& p : ecken)
            ErweitereMinMax(p, min, max);
        for (TCADBase* teil : {polylinien.get(), hilfsobjekte.get()})
            if (teil)
                teil->GetMinMax(min, max);
    }

    // As TFlaeche::GetEbene.
    REbene ebene() const
    {
        REbene e;
        CalcEbene(pt1, ph1, pt2, e);
        if (e.Typ == etWrong && ecken.size() >= 3)
            CalcEbene(ecken[0], ecken[1], ecken[2], e);
        return e;
    }
};

} // namespace

void TFlaeche::rahmenGeneigt(bool pruefeDrehsinn)
{
    Lagekopie k(*this);
    std::vector<RPunkt>& ecken = k.ecken;
    // Corners on the line between their neighbours say nothing of the plane.
    for (size_t i = 0; i < ecken.size();) {
        const size_t n = ecken.size();
        if (IsPunktZwischen(ecken[i], ecken[(i + n - 1) % n], ecken[(i + 1) % n]))
            ecken.erase(ecken.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    Beta = 0;
    if (ecken.size() < 2)
        return;
    size_t tiefste = 0;
    for (size_t i = 1; i < ecken.size(); ++i)
        if (ecken[i].Z < ecken[tiefste].Z)
            tiefste = i;
    const RPunkt tief = ecken[tiefste];
    pt1->SetPosition(ecken.front());
    pt2->SetPosition(ecken.back());
    ph1->SetPosition(ecken[1]);
    k.pt1 = ecken.front();
    k.pt2 = ecken.back();
    k.ph1 = ecken[1];
    if (!traufrichtung(k.ebene(), tief))
        return;
    // Into the eaves direction about the lowest corner; the area must lie
    // on the +Y side, else the direction turns round.
    fpv = tief;
    k.verschieben(-tief.X, -tief.Y, -tief.Z);
    k.drehenZ(Gamma);
    RPunkt min, max;
    InitMinMax(min, max);
    k.minMax(min, max);
    RPunkt winkel;
    Normalenwinkel(k.ebene(), winkel);
    if (Round4(min.Y) >= -0.001 && winkel.Y != 0) {
        Gamma = -Gamma;
    } else {
        Gamma = 180 - Gamma;
        k.drehenZ(180);
    }
    // The origin where the area begins along the eaves line.
    InitMinMax(min, max);
    k.minMax(min, max);
    k.verschieben(-min.X, 0, 0);
    const RPunkt versatz = gedreht({-min.X, 0, 0}, 0, 0, Gamma);
    fpv = {tief.X - versatz.X, tief.Y - versatz.Y, tief.Z - versatz.Z};
    Normalenwinkel(k.ebene(), winkel);
    Alpha = RadToDeg(winkel.Z);
    if (Round4(Alpha) > 90)
        Alpha = 180 - Alpha;
    pt1->SetPosition(fpv);
    pt2->SetPosition(plus(gedreht({0.2, 0, 0}, Alpha, 0, Gamma), fpv));
    ph1->SetPosition(plus(gedreht({0, 0.2, 0}, Alpha, 0, Gamma), fpv));
    ph2->SetPosition(plus(gedreht({0.2, 0.2, 0}, Alpha, 0, Gamma), fpv));
    if (pruefeDrehsinn)
        PruefeDrehsinn();
}

// Gamma from a second point Q of the plane at the height of P, where P-Q is
// the eaves direction up to its sign; false when the plane gives none.
bool TFlaeche::traufrichtung(const REbene& e, const RPunkt& p)
{
    RPunkt q = p;
    switch (e.Typ) {
    case etWrong:
        return false;
    case etXY:
        // Three reference corners at one height although the others differ.
        Alpha = 0;
        Gamma = 0;
        return false;
    case etY:
    case etYZ:
        q.Y += 1;
        break;
    default:
        q.X += 1;
        q.Y = -(e.A * q.X + e.C * q.Z + e.D) / e.B;
        break;
    }
    const RRaumgerade g = CalcGerade(p, q);
    if (g.Typ == gtX)
        Gamma = 0;
    else if (g.Typ == gtY)
        Gamma = 90;
    else if (g.Typ == gtXY)
        Gamma = RadToDeg(std::atan(g.DyDx));
    return true;
}

void TFlaeche::PunkteUmkehren(bool neuberechnen)
{
    Umkehren();
    if (neuberechnen)
        CalcLage(false);
}

// --- measures --------------------------------------------------------------------------------

double TFlaeche::GetNeigung()
{
    return Alpha;
}

double TFlaeche::GetNeigungAnPunkt(TPunkt* punkt)
{
    if (Count() == 0 || !punkt || IndexOf(punkt) < 0)
        return 0;
    fpv = punkt->GetPosition();
    TCADBase::Verschieben(-fpv.X, -fpv.Y, -fpv.Z);
    TCADBase::DrehenGrad(RPunkt{}, 0, 0, -Gamma);
    TCADBase::DrehenGrad(RPunkt{}, 0, -Beta, 0);
    TCADBase::DrehenGrad(RPunkt{}, -Alpha, 0, 0);
    const auto* vorher = dynamic_cast<TPunkt*>(GetPrevious(punkt));
    const double theta = vorher ? RichtungswinkelArcSin(vorher->GetPosition()) : 0;
    TCADBase::DrehenGrad(RPunkt{}, 0, 0, theta);
    fpv = {};
    pt1->SetPosition({0, 0, 0});
    ph1->SetPosition({0, 0.02, 0});
    pt2->SetPosition({0.02, 0, 0});
    ph2->SetPosition({0.02, 0.02, 0});
    return theta;
}

double TFlaeche::GetGrundrissTiefe()
{
    if (Alpha >= 90)
        return 0;
    std::unique_ptr<TFlaeche> k = arbeitskopie();
    k->Verschieben(-fpv.X, -fpv.Y, -fpv.Z);
    k->DrehenGradUmUrsprung(0, 0, -Gamma);
    k->DrehenGradUmUrsprung(0, -Beta, 0);
    RPunkt min, max;
    InitMinMax(min, max);
    k->GetMinMax(min, max);
    return max.Y - min.Y;
}

TVerlegeraster* TFlaeche::GetVerlegeraster()
{
    if (Typ == ftDach && !Verlegeraster && VerlegeParameterDefiniert()) {
        FlachKopie.reset();
        Verlegeraster = TVerlegeraster::Erzeuge(*this);
    }
    if (Verlegeraster)
        return Verlegeraster.get();
    FlachKopie.reset();
    FlachKopie.reset(static_cast<TFlaeche*>(Clone()));
    RPunkt versatz;
    FlachKopie->FlachlegenKopie(versatz);
    return nullptr;
}

// --- screen and colour -------------------------------------------------------------------------

void BildschirmZuEbene(const REbene& ebene, RPunkt& ziel, const QRect& ansicht, int x, int y)
{
    TPunkt auge(Augpunkt, true);
    const QPoint e = auge.ToScreen(ansicht);
    double f = DrawFaktor;
    if (Zeichenmodus == 1 && ZoomFaktor > 1)
        f *= ZoomFaktor;
    // Without a scale there is no world point under the screen.
    if (!(f > 0))
        return;
    const double dx = (x - e.x()) / f;
    const double dy = (e.y() - y) / f;
    const RPunkt m{SichtMax.X - (SichtMax.X - SichtMin.X) * 0.5, SichtMax.Y - (SichtMax.Y - SichtMin.Y) * 0.5,
                   SichtMax.Z - (SichtMax.Z - SichtMin.Z) * 0.5};
    RPunkt t{m.X + dx, m.Y + dy, 0};
    t = DrehePosition(t, m, DegToRad(-SichtAlpha), 0, 0);
    t = DrehePosition(t, m, 0, 0, DegToRad(SichtGamma));
    IntersectGeradeEbene(CalcGerade(t, Augpunkt), ebene, ziel);
}

RPunkt BodenpunktUnter(TCADBase& modell, const QRect& ansicht, int x, int y)
{
    RPunkt min, max;
    InitMinMax(min, max);
    modell.GetMinMax(min, max);
    if (Round4(max.X) <= Round4(min.X))
        return {0, 0, 0};
    REbene boden;
    boden.C = 1;
    boden.Typ = etXY;
    RPunkt ziel{0, 0, 0};
    BildschirmZuEbene(boden, ziel, ansicht, x, y);
    ziel.Z = 0;
    return ziel;
}

void TFlaeche::BildschirmZuWelt(RPunkt& ziel, const QRect& ansicht, int x, int y)
{
    REbene ebene;
    GetEbene(ebene);
    BildschirmZuEbene(ebene, ziel, ansicht, x, y);
}

bool TFlaeche::VonHintenGesehen() const
{
    const TVector4f ebene = MakePlane3f(pt1->ToSingleVector(), ph1->ToSingleVector(), pt2->ToSingleVector());
    const TVector3f auge{float(Augpunkt.X), float(Augpunkt.Y), float(Augpunkt.Z)};
    return PlaneDistance3f(ebene, auge) > 0;
}

TColor TFlaeche::GetFlaechenfarbe() const
{
    TColor vorn, hinten;
    switch (Typ) {
    case ftDach:
        if (UnterTyp == itZiegel) {
            vorn = 0x00FF00;
            hinten = 0x0000FF;
        } else if (UnterTyp == itSchneidziegel) {
            vorn = 0x0000FF;
            hinten = 0x00FF00;
        } else if (UnterTyp == itKleinschneidziegel) {
            vorn = hinten = 0x808080;
        } else {
            vorn = 0x0000FF;
            hinten = 0x00EAEA;
        }
        break;
    case ftWand:
    case ftFlachdach:
        vorn = 0xC0C0C0;
        hinten = 0x808080;
        break;
    case ftFenster:
        vorn = 0xFF0000;
        hinten = 0xFFFF80;
        break;
    default:
        vorn = 0x00FF00;
        hinten = 0x00FFFF;
        break;
    }
    return VonHintenGesehen() ? hinten : vorn;
}
