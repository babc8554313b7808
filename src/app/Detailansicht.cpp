// The detail view of one roof face: the face alone and flat in the drawing,
// its building's dimension sheets in the views bar, a small overview of the
// whole project beside the take-off tree.
#include "app/Ansichtenleiste.h"
#include "app/Uebersichtsfenster.h"
#include "app/massenermittlung.h"
#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "flatroof/entwaesserungpruefenu.h"
#include "flatroof/ui/entwaesserungpruefendlgu.h"
#include "foundation/Canvas.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Bemassungsseiten.h"
#include "project/Projekt.h"

#include <QPainter>
#include <QTabWidget>

namespace {

// Passed to FitViewScale3D as the factor for the overview window; the main drawing does not use
// it.
constexpr double UebersichtFaktor = 1.42;

// Looks up the building in the project tree on each call and keeps no pointer. The result is null
// without a detail object, without a project, or when the parent found is no TDach, so callers
// have to test it.
TDach* DetailDach()
{
    TCADBase* detail = GetDetailObjekt();
    if (!detail || !AktuellesProjekt)
        return nullptr;
    return dynamic_cast<TDach*>(AktuellesProjekt->FindParent(detail));
}

} // namespace

// The button's checked state is the wish, DetailansichtAktiv the state in force, and this method
// brings the second into line with the first. A wish that cannot be met, for lack of a face or its
// building, takes the button back instead.
void TMassen::SpeedButton87Click()
{
    const bool gewuenscht = SpeedButton87->isChecked();
    TCADBase* detail = GetDetailObjekt();
    if (gewuenscht && (!detail || !DetailDach())) {
        {
            // setChecked would emit toggled here; with the signals held back, taking the button
            // back sets off no further handling.
            const QSignalBlocker still(SpeedButton87);
            SpeedButton87->setChecked(false);
        }
        DetailansichtAktiv = false;
        gbDachsystemteile->SetEnabled(false);
        JournalMessageDlg(
            Translate(QStringLiteral("Wähle bitte zuerst eine Dachfläche aus, dann kannst Du die Detailansicht einschalten.")),
            TMsgDlgType::mtInformation, mbOK);
        return;
    }
    const bool war = DetailansichtAktiv;
    // Nothing to switch. Running the branch for switching on a second time would overwrite
    // FDetailWinkel with the angles of the detail view, and the user's own would be lost.
    if (gewuenscht == war) {
        Redraw(this, true);
        return;
    }
    if (!gewuenscht)
        EndSolarMouseFunctions();
    DetailansichtAktiv = gewuenscht;
    if (!detail) {
        gbDachsystemteile->SetEnabled(false);
        Redraw(this, true);
        return;
    }
    auto* flaeche = dynamic_cast<TFlaeche*>(detail);
    if (gewuenscht) {
        if (flaeche)
            flaeche->CollectHilfsobjekteInFlaeche();
        delete FDetailInfoFenster;
        // The whole project fitted into the window; the view state stays as it was.
        auto* uebersicht = new TUebersichtsfenster(QStringLiteral("FDetailInfoFenster"), [this](QPainter& p, const QRect& r) {
            if (!AktuellesProjekt)
                return;
            // Has to stand ahead of the assignments below, which overwrite globals that the main
            // drawing reads as well.
            const ViewStateGuard zustand;
            DetailansichtAktiv = false;
            ZoomFaktor = 1;
            PanOffset = QPoint(0, 0);
            FitViewScale3D(r, AktuellesProjekt, UebersichtFaktor);
            ZeichneProjekt(p, r);
        });
        // At the foot of the take-off tree, below its rows and off the tool bar.
        FDetailInfoFenster = uebersicht;
        uebersicht->AnEckeVon(Inspektor->viewport());

        {
            // The sheets tab is shown before the others are hidden, so the tab widget has a
            // visible page at each step. The blocked signals keep the page changes in between from
            // reaching handlers.
            const QSignalBlocker still(Ansichten);
            Ansichten->setTabVisible(tbBemassungen, true);
            for (int i = tbFrei; i < tbBemassungen; ++i)
                Ansichten->setTabVisible(i, false);
            Ansichten->setCurrentIndex(tbBemassungen);
        }
        DetailSeitenAufbauen();

        // Saved before Draufsicht1Click turns the view, so that DetailansichtZuruecksetzen puts
        // back the angles the user had.
        FDetailWinkel[0] = SichtAlpha;
        FDetailWinkel[1] = SichtBeta;
        FDetailWinkel[2] = SichtGamma;
        Draufsicht1Click();
        LinealeZeigen(true);
        gbHilfslinien2D->setVisible(true);
        gb2DPunktfunktionen->setVisible(true);
        SymbolLeistenAnsichtClick(this);
        gbBemassung->SetEnabled(true);
        // The two part groups exclude each other: a flat-roof face gets gbDachsystemteileFD, a
        // face of another type, or a detail object that is no TFlaeche, gets gbDachsystemteile.
        const bool flachdach = flaeche && flaeche->Typ == ftFlachdach;
        gbDachsystemteileFD->SetEnabled(flachdach);
        gbDachsystemteile->SetEnabled(!flachdach);
        DetailTiefpunkteAktualisieren();
        AfterDetailansichtEin();
    } else {
        if (flaeche)
            flaeche->ClearHilfsobjekte();
        gbHilfslinien2D->setVisible(false);
        gb2DPunktfunktionen->setVisible(false);
        SymbolLeistenAnsichtClick(this);
        LinealeZeigen(false);
        delete FDetailInfoFenster;
        // The pointer must not keep the old address, because the next switching on deletes it
        // again before it makes a new window; deleting null does nothing.
        FDetailInfoFenster = nullptr;
        gbDachsystemteile->SetEnabled(false);
        gbDachsystemteileFD->SetEnabled(false);
        gbBemassung->SetEnabled(false);
        DetailansichtZuruecksetzen();
        AfterDetailansichtAus();
        NeuZeichnenClick();
    }
    UpdateDetailansichtButton();
    Redraw(this, true);
}

