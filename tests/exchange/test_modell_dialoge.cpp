// The dialogs of the model export and the template import, offscreen.
#include "ExchangeTestSupport.h"

#include "foundation/PascalFormat.h"
#include "project/ui/STLOptionsForm.h"
#include "project/ui/VorlageDialogU.h"

#include <QCheckBox>
#include <QFile>
#include <QProgressBar>
#include <QTimer>

#include <QLabel>
#include <QLineEdit>

using namespace exchangetest;

namespace {

// Works on the form without showing it. The decimal separator is a comma here, since the factor
// field is read and the sizes are written in the user's number format.
class STLOptionen : public cadtest::CadFixture {
protected:
    TProjekt projekt;
    DecimalSeparatorGuard deutsch{QLatin1Char(',')};
};

TEST_F(STLOptionen, ReductionFactorShowsTheModelExtentInMillimetres)
{
    projekt.Add(MakeBox(0, 0, 10, 6, 3));
    TSTLOptionsForm form(projekt);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Speichern als STL"));
    EXPECT_EQ(form.edFaktor->text(), QStringLiteral("1"));
    form.edFaktor->setText(QStringLiteral("100"));
    EXPECT_TRUE(form.Button1Click());
    EXPECT_EQ(form.lbx->text(), QStringLiteral("100 mm"));
    EXPECT_EQ(form.lby->text(), QStringLiteral("60 mm"));
    EXPECT_EQ(form.lbz->text(), QStringLiteral("30 mm"));
    // The scale turns metres into model millimetres: 1000 / 100 = 10, so the box of 10 x 6 x 3 m
    // becomes 100 x 60 x 30 mm.
    EXPECT_DOUBLE_EQ(form.GetScale(), 10.0);
    form.edFaktor->setText(QStringLiteral("2,5"));
    // The comma is read as the decimal sign: 1000 / 2,5 = 400. GetScale reads the field afresh,
    // without another Button1Click.
    EXPECT_DOUBLE_EQ(form.GetScale(), 400.0);
    EXPECT_EQ(TSTLOptionsForm(projekt, true).windowTitle(), QStringLiteral("Speichern als OBJ"));
}

TEST_F(STLOptionen, ZeroNegativeAndNonNumberFactorsAreRefused)
{
    projekt.Add(MakeBox(0, 0, 10, 6, 3));
    for (const char* text : {"0", "-100", "abc", ""}) {
        SCOPED_TRACE(text);
        // Emptied for each case so that the count of one message below belongs to this text alone.
        boxes.messages.clear();
        TSTLOptionsForm form(projekt);
        form.edFaktor->setText(QString::fromLatin1(text));
        EXPECT_FALSE(form.Button1Click());
        ASSERT_EQ(boxes.messages.size(), 1);
        EXPECT_TRUE(boxes.messages[0].contains(QStringLiteral("Verkleinerungsfaktor")));
        // The button answers with a message and false, while GetScale throws; a caller has to
        // expect both ways of refusing.
        EXPECT_THROW(form.GetScale(), EConvertError);
        // Accepting the dialog directly must not get round the check: with a bad factor the result
        // may not become Accepted.
        form.accept();
        EXPECT_NE(form.result(), QDialog::Accepted);
    }
}

class VorlageDialog : public cadtest::CadFixture {
protected:
    DecimalSeparatorGuard deutsch{QLatin1Char(',')};
    // The result of a finished analysis, set by hand so that no file is needed. 36 points are 12
    // triangles with three corners each, and the extent is in file units.
    TVorlageAnalyse analyse = [] {
        TVorlageAnalyse a;
        a.Art = vaSTLBinaer;
        a.Punktanzahl = 36;
        a.Dreiecksanzahl = 12;
        a.Min = {0, 0, 0};
        a.Max = {2500, 1000, 800};
        a.Einheitfaktor = 0.01;
        return a;
    }();
};

TEST_F(VorlageDialog, UnitGuessPreselectsAndSizesTheModel)
{
    TVorlageDlg dlg(QStringLiteral("/daten/scan.stl"), analyse, VorlageStandardOptionen(analyse));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("STL/OBJ-Vorlage laden"));
    EXPECT_EQ(dlg.lbInfo->text(), QStringLiteral("scan.stl\n36 Punkte, 12 Dreiecke"));
    // The guessed factor 0.01 selects entry 1 of the unit list, the same pairing
    // VorlageEinheitFaktor(1) gives.
    EXPECT_EQ(dlg.EinheitIndex(), 1);
    EXPECT_EQ(dlg.AchsenIndex(), 0);
    EXPECT_TRUE(dlg.cbNullpunkt->isChecked());
    EXPECT_EQ(dlg.edMaxDreiecke->text(), QStringLiteral("200000"));
    EXPECT_EQ(dlg.edWinkel->text(), QStringLiteral("20"));
    // File units times the factor: 2500 * 0.01 = 25 m, 1000 * 0.01 = 10 m and 800 * 0.01 = 8 m.
    EXPECT_EQ(dlg.lbGroesse->text(), QStringLiteral("Abmessung: 25,00 m breit, 10,00 m tief, 8,00 m hoch"));
    dlg.SetAchsenIndex(1);
    // With the other axis choice the file's Y points up, so depth and height change places and the
    // width stays. The label follows at once.
    EXPECT_EQ(dlg.lbGroesse->text(), QStringLiteral("Abmessung: 25,00 m breit, 8,00 m tief, 10,00 m hoch"));
    analyse.Kommentar = QStringLiteral("Blender");
    TVorlageDlg mitKommentar(QStringLiteral("a.obj"), analyse, VorlageStandardOptionen(analyse));
    EXPECT_TRUE(mitKommentar.lbInfo->text().endsWith(QStringLiteral("12 Dreiecke - Blender")));
}

