/*
 * Brings a room's stored window planning back into the assistant, adds up the light of placed and
 * chosen windows, and finds the building face and the wall that belong to a roof face. FuerFenster
 * sees just the direct entries of a face's list, so HoleFruerePlanung dissolves the combinations
 * before it links windows to items. That link is a number: Nummer in the item, Gruppennummer in
 * its windows. The functions for the flat system work in pairs and need the same, unchanged
 * building face both ways.
 */
#include "planner/OrviaPlanung.h"

#include "building/Dachfenster.h"
#include "building/Raumliste.h"
#include "cad/Flaeche.h"
#include "datapool/vubPosition.h"
#include "foundation/cadfunctions.h"
#include "planner/Positionen.h"
#include "planner/orvia.h"

#include <algorithm>

namespace orviaassistent {

void FuerDachflaechen(TRaum& raum, const std::function<void(TFlaeche&)>& aktion)
{
    for (int i = 0; i < raum.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(raum.Items(i)); f && f->Typ == ftDach)
            aktion(*f);
}

void FuerFenster(TFlaeche& flaeche, const std::function<void(TDachFenster&)>& aktion)
{
    TCADBase* liste = flaeche.GetFensterKombinationen();
    for (int i = 0; i < liste->Count(); ++i)
        if (auto* d = dynamic_cast<TDachFenster*>(liste->Items(i)))
            aktion(*d);
}

namespace {

// Every combination of the face becomes its windows again.
void LoeseKombinationenAuf(TFlaeche& flaeche)
{
    TCADBase* liste = flaeche.GetFensterKombinationen();
    for (int i = 0; i < liste->Count(); ++i) {
        auto* k = dynamic_cast<TDachfensterKombination*>(liste->Items(i));
        if (!k)
            continue;
        // The combination leaves the list here but lives until the end of this pass, so k stays
        // usable while its elements are taken out.
        std::unique_ptr<TQivPersistent> weg(liste->Extract(i));
        // The windows take the combination's place in their old order. With three windows in a
        // combination at index 2 they go to 2, 3 and 4, stelle ends at 5, and i becomes 4 so that
        // the loop goes on at 5.
        int stelle = i;
        while (k->Elemente->Count() > 0)
            if (TQivPersistent* e = k->Elemente->Extract(0))
                liste->Insert(stelle++, e);
        // The combination's own child list refers to the elements' areas.
        k->SetOwnsObjects(false);
        k->Clear();
        i = stelle - 1;
    }
}

bool IstRahmenposten(TQivPersistent* p)
{
    if (dynamic_cast<TVubPosition*>(p))
        return true;
    // A TSel2Item goes only when its number starts with J; one with another number stays in the
    // list.
    auto* s = dynamic_cast<TSel2Item*>(p);
    return s && s->Artikelnummer.startsWith(u'J');
}

// Drops the LV positions and flashing items below the entry, at any depth.
void EntferneRahmenposten(TQivPersistent& eintrag)
{
    eintrag.FreeThat(IstRahmenposten);
    for (int i = 0; i < eintrag.Count(); ++i)
        if (TQivPersistent* k = eintrag.Items(i))
            EntferneRahmenposten(*k);
}

} // namespace

void SammleSelItems(TQivPersistent& eintrag, std::vector<TSelItem*>& posten)
{
    for (int i = 0; i < eintrag.Count(); ++i)
        if (TQivPersistent* k = eintrag.Items(i)) {
            // The vector holds plain pointers and owns nothing; they are good only as long as the
            // items live.
            if (auto* s = dynamic_cast<TSelItem*>(k))
                posten.push_back(s);
            SammleSelItems(*k, posten);
        }
}

bool HoleFruerePlanung(TRaum& raum, TVubBase& ziel)
{
    // This runs before the test for stored data, so the windows lie singly in their lists even
    // when the function returns false.
    for (int i = 0; i < raum.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(raum.Items(i)))
            LoeseKombinationenAuf(*f);
    if (!raum.Daten)
        return false;
    TVubBase& liste = *raum.Daten;
    EntferneRahmenposten(liste);
    std::vector<TSelItem*> posten;
    SammleSelItems(liste, posten);
    bool gesperrt = false;
    for (TSelItem* s : posten)
        FuerDachflaechen(raum, [&](TFlaeche& flaeche) {
            // Set by whatever window or additional element the face carries, before the numbers
            // are compared. Without a selection item the walk never runs and the result stays
            // false.
            bool traegtFenster = false;
            FuerFenster(flaeche, [&](TDachFenster& d) {
                traegtFenster = true;
                // The range check keeps a number outside the catalogue from being used as an
                // index. The walk repeats for each item, and the test for Fensterdaten makes the
                // repeats do nothing.
                if (auto* z = dynamic_cast<TZusatzElement*>(&d)) {
                    // An element stores its catalogue position.
                    if (!z->Fensterdaten && z->Gruppennummer >= 0 && z->Gruppennummer < int(Fensterkatalog.size()))
                        z->Fensterdaten = Fensterkatalog[size_t(z->Gruppennummer)];
                    return;
                }
                if (d.Gruppennummer != s->Nummer)
                    return;
                s->Dachfensterliste->Add(&d);
                d.PlanerPosition = s;
                d.Fensterdaten = s->GetFenster();
            });
            gesperrt = gesperrt || traegtFenster;
        });
    // The items move last. Extracting does not delete them, so the links that the windows just got
    // in PlanerPosition stay valid.
    while (liste.Count() > 0)
        if (TQivPersistent* p = liste.Extract(0))
            ziel.Add(p);
    return gesperrt;
}

double PlatziertesLicht(TRaum& raum, const TFlaeche* nurFlaeche)
{
    double summe = 0;
    FuerDachflaechen(raum, [&](TFlaeche& flaeche) {
        if (nurFlaeche && &flaeche != nurFlaeche)
            return;
        FuerFenster(flaeche, [&](TDachFenster& d) {
            if ((d.PlanerPosition && d.PlanerPosition->MitSolar) || !d.Fensterdaten
                || dynamic_cast<TZusatzElement*>(&d))
                return;
            summe += d.Fensterdaten->GetTechDaten().Werte[11];
        });
    });
    return summe;
}

double GewaehltesLicht(const TVubBase& liste)
{
    double summe = 0;
    for (int i = 0; i < liste.Count(); ++i) {
        auto* k = dynamic_cast<TVubBase*>(liste.Items(i));
        if (!k)
            continue;
        if (auto* s = dynamic_cast<TSelItem*>(k))
            if (TOrviaFenster* f = s->GetFenster())
                summe += f->GetTechDaten().Werte[11] * s->Menge;
        // A child counts by its own quantity, not by its parent's. An item of 2 pieces with 0.5
        // and a child of 1 piece with 0.3 give 1.0 + 0.3 = 1.3.
        summe += GewaehltesLicht(*k);
    }
    return summe;
}

namespace {

std::vector<RPunkt> Ecken(const TFlaeche& f)
{
    std::vector<RPunkt> ecken;
    for (int i = 0; i < f.Count(); ++i)
        if (const TPunkt* p = f.Punkt(i))
            ecken.push_back(p->GetPosition());
    return ecken;
}

} // namespace

RPunkt Flachlegeversatz(TFlaeche& gebaeudeflaeche)
{
    // Laying flat changes the points, so it is done on a copy that is dropped afterwards; only the
    // offset is kept.
    std::unique_ptr<TCADBase> kopie(gebaeudeflaeche.Clone());
    RPunkt versatz;
    if (auto* f = dynamic_cast<TFlaeche*>(kopie.get()))
        f->FlachlegenKopie(versatz);
    return versatz;
}

TFlaeche* Gebaeudeflaeche(TCADBase& gebaeude, TFlaeche& dach)
{
    const std::vector<RPunkt> ecken = Ecken(dach);
    for (int i = 0; i < gebaeude.Count(); ++i) {
        auto* b = dynamic_cast<TFlaeche*>(gebaeude.Items(i));
        if (b && std::all_of(ecken.begin(), ecken.end(), [&](const RPunkt& p) { return b->PunktInFlaeche(p, false); }))
            return b;
    }
    return nullptr;
}

TFlaeche* Kniestockwand(TRaum& raum, TFlaeche& dach)
{
    const std::vector<RPunkt> d = Ecken(dach);
    const REbene ebene = dach.Ebene();
    TFlaeche* beste = nullptr;
    double tiefste = 1e13;
    for (int i = 0; i < raum.Count(); ++i) {
        auto* wand = dynamic_cast<TFlaeche*>(raum.Items(i));
        if (!wand || wand->Typ != ftWand)
            continue;
        // Angles are compared after normalising, so a wall at 270 degrees passes for a roof at 90:
        // 270 + 180 = 450 is the same direction as 90.
        const double g = NormalizeWinkel(wand->Gamma), gd = NormalizeWinkel(dach.Gamma);
        if (!IsEqual(g, gd) && !IsEqual(NormalizeWinkel(wand->Gamma + 180), gd))
            continue;
        const std::vector<RPunkt> w = Ecken(*wand);
        if (w.size() < 2 || d.size() < 2)
            continue;
        // The height at which the wall meets the face; the first pair of edges decides.
        double treffhoehe = 0;
        bool trifft = false;
        for (size_t a = 0; a < d.size() && !trifft; ++a) {
            const RRaumgerade kante = CalcGerade(d[a], d[(a + 1) % d.size()]);
            for (size_t b = 0; b < w.size() && !trifft; ++b) {
                const RRaumgerade wk = CalcGerade(w[b], w[(b + 1) % w.size()]);
                RPunkt p;
                // The plane has no borders, so the point must also lie in the roof face. Only wall
                // edges of type gtZ are cut with it; other edges count when they lie on the line
                // of a roof edge, as tested next.
                if (wk.Typ == gtZ && IntersectGeradeEbene(wk, ebene, p) && dach.PunktInFlaeche(p, false)) {
                    trifft = true;
                    treffhoehe = p.Z;
                } else if (IsSameGerade(wk, kante)) {
                    trifft = true;
                    treffhoehe = std::min(d[a].Z, d[(a + 1) % d.size()].Z);
                }
            }
        }
        // The strict comparison keeps the earlier wall when two meet the face at the same height.
        if (trifft && treffhoehe < tiefste) {
            tiefste = treffhoehe;
            beste = wand;
        }
    }
    return beste;
}

double Kniestockhoehe(TFlaeche& wand, double fussbodenhoehe)
{
    double hoechste = -1e13;
    for (const RPunkt& p : Ecken(wand))
        hoechste = std::max(hoechste, p.Z);
    return hoechste - fussbodenhoehe;
}

void ModellZuFlach(TCADBase& objekt, TFlaeche& b, const RPunkt& versatz)
{
    const RPunkt o = b.pt1->GetPosition();
    // The turns go around the origin, so the reference point must be moved there first. The order
    // Gamma, Beta, Alpha matters, and FlachZuModell turns back in the opposite order.
    objekt.Verschieben(-o.X, -o.Y, -o.Z);
    objekt.DrehenGradUmUrsprung(0, 0, -b.Gamma);
    objekt.DrehenGradUmUrsprung(0, -b.Beta, 0);
    objekt.DrehenGradUmUrsprung(-b.Alpha, 0, 0);
    objekt.Verschieben(versatz.X, versatz.Y, versatz.Z);
}

void FlachZuModell(TCADBase& objekt, TFlaeche& b, const RPunkt& versatz)
{
    const RPunkt o = b.pt1->GetPosition();
    objekt.Verschieben(-versatz.X, -versatz.Y, 0);
    objekt.DrehenGradUmUrsprung(b.Alpha, 0, 0);
    objekt.DrehenGradUmUrsprung(0, b.Beta, 0);
    objekt.DrehenGradUmUrsprung(0, 0, b.Gamma);
    objekt.Verschieben(o.X, o.Y, o.Z);
}

void FensterFlachlegen(TFlaeche& dach, TFlaeche& b)
{
    ModellZuFlach(*dach.GetFensterKombinationen(), b, Flachlegeversatz(b));
}

void FensterZurueck(TFlaeche& dach, TFlaeche& b)
{
    // The offset is computed afresh from the building face, not remembered from FensterFlachlegen,
    // so a face changed in between would put the windows back in the wrong place.
    FlachZuModell(*dach.GetFensterKombinationen(), b, Flachlegeversatz(b));
}

} // namespace orviaassistent
