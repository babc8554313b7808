/*
 * Plays mouse clicks into the solar tools and checks the modules and blocked areas they leave
 * behind. The tools get the sloped face, the dialog with sizes and gaps, and callbacks that
 * replace the view: one maps the mouse to the plane, one finds what lies under it, the others
 * record undo steps and the end of the tool. Clicks and positions belong to the flat copy, while
 * the results are checked on the real face too. Fields and blocked areas take two clicks, one per
 * corner; filling a face takes one.
 */
#include "CadTestSupport.h"
#include "building/Solarmodule.h"
#include "building/ui/LukrasolarDefU.h"
#include "building/ui/LukrasolarModulTypeU.h"
#include "foundation/UserIniU.h"
#include "tools/Solarklicks.h"
#include "tools/ui/SperrflaechenU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Screen positions are centimetres of the flat copy's plane, so that a test
// clicks where it means.
class SolarWerkzeuge : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        // The expected positions are worked out from the dialog's default margins, gaps and sizes,
        // which stored settings would replace.
        QFile::remove(GetUserIniPath());
        // A 6.7 m x 3.5 m face at about 45 degrees whose eaves run askew.
        const PunkteArray p{{2, 1, 3}, {8, 4, 3}, {6.9, 6.2, 5.5}, {0.9, 3.2, 5.5}};
        flaeche = CreateFromArray<TFlaeche>(p, ftDach, itNone, 0);
        flaeche->CalcLage(false);
        // This table does not exist, so no entry can change the sizes.
        dialog = std::make_unique<TLukraSolarDefForm>(nullptr, tmp.file("keine.csv"));
        w.Flaeche = flaeche.get();
        w.Dialog = dialog.get();
        w.SaveForUndo = [this](const QString& t) { undo << t; };
        w.WerkzeugBeenden = [this] { ++beendet; };
        // 100 pixels are one metre: x = 150 means 1.5 m.
        w.FlaechenpunktUnterMaus = [](int x, int y) { return RPunkt{x / 100.0, y / 100.0, 0}; };
        // Returns the first face in the list that contains the point; children that are not faces
        // are passed over, and a miss gives null.
        w.Treffer = [](TCADBase* liste, int x, int y) -> TCADBase* {
            const RPunkt p{x / 100.0, y / 100.0, 0};
            for (int i = 0; i < liste->Count(); ++i)
                if (auto* f = dynamic_cast<TFlaeche*>(liste->Child(i)); f && f->PunktInFlaeche(p, false))
                    return f;
            return nullptr;
        };
    }
    void TearDown() override
    {
        QFile::remove(GetUserIniPath());
        CadFixture::TearDown();
    }
    // Drags a field: the first call sets one corner, the second the opposite one and lays the
    // modules. False means no filling of the whole face.
    void Ziehen(int x0, int y0, int x1, int y1)
    {
        w.ModuleAufziehenDown(x0, y0, false);
        w.ModuleAufziehenDown(x1, y1, false);
    }
    // The modules' lower left corners in the flat copy.
    std::vector<RPunkt> Module()
    {
        std::vector<RPunkt> ecken;
        TFlaeche* flach = w.FlachKopie();
        for (int i = 0; i < flach->Solarmodule->Count(); ++i) {
            RPunkt min, max;
            InitMinMax(min, max);
            flach->Solarmodule->Child(i)->GetMinMax(min, max);
            ecken.push_back(min);
        }
        return ecken;
    }
    // The face and the dialog are declared before the tools, which hold plain pointers to them, so
    // they are destroyed after them.
    std::unique_ptr<TFlaeche> flaeche;
    std::unique_ptr<TLukraSolarDefForm> dialog;
    TSolarWerkzeuge w;
    QStringList undo;
    int beendet = 0;
};

} // namespace

