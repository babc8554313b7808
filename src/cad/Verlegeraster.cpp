/*
 * Lays a tile grid over a roof area. Erzeuge runs the Aufbau helper, which works in a flat copy of
 * the area with shifted edges: it draws column and row lines, forms cells between neighbouring
 * lines, keeps those inside as whole tiles and cuts the ones on the outline. That flat result is
 * cloned for the flat copy before the grid itself is turned and moved into place. The five lists
 * are addressed by index, so the order in which they are added must match the enum in the header.
 */
#include "cad/Verlegeraster.h"

#include "cad/Flaeche.h"
#include "cad/FlaecheIntern.h"
#include "cad/Schnittobjekte.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"

#include <cmath>

QIV_DEFINE_CLASS(TVerlegerasterLinie);
QIV_DEFINE_CLASS(TVerlegeraster);

namespace {

constexpr TColor RasterlinienFarbe = 0xE9EAEE;

// Raised while building when the parameters give no sound grid.
struct KeinRaster {
    QString grund;
};

// How far an edge of the type is moved into the area before the grid is laid.
double Kantenzugabe(TKantentyp typ, const std::array<double, VerlegeParameterAnzahl>& p)
{
    switch (typ) {
    case ktTraufe:
        // p[11] counts in thousandths of p[10]'s unit. With p[1] = 0.05, p[10] = 0.32 and p[11] =
        // 20 this gives 0.05 - 0.30 = -0.25, a shift the other way. baueReihen takes the same 0.30
        // as its first step, so above a level eaves line at y0 the second row lies 0.05 inside the
        // unshifted edge.
        return p[1] - (p[10] - p[11] / 1000);
    case ktPult:
    case ktFirst:
        return p[0];
    case ktOrtLinks:
    case ktOrtRechts:
    case ktMansardKnick:
    case ktBruch:
        return 0;
    case ktKehle:
    case ktLagerkehle:
        return 0.055;
    default:
        return 0.015;
    }
}

// Drops corners on the straight line between their neighbours or at one of them.
void EntferneUeberzaehligeEcken(TFlaeche& f)
{
    // After a deletion i stays, because the next corner has moved to that index. The loop ends at
    // three corners, so it never reduces the outline below a triangle.
    for (int i = 0; i < f.Count() && f.Count() > 3;) {
        const int n = f.Count();
        const TPunkt* s = f.Punkt(i);
        const TPunkt* vor = f.Punkt((i + n - 1) % n);
        const TPunkt* nach = f.Punkt((i + 1) % n);
        if (s && vor && nach && (s->IsBetween(vor, nach) || s->SameAs(vor) || s->SameAs(nach)))
            f.DeleteAndFree(i);
        else
            ++i;
    }
}

bool HatKantentyp(TFlaeche& f, std::initializer_list<TKantentyp> typen)
{
    for (int i = 0; i < f.Count(); ++i)
        if (const TPunkt* p = f.Punkt(i))
            for (TKantentyp t : typen)
                if (p->GetKantentyp() == t)
                    return true;
    return false;
}

// The cast is unchecked, so this may only be used on the column and row lists, which hold nothing
// but TVerlegerasterLinie.
TVerlegerasterLinie* Linie(const TCADBase& liste, int i)
{
    return static_cast<TVerlegerasterLinie*>(liste.Child(i));
}

// Works on the straight lines through a and b, so the two need not reach each other. False when
// they give no crossing point.
bool Schnittpunkt(const TLinie& a, const TLinie& b, RPunkt& p)
{
    return IntersectGeraden(a.GetGerade(), b.GetGerade(), p);
}

bool AlleEckenIn(TFlaeche& f, TFlaeche& k)
{
    for (int i = 0; i < f.Count(); ++i)
        if (const TPunkt* p = f.Punkt(i); p && !k.PunktInFlaeche(p->GetPosition(), true))
            return false;
    return true;
}

void KloneEintraege(TCADBase& ziel, const TCADBase& quelle)
{
    for (int i = 0; i < quelle.Count(); ++i)
        if (TCADBase* c = quelle.Child(i))
            ziel.Add(c->Clone());
}

} // namespace

// --- lines ----------------------------------------------------------------------------------

TVerlegerasterLinie::TVerlegerasterLinie(double abstand) : Abstand(abstand)
{
    Color = RasterlinienFarbe;
}

TCADBase* TVerlegerasterLinie::Clone()
{
    auto* linie = new TVerlegerasterLinie(Abstand);
    linie->Assign(*this);
    return linie;
}

