/*
 * Computes the thickness of tapered insulation on a flat roof, which at a point is the low-point
 * thickness plus slope times the L∞ distance to the nearest gully, valley or eave.
 * CalcGefaelleausmittlung drives the run: it adjusts its own copy of the input, checks it, lays
 * out the board axes, integrates areas and volume over square cells, plans the boards, then merges
 * and evaluates the lines. Low elements share one index order throughout: gullies, valleys, eaves.
 * Drainage codes rest on it: a gully index from 0 up, −1 for no gully, −2 for off the roof, −10
 * and below for eaves.
 */
#include "flatroof/gefaelleausmittlungu.h"

#include "cad/cadtypes.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <unordered_map>

// Indexed directly with GefaelleUeber when the board plan writes its protocol, so the order of the
// texts has to follow the values of that enumeration.
const QString GAGefaelleUeberText[3] = {QStringLiteral("nicht angegeben"), QStringLiteral("Länge"),
                                        QStringLiteral("Breite")};
const QString GAFlachzonenArtText[2] = {QStringLiteral("Tiefpunkt-Streifen"), QStringLiteral("Grundplatte")};

namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();

QString F(double x, int d)
{
    return FDFloatToStr(x, d);
}

QString I(qint64 n)
{
    return QString::number(n);
}

const QString kNormModell = QStringLiteral("Rechenmodell maximaldickes Dach, Gitternetz; Prototyp, kein Normverfahren");
const QString kNormVerlegestart = QStringLiteral("Programmvorgabe, einstellbar (Verlegestart am Gully)");
const QString kNormFang =
    QStringLiteral("Programmvorgabe: Fang auf den Plattenknoten nur mit Bestätigung des Planers");
const QString kNormFlachzonen =
    QStringLiteral("Eingabe Tiefpunkt-Streifen entlang der Kehle und Grundplatte am Einzelgully (flach auf "
                   "Tiefpunkthöhe, Herstellerpraxis); Kehle waagerecht");
const QString kNormPlattentyp = QStringLiteral("Plattentypen nach Knotenhöhen; Prototyp");
const QString kNormPlattensystem = QStringLiteral("Angabe des Plattensystems (Hersteller): Plattenmaß in Falllinie");

QString NormEinzugsflaechen()
{
    return FDNormDin1986100 +
           QStringLiteral(", 14.2.5 (Nachweis je Entwässerungselement mit seiner Einzugsfläche); Merkblatt "
                          "Entwässerung 3.1 (6); Prototyp");
}

QString NormTiefpunkte()
{
    return FDNormDin1986100 + QStringLiteral(", 14.2.5 (zusätzliche Tiefpunkte)");
}

QString NormKehlenabstand()
{
    return FDNormDin1986100 + QStringLiteral(", 14.2.5");
}

TPRPunkt P1(const TGATieflinie& l)
{
    return TPRPunkt{l.X1, l.Y1};
}

TPRPunkt P2(const TGATieflinie& l)
{
    return TPRPunkt{l.X2, l.Y2};
}

// Positive when b turns counter-clockwise from a, negative when clockwise, 0 when parallel; (1, 0)
// and (0, 1) give 1. The hull, its clip, the merge test and the valley crossings all read their
// sidedness from this sign.
double Kreuz(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// Signed shoelace area of the closed polygon; 0 below 3 corners.
double PolygonFlaeche(const TPRPolygon& p)
{
    if (p.size() < 3)
        return 0;
    double a = 0;
    // j trails i and starts on the last corner, so the closing edge is counted without repeating
    // the first point. Counter-clockwise corners give a positive area; callers that only want the
    // size take the absolute value.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].X * p[i].Y - p[i].X * p[j].Y;
    return a / 2;
}

// A gully counts as single when it lies on no valley within 1e-6 m. Only such a gully gets a base
// plate; one on a valley is covered by the valley's strip. Without valleys each gully is single.
bool Einzelgully(const TGAEingabe& e, const TPRPunkt& g)
{
    for (const TGATieflinie& k : e.Kehlen)
        if (PRAbstandPunktStrecke(g, P1(k), P2(k)) <= 0.000001)
            return false;
    return true;
}

// Uses the same bound as Einzelgully. The two have to stay equal, or a gully could count as
// standing alone and as draining a valley at once.
bool AufKehle(const TPRPunkt& g, const TGATieflinie& k)
{
    return PRAbstandPunktStrecke(g, P1(k), P2(k)) <= 0.000001;
}

double Linf(const TPRPunkt& p, const TPRPunkt& q)
{
    return std::max(std::fabs(p.X - q.X), std::fabs(p.Y - q.Y));
}

// Total length of the common index range: with 2 gullies, 1 valley and 1 eave, index 2 is the
// valley and index 3 the eave. Code that splits an index by g and g + v relies on this order.
int ElementAnzahl(const TGAEingabe& e)
{
    return int(e.Gullys.size() + e.Kehlen.size() + e.Traufen.size());
}

// What the flat zone of element i takes off its distance: half the base
// plate of a single gully, half the strip of a valley.
double ElementAbzug(const TGAEingabe& e, int i)
{
    const int g = int(e.Gullys.size()), v = int(e.Kehlen.size());
    // The test whether a gully is single walks all valleys, so this is not a constant-time lookup.
    // TTiefelemente therefore stores the results once per run.
    if (i < g)
        return e.GrundplatteBreite > 0 && Einzelgully(e, e.Gullys[size_t(i)]) ? e.GrundplatteBreite / 2 : 0.0;
    // Eaves never get a deduction: their thickness starts to rise right at the edge.
    return i < g + v && e.StreifenBreite > 0 ? e.StreifenBreite / 2 : 0.0;
}

// L∞ distance to the edge of element i's flat zone (abzug from ElementAbzug).
double ElementAbstand(const TGAEingabe& e, int i, const TPRPunkt& p, double abzug)
{
    const int g = int(e.Gullys.size()), v = int(e.Kehlen.size());
    double d;
    if (i < g) {
        d = Linf(p, e.Gullys[size_t(i)]);
    } else {
        const TGATieflinie& l = i < g + v ? e.Kehlen[size_t(i - g)] : e.Traufen[size_t(i - g - v)];
        d = GALinfAbstandStrecke(p, P1(l), P2(l));
    }
    if (abzug > 0)
        d -= abzug;
    // Inside the flat zone the difference turns negative and is held at 0, which makes the
    // thickness there exactly the low-point thickness. With a strip of 0.60 m the deduction is
    // 0.30: a point 0.20 m from the valley gets 0, a point 1.00 m away gets 0.70.
    return std::max(d, 0.0);
}

// Measured to the gully or line itself, without the flat-zone deduction. It serves only to break
// ties between elements at equal L∞ distance and never enters a thickness.
double ElementEuklid(const TGAEingabe& e, int i, const TPRPunkt& p)
{
    const int g = int(e.Gullys.size()), v = int(e.Kehlen.size());
    if (i < g)
        return PRAbstand(p, e.Gullys[size_t(i)]);
    const TGATieflinie& l = i < g + v ? e.Kehlen[size_t(i - g)] : e.Traufen[size_t(i - g - v)];
    return PRAbstandPunktStrecke(p, P1(l), P2(l));
}

// The indices 0 to n - 1, for a range-for.
struct ErsteIndizes {
    // Lets the templates below scan all elements or a stored list of indices with the same loop,
    // without building a list for the full scan. The end is found by inequality alone, so n must
    // not be negative.
    qint32 n;
    struct Zeiger {
        qint32 i;
        qint32 operator*() const { return i; }
        Zeiger& operator++()
        {
            ++i;
            return *this;
        }
        bool operator!=(const Zeiger& z) const { return i != z.i; }
    };
    Zeiger begin() const { return {0}; }
    Zeiger end() const { return {n}; }
};

// The gully along the valley nearest to p's foot on it, of the gullies on
// the valley that the indices name (ascending) and nimmt takes; −1 without any.
template <class Gullys, class Nimmt>
qint32 GullyAufKehle(const TGAEingabe& e, const TPRPunkt& p, const TGATieflinie& k, const Gullys& gullys,
                     Nimmt nimmt)
{
    const double dx = k.X2 - k.X1, dy = k.Y2 - k.Y1;
    const double l2 = dx * dx + dy * dy;
    const double l = std::sqrt(l2);
    // Foot of p on the valley as a fraction, held between the two ends. For a valley from (0, 0)
    // to (10, 0) and p = (7, 3) it is 0.7, so 7 m along; of gullies at x = 2 and x = 9 the second
    // wins with 2 m against 5 m.
    const double lage = l2 == 0 ? 0 : std::clamp(((p.X - k.X1) * dx + (p.Y - k.Y1) * dy) / l2, 0.0, 1.0);
    qint32 best = -1;
    double bestAbstand = 0;
    for (const qint32 i : gullys) {
        if (!nimmt(i))
            continue;
        const TPRPunkt& q = e.Gullys[size_t(i)];
        // On a valley of zero length all positions are 0, so the first accepted gully is taken and
        // nothing is divided by 0.
        const double m = l == 0 ? 0 : ((q.X - k.X1) * dx + (q.Y - k.Y1) * dy) / l;
        const double a = std::fabs(l * lage - m);
        // A later gully has to be nearer by more than 1e-12, so at equal distance the lower index
        // stays. That keeps the assignment independent of rounding noise.
        if (best < 0 || a < bestAbstand - 1e-12) {
            best = i;
            bestAbstand = a;
        }
    }
    return best;
}

// The gully a point drains to, once its nearest element is known.
qint32 GullyZuElement(const TGAEingabe& e, const TPRPunkt& p, int element)
{
    const int g = int(e.Gullys.size()), v = int(e.Kehlen.size());
    // Eaves have no gully, nor does the −1 that a search without elements returns. A valley can
    // still give −1 below when no gully sits on it.
    if (element < 0 || element >= g + v)
        return -1;
    if (element < g)
        return element;
    const TGATieflinie& k = e.Kehlen[size_t(element - g)];
    return GullyAufKehle(e, p, k, ErsteIndizes{qint32(g)},
                         [&](qint32 i) { return AufKehle(e.Gullys[size_t(i)], k); });
}

// The drainage-target code of a point on the roof from its nearest element.
qint32 ZielZuElement(const TGAEingabe& e, const TPRPunkt& p, int element)
{
    const int erste = int(e.Gullys.size() + e.Kehlen.size());
    // Eave 0 becomes −10, eave 2 becomes −12. The offset keeps these codes apart from −1 (no
    // gully) and −2 (off the roof); CalcGefaelleausmittlung turns them back into an index with −10
    // − code.
    if (element >= erste)
        return -(10 + (element - erste));
    return GullyZuElement(e, p, element);
}

// A count or index from a double, held in range: NaN gives `lo`.
qint64 Begrenzt(double v, qint64 lo, qint64 hi)
{
    // Written as a negated comparison so that NaN, for which each comparison is false, also ends
    // up here. The range is settled before the cast because converting a double that does not fit
    // the integer type is undefined in C++.
    if (!(v >= double(lo)))
        return lo;
    if (v >= double(hi))
        return hi;
    return qint64(v);
}

// Andrew's monotone chain; counter-clockwise, first point not repeated.
TPRPolygon KonvexeHuelle(std::vector<TPRPunkt> p)
{
    // The chains need the points from left to right, with equal X ordered by Y; any other order
    // would break the turn test.
    std::sort(p.begin(), p.end(), [](const TPRPunkt& a, const TPRPunkt& b) {
        return a.X < b.X || (a.X == b.X && a.Y < b.Y);
    });
    if (p.size() < 3)
        return p;
    TPRPolygon h;
    // Called first with start 0 for the lower chain, forwards, and then with the size reached so
    // far for the upper chain, backwards. The points below start belong to the finished lower
    // chain and are out of reach of the popping loop.
    auto kette = [&](size_t start) {
        for (size_t n = 0; n < p.size(); ++n) {
            const TPRPunkt& q = start == 0 ? p[n] : p[p.size() - 1 - n];
            while (h.size() >= start + 2) {
                const TPRPunkt& a = h[h.size() - 2];
                const TPRPunkt& b = h[h.size() - 1];
                // Only a real left turn keeps the middle point. Collinear and repeated points are
                // removed, so the corners of two overlapping squares leave no needless vertices on
                // the hull's edges.
                if (Kreuz(b.X - a.X, b.Y - a.Y, q.X - a.X, q.Y - a.Y) > 1e-12)
                    break;
                h.pop_back();
            }
            h.push_back(q);
        }
        // The last point of a chain is the first of the other one and would otherwise appear
        // twice. At least one point remains after the lower chain, so the second call never has
        // start 0.
        h.pop_back();
    };
    kette(0);
    const size_t unten = h.size();
    kette(unten);
    return h;
}

// Sutherland-Hodgman clipping of any simple polygon against a convex hull, one hull edge at a
// time. The hull has to run counter-clockwise, as KonvexeHuelle delivers it, because the left side
// of an edge is taken as inside. Once nothing is left, the remaining edges are skipped.
TPRPolygon AnHuelleSchneiden(TPRPolygon poly, const TPRPolygon& huelle)
{
    for (size_t k = 0; k < huelle.size() && !poly.empty(); ++k) {
        const TPRPunkt& e = huelle[k];
        const TPRPunkt& f = huelle[(k + 1) % huelle.size()];
        auto c = [&](const TPRPunkt& p) { return Kreuz(f.X - e.X, f.Y - e.Y, p.X - e.X, p.Y - e.Y); };
        TPRPolygon neu;
        for (size_t i = 0; i < poly.size(); ++i) {
            const TPRPunkt& s = poly[(i + poly.size() - 1) % poly.size()];
            const TPRPunkt& p = poly[i];
            const double c1 = c(s), c2 = c(p);
            const bool sInnen = c1 >= 0, pInnen = c2 >= 0;
            if (sInnen != pInnen) {
                // The two values lie on different sides, so their difference is not 0. With c1 = 2
                // and c2 = −1 the cut lies at 2/3 of the way from s to p.
                const double t = c1 / (c1 - c2);
                neu.push_back(TPRPunkt{s.X + t * (p.X - s.X), s.Y + t * (p.Y - s.Y)});
            }
            if (pInnen)
                neu.push_back(p);
        }
        poly = std::move(neu);
    }
    return poly;
}

// One half-plane cut of the rectangle clip: keep where `innen` holds, a
// point on the line counting as inside.
template <class Innen, class Schnitt>
TPRPolygon HalbebeneSchneiden(const TPRPolygon& poly, Innen innen, Schnitt schnitt)
{
    // Walks the edges from s to p and adds the cut point before p, which keeps the outline in
    // order. The cut function is called only for an edge whose ends lie on different sides; the
    // divisions in GARechteckFlaeche depend on that.
    TPRPolygon neu;
    for (size_t i = 0; i < poly.size(); ++i) {
        const TPRPunkt& s = poly[(i + poly.size() - 1) % poly.size()];
        const TPRPunkt& p = poly[i];
        if (innen(s) != innen(p))
            neu.push_back(schnitt(s, p));
        if (innen(p))
            neu.push_back(p);
    }
    return neu;
}

// Parallel lists for one axis: Pos holds the lower edge of a cell and Breite its width at the same
// index. Widths can differ, since cells between the edges of flat zones are narrower than a board.
struct TAchse {
    TGADoubleListe Pos, Breite;
};

// An empty polygon leaves the infinities in place, with the minimum above the maximum.
// CalcGefaelleausmittlung has already turned away outlines with fewer than 3 corners when it calls
// this.
void Box(const TPRPolygon& k, double& xmin, double& xmax, double& ymin, double& ymax)
{
    xmin = ymin = kUnendlich;
    xmax = ymax = -kUnendlich;
    for (const TPRPunkt& p : k) {
        xmin = std::min(xmin, p.X);
        xmax = std::max(xmax, p.X);
        ymin = std::min(ymin, p.Y);
        ymax = std::max(ymax, p.Y);
    }
}

// The board grid's two axes; false when the plan would exceed its limit.
bool PlattenAchsen(const TGAEingabe& e, const TGAZwangslinien& z, double xmin, double xmax, double ymin,
                   double ymax, TAchse& ax, TAchse& ay)
{
    if (!CalcGARasterAchse(xmin, xmax, e.VerlegestartX, e.PlattenLaenge, z.X, z.XStart, z.XEnde, ax.Pos, ax.Breite))
        return false;
    // The rows get what the columns leave of the common limit: with a limit of 250 000 fields and
    // 500 columns, 500 rows are allowed. Rounding down keeps the product within the limit, and an
    // empty x axis would otherwise lead to a division by 0.
    const double maxY = ax.Pos.empty() ? GAMaxPlattenfelder : std::floor(GAMaxPlattenfelder / double(ax.Pos.size()));
    return CalcGARasterAchse(ymin, ymax, e.VerlegestartY, e.PlattenBreite, z.Y, z.YStart, z.YEnde, ay.Pos,
                             ay.Breite, maxY);
}

} // namespace

