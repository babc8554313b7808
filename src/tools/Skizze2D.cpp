// The 2D ground-plan mode: the outline traced over a background picture in
// sketch pixels, one line measured for the scale, corrected in the area
// designer and handed to the project as a closed ring of help lines.
#include "app/massenermittlung.h"

#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "app/Zeichenflaeche.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Masseingabe.h"
#include "foundation/cadfunctions.h"
#include "foundation/ui/HintDlgs.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"
#include "tools/Linie2D.h"
#include "tools/ui/FlaechendesignerU.h"

#include <QTabWidget>

#include <cmath>

namespace {

// Passed for mouse-up by each tool pushed here; they act on the press alone.
void KeinUp(int, int, int, int) {}

// A length above 0.
bool LaengeLesen(const QString& text, double& wert) { return MassLesen(text, wert) && wert > 0; }

T2DLinie* Linie(TCADBase& skizze, int i) { return dynamic_cast<T2DLinie*>(skizze.Child(i)); }

} // namespace

void TMassen::Build2DWerkzeuge()
{
    // The switch stays reachable while the mode hides the tool groups.
    SpeedButton109 = WerkzeugKnopf(gbAllgemein, "SpeedButton109", QString(),
                                   QStringLiteral("Dachform anhand von 2D Zeichnung manuell erstellen"),
                                   QStringLiteral("2D"));
    SpeedButton109->setCheckable(true);
    connect(SpeedButton109, &QToolButton::clicked, this, &TMassen::SpeedButton109Click);
    SpeedButton108 = WerkzeugKnopf(gb2D, "SpeedButton108", QString(), QStringLiteral("Hintergrundgrafik laden"),
                                   QStringLiteral("BG"));
    connect(SpeedButton108, &QToolButton::clicked, this, &TMassen::Hintergrundgrafik1Click);
    SpeedButton113 = WerkzeugKnopf(gb2D, "SpeedButton113", QString(), QStringLiteral("Hintergrundbild aufhellen"),
                                   QStringLiteral("HB"));
    SpeedButton113->setEnabled(false);
    connect(SpeedButton113, &QToolButton::clicked, this, &TMassen::SpeedButton113Click);
    SpeedButton110 = WerkzeugKnopf(gb2D, "SpeedButton110", QString(), QStringLiteral("2D Linien einzeichnen"),
                                   QStringLiteral("LI"));
    connect(SpeedButton110, &QToolButton::clicked, this, &TMassen::SpeedButton110Click);
    SpeedButton112 = WerkzeugKnopf(gb2D, "SpeedButton112", QString(), QStringLiteral("2D Linien/Flächen löschen"),
                                   QStringLiteral("DEL"));
    SpeedButton112->setEnabled(false);
    connect(SpeedButton112, &QToolButton::clicked, this, &TMassen::SpeedButton112Click);
    SpeedButton114 = WerkzeugKnopf(gb2D, "SpeedButton114", QStringLiteral("MESSEN"),
                                   QStringLiteral("Referenzmaß eingeben|Gib die tatsächliche Länge einer bereits "
                                                  "gezeichneten Kante ein, damit das Programm die Dimensionen des "
                                                  "gesamten Gebäudes ermitteln kann"),
                                   QStringLiteral("RM"));
    // Hidden and not connected to a click here: SpeedButton109Click starts the step behind it when
    // the user leaves with lines but no reference length.
    SpeedButton114->setEnabled(false);
    SpeedButton114->hide();
    SpeedButton111 = WerkzeugKnopf(gbAnsicht, "SpeedButton111", QString(),
                                   QStringLiteral("Speichert die aktuelle Zeichnungsansicht in einer Grafikdatei und "
                                                  "gleichzeitig in der Zwischenablage"),
                                   QStringLiteral("BMP"));
    connect(SpeedButton111, &QToolButton::clicked, this, &TMassen::SpeedButton111Click);
}

