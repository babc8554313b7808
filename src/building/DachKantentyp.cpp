// The building's view of an edge (the two areas that share it and how their
// own views combine) and the numbering of its areas.

#include "building/Dach.h"
#include "roofparts/Dachsystem.h"
#include "cad/Flachdachflaeche.h"
#include "cad/Flachdachwand.h"
#include "cad/Flaeche.h"
#include "foundation/cadfunctions.h"
#include "project/Projekt.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

double tiefstesZ(TFlaeche& f)
{
    RPunkt min, max;
    InitMinMax(min, max);
    f.GetMinMax(min, max);
    return min.Z;
}

double aufVollkreis(double grad)
{
    grad = std::fmod(grad, 360.0);
    return grad < 0 ? grad + 360.0 : grad;
}

// The two areas of one edge and the tests the combination table asks.
struct Kantenpaar {
    TFlaeche& A;
    TFlaeche& B;
    RPunkt p1, p2, mitte;

    // The wall continues above the edge.
    bool wandDarueber(TFlaeche& wand) const
    {
        RPunkt p = mitte;
        p.Z += 0.01;
        RPunkt ziel;
        return wand.ProjiziereAufEbene(ziel, p) && wand.PunktInFlaeche(ziel, false);
    }

    // The point just beside the edge lies in the flatter area laid flat.
    bool kehle() const
    {
        TFlaeche& flacher = A.Alpha < B.Alpha ? A : B;
        std::unique_ptr<TCADBase> kopie(flacher.Clone());
        auto* f = static_cast<TFlaeche*>(kopie.get());
        const RPunkt o = f->pt1->GetPosition();
        const double a = f->Alpha, b = f->Beta, g = f->Gamma;
        RPunkt versatz;
        f->FlachlegenKopie(versatz);
        TPunkt m(mitte, true);
        m.Verschieben(-o.X, -o.Y, -o.Z);
        m.DrehenGradUmUrsprung(0, 0, -g);
        m.DrehenGradUmUrsprung(0, -b, 0);
        m.DrehenGradUmUrsprung(-a, 0, 0);
        m.Verschieben(versatz.X, versatz.Y + 0.01, 0);
        return f->PunktInFlaeche(m.GetPosition(), false);
    }

    TKantentyp kegel() const
    {
        if (!IsEqual(A.Alpha, B.Alpha))
            return ktGrat;
        const double d = Round4(std::fabs(aufVollkreis(A.Gamma) - aufVollkreis(B.Gamma)));
        return d <= 15 || d >= 345 ? ktKegelknick : ktGrat;
    }

    // A gable wall that ends under a verge: its top runs along the rake,
    // the wall does not rise beside the roof.
    bool wandEndetDarunter(TFlaeche& wand) const { return wand.Typ == ftWand && !wandDarueber(wand); }

    // The segment is the roof's whole edge from corner to corner, not the
    // top of a wall that lies along a part of it.
    bool ganzeKanteVon(TFlaeche& dach) const { return dach.FindEckpunkt(p1) && dach.FindEckpunkt(p2); }

    // A verge over a wall that ends under it: on the roof's edge the verge
    // stays, on the wall's own top edge it is the wall's top.
    TKantentyp ortUeberWand(TKantentyp ort, TFlaeche& dach) const
    {
        return ganzeKanteVon(dach) ? ort : ktWandabschlussoben;
    }

    bool aFlacher() const { return A.Alpha < B.Alpha; }
    bool aSteiler() const { return A.Alpha > B.Alpha; }
    bool bIstWand() const { return B.Typ == ftWand; }
};

struct Seitenformen {
    TKantentyp wandkehle, wandanschlussSchraeg, bruchSchraeg;
};
constexpr Seitenformen Links{ktWandkehleLinks, ktWandanschlussschraegLinks, ktBruchSchraegLinks};
constexpr Seitenformen Rechts{ktWandKehleRechts, ktWandAnschlussSchraegRechts, ktBruchSchraegRechts};

