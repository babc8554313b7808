// "Einzelflächen Eingabe" on the real window: the editor of a focused plane
// and the created faces as a new building.
#include "CadTestSupport.h"
#include "ZeichenTestSupport.h"

#include "app/massenermittlung.h"
#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "project/Projekt.h"
#include "tools/ui/EinzelflaechenU.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using namespace massentest;

namespace {

// Fixture for the single-plane dialog, opened directly by two tests and through the main window by
// the third. Its helpers look up rows by kind and buildings by name, so the tests don't rely on
// list positions.
class Einzelflaechenbefehl : public ZeichenFixture {
protected:
    void TearDown() override
    {
        // The hook outlives the test and may hold a lambda that captured this fixture, so it is
        // emptied before the base class tears down.
        EinzelflaechenExecHook = nullptr;
        ZeichenFixture::TearDown();
    }
    // Compares the kind of the plane behind each top-level row and returns the first match, or
    // nullptr when no row has that kind.
    static QTreeWidgetItem* knoten(TEinzelflaechenform& f, TSimplePlaneType typ)
    {
        for (int i = 0; i < f.PossiblePlanes->topLevelItemCount(); ++i)
            if (f.PlaneVon(f.PossiblePlanes->topLevelItem(i))->Typ == typ)
                return f.PossiblePlanes->topLevelItem(i);
        return nullptr;
    }
    // Counts direct children of the project that are a TDach with exactly this name. Other objects
    // and differently named buildings don't add to it.
    static int gebaeude(const QString& name)
    {
        int n = 0;
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            if (auto* d = dynamic_cast<TDach*>(AktuellesProjekt->Child(i)); d && d->Name == name)
                ++n;
        return n;
    }
};

TEST_F(Einzelflaechenbefehl, TheRightTriangleEditorShowsItsCombinations)
{
    TEinzelflaechenform f;
    f.show();
    EXPECT_EQ(f.PossiblePlanes->topLevelItemCount(), 11);
    // With no plane chosen yet there is nothing to create, so the button starts disabled.
    EXPECT_FALSE(f.BitBtn1->isEnabled());
    f.PossiblePlanes->setCurrentItem(knoten(f, sptDreieck3));
    QApplication::processEvents();
    ASSERT_NE(f.Editor(), nullptr);
    QComboBox* cb = f.Editor()->cbKnownValues;
    ASSERT_EQ(cb->count(), 5);
    EXPECT_EQ(cb->itemText(0), "a, b, Gamma, Dachneigung");
    EXPECT_EQ(cb->itemText(4), "a, Beta, Gamma, Dachneigung");
    auto* gamma = f.Editor()->findChild<QLineEdit*>("gamma");
    // A label carries the name of its field with "lb_" in front.
    auto* lbGamma = f.Editor()->findChild<QLabel*>("lb_gamma");
    ASSERT_TRUE(gamma && lbGamma);
    EXPECT_TRUE(gamma->font().bold());
    EXPECT_TRUE(lbGamma->font().bold());
    // isHidden() asks about the widget itself, so a hidden parent can't make this check pass.
    for (const char* n : {"h", "a1", "a2"})
        EXPECT_TRUE(f.Editor()->findChild<QLineEdit*>(n)->isHidden()) << n;
    // The fields fit the combination at index 0: it names a and Dachneigung, which can be typed,
    // but not c, which is locked.
    EXPECT_TRUE(f.Editor()->findChild<QLineEdit*>("a")->isEnabled());
    EXPECT_TRUE(f.Editor()->findChild<QLineEdit*>("Neigung")->isEnabled());
    EXPECT_FALSE(f.Editor()->findChild<QLineEdit*>("c")->isEnabled());
    EXPECT_TRUE(f.BitBtn1->isEnabled());

    // Optional screenshot, saved when the environment variable holds a path; no expectation
    // depends on it. The events are processed so that the new size is laid out before the grab.
    if (const char* datei = std::getenv("EINZELFLAECHEN_GRAB")) {
        f.resize(1400, 900);
        QApplication::processEvents();
        f.grab().save(QString::fromLocal8Bit(datei));
    }

    // A plane without a face cannot be created.
    f.PossiblePlanes->setCurrentItem(knoten(f, sptRaute));
    EXPECT_FALSE(f.BitBtn1->isEnabled());
}

TEST_F(Einzelflaechenbefehl, TheFreePlaneTakesTheWholeRightSideAndGivesItBack)
{
    TEinzelflaechenform f;
    f.resize(900, 600);
    f.show();
    for (int i = 0; i < f.PossiblePlanes->topLevelItemCount(); ++i)
        EXPECT_FALSE(f.PossiblePlanes->topLevelItem(i)->icon(0).isNull()) << "every kind has its picture";
    f.PossiblePlanes->setCurrentItem(knoten(f, sptFreieFlaeche));
    QApplication::processEvents();
    // The free plane's editor is found by its object name among the form's children, not through
    // Editor().
    auto* frei = f.findChild<QWidget*>("SPFreieFlaecheEditorForm");
    ASSERT_NE(frei, nullptr);
    EXPECT_FALSE(f.pbsymb->isVisible());
    EXPECT_FALSE(f.Panel7->isVisible());
    auto* pb = frei->findChild<QWidget*>("pb");
    ASSERT_NE(pb, nullptr);
    EXPECT_GT(pb->width(), f.pbPreview->width()) << "wider than the preview it replaces";
    // Without a name findChild returns the first label it meets. An empty text equals QString(),
    // so the label has to say something.
    EXPECT_NE(frei->findChild<QLabel*>()->text(), QString());
    EXPECT_TRUE(f.BitBtn1->isEnabled());
    f.BitBtn1Click();
    // Writes beside the first test's picture: "x.png" becomes "x_frei.png".
    if (const char* datei = std::getenv("EINZELFLAECHEN_GRAB"))
        f.grab().save(QString::fromLocal8Bit(datei).replace(QStringLiteral(".png"), QStringLiteral("_frei.png")));
    ASSERT_EQ(f.PlanesTree->topLevelItemCount(), 1);
    EXPECT_FALSE(f.PlanesTree->topLevelItem(0)->icon(0).isNull());

    f.PossiblePlanes->setCurrentItem(knoten(f, sptDreieck1));
    QApplication::processEvents();
    // findChild also finds hidden children, so nullptr means the editor has left the form and was
    // not just hidden.
    EXPECT_EQ(f.findChild<QWidget*>("SPFreieFlaecheEditorForm"), nullptr);
    EXPECT_TRUE(f.pbsymb->isVisible());
    EXPECT_TRUE(f.Panel7->isVisible());
    EXPECT_NE(f.Editor(), nullptr);
}

TEST_F(Einzelflaechenbefehl, TwoCopiesAndOkGiveABuildingWithTwoFaces)
{
    Haus();
    // Taken after the house was added, so the later difference of one is the new building alone.
    const int vorher = AktuellesProjekt->Count();
    // Stands in for the modal run of the dialog: it creates two faces of different kinds, and its
    // return value is taken as the dialog's result.
    EinzelflaechenExecHook = [this](TEinzelflaechenform& f) {
        f.PossiblePlanes->setCurrentItem(knoten(f, sptDreieck1));
        f.BitBtn1Click();
        f.PossiblePlanes->setCurrentItem(knoten(f, sptRechteck));
        f.BitBtn1Click();
        return int(QDialog::Accepted);
    };
    form->EinzelflaechenBtnClick();
    ASSERT_EQ(AktuellesProjekt->Count(), vorher + 1);
    ASSERT_EQ(gebaeude("Einzelflächen"), 1);
    // The new building is expected as the project's last child.
    auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(AktuellesProjekt->Count() - 1));
    ASSERT_NE(dach, nullptr);
    int flaechen = 0;
    // Other children of the building are skipped: each cast that succeeds adds 1, a failed one 0.
    for (int i = 0; i < dach->Count(); ++i)
        flaechen += dynamic_cast<TFlaeche*>(dach->Child(i)) != nullptr;
    EXPECT_EQ(flaechen, 2);
    // Both faces right of the house.
    for (int i = 0; i < dach->Count(); ++i)
        if (auto* fl = dynamic_cast<TFlaeche*>(dach->Child(i))) {
            RPunkt min, max;
            // The box has to be initialised first, because GetMinMax widens the values it is
            // given.
            InitMinMax(min, max);
            fl->GetMinMax(min, max);
            EXPECT_GE(min.X, 10 - 1e-9);
        }

    // Nothing created: no building.
    EinzelflaechenExecHook = [](TEinzelflaechenform&) { return int(QDialog::Accepted); };
    // The dialog is accepted again but without a created face, so the count stays at the one
    // building of the first run.
    form->EinzelflaechenBtnClick();
    EXPECT_EQ(gebaeude("Einzelflächen"), 1);
}

} // namespace
