// Splitting a plane area along intersection edges into pieces, closed rings
// inside it becoming cut-outs. A sequence of passes over a working list of
// edge clones and over a rest outline that shrinks as pieces are cut off.
#include "cad/Flaeche.h"
#include "cad/FlaecheIntern.h"
#include "cad/Flachdachflaeche.h"
#include "cad/Modellhilfen.h"
#include "cad/Schnittobjekte.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Kante = TSchnittkante;

// The cast is unchecked: the list may hold nothing but cut edges. sammeln filters by type, and
// tStoesse adds edges it made itself.
Kante* kanteBei(const TCADBase& liste, int i)
{
    return static_cast<Kante*>(liste.Items(i));
}

TPunkt* nach(const TFlaeche& f, const TPunkt* p)
{
    return dynamic_cast<TPunkt*>(f.GetNext(p));
}

TPunkt* vor(const TFlaeche& f, const TPunkt* p)
{
    return dynamic_cast<TPunkt*>(f.GetPrevious(p));
}

// A null on either side gives false, so callers can pass a missing neighbour without a test of
// their own.
bool bei(const TPunkt* a, const TPunkt* b)
{
    return a && b && a->SameAs(b);
}

// The passes ask for the ends separately with bei, because an end on a corner and an end within a
// side are often treated differently.
bool zwischen(const TPunkt* p, const TPunkt* a, const TPunkt* b)
{
    return p && a && b && p->IsBetween(a, b);
}

// Far from the edge a b: neither between its ends nor at one of them
// (both need the point within 1e-4 of the edge's box).
bool fern(const TPunkt* p, const RPunkt& a, const RPunkt& b)
{
    // A cheap box test ahead of the exact ones. Its margin of 1e-3 is wider than the 1e-4 they
    // work with, so it sorts out no real hit. A null point is not far; zwischen and bei then
    // reject it.
    return p && StreckenboxenGetrennt(p->GetPosition(), p->GetPosition(), a, b, 1e-3);
}

TPunkt* anderes(const Kante* k, const TPunkt* p)
{
    return k->GetAnderenPunkt(p);
}

// A clone of the source without corners.
std::unique_ptr<TFlaeche> leererKlon(TFlaeche& quelle)
{
    // The clone brings the source's other properties along, cut-outs included. ringe clears those
    // at once, abschluss clears them for the finished pieces.
    std::unique_ptr<TFlaeche> k(static_cast<TFlaeche*>(quelle.Clone()));
    k->Clear();
    return k;
}

int index(const TFlaeche& f, const TPunkt* p)
{
    return f.IndexOf(p);
}

// Inserts a new point at the position after the corner `nach` (none: at the end).
TPunkt* einfuegenNach(TFlaeche& f, const TPunkt* nachEcke, const RPunkt& pos)
{
    auto* p = new TPunkt(pos, false);
    // The new point is returned so that a caller can pass it as the next predecessor and insert a
    // whole run in order. With a null corner, i is the last index and the point is appended.
    const int i = nachEcke ? index(f, nachEcke) : f.Count() - 1;
    f.Insert(i + 1, p);
    return p;
}

// Removes repeated corners, the earlier one going.
void entferneDoppelte(TFlaeche& f)
{
    // Corners need not be neighbours to count as repeated: A B C A becomes B C A, which is the
    // same ring with another start. After a deletion i stays, since the next corner has moved into
    // its place.
    for (int i = 0; i < f.Count();) {
        TPunkt* p = f.Punkt(i);
        bool doppelt = false;
        for (int j = i + 1; j < f.Count() && p; ++j)
            if (bei(p, f.Punkt(j)))
                doppelt = true;
        if (doppelt)
            f.DeleteAndFree(i);
        else
            ++i;
    }
}

// Newell's normal of the corners, twice the area long.
RPunkt newell(const TFlaeche& f)
{
    // The sum works for concave outlines too. The square (0,0) (2,0) (2,2) (0,2) gives Z = 8 for
    // an area of 4, positive because it runs counter-clockwise seen from above; inhaltVon
    // therefore halves the length.
    RPunkt n{0, 0, 0};
    const int k = f.Count();
    for (int i = 0; i < k; ++i) {
        const TPunkt* a = f.Punkt(i);
        const TPunkt* b = f.Punkt((i + 1) % k);
        n.X += (a->Y - b->Y) * (a->Z + b->Z);
        n.Y += (a->Z - b->Z) * (a->X + b->X);
        n.Z += (a->X - b->X) * (a->Y + b->Y);
    }
    return n;
}

// --- the cut as a net of edges --------------------------------------------------------------------

// A cut edge by its ends.
struct Strecke {
    RPunkt a, b;
};

// The outline and the cut edges as one net in the area's plane: every edge
// split where a corner of another lies on it or another crosses it, loose
// ends dropped, and the meshes of the net are the pieces. Where the passes
// below find no way (a pocket inside a pocket, edges that end on the middle
// of another), this one does: it only asks which edges bound which mesh.
class Netz {
public:
    // The constructor does all the preparation: nodes, crossings, splitting and dropping. maschen
    // then reads the meshes from the finished edge list and adds to it only where a mesh must be
    // divided.
    Netz(const TFlaeche& f, const std::vector<Strecke>& kanten);
    // The meshes' corners, each run as the outline runs; false when the
    // edges enclose no mesh or the meshes do not make up the outline.
    bool maschen(std::vector<std::vector<RPunkt>>& ergebnis);

private:
    // Gives the index of a known position or appends a new one. Equal positions thus share one
    // index, and everything after it compares plain numbers instead of coordinates. An index stays
    // valid because nodes are never removed.
    int knoten(const RPunkt& p)
    {
        for (size_t i = 0; i < m_lage.size(); ++i)
            if (IsSamePunkt(m_lage[i], p))
                return int(i);
        m_lage.push_back(p);
        return int(m_lage.size()) - 1;
    }
    // The position in the plane of the projection.
    double u(int k) const { return m_lage[size_t(k)].*m_u; }
    double v(int k) const { return m_lage[size_t(k)].*m_v; }
    // Where the lines p-q and a-b meet, as fractions along each; none when parallel.
    std::optional<std::pair<double, double>> treffen(int p, int q, int a, int b) const
    {
        // Solves p + t(q-p) = a + w(b-a) by cross products. For p=(0,0), q=(4,0), a=(1,-1),
        // b=(1,1) the denominator is 8, t is 2/8 = 0.25 and w is 4/8 = 0.5. The fractions are not
        // limited to 0..1; each caller checks the range it needs.
        const double rx = u(q) - u(p), ry = v(q) - v(p), sx = u(b) - u(a), sy = v(b) - v(a);
        const double nenner = rx * sy - ry * sx;
        if (std::abs(nenner) < 1e-12)
            return std::nullopt;
        return std::pair{((u(a) - u(p)) * sy - (v(a) - v(p)) * sx) / nenner,
                         ((u(a) - u(p)) * ry - (v(a) - v(p)) * rx) / nenner};
    }
    void kreuzungen();
    void teilen();
    void ohneLoseEnden();
    void ohneFreieTeile();
    bool maschenIn(std::vector<std::vector<int>>& ergebnis) const;
    bool sehneIn(const std::vector<int>& masche, size_t erste, size_t zweite);

    // The two coordinates that u and v read. X and Y fit an area whose normal points mainly along
    // Z; the constructor swaps them for steeper areas before the first use of u or v.
    double RPunkt::*m_u = &RPunkt::X;
    double RPunkt::*m_v = &RPunkt::Y;
    double m_umriss = 0; // the outline's signed area in the projection
    // The outline's true length in space. It scales the tolerance with which maschenIn compares
    // areas.
    double m_umfang = 0;
    std::vector<RPunkt> m_lage;
    // The outline's nodes in order, without direct repeats. They are the starting points of the
    // search in ohneFreieTeile.
    std::vector<int> m_umrissecken;
    // Outline and cut edges as given, still crossing and overlapping. teilen turns them into
    // m_kanten.
    std::vector<std::pair<int, int>> m_roh;
    std::vector<std::pair<int, int>> m_kanten; // each edge once
};

