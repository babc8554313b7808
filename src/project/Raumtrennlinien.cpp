// Room dividing lines: the lines the user draws across the attic rooms in
// the plan, collected until they meet the room outlines often enough to
// divide a room.
#include "building/Dach.h"
#include "building/Raumliste.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "project/Projekt.h"

namespace {

// Strictly inside the segment a-b.
bool zwischen(const RPunkt& p, const TPunkt& a, const TPunkt& b)
{
    return IsPunktZwischen(p, a.GetPosition(), b.GetPosition());
}

} // namespace

// Tests the new line together with those still waiting in Markierte against the room edges. Hits
// are counted anew on each call and over all roofs together; below two, the lines stay collected
// for the next call.
void TProjekt::AddMarkiert(TLinie* linie)
{
    Markierte->Add(linie);
    TCADBase treffer; // distinct hit points, owned
    auto trifft = [&](const RPunkt& position) {
        RemoveFixedDachfenster();
        auto punkt = std::make_unique<TPunkt>(position, false);
        // Neighbouring edges both report the corner they share, so a position already held is
        // dropped and its point freed by the unique_ptr.
        for (int i = 0; i < treffer.Count(); ++i)
            if (punkt->SameAs(static_cast<TPunkt*>(treffer.Child(i))))
                return;
        treffer.Add(punkt.release());
    };
    for (TDach* dach : [&] {
             std::vector<TDach*> g;
             for (int i = 0; i < Count(); ++i)
                 if (auto* d = dynamic_cast<TDach*>(Child(i)))
                     g.push_back(d);
             return g;
         }()) {
        TRaumliste* raeume = dach->GetRaumliste();
        if (!raeume)
            continue;
        for (int r = 0; r < raeume->Count(); ++r) {
            auto* raum = dynamic_cast<TRaum*>(raeume->Child(r));
            if (!raum || !raum->Kanten)
                continue;
            for (int k = 0; k < raum->Kanten->Count(); ++k) {
                auto* kante = dynamic_cast<TKante*>(raum->Kanten->Child(k));
                if (!kante || !kante->StartPunkt || !kante->EndPunkt)
                    continue;
                const TPunkt& es = *kante->StartPunkt;
                const TPunkt& ee = *kante->EndPunkt;
                for (int m = 0; m < Markierte->Count(); ++m) {
                    auto* linieM = dynamic_cast<TLinie*>(Markierte->Child(m));
                    if (!linieM || !linieM->Anfang || !linieM->Ende)
                        continue;
                    TPunkt& ms = *linieM->Anfang;
                    TPunkt& me = *linieM->Ende;
                    // The height is written into the marked line itself, so the tests below see it
                    // at this roof's level, and it stays there until another roof's pass sets its
                    // own.
                    ms.Z = dach->Dachgeschosshoehe;
                    me.Z = dach->Dachgeschosshoehe;
                    // Ends on a corner need this test of their own, because zwischen leaves out
                    // the ends of a segment.
                    for (const TPunkt* ende : {&ms, &me})
                        for (const TPunkt* ecke : {&es, &ee})
                            if (ende->SameAs(ecke))
                                trifft(ecke->GetPosition());
                    for (const TPunkt* ende : {&ms, &me})
                        if (zwischen(ende->GetPosition(), es, ee))
                            trifft(ende->GetPosition());
                    // The intersection is that of the unbounded lines, so it must lie inside both
                    // segments. An edge (0,0)-(4,0) and a line (2,1)-(2,3) meet at (2,0), which is
                    // outside the line and no hit.
                    RPunkt schnitt;
                    if (IntersectGeraden(CalcGerade(es.GetPosition(), ee.GetPosition()),
                                         CalcGerade(ms.GetPosition(), me.GetPosition()), schnitt)
                        && zwischen(schnitt, es, ee) && zwischen(schnitt, ms, me))
                        trifft(schnitt);
                }
            }
        }
    }
    // A line from (2,-1) to (2,5) across a 4 by 4 room hits (2,0) and (2,4) and goes on; one
    // ending inside the room has a single hit and waits.
    if (treffer.Count() < 2)
        return;
    for (int i = 0; i < Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(Child(i)))
            if (TRaumliste* raeume = dach->GetRaumliste())
                raeume->TeileRaeume(dach->Dachgeschosshoehe);
    Markierte->Clear();
}
