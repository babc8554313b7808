// The mouse-function stack of the main window: push and pop of the tools,
// the construction point and its hand-over, picking under the mouse and the
// dispatchers of the detail view.
#include "app/MausFunktionen.h"

#include "app/MassenCursors.h"
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"
#include "building/Dach.h"
#include "building/Gaube.h"
#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "foundation/ui/HintDlgs.h"
#include "foundation/Languages.h"
#include "foundation/cadfunctions.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"
#include "roofparts/Flachdachsystem.h"
#include "roofparts/Notueberlauf.h"

#include <QAbstractButton>
#include <QApplication>
#include <QToolTip>
#include <cmath>

// --- the function and its list ---------------------------------------------------------

void TNeuPunkt::Paint(const QRect& rect, Canvas& canvas)
{
    // The canvas is shared with whatever paints next, so both colours are remembered here and put
    // back at the end.
    const TColor stift = canvas.Pen.Color, pinsel = canvas.Brush.Color;
    const QPoint p = ToScreen(rect);
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clBlack;
    // Five pixels to each side of the centre: a corner at (100, 50) spans 95 to 105 across and 45
    // to 55 down.
    canvas.Rectangle(p.x() - 5, p.y() - 5, p.x() + 5, p.y() + 5);
    canvas.Pen.Color = stift;
    canvas.Brush.Color = pinsel;
}

TMouseFunction::TMouseFunction(TMausDownProc mouseDown, TMausMoveProc mouseMove, TMausUpProc mouseUp,
                               TEndeProc endeProc, TPunktProc punktProc, qint32 cursor, QAbstractButton* button,
                               bool punktfunktionenAktiv, bool hilfslinienAktiv,
                               const std::vector<TGeliehen>& variablen, TTastenProc keyDown, TTastenProc keyUp)
    : MouseDown(std::move(mouseDown)), MouseMove(std::move(mouseMove)), MouseUp(std::move(mouseUp)),
      EndeProc(std::move(endeProc)), PunktProc(std::move(punktProc)), KeyDown(std::move(keyDown)),
      KeyUp(std::move(keyUp)), Cursor(cursor), Button(button), PunktfunktionenAktiv(punktfunktionenAktiv),
      HilfslinienAktiv(hilfslinienAktiv)
{
    Werte.reserve(variablen.size());
    // Calling an entry reads the borrowed field now and yields the step that writes the value back
    // later. Empty entries are skipped, so Werte may be shorter than the list passed in.
    for (const TGeliehen& v : variablen)
        if (v)
            Werte.push_back(v());
}

TMouseFunction::~TMouseFunction() = default;

// Null when the button is gone, was never given, or is of another kind than TSpeedButton.
QAbstractButton* TMouseFunction::GetSpeedButton() const
{
    return qobject_cast<TSpeedButton*>(Button.data());
}

// The steps stay in Werte, so a second call would write the old values again. PopMouseFunction
// runs it once for the entry it removes.
void TMouseFunction::WerteZurueck()
{
    for (const auto& zurueck : Werte)
        zurueck();
}

void TMouseFunction::DialogeSchliessen()
{
    // Taken first: a window's close handler may end the tool again.
    auto dialoge = std::move(Dialoge);
    // A moved-from vector is only valid, not surely empty; clear() makes certain that a nested
    // call finds nothing to close.
    Dialoge.clear();
    for (const QPointer<QWidget>& d : dialoge)
        if (d)
            d->close();
}

// Hands the ownership to the caller; null on an empty stack.
std::shared_ptr<TMouseFunction> TMouseFunctionList::TakeTop()
{
    if (m_items.empty())
        return nullptr;
    // Moved out first, because pop_back destroys the slot and with it perhaps the last reference
    // to the entry.
    auto top = std::move(m_items.back());
    m_items.pop_back();
    return top;
}

// --- push and pop -------------------------------------------------------------------------

namespace {

// Null and buttons of another class fall through the cast, so callers can pass the guarded button
// of a function unchecked.
void Hochstellen(QAbstractButton* button)
{
    if (auto* b = qobject_cast<TSpeedButton*>(button))
        b->setDown(false);
}

} // namespace

// Registers the down procedure by which a tool is recognised. Invalid ids are refused and a
// repeated registration adds no second entry.
void TMassen::ErlaubeInDetailansicht(const TProcId& mouseDown)
{
    if (mouseDown.Gueltig() && !InDetailansichtErlaubt(mouseDown))
        m_detailErlaubt.push_back(mouseDown);
}

