// Cutting the panels of a seam field at the openings of its face: each
// opening polygon is subtracted from each panel polygon in a 2-D frame of
// the face with a slab method (vertical slabs between all vertex and
// crossing abscissae, trapezoids inside the panel and outside the opening),
// and the trapezoids are merged back into polygons.
#include "modules/Scharendef.h"

#include <algorithm>
#include <cmath>

namespace {

RPunkt minus(const RPunkt& a, const RPunkt& b)
{
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}

double punkt(const RPunkt& a, const RPunkt& b)
{
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

RPunkt kreuz(const RPunkt& a, const RPunkt& b)
{
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

double laenge(const RPunkt& a)
{
    return std::sqrt(punkt(a, a));
}

RPunkt mal(const RPunkt& a, double f)
{
    return {a.X * f, a.Y * f, a.Z * f};
}

std::vector<RPunkt> ecken(const TCADBase& objekt)
{
    std::vector<RPunkt> e;
    for (int i = 0; i < objekt.Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(objekt.Child(i)))
            e.push_back(p->GetPosition());
    return e;
}

// --- 2-D polygons -------------------------------------------------------------------------

constexpr double kEps = 1e-6;

// The shoelace sum, halved. The sign carries the winding: counter-clockwise is positive, clockwise
// negative. The corners (0,0), (2,0), (2,1), (0,1) add up to 4 and give 2; in reverse order they
// give -2. verschmelzen relies on this sign to tell an outer loop from a hole.
double flaeche2D(const TP2Arr& p)
{
    double s = 0;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const RP2& a = p[i];
        const RP2& b = p[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return s / 2;
}

double abstand(const RP2& a, const RP2& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Compared per axis, not by distance. This is the tolerance with which verschmelzen joins the end
// of one segment to the start of the next.
bool gleich(const RP2& a, const RP2& b)
{
    return std::fabs(a.x - b.x) <= kEps && std::fabs(a.y - b.y) <= kEps;
}

// Distance to the infinite line through a and b, not to the segment between them. When a and b
// coincide there is no line, and the distance to that point is returned instead of dividing by
// zero.
double abstandZurGeraden(const RP2& p, const RP2& a, const RP2& b)
{
    const double l = abstand(a, b);
    if (l < 1e-300)
        return abstand(p, a);
    return std::fabs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / l;
}

// Repeated, doubled-back and collinear vertices out, one at a time.
void bereinigen(TP2Arr& p)
{
    bool entfernt = true;
    // Stops below three vertices, so a degenerate polygon comes back with two points or fewer
    // left. Callers therefore test the size afterwards.
    while (entfernt && p.size() >= 3) {
        entfernt = false;
        const size_t n = p.size();
        for (size_t i = 0; i < n; ++i) {
            const RP2& vor = p[(i + n - 1) % n];
            const RP2& nach = p[(i + 1) % n];
            // The middle test catches a spike: when predecessor and successor coincide, the path
            // runs out to p[i] and straight back.
            if (abstand(p[i], vor) < kEps || abstand(vor, nach) < kEps || abstandZurGeraden(p[i], vor, nach) < kEps) {
                p.erase(p.begin() + std::ptrdiff_t(i));
                entfernt = true;
                // Erasing shifts the indices and gives the neighbours new neighbours, so the scan
                // starts again from the first vertex.
                break;
            }
        }
    }
}

void gegenUhrzeiger(TP2Arr& p)
{
    if (flaeche2D(p) < 0)
        std::reverse(p.begin(), p.end());
}

// y of the line of edge i of the polygon at x.
double yAuf(const TP2Arr& p, qint32 kante, double x)
{
    const RP2& a = p[size_t(kante)];
    const RP2& b = p[(size_t(kante) + 1) % p.size()];
    // A vertical edge has no single y at x; its first end is taken and the division by zero
    // avoided. Other edges are not limited to their own x range: the edge (0,0)-(2,1) gives 0.5 at
    // x = 1 and 2 at x = 4. The borrowed crossings in PolygonOhneOeffnung depend on that
    // extension.
    if (b.x == a.x)
        return a.y;
    return a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
}

// Collects the edges of p that cross the vertical at xm, sorted upwards by y. Taken in pairs they
// are the spans inside the polygon: entries 0 and 1 bound the first, 2 and 3 the second. Each
// entry keeps its polygon number and edge index so that yAuf can evaluate the same edge at the
// slab borders.
void kreuzungen(const TP2Arr& p, qint32 polygon, double xm, TRandArr& raender)
{
    raender.clear();
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const RP2& a = p[i];
        const RP2& b = p[(i + 1) % n];
        // Both comparisons are strict, so a vertex lying exactly on xm counts for neither of its
        // edges. The callers pass slab middles, which fall between the vertex abscissae, and that
        // keeps the number of crossings even.
        if (!((a.x < xm && b.x > xm) || (a.x > xm && b.x < xm)))
            continue;
        double y;
        if (std::fabs(a.x - xm) <= 1e-9)
            y = a.y;
        else if (std::fabs(b.x - xm) <= 1e-9)
            y = b.y;
        else
            y = a.y + (xm - a.x) * (b.y - a.y) / (b.x - a.x);
        const RRand r{y, polygon, qint32(i)};
        auto pos = std::upper_bound(raender.begin(), raender.end(), r,
                                    [](const RRand& u, const RRand& v) { return u.y < v.y; });
        raender.insert(pos, r);
    }
}

// One piece of the remaining panel within one slab. Streifen is the index of the slab's left
// border, so the piece reaches from xs[Streifen] to xs[Streifen + 1], and the four values are its
// y at these two borders.
struct Trapez {
    qint32 Streifen = 0;
    double UntenLinks = 0, UntenRechts = 0, ObenLinks = 0, ObenRechts = 0;
    qint32 Art = 0; // 0 beside the opening, 1 below it, 2 above it
};

// A directed edge from a to b. The area lies to its left, and the chaining in verschmelzen works
// only while every producer keeps to this direction.
struct Strecke {
    RP2 a, b;
};

struct Intervall {
    double von, bis;
};

// Sorts by lower end and joins intervals that overlap or lie no more than kEps apart: {0,2},
// {1,3}, {5,6} become {0,3}, {5,6}. The result is ascending and without overlaps, which is the
// form ohne needs.
std::vector<Intervall> vereinigt(std::vector<Intervall> v)
{
    std::stable_sort(v.begin(), v.end(), [](const Intervall& a, const Intervall& b) { return a.von < b.von; });
    std::vector<Intervall> ergebnis;
    for (const Intervall& i : v) {
        if (!ergebnis.empty() && i.von <= ergebnis.back().bis + kEps)
            ergebnis.back().bis = std::max(ergebnis.back().bis, i.bis);
        else
            ergebnis.push_back(i);
    }
    return ergebnis;
}

// The parts of a not covered by b (both merged).
std::vector<Intervall> ohne(const std::vector<Intervall>& a, const std::vector<Intervall>& b)
{
    std::vector<Intervall> ergebnis;
    // Walks von upwards past the covered parts. For {0,5} without {1,2} and {4,6}: {0,1} is output
    // and von becomes 2, then {2,4} is output and von becomes 6, which is beyond 5, so nothing is
    // left at the end.
    for (const Intervall& i : a) {
        double von = i.von;
        for (const Intervall& j : b) {
            if (j.bis <= von || j.von >= i.bis)
                continue;
            if (j.von > von)
                ergebnis.push_back({von, j.von});
            von = std::max(von, j.bis);
        }
        if (i.bis > von)
            ergebnis.push_back({von, i.bis});
    }
    // Slivers no longer than kEps would become segments whose two ends count as the same point.
    std::erase_if(ergebnis, [](const Intervall& i) { return i.bis - i.von <= kEps; });
    return ergebnis;
}

// The selected trapezoids as polygons; false when they do not close or leave a hole.
bool verschmelzen(const std::vector<Trapez>& trapeze, const std::vector<double>& xs, TP2Liste& stuecke)
{
    // Collects the outline as directed segments, cancels the borders that neighbouring trapezoids
    // share, and chains the rest into loops. Finished loops are appended to stuecke as they are
    // found, so the list can already hold some when the result is false; callers use a fresh list
    // or clear it.
    std::vector<Strecke> strecken;
    for (const Trapez& t : trapeze) {
        const double x0 = xs[size_t(t.Streifen)], x1 = xs[size_t(t.Streifen) + 1];
        // The lower edge runs left to right and the upper one right to left, so each trapezoid is
        // walked counter-clockwise.
        const Strecke unten{{x0, t.UntenLinks}, {x1, t.UntenRechts}};
        const Strecke oben{{x1, t.ObenRechts}, {x0, t.ObenLinks}};
        for (const Strecke& s : {unten, oben})
            if (abstand(s.a, s.b) > kEps)
                strecken.push_back(s);
    }
    // At each slab border, r holds the sides of the trapezoids that end there and l those of the
    // ones that begin there. Where both cover the same y range the area continues across the
    // border, and no outline is drawn.
    for (size_t j = 0; j < xs.size(); ++j) {
        std::vector<Intervall> r, l;
        for (const Trapez& t : trapeze) {
            if (size_t(t.Streifen) + 1 == j)
                r.push_back({t.UntenRechts, t.ObenRechts});
            if (size_t(t.Streifen) == j)
                l.push_back({t.UntenLinks, t.ObenLinks});
        }
        r = vereinigt(r);
        l = vereinigt(l);
        // Area only to the left of the border: this is a right-hand side and runs upwards. In the
        // opposite case below it is a left-hand side and runs downwards, which keeps the area on
        // the left of the segment.
        for (const Intervall& i : ohne(r, l))
            strecken.push_back({{xs[j], i.von}, {xs[j], i.bis}});
        for (const Intervall& i : ohne(l, r))
            strecken.push_back({{xs[j], i.bis}, {xs[j], i.von}});
    }

    std::vector<bool> benutzt(strecken.size(), false);
    bool loch = false;
    for (size_t s = 0; s < strecken.size(); ++s) {
        if (benutzt[s])
            continue;
        benutzt[s] = true;
        TP2Arr schleife{strecken[s].a};
        RP2 ende = strecken[s].b;
        size_t schritte = 0;
        while (!gleich(ende, schleife.front())) {
            // Bounds the chain by the number of segments, so that it cannot run on without
            // returning to its start.
            if (++schritte > strecken.size())
                return false;
            size_t weiter = strecken.size();
            for (size_t k = 0; k < strecken.size() && weiter == strecken.size(); ++k)
                if (!benutzt[k] && gleich(strecken[k].a, ende))
                    weiter = k;
            // No unused segment starts where the chain ends: the outline is open and the merge is
            // given up.
            if (weiter == strecken.size())
                return false;
            benutzt[weiter] = true;
            schleife.push_back(strecken[weiter].a);
            ende = strecken[weiter].b;
        }
        bereinigen(schleife);
        if (schleife.size() < 3)
            continue;
        // Loops smaller than 1e-4 in either direction are dropped as numerical remains. A larger
        // clockwise loop encloses a hole, which a single polygon without inner rings cannot
        // express.
        const double a = flaeche2D(schleife);
        if (a >= 1e-4)
            stuecke.push_back(std::move(schleife));
        else if (a < -1e-4)
            loch = true;
    }
    return !loch;
}

std::vector<Trapez> mitArt(const std::vector<Trapez>& alle, std::initializer_list<qint32> arten)
{
    std::vector<Trapez> auswahl;
    for (const Trapez& t : alle)
        if (std::find(arten.begin(), arten.end(), t.Art) != arten.end())
            auswahl.push_back(t);
    return auswahl;
}

} // namespace

// --- frame ------------------------------------------------------------------------------

RP2 FlaechenRahmen::In2D(const RPunkt& p) const
{
    const RPunkt d = minus(p, Ursprung);
    return {punkt(d, AchseU), punkt(d, AchseV)};
}

double FlaechenRahmen::Hoehe(const RPunkt& p) const
{
    return punkt(minus(p, Ursprung), Normale);
}

// Undoes In2D and Hoehe together: a point is recovered from its 2-D position plus its height. This
// holds because the two axes and the normal are unit vectors at right angles to each other.
RPunkt FlaechenRahmen::In3D(const RP2& p, double h) const
{
    return {Ursprung.X + p.x * AchseU.X + p.y * AchseV.X + h * Normale.X,
            Ursprung.Y + p.x * AchseU.Y + p.y * AchseV.Y + h * Normale.Y,
            Ursprung.Z + p.x * AchseU.Z + p.y * AchseV.Z + h * Normale.Z};
}

// Builds the axes in the plane of the face: U along the reference line, V across it and pointing
// up the slope, origin at the first corner. Returns false for fewer than three corners, a face
// without area or no usable direction; rahmen may then already be partly written.
bool BerechneFlaechenRahmen(const TFlaeche& flaeche, const RRaumgerade& bezugsgerade, const RPunkt& p1,
                            const RPunkt& p2, FlaechenRahmen& rahmen)
{
    const std::vector<RPunkt> e = ecken(flaeche);
    if (e.size() < 3)
        return false;
    RPunkt n;
    // Summing over all edges (Newell's method) also gives the normal of a concave face, where a
    // cross product at a single corner could point the wrong way. Its length is twice the area:
    // the unit square yields (0, 0, 2).
    for (size_t i = 0; i < e.size(); ++i) {
        const RPunkt& a = e[i];
        const RPunkt& b = e[(i + 1) % e.size()];
        n.X += (a.Z + b.Z) * (a.Y - b.Y);
        n.Y += (a.X + b.X) * (a.Z - b.Z);
        n.Z += (a.Y + b.Y) * (a.X - b.X);
    }
    const double ln = laenge(n);
    // Written as a negated comparison so that a NaN length is rejected too.
    if (!(ln >= 1e-9))
        return false;
    rahmen.Normale = mal(n, 1 / ln);
    const RPunkt f1 = CalcLotfusspunktGerade(bezugsgerade, p1);
    const RPunkt f2 = CalcLotfusspunktGerade(bezugsgerade, p2);
    auto inEbene = [&](const RPunkt& d) { return minus(d, mal(rahmen.Normale, punkt(d, rahmen.Normale))); };
    // The reference line need not lie in the face. The part of the direction along the normal is
    // removed so that U does; if hardly anything remains, the first edge of the face takes its
    // place.
    RPunkt d = inEbene(minus(f2, f1));
    if (!(laenge(d) >= 1e-6))
        d = inEbene(minus(e[1], e[0]));
    if (!(laenge(d) >= 1e-6))
        return false;
    rahmen.AchseU = mal(d, 1 / laenge(d));
    rahmen.AchseV = kreuz(rahmen.Normale, rahmen.AchseU);
    // Turning V upwards can make the frame left-handed, so the winding seen in 2-D says nothing
    // about the winding in space. OeffnungenAussparen therefore remembers the winding of each
    // panel.
    if (rahmen.AchseV.Z < 0)
        rahmen.AchseV = mal(rahmen.AchseV, -1);
    rahmen.Ursprung = e[0];
    return true;
}

void OeffnungenIn2D(const TFlaeche& flaeche, const FlaechenRahmen& rahmen, TP2Liste& oeffnungen)
{
    oeffnungen.clear();
    if (!flaeche.Fehlflaechen)
        return;
    for (int i = 0; i < flaeche.Fehlflaechen->Count(); ++i) {
        auto* fehl = dynamic_cast<TFlaeche*>(flaeche.Fehlflaechen->Child(i));
        if (!fehl)
            continue;
        TP2Arr polygon;
        bool inEbene = true;
        for (const RPunkt& p : ecken(*fehl)) {
            // One corner more than 0.1 away from the plane of the face excludes the whole opening,
            // not just that corner.
            if (std::fabs(rahmen.Hoehe(p)) > 0.1)
                inEbene = false;
            polygon.push_back(rahmen.In2D(p));
        }
        if (inEbene && polygon.size() >= 3)
            oeffnungen.push_back(std::move(polygon));
    }
}

// --- polygon minus opening ------------------------------------------------------------------

qint32 PolygonOhneOeffnung(const TP2Arr& schare, const TP2Arr& oeffnung, TP2Liste& stuecke)
{
    // Returns 0 when the opening takes nothing from the panel, 1 when it was cut and stuecke holds
    // what is left, and -1 when no clean outline could be formed. With 1 the list may be empty:
    // the panel lies completely in the opening. The pieces are counter-clockwise, whatever the
    // winding of the input.
    stuecke.clear();
    TP2Arr a = schare, b = oeffnung;
    bereinigen(a);
    bereinigen(b);
    if (a.size() < 3 || b.size() < 3)
        return 0;
    gegenUhrzeiger(a);
    gegenUhrzeiger(b);
    const double flaecheA = flaeche2D(a);
    if (flaecheA < 1e-4)
        return 0;
    auto xBereich = [](const TP2Arr& p, double& min, double& max) {
        min = max = p.front().x;
        for (const RP2& q : p) {
            min = std::min(min, q.x);
            max = std::max(max, q.x);
        }
    };
    double minA, maxA, minB, maxB;
    xBereich(a, minA, maxA);
    xBereich(b, minB, maxB);
    // Ranges that merely touch in x cannot overlap in area.
    if (minA + 1e-9 >= maxB || maxA - 1e-9 <= minB)
        return 0;

    // Slab boundaries: every vertex and every crossing of an edge of A with one of B.
    std::vector<double> kandidaten;
    for (const RP2& q : a)
        kandidaten.push_back(q.x);
    for (const RP2& q : b)
        kandidaten.push_back(q.x);
    for (size_t i = 0; i < a.size(); ++i) {
        const RP2& p = a[i];
        const RP2 r{a[(i + 1) % a.size()].x - p.x, a[(i + 1) % a.size()].y - p.y};
        for (size_t j = 0; j < b.size(); ++j) {
            const RP2& q = b[j];
            const RP2 s{b[(j + 1) % b.size()].x - q.x, b[(j + 1) % b.size()].y - q.y};
            const double k = r.x * s.y - r.y * s.x;
            // Parallel edges have no single crossing point. Where they overlap, the vertices
            // already supply the slab borders.
            if (std::fabs(k) < 1e-15)
                continue;
            // Solves p + t * r = q + u * s. The crossing counts only if it lies on both edges,
            // that is, if t and u are both in 0..1.
            const double t = ((q.x - p.x) * s.y - (q.y - p.y) * s.x) / k;
            const double u = ((q.x - p.x) * r.y - (q.y - p.y) * r.x) / k;
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
                kandidaten.push_back(p.x + t * r.x);
        }
    }
    std::stable_sort(kandidaten.begin(), kandidaten.end());
    std::vector<double> xs;
    for (double x : kandidaten) {
        // Slabs outside the panel are not needed, and borders closer than 1e-9 are merged so that
        // no slab has zero width.
        if (x < minA - 1e-9 || x > maxA + 1e-9)
            continue;
        if (!xs.empty() && !(x > xs.back() + 1e-9))
            continue;
        xs.push_back(x);
    }
    if (xs.size() < 2)
        return 0;
    // The opening spans the panel's whole width, with 0.002 of slack on either side. The panel
    // then falls into a part below and a part above instead of keeping a narrow strip beside the
    // opening.
    const bool ueberspannt = minB <= minA + 0.002 && maxB >= maxA - 0.002;
    const size_t streifen = xs.size() - 1;

    const TP2Arr* polygone[2] = {&a, &b};
    auto y = [&](const RRand& r, double x) { return yAuf(*polygone[r.Polygon], r.Kante, x); };

    std::vector<Trapez> trapeze;
    TRandArr ka, kb;
    for (size_t k = 0; k < streifen; ++k) {
        const double x0 = xs[k], x1 = xs[k + 1], xm = (x0 + x1) / 2;
        kreuzungen(a, 0, xm, ka);
        kreuzungen(b, 1, xm, kb);
        if (ueberspannt && kb.empty()) {
            // The nearest slab with crossings of B lends them, carried over on their lines.
            TRandArr geliehen;
            // Needed because of that slack: with a panel from 0 to 0.6 and an opening from 0.001
            // to 0.7, the slab 0..0.001 has no crossings of its own. It takes those of the nearest
            // slab that has some, the left one first at equal distance, and the cut reaches the
            // panel's edge.
            for (size_t d = 1; geliehen.empty() && (d <= k || k + d < streifen); ++d) {
                if (d <= k) {
                    kreuzungen(b, 1, (xs[k - d] + xs[k - d + 1]) / 2, geliehen);
                    if (!geliehen.empty())
                        break;
                }
                if (k + d < streifen)
                    kreuzungen(b, 1, (xs[k + d] + xs[k + d + 1]) / 2, geliehen);
            }
            for (RRand& r : geliehen)
                r.y = y(r, xm);
            kb = std::move(geliehen);
        }
        // An odd number of crossings cannot be paired into inside spans.
        if (ka.size() % 2 || kb.size() % 2)
            return -1;
        auto ausgeben = [&](const RRand& unten, const RRand& oben) {
            Trapez t;
            t.Streifen = qint32(k);
            t.UntenLinks = y(unten, x0);
            t.UntenRechts = y(unten, x1);
            t.ObenLinks = y(oben, x0);
            t.ObenRechts = y(oben, x1);
            // Left out only when flat at both borders; a triangle with height at one border stays.
            if (t.ObenLinks - t.UntenLinks <= 1e-9 && t.ObenRechts - t.UntenRechts <= 1e-9)
                return;
            // An upper edge from the opening means the piece lies below it, a lower edge from the
            // opening that it lies above. If both edges belong to the panel, the position relative
            // to the opening's spans in this slab decides; a slab without such spans leaves 0,
            // beside the opening.
            if (oben.Polygon == 1) {
                t.Art = 1;
            } else if (unten.Polygon == 1) {
                t.Art = 2;
            } else {
                for (size_t i = 0; i + 1 < kb.size(); i += 2) {
                    if (kb[i].y >= oben.y) {
                        t.Art = 1;
                        break;
                    }
                    if (kb[i + 1].y <= unten.y)
                        t.Art = 2;
                }
            }
            trapeze.push_back(t);
        };
        for (size_t i = 0; i + 1 < ka.size(); i += 2) {
            RRand a0 = ka[i];
            const RRand a1 = ka[i + 1];
            // Takes the opening's spans out of one panel span from below. For a panel span 0..10
            // and an opening 4..6, 0..4 is output as the part below, a0 moves up to 6, and 6..10
            // follows as the part above.
            for (size_t j = 0; j + 1 < kb.size(); j += 2) {
                const RRand& b0 = kb[j];
                const RRand& b1 = kb[j + 1];
                if (!(b1.y > a0.y && a1.y > b0.y))
                    continue;
                if (b0.y > a0.y)
                    ausgeben(a0, b0);
                if (b1.y > a0.y)
                    a0 = b1;
                if (a1.y <= a0.y)
                    break;
            }
            if (a1.y > a0.y)
                ausgeben(a0, a1);
        }
    }

    // Area left over, as the mean height times the width of each trapezoid. Comparing it with the
    // panel's area separates "nothing removed" from "nothing left" before any outline is formed.
    double rest = 0;
    for (const Trapez& t : trapeze)
        rest += ((t.ObenLinks - t.UntenLinks) + (t.ObenRechts - t.UntenRechts))
              * (xs[size_t(t.Streifen) + 1] - xs[size_t(t.Streifen)]) / 2;
    if (flaecheA - rest < 1e-6)
        return 0;
    if (rest < 1e-4)
        return 1;

    // Merges two selections separately and hands over the result only if both succeed, so stuecke
    // is never filled by half. An empty selection counts as success without pieces.
    auto zweiMal = [&](std::initializer_list<qint32> erste, std::initializer_list<qint32> zweite) {
        TP2Liste ergebnis;
        if (!verschmelzen(mitArt(trapeze, erste), xs, ergebnis) || !verschmelzen(mitArt(trapeze, zweite), xs, ergebnis))
            return false;
        stuecke = std::move(ergebnis);
        return true;
    };
    if (ueberspannt) {
        if (!zweiMal({1}, {2}))
            return -1;
        return 1;
    }
    // Fails when the opening lies wholly inside the panel, because a hole remains. For a 10 x 10
    // panel with an opening from 4 to 6 both ways, the second attempt yields a U-shaped piece of
    // area 88 and the 2 x 4 piece above the opening.
    if (verschmelzen(trapeze, xs, stuecke))
        return 1;
    stuecke.clear();
    if (!zweiMal({0, 1}, {2}))
        return -1;
    return 1;
}

// --- the field -----------------------------------------------------------------------------

void TScharenFeld::OeffnungenAussparen()
{
    FehlerAussparen = 0;
    if (!Flaeche || !Flaeche->Fehlflaechen || Flaeche->Fehlflaechen->Count() == 0)
        return;
    FlaechenRahmen rahmen;
    if (!BerechneFlaechenRahmen(*Flaeche, Bezugsgerade, Bereichsanfang->GetPosition(), Bereichsende->GetPosition(),
                                rahmen))
        return;
    TP2Liste oeffnungen;
    OeffnungenIn2D(*Flaeche, rahmen, oeffnungen);
    if (oeffnungen.empty())
        return;
    bool ersetzt = false;
    // Runs backwards because a panel is replaced by any number of pieces, including none. The
    // indices still to be visited stay valid.
    for (int i = Count() - 1; i >= 0; --i) {
        auto* schare = dynamic_cast<TSchare*>(Child(i));
        if (!schare)
            continue;
        const std::vector<RPunkt> e = schare->Ecken();
        if (e.size() <= 2)
            continue;
        TP2Arr p;
        double h = 0;
        for (const RPunkt& q : e) {
            p.push_back(rahmen.In2D(q));
            h += rahmen.Hoehe(q);
        }
        // The cut happens in the plane, so the panel's mean height above the face is kept and
        // given to all corners of the new pieces.
        h /= double(e.size());
        const bool imUhrzeiger = flaeche2D(p) < 0;
        // The pieces left by one opening are the input for the next, so a panel can be cut by
        // several openings in turn.
        TP2Liste arbeit{p};
        bool geschnitten = false;
        for (const TP2Arr& oeffnung : oeffnungen) {
            TP2Liste neu;
            for (TP2Arr& polygon : arbeit) {
                TP2Liste stuecke;
                const qint32 r = PolygonOhneOeffnung(polygon, oeffnung, stuecke);
                if (r == 1) {
                    geschnitten = true;
                    for (TP2Arr& s : stuecke)
                        neu.push_back(std::move(s));
                } else {
                    // A failed cut keeps the polygon as it was and is counted once for each piece
                    // and opening; pruefeSystemgrenzen turns the count into a message.
                    if (r == -1)
                        ++FehlerAussparen;
                    neu.push_back(std::move(polygon));
                }
            }
            arbeit = std::move(neu);
        }
        // Panels that no opening touches keep their object.
        if (!geschnitten)
            continue;
        RemoveAndFree(schare);
        // The pieces take the removed panel's place in the child order, one after the other. If
        // nothing was left, the panel simply disappears.
        int index = i;
        for (TP2Arr& stueck : arbeit) {
            if (imUhrzeiger)
                std::reverse(stueck.begin(), stueck.end());
            auto* neu = new TSchare(this);
            for (const RP2& q : stueck)
                neu->Add(new TPunkt(rahmen.In3D(q, h), false));
            Insert(index++, neu);
        }
        ersetzt = true;
    }
    if (ersetzt)
        DetailKanten.reset();
}
