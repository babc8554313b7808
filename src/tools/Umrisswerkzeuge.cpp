// The outline tools beside their edge-by-edge dialogs: the free ground plan
// (walls with roof strips, solved at the end), the free flat roof's walls
// and free help lines. A corner comes from a click or from the dialog; the
// tool builds the edge from the dialog's last point to it.
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"

#include "building/Dach.h"
#include "building/Flachdach.h"
#include "cad/Flachdachwand.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/WinkelKreis.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"
#include "tools/FreierGrundriss.h"
#include "tools/ui/UmrissDialogeU.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>

#include <cmath>

namespace {

// Mouse-up handler for tools that act on the press alone; PushMouseFunction is still given a
// callable, so releasing the button does nothing.
void KeinUp(int, int, int, int) {}

QPoint Schirm(const RPunkt& p, const QRect& rect) { return TPunkt(p, true).ToScreen(rect); }

// Outline corners live in plan. A picked point may sit at any height, so its Z is dropped before
// it becomes the start or end of an edge.
RPunkt AufBoden(const RPunkt& p) { return {p.X, p.Y, 0}; }

// The foot of q on the line through l in the plan direction (degrees).
RPunkt FussAufRichtung(const RPunkt& l, double richtung, const RPunkt& q)
{
    // A second point one unit from l in the given direction is enough to define the line. The foot
    // therefore depends on the direction only, not on any typed length.
    return CalcLotfusspunkt(q, l, UmrissEndpunkt(l, 1, richtung));
}

// The hover prompts of both ground-plan variants.
const QString WandendpunktText =
    QStringLiteral("|Bitte klicke den nächsten Wandendpunkt in der Zeichnung an oder gib Richtung und Länge ein");
const QString GrundrissStartText =
    QStringLiteral("Startpunkt wählen|Bitte wähle einen Startpunkt für Deinen Gebäudegrundriß");

} // namespace

// Creates the buttons and connects each to its click handler. The two ground-plan handlers take a
// sender, because a refused finish has to press that button down again, so they are connected
// through lambdas that pass the button itself.
void TMassen::BuildUmrisswerkzeuge()
{
    SpeedButton59 = WerkzeugKnopf(gbKonstruktion, "SpeedButton59", QStringLiteral("FREIERGRUNDRISS"),
                                  QStringLiteral("Freier Grundriß|Gebäude Wand für Wand eingeben und ausmitteln"),
                                  QStringLiteral("FG"));
    connect(SpeedButton59, &QToolButton::clicked, this, [this] { SpeedButton59Click(SpeedButton59); });
    SpeedButton118 = WerkzeugKnopf(gbKonstruktion, "SpeedButton118", QStringLiteral("FREIERGRUNDRISS"),
                                   QStringLiteral("Freier Grundriß als Flachdach"), QStringLiteral("FF"));
    connect(SpeedButton118, &QToolButton::clicked, this, [this] { SpeedButton118Click(SpeedButton118); });
    SpeedButton67 = WerkzeugKnopf(gbKonstruktion, "SpeedButton67", QStringLiteral("HILFSLINIE"),
                                  QStringLiteral("Hilfslinie erzeugen"), QStringLiteral("HL"));
    connect(SpeedButton67, &QToolButton::clicked, this, &TMassen::SpeedButton67Click);
    SpeedButton70 = WerkzeugKnopf(gbHilfslinien, "SpeedButton70", QString(), QStringLiteral("Freie Hilfslinie"),
                                  QStringLiteral("FH"));
    connect(SpeedButton70, &QToolButton::clicked, this, &TMassen::SpeedButton70Click);
    SpeedButton68 = WerkzeugKnopf(gbHilfslinien, "SpeedButton68", QString(), QStringLiteral("Parallele Hilfslinie"),
                                  QStringLiteral("PH"));
    connect(SpeedButton68, &QToolButton::clicked, this, &TMassen::SpeedButton68Click);
    SpeedButton99 = WerkzeugKnopf(gbHilfslinien, "SpeedButton99", QString(),
                                  QStringLiteral("Parallele Hilfslinie in gegebener Ebene"), QStringLiteral("PE"));
    connect(SpeedButton99, &QToolButton::clicked, this, &TMassen::SpeedButton99Click);
    SpeedButton75 = WerkzeugKnopf(gbHilfslinien, "SpeedButton75", QString(),
                                  QStringLiteral("Hilfslinie an der Schnittgeraden zwischen zwei Flächenebenen"),
                                  QStringLiteral("SG"));
    connect(SpeedButton75, &QToolButton::clicked, this, &TMassen::SpeedButton75Click);
    SpeedButton94 = WerkzeugKnopf(gbHilfslinien, "SpeedButton94", QString(), QStringLiteral("Hilfslinie verlängern"),
                                  QStringLiteral("HV"));
    connect(SpeedButton94, &QToolButton::clicked, this, &TMassen::SpeedButton94Click);
}