// --- the mode ---

std::array<QWidget*, 15> TMassen::Verborgen2D() const
{
    return {gbMaus,   gbHilfslinien, gbRaumplanung,     gbKonstruktion,      gbPunktfunktionen,
            gbRinnen, gbAnsicht,     gbDachsystemteile, gbManuelleDachorte,  gbBemassung,
            Ansichten, PageControl3, gbDachsystemteileFD, gbHilfslinien2D, gb2DPunktfunktionen};
}

// Switches the mode on or off. The button's checked state is the wish, a non-null FSkizze2D the
// fact, so a repeated call in either direction returns early. Skizze2DMessen also calls this
// directly to leave the mode.
void TMassen::SpeedButton109Click()
{
    if (SpeedButton109->isChecked()) {
        if (FSkizze2D)
            return; // already on
        ShowHintMessage(Translate(QStringLiteral("Dach mit Hilfe von 2D Draufsichtzeichnungen definieren")),
                        Translate(QStringLiteral("2D Grundriss-Modus: Bild laden, Grundriss nachzeichnen, "
                                                 "Referenzkante bemassen.")));
        // Zero stands for not measured yet. Accepted lengths are above 0, so the check on leaving
        // can rely on it.
        FReferenzlaenge = 0;
        // The magnifier comes back to its place in its bar, not to its end.
        const QObjectList geschwister = gbAnsicht->children();
        // Read before setParent takes the button out of this list. If it is not found, the index
        // is -1 and the loop does not run; if no widget follows it, the neighbour stays null.
        const qsizetype lupe = geschwister.indexOf(btnBildschirmlupe);
        FLupeNachbar = nullptr;
        for (qsizetype i = lupe + 1; lupe >= 0 && i < geschwister.size() && !FLupeNachbar; ++i)
            FLupeNachbar = qobject_cast<QWidget*>(geschwister[i]);
        // gbAnsicht is about to be hidden, so the magnifier moves to gb2D. Qt hides a widget when
        // its parent changes, hence the show().
        btnBildschirmlupe->setParent(gb2D);
        btnBildschirmlupe->show();
        gb2D->setVisible(true);
        FSichtbarkeit2D.clear();
        for (QWidget* w : Verborgen2D())
            if (w) {
                // isHidden() tells only whether the widget itself was hidden. isVisible() is also
                // false while a parent is not showing, and such a group would then stay hidden
                // after the mode ends.
                FSichtbarkeit2D.emplace_back(w, !w->isHidden());
                w->setVisible(false);
            }
        FSkizze2D = std::make_unique<TCADBase>();
        FStartpunkt2D.reset();
        Skizze2DKnoepfe();
        SymbolLeistenAnsichtClick(nullptr);
        return;
    }
    if (!FSkizze2D)
        return; // already off
    // A drawn but unmeasured sketch blocks the way out: the button goes back to checked, which
    // emits no clicked signal, and the user has to pick a reference edge. An empty sketch can be
    // left at once.
    if (FSkizze2D->Count() > 0 && FReferenzlaenge == 0) {
        SpeedButton109->setChecked(true);
        JournalMessageDlg(Translate(QStringLiteral("Referenzkante muss angegeben werden!")),
                          TMsgDlgType::mtInformation, mbOK);
        SpeedButton114Click();
        return;
    }
    Skizze2DWerkzeugeBeenden();
    btnBildschirmlupe->setParent(gbAnsicht);
    // stackUnder needs a sibling, so the neighbour must still sit in gbAnsicht. Otherwise the
    // button stays at the end, where setParent put it.
    if (FLupeNachbar && FLupeNachbar->parentWidget() == gbAnsicht)
        btnBildschirmlupe->stackUnder(FLupeNachbar);
    FLupeNachbar = nullptr;
    btnBildschirmlupe->show();
    FSkizze2D.reset();
    FStartpunkt2D.reset();
    // May point at a line that was freed with the sketch.
    FLetztesPickObjekt = nullptr;
    SetHintergrundBild(QImage());
    SpeedButton109->setChecked(false);
    gb2D->setVisible(false);
    // The panels show again before the refresh: the take-off tree is built
    // only while it shows.
    for (auto& [w, sichtbar] : FSichtbarkeit2D)
        if (w)
            w->setVisible(sichtbar);
    FSichtbarkeit2D.clear();
    NeuZeichnenClick();
    Draufsicht1Click();
    SymbolLeistenAnsichtClick(nullptr);
}

