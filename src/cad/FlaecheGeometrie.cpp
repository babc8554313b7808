// The geometric questions of plane areas: plane, point in area, strictly
// inside, laying flat, simplicity and winding, outline helpers.
//
// The point tests work on the corners' positions as they are, read through
// an array of them that every test first checks against the corners;
// nothing is cloned, and nothing allocated but the edge grids of large
// outlines, once per change, so that they stay cheap for the many callers.

#include "cad/Flaeche.h"

#include "cad/FlaecheIntern.h"
#include "cad/Schnittobjekte.h"
#include "foundation/Blockliste.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <typeinfo>

RPunkt Augpunkt;
TFlaeche* SchnittReferenzflaeche = nullptr;

namespace {

// One rotation about an axis through the origin, as a point turns
// (DrehePosition): the sine and cosine computed once.
struct Achsdrehung {
    enum Achse { X, Y, Z };
    Achse achse;
    double c, s;
    bool aktiv;

    Achsdrehung(Achse a, double grad) : achse(a), c(std::cos(DegToRad(grad))), s(std::sin(DegToRad(grad))),
        aktiv(grad != 0) {}

    RPunkt operator()(RPunkt p) const
    {
        if (!aktiv)
            return p;
        const RPunkt q = p;
        switch (achse) {
        case X:
            p.Y = c * q.Y - s * q.Z;
            p.Z = c * q.Z + s * q.Y;
            break;
        case Y:
            p.X = c * q.X + s * q.Z;
            p.Z = c * q.Z - s * q.X;
            break;
        case Z:
            p.Y = c * q.Y - s * q.X;
            p.X = c * q.X + s * q.Y;
            break;
        }
        return p;
    }
};

// Into the area's own frame: by (0, 0, -Gamma), then (0, -Beta, 0), then
// (-Alpha, 0, 0), about the origin.
class Flachlage {
public:
    explicit Flachlage(const TFlaeche& f) : Flachlage(f.Alpha, f.Beta, f.Gamma) {}
    Flachlage(double alpha, double beta, double gamma)
        : m_z(Achsdrehung::Z, -gamma), m_y(Achsdrehung::Y, -beta), m_x(Achsdrehung::X, -alpha) {}
    RPunkt operator()(const RPunkt& p) const { return m_x(m_y(m_z(p))); }

private:
    Achsdrehung m_z, m_y, m_x;
};

RPunkt minus(const RPunkt& p, const RPunkt& q)
{
    return {p.X - q.X, p.Y - q.Y, p.Z - q.Z};
}

// The cyclic neighbours of corner i, by index: the corner loops stay linear.
TPunkt* naechste(const TFlaeche& f, int i)
{
    return f.Punkt((i + 1) % f.Count());
}

TPunkt* vorige(const TFlaeche& f, int i)
{
    return f.Punkt((i + f.Count() - 1) % f.Count());
}

// Outside the box of a and b widened by 0.001: then p is neither at a or b
// nor between them (the tolerances of those tests are far smaller), and the
// costly segment test can be skipped.
inline bool weitWeg(const RPunkt& p, const RPunkt& a, const RPunkt& b)
{
    constexpr double rand = 0.001;
    // v < min(x, y) - rand, written without the min: rounding keeps the order.
    auto ausserhalb = [](double v, double x, double y) {
        return (v < x - rand && v < y - rand) || (v > x + rand && v > y + rand);
    };
    return ausserhalb(p.X, a.X, b.X) || ausserhalb(p.Y, a.Y, b.Y) || ausserhalb(p.Z, a.Z, b.Z);
}

// The same test for many edges: p's box widened once. It may differ from the
// one above in the last bit only, a thousand times farther out than any
// tolerance of the tests it saves.
class Fernbox {
public:
    explicit Fernbox(const RPunkt& p)
        : m_loX(p.X - 0.001), m_loY(p.Y - 0.001), m_loZ(p.Z - 0.001), m_hiX(p.X + 0.001), m_hiY(p.Y + 0.001),
          m_hiZ(p.Z + 0.001) {}
    // Coordinates one by one: the walk keeps them in registers.
    bool weitWeg(double ax, double ay, double az, double bx, double by, double bz) const
    {
        return (m_hiX < ax && m_hiX < bx) || (m_loX > ax && m_loX > bx) || (m_hiY < ay && m_hiY < by)
               || (m_loY > ay && m_loY > by) || (m_hiZ < az && m_hiZ < bz) || (m_loZ > az && m_loZ > bz);
    }

private:
    double m_loX, m_loY, m_loZ, m_hiX, m_hiY, m_hiZ;
};

} // namespace

// --- plane -----------------------------------------------------------------------------------

void TFlaeche::GetEbene(REbene& ebene) const
{
    if (pt1 && ph1 && pt2) {
        REbene e;
        CalcEbene(pt1->GetPosition(), ph1->GetPosition(), pt2->GetPosition(), e);
        if (e.Typ != etWrong) {
            ebene = e;
            return;
        }
    }
    TPunkt* p0 = Count() >= 3 ? Punkt(0) : nullptr;
    TPunkt* p1 = Count() >= 3 ? Punkt(1) : nullptr;
    TPunkt* p2 = Count() >= 3 ? Punkt(2) : nullptr;
    if (p0 && p1 && p2)
        CalcEbene(p0->GetPosition(), p1->GetPosition(), p2->GetPosition(), ebene);
    else
        ebene.Typ = etWrong;
}

void Normalenwinkel(const REbene& e, RPunkt& winkel)
{
    if (e.Typ == etWrong)
        return;
    const double l = std::sqrt(e.A * e.A + e.B * e.B + e.C * e.C);
    winkel = {ArcCosDouble(-e.A / l), ArcCosDouble(-e.B / l), ArcCosDouble(-e.C / l)};
}

void TFlaeche::GetNormalenwinkel(RPunkt& winkel) const
{
    REbene e;
    GetEbene(e);
    Normalenwinkel(e, winkel);
}

bool TFlaeche::ProjiziereAufEbene(RPunkt& ziel, const RPunkt& punkt) const
{
    RPunkt winkel;
    GetNormalenwinkel(winkel);
    const RPunkt w{std::cos(winkel.X), std::cos(winkel.Y), std::cos(winkel.Z)};
    const RRaumgerade g = CalcGerade({punkt.X + w.X, punkt.Y + w.Y, punkt.Z + w.Z}, punkt);
    REbene e;
    GetEbene(e);
    return IntersectGeradeEbene(g, e, ziel);
}

bool TFlaeche::PunktInEbene(const RPunkt& punkt) const
{
    RPunkt ziel;
    return ProjiziereAufEbene(ziel, punkt) && IsEqual(ziel.X, punkt.X) && IsEqual(ziel.Y, punkt.Y)
           && IsEqual(ziel.Z, punkt.Z);
}

bool TFlaeche::PunktHinterEbene(const RPunkt& punkt) const
{
    if (PunktInEbene(punkt))
        return false;
    const TVector4f ebene = MakePlane3f(pt1->ToSingleVector(), ph1->ToSingleVector(), pt2->ToSingleVector());
    return PlaneDistance3f(ebene, {float(punkt.X), float(punkt.Y), float(punkt.Z)}) <= 0;
}