// Clears the panel before filling it, so a repeated call does not double the buttons. Without a
// building or its sheets the panel stays empty.
void TMassen::DetailSeitenAufbauen()
{
    EntferneAnsichtButtons(AnsichtenPanel(tbBemassungen));
    if (TDach* dach = DetailDach())
        if (TBemassungsseiten* seiten = dach->GetBemassungsseiten()) {
            seiten->GetAktuelleSeite();
            for (int i = 0; i < seiten->Count(); ++i)
                AnsichtNeu(seiten->GetSeite(i));
        }
}

// Undoes what switching on did to the tabs and the angles. It relies on FDetailWinkel having been
// filled there.
void TMassen::DetailansichtZuruecksetzen()
{
    {
        const QSignalBlocker still(Ansichten);
        for (int i = tbFrei; i < tbBemassungen; ++i)
            Ansichten->setTabVisible(i, true);
        // The current page moves to tbFrei before the sheets tab is hidden, so the widget does not
        // have to pick a page of its own.
        Ansichten->setCurrentIndex(tbFrei);
        Ansichten->setTabVisible(tbBemassungen, false);
    }
    // The sheet buttons point into the face's building.
    EntferneAnsichtButtons(AnsichtenPanel(tbBemassungen));
    SichtAlpha = FDetailWinkel[0];
    SichtBeta = FDetailWinkel[1];
    SichtGamma = FDetailWinkel[2];
}

void TMassen::CreateFlachdachKnoepfe()
{
    sbEntwaesserungPruefen = new TSpeedButton(gbDachsystemteileFD);
    sbEntwaesserungPruefen->setObjectName(QStringLiteral("sbEntwaesserungPruefen"));
    sbEntwaesserungPruefen->setText(Translate(QStringLiteral("Entwässerung prüfen")));
    sbEntwaesserungPruefen->SetHint(
        Translate(QStringLiteral("Entwässerung prüfen|Prüft die Entwässerung der Flachdachfläche der Detailansicht nach "
                                 "DIN 1986-100 und gibt bei Erfolg die Gefälledämmung frei")));
    // One line: two would be taller than the bar.
    sbEntwaesserungPruefen->resize(sbEntwaesserungPruefen->sizeHint());
    connect(sbEntwaesserungPruefen, &QToolButton::clicked, this, &TMassen::EntwaesserungPruefenClick);
}

// In the detail view the detail object is checked, otherwise the single marked object. With none
// or several marked, the choice stays null, and null is also what ShowEntwaesserungPruefen gets
// when the object is no TFlaeche.
void TMassen::EntwaesserungPruefenClick()
{
    TCADBase* objekt = DetailansichtAktiv ? GetDetailObjekt() : nullptr;
    if (!objekt) {
        GetMarkierteObjekte(true);
        if (MarkierteObjekte.size() == 1)
            objekt = MarkierteObjekte.front();
    }
    AktualisiereFlachdachKnoepfe();
    ShowEntwaesserungPruefen(dynamic_cast<TFlaeche*>(objekt));
    // The tapered insulation's hint follows the new result at once.
    AktualisiereFlachdachKnoepfe();
    DetailTiefpunkteAktualisieren();
    Redraw(this, false);
}

// Called on entering the detail view and after a drainage check. Outside the detail view, or for a
// face that is not of type ftFlachdach, it does nothing, so callers need no test of their own.
void TMassen::DetailTiefpunkteAktualisieren()
{
    if (!DetailansichtAktiv)
        return;
    if (auto* flaeche = dynamic_cast<TFlaeche*>(GetDetailObjekt()); flaeche && flaeche->Typ == ftFlachdach)
        UpdateTiefpunkteOhneGully(flaeche);
}