void TMassen::Skizze2DKnoepfe()
{
    const bool linien = FSkizze2D && FSkizze2D->Count() > 0;
    SpeedButton112->setEnabled(linien);
    SpeedButton114->setEnabled(linien);
}

// Pops tools from the top until none of the four 2D tools is left anywhere in the stack. Another
// tool lying above a 2D tool goes with it, one lying below them all stays.
void TMassen::Skizze2DWerkzeugeBeenden()
{
    const TProcId ids[] = {Methode(this, &TMassen::Skizze2DLinieDown).Id(),
                           Methode(this, &TMassen::Skizze2DMessen).Id(),
                           Methode(this, &TMassen::Skizze2DLoeschenDown).Id(),
                           Methode(this, &TMassen::ReferenzkanteDown).Id()};
    auto ist2D = [&](TMouseFunction* f) {
        return f && std::any_of(std::begin(ids), std::end(ids), [f](const TProcId& id) { return f->MouseDown.Id() == id; });
    };
    auto unten = [&] {
        for (int i = 0; i < FMouseFunctions.Count(); ++i)
            if (ist2D(FMouseFunctions.GetItem(i)))
                return true;
        return false;
    };
    while (unten() && FMouseFunctions.GetTop()) {
        FMouseFunctions.GetTop()->Endet = true;
        PopMouseFunction();
    }
}

// Converts the mouse position to sketch pixels and searches there. Callers pass 1 and expect a
// TPunkt, or 5 and expect a T2DLinie, and cast to check. The object found still belongs to the
// sketch.
TCADBase* TMassen::Skizze2DTreffer(quint8 modus, int x, int y)
{
    if (!FSkizze2D)
        return nullptr;
    const QRect rect = ZeichenRechteck();
    const QPoint s = T2DLinie::BildschirmZuSkizze(rect, QPoint(x, y));
    return FSkizze2D->FindAt(modus, rect, s.x(), s.y(), TPickExtra{});
}

// Builds the outline at real size, s being the real length per sketch pixel. Pixel Y grows
// downwards, so it is mirrored at clientHoehe: with s = 0.02 and a height of 600, the point (100,
// 500) becomes (2, 2).
std::unique_ptr<TFlaeche> TMassen::Skizze2DFlaeche(TCADBase& skizze, double s, int clientHoehe)
{
    auto f = std::make_unique<TFlaeche>(0.0);
    auto ecke = [&](const TPunkt& p) { f->Add(new TPunkt(RPunkt{p.X * s, (clientHoehe - p.Y) * s, 0}, false)); };
    for (int i = 0; i < skizze.Count(); ++i) {
        T2DLinie* l = Linie(skizze, i);
        if (!l)
            continue;
        // Lines A-B, B-C, C-D, D-A give the corners A, B, C, D. Later starts are not read, so the
        // lines must follow each other in order, and the last end is dropped even when it misses
        // A.
        if (i == 0)
            ecke(*l->Start);
        // The last line closes the outline.
        if (i < skizze.Count() - 1)
            ecke(*l->Ende);
    }
    f->CalcLage(false);
    return f;
}

// --- drawing lines ---

