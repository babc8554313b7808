// The parts of roof areas that another building's roof covers in plan, cut
// away on polygons in plan (Boost.Geometry), each piece lifted back onto its
// area's plane.

#include "project/Ueberdeckung.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"

// GCC 12 takes the box of Boost's own overlay for uninitialised (a known
// false alarm inside the library's templates).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

namespace bg = boost::geometry;
using Punkt2 = bg::model::d2::point_xy<double>;
using Polygon2 = bg::model::polygon<Punkt2>;
using Flaeche2 = bg::model::multi_polygon<Polygon2>;
using Box2 = bg::model::box<Punkt2>;

// m: heights closer than this count as equal (the model's tolerance).
constexpr double Hoehentoleranz = 1e-4;
// m²: a covered part smaller than this is no cover, a piece smaller than
// this no area.
constexpr double KleinsteUeberdeckung = 1e-6;
constexpr double KleinstesStueck = 1e-4;
// m: plan positions this close are one.
constexpr double Lagetoleranz = 1e-6;

// z = z0 + gx·(x − x0) + gy·(y − y0); none for a vertical area.
struct Ebene {
    double x0 = 0, y0 = 0, z0 = 0, gx = 0, gy = 0;
    bool gueltig = false;
    double z(double x, double y) const { return z0 + gx * (x - x0) + gy * (y - y0); }
};

// From the corners by Newell's normal, so no frame point is needed.
Ebene ebeneVon(const TFlaeche& f)
{
    Ebene e;
    double nx = 0, ny = 0, nz = 0, sx = 0, sy = 0, sz = 0;
    const int n = f.Count();
    int ecken = 0;
    for (int i = 0; i < n; ++i) {
        const TPunkt* a = f.Punkt(i);
        const TPunkt* b = f.Punkt((i + 1) % n);
        if (!a || !b)
            return e;
        nx += (a->Y - b->Y) * (a->Z + b->Z);
        ny += (a->Z - b->Z) * (a->X + b->X);
        nz += (a->X - b->X) * (a->Y + b->Y);
        sx += a->X, sy += a->Y, sz += a->Z;
        ++ecken;
    }
    const double laenge = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (ecken < 3 || laenge <= 0 || std::abs(nz) < 1e-6 * laenge)
        return e;
    e.x0 = sx / ecken, e.y0 = sy / ecken, e.z0 = sz / ecken;
    e.gx = -nx / nz;
    e.gy = -ny / nz;
    e.gueltig = true;
    return e;
}

// The polygon's extent, widened by rand on every side.
Box2 umfang(const Polygon2& p, double rand = 0)
{
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const Punkt2& q : p.outer()) {
        x0 = std::min(x0, q.x()), y0 = std::min(y0, q.y());
        x1 = std::max(x1, q.x()), y1 = std::max(y1, q.y());
    }
    return Box2({x0 - rand, y0 - rand}, {x1 + rand, y1 + rand});
}

// The part of the polygon's extent where a·x + b·y + c ≥ 0.
Polygon2 halbebeneUeber(const Polygon2& p, double a, double b, double c);

bool istDachflaeche(const TFlaeche& f)
{
    return (f.Typ == ftDach || f.Typ == ftFlachdach) && f.Count() >= 3;
}

// A roof area of a building with its plan and plane.
struct Teil {
    TFlaeche* flaeche = nullptr;
    Polygon2 grundriss;
    Box2 box;
    Ebene ebene;
};

std::vector<Teil> dachteile(const TDach& d)
{
    std::vector<Teil> teile;
    for (int i = 0; i < d.Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(d.Child(i));
        if (!f || !istDachflaeche(*f))
            continue;
        Teil t;
        t.flaeche = f;
        t.ebene = ebeneVon(*f);
        if (!t.ebene.gueltig)
            continue;
        for (int k = 0; k < f->Count(); ++k)
            t.grundriss.outer().emplace_back(f->Punkt(k)->X, f->Punkt(k)->Y);
        bg::correct(t.grundriss);
        if (bg::area(t.grundriss) < KleinsteUeberdeckung)
            continue;
        t.box = umfang(t.grundriss);
        teile.push_back(std::move(t));
    }
    return teile;
}

