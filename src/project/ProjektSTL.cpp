// Triangle model export of the project (STL, OBJ, MTL).
#include "project/ProjektSTL.h"

#include "building/Dach.h"
#include "building/Kamin.h"
#include "cad/Flaeche.h"
#include "cad/Vektor3.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "project/Projekt.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <limits>
#include <QFileInfo>
#include <QIODevice>
#include <cmath>
#include <memory>
#include <tuple>

namespace {

// Adding 0.0 turns a negative zero into a positive one, so a flat normal
// reads "0.000000" and not "-0.000000".
QByteArray dreiZahlen(const char* vorsatz, const RPunkt& p)
{
    // The invariant settings fix the decimal point whatever the system's locale, as both formats
    // need it.
    return Format(QString::fromLatin1(vorsatz) + QStringLiteral(" %.6f %.6f %.6f"),
                  {p.X + 0.0, p.Y + 0.0, p.Z + 0.0}, TFormatSettings::Invariant())
               .toLatin1()
           + "\r\n";
}

// The cap of a chimney: the second corner of each of its first four areas.
std::unique_ptr<TFlaeche> kaminDeckel(TKamin& kamin)
{
    // Corners are gathered until there are four; an area with fewer than two corners is passed
    // over and a later one takes its place. Fewer than three corners span no cap, and
    // `STLDreiecksmenge` then leaves it out.
    std::vector<RPunkt> ecken;
    for (TFlaeche* f : FlaechenIn(kamin)) {
        if (ecken.size() == 4)
            break;
        if (f->Count() > 1)
            if (TPunkt* p = f->Punkt(1))
                ecken.push_back(p->GetPosition());
    }
    if (ecken.size() < 3)
        return nullptr;
    return CreateFromArray<TFlaeche>(ecken, ftWand, itNone, 0);
}

// --- areas with cut-outs: ear clipping over the outline joined to its holes ---

struct Ecke2 {
    double u, v;
    RPunkt p;
};

// Twice the signed area of a, b, c: positive for a left turn, negative for a right one, 0 on a
// line. With (0,0), (1,0), (0,1) it is 1*1 - 0*0 = 1.
double kreuz(const Ecke2& a, const Ecke2& b, const Ecke2& c)
{
    return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

// Signed area by the shoelace sum, positive for a counter-clockwise ring. The unit square sums to
// 2 and gives 1; walked the other way it gives -1.
double ringFlaeche(const std::vector<Ecke2>& r)
{
    double a = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        const Ecke2& p = r[i];
        const Ecke2& q = r[(i + 1) % r.size()];
        a += p.u * q.v - q.u * p.v;
    }
    return a / 2;
}

// The border counts as inside. The test works for a counter-clockwise a, b, c; a caller that does
// not know the order, such as `verbinde`, has to try both.
bool imDreieck(const Ecke2& p, const Ecke2& a, const Ecke2& b, const Ecke2& c)
{
    return kreuz(a, b, p) >= 0 && kreuz(b, c, p) >= 0 && kreuz(c, a, p) >= 0;
}

bool gleich(const Ecke2& a, const Ecke2& b)
{
    return std::abs(a.u - b.u) < 1e-9 && std::abs(a.v - b.v) < 1e-9;
}

// The corners in the plane of the area: the coordinate along the normal's
// largest component is dropped.
std::vector<Ecke2> ring(TFlaeche& f, int wegAchse)
{
    std::vector<Ecke2> r;
    for (int i = 0; i < f.Count(); ++i)
        if (TPunkt* p = f.Punkt(i)) {
            const RPunkt q = p->GetPosition();
            // Dropping X leaves (Y, Z), dropping Y leaves (X, Z), dropping Z leaves (X, Y).
            // Dropping Y mirrors the picture against the other two, so callers set the direction
            // by the sign of `ringFlaeche`.
            const double u = wegAchse == 0 ? q.Y : q.X;
            const double v = wegAchse == 2 ? q.Y : q.Z;
            if (r.empty() || !gleich(r.back(), {u, v, q}))
                r.push_back({u, v, q});
        }
    if (r.size() > 1 && gleich(r.front(), r.back()))
        r.pop_back();
    return r;
}

// Joins a hole (clockwise) to the outline (counter-clockwise) by a bridge
// from its rightmost corner to a corner of the outline it can see.
bool verbinde(std::vector<Ecke2>& aussen, const std::vector<Ecke2>& loch)
{
    size_t m = 0;
    for (size_t i = 1; i < loch.size(); ++i)
        if (loch[i].u > loch[m].u)
            m = i;
    const Ecke2& M = loch[m];
    double bestX = std::numeric_limits<double>::infinity();
    size_t kante = aussen.size();
    for (size_t i = 0; i < aussen.size(); ++i) {
        const Ecke2& a = aussen[i];
        const Ecke2& b = aussen[(i + 1) % aussen.size()];
        // An edge counts when exactly one end lies above the ray. Level edges fall out, so the
        // division below never meets a zero, and an outline that passes through a corner at the
        // ray's height is hit once and not twice.
        if ((a.v > M.v) == (b.v > M.v))
            continue;
        // Where the edge meets the level of M: from (4,0) to (6,4) at height 1 this is 4 + 1*2/4 =
        // 4.5. Only hits at or to the right of M count, and the nearest wins.
        const double x = a.u + (M.v - a.v) * (b.u - a.u) / (b.v - a.v);
        if (x >= M.u && x < bestX) {
            bestX = x;
            kante = i;
        }
    }
    // Nothing to the right means that M does not lie within the outline; the caller then gives up
    // cutting the area.
    if (kante == aussen.size())
        return false;
    // Only a corner of the test triangle; it never enters the ring, so it needs no point in space.
    const Ecke2 I{bestX, M.v, {}};
    size_t p = aussen[kante].u > aussen[(kante + 1) % aussen.size()].u ? kante : (kante + 1) % aussen.size();
    // A corner of the outline inside the triangle M, I, P hides P: the one
    // nearest to the ray's direction is seen.
    double besterWinkel = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < aussen.size(); ++i) {
        const Ecke2& c = aussen[i];
        if (i == p || c.u < M.u)
            continue;
        const bool drin = aussen[p].v < M.v ? imDreieck(c, M, aussen[p], I) || imDreieck(c, M, I, aussen[p])
                                            : imDreieck(c, M, I, aussen[p]) || imDreieck(c, M, aussen[p], I);
        if (!drin)
            continue;
        const double w = std::abs(std::atan2(c.v - M.v, c.u - M.u));
        if (w < besterWinkel) {
            besterWinkel = w;
            p = i;
        }
    }
    // The new ring runs to P, over to M, once round the hole back to M, back to P and on. M and P
    // stand in it twice, so 4 outline and 4 hole corners become 10. The bridge is walked both ways
    // and encloses no area.
    std::vector<Ecke2> neu(aussen.begin(), aussen.begin() + qsizetype(p) + 1);
    for (size_t k = 0; k <= loch.size(); ++k)
        neu.push_back(loch[(m + k) % loch.size()]);
    neu.push_back(aussen[p]);
    neu.insert(neu.end(), aussen.begin() + qsizetype(p) + 1, aussen.end());
    aussen = std::move(neu);
    return true;
}

