#include "app/MassenSolar.h"

#include "app/massenermittlung.h"
#include "building/ui/autoschneesicherungu.h"
#include "cad/Kante.h"
#include "cad/cadtypes.h"
#include "flatroof/rinnendimu.h"
#include "flatroof/ui/rinnendimdlgu.h"
#include "project/Projekt.h"
#include "roofparts/Rinnen.h"
#include "roofparts/Rinnenablauf.h"

#include <QRadioButton>

void RinnenablaufWerkzeugAnbinden(TMassen& m, TRinnenablaufWerkzeug& w, bool ablauf)
{
    w.AblaufModus = ablauf;
    w.Projekt = AktuellesProjekt;
    w.PunktTreffer = [&m](int x, int y) -> TRinnenPunkt* {
        return AktuellesProjekt ? dynamic_cast<TRinnenPunkt*>(
                                      AktuellesProjekt->FindAt(19, m.ZeichenRechteck(), x, y, TPickExtra{}))
                                : nullptr;
    };
    w.RinnenTreffer = [&m](int x, int y) -> TRinne* {
        return AktuellesProjekt
                   ? dynamic_cast<TRinne*>(AktuellesProjekt->FindAt(15, m.ZeichenRechteck(), x, y, TPickExtra{}))
                   : nullptr;
    };
    // A temporary edge between the two run points, for this click only.
    w.StreckenTreffer = [&m](const RPunkt& a, const RPunkt& b, int x, int y, RPunkt& naechster) {
        TPunkt pa(a, true), pb(b, true);
        TKante kante(&pa, &pb, nullptr, nullptr);
        const QRect rect = m.ZeichenRechteck();
        if (!kante.FindAt(5, rect, x, y, TPickExtra{}))
            return false;
        kante.PunktAnBildschirmPos(naechster, rect, x, y);
        return true;
    };
    w.SaveForUndo = [&m](const QString& t) { m.SaveForUndo(t); };
    w.Neuzeichnen = [&m] { m.Redraw(&m, false); };
    w.Aktualisieren = [&m] {
        if (AktuellesProjekt)
            AktuellesProjekt->Refresh();
        m.SetupInspektor();
    };
    w.StartRinnenEingabe = [&m] {
        if (m.StartRinnenEingabe)
            m.StartRinnenEingabe();
    };
}

void SolarWerkzeugeAnbinden(TMassen& m, TSolarWerkzeuge& w)
{
    w.Flaeche = dynamic_cast<TFlaeche*>(GetDetailObjekt());
    w.SaveForUndo = [&m](const QString& t) { m.SaveForUndo(t); };
    w.Neuzeichnen = [&m] { m.Redraw(&m, false); };
    w.WerkzeugBeenden = [&m] { m.PopMouseFunction(); };
    w.Schneidemodus = [] {
        if (AktuellesProjekt)
            AktuellesProjekt->SetSchneideModus(1);
    };
    w.Treffer = [&m](TCADBase* liste, int x, int y) { return liste->FindAt(8, m.ZeichenRechteck(), x, y, TPickExtra{}); };
    w.FlaechenpunktUnterMaus = [&m, &w](int x, int y) {
        RPunkt p;
        if (w.Flaeche)
            w.Flaeche->BildschirmZuFlaeche(p, DetailRechteck, x, y);
        return p;
    };
}

void RinnenDimDiensteAnbinden()
{
    TRinnenDimDienste& d = RinnenDimDienste();
    // Dimensioned: a pitched-roof run with a stored record for its eaves.
    d.IstDimensioniert = [](TRinne* r) {
        return AktuellesProjekt && IstSteildachRinne(r) && FindeRinnenDimIndex(GetRinnenSchluessel(r)) >= 0;
    };
    d.ErgebnisGueltig = [](TRinne* r) { return RDPruefeBearbeitbar(r); };
    d.AblaufDialog = [](TRinnenPunkt* p, bool neu) {
        return AktuellesProjekt && RDAblaufDialog(p, FindRinneZuPunkt(*AktuellesProjekt, p), neu);
    };
    d.NeuAuswerten = [](TRinne* r) { RDRinneNeuPruefen(r); };
    d.HatSteildachRinnen = [](TProjekt& p) {
        const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &p);
        return HatSteildachRinnen();
    };
    d.VorgabeDialog = [] { return RDVorgabeDialog(); };
    d.Dialog = [] { return RDRinnendimensionierung(); };
}

bool AutoSchneesicherungAbfragen(bool& gitter, const std::function<bool(TAutoschneesicherungForm&)>& ausfuehren)
{
    // Still a developer's feature: the snow guards it builds are not checked.
    if (!Entwicklermodus)
        return false;
    TAutoschneesicherungForm dialog;
    if (!(ausfuehren ? ausfuehren(dialog) : dialog.Execute()))
        return false;
    gitter = dialog.rbSchneefangGitter->isChecked();
    return true;
}
