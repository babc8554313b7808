// The software renderer of the covering look: per cell of the drawing (a
// pixel on the screen, 4 × 4 pixels on paper) it decides which face is seen,
// maps the cell back onto that face's plane and takes the colour from a
// texture laid out in the plane. Face decisions are made per region between
// the drawn edges by a few sample votes, never per pixel.

#include "modules/EindeckungTexturU.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Schnittobjekte.h"
#include "cad/cadtypes.h"
#include "datapool/vubPool.h"
#include "foundation/Canvas.h"
#include "foundation/Logfile.h"
#include "foundation/PageWrt.h"
#include "project/Projekt.h"
#include "roofparts/Rinnen.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_set>

namespace {

// Halves to the even integer.
long rnd(double x)
{
    // Follows the current rounding mode, to nearest even by default: 2.5 gives 2 and 3.5 gives 4.
    return std::lrint(x);
}

// Scales the three colour channels and drops the source's alpha, so the result is opaque. The
// clamp matters for factors above 1, such as the 1.25 of the bright seam, which would otherwise
// wrap round in 16 bits.
QRgba64 skaliert(QRgba64 c, double f)
{
    const auto k = [f](quint16 v) { return quint16(std::clamp<long>(rnd(v * f), 0, 65535)); };
    return QRgba64::fromRgba64(k(c.red()), k(c.green()), k(c.blue()), 65535);
}

double laenge3(const double v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

double punkt3(const double a[3], const double b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The result is a whole pixel, so whatever is derived from it carries a rounding error of up to a
// pixel.
QPoint bildschirm(const double p[3], const QRect& rect)
{
    TPunkt t(p[0], p[1], p[2], true);
    return t.ToScreen(rect);
}

// Even-odd over all polygons together.
bool inPolygonen(const std::vector<std::vector<QPoint>>& polygone, double x, double y)
{
    bool innen = false;
    for (const auto& poly : polygone) {
        const size_t n = poly.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const double yi = poly[i].y(), yj = poly[j].y();
            // Half-open test: a corner lying exactly at y counts for just one of two edges passing
            // through it, and horizontal edges drop out, so the division by yi - yj below never
            // meets zero. A point in a hole crosses both the outline and the hole and ends up
            // outside.
            if ((yi > y) != (yj > y)) {
                const double xs = poly[j].x() + (y - yj) * (poly[i].x() - poly[j].x()) / (yi - yj);
                if (x < xs)
                    innen = !innen;
            }
        }
    }
    return innen;
}

} // namespace

// Inverts the affine screen mapping built in BaueZeichenFlaeche. The result counts from the face's
// lower bounds MinU and MinV, not from the plane's own zero; the seen range and the texture
// offsets use these same local values.
void TZeichenFlaeche::Lokal(double x, double y, double& u, double& v) const
{
    const double dx = x - OrigX, dy = y - OrigY;
    u = Inv[0] * dx + Inv[1] * dy;
    v = Inv[2] * dx + Inv[3] * dy;
}

// Goes from the screen to the point in space: the local values are shifted back by MinU and MinV
// and then combined with the three unit axes, D along the normal being what puts the point into
// the plane.
void TZeichenFlaeche::Ebenenpunkt(double x, double y, double p[3]) const
{
    double u = 0, v = 0;
    Lokal(x, y, u, v);
    u += MinU;
    v += MinV;
    for (int i = 0; i < 3; ++i)
        p[i] = u * U[i] + v * V[i] + D * N[i];
}

// The box is a cheap rejection before the crossing test. Its right and bottom are the outline's
// last whole pixels, so the + 1 keeps sample points at half pixels inside them.
bool TZeichenFlaeche::Enthaelt(double x, double y) const
{
    return x >= Box.left() && x <= Box.right() + 1 && y >= Box.top() && y <= Box.bottom() + 1
           && inPolygonen(Polygone, x, y);
}

// Sets up the plane axes, the screen mapping and the outline of one face. Returns null when the
// face has fewer than three corners, has no area, is under 0.01 in one direction or is seen
// edge-on. The mapping comes from three projected points, so it presumes a projection that keeps
// parallels parallel.
std::unique_ptr<TZeichenFlaeche> BaueZeichenFlaeche(TFlaeche& flaeche, const QRect& rect, bool texturiert)
{
    std::vector<RPunkt> ecken;
    for (int i = 0; i < flaeche.Count(); ++i)
        if (TPunkt* p = flaeche.Punkt(i))
            ecken.push_back(p->GetPosition());
    if (ecken.size() < 3)
        return nullptr;
    auto z = std::make_unique<TZeichenFlaeche>();
    z->Flaeche = &flaeche;
    z->Texturiert = texturiert;
    double n[3]{};
    // Newell's sum over all edges: it also holds for concave outlines, for collinear corners in
    // between and for corners slightly off a common plane. Its length is twice the area, so a
    // value near zero means that the corners lie on one line.
    for (size_t i = 0; i < ecken.size(); ++i) {
        const RPunkt& a = ecken[i];
        const RPunkt& b = ecken[(i + 1) % ecken.size()];
        n[0] += (a.Z + b.Z) * (a.Y - b.Y);
        n[1] += (a.X + b.X) * (a.Z - b.Z);
        n[2] += (a.Y + b.Y) * (a.X - b.X);
    }
    const double ln = laenge3(n);
    if (ln < 1e-9)
        return nullptr;
    for (int i = 0; i < 3; ++i)
        z->N[i] = n[i] / ln;
    // U is horizontal and at right angles to the normal, so it runs along the courses. A level
    // face has no such direction and takes the X axis: the normal (0, 0, 1) gives U = (1, 0, 0)
    // and V = (0, 1, 0).
    double u[3] = {z->N[1], -z->N[0], 0};
    if (const double lu = laenge3(u); lu < 1e-9) {
        u[0] = 1, u[1] = 0;
    } else {
        u[0] /= lu, u[1] /= lu;
    }
    std::copy(u, u + 3, z->U);
    double v[3] = {z->N[1] * u[2] - z->N[2] * u[1], z->N[2] * u[0] - z->N[0] * u[2], z->N[0] * u[1] - z->N[1] * u[0]};
    const double lv = laenge3(v);
    for (double& c : v)
        c /= lv;
    // V must point up the slope, whichever way round the corners were entered, because the courses
    // are laid from small to large v.
    if (v[2] < 0)
        for (double& c : v)
            c = -c;
    std::copy(v, v + 3, z->V);
    const double erste[3] = {ecken[0].X, ecken[0].Y, ecken[0].Z};
    // Signed distance of the plane from the origin. Together with U and V it restores any point of
    // the plane as u·U + v·V + D·N.
    z->D = punkt3(z->N, erste);
    z->MinU = z->MinV = std::numeric_limits<double>::max();
    z->MaxU = z->MaxV = std::numeric_limits<double>::lowest();
    for (const RPunkt& e : ecken) {
        const double p[3] = {e.X, e.Y, e.Z};
        const double pu = punkt3(z->U, p), pv = punkt3(z->V, p);
        z->MinU = std::min(z->MinU, pu), z->MaxU = std::max(z->MaxU, pu);
        z->MinV = std::min(z->MinV, pv), z->MaxV = std::max(z->MaxV, pv);
    }
    const double ru = z->MaxU - z->MinU, rv = z->MaxV - z->MinV;
    // Both ranges are divisors below.
    if (ru < 0.01 || rv < 0.01)
        return nullptr;
    const auto ebene = [&](double pu, double pv, double p[3]) {
        for (int i = 0; i < 3; ++i)
            p[i] = pu * z->U[i] + pv * z->V[i] + z->D * z->N[i];
    };
    double p0[3], p1[3], p2[3];
    // The far corners of the bounding rectangle are projected rather than unit steps: the pixel
    // rounding is then spread over the whole range. One pixel of error over a width of 10 costs
    // only 0.1 pixel per unit.
    ebene(z->MinU, z->MinV, p0);
    ebene(z->MaxU, z->MinV, p1);
    ebene(z->MinU, z->MaxV, p2);
    const QPoint s0 = bildschirm(p0, rect), s1 = bildschirm(p1, rect), s2 = bildschirm(p2, rect);
    z->dXdU = (s1.x() - s0.x()) / ru;
    z->dYdU = (s1.y() - s0.y()) / ru;
    z->dXdV = (s2.x() - s0.x()) / rv;
    z->dYdV = (s2.y() - s0.y()) / rv;
    const double det = z->dXdU * z->dYdV - z->dXdV * z->dYdU;
    // With no determinant the face shrinks to a line on the screen and the mapping has no inverse.
    if (std::abs(det) < 1e-9)
        return nullptr;
    z->Inv[0] = z->dYdV / det;
    z->Inv[1] = -z->dXdV / det;
    z->Inv[2] = -z->dYdU / det;
    z->Inv[3] = z->dXdU / det;
    // Screen position of (MinU, MinV), which is why Lokal yields 0, 0 there.
    z->OrigX = s0.x();
    z->OrigY = s0.y();
    std::vector<QPoint> umriss;
    flaeche.GetPointArray(rect, umriss);
    // The outline must stay the first polygon: the box and the caller's test for emptiness look at
    // the front one. The openings that follow are cut out by the even-odd rule.
    z->Polygone.push_back(std::move(umriss));
    if (flaeche.Fehlflaechen)
        for (int i = 0; i < flaeche.Fehlflaechen->Count(); ++i)
            if (auto* loch = dynamic_cast<TFlaeche*>(flaeche.Fehlflaechen->Child(i)); loch && loch->Count() > 2) {
                std::vector<QPoint> poly;
                loch->GetPointArray(rect, poly);
                z->Polygone.push_back(std::move(poly));
            }
    // With an empty outline the box stays unset; DrawCoveringTexture drops such a face.
    if (!z->Polygone.front().empty()) {
        int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
        for (const QPoint& p : z->Polygone.front()) {
            x0 = std::min(x0, p.x()), y0 = std::min(y0, p.y());
            x1 = std::max(x1, p.x()), y1 = std::max(y1, p.y());
        }
        z->Box = QRect(QPoint(x0, y0), QPoint(x1, y1));
    }
    return z;
}

// Fallback without a picture: the upper 12 % of each course is darkened as overlap shadow, the
// first 3.5 % of each tile as joint. Both b and l must be above zero.
QRgba64 ProzeduraleZiegelfarbe(double u, double v, double b, double l, QRgba64 grund)
{
    const double gv = v / l, gu = u / b;
    const long reihe = long(std::floor(gv)), spalte = long(std::floor(gu));
    if (gv - std::floor(gv) > 0.88)
        return skaliert(grund, 0.72);
    if (gu - std::floor(gu) < 0.035)
        return skaliert(grund, 0.82);
    // Eight shades from 0.92 to 1.0, fixed by row and column so that a redraw gives the same
    // picture. Row 1, column 2: 7 + 26 = 33, & 7 leaves 1, factor about 0.931. Direct neighbours
    // differ, as 7 and 13 are odd, and the mask stays within 0 to 7 for negative indices too.
    return skaliert(grund, 0.92 + double((7 * reihe + 13 * spalte) & 7) * 0.08 / 7);
}

// A seam opens each panel, its first half lit and its second half in shade; odd panels are
// slightly darker. With b = 0.5 and naht = 0.025, u = 0.51 lies 0.01 into panel 1 and is lit,
// while u = 0.02 is in the shaded half of panel 0.
QRgba64 ProzeduraleFalzfarbe(double u, double b, double naht, QRgba64 grund)
{
    const double bahn = std::floor(u / b);
    const double x = u - bahn * b;
    if (x < naht / 2)
        return skaliert(grund, 1.25);
    if (x < naht)
        return skaliert(grund, 0.62);
    return skaliert(grund, (long(bahn) & 1) ? 0.96 : 1.0);
}

namespace {

// Texels row by row, the top row belonging to the highest v. Alpha tells how far a texel is
// covered; the draw loop takes less than half for a gap.
struct TBlatt {
    std::vector<QRgba64> Texel;
    int Breite = 0, Hoehe = 0;
};

// The tile sheet over the face's widened plane range: courses from the bottom
// up, each tile with its blurred shadow, higher courses over lower ones.
TBlatt ziegelblatt(const QImage& kachel, double uLow, double uHigh, double vLow, double vHigh, double b, double l,
                   double tb, double tl, double du, double dv)
{
    TBlatt blatt;
    const int w = int(std::max<long>(rnd((uHigh - uLow) * du), 2));
    const int h = int(std::max<long>(rnd((vHigh - vLow) * dv), 2));
    blatt.Breite = w;
    blatt.Hoehe = h;
    blatt.Texel.assign(size_t(w) * size_t(h), QRgba64::fromRgba64(0, 0, 0, 0));
    const int tw = int(std::max<long>(rnd(tb * du), 1)), th = int(std::max<long>(rnd(tl * dv), 1));
    // Blur radius in texels, growing with the resolution so that the shadow keeps its size on the
    // roof: 1 at a density of 46, 9 at 400.
    const int r = int(std::max<long>(rnd(du / 46), 1));
    const QImage klein = VerkleinereBild(kachel, tw, th);
    if (klein.isNull())
        return blatt;
    // The shadow mask: the tile's alpha with a margin of 2r, box-blurred twice.
    const int mw = tw + 4 * r, mh = th + 4 * r;
    std::vector<float> maske(size_t(mw) * size_t(mh), 0.f), hilf(maske.size());
    for (int i = 0; i < th; ++i) {
        // The rows are read as 64-bit pixels, so VerkleinereBild has to deliver that format in
        // exactly tw × th; the same holds where the tile itself is laid below.
        const auto* s = reinterpret_cast<const QRgba64*>(klein.constScanLine(i));
        for (int j = 0; j < tw; ++j)
            maske[size_t(i + 2 * r) * mw + size_t(j + 2 * r)] = s[j].alpha() / 65535.f;
    }
    const float teiler = float(2 * r + 1);
    // Each pass spreads the mask by r, so two passes just fill the margin of 2r. The rows go into
    // hilf and the columns back into maske.
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        for (int i = 0; i < mh; ++i) {
            const float* z = &maske[size_t(i) * mw];
            float summe = 0;
            for (int j = -r; j <= r; ++j)
                if (j >= 0 && j < mw)
                    summe += z[j];
            // Running sum: one value enters and one leaves per step, so the cost does not depend
            // on r. Places beyond the array count as zero and the divisor stays the full window,
            // which lets the shadow fade out.
            for (int j = 0; j < mw; ++j) {
                hilf[size_t(i) * mw + j] = summe / teiler;
                if (j + r + 1 < mw)
                    summe += z[j + r + 1];
                if (j - r >= 0)
                    summe -= z[j - r];
            }
        }
        for (int j = 0; j < mw; ++j) {
            float summe = 0;
            for (int i = -r; i <= r; ++i)
                if (i >= 0 && i < mh)
                    summe += hilf[size_t(i) * mw + j];
            for (int i = 0; i < mh; ++i) {
                maske[size_t(i) * mw + j] = summe / teiler;
                if (i + r + 1 < mh)
                    summe += hilf[size_t(i + r + 1) * mw + j];
                if (i - r >= 0)
                    summe -= hilf[size_t(i - r) * mw + j];
            }
        }
    }
    // Whole texel steps. texturFuer chooses du and dv so that b · du and l · dv are already whole;
    // otherwise the rounding error would add up from tile to tile against the scale used for
    // lookup.
    const long schrittU = rnd(b * du), schrittV = rnd(l * dv);
    const long oben = rnd(vHigh * dv), links = rnd(uLow * du);
    // Course n reaches from n · l up to n · l + tl, so courses starting up to one tile length
    // below the sheet still show in it. One more on each side absorbs the rounding; what lies
    // outside is skipped below.
    const long n0 = long(std::floor((vLow - tl) / l)) - 1, n1 = long(std::ceil(vHigh / l)) + 1;
    const long m0 = long(std::floor((uLow - tb) / b)) - 1, m1 = long(std::ceil(uHigh / b)) + 1;
    for (long n = n0; n <= n1; ++n) {
        const long y = oben - n * schrittV - th;
        // The mask starts r rows above the tile and ends 3r below it, so the bounds differ from
        // those for the columns.
        if (y - r >= h || y + th + 3 * r < 0)
            continue;
        for (long m = m0; m <= m1; ++m) {
            const long x = m * schrittU - links;
            if (x - 2 * r >= w || x + tw + 2 * r < 0)
                continue;
            for (int i = 0; i < mh; ++i) {
                // Only r is taken off although the margin is 2r, so the shadow falls r rows below
                // its tile. Sideways the full 2r is taken off and the shadow is centred.
                const long ty = y + i - r;
                if (ty < 0 || ty >= h)
                    continue;
                for (int j = 0; j < mw; ++j) {
                    const long tx = x + j - 2 * r;
                    if (tx < 0 || tx >= w)
                        continue;
                    // At most 30 % darkening. A single shadow over an empty texel lifts its alpha
                    // to no more than 0.3 · 65535, about 19660, which still reads as a gap.
                    const double s = 0.3 * maske[size_t(i) * mw + j];
                    if (s <= 0.002)
                        continue;
                    QRgba64& t = blatt.Texel[size_t(ty) * w + size_t(tx)];
                    const auto k = [s](quint16 c) { return quint16(rnd(c * (1 - s))); };
                    t = QRgba64::fromRgba64(k(t.red()), k(t.green()), k(t.blue()),
                                            quint16(std::min(65535.0, t.alpha() + (65535 - t.alpha()) * s)));
                }
            }
            // The tile comes after its own shadow, which so shows only around it and on the tiles
            // laid before.
            for (int i = 0; i < th; ++i) {
                const long ty = y + i;
                if (ty < 0 || ty >= h)
                    continue;
                const auto* z = reinterpret_cast<const QRgba64*>(klein.constScanLine(i));
                for (int j = 0; j < tw; ++j) {
                    const long tx = x + j;
                    const quint16 a = z[j].alpha();
                    if (tx < 0 || tx >= w || a == 0)
                        continue;
                    QRgba64& t = blatt.Texel[size_t(ty) * w + size_t(tx)];
                    const double f = a / 65535.0;
                    const auto mix = [f](quint16 unten, quint16 oben) { return quint16(rnd(unten * (1 - f) + oben * f)); };
                    t = QRgba64::fromRgba64(mix(t.red(), z[j].red()), mix(t.green(), z[j].green()),
                                            mix(t.blue(), z[j].blue()),
                                            quint16(std::min(65535.0, t.alpha() * (1 - f) + a)));
                }
            }
        }
    }
    return blatt;
}

// Samples the laid-out sheet with alpha mixed like a colour. Indices are held at the border
// instead of wrapping, so it does not suit a repeating texture.
QRgba64 bilinear(const TZeichenFlaeche& z, double x, double y)
{
    // Texel centres lie at half values: x = 2.0 becomes 1.5 and mixes texels 1 and 2 in equal
    // parts.
    x -= 0.5;
    y -= 0.5;
    const double fx0 = std::floor(x), fy0 = std::floor(y);
    const double fx = x - fx0, fy = y - fy0;
    const auto index = [](double i, int n) { return int(std::clamp<double>(i, 0, n - 1)); };
    const int x0 = index(fx0, z.TexturBreite), x1 = index(fx0 + 1, z.TexturBreite);
    const int y0 = index(fy0, z.TexturHoehe), y1 = index(fy0 + 1, z.TexturHoehe);
    const QRgba64 a = z.Textur[size_t(y0) * z.TexturBreite + x0], b = z.Textur[size_t(y0) * z.TexturBreite + x1];
    const QRgba64 c = z.Textur[size_t(y1) * z.TexturBreite + x0], d = z.Textur[size_t(y1) * z.TexturBreite + x1];
    const auto k = [&](quint16 ka, quint16 kb, quint16 kc, quint16 kd) {
        return quint16(rnd((ka * (1 - fx) + kb * fx) * (1 - fy) + (kc * (1 - fx) + kd * fx) * fy));
    };
    return QRgba64::fromRgba64(k(a.red(), b.red(), c.red(), d.red()), k(a.green(), b.green(), c.green(), d.green()),
                               k(a.blue(), b.blue(), c.blue(), d.blue()), k(a.alpha(), b.alpha(), c.alpha(), d.alpha()));
}

// Collects the faces directly below obj and those inside roofs, in list order. The shared set
// keeps a face that is reachable from two lists from entering twice.
void sammleFlaechen(TCADBase& obj, std::vector<TFlaeche*>& ziel, std::unordered_set<TFlaeche*>& gesehen)
{
    for (int i = 0; i < obj.Count(); ++i) {
        TCADBase* kind = obj.Child(i);
        if (auto* dach = dynamic_cast<TDach*>(kind))
            sammleFlaechen(*dach, ziel, gesehen);
        else if (auto* f = dynamic_cast<TFlaeche*>(kind); f && gesehen.insert(f).second)
            ziel.push_back(f);
    }
}

// Cell states below zero; from zero on a cell holds an index into the face list. kKeine has to
// stay the largest of them, because ">= kKeine" is the test for a decided cell.
constexpr int kFrei = -2, kKante = -3, kKeine = -1;
// Limit per direction. The full 8000 × 8000 cells already need 256 MB at four bytes each.
constexpr int kMaxRaster = 8000;

} // namespace

