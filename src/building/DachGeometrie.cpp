// The geometric queries of a building: footprint, outline along the outer
// roof edges, the inside test, the horizontal section and the pieces of
// visible boarding.

#include "building/Dach.h"

#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"

#include <optional>
#include "foundation/Languages.h"
#include "project/Projekt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Accepts null, so the result of a dynamic_cast can be passed in directly. Flat roofs count here,
// unlike in the boarding code below, which asks for ftDach alone.
bool istDachflaeche(const TFlaeche* f)
{
    return f && (f->Typ == ftDach || f->Typ == ftFlachdach);
}

// The unit normal of a tilted area; false for a level one (or none).
bool schraegeNormale(const TFlaeche& f, RPunkt& n)
{
    REbene e;
    f.GetEbene(e);
    const double l = std::sqrt(e.A * e.A + e.B * e.B + e.C * e.C);
    // The limits scale with the length of the normal, so planes stored with long or short normals
    // are judged alike. The form !(l > 0) turns away NaN as well as zero. When the answer is
    // false, n is left untouched.
    if (e.Typ == etWrong || !(l > 0) || (std::abs(e.A) <= 1e-9 * l && std::abs(e.B) <= 1e-9 * l))
        return false;
    // For A=3, B=0, C=4 the length is 5 and the result (0.6, 0, 0.8).
    n = {e.A / l, e.B / l, e.C / l};
    return true;
}

// A building's heights are taken along its vertical: square to its walls,
// which stand square on its floor also when the building is tilted. The
// plumb line when the walls stand upright or no two of them cross.
struct Hoehenmass {
    // Has unit length and points upwards. The defaults stand whenever the constructor finds no
    // usable pair of walls.
    RPunkt Oben{0, 0, 1};
    bool Lotrecht = true;

    // The cross product of two wall normals is square to both, so it runs along both walls: that
    // is the building's vertical. The first pair that isn't nearly parallel decides, and later
    // pairs are not looked at.
    explicit Hoehenmass(TCADBase& originale)
    {
        std::vector<RPunkt> normalen;
        for (int i = 0; i < originale.Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(originale.Child(i)); f && f->Typ == ftWand) {
                REbene e;
                f->GetEbene(e);
                const double l = std::sqrt(e.A * e.A + e.B * e.B + e.C * e.C);
                if (e.Typ != etWrong && l > 0)
                    normalen.push_back({e.A / l, e.B / l, e.C / l});
            }
        for (size_t i = 0; i < normalen.size(); ++i)
            for (size_t k = i + 1; k < normalen.size(); ++k) {
                const RPunkt& a = normalen[i];
                const RPunkt& b = normalen[k];
                RPunkt c{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
                const double l = std::sqrt(c.X * c.X + c.Y * c.Y + c.Z * c.Z);
                // Both normals have length 1, so l is the sine of the angle between them. Below
                // 0.1, about 5.7 degrees, the direction would be too uncertain and the pair is
                // passed over.
                if (l < 0.1)
                    continue;
                if (std::abs(c.X) <= 1e-9 * l && std::abs(c.Y) <= 1e-9 * l)
                    return;
                // Dividing by a length with the sign of Z makes the vector point up: (0, 0.3,
                // -0.4) has l = 0.5 and s = -0.5, which gives (0, -0.6, 0.8).
                const double s = c.Z < 0 ? -l : l;
                Oben = {c.X / s, c.Y / s, c.Z / s};
                Lotrecht = false;
                return;
            }
    }
    // The value is measured from the origin of coordinates along Oben, so it serves to compare
    // corners with each other, not as a height above the floor.
    double operator()(const TPunkt& p) const
    {
        return Lotrecht ? p.Z : p.X * Oben.X + p.Y * Oben.Y + p.Z * Oben.Z;
    }
};

// The corner has to be one of this wall's own point objects, otherwise the result is null. The
// following corner is tried before the preceding one: with four corners and i = 0 these are 1 and
// then 3, as n - 1 steps forward are one step back.
TPunkt* nachbarAufGleicherHoehe(const TFlaeche& wand, const TPunkt* ecke, const Hoehenmass& hoehe)
{
    const int n = wand.Count();
    const int i = wand.IndexOf(ecke);
    if (i < 0 || n < 2)
        return nullptr;
    for (int schritt : {1, n - 1})
        if (TPunkt* p = wand.Punkt((i + schritt) % n); p && p != ecke && IsEqual(hoehe(*p), hoehe(*ecke)))
            return p;
    return nullptr;
}

} // namespace

