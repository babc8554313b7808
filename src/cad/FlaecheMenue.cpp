// The context menu of an area and its command "&Eigenschaften".

#include "building/Dach.h"
#include "building/Flachdach.h"
#include "building/FlachdachKante.h"
#include "building/TypendachUebernahme.h"
#include "cad/Flachdachwand.h"
#include "cad/Flaeche.h"
#include "cad/FlaechenEditorDaten.h"
#include "cad/Kante.h"
#include "cad/dachortaliase.h"
#include "foundation/Geometry.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "project/Projekt.h"

#include <typeinfo>

namespace {

// Builds the context menu of an area and runs the property dialog behind it. GetPopupMenu sets up
// the entries, and dachortPopup refills the alias submenu at each opening. PopUpEigenschaften
// reads the area into the record w, lets FlaechenEditorHook edit it and then steers by two
// numbers: r, the button pressed, and t, the outcome of the check against the standard-roof input.
// Depending on them the values go into the area, into the building's input or nowhere. Setting the
// intersection mode may replace the objects, so the steps after it work on v, the area found again
// by class and GUID.
QString tr8(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

// The key name of the area's sub-kind for the "Dachort" entries: roof areas
// and walls only.
QString dachortName(TMengenTyp typ)
{
    // The empty name for other kinds is what makes dachortPopup hide the entry.
    if (typ.HauptTyp != htDachflaechen && typ.HauptTyp != htWandflaechen)
        return {};
    return GetMengenTypName(typ, false);
}

// Depth-first through the children: the first object of the class with the GUID.
TFlaeche* findeFlaeche(TCADBase& wurzel, const std::type_info& klasse, const TGUID& guid)
{
    // The root itself is not tested, and null children are skipped. A child is compared before its
    // own children are searched.
    for (int i = 0; i < wurzel.Count(); ++i) {
        TCADBase* c = wurzel.Child(i);
        if (!c)
            continue;
        // The exact class is compared, not just the base: an object of a derived class with the
        // same GUID does not match. PopUpEigenschaften relies on this when it casts the result to
        // a flat-roof wall.
        if (auto* f = dynamic_cast<TFlaeche*>(c); f && typeid(*f) == klasse && f->GUID == guid)
            return f;
        if (TFlaeche* f = findeFlaeche(*c, klasse, guid))
            return f;
    }
    return nullptr;
}

TDach* gebaeudeVon(TFlaeche& f)
{
    // Null without a project or when the parent found is no TDach, so callers must test the
    // result.
    return AktuellesProjekt ? dynamic_cast<TDach*>(AktuellesProjekt->FindParent(&f)) : nullptr;
}

bool schneidemodusNull()
{
    // Without a project this is false, which switches off both standard-building branches of
    // PopUpEigenschaften.
    return AktuellesProjekt && AktuellesProjekt->SchneideModus == 0;
}

// The layers the editor handed back as an owning list for the area.
std::unique_ptr<TCADBase> schichtliste(TFlaechenEditorWerte::TSchichtliste* schichten)
{
    // A null pointer or an empty list gives an empty list object, never null.
    auto liste = std::make_unique<TCADBase>();
    if (schichten) {
        // release() hands each layer over to the new list; the clear() below then drops the
        // emptied pointers, so no layer has two owners.
        for (auto& s : *schichten)
            if (s)
                liste->Add(s.release());
        schichten->clear();
    }
    return liste;
}

// Turns the area about its eaves line by the change of the slope and about
// the vertical through pt1 by the change of the base angle, in one product.
void drehe(TFlaeche& v, double neigung, double grundwinkel)
{
    // Both points are read before any turning. The slope axis is the eaves line as it lies now, so
    // the slope turn has to come before the turn about the vertical; the other way round the axis
    // would no longer fit the area.
    const TVector3f p1 = v.pt1->ToSingleVector();
    const TVector3f p2 = v.pt2->ToSingleVector();
    // pt1 goes to the origin first, since both rotations turn about axes through the origin; the
    // last factor moves it back. With Alpha 30 and a wanted slope of 35 the first turn is by -5
    // degrees, with Gamma 90 and a wanted base angle of 100 the second is by +10.
    TMatrix4f m = MakeTranslationMatrix({-p1.x, -p1.y, -p1.z});
    m = MultiplyMatrix4f(m, MakeRotationMatrix({p2.x - p1.x, p2.y - p1.y, p2.z - p1.z},
                                               float(DegToRad(v.Alpha - neigung))));
    m = MultiplyMatrix4f(m, MakeRotationMatrix({0, 0, 1}, float(DegToRad(grundwinkel - v.Gamma))));
    m = MultiplyMatrix4f(m, MakeTranslationMatrix(p1));
    v.Transformieren(m);
}

QString typendachAbgelehntText(const QString& gebaeude, const QString& grund)
{
    const QString zwei = QStringLiteral("\r\r");
    return Format(tr8("Diese Fläche gehört zum Standardbau \"%s\"."), {gebaeude}) + QLatin1Char('\r')
        + tr8("Ein Standardbau wird über seine Typendach-Eingabe neu berechnet. Aus dem Flächen-Editor lassen sich "
              "dafür nur Neigung, Traufhöhe und Traufüberstand einer Dachfläche übernehmen.")
        + zwei + grund + zwei
        + tr8("Bitte ändere die Maße über \"Eigenschaften Standardbauten\" (Rechtsklick auf das Gebäude) und Name, "
              "Typ oder Schichten getrennt mit \"Übernahme ohne neu ausmitteln\".")
        + QLatin1Char('\r') + tr8("Es wurde nichts geändert.");
}

} // namespace

TPopupMenu* TFlaeche::GetPopupMenu()
{
    // An existing menu is returned as it is; otherwise the entries and the popup handler would be
    // added a second time.
    if (PopupMenu)
        return PopupMenu.get();
    TPopupMenu* menu = inherited::GetPopupMenu();
    // The handlers hold this, so the menu must not be used after the area is gone.
    menu->Items.Add(tr8("&Eigenschaften"), [this](TMenuItem*) { PopUpEigenschaften(); });
    const bool fehl = dynamic_cast<TFehlFlaeche*>(this) != nullptr;
    if (!fehl) {
        DachortMenuItem = menu->Items.Add(tr8("Dachort"));
        // The earlier handler has to be saved before OnPopup is replaced. Saved afterwards, it
        // would be dachortPopup itself, which would then call itself without end.
        AltesPopupEreignis = menu->OnPopup;
        menu->OnPopup = [this](TPopupMenu* sender) { dachortPopup(sender); };
    }
    // Decided once, when the menu is built, unlike the visibility of the "Dachort" entry, which is
    // decided at each opening.
    if (Typ == ftWand && !fehl && (UnterTyp == itNone || UnterTyp == itGaube)) {
        menu->Items.Add(tr8("Fenster einsetzen ..."), [this](TMenuItem*) { PopUpFensterEinsetzen(); });
        menu->Items.Add(tr8("Wandfenster entfernen ..."), [this](TMenuItem*) { PopUpWandfensterEntfernen(); });
    }
    return menu;
}

void TFlaeche::dachortPopup(TPopupMenu* sender)
{
    if (AltesPopupEreignis)
        AltesPopupEreignis(sender);
    if (!DachortMenuItem)
        return;
    // The submenu is rebuilt from nothing each time, so entries do not pile up and changed aliases
    // show at the next opening.
    DachortMenuItem->Clear();
    const TMengenTyp typ = GetMengenTyp();
    const QString name = dachortName(typ);
    const QString key = GetDachortKey(typ);
    // The comparison with itFehl relies on the order of the enumeration: sub-kinds from itFehl on
    // get no entry. Name and key must both be present, because the submenu is built from them.
    DachortMenuItem->Visible = (Typ == ftDach || Typ == ftWand || Typ == ftFlachdach) && UnterTyp < itFehl
        && !name.isEmpty() && !key.isEmpty();
    if (!DachortMenuItem->Visible)
        return;
    // Both the choice of an alias and the managing of them only redraw, once
    // the menu has closed.
    auto neuaufbau = [](TDachortAliasMenuItem*) { FordereNeuaufbauAn(); };
    BuildDachortAliasMenu(DachortMenuItem, key, name, typ.UnterTyp, neuaufbau, neuaufbau);
}

void TFlaeche::PopUpEigenschaften()
{
    TDach* gebaeude = gebaeudeVon(*this);
    // 1. A composed standard building is changed through its own input only.
    if (schneidemodusNull() && gebaeude && IstZusammengesetzterStandardbau(gebaeude)) {
        gebaeude->PopUpEigenschaftenStandardbauten();
        return;
    }
    if (!FlaechenEditorHook)
        return;
    // 2.-3. The dialog's values; a flat-roof wall shows its edge too.
    TFlaechenEditorWerte w = FlaechenEditorWerteAus(*this);
    const bool flachdachwand = FlachdachKanteZeigen(*this, w) != nullptr;
    // Taken after FlachdachKanteZeigen has worked on w and before the dialog, as the basis for
    // telling whether the user changed the edge.
    const TFlachdachwandEigenschaften wandVorher = w.Kante;
    const TFlaechenEditorWerte vorher = FlaechenEditorWerteAus(*this);

    // 4.-5.
    int r = FlaechenEditorHook(*this, w);
    bool wandGeaendert = false;
    if (flachdachwand && (r == mrOk || r == mrYes))
        wandGeaendert = w.MitKante && !GleicheWandEigenschaften(wandVorher, w.Kante);
    // Edge values are taken over by solving again, which mrOk does not do. The user is told so,
    // and the flag is cleared; the other values are still applied below.
    if (wandGeaendert && r == mrOk) {
        wandGeaendert = false;
        JournalMessageDlg(KanteNichtUebernommenText(), TMsgDlgType::mtInformation, mbOK);
    }

    // 6. The transfer into the standard-roof input, when it applies.
    int t = 0;
    bool sonstGeaendert = false;
    TTypendachPruefung pruefung;
    if (r == mrYes && schneidemodusNull() && gebaeude && TypendachWerteVollstaendig(*gebaeude)) {
        const bool grundwinkel = !IsEqual(w.Grundwinkel, vorher.Grundwinkel);
        // Measures are compared with IsEqual, so that rounding on the way through the dialog does
        // not count as a change.
        const bool massGeaendert = !IsEqual(w.Neigung, vorher.Neigung) || grundwinkel
            || !IsEqual(w.Traufhoehe, vorher.Traufhoehe) || !IsEqual(w.Ueberstand, vorher.Ueberstand);
        sonstGeaendert = w.Name != vorher.Name || w.Typ != vorher.Typ || w.UnterTyp != vorher.UnterTyp
            || w.Traufabschnittsart != vorher.Traufabschnittsart || w.SchichtenGeaendert;
        QString grund;
        if (!massGeaendert) {
            t = 2;
        } else {
            // Refusal is the default, and just the last branch can replace it. A slope changed
            // from 30 to 35 alone goes to PruefeTypendachUebernahme; the same change together with
            // a new name stays at 3.
            t = 3;
            if (grundwinkel)
                grund = tr8("Der Grundwinkel lässt sich nicht in die Typendach-Eingabe übernehmen.");
            else if (sonstGeaendert)
                grund = tr8("Zusammen mit den Maßen wurden Name, Flächentyp, Untertyp, Traufabschnitt oder Schichten "
                            "geändert.");
            else {
                pruefung = PruefeTypendachUebernahme(*gebaeude, *this, w.Neigung, w.Traufhoehe, w.Ueberstand);
                t = pruefung.Zustand;
                grund = pruefung.Grund;
            }
        }
        if (t == 3) {
            JournalMessageDlg(typendachAbgelehntText(gebaeude->Name, grund), TMsgDlgType::mtInformation, mbOK);
            // As mrCancel the result passes by all later steps that ask for mrOk or mrYes, so the
            // area stays as it was.
            r = mrCancel;
        } else if (t == 4) {
            r = mrCancel;
        }
    }

    // 7. Apply to the area. The change of the intersection mode may rebuild
    // the buildings: this area is not touched after it, only the one found again.
    TFlaeche* v = nullptr;
    if ((r == mrOk || r == mrYes) && t != 1) {
        // The undo state is saved before the mode and the area change, so that it covers both.
        if (SaveForUndoHook)
            SaveForUndoHook(tr8("Flächenparameter bearbeiten"));
        // With no measure and none of the compared other properties changed, the intersection mode
        // may stay as it is, and this area remains valid.
        if ((t == 2 && !sonstGeaendert) || !AktuellesProjekt) {
            v = this;
        } else {
            // Class and GUID are read before the mode changes; afterwards this may no longer
            // exist.
            const std::type_info& klasse = typeid(*this);
            const TGUID guid = GUID;
            // A hand edit must not be undone by the next automatic intersection.
            AktuellesProjekt->SetSchneideModus(1);
            v = findeFlaeche(*AktuellesProjekt, klasse, guid);
        }
        if (v) {
            v->SetName(w.Name);
            v->Typ = TFlaechenTyp(w.Typ);
            v->SetUnterTyp(TInternalType(w.UnterTyp));
            // Lifts the area by the difference, so that pt1 lies at the wanted height: from 3.00
            // to 3.20 is a move by 0.20. Both turns in drehe go through pt1, so they keep this
            // height.
            v->Verschieben(0, 0, w.Traufhoehe - v->pt1->Z);
            v->SetUeberstand(w.Ueberstand);
            if (!IsEqual(v->Alpha, w.Neigung) || !IsEqual(v->Gamma, w.Grundwinkel))
                drehe(*v, w.Neigung, w.Grundwinkel);
            if (w.Traufabschnittsart == 0)
                v->SetTraufabschnittsart(0);
            else if (w.Traufabschnittsart == 1)
                v->SetTraufabschnittsart(1);
            else {
                // A negative angle confirmed with Enter reaches here; it keeps the old one.
                try {
                    v->SetTraufabschnittswinkel(w.Traufabschnittswinkel);
                } catch (const std::exception& e) {
                    WriteLog(QStringLiteral("TFlaeche.Edit: ") + ExceptionMessage(e), llFehler);
                }
            }
            if (ObjektEntferntHook)
                ObjektEntferntHook(v);
        } else {
            WriteLog(QStringLiteral("TFlaeche.Edit: Flaeche nach Moduswechsel nicht wiedergefunden"), llFehler);
            // With mrYes step 12 redraws anyway; here it is done for mrOk, because the mode has
            // already changed.
            if (r != mrYes && NeuZeichnenHook)
                NeuZeichnenHook();
        }
        // Without the flag the area keeps its present layer lists.
        if (w.SchichtenGeaendert && v) {
            v->AbrissSchichten = schichtliste(w.AbrissSchichten.get());
            v->NeueindeckungSchichten = schichtliste(w.NeueindeckungSchichten.get());
        }
    }
    // 8. Layers nobody took over go with w.

    // 9. The transfer proper.
    if (t == 1) {
        try {
            UebertrageInTypendach(*gebaeude, pruefung.Schluessel, pruefung.Werte);
        } catch (const std::exception& e) {
            const auto* ex = dynamic_cast<const Exception*>(&e);
            WriteLog(QStringLiteral("TFlaeche.Edit/StandardbauNeuBerechnen: ")
                         + (ex ? ex->ClassName() : QStringLiteral("Exception")) + QStringLiteral(": ")
                         + ExceptionMessage(e),
                     llFehler);
            // NachFehler gets the building before the message is shown.
            if (TypendachEingabe)
                TypendachEingabe->NachFehler(*gebaeude);
            JournalMessageDlg(tr8("Der Standardbau konnte mit diesen Flächenwerten nicht neu berechnet werden.")
                                  + QStringLiteral("\r\r") + ExceptionMessage(e) + QStringLiteral("\r\r")
                                  + tr8("Bitte ändere die Maße über \"Eigenschaften Standardbauten\" (Rechtsklick "
                                        "auf das Gebäude)."),
                              TMsgDlgType::mtInformation, mbOK);
        }
    }
    // 10.
    if (t == 4 && gebaeude)
        gebaeude->PopUpEigenschaftenStandardbauten();
    // 11. Solve again: the flat roof with its new wall data, else the building.
    if (r == mrYes && t == 0 && v) {
        TFlachDach* flachdach = wandGeaendert ? FlachdachDerWand(*v) : nullptr;
        if (flachdach)
            FlachdachKanteUebernehmen(*flachdach, static_cast<TFlachdachwand&>(*v), wandVorher, w, mrYes);
        else if (TDach* d = gebaeudeVon(*v))
            d->PopUpDachNeuAusmitteln();
    }
    // 12.
    if (r == mrYes && NeuZeichnenHook)
        NeuZeichnenHook();
    if (r == mrYes && wandGeaendert && SetupInspektorHook)
        SetupInspektorHook();
}
