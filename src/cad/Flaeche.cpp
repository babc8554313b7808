#include "cad/Flaeche.h"

#include <vector>

QIV_DEFINE_CLASS(TFlaeche);

TFlaeche::TFlaeche(double ueberstand)
    : pt1(std::make_unique<TPunkt>(0.0, 0.0, 0.0, false)), pt2(std::make_unique<TPunkt>(0.2, 0.0, 0.0, false)),
      ph1(std::make_unique<TPunkt>(0.0, -0.2, 0.0, false)), ph2(std::make_unique<TPunkt>(0.2, -0.2, 0.0, false)),
      Ueberstand(ueberstand)
{
}

TFlaeche::~TFlaeche()
{
    if (GetDetailObjekt() == this)
        SetDetailObjekt(nullptr);
    // Here, not in the base destructor: the corners must leave their
    // dependents lists through Notify.
    Clear();
}

TPunkt* TFlaeche::Punkt(int index) const
{
    return dynamic_cast<TPunkt*>(Child(index));
}

void TFlaeche::Geaendert()
{
    if (UpdateZaehler != 0)
        return;
    // The derived data (single areas, laying grid) is dropped here as well
    // once the area keeps it.
    if (Traufabschnittsart == 1 && Alpha > 0)
        Traufabschnittswinkel = Alpha;
}

void TFlaeche::Notify(TQivPersistent* child, TListNotification action)
{
    inherited::Notify(child, action);
    if (auto* punkt = dynamic_cast<TPunkt*>(child)) {
        if (action == lnAdded) {
            if (!punkt->Abhaengige.contains(this))
                punkt->Abhaengige.append(this);
        } else {
            punkt->Abhaengige.removeAll(this);
        }
    }
}

void TFlaeche::GetEbene(REbene& ebene)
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

bool TFlaeche::IstEckpunkt(const RPunkt& p) const
{
    for (int i = 0; i < Count(); ++i)
        if (TPunkt* ecke = Punkt(i); ecke && ecke->IsAt(p))
            return true;
    return false;
}

bool TFlaeche::PunktAufRand(const RPunkt& p) const
{
    for (int i = 0; i < Count(); ++i) {
        TPunkt* ecke = Punkt(i);
        auto* next = dynamic_cast<TPunkt*>(GetNext(ecke));
        if (ecke && next && IsPunktAufStrecke(p, ecke->GetPosition(), next->GetPosition()))
            return true;
        if (ecke && ecke->IsAt(p))
            return true;
    }
    return false;
}

bool TFlaeche::PunktInFlaeche(const RPunkt& p, bool ohneFehlflaechen)
{
    if (Count() < 3)
        return false;
    bool r = IstEckpunkt(p);
    if (!r) {
        RPunkt min, max;
        InitMinMax(min, max);
        GetMinMax(min, max);
        if (Round4(min.X) > Round4(p.X) || Round4(max.X) < Round4(p.X) || Round4(min.Y) > Round4(p.Y)
            || Round4(max.Y) < Round4(p.Y) || Round4(min.Z) > Round4(p.Z) || Round4(max.Z) < Round4(p.Z))
            return false;
        r = PunktAufRand(p);
    }
    if (!r && PunktInEbene(p)) {
        // Corners and point laid into the area's own frame, then the
        // polygon test in the XY plane (single precision).
        auto flach = [this](RPunkt q) {
            q = DrehePosition(q, RPunkt{}, 0, 0, DegToRad(-Gamma));
            q = DrehePosition(q, RPunkt{}, 0, DegToRad(-Beta), 0);
            return DrehePosition(q, RPunkt{}, DegToRad(-Alpha), 0, 0);
        };
        std::vector<float> xs, ys;
        for (int i = 0; i < Count(); ++i)
            if (TPunkt* ecke = Punkt(i)) {
                const RPunkt q = flach(ecke->GetPosition());
                xs.push_back(float(q.X));
                ys.push_back(float(q.Y));
            }
        if (!xs.empty()) {
            xs.push_back(xs.front());
            ys.push_back(ys.front());
        }
        const RPunkt q = flach(p);
        r = PointInPolygon2f(xs, ys, float(q.X), float(q.Y));
    }
    // Cut-outs take the point out when asked; the area gets its cut-out
    // list with the cut-out unit.
    (void)ohneFehlflaechen;
    return r;
}

void TFlaeche::GetNormalenwinkel(RPunkt& winkel)
{
    REbene e;
    GetEbene(e);
    if (e.Typ == etWrong)
        return;
    const double l = std::sqrt(e.A * e.A + e.B * e.B + e.C * e.C);
    winkel = {ArcCosDouble(-e.A / l), ArcCosDouble(-e.B / l), ArcCosDouble(-e.C / l)};
}

bool TFlaeche::ProjiziereAufEbene(RPunkt& ziel, const RPunkt& punkt)
{
    RPunkt winkel;
    GetNormalenwinkel(winkel);
    const RPunkt w{std::cos(winkel.X), std::cos(winkel.Y), std::cos(winkel.Z)};
    const RRaumgerade g = CalcGerade({punkt.X + w.X, punkt.Y + w.Y, punkt.Z + w.Z}, punkt);
    REbene e;
    GetEbene(e);
    return IntersectGeradeEbene(g, e, ziel);
}

bool TFlaeche::PunktInEbene(const RPunkt& punkt)
{
    RPunkt ziel;
    return ProjiziereAufEbene(ziel, punkt) && IsEqual(ziel.X, punkt.X) && IsEqual(ziel.Y, punkt.Y)
           && IsEqual(ziel.Z, punkt.Z);
}