// A tool that is not registered answers false, and PushMouseFunction then leaves the detail view
// before it installs it.
bool TMassen::InDetailansichtErlaubt(const TProcId& mouseDown) const
{
    for (const TProcId& id : m_detailErlaubt)
        if (id == mouseDown)
            return true;
    return false;
}

// Pops solar tools from the top and stops at the first other tool; a solar tool lying beneath that
// one stays on the stack.
void TMassen::EndSolarMouseFunctions()
{
    // The solar placement tools come with the covering feature buttons; the
    // guard keeps their end procedures from ending each other.
    if (m_inEndSolar)
        return;
    // PopMouseFunction raises the same flag around an end procedure. If that procedure comes back
    // here, it returns at once instead of popping a second tool.
    const ScopedChange<bool> guard(m_inEndSolar, true);
    const ScopedChange<bool> endet(FSolarEndet, true);
    while (const TMouseFunction* oben = FMouseFunctions.GetTop()) {
        if (!IstSolarWerkzeug(*oben))
            break;
        PopMouseFunction();
    }
}

// Starts a tool. With behalten the running tools wait beneath it and resume when it is popped;
// without it they are dropped first. The borrowed fields are read when the entry is built, thus
// after the old tools are gone and after a possible change of view.
void TMassen::PushMouseFunction(QAbstractButton* button, TMausDownProc mouseDown, TMausMoveProc mouseMove,
                                TMausUpProc mouseUp, TEndeProc endeProc, TPunktProc punktProc, qint32 cursor,
                                const std::vector<TGeliehen>& variablen, bool behalten, TTastenProc keyDown,
                                TTastenProc keyUp)
{
    // Starting the tool that is already on top ends it, so a button works as a switch: the first
    // click on SpeedButton25 pushes the zoom tool, the second arrives here and pops it.
    if (TMouseFunction* top = FMouseFunctions.GetTop(); top && top->MouseDown.Gleich(mouseDown)) {
        PopMouseFunction();
        return;
    }
    if (!behalten) {
        // Dropped without their end procedures; their fields stay as they are.
        const bool liefen = FMouseFunctions.Count() > 0;
        // Buttons are raised and windows closed while the entries still exist. Count and entry are
        // read anew in each round, and f is not touched after its windows have closed, since a
        // close handler may change the stack.
        for (int i = 0; i < FMouseFunctions.Count(); ++i) {
            TMouseFunction* f = FMouseFunctions.GetItem(i);
            Hochstellen(f->Button);
            f->DialogeSchliessen();
        }
        FMouseFunctions.Clear();
        // Their prompts go with them: the status line must not show a tool
        // running that has ended. The new tool sets its own.
        if (liefen) {
            Image1->setToolTip(QString());
            AppHint(QString());
        }
    }
    PickSperre = false;
    // This comes before the new function is added: EndSolarMouseFunctions pops from the top and
    // must meet only the older tools.
    if (DetailansichtAktiv && !InDetailansichtErlaubt(mouseDown.Id())) {
        if (SpeedButton87) {
            // Left as its button leaves it: the bars, the view and the pages of the model come back.
            SpeedButton87->setChecked(false);
            // setChecked does not emit clicked, so the handler has to be called by hand.
            SpeedButton87Click();
        } else {
            EndSolarMouseFunctions();
            DetailansichtAktiv = false;
            gbDachsystemteile->SetEnabled(false);
            Redraw(this, false);
        }
    }
    // The procedures are moved away here; every test on mouseDown has to stand above this line.
    // The highlight states of the two bars are recorded as they are before the new tool changes
    // them, for PopMouseFunction to restore.
    auto f = std::make_shared<TMouseFunction>(std::move(mouseDown), std::move(mouseMove), std::move(mouseUp),
                                              std::move(endeProc), std::move(punktProc), cursor, button,
                                              gbPunktfunktionen->IsHighlighted(), gbHilfslinien->IsHighlighted(),
                                              variablen, std::move(keyDown), std::move(keyUp));
    FMouseFunctions.Add(std::move(f));
    InstalliereTop();
    FMouseButton = FMouseFunctions.GetTop()->Button;
}

