// The program options dialog: the labour-rate calculation, colours saved at
// once, the update interval on every close, the roof-face names file, the
// size level and the language list.
#include "OptionenTestSupport.h"

#include "app/MassenCursors.h"
#include "app/ProgrammOptionenUnit.h"
#include "app/Zeichenflaeche.h"
#include "datapool/vubCreatePos.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/IniFiles.h"
#include "foundation/Languages.h"
#include "foundation/SettingsStore.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "project/Projekt.h"
#include "support/TestSupport.h"

#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

using namespace optionentest;

namespace {

// Drives the program options dialog mostly without a modal loop: Fuellen brings the settings into
// the controls, the test changes them, and Uebernehmen writes them back. Tests of the main
// window's command go through Programm1Click instead, with ProgrammoptionenExecHook standing in
// for the user. What is stored when differs: a chosen colour at once, the update interval on every
// way of closing, the other options only with OK. Kalkulation and Verlassen serve the calculation
// fields, which recompute one another as a field is left.
class Programmoptionen : public OptionenFixture {
protected:
    void TearDown() override
    {
        // The path override is global, so it is cleared after every test, whether the test set one
        // or not.
        SetProgramFilePathOverride(QString());
        OptionenFixture::TearDown();
    }
    // Takes a snapshot of the nine calculation fields in a fixed order on which the expected lists
    // and indexes rely: entry 2 is the percentage lohnkp, entry 7 the hourly rate, entry 8 the
    // minute rate.
    static QStringList Kalkulation(const TProgrammoptionenForm& d)
    {
        QStringList t;
        for (QLineEdit* f : {d.dlohn, d.lohnkb, d.lohnkp, d.gemeinb, d.gemeinp, d.gewinnb, d.gewinnp, d.ssatz, d.lsatz})
            t << f->text();
        return t;
    }
    // Plays a user's visit to a field: enter, type, leave. EditEnter has to run before the text
    // changes, and the exit handler, passed as a member pointer, does the recomputing.
    static void Verlassen(TProgrammoptionenForm& d, QLineEdit* feld, const QString& text,
                          void (TProgrammoptionenForm::*exit)())
    {
        d.EditEnter();
        feld->setText(text);
        (d.*exit)();
    }
};

TEST_F(Programmoptionen, DefaultCalculation)
{
    TProgrammoptionenForm d;
    d.Fuellen();
    EXPECT_EQ(d.windowTitle(), "Programmeinstellungen");
    // The hourly rate is the sum of the amounts: 22.800 + 22.165 + 23.989 + 6.939 = 75.893. The
    // percentages refer to the wage of 22.800, and the minute rate is 75.893 / 60 = 1.265.
    EXPECT_EQ(Kalkulation(d), (QStringList{"22,800", "22,165", "97,215", "23,989", "105,215", "6,939", "30,434",
                                           "75,893", "1,265"}));
    EXPECT_EQ(d.Sparrenabstand->text(), "0,650");
    EXPECT_EQ(d.Kleinziegel->text(), "50");
    EXPECT_EQ(d.edgpf->text(), "10,000");
}

TEST_F(Programmoptionen, HourlyRateGivesTheWageProfit)
{
    // The profit takes up what is left of the rate: 80 less the 68.954 of the other parts is
    // 11.046, or 48.447 percent of 22.800. A rate of 60 leaves -8.954, and the field turns from
    // yellow to red.
    const struct {
        const char* satz;
        const char* gewinn;
        const char* prozent;
        const char* minuten;
        QColor farbe;
    } faelle[] = {
        {"80", "11,046", "48,447", "1,333", QColor(255, 255, 0)},
        {"60", "-8,954", "-39,272", "1,000", QColor(255, 0, 0)},
    };
    for (const auto& f : faelle) {
        TProgrammoptionenForm d;
        d.Fuellen();
        Verlassen(d, d.ssatz, QString::fromUtf8(f.satz), &TProgrammoptionenForm::ssatzExit);
        EXPECT_EQ(d.ssatz->text(), QString::fromUtf8(f.satz) + ",000");
        EXPECT_EQ(d.gewinnb->text(), f.gewinn) << f.satz;
        EXPECT_EQ(d.gewinnp->text(), f.prozent) << f.satz;
        EXPECT_EQ(d.lsatz->text(), f.minuten) << f.satz;
        EXPECT_EQ(d.GewinnpFarbe(), f.farbe) << f.satz;
    }
}

TEST_F(Programmoptionen, OtherCalculationFields)
{
    TProgrammoptionenForm d;
    d.Fuellen();
    // A higher average wage keeps the percentages.
    Verlassen(d, d.dlohn, "30", &TProgrammoptionenForm::dlohnExit);
    EXPECT_EQ(Kalkulation(d).mid(0, 3), (QStringList{"30,000", "29,165", "97,215"}));
    // The kept percentages give new amounts, so the rate is 30 + 29.165 + 31.565 + 9.130 = 99.860.
    EXPECT_EQ(d.ssatz->text(), "99,860");
    // The minute rate sets the hourly rate.
    Verlassen(d, d.lsatz, "2", &TProgrammoptionenForm::lsatzExit);
    EXPECT_EQ(d.ssatz->text(), "120,000");
    // A percentage sets its amount.
    Verlassen(d, d.gemeinp, "50", &TProgrammoptionenForm::gemeinpExit);
    // The percentage refers to the wage entered above: 50 percent of 30 is 15.
    EXPECT_EQ(d.gemeinb->text(), "15,000");
    // Leaving a field whose text is that of the average wage recomputes nothing.
    const QStringList vorher = Kalkulation(d);
    // 30,000 in this field would be 100 percent of the wage if it were computed; the percentage of
    // the snapshot stays.
    Verlassen(d, d.lohnkb, d.dlohn->text(), &TProgrammoptionenForm::lohnkbExit);
    EXPECT_EQ(d.lohnkp->text(), vorher[2]);
    // Text that is no number reads as 0.
    Verlassen(d, d.gewinnb, "viel", &TProgrammoptionenForm::gewinnbExit);
    EXPECT_EQ(d.gewinnb->text(), "0,000");
    EXPECT_EQ(d.gewinnp->text(), "0,000");
}

TEST_F(Programmoptionen, CancelKeepsColourAndIntervalOnly)
{
    auto form = NewForm();
    const qint32 alteFarbe = KantentypFarben[1];
    // Stands in for the colour dialog: it sets the colour and returns true for a confirmed choice.
    FarbwahlHook = [](QColor& c) {
        c = QColor(1, 2, 3);
        return true;
    };
    ProgrammoptionenExecHook = [](TProgrammoptionenForm& d) {
        d.FangBereich->setValue(12);
        // The selected edge type decides which colour the following click changes.
        d.KantenBox->setCurrentIndex(1);
        d.BitBtn2Click();
        d.cbUpdate->setCurrentIndex(3);
        d.reject();
        return int(d.ModalResult());
    };
    form->Programm1Click();
    EXPECT_EQ(UserSettings.poFangbereich, 5);
    // Colours are stored with red in the lowest byte and blue in the highest, so QColor(1, 2, 3)
    // becomes 0x030201.
    EXPECT_EQ(KantentypFarben[1], 0x030201);
    EXPECT_NE(alteFarbe, KantentypFarben[1]);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(RegistryKey()));
    EXPECT_EQ(reg.ReadInteger(KantentypFarbWertName(1)), 0x030201);
    // The value is optional: a missing entry is as good as another value, as long as the cancelled
    // 12 was not stored.
    EXPECT_FALSE(reg.ReadInteger("poFangbereich").has_value() && *reg.ReadInteger("poFangbereich") == 12);
    TIniFile ini(UpdateIniDatei());
    EXPECT_EQ(ini.ReadInteger("global", "updateInterval", -1), 3);
    EXPECT_TRUE(UpdateIniDatei().startsWith(Pfad("XDG_CONFIG_HOME")));

