// The gutter button of the main window: builds the project's gutter runs
// and keeps them while it is down; the drawing rebuild then rebuilds them.
// With it down the bar " Rinne " sets outlets and high points and opens
// the gutter dimensioning.
#include "app/LeistenStufen.h"
#include "app/MassenProjekt.h"
#include "app/MassenSolar.h"
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"
#include "foundation/Journal.h"
#include "foundation/globals.h"
#include "foundation/Languages.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"
#include "roofparts/Rinnenablauf.h"
#include "tools/Rinnenablaufwerkzeug.h"

#include <QFont>

namespace {

// The one tool object of both buttons; the push binds it to its mode.
TRinnenablaufWerkzeug& Ablaufwerkzeug()
{
    static TRinnenablaufWerkzeug w;
    return w;
}

} // namespace

void TMassen::BuildRinnenButtons()
{
    RinnenButton = new TSpeedButton(gbAnsicht);
    RinnenButton->setObjectName(QStringLiteral("RinnenButton"));
    RinnenButton->setText(QStringLiteral("R"));
    RinnenButton->SetHint(QStringLiteral("Rinnen neu berechnen"));
    // A toggle of its own: a second click releases it.
    RinnenButton->setCheckable(true);
    connect(RinnenButton, &QToolButton::clicked, this, [this] { RinnenButtonClick(RinnenButton); });

    NeuAblaufBtn = WerkzeugKnopf(gbRinnen, "NeuAblaufBtn", QStringLiteral("RINNEABLAUF"),
                                 Translate(QStringLiteral("Neuen Ablauf einfügen")), QStringLiteral("A"));
    NeuHochpunktBtn = WerkzeugKnopf(gbRinnen, "NeuHochpunktBtn", QStringLiteral("RINNEHOCHPUNKT"),
                                    Translate(QStringLiteral("Neuen Hochpunkt einfügen")), QStringLiteral("H"));
    for (TSpeedButton* b : {NeuAblaufBtn, NeuHochpunktBtn})
        connect(b, &QToolButton::clicked, this, [this, b] { NeuAblaufBtnClick(b); });
    gbRinnen->SetEnabled(false);

    // The flag is cleared on every way out, also when the rebuild raises.
    StartRinnenEingabe = [this] {
        const ScopedChange<bool> eingabe(RinnenDimEingabe, true);
        RinnenButton->setChecked(true);
        RinnenButtonClick(RinnenButton);
    };
}

bool TMassen::RinnenNeuBauen() const
{
    return RinnenButton && RinnenButton->isChecked() && AktuellesProjekt && AktuellesProjekt->RinnenAktiv();
}

void TMassen::RinnenNachSchnitt()
{
    if (RinnenNeuBauen())
        AktuellesProjekt->RebuildRinnen();
}

void TMassen::SyncRinnenButton()
{
    if (!RinnenButton)
        return;
    TProjekt* p = AktuellesProjekt;
    const bool mitRinnen = p && p->RinnenAktiv() && p->Rinnen && p->Rinnen->Count() > 0;
    // The button says whether the project has gutters: released without
    // runs, down for a project opened with its runs.
    if (RinnenButton->isChecked() != mitRinnen)
        RinnenButton->setChecked(mitRinnen);
    if (mitRinnen)
        ErzeugeRinnenDimKnopf();
    gbRinnen->SetEnabled(RinnenButton->isChecked());
    gbRinnen->setVisible(IsProjektRinnenAktiv());
    RinnenButton->setVisible(p && p->RinnenAktiv());
}

void TMassen::RinnenButtonClick(QObject* sender)
{
    TProjekt* p = AktuellesProjekt;
    if (!p)
        return;
    // The tree points into the gutter edges the rebuild frees.
    InspektorLeeren();
    const bool ohneRinnen = !p->Rinnen || p->Rinnen->Count() == 0;
    if (RinnenButton->isChecked()) {
        p->Refresh();
        p->RebuildRinnen();
        ErzeugeRinnenDimKnopf();
        const TRinnenDimDienste& dim = RinnenDimDienste();
        if (!RinnenDimEingabe && dim.HatSteildachRinnen && dim.HatSteildachRinnen(*p) && dim.VorgabeDialog &&
            dim.VorgabeDialog()) {
            p->Refresh();
            p->RebuildRinnen();
        }
        // Gutters made where there were none bring the drainage layer.
        if (ohneRinnen && EnsureEntwaesserungsSchicht)
            EnsureEntwaesserungsSchicht();
    } else {
        // The outlet tools work on the runs deleted here; one may lie under the other.
        for (int i = 0; i < 2; ++i)
            if (TMouseFunction* top = FMouseFunctions.GetTop();
                top && (top->Button == NeuAblaufBtn || top->Button == NeuHochpunktBtn))
                PopMouseFunction();
        p->LoescheRinnen();
        p->Refresh();
    }
    gbRinnen->setVisible(IsProjektRinnenAktiv());
    gbRinnen->SetEnabled(RinnenButton->isChecked());
    SymbolLeistenAnsichtClick(sender);
    SetupInspektor();
    p->CacheAlpha = -999; // the view geometry is computed anew
    Redraw(sender, false);
}

