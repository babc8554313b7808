// The hidden-line picture of the project (visible and hidden edge pieces)
// and the view file written from it.
#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"
#include "cad/Vektor3.h"
#include "foundation/Canvas.h"
#include "foundation/SafeSave.h"
#include "foundation/globals.h"
#include "project/Projekt.h"
#include "project/Bildansicht.h"
#include "roofparts/Dachsystem.h"
#include "roofparts/Laufanlage.h"

#include <QRect>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <unordered_set>

namespace {

// The areas of a roof-system part, depth first; a walkway grid is no area of
// its own here, only its children are.
template <typename F>
void TeilFlaechen(TCADBase& knoten, F&& ziel)
{
    // Null children are passed over. An area that is handed to ziel is not searched further, so
    // areas nested below it are not reported. The second cast is needed because a walkway grid
    // passes the first one too.
    for (int i = 0; i < knoten.Count(); ++i) {
        TCADBase* kind = knoten.Child(i);
        if (!kind)
            continue;
        auto* f = dynamic_cast<TFlaeche*>(kind);
        if (f && !dynamic_cast<TLaufrostflaeche*>(kind))
            ziel(f);
        else
            TeilFlaechen(*kind, ziel);
    }
}

// The plane holds the points p with n·p + d = 0, and n has length 1 once gueltig is set.
// schnittParameter refuses a plane whose gueltig is still false, so callers can pass on the result
// of ebeneVon unchecked.
struct Ebene3 {
    RPunkt n{0, 0, 0};
    double d = 0;
    bool gueltig = false;
};

// Comparisons of computed lengths and coordinates go through this step of 0.0001, so that rounding
// noise does not decide them: 2.00001 and 2.00003 both become 2.
double round4(double v)
{
    return std::nearbyint(v * 10000.0) / 10000.0;
}

double abstand(const RPunkt& a, const RPunkt& b)
{
    const RPunkt d = VektorDifferenz(a, b);
    return std::sqrt(Skalarprodukt(d, d));
}

// The plane of an area's corners (Newell's normal, robust for any corner order).
Ebene3 ebeneVon(const TFlaeche& f)
{
    Ebene3 e;
    const int n = f.Count();
    RPunkt summe{0, 0, 0}, mitte{0, 0, 0};
    int ecken = 0;
    // Each turn takes one side of the outline, and the modulo closes it from the last corner to
    // the first. A side with a missing corner adds nothing to the sum, the middle or the count.
    for (int i = 0; i < n; ++i) {
        TPunkt* a = f.Punkt(i);
        TPunkt* b = f.Punkt((i + 1) % n);
        if (!a || !b)
            continue;
        summe.X += (a->Y - b->Y) * (a->Z + b->Z);
        summe.Y += (a->Z - b->Z) * (a->X + b->X);
        summe.Z += (a->X - b->X) * (a->Y + b->Y);
        mitte = {mitte.X + a->X, mitte.Y + a->Y, mitte.Z + a->Z};
        ++ecken;
    }
    const double l = std::sqrt(Skalarprodukt(summe, summe));
    // Corners on one line or in one spot give a sum of length zero, and dividing by it would yield
    // no usable normal. Such an area keeps gueltig false and takes part in no intersection.
    if (ecken < 3 || l < 1e-12)
        return e;
    e.n = {summe.X / l, summe.Y / l, summe.Z / l};
    mitte = {mitte.X / ecken, mitte.Y / ecken, mitte.Z / ecken};
    // The plane runs through the mean of the corners, so slightly uneven corners share the
    // deviation. The unit square at height 2, corners counterclockwise, sums to (0, 0, 2), which
    // gives n = (0, 0, 1) and d = -2.
    e.d = -Skalarprodukt(e.n, mitte);
    e.gueltig = true;
    return e;
}

// Where the line from a through b meets the plane, as the parameter t
// (a + t (b - a)); false when it runs parallel.
bool schnittParameter(const Ebene3& e, const RPunkt& a, const RPunkt& b, double& t)
{
    if (!e.gueltig)
        return false;
    // The denominator is the change in signed distance from a to b. With distance 3 at a and -1 at
    // b it is -4, and t = -3 / -4 = 0.75. Coinciding points give 0 and are refused like a parallel
    // line. t is not limited to 0..1; callers that need the stretch between the points check that
    // themselves.
    const double nenner = Skalarprodukt(e.n, VektorDifferenz(b, a));
    if (std::fabs(nenner) < 1e-12)
        return false;
    t = -(Skalarprodukt(e.n, a) + e.d) / nenner;
    return std::isfinite(t);
}

RPunkt punktBei(const RPunkt& a, const RPunkt& b, double t)
{
    return {a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y), a.Z + t * (b.Z - a.Z)};
}

// Null is allowed and gives false, which verdeckt relies on for edges with only one area or none.
bool istDach(const TFlaeche* f)
{
    return f && (f->Typ == ftDach || f->Typ == ftFlachdach);
}

bool istWand(const TFlaeche* f)
{
    return f && f->Typ == ftWand;
}

