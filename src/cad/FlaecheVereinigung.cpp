// Merging two coplanar areas of one kind that touch along an edge or
// overlap: afterwards either nothing changed, or A is empty and B holds the
// union, or (the same outline run both ways) both are empty.

#include "cad/Flachdachwand.h"
#include "cad/Flaeche.h"

#include <algorithm>

namespace {

// Unites two outlines by breaking both into segments, discarding those that lie inside the union
// and chaining the rest into one loop. VereinigeMit first settles the simple cases, the same
// corners or one area within the other, by moving corners and openings. Otherwise it lets
// kontakte, teile and kanten work on clones, so a pair given up at that stage stays as it was. The
// union is written into the argument, whose openings vereinigeFehlflaechen then merges among
// themselves by the same method.
struct Segment {
    RPunkt a, b;
};

bool darfVereinigen(const TFlaeche& f)
{
    auto* wand = dynamic_cast<const TFlachdachwand*>(&f);
    return !wand || !wand->Temp || wand->GetOption1();
}

bool alleEckenIn(TFlaeche& innen, TFlaeche& aussen)
{
    for (int i = 0; i < innen.Count(); ++i)
        if (const TPunkt* p = innen.Punkt(i); p && !aussen.PunktInFlaeche(p->GetPosition(), false))
            return false;
    return true;
}

bool liegtIn(TFlaeche& innen, TFlaeche& aussen)
{
    // Corners alone do not prove containment: they may all lie in aussen while the area between
    // them spans a notch of its outline.
    return alleEckenIn(innen, aussen) && aussen.PunktInFlaeche(innen.GetInnenpunkt(), false);
}

void uebernimmFehlflaechen(TFlaeche& von, TFlaeche& nach)
{
    while (von.Fehlflaechen->Count() > 0)
        nach.Fehlflaechen->Add(von.Fehlflaechen->Extract(0));
}

bool zwischen(const RPunkt& p, const RPunkt& a, const RPunkt& b)
{
    return IsPunktZwischen(p, a, b);
}

void merke(std::vector<RPunkt>& l, const RPunkt& p)
{
    if (std::none_of(l.begin(), l.end(), [&](const RPunkt& q) { return IsSamePunkt(p, q); }))
        l.push_back(p);
}

bool hat(const std::vector<RPunkt>& l, const RPunkt& p)
{
    return std::any_of(l.begin(), l.end(), [&](const RPunkt& q) { return IsSamePunkt(p, q); });
}

std::vector<RPunkt> ecken(const TFlaeche& f)
{
    std::vector<RPunkt> r;
    f.GetPunkteArray(r);
    return r;
}

// The contact events of the two outlines (N) and the split points (L).
int kontakte(const std::vector<RPunkt>& ka, const std::vector<RPunkt>& kb, std::vector<RPunkt>& l)
{
    // A corner resting on an edge of the other outline is met twice, as the end of one edge and
    // the start of the next, and a crossing adds 2 at once. An odd total therefore points to
    // tolerance tests that disagreed, and VereinigeMit gives up.
    int n = 0;
    for (size_t i = 0; i < ka.size(); ++i) {
        const RPunkt& c = ka[i];
        const RPunkt& c2 = ka[(i + 1) % ka.size()];
        for (size_t j = 0; j < kb.size(); ++j) {
            const RPunkt& d = kb[j];
            const RPunkt& d2 = kb[(j + 1) % kb.size()];
            for (const RPunkt& e : {c, c2})
                if (IsSamePunkt(e, d) || IsSamePunkt(e, d2))
                    ++n;
            auto aufKante = [&](const RPunkt& p, const RPunkt& s, const RPunkt& t) {
                if (zwischen(p, s, t)) {
                    ++n;
                    merke(l, p);
                }
            };
            aufKante(c, d, d2);
            aufKante(c2, d, d2);
            aufKante(d, c, c2);
            aufKante(d2, c, c2);
            RPunkt x;
            if (IntersectGeraden(CalcGerade(c, c2), CalcGerade(d, d2), x) && zwischen(x, c, c2)
                && zwischen(x, d, d2) && !hat(l, x)) {
                n += 2;
                l.push_back(x);
            }
        }
    }
    return n;
}

// Makes the contact points corners, so that stretches shared by both outlines become equal
// segments. If A has an edge from 0 to 4 and B one from 1 to 3 on the same line, A's becomes 0-1,
// 1-3 and 3-4, and 1-3 matches B's.
void teile(TFlaeche& k, const std::vector<RPunkt>& l)
{
    for (const RPunkt& s : l) {
        if (k.FindEckpunkt(s))
            continue;
        if (TPunkt* start = k.FindKantenstartBei(s))
            k.Insert(k.IndexOf(start) + 1, new TPunkt(s, false));
    }
}

void kanten(const TFlaeche& k, std::vector<Segment>& e)
{
    const std::vector<RPunkt> p = ecken(k);
    for (size_t i = 0; i < p.size(); ++i)
        e.push_back({p[i], p[(i + 1) % p.size()]});
}

bool gleich(const Segment& x, const Segment& y)
{
    return (IsSamePunkt(x.a, y.a) && IsSamePunkt(x.b, y.b)) || (IsSamePunkt(x.a, y.b) && IsSamePunkt(x.b, y.a));
}

// The point turned by 90 degrees about m within the plane of the frame.
RPunkt quer(const RPunkt& p, const RPunkt& m, const TFlaeche& rahmen)
{
    // With pt1 as origin the turns of the frame are undone one by one, Gamma first, so that the
    // quarter turn happens in the flat plane.
    const RPunkt o = rahmen.pt1->GetPosition();
    auto flach = [&](RPunkt q) {
        q = {q.X - o.X, q.Y - o.Y, q.Z - o.Z};
        q = DrehePosition(q, {}, 0, 0, DegToRad(-rahmen.Gamma));
        q = DrehePosition(q, {}, 0, DegToRad(-rahmen.Beta), 0);
        return DrehePosition(q, {}, DegToRad(-rahmen.Alpha), 0, 0);
    };
    RPunkt q = DrehePosition(flach(p), flach(m), 0, 0, DegToRad(90));
    q = DrehePosition(q, {}, DegToRad(rahmen.Alpha), DegToRad(rahmen.Beta), DegToRad(rahmen.Gamma));
    return {q.X + o.X, q.Y + o.Y, q.Z + o.Z};
}

// An outline passing a point twice (two areas meeting at a corner besides
// their common edge) is no area's: such a pair stays apart.
bool beruehrtSich(const std::vector<Segment>& e)
{
    for (const Segment& s : e)
        for (const RPunkt& p : {s.a, s.b}) {
            const auto n = std::count_if(e.begin(), e.end(), [&](const Segment& t) {
                return IsSamePunkt(p, t.a) || IsSamePunkt(p, t.b);
            });
            if (n > 2)
                return true;
        }
    return false;
}

} // namespace