// Triangles of the area less its cut-outs; empty when it cannot be cut.
std::vector<std::array<RPunkt, 3>> dreieckeMitLoechern(TFlaeche& f)
{
    // Newell's sum over the edges: the normal comes out right for concave outlines too, where
    // three corners alone could turn either way. Its length is twice the area.
    RPunkt n{0, 0, 0};
    for (int i = 0; i < f.Count(); ++i) {
        const RPunkt a = f.Punkt(i)->GetPosition();
        const RPunkt b = f.Punkt((i + 1) % f.Count())->GetPosition();
        n = {n.X + (a.Y - b.Y) * (a.Z + b.Z), n.Y + (a.Z - b.Z) * (a.X + b.X), n.Z + (a.X - b.X) * (a.Y + b.Y)};
    }
    // Dropping the largest component keeps the flat picture from shrinking to a line. A wall with
    // the normal (5, 1, 0) drops X and is cut in (Y, Z).
    const int weg = std::abs(n.X) >= std::abs(n.Y) && std::abs(n.X) >= std::abs(n.Z) ? 0
                    : std::abs(n.Y) >= std::abs(n.Z)                               ? 1
                                                                                   : 2;
    std::vector<Ecke2> aussen = ring(f, weg);
    if (aussen.size() < 3)
        return {};
    if (ringFlaeche(aussen) < 0)
        std::reverse(aussen.begin(), aussen.end());
    std::vector<std::vector<Ecke2>> loecher;
    for (int i = 0; i < f.Fehlflaechen->Count(); ++i)
        if (auto* fehl = dynamic_cast<TFlaeche*>(f.Fehlflaechen->Child(i))) {
            std::vector<Ecke2> r = ring(*fehl, weg);
            // A cut-out without area removes nothing and has no direction to set, so it is left
            // out; the area is still cut with the others.
            if (r.size() < 3 || std::abs(ringFlaeche(r)) < 1e-12)
                continue;
            if (ringFlaeche(r) > 0)
                std::reverse(r.begin(), r.end());
            loecher.push_back(std::move(r));
        }
    auto rechts = [](const std::vector<Ecke2>& r) {
        double x = -std::numeric_limits<double>::infinity();
        for (const Ecke2& e : r)
            x = std::max(x, e.u);
        return x;
    };
    // The hole furthest to the right is joined first: the ray of a hole further left may meet it,
    // and has to find its edges as part of the outline by then.
    std::sort(loecher.begin(), loecher.end(), [&](const auto& a, const auto& b) { return rechts(a) > rechts(b); });
    for (const auto& loch : loecher)
        if (!verbinde(aussen, loch))
            return {};

    std::vector<std::array<RPunkt, 3>> dreiecke;
    std::vector<Ecke2> w = aussen;
    size_t fehlversuche = 0;
    size_t i = 0;
    while (w.size() > 3) {
        // A full round without an ear: the ring cannot be cut. The triangles found so far are
        // dropped, and `STLDreiecksmenge` takes the area's plain dissection instead.
        if (fehlversuche > w.size())
            return {};
        const size_t a = (i + w.size() - 1) % w.size(), c = (i + 1) % w.size();
        bool ohr = kreuz(w[a], w[i], w[c]) > 1e-12;
        for (size_t k = 0; ohr && k < w.size(); ++k) {
            // M and P of a bridge stand in the ring twice. Their twins lie on the border of the
            // tested triangle, which `imDreieck` takes as inside, and would block the ears at the
            // bridge.
            if (k == a || k == i || k == c || gleich(w[k], w[a]) || gleich(w[k], w[i]) || gleich(w[k], w[c]))
                continue;
            ohr = !imDreieck(w[k], w[a], w[i], w[c]);
        }
        if (ohr) {
            dreiecke.push_back({w[a].p, w[i].p, w[c].p});
            w.erase(w.begin() + qsizetype(i));
            fehlversuche = 0;
            // After the erase `i` already names the next corner; only past the end does it go back
            // to 0, as from index 4 of 5 corners.
            i %= w.size();
        } else {
            ++fehlversuche;
            i = (i + 1) % w.size();
        }
    }
    // A ring of n corners gives at most n - 2 triangles, so 8 for a ring of 10; a last one without
    // area is left out.
    if (kreuz(w[0], w[1], w[2]) > 1e-12)
        dreiecke.push_back({w[0].p, w[1].p, w[2].p});
    return dreiecke;
}