// Ties the life of a tool to its dialog: once the dialog finishes, the tool is taken off the mouse
// stack. With this as context object the connection ends when the TMassen object is destroyed.
void TMassen::WerkzeugEndetMitDialog(QDialog& dialog, const TMausDownProc& down)
{
    // Queued: a tool change closes the dialog while it rebuilds the stack.
    connect(
        &dialog, &QDialog::finished, this,
        [this, down] {
            // By the time the queued call runs, another tool may already be on top. Without this
            // test the pop would take that one off instead.
            if (WerkzeugOben(down))
                PopMouseFunction();
        },
        Qt::QueuedConnection);
}

void TMassen::UmrissDialogZeigen(TUmrissDialog& dialog)
{
    QPoint ecke;
    // The dialog covers the inspector when that is visible, starting below its column header if
    // one is shown; otherwise it goes to the top left corner of the drawing.
    if (PageControl3 && PageControl3->isVisible() && Inspektor) {
        ecke = Inspektor->mapToGlobal(QPoint(0, 0));
        if (!Inspektor->isHeaderHidden())
            ecke.ry() += Inspektor->header()->height();
    } else {
        ecke = Image1->mapToGlobal(QPoint(0, 0));
    }
    RegistriereWerkzeugDialog(&dialog);
    dialog.move(ecke);
    dialog.show();
    // Focus comes last, on the visible dialog, so that a length can be typed at once.
    dialog.LaengeFokussieren();
}

// --- the free ground plan ---

bool TMassen::UmrissRichtungKlaeren(TCADBase* gebaeude, int schritt, TUmrissDialog* dialog, QObject* sender,
                                    const std::function<void()>& umdrehen)
{
    // Returns true when the caller may go on to solve: either the outline already runs clockwise
    // or umdrehen has just turned it. schritt is the stride through the building's children, 2 for
    // the ground plan, where an edge brings a wall and a strip, and 1 for the flat roof.
    if (!IsUmrissGegenUhrzeigersinn(gebaeude, schritt))
        return true;
    if (JournalMessageDlg(Translate(QStringLiteral("Freie Grundrisse müssen im Uhrzeigersinn eingegeben werden! Soll "
                                                   "ich für Dich die Reihenfolge umdrehen und dann ausmitteln?")),
                          TMsgDlgType::mtConfirmation, mbYesNo) != mrYes) {
        // The finish must not close the dialog; the tool's button stays pressed.
        if (dialog)
            dialog->Zustand.FOffenHalten = true;
        // The click that asked for the finish may have released the button. The cast yields null
        // for a null sender or another kind of object, and then nothing is pressed.
        if (auto* b = qobject_cast<TSpeedButton*>(sender))
            b->setDown(true);
        return false;
    }
    umdrehen();
    return true;
}

// Common start and stop of both outline tools. It returns true only if the tool is now on top and
// a new, empty building stands in the project; the caller then opens the dialog. On false the
// unused building dies with the unique_ptr.
bool TMassen::GrundrissWerkzeugSchalten(TSpeedButton* knopf, const TMausDownProc& down, TMausMoveProc move,
                                        TPunktProc punkt, const QString& undo, std::unique_ptr<TDach> neu,
                                        const QString& name)
{
    FUmrissBand.reset();
    PushMouseFunction(knopf, down, std::move(move), KeinUp, {}, std::move(punkt), 17,
                      {Feld(&TWerkzeugFelder::ErsteWand), Feld(&TWerkzeugFelder::NeuesGebaeude),
                       Feld(&TMassen::FFangPunkt)},
                      false);
    // Pushing does not have to leave the tool on top, for example when the click switches a
    // running tool off. Nothing may be created in that case, so this test stands before the undo
    // step and the new building.
    if (!WerkzeugOben(down)) {
        gbPunktfunktionen->SetEnabled(false);
        return false;
    }
    // The undo state is taken before the building is added, so undoing removes the whole outline,
    // not just its last wall.
    SaveForUndo(Translate(undo));
    // The point procedures record the first wall only while this is null, so a pointer left from
    // an earlier run has to go.
    Werkzeug.ErsteWand = nullptr;
    FFangPunkt = nullptr;
    Draufsicht1Click();
    gbPunktfunktionen->SetEnabled(true);
    neu->Name = Translate(name);
    // The project takes ownership with release(). The raw pointer must be fetched before that,
    // because afterwards the unique_ptr is empty; Werkzeug only refers to the building and does
    // not own it.
    Werkzeug.NeuesGebaeude = neu.get();
    AktuellesProjekt->Add(neu.release());
    return true;
}

