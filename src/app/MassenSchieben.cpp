// Moving buildings with the mouse: the tool of SpeedButton24 and the
// Alt + left drag in the drawing. While dragging, the buildings paint
// themselves (the hidden-line view follows after the release); dormers and
// roof windows are placed on the roof below at every step, chimneys and
// the final cut of the dormers follow at the release. The dormers on a
// dragged building and the roof windows in its faces move with it.
#include "app/MassenCursors.h"
#include "app/MausFunktionen.h"
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"
#include "building/Dach.h"
#include "building/Dachfenster.h"
#include "building/Gaube.h"
#include "building/Kamin.h"
#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/SysUtils.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"
#include "project/ProjektVerschneiden.h"
#include "roofparts/Dachsystem.h"

#include <algorithm>

namespace {

// Marked, unfixed objects; unmarked ones are searched, but never inside an
// unmarked building or roof-system part.
void SammleMarkierte(TCADBase& liste, std::vector<TCADBase*>& ziel)
{
    for (int i = 0; i < liste.Count(); ++i) {
        TCADBase* c = liste.Child(i);
        if (!c)
            continue;
        if (c->Selected && !c->IsFixiert())
            ziel.push_back(c);
        else if (!dynamic_cast<TDach*>(c) && !dynamic_cast<TDachsystem*>(c))
            SammleMarkierte(*c, ziel);
    }
}

// The faces show their outline with the corners marked while they move.
void NurEckenMarkieren(TCADBase& o)
{
    for (int i = 0; i < o.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(o.Child(i))) {
            f->Selected = false;
            for (int k = 0; k < f->Count(); ++k)
                if (TPunkt* p = f->Punkt(k))
                    p->Selected = true;
        }
}

} // namespace

void TMassen::BuildSchiebenWerkzeug()
{
    SpeedButton24 = new TSpeedButton(gbKonstruktion);
    SpeedButton24->setObjectName(QStringLiteral("SpeedButton24"));
    SpeedButton24->SetGlyph(QImage(QStringLiteral(":/cursors/HAUSSCHIEBEN.xpm")));
    SpeedButton24->SetHint(
        QStringLiteral("Markiertes Gebäude/Gaube/Fenster mit der Maus verschieben (oder Alt+Linke Maustaste)"));
    connect(SpeedButton24, &QToolButton::clicked, this, &TMassen::SpeedButton24Click);
    MouseProcSchiebenDown = Methode(this, &TMassen::SchiebenDown);
    MouseProcSchiebenMove = Methode(this, &TMassen::SchiebenMove);
    MouseProcSchiebenUp = Methode(this, &TMassen::SchiebenUp);
}

void TMassen::SpeedButton24Click()
{
    FGebaeudeListe.clear();
    if (AktuellesProjekt)
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            if (TCADBase* c = AktuellesProjekt->Child(i); c && c->Selected && !c->IsFixiert())
                FGebaeudeListe.push_back(c);
    PushMouseFunction(SpeedButton24, MouseProcSchiebenDown, MouseProcSchiebenMove, MouseProcSchiebenUp, {}, {}, 24,
                      {Feld(&TMassen::FVerschiebePunkt)}, false);
    if (SchiebenWerkzeugAktiv())
        FVerschiebePunkt = nullptr;
    else
        gbPunktfunktionen->SetEnabled(false);
}

bool TMassen::SchiebenWerkzeugAktiv() const
{
    const TMouseFunction* oben = FMouseFunctions.GetTop();
    return oben && oben->MouseDown.Gleich(MouseProcSchiebenDown);
}