// Makes the top entry the one the mouse events reach, by copying its procedures into the window's
// fields. Needs a non-empty stack. It serves a fresh push as well as the return to the tool
// beneath after a pop.
void TMassen::InstalliereTop()
{
    TMouseFunction* top = FMouseFunctions.GetTop();
    FMouseDownProc = top->MouseDown;
    FMouseMoveProc = top->MouseMove;
    FMouseUpProc = top->MouseUp;
    // A function without a point procedure leaves the installed one in place; the field is emptied
    // when the last tool is popped.
    if (top->PunktProc)
        FPunktProc = top->PunktProc;
    FMouseCursor = top->Cursor;
    Image1->setCursor(ScreenCursor(quint16(top->Cursor)));
    if (auto* b = qobject_cast<TSpeedButton*>(top->Button.data()))
        b->setDown(true);
    // The cursor number doubles as the help context: the zoom tool with cursor 3 also sets help
    // context 3.
    setProperty("HelpContext", top->Cursor);
}

// Ends the top tool: its end procedure runs first, while its fields are still in use, then bars
// and fields go back to their state at the push, and at last the entry leaves the stack. On an
// empty stack only the idle state is set up again.
void TMassen::PopMouseFunction()
{
    // The shared pointer keeps the entry alive even if its end procedure takes it off the stack.
    if (std::shared_ptr<TMouseFunction> top = FMouseFunctions.TopHalten()) {
        if (top->EndeProc && !top->Endet) {
            // Set before the call. If the end procedure pops, the inner call skips it, restores
            // the fields and removes the entry; back here the top is another one and the block
            // below is passed over.
            top->Endet = true;
            const ScopedChange<bool> guard(m_inEndSolar, true);
            top->EndeProc(top.get());
        }
        // The end procedure may have ended the tool itself.
        if (FMouseFunctions.GetTop() == top.get()) {
            Hochstellen(top->Button);
            gbPunktfunktionen->SetEnabled(top->PunktfunktionenAktiv);
            gbHilfslinien->SetEnabled(top->HilfslinienAktiv);
            // The fields must be back before WerkzeugFelderPruefen looks at them, otherwise it
            // would check the values of the ending tool.
            top->WerteZurueck();
            // A value kept from the push may point at what left the model since.
            WerkzeugFelderPruefen();
            // The returned pointer is dropped on purpose; the local one still holds the entry for
            // the closing of its windows.
            FMouseFunctions.TakeTop();
            top->DialogeSchliessen();
        }
    }
    if (FMouseFunctions.GetTop()) {
        InstalliereTop();
    } else {
        // Nothing runs any more: the procedures are emptied, the arrow of cursor number 1 returns
        // and the prompt is wiped from tool tip and status line.
        gbPunktfunktionen->SetEnabled(false);
        gbHilfslinien->SetEnabled(false);
        FMouseDownProc = {};
        FMouseMoveProc = {};
        FMouseUpProc = {};
        FPunktProc = {};
        Darstellung = 0;
        FMouseCursor = 1;
        Image1->setCursor(ScreenCursor(1));
        Image1->setToolTip(QString());
        AppHint(QString());
        // Tools may have moved the selection; in the detail view it goes back to the object shown
        // there.
        if (DetailansichtAktiv && GetDetailObjekt() && AktuellesProjekt) {
            AktuellesProjekt->SetSelected(false);
            GetDetailObjekt()->SetSelected(true);
        }
        DetailTiefpunkteAktualisieren();
    }
    Redraw(this, false);
    // Shown last, because the idle branch above empties the status line. Cleared afterwards, so
    // the message appears once.
    if (!FNachMeldung.isEmpty()) {
        AppHint(FNachMeldung);
        FNachMeldung.clear();
    }
}

// Ties the window to the tool on top, which closes it when it goes. Without a running tool nothing
// is recorded and the window stays independent.
void TMassen::RegistriereWerkzeugDialog(QWidget* dialog)
{
    if (TMouseFunction* top = FMouseFunctions.GetTop(); top && dialog)
        top->Dialoge.emplace_back(dialog);
}

// --- the construction point -----------------------------------------------------------

void TMassen::SetMouseFunctionPunkt(const RPunkt& p)
{
    // Stored before the call, since the point procedure is given only a sender and has to fetch
    // the point from this field.
    FKonstruktionspunkt = p;
    if (FPunktProc)
        FPunktProc(this);
}

