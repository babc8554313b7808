// Drawing on the face of the detail view: polylines corner by corner (by
// click, point function or the polyline dialog) and parallels of an edge,
// line or polyline segment, or of a whole run. Points are worked in the
// face's flat frame and taken into the model through the face's frame.
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"

#include "cad/DetailFaceFrame.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "cad/polylinesu.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "tools/Parallelen.h"
#include "tools/ui/UmrissDialogeU.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// For tools that act on the press alone; the release does nothing.
void KeinUp(int, int, int, int) {}

// Null when the detail view has no object or one that is not a face, so the callers test the
// result.
TFlaeche* DetailFlaeche() { return dynamic_cast<TFlaeche*>(GetDetailObjekt()); }

// A new polyline of the face with corners at the flat points, taken into the model.
TPolyLine* PolylinieInsModell(TFlaeche& f, const std::vector<RPunkt>& flach)
{
    const DetailFaceFrame rahmen(f);
    // Not yet part of the face: the caller has to add the polyline to Polylinien.
    auto* l = new TPolyLine;
    for (const RPunkt& p : flach)
        l->Add(new TPunkt(rahmen.ZuModell(p), false));
    return l;
}

} // namespace

void TMassen::BuildPolylinienwerkzeuge()
{
    btn2DPolyLine = WerkzeugKnopf(gbHilfslinien2D, "btn2DPolyLine", QString(),
                                  QStringLiteral("Polylinie|Polylinie erzeugen"), QStringLiteral("PL"));
    connect(btn2DPolyLine, &QToolButton::clicked, this, &TMassen::btn2DPolyLineClick);
    btn2DParaLine = WerkzeugKnopf(gbHilfslinien2D, "btn2DParaLine", QString(),
                                  QStringLiteral("Parallele Linie|Erzeugt eine Linie parallel zu einer bestehenden Kante "
                                                 "oder Hilfslinie"),
                                  QStringLiteral("PA"));
    connect(btn2DParaLine, &QToolButton::clicked, this, &TMassen::btn2DParaLineClick);
    btnParaSingle = WerkzeugKnopf(gbParaLine, "btnParaSingle", QString(),
                                  QStringLiteral("Parallele Einzellinie|Erzeugt eine parallele Einzellinie mit gegebenem "
                                                 "Abstand"),
                                  QStringLiteral("1"));
    btnParaMulti = WerkzeugKnopf(gbParaLine, "btnParaMulti", QString(),
                                 QStringLiteral("Paralleler Linienzug|Erstellt eine parallele eines kompletten "
                                                "Liniezuges"),
                                 QStringLiteral("n"));
    auto* gruppe = new QButtonGroup(gbParaLine);
    gruppe->setExclusive(true);
    for (TSpeedButton* b : {btnParaSingle, btnParaMulti}) {
        b->setCheckable(true);
        gruppe->addButton(b);
    }
    // One mode is checked from the start and the group is exclusive, so the click handler needs to
    // ask btnParaSingle alone.
    btnParaSingle->setChecked(true);
    // Both work on the detail face: starting them keeps the detail view.
    for (auto down : {&TMassen::MouseProcPolylinieDown, &TMassen::MouseProcParallelLinieDown})
        ErlaubeInDetailansicht(Methode(this, down).Id());
    auto* label = new QLabel(QStringLiteral("Abstand"), gbParaLine);
    label->setObjectName(QStringLiteral("Label193"));
    // The text is read at the click that places the parallel, so the distance can still be changed
    // after the edge was picked.
    edParaDistance = new QLineEdit(QStringLiteral("1"), gbParaLine);
    edParaDistance->setObjectName(QStringLiteral("edParaDistance"));
    edParaDistance->setFixedWidth(48);
    if (gbParaLine->layout()) {
        gbParaLine->layout()->addWidget(label);
        gbParaLine->layout()->addWidget(edParaDistance);
    }
}

// --- polylines ---