void TMassen::SchiebenDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    try {
        const QRect rect = ZeichenRechteck();
        FGebaeudeListe.clear();
        SammleMarkierte(*AktuellesProjekt, FGebaeudeListe);
        if (AktuellesProjekt->Nummerierungslisten)
            SammleMarkierte(*AktuellesProjekt->Nummerierungslisten, FGebaeudeListe);
        if (FGebaeudeListe.empty())
            if (TCADBase* treffer = AktuellesProjekt->FindAt(11, rect, x, y, TPickExtra{}); treffer && !treffer->IsFixiert())
                FGebaeudeListe.push_back(treffer);
        FMitnahmen = Mitnahmen(*AktuellesProjekt, FGebaeudeListe);
        FGaubenVorher.clear();
        for (TCADBase* o : FGebaeudeListe)
            if (auto* gaube = dynamic_cast<TGaube*>(o); gaube && !WirdMitgenommen(FMitnahmen, gaube))
                if (TGaubeVorher vorher = GaubeVorher(*gaube); vorher.Flaeche)
                    FGaubenVorher.emplace_back(gaube, std::move(vorher));
        // A release that fails goes back to the snapshot the press takes.
        FSchiebenUndoVorher = GetUndoIndex();
        if (SaveForUndoHook)
            SaveForUndoHook(QStringLiteral("verschieben"));
        for (TCADBase* o : FGebaeudeListe)
            o->SetSelected(true);
        FGriffpunkt.reset();
        FMitlaufpunkt = nullptr;
        // Dormers alone give no grab point: their placing, not a snap, decides where they land.
        const bool mitGriffpunkt = std::any_of(FGebaeudeListe.begin(), FGebaeudeListe.end(),
                                               [](TCADBase* o) { return !dynamic_cast<TGaube*>(o); });
        if (!FGebaeudeListe.empty()) {
            // The gutters and references into the moved objects are rebuilt after the release.
            AktuellesProjekt->LoescheRinnen();
            for (TCADBase* o : FGebaeudeListe)
                VerweiseLoesen(o);
            for (const TMitnahme& m : FMitnahmen)
                VerweiseLoesen(m.Objekt);
        }
        if (mitGriffpunkt) {
            if (auto* p = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, rect, x, y, TPickExtra{})))
                FGriffpunkt = std::make_unique<TPunkt>(p->GetPosition(), true);
            else if (AktuellesProjekt->Hilfspunkte)
                if (auto* h = dynamic_cast<TPunkt*>(AktuellesProjekt->Hilfspunkte->FindAt(1, rect, x, y, TPickExtra{}))) {
                    FGriffpunkt = std::make_unique<TPunkt>(h->GetPosition(), true);
                    FMitlaufpunkt = h;
                }
        }
        FSchiebenLetzte = QPoint(x, y);
        FSchiebenZeichnen = !FGebaeudeListe.empty();
        SichtAlpha = 0;
        SichtBeta = -90;
        SichtGamma = 0;
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("MouseProcSchiebenDown: ") + QString::fromUtf8(e.what()), llFehler);
    }
}

TPunkt* TMassen::SchiebenFangpunkt(int x, int y)
{
    const QRect rect = ZeichenRechteck();
    auto punktIn = [&](TCADBase* liste) -> TPunkt* {
        return liste ? dynamic_cast<TPunkt*>(liste->FindAt(1, rect, x, y, TPickExtra{})) : nullptr;
    };
    if (TPunkt* p = punktIn(AktuellesProjekt->Hilfspunkte.get()))
        return p;
    if (TPunkt* p = punktIn(AktuellesProjekt->Hilfslinien.get()))
        return p;
    TPunkt* ziel = nullptr;
    // The moved buildings are marked; the last other building with a point
    // there wins. The dormers and windows dragged along are no target: they
    // stand where the grabbed point was.
    for (int i = 0; i < AktuellesProjekt->Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(i));
            dach && !dach->Selected && !WirdMitgenommen(FMitnahmen, dach))
            if (TPunkt* p = punktIn(dach))
                ziel = p;
    return ziel;
}