void TMassen::ErzeugeRinnenDimKnopf()
{
    if (RinnenDimBtn)
        return;
    RinnenDimBtn = new TSpeedButton(gbRinnen);
    RinnenDimBtn->setObjectName(QStringLiteral("RinnenDimBtn"));
    RinnenDimBtn->setText(QStringLiteral("l/s"));
    QFont schrift = RinnenDimBtn->font();
    schrift.setBold(true);
    schrift.setPointSize(11);
    RinnenDimBtn->setFont(schrift);
    RinnenDimBtn->SetHint(Translate(QStringLiteral(
        "Rinnendimensionierung (Steildach): Ergebnis je Traufe und Abschnitt, Nennmaß ändern, Abläufe bearbeiten, "
        "PDF-Bericht")));
    // Sized as the bar's buttons are: unscaled, then to the bar's level.
    const QSize neben = TLeistenMerker::Of(NeuHochpunktBtn)->UnscaledSize;
    RinnenDimBtn->resize(neben.width() + 6, neben.height());
    ApplyLevelToButton(RinnenDimBtn, UserSettings.poSymbolGroesse);
    RinnenDimBtn->move(NeuHochpunktBtn->x() + NeuHochpunktBtn->width(), NeuHochpunktBtn->y());
    RinnenDimBtn->setEnabled(gbRinnen->IsHighlighted());
    RinnenDimBtn->show();
    if (gbRinnen->width() < RinnenDimBtn->geometry().right() + 1 + 7)
        gbRinnen->resize(RinnenDimBtn->geometry().right() + 1 + 7, gbRinnen->height());
    connect(RinnenDimBtn, &QToolButton::clicked, this, [this] { RinnenDimClick(); });
}

void TMassen::RinnenDimClick()
{
    TProjekt* p = AktuellesProjekt;
    if (!p || !p->Rinnen || p->Rinnen->Count() == 0) {
        JournalMessageDlg(Translate(QStringLiteral("Bitte zuerst mit dem Rinnenknopf die Rinnen erzeugen.")),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    SaveForUndo(Translate(QStringLiteral("Rinnendimensionierung")));
    StartRinnenEingabe();
    const TRinnenDimDienste& dim = RinnenDimDienste();
    if (!dim.Dialog) {
        JournalMessageDlg(Translate(QStringLiteral("Die Rinnendimensionierung ist in dieser Version nicht verfügbar.")),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (dim.Dialog())
        StartRinnenEingabe();
}

void TMassen::NeuAblaufBtnClick(QObject* sender)
{
    const bool ablauf = sender != NeuHochpunktBtn;
    TRinnenablaufWerkzeug& w = Ablaufwerkzeug();
    // Each button its own procedure: pressing it again ends only its tool.
    const TMausDownProc down = ablauf ? Methode(this, &TMassen::MouseProcRinnenablaufDown)
                                      : Methode(this, &TMassen::MouseProcRinnenhochpunktDown);
    PushMouseFunction(qobject_cast<QAbstractButton*>(sender), down, {}, [](int, int, int, int) {}, {}, {},
                      ablauf ? 22 : 23, {Feld(&TWerkzeugFelder::ErsterPunkt)}, true);
    if (FMouseFunctions.GetTop() && WerkzeugOben(down)) {
        RinnenablaufWerkzeugAnbinden(*this, w, ablauf);
        SaveForUndo(Translate(ablauf ? QStringLiteral("Rinnenablauf definieren")
                                     : QStringLiteral("Rinnenhochpunkt definieren")));
        Werkzeug.ErsterPunkt = nullptr;
    } else {
        gbPunktfunktionen->SetEnabled(false);
    }
}

void TMassen::MouseProcRinnenablaufDown(int button, int, int x, int y) { RinnenpunktKlick(true, button, x, y); }

void TMassen::MouseProcRinnenhochpunktDown(int button, int, int x, int y) { RinnenpunktKlick(false, button, x, y); }

void TMassen::RinnenpunktKlick(bool ablauf, int button, int x, int y)
{
    if (button != mbLeft)
        return;
    TRinnenablaufWerkzeug& w = Ablaufwerkzeug();
    RinnenablaufWerkzeugAnbinden(*this, w, ablauf);
    w.MouseDown(x, y);
}
