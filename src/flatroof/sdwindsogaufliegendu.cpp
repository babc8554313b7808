#include "flatroof/sdwindsogaufliegendu.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "project/Projekt.h"

#include <algorithm>
#include <cmath>

bool IstAufliegenderKantentyp(TKantentyp typ)
{
    switch (typ) {
    case ktTraufe:
    case ktPult:
    case ktOrtLinks:
    case ktOrtRechts:
    case ktKehle:
    case ktBruch:
    case ktWandanschlussLinks:
    case ktWandanschlussRechts:
    case ktWandanschlussFirst:
    case ktWandanschlussschraegLinks:
    case ktWandAnschlussSchraegRechts:
    case ktWandlagerkehle: return true;
    default: return false;
    }
}

bool HatAufliegendeKanten(const std::vector<TDach*>& daecher)
{
    std::vector<TFlaeche*> dachflaechen;
    for (TDach* dach : daecher)
        if (dach)
            for (TFlaeche* f : FlaechenIn(*dach))
                if (f->Typ == ftDach) {
                    if (f->Fehlflaechen && f->Fehlflaechen->Count() > 0)
                        return true;
                    dachflaechen.push_back(f);
                }
    if (!AktuellesProjekt || !AktuellesProjekt->TypKanten)
        return false;
    bool gefunden = false;
    AktuellesProjekt->TypKanten->ForEachKante([&](TKante& k) {
        if (gefunden || !IstAufliegenderKantentyp(k.GetKantentyp()) || !k.StartPunkt || !k.EndPunkt)
            return;
        const RPunkt a = k.StartPunkt->GetPosition();
        const RPunkt b = k.EndPunkt->GetPosition();
        gefunden = std::any_of(dachflaechen.begin(), dachflaechen.end(), [&](TFlaeche* f) {
            return f->PunktImInneren(a, false) && f->PunktImInneren(b, false);
        });
    });
    return gefunden;
}

double DurchdringungsBreite(double dx, double dy) { return std::clamp(std::max(dx, dy) * 0.5, 1.0, 2.0); }

double AufliegendFlaecheGerundet(double flaeche) { return std::trunc(flaeche * 1000 + 0.4) / 1000; }
