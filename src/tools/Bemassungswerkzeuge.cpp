// The annotating tools: a dimension line for one edge, horizontal, vertical
// and free dimension chains over collected points, moving and deleting a
// dimension or text, a new text, and the spline. Annotations go to the
// active view page, or in the detail view to the current dimension sheet of
// the face's building.
#include "app/MassenCursors.h"
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"
#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "foundation/Logfile.h"
#include "foundation/Canvas.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Bemassung.h"
#include "project/Bemassungsseiten.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

// Fills the release slot for tools that do their work on press and move.
void KeinUp(int, int, int, int) {}

// The building whose face the detail view shows; none outside it.
TDach* DetailGebaeude()
{
    TCADBase* detail = GetDetailObjekt();
    if (!DetailansichtAktiv || !detail || !AktuellesProjekt)
        return nullptr;
    // The cast also yields null when the owner found is something other than a building, so
    // callers have a single null case to check.
    return dynamic_cast<TDach*>(AktuellesProjekt->FindParent(detail));
}

// The sheet annotations go to in the detail view. A null at any step (no building, no sheets, no
// current sheet) comes through as null instead of an error.
TBemassungsseite* AktuelleSeite()
{
    TDach* dach = DetailGebaeude();
    TBemassungsseiten* seiten = dach ? dach->GetBemassungsseiten() : nullptr;
    return seiten ? seiten->GetAktuelleSeite() : nullptr;
}

// Where annotations are now: the current sheet's list in the detail view,
// else the active view's dimensions and texts.
std::vector<TCADBase*> Bemassungslisten()
{
    // The detail view without a current sheet gives an empty result. It does not fall back to the
    // active view, whose annotations would otherwise be picked and deleted while a face is on
    // screen.
    if (DetailansichtAktiv && GetDetailObjekt()) {
        if (TBemassungsseite* seite = AktuelleSeite())
            return {seite->Objekte.get()};
        return {};
    }
    TProjektAnsicht* ansicht = AktuellesProjekt ? AktuellesProjekt->GetAktiveAnsicht() : nullptr;
    if (!ansicht)
        return {};
    // Order matters to BemassungUnterMaus, which takes the first hit: where a dimension and a text
    // overlap, the dimension wins.
    return {ansicht->Bemassungen.get(), ansicht->Texte.get()};
}

// The canvas texts are measured with when picked: the drawing's font
// metrics, on a picture of its own.
Canvas* TextMessCanvas()
{
    // Each static uses the one before it, so the order of these three lines must stay. They are
    // destroyed in reverse, which ends the painter before its image goes. One pixel is enough
    // because text is measured here, not drawn.
    static QImage bild(1, 1, QImage::Format_RGB32);
    static QPainter painter(&bild);
    static QPainterCanvas canvas(painter);
    return &canvas;
}

} // namespace