    // The interval is read back, and OK applies the options.
    ProgrammoptionenExecHook = [](TProgrammoptionenForm& d) {
        EXPECT_EQ(d.cbUpdate->currentIndex(), 3);
        d.FangBereich->setValue(12);
        // Text that is no number leaves the old offset of 4, unlike in the calculation fields,
        // where it reads as 0.
        d.edOffsetLogoLeftX->setText("keine Zahl");
        d.edOffsetLogoRightY->setText("7");
        // A decimal point is accepted although the dialog itself shows a comma.
        d.Sparrenabstand->setText("0.8");
        d.done(mrOk);
        return int(d.ModalResult());
    };
    UserSettings.ausoOffsetLogoLeftX = 4;
    form->Programm1Click();
    EXPECT_EQ(UserSettings.poFangbereich, 12);
    // The crosshair's square follows the new pick radius.
    EXPECT_EQ(ScreenCursor(1).bitmap().toImage(), FadenkreuzCursor(12).bitmap().toImage());
    EXPECT_NE(ScreenCursor(1).bitmap().toImage(), FadenkreuzCursor(5).bitmap().toImage());
    EXPECT_EQ(UserSettings.ausoOffsetLogoLeftX, 4);
    EXPECT_EQ(UserSettings.ausoOffsetLogoRightY, 7);
    EXPECT_DOUBLE_EQ(UserSettings.poSparrenabstand, 0.8);
}

