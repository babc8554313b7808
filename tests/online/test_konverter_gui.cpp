// The converter dialog, offscreen, with a stand-in local converter.
#include "OnlineTestSupport.h"
#include "StandInSupport.h"
#include "foundation/platformShell.h"
#include "online/ui/KonverterU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Notes the target format ($4) as one line per run, writes the target ($8) and reports success
// each time. Tests read the order and number of conversions from formate.txt, which grows over all
// clicks of a test.
const QByteArray kLokalerConverter = R"(d=$(dirname "$0")
printf '%s\n' "$4" >> "$d/formate.txt"
printf 'ERGEBNIS %s' "$4" > "$8"
echo '{"status":"success","message":""}'
)";

// The tests call KonvertierenKlick directly instead of running the dialog. Message boxes are
// answered by boxen.answer, which holds one answer for every question until it is changed, and
// opened folders land in `geoeffnet`.
class KonverterDialog : public ::testing::Test {
protected:
    TempFolder tmp;
    TrustedOnlineSettings trust{tmp.path()};
    MessageRecorder boxen;
    QString projekt;
    // Taken when the fixture is built, before SetUp replaces the hook, so that TearDown can put
    // the former one back. The replacement captures `this` and must not outlive the fixture.
    std::function<bool(const QUrl&)> m_altesOeffnen = OpenUrlHook;
    QList<QUrl> geoeffnet;

    void SetUp() override
    {
        QDir().mkpath(tmp.file("Converter"));
        TOnlineEinstellungen s = OnlineSettings();
        s.LokalerConverter = WriteStandIn(tmp.file("Converter/Converter"), kLokalerConverter);
        SetOnlineSettings(s);
        // The first test ends with this flag true, so the reset here is what gives the next one a
        // local start.
        KonverterOnline = false;
        QDir().mkpath(tmp.file("Projekte"));
        // The blank in the name is intended: it has to survive the command line and show up whole
        // in the messages.
        projekt = tmp.file("Projekte/Haus Meier.zxml");
        // There is no LVDaten element in it, and the GAEB questions in the tests below depend on
        // that.
        WriteFileBytes(projekt, "<Projekt><Gebaeude/></Projekt>");
        OpenUrlHook = [this](const QUrl& url) {
            geoeffnet << url;
            return true;
        };
    }
    void TearDown() override { OpenUrlHook = m_altesOeffnen; }
    QStringList Formate() const
    {
        return QString::fromUtf8(ReadFileBytes(tmp.file("Converter/formate.txt"))).split('\n', Qt::SkipEmptyParts);
    }
    // findChild goes by type and object name and gives null when nothing matches, so the names
    // used in the tests have to match those in the form.
    template <class W>
    static W* Teil(const TKonverterForm& form, const char* name)
    {
        return form.findChild<W*>(QLatin1String(name));
    }
};

