// The feature buttons of the flat-roof tool group, which works on the
// flat-roof area shown in the detail view.
#include "app/massenermittlung.h"

#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "flatroof/entwaesserungpruefenu.h"
#include "flatroof/ui/fdwindsogdlgu.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"

#include <QMenu>
#include <QPainter>

// Builds the wind-suction and tapered-insulation buttons and a checkable menu entry for the board
// plan, and runs their clicks. BuildFlachdachKnoepfe wires them up; AktualisiereFlachdachKnoepfe
// then renews hints and enabling when the group box changes its enabled state and at the start of
// both button clicks. The click handlers fetch the face from GetDetailObjekt at that moment and
// pass it on, null included. GefaelleAnzeige holds the on/off state of the board plan, and the
// menu entry's check mark only mirrors it. This hook supplies the insulation dialog; while it is
// empty, the click ends in a message.
std::function<void(TFlaeche*)> GefaelledaemmungDialogHook;

namespace {

// Colours as the pictures give them, 0x00BBGGRR.
QColor Farbe(quint32 bgr)
{
    // The low byte is red: 0x0000C0 gives (192, 0, 0), the red of the wind arrow.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// A wedge over a black base line.
QImage GefaelleBild()
{
    QImage bild(16, 16, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is cleared before anything is drawn.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(QPen(Farbe(0x004080), 1));
    p.setBrush(Farbe(0x80D0FF));
    const QPoint keil[] = {{1, 12}, {14, 12}, {14, 4}};
    p.drawPolygon(keil, 3);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(1, 13, 15, 13);
    return bild;
}

// Kept untranslated; the hint and the refusal message each pass it through Translate when they use
// it.
const QString ErstPruefenText = QStringLiteral("Erst ‚Entwässerung prüfen‘ ohne Fehler ausführen.");

// Three wind lines and a red arrow up.
QImage WindsogBild()
{
    QImage bild(16, 16, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(QPen(Farbe(0x806040), 1));
    p.drawLine(1, 6, 9, 6);
    p.drawLine(1, 9, 11, 9);
    p.drawLine(1, 12, 8, 12);
    p.setPen(QPen(Farbe(0x0000C0), 2));
    p.drawLine(13, 14, 13, 2);
    p.drawLine(10, 5, 13, 2);
    p.drawLine(13, 2, 16, 5);
    return bild;
}

} // namespace

void TMassen::BuildFlachdachKnoepfe()
{
    sbWindsogFlachdach = new TSpeedButton(gbDachsystemteileFD);
    sbWindsogFlachdach->setObjectName(QStringLiteral("sbWindsogFlachdach"));
    sbWindsogFlachdach->SetGlyph(WindsogBild());
    sbWindsogFlachdach->SetHint(Translate(QStringLiteral("Windsog Flachdach")));
    connect(sbWindsogFlachdach, &QToolButton::clicked, this, [this] { WindsogFlachdachClick(); });
    sbGefaelledaemmung = new TSpeedButton(gbDachsystemteileFD);
    sbGefaelledaemmung->setObjectName(QStringLiteral("sbGefaelledaemmung"));
    sbGefaelledaemmung->SetGlyph(GefaelleBild());
    connect(sbGefaelledaemmung, &QToolButton::clicked, this, [this] { GefaelledaemmungClick(); });
    connect(gbDachsystemteileFD, &TSymbolLeistenGroupBox::OnEnabledChanged, this,
            [this] { AktualisiereFlachdachKnoepfe(); });
    // A further call adds no second menu entry, and without the menu none is made.
    if (!Plattenplan1 && Anzeigen1) {
        Plattenplan1 = new QAction(Translate(QStringLiteral("Plattenplan Gefälledämmung")), this);
        Plattenplan1->setObjectName(QStringLiteral("PlattenplanGefaelledaemmung"));
        Plattenplan1->setStatusTip(Translate(
            QStringLiteral("Plattenplan der Gefälledämmung ein- oder ausblenden (Farbe und Zahl: größte Dicke der "
                           "Platte; die Maus zeigt die Dämmdicke an jedem Punkt)")));
        Plattenplan1->setCheckable(true);
        Plattenplan1->setChecked(GefaelleAnzeige);
        // Qt emits triggered for a user's choice but not for setChecked, so the handlers can set
        // the check mark without starting another toggle.
        connect(Plattenplan1, &QAction::triggered, this, [this] { PlattenplanClick(); });
        // Right after "Koordinatenkreuz".
        const QList<QAction*> eintraege = Anzeigen1->actions();
        const qsizetype k = eintraege.indexOf(Koordinatenkreuz);
        // A null position makes insertAction append, which covers both a missing Koordinatenkreuz
        // (k = -1) and one that is last. With k = 2 of 5 entries, the new one goes before index 3.
        Anzeigen1->insertAction(k >= 0 && k + 1 < eintraege.size() ? eintraege[k + 1] : nullptr, Plattenplan1);
    }
    AktualisiereFlachdachKnoepfe();
}

void TMassen::AktualisiereFlachdachKnoepfe()
{
    if (!sbGefaelledaemmung)
        return;
    if (sbWindsogFlachdach)
        sbWindsogFlachdach->SetHint(Translate(QStringLiteral("Windsog Flachdach")));
    sbGefaelledaemmung->setEnabled(gbDachsystemteileFD->IsHighlighted());
    // Null for no object as well as for an object of another kind; both get the extra hint line.
    auto* flaeche = dynamic_cast<TFlaeche*>(GetDetailObjekt());
    QString hint = Translate(QStringLiteral("Gefälledämmung"));
    if (!flaeche || !IsGefaelledaemmungFreigegeben(flaeche))
        hint += QStringLiteral("\r\n") + Translate(ErstPruefenText);
    // A tool tip of two lines: the status-line part stays empty.
    sbGefaelledaemmung->setToolTip(hint);
    sbGefaelledaemmung->setStatusTip(QString());
}

void TMassen::GefaelledaemmungClick()
{
    AktualisiereFlachdachKnoepfe();
    auto* flaeche = dynamic_cast<TFlaeche*>(GetDetailObjekt());
    // Only a face that is present but not released stops here. Without a face the click goes on,
    // so the hook has to accept null.
    if (flaeche && !IsGefaelledaemmungFreigegeben(flaeche)) {
        JournalMessageDlg(Translate(ErstPruefenText), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // Calling an empty std::function would throw std::bad_function_call.
    if (!GefaelledaemmungDialogHook) {
        JournalMessageDlg(Translate(QStringLiteral("Die Gefälledämmung ist in dieser Version nicht verfügbar.")),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    GefaelledaemmungDialogHook(flaeche);
    // The dialog may have switched the board plan on or off.
    if (Plattenplan1)
        Plattenplan1->setChecked(GefaelleAnzeige);
    if (flaeche) {
        AktualisiereFlachdachKnoepfe();
        NeuZeichnenClick();
    }
}

void TMassen::PlattenplanClick()
{
    // Qt has already flipped the check mark by now; the variable is flipped on its own and the
    // mark is then set from it, so the two cannot drift apart.
    GefaelleAnzeige = !GefaelleAnzeige;
    if (Plattenplan1)
        Plattenplan1->setChecked(GefaelleAnzeige);
    NeuZeichnenClick();
}

void TMassen::WindsogFlachdachClick()
{
    AktualisiereFlachdachKnoepfe();
    ExecuteWindsogFlachdach(dynamic_cast<TFlaeche*>(GetDetailObjekt()));
}
