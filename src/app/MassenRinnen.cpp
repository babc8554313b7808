// The gutter button of the main window: builds the project's gutter runs
// and keeps them while it is down; the drawing rebuild then rebuilds them.
#include "app/MassenProjekt.h"
#include "app/MassenSolar.h"
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"
#include "foundation/Languages.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"

void TMassen::BuildRinnenButtons()
{
    RinnenButton = new TSpeedButton(gbAnsicht);
    RinnenButton->setObjectName(QStringLiteral("RinnenButton"));
    RinnenButton->setText(QStringLiteral("R"));
    RinnenButton->SetHint(QStringLiteral("Rinnen neu berechnen"));
    // A toggle of its own: a second click releases it.
    RinnenButton->setCheckable(true);
    connect(RinnenButton, &QToolButton::clicked, this, [this] { RinnenButtonClick(RinnenButton); });

    // Outlets and high points on the gutter runs: one tool, its mode by the button.
    NeuAblaufBtn = WerkzeugKnopf(gbRinnen, "NeuAblaufBtn", QStringLiteral("RINNEABLAUF"),
                                 Translate(QStringLiteral("Neuen Ablauf einfügen")), QStringLiteral("A"));
    NeuHochpunktBtn = WerkzeugKnopf(gbRinnen, "NeuHochpunktBtn", QStringLiteral("RINNEHOCHPUNKT"),
                                    Translate(QStringLiteral("Neuen Hochpunkt einfügen")), QStringLiteral("H"));
    for (TSpeedButton* b : {NeuAblaufBtn, NeuHochpunktBtn})
        connect(b, &QToolButton::clicked, this, [this, b] { NeuAblaufBtnClick(b); });
}

void TMassen::NeuAblaufBtnClick(TSpeedButton* sender)
{
    const TMausDownProc down = Methode(this, &TMassen::MouseProcRinnenablaufDown);
    // The mode belongs to the button.
    AnderenKnopfAbloesen(down, sender);
    PushMouseFunction(sender, down, {}, [](int, int, int, int) {}, {}, {}, sender == NeuAblaufBtn ? 22 : 23,
                      {Feld(&TMassen::FRinnenablaufAblauf)}, true);
    if (WerkzeugOben(down))
        FRinnenablaufAblauf = sender == NeuAblaufBtn;
}

void TMassen::MouseProcRinnenablaufDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    TRinnenablaufWerkzeug werkzeug;
    RinnenablaufWerkzeugAnbinden(*this, werkzeug, FRinnenablaufAblauf);
    werkzeug.MouseDown(x, y);
}

bool TMassen::RinnenNeuBauen() const
{
    return RinnenButton && RinnenButton->isChecked() && AktuellesProjekt && AktuellesProjekt->RinnenAktiv();
}

void TMassen::SyncRinnenButton()
{
    if (!RinnenButton)
        return;
    TProjekt* p = AktuellesProjekt;
    if (RinnenButton->isChecked() && (!p || !p->RinnenAktiv() || !p->Rinnen || p->Rinnen->Count() == 0))
        RinnenButton->setChecked(false);
    gbRinnen->SetEnabled(RinnenButton->isChecked());
    gbRinnen->setVisible(IsProjektRinnenAktiv());
    RinnenButton->setVisible(p && p->RinnenAktiv());
}

void TMassen::RinnenButtonClick(QObject* sender)
{
    TProjekt* p = AktuellesProjekt;
    if (!p)
        return;
    if (EnsureEntwaesserungsSchicht)
        EnsureEntwaesserungsSchicht();
    // The tree points into the gutter edges the rebuild frees.
    InspektorLeeren();
    if (RinnenButton->isChecked()) {
        p->Refresh();
        p->RebuildRinnen();
    } else {
        // The outlet tools work on the runs that go now.
        if (const TMouseFunction* oben = FMouseFunctions.GetTop();
            oben && (oben->Button == NeuAblaufBtn || oben->Button == NeuHochpunktBtn))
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