// Passes a point from the top tool to one waiting beneath it. With fewer than two functions there
// is nobody to receive it.
void TMassen::PunktAnAufrufer(const RPunkt& p)
{
    if (FMouseFunctions.Count() < 2)
        return;
    PunktUnterhalb(FMouseFunctions.Count() - 1, p);
}

// Looks downwards from index - 1 for the first function with a point procedure and calls that one
// alone. With index 2, entry 1 without a procedure and entry 0 with one, entry 0 gets the point.
void TMassen::PunktUnterhalb(int index, const RPunkt& p)
{
    const RPunkt alt = FKonstruktionspunkt;
    // The receiver reads the point from the field, so it is lent for the call and the former value
    // is put back below.
    FKonstruktionspunkt = p;
    for (int i = index - 1; i >= 0; --i) {
        TMouseFunction* f = FMouseFunctions.GetItem(i);
        if (f && f->PunktProc) {
            // The procedure may pop functions; keep what it needs by value.
            const TPunktProc proc = f->PunktProc;
            proc(f->Button.data());
            break;
        }
    }
    FKonstruktionspunkt = alt;
}

// --- picking ----------------------------------------------------------------------------

TCADBase* TMassen::PickObject(quint8 art, int x, int y, bool fixierteErlaubt)
{
    // Answers an object only when this call has newly selected it. Null covers the other cases:
    // nothing hit, the same hit as last time, a hit already selected, or a fixed one that is not
    // allowed.
    if (!AktuellesProjekt)
        return nullptr;
    const QRect rect = ZeichenRechteck();
    TCADBase* gefunden = nullptr;
    if (DetailansichtAktiv) {
        TCADBase* detail = GetDetailObjekt();
        if (!detail)
            return nullptr;
        gefunden = detail->FindAt(art, rect, x, y, TPickExtra{});
    } else {
        gefunden = AktuellesProjekt->FindAt(art, rect, x, y, TPickExtra{});
    }
    // While the mouse stays on one object, neither selection nor picture is touched again.
    if (gefunden && gefunden == FLetztesPickObjekt)
        return nullptr;
    TCADBase* ergebnis = nullptr;
    // A hit that is already selected or fixed leaves the selection as it is; only a miss clears
    // it.
    if (gefunden && !gefunden->Selected && (fixierteErlaubt || !gefunden->IsFixiert())) {
        AktuellesProjekt->SetSelected(false);
        gefunden->SetSelected(true);
        ergebnis = gefunden;
    } else if (!gefunden) {
        AktuellesProjekt->SetSelected(false);
    }
    // Remembered even when the hit was refused, so the next call on the same object ends early.
    FLetztesPickObjekt = gefunden;
    // Before the repaint: in the detail view a hit may be a corner of the
    // face's flat copy, which painting lays anew.
    ShowFangKreis(ergebnis, rect);
    if (ergebnis && DetailansichtAktiv)
        Image1Paint();
    else if (ergebnis || !gefunden)
        Redraw(this, false);
    return ergebnis;
}

namespace {
// The eye of the view state now, as the project painting places it.
RPunkt augeDerSicht()
{
    // The eye starts 10000 above the centre of the view's box and is turned about that centre,
    // with the angles converted from degrees. A box from (0, 0, 0) to (10, 8, 6) has the centre
    // (5, 4, 3); with both angles 0 the eye is at (5, 4, 10000).
    const RPunkt c{(SichtMin.X + SichtMax.X) / 2, (SichtMin.Y + SichtMax.Y) / 2, (SichtMin.Z + SichtMax.Z) / 2};
    return DrehePosition({c.X, c.Y, 10000.0}, c, -SichtAlpha * M_PI / 180.0, 0, SichtGamma * M_PI / 180.0);
}
} // namespace

RPunkt TMassen::BodenpunktUnterMaus(int x, int y)
{
    if (!AktuellesProjekt)
        return {};
    // Augpunkt is shared with the painting. It is set to the eye of the current view for this
    // calculation and gets its old value back on return.
    const ScopedChange<RPunkt> auge(Augpunkt, augeDerSicht());
    return BodenpunktUnter(*AktuellesProjekt, ZeichenRechteck(), x, y);
}