// Needs both tests: walls that are all parallel give Hoehenmass no pair, and it then reports plumb
// even if they lean. So the normal of each wall is checked as well; its Z part may be at most a
// millionth of its length. A building without walls counts as upright.
bool TDach::StehtLotrecht()
{
    if (!Hoehenmass(*OriginalFlaechen).Lotrecht)
        return false;
    for (int i = 0; i < OriginalFlaechen->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(OriginalFlaechen->Child(i)); f && f->Typ == ftWand) {
            REbene e;
            f->GetEbene(e);
            const double l = std::sqrt(e.A * e.A + e.B * e.B + e.C * e.C);
            if (e.Typ != etWrong && l > 0 && std::abs(e.C) > 1e-6 * l)
                return false;
        }
    return true;
}

// Drops the point square onto the footprint's plane, which needs at least one corner as its
// anchor. A level footprint just replaces the height. With normal (0.6, 0, 0.8), anchor (0, 0, 0)
// and p = (5, 0, 0), d is 3 and the result (3.2, 0, -2.4), which lies in the plane again.
RPunkt AufGrundriss(const TFlaeche& grundriss, const RPunkt& p)
{
    const RPunkt a = grundriss.Punkt(0)->GetPosition();
    RPunkt n;
    if (!schraegeNormale(grundriss, n))
        return {p.X, p.Y, a.Z};
    const double d = (p.X - a.X) * n.X + (p.Y - a.Y) * n.Y + (p.Z - a.Z) * n.Z;
    return {p.X - d * n.X, p.Y - d * n.Y, p.Z - d * n.Z};
}

// --- footprint ----------------------------------------------------------------------------

TFlaeche* TDach::GetGrundriss()
{
    // The footprint is kept once it has three corners, so later changes to the walls show up here
    // after Grundriss has been cleared. The building still owns the returned area.
    if (Grundriss->Count() >= 3)
        return Grundriss.get();
    Grundriss->Clear();

    std::vector<TFlaeche*> waende;
    TPunkt* start = nullptr;
    TFlaeche* wand = nullptr;
    const Hoehenmass hoehe(*OriginalFlaechen);
    for (int i = 0; i < OriginalFlaechen->Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(OriginalFlaechen->Child(i));
        if (!f || f->Typ != ftWand)
            continue;
        // Tidied before any pointer to a corner of this wall is taken, because start must stay
        // valid through the walk.
        f->BereinigePunkte(false);
        waende.push_back(f);
        // The walk begins at the lowest wall corner, and among equally low ones at the smallest X:
        // of two corners at height 0 with X = 2 and X = 0, the second wins.
        for (int k = 0; k < f->Count(); ++k)
            if (TPunkt* p = f->Punkt(k))
                if (!start || (IsEqual(hoehe(*p), hoehe(*start)) ? p->X < start->X : hoehe(*p) < hoehe(*start))) {
                    start = p;
                    wand = f;
                }
    }
    if (!start)
        return nullptr;

    // Bounded: a walk that never comes back ends after this many corners.
    const int grenze = std::max(Count(), int(waende.size()));
    const RPunkt anfang = start->GetPosition();
    TPunkt* aktuell = start;
    bool gefunden = false;
    while (true) {
        Grundriss->Add(new TPunkt(aktuell->GetPosition(), false));
        // Follows the wall's bottom edge to its other end. Four walls of a rectangle add four
        // corners; the end of the fourth edge is the start again and closes the walk, with
        // gefunden still true from the last change of wall.
        TPunkt* ende = nachbarAufGleicherHoehe(*wand, aktuell, hoehe);
        if (!ende) {
            gefunden = false;
            break;
        }
        if (ende->IsAt(anfang))
            break;
        TFlaeche* naechste = nullptr;
        TPunkt* ecke = nullptr;
        // The next wall is another one with a corner at the same place. Its own point object must
        // be taken over along with it, since the next step looks the corner up by pointer in the
        // new wall.
        for (TFlaeche* w : waende)
            if (w != wand && w->Typ == wand->Typ)
                if ((ecke = w->FindEckpunkt(ende->GetPosition()))) {
                    naechste = w;
                    break;
                }
        gefunden = naechste != nullptr;
        if (!naechste)
            break;
        wand = naechste;
        aktuell = ecke;
        if (aktuell->IsAt(anfang) || Grundriss->Count() >= grenze)
            break;
    }
    // A broken walk leaves nothing behind, so a later call starts afresh.
    if (!gefunden || Grundriss->Count() < 3) {
        Grundriss->Clear();
        return nullptr;
    }
    Grundriss->CalcLage(false);
    Grundriss->PruefeDrehsinn();
    return Grundriss.get();
}

