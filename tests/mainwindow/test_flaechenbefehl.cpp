// The context menu of an area and "&Eigenschaften": the area editor's
// values applied to the area alone, or carried back into the input page of
// the standard building the face belongs to.
#include "MassenTestSupport.h"

#include "building/Dach.h"
#include "building/StandardDach.h"
#include "building/TypendachUebernahme.h"
#include "cad/Flaeche.h"
#include "cad/FlaechenEditorDaten.h"
#include "cad/dachortaliase.h"
#include "foundation/MenuModel.h"
#include "foundation/globals.h"
#include "foundation/ui/SpeedButton.h"
#include "input/Dachrechner.h"
#include "input/Eingabeseitenaufbau.h"
#include "project/Projekt.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <cmath>

using namespace massentest;

namespace {

// Looks through the top level of the menu only and wants the caption letter for letter, with the
// "&" of the accelerator and the dots at the end. The first match is returned, or null, which the
// tests use to show that an entry is absent.
TMenuItem* eintrag(TPopupMenu& menu, const QString& caption)
{
    for (int i = 0; i < menu.Items.Count(); ++i)
        if (menu.Items.Items(i)->Caption == caption)
            return menu.Items.Items(i);
    return nullptr;
}

// Compares Ursprungsname and not Name, so a face is still found after the editor has given it
// another name. Only direct children of wurzel are searched; children that are no TFlaeche are
// skipped, and without a match the result is null.
TFlaeche* flaecheNamens(TCADBase& wurzel, const QString& name)
{
    for (int i = 0; i < wurzel.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(wurzel.Child(i)); f && f->Ursprungsname == name)
            return f;
    return nullptr;
}

// Runs PopUpEigenschaften without a dialog. A test sets ergebnis and bearbeiten first, calls the
// command, then reads the project, the undo index, the log and the recorded questions.
class Flaechenbefehl : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        form = ShownForm();
        // The page takes slopes here, not rafter lengths. The flag is a global, so it is set again
        // for each test; one test below switches it off on purpose.
        EingabeDachneigungen = true;
        // Plays the user in the area editor: counts the call, lets the test change the values,
        // then closes with the chosen result. The values are changed before a cancel too, so a
        // cancel test really has something to discard.
        FlaechenEditorHook = [this](TFlaeche&, TFlaechenEditorWerte& w) {
            ++editoren;
            if (bearbeiten)
                bearbeiten(w);
            return ergebnis;
        };
        NeuZeichnenHook = [this] { ++neuGezeichnet; };
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it is taken away before the fixture ends.
        // The form goes next, ahead of the base class's own clean-up.
        FlaechenEditorHook = nullptr;
        form.reset();
        MassenFixture::TearDown();
    }

    // Searches all levels below PageControl1 by object name; null if there is no such field.
    QLineEdit* feld(const char* name) { return form->PageControl1->findChild<QLineEdit*>(QLatin1String(name)); }

    // A house of the page (2 Walmdach, 1 Satteldach, 0 Pultdach) into the project.
    TDach* haus(int seite = 2)
    {
        form->PageControl2->setCurrentWidget(form->TabSheet3);
        // The page number picks the button by its object name, so 2 gives "Dachtyp2". The button
        // is then handed to the click handler as its sender, which is how the handler learns the
        // kind of roof.
        QObject* knopf = form->TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp%1").arg(seite));
        EXPECT_NE(knopf, nullptr);
        form->SpeedButton18Click(knopf);
        form->SpeedButton22Click(form->SpeedButton22);
        EXPECT_GE(AktuellesProjekt->Count(), 1);
        // The new building is taken from the end of the project's list. The cast gives null if
        // that child is no TDach.
        return dynamic_cast<TDach*>(AktuellesProjekt->Child(AktuellesProjekt->Count() - 1));
    }
    // Looked up afresh on each call, because a recomputed building can be another object than the
    // one a test fetched earlier.
    TDach* erstesHaus() const { return dynamic_cast<TDach*>(AktuellesProjekt->Child(0)); }

    std::unique_ptr<TMassen> form;
    int editoren = 0;
    int neuGezeichnet = 0;
    // mrOk applies the values to the area alone, mrYes carries them into the building's input
    // page. With the default, a test that sets nothing changes nothing.
    TModalResult ergebnis = mrCancel;
    // Left empty, the editor hands its values back as it got them.
    std::function<void(TFlaechenEditorWerte&)> bearbeiten;
};