void TMassen::BuildBemassungswerkzeuge()
{
    spNeueMasslinie = WerkzeugKnopf(gbBemassung, "spNeueMasslinie", QStringLiteral("MASSLINIE"),
                                    QStringLiteral("Neue Maßlinie erzeugen"), QStringLiteral("|↔|"));
    connect(spNeueMasslinie, &QToolButton::clicked, this, &TMassen::spNeueMasslinieClick);
    spNeueMassKetteWaagerecht = WerkzeugKnopf(gbBemassung, "spNeueMassKetteWaagerecht", QStringLiteral("MKWAAGERECHT"),
                                              QStringLiteral("Neue waagerechte Maßkette"), QStringLiteral("↔"));
    spNeueMassketteSenkrecht = WerkzeugKnopf(gbBemassung, "spNeueMassketteSenkrecht", QStringLiteral("MKSENKRECHT"),
                                             QStringLiteral("Neue senkrechte Maßkette"), QStringLiteral("↕"));
    // The tag serves twice: it is the number given to PushMouseFunction, and
    // MouseProcNeueMassKetteWaagerechtMove subtracts 36 from it to get the chain type. So 36 gives
    // type 0 (horizontal) and 37 gives type 1 (vertical); the free chain passes type 2 directly.
    spNeueMassKetteWaagerecht->setProperty("Tag", 36);
    spNeueMassketteSenkrecht->setProperty("Tag", 37);
    for (TSpeedButton* b : {spNeueMassKetteWaagerecht, spNeueMassketteSenkrecht})
        connect(b, &QToolButton::clicked, this, [this, b] { spNeueMassKetteWaagerechtClick(b); });
    spNeueMassketteFrei = WerkzeugKnopf(gbBemassung, "spNeueMassketteFrei", QString(),
                                        QStringLiteral("Neue Freie Maßkette"), QStringLiteral("⤢"));
    spNeueMassketteFrei->setProperty("Tag", 38);
    connect(spNeueMassketteFrei, &QToolButton::clicked, this, &TMassen::spNeueMassketteFreiClick);
    sbNeuenText = WerkzeugKnopf(gbBemassung, "sbNeuenText", QString(), QStringLiteral("Neuen Text erstellen"), QStringLiteral("T"));
    connect(sbNeuenText, &QToolButton::clicked, this, &TMassen::sbNeuenTextClick);
    SpeedButton98 = WerkzeugKnopf(gbBemassung, "SpeedButton98", QStringLiteral("MOVE"),
                                  QStringLiteral("Maßlinie, Maßkette oder Text verschieben"), QStringLiteral("✥"));
    connect(SpeedButton98, &QToolButton::clicked, this, &TMassen::SpeedButton98Click);
    sbBemassungLoeschen = WerkzeugKnopf(gbBemassung, "sbBemassungLoeschen", QString(),
                                        QStringLiteral("Maßlinie, Maßkette oder Text löschen (anklicken)"),
                                        QStringLiteral("✕"));
    connect(sbBemassungLoeschen, &QToolButton::clicked, this, &TMassen::sbBemassungLoeschenClick);
    SpeedButton100 = WerkzeugKnopf(gbKonstruktion, "SpeedButton100", QString(), QStringLiteral("Spline erzeugen"), QStringLiteral("~"));
    connect(SpeedButton100, &QToolButton::clicked, this, &TMassen::SpeedButton100Click);
    // The tools are admitted to the detail view by their press handlers, so a new annotating tool
    // must be added here to work there. The spline's handler is not in the list, and the text
    // button needs no entry because it places its text without a mouse function.
    for (auto down : {&TMassen::MouseProcMasslinieDown, &TMassen::MouseProcMassketteStuetzpunktDown,
                      &TMassen::MouseProcMassketteAblegenDown, &TMassen::MouseProcMassketteFreiAblegenDown,
                      &TMassen::MouseProcBemassungSchiebenDown, &TMassen::MouseProcBemassungLoeschenDown})
        ErlaubeInDetailansicht(Methode(this, down).Id());
    // A hook that is already set stays in force; this one is just the default.
    if (!TextMessCanvasHook)
        TextMessCanvasHook = [] { return TextMessCanvas(); };
}

// --- the view plane ---

RPunkt TMassen::PunktAufAnsichtsebene(int x, int y)
{
    // Points come back in the face's flat frame in the detail view and in the space of the view
    // plane otherwise. AufAnsichtsebene makes the same distinction, so results of the two can be
    // combined, but must not be kept across a switch of view.
    if (auto* flaeche = dynamic_cast<TFlaeche*>(GetDetailObjekt()); flaeche && DetailansichtAktiv) {
        RPunkt p;
        flaeche->BildschirmZuFlaeche(p, DetailRechteck, x, y);
        return p;
    }
    TFlaeche ebene;
    BaueAnsichtsebene(ebene);
    return EbenenpunktUnterMaus(ebene, x, y);
}

// Brings a model point into the frame that PunktAufAnsichtsebene uses for the mouse. In the detail
// view (3, 4, 7) becomes (3, 4, 0); elsewhere the point is projected onto a plane built afresh for
// the current view.
RPunkt TMassen::AufAnsichtsebene(const RPunkt& p)
{
    if (DetailansichtAktiv && GetDetailObjekt())
        // The flat frame is the plane z = 0.
        return {p.X, p.Y, 0};
    TFlaeche ebene;
    BaueAnsichtsebene(ebene);
    RPunkt ziel = p;
    ebene.ProjiziereAufEbene(ziel, p);
    return ziel;
}

