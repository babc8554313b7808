// Edges and corner order of plane areas: the edge type of a segment seen
// from one area, the automatic edge types kept in the corners, the lowest
// corner first, the eaves corner, the crossings of a line with the outline
// and the centre for labels.

#include "cad/Flaeche.h"

#include "building/Dach.h"
#include "cad/Flachdachwand.h"
#include "project/Projekt.h"

#include <algorithm>

namespace {

TPunkt* naechsteEcke(const TFlaeche& f, const TPunkt* ecke)
{
    return dynamic_cast<TPunkt*>(f.GetNext(ecke));
}

// action(corner, successor) for every edge in corner order, until it answers true.
template <class Action>
bool jedeKante(const TFlaeche& f, Action action)
{
    const int n = f.Count();
    for (int i = 0; i < n; ++i) {
        const TPunkt* c = f.Punkt(i);
        const TPunkt* nach = f.Punkt((i + 1) % n);
        if (c && nach && action(*c, *nach))
            return true;
    }
    return false;
}

RRaumgerade kantenGerade(const TPunkt& c, const TPunkt& nach)
{
    return CalcGerade(c.GetPosition(), nach.GetPosition());
}

// The same edge seen from the other side, as the area around a cut-out
// sees the cut-out's edge.
TKantentyp vonDerAnderenSeite(TKantentyp typ)
{
    switch (typ) {
    case ktTraufe: return ktPult;
    case ktPult: return ktTraufe;
    case ktOrtLinks: return ktOrtRechts;
    case ktOrtRechts: return ktOrtLinks;
    case ktSteigTraufeLinks: return ktSteigPultRechts;
    case ktSteigPultRechts: return ktSteigTraufeLinks;
    case ktSteigTraufeRechts: return ktSteigPultLinks;
    case ktSteigPultLinks: return ktSteigTraufeRechts;
    case ktSteigOrtLinks: return ktInnenortRechts;
    case ktInnenortRechts: return ktSteigOrtLinks;
    case ktSteigOrtRechts: return ktInnenOrtLinks;
    case ktInnenOrtLinks: return ktSteigOrtRechts;
    case ktSchnittKante: return ktSchnittKante;
    default: return ktUnbekannt;
    }
}

// The edge type by the direction of the edge in the flat area and the side
// the area lies on, for windows and for every other area.
TKantentyp seitenTyp(TGeradenTyp art, double steigung, bool innen, bool fenster)
{
    auto wahl = [fenster](TKantentyp w, TKantentyp sonst) { return fenster ? w : sonst; };
    if (art == gtY)
        return innen ? wahl(ktFensterLinks, ktOrtLinks) : wahl(ktFensterRechts, ktOrtRechts);
    if (art == gtX)
        return innen ? wahl(ktFensterUnten, ktTraufe) : wahl(ktFensterOben, ktPult);
    if (std::fabs(steigung) > 1) {
        if (innen)
            return steigung > 0 ? wahl(ktFensterLinks, ktInnenOrtLinks) : wahl(ktFensterLinks, ktSteigOrtLinks);
        return steigung > 0 ? wahl(ktFensterRechts, ktSteigOrtRechts) : wahl(ktFensterRechts, ktInnenortRechts);
    }
    if (innen) {
        if (steigung > 0)
            return wahl(ktFensterOben, ktSteigPultLinks);
        if (steigung < 0)
            return wahl(ktFensterOben, ktSteigPultRechts);
        return wahl(ktFensterUnten, ktSteigTraufeLinks);
    }
    return steigung > 0 ? wahl(ktFensterUnten, ktSteigTraufeRechts) : wahl(ktFensterUnten, ktSteigTraufeLinks);
}

bool gleicheHoeheUeberNull(double z1, double z2)
{
    return z1 > 0 && z2 > 0 && RoundDecimals(z1, 3) == RoundDecimals(z2, 3);
}

// The sort order of crossing points: by X, then Y, then Z, each to 4 decimals.
bool vorher(const RPunkt& a, const RPunkt& b)
{
    const double ax = Round4(a.X), bx = Round4(b.X);
    if (ax != bx)
        return ax < bx;
    const double ay = Round4(a.Y), by = Round4(b.Y);
    if (ay != by)
        return ay < by;
    return Round4(a.Z) < Round4(b.Z);
}

bool enthaelt(const std::vector<RPunkt>& punkte, const RPunkt& p)
{
    return std::any_of(punkte.begin(), punkte.end(), [&p](const RPunkt& q) { return IsSamePunkt(p, q); });
}

} // namespace

