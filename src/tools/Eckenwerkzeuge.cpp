// The corners of single faces: moving a corner, inserting a corner into an
// edge, and the developer's tool that lays a face flat about a corner.
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"

#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "foundation/Languages.h"
#include "foundation/ui/BaseFormU.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"

#include <QTimer>

namespace {

// Fills the release slot of a tool that has nothing to do when the button goes up.
void KeinUp(int, int, int, int) {}

// A corner goes where it is put when that lies in the face's plane; on a
// roof face straight up or down onto the roof, on any other face along the
// normal onto the plane.
void EckeSetzen(TFlaeche& flaeche, TPunkt& ecke, const RPunkt& p)
{
    // A position already in the plane is taken unchanged. If the projection along the normal fails
    // in the last branch, the corner keeps its old position.
    if (flaeche.PunktInEbene(p)) {
        ecke.SetPosition(p);
    } else if (flaeche.Typ == ftDach) {
        ecke.SetPosition({p.X, p.Y, CalcEbeneZ(flaeche.Ebene(), p.X, p.Y)});
    } else {
        RPunkt lot;
        if (flaeche.ProjiziereAufEbene(lot, p))
            ecke.SetPosition(lot);
    }
}

// Copies the positions, so the result still shows the old outline after the corners have moved.
// Empty slots are skipped, which means the result can be shorter than Count().
std::vector<RPunkt> Umriss(TFlaeche& flaeche)
{
    std::vector<RPunkt> r;
    for (int i = 0; i < flaeche.Count(); ++i)
        if (TPunkt* p = flaeche.Punkt(i))
            r.push_back(p->GetPosition());
    return r;
}

} // namespace

void TMassen::BuildEckenwerkzeuge()
{
    SpeedButton53 = WerkzeugKnopf(gbKonstruktion, "SpeedButton53", QStringLiteral("MOVEPOINT"),
                                  QStringLiteral("Punkt verschieben"), QStringLiteral("PV"));
    connect(SpeedButton53, &QToolButton::clicked, this, &TMassen::SpeedButton53Click);
    SpeedButton56 = WerkzeugKnopf(gbKonstruktion, "SpeedButton56", QStringLiteral("HPINF"),
                                  QStringLiteral("Punkt an Flächenkante erzeugen"), QStringLiteral("P+"));
    connect(SpeedButton56, &QToolButton::clicked, this, &TMassen::SpeedButton56Click);
    // A developer's tool: only with the developer switch, and without a hint.
    SetzeAnXAchseDebugButton = WerkzeugKnopf(gbKonstruktion, "SetzeAnXAchseDebugButton", QString(), QString(),
                                             QStringLiteral("X"));
    SetzeAnXAchseDebugButton->setVisible(TNoxBaseForm::IsTranslateEditorEnabled());
    connect(SetzeAnXAchseDebugButton, &QToolButton::clicked, this, &TMassen::SetzeAnXAchseDebugButtonClick);
    // Created stopped and owned by the window. MouseProcSetzeAnXAchseDown starts it and
    // BlinkSchritt stops it again.
    FBlinkTimer = new QTimer(this);
    FBlinkTimer->setInterval(60);
    connect(FBlinkTimer, &QTimer::timeout, this, &TMassen::BlinkSchritt);
}

TPunkt* TMassen::PunktUnterMausAusser(TPunkt* ausser, int x, int y)
{
    if (!AktuellesProjekt)
        return nullptr;
    // The moving corner follows the mouse and so is always under it: the
    // pick looks past it while it is hidden.
    const bool sichtbar = ausser && ausser->GetVisible();
    if (sichtbar)
        ausser->SetVisible(false);
    auto* p = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, ZeichenRechteck(), x, y, TPickExtra{}));
    // Restored only if it was hidden here; a corner that was already invisible stays so.
    if (sichtbar)
        ausser->SetVisible(true);
    return p;
}