bool istSteigTraufeOderOrt(TKantentyp t)
{
    return t == ktSteigTraufeLinks || t == ktSteigTraufeRechts || t == ktSteigOrtLinks || t == ktSteigOrtRechts;
}

bool istSteigPultOderInnenort(TKantentyp t)
{
    return t == ktSteigPultLinks || t == ktSteigPultRechts || t == ktInnenOrtLinks || t == ktInnenortRechts;
}

bool istLinksSteigend(TKantentyp t) { return t == ktSteigTraufeLinks || t == ktSteigOrtLinks; }
bool istRechtsSteigend(TKantentyp t) { return t == ktSteigTraufeRechts || t == ktSteigOrtRechts; }
bool istLinksPult(TKantentyp t) { return t == ktSteigPultLinks || t == ktInnenOrtLinks; }
bool istRechtsPult(TKantentyp t) { return t == ktSteigPultRechts || t == ktInnenortRechts; }

// A cut edge against a rising eaves or verge.
TKantentyp schnittGegenSteigend(const Kantenpaar& k, const Seitenformen& s)
{
    if (k.bIstWand())
        return s.wandanschlussSchraeg;
    return k.kehle() ? ktKehle : s.bruchSchraeg;
}

TKantentyp zeileWand(TKantentyp b, const Kantenpaar& k)
{
    const auto wenn = [&](TKantentyp ja, TKantentyp nein) { return k.wandDarueber(k.A) ? ja : nein; };
    switch (b) {
    case ktWand: return ktWandVerb;
    case ktTraufe: return wenn(ktWandlagerkehle, ktTraufe);
    case ktPult: return wenn(ktWandanschlussFirst, ktPult);
    case ktOrtLinks: return wenn(ktWandanschlussLinks, k.ortUeberWand(ktOrtLinks, k.B));
    case ktOrtRechts: return wenn(ktWandanschlussRechts, k.ortUeberWand(ktOrtRechts, k.B));
    case ktSchnittKante: return ktWandabschlussoben;
    case ktSteigTraufeLinks:
    case ktSteigOrtLinks: return wenn(ktWandkehleLinks, b);
    case ktSteigTraufeRechts:
    case ktSteigOrtRechts: return wenn(ktWandKehleRechts, b);
    case ktSteigPultLinks:
    case ktInnenOrtLinks: return wenn(ktWandanschlussschraegLinks, b);
    case ktSteigPultRechts:
    case ktInnenortRechts: return wenn(ktWandAnschlussSchraegRechts, b);
    default: return b;
    }
}

TKantentyp zeileTraufe(TKantentyp b, const Kantenpaar& k)
{
    switch (b) {
    case ktWand: return k.wandDarueber(k.B) ? ktWandlagerkehle : ktTraufe;
    case ktTraufe: return IsEqual(k.A.Gamma, k.B.Gamma) ? ktUnbekannt : ktLagerkehle;
    case ktPult: return k.aFlacher() ? ktMansardKnick : k.aSteiler() ? ktBruch : ktUnbekannt;
    case ktSchnittKante: return IsEqual(k.A.Gamma, k.B.Gamma) ? ktBruch : ktLagerkehle;
    case ktFensterOben: return ktFensterOben;
    default: return ktUnbekannt;
    }
}

TKantentyp zeilePult(TKantentyp b, const Kantenpaar& k)
{
    switch (b) {
    case ktWand: return k.wandDarueber(k.B) ? ktWandanschlussFirst : ktPult;
    case ktTraufe: return k.aFlacher() ? ktBruch : ktMansardKnick;
    case ktPult: return ktFirst;
    case ktSchnittKante: return ktBruch;
    default: return IstFensteranschluss(b) ? b : ktUnbekannt;
    }
}