// --- edge classification ----------------------------------------------------------------------

TKantentyp TFlaeche::KlassifiziereStrecke(const RPunkt& a, const RPunkt& b)
{
    TPunkt* ca = FindEckpunkt(a);
    TPunkt* cb = FindEckpunkt(b);
    if (!PunktInFlaeche(CalcMitte(a, b), false))
        return ktUnbekannt;
    if (ca && cb)
        return klassifiziereEcken(ca, cb);
    const bool aDrin = PunktInFlaeche(a, false);
    const bool bDrin = PunktInFlaeche(b, false);
    if (aDrin && bDrin) {
        if (Typ == ftWand)
            return ktWand;
        if (Typ == ftFenster)
            return ktGlasbruch;
        for (int i = 0; i < Fehlflaechen->Count(); ++i)
            if (auto* fehl = dynamic_cast<TFlaeche*>(Fehlflaechen->Child(i)))
                if (const TKantentyp r = fehl->KlassifiziereStrecke(a, b); r != ktUnbekannt)
                    return vonDerAnderenSeite(r);
        // On one edge of the outline: the type of that whole edge.
        TPunkt* e1 = FindKantenstartBei(a);
        TPunkt* e2 = FindKantenstartBei(b);
        if (e1 && e1 == e2)
            if (const TPunkt* nach = naechsteEcke(*this, e1))
                return KlassifiziereStrecke(e1->GetPosition(), nach->GetPosition());
        return ktSchnittKante;
    }
    return kreuztRand(a, b, aDrin != bDrin) ? ktSchnittKante : ktUnbekannt;
}

// A segment with one end or none in the area: an intersection edge when it
// lies in the plane and runs along an edge (only with gleicheGerade) or
// crosses the outline strictly between its ends.
bool TFlaeche::kreuztRand(const RPunkt& a, const RPunkt& b, bool gleicheGerade) const
{
    if (!PunktInEbene(a) || !PunktInEbene(b))
        return false;
    const RRaumgerade l = CalcGerade(a, b);
    if (gleicheGerade && jedeKante(*this, [&](const TPunkt& c, const TPunkt& nach) {
            return IsSameGerade(kantenGerade(c, nach), l);
        }))
        return true;
    return jedeKante(*this, [&](const TPunkt& c, const TPunkt& nach) {
        RPunkt x;
        return IntersectGeraden(l, kantenGerade(c, nach), x) && IsPunktZwischen(x, a, b)
               && (c.IsAt(x) || IsPunktZwischen(x, c.GetPosition(), nach.GetPosition()));
    });
}

struct TFlaeche::Kantenseite {
    // What the copy was made from.
    std::vector<RPunkt> ecken;
    TFlaechenTyp typ = ftUnbekannt;
    RPunkt fpv, p1, p2, h1, h2;
    double alpha = 0, beta = 0, gamma = 0;
    std::unique_ptr<TFlaeche> flach;
    std::vector<RPunkt> vorher; // the copy's corners before it was laid flat

