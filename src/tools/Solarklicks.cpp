/*
 * Carries out mouse clicks of the solar tools on one roof face: changing, moving, deleting and
 * placing modules, filling a field with them and blocking areas. Hits and overlaps are tested on
 * the face's flat copy, while lasting objects go into the face's own lists after DetailFaceFrame
 * has taken them to model coordinates. Type change and deletion edit both lists at the same index,
 * so the two must keep the same order. Handlers that add objects change only the face's list and
 * then call FreeTempData. The field and blocked-area tools share Bezugspunkt and ZweiterPunkt to
 * collect two corners over two clicks.
 */
#include "tools/Solarklicks.h"

#include "building/Solarmodule.h"
#include "building/ui/LukrasolarDefU.h"
#include "building/ui/LukrasolarModulTypeU.h"
#include "cad/DetailFaceFrame.h"
#include "building/Solarbelegung.h"
#include "foundation/Journal.h"
#include "foundation/Masseingabe.h"
#include "foundation/UserIniU.h"
#include "foundation/cadfunctions.h"
#include "tools/ui/SperrflaechenU.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

// The numbers 0 to 3 match the radio buttons read in ModultypDown. Any other number, such as the
// -1 used without a dialog, gives a TBlindModul inside a field and a plain TSolarModulbase for a
// single module.
std::unique_ptr<TSolarModulbase> NeuesSolarmodul(int typ, const PunkteArray& ecken, bool imFeld)
{
    switch (typ) {
    case 0:
        return CreateFromArray<TSolarModul>(ecken, ftDach, itNone, 0);
    case 1:
        return CreateFromArray<TPhotovoltaikModul>(ecken, ftDach, itNone, 0);
    case 2:
        return CreateFromArray<TFensterModul>(ecken, ftDach, itNone, 0);
    case 3:
        return CreateFromArray<TBlindModul>(ecken, ftDach, itNone, 0);
    default:
        if (imFeld)
            return CreateFromArray<TBlindModul>(ecken, ftDach, itNone, 0);
        return CreateFromArray<TSolarModulbase>(ecken, ftDach, itNone, 0);
    }
}

TSolarWerkzeuge::TSolarWerkzeuge()
{
    // The default way to run the dialog. A false result cancels the type change.
    ModultypAusfuehren = [](TLukrasolarModulTypeForm& d, TSolarModulbase* m) { return d.Execute(m); };
}

TSolarWerkzeuge::~TSolarWerkzeuge() = default;

// Lets GetVerlegeraster make the copy when there is none yet. The face keeps ownership, and
// callers must handle null.
TFlaeche* TSolarWerkzeuge::FlachKopie()
{
    if (!Flaeche)
        return nullptr;
    if (!Flaeche->FlachKopie)
        Flaeche->GetVerlegeraster();
    return Flaeche->FlachKopie.get();
}

TCADBase* TSolarWerkzeuge::Pick(TCADBase* liste, int x, int y)
{
    if (!liste || !Treffer)
        return nullptr;
    return Treffer(liste, x, y);
}

// Both returns use one order: edge distances horizontal and vertical, module gaps horizontal and
// vertical, module width and height. Without a dialog the module is 0.99 by 1.65.
TModulfeldMasse TSolarWerkzeuge::Masse() const
{
    if (!Dialog)
        return {0.34, 0.30, 0.06, 0.04, 0.99, 1.65};
    return {StrToFloatAny(Dialog->edRandabstandH->text()),          StrToFloatAny(Dialog->edRandabstandV->text()),
            StrToFloatAny(Dialog->edModulabstandHorizontal->text()), StrToFloatAny(Dialog->edModulabstandVertikal->text()),
            Dialog->GetModulbreite(),                               Dialog->GetModulhoehe()};
}

