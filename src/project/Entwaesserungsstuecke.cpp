/*
 * Splits the project's roof areas into the pieces used for drainage. TeileDachflaechen sends the
 * roof areas through TeileDachflaeche, which cuts a clone along fall lines, along the edges of its
 * openings, under higher outer and break edges and at the first valley that crosses a piece. The
 * results lie in Stuecke, and InArbeit points to the same objects; TeileAnTraufpunkten splits
 * those further until no piece has a neighbour's corner or a gutter point on its lower edge. Cuts
 * collect in the shared list Schnittkanten, which has to be emptied between steps. BoxVorauswahl
 * switches from full walks to box and grid searches.
 */
#include "project/Entwaesserungsstuecke.h"

#include "building/Dach.h"
#include "building/Dachfenster.h"
#include "building/GaubenDirekt.h"
#include "cad/Boxraster.h"
#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"
#include "foundation/Logfile.h"
#include "project/Projekt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

// Gives the edge a gutter point belongs to, or null. While it is unset, FindeTraufpunkte takes no
// gutter points into account.
std::function<TKante*(TCADBase& rinnenpunkt)> RinnenpunktTraufkanteHook;

namespace {

// Used for areas, plan lengths and height differences alike.
constexpr double Nulltoleranz = 1e-4;
// Far more splits than any roof gives: a guard against cuts that never settle.
constexpr int MaxTraufpunktTeilungen = 100000;

bool istBruchart(TKantentyp t)
{
    return t == ktBruch || t == ktBruchSchraegLinks || t == ktBruchSchraegRechts;
}

// Corners are counted cyclically, so callers may pass i - 1 and i + 1 without care at the ends:
// with 4 corners, -1 gives corner 3 and 4 gives corner 0. An area without corners gives null.
TPunkt* ecke(const TFlaeche& f, int i)
{
    const int n = f.Count();
    return n == 0 ? nullptr : f.Punkt(((i % n) + n) % n);
}

// The cut edge a-b of the area f (the split takes only its own edges).
void addSchnittkante(TCADBase& liste, TFlaeche* f, const RPunkt& a, const RPunkt& b)
{
    auto k = std::make_unique<TSchnittkante>();
    k->Anfang->SetPosition(a);
    k->Ende->SetPosition(b);
    k->Flaeche1 = f;
    liste.Add(k.release());
}

bool hatKantenVon(const TCADBase& kanten, const TFlaeche* f)
{
    for (int i = 0; i < kanten.Count(); ++i)
        if (auto* k = dynamic_cast<TSchnittkante*>(kanten.Child(i)); k && (k->Flaeche1 == f || k->Flaeche2 == f))
            return true;
    return false;
}

// The parts of the piece along its edges among kanten; the piece itself
// when none of them is its own.
std::vector<std::unique_ptr<TFlaeche>> teile(std::unique_ptr<TFlaeche> stueck, TCADBase& kanten)
{
    std::vector<std::unique_ptr<TFlaeche>> ergebnis;
    if (!hatKantenVon(kanten, stueck.get())) {
        ergebnis.push_back(std::move(stueck));
        return ergebnis;
    }
    // The piece is destroyed on return. Pointers to it, such as Flaeche1 of its cut edges, are
    // then stale, which is why the edge list is emptied after a split and not used for another
    // one.
    std::unique_ptr<TCADBase> liste = stueck->SchneideMit(&kanten);
    while (liste && liste->Count() > 0) {
        std::unique_ptr<TQivPersistent> kind(liste->Extract(0));
        // Areas move on into the result; a child of another kind is deleted by kind at the end of
        // the turn. kind lets go before the result takes over, so the area never has two owners.
        if (auto* f = dynamic_cast<TFlaeche*>(kind.get())) {
            kind.release();
            ergebnis.emplace_back(f);
        }
    }
    return ergebnis;
}

// The cuts of all pieces may lie in one list, because teile picks a piece's own ones by their
// area. The parts made here are not cut a second time, as no edge names them.
std::vector<std::unique_ptr<TFlaeche>> alleTeilen(std::vector<std::unique_ptr<TFlaeche>> stuecke, TCADBase& kanten)
{
    std::vector<std::unique_ptr<TFlaeche>> ergebnis;
    for (std::unique_ptr<TFlaeche>& s : stuecke)
        for (std::unique_ptr<TFlaeche>& t : teile(std::move(s), kanten))
            ergebnis.push_back(std::move(t));
    return ergebnis;
}

RRaumgerade falllinie(const TFlaeche& f, const RPunkt& p)
{
    const RPunkt r = Fallrichtung(f);
    return CalcGerade(p, {p.X + r.X, p.Y + r.Y, p.Z + r.Z});
}

// The pairs of consecutive crossings of the line with the area's outline.
template <class Action>
void forEachPaar(TFlaeche& f, const RRaumgerade& gerade, bool mitFehlflaechen, Action action)
{
    std::vector<RPunkt> treffer;
    f.SchnittpunkteMitGerade(treffer, gerade, mitFehlflaechen);
    // Each hit is paired with the next one, so the hits A, B, C, D give A-B, B-C and C-D. On a
    // concave outline B-C can run outside the area; the callers therefore test the midpoint before
    // they add a cut. The pairing relies on hits that come in order along the line.
    for (size_t i = 0; i + 1 < treffer.size(); ++i)
        action(treffer[i], treffer[i + 1], CalcMitte(treffer[i], treffer[i + 1]));
}

// The areas of the project's roof windows and window combinations.
std::vector<TFlaeche*> dachfensterflaechen(TProjekt& projekt)
{
    std::vector<TFlaeche*> fenster;
    for (int i = 0; i < projekt.Count(); ++i) {
        TCADBase* kind = projekt.Child(i);
        if (auto* f = dynamic_cast<TDachFenster*>(kind)) {
            for (TFlaeche* flaeche : FlaechenIn(*f))
                fenster.push_back(flaeche);
        } else if (auto* kombi = dynamic_cast<TDachfensterKombination*>(kind)) {
            for (int e = 0; e < kombi->Elemente->Count(); ++e)
                if (auto* element = dynamic_cast<TDachFenster*>(kombi->Elemente->Child(e)))
                    for (TFlaeche* flaeche : FlaechenIn(*element))
                        fenster.push_back(flaeche);
        }
    }
    return fenster;
}

// Touching boxes count as overlapping, since neighbouring pieces may meet along nothing more than
// an edge.
bool boxenUeberlappen(TFlaeche& a, TFlaeche& b)
{
    RPunkt amin, amax, bmin, bmax;
    InitMinMax(amin, amax);
    InitMinMax(bmin, bmax);
    a.GetMinMax(amin, amax);
    b.GetMinMax(bmin, bmax);
    return amin.X <= bmax.X && bmin.X <= amax.X && amin.Y <= bmax.Y && bmin.Y <= amax.Y && amin.Z <= bmax.Z
           && bmin.Z <= amax.Z;
}

// The height of the area's plane over a plan position; false for a vertical area.
bool hoeheUeber(const REbene& e, double x, double y, double& z)
{
    if (e.Typ == etWrong || IsEqual(e.C, 0))
        return false;
    // Solves A*x + B*y + C*z + D = 0 for z. With A = 0, B = -1, C = 1 and D = -3, the position y =
    // 2 gives z = 5. Dividing by C is the reason why a vertical plane is turned away above.
    z = -(e.A * x + e.B * y + e.D) / e.C;
    return true;
}

// The area's box (every plane when it has no finite corner, so that no
// search leaves it out).
struct Box3 {
    RPunkt min, max;
    bool trifft(const Box3& b) const
    {
        return min.X <= b.max.X && b.min.X <= max.X && min.Y <= b.max.Y && b.min.Y <= max.Y && min.Z <= b.max.Z
               && b.min.Z <= max.Z;
    }
};

Box3 boxVon(TFlaeche& f)
{
    Box3 b;
    InitMinMax(b.min, b.max);
    f.GetMinMax(b.min, b.max);
    // The test is written as a negation so that it also catches NaN: comparisons with NaN are
    // false, and the box then becomes the unbounded one instead of one that meets nothing.
    if (!(b.min.X <= b.max.X && b.min.Y <= b.max.Y && b.min.Z <= b.max.Z)) {
        constexpr double u = std::numeric_limits<double>::infinity();
        b = {{-u, -u, -u}, {u, u, u}};
    }
    return b;
}

// The plan box grown by rand, as the grids take it.
TBoxraster::Box planbox(const Box3& b, double rand)
{
    return TBoxraster::Box::Strecke(b.min.X, b.min.Y, b.max.X, b.max.Y, rand);
}

// What the tests of points on, in and near areas and edges accept lies
// well within 1 cm of their boxes (0.1 mm for the point tests, 0.5 mm for
// the segment tests).
constexpr double Suchrand = 0.01;

} // namespace

