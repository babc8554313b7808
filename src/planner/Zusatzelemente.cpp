/*
 * Adds accessory elements above and below roof windows and takes them away again, keeping drawing,
 * links and article list in step. Kinds 0 to 2 sit above a window, kinds 3 and 4 hang in a chain
 * below it. KatalogKandidaten gathers articles, Kandidaten narrows such a list with the user's
 * answers, and ErgaenzeOben or ErgaenzeUnten builds elements from what is left. Three records must
 * agree for an element: the Oben/Unten links, its place in the object base, and the accessory item
 * under its window's selection item. Deleting undoes all three, the neighbours' links being cut
 * before the element is freed.
 */
#include "planner/Zusatzelemente.h"

#include "building/Dachfenster.h"
#include "cad/Flaeche.h"
#include "foundation/cadfunctions.h"
#include "planner/Fensteranordnung.h"
#include "planner/OrviaUebergabe.h"
#include "planner/Positionen.h"
#include "planner/orvia.h"

#include <algorithm>
#include <cmath>

namespace zusatzelemente {

namespace {

bool HatTyp(const std::vector<TOrviaPosition*>& kandidaten, std::initializer_list<const char*> typen)
{
    return std::any_of(kandidaten.begin(), kandidaten.end(), [&](const TOrviaPosition* k) {
        return std::any_of(typen.begin(), typen.end(), [&](const char* t) { return k->Typcode == QLatin1String(t); });
    });
}

// The kind of an element, or -1 for a plain window and for null, so chain ends can be passed
// without a check.
int Art(const TDachFenster* f)
{
    const auto* z = dynamic_cast<const TZusatzElement*>(f);
    return z ? z->Elementart : -1;
}

double Breite(const TOrviaPosition& a)
{
    return BreiteVonKlasse(Breitenklasse(a.Groesse));
}

// Measured between corners 0 and 3 in X and Y, so a cell turned within that plane keeps its width;
// Z does not count.
double Zellbreite(const TEindeckrahmen& z)
{
    const RPunkt a = z.Ecke(0), b = z.Ecke(3);
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

// The accessory item of the element's article under its window's selection item goes.
void AusArtikelliste(TZusatzElement& e)
{
    TSelItem* s = e.Bezug ? e.Bezug->PlanerPosition : nullptr;
    if (!s)
        return;
    // The article is compared by pointer, not by content. Only the first match goes, because
    // Anhaengen adds one item per element and several elements may share an article.
    for (int i = 0; i < s->Count(); ++i)
        if (auto* a = dynamic_cast<TSel2Item*>(s->Items(i)); a && a->GetArtikel() == e.Fensterdaten) {
            s->DeleteAndFree(i);
            return;
        }
}

// The article list comes first, because finding the item needs the element's Bezug and
// Fensterdaten. Links of neighbours to the element are not touched here; the callers reset them.
void Entferne(TZusatzElement* e, TCADBase& objekte)
{
    AusArtikelliste(*e);
    objekte.Extract(e);
    delete e;
}

// The leftmost cell of the cell's row run.
TEindeckrahmen* Reihenanfang(TEindeckrahmen& zelle)
{
    TEindeckrahmen* z = &zelle;
    // Stops at the first gap to the left, so cells beyond a gap in the same row do not belong to
    // the run.
    while (TEindeckrahmen* l = z->Kombination ? z->Kombination->Zelle(z->Spalte - 1, z->Zeile) : nullptr)
        z = l;
    return z;
}

// Calls f for each cell of the unbroken run around the cell, from left to right, whichever cell of
// it was given.
template <class F>
void FuerReihe(TEindeckrahmen& zelle, F&& f)
{
    for (TEindeckrahmen* z = Reihenanfang(zelle); z; z = z->Kombination->Zelle(z->Spalte + 1, z->Zeile))
        f(*z);
}

} // namespace

bool IstElementtyp(const QString& typcode)
{
    static const char* const typen[] = {"QIR", "QID", "QIV", "QIL", "QIU", "YFE", "YIU", "YFA", "YFB"};
    return std::any_of(std::begin(typen), std::end(typen), [&](const char* t) { return typcode == QLatin1String(t); });
}

quint8 ArtVon(const TOrviaPosition& artikel)
{
    return TZusatzElement::ElementartFuer(artikel.Typcode.toUpper());
}

// With a wedge frame only the facade and solar buttons can be enabled. Two buttons stand for
// several types: a lone QIU candidate without a wedge frame enables QIL, a lone YFB enables YFE.
TKnoepfe Knopffreigabe(const std::vector<TOrviaPosition*>& k, bool aufkeilrahmen, bool solarMoeglich)
{
    TKnoepfe b;
    b.QID = !aufkeilrahmen && HatTyp(k, {"QID"});
    b.QIR = !aufkeilrahmen && HatTyp(k, {"QIR"});
    b.QIV = !aufkeilrahmen && HatTyp(k, {"QIV"});
    b.QIL = !aufkeilrahmen && HatTyp(k, {"QIL", "QIU"});
    b.YFE = HatTyp(k, {"YFE", "YIU", "YFA", "YFB"});
    b.Solar = solarMoeglich;
    return b;
}

bool Ergaenzbar(const TEindeckrahmen& zelle, int art)
{
    const TEindeckKombination* k = zelle.Kombination;
    const TDachFenster* w = zelle.Fenster;
    if (!k || !w)
        return false;
    const TEindeckKombiType typ = k->Kombityp();
    // Kinds 0 to 2 go on top, so the window must not carry an element there already.
    if (art >= 0 && art <= 2)
        return k->ReiheOhneZelleOben(zelle.Spalte, zelle.Zeile) && !w->Oben && typ != ktAsymmetrisch
               && typ != ktZwilling;
    if (art == 3 || art == 4) {
        // The chain below the bottom window of the column.
        int zeile = zelle.Zeile;
        // Rows count upwards from 1. Elements below hang on the column's bottom window, so the
        // test has to look at that one's chain even when an upper cell was chosen.
        while (zeile > 1 && k->Zelle(zelle.Spalte, zeile - 1))
            --zeile;
        const TEindeckrahmen* unten = k->Zelle(zelle.Spalte, zeile);
        const std::vector<TDachFenster*> kette = orviauebergabe::KetteUnten(unten ? unten->Fenster : nullptr);
        const auto hat = [&](int a) {
            return std::any_of(kette.begin(), kette.end(), [a](const TDachFenster* e) { return Art(e) == a; });
        };
        // Kind 4 closes a chain: nothing can be added after it.
        if (w->GetAufkeilrahmen() || hat(4))
            return false;
        // Kind 3 is possible once, kind 4 also after a 3. With a chain of one 3, art 4 gives true
        // and art 3 false; with 3 and 4 in the chain both give false.
        return art == 4 || (!hat(3) && typ != ktZwilling);
    }
    return false;
}

// The new element is not yet in any object base and has no window; Anhaengen does both. The
// article is kept as a pointer and must outlive the element.
TZusatzElement* NeuesElement(TOrviaPosition& artikel)
{
    auto* e = new TZusatzElement(artikel.Typcode, artikel.Groesse);
    double b = Breite(artikel), l = LaengeVonCode(artikel.Groesse);
    // A size code that yields no width or length gets a substitute, since scaling by zero would
    // collapse the element to a line or a point.
    if (b <= 0)
        b = 1;
    if (l <= 0)
        l = 0.3;
    // The element is made at unit size about the origin: scale it to the article.
    for (int i = 0; i < e->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(e->Child(i)))
            for (int j = 0; j < f->Count(); ++j)
                if (TPunkt* p = f->Punkt(j)) {
                    // Y and Z both take the length factor, so the slope of a face along its length
                    // is kept. With width 0.78 and length 0.6 the point (1, 1, 0) becomes (0.78,
                    // 0.6, 0).
                    const RPunkt q = p->GetPosition();
                    p->SetPosition({q.X * b, q.Y * l, q.Z * l});
                }
    // Must follow the scaling, or the saved faces would still be those of the unit size.
    e->SaveOriginalFlaechen();
    e->Breite = b;
    e->Hoehe = l;
    e->Typcode = artikel.Typcode;
    e->Fensterdaten = &artikel;
    e->Name = artikel.Name + u' ' + artikel.Groesse;
    e->SetFixiert(true);
    return e;
}

QString VerglasungVon(const TOrviaPosition& artikel)
{
    const auto* f = dynamic_cast<const TOrviaFenster*>(&artikel);
    return f ? f->Verglasung : QString();
}

namespace {

// The candidates of the window's glazing; when none has it, those of the
// glazing the user picks among theirs. Candidates without glass stay.
void NachVerglasung(std::vector<TOrviaPosition*>& l, const QString& verglasung,
                    const std::function<QString(const QString&, const QString&, const QStringList&)>& waehle)
{
    if (verglasung.isEmpty())
        return;
    QString gilt = verglasung;
    // The user is asked only when no candidate has the window's own glazing. For a window with A
    // and candidates B, C and one without glass, picking B removes C and keeps the other two.
    if (std::none_of(l.begin(), l.end(), [&](const TOrviaPosition* a) { return VerglasungVon(*a) == verglasung; })) {
        QStringList glaeser;
        for (const TOrviaPosition* a : l)
            if (const QString g = VerglasungVon(*a); !g.isEmpty() && !glaeser.contains(g))
                glaeser << g;
        if (glaeser.isEmpty())
            return;
        gilt = waehle ? waehle(QStringLiteral("Glasart für Zusatzelemente"),
                               QStringLiteral("Bitte wähle die gewünschte Scheibe"), glaeser)
                      : QString();
        // No answer, or no callback to ask, counts as a cancel: the empty list leaves nothing to
        // add.
        if (gilt.isEmpty()) {
            l.clear();
            return;
        }
    }
    std::erase_if(l, [&](const TOrviaPosition* a) {
        const QString g = VerglasungVon(*a);
        return !g.isEmpty() && g != gilt;
    });
}

} // namespace

// Filters by kind, width, glazing, length and facade type in this order, so each question offers
// only what the earlier steps left. A question with a single possible answer is not asked, and an
// empty answer empties the result.
std::vector<TOrviaPosition*> Kandidaten(
    const std::vector<TOrviaPosition*>& alle, int art, const TEindeckKombination& k,
    const std::function<QString(const QString&, const QString&, const QStringList&)>& waehle,
    const QString& verglasung)
{
    std::vector<TOrviaPosition*> l;
    for (TOrviaPosition* a : alle) {
        if (ArtVon(*a) != art)
            continue;
        // Lower elements must be as wide as some cell of the bottom row. For the upper kinds
        // ErgaenzeOben compares width classes window by window, so nothing is checked here.
        if (art >= 3) {
            bool passt = false;
            for (int s = 1; s <= TEindeckKombination::Raster; ++s)
                if (const TEindeckrahmen* z = k.Zelle(s, 1))
                    passt = passt || std::fabs(Zellbreite(*z) - Breite(*a)) < 1e-4;
            if (!passt)
                continue;
        }
        l.push_back(a);
    }
    NachVerglasung(l, verglasung, waehle);
    const auto behalte = [&](const std::function<bool(const TOrviaPosition*)>& ja) { std::erase_if(l, std::not_fn(ja)); };
    // The length, when the candidates differ in it.
    QStringList laengen;
    for (const TOrviaPosition* a : l) {
        // Lengths are told apart by their text in whole centimetres; 0.6 gives "60 cm", and
        // candidates with the same text count as one choice.
        const QString t = QString::number(std::lround(LaengeVonCode(a->Groesse) * 100)) + QStringLiteral(" cm");
        if (!laengen.contains(t))
            laengen << t;
    }
    if (laengen.size() > 1) {
        const QString wahl = waehle ? waehle(QStringLiteral("Länge der Zusatzelemente"),
                                             QStringLiteral("Bitte wähle die gewünschte Länge"), laengen)
                                    : QString();
        // Cuts the three characters " cm" and goes back to the unit of LaengeVonCode: "60 cm"
        // becomes 0.6. The cut depends on the suffix built above.
        const double m = wahl.left(wahl.size() - 3).toDouble() / 100;
        behalte([&](const TOrviaPosition* a) { return !wahl.isEmpty() && std::fabs(LaengeVonCode(a->Groesse) - m) < 1e-9; });
    }
    // The facade type.
    static const char* const fassadentypen[] = {"YFE - feststehendes Zusatzelement in der Fassade",
                                                "YFA - nach links öffnendes Zusatzelement in der Fassade",
                                                "YFB - nach rechts öffnendes Zusatzelement in der Fassade"};
    QStringList typen;
    // Only types found among the candidates are offered. The texts must begin with the
    // three-letter code and a blank, because this test and the evaluation of the answer both rely
    // on it.
    for (const char* t : fassadentypen)
        if (std::any_of(l.begin(), l.end(), [&](const TOrviaPosition* a) { return QString::fromUtf8(t).startsWith(a->Typcode + u' '); }))
            typen << QString::fromUtf8(t);
    if (typen.size() > 1) {
        const QString wahl = waehle ? waehle(QStringLiteral("Art des Fassadenzusatzelementes"),
                                             QStringLiteral("Bitte wähle den gewünschten Elementtyp"), typen)
                                    : QString();
        behalte([&](const TOrviaPosition* a) { return !wahl.isEmpty() && a->Typcode == wahl.left(3); });
    }
    return l;
}

// Articles without a first calculation line are left out. The catalogue order is kept, and it
// matters: the functions that add elements take the first candidate that fits.
std::vector<TOrviaPosition*> KatalogKandidaten()
{
    std::vector<TOrviaPosition*> l;
    for (TOrviaPosition* a : Artikelkatalog)
        if (a->ErsteKalk() && IstElementtyp(a->Typcode))
            l.push_back(a);
    return l;
}

// The flag belongs to the selection item, so it switches for all windows that share the item. A
// window without one is left as it is.
void SchalteSolar(TDachFenster& fenster)
{
    if (fenster.PlanerPosition)
        fenster.PlanerPosition->MitSolar = !fenster.PlanerPosition->MitSolar;
}

namespace {

// Bezug is what later leads AusArtikelliste to the item added here, and the shared Kombination
// lets Hoehenausgleich move the element along with its windows.
void Anhaengen(TZusatzElement* e, TDachFenster* v, TCADBase& objekte)
{
    e->Bezug = v;
    e->Kombination = v->Kombination;
    objekte.Add(e);
    if (v->PlanerPosition)
        v->PlanerPosition->Add(new TSel2Item(static_cast<TOrviaPosition*>(e->Fensterdaten)));
}

} // namespace

// Serves the whole row run of the cell. Windows that already have an upper element, lack article
// data or find no candidate of their width class are passed over, and the others still get theirs.
std::vector<TZusatzElement*> ErgaenzeOben(TEindeckrahmen& zelle, const std::vector<TOrviaPosition*>& kandidaten,
                                          TCADBase& objekte)
{
    std::vector<TZusatzElement*> neu;
    FuerReihe(zelle, [&](TEindeckrahmen& z) {
        TDachFenster* v = z.Fenster;
        if (!v || v->Oben || !v->Fensterdaten)
            return;
        const int klasse = Breitenklasse(v->Fensterdaten->Groesse);
        const auto it = std::find_if(kandidaten.begin(), kandidaten.end(), [&](TOrviaPosition* a) {
            return ArtVon(*a) <= 2 && Breitenklasse(a->Groesse) == klasse;
        });
        if (it == kandidaten.end())
            return;
        TZusatzElement* e = NeuesElement(**it);
        const RPunkt ziel = Ecke(v, 1);
        const RPunkt da = Ecke(e, 0);
        // Puts the element's lower left corner 0.1 above the window's upper left. With that window
        // corner at (2, 3) and the element's at (0, 0), it moves by (2, 3.1).
        e->Verschieben(ziel.X - da.X, ziel.Y + 0.1 - da.Y, 0);
        e->Unten = v;
        v->Oben = e;
        Anhaengen(e, v, objekte);
        neu.push_back(e);
    });
    return neu;
}

namespace {

// The chain of the first new element meets the face's lower edge below the
// left edge of its window: the combination moves by the difference.
void Hoehenausgleich(TZusatzElement& neu, TCADBase& objekte, TFlaeche& flach)
{
    TDachFenster* w = neu.Bezug;
    if (!w)
        return;
    std::vector<RPunkt> schnitt;
    // Cuts the line through the window's left edge with the face; the lowest crossing is the
    // face's edge there. Without a crossing the start value 1e13 remains and nothing moves.
    flach.SchnittpunkteMitGerade(schnitt, CalcGerade(Ecke(w, 0), Ecke(w, 1)), false);
    double kleinstes = 1e13;
    for (const RPunkt& p : schnitt)
        kleinstes = std::min(kleinstes, p.Y);
    if (kleinstes >= 1e13)
        return;
    TDachFenster* x = &neu;
    // Climbs to the uppermost of adjoining kind 4 elements; the step limit ends the loop even if
    // the links form a ring.
    for (int schritte = 0; Art(x->Oben) == 4 && schritte < 64; ++schritte)
        x = x->Oben;
    double dy = 0;
    // A kind 3 is only ever lifted: with the edge at 0.5, a lower corner at 0.2 gives 0.3 and one
    // at 0.7 gives 0. A kind 4 has its upper corner set exactly on the edge, so 0.7 gives -0.2.
    if (Art(x) == 3) {
        const double y0 = Ecke(x, 0).Y;
        dy = y0 < kleinstes ? kleinstes - y0 : 0;
    } else
        dy = kleinstes - Ecke(x, 1).Y;
    if (dy == 0)
        return;
    for (int i = 0; i < objekte.Count(); ++i)
        if (auto* f = dynamic_cast<TDachFenster*>(objekte.Child(i)); f && f->Kombination && f->Kombination == w->Kombination)
            f->Verschieben(0, dy, 0);
}

} // namespace

std::vector<TZusatzElement*> ErgaenzeUnten(TEindeckKombination& k, const std::vector<TOrviaPosition*>& kandidaten,
                                           TCADBase& objekte, TFlaeche* flach, double gebaeudeAlpha)
{
    std::vector<TZusatzElement*> neu;
    // Works on the bottom row from column 1 and ends at the first missing cell; a cell without a
    // window is merely skipped.
    for (int spalte = 1; spalte <= TEindeckKombination::Raster; ++spalte) {
        TEindeckrahmen* z = k.Zelle(spalte, 1);
        if (!z)
            break;
        TDachFenster* v = z->Fenster;
        if (!v)
            continue;
        const double breite = Zellbreite(*z);
        const auto it = std::find_if(kandidaten.begin(), kandidaten.end(), [&](TOrviaPosition* a) {
            return ArtVon(*a) >= 3 && std::fabs(Breite(*a) - breite) < 1e-4;
        });
        if (it == kandidaten.end())
            continue;
        TZusatzElement* e = NeuesElement(**it);
        // The turn has to come before the corners are read, since it changes where the upper left
        // corner lies.
        if (e->Elementart == 4)
            e->DrehenGradUmUrsprung(-gebaeudeAlpha, 0, 0);
        const std::vector<TDachFenster*> kette = orviauebergabe::KetteUnten(v);
        TDachFenster* l = kette.empty() ? v : kette.back();
        // Hung under the last of the chain: its upper left corner at that one's lower left.
        const RPunkt ziel = Ecke(l, 0), da = Ecke(e, 1);
        // Kind 3 leaves a gap of 0.1, kind 4 joins directly. With the target at Y 5 and the
        // element's corner at 0.6, kind 3 moves by 4.3 and ends at 4.9, kind 4 moves by 4.4 and
        // ends at 5.
        e->Verschieben(ziel.X - da.X, ziel.Y - da.Y - (e->Elementart == 4 ? 0 : 0.1), ziel.Z - da.Z);
        e->Oben = l;
        l->Unten = e;
        Anhaengen(e, v, objekte);
        neu.push_back(e);
    }
    // Runs once after the loop, because it shifts the entire combination; one call per column
    // would add up the shifts.
    if (flach && !neu.empty())
        Hoehenausgleich(*neu.front(), objekte, *flach);
    return neu;
}

// Deletes more than the given element: for an upper one those of the whole row run, for a lower
// one those at the same depth under every window of the bottom row. The passed pointer is invalid
// afterwards.
void LoescheElement(TZusatzElement* element, TCADBase& objekte)
{
    if (!element)
        return;
    TDachFenster* fenster = element->Bezug;
    TEindeckrahmen* zelle = fenster ? fenster->Zelle : nullptr;
    if (element->Elementart <= 2) {
        if (!zelle) {
            if (fenster)
                fenster->Oben = nullptr;
            Entferne(element, objekte);
            return;
        }
        FuerReihe(*zelle, [&](TEindeckrahmen& z) {
            auto* oben = z.Fenster ? dynamic_cast<TZusatzElement*>(z.Fenster->Oben) : nullptr;
            if (!oben)
                return;
            z.Fenster->Oben = nullptr;
            Entferne(oben, objekte);
        });
        return;
    }
    const std::vector<TDachFenster*> eigene = orviauebergabe::KetteUnten(fenster);
    // The place in the chain counted from the window, 0 being the element directly below it; the
    // same place is then cleared in the other columns.
    const auto tiefe = std::find(eigene.begin(), eigene.end(), element) - eigene.begin();
    std::vector<TDachFenster*> fensterDerReihe;
    if (zelle && zelle->Kombination)
        for (int s = 1; s <= TEindeckKombination::Raster; ++s)
            if (TEindeckrahmen* z = zelle->Kombination->Zelle(s, 1); z && z->Fenster)
                fensterDerReihe.push_back(z->Fenster);
    if (fensterDerReihe.empty() && fenster)
        fensterDerReihe.push_back(fenster);
    for (TDachFenster* w : fensterDerReihe) {
        const std::vector<TDachFenster*> kette = orviauebergabe::KetteUnten(w);
        if (tiefe >= std::ptrdiff_t(kette.size()))
            continue;
        auto* e = dynamic_cast<TZusatzElement*>(kette[size_t(tiefe)]);
        if (!e)
            continue;
        // Closes the links around the element before any move, so the walks below no longer meet
        // it.
        TDachFenster* oben = e->Oben ? e->Oben : w;
        TDachFenster* unten = e->Unten;
        oben->Unten = unten;
        if (unten)
            unten->Oben = oben;
        if (e->Elementart == 3) {
            // Everything above drops by the distance of the reference corners.
            const RPunkt a = e->GetBezugspunkt() ? e->GetBezugspunkt()->GetPosition() : RPunkt{};
            const RPunkt b = oben->GetBezugspunkt() ? oben->GetBezugspunkt()->GetPosition() : a;
            // The shift brings the upper neighbour's reference point to that of the removed
            // element: from Y 2.5 to Y 1 gives -1.5. If the neighbour has no such point, both are
            // equal and nothing moves.
            const double dx = a.X - b.X, dy = a.Y - b.Y;
            std::vector<TDachFenster*> darueber;
            for (TDachFenster* x = oben; x && x != w; x = x->Oben)
                darueber.push_back(x);
            TEindeckrahmen* wz = w->Zelle;
            // Collects the windows of the column upwards to the first gap, each with its upper
            // element. A window without a cell is taken alone, through row 1.
            for (int zeile = wz ? wz->Zeile : 1; zeile <= TEindeckKombination::Raster; ++zeile) {
                TEindeckrahmen* z = wz ? wz->Kombination->Zelle(wz->Spalte, zeile) : nullptr;
                TDachFenster* f = z ? z->Fenster : (zeile == 1 ? w : nullptr);
                if (!f)
                    break;
                darueber.push_back(f);
                if (f->Oben)
                    darueber.push_back(f->Oben);
            }
            for (TDachFenster* x : darueber)
                x->Verschieben(dx, dy, 0);
        } else if (unten) {
            // The elements below close the gap.
            const RPunkt a = Ecke(unten, 1), b = Ecke(e, 1);
            // The first element below takes over the removed one's upper left corner and the rest
            // follow by the same amount, Z included, as these elements may be tilted.
            for (TDachFenster* x = unten; x; x = x->Unten)
                x->Verschieben(b.X - a.X, b.Y - a.Y, b.Z - a.Z);
        }
        // Comes last because the distances above are read from the element's corners and points.
        Entferne(e, objekte);
    }
}

// Returns the selection item when its last window has gone, so that the caller can deal with it,
// otherwise null: a Menge of 2 falls to 1 and gives null, a Menge of 1 gives the item.
TSelItem* LoescheFenster(TDachFenster* fenster, TCADBase& objekte)
{
    if (!fenster)
        return nullptr;
    // The accessory elements go before the window, because removing their items reads the window's
    // PlanerPosition through Bezug.
    if (auto* oben = dynamic_cast<TZusatzElement*>(fenster->Oben)) {
        fenster->Oben = nullptr;
        Entferne(oben, objekte);
    }
    for (TDachFenster* e : orviauebergabe::KetteUnten(fenster))
        if (auto* z = dynamic_cast<TZusatzElement*>(e))
            Entferne(z, objekte);
    fenster->Unten = nullptr;
    // Fetched before the window is deleted, as the item is still needed for the result.
    TSelItem* s = fenster->PlanerPosition;
    objekte.Extract(fenster);
    if (s) {
        s->Dachfensterliste->Extract(fenster);
        s->Menge -= 1;
    }
    delete fenster;
    return s && s->Menge <= 0 ? s : nullptr;
}

} // namespace zusatzelemente