// Fills the covering measures from several sources, each one filling only what is still missing.
// False means that no usable measure was found; the kind of covering in m is set even then. The
// face may be null, and its own parameters are then left out.
bool GetDeckmasse(TDeckmasse& m, const TFlaeche* flaeche)
{
    // Asking for the face's layers changes nothing of it.
    auto* f = const_cast<TFlaeche*>(flaeche);
    const QString schicht = EindeckungsSchichtPfad(f);
    const TEindeckungsArt art = EindeckungsArtVonSchicht(schicht);
    m.Art = art.Art;
    m.Schieferart = art.Schieferart;
    if (m.Art == QLatin1String("metall")) {
        // Panels run the whole slope: only their width counts.
        m.b = f ? Falzbreite(*f) : 0;
        // The length stays 0, so the draw loop has to ask for metal before it turns to
        // ProzeduraleZiegelfarbe, which divides by it.
        m.l = m.tb = m.tl = 0;
        return m.b >= 0.05 && m.b <= 1.5;
    }
    m.b = ProjektMittelwert(QStringLiteral("Deckbreite"));
    m.l = ProjektMittelwert(QStringLiteral("Decklänge"));
    // The pool loaded last may be any layer's (the LV loads them all).
    const auto mittel = [](double a, double b) { return a > 0 && b > 0 ? (a + b) / 2 : 0.0; };
    if (flaeche) {
        const auto& v = flaeche->VerlegeParameter;
        if (m.b <= 0)
            m.b = mittel(v[8], v[9]);
        if (m.l <= 0)
            m.l = mittel(v[6], v[7]);
    }
    // The pool's values are taken only if it holds this very layer or the layer is unknown;
    // otherwise the face would get another covering's measures.
    if ((m.b <= 0 || m.l <= 0) && (schicht.isEmpty() || Datenpool.GeladeneDatei == schicht)) {
        const auto& w = Datenpool.Eindeckungswerte;
        if (m.b <= 0)
            m.b = (w[5] + w[6]) / 2;
        if (m.l <= 0)
            m.l = (w[0] + w[1]) / 2;
    }
    // Slate replaces whatever was found before by a fixed 0.3, which passes the range check below.
    if (m.Art == QLatin1String("schiefer"))
        m.b = m.l = 0.3;
    // Written as a negated condition so that a NaN is refused too.
    if (!(m.b >= 0.05 && m.b <= 1.5 && m.l >= 0.05 && m.l <= 1.5))
        return false;
    m.tb = ProjektZahlMitWort(QStringLiteral("ziegelbreite"));
    m.tl = ProjektZahlMitWort(QStringLiteral("ziegell"));
    // Anything above 5 is taken for millimetres: 420 becomes 0.42.
    if (m.tb > 5)
        m.tb /= 1000;
    if (m.tl > 5)
        m.tl /= 1000;
    // A tile has to be larger than the part it covers, or the courses would not overlap. The
    // model's measures replace only the dimension that fails this.
    if (m.tb <= m.b || m.tl <= m.l) {
        double zb = 0, zl = 0;
        if (GetZiegelmasse(ProjektText(QStringLiteral("Modellzuordnung")), zb, zl)) {
            if (zb > m.b && m.tb <= m.b)
                m.tb = zb;
            if (zl > m.l && m.tl <= m.l)
                m.tl = zl;
        }
    }
    // Last resort is a fixed overlap: a covering width of 0.3 gives a tile of 0.335. After this tb
    // > b and tl > l hold.
    if (m.tb <= m.b)
        m.tb = m.b + 0.035;
    if (m.tl <= m.l)
        m.tl = m.l + 0.085;
    return true;
}

