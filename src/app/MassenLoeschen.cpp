// Delete, copy and paste of the marked objects: the delete command works on
// what the take-off tree lists; copy and paste go through the copy file in
// the per-user data folder.
#include "app/MassenInspektor.h"

#include "app/massenermittlung.h"
#include "building/Dach.h"
#include "building/Dachfenster.h"
#include "building/Gaube.h"
#include "building/Kamin.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "datapool/vubPosition.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/SysUtils.h"
#include "foundation/platformPaths.h"
#include "project/Bemassung.h"
#include "project/ManuelleObjekte.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"
#include "project/Zwischenablage.h"
#include "roofparts/Dachsystem.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

// Tested by dynamic_cast, so classes derived from the listed ones pass as well; loeschen compares
// the point classes by exact class name instead.
bool IstLoeschklasse(TCADBase* obj)
{
    return dynamic_cast<TProjekt*>(obj) || dynamic_cast<TDach*>(obj) || dynamic_cast<TFlaeche*>(obj) ||
           dynamic_cast<TManuelleKante*>(obj) || dynamic_cast<TManuellerDachpunkt*>(obj) ||
           dynamic_cast<THilfslinie*>(obj) || dynamic_cast<TDachsystem*>(obj) || dynamic_cast<TMassLinie*>(obj) ||
           dynamic_cast<TCADText*>(obj) || dynamic_cast<TProjektAnsicht*>(obj);
}

bool IstRinnenpunkt(TProjekt& projekt, TCADBase* obj)
{
    return projekt.Rinnenpunkte && projekt.Rinnenpunkte->IndexOf(obj) >= 0;
}

// The owners of obj up to the project (the project included).
template <class Action>
void JederBesitzer(TProjekt& projekt, TCADBase* obj, Action action)
{
    // Starts at the owner, so obj itself is never passed to action. FindParent is not asked for
    // the project, which ends the walk after its turn; an action that returns true ends it
    // earlier.
    for (TCADBase* b = projekt.FindParent(obj); b; b = b == &projekt ? nullptr : projekt.FindParent(b))
        if (action(b))
            return;
}

// Positions linked to obj or to one of its direct children let go of it. A
// position taken off a face, an edge or a point keeps where that lay: its
// object is gone, so what was typed into it is named before a rebuild and
// dropped by it, and never comes back as a position of its own.
void LoeseVerweise(TQivPersistent* knoten, TCADBase* obj)
{
    // loeschen passes the raw pointers of two groups without testing them, so null has to be
    // accepted here.
    if (!knoten)
        return;
    for (int i = 0; i < knoten->Count(); ++i) {
        TQivPersistent* kind = knoten->Items(i);
        if (auto* pos = dynamic_cast<TVubPosition*>(kind); pos && pos->CADObjekt) {
            bool verlinkt = pos->CADObjekt == obj;
            for (int j = 0; j < obj->Count() && !verlinkt; ++j)
                verlinkt = obj->Child(j) == pos->CADObjekt;
            if (verlinkt && pos->CADLink.Art != claKeine)
                pos->ClearCADObjekt();
            else if (verlinkt)
                pos->SetCADObjekt(nullptr);
        }
        LoeseVerweise(kind, obj);
    }
}

} // namespace

QString TMassen::ZwischenablageDatei()
{
    return UserDataFolder() + QStringLiteral("/tmp.$$$");
}

void TMassen::SpeedButton1Click(QObject*)
{
    // A cut that fails after the deletion takes it back.
    BefehlSchutz(Translate(QStringLiteral("Löschen")), [this] { loeschen(); });
}

