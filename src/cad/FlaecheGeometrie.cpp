// The geometric questions of plane areas: plane, point in area, strictly
// inside, laying flat, simplicity and winding, outline helpers.
//
// The point tests work on the corners' positions as they are: nothing is
// cloned or allocated, so that they stay cheap for the many callers.

#include "cad/Flaeche.h"

#include "cad/FlaecheIntern.h"
#include "cad/Schnittobjekte.h"

#include <algorithm>
#include <cmath>

RPunkt Augpunkt;
TFlaeche* SchnittReferenzflaeche = nullptr;

namespace {

// One rotation about an axis through the origin, as a point turns
// (DrehePosition): the sine and cosine computed once.
struct Achsdrehung {
    enum Achse { X, Y, Z };
    Achse achse;
    double c, s;
    bool aktiv;

    Achsdrehung(Achse a, double grad) : achse(a), c(std::cos(DegToRad(grad))), s(std::sin(DegToRad(grad))),
        aktiv(grad != 0) {}

    RPunkt operator()(RPunkt p) const
    {
        if (!aktiv)
            return p;
        const RPunkt q = p;
        switch (achse) {
        case X:
            p.Y = c * q.Y - s * q.Z;
            p.Z = c * q.Z + s * q.Y;
            break;
        case Y:
            p.X = c * q.X + s * q.Z;
            p.Z = c * q.Z - s * q.X;
            break;
        case Z:
            p.Y = c * q.Y - s * q.X;
            p.X = c * q.X + s * q.Y;
            break;
        }
        return p;
    }
};

// Into the area's own frame: by (0, 0, -Gamma), then (0, -Beta, 0), then
// (-Alpha, 0, 0), about the origin.
class Flachlage {
public:
    explicit Flachlage(const TFlaeche& f)
        : m_z(Achsdrehung::Z, -f.Gamma), m_y(Achsdrehung::Y, -f.Beta), m_x(Achsdrehung::X, -f.Alpha) {}
    RPunkt operator()(const RPunkt& p) const { return m_x(m_y(m_z(p))); }

private:
    Achsdrehung m_z, m_y, m_x;
};

RPunkt minus(const RPunkt& p, const RPunkt& q)
{
    return {p.X - q.X, p.Y - q.Y, p.Z - q.Z};
}

// The direction angle of a vector in the XY plane in degrees, as the edge
// test takes it: by the arc tangent.
double polarwinkel(const RPunkt& e)
{
    if (IsEqual(e.X, 0))
        return Round4(e.Y) >= 0 ? 90 : 270;
    if (e.X < 0 && IsEqual(e.Y, 0))
        return 180;
    if (e.X > 0 && IsEqual(e.Y, 0))
        return 0;
    const double w = RadToDeg(std::atan(e.Y / e.X));
    return e.X < 0 ? w + 180 : w;
}

// The cyclic neighbours of corner i, by index: the corner loops stay linear.
TPunkt* naechste(const TFlaeche& f, int i)
{
    return f.Punkt((i + 1) % f.Count());
}

TPunkt* vorige(const TFlaeche& f, int i)
{
    return f.Punkt((i + f.Count() - 1) % f.Count());
}

// Outside the box of a and b widened by 0.001: then p is neither at a or b
// nor between them (the tolerances of those tests are far smaller), and the
// costly segment test can be skipped.
bool weitWeg(const RPunkt& p, const RPunkt& a, const RPunkt& b)
{
    constexpr double rand = 0.001;
    auto ausserhalb = [](double v, double x, double y) {
        return v < std::min(x, y) - rand || v > std::max(x, y) + rand;
    };
    return ausserhalb(p.X, a.X, b.X) || ausserhalb(p.Y, a.Y, b.Y) || ausserhalb(p.Z, a.Z, b.Z);
}

} // namespace

// --- plane -----------------------------------------------------------------------------------

void TFlaeche::GetEbene(REbene& ebene) const
{
    if (pt1 && ph1 && pt2) {
        REbene e;
        CalcEbene(pt1->GetPosition(), ph1->GetPosition(), pt2->GetPosition(), e);
        if (e.Typ != etWrong) {
            ebene = e;
            return;
        }
    }
    TPunkt* p0 = Count() >= 3 ? Punkt(0) : nullptr;
    TPunkt* p1 = Count() >= 3 ? Punkt(1) : nullptr;
    TPunkt* p2 = Count() >= 3 ? Punkt(2) : nullptr;
    if (p0 && p1 && p2)
        CalcEbene(p0->GetPosition(), p1->GetPosition(), p2->GetPosition(), ebene);
    else
        ebene.Typ = etWrong;
}

