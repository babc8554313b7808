// The wall computation of a building: base corners where neighbouring base
// lines cross, then the upper outline walked along the roof areas above the
// wall; with neighbours, the overlapping buildings take part.

#include "building/Dach.h"

#include "cad/Flaeche.h"
#include "cad/Modellhilfen.h"
#include "project/Projekt.h"

#include <cmath>
#include <map>
#include <set>

namespace {

TFlaeche* alsFlaeche(TCADBase* obj)
{
    return dynamic_cast<TFlaeche*>(obj);
}

TFlaeche* alsWand(TCADBase* obj)
{
    TFlaeche* f = alsFlaeche(obj);
    return f && f->Typ == ftWand ? f : nullptr;
}

// Judged by class: a dach of one of these four classes does not count as a building. Ausfuehren
// then gathers no overlapping neighbours for it, skips it as a neighbour of others, and with
// m_nachbarn set keeps its walls of two or more corners as they are.
bool istEchtesGebaeude(const TDach& dach)
{
    for (const char* klasse : {"TGaube", "TKamin", "TDachFenster", "TDachfensterKombination"})
        if (GehoertZuKlasse(dach, klasse))
            return false;
    return true;
}

RPunkt ersteEcke(const TFlaeche& f)
{
    return f.Punkt(0)->GetPosition();
}

RPunkt letzteEcke(const TFlaeche& f)
{
    return f.Punkt(f.Count() - 1)->GetPosition();
}

bool hatEckeBei(const TFlaeche& f, const RPunkt& p)
{
    return f.IstEckpunkt(p);
}

// The result keeps child order, which nachbarImKind relies on to find the next and the previous
// wall.
std::vector<TFlaeche*> waendeVon(const TCADBase& dach)
{
    std::vector<TFlaeche*> r;
    for (int i = 0; i < dach.Count(); ++i)
        if (TFlaeche* w = alsWand(dach.Child(i)))
            r.push_back(w);
    return r;
}


// The plan position inside the outline or on it.
bool imGrundriss(const TFlaeche& f, const RPunkt& p)
{
    PunkteArray e;
    f.GetPunkteArray(e);
    const size_t n = e.size();
    // Even-odd test: a ray from p towards growing X flips innen at each edge it crosses. In a
    // square from 0 to 10, p at (4, 5) crosses the edge at X 10 but not the one at X 0, so innen
    // flips once and ends true. An empty outline skips the loop and gives false.
    bool innen = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const RPunkt& a = e[i];
        const RPunkt& b = e[j];
        const RPunkt pa{p.X, p.Y, 0}, aa{a.X, a.Y, 0}, bb{b.X, b.Y, 0};
        if (IsPunktAufStrecke(pa, aa, bb))
            return true;
        // Testing both ends with the same strict comparison counts an outline passing through a
        // corner at p.Y once. It also skips edges parallel to the ray, so the divisor cannot be 0.
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X)
            innen = !innen;
    }
    return innen;
}

// Rounding makes distances that differ by mere floating-point noise equal. suche depends on that:
// areas meeting at one point must tie, so that they are collected together instead of one
// replacing the other.
double abstand4(const RPunkt& a, const RPunkt& b)
{
    return Round4(CalcAbstand(a, b));
}

// What has to be known of a wall before its corners are cleared: the old end corners and the walls
// found there. geschlossen means that the end-corner search over the gathered buildings found two
// different walls. The two open flags come later, from basisecken, and tell obererUmriss to put an
// auxiliary plane where a neighbour is lacking.
struct Wandsatz {
    TFlaeche* wand = nullptr;
    RPunkt start, ende;
    TFlaeche* vorher = nullptr;
    TFlaeche* nachher = nullptr;
    bool geschlossen = false;
    bool ersteSeiteOffen = false;
    bool zweiteSeiteOffen = false;
};

