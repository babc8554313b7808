// The buttons of the group "Sperrflächen und Module platzieren" and the
// tools they start on the face of the detail view: their start, the face
// step of a click in the overall view, the prompts and the previews (drawn
// over the face), and the mouse-down procedures handed to the click
// procedures of TSolarWerkzeuge.
#include "app/MassenSolar.h"
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"

#include "building/Solarbelegung.h"
#include "building/Solarmodule.h"
#include "building/ui/LukrasolarDefU.h"
#include "cad/Flaeche.h"
#include "foundation/Canvas.h"
#include "foundation/Languages.h"
#include "foundation/Masseingabe.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"
#include "tools/ui/SperrflaechenU.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>

#include <cmath>

namespace {

// Release procedure for tools whose work is done on the press. Only the move tool passes one of
// its own, because its selection rectangle or drag ends with the release.
void KeinUp(int, int, int, int) {}

// The face the tools work on: only while the detail view shows it.
TFlaeche* SolarFlaeche() { return DetailansichtAktiv ? dynamic_cast<TFlaeche*>(GetDetailObjekt()) : nullptr; }

// Maps through a temporary corner so that overlay points use the same DetailRechteck mapping as
// the face itself.
QPoint Schirm(const RPunkt& p) { return TPunkt(p, true).ToScreen(DetailRechteck); }

} // namespace

// Builds the seven buttons from one table and then registers the six press procedures; there is
// one fewer because dragging out and filling share theirs. A new tool needs a table row, and a new
// press procedure must also go into the list below and the one in IstSolarWerkzeug.
void TMassen::BuildSolarKnoepfe()
{
    struct Knopf {
        // A reference to the main window's own pointer, so the loop can store the created button
        // in it although the table is const.
        TSpeedButton*& knopf;
        const char* name;
        const char* hint;
        const char* kurz;
        void (TMassen::*klick)();
    };
    const Knopf knoepfe[] = {
        {btnSperrflaeche, "btnSperrflaeche", "Sperrfläche festlegen - auf dieser können keine Module platziert werden",
         "SF", &TMassen::btnSperrflaecheClick},
        {btnModulaufziehen, "btnModulaufziehen", "Bereich für Module durch aufziehen mit der Maus festlegen", "MA",
         &TMassen::btnModulaufziehenClick},
        {btnModulauto, "btnModulauto", "Module automatisch belegen", "AU", &TMassen::btnModulautoClick},
        {btnModuleinzel, "btnModuleinzel", "Module manuell platzieren", "M1", &TMassen::btnModuleinzelClick},
        {btnKillModules, "btnKillModules", "Module und Sperrflächen löschen", "X", &TMassen::btnKillModulesClick},
        {btnModulMove, "btnModulMove", "Module verschieben", "MV", &TMassen::btnModulMoveClick},
        {btnChangeModulType, "btnChangeModulType", "Modultyp nachträglich festlegen", "Typ",
         &TMassen::btnChangeModulTypeClick},
    };
    for (const Knopf& k : knoepfe) {
        // Has to be assigned before the connect, which takes the sender from the same member.
        k.knopf = WerkzeugKnopf(gbLukrasolar, k.name, QString(), Translate(QString::fromUtf8(k.hint)),
                                QString::fromUtf8(k.kurz));
        connect(k.knopf, &QToolButton::clicked, this, k.klick);
    }
    btnChangeModulType->setText(QStringLiteral("Typ"));
    // All of them work on the detail face: starting them keeps the detail view.
    for (auto down : {&TMassen::MouseProcSperrflaecheDown, &TMassen::MouseProcModuleAufziehenDown,
                      &TMassen::MouseProcModulPlatzierenDown, &TMassen::MouseProcModulLoeschenDown,
                      &TMassen::MouseProcModuleVerschiebenDown, &TMassen::MouseProcModultypDown})
        ErlaubeInDetailansicht(Methode(this, down).Id());
}