Netz::Netz(const TFlaeche& f, const std::vector<Strecke>& kanten)
{
    // Projected along the largest part of the normal: no area folds.
    const RPunkt nrm = newell(f);
    // The coordinate with the largest normal part is left out. The pairs Y,Z and Z,X and X,Y
    // follow each other cyclically, so the sign of the projected area agrees with the sign of the
    // part left out.
    const double nx = std::abs(nrm.X), ny = std::abs(nrm.Y), nz = std::abs(nrm.Z);
    if (nx >= ny && nx >= nz)
        m_u = &RPunkt::Y, m_v = &RPunkt::Z;
    else if (ny >= nz)
        m_u = &RPunkt::Z, m_v = &RPunkt::X;
    const int n = f.Count();
    std::vector<int> ecken;
    for (int i = 0; i < n; ++i)
        if (const int k = knoten(f.Punkt(i)->GetPosition()); ecken.empty() || ecken.back() != k)
            ecken.push_back(k);
    // The closing side would have length 0 if the last corner repeated the first, so such corners
    // go as well.
    while (ecken.size() > 1 && ecken.front() == ecken.back())
        ecken.pop_back();
    m_umrissecken = ecken;
    for (size_t i = 0; i < ecken.size(); ++i) {
        const int a = ecken[i], b = ecken[(i + 1) % ecken.size()];
        // Shoelace sum: the sign tells which way the outline runs in the projection. maschen needs
        // it to hand the pieces back in the same direction.
        m_umriss += (u(a) * v(b) - u(b) * v(a)) / 2;
        m_umfang += CalcAbstand(m_lage[size_t(a)], m_lage[size_t(b)]);
        m_roh.emplace_back(a, b);
    }
    for (const Strecke& s : kanten)
        if (const int a = knoten(s.a), b = knoten(s.b); a != b)
            m_roh.emplace_back(a, b);
    // The order matters. kreuzungen adds the nodes at which teilen splits; loose ends show only on
    // split edges, because before that an edge may run past its last junction. Free parts go last,
    // so that what remains hangs together with the outline.
    kreuzungen();
    teilen();
    ohneLoseEnden();
    ohneFreieTeile();
}

// Where two edges cross between their ends, a corner of both.
void Netz::kreuzungen()
{
    const size_t n = m_roh.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            const auto [a, b] = m_roh[i];
            const auto [c, d] = m_roh[j];
            // Edges that share a node already meet there and need no further corner.
            if (a == c || a == d || b == c || b == d)
                continue;
            const auto bei = treffen(a, b, c, d);
            if (!bei)
                continue;
            const auto [t, w] = *bei;
            // Only a crossing strictly within both edges is new. Where an end touches the other
            // edge, that end is a node already and teilen finds it.
            if (t <= 0 || t >= 1 || w <= 0 || w >= 1)
                continue;
            const RPunkt &pa = m_lage[size_t(a)], &pb = m_lage[size_t(b)];
            // The position is taken along a-b in space, not in the projection. It is fully
            // computed before knoten may enlarge m_lage, which would make pa and pb invalid; they
            // are not used after the call.
            knoten({pa.X + t * (pb.X - pa.X), pa.Y + t * (pb.Y - pa.Y), pa.Z + t * (pb.Z - pa.Z)});
        }
}

// Each edge split at the corners on it; an edge given twice is one.
void Netz::teilen()
{
    for (const auto& [a, b] : m_roh) {
        const RPunkt &pa = m_lage[size_t(a)], &pb = m_lage[size_t(b)];
        // In the projection first: most corners lie far from the edge.
        const double du = u(b) - u(a), dv = v(b) - v(a), l = std::hypot(du, dv);
        std::vector<std::pair<double, int>> auf;
        for (size_t k = 0; k < m_lage.size(); ++k) {
            if (int(k) == a || int(k) == b)
                continue;
            const double ku = u(int(k)) - u(a), kv = v(int(k)) - v(a);
            // Divided by l, these are distances in the projection: more than 0.01 beside the line,
            // or more than 0.01 beyond an end. Projecting never lengthens a distance, so this
            // coarse filter leaves the decision to IsPunktZwischen, which works in space.
            if (std::abs(ku * dv - kv * du) > 1e-2 * l || ku * du + kv * dv < -1e-2 * l
                || ku * du + kv * dv > l * l + 1e-2 * l)
                continue;
            if (IsPunktZwischen(m_lage[k], pa, pb))
                auf.emplace_back(CalcAbstand(pa, m_lage[k]), int(k));
        }
        std::sort(auf.begin(), auf.end());
        int von = a;
        // The end b is appended after sorting; its distance of 0 would otherwise bring it to the
        // front. With node 5 at distance 1 and node 4 at distance 3, the edge 0-1 becomes 0-5,
        // 5-4, 4-1.
        auf.emplace_back(0, b);
        for (const auto& [abstand, k] : auf) {
            // The smaller index goes first, so that an edge given in the opposite direction is
            // recognised as the same one. A cut along the outline thus adds nothing.
            const std::pair<int, int> kante{std::min(von, k), std::max(von, k)};
            if (von != k && std::find(m_kanten.begin(), m_kanten.end(), kante) == m_kanten.end())
                m_kanten.push_back(kante);
            von = k;
        }
    }
}

void Netz::ohneLoseEnden()
{
    // Dropping an edge can leave its neighbour loose, so the degrees are counted anew each round.
    // A chain of three edges that hangs on the outline by one end disappears from its free end in
    // three rounds. Closed rings keep degree 2 and stay.
    for (bool weiter = true; weiter;) {
        weiter = false;
        std::vector<int> grad(m_lage.size(), 0);
        for (const auto& [a, b] : m_kanten)
            ++grad[size_t(a)], ++grad[size_t(b)];
        const auto lose = [&](const std::pair<int, int>& k) { return grad[size_t(k.first)] < 2 || grad[size_t(k.second)] < 2; };
        if (std::any_of(m_kanten.begin(), m_kanten.end(), lose)) {
            m_kanten.erase(std::remove_if(m_kanten.begin(), m_kanten.end(), lose), m_kanten.end());
            weiter = true;
        }
    }
}

// Edges that nowhere reach the outline cut nothing, as in the passes.
void Netz::ohneFreieTeile()
{
    // A flood fill from the outline's nodes along the edges in both directions. Each node enters
    // the open list once at most after the start, because it is marked when it is added.
    std::vector<char> erreicht(m_lage.size(), 0);
    std::vector<int> offen = m_umrissecken;
    for (int k : offen)
        erreicht[size_t(k)] = 1;
    while (!offen.empty()) {
        const int k = offen.back();
        offen.pop_back();
        for (const auto& [a, b] : m_kanten)
            for (const auto& [von, nach] : {std::pair{a, b}, std::pair{b, a}})
                if (von == k && !erreicht[size_t(nach)]) {
                    erreicht[size_t(nach)] = 1;
                    offen.push_back(nach);
                }
    }
    // Testing one end is enough: if one node of an edge is reached, so is the other. The net is
    // connected afterwards, and maschenIn relies on that when it accepts a single outside.
    m_kanten.erase(std::remove_if(m_kanten.begin(), m_kanten.end(),
                                  [&](const std::pair<int, int>& k) { return !erreicht[size_t(k.first)]; }),
                   m_kanten.end());
}