// One run of the computation with its working lists.
class Wandberechnung {
public:
    Wandberechnung(TDach& dach, bool nachbarn) : m_dach(dach), m_nachbarn(nachbarn) {}
    void Ausfuehren();

private:
    TDach& m_dach;
    const bool m_nachbarn;
    std::vector<TDach*> m_gebaeude;
    std::set<TFlaeche*> m_beibehalten;
    std::map<TFlaeche*, Wandsatz> m_saetze;
    std::vector<TFlaeche*> m_fremde;
    // Own areas in child order, then the foreign ones. Where a search keeps the first of several
    // equal hits, the own area therefore wins.
    std::vector<TFlaeche*> m_suchliste;
    std::set<TFlaeche*> m_eigene;
    std::map<TFlaeche*, PunkteArray> m_gesichert;
    // Owns the auxiliary planes until the run ends, because obererUmriss works with raw pointers
    // to them. They do not enter m_suchliste, so the searches never meet them as areas.
    std::vector<std::unique_ptr<TFlaeche>> m_abschluesse;
    std::vector<TFlaeche*> m_eigeneDaecher;

    bool istEigen(TFlaeche* f) const { return m_eigene.count(f) > 0; }
    bool istFremdesDach(TFlaeche* f) const { return f && !istEigen(f) && f->Typ == ftDach; }
    bool zaehlt(TFlaeche* f, const RPunkt& x);
    std::vector<TFlaeche*> alleWaende() const;
    TFlaeche* nachbarImKind(TFlaeche* wand, int richtung) const;
    TFlaeche* nachbarBei(TFlaeche* wand, const RPunkt& p);
    void sucheNachbarn(Wandsatz& satz);
    void basisecken(TFlaeche* wand);
    bool basiskreuzung(TFlaeche* wand, TFlaeche* nachbar, RPunkt& p) const;
    TFlaeche* abschluss(const RPunkt& ecke, const RPunkt& von, const RPunkt& nach);
    void obererUmriss(TFlaeche* wand);
    // The nearest admissible point of the line from `letzte`, with the areas found there.
    std::vector<TFlaeche*> suche(TFlaeche* wand, TFlaeche* aktuell, const RRaumgerade& gerade, const RPunkt& letzte,
                                 double kStart, const RPunkt& boxMin, const RPunkt& boxMax, RPunkt& k);
    bool kandidatHaelt(TFlaeche* wand, TFlaeche* kandidat, TFlaeche* aktuell, const RPunkt& k, const RPunkt& e);
    bool knoten(TFlaeche* wand, TFlaeche* folge, const RRaumgerade& gerade, const RPunkt& bei, RPunkt& knoten);
};

// Decides whether a hit x on area f may shape a wall. Own areas pass at once. A foreign area
// passes only under an own roof area: with x at height 3, an own roof at height 5 above the same
// plan position admits it, while one at height 2 does not and the next own roof is tried.
bool Wandberechnung::zaehlt(TFlaeche* f, const RPunkt& x)
{
    if (istEigen(f))
        return true;
    const REbene ef = f->Ebene();
    for (TFlaeche* dach : m_eigeneDaecher) {
        if (!imGrundriss(*dach, x))
            continue;
        const REbene ed = dach->Ebene();
        RPunkt oben;
        if (!IntersectGeradeEbene(MakeLotrechteGerade(x), ed, oben))
            continue;
        // Above X, or level with it in another plane; never in the own roof's plane.
        if (!IsSameEbene(ed, ef) && Round4(oben.Z) >= Round4(x.Z))
            return true;
    }
    return false;
}

std::vector<TFlaeche*> Wandberechnung::alleWaende() const
{
    std::vector<TFlaeche*> r;
    for (TDach* d : m_gebaeude)
        for (TFlaeche* w : waendeVon(*d))
            r.push_back(w);
    return r;
}

// The next (richtung 1) or previous (-1) wall in child order; none when the walk comes back.
TFlaeche* Wandberechnung::nachbarImKind(TFlaeche* wand, int richtung) const
{
    const std::vector<TFlaeche*> w = waendeVon(m_dach);
    const auto it = std::find(w.begin(), w.end(), wand);
    if (it == w.end() || w.size() < 2)
        return nullptr;
    const long n = long(w.size());
    // Adding n keeps the remainder from going negative: with three walls, index 0 and richtung -1
    // this gives 2, the last wall. With two walls both directions lead to the same one.
    const long i = (long(it - w.begin()) + richtung + n) % n;
    return w[size_t(i)] == wand ? nullptr : w[size_t(i)];
}