void TMassen::SpeedButton110Click()
{
    // A second click ends the drawing step; any other 2D tool gives way, so
    // the measuring step always lies right below the drawing.
    const TMausDownProc zeichnen = Methode(this, &TMassen::Skizze2DLinieDown);
    if (WerkzeugOben(zeichnen)) {
        PopMouseFunction();
        return;
    }
    Skizze2DWerkzeugeBeenden();
    if (!FSkizze2D)
        FSkizze2D = std::make_unique<TCADBase>();
    FStartpunkt2D.reset();
    PushMouseFunction(nullptr, Methode(this, &TMassen::Skizze2DMessen), Methode(this, &TMassen::Skizze2DMessenMove),
                      KeinUp, {}, {}, 5, {}, true);
    PushMouseFunction(SpeedButton110, zeichnen, Methode(this, &TMassen::Skizze2DLinieMove), KeinUp,
                      Methode(this, &TMassen::Skizze2DLinieEnde), Methode(this, &TMassen::Skizze2DLiniePunkt), 40, {},
                      true, Methode(this, &TMassen::Skizze2DLinieTaste));
}

// Only sets the point, in screen pixels. The line itself is made in Skizze2DLiniePunkt, which
// converts back to sketch pixels.
void TMassen::Skizze2DLinieDown(int button, int, int x, int y)
{
    if (button != mbLeft || !FSkizze2D)
        return;
    // A click near an existing corner continues exactly there, in screen pixels.
    if (auto* p = dynamic_cast<TPunkt*>(Skizze2DTreffer(1, x, y))) {
        const QPoint s = T2DLinie::SkizzeZuBildschirm(ZeichenRechteck(), QPointF(p->X, p->Y));
        SetMouseFunctionPunkt(RPunkt{double(s.x()), double(s.y()), 0});
    } else {
        SetMouseFunctionPunkt(RPunkt{double(x), double(y), 0});
    }
}

// The first point becomes the start; each further one adds a line and is then the next start.
// Points A, B, C give A-B and B-C, with the start at C.
void TMassen::Skizze2DLiniePunkt(QObject*)
{
    if (!FSkizze2D)
        return;
    // Rounded, because a plain int cast would cut 99.9999 down to 99 and shift the corner by a
    // pixel.
    const QPoint maus(int(std::nearbyint(FKonstruktionspunkt.X)), int(std::nearbyint(FKonstruktionspunkt.Y)));
    const QPoint p = T2DLinie::BildschirmZuSkizze(ZeichenRechteck(), maus);
    const RPunkt neu{double(p.x()), double(p.y()), 0};
    if (FStartpunkt2D) {
        FSkizze2D->Add(new T2DLinie(FStartpunkt2D->GetPosition(), neu));
        Skizze2DKnoepfe();
        FStartpunkt2D->SetPosition(neu);
    } else {
        FStartpunkt2D = std::make_unique<TPunkt>(neu, false);
    }
    Redraw(this, false);
}

void TMassen::Skizze2DLinieMove(int shift, int x, int y)
{
    if (!FSkizze2D)
        return;
    for (int i = 0; i < FSkizze2D->Count(); ++i)
        if (T2DLinie* l = Linie(*FSkizze2D, i)) {
            l->Start->Selected = false;
            l->Ende->Selected = false;
        }
    // Searched before the preview line goes in, whose own end lies under the cursor and could be
    // hit instead of a drawn corner.
    if (auto* p = dynamic_cast<TPunkt*>(Skizze2DTreffer(1, x, y)))
        p->Selected = true;
    if (!FStartpunkt2D)
        return;
    const QPoint s = T2DLinie::BildschirmZuSkizze(ZeichenRechteck(), QPoint(x, y));
    auto* temp = new T2DLinie(FStartpunkt2D->GetPosition(), RPunkt{double(s.x()), double(s.y()), 0});
    // The preview line is in the sketch just for this paint. Left in, it would count as a drawn
    // line for the buttons, Backspace and Skizze2DFlaeche.
    FSkizze2D->Insert(0, temp);
    // Shift + Alt belongs to the magnifier.
    if (shift != (ssShift | ssAlt))
        Image1Paint();
    FSkizze2D->DeleteAndFree(FSkizze2D->IndexOf(temp));
}