namespace {

// Prepares colour and texture of one face. It must run after the regions are decided, as the sheet
// is sized by the cells seen. Where no picture can be had, Textur stays empty and the draw loop
// uses the procedural colours.
void texturFuer(TZeichenFlaeche& z, const TKachel& kachel, int schritt)
{
    const TDeckmasse& m = z.Masse;
    const bool schiefer = m.Art == QLatin1String("schiefer");
    if (m.Art == QLatin1String("metall")) {
        // Zinc grey unless the chosen colour names another.
        z.Grundfarbe = FarbeAusName(ProjektText(QStringLiteral("Farbe")), QRgba64::fromRgba(140, 149, 156, 255));
        const double proMeter = std::hypot(z.dXdU, z.dYdU) / schritt;
        // At least two cells wide, one for the lit and one for the shaded half. At 20 cells per
        // unit the seam becomes 0.1, at 200 the 0.025 applies.
        z.Nahtbreite = std::max(0.025, proMeter > 0 ? 2.0 / proMeter : 0.0);
        return;
    }
    z.Grundfarbe = schiefer ? QRgba64::fromRgba(58, 62, 70, 255) : kachel.Farbe;
    // Faces without texture and those with no cell in view are spared the work.
    if (!z.Texturiert || !z.HatZellen)
        return;
    double du = std::hypot(z.dXdU, z.dYdU) / schritt, dv = std::hypot(z.dXdV, z.dYdV) / schritt;
    // The texture follows the resolution of the drawing within limits: a tiny view still gets
    // recognisable tiles, a strong zoom does not blow up the memory.
    du = std::clamp(du, 46.0, 400.0);
    dv = std::clamp(dv, 46.0, 400.0);
    if (schiefer) {
        double tw = 0, th = 0;
        const QImage* bild = GetSchieferTextur(m.Schieferart, *z.Flaeche, tw, th);
        if (!bild || !(tw > 0) || !(th > 0))
            return;
        const int w = int(std::clamp<long>(rnd(tw * du), 4, 4096)), h = int(std::clamp<long>(rnd(th * dv), 4, 4096));
        const QImage klein = VerkleinereBild(*bild, w, h);
        if (klein.isNull())
            return;
        z.Textur.resize(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            std::copy_n(reinterpret_cast<const QRgba64*>(klein.constScanLine(y)), w, &z.Textur[size_t(y) * w]);
        z.TexturBreite = w;
        z.TexturHoehe = h;
        // Taken from the rounded size, not from du, so that one repeat of the picture is exactly w
        // × h texels and no seam appears.
        z.SkalaU = w / tw;
        z.SkalaV = h / th;
        z.VersatzU = z.VersatzV = 0;
        z.Gekachelt = true;
        return;
    }
    if (kachel.Bild.isNull())
        return;
    // Only the range in view is laid out, with a little margin for the edge cells, which were not
    // counted in it. The courses still count from the face's lower bounds, so the pattern does not
    // move when the clipping changes.
    const double uLow = z.ZellMinU - 0.05, uHigh = z.ZellMaxU + 0.05, vLow = z.ZellMinV - 0.05,
                 vHigh = z.ZellMaxV + 0.05;
    // Caps the sheet at 8 million texels of 8 bytes; each round leaves 64 %. A range of 20 × 10 at
    // density 400 has 32 million and needs four rounds, ending at about 5.4 million.
    while ((uHigh - uLow) * (vHigh - vLow) * du * dv > 8000000) {
        du *= 0.8;
        dv *= 0.8;
    }
    // Has to follow the shrinking: the density is bent so that one covering width is a whole
    // number of texels, three at least. With b = 0.3 and du = 163.84, 49.15 becomes 49 and du
    // about 163.33.
    du = double(std::max<long>(rnd(m.b * du), 3)) / m.b;
    dv = double(std::max<long>(rnd(m.l * dv), 3)) / m.l;
    TBlatt blatt = ziegelblatt(kachel.Bild, uLow, uHigh, vLow, vHigh, m.b, m.l, m.tb, m.tl, du, dv);
    z.Textur = std::move(blatt.Texel);
    z.TexturBreite = blatt.Breite;
    z.TexturHoehe = blatt.Hoehe;
    z.SkalaU = du;
    z.SkalaV = dv;
    z.VersatzU = uLow;
    // The top edge, because the rows run downwards while v grows upwards.
    z.VersatzV = vHigh;
    z.Gekachelt = false;
}

} // namespace

// Gathers the faces, splits the cell grid along the edges, decides each region, builds the
// textures and paints one image. The canvas is touched only by the last statement, so an early
// return or a lack of memory leaves it as it was.
void DrawCoveringTexture(const QRect& rect, Canvas& canvas)
{
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt)
        return;
    const TKachel& kachel = *GetKachel();
    const QRgba64 hintergrund = QRgba64::fromRgba(255, 255, 255, 255);
    const double auge[3] = {Augpunkt.X, Augpunkt.Y, Augpunkt.Z};
    auto* aufnahme = dynamic_cast<TPWCanvas*>(&canvas);
    const bool papier = aufnahme != nullptr;
    const int schritt = papier ? 4 : 1;