// Returns the face the tool already works on. Otherwise this click only chooses the face and the
// result is still null, so the caller stops and the same click is not also taken for a corner or
// an edge. The callers have checked AktuellesProjekt beforehand.
TFlaeche* TMassen::Arbeitsflaeche(int x, int y, bool auchFixierte)
{
    if (auto* f = dynamic_cast<TFlaeche*>(Werkzeug.Arbeitsflaeche))
        return f;
    auto* f = dynamic_cast<TFlaeche*>(AktuellesProjekt->FindAt(8, ZeichenRechteck(), x, y, TPickExtra{}));
    // With auchFixierte false a fixed face is passed over and the tool keeps waiting for another;
    // inserting a corner asks for this, the other two tools accept fixed faces.
    if (f && (auchFixierte || !f->IsFixiert())) {
        Werkzeug.Arbeitsflaeche = f;
        f->SetSelected(true);
        Redraw(this, false);
    }
    return nullptr;
}

// Gives the corner a provisional position on every mouse move. A target point is copied as it is,
// even off the face's plane; EckeSetzen brings it into the plane when the click on that point is
// handled.
void TMassen::EckeFolgtMaus(TPunkt& ecke, TFlaeche& flaeche, int x, int y)
{
    // Onto a point of the drawing, else onto the face's plane under the mouse.
    AktuellesProjekt->SetSelected(false);
    if (TPunkt* ziel = PunktUnterMausAusser(&ecke, x, y)) {
        ziel->SetSelected(true);
        ecke.SetPosition(ziel->GetPosition());
    } else {
        ecke.SetPosition(EbenenpunktUnterMaus(flaeche, x, y));
    }
    // The band follows the corner as an overlay; the cached picture stays.
    Image1->update();
}

TKante* TMassen::KanteUnterMaus(TFlaeche& flaeche, int x, int y)
{
    // The first edge of this face under the mouse, among all edge kinds.
    const QRect rect = ZeichenRechteck();
    TKante* kante = nullptr;
    AktuellesProjekt->TypKanten->ForEachKante([&](TKante& k) {
        // The walk does not stop at a hit, so the test on kante keeps the first edge and spares
        // the remaining ones the hit test.
        if (!kante && (k.Flaeche1 == &flaeche || k.Flaeche2 == &flaeche) && k.FindAt(5, rect, x, y, TPickExtra{}))
            kante = &k;
    });
    return kante;
}

// Gives the first moves after a change of stage a full redraw. With the counter at 3, moves one to
// three redraw the whole picture, and from the fourth on only the overlay is updated.
void TMassen::NeuzeichnenZaehlen()
{
    if (FNeuzeichnenZaehler <= 0)
        return;
    --FNeuzeichnenZaehler;
    Redraw(this, false);
}

// --- moving a corner ---

void TMassen::SpeedButton53Click()
{
    AutoVerschneidenAus();
    PushMouseFunction(SpeedButton53, Methode(this, &TMassen::MouseProcPunktVerschiebenDown),
                      Methode(this, &TMassen::MouseProcPunktVerschiebenMove),
                      Methode(this, &TMassen::MouseProcPunktVerschiebenUp), {},
                      Methode(this, &TMassen::PunktVerschiebenPunkt), 12,
                      {Feld(&TWerkzeugFelder::Arbeitsflaeche), Feld(&TWerkzeugFelder::BewegterPunkt),
                       Feld(&TWerkzeugFelder::VorgaengerPunkt), Feld(&TWerkzeugFelder::NachfolgerPunkt)},
                      false);
    // If the tool is not on top after the push, the Werkzeug fields are not its own, so they must
    // not be initialised here.
    if (!WerkzeugOben(Methode(this, &TMassen::MouseProcPunktVerschiebenDown))) {
        gbPunktfunktionen->SetEnabled(false);
        return;
    }
    FNeuzeichnenZaehler = 3;
    Werkzeug.BewegterPunkt = Werkzeug.VorgaengerPunkt = Werkzeug.NachfolgerPunkt = nullptr;
    // May already supply a face, in which case the tool starts with choosing the corner; when it
    // is null, the first click has to choose the face.
    Werkzeug.Arbeitsflaeche = GetArbeitsflaeche();
    gbPunktfunktionen->SetEnabled(false);
    if (AktuellesProjekt)
        AktuellesProjekt->SetSelected(false);
    Redraw(this, false);
}