// For a project the button follows the ticks: it is off without a target and on with at least one.
// The list of GAEB formats is enabled by the GAEB tick alone.
TEST_F(KonverterDialog, ShowsTheProjectAndTheLocalModeAndNeedsATickedTarget)
{
    TKonverterForm form(projekt, nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Converter (lokal, ohne Internet)"));
    EXPECT_EQ(form.size(), QSize(560, 382));
    // First line the name without extension, second line the folder with the platform's
    // separators.
    EXPECT_EQ(Teil<QLabel>(form, "lbProjekt")->text(),
              QStringLiteral("Projekt: Haus Meier\n") + QDir::toNativeSeparators(tmp.file("Projekte")));
    // isHidden rather than isVisible: the form isn't shown yet, and until then isVisible is false
    // for each of its widgets.
    EXPECT_FALSE(Teil<QGroupBox>(form, "gbZielformate")->isHidden());
    EXPECT_TRUE(Teil<QLabel>(form, "lbHinweis")->isHidden());
    QPushButton* konvertieren = Teil<QPushButton>(form, "btKonvertieren");
    QComboBox* gaebFormat = Teil<QComboBox>(form, "cbGaebFormat");
    EXPECT_FALSE(konvertieren->isEnabled());
    EXPECT_FALSE(gaebFormat->isEnabled());
    EXPECT_EQ(gaebFormat->currentText(), QStringLiteral("X83 - Angebotsaufforderung"));
    Teil<QCheckBox>(form, "cbGaeb")->setChecked(true);
    EXPECT_TRUE(konvertieren->isEnabled());
    EXPECT_TRUE(gaebFormat->isEnabled());
    Teil<QCheckBox>(form, "cbGaeb")->setChecked(false);
    EXPECT_FALSE(konvertieren->isEnabled());
    Teil<QCheckBox>(form, "cbIfc")->setChecked(true);
    EXPECT_TRUE(konvertieren->isEnabled());
    // Pictures are written only when the variable names a folder; a normal run doesn't show the
    // form at all.
    if (const QByteArray ordner = qgetenv("HUBRIN_DIALOG_PNG"); !ordner.isEmpty()) {
        form.show();
        form.grab().save(QString::fromLocal8Bit(ordner) + QStringLiteral("/Konverter.png"));
    }

    // Has to be set before the second form is built, since its title is checked right after
    // construction.
    KonverterOnline = true;
    // This file is never written, so the form has to recognise a drawing by its name. A drawing
    // has one possible target, hence no format box and a button that is enabled at once.
    TKonverterForm online(tmp.file("plan.dxf"), nullptr);
    EXPECT_EQ(online.windowTitle(), QStringLiteral("Converter (online)"));
    EXPECT_TRUE(Teil<QGroupBox>(online, "gbZielformate")->isHidden());
    EXPECT_FALSE(Teil<QLabel>(online, "lbHinweis")->isHidden());
    EXPECT_TRUE(Teil<QPushButton>(online, "btKonvertieren")->isEnabled());
    if (const QByteArray ordner = qgetenv("HUBRIN_DIALOG_PNG"); !ordner.isEmpty()) {
        online.show();
        online.grab().save(QString::fromLocal8Bit(ordner) + QStringLiteral("/Konverter_dxf.png"));
    }
}

// No drops the GAEB tick, and with no format left nothing is converted. Yes closes the dialog as
// accepted, and LVAnfordern tells the caller that the LV is wanted; no conversion has run in that
// case either.
TEST_F(KonverterDialog, OnlyGaebWithoutLvDataAndNoConvertsNothing)
{
    TKonverterForm form(projekt, nullptr);
    Teil<QCheckBox>(form, "cbGaeb")->setChecked(true);
    boxen.answer = mrNo;
    form.KonvertierenKlick();
    // ASSERT, because the next line indexes the list.
    ASSERT_EQ(boxen.messages.size(), 1);
    EXPECT_EQ(boxen.messages[0], QStringLiteral("Die Datei enthält keine LV-Daten - GAEB braucht ein "
                                                "Leistungsverzeichnis.\r\rJetzt die Dachschichtauswahl und "
                                                "LV-Erstellung starten?"));
    EXPECT_TRUE(Formate().isEmpty());
    EXPECT_FALSE(Teil<QCheckBox>(form, "cbGaeb")->isChecked());
    EXPECT_FALSE(form.LVAnfordern());

    // Yes asks for the LV and closes without converting.
    Teil<QCheckBox>(form, "cbGaeb")->setChecked(true);
    boxen.answer = mrYes;
    form.KonvertierenKlick();
    EXPECT_TRUE(form.LVAnfordern());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(Formate().isEmpty());
}

// No to the LV question takes away GAEB but keeps the other formats, so the count reads "1 von 1"
// and not "1 von 2".
TEST_F(KonverterDialog, DxfAndGaebWithoutLvDataAndNoConvertsDxfOnly)
{
    TKonverterForm form(projekt, nullptr);
    Teil<QCheckBox>(form, "cbDxf")->setChecked(true);
    Teil<QCheckBox>(form, "cbGaeb")->setChecked(true);
    boxen.answer = mrNo;
    form.KonvertierenKlick();
    EXPECT_EQ(Formate(), QStringList{QStringLiteral("dxf")});
    // Two boxes: the LV question first, then the result. The same mrNo answers both, which is why
    // no folder opens.
    ASSERT_EQ(boxen.messages.size(), 2);
    EXPECT_EQ(boxen.messages[1], QStringLiteral("1 von 1 konvertiert:\r+ Haus Meier.dxf\r\rOrdner öffnen?"));
    EXPECT_EQ(Teil<QLabel>(form, "lbStatus")->text(), QStringLiteral("1 von 1 konvertiert."));
    EXPECT_TRUE(geoeffnet.isEmpty());

    // With LV data GAEB goes too, as the chosen X93; Yes opens the folder.
    WriteFileBytes(projekt, "<Projekt><LVDaten/></Projekt>");
    // Needed again because the No above removed the tick; the DXF tick is still set.
    Teil<QCheckBox>(form, "cbGaeb")->setChecked(true);
    Teil<QComboBox>(form, "cbGaebFormat")->setCurrentIndex(2);
    // The first click created this file. If it stayed, the question about overwriting would add a
    // second message.
    QFile::remove(tmp.file("Projekte/Haus Meier.dxf"));
    boxen.messages.clear();
    boxen.answer = mrYes;
    // The form was built before the project got its LV data, so the click itself has to look into
    // the file again.
    form.KonvertierenKlick();
    // The first "dxf" stems from the first click, the other two from this one.
    EXPECT_EQ(Formate(), (QStringList{"dxf", "dxf", "x93"}));
    ASSERT_EQ(boxen.messages.size(), 1);
    EXPECT_EQ(boxen.messages[0],
              QStringLiteral("2 von 2 konvertiert:\r+ Haus Meier.dxf\r+ Haus Meier.x93\r\rOrdner öffnen?"));
    EXPECT_EQ(geoeffnet, QList<QUrl>{QUrl::fromLocalFile(tmp.file("Projekte"))});
}

// Both targets appear in a single question, so Cancel applies to the whole selection: neither file
// is touched, and the script isn't started for either format.
TEST_F(KonverterDialog, ExistingTargetsAreListedInOneQuestionAndCancelConvertsNothing)
{
    WriteFileBytes(tmp.file("Projekte/Haus Meier.dxf"), "alt");
    WriteFileBytes(tmp.file("Projekte/Haus Meier.ifc"), "alt");
    TKonverterForm form(projekt, nullptr);
    Teil<QCheckBox>(form, "cbDxf")->setChecked(true);
    Teil<QCheckBox>(form, "cbIfc")->setChecked(true);
    boxen.answer = mrCancel;
    form.KonvertierenKlick();
    EXPECT_EQ(boxen.messages, QStringList{QStringLiteral("Diese Dateien gibt es schon und werden überschrieben:"
                                                         "\r\rHaus Meier.dxf\rHaus Meier.ifc")});
    EXPECT_TRUE(Formate().isEmpty());
    EXPECT_EQ(ReadFileBytes(tmp.file("Projekte/Haus Meier.dxf")), "alt");
}

TEST_F(KonverterDialog, EveryFailureIsReportedAndAVanishedInputIsNamed)
{
    TOnlineEinstellungen s = OnlineSettings();
    // Replaces the fixture's script at the same path. This one writes neither a target nor
    // formate.txt.
    s.LokalerConverter = WriteStandIn(tmp.file("Converter/Converter"), "echo '{\"status\":\"error\",\"message\":\"kaputt\"}'\n");
    SetOnlineSettings(s);
    TKonverterForm form(projekt, nullptr);
    Teil<QCheckBox>(form, "cbIfc")->setChecked(true);
    form.KonvertierenKlick();
    // Each failed format gets its own line with the converter's reason.
    EXPECT_EQ(boxen.messages, QStringList{QStringLiteral("Konvertierung nicht möglich:\r- IFC: kaputt")});
    EXPECT_EQ(boxen.types.last(), TMsgDlgType::mtWarning);
    // After a failure the form must be ready for another try, and the second click below relies on
    // it.
    EXPECT_TRUE(Teil<QPushButton>(form, "btKonvertieren")->isEnabled());
    // The form is still open while its input disappears, so the click has to check for the file
    // before it starts the converter, whose "kaputt" would otherwise be reported again.
    QFile::remove(projekt);
    boxen.messages.clear();
    form.KonvertierenKlick();
    EXPECT_EQ(boxen.messages, QStringList{QStringLiteral("Die Eingabedatei wurde nicht gefunden.")});
}

// No tick is needed and no question comes up, because plan.zxml doesn't exist yet. The dialog
// closes as accepted, and Ergebnisdatei gives the caller the path to open.
TEST_F(KonverterDialog, ADrawingIsConvertedAndHandedToTheOpenService)
{
    WriteFileBytes(tmp.file("Projekte/plan.dxf"), "0\nSECTION\n");
    TKonverterForm form(tmp.file("Projekte/plan.dxf"), nullptr);
    form.KonvertierenKlick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Ergebnisdatei(), tmp.file("Projekte/plan.zxml"));
    EXPECT_EQ(ReadFileBytes(form.Ergebnisdatei()), "ERGEBNIS zxml");
}