// The typed edges a step reads, in the order of its walk, with a plan grid.
struct TKantenraster {
    std::vector<TKante*> kanten;
    std::optional<TBoxraster> raster;
    // Buffer for the found indices, reused from call to call. An action must not call fuerNahe on
    // the same grid, as that would refill the list while it is being walked.
    std::vector<int> nahe;

    void setze(std::vector<TKante*> liste)
    {
        kanten = std::move(liste);
        std::vector<TBoxraster::Box> boxen;
        for (TKante* k : kanten) {
            // Both end points are read without a check, so suche() filters out incomplete edges
            // before it calls setze.
            const RPunkt s = k->StartPunkt->GetPosition(), e = k->EndPunkt->GetPosition();
            boxen.push_back(TBoxraster::Box::Strecke(s.X, s.Y, e.X, e.Y));
        }
        raster.emplace(boxen);
    }
    // The edges whose plan box may meet q, in the walk's order.
    template <class Action>
    void fuerNahe(const TBoxraster::Box& q, Action action)
    {
        raster->kandidaten(q, nahe);
        for (int i : nahe)
            action(*kanten[size_t(i)]);
    }
};

// Search data for the preselection: three edge grids, one for each walk over the typed edges, and
// an index of the pieces. The grids hold raw edge pointers and the plan boxes from the time they
// were built, so the project's edges must neither move nor go while they are in use.
struct TEntwaesserungsstuecke::Suche {
    TKantenraster kehlenenden, ueberstaende, kehlen;

    // The pieces of the project's list while they are split at their eaves
    // points, each with its box, its place in the list (the list only
    // grows at its end) and whether it was found without points since the
    // last piece came near it.
    struct Stueck {
        Box3 box;
        quint64 folge = 0;
        bool ohnePunkte = false;
    };
    // Set while TeileAnTraufpunkten runs. At other times FindeTraufpunkte walks through Stuecke,
    // because the index may then name pieces that no longer exist.
    bool stueckeAktiv = false;
    std::unordered_map<const TFlaeche*, Stueck> stuecke;
    // Cell key to the pieces filed in that cell. The largest key collects the boxes that have no
    // place in the grid.
    std::unordered_map<quint64, std::vector<TFlaeche*>> zellen;
    // Cell width. It must be set before the first add and stay unchanged while zellen is filled,
    // because remove works out a piece's cells again from its stored box.
    double zelle = 1;
    quint64 naechste = 0;