    std::vector<TFlaeche*> kandidaten;
    std::unordered_set<TFlaeche*> gesehen;
    sammleFlaechen(*projekt, kandidaten, gesehen);
    if (projekt->Nummerierungslisten && projekt->Nummerierungslisten->Count() > 0)
        if (TCADBase* liste = projekt->Nummerierungslisten->Child(0))
            sammleFlaechen(*liste, kandidaten, gesehen);
    std::vector<std::unique_ptr<TZeichenFlaeche>> flaechen;
    for (TFlaeche* f : kandidaten) {
        // Openings are no faces of their own here; BaueZeichenFlaeche cuts them out of the face
        // they belong to.
        if (!f->GetVisible() || f->Count() < 3 || dynamic_cast<TFehlFlaeche*>(f) || dynamic_cast<TEntwaesserungsflaeche*>(f))
            continue;
        const bool dach = f->Typ == ftDach;
        if (!(dach && DachflaechenZeichnen) && !(f->Typ == ftWand && WaendeZeichnen))
            continue;
        // Walls come along untextured, since they can hide a roof. A roof face without measures is
        // kept for the same reason, though its own cells stay transparent.
        if (auto z = BaueZeichenFlaeche(*f, rect, dach); z && !z->Polygone.front().empty()) {
            z->HatMasse = GetDeckmasse(z->Masse, f);
            flaechen.push_back(std::move(z));
        }
    }
    // Without a roof face that has its measures nothing is drawn.
    if (std::none_of(flaechen.begin(), flaechen.end(), [](const auto& z) { return z->Texturiert && z->HatMasse; }))
        return;