// Files a finished annotation and redraws. The result decides ownership: after true the object
// belongs to the page or sheet and the caller must release its pointer; after false the caller
// still owns it and has to free it.
bool TMassen::BemassungAblegen(TCADBase* objekt)
{
    const bool detail = DetailansichtAktiv && GetDetailObjekt();
    if (!LegeBemassungAb(objekt, detail))
        return false;
    if (!detail)
        SetupInspektorAnsicht();
    Redraw(this, false);
    return true;
}

// --- dimension line ---

void TMassen::spNeueMasslinieClick()
{
    if (AktuellesProjekt && !DetailansichtAktiv) {
        if (TProjektAnsicht* ansicht = AktuellesProjekt->GetAktiveAnsicht(); ansicht && ansicht->Typ == paSchnitt)
            ansicht->Refresh();
        else
            AktuellesProjekt->FreeDrawObjects();
    }
    // A line left half placed by an earlier use is dropped, and the picked edge is cleared below,
    // so the tool starts at its first step.
    FNeueMasslinie.reset();
    PushMouseFunction(spNeueMasslinie, Methode(this, &TMassen::MouseProcMasslinieDown),
                      Methode(this, &TMassen::MouseProcNeueMasslinieMove), KeinUp,
                      Methode(this, &TMassen::MasslinieEnde), {}, 35, {Feld(&TWerkzeugFelder::NeueHilfslinie)}, false);
    Werkzeug.NeueHilfslinie = nullptr;
    Redraw(this, false);
}

// Frees a line that is still being placed. A filed line has already left FNeueMasslinie and is not
// touched.
void TMassen::MasslinieEnde(TMouseFunction*)
{
    FNeueMasslinie.reset();
    Image1->update();
}

void TMassen::MouseProcNeueMasslinieMove(int, int x, int y)
{
    // The pointer marks the step of the tool: while it is null the mouse looks for an edge, and
    // once the first click has set it the mouse drags the line.
    if (!FNeueMasslinie) {
        PickObject(5, x, y, true);
        Aufforderung(QStringLiteral("Bitte zu bemaßende Kante wählen ..."));
        return;
    }
    Aufforderung(QStringLiteral("Bitte Richtung und Abstand wählen ..."));
    // Small movements are ignored, measured from the last position that was used, not from the
    // click. From (100, 100) a move to (105, 103) does nothing, while (106, 100) lays the line
    // anew and becomes the next reference.
    if (std::abs(x - FMausDownPos.x()) <= 5 && std::abs(y - FMausDownPos.y()) <= 5)
        return;
    TMassLinie& linie = *FNeueMasslinie;
    if (!linie.Punkt1 || !linie.Punkt2 || !linie.Anfang || !linie.Ende)
        return;
    // Both ends are taken from the measured points on each move, not from the line as last drawn,
    // so repeated moves add up no rounding errors.
    const RPunkt a = AufAnsichtsebene(linie.Punkt1->GetPosition()), b = AufAnsichtsebene(linie.Punkt2->GetPosition());
    // An edge seen end-on gives no direction.
    if (!LegeMasslinie(linie, a, b, PunktAufAnsichtsebene(x, y)))
        return;
    // True when the drawn line is as long as the measured edge, so the view does not shorten it.
    // An edge of length 5 seen at a slant and drawn with length 4 gives false.
    linie.InProjektion = IsEqual(linie.Punkt1->Distance(linie.Punkt2.get()), linie.Anfang->Distance(linie.Ende.get()));
    FMausDownPos = QPoint(x, y);
    Image1->update();
}