TEST_F(KonverterDialog, WithoutASavedProjectTheRoadExplainsAndOpensNoDialog)
{
    TKonverterDienste dienste;
    // Hides the fixture's list of the same name: this one counts the calls of
    // KonvertiertesOeffnen, not opened folders.
    int geoeffnet = 0;
    // An empty path without `abgebrochen` means there is no saved project, which calls for the
    // explanation.
    dienste.ProjektFuerKonverter = [](QString& pfad, bool& abgebrochen) {
        pfad.clear();
        abgebrochen = false;
    };
    dienste.KonvertiertesOeffnen = [&](const QString&) { ++geoeffnet; };
    KonverterAusfuehren(dienste);
    ASSERT_EQ(boxen.messages.size(), 1);
    EXPECT_TRUE(boxen.messages[0].startsWith(QStringLiteral("Der Converter gibt das geöffnete Projekt als DXF, IFC "
                                                            "oder GAEB aus.\rBitte zuerst")));
    // Offline and without a local converter nothing is asked of the main window.
    TOnlineEinstellungen s = OnlineSettings();
    s.LokalerConverter = tmp.file("fehlt/Converter");
    SetOnlineSettings(s);
    bool gefragt = false;
    // Replaces the first callback, so a call would show in `gefragt`. The check for the local
    // converter has to come before the main window is asked.
    dienste.ProjektFuerKonverter = [&](QString&, bool&) { gefragt = true; };
    boxen.messages.clear();
    KonverterAusfuehren(dienste);
    EXPECT_FALSE(gefragt);
    EXPECT_EQ(boxen.messages, QStringList{QStringLiteral("Der lokale Converter ist nicht installiert.\r\r")
                                          + tmp.file("fehlt/Converter")});
    EXPECT_EQ(geoeffnet, 0);
}

} // namespace