    template <class Action>
    void fuerZellen(const Box3& b, Action action) const
    {
        const TBoxraster::Box p = planbox(b, 0);
        if (!p.endlich()) {
            action(std::numeric_limits<quint64>::max());
            return;
        }
        // floor keeps the cells on both sides of zero apart, where a plain cast would merge them.
        // With zelle = 5, a box from x = 3 to 12 and y = -2 to 4 covers the columns 0 to 2 and the
        // rows -1 to 0, so six cells.
        auto index = [&](double v) { return qint64(std::floor(v / zelle)); };
        const qint64 x0 = index(p.lo[0]), x1 = index(p.hi[0]), y0 = index(p.lo[1]), y1 = index(p.hi[1]);
        // A box over very many cells is filed as one without a place.
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > 64 || x1 - x0 > 64 || y1 - y0 > 64) {
            action(std::numeric_limits<quint64>::max());
            return;
        }
        // The key holds x in the upper and y in the lower 32 bits; the cast to quint32 keeps a
        // negative y out of the upper half. Cell (-1, -1) comes out as the largest key and so
        // shares its list with the boxes without a place. That costs extra box tests but changes
        // no result, since fuerUeberlappende tests every box and removes doubles.
        for (qint64 x = x0; x <= x1; ++x)
            for (qint64 y = y0; y <= y1; ++y)
                action((quint64(x) << 32) ^ quint64(quint32(y)));
    }
    void add(TFlaeche* f)
    {
        // The number comes from a running counter and is not reused, so a later piece sorts behind
        // all earlier ones.
        Stueck s{boxVon(*f), naechste++, false};
        // What was found without points may find them on the new piece.
        fuerUeberlappende(s.box, [](TFlaeche*, Stueck& q) { q.ohnePunkte = false; });
        // Filed after the query above: fuerUeberlappende looks up every piece it meets with
        // stuecke.at, which would throw for a piece that is in zellen but not yet in stuecke.
        fuerZellen(s.box, [&](quint64 z) { zellen[z].push_back(f); });
        stuecke[f] = s;
    }
    void remove(TFlaeche* f)
    {
        const auto it = stuecke.find(f);
        if (it == stuecke.end())
            return;
        // Takes the stored box, not a new one, because the cells must be those in which add filed
        // the piece. The pointer serves as a key and is not followed.
        fuerZellen(it->second.box, [&](quint64 z) {
            std::vector<TFlaeche*>& v = zellen[z];
            v.erase(std::remove(v.begin(), v.end(), f), v.end());
        });
        stuecke.erase(it);
    }
    // The pieces whose box overlaps b, in the list's order.
    template <class Action>
    void fuerUeberlappende(const Box3& b, Action action)
    {
        std::vector<std::pair<quint64, TFlaeche*>> treffer;
        auto sammle = [&](quint64 z) {
            const auto it = zellen.find(z);
            if (it == zellen.end())
                return;
            for (TFlaeche* f : it->second)
                if (const Stueck& s = stuecke.at(f); s.box.trifft(b))
                    treffer.emplace_back(s.folge, f);
        };
        fuerZellen(b, sammle);
        // Boxes without a place stand in no ordinary cell, so their list is looked through for
        // every query.
        sammle(std::numeric_limits<quint64>::max());
        // A piece filed in several cells can be collected more than once. Sorting by folge puts
        // the doubles side by side for unique and restores the order of the list, so that points
        // are gathered in the same order as in the full walk.
        std::sort(treffer.begin(), treffer.end());
        treffer.erase(std::unique(treffer.begin(), treffer.end()), treffer.end());
        for (const auto& [folge, f] : treffer)
            action(f, stuecke.at(f));
    }
};

TEntwaesserungsstuecke::Suche& TEntwaesserungsstuecke::suche()
{
    if (m_suche)
        return *m_suche;
    m_suche = std::make_unique<Suche>();
    auto vollstaendig = [](TKante* k) { return k && k->StartPunkt && k->EndPunkt; };
    std::vector<TKante*> liste;
    // The same order of types as in the full walk of TeileDachflaeche, so both ways produce their
    // points in the same sequence.
    for (TKantentyp typ : {ktKehle, ktLagerkehle, ktBruch, ktBruchSchraegLinks, ktBruchSchraegRechts})
        for (int i = 0; i < Projekt.TypKanten->Info(typ)->Count(); ++i)
            if (TKante* k = Projekt.TypKanten->Info(typ)->Kante(i); vollstaendig(k))
                liste.push_back(k);
    m_suche->kehlenenden.setze(liste);
    liste.clear();
    Projekt.TypKanten->ForEachKante([&](TKante& k) {
        // The same conditions stand at the head of the lambda in ueberstandsSchnitte; an edge left
        // out here would be skipped there anyway. A change to one needs the same change to the
        // other.
        if (k.Flaeche1 && k.Flaeche1->Typ == ftDach && vollstaendig(&k) && (istBruchart(k.GetKantentyp()) || !k.Flaeche2))
            liste.push_back(&k);
    });
    m_suche->ueberstaende.setze(liste);
    liste.clear();
    for (TKantentyp typ : {ktKehle, ktLagerkehle})
        for (int i = 0; i < Projekt.TypKanten->Info(typ)->Count(); ++i)
            if (TKante* k = Projekt.TypKanten->Info(typ)->Kante(i); vollstaendig(k))
                liste.push_back(k);
    m_suche->kehlen.setze(liste);
    return *m_suche;
}