// --- point tests -------------------------------------------------------------------------------

bool TFlaeche::IstEckpunkt(const RPunkt& p) const
{
    return FindEckpunkt(p) != nullptr;
}

namespace {

// What one walk over the corners says of a point: whether it is at a corner,
// whether it lies on an edge, and the corners' part of the box of
// `TFlaeche::GetMinMax`. Every corner's position is handed to `proEcke` in
// outline order and every edge near the point to `naheKante`.
//
// The point tests are asked for every point of many loops: the walk looks
// at each entry's class once, keeps its state in locals and leaves the rare
// work (entries that are no plain corner, edges near the point) to calls
// out of the loop. Nothing is allocated.
struct Befund {
    bool ecke = false;
    bool rand = false;
    RPunkt min, max;
};

// The box test of one corner's position, as the walk makes it: each bound
// taken only when it is beyond (as minsd and maxsd do).
inline void erweitere(double x, double y, double z, double (&lo)[3], double (&hi)[3])
{
    lo[0] = x < lo[0] ? x : lo[0], lo[1] = y < lo[1] ? y : lo[1], lo[2] = z < lo[2] ? z : lo[2];
    hi[0] = x > hi[0] ? x : hi[0], hi[1] = y > hi[1] ? y : hi[1], hi[2] = z > hi[2] ? z : hi[2];
}

inline bool gleicheBits(double a, double b)
{
    return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
}

// The box of an entry that is no plain corner, by its own GetMinMax; true
// when it is a corner all the same.
[[gnu::noinline]] bool sonderEintrag(TQivPersistent* objekt, RPunkt& lo, RPunkt& hi)
{
    const bool punkt = objekt->ClassType().InheritsFrom(TPunkt::StaticClass);
    if (punkt || objekt->ClassType().InheritsFrom(TCADBase::StaticClass))
        static_cast<TCADBase*>(objekt)->GetMinMax(lo, hi);
    return punkt;
}

// Only near an edge can p be at one of its ends or on it: farther off the
// edge's widened box says no to both.
template <class NaheKante>
[[gnu::noinline]] void naheKanteAuswerten(const RPunkt& p, const RPunkt& a, const RPunkt& e, bool folgen, Befund& b,
                                          NaheKante& naheKante)
{
    b.ecke = b.ecke || IsSamePunkt(a, p) || IsSamePunkt(e, p); // TPunkt::IsAt
    // The outline test pairs neighbouring entries only.
    if (folgen && !b.rand && IsPunktAufStrecke(p, a, e))
        b.rand = true;
    naheKante(a, e);
}

template <class ProEcke, class NaheKante>
Befund umlauf(const TFlaeche& f, const RPunkt& p, ProEcke proEcke, NaheKante naheKante)
{
    Befund b;
    RPunkt lo, hi;
    InitMinMax(lo, hi);
    // Box and neighbour as plain doubles: kept in registers, never copied
    // as a whole through memory.
    double bl[3] = {lo.X, lo.Y, lo.Z}, bh[3] = {hi.X, hi.Y, hi.Z};
    double ersteX = 0, ersteY = 0, ersteZ = 0, vorX = 0, vorY = 0, vorZ = 0;
    const std::span<TQivPersistent* const> eintraege = f.ItemsView();
    const int n = int(eintraege.size());
    int ersterIndex = -1, vorherIndex = -1;
    const Fernbox fern(p);
    for (int i = 0; i < n; ++i) {
        TQivPersistent* objekt = eintraege[size_t(i)];
        if (!objekt)
            continue;
        auto* ecke = static_cast<TPunkt*>(objekt);
        // A plain corner is told by its type alone, without a virtual call.
        if (typeid(*objekt) == typeid(TPunkt) && ecke->Count() == 0) {
            // TPunkt::GetMinMax: its own position when visible.
            if (ecke->GetVisible())
                erweitere(ecke->X, ecke->Y, ecke->Z, bl, bh);
        } else {
            lo = {bl[0], bl[1], bl[2]};
            hi = {bh[0], bh[1], bh[2]};
            const bool punkt = sonderEintrag(objekt, lo, hi);
            bl[0] = lo.X, bl[1] = lo.Y, bl[2] = lo.Z, bh[0] = hi.X, bh[1] = hi.Y, bh[2] = hi.Z;
            if (!punkt)
                continue;
        }
        const double x = ecke->X, y = ecke->Y, z = ecke->Z;
        proEcke(x, y, z);
        if (vorherIndex < 0) {
            ersteX = x, ersteY = y, ersteZ = z;
            ersterIndex = i;
        } else if (!fern.weitWeg(vorX, vorY, vorZ, x, y, z)) {
            naheKanteAuswerten(p, {vorX, vorY, vorZ}, {x, y, z}, vorherIndex == i - 1, b, naheKante);
        }
        vorX = x, vorY = y, vorZ = z;
        vorherIndex = i;
    }
    if (vorherIndex > ersterIndex) {
        if (!fern.weitWeg(vorX, vorY, vorZ, ersteX, ersteY, ersteZ))
            naheKanteAuswerten(p, {vorX, vorY, vorZ}, {ersteX, ersteY, ersteZ},
                               ersterIndex == 0 && vorherIndex == n - 1, b, naheKante);
    } else if (vorherIndex >= 0) {
        b.ecke = IsSamePunkt({ersteX, ersteY, ersteZ}, p); // a single corner has no edge
    }
    b.min = {bl[0], bl[1], bl[2]};
    b.max = {bh[0], bh[1], bh[2]};
    return b;
}

// The box test of the point tests on the walk's box completed as
// `TFlaeche::GetMinMax` completes it.
bool ausserhalbBox(TFlaeche& f, Befund& b, const RPunkt& p)
{
    f.Polylinien->GetMinMax(b.min, b.max);
    if (f.Hilfsobjekte)
        f.Hilfsobjekte->GetMinMax(b.min, b.max);
    auto draussen = [](double lo, double hi, double v) { return Round4(lo) > Round4(v) || Round4(hi) < Round4(v); };
    return draussen(b.min.X, b.max.X, p.X) || draussen(b.min.Y, b.max.Y, p.Y) || draussen(b.min.Z, b.max.Z, p.Z);
}

// The point-in-area answer of the corner, box and edge steps, in their
// order; none when the crossing test must decide.
std::optional<bool> eckeBoxRand(TFlaeche& f, Befund& b, const RPunkt& p)
{
    if (b.ecke)
        return true;
    if (ausserhalbBox(f, b, p))
        return false;
    if (b.rand)
        return true;
    return std::nullopt;
}

// Whether the horizontal ray from (x, y) towards +X crosses the edge from
// (xj, yj) to (xi, yi).
template <class T>
inline bool kreuzt(T x, T y, T xi, T yi, T xj, T yj)
{
    return ((yi <= y && y < yj) || (yj <= y && y < yi)) && x < (xj - xi) * (y - yi) / (yj - yi) + xi;
}

// The even-odd crossing count of that ray, fed the corners in order; the
// closing edge comes last.
template <class T>
class Strahltest {
public:
    Strahltest(T x, T y) : m_x(x), m_y(y) {}
    void ecke(T xi, T yi)
    {
        if (m_leer) {
            m_x0 = xi;
            m_y0 = yi;
            m_leer = false;
        } else {
            kante(xi, yi);
        }
        m_xj = xi;
        m_yj = yi;
    }
    bool drin()
    {
        if (!m_leer)
            kante(m_x0, m_y0);
        return m_drin;
    }

private:
    void kante(T xi, T yi)
    {
        if (kreuzt(m_x, m_y, xi, yi, m_xj, m_yj))
            m_drin = !m_drin;
    }
    T m_x, m_y;
    T m_x0 = 0, m_y0 = 0, m_xj = 0, m_yj = 0;
    bool m_leer = true, m_drin = false;
};

// Strictly inside means farther than the coordinate tolerance from every edge.
constexpr double MindestabstandInnen = 1e-4;

double abstandZurStrecke(const RPunkt& p, const RPunkt& a, const RPunkt& b)
{
    const RPunkt ab = minus(b, a), ap = minus(p, a);
    const double ll = ab.X * ab.X + ab.Y * ab.Y + ab.Z * ab.Z;
    double t = ll > 0 ? (ab.X * ap.X + ab.Y * ap.Y + ab.Z * ap.Z) / ll : 0;
    t = std::clamp(t, 0.0, 1.0);
    return CalcAbstand(p, {a.X + t * ab.X, a.Y + t * ab.Y, a.Z + t * ab.Z});
}

// The two coordinates that span the plane best: the axis along which the
// normal is longest is dropped.
struct Projektion {
    int u = 0, v = 1;
    explicit Projektion(const REbene& e)
    {
        const double a = std::fabs(e.A), b = std::fabs(e.B), c = std::fabs(e.C);
        if (a >= b && a >= c) {
            u = 1;
            v = 2;
        } else if (b >= c) {
            u = 0;
            v = 2;
        }
    }
    static double achse(const RPunkt& p, int k) { return k == 0 ? p.X : k == 1 ? p.Y : p.Z; }
};

// The entry as an area, by the class descriptor: cheaper than a
// dynamic_cast in the cut-out loops of the point tests.
TFlaeche* alsFlaeche(TQivPersistent* objekt)
{
    return objekt && objekt->ClassType().InheritsFrom(TFlaeche::StaticClass) ? static_cast<TFlaeche*>(objekt)
                                                                             : nullptr;
}

} // namespace