// The order settles ties when several walls touch p: first the neighbours in child order, then the
// other own walls, last the walls of overlapping buildings. It compares outline corners, so it has
// to run before Ausfuehren clears the walls.
TFlaeche* Wandberechnung::nachbarBei(TFlaeche* wand, const RPunkt& p)
{
    for (TFlaeche* k : {nachbarImKind(wand, 1), nachbarImKind(wand, -1)})
        if (k && hatEckeBei(*k, p))
            return k;
    for (TFlaeche* k : waendeVon(m_dach))
        if (k != wand && hatEckeBei(*k, p))
            return k;
    for (TDach* d : m_gebaeude)
        if (d != &m_dach)
            for (TFlaeche* k : waendeVon(*d))
                if (k->Count() > 1 && hatEckeBei(*k, p))
                    return k;
    return nullptr;
}

void Wandberechnung::sucheNachbarn(Wandsatz& satz)
{
    if (m_nachbarn) {
        std::vector<TFlaeche*> kandidaten;
        for (TFlaeche* w : alleWaende())
            if (w != satz.wand && !m_beibehalten.count(w) && w->Count() >= 2)
                kandidaten.push_back(w);
        auto finde = [&](const RPunkt& p, bool zuerstLetzte) -> TFlaeche* {
            // Two passes over all candidates: a wall that continues the direction of travel is
            // preferred, and one running the opposite way is taken only if the first pass finds
            // none. At the start corner, last corners are therefore compared before first corners.
            for (bool letzte : {zuerstLetzte, !zuerstLetzte})
                for (TFlaeche* w : kandidaten)
                    if (IsSamePunkt(letzte ? letzteEcke(*w) : ersteEcke(*w), p))
                        return w;
            return nullptr;
        };
        satz.vorher = finde(satz.start, true);
        satz.nachher = finde(satz.ende, false);
        satz.geschlossen = satz.vorher && satz.nachher && satz.vorher != satz.nachher;
    }
    if (!satz.geschlossen) {
        satz.vorher = nachbarBei(satz.wand, satz.start);
        satz.nachher = nachbarBei(satz.wand, satz.ende);
    }
    // One wall touching both ends cannot serve as both neighbours. It stays as vorher, and the end
    // corner is then treated as open.
    if (satz.vorher == satz.nachher)
        satz.nachher = nullptr;
}

bool Wandberechnung::basiskreuzung(TFlaeche* wand, TFlaeche* nachbar, RPunkt& p) const
{
    // Works from pt1 and pt2 and not from the outline corners, so it can run while the walls are
    // cleared. The base lines are extended as needed, so the walls need not touch; parallel ones
    // give no corner.
    const RRaumgerade a = CalcGerade(wand->pt1->GetPosition(), wand->pt2->GetPosition());
    const RRaumgerade b = CalcGerade(nachbar->pt1->GetPosition(), nachbar->pt2->GetPosition());
    return IntersectGeraden(a, b, p);
}