// First collects and checks without touching the project's objects, then takes the undo step and
// empties the tree, and only after that extracts and frees. A return up to the empty-list test
// therefore leaves those objects as they were.
void TMassen::loeschen()
{
    if (!AktuellesProjekt)
        return;
    // Kept because the collecting loop clears the detail object at each hit.
    TCADBase* detail = GetDetailObjekt();
    std::vector<TCADBase*> liste;
    std::vector<TVirtualNode*> stapel{Inspektor->RootNode()};
    while (!stapel.empty()) {
        TVirtualNode* n = stapel.back();
        stapel.pop_back();
        // Pushed last to first so that they come off the stack in tree order: of children A and B,
        // A is handled first. Pushing before the tests below means that a skipped node does not
        // hide its children.
        for (int i = n->ChildCount() - 1; i >= 0; --i)
            stapel.push_back(n->Child(i));
        TCADBase* obj = KnotenObjekt(n);
        if (!obj || !obj->Selected || obj->IsFixiert() || dynamic_cast<TFehlFlaeche*>(obj))
            continue;
        const QString klasse = obj->ClassName();
        if (!IstLoeschklasse(obj) && !IstRinnenpunkt(*AktuellesProjekt, obj) && klasse != QLatin1String("TPunkt") &&
            klasse != QLatin1String("THilfsPunkt") && klasse != QLatin1String("TSchnittpunkt"))
            continue;
        // The tree can list an object under more than one node; a second entry would lead to a
        // second delete.
        if (std::find(liste.begin(), liste.end(), obj) == liste.end()) {
            liste.push_back(obj);
            SetDetailObjekt(nullptr);
        }
    }

    // Its destructor runs on each way out once abschluss exists, exceptions included, so the
    // restoring need not be repeated before every return.
    struct Abschluss {
        TMassen& m;
        TCADBase* detail;
        ~Abschluss()
        {
            // The flat roof's detail view stays on its face when that face is still there;
            // only then may the remembered object be looked at.
            if (!DetailansichtAktiv || GetDetailObjekt() || !AktuellesProjekt || !AktuellesProjekt->FindParent(detail))
                return;
            if (auto* f = dynamic_cast<TFlaeche*>(detail); f && f->Typ == ftFlachdach)
                SetDetailObjekt(f);
        }
    };

    auto inListe = [&](TCADBase* obj) { return std::find(liste.begin(), liste.end(), obj) != liste.end(); };
    if (DetailansichtAktiv && detail && !liste.empty()) {
        bool betroffen = inListe(detail);
        // The assignment inside the return is intended: it stores the result and at the same time
        // stops the walk at the first listed owner.
        JederBesitzer(*AktuellesProjekt, detail, [&](TCADBase* b) { return betroffen = betroffen || inListe(b); });
        if (betroffen) {
            SetDetailObjekt(detail);
            JournalMessageDlg(Translate(QStringLiteral("In der Detailansicht kann die Dachfläche nicht gelöscht "
                                                       "werden. Bitte zuerst zur Gesamtansicht wechseln.")),
                              TMsgDlgType::mtInformation, mbOK);
            return;
        }
    }
    if (liste.empty())
        return;
    // Built only after the empty-list return: without a hit the detail object was not cleared and
    // nothing has to be restored.
    const Abschluss abschluss{*this, detail};

    // An object goes with its marked owner.
    std::vector<TCADBase*> eigene;
    // With a building and one of its faces marked, the face is dropped here and goes when the
    // building is deleted; keeping both would free the face twice.
    for (TCADBase* obj : liste) {
        bool besitzerMarkiert = false;
        JederBesitzer(*AktuellesProjekt, obj, [&](TCADBase* b) { return besitzerMarkiert = b->Selected; });
        if (!besitzerMarkiert)
            eigene.push_back(obj);
    }
    liste.swap(eigene);

    // No tool may work on what goes.
    for (int vorher = FMouseFunctions.Count(); vorher > 0; vorher = FMouseFunctions.Count()) {
        PopMouseFunction();
        // A pop that does not lower the count ends the loop, which would otherwise never finish.
        if (FMouseFunctions.Count() >= vorher)
            break;
    }
    {
        const ScopedChange<bool> nachher(LVPruefungAufgeschoben, true);
        OnObjektEntfernt(liste.front());
    }
    if (SaveForUndoHook)
        SaveForUndoHook(QStringLiteral("Löschen"));
    // Nothing in the tree may refer to what is freed below.
    InspektorLeeren();

    // The calls above may have removed objects, so each entry must still have an owner in the
    // project; the project itself has none and is exempt. Running backwards keeps the indices
    // still to come valid after an erase.
    for (int i = int(liste.size()) - 1; i >= 0; --i)
        if (!dynamic_cast<TProjekt*>(liste[size_t(i)]) && !AktuellesProjekt->FindParent(liste[size_t(i)]))
            liste.erase(liste.begin() + i);

    bool dachaufbau = std::any_of(liste.begin(), liste.end(), [](TCADBase* obj) {
        return dynamic_cast<TGaube*>(obj) || dynamic_cast<TKamin*>(obj) || dynamic_cast<TDachFenster*>(obj);
    });
    // From here on dachaufbau means that automatic intersection is to be used: in mode 0 it stays
    // true without a question, in any other mode the answer decides.
    if (dachaufbau && AktuellesProjekt->SchneideModus != 0)
        dachaufbau = AskAutoVerschneidenEin(Translate(QStringLiteral("Der Dachaufbau wird gelöscht.")));
    if (dachaufbau)
        AutoVerschneidenEin();

    bool geloescht = false, gebaeudeGeloescht = false, modusBehalten = true;
    for (TCADBase* obj : liste) {
        TProjekt* projekt = AktuellesProjekt;
        if (dynamic_cast<TProjekt*>(obj)) {
            geloescht = true;
            ProjektErsetzen(std::make_unique<TProjekt>());
            break;
        }
        TCADBase* besitzer = projekt->FindParent(obj);
        if (!besitzer)
            continue;
        // Must come before the delete, or positions would keep a pointer to freed memory.
        LoeseVerweise(projekt->Positionsgruppen.get(), obj);
        LoeseVerweise(projekt->AllgemeinePositionen.get(), obj);
        if (IstRinnenpunkt(*projekt, obj))
            projekt->Rinnenpunkte->Extract(obj);
        // A roof system directly under a building is taken out of the building's own parts list,
        // not out of the building.
        if (auto* teil = dynamic_cast<TDachsystem*>(obj); teil && dynamic_cast<TDach*>(besitzer)) {
            if (TCADBase* teile = static_cast<TDach*>(besitzer)->GetDachsystemteile())
                teile->Extract(teil);
        } else {
            besitzer->Extract(obj);
        }
        if (dynamic_cast<TDach*>(obj))
            gebaeudeGeloescht = true;
        // Deleting only helper, text, dimension, view or building objects keeps the intersection
        // mode; one face among them is enough to reset it.
        if (!dynamic_cast<THilfsPunkt*>(obj) && !dynamic_cast<THilfslinie*>(obj) && !dynamic_cast<TDach*>(obj) &&
            !dynamic_cast<TMassLinie*>(obj) && !dynamic_cast<TCADText*>(obj) && !dynamic_cast<TProjektAnsicht*>(obj))
            modusBehalten = false;
        delete obj;
        geloescht = true;
    }
    if (!geloescht)
        return;
    // Skipped when dachaufbau is true, because AutoVerschneidenEin has already run for this
    // deletion.
    if (!modusBehalten && !dachaufbau) {
        AktuellesProjekt->SetSchneideModus(1);
        if (SpeedButton29)
            SpeedButton29->setChecked(false);
        AktuellesProjekt->Refresh();
    }
    AktuellesProjekt->SetModified(true);
    // If only buildings went, the mode was kept: mode 0 computes the intersection anew, another
    // mode is only refreshed.
    if (gebaeudeGeloescht) {
        if (AktuellesProjekt->SchneideModus == 0)
            AktuellesProjekt->Verschneiden();
        else
            AktuellesProjekt->Refresh();
    }
    NeuZeichnenClick();
}