// --- the menu ------------------------------------------------------------------------

TEST_F(Flaechenbefehl, MenuItemsFollowTheKindOfArea)
{
    struct Fall {
        const char* was;
        bool fehl;
        TFlaechenTyp typ;
        TInternalType unter;
        bool dachort;
        bool fenster;
    };
    // Windows are offered for house and dormer walls but not for chimney walls. A cut-out gets
    // neither windows nor "Dachort", whatever its Typ: the last case is an ftWand and still has
    // none.
    for (const Fall& c : {Fall{"roof face", false, ftDach, itNone, true, false},
                          Fall{"house wall", false, ftWand, itNone, true, true},
                          Fall{"dormer wall", false, ftWand, itGaube, true, true},
                          Fall{"chimney wall", false, ftWand, itKamin, true, false},
                          Fall{"cut-out", true, ftDach, itNone, false, false},
                          Fall{"cut-out in a wall", true, ftWand, itNone, false, false}}) {
        SCOPED_TRACE(c.was);
        std::unique_ptr<TFlaeche> f(c.fehl ? new TFehlFlaeche : new TFlaeche);
        f->Typ = c.typ;
        f->UnterTyp = c.unter;
        TPopupMenu* menu = f->GetPopupMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_NE(eintrag(*menu, QStringLiteral("&Eigenschaften")), nullptr);
        EXPECT_EQ(eintrag(*menu, QStringLiteral("Dachort")) != nullptr, c.dachort);
        EXPECT_EQ(eintrag(*menu, QStringLiteral("Fenster einsetzen ...")) != nullptr, c.fenster);
        EXPECT_EQ(eintrag(*menu, QStringLiteral("Wandfenster entfernen ...")) != nullptr, c.fenster);
        // Since the same menu object comes back, anything that depends on the current type has to
        // be brought up to date when the menu pops up, as the next test checks.
        EXPECT_EQ(f->GetPopupMenu(), menu); // built once
    }
}

TEST_F(Flaechenbefehl, DachortIsShownForRoofFacesAndWallsOnlyAndRedrawsOnceAfterTheMenuClosed)
{
    TDach* dach = haus();
    ASSERT_NE(dach, nullptr);
    TFlaeche* f = flaecheNamens(*dach, QStringLiteral("Walmdach Dachfläche links"));
    ASSERT_NE(f, nullptr);
    struct Fall {
        TFlaechenTyp typ;
        TInternalType unter;
        bool sichtbar;
    };
    // One and the same face is given each type in turn, so an entry hidden by one case must not
    // stay hidden, or stay filled, in another. A dormer's roof face counts as a roof face; the
    // subtypes itFehl and itAny do not.
    for (const Fall& c : {Fall{ftDach, itNone, true}, Fall{ftDach, itGaube, true}, Fall{ftFenster, itNone, false},
                          Fall{ftDach, itFehl, false}, Fall{ftDach, itAny, false}}) {
        SCOPED_TRACE(int(c.typ) * 100 + int(c.unter));
        f->Typ = c.typ;
        f->UnterTyp = c.unter;
        TPopupMenu* menu = f->GetPopupMenu();
        // Visible and the sub-entries hold for the current type only after this call, so they are
        // read behind it.
        menu->Popup();
        TMenuItem* dachort = eintrag(*menu, QStringLiteral("Dachort"));
        ASSERT_NE(dachort, nullptr);
        EXPECT_EQ(dachort->Visible, c.sichtbar);
        EXPECT_EQ(dachort->Count() > 0, c.sichtbar); // rebuilt on every popup
    }
    // The last case left the entry hidden and empty. As a plain roof face it gets its sub-entries
    // back, and the first one can be fetched.
    f->Typ = ftDach;
    f->UnterTyp = itNone;
    TPopupMenu* menu = f->GetPopupMenu();
    menu->Popup();
    TMenuItem* dachort = eintrag(*menu, QStringLiteral("Dachort"));
    ASSERT_GT(dachort->Count(), 0);
    auto* original = dynamic_cast<TDachortAliasMenuItem*>(dachort->Items(0));
    ASSERT_NE(original, nullptr);
    // Inserting the house also touches the project, so flag and counter start clean here and what
    // follows comes from the alias alone.
    AktuellesProjekt->ResetModified();
    neuGezeichnet = 0;
    ASSERT_TRUE(original->OnAliasGeaendert);
    original->OnAliasGeaendert(original);
    EXPECT_TRUE(AktuellesProjekt->IsModified());
    EXPECT_EQ(neuGezeichnet, 0); // not while the menu is open
    // The redraw waits in the event loop. Running the loop once must bring exactly one, neither
    // none nor a second.
    QCoreApplication::processEvents();
    EXPECT_EQ(neuGezeichnet, 1);
}

