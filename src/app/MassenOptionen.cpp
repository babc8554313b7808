// The main window's options commands: project options, program options and
// the switch between take-off by CAD and manual entry.
#include "app/massenermittlung.h"

#include "app/ProgrammOptionenUnit.h"
#include "app/projektoptionenunit.h"
#include "foundation/Journal.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/symbolleisten.h"
#include "lv/Kalkulationssaetze.h"
#include "project/Projekt.h"
#include "project/Vorgangsinformation.h"

#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

void TMassen::Projekt1Click(QObject*)
{
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt)
        return;
    const quint64 seriennummer = projekt->Seriennummer;
    int ergebnis = mrCancel;
    {
        TProjektoptionen dialog(isVisible() ? this : nullptr);
        if (projekt->Vorgangsprojekt && !projekt->Vorgangsdokument.isEmpty()) {
            try {
                dialog.LeseVorgangsinformation(LeseVorgangsinformation(projekt->Vorgangsdokument));
            } catch (const Exception& e) {
                // Blank edits would wipe the addresses on accept.
                dialog.AdressenAusProjekt();
                JournalMessageDlg(e.Message(), TMsgDlgType::mtWarning, mbOK);
            }
        }
        ergebnis = ProjektoptionenExecHook ? ProjektoptionenExecHook(dialog) : dialog.exec();
    }
    // The project may have been replaced while the dialog was open.
    if (AktuellesProjekt != projekt || projekt->Seriennummer != seriennummer)
        return;
    if (!projekt->Vorgangsprojekt && projekt->Windsogoptionen.Byte(TWindsogoptionen::Gesetzt) == 0)
        projekt->Windsogoptionen.Setze(TWindsogoptionen::wsoPLZ, projekt->LieferungPLZ.left(10));
    SyncRinnenButton();
    SymbolLeistenAnsichtClick(this);
    if (ergebnis != mrYes) {
        // A new project comes here with the tree emptied by the replacement.
        if (!EindeckungsDatenpoolLaden())
            SetupInspektor();
        SetMassenermittlungsart(projekt->Massenermittlungsart);
    }
    // The layer page loaded pools: the page "LV Ansicht" shows its source again.
    LVAnsichtQuelleZeigen();
}

void TMassen::Programm1Click()
{
    TProgrammoptionenForm dialog(this);
    dialog.Fuellen();
    const int ergebnis = ProgrammoptionenExecHook ? ProgrammoptionenExecHook(dialog) : dialog.exec();
    if (ergebnis != mrOk)
        return;
    try {
        const TKalkulationssaetze vorher = KalkulationssaetzeAus(UserSettings);
        const TProgrammoptionenForm::TFolgen folgen = dialog.Uebernehmen();
        // Changed rates reach the positions of the LV made with the old ones,
        // also those the page "LV Ansicht" holds while it is shown.
        if (AktuellesProjekt) {
            const TLVAnsichtKlammer ansicht(*this);
            if (KalkulationssaetzeUebernehmen(*AktuellesProjekt, vorher, KalkulationssaetzeAus(UserSettings)))
                for (TVirtualStringTree* baum : {LVTree, PosTree})
                    if (baum)
                        baum->viewport()->update();
        }
        // The square of the crosshair shows the pick radius.
        CreateFadenkreuzCursor();
        if (folgen.SymbolleistenNeu)
            SymbolLeistenAnsichtClick(this);
        if (folgen.AnsichtenGeaendert)
            NeuZeichnenClick();
    } catch (const Exception& e) {
        JournalMessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
    }
}

void TMassen::SetMassenermittlungsart(int art)
{
    if (art == m_massenermittlungsart)
        return;
    m_massenermittlungsart = art;
    const bool cad = art == 0;
    if (!cad)
        PageControl2->setCurrentWidget(SymbolleistenTab);
    // Manual entry shows the tool page alone, without any tab.
    PageControl2->tabBar()->setVisible(cad);
    for (QWidget* seite : {TabSheet3, TabSheet4, TabSheet14})
        PageControl2->setTabVisible(PageControl2->indexOf(seite), cad);
    if (cad) {
        if (PageControl1->currentWidget() == Testvyk)
            PageControl2->setCurrentWidget(SymbolleistenTab);
        else if (PageControl1->currentIndex() < PageControl1->indexOf(Testvyk))
            PageControl2->setCurrentWidget(TabSheet3);
        else
            PageControl2->setCurrentWidget(TabSheet4);
    } else {
        PageControl1->setCurrentWidget(Testvyk);
    }
    Ansicht1->menuAction()->setVisible(cad);
    Gebude1->menuAction()->setVisible(cad);
    SymbolLeistenAnsichtClick(this);
}