TEST_F(SolarWerkzeuge, ADraggedFieldLaysTheModulesThatFitInEitherDirection)
{
    // On 3 m the modules start at 0.34 and 1.39; a third from 2.44 would end at 3.43 and is left
    // out. The whole field is one undo step.
    Ziehen(0, 0, 300, 199);
    auto m = Module();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_NEAR(m[0].X, 0.34, 1e-6);
    EXPECT_NEAR(m[1].X, 1.39, 1e-6);
    EXPECT_NEAR(m[0].Y, 0.30, 1e-6);
    EXPECT_EQ(undo, QStringList{QStringLiteral("Solarmodule mit der Maus aufziehen")});
    EXPECT_EQ(beendet, 1);
    EXPECT_NE(dynamic_cast<TPhotovoltaikModul*>(flaeche->Solarmodule->Child(0)), nullptr);
    // The same field dragged the other way next to it: the same modules, moved.
    Ziehen(650, 199, 350, 0);
    m = Module();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_NEAR(m[2].X, 3.84, 1e-6);
    EXPECT_NEAR(m[3].X, 4.89, 1e-6);
    EXPECT_NEAR(m[3].Y, 0.30, 1e-6);
}

TEST_F(SolarWerkzeuge, ModulesTouchingExistingOnesAreRefusedThoseOfOneFieldMayTouch)
{
    dialog->edModulabstandHorizontal->setText(QStringLiteral("0"));
    dialog->edRandabstandH->setText(QStringLiteral("0"));
    dialog->edRandabstandV->setText(QStringLiteral("0"));
    // Without margins and gap the modules run from 0 to 0.99 and on to 1.98. A second row would
    // start at 1.69 and not fit below 1.70.
    Ziehen(0, 0, 200, 170);
    ASSERT_EQ(Module().size(), 2u);
    EXPECT_NEAR(Module()[1].X, 0.99, 1e-6);
    // The first module of a field starting where the last one ends touches it.
    Ziehen(198, 0, 400, 170);
    const auto m = Module();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_NEAR(m[2].X, 2.97, 1e-6);
    EXPECT_EQ(undo.size(), 2);
    EXPECT_EQ(beendet, 2);
}

TEST_F(SolarWerkzeuge, AStepNotAboveZeroIsRefused)
{
    // Width and gap add up to 0. Nothing is laid and no undo step is taken, yet the tool still
    // ends.
    dialog->edModulbreite->setEditText(QStringLiteral("0"));
    dialog->edModulabstandHorizontal->setText(QStringLiteral("0"));
    Ziehen(0, 0, 300, 300);
    EXPECT_EQ(boxes.messages,
              QStringList{QStringLiteral("Modulbreite bzw. -höhe und Abstand müssen zusammen größer als 0 sein.")});
    EXPECT_TRUE(Module().empty());
    EXPECT_TRUE(undo.isEmpty());
    EXPECT_EQ(beendet, 1);
}

TEST_F(SolarWerkzeuge, FillingTheFaceStartsAtTheClickedPoint)
{
    w.Fangpunkt = {0, 0, 0};
    // One click is enough here, and the start comes from Fangpunkt. The sixth module begins at
    // 0.34 + 5 * 1.05 = 5.59 and ends at 6.58, inside the 6.7 m.
    w.ModuleAufziehenDown(0, 0, true);
    // 6 modules a row; the second row would end at 3.64 m on the 3.5 m face.
    const auto m = Module();
    ASSERT_EQ(m.size(), 6u);
    EXPECT_NEAR(m[5].X, 5.59, 1e-6);
}

