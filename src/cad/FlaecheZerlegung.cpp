// The take-off decomposition of plane areas into single areas (the whole
// area, horizontal strips, the outline take-off, ear clipping), the outline
// take-off through the smallest enclosing rectangle, and the area quantity
// built on them.
#include "cad/Flaeche.h"
#include "cad/FlaecheIntern.h"
#include "cad/Polygon.h"
#include "cad/Schnittobjekte.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <utility>

namespace {

// Above 0 while an outline calculation runs: the decompositions of the
// rectangle and its pieces must not start one of their own.
qint32 UmrissZaehler = 0;

} // namespace

bool ZerlegungOhneMeldung = false;
TFlaeche* ZerlegungFuer = nullptr;

namespace {

class UmrissKlammer {
public:
    UmrissKlammer() { ++UmrissZaehler; }
    ~UmrissKlammer() { --UmrissZaehler; }
    UmrissKlammer(const UmrissKlammer&) = delete;
    UmrissKlammer& operator=(const UmrissKlammer&) = delete;
};

TPunkt* eckeBei(const TFlaeche& f, int i)
{
    const int n = f.Count();
    return f.Punkt(((i % n) + n) % n);
}

TPunkt* nach(const TFlaeche& f, const TPunkt* p)
{
    return dynamic_cast<TPunkt*>(f.GetNext(p));
}

TPunkt* vor(const TFlaeche& f, const TPunkt* p)
{
    return dynamic_cast<TPunkt*>(f.GetPrevious(p));
}

PunkteArray positionen(const TCADBase& f)
{
    PunkteArray punkte;
    punkte.reserve(size_t(f.Count()));
    for (int i = 0; i < f.Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(f.Child(i)))
            punkte.push_back(p->GetPosition());
    return punkte;
}

} // namespace

std::unique_ptr<TFlaeche> KloneOhneFehlflaechen(TFlaeche& f)
{
    std::unique_ptr<TCADBase> fehl = std::exchange(f.Fehlflaechen, std::make_unique<TCADBase>());
    struct Zurueck {
        TFlaeche& f;
        std::unique_ptr<TCADBase>& fehl;
        ~Zurueck() { f.Fehlflaechen = std::move(fehl); }
    } zurueck{f, fehl};
    return std::unique_ptr<TFlaeche>(static_cast<TFlaeche*>(f.Clone()));
}

namespace {

std::unique_ptr<TPolygon> neuesPolygon(std::span<const RPunkt> punkte, TFlaeche* flaeche)
{
    auto t = std::make_unique<TPolygon>(punkte, flaeche);
    if (t->Count() == 0)
        return nullptr;
    return t;
}

// --- strips ------------------------------------------------------------------------------------

class Streifen {
public:
    Streifen(TFlaeche& flaeche, int k) : m_f(flaeche), m_w(KloneOhneFehlflaechen(flaeche)) { m_k = k; }

    std::unique_ptr<TCADBase> zerlegen();

private:
    enum class Stueck { Keins, Leer, Behalten };
    Stueck stueck(std::initializer_list<RPunkt> ecken);
    bool istStreifenpunkt(const TPunkt* q) const;
    void entferne(TPunkt* p) { m_w->RemoveAndFree(p); }