// The part of the convex polygon where a·x + b·y + c ≥ 0 (one clipping pass).
std::vector<Punkt2> halbebene(const std::vector<Punkt2>& konvex, double a, double b, double c)
{
    std::vector<Punkt2> ergebnis;
    const size_t n = konvex.size();
    for (size_t i = 0; i < n; ++i) {
        const Punkt2& p = konvex[i];
        const Punkt2& q = konvex[(i + 1) % n];
        const double wp = a * p.x() + b * p.y() + c;
        const double wq = a * q.x() + b * q.y() + c;
        if (wp >= 0)
            ergebnis.push_back(p);
        if ((wp >= 0) != (wq >= 0)) {
            const double t = wp / (wp - wq);
            ergebnis.emplace_back(p.x() + t * (q.x() - p.x()), p.y() + t * (q.y() - p.y()));
        }
    }
    return ergebnis;
}

Polygon2 halbebeneUeber(const Polygon2& p, double a, double b, double c)
{
    const Box2 box = umfang(p, 1);
    const double x0 = box.min_corner().x(), y0 = box.min_corner().y();
    const double x1 = box.max_corner().x(), y1 = box.max_corner().y();
    Polygon2 seite;
    for (const Punkt2& e : halbebene({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, a, b, c))
        seite.outer().push_back(e);
    bg::correct(seite);
    return seite;
}

double vorzeichenflaeche(const std::vector<Punkt2>& e)
{
    double s = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        const Punkt2& p = e[i];
        const Punkt2& q = e[(i + 1) % e.size()];
        s += p.x() * q.y() - q.x() * p.y();
    }
    return s / 2;
}

// The difference that gives an area's visible part may leave parts of no
// width: a ring that runs out along a line and back (a spike), a hole that
// shares an edge with the outline. Removing only the spikes can leave such
// a hole, and an overlay on it then loses a half of the area. Every ring
// edge runs with the area on its right; split where a corner of another
// edge lies on it, an edge that also runs the other way bounds nothing and
// goes, and the rest closes into rings again, outlines and holes.
class Randnetz {
public:
    explicit Randnetz(const Flaeche2& f)
    {
        for (const Polygon2& p : f) {
            ring(p.outer());
            for (const auto& innen : p.inners())
                ring(innen);
        }
        teilen();
        aufheben();
    }
    // False when the edges left do not close into rings.
    bool ringe(Flaeche2& ergebnis) const;

private:
    int knoten(const Punkt2& p)
    {
        for (size_t i = 0; i < m_knoten.size(); ++i)
            if (bg::distance(m_knoten[i], p) <= Lagetoleranz * 10)
                return int(i);
        m_knoten.push_back(p);
        return int(m_knoten.size()) - 1;
    }
    void ring(const Polygon2::ring_type& r)
    {
        std::vector<int> k;
        for (const Punkt2& p : r)
            if (const int i = knoten(p); k.empty() || k.back() != i)
                k.push_back(i);
        while (k.size() > 1 && k.front() == k.back())
            k.pop_back();
        for (size_t i = 0; k.size() >= 2 && i < k.size(); ++i)
            m_roh.emplace_back(k[i], k[(i + 1) % k.size()]);
    }
    // Each edge split at the corners on it.
    void teilen()
    {
        for (const auto& [a, b] : m_roh) {
            const Punkt2 &pa = m_knoten[size_t(a)], &pb = m_knoten[size_t(b)];
            const double dx = pb.x() - pa.x(), dy = pb.y() - pa.y(), l2 = dx * dx + dy * dy;
            std::vector<std::pair<double, int>> auf;
            for (size_t k = 0; k < m_knoten.size(); ++k) {
                if (int(k) == a || int(k) == b)
                    continue;
                const Punkt2& q = m_knoten[k];
                const double t = ((q.x() - pa.x()) * dx + (q.y() - pa.y()) * dy) / l2;
                if (t > 0 && t < 1 && bg::distance(q, bg::model::segment<Punkt2>(pa, pb)) <= Lagetoleranz * 10)
                    auf.emplace_back(t, int(k));
            }
            std::sort(auf.begin(), auf.end());
            int von = a;
            for (const auto& [t, k] : auf) {
                m_kanten.emplace_back(von, k);
                von = k;
            }
            m_kanten.emplace_back(von, b);
        }
    }
    void aufheben()
    {
        std::vector<char> weg(m_kanten.size(), 0);
        for (size_t i = 0; i < m_kanten.size(); ++i)
            for (size_t j = i + 1; j < m_kanten.size() && !weg[i]; ++j)
                if (!weg[j] && m_kanten[j].first == m_kanten[i].second && m_kanten[j].second == m_kanten[i].first)
                    weg[i] = weg[j] = 1;
        std::vector<std::pair<int, int>> rest;
        for (size_t i = 0; i < m_kanten.size(); ++i)
            if (!weg[i])
                rest.push_back(m_kanten[i]);
        m_kanten = std::move(rest);
    }

