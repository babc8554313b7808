/*
 * Drives the module layout dialog, the module kind dialog and the snow guard dialog through their
 * widgets and reads the results back from the same widgets. The layout dialog takes a
 * semicolon-separated module table and the per-user ini when it is built, so what a test wants
 * stored or missing must be in place before the constructor runs. Picking a table entry fills the
 * size and gap fields, which the getters then parse. Modal dialogs are ended by a zero-delay timer
 * queued before Execute() blocks, and hooks or callbacks stand in for the browser and for the snow
 * guard's Execute().
 */
#include "CadTestSupport.h"
#include "app/MassenSolar.h"
#include "app/massenermittlung.h"
#include "building/Solarmodule.h"
#include "building/ui/LukrasolarDefU.h"
#include "building/ui/LukrasolarModulTypeU.h"
#include "building/ui/autoschneesicherungu.h"
#include "foundation/UserIniU.h"
#include "foundation/platformShell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Gives every test the same three-row table and no stored settings. The ini belongs to the user
// and outlives a dialog, so it is removed on both sides of a test.
class SolarDialog : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        // Without this a selection stored earlier would be restored, and tests expecting index -1
        // or the default margin 0,34 would fail.
        QFile::remove(GetUserIniPath());
        pfad = tmp.file("pv_module.csv");
        // The rows are out of order on purpose: IDs 1, 2, 3 must end up as entries 2, 0, 1. The
        // table also carries a byte order mark, a quoted field holding the separator, doubled
        // quotes, and rows with an empty or zero gap or an empty source.
        testsupport::WriteFileBytes(
            pfad, "\xEF\xBB\xBF"
                  "Satzart;ID;Hersteller_Bezug;Serie;Typ_Gilt_fuer;Quelle;Pruefhinweis;Hoehe_mm;Breite_mm;Fuge_min_mm\r\n"
                  "MODUL;1;Sonnveld;SV;\"Glas; Folie\";https://example.com/sv.pdf;\"Rahmen \"\"30\"\"\";1722;1134;20\r\n"
                  "MODUL;2;Lichthaus;LH;erst;;;1700;1000;\r\n"
                  "MODUL;3;Lichthaus;LH;zweit;programm.sh;;1690;1046;0\r\n");
    }
    void TearDown() override
    {
        // The hook is global and the lambda set by the data sheet test refers to a local list that
        // is gone by now, so it must not stay installed.
        OpenUrlHook = nullptr;
        QFile::remove(GetUserIniPath());
        CadFixture::TearDown();
    }
    QString pfad;
};

} // namespace

TEST_F(SolarDialog, TheTableIsSortedAndAnEntryFillsSizeAndGaps)
{
    TLukraSolarDefForm f(nullptr, pfad);
    ASSERT_EQ(f.cbModul->count(), 3);
    EXPECT_EQ(f.cbModul->itemText(0), QStringLiteral("Lichthaus LH (1700 x 1000 mm)"));
    EXPECT_EQ(f.Modultabelle[1].Typ_Gilt_fuer, QStringLiteral("zweit"));
    EXPECT_EQ(f.cbModul->itemText(2), QStringLiteral("Sonnveld SV (1722 x 1134 mm)"));
    // With nothing stored no entry is preselected, and without an entry there is no data sheet to
    // open.
    EXPECT_EQ(f.cbModul->currentIndex(), -1);
    EXPECT_FALSE(f.btnDatenblatt->isEnabled());
    // Switching to solar first makes the later check on rbPhotoVoltaik mean something: picking an
    // entry has to switch the kind back.
    f.rbSolar->click();
    f.cbModul->setCurrentIndex(2);
    // Millimetres become metres with three decimals and a decimal comma: Breite_mm 1134 gives
    // 1,134. The entry text names the height first, the fields here are checked width first.
    EXPECT_EQ(f.edModulbreite->currentText(), QStringLiteral("1,134"));
    EXPECT_EQ(f.edModulhoehe->currentText(), QStringLiteral("1,722"));
    // The one minimum gap of the table, 20 mm, goes into both the horizontal and the vertical
    // field.
    EXPECT_EQ(f.edModulabstandHorizontal->text(), QStringLiteral("0,020"));
    EXPECT_EQ(f.edModulabstandVertikal->text(), QStringLiteral("0,020"));
    EXPECT_TRUE(f.rbPhotoVoltaik->isChecked());
    // Both note columns are joined by a line break, after the quotes are resolved.
    EXPECT_EQ(f.cbModul->toolTip(), QStringLiteral("Glas; Folie\r\nRahmen \"30\""));
    EXPECT_TRUE(f.btnDatenblatt->isEnabled());
    EXPECT_DOUBLE_EQ(f.GetModulbreite(), 1.134);
    f.cbQuer->click();
    EXPECT_EQ(f.edModulbreite->currentText(), QStringLiteral("1,722"));
    EXPECT_EQ(f.edModulhoehe->currentText(), QStringLiteral("1,134"));
    // A module without a minimum gap keeps the gaps.
    f.cbQuer->click();
    // Entry 0 has neither gap nor source, so 0,020 is left over from entry 2 and the button goes
    // off again.
    f.cbModul->setCurrentIndex(0);
    EXPECT_EQ(f.edModulabstandHorizontal->text(), QStringLiteral("0,020"));
    EXPECT_FALSE(f.btnDatenblatt->isEnabled());
}