// --- the editor applied to the area ----------------------------------------------------

TEST_F(Flaechenbefehl, CancelChangesNothingAndRecordsNoUndoStep)
{
    TDach* dach = haus();
    TFlaeche* f = flaecheNamens(*dach, QStringLiteral("Walmdach Dachfläche links"));
    ASSERT_NE(f, nullptr);
    const int undo = form->GetUndoIndex();
    const QString name = f->Name;
    ergebnis = mrCancel;
    bearbeiten = [](TFlaechenEditorWerte& w) {
        w.Name = QStringLiteral("Anders");
        w.Neigung = 20;
    };
    f->PopUpEigenschaften();
    EXPECT_EQ(editoren, 1);
    EXPECT_EQ(form->GetUndoIndex(), undo);
    EXPECT_EQ(f->Name, name);
    // 45 degrees is the slope this face has from the page's defaults; the 20 typed in the editor
    // must not arrive.
    EXPECT_NEAR(f->Alpha, 45, 1e-6);
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 0);
}

TEST_F(Flaechenbefehl, TakingOverANameSwitchesToMergingAndFindsTheAreaAgainByItsGuid)
{
    haus();
    TFlaeche* f = flaecheNamens(*erstesHaus(), QStringLiteral("Walmdach Dachfläche links"));
    ASSERT_NE(f, nullptr);
    // Copied before the command runs, because merging may replace the faces. From there on the
    // test uses only the GUID and no longer f.
    const TGUID guid = f->GUID;
    ergebnis = mrOk;
    bearbeiten = [](TFlaechenEditorWerte& w) { w.Name = QStringLiteral("Nordseite"); };
    f->PopUpEigenschaften();
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 1);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Flächenparameter bearbeiten"));
    TFlaeche* wieder = nullptr;
    for (int i = 0; i < erstesHaus()->Count(); ++i)
        if (auto* g = dynamic_cast<TFlaeche*>(erstesHaus()->Child(i)); g && g->GUID == guid)
            wieder = g;
    ASSERT_NE(wieder, nullptr);
    EXPECT_EQ(wieder->Name, QStringLiteral("Nordseite"));
    EXPECT_FALSE(LogText().contains(QStringLiteral("nicht wiedergefunden")));
}

TEST_F(Flaechenbefehl, SlopeAndBaseAngleTurnTheAreaAboutItsEavesLineAndTheVerticalThroughPt1)
{
    struct Fall {
        const char* flaeche;
        double neigung;
        double grundwinkel;
    };
    haus();
    // Each case moves one angle only: the first tilts from 45 to 50 degrees, the second keeps 45
    // and turns by 10. Both run on the same project, so the second starts from what the first left
    // behind.
    for (const Fall& c : {Fall{"Walmdach Dachfläche vorne", 50, 0}, Fall{"Walmdach Dachfläche hinten", 45, 10}}) {
        SCOPED_TRACE(c.flaeche);
        TFlaeche* f = flaecheNamens(*erstesHaus(), QString::fromUtf8(c.flaeche));
        ASSERT_NE(f, nullptr);
        const TGUID guid = f->GUID;
        const double gamma = f->Gamma;
        const RPunkt p1 = f->pt1->GetPosition();
        ergebnis = mrOk;
        bearbeiten = [&](TFlaechenEditorWerte& w) {
            w.Neigung = c.neigung;
            w.Grundwinkel = gamma + c.grundwinkel;
        };
        f->PopUpEigenschaften();
        TFlaeche* v = nullptr;
        // All buildings are searched, not just the first, so the face is found wherever the merge
        // has put it.
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            if (auto* d = dynamic_cast<TDach*>(AktuellesProjekt->Child(i)))
                for (int j = 0; j < d->Count(); ++j)
                    if (auto* g = dynamic_cast<TFlaeche*>(d->Child(j)); g && g->GUID == guid)
                        v = g;
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR(v->Alpha, c.neigung, 1e-3);
        // The remainder folds whole turns away. With gamma 355 and a turn of 10, a stored angle of
        // 5 gives 5 - 355 - 10 = -360, which counts as 0.
        EXPECT_NEAR(std::remainder(v->Gamma - gamma - c.grundwinkel, 360.0), 0, 1e-3);
        // pt1 stays where it was: both turns go through it.
        EXPECT_NEAR(v->pt1->X, p1.X, 1e-4);
        EXPECT_NEAR(v->pt1->Y, p1.Y, 1e-4);
        EXPECT_NEAR(v->pt1->Z, p1.Z, 1e-4);
    }
}

