// Solving a flat roof: the walls are rebuilt between the crossings of their
// axis lines, the flat-roof area follows the walls (inside the parapets),
// and each parapet gets its inner face, crown and, beside a wall of another
// kind, an end face that is merged into that wall.
#include "building/Flachdach.h"

#include "cad/Flachdachflaeche.h"
#include "cad/Flachdachwand.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/qivStreams.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

// A line in plan: a point and a direction.
struct Planlinie {
    // The Z of p matters too: schnitt gives the crossing the height of its first line.
    RPunkt p;
    RPunkt d;
};

// Where two lines meet in plan; none for parallel lines.
std::optional<RPunkt> schnitt(const Planlinie& a, const Planlinie& b)
{
    // n is the cross product of the directions and shrinks to 0 as the lines become parallel.
    // Measuring it against both lengths makes the limit one of angle, so long and short walls are
    // judged alike.
    const double n = a.d.X * b.d.Y - a.d.Y * b.d.X;
    const double la = std::hypot(a.d.X, a.d.Y), lb = std::hypot(b.d.X, b.d.Y);
    if (la < 1e-12 || lb < 1e-12 || std::fabs(n) < 1e-9 * la * lb)
        return std::nullopt;
    // t counts in lengths of a.d: a from (0,0) along (4,0) and b from (3,-1) along (0,2) give n =
    // 8 and t = 6/8, so they meet at (3,0). t has no limits, so the crossing may lie beyond a
    // wall's end.
    const double t = ((b.p.X - a.p.X) * b.d.Y - (b.p.Y - a.p.Y) * b.d.X) / n;
    return RPunkt{a.p.X + t * a.d.X, a.p.Y + t * a.d.Y, a.p.Z};
}

RPunkt mitZ(RPunkt p, double z)
{
    p.Z = z;
    return p;
}

RPunkt verschoben(const RPunkt& p, const RPunkt& v, double s)
{
    // s is a distance only if v has length 1, as innen does.
    return {p.X + v.X * s, p.Y + v.Y * s, p.Z + v.Z * s};
}

TKantentyp kantentypFuer(TFlachdachWandTyp typ)
{
    switch (typ) {
    case fdwtOrtgang: return ktOrtgang;
    case fdwtTraufe: return ktTraufe;
    // Every other kind, the parapet among them, ends up here.
    default: return ktWandlagerkehle;
    }
}

void setzeEcken(TFlaeche& f, const std::vector<RPunkt>& ecken)
{
    // Corners are appended, so an area that is to hold just these must be empty before.
    for (const RPunkt& p : ecken)
        f.Add(new TPunkt(p.X, p.Y, p.Z, false));
}

// One wall with what the solve needs of its neighbours.
struct Wandlage {
    TFlachdachwand* wand;
    Planlinie achse;
    RPunkt innen; // unit vector in plan towards the roof
};

// A temporary face of a parapet: its sub-type, name and the parapet's values.
std::unique_ptr<TFlachdachwand> attikateil(const TFlachdachwand& w, TInternalType unterTyp, bool option1,
                                           const QString& name, const std::vector<RPunkt>& ecken)
{
    auto teil = std::make_unique<TFlachdachwand>();
    teil->Typ = ftWand;
    teil->UnterTyp = unterTyp;
    // Temp marks the face as a product of solving, and the next run frees it by this flag. option1
    // is true only for end faces, which the merge at the end recognises by it.
    teil->Temp = true;
    teil->SetOption1(option1);
    teil->Name = name;
    teil->Ursprungsname = name;
    teil->Attikabreite = w.Attikabreite;
    teil->Attikahoehe = w.Attikahoehe;
    teil->Randausbildung = w.Randausbildung;
    teil->AttikahoeheBelag = w.AttikahoeheBelag;
    setzeEcken(*teil, ecken);
    teil->CalcLage(false);
    return teil;
}

bool hatEckeBei(const TFlaeche& f, const RPunkt& p)
{
    if (f.FindEckpunkt(p))
        return true;
    return f.Count() >= 2 && f.FindKantenstartBei(p);
}

} // namespace