void TMassen::Kopieren1Click()
{
    if (!AktuellesProjekt)
        return;
    std::vector<TCADBase*> markiert;
    // Looks at the project's direct children only, so a marked face inside a building is not
    // copied by itself.
    for (int i = 0; i < AktuellesProjekt->Count(); ++i)
        if (TCADBase* obj = AktuellesProjekt->Child(i); obj && obj->Selected)
            markiert.push_back(obj);
    if (markiert.empty())
        return;
    // A building is stored through its original faces, as the intersection
    // keeps them; one built without would paste empty.
    for (TCADBase* obj : markiert)
        if (auto* dach = dynamic_cast<TDach*>(obj); dach && dach->OriginalFlaechen->Count() == 0)
            dach->SaveOriginalFlaechen();
    QDir().mkpath(UserDataFolder());
    SaveFileAtomically(ZwischenablageDatei(), SchreibeZwischenablage(markiert));
}

void TMassen::Einfgen1Click()
{
    if (!AktuellesProjekt)
        return;
    QFile datei(ZwischenablageDatei());
    if (!datei.exists())
        return;
    if (!datei.open(QIODevice::ReadOnly))
        throw EFOpenError(Format(Translate(QStringLiteral("Die Datei %s kann nicht geöffnet werden: %s")),
                                 {ZwischenablageDatei(), datei.errorString()}));
    std::vector<std::unique_ptr<TCADBase>> objekte;
    try {
        // Everything is read before the undo step and the first Add, so a damaged file leaves the
        // project unchanged.
        objekte = LiesZwischenablage(datei.readAll());
    } catch (const std::exception& e) {
        JournalMessageDlg(Translate(QStringLiteral("Die Zwischenablage-Datei ist beschädigt:")) +
                              QStringLiteral("\r") + ExceptionMessage(e),
                          TMsgDlgType::mtError, mbOK);
        return;
    }
    if (objekte.empty())
        return;
    if (SaveForUndoHook)
        SaveForUndoHook(QStringLiteral("Einfügen"));
    // release hands the object to the project, which owns it from then on.
    for (auto& obj : objekte)
        AktuellesProjekt->Add(obj.release());
    AktuellesProjekt->SetModified(true);
    NeuZeichnenClick();
}