// ktOrtLinks and ktOrtRechts: the same row with their own side.
TKantentyp zeileOrt(TKantentyp a, TKantentyp b, const Kantenpaar& k)
{
    const bool links = a == ktOrtLinks;
    const TKantentyp anschluss = links ? ktWandanschlussLinks : ktWandanschlussRechts;
    const TKantentyp fenster = links ? ktFensterRechts : ktFensterLinks;
    if (b == ktWand)
        return k.wandDarueber(k.B) ? anschluss : k.ortUeberWand(a, k.A);
    if (b == a)
        return a;
    // The cut along a gable wall's top, where the rake reaches past the
    // wall's corner, is no wall beside the roof.
    if (b == ktSchnittKante)
        return k.wandEndetDarunter(k.B) ? a : anschluss;
    if (b == fenster)
        return fenster;
    if (b == ktSteigOrtLinks || b == ktSteigOrtRechts)
        return ktKehle;
    if (istSteigPultOderInnenort(b))
        return k.kegel();
    return ktUnbekannt;
}

TKantentyp zeileSchnittkante(TKantentyp b, const Kantenpaar& k)
{
    switch (b) {
    case ktWand: return ktWandabschlussoben;
    case ktTraufe: return IsEqual(k.A.Gamma, k.B.Gamma) ? ktBruch : ktLagerkehle;
    case ktPult: return ktBruch;
    case ktOrtLinks: return k.wandEndetDarunter(k.A) ? b : ktWandanschlussLinks;
    case ktOrtRechts: return k.wandEndetDarunter(k.A) ? b : ktWandanschlussRechts;
    case ktSchnittKante: return ktSchnittKante;
    default: break;
    }
    if (IstFensteranschluss(b))
        return b;
    if (istLinksSteigend(b))
        return schnittGegenSteigend(k, Links);
    if (istRechtsSteigend(b))
        return schnittGegenSteigend(k, Rechts);
    if (istLinksPult(b))
        return k.bIstWand() ? ktWandanschlussschraegLinks : ktUntererDachanschluss;
    if (istRechtsPult(b))
        return k.bIstWand() ? ktWandAnschlussSchraegRechts : ktUntererDachanschluss;
    return ktUnbekannt;
}

TKantentyp flacherKegelSteilerBruch(const Kantenpaar& k, TKantentyp bruch)
{
    return k.aFlacher() ? k.kegel() : k.aSteiler() ? bruch : ktUnbekannt;
}

// ktSteigTraufeLinks/-Rechts with their side's forms.
TKantentyp zeileSteigTraufe(TKantentyp a, TKantentyp b, const Kantenpaar& k, const Seitenformen& s)
{
    if (b == ktWand)
        return k.wandDarueber(k.B) ? s.wandkehle : a;
    if (b == ktSchnittKante)
        return schnittGegenSteigend(k, s);
    if (IstFensteranschluss(b))
        return b;
    if (istSteigTraufeOderOrt(b))
        return ktKehle;
    if (istSteigPultOderInnenort(b))
        return flacherKegelSteilerBruch(k, s.bruchSchraeg);
    return ktUnbekannt;
}

// ktSteigOrtLinks tells the side of B in the steeper case, ktSteigOrtRechts does not.
TKantentyp zeileSteigOrt(TKantentyp a, TKantentyp b, const Kantenpaar& k, const Seitenformen& s, bool seiteVonB)
{
    if (b == ktWand)
        return k.wandDarueber(k.B) ? s.wandkehle : a;
    if (b == ktOrtLinks || b == ktOrtRechts || istSteigTraufeOderOrt(b))
        return ktKehle;
    if (b == ktSchnittKante)
        return schnittGegenSteigend(k, s);
    if (IstFensteranschluss(b))
        return b;
    if (istSteigPultOderInnenort(b)) {
        const Seitenformen& bruch = seiteVonB ? (istLinksPult(b) ? Links : Rechts) : s;
        return flacherKegelSteilerBruch(k, bruch.bruchSchraeg);
    }
    return ktUnbekannt;
}

