// The LV positions and the model objects they were taken off. A link holds
// the object's place (TCADLink), which a rebuilt model finds again as long as
// the object stays where it was. What moves, turns or scales with its
// building keeps its place among the building's objects alike, and by that
// the position finds it and takes its new place into the link.
#include "project/Projekt.h"

#include "building/Dach.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "roofparts/Rinnen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

// Gutter points have a kind of their own beside the roof points.
constexpr qint32 kRinnenpunkt = 4;

// Every object a link can name, by the terms of TCADFundort, both ways.
// The lists' order may change as the model turns, so what an object lies on
// is taken in an order of its own: the faces by their GUIDs.
class TFundorte {
public:
    explicit TFundorte(TProjekt& p)
    {
        // What the faces of the edges are: a building's own faces, and the
        // cut-outs in them as the face they lie in.
        for (int i = 0; i < p.Count(); ++i) {
            TCADBase* traeger = p.Child(i);
            if (!dynamic_cast<TDach*>(traeger))
                continue;
            for (int j = 0; j < traeger->Count(); ++j) {
                auto* f = dynamic_cast<TFlaeche*>(traeger->Child(j));
                if (!f)
                    continue;
                m_flaechen[f] = {traeger->Seriennummer, f->GUID};
                for (int k = 0; f->Fehlflaechen && k < f->Fehlflaechen->Count(); ++k)
                    if (auto* loch = dynamic_cast<TFlaeche*>(f->Fehlflaechen->Child(k)))
                        m_flaechen[loch] = {traeger->Seriennummer, f->GUID};
                eintragen(f, {claFlaeche, traeger->Seriennummer, f->GUID, TGUID(), qint32(f->Typ)});
            }
        }
        // A roof point lies on the faces of the edges that end there.
        std::map<std::tuple<qint64, qint64, qint64>, std::vector<Flaeche>> enden;
        const auto stelle = [](const TPunkt& p) {
            return std::tuple{std::llround(p.X * 1e4), std::llround(p.Y * 1e4), std::llround(p.Z * 1e4)};
        };
        if (p.TypKanten)
            p.TypKanten->FuerJedeKante([&](TKante& k) {
                std::vector<Flaeche> an = flaechenVon(k);
                eintragen(&k, ort(claKante, qint32(k.GetKantentyp()), an));
                for (const TPunkt* ende : {k.StartPunkt.get(), k.EndPunkt.get()})
                    if (ende) {
                        std::vector<Flaeche>& dort = enden[stelle(*ende)];
                        dort.insert(dort.end(), an.begin(), an.end());
                    }
            });
        for (int t = 0; p.TypPunkte && t < DachpunktTypAnzahl; ++t)
            if (TDachpunktInfo* info = p.TypPunkte->Info(TDachPunktTyp(t)))
                for (int i = 0; i < info->Count(); ++i)
                    if (auto* d = dynamic_cast<TDachpunkt*>(info->Child(i))) {
                        const auto an = enden.find(stelle(*d));
                        eintragen(d, ort(claPunkt, t, an == enden.end() ? std::vector<Flaeche>() : an->second));
                    }
        const auto rinnenpunkte = [&](TCADBase* liste) {
            for (int i = 0; liste && i < liste->Count(); ++i)
                if (auto* rp = dynamic_cast<TRinnenPunkt*>(liste->Child(i)))
                    eintragen(rp, {kRinnenpunkt, 0, TGUID(), TGUID(), qint32(rp->Typ)});
        };
        rinnenpunkte(p.Rinnenpunkte.get());
        for (int i = 0; p.Rinnen && i < p.Rinnen->Count(); ++i)
            rinnenpunkte(p.Rinnen->Child(i));
    }

    const TCADFundort* von(TCADBase* objekt) const
    {
        const auto it = m_orte.find(objekt);
        return it == m_orte.end() ? nullptr : &it->second;
    }
    TCADBase* an(const TCADFundort& ort) const
    {
        const auto it = m_objekte.find(ort);
        return it == m_objekte.end() ? nullptr : it->second;
    }

private:
    // A face by the object it belongs to and its GUID.
    struct Flaeche {
        quint64 traeger;
        TGUID guid;
    };

    std::vector<Flaeche> flaechenVon(const TKante& k) const
    {
        std::vector<Flaeche> an;
        for (const TFlaeche* f : {k.Flaeche1, k.Flaeche2})
            if (const auto it = f ? m_flaechen.find(f) : m_flaechen.end(); it != m_flaechen.end())
                an.push_back(it->second);
        return an;
    }
    // The first and the last of the faces by GUID; the object of the first.
    static TCADFundort ort(qint32 art, qint32 typ, const std::vector<Flaeche>& an)
    {
        TCADFundort o{art, 0, TGUID(), TGUID(), typ};
        if (an.empty())
            return o;
        const auto [erste, letzte] =
            std::minmax_element(an.begin(), an.end(), [](const Flaeche& a, const Flaeche& b) { return a.guid < b.guid; });
        o.Traeger = erste->traeger;
        o.Flaeche = erste->guid;
        if (letzte->guid != erste->guid)
            o.Flaeche2 = letzte->guid;
        return o;
    }

