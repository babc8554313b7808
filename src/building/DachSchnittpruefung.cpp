#include "building/DachSchnittpruefung.h"

#include "cad/cadtypes.h"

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
#include <exception>
#include <tuple>
#include <utility>

namespace {

// Nearer than this counts as touching (metres).
constexpr double Beruehrung = 1e-6;
// A corner of an overlay's result this near a given corner is that corner
// (metres; the model's point tolerance).
constexpr double EckenAbstand = 1e-4;
// The grid of the overlay's input (metres).
constexpr double Rasterweite = 1e-7;
constexpr double EbenenAbstand = 1e-3;

struct P2 {
    double x, y;
};

double kreuz(P2 o, P2 a, P2 b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double abstandZurStrecke(P2 p, P2 a, P2 b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool kreuzenSich(P2 a, P2 b, P2 c, P2 d)
{
    const double d1 = kreuz(a, b, c), d2 = kreuz(a, b, d), d3 = kreuz(c, d, a), d4 = kreuz(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double streckenAbstand(P2 a, P2 b, P2 c, P2 d)
{
    if (kreuzenSich(a, b, c, d))
        return 0;
    return std::min({abstandZurStrecke(a, c, d), abstandZurStrecke(b, c, d), abstandZurStrecke(c, a, b),
                     abstandZurStrecke(d, a, b)});
}

// Segments whose boxes lie apart by more than the touching distance
// cannot touch: the exact distance is then not needed.
bool boxenGetrennt(P2 a, P2 b, P2 c, P2 d)
{
    return StreckenboxenGetrennt({a.x, a.y, 0}, {b.x, b.y, 0}, {c.x, c.y, 0}, {d.x, d.y, 0}, 10 * Beruehrung);
}

bool istEinfach(const std::vector<P2>& p)
{
    const size_t n = p.size();
    if (n < 3)
        return false;
    double flaeche = 0;
    for (size_t i = 0; i < n; ++i) {
        const P2 a = p[i], b = p[(i + 1) % n];
        if (std::hypot(b.x - a.x, b.y - a.y) <= Beruehrung)
            return false;
        flaeche += a.x * b.y - b.x * a.y;
    }
    if (!(std::fabs(flaeche) > Beruehrung))
        return false;
    for (size_t i = 0; i < n; ++i) {
        const P2 a = p[i], b = p[(i + 1) % n];
        for (size_t j = i + 1; j < n; ++j) {
            const P2 c = p[j], d = p[(j + 1) % n];
            if (j == i + 1) {
                // Neighbours meet at b: the edge must not fold back onto the other.
                if (abstandZurStrecke(d, a, b) <= Beruehrung || abstandZurStrecke(a, c, d) <= Beruehrung)
                    return false;
            } else if (i == 0 && j == n - 1) {
                if (abstandZurStrecke(c, a, b) <= Beruehrung || abstandZurStrecke(b, c, d) <= Beruehrung)
                    return false;
            } else if (!(BoxVorauswahl && boxenGetrennt(a, b, c, d)) && streckenAbstand(a, b, c, d) <= Beruehrung) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool IstEinfacherTraufring(const std::vector<RPunkt>& ring)
{
    std::vector<P2> p;
    p.reserve(ring.size());
    for (const RPunkt& r : ring)
        p.push_back({r.X, r.Y});
    return istEinfach(p);
}

bool IstGeschlossenePlanflaeche(const std::vector<RPunkt>& ecken, const REbene& ebene)
{
    if (ebene.Typ == etWrong)
        return false;
    const double l = std::sqrt(ebene.A * ebene.A + ebene.B * ebene.B + ebene.C * ebene.C);
    if (!(l > 0))
        return false;
    for (const RPunkt& e : ecken)
        if (!(std::fabs(ebene.A * e.X + ebene.B * e.Y + ebene.C * e.Z + ebene.D) / l <= EbenenAbstand))
            return false;
    // Seen along the axis nearest to the normal, the polygon keeps its shape.
    const double ax = std::fabs(ebene.A), ay = std::fabs(ebene.B), az = std::fabs(ebene.C);
    std::vector<P2> p;
    p.reserve(ecken.size());
    for (const RPunkt& e : ecken)
        if (az >= ax && az >= ay)
            p.push_back({e.X, e.Y});
        else if (ay >= ax)
            p.push_back({e.X, e.Z});
        else
            p.push_back({e.Y, e.Z});
    return istEinfach(p);
}

double Planflaeche(const std::vector<RPunkt>& ecken)
{
    double a = 0;
    for (size_t i = 0; i < ecken.size(); ++i) {
        const RPunkt& p = ecken[i];
        const RPunkt& q = ecken[(i + 1) % ecken.size()];
        a += p.X * q.Y - q.X * p.Y;
    }
    return a / 2;
}

namespace {

namespace bg = boost::geometry;
using Punkt2 = bg::model::d2::point_xy<double>;
using Polygon2 = bg::model::polygon<Punkt2>;
using Flaeche2 = bg::model::multi_polygon<Polygon2>;

// The tolerance of the plan-area check of the roof solving: a thousandth
// of the area, at least a thousandth of a square metre.
double flaechentoleranz(double flaeche)
{
    return 1e-3 * std::max(1.0, std::fabs(flaeche));
}

// On the grid of Rasterweite: coordinates the solving left a rounding
// apart become one.
double aufRaster(double v)
{
    return std::nearbyint(v / Rasterweite) * Rasterweite;
}

// In plan, relative to o: far from the origin (surveyed coordinates) the
// overlay keeps its digits for the shape. On the grid, as the overlay
// fails on corners a rounding apart.
Polygon2 planpolygon(const std::vector<RPunkt>& ecken, const RPunkt& o)
{
    Polygon2 p;
    for (const RPunkt& e : ecken)
        p.outer().emplace_back(aufRaster(e.X - o.X), aufRaster(e.Y - o.Y));
    bg::correct(p);
    return p;
}

// The line of the segment a b in plan: a point's distance from it and its
// place along it (0 at a, the length at b).
struct Linie2 {
    double ax, ay, dx, dy, laenge;
    Linie2(double x0, double y0, double x1, double y1)
        : ax(x0), ay(y0), dx(x1 - x0), dy(y1 - y0), laenge(std::hypot(x1 - x0, y1 - y0))
    {
    }
    double abstand(double x, double y) const { return std::fabs((x - ax) * dy - (y - ay) * dx) / laenge; }
    double lage(double x, double y) const { return ((x - ax) * dx + (y - ay) * dy) / laenge; }
};

// Whether the polygons cover the ring exactly, told from their edges alone:
// counter-clockwise, every edge runs back along an edge of another polygon
// or forward along the ring, and the ring's edges are run exactly once.
// Then the polygons add up to the ring point by point. Where corners lie a
// rounding apart or one polygon has a corner where its neighbour has none,
// this tells nothing (false), and the overlay decides.
bool deckenNachKanten(const std::vector<std::vector<RPunkt>>& polygone, const std::vector<RPunkt>& ring)
{
    // Corners on the overlay's grid: the solving computes a corner once
    // for each area that has it, a rounding apart.
    struct Kante {
        double ax, ay, bx, by;
        bool operator<(const Kante& k) const { return std::tie(ax, ay, bx, by) < std::tie(k.ax, k.ay, k.bx, k.by); }
    };
    auto kanten = [&](const std::vector<RPunkt>& p, std::vector<Kante>& aus) {
        const bool links = Planflaeche(p) > 0;
        for (size_t i = 0; i < p.size(); ++i) {
            const RPunkt& a = p[i];
            const RPunkt& b = p[(i + 1) % p.size()];
            const Kante k{aufRaster(a.X), aufRaster(a.Y), aufRaster(b.X), aufRaster(b.Y)};
            aus.push_back(links ? k : Kante{k.bx, k.by, k.ax, k.ay});
        }
    };
    std::vector<Kante> alle;
    for (const std::vector<RPunkt>& p : polygone)
        kanten(p, alle);
    std::sort(alle.begin(), alle.end());
    // Each edge is cancelled by one running back; the rest is the border.
    std::vector<char> weg(alle.size(), 0);
    std::vector<Kante> rand;
    for (size_t i = 0; i < alle.size(); ++i) {
        if (weg[i])
            continue;
        const Kante& k = alle[i];
        const Kante zurueck{k.bx, k.by, k.ax, k.ay};
        auto it = std::lower_bound(alle.begin(), alle.end(), zurueck);
        for (; it != alle.end() && !(zurueck < *it); ++it)
            if (const size_t j = size_t(it - alle.begin()); !weg[j] && j != i) {
                weg[i] = weg[j] = 1;
                break;
            }
        if (!weg[i])
            rand.push_back(k);
    }
    // The border runs forward along the ring's edges and covers each once.
    std::vector<Kante> ringkanten;
    kanten(ring, ringkanten);
    std::vector<std::vector<std::pair<double, double>>> stuecke(ringkanten.size());
    // Mostly a border edge is a ring edge; the others are pieces of one.
    std::vector<std::pair<Kante, size_t>> nachKante;
    for (size_t r = 0; r < ringkanten.size(); ++r)
        nachKante.emplace_back(ringkanten[r], r);
    std::sort(nachKante.begin(), nachKante.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const Kante& k : rand) {
        auto gleich = std::lower_bound(nachKante.begin(), nachKante.end(), k,
                                       [](const auto& x, const Kante& y) { return x.first < y; });
        bool liegt = gleich != nachKante.end() && !(k < gleich->first);
        if (liegt)
            stuecke[gleich->second].emplace_back(0, 1);
        for (size_t r = 0; r < ringkanten.size() && !liegt; ++r) {
            const Kante& g = ringkanten[r];
            const Linie2 linie(g.ax, g.ay, g.bx, g.by);
            if (!(linie.laenge > 0) || linie.abstand(k.ax, k.ay) > Beruehrung || linie.abstand(k.bx, k.by) > Beruehrung)
                continue;
            // On the ring edge itself, not only on its line.
            const double von = linie.lage(k.ax, k.ay) / linie.laenge, bis = linie.lage(k.bx, k.by) / linie.laenge;
            const double genau = Beruehrung / linie.laenge;
            liegt = von < bis && von > -genau && bis < 1 + genau;
            if (liegt)
                stuecke[r].emplace_back(von, bis);
        }
        if (!liegt)
            return false;
    }
    for (size_t r = 0; r < ringkanten.size(); ++r) {
        const Kante& g = ringkanten[r];
        const double genau = Beruehrung / std::max(Beruehrung, Linie2(g.ax, g.ay, g.bx, g.by).laenge);
        std::sort(stuecke[r].begin(), stuecke[r].end());
        double bis = 0;
        for (const auto& [von, nach] : stuecke[r]) {
            if (std::fabs(von - bis) > genau)
                return false;
            bis = nach;
        }
        if (std::fabs(bis - 1) > genau)
            return false;
    }
    return true;
}

// Some edge of a runs along some edge of b for more than the point
// tolerance: without that, the union of two polygons that do not overlap
// is no single polygon.
bool teilenEinenRand(const std::vector<RPunkt>& a, const std::vector<RPunkt>& b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        const RPunkt& p = a[i];
        const RPunkt& q = a[(i + 1) % a.size()];
        const Linie2 linie(p.X, p.Y, q.X, q.Y);
        if (!(linie.laenge > EckenAbstand))
            continue;
        for (size_t j = 0; j < b.size(); ++j) {
            const RPunkt& r = b[j];
            const RPunkt& s = b[(j + 1) % b.size()];
            if (linie.abstand(r.X, r.Y) > EckenAbstand || linie.abstand(s.X, s.Y) > EckenAbstand)
                continue;
            const double lr = linie.lage(r.X, r.Y), ls = linie.lage(s.X, s.Y);
            if (std::min(linie.laenge, std::max(lr, ls)) - std::max(0.0, std::min(lr, ls)) > EckenAbstand)
                return true;
        }
    }
    return false;
}

} // namespace

bool DeckenDenRingGenau(const std::vector<std::vector<RPunkt>>& polygone, const std::vector<RPunkt>& ring)
{
    if (ring.size() < 3)
        return false;
    if (deckenNachKanten(polygone, ring))
        return true;
    const RPunkt o = ring.front();
    const Polygon2 umriss = planpolygon(ring, o);
    const double soll = bg::area(umriss);
    const double toleranz = flaechentoleranz(soll);
    try {
        double summe = 0;
        Flaeche2 vereint;
        for (const std::vector<RPunkt>& ecken : polygone) {
            const Polygon2 p = planpolygon(ecken, o);
            summe += bg::area(p);
            Flaeche2 neu;
            bg::union_(vereint, p, neu);
            vereint = std::move(neu);
        }
        Flaeche2 innen;
        bg::intersection(vereint, umriss, innen);
        const double gedeckt = bg::area(vereint), drinnen = bg::area(innen);
        // Twice covered, uncovered, beyond the ring.
        return summe - gedeckt <= toleranz && soll - drinnen <= toleranz && gedeckt - drinnen <= toleranz;
    } catch (const std::exception&) {
        return false; // an overlay that cannot be made proves no cover
    }
}

std::vector<size_t> Planvereinigung(const std::vector<RPunkt>& a, const std::vector<RPunkt>& b)
{
    if (a.size() < 3 || b.size() < 3 || !teilenEinenRand(a, b))
        return {};
    const RPunkt o = a.front();
    const Polygon2 pa = planpolygon(a, o), pb = planpolygon(b, o);
    Flaeche2 vereint;
    try {
        bg::union_(pa, pb, vereint);
    } catch (const std::exception&) {
        return {};
    }
    if (vereint.size() != 1 || !vereint.front().inners().empty()
        || bg::area(vereint) < bg::area(pa) + bg::area(pb) - flaechentoleranz(bg::area(pa) + bg::area(pb)))
        return {};
    // The corners of the union are corners of the two: the nearest, a's
    // before b's at one place.
    std::vector<RPunkt> alle(a);
    alle.insert(alle.end(), b.begin(), b.end());
    std::vector<size_t> folge;
    const auto& aussen = vereint.front().outer();
    for (size_t i = 0; i + 1 < aussen.size(); ++i) {
        const Punkt2& q = aussen[i];
        size_t beste = alle.size();
        double naechste = EckenAbstand;
        for (size_t k = 0; k < alle.size(); ++k)
            if (const double d = std::hypot(alle[k].X - o.X - q.x(), alle[k].Y - o.Y - q.y()); d < naechste) {
                beste = k;
                naechste = d;
            }
        if (beste == alle.size())
            return {};
        if (folge.empty() || folge.back() != beste)
            folge.push_back(beste);
    }
    if (folge.size() > 1 && folge.front() == folge.back())
        folge.pop_back();
    // The overlay drops corners on a straight stretch; where the outline
    // passes a corner of either area it keeps it, so that the areas around
    // still meet the merged one at their nodes.
    std::vector<size_t> voll;
    for (size_t i = 0; i < folge.size(); ++i) {
        const RPunkt p = alle[folge[i]], q = alle[folge[(i + 1) % folge.size()]];
        const Linie2 linie(p.X, p.Y, q.X, q.Y);
        std::vector<std::pair<double, size_t>> dazwischen;
        for (size_t k = 0; k < alle.size() && linie.laenge > 0; ++k)
            if (const double t = linie.lage(alle[k].X, alle[k].Y); t > EckenAbstand && linie.laenge - t > EckenAbstand
                                                                  && linie.abstand(alle[k].X, alle[k].Y) < EckenAbstand)
                dazwischen.emplace_back(t, k);
        std::sort(dazwischen.begin(), dazwischen.end());
        voll.push_back(folge[i]);
        for (const auto& [t, k] : dazwischen)
            if (std::hypot(alle[k].X - alle[voll.back()].X, alle[k].Y - alle[voll.back()].Y) > EckenAbstand)
                voll.push_back(k);
    }
    folge = std::move(voll);
    std::vector<RPunkt> ecken;
    for (size_t k : folge)
        ecken.push_back(alle[k]);
    if (!IstEinfacherTraufring(ecken))
        return {};
    if (Planflaeche(ecken) < 0)
        std::reverse(folge.begin(), folge.end());
    return folge;
}
