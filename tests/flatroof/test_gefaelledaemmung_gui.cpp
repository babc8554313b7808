// The dialog "Gefälledämmung": the stored values and the personal defaults
// in yellow, the number fields, "Berechnen" with its result, the board plan
// switch, the defaults written to "user.ini", the text export and the report.
#include "E3TestSupport.h"

#include "building/Flachdach.h"
#include "flatroof/fdplattenplanu.h"
#include "flatroof/ui/fddialoghilfen.h"
#include "flatroof/ui/gefaelledaemmungdlgu.h"
#include "foundation/IniFiles.h"
#include "foundation/PageWrt.h"
#include "foundation/UserIniU.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace cadtest;
using namespace testsupport;

namespace {

using Form = TGefaelledaemmungForm;

// Gives each test a roof that is already released for the calculation, an empty plan cache and a
// configuration folder of its own below tmp. The project gets no board values here, because the
// yellow defaults are only offered without them; a test that wants a project with boards calls
// Platten, and one that wants stored defaults calls Standard before it creates the form.
class GefaelleDialog : public Entwaesserung {
protected:
    void SetUp() override
    {
        Entwaesserung::SetUp();
        // The environment belongs to the whole process, so the old value is kept for TearDown;
        // otherwise later tests would go on using this test's folder.
        m_alteKonfiguration = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", tmp.file(QStringLiteral("konfiguration")).toUtf8());
        // The cache is reached through free functions and outlives a test. A leftover entry could
        // make FindPlanEintrag return something other than the index 0 expected below.
        ResetPlanCache();
        GefaelleAnzeige = false;
        Freigegeben();
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a roof
        // that was not released. TearDown still runs.
        ASSERT_TRUE(Pruefen().Freigegeben);
    }
    void TearDown() override
    {
        // The hooks are globals, and the tests fill them with lambdas that refer to their own
        // local variables. They have to be emptied before the next test opens a dialog.
        GefaelleDialogHook = nullptr;
        GefaelleTextDateiHook = nullptr;
        FDVorschauHook = nullptr;
        GefaelleAnzeige = false;
        ResetPlanCache();
        qputenv("XDG_CONFIG_HOME", m_alteKonfiguration);
        Entwaesserung::TearDown();
    }
    // The size is given in metres; the form shows it in millimetres, as 1200 and 600.
    void Platten() { Plattensystem(1.2, 0.6); }
    // Writes a user.ini whose middle section holds `werte`, and returns the bytes written. The
    // surroundings are awkward on purpose: a single-byte ü, blanks at a line's end, and CR LF
    // before but a bare LF after the section. A writer that converts or tidies the file would
    // change them. `werte` has to end its own last line, because the next section header follows
    // directly.
    QByteArray Standard(const QByteArray& werte)
    {
        const QByteArray bytes = "; Vorbelegung\r\n[Anwender]\r\nFirma = Dachdeckerei M\xFCller  \r\n\r\n"
                                 "[GefaelledaemmungStandard]\r\n" +
                                 werte + "[Zuletzt]\nDatei=a.cad\n";
        // The configuration folder is new for each test, so it has to be created before the file
        // can be written.
        QDir().mkpath(QFileInfo(GetUserIniPath()).absolutePath());
        WriteFileBytes(GetUserIniPath(), bytes);
        return bytes;
    }
    static bool Gelb(const QWidget* w) { return w->palette().color(QPalette::Base) == Form::Vorbelegt; }
    static void Ablegen(QWidget& w, const char* name)
    {
        const QString dir = qEnvironmentVariable("HUBRIN_GRAB_DIR");
        if (!dir.isEmpty())
            w.grab().save(QDir(dir).filePath(QLatin1String(name)));
    }

private:
    QByteArray m_alteKonfiguration;
};

TEST(GefaelleZahlen, ReadingShowingAndStoringNumbers)
{
    // One text for both readers. `leer` and `wert` are only compared where `ok` is true.
    struct Fall {
        const char* text;
        bool ok;
        bool leer;
        double wert;
    };
    // Comma and point both count as the decimal sign and blanks around the number are allowed.
    // Signs, exponents, words and a number holding both point and comma are refused.
    for (const Fall& f : {Fall{"", true, true, 0}, Fall{"  ", true, true, 0}, Fall{"0", true, false, 0},
                          Fall{"0,035", true, false, 0.035}, Fall{" 12.5 ", true, false, 12.5},
                          Fall{"-1", false, false, 0}, Fall{"1e3", false, false, 0}, Fall{"abc", false, false, 0},
                          Fall{"inf", false, false, 0}, Fall{"1.000,5", false, false, 0}}) {
        // No row expects -1, so an accepted text whose value is never written shows up, even where
        // the expected value is 0.
        double w = -1;
        bool leer = false;
        EXPECT_EQ(LeseZahlLeer(QString::fromUtf8(f.text), w, leer), f.ok) << f.text;
        if (f.ok) {
            EXPECT_EQ(leer, f.leer) << f.text;
            EXPECT_DOUBLE_EQ(w, f.wert) << f.text;
        }
        double s = -1;
        // The reader for stored defaults is stricter: an empty text is no value there. So ""
        // passes above and fails here, while "0" passes both.
        EXPECT_EQ(ParseStandardZahl(QString::fromUtf8(f.text), s), f.ok && !f.leer) << f.text;
    }
    EXPECT_EQ(ZahlTextKurz(1000, 1), "1000");
    EXPECT_EQ(ZahlTextKurz(2.5, 2), "2,5");
    EXPECT_EQ(ZahlTextKurz(0.035, 4), "0,035");
    EXPECT_EQ(ZahlTextKurz(0.1, 3), "0,1");
    // Zero becomes an empty text here, so a field in which 0 is a real entry cannot rely on this
    // function alone.
    EXPECT_EQ(ZahlTextKurz(0, 3), "");
    // Stored numbers take a point whatever the display uses: 2.5 is "2,5" in a field and "2.5" in
    // the file.
    EXPECT_EQ(StandardZahlText(1000), "1000");
    EXPECT_EQ(StandardZahlText(2.5), "2.5");
    EXPECT_EQ(StandardZahlText(0.035), "0.035");
    EXPECT_EQ(GefaelleTextBytes(""), QByteArray("\xEF\xBB\xBF"));
    // A line end that is already CR LF must not gain a second CR; only the bare LF after b is
    // extended.
    EXPECT_EQ(GefaelleTextBytes("a\r\nb\nc\r\n"), QByteArray("\xEF\xBB\xBF" "a\r\nb\r\nc\r\n"));
    EXPECT_EQ(GefaelleTextBytes("λ ä"), QByteArray("\xEF\xBB\xBF") + QString("λ ä").toUtf8());
}

TEST_F(GefaelleDialog, WithoutBoardValuesTheIniValuesShowYellowElseTheFallbackWhite)
{
    {
        // This form is built while no user.ini has been written, and its block ends before
        // Standard writes one, so it can only show the fallback.
        Form ohneIni(flaeche);
        EXPECT_EQ(ohneIni.windowTitle(), "Gefälledämmung");
        EXPECT_EQ(ohneIni.Edits[gdfPlattenLaenge]->text(), "1000");
        EXPECT_EQ(ohneIni.Edits[gdfPlattenBreite]->text(), "1000");
        EXPECT_FALSE(Gelb(ohneIni.Edits[gdfPlattenLaenge]));
        EXPECT_FALSE(ohneIni.Fussnote->text().contains("Gelb"));
    }
    // Mixes the cases a hand-edited file can hold: point and comma as decimal sign, an R of 0, and
    // a GefaelleUeber outside the choices.
    Standard("PlatteLaengeMM=1200\r\nPlatteBreiteMM=600\r\nGefaelleProzent=2.5\r\nLambda=0,035\r\n"
             "RUebrige=0\r\nGefaelleUeber=5\r\nKante=2\r\nDickeAnfangMM=40\r\nVerlegestartAmGully=0\r\n");
    Form form(flaeche);
    EXPECT_EQ(form.Edits[gdfPlattenLaenge]->text(), "1200");
    EXPECT_EQ(form.Edits[gdfPlattenBreite]->text(), "600");
    EXPECT_EQ(form.Edits[gdfGefaelle]->text(), "2,5");
    EXPECT_EQ(form.Edits[gdfLambda]->text(), "0,035");
    EXPECT_EQ(form.Edits[gdfRUebrige]->text(), "0") << "a given R of 0 shows 0";
    EXPECT_EQ(form.Edits[gdfDickeAnfang]->text(), "40");
    for (int f : {gdfPlattenLaenge, gdfPlattenBreite, gdfGefaelle, gdfLambda, gdfRUebrige, gdfDickeAnfang})
        EXPECT_TRUE(Gelb(form.Edits[f])) << f;
    // Rohdichte is not in the file, so its field stays white between yellow neighbours.
    EXPECT_FALSE(Gelb(form.Edits[gdfRohdichte]));
    EXPECT_EQ(form.GefaelleUeberBox->currentIndex(), 0) << "5 under GefaelleUeber is ignored";
    EXPECT_FALSE(form.IstVorbelegt(gdfGefaelleUeber));
    EXPECT_EQ(form.KanteBox->currentIndex(), 2);
    EXPECT_TRUE(form.IstVorbelegt(gdfKante));
    EXPECT_FALSE(form.VerlegestartBox->isChecked());
    EXPECT_TRUE(form.Fussnote->text().endsWith(
        "\nGelb hinterlegte Felder sind vorbelegte Werte aus Deinem Standard - bitte für dieses Projekt prüfen."));
    Ablegen(form, "gefaelle_vorbelegt.png");

    // A project with board values and a roof whose block differs take none.
    Platten();
    dach->Gefaelledaemmung.Rohdichte = 25;
    Form eigene(flaeche);
    EXPECT_EQ(eigene.Edits[gdfPlattenLaenge]->text(), "1200");
    EXPECT_EQ(eigene.Edits[gdfPlattenBreite]->text(), "600");
    // The file says 40, yet the project's 30 is shown: once the project has board values, the
    // defaults are not mixed in field by field.
    EXPECT_EQ(eigene.Edits[gdfDickeAnfang]->text(), "30");
    EXPECT_EQ(eigene.Edits[gdfRohdichte]->text(), "25");
    EXPECT_EQ(eigene.Edits[gdfRUebrige]->text(), "") << "R not given";
    EXPECT_EQ(eigene.KanteBox->currentIndex(), 0);
    for (int f = 0; f < GefaelleFeldAnzahl; ++f)
        EXPECT_FALSE(eigene.IstVorbelegt(f)) << f;
}

TEST_F(GefaelleDialog, BerechnenStoresRunsAndShowsTheResult)
{
    Platten();
    bool geoeffnet = false;
    // The hook receives the form inside ShowGefaelledaemmung. The flag it sets is checked at the
    // end, because a hook that never ran would skip every expectation in here without a failure.
    GefaelleDialogHook = [&](Form& form) {
        geoeffnet = true;
        EXPECT_TRUE(form.Gerechnet) << "the first run before the dialog shows";
        EXPECT_TRUE(form.BerichtMemo->toPlainText().startsWith("GEFÄLLEDÄMMUNG"))
            << form.BerichtMemo->toPlainText().toStdString();
        // R empty: no U-value; then R 0 is given.
        EXPECT_TRUE(form.ErgebnisLabel->text().endsWith("U-Wert nicht berechnet (Pflichtangabe fehlt)"))
            << form.ErgebnisLabel->text().toStdString();
        form.Edits[gdfRUebrige]->setText("0");
        form.BerechnenButton->click();
        EXPECT_TRUE(dach->Gefaelledaemmung.RUebrigeGesetzt);
        EXPECT_EQ(dach->Gefaelledaemmung.RUebrige, 0);
        ASSERT_TRUE(form.Ergebnis.Ok);
        EXPECT_TRUE(form.ErgebnisLabel->text().startsWith("bezogen auf Dachfläche "));
        EXPECT_TRUE(form.ErgebnisLabel->text().contains("U-Wert keilweise ")) << form.ErgebnisLabel->text().toStdString();
        EXPECT_NE(form.ErgebnisLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(FindePlanEintrag(flaeche), 0) << "the drawing keeps the dialog's result";
        TE4Eingabe e;
        LadeE4Eingabe(e, flaeche);
        // The key is built again from input freshly read from the roof. If it equals the cached
        // one, the dialog calculated with the values it stored and the drawing will find that
        // result.
        EXPECT_TRUE(GetPlanCache()[0].Schluessel == GetPlanSchluessel(flaeche, e));
        Ablegen(form, "gefaelle_gerechnet.png");

        // R is emptied together with a faulty density. R alone would be valid, so its flag staying
        // true shows that all fields are checked before the first one is stored.
        form.Edits[gdfRUebrige]->setText("");
        form.Edits[gdfRohdichte]->setText("-3");
        boxes.messages.clear();
        form.BerechnenButton->click();
        EXPECT_EQ(boxes.messages, QStringList{"Bitte Zahlen ab 0 eingeben oder das Feld leer lassen."});
        EXPECT_TRUE(dach->Gefaelledaemmung.RUebrigeGesetzt) << "an invalid number changes nothing";

        form.Edits[gdfRohdichte]->setText("30");
        form.BerechnenButton->click();
        EXPECT_FALSE(dach->Gefaelledaemmung.RUebrigeGesetzt) << "R empty is not given";
        EXPECT_EQ(form.Edits[gdfRUebrige]->text(), "");

        // The plan switch.
        form.PlanBox->setChecked(true);
        EXPECT_TRUE(GefaelleAnzeige);
        form.PlanBox->setChecked(false);
        EXPECT_FALSE(GefaelleAnzeige);

        // Without a board size: not calculated, in red.
        form.Edits[gdfPlattenLaenge]->setText("");
        form.Edits[gdfPlattenBreite]->setText("");
        form.BerechnenButton->click();
        EXPECT_FALSE(form.Ergebnis.Ok);
        EXPECT_TRUE(form.ErgebnisLabel->text().startsWith("Nicht gerechnet: ")) << form.ErgebnisLabel->text().toStdString();
        EXPECT_EQ(form.ErgebnisLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        boxes.messages.clear();
        form.PdfButton->click();
        EXPECT_EQ(boxes.messages,
                  QStringList{"Kein Bericht: die Gefälledämmung ist nicht gerechnet. Bitte zuerst „Berechnen“."});
        // The click is only queued here and runs once the dialog's event loop is going, after this
        // hook has returned. Without it ShowGefaelledaemmung would wait for a user.
        QTimer::singleShot(0, &form, [&form] { form.SchliessenButton->click(); });
    };
    ShowGefaelledaemmung(flaeche);
    EXPECT_TRUE(geoeffnet);
}

TEST_F(GefaelleDialog, ANotReleasedRoofIsNotCalculated)
{
    Platten();
    // SetUp released the roof; this added gully takes the release away again, which the next line
    // makes sure of before the form is tried.
    Gully(x0 + 1, y0 + 1);
    ASSERT_FALSE(IsGefaelledaemmungFreigegeben(flaeche));
    Form form(flaeche);
    form.BerechnenButton->click();
    EXPECT_FALSE(form.Ergebnis.Ok);
    EXPECT_TRUE(form.ErgebnisLabel->text().startsWith("Nicht gerechnet: ")) << form.ErgebnisLabel->text().toStdString();
    TE4Ergebnis r;
    // A refused run must not leave a result that the drawing could pick up.
    EXPECT_FALSE(GetPlanErgebnis(flaeche, r));

    boxes.messages.clear();
    // Without a roof there is only the message and no dialog, so neither hook nor timer is needed
    // to get back.
    ShowGefaelledaemmung(nullptr);
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].startsWith("Gefälledämmung: bitte zuerst die Flachdachfläche wählen (Detailansicht) "
                                             "und dann den Knopf drücken.\n("));
}

TEST_F(GefaelleDialog, DefaultsAreWrittenWithPointsAndTheOtherSectionsKept)
{
    // The stored 0.04 differs from the project's 0.035, so the check on Lambda below can only pass
    // if the old entry was replaced.
    const QByteArray vorher = Standard("Lambda=0.04\r\n");
    Platten();
    Form form(flaeche);
    form.Edits[gdfGefaelle]->setText("2,5");
    form.Edits[gdfRUebrige]->setText("");
    form.FangBox->setChecked(true);
    boxes.messages.clear();
    form.StandardButton->click();
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].startsWith("Die Eingaben sind als Deine Vorbelegung gespeichert."));
    const QByteArray bytes = ReadFileBytes(GetUserIniPath());
    // Compared as raw bytes, because reading through TIniFile would hide a changed ü, lost blanks
    // or altered line ends.
    EXPECT_TRUE(bytes.startsWith("; Vorbelegung\r\n[Anwender]\r\nFirma = Dachdeckerei M\xFCller  \r\n\r\n"));
    EXPECT_TRUE(bytes.endsWith("[Zuletzt]\nDatei=a.cad\n"));
    TIniFile ini(GetUserIniPath());
    // Each read passes "?" as the default for a missing key. The empty RUebrige is therefore a key
    // that was written without a value, not one left out.
    const QString s = GefaelleStandardSektion;
    EXPECT_EQ(ini.ReadString(s, "PlatteLaengeMM", "?"), "1200");
    EXPECT_EQ(ini.ReadString(s, "GefaelleProzent", "?"), "2.5");
    EXPECT_EQ(ini.ReadString(s, "Lambda", "?"), "0.035");
    EXPECT_EQ(ini.ReadString(s, "StreifenBreiteM", "?"), "0.1");
    EXPECT_EQ(ini.ReadString(s, "RUebrige", "?"), "");
    EXPECT_TRUE(ini.ValueExists(s, "VerlegestartAmGully"));
    EXPECT_FALSE(bytes.contains("Fang")) << "the confirmation is never a default";
    // The field says 2,5 while the project keeps 2.0: this button writes the file only, and
    // storing in the project is left to "Berechnen".
    EXPECT_DOUBLE_EQ(projekt->PlattenGefaelle, 2.0) << "the button changes no project value";

    form.Edits[gdfLambda]->setText("x");
    boxes.messages.clear();
    form.StandardButton->click();
    EXPECT_EQ(boxes.messages, QStringList{"Bitte Zahlen ab 0 eingeben oder das Feld leer lassen."});
    EXPECT_EQ(ReadFileBytes(GetUserIniPath()), bytes);
    (void)vorher;
}