    QRect bereich = flaechen.front()->Box;
    for (const auto& z : flaechen)
        bereich = bereich.united(z->Box);
    if (!papier) {
        if (canvas.Clipping() && !canvas.ClipRect().isEmpty())
            bereich = bereich.intersected(canvas.ClipRect());
        // Normalised, because a rectangle with negative width or height would give an empty
        // intersection.
        bereich = bereich.intersected(rect.normalized());
    }
    if (bereich.width() < 2 || bereich.height() < 2)
        return;
    const int links = bereich.left(), oben = bereich.top();
    // The extra cell catches the remainder of the division: 10 pixels in steps of 4 give 3 cells.
    const int spalten = bereich.width() / schritt + 1, zeilen = bereich.height() / schritt + 1;
    if (spalten > kMaxRaster || zeilen > kMaxRaster)
        return;

    std::vector<int> zelle;
    QImage bild;
    try {
        zelle.assign(size_t(spalten) * size_t(zeilen), kFrei);
    } catch (const std::bad_alloc&) {
        WriteLog(QStringLiteral("Eindeckungsdarstellung: kein Speicher für das Zellraster"));
        return;
    }
    const auto idx = [spalten](int c, int r) { return size_t(r) * size_t(spalten) + size_t(c); };
    // The sample sits half a pixel inside the cell's upper left corner, on paper too: column 2
    // with links = 100 and step 4 lies at 108.5.
    const auto px = [&](int c) { return links + c * schritt + 0.5; };
    const auto py = [&](int r) { return oben + r * schritt + 0.5; };