// Which side of a face the building's body lies on: a point just beside
// the face is inside when a level ray from it crosses the body's outline at
// its height an odd number of times.
class Koerperseite {
public:
    // The triangles are held by reference and have to outlive this object. The step off a face is
    // 1e-5 of the body's diagonal: for 10 x 8 x 6 about 0.00014. Without triangles it stays 0 and
    // `Seite` answers 0.
    explicit Koerperseite(const std::vector<std::array<RPunkt, 3>>& dreiecke) : m_dreiecke(dreiecke)
    {
        RPunkt mn{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                  std::numeric_limits<double>::infinity()};
        RPunkt mx{-mn.X, -mn.Y, -mn.Z};
        for (const auto& d : dreiecke)
            for (const RPunkt& p : d) {
                mn = {std::min(mn.X, p.X), std::min(mn.Y, p.Y), std::min(mn.Z, p.Z)};
                mx = {std::max(mx.X, p.X), std::max(mx.Y, p.Y), std::max(mx.Z, p.Z)};
            }
        if (!dreiecke.empty())
            m_abstand = std::max(1e-9, 1e-5 * std::hypot(mx.X - mn.X, mx.Y - mn.Y, mx.Z - mn.Z));
    }

    // Positive when the normal n at p points out of the body, negative when
    // into it, 0 when the two sides cannot be told apart.
    double Seite(const RPunkt& p, const RPunkt& n) const
    {
        const double l = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
        if (l < 1e-300 || m_abstand == 0)
            return 0;
        const RPunkt e{n.X / l * m_abstand, n.Y / l * m_abstand, n.Z / l * m_abstand};
        // At a face of a closed body just one of the two points lies inside. Both or neither means
        // a face within the body or one standing alone, which answers 0.
        const bool vorn = innen({p.X + e.X, p.Y + e.Y, p.Z + e.Z});
        const bool hinten = innen({p.X - e.X, p.Y - e.Y, p.Z - e.Z});
        return vorn == hinten ? 0 : vorn ? -1 : 1;
    }

private:
    bool innen(const RPunkt& q) const
    {
        int kreuzungen = 0;
        for (const auto& d : m_dreiecke) {
            // The triangle's cut at the height of q: the two edges that pass it.
            RPunkt s[2];
            int n = 0;
            for (int k = 0; k < 3 && n < 2; ++k) {
                RPunkt a = d[size_t(k)], b = d[size_t((k + 1) % 3)];
                // Exactly one end has to lie above, so a triangle has either two such edges or
                // none. Level edges fall out, which keeps the height difference in the division
                // from being zero.
                if ((a.Z > q.Z) == (b.Z > q.Z))
                    continue;
                if (std::tie(a.X, a.Y, a.Z) > std::tie(b.X, b.Y, b.Z))
                    std::swap(a, b); // the same point from both triangles of an edge
                const double t = (q.Z - a.Z) / (b.Z - a.Z);
                s[n++] = {a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y), q.Z};
            }
            // The same rule across Y, so a ray through the joint of two neighbouring triangles is
            // not counted for both.
            if (n < 2 || (s[0].Y > q.Y) == (s[1].Y > q.Y))
                continue;
            const double x = s[0].X + (q.Y - s[0].Y) * (s[1].X - s[0].X) / (s[1].Y - s[0].Y);
            if (x > q.X)
                ++kreuzungen;
        }
        return kreuzungen % 2 == 1;
    }

    const std::vector<std::array<RPunkt, 3>>& m_dreiecke;
    double m_abstand = 0;
};

} // namespace