    std::vector<Punkt2> m_knoten;
    std::vector<std::pair<int, int>> m_roh, m_kanten;
};

bool Randnetz::ringe(Flaeche2& ergebnis) const
{
    std::vector<std::vector<size_t>> ab(m_knoten.size());
    for (size_t i = 0; i < m_kanten.size(); ++i)
        ab[size_t(m_kanten[i].first)].push_back(i);
    // At a corner that two rings touch, the next edge is the first one
    // counter-clockwise from the way back: the area on the right stays.
    auto weiter = [&](size_t kante) -> std::optional<size_t> {
        if (const auto& nur = ab[size_t(m_kanten[kante].second)]; nur.size() == 1)
            return nur.front();
        const Punkt2& u = m_knoten[size_t(m_kanten[kante].first)];
        const Punkt2& v = m_knoten[size_t(m_kanten[kante].second)];
        const double rx = u.x() - v.x(), ry = u.y() - v.y();
        std::optional<size_t> beste;
        double kleinster = 0;
        for (size_t k : ab[size_t(m_kanten[kante].second)]) {
            const Punkt2& w = m_knoten[size_t(m_kanten[k].second)];
            const double dx = w.x() - v.x(), dy = w.y() - v.y();
            double winkel = std::atan2(rx * dy - ry * dx, rx * dx + ry * dy);
            if (winkel <= 0)
                winkel += 2 * M_PI;
            if (!beste || winkel < kleinster)
                beste = k, kleinster = winkel;
        }
        return beste;
    };
    std::vector<char> genommen(m_kanten.size(), 0);
    std::vector<Polygon2::ring_type> aussen, innen;
    // A ring that passes a corner twice (a hole touching the outline at
    // one point) is taken apart there: the loop it makes is a ring of its own.
    auto ablegen = [&](const std::vector<int>& schleife) {
        std::vector<Punkt2> e;
        for (int k : schleife)
            e.push_back(m_knoten[size_t(k)]);
        const double s = vorzeichenflaeche(e);
        if (e.size() < 3 || std::abs(s) < KleinsteUeberdeckung)
            return;
        Polygon2::ring_type r(e.begin(), e.end());
        r.push_back(r.front());
        (s < 0 ? aussen : innen).push_back(std::move(r));
    };
    for (size_t start = 0; start < m_kanten.size(); ++start) {
        if (genommen[start])
            continue;
        std::vector<int> ring;
        for (size_t k = start;;) {
            genommen[k] = 1;
            const int ecke = m_kanten[k].first;
            if (auto frueher = std::find(ring.begin(), ring.end(), ecke); frueher != ring.end()) {
                ablegen(std::vector<int>(frueher, ring.end()));
                ring.erase(frueher, ring.end());
            }
            ring.push_back(ecke);
            const std::optional<size_t> n = weiter(k);
            if (!n)
                return false;
            if (*n == start)
                break;
            if (genommen[*n])
                return false;
            k = *n;
        }
        ablegen(ring);
    }
    ergebnis.clear();
    for (auto& r : aussen) {
        Polygon2 p;
        p.outer() = std::move(r);
        ergebnis.push_back(std::move(p));
    }
    // A hole goes to the smallest outline around a point just inside it.
    for (auto& r : innen) {
        const Punkt2 &a = r[0], &b = r[1];
        const double dx = b.x() - a.x(), dy = b.y() - a.y(), l = std::hypot(dx, dy);
        const Punkt2 drin((a.x() + b.x()) / 2 - dy / l * Lagetoleranz * 100, (a.y() + b.y()) / 2 + dx / l * Lagetoleranz * 100);
        Polygon2* ziel = nullptr;
        for (Polygon2& p : ergebnis)
            if (bg::within(drin, p.outer()) && (!ziel || bg::area(p.outer()) < bg::area(ziel->outer())))
                ziel = &p;
        if (!ziel)
            return false;
        ziel->inners().push_back(std::move(r));
    }
    bg::correct(ergebnis);
    return true;
}