bool Netz::maschenIn(std::vector<std::vector<int>>& ergebnis) const
{
    ergebnis.clear();
    // An outline without area in the projection has no inside to compare with.
    if (std::abs(m_umriss) < 1e-12)
        return false;
    // The directed edges of each node.
    std::vector<std::vector<int>> ab(m_lage.size());
    std::vector<std::pair<int, int>> gerichtet;
    // Each edge is entered once per direction, since it can bound one mesh on either side. ab
    // lists for each node the directed edges that leave it.
    for (const auto& [a, b] : m_kanten) {
        ab[size_t(a)].push_back(int(gerichtet.size()));
        gerichtet.emplace_back(a, b);
        ab[size_t(b)].push_back(int(gerichtet.size()));
        gerichtet.emplace_back(b, a);
    }
    // A mesh lies on the left of its edges: at each node the walk takes the
    // first edge clockwise from the way back.
    auto weiter = [&](int kante) {
        const auto [a, b] = gerichtet[size_t(kante)];
        if (ab[size_t(b)].size() == 1)
            return ab[size_t(b)].front();
        // The direction back to where the walk came from. Arriving eastwards it is 180 degrees;
        // leaving to the north (90) gives an angle of 90, straight on (0) gives 180. The smaller
        // one wins, so the walk turns left and stays around the nearest mesh.
        const double zurueck = std::atan2(v(a) - v(b), u(a) - u(b));
        int beste = -1;
        double kleinster = 0;
        for (int k : ab[size_t(b)]) {
            const int c = gerichtet[size_t(k)].second;
            double winkel = zurueck - std::atan2(v(c) - v(b), u(c) - u(b));
            // The way back itself gives 0 and is raised to a full turn. It is thereby the last
            // choice instead of the first.
            while (winkel <= 1e-12)
                winkel += 2 * M_PI;
            if (beste < 0 || winkel < kleinster)
                beste = k, kleinster = winkel;
        }
        return beste;
    };
    std::vector<char> genommen(gerichtet.size(), 0);
    int aussen = 0;
    double summe = 0;
    for (size_t start = 0; start < gerichtet.size(); ++start) {
        if (genommen[start])
            continue;
        std::vector<int> masche;
        double inhalt = 0;
        // Following weiter from a directed edge leads back to that edge, and marking each one on
        // the way makes it belong to exactly one run. The signed area is summed along with it.
        for (int k = int(start); !genommen[size_t(k)];) {
            genommen[size_t(k)] = 1;
            const auto [a, b] = gerichtet[size_t(k)];
            masche.push_back(a);
            inhalt += (u(a) * v(b) - u(b) * v(a)) / 2;
            if ((k = weiter(k)) < 0)
                return false;
        }
        // Meshes run counter-clockwise and have a positive area; the run around the net's outside
        // is clockwise and negative. A second such run means that the net falls apart, and the
        // meshes could then not be trusted to be whole.
        if (inhalt <= 0) {
            // The net's outside; there is one.
            if (++aussen > 1)
                return false;
            continue;
        }
        summe += inhalt;
        ergebnis.push_back(std::move(masche));
    }
    // The meshes must fill the outline. The allowed difference is a strip of 1e-4 along the
    // outline's length, so a perimeter of 40 permits about 0.004.
    return !ergebnis.empty() && std::abs(summe - std::abs(m_umriss)) <= 1e-4 * m_umfang + 1e-9;
}

// The mesh passes a node twice: one part of it hangs on the rest at that
// node only, as a hole that touches the outline. An edge from a node of the
// one part to a node of the other, inside the mesh and across no edge,
// makes two meshes of it.
bool Netz::sehneIn(const std::vector<int>& masche, size_t erste, size_t zweite)
{
    // Even-odd test: counts how many sides of the mesh lie to the right of the point at its
    // height. The first condition also rules out sides with equal v, so the division is never by
    // zero.
    auto drinnen = [&](double px, double py) {
        bool innen = false;
        for (size_t i = 0; i < masche.size(); ++i) {
            const int a = masche[i], b = masche[(i + 1) % masche.size()];
            if ((v(a) > py) != (v(b) > py) && px < u(a) + (py - v(a)) / (v(b) - v(a)) * (u(b) - u(a)))
                innen = !innen;
        }
        return innen;
    };
    // Edges at p or q touch the chord there in any case and are skipped. The midpoint test is
    // still needed: a chord that crosses nothing may run outside the mesh.
    auto frei = [&](int p, int q) {
        for (const auto& [a, b] : m_kanten) {
            if (a == p || b == p || a == q || b == q)
                continue;
            const auto bei = treffen(p, q, a, b);
            if (bei && bei->first >= 0 && bei->first <= 1 && bei->second >= 0 && bei->second <= 1)
                return false;
        }
        return drinnen((u(p) + u(q)) / 2, (v(p) + v(q)) / 2);
    };
    const int doppelt = masche[erste];
    std::vector<std::tuple<double, int, int>> kandidaten;
    // One end comes from the run between the two visits, the other from the rest. In 0 1 2 5 6 7 2
    // 3 the node 2 repeats; the ends are then taken from 5 6 7 and from 0 1 3. Node 2 itself would
    // not join the two parts anywhere new.
    for (size_t i = erste + 1; i < zweite; ++i)
        for (size_t k = 0; k < masche.size(); ++k)
            if ((k < erste || k > zweite) && masche[i] != doppelt && masche[k] != doppelt && masche[i] != masche[k])
                kandidaten.emplace_back(std::hypot(u(masche[k]) - u(masche[i]), v(masche[k]) - v(masche[i])), masche[i],
                                        masche[k]);
    // The shortest chord that is free wins. It becomes an ordinary edge, so both new meshes share
    // it and the sum of the areas is unchanged.
    std::sort(kandidaten.begin(), kandidaten.end());
    for (const auto& [abstand, p, q] : kandidaten) {
        const std::pair<int, int> sehne{std::min(p, q), std::max(p, q)};
        if (std::find(m_kanten.begin(), m_kanten.end(), sehne) == m_kanten.end() && frei(p, q)) {
            m_kanten.push_back(sehne);
            return true;
        }
    }
    return false;
}

bool Netz::maschen(std::vector<std::vector<RPunkt>>& ergebnis)
{
    ergebnis.clear();
    std::vector<std::vector<int>> maschen;
    // Each round cuts one mesh that passes a node twice; a few are plenty.
    for (int runde = 0; runde < 16; ++runde) {
        // The meshes are read anew each round, since the chord added in the round before has
        // changed the net.
        if (!maschenIn(maschen))
            return false;
        bool geteilt = false;
        for (const std::vector<int>& masche : maschen) {
            for (size_t i = 0; i < masche.size() && !geteilt; ++i)
                if (auto wieder = std::find(masche.begin() + long(i) + 1, masche.end(), masche[i]); wieder != masche.end()) {
                    // Without a chord the mesh would touch itself at that node and not be a simple
                    // polygon, so no result is given at all.
                    if (!sehneIn(masche, i, size_t(wieder - masche.begin())))
                        return false;
                    geteilt = true;
                }
            if (geteilt)
                break;
        }
        if (geteilt)
            continue;
        for (const std::vector<int>& masche : maschen) {
            std::vector<RPunkt> ecken;
            for (int k : masche)
                ecken.push_back(m_lage[size_t(k)]);
            // maschenIn delivers counter-clockwise runs in the projection. For an outline with
            // negative area they are turned to match it.
            if (m_umriss < 0)
                std::reverse(ecken.begin(), ecken.end());
            ergebnis.push_back(std::move(ecken));
        }
        return true;
    }
    return false;
}

// One cut of one area. m_kanten holds clones of the edges and empties as they are used; m_rest is
// the outline that remains, m_ergebnis owns the finished pieces. First the edges are cleaned and
// rings taken out, then keile and abschneiden cut directly; what is left becomes chains for
// taschen and kreuzendeKetten. If the result fails the checks in ausfuehren, Netz divides the area
// from the saved edges instead.
class Schnitt {
public:
    Schnitt(TFlaeche& flaeche) : m_f(flaeche) {}
    std::unique_ptr<TCADBase> ausfuehren(TCADBase* eingabe);

private:
    void sammeln(TCADBase* eingabe);
    void tStoesse();
    void randkantenEntfernen();
    void doppelteEntfernen();
    void aussenEntfernen();
    void sortieren();
    void freieEndenKuerzen();
    bool freiesEnde(Kante* e, TPunkt* p);
    void ringe();
    void keile();
    void abschneiden();
    bool versucheStart(TPunkt* k);
    void kettenBilden();
    bool taschen();
    void kreuzendeKetten();
    void ohneKleineStuecke();
    bool stueckeDecken();
    bool alleKantenBegrenzen(const std::vector<Strecke>& kanten) const;
    void imNetz(const std::vector<std::vector<RPunkt>>* maschen);
    void abschluss();
    void neuesStueck(std::unique_ptr<TFlaeche> stueck, const std::vector<RPunkt>& ecken);
    int endpunkteBei(const TPunkt* p) const;
    // Deletes the edge together with its end points. Positions still needed afterwards must be
    // copied first.
    void entferne(Kante* k) { m_kanten.FreeThat([k](TQivPersistent* o) { return o == k; }); }

    TFlaeche& m_f;
    std::unique_ptr<TCADBase> m_ergebnis = std::make_unique<TCADBase>();
    TCADBase m_kanten;
    std::unique_ptr<TFlaeche> m_rest;
    TCADBase m_ketten; // lists of points
};

// --- the working list: collecting, splitting, dropping, sorting, trimming ---------------------