RPunkt TMassen::EbenenpunktUnterMaus(TFlaeche& ebene, int x, int y)
{
    // Lent in the same way as in BodenpunktUnterMaus, so the screen point is traced back from the
    // current view.
    const ScopedChange<RPunkt> auge(Augpunkt, augeDerSicht());
    RPunkt ziel;
    ebene.BildschirmZuWelt(ziel, ZeichenRechteck(), x, y);
    return ziel;
}

// --- the detail-view dispatchers --------------------------------------------------------

void TMassen::HandleMouseDown(int button, int shift, int x, int y)
{
    // One press at a time: a second button is ignored until HandleMouseUp has cleared the flag.
    if (FMausGedrueckt)
        return;
    FMausGedrueckt = true;
    FMausDownPos = FLetzteMausPos = QPoint(x, y);
    const int tasten = shift & (ssShift | ssAlt | ssCtrl);
    if (button == mbLeft) {
        // Tested before Shift and Alt, because Ctrl+Alt also contains Alt and would otherwise end
        // up with the roof system.
        if ((tasten & (ssCtrl | ssAlt)) == (ssCtrl | ssAlt))
            MouseProcAnsichtSchiebenDown(button, shift, x, y);
        else if (tasten & ssShift)
            MouseProcZoomRechteckDown(button, shift, x, y);
        else if (tasten & ssAlt)
            DachsystemMouseDown(button, shift, x, y);
        else if (FMouseDownProc)
            FMouseDownProc(button, shift, x, y);
        // The procedure may return after the button has long been up, for instance when a modal
        // dialog took the release. Left set, the flag would swallow the next press.
        if (!(QApplication::mouseButtons() & Qt::LeftButton))
            FMausGedrueckt = false;
    } else if (button == mbRight) {
        auto* flaeche = dynamic_cast<TFlaeche*>(GetDetailObjekt());
        // The placing tool, still without a part or a reference, keeps running
        // for the dialog of a gully or overflow.
        const bool platzierenWartet = WerkzeugOben(Methode(this, &TMassen::MouseProcDachsystemPlatzierenDown))
                                      && !DS.Neu && (!DSTeil || !DS.Bezugspunkt);
        TCADBase* teil = flaeche && platzierenWartet ? flaeche->FindAt(17, ZeichenRechteck(), x, y, TPickExtra{})
                                                     : nullptr;
        // Over a face with no tool running, or over a gully or overflow while the placing tool
        // waits, the click is only noted; HandleMouseUp opens the editing. In the other cases the
        // right button ends the top tool.
        if (flaeche && (!FMouseDownProc || dynamic_cast<TGully*>(teil) || dynamic_cast<TNotueberlauf*>(teil)))
            FEntwaesserungsteilKlick = true;
        else
            PopMouseFunction();
    }
}

void TMassen::HandleMouseMove(int shift, int x, int y)
{
    // Drops a move that arrives while an earlier one is still being handled, as happens when a
    // procedure lets events run.
    if (FInMouseMove)
        return;
    const ScopedChange<bool> guard(FInMouseMove, true);
    const int ohne = shift;
    QString hinweis = Image1->toolTip();
    // The whole state is compared, including the held left button; with a further key pressed the
    // move goes to the tool instead.
    if (ohne == (ssCtrl | ssAlt | ssLeft))
        MouseProcAnsichtSchiebenMove(shift, x, y);
    else if (ohne == (ssShift | ssLeft))
        MouseProcZoomRechteckMove(shift, x, y);
    else if (ohne == (ssAlt | ssLeft))
        MouseProcDachsystemMove(shift, x, y);
    else if (FMouseMoveProc) {
        FMouseMoveProc(shift, x, y);
        // The tool's prompt stays.
        hinweis = Image1->toolTip();
    } else if (!(shift & (ssLeft | ssRight | ssMiddle))) {
        // Without a tool and without a held button the hint is built afresh: the part under the
        // mouse first, then the text of the hook on a line of its own.
        hinweis.clear();
        if (TCADBase* detail = GetDetailObjekt())
            if (TCADBase* t = detail->FindAt(0, ZeichenRechteck(), x, y, TPickExtra{}))
                t->GetHint(hinweis, 0, false);
        if (GefaelleInfoHook) {
            QString g;
            GefaelleInfoHook(g, x, y);
            if (!g.isEmpty())
                hinweis = hinweis.isEmpty() ? g : hinweis + QStringLiteral("\r\n") + g;
        }
    }
    if (shift & (ssLeft | ssRight | ssMiddle))
        return;
    // Tool tip and status bar are renewed only if the text or the position differs from last time.
    if (hinweis != Image1->toolTip() || QPoint(x, y) != FLetzteMausPos) {
        Image1->setToolTip(hinweis);
        StatusBar1DrawPanel();
        FLetzteMausPos = QPoint(x, y);
    }
}