// The open dialog wins over the ini file. Without it, a missing entry or a failed read leaves
// "0,30".
double TSolarWerkzeuge::Schraegabstand() const
{
    if (Dialog)
        return StrToFloatAny(Dialog->edRandabstandS->text());
    QString text = QStringLiteral("0,30");
    try {
        TUserIniFile ini;
        text = ini.ReadString(QStringLiteral("Solarbelegung"), QStringLiteral("RandabstandS"), text);
    } catch (const std::exception&) {
        // An unreadable file: the default.
    }
    double wert = 0;
    // Zero is a valid distance; a negative or unreadable text falls back to the standard value.
    return MassLesen(text, wert) && wert >= 0 ? wert : StandardSchraegRandabstand;
}

// Expects the object in flat coordinates and a face that is set. The list takes ownership only
// after the conversion, so an exception there still frees the object.
void TSolarWerkzeuge::AufFlaecheUebernehmen(TCADBase* liste, std::unique_ptr<TFlaeche> objekt)
{
    DetailFaceFrame(*Flaeche).ZuModell(*objekt);
    liste->Add(objekt.release());
}

void TSolarWerkzeuge::ModultypDown(int x, int y, QPoint bildschirmPos, const QRect& bildschirm)
{
    TFlaeche* flach = FlachKopie();
    if (!flach)
        return;
    auto* modul = dynamic_cast<TSolarModulbase*>(Pick(flach->Solarmodule.get(), x, y));
    if (!modul)
        return;
    TLukrasolarModulTypeForm dialog;
    dialog.adjustSize();
    // The size must be final before the position is worked out, hence adjustSize() first.
    dialog.move(FensterImBildschirm(bildschirmPos, dialog.frameGeometry().size(), bildschirm));
    dialog.KindAnzeigen(modul);
    if (!ModultypAusfuehren(dialog, modul))
        return;
    // Picked again after the dialog instead of reusing modul. No hit gives index -1, and the
    // change is dropped.
    auto* treffer = dynamic_cast<TSolarModulbase*>(Pick(flach->Solarmodule.get(), x, y));
    const int index = treffer ? flach->Solarmodule->IndexOf(treffer) : -1;
    const int typ = dialog.rbSolar->isChecked()          ? 0
                    : dialog.rbPhotovoltaik->isChecked() ? 1
                    : dialog.rbFenster->isChecked()      ? 2
                    : dialog.rbBlind->isChecked()        ? 3
                                                         : -1;
    // The index comes from the flat list but is also used on the face's list, so it has to fit
    // there too.
    if (index < 0 || typ < 0 || index >= Flaeche->Solarmodule->Count())
        return;
    if (SaveForUndo)
        SaveForUndo(QStringLiteral("Modultyp ändern"));
    PunkteArray ecken;
    // The corners are read before the old module is freed below.
    treffer->GetPunkteArray(ecken);
    auto neu = NeuesSolarmodul(typ, ecken, true);
    // Two objects are needed: neu stays flat for the copy's list, while its clone is converted for
    // the face's list. Both go in at the old index, which keeps the lists in step.
    std::unique_ptr<TFlaeche> raum(static_cast<TFlaeche*>(neu->Clone()));
    flach->Solarmodule->DeleteAndFree(index);
    flach->Solarmodule->Insert(index, neu.release());
    DetailFaceFrame(*Flaeche).ZuModell(*raum);
    Flaeche->Solarmodule->DeleteAndFree(index);
    Flaeche->Solarmodule->Insert(index, raum.release());
    if (Neuzeichnen)
        Neuzeichnen();
}

void TSolarWerkzeuge::ModuleVerschiebenDown(int x, int y)
{
    TFlaeche* flach = FlachKopie();
    if (!flach)
        return;
    Startposition = {x, y};
    ModulSchraegabstand = Schraegabstand();
    ModulMausGedrueckt = true;
    TCADBase* treffer = Pick(flach->Solarmodule.get(), x, y);
    if (!treffer) {
        // Mode 1 means the press hit no module: the selection stays and no undo step is saved.
        ModulMausModus = 1;
    } else {
        const qint32 i = flach->Solarmodule->IndexOf(treffer);
        // Pressing a module that is already selected keeps the whole selection. With 2 and 5
        // selected, a press on 5 keeps both, a press on 7 leaves just 7.
        if (std::find(ModulAuswahl.begin(), ModulAuswahl.end(), i) == ModulAuswahl.end())
            ModulAuswahl = {i};
        if (SaveForUndo)
            SaveForUndo(QStringLiteral("Module verschieben"));
        ModulMausModus = 2;
    }
    if (Neuzeichnen)
        Neuzeichnen();
}

