/*
 * Answers questions about a tree whose top entries are selection items with accessories nested
 * beneath them, and removes entries from the position tree. Sorting and combination matching both
 * look at the first roof window of an item, so an item counts by that window alone. The free
 * functions keep no state; GleicheAuswahl climbs from a nested entry to its top item before
 * comparing combinations. The TAnordnung methods at the end update the position tree, the article
 * list and the unplaced windows in step.
 */
#include "planner/OrviaArtikelliste.h"

#include "building/Dachfenster.h"
#include "foundation/cadfunctions.h"
#include "planner/Fensteranordnung.h"
#include "planner/OrviaZubehoer.h"
#include "planner/orvia.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace orviaartikelliste {

namespace {

TDachFenster* erstesFenster(TQivPersistent* e)
{
    auto* s = dynamic_cast<TSelItem*>(e);
    if (!s || !s->Dachfensterliste || s->Dachfensterliste->Count() == 0)
        return nullptr;
    return dynamic_cast<TDachFenster*>(s->Dachfensterliste->Child(0));
}

int vergleiche(double a, double b)
{
    // Without rounding, tiny calculation differences in X would decide the order before Y is
    // looked at.
    a = Round4(a), b = Round4(b);
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

TOrviaPosition* AnzeigeFenster(TSelItem& item)
{
    TOrviaFenster* f = item.GetFenster();
    // With a collector planned but no matching entry of the right type, the cast gives null and
    // the plain catalogue window is used.
    if (f && item.MitSolar)
        if (auto* solar = dynamic_cast<TOrviaPosition*>(f->PassenderEintrag))
            return solar;
    return f;
}

QString SelTreeGetText(TQivPersistent& eintrag, int spalte)
{
    double menge = 0;
    TOrviaPosition* a = nullptr;
    QString nummer;
    if (auto* s = dynamic_cast<TSelItem*>(&eintrag)) {
        menge = s->Menge;
        a = AnzeigeFenster(*s);
        nummer = s->Artikelnummer;
    } else if (auto* s2 = dynamic_cast<TSel2Item*>(&eintrag)) {
        menge = s2->Menge;
        a = s2->GetArtikel();
        nummer = s2->Artikelnummer;
    } else
        return {};
    switch (spalte) {
    case -1:
    // The g format drops trailing zeros and the decimal point becomes a comma: 2.0 shows as "2",
    // 2.5 as "2,5".
    case 0: return QString::number(menge, 'g', 15).replace(u'.', u',');
    case 1: return a ? a->Groesse : QString();
    // An entry whose article is not found still shows its article number here, while its size
    // stays empty.
    case 2: return a ? a->Name : nummer;
    default: return {};
    }
}

int SelTreeCompareNodes(TQivPersistent* a, TQivPersistent* b)
{
    TDachFenster* fa = erstesFenster(a);
    TDachFenster* fb = erstesFenster(b);
    if (!fa || !fb)
        return 0;
    const RPunkt pa = Ecke(fa, 0), pb = Ecke(fb, 0);
    if (const int x = vergleiche(pa.X, pb.X))
        return x;
    return vergleiche(pa.Y, pb.Y);
}

void SortiereArtikel(std::vector<TQivPersistent*>& oben)
{
    std::stable_sort(oben.begin(), oben.end(),
                     [](TQivPersistent* a, TQivPersistent* b) { return SelTreeCompareNodes(a, b) < 0; });
}

// The pointer serves only for identity. Null means no window or no combination, so such items
// match each other in GleicheAuswahl.
const void* KombinationVon(TSelItem& item)
{
    TDachFenster* f = erstesFenster(&item);
    return f ? f->Kombination : nullptr;
}

TSelItem* ObersterPosten(const std::vector<TQivPersistent*>& oben, TQivPersistent* eintrag)
{
    // Searches depth first by address, not by content, so equal accessories under different items
    // stay distinct.
    std::function<bool(TQivPersistent&)> enthaelt = [&](TQivPersistent& e) {
        if (&e == eintrag)
            return true;
        TQivPersistent& liste = orviazubehoer::Zubehoerliste(e);
        for (int i = 0; i < liste.Count(); ++i)
            if (TQivPersistent* k = liste.Items(i); k && enthaelt(*k))
                return true;
        return false;
    };
    for (TQivPersistent* e : oben)
        if (e && enthaelt(*e))
            return dynamic_cast<TSelItem*>(e);
    return nullptr;
}

std::vector<TQivPersistent*> GleicheAuswahl(const std::vector<TQivPersistent*>& oben, TQivPersistent* fokus,
                                            bool nurGleicheKombination)
{
    std::vector<TQivPersistent*> auswahl;
    if (!fokus)
        return auswahl;
    TSelItem* fokusPosten = ObersterPosten(oben, fokus);
    const void* kombi = fokusPosten ? KombinationVon(*fokusPosten) : nullptr;
    const auto gleicheKombi = [&](TSelItem* posten) {
        return !nurGleicheKombination || (posten && KombinationVon(*posten) == kombi);
    };
    // The focused entry goes in first and both loops skip it, so it appears once.
    auswahl.push_back(fokus);
    if (auto* s2 = dynamic_cast<TSel2Item*>(fokus)) {
        TOrviaPosition* artikel = s2->GetArtikel();
        for (TQivPersistent* e : orviazubehoer::GleicheArtikel(oben, artikel))
            if (e != fokus && gleicheKombi(ObersterPosten(oben, e)))
                auswahl.push_back(e);
    } else if (auto* s = dynamic_cast<TSelItem*>(fokus)) {
        TOrviaFenster* w = s->GetFenster();
        for (TQivPersistent* e : oben) {
            auto* t = dynamic_cast<TSelItem*>(e);
            // The same window with and without a collector counts as two different choices.
            if (!t || t == s || t->GetFenster() != w || t->MitSolar != s->MitSolar)
                continue;
            if (gleicheKombi(t))
                auswahl.push_back(e);
        }
    }
    return auswahl;
}

double SummeLichtflaeche(const std::vector<TQivPersistent*>& oben)
{
    double summe = 0;
    for (TQivPersistent* e : oben)
        if (auto* s = dynamic_cast<TSelItem*>(e))
            if (TOrviaFenster* f = s->GetFenster())
                summe += s->Menge * f->GetTechDaten().Werte[11];
    return summe;
}

int Lichtprozent(double erreicht, double noetig)
{
    // The negated comparison also catches NaN, and an infinite light value never reaches the
    // rounding.
    if (!(noetig > 0) || !std::isfinite(erreicht))
        return 0;
    // Halves round away from zero: 1 of 8 is 12.5 and gives 13.
    return int(std::lround(erreicht * 100 / noetig));
}

} // namespace orviaartikelliste

// --- the position tree's menu of the arrangement model ---

bool TAnordnung::LoeschePosition(int index)
{
    if (index < 0 || index >= int(Positionen.size()))
        return false;
    // A copy, because erasing the entry would invalidate a reference to it.
    const TPosten p = Positionen[size_t(index)];
    if (p.Fenster) {
        Positionen.erase(Positionen.begin() + index);
        for (auto it = Artikel.begin(); it != Artikel.end(); ++it) {
            TSelItem& item = **it;
            if (item.Dachfensterliste->IndexOf(p.Fenster) < 0)
                continue;
            item.Dachfensterliste->Extract(p.Fenster);
            item.Menge -= 1;
            // A quantity of 1 drops to 0 here and the item is destroyed; the erase invalidates the
            // iterator, so the loop must end at once.
            if (Round4(item.Menge) == 0)
                Artikel.erase(it);
            break;
        }
        if (BewegtesFenster == p.Fenster)
            BewegtesFenster = nullptr;
        // Freed only after the tree entry, the article's list and BewegtesFenster have let go of
        // the window.
        delete m_ungesetzt->Extract(p.Fenster);
    } else if (p.Vorschlag)
        entferneVorschlag(p.Vorschlag);
    else
        Positionen.erase(Positionen.begin() + index);
    BewegtesFenster = nullptr;
    BewegteKombination = nullptr;
    entferneZuGrosseVorschlaege();
    return true;
}

void TAnordnung::LoescheAllePositionen()
{
    // One call can also remove proposals that have become too large, so the loop tests for
    // emptiness instead of counting entries.
    while (!Positionen.empty())
        LoeschePosition(0);
    BewegtesFenster = nullptr;
    BewegteKombination = nullptr;
}