// --- outline -------------------------------------------------------------------------------

QString UmrissOhneAussenkanteText()
{
    return Translate(QStringLiteral("Das Dach ist zu Ende ohne Außenkante?"));
}

namespace {

// The two range tests depend on the order of the enumerators in TKantentyp: a value inserted
// between the limits becomes an outer edge without any change here.
bool istAussenkante(TKantentyp t)
{
    return t == ktTraufe || t == ktPult || t == ktOrtLinks || t == ktOrtRechts
           || (t >= ktWandanschlussLinks && t <= ktWandAnschlussSchraegRechts)
           || (t >= ktSteigTraufeLinks && t <= ktInnenortRechts);
}

// Edge i runs from corner i to the next, the last one back to corner 0. The area needs at least
// one corner because of the modulo.
bool kanteAussen(TFlaeche& f, int i)
{
    const int n = f.Count();
    TPunkt* a = f.Punkt(i);
    TPunkt* b = f.Punkt((i + 1) % n);
    return a && b && istAussenkante(f.GetKantentypZwischen(a->GetPosition(), b->GetPosition()));
}

} // namespace

// Walks from one outer edge to the next, staying on an area as long as it can and changing to
// another where its outer edges end. Umriss is null for a building without areas, an empty list if
// no roof area has an outer edge, and otherwise holds the corners without repeating the first at
// the end.
void TDach::CalcUmriss()
{
    Umriss.reset();
    if (Count() == 0)
        return;
    Umriss = std::make_unique<TCADBase>();

    TFlaeche* flaeche = nullptr;
    int index = -1;
    int eckenGesamt = 0;
    for (int i = 0; i < Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(Child(i));
        if (!f)
            continue;
        // Sums up the corners of walls and other areas too, even after the start is found, because
        // the walk may continue on any of them and this sum is its limit.
        eckenGesamt += f->Count();
        if (flaeche || !istDachflaeche(f) || f->Count() < 3)
            continue;
        for (int k = 0; k < f->Count() && !flaeche; ++k)
            if (kanteAussen(*f, k)) {
                flaeche = f;
                index = k;
            }
    }
    if (!flaeche)
        return;

    const RPunkt anfang = flaeche->Punkt(index)->GetPosition();
    Umriss->Add(new TPunkt(anfang, false));
    // Every outer edge is taken at most once on a walk that closes.
    for (int schritt = 0; schritt <= eckenGesamt; ++schritt) {
        // The end corner of the current edge has the same index as the edge that follows it. With
        // four corners, edge 3 leads to index 0.
        const int naechster = (index + 1) % flaeche->Count();
        TPunkt* ecke = flaeche->Punkt(naechster);
        if (kanteAussen(*flaeche, naechster)) {
            index = naechster;
            if (!ecke->IsAt(anfang))
                Umriss->Add(new TPunkt(ecke->GetPosition(), false));
        } else {
            // The area's next edge is an inner one, so the outline goes on at an area with a
            // corner in the same place from which an outer edge starts. The first match in list
            // order is taken.
            TFlaeche* weiter = nullptr;
            for (int i = 0; i < Count() && !weiter; ++i) {
                auto* f = dynamic_cast<TFlaeche*>(Child(i));
                if (!f)
                    continue;
                for (int k = 0; k < f->Count(); ++k)
                    if (TPunkt* p = f->Punkt(k); p && p->IsAt(ecke->GetPosition()) && kanteAussen(*f, k)) {
                        weiter = f;
                        index = k;
                        break;
                    }
            }
            if (!weiter)
                throw Exception(UmrissOhneAussenkanteText());
            flaeche = weiter;
            Umriss->Add(new TPunkt(flaeche->Punkt(index)->GetPosition(), false));
        }
        if (flaeche->Punkt(index)->IsAt(anfang))
            return;
    }
    throw Exception(UmrissOhneAussenkanteText());
}