void TMassen::HandleMouseUp(int button, int shift, int x, int y)
{
    // A release without a recorded press is ignored, including one whose flag HandleMouseDown has
    // already cleared.
    if (!FMausGedrueckt)
        return;
    FMausGedrueckt = false;
    if (button == mbRight && FEntwaesserungsteilKlick) {
        FEntwaesserungsteilKlick = false;
        EditEntwaesserungsteilAt(x, y);
        return;
    }
    FEntwaesserungsteilKlick = false;
    const int tasten = shift & (ssShift | ssAlt | ssCtrl);
    // The keys held at the release decide here. The two exact pairs come first, since the single
    // tests for Alt and Shift would catch them too.
    if (tasten == (ssShift | ssAlt))
        Image1Paint();
    else if (tasten == (ssCtrl | ssAlt))
        MouseProcAnsichtSchiebenUp(button, shift, x, y);
    else if (tasten & ssAlt)
        DachsystemMouseUp(button, shift, x, y);
    else if (tasten & ssShift)
        MouseProcZoomRechteckUp(button, shift, x, y);
    else if (FMouseMoveProc) {
        // The release reaches a tool only if it also has a move procedure.
        if (FMouseUpProc)
            FMouseUpProc(button, shift, x, y);
    } else if (button == mbRight && FMouseDownProc)
        PopMouseFunction();
}

// --- helpers ------------------------------------------------------------------------------

void TMassen::AutoVerschneidenAus()
{
    // Mode 0 is the one in which cutting runs automatically; in other modes there is nothing to
    // switch and no message.
    if (AktuellesProjekt && AktuellesProjekt->SchneideModus == 0) {
        SpeedButton29Click(SpeedButton29);
        StatusBar1DrawPanel();
        // The roofer did not press the switch: he is told, or an opening set
        // later would stay uncut without a word.
        if (AktuellesProjekt && AktuellesProjekt->SchneideModus != 0) {
            const QString schluessel = QStringLiteral("HintDlg_Verschneiden von Werkzeug ausgeschaltet");
            const QString text = TranslateDefault(
                schluessel,
                QStringLiteral("Dieses Werkzeug baut Flächen und Grundrisse von Hand und hat dafür das automatische\r"
                               "Verschneiden ausgeschaltet (Statusleiste: \"Verschneiden: aus\").\r\r"
                               "Neue Gauben, Dachfenster und Dachöffnungen werden erst wieder in die Dachflächen\r"
                               "eingeschnitten, wenn Du den Schalter \"Automatische Verschneidung\" wieder einschaltest."));
            // The hook receives the key along with the text; without a hook a plain message is
            // shown.
            if (VerschneidungsHinweisHook)
                VerschneidungsHinweisHook(schluessel, text);
            else
                ShowHintMessage(Translate(QStringLiteral("Hinweis")), text);
        }
    }
}

void TMassen::SetGaubeFlaechenOption(TCADBase* objekt, bool wert)
{
    if (!objekt)
        return;
    // Every list a building keeps faces in: a later rebuild from the originals
    // or a dormer's backup must not bring the old flag back.
    auto liste = [wert](TCADBase* l) {
        // The backup lists may be absent, hence the null test inside the helper.
        if (!l)
            return;
        for (int i = 0; i < l->Count(); ++i) {
            auto* f = dynamic_cast<TFlaeche*>(l->Child(i));
            if (!f)
                continue;
            if (f->Typ == ftDach)
                f->SetOption0(wert);
            // The faces in Fehlflaechen are checked by their own type, even when the face that
            // holds them is not a roof face.
            for (int k = 0; k < f->Fehlflaechen->Count(); ++k)
                if (auto* fehl = dynamic_cast<TFlaeche*>(f->Fehlflaechen->Child(k)); fehl && fehl->Typ == ftDach)
                    fehl->SetOption0(wert);
        }
    };
    liste(objekt);
    if (auto* dach = dynamic_cast<TDach*>(objekt)) {
        liste(dach->OriginalFlaechen.get());
        if (auto* gaube = dynamic_cast<TGaube*>(dach))
            liste(gaube->Sicherungsflaechen.get());
    }
}