std::vector<TSTLFlaeche> STLDreiecksmenge(TDach& dach, double skala)
{
    // The work is done on clones: the scaling and the dissection below change the areas, and the
    // building must keep its own. The container lives to the end of the function, so the pointers
    // in `flaechen` stay valid.
    TCADBase behaelter;
    if (auto* kamin = dynamic_cast<TKamin*>(&dach))
        if (auto deckel = kaminDeckel(*kamin))
            behaelter.Add(deckel.release());
    for (TFlaeche* f : FlaechenIn(dach))
        if (f->Typ != ftOeffnung)
            behaelter.Add(f->Clone());
    behaelter.SkalierenUmUrsprung(skala, skala, skala);
    // An area's scaling leaves its cut-outs where they were.
    for (TFlaeche* f : FlaechenIn(behaelter))
        f->Fehlflaechen->SkalierenUmUrsprung(skala, skala, skala);

    const std::vector<TFlaeche*> flaechen = FlaechenIn(behaelter);
    RPunkt zentrum{0, 0, 0};
    int ecken = 0;
    for (TFlaeche* f : flaechen)
        for (int i = 0; i < f->Count(); ++i)
            if (TPunkt* p = f->Punkt(i)) {
                zentrum = {zentrum.X + p->X, zentrum.Y + p->Y, zentrum.Z + p->Z};
                ++ecken;
            }
    if (ecken > 0)
        zentrum = {zentrum.X / ecken, zentrum.Y / ecken, zentrum.Z / ecken};

    // The triangles of every area first: the side a wall faces is found
    // among all of them.
    std::vector<std::vector<std::array<RPunkt, 3>>> rohAlle;
    // One entry for each area, even one without triangles, since the last loop pairs `rohAlle` and
    // `flaechen` by index.
    rohAlle.reserve(flaechen.size());
    std::vector<std::array<RPunkt, 3>> alle;
    for (TFlaeche* f : flaechen) {
        // The triangles as the fan of each single area would give them: C, B, A.
        std::vector<std::array<RPunkt, 3>>& roh = rohAlle.emplace_back();
        if (f->Fehlflaechen->Count() > 0)
            roh = dreieckeMitLoechern(*f);
        if (roh.empty()) {
            f->Einzelflaechen.reset();
            f->ZerlegeInEinzelflaechen(true, false);
            for (int i = 0; f->Einzelflaechen && i < f->Einzelflaechen->Count(); ++i) {
                TCADBase* einzel = f->Einzelflaechen->Child(i);
                if (!einzel || einzel->Count() < 3)
                    continue;
                auto ecke = [einzel](int k) {
                    auto* p = dynamic_cast<TPunkt*>(einzel->Child(k));
                    return p ? p->GetPosition() : RPunkt{0, 0, 0};
                };
                // A fan from corner 0: a piece of 5 corners gives (0,1,2), (0,2,3), (0,3,4).
                for (int k = 2; k < einzel->Count(); ++k)
                    roh.push_back({ecke(0), ecke(k - 1), ecke(k)});
            }
        }
        alle.insert(alle.end(), roh.begin(), roh.end());
    }
    // Built only now that `alle` is complete, because the constructor measures the whole body once
    // to set its step.
    const Koerperseite koerper(alle);

    std::vector<TSTLFlaeche> ergebnis;
    ergebnis.reserve(flaechen.size());
    for (size_t i = 0; i < flaechen.size(); ++i) {
        TSTLFlaeche& ziel = ergebnis.emplace_back();
        ziel.Dach = flaechen[i]->Typ == ftDach;
        ziel.Fenster = flaechen[i]->Typ == ftFenster;
        for (const auto& r : rohAlle[i]) {
            TSTLDreieck d{r[2], r[1], r[0], {}};
            // The normal follows the order A, B, C by the right-hand rule; the tests below use
            // only its direction.
            d.Normale = Kreuzprodukt(VektorDifferenz(d.B, d.A), VektorDifferenz(d.C, d.A));
            double test;
            if (ziel.Dach || ziel.Fenster) {
                test = d.Normale.Z;
            } else {
                const RPunkt mitte{(d.A.X + d.B.X + d.C.X) / 3, (d.A.Y + d.B.Y + d.C.Y) / 3,
                                   (d.A.Z + d.B.Z + d.C.Z) / 3};
                // Away from the side the building lies on; where both sides
                // or neither lie in it (a lone wall), away from its centre.
                test = koerper.Seite(mitte, d.Normale);
                if (test == 0)
                    test = Skalarprodukt(d.Normale, VektorDifferenz(mitte, zentrum));
            }
            // Swapping B and C turns the winding round, and the normal has to be turned with it,
            // or the two would contradict each other in the file.
            if (test < 0) {
                std::swap(d.B, d.C);
                d.Normale = {-d.Normale.X, -d.Normale.Y, -d.Normale.Z};
            }
            d.Normale = Normiert(d.Normale, 1e-12);
            ziel.Dreiecke.push_back(d);
        }
    }
    return ergebnis;
}