void TMassen::btn2DPolyLineClick()
{
    const TMausDownProc down = Methode(this, &TMassen::MouseProcPolylinieDown);
    // The run's polyline comes back at the end; the run's dialog closes with it.
    TGeliehen linie = [this]() -> std::function<void()> {
        // The outer call notes the current FPolylinie and the function it returns puts it back, so
        // a run started inside another leaves the outer one its polyline.
        TPolyLine* alt = FPolylinie;
        return [this, alt] {
            FPolylinie = alt;
            FUmrissBand.reset();
            if (PolyLineForm)
                PolyLineForm->close();
        };
    };
    PushMouseFunction(btn2DPolyLine, down, Methode(this, &TMassen::MouseProcPolylinieMove), KeinUp, {},
                      Methode(this, &TMassen::MouseProcPolyliniePunkt), 27, {linie, Feld(&TMassen::FFangPunkt)},
                      true);
    // When the push has not left this tool on top, as when a second press ends it, there is
    // nothing to set up.
    if (!WerkzeugOben(down))
        return;
    // One undo step covers the whole run: neither adding a corner nor taking one back saves again.
    SaveForUndo(Translate(QStringLiteral("Polylinie erzeugen")));
    gb2DPunktfunktionen->SetEnabled(true);
    FPolylinie = nullptr;
    FFangPunkt = nullptr;
    if (PolyLineForm)
        PolyLineForm->close();
    auto* dialog = new TPolyLineForm(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    PolyLineForm = dialog;
    dialog->PunktLiefern = [this](const RPunkt& p) { SetMouseFunctionPunkt(p); };
    // The dialog gets the address and not the value, so it sees each later change of FFangPunkt.
    dialog->FangPunkt = &FFangPunkt;
    dialog->Zurueck = [this] { PolylinieZurueck(); };
    dialog->Beenden = [this, down] {
        // Ending works by pressing the tool's button again. That is only right while the tool is
        // on top; otherwise the press would start a new run.
        if (WerkzeugOben(down))
            btn2DPolyLineClick();
    };
    // Closing the dialog ends the tool.
    WerkzeugEndetMitDialog(*dialog, down);
    FGummibandLaenge = dialog->Laenge();
    FGummibandWinkel = dialog->Richtung();
    UmrissDialogZeigen(*dialog);
}

// Passes the click on to UmrissKlick and adds no corner itself. Corners are added in
// MouseProcPolyliniePunkt, the tool's point handler, which also takes the points that the dialog
// or a point function delivers.
void TMassen::MouseProcPolylinieDown(int button, int, int x, int y)
{
    TFlaeche* f = DetailFlaeche();
    if (button == mbRight || !PolyLineForm || !f)
        return;
    UmrissKlick(*PolyLineForm, x, y, false, f);
    // A snapped point holds for one click only.
    FFangPunkt = nullptr;
}

void TMassen::MouseProcPolylinieMove(int, int x, int y)
{
    TFlaeche* f = DetailFlaeche();
    if (!PolyLineForm || !f)
        return;
    // The flat point under the mouse and its screen position.
    const RPunkt m = PunktAufAnsichtsebene(x, y);
    const QPoint s = TPunkt(m, true).ToScreen(DetailRechteck);
    // The format is translated before the numbers go in: the filled text changes with each mouse
    // move and could not serve as a key for the translation.
    auto text = [&](const QString& format) { return Format(Translate(format), {m.X, m.Y, m.Z, s.x(), s.y()}); };
    UmrissBewegung(*PolyLineForm, x, y, text(QStringLiteral("(%g / %g / %g (%d/%d)")),
                   text(QStringLiteral("(%g / %g / %g (%d/%d) Startpunkt wählen|Bitte wähle einen Startpunkt für die "
                                       "Polylinie")),
                   f);
}

void TMassen::MouseProcPolyliniePunkt(QObject*)
{
    TFlaeche* f = DetailFlaeche();
    if (!f || !PolyLineForm)
        return;
    TUmrissZustand& z = PolyLineForm->Zustand;
    const DetailFaceFrame rahmen(*f);
    // The polyline is created with the first point of a run. One that is no longer in this face's
    // list is not written to either; a new one takes its place.
    if (!FPolylinie || f->Polylinien->IndexOf(FPolylinie) < 0) {
        FPolylinie = new TPolyLine;
        FPolylinie->TraegerFlaeche = f;
        f->Polylinien->Add(FPolylinie);
    }
    // The flat frame has the face at Z = 0, so a height in the delivered point is dropped before
    // the corner goes into the model.
    const RPunkt c{FKonstruktionspunkt.X, FKonstruktionspunkt.Y, 0};
    if (!z.HatStart()) {
        z.FLetzterPunkt = c;
        FPolylinie->Add(new TPunkt(rahmen.ZuModell(c), false));
        NeuZeichnenClick();
        return;
    }
    // A start is known but the polyline is empty, for example because it was just created anew.
    // The start goes in first so that the new corner has a segment leading to it.
    if (FPolylinie->Count() == 0)
        FPolylinie->Add(new TPunkt(rahmen.ZuModell(z.FLetzterPunkt), false));
    FPolylinie->Add(new TPunkt(rahmen.ZuModell(c), false));
    NeuZeichnenClick();
}

// Takes back the last corner of the run. The emptied polyline stays in the face's list and
// FPolylinie keeps pointing to it, so the next point continues the same polyline.
void TMassen::PolylinieZurueck()
{
    TFlaeche* f = DetailFlaeche();
    if (!PolyLineForm)
        return;
    TUmrissZustand& z = PolyLineForm->Zustand;
    if (f && FPolylinie && f->Polylinien->IndexOf(FPolylinie) >= 0 && FPolylinie->Count() > 0) {
        FPolylinie->RemoveAndFree(FPolylinie->Child(FPolylinie->Count() - 1));
        // The dialog works in the flat frame: the new last corner taken back into it.
        if (FPolylinie->Count() > 0) {
            // The corner is stored in model coordinates while FLetzterPunkt is flat; without the
            // conversion the next segment would start from a wrong place.
            if (TPunkt* letzte = FPolylinie->Ecke(FPolylinie->Count() - 1))
                z.FLetzterPunkt = DetailFaceFrame(*f).ZuFlach(letzte->GetPosition());
        } else {
            z.FLetzterPunkt = {-11000, 0, 0};
        }
    }
    NeuZeichnenClick();
}

// --- parallels ---

void TMassen::btn2DParaLineClick()
{
    const TMausDownProc down = Methode(this, &TMassen::MouseProcParallelLinieDown);
    // Asked before the push, which changes the top of the stack: if the tool is on top now, this
    // press ends it and the distance bar goes away.
    if (WerkzeugOben(down)) {
        gbParaLine->setVisible(false);
    } else {
        gbParaLine->setVisible(true);
        SymbolLeistenAnsichtClick(this);
    }
    // Unlike the two line points, the base run is not restored but dropped; a nested use leaves no
    // half-finished parallel behind.
    TGeliehen parallele = [this]() -> std::function<void()> { return [this] { FParallelLinie.reset(); }; };
    PushMouseFunction(btn2DParaLine, down, Methode(this, &TMassen::MouseProcParallelLinieMove), KeinUp, {}, {}, 26,
                      {parallele, Feld(&TMassen::FLinienPunkt1), Feld(&TMassen::FLinienPunkt2)}, true);
    FParallelLinie.reset();
    FLinienPunkt1 = FLinienPunkt2 = nullptr;
}

void TMassen::MouseProcParallelLinieMove(int, int x, int y)
{
    PickObject(5, x, y, false);
    Aufforderung(FParallelLinie ? QStringLiteral("Bitte Richtung wählen") : QStringLiteral("Bitte Kante wählen"));
}

// Works in two clicks, told apart by FParallelLinie. The first picks the line and stores copies of
// its corners there, the second picks the side, builds the parallel and clears the state for the
// next line.
void TMassen::MouseProcParallelLinieDown(int, int, int x, int y)
{
    TFlaeche* f = DetailFlaeche();
    if (!f || !f->FlachKopie)
        return;
    TFlaeche& flach = *f->FlachKopie;
    const QRect rect = ZeichenRechteck();
    if (!FParallelLinie) {
        // Picked in the face's flat frame, where the parallel is built.
        TCADBase* o = f->FindAt(5, rect, x, y, TPickExtra{});
        if (!o)
            return;
        if (auto* k = dynamic_cast<TKante*>(o)) {
            FLinienPunkt1 = k->StartPunkt.get();
            FLinienPunkt2 = k->EndPunkt.get();
        } else if (auto* l = dynamic_cast<TLinie*>(o)) {
            FLinienPunkt1 = l->Anfang.get();
            FLinienPunkt2 = l->Ende.get();
        } else if (auto* pl = dynamic_cast<TPolyLine*>(o)) {
            // A polyline yields the segment from the corner found at the click to the next one. If
            // that leads back to the same corner there is no segment, and the pick is dropped.
            FLinienPunkt1 = dynamic_cast<TPunkt*>(pl->FindAt(1, DetailRechteck, x, y, TPickExtra{}));
            FLinienPunkt2 = FLinienPunkt1 ? dynamic_cast<TPunkt*>(pl->GetNext(FLinienPunkt1)) : nullptr;
            if (FLinienPunkt1 == FLinienPunkt2)
                FLinienPunkt1 = FLinienPunkt2 = nullptr;
        } else if (auto* p = dynamic_cast<TPunkt*>(o)) {
            FLinienPunkt1 = p;
            TCADBase* eltern = flach.FindParent(p);
            FLinienPunkt2 = eltern ? dynamic_cast<TPunkt*>(eltern->GetNext(p)) : nullptr;
            if (FLinienPunkt2 == FLinienPunkt1)
                FLinienPunkt2 = nullptr;
        }
        if (!FLinienPunkt1 || !FLinienPunkt2)
            return;
        auto neu = std::make_unique<TPolyLine>();
        if (btnParaSingle->isChecked()) {
            // Cloned, so the base run owns its points and does not change with the picked object
            // between the two clicks.
            neu->Add(FLinienPunkt1->Clone());
            neu->Add(FLinienPunkt2->Clone());
        } else if (TCADBase* eltern = flach.FindParent(FLinienPunkt1)) {
            // The whole run is taken from the parent of the picked point; children that are not
            // points are left out.
            for (int i = 0; i < eltern->Count(); ++i)
                if (auto* p = dynamic_cast<TPunkt*>(eltern->Child(i)))
                    neu->Add(p->Clone());
            // The face's outline runs round; a polyline is open.
            FParallelGeschlossen = eltern == &flach;
        }
        // Fewer than two corners would leave the second click without a segment; it reads ecken[0]
        // and ecken[1] unasked.
        if (neu->Count() >= 2)
            FParallelLinie = std::move(neu);
        return;
    }
    const double e = StrToFloatAny(edParaDistance->text());
    std::vector<RPunkt> ecken;
    for (int i = 0; i < FParallelLinie->Count(); ++i)
        if (TPunkt* p = FParallelLinie->Ecke(i))
            ecken.push_back(p->GetPosition());
    std::vector<RPunkt> ergebnis;
    if (btnParaSingle->isChecked()) {
        const std::optional<RPunkt> v =
            ParallelVersatz(ecken[0], ecken[1], TPunkt(ecken[0], true).ToScreen(DetailRechteck), QPoint(x, y), e);
        if (!v)
            return;
        // Both ends get the same shift and keep their Z. With ends (0,0) and (4,0), distance 1 and
        // a click below, the shift is (0,-1) and the parallel runs from (0,-1) to (4,-1).
        ergebnis = {{ecken[0].X + v->X, ecken[0].Y + v->Y, ecken[0].Z}, {ecken[1].X + v->X, ecken[1].Y + v->Y, ecken[1].Z}};
    } else {
        const RPunkt klick = PunktAufAnsichtsebene(x, y);
        // The run compares the click in plane coordinates, so the pixel position is converted
        // first; the single line above works with pixels directly.
        ergebnis = ParallelerLinienzug(ecken, FParallelGeschlossen, {klick.X, klick.Y, 0}, e);
        if (ergebnis.empty())
            return;
    }
    f->Polylinien->Add(PolylinieInsModell(*f, ergebnis));
    // Back to the first step: the tool stays active and the next click picks another line.
    FParallelLinie.reset();
    FLinienPunkt1 = FLinienPunkt2 = nullptr;
    NeuZeichnenClick();
}