void Wandberechnung::basisecken(TFlaeche* wand)
{
    auto hinzu = [&](const RPunkt& p) { wand->Add(new TPunkt(p, false)); };
    RPunkt p;
    const auto satz = m_saetze.find(wand);
    TFlaeche* nachKind = nachbarImKind(wand, 1);
    TFlaeche* vorKind = nachbarImKind(wand, -1);
    if (satz == m_saetze.end()) {
        for (TFlaeche* n : {nachKind, vorKind}) {
            if (!n || !basiskreuzung(wand, n, p))
                return;
            hinzu(p);
        }
        return;
    }
    Wandsatz& s = satz->second;
    struct Seite {
        TFlaeche* nachbar;
        RPunkt gespeichert;
    };
    Seite seiten[2] = {{s.vorher, s.start}, {s.nachher, s.ende}};
    // Chooses which end becomes corner 0. If the next wall in child order is nachher, the sides
    // are swapped; if it is vorher, they stay. Either way corner 0 lies at the next child, as in
    // the branch above for walls without a record. A closed wall keeps its old start as corner 0,
    // whatever the child order.
    if (!(s.geschlossen || (nachKind != s.nachher && (nachKind == s.vorher || vorKind != s.vorher))))
        std::swap(seiten[0], seiten[1]);
    const RRaumgerade basis = CalcGerade(wand->pt1->GetPosition(), wand->pt2->GetPosition());
    for (int i = 0; i < 2; ++i) {
        const Seite& seite = seiten[i];
        if (seite.nachbar) {
            if (!basiskreuzung(wand, seite.nachbar, p))
                return;
        } else {
            // Without a neighbour the old corner is used again, provided it still lies on the base
            // line to within 1e-4. Otherwise the wall is left with fewer than two corners and gets
            // no upper outline.
            const RPunkt fuss = CalcLotfusspunktGerade(basis, seite.gespeichert);
            if (!(CalcAbstand(fuss, seite.gespeichert) < 1e-4))
                return;
            p = seite.gespeichert;
            (i == 0 ? s.ersteSeiteOffen : s.zweiteSeiteOffen) = true;
        }
        hinzu(p);
    }
}

// A vertical plane through the corner, across the direction von -> nach in plan.
TFlaeche* Wandberechnung::abschluss(const RPunkt& ecke, const RPunkt& von, const RPunkt& nach)
{
    const double dx = nach.X - von.X, dy = nach.Y - von.Y;
    const double l = std::hypot(dx, dy);
    if (l < 1e-6)
        return nullptr;
    // The plan direction turned by 90 degrees. For von (0, 0) and nach (4, 0) it is (0, 1), so the
    // square below stands in the plane X = ecke.X. Its size of 1 does not matter, as the callers
    // use its plane and not its extent.
    const RPunkt seite{-dy / l, dx / l, 0};
    const RPunkt ecken[] = {ecke, {ecke.X, ecke.Y, ecke.Z + 1}, {ecke.X + seite.X, ecke.Y + seite.Y, ecke.Z + 1},
                            {ecke.X + seite.X, ecke.Y + seite.Y, ecke.Z}};
    m_abschluesse.push_back(CreateFromArray<TFlaeche>(ecken, ftWand, itNone, 0));
    return m_abschluesse.back().get();
}

std::vector<TFlaeche*> Wandberechnung::suche(TFlaeche* wand, TFlaeche* aktuell, const RRaumgerade& gerade,
                                             const RPunkt& letzte, double kStart, const RPunkt& boxMin,
                                             const RPunkt& boxMax, RPunkt& k)
{
    // The start height is a marker for "nothing found": the first admissible hit is nearer and
    // replaces it. Callers recognise the marker by testing k.Z against 10000.
    k = {letzte.X, letzte.Y, kStart};
    std::vector<TFlaeche*> kandidaten;
    const bool aktuellDach = aktuell->Typ == ftDach || aktuell->Typ == ftFlachdach;
    for (TFlaeche* f : m_suchliste) {
        if (f == wand || f == aktuell)
            continue;
        RPunkt x;
        if (!IntersectGeradeEbene(gerade, f->Ebene(), x) || !f->PunktInFlaeche(x, false))
            continue;
        const bool inBox = Round4(x.X) >= Round4(boxMin.X) && Round4(x.X) <= Round4(boxMax.X)
                           && Round4(x.Y) >= Round4(boxMin.Y) && Round4(x.Y) <= Round4(boxMax.Y);
        // The box limits the walk to the plan extent of the wall. A change between a foreign roof
        // and an own area is let through even outside it, because there the outline passes from
        // one building to the other.
        const bool ueberGrenze = (istFremdesDach(aktuell) && istEigen(f))
                                 || (istEigen(aktuell) && aktuell->Typ == ftDach && istFremdesDach(f));
        if (!inBox && !ueberGrenze)
            continue;
        if (!((aktuellDach && aktuell->PunktInFlaeche(x, false)) || aktuell->Typ == ftWand))
            continue;
        if (!zaehlt(f, x))
            continue;
        const double dx = abstand4(letzte, x), dk = abstand4(letzte, k);
        if (dx > dk)
            continue;
        // A nearer hit starts the list afresh, an equally near one joins it. The starting point
        // itself is refused, since otherwise the walk would stay where it is.
        if (dx < dk) {
            if (IsSamePunkt(x, letzte))
                continue;
            k = x;
            kandidaten.assign(1, f);
        } else {
            kandidaten.push_back(f);
        }
    }
    return kandidaten;
}