// The Werkzeug fields are the tool's state: without a face it highlights faces, with a face but no
// corner it highlights points, and with both the corner follows the mouse.
void TMassen::MouseProcPunktVerschiebenMove(int, int x, int y)
{
    auto* flaeche = dynamic_cast<TFlaeche*>(Werkzeug.Arbeitsflaeche);
    auto* ecke = dynamic_cast<TPunkt*>(Werkzeug.BewegterPunkt);
    if (!flaeche) {
        PickObject(8, x, y, true);
        Aufforderung(QStringLiteral("Bitte Fläche wählen"));
        return;
    }
    if (!ecke) {
        PickObject(1, x, y, true);
        Aufforderung(QStringLiteral("Punkt wählen|Wähle den zu verschiebenden Punkt an ..."));
        return;
    }
    NeuzeichnenZaehlen();
    Aufforderung(QStringLiteral("Bitte klicke an die Stelle, an die der Punkt verschoben werden soll"));
    EckeFolgtMaus(*ecke, *flaeche, x, y);
}

// Up to three clicks make one move: the first chooses the face, the next one its corner, the last
// puts the corner down. Each stage returns before the next, so one click never does two of them.
void TMassen::MouseProcPunktVerschiebenDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcPunktVerschiebenDown", [&] {
        const QRect rect = ZeichenRechteck();
        TFlaeche* flaeche = Arbeitsflaeche(x, y, true);
        if (!flaeche)
            return;
        auto* ecke = dynamic_cast<TPunkt*>(Werkzeug.BewegterPunkt);
        if (!ecke) {
            AktuellesProjekt->SetSelected(false);
            // Searches the face itself and not the project, so that a point of another face at the
            // same place is not picked up.
            auto* p = dynamic_cast<TPunkt*>(flaeche->FindAt(1, rect, x, y, TPickExtra{}));
            TCADBase* vor = p ? flaeche->GetPrevious(p) : nullptr;
            TCADBase* nach = p ? flaeche->GetNext(p) : nullptr;
            // The point must be a direct, unfixed member of the face with a neighbour on either
            // side; otherwise nothing is stored and the tool keeps waiting for a corner.
            const bool genommen = p && flaeche->IndexOf(p) >= 0 && !p->IsFixiert() && vor && nach;
            gbPunktfunktionen->SetEnabled(genommen);
            if (!genommen) {
                Redraw(this, false);
                return;
            }
            Werkzeug.BewegterPunkt = p;
            Werkzeug.VorgaengerPunkt = vor;
            Werkzeug.NachfolgerPunkt = nach;
            OnObjektEntfernt(flaeche);
            // Must come before the next mouse move, since EckeFolgtMaus changes the real corner at
            // once and the undo step would otherwise hold a shifted position.
            SaveForUndo(Translate(QStringLiteral("Punkt verschieben")));
            FNeuzeichnenZaehler = 3;
            Redraw(this, false);
            return;
        }
        // Without a point under the mouse the corner stays where the move put it.
        if (TPunkt* ziel = PunktUnterMausAusser(ecke, x, y)) {
            EckeSetzen(*flaeche, *ecke, ziel->GetPosition());
            AktuellesProjekt->Refresh();
            SetupInspektor();
        }
        // Only the corner is let go. The face stays in Werkzeug.Arbeitsflaeche, so the next click
        // can take another corner of the same face.
        Werkzeug.BewegterPunkt = Werkzeug.VorgaengerPunkt = Werkzeug.NachfolgerPunkt = nullptr;
        gbPunktfunktionen->SetEnabled(false);
        AktuellesProjekt->SetSelected(false);
        flaeche->SetSelected(true);
        Redraw(this, false);
    });
}