// A new surcharge on material reaches the positions of the LV made with
// the old one: their prices follow at once.
TEST_F(Programmoptionen, ANewMaterialSurchargeReachesTheLVsPositions)
{
    auto form = NewForm();
    UserSettings.gpm = 8;
    auto* gruppe = new TVubTitel;
    auto* p = new TVubPosition;
    p->Menge = 10;
    p->gpm = 8;
    // Without wage parts the price rests on the material alone: 10 tiles at 1.20 are 12, and with
    // 8 percent 12.96. The new 10 percent must therefore give 13.20.
    p->dlohn = p->lohnkb = p->GemeinB = p->GewinnB = 0;
    auto* ziegel = new TVubProjektKalkulation;
    ziegel->Menge = 10;
    ziegel->Preis = 1.2;
    ziegel->Preisbasis = 1;
    p->Add(ziegel);
    p->CalcVKPreis();
    gruppe->Add(p);
    AktuellesProjekt->Positionsgruppen->Add(gruppe);
    // The LV has to be built before the dialog opens, so that the check at the end can tell
    // whether the new price reached its entries too.
    AktuellesProjekt->BuildLVTitel();
    EXPECT_DOUBLE_EQ(p->VKPreis, 12.96);
    ProgrammoptionenExecHook = [](TProgrammoptionenForm& d) {
        d.edgpm->setText(QStringLiteral("10"));
        d.done(mrOk);
        return int(d.ModalResult());
    };
    form->Programm1Click();
    EXPECT_DOUBLE_EQ(UserSettings.gpm, 10);
    EXPECT_DOUBLE_EQ(p->gpm, 10);
    EXPECT_DOUBLE_EQ(p->VKPreis, 13.2);
    auto* summe = dynamic_cast<TVubPosition*>(AktuellesProjekt->LVTitel->Items(0)->Items(0));
    ASSERT_TRUE(summe);
    EXPECT_DOUBLE_EQ(summe->VKPreis, 13.2);
}

TEST_F(Programmoptionen, ColourButtonsBackToBuiltIn)
{
    TProgrammoptionenForm d;
    // Two colours are changed so that the difference shows: Button2 resets only the selected type,
    // Button3 all of them.
    KantentypFarben[0] = 5;
    KantentypFarben[2] = 6;
    d.KantenBox->setCurrentIndex(0);
    d.Button2Click();
    EXPECT_EQ(KantentypFarben[0], KantentypStandardFarben()[0]);
    EXPECT_EQ(KantentypFarben[2], 6);
    d.Button3Click();
    EXPECT_EQ(KantentypFarben, KantentypStandardFarben());
    EXPECT_EQ(d.KantenBox->count(), KantentypFarbenAnzahl);
}

TEST_F(Programmoptionen, RoofFaceNamesKeepKeyGaps)
{
    EnsureFolder(QFileInfo(PlaneNamesIniDatei()).absolutePath());
    // The file has gaps in its keys, a name that occurs twice and a blank one. The list shows each
    // name once and sorted, with the blank one as an empty first entry.
    testsupport::WriteFileBytes(PlaneNamesIniDatei(),
                                "[PlaneNames]\r\n0=Süd\r\n1=Nord\r\n5=Süd\r\n7= \r\n9=Gaube\r\n");
    TProgrammoptionenForm d;
    d.Fuellen();
    QStringList liste;
    for (int i = 0; i < d.lbPlaneNames->count(); ++i)
        liste << d.lbPlaneNames->item(i)->text();
    EXPECT_EQ(liste, (QStringList{"", "Gaube", "Nord", "Süd"}));
    d.lbPlaneNames->item(2)->setText("  ");
    d.done(mrOk);
    d.Uebernehmen();
    TIniFile ini(PlaneNamesIniDatei());
    // The key is the row in the list, and blank rows are left out: with rows 0 and 2 blank,
    // "Gaube" keeps key 1 and "Süd" key 3.
    EXPECT_EQ(ini.ReadSection("PlaneNames"), (QStringList{"1", "3"}));
    EXPECT_EQ(ini.ReadString("PlaneNames", "3", ""), "Süd");

    d.BtnKillPlaneNamesClick();
    EXPECT_FALSE(QFile::exists(PlaneNamesIniDatei()));
    EXPECT_EQ(d.lbPlaneNames->count(), 0);
}

TEST_F(Programmoptionen, StoredSizeLevelOutsideTheListShowsMedium)
{
    // 7 and -1 lie outside the list and show the medium level; 2 is a valid level and must come
    // through unchanged.
    for (int stufe : {7, -1, 2}) {
        UserSettings.poSymbolGroesse = stufe;
        TProgrammoptionenForm d;
        d.Fuellen();
        EXPECT_EQ(d.cbSymbolGroesse->currentText(), stufe == 2 ? "Groß" : "Mittel") << stufe;
    }
}