// The area's visible part without parts of no width; as it was when its
// edges do not close again or the area would change.
Flaeche2 ohneNullbreiten(const Flaeche2& f)
{
    Flaeche2 r;
    if (!Randnetz(f).ringe(r) || std::abs(bg::area(r) - bg::area(f)) > KleinstesStueck * std::max(1.0, bg::area(f)))
        return f;
    return r;
}

// Where the other plane lies above the area's over their common plan; true
// in treffen when the two roofs meet at a corner of it (a valley, a ridge,
// an eaves corner they share).
void hoeherTeil(const Teil& f, const Teil& g, Flaeche2& verdeckt, bool& treffen)
{
    if (!bg::intersects(f.box, g.box))
        return;
    // The height of g over f is linear in plan: a·x + b·y + c.
    const double a = g.ebene.gx - f.ebene.gx;
    const double b = g.ebene.gy - f.ebene.gy;
    const double c = g.ebene.z(0, 0) - f.ebene.z(0, 0);
    // Over the common box first, which holds the common plan: g nowhere
    // above f covers nothing; in f's plane it meets f wherever they overlap.
    const double x0 = std::max(f.box.min_corner().x(), g.box.min_corner().x());
    const double y0 = std::max(f.box.min_corner().y(), g.box.min_corner().y());
    const double x1 = std::min(f.box.max_corner().x(), g.box.max_corner().x());
    const double y1 = std::min(f.box.max_corner().y(), g.box.max_corner().y());
    double boxTiefste = 1e300, boxHoechste = -1e300;
    for (double x : {x0, x1})
        for (double y : {y0, y1}) {
            boxTiefste = std::min(boxTiefste, a * x + b * y + c);
            boxHoechste = std::max(boxHoechste, a * x + b * y + c);
        }
    if (boxHoechste <= Hoehentoleranz) {
        if (!treffen && boxTiefste >= -Hoehentoleranz && bg::relate(f.grundriss, g.grundriss, bg::de9im::mask("T********")))
            treffen = true;
        return;
    }
    Flaeche2 gemeinsam;
    bg::intersection(f.grundriss, g.grundriss, gemeinsam);
    for (const Polygon2& teil : gemeinsam) {
        if (bg::area(teil) < KleinsteUeberdeckung)
            continue;
        double tiefste = 1e300, hoechste = -1e300;
        for (const Punkt2& p : teil.outer()) {
            const double h = a * p.x() + b * p.y() + c;
            tiefste = std::min(tiefste, h);
            hoechste = std::max(hoechste, h);
            treffen = treffen || std::abs(h) <= Hoehentoleranz;
        }
        if (hoechste <= Hoehentoleranz)
            continue;
        if (tiefste < -Hoehentoleranz)
            treffen = true;
        Flaeche2 oben;
        if (tiefste >= -Hoehentoleranz) {
            oben.push_back(teil);
        } else {
            bg::intersection(teil, halbebeneUeber(teil, a, b, c), oben);
        }
        oben = ohneNullbreiten(oben);
        Flaeche2 vereint;
        bg::union_(verdeckt, oben, vereint);
        verdeckt = ohneNullbreiten(vereint);
    }
}