void TVerlegerasterLinie::Assign(TCADBase& source)
{
    inherited::Assign(source);
    // A source of another class leaves Abstand as it is.
    if (auto* linie = dynamic_cast<TVerlegerasterLinie*>(&source))
        Abstand = linie->Abstand;
}

// --- building -------------------------------------------------------------------------------

// The construction in the flat frame of the area's flat copy K.
class TVerlegeraster::Aufbau {
public:
    Aufbau(TVerlegeraster& raster, TFlaeche& flaeche) : g(raster), a(flaeche), p(flaeche.VerlegeParameter) {}

    // The order of the steps matters: the extent comes from the shifted copy, the rows need the xl
    // set by the columns, and the flat grid must be cloned before g is turned. The area receives
    // its new FlachKopie last, so a KeinRaster thrown on the way leaves the previous one in place.
    void Baue()
    {
        g.SelColor = 0;
        g.Flaeche = &a;
        flacheKopie();
        a.CalcReihen();
        a.CalcSpalten();
        const double l = a.Lattabstand, m = a.MittelwertVerlegung;
        // Read only after CalcReihen and CalcSpalten, which may adjust both values. The negated
        // test also refuses NaN; a zero or negative step would keep the line loops below from
        // advancing.
        if (!(std::isfinite(l) && l > 0) || !(std::isfinite(m) && m > 0))
            throw KeinRaster{QStringLiteral("Lattabstand oder Deckbreite ist keine Zahl über 0")};
        RPunkt min, max;
        InitMinMax(min, max);
        k->GetMinMax(min, max);
        x0 = min.X, y0 = min.Y, x1 = max.X, y1 = max.Y;
        auto spalten = std::make_unique<TCADBase>();
        auto reihen = std::make_unique<TCADBase>();
        baueSpalten(*spalten, m);
        baueReihen(*reihen, l);
        // Each list may pass its own line limit and still give too many cells: 500 columns by 500
        // rows make 250000, above the 200000 allowed. Both lists are still held by unique_ptr
        // here, so the throw frees them.
        if (qint64(spalten->Count()) * reihen->Count() > VerlegerasterMaxZellen)
            throw KeinRaster{QStringLiteral("mehr als %1 Felder").arg(VerlegerasterMaxZellen)};
        auto* sp = spalten.release();
        auto* re = reihen.release();
        g.Add(sp);
        g.Add(re);
        auto* ziegel = new TCADBase();
        g.Add(ziegel);
        TCADBase rand;  // the boundary cells
        TCADBase stuecke; // the pieces of K's edges inside them
        baueZellen(*sp, *re, *ziegel, rand, stuecke);
        // The rows above the outline were needed only as upper borders of the topmost cells, so
        // they can go once the cells exist.
        re->FreeThat([this](TQivPersistent* o) { return static_cast<TLinie*>(o)->Anfang->Y > y1; });
        auto* schneid = new TCADBase();
        schneideZellen(rand, stuecke, *schneid);
        g.Add(schneid);
        g.Add(new TCADBase());
        rand.Clear();
        stuecke.Clear();
        // Must run while g still lies in the flat frame and k is still owned here.
        flacheRaster();
        g.DrehenGradUmUrsprung(a.Alpha, a.Beta, a.Gamma);
        // After the turn about the origin the grid shifts by a.fpv minus k->fpv, which carries the
        // flat copy's reference point to that of the area.
        g.Verschieben(-k->fpv.X, -k->fpv.Y, -k->fpv.Z);
        g.VerschiebenVektor(a.fpv);
        for (int i = 0; i < schneid->Count(); ++i)
            if (auto* t = dynamic_cast<TFlaeche*>(schneid->Child(i)))
                t->CalcLage(false);
        {
            // The cut tiles are measured as parts of this area.
            const ScopedChange<TFlaeche*> fuer(ZerlegungFuer, &a);
            // The flat grid was cloned before this sorting, so each grid has to sort its own cut
            // tiles.
            g.SortiereSchneidziegel();
            k->Verlegeraster->SortiereSchneidziegel();
        }
        a.FlachKopie = std::move(k);
    }

private:
    TVerlegeraster& g;
    TFlaeche& a;
    const std::array<double, VerlegeParameterAnzahl>& p;
    std::unique_ptr<TFlaeche> k;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, xl = 0;