// Edges sorted into the cells of a grid over two coordinates, each edge (by
// the index of its end corner) in every cell its range reaches. A value's
// cell only grows with the value, so a point whose coordinates lie in an
// edge's range finds that edge in its own cell.
class Kantenraster {
public:
    struct Achse {
        double basis = 0, faktor = 0;
        int zellen = 1;
        void setzen(double lo, double hi, int n)
        {
            basis = lo;
            faktor = n > 1 && hi > lo ? n / (hi - lo) : 0;
            zellen = faktor > 0 && std::isfinite(faktor) ? n : 1;
            if (zellen == 1)
                faktor = 0;
        }
        int zelle(double w) const
        {
            const double t = (w - basis) * faktor;
            if (!(t > 0))
                return 0;
            return t < zellen - 1 ? int(t) : zellen - 1;
        }
    };
    Achse a, b;

    // bereich(i, lo, hi) gives the range of edge i on both axes. False, and
    // no grid, when the edges would fill more than `hoechstens` places.
    template <class Bereich>
    bool bauen(int n, Bereich bereich, size_t hoechstens)
    {
        m_gueltig = false;
        const size_t zellen = size_t(a.zellen) * size_t(b.zellen);
        m_anfang.assign(zellen + 1, 0);
        size_t summe = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < n; ++i) {
                double lo[2], hi[2];
                bereich(i, lo, hi);
                const int a0 = a.zelle(lo[0]), a1 = a.zelle(hi[0]), b0 = b.zelle(lo[1]), b1 = b.zelle(hi[1]);
                if (pass == 0) {
                    summe += size_t(a1 - a0 + 1) * size_t(b1 - b0 + 1);
                    if (summe > hoechstens)
                        return false;
                }
                for (int x = a0; x <= a1; ++x)
                    for (int y = b0; y <= b1; ++y) {
                        const size_t z = size_t(x) * size_t(b.zellen) + size_t(y);
                        if (pass == 0)
                            ++m_anfang[z + 1];
                        else
                            m_kanten[size_t(m_fuellstand[z]++)] = i;
                    }
            }
            if (pass == 0) {
                for (size_t z = 0; z < zellen; ++z)
                    m_anfang[z + 1] += m_anfang[z];
                m_kanten.resize(summe);
                m_fuellstand.assign(m_anfang.begin(), m_anfang.end() - 1);
            }
        }
        m_gueltig = true;
        return true;
    }
    bool gueltig() const { return m_gueltig; }
    void verwerfen() { m_gueltig = false; }
    std::span<const int> zelle(double u, double v) const
    {
        const size_t z = size_t(a.zelle(u)) * size_t(b.zellen) + size_t(b.zelle(v));
        return {m_kanten.data() + m_anfang[z], m_kanten.data() + m_anfang[z + 1]};
    }

private:
    bool m_gueltig = false;
    std::vector<int> m_anfang, m_fuellstand, m_kanten;
};

// From this many corners on, and once the array has served this many tests
// unchanged, the point tests look only at the edges of the point's cell;
// before, the edges are walked whole (a grid costs some ten walks, wasted
// on an area that changes between its tests).
constexpr size_t RasterAbEcken = 64;
constexpr int RasterAbTests = 8;

// The corners as plain values, with the box and the flat frame the point
// tests would take from them. Whether it still shows the corners is checked
// on every use: the list entries, the positions bit for bit (the tests on it
// then answer bit for bit as on the corners) and the visibility of the
// corners that can change the box. A child given to a corner is reported by
// the corner (TPunkt::Notify), as its moves are.
struct TFlaeche::Eckenabbild {
    struct Ecke {
        const TQivPersistent* eintrag;
        double x, y, z;
        float u, v; // in the flat frame, single precision
    };
    std::vector<Ecke> ecken;
    // The box stays while no invisible corner shows and each bound keeps a
    // visible corner on it: the invisible corners, and up to four on each
    // bound (should all of those hide, the array is made anew).
    std::vector<const TPunkt*> unsichtbar;
    static constexpr int RandeckenJeGrenze = 4;
    const TPunkt* randecken[6][RandeckenJeGrenze] = {};
    int randeckenZahl[6] = {};
    bool sichtbare = false;
    RPunkt min, max; // the corners' part of the box, as the walk makes it
    bool gueltig = false;
    bool endlich = false; // every coordinate finite: the grids may be used
    // The frame angles u and v were turned with.
    bool rahmenGueltig = false;
    double alpha = 0, beta = 0, gamma = 0;
    Flachlage flach{0, 0, 0};
    // The edges near a point; the edges an even-odd ray may cross, in the
    // flat frame and along one axis of the plane.
    Kantenraster nahe, streifenFlach, streifenEbene;
    bool naheVersucht = false, streifenFlachVersucht = false, streifenEbeneVersucht = false;
    bool flachEndlich = false; // every u and v finite
    int ebenenAchse = -1;      // the axis streifenEbene is along
    int tests = 0;             // tests served since the array was made