void Schnitt::sammeln(TCADBase* eingabe)
{
    if (!eingabe)
        return;
    for (int i = 0; i < eingabe->Count(); ++i) {
        auto* k = dynamic_cast<Kante*>(eingabe->Child(i));
        // An edge counts only if it names this area and has both ends. Its midpoint must lie in
        // the area; the ends may well lie outside or on the outline. Clones are kept because the
        // following passes move ends and delete edges, which the caller's list must not feel.
        if (!k || (k->Flaeche1 != &m_f && k->Flaeche2 != &m_f) || !k->Anfang || !k->Ende)
            continue;
        if (m_f.PunktInFlaeche(k->Anfang->GetMitte(k->Ende.get()), false))
            m_kanten.Add(k->Clone());
    }
}

void Schnitt::tStoesse()
{
    for (bool geaendert = true; geaendert;) {
        geaendert = false;
        for (int i = 0; i < m_kanten.Count() && !geaendert; ++i) {
            Kante* e = kanteBei(m_kanten, i);
            for (TPunkt* x : {static_cast<TPunkt*>(e->Anfang.get()), static_cast<TPunkt*>(e->Ende.get())}) {
                for (int j = 0; j < m_kanten.Count() && !geaendert; ++j) {
                    Kante* f = kanteBei(m_kanten, j);
                    // Looks for an end x of e in the middle of another edge f. Only then does f
                    // need a joint there, as the later passes connect edges at their ends.
                    if (f == e || !zwischen(x, f->Anfang.get(), f->Ende.get()))
                        continue;
                    auto* neu = new Kante;
                    // With f from 0 to 10 and x at 4, f is shortened to 0-4 and the new edge runs
                    // 10-4. It takes over the areas and Quelle, which freiesEnde reads later.
                    neu->Anfang->SetPosition(f->Ende->GetPosition());
                    neu->Ende->SetPosition(x->GetPosition());
                    neu->Flaeche1 = f->Flaeche1;
                    neu->Flaeche2 = f->Flaeche2;
                    neu->Quelle = f->Quelle;
                    f->Ende->SetPosition(x->GetPosition());
                    // Just the new part is tested here. The shortened f may have its midpoint
                    // outside now as well; aussenEntfernen deals with that.
                    if (m_f.PunktInFlaeche(neu->Anfang->GetMitte(neu->Ende.get()), false))
                        m_kanten.Add(neu);
                    else
                        delete neu;
                    // The list has changed, so the search begins again. It comes to an end because
                    // x is now an end of f and no longer lies in its middle.
                    geaendert = true;
                }
                if (geaendert)
                    break;
            }
        }
    }
}

void Schnitt::randkantenEntfernen()
{
    const int n = m_f.Count();
    for (int i = 0; i < n; ++i) {
        TPunkt* c = m_f.Punkt(i);
        TPunkt* s = c ? nach(m_f, c) : nullptr;
        if (!s)
            continue;
        int schritte = 0;
        REbene e;
        while (schritte < n && CalcEbene(c->GetPosition(), s->GetPosition(), nach(m_f, s)->GetPosition(), e)) {
            s = nach(m_f, s);
            ++schritte;
        }
        if (schritte >= n)
            continue;
        // Removes edges that lie wholly on the stretch from c to s: both ends within it, one
        // within and one at its end, or the two ends on c and s. They separate nothing. An edge
        // with just one end on the stretch leads away from it and stays.
        m_kanten.FreeThat([&](TQivPersistent* o) {
            auto* k = static_cast<Kante*>(o);
            const TPunkt *a = k->Anfang.get(), *b = k->Ende.get();
            const bool za = zwischen(a, c, s), zb = zwischen(b, c, s);
            const bool ea = bei(a, c) || bei(a, s), eb = bei(b, c) || bei(b, s);
            return (za && zb) || (za && eb) || (zb && ea) || (bei(a, c) && bei(b, s)) || (bei(a, s) && bei(b, c));
        });
    }
}

void Schnitt::doppelteEntfernen()
{
    for (int i = 0; i < m_kanten.Count(); ++i) {
        Kante* e = kanteBei(m_kanten, i);
        // The first of several equal edges stays, whichever way the others run. An earlier twin
        // would already have removed e, so the deleted ones come after i and the index remains
        // right.
        m_kanten.FreeThat([e](TQivPersistent* o) {
            auto* k = static_cast<Kante*>(o);
            return k != e
                   && ((bei(k->Anfang.get(), e->Anfang.get()) && bei(k->Ende.get(), e->Ende.get()))
                       || (bei(k->Anfang.get(), e->Ende.get()) && bei(k->Ende.get(), e->Anfang.get())));
        });
    }
}

void Schnitt::aussenEntfernen()
{
    m_kanten.FreeThat([this](TQivPersistent* o) {
        auto* k = static_cast<Kante*>(o);
        return !m_f.PunktImInneren(k->Anfang->GetMitte(k->Ende.get()), false);
    });
}

void Schnitt::sortieren()
{
    // The comparison function has no parameter for the area and reads it from
    // SchnittReferenzflaeche, which is therefore set for the duration of the sort. The order
    // matters: later passes take the first edge that fits.
    ScopedChange<TFlaeche*> referenz(SchnittReferenzflaeche, &m_f);
    m_kanten.Sort([](TQivPersistent* a, TQivPersistent* b) {
        return VergleicheRandkanten(static_cast<Kante*>(a), static_cast<Kante*>(b));
    });
}

int Schnitt::endpunkteBei(const TPunkt* p) const
{
    int n = 0;
    for (int i = 0; i < m_kanten.Count(); ++i) {
        const Kante* k = kanteBei(m_kanten, i);
        // Every edge end at p counts, including that of the edge being examined: 1 means nothing
        // joins there, 2 is a plain joint, more is a branching.
        n += bei(k->Anfang.get(), p) + bei(k->Ende.get(), p);
    }
    return n;
}

bool Schnitt::freiesEnde(Kante* e, TPunkt* p)
{
    // A shared end is not free, and an end at height 0 is left alone.
    if (IsEqual(p->Z, 0) || endpunkteBei(p) != 1)
        return false;
    auto istAndere = [&](int j) { return kanteBei(m_kanten, j) != e; };
    if (!m_f.PunktAufRandP(p)) {
        bool traegt = false, ersterZwischen = false;
        for (int j = 0; j < m_kanten.Count(); ++j) {
            Kante* k = kanteBei(m_kanten, j);
            if (istAndere(j) && zwischen(p, k->Anfang.get(), k->Ende.get()))
                traegt = true;
            if (zwischen(k->Anfang.get(), e->Anfang.get(), e->Ende.get()))
                ersterZwischen = true;
        }
        // Within the area the end is free if no other edge carries it in its middle. Even a
        // carried end counts as free when the start of some edge lies between the ends of e.
        return !traegt || ersterZwischen;
    }
    const TPunkt* q = anderes(e, p);
    // An end on the outline is normally a proper cut. It is free only if the other end q lies in
    // the middle of an edge whose Quelle has both ends on the outline of one of its areas.
    for (int j = 0; j < m_kanten.Count(); ++j) {
        Kante* g = kanteBei(m_kanten, j);
        if (!istAndere(j) || !zwischen(q, g->Anfang.get(), g->Ende.get()) || !g->Quelle)
            continue;
        const Kante* s = g->Quelle;
        auto amRand = [&](TFlaeche* f) {
            return f && s->Anfang && s->Ende && f->PunktAufRandP(s->Anfang.get()) && f->PunktAufRandP(s->Ende.get());
        };
        if (amRand(g->Flaeche1) || amRand(g->Flaeche2))
            return true;
    }
    return false;
}

void Schnitt::freieEndenKuerzen()
{
    for (bool geaendert = true; geaendert;) {
        geaendert = false;
        for (int i = 0; i < m_kanten.Count() && !geaendert; ++i) {
            Kante* e = kanteBei(m_kanten, i);
            for (TPunkt* p : {static_cast<TPunkt*>(e->Anfang.get()), static_cast<TPunkt*>(e->Ende.get())}) {
                if (!freiesEnde(e, p))
                    continue;
                // Looks for the joint on e nearest to the free end. With e from 0 to 10, the free
                // end at 10 and other edges ending at 3 and 7, the end moves back to 7, so that
                // the used part of e is kept.
                const TPunkt* naechster = nullptr;
                double abstand = 0;
                for (int j = 0; j < m_kanten.Count(); ++j) {
                    Kante* k = kanteBei(m_kanten, j);
                    if (k == e)
                        continue;
                    for (const TPunkt* x : {static_cast<TPunkt*>(k->Anfang.get()), static_cast<TPunkt*>(k->Ende.get())})
                        if (zwischen(x, e->Anfang.get(), e->Ende.get())) {
                            const double d = x->Distance(p);
                            if (!naechster || d < abstand) {
                                naechster = x;
                                abstand = d;
                            }
                        }
                }
                if (naechster)
                    p->SetPosition(naechster->GetPosition());
                else
                    entferne(e);
                // Shortening or deleting can set another end free, so the search starts over until
                // nothing changes.
                geaendert = true;
                break;
            }
        }
    }
}