bool Wandberechnung::kandidatHaelt(TFlaeche* wand, TFlaeche* kandidat, TFlaeche* aktuell, const RPunkt& k,
                                   const RPunkt& e)
{
    RRaumgerade linie;
    if (!IntersectEbenen(kandidat->Ebene(), wand->Ebene(), linie))
        return false;
    // The wall plane has to cut right across the candidate. A corner on the line and an edge
    // crossing each count as a hit, and with fewer than two the candidate is merely touched and
    // cannot carry the outline further.
    int treffer = 0;
    const int n = kandidat->Count();
    for (int i = 0; i < n; ++i) {
        const RPunkt a = kandidat->Punkt(i)->GetPosition();
        const RPunkt b = kandidat->Punkt((i + 1) % n)->GetPosition();
        if (IsPunktAufGerade(linie, a))
            ++treffer;
        RPunkt p;
        if (!IsSamePunkt(a, b) && IntersectGeraden(CalcGerade(a, b), linie, p) && IsPunktZwischen(p, a, b))
            ++treffer;
    }
    if (treffer < 2)
        return false;
    RPunkt naechster{k.X, k.Y, 1e13};
    bool gefunden = false;
    for (TFlaeche* f : m_suchliste) {
        if (f == wand || f == kandidat || f == aktuell)
            continue;
        RPunkt x;
        if (!IntersectGeradeEbene(linie, f->Ebene(), x) || !f->PunktInFlaeche(x, false) || IsSamePunkt(x, k))
            continue;
        if (!zaehlt(f, x))
            continue;
        if (abstand4(k, x) < abstand4(k, naechster)) {
            naechster = x;
            gefunden = true;
        }
    }
    // Looks one step ahead: the line on the candidate must lead to a further point, and that point
    // must be the end corner or not yet a corner of the wall. This keeps the walk from turning
    // back along the outline it has already made.
    return gefunden && (IsSamePunkt(naechster, e) || !wand->IstEckpunkt(naechster));
}

// The node nearest to `bei` along the line: where an area of the search list meets it inside.
bool Wandberechnung::knoten(TFlaeche* wand, TFlaeche* folge, const RRaumgerade& gerade, const RPunkt& bei,
                            RPunkt& ergebnis)
{
    bool gefunden = false;
    for (TFlaeche* f : m_suchliste) {
        // Both areas whose planes formed the line are left out. The line lies in their planes, so
        // they give no single crossing point.
        if (f == wand || f == folge)
            continue;
        RPunkt x;
        if (!IntersectGeradeEbene(gerade, f->Ebene(), x) || !f->PunktInFlaeche(x, false) || !zaehlt(f, x))
            continue;
        if (!gefunden || abstand4(bei, x) < abstand4(bei, ergebnis)) {
            ergebnis = x;
            gefunden = true;
        }
    }
    return gefunden;
}