TEST_F(SolarWerkzeuge, ABlockedAreaOverModulesIsRefusedAndOneClickDeletesBoth)
{
    TSperrflaechenForm sperr;
    w.Sperrdialog = &sperr;
    // The corners come from Fangpunkt, not from the mouse, which stays at (0, 0) for both clicks.
    w.Fangpunkt = {1, 1, 0};
    w.SperrflaecheDown(0, 0);
    w.Fangpunkt = {2, 2, 0};
    w.SperrflaecheDown(0, 0);
    ASSERT_EQ(flaeche->Sperrflaechen->Count(), 1);
    EXPECT_EQ(undo.back(), QStringLiteral("Sperrfläche definieren"));
    // A module placed by hand inside the blocked area.
    w.ModulUmriss = TModulPlatz{1.2, 1.2, 1.8, 1.8}.Ecken();
    w.ModulPlatzierenDown();
    ASSERT_EQ(flaeche->Solarmodule->Count(), 1);
    // A second blocked area over it.
    w.Fangpunkt = {1.5, 0.5, 0};
    w.SperrflaecheDown(0, 0);
    w.Fangpunkt = {3, 1.5, 0};
    w.SperrflaecheDown(0, 0);
    EXPECT_EQ(flaeche->Sperrflaechen->Count(), 1);
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].startsWith(QStringLiteral("Die Sperrfläche überdeckt vorhandene Module.")));
    undo.clear();
    // The point lies in both, and one click removes the blocked area first and then the module,
    // with an undo step for each.
    w.ModulLoeschenDown(150, 150);
    EXPECT_EQ(flaeche->Sperrflaechen->Count(), 0);
    EXPECT_EQ(flaeche->Solarmodule->Count(), 0);
    EXPECT_EQ(undo, (QStringList{QStringLiteral("Sperrfläche löschen"), QStringLiteral("Modul löschen")}));
    // Nothing is left under the mouse, so no undo step may be added.
    w.ModulLoeschenDown(150, 150);
    EXPECT_EQ(undo.size(), 2);
}

TEST_F(SolarWerkzeuge, TheKindOfAModuleChangesAndItsDialogStaysOnScreen)
{
    w.ModulUmriss = TModulPlatz{1, 1, 2, 2.6}.Ecken();
    w.ModulPlatzierenDown();
    QPoint lage;
    QSize groesse;
    // Takes the place of the modal run. The dialog is already positioned and shows the module's
    // kind when this is called; the lambda picks another kind and returns true as if confirmed.
    w.ModultypAusfuehren = [&](TLukrasolarModulTypeForm& d, TSolarModulbase* m) {
        lage = d.pos();
        groesse = d.frameGeometry().size();
        EXPECT_TRUE(d.rbPhotovoltaik->isChecked());
        EXPECT_NE(dynamic_cast<TPhotovoltaikModul*>(m), nullptr);
        d.rbFenster->setChecked(true);
        return true;
    };
    const QRect bildschirm(0, 0, 1400, 1000);
    // The mouse is 5 pixels from the lower right corner, so the dialog has to be moved to fit.
    w.ModultypDown(150, 150, {1395, 995}, bildschirm);
    EXPECT_TRUE(bildschirm.contains(QRect(lage, groesse)));
    // The module is replaced rather than joined by a second one, in the face and in the flat copy
    // alike, and keeps its place.
    ASSERT_EQ(flaeche->Solarmodule->Count(), 1);
    EXPECT_NE(dynamic_cast<TFensterModul*>(flaeche->Solarmodule->Child(0)), nullptr);
    EXPECT_NE(dynamic_cast<TFensterModul*>(w.FlachKopie()->Solarmodule->Child(0)), nullptr);
    EXPECT_EQ(undo.back(), QStringLiteral("Modultyp ändern"));
    EXPECT_NEAR(Module()[0].X, 1, 1e-6);
    // Cancel leaves it.
    w.ModultypAusfuehren = [](TLukrasolarModulTypeForm& d, TSolarModulbase*) {
        // A kind picked before cancelling must be ignored; the answer of the dialog decides.
        d.rbBlind->setChecked(true);
        return false;
    };
    w.ModultypDown(150, 150, {10, 10}, bildschirm);
    EXPECT_NE(dynamic_cast<TFensterModul*>(flaeche->Solarmodule->Child(0)), nullptr);
}