// --- rings inside become cut-outs ----------------------------------------------------------------

void Schnitt::ringe()
{
    for (bool gefunden = true; gefunden;) {
        gefunden = false;
        for (int i = 0; i < m_kanten.Count() && !gefunden; ++i) {
            Kante* e = kanteBei(m_kanten, i);
            // A ring can start only on an edge that lies clear of the outline and has exactly one
            // neighbour at each end. Edges that reach the outline are left to the cutting passes.
            if (m_f.PunktAufRandP(e->Anfang.get()) || m_f.PunktAufRandP(e->Ende.get())
                || endpunkteBei(e->Anfang.get()) != 2 || endpunkteBei(e->Ende.get()) != 2)
                continue;
            std::vector<Kante*> ring{e};
            std::vector<RPunkt> gelenke{e->Ende->GetPosition()};
            TPunkt* aktuell = e->Ende.get();
            Kante* kommend = e;
            bool geschlossen = false;
            // Follows the neighbours from joint to joint until e comes up again. For the edges
            // A-B, B-C, C-A the joints are B, C, A, one per edge. The limit on the length ends the
            // walk in any case.
            while (int(ring.size()) <= m_kanten.Count()) {
                Kante* weiter = nullptr;
                TPunkt* dort = nullptr;
                for (int j = 0; j < m_kanten.Count() && !weiter; ++j) {
                    Kante* k = kanteBei(m_kanten, j);
                    // The edge just walked also ends at this joint and would otherwise be found as
                    // its own successor.
                    if (k == kommend)
                        continue;
                    if (bei(k->Anfang.get(), aktuell))
                        weiter = k, dort = k->Anfang.get();
                    else if (bei(k->Ende.get(), aktuell))
                        weiter = k, dort = k->Ende.get();
                }
                if (!weiter)
                    break;
                if (weiter == e) {
                    geschlossen = true;
                    break;
                }
                // The walk has run into itself without reaching e. This is a loop with a tail and
                // not a ring through e.
                if (std::find(ring.begin(), ring.end(), weiter) != ring.end())
                    break;
                ring.push_back(weiter);
                aktuell = anderes(weiter, dort);
                gelenke.push_back(aktuell->GetPosition());
                kommend = weiter;
            }
            if (!geschlossen)
                continue;
            // The cut-out takes the area's properties but not its cut-outs. It is added to the
            // area itself; abschluss later passes a clone on to the piece that contains it.
            std::unique_ptr<TFlaeche> fehl = leererKlon(m_f);
            fehl->Fehlflaechen->Clear();
            for (const RPunkt& p : gelenke)
                fehl->Add(new TPunkt(p, false));
            fehl->PruefeDrehsinn();
            fehl->UnterTyp = itFehl;
            fehl->Name = Translate(QStringLiteral("Fehlfläche ")) + fehl->Name;
            m_f.Fehlflaechen->Add(fehl.release());
            // Used ring edges must go, or the cutting passes would try them again. As this changes
            // the list, the outer loop starts anew.
            for (Kante* k : ring)
                entferne(k);
            gefunden = true;
        }
    }
}

// --- wedges and cut-off pieces ---------------------------------------------------------------------

void Schnitt::neuesStueck(std::unique_ptr<TFlaeche> stueck, const std::vector<RPunkt>& ecken)
{
    for (const RPunkt& p : ecken)
        stueck->Add(new TPunkt(p, false));
    m_ergebnis->Add(stueck.release());
}

void Schnitt::keile()
{
    for (bool gefunden = true; gefunden;) {
        gefunden = false;
        for (int i = 0; i < m_kanten.Count() && !gefunden; ++i) {
            Kante* e = kanteBei(m_kanten, i);
            for (int j = 0; j < m_kanten.Count() && !gefunden; ++j) {
                Kante* s = kanteBei(m_kanten, j);
                if (s == e)
                    continue;
                // Finds the end that both edges share: v on e, vs the same place on s. anderes
                // needs the point belonging to the edge it is asked about, hence both.
                TPunkt *v = nullptr, *vs = nullptr;
                const std::pair<TPunkt*, TPunkt*> paare[] = {{e->Anfang.get(), s->Anfang.get()},
                                                             {e->Anfang.get(), s->Ende.get()},
                                                             {e->Ende.get(), s->Ende.get()},
                                                             {e->Ende.get(), s->Anfang.get()}};
                for (auto [pe, ps] : paare)
                    if (!v && bei(pe, ps))
                        v = pe, vs = ps;
                if (!v)
                    continue;
                const TPunkt* a = anderes(e, v);
                const TPunkt* b = anderes(s, vs);
                TPunkt* k = m_rest->FindKantenstartBei(a->GetPosition());
                // A wedge needs the free ends of both edges on the same side of the rest outline,
                // and its tip inside. With the tip on the outline, each edge would be a cut by
                // itself.
                if (!k || k != m_rest->FindKantenstartBei(b->GetPosition()) || m_rest->PunktAufRandP(v))
                    continue;
                const RPunkt pa = a->GetPosition(), pv = v->GetPosition(), pb = b->GetPosition();
                // The end nearer to the side's start k goes in first. With k at 0, a at 2 and b at
                // 6, the rest then runs k, a, v, b and on to the next corner; the other order
                // would make it cross itself.
                const bool aZuerst = k->Distance(a) <= k->Distance(b);
                TPunkt* hinter = k;
                for (const RPunkt& p : aZuerst ? std::vector<RPunkt>{pa, pv, pb} : std::vector<RPunkt>{pb, pv, pa})
                    hinter = einfuegenNach(*m_rest, hinter, p);
                neuesStueck(leererKlon(m_f), {pb, pv, pa});
                entferne(e);
                entferne(s);
                gefunden = true;
            }
        }
    }
}