TEST_F(Programmoptionen, LanguageList)
{
    {
        // Before the test sets up its own language folder the dialog has nothing to offer and
        // hides the group.
        TProgrammoptionenForm ohne;
        EXPECT_TRUE(ohne.gbSprache->isHidden());
    }
    const QString programm = Pfad("bin/Hubrin");
    QDir().mkpath(Pfad("bin/lang"));
    SetProgramFilePathOverride(programm);
    for (const char* name : {"Default", "Englisch", "Polski-2"}) {
        // Loading, setting an entry and saving creates the files that the list is expected to
        // offer.
        LoadLanguage(name, false);
        SetTranslation("Sprache", name);
        SaveLanguage();
    }
    // These must not be offered: a name with a blank, one with a semicolon and one with another
    // extension.
    for (const char* name : {"mit blank.lng", "x;y.lng", "Schweiz.txt"})
        testsupport::WriteFileBytes(Pfad("bin/lang/") + name, "");
    LoadLanguage("Default", false);
    // This entry is never saved, so a reload of the language would lose it and give itself away.
    SetTranslation("Probe", "geprobt");

    TProgrammoptionenForm d;
    d.Fuellen();
    QStringList namen;
    for (int i = 0; i < d.cbLanguage->count(); ++i)
        namen << d.cbLanguage->itemText(i);
    EXPECT_EQ(namen, (QStringList{"Default", "Englisch", "Polski-2"}));
    EXPECT_EQ(d.cbLanguage->currentText(), "Default");
    d.Uebernehmen();
    // The language in use is not loaded again: its unsaved entry stays.
    EXPECT_EQ(Translate("Probe"), "geprobt");

    d.cbLanguage->setCurrentText("Englisch");
    if (TLangFile* l = CurrentLanguage())
        l->SetModified(false);
    d.Uebernehmen();
    ASSERT_NE(CurrentLanguage(), nullptr);
    EXPECT_EQ(CurrentLanguage()->Name, "Englisch");
    EXPECT_EQ(UserSettings.poLanguage, "Englisch");

    // A stored language without its file chooses no entry and stays.
    UserSettings.poLanguage = "Spanisch";
    TProgrammoptionenForm d2;
    d2.Fuellen();
    EXPECT_EQ(d2.cbLanguage->currentIndex(), -1);
    d2.Uebernehmen();
    EXPECT_EQ(UserSettings.poLanguage, "Spanisch");
    EXPECT_EQ(CurrentLanguage()->Name, "Englisch");
}

} // namespace

namespace {

TEST_F(Programmoptionen, PagesShowTheirControls)
{
    TProgrammoptionenForm d;
    d.Fuellen();
    d.show();
    const QString ordner = qEnvironmentVariable("HUBRIN_SCREENSHOT_DIR");
    for (int i = 0; i < d.PageControl1->count(); ++i) {
        d.PageControl1->setCurrentIndex(i);
        QWidget* seite = d.PageControl1->widget(i);
        // A page whose controls need more height than it has would cut them off. The dialog is
        // shown first so that the heights are those of a real layout.
        EXPECT_LE(seite->minimumSizeHint().height(), seite->height()) << i;
        // Pictures are written only when the variable names a folder; the checks run either way.
        if (!ordner.isEmpty())
            d.grab().save(ordner + QStringLiteral("/programmoptionen_%1.png").arg(i));
    }
    EXPECT_TRUE(d.gbManuell->isHidden());
    EXPECT_TRUE(d.rbListenpreisAlsVK->isHidden());
    EXPECT_TRUE(d.rbGewinnAlsVK->isChecked());
}

// The discount shown as a surcharge is the dialog's "Listenpreis als
// Verkaufspreis": OK sets the position creation's option from it.
TEST_F(Programmoptionen, ListPriceAsSellingPriceIsTheDiscountAsSurcharge)
{
    for (bool listenpreis : {true, false}) {
        SCOPED_TRACE(listenpreis);
        // Starts from the opposite of the wanted state, so each round has to show the old choice
        // and then really change it.
        ListenpreisAlsVK = !listenpreis;
        TProgrammoptionenForm d;
        d.Fuellen();
        EXPECT_EQ(d.rbListenpreisAlsVK->isChecked(), !listenpreis);
        (listenpreis ? d.rbListenpreisAlsVK : d.rbGewinnAlsVK)->setChecked(true);
        d.done(mrOk);
        d.Uebernehmen();
        EXPECT_EQ(RabattAlsZuschlag, listenpreis);
    }
    // The option is global and would reach later tests.
    ListenpreisAlsVK = false;
}

} // namespace