    TFlaeche& m_f;
    std::unique_ptr<TFlaeche> m_w;
    std::unique_ptr<TCADBase> m_stuecke = std::make_unique<TCADBase>();
    int m_k;
    TPunkt* m_c = nullptr;
    TPunkt* m_p = nullptr;
    RPunkt m_start;
    double m_e = 0;
};

Streifen::Stueck Streifen::stueck(std::initializer_list<RPunkt> ecken)
{
    PunkteArray punkte;
    const double f = M_PI / 180.0;
    for (RPunkt p : ecken) {
        p = DrehePosition(p, RPunkt{}, 0, 0, -m_e * f);
        p = DrehePosition(p, RPunkt{}, m_f.Alpha * f, m_f.Beta * f, m_f.Gamma * f);
        punkte.push_back({p.X + m_start.X, p.Y + m_start.Y, p.Z + m_start.Z});
    }
    auto t = neuesPolygon(punkte, &m_f);
    if (!t)
        return Stueck::Keins;
    if (IsEqual(t->GetMenge(true), 0))
        return Stueck::Leer;
    m_stuecke->Add(t.release());
    return Stueck::Behalten;
}

bool Streifen::istStreifenpunkt(const TPunkt* q) const
{
    int anzahl = 0;
    const TPunkt* tiefster = nullptr;
    const double qy = Round4(q->Y);
    for (int i = 0; i < m_w->Count(); ++i) {
        const TPunkt* r = m_w->Punkt(i);
        if (!r || r == m_c || r == m_p || r == q || Round4(r->Y) > qy)
            continue;
        ++anzahl;
        if (!tiefster || r->Y < tiefster->Y)
            tiefster = r;
    }
    if (anzahl > 4)
        return false;
    if (anzahl == 0)
        return true;
    return !(Round4(tiefster->Y) < qy);
}

std::unique_ptr<TCADBase> Streifen::zerlegen()
{
    m_c = m_w->Punkt(m_k);
    m_p = m_c ? vor(*m_w, m_c) : nullptr;
    if (!m_c || !m_p)
        return nullptr;
    m_start = m_c->GetPosition();
    m_e = m_w->GetNeigungAnPunkt(m_c);
    double yMin = 99999999999.0;
    for (int i = 0; i < m_w->Count(); ++i)
        if (TPunkt* r = m_w->Punkt(i); r && r != m_c && r != m_p)
            yMin = std::min(yMin, r->Y);
    if (!(Round4(yMin) > 0))
        return nullptr;

    while (m_w->Count() > 0) {
        if (m_w->Count() < 3)
            break;
        if (m_w->Count() == 3) {
            stueck({eckeBei(*m_w, 0)->GetPosition(), eckeBei(*m_w, 1)->GetPosition(), eckeBei(*m_w, 2)->GetPosition()});
            m_w->Clear();
            break;
        }
        if (m_w->Count() == 4) {
            const PunkteArray vier = positionen(*m_w);
            if (stueck({vier[0], vier[1], vier[2], vier[3]}) != Stueck::Keins) {
                m_w->Clear();
                break;
            }
        }
        TPunkt* nc = nach(*m_w, m_c);
        TPunkt* vp = vor(*m_w, m_p);
        TPunkt* q = istStreifenpunkt(nc) ? nc : istStreifenpunkt(vp) ? vp : nullptr;
        if (!q)
            break;
        const RPunkt qp = q->GetPosition();
        RPunkt v;
        if (q == vp) {
            const RRaumgerade kante = CalcGerade(m_c->GetPosition(), nc->GetPosition());
            if (!IntersectGeraden(kante, CalcGerade(qp, {qp.X - 1, qp.Y, qp.Z}), v))
                break;
            if (stueck({m_c->GetPosition(), v, qp, m_p->GetPosition()}) == Stueck::Keins)
                break;
            entferne(m_p);
            m_p = q;
            m_c->SetPosition(v);
            if (TPunkt* n = nach(*m_w, m_c); n && n != m_c && IsEqual(m_c->Y, n->Y)) {
                entferne(m_c);
                m_c = n;
            }
            if (TPunkt* w = vor(*m_w, m_p); w && w != m_p && IsEqual(m_p->Y, w->Y)) {
                entferne(m_p);
                m_p = w;
            }
        } else {
            const RRaumgerade kante = CalcGerade(vp->GetPosition(), m_p->GetPosition());
            if (!IntersectGeraden(kante, CalcGerade(qp, {qp.X + 1, qp.Y, qp.Z}), v))
                break;
            if (stueck({m_c->GetPosition(), qp, v, m_p->GetPosition()}) == Stueck::Keins)
                break;
            entferne(m_c);
            m_c = q;
            m_p->SetPosition(v);
            if (TPunkt* w = vor(*m_w, m_p); w && w != m_p && IsEqual(m_p->Y, w->Y)) {
                entferne(m_p);
                m_p = w;
            }
            if (TPunkt* n = nach(*m_w, m_c); n && n != m_c && IsEqual(m_c->Y, n->Y)) {
                entferne(m_c);
                m_c = n;
            }
        }
        if (m_w->IndexOf(m_c) < 0 || m_w->IndexOf(m_p) < 0)
            break;
    }
    if (m_w->Count() != 0)
        return nullptr;
    return std::move(m_stuecke);
}

// A strip decomposition from corner k fails at once unless every other
// corner lies above the edge that ends at k once the strip frame is set up
// (Streifen::zerlegen, through GetNeigungAnPunkt). The same moves and turns
// on the positions alone, so that no copy of the area is made for it.
bool streifenVergeblich(const TFlaeche& f, const PunkteArray& punkte, int k)
{
    const size_t n = punkte.size(), ik = size_t(k), ip = (ik + n - 1) % n;
    PunkteArray rahmen = punkte;
    PunkteFlachlegen(rahmen, punkte[ik], f.Alpha, f.Beta, f.Gamma, ip);
    double yMin = 99999999999.0;
    for (size_t i = 0; i < n; ++i)
        if (i != ik && i != ip)
            yMin = std::min(yMin, rahmen[i].Y);
    return !(Round4(yMin) > 0);
}

// --- triangles ---------------------------------------------------------------------------------

bool diagonaleGesperrt(const TFlaeche& w, const TPunkt* p, const TPunkt* n)
{
    const RRaumgerade diagonale = CalcGerade(p->GetPosition(), n->GetPosition());
    for (int i = 0; i < w.Count(); ++i) {
        const TPunkt* a = w.Punkt(i);
        const TPunkt* b = eckeBei(w, i + 1);
        RPunkt x;
        if (!a || !b || !IntersectGeraden(diagonale, CalcGerade(a->GetPosition(), b->GetPosition()), x))
            continue;
        if (IsPunktZwischen(x, p->GetPosition(), n->GetPosition())
            && IsPunktZwischen(x, a->GetPosition(), b->GetPosition()))
            return true;
    }
    return !const_cast<TFlaeche&>(w).PunktInFlaeche(p->GetMitte(n), false);
}

std::unique_ptr<TCADBase> dreieckZerlegung(TFlaeche& flaeche)
{
    std::unique_ptr<TFlaeche> w = KloneOhneFehlflaechen(flaeche);
    for (int i = 0; i < w->Count();) {
        TPunkt* c = w->Punkt(i);
        if (w->Count() > 2 && c && c->IsBetween(eckeBei(*w, i - 1), eckeBei(*w, i + 1)))
            w->RemoveAndFree(c);
        else
            ++i;
    }
    auto stuecke = std::make_unique<TCADBase>();
    TPunkt* c = w->Punkt(0);
    for (;;) {
        if (w->Count() <= 3) {
            const PunkteArray rest = positionen(*w);
            stuecke->Add(new TPolygon(rest, &flaeche));
            return stuecke;
        }
        TPunkt* p = vor(*w, c);
        TPunkt* n = nach(*w, c);
        if (!diagonaleGesperrt(*w, p, n)) {
            const PunkteArray dreieck{p->GetPosition(), c->GetPosition(), n->GetPosition()};
            stuecke->Add(new TPolygon(dreieck, &flaeche));
            w->RemoveAndFree(c);
            c = w->Punkt(0);
            continue;
        }
        c = n;
        if (c == w->Punkt(0))
            return nullptr;
    }
}

// --- convex hull -------------------------------------------------------------------------------

float winkelGrad(const TVector3f& a, const TVector3f& b)
{
    const float la = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    const float lb = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
    float c = (a.x * b.x + a.y * b.y + a.z * b.z) / (la * lb);
    c = std::clamp(c, -1.0f, 1.0f);
    return float(std::acos(c) * 180.0 / M_PI);
}

TVector3f differenz(const RPunkt& a, const RPunkt& b)
{
    return {float(a.X - b.X), float(a.Y - b.Y), float(a.Z - b.Z)};
}

// --- coverage ----------------------------------------------------------------------------------

// m²: what the pieces of a decomposition may miss of the outline (or add to
// it), beside a part in ten million of its area: the cuts of the strips and
// the outline take-off meet their edges within the model's tolerance.
constexpr double Deckungsrest = 1e-4;

// Corners: the outline take-off cuts the rectangle along every edge of a
// larger outline, in a time that grows with the cube of their number, and
// then decomposes as many remainders as a triangulation makes pieces; and
// the strips from every corner and the triangulation that starts again at
// the first corner after each ear take as long. Beyond it the strips start
// from the first few corners that may carry them, no outline take-off runs
// and the broadest ears give the triangles.
constexpr int Umrissgrenze = 100;
constexpr int Streifenversuche = 4;

// m: the point tests of the strips, the outline take-off and the
// triangulation run in single precision on coordinates turned about the
// origin, which far out (surveyed coordinates) lose the model's tolerance;
// an area whose first corner lies farther out is decomposed on a copy moved
// to the origin.
constexpr double Nahbereich = 100;

// Newell's normal of n corners (ecke(i, p) gives the position of the i-th,
// false for none), taken from the first one: far from the origin the sums
// keep their digits.
template <class Ecke>
RPunkt newell(size_t n, Ecke ecke)
{
    RPunkt s{0, 0, 0}, o, a, b;
    if (n == 0 || !ecke(0, o))
        return s;
    for (size_t i = 0; i < n; ++i) {
        if (!ecke(i, a) || !ecke((i + 1) % n, b))
            continue;
        const double ax = a.X - o.X, ay = a.Y - o.Y, az = a.Z - o.Z;
        const double bx = b.X - o.X, by = b.Y - o.Y, bz = b.Z - o.Z;
        s.X += (ay - by) * (az + bz);
        s.Y += (az - bz) * (ax + bx);
        s.Z += (ax - bx) * (ay + by);
    }
    return s;
}

RPunkt newell(std::span<const RPunkt> p)
{
    return newell(p.size(), [&p](size_t i, RPunkt& q) {
        q = p[i];
        return true;
    });
}

double laenge(const RPunkt& v)
{
    return std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
}

// The outline's area in its plane.
double inhalt(std::span<const RPunkt> p)
{
    return 0.5 * laenge(newell(p));
}

// What the pieces count in the take-off before its rounding: each by the
// formula of its kind, so that a piece whose corners are no true triangle,
// rectangle or trapezoid of its kind counts what the take-off makes of it.
double formelSumme(const TCADBase& stuecke)
{
    double summe = 0;
    for (int i = 0; i < stuecke.Count(); ++i)
        if (const auto* t = dynamic_cast<const TPolygon*>(stuecke.Child(i)))
            summe += t->Formelwert();
    return summe;
}

// What the take-off of an area counts before its rounding, as
// TFlaeche::GetMenge takes it: its pieces, the rectangle of its outline
// take-off less the remainders, or its own area where it has no pieces.
double gezaehlt(TFlaeche& f);

double umrissGezaehlt(TFlaeche& umriss)
{
    double summe = gezaehlt(umriss);
    for (TFlaeche* rest : FlaechenIn(*umriss.Fehlflaechen))
        summe -= gezaehlt(*rest);
    return summe;
}

double gezaehlt(TFlaeche& f)
{
    if (f.Count() < 3)
        return 0;
    if (!f.EinzelflaechenGueltig(true) && f.IstUmrissBerechnung())
        return umrissGezaehlt(*f.Umriss);
    const TCADBase* stuecke = f.GetEinzelflaechen();
    if (stuecke->Count() == 0 && f.Schlichtflaeche >= 0)
        return f.Schlichtflaeche;
    return formelSumme(*stuecke);
}

bool deckt(double ist, double soll)
{
    return std::abs(ist - soll) <= Deckungsrest + 1e-7 * soll;
}

bool deckt(const TCADBase* stuecke, double soll)
{
    return stuecke && stuecke->Count() > 0 && deckt(formelSumme(*stuecke), soll);
}

// Pieces whose quantity is 0 are not listed, the smallest first, as long as
// the listed ones still cover the outline: on a dense arc the slivers whose
// figure the take-off rounds to 0 hold together more than the outline may
// miss. The only piece stays.
void ohneLeere(TCADBase& stuecke, double soll)
{
    if (stuecke.Count() < 2)
        return;
    std::vector<std::pair<double, const TQivPersistent*>> leere;
    bool eines = false;
    for (int i = 0; i < stuecke.Count(); ++i)
        if (auto* t = dynamic_cast<TPolygon*>(stuecke.Child(i))) {
            if (IsEqual(t->GetMenge(true), 0))
                leere.emplace_back(t->Formelwert(), t);
            else
                eines = true;
        }
    if (!eines || leere.empty())
        return;
    std::stable_sort(leere.begin(), leere.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    double summe = formelSumme(stuecke);
    std::vector<const TQivPersistent*> weg;
    for (const auto& [wert, stueck] : leere) {
        if (!deckt(summe - wert, soll))
            break;
        summe -= wert;
        weg.push_back(stueck);
    }
    std::sort(weg.begin(), weg.end());
    stuecke.FreeThat([&weg](TQivPersistent* o) { return std::binary_search(weg.begin(), weg.end(), o); });
}

// Ear clipping in the outline's own plane, on positions taken from the first
// corner: the triangulation of the corner objects tests its diagonals in
// single precision on the model's coordinates, and takes the first ear it
// finds, which on a dense arc is a sliver whose height the take-off rounds
// away. This one takes the ear of the greatest height over its longest side
// each time; a simple outline always has an ear. Corners on the line between
// their neighbours go without a piece.
std::unique_ptr<TCADBase> ohrenZerlegung(TFlaeche& flaeche, const PunkteArray& punkte)
{
    const size_t n = punkte.size();
    RPunkt nz = newell(punkte);
    const double ln = laenge(nz);
    if (n < 3 || !(ln > 0))
        return nullptr;
    nz = {nz.X / ln, nz.Y / ln, nz.Z / ln};
    // u, v span the plane with u x v = nz, so the outline runs counter-clockwise.
    RPunkt u = std::abs(nz.X) < 0.9 ? RPunkt{1, 0, 0} : RPunkt{0, 1, 0};
    const double d = u.X * nz.X + u.Y * nz.Y + u.Z * nz.Z;
    u = {u.X - d * nz.X, u.Y - d * nz.Y, u.Z - d * nz.Z};
    const double lu = laenge(u);
    u = {u.X / lu, u.Y / lu, u.Z / lu};
    const RPunkt v{nz.Y * u.Z - nz.Z * u.Y, nz.Z * u.X - nz.X * u.Z, nz.X * u.Y - nz.Y * u.X};
    struct P2 {
        double x, y;
    };
    std::vector<P2> q(n);
    double ausdehnung = 0;
    for (size_t i = 0; i < n; ++i) {
        const RPunkt r{punkte[i].X - punkte[0].X, punkte[i].Y - punkte[0].Y, punkte[i].Z - punkte[0].Z};
        q[i] = {r.X * u.X + r.Y * u.Y + r.Z * u.Z, r.X * v.X + r.Y * v.Y + r.Z * v.Z};
        ausdehnung = std::max({ausdehnung, std::abs(q[i].x), std::abs(q[i].y)});
    }
    // Twice a triangle's area below this is a straight line.
    const double eps = 1e-12 * std::max(1.0, ausdehnung * ausdehnung);
    auto kreuz = [&](size_t a, size_t b, size_t c) {
        return (q[b].x - q[a].x) * (q[c].y - q[a].y) - (q[b].y - q[a].y) * (q[c].x - q[a].x);
    };
    auto abstand2 = [&](size_t a, size_t b) {
        return (q[a].x - q[b].x) * (q[a].x - q[b].x) + (q[a].y - q[b].y) * (q[a].y - q[b].y);
    };
    std::vector<size_t> vor(n), nach(n);
    for (size_t i = 0; i < n; ++i) {
        vor[i] = (i + n - 1) % n;
        nach[i] = (i + 1) % n;
    }
    std::vector<char> weg(n, 0);
    auto gleich = [&](size_t a, size_t b) { return q[a].x == q[b].x && q[a].y == q[b].y; };
    // The worth of corner i as an ear: the triangle's height over its
    // longest side, infinite for a corner on the straight line, below 0 for
    // none (a reflex corner, or another corner in the triangle or on it).
    constexpr double Gerade = std::numeric_limits<double>::infinity();
    auto wert = [&](size_t i) {
        const size_t a = vor[i], c = nach[i];
        const double k = kreuz(a, i, c);
        if (std::abs(k) <= eps)
            return (q[i].x - q[a].x) * (q[c].x - q[i].x) + (q[i].y - q[a].y) * (q[c].y - q[i].y) >= 0 ? Gerade : -1.0;
        if (k < 0)
            return -1.0;
        for (size_t j = nach[c]; j != a; j = nach[j]) {
            if (gleich(j, a) || gleich(j, i) || gleich(j, c))
                continue;
            if (kreuz(a, i, j) >= -eps && kreuz(i, c, j) >= -eps && kreuz(c, a, j) >= -eps)
                return -1.0;
        }
        return k / std::sqrt(std::max({abstand2(a, i), abstand2(i, c), abstand2(c, a)}));
    };
    std::vector<double> werte(n);
    auto alleWerte = [&] {
        for (size_t i = 0; i < n; ++i)
            if (!weg[i])
                werte[i] = wert(i);
    };
    alleWerte();
    auto stuecke = std::make_unique<TCADBase>();
    auto dreieck = [&](size_t a, size_t b, size_t c) {
        if (kreuz(a, b, c) <= eps)
            return;
        const PunkteArray ecken{punkte[a], punkte[b], punkte[c]};
        stuecke->Add(new TPolygon(ecken, &flaeche));
    };
    for (size_t rest = n; rest > 3; --rest) {
        size_t beste = n;
        for (int versuch = 0; versuch < 2 && beste == n; ++versuch) {
            // A removed corner may have been the only one in another's
            // triangle: when no ear is left, every corner is asked again.
            if (versuch == 1)
                alleWerte();
            for (size_t i = 0; i < n; ++i)
                if (!weg[i] && werte[i] >= 0 && (beste == n || werte[i] > werte[beste]))
                    beste = i;
        }
        if (beste == n)
            return nullptr;
        const size_t a = vor[beste], c = nach[beste];
        if (werte[beste] != Gerade)
            dreieck(a, beste, c);
        nach[a] = c;
        vor[c] = a;
        weg[beste] = 1;
        werte[a] = wert(a);
        werte[c] = wert(c);
    }
    size_t letzte = 0;
    while (weg[letzte])
        ++letzte;
    dreieck(vor[letzte], letzte, nach[letzte]);
    return stuecke;
}

} // namespace

// --- driver ------------------------------------------------------------------------------------

TCADBase* TFlaeche::GetEinzelflaechen()
{
    if (!Einzelflaechen)
        ZerlegeInEinzelflaechen(false, true);
    if (!Einzelflaechen)
        Einzelflaechen = std::make_unique<TCADBase>();
    return Einzelflaechen.get();
}

void TFlaeche::ZerlegeInEinzelflaechen(bool nurDreiecke, bool mitUmriss)
{
    auto zerlegt = [this] { Optionen = quint8((Optionen | foZerlegt) & ~(foEinzelflaechenGueltig | foUmrissBerechnung)); };
    try {
        zerlegt();
        Einzelflaechen.reset();
        Schlichtflaeche = -1;
        // Reading a quantity leaves the area as it is (the take-off tree
        // shows its corners): a copy without repeated corners is measured.
        std::unique_ptr<TFlaeche> ohneWiederholte;
        if (Count() > 2 && HatWiederholteEcken())
            ohneWiederholte = KloneOhneFehlflaechen(*this);
        TFlaeche& quelle = ohneWiederholte ? *ohneWiederholte : *this;
        const bool einfach = quelle.IstEinfachesPolygon();
        const PunkteArray punkte = positionen(quelle);
        const double soll = inhalt(punkte);
        if (einfach) {
            if (!nurDreiecke) {
                if (TPunkt* erste = quelle.Count() > 0 ? quelle.Punkt(0) : nullptr)
                    fpv = erste->GetPosition();
                // The whole simple outline as one piece, where its kind's
                // formula measures it: four corners whose sides are only
                // nearly parallel are no trapezoid.
                if (auto t = neuesPolygon(punkte, this); t && deckt(t->Formelwert(), soll)) {
                    Einzelflaechen = std::make_unique<TCADBase>();
                    Einzelflaechen->Add(t.release());
                    Optionen |= foEinzelflaechenGueltig;
                    return;
                }
            }
            zerlegeAmUrsprung(quelle, punkte, soll, nurDreiecke, mitUmriss);
            if (Optionen & foUmrissBerechnung)
                return;
            if (Einzelflaechen) {
                ohneLeere(*Einzelflaechen, soll);
                return;
            }
        }
        // No piece, or none that covers the outline: the take-off keeps the
        // outline's own area and says which area it could not decompose.
        // An area of fewer than three corners (a manual one) has no outline
        // to measure.
        Einzelflaechen = std::make_unique<TCADBase>();
        Schlichtflaeche = quelle.Count() >= 3 ? soll : -1;
        // Named as the tree lists it (its quantity is known by now).
        const QString name = GetMeldename();
        WriteLog(Format(QStringLiteral("Fläche \"%s\" lässt sich nicht in Einzelflächen zerlegen, ihre Menge ist ihr "
                                       "Flächeninhalt aus den Eckpunkten (%.4f qm)"),
                        {name, soll}),
                 llWarnung);
        // An area of no measurable size (the take-off's figures have three
        // decimals) loses nothing, and its user is not asked to look at it.
        if (UmrissZaehler == 0 && !ZerlegungOhneMeldung && soll >= 0.001)
            JournalShowMessage(Format(TranslateFormat(QStringLiteral("Die Fläche \"%s\" lässt sich nicht in Einzelflächen "
                                                                     "zerlegen.\rIhre Menge ist ihr Flächeninhalt aus den "
                                                                     "Eckpunkten: %.3f qm.")),
                                      {name, soll}));
    } catch (const Exception& e) {
        WriteLog(Format(QStringLiteral("CreatePolys Flaeche \"%s\": %s: %s"), {Name, e.ClassName(), e.Message()}),
                 llFehler);
        JournalMessageDlg(
            Format(TranslateFormat(QStringLiteral("Fläche kann nicht in Polygone zerlegt werden:\rGrund: %s")),
                   {e.Message()}),
            TMsgDlgType::mtError, mbOK);
    }
}

void TFlaeche::zerlegeAmUrsprung(TFlaeche& quelle, const PunkteArray& punkte, double soll, bool nurDreiecke,
                                 bool mitUmriss)
{
    // Far out on a copy at the origin, whose pieces come back by the same
    // move as this area's.
    const RPunkt o = punkte[0];
    const bool fern = std::max({std::abs(o.X), std::abs(o.Y), std::abs(o.Z)}) > Nahbereich;
    std::unique_ptr<TFlaeche> verschoben;
    if (fern) {
        verschoben = KloneOhneFehlflaechen(quelle);
        verschoben->Verschieben(-o.X, -o.Y, -o.Z);
    }
    TFlaeche* const arbeit = fern ? verschoben.get() : &quelle;
    const PunkteArray lokal = fern ? positionen(*arbeit) : punkte;
    // The pieces of a copy belong to this area.
    auto zurueck = [&](std::unique_ptr<TCADBase> stuecke) {
        for (int i = 0; arbeit != this && stuecke && i < stuecke->Count(); ++i)
            if (auto* t = dynamic_cast<TPolygon*>(stuecke->Child(i))) {
                if (fern) {
                    t->Verschieben(o.X, o.Y, o.Z);
                    t->HoehenEnde->Verschieben(o.X, o.Y, o.Z);
                    t->HoehenFuss->Verschieben(o.X, o.Y, o.Z);
                }
                t->Besitzerflaeche = this;
            }
        return stuecke;
    };
    if (!nurDreiecke) {
        const bool alleEcken = BoxVorauswahl && int(lokal.size()) == arbeit->Count();
        const int versuche = arbeit->Count() > Umrissgrenze ? Streifenversuche : arbeit->Count();
        for (int k = 0, versucht = 0; k < arbeit->Count() && versucht < versuche; ++k) {
            if (alleEcken && streifenVergeblich(*arbeit, lokal, k))
                continue;
            ++versucht;
            auto kandidat = Streifen(*arbeit, k).zerlegen();
            if (kandidat && (!Einzelflaechen || kandidat->Count() < Einzelflaechen->Count()) && deckt(kandidat.get(), soll))
                Einzelflaechen = std::move(kandidat);
        }
        if (Einzelflaechen) {
            Einzelflaechen = zurueck(std::move(Einzelflaechen));
            Optionen |= foEinzelflaechenGueltig;
            return;
        }
    }
    Optionen |= foZerlegt;
    if (mitUmriss && arbeit->Count() <= Umrissgrenze) {
        // An outline take-off that fails leaves the triangles to measure.
        try {
            arbeit->BerechneUmriss();
        } catch (const Exception& e) {
            WriteLog(Format(QStringLiteral("Fläche \"%s\": Umrissberechnung: %s: %s"), {Name, e.ClassName(), e.Message()}),
                     llFehler);
            arbeit->Optionen &= quint8(~foUmrissBerechnung);
        }
        const bool umriss = (arbeit->Optionen & foUmrissBerechnung) && arbeit->Umriss
                            && deckt(umrissGezaehlt(*arbeit->Umriss), soll);
        Optionen &= quint8(~foUmrissBerechnung);
        if (umriss) {
            if (arbeit != this) {
                Umriss = std::move(arbeit->Umriss);
                if (fern)
                    Umriss->Verschieben(o.X, o.Y, o.Z);
            }
            Optionen |= foUmrissBerechnung;
            return;
        }
    }
    // The triangles of the corner objects where they cover the outline and
    // their rounded quantities come as close to it as the broadest ears'.
    std::unique_ptr<TCADBase> dreiecke = arbeit->Count() <= Umrissgrenze ? dreieckZerlegung(*arbeit) : nullptr;
    if (!deckt(dreiecke.get(), soll))
        dreiecke.reset();
    if (!dreiecke || !deckt(dreiecke->GetMenge(true), soll)) {
        std::unique_ptr<TCADBase> ohren = ohrenZerlegung(*arbeit, lokal);
        if (deckt(ohren.get(), soll)
            && (!dreiecke || std::abs(ohren->GetMenge(true) - soll) < std::abs(dreiecke->GetMenge(true) - soll)))
            dreiecke = std::move(ohren);
    }
    if (dreiecke)
        Einzelflaechen = zurueck(std::move(dreiecke));
}

int TFlaeche::BereinigePunkteMengentreu()
{
    std::unique_ptr<TFlaeche> probe = KloneOhneFehlflaechen(*this);
    if (probe->BereinigePunkte(false) == Count())
        return Count();
    const ScopedChange<bool> still(ZerlegungOhneMeldung, true);
    // Below the take-off's last decimal.
    if (std::abs(probe->GetMenge(true) - GetMenge(true)) > 5e-7)
        return Count();
    return BereinigePunkte(false);
}

bool TFlaeche::IstZerlegt() const
{
    return Optionen & foZerlegt;
}

bool TFlaeche::EinzelflaechenGueltig(bool umrissErlaubt)
{
    if (!IstZerlegt())
        ZerlegeInEinzelflaechen(false, umrissErlaubt);
    return Optionen & foEinzelflaechenGueltig;
}

bool TFlaeche::IstUmrissBerechnung()
{
    if (!IstZerlegt())
        ZerlegeInEinzelflaechen(false, true);
    return (Optionen & foUmrissBerechnung) && Umriss;
}

double TFlaeche::GetMenge(bool immer)
{
    if (Count() < 3 || (!immer && !GetAufmassAusgabe()))
        return 0;
    if (!EinzelflaechenGueltig(true) && IstUmrissBerechnung())
        return Umriss->GetMenge(true) - Umriss->Fehlflaechen->GetMenge(true);
    TCADBase* einzelflaechen = GetEinzelflaechen();
    if (einzelflaechen->Count() == 0 && Schlichtflaeche >= 0)
        return Schlichtflaeche;
    return einzelflaechen->GetMenge(true);
}

// --- outline take-off --------------------------------------------------------------------------

std::unique_ptr<TFlaeche> TFlaeche::CreateKonvexeHuelle()
{
    if (Count() < 3)
        return nullptr;
    std::unique_ptr<TFlaeche> h(static_cast<TFlaeche*>(Clone()));
    RPunkt o;
    h->FlachlegenKopie(o);
    PunkteArray lage;
    for (const RPunkt& p : positionen(*h))
        if (std::none_of(lage.begin(), lage.end(), [&](const RPunkt& q) { return IsSamePunkt(p, q); }))
            lage.push_back(p);
    std::sort(lage.begin(), lage.end(), [](const RPunkt& a, const RPunkt& b) {
        return a.X < b.X || (a.X == b.X && a.Y < b.Y);
    });
    h->Clear();
    if (lage.empty())
        return nullptr;

    std::vector<int> huelle{int(lage.size()) - 1};
    const int start = huelle.front();
    for (;;) {
        if (int(huelle.size()) > Count())
            break;
        const RPunkt& c = lage[size_t(huelle.back())];
        const RPunkt r = huelle.size() > 1 ? lage[size_t(huelle[huelle.size() - 2])] : RPunkt{c.X + 1, c.Y, c.Z};
        const TVector3f d = differenz(r, c);
        const TVector3f d90{-d.y, d.x, d.z};
        float beste = 360;
        std::vector<int> kandidaten;
        for (int i = 0; i < int(lage.size()); ++i) {
            if (i == huelle.back() || IsSamePunkt(lage[size_t(i)], r))
                continue;
            const TVector3f e = differenz(lage[size_t(i)], c);
            float a = winkelGrad(d, e);
            if (winkelGrad(e, d90) > 90)
                a = 360 - a;
            if (!IsEqual(a, 0) && a < beste) {
                beste = a;
                kandidaten = {i};
            } else if (IsEqual(a, beste)) {
                kandidaten.push_back(i);
            }
        }
        if (kandidaten.empty())
            break;
        std::stable_sort(kandidaten.begin(), kandidaten.end(), [&](int a, int b) {
            return CalcAbstand(lage[size_t(a)], c) < CalcAbstand(lage[size_t(b)], c);
        });
        const int gewaehlt = kandidaten.back();
        if (gewaehlt == start || std::find(huelle.begin(), huelle.end(), gewaehlt) != huelle.end())
            break;
        huelle.push_back(gewaehlt);
    }
    for (auto it = huelle.rbegin(); it != huelle.rend(); ++it)
        h->Add(new TPunkt(lage[size_t(*it)], false));
    h->BereinigePunkte(false);
    // The virtual turns: the hull takes the area's frame back with its corners.
    h->Verschieben(-o.X, -o.Y, 0);
    h->DrehenGradUmUrsprung(Alpha, Beta, Gamma);
    const RPunkt p1 = pt1->GetPosition();
    h->Verschieben(p1.X, p1.Y, p1.Z);
    return h;
}

std::unique_ptr<TFlaeche> TFlaeche::CreateUmriss()
{
    std::unique_ptr<TFlaeche> h = CreateKonvexeHuelle();
    if (!h)
        return nullptr;
    std::unique_ptr<TFlaeche> bestes;
    double kleinste = 2147483647.0;
    for (int k = 0; k < h->Count(); ++k) {
        const TPunkt* ecke = h->Punkt(k);
        if (!ecke)
            continue;
        std::unique_ptr<TFlaeche> flach(static_cast<TFlaeche*>(h->Clone()));
        const double a = flach->GetNeigungAnPunkt(flach->Punkt(k));
        RPunkt min, max;
        InitMinMax(min, max);
        flach->GetMinMax(min, max);
        const RPunkt ecken[] = {{min.X, min.Y, 0}, {min.X, max.Y, 0}, {max.X, max.Y, 0}, {max.X, min.Y, 0}};
        auto rechteck = CreateFromArray<TFlaeche>(ecken, ftUnbekannt, itNone, 0);
        rechteck->DrehenGradUmUrsprung(0, 0, -a);
        rechteck->DrehenGradUmUrsprung(Alpha, 0, 0);
        rechteck->DrehenGradUmUrsprung(0, 0, Gamma);
        rechteck->Verschieben(ecke->X, ecke->Y, ecke->Z);
        rechteck->CalcLage(false);
        const double menge = rechteck->GetMenge(true);
        if (menge < kleinste) {
            kleinste = menge;
            bestes = std::move(rechteck);
        }
    }
    return bestes;
}

void TFlaeche::BerechneUmriss()
{
    Optionen &= quint8(~foUmrissBerechnung);
    if (UmrissZaehler > 0)
        return;
    UmrissKlammer klammer;
    Umriss = CreateUmriss();
    if (!Umriss)
        return;
    TCADBase kanten;
    for (int i = 0; i < Count(); ++i) {
        const TPunkt* a = Punkt(i);
        const TPunkt* b = eckeBei(*this, i + 1);
        if (!a || !b)
            continue;
        auto* kante = new TSchnittkante;
        kante->Anfang->SetPosition(a->GetPosition());
        kante->Ende->SetPosition(b->GetPosition());
        kante->Flaeche1 = this;
        kante->Flaeche2 = Umriss.get();
        kanten.Add(kante);
    }
    std::unique_ptr<TCADBase> stuecke = Umriss->SchneideMit(&kanten);
    stuecke->FreeThat([this](TQivPersistent* o) {
        auto* stueck = dynamic_cast<TFlaeche*>(o);
        return stueck && PunktImInneren(stueck->GetInnenpunkt(), false);
    });
    for (int i = 0; i < stuecke->Count(); ++i)
        if (auto* stueck = dynamic_cast<TFlaeche*>(stuecke->Child(i)); stueck && !stueck->EinzelflaechenGueltig(false))
            return;
    for (int i = 0; i < stuecke->Count(); ++i)
        if (auto* stueck = dynamic_cast<TFlaeche*>(stuecke->Child(i))) {
            PunkteArray punkte;
            stueck->GetPunkteArray(punkte);
            Umriss->Fehlflaechen->Add(CreateFromArray<TFehlFlaeche>(punkte, stueck->Typ, itFehl, 0).release());
        }
    if (Umriss->GetMenge(true) - Umriss->Fehlflaechen->GetMenge(true) > 0)
        Optionen |= foUmrissBerechnung;
}