// Tries to cut off the part of the rest around the corner k. On the square A(0,0) B(4,0) C(4,4)
// D(0,4) with an edge from (0,2) to (2,0) and k = A, the walk back finds x = (0,2), the walk
// forward y = (2,0). The piece is A, y, x, and y, B, C, D, x remain. Returns false without
// changing anything if no single edge, or pair of edges meeting inside, closes the cut.
bool Schnitt::versucheStart(TPunkt* k)
{
    TFlaeche& r = *m_rest;
    std::vector<RPunkt> stueck{k->GetPosition()};
    // The walks go by index: the rest is not changed before both are done.
    const int n = r.Count();
    const int ik = index(r, k);
    // Wraps the index in both directions: with 5 corners, -1 leads to 4 and 5 to 0.
    auto eckeAn = [&](int i) { return ik < 0 ? nullptr : dynamic_cast<TPunkt*>(r.Child(((i % n) + n) % n)); };
    // Backward: the hit nearest to the successor on the edge from c.
    Kante* rueck = nullptr;
    TPunkt* x = nullptr;
    int ic = ik - 1;
    for (TPunkt* c = eckeAn(ic), *s = k; c;) {
        double beste = 0;
        const RPunkt pc = c->GetPosition(), ps = s->GetPosition();
        for (int i = 0; i < m_kanten.Count(); ++i) {
            Kante* kante = kanteBei(m_kanten, i);
            for (TPunkt* p : {static_cast<TPunkt*>(kante->Anfang.get()), static_cast<TPunkt*>(kante->Ende.get())})
                if (!fern(p, pc, ps) && (zwischen(p, c, s) || bei(p, c))) {
                    // Rounding to four places lets hits at practically the same place count as
                    // equally far, and the first one found then stays.
                    const double d = Round4(p->Distance(s));
                    if (!x || d < beste)
                        x = p, rueck = kante, beste = d;
                }
        }
        if (x || c == k)
            break;
        // Nothing was hit on this side, so its corner belongs to the piece. It goes to the front
        // because the walk runs against the outline's direction.
        stueck.insert(stueck.begin(), c->GetPosition());
        s = c;
        c = eckeAn(--ic);
    }
    if (!rueck)
        return false;
    TPunkt* v1 = anderes(rueck, x);
    Kante* vorwaerts = nullptr;
    TPunkt* y = nullptr;
    ic = ik + 1;
    for (TPunkt* c = eckeAn(ic), *v = k; c;) {
        double beste = 0;
        const RPunkt pc = c->GetPosition(), pv = v->GetPosition();
        for (int i = 0; i < m_kanten.Count(); ++i) {
            Kante* kante = kanteBei(m_kanten, i);
            for (TPunkt* p : {static_cast<TPunkt*>(kante->Anfang.get()), static_cast<TPunkt*>(kante->Ende.get())}) {
                if (fern(p, pv, pc) || !(zwischen(p, v, c) || bei(p, c) || bei(p, v)))
                    continue;
                const double d = Round4(p->Distance(v));
                const TPunkt* ende = anderes(kante, p);
                // Several edges may begin at the place of y. There the one wins that closes the
                // cut, either by ending at v1 or because its other end is x itself; the nearest
                // hit alone could pick an edge that leads elsewhere.
                if (!y || d < beste || (bei(p, y) && (bei(ende, v1) || ende == x)))
                    y = p, vorwaerts = kante, beste = d;
            }
        }
        if (y || c == k)
            break;
        stueck.push_back(c->GetPosition());
        v = c;
        c = eckeAn(++ic);
    }
    if (!vorwaerts)
        return false;
    const bool eineKante = vorwaerts == rueck;
    // Two edges must meet in v1, and v1 must lie inside. If v1 is on the outline, the first edge
    // is a complete cut by itself and has to be found from another corner.
    if (!eineKante && !(bei(anderes(vorwaerts, y), v1) && !r.PunktAufRandP(v1)))
        return false;

    // x, y and v1 belong to edges that are deleted below, so the rest of the work is done with
    // copies of the positions.
    const RPunkt px = x->GetPosition(), py = y->GetPosition(), pv1 = v1->GetPosition();
    stueck.push_back(py);
    if (!eineKante)
        stueck.push_back(pv1);
    stueck.push_back(px);
    // Uses a corner that is already there, otherwise a new one is put on the side that carries the
    // position. The outline thus gets no double corner where a cut ends on an existing one.
    auto eckeBei = [&](const RPunkt& p) {
        TPunkt* e = r.FindEckpunkt(p);
        if (!e)
            e = einfuegenNach(r, r.FindKantenstartBei(p), p);
        return e;
    };
    TPunkt* ex = eckeBei(px);
    TPunkt* ey = eckeBei(py);
    // The corners between x and y now belong to the piece and leave the rest. The successor is
    // fetched before each deletion.
    for (TPunkt* c = nach(r, ex); c && c != ey && c != ex;) {
        TPunkt* n = nach(r, c);
        r.RemoveAndFree(c);
        c = n;
    }
    // With two edges the rest runs x, v1, y, the opposite way to the piece, which has y, v1, x.
    if (!eineKante && !r.FindEckpunkt(pv1))
        einfuegenNach(r, ex, pv1);
    neuesStueck(leererKlon(m_f), stueck);
    entferne(rueck);
    if (!eineKante)
        entferne(vorwaerts);
    return true;
}

void Schnitt::abschneiden()
{
    for (bool geschnitten = true; geschnitten && m_kanten.Count() > 0;) {
        geschnitten = false;
        const int n = m_rest->Count();
        TPunkt* k = m_rest->Punkt(0);
        // Tries each corner once, going backwards. A cut may have removed corners, so after a
        // success the next round starts again at the first one. A full round without a cut ends
        // the pass and leaves the other edges to the chains.
        for (int versuch = 0; versuch < n && k && m_kanten.Count() > 0 && !geschnitten; ++versuch) {
            TPunkt* vorher = vor(*m_rest, k);
            geschnitten = versucheStart(k);
            k = vorher;
        }
    }
}

// --- chains: pockets and crossing chains ---------------------------------------------------------

void Schnitt::kettenBilden()
{
    TFlaeche& r = *m_rest;
    for (;;) {
        Kante* start = nullptr;
        TPunkt* nah = nullptr;
        // A chain begins at an edge with an end on the rest outline. Edges that cannot be reached
        // from there stay in m_kanten.
        for (int i = 0; i < m_kanten.Count() && !start; ++i) {
            Kante* k = kanteBei(m_kanten, i);
            if (r.PunktAufRandP(k->Anfang.get()))
                start = k, nah = k->Anfang.get();
            else if (r.PunktAufRandP(k->Ende.get()))
                start = k, nah = k->Ende.get();
        }
        if (!start)
            return;
        auto* kette = new TCADBase;
        m_ketten.Add(kette);
        Kante* k = start;
        RPunkt fern;
        for (;;) {
            // Extract takes the edge out of the list without deleting it; weg deletes it at the
            // end of this round. Until then nah is still readable, and the far end survives as a
            // copied position.
            m_kanten.Extract(k);
            std::unique_ptr<Kante> weg(k);
            kette->Add(new TPunkt(nah->GetPosition(), false));
            fern = anderes(k, nah)->GetPosition();
            k = nullptr;
            for (int i = 0; i < m_kanten.Count() && !k; ++i) {
                Kante* kand = kanteBei(m_kanten, i);
                for (TPunkt* p : {static_cast<TPunkt*>(kand->Anfang.get()), static_cast<TPunkt*>(kand->Ende.get())})
                    if (!k && p->IsAt(fern) && !r.PunktAufRandP(p))
                        k = kand, nah = p;
            }
            if (!k)
                break;
        }
        kette->Add(new TPunkt(fern, false));
    }
}

TPunkt* kettenPunkt(const TCADBase* kette, int i)
{
    return static_cast<TPunkt*>(kette->Items(i));
}

bool Schnitt::taschen()
{
    TFlaeche& r = *m_rest;
    for (int i = 0; i < m_ketten.Count(); ++i) {
        TCADBase* kette = m_ketten.Child(i);
        TPunkt* f = kettenPunkt(kette, 0);
        TPunkt* l = kettenPunkt(kette, kette->Count() - 1);
        for (int j = 0; j < r.Count(); ++j) {
            TPunkt* q = r.Punkt(j);
            TPunkt* s = nach(r, q);
            const bool zf = zwischen(f, q, s), zl = zwischen(l, q, s);
            // Both ends of the chain must lie on the side from q to s, its corners included.
            // Chains that join different sides are left for kreuzendeKetten.
            if (!((zf && zl) || (bei(f, q) && zl) || (zf && bei(l, s)) || (bei(f, q) && bei(l, s))))
                continue;
            int ersterNachQ = -1; // 1: the first end point next to q, 0: the last
            if (bei(q, f) && (zl || bei(l, s)))
                ersterNachQ = 1;
            else if (bei(q, l) && (zf || bei(f, s)))
                ersterNachQ = 0;
            else if (bei(s, f) && (zl || bei(l, q)))
                ersterNachQ = 0;
            else if (bei(s, l) && (zf || bei(f, q)))
                ersterNachQ = 1;
            else if (zf && zl)
                ersterNachQ = f->Distance(q) < l->Distance(q) ? 1 : 0;
            if (ersterNachQ < 0)
                continue;
            std::vector<RPunkt> punkte;
            for (int p = 0; p < kette->Count(); ++p)
                punkte.push_back(kettenPunkt(kette, p)->GetPosition());
            // An end that lies on a corner puts that corner into the rest twice. This is tolerated
            // here; entferneDoppelte cleans the rest once no chains are left.
            TPunkt* hinter = q;
            if (ersterNachQ == 1)
                for (const RPunkt& p : punkte)
                    hinter = einfuegenNach(r, hinter, p);
            else
                for (auto it = punkte.rbegin(); it != punkte.rend(); ++it)
                    hinter = einfuegenNach(r, hinter, *it);
            if (ersterNachQ == 0) {
                // The piece runs against the direction in which the chain went into the rest. The
                // stretch of the side between the two ends closes it.
                neuesStueck(leererKlon(m_f), punkte);
            } else {
                std::reverse(punkte.begin(), punkte.end());
                neuesStueck(leererKlon(r), punkte);
            }
            m_ketten.DeleteAndFree(i);
            // Outline and chain list have both changed, so one pocket is done per call and the
            // caller repeats until none is found.
            return true;
        }
    }
    return false;
}