TEST_F(SolarDialog, SolarModuleResetsTheGapsAndPhotovoltaicReappliesTheEntry)
{
    TLukraSolarDefForm f(nullptr, pfad);
    f.cbModul->setCurrentIndex(2);
    // Clicking solar drops the entry and sets the gaps to 0,06 and 0,04, but leaves the size of
    // the dropped entry in place.
    f.rbSolar->click();
    EXPECT_EQ(f.edModulabstandHorizontal->text(), QStringLiteral("0,06"));
    EXPECT_EQ(f.edModulabstandVertikal->text(), QStringLiteral("0,04"));
    EXPECT_EQ(f.cbModul->currentIndex(), -1);
    EXPECT_FALSE(f.btnDatenblatt->isEnabled());
    EXPECT_EQ(f.edModulbreite->currentText(), QStringLiteral("1,134"));
    f.cbModul->setCurrentIndex(2);
    f.edModulabstandHorizontal->setText(QStringLiteral("0,5"));
    // Selecting the entry has already switched the kind to photovoltaic, so this click lands on a
    // checked button. It must still reapply the entry and replace the typed 0,5 by 0,020.
    f.rbPhotoVoltaik->click();
    EXPECT_EQ(f.edModulabstandHorizontal->text(), QStringLiteral("0,020"));
}

TEST_F(SolarDialog, SettingsArePerUserAndClosingEndsTheToolOnce)
{
    {
        // The inner block destroys the first dialog before the second reads the settings.
        TLukraSolarDefForm f(nullptr, pfad);
        EXPECT_EQ(f.edRandabstandH->text(), QStringLiteral("0,34"));
        EXPECT_EQ(f.Modultyp(), 1);
        int beendet = 0;
        f.WerkzeugBeenden = [&] { ++beendet; };
        f.cbModul->setCurrentIndex(2);
        // Turning the module swaps the sizes, so the width becomes 1,722 and the height 1,134. The
        // width is stored that way and must not be swapped a second time on loading.
        f.cbQuer->click();
        f.rbFenster->click();
        f.edRandabstandH->setText(QStringLiteral("0,5"));
        // A size may be text with the number in brackets; the getter takes 1.65 out of it.
        f.edModulhoehe->setEditText(QStringLiteral("Standard (1,65)"));
        EXPECT_DOUBLE_EQ(f.GetModulhoehe(), 1.65);
        // Showing and closing twice must report the end of the tool once.
        f.show();
        f.close();
        f.show();
        f.close();
        EXPECT_EQ(beendet, 1);
    }
    TLukraSolarDefForm g(nullptr, pfad);
    EXPECT_EQ(g.edRandabstandH->text(), QStringLiteral("0,5"));
    EXPECT_EQ(g.Modultyp(), 2);
    EXPECT_TRUE(g.cbQuer->isChecked());
    EXPECT_EQ(g.cbModul->currentIndex(), 2);
    EXPECT_TRUE(g.btnDatenblatt->isEnabled());
    // The stored sizes stay; the entry is not applied again.
    EXPECT_EQ(g.edModulhoehe->currentText(), QStringLiteral("Standard (1,65)"));
    EXPECT_EQ(g.edModulbreite->currentText(), QStringLiteral("1,722"));
}

TEST_F(SolarDialog, AStoredModuleNoLongerInTheTableSelectsNone)
{
    {
        // The ini object is gone before the dialog opens the same settings.
        TUserIniFile ini;
        ini.WriteString(QStringLiteral("Solarbelegung"), QStringLiteral("Modul"), QStringLiteral("Weg (1 x 1 mm)"));
        // 7 matches none of the kinds, and Modultyp() then answers -1 instead of passing the
        // stored number on.
        ini.WriteInteger(QStringLiteral("Solarbelegung"), QStringLiteral("Modultyp"), 7);
    }
    TLukraSolarDefForm f(nullptr, pfad);
    EXPECT_EQ(f.cbModul->currentIndex(), -1);
    EXPECT_EQ(f.Modultyp(), -1);
}

TEST_F(SolarDialog, AMissingTableNamesItsPath)
{
    TLukraSolarDefForm f(nullptr, tmp.file("fehlt.csv"));
    EXPECT_EQ(f.cbModul->count(), 0);
    EXPECT_EQ(f.cbModul->toolTip(), QStringLiteral("Modultabelle nicht gefunden: ") + tmp.file("fehlt.csv"));
}