bool IstTraufkantentyp(TKantentyp t)
{
    return t == ktTraufe || t == ktSteigTraufeLinks || t == ktSteigTraufeRechts || t == ktSteigOrtLinks
           || t == ktSteigOrtRechts;
}

bool IstOberkantentyp(TKantentyp t)
{
    return t == ktPult || t == ktSteigPultLinks || t == ktSteigPultRechts || t == ktInnenOrtLinks
           || t == ktInnenortRechts;
}

// The unit y axis turned by the area's three angles. TeileDachflaeche subtracts it to get below a
// point, so the vector points up the slope, not down.
RPunkt Fallrichtung(const TFlaeche& f)
{
    return DrehePosition({0, 1, 0}, {0, 0, 0}, DegToRad(f.Alpha), DegToRad(f.Beta), DegToRad(f.Gamma));
}

TEntwaesserungsstuecke::TEntwaesserungsstuecke(TProjekt& projekt)
    : Projekt(projekt), InArbeit(*projekt.OffeneEntwaesserungsflaechen), Stuecke(*projekt.Entwaesserungsflaechen)
{
    // The gutter points also lie in Punkte, which owns them; owning them here too would free them
    // twice.
    Gutterpunkte.SetOwnsObjects(false);
}

// Defined here because Suche is a complete type only in this file, which the smart pointer needs
// in order to delete it.
TEntwaesserungsstuecke::~TEntwaesserungsstuecke() = default;

void TEntwaesserungsstuecke::TeileDachflaechen()
{
    for (int i = 0; i < Projekt.Count(); ++i) {
        auto* dach = dynamic_cast<TDach*>(Projekt.Child(i));
        // Curved dormers drain with their main roof.
        if (!dach || IstGeschwungeneGaube(*dach))
            continue;
        for (TFlaeche* a : FlaechenIn(*dach))
            TeileDachflaeche(*a);
    }
}

void TEntwaesserungsstuecke::TeileDachflaeche(TFlaeche& a)
{
    if (std::abs(a.GetMenge(true)) < Nulltoleranz || a.Typ != ftDach)
        return;
    ++Dachflaechen;
    a.OrdneStartpunkt();
    a.CalcLage(false);
    // c stays whole to the end: it answers the questions about corners, openings and the inside,
    // while a second clone is split. The area a keeps its outline.
    std::unique_ptr<TFlaeche> c(static_cast<TFlaeche*>(a.Clone()));

    // Where the water leaves the area or runs round an opening.
    TCADBase k;
    auto kopiere = [&](const TPunkt& p) { k.Add(new TPunkt(p.GetPosition(), true)); };
    // A corner counts when the edge after it or the edge before it is of an eaves type, so both
    // ends of an eaves edge are taken: if only the edge from corner 0 to 1 is one, corners 0 and 1
    // are copied.
    for (int i = 0; i < c->Count(); ++i) {
        TPunkt* p = ecke(*c, i);
        const RPunkt pos = p->GetPosition();
        if (IstTraufkantentyp(c->KlassifiziereStrecke(pos, ecke(*c, i + 1)->GetPosition()))
            || IstTraufkantentyp(c->KlassifiziereStrecke(ecke(*c, i - 1)->GetPosition(), pos)))
            kopiere(*p);
    }
    for (TFlaeche* fehl : FlaechenIn(*c->Fehlflaechen))
        for (int i = 0; i < fehl->Count(); ++i) {
            TPunkt* p = ecke(*fehl, i);
            const RPunkt pos = p->GetPosition();
            if (IstOberkantentyp(c->KlassifiziereStrecke(pos, ecke(*fehl, i + 1)->GetPosition()))
                || IstOberkantentyp(c->KlassifiziereStrecke(ecke(*fehl, i - 1)->GetPosition(), pos)))
                kopiere(*p);
        }

    // Valley and break ends inside the area: the outline point below them.
    auto kehlenende = [&](const RPunkt& p) {
        if (!c->PunktImInneren(p, false))
            return;
        const RPunkt r = Fallrichtung(a);
        // A point far down the slope. The hit nearest to it is the lowest one on the fall line:
        // with one hit 3 below p and one 4 above it, the distances are 999996 and 1000003, and the
        // lower hit is chosen.
        const RPunkt unten{p.X - 999999 * r.X, p.Y - 999999 * r.Y, p.Z - 999999 * r.Z};
        std::vector<RPunkt> treffer;
        c->SchnittpunkteMitGerade(treffer, falllinie(a, p), false);
        if (treffer.empty())
            return;
        const auto naechster = std::min_element(treffer.begin(), treffer.end(), [&](const RPunkt& x, const RPunkt& y) {
            return CalcAbstand(x, unten) < CalcAbstand(y, unten);
        });
        k.Add(new TPunkt(*naechster, true));
    };
    auto kehlenenden = [&](const TKante& kante) {
        const RPunkt s = kante.StartPunkt->GetPosition(), e = kante.EndPunkt->GetPosition();
        // A level edge has no lower end, so both ends count. Otherwise the lower one alone does:
        // of ends at Z 2.5 and 4.0, the one at 2.5 is used.
        if (std::abs(s.Z - e.Z) < Nulltoleranz) {
            kehlenende(s);
            kehlenende(e);
        } else {
            kehlenende(s.Z < e.Z ? s : e);
        }
    };
    if (BoxVorauswahl) {
        // An end inside the area lies inside its box.
        suche().kehlenenden.fuerNahe(planbox(boxVon(*c), Suchrand), kehlenenden);
    } else {
        for (TKantentyp typ : {ktKehle, ktLagerkehle, ktBruch, ktBruchSchraegLinks, ktBruchSchraegRechts})
            for (int i = 0; i < Projekt.TypKanten->Info(typ)->Count(); ++i)
                if (TKante* kante = Projekt.TypKanten->Info(typ)->Kante(i);
                    kante && kante->StartPunkt && kante->EndPunkt)
                    kehlenenden(*kante);
    }

    // Fall lines from those points.
    for (int i = 0; i < k.Count(); ++i) {
        const RPunkt p = static_cast<TPunkt*>(k.Child(i))->GetPosition();
        forEachPaar(*c, falllinie(a, p), false, [&](const RPunkt& u, const RPunkt& v, const RPunkt& m) {
            if (c->PunktImInneren(m, false))
                addSchnittkante(Schnittkanten, c.get(), u, v);
        });
    }
    std::vector<std::unique_ptr<TFlaeche>> stuecke;
    {
        // The cuts were added with c as their area, but teile destroys the piece it splits and c
        // is still needed. So a clone is split instead, and the edges are handed to it; otherwise
        // teile would find none of its own and return it whole.
        std::unique_ptr<TFlaeche> ganz(static_cast<TFlaeche*>(c->Clone()));
        // The split works on the clone that owns the edges.
        for (int i = 0; i < Schnittkanten.Count(); ++i)
            if (auto* kante = dynamic_cast<TSchnittkante*>(Schnittkanten.Child(i)))
                kante->Flaeche1 = ganz.get();
        stuecke = teile(std::move(ganz), Schnittkanten);
    }
    Schnittkanten.Clear();

    // The openings' edges carried across the pieces.
    for (TFlaeche* fehl : FlaechenIn(*c->Fehlflaechen))
        for (int i = 0; i < fehl->Count(); ++i) {
            // The line is not limited to the opening's edge but crosses the whole piece. A pair
            // becomes a cut if both ends lie on the piece's outline and its middle lies inside.
            // This separates the ground covered by the opening from the rest.
            const RRaumgerade linie = CalcGerade(ecke(*fehl, i)->GetPosition(), ecke(*fehl, i + 1)->GetPosition());
            for (std::unique_ptr<TFlaeche>& s : stuecke)
                forEachPaar(*s, linie, true, [&](const RPunkt& u, const RPunkt& v, const RPunkt& m) {
                    if (s->PunktAufRand(u) && s->PunktAufRand(v) && s->PunktImInneren(m, false))
                        addSchnittkante(Schnittkanten, s.get(), u, v);
                });
        }
    {
        std::vector<std::unique_ptr<TFlaeche>> bereinigt;
        for (std::unique_ptr<TFlaeche>& t : alleTeilen(std::move(stuecke), Schnittkanten)) {
            t->BereinigePunkte(false);
            bereinigt.push_back(std::move(t));
        }
        stuecke = std::move(bereinigt);
    }
    Schnittkanten.Clear();

    for (std::unique_ptr<TFlaeche>& s : ueberstandsSchnitte(std::move(stuecke)))
        kehlenTeilung(std::move(s));
    // Has to come last: it judges a piece by a single inner point, which can stand for the whole
    // piece only after the cuts along the openings have been made and the parts are in Stuecke.
    stueckeInOeffnungenEntfernen(*c);
}