// Recognises a tool by its press procedure alone, so the drag and the fill tool both match the one
// entry for MouseProcModuleAufziehenDown.
bool TMassen::IstSolarWerkzeug(const TMouseFunction& f)
{
    for (auto down : {&TMassen::MouseProcSperrflaecheDown, &TMassen::MouseProcModuleAufziehenDown,
                      &TMassen::MouseProcModulPlatzierenDown, &TMassen::MouseProcModulLoeschenDown,
                      &TMassen::MouseProcModuleVerschiebenDown, &TMassen::MouseProcModultypDown})
        if (f.MouseDown.Gleich(Methode(this, down)))
            return true;
    return false;
}

// Creates the shared state on first use and keeps it afterwards, so base points and the snapped
// point survive from one mouse event to the next while the bindings are refreshed. Go through this
// function rather than FSolar wherever the dialog or the face is needed.
TSolarWerkzeuge& TMassen::SolarWerkzeuge()
{
    if (!FSolar)
        FSolar = std::make_unique<TSolarWerkzeuge>();
    // Bound anew at each use: the detail face and the dialogs change.
    SolarWerkzeugeAnbinden(*this, *FSolar);
    // Both may be null, since only one of the dialogs, or none, belongs to the running tool. The
    // click procedures then fall back to default layout values.
    FSolar->Dialog = LukraSolarDefForm;
    FSolar->Sperrdialog = SperrflaechenForm;
    return *FSolar;
}

// Common start of the seven tools. The order matters: old dialogs go first, then the tool is
// pushed, then leftovers of earlier tools are cleared, and the new dialog is opened last and bound
// to the click procedures.
void TMassen::SolarWerkzeugStarten(TSpeedButton* knopf, const TMausDownProc& down, const TMausMoveProc& move,
                                   const TMausUpProc& up, const TEndeProc& ende, TSolarDialog dialog)
{
    // Clears the dialogs' WerkzeugBeenden before closing them, so closing an old dialog here
    // cannot pop a tool.
    SchliesseSolarDialoge();
    // The drag and the fill tool share their click procedure.
    AnderenKnopfAbloesen(down, knopf);
    PushMouseFunction(knopf, down, move, up, ende, {}, 0, {}, false);
    // If the push did not leave this procedure on top, the tool is not running and must not open a
    // dialog or touch the selection.
    if (!WerkzeugOben(down))
        return;
    // The click handler is called by hand because setChecked does not emit clicked in Qt.
    if (AktuellesProjekt && AktuellesProjekt->SchneideModus == 0 && SpeedButton29) {
        SpeedButton29->setChecked(false);
        SpeedButton29Click(SpeedButton29);
    }
    TSolarWerkzeuge& w = SolarWerkzeuge();
    // Drops the module, distances and frame of the tool before, which would otherwise be painted
    // until the first mouse move.
    FSolarVorschau = {};
    // The tools before were dropped without their end procedures: no
    // selection of an earlier move tool stays on the face.
    PunktreihenAuswahl.clear();
    VerschiebeModus = 0;
    FModulAuswahlRechteck.reset();
    // Only the tools with a dialog work with base points and a snapped point. A base point left
    // over here would make the drag tool draw a frame from it before the user has clicked any
    // start.
    if (dialog != TSolarDialog::Keiner) {
        w.Bezugspunkt.reset();
        w.ZweiterPunkt.reset();
        w.Fangpunkt = {};
        w.ModulUmriss.clear();
        w.NichtErlaubt = false;
    }
    SpeedButton87->setChecked(true);
    SpeedButton87Click();
    // A tool ends itself when the dialog it belongs to is closed.
    auto beenden = [this, down] {
        // The dialog may be closed when another tool is already on top. The captured press
        // procedure is compared first so that only its own tool is popped.
        if (WerkzeugOben(down))
            PopMouseFunction();
    };
    QWidget* fenster = nullptr;
    if (dialog == TSolarDialog::Module) {
        auto* d = new TLukraSolarDefForm(nullptr);
        // The form has no parent and deletes itself on closing, so the global pointer does not own
        // it and has to be cleared when the form goes.
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->WerkzeugBeenden = beenden;
        LukraSolarDefForm = d;
        fenster = d;
    } else if (dialog == TSolarDialog::Sperrflaeche) {
        auto* d = new TSperrflaechenForm(nullptr);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->WerkzeugBeenden = beenden;
        SperrflaechenForm = d;
        fenster = d;
    }
    // The tools without a dialog are complete here: deleting, moving and changing the kind.
    if (!fenster)
        return;
    // Puts the dialog at the left edge of the main window, level with the top of PageControl1.
    fenster->move(mapToGlobal(QPoint(0, PageControl1->geometry().top())));
    fenster->show();
    // Covers the start with a face already in the detail view. If the face is picked later,
    // SolarFlaecheDa makes the same check on that click.
    if (dialog == TSolarDialog::Module)
        if (auto* f = dynamic_cast<TFlaeche*>(GetDetailObjekt()); f && DetailansichtAktiv)
            CheckSolarNeigung(f->GetNeigung());
    // Called again because the first call above ran before the new form existed; this one hands
    // the new form to the click procedures.
    SolarWerkzeuge();
}