void TMassen::MouseProcPunktVerschiebenUp(int, int, int, int) { Redraw(this, false); }

// Ends the move with a constructed point in place of a click. It does nothing until both face and
// corner are chosen, and passes through EckeSetzen just as a click on a point does.
void TMassen::PunktVerschiebenPunkt(QObject*)
{
    auto* flaeche = dynamic_cast<TFlaeche*>(Werkzeug.Arbeitsflaeche);
    auto* ecke = dynamic_cast<TPunkt*>(Werkzeug.BewegterPunkt);
    if (!flaeche || !ecke || !AktuellesProjekt)
        return;
    // The step was taken when the corner was chosen: one move, one step.
    EckeSetzen(*flaeche, *ecke, FKonstruktionspunkt);
    Werkzeug.BewegterPunkt = Werkzeug.VorgaengerPunkt = Werkzeug.NachfolgerPunkt = nullptr;
    gbPunktfunktionen->SetEnabled(false);
    AktuellesProjekt->Refresh();
    SetupInspektor();
    AktuellesProjekt->SetSelected(false);
    flaeche->SetSelected(true);
    Redraw(this, false);
}

// --- inserting a corner into an edge ---

void TMassen::SpeedButton56Click()
{
    AutoVerschneidenAus();
    // A corner not yet placed goes with the tool.
    TGeliehen neueEcke = [this]() -> std::function<void()> { return [this] { FNeueEcke.reset(); }; };
    PushMouseFunction(SpeedButton56, Methode(this, &TMassen::MouseProcPunktInFlaecheDown),
                      Methode(this, &TMassen::MouseProcPunktInKanteMove),
                      Methode(this, &TMassen::MouseProcPunktInFlaecheUp), {},
                      Methode(this, &TMassen::PunktEinfuegenPunkt), 11,
                      {Feld(&TWerkzeugFelder::Arbeitsflaeche), Feld(&TWerkzeugFelder::VorgaengerPunkt),
                       Feld(&TWerkzeugFelder::NachfolgerPunkt), neueEcke},
                      false);
    if (!WerkzeugOben(Methode(this, &TMassen::MouseProcPunktInFlaecheDown))) {
        gbPunktfunktionen->SetEnabled(false);
        return;
    }
    Werkzeug.Arbeitsflaeche = GetArbeitsflaeche();
    if (!Werkzeug.Arbeitsflaeche && AktuellesProjekt)
        AktuellesProjekt->SetSelected(false);
    // An empty FNeueEcke marks the stage in which an edge is still to be chosen.
    FNeueEcke.reset();
    gbPunktfunktionen->SetEnabled(false);
}

void TMassen::MouseProcPunktInKanteMove(int, int x, int y)
{
    auto* flaeche = dynamic_cast<TFlaeche*>(Werkzeug.Arbeitsflaeche);
    if (!flaeche) {
        PickObject(8, x, y, false);
        Aufforderung(QStringLiteral(
            "Bitte Fläche wählen|Bitte klicke die Fläche an, in welche der Punkt eingefügt werden soll."));
        return;
    }
    if (!FNeueEcke) {
        Aufforderung(QStringLiteral(
            "Kante wählen|Bitte wähle die Flächenkante, in welche der Punkt eingefügt werden soll"));
        TKante* kandidat = KanteUnterMaus(*flaeche, x, y);
        // An edge that is already highlighted is left alone, so moving along it does not redraw
        // the picture each time.
        if (kandidat && !kandidat->Selected) {
            AktuellesProjekt->SetSelected(false);
            kandidat->SetSelected(true);
            Redraw(this, false);
        } else if (!kandidat) {
            AktuellesProjekt->SetSelected(false);
        }
        return;
    }
    NeuzeichnenZaehlen();
    Aufforderung(QStringLiteral("Punkt wählen|Bitte Punktfunktion oder anderen Punkt anwählen"));
    EckeFolgtMaus(*FNeueEcke, *flaeche, x, y);
}