// Cuts the pieces where a break edge, or an edge with no second area, runs above them. Edge and
// piece are laid flat and crossed in plan, and the crossing points are then lifted back onto the
// piece's plane. The cuts of all edges are collected first and applied together at the end.
std::vector<std::unique_ptr<TFlaeche>>
TEntwaesserungsstuecke::ueberstandsSchnitte(std::vector<std::unique_ptr<TFlaeche>> stuecke)
{
    auto schnitte = [&](TKante& kante) {
        if (!kante.Flaeche1 || kante.Flaeche1->Typ != ftDach || !kante.StartPunkt || !kante.EndPunkt
            || !(istBruchart(kante.GetKantentyp()) || !kante.Flaeche2))
            return;
        const RPunkt s3 = kante.StartPunkt->GetPosition(), e3 = kante.EndPunkt->GetPosition();
        const RPunkt s{s3.X, s3.Y, 0}, e{e3.X, e3.Y, 0};
        const double planlaenge = CalcAbstand(s, e);
        // An edge that stands upright shrinks to a point in plan: it has no line to cross, and the
        // height formula below would divide by almost zero.
        if (planlaenge < Nulltoleranz)
            return;
        const RRaumgerade linie = CalcGerade(s, e);
        for (std::unique_ptr<TFlaeche>& stueck : stuecke) {
            RPunkt min, max;
            InitMinMax(min, max);
            stueck->GetMinMax(min, max);
            if (min.X > std::max(s.X, e.X) || max.X < std::min(s.X, e.X) || min.Y > std::max(s.Y, e.Y)
                || max.Y < std::min(s.Y, e.Y))
                continue;
            // The plane is read from the piece in space; the clone laid flat below has lost its
            // slope and serves only for the plan crossing.
            REbene ebene;
            stueck->GetEbene(ebene);
            std::unique_ptr<TFlaeche> plan(static_cast<TFlaeche*>(stueck->Clone()));
            plan->ProjiziereAufXY();
            forEachPaar(*plan, linie, false, [&](const RPunkt& u, const RPunkt& v, const RPunkt& m) {
                // The midpoint must lie on the edge itself, since the line used for the crossing
                // is endless. The cut still reaches from outline to outline, even where the edge
                // stops inside the piece.
                if (!plan->PunktImInneren(m, false) || !IsPunktAufStrecke(m, s, e))
                    return;
                // Height of the edge over m, interpolated along its plan length. With s3.Z = 3,
                // e3.Z = 5, a plan length of 4 and m at distance 1, it is 3.5. A piece at 3.2
                // there lies below the edge and is cut, one at 3.8 lies above it and is not; equal
                // rounded heights still cut.
                const double kantenZ = s3.Z + (e3.Z - s3.Z) * CalcAbstand(s, m) / planlaenge;
                double zm = 0, zu = 0, zv = 0;
                if (!hoeheUeber(ebene, m.X, m.Y, zm) || !hoeheUeber(ebene, u.X, u.Y, zu)
                    || !hoeheUeber(ebene, v.X, v.Y, zv) || Round4(kantenZ) < Round4(zm))
                    return;
                addSchnittkante(Schnittkanten, stueck.get(), {u.X, u.Y, zu}, {v.X, v.Y, zv});
            });
        }
    };
    if (!BoxVorauswahl) {
        Projekt.TypKanten->ForEachKante(schnitte);
    } else if (!stuecke.empty()) {
        // Each piece skips the edges whose plan box misses its own.
        Box3 alle = boxVon(*stuecke.front());
        for (const std::unique_ptr<TFlaeche>& stueck : stuecke) {
            const Box3 b = boxVon(*stueck);
            alle.min = {std::min(alle.min.X, b.min.X), std::min(alle.min.Y, b.min.Y), std::min(alle.min.Z, b.min.Z)};
            alle.max = {std::max(alle.max.X, b.max.X), std::max(alle.max.Y, b.max.Y), std::max(alle.max.Z, b.max.Z)};
        }
        // One query with the joint box keeps the edges as the outer loop, as in the full walk; a
        // query per piece would put the cuts into Schnittkanten in another order.
        suche().ueberstaende.fuerNahe(planbox(alle, Suchrand), schnitte);
    }
    std::vector<std::unique_ptr<TFlaeche>> ergebnis = alleTeilen(std::move(stuecke), Schnittkanten);
    Schnittkanten.Clear();
    return ergebnis;
}