void TMassen::btnSperrflaecheClick()
{
    SolarWerkzeugStarten(btnSperrflaeche, Methode(this, &TMassen::MouseProcSperrflaecheDown),
                         Methode(this, &TMassen::MouseProcSperrflaecheMove), KeinUp,
                         Methode(this, &TMassen::MouseProcSperrflaecheEnd), TSolarDialog::Sperrflaeche);
}

void TMassen::btnModulaufziehenClick()
{
    SolarWerkzeugStarten(btnModulaufziehen, Methode(this, &TMassen::MouseProcModuleAufziehenDown),
                         Methode(this, &TMassen::MouseProcModulAufziehenMove), KeinUp,
                         Methode(this, &TMassen::MouseProcModulePlatzierenEnd), TSolarDialog::Module);
}

// Differs from the drag tool only in the button and the move procedure.
// MouseProcModuleAufziehenDown tells the two apart by that move procedure, so it must not be
// replaced by a wrapper or shared.
void TMassen::btnModulautoClick()
{
    SolarWerkzeugStarten(btnModulauto, Methode(this, &TMassen::MouseProcModuleAufziehenDown),
                         Methode(this, &TMassen::MouseProcModulAutoMove), KeinUp,
                         Methode(this, &TMassen::MouseProcModulePlatzierenEnd), TSolarDialog::Module);
}

void TMassen::btnModuleinzelClick()
{
    SolarWerkzeugStarten(btnModuleinzel, Methode(this, &TMassen::MouseProcModulPlatzierenDown),
                         Methode(this, &TMassen::MouseProcModulEinzelMove), KeinUp,
                         Methode(this, &TMassen::MouseProcModulePlatzierenEnd), TSolarDialog::Module);
}

void TMassen::btnKillModulesClick()
{
    SolarWerkzeugStarten(btnKillModules, Methode(this, &TMassen::MouseProcModulLoeschenDown),
                         Methode(this, &TMassen::MouseProcModulLoeschenMove), KeinUp,
                         Methode(this, &TMassen::MouseProcModulLoeschenEnd), TSolarDialog::Keiner);
}

// The one tool with a release procedure: the press starts a selection or a move, the hover carries
// it on and the release finishes it.
void TMassen::btnModulMoveClick()
{
    SolarWerkzeugStarten(btnModulMove, Methode(this, &TMassen::MouseProcModuleVerschiebenDown),
                         Methode(this, &TMassen::MouseProcModulSchiebenMove),
                         Methode(this, &TMassen::MouseProcModulSchiebenUp),
                         Methode(this, &TMassen::MouseProcModulSchiebenEnd), TSolarDialog::Keiner);
}