void TMassen::SchiebenMove(int shift, int x, int y)
{
    if (FSchiebenAktiv || !AktuellesProjekt)
        return;
    const ScopedChange<bool> aktiv(FSchiebenAktiv, true);
    if (FGebaeudeListe.empty()) {
        Image1->setToolTip(Translate(QStringLiteral("Bitte zu verschiebendes Gebäude wählen")));
        StatusBar1DrawPanel();
        PickObject(11, x, y, false);
        return;
    }
    if (!(shift & ssLeft) || DrawFaktor <= 0)
        return;
    Image1->setToolTip(QString());
    double dx = (x - FSchiebenLetzte.x()) / DrawFaktor, dy = (FSchiebenLetzte.y() - y) / DrawFaktor;
    if (Zeichenmodus == 1 && ZoomFaktor > 1) {
        dx /= ZoomFaktor;
        dy /= ZoomFaktor;
    }
    if (FGriffpunkt)
        if (TPunkt* ziel = SchiebenFangpunkt(x, y)) {
            // The grabbed point lands on it in plan; the height stays.
            dx = ziel->GetPosition().X - FGriffpunkt->GetPosition().X;
            dy = ziel->GetPosition().Y - FGriffpunkt->GetPosition().Y;
        }
    FSchiebenLetzte = QPoint(x, y);
    if (FGriffpunkt)
        FGriffpunkt->Verschieben(dx, dy, 0);
    if (FMitlaufpunkt)
        FMitlaufpunkt->Verschieben(dx, dy, 0);
    for (TCADBase* o : FGebaeudeListe) {
        // Moved below with the building they stand on.
        if (o->IsFixiert() || WirdMitgenommen(FMitnahmen, o))
            continue;
        if (auto* gaube = dynamic_cast<TGaube*>(o)) {
            GaubeVersetzen(*gaube, dx, dy, FGriffpunkt.get(), FMitnahmen);
            if (FMitlaufpunkt && FGriffpunkt)
                FMitlaufpunkt->SetPosition(FGriffpunkt->GetPosition());
        } else {
            o->Verschieben(dx, dy, 0);
            if (auto* dach = dynamic_cast<TDach*>(o))
                AufsDachLegen(*dach);
        }
        NurEckenMarkieren(*o);
    }
    // Rigidly with their building: they stay where they stand on or are cut into its faces.
    for (const TMitnahme& m : FMitnahmen)
        if (m.Starr)
            m.Objekt->Verschieben(dx, dy, 0);
    // Roof-system parts among the manual objects turn with the face they sit on.
    if (AktuellesProjekt->Nummerierungslisten)
        AktuellesProjekt->Nummerierungslisten->AnFlaecheAusrichten(ZeichenRechteck(), nullptr, QPoint(x, y));
    // The magnifier follows the mouse over the moved picture.
    FLupePunkt = QPoint(x, y);
    FLupeSichtbar = true;
    Image1Paint();
}

void TMassen::SchiebenUp(int, int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    // The drag's picture ends also when the rest fails.
    FSchiebenZeichnen = false;
    FLupeSichtbar = false;
    // A placing or a cut that fails takes the whole drag back.
    BefehlSchutz(Translate(QStringLiteral("Gebäude verschieben")), [&] { schiebenAbschliessen(x, y); },
                 FSchiebenUndoVorher);
    FSchiebenUndoVorher.reset();
    FMitnahmen.clear();
    FGaubenVorher.clear();
    FGriffpunkt.reset();
    FMitlaufpunkt = nullptr;
    Redraw(this, true);
    if (!SchiebenWerkzeugAktiv())
        Image1->setCursor(ScreenCursor(FMouseCursor));
}

void TMassen::schiebenAbschliessen(int x, int y)
{
    FGebaeudeListe.clear();
    for (int i = 0; i < AktuellesProjekt->Count(); ++i)
        if (TCADBase* c = AktuellesProjekt->Child(i); c && c->Selected)
            FGebaeudeListe.push_back(c);
    // The placing and the cut free what the tree's nodes point to.
    InspektorLeeren();
    for (TCADBase* c : FGebaeudeListe)
        if (WirdMitgenommen(FMitnahmen, c)) {
            continue;
        } else if (auto* gaube = dynamic_cast<TGaube*>(c)) {
            gaube->RestoreOriginalFlaechen();
            GaubeVersetzen(*gaube, 0, 0, nullptr, FMitnahmen);
            // Where it cannot stand the whole drag goes back, with the reason.
            for (const auto& [g, vorher] : FGaubenVorher)
                if (g == gaube) {
                    const TGaubenstand jetzt = GaubenstandVon(*gaube);
                    const double dx = jetzt.A.X - vorher.Stand.A.X, dy = jetzt.A.Y - vorher.Stand.A.Y;
                    double entlang = 0;
                    if (const QString grund = GaubeVersetztPruefen(*gaube, vorher, dx, dy, entlang); !grund.isEmpty())
                        throw Exception(grund);
                }
            // The cut below rebuilds the roof faces: the face must be found again.
            gaube->FesteDachflaeche = nullptr;
        } else if (auto* kamin = dynamic_cast<TKamin*>(c))
            kamin->PlaceOnDach();

    // Once for all: the alignment to the laying grids does not depend on the order.
    if (AktuellesProjekt->Nummerierungslisten)
        AktuellesProjekt->Nummerierungslisten->AufRasterAusrichten(x, y);
    if (AktuellesProjekt->SchneideModus != 0) {
        AktuellesProjekt->Refresh();
    } else {
        // Also what went along.
        std::vector<TCADBase*> bewegt = FGebaeudeListe;
        MitnahmenAnfuegen(bewegt, FMitnahmen);
        AktuellesProjekt->VerschneidenNachAenderung(bewegt);
    }
    RinnenNachSchnitt();
    SetupInspektor();
    for (TCADBase* o : FGebaeudeListe)
        o->SetSelected(true);
}
