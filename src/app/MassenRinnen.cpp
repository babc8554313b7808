// The gutter button of the main window: builds the project's gutter runs
// and keeps them while it is down; the drawing rebuild then rebuilds them.
#include "app/MassenProjekt.h"
#include "app/massenermittlung.h"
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