// --- inside test ------------------------------------------------------------------------------

bool TDach::ContainsPunkt(const RPunkt& p)
{
    // Dormers test their current areas and their plan; they refine this.
    for (int i = 0; i < OriginalFlaechen->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(OriginalFlaechen->Child(i)); f && f->PunktInFlaeche(p, false))
            return false;
    // Points lying on one of the originals have already been turned away. What remains must stand
    // over the footprint and have no roof between itself and the footprint.
    TFlaeche* grundriss = GetGrundriss();
    if (!grundriss || grundriss->Count() <= 2)
        return false;
    const RPunkt q = AufGrundriss(*grundriss, p);
    if (!grundriss->PunktImInneren(q, false))
        return false;
    RPunkt n;
    // Runs from the foot point square to the footprint and so passes through p as well, also when
    // the building is tilted.
    const RRaumgerade lot =
        schraegeNormale(*grundriss, n) ? CalcGerade(q, {q.X + n.X, q.Y + n.Y, q.Z + n.Z}) : MakeLotrechteGerade(q);
    for (int i = 0; i < OriginalFlaechen->Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(OriginalFlaechen->Child(i));
        if (!istDachflaeche(f))
            continue;
        // A roof crossing between foot point and p puts p above the roof: with the foot at 0 and p
        // at 5, a roof at 4 means outside, while one at 6 does not.
        REbene ebene;
        f->GetEbene(ebene);
        RPunkt x;
        if (ebene.Typ != etWrong && IntersectGeradeEbene(lot, ebene, x) && f->PunktInFlaeche(x, false)
            && IsPunktZwischen(x, q, p))
            return false;
    }
    return true;
}

// --- horizontal section ------------------------------------------------------------------------

namespace {

// The part of the section line within one area, as a line, with the points where other areas'
// lines meet it. Gerade and Knoten are lowered by Raumschnitthoehe, so a point must be raised
// again before it is tested against Flaeche, which is just borrowed.
struct Stueck {
    TFlaeche* Flaeche;
    RRaumgerade Gerade;
    std::vector<RPunkt> Knoten;
};

// Also in lowered coordinates. A and B may be swapped when the edge is joined to a chain.
struct Kante {
    RPunkt A, B;
    TFlaeche* Flaeche;
};

RPunkt angehoben(RPunkt p, double h)
{
    p.Z += h;
    return p;
}

// Rounding each coordinate first keeps tiny differences in X from deciding the order of points
// that really differ in Y. For points on one straight line this gives their order along it.
bool kleinerGerundet(const RPunkt& a, const RPunkt& b)
{
    const double ax = Round4(a.X), bx = Round4(b.X);
    if (ax != bx)
        return ax < bx;
    const double ay = Round4(a.Y), by = Round4(b.Y);
    if (ay != by)
        return ay < by;
    return Round4(a.Z) < Round4(b.Z);
}

std::unique_ptr<TSchnittkante> neueSchnittkante(const Kante& k)
{
    auto kante = std::make_unique<TSchnittkante>();
    kante->Anfang->SetPosition(k.A);
    kante->Ende->SetPosition(k.B);
    kante->Flaeche1 = k.Flaeche;
    return kante;
}

} // namespace