    static bool gleich(const RPunkt& a, const RPunkt& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

    bool zeigt(const TFlaeche& f) const
    {
        if (!flach || f.Typ != typ || f.Alpha != alpha || f.Beta != beta || f.Gamma != gamma || !gleich(f.fpv, fpv)
            || !gleich(f.pt1->GetPosition(), p1) || !gleich(f.pt2->GetPosition(), p2)
            || !gleich(f.ph1->GetPosition(), h1) || !gleich(f.ph2->GetPosition(), h2))
            return false;
        size_t k = 0;
        for (int i = 0; i < f.Count(); ++i)
            if (const TPunkt* e = f.Punkt(i)) {
                if (k >= ecken.size() || !gleich(e->GetPosition(), ecken[k]))
                    return false;
                ++k;
            }
        return k == ecken.size();
    }

    void fuellen(const TFlaeche& f)
    {
        ecken.clear();
        for (int i = 0; i < f.Count(); ++i)
            if (const TPunkt* e = f.Punkt(i))
                ecken.push_back(e->GetPosition());
        typ = f.Typ;
        fpv = f.fpv;
        p1 = f.pt1->GetPosition();
        p2 = f.pt2->GetPosition();
        h1 = f.ph1->GetPosition();
        h2 = f.ph2->GetPosition();
        alpha = f.Alpha;
        beta = f.Beta;
        gamma = f.Gamma;
        flach = f.arbeitskopie();
        vorher.clear();
        for (int i = 0; i < flach->Count(); ++i)
            vorher.push_back(flach->Punkt(i) ? flach->Punkt(i)->GetPosition() : RPunkt{NAN, NAN, NAN});
        RPunkt versatz;
        flach->FlachlegenKopie(versatz);
    }

    // The copy's corner that was at p before the copy was laid flat: the
    // first, as FindEckpunkt finds it; -1 for none.
    int ecke(const RPunkt& p) const
    {
        for (size_t k = 0; k < vorher.size(); ++k)
            if (IsSamePunkt(vorher[k], p))
                return int(k);
        return -1;
    }
};

void TFlaeche::KantenseiteLoeschen::operator()(Kantenseite* seite) const
{
    delete seite;
}

TFlaeche::Kantenseite& TFlaeche::kantenseite()
{
    if (!m_kantenseite)
        m_kantenseite.reset(new Kantenseite);
    if (!m_kantenseite->zeigt(*this))
        m_kantenseite->fuellen(*this);
    return *m_kantenseite;
}

TKantentyp TFlaeche::klassifiziereEcken(TPunkt* ca, TPunkt* cb)
{
    if (naechsteEcke(*this, cb) == ca)
        std::swap(ca, cb);
    if (naechsteEcke(*this, ca) != cb)
        return ktSchnittKante;
    if (ca->VerdeckterRand && (Typ == ftDach || Typ == ftFlachdach))
        return VerdeckterRandTyp;
    if (Typ == ftWand) {
        auto* wand = dynamic_cast<TFlachdachwand*>(this);
        if (wand && wand->Wandtyp == fdwtAttika && gleicheHoeheUeberNull(ca->Z, cb->Z) && !Temp)
            return ktAttikaAussen;
        if (wand && UnterTyp == itAttikaInnen && gleicheHoeheUeberNull(ca->Z, cb->Z))
            return ktAttikaInnen;
        return ktWand;
    }
    if ((Typ == ftDach || Typ == ftFlachdach) && IsEqual(Alpha, 0))
        return ktTraufe;
    // Which side of the edge the area lies on, in its own flat frame.
    Kantenseite& seite = kantenseite();
    TFlaeche* flach = seite.flach.get();
    const int ia = seite.ecke(ca->GetPosition());
    const int ib = seite.ecke(cb->GetPosition());
    if (ia < 0 || ib < 0)
        return ktUnbekannt;
    TPunkt* a = flach->Punkt(ia);
    TPunkt* b = flach->Punkt(ib);
    const RPunkt m{(a->X + b->X) * 0.5, (a->Y + b->Y) * 0.5, 0};
    const RRaumgerade g = CalcGerade(a->GetPosition(), b->GetPosition());
    const double s = g.DyDx;
    RPunkt t = m;
    if (g.Typ == gtX)
        t.Y += 0.001;
    else if (g.Typ == gtY || std::fabs(s) > 1)
        t.X += 0.001;
    else
        t.Y -= 0.001;
    const bool innen = flach->PunktInFlaeche(t, false);
    return seitenTyp(g.Typ, s, innen, Typ == ftFenster);
}

TKantentyp TFlaeche::GetKantentypZwischen(const RPunkt& a, const RPunkt& b)
{
    return kantentypZwischen(a, b, nullptr);
}

TKantentyp TFlaeche::kantentypZwischen(const RPunkt& a, const RPunkt& b, const TKantentypQuelle* quelle)
{
    TPunkt* ca = FindEckpunkt(a);
    TPunkt* cb = FindEckpunkt(b);
    if (!ca || !cb)
        return ktUnbekannt;
    // The corner the edge starts at; none for two corners that are no
    // neighbours, whose segment is answered but kept in neither corner (the
    // corner keeps the type of its own outgoing edge).
    TPunkt* start = naechsteEcke(*this, ca) == cb ? ca : naechsteEcke(*this, cb) == ca ? cb : nullptr;
    if (start && start->AutoKantentyp != ktUnbekannt)
        return start->AutoKantentyp;
    const TKantentyp typ = quelle             ? quelle->Kantentyp(a, b)
                           : AktuellesProjekt ? GetKantentypAusGebaeuden(*AktuellesProjekt, a, b)
                                              : KlassifiziereStrecke(a, b);
    if (start && typ != ktUnbekannt)
        start->SetAutoKantentyp(typ);
    return typ;
}

TKantentyp TFlaeche::GetKantentypAb(TPunkt* ecke)
{
    const TPunkt* nach = ecke ? naechsteEcke(*this, ecke) : nullptr;
    return nach ? GetKantentypZwischen(ecke->GetPosition(), nach->GetPosition()) : ktUnbekannt;
}

TKantentyp TFlaeche::KantentypAb(TPunkt* ecke, const TKantentypQuelle& quelle)
{
    const TPunkt* nach = ecke ? naechsteEcke(*this, ecke) : nullptr;
    return nach ? kantentypZwischen(ecke->GetPosition(), nach->GetPosition(), &quelle) : ktUnbekannt;
}

// --- corner order -------------------------------------------------------------------------------

std::vector<TPunkt*> TFlaeche::tiefsteEcken(double start) const
{
    std::vector<TPunkt*> tiefste;
    double m = start;
    for (int i = 0; i < Count(); ++i) {
        TPunkt* ecke = Punkt(i);
        if (!ecke)
            continue;
        if (IsEqual(ecke->Z, m)) {
            tiefste.push_back(ecke);
        } else if (ecke->Z < m) {
            tiefste = {ecke};
            m = ecke->Z;
        }
    }
    return tiefste;
}

void TFlaeche::eckeNachVorn(const TPunkt* ecke)
{
    // The last corner to the front until the corner is first: the order
    // around the outline stays.
    const int index = IndexOf(ecke);
    if (index <= 0)
        return;
    std::vector<TQivPersistent*> ecken;
    while (Count() > 0)
        ecken.push_back(Extract(0));
    std::rotate(ecken.begin(), ecken.begin() + index, ecken.end());
    for (TQivPersistent* e : ecken)
        Add(e);
}

void TFlaeche::OrdneStartpunkt()
{
    if (Count() < 3)
        return;
    const std::vector<TPunkt*> tiefste = tiefsteEcken(999999999999999.0);
    if (tiefste.empty())
        return;
    const TPunkt* erste = tiefste.front();
    if (tiefste.size() > 1) {
        // Of equally low corners the first along the eaves.
        double minX = 999999999999999.0;
        for (const TPunkt* ecke : tiefste) {
            const RPunkt p = DrehePosition(ecke->GetPosition(), RPunkt{}, 0, 0, DegToRad(-Gamma));
            if (p.X < minX) {
                minX = p.X;
                erste = ecke;
            }
        }
    }
    eckeNachVorn(erste);
}

TPunkt* TFlaeche::FindTraufpunkt()
{
    for (int i = 0; i < Count(); ++i) {
        TPunkt* ecke = Punkt(i);
        if (!ecke)
            continue;
        switch (GetKantentypAb(ecke)) {
        case ktTraufe:
        case ktSteigTraufeLinks:
        case ktSteigTraufeRechts:
        case ktSteigOrtLinks:
        case ktSteigOrtRechts:
            return ecke;
        default:
            break;
        }
    }
    const std::vector<TPunkt*> tiefste = tiefsteEcken(1e23);
    if (tiefste.empty() || tiefste.size() > 2)
        return nullptr;
    // Corners of the flat copy are matched corner for corner: the copy starts
    // at its lowest corner, so its indices run shifted against ours when our
    // list starts elsewhere.
    std::unique_ptr<TFlaeche> q = arbeitskopie();
    q->OrdneStartpunkt();
    int versatz = 0;
    if (q->Count() == Count() && q->Punkt(0))
        for (int i = 0; i < Count(); ++i)
            if (Punkt(i) && Punkt(i)->IsAt(q->Punkt(0)->GetPosition())) {
                versatz = i;
                break;
            }
    q->Flachlegen();
    auto gegenstueck = [&q, versatz, n = Count()](int index) {
        return index >= 0 && index < n && q->Count() == n ? q->Punkt((index - versatz + n) % n) : nullptr;
    };
    if (tiefste.size() == 2) {
        const TPunkt* p1 = gegenstueck(IndexOf(tiefste[0]));
        const TPunkt* p2 = gegenstueck(IndexOf(tiefste[1]));
        // Laid flat, the two low corners of a rectangle lie straight across
        // the X axis: their X differ by rounding alone. The eaves then start
        // at the corner whose edge leads to the other one.
        if (p1 && p2 && IsEqual(p1->X, p2->X)) {
            if (naechsteEcke(*this, tiefste[0]) == tiefste[1])
                return tiefste[0];
            if (naechsteEcke(*this, tiefste[1]) == tiefste[0])
                return tiefste[1];
        }
        return p1 && p2 && p1->X > p2->X ? tiefste[0] : tiefste[1];
    }
    TPunkt* c = tiefste.front();
    const int index = IndexOf(c);
    const TPunkt* p = gegenstueck(index);
    const auto* v = p ? dynamic_cast<TPunkt*>(q->GetPrevious(p)) : nullptr;
    const auto* n = p ? dynamic_cast<TPunkt*>(q->GetNext(p)) : nullptr;
    if (!v || !n)
        return c;
    TPunkt* vorEcke = Punkt((q->IndexOf(v) + versatz) % Count());
    const RRaumgerade l1 = CalcGerade(p->GetPosition(), n->GetPosition());
    const RRaumgerade l2 = CalcGerade(p->GetPosition(), v->GetPosition());
    if (l1.Typ == gtY)
        return vorEcke;
    if (l2.Typ == gtY)
        return c;
    const double m1 = l1.DyDx, m2 = l2.DyDx;
    if (m1 > 0 && m2 > 0)
        return m1 > m2 ? vorEcke : c;
    if (m1 < 0 && m2 < 0)
        return m1 > m2 ? c : vorEcke;
    return c;
}

// --- lines and centre ---------------------------------------------------------------------------

void TFlaeche::kantenSchnittpunkte(const RRaumgerade& gerade, std::vector<RPunkt>& punkte) const
{
    jedeKante(*this, [&](const TPunkt& c, const TPunkt& nach) {
        RPunkt x;
        if (IntersectGeraden(kantenGerade(c, nach), gerade, x)
            && (c.IsAt(x) || nach.IsAt(x) || IsPunktZwischen(x, c.GetPosition(), nach.GetPosition()))
            && !enthaelt(punkte, x))
            punkte.push_back(x);
        return false;
    });
}

void TFlaeche::SchnittpunkteMitGerade(std::vector<RPunkt>& punkte, const RRaumgerade& gerade, bool mitFehlflaechen)
{
    std::vector<RPunkt> fehl;
    if (mitFehlflaechen)
        for (int i = 0; i < Fehlflaechen->Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(Fehlflaechen->Child(i))) {
                std::vector<RPunkt> teil;
                f->SchnittpunkteMitGerade(teil, gerade, true);
                fehl.insert(fehl.end(), teil.begin(), teil.end());
            }
    std::vector<RPunkt> alle;
    kantenSchnittpunkte(gerade, alle);
    alle.insert(alle.end(), fehl.begin(), fehl.end());
    std::stable_sort(alle.begin(), alle.end(), vorher);
    // Of points at the same place one stays.
    for (size_t i = 0; i < alle.size();) {
        bool doppelt = false;
        for (size_t j = 0; j < alle.size() && !doppelt; ++j)
            doppelt = j != i && IsSamePunkt(alle[i], alle[j]);
        if (doppelt)
            alle.erase(alle.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    punkte = std::move(alle);
}

bool TFlaeche::GetPunkteAufGerade(const RRaumgerade& gerade, RPunkt& erster, RPunkt& letzter)
{
    std::vector<RPunkt> punkte;
    kantenSchnittpunkte(gerade, punkte);
    if (punkte.empty())
        return false;
    if (punkte.size() == 1) {
        erster = punkte.front();
        return false;
    }
    std::stable_sort(punkte.begin(), punkte.end(), vorher);
    erster = punkte.front();
    letzter = punkte.back();
    return true;
}

void TFlaeche::GetSchwerpunkt(RPunkt& mitte) const
{
    PunkteArray p;
    GetPunkteArray(p);
    if (p.size() == 3)
        CalcDreieckSchwerpunkt(p[0], p[1], p[2], mitte);
    else if (p.size() == 4)
        CalcViereckSchwerpunkt(p[0], p[1], p[2], p[3], mitte);
    else
        mitte = CalcBoxMitte(p);
}