void TMassen::MouseProcMasslinieDown(int, int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    // The first click picks the edge and creates the line; the second fixes and files it. The tool
    // stays active afterwards, so the next click picks another edge.
    WerkzeugSchutz("MouseProcMasslinieDown", [&] {
        if (!FNeueMasslinie) {
            TCADBase* ort = DetailansichtAktiv && GetDetailObjekt() ? GetDetailObjekt() : AktuellesProjekt;
            TCADBase* t = ort->FindAt(5, ZeichenRechteck(), x, y, TPickExtra{});
            RPunkt a, b;
            // The type test comes first, so Linienenden is asked about edges, auxiliary lines and
            // points alone. A click on empty space fails all three casts and leaves the tool
            // waiting.
            if (!(dynamic_cast<TKante*>(t) || dynamic_cast<THilfslinie*>(t) || dynamic_cast<TPunkt*>(t))
                || !Linienenden(t, a, b, true))
                return;
            Werkzeug.NeueHilfslinie = t;
            TPunkt p1(a, true), p2(b, true);
            FNeueMasslinie = std::make_unique<TMassLinie>(&p1, &p2);
            FMausDownPos = QPoint(x, y);
            return;
        }
        EntscheideMasslinie(*FNeueMasslinie);
        // Moving the line into a local empties the member before filing, which puts the tool back
        // to its first step whatever the outcome. If filing fails or throws, the local frees the
        // line.
        std::unique_ptr<TMassLinie> neu = std::move(FNeueMasslinie);
        Werkzeug.NeueHilfslinie = nullptr;
        // Without a page or sheet to hold it the line is dropped, as chains are.
        if (BemassungAblegen(neu.get()))
            neu.release();
        Image1->update();
    });
}

// --- chains ---

TMassLinie* TMassen::CreateMK(int typ)
{
    // A chain needs at least two points. Returning null here leads the move handlers to end the
    // tool.
    if (!FMassKettePunkte || FMassKettePunkte->Count() < 2)
        return nullptr;
    if (typ == 2 && !Werkzeug.NeueHilfslinie)
        return nullptr;
    // The reference ends are stored as picked and brought into the view plane here, when the chain
    // is built, so they share a frame with the mouse positions used to place it.
    const RPunkt bezug[2] = {AufAnsichtsebene(FBezugskantenEnden[0]), AufAnsichtsebene(FBezugskantenEnden[1])};
    RPunkt a, b;
    if (!MassketteLinie(typ, bezug, a, b))
        return nullptr;
    // From here the collected points are used up whether or not a chain results; a second call
    // then stops at the count check. The returned pointer is borrowed, as FKetteImBau owns the
    // chain until it is filed.
    std::unique_ptr<TMassKette> kette = BaueMasskette(*FMassKettePunkte, a, b);
    if (!kette) {
        FMassKettePunkte.reset();
        return nullptr;
    }
    FMassKettePunkte.reset();
    FKetteImBau = std::move(kette);
    return FKetteImBau.get();
}

void TMassen::MassobjektPlatzieren(int x, int y)
{
    // Nothing to place means that CreateMK gave no chain, so the tool is taken off the stack.
    if (!FAktivesMassobjekt && !FNeueMassKette) {
        PopMouseFunction();
        return;
    }
    const QRect r = Image1->rect();
    // Keeps the object at least 12 pixels inside the drawing: at a width of 800, x = -30 becomes
    // 12 and 795 becomes 788. The inner maximum keeps the upper bound from falling below the lower
    // one in a very narrow window, where std::clamp would be undefined.
    x = std::clamp(x, 12, std::max(12, r.width() - 12));
    y = std::clamp(y, 12, std::max(12, r.height() - 12));
    if (std::abs(x - FMausDownPos.x()) <= 5 && std::abs(y - FMausDownPos.y()) <= 5)
        return;
    const RPunkt m = PunktAufAnsichtsebene(x, y);
    if (auto* linie = dynamic_cast<TMassLinie*>(FNeueMassKette); linie && linie->Anfang && linie->Ende) {
        const RPunkt a = linie->Anfang->GetPosition(), b = linie->Ende->GetPosition();
        // A dimension moves square to its own direction alone. For a line from (0, 0) to (10, 0)
        // and the mouse at (4, 3), the foot point is (4, 0) and both ends shift by (0, 3), so
        // length and direction stay. Ends that coincide have no direction and are left where they
        // are.
        if (!IsSamePunkt(a, b)) {
            const RPunkt v = CalcVektor(CalcLotfusspunkt(m, a, b), m);
            linie->Anfang->VerschiebenVektor(v);
            linie->Ende->VerschiebenVektor(v);
        }
    } else if (FAktivesMassobjekt) {
        // Other objects, such as texts, follow the mouse freely. The old pixel position is mapped
        // again with the current view, so the shift is the difference of two points in the same
        // plane.
        const RPunkt m0 = PunktAufAnsichtsebene(FMausDownPos.x(), FMausDownPos.y());
        FAktivesMassobjekt->Verschieben(m.X - m0.X, m.Y - m0.Y, m.Z - m0.Z);
    }
    FMausDownPos = QPoint(x, y);
    // A filed object lies in the cached picture; one being built is an overlay.
    if (FNeueMassKette && FNeueMassKette == FKetteImBau.get())
        Image1->update();
    else
        Redraw(this, false);
}