void InitGAEingabe(TGAEingabe& eingabe)
{
    eingabe = TGAEingabe{};
}

// Smallest value of max(|dx|, |dy|) from p to any point of the segment. Axis-parallel segments,
// and those shrunk to a point, are solved directly; an oblique one goes through the kinks of a
// piecewise linear function.
double GALinfAbstandStrecke(const TPRPunkt& p, const TPRPunkt& a, const TPRPunkt& b)
{
    // Distance from v to the span between u and w, given in either order; 0 inside it.
    auto intervall = [](double v, double u, double w) {
        const double lo = std::min(u, w), hi = std::max(u, w);
        return v < lo ? lo - v : (v > hi ? v - hi : 0.0);
    };
    // Along a horizontal segment the two coordinates are independent, so the larger of the two
    // distances is the answer. For the segment from (0, 0) to (10, 0) and p = (12, 3) that is
    // max(3, 2) = 3.
    if (std::fabs(b.Y - a.Y) <= 1e-12)
        return std::max(std::fabs(p.Y - a.Y), intervall(p.X, a.X, b.X));
    if (std::fabs(b.X - a.X) <= 1e-12)
        return std::max(std::fabs(p.X - a.X), intervall(p.Y, a.Y, b.Y));
    // f(t) = max(|u − t·du|, |v − t·dv|) is convex and piecewise linear:
    // its minimum on [0, 1] lies at an end or a kink, so the kinks are tried.
    const double u = p.Y - a.Y, du = b.Y - a.Y, v = p.X - a.X, dv = b.X - a.X;
    auto f = [&](double t) { return std::max(std::fabs(u - t * du), std::fabs(v - t * dv)); };
    double best = std::min(f(0), f(1));
    // The first two candidates are where one of the terms becomes 0, the other two where both are
    // equal in size. du and dv are not 0 here, as the branches above have returned. For the
    // segment from (0, 0) to (10, 10) and p = (4, 0) they are 0, 0.4, 0 and 0.2; the last gives
    // the minimum of 2, while the ends give 4 and 10.
    const double kandidaten[4] = {u / du, v / dv, du != dv ? (u - v) / (du - dv) : 0.0,
                                  du != -dv ? (u + v) / (du + dv) : 0.0};
    // Candidates outside the segment are dropped, since the ends are already in best. The
    // substitute 0 for parallel terms falls out here as well.
    for (double t : kandidaten)
        if (t > 0 && t < 1)
            best = std::min(best, f(t));
    return best;
}

namespace {

// The nearest of the elements the indices name, in their order (ascending):
// ties within 1e-12 go to the smaller Euclidean distance, then to the first.
template <class Indizes, class Abstand>
qint32 NaechstesUnter(const TGAEingabe& eingabe, const TPRPunkt& p, Indizes&& indizes, Abstand abstandVon,
                      double& abstand)
{
    qint32 best = -1;
    double d0 = 0, e0 = 0;
    // The Euclidean distance of the current best is worked out only when a tie occurs, and is
    // marked unknown again as soon as a clearly nearer element takes over.
    bool e0Bekannt = false;
    for (const qint32 i : indizes) {
        const double d = abstandVon(i);
        if (best < 0 || d < d0 - 1e-12) {
            best = i;
            d0 = d;
            e0Bekannt = false;
        } else if (d <= d0 + 1e-12) {
            // Gullies at offsets (3, 3) and (3, 0) from p both have the L∞ distance 3. The
            // Euclidean distances 4.24 and 3 decide for the second, whatever their order in the
            // list.
            if (!e0Bekannt) {
                e0 = ElementEuklid(eingabe, best, p);
                e0Bekannt = true;
            }
            const double e = ElementEuklid(eingabe, i, p);
            if (e < e0 - 1e-12) {
                best = i;
                e0 = e;
                // The reference distance may only fall when a tie changes the winner. Taking over
                // a slightly larger value each time would let a chain of ties move the threshold
                // upwards.
                d0 = std::min(d0, d);
            }
        }
    }
    // Without elements the distance is 0 and the index −1, so a thickness computed from it is the
    // plain low-point thickness.
    abstand = best < 0 ? 0 : d0;
    return best;
}

} // namespace

// Full scan that works out the flat-zone deduction again for each element and query. It is the
// reference for TTiefelemente, whose preselection has to give the same element and distance.
qint32 GANaechstesTiefelement(const TGAEingabe& eingabe, const TPRPunkt& p, double& abstand)
{
    return NaechstesUnter(
        eingabe, p, ErsteIndizes{qint32(ElementAnzahl(eingabe))},
        [&](qint32 i) { return ElementAbstand(eingabe, i, p, ElementAbzug(eingabe, i)); }, abstand);
}

// Linear in the distance: with 0.08 m at the low point, a slope of 0.02 and 5 m of distance the
// result is 0.18 m. It does not ask whether the point lies on the roof, and samples beyond the
// outline rely on that.
double GetGADicke(const TGAEingabe& eingabe, double x, double y)
{
    double d = 0;
    GANaechstesTiefelement(eingabe, TPRPunkt{x, y}, d);
    return eingabe.DickeTiefpunkt + eingabe.Gefaelle * d;
}

// Gives −1 both for a point that drains to an eave and for one whose nearest valley carries no
// gully. GetGAZiel tells these two apart.
qint32 GetGAGully(const TGAEingabe& eingabe, const TPRPunkt& p)
{
    double d = 0;
    return GullyZuElement(eingabe, p, GANaechstesTiefelement(eingabe, p, d));
}

qint32 GetGATraufe(const TGAEingabe& eingabe, const TPRPunkt& p)
{
    if (eingabe.Traufen.empty())
        return -1;
    double d = 0;
    const int e = GANaechstesTiefelement(eingabe, p, d);
    const int erste = int(eingabe.Gullys.size() + eingabe.Kehlen.size());
    return e >= erste ? e - erste : -1;
}

// The roof test comes first, because the distance search finds an element for any point of the
// plane, also for one inside a cutout.
qint32 GetGAZiel(const TGAEingabe& eingabe, const TPRPunkt& p)
{
    if (!GAPunktAufDach(eingabe, p))
        return -2;
    double d = 0;
    return ZielZuElement(eingabe, p, GANaechstesTiefelement(eingabe, p, d));
}

namespace {

// The nearest low element of one input, asked for millions of points in a
// run. With the preselection the plan is cut into square tiles, and each
// tile keeps only the elements that can be nearest for some point in it:
// the distance is 1-Lipschitz in L∞, so an element whose distance from
// the tile's centre exceeds the least one there by more than the tile's
// width plus a gap can be neither the nearest nor tied with it anywhere in
// the tile. Scanning the kept ones in their order gives the answer of the
// full scan to the bit. The flat zones' deductions and the gullies on each
// valley are taken once. Without the preselection every query is the full
// scan of the functions above.
class TTiefelemente {
public:
    TTiefelemente(const TGAEingabe& e, bool vorauswahl);

    const TGAEingabe& Eingabe() const { return FE; }
    qint32 Naechstes(const TPRPunkt& p, double& abstand) const;
    double Dicke(double x, double y) const
    {
        double d = 0;
        Naechstes(TPRPunkt{x, y}, d);
        return FE.DickeTiefpunkt + FE.Gefaelle * d;
    }
    // GullyZuElement and ZielZuElement.
    qint32 GullyZu(const TPRPunkt& p, int element) const;
    qint32 ZielZu(const TPRPunkt& p, int element) const;
    qint32 Gully(const TPRPunkt& p) const
    {
        double d = 0;
        return GullyZu(p, Naechstes(p, d));
    }

private:
    void kacheln();
    void teile(int ix0, int iy0, int ix1, int iy1, const std::vector<qint32>& kandidaten);