// Screen boxes in square cells, so that a search meets only the boxes near
// it. A box is listed in every cell it meets; boxes beyond the region fall
// into its border cells, so two boxes that meet always share a cell.
class Bildraster {
public:
    Bildraster(int x0, int y0, int x1, int y1)
    {
        // The cell size keeps the longer side at no more than 128 cells, and no cell is smaller
        // than 16 pixels. A region from 0 to 3999 has side 4000, so cells of 4127 / 128 = 32
        // pixels and 3999 / 32 + 1 = 125 columns.
        const int seite = std::max(x1 - x0, y1 - y0) + 1;
        m_zelle = std::max(16, (seite + 127) / 128);
        m_x0 = x0;
        m_y0 = y0;
        m_nx = std::max(1, (x1 - x0) / m_zelle + 1);
        m_ny = std::max(1, (y1 - y0) / m_zelle + 1);
        m_zellen.resize(size_t(m_nx) * size_t(m_ny));
    }
    void Eintragen(int index, double x0, double y0, double x1, double y1)
    {
        // The corners must come ordered, x0 <= x1 and y0 <= y1; a box turned round across cells
        // would be listed nowhere.
        zellen(x0, y0, x1, y1, [&](std::vector<int>& z) { z.push_back(index); });
    }
    // Every listed index whose cells meet the box, some more than once.
    template <class F>
    void Kandidaten(double x0, double y0, double x1, double y1, F&& f)
    {
        zellen(x0, y0, x1, y1, [&](std::vector<int>& z) {
            for (int i : z)
                f(i);
        });
    }

private:
    // Clamping sends a position outside the region to the nearest border column. With m_x0 = 100
    // and cells of 16, x = 131 gives column 1, and x = 50 gives -4, which becomes 0. The mapping
    // never falls as x grows, and the shared cell of two meeting boxes depends on that.
    int spalte(double x) const { return std::clamp(int(std::floor((x - m_x0) / m_zelle)), 0, m_nx - 1); }
    int zeile(double y) const { return std::clamp(int(std::floor((y - m_y0) / m_zelle)), 0, m_ny - 1); }
    template <class F>
    void zellen(double x0, double y0, double x1, double y1, F&& f)
    {
        const int c0 = spalte(x0), c1 = spalte(x1), r0 = zeile(y0), r1 = zeile(y1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                f(m_zellen[size_t(r) * size_t(m_nx) + size_t(c)]);
    }
    int m_x0 = 0, m_y0 = 0, m_zelle = 16, m_nx = 1, m_ny = 1;
    std::vector<std::vector<int>> m_zellen;
};

// Two end points in the order that SchluesselVon chooses. Rechnen uses the key to notice a line
// that is already shown at the same pixels.
struct StueckSchluessel {
    std::array<qint32, 4> w;
    bool operator==(const StueckSchluessel& o) const { return w == o.w; }
};
struct StueckHash {
    size_t operator()(const StueckSchluessel& k) const
    {
        // Each value is mixed in by xor and multiplication, so the order of the four numbers
        // counts. Two different keys with the same hash cost only time, because operator==
        // decides.
        size_t h = 1469598103934665603ull;
        for (qint32 v : k.w)
            h = (h ^ size_t(quint32(v))) * 1099511628211ull;
        return h;
    }
};
// A piece and its reverse give one key.
StueckSchluessel SchluesselVon(const TViewKante& k)
{
    // The end that is smaller by X, then by Y, comes first. The piece (10,5)-(3,9) and its reverse
    // (3,9)-(10,5) both give 3, 9, 10, 5.
    const bool tauschen = std::pair(k.X2, k.Y2) < std::pair(k.X1, k.Y1);
    return tauschen ? StueckSchluessel{{k.X2, k.Y2, k.X1, k.Y1}} : StueckSchluessel{{k.X1, k.Y1, k.X2, k.Y2}};
}

// Creates the list on first use. The caller's unique_ptr keeps the ownership; only a reference to
// it is returned.
std::unique_ptr<TCADBase>& sicher(std::unique_ptr<TCADBase>& liste)
{
    if (!liste)
        liste = std::make_unique<TCADBase>();
    return liste;
}

// Emptied from the back: taking the first item each time would move the
// rest of a list of thousands of pieces every time.
void leeren(TCADBase& liste)
{
    for (int i = liste.Count() - 1; i >= 0; --i) {
        // Extract only takes the item out, so the deletion happens here, and only for a list that
        // owns its items.
        TQivPersistent* kind = liste.Extract(i);
        if (liste.OwnsObjects())
            delete kind;
    }
}

// Computes one picture and serves a single call of Rechnen, since m_polygone is not emptied at its
// start. Pieces are cut from the edges, split where they cross on the screen, and then each is
// judged as a whole. Until Rechnen wraps a piece in a unique_ptr, the raw pointers in m_teile and
// its successor list are its only owners.
class Ansichtsrechner {
public:
    Ansichtsrechner(TProjekt& projekt, const QRect& rect, TCADBase* schnitt)
        : m_projekt(projekt), m_rect(rect), m_schnitt(schnitt)
    {
        // The slab faces are collected once, as the sight line tests go through them again and
        // again. Without a section the list stays empty.
        if (m_schnitt)
            m_schnittFlaechen = FlaechenIn(*m_schnitt);
    }