// ktSteigPult... and ktInnenOrt... with their side's forms.
TKantentyp zeileSteigPult(TKantentyp a, TKantentyp b, const Kantenpaar& k, const Seitenformen& s)
{
    if (b == ktWand)
        return k.wandDarueber(k.B) ? s.wandanschlussSchraeg : a;
    if (b == ktOrtLinks || b == ktOrtRechts || istSteigPultOderInnenort(b))
        return k.kegel();
    if (b == ktSchnittKante)
        return k.bIstWand() ? s.wandanschlussSchraeg : ktUntererDachanschluss;
    if (istSteigTraufeOderOrt(b))
        return k.aSteiler() ? k.kegel() : k.aFlacher() ? s.bruchSchraeg : ktUnbekannt;
    return ktUnbekannt;
}

TKantentyp kombiniere(TKantentyp a, TKantentyp b, const Kantenpaar& k)
{
    if (IstFensteranschluss(a))
        return a;
    switch (a) {
    case ktWand: return zeileWand(b, k);
    case ktTraufe: return zeileTraufe(b, k);
    case ktPult: return zeilePult(b, k);
    case ktOrtLinks:
    case ktOrtRechts: return zeileOrt(a, b, k);
    case ktSchnittKante: return zeileSchnittkante(b, k);
    case ktSteigTraufeLinks: return zeileSteigTraufe(a, b, k, Links);
    case ktSteigTraufeRechts: return zeileSteigTraufe(a, b, k, Rechts);
    case ktSteigOrtLinks: return zeileSteigOrt(a, b, k, Links, true);
    case ktSteigOrtRechts: return zeileSteigOrt(a, b, k, Rechts, false);
    case ktSteigPultLinks:
    case ktInnenOrtLinks: return zeileSteigPult(a, b, k, Links);
    case ktSteigPultRechts:
    case ktInnenortRechts: return zeileSteigPult(a, b, k, Rechts);
    case ktAttikaAussen:
    case ktAttikaInnen: return a;
    default: return ktUnbekannt;
    }
}

bool istFlachdachwand(const TFlaeche& f) { return dynamic_cast<const TFlachdachwand*>(&f) != nullptr; }

TDach::Flaechenbox eckenbox(TFlaeche& f)
{
    constexpr double unendlich = std::numeric_limits<double>::infinity();
    TDach::Flaechenbox b{&f, {unendlich, unendlich, unendlich}, {-unendlich, -unendlich, -unendlich}, true};
    // Every corner, visible or not: the point tests walk them all.
    for (const TQivPersistent* o : f.ItemsView()) {
        if (!o || !o->ClassType().InheritsFrom(TPunkt::StaticClass))
            continue;
        const auto& p = static_cast<const TPunkt&>(*o);
        const double k[3] = {p.X, p.Y, p.Z};
        for (int i = 0; i < 3; ++i) {
            if (!std::isfinite(k[i])) {
                b.ohneBox = true;
                return b;
            }
            b.lo[i] = std::min(b.lo[i], k[i]);
            b.hi[i] = std::max(b.hi[i], k[i]);
        }
        b.ohneBox = false;
    }
    return b;
}

// An area answers for a segment only when the segment's middle (its own
// areas) or both ends (flat roofs) lie at a corner, on the outline or
// inside: within 1 mm of the corners' box at most. Farther off, by a margin
// well beyond that and beyond the single-precision crossing test, the area
// cannot type the segment, and its tests are skipped.
double boxRand(const TDach::Flaechenbox& b, int achse)
{
    return 0.01 + 1e-6 * std::max(std::fabs(b.lo[achse]), std::fabs(b.hi[achse]));
}

bool kannNichtTypen(const TDach::Flaechenbox& b, const RPunkt& mitte)
{
    if (b.ohneBox)
        return false;
    const double m[3] = {mitte.X, mitte.Y, mitte.Z};
    for (int i = 0; i < 3; ++i) {
        const double rand = boxRand(b, i);
        if (m[i] < b.lo[i] - rand || m[i] > b.hi[i] + rand)
            return true;
    }
    return false;
}

} // namespace