    // The drawn edges divide the grid into regions.
    const auto kanten = [&](TCADBase* liste) {
        if (!liste)
            return;
        for (int i = 0; i < liste->Count(); ++i) {
            const auto* k = dynamic_cast<const TViewKante*>(liste->Child(i));
            if (!k)
                continue;
            // Division rounding down. Plain integer division would turn -1 / 4 into 0 and pull
            // edges from outside the grid into its first column; here -1 gives -1 and -5 gives -2.
            const auto gitter = [&](int v, int start) {
                const int d = v - start;
                return d >= 0 ? d / schritt : -((-d + schritt - 1) / schritt);
            };
            int x0 = gitter(k->X1, links), y0 = gitter(k->Y1, oben);
            const int x1 = gitter(k->X2, links), y1 = gitter(k->Y2, oben);
            const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
            const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
            int fehler = dx + dy;
            // Bresenham's line. Parts outside the grid are walked but not written, and the step
            // limit bounds the time for an extremely long edge.
            for (int schritte = 0; schritte < 100000; ++schritte) {
                if (x0 >= 0 && x0 < spalten && y0 >= 0 && y0 < zeilen)
                    zelle[idx(x0, y0)] = kKante;
                if (x0 == x1 && y0 == y1)
                    break;
                const int e2 = 2 * fehler;
                if (e2 >= dy) {
                    fehler += dy;
                    x0 += sx;
                }
                if (e2 <= dx) {
                    fehler += dx;
                    y0 += sy;
                }
            }
        }
    };
    kanten(projekt->SichtbareKanten.get());
    kanten(projekt->VerdeckteKanten.get());

