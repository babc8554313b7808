/*
 * Runs the settings model that fits the current covering kind on one roof face and then brings the
 * project up to date. A confirmed edit first marks the project for cutting; after a confirm or a
 * cancel alike, the view's lists are emptied and the pass over the slate faces runs. Without a
 * current project only the model runs.
 */
#include "modules/SchieferFlaecheDialog.h"

#include "cad/Flaeche.h"
#include "modules/AltdeutschFormModell.h"
#include "modules/SchieferFormen.h"
#include "modules/SchieferInit.h"
#include "modules/Vudureredi_Main.h"
#include "project/Projekt.h"

namespace {

bool bearbeite(TFlaeche& flaeche)
{
    // Each model sets the module's reference of its kind while it runs.
    switch (Schieferart) {
    case saAltdeutsch:
        return TAltdeutschModell().Bearbeiten(flaeche, SchieferFormHooks.Altdeutsch);
    case saUniversal:
        return TBogenschnittModell().Bearbeiten(flaeche, SchieferFormHooks.Universal);
    case saSchuppen:
        return TSchuppenModell().Bearbeiten(flaeche, SchieferFormHooks.Schuppen);
    case saRechteck:
        return TRechteckModell().Bearbeiten(flaeche, SchieferFormHooks.Rechteck);
    case saSpitzwinkel:
        return TSpitzwinkelModell().Bearbeiten(flaeche, SchieferFormHooks.Spitzwinkel);
    default:
        return false;
    }
}

// The pass replaces the pieces that the view's edge parts may point into.
void vergissAnsicht(TProjekt& projekt)
{
    for (TCADBase* liste : {projekt.SichtbareKanten.get(), projekt.VerdeckteKanten.get(), projekt.ViewPolygone.get(),
                            projekt.DetailKanten.get()})
        if (liste)
            liste->Clear();
    projekt.CacheAlpha = -999;
}

} // namespace

bool SchieferFlaecheDialog(TCADBase* objekt)
{
    // A null object fails the cast as well and ends in false.
    auto* flaeche = dynamic_cast<TFlaeche*>(objekt);
    if (!flaeche || flaeche->Typ != ftDach)
        return false;
    const bool ok = bearbeite(*flaeche);
    if (AktuellesProjekt) {
        if (ok)
            AktuellesProjekt->SetSchneideModus(1);
        // Has to come before the pass: afterwards the lists could still hold edge parts pointing
        // into replaced pieces.
        vergissAnsicht(*AktuellesProjekt);
        InitSchieferFlaechen();
    }
    return ok;
}