TEST_F(GefaelleDialog, TheTextIsSavedWithByteOrderMarkAndCrLf)
{
    Platten();
    // The file is named by the project, as every other report.
    projekt->Name = QStringLiteral("Halle 3");
    Form form(flaeche);
    QString titel, filter, vorschlag;
    const QString datei = tmp.file("bericht.txt");
    // Takes the place of the file dialog: it records what the user would have been offered and
    // answers with a path in the test's folder.
    GefaelleTextDateiHook = [&](QWidget*, const QString& t, const QString& f, const QString& v) {
        titel = t;
        filter = f;
        vorschlag = v;
        return datei;
    };
    // The form was built directly and nothing has been calculated, so the memo is still empty.
    form.SpeichernAlsTextClick();
    EXPECT_EQ(titel, "Gefälledämmung als Text speichern");
    EXPECT_EQ(filter, "Textdatei (*.txt)");
    EXPECT_EQ(vorschlag, "Halle 3_Gefälledämmung.txt");
    EXPECT_EQ(ReadFileBytes(datei), QByteArray("\xEF\xBB\xBF")) << "an empty memo still gets the mark";

    TE4Eingabe e;
    LadeE4EingabeMitPlattenvorgabe(e, flaeche);
    form.BerechneUndZeige(e);
    form.SpeichernAlsTextClick();
    const QByteArray bytes = ReadFileBytes(datei);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "GEFÄLLEDÄMMUNG"));
    // Every CR LF contains one LF, so equal counts mean that no bare LF is left. The next line
    // keeps this from passing as 0 equals 0.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_GT(bytes.count("\r\n"), 10);

    form.GefaelleKopierenClick();
    // The clipboard gets the memo's text as it stands, without the byte order mark of the file.
    EXPECT_EQ(QApplication::clipboard()->text(), form.BerichtMemo->toPlainText());

    // A folder that does not exist.
    GefaelleTextDateiHook = [&](QWidget*, const QString&, const QString&, const QString&) {
        return tmp.file("fehlt/bericht.txt");
    };
    boxes.messages.clear();
    form.SpeichernAlsTextClick();
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].startsWith("Speichern nicht möglich: ")) << boxes.messages[0].toStdString();

    // The report with its fixed file name.
    QString pdfName, vorschauTitel;
    int seiten = 0;
    // Receives the finished pages in place of the preview, so the page count can be read without a
    // window.
    FDVorschauHook = [&](TPagePrinter& d, const QString& t, const QString& p) {
        vorschauTitel = t;
        pdfName = p;
        seiten = d.PageCount();
    };
    form.GefaellePdfClick();
    EXPECT_EQ(vorschauTitel, "Gefälledämmung");
    EXPECT_EQ(pdfName, "Halle 3_Gefälledämmung.pdf");
    // The count depends on the report's content and layout; a change to either can move it.
    EXPECT_EQ(seiten, 5);
}

} // namespace