void TMassen::btnChangeModulTypeClick()
{
    SolarWerkzeugStarten(btnChangeModulType, Methode(this, &TMassen::MouseProcModultypDown),
                         Methode(this, &TMassen::MouseProcModultypMove), KeinUp,
                         Methode(this, &TMassen::MouseProcModultypEnd), TSolarDialog::Keiner);
}

// --- the face step ---

bool TMassen::SolarFlaecheDa(int x, int y, bool neigungPruefen)
{
    // True means the click belongs to the tool. In all other cases the caller must return, even
    // when a face has just been found and opened.
    if (SolarFlaeche())
        return true;
    // The cast makes a hit of another type count as no hit.
    auto* f = AktuellesProjekt
                  ? dynamic_cast<TFlaeche*>(AktuellesProjekt->FindAt(8, ZeichenRechteck(), x, y, TPickExtra{}))
                  : nullptr;
    // A click beside the faces leaves the view and the tool as they are, so the user can try
    // again.
    if (!f)
        return false;
    // The face is set before the button handler below runs, so that the handler already finds it
    // as the detail object.
    SetDetailObjekt(f);
    // Only the module placing tools ask for the pitch check, and only while their dialog is open.
    if (neigungPruefen && LukraSolarDefForm)
        CheckSolarNeigung(f->GetNeigung());
    SpeedButton87->setChecked(true);
    SpeedButton87Click();
    // Nothing else happens on this click.
    return false;
}

// --- mouse-down procedures ---

void TMassen::MouseProcModultypDown(int button, int, int x, int y)
{
    // The button is tested first, so a right or middle click does not pick a face either.
    if (button != mbLeft || !SolarFlaecheDa(x, y, false))
        return;
    const QPoint schirm = Image1->mapToGlobal(QPoint(x, y));
    const QScreen* bildschirm = Image1->screen();
    // Screen coordinates and the free area of the screen go along for the kind dialog. Without a
    // screen the area is an empty rectangle.
    SolarWerkzeuge().ModultypDown(x, y, schirm, bildschirm ? bildschirm->availableGeometry() : QRect());
}

void TMassen::MouseProcModuleVerschiebenDown(int button, int, int x, int y)
{
    if (button != mbLeft || !SolarFlaecheDa(x, y, false))
        return;
    TSolarWerkzeuge& w = SolarWerkzeuge();
    // The selection lives in the main window between events. It is lent to the click procedure
    // here and taken back afterwards with whatever the click changed.
    w.ModulAuswahl.assign(PunktreihenAuswahl.begin(), PunktreihenAuswahl.end());
    w.ModuleVerschiebenDown(x, y);
    // The move and release procedures go on from the main window's state.
    PunktreihenAuswahl.assign(w.ModulAuswahl.begin(), w.ModulAuswahl.end());
    // 1 makes the following mouse moves stretch a selection rectangle, 2 makes them move the
    // selected modules, and 0 makes them do nothing.
    VerschiebeModus = quint8(w.ModulMausModus);
    FModulDruck = w.Startposition;
    // Start of the first move step: ModulSchiebenSchritt measures each shift from this position.
    FModulLetztePos = QPoint(x, y);
    // Taken once at the press, so the same clearance applies throughout the drag even though the
    // steps do not read the dialog.
    SchraegRandabstand = w.ModulSchraegabstand;
    Image1->update();
}

void TMassen::MouseProcModulLoeschenDown(int button, int, int x, int y)
{
    // No face step here: outside the detail view the click does nothing.
    if (button == mbLeft && SolarFlaeche())
        SolarWerkzeuge().ModulLoeschenDown(x, y);
}

void TMassen::MouseProcModulPlatzierenDown(int button, int, int x, int y)
{
    if (button != mbLeft || !SolarFlaecheDa(x, y, true))
        return;
    // Takes no coordinates: the click relies on what MouseProcModulEinzelMove last left in the
    // shared state, which is the snapped point, the outline and NichtErlaubt.
    SolarWerkzeuge().ModulPlatzierenDown();
    FSolarVorschau = {};
}

