// The LV check of the main window: does the LV still belong to the layer
// build-up and the drawing, and is it made anew when not.
#include "app/massenermittlung.h"
#include "datapool/vubContainer.h"
#include "datapool/vubSchichtenAufbau.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "lv/LVStatus.h"
#include "project/Projekt.h"

namespace {

bool HatEintraege(const std::unique_ptr<TVubContainer>& liste)
{
    return liste && liste->Count() > 0;
}

bool NeuErzeugen(const QString& frage)
{
    return JournalMessageDlg(Translate(frage), TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
}

} // namespace

void TMassen::CheckLVAktuell()
{
    // Without the generation there is nothing to bring up to date, and nothing to ask.
    if (!AktuellesProjekt || !LVErzeugung)
        return;
    TProjekt& projekt = *AktuellesProjekt;
    do {
        bool neu = !HatEintraege(projekt.Positionsgruppen);
        if (!neu && SchichtenGeaendert)
            neu = NeuErzeugen(QStringLiteral("Der Schichtaufbau hat sich geändert.\rSoll das LV neu erzeugt werden?"));
        else if (!neu && projekt.IsModified())
            neu = NeuErzeugen(
                QStringLiteral("Die Zeichnung wurde nach dem erstellen des LV geändert.\rSoll das LV neu erzeugt werden?"));
        if (neu) {
            struct BaumDanach {
                TMassen& m;
                ~BaumDanach() { m.SetupInspektor(); }
            } baum{*this};
            // Each run starts unstopped: a restart asked for by the last one
            // must not repeat this loop for ever.
            ResetLVAbbruchStatus();
            LVErzeugung();
        }
        if (LVAbbruchStatus != lvaLaeuft) {
            // The general positions stay in their own list; the rest of the groups goes.
            if (projekt.Positionsgruppen) {
                if (projekt.AllgemeinePositionen)
                    projekt.Positionsgruppen->DeleteThat(
                        [&](TQivPersistent* e) { return projekt.AllgemeinePositionen->IndexOf(e) >= 0; });
                projekt.Positionsgruppen->FreeChildren();
            }
            projekt.GewaehlteVarianten.Clear();
            if (projekt.Leistungsauswahl)
                projekt.Leistungsauswahl->FreeChildren();
            // The LV titles point into the groups just freed.
            projekt.BuildLVTitel();
        }
    } while (LVAbbruchStatus == lvaNeustart);
}