    // The face seen at a screen point: the nearest plane point to the eye.
    const auto gesehenAn = [&](double x, double y) {
        int beste = kKeine;
        double abstand = std::numeric_limits<double>::max();
        for (size_t i = 0; i < flaechen.size(); ++i) {
            const TZeichenFlaeche& z = *flaechen[i];
            if (!z.Enthaelt(x, y))
                continue;
            double p[3];
            z.Ebenenpunkt(x, y, p);
            // The squared distance is enough for comparing. On a tie the face earlier in the list
            // stays.
            const double d = (p[0] - auge[0]) * (p[0] - auge[0]) + (p[1] - auge[1]) * (p[1] - auge[1])
                             + (p[2] - auge[2]) * (p[2] - auge[2]);
            if (d < abstand) {
                abstand = d;
                beste = int(i);
            }
        }
        return beste;
    };

    std::vector<std::pair<int, int>> stapel, region;
    std::vector<std::pair<int, int>> proben;
    std::vector<std::pair<int, int>> stimmen;
    // Reads all four neighbours without a bounds check, so the caller must first rule out the
    // grid's border.
    const auto kantennah = [&](int c, int r) {
        return zelle[idx(c - 1, r)] == kKante || zelle[idx(c + 1, r)] == kKante || zelle[idx(c, r - 1)] == kKante
               || zelle[idx(c, r + 1)] == kKante;
    };
    constexpr int kMarke = -4; // visited, not yet decided
    for (int r0 = 0; r0 < zeilen; ++r0)
        for (int c0 = 0; c0 < spalten; ++c0) {
            if (zelle[idx(c0, r0)] != kFrei)
                continue;
            region.clear();
            proben.clear();
            stapel.clear();
            stapel.emplace_back(c0, r0);
            // Marked when pushed, not when popped, so that no cell gets onto the stack twice.
            zelle[idx(c0, r0)] = kMarke;
            long besucht = 0;
            while (!stapel.empty()) {
                const auto [c, r] = stapel.back();
                stapel.pop_back();
                region.emplace_back(c, r);
                ++besucht;
                // Samples keep away from edges and border, where rounding could already place the
                // point on the neighbouring face.
                if (c > 0 && r > 0 && c < spalten - 1 && r < zeilen - 1 && !kantennah(c, r)) {
                    if (proben.size() < 9)
                        proben.emplace_back(c, r);
                    else if (besucht % 37 == 0)
                        proben[size_t((besucht / 37) % 9)] = {c, r};
                }
                const auto weiter = [&](int nc, int nr) {
                    if (nc >= 0 && nr >= 0 && nc < spalten && nr < zeilen && zelle[idx(nc, nr)] == kFrei) {
                        zelle[idx(nc, nr)] = kMarke;
                        stapel.emplace_back(nc, nr);
                    }
                };
                // Four directions only. The edge lines may step diagonally, and a fill with
                // diagonal moves would slip through between two such cells.
                weiter(c + 1, r);
                weiter(c - 1, r);
                weiter(c, r + 1);
                weiter(c, r - 1);
            }
            // A region too narrow for an inner cell is judged by its first cell.
            if (proben.empty())
                proben.emplace_back(c0, r0);
            stimmen.clear();
            for (const auto& [c, r] : proben) {
                // "No face" is a vote like the others.
                const int f = gesehenAn(px(c), py(r));
                auto it = std::find_if(stimmen.begin(), stimmen.end(), [f](const auto& s) { return s.first == f; });
                if (it == stimmen.end())
                    stimmen.emplace_back(f, 1);
                else
                    ++it->second;
            }
            int sieger = kKeine, meiste = 0;
            bool gleich = false;
            for (const auto& [f, n] : stimmen) {
                if (n > meiste) {
                    sieger = f;
                    meiste = n;
                    // A larger count cancels an earlier tie: 2, 2, 5 has a winner, 4, 4, 1 has
                    // none and the region stays empty.
                    gleich = false;
                } else if (n == meiste) {
                    gleich = true;
                }
            }
            if (gleich)
                sieger = kKeine;
            for (const auto& [c, r] : region) {
                int wert = sieger;
                if (sieger >= 0) {
                    TZeichenFlaeche& z = *flaechen[size_t(sieger)];
                    const double x = px(c), y = py(r);
                    // The winner holds only where its outline reaches, with one pixel of tolerance
                    // for rounding. Without this a region left open by a missing edge would be
                    // painted beyond the face.
                    if (!z.Enthaelt(x, y) && !z.Enthaelt(x - 1, y) && !z.Enthaelt(x + 1, y) && !z.Enthaelt(x, y - 1)
                        && !z.Enthaelt(x, y + 1)) {
                        wert = kKeine;
                    } else {
                        double u = 0, v = 0;
                        z.Lokal(x, y, u, v);
                        // Widens the face's seen range in local values, from which texturFuer
                        // sizes the sheet.
                        if (!z.HatZellen) {
                            z.ZellMinU = z.ZellMaxU = u;
                            z.ZellMinV = z.ZellMaxV = v;
                            z.HatZellen = true;
                        } else {
                            z.ZellMinU = std::min(z.ZellMinU, u), z.ZellMaxU = std::max(z.ZellMaxU, u);
                            z.ZellMinV = std::min(z.ZellMinV, v), z.ZellMaxV = std::max(z.ZellMaxV, v);
                        }
                    }
                }
                zelle[idx(c, r)] = wert;
            }
        }
    // Edge cells take the left neighbour's decision, else the upper one's.
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c) {
            int& z = zelle[idx(c, r)];
            if (z != kKante)
                continue;
            // Going row by row, the left cell is already settled, so the decision travels along an
            // edge line. The upper cell is asked only in the first column, and the top left cell
            // alone can fall through to kKeine.
            if (c > 0 && zelle[idx(c - 1, r)] >= kKeine)
                z = zelle[idx(c - 1, r)];
            else if (r > 0 && zelle[idx(c, r - 1)] >= kKeine)
                z = zelle[idx(c, r - 1)];
            else
                z = kKeine;
        }

    try {
        for (auto& z : flaechen)
            if (z->HatMasse)
                texturFuer(*z, kachel, schritt);
        // One image pixel per cell, on paper too. QImage reports a failed allocation by a null
        // image instead of an exception, hence the separate check below.
        bild = QImage(spalten, zeilen, QImage::Format_ARGB32);
    } catch (const std::bad_alloc&) {
        WriteLog(QStringLiteral("Eindeckungsdarstellung: kein Speicher für die Texturen"));
        return;
    }
    if (bild.isNull()) {
        WriteLog(QStringLiteral("Eindeckungsdarstellung: kein Speicher für das Bild"));
        return;
    }
    // A new QImage is uninitialised; cells without a face have to stay see-through.
    bild.fill(Qt::transparent);
    const auto argb = [](QRgba64 c) { return qRgba(c.red8(), c.green8(), c.blue8(), 255); };
    for (int r = 0; r < zeilen; ++r) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(r));
        for (int c = 0; c < spalten; ++c) {
            const int f = zelle[idx(c, r)];
            if (f < 0)
                continue;
            const TZeichenFlaeche& z = *flaechen[size_t(f)];
            if (!z.Texturiert) {
                // Untextured faces are painted in the background white, not left out, so they
                // cover what was drawn there before.
                zeile[c] = argb(hintergrund);
                continue;
            }
            if (!z.HatMasse)
                continue;
            double u = 0, v = 0;
            z.Lokal(px(c), py(r), u, v);
            if (!z.Textur.empty() && z.Gekachelt) {
                // The % operator keeps the sign, which would give a negative index: -1 with n = 4
                // becomes 3 here.
                const auto modulo = [](long a, int n) { return int(((a % n) + n) % n); };
                const int tx = modulo(long(std::floor(u * z.SkalaU)), z.TexturBreite);
                // Negated because v rises while the rows descend: just above v = 0 the index is
                // -1, which wraps to the picture's bottom row.
                const int ty = modulo(long(std::floor(-v * z.SkalaV)), z.TexturHoehe);
                zeile[c] = argb(z.Textur[size_t(ty) * z.TexturBreite + tx]);
            } else if (!z.Textur.empty()) {
                const QRgba64 t = bilinear(z, (u - z.VersatzU) * z.SkalaU, (z.VersatzV - v) * z.SkalaV);
                // Less than half covered counts as a gap between the tiles and shows the base
                // colour strongly darkened.
                zeile[c] = argb(t.alpha() < 32768 ? skaliert(z.Grundfarbe, 0.45) : t);
            } else if (z.Masse.Art == QLatin1String("metall")) {
                zeile[c] = argb(ProzeduraleFalzfarbe(u, z.Masse.b, z.Nahtbreite, z.Grundfarbe));
            } else {
                zeile[c] = argb(ProzeduraleZiegelfarbe(u, v, z.Masse.b, z.Masse.l, z.Grundfarbe));
            }
        }
    }
    if (aufnahme)
        aufnahme->AddImage(QRect(links, oben, spalten * schritt, zeilen * schritt), bild);
    else
        canvas.Draw(links, oben, bild);
}