// Takes back the last line and moves the start to where drawing goes on. With A-B and B-C, the
// first press leaves A-B and the start at B, the second no line and the start at A, the third no
// start either.
void TMassen::Skizze2DLinieTaste(QObject*, int& key, int)
{
    if (key != Qt::Key_Backspace || !FSkizze2D)
        return;
    key = 0;
    if (FSkizze2D->Count() == 0) {
        FStartpunkt2D.reset();
        return;
    }
    T2DLinie* letzte = Linie(*FSkizze2D, FSkizze2D->Count() - 1);
    // Copied before the line that owns the point is freed.
    const RPunkt start = letzte ? letzte->Start->GetPosition() : RPunkt{};
    FSkizze2D->DeleteAndFree(FSkizze2D->Count() - 1);
    if (!FStartpunkt2D)
        FStartpunkt2D = std::make_unique<TPunkt>(start, false);
    FStartpunkt2D->SetPosition(start);
    // The end of the line that is now last wins over the removed start. They differ after a
    // deletion: if B-C is gone from A-B, B-C, C-D, taking back C-D continues from B, not C.
    if (FSkizze2D->Count() > 0)
        if (T2DLinie* l = Linie(*FSkizze2D, FSkizze2D->Count() - 1))
            FStartpunkt2D->SetPosition(l->Ende->GetPosition());
    Skizze2DKnoepfe();
    Redraw(this, false);
}

void TMassen::Skizze2DLinieEnde(TMouseFunction*)
{
    JournalMessageDlg(Translate(QStringLiteral("Bitte bemaße eine der gezeichneten Linien")),
                      TMsgDlgType::mtInformation, mbOK);
}

void TMassen::Skizze2DMessenMove(int, int x, int y)
{
    if (QPoint(x, y) == FLetzteMessenMaus)
        return;
    FLetzteMessenMaus = QPoint(x, y);
    Aufforderung(QStringLiteral("Bitte wähle eine Kante mit bekannter Länge"));
}

// --- measuring: the scale, the designer, the help lines ---

void TMassen::Skizze2DMessen(int button, int, int x, int y)
{
    // The length typed for one line fixes the scale, the designer corrects the outline, and its
    // corners become help lines. Each return up to the scale leaves the tool active for another
    // try.
    if (button != mbLeft)
        return;
    auto* linie = dynamic_cast<T2DLinie*>(Skizze2DTreffer(5, x, y));
    if (!linie)
        return;
    QString text = QStringLiteral("1");
    if (!JournalInputQuery(Translate(QStringLiteral("Linie bemaßen")),
                           Translate(QStringLiteral("Bitte geben Sie die tatsächliche Länge der Linie ein")), text))
        return;
    double laenge = 0;
    if (!LaengeLesen(text, laenge)) {
        JournalMessageDlg(Translate(QStringLiteral("Bitte eine Länge größer als 0 eingeben.")), TMsgDlgType::mtError,
                          mbOK);
        return;
    }
    const double pixel = CalcAbstand(linie->Start->GetPosition(), linie->Ende->GetPosition());
    // Guards the division below: two clicks on one spot give a line of 0 pixels. The negated test
    // also catches NaN.
    if (!(pixel > 0)) {
        JournalMessageDlg(Translate(QStringLiteral("Die gewählte Linie hat keine Länge.")), TMsgDlgType::mtError, mbOK);
        return;
    }
    FReferenzlaenge = laenge;
    // A line of 250 pixels entered as 5 gives 0.02 per pixel, so another of 400 pixels comes out
    // as 8.
    const std::unique_ptr<TFlaeche> flaeche = Skizze2DFlaeche(*FSkizze2D, laenge / pixel, Image1->height());
    {
        TFlaechenDesignerForm designer(this);
        if (designer.Execute(*flaeche) && AktuellesProjekt) {
            TFlaeche& ergebnis = *designer.Ergebnis();
            const int n = ergebnis.Count();
            if (n >= 2) {
                SaveForUndo(Translate(QStringLiteral("Hilfslinie erzeugen")));
                // The modulo closes the ring: four corners give 0-1, 1-2, 2-3 and 3-0.
                for (int i = 0; i < n; ++i)
                    AktuellesProjekt->Hilfslinien->Add(
                        new THilfslinie(ergebnis.Punkt(i)->GetPosition(), ergebnis.Punkt((i + 1) % n)->GetPosition()));
            }
        }
    }
    // Reached after a cancelled designer too; the sketch is dropped either way.
    FSkizze2D->Clear();
    Skizze2DWerkzeugeBeenden();
    Draufsicht1Click();
    // setChecked() emits no clicked signal, so the handler is called by hand. FReferenzlaenge is
    // set by now, so its check does not stop the exit.
    SpeedButton109->setChecked(false);
    SpeedButton109Click();
}

