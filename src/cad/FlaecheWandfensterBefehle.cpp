// The user side of wall windows: the two context commands of a wall, the
// window measures and their defaults, telling the building, and painting.

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Wandfensterdaten.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "project/Projekt.h"

// Runs the insertion and removal of wall windows as user commands and draws the windows. The
// measures start from the user settings, pass through the dialog hook and are tried on the wall
// until they fit or the user cancels. Both commands save an undo state before the change and
// afterwards tell the building that holds the wall. Without a dialog hook, inserting ends without
// a change.
std::function<bool(const QString& wandname, double laenge, TWandfensterDaten& daten)> FensterDialogHook;

// Only the storey height has a fallback here; a width or height of 0 is passed on and refused when
// the window is checked.
void InitWandfenster(TWandfensterDaten& daten)
{
    const RWandfensterWerte& w = UserSettings.Wandfenster;
    daten = TWandfensterDaten{};
    daten.Breite = w.Breite;
    daten.Hoehe = w.Hoehe;
    daten.Bruestung = w.Bruestung;
    daten.Geschosshoehe = w.Geschosshoehe > 0 ? w.Geschosshoehe : 2.8;
}

void InitGaubenfenster(TWandfensterDaten& daten)
{
    const RGaubenfensterWerte& w = UserSettings.Gaubenfenster;
    daten = TWandfensterDaten{};
    daten.Breite = w.Breite > 0 ? w.Breite : 0.8;
    daten.Hoehe = w.Hoehe > 0 ? w.Hoehe : 1.0;
    // A sill height of 0 is valid, so only negative values are replaced, unlike width and height.
    daten.Bruestung = w.Bruestung >= 0 ? w.Bruestung : 0.1;
    daten.Gaubenfront = true;
}

double GetBruestungshoehe(const TWandfensterDaten& daten)
{
    // For a house wall, storey 1 of 2.8 with a sill of 0.9 gives 3.7 above the base of the wall.
    return daten.Gaubenfront ? daten.Bruestung : daten.Geschoss * daten.Geschosshoehe + daten.Bruestung;
}

namespace {

void saveForUndo(const char* caption)
{
    if (SaveForUndoHook)
        SaveForUndoHook(Translate(QString::fromUtf8(caption)));
}

void warnung(const QString& text)
{
    JournalMessageDlg(text, TMsgDlgType::mtWarning, mbOK);
}

void information(const char* text)
{
    JournalMessageDlg(Translate(QString::fromUtf8(text)), TMsgDlgType::mtInformation, mbOK);
}

// The first building of the current project holding the wall as a direct child.
void gebaeudeBenachrichtigen(TFlaeche* wand, const char* anlass)
{
    if (!AktuellesProjekt)
        return;
    for (int i = 0; i < AktuellesProjekt->Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(i)); dach && dach->IndexOf(wand) >= 0) {
            dach->ErneuereWandfenster(QString::fromUtf8(anlass));
            return;
        }
}

} // namespace

void TFlaeche::PopUpFensterEinsetzen()
{
    if (Typ != ftWand || dynamic_cast<TFehlFlaeche*>(this) || (UnterTyp != itNone && UnterTyp != itGaube)) {
        information("Fenster lassen sich nur in Haus- und Gaubenwände einsetzen.");
        return;
    }
    RPunkt start, ende, richtung, oben;
    double laenge = 0;
    if (!GetWandrahmen(start, ende, richtung, oben, laenge)) {
        warnung(Translate(
            QStringLiteral("Die Lage dieser Wand lässt sich nicht bestimmen - es wurde kein Fenster eingesetzt.")));
        return;
    }
    TWandfensterDaten daten;
    if (UnterTyp == itGaube)
        InitGaubenfenster(daten);
    else
        InitWandfenster(daten);
    QString wandname;
    GetFlaechenTypName(wandname);
    // daten is captured by reference, so each call uses what the dialog entered last.
    auto einsetzen = [&](QString& meldung, bool nurPruefen) {
        return FensterEinsetzenMitMassen(daten.AbstandLinks, GetBruestungshoehe(daten), daten.Breite, daten.Hoehe,
                                         daten.Mittig, meldung, nurPruefen);
    };
    QString meldung;
    // Asks again until the trial run leaves meldung empty; its return value is null either way and
    // says nothing. The entries survive a refusal, so the user can correct them.
    for (;;) {
        if (!FensterDialogHook || !FensterDialogHook(wandname, laenge, daten))
            return;
        einsetzen(meldung, true);
        if (meldung.isEmpty())
            break;
        warnung(meldung);
    }
    // The undo state is taken after the check and before the change, so a cancelled dialog leaves
    // no undo step.
    saveForUndo("Fenster einsetzen");
    if (!einsetzen(meldung, false)) {
        warnung(meldung);
        return;
    }
    gebaeudeBenachrichtigen(this, "Fenster einsetzen");
    // Called with the wall itself, which stays in place; the hook serves insertion as well as
    // removal.
    if (ObjektEntferntHook)
        ObjektEntferntHook(this);
}

void TFlaeche::PopUpWandfensterEntfernen()
{
    const int n = GetWandfensterAnzahl();
    if (n == 0) {
        information("In diese Wand sind keine Fenster eingesetzt.");
        return;
    }
    if (JournalMessageDlg(Format(TranslateFormat(QStringLiteral("Alle %d eingesetzten Fenster dieser Wand entfernen?")),
                                 {n}),
                          TMsgDlgType::mtConfirmation, mbYesNo)
        != mrYes)
        return;
    saveForUndo("Wandfenster entfernen");
    EntferneWandfenster();
    // EntferneWandfenster only frees the windows, so the decomposition made with the old openings
    // has to be dropped here.
    Einzelflaechen.reset();
    SetModified(true);
    gebaeudeBenachrichtigen(this, "Wandfenster entfernen");
    if (ObjektEntferntHook)
        ObjektEntferntHook(this);
}

void TFlaeche::PaintWandfenster(const QRect& rect, Canvas& canvas)
{
    // Just the four properties altered below are put back at the end; changing a further one would
    // need the same.
    const TPen stift = canvas.Pen;
    const TBrush pinsel = canvas.Brush;
    for (int i = 0; i < Fehlflaechen->Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(Fehlflaechen->Child(i));
        if (!f || !f->IstWandfenster() || f->Count() < 3)
            continue;
        std::vector<QPoint> punkte;
        for (int k = 0; k < f->Count(); ++k)
            if (TPunkt* p = f->Punkt(k))
                punkte.push_back(p->ToScreen(rect));
        if (punkte.empty())
            continue;
        // A polyline does not close itself, so the first point is repeated.
        punkte.push_back(punkte.front());
        canvas.Pen.Color = TColor(0xFF0000);
        canvas.Pen.Width = f->Selected ? LinienbreiteMarkiert : Linienbreite;
        if (Zeichenart == 1 || Zeichenart == 3 || Zeichenart == 5) {
            canvas.Brush.Style = bsSolid;
            canvas.Brush.Color = TColor(0xFFFF80);
            canvas.Polygon(punkte);
        } else {
            canvas.Polyline(punkte);
        }
    }
    canvas.Pen.Color = stift.Color;
    canvas.Pen.Width = stift.Width;
    canvas.Brush.Style = pinsel.Style;
    canvas.Brush.Color = pinsel.Color;
}