// The clicks choose the face, then the edge, then the place of the new corner. FNeueEcke tells the
// last two apart: it is filled by the click on the edge and emptied when the corner is inserted.
void TMassen::MouseProcPunktInFlaecheDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcPunktInFlaecheDown", [&] {
        const QRect rect = ZeichenRechteck();
        TFlaeche* flaeche = Arbeitsflaeche(x, y, false);
        if (!flaeche)
            return;
        if (FNeueEcke) {
            TPunkt* ziel = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, rect, x, y, TPickExtra{}));
            const RPunkt p = ziel ? ziel->GetPosition() : FNeueEcke->GetPosition();
            // Null means that no point was hit and the corner stays where the last mouse move put
            // it.
            EckeEinfuegen(ziel ? &p : nullptr);
            return;
        }
        TKante* kante = KanteUnterMaus(*flaeche, x, y);
        if (!kante)
            return;
        RPunkt auf;
        kante->PunktAnBildschirmPos(auf, rect, x, y);
        auto neu = std::make_unique<TPunkt>(auf, false);
        // The new point lies on the edge, which lets the face find the corner where that edge
        // starts. If there is no such corner or no successor, neu is freed on return and nothing
        // has changed.
        TPunkt* start = flaeche->FindKantenstart(neu.get());
        auto* danach = start ? dynamic_cast<TPunkt*>(flaeche->GetNext(start)) : nullptr;
        if (!danach)
            return;
        const int i = flaeche->IndexOf(danach);
        // With four corners, the edge from 1 to 2 gives i = 2 and the neighbours 1 and 2. The
        // closing edge from 3 to 0 gives i = 0, where i - 1 would be no valid index, so the last
        // corner becomes the predecessor.
        Werkzeug.VorgaengerPunkt = i < 1 ? flaeche->Punkt(flaeche->Count() - 1) : flaeche->Punkt(i - 1);
        Werkzeug.NachfolgerPunkt = i < 1 ? flaeche->Punkt(0) : danach;
        // From here on the mouse move drags the corner. It belongs to FNeueEcke and is not part of
        // the face until EckeEinfuegen hands it over.
        FNeueEcke = std::move(neu);
        gbPunktfunktionen->SetEnabled(true);
        FNeuzeichnenZaehler = 3;
        Image1->update();
    });
}

void TMassen::PunktEinfuegenPunkt(QObject*)
{
    const RPunkt p = FKonstruktionspunkt;
    EckeEinfuegen(&p);
}

// Common end of both ways to place the corner, by click or by point function. With p null the
// position stays as it is; without a face, a pending corner or a successor nothing happens.
void TMassen::EckeEinfuegen(const RPunkt* p)
{
    auto* flaeche = dynamic_cast<TFlaeche*>(Werkzeug.Arbeitsflaeche);
    auto* nach = dynamic_cast<TPunkt*>(Werkzeug.NachfolgerPunkt);
    if (!flaeche || !FNeueEcke || !nach || !AktuellesProjekt)
        return;
    if (p)
        EckeSetzen(*flaeche, *FNeueEcke, *p);
    OnObjektEntfernt(flaeche);
    SaveForUndo(Translate(QStringLiteral("Punkt in Fläche einfügen")));
    // Between the edge's corners: on the edge back to the first corner that is the end.
    const int i = flaeche->IndexOf(nach);
    // With four corners, a successor at 2 puts the new corner at index 2, between 1 and the old 2.
    // A successor at 0 appends it as index 4, after corner 3. Either way release() passes
    // ownership to the face and leaves FNeueEcke empty, so the tool is ready for the next edge.
    if (i <= 0)
        flaeche->Add(FNeueEcke.release());
    else
        flaeche->Insert(i, FNeueEcke.release());
    Werkzeug.VorgaengerPunkt = Werkzeug.NachfolgerPunkt = nullptr;
    gbPunktfunktionen->SetEnabled(false);
    AktuellesProjekt->Refresh();
    SetupInspektor();
    Redraw(this, false);
}