void TMassen::MouseProcModuleAufziehenDown(int button, int, int x, int y)
{
    if (button != mbLeft || !SolarFlaecheDa(x, y, true))
        return;
    // Both tools arrive here with the same press procedure, so the current move procedure decides:
    // the fill tool's gives true, the drag tool's false.
    const bool automatisch = FMouseMoveProc.Gleich(Methode(this, &TMassen::MouseProcModulAutoMove));
    FSolarVorschau = {};
    SolarWerkzeuge().ModuleAufziehenDown(x, y, automatisch);
    Image1->update();
}

void TMassen::MouseProcSperrflaecheDown(int button, int, int x, int y)
{
    if (button != mbLeft || !SolarFlaecheDa(x, y, false))
        return;
    SolarWerkzeuge().SperrflaecheDown(x, y);
    // Only the frame goes; the distances to the grid origin stay visible until the next mouse
    // move.
    FSolarVorschau.Rahmen.reset();
    Image1->update();
}

// --- prompts and previews ---

void TMassen::SolarAbstaende(const RPunkt& s, const RPunkt& ursprung)
{
    FSolarVorschau.Abstaende = true;
    FSolarVorschau.Punkt = s;
    FSolarVorschau.Ursprung = ursprung;
}

RPunkt TMassen::SolarRasterpunkt(TFlaeche& f, int x, int y, double dx, double dy)
{
    RPunkt s, minX, minY;
    f.FangeRasterpunkt(s, DetailRechteck, x, y, dx, dy, minX, minY);
    SolarAbstaende(s, {minX.X, minY.Y, 0});
    return s;
}

void TMassen::MouseProcModultypMove(int, int, int)
{
    Aufforderung(SolarFlaeche() ? QStringLiteral("Bitte das Modul anklicken, dessen Typ geändert werden soll")
                                : QStringLiteral("Bitte die Dachfläche anklicken deren Modultypen geändert werden sollen"));
}

void TMassen::MouseProcModulLoeschenMove(int, int, int)
{
    Aufforderung(QStringLiteral("Bitte das zu löschende Modul bzw. die zu löschende Sperrfläche anklicken"));
}

void TMassen::MouseProcModulAufziehenMove(int, int x, int y)
{
    TFlaeche* f = SolarFlaeche();
    if (!f) {
        Aufforderung(QStringLiteral("Bitte die Dachfläche anklicken, in welcher Module platziert werden sollen"));
        return;
    }
    TSolarWerkzeuge& w = SolarWerkzeuge();
    // Before the first click there is no start corner, so only the prompt changes.
    if (!w.Bezugspunkt) {
        Aufforderung(QStringLiteral("Bitte Startpunkt des Bereiches anklicken"));
        return;
    }
    Aufforderung(QStringLiteral("Bitte Größe des Bereiches mit der Maus aufziehen und durch Klick festlegen"));
    // Normalized because the user may drag in any direction: from (200, 150) to (120, 90) gives
    // left 120, top 90, right 200 and bottom 150.
    FSolarVorschau.Rahmen = QRect(Schirm(w.Bezugspunkt->GetPosition()), QPoint(x, y)).normalized();
    Image1->update();
}

void TMassen::MouseProcModulAutoMove(int, int x, int y)
{
    TFlaeche* f = SolarFlaeche();
    if (!f) {
        Aufforderung(QStringLiteral("Bitte die Dachfläche anklicken, die automatisch mit Modulen belegt werden soll"));
        return;
    }
    Aufforderung(QStringLiteral("Bitte mit Mausklick den Startpunkt der Modulplatzierung wählen"));
    TSolarWerkzeuge& w = SolarWerkzeuge();
    // Lays the flat copy if it is not there yet. Without one the last preview stays.
    if (!w.FlachKopie())
        return;
    FSolarVorschau = {};
    // Kept for the click, which starts the field where the hover showed the point.
    w.Fangpunkt = SolarRasterpunkt(*f, x, y, StandardRasterschritt, StandardRasterschritt);
    Image1->update();
}