void TEntwaesserungsstuecke::kehlenTeilung(std::unique_ptr<TFlaeche> stueck)
{
    // The same object goes into both lists: Stuecke takes it over, InArbeit merely points to it.
    // Whoever removes or frees a piece later has to take it out of both.
    auto ablegen = [&](std::unique_ptr<TFlaeche> f) {
        f->BereinigePunkte(false);
        InArbeit.Add(f.get());
        Stuecke.Add(f.release());
    };
    // The first valley that cuts the piece splits it.
    auto schneidet = [&](const TKante& kante) {
        const RPunkt s = kante.StartPunkt->GetPosition(), e = kante.EndPunkt->GetPosition();
        // The test leaves its cuts in Schnittkanten, where the split below picks them up. The list
        // must be empty when the search starts, or the first valley looked at would seem to cut
        // the piece.
        forEachPaar(*stueck, CalcGerade(s, e), false, [&](const RPunkt& u, const RPunkt& v, const RPunkt& m) {
            if (stueck->PunktImInneren(m, false) && IsPunktAufStrecke(m, s, e))
                addSchnittkante(Schnittkanten, stueck.get(), u, v);
        });
        return Schnittkanten.Count() > 0;
    };
    // Ends the search at the first hit and so keeps the cuts of a second valley out of the list.
    const TKante* erste = nullptr;
    if (BoxVorauswahl) {
        // A cut in the piece lies on the valley: their plan boxes meet.
        suche().kehlen.fuerNahe(planbox(boxVon(*stueck), Suchrand), [&](const TKante& kante) {
            if (!erste && schneidet(kante))
                erste = &kante;
        });
    } else {
        for (TKantentyp typ : {ktKehle, ktLagerkehle}) {
            TKantenTypInfo& info = *Projekt.TypKanten->Info(typ);
            for (int i = 0; i < info.Count() && !erste; ++i)
                if (TKante* kante = info.Kante(i); kante && kante->StartPunkt && kante->EndPunkt && schneidet(*kante))
                    erste = kante;
        }
    }
    if (erste) {
        std::vector<std::unique_ptr<TFlaeche>> teileListe = teile(std::move(stueck), Schnittkanten);
        Schnittkanten.Clear();
        for (std::unique_ptr<TFlaeche>& t : teileListe)
            ablegen(std::move(t));
        return;
    }
    ablegen(std::move(stueck));
}

