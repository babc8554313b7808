// The measuring tools: the ruler (distance from a measuring point to the
// point under the mouse) and the inner angle of a face at one corner. Both
// can put their result on the clipboard as a plain number.
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"
#include "cad/Flaeche.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QClipboard>

namespace {

// Numbers go to the clipboard as the user types them: the shortest text,
// German comma.
void InZwischenablage(double wert)
{
    // The number itself is converted, not a text already rounded for display, so the clipboard can
    // hold more decimals than the prompt.
    QApplication::clipboard()->setText(FloatToStr(wert, TFormatSettings::German()));
}

// Fills the mouse-up place for both tools, which do all their work on press and move.
void KeinUp(int, int, int, int) {}

} // namespace

void TMassen::BuildMesswerkzeuge()
{
    SpeedButton45 = WerkzeugKnopf(gbMaus, "SpeedButton45", QStringLiteral("MESSEN"),
                                  QStringLiteral("Lineal|Verwende dieses Werkzeug, um Abstände zwischen Punkten und "
                                                 "Kanten zu messen"),
                                  QStringLiteral("L"));
    // The connection needs the button, so it has to follow the creation above.
    connect(SpeedButton45, &QToolButton::clicked, this, &TMassen::SpeedButton45Click);
    SpeedButton136 = WerkzeugKnopf(gbMaus, "SpeedButton136", QString(),
                                   QStringLiteral("Innenwinkel|Verwende dieses Werkzeug, um den Innenwinkel zwischen "
                                                  "den Kanten an einem gegebenen Punkt zu ermitteln"),
                                   QStringLiteral("∠"));
    connect(SpeedButton136, &QToolButton::clicked, this, &TMassen::SpeedButton136Click);
}

// --- ruler ---

void TMassen::SpeedButton45Click()
{
    // The measuring point stays from the last use.
    PushMouseFunction(SpeedButton45, Methode(this, &TMassen::MouseProcLinealDown),
                      Methode(this, &TMassen::MouseProcLinealMove), KeinUp, {}, {}, 5, {}, false);
}

// Renews the prompt on every move. It has three states: no measuring point yet, a point under the
// mouse with both distances, or no point there.
void TMassen::MouseProcLinealMove(int, int x, int y)
{
    PickObject(1, x, y, true);
    QString text;
    // The cast gives null both for an empty entry and for an object that is not a point, so either
    // one leads back to the first prompt.
    auto* messpunkt = dynamic_cast<TPunkt*>(Werkzeug.Messpunkt);
    if (!messpunkt) {
        text = Translate(QStringLiteral("Suche Meßpunkt|Klicke einen Punkt in der Zeichnung an, um Abstände zu diesem zu messen!"));
    } else if (auto* p = AktuellesProjekt ? dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, ZeichenRechteck(), x, y,
                                                                                           TPickExtra{}))
                                         : nullptr) {
        // For the second distance q is lifted to the height of m, which leaves the distance in
        // plan. From (0, 0, 0) to (3, 4, 12) the prompt shows 13 in space and 5 on the ground.
        const RPunkt m = messpunkt->GetPosition(), q = p->GetPosition();
        // Lengths as the program shows them elsewhere: metres with three decimals.
        text = Format(TranslateFormat(QStringLiteral("%.3f m (Raum)\r%.3f m (Grund)")),
                      {CalcAbstand(m, q), CalcAbstand(m, {q.X, q.Y, m.Z})});
    } else {
        text = Translate(QStringLiteral("Suche Punkt ...|Bewege die Maus zu einem Punkt in der Zeichnung"));
    }
    Aufforderung(text);
}

void TMassen::MouseProcLinealDown(int, int, int x, int y)
{
    // Unguarded: its errors reach the application's handler.
    if (!AktuellesProjekt)
        return;
    auto* p = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, ZeichenRechteck(), x, y, TPickExtra{}));
    // The clicked point becomes the next measuring point after the copy, so clicks on A, B and C
    // put first A to B and then B to C on the clipboard. The button is not looked at.
    if (auto* messpunkt = dynamic_cast<TPunkt*>(Werkzeug.Messpunkt); messpunkt && p)
        InZwischenablage(messpunkt->Distance(p));
    // A click beside every point starts the measurement again.
    Werkzeug.Messpunkt = p;
}

// --- inner angle ---

void TMassen::SpeedButton136Click()
{
    PushMouseFunction(SpeedButton136, Methode(this, &TMassen::MouseProcInnenwinkelDown),
                      Methode(this, &TMassen::MouseProcInnenwinkelMove), KeinUp, {}, {}, 5, {}, false);
    const TMouseFunction* oben = FMouseFunctions.GetTop();
    // The set-up runs only when this tool really is on top after the push. Otherwise it would
    // clear the selection while another mouse function is active.
    if (oben && oben->MouseDown.Gleich(Methode(this, &TMassen::MouseProcInnenwinkelDown))) {
        // If there is already a working face, the tool starts with the choice of the corner; with
        // none, the first click has to choose the face.
        Werkzeug.Arbeitsflaeche = GetArbeitsflaeche();
        FVerschiebePunkt = nullptr;
        if (AktuellesProjekt)
            AktuellesProjekt->SetSelected(false);
        Redraw(this, false);
    }
}

void TMassen::MouseProcInnenwinkelMove(int, int x, int y)
{
    QString text;
    // The prompt follows the same state as the click: without a face it looks for faces in mode 8,
    // with one it asks for a corner and no longer picks.
    if (Werkzeug.Arbeitsflaeche) {
        text = Translate(QStringLiteral("Bitte einen Punkt der markierten Fläche wählen"));
    } else {
        PickObject(8, x, y, true);
        text = Translate(QStringLiteral("Bitte eine Fläche wählen"));
    }
    Aufforderung(text);
}

void TMassen::MouseProcInnenwinkelDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    // The returns inside leave just the lambda, but nothing follows it, so they end the click as
    // well.
    WerkzeugSchutz("MouseProcInnenwinkelDown", [&] {
        const QRect rect = ZeichenRechteck();
        auto* flaeche = dynamic_cast<TFlaeche*>(Werkzeug.Arbeitsflaeche);
        if (!flaeche) {
            if (auto* f = dynamic_cast<TFlaeche*>(AktuellesProjekt->FindAt(8, rect, x, y, TPickExtra{}))) {
                Werkzeug.Arbeitsflaeche = f;
                // The whole project is cleared before the face is selected; the other way round
                // the face would lose its mark again. The click ends here, so the corner takes a
                // second one.
                AktuellesProjekt->SetSelected(false);
                f->SetSelected(true);
                Redraw(this, false);
            }
            return;
        }
        auto* ecke = dynamic_cast<TPunkt*>(flaeche->FindAt(1, rect, x, y, TPickExtra{}));
        // The point found must be a direct child of the face, because the angle is asked for at
        // one of its own corners. Any other point is ignored without a message.
        if (!ecke || flaeche->IndexOf(ecke) < 0)
            return;
        const double winkel = flaeche->GetInnenwinkel(ecke);
        const QString text =
            Format(TranslateFormat(
                       QStringLiteral("Innenwinkel = %f\r\nMöchtest Du dieses Ergebnis in die Zwischenablage kopieren?")),
                   {winkel});
        // The working face stays set whatever the answer, so further corners of it can be measured
        // one after another.
        if (JournalMessageDlg(text, TMsgDlgType::mtInformation, mbYesNo) == mrYes)
            InZwischenablage(flaeche->GetInnenwinkel(ecke));
    });
}