    // Every area that is tested gets one, every copy of an area as well.
    static void* operator new(std::size_t size) { return TBlockliste<Eckenabbild>::Hole(size); }
    static void operator delete(void* abbild, std::size_t size) { TBlockliste<Eckenabbild>::Gib(abbild, size); }

    bool zeigt(std::span<TQivPersistent* const> eintraege) const
    {
        if (!gueltig || eintraege.size() != ecken.size())
            return false;
        const size_t n = ecken.size();
        for (size_t i = 0; i < n; ++i) {
            const Ecke& e = ecken[i];
            // The corners lie anywhere in memory: ask for them ahead.
            if (i + 12 < n)
                __builtin_prefetch(&static_cast<const TPunkt*>(ecken[i + 12].eintrag)->Y);
            if (eintraege[i] != e.eintrag)
                return false;
            const auto& p = static_cast<const TPunkt&>(*e.eintrag);
            // One branch, taken once: a moved corner ends the check.
            if (!(gleicheBits(p.X, e.x) & gleicheBits(p.Y, e.y) & gleicheBits(p.Z, e.z)))
                return false;
        }
        bool gleich = true;
        for (const TPunkt* p : unsichtbar)
            gleich &= !p->GetVisible();
        for (int k = 0; sichtbare && k < 6; ++k)
            gleich &= std::any_of(randecken[k], randecken[k] + randeckenZahl[k],
                                  [](const TPunkt* p) { return p->GetVisible(); });
        return gleich;
    }

    // Only plain corners without children: entries of any other kind leave
    // the point tests to the walk over the list.
    bool fuellen(std::span<TQivPersistent* const> eintraege)
    {
        gueltig = false;
        rahmenGueltig = false;
        nahe.verwerfen();
        naheVersucht = false;
        streifenFlach.verwerfen();
        streifenEbene.verwerfen();
        ebenenAchse = -1;
        tests = 0;
        ecken.clear();
        unsichtbar.clear();
        sichtbare = false;
        RPunkt lo, hi;
        InitMinMax(lo, hi);
        double bl[3] = {lo.X, lo.Y, lo.Z}, bh[3] = {hi.X, hi.Y, hi.Z};
        endlich = true;
        for (TQivPersistent* objekt : eintraege) {
            if (!objekt || typeid(*objekt) != typeid(TPunkt) || objekt->Count() != 0)
                return false;
            const auto& p = static_cast<const TPunkt&>(*objekt);
            if (p.GetVisible()) {
                erweitere(p.X, p.Y, p.Z, bl, bh);
                sichtbare = true;
            } else {
                unsichtbar.push_back(&p);
            }
            endlich = endlich && std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
            ecken.push_back({objekt, p.X, p.Y, p.Z, 0, 0});
        }
        min = {bl[0], bl[1], bl[2]};
        max = {bh[0], bh[1], bh[2]};
        std::fill(std::begin(randeckenZahl), std::end(randeckenZahl), 0);
        const double grenze[6] = {min.X, min.Y, min.Z, max.X, max.Y, max.Z};
        for (const Ecke& e : ecken) {
            // Most corners lie on no bound: one test for all six.
            const unsigned auf = unsigned(gleicheBits(e.x, grenze[0])) | unsigned(gleicheBits(e.y, grenze[1])) << 1
                                 | unsigned(gleicheBits(e.z, grenze[2])) << 2
                                 | unsigned(gleicheBits(e.x, grenze[3])) << 3
                                 | unsigned(gleicheBits(e.y, grenze[4])) << 4
                                 | unsigned(gleicheBits(e.z, grenze[5])) << 5;
            if (auf == 0)
                continue;
            // An invisible corner may lie on a bound too.
            const auto* p = static_cast<const TPunkt*>(e.eintrag);
            for (int k = 0; k < 6; ++k)
                if ((auf >> k & 1) && randeckenZahl[k] < RandeckenJeGrenze && p->GetVisible())
                    randecken[k][randeckenZahl[k]++] = p;
        }
        gueltig = true;
        return true;
    }

    size_t n() const { return ecken.size(); }
    // Edge i runs from corner vor(i) to corner i.
    size_t vor(size_t i) const { return i == 0 ? n() - 1 : i - 1; }
    size_t rasterPlaetze() const { return 16 * n() + 256; }

    // The frame of the area's angles, with every corner turned into it.
    const Flachlage& rahmen(const TFlaeche& f)
    {
        if (rahmenGueltig && gleicheBits(alpha, f.Alpha) && gleicheBits(beta, f.Beta) && gleicheBits(gamma, f.Gamma))
            return flach;
        alpha = f.Alpha, beta = f.Beta, gamma = f.Gamma;
        flach = Flachlage(alpha, beta, gamma);
        flachEndlich = endlich;
        for (Ecke& e : ecken) {
            const RPunkt q = flach({e.x, e.y, e.z});
            e.u = float(q.X);
            e.v = float(q.Y);
            flachEndlich = flachEndlich && std::isfinite(e.u) && std::isfinite(e.v);
        }
        streifenFlach.verwerfen();
        streifenFlachVersucht = false;
        rahmenGueltig = true;
        return flach;
    }

    // Whether the grids are worth their making now.
    bool rasterLohnt() const { return n() >= RasterAbEcken && tests >= RasterAbTests; }

    // Stripes along one coordinate: the edges whose range of it holds a
    // value. Made once, when they are worth it.
    template <class Koordinate>
    void streifenBauen(Kantenraster& raster, bool& versucht, bool moeglich, Koordinate koordinate)
    {
        if (versucht || !rasterLohnt())
            return;
        versucht = true;
        if (!moeglich)
            return;
        double lo = koordinate(ecken[0]), hi = lo;
        for (const Ecke& e : ecken) {
            lo = std::min(lo, koordinate(e));
            hi = std::max(hi, koordinate(e));
        }
        raster.a.setzen(lo, hi, int(n() / 4));
        raster.b.setzen(0, 0, 1);
        raster.bauen(
            int(n()),
            [&](int i, double (&l)[2], double (&h)[2]) {
                const double w1 = koordinate(ecken[vor(size_t(i))]), w2 = koordinate(ecken[size_t(i)]);
                l[0] = std::min(w1, w2), h[0] = std::max(w1, w2);
                l[1] = h[1] = 0;
            },
            rasterPlaetze());
    }