void TSolarWerkzeuge::ModulLoeschenDown(int x, int y)
{
    TFlaeche* flach = FlachKopie();
    if (!flach)
        return;
    bool geloescht = false;
    // One click can delete a blocked area and a module lying under it.
    for (const auto& [liste, eigene, text] :
         {std::tuple{flach->Sperrflaechen.get(), Flaeche->Sperrflaechen.get(), QStringLiteral("Sperrfläche löschen")},
          std::tuple{flach->Solarmodule.get(), Flaeche->Solarmodule.get(), QStringLiteral("Modul löschen")}}) {
        TCADBase* treffer = Pick(liste, x, y);
        const int i = treffer ? liste->IndexOf(treffer) : -1;
        if (i < 0 || i >= eigene->Count())
            continue;
        // Saved before either list changes, and once for each object deleted.
        if (SaveForUndo)
            SaveForUndo(text);
        liste->DeleteAndFree(i);
        eigene->DeleteAndFree(i);
        geloescht = true;
    }
    if (geloescht && Neuzeichnen)
        Neuzeichnen();
}

void TSolarWerkzeuge::ModulPlatzierenDown()
{
    // The outline must have exactly four corners, in flat coordinates, because
    // AufFlaecheUebernehmen converts it.
    if (!FlachKopie() || NichtErlaubt || ModulUmriss.size() != 4)
        return;
    std::unique_ptr<TFlaeche> modul(NeuesSolarmodul(Dialog ? Dialog->Modultyp() : -1, ModulUmriss, false).release());
    if (SaveForUndo)
        SaveForUndo(QStringLiteral("Solarmodul manuell platzieren"));
    AufFlaecheUebernehmen(Flaeche->Solarmodule.get(), std::move(modul));
    if (Schneidemodus)
        Schneidemodus();
    Flaeche->FreeTempData();
    if (Neuzeichnen)
        Neuzeichnen();
}

void TSolarWerkzeuge::ModuleAufziehenDown(int x, int y, bool automatisch)
{
    TFlaeche* flach = FlachKopie();
    if (!flach)
        return;
    // Automatic mode needs one call and spans from the snap point to the upper end of the flat
    // face's extent. By mouse, the first click only stores a corner and the second one goes on.
    if (automatisch) {
        RPunkt min, max;
        InitMinMax(min, max);
        flach->GetMinMax(min, max);
        Bezugspunkt = std::make_unique<TPunkt>(Fangpunkt, false);
        ZweiterPunkt = std::make_unique<TPunkt>(RPunkt{max.X, max.Y, 0}, false);
    } else {
        const RPunkt p = FlaechenpunktUnterMaus ? FlaechenpunktUnterMaus(x, y) : RPunkt{};
        if (!Bezugspunkt) {
            Bezugspunkt = std::make_unique<TPunkt>(p, false);
            return;
        }
        ZweiterPunkt = std::make_unique<TPunkt>(p, false);
    }
    const TModulfeldMasse m = Masse();
    if (!ModulfeldSchrittOk(m)) {
        // Refused before the loops, which would never end.
        JournalMessageDlg(ModulfeldSchrittMeldung(), TMsgDlgType::mtError, mbOK);
        // Both corners are cleared, so the next click begins a new field.
        Bezugspunkt.reset();
        ZweiterPunkt.reset();
        if (WerkzeugBeenden)
            WerkzeugBeenden();
        return;
    }
    RPunkt min, max;
    ModulfeldRechteck(Bezugspunkt->GetPosition(), ZweiterPunkt->GetPosition(), min, max);
    auto rechteck = CreateFromArray<TFlaeche>(TModulPlatz{min.X, min.Y, max.X, max.Y}.Ecken(), ftDach, itNone, 0);
    const int typ = Dialog ? Dialog->Modultyp() : -1;
    const double schraeg = Schraegabstand();
    std::vector<std::unique_ptr<TSolarModulbase>> stapel;
    // The candidates stay in unique_ptrs, so those removed by the test below are freed with their
    // entry. The test runs in flat coordinates, before the conversion.
    for (const TModulPlatz& platz : ModulfeldPlaetze(min, max, m))
        stapel.push_back(NeuesSolarmodul(typ, platz.Ecken(), true));
    // The modules of one field are not tested against each other.
    std::erase_if(stapel, [&](const auto& modul) { return ModulUnzulaessig(*modul, *rechteck, *flach, schraeg); });
    if (SaveForUndo)
        SaveForUndo(QStringLiteral("Solarmodule mit der Maus aufziehen"));
    for (auto& modul : stapel)
        AufFlaecheUebernehmen(Flaeche->Solarmodule.get(), std::unique_ptr<TFlaeche>(modul.release()));
    if (Schneidemodus)
        Schneidemodus();
    // Comes after the last use of the flat copy.
    Flaeche->FreeTempData();
    if (Neuzeichnen)
        Neuzeichnen();
    Bezugspunkt.reset();
    ZweiterPunkt.reset();
    if (WerkzeugBeenden)
        WerkzeugBeenden();
}