// --- deleting lines ---

void TMassen::SpeedButton112Click()
{
    PushMouseFunction(SpeedButton112, Methode(this, &TMassen::Skizze2DLoeschenDown),
                      Methode(this, &TMassen::Skizze2DLoeschenMove), KeinUp, {}, {}, 1, {}, true);
}

void TMassen::Skizze2DLoeschenMove(int, int x, int y)
{
    TCADBase* linie = dynamic_cast<T2DLinie*>(Skizze2DTreffer(5, x, y));
    if (linie == FLetztesPickObjekt)
        return;
    // The remembered line may have been freed since, for example by Backspace while drawing, so
    // only one still found in the sketch is written to.
    if (FLetztesPickObjekt && FSkizze2D && FSkizze2D->IndexOf(FLetztesPickObjekt) >= 0)
        FLetztesPickObjekt->SetSelected(false);
    FLetztesPickObjekt = linie;
    if (linie)
        linie->SetSelected(true);
    Image1Paint();
}

void TMassen::Skizze2DLoeschenDown(int button, int, int x, int y)
{
    if (button != mbLeft || !FSkizze2D)
        return;
    auto* linie = dynamic_cast<T2DLinie*>(Skizze2DTreffer(5, x, y));
    if (!linie)
        return;
    // Forgotten before the delete, so that no pointer to the freed line is kept.
    if (FLetztesPickObjekt == linie)
        FLetztesPickObjekt = nullptr;
    FSkizze2D->DeleteAndFree(FSkizze2D->IndexOf(linie));
    Skizze2DKnoepfe();
    Redraw(this, false);
}

// --- the reference length ---

void TMassen::SpeedButton114Click()
{
    PushMouseFunction(SpeedButton114, Methode(this, &TMassen::ReferenzkanteDown), {}, KeinUp, {}, {}, 5, {}, false);
}

// Records only the length that lets the user leave the mode; it scales nothing and adds no help
// lines. A cancelled or refused input returns before the pop, so the tool keeps waiting for an
// edge.
void TMassen::ReferenzkanteDown(int button, int, int x, int y)
{
    if (button != mbLeft || !dynamic_cast<T2DLinie*>(Skizze2DTreffer(5, x, y)))
        return;
    QString text;
    if (!JournalInputQuery(Translate(QStringLiteral("Referenzkante")),
                           Translate(QStringLiteral("Bitte gib die Länge der gewählten Kante ein")), text))
        return;
    double laenge = 0;
    if (!LaengeLesen(text, laenge)) {
        JournalMessageDlg(Translate(QStringLiteral("Bitte eine Länge größer als 0 eingeben.")), TMsgDlgType::mtError,
                          mbOK);
        return;
    }
    FReferenzlaenge = laenge;
    PopMouseFunction();
}