    // Only a reference is held: the input has to outlive this object and must not change after
    // construction, as the deductions, gully lists and tiles below are taken from it once.
    const TGAEingabe& FE;
    const bool FSchnell;
    const int FG, FV, FN;
    // Filled only with the preselection, one entry per element; FGullysAufKehle has one list per
    // valley. Without the preselection both stay empty and the query methods go to the free
    // functions instead.
    std::vector<double> FAbzug;
    std::vector<std::vector<qint32>> FGullysAufKehle;
    double FX0 = 0, FY0 = 0, FKachel = 1, FLuecke = 0;
    // Tile counts of 0 mean that no tiles were laid. The range test in Naechstes then fails for
    // each point, and the search runs over all elements with the stored deductions.
    int FNx = 0, FNy = 0;
    // Per tile (row by row) its start and count in FListe.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> FKacheln;
    // The candidate lists of all tiles, one after the other. Tiles of one block point to the same
    // stretch, so a large area with a single candidate costs one entry.
    std::vector<qint32> FListe;
};

TTiefelemente::TTiefelemente(const TGAEingabe& e, bool vorauswahl)
    : FE(e), FSchnell(vorauswahl), FG(int(e.Gullys.size())), FV(int(e.Kehlen.size())), FN(ElementAnzahl(e))
{
    if (!FSchnell)
        return;
    // The deductions have to be complete before kacheln runs, since the tiles are chosen by the
    // same reduced distances that the queries use later.
    for (int i = 0; i < FN; ++i)
        FAbzug.push_back(ElementAbzug(e, i));
    for (const TGATieflinie& k : e.Kehlen) {
        std::vector<qint32>& auf = FGullysAufKehle.emplace_back();
        for (int i = 0; i < FG; ++i)
            if (AufKehle(e.Gullys[size_t(i)], k))
                auf.push_back(i);
    }
    kacheln();
}

void TTiefelemente::kacheln()
{
    // Few elements scan faster than a tile is found; coordinates far from
    // a roof's scale or not finite leave the full scan.
    constexpr double kGrenze = 1e6;
    if (FN < 4 || FE.Kontur.empty())
        return;
    // NaN fails this comparison too, so a single coordinate that is not finite ends the tiling.
    // The answers stay the same then, only slower.
    auto endlich = [&](double v) { return std::fabs(v) <= kGrenze; };
    for (const TPRPunkt& g : FE.Gullys)
        if (!endlich(g.X) || !endlich(g.Y))
            return;
    for (const TGATieflinienListe* liste : {&FE.Kehlen, &FE.Traufen})
        for (const TGATieflinie& l : *liste)
            if (!endlich(l.X1) || !endlich(l.Y1) || !endlich(l.X2) || !endlich(l.Y2))
                return;
    double xmin = kUnendlich, xmax = -kUnendlich, ymin = kUnendlich, ymax = -kUnendlich;
    for (const TPRPunkt& p : FE.Kontur) {
        if (!endlich(p.X) || !endlich(p.Y))
            return;
        xmin = std::min(xmin, p.X);
        xmax = std::max(xmax, p.X);
        ymin = std::min(ymin, p.Y);
        ymax = std::max(ymax, p.Y);
    }
    // The board plan asks up to a board beyond the outline.
    const double rand = std::max({FE.PlattenLaenge, FE.PlattenBreite, FE.Rasterweite, 0.0}) + 0.01;
    if (!endlich(rand))
        return;
    xmin -= rand;
    ymin -= rand;
    xmax += rand;
    ymax += rand;
    // The extent already includes the margin. For 40 × 20 m and 8 elements the first term below
    // gives sqrt(100) / 8 = 1.25 m, hence 32 × 16 = 512 tiles, 64 per element. The other terms
    // only matter for long, narrow or very crowded plans.
    const double w = xmax - xmin, h = ymax - ymin;
    // About 64 tiles per element, at most 4096 a side and 262 144 in all.
    FKachel = std::max({std::sqrt(w * h / FN) / 8, std::sqrt(w * h / 262144.0), w / 4096, h / 4096, 0.01});
    FNx = int(std::ceil(w / FKachel));
    FNy = int(std::ceil(h / FKachel));
    FX0 = xmin;
    FY0 = ymin;
    // Larger than the rounding of any distance here, and than all the ties
    // of 1e-12 together, so that a free threshold lies between the kept
    // elements that may be nearest and those dropped.
    FLuecke = 1e-6 + FN * 1e-11;
    FKacheln.assign(size_t(FNx) * size_t(FNy), {0, 0});
    // All elements in ascending order are the candidates of the whole plan. The order survives
    // every filtering, and the rule that a tie goes to the first element depends on it.
    std::vector<qint32> alle(static_cast<size_t>(FN));
    for (int i = 0; i < FN; ++i)
        alle[size_t(i)] = i;
    teile(0, 0, FNx, FNy, alle);
}

// Halves a block of tiles until one candidate or one tile is left, handing on only the elements
// that can still win. An element dropped for a block loses in all of its parts, so the lists
// shrink with depth and most elements are never tested against single tiles.
void TTiefelemente::teile(int ix0, int iy0, int ix1, int iy1, const std::vector<qint32>& kandidaten)
{
    // A point is placed in its tile by a rounded division: 1e-6 of slack.
    const double r = std::max(ix1 - ix0, iy1 - iy0) * FKachel / 2 + 1e-6;
    const TPRPunkt c{FX0 + (ix0 + ix1) * FKachel / 2, FY0 + (iy0 + iy1) * FKachel / 2};
    std::vector<double> d(kandidaten.size());
    // Smallest distance at the block's centre. Towards any point of the block the nearest element
    // gets at most r farther and another at most r nearer, hence the margin of 2 · r: with m = 2
    // and r = 4, elements up to 10 plus the gap are kept.
    double m = kUnendlich;
    for (size_t k = 0; k < kandidaten.size(); ++k) {
        d[k] = ElementAbstand(FE, kandidaten[k], c, FAbzug[size_t(kandidaten[k])]);
        m = std::min(m, d[k]);
    }
    std::vector<qint32> bleiben;
    for (size_t k = 0; k < kandidaten.size(); ++k)
        if (d[k] <= m + 2 * r + FLuecke)
            bleiben.push_back(kandidaten[k]);
    // One candidate settles the whole block, however large, so it is not divided further. A single
    // tile is the other end of the recursion, whatever number of candidates remains.
    if (bleiben.size() == 1 || (ix1 - ix0 == 1 && iy1 - iy0 == 1)) {
        // The start is the length of FListe before the insertion, so this entry has to be made
        // first. All tiles of the block then share it.
        const std::pair<std::uint32_t, std::uint32_t> eintrag{std::uint32_t(FListe.size()),
                                                              std::uint32_t(bleiben.size())};
        FListe.insert(FListe.end(), bleiben.begin(), bleiben.end());
        for (int iy = iy0; iy < iy1; ++iy)
            for (int ix = ix0; ix < ix1; ++ix)
                FKacheln[size_t(iy) * size_t(FNx) + size_t(ix)] = eintrag;
        return;
    }
    // Dividing the longer side keeps the blocks near square, and with them the half-width r small.
    // This branch is reached only with more than one tile, so both halves contain at least one.
    if (ix1 - ix0 >= iy1 - iy0) {
        const int mitte = (ix0 + ix1) / 2;
        teile(ix0, iy0, mitte, iy1, bleiben);
        teile(mitte, iy0, ix1, iy1, bleiben);
    } else {
        const int mitte = (iy0 + iy1) / 2;
        teile(ix0, iy0, ix1, mitte, bleiben);
        teile(ix0, mitte, ix1, iy1, bleiben);
    }
}

qint32 TTiefelemente::Naechstes(const TPRPunkt& p, double& abstand) const
{
    if (!FSchnell)
        return GANaechstesTiefelement(FE, p, abstand);
    auto abstandVon = [&](qint32 i) { return ElementAbstand(FE, i, p, FAbzug[size_t(i)]); };
    // Position in tile units. A point outside the tiled area, or one with NaN, fails the range
    // test and gets the full scan; inside, the values are not negative, so the cast rounds down to
    // the tile.
    const double fx = (p.X - FX0) / FKachel, fy = (p.Y - FY0) / FKachel;
    if (fx >= 0 && fx < FNx && fy >= 0 && fy < FNy) {
        const auto [start, anzahl] = FKacheln[size_t(fy) * size_t(FNx) + size_t(fx)];
        return NaechstesUnter(FE, p, std::span<const qint32>(FListe.data() + start, anzahl), abstandVon, abstand);
    }
    return NaechstesUnter(FE, p, ErsteIndizes{qint32(FN)}, abstandVon, abstand);
}

qint32 TTiefelemente::GullyZu(const TPRPunkt& p, int element) const
{
    if (!FSchnell)
        return GullyZuElement(FE, p, element);
    if (element < 0 || element >= FG + FV)
        return -1;
    if (element < FG)
        return element;
    // The list for this valley already holds only gullies that lie on it, in ascending order. The
    // filter can therefore accept all of them, and the result equals that of GullyZuElement.
    return GullyAufKehle(FE, p, FE.Kehlen[size_t(element - FG)], FGullysAufKehle[size_t(element - FG)],
                         [](qint32) { return true; });
}

qint32 TTiefelemente::ZielZu(const TPRPunkt& p, int element) const
{
    if (!FSchnell)
        return ZielZuElement(FE, p, element);
    return element >= FG + FV ? -(10 + (element - FG - FV)) : GullyZu(p, element);
}

} // namespace

// Counts boards of equal type and equal thickness range, within 1e-5 m for both limits. New boards
// are compared with the values of the class's first board, which do not move as more are added.
// DickeMin and DickeMax cover the part on the roof, so a cut board can fall into another class
// than a full one.
void AddGADickenklasse(std::vector<TGDDickenklasse>& klassen, const TGAPlatte& platte)
{
    auto klasse = std::find_if(klassen.begin(), klassen.end(), [&](const TGDDickenklasse& k) {
        return k.Typ == platte.Typ && std::fabs(k.DickeMin - platte.DickeMin) <= 0.00001 &&
               std::fabs(k.DickeMax - platte.DickeMax) <= 0.00001;
    });
    if (klasse != klassen.end())
        ++klasse->Anzahl;
    else
        klassen.push_back(TGDDickenklasse{platte.Typ, platte.DickeMin, platte.DickeMax, 1});
}

// Within 1 cm the gully is taken to sit in the low point; the extra 1e-9 keeps a distance of
// exactly 0.01 from failing through rounding.
bool GAGullyAmTiefpunkt(const TPRPunktListe& gullys, const TPRPunkt& p)
{
    return std::any_of(gullys.begin(), gullys.end(), [&](const TPRPunkt& g) { return PRAbstand(g, p) <= 0.01 + 1e-9; });
}

bool GAPunktAufDach(const TGAEingabe& eingabe, const TPRPunkt& p)
{
    const TPRPolygon& k = eingabe.Kontur;
    bool innen = false;
    // Counts the outline edges that cross the horizontal ray to the right of p; an odd number
    // means inside. An edge counts only if exactly one of its ends lies above p.Y, so a corner on
    // the ray is not counted for both edges, and a horizontal edge, which would divide by 0, is
    // left out.
    for (size_t i = 0, j = k.size() - 1; i < k.size(); j = i++)
        if ((p.Y < k[i].Y) != (p.Y < k[j].Y) &&
            k[i].X + (p.Y - k[i].Y) * (k[j].X - k[i].X) / (k[j].Y - k[i].Y) > p.X)
            innen = !innen;
    // Strictly inside, or on the border within 1e-9.
    if (!innen && PRAbstandPunktPolygon(p, k) > 1e-9)
        return false;
    for (const TPRPolygon& a : eingabe.Aussparungen)
        if (PRPunktInPolygon(p, a))
            return false;
    return true;
}

namespace {

// Uses the line's own name if it has one, otherwise the word with a number counted from 1: index 0
// without a name becomes "Kehle 1".
QString LinienText(const TGATieflinie& l, const QString& wort, int i)
{
    return (l.Bezeichnung.isEmpty() ? wort + I(i + 1) : l.Bezeichnung) + QStringLiteral(" von (") + F(l.X1, 2) +
           QStringLiteral("; ") + F(l.Y1, 2) + QStringLiteral(") nach (") + F(l.X2, 2) + QStringLiteral("; ") +
           F(l.Y2, 2) + QStringLiteral(")");
}

} // namespace

QString GetGAKehlenText(const TGAEingabe& eingabe, int i)
{
    if (i < 0 || i >= int(eingabe.Kehlen.size()))
        return QString();
    return LinienText(eingabe.Kehlen[size_t(i)], QStringLiteral("Kehle "), i);
}

QString GetGATraufenText(const TGAEingabe& eingabe, int i)
{
    if (i < 0 || i >= int(eingabe.Traufen.size()))
        return QString();
    return LinienText(eingabe.Traufen[size_t(i)], QStringLiteral("Traufe "), i);
}

// Takes over the end thicknesses along with the points. They are 0 until the main run has filled
// them in after merging, so the list is of use only after that step.
void GetGAKehlenListe(const TGAErgebnis& ergebnis, TPRKehlenListe& kehlen)
{
    kehlen.clear();
    for (const TGALinie& l : ergebnis.Linien)
        if (l.Art == glKehle)
            kehlen.push_back(TPRKehle{l.P1, l.P2, l.DickeP1, l.DickeP2});
}

void SetEFEinzugsflaechen(const TGAErgebnis& ergebnis, TEFEingabe& ef)
{
    ef.Einzugsflaechen = ergebnis.FlaecheJeGully;
    ef.FlaecheUnentwaessert = ergebnis.FlaecheUnentwaessert;
    ef.TieflinienOhneGully.clear();
    // FlaecheJeKehle holds only area that reaches a valley without finding a gully on it. A valley
    // with a gully therefore has 0 and does not appear in the list.
    for (size_t v = 0; v < ergebnis.FlaecheJeKehle.size(); ++v)
        if (ergebnis.FlaecheJeKehle[v] > 0)
            ef.TieflinienOhneGully.push_back(
                TEFTieflinieOhneGully{v < ergebnis.KehlenTexte.size() ? ergebnis.KehlenTexte[v] : QString(),
                                      ergebnis.FlaecheJeKehle[v]});
}

// The thicknesses at the ends start at 0. They are set once the lines have been merged, because
// merging moves the ends.
void AddGALinie(TGALinienListe& linien, TGALinienArt art, const TPRPunkt& p1, const TPRPunkt& p2)
{
    linien.push_back(TGALinie{art, p1, p2, 0, 0});
}

qint32 CountGALinien(const TGALinienListe& linien, TGALinienArt art)
{
    return qint32(std::count_if(linien.begin(), linien.end(), [art](const TGALinie& l) { return l.Art == art; }));
}

namespace {

bool GleicherPunkt(const TPRPunkt& a, const TPRPunkt& b)
{
    return std::fabs(a.X - b.X) <= 0.0000001 && std::fabs(a.Y - b.Y) <= 0.0000001;
}

// a and b merge into the line from the far end of a to the far end of b.
bool Verschmelzbar(const TTiefelemente& t, const TGALinie& a, const TGALinie& b, TGALinie& neu)
{
    if (a.Art != b.Art)
        return false;
    TPRPunkt s, pa, pb;
    // Looks for the shared end s in all four pairings, since lines have no fixed direction. pa and
    // pb are the far ends, which become the ends of the merged line.
    if (GleicherPunkt(a.P1, b.P1)) {
        s = a.P1, pa = a.P2, pb = b.P2;
    } else if (GleicherPunkt(a.P1, b.P2)) {
        s = a.P1, pa = a.P2, pb = b.P1;
    } else if (GleicherPunkt(a.P2, b.P1)) {
        s = a.P2, pa = a.P1, pb = b.P2;
    } else if (GleicherPunkt(a.P2, b.P2)) {
        s = a.P2, pa = a.P1, pb = b.P1;
    } else {
        return false;
    }
    const double ax = pa.X - s.X, ay = pa.Y - s.Y, bx = pb.X - s.X, by = pb.Y - s.Y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    // Rejects lines without length, lines that bend by more than about 1e-9 in the sine of the
    // angle, and lines that leave s on the same side, which would overlap instead of continuing
    // each other.
    if (!(la > 0) || !(lb > 0) || std::fabs(Kreuz(ax, ay, bx, by)) > 1e-9 * la * lb || ax * bx + ay * by >= 0)
        return false;
    // Valleys and ridges are joined only if the thickness at s lies between those at the far ends.
    // With 0.20, 0.10 and 0.20 m the valley stays split at its low point; merged, that point would
    // no longer be a line end and the search for low points could not find it. Watersheds carry no
    // such meaning and merge on geometry alone.
    if (a.Art != glWasserscheide) {
        const double ds = t.Dicke(s.X, s.Y), da = t.Dicke(pa.X, pa.Y), db = t.Dicke(pb.X, pb.Y);
        if (ds < std::min(da, db) - 0.0000001 || ds > std::max(da, db) + 0.0000001)
            return false;
    }
    // Keeps the kind and everything else of a; the end thicknesses are old values until the main
    // run sets them again.
    neu = a;
    neu.P1 = pa;
    neu.P2 = pb;
    return true;
}

// End points hashed on a 1e-6 grid, so that a pass looks only at lines that
// can share an end point (equal means within 1e-7, so the 3 × 3 block of
// neighbouring keys is searched). Stale entries are filtered on lookup.
class TEndpunktIndex {
public:
    void Add(const TPRPunkt& p, int id) { FMap[Key(Zelle(p.X), Zelle(p.Y))].push_back(id); }
    template <class Fn>
    void ForEach(const TPRPunkt& p, Fn fn) const
    {
        const qint64 cx = Zelle(p.X), cy = Zelle(p.Y);
        for (qint64 dx = -1; dx <= 1; ++dx)
            for (qint64 dy = -1; dy <= 1; ++dy) {
                const auto it = FMap.find(Key(cx + dx, cy + dy));
                if (it != FMap.end())
                    for (int id : it->second)
                        fn(id);
            }
    }

private:
    // Cell number of a coordinate on the 1e-6 grid. Clamping keeps huge or non-finite coordinates
    // within the integer range; they share the outermost cells.
    static qint64 Zelle(double v) { return Begrenzt(std::floor(v * 1e6), -(qint64(1) << 40), qint64(1) << 40); }
    // Different cells may produce the same key. That only yields extra candidates, because
    // Verschmelzbar compares the actual end points.
    static std::uint64_t Key(qint64 x, qint64 y) { return (std::uint64_t(x) << 32) ^ std::uint64_t(y); }
    std::unordered_map<std::uint64_t, std::vector<int>> FMap;
};

} // namespace