    // The grid of the edges near a point, over the two axes along which the
    // box is longest. An edge is entered with a margin beyond the one of
    // `Fernbox`.
    const Kantenraster* naheRaster()
    {
        if (nahe.gueltig())
            return &nahe;
        if (naheVersucht || !rasterLohnt())
            return nullptr;
        naheVersucht = true;
        if (!endlich)
            return nullptr;
        const double lo[3] = {min.X, min.Y, min.Z}, hi[3] = {max.X, max.Y, max.Z};
        const double laenge[3] = {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
        int weg = 0; // the shortest axis
        if (laenge[1] < laenge[weg])
            weg = 1;
        if (laenge[2] < laenge[weg])
            weg = 2;
        const int k1 = weg == 0 ? 1 : 0, k2 = weg == 2 ? 1 : 2;
        const int zellen = std::max(1, int(std::sqrt(double(n()) / 2)));
        nahe.a.setzen(lo[k1], hi[k1], zellen);
        nahe.b.setzen(lo[k2], hi[k2], zellen);
        auto achse = [](const Ecke& e, int k) { return k == 0 ? e.x : k == 1 ? e.y : e.z; };
        nahe.bauen(
            int(n()),
            [&](int i, double (&l)[2], double (&h)[2]) {
                const Ecke &a = ecken[vor(size_t(i))], &e = ecken[size_t(i)];
                const int k[2] = {k1, k2};
                for (int j = 0; j < 2; ++j) {
                    const double w1 = achse(a, k[j]), w2 = achse(e, k[j]);
                    const double rand = 0.002 + 1e-12 * std::max(std::fabs(w1), std::fabs(w2));
                    l[j] = std::min(w1, w2) - rand;
                    h[j] = std::max(w1, w2) + rand;
                }
            },
            rasterPlaetze());
        m_naheAchsen[0] = k1;
        m_naheAchsen[1] = k2;
        return nahe.gueltig() ? &nahe : nullptr;
    }

    // What the walk finds of p (corner, edge, box), from the array.
    template <class NaheKante>
    Befund umlauf(const RPunkt& p, NaheKante naheKante)
    {
        Befund b;
        b.min = min;
        b.max = max;
        const Fernbox fern(p);
        auto kante = [&](size_t i) {
            const Ecke &a = ecken[vor(i)], &e = ecken[i];
            if (!fern.weitWeg(a.x, a.y, a.z, e.x, e.y, e.z))
                naheKanteAuswerten(p, {a.x, a.y, a.z}, {e.x, e.y, e.z}, true, b, naheKante);
        };
        const bool endlicherPunkt = std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
        if (n() == 1) {
            b.ecke = IsSamePunkt({ecken[0].x, ecken[0].y, ecken[0].z}, p); // a single corner has no edge
        } else if (const Kantenraster* raster = endlicherPunkt ? naheRaster() : nullptr) {
            const double k[3] = {p.X, p.Y, p.Z};
            for (int i : raster->zelle(k[m_naheAchsen[0]], k[m_naheAchsen[1]]))
                kante(size_t(i));
        } else {
            for (size_t i = 0; i < n(); ++i)
                kante(i);
        }
        return b;
    }

    // The even-odd crossing test of (x, y) on the corners' coordinates as
    // `koordinaten` gives them; with stripes along y only the edges of y's
    // stripe, as every other edge's range misses y.
    template <class T, class Koordinaten>
    bool strahlDrin(T x, T y, Koordinaten koordinaten, const Kantenraster& streifen, T streifenY) const
    {
        bool drin = false;
        auto kante = [&](size_t i) {
            const auto [xi, yi] = koordinaten(ecken[i]);
            const auto [xj, yj] = koordinaten(ecken[vor(i)]);
            drin ^= kreuzt<T>(x, y, xi, yi, xj, yj);
        };
        if (streifen.gueltig()) {
            for (int i : streifen.zelle(double(streifenY), 0))
                kante(size_t(i));
        } else {
            for (size_t i = 0; i < n(); ++i)
                kante(i);
        }
        return drin;
    }

    // The crossing test in the area's own frame, single precision.
    bool drinFlach(const TFlaeche& f, const RPunkt& p)
    {
        const RPunkt q = rahmen(f)(p);
        streifenBauen(streifenFlach, streifenFlachVersucht, flachEndlich, [](const Ecke& e) { return double(e.v); });
        const float x = float(q.X), y = float(q.Y);
        return strahlDrin(x, y, [](const Ecke& e) { return std::pair{e.u, e.v}; }, streifenFlach, y);
    }

    // The crossing test in the plane relative to p, double precision. The
    // stripes are along the absolute coordinate: a - b <= 0 exactly when
    // a <= b, so the edges they leave out cross p's ray in no way.
    bool drinEbene(const Projektion& ebene, const RPunkt& p)
    {
        auto achse = [](const Ecke& e, int k) { return k == 0 ? e.x : k == 1 ? e.y : e.z; };
        if (ebenenAchse != ebene.v) {
            streifenEbene.verwerfen();
            streifenEbeneVersucht = false;
            ebenenAchse = ebene.v;
        }
        streifenBauen(streifenEbene, streifenEbeneVersucht, endlich, [&](const Ecke& e) { return achse(e, ebene.v); });
        const double pu = Projektion::achse(p, ebene.u), pv = Projektion::achse(p, ebene.v);
        return strahlDrin(
            0.0, 0.0,
            [&](const Ecke& e) {
                const double k[3] = {e.x, e.y, e.z};
                return std::pair{k[ebene.u] - pu, k[ebene.v] - pv};
            },
            streifenEbene, pv);
    }

private:
    int m_naheAchsen[2] = {0, 1};
};

void TFlaeche::EckenabbildLoeschen::operator()(Eckenabbild* abbild) const
{
    delete abbild;
}

void TFlaeche::eckenabbildVorhalten()
{
    if (!m_eckenabbild)
        m_eckenabbild.reset(new Eckenabbild);
    auto& ecken = m_eckenabbild->ecken;
    if (ecken.capacity() < size_t(Count())) {
        // Room for eight at once: most areas have fewer, and every corner
        // added to a copy passes here.
        constexpr size_t Erste = 8;
        ecken.reserve(std::max({size_t(Count()), 2 * ecken.capacity(), Erste}));
        m_eckenabbild->unsichtbar.reserve(ecken.capacity());
    }
}

void TFlaeche::EckenabbildVerwerfen()
{
    if (m_eckenabbild)
        m_eckenabbild->gueltig = false;
}

TFlaeche::Eckenabbild* TFlaeche::gueltigesEckenabbild()
{
    if (!m_eckenabbild)
        eckenabbildVorhalten();
    Eckenabbild& abbild = *m_eckenabbild;
    const std::span<TQivPersistent* const> eintraege = ItemsView();
    if (abbild.zeigt(eintraege)) {
        abbild.tests = std::min(abbild.tests + 1, RasterAbTests);
        return &abbild;
    }
    return abbild.fuellen(eintraege) ? &abbild : nullptr;
}

bool TFlaeche::PunktInFlaeche(const RPunkt& p, bool ohneFehlflaechen)
{
    if (Count() < 3)
        return false;
    std::optional<bool> r;
    if (Eckenabbild* abbild = gueltigesEckenabbild()) {
        Befund b = abbild->umlauf(p, [](const RPunkt&, const RPunkt&) {});
        r = eckeBoxRand(*this, b, p);
        if (!r)
            r = PunktInEbene(p) && abbild->drinFlach(*this, p);
    } else {
        // Even-odd test in the area's own frame, in single precision; made
        // on the way, used only when the corner and edge tests leave it open.
        const Flachlage flach(*this);
        const bool ohneDrehung = Alpha == 0 && Beta == 0 && Gamma == 0; // the frame turns nothing
        const RPunkt q = flach(p);
        Strahltest<float> strahl(float(q.X), float(q.Y));
        Befund b = umlauf(
            *this, p,
            [&](double x, double y, double z) {
                if (ohneDrehung) {
                    strahl.ecke(float(x), float(y));
                } else {
                    const RPunkt e = flach({x, y, z});
                    strahl.ecke(float(e.X), float(e.Y));
                }
            },
            [](const RPunkt&, const RPunkt&) {});
        r = eckeBoxRand(*this, b, p);
        if (!r)
            r = PunktInEbene(p) && strahl.drin();
    }
    if (*r && ohneFehlflaechen)
        for (TQivPersistent* objekt : Fehlflaechen->ItemsView())
            if (TFlaeche* fehl = alsFlaeche(objekt); fehl && fehl->PunktImInneren(p, false))
                return false;
    return *r;
}

bool TFlaeche::PunktImInneren(const RPunkt& p, bool ohneFehlflaechen)
{
    if (Count() < 3)
        return false;
    // Even-odd test in the plane, in double precision relative to p, and
    // the distance to every edge near p. (An edge test from each corner
    // misses points that see no edge square on, as the middle of a star.)
    bool zuNah = false;
    auto naheKante = [&](const RPunkt& a, const RPunkt& c) {
        if (!zuNah && abstandZurStrecke(p, a, c) <= MindestabstandInnen)
            zuNah = true;
    };
    if (Eckenabbild* abbild = gueltigesEckenabbild()) {
        // Every step can only say no: the cheap ones first, so that a point
        // beside the box (as beside most cut-outs) costs no plane.
        Befund b = abbild->umlauf(p, naheKante);
        if (b.ecke || ausserhalbBox(*this, b, p) || b.rand || zuNah)
            return false;
        // Off the plane as the in-area test measures it (the plane's foot
        // within 0.1 mm on each axis): inside is never more than in the area,
        // and it does not depend on how far apart the axis points lie.
        if (!PunktInEbene(p))
            return false;
        REbene e;
        GetEbene(e);
        if (!abbild->drinEbene(Projektion(e), p))
            return false;
    } else {
        REbene e;
        GetEbene(e);
        const Projektion ebene(e);
        Strahltest<double> strahl(0, 0);
        Befund b = umlauf(
            *this, p,
            [&, pu = Projektion::achse(p, ebene.u), pv = Projektion::achse(p, ebene.v)](double x, double y,
                                                                                          double z) {
                const double k[3] = {x, y, z}; // indexed, not branched on
                strahl.ecke(k[ebene.u] - pu, k[ebene.v] - pv);
            },
            naheKante);
        if (b.ecke || ausserhalbBox(*this, b, p) || b.rand)
            return false;
        if (!PunktInEbene(p))
            return false;
        if (zuNah || !strahl.drin())
            return false;
    }
    if (ohneFehlflaechen)
        for (TQivPersistent* objekt : Fehlflaechen->ItemsView())
            if (TFlaeche* fehl = alsFlaeche(objekt); fehl && fehl->PunktInFlaeche(p, false))
                return false;
    return true;
}

// --- laying flat ------------------------------------------------------------------------------

double EckenFlachlegen(TCADBase& ecken, const RPunkt& ursprung, double a, double b, double g, const TPunkt* letzte)
{
    ecken.TCADBase::Verschieben(-ursprung.X, -ursprung.Y, -ursprung.Z);
    ecken.TCADBase::DrehenGrad(RPunkt{}, 0, 0, -g);
    ecken.TCADBase::DrehenGrad(RPunkt{}, 0, -b, 0);
    ecken.TCADBase::DrehenGrad(RPunkt{}, -a, 0, 0);
    const double w = letzte ? RichtungswinkelArcSin(letzte->GetPosition()) : 0;
    ecken.TCADBase::DrehenGrad(RPunkt{}, 0, 0, w);
    return w;
}

double PunkteFlachlegen(std::span<RPunkt> punkte, const RPunkt& ursprung, double a, double b, double g, size_t letzte)
{
    // Each step as a corner takes it (TPunkt::Verschieben, TPunkt::DrehenGrad).
    const RPunkt o = ursprung;
    const TPositionsdrehung z(RPunkt{}, DegToRad(0), DegToRad(0), DegToRad(-g));
    const TPositionsdrehung y(RPunkt{}, DegToRad(0), DegToRad(-b), DegToRad(0));
    const TPositionsdrehung x(RPunkt{}, DegToRad(-a), DegToRad(0), DegToRad(0));
    for (RPunkt& p : punkte)
        p = x(y(z({p.X + -o.X, p.Y + -o.Y, p.Z + -o.Z})));
    const double w = letzte < punkte.size() ? RichtungswinkelArcSin(punkte[letzte]) : 0;
    const TPositionsdrehung flach(RPunkt{}, DegToRad(0), DegToRad(0), DegToRad(w));
    for (RPunkt& p : punkte)
        p = flach(p);
    return w;
}

double TFlaeche::Flachlegen()
{
    TPunkt* erste = Count() >= 2 ? Punkt(0) : nullptr;
    if (!erste)
        return 0;
    fpv = erste->GetPosition();
    const double w = EckenFlachlegen(*this, fpv, Alpha, Beta, Gamma, vorige(*this, 0));
    Alpha = 0;
    Beta = 0;
    Gamma = -w;
    return w;
}

void TFlaeche::FlachlegenKopie(RPunkt& versatz)
{
    const RPunkt o = pt1->GetPosition();
    const double a = Alpha, b = Beta, g = Gamma;
    Verschieben(-o.X, -o.Y, -o.Z);
    DrehenGradUmUrsprung(0, 0, -g);
    DrehenGradUmUrsprung(0, -b, 0);
    DrehenGradUmUrsprung(-a, 0, 0);
    double minX = 10000000000000.0, minY = 10000000000000.0;
    for (int i = 0; i < Count(); ++i)
        if (const TPunkt* ecke = Punkt(i)) {
            if (ecke->X < minX)
                minX = ecke->X;
            if (ecke->Y < minY)
                minY = ecke->Y;
        }
    Verschieben(-minX, -minY, 0);
    versatz = {-minX, -minY, 0};
}

// --- simplicity and winding -------------------------------------------------------------------

namespace {

using Eckenliste = boost::container::small_vector<TPunkt*, 8>;
using Lageliste = boost::container::small_vector<RPunkt, 8>;

// The corners and their positions, read once; most areas have a handful of
// corners: no allocation for those.
void eckenUndLage(const TFlaeche& f, Eckenliste& ecken, Lageliste& lage)
{
    ecken.resize(static_cast<size_t>(f.Count()));
    lage.resize(ecken.size());
    for (int i = 0; i < f.Count(); ++i)
        if ((ecken[size_t(i)] = f.Punkt(i)))
            lage[size_t(i)] = ecken[size_t(i)]->GetPosition();
}

// The index of the first corner that another corner object repeats, or -1.
std::ptrdiff_t ersteWiederholte(const Eckenliste& ecken, const Lageliste& lage, size_t ab)
{
    for (size_t i = ab; i < ecken.size(); ++i)
        for (size_t j = 0; ecken[i] && j < ecken.size(); ++j)
            if (ecken[j] && ecken[j] != ecken[i] && IsSamePunkt(lage[j], lage[i]))
                return std::ptrdiff_t(i);
    return -1;
}

// The simplicity tests on the corners without repeats.
bool einfach(const Eckenliste& ecken, const Lageliste& lage)
{
    const size_t n = ecken.size();
    boost::container::small_vector<std::pair<RPunkt, RPunkt>, 8> kanten;
    boost::container::small_vector<RRaumgerade, 8> geraden;
    for (size_t k = 0; k < n; ++k) {
        const size_t nach = (k + 1) % n;
        if (!ecken[k] || !ecken[nach])
            continue;
        kanten.emplace_back(lage[k], lage[nach]);
        geraden.push_back(CalcGerade(lage[k], lage[nach]));
    }
    // A crossing lies between the ends of both edges, so inside both boxes.
    auto getrennt = [](const std::pair<RPunkt, RPunkt>& k, const std::pair<RPunkt, RPunkt>& l) {
        return StreckenboxenGetrennt(k.first, k.second, l.first, l.second, 1e-3);
    };
    for (size_t a = 0; a < kanten.size(); ++a)
        for (size_t b = 0; b < kanten.size(); ++b) {
            RPunkt x;
            if (a != b && !(BoxVorauswahl && getrennt(kanten[a], kanten[b])) && IntersectGeraden(geraden[a], geraden[b], x)
                && IsPunktZwischen(x, kanten[a].first, kanten[a].second)
                && IsPunktZwischen(x, kanten[b].first, kanten[b].second))
                return false;
        }
    // Edges that only touch or overlap give no crossing point: a corner on
    // another edge (strictly between its ends) touches the outline there,
    // and an edge that doubles back lays a corner onto its neighbour.
    for (const auto& [von, bis] : kanten)
        for (size_t j = 0; j < n; ++j)
            if (ecken[j] && !weitWeg(lage[j], von, bis) && IsPunktZwischen(lage[j], von, bis))
                return false;
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b)
            if (a != b && ecken[a] && ecken[b] && IsSamePunkt(lage[a], lage[b]))
                return false;
    return true;
}

// Of two corners at one position the earlier goes from the lists and from
// the area; the later is tested again against the rest.
int ohneWiederholte(TFlaeche& f, Eckenliste& ecken, Lageliste& lage)
{
    int entfernt = 0;
    for (std::ptrdiff_t i = ersteWiederholte(ecken, lage, 0); i >= 0; i = ersteWiederholte(ecken, lage, size_t(i))) {
        f.RemoveAndFree(ecken[size_t(i)]);
        ecken.erase(ecken.begin() + i);
        lage.erase(lage.begin() + i);
        ++entfernt;
    }
    return entfernt;
}

} // namespace

