// The defaults dialog of the seam layout, offscreen.
#include "CadTestSupport.h"
#include "ScharenTestSupport.h"

#include "foundation/IniFiles.h"
#include "foundation/UserIniU.h"
#include "modules/ScharenSystemU.h"
#include "modules/ui/VorgabenDlgU.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

// Drives the defaults dialog without running it modally: a test fills its widgets, calls
// Uebernehmen or reject, and reads the outcome from the global ScharenSysteme and from the ini
// files. The fixture builds its ScharenKonfiguration on a folder of the test's own, after the base
// fixture is set up, and drops it before the base is torn down. That order matters because the
// folder comes from the base's tmp.
class VorgabenDialog : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        m_konfiguration = std::make_unique<ScharenKonfiguration>(tmp.file(QStringLiteral("konfiguration")));
    }
    void TearDown() override
    {
        m_konfiguration.reset();
        CadFixture::TearDown();
    }
    QString systeme() const { return m_konfiguration->Systeme(); }

private:
    std::unique_ptr<ScharenKonfiguration> m_konfiguration;
};

TEST_F(VorgabenDialog, AnEditedValueMarksItsSystemChangedByTheUser)
{
    TVorgabenDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Vorgaben Schareneinteilung"));
    EXPECT_EQ(dlg.SystemCombo->count(), 3);
    EXPECT_EQ(dlg.SystemCombo->currentText(), QStringLiteral("Doppelstehfalz"));
    EXPECT_EQ(dlg.StatusLabel->text(), QStringLiteral("Status: vorläufig (Herstellerangabe)"));
    EXPECT_EQ(dlg.SystemEdits[4]->text(), QStringLiteral("3"));
    EXPECT_EQ(dlg.VorgabeEdits[0]->text(), QStringLiteral("150"));
    EXPECT_EQ(dlg.AusrichtungCombo->currentText(), QStringLiteral("Mitte"));

    // A change, then another system: the first keeps its new value.
    dlg.SystemEdits[0]->setText(QStringLiteral("650,5"));
    dlg.SystemCombo->setCurrentIndex(2);
    EXPECT_EQ(dlg.SystemEdits[1]->text(), QStringLiteral("42,5"));
    // Typed with a point, while the width above was typed with a comma; the dialog must read both.
    // The ini files hold a point either way, so 650,5 is stored as 650.5.
    dlg.VorgabeEdits[2]->setText(QStringLiteral("45.5"));
    dlg.RichtungCombo->setCurrentIndex(1);
    dlg.Uebernehmen();

    ASSERT_EQ(ScharenSysteme.size(), 3u);
    EXPECT_EQ(ScharenSysteme[0].Bandbreite, 650.5);
    EXPECT_EQ(ScharenSysteme[0].Status, QStringLiteral("vom Anwender geändert"));
    EXPECT_EQ(ScharenSysteme[2].Status, QStringLiteral("vorläufig (Herstellerangabe)")) << "shown, not changed";
    // Sections count from one and the vector from zero: ScharenSysteme[0] is stored under System1.
    TIniFile ini(systeme());
    EXPECT_EQ(ini.ReadString("System1", "Bandbreite", ""), QStringLiteral("650.5"));
    EXPECT_EQ(ini.ReadString("System1", "Status", ""), QStringLiteral("vom Anwender geändert"));
    // The choice of system goes to the user's own ini file, by name and not by index: combo entry
    // 2 is stored as Klick-Leiste.
    TIniFile user(GetUserIniPath());
    EXPECT_EQ(user.ReadString("Schareneinteilung", "System", ""), QStringLiteral("Klick-Leiste"));
    EXPECT_EQ(user.ReadString("Schareneinteilung", "Verlegerichtung", ""), QStringLiteral("RL"));
    EXPECT_EQ(user.ReadString("Schareneinteilung", "ZugabeOrtgang", ""), QStringLiteral("45.5"));
}

TEST_F(VorgabenDialog, ConfirmingWithoutChangesKeepsTheStatusAndCancelChangesNothing)
{
    {
        // The inner scope destroys this dialog before the next one is built, so the second starts
        // from the stored values and not from leftover text.
        TVorgabenDlg dlg;
        dlg.SystemEdits[0]->setText(QStringLiteral("kein Wert"));
        dlg.Uebernehmen();
    }
    EXPECT_EQ(ScharenSysteme[0].Bandbreite, 600) << "invalid text keeps the old value";
    EXPECT_EQ(ScharenSysteme[0].Status, QStringLiteral("vorläufig (Herstellerangabe)"));
    {
        TVorgabenDlg dlg;
        dlg.SystemEdits[0]->setText(QStringLiteral("700"));
        dlg.reject();
    }
    EXPECT_EQ(ScharenSysteme[0].Bandbreite, 600);
}

} // namespace