void Wandberechnung::obererUmriss(TFlaeche* wand)
{
    const RPunkt s = ersteEcke(*wand);
    const RPunkt e = letzteEcke(*wand);
    const REbene wandebene = wand->Ebene();
    const auto satzIt = m_saetze.find(wand);
    Wandsatz* satz = satzIt == m_saetze.end() ? nullptr : &satzIt->second;

    TFlaeche* abschlussZwei = satz && satz->zweiteSeiteOffen ? abschluss(wand->Punkt(1)->GetPosition(), s, e) : nullptr;
    TFlaeche* abschlussEins = satz && satz->ersteSeiteOffen ? abschluss(s, s, e) : nullptr;

    TFlaeche* folge = nullptr;
    // The following wall is recognised by its new first corner at e, so the base corners of all
    // walls must exist already. Failing that, a recorded foreign wall is taken, then the auxiliary
    // plane; with none of them the wall keeps just its base corners.
    for (TFlaeche* f : m_suchliste)
        if (f != wand && f->Typ == ftWand && f->Count() > 0 && IsSamePunkt(ersteEcke(*f), e)) {
            folge = f;
            break;
        }
    if (!folge && satz && satz->geschlossen && satz->nachher && !istEigen(satz->nachher) && satz->nachher->Count() > 2)
        folge = satz->nachher;
    if (!folge)
        folge = abschlussZwei;
    if (!folge)
        return;
    RRaumgerade endlinie;
    const bool hatEndlinie = IntersectEbenen(wandebene, folge->Ebene(), endlinie);

    TFlaeche* vor = nullptr;
    for (TFlaeche* f : m_suchliste)
        if (f != wand && f->Typ == ftWand && f->Count() > 0 && IsSamePunkt(letzteEcke(*f), s)) {
            vor = f;
            break;
        }
    if (!vor && satz && satz->geschlossen && satz->vorher && !istEigen(satz->vorher) && satz->vorher->Count() > 2)
        vor = satz->vorher;
    if (!vor)
        vor = abschlussEins;
    if (!vor)
        return;

    RPunkt fPunkt, gPunkt;
    const bool hatF = hatEndlinie && knoten(wand, folge, endlinie, e, fPunkt);
    RRaumgerade startlinie;
    const bool hatG = IntersectEbenen(wandebene, vor->Ebene(), startlinie) && knoten(wand, vor, startlinie, s, gPunkt);
    RPunkt boxMin, boxMax;
    InitMinMax(boxMin, boxMax);
    // suche uses this box in plan only. A vertical end line adds nothing to it, but where the end
    // line leans, its node lies beyond the base corners and would be refused without the widening.
    auto aufnehmen = [&](const RPunkt& p) {
        boxMin = {std::min(boxMin.X, p.X), std::min(boxMin.Y, p.Y), std::min(boxMin.Z, p.Z)};
        boxMax = {std::max(boxMax.X, p.X), std::max(boxMax.Y, p.Y), std::max(boxMax.Z, p.Z)};
    };
    for (int i = 0; i < wand->Count(); ++i)
        aufnehmen(wand->Punkt(i)->GetPosition());
    if (hatF)
        aufnehmen(fPunkt);
    if (hatG)
        aufnehmen(gPunkt);

    auto istF = [&](const RPunkt& p) { return hatF && IsSamePunkt(p, fPunkt); };
    auto vorEEinfuegen = [&](const RPunkt& p) { wand->Insert(wand->Count() - 1, new TPunkt(p, false)); };
    // fPunkt is kept out of the walk because it belongs to the closing step after the loop, which
    // sets the corner above e.
    auto frei = [&](const RPunkt& p) { return !wand->IstEckpunkt(p) && !wand->PunktAufRand(p) && !istF(p); };

    // Take a gable wall with base corners at X 0 and 10, eaves at height 3 and a ridge at height 8
    // over X 5. The walk climbs from s along the line shared with vor to (0, 3), then follows the
    // first roof area to (5, 8). The closing step adds (10, 3) on the line shared with folge,
    // giving five corners in order from s to e.
    TFlaeche* aktuell = vor;
    RPunkt letzte = s;
    // Each step moves to another area, so the walk cannot take more steps than there are areas.
    for (size_t schritt = 0; schritt <= m_suchliste.size(); ++schritt) {
        RRaumgerade linie;
        if (!IntersectEbenen(wandebene, aktuell->Ebene(), linie))
            break;
        RPunkt k;
        std::vector<TFlaeche*> kandidaten = suche(wand, aktuell, linie, letzte, 1e15, boxMin, boxMax, k);
        std::erase_if(kandidaten, [&](TFlaeche* c) { return !kandidatHaelt(wand, c, aktuell, k, e); });
        // Only a single remaining candidate shows clearly where to go on. With none or several,
        // the point found is still entered if it is real and new, but the walk ends there.
        if (kandidaten.size() == 1 && frei(k) && schritt < m_suchliste.size()) {
            vorEEinfuegen(k);
            letzte = k;
            aktuell = kandidaten.front();
            continue;
        }
        if (k.Z < 10000 && frei(k)) {
            vorEEinfuegen(k);
            if (m_nachbarn)
                letzte = k;
        }
        break;
    }

    if (!hatEndlinie)
        return;
    RPunkt k;
    suche(wand, folge, endlinie, letzte, 1e13, boxMin, boxMax, k);
    if (wand->IstEckpunkt(k) || !(k.Z < 10000))
        return;
    // A point already on the rim would add no shape, so the node on the end line takes its place,
    // unless that is missing or already a corner.
    if (wand->PunktAufRand(k) && !istF(k)) {
        if (!hatF || wand->IstEckpunkt(fPunkt))
            return;
        k = fPunkt;
    }
    vorEEinfuegen(k);
}