    void Rechnen();

private:
    // The screen positions of an edge's two end points, where a piece of it
    // knows them: the sight line of each of its pieces starts from them.
    struct Enden {
        QPoint a, b;
        // False for pieces clipped to the slab and for cut lines; verdeckt then looks up the point
        // in space from the edge and the drawing rectangle.
        bool bekannt = false;
    };
    // Cut lines lie on the slab already and are not clipped again.
    void baueTeil(TKante* kante, bool zuschneiden = true);
    bool schnittStrecke(TKante& kante, RPunkt& a, RPunkt& b);
    void schnittkanten();
    static void kreuzung(TViewKante& a, TViewKante& b);
    static void teilen(TViewKante* e, const Enden& enden, std::vector<TViewKante*>& ziel, std::vector<Enden>& zielEnden);
    bool verdeckt(TViewKante& p, const Enden& enden);
    bool deckt(TFlaeche& kandidat, const Ebene3& ebene, const RPunkt& x, TKante& kante);
    bool imSchnittbereich(const RPunkt& q, const RPunkt& x);

    TProjekt& m_projekt;
    QRect m_rect;
    TCADBase* m_schnitt;
    std::vector<TFlaeche*> m_schnittFlaechen;
    std::vector<TViewKante*> m_teile;
    std::vector<Enden> m_enden; // beside m_teile
    // One area as seen on the screen together with its plane in space. The view polygon belongs to
    // the project's ViewPolygone list, which must not be emptied while the computation runs.
    struct Polygon {
        TViewPolygon* vp;
        Ebene3 ebene;
        // The screen box of the corners; a point outside it is never inside.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // The grid stores indices into this vector, so its order must not change once polygonraster
    // has run.
    std::vector<Polygon> m_polygone;
    // Stays null when BoxVorauswahl is off or there are no pieces; verdeckt then tests every
    // polygon.
    std::unique_ptr<Bildraster> m_polygonraster;