namespace {

void mergeLinien(TGALinienListe& linien, const TTiefelemente& eingabe)
{
    // Same result as restarting every pass from the first line after each
    // merge: pairs before the merged line a that did not merge before still do
    // not, except those with a itself, which are tried first.
    const int n = int(linien.size());
    // Merged lines are only marked, not erased, so that the ids in the index remain valid until
    // the list is rebuilt at the end.
    std::vector<bool> weg(size_t(n), false);
    TEndpunktIndex index;
    for (int i = 0; i < n; ++i) {
        index.Add(linien[size_t(i)].P1, i);
        index.Add(linien[size_t(i)].P2, i);
    }
    auto kandidaten = [&](int a) {
        std::vector<int> c;
        for (const TPRPunkt& p : {linien[size_t(a)].P1, linien[size_t(a)].P2})
            index.ForEach(p, [&](int id) {
                if (id != a && !weg[size_t(id)])
                    c.push_back(id);
            });
        // Ascending and without repeats, because a line can be found through both of its ends or
        // through old entries. The ascending order makes the first match the same one that a plain
        // scan of the list would find.
        std::sort(c.begin(), c.end());
        c.erase(std::unique(c.begin(), c.end()), c.end());
        return c;
    };
    // The merged line stays at index a, and its ends are added to the index. The previous entries
    // of a and b remain; b is filtered by its mark, and outdated ones of a fail the comparison of
    // points.
    auto verschmelzen = [&](int a, int b, const TGALinie& neu) {
        linien[size_t(a)] = neu;
        weg[size_t(b)] = true;
        index.Add(neu.P1, a);
        index.Add(neu.P2, a);
    };
    int a = 0;
    while (a < n) {
        if (weg[size_t(a)]) {
            ++a;
            continue;
        }
        bool gefunden = false;
        TGALinie neu;
        for (int b : kandidaten(a))
            if (b > a && Verschmelzbar(eingabe, linien[size_t(a)], linien[size_t(b)], neu)) {
                verschmelzen(a, b, neu);
                gefunden = true;
                break;
            }
        if (!gefunden) {
            ++a;
            continue;
        }
        // The next pass finds first an earlier line that now merges with a.
        for (bool weiter = true; weiter;) {
            weiter = false;
            for (int c : kandidaten(a))
                if (c < a && Verschmelzbar(eingabe, linien[size_t(c)], linien[size_t(a)], neu)) {
                    verschmelzen(c, a, neu);
                    // The earlier line takes in the later one and the search goes on from its
                    // index, so the merged line keeps the lowest position of its parts.
                    a = c;
                    weiter = true;
                    break;
                }
        }
    }
    TGALinienListe rest;
    for (int i = 0; i < n; ++i)
        if (!weg[size_t(i)])
            rest.push_back(linien[size_t(i)]);
    linien = std::move(rest);
}

} // namespace

void MergeGALinien(TGALinienListe& linien, const TGAEingabe& eingabe)
{
    mergeLinien(linien, TTiefelemente(eingabe, false));
}