void TFlaeche::GetNormalenwinkel(RPunkt& winkel) const
{
    REbene e;
    GetEbene(e);
    if (e.Typ == etWrong)
        return;
    const double l = std::sqrt(e.A * e.A + e.B * e.B + e.C * e.C);
    winkel = {ArcCosDouble(-e.A / l), ArcCosDouble(-e.B / l), ArcCosDouble(-e.C / l)};
}

bool TFlaeche::ProjiziereAufEbene(RPunkt& ziel, const RPunkt& punkt) const
{
    RPunkt winkel;
    GetNormalenwinkel(winkel);
    const RPunkt w{std::cos(winkel.X), std::cos(winkel.Y), std::cos(winkel.Z)};
    const RRaumgerade g = CalcGerade({punkt.X + w.X, punkt.Y + w.Y, punkt.Z + w.Z}, punkt);
    REbene e;
    GetEbene(e);
    return IntersectGeradeEbene(g, e, ziel);
}

bool TFlaeche::PunktInEbene(const RPunkt& punkt) const
{
    RPunkt ziel;
    return ProjiziereAufEbene(ziel, punkt) && IsEqual(ziel.X, punkt.X) && IsEqual(ziel.Y, punkt.Y)
           && IsEqual(ziel.Z, punkt.Z);
}

bool TFlaeche::PunktHinterEbene(const RPunkt& punkt) const
{
    if (PunktInEbene(punkt))
        return false;
    const TVector4f ebene = MakePlane3f(pt1->ToSingleVector(), ph1->ToSingleVector(), pt2->ToSingleVector());
    return PlaneDistance3f(ebene, {float(punkt.X), float(punkt.Y), float(punkt.Z)}) <= 0;
}

// --- point tests -------------------------------------------------------------------------------

bool TFlaeche::IstEckpunkt(const RPunkt& p) const
{
    return FindEckpunkt(p) != nullptr;
}

bool TFlaeche::ausserhalbBox(const RPunkt& p)
{
    RPunkt min, max;
    InitMinMax(min, max);
    GetMinMax(min, max);
    auto draussen = [](double lo, double hi, double v) { return Round4(lo) > Round4(v) || Round4(hi) < Round4(v); };
    return draussen(min.X, max.X, p.X) || draussen(min.Y, max.Y, p.Y) || draussen(min.Z, max.Z, p.Z);
}