// Works in stages that build on each other: sort the walls, find the inside, rebuild each wall,
// then add, split and merge the parts. New faces wait in teile and area until all walls are done.
// Both parameters have no effect here.
void TFlachDach::IntersectFlaechen(bool, bool)
{
    // 1. The previous result goes.
    FreeThat([](TQivPersistent* c) {
        auto* f = dynamic_cast<TFlaeche*>(c);
        return f && (f->Typ == ftFlachdach || f->Temp);
    });
    // Neighbours are taken by index below, so the walls must stand in chain order first.
    SortWaende();
    std::vector<Wandlage> waende;
    for (int i = 0; i < Count(); ++i) {
        auto* w = dynamic_cast<TFlachdachwand*>(Child(i));
        if (!w) {
            WriteLog(Format(QStringLiteral("Flachdach: Objekt %d ist keine Flachdachwand und wird übergangen"), {i}),
                     llWarnung);
            continue;
        }
        // The axis comes from pt1 and pt2, not from the outline, which is cleared further down.
        const RPunkt a = w->pt1->GetPosition(), b = w->pt2->GetPosition();
        waende.push_back({w, {a, CalcVektor(a, b)}, {}});
    }
    const int n = int(waende.size());
    // Fewer than three walls enclose nothing. The previous result is already gone by now and no
    // new one takes its place.
    if (n < 3)
        return;
    // The inside is on the left of a counter-clockwise chain of axis
    // crossings; each wall runs from its crossing with the previous one.
    std::vector<std::optional<RPunkt>> start(size_t(n), std::nullopt);
    // start[i] is where wall i meets its predecessor. Adding n before the modulo keeps wall 0 from
    // asking for index -1.
    for (int i = 0; i < n; ++i)
        start[size_t(i)] = schnitt(waende[size_t((i + n - 1) % n)].achse, waende[size_t(i)].achse);
    // Twice the signed area by the shoelace sum. A 10 by 10 square running counter-clockwise from
    // (0,0) gives 200; the other way round it gives -200 and seite becomes -1. A missing crossing
    // drops out of the sum.
    double flaeche2 = 0;
    for (int i = 0; i < n; ++i) {
        const auto& x = start[size_t(i)];
        const auto& y = start[size_t((i + 1) % n)];
        if (x && y)
            flaeche2 += x->X * y->Y - y->X * x->Y;
    }
    const double seite = flaeche2 >= 0 ? 1 : -1;
    for (int i = 0; i < n; ++i) {
        Wandlage& l = waende[size_t(i)];
        const auto& x = start[size_t(i)];
        const auto& y = start[size_t((i + 1) % n)];
        // The direction between the crossings follows the chain whichever way round pt1 and pt2
        // stand; the axis direction is only the fallback.
        const RPunkt d = x && y ? CalcVektor(*x, *y) : l.achse.d;
        const double len = std::hypot(d.X, d.Y);
        // A quarter turn to the left, flipped by seite: in the square above the wall along (10,0)
        // gets (0,1), which points at the roof.
        l.innen = len > 0 ? RPunkt{-d.Y / len * seite, d.X / len * seite, 0} : RPunkt{};
    }
    auto innenlinie = [](const Wandlage& l) {
        return Planlinie{verschoben(l.achse.p, l.innen, l.wand->Attikabreite), l.achse.d};
    };

    auto area = std::make_unique<TFlachdachflaeche>();
    std::vector<std::unique_ptr<TFlachdachwand>> teile;
    const double z0 = OberkanteTragdecke;
    for (int i = 0; i < n; ++i) {
        const Wandlage& L = waende[size_t(i)];
        const Wandlage& LP = waende[size_t((i + n - 1) % n)];
        const Wandlage& LN = waende[size_t((i + 1) % n)];
        TFlachdachwand& W = *L.wand;
        const TFlachdachwand& P = *LP.wand;
        const TFlachdachwand& N = *LN.wand;
        W.Clear();
        // The wall's own axis comes first in both calls, so both crossings take the height of its
        // pt1.
        const auto x = schnitt(L.achse, LP.achse);
        const auto y = schnitt(L.achse, LN.achse);
        if (!x || !y) {
            JournalMessageDlg(Translate(x ? QStringLiteral("Die Wand kann keinen Schnittpunkt mit der rechts "
                                                           "benachbarten Wand finden")
                                          : QStringLiteral("Die Wand kann keinen Schnittpunkt mit der links "
                                                           "benachbarten Wand finden")),
                              TMsgDlgType::mtError, mbCancel);
            // This wall stays without corners, but the others are still built.
            continue;
        }
        const RPunkt F = *x, G = *y;
        const RPunkt A = mitZ(F, z0), B = mitZ(G, z0);
        const bool attika = W.Wandtyp == fdwtAttika;
        auto ecke = [&](const RPunkt& p, TKantentyp typ, bool nehmen) {
            if (!nehmen || hatEckeBei(*area, p))
                return;
            auto* e = new TPunkt(p.X, p.Y, p.Z, false);
            e->SetAutoKantentyp(typ);
            e->Kantentyp = typ;
            area->Add(e);
        };
        // A corner carries the kind of the wall that follows it: A that of W, B that of N. Beside
        // a parapet, a wall of another kind leaves the shared corner to it, because the parapet
        // moves it inwards and a second one at the old place would not be recognised as a
        // duplicate.
        ecke(A, kantentypFuer(W.Wandtyp), attika || P.Wandtyp != fdwtAttika);
        ecke(B, kantentypFuer(N.Wandtyp), attika || N.Wandtyp != fdwtAttika);
        if (!attika) {
            // With the deck at 3.00 and a connection height of 0.15 this wall rises to 3.15 and
            // keeps corners at deck level as well. The other kinds end at the deck.
            if (W.Wandtyp == fdwtAufGWand)
                setzeEcken(W, {G, B, mitZ(B, z0 + W.Anschlusshoehe), mitZ(A, z0 + W.Anschlusshoehe), A, F});
            else
                setzeEcken(W, {G, B, A, F});
            continue;
        }
        const double h = W.Attikahoehe, w = W.Attikabreite;
        const RPunkt O1 = A, O2 = B;
        RPunkt T1 = mitZ(O1, z0 + h), T2 = mitZ(O2, z0 + h);
        const Planlinie aussen{O1, CalcVektor(O1, O2)};
        std::optional<RPunkt> S1, S2;
        // A higher neighbour shows its end in this outer face. With the deck at 3.0, h = 0.3 and
        // 0.5 next door, T1 and S1 go to 3.5; at S1, where the neighbour's inner line meets this
        // face, the edge drops to 3.3.
        if (P.Wandtyp == fdwtAttika && P.Attikahoehe > h)
            if (auto s = schnitt(aussen, innenlinie(LP))) {
                S1 = mitZ(*s, z0 + P.Attikahoehe);
                T1.Z = z0 + P.Attikahoehe;
            }
        if (N.Wandtyp == fdwtAttika && N.Attikahoehe > h)
            if (auto s = schnitt(aussen, innenlinie(LN))) {
                S2 = mitZ(*s, z0 + N.Attikahoehe);
                T2.Z = z0 + N.Attikahoehe;
            }
        RPunkt I1 = verschoben(O1, L.innen, w), I2 = verschoben(O2, L.innen, w);
        const Planlinie innen{I1, CalcVektor(I1, I2)};
        // Between two parapets the inner faces meet where their inner lines cross. With any other
        // neighbour the inner face runs as far as that wall's axis.
        if (auto s = schnitt(innen, P.Wandtyp == fdwtAttika ? innenlinie(LP) : LP.achse))
            I1 = mitZ(*s, I1.Z);
        if (auto s = schnitt(innen, N.Wandtyp == fdwtAttika ? innenlinie(LN) : LN.achse))
            I2 = mitZ(*s, I2.Z);
        // The roof area ends at the inner faces, so its corners move in from the axis crossings.
        // Two adjoining parapets can each bring the shared corner to the same place; stage 5
        // removes the duplicate.
        if (TPunkt* e = area->FindEckpunkt(O1))
            e->SetPosition(I1);
        if (TPunkt* e = area->FindEckpunkt(O2))
            e->SetPosition(I2);
        RPunkt J1 = mitZ(I1, z0 + h), J2 = mitZ(I2, z0 + h);
        std::vector<RPunkt> anfang, ende; // R, Q at each end beside a lower parapet
        // Beside a lower parapet the inner face continues above that neighbour's crown out to its
        // axis. With the deck at 3.0, h = 0.5 and 0.3 next door, J1 moves out at 3.5 and the step
        // runs back to I1 at 3.3. Equal heights need no step.
        if (P.Wandtyp == fdwtAttika && P.Attikahoehe < h)
            if (auto s = schnitt({J1, CalcVektor(J1, J2)}, LP.achse)) {
                J1 = mitZ(*s, J1.Z);
                anfang = {mitZ(J1, z0 + P.Attikahoehe), mitZ(I1, z0 + P.Attikahoehe)};
            }
        if (N.Wandtyp == fdwtAttika && N.Attikahoehe < h)
            if (auto s = schnitt({J2, CalcVektor(J2, J1)}, LN.achse)) {
                J2 = mitZ(*s, J2.Z);
                ende = {mitZ(I2, z0 + N.Attikahoehe), mitZ(J2, z0 + N.Attikahoehe)};
            }
        // The outline goes round once: up at I2, along the top to J1 and down at I1. The steps
        // must sit in just these places, or it would cross itself.
        std::vector<RPunkt> innenflaeche{I2};
        innenflaeche.insert(innenflaeche.end(), ende.begin(), ende.end());
        innenflaeche.insert(innenflaeche.end(), {J2, J1});
        innenflaeche.insert(innenflaeche.end(), anfang.begin(), anfang.end());
        innenflaeche.push_back(I1);
        teile.push_back(attikateil(W, itAttikaInnen, false, Translate(QStringLiteral("Attika Innenwand")),
                                   innenflaeche));
        // T1 and T2 may have been raised to a higher neighbour. The crown stays at this parapet's
        // own height and then ends at S1u or S2u.
        const RPunkt S1u = S1 ? mitZ(*S1, z0 + h) : RPunkt{}, S2u = S2 ? mitZ(*S2, z0 + h) : RPunkt{};
        teile.push_back(attikateil(W, itAttikaKrone, false, Translate(QStringLiteral("Attika Krone")),
                                   {J1, J2, S2 ? S2u : T2, S1 ? S1u : T1}));
        // No parapet continues here, so the cross-section is closed by an end face. Option1
        // together with itNone marks it for stage 8.
        if (P.Wandtyp != fdwtAttika)
            teile.push_back(attikateil(W, itNone, true, QString(), {I1, O1, T1, J1}));
        if (N.Wandtyp != fdwtAttika)
            teile.push_back(attikateil(W, itNone, true, QString(), {I2, J2, T2, O2}));
        // From the foot G round to F; a higher neighbour adds the step down after T2 or the step
        // up before T1.
        std::vector<RPunkt> aussenwand{G, T2};
        if (S2)
            aussenwand.insert(aussenwand.end(), {*S2, S2u});
        if (S1)
            aussenwand.insert(aussenwand.end(), {S1u, *S1});
        aussenwand.insert(aussenwand.end(), {T1, F});
        setzeEcken(W, aussenwand);
        W.CalcLage(false);
    }
    // 5. Corners at the position of their successor go.
    for (int i = area->Count() - 1; i >= 0 && area->Count() > 1; --i) {
        TPunkt* e = area->Punkt(i);
        TPunkt* nach = area->Punkt((i + 1) % area->Count());
        if (e && nach && e != nach && e->IsAt(nach->GetPosition()))
            area->DeleteAndFree(i);
    }
    area->CalcLage(false);
    for (auto& t : teile)
        Add(t.release());
    Add(area.release());
    // 7. Self-crossing walls are split.
    for (int i = 0, anzahl = Count(); i < anzahl; ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(Child(i)); f && !f->Temp)
            TeileVerschraenkteWand(*f);
    // 8. End faces become part of the wall in whose plane they lie.
    for (int i = Count() - 1; i >= 0; --i) {
        auto* e = dynamic_cast<TFlaeche*>(Child(i));
        if (!e || !e->GetOption1() || !e->Temp || e->UnterTyp != itNone)
            continue;
        REbene ee;
        e->GetEbene(ee);
        // The first wall that lies in the same plane and shares a corner takes the face. The plane
        // alone would also match a distant wall in line with it.
        for (int j = 0; j < Count(); ++j) {
            auto* o = dynamic_cast<TFlaeche*>(Child(j));
            if (!o || o == e || o->Typ != ftWand)
                continue;
            REbene eo;
            o->GetEbene(eo);
            bool gemeinsam = false;
            for (int k = 0; k < e->Count() && !gemeinsam; ++k)
                if (auto* p = dynamic_cast<TPunkt*>(e->Child(k)))
                    gemeinsam = o->FindEckpunkt(p->GetPosition()) != nullptr;
            if (gemeinsam && IsSameEbene(ee, eo)) {
                e->VereinigeMit(*o);
                break;
            }
        }
        // The end face goes whether or not a wall took it. Running from the end keeps the indexes
        // still to come usable.
        DeleteAndFree(IndexOf(e));
    }
    SaveOriginalFlaechen();
}