// Groups horizontal valleys that touch or cross into connected runs and finds for each run how far
// its worst point is from a gully, measured along the valleys. The valleys are cut at gullies,
// foreign end points and crossings into edges of a graph; union-find gives the runs and a
// shortest-path search from all gullies gives the distances.
void CalcGAKehlenzuege(const TGAEingabe& eingabe, TGAKehlenzugListe& zuege)
{
    zuege.clear();
    std::vector<TPRPunkt> knoten;
    std::vector<bool> gullyMarke;
    // Returns the node for a point and creates it if none lies within 1e-6 m in both coordinates.
    // gullyMarke grows in step with knoten. Valleys become connected only by getting the same node
    // here.
    auto knotenVon = [&](const TPRPunkt& p) {
        for (size_t i = 0; i < knoten.size(); ++i)
            if (std::fabs(knoten[i].X - p.X) <= 0.000001 && std::fabs(knoten[i].Y - p.Y) <= 0.000001)
                return int(i);
        knoten.push_back(p);
        gullyMarke.push_back(false);
        return int(knoten.size() - 1);
    };
    struct TKante {
        int K1, K2;
        double Laenge;
        int Kehle;
    };
    std::vector<TKante> kanten;
    const auto& kehlen = eingabe.Kehlen;
    for (size_t i = 0; i < kehlen.size(); ++i) {
        const TPRPunkt a = P1(kehlen[i]), b = P2(kehlen[i]);
        const double dx = b.X - a.X, dy = b.Y - a.Y;
        const double l = std::hypot(dx, dy);
        // A valley that is too short, or has NaN in it, produces no edge and therefore belongs to
        // no run.
        if (!(l > 0.000001))
            continue;
        // Stops along the valley, each as position in metres and node number; they are sorted
        // later to cut the valley into edges.
        std::vector<std::pair<double, int>> halte;
        halte.push_back({0, knotenVon(a)});
        halte.push_back({l, knotenVon(b)});
        // Projects a point that lies on the valley within the tolerance onto the line and holds it
        // between the ends, so the stop's position and its node match.
        auto projiziert = [&](const TPRPunkt& q) {
            const double u = std::clamp(((q.X - a.X) * dx + (q.Y - a.Y) * dy) / l, 0.0, l);
            return std::make_pair(u, knotenVon(TPRPunkt{a.X + u * dx / l, a.Y + u * dy / l}));
        };
        for (const TPRPunkt& g : eingabe.Gullys)
            if (PRAbstandPunktStrecke(g, a, b) <= 0.000001) {
                // The node is marked, not the gully. Two gullies with the same foot mark the same
                // node and count once in the run.
                const auto h = projiziert(g);
                gullyMarke[size_t(h.second)] = true;
                halte.push_back(h);
            }
        for (size_t j = 0; j < kehlen.size(); ++j) {
            if (j == i)
                continue;
            const TPRPunkt c = P1(kehlen[j]), d = P2(kehlen[j]);
            for (const TPRPunkt& q : {c, d})
                if (PRAbstandPunktStrecke(q, a, b) <= 0.000001)
                    halte.push_back(projiziert(q));
            const double ex = d.X - c.X, ey = d.Y - c.Y;
            // Twice-used determinant for the crossing; near 0 the valleys are parallel, and
            // contact between them is found only through the end points above.
            const double nenner = Kreuz(dx, dy, ex, ey);
            if (std::fabs(nenner) > 1e-12) {
                // t is the position on this valley, s the one on the other. For (0, 0) to (10, 0)
                // and (4, −2) to (4, 2) the determinant is 40, t = 16 / 40 = 0.4 and s = 20 / 40 =
                // 0.5, so a stop is set 4 m along.
                const double t = Kreuz(c.X - a.X, c.Y - a.Y, ex, ey) / nenner;
                const double s = Kreuz(c.X - a.X, c.Y - a.Y, dx, dy) / nenner;
                // Slightly wider than 0 to 1, so that crossings right at an end are not lost to
                // rounding; t is then clamped so the node does not lie beyond the valley.
                if (t > -1e-9 && t < 1.000000001 && s > -1e-9 && s < 1.000000001) {
                    const double tc = std::clamp(t, 0.0, 1.0);
                    halte.push_back({tc * l, knotenVon(TPRPunkt{a.X + tc * dx, a.Y + tc * dy})});
                }
            }
        }
        std::stable_sort(halte.begin(), halte.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        // Neighbouring stops become an edge only if they are different nodes and more than 1e-6 m
        // apart. The same spot is often found several times, for example as a gully and as a
        // crossing, and would otherwise add edges without length.
        for (size_t k = 0; k + 1 < halte.size(); ++k)
            if (halte[k].second != halte[k + 1].second && halte[k + 1].first - halte[k].first > 0.000001)
                kanten.push_back(
                    TKante{halte[k].second, halte[k + 1].second, halte[k + 1].first - halte[k].first, int(i)});
    }
    const size_t nk = knoten.size();
    std::vector<int> eltern(nk);
    for (size_t i = 0; i < nk; ++i)
        eltern[i] = int(i);
    auto wurzel = [&](int x) {
        // Shortens the path to the root on the way by hanging each visited node under its
        // grandparent.
        while (eltern[size_t(x)] != x)
            x = eltern[size_t(x)] = eltern[size_t(eltern[size_t(x)])];
        return x;
    };
    for (const TKante& k : kanten) {
        const int r1 = wurzel(k.K1), r2 = wurzel(k.K2);
        if (r1 != r2)
            eltern[size_t(r2)] = r1;
    }
    // Distance along the valleys to the nearest gully. All gully nodes start at 0, so one search
    // covers all gullies at once.
    std::vector<double> dist(nk, kUnendlich);
    std::vector<bool> besucht(nk, false);
    for (size_t i = 0; i < nk; ++i)
        if (gullyMarke[i])
            dist[i] = 0;
    for (;;) {
        int u = -1;
        // Picks the nearest node not yet settled by a plain scan. Nodes at infinity are not
        // picked, so the search ends when only runs without a gully remain.
        for (size_t i = 0; i < nk; ++i)
            if (!besucht[i] && dist[i] < kUnendlich && (u < 0 || dist[i] < dist[size_t(u)]))
                u = int(i);
        if (u < 0)
            break;
        besucht[size_t(u)] = true;
        for (const TKante& k : kanten) {
            const int w = k.K1 == u ? k.K2 : (k.K2 == u ? k.K1 : -1);
            if (w >= 0 && dist[size_t(u)] + k.Laenge < dist[size_t(w)])
                dist[size_t(w)] = dist[size_t(u)] + k.Laenge;
        }
    }
    std::vector<int> zugWurzel;
    for (size_t i = 0; i < kehlen.size(); ++i) {
        // The first edge of the valley tells which run it belongs to. All edges of one valley are
        // connected, so any of them would give the same root.
        const auto erste = std::find_if(kanten.begin(), kanten.end(), [i](const TKante& k) { return k.Kehle == int(i); });
        if (erste == kanten.end())
            continue;
        const int r = wurzel(erste->K1);
        auto z = std::find(zugWurzel.begin(), zugWurzel.end(), r);
        // Runs are created in the order in which their first valley appears in the input, which
        // fixes the numbering in the protocol.
        if (z == zugWurzel.end()) {
            zugWurzel.push_back(r);
            zuege.push_back(TGAKehlenzug{});
            z = zugWurzel.end() - 1;
        }
        TGAKehlenzug& zug = zuege[size_t(z - zugWurzel.begin())];
        zug.Kehlen.push_back(qint32(i));
        zug.Laenge += PRAbstand(P1(kehlen[i]), P2(kehlen[i]));
    }
    for (size_t z = 0; z < zuege.size(); ++z) {
        for (size_t i = 0; i < nk; ++i)
            if (gullyMarke[i] && wurzel(int(i)) == zugWurzel[z])
                ++zuege[z].AnzahlGullys;
        // A run without a gully keeps the initial MaxAbstand. The protocol step reads a value of 0
        // or more as a measured distance and anything below as "ohne Gully".
        if (zuege[z].AnzahlGullys == 0)
            continue;
        zuege[z].MaxAbstand = 0;
        // The farthest point of an edge usually lies between its nodes, where the ways to both
        // ends are equally long. With node distances of 2 and 4 m and an edge of 10 m it is 6 m
        // from the first node: 2 + 6 = 4 + 4 = 8, which is (2 + 4 + 10) / 2. At a dead end with 0
        // and 10 m the formula gives the end itself, 10 m.
        for (const TKante& k : kanten)
            if (wurzel(k.K1) == zugWurzel[z] && dist[size_t(k.K1)] < kUnendlich && dist[size_t(k.K2)] < kUnendlich)
                zuege[z].MaxAbstand =
                    std::max(zuege[z].MaxAbstand, (dist[size_t(k.K1)] + dist[size_t(k.K2)] + k.Laenge) / 2);
    }
}

// Builds the outlines of the flat zones, strips first, then base plates. The hull of two equal
// squares around the ends of a valley is exactly the set of points within half the strip width in
// L∞, also for an oblique valley, so it matches the deduction in ElementAbzug.
TGAFlachzonenListe CalcGAFlachzonen(const TGAEingabe& eingabe)
{
    TGAFlachzonenListe zonen;
    // Clips the zone to the outline if there is one; cutouts are not taken out of it. Index refers
    // to the valley or the gully according to the kind.
    auto zone = [&](TGAFlachzonenArt art, int index, const std::vector<TPRPunkt>& punkte) {
        const TPRPolygon huelle = KonvexeHuelle(punkte);
        zonen.push_back(TGAFlachzone{art, qint32(index),
                                     eingabe.Kontur.size() >= 3 ? AnHuelleSchneiden(eingabe.Kontur, huelle) : huelle});
    };
    auto quadrat = [](std::vector<TPRPunkt>& p, double x, double y, double r) {
        p.insert(p.end(), {{x - r, y - r}, {x + r, y - r}, {x + r, y + r}, {x - r, y + r}});
    };
    const double b = eingabe.StreifenBreite, bE = eingabe.GrundplatteBreite;
    if (b > 0)
        for (size_t i = 0; i < eingabe.Kehlen.size(); ++i) {
            std::vector<TPRPunkt> p;
            // For a valley from (0, 0) to (10, 0) and a strip of 0.60 m the squares reach 0.30 m
            // around each end; the hull runs from −0.30 to 10.30 in x and from −0.30 to 0.30 in y.
            quadrat(p, eingabe.Kehlen[i].X1, eingabe.Kehlen[i].Y1, b / 2);
            quadrat(p, eingabe.Kehlen[i].X2, eingabe.Kehlen[i].Y2, b / 2);
            zone(gfStreifen, int(i), p);
        }
    if (bE > 0)
        for (size_t i = 0; i < eingabe.Gullys.size(); ++i)
            if (Einzelgully(eingabe, eingabe.Gullys[i])) {
                std::vector<TPRPunkt> p;
                quadrat(p, eingabe.Gullys[i].X, eingabe.Gullys[i].Y, bE / 2);
                zone(gfGrundplatte, int(i), p);
            }
    return zonen;
}

// Collects the x and y values at which the edges of flat zones force a joint in the board grid.
// The zones' own extents are returned as well, since CalcGARasterAchse treats a gap inside a zone
// differently from one between zones.
TGAZwangslinien CalcGAZwangslinien(const TGAEingabe& eingabe, double xmin, double xmax, double ymin, double ymax)
{
    TGAZwangslinien z;
    // Only lines that are more than 1e-6 m inside the roof's extent count; one on or beyond the
    // border would produce a useless sliver or lie off the roof.
    auto linie = [](TGADoubleListe& l, double v, double lo, double hi) {
        if (lo + 0.000001 < v && v < hi - 0.000001)
            l.push_back(v);
    };
    auto rechteck = [&](double x0, double x1, double y0, double y1) {
        linie(z.X, x0, xmin, xmax);
        linie(z.X, x1, xmin, xmax);
        linie(z.Y, y0, ymin, ymax);
        linie(z.Y, y1, ymin, ymax);
        // The extents are stored in full, even where their edges were left out above. Start and
        // end stay paired by index and must not be sorted singly.
        z.XStart.push_back(x0);
        z.XEnde.push_back(x1);
        z.YStart.push_back(y0);
        z.YEnde.push_back(y1);
    };
    const double b = eingabe.StreifenBreite, bE = eingabe.GrundplatteBreite;
    if (b > 0)
        for (const TGATieflinie& k : eingabe.Kehlen) {
            // An oblique valley has no edge parallel to the grid; it is counted for a note and
            // adds no line. A valley of zero length takes the last branch and gives a square.
            const bool dy = std::fabs(k.Y2 - k.Y1) > 1e-9, dx = std::fabs(k.X2 - k.X1) > 1e-9;
            if (dx && dy)
                ++z.AnzahlSchraegeKehlen;
            else if (dy)
                rechteck(k.X1 - b / 2, k.X1 + b / 2, std::min(k.Y1, k.Y2) - b / 2, std::max(k.Y1, k.Y2) + b / 2);
            else
                rechteck(std::min(k.X1, k.X2) - b / 2, std::max(k.X1, k.X2) + b / 2, k.Y1 - b / 2, k.Y1 + b / 2);
        }
    if (bE > 0)
        for (const TPRPunkt& g : eingabe.Gullys)
            if (Einzelgully(eingabe, g))
                rechteck(g.X - bE / 2, g.X + bE / 2, g.Y - bE / 2, g.Y + bE / 2);
    // Sorts the lines and drops those within 1e-6 m of the last one kept, such as the shared edge
    // of two strips. CalcGARasterAchse needs ascending, distinct values, or it would create cells
    // with next to no width.
    for (TGADoubleListe* l : {&z.X, &z.Y}) {
        std::sort(l->begin(), l->end());
        TGADoubleListe duenn;
        for (double v : *l)
            if (duenn.empty() || v > duenn.back() + 0.000001)
                duenn.push_back(v);
        *l = std::move(duenn);
    }
    return z;
}

// Divides one axis into cells that cover amin to amax. Without forced lines it is a regular grid
// through ursprung; with them, ursprung is ignored and full boards are laid from the lines, with
// leftover widths in between. Returns false, leaving the lists empty, if more than maxZellen cells
// would be needed.
bool CalcGARasterAchse(double amin, double amax, double ursprung, double d, const TGADoubleListe& linien,
                       const TGADoubleListe& zonenStart, const TGADoubleListe& zonenEnde, TGADoubleListe& pos,
                       TGADoubleListe& breite, double maxZellen)
{
    pos.clear();
    breite.clear();
    // Without a usable board size, NaN included, there are no cells, and that is no failure.
    if (!(d > 0))
        return true;
    // Every count is checked against the limit in double before a cell is made.
    const qint64 grenze = Begrenzt(maxZellen, 0, qint64(1) << 40);
    // Counts are cut off at one above the limit, which is enough to recognise an excess and keeps
    // the later sum from overflowing.
    auto anzahl = [&](double v) { return Begrenzt(v, 0, grenze + 1); };
    if (linien.empty()) {
        // The slack of 1e-9 stops a border that lies on a joint from adding an empty board. From 0
        // to 10 with origin 0.3 and boards of 1.2, k0 is −1 and k1 is 9: ten cells from −0.9 to
        // 11.1.
        const double k0 = std::floor((amin - ursprung) / d + 1e-9);
        const double k1 = std::ceil((amax - ursprung) / d - 1e-9);
        if (!std::isfinite(k0) || !std::isfinite(k1) || anzahl(k1 - k0) > grenze)
            return false;
        // Positions come from k times d, not from repeated addition, so rounding does not build up
        // along the axis.
        for (double k = k0; k < k1; k += 1) {
            pos.push_back(ursprung + k * d);
            breite.push_back(d);
        }
        return true;
    }
    struct TStueck {
        double Start;
        qint64 Anzahl;
        double Breite;
    };
    // Cells are first collected as runs with a count. Lists are filled only after the sum has
    // passed the limit, so a tiny board size does not use up memory.
    std::vector<TStueck> stuecke;
    qint64 summe = 0;
    auto stueck = [&](double start, qint64 n, double w) {
        if (n <= 0)
            return;
        stuecke.push_back(TStueck{start, n, w});
        summe += n;
    };
    // Before the first line, full boards are laid backwards from it until amin is covered; the
    // outermost one may project beyond the roof.
    const double p0 = linien.front();
    const qint64 f = anzahl(std::ceil((p0 - amin) / d - 1e-9));
    stueck(p0 - double(f) * d, f, d);
    const size_t zonen = std::min(zonenStart.size(), zonenEnde.size());
    for (size_t i = 0; i + 1 < linien.size() && summe <= grenze; ++i) {
        const double a = linien[i], b = linien[i + 1], g = b - a;
        // A gap no wider than a board becomes one cell of exactly that width.
        if (g <= d + 1e-9) {
            stueck(a, 1, g);
            continue;
        }
        bool inZone = false;
        // The gap counts as flat only if a single zone spans all of it.
        for (size_t k = 0; k < zonen && !inZone; ++k)
            inZone = zonenStart[k] <= a + 0.000001 && zonenEnde[k] >= b - 0.000001;
        if (inZone) {
            // In a flat gap the full boards are shared between both edges and the rest becomes one
            // cell in the middle. For 3.0 m and boards of 1.2 m, t = 2 and r = 0.6: a board from
            // each edge and a 0.6 m piece between them. With an odd t the right side gets the
            // extra board.
            const qint64 t = anzahl(std::floor(g / d + 1e-9));
            const qint64 u = t / 2;
            const double r = g - double(t) * d;
            stueck(a, u, d);
            if (r > 0.000001)
                stueck(a + double(u) * d, 1, r);
            stueck(b - double(t - u) * d, t - u, d);
        } else {
            // Between zones both sides get the same number of boards and the rest is split into
            // two equal pieces, so the middle of the gap always falls on a joint. For 7.0 m and
            // boards of 1.2 m, t = 2 and r = 2.2: two boards, twice 1.1 m, two boards. As r is
            // below 2 · d, neither piece is wider than a board.
            const qint64 t = anzahl(std::floor(g / (2 * d) + 1e-9));
            const double r = g - 2 * double(t) * d;
            stueck(a, t, d);
            if (r > 0.000001) {
                stueck(a + double(t) * d, 1, r / 2);
                stueck(a + double(t) * d + r / 2, 1, r / 2);
            }
            stueck(b - double(t) * d, t, d);
        }
    }
    const double p = linien.back();
    // After the last line, full boards run on until amax is covered, mirroring the start.
    stueck(p, anzahl(std::ceil((amax - p) / d - 1e-9)), d);
    if (summe > grenze)
        return false;
    for (const TStueck& s : stuecke)
        for (qint64 k = 0; k < s.Anzahl; ++k) {
            pos.push_back(s.Start + double(k) * s.Breite);
            breite.push_back(s.Breite);
        }
    return true;
}

// Area of the polygon inside an axis-parallel rectangle, found by four half-plane cuts in turn. A
// concave polygon may come out with parts joined along a cut line; such joints run there and back
// and add no area. Either orientation is accepted, and no overlap gives 0.
double GARechteckFlaeche(const TPRPolygon& polygon, double x0, double y0, double x1, double y1)
{
    // Makes the cut function for a vertical line at x. The denominator is not 0, because it is
    // called only for edges with ends on different sides of the line.
    auto schnittX = [](double x) {
        return [x](const TPRPunkt& s, const TPRPunkt& p) {
            const double t = (x - s.X) / (p.X - s.X);
            return TPRPunkt{x, s.Y + t * (p.Y - s.Y)};
        };
    };
    auto schnittY = [](double y) {
        return [y](const TPRPunkt& s, const TPRPunkt& p) {
            const double t = (y - s.Y) / (p.Y - s.Y);
            return TPRPunkt{s.X + t * (p.X - s.X), y};
        };
    };
    TPRPolygon p = polygon;
    p = HalbebeneSchneiden(p, [x0](const TPRPunkt& q) { return q.X >= x0; }, schnittX(x0));
    p = HalbebeneSchneiden(p, [x1](const TPRPunkt& q) { return q.X <= x1; }, schnittX(x1));
    p = HalbebeneSchneiden(p, [y0](const TPRPunkt& q) { return q.Y >= y0; }, schnittY(y0));
    p = HalbebeneSchneiden(p, [y1](const TPRPunkt& q) { return q.Y <= y1; }, schnittY(y1));
    return std::fabs(PolygonFlaeche(p));
}

namespace {

// Tells whether the thickness field has a fold along the segment from p to q: 1 if it rises to
// both sides, 2 if it falls to both sides, 0 otherwise. It compares three points of the segment
// with neighbours 0.1 mm to either side, and all three have to agree.
int linienTest(const TTiefelemente& tief, const TPRPunkt& p, const TPRPunkt& q)
{
    const TGAEingabe& eingabe = tief.Eingabe();
    const double l = PRAbstand(p, q);
    if (!(l > 0))
        return 0;
    const double nx = -(q.Y - p.Y) / l * 0.0001, ny = (q.X - p.X) / l * 0.0001;
    // A quarter of the rise that the slope gives over 0.1 mm. At a slope of 0.02 the full rise is
    // 2e-6 m and the threshold 5e-7 m, well above rounding but low enough for lines at an angle to
    // the field.
    const double tau = eingabe.Gefaelle * 0.0001 * 0.25;
    int art = 0;
    for (double t : {0.25, 0.5, 0.75}) {
        const TPRPunkt s{p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y)};
        const TPRPunkt plus{s.X + nx, s.Y + ny}, minus{s.X - nx, s.Y - ny};
        // The sample and both neighbours have to be on the roof. A segment along the outline or
        // the edge of a cutout is thus never a valley or ridge.
        if (!GAPunktAufDach(eingabe, s) || !GAPunktAufDach(eingabe, plus) || !GAPunktAufDach(eingabe, minus))
            return 0;
        const double h = tief.Dicke(s.X, s.Y);
        const double dp = tief.Dicke(plus.X, plus.Y), dm = tief.Dicke(minus.X, minus.Y);
        int hier = 0;
        if (dp > h + tau && dm > h + tau)
            hier = 1;
        else if (dp < h - tau && dm < h - tau)
            hier = 2;
        // Flat ground, a plain slope or a change of kind along the segment ends the test, so a
        // line that is a valley over only part of its length is not reported.
        if (hier == 0 || (art != 0 && hier != art))
            return 0;
        art = hier;
    }
    return art;
}

} // namespace

int GALinienTest(const TGAEingabe& eingabe, const TPRPunkt& p, const TPRPunkt& q)
{
    return linienTest(TTiefelemente(eingabe, false), p, q);
}