void TMassen::GrundrissDialogStarten(TUmrissDialog& dialog, const TMausDownProc& down,
                                     void (TMassen::*zurueck)(TCADBase&, TCADBase*&, RPunkt&),
                                     std::function<void()> beenden)
{
    // Wires a dialog to its tool: typed corners go through the same point procedure as clicked
    // ones, and FangPunkt gives the dialog access to the snap point the tool sets. The raw pointer
    // d is held in a callback stored in the dialog itself.
    TUmrissDialog* d = &dialog;
    dialog.PunktLiefern = [this](const RPunkt& p) { SetMouseFunctionPunkt(p); };
    dialog.FangPunkt = &FFangPunkt;
    dialog.Zurueck = [this, d, zurueck] {
        if (auto* g = Werkzeug.NeuesGebaeude) {
            (this->*zurueck)(*g, Werkzeug.ErsteWand, d->Zustand.FLetzterPunkt);
            AktuellesProjekt->Refresh();
            SetupInspektor();
        }
    };
    dialog.Beenden = std::move(beenden);
    // Closed by Esc or its frame: the tool ends, the walls stay unsolved.
    WerkzeugEndetMitDialog(*d, down);
    UmrissDialogZeigen(dialog);
}

// Serves as start and as finish. The first click finds the tool not on top and just opens it; a
// click while it runs, or the dialog's finish through Beenden, solves the outline first and then
// lets GrundrissWerkzeugSchalten switch the tool off.
void TMassen::SpeedButton59Click(QObject* sender)
{
    AutoVerschneidenAus();
    const TMausDownProc down = Methode(this, &TMassen::MouseProcFreierGrundrissDown);
    auto* gebaeude = dynamic_cast<TDach*>(Werkzeug.NeuesGebaeude);
    // An edge adds two children, a wall and a strip, so more than 4 means at least three edges:
    // two edges give 4 and are not solved, three give 6. With fewer the tool still ends, but
    // without solving.
    if (WerkzeugOben(down) && gebaeude && gebaeude->Count() > 4) {
        // A refusal returns before the tool is switched, so the outline and the tool stay as they
        // are and the user can go on drawing.
        if (!UmrissRichtungKlaeren(gebaeude, 2, FreierGrundrissForm, sender, [this] { GrundrissUmdrehen(); }))
            return;
        BefehlSchutz(Translate(QStringLiteral("Freien Grundriß erzeugen")), [&] {
            FreienGrundrissAusmitteln(*gebaeude);
            NeuZeichnenClick();
        });
    }
    if (!GrundrissWerkzeugSchalten(SpeedButton59, down, Methode(this, &TMassen::MouseProcFreierGrundrissMove),
                                   Methode(this, &TMassen::MouseProcFreierGrundrissPunkt),
                                   QStringLiteral("Freien Grundriß erzeugen"), std::make_unique<TDach>(),
                                   QStringLiteral("Freier Grundriß")))
        return;
    auto* dialog = new TFreierGrundrissForm(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    FreierGrundrissForm = dialog;
    GrundrissDialogStarten(*dialog, down, &TMassen::WMGrundrissZurueck,
                           [this] { SpeedButton59Click(SpeedButton59); });
}

// Takes the corner from FKonstruktionspunkt. The first corner only becomes the start; each later
// one builds a wall with its roof strip from the dialog's last point and then becomes the last
// point itself. Corners A, B, C thus give the walls A-B and B-C.
void TMassen::MouseProcFreierGrundrissPunkt(QObject*)
{
    TFreierGrundrissForm* d = FreierGrundrissForm;
    auto* gebaeude = dynamic_cast<TDach*>(Werkzeug.NeuesGebaeude);
    if (!d || !gebaeude)
        return;
    const RPunkt p = FKonstruktionspunkt;
    if (!d->Zustand.HatStart()) {
        d->Zustand.FLetzterPunkt = AufBoden(p);
        return;
    }
    TFreieWandWerte werte;
    // The values are read afresh for each corner, so eave height, pitch and overhang can differ
    // from wall to wall.
    werte.Traufhoehe = StrToFloatAny(d->Edit2->text());
    werte.Neigung = StrToFloatAny(d->Dachneigung->currentText());
    werte.Ueberstand = StrToFloatAny(d->UeberStand->currentText());
    TFlaeche* strip = nullptr;
    TFlaeche* wand = FreieWandAnfuegen(*gebaeude, d->Zustand.FLetzterPunkt, p, werte, &strip);
    if (!Werkzeug.ErsteWand)
        Werkzeug.ErsteWand = wand;
    d->Zustand.FLetzterPunkt = AufBoden(p);
    gebaeude->SaveOriginalFlaechen();
    AktuellesProjekt->Refresh();
    SetupInspektor();
    // The old selection is cleared first, so that just the newest wall and its strip end up
    // marked.
    AktuellesProjekt->SetSelected(false);
    for (TFlaeche* f : {wand, strip}) {
        f->SetSelected(true);
        f->SetOption5(true);
    }
    Redraw(this, false);
}

// Turns the outline round by deleting it and drawing it again backwards through the point
// procedure. Walls P0-P1, P1-P2, P2-P3 come back as P3-P2, P2-P1, P1-P0, each with its own eave
// height, overhang and pitch.
void TMassen::GrundrissUmdrehen()
{
    TFreierGrundrissForm* d = FreierGrundrissForm;
    auto* gebaeude = dynamic_cast<TDach*>(Werkzeug.NeuesGebaeude);
    if (!d || !gebaeude)
        return;
    // The walls have to be read before the loop below frees them; the rebuild works from these
    // records alone.
    const std::vector<TFreieWandAufnahme> waende = FreieWaendeLesen(*gebaeude);
    const QString traufe = d->Edit2->text(), ueberstand = d->UeberStand->currentText(),
                  neigung = d->Dachneigung->currentText();
    AktuellesProjekt->SetSelected(false);
    // The snap point may belong to a wall that is about to be freed, so the pointer is dropped
    // first.
    FFangPunkt = nullptr;
    while (gebaeude->Count() > 0)
        gebaeude->RemoveAndFree(gebaeude->Child(gebaeude->Count() - 1));
    // The old first wall is gone. Null makes the point procedure store the first rebuilt wall in
    // its place.
    Werkzeug.ErsteWand = nullptr;
    {
        // Marks the dialog as being updated while the fields are filled by program. The old flag
        // comes back at the end of the block, after the user's own texts have been restored.
        const ScopedChange<bool> still(d->Zustand.FInAktualisierung, true);
        for (auto w = waende.rbegin(); w != waende.rend(); ++w) {
            d->Edit2->setText(FloatToStr(w->Werte.Traufhoehe));
            d->UeberStand->setEditText(FloatToStr(w->Werte.Ueberstand));
            d->Dachneigung->setEditText(FloatToStr(w->Werte.Neigung));
            // Start and end are swapped here: the old end B becomes the last point and the old
            // start A the new corner. Setting the last point for every wall also keeps the point
            // procedure from taking A as a mere start.
            d->Zustand.FLetzterPunkt = w->B;
            FKonstruktionspunkt = w->A;
            MouseProcFreierGrundrissPunkt(this);
        }
        d->Edit2->setText(traufe);
        d->UeberStand->setEditText(ueberstand);
        d->Dachneigung->setEditText(neigung);
    }
}

void TMassen::MouseProcFreierGrundrissDown(int button, int, int x, int y)
{
    if (button == mbLeft && FreierGrundrissForm)
        UmrissKlick(*FreierGrundrissForm, x, y, false);
}

void TMassen::MouseProcFreierGrundrissMove(int, int x, int y)
{
    if (FreierGrundrissForm)
        UmrissBewegung(*FreierGrundrissForm, x, y,
                       WandendpunktText, GrundrissStartText);
}

// --- the free flat roof ---

void TMassen::SpeedButton118Click(QObject* sender)
{
    AutoVerschneidenAus();
    const TMausDownProc down = Methode(this, &TMassen::MouseProcFlachdachGrundrissDown);
    auto* dach = dynamic_cast<TFlachDach*>(Werkzeug.NeuesGebaeude);
    // Here an edge is a single child, so more than 2 means at least three walls.
    if (WerkzeugOben(down) && dach && dach->Count() > 2) {
        if (!UmrissRichtungKlaeren(dach, 1, FlachDachForm, sender, [this] { DreheFlachdachUmriss(); }))
            return;
        BefehlSchutz(Translate(QStringLiteral("Flachdach erzeugen")), [&] {
            dach->Ausmitteln();
            NeuZeichnenClick();
        });
    }
    if (!GrundrissWerkzeugSchalten(SpeedButton118, down, Methode(this, &TMassen::MouseProcFlachdachGrundrissMove),
                                   Methode(this, &TMassen::MouseProcFlachdachGrundrissPunkt),
                                   QStringLiteral("Flachdach erzeugen"), std::make_unique<TFlachDach>(),
                                   QStringLiteral("Flachdach")))
        return;
    auto* dialog = new TFlachDachForm(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    FlachDachForm = dialog;
    GrundrissDialogStarten(*dialog, down, &TMassen::WMFlachdachZurueck,
                           [this] { SpeedButton118Click(SpeedButton118); });
}

// Reverses the flat roof's walls and then brings the tool's state in line with the new order:
// first wall, snap point and the dialog's last point.
void TMassen::DreheFlachdachUmriss()
{
    auto* dach = dynamic_cast<TFlachDach*>(Werkzeug.NeuesGebaeude);
    if (!dach)
        return;
    AktuellesProjekt->SetSelected(false);
    FFangPunkt = nullptr;
    TFlachdachwand* erste = FlachdachUmrissUmdrehen(*dach);
    Werkzeug.ErsteWand = erste;
    TFlachdachwand* letzte = nullptr;
    // Other kinds of children are passed over, so letzte is the last wall in child order, or null
    // if there is none.
    for (int i = 0; i < dach->Count(); ++i)
        if (auto* w = dynamic_cast<TFlachdachwand*>(dach->Child(i)))
            letzte = w;
    if (FlachDachForm && letzte && letzte->Count() > 0)
        if (auto* p = dynamic_cast<TPunkt*>(letzte->Child(0)))
            FlachDachForm->Zustand.FLetzterPunkt = {p->GetPosition().X, p->GetPosition().Y, 0};
    dach->SaveOriginalFlaechen();
    AktuellesProjekt->Refresh();
}

// --- the flat-roof variant's mouse procedures ---

void TMassen::MouseProcFlachdachGrundrissDown(int button, int, int x, int y)
{
    if (button == mbLeft && FlachDachForm)
        UmrissKlick(*FlachDachForm, x, y, false);
}

void TMassen::MouseProcFlachdachGrundrissMove(int, int x, int y)
{
    if (FlachDachForm)
        UmrissBewegung(*FlachDachForm, x, y,
                       WandendpunktText, GrundrissStartText);
}

// Works like the ground-plan version: the first corner is the start, each later one adds a wall.
// The edge settings are collected in a temporary wall that serves as the template for
// FlachdachWandAnfuegen.
void TMassen::MouseProcFlachdachGrundrissPunkt(QObject*)
{
    TFlachDachForm* d = FlachDachForm;
    auto* dach = dynamic_cast<TFlachDach*>(Werkzeug.NeuesGebaeude);
    if (!d || !dach)
        return;
    const RPunkt p = FKonstruktionspunkt;
    if (!d->Zustand.HatStart()) {
        d->Zustand.FLetzterPunkt = AufBoden(p);
        return;
    }
    // One deck height for the whole outline, from the first wall on.
    d->Edit2->setEnabled(false);
    const double deck = StrToFloatAny(d->Edit2->text());
    dach->SetOberkanteTragdecke(deck);
    TFlachdachwand vorlage;
    // A combo box without a selection reports -1. The clamp turns that into 0 and keeps the cast
    // within the values 0 to 3.
    vorlage.Wandtyp = TFlachdachWandTyp(std::clamp(d->cbKantentyp->currentIndex(), 0, 3));
    vorlage.Attikahoehe = StrToFloatAny(d->edAttikaHoehe->text());
    vorlage.Attikabreite = StrToFloatAny(d->edAttikaBreite->text());
    vorlage.SchenkelInnen = StrToFloatAny(d->edSchenkellaengeinnen->text());
    vorlage.SchenkelAussen = StrToFloatAny(d->edSchenkellaengeaussen->text());
    vorlage.Profilneigung = StrToFloatAny(d->edProfilneigung->text());
    vorlage.UeberstandSchenkelInnen = StrToFloatAny(d->edUeberstandSchenkelInnen->text());
    vorlage.UeberstandSchenkelAussen = StrToFloatAny(d->edUeberstandSchenkelAussen->text());
    vorlage.BreitederOrtgangBlende = StrToFloatAny(d->edBreitederOrtgangBlende->text());
    // Only the lower end is limited here: -1 for no selection becomes 0.
    vorlage.RinnenTyp = std::max(0, d->cbRinnenTyp->currentIndex());
    vorlage.RinnenGroesse = std::max(0, d->cbRinnengroesse->currentIndex());
    vorlage.Anschlusshoehe = StrToFloatAny(d->edAnschlusshoehe->text());
    vorlage.Wandhoehe = StrToFloatAny(d->edWandhoehe->text());
    vorlage.Randausbildung = d->GetRandausbildung() ? 1 : 0;
    vorlage.AttikahoeheBelag = d->GetAttikahoeheBelag();
    TFlachdachwand* wand = FlachdachWandAnfuegen(*dach, d->Zustand.FLetzterPunkt, p, vorlage, deck);
    if (!Werkzeug.ErsteWand)
        Werkzeug.ErsteWand = wand;
    d->Zustand.FLetzterPunkt = AufBoden(p);
    dach->SaveOriginalFlaechen();
    AktuellesProjekt->Refresh();
    SetupInspektor();
    AktuellesProjekt->SetSelected(false);
    wand->SetSelected(true);
    wand->SetOption5(true);
    Redraw(this, false);
}

// --- free help lines ---

void TMassen::SpeedButton70Click()
{
    const TMausDownProc down = Methode(this, &TMassen::MouseProcFreieHilfslinieDown);
    // Unlike the Feld entries, this one keeps no old value: it returns a function that empties the
    // start, the list of lines and the rubber band.
    TGeliehen linien = [this]() -> std::function<void()> {
        return [this] {
            FLinienStart.reset();
            FFreieLinien.clear();
            FUmrissBand.reset();
        };
    };
    PushMouseFunction(SpeedButton70, down, Methode(this, &TMassen::MouseProcFreieHilfslinieMove), KeinUp, {},
                      Methode(this, &TMassen::FreieHilfslinieSetzenPunkt), 27, {linien, Feld(&TMassen::FFangPunkt)},
                      true);
    // If the push has not left the tool on top, no undo step is saved and no dialog is opened.
    if (!WerkzeugOben(down))
        return;
    SaveForUndo(Translate(QStringLiteral("Freie HilfsLinie erzeugen")));
    gbPunktfunktionen->SetEnabled(true);
    FLinienStart.reset();
    FFreieLinien.clear();
    FFangPunkt = nullptr;
    auto* dialog = new TFreieHilfslinieForm(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    FreieHilfslinieForm = dialog;
    dialog->PunktLiefern = [this, dialog](const RPunkt& p) {
        // A line typed from a start the tool has not seen yet starts there.
        if (!FLinienStart && dialog->Zustand.HatStart())
            FLinienStart = dialog->Zustand.FLetzterPunkt;
        SetMouseFunctionPunkt(p);
    };
    dialog->FangPunkt = &FFangPunkt;
    // "Letzte löschen": the last line of this run goes; the next starts where it did.
    dialog->Zurueck = [this, dialog] {
        while (!FFreieLinien.empty()) {
            THilfslinie* l = FFreieLinien.back();
            FFreieLinien.pop_back();
            // A line of this run may have been removed from the project by other means. The
            // pointer is looked up in the list before it is used, and one that is no longer there
            // is skipped in favour of the line before it.
            if (!AktuellesProjekt || AktuellesProjekt->Hilfslinien->IndexOf(l) < 0)
                continue;
            // The start has to be copied before the line is freed. With lines A-B and B-C,
            // removing B-C makes B the start again, both for the tool and for the dialog.
            const RPunkt anfang = l->Anfang ? l->Anfang->GetPosition() : KeinPunkt;
            AktuellesProjekt->Hilfslinien->RemoveAndFree(l);
            FLinienStart = anfang;
            dialog->Zustand.FLetzterPunkt = anfang;
            break;
        }
        NeuZeichnenClick();
    };
    // Closing finishes the dialog, and WerkzeugEndetMitDialog then takes the tool off the stack.
    dialog->Beenden = [dialog] { dialog->close(); };
    // Closing the dialog ends the tool.
    WerkzeugEndetMitDialog(*dialog, down);
    UmrissDialogZeigen(*dialog);
}

// The first point only opens a line; each further one closes it and starts the next there, so A,
// B, C give A-B and B-C. Unlike the outlines, the height of the point is kept.
void TMassen::FreieHilfslinieSetzenPunkt(QObject*)
{
    if (!AktuellesProjekt)
        return;
    const RPunkt p = FKonstruktionspunkt;
    if (!FLinienStart) {
        FLinienStart = p;
        return;
    }
    auto* linie = new THilfslinie(*FLinienStart, p);
    AktuellesProjekt->Hilfslinien->Add(linie);
    // A second list of plain pointers, in drawing order, from which the dialog's step back takes
    // the newest line.
    FFreieLinien.push_back(linie);
    FLinienStart = p;
    NeuZeichnenClick();
}

void TMassen::MouseProcFreieHilfslinieDown(int button, int, int x, int y)
{
    if (button == mbLeft && FreieHilfslinieForm)
        UmrissKlick(*FreieHilfslinieForm, x, y, true);
}

void TMassen::MouseProcFreieHilfslinieMove(int, int x, int y)
{
    if (!FreieHilfslinieForm)
        return;
    // The point procedure moves only FLinienStart, so the dialog's last point is brought up to
    // date here, before the band is drawn from it.
    if (FLinienStart)
        FreieHilfslinieForm->Zustand.FLetzterPunkt = *FLinienStart;
    UmrissBewegung(*FreieHilfslinieForm, x, y,
                   QStringLiteral("Endpunkt wählen|Bitte klicke den nächsten Linienendpunkt in der Zeichnung an oder "
                                  "gib Richtung und Länge ein"),
                   QStringLiteral("Startpunkt wählen|Bitte wähle einen Startpunkt für Deine Hilfslinie"));
}

// --- the shared click and hover ---

void TMassen::UmrissKlick(TUmrissDialog& d, int x, int y, bool hilfslinie, TFlaeche* detail)
{
    if (!AktuellesProjekt)
        return;
    FLetzteMausPos = QPoint(x, y);
    TUmrissZustand& z = d.Zustand;
    TCADBase* suche = detail ? static_cast<TCADBase*>(detail) : AktuellesProjekt;
    auto* q = dynamic_cast<TPunkt*>(suche->FindAt(1, ZeichenRechteck(), x, y, TPickExtra{}));
    // The band's values for what the user did not type; the typed texts come back.
    auto mitBand = [&](bool laengeAusBand) {
        const TUmrissDialog::TGemerkt g = d.Merken();
        // The band gives the length to three decimals and the direction in whole degrees, so a
        // band at 89.6 degrees is built at 90. Values marked as typed go in unrounded by this
        // code, and Zurueckstellen then puts back the earlier texts.
        d.Setzen(laengeAusBand && !z.FLaengeGesetzt ? Format(QStringLiteral("%.3f"), {FGummibandLaenge}) : g.laenge,
                 z.FRichtungGesetzt ? g.richtung : std::nearbyint(FGummibandWinkel));
        d.BitBtn1Click();
        d.Zurueckstellen(g);
    };
    if (q) {
        const RPunkt qp = q->GetPosition();
        if (!z.HatStart()) {
            // An outline only needs its start stored in the dialog. A help line must also pass
            // through its point procedure, which keeps a start of its own in FLinienStart.
            if (!hilfslinie) {
                z.FLetzterPunkt = AufBoden(qp);
                return;
            }
            z.FLetzterPunkt = qp;
            SetMouseFunctionPunkt(qp);
            d.update();
            return;
        }
        if (z.FRichtungGesetzt) {
            // With the direction fixed, the snapped point decides only how far to go. From (0,0)
            // along the X axis, a click on (4,3) ends the edge at (4,0).
            const RPunkt fuss = FussAufRichtung(z.FLetzterPunkt, d.Richtung(), qp);
            // Without a start the point procedure would take the foot as the beginning of a line
            // instead of its end.
            if (hilfslinie && !FLinienStart)
                FLinienStart = z.FLetzterPunkt;
            SetMouseFunctionPunkt(fuss);
            // Must follow the call above: the outline's point procedure still reads the old last
            // point as the start of its edge.
            z.FLetzterPunkt = fuss;
            z.FLaengeGesetzt = false;
            z.FRichtungGesetzt = false;
            if (hilfslinie) {
                FFangPunkt = nullptr;
                d.update();
                return;
            }
        } else if (z.FLaengeGesetzt) {
            // The typed length stays and the snapped point supplies just the direction, by way of
            // the band angle from the last mouse move.
            mitBand(false);
            FFangPunkt = nullptr;
        } else {
            // The snap point has to be set before the button's action runs, since the dialog
            // reaches it through its FangPunkt pointer.
            FFangPunkt = q;
            d.BitBtn1Click();
        }
    } else if (z.HatStart()) {
        FFangPunkt = nullptr;
        mitBand(true);
    } else if (detail) {
        // The first corner: the point procedure makes it the start.
        const RPunkt p = PunktAufAnsichtsebene(x, y);
        d.activateWindow();
        SetMouseFunctionPunkt({p.X, p.Y, 0});
        return;
    } else {
        const RPunkt boden = BodenpunktUnterMaus(x, y);
        z.FLetzterPunkt = AufBoden(boden);
        if (hilfslinie)
            SetMouseFunctionPunkt(z.FLetzterPunkt);
        d.update();
        return;
    }
    // Help lines: without W the next click begins a separate line.
    if (hilfslinie && !Image1->TasteGehalten(Qt::Key_W)) {
        FLinienStart.reset();
        z.FLetzterPunkt.X = -1e13;
    }
}

// Draws the rubber band and shows its measures. The length and angle it leaves in FGummibandLaenge
// and FGummibandWinkel are what UmrissKlick builds from when nothing was typed.
void TMassen::UmrissBewegung(TUmrissDialog& d, int x, int y, const QString& mitStart, const QString& ohneStart,
                             TFlaeche* detail)
{
    if (!AktuellesProjekt)
        return;
    PickObject(1, x, y, true);
    const TUmrissZustand& z = d.Zustand;
    Aufforderung(z.HatStart() ? mitStart : ohneStart);
    if (!z.HatStart()) {
        // Repaints only if a band was showing, so moving the mouse before the first corner costs
        // no redraw here.
        if (FUmrissBand) {
            FUmrissBand.reset();
            Image1->update();
        }
        return;
    }
    // The detail face's flat frame is drawn in the detail rectangle.
    const QRect rect = detail ? DetailRechteck : ZeichenRechteck();
    const RPunkt l = z.FLetzterPunkt;
    const QPoint sl = Schirm(l, rect);
    QPoint m(x, y);
    TCADBase* suche = detail ? static_cast<TCADBase*>(detail) : AktuellesProjekt;
    auto* punkt = dynamic_cast<TPunkt*>(suche->FindAt(1, ZeichenRechteck(), x, y, TPickExtra{}));
    RPunkt ziel;
    if (punkt) {
        ziel = AufBoden(punkt->GetPosition());
        m = Schirm(ziel, rect);
    }
    if (z.FRichtungGesetzt) {
        // The mouse onto the typed direction, on the screen.
        const QPoint sr = Schirm(UmrissEndpunkt(l, 1, d.Richtung()), rect);
        const double dx = sr.x() - sl.x(), dy = sr.y() - sl.y(), nn = dx * dx + dy * dy;
        // The two points can fall on the same pixel when the view is very small; the mouse
        // position is then kept instead of dividing by zero.
        if (nn > 0) {
            // Perpendicular projection in pixels. With the start at (100,100), the direction point
            // at (110,100) and the mouse at (150,130), nn is 100 and t is 5, which puts the band's
            // end at (150,100).
            const double t = ((m.x() - sl.x()) * dx + (m.y() - sl.y()) * dy) / nn;
            m = QPoint(int(std::nearbyint(sl.x() + t * dx)), int(std::nearbyint(sl.y() + t * dy)));
        }
        FGummibandWinkel = d.Richtung();
    } else {
        FGummibandWinkel = GummibandRichtung(sl, m);
    }
    const double richtung = z.FRichtungGesetzt ? d.Richtung() : FGummibandWinkel;
    // A typed length wins over mouse and snap point, and the band's end is recomputed from it so
    // that the drawing matches the number.
    if (z.FLaengeGesetzt) {
        FGummibandLaenge = d.Laenge();
        m = Schirm(UmrissEndpunkt(l, FGummibandLaenge, richtung), rect);
    } else if (punkt) {
        if (z.FRichtungGesetzt)
            ziel = FussAufRichtung(l, richtung, ziel);
        // Measured in the model rather than in pixels, so a snapped length carries no screen
        // rounding. The start is flattened so that its height does not add to the length.
        FGummibandLaenge = CalcAbstand(AufBoden(l), ziel);
    } else if (DrawFaktor != 0 && ZoomFaktor != 0) {
        // Converts pixels back to model length: 300 pixels at a DrawFaktor of 50 and a ZoomFaktor
        // of 2 give 3. The condition above rules out a division by zero; the dialog's length
        // stands in otherwise.
        FGummibandLaenge = std::hypot(m.x() - sl.x(), m.y() - sl.y()) / DrawFaktor / ZoomFaktor;
    } else {
        FGummibandLaenge = d.Laenge();
    }
    // Replaces the prompt set at the top with the current measures, for example 3.250m (90°).
    Aufforderung(Format(QStringLiteral("%.3fm (%.0f°)"), {FGummibandLaenge, FGummibandWinkel}));
    FUmrissBand = QLine(sl, m);
    Image1->update();
}