// Every box with its margin lies in the cells it covers in plan; a position
// that passes a box's test lies in one of them, so the cell of the position
// lists every box that can type it. Boxes without a box are always asked.
struct TFlaechenverbund::Raster {
    using Flaechenbox = TDach::Flaechenbox;
    double x0 = 0, y0 = 0, zelle = 1;
    int nx = 0, ny = 0;
    std::vector<std::vector<int>> zellen; // box indices, ascending
    std::vector<int> immer;               // boxes without a box, ascending
    // The memory of the last answer, for the next query (one per edge).
    mutable std::vector<int> antwort;
    int anzahl = 0;

    explicit Raster(const std::vector<TDach::Flaechenbox>& boxen) : anzahl(int(boxen.size()))
    {
        double x1 = 0, y1 = 0;
        bool leer = true;
        for (const Flaechenbox& b : boxen) {
            if (b.ohneBox)
                continue;
            const double lx = b.lo[0] - boxRand(b, 0), hx = b.hi[0] + boxRand(b, 0);
            const double ly = b.lo[1] - boxRand(b, 1), hy = b.hi[1] + boxRand(b, 1);
            x0 = leer ? lx : std::min(x0, lx);
            y0 = leer ? ly : std::min(y0, ly);
            x1 = leer ? hx : std::max(x1, hx);
            y1 = leer ? hy : std::max(y1, hy);
            leer = false;
        }
        // Cells of about the plan per box, so that a position meets the few
        // areas around it even in a long row of houses; coarser while the
        // grid or the boxes' entries would outgrow a few per box.
        const double breite = x1 - x0, hoehe = y1 - y0;
        const auto endliche = double(
            std::count_if(boxen.begin(), boxen.end(), [](const Flaechenbox& b) { return !b.ohneBox; }));
        auto bedeckteZellen = [&](const Flaechenbox& b) {
            const int sx = index(b.hi[0] + boxRand(b, 0), x0, nx) - index(b.lo[0] - boxRand(b, 0), x0, nx) + 1;
            const int sy = index(b.hi[1] + boxRand(b, 1), y0, ny) - index(b.lo[1] - boxRand(b, 1), y0, ny) + 1;
            return double(sx) * sy;
        };
        if (!leer && std::isfinite(breite) && std::isfinite(hoehe)) {
            zelle = std::sqrt(breite * hoehe / endliche);
            if (!(zelle > 0) || !std::isfinite(zelle))
                zelle = std::max(breite, hoehe) / endliche;
            if (!(zelle > 0) || !std::isfinite(zelle))
                zelle = 1;
            const double zellenGrenze = 4 * endliche + 16, eintragsGrenze = 16 * endliche + 64;
            for (;; zelle *= 2) {
                nx = int(std::min(breite / zelle, zellenGrenze)) + 1;
                ny = int(std::min(hoehe / zelle, zellenGrenze)) + 1;
                if (double(nx) * ny > zellenGrenze)
                    continue;
                double eintraege = 0;
                for (const Flaechenbox& b : boxen)
                    if (!b.ohneBox)
                        eintraege += bedeckteZellen(b);
                if (eintraege <= eintragsGrenze)
                    break;
            }
        }
        zellen.resize(size_t(nx) * size_t(ny));
        for (int i = 0; i < int(boxen.size()); ++i) {
            const Flaechenbox& b = boxen[size_t(i)];
            if (b.ohneBox || nx == 0) {
                immer.push_back(i);
                continue;
            }
            const int ix0 = index(b.lo[0] - boxRand(b, 0), x0, nx), ix1 = index(b.hi[0] + boxRand(b, 0), x0, nx);
            const int iy0 = index(b.lo[1] - boxRand(b, 1), y0, ny), iy1 = index(b.hi[1] + boxRand(b, 1), y0, ny);
            for (int ix = ix0; ix <= ix1; ++ix)
                for (int iy = iy0; iy <= iy1; ++iy)
                    zellen[size_t(ix) * size_t(ny) + size_t(iy)].push_back(i);
        }
    }

    // The cell of a coordinate, clamped to the grid (monotone in v).
    int index(double v, double v0, int n) const
    {
        const double k = std::floor((v - v0) / zelle);
        return k < 0 ? 0 : k >= n ? n - 1 : int(k);
    }