TEST_F(SolarDialog, TheDataSheetOpensOnlyWebAddressesAndLocalPdfs)
{
    QList<QUrl> geoeffnet;
    // Returning true reports success, so the address is recorded and no browser starts.
    OpenUrlHook = [&](const QUrl& u) {
        geoeffnet << u;
        return true;
    };
    TLukraSolarDefForm f(nullptr, pfad);
    f.cbModul->setCurrentIndex(2);
    f.btnDatenblatt->click();
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0], QUrl(QStringLiteral("https://example.com/sv.pdf")));
    f.cbModul->setCurrentIndex(1);
    // The source of entry 1 is programm.sh, neither a web address nor a PDF. The handler is called
    // directly because click() does nothing on a disabled button and would not reach the check.
    f.DatenblattClick();
    EXPECT_EQ(geoeffnet.size(), 1);
}

TEST_F(SolarDialog, ThePitchWarningBelowFifteenDegrees)
{
    // The limit itself passes: 15 is silent, 14.99 warns.
    CheckSolarNeigung(15);
    EXPECT_TRUE(boxes.messages.isEmpty());
    CheckSolarNeigung(14.99);
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].startsWith(QStringLiteral("Achtung! Diese Dachfläche hat eine Dachneigung kleiner 15")));
    EXPECT_EQ(boxes.types[0], TMsgDlgType::mtError);
}

TEST_F(SolarDialog, TheKindDialogShowsTheModulesKind)
{
    TLukrasolarModulTypeForm d;
    TFensterModul fenster;
    d.KindAnzeigen(&fenster);
    EXPECT_TRUE(d.rbFenster->isChecked());
    // The plain base class is none of the four kinds, so the check left by the window module has
    // to be cleared.
    TSolarModulbase basis;
    d.KindAnzeigen(&basis);
    for (QRadioButton* r : {d.rbPhotovoltaik, d.rbSolar, d.rbFenster, d.rbBlind})
        EXPECT_FALSE(r->isChecked());
    TSolarModul solar;
    // The timer fires inside the event loop that Execute() starts. After the refusal rbSolar is
    // checked although KindAnzeigen() was not called here for this module, so Execute() shows the
    // kind itself.
    QTimer::singleShot(0, &d, [&] { d.BitBtn2->click(); });
    EXPECT_FALSE(d.Execute(&solar));
    EXPECT_TRUE(d.rbSolar->isChecked());
    QTimer::singleShot(0, &d, [&] { d.BitBtn1->click(); });
    EXPECT_TRUE(d.Execute(&solar));
}

TEST(ModulTypFenster, StaysInsideTheScreen)
{
    // The window is pushed back by its own size: 1400 - 175 = 1225 and 1000 - 186 = 814. A
    // negative x becomes 0 while a fitting y stays.
    const QRect bildschirm(0, 0, 1400, 1000);
    EXPECT_EQ(FensterImBildschirm({100, 100}, {175, 186}, bildschirm), QPoint(100, 100));
    EXPECT_EQ(FensterImBildschirm({1390, 990}, {175, 186}, bildschirm), QPoint(1225, 814));
    EXPECT_EQ(FensterImBildschirm({-20, 500}, {175, 186}, bildschirm), QPoint(0, 500));
}

TEST_F(SolarDialog, TheSnowGuardDialogOpensOnGrilleAndTrafficSafety)
{
    TAutoschneesicherungForm d;
    EXPECT_TRUE(d.rbSchneefangGitter->isChecked());
    EXPECT_TRUE(d.rbVerkehrssicherung->isChecked());
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("0,4"));
    EXPECT_FALSE(d.Image1->pixmap().isNull());
    QTimer::singleShot(0, &d, [&] { d.BitBtn1->click(); });
    EXPECT_TRUE(d.Execute());
}

TEST_F(SolarDialog, TheAutomaticSnowGuardIsAskedOnlyWithTheDeveloperFlag)
{
    // The flag is global and restored in the last line; the EXPECT checks in between do not leave
    // the test early.
    const bool alt = Entwicklermodus;
    int gezeigt = 0;
    // Builds a replacement for Execute() that counts its calls, picks a radio button and returns
    // the wanted answer. The two flags are captured by value because the returned lambda outlives
    // this call.
    auto ausfuehren = [&](bool ok, bool gitter) {
        return [&gezeigt, ok, gitter](TAutoschneesicherungForm& d) {
            ++gezeigt;
            (gitter ? d.rbSchneefangGitter : d.rbSchneefangrundholz)->setChecked(true);
            return ok;
        };
    };
    bool gitter = false;
    Entwicklermodus = false;
    EXPECT_FALSE(AutoSchneesicherungAbfragen(gitter, ausfuehren(true, true)));
    EXPECT_EQ(gezeigt, 0);
    Entwicklermodus = true;
    EXPECT_TRUE(AutoSchneesicherungAbfragen(gitter, ausfuehren(true, true)));
    EXPECT_TRUE(gitter);
    EXPECT_TRUE(AutoSchneesicherungAbfragen(gitter, ausfuehren(true, false)));
    EXPECT_FALSE(gitter);
    EXPECT_FALSE(AutoSchneesicherungAbfragen(gitter, ausfuehren(false, true)));
    // Three calls ran with the flag on, the cancelled one included; the call with the flag off
    // never got to the dialog.
    EXPECT_EQ(gezeigt, 3);
    Entwicklermodus = alt;
}