void Schnitt::kreuzendeKetten()
{
    TFlaeche& r = *m_rest;
    // A chain of a single edge that lies along one side of the rest cuts nothing and is dropped
    // before the pieces are formed.
    m_ketten.FreeThat([&](TQivPersistent* o) {
        auto* kette = static_cast<TCADBase*>(o);
        if (kette->Count() != 2)
            return false;
        TPunkt *a = kettenPunkt(kette, 0), *b = kettenPunkt(kette, 1);
        for (int j = 0; j < r.Count(); ++j) {
            TPunkt* q = r.Punkt(j);
            TPunkt* s = nach(r, q);
            const bool za = zwischen(a, q, s), zb = zwischen(b, q, s);
            if (((za || bei(a, s)) && (zb || bei(b, q))) || ((za || bei(b, s)) && (zb || bei(a, q))))
                return true;
        }
        return false;
    });
    while (m_ketten.Count() > 0) {
        {
            // The order depends on the rest outline, which shrinks with each piece. The chains are
            // therefore sorted again in every round.
            ScopedChange<TFlaeche*> referenz(SchnittReferenzflaeche, &r);
            m_ketten.Sort([](TQivPersistent* a, TQivPersistent* b) {
                return VergleicheRandketten(static_cast<TCADBase*>(a), static_cast<TCADBase*>(b));
            });
        }
        // Corners of the rest are only referred to until the piece is settled, because an attempt
        // may still be given up. Chain points have no such original and are kept by position.
        struct Ecke {
            TPunkt* eigen = nullptr; // a corner of the rest outline
            RPunkt kopie;
        };
        std::vector<Ecke> p;
        TCADBase* kette = nullptr;
        TPunkt* d = r.Punkt(0);
        // Each attempt starts at a corner d: back to the nearest chain end x, then forward to the
        // other end y of that chain. If it fails, p is emptied and the next corner is tried, until
        // the first one comes round again.
        do {
            p.clear();
            TPunkt* c = d;
            p.push_back({c, {}});
            TPunkt* x = nullptr;
            for (;;) {
                TPunkt* v = vor(r, c);
                double beste = 0;
                for (int i = 0; i < m_ketten.Count(); ++i) {
                    TCADBase* k = m_ketten.Child(i);
                    auto aufKante = [&](TPunkt* e) { return zwischen(e, v, c) || bei(e, c) || bei(e, v); };
                    TPunkt* e = kettenPunkt(k, 0);
                    if (!aufKante(e))
                        e = kettenPunkt(k, k->Count() - 1);
                    if (!aufKante(e))
                        continue;
                    const double dist = e->Distance(c);
                    if (!x || dist < beste)
                        x = e, kette = k, beste = dist;
                }
                if (x)
                    break;
                c = v;
                // No chain touches the outline. The exception is caught in ausfuehren, which then
                // divides the area as a net.
                if (c == d)
                    throw Exception(Translate(QStringLiteral("Fehler")));
                p.insert(p.begin(), {c, {}});
            }
            const bool abX = kettenPunkt(kette, 0) == x;
            TPunkt* y = abX ? kettenPunkt(kette, kette->Count() - 1) : kettenPunkt(kette, 0);
            c = d;
            bool gescheitert = false;
            // Goes on until y lies on the side that begins at c; the corners passed belong to the
            // piece.
            while (!bei(y, c) && !bei(y, nach(r, c)) && !zwischen(y, c, nach(r, c))) {
                c = nach(r, c);
                if (c == d) {
                    gescheitert = true;
                    break;
                }
                p.push_back({c, {}});
            }
            if (gescheitert) {
                p.clear();
                d = nach(r, d);
                continue;
            }
            std::vector<RPunkt> kettenPunkte;
            for (int i = 0; i < kette->Count(); ++i)
                kettenPunkte.push_back(kettenPunkt(kette, i)->GetPosition());
            // Either way the piece continues from its last corner with y and follows the chain to
            // x: inserting at the front turns a chain that begins at x, appending keeps one that
            // begins at y.
            for (const RPunkt& k : kettenPunkte) {
                if (abX)
                    p.insert(p.begin(), {nullptr, k});
                else
                    p.push_back({nullptr, k});
            }
            TFlaeche probe;
            for (const Ecke& e : p)
                probe.Add(new TPunkt(e.eigen ? e.eigen->GetPosition() : e.kopie, false));
            // If both ends of another chain lie on the outline of this piece, the piece would have
            // to be cut again, but finished pieces are not looked at any more. Another start is
            // tried, so that the inner pieces come off first.
            bool andereAufP = false;
            for (int i = 0; i < m_ketten.Count() && !andereAufP; ++i) {
                TCADBase* k = m_ketten.Child(i);
                andereAufP = k != kette && probe.PunktAufRandP(kettenPunkt(k, 0))
                             && probe.PunktAufRandP(kettenPunkt(k, k->Count() - 1));
            }
            if (andereAufP) {
                p.clear();
                d = nach(r, d);
                continue;
            }
            // The chain also closes the rest, here from x to y. The piece's own corners are still
            // in the rest at this point and are taken out further below.
            TPunkt* hinter = c;
            if (abX)
                for (const RPunkt& k : kettenPunkte)
                    hinter = einfuegenNach(r, hinter, k);
            else
                for (auto it = kettenPunkte.rbegin(); it != kettenPunkte.rend(); ++it)
                    hinter = einfuegenNach(r, hinter, *it);
        } while (p.empty() && r.Punkt(0) != d);

        // Repeated corners of the piece go; the rest outline's own ones with them.
        for (size_t i = 0; i < p.size();) {
            const RPunkt pi = p[i].eigen ? p[i].eigen->GetPosition() : p[i].kopie;
            bool doppelt = false;
            for (size_t j = i + 1; j < p.size() && !doppelt; ++j)
                doppelt = IsSamePunkt(pi, p[j].eigen ? p[j].eigen->GetPosition() : p[j].kopie);
            if (!doppelt) {
                ++i;
                continue;
            }
            if (p[i].eigen)
                r.RemoveAndFree(p[i].eigen);
            p.erase(p.begin() + long(i));
        }
        std::unique_ptr<TFlaeche> stueck = leererKlon(r);
        for (const Ecke& e : p) {
            // The corner itself moves from the rest to the piece, which owns it from then on.
            if (e.eigen)
                stueck->Add(r.Extract(e.eigen));
            else
                stueck->Add(new TPunkt(e.kopie, false));
        }
        m_ergebnis->Add(stueck.release());
        // The chain is used up. One chain goes in every round, whether or not a start was found,
        // so the loop comes to an end.
        if (kette)
            m_ketten.FreeThat([kette](TQivPersistent* o) { return o == kette; });
        else
            m_ketten.DeleteAndFree(0);
    }
    entferneDoppelte(r);
    // What remains after the last chain is a piece as well. m_rest is empty from here on.
    m_ergebnis->Add(m_rest.release());
}

// --- the whole ---------------------------------------------------------------------------------

// A piece of fewer than three corners is no area: a crossing chain that
// found no start, or an edge from the outline ending inside at height 0,
// leaves one. Dropped with a log line; with none left the clipping failed.
void Schnitt::ohneKleineStuecke()
{
    m_ergebnis->FreeThat([this](TQivPersistent* o) {
        auto* stueck = dynamic_cast<TFlaeche*>(o);
        if (!stueck || stueck->Count() >= 3)
            return false;
        WriteLog(Format(QStringLiteral("Fläche \"%s\": ein Teilstück mit %d Ecken beim Schneiden verworfen"),
                        {m_f.Name, int(stueck->Count())}),
                 llWarnung);
        return true;
    });
    // After the passes this leads to the division as a net; for an area without usable edges the
    // exception goes on to the caller.
    if (m_ergebnis->Count() == 0)
        throw Exception(Translate(QStringLiteral("Fehler")));
}

double inhaltVon(const TFlaeche& f)
{
    const RPunkt n = newell(f);
    return 0.5 * std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
}