std::function<TFlachdachwand*(TCADBase& ueberlauf, TCADBase& waende)> NotueberlaufAttikaHook;

bool IstNotueberlauf(const TCADBase& objekt)
{
    // While no class is registered under this name the answer is false for every object.
    const TQivPersistentClass* klasse = FindStreamClassByName(QLatin1String(NotueberlaufKlasse));
    return klasse && objekt.ClassType().InheritsFrom(*klasse);
}

int TFlachDach::ZaehleNotueberlaeufe(TFlachdachwand* wand)
{
    TCADBase* teile = GetDachsystemteile();
    if (!wand || !teile || !NotueberlaufAttikaHook)
        return 0;
    int n = 0;
    for (int i = 0; i < teile->Count(); ++i)
        if (TCADBase* teil = teile->Child(i); teil && IstNotueberlauf(*teil) && NotueberlaufAttikaHook(*teil, *this) == wand)
            ++n;
    return n;
}

int TFlachDach::EntferneNotueberlaeufe(TFlachdachwand* wand)
{
    TCADBase* teile = GetDachsystemteile();
    if (!wand || !teile || !NotueberlaufAttikaHook)
        return 0;
    int n = 0;
    // Backwards, since deleting moves the later parts down by one.
    for (int i = teile->Count() - 1; i >= 0; --i)
        if (TCADBase* teil = teile->Child(i); teil && IstNotueberlauf(*teil) && NotueberlaufAttikaHook(*teil, *this) == wand) {
            teile->DeleteAndFree(i);
            ++n;
        }
    if (n > 0)
        SetModified(true);
    return n;
}