namespace {

// Writes the reason as an error and leaves the result as it is. Ok then stays as the reset left
// it, since CalcGefaelleausmittlung sets it to true only in its last step.
void FehlerEnde(TFDProtokoll* protokoll, const QString& grund)
{
    FDAddMeldung(protokoll, fmFehler, QStringLiteral("Gefälleausmittlung nicht möglich: ") + grund, kNormModell);
}

// Steps 4 to 8 of the board plan: flat zones, boards, notes, lines.
void Plattenplan(const TTiefelemente& t, TGAErgebnis& r, TFDProtokoll* protokoll, const TGAZwangslinien& z,
                 const TAchse& ax, const TAchse& ay)
{
    const TGAEingabe& e = t.Eingabe();
    const double b = e.StreifenBreite, bE = e.GrundplatteBreite;
    if (!r.Flachzonen.empty()) {
        QStringList zonen;
        for (const TGAFlachzone& fz : r.Flachzonen) {
            if (fz.Art == gfGrundplatte) {
                const TPRPunkt& g = e.Gullys[size_t(fz.Index)];
                zonen << QStringLiteral("Grundplatte ") + F(bE, 2) + QStringLiteral(" × ") + F(bE, 2) +
                             QStringLiteral(" m an Gully ") + I(fz.Index + 1) + QStringLiteral(" (") + F(g.X, 2) +
                             QStringLiteral("; ") + F(g.Y, 2) + QStringLiteral(")");
            } else {
                zonen << QStringLiteral("Streifen ") + F(b, 2) + QStringLiteral(" m an ") +
                             GetGAKehlenText(e, fz.Index);
            }
        }
        QStringList linien;
        for (double v : z.X)
            linien << QStringLiteral("x = ") + F(v, 3);
        for (double v : z.Y)
            linien << QStringLiteral("y = ") + F(v, 3);
        FDAddSchritt(
            protokoll, QStringLiteral("Tiefpunkt-Streifen und Grundplatte (flach auf Tiefpunkthöhe)"),
            QStringLiteral("Streifen ") + (b > 0 ? F(b, 2) + QStringLiteral(" m entlang jeder Kehle") : QStringLiteral("aus")) +
                QStringLiteral(", Grundplatte ") +
                (bE > 0 ? F(bE, 2) + QStringLiteral(" m am Einzelgully (Gully auf keiner Kehle)") : QStringLiteral("aus")),
            QStringLiteral("flacher Bereich = L∞-Umgebung der Kehle (Radius b/2) bzw. des Gullys (Radius b_E/2); "
                           "Plattenraster an den achsparallelen Kanten ausgerichtet: ganze Platten von der Kante weg, "
                           "Rest in der Mitte zwischen zwei Kanten"),
            kNormFlachzonen,
            zonen.join(QStringLiteral("; ")) + QStringLiteral(". Zwangslinien des Plattenrasters: ") +
                (linien.isEmpty() ? QStringLiteral("keine (Kanten außerhalb der Dachfläche)")
                                  : linien.join(QStringLiteral(", "))));
        // The forced lines override the start at the gully in their axis. The note is needed
        // because the protocol has already announced that start.
        if ((!z.X.empty() || !z.Y.empty()) && e.VerlegestartAmGully && !e.Gullys.empty())
            FDAddMeldung(protokoll, fmHinweis,
                         QStringLiteral("Plattenraster ") + (z.X.empty() ? QString() : QStringLiteral("in x")) +
                             (!z.X.empty() && !z.Y.empty() ? QStringLiteral(" und ") : QString()) +
                             (z.Y.empty() ? QString() : QStringLiteral("in y")) +
                             QStringLiteral(" an den Kanten von Streifen bzw. Grundplatte ausgerichtet (die Platten "
                                            "schließen dort an); der Verlegestart am Gully 1 gilt nur in einer Achse "
                                            "ohne solche Kante."),
                         kNormFlachzonen);
        if (r.AnzahlSchraegeKehlen > 0)
            FDAddMeldung(protokoll, fmHinweis,
                         I(r.AnzahlSchraegeKehlen) +
                             QStringLiteral(" Kehlen mit Streifen liegen schräg zum Plattenraster: der Streifen ist "
                                            "gerechnet, das Raster kann an ihm nicht ausgerichtet werden "
                                            "(Sonderplatten entlang der Kehle)."),
                         kNormFlachzonen);
    }

    auto d = [&](double x, double y) { return t.Dicke(x, y); };
    // Area of an uncut board. Each cell is compared with it, so the narrower cells between forced
    // lines also count as cut boards, even when they lie wholly on the roof.
    const double ganz = e.PlattenLaenge * e.PlattenBreite;
    for (size_t zeile = 0; zeile < ay.Pos.size(); ++zeile)
        for (size_t spalte = 0; spalte < ax.Pos.size(); ++spalte) {
            TGAPlatte pl;
            pl.Spalte = qint32(spalte);
            pl.Zeile = qint32(zeile);
            pl.X0 = ax.Pos[spalte];
            pl.Y0 = ay.Pos[zeile];
            pl.X1 = pl.X0 + ax.Breite[spalte];
            pl.Y1 = pl.Y0 + ay.Breite[zeile];
            // The part of the cell on the roof: overlap with the outline minus the overlap with
            // each cutout. This presumes that cutouts lie within the outline and do not overlap
            // one another.
            double netto = GARechteckFlaeche(e.Kontur, pl.X0, pl.Y0, pl.X1, pl.Y1);
            for (const TPRPolygon& a : e.Aussparungen)
                netto -= GARechteckFlaeche(a, pl.X0, pl.Y0, pl.X1, pl.Y1);
            // Cells without roof area yield no board. Platten is therefore shorter than the grid
            // can be, and a board's place is given by Spalte and Zeile, not by its index.
            if (netto <= 1e-9)
                continue;
            pl.Flaeche = netto;
            pl.Zuschnitt = netto < ganz - 0.000001;
            const double w = pl.X1 - pl.X0, v = pl.Y1 - pl.Y0;
            // Corners go round the board, so 0 and 2 as well as 1 and 3 lie opposite each other.
            // They are evaluated even where a corner lies off the roof.
            const double c[4] = {d(pl.X0, pl.Y0), d(pl.X1, pl.Y0), d(pl.X1, pl.Y1), d(pl.X0, pl.Y1)};
            const double lo = *std::min_element(c, c + 4), hi = *std::max_element(c, c + 4);
            const double m = d(pl.X0 + w / 2, pl.Y0 + v / 2);
            int hoch = 0, tief = 0;
            for (double ci : c) {
                hoch += std::fabs(ci - hi) <= 1e-7;
                tief += std::fabs(ci - lo) <= 1e-7;
            }
            pl.Typ = ptSonder;
            // A board is regular only if its centre has the mean of the lowest and highest corner;
            // otherwise a fold runs through it in some other way and it stays ptSonder. With a
            // gully on one corner of a square board the distances are 0, 1, 1, 1 and 0.5 at the
            // centre: three high, one low, so ptKehle.
            if (hi - lo > 1e-7 && std::fabs(m - (lo + hi) / 2) <= 1e-7) {
                // Two high and two low corners make a plain slope only if they lie side by side.
                // If opposite corners are equal, the board is twisted and remains ptSonder.
                if (hoch == 2 && tief == 2)
                    pl.Typ = std::fabs(c[0] - c[2]) <= 1e-7 && std::fabs(c[1] - c[3]) <= 1e-7 ? ptSonder : ptNormal;
                else if (hoch == 3 && tief == 1)
                    pl.Typ = ptKehle;
                else if (hoch == 1 && tief == 3)
                    pl.Typ = ptGrat;
            } else if (hi - lo <= 1e-7 && std::fabs(m - lo) <= 1e-7) {
                pl.Typ = ptNull;
            }
            // Samples on a 9 × 9 grid including the edges. The Voll values cover the whole board
            // as it would be before cutting, the others only samples on the roof; the later loops
            // read the stored values again.
            double probe[9][9];
            bool aufDach[9][9];
            bool einer = false;
            pl.DickeMinVoll = kUnendlich;
            pl.DickeMaxVoll = -kUnendlich;
            pl.DickeMin = kUnendlich;
            pl.DickeMax = -kUnendlich;
            for (int i = 0; i <= 8; ++i)
                for (int j = 0; j <= 8; ++j) {
                    const TPRPunkt s{pl.X0 + i * w / 8, pl.Y0 + j * v / 8};
                    probe[i][j] = d(s.X, s.Y);
                    aufDach[i][j] = GAPunktAufDach(e, s);
                    pl.DickeMinVoll = std::min(pl.DickeMinVoll, probe[i][j]);
                    pl.DickeMaxVoll = std::max(pl.DickeMaxVoll, probe[i][j]);
                    if (aufDach[i][j]) {
                        einer = true;
                        pl.DickeMin = std::min(pl.DickeMin, probe[i][j]);
                        pl.DickeMax = std::max(pl.DickeMax, probe[i][j]);
                    }
                }
            // A sliver of roof can slip between the samples. The corner values then stand in, so
            // the thicknesses do not stay infinite.
            if (!einer) {
                pl.DickeMin = lo;
                pl.DickeMax = hi;
            }
            // A gully between the samples would leave the minimum too high, so a board that
            // contains one is set to the low-point thickness directly.
            for (const TPRPunkt& g : e.Gullys)
                if (pl.X0 <= g.X && g.X <= pl.X1 && pl.Y0 <= g.Y && g.Y <= pl.Y1) {
                    pl.DickeMinVoll = e.DickeTiefpunkt;
                    pl.DickeMin = e.DickeTiefpunkt;
                }
            double gMin = kUnendlich;
            // Four points off the board's centre lines and diagonals, where folds usually run; a
            // difference taken across a fold would give a wrong slope. The smallest value found on
            // the roof is kept.
            for (const auto& [i, j] : {std::pair{1, 3}, std::pair{3, 1}, std::pair{5, 7}, std::pair{7, 5}})
                if (aufDach[i][j]) {
                    const double x = pl.X0 + i * w / 8, y = pl.Y0 + j * v / 8;
                    const double gx = (d(x + 0.0001, y) - d(x - 0.0001, y)) / 0.0002;
                    const double gy = (d(x, y + 0.0001) - d(x, y - 0.0001)) / 0.0002;
                    gMin = std::min(gMin, std::sqrt(gx * gx + gy * gy));
                }
            pl.GefaelleMin = gMin == kUnendlich ? 0 : gMin;
            // Largest step between neighbouring samples in each direction, counted only where both
            // lie on the roof. If one direction stays within 1e-7 and the other does not, the
            // board slopes purely along one axis.
            double dX = 0, dY = 0;
            for (int i = 0; i <= 8; ++i)
                for (int j = 0; j <= 8; ++j) {
                    if (i > 0 && aufDach[i - 1][j] && aufDach[i][j])
                        dX = std::max(dX, std::fabs(probe[i][j] - probe[i - 1][j]));
                    if (j > 0 && aufDach[i][j - 1] && aufDach[i][j])
                        dY = std::max(dY, std::fabs(probe[i][j] - probe[i][j - 1]));
                }
            double bF;
            // Chooses the board dimension along the fall line. If the system states it, that value
            // is used, and a board that slopes purely across it is counted for a note. Otherwise
            // the sampled steps decide, with the shorter side for boards that slope both ways or
            // not at all.
            switch (e.GefaelleUeber) {
            case guLaenge:
                bF = e.PlattenLaenge;
                if (dX <= 1e-7 && dY > 1e-7)
                    ++r.AnzahlQuerGefaelle;
                break;
            case guBreite:
                bF = e.PlattenBreite;
                if (dY <= 1e-7 && dX > 1e-7)
                    ++r.AnzahlQuerGefaelle;
                break;
            default:
                if (dX > 1e-7 && dY <= 1e-7)
                    bF = e.PlattenLaenge;
                else if (dX <= 1e-7 && dY > 1e-7)
                    bF = e.PlattenBreite;
                else
                    bF = std::min(e.PlattenLaenge, e.PlattenBreite);
                break;
            }
            // Rise over one board; above 0, since slope and board sizes have been checked. With a
            // slope of 0.02 and 1.2 m it is 0.024 m, so a board reaching 0.03 m above the low
            // point has the quotient 1.25.
            const double stufe = e.Gefaelle * bF;
            // Held at 1 or more because PlattenJeStufe is indexed with Stufe − 1 below; a flat
            // board at the low point also belongs to the first step.
            pl.Stufe = std::max<qint32>(1, FDAufrundenAufGanzzahl((pl.DickeMax - e.DickeTiefpunkt) / stufe));
            const double qVoll = (pl.DickeMaxVoll - e.DickeTiefpunkt) / stufe;
            // A flat board lies level at some height, so its quotient is rounded to the nearest
            // step and may be 0, unlike that of sloping boards.
            if (pl.Typ == ptNull)
                pl.StufeVoll = qint32(Begrenzt(std::nearbyint(qVoll), 0, std::numeric_limits<qint32>::max()));
            else
                pl.StufeVoll = std::max<qint32>(1, FDAufrundenAufGanzzahl(qVoll));
            // The board is assigned as a whole by its centre, even if a watershed crosses it. −1
            // stands for an eave or a valley without a gully.
            pl.Gully = t.Gully(TPRPunkt{pl.X0 + w / 2, pl.Y0 + v / 2});
            r.Platten.push_back(pl);
            ++r.AnzahlJeTyp[pl.Typ];
            r.AnzahlZuschnitt += pl.Zuschnitt;
            // The list grows to the highest step met so far; steps in between that have no boards
            // stay at 0.
            if (r.PlattenJeStufe.size() < size_t(pl.Stufe))
                r.PlattenJeStufe.resize(size_t(pl.Stufe), 0);
            ++r.PlattenJeStufe[size_t(pl.Stufe - 1)];
            AddGADickenklasse(r.Dickenklassen, pl);
        }
    r.AnzahlPlatten = qint32(r.Platten.size());

    QStringList jeStufe;
    for (qint32 n : r.PlattenJeStufe)
        jeStufe << I(n);
    // A value outside the enumeration is shown as "nicht angegeben", in line with the default
    // branch above, so the text array is not read past its end.
    const QString ueber = GAGefaelleUeberText[e.GefaelleUeber <= guBreite ? e.GefaelleUeber : guNichtAngegeben];
    FDAddSchritt(protokoll, QStringLiteral("Plattenplan (einfach, ohne Optimierung)"),
                 QStringLiteral("Plattenformat ") + F(e.PlattenLaenge, 3) + QStringLiteral(" × ") +
                     F(e.PlattenBreite, 3) + QStringLiteral(" m, Gefälle über ") + ueber +
                     QStringLiteral(", Verlegestart (") + F(e.VerlegestartX, 2) + QStringLiteral("; ") +
                     F(e.VerlegestartY, 2) + QStringLiteral(")"),
                 QStringLiteral("Typ aus den Eckdicken: Normal 2 hoch/2 tief, Kehle 3 hoch/1 tief, Grat 1 hoch/3 "
                                "tief, Null alle gleich (auch die Mitte), sonst Sonder; Gegenprobe Plattenmitte = "
                                "(min + max)/2"),
                 kNormPlattentyp,
                 I(r.AnzahlPlatten) + QStringLiteral(" Platten: ") + I(r.AnzahlJeTyp[ptNormal]) +
                     QStringLiteral(" Normal, ") + I(r.AnzahlJeTyp[ptKehle]) + QStringLiteral(" Kehle, ") +
                     I(r.AnzahlJeTyp[ptGrat]) + QStringLiteral(" Grat, ") + I(r.AnzahlJeTyp[ptSonder]) +
                     QStringLiteral(" Sonder, ") + I(r.AnzahlJeTyp[ptNull]) + QStringLiteral(" Null, ") +
                     I(r.AnzahlZuschnitt) + QStringLiteral(" Zuschnitt; je Stufe ") + jeStufe.join(QStringLiteral(", ")));

    if (e.GefaelleUeber == guLaenge || e.GefaelleUeber == guBreite) {
        const double mass = e.GefaelleUeber == guLaenge ? e.PlattenLaenge : e.PlattenBreite;
        FDAddMeldung(protokoll, fmHinweis,
                     QStringLiteral("Gefälle über ") + ueber +
                         QStringLiteral(" (Plattensystem): Plattenmaß in Falllinie für die Stufe ") + F(mass, 3) +
                         QStringLiteral(" m."),
                     kNormPlattensystem);
        if (r.AnzahlQuerGefaelle > 0)
            FDAddMeldung(protokoll, fmHinweis,
                         I(r.AnzahlQuerGefaelle) +
                             QStringLiteral(" Platten: Falllinie aus dem Dickenfeld quer zur Gefälleseite des "
                                            "Plattensystems (Gefälle über ") +
                             ueber + QStringLiteral("). Plattenlage bzw. Verlegerichtung prüfen."),
                         kNormPlattensystem);
    } else if (std::fabs(e.PlattenLaenge - e.PlattenBreite) > 1e-7) {
        FDAddMeldung(protokoll, fmHinweis,
                     QStringLiteral("Gefälle über Länge/Breite nicht angegeben: Plattenmaß in Falllinie für die Stufe "
                                    "automatisch aus dem Dickenfeld bestimmt (Plattenformat ") +
                         F(e.PlattenLaenge, 3) + QStringLiteral(" × ") + F(e.PlattenBreite, 3) +
                         QStringLiteral(" m). Angabe des Plattensystems ergänzen [ANNAHME]."),
                     kNormPlattensystem);
    }
    if (r.AnzahlJeTyp[ptSonder] > 0)
        FDAddMeldung(protokoll, fmHinweis,
                     I(r.AnzahlJeTyp[ptSonder]) +
                         QStringLiteral(" Sonderplatten: Gully nicht auf einem Rasterknoten oder Grat/Kehle in der "
                                        "Plattenmitte. Verlegestart oder Gullylage prüfen."),
                     kNormPlattentyp);

    // Looks for folds along both diagonals and the left and lower edge of each cell. The other two
    // edges belong to the neighbouring cells and would be found twice. Cells without a board are
    // visited too, as linienTest rejects whatever is off the roof.
    for (size_t zeile = 0; zeile < ay.Pos.size(); ++zeile)
        for (size_t spalte = 0; spalte < ax.Pos.size(); ++spalte) {
            const double x0 = ax.Pos[spalte], y0 = ay.Pos[zeile];
            const double x1 = x0 + ax.Breite[spalte], y1 = y0 + ay.Breite[zeile];
            const std::pair<TPRPunkt, TPRPunkt> strecken[4] = {
                {{x0, y0}, {x1, y1}}, {{x0, y1}, {x1, y0}}, {{x0, y0}, {x0, y1}}, {{x0, y0}, {x1, y0}}};
            for (const auto& [p, q] : strecken) {
                const int art = linienTest(t, p, q);
                if (art == 1)
                    AddGALinie(r.Linien, glKehle, p, q);
                else if (art == 2)
                    AddGALinie(r.Linien, glGrat, p, q);
            }
        }
}

} // namespace