void TSolarWerkzeuge::SperrflaecheDown(int x, int y)
{
    TFlaeche* flach = FlachKopie();
    if (!flach || !Sperrdialog || !Sperrdialog->rbMouse->isChecked())
        return;
    // Without free moving, or without a function for the point under the mouse, the snap point is
    // used.
    const RPunkt ecke = Sperrdialog->cbFreiverschieben->isChecked() && FlaechenpunktUnterMaus
                            ? FlaechenpunktUnterMaus(x, y)
                            : Fangpunkt;
    if (!Bezugspunkt) {
        Bezugspunkt = std::make_unique<TPunkt>(ecke, false);
        return;
    }
    ZweiterPunkt = std::make_unique<TPunkt>(ecke, false);
    const RPunkt a = Bezugspunkt->GetPosition(), b = ZweiterPunkt->GetPosition();
    // Two opposite corners give a rectangle along the flat axes: (1, 1) and (3, 2) become (1, 1),
    // (3, 1), (3, 2), (1, 2).
    const PunkteArray ecken{a, {b.X, a.Y, 0}, b, {a.X, b.Y, 0}};
    auto flaeche = CreateFromArray<TSperrflaeche>(ecken, ftDach, itNone, 0);
    // Cleared before the overlap test, so a refused area also leaves the tool ready for a new
    // first corner.
    Bezugspunkt.reset();
    ZweiterPunkt.reset();
    // Area and modules are both still flat here. An overlap returns before the undo step, and the
    // area is freed with its unique_ptr.
    for (int i = 0; i < flach->Solarmodule->Count(); ++i)
        if (TCADBase* modul = flach->Solarmodule->Child(i); modul && modul->Ueberschneidet(flaeche.get())) {
            if (Neuzeichnen)
                Neuzeichnen();
            JournalMessageDlg(QStringLiteral("Die Sperrfläche überdeckt vorhandene Module. Bitte die Module zuerst "
                                             "löschen oder verschieben."),
                              TMsgDlgType::mtInformation, mbOK);
            return;
        }
    if (SaveForUndo)
        SaveForUndo(QStringLiteral("Sperrfläche definieren"));
    if (Schneidemodus)
        Schneidemodus();
    AufFlaecheUebernehmen(Flaeche->Sperrflaechen.get(), std::move(flaeche));
    Flaeche->FreeTempData();
    if (Neuzeichnen)
        Neuzeichnen();
}