bool TFlachDach::AendereWand(TFlachdachwand* wand, const TFlachdachwandEigenschaften& eigenschaften)
{
    // IndexOf accepts only a direct child, so a wall of another building is refused before
    // anything changes.
    if (!wand || IndexOf(wand) < 0)
        return false;
    // Overflows go when the wall becomes something other than a parapet. The comparison needs the
    // old Wandtyp, so this must run before SetEigenschaften.
    if (eigenschaften.Wandtyp != fdwtAttika && eigenschaften.Wandtyp != wand->Wandtyp)
        EntferneNotueberlaeufe(wand);
    wand->SetEigenschaften(eigenschaften);
    SaveOriginalFlaechen();
    Ausmitteln();
    SetModified(true);
    return true;
}

void TFlachDach::TeileVerschraenkteWand(TFlaeche& c)
{
    const int n = c.Count();
    // Three corners cannot cross themselves. In a crossed outline the halves turn opposite ways
    // and can cancel to exactly 0.
    if (n < 4 || c.GetMenge(true) != 0)
        return;
    for (int i = 0; i < n; ++i) {
        const RPunkt a = c.Punkt(i)->GetPosition(), b = c.Punkt((i + 1) % n)->GetPosition();
        for (int k = 0; k < n; ++k) {
            if (k == i)
                continue;
            RPunkt x;
            // Neighbouring edges meet in an end of edge i; the two IsSamePunkt tests keep that
            // from counting as a crossing.
            if (!IntersectGeraden(CalcGerade(a, b), CalcGerade(c.Punkt(k)->GetPosition(),
                                                               c.Punkt((k + 1) % n)->GetPosition()), x)
                || !IsPunktZwischen(x, a, b) || IsSamePunkt(x, a) || IsSamePunkt(x, b))
                continue;
            // The clone brings the wall's properties; its corners are dropped and the crossing
            // becomes the first one.
            std::unique_ptr<TCADBase> kopieBasis(c.Clone());
            auto* kopie = static_cast<TFlaeche*>(kopieBasis.get());
            kopie->Clear();
            kopie->Add(new TPunkt(x.X, x.Y, x.Z, false));
            // The corners from the edge's end up to k move into the copy.
            const int anzahl = (k - i + n) % n;
            // With corners 0 to 3, i = 0 and k = 2, corners 1 and 2 move over: the copy becomes x,
            // 1, 2 and the wall 0, x, 3. Extract closes the gap, so the same index then yields the
            // next corner.
            for (int m = 0; m < anzahl; ++m) {
                const int index = (i + 1) % c.Count();
                kopie->Add(c.Extract(index));
                // Taking corner 0 shifts the start of edge i down by one as well.
                if (index == 0)
                    --i;
            }
            c.Insert((i + 1) % (c.Count() + 1), new TPunkt(x.X, x.Y, x.Z, false));
            c.CalcLage(false);
            kopie->CalcLage(false);
            // As a temporary area it is freed when the next solve begins.
            kopie->Temp = true;
            Add(kopieBasis.release());
            return;
        }
    }
}