// Cuts the areas with the plane, finds the points where the cut lines meet, and links the
// stretches between them to chains. The caller owns the result, a list holding one list of
// TSchnittkante per chain; fewer than three edges give null. The edges lie lower than the plane by
// Raumschnitthoehe.
std::unique_ptr<TCADBase> TDach::Schnitt(const REbene& ebene)
{
    const double h = Raumschnitthoehe;
    std::vector<Stueck> stuecke;
    for (int i = 0; i < Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(Child(i));
        if (!f || f->Count() < 3)
            continue;
        REbene eigene;
        f->GetEbene(eigene);
        RRaumgerade linie;
        if (eigene.Typ == etWrong || !IntersectEbenen(eigene, ebene, linie))
            continue;
        std::vector<RPunkt> kreuzungen;
        f->SchnittpunkteMitGerade(kreuzungen, linie, false);
        // The middle of two neighbouring crossings tells material from a gap. In an area with a
        // notch and crossings at 0, 2, 5 and 7, the middles 1 and 6 are inside and 3.5 is not,
        // which leaves two pieces.
        for (size_t k = 0; k + 1 < kreuzungen.size(); ++k) {
            if (!f->PunktInFlaeche(CalcMitte(kreuzungen[k], kreuzungen[k + 1]), true))
                continue;
            const RPunkt a = angehoben(kreuzungen[k], -h), b = angehoben(kreuzungen[k + 1], -h);
            if (IsSamePunkt(a, b))
                continue;
            stuecke.push_back({f, CalcGerade(a, b), {}});
        }
    }
    for (size_t i = 0; i < stuecke.size(); ++i)
        for (size_t k = i + 1; k < stuecke.size(); ++k) {
            RPunkt x;
            if (!IntersectGeraden(stuecke[i].Gerade, stuecke[k].Gerade, x))
                continue;
            // The lines can also meet beyond the ends of their pieces, so the point counts only if
            // it lies in both areas, tested at their real height.
            const RPunkt oben = angehoben(x, h);
            if (stuecke[i].Flaeche->PunktInFlaeche(oben, true) && stuecke[k].Flaeche->PunktInFlaeche(oben, true)) {
                stuecke[i].Knoten.push_back(x);
                stuecke[k].Knoten.push_back(x);
            }
        }

    TCADBase* sichtbar = GetSichtschalungsflaechen();
    std::vector<Kante> kanten;
    for (Stueck& s : stuecke) {
        if (s.Knoten.size() < 2)
            continue;
        std::sort(s.Knoten.begin(), s.Knoten.end(), kleinerGerundet);
        for (size_t k = 0; k + 1 < s.Knoten.size(); ++k) {
            const RPunkt a = s.Knoten[k], b = s.Knoten[k + 1];
            if (IsSamePunkt(a, b))
                continue;
            // Two neighbouring points don't guarantee an edge: the stretch between them may leave
            // the area or run inside visible boarding. Its middle decides both.
            const RPunkt mitte = angehoben(CalcMitte(a, b), h);
            bool verdeckt = false;
            for (int i = 0; sichtbar && i < sichtbar->Count() && !verdeckt; ++i)
                if (auto* stueck = dynamic_cast<TFlaeche*>(sichtbar->Child(i)))
                    verdeckt = stueck->PunktImInneren(mitte, false);
            if (verdeckt || !s.Flaeche->PunktInFlaeche(mitte, true))
                continue;
            // An edge found again, in either direction, is stored once. Where a wall and a roof
            // area share it, the roof area takes it over, whichever of them came first.
            const bool doppelt = std::any_of(kanten.begin(), kanten.end(), [&](Kante& vorhanden) {
                const bool gleich = (IsSamePunkt(vorhanden.A, a) && IsSamePunkt(vorhanden.B, b))
                                    || (IsSamePunkt(vorhanden.A, b) && IsSamePunkt(vorhanden.B, a));
                if (gleich && vorhanden.Flaeche->Typ == ftWand && istDachflaeche(s.Flaeche))
                    vorhanden.Flaeche = s.Flaeche;
                return gleich;
            });
            if (!doppelt)
                kanten.push_back({a, b, s.Flaeche});
        }
    }
    if (kanten.size() < 3)
        return nullptr;

    auto ergebnis = std::make_unique<TCADBase>();
    while (!kanten.empty()) {
        // Takes any remaining edge and appends edges that touch its open end until the chain
        // closes or nothing fits. Chains that stay open go into the result too. Each pass removes
        // at least one edge, so the loop ends.
        std::vector<Kante> polygon{kanten.front()};
        kanten.erase(kanten.begin());
        while (!IsSamePunkt(polygon.back().B, polygon.front().A)) {
            const RPunkt ende = polygon.back().B;
            auto it = std::find_if(kanten.begin(), kanten.end(),
                                   [&](const Kante& k) { return IsSamePunkt(k.A, ende) || IsSamePunkt(k.B, ende); });
            if (it == kanten.end())
                break;
            // Copied before the erase, which invalidates the iterator.
            Kante k = *it;
            kanten.erase(it);
            if (!IsSamePunkt(k.A, ende))
                std::swap(k.A, k.B);
            polygon.push_back(k);
        }
        if (polygon.size() >= 3) {
            // The start points alone suffice, as the end of an edge is the start of the next. The
            // area built from them serves just to find the direction of the chain, using a point
            // 1.0 above its first corner.
            PunkteArray punkte;
            for (const Kante& k : polygon)
                punkte.push_back(k.A);
            auto flaeche = CreateFromArray(punkte, ftUnbekannt, itNone, 0.0);
            if (!flaeche->PunktHinterEbene(angehoben(polygon.front().A, 1.0))) {
                // Reversed so that each edge still starts where the one before ends.
                std::reverse(polygon.begin(), polygon.end());
                // For example P-Q, Q-R, R-P becomes R-P, Q-R, P-Q by reversing and P-R, R-Q, Q-P
                // by swapping.
                for (Kante& k : polygon)
                    std::swap(k.A, k.B);
            }
        }
        auto liste = std::make_unique<TCADBase>();
        for (const Kante& k : polygon)
            liste->Add(neueSchnittkante(k).release());
        ergebnis->Add(liste.release());
    }
    return ergebnis;
}