bool TFlaeche::HatWiederholteEcken() const
{
    Eckenliste ecken;
    Lageliste lage;
    eckenUndLage(*this, ecken, lage);
    return ersteWiederholte(ecken, lage, 0) >= 0;
}

int TFlaeche::EntferneWiederholteEcken()
{
    Eckenliste ecken;
    Lageliste lage;
    eckenUndLage(*this, ecken, lage);
    return ohneWiederholte(*this, ecken, lage);
}

bool TFlaeche::IstEinfachesPolygon()
{
    if (Count() <= 2)
        return false;
    Eckenliste ecken;
    Lageliste lage;
    eckenUndLage(*this, ecken, lage);
    ohneWiederholte(*this, ecken, lage);
    return einfach(ecken, lage);
}

void TFlaeche::PruefeDrehsinn()
{
    if (Typ == ftWand || Count() < 3)
        return;
    ScopedChange<qint32> alpha(SichtAlpha, 0);
    ScopedChange<qint32> beta(SichtBeta, -90);
    ScopedChange<qint32> gamma(SichtGamma, 0);
    ScopedChange<RPunkt> auge(Augpunkt, RPunkt{(SichtMin.X + SichtMax.X) * 0.5, (SichtMin.Y + SichtMax.Y) * 0.5,
                                                10000});
    std::vector<RPunkt> ecken;
    GetPunkteArray(ecken);
    const size_t n = ecken.size();
    if (n < 3)
        return;
    REbene e0;
    CalcEbene(ecken[0], ecken[1], ecken[2], e0);
    bool ebenentreu = true;
    for (size_t i = 0; i < n && ebenentreu; ++i) {
        REbene e;
        CalcEbene(ecken[i], ecken[(i + 1) % n], ecken[(i + 2) % n], e);
        ebenentreu = IsSameEbene(e, e0);
    }
    if (ebenentreu && !PunktHinterEbene(Augpunkt)) {
        Umkehren();
        return;
    }
    // The corners in the area's own frame, as a flat copy has them.
    const Flachlage flach(*this);
    const RPunkt ursprung = pt1->GetPosition();
    for (RPunkt& p : ecken)
        p = flach(minus(p, ursprung));
    size_t v = 0;
    for (size_t i = 1; i < n; ++i)
        if (ecken[i].X < ecken[v].X)
            v = i;
    const RPunkt& V = ecken[v];
    const RPunkt& N = ecken[(v + 1) % n];
    const RPunkt& P = ecken[(v + n - 1) % n];
    const RRaumgerade lP = CalcGerade(V, P);
    const RRaumgerade lN = CalcGerade(V, N);
    bool umkehren;
    if (lP.Typ == gtY || lN.Typ == gtY)
        umkehren = (lP.Typ == gtY && P.Y > V.Y) || (lN.Typ == gtY && N.Y < V.Y);
    else
        umkehren = lP.DyDx > lN.DyDx;
    if (umkehren)
        Umkehren();
}