namespace {

template <class Action>
void jedesGebaeude(TProjekt& projekt, Action action)
{
    for (int i = 0; i < projekt.Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(projekt.Child(i)))
            action(*dach);
}

} // namespace

QByteArray ProjektAlsSTL(TProjekt& projekt, double skala)
{
    QByteArray text = "solid Lirbo_Model\r\n";
    jedesGebaeude(projekt, [&](TDach& dach) {
        for (const TSTLFlaeche& f : STLDreiecksmenge(dach, skala))
            for (const TSTLDreieck& d : f.Dreiecke) {
                text += dreiZahlen("  facet normal", d.Normale);
                text += "    outer loop\r\n";
                text += dreiZahlen("      vertex", d.A);
                text += dreiZahlen("      vertex", d.B);
                text += dreiZahlen("      vertex", d.C);
                text += "    endloop\r\n  endfacet\r\n";
            }
    });
    text += "endsolid Lirbo_Model\r\n";
    return text;
}

QByteArray ProjektAlsOBJ(TProjekt& projekt, const QString& mtlName, double skala)
{
    QByteArray text = "# Lirbo OBJ-Export\r\n";
    // Only the file name is written, without its folder, so the two files can be moved together.
    if (!mtlName.isEmpty())
        text += "mtllib " + QFileInfo(mtlName).fileName().toUtf8() + "\r\n";
    text += "o Lirbo_Model\r\n";
    int gruppe = 0;
    // Counts the corners written over all buildings, since OBJ numbers run through the whole file
    // from 1. A first area of two triangles writes "f 1 2 3" and "f 4 5 6"; the next area begins
    // at 7.
    qint64 geschrieben = 0;
    jedesGebaeude(projekt, [&](TDach& dach) {
        for (const TSTLFlaeche& f : STLDreiecksmenge(dach, skala)) {
            ++gruppe;
            const auto [name, material] = f.Dach      ? std::pair("Dachflaeche_", "Dach")
                                          : f.Fenster ? std::pair("Dachfenster_", "Fenster")
                                                      : std::pair("Wand_", "Wand");
            text += QByteArray("g ") + name + QByteArray::number(gruppe) + "\r\nusemtl " + material + "\r\n";
            for (const TSTLDreieck& d : f.Dreiecke) {
                text += dreiZahlen("v", d.A);
                text += dreiZahlen("v", d.B);
                text += dreiZahlen("v", d.C);
            }
            for (size_t i = 0; i < f.Dreiecke.size(); ++i) {
                const qint64 erste = geschrieben + 1;
                text += "f " + QByteArray::number(erste) + ' ' + QByteArray::number(erste + 1) + ' '
                        + QByteArray::number(erste + 2) + "\r\n";
                geschrieben += 3;
            }
        }
    });
    return text;
}