void TMassen::MouseProcRinnenkanteMove(int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    Image1->setToolTip(QStringLiteral("Bitte Rinnenkante anklicken"));
    const QRect rect = ZeichenRechteck();
    // Kind 19 has precedence; kind 15 is asked only when the first search finds nothing.
    TCADBase* t = AktuellesProjekt->FindAt(19, rect, x, y, TPickExtra{});
    if (!t)
        t = AktuellesProjekt->FindAt(15, rect, x, y, TPickExtra{});
    // The edge under the mouse is selected while hovering. The picture is redrawn only on a
    // change: a selected hit does nothing, and a miss clears the selection once, because the
    // remembered object is then null.
    if (t && !t->Selected) {
        FLetztesPickObjekt = t;
        AktuellesProjekt->SetSelected(false);
        t->SetSelected(true);
        Redraw(this, false);
    } else if (!t && FLetztesPickObjekt) {
        AktuellesProjekt->SetSelected(false);
        FLetztesPickObjekt = nullptr;
        Redraw(this, false);
    }
}

// --- "Letzte löschen" of the outline dialogs ----------------------------------------------

namespace {

// Corners count from 0, so index 3 is the fourth. Anything that is no face or lacks that corner
// yields KeinPunkt.
RPunkt VierteEcke(TCADBase* segment)
{
    auto* f = dynamic_cast<TFlaeche*>(segment);
    TPunkt* p = f ? f->Punkt(3) : nullptr;
    return p ? p->GetPosition() : KeinPunkt;
}

// Counts from the end: with three children, 0 gives index 2 and 2 gives index 0, while 3 gives
// null.
TCADBase* Letztes(TCADBase& liste, int vonHinten)
{
    const int i = liste.Count() - 1 - vonHinten;
    return i >= 0 ? liste.Child(i) : nullptr;
}

} // namespace

void TMassen::WMGrundrissZurueck(TCADBase& segmente, TCADBase*& erstesSegment, RPunkt& letzterPunkt)
{
    // Takes back the last two segments together. Four segments leave two; with exactly two, the
    // first goes as well and the outline starts over with KeinPunkt.
    if (erstesSegment && segmente.Count() >= 2) {
        TCADBase* letztes = Letztes(segmente, 0);
        TCADBase* vorletztes = Letztes(segmente, 1);
        // Read before the segment is freed.
        const bool warErstes = vorletztes == erstesSegment;
        const RPunkt ecke = VierteEcke(vorletztes);
        // Both pointers were fetched before this, since the first removal shifts what counts as
        // last.
        segmente.RemoveAndFree(letztes);
        segmente.RemoveAndFree(vorletztes);
        letzterPunkt = warErstes ? KeinPunkt : ecke;
        if (warErstes)
            erstesSegment = nullptr;
    }
    Redraw(this, false);
}

void TMassen::WMFlachdachZurueck(TCADBase& segmente, TCADBase*& erstesSegment, RPunkt& letzterPunkt)
{
    // Removes one segment instead of a pair. The last point becomes the fourth corner of the
    // removed segment, read before it is freed.
    if (erstesSegment && segmente.Count() >= 2) {
        TCADBase* letztes = Letztes(segmente, 0);
        const bool warErstes = letztes == erstesSegment;
        const RPunkt ecke = VierteEcke(letztes);
        segmente.RemoveAndFree(letztes);
        letzterPunkt = warErstes ? KeinPunkt : ecke;
        if (warErstes)
            erstesSegment = nullptr;
    }
    Redraw(this, false);
}

void TMassen::WMPolylinieZurueck(TCADBase& punkte, RPunkt& letzterPunkt)
{
    if (punkte.Count() > 0) {
        punkte.RemoveAndFree(Letztes(punkte, 0));
        // Asked again after the removal: this is the point before the removed one, or null when
        // the chain is empty, which resets the last point to KeinPunkt.
        auto* neu = dynamic_cast<TPunkt*>(Letztes(punkte, 0));
        letzterPunkt = neu ? neu->GetPosition() : KeinPunkt;
    }
    Redraw(this, false);
}

// --- view pages ---------------------------------------------------------------------------