// --- visible boarding --------------------------------------------------------------------------

TCADBase* TDach::GetSichtschalungsflaechen()
{
    TCADBase* sichtbar = GetTeilliste(tlSichtschalung);
    // An empty list stands for "not computed yet", so a building without visible boarding is
    // computed anew on each call. The list stays in the building's ownership.
    if (sichtbar && sichtbar->Count() == 0)
        BerechneSichtschalung();
    return sichtbar;
}

// Judges the piece by a single inner point, so it has to be cut along the walls beforehand.
// Visible means outside the footprint or above another roof area; without a usable footprint
// everything counts as visible.
bool SichtschalungSichtbar(TDach& dach, TFlaeche& stueck)
{
    TFlaeche* grundriss = dach.GetGrundriss();
    if (!grundriss || grundriss->Count() < 3)
        return true;
    const RPunkt p = stueck.GetInnenpunkt();
    REbene boden;
    grundriss->GetEbene(boden);
    RPunkt q{p.X, p.Y, grundriss->Punkt(0)->Z};
    if (boden.Typ != etWrong)
        IntersectGeradeEbene(MakeLotrechteGerade(p), boden, q);
    if (!grundriss->PunktImInneren(q, false))
        return true;
    const RRaumgerade lot = MakeLotrechteGerade(p);
    for (int i = 0; i < dach.Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(dach.Child(i));
        if (!f || f->Typ != ftDach)
            continue;
        REbene ebene;
        f->GetEbene(ebene);
        RPunkt x;
        if (ebene.Typ == etWrong || !IntersectGeradeEbene(lot, ebene, x) || !f->PunktInFlaeche(x, true))
            continue;
        // The strict comparison of rounded heights keeps the area from which the piece was cut
        // from counting as a roof below it: at p.Z = 5 its own crossing at 5 is ignored, while one
        // at 3.2 makes the piece visible. Crossings at height 0 or lower don't count.
        const double z = Round4(x.Z);
        if (z > 0 && z < Round4(p.Z))
            return true;
    }
    return false;
}

