// The intersection in space of a building's areas: eaves corners, the lines
// where neighbouring planes meet followed upward from event to event, the
// merging of coplanar areas and the closing of the roof polygons.

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Schnittobjekte.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"

TCADBase* TDach::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    if (AktuellesProjekt && AktuellesProjekt->GetAktiveAnsicht()
        && AktuellesProjekt->GetAktiveAnsicht()->Typ == paSchnitt)
        if (TRaumliste* raeume = GetRaumliste())
            if (TCADBase* treffer = raeume->FindAt(mode, rect, x, y, extra))
                return treffer;
    return inherited::FindAt(mode, rect, x, y, extra);
}

void TDach::IntersectFlaechen(bool, bool) {}

void TDach::BerechneTraufecken(TCADBase&, bool, TCADBase*) {}

void TDach::AusmittelnOhneAutomatik() {}

void TDach::SchneideFlachflaechen(TFlaeche&, TCADBase&, TCADBase&) {}
void TDach::VerfolgeSchnittgeraden(TCADBase&, TCADBase&) {}
void TDach::SammleSchnittknoten() {}
void TDach::VereinigeKoplanareFlaechen(TTempSchnittgerade&, TTempSchnittgerade&) {}
void TDach::SchliesseFlaechenumrisse() {}
