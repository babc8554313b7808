// The building object: defaults, copying, moving and turning, the context
// menu and its renaming.

#include "FlaecheTestSupport.h"
#include "datapool/vubGUID.h"

using namespace cadtest;

namespace {

// Adds nothing to CadFixture; it only gives these tests their group name.
class Dach : public CadFixture {};

// The first corner is (x0, 0), so tests can tell the rectangles apart by Punkt(0). The caller
// passes the new area on to a list.
TFlaeche* Rechteck(double x0, double x1)
{
    return MakeFlaeche({{x0, 0}, {x1, 0}, {x1, 2}, {x0, 2}});
}

TEST_F(Dach, NewBuildingHasItsDefaults)
{
    TDach d;
    EXPECT_EQ(d.Name, QStringLiteral("Haus"));
    EXPECT_EQ(d.Typnummer, -1);
    EXPECT_DOUBLE_EQ(d.Dachgeschosshoehe, 2.8);
    EXPECT_DOUBLE_EQ(d.Raumschnitthoehe, 0.6);
    EXPECT_DOUBLE_EQ(d.Grundwinkel, 0);
    EXPECT_TRUE(d.Ausmittelbar);
    ASSERT_EQ(d.Teillisten->Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d.GetTeilliste(i)->Count(), 0);
    EXPECT_EQ(d.OriginalFlaechen->Count(), 0);
    EXPECT_EQ(d.Raumliste->Count(), 0);
    EXPECT_FALSE(d.AbrissSchichten);
    EXPECT_FALSE(d.NeueindeckungSchichten);
    // A new building already has its own GUID, while both layer lists and the outline stay null
    // until something sets them.
    EXPECT_FALSE(IsNullGUID(d.GUID->GUID));
    EXPECT_EQ(d.Grundriss->Count(), 0);
    EXPECT_FALSE(d.Umriss);
    QString hint;
    d.GetHint(hint, 0, false);
    EXPECT_EQ(hint, QStringLiteral("Haus"));
}

TEST_F(Dach, CloneIsAPlainBuildingWithValuesTypeAndANewGuid)
{
    TDachFenster fenster;
    fenster.Typnummer = 8;
    fenster.WerteArray = {1.5, 2.5};
    fenster.Add(Rechteck(0, 1));
    // The qualified call bypasses virtual dispatch, so TDach's own Clone runs on an object of the
    // derived class. The result must be a plain TDach and not another TDachFenster.
    std::unique_ptr<TCADBase> kopie(fenster.TDach::Clone());
    auto* d = dynamic_cast<TDach*>(kopie.get());
    ASSERT_TRUE(d);
    EXPECT_EQ(&d->ClassType(), &TDach::StaticClass);
    EXPECT_EQ(d->Typnummer, 8);
    EXPECT_EQ(d->WerteArray, (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(d->Count(), 1);
    EXPECT_FALSE(SameGUID(d->GUID->GUID, fenster.GUID->GUID));
}

TEST_F(Dach, AssignAppendsOriginalsRoomsAndAuxiliaryAreasAndKeepsOwnLayers)
{
    TDach quelle, ziel;
    quelle.OriginalFlaechen->Add(Rechteck(0, 1));
    quelle.OriginalFlaechen->Add(Rechteck(1, 2));
    quelle.Raumliste->Add(new TCADBase());
    quelle.Hilfsflaechen->Add(Rechteck(2, 3));
    quelle.GetDachsystemteile()->Add(new TPunkt(1, 1, 1, false));
    quelle.Name = QStringLiteral("Scheune");
    quelle.Grundwinkel = 30;
    ziel.OriginalFlaechen->Add(Rechteck(5, 6));
    ziel.Raumliste->Add(new TCADBase());
    ziel.Hilfsflaechen->Add(Rechteck(6, 7));
    // Only the target gets layers. The source has none, and its null pointer must not clear them.
    ziel.AbrissSchichten = std::make_unique<TCADBase>();
    ziel.AbrissSchichten->Add(new TCADBase());
    ziel.WerteArray = {4};
    // Kept from before the assignment, to show that the target does not take over the source's
    // GUID.
    const TGUID eigene = ziel.GUID->GUID;

    ziel.Assign(quelle);
    // Lists are appended to, not replaced: one area of its own and two from the source make 3.
    // Rooms and auxiliary areas likewise go from 1 to 2.
    EXPECT_EQ(ziel.OriginalFlaechen->Count(), 3);
    EXPECT_EQ(ziel.Raumliste->Count(), 2);
    EXPECT_EQ(ziel.Hilfsflaechen->Count(), 2);
    ASSERT_TRUE(ziel.AbrissSchichten);
    EXPECT_EQ(ziel.AbrissSchichten->Count(), 1);
    EXPECT_EQ(ziel.WerteArray, std::vector<double>{4}); // an empty source array leaves it
    EXPECT_EQ(ziel.Teillisten->Count(), 6);
    EXPECT_EQ(ziel.GetDachsystemteile()->Count(), 1);
    EXPECT_EQ(ziel.Name, QStringLiteral("Scheune"));
    EXPECT_DOUBLE_EQ(ziel.Grundwinkel, 30);
    EXPECT_TRUE(SameGUID(ziel.GUID->GUID, eigene));
}

TEST_F(Dach, TurningAboutTheVerticalAddsToTheBaseAngleInBothUnits)
{
    TDach d;
    d.Add(Rechteck(1, 2));
    d.OriginalFlaechen->Add(Rechteck(1, 2));
    d.RefPoint->SetPosition({1, 0, 0});
    // Takes degrees, while Drehen below takes radians. Grundwinkel stays in degrees for both, so
    // the quarter turn of M_PI / 2 brings it from 90 to 180.
    d.DrehenGrad({0, 0, 0}, 0, 0, 90);
    EXPECT_DOUBLE_EQ(d.Grundwinkel, 90);
    // A positive turn about Z runs clockwise seen from above.
    EXPECT_NEAR(d.RefPoint->X, 0, 1e-9);
    EXPECT_NEAR(d.RefPoint->Y, -1, 1e-9);
    // The stored originals turn along with the building; otherwise a later restore would bring
    // back areas in the old direction.
    EXPECT_NEAR(static_cast<TFlaeche*>(d.OriginalFlaechen->Child(0))->Punkt(0)->Y, -1, 1e-9);
    d.Drehen({0, 0, 0}, 0, 0, M_PI / 2);
    EXPECT_NEAR(d.Grundwinkel, 180, 1e-9);
    d.Verschieben(1, 2, 3);
    // The second quarter turn took the reference point from (0, -1) to (-1, 0), and the shift by 1
    // brings X to 0.
    EXPECT_NEAR(d.RefPoint->X, -1 + 1, 1e-9);
    EXPECT_NEAR(d.RefPoint->Z, 3, 1e-9);
}

TEST_F(Dach, SaveAndRestoreOriginalsCloneInOrder)
{
    TDach d;
    d.Add(Rechteck(0, 1));
    d.Add(Rechteck(1, 2));
    d.SaveOriginalFlaechen();
    ASSERT_EQ(d.OriginalFlaechen->Count(), 2);
    // Set on the stored original only. Both checks at the end expect false, so restoring must
    // clear the option in the original as well as in the copy.
    static_cast<TFlaeche*>(d.OriginalFlaechen->Child(1))->SetOption5(true);
    // Clear removes the building's areas but not OriginalFlaechen, which the restore reads from.
    d.Clear();
    d.RestoreOriginalFlaechen();
    ASSERT_EQ(d.Count(), 2);
    // X = 1 is the first corner of the second rectangle, so the order survived saving and
    // restoring.
    EXPECT_DOUBLE_EQ(static_cast<TFlaeche*>(d.Child(1))->Punkt(0)->X, 1);
    EXPECT_FALSE(static_cast<TFlaeche*>(d.Child(1))->GetOption5());
    EXPECT_FALSE(static_cast<TFlaeche*>(d.OriginalFlaechen->Child(1))->GetOption5());
}

TEST_F(Dach, FindParentKnowsOriginalsFootprintRoomsAndParts)
{
    TDach d;
    auto* original = Rechteck(0, 1);
    d.OriginalFlaechen->Add(original);
    auto* teil = new TPunkt(1, 1, 1, false);
    d.GetDachsystemteile()->Add(teil);
    auto* raum = new TCADBase();
    d.Raumliste->Add(raum);
    EXPECT_EQ(d.FindParent(original), &d);
    EXPECT_EQ(d.FindParent(d.Grundriss.get()), &d);
    EXPECT_EQ(d.FindParent(d.Raumliste.get()), &d);
    // A room answers with the list that holds it, whereas a roof system part answers with the
    // building itself and not with its list.
    EXPECT_EQ(d.FindParent(raum), d.Raumliste.get());
    EXPECT_EQ(d.FindParent(teil), &d);
    TPunkt fremd;
    EXPECT_EQ(d.FindParent(&fremd), nullptr);
}

TEST_F(Dach, CopiesOfAnotherBuildingAreAppendedNeverOfItself)
{
    TDach a, b;
    a.Add(Rechteck(0, 1));
    a.Raumliste->Add(new TCADBase());
    b.Add(Rechteck(1, 2));
    // Copying from itself does nothing at all: the areas are not doubled and the rooms are not
    // cleared.
    a.AddKopienVon(&a);
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(a.Raumliste->Count(), 1);
    a.AddKopienVon(&b);
    EXPECT_EQ(a.Count(), 2);
    // The areas are appended but the room list is emptied: the target had one room before the
    // call.
    EXPECT_EQ(a.Raumliste->Count(), 0);
    static_cast<TFlaeche*>(a.Child(0))->Name = QStringLiteral("Pultdach Dachfläche");
    // The same name finds the area or not depending on the second argument alone.
    EXPECT_EQ(a.FindFlaeche(QStringLiteral("Pultdach Dachfläche"), false), a.Child(0));
    EXPECT_EQ(a.FindFlaeche(QStringLiteral("Pultdach Dachfläche"), true), nullptr);
}

// --- context menu ---

QStringList Captions(TPopupMenu* menu)
{
    // Hidden items are left out, so for these tests a hidden entry counts the same as an absent
    // one. Disabled entries are still listed.
    QStringList captions;
    for (int i = 0; i < menu->Items.Count(); ++i)
        if (menu->Items.Items(i)->Visible)
            captions << menu->Items.Items(i)->Caption;
    return captions;
}

TEST_F(Dach, MenuOffersSolvingOnlyWhenSolvableAndTheValuesOnlyForAType)
{
    // A new building is solvable and has type number -1, which stands for no type. This is why the
    // solving entry is there and the values entry is not.
    TDach d;
    QStringList captions = Captions(d.GetPopupMenu());
    EXPECT_TRUE(captions.contains(QStringLiteral("Dach neu ausmitteln")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Wände berechnen")));
    EXPECT_TRUE(captions.contains(QStringLiteral("&Umbenennen ...")));
    EXPECT_FALSE(captions.contains(QStringLiteral("Eigenschaften &Standardbauten")));

    TDach typ;
    typ.Ausmittelbar = false;
    typ.Typnummer = 3;
    captions = Captions(typ.GetPopupMenu());
    EXPECT_FALSE(captions.contains(QStringLiteral("Dach manuell ausmitteln")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Eigenschaften &Standardbauten")));
}

TEST_F(Dach, ValuesItemIsDisabledWhileBuildingsAreIntersected)
{
    FixtureProjekt fp;
    // Type number 0 is already a type here, unlike the -1 of a new building, so the menu has the
    // item.
    fp.dach->Typnummer = 0;
    fp.projekt.SchneideModus = 1;
    TPopupMenu* menu = fp.dach->GetPopupMenu();
    ASSERT_TRUE(fp.dach->MiEigenschaftenStandardbauten);
    EXPECT_FALSE(fp.dach->MiEigenschaftenStandardbauten->Enabled);
    fp.projekt.SchneideModus = 0;
    // The menu object is built once and reused. Asking for it again is part of the check, as the
    // item's state has to follow the project's mode.
    EXPECT_EQ(fp.dach->GetPopupMenu(), menu);
    EXPECT_TRUE(fp.dach->MiEigenschaftenStandardbauten->Enabled);
}

TEST_F(Dach, RenamingToTheSameNameOrBlanksRecordsNothing)
{
    FixtureProjekt fp;
    QStringList undo, hints;
    int entfernt = 0;
    // The hooks capture local variables by reference, so they must not be called once this test
    // has ended.
    SaveForUndoHook = [&](const QString& c) { undo << c; };
    ApplicationHintHook = [&](const QString& t) { hints << t; };
    ObjektEntferntHook = [&](TCADBase*) { ++entfernt; };
    fp.dach->Name = QStringLiteral("Haus");
    // Starts from an unmodified project, so that a change flag seen later can only come from the
    // renaming.
    fp.projekt.SetModified(false);

    // The input is trimmed before it is compared: blanks become an empty name and " Haus " becomes
    // the present name, so none of the three is a change.
    for (const char* eingabe : {"Haus", "   ", " Haus "}) {
        boxes.inputs = {QString::fromLatin1(eingabe)};
        fp.dach->PopUpUmbenennen();
    }
    EXPECT_TRUE(undo.isEmpty());
    EXPECT_EQ(entfernt, 0);
    EXPECT_FALSE(fp.projekt.Modified);

    boxes.inputs = {QStringLiteral("  Garage ")};
    fp.dach->PopUpUmbenennen();
    EXPECT_EQ(fp.dach->Name, QStringLiteral("Garage"));
    EXPECT_EQ(undo, QStringList{QStringLiteral("Gebäude umbenennen")});
    EXPECT_EQ(hints, QStringList{QStringLiteral("Garage")});
    // One real renaming after three ignored inputs: the hook ran exactly once.
    EXPECT_EQ(entfernt, 1);
    EXPECT_TRUE(fp.projekt.Modified);
}

TEST_F(Dach, SolvingHandlersRecordUndoAndCallTheHookEvenWhenSolvingFails)
{
    // Overrides the solving step to fail at once, which shows what the handler around it does when
    // an exception comes out.
    struct Fehlerdach : TDach {
        void ManuellAusmitteln() override { throw Exception(QStringLiteral("kaputt")); }
    } d;
    QStringList undo;
    int entfernt = 0;
    SaveForUndoHook = [&](const QString& c) { undo << c; };
    // Counts only calls that name this building.
    ObjektEntferntHook = [&](TCADBase* obj) { entfernt += obj == &d; };
    d.PopUpDachManuellAusmitteln();
    EXPECT_EQ(undo, QStringList{QStringLiteral("Dach ausmitteln")});
    EXPECT_EQ(entfernt, 1);
    // The handler turns the exception into a message box. The undo step and the hook call above
    // happen all the same.
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].contains(QStringLiteral("Meldung: kaputt")));
    ResetDachHooks();
    d.PopUpWaendeBerechnen(); // unset hooks are skipped
    // The count still rises from 1 to 2, so ResetDachHooks leaves ObjektEntferntHook set.
    EXPECT_EQ(entfernt, 2);
}

} // namespace