void Wandberechnung::Ausfuehren()
{
    // Has to come first: nachbarImKind and the choice of corner 0 read neighbours from the child
    // order that this sets.
    m_dach.SortWaende();

    m_gebaeude.push_back(&m_dach);
    const bool echt = istEchtesGebaeude(m_dach);
    if (m_nachbarn && echt && AktuellesProjekt && AktuellesProjekt->IndexOf(&m_dach) >= 0)
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            if (auto* d = dynamic_cast<TDach*>(AktuellesProjekt->Child(i));
                d && d != &m_dach && istEchtesGebaeude(*d) && m_dach.Ueberschneidet(d))
                m_gebaeude.push_back(d);

    const std::vector<TFlaeche*> waende = waendeVon(m_dach);
    for (int i = 0; i < m_dach.Count(); ++i)
        if (TFlaeche* f = alsFlaeche(m_dach.Child(i))) {
            m_eigene.insert(f);
            if (f->Typ == ftDach && f->Count() >= 3)
                m_eigeneDaecher.push_back(f);
        }

    if (m_nachbarn) {
        double basis = 0;
        bool hatBasis = false;
        // Finds the lowest end corner of the walls. Below, a wall whose two end corners are not
        // both at that level is kept: with the base at 0, a wall standing at 2.5 is not
        // recomputed.
        for (TFlaeche* w : waende)
            if (w->Count() > 1)
                for (const RPunkt& p : {ersteEcke(*w), letzteEcke(*w)})
                    if (!hatBasis || p.Z < basis) {
                        basis = p.Z;
                        hatBasis = true;
                    }
        for (TFlaeche* w : waende)
            if (w->Count() > 1
                && (!echt || Round4(ersteEcke(*w).Z) != Round4(basis) || Round4(letzteEcke(*w).Z) != Round4(basis)))
                m_beibehalten.insert(w);
    }

    // All records are made before the first wall is cleared, since the neighbour search compares
    // the old corners.
    for (TFlaeche* w : waende)
        if (w->Count() >= 2) {
            Wandsatz satz;
            satz.wand = w;
            satz.start = ersteEcke(*w);
            satz.ende = letzteEcke(*w);
            sucheNachbarn(satz);
            m_saetze[w] = satz;
        }

    for (TDach* d : m_gebaeude)
        if (d != &m_dach)
            for (int i = 0; i < d->Count(); ++i)
                if (TFlaeche* f = alsFlaeche(d->Child(i)); f && f->Typ == ftDach && f->Count() > 2)
                    m_fremde.push_back(f);
    for (TFlaeche* w : waende)
        if (const auto it = m_saetze.find(w); it != m_saetze.end())
            for (TFlaeche* n : {it->second.vorher, it->second.nachher})
                if (n && !istEigen(n) && std::find(m_fremde.begin(), m_fremde.end(), n) == m_fremde.end())
                    m_fremde.push_back(n);
    for (int i = 0; i < m_dach.Count(); ++i)
        if (TFlaeche* f = alsFlaeche(m_dach.Child(i)))
            m_suchliste.push_back(f);
    m_suchliste.insert(m_suchliste.end(), m_fremde.begin(), m_fremde.end());

    if (m_nachbarn)
        for (TFlaeche* w : waende)
            w->GetPunkteArray(m_gesichert[w]);

    std::vector<TFlaeche*> neu;
    for (TFlaeche* w : waende)
        if (!m_beibehalten.count(w)) {
            w->Clear();
            neu.push_back(w);
        }
    m_dach.GetGrundriss();

    // Two separate passes: obererUmriss finds the walls next to it by their new base corners, so
    // these must be set for all walls first.
    for (TFlaeche* w : neu)
        basisecken(w);
    for (TFlaeche* w : neu)
        if (w->Count() >= 2)
            obererUmriss(w);

    if (!m_nachbarn)
        return;
    for (TFlaeche* w : neu) {
        bool entfernt = true;
        // Removes corners lying between their neighbours one at a time and starts over after each,
        // because the deletion shifts the indices and gives the remaining corners new neighbours.
        // It stops at three corners.
        while (entfernt && w->Count() > 3) {
            entfernt = false;
            const int n = w->Count();
            for (int i = 0; i < n; ++i)
                if (w->Punkt(i)->IsBetween(w->Punkt((i + n - 1) % n), w->Punkt((i + 1) % n))) {
                    w->DeleteAndFree(i);
                    entfernt = true;
                    break;
                }
        }
    }
    for (TFlaeche* w : waende) {
        std::vector<RPunkt> verschieden;
        for (int i = 0; i < w->Count(); ++i) {
            const RPunkt p = w->Punkt(i)->GetPosition();
            if (std::none_of(verschieden.begin(), verschieden.end(),
                             [&](const RPunkt& q) { return IsSamePunkt(p, q); }))
                verschieden.push_back(p);
        }
        // Two or fewer distinct points enclose no area, for instance when just the base corners
        // were found. Such a wall gets back the outline saved before the clearing.
        if (verschieden.size() <= 2) {
            w->Clear();
            for (const RPunkt& p : m_gesichert[w])
                w->Add(new TPunkt(p, false));
        }
    }
}

} // namespace