    // The boxes that may hold the position, in list order.
    void kandidaten(const RPunkt& p, std::vector<int>& aus) const
    {
        aus.clear();
        if (std::isnan(p.X) || std::isnan(p.Y)) {
            // No box keeps such a position out.
            for (int i = 0; i < anzahl; ++i)
                aus.push_back(i);
            return;
        }
        if (nx == 0 || p.X < x0 || p.Y < y0) {
            aus = immer;
            return;
        }
        const std::vector<int>& liste = zellen[size_t(index(p.X, x0, nx)) * size_t(ny) + size_t(index(p.Y, y0, ny))];
        if (immer.empty())
            aus.assign(liste.begin(), liste.end());
        else
            std::merge(liste.begin(), liste.end(), immer.begin(), immer.end(), std::back_inserter(aus));
    }
};

namespace {

// The building's view of the edge p1-p2 from the own views of the areas
// that kandidaten(sicht) hands to sicht, in list order.
template <class Kandidaten>
TKantentyp kantentypAus(const RPunkt& p1, const RPunkt& p2, Kandidaten kandidaten)
{
    struct Sicht {
        TFlaeche* flaeche;
        TKantentyp typ;
    };
    // Rarely more than a few areas see an edge: no allocation per edge.
    boost::container::small_vector<Sicht, 8> sichten;
    kandidaten([&](TFlaeche& f) {
        if (const TKantentyp t = f.KlassifiziereStrecke(p1, p2); t != ktUnbekannt)
            sichten.push_back({&f, t});
    });
    if (sichten.empty())
        return ktUnbekannt;
    Sicht a = sichten.front();
    const Sicht* b = nullptr;
    for (auto it = sichten.rbegin(); it != sichten.rend(); ++it) {
        if (it->flaeche == a.flaeche)
            continue;
        TFlaeche& kandidat = *it->flaeche;
        // Stacked walls of one direction: the higher stands for both.
        if (a.flaeche->Typ == ftWand && kandidat.Typ == ftWand && IsEqual(a.flaeche->Gamma, kandidat.Gamma)
            && !istFlachdachwand(*a.flaeche) && !istFlachdachwand(kandidat)) {
            if (tiefstesZ(*a.flaeche) < tiefstesZ(kandidat))
                a = *it;
            continue;
        }
        b = &*it;
        break;
    }
    TFlaeche& A = *a.flaeche;
    if (!b) {
        if (a.typ == ktWand && !IsEqual(p1.Z, 0) && A.UnterTyp == itKamin)
            return ktWandabschlussoben;
        return a.typ;
    }
    TFlaeche& B = *b->flaeche;
    if (A.Typ == ftOeffnung)
        return b->typ;
    if (B.Typ == ftOeffnung)
        return a.typ;
    if (IstFlachdachflaeche(A))
        return a.typ;
    if (IstFlachdachflaeche(B))
        return b->typ;
    return KombiniereKantensichten(a.typ, b->typ, A, B, p1, p2);
}

} // namespace