bool TFlaeche::PunktInFlaeche(const RPunkt& p, bool ohneFehlflaechen)
{
    if (Count() < 3)
        return false;
    bool r = IstEckpunkt(p);
    if (!r) {
        if (ausserhalbBox(p))
            return false;
        r = PunktAufRand(p);
    }
    if (!r && PunktInEbene(p)) {
        // Even-odd test in the area's own frame, in single precision.
        const Flachlage flach(*this);
        const RPunkt q = flach(p);
        const float x = float(q.X), y = float(q.Y);
        float xj = 0, yj = 0;
        bool hatLetzte = false;
        for (int i = Count() - 1; i >= 0 && !hatLetzte; --i)
            if (TPunkt* ecke = Punkt(i)) {
                const RPunkt e = flach(ecke->GetPosition());
                xj = float(e.X);
                yj = float(e.Y);
                hatLetzte = true;
            }
        for (int i = 0; i < Count(); ++i) {
            TPunkt* ecke = Punkt(i);
            if (!ecke)
                continue;
            const RPunkt e = flach(ecke->GetPosition());
            const float xi = float(e.X), yi = float(e.Y);
            if (((yi <= y && y < yj) || (yj <= y && y < yi)) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                r = !r;
            xj = xi;
            yj = yi;
        }
    }
    if (r && ohneFehlflaechen)
        for (int i = 0; i < Fehlflaechen->Count(); ++i)
            if (auto* fehl = dynamic_cast<TFlaeche*>(Fehlflaechen->Child(i)); fehl && fehl->PunktImInneren(p, false))
                return false;
    return r;
}

bool TFlaeche::PunktImInneren(const RPunkt& p, bool ohneFehlflaechen)
{
    if (Count() < 3 || IstEckpunkt(p))
        return false;
    if (ausserhalbBox(p) || PunktAufRand(p))
        return false;
    REbene e;
    GetEbene(e);
    if (!IsPunktInEbene(e, p))
        return false;
    bool r = false;
    for (int k = 0; k < Count() && !r; ++k)
        r = kanteSiehtPunkt(k, p);
    if (r && ohneFehlflaechen)
        for (int i = 0; i < Fehlflaechen->Count(); ++i)
            if (auto* fehl = dynamic_cast<TFlaeche*>(Fehlflaechen->Child(i)); fehl && fehl->PunktInFlaeche(p, false))
                return false;
    return r;
}

// Whether the perpendicular from p onto the edge that arrives at corner k
// lands on that edge from its inner side without crossing another edge.
bool TFlaeche::kanteSiehtPunkt(int k, const RPunkt& p) const
{
    const TPunkt* ecke = Punkt(k);
    const TPunkt* vor = ecke ? vorige(*this, k) : nullptr;
    if (!vor)
        return false;
    const RPunkt ursprung = ecke->GetPosition();
    const Flachlage flach(*this);
    auto lokal = [&](const RPunkt& q) { return flach(minus(q, ursprung)); };
    RPunkt s = lokal(p);
    if (!IsEqual(s.Z, 0))
        return false;
    RPunkt e = lokal(vor->GetPosition());
    const Achsdrehung aufX(Achsdrehung::Z, polarwinkel(e));
    auto eben = [&](const RPunkt& q) { return aufX(lokal(q)); };
    e = aufX(e);
    s = aufX(s);
    if (!(Round4(s.X) < Round4(e.X) && Round4(s.X) > 0 && Round4(s.Y) >= 0))
        return false;
    if (IsEqual(s.Y, 0))
        return true;
    const RPunkt fuss{s.X, 0, 0};
    s.Z = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TPunkt* c = Punkt(i)) {
            const RPunkt q = eben(c->GetPosition());
            if (IsEqual(q.X, fuss.X) && IsPunktZwischen(q, s, fuss))
                return false;
        }
    const RRaumgerade lot = CalcGerade(fuss, s);
    for (int i = 0; i < Count(); ++i) {
        const TPunkt* c = Punkt(i);
        const TPunkt* n = c ? naechste(*this, i) : nullptr;
        if (!n)
            continue;
        RPunkt a = eben(c->GetPosition()), b = eben(n->GetPosition());
        a.Z = 0;
        b.Z = 0;
        RPunkt x;
        if (IntersectGeraden(lot, CalcGerade(a, b), x) && IsPunktZwischen(x, a, b) && Round4(x.Y) > 0
            && Round4(x.Y) < Round4(s.Y))
            return false;
    }
    return true;
}

// --- laying flat ------------------------------------------------------------------------------

double TFlaeche::Flachlegen()
{
    TPunkt* erste = Count() >= 2 ? Punkt(0) : nullptr;
    if (!erste)
        return 0;
    fpv = erste->GetPosition();
    const double a = Alpha, b = Beta, g = Gamma;
    TCADBase::Verschieben(-fpv.X, -fpv.Y, -fpv.Z);
    TCADBase::DrehenGrad(RPunkt{}, 0, 0, -g);
    TCADBase::DrehenGrad(RPunkt{}, 0, -b, 0);
    TCADBase::DrehenGrad(RPunkt{}, -a, 0, 0);
    const TPunkt* letzte = vorige(*this, 0);
    const double w = letzte ? RichtungswinkelArcSin(letzte->GetPosition()) : 0;
    TCADBase::DrehenGrad(RPunkt{}, 0, 0, w);
    Alpha = 0;
    Beta = 0;
    Gamma = -w;
    return w;
}

void TFlaeche::FlachlegenKopie(RPunkt& versatz)
{
    const RPunkt o = pt1->GetPosition();
    const double a = Alpha, b = Beta, g = Gamma;
    Verschieben(-o.X, -o.Y, -o.Z);
    DrehenGradUmUrsprung(0, 0, -g);
    DrehenGradUmUrsprung(0, -b, 0);
    DrehenGradUmUrsprung(-a, 0, 0);
    double minX = 10000000000000.0, minY = 10000000000000.0;
    for (int i = 0; i < Count(); ++i)
        if (const TPunkt* ecke = Punkt(i)) {
            if (ecke->X < minX)
                minX = ecke->X;
            if (ecke->Y < minY)
                minY = ecke->Y;
        }
    Verschieben(-minX, -minY, 0);
    versatz = {-minX, -minY, 0};
}

// --- simplicity and winding -------------------------------------------------------------------