    // Builds k, the flat outline with every edge moved by its allowance. Line i stands for the
    // edge from corner i-1 to corner i, whose type is stored at corner i-1. The new corner i is
    // therefore the crossing of lines i and i+1; in a triangle, corner 0 comes from the edges 2-0
    // and 0-1.
    void flacheKopie()
    {
        k.reset(static_cast<TFlaeche*>(a.Clone()));
        RPunkt versatz;
        k->FlachlegenKopie(versatz);
        std::unique_ptr<TFlaeche> c(static_cast<TFlaeche*>(a.Clone()));
        EntferneUeberzaehligeEcken(*k);
        EntferneUeberzaehligeEcken(*c);
        const int n = k->Count();
        std::vector<RRaumgerade> linien;
        for (int i = 0; i < n && i < c->Count(); ++i) {
            const int vor = (i + n - 1) % n;
            const double zugabe = Kantenzugabe(c->Punkt(vor)->GetKantentyp(), p);
            // A fresh clone per edge keeps k unchanged until all lines are known. The corners of r
            // are read after GetNeigungAnPunkt, then shifted in y by the allowance, turned back by
            // theta and moved to corner i of k.
            std::unique_ptr<TFlaeche> r(static_cast<TFlaeche*>(k->Clone()));
            const double theta = r->GetNeigungAnPunkt(r->Punkt(i));
            const RPunkt s = k->Punkt(i)->GetPosition();
            RPunkt ende[2];
            int j = 0;
            for (int idx : {i, vor}) {
                TPunkt q(r->Punkt(idx)->GetPosition(), true);
                q.Verschieben(0, zugabe, 0);
                q.DrehenGrad(RPunkt{}, 0, 0, -theta);
                q.VerschiebenVektor(s);
                ende[j++] = q.GetPosition();
            }
            linien.push_back(CalcGerade(ende[0], ende[1]));
        }
        // All lines first, then the corners move; two parallel lines keep their corner.
        for (size_t i = 0; i < linien.size(); ++i) {
            RPunkt x;
            if (IntersectGeraden(linien[i], linien[(i + 1) % linien.size()], x))
                k->Punkt(int(i))->SetPosition(x);
        }
    }

    void zuVieleLinien(const TCADBase& liste)
    {
        if (liste.Count() > VerlegerasterMaxLinien)
            throw KeinRaster{QStringLiteral("mehr als %1 Linien").arg(VerlegerasterMaxLinien)};
    }

    // Adds the column lines from right to left. With a right verge they start at x1 and the first
    // step is p[4]. With only a left verge the start is found by stepping from x0 + p[5] to the
    // right in steps of m until x1 is reached, so that a line falls on x0 + p[5].
    void baueSpalten(TCADBase& spalten, double m)
    {
        const bool ortRechts = HatKantentyp(a, {ktOrtRechts});
        const bool ortLinks = HatKantentyp(a, {ktOrtLinks});
        double x = x1, ersterSchritt = m, fang = m;
        if (ortRechts) {
            ersterSchritt = p[4];
            fang = p[5];
        } else if (ortLinks) {
            x = x0 + p[5];
            while (x < x1) {
                x += m;
                if (++schritte > VerlegerasterMaxLinien)
                    throw KeinRaster{QStringLiteral("mehr als %1 Linien").arg(VerlegerasterMaxLinien)};
            }
            fang = p[5];
        }
        // Running up to two widths past the left edge gives the leftmost cells a closing line.
        // baueReihen uses xl as the left end of its rows.
        xl = x0 - 2 * m;
        bool erste = true;
        while (x > xl) {
            spalten.Add(new TVerlegerasterLinie(0));
            Linie(spalten, spalten.Count() - 1)->Anfang = std::make_unique<TPunkt>(x, y0, 0, false);
            Linie(spalten, spalten.Count() - 1)->Ende = std::make_unique<TPunkt>(x, y1, 0, false);
            zuVieleLinien(spalten);
            if (erste)
                x -= ersterSchritt;
            else
                x = IsEqual(x, fang) ? 0 : x - m;
            erste = false;
        }
    }