    void eintragen(TCADBase* objekt, TCADFundort ort)
    {
        ort.Nummer = m_zaehler[ort]++;
        m_orte.emplace(objekt, ort);
        m_objekte.emplace(ort, objekt);
    }

    std::unordered_map<const TFlaeche*, Flaeche> m_flaechen;
    std::map<TCADFundort, qint32> m_zaehler; // by everything but the number
    std::unordered_map<const TCADBase*, TCADFundort> m_orte;
    std::map<TCADFundort, TCADBase*> m_objekte;
};

void sammeln(TQivPersistent* liste, std::vector<TVubPosition*>& positionen)
{
    for (int i = 0; liste && i < liste->Count(); ++i)
        if (auto* p = dynamic_cast<TVubPosition*>(liste->Items(i))) {
            positionen.push_back(p);
            sammeln(p->Unterpositionen.get(), positionen);
        }
}

} // namespace

void TProjekt::PositionenVerknuepfen(bool auchVerweise)
{
    if (!Positionsgruppen || Positionsgruppen->Count() == 0)
        return;
    // The search of a link runs in the current project.
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, this);
    std::vector<TVubPosition*> positionen;
    for (int g = 0; g < Positionsgruppen->Count(); ++g)
        sammeln(Positionsgruppen->Items(g), positionen);
    std::unique_ptr<TFundorte> orte;
    const auto fundorte = [&]() -> TFundorte& {
        if (!orte)
            orte = std::make_unique<TFundorte>(*this);
        return *orte;
    };
    struct Suche {
        TVubPosition* position;
        TCADBase* dort; // where the link says
    };
    std::vector<Suche> suchen;
    // Per object the positions belong to: how many were found last, and how
    // many of them are where their links say, as the same object there. A
    // moved object leaves few so, by chance (a dormer moved by its width
    // finds its left edge where its right one was); one that stayed, all but
    // the parts deleted from it.
    std::map<quint64, std::pair<int, int>> traeger;
    for (TVubPosition* p : positionen) {
        if (p->CADLink.Art == claKeine) {
            // A building, a position's own collection: nothing to look up,
            // and kept while its object is still the position's or the project's.
            const TCADBase* objekt = p->CADObjekt;
            if (auchVerweise && objekt && objekt != p->Sammelobjekt.get() && !FindParent(objekt))
                p->ClearCADObjekt();
            continue;
        }
        p->ClearCADObjekt();
        TCADBase* dort = p->GetCADObjekt();
        suchen.push_back({p, dort});
        if (p->CADFundort.Nummer < 0)
            continue;
        auto& [bekannt, geblieben] = traeger[p->CADFundort.Traeger];
        ++bekannt;
        const TCADFundort* ort = dort ? fundorte().von(dort) : nullptr;
        if (ort && *ort == p->CADFundort)
            ++geblieben;
    }
    const auto bewegt = [&](const TVubPosition& p) {
        if (p.CADFundort.Nummer < 0)
            return false;
        const auto it = traeger.find(p.CADFundort.Traeger);
        return it != traeger.end() && it->second.second * 2 < it->second.first;
    };
    const auto verknuepfen = [&](TVubPosition& p, TCADBase* objekt) {
        if (!objekt)
            return;
        p.SetCADObjekt(objekt);
        if (const TCADFundort* ort = fundorte().von(objekt))
            p.CADFundort = *ort;
    };
    // What stayed keeps the objects at its links; a position whose object
    // is gone does not take a neighbour's by its place among them.
    std::set<const TCADBase*> vergeben;
    std::vector<TVubPosition*> nachFundort;
    for (const Suche& s : suchen) {
        if (bewegt(*s.position)) {
            nachFundort.push_back(s.position);
        } else if (s.dort) {
            verknuepfen(*s.position, s.dort);
            vergeben.insert(s.dort);
        } else if (s.position->CADFundort.Nummer >= 0) {
            nachFundort.push_back(s.position);
        }
    }
    // What moved, turned or scaled is found by its place among its like.
    for (TVubPosition* p : nachFundort) {
        TCADBase* objekt = fundorte().an(p->CADFundort);
        if (objekt && (bewegt(*p) || !vergeben.count(objekt)))
            verknuepfen(*p, objekt);
    }
}