// Frees the pieces of Stuecke whose inner point lies in an opening of c, unless a roof window
// covers that point. The walk also passes the pieces of areas handled earlier.
void TEntwaesserungsstuecke::stueckeInOeffnungenEntfernen(TFlaeche& c)
{
    const std::vector<TFlaeche*> oeffnungen = FlaechenIn(*c.Fehlflaechen);
    // A piece goes only when its inner point lies in an opening, so within
    // the opening's box. The inner point lies within 5 mm of the piece's
    // box, or is the mark (-100, -100, -100) of a piece without one.
    std::vector<Box3> boxen;
    // True switches the box test off for all pieces: without the preselection, or when the grown
    // box of an opening holds the mark, so that a piece without an inner point might count as
    // lying in it.
    bool markeNah = !BoxVorauswahl;
    if (BoxVorauswahl) {
        if (oeffnungen.empty())
            return;
        for (TFlaeche* o : oeffnungen) {
            Box3 b = boxVon(*o);
            b.min = {b.min.X - Suchrand, b.min.Y - Suchrand, b.min.Z - Suchrand};
            b.max = {b.max.X + Suchrand, b.max.Y + Suchrand, b.max.Z + Suchrand};
            boxen.push_back(b);
        }
        const Box3 marke{{-100, -100, -100}, {-100, -100, -100}};
        markeNah = std::any_of(boxen.begin(), boxen.end(), [&](const Box3& b) { return b.trifft(marke); });
    }
    std::optional<std::vector<TFlaeche*>> fenster;
    // Runs backwards, because deleting entry i moves the later entries up.
    for (int i = Stuecke.Count() - 1; i >= 0; --i) {
        auto* stueck = dynamic_cast<TFlaeche*>(Stuecke.Child(i));
        if (!stueck)
            continue;
        if (!markeNah) {
            const Box3 b = boxVon(*stueck);
            if (std::none_of(boxen.begin(), boxen.end(), [&](const Box3& o) { return o.trifft(b); }))
                continue;
        }
        const RPunkt innen = stueck->GetInnenpunkt();
        const bool inOeffnung
            = std::any_of(oeffnungen.begin(), oeffnungen.end(), [&](TFlaeche* o) { return o->PunktImInneren(innen, false); });
        // The window areas are gathered once, and with the preselection not before a piece has
        // been found in an opening.
        if (!fenster && (inOeffnung || !BoxVorauswahl))
            fenster = dachfensterflaechen(Projekt);
        const bool inFenster = fenster && std::any_of(fenster->begin(), fenster->end(),
                                                      [&](TFlaeche* f) { return f->PunktInFlaeche(innen, false); });
        if (inOeffnung && !inFenster) {
            // InArbeit must let go first; DeleteAndFree destroys the piece, and the pointer left
            // there would be stale.
            InArbeit.Extract(static_cast<TQivPersistent*>(stueck));
            Stuecke.DeleteAndFree(i);
        }
    }
}

// Collects the points that lie on the lower edge of e, from s to the next corner n: corners of
// other pieces and shifted gutter points. The first eaves edge in corner order gives s; failing
// that FindTraufpunkt, and then corner 0. The result stays in Punkte until the next search
// replaces it, so a caller must use it before asking about another piece.
bool TEntwaesserungsstuecke::FindeTraufpunkte(TFlaeche& e)
{
    if (std::abs(e.GetMenge(true)) < Nulltoleranz)
        return false;
    Punkte.Clear();
    Gutterpunkte.Clear();
    TPunkt* s = nullptr;
    for (int i = 0; i < e.Count() && !s; ++i)
        if (IstTraufkantentyp(e.KlassifiziereStrecke(ecke(e, i)->GetPosition(), ecke(e, i + 1)->GetPosition())))
            s = ecke(e, i);
    if (!s)
        s = e.FindTraufpunkt();
    if (!s)
        s = ecke(e, 0);
    if (!s)
        return false;
    TPunkt* n = static_cast<TPunkt*>(e.GetNext(s));

    // Takes copies, because Punkte frees its content when it is cleared and the corners belong to
    // their pieces.
    auto punkteVon = [&](TFlaeche& o) {
        for (int k = 0; k < o.Count(); ++k)
            if (TPunkt* p = o.Punkt(k); p && p->IsBetween(s, n))
                Punkte.Add(new TPunkt(p->GetPosition(), true));
    };
    if (m_suche && m_suche->stueckeAktiv && m_suche->stuecke.count(&e)) {
        m_suche->fuerUeberlappende(m_suche->stuecke.at(&e).box, [&](TFlaeche* o, Suche::Stueck&) {
            if (o != &e)
                punkteVon(*o);
        });
    } else {
        for (int i = 0; i < Stuecke.Count(); ++i) {
            auto* o = dynamic_cast<TFlaeche*>(Stuecke.Child(i));
            if (o && o != &e && boxenUeberlappen(e, *o))
                punkteVon(*o);
        }
    }
    if (Projekt.Rinnenpunkte && RinnenpunktTraufkanteHook)
        for (int i = 0; i < Projekt.Rinnenpunkte->Count(); ++i) {
            auto* rp = dynamic_cast<TPunkt*>(Projekt.Rinnenpunkte->Child(i));
            TKante* kante = rp ? RinnenpunktTraufkanteHook(*rp) : nullptr;
            if (!kante || !kante->Flaeche1)
                continue;
            const TFlaeche& f = *kante->Flaeche1;
            // Just inside the area, a little up the slope and above it.
            auto kopie = std::make_unique<TPunkt>(rp->GetPosition(), true);
            // Undoes the area's placement in reverse order, first fpv, then Gamma, then Beta, so
            // that the shift runs along the area's own axes. A point at fpv becomes (0, 0, 0),
            // moves to (0, 0.05, 0.03) and is then turned and moved back into space.
            kopie->Verschieben(-f.fpv.X, -f.fpv.Y, -f.fpv.Z);
            kopie->DrehenGradUmUrsprung(0, 0, -f.Gamma);
            kopie->DrehenGradUmUrsprung(0, -f.Beta, 0);
            kopie->Verschieben(0, 0.05, 0.03);
            kopie->DrehenGradUmUrsprung(0, f.Beta, f.Gamma);
            kopie->Verschieben(f.fpv.X, f.fpv.Y, f.fpv.Z);
            if (kopie->IsBetween(s, n)) {
                Gutterpunkte.Add(kopie.get());
                Punkte.Add(kopie.release());
            }
        }
    return Punkte.Count() > 0;
}