QByteArray OBJMaterialien()
{
    // The three names have to match those written after "usemtl" in `ProjektAlsOBJ`.
    return "# Lirbo Materialien\r\n"
           "newmtl Dach\r\n"
           "Kd 0.700 0.200 0.150\r\n"
           "Ka 0.200 0.060 0.040\r\n"
           "d 1.0\r\n"
           "\r\n"
           "newmtl Wand\r\n"
           "Kd 0.850 0.850 0.820\r\n"
           "Ka 0.250 0.250 0.240\r\n"
           "d 1.0\r\n"
           "\r\n"
           "newmtl Fenster\r\n"
           "Kd 0.450 0.600 0.750\r\n"
           "Ka 0.130 0.180 0.220\r\n"
           "d 0.6\r\n";
}

QString OBJMaterialDatei(const QString& objDatei)
{
    const QFileInfo info(objDatei);
    // Only the last extension goes: "Haus.2.obj" gives "Haus.2.mtl".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".mtl"));
}

void ExportiereSTL(TProjekt& projekt, const QString& datei, double skala)
{
    SaveFileAtomically(datei, ProjektAlsSTL(projekt, skala));
}

void ExportiereOBJ(TProjekt& projekt, const QString& datei, double skala)
{
    const QString mtl = OBJMaterialDatei(datei);
    // The model is built before either file is written, so an exception while building leaves both
    // as they were.
    const QByteArray obj = ProjektAlsOBJ(projekt, mtl, skala);
    SaveFileAtomically(mtl, OBJMaterialien());
    SaveFileAtomically(datei, obj);
}

void TProjekt::SaveToSTL(QIODevice& stream, double skala)
{
    stream.write(ProjektAlsSTL(*this, skala));
}

void TProjekt::SaveToOBJ(QIODevice& stream, const QString& mtlDatei, double skala)
{
    const QByteArray obj = ProjektAlsOBJ(*this, mtlDatei, skala);
    if (!mtlDatei.isEmpty())
        SaveFileAtomically(mtlDatei, OBJMaterialien());
    stream.write(obj);
}