// The pieces, cleaned as they leave, make up the outline: none is missing,
// none lies twice, none crosses or touches itself.
bool Schnitt::stueckeDecken()
{
    double summe = 0, umfang = 0;
    for (int i = 0; i < m_ergebnis->Count(); ++i)
        if (auto* stueck = dynamic_cast<TFlaeche*>(m_ergebnis->Child(i))) {
            // Spikes and superfluous corners go before the test, as they would make a usable piece
            // look as if it touched itself. The pieces stay cleaned, and alleKantenBegrenzen
            // measures them in that state.
            stueck->EntferneSpitzen();
            stueck->BereinigePunkte(false);
            if (!stueck->IstEinfachesPolygon())
                return false;
            summe += inhaltVon(*stueck);
        }
    for (int i = 0; i < m_f.Count(); ++i)
        umfang += m_f.Punkt(i)->Distance(m_f.Punkt((i + 1) % m_f.Count()));
    // Cut-outs are left out on both sides, so the comparison is between outlines alone.
    return std::abs(summe - inhaltVon(m_f)) <= 1e-4 * umfang + 1e-9;
}

// Every edge bounds two pieces and the outline one: the passes may also
// drop an edge that ends on another's middle and still make up the area.
bool Schnitt::alleKantenBegrenzen(const std::vector<Strecke>& kanten) const
{
    auto umfang = [](const TFlaeche& f) {
        double l = 0;
        for (int i = 0; i < f.Count(); ++i)
            l += f.Punkt(i)->Distance(f.Punkt((i + 1) % f.Count()));
        return l;
    };
    // A square of side 4 halved by one cut should give 16 + 2 * 4 = 24, and two pieces of 2 by 4
    // have 12 each. If the passes dropped the cut, the area would still fit but the length would
    // be 8 short.
    double soll = umfang(m_f), ist = 0;
    for (const Strecke& k : kanten)
        soll += 2 * CalcAbstand(k.a, k.b);
    for (int i = 0; i < m_ergebnis->Count(); ++i)
        if (auto* stueck = dynamic_cast<TFlaeche*>(m_ergebnis->Child(i)))
            ist += umfang(*stueck);
    return std::abs(ist - soll) <= 1e-3 + 1e-6 * soll;
}

void Schnitt::imNetz(const std::vector<std::vector<RPunkt>>* maschen)
{
    // The pieces from the passes are thrown away as a whole; mixing them with meshes would cover
    // parts of the area twice. A null pointer means that the net found no division either.
    m_ergebnis = std::make_unique<TCADBase>();
    m_rest.reset();
    m_ketten.Clear();
    if (!maschen)
        throw Exception(
            Translate(QStringLiteral("Die Schnittlinien teilen die Fläche nicht in geschlossene Teilflächen.")));
    for (const std::vector<RPunkt>& ecken : *maschen)
        neuesStueck(leererKlon(m_f), ecken);
}

void Schnitt::abschluss()
{
    for (int i = 0; i < m_ergebnis->Count(); ++i)
        if (auto* stueck = dynamic_cast<TFlaeche*>(m_ergebnis->Child(i))) {
            // A cut that ran out and back along one line leaves no spike.
            stueck->EntferneSpitzen();
            stueck->BereinigePunkte(false);
            stueck->CalcLage(true);
            stueck->OrdneStartpunkt();
        }
    // The pieces are clones and may carry all cut-outs of the area. They are emptied first, and
    // each cut-out is then given to one piece.
    for (int i = 0; i < m_ergebnis->Count(); ++i)
        if (auto* stueck = dynamic_cast<TFlaeche*>(m_ergebnis->Child(i)))
            stueck->Fehlflaechen->Clear();
    for (int j = 0; j < m_f.Fehlflaechen->Count(); ++j) {
        auto* fehl = dynamic_cast<TFlaeche*>(m_f.Fehlflaechen->Child(j));
        if (!fehl)
            continue;
        for (int i = 0; i < m_ergebnis->Count(); ++i) {
            auto* stueck = dynamic_cast<TFlaeche*>(m_ergebnis->Child(i));
            if (!stueck)
                continue;
            // A cut-out goes to the first piece that contains all its corners. One that reaches
            // across a cut fits none and is not passed on. The area keeps its own, as a clone is
            // handed out.
            bool alle = true;
            for (int e = 0; e < fehl->Count() && alle; ++e)
                if (const TPunkt* p = fehl->Punkt(e))
                    alle = stueck->PunktInFlaeche(p->GetPosition(), false);
            if (alle) {
                stueck->Fehlflaechen->Add(fehl->Clone());
                break;
            }
        }
    }
    if (!IstFlachdachflaeche(m_f))
        return;
    for (int i = 0; i < m_ergebnis->Count(); ++i)
        if (auto* stueck = dynamic_cast<TFlaeche*>(m_ergebnis->Child(i)))
            for (int e = 0; e < stueck->Count(); ++e)
                if (TPunkt* p = stueck->Punkt(e))
                    if (const TPunkt* start = m_f.FindKantenstart(p))
                        p->Kantentyp = start->GetKantentyp();
}

std::unique_ptr<TCADBase> Schnitt::ausfuehren(TCADBase* eingabe)
{
    // The pieces' winding is checked from above the middle of the drawing;
    // a vertical piece would take it from where the drawing happens to be,
    // and so would the take-off of a wall's outline. From above the area's
    // own middle, which lies in a vertical area's plane, it does not.
    RPunkt mitteMin, mitteMax;
    InitMinMax(mitteMin, mitteMax);
    m_f.GetMinMax(mitteMin, mitteMax);
    ScopedChange<RPunkt> sichtMin(SichtMin, mitteMin);
    ScopedChange<RPunkt> sichtMax(SichtMax, mitteMax);
    m_f.OrdneStartpunkt();
    m_f.CalcLage(false);
    m_f.Optionen &= quint8(~(foEinzelflaechenGueltig | foUmrissBerechnung | foZerlegt));
    try {
        sammeln(eingabe);
        // Remembered because the cleaning may use up all edges, for example when every one was
        // part of a ring. The area then stays whole, but has its repeated corners removed.
        const bool gesammelt = m_kanten.Count() > 0;
        if (gesammelt) {
            tStoesse();
            randkantenEntfernen();
            doppelteEntfernen();
            aussenEntfernen();
            sortieren();
            freieEndenKuerzen();
            ringe();
        }
        if (m_kanten.Count() == 0) {
            if (gesammelt)
                entferneDoppelte(m_f);
            m_ergebnis->Add(m_f.Clone());
            ohneKleineStuecke();
        } else {
            // The passes consume m_kanten. The check of the edges and the net both need the state
            // before that, so the positions are copied.
            std::vector<Strecke> vorrat;
            for (int i = 0; i < m_kanten.Count(); ++i)
                vorrat.push_back({kanteBei(m_kanten, i)->Anfang->GetPosition(), kanteBei(m_kanten, i)->Ende->GetPosition()});
            bool netz = false;
            try {
                // The passes cut a clone. The area keeps its full outline, against which the
                // pieces are measured and from which the net is built.
                m_rest.reset(static_cast<TFlaeche*>(m_f.Clone()));
                keile();
                abschneiden();
                if (m_kanten.Count() == 0) {
                    if (m_rest->Count() > 0)
                        m_ergebnis->Add(m_rest.release());
                } else {
                    kettenBilden();
                    while (taschen()) {
                    }
                    if (m_ketten.Count() == 0) {
                        entferneDoppelte(*m_rest);
                        m_ergebnis->Add(m_rest->Clone());
                    } else {
                        kreuzendeKetten();
                    }
                }
                ohneKleineStuecke();
                // stueckeDecken comes first because it also cleans the pieces whose lengths are
                // compared after it. If either check fails, the net takes over.
                netz = !stueckeDecken() || !alleKantenBegrenzen(vorrat);
            } catch (const Exception& e) {
                WriteLog(Format(QStringLiteral("Fläche \"%s\": die Schnittkanten ergeben keine Teilstücke (%s), "
                                               "sie wird als Netz ihrer Kanten geteilt"),
                                {m_f.Name, e.Message()}),
                         llWarnung);
                netz = true;
            }
            if (netz) {
                std::vector<std::vector<RPunkt>> maschen;
                imNetz(Netz(m_f, vorrat).maschen(maschen) ? &maschen : nullptr);
            }
        }
    } catch (...) {
        abschluss();
        throw;
    }
    abschluss();
    return std::move(m_ergebnis);
}

} // namespace

// The caller's edges are not changed, but the area itself is: its start corner may move, and
// closed rings are added to its Fehlflaechen. Without usable edges the result is a single clone of
// the area. An exception is thrown when neither the passes nor the net give a division.
std::unique_ptr<TCADBase> TFlaeche::SchneideMit(TCADBase* kanten)
{
    return Schnitt(*this).ausfuehren(kanten);
}