// Adds one cut from q along the fall line to the nearest other crossing with the outline of e.
// Without a crossing it adds nothing, and e may then stay whole.
void TEntwaesserungsstuecke::Falllinienschnitt(TFlaeche& e, const TPunkt& q)
{
    const RPunkt qp = q.GetPosition();
    const RRaumgerade linie = falllinie(e, qp);
    std::vector<RPunkt> treffer;
    for (int i = 0; i < e.Count(); ++i) {
        TPunkt* a = ecke(e, i);
        TPunkt* b = ecke(e, i + 1);
        if (!a || !b || a->IsAt(qp))
            continue;
        RPunkt x;
        if (!IntersectGeraden(linie, CalcGerade(a->GetPosition(), b->GetPosition()), x))
            continue;
        // A hit at the end b counts but one at the start a does not, so a line through a corner
        // gives one hit instead of two: corner 2 is taken with edge 1-2 and passed over with edge
        // 2-3. q itself is not a target.
        if ((IsPunktZwischen(x, a->GetPosition(), b->GetPosition()) || b->IsAt(x)) && !a->IsAt(x)
            && !IsSamePunkt(x, qp))
            treffer.push_back(x);
    }
    if (treffer.empty())
        return;
    // On a concave piece the fall line can cross the outline several times; only the first stretch
    // from q is cut.
    const RPunkt naechster = *std::min_element(treffer.begin(), treffer.end(), [&](const RPunkt& x, const RPunkt& y) {
        return CalcAbstand(x, qp) < CalcAbstand(y, qp);
    });
    addSchnittkante(Schnittkanten, &e, qp, naechster);
}

// Each round takes the first piece in InArbeit for which FindeTraufpunkte gives points, cuts it at
// them and appends the parts to both lists. New parts bring new corners, which can give points to
// pieces already passed, so the next round starts at the front again. It ends when no piece gives
// points.
void TEntwaesserungsstuecke::TeileAnTraufpunkten()
{
    // Pieces the fall lines left whole; they would qualify for ever.
    std::unordered_set<const TFlaeche*> ganz;
    // With the preselection the pieces are found through their grid, and a
    // piece found without points is asked again only after a new piece
    // came near it: only the corners of pieces whose box overlaps its own
    // give it points, and fewer pieces give none.
    Suche* index = nullptr;
    if (BoxVorauswahl) {
        index = &suche();
        // Entries of an earlier run may name pieces that have been freed since.
        index->stuecke.clear();
        index->zellen.clear();
        double ausdehnung = 0;
        int anzahl = 0;
        for (int i = 0; i < Stuecke.Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(Stuecke.Child(i))) {
                const Box3 b = boxVon(*f);
                if (std::isfinite(b.max.X - b.min.X) && std::isfinite(b.max.Y - b.min.Y)) {
                    ausdehnung += std::max(b.max.X - b.min.X, b.max.Y - b.min.Y);
                    ++anzahl;
                }
            }
        // The mean of the longer plan sides: pieces of 4, 6 and 8 give cells 6 wide, so a typical
        // box falls into few cells. Unbounded boxes were left out above, as a single one would
        // make the mean infinite. Without a usable extent the width is 1.
        index->zelle = anzahl > 0 && ausdehnung > 0 ? std::max(ausdehnung / anzahl, 0.01) : 1.0;
        for (int i = 0; i < Stuecke.Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(Stuecke.Child(i)))
                index->add(f);
        index->stueckeAktiv = true;
    }
    // Switches the index off on every way out, the early returns and an exception included, so
    // that FindeTraufpunkte does not use it once the pieces may change unnoticed.
    struct Ende {
        Suche* index;
        ~Ende()
        {
            if (index)
                index->stueckeAktiv = false;
        }
    } ende{index};
    for (int runde = 0;; ++runde) {
        if (runde == MaxTraufpunktTeilungen) {
            // The parts made so far stay in both lists.
            WriteLog(QStringLiteral("Entwässerungsflächen: Teilung nach %1 Schritten abgebrochen").arg(runde),
                     llWarnung);
            return;
        }
        TFlaeche* e = nullptr;
        for (int i = 0; i < InArbeit.Count() && !e; ++i) {
            auto* f = dynamic_cast<TFlaeche*>(InArbeit.Child(i));
            if (!f || ganz.count(f))
                continue;
            Suche::Stueck* stueck = nullptr;
            if (index) {
                const auto it = index->stuecke.find(f);
                stueck = it == index->stuecke.end() ? nullptr : &it->second;
                if (stueck && stueck->ohnePunkte)
                    continue;
            }
            if (FindeTraufpunkte(*f))
                e = f;
            else if (stueck)
                stueck->ohnePunkte = true;
        }
        if (!e)
            return;
        Schnittkanten.Clear();
        for (int i = 0; i < Punkte.Count(); ++i)
            if (auto* q = dynamic_cast<TPunkt*>(Punkte.Child(i)))
                Falllinienschnitt(*e, *q);
        const int stelle = Stuecke.IndexOf(static_cast<TQivPersistent*>(e));
        // From here on stueck owns the piece, so both lists must give it up without freeing it
        // before teile destroys it.
        std::unique_ptr<TFlaeche> stueck(e);
        InArbeit.Extract(static_cast<TQivPersistent*>(e));
        if (stelle >= 0)
            Stuecke.Extract(stelle);
        // Must happen before the split: the index is keyed by address, and a new part could
        // receive the address of the freed piece.
        if (index)
            index->remove(e);
        std::vector<std::unique_ptr<TFlaeche>> teileListe = teile(std::move(stueck), Schnittkanten);
        Schnittkanten.Clear();
        // A single part means that no cut took effect. Its address stays valid as a key, since a
        // piece in ganz is not chosen again and so not freed here.
        if (teileListe.size() == 1)
            ganz.insert(teileListe.front().get());
        for (std::unique_ptr<TFlaeche>& t : teileListe) {
            InArbeit.Add(t.get());
            if (index)
                index->add(t.get());
            // release() comes last, as t.get() gives null afterwards.
            Stuecke.Add(t.release());
        }
    }
}