bool TFlaeche::IstEinfachesPolygon()
{
    if (Count() <= 2)
        return false;
    int i = 0;
    while (i < Count()) {
        TPunkt* ecke = Punkt(i);
        bool wiederholt = false;
        for (int j = 0; ecke && j < Count() && !wiederholt; ++j) {
            const TPunkt* andere = Punkt(j);
            wiederholt = andere && andere != ecke && andere->SameAs(ecke);
        }
        if (wiederholt)
            RemoveAndFree(ecke);
        else
            ++i;
    }
    const int n = Count();
    std::vector<std::pair<RPunkt, RPunkt>> kanten;
    std::vector<RRaumgerade> geraden;
    for (int k = 0; k < n; ++k) {
        const TPunkt* ecke = Punkt(k);
        const TPunkt* nach = ecke ? naechste(*this, k) : nullptr;
        if (!nach)
            continue;
        kanten.emplace_back(ecke->GetPosition(), nach->GetPosition());
        geraden.push_back(CalcGerade(ecke->GetPosition(), nach->GetPosition()));
    }
    for (size_t a = 0; a < kanten.size(); ++a)
        for (size_t b = 0; b < kanten.size(); ++b) {
            RPunkt x;
            if (a != b && IntersectGeraden(geraden[a], geraden[b], x)
                && IsPunktZwischen(x, kanten[a].first, kanten[a].second)
                && IsPunktZwischen(x, kanten[b].first, kanten[b].second))
                return false;
        }
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            const TPunkt* p = Punkt(a);
            const TPunkt* q = Punkt(b);
            if (a != b && p && q && p->SameAs(q))
                return false;
        }
    return true;
}

void TFlaeche::PruefeDrehsinn()
{
    if (Typ == ftWand || Count() < 3)
        return;
    ScopedChange<qint32> alpha(SichtAlpha, 0);
    ScopedChange<qint32> beta(SichtBeta, -90);
    ScopedChange<qint32> gamma(SichtGamma, 0);
    ScopedChange<RPunkt> auge(Augpunkt, RPunkt{(SichtMin.X + SichtMax.X) * 0.5, (SichtMin.Y + SichtMax.Y) * 0.5,
                                                10000});
    std::vector<RPunkt> ecken;
    GetPunkteArray(ecken);
    const size_t n = ecken.size();
    if (n < 3)
        return;
    REbene e0;
    CalcEbene(ecken[0], ecken[1], ecken[2], e0);
    bool ebenentreu = true;
    for (size_t i = 0; i < n && ebenentreu; ++i) {
        REbene e;
        CalcEbene(ecken[i], ecken[(i + 1) % n], ecken[(i + 2) % n], e);
        ebenentreu = IsSameEbene(e, e0);
    }
    if (ebenentreu && !PunktHinterEbene(Augpunkt)) {
        Umkehren();
        return;
    }
    // The corners in the area's own frame, as a flat copy has them.
    const Flachlage flach(*this);
    const RPunkt ursprung = pt1->GetPosition();
    for (RPunkt& p : ecken)
        p = flach(minus(p, ursprung));
    size_t v = 0;
    for (size_t i = 1; i < n; ++i)
        if (ecken[i].X < ecken[v].X)
            v = i;
    const RPunkt& V = ecken[v];
    const RPunkt& N = ecken[(v + 1) % n];
    const RPunkt& P = ecken[(v + n - 1) % n];
    const RRaumgerade lP = CalcGerade(V, P);
    const RRaumgerade lN = CalcGerade(V, N);
    bool umkehren;
    if (lP.Typ == gtY || lN.Typ == gtY)
        umkehren = (lP.Typ == gtY && P.Y > V.Y) || (lN.Typ == gtY && N.Y < V.Y);
    else
        umkehren = lP.DyDx > lN.DyDx;
    if (umkehren)
        Umkehren();
}

void TFlaeche::AddSchnittpunkteMit(TFlaeche& andere)
{
    if (!Ueberschneidet(&andere))
        return;
    REbene e1, e2;
    GetEbene(e1);
    andere.GetEbene(e2);
    RRaumgerade schnitt;
    if (!IntersectEbenen(e1, e2, schnitt))
        return;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        const TPunkt* c = Punkt(i);
        const TPunkt* nach = c ? naechste(*this, i) : nullptr;
        if (!nach)
            continue;
        RPunkt x;
        if (!IntersectGeraden(CalcGerade(c->GetPosition(), nach->GetPosition()), schnitt, x))
            continue;
        if (!PunktInFlaeche(x, false) || !andere.PunktInFlaeche(x, false)
            || !IsPunktAufStrecke(x, c->GetPosition(), nach->GetPosition()))
            continue;
        auto* punkt = new TSchnittpunkt(x, false);
        punkt->Flaeche = this;
        punkt->AndereFlaeche = &andere;
        punkt->Schnittgerade = schnitt;
        punkt->Selected = false;
        punkt->Color = 0x008000;
        punkt->SelColor = 0xFF0000;
        Schnittpunkte->Add(punkt);
    }
}