void TFlaeche::VereinigeMit(TFlaeche& b)
{
    TFlaeche& a = *this;
    if (&a == &b || !a.Ueberschneidet(&b) || a.Typ != b.Typ || a.Count() == 0 || b.Count() == 0
        || !darfVereinigen(a) || !darfVereinigen(b))
        return;

    // The same corners: the same run merges A into B, the opposite run empties both.
    bool alleGleich = true;
    // s becomes the corner of B lying on A's first one, s2 its successor in B. For A = P, Q, R and
    // B = Q, R, P, s2 is Q like A's second corner: the same run, left to the tests below. For B =
    // R, Q, P it is R, and both are emptied.
    const TPunkt *s = nullptr, *s2 = nullptr;
    for (int i = 0; i < b.Count() && alleGleich; ++i) {
        const TPunkt* p = b.Punkt(i);
        if (!p || !a.FindEckpunkt(p->GetPosition()))
            alleGleich = false;
        else if (a.Punkt(0) && p->SameAs(a.Punkt(0))) {
            s = p;
            s2 = b.Punkt((i + 1) % b.Count());
        }
    }
    if (alleGleich && a.Count() == b.Count()) {
        const bool gleicherLauf = s && a.Count() > 1 && a.Punkt(0)->SameAs(s) && a.Punkt(1)->SameAs(s2);
        if (!gleicherLauf) {
            a.Clear();
            b.Clear();
            return;
        }
    }

    if (liegtIn(a, b)) {
        uebernimmFehlflaechen(a, b);
        a.Clear();
        return;
    }
    if (liegtIn(b, a)) {
        // B has to end up as the union, so it takes over A's corners in their order and keeps its
        // own openings.
        b.Clear();
        while (a.Count() > 0)
            b.Add(a.Extract(0));
        uebernimmFehlflaechen(a, b);
        b.CalcLage(false);
        return;
    }

    std::unique_ptr<TFlaeche> ka(static_cast<TFlaeche*>(a.Clone()));
    std::unique_ptr<TFlaeche> kb(static_cast<TFlaeche*>(b.Clone()));
    std::vector<RPunkt> l;
    if (kontakte(ecken(*ka), ecken(*kb), l) % 2 != 0)
        return;
    teile(*ka, l);
    teile(*kb, l);

    std::vector<Segment> e;
    kanten(*ka, e);
    kanten(*kb, e);
    // Of two equal segments only one is erased, as the other then has no partner left. The next
    // loop decides on that one: it goes if the areas lie on opposite sides of it and stays if both
    // lie on the same side.
    for (size_t i = 0; i < e.size();) {
        bool doppelt = false;
        for (size_t j = 0; j < e.size() && !doppelt; ++j)
            doppelt = j != i && gleich(e[i], e[j]);
        if (doppelt)
            e.erase(e.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    const size_t n = e.size();
    for (size_t i = 0; i < e.size();) {
        const RPunkt m = CalcMitte(e[i].a, e[i].b);
        int seiten = 0;
        // The quarter turn, taken once from the direction of b and once from that of a, gives a
        // probe on each side. Segments covered on both sides are inside the union.
        for (const RPunkt& ziel : {e[i].b, e[i].a}) {
            const RPunkt p = quer(CalcPunktAufStrecke(m, ziel, 0.001), m, *ka);
            if (a.PunktInFlaeche(p, false) || b.PunktInFlaeche(p, false))
                ++seiten;
        }
        if (seiten == 2)
            e.erase(e.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    ka.reset();
    kb.reset();
    // n was taken after the doubles went, so an equal size means that no segment lay inside the
    // union.
    if (e.size() == n || e.empty() || beruehrtSich(e))
        return;

    // The boundary loop through the first segment; other loops are dropped.
    a.Clear();
    b.Clear();
    std::vector<RPunkt> umriss{e.front().a, e.front().b};
    for (bool weiter = true; weiter;) {
        weiter = false;
        for (const Segment& seg : e) {
            const RPunkt& letzte = umriss.back();
            // Segments are followed either way round, since the outlines may run in opposite
            // directions. Refusing points already in the chain ends the walk at its start.
            if (IsSamePunkt(seg.a, letzte) && !hat(umriss, seg.b)) {
                umriss.push_back(seg.b);
                weiter = true;
                break;
            }
            if (IsSamePunkt(seg.b, letzte) && !hat(umriss, seg.a)) {
                umriss.push_back(seg.a);
                weiter = true;
                break;
            }
        }
    }
    for (const RPunkt& p : umriss)
        b.Add(new TPunkt(p, false));
    // Removes corners lying straight between their neighbours, such as leftover split points.
    // Neighbours wrap around: of 5 corners, corner 0 is tested between 4 and 1. After a deletion i
    // stays, because the next corner has moved up.
    for (int i = 0; i < b.Count() && b.Count() > 3;) {
        const int k = b.Count();
        const TPunkt* p = b.Punkt(i);
        if (p->IsBetween(b.Punkt((i + k - 1) % k), b.Punkt((i + 1) % k)))
            b.DeleteAndFree(i);
        else
            ++i;
    }
    b.OrdneStartpunkt();
    b.CalcLage(false);
    uebernimmFehlflaechen(a, b);
    b.vereinigeFehlflaechen();
}

void TFlaeche::vereinigeFehlflaechen()
{
    // Only neighbours in the list are tried. A merge empties x, so the pass stops, empty entries
    // are freed and the list is tried again from the start; each repeat has fewer entries, which
    // ends the loop.
    for (bool weiter = true; weiter;) {
        bool ungestoert = true;
        for (int i = 0; i + 1 < Fehlflaechen->Count() && ungestoert; ++i) {
            auto* x = dynamic_cast<TFlaeche*>(Fehlflaechen->Child(i));
            auto* y = dynamic_cast<TFlaeche*>(Fehlflaechen->Child(i + 1));
            if (!x || !y)
                continue;
            x->VereinigeMit(*y);
            if (x->Count() == 0)
                ungestoert = false;
        }
        weiter = !ungestoert;
        if (weiter)
            Fehlflaechen->FreeThat([](TQivPersistent* o) {
                auto* f = dynamic_cast<TFlaeche*>(o);
                return f && f->Count() == 0;
            });
    }
}
