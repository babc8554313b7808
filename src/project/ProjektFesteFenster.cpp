// Taking the fixed roof windows of the window planners out of the project,
// with the openings they cut into the roofs.
#include "building/Dachfenster.h"
#include "cad/Flaeche.h"
#include "cad/Verlegeraster.h"
#include "project/Projekt.h"

namespace {

// Extracts the fixed roof windows and window combinations from the project and deletes the
// cut-outs they left in the faces of the remaining children. RemoveFixedDachfenster first collects
// the windows, then holds every cut-out against the outline faces of one window after the other. A
// face that loses a cut-out also loses its Verlegeraster, and the result tells whether there was a
// window to take out.
bool istFestesFenster(TCADBase* kind)
{
    return kind && (dynamic_cast<TDachFenster*>(kind) || dynamic_cast<TDachfensterKombination*>(kind))
           && (kind->Flags & cfFixiert);
}

// Every corner of the cut-out is a corner of one of the window's outline areas.
bool gehoertZuFenster(TFlaeche& fehlflaeche, const std::vector<TFlaeche*>& umrisse)
{
    if (fehlflaeche.Count() == 0)
        return false;
    for (int i = 0; i < fehlflaeche.Count(); ++i) {
        TPunkt* ecke = fehlflaeche.Punkt(i);
        if (!ecke)
            continue;
        const RPunkt p = ecke->GetPosition();
        // Corners are matched by position, not by pointer, and a single one off the outlines keeps
        // the cut-out.
        if (std::none_of(umrisse.begin(), umrisse.end(), [&](TFlaeche* u) { return u->FindEckpunkt(p); }))
            return false;
    }
    return true;
}

} // namespace

bool TProjekt::RemoveFixedDachfenster()
{
    std::vector<TCADBase*> fenster;
    // Extract moves later children down, so the loop counts backwards; inserting at the front
    // keeps the original order.
    for (int i = Count() - 1; i >= 0; --i)
        if (istFestesFenster(Child(i)))
            fenster.insert(fenster.begin(), static_cast<TCADBase*>(Extract(i)));
    for (TCADBase* f : fenster) {
        const std::vector<TFlaeche*> umrisse = FlaechenIn(*f);
        for (int g = 0; g < Count(); ++g) {
            TCADBase* gebaeude = Child(g);
            if (!gebaeude || dynamic_cast<TDachFenster*>(gebaeude) || dynamic_cast<TDachfensterKombination*>(gebaeude))
                continue;
            for (TFlaeche* flaeche : FlaechenIn(*gebaeude)) {
                bool entfernt = false;
                for (int k = flaeche->Fehlflaechen->Count() - 1; k >= 0; --k)
                    if (auto* fehl = dynamic_cast<TFlaeche*>(flaeche->Fehlflaechen->Child(k));
                        fehl && gehoertZuFenster(*fehl, umrisse)) {
                        flaeche->Fehlflaechen->DeleteAndFree(k);
                        entfernt = true;
                    }
                if (entfernt)
                    flaeche->SetVerlegeraster(nullptr);
            }
        }
    }
    return !fenster.empty();
}