// --- outline helpers ----------------------------------------------------------------------------

bool TFlaeche::PunktAufRand(const RPunkt& p) const
{
    for (int i = 0; i < Count(); ++i) {
        const TPunkt* ecke = Punkt(i);
        const TPunkt* nach = ecke ? naechste(*this, i) : nullptr;
        if (nach && !weitWeg(p, ecke->GetPosition(), nach->GetPosition())
            && IsPunktAufStrecke(p, ecke->GetPosition(), nach->GetPosition()))
            return true;
    }
    return false;
}

bool TFlaeche::PunktAufRandP(const TPunkt* p) const
{
    return p && PunktAufRand(p->GetPosition());
}

TPunkt* TFlaeche::FindKantenstartBei(const RPunkt& p) const
{
    for (int i = 0; i < Count(); ++i) {
        TPunkt* ecke = Punkt(i);
        const TPunkt* nach = ecke ? naechste(*this, i) : nullptr;
        if (nach && !weitWeg(p, ecke->GetPosition(), nach->GetPosition())
            && (ecke->IsAt(p) || IsPunktZwischen(p, ecke->GetPosition(), nach->GetPosition())))
            return ecke;
    }
    return nullptr;
}

TPunkt* TFlaeche::FindKantenstart(const TPunkt* p) const
{
    return p ? FindKantenstartBei(p->GetPosition()) : nullptr;
}

RPunkt TFlaeche::GetInnenpunkt()
{
    RPunkt ergebnis{-100, -100, -100};
    if (Count() < 3)
        return ergebnis;
    for (int i = 0; i < Count(); ++i) {
        const TPunkt* c = Punkt(i);
        const TPunkt* n = c ? naechste(*this, i) : nullptr;
        const TPunkt* v = c ? vorige(*this, i) : nullptr;
        if (!n || !v)
            continue;
        REbene e;
        if (CalcEbene(c->GetPosition(), n->GetPosition(), v->GetPosition(), e))
            continue;
        const RPunkt a = CalcPunktAufStrecke(c->GetPosition(), v->GetPosition(), 0.005);
        const RPunkt b = CalcPunktAufStrecke(c->GetPosition(), n->GetPosition(), 0.005);
        ergebnis = CalcMitte(b, a);
        if (PunktImInneren(ergebnis, false))
            return ergebnis;
    }
    return ergebnis;
}

// --- sort orders of the cut-out clipping -----------------------------------------------------------

int VergleicheRandkanten(const TSchnittkante* x, const TSchnittkante* y)
{
    if (!x || !y)
        return 0;
    return VergleicheRandkanten(x->Anfang.get(), x->Ende.get(), y->Anfang.get(), y->Ende.get());
}

bool IstReferenzRandpunkt(const TPunkt* p)
{
    return SchnittReferenzflaeche && p
           && (SchnittReferenzflaeche->PunktAufRandP(p) || SchnittReferenzflaeche->IstEckpunkt(p->GetPosition()));
}

namespace {

bool ketteAmRand(const TCADBase* kette)
{
    if (!kette || kette->Count() == 0)
        return false;
    return IstReferenzRandpunkt(dynamic_cast<TPunkt*>(kette->Child(0)))
           && IstReferenzRandpunkt(dynamic_cast<TPunkt*>(kette->Child(kette->Count() - 1)));
}

} // namespace

int VergleicheRandketten(const TCADBase* a, const TCADBase* b)
{
    if (a == b)
        return 0;
    if (ketteAmRand(a))
        return -1;
    if (ketteAmRand(b))
        return 1;
    return 0;
}

int VergleicheRandkanten(const TPunkt* anfangX, const TPunkt* endeX, const TPunkt* anfangY, const TPunkt* endeY)
{
    auto r = IstReferenzRandpunkt;
    // The first pair that decides: -1 when only b is on the outline, 1 when only a is.
    auto entscheide = [&](const TPunkt* a, const TPunkt* b, int& ergebnis) {
        if (r(b) && !r(a))
            ergebnis = -1;
        else if (r(a) && !r(b))
            ergebnis = 1;
        else
            return false;
        return true;
    };
    int ergebnis = 0;
    if (entscheide(anfangX, anfangY, ergebnis))
        return ergebnis;
    if (endeX && endeY) {
        if (entscheide(endeX, endeY, ergebnis))
            return ergebnis;
    } else if (endeX) {
        if (entscheide(endeX, anfangY, ergebnis))
            return ergebnis;
    } else if (endeY) {
        if (entscheide(anfangX, endeY, ergebnis))
            return ergebnis;
    }
    return 0;
}