void TMassen::WMAnsichtAktiv()
{
    gbBemassung->SetEnabled(true);
    if (!AktuellesProjekt)
        return;
    AktuellesProjekt->FreeDrawObjects();
    if (TProjektAnsicht* a = AktuellesProjekt->GetAktiveAnsicht()) {
        // The buttons for new dimension chains are found by object name and work in views other
        // than the standard one; a name that is not found is skipped.
        const bool frei = a->Typ != paStandard;
        for (const char* name : {"spNeueMassKetteWaagerecht", "spNeueMassketteSenkrecht", "spNeueMassketteFrei"})
            if (auto* b = findChild<QAbstractButton*>(QLatin1String(name)))
                b->setEnabled(frei);
    }
    SetupInspektorAnsicht();
}

void TMassen::WMAnsichtInaktiv()
{
    gbBemassung->SetEnabled(false);
    // A pressed button of this bar means that one of its tools is running. It is popped once, and
    // the loop stops because the pop changes the buttons.
    for (auto* b : gbBemassung->findChildren<QAbstractButton*>())
        if (b->isDown()) {
            PopMouseFunction();
            break;
        }
    SetupInspektorAnsicht();
}

// --- the tools of gbMaus ------------------------------------------------------------------

void TMassen::BuildMausButtons()
{
    // Takes the member pointer by reference, so the new button is stored in the field before the
    // connections below use it.
    auto knopf = [this](TSpeedButton*& b, const char* name, const char* glyph, const QString& hint) {
        b = new TSpeedButton(gbMaus);
        b->setObjectName(QLatin1String(name));
        b->SetGlyph(QImage(QStringLiteral(":/cursors/") + QLatin1String(glyph)));
        b->SetHint(hint);
    };
    knopf(SpeedButton21, "SpeedButton21", "DREHEN.xpm", QStringLiteral("Ansicht drehen (oder Strg+Linke Maustaste)"));
    knopf(SpeedButton25, "SpeedButton25", "GETZOOMRECT.xpm",
          QStringLiteral("Bereich vergrößern (oder Umschalt + Linke Maustaste)"));
    knopf(SpeedButton27, "SpeedButton27", "MOVEZOOMRECT.xpm",
          QStringLiteral("Vergrößerten Bereich verschieben (oder Strg+Alt+Linke Maustaste)"));
    connect(SpeedButton21, &QToolButton::clicked, this, &TMassen::SpeedButton21Click);
    connect(SpeedButton25, &QToolButton::clicked, this, &TMassen::SpeedButton25Click);
    connect(SpeedButton27, &QToolButton::clicked, this, &TMassen::SpeedButton27Click);
    // Zoom and pan may run in the detail view. Rotating is not registered here, so starting it
    // passes through the branch of PushMouseFunction that leaves the view.
    ErlaubeInDetailansicht(Methode(this, &TMassen::MouseProcZoomRechteckDown).Id());
    ErlaubeInDetailansicht(Methode(this, &TMassen::MouseProcAnsichtSchiebenDown).Id());
}

// The last argument drops the running tools instead of stacking on them. The empty braces stand
// for the end and point procedures, the number for the cursor.
void TMassen::SpeedButton21Click()
{
    PushMouseFunction(SpeedButton21, Methode(this, &TMassen::MouseProcAnsichtDrehenDown),
                      Methode(this, &TMassen::MouseProcAnsichtDrehenMove),
                      Methode(this, &TMassen::MouseProcAnsichtDrehenUp), {}, {}, 2, {}, false);
}

// The same procedures that HandleMouseDown reaches with Shift, here as a tool for the plain left
// button.
void TMassen::SpeedButton25Click()
{
    PushMouseFunction(SpeedButton25, Methode(this, &TMassen::MouseProcZoomRechteckDown),
                      Methode(this, &TMassen::MouseProcZoomRechteckMove),
                      Methode(this, &TMassen::MouseProcZoomRechteckUp), {}, {}, 3, {}, false);
}

// The tool form of the Ctrl+Alt drag, with cursor 4.
void TMassen::SpeedButton27Click()
{
    PushMouseFunction(SpeedButton27, Methode(this, &TMassen::MouseProcAnsichtSchiebenDown),
                      Methode(this, &TMassen::MouseProcAnsichtSchiebenMove),
                      Methode(this, &TMassen::MouseProcAnsichtSchiebenUp), {}, {}, 4, {}, false);
}