void TDach::CalcWaende(bool nachbarn)
{
    Wandberechnung(*this, nachbarn).Ausfuehren();
}

void TDach::SortWaende()
{
    std::vector<TFlaeche*> pool;
    // Runs backwards because Extract shifts the later children; inserting at the front of the pool
    // restores their order.
    for (int i = Count() - 1; i >= 0; --i)
        if (TFlaeche* w = alsWand(Child(i)); w && w->Count() > 1)
            pool.insert(pool.begin(), static_cast<TFlaeche*>(Extract(i)));
    auto teilenEcke = [](const TFlaeche* a, const TFlaeche* b) {
        for (int i = 0; i < a->Count(); ++i)
            for (int k = 0; k < b->Count(); ++k)
                if (a->Punkt(i)->SameAs(b->Punkt(k)))
                    return true;
        return false;
    };
    TFlaeche* erste = nullptr;
    TFlaeche* letzte = nullptr;
    while (!pool.empty()) {
        auto nimm = [&](auto it) {
            TFlaeche* w = *it;
            pool.erase(it);
            return w;
        };
        // Grows a chain of walls sharing corners, first at its end, then at its front, and starts
        // a new chain when neither fits. With walls over corners 1-2, 3-4 and 2-3, the third is
        // fetched before the second, giving 1-2, 2-3, 3-4.
        auto it = letzte ? std::find_if(pool.begin(), pool.end(), [&](TFlaeche* w) { return teilenEcke(w, letzte); })
                         : pool.end();
        if (it != pool.end()) {
            letzte = nimm(it);
            Add(letzte);
            continue;
        }
        it = erste ? std::find_if(pool.begin(), pool.end(), [&](TFlaeche* w) { return teilenEcke(w, erste); })
                   : pool.end();
        if (it != pool.end()) {
            TFlaeche* w = nimm(it);
            Insert(IndexOf(erste), w);
            erste = w;
            continue;
        }
        erste = letzte = nimm(pool.begin());
        Add(letzte);
    }
}