void TMassen::MassketteEnde(TMouseFunction*)
{
    // Both pointers merely borrow the chain, so they must be cleared before it is freed. If they
    // point at an annotation already filed, they are left alone.
    if (FNeueMassKette == FKetteImBau.get())
        FNeueMassKette = nullptr;
    if (FAktivesMassobjekt == FKetteImBau.get())
        FAktivesMassobjekt = nullptr;
    FKetteImBau.reset();
    FMassKettePunkte.reset();
    Image1->update();
}

void TMassen::spNeueMassKetteWaagerechtClick(QObject* sender)
{
    auto* knopf = qobject_cast<TSpeedButton*>(sender);
    if (!knopf)
        return;
    if (AktuellesProjekt && !DetailansichtAktiv)
        if (TProjektAnsicht* ansicht = AktuellesProjekt->GetAktiveAnsicht(); ansicht && ansicht->Typ == paSchnitt)
            ansicht->Refresh();
    const qint32 nummer = knopf->property("Tag").toInt();
    // Two tools are stacked: the placing tool goes first and the point collector on top of it.
    // When the collector is ended, the placing tool comes to light and builds the chain from the
    // points.
    PushMouseFunction(knopf, Methode(this, &TMassen::MouseProcMassketteAblegenDown),
                      Methode(this, &TMassen::MouseProcNeueMassKetteWaagerechtMove), KeinUp,
                      Methode(this, &TMassen::MassketteEnde), {}, nummer, {}, false);
    // Continues only if the placing tool is really on top, since the collector must not be stacked
    // on some other tool.
    const TMouseFunction* oben = FMouseFunctions.GetTop();
    if (!oben || !oben->MouseDown.Gleich(Methode(this, &TMassen::MouseProcMassketteAblegenDown)))
        return;
    // Clears what an earlier chain left behind. It has to run before the new point list is made,
    // because it drops that list too.
    MassketteEnde(nullptr);
    FMassKettePunkte = std::make_unique<TCADBase>();
    PushMouseFunction(knopf, Methode(this, &TMassen::MouseProcMassketteStuetzpunktDown),
                      Methode(this, &TMassen::MouseProcMassKettePunktMove), KeinUp, {}, {}, nummer, {}, true);
    Redraw(this, false);
}

void TMassen::MouseProcMassKettePunktMove(int, int x, int y)
{
    PickObject(1, x, y, true);
    const bool leer = !FMassKettePunkte || FMassKettePunkte->Count() == 0;
    Aufforderung(leer ? QStringLiteral("Bitte ersten Punkt wählen ...")
                                      : QStringLiteral("Bitte nächsten Punkt wählen (Beenden mit rechter Maustaste) ..."));
}

void TMassen::MouseProcMassketteStuetzpunktDown(int, int, int x, int y)
{
    // Unguarded: its errors reach the application's handler.
    if (!AktuellesProjekt || !FMassKettePunkte)
        return;
    TCADBase* ort = DetailansichtAktiv && GetDetailObjekt() ? GetDetailObjekt() : AktuellesProjekt;
    if (auto* p = dynamic_cast<TPunkt*>(ort->FindAt(1, ZeichenRechteck(), x, y, TPickExtra{}))) {
        // The list receives a new point at the picked position, not the model's own point, which
        // stays with its owner.
        FMassKettePunkte->Add(new TPunkt(p->GetPosition(), false));
        Image1->update();
    }
}

