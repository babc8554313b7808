/*
 * Shifts lines in the flat plane towards the side that a click picks out. ParallelVersatz returns
 * only the shift of one line and decides the side in screen pixels; ParallelerLinienzug returns
 * the finished run and decides the side in plane coordinates. The run is cleared of repeated
 * corners, cut into segments, shifted as a whole and joined again through Schnitt. Nothing is kept
 * between calls.
 */
#include "tools/Parallelen.h"

#include "foundation/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::optional<RPunkt> ParallelVersatz(const RPunkt& a, const RPunkt& b, QPoint schirmA, QPoint maus, double e)
{
    const RRaumgerade g = CalcGerade(a, b);
    if (g.Typ == gtZ || g.Typ == gtWrong)
        return std::nullopt;
    const double theta = (g.Typ == gtY || g.Typ == gtYZ) ? -90.0 : RadToDeg(std::atan(g.DyDx));
    const double s = std::sin(DegToRad(theta)), c = std::cos(DegToRad(theta));
    const double mx = maus.x() - schirmA.x(), my = maus.y() - schirmA.y();
    // Tests the click against the right normal (s, -c), with y turned because it grows downwards
    // on the screen. For a level line theta is 0, so a click 10 pixels below it gives 10 >= 0 and
    // the shift (0, -e), downwards in the plane.
    if (mx * s + my * c >= 0)
        return RPunkt{e * s, -e * c, 0};
    return RPunkt{-e * s, e * c, 0};
}

namespace {

struct Segment {
    RPunkt a, b;
    double nx, ny; // unit left normal in the plane
};

double Abstand2(const RPunkt& p, const Segment& s)
{
    const double dx = s.b.X - s.a.X, dy = s.b.Y - s.a.Y, l2 = dx * dx + dy * dy;
    double t = l2 < 1e-24 ? 0 : ((p.X - s.a.X) * dx + (p.Y - s.a.Y) * dy) / l2;
    t = std::clamp(t, 0.0, 1.0);
    const double qx = s.a.X + t * dx - p.X, qy = s.a.Y + t * dy - p.Y;
    return qx * qx + qy * qy;
}

// Where the offset lines of s and t cross; none when they run parallel.
std::optional<RPunkt> Schnitt(const Segment& s, const Segment& t)
{
    const double d1x = s.b.X - s.a.X, d1y = s.b.Y - s.a.Y, d2x = t.b.X - t.a.X, d2y = t.b.Y - t.a.Y;
    const double n = d1x * d2y - d1y * d2x;
    const double l = std::hypot(d1x, d1y) * std::hypot(d2x, d2y);
    if (std::abs(n) <= 1e-9 * l)
        return std::nullopt;
    // u is not held to 0..1, so a crossing beyond the segment's end counts too; Z is carried on
    // along s.
    const double u = ((t.a.X - s.a.X) * d2y - (t.a.Y - s.a.Y) * d2x) / n;
    return RPunkt{s.a.X + u * d1x, s.a.Y + u * d1y, s.a.Z + u * (s.b.Z - s.a.Z)};
}

} // namespace

std::vector<RPunkt> ParallelerLinienzug(const std::vector<RPunkt>& zug, bool geschlossen, const RPunkt& klick,
                                        double e)
{
    // Repeated corners make no segment.
    std::vector<RPunkt> ecken;
    for (const RPunkt& p : zug)
        if (ecken.empty() || std::hypot(p.X - ecken.back().X, p.Y - ecken.back().Y) > 1e-9)
            ecken.push_back(p);
    if (geschlossen && ecken.size() > 2
        && std::hypot(ecken.front().X - ecken.back().X, ecken.front().Y - ecken.back().Y) <= 1e-9)
        ecken.pop_back();
    if (ecken.size() < 2)
        return {};
    // Two corners, if closed, would give the same segment there and back.
    geschlossen = geschlossen && ecken.size() > 2;
    const size_t n = ecken.size();
    std::vector<Segment> seg;
    for (size_t i = 0; i + 1 < n + (geschlossen ? 1 : 0); ++i) {
        const RPunkt& a = ecken[i];
        const RPunkt& b = ecken[(i + 1) % n];
        // Above 1e-9 thanks to the filter, so the division below is defined.
        const double l = std::hypot(b.X - a.X, b.Y - a.Y);
        seg.push_back({a, b, -(b.Y - a.Y) / l, (b.X - a.X) / l});
    }
    // The side of the click against the nearest segment; on the line: left.
    size_t naechstes = 0;
    double best = std::numeric_limits<double>::max();
    for (size_t i = 0; i < seg.size(); ++i)
        if (const double d = Abstand2(klick, seg[i]); d < best) {
            best = d;
            naechstes = i;
        }
    const Segment& ns = seg[naechstes];
    const double seite = (klick.X - ns.a.X) * ns.nx + (klick.Y - ns.a.Y) * ns.ny;
    const double d = seite >= 0 ? e : -e;
    for (Segment& s : seg) {
        s.a.X += d * s.nx;
        s.a.Y += d * s.ny;
        s.b.X += d * s.nx;
        s.b.Y += d * s.ny;
    }
    std::vector<RPunkt> ergebnis;
    const size_t m = seg.size();
    auto ecke = [&](const Segment& vor, const Segment& nach) { return Schnitt(vor, nach).value_or(nach.a); };
    if (geschlossen) {
        // Square (0,0), (4,0), (4,4), (0,4), click (2,1), e = 1: the lower side is nearest, its
        // left normal is (0,1), and the corners become (1,1), (3,1), (3,3), (1,3).
        for (size_t i = 0; i < m; ++i)
            ergebnis.push_back(ecke(seg[(i + m - 1) % m], seg[i]));
        return ergebnis;
    }
    ergebnis.push_back(seg[0].a);
    for (size_t i = 1; i < m; ++i)
        ergebnis.push_back(ecke(seg[i - 1], seg[i]));
    ergebnis.push_back(seg[m - 1].b);
    return ergebnis;
}