// Grid step for the hover. A text that cannot be read, or a value such as 0 that is readable but
// not positive, gives StandardRasterschritt.
double TMassen::SperrRaster(const QString& text, const QString& feld)
{
    double wert = 0;
    if (MassLesen(text, wert) && wert > 0)
        return wert;
    // The hover runs at every mouse move: one message per bad text.
    if (FRasterGemeldet == feld + text)
        return StandardRasterschritt;
    // Noted before the message opens, so a hover arriving meanwhile finds this text already
    // reported.
    FRasterGemeldet = feld + text;
    // Reads the same text again, fails in the same way and so shows the message before returning
    // the standard step.
    return LeseRasterschritt(text, feld);
}

void TMassen::MouseProcSperrflaecheMove(int, int x, int y)
{
    TFlaeche* f = SolarFlaeche();
    TSolarWerkzeuge& w = SolarWerkzeuge();
    if (!f || !SperrflaechenForm || !w.FlachKopie()) {
        Aufforderung(QStringLiteral("Bitte die Dachfläche anklicken, in die die Sperrfläche soll"));
        return;
    }
    TSperrflaechenForm& d = *SperrflaechenForm;
    const bool maus = d.rbMouse->isChecked();
    // Unless the size is set with the mouse, the hover neither prompts nor draws a frame and
    // leaves the size fields alone.
    if (!maus)
        Aufforderung(QString());
    else
        Aufforderung(w.Bezugspunkt ? QStringLiteral("Bitte Größe der Sperrfläche durch Klick festlegen")
                                   : QStringLiteral("Bitte mit Mausklick den Startpunkt der Sperrfläche wählen"));
    FSolarVorschau = {};
    RPunkt m;
    QPoint ziel(x, y);
    if (d.cbFreiverschieben->isChecked()) {
        f->BildschirmZuFlaeche(m, DetailRechteck, x, y);
    } else {
        m = SolarRasterpunkt(*f, x, y, SperrRaster(d.edXRaster->text(), d.lbXRaster->text()),
                             SperrRaster(d.edYRaster->text(), d.lbYRaster->text()));
        w.Fangpunkt = m;
        // The frame ends at the snapped point instead of the cursor, so that it agrees with the
        // sizes written below.
        ziel = Schirm(m);
    }
    if (maus && w.Bezugspunkt) {
        const RPunkt a = w.Bezugspunkt->GetPosition();
        FSolarVorschau.Rahmen = QRect(Schirm(a), ziel).normalized();
        // Absolute values, so the drag direction does not matter: from (1.0, 2.0) to (3.5, 1.2)
        // the width is 2.500 and the height 0.800.
        d.edWidth->setText(Format(QStringLiteral("%.3f"), {std::abs(a.X - m.X)}));
        d.edHeight->setText(Format(QStringLiteral("%.3f"), {std::abs(a.Y - m.Y)}));
    }
    Image1->update();
}