// --- transfer into the standard-roof input --------------------------------------------

TEST_F(Flaechenbefehl, FieldKeysByNameElseByRelativeDirection)
{
    TWalmDach walm;
    // A base angle other than 0 makes sure that the direction is measured from the building and
    // not from the drawing's axes.
    walm.Grundwinkel = 30;
    TFlaeche f;
    f.Typ = ftDach;
    struct Fall {
        const char* name;
        double richtung; // relative to the building
        const char* neigung;
    };
    // A known name wins over the direction, in capitals too: "links" gives neig4walm at 0 and at
    // 180 degrees. Without one the direction decides, with a small tolerance: 89.5 still counts as
    // 90, 88.9 does not. Whole turns drop out, so -180.4 and 539.5 both land near 180.
    for (const Fall& c : {Fall{"Walmdach Dachfläche links", 0, "neig4walm"},
                          Fall{"WALMDACH DACHFLÄCHE LINKS", 180, "neig4walm"}, Fall{"", 89.5, "neig4walm"},
                          Fall{"", 88.9, ""}, Fall{"", -180.4, "neig1walm"}, Fall{"", 179.5 + 360, "neig1walm"},
                          Fall{"", -90, "neig2walm"}, Fall{"Fremd", 0.5, "neig3walm"}}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.richtung));
        f.Ursprungsname = QString::fromUtf8(c.name);
        f.Gamma = walm.Grundwinkel + c.richtung;
        TTypendachSchluessel s;
        // An empty expected key stands for "no key found", in which case the function must return
        // false.
        EXPECT_EQ(GetTypendachSchluessel(walm, f, s), *c.neigung != 0);
        EXPECT_EQ(s.Neigung, QString::fromUtf8(c.neigung));
        if (s.Neigung == QLatin1String("neig4walm")) {
            EXPECT_EQ(s.Ueberstand, QStringLiteral("tue4walm"));
            EXPECT_EQ(s.Traufhoehe, QStringLiteral("thwalm"));
        }
    }
    f.Typ = ftWand;
    f.Ursprungsname = QStringLiteral("Walmdach Dachfläche links");
    TTypendachSchluessel s;
    EXPECT_FALSE(GetTypendachSchluessel(walm, f, s)); // roof faces only
}

TEST_F(Flaechenbefehl, SlopeAndEavesHeightChecksDependOnTheKindOfRoof)
{
    TPultDach pult;
    TSattelDach sattel;
    TWalmDach walm;
    QString m;
    // A hipped roof may have a vertical face, so 90 degrees passes there and fails for the
    // Pultdach. The message names the limit that applies to the kind of roof.
    EXPECT_TRUE(PruefeTypendachNeigung(walm, 90, m));
    EXPECT_TRUE(m.isEmpty());
    EXPECT_FALSE(PruefeTypendachNeigung(pult, 90, m));
    EXPECT_EQ(m, QString::fromUtf8("Die Neigung muss größer als 0 und kleiner als 90 Grad sein."));
    EXPECT_FALSE(PruefeTypendachNeigung(walm, 0, m));
    EXPECT_EQ(m, QString::fromUtf8("Die Neigung muss größer als 0 und höchstens 90 Grad sein."));
    // Eaves below zero are accepted for Pultdach and Satteldach, but not for the Walmdach.
    EXPECT_TRUE(PruefeTypendachTraufhoehe(pult, -0.5));
    EXPECT_TRUE(PruefeTypendachTraufhoehe(sattel, -0.5));
    EXPECT_FALSE(PruefeTypendachTraufhoehe(walm, -0.5));
    EXPECT_TRUE(PruefeTypendachTraufhoehe(walm, 0.1));
}

