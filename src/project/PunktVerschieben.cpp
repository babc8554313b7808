/*
 * Moves the points found at an old position to a new one in two passes. The walks over the project
 * tree, the typed edges and the point lists only collect, and positions change once the matches
 * are complete.
 */
#include "project/PunktVerschieben.h"

#include "cad/Dachpunkt.h"
#include "cad/Kante.h"
#include "cad/cadtypes.h"
#include "project/Projekt.h"

#include <functional>
#include <unordered_set>
#include <vector>

namespace {

void nachkommen(TCADBase* objekt, const std::function<void(TPunkt&)>& tun)
{
    // Null ends the walk, so the two point lists need no check before the call.
    if (!objekt)
        return;
    for (int i = 0; i < objekt->Count(); ++i)
        if (TCADBase* kind = objekt->Child(i)) {
            if (auto* p = dynamic_cast<TPunkt*>(kind))
                tun(*p);
            nachkommen(kind, tun);
        }
}

} // namespace

int VerschiebeGleichePunkte(TProjekt& projekt, const TPunkt* punkt, const RPunkt& alt, const RPunkt& neu)
{
    std::vector<TPunkt*> mit;
    std::unordered_set<TPunkt*> gesehen;
    auto merke = [&](TPunkt& p) {
        // The set keeps a point reached by several walks from being moved and counted twice.
        if (&p != punkt && p.IsAt(alt) && gesehen.insert(&p).second)
            mit.push_back(&p);
    };
    nachkommen(&projekt, merke);
    if (projekt.TypKanten)
        projekt.TypKanten->ForEachKante([&](TKante& k) {
            for (TPunkt* p : {k.StartPunkt.get(), k.EndPunkt.get()})
                if (p)
                    merke(*p);
        });
    nachkommen(projekt.TypPunkte.get(), merke);
    nachkommen(projekt.Hilfspunkte.get(), merke);
    for (TPunkt* p : mit)
        p->SetPosition(neu);
    return int(mit.size());
}
