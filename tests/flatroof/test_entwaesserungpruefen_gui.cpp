// The dialog "Entwässerung prüfen": the number fields, the project values
// and the personal defaults in "user.ini", the coloured result with the
// check text, copying it, and the report through the real print preview.
#include "E3TestSupport.h"

#include "app/ui/DruckvorschauU.h"
#include "flatroof/ui/entwaesserungpruefendlgu.h"
#include "flatroof/ui/fddialoghilfen.h"
#include "foundation/PageWrt.h"
#include "foundation/UserIniU.h"
#include "pdf/PdfTools.h"
#include "project/CadDatei.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace cadtest;
using namespace testsupport;

namespace {

using Form = TEntwaesserungPruefenForm;

// Keeps the tests off the real user.ini: XDG_CONFIG_HOME points into the temporary folder while a
// test runs, so the file the tests write and delete lies there.
class EntwaesserungDialog : public Entwaesserung {
protected:
    void SetUp() override
    {
        Entwaesserung::SetUp();
        m_alteKonfiguration = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", tmp.file(QStringLiteral("konfiguration")).toUtf8());
    }
    void TearDown() override
    {
        // The hooks are globals, and the tests set them to lambdas that capture locals by
        // reference. Left in place, they would be called with dangling references by whatever
        // opens a dialog next.
        EPDialogHook = nullptr;
        FDVorschauHook = nullptr;
        PdfFileDialogHook = nullptr;
        OpenPdfHook = nullptr;
        qputenv("XDG_CONFIG_HOME", m_alteKonfiguration);
        Entwaesserung::TearDown();
    }
    static QString Texte(const Form& f)
    {
        QStringList t;
        for (const QLineEdit* e : f.Edits)
            t << e->text();
        // An empty field leaves two bars side by side, so "||||" means five empty fields.
        return t.join(QLatin1Char('|'));
    }
    // The base colour is the background behind the typed text, which is where the yellow of a
    // prefilled field shows.
    static QColor Grund(const QLineEdit* e) { return e->palette().color(QPalette::Base); }
    static void Ablegen(QWidget& w, const char* name)
    {
        // Pictures are written when HUBRIN_GRAB_DIR names a folder; a normal run skips this and no
        // expectation depends on it.
        const QString dir = qEnvironmentVariable("HUBRIN_GRAB_DIR");
        if (!dir.isEmpty())
            w.grab().save(QDir(dir).filePath(QLatin1String(name)));
    }
    // A user.ini with the defaults and a section of someone else's.
    QByteArray Standard(const QByteArray& werte)
    {
        // The content mixes what a rewrite through text could change: a Latin-1 ü as the byte FC,
        // trailing blanks, CRLF line ends and a bare LF in the last section. The lines in werte
        // must bring their own line ends.
        const QByteArray bytes = "; Vorbelegung\r\n[Anwender]\r\nFirma = Dachdeckerei M\xFCller  \r\n\r\n"
                                 "[EntwaesserungPruefenStandard]\r\n" +
                                 werte + "[Zuletzt]\nDatei=a.cad\n";
        // The redirected folder need not exist yet, so the path is made before the file is
        // written.
        QDir().mkpath(QFileInfo(GetUserIniPath()).absolutePath());
        WriteFileBytes(GetUserIniPath(), bytes);
        return bytes;
    }

private:
    QByteArray m_alteKonfiguration;
};

TEST_F(EntwaesserungDialog, NumbersWithCommaOrPointAndWhatIsRefused)
{
    Freigegeben();
    Form form(flaeche);
    // Both decimal signs are taken and blank means 0. Negatives, words, a thousands point, the
    // exponent form 1e3 and inf are refused.
    const struct {
        const char* text;
        bool ok;
        double wert;
    } faelle[] = {{"360,5", true, 360.5}, {"360.5", true, 360.5}, {"   ", true, 0},    {"", true, 0},
                  {"-1", false, 0},       {"abc", false, 0},      {"1.000,5", false, 0}, {"1e3", false, 0},
                  {"inf", false, 0}};
    for (const auto& f : faelle) {
        form.Edits[0]->setText(QString::fromUtf8(f.text));
        // Starting at -1 shows that LeseZahl writes its result in each case: a refused text has to
        // leave 0 here, not the old value.
        double w = -1;
        EXPECT_EQ(Form::LeseZahl(form.Edits[0], w), f.ok) << f.text;
        EXPECT_DOUBLE_EQ(w, f.wert) << f.text;
    }
    EXPECT_EQ(Form::ZahlText(360.5, 1), "360,5");
    EXPECT_EQ(Form::ZahlText(0, 1), "");
    EXPECT_EQ(Form::ZahlText(-2, 2), "");

    // A refused field reaches neither the project nor the ini file, and the
    // check does not run.
    projekt->ResetModified();
    // One good run first, so there is a text to compare with after the refused clicks.
    form.Pruefe();
    const QString vorher = form.Berichtstext;
    for (const char* falsch : {"-1", "abc", "1.000,5", "1e3", "inf"}) {
        form.Edits[2]->setText(QString::fromUtf8(falsch));
        boxes.messages.clear();
        form.PruefenButton->click();
        EXPECT_EQ(boxes.messages, QStringList{"Bitte in den Projektdaten Zahlen ab 0 eingeben oder das Feld leer lassen."})
            << falsch;
        EXPECT_EQ(projekt->Abflussbeiwert, 1) << falsch;
        EXPECT_FALSE(projekt->IsModified()) << falsch;
        EXPECT_FALSE(form.PdfButton->isEnabled()) << falsch;
        EXPECT_EQ(form.Edits[2]->text(), QString::fromUtf8(falsch)) << "the field stays as typed";
        // Cleared again because the save button words its refusal differently. The ini file must
        // not even be created.
        boxes.messages.clear();
        form.StandardButton->click();
        EXPECT_EQ(boxes.messages, QStringList{"Bitte nur Zahlen eingeben oder das Feld leer lassen."});
        EXPECT_FALSE(QFileInfo::exists(GetUserIniPath()));
    }
    EXPECT_EQ(form.Berichtstext, vorher);
}

TEST_F(EntwaesserungDialog, TheProjectValuesAreShownAndTakenBackOnlyWhenChanged)
{
    Freigegeben();
    // The field shows 300,0. Writing that text back would turn 300.04 into 300, so an unchanged
    // field has to be left out when the values are taken over.
    projekt->Regenspende5_5 = 300.04; // more decimals than the field shows
    Form form(flaeche);
    EXPECT_EQ(Texte(form), "300,0|500,0|1,00|1,00|100,0");
    EXPECT_EQ(form.windowTitle(), "Entwässerung prüfen");
    EXPECT_EQ(form.size(), QSize(900, 680));
    EXPECT_EQ(form.HinweisLabel->text(), "");
    projekt->ResetModified();
    form.PruefenButton->click();
    EXPECT_FALSE(projekt->IsModified()) << "nothing changed";
    EXPECT_EQ(projekt->Regenspende5_5, 300.04) << "an untouched field keeps the project's value";

    // This field is in millimetres and the project stores metres, so 50 becomes 0.05. The blanks
    // in the next field are stored as 0.
    form.Edits[4]->setText("50");
    form.Edits[3]->setText("  ");
    form.PruefenButton->click();
    EXPECT_TRUE(projekt->IsModified());
    EXPECT_DOUBLE_EQ(projekt->Ueberflutungshoehe, 0.05);
    EXPECT_EQ(projekt->Sicherheitsfaktor, 0) << "empty is not given";
    EXPECT_EQ(projekt->Regenspende5_5, 300.04);
    // A second dialog reads the project anew: 0.05 m comes back as 50,0 and the factor 0 as an
    // empty field.
    Form wieder(flaeche);
    EXPECT_EQ(Texte(wieder), "300,0|500,0|1,00||50,0");

    // Without a current project the check still runs and nothing is written.
    AktuellesProjekt = nullptr;
    // With no current project the five fields open empty, and the 200 typed here serves the check
    // alone.
    Form ohne(flaeche);
    EXPECT_EQ(Texte(ohne), "||||");
    ohne.Edits[0]->setText("200");
    ohne.PruefenButton->click();
    EXPECT_TRUE(ohne.Berichtstext.startsWith("ENTWÄSSERUNG PRÜFEN")) << ohne.Berichtstext.toStdString();
    AktuellesProjekt = projekt.get();
    EXPECT_EQ(projekt->Regenspende5_5, 300.04);
}

TEST_F(EntwaesserungDialog, DefaultsFillOnlyEmptyFieldsInYellowAndReachTheProjectThroughPruefen)
{
    Freigegeben();
    // Zero stands for not given, so these four fields open empty and can take a default.
    // Sicherheitsfaktor keeps its value and goes on showing 1,00.
    projekt->Regenspende5_5 = projekt->Regenspende5_100 = projekt->Abflussbeiwert = 0;
    projekt->Ueberflutungshoehe = 0;
    // The blanks around 310,5 are trimmed, the empty Abflussbeiwert gives no default, and 520 is
    // shown as stored, not as 520,0.
    Standard("Regenspende5_5= 310,5 \r\nRegenspende5_100=520\r\nAbflussbeiwert=\r\nUeberflutungshoehe=100\r\n");
    projekt->ResetModified();
    bool geoeffnet = false;
    // The hook gets the dialog from inside ShowEntwaesserungPruefen. geoeffnet is checked
    // afterwards, since a hook that did not run would skip the expectations in it without a sound.
    EPDialogHook = [&](Form& form) {
        geoeffnet = true;
        EXPECT_EQ(Texte(form), "310,5|520||1,00|100");
        for (int i : {0, 1, 4})
            EXPECT_EQ(Grund(form.Edits[i]), Form::Vorbelegt) << i;
        EXPECT_NE(Grund(form.Edits[2]), Form::Vorbelegt);
        EXPECT_NE(Grund(form.Edits[3]), Form::Vorbelegt) << "a project value is not prefilled";
        EXPECT_EQ(form.HinweisLabel->text(), "Gelb hinterlegte Felder sind vorbelegte Werte aus Deinem Standard - "
                                             "bitte für dieses Projekt prüfen.");
        // The first run was computed with the project's values only.
        EXPECT_EQ(form.Ergebnis.Status, e3Fehler);
        EXPECT_TRUE(form.Protokoll->HasMeldung(fmFehler, "Pflichtangabe fehlt: Regenspende r(5,5)"));
        EXPECT_EQ(form.ErgebnisLabel->text(), "Ergebnis: nicht bestanden - gesperrt – nicht freigegeben");
        EXPECT_EQ(form.ErgebnisLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // The yellow values stay in the fields until the button is pressed.
        EXPECT_FALSE(projekt->IsModified());
        Ablegen(form, "entwaesserung_vorbelegt.png");

        // The coefficient had neither a project value nor a default, so it has to be typed before
        // the run that passes.
        form.Edits[2]->setText("1");
        form.PruefenButton->click();
        EXPECT_TRUE(projekt->IsModified());
        EXPECT_DOUBLE_EQ(projekt->Regenspende5_5, 310.5);
        EXPECT_DOUBLE_EQ(projekt->Regenspende5_100, 520);
        EXPECT_DOUBLE_EQ(projekt->Ueberflutungshoehe, 0.1);
        EXPECT_EQ(form.Ergebnis.Status, e3Bestanden) << form.Berichtstext.toStdString();
        EXPECT_EQ(form.ErgebnisLabel->text(), "Ergebnis: bestanden - Gefälledämmung freigegeben");
        EXPECT_EQ(form.ErgebnisLabel->toolTip(), form.ErgebnisLabel->text());
        EXPECT_EQ(form.ErgebnisLabel->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        EXPECT_TRUE(form.PdfButton->isEnabled());
        Ablegen(form, "entwaesserung_bestanden.png");

        // Typing into a yellow field makes it white and asks for a new run.
        form.Edits[0]->setText("311");
        // Field 2 was not prefilled, so its background serves as the plain colour, whatever the
        // palette is.
        EXPECT_EQ(Grund(form.Edits[0]), Grund(form.Edits[2]));
        EXPECT_EQ(Grund(form.Edits[1]), Form::Vorbelegt);
        EXPECT_FALSE(form.BerichtVorhanden);
        EXPECT_FALSE(form.PdfButton->isEnabled());
        boxes.messages.clear();
        // Called directly, because the disabled button would swallow a click.
        form.PdfBerichtClick();
        EXPECT_EQ(boxes.messages, QStringList{"Kein Bericht: bitte zuerst „Prüfen“."});
        // Queued with 0 ms so that the click comes from the dialog's event loop after this hook
        // has returned; without it the modal call would not end.
        QTimer::singleShot(0, &form, [&form] { form.SchliessenButton->click(); });
    };
    ShowEntwaesserungPruefen(flaeche);
    EXPECT_TRUE(geoeffnet);
    EXPECT_TRUE(IsGefaelledaemmungFreigegeben(flaeche)) << "the run with the defaults released the area";
}

TEST_F(EntwaesserungDialog, SavingTheDefaultsKeepsEveryOtherByteAndReportsAFailure)
{
    Freigegeben();
    const QByteArray vorher = Standard("Regenspende5_5=280\r\nUnbekannt=x\r\n");
    Form form(flaeche);
    // The file gets 360,5 without the blanks, while the field keeps them.
    form.Edits[0]->setText(" 360,5 ");
    form.Edits[3]->setText("");
    form.StandardButton->click();
    EXPECT_EQ(boxes.messages, QStringList{"Die Werte sind als Deine Vorbelegung gespeichert. In einem Projekt ohne "
                                          "diese Angaben werden die leeren Felder damit vorbelegt."});
    // The known key is replaced in its place, the unknown one stays, and the four missing keys are
    // appended at the end of their own section, before [Zuletzt]. The FC byte, the trailing blanks
    // and the bare LF survive.
    EXPECT_EQ(ReadFileBytes(GetUserIniPath()),
              QByteArray("; Vorbelegung\r\n[Anwender]\r\nFirma = Dachdeckerei M\xFCller  \r\n\r\n"
                         "[EntwaesserungPruefenStandard]\r\nRegenspende5_5=360,5\r\nUnbekannt=x\r\n"
                         "Regenspende5_100=500,0\r\nAbflussbeiwert=1,00\r\nSicherheitsfaktor=\r\n"
                         "Ueberflutungshoehe=100,0\r\n[Zuletzt]\nDatei=a.cad\n"));
    EXPECT_NE(vorher, ReadFileBytes(GetUserIniPath()));

    // A file that cannot be replaced: the warning with the error's text.
    QFile::remove(GetUserIniPath());
    // A folder standing at the file's own path makes the write fail without depending on file
    // permissions.
    ASSERT_TRUE(QDir().mkpath(GetUserIniPath()));
    boxes.messages.clear();
    boxes.types.clear();
    form.StandardButton->click();
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].startsWith("Die Vorbelegung konnte nicht gespeichert werden: "))
        << boxes.messages[0].toStdString();
    // The wording of the error is not compared; a message longer than the fixed start proves that
    // some text follows it.
    EXPECT_GT(boxes.messages[0].size(), QStringLiteral("Die Vorbelegung konnte nicht gespeichert werden: ").size());
    EXPECT_EQ(boxes.types[0], TMsgDlgType::mtWarning);
    EXPECT_TRUE(QFileInfo(GetUserIniPath()).isDir());
    EXPECT_EQ(Texte(form), " 360,5 |500,0|1,00||100,0") << "the fields stay as typed";
}

TEST_F(EntwaesserungDialog, CopyingPutsTheCheckTextOnTheClipboard)
{
    Freigegeben();
    // A known text on the clipboard shows that copying without a report leaves it alone rather
    // than emptying it.
    QApplication::clipboard()->setText("vorher");
    Form form(flaeche);
    form.KopierenClick();
    EXPECT_EQ(QApplication::clipboard()->text(), "vorher") << "no text yet";
    EXPECT_EQ(form.KopierLabel->text(), "");
    form.Pruefe();
    ASSERT_FALSE(form.Berichtstext.isEmpty());
    // The text box hands back LF line ends while Berichtstext has CRLF, so this comparison
    // converts them. The clipboard must carry the text unchanged.
    EXPECT_EQ(form.BerichtMemo->toPlainText(), QString(form.Berichtstext).replace("\r\n", "\n"));
    form.KopierenButton->click();
    EXPECT_EQ(QApplication::clipboard()->text(), form.Berichtstext);
    EXPECT_EQ(form.KopierLabel->text(), "Der Prüfbericht ist in der Zwischenablage.");
    form.Pruefe();
    EXPECT_EQ(form.KopierLabel->text(), "") << "a new run clears the note";
}

TEST_F(EntwaesserungDialog, AWarningRunIsOrangeAndAnAreaOfNoFlatRoofOpensNothing)
{
    // One eaves among three parapets leaves the drainage not fully verified, yet the area is
    // released: the third colour besides red and green.
    Dach({fdwtAttika, fdwtTraufe, fdwtAttika, fdwtAttika}, 1);
    Werte();
    Form form(flaeche);
    form.Pruefe();
    EXPECT_EQ(form.ErgebnisLabel->text(),
              "Ergebnis: Entwässerung nicht vollständig nachgewiesen (Traufe/Rinne) - Gefälledämmung freigegeben");
    EXPECT_EQ(form.ErgebnisLabel->palette().color(QPalette::WindowText), QColor(192, 128, 0));
    EXPECT_FALSE(form.PdfButton->isEnabled()) << "a box gutter is not computed, so there is no report";

    bool geoeffnet = false;
    EPDialogHook = [&](Form&) { geoeffnet = true; };
    // A wall is passed in place of the roof area. The message comes instead of the dialog, and the
    // -1 below shows that no stamp was left on the wall.
    ShowEntwaesserungPruefen(dach->Wand(0));
    EXPECT_FALSE(geoeffnet);
    EXPECT_EQ(boxes.messages,
              QStringList{"Entwässerung prüfen: bitte zuerst die Flachdachfläche wählen (Detailansicht) und dann den "
                          "Knopf drücken.\n(keine Flachdachfläche gewählt)"});
    EXPECT_EQ(FindeE3Stempel(dach->Wand(0)), -1);
}

TEST_F(EntwaesserungDialog, TheReportOfTheReleasedRoofIsSavedThroughThePreview)
{
    Freigegeben();
    projekt->Name = "Halle 3";
    // Filled by the hooks through references while ShowEntwaesserungPruefen runs, and read after
    // it has returned.
    QString pdf, vorgeschlagen, titel;
    const QString ordner = tmp.file("pdf");
    ASSERT_TRUE(QDir().mkpath(ordner));
    // The dialog hands its report to this hook, which opens the real preview on it and clicks the
    // PDF button. The printer is the caller's, so the preview must not outlive the call; as a
    // local it ends with it.
    FDVorschauHook = [&](TPagePrinter& drucker, const QString& t, const QString& datei) {
        titel = t;
        TDruckvorschau vorschau(drucker, t, datei);
        vorschau.show();
        // Answers the file dialog: the proposed name is kept and the folder is swapped for the
        // temporary one. The empty OpenPdfHook keeps a viewer from being started.
        PdfFileDialogHook = [&](QWidget*, const QString& name) {
            vorgeschlagen = QFileInfo(name).fileName();
            pdf = QDir(ordner).filePath(vorgeschlagen);
            return pdf;
        };
        OpenPdfHook = [](const QString&) {};
        QTest::mouseClick(vorschau.PdfButton, Qt::LeftButton);
    };
    EPDialogHook = [&](Form& form) {
        EXPECT_TRUE(form.PdfButton->isEnabled());
        Ablegen(form, "entwaesserung_freigegeben.png");
        form.PdfButton->click();
        QTimer::singleShot(0, &form, [&form] { form.SchliessenButton->click(); });
    };
    ShowEntwaesserungPruefen(flaeche);
    EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join('\n').toStdString();
    EXPECT_EQ(titel, "Entwässerung prüfen");
    EXPECT_EQ(vorgeschlagen, "Halle 3_Entwässerung.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(QpdfCheck(pdf).ExitCode, 0);
    const QString text = PdfText(pdf);
    for (const char* s : {"Entwässerung prüfen – Flachdach", "Teil B – Entwässerungsnachweis",
                          "Gefälledämmung: freigegeben, bis", "Trotz größter Sorgfalt", "Halle 3"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    const ToolResult info = RunTool("pdfinfo", {pdf});
    // The page count is read from the file, so the header's "Seite 1 von N" is compared with the
    // real total and not with a fixed number.
    const QRegularExpressionMatch seiten = QRegularExpression("Pages:\\s+(\\d+)").match(info.Out);
    ASSERT_TRUE(seiten.hasMatch()) << info.Out.toStdString();
    // -layout keeps the left and right ends of the header on one line, so the first line can be
    // tested at both ends.
    const QString erste = RunTool("pdftotext", {"-f", "1", "-l", "1", "-layout", pdf, "-"}).Out;
    const QString kopf = erste.section(QLatin1Char('\n'), 0, 0).trimmed();
    EXPECT_TRUE(kopf.startsWith("Entwässerung prüfen – Flachdach - Halle 3")) << kopf.toStdString();
    EXPECT_TRUE(kopf.endsWith("Seite 1 von " + seiten.captured(1))) << kopf.toStdString();
    EXPECT_GE(seiten.captured(1).toInt(), 2);
    // For walking the program: the report and the roof as a project file.
    const QString grabDir = qEnvironmentVariable("HUBRIN_GRAB_DIR");
    if (!grabDir.isEmpty()) {
        // QFile::copy does not overwrite, so a report from an earlier run has to go first.
        QFile::remove(QDir(grabDir).filePath("entwaesserung_bericht.pdf"));
        QFile::copy(pdf, QDir(grabDir).filePath("entwaesserung_bericht.pdf"));
        QFile datei(QDir(grabDir).filePath("entwaesserung_halle.cad"));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(BaueCadDatei(*projekt));
    }
}

} // namespace