TKantentyp KombiniereKantensichten(TKantentyp a, TKantentyp b, TFlaeche& A, TFlaeche& B, const RPunkt& p1,
                                   const RPunkt& p2)
{
    const Kantenpaar k{A, B, p1, p2, {(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2, (p1.Z + p2.Z) / 2}};
    return kombiniere(a, b, k);
}

TFlaechenverbund::TFlaechenverbund(const std::vector<TFlaeche*>& flaechen)
{
    m_boxen.reserve(flaechen.size());
    for (TFlaeche* f : flaechen)
        m_boxen.push_back(eckenbox(*f));
    m_raster = std::make_unique<const Raster>(m_boxen);
}

TFlaechenverbund::~TFlaechenverbund() = default;

TKantentyp TFlaechenverbund::Kantentyp(const RPunkt& a, const RPunkt& b) const
{
    const RPunkt mitte = CalcMitte(a, b);
    try {
        return kantentypAus(a, b, [&](auto sicht) {
            if (!BoxVorauswahl) {
                for (const TDach::Flaechenbox& box : m_boxen)
                    sicht(*box.flaeche);
                return;
            }
            std::vector<int> kandidaten = std::move(m_raster->antwort);
            m_raster->kandidaten(mitte, kandidaten);
            for (int i : kandidaten)
                if (const TDach::Flaechenbox& box = m_boxen[size_t(i)]; !kannNichtTypen(box, mitte))
                    sicht(*box.flaeche);
            m_raster->antwort = std::move(kandidaten);
        });
    } catch (...) {
        // An edge the areas cannot type is simply not their edge.
        return ktUnbekannt;
    }
}

TKantentyp TDach::GetKantentyp(const RPunkt& a, const RPunkt& b)
{
    const RPunkt mitte = CalcMitte(a, b);
    try {
        return kantentypAus(a, b, [&](auto sicht) {
            for (int i = 0; i < Count(); ++i)
                if (auto* f = dynamic_cast<TFlaeche*>(Child(i)))
                    if (!BoxVorauswahl || !kannNichtTypen(eckenbox(*f), mitte))
                        sicht(*f);
        });
    } catch (...) {
        // An edge the building cannot type is simply not its edge.
        return ktUnbekannt;
    }
}

// --- numbering -----------------------------------------------------------------------------

namespace {

// Roof areas and walls of other sub-kinds get no number.
std::optional<TFlaechenzaehlerArt> zaehlerArt(TFlaeche& f)
{
    const auto klein = [&f] {
        const double netto = f.GetMenge(true) - f.GetFehlflaechenSumme();
        return std::isfinite(netto) && netto <= 10;
    };
    switch (f.Typ) {
    case ftDach:
        if (f.UnterTyp == itNone)
            return klein() ? fzKleindach : fzStandarddach;
        if (f.UnterTyp == itGaube)
            return fzGaubendach;
        return std::nullopt;
    case ftWand:
        if (f.UnterTyp == itNone)
            return klein() ? fzKleinwand : fzStandardwand;
        if (f.UnterTyp == itGaube)
            return fzGaubenwand;
        if (f.UnterTyp == itKamin)
            return fzKaminwand;
        return std::nullopt;
    case ftFenster: return fzFenster;
    case ftOeffnung: return fzOeffnung;
    case ftFlachdach: return fzFlachdach;
    default: return fzSonstige;
    }
}

} // namespace

void TDach::Refresh()
{
    inherited::Refresh();
    TFlaechenzaehler eigene{};
    TFlaechenzaehler& zaehler = AktuellesProjekt ? AktuellesProjekt->Flaechenzaehler : eigene;
    if (!OhneNummern)
        forEachChild([&zaehler](TCADBase* c) {
            auto* f = dynamic_cast<TFlaeche*>(c);
            if (!f)
                return;
            if (const auto art = zaehlerArt(*f))
                f->SetNummer(++zaehler[*art]);
            // A cut-out is read as "Fehlfläche 3": counted across the
            // project, never by the running number it was made with.
            if (f->Fehlflaechen)
                for (int i = 0; i < f->Fehlflaechen->Count(); ++i)
                    if (TCADBase* fehl = f->Fehlflaechen->Child(i))
                        fehl->SetNummer(++zaehler[fzFehlflaeche]);
        });
    Umriss.reset();
    Grundriss = std::make_unique<TFlaeche>(0.0);
    TCADBase* teile = GetDachsystemteile();
    for (int i = 0; i < teile->Count(); ++i) {
        auto* teil = dynamic_cast<TDachsystem*>(teile->Child(i));
        if (!teil)
            continue;
        teil->Dachflaeche = nullptr;
        const RPunkt p = teil->GetPosition();
        for (int j = 0; j < Count() && !teil->Dachflaeche; ++j)
            if (auto* f = dynamic_cast<TFlaeche*>(Child(j)); f && f->PunktInFlaeche(p, false))
                teil->Dachflaeche = f;
    }
    if (Raumliste)
        Raumliste->Refresh();
}
