#include "building/DachSchnittpruefung.h"

#include "cad/cadtypes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Nearer than this counts as touching (metres).
constexpr double Beruehrung = 1e-6;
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