    // Adds the row lines upwards. Eaves or a lower valley edge take precedence and start at y0;
    // otherwise a ridge or mono-pitch edge steps down from y1 in whole battens until y0 is
    // reached; with none of these the start is 0.
    void baueReihen(TCADBase& reihen, double l)
    {
        double y = 0;
        if (HatKantentyp(a, {ktTraufe, ktLagerkehle}))
            y = y0;
        else if (HatKantentyp(a, {ktFirst, ktPult})) {
            y = y1;
            while (y > y0) {
                y -= l;
                if (++schritte > VerlegerasterMaxLinien)
                    throw KeinRaster{QStringLiteral("mehr als %1 Linien").arg(VerlegerasterMaxLinien)};
            }
        }
        const double yh = y1 + 2 * l;
        // The first row has no predecessor, so its Abstand is its own y.
        double vorher = 0;
        bool erste = true;
        while (y < yh) {
            auto* linie = new TVerlegerasterLinie(y - vorher);
            linie->Anfang = std::make_unique<TPunkt>(xl, y, 0, false);
            linie->Ende = std::make_unique<TPunkt>(x1, y, 0, false);
            reihen.Add(linie);
            zuVieleLinien(reihen);
            vorher = y;
            y += erste ? p[10] - p[11] / 1000 : l;
            erste = false;
        }
    }

    // Sorts the cells into whole tiles and boundary cells and collects the outline pieces for
    // cutting. Columns run right to left, so c2 is the left border and the corners go lower left,
    // upper left, upper right, lower right.
    void baueZellen(TCADBase& spalten, TCADBase& reihen, TCADBase& ziegel, TCADBase& rand, TCADBase& stuecke)
    {
        for (int ci = 0; ci + 1 < spalten.Count(); ++ci)
            for (int ri = 0; ri + 1 < reihen.Count(); ++ri) {
                const TLinie &c = *Linie(spalten, ci), &c2 = *Linie(spalten, ci + 1);
                const TLinie &r = *Linie(reihen, ri), &r2 = *Linie(reihen, ri + 1);
                RPunkt e[4];
                if (!Schnittpunkt(r, c2, e[0]) || !Schnittpunkt(r2, c2, e[1]) || !Schnittpunkt(r2, c, e[2])
                    || !Schnittpunkt(r, c, e[3]))
                    continue;
                REbene eb;
                // A true result means that three corners span no plane, as when two lines
                // coincide; such a cell is skipped.
                if (CalcEbene(e[0], e[1], e[2], eb) || CalcEbene(e[1], e[2], e[3], eb))
                    continue;
                auto zelle = CreateFromArray(std::span<const RPunkt>(e, 4), ftDach, itZiegel, 0.0);
                if (AlleEckenIn(*zelle, *k)) {
                    ziegel.Add(zelle.release());
                    continue;
                }
                const int vorher = stuecke.Count();
                sammleStuecke(*zelle, *k, stuecke);
                for (int i = 0; i < k->Fehlflaechen->Count(); ++i)
                    if (auto* f = dynamic_cast<TFlaeche*>(k->Fehlflaechen->Child(i)))
                        sammleStuecke(*zelle, *f, stuecke);
                // No edge of the outline or of a Fehlflaechen entry runs through this cell, so
                // there is nothing to cut and it is dropped.
                if (stuecke.Count() == vorher)
                    continue;
                for (int i = vorher; i < stuecke.Count(); ++i) {
                    auto* s = static_cast<TSchnittkante*>(stuecke.Child(i));
                    // The pieces point to the cell without owning it. The cell goes into rand
                    // below, which must therefore live as long as the pieces are used.
                    s->Flaeche1 = zelle.get();
                    s->Flaeche2 = k.get();
                }
                rand.Add(zelle.release());
            }
    }

    static void sammleStuecke(TFlaeche& zelle, TFlaeche& umriss, TCADBase& stuecke)
    {
        const int n = umriss.Count();
        for (int i = 0; i < n; ++i) {
            const TPunkt* s = umriss.Punkt(i);
            const TPunkt* t = umriss.Punkt((i + 1) % n);
            if (!s || !t)
                continue;
            for (auto& stueck : zelle.GetInnenstrecken(s->GetPosition(), t->GetPosition(), true))
                stuecke.Add(stueck.release());
        }
    }

    void schneideZellen(TCADBase& rand, TCADBase& stuecke, TCADBase& schneid)
    {
        for (int i = 0; i < rand.Count(); ++i) {
            auto* zelle = static_cast<TFlaeche*>(rand.Child(i));
            std::unique_ptr<TCADBase> teile;
            try {
                // An exception costs only this one cell; the others are still cut.
                teile = zelle->SchneideMit(&stuecke);
            } catch (const Exception& e) {
                WriteLog(Format(QStringLiteral("Verlegeraster der Fläche \"%s\": eine Randzelle lässt sich nicht "
                                               "schneiden: %s"),
                                {a.Name, e.Message()}),
                         llWarnung);
                continue;
            }
            while (teile->Count() > 0) {
                // Taking each part out of the list makes o its owner, so parts that are not kept
                // are freed at the end of the pass.
                std::unique_ptr<TQivPersistent> o(teile->Extract(0));
                auto* t = dynamic_cast<TFlaeche*>(o.get());
                if (t && AlleEckenIn(*t, *k)) {
                    t->SetUnterTyp(itSchneidziegel);
                    schneid.Add(o.release());
                }
            }
        }
    }

