/*
 * Builds test buildings from a plan footprint and compares the corners of their areas.
 * DachAusGrundriss turns each side into a wall and a roof plane, both given only by a start point,
 * angles and a length; the solver under test finds the real corners. Traufring and Planflaeche
 * compute expected values from the footprint alone, independent of the solver. Ecken and AlleEcken
 * read corners out of a building for the two comparison functions.
 */
#include "DachTestSupport.h"

#include <cmath>

namespace dachtest {

namespace {

// The side's direction turned to its right and scaled to abstand, which is outside for a
// counter-clockwise ring. From (0, 0) to (10, 0) with 0.5 it gives (0, -0.5). The two corners must
// differ, as their distance divides.
Planpunkt aussen(const Planpunkt& a, const Planpunkt& b, double abstand)
{
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    return {(b.y - a.y) / l * abstand, -(b.x - a.x) / l * abstand};
}

} // namespace

std::unique_ptr<TDach> DachAusGrundriss(const std::vector<Planpunkt>& grundriss, const std::vector<Seite>& seiten,
                                        double ueberstand, bool mitWaenden)
{
    auto dach = std::make_unique<TDach>();
    const size_t n = grundriss.size();
    auto seite = [&](size_t i) { return seiten.size() == 1 ? seiten[0] : seiten[i]; };
    auto richtung = [&](size_t i) {
        const Planpunkt a = grundriss[i], b = grundriss[(i + 1) % n];
        // The model turns clockwise about the vertical.
        const double gamma = -RadToDeg(std::atan2(b.y - a.y, b.x - a.x));
        // Brings the angle into 0 to below 360: a side running along +Y has atan2 = 90 degrees, so
        // gamma is -90 and becomes 270.
        return std::pair{gamma < 0 ? gamma + 360 : gamma, std::hypot(b.x - a.x, b.y - a.y)};
    };
    // The walls go clockwise in plan, as every builder of the program adds
    // them: the wall computation gives each wall its first corner where the
    // following wall stands, so only this order leaves a wall's corners
    // running with its eaves direction (its outside where its roof face's is).
    if (mitWaenden)
        for (size_t k = 0; k < n; ++k) {
            // For four sides k = 0, 1, 2, 3 gives i = 0, 3, 2, 1; the modulo turns the first 4
            // into 0. The name uses i, so the walls are added as 1, 4, 3, 2.
            const size_t i = (n - k) % n;
            const auto [gamma, laenge] = richtung(i);
            auto wand = std::make_unique<TFlaeche>();
            wand->Init(ftWand, {grundriss[i].x, grundriss[i].y, 0}, 90, 0, gamma, 0,
                       QStringLiteral("Wand %1").arg(i + 1), laenge, itNone);
            dach->Add(wand.release());
        }
    for (size_t i = 0; i < n; ++i) {
        const auto [gamma, laenge] = richtung(i);
        // The eaves height applies at the moved line, not at the wall. With 45 degrees, height 3
        // and overhang 0.5 the plane passes the wall at 3.5.
        const Planpunkt v = aussen(grundriss[i], grundriss[(i + 1) % n], ueberstand);
        auto flaeche = std::make_unique<TFlaeche>();
        flaeche->Init(ftDach, {grundriss[i].x + v.x, grundriss[i].y + v.y, seite(i).traufhoehe}, seite(i).neigung, 0,
                      gamma, ueberstand, QStringLiteral("Dachfläche %1").arg(i + 1), laenge, itNone);
        dach->Add(flaeche.release());
    }
    return dach;
}

std::vector<Planpunkt> Traufring(const std::vector<Planpunkt>& grundriss, double ueberstand)
{
    const size_t n = grundriss.size();
    std::vector<Planpunkt> ring;
    for (size_t i = 0; i < n; ++i) {
        const Planpunkt a = grundriss[(i + n - 1) % n], b = grundriss[i], c = grundriss[(i + 1) % n];
        const Planpunkt u = aussen(a, b, ueberstand), v = aussen(b, c, ueberstand);
        // b + u + s * (b - a) meets b + v + t * (c - b)
        const double d1x = b.x - a.x, d1y = b.y - a.y, d2x = c.x - b.x, d2y = c.y - b.y;
        const double det = d1x * (-d2y) - d1y * (-d2x);
        // Parallel sides have no single intersection. When the ring runs straight on through b,
        // both offsets are equal and b moved by u is already the answer.
        if (std::fabs(det) < 1e-12) {
            ring.push_back({b.x + u.x, b.y + u.y});
            continue;
        }
        const double rx = v.x - u.x, ry = v.y - u.y;
        // Cramer's rule for s. At corner (10, 0) of a 10 x 8 rectangle with 0.5: u = (0, -0.5), v
        // = (0.5, 0), det = -80, s = -4 / -80 = 0.05, which gives (10.5, -0.5).
        const double s = (rx * (-d2y) - ry * (-d2x)) / det;
        ring.push_back({b.x + u.x + s * d1x, b.y + u.y + s * d1y});
    }
    return ring;
}

double Planflaeche(const std::vector<Planpunkt>& ring)
{
    double a = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Planpunkt p = ring[i], q = ring[(i + 1) % ring.size()];
        // Shoelace formula: twice the signed area, negative for a clockwise ring.
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

double Planflaeche(const TFlaeche& f)
{
    std::vector<Planpunkt> ring;
    // Z is dropped, so a sloping area counts with its projection and not with its true size.
    for (const RPunkt& p : Ecken(f))
        ring.push_back({p.X, p.Y});
    return Planflaeche(ring);
}

std::vector<Planpunkt> Rechteck(double l, double b)
{
    return {{0, 0}, {l, 0}, {l, b}, {0, b}};
}

std::vector<Planpunkt> Kamm(int zaehne)
{
    // Teeth and gaps are 2 wide, and no gap follows the last tooth: three teeth give 10.
    const double l = 4.0 * zaehne - 2;
    std::vector<Planpunkt> ring;
    for (int z = 0; z < zaehne; ++z) {
        const double x = 4.0 * z;
        ring.push_back({x, 0});
        ring.push_back({x + 2, 0});
        // the last tooth's right side runs on into the back's
        if (z + 1 < zaehne) {
            ring.push_back({x + 2, 3});
            ring.push_back({x + 4, 3});
        }
    }
    ring.push_back({l, 7});
    ring.push_back({0, 7});
    return ring;
}

std::vector<TFlaeche*> Dachflaechen(const TCADBase& dach)
{
    std::vector<TFlaeche*> flaechen;
    for (int i = 0; i < dach.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(dach.Child(i)); f && f->Typ == ftDach)
            flaechen.push_back(f);
    return flaechen;
}

std::vector<RPunkt> Ecken(const TFlaeche& f)
{
    std::vector<RPunkt> ecken;
    for (int i = 0; i < f.Count(); ++i)
        if (TPunkt* p = f.Punkt(i))
            ecken.push_back(p->GetPosition());
    return ecken;
}

bool GleicherUmlauf(const std::vector<RPunkt>& a, const std::vector<RPunkt>& b)
{
    if (a.size() != b.size())
        return false;
    const size_t n = a.size();
    // Tries each corner of a as the start. The direction is not reversed, so the same corners
    // running the other way do not match.
    for (size_t start = 0; start < n; ++start) {
        bool gleich = true;
        for (size_t i = 0; i < n && gleich; ++i)
            gleich = IsSamePunkt(a[(start + i) % n], b[i]);
        if (gleich)
            return true;
    }
    // The loop never runs for two empty lists, which count as equal.
    return n == 0;
}

std::vector<std::vector<RPunkt>> AlleEcken(const TCADBase& liste)
{
    std::vector<std::vector<RPunkt>> r;
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(liste.Child(i)))
            r.push_back(Ecken(*f));
    return r;
}

bool GleicheEcken(const std::vector<std::vector<RPunkt>>& a, const std::vector<std::vector<RPunkt>>& b)
{
    if (a.size() != b.size())
        return false;
    // Stricter than GleicherUmlauf: the areas must come in the same order and each must start at
    // the same corner.
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return false;
        for (size_t k = 0; k < a[i].size(); ++k)
            if (!IsSamePunkt(a[i][k], b[i][k]))
                return false;
    }
    return true;
}

} // namespace dachtest