TEST_F(Flaechenbefehl, AnOverhangOnlyChangeTransfersTheShownSlopeTheNewOverhangAndTheStoredEavesHeight)
{
    TDach* dach = haus(1);
    ASSERT_NE(dach, nullptr);
    TFlaeche* f = flaecheNamens(*dach, QStringLiteral("Satteldach Dachfläche vorne"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TypendachWerteVollstaendig(*dach));
    // Slope and height are passed as the face has them; only the overhang grows by 0.2.
    TTypendachPruefung p = PruefeTypendachUebernahme(*dach, *f, f->Alpha, f->pt1->Z, f->Ueberstand + 0.2);
    ASSERT_EQ(p.Zustand, 1) << p.Grund.toStdString();
    EXPECT_EQ(p.Schluessel.Neigung, QStringLiteral("neig2satt"));
    EXPECT_NEAR(p.Werte[0], f->Ueberstand + 0.2, 1e-9);
    int anzahl = 0, index = -1;
    // Gives the field's position among the page's values, which is also its position in
    // WerteArray. The index is checked before it is used.
    TypendachEingabe->ZaehleFelder(*dach, QStringLiteral("th2satt"), anzahl, index);
    ASSERT_GE(index, 0);
    // Werte holds overhang, eaves height and slope in this order. The height has to come from the
    // stored list, not from the height of pt1 passed in above.
    EXPECT_NEAR(p.Werte[1], dach->WerteArray[size_t(index)], 1e-9);
    EXPECT_NEAR(p.Werte[2], f->Alpha, 1e-9);
    // A negative overhang and a page of rafter lengths are refused with their reasons.
    p = PruefeTypendachUebernahme(*dach, *f, f->Alpha, f->pt1->Z, -0.1);
    EXPECT_EQ(p.Zustand, 3);
    EXPECT_EQ(p.Grund, QString::fromUtf8("Der Traufüberstand darf nicht negativ sein."));
    EingabeDachneigungen = false;
    // The same call that was accepted above; only the input mode differs, so the refusal can come
    // from nothing else.
    p = PruefeTypendachUebernahme(*dach, *f, f->Alpha, f->pt1->Z, f->Ueberstand + 0.2);
    EXPECT_EQ(p.Zustand, 3);
    EXPECT_TRUE(p.Grund.contains(QStringLiteral("Sparrenlängen")));
    // A value list shorter than the page's value controls cannot be transferred.
    EingabeDachneigungen = true;
    dach->WerteArray.pop_back();
    EXPECT_FALSE(TypendachWerteVollstaendig(*dach));
    EXPECT_EQ(PruefeTypendachUebernahme(*dach, *f, f->Alpha, f->pt1->Z, 1).Zustand, 4);
}

TEST_F(Flaechenbefehl, AChangedSlopeOfAHippedFaceRebuildsTheBuildingThroughItsPage)
{
    haus();
    TDach* alt = erstesHaus();
    TFlaeche* f = flaecheNamens(*alt, QStringLiteral("Walmdach Dachfläche links"));
    ASSERT_NE(f, nullptr);
    ergebnis = mrYes;
    bearbeiten = [](TFlaechenEditorWerte& w) { w.Neigung = 40; };
    // The building is replaced during this call. alt and f belong to the old one and are not used
    // afterwards.
    f->PopUpEigenschaften();
    // The new building takes the place of the old one instead of standing beside it.
    ASSERT_EQ(AktuellesProjekt->Count(), 1);
    TDach* neu = erstesHaus();
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 0); // the building was recomputed, not merged
    TFlaeche* links = flaecheNamens(*neu, QStringLiteral("Walmdach Dachfläche links"));
    ASSERT_NE(links, nullptr);
    EXPECT_NEAR(links->Alpha, 40, 1e-3);
    TFlaeche* vorne = flaecheNamens(*neu, QStringLiteral("Walmdach Dachfläche vorne"));
    ASSERT_NE(vorne, nullptr);
    // Only the slope of the left face was carried over, so the front keeps its 45 degrees.
    EXPECT_NEAR(vorne->Alpha, 45, 1e-3);
    EXPECT_TRUE(feld("neig4walm")->text().startsWith(QStringLiteral("40")));
    EXPECT_EQ(form->BearbeitetesGebaeude, nullptr);
    EXPECT_TRUE(questions.isEmpty()) << questions.join('|').toStdString();
}