bool TFlaeche::schnittgeradeMit(TFlaeche& andere, RRaumgerade& schnitt)
{
    if (!Ueberschneidet(&andere))
        return false;
    REbene e1, e2;
    GetEbene(e1);
    andere.GetEbene(e2);
    return IntersectEbenen(e1, e2, schnitt);
}

void TFlaeche::AddSchnittpunkteMit(TFlaeche& andere)
{
    RRaumgerade schnitt;
    if (!schnittgeradeMit(andere, schnitt))
        return;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        const TPunkt* c = Punkt(i);
        const TPunkt* nach = c ? naechste(*this, i) : nullptr;
        if (!nach)
            continue;
        RPunkt x;
        if (!IntersectGeraden(CalcGerade(c->GetPosition(), nach->GetPosition()), schnitt, x))
            continue;
        if (!PunktInFlaeche(x, false) || !andere.PunktInFlaeche(x, false)
            || !IsPunktAufStrecke(x, c->GetPosition(), nach->GetPosition()))
            continue;
        auto* punkt = new TSchnittpunkt(x, false);
        punkt->Flaeche = this;
        punkt->AndereFlaeche = &andere;
        punkt->Schnittgerade = schnitt;
        punkt->Selected = false;
        punkt->Color = 0x008000;
        punkt->SelColor = 0xFF0000;
        Schnittpunkte->Add(punkt);
    }
}

// --- outline helpers ----------------------------------------------------------------------------

bool TFlaeche::PunktAufRand(const RPunkt& p) const
{
    for (int i = 0; i < Count(); ++i) {
        const TPunkt* ecke = Punkt(i);
        const TPunkt* nach = ecke ? naechste(*this, i) : nullptr;
        if (nach && !weitWeg(p, ecke->GetPosition(), nach->GetPosition())
            && IsPunktAufStrecke(p, ecke->GetPosition(), nach->GetPosition()))
            return true;
    }
    return false;
}