void TMassen::MouseProcNeueMassKetteWaagerechtMove(int, int x, int y)
{
    try {
        if (!FNeueMassKette) {
            const TMouseFunction* oben = FMouseFunctions.GetTop();
            // The type comes from the button of the active tool; without a button it falls back to
            // 36, the horizontal chain.
            const int tag = oben && oben->Button ? oben->Button->property("Tag").toInt() : 36;
            FNeueMassKette = CreateMK(tag - 36);
        }
        // With fewer than two points this is null, and MassobjektPlatzieren then ends the tool.
        FAktivesMassobjekt = FNeueMassKette;
        MassobjektPlatzieren(x, y);
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("MouseProcNeueMassKetteWaagerechtMove: ") + ExceptionMessage(e), llFehler);
        // Forgetting the chain makes the next move call CreateMK again instead of dragging an
        // object in an unknown state.
        FNeueMassKette = nullptr;
    }
}

void TMassen::MouseProcMassketteAblegenDown(int, int, int, int)
{
    // Unguarded: its errors reach the application's handler.
    if (!FNeueMassKette || FNeueMassKette != FKetteImBau.get()) {
        PopMouseFunction();
        return;
    }
    if (BemassungAblegen(FKetteImBau.get()))
        FKetteImBau.release();
    else
        FKetteImBau.reset();
    // The tool is not popped here. Its points are used up, so the next move finds no chain to
    // build and ends it, as does another click.
    FNeueMassKette = nullptr;
    FAktivesMassobjekt = nullptr;
    Image1->update();
}

void TMassen::spNeueMassketteFreiClick()
{
    if (AktuellesProjekt)
        if (TProjektAnsicht* ansicht = AktuellesProjekt->GetAktiveAnsicht(); ansicht && ansicht->Typ == paSchnitt)
            ansicht->Refresh();
    // The same stacking as for the horizontal chain, with one more step: after the points are
    // collected, the placing tool first asks for a reference edge that sets the chain's direction.
    PushMouseFunction(spNeueMassketteFrei, Methode(this, &TMassen::MouseProcMassketteFreiAblegenDown),
                      Methode(this, &TMassen::MouseProcMassKetteFreiMove), KeinUp,
                      Methode(this, &TMassen::MassketteEnde), {}, 38, {Feld(&TWerkzeugFelder::NeueHilfslinie)}, false);
    const TMouseFunction* oben = FMouseFunctions.GetTop();
    if (!oben || !oben->MouseDown.Gleich(Methode(this, &TMassen::MouseProcMassketteFreiAblegenDown)))
        return;
    MassketteEnde(nullptr);
    // MassketteEnde clears this pointer only if it is the chain under construction, so a dimension
    // left from the move tool has to be dropped separately.
    FNeueMassKette = nullptr;
    Werkzeug.NeueHilfslinie = nullptr;
    FMassKettePunkte = std::make_unique<TCADBase>();
    PushMouseFunction(spNeueMassketteFrei, Methode(this, &TMassen::MouseProcMassketteStuetzpunktDown),
                      Methode(this, &TMassen::MouseProcMassKettePunktMove), KeinUp, {}, {}, 38, {}, true);
    Redraw(this, false);
}

void TMassen::MouseProcMassKetteFreiMove(int, int x, int y)
{
    if (!Werkzeug.NeueHilfslinie) {
        PickObject(5, x, y, true);
        Aufforderung(QStringLiteral("Bitte Bezugskante wählen ..."));
        return;
    }
    // Built on the first move after the edge is picked, since type 2 needs that edge. Later moves
    // drag the same chain.
    if (!FNeueMassKette)
        FNeueMassKette = CreateMK(2);
    if (!FNeueMassKette) {
        PopMouseFunction();
        return;
    }
    Aufforderung(QStringLiteral("Bitte Position wählen ..."));
    FAktivesMassobjekt = FNeueMassKette;
    MassobjektPlatzieren(x, y);
}