double flaeche(const Flaeche2& f)
{
    return bg::area(f);
}

// The ring's corners: no repeated position, none on the line between its
// neighbours, no closing one.
std::vector<Punkt2> ecken(const Polygon2::ring_type& ring)
{
    std::vector<Punkt2> e;
    for (const Punkt2& p : ring)
        if (e.empty() || bg::distance(e.back(), p) > Lagetoleranz)
            e.push_back(p);
    while (e.size() > 1 && bg::distance(e.front(), e.back()) <= Lagetoleranz)
        e.pop_back();
    for (size_t i = 0; e.size() > 3 && i < e.size();) {
        const Punkt2& vor = e[(i + e.size() - 1) % e.size()];
        const Punkt2& nach = e[(i + 1) % e.size()];
        if (bg::distance(e[i], bg::model::segment<Punkt2>(vor, nach)) <= Lagetoleranz * 10)
            e.erase(e.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    return e;
}

bool aufStrecke(const Punkt2& p, const TPunkt& a, const TPunkt& b)
{
    const Punkt2 pa(a.X, a.Y), pb(b.X, b.Y);
    return bg::distance(p, bg::model::segment<Punkt2>(pa, pb)) <= Lagetoleranz * 10;
}

// The other roof lies above the area at the plan point. An edge whose
// middle lies so (the other roof's verge or eaves overhanging it, the two
// roofs not crossing) is hidden under that roof. Where the covering
// building's wall stands on the area, the cut at the overhang line gives no
// length at that wall.
bool liegtUnterAnderem(const Punkt2& p, const Ebene& ebene, const std::vector<Teil>& oben)
{
    const double z = ebene.z(p.x(), p.y());
    for (const Teil& g : oben)
        if (g.ebene.z(p.x(), p.y()) > z + Hoehentoleranz && bg::distance(p, g.grundriss) <= Lagetoleranz * 10)
            return true;
    return false;
}

// The ring's corners on the area's plane, run as the area's own corners
// run in plan. A corner at one of the area's keeps its position; an edge
// along one of the area's keeps that edge's type set by the user; a new
// edge under the other roof is marked as its covered boundary, an automatic
// type that the next intersection makes anew, never one the user set.
void setzeEcken(TFlaeche& ziel, const TFlaeche& quelle, const Ebene& ebene, std::vector<Punkt2> e, bool linksrum,
                const std::vector<Teil>& oben)
{
    if ((vorzeichenflaeche(e) > 0) != linksrum)
        std::reverse(e.begin(), e.end());
    const int n = quelle.Count();
    for (size_t i = 0; i < e.size(); ++i) {
        const Punkt2& p = e[i];
        const Punkt2& q = e[(i + 1) % e.size()];
        RPunkt lage{p.x(), p.y(), ebene.z(p.x(), p.y())};
        TKantentyp typ = ktUnbekannt;
        bool eigene = false;
        for (int k = 0; k < n; ++k) {
            const TPunkt* a = quelle.Punkt(k);
            const TPunkt* b = quelle.Punkt((k + 1) % n);
            if (bg::distance(p, Punkt2(a->X, a->Y)) <= Lagetoleranz * 10)
                lage = a->GetPosition();
            if (aufStrecke(p, *a, *b) && aufStrecke(q, *a, *b)) {
                if (typ == ktUnbekannt)
                    typ = a->Kantentyp;
                eigene = true;
            }
        }
        auto* punkt = new TPunkt(lage, false);
        punkt->Kantentyp = typ;
        punkt->VerdeckterRand =
            !eigene && liegtUnterAnderem(Punkt2((p.x() + q.x()) / 2, (p.y() + q.y()) / 2), ebene, oben);
        ziel.Add(punkt);
    }
}

// A copy of the area with other corners: no cut-outs, no dashed edges.
std::unique_ptr<TFlaeche> leereKopie(TFlaeche& f)
{
    std::unique_ptr<TFlaeche> k(static_cast<TFlaeche*>(f.Clone()));
    k->Clear();
    k->Fehlflaechen->Clear();
    k->Strichkanten.reset();
    return k;
}

// The visible pieces of the area, in its place; its cut-outs go to the
// piece they lie in, those under the other roof go.
void ersetze(TDach& d, TFlaeche& f, const Ebene& ebene, const Flaeche2& sichtbar, const std::vector<Teil>& oben)
{
    std::vector<Punkt2> eigene;
    for (int k = 0; k < f.Count(); ++k)
        eigene.emplace_back(f.Punkt(k)->X, f.Punkt(k)->Y);
    const bool linksrum = vorzeichenflaeche(eigene) > 0;
    std::vector<std::unique_ptr<TFlaeche>> stuecke;
    std::vector<const Polygon2*> plaene;
    for (const Polygon2& teil : sichtbar) {
        const std::vector<Punkt2> aussen = ecken(teil.outer());
        if (aussen.size() < 3 || bg::area(teil) < KleinstesStueck)
            continue;
        auto stueck = leereKopie(f);
        setzeEcken(*stueck, f, ebene, aussen, linksrum, oben);
        // No spike of the plan difference stays.
        stueck->EntferneSpitzen();
        stueck->BereinigePunkte(false);
        if (stueck->Count() < 3)
            continue;
        stueck->CalcLage(true);
        stueck->OrdneStartpunkt();
        for (const auto& ring : teil.inners()) {
            const std::vector<Punkt2> innen = ecken(ring);
            if (innen.size() < 3 || std::abs(vorzeichenflaeche(innen)) < KleinstesStueck)
                continue;
            auto fehl = leereKopie(f);
            setzeEcken(*fehl, f, ebene, innen, linksrum, oben);
            fehl->PruefeDrehsinn();
            fehl->UnterTyp = itFehl;
            fehl->Name = Translate(QStringLiteral("Fehlfläche ")) + fehl->Name;
            stueck->Fehlflaechen->Add(fehl.release());
        }
        stuecke.push_back(std::move(stueck));
        plaene.push_back(&teil);
    }
    for (int j = 0; j < f.Fehlflaechen->Count(); ++j) {
        auto* fehl = dynamic_cast<TFlaeche*>(f.Fehlflaechen->Child(j));
        if (!fehl)
            continue;
        // In the visible plan of a piece, not in a covered hole.
        for (size_t i = 0; i < stuecke.size(); ++i) {
            bool alle = true;
            for (int e = 0; e < fehl->Count() && alle; ++e)
                alle = bg::covered_by(Punkt2(fehl->Punkt(e)->X, fehl->Punkt(e)->Y), *plaene[i]);
            if (alle) {
                stuecke[i]->Fehlflaechen->Add(fehl->Clone());
                break;
            }
        }
    }
    const int index = d.IndexOf(&f);
    for (size_t i = 0; i < stuecke.size(); ++i)
        d.Insert(index + int(i), stuecke[i].release());
    d.RemoveAndFree(&f);
}

// A hole touching the outline makes the outline pass a point twice, which
// no area can: such a polygon is cut in two along the line from that point
// through the hole's centre.
bool zerlegeAnBeruehrung(const Polygon2& teil, Flaeche2& ergebnis)
{
    for (const auto& ring : teil.inners())
        for (const Punkt2& p : ring)
            for (size_t k = 0; k + 1 < teil.outer().size(); ++k) {
                const bg::model::segment<Punkt2> rand(teil.outer()[k], teil.outer()[k + 1]);
                if (bg::distance(p, rand) > Lagetoleranz * 10)
                    continue;
                Punkt2 mitte;
                bg::centroid(ring, mitte);
                const double dx = mitte.x() - p.x(), dy = mitte.y() - p.y();
                if (std::hypot(dx, dy) <= Lagetoleranz)
                    continue;
                // The two sides of the line through p and the hole's centre.
                const double a = -dy, b = dx, c = dy * p.x() - dx * p.y();
                for (double seite : {1.0, -1.0}) {
                    Flaeche2 stueck;
                    bg::intersection(teil, halbebeneUeber(teil, seite * a, seite * b, seite * c), stueck);
                    for (Polygon2& s : stueck)
                        ergebnis.push_back(std::move(s));
                }
                return true;
            }
    return false;
}

// The polygons without holes touching their outlines.
Flaeche2 ohneBeruehrungen(Flaeche2 f)
{
    // Each cut takes one touching hole; a few are plenty.
    for (int durchlauf = 0; durchlauf < 16; ++durchlauf) {
        Flaeche2 neu;
        bool geteilt = false;
        for (const Polygon2& teil : f)
            if (zerlegeAnBeruehrung(teil, neu))
                geteilt = true;
            else
                neu.push_back(teil);
        f = std::move(neu);
        if (!geteilt)
            break;
    }
    return f;
}

} // namespace

void SchneideUeberdeckteTeile(TDach& d, const TDach& anderes)
{
    const std::vector<Teil> oben = dachteile(anderes);
    if (oben.empty())
        return;
    std::vector<Teil> unten = dachteile(d);
    std::vector<Flaeche2> verdeckt(unten.size());
    // Roofs that never meet lie one above the other with room between: a
    // lower roof under the eaves of a higher building is covered up to its
    // wall, so nothing of it goes.
    bool treffen = false;
    try {
        for (size_t i = 0; i < unten.size(); ++i)
            for (const Teil& g : oben)
                hoeherTeil(unten[i], g, verdeckt[i], treffen);
    } catch (const bg::exception& e) {
        WriteLog(Format(QStringLiteral("Verschneiden: Überdeckung von \"%s\" nicht bestimmt (%s)"),
                        {d.Name, QString::fromUtf8(e.what())}),
                 llWarnung);
        return;
    }
    if (!treffen)
        return;
    for (size_t i = 0; i < unten.size(); ++i) {
        if (flaeche(verdeckt[i]) < KleinsteUeberdeckung)
            continue;
        TFlaeche& f = *unten[i].flaeche;
        Flaeche2 sichtbar;
        QString fehler;
        // What is visible and what is covered (parts of the area's own plan)
        // make up the area, or the overlay failed on its input: the area
        // then stays whole.
        const double ganz = bg::area(unten[i].grundriss);
        const auto ergaenzt = [&] {
            return std::abs(flaeche(sichtbar) + flaeche(verdeckt[i]) - ganz) <= KleinstesStueck * std::max(1.0, ganz);
        };
        try {
            bg::difference(unten[i].grundriss, verdeckt[i], sichtbar);
            // A cover whose edge runs a hair inside the plan's own may leave
            // the difference whole; the plan cut by the rest of its box
            // around the cover does not.
            if (!ergaenzt()) {
                Polygon2 kasten;
                bg::convert(umfang(unten[i].grundriss, 1), kasten);
                bg::correct(kasten);
                Flaeche2 rest;
                bg::difference(kasten, verdeckt[i], rest);
                sichtbar.clear();
                bg::intersection(unten[i].grundriss, rest, sichtbar);
            }
            sichtbar = ohneBeruehrungen(ohneNullbreiten(sichtbar));
        } catch (const bg::exception& e) {
            fehler = QString::fromUtf8(e.what());
        }
        if (fehler.isEmpty() && !ergaenzt())
            fehler = Format(QStringLiteral("sichtbar %.4f und verdeckt %.4f von %.4f qm"),
                            {flaeche(sichtbar), flaeche(verdeckt[i]), ganz});
        if (!fehler.isEmpty()) {
            WriteLog(Format(QStringLiteral("Verschneiden: Fläche \"%s\" nicht um die Überdeckung geschnitten (%s)"),
                            {f.Name, fehler}),
                     llWarnung);
            continue;
        }
        ersetze(d, f, unten[i].ebene, sichtbar, oben);
    }
}