TEST_F(VorlageDialog, InvalidFieldsKeepThePreviousOptions)
{
    const struct {
        const char* maximum;
        const char* winkel;
        qint32 erwartetMax;
        double erwartetWinkel;
    } faelle[] = {{"abc", "95", 200000, 20}, {"-5", "-1", 200000, 20}, {" 0 ", "45", 0, 45}, {"1000", "12,5", 1000, 12.5}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.maximum);
        TVorlageOptionen o = VorlageStandardOptionen(analyse);
        TVorlageDlg dlg(QStringLiteral("a.stl"), analyse, o);
        dlg.edMaxDreiecke->setText(QString::fromLatin1(f.maximum));
        dlg.edWinkel->setText(QString::fromLatin1(f.winkel));
        dlg.SetEinheitIndex(2);
        dlg.SetAchsenIndex(1);
        dlg.cbNullpunkt->setChecked(false);
        // Each field is taken over on its own: in the first two rows both numbers are refused, yet
        // unit, axes and origin still reach the options.
        dlg.Uebernehmen(o);
        EXPECT_EQ(o.MaxDreiecke, f.erwartetMax);
        EXPECT_EQ(o.Kantenwinkel, f.erwartetWinkel);
        EXPECT_EQ(o.Einheitfaktor, 0.001);
        EXPECT_TRUE(o.YOben);
        EXPECT_FALSE(o.InNullpunkt);
    }
    EXPECT_EQ(VorlageEinheitFaktor(0), 1.0);
    EXPECT_EQ(VorlageEinheitFaktor(1), 0.01);
    // An index beyond the list gives 0.001 instead of failing.
    EXPECT_EQ(VorlageEinheitFaktor(7), 0.001);
}

TEST_F(VorlageDialog, ProgressWindowShowsThePassAndCancels)
{
    TVorlageFortschrittFenster fenster(nullptr, QStringLiteral("Vorlage"));
    EXPECT_EQ(fenster.lbText->text(), QStringLiteral("Datei wird gelesen ..."));
    EXPECT_EQ(fenster.size(), QSize(380, 110));
    // False lets the pass go on and true asks it to stop. The first report also brings the window
    // up.
    EXPECT_FALSE(VorlageFortschritt(fenster, 30));
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_EQ(fenster.pbFortschritt->value(), 30);
    EXPECT_EQ(fenster.lbText->text(), QStringLiteral("Datei wird geprüft ..."));
    EXPECT_FALSE(VorlageFortschritt(fenster, 50));
    EXPECT_EQ(fenster.lbText->text(), QStringLiteral("Datei wird gelesen ..."));
    // A click queued while the pass runs is seen at the next report.
    QTimer::singleShot(0, fenster.btnAbbrechen, &QPushButton::click);
    // The zero timer fires only when events are processed, so this holds only if the report itself
    // runs the event loop; without that the button would be dead during a long pass.
    EXPECT_TRUE(VorlageFortschritt(fenster, 60));
}

TEST_F(VorlageDialog, CancelInTheProgressWindowStopsThePass)
{
    QByteArray text = "solid gross\n";
    // About 1.4 MB of text (30000 times 47 bytes), so that the pass has enough to read to report
    // its progress.
    for (int i = 0; i < 30000; ++i)
        text += "vertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\n";
    const QString datei = tmp.file("gross.stl");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    TVorlageFortschrittFenster fenster(nullptr, QStringLiteral("Vorlage"));
    // Clicked before the pass begins: the window has to remember the click until the first report
    // asks for it.
    fenster.btnAbbrechen->click();
    TVorlageAnalyse a;
    try {
        AnalyseVorlage(a, datei, [&](int p) { return VorlageFortschritt(fenster, p); });
        // Reached only when the analysis runs to its end without throwing, which means the cancel
        // was ignored.
        FAIL() << "not cancelled";
    } catch (const EVorlageImport& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Abgebrochen."));
    }
}

} // namespace
