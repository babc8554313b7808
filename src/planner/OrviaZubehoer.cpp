/*
 * Finds the catalogue articles that fit a roof window, arranges them as a tree, and attaches them
 * to planned items or removes them again. A fill searches by rules first and then keeps the
 * catalogue branches that hold a hit. Both stages share one search state, so a cancel in either
 * leaves the old tree in place. Attaching, finding and deleting choose an item's list in the same
 * way and so walk the same accessories. Deletion works in rounds, fetching the top items anew
 * after each window item it handles.
 */
#include "planner/OrviaZubehoer.h"

#include "building/Dachfenster.h"
#include "foundation/cadfunctions.h"
#include "planner/Eindeckrahmenunit.h"
#include "planner/Fensteranordnung.h"
#include "planner/orvia.h"

#include <algorithm>
#include <cmath>

namespace orviazubehoer {

namespace {

bool hatKalk(const TBase& e)
{
    return e.Kalkulation && e.Kalkulation->Count() > 0 && e.ErsteKalk();
}

// An article number of the form "BDQ…1x": a variant the list never offers.
bool verborgeneVariante(const TOrviaPosition& e)
{
    if (!hatKalk(e))
        return false;
    const QString nr = e.ErsteArtikelnummer();
    // The last character but one decides: "BDQ7710" is hidden, "BDQ7701" is not.
    return nr.startsWith(QLatin1String("BDQ")) && nr.size() >= 2 && nr.at(nr.size() - 2) == u'1';
}

// The kept entry list grows linearly; the catalogue lists are short.
bool enthaelt(const std::vector<TOrviaPosition*>& liste, const TOrviaPosition* e)
{
    return std::find(liste.begin(), liste.end(), e) != liste.end();
}

} // namespace

// The answer latches: once true, the callback is not asked again and every later check up the call
// chain sees the cancel too, until the running fill ends.
bool TZubehoersuche::abgebrochen()
{
    if (!ZubehoerSucheAbbrechen && Unterbrechen && Unterbrechen())
        ZubehoerSucheAbbrechen = true;
    return ZubehoerSucheAbbrechen;
}

// Binary search, so the catalogue must be sorted by type code in the same case-sensitive order.
// Returns the first entry of a run of equal codes, because the caller walks forward from there:
// for A, B, B, B, C and code B it hits index 2 and steps back to 1. An empty catalogue or an
// unknown code gives -1.
int SucheTypcode(const QString& code)
{
    const std::vector<TOrviaPosition*>& k = Artikelkatalog;
    int lo = 0, hi = int(k.size()) - 1;
    while (lo <= hi) {
        const int mitte = lo + (hi - lo) / 2;
        const int c = QString::compare(k[size_t(mitte)]->Typcode, code, Qt::CaseSensitive);
        if (c == 0) {
            int i = mitte;
            while (i > 0 && k[size_t(i - 1)]->Typcode == code)
                --i;
            return i;
        }
        if (c < 0)
            lo = mitte + 1;
        else
            hi = mitte - 1;
    }
    return -1;
}

TPassendeArtikel SuchePassendeArtikel(TOrviaPosition& w, TZubehoersuche& suche)
{
    TPassendeArtikel ergebnis;
    ergebnis.Name = QStringLiteral("Passende Artikel zu %1").arg(w.Name);
    std::vector<TOrviaGenMatch*> ausschluss;
    if (Ausschlussregeln)
        for (int i = 0; i < Ausschlussregeln->Count(); ++i)
            if (auto* r = dynamic_cast<TOrviaGenMatch*>(Ausschlussregeln->Items(i));
                r && r->Produktgruppe == w.Produktgruppe && r->Merkmalwert == w.Merkmal(r->Merkmalnummer))
                ausschluss.push_back(r);
    auto* fenster = dynamic_cast<TOrviaFenster*>(&w);
    const QString fensterNummer = w.ErsteArtikelnummer();
    const auto pruefe = [&](TOrviaPosition* e) {
        // A gathered rule concerns only articles of its group, and it drops those whose feature
        // differs from the rule's value; an equal value passes.
        for (const TOrviaGenMatch* r : ausschluss)
            if (r->Text5 == e->Produktgruppe && e->Merkmal(r->Byte7) != r->Text8)
                return;
        if (fenster && e->Typcode == QLatin1String("CLQ")) {
            // The solar variant: never listed, remembered by the window.
            if (w.Merkmal(2) == e->Merkmal(2))
                fenster->PassenderEintrag = e;
            return;
        }
        if (verborgeneVariante(*e))
            return;
        ergebnis.Eintraege.push_back(e);
    };
    const int regeln = Zuordnungsregeln ? Zuordnungsregeln->Count() : 0;
    for (int i = 0; i < regeln; ++i) {
        // The entries found so far go back unsorted. The latched flag tells the caller to discard
        // them.
        if (suche.abgebrochen())
            return ergebnis;
        auto* m = dynamic_cast<TOrviaMatch*>(Zuordnungsregeln->Items(i));
        if (!m || m->FensterProduktgruppe != w.Produktgruppe || m->FensterTypcode != w.Typcode
            || (!m->FensterGroesse.isEmpty() && m->FensterGroesse != w.Groesse))
            continue;
        const int start = SucheTypcode(m->ArtikelTypcode);
        if (start < 0)
            continue;
        for (size_t j = size_t(start); j < Artikelkatalog.size() && Artikelkatalog[j]->Typcode == m->ArtikelTypcode;
             ++j) {
            TOrviaPosition* e = Artikelkatalog[j];
            bool kandidat = false;
            // A rule naming this window's own article number takes priced entries of the type code
            // whatever their group or size. Otherwise group and size decide.
            if (hatKalk(*e) && !m->FensterArtikelnummer.isEmpty() && m->FensterArtikelnummer == fensterNummer)
                kandidat = true;
            else if (e->Produktgruppe == m->ArtikelProduktgruppe && e->Typcode == m->ArtikelTypcode)
                kandidat = m->ArtikelGroesse.isEmpty() ? (e->Groesse == w.Groesse || e->Groesse.isEmpty())
                                                       : m->ArtikelGroesse == e->Groesse;
            // Several rules can lead to the same article; it is listed once.
            if (kandidat && !enthaelt(ergebnis.Eintraege, e))
                pruefe(e);
        }
    }
    // Stable, so articles of equal name keep the order in which the rules and the catalogue gave
    // them.
    std::stable_sort(ergebnis.Eintraege.begin(), ergebnis.Eintraege.end(),
                     [](const TOrviaPosition* a, const TOrviaPosition* b) { return a->Name < b->Name; });
    return ergebnis;
}

// Counts everything below the node but not the node itself: two children, one of them with a child
// of its own, give 3.
int TZubehoerknoten::Anzahl() const
{
    int n = 0;
    for (const auto& k : Kinder)
        n += 1 + k->Anzahl();
    return n;
}

namespace {

// The entry below `eltern` when it or an article below it is in the result.
void baue(TBase& eintrag, const std::vector<TOrviaPosition*>& treffer, TZubehoersuche& suche,
          TZubehoerknoten& eltern)
{
    if (suche.abgebrochen())
        return;
    bool kinder = false;
    for (int i = 0; i < eintrag.Count() && !kinder; ++i)
        kinder = eintrag.Eintrag(i);
    if (!kinder) {
        if (auto* p = dynamic_cast<TOrviaPosition*>(&eintrag); p && enthaelt(treffer, p)) {
            auto k = std::make_unique<TZubehoerknoten>();
            k->Eintrag = &eintrag;
            eltern.Kinder.push_back(std::move(k));
        }
        return;
    }
    // Flashing frames are never offered as accessories.
    if (eintrag.Name == QLatin1String("Eindeckrahmen"))
        return;
    auto k = std::make_unique<TZubehoerknoten>();
    k->Eintrag = &eintrag;
    for (int i = 0; i < eintrag.Count(); ++i)
        if (TBase* kind = eintrag.Eintrag(i))
            baue(*kind, treffer, suche, *k);
    // A branch without a hit is dropped here, so each leaf of the finished tree is a found
    // article.
    if (!k->Kinder.empty())
        eltern.Kinder.push_back(std::move(k));
}

// A node without siblings that has children gives way to them, repeatedly.
void vereinfache(TZubehoerknoten& eltern)
{
    // A single leaf stays, or the only hit would vanish. For a chain A, B with leaves x and y
    // below B, the loop runs twice and leaves x and y directly under the parent.
    while (eltern.Kinder.size() == 1 && !eltern.Kinder.front()->Kinder.empty()) {
        // The node is taken out first, so that it outlives the assignment that replaces the list
        // holding it.
        std::unique_ptr<TZubehoerknoten> einzig = std::move(eltern.Kinder.front());
        eltern.Kinder = std::move(einzig->Kinder);
    }
    for (auto& k : eltern.Kinder)
        vereinfache(*k);
}

// Clears the flag however the fill ends.
struct Laufwache {
    TZubehoersuche& suche;
    ~Laufwache()
    {
        suche.ZubehoerSucheLaeuft = false;
        suche.ZubehoerSucheAbbrechen = false;
    }
};

} // namespace

bool FuelleZubehoerbaum(TOrviaPosition* fenster, TZubehoersuche& suche, TZubehoerknoten& baum)
{
    // A nested call, for instance from the interrupt callback, is turned away before the guard
    // exists; otherwise its end would clear the flags of the fill still running.
    if (suche.ZubehoerSucheLaeuft)
        return false;
    suche.ZubehoerSucheLaeuft = true;
    suche.ZubehoerSucheAbbrechen = false;
    const Laufwache wache{suche};
    // No window is a valid request: the tree is emptied and the fill counts as done.
    if (!fenster) {
        baum.Kinder.clear();
        return true;
    }
    const TPassendeArtikel treffer = SuchePassendeArtikel(*fenster, suche);
    if (suche.abgebrochen())
        return false;
    // Built aside and moved over only at the end, so a cancelled fill leaves the shown tree
    // untouched.
    TZubehoerknoten neu;
    if (TBase* wurzel = Fensterdaten ? Fensterdaten->Eintrag(0) : nullptr)
        baue(*wurzel, treffer.Eintraege, suche, neu);
    if (suche.abgebrochen())
        return false;
    vereinfache(neu);
    baum.Kinder = std::move(neu.Kinder);
    return true;
}

QString ZubehoerText(const TBase& e)
{
    return hatKalk(e) ? e.ErsteKalk()->Artikelnummer : e.Name;
}

QString ZubehoerPreis(const TBase& e)
{
    if (!hatKalk(e))
        return {};
    // Formatting always writes a point, hence the replacement: 1234.5 becomes "1234,50 €", without
    // a thousands separator.
    return QString::asprintf("%.2f €", e.ErsteKalk()->Preis).replace(u'.', u',');
}

// --- taking over ----------------------------------------------------------------------------

bool RolladenPruefen(TQivPersistent& eintrag, const TOrviaPosition& artikel, TAnhangErgebnis& ergebnis)
{
    if (!artikel.Typcode.startsWith(u'S'))
        return true;
    // Set before the checks below, so it is reported even when the article is then refused.
    if (artikel.Typcode.startsWith(QLatin1String("SMQ")))
        ergebnis.ElektroRolladen = true;
    auto* item = dynamic_cast<TSelItem*>(&eintrag);
    if (!item || !item->Dachfensterliste || item->Dachfensterliste->Count() == 0)
        return true;
    auto* erstes = dynamic_cast<TDachFenster*>(item->Dachfensterliste->Child(0));
    if (!erstes)
        return true;
    bool abgelehnt = dynamic_cast<TZusatzElement*>(erstes->Oben) != nullptr;
    if (TEindeckrahmen* zelle = erstes->Zelle; zelle && zelle->Kombination && !abgelehnt)
        if (TEindeckrahmen* oben = zelle->Kombination->Zelle(zelle->Spalte, zelle->Zeile + 1)) {
            // Distance from this cell's corner 1 to corner 0 of the cell in the next row: (1, 2)
            // to (1, 2.2) gives 0.2 and is refused, while exactly 0.25 passes.
            const RPunkt a = zelle->Ecke(1), b = oben->Ecke(0);
            abgelehnt = Round4(std::hypot(b.X - a.X, b.Y - a.Y)) < 0.25;
        }
    // Only ever set, never reset: one result collects the whole walk, and a later accepted item
    // must not hide an earlier refusal.
    if (abgelehnt)
        ergebnis.RolladenAbgelehnt = true;
    return !abgelehnt;
}

// While an item is planned with solar, its own children are not visited. Its solar list must exist
// by then, as it is dereferenced unchecked.
TQivPersistent& Zubehoerliste(TQivPersistent& eintrag)
{
    if (auto* s = dynamic_cast<TSelItem*>(&eintrag); s && s->MitSolar)
        return *s->SolarZubehoer;
    return eintrag;
}

TAnhangErgebnis ZubehoerAnhaengen(const std::vector<TQivPersistent*>& oben, const std::set<TQivPersistent*>& markiert,
                                  TOrviaPosition& artikel)
{
    TAnhangErgebnis ergebnis;
    if (!hatKalk(artikel))
        return ergebnis;
    std::function<void(TQivPersistent&)> gehe = [&](TQivPersistent& e) {
        TQivPersistent& liste = Zubehoerliste(e);
        // The children before the new one; the new one gets nothing itself.
        const int vorher = liste.Count();
        // A refusal skips only this entry; the walk still goes on to its children.
        if (markiert.count(&e) && RolladenPruefen(e, artikel, ergebnis)) {
            auto* neu = new TSel2Item(&artikel);
            liste.Add(neu);
            ergebnis.Letzter = neu;
        }
        for (int i = 0; i < vorher; ++i)
            if (TQivPersistent* k = liste.Items(i))
                gehe(*k);
    };
    for (TQivPersistent* e : oben)
        if (e)
            gehe(*e);
    return ergebnis;
}

// Compares by pointer, not by number or name, and lists a parent before its children. A null
// article gives an empty result.
std::vector<TQivPersistent*> GleicheArtikel(const std::vector<TQivPersistent*>& oben, TOrviaPosition* artikel)
{
    std::vector<TQivPersistent*> gleich;
    std::function<void(TQivPersistent&)> gehe = [&](TQivPersistent& e) {
        if (auto* s2 = dynamic_cast<TSel2Item*>(&e); s2 && artikel && s2->GetArtikel() == artikel)
            gleich.push_back(&e);
        TQivPersistent& liste = Zubehoerliste(e);
        for (int i = 0; i < liste.Count(); ++i)
            if (TQivPersistent* k = liste.Items(i))
                gehe(*k);
    };
    for (TQivPersistent* e : oben)
        if (e)
            gehe(*e);
    return gleich;
}

// --- deleting -------------------------------------------------------------------------------

bool LoescheMarkierte(const std::vector<TQivPersistent*>& oben, std::set<TQivPersistent*>& markiert,
                      const TLoeschen& loeschen)
{
    // Children before their node; true at the first marked window item.
    std::function<bool(TQivPersistent&)> gehe = [&](TQivPersistent& liste) {
        // The index advances only when nothing was removed, since the next entry moves into the
        // freed place.
        for (int i = 0; i < liste.Count();) {
            TQivPersistent* k = liste.Items(i);
            if (!k) {
                ++i;
                continue;
            }
            if (gehe(Zubehoerliste(*k)))
                return true;
            if (markiert.count(k) && dynamic_cast<TSel2Item*>(k)) {
                // The mark goes before the object, so the set never holds a pointer to a freed
                // entry.
                markiert.erase(k);
                delete liste.Extract(k);
                continue;
            }
            ++i;
        }
        return false;
    };
    for (TQivPersistent* e : oben) {
        if (!e)
            continue;
        if (gehe(Zubehoerliste(*e)))
            return true;
        auto* item = dynamic_cast<TSelItem*>(e);
        if (!item || !markiert.count(e))
            continue;
        TDachFenster* erstes = item->Dachfensterliste && item->Dachfensterliste->Count()
                                   ? dynamic_cast<TDachFenster*>(item->Dachfensterliste->Child(0))
                                   : nullptr;
        // One window goes per round. The item stays marked while windows remain, so an item with
        // three windows normally takes three rounds.
        TSelItem* leer = erstes && loeschen.LoescheFenster ? loeschen.LoescheFenster(erstes) : nullptr;
        // An item left without windows (or whose window could not go) leaves
        // the list too, so that the walk always ends.
        if (!leer && (!erstes || !loeschen.LoescheFenster)) {
            leer = item;
        } else if (!leer && item->Dachfensterliste->Count() && item->Dachfensterliste->Child(0) == erstes) {
            // The callback returned nothing and the same window still comes first. It is taken out
            // here, or the next round would meet the same state and never end.
            item->Dachfensterliste->Extract(erstes);
            item->Menge -= 1;
            if (item->Dachfensterliste->Count() == 0)
                leer = item;
        }
        if (leer) {
            // Nothing below the item stays marked once it is freed.
            std::function<void(TQivPersistent&)> vergiss = [&](TQivPersistent& e) {
                markiert.erase(&e);
                TQivPersistent& liste = Zubehoerliste(e);
                for (int i = 0; i < liste.Count(); ++i)
                    if (TQivPersistent* k = liste.Items(i))
                        vergiss(*k);
            };
            // Must run before the removal below, which may free the item whose lists are walked
            // here.
            vergiss(*leer);
            // Without this callback the item stays where it is, but being unmarked it starts no
            // further round.
            if (loeschen.EntferneItem)
                loeschen.EntferneItem(leer);
        }
        // Stops after one window item, because the remaining pointers in the passed list may no
        // longer be valid.
        return true;
    }
    return false;
}

// Asks for the top items before every round instead of keeping them, as a round may have removed
// some. Ends with the first round that meets no marked window item.
void Lschen1Click(const std::function<std::vector<TQivPersistent*>()>& oben, std::set<TQivPersistent*>& markiert,
                  const TLoeschen& loeschen)
{
    while (LoescheMarkierte(oben(), markiert, loeschen)) {
    }
}

} // namespace orviazubehoer