void TMassen::MouseProcMassketteFreiAblegenDown(int, int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcMassketteFreiAblegenDown", [&] {
        if (!Werkzeug.NeueHilfslinie) {
            TCADBase* ort = DetailansichtAktiv && GetDetailObjekt() ? GetDetailObjekt() : AktuellesProjekt;
            TCADBase* t = ort->FindAt(5, ZeichenRechteck(), x, y, TPickExtra{});
            RPunkt a, b;
            // Whatever Linienenden can reduce to two ends may serve as reference; there is no type
            // filter as in the dimension line tool. A miss leaves the tool waiting for another
            // click.
            if (Linienenden(t, a, b, true)) {
                Werkzeug.NeueHilfslinie = t;
                FBezugskantenEnden = {a, b};
            }
            return;
        }
        // If filing fails, the chain stays under construction and can be clicked down again,
        // whereas the horizontal and vertical tools discard it.
        if (!FNeueMassKette || FNeueMassKette != FKetteImBau.get() || !BemassungAblegen(FKetteImBau.get()))
            return;
        // The filed chain is released and the pointers are cleared before the pop, so that
        // MassketteEnde, registered with this tool, finds nothing of it to free.
        FKetteImBau.release();
        FNeueMassKette = nullptr;
        FAktivesMassobjekt = nullptr;
        Werkzeug.NeueHilfslinie = nullptr;
        PopMouseFunction();
    });
}

// --- move and delete ---

TCADBase* TMassen::BemassungUnterMaus(int x, int y)
{
    const QRect rect = DetailansichtAktiv && GetDetailObjekt() ? DetailRechteck : ZeichenRechteck();
    // Goes through the lists in order and returns the first dimension or text. The cast to
    // TMassLinie covers chains as well, because a chain is one too. A hit of another type does not
    // end the search; the next list is still tried.
    for (TCADBase* liste : Bemassungslisten())
        if (TCADBase* t = liste->FindAt(0, rect, x, y, TPickExtra{}))
            if (dynamic_cast<TMassLinie*>(t) || dynamic_cast<TCADText*>(t))
                return t;
    return nullptr;
}

void TMassen::SpeedButton98Click()
{
    // Press picks the object, moving with the left button held drags it, and release lets it go;
    // the tool then stays ready for the next one.
    PushMouseFunction(SpeedButton98, Methode(this, &TMassen::MouseProcBemassungSchiebenDown),
                      Methode(this, &TMassen::MouseProcMassobjektMove),
                      Methode(this, &TMassen::MouseProcBemassungSchiebenUp), {}, {}, 38, {}, false);
}

void TMassen::MouseProcBemassungSchiebenDown(int, int, int x, int y)
{
    WerkzeugSchutz("MouseProcBemassungSchiebenDown", [&] {
        if (TCADBase* t = BemassungUnterMaus(x, y)) {
            FAktivesMassobjekt = t;
            // The press position is where the first drag step is measured from;
            // MassobjektPlatzieren moves it along afterwards.
            FMausDownPos = QPoint(x, y);
        }
    });
}

void TMassen::MouseProcMassobjektMove(int shift, int x, int y)
{
    if (!FAktivesMassobjekt) {
        Image1->setCursor(ScreenCursor(BemassungUnterMaus(x, y) ? 38 : 1));
        return;
    }
    if (!(shift & ssLeft))
        return;
    // This chooses the kind of movement: a dimension is set here and shifts square to itself,
    // while a text gives null and follows the mouse freely.
    FNeueMassKette = dynamic_cast<TMassLinie*>(FAktivesMassobjekt);
    MassobjektPlatzieren(x, y);
}

void TMassen::MouseProcBemassungSchiebenUp(int, int, int, int)
{
    WerkzeugSchutz("MouseProcBemassungSchiebenUp", [&] {
        // Compared while FAktivesMassobjekt is still set; clearing that first would leave a stale
        // pointer to the dimension here.
        if (FNeueMassKette == FAktivesMassobjekt)
            FNeueMassKette = nullptr;
        FAktivesMassobjekt = nullptr;
    });
}

void TMassen::sbBemassungLoeschenClick()
{
    PushMouseFunction(sbBemassungLoeschen, Methode(this, &TMassen::MouseProcBemassungLoeschenDown),
                      Methode(this, &TMassen::MouseProcBemassungLoeschenMove), {}, {}, {}, 1, {}, false);
}

void TMassen::MouseProcBemassungLoeschenMove(int, int x, int y)
{
    Aufforderung(QStringLiteral("Bemaßung oder Text zum Löschen anklicken (Ende: rechte Maustaste) ..."));
    Image1->setCursor(BemassungUnterMaus(x, y) ? QCursor(Qt::PointingHandCursor) : ScreenCursor(1));
}

void TMassen::MouseProcBemassungLoeschenDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcBemassungLoeschenDown", [&] {
        TCADBase* t = BemassungUnterMaus(x, y);
        if (!t)
            return;
        TCADBase* besitzer = nullptr;
        // The list that directly holds the object is preferred as owner; the search through the
        // project is the fallback.
        for (TCADBase* liste : Bemassungslisten())
            if (liste->IndexOf(t) >= 0)
                besitzer = liste;
        if (!besitzer)
            besitzer = AktuellesProjekt->FindParent(t);
        if (!besitzer)
            return;
        // The undo state is saved after the owner is found and before anything changes, so a click
        // that deletes nothing leaves no undo step.
        SaveForUndo(Translate(QStringLiteral("Bemaßung löschen")));
        // Both tool pointers must let go of the object before it is freed, or the next move would
        // use freed memory.
        if (FAktivesMassobjekt == t)
            FAktivesMassobjekt = nullptr;
        if (FNeueMassKette == t)
            FNeueMassKette = nullptr;
        besitzer->RemoveAndFree(t);
        AktuellesProjekt->SetModified(true);
        SetupInspektorAnsicht();
        NeuZeichnenClick();
    });
}

// --- text ---

void TMassen::sbNeuenTextClick()
{
    // The button acts at once and has no lasting mode, so it is raised again even when no text can
    // be placed.
    sbNeuenText->setDown(false);
    if (!AktuellesProjekt)
        return;
    const bool detail = DetailansichtAktiv && GetDetailObjekt();
    TProjektAnsicht* ansicht = AktuellesProjekt->GetAktiveAnsicht();
    if (!ansicht && !detail)
        return;
    if (ansicht && ansicht->Typ == paSchnitt)
        ansicht->Refresh();
    auto text = std::make_unique<TCADText>();
    Canvas* messen = TextMessCanvasHook ? TextMessCanvasHook() : TextMessCanvas();
    const QRect r = Image1->rect();
    // The text's block in the middle of the drawing.
    const int x = r.width() / 2 - text->GetTextWidth(*messen) / 2;
    // The measured size is halved to centre the text: in a drawing of 800 by 600, a text of 100 by
    // 20 starts at (350, 290). That pixel is then mapped to the view plane.
    const int y = r.height() / 2 - text->GetTextHeight(*messen) / 2;
    text->SetPosition(PunktAufAnsichtsebene(x, y));
    if (BemassungAblegen(text.get()))
        text.release();
}

// --- spline ---

void TMassen::SpeedButton100Click()
{
    PushMouseFunction(SpeedButton100, Methode(this, &TMassen::MouseProcSplineDown),
                      Methode(this, &TMassen::MouseProcSplineMove), KeinUp, {}, {}, 0, {}, false);
    const TMouseFunction* oben = FMouseFunctions.GetTop();
    // Cleared before the checks, so that if the tool did not become active, MouseProcSplineDown
    // has no earlier spline to extend.
    FSpline = nullptr;
    if (!oben || !oben->MouseDown.Gleich(Methode(this, &TMassen::MouseProcSplineDown)) || !AktuellesProjekt
        || !AktuellesProjekt->Hilfslinien)
        return;
    // The spline joins the auxiliary lines while still empty and grows there click by click. The
    // list holds it from now on; FSpline just points to it.
    FSpline = new TSpline();
    AktuellesProjekt->Hilfslinien->Add(FSpline);
}

void TMassen::MouseProcSplineMove(int, int x, int y)
{
    PickObject(1, x, y, true);
}

void TMassen::MouseProcSplineDown(int, int shift, int x, int y)
{
    if (!(shift & ssLeft) || !AktuellesProjekt || !FSpline)
        return;
    WerkzeugSchutz("MouseProcSplineDown", [&] {
        if (auto* p = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, ZeichenRechteck(), x, y, TPickExtra{}))) {
            // As with chains, the spline gets its own point at the picked position. The project
            // counts as modified from the first point, not from choosing the tool.
            FSpline->AddPunkt(new TPunkt(p->GetPosition(), false));
            AktuellesProjekt->SetModified(true);
            Redraw(this, false);
        }
    });
}