// Takes the piece over and files it in exactly one of the two lists. The openings of a visible
// piece are moved to the hidden list as areas of their own; a hidden piece keeps its openings.
void KlassifiziereSichtschalung(TDach& dach, std::unique_ptr<TFlaeche> stueck)
{
    TCADBase* sichtbar = dach.GetTeilliste(tlSichtschalung);
    TCADBase* verdeckt = dach.GetTeilliste(tlNichtSichtschalung);
    if (SichtschalungSichtbar(dach, *stueck)) {
        stueck->SetUnterTyp(itSichtSchalung);
        while (stueck->Fehlflaechen->Count() > 0)
            verdeckt->Add(stueck->Fehlflaechen->Extract(0));
        sichtbar->Add(stueck.release());
    } else {
        stueck->SetUnterTyp(itNichtSichtSchalung);
        verdeckt->Add(stueck.release());
    }
}

std::vector<std::pair<RPunkt, RPunkt>> SichtschalungsTrennlinien(TFlaeche& flaeche, const std::vector<TKante*>& kanten)
{
    REbene ebene;
    flaeche.GetEbene(ebene);
    std::vector<std::pair<RPunkt, RPunkt>> linien;
    for (TKante* kante : kanten) {
        if (!kante || !kante->StartPunkt || !kante->EndPunkt)
            continue;
        RPunkt a = kante->StartPunkt->GetPosition(), b = kante->EndPunkt->GetPosition();
        if (IsSamePunkt(a, b))
            continue;
        const RRaumgerade gerade = CalcGerade(a, b);
        RPunkt x;
        // In or parallel to the plane: the line has no single crossing with it.
        const bool inEbene = IsPunktInEbene(ebene, a) && IsPunktInEbene(ebene, b);
        if (!inEbene && IntersectGeradeEbene(gerade, ebene, x))
            continue;
        const bool aDrin = flaeche.PunktInFlaeche(a, false), bDrin = flaeche.PunktInFlaeche(b, false);
        std::vector<RPunkt> rand;
        flaeche.SchnittpunkteMitGerade(rand, gerade, false);
        // Kept are lines with both ends in the area, or with one end in it if they also cross its
        // border.
        if (!(aDrin && bDrin) && !((aDrin || bDrin) && !rand.empty()))
            continue;
        // A line that leaves the area is replaced by its stretch from border to border, so that it
        // can part the area: with the border at 0 and 10, a line from 2 to 12 becomes 0 to 10.
        // With any other number of border points it keeps its ends.
        if (!(aDrin && bDrin) && rand.size() == 2) {
            a = rand[0];
            b = rand[1];
        }
        linien.emplace_back(a, b);
    }
    return linien;
}