// Takes the input by value, because the laying start and confirmed gullies are moved in this copy
// only. The result is reset first, so nothing of an earlier run survives, and from then on it is
// filled step by step; after an early return it holds just what was known up to there. Later steps
// build on earlier ones, so their order matters.
void CalcGefaelleausmittlung(TGAEingabe e, TGAErgebnis& r, TFDProtokoll* protokoll)
{
    r = TGAErgebnis{};
    const int G = int(e.Gullys.size()), V = int(e.Kehlen.size()), T = int(e.Traufen.size());
    // 1
    r.Grunddaemmung = e.DickeAnfang > 0 ? std::max(0.0, e.DickeTiefpunkt - e.DickeAnfang) : 0;
    r.AnzahlGullyNebenKnoten = 0;
    // 2
    if (e.VerlegestartAmGully && G >= 1) {
        // Has to come before the snapping below, which measures against nodes counted from this
        // start. Gully 1 then lies on a node itself and is never proposed for moving.
        e.VerlegestartX = e.Gullys[0].X;
        e.VerlegestartY = e.Gullys[0].Y;
        FDAddMeldung(protokoll, fmHinweis,
                     QStringLiteral("Verlegestart am Gully 1 ausgerichtet (") + F(e.VerlegestartX, 2) +
                         QStringLiteral("; ") + F(e.VerlegestartY, 2) + QStringLiteral(")."),
                     kNormVerlegestart);
    }
    // 3: the board sizes are checked only later; without a size there is no node.
    if (e.PlattenLaenge > 0 && e.PlattenBreite > 0)
        for (int i = 0; i < G; ++i) {
            TPRPunkt& g = e.Gullys[size_t(i)];
            // Number of the nearest node in each direction. With start 0, boards of 1.2 m and a
            // gully at 3.65 m, 3.04 rounds to 3: the node is at 3.60 m and the gully 50 mm beside
            // it.
            const double k = std::nearbyint((g.X - e.VerlegestartX) / e.PlattenLaenge);
            const double l = std::nearbyint((g.Y - e.VerlegestartY) / e.PlattenBreite);
            const TPRPunkt n{e.VerlegestartX + k * e.PlattenLaenge, e.VerlegestartY + l * e.PlattenBreite};
            const double dn = PRAbstand(g, n);
            // Skips gullies already on a node and those beyond the snapping radius; the negated
            // form also skips NaN.
            if (!(dn > 0.0000001 && dn <= e.Fangradius + 1e-12))
                continue;
            const QString knoten = QStringLiteral(" (") + F(n.X, 3) + QStringLiteral("; ") + F(n.Y, 3) +
                                   QStringLiteral(")");
            if (e.FangBestaetigt) {
                // Changes the gully in the local copy. All later steps, and the gullies in the
                // result, use the moved position.
                g = n;
                FDAddMeldung(protokoll, fmHinweis,
                             QStringLiteral("Gully ") + I(i + 1) + QStringLiteral(" vom Planer bestätigt um ") +
                                 F(dn * 1000, 1) + QStringLiteral(" mm auf den Plattenknoten") + knoten +
                                 QStringLiteral(" verschoben."),
                             kNormFang);
            } else {
                ++r.AnzahlGullyNebenKnoten;
                FDAddMeldung(protokoll, fmHinweis,
                             QStringLiteral("Vorschlag: Gully ") + I(i + 1) + QStringLiteral(" liegt ") +
                                 F(dn * 1000, 1) + QStringLiteral(" mm neben dem Plattenknoten") + knoten +
                                 QStringLiteral(". Auf den Knoten setzen? Ohne Bestätigung bleibt er, und der "
                                                "Plattenplan enthält Sonderplatten."),
                             kNormFang);
            }
        }
    // 4
    r.Gullys = e.Gullys;
    // Lists and texts are set up before the checks, so that even a failed run returns one entry
    // per gully, valley and eave.
    r.FlaecheJeGully.assign(size_t(G), 0.0);
    r.FlaecheJeKehle.assign(size_t(V), 0.0);
    r.FlaecheJeTraufe.assign(size_t(T), 0.0);
    for (int v = 0; v < V; ++v)
        r.KehlenTexte.push_back(GetGAKehlenText(e, v));
    for (int t = 0; t < T; ++t)
        r.TraufenTexte.push_back(GetGATraufenText(e, t));
    // 5
    if (e.Kontur.size() < 3)
        return FehlerEnde(protokoll, QStringLiteral("Außenkontur fehlt."));
    if (G + V + T == 0)
        return FehlerEnde(protokoll, QStringLiteral("keine Gullys, keine Kehlen (Tieflinien) und keine Traufe."));
    // The negated comparisons also catch NaN. Slope, board sizes and cell width are divisors
    // further on and must be above 0.
    if (!(e.Gefaelle > 0) || !(e.DickeTiefpunkt > 0) || !(e.PlattenLaenge > 0) || !(e.PlattenBreite > 0) ||
        !(e.Rasterweite > 0))
        return FehlerEnde(protokoll, QStringLiteral("Gefälle, Dicke am Tiefpunkt, Plattenformat oder Rasterweite fehlen."));
    // A gully off the roof would still attract area in the distance search, so the run stops at
    // the first one found.
    for (int i = 0; i < G; ++i) {
        const TPRPunkt& g = e.Gullys[size_t(i)];
        if (!GAPunktAufDach(e, g))
            return FehlerEnde(protokoll, QStringLiteral("Gully ") + I(i + 1) + QStringLiteral(" bei (") + F(g.X, 2) +
                                             QStringLiteral("; ") + F(g.Y, 2) +
                                             QStringLiteral(") liegt außerhalb der Dachfläche oder in einer Aussparung."));
    }
    double xmin, xmax, ymin, ymax;
    Box(e.Kontur, xmin, xmax, ymin, ymax);
    // Taken after the gullies have been moved, as the base plates move with them. The board axes
    // follow at once, so a plan that is too large is turned down before the costly integration.
    const TGAZwangslinien zwang = CalcGAZwangslinien(e, xmin, xmax, ymin, ymax);
    TAchse ax, ay;
    if (!PlattenAchsen(e, zwang, xmin, xmax, ymin, ymax, ax, ay))
        return FehlerEnde(protokoll, QStringLiteral("Plattenformat zu klein für die Dachfläche (mehr als 250 000 "
                                                    "Plattenfelder)."));
    // Built only now, because it keeps a reference to e and stores values taken from it; from here
    // on e must not change.
    const TTiefelemente tief(e, BoxVorauswahl);
    // 6
    r.Dachflaeche = std::fabs(PolygonFlaeche(e.Kontur));
    for (const TPRPolygon& a : e.Aussparungen)
        r.Dachflaeche -= std::fabs(PolygonFlaeche(a));
    const double A = r.Dachflaeche;
    const double s = e.Gefaelle, dT = e.DickeTiefpunkt, b = e.StreifenBreite, bE = e.GrundplatteBreite;
    // 7
    {
        QString eingaben = I(G) + QStringLiteral(" Gullys, ") + I(V) + QStringLiteral(" waagerechte Kehlen (Tieflinien), ") +
                           I(T) + QStringLiteral(" Traufkanten, s = ") + F(s * 100, 2) +
                           QStringLiteral(" %, d_Tiefpunkt = ") + F(dT * 1000, 1) + QStringLiteral(" mm");
        if (b > 0)
            eingaben += QStringLiteral(", Tiefpunkt-Streifen ") + F(b, 2) + QStringLiteral(" m entlang jeder Kehle");
        if (bE > 0)
            eingaben += QStringLiteral(", Grundplatte ") + F(bE, 2) + QStringLiteral(" × ") + F(bE, 2) +
                        QStringLiteral(" m am Einzelgully");
        QString formel = QStringLiteral("d(P) = d_Tiefpunkt + s · min_E max(|x − x_E|; |y − y_E|)  (L∞-Abstand in "
                                        "Plattenrichtung zum nächsten Tiefelement; Annahme)");
        if (T >= 1)
            formel += QStringLiteral("; Tiefelemente auch die Traufkanten (Wasser läuft über die Kante in die Rinne, "
                                     "Dämmung dort am dünnsten, ohne Streifen)");
        if (b > 0 || bE > 0)
            formel += QStringLiteral("; Abstand zum Rand des flachen Bereichs: max(0; dist∞ − b/2) für die Kehle mit "
                                     "Streifen b, max(0; dist∞ − b_E/2) für den Einzelgully mit Grundplatte b_E");
        FDAddSchritt(protokoll, QStringLiteral("Gefälleausmittlung: Dickenfeld (Prototyp)"), eingaben, formel,
                     kNormModell,
                     QStringLiteral("Dickenfeld festgelegt; Dachfläche ") + F(A, 2) +
                         QStringLiteral(" m² (Kontur minus Aussparungen)"));
    }
    // 8: the grid is coarsened when it would exceed its cell limit.
    double h = e.Rasterweite;
    const double breite = xmax - xmin, hoehe = ymax - ymin;
    // Reads h by reference, so the loop below sees each new cell width. At least one cell results,
    // also for an extent of 0.
    auto zellen = [&](double w) { return std::max(1.0, std::ceil(w / h - 1e-9)); };
    if (!(zellen(breite) * zellen(hoehe) <= GAMaxIntegrationszellen)) {
        // The square root fits the product of both counts to the limit, the last two terms keep a
        // long, thin roof within it along a single side. For 400 × 400 m with cells of 0.1 m and a
        // limit of 4 000 000, h becomes 0.2 m, giving 2000 × 2000 cells.
        h = std::max({h, std::sqrt(breite * hoehe / GAMaxIntegrationszellen), breite / GAMaxIntegrationszellen,
                      hoehe / GAMaxIntegrationszellen});
        // Rounding up to whole cells can still exceed the limit slightly, so h grows by 0.1 % at a
        // time; the test for a finite value ends the loop in any case.
        while (!(zellen(breite) * zellen(hoehe) <= GAMaxIntegrationszellen) && std::isfinite(h))
            h *= 1.001;
        FDAddMeldung(protokoll, fmHinweis,
                     QStringLiteral("Integrationsraster auf ") + F(h, 3) +
                         QStringLiteral(" m vergröbert (höchstens 4 000 000 Zellen) [ANNAHME]."),
                     kNormModell);
    }
    const int nx = int(Begrenzt(zellen(breite), 1, qint64(GAMaxIntegrationszellen)));
    const int ny = int(Begrenzt(zellen(hoehe), 1, qint64(GAMaxIntegrationszellen)));
    // Starts as −2, off the roof, and only cells with their centre on the roof are overwritten.
    // The search for watersheds reads the codes again later.
    std::vector<qint32> codes(size_t(nx) * size_t(ny), -2);
    const double h2 = h * h;
    double dMax = -1;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const TPRPunkt c{xmin + (i + 0.5) * h, ymin + (j + 0.5) * h};
            if (!GAPunktAufDach(e, c))
                continue;
            r.Rasterflaeche += h2;
            double abstand = 0;
            const int element = tief.Naechstes(c, abstand);
            const qint32 code = tief.ZielZu(c, element);
            // −1 comes either from a valley without a gully or from no element at all. The first
            // two branches take the codes that name a target; the last one books the area on the
            // valley itself as undrained.
            if (code >= 0) {
                r.FlaecheJeGully[size_t(code)] += h2;
            } else if (code <= -10) {
                // Reverses the coding from ZielZuElement: −12 becomes eave 2.
                r.FlaecheJeTraufe[size_t(-10 - code)] += h2;
                r.FlaecheTraufe += h2;
            } else if (element >= G) {
                r.FlaecheUnentwaessert += h2;
                r.FlaecheJeKehle[size_t(element - G)] += h2;
            }
            codes[size_t(j) * size_t(nx) + size_t(i)] = code;
            const double d = dT + s * abstand;
            r.Volumen += d * h2;
            if (d > dMax) {
                dMax = d;
                r.DickeMax = d;
                r.OrtDickeMax = c;
            }
        }
    // Raises the maximum only if it is exceeded by more than 1e-12, so between equal values the
    // place found first stays. The cell centres miss the highest points, which often lie in
    // corners, hence the extra check of outline corners and cell nodes. The volume is not touched
    // by it.
    auto hoeher = [&](const TPRPunkt& p) {
        const double d = tief.Dicke(p.X, p.Y);
        if (d > r.DickeMax + 1e-12) {
            r.DickeMax = d;
            r.OrtDickeMax = p;
        }
    };
    for (const TPRPunkt& p : e.Kontur)
        hoeher(p);
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const TPRPunkt p{xmin + i * h, ymin + j * h};
            if (GAPunktAufDach(e, p))
                hoeher(p);
        }
    // Volume and cell area come from the same cells, so their quotient needs no correction, unlike
    // the areas below.
    if (r.Rasterflaeche > 0)
        r.DickeMittel = r.Volumen / r.Rasterflaeche;
    // Scales the catchments so that they add up to the exact roof area: with 200 m² of roof and
    // 199 m² of cells the factor is about 1.005. Rasterflaeche itself stays as counted, because it
    // is compared with the roof area afterwards.
    if (r.Rasterflaeche > 0 && A > 0) {
        const double f = A / r.Rasterflaeche;
        for (auto* liste : {&r.FlaecheJeGully, &r.FlaecheJeTraufe, &r.FlaecheJeKehle})
            for (double& x : *liste)
                x *= f;
        r.FlaecheTraufe *= f;
        r.FlaecheUnentwaessert *= f;
    }
    // 9
    {
        QStringList liste;
        for (int i = 0; i < G; ++i)
            liste << QStringLiteral("G") + I(i + 1) + QStringLiteral(" ") + F(r.FlaecheJeGully[size_t(i)], 2) +
                         QStringLiteral(" m²");
        for (int k = 0; k < T; ++k) {
            const QString& name = e.Traufen[size_t(k)].Bezeichnung;
            liste << (name.isEmpty() ? QStringLiteral("Traufe ") + I(k + 1) : name) + QStringLiteral(" ") +
                         F(r.FlaecheJeTraufe[size_t(k)], 2) + QStringLiteral(" m² (Rinne)");
        }
        FDAddSchritt(protokoll,
                     T >= 1 ? QStringLiteral("Einzugsflächen je Gully und je Traufe")
                            : QStringLiteral("Einzugsflächen je Gully"),
                     QStringLiteral("Integrationsraster ") + F(h, 3) + QStringLiteral(" m (") + I(nx) +
                         QStringLiteral(" × ") + I(ny) + QStringLiteral(" Zellen), Dachfläche ") + F(A, 2) +
                         QStringLiteral(" m²"),
                     QStringLiteral("Zelle → Tiefelement mit kleinstem L∞-Abstand (Gleichstand: euklidisch, Annahme); "
                                    "Kehle (Tieflinie) → nächster Gully entlang der Linie; ") +
                         (T >= 1 ? QStringLiteral("Traufkante → über die Kante in die Rinne; ") : QString()) +
                         QStringLiteral("A_i = Σ Zellflächen, auf die Dachfläche normiert (Rasterfläche ") +
                         F(r.Rasterflaeche, 2) + QStringLiteral(" m²)"),
                     NormEinzugsflaechen(),
                     liste.join(QStringLiteral(", ")) + QStringLiteral("; Summe ") + F(A, 2) + QStringLiteral(" m², ") +
                         (T >= 1 ? QStringLiteral("davon über die Traufe ") + F(r.FlaecheTraufe, 2) +
                                       QStringLiteral(" m², ")
                                 : QString()) +
                         QStringLiteral("unentwässert ") + F(r.FlaecheUnentwaessert, 2) + QStringLiteral(" m²"));
    }
    // 10
    if (r.FlaecheUnentwaessert > 0) {
        QStringList liste;
        for (int v = 0; v < V; ++v)
            if (r.FlaecheJeKehle[size_t(v)] > 0)
                liste << r.KehlenTexte[size_t(v)] + QStringLiteral(": ") + F(r.FlaecheJeKehle[size_t(v)], 2) +
                             QStringLiteral(" m²");
        FDAddMeldung(protokoll, fmWarnung,
                     F(r.FlaecheUnentwaessert, 2) +
                         QStringLiteral(" m² entwässern zu einer Kehle (Tieflinie) ohne Gully (") +
                         liste.join(QStringLiteral("; ")) +
                         QStringLiteral("). Der Entwässerungsnachweis bleibt gesperrt – nicht freigegeben, bis dort "
                                        "ein Gully sitzt."),
                     NormTiefpunkte());
    }
    // 11
    if (std::fabs(r.Rasterflaeche - A) > std::max(2 * h2, 0.005 * A))
        FDAddMeldung(protokoll, fmHinweis,
                     QStringLiteral("Rasterfläche ") + F(r.Rasterflaeche, 2) +
                         QStringLiteral(" m² weicht von der Dachfläche ") + F(A, 2) +
                         QStringLiteral(" m² ab (Rasterweite ") + F(h, 3) + QStringLiteral(" m, Annahme)."),
                     NormEinzugsflaechen());
    // 12
    FDAddSchritt(protokoll, QStringLiteral("Volumen, mittlere Dicke, Höchstdicke"),
                 QStringLiteral("Dickenfeld, Integrationsraster ") + F(h, 3) + QStringLiteral(" m"),
                 QStringLiteral("V = Σ d(Zellmitte) · A_Zelle; d_m = V / A; d_max = Maximum über Zellen, "
                                "Rasterknoten und Konturecken"),
                 kNormModell,
                 QStringLiteral("V = ") + F(r.Volumen, 3) + QStringLiteral(" m³, d_m = ") + F(r.DickeMittel * 1000, 1) +
                     QStringLiteral(" mm, d_max = ") + F(r.DickeMax * 1000, 1) + QStringLiteral(" mm bei (") +
                     F(r.OrtDickeMax.X, 2) + QStringLiteral("; ") + F(r.OrtDickeMax.Y, 2) + QStringLiteral(")"));
    // 13
    auto code = [&](int i, int j) { return codes[size_t(j) * size_t(nx) + size_t(i)]; };
    // A watershed runs between two roof cells with different codes. Cells at the edge of the roof
    // produce none, nor do neighbouring areas of two valleys without a gully, as both have −1.
    auto grenze = [](qint32 a, qint32 b) { return a != -2 && b != -2 && a != b; };
    for (int i = 0; i + 1 < nx; ++i)
        for (int k = 0; k < ny;) {
            if (!grenze(code(i, k), code(i + 1, k))) {
                ++k;
                continue;
            }
            int ende = k;
            // Extends the line over all following cells that also have a border here, even if the
            // pair of targets changes, so a straight stretch becomes one line instead of one per
            // cell.
            while (ende + 1 < ny && grenze(code(i, ende + 1), code(i + 1, ende + 1)))
                ++ende;
            AddGALinie(r.Linien, glWasserscheide, TPRPunkt{xmin + (i + 1) * h, ymin + k * h},
                       TPRPunkt{xmin + (i + 1) * h, ymin + (ende + 1) * h});
            k = ende + 1;
        }
    for (int j = 0; j + 1 < ny; ++j)
        for (int c = 0; c < nx;) {
            if (!grenze(code(c, j), code(c, j + 1))) {
                ++c;
                continue;
            }
            int ende = c;
            while (ende + 1 < nx && grenze(code(ende + 1, j), code(ende + 1, j + 1)))
                ++ende;
            AddGALinie(r.Linien, glWasserscheide, TPRPunkt{xmin + c * h, ymin + (j + 1) * h},
                       TPRPunkt{xmin + (ende + 1) * h, ymin + (j + 1) * h});
            c = ende + 1;
        }
    // Frees the cell codes, which can number millions, before the board plan starts.
    codes = {};
    // 14
    r.Flachzonen = CalcGAFlachzonen(e);
    r.ZwangslinienX = zwang.X;
    r.ZwangslinienY = zwang.Y;
    r.AnzahlSchraegeKehlen = zwang.AnzahlSchraegeKehlen;
    Plattenplan(tief, r, protokoll, zwang, ax, ay);
    // 15
    mergeLinien(r.Linien, tief);
    // Set only after merging, since the merged ends are new. The valley list for the low points
    // below is taken from these values.
    for (TGALinie& l : r.Linien) {
        l.DickeP1 = tief.Dicke(l.P1.X, l.P1.Y);
        l.DickeP2 = tief.Dicke(l.P2.X, l.P2.Y);
    }
    // 16
    TGAKehlenzugListe zuege;
    CalcGAKehlenzuege(e, zuege);
    if (!zuege.empty()) {
        QStringList liste;
        int hinweise = 0;
        for (size_t z = 0; z < zuege.size(); ++z) {
            const TGAKehlenzug& zug = zuege[z];
            liste << QStringLiteral("Zug ") + I(qint64(z) + 1) + QStringLiteral(": ") + F(zug.Laenge, 2) +
                         QStringLiteral(" m, ") + I(zug.AnzahlGullys) + QStringLiteral(" Gullys, ") +
                         (zug.MaxAbstand >= 0 ? QStringLiteral("größter Abstand ") + F(zug.MaxAbstand, 2) +
                                                    QStringLiteral(" m")
                                              : QStringLiteral("ohne Gully (Entwässerungsnachweis)"));
            // The limit is 10 m, with a small allowance so that exactly 10 m gives no note. Runs
            // without a gully have a negative value and are not reported here; their area has been
            // warned about above.
            if (zug.MaxAbstand > 10.000001) {
                ++hinweise;
                FDAddMeldung(protokoll, fmHinweis,
                             QStringLiteral("Waagerechte Kehle: Kehlende ") + F(zug.MaxAbstand, 1) +
                                 QStringLiteral(" m vom nächsten Ablauf entfernt. Zweiten Ablauf vorsehen oder Kehle "
                                                "mit Gefälle prüfen."),
                             NormKehlenabstand());
            }
        }
        FDAddSchritt(protokoll, QStringLiteral("Waagerechte Kehlen: Abstand zum nächsten Ablauf (Hinweis)"),
                     I(V) + QStringLiteral(" Tieflinien in ") + I(qint64(zuege.size())) +
                         QStringLiteral(" Kehlenzügen, ") + I(G) + QStringLiteral(" Gullys; Grenzwert ") + F(10, 1) +
                         QStringLiteral(" m"),
                     QStringLiteral("a = größter Abstand eines Punkts der Kehle zum nächsten Gully auf der Kehle, "
                                    "gemessen entlang der Kehle (Gully auf die Kehle projiziert); Hinweis, wenn a > ") +
                         F(10, 1) + QStringLiteral(" m (entspricht 20 m Ablaufabstand)"),
                     NormKehlenabstand(),
                     liste.join(QStringLiteral("; ")) + QStringLiteral(". Hinweise: ") + I(hinweise));
    }
    // 17
    FDAddSchritt(protokoll, QStringLiteral("Kehlen, Grate und Wasserscheiden"),
                 QStringLiteral("Dickenfeld, Plattenraster ") + F(e.PlattenLaenge, 3) + QStringLiteral(" × ") +
                     F(e.PlattenBreite, 3) + QStringLiteral(" m, Integrationsraster ") + F(h, 3) + QStringLiteral(" m"),
                 QStringLiteral("Kehle/Grat: Plattenkante oder -diagonale, quer zu der das Feld nach beiden Seiten "
                                "steigt bzw. fällt (3 Stützstellen); Wasserscheide: Grenze der Einzugsbereiche im "
                                "Integrationsraster (Annahme)"),
                 kNormModell,
                 I(CountGALinien(r.Linien, glKehle)) + QStringLiteral(" Kehlen, ") +
                     I(CountGALinien(r.Linien, glGrat)) + QStringLiteral(" Grate, ") +
                     I(CountGALinien(r.Linien, glWasserscheide)) + QStringLiteral(" Wasserscheiden-Abschnitte"));
    // 18
    TPRKehlenListe kehlen;
    GetGAKehlenListe(r, kehlen);
    PRTiefpunkteAusKehlen(r.Kehltiefpunkte, kehlen, 2);
    for (const TPRPunkt& p : r.Kehltiefpunkte) {
        // A low point with a gully within 1 cm is in order; any other one becomes a proposal and a
        // warning. The gullies compared are those after snapping.
        if (GAGullyAmTiefpunkt(e.Gullys, p))
            continue;
        r.Gullyvorschlaege.push_back(p);
        FDAddMeldung(protokoll, fmWarnung,
                     QStringLiteral("Gullyvorschlag: Kehlen laufen bei (") + F(p.X, 2) + QStringLiteral("; ") +
                         F(p.Y, 2) + QStringLiteral(") zusammen, dort sitzt kein Gully."),
                     NormTiefpunkte());
    }
    FDAddSchritt(protokoll, QStringLiteral("Kehltiefpunkte und Gullyvorschläge"),
                 I(qint64(kehlen.size())) + QStringLiteral(" Kehlen, ") + I(G) + QStringLiteral(" Gullys"),
                 QStringLiteral("Kehltiefpunkt: mindestens 2 Kehlen enden unten im Punkt, keine Kehle beginnt dort "
                                "(eigene Flachdach-Bedingung; Steildach ErmittleTyp unverändert)"),
                 NormTiefpunkte(),
                 I(qint64(r.Kehltiefpunkte.size())) + QStringLiteral(" Kehltiefpunkte, ") +
                     I(qint64(r.Gullyvorschlaege.size())) + QStringLiteral(" Gullyvorschläge"));
    // 19
    r.Ok = true;
}
