// The main window's references into the model: when the current project is
// replaced or an object leaves it, every reference that no longer points
// into the model is dropped, so that no later click reaches a freed object.
#include "app/Ansichtenleiste.h"
#include "app/MassenCursors.h"
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"
#include "lv/Zeitensummen.h"
#include "datapool/vubContainer.h"
#include "cad/Hilfsgeometrie.h"
#include "project/Bemassung.h"
#include "building/Dach.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"
#include "roofparts/Dachsystem.h"

#include <QTimer>

namespace {

// Only the pointer is compared: a freed object is never read.
bool ImModell(const TCADBase* ref)
{
    if (!ref || !AktuellesProjekt)
        return false;
    return ref == AktuellesProjekt || AktuellesProjekt->FindParent(ref) != nullptr;
}

} // namespace

void TMassen::WerkzeugFelderPruefen()
{
    for (TCADBase** ref : Werkzeug.Alle())
        if (*ref && !ImModell(*ref))
            *ref = nullptr;
}

void TMassen::ProjektWirdErsetzt()
{
    // The take-off tree's and the LV tree's nodes carry the project's objects.
    InspektorLeeren();
    ClearLVAnsicht();
    // So do the position and article trees (the project holds what they show).
    if (PosTree)
        PosTree->Clear();
    PosTreeGruppen.clear();
    if (ArtikelTree)
        ArtikelTree->Clear();
    ArtikelItems.clear();
    if (TimeTree)
        TimeTree->Clear();
    if (Zeitenliste)
        Zeitenliste->Leeren();
    ZeitenGeaendert = false;
    if (asgPosTree)
        asgPosTree->Clear();
    if (ErstellungNeu)
        ErstellungNeu->FreeChildren();
    FGummiband = QRect();
    // The placement box showed the old project: a clone of it with a dormer
    // placed, or the project itself, and the face clicked in it.
    VorschauVerwerfen();
    FAngeklickteFlaeche = nullptr;
    VerweiseLoesen(nullptr);
}

void TMassen::VerweiseLoesen(TCADBase* obj)
{
    const bool alles = obj == nullptr;
    // Everything goes, or only what the model no longer holds.
    auto loesen = [alles](auto*& ref) {
        if (ref && (alles || !ImModell(ref)))
            ref = nullptr;
    };

    if (alles) {
        // The tools end without their end procedures: those would work on
        // the old model.
        for (int i = 0; i < FMouseFunctions.Count(); ++i) {
            TMouseFunction* f = FMouseFunctions.GetItem(i);
            if (auto* b = qobject_cast<TSpeedButton*>(f->Button.data()))
                b->setDown(false);
            f->DialogeSchliessen();
        }
        FMouseFunctions.Clear();
        FMouseDownProc = {};
        FMouseMoveProc = {};
        FMouseUpProc = {};
        FPunktProc = {};
        FMouseCursor = 1;
        FMausGedrueckt = false;
        FGummiband = QRect();
        PickSperre = false;
        Image1->setCursor(ScreenCursor(1));
        Image1->setToolTip(QString());
        gbPunktfunktionen->SetEnabled(false);
        gbHilfslinien->SetEnabled(false);
        Werkzeug = TWerkzeugFelder{};
    } else {
        WerkzeugFelderPruefen();
    }
    loesen(FLetztesPickObjekt);
    loesen(BearbeitetesGebaeude);
    // The overlays' objects need not lie in the model (a new part, the
    // dimension under construction): only obj and what it holds go.
    auto inObj = [alles, obj](const TCADBase* ref) { return ref && (alles || ref == obj || obj->FindParent(ref)); };
    if (inObj(FAktivesMassobjekt))
        FAktivesMassobjekt = nullptr;
    if (inObj(FNeueMassKette))
        FNeueMassKette = nullptr;
    if (alles) {
        // What the dimension tools were building goes with their tools.
        FNeueMassKette = nullptr;
        FNeueMasslinie.reset();
        FKetteImBau.reset();
        FMassKettePunkte.reset();
        FSpline = nullptr;
    } else if (FSpline && inObj(FSpline)) {
        FSpline = nullptr;
    }
    // The placed part goes with what holds it or its face; a new one is the placing tool's own.
    if (inObj(DSTeil) || (DSTeil && inObj(DSTeil->Dachflaeche))) {
        if (DS.Neu)
            delete DSTeil;
        DSTeil = nullptr;
        DS.Neu = false;
        DS.Bezugspunkt.reset();
        DS.Hintergrund.reset();
        DS.Maus.reset();
        DS.AltZiehen = false;
    }
    if (FangKreis && FangKreis->Punkt() && (alles || !ImModell(FangKreis->Punkt())))
        FangKreis->Vergessen();
    if (alles)
        MarkierteObjekte.clear();
    else
        std::erase_if(MarkierteObjekte, [](TCADBase* m) { return !ImModell(m); });

    TCADBase* detail = GetDetailObjekt();
    if (alles || (detail && !ImModell(detail))) {
        // The switch is shared with the modules' windows, which may have left
        // it off: the window's own button and overview count as well.
        const bool eigeneDetailansicht = (SpeedButton87 && SpeedButton87->isChecked()) || FDetailInfoFenster;
        if (DetailansichtAktiv || eigeneDetailansicht) {
            // Leaves the detail view without touching the face.
            DetailansichtAktiv = false;
            if (SpeedButton87)
                SpeedButton87->setChecked(false);
            gbDachsystemteile->SetEnabled(false);
            gbDachsystemteileFD->SetEnabled(false);
            gbBemassung->SetEnabled(false);
            gbHilfslinien2D->setVisible(false);
            gb2DPunktfunktionen->setVisible(false);
            delete FDetailInfoFenster;
            FDetailInfoFenster = nullptr;
            DetailansichtZuruecksetzen();
        }
        if (detail)
            SetDetailObjekt(nullptr);
    }
    if (alles) {
        // The tree's nodes point into the old model; it is built anew for the new one.
        Inspektor->Clear();
        EntferneAlleAnsichtButtons();
        // The bar follows the project that is current once this event is done.
        QTimer::singleShot(0, this, [this] { RebuildAnsichtenBar(); });
    }
    UpdateDetailansichtButton();
    Image1->Invalidate();
    Image1->update();
}