void TMassen::MouseProcPunktInFlaecheUp(int button, int, int, int)
{
    // A point function above was cancelled: the pending corner goes.
    if (button != mbRight || !FNeueEcke)
        return;
    FNeueEcke.reset();
    Werkzeug.VorgaengerPunkt = Werkzeug.NachfolgerPunkt = nullptr;
    gbPunktfunktionen->SetEnabled(false);
    // The face never held the corner, so refreshing the overlay is enough. The face remains chosen
    // and another edge can be picked.
    Image1->update();
}

// --- laying a face flat about a corner (developer) ---

void TMassen::SetzeAnXAchseDebugButtonClick()
{
    PushMouseFunction(SetzeAnXAchseDebugButton, Methode(this, &TMassen::MouseProcSetzeAnXAchseDown),
                      Methode(this, &TMassen::MouseProcSetzeAnXAchseMove), KeinUp, {}, {}, 0,
                      {Feld(&TWerkzeugFelder::Arbeitsflaeche), Feld(&TWerkzeugFelder::BewegterPunkt)}, false);
    // Cleared only when this tool is really on top; otherwise the fields may belong to another
    // tool.
    if (WerkzeugOben(Methode(this, &TMassen::MouseProcSetzeAnXAchseDown)))
        Werkzeug.Arbeitsflaeche = Werkzeug.BewegterPunkt = nullptr;
}

void TMassen::MouseProcSetzeAnXAchseMove(int, int x, int y)
{
    PickObject(Werkzeug.Arbeitsflaeche ? 1 : 8, x, y, true);
    Aufforderung(Werkzeug.Arbeitsflaeche ? QStringLiteral("Bitte Punkt wählen") : QStringLiteral("Bitte Fläche wählen"));
}

void TMassen::MouseProcSetzeAnXAchseDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcSetzeAnXAchseDown", [&] {
        const QRect rect = ZeichenRechteck();
        TFlaeche* flaeche = Arbeitsflaeche(x, y, true);
        if (!flaeche)
            return;
        // The point is picked in the whole project and need not belong to the face;
        // FindKantenstart then maps it to a corner of the face, or the click is ignored.
        auto* p = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, rect, x, y, TPickExtra{}));
        TPunkt* ecke = p ? flaeche->FindKantenstart(p) : nullptr;
        if (!ecke)
            return;
        Werkzeug.BewegterPunkt = ecke;
        // The outline before and after, flashed one after the other over the drawing.
        FBlinkUmrisse = {Umriss(*flaeche)};
        SaveForUndo(Translate(QStringLiteral("Fläche an die X-Achse legen")));
        flaeche->GetNeigungAnPunkt(ecke);
        NeuZeichnenClick();
        FBlinkUmrisse.push_back(Umriss(*flaeche));
        FBlinkSchritt = 0;
        // Started only once both outlines are stored and the step is at 0, as BlinkSchritt works
        // out its end from the number of outlines.
        FBlinkTimer->start();
        Redraw(this, false);
        // The tool ends after one use. The flashing goes on without it, since the timer and the
        // outlines belong to the window.
        PopMouseFunction();
    });
}

// One tick every 60 ms. Two outlines end at step 2 * BlinkSchritteJeUmriss; the list is then
// cleared, and the update below runs on that last tick too, so that the overlay is painted once
// more without them.
void TMassen::BlinkSchritt()
{
    ++FBlinkSchritt;
    if (FBlinkSchritt >= int(FBlinkUmrisse.size()) * BlinkSchritteJeUmriss) {
        FBlinkTimer->stop();
        FBlinkUmrisse.clear();
        FBlinkSchritt = 0;
    }
    Image1->update();
}