    bool verdecktVon(const Polygon& pg, TKante& e, const RPunkt& x, int mx, int my);
    void kreuzungen();
    void polygonraster(const std::vector<TViewKante*>& stuecke);
};

void Ansichtsrechner::baueTeil(TKante* kante, bool zuschneiden)
{
    if (!kante || !kante->StartPunkt || !kante->EndPunkt)
        return;
    QPoint p1, p2;
    if (!m_schnitt || !zuschneiden) {
        p1 = kante->StartPunkt->ToScreen(m_rect);
        p2 = kante->EndPunkt->ToScreen(m_rect);
    } else {
        RPunkt a, b;
        if (!schnittStrecke(*kante, a, b))
            return;
        TPunkt pa(a, true), pb(b, true);
        p1 = pa.ToScreen(m_rect);
        p2 = pb.ToScreen(m_rect);
    }
    // Right and bottom as the drawing rectangle counts them: left + width, top + height.
    const int rechts = m_rect.x() + m_rect.width(), unten = m_rect.y() + m_rect.height();
    // Drops a piece only when both ends lie beyond the same side by more than 2 pixels. With a
    // rectangle 800 wide at x = 0, a piece from x = 803 to 900 goes and one from 802 to 900 stays.
    // A piece that passes diagonally outside a corner stays too.
    if (std::max(p1.x(), p2.x()) < m_rect.left() - 2 || std::min(p1.x(), p2.x()) > rechts + 2
        || std::max(p1.y(), p2.y()) < m_rect.top() - 2 || std::min(p1.y(), p2.y()) > unten + 2)
        return;
    auto teil = std::make_unique<TViewKante>(kante);
    teil->X1 = p1.x();
    teil->Y1 = p1.y();
    teil->X2 = p2.x();
    teil->Y2 = p2.y();
    // The piece leaves its unique_ptr here. m_teile and m_enden must grow together, as they are
    // read by the same index.
    m_teile.push_back(teil.release());
    // Unclipped, the piece's ends are the edge's.
    m_enden.push_back({p1, p2, !m_schnitt || !zuschneiden});
}

// The part of the edge inside the slab: between two points where the
// edge's line meets slab faces inside them.
bool Ansichtsrechner::schnittStrecke(TKante& kante, RPunkt& a, RPunkt& b)
{
    const RPunkt s = kante.StartPunkt->GetPosition(), e = kante.EndPunkt->GetPosition();
    std::vector<double> treffer;
    for (TFlaeche* f : m_schnittFlaechen) {
        double t;
        // Hits beyond the ends of the edge count as well, because t is not limited here. An edge
        // that ends inside the slab meets one of the faces only on its extension.
        if (schnittParameter(ebeneVon(*f), s, e, t) && f->PunktInFlaeche(punktBei(s, e, t), false))
            treffer.push_back(t);
    }
    bool gefunden = false;
    for (size_t i = 0; i < treffer.size(); ++i)
        for (size_t j = i + 1; j < treffer.size(); ++j) {
            // Cuts the stretch between two hits down to the edge itself: hits at -0.5 and 0.4
            // leave 0 to 0.4. Two equal hits, as where two faces share a border, leave an empty
            // stretch and are passed over, and so does a pair lying wholly beyond one end.
            const double von = std::max(0.0, std::min(treffer[i], treffer[j]));
            const double bis = std::min(1.0, std::max(treffer[i], treffer[j]));
            if (bis > von) {
                a = punktBei(s, e, von);
                b = punktBei(s, e, bis);
                gefunden = true;
            }
        }
    return gefunden;
}

// The cut lines where the slab faces cut the areas of the buildings.
void Ansichtsrechner::schnittkanten()
{
    // Rechnen has to empty this list first, since lines are only added here. It keeps the new
    // edges because the pieces merely point to them.
    TCADBase& kanten = *sicher(m_projekt.AnsichtSchnittkanten);
    for (TFlaeche* a : m_schnittFlaechen) {
        const Ebene3 ea = ebeneVon(*a);
        for (int g = 0; g < m_projekt.Count(); ++g) {
            TCADBase* gebaeude = m_projekt.Child(g);
            if (!gebaeude)
                continue;
            for (TFlaeche* o : FlaechenIn(*gebaeude)) {
                const Ebene3 eo = ebeneVon(*o);
                std::vector<RPunkt> punkte;
                // Where the outline of one area crosses the other's plane inside the other.
                auto sammle = [&](TFlaeche& rand, const Ebene3& ebene, TFlaeche& innen, TFlaeche& auch) {
                    // The small margin around 0..1 keeps a corner that lies exactly in the plane
                    // from being lost to rounding. The point must pass the inside test of both
                    // areas.
                    const int n = rand.Count();
                    for (int i = 0; i < n; ++i) {
                        TPunkt* p = rand.Punkt(i);
                        TPunkt* q = rand.Punkt((i + 1) % n);
                        double t;
                        if (!p || !q || !schnittParameter(ebene, p->GetPosition(), q->GetPosition(), t) || t < -1e-9
                            || t > 1 + 1e-9)
                            continue;
                        const RPunkt s = punktBei(p->GetPosition(), q->GetPosition(), t);
                        if (innen.PunktInFlaeche(s, false) && auch.PunktInFlaeche(s, false))
                            punkte.push_back(s);
                    }
                };
                // Both directions are needed: one end of a cut line may come from a building
                // area's outline piercing the slab face, the other from the face's outline
                // piercing the area.
                sammle(*o, ea, *a, *o);
                sammle(*a, eo, *o, *a);
                if (punkte.size() < 2)
                    continue;
                // The points lie on the line where two planes meet, so ordering by X, then Y, then
                // Z orders them along that line. Without the rounding, noise in X would decide the
                // order on a line of constant X, and neighbours would no longer be neighbours.
                std::sort(punkte.begin(), punkte.end(), [](const RPunkt& x, const RPunkt& y) {
                    if (round4(x.X) != round4(y.X))
                        return round4(x.X) < round4(y.X);
                    if (round4(x.Y) != round4(y.Y))
                        return round4(x.Y) < round4(y.Y);
                    return round4(x.Z) < round4(y.Z);
                });
                // Only neighbours are joined, and the middle of each pair must lie in the
                // building's area. This leaves the gap open where the line crosses a notch or a
                // recess in the outline.
                for (size_t i = 0; i + 1 < punkte.size(); ++i) {
                    const RPunkt m{(punkte[i].X + punkte[i + 1].X) / 2, (punkte[i].Y + punkte[i + 1].Y) / 2,
                                   (punkte[i].Z + punkte[i + 1].Z) / 2};
                    if (!o->PunktInFlaeche(m, false))
                        continue;
                    TPunkt von(punkte[i], true), bis(punkte[i + 1], true);
                    auto* kante = new TKante(&von, &bis, o, a);
                    kante->SetKantentyp(ktSchnittKante);
                    kanten.Add(kante);
                    baueTeil(kante, false);
                }
            }
        }
    }
}

void Ansichtsrechner::kreuzung(TViewKante& a, TViewKante& b)
{
    const int aMinX = std::min(a.X1, a.X2), aMaxX = std::max(a.X1, a.X2);
    const int aMinY = std::min(a.Y1, a.Y2), aMaxY = std::max(a.Y1, a.Y2);
    const int bMinX = std::min(b.X1, b.X2), bMaxX = std::max(b.X1, b.X2);
    const int bMinY = std::min(b.Y1, b.Y2), bMaxY = std::max(b.Y1, b.Y2);
    // Boxes that merely touch count as meeting. The preselection in kreuzungen uses the same
    // condition, and the two must stay alike or the grid would lose crossings.
    if (aMaxX < bMinX || bMaxX < aMinX || aMaxY < bMinY || bMaxY < aMinY)
        return;
    const double rx = a.X2 - a.X1, ry = a.Y2 - a.Y1, sx = b.X2 - b.X1, sy = b.Y2 - b.Y1;
    // The ends are whole pixels, so this is zero exactly for parallel pieces or a piece without
    // length. Pieces lying on top of each other therefore do not split each other; repeated ones
    // are sorted out by key in Rechnen.
    const double nenner = rx * sy - ry * sx;
    if (std::fabs(nenner) < 1e-12)
        return;
    // For a = (0,0)-(10,10) and b = (0,10)-(10,0) the denominator is -200 and t = -100 / -200 =
    // 0.5, which gives pixel (5,5). That the point lies on both pieces is checked afterwards with
    // the rounded pixel against both boxes.
    const double t = ((b.X1 - a.X1) * sy - (b.Y1 - a.Y1) * sx) / nenner;
    const int x = int(std::nearbyint(a.X1 + t * rx));
    const int y = int(std::nearbyint(a.Y1 + t * ry));
    if (x < aMinX || x > aMaxX || y < aMinY || y > aMaxY || x < bMinX || x > bMaxX || y < bMinY || y > bMaxY)
        return;
    auto nahe = [x, y](const TViewKante& k) {
        return (std::abs(x - k.X1) <= 1 && std::abs(y - k.Y1) <= 1) || (std::abs(x - k.X2) <= 1 && std::abs(y - k.Y2) <= 1);
    };
    // Edges that share a corner meet there without a split. When only one of the two ends at the
    // point, the crossing is still kept, since the other one has to be divided there.
    if (nahe(a) && nahe(b))
        return;
    auto merke = [x, y](TViewKante& bei, TViewKante& andere) {
        auto* s = new TViewKantenSchnittpunkt();
        s->X = x;
        s->Y = y;
        s->AndereKante = &andere;
        if (!bei.Kreuzungen)
            bei.Kreuzungen = std::make_unique<TCADBase>();
        bei.Kreuzungen->Add(s);
    };
    // Each piece gets an object of its own, because teilen takes over and frees the crossings of
    // the piece it divides.
    merke(a, b);
    merke(b, a);
}

void Ansichtsrechner::teilen(TViewKante* e, const Enden& enden, std::vector<TViewKante*>& ziel,
                             std::vector<Enden>& zielEnden)
{
    // The crossings move from the piece into this vector, which frees them on return.
    std::vector<std::unique_ptr<TViewKantenSchnittpunkt>> punkte;
    while (e->Kreuzungen && e->Kreuzungen->Count() > 0) {
        auto* s = static_cast<TViewKantenSchnittpunkt*>(e->Kreuzungen->Items(0));
        e->Kreuzungen->Extract(s);
        punkte.emplace_back(s);
    }
    // Measured from the start of e, so the sorting must be finished before the loop below moves
    // that start. Distances are rounded to whole pixels, and ties keep the order in which the
    // crossings were listed.
    auto entfernung = [e](const TViewKantenSchnittpunkt& s) {
        return std::nearbyint(std::hypot(double(s.X - e->X1), double(s.Y - e->Y1)));
    };
    std::stable_sort(punkte.begin(), punkte.end(),
                     [&](const auto& a, const auto& b) { return entfernung(*a) < entfernung(*b); });
    // Several edges through one pixel leave one crossing, so no piece without length arises
    // between them.
    for (size_t i = 0; i + 1 < punkte.size();) {
        if (punkte[i]->X == punkte[i + 1]->X && punkte[i]->Y == punkte[i + 1]->Y)
            punkte.erase(punkte.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    // Each new piece runs from the current start to the next crossing, and e shrinks to the rest.
    // From 0 to 100 with crossings at 30 and 70 this gives 0-30 and 30-70, and e itself ends as
    // 70-100.
    for (const auto& s : punkte) {
        auto* stueck = new TViewKante(e->Kante);
        stueck->X1 = e->X1;
        stueck->Y1 = e->Y1;
        stueck->X2 = s->X;
        stueck->Y2 = s->Y;
        ziel.push_back(stueck);
        // The ends of the whole edge are passed on, not those of the piece: they tie screen
        // positions to points in space.
        zielEnden.push_back(enden);
        e->X1 = s->X;
        e->Y1 = s->Y;
    }
    ziel.push_back(e);
    zielEnden.push_back(enden);
}

// On the slab segment of the sight line; fewer than two slab hits let no area hide.
bool Ansichtsrechner::imSchnittbereich(const RPunkt& q, const RPunkt& x)
{
    std::vector<RPunkt> treffer;
    for (TFlaeche* f : m_schnittFlaechen) {
        double t;
        if (schnittParameter(ebeneVon(*f), Augpunkt, x, t)) {
            const RPunkt p = punktBei(Augpunkt, x, t);
            if (f->PunktInFlaeche(p, false))
                treffer.push_back(p);
        }
    }
    if (treffer.size() < 2)
        return false;
    const RPunkt& a = treffer.front();
    const RPunkt& b = treffer.back();
    const double ab = abstand(a, b);
    // q lies between a and b exactly when both partial distances add up to the whole. With a at 0
    // and b at 4, q at 3 gives 3 + 1 - 4 = 0 and passes, while q at 5 gives 5 + 1 - 4 = 2 and
    // fails. The order of the two hits does not matter.
    return round4(abstand(a, q) + abstand(q, b) - ab) <= 0;
}

bool Ansichtsrechner::deckt(TFlaeche& kandidat, const Ebene3& ebene, const RPunkt& x, TKante& kante)
{
    // Windows and openings hide nothing, and an edge is not hidden by the areas it borders. The
    // caller has already checked that the point lies inside the candidate's outline on the screen.
    if (kandidat.Typ == ftFenster || kandidat.Typ == ftOeffnung || &kandidat == kante.Flaeche1
        || &kandidat == kante.Flaeche2)
        return false;
    double t;
    // A value of t at or below 0 means that the plane is met at the eye or behind it.
    if (!schnittParameter(ebene, Augpunkt, x, t) || t <= 0)
        return false;
    const RPunkt q = punktBei(Augpunkt, x, t);
    if (m_schnitt && !imSchnittbereich(q, x))
        return false;
    const double bisX = round4(abstand(Augpunkt, x));
    // The area must be nearer to the eye by at least one rounding step. One that passes through
    // the tested point itself does not hide it.
    if (round4(abstand(Augpunkt, q)) >= bisX)
        return false;
    // Seen through a cut-out of the candidate, the area does not hide.
    for (TFlaeche* loch : FlaechenIn(*kandidat.Fehlflaechen)) {
        // A cut-out is met in its own plane, and it too must lie in front of the point. A hole on
        // the sight line behind the edge does not open the area.
        double u;
        if (schnittParameter(ebeneVon(*loch), Augpunkt, x, u) && u > 0) {
            const RPunkt l = punktBei(Augpunkt, x, u);
            if (round4(abstand(Augpunkt, l)) < bisX && loch->PunktInFlaeche(l, false))
                return false;
        }
    }
    return true;
}

bool Ansichtsrechner::verdecktVon(const Polygon& pg, TKante& e, const RPunkt& x, int mx, int my)
{
    TFlaeche* k = pg.vp->Flaeche;
    // Areas that are not drawn cannot hide anything. These flags and the screen outline come
    // before deckt, which has to intersect planes and go through the cut-outs.
    if (!k || !k->GetVisible() || (!DachflaechenZeichnen && istDach(k)) || (!WaendeZeichnen && istWand(k)))
        return false;
    if (!PointInPolygon2f(pg.vp->PunkteX, pg.vp->PunkteY, float(mx), float(my)))
        return false;
    return deckt(*k, pg.ebene, x, e);
}

bool Ansichtsrechner::verdeckt(TViewKante& p, const Enden& enden)
{
    TKante& e = *p.Kante;
    TFlaeche* f1 = e.Flaeche1;
    TFlaeche* f2 = e.Flaeche2;
    if (f1 && f2 && !f1->GetVisible() && !f2->GetVisible() && !WaendeZeichnen && istWand(f1))
        return true;
    if (!DachflaechenZeichnen && istDach(f1))
        return true;
    // One point stands for the whole piece, because the pieces were split at their crossings with
    // other edges. The division drops the fraction: from 3 to 10 the middle is 6, from 10 to 3 it
    // is 7. polygonraster must use the same formula, as it sizes the grid by these points.
    const int mx = p.X1 + (p.X2 - p.X1) / 2, my = p.Y1 + (p.Y2 - p.Y1) / 2;
    RPunkt x;
    if (enden.bekannt)
        x = PunktAnBildschirmStrecke(*e.StartPunkt, *e.EndPunkt, enden.a, enden.b, mx, my);
    else
        e.PunktAnBildschirmPos(x, m_rect, mx, my);
    // Only the point in space moves down; mx and my stay, so the screen test still uses the middle
    // of the drawn piece.
    if (e.GetKantentyp() == ktWandabschlussoben)
        x.Z -= 0.01;
    if (m_polygonraster) {
        // Only the areas whose screen box holds the point can hide it.
        const float fx = float(mx), fy = float(my);
        // The search through a cell cannot be broken off, so this flag skips the remaining
        // candidates once one area hides the point.
        bool ja = false;
        m_polygonraster->Kandidaten(mx, my, mx, my, [&](int i) {
            const Polygon& pg = m_polygone[size_t(i)];
            if (!ja && fx >= pg.x0 && fx <= pg.x1 && fy >= pg.y0 && fy <= pg.y1)
                ja = verdecktVon(pg, e, x, mx, my);
        });
        return ja;
    }
    for (const Polygon& pg : m_polygone)
        if (verdecktVon(pg, e, x, mx, my))
            return true;
    return false;
}

void Ansichtsrechner::polygonraster(const std::vector<TViewKante*>& stuecke)
{
    if (stuecke.empty())
        return;
    // The grid spans only the middles of the pieces, as no other points are looked up. Areas
    // reaching beyond them are listed in the border cells.
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const TViewKante* p : stuecke) {
        const int mx = p->X1 + (p->X2 - p->X1) / 2, my = p->Y1 + (p->Y2 - p->Y1) / 2;
        x0 = std::min(x0, mx);
        y0 = std::min(y0, my);
        x1 = std::max(x1, mx);
        y1 = std::max(y1, my);
    }
    m_polygonraster = std::make_unique<Bildraster>(x0, y0, x1, y1);
    for (size_t i = 0; i < m_polygone.size(); ++i) {
        Polygon& pg = m_polygone[i];
        const TViewPolygon& vp = *pg.vp;
        if (vp.PunkteX.empty() || vp.PunkteX.size() != vp.PunkteY.size())
            continue; // never inside
        const auto [ax, bx] = std::minmax_element(vp.PunkteX.begin(), vp.PunkteX.end());
        const auto [ay, by] = std::minmax_element(vp.PunkteY.begin(), vp.PunkteY.end());
        pg.x0 = *ax;
        pg.y0 = *ay;
        pg.x1 = *bx;
        pg.y1 = *by;
        m_polygonraster->Eintragen(int(i), *ax, *ay, *bx, *by);
    }
}

void Ansichtsrechner::kreuzungen()
{
    const size_t n = m_teile.size();
    // Both ways give the same crossings in the same order; the grid only avoids looking at pairs
    // that lie far apart.
    if (!BoxVorauswahl) {
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j)
                kreuzung(*m_teile[i], *m_teile[j]);
        return;
    }
    if (n == 0)
        return;
    auto box = [](const TViewKante& k) {
        return std::array<int, 4>{std::min(k.X1, k.X2), std::min(k.Y1, k.Y2), std::max(k.X1, k.X2), std::max(k.Y1, k.Y2)};
    };
    // The boxes side by side: most candidates fail on them alone.
    std::vector<std::array<int, 4>> boxen(n);
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (size_t i = 0; i < n; ++i) {
        const auto b = boxen[i] = box(*m_teile[i]);
        x0 = std::min(x0, b[0]);
        y0 = std::min(y0, b[1]);
        x1 = std::max(x1, b[2]);
        y1 = std::max(y1, b[3]);
    }
    Bildraster raster(x0, y0, x1, y1);
    for (size_t i = 0; i < n; ++i) {
        const auto& b = boxen[i];
        raster.Eintragen(int(i), b[0], b[1], b[2], b[3]);
    }
    // The pairs in the order of the full double loop, so that every edge
    // lists its crossings as before; pairs whose boxes are apart would
    // return from kreuzung at once.
    std::vector<int> gesehen(n, -1);
    std::vector<int> partner;
    for (size_t i = 0; i < n; ++i) {
        const auto b = boxen[i];
        partner.clear();
        raster.Kandidaten(b[0], b[1], b[2], b[3], [&](int j) {
            // j > i takes each pair once. A box listed in several cells turns up repeatedly, and
            // the mark with the current i lets it through only the first time, without resetting
            // the marks for the next piece.
            if (size_t(j) > i && gesehen[size_t(j)] != int(i)) {
                gesehen[size_t(j)] = int(i);
                const auto& c = boxen[size_t(j)];
                if (b[2] >= c[0] && c[2] >= b[0] && b[3] >= c[1] && c[3] >= b[1])
                    partner.push_back(j);
            }
        });
        // The cells deliver partners in no useful order; sorting restores the ascending j of the
        // double loop.
        std::sort(partner.begin(), partner.end());
        for (int j : partner)
            kreuzung(*m_teile[i], *m_teile[size_t(j)]);
    }
}

void Ansichtsrechner::Rechnen()
{
    TCADBase& sichtbar = *sicher(m_projekt.SichtbareKanten);
    TCADBase& versteckt = *sicher(m_projekt.VerdeckteKanten);
    TCADBase& polygone = *sicher(m_projekt.ViewPolygone);
    // The pieces go before the cut and detail edges, so that no piece remains in a list when the
    // edge it points to is deleted.
    leeren(sichtbar);
    leeren(versteckt);
    leeren(polygone);
    leeren(*sicher(m_projekt.AnsichtSchnittkanten));

    // Areas are taken in whether visible or not; verdecktVon asks for the visibility later. The
    // project's list holds the view polygon, m_polygone only points to it.
    auto polygon = [&](TFlaeche* f) {
        auto* vp = new TViewPolygon(f, m_rect);
        polygone.Add(vp);
        m_polygone.push_back({vp, ebeneVon(*f)});
    };
    for (int g = 0; g < m_projekt.Count(); ++g) {
        TCADBase* gebaeude = m_projekt.Child(g);
        if (!gebaeude)
            continue;
        for (TFlaeche* f : FlaechenIn(*gebaeude))
            polygon(f);
        auto* dach = dynamic_cast<TDach*>(gebaeude);
        TCADBase* teile = dach ? dach->GetDachsystemteile() : nullptr;
        if (!teile)
            continue;
        // A part that is switched off contributes no areas and so hides nothing.
        for (int i = 0; i < teile->Count(); ++i)
            if (auto* teil = dynamic_cast<TDachsystem*>(teile->Child(i)); teil && teil->IsSichtbar())
                TeilFlaechen(*teil, polygon);
    }

    if (m_projekt.TypKanten)
        m_projekt.TypKanten->ForEachKante([this](TKante& k) { baueTeil(&k); });
    if (m_schnitt)
        schnittkanten();
    if (Zeichenmodus != 2) {
        TCADBase& details = *sicher(m_projekt.DetailKanten);
        leeren(details);
        TDetailKanten liste;
        m_projekt.PaintDetails(m_rect, liste);
        if (m_projekt.DrawObjects)
            m_projekt.DrawObjects->PaintDetails(m_rect, liste);
        if (m_projekt.Rinnen)
            m_projekt.Rinnen->PaintDetails(m_rect, liste);
        for (auto& k : liste) {
            // The edge moves into the project's list before its piece is built, because the piece
            // still points to it after the local list is gone.
            TKante* kante = k.release();
            details.Add(kante);
            baueTeil(kante);
        }
    }

    // All pieces must exist before this step, and all crossings before the first piece is split.
    // The polygon grid follows the splitting, since it needs the middles of the final pieces.
    kreuzungen();
    std::vector<TViewKante*> teile2;
    std::vector<Enden> enden2;
    teile2.reserve(m_teile.size());
    enden2.reserve(m_teile.size());
    for (size_t i = 0; i < m_teile.size(); ++i)
        teilen(m_teile[i], m_enden[i], teile2, enden2);
    // The pieces now belong to teile2, and their ends have moved along with them.
    m_teile.clear();
    m_enden.clear();
    if (BoxVorauswahl)
        polygonraster(teile2);
    std::unordered_set<StueckSchluessel, StueckHash> gezeigt;

    for (size_t i = 0; i < teile2.size(); ++i) {
        TViewKante* p = teile2[i];
        // Takes the ownership, so that a piece skipped below is freed at once.
        std::unique_ptr<TViewKante> stueck(p);
        // Pieces shorter than 2 pixels in both directions, such as (10,10)-(11,11), enter neither
        // list. These are often remnants from a crossing close to an end.
        if (std::abs(p->X2 - p->X1) < 2 && std::abs(p->Y2 - p->Y1) < 2)
            continue;
        // A selected edge shows also behind an area, so the user sees what is selected.
        bool zuSichtbar = p->Kante->Selected;
        if (!zuSichtbar && !verdeckt(*p, enden2[i])) {
            // A gutter segment lies on no area: only covering hides it.
            const bool rinne = !p->Kante->Flaeche1 && !p->Kante->Flaeche2 && p->Kante->GetKantentyp() == ktDachrinne;
            const bool einSichtbar = rinne || (p->Kante->Flaeche1 && p->Kante->Flaeche1->GetVisible())
                                     || (p->Kante->Flaeche2 && p->Kante->Flaeche2->GetVisible());
            // Of several uncovered pieces at the same pixels the first one is shown and the later
            // ones go to the hidden list. A selected piece is shown even if its place is taken.
            zuSichtbar = einSichtbar && !gezeigt.count(SchluesselVon(*p));
        }
        if (zuSichtbar)
            gezeigt.insert(SchluesselVon(*p));
        p->SichtbareKante = zuSichtbar;
        (zuSichtbar ? sichtbar : versteckt).Add(stueck.release());
    }
}

} // namespace

// The eye point and the view settings must be set beforehand. The results replace the previous
// ones in the project's lists; without slab faces the whole project is drawn.
void TProjekt::CalcAnsicht(const QRect& rect, TCADBase* schnittFlaechen)
{
    Ansichtsrechner(*this, rect, schnittFlaechen).Rechnen();
}

QString RgbText(TColor farbe)
{
    // Red sits in the lowest byte and the text starts with red, so 0x336699 becomes 996633. Bits
    // above the three bytes are dropped.
    const int r = farbe & 0xFF, g = (farbe >> 8) & 0xFF, b = (farbe >> 16) & 0xFF;
    return QStringLiteral("%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toUpper();
}

void BerechneBildansicht(TProjekt& projekt, int breite, int hoehe)
{
    const QRect rect(0, 0, breite, hoehe);
    // The scale comes first, then the eye point from the middle of the extent, and only then the
    // picture, which depends on both. Augpunkt keeps its new value after the return.
    FitViewScale3D(rect, &projekt, 1.42);
    // The start values are the wrong way round, so that the first real point replaces both.
    RPunkt min{1e13, 1e13, 1e13}, max{-1e13, -1e13, -1e13};
    projekt.GetMinMax(min, max);
    const RPunkt mitte{(min.X + max.X) / 2, (min.Y + max.Y) / 2, (min.Z + max.Z) / 2};
    Augpunkt = SichtAugpunkt(mitte);
    projekt.CalcAnsicht(rect, nullptr);
}

TColor ViewKantenFarbe(const TViewKante& k)
{
    // An edge's own colour wins. Without one, the table by edge type applies if KantenFarbig is
    // set, otherwise black; a piece without an edge is black too.
    TColor farbe = k.Kante ? k.Kante->Farbe : clNone;
    if (farbe == clNone || farbe == clDefault)
        farbe = KantenFarbig && k.Kante ? TColor(KantentypFarben[k.Kante->GetKantentyp()]) : TColor(0);
    return farbe;
}

void TProjekt::WriteViewFile(const QString& datei, int breite, int hoehe, bool mitGebaeudekreisen)
{
    const QRect rect(0, 0, breite, hoehe);
    // Fills SichtbareKanten anew, so the picture computed before is replaced. It also creates the
    // list, which the loop below uses without a check.
    BerechneBildansicht(*this, breite, hoehe);
    QByteArray text = "WIDTH=" + QByteArray::number(breite) + "\r\nHEIGHT=" + QByteArray::number(hoehe) + "\r\n";
    for (int i = 0; i < SichtbareKanten->Count(); ++i) {
        // The cast holds because Rechnen puts nothing but TViewKante objects into this list.
        auto* k = static_cast<TViewKante*>(SichtbareKanten->Items(i));
        // One line per visible piece: colour, start and end in pixels, for example
        // LINE;FF0000;10;20;110;20. Hidden pieces are not written.
        text += QStringLiteral("LINE;%1;%2;%3;%4;%5\r\n")
                    .arg(RgbText(ViewKantenFarbe(*k)))
                    .arg(k->X1)
                    .arg(k->Y1)
                    .arg(k->X2)
                    .arg(k->Y2)
                    .toLatin1();
    }
    if (mitGebaeudekreisen)
        for (int g = 0; g < Count(); ++g) {
            auto* dach = dynamic_cast<TDach*>(Child(g));
            if (!dach || !dach->RefPoint)
                continue;
            // Uses the same rectangle and the view settings left by BerechneBildansicht, so the
            // circles fit the lines.
            const QPoint p = dach->RefPoint->ToScreen(rect);
            text += QStringLiteral("CIRCLE;%1;%2;%3;3\r\n").arg(RgbText(dach->RefPoint->Color)).arg(p.x()).arg(p.y()).toLatin1();
        }
    // The text is complete before the file is touched.
    SaveFileAtomically(datei, text);
}