bool TFlaeche::PunktAufRandP(const TPunkt* p) const
{
    return p && PunktAufRand(p->GetPosition());
}

TPunkt* TFlaeche::FindKantenstartBei(const RPunkt& p) const
{
    for (int i = 0; i < Count(); ++i) {
        TPunkt* ecke = Punkt(i);
        const TPunkt* nach = ecke ? naechste(*this, i) : nullptr;
        if (nach && !weitWeg(p, ecke->GetPosition(), nach->GetPosition())
            && (ecke->IsAt(p) || IsPunktZwischen(p, ecke->GetPosition(), nach->GetPosition())))
            return ecke;
    }
    return nullptr;
}

TPunkt* TFlaeche::FindKantenstart(const TPunkt* p) const
{
    return p ? FindKantenstartBei(p->GetPosition()) : nullptr;
}

namespace {

// A point strictly inside found along a scan line: the line runs across the
// plane between two neighbouring corner levels (so through no corner), and
// the middle of its widest piece inside the outline is tried first. The
// widest gaps between levels come first; a few of them are enough for any
// outline with an inside.
bool innenpunktQuer(TFlaeche& f, RPunkt& ergebnis)
{
    REbene e;
    f.GetEbene(e);
    if (e.Typ == etWrong)
        return false;
    const Projektion ebene(e);
    const int quer = 3 - ebene.u - ebene.v; // the axis the plane gives
    const double n[3] = {e.A, e.B, e.C};
    PunkteArray ecken;
    f.GetPunkteArray(ecken);
    const size_t anzahl = ecken.size();
    if (anzahl < 3)
        return false;
    const auto u = [&](const RPunkt& p) { return Projektion::achse(p, ebene.u); };
    const auto v = [&](const RPunkt& p) { return Projektion::achse(p, ebene.v); };
    std::vector<double> hoehen;
    for (const RPunkt& p : ecken)
        hoehen.push_back(v(p));
    std::sort(hoehen.begin(), hoehen.end());
    std::vector<std::pair<double, double>> luecken; // width, middle
    for (size_t k = 0; k + 1 < hoehen.size(); ++k)
        if (hoehen[k + 1] > hoehen[k])
            luecken.emplace_back(hoehen[k + 1] - hoehen[k], (hoehen[k] + hoehen[k + 1]) / 2);
    std::sort(luecken.begin(), luecken.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    constexpr size_t MaxVersuche = 16;
    for (size_t g = 0; g < luecken.size() && g < MaxVersuche; ++g) {
        const double v0 = luecken[g].second;
        std::vector<double> schnitte;
        for (size_t i = 0; i < anzahl; ++i) {
            const RPunkt& a = ecken[i];
            const RPunkt& b = ecken[(i + 1) % anzahl];
            if ((v(a) <= v0 && v0 < v(b)) || (v(b) <= v0 && v0 < v(a)))
                schnitte.push_back(u(a) + (v0 - v(a)) * (u(b) - u(a)) / (v(b) - v(a)));
        }
        std::sort(schnitte.begin(), schnitte.end());
        std::vector<std::pair<double, double>> stuecke; // width, middle
        for (size_t k = 0; k + 1 < schnitte.size(); k += 2)
            stuecke.emplace_back(schnitte[k + 1] - schnitte[k], (schnitte[k] + schnitte[k + 1]) / 2);
        std::sort(stuecke.begin(), stuecke.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& stueck : stuecke) {
            double k[3] = {};
            k[ebene.u] = stueck.second;
            k[ebene.v] = v0;
            k[quer] = -(e.D + n[ebene.u] * k[ebene.u] + n[ebene.v] * k[ebene.v]) / n[quer];
            const RPunkt q{k[0], k[1], k[2]};
            if (f.PunktImInneren(q, false)) {
                ergebnis = q;
                return true;
            }
        }
    }
    return false;
}

} // namespace

RPunkt TFlaeche::GetInnenpunkt()
{
    RPunkt ergebnis{-100, -100, -100};
    if (Count() < 3)
        return ergebnis;
    for (int i = 0; i < Count(); ++i) {
        const TPunkt* c = Punkt(i);
        const TPunkt* n = c ? naechste(*this, i) : nullptr;
        const TPunkt* v = c ? vorige(*this, i) : nullptr;
        if (!n || !v)
            continue;
        REbene e;
        if (CalcEbene(c->GetPosition(), n->GetPosition(), v->GetPosition(), e))
            continue;
        const RPunkt a = CalcPunktAufStrecke(c->GetPosition(), v->GetPosition(), 0.005);
        const RPunkt b = CalcPunktAufStrecke(c->GetPosition(), n->GetPosition(), 0.005);
        ergebnis = CalcMitte(b, a);
        if (PunktImInneren(ergebnis, false))
            return ergebnis;
    }
    // Too narrow beside every corner (a strip a few millimetres wide):
    // across the outline instead.
    RPunkt quer;
    if (innenpunktQuer(*this, quer))
        return quer;
    return ergebnis;
}

// --- sort orders of the cut-out clipping -----------------------------------------------------------

int VergleicheRandkanten(const TSchnittkante* x, const TSchnittkante* y)
{
    if (!x || !y)
        return 0;
    return VergleicheRandkanten(x->Anfang.get(), x->Ende.get(), y->Anfang.get(), y->Ende.get());
}

bool IstReferenzRandpunkt(const TPunkt* p)
{
    return SchnittReferenzflaeche && p
           && (SchnittReferenzflaeche->PunktAufRandP(p) || SchnittReferenzflaeche->IstEckpunkt(p->GetPosition()));
}

namespace {

bool ketteAmRand(const TCADBase* kette)
{
    if (!kette || kette->Count() == 0)
        return false;
    return IstReferenzRandpunkt(dynamic_cast<TPunkt*>(kette->Child(0)))
           && IstReferenzRandpunkt(dynamic_cast<TPunkt*>(kette->Child(kette->Count() - 1)));
}

} // namespace

int VergleicheRandketten(const TCADBase* a, const TCADBase* b)
{
    if (a == b)
        return 0;
    if (ketteAmRand(a))
        return -1;
    if (ketteAmRand(b))
        return 1;
    return 0;
}

int VergleicheRandkanten(const TPunkt* anfangX, const TPunkt* endeX, const TPunkt* anfangY, const TPunkt* endeY)
{
    auto r = IstReferenzRandpunkt;
    // The first pair that decides: -1 when only b is on the outline, 1 when only a is.
    auto entscheide = [&](const TPunkt* a, const TPunkt* b, int& ergebnis) {
        if (r(b) && !r(a))
            ergebnis = -1;
        else if (r(a) && !r(b))
            ergebnis = 1;
        else
            return false;
        return true;
    };
    int ergebnis = 0;
    if (entscheide(anfangX, anfangY, ergebnis))
        return ergebnis;
    if (endeX && endeY) {
        if (entscheide(endeX, endeY, ergebnis))
            return ergebnis;
    } else if (endeX) {
        if (entscheide(endeX, anfangY, ergebnis))
            return ergebnis;
    } else if (endeY) {
        if (entscheide(anfangX, endeY, ergebnis))
            return ergebnis;
    }
    return 0;
}