namespace {

// The wall lines of the footprint, raised onto the roof area's plane, where the
// area reaches beyond the footprint: they part the overhang from the piece over
// the house, which one inner point of the whole area could not tell apart.
void UeberstandsTrennlinien(TDach& dach, TFlaeche& flaeche, std::vector<std::pair<RPunkt, RPunkt>>& linien)
{
    TFlaeche* grundriss = dach.GetGrundriss();
    REbene ebene;
    flaeche.GetEbene(ebene);
    if (!grundriss || grundriss->Count() < 3 || ebene.Typ == etWrong)
        return;
    // One corner beyond the footprint is enough to need the cuts; an area with none there gets no
    // extra lines.
    bool ragtHinaus = false;
    for (int i = 0; i < flaeche.Count() && !ragtHinaus; ++i)
        ragtHinaus = !grundriss->PunktInFlaeche(AufGrundriss(*grundriss, flaeche.Punkt(i)->GetPosition()), false);
    if (!ragtHinaus)
        return;
    for (int i = 0; i < grundriss->Count(); ++i) {
        RPunkt a, b;
        if (!IntersectGeradeEbene(MakeLotrechteGerade(grundriss->Punkt(i)->GetPosition()), ebene, a)
            || !IntersectGeradeEbene(MakeLotrechteGerade(grundriss->Punkt((i + 1) % grundriss->Count())->GetPosition()),
                                     ebene, b)
            || IsSamePunkt(a, b))
            continue;
        // Only the wall's own stretch, so that the lines meet at the corners
        // instead of crossing each other.
        std::vector<RPunkt> rand;
        flaeche.SchnittpunkteMitGerade(rand, CalcGerade(a, b), false);
        // Finds where the wall line starts within the area, seen from p: p itself if it lies
        // inside, otherwise the nearest border point on the way to the other end. For a wall from
        // 0 to 10 and a border at 3, the end at 0 moves to 3. With no such point the result is
        // empty and the wall gives no line.
        auto ende = [&](const RPunkt& p, const RPunkt& gegen) {
            if (flaeche.PunktInFlaeche(p, false))
                return std::optional<RPunkt>(p);
            std::optional<RPunkt> naechster;
            for (const RPunkt& r : rand)
                if (IsPunktZwischen(r, p, gegen) && (!naechster || CalcAbstand(p, r) < CalcAbstand(p, *naechster)))
                    naechster = r;
            return naechster;
        };
        const std::optional<RPunkt> von = ende(a, b), bis = ende(b, a);
        if (von && bis && !IsSamePunkt(*von, *bis) && flaeche.PunktImInneren(CalcMitte(*von, *bis), false))
            linien.emplace_back(*von, *bis);
    }
}

} // namespace

// Rebuilds both boarding lists from the current ftDach areas. The lists are emptied first, so
// without a current project they stay empty. Each area is copied, cut along the wall lines and
// sorted piece by piece.
void TDach::BerechneSichtschalung()
{
    GetTeilliste(tlSichtschalung)->Clear();
    GetTeilliste(tlNichtSichtschalung)->Clear();
    if (!AktuellesProjekt)
        return;
    // Borrowed pointers to the project's wall edges, gathered once because the same set is tried
    // on each roof area.
    std::vector<TKante*> wandkanten;
    if (TKantenListe* liste = AktuellesProjekt->TypKanten.get())
        for (TKantentyp typ : {ktWandabschlussoben, ktWandanschlussschraegLinks, ktWandAnschlussSchraegRechts,
                               ktWandanschlussLinks, ktWandanschlussRechts})
            if (TKantenTypInfo* info = liste->Info(typ))
                for (int k = 0; k < info->Count(); ++k)
                    if (TKante* kante = info->Kante(k))
                        wandkanten.push_back(kante);
    for (int i = 0; i < Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(Child(i));
        if (!f || f->Typ != ftDach)
            continue;
        // The cutting works on a copy, as the pieces go into the lists for good while the building
        // keeps its own area.
        std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(f->Clone()));
        auto linien = SichtschalungsTrennlinien(*kopie, wandkanten);
        UeberstandsTrennlinien(*this, *kopie, linien);
        if (linien.empty()) {
            KlassifiziereSichtschalung(*this, std::move(kopie));
            continue;
        }
        // Declared after the copy and therefore destroyed before it, so Flaeche1 of the edges
        // never outlives the area it points to.
        TCADBase schnitt;
        for (const auto& [a, b] : linien) {
            auto* kante = new TSchnittkante;
            kante->Anfang->SetPosition(a);
            kante->Ende->SetPosition(b);
            kante->Flaeche1 = kopie.get();
            schnitt.Add(kante);
        }
        std::unique_ptr<TCADBase> stuecke = kopie->SchneideMit(&schnitt);
        while (stuecke && stuecke->Count() > 0) {
            std::unique_ptr<TQivPersistent> stueck(stuecke->Extract(0));
            // Ownership passes on only after the cast has succeeded; an entry that is no area is
            // freed by the unique_ptr. The copy itself is dropped at the end of the pass, since
            // its pieces have taken its place.
            if (auto* flaeche = dynamic_cast<TFlaeche*>(stueck.get())) {
                stueck.release();
                KlassifiziereSichtschalung(*this, std::unique_ptr<TFlaeche>(flaeche));
            }
        }
    }
}