TEST_F(Flaechenbefehl, ABaseAngleChangeOfAStandardBuildingIsRefusedWithTheBuildingsName)
{
    haus();
    TDach* dach = erstesHaus();
    dach->Name = QStringLiteral("Haus Süd");
    TFlaeche* f = flaecheNamens(*dach, QStringLiteral("Walmdach Dachfläche links"));
    const double gamma = f->Gamma;
    const int undo = form->GetUndoIndex();
    ergebnis = mrYes;
    bearbeiten = [](TFlaechenEditorWerte& w) { w.Grundwinkel += 10; };
    f->PopUpEigenschaften();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QString::fromUtf8("Diese Fläche gehört zum Standardbau \"Haus Süd\".")));
    EXPECT_TRUE(questions[0].contains(
        QString::fromUtf8("Der Grundwinkel lässt sich nicht in die Typendach-Eingabe übernehmen.")));
    EXPECT_TRUE(questions[0].endsWith(QString::fromUtf8("Es wurde nichts geändert.")));
    // The same object as before: nothing was rebuilt, so f can still be read in the next check.
    EXPECT_EQ(erstesHaus(), dach);
    EXPECT_NEAR(f->Gamma, gamma, 1e-9);
    EXPECT_EQ(form->GetUndoIndex(), undo);
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 0);
}

TEST_F(Flaechenbefehl, AFailingTransferIsLoggedShownAndLeavesTheBuilding)
{
    haus();
    TDach* dach = erstesHaus();
    TFlaeche* f = flaecheNamens(*dach, QStringLiteral("Walmdach Dachfläche links"));
    ASSERT_NE(f, nullptr);
    // Without the value-list command the page never opens for the building.
    auto alterHook = EigenschaftenStandardbautenHook;
    EigenschaftenStandardbautenHook = nullptr;
    // Set beforehand, so that the check for null below shows that the failed transfer clears it.
    form->BearbeitetesGebaeude = dach;
    ergebnis = mrYes;
    bearbeiten = [](TFlaechenEditorWerte& w) { w.Neigung = 40; };
    f->PopUpEigenschaften();
    // Put back before the first check, so that a failing ASSERT, which leaves the test at once,
    // cannot pass the missing hook on to later tests.
    EigenschaftenStandardbautenHook = alterHook;
    EXPECT_EQ(erstesHaus(), dach);
    EXPECT_NEAR(f->Alpha, 45, 1e-6);
    EXPECT_EQ(form->BearbeitetesGebaeude, nullptr);
    EXPECT_EQ(form->PageControl1->currentWidget(), form->Testvyk);
    EXPECT_TRUE(LogText().contains(QStringLiteral("TFlaeche.Edit/StandardbauNeuBerechnen: Exception: ")));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(
        QString::fromUtf8("Der Standardbau konnte mit diesen Flächenwerten nicht neu berechnet werden.")));
    EXPECT_TRUE(questions[0].contains(TypendachSeiteFehltText()));
}

TEST_F(Flaechenbefehl, AComposedStandardBuildingOpensItsOwnInputInstead)
{
    TDach* winkel = haus(8); // "Winkelbau"
    ASSERT_NE(winkel, nullptr);
    ASSERT_TRUE(IstZusammengesetzterStandardbau(winkel));
    TFlaeche* f = nullptr;
    // The loop stops at the first roof face; which one it is does not matter here.
    for (int i = 0; i < winkel->Count() && !f; ++i)
        if (auto* g = dynamic_cast<TFlaeche*>(winkel->Child(i)); g && g->Typ == ftDach)
            f = g;
    ASSERT_NE(f, nullptr);
    // Start from the drawing, so that the page found open at the end was opened by the command.
    form->PageControl1->setCurrentWidget(form->Testvyk);
    f->PopUpEigenschaften();
    // The area editor is not opened at all; the building is put up for editing on its own page,
    // whose index is the 8 it was made with.
    EXPECT_EQ(editoren, 0);
    EXPECT_EQ(form->BearbeitetesGebaeude, winkel);
    EXPECT_EQ(form->PageControl1->currentIndex(), 8);
}

} // namespace