// Lays a trial module under the cursor, tests it against the flat copy, docks it to its neighbours
// if it fits, and leaves the outline and the verdict for the click.
void TMassen::MouseProcModulEinzelMove(int shift, int x, int y)
{
    TFlaeche* f = SolarFlaeche();
    TSolarWerkzeuge& w = SolarWerkzeuge();
    // The dialog is required as well because the module's kind is read from it below.
    TFlaeche* kopie = f && LukraSolarDefForm ? w.FlachKopie() : nullptr;
    if (!kopie) {
        Aufforderung(QStringLiteral("Bitte die Dachfläche anklicken, in der Module platziert werden sollen"));
        return;
    }
    Aufforderung(QString());
    FSolarVorschau = {};
    RPunkt frei;
    f->BildschirmZuFlaeche(frei, DetailRechteck, x, y);
    const bool strg = shift & ssCtrl;
    // Ctrl switches the grid off. Since SolarRasterpunkt is then not called, no distances are
    // noted either.
    RPunkt s = strg ? frei : SolarRasterpunkt(*f, x, y, StandardRasterschritt, StandardRasterschritt);
    const TModulfeldMasse masse = w.Masse();
    // The point is the corner with the smallest X and Y: at (2, 1) a module 1 wide and 1.6 high
    // reaches to (3, 2.6).
    auto modul = NeuesSolarmodul(LukraSolarDefForm->Modultyp(), TModulPlatz{s.X, s.Y, s.X + masse.Breite,
                                                                            s.Y + masse.Hoehe}.Ecken(), false);
    // Two tests, each stopping at the first hit: the module may not overlap one already laid, and
    // each of its corners must lie in the face.
    bool gesperrt = false;
    for (int i = 0; i < kopie->Solarmodule->Count() && !gesperrt; ++i)
        if (TCADBase* m = kopie->Solarmodule->Child(i))
            gesperrt = m->Ueberschneidet(modul.get());
    for (int i = 0; i < modul->Count() && !gesperrt; ++i)
        if (TPunkt* p = modul->Punkt(i))
            gesperrt = !kopie->PunktInFlaeche(p->GetPosition(), false);
    w.NichtErlaubt = gesperrt;
    if (gesperrt) {
        // The click is ignored while the cursor shows it.
        FSolarVorschau.Abstaende = false;
        // While the place is refused, the snapped point follows the bare cursor.
        s = frei;
        Image1->setCursor(Qt::ForbiddenCursor);
    } else {
        Image1->unsetCursor();
        // The distances are those of the docked module, as it will be laid.
        if (DockeModulAn(*kopie, *modul, masse.AbstandH, masse.AbstandV))
            FSolarVorschau.Punkt = modul->Punkt(0)->GetPosition();
        if (strg)
            FSolarVorschau.Abstaende = false;
    }
    // Docking does not change this point; the docked position is found in ModulUmriss, which is
    // read after it.
    w.Fangpunkt = s;
    w.ModulUmriss.clear();
    modul->GetPunkteArray(w.ModulUmriss);
    // Must come last, because modul is empty after the move.
    FSolarVorschau.Modul = std::move(modul);
    Image1->update();
}

// Paints module, distances and frame in that order, so the dotted frame lies on top. The painter
// is saved and restored to keep the caller's pen and brush.
void TMassen::ZeichneSolarVorschau(QPainter& painter)
{
    if (!SolarFlaeche())
        return;
    painter.save();
    if (FSolarVorschau.Modul) {
        QPainterCanvas canvas(painter);
        FSolarVorschau.Modul->Paint(DetailRechteck, canvas);
    }
    if (FSolarVorschau.Abstaende) {
        const RPunkt s = FSolarVorschau.Punkt, o = FSolarVorschau.Ursprung;
        // The lines run from the point horizontally to the origin's X and vertically to the
        // origin's Y. For the point (3, 2) and the origin (0.5, 0.2) they are labelled 2.500 and
        // 1.800.
        const QPoint ps = Schirm(s), links = Schirm({o.X, s.Y, 0}), unten = Schirm({s.X, o.Y, 0});
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(links, ps);
        painter.drawLine(ps, unten);
        const QFontMetrics fm(painter.font());
        const QString waagerecht = Format(QStringLiteral("%.3f m"), {s.X - o.X});
        const QString senkrecht = Format(QStringLiteral("%.3f m"), {s.Y - o.Y});
        // Half the text width is taken off to centre the label, and the descent lifts it clear of
        // the line.
        painter.drawText((links.x() + ps.x()) / 2 - fm.horizontalAdvance(waagerecht) / 2, ps.y() - fm.descent(),
                         waagerecht);
        painter.drawText(ps.x() + 2, (ps.y() + unten.y()) / 2 + fm.ascent() / 2, senkrecht);
    }
    if (FSolarVorschau.Rahmen) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // The frame is already in screen coordinates and is drawn without mapping.
        painter.drawRect(*FSolarVorschau.Rahmen);
    }
    painter.restore();
}