    void flacheRaster()
    {
        k->Verlegeraster = std::make_unique<TVerlegeraster>();
        for (int i = 0; i < g.Count(); ++i) {
            auto* liste = new TCADBase();
            k->Verlegeraster->Add(liste);
            KloneEintraege(*liste, *g.Child(i));
            if (i >= Schneidziegel)
                for (int j = 0; j < liste->Count(); ++j) {
                    TCADBase* t = liste->Child(j);
                    // The tile is selected first and its children deselected afterwards, so only
                    // the tile itself ends up selected.
                    t->SetSelected(true);
                    for (int e = 0; e < t->Count(); ++e)
                        t->Child(e)->SetSelected(false);
                }
        }
    }

    // Counts the steps of both start searches, for columns and rows together, and is not reset
    // between them.
    int schritte = 0;
};

TVerlegeraster::TVerlegeraster() = default;

TVerlegeraster::~TVerlegeraster() = default;

// Only KeinRaster becomes a warning and a null result; other exceptions pass on to the caller, and
// the unfinished grid is freed either way.
std::unique_ptr<TVerlegeraster> TVerlegeraster::Erzeuge(TFlaeche& flaeche)
{
    auto raster = std::make_unique<TVerlegeraster>();
    try {
        Aufbau(*raster, flaeche).Baue();
    } catch (const KeinRaster& e) {
        WriteLog(Format(QStringLiteral("Fläche \"%s\": kein Verlegeraster, %s"), {flaeche.Name, e.grund}), llWarnung);
        return nullptr;
    }
    return raster;
}

TCADBase* TVerlegeraster::Liste(int index) const
{
    return index >= 0 && index < Count() ? Child(index) : nullptr;
}

std::unique_ptr<TVerlegeraster> TVerlegeraster::KopieFuer(TFlaeche* flaeche) const
{
    auto kopie = std::make_unique<TVerlegeraster>();
    kopie->Flaeche = flaeche;
    for (int i = 0; i < Count(); ++i) {
        auto* liste = new TCADBase();
        // The list is added even when the source has none at this index, so the later lists keep
        // their numbers.
        kopie->Add(liste);
        if (const TCADBase* quelle = Child(i))
            KloneEintraege(*liste, *quelle);
    }
    return kopie;
}

// Empties both lists before refilling them, so it can be called again after the option has changed
// and tiles can move either way. Without both lists it does nothing.
void TVerlegeraster::SortiereSchneidziegel()
{
    TCADBase* gross = Liste(Schneidziegel);
    TCADBase* klein = Liste(Kleinschneidziegel);
    if (!gross || !klein)
        return;
    std::vector<std::unique_ptr<TQivPersistent>> alle;
    for (TCADBase* liste : {gross, klein})
        while (liste->Count() > 0)
            alle.emplace_back(liste->Extract(0));
    const double grenze = UserSettings.poKleinZiegelVerschnitt;
    for (auto& o : alle) {
        auto* t = dynamic_cast<TFlaeche*>(o.get());
        if (!t)
            continue; // only tiles belong here
        t->Typ = ftDach;
        // Square metres to square centimetres: 0.012 becomes 120, which with a limit of 100 goes
        // to the larger tiles.
        const double cm2 = t->GetMenge(true) * 10000;
        // Not comparable (NaN) counts as big enough.
        if (!(cm2 < grenze)) {
            t->SetUnterTyp(itSchneidziegel);
            gross->Add(o.release());
        } else {
            t->SetUnterTyp(itKleinschneidziegel);
            klein->Add(o.release());
        }
    }
}

// Column and row lines are never hit, since their lists are not asked.
TCADBase* TVerlegeraster::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    if (mode != 0 && mode != 1 && mode != 8)
        return nullptr;
    for (int i : {Ziegel, Schneidziegel, Kleinschneidziegel})
        if (TCADBase* liste = Liste(i))
            if (TCADBase* treffer = liste->FindAt(mode, rect, x, y, extra))
                return treffer;
    return nullptr;
}
