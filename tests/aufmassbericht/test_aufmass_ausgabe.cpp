// The command "Standard Aufmaß ...": the suggested PDF file, the missing
// building, the drawing's state around the printout and the PDF as the
// preview saves it; the take-off options dialog.
#include "AufmassBerichtTestSupport.h"

#include "../exchange/ExchangeTestSupport.h"
#include "../pdf/PdfTools.h"
#include "app/AufmassAusgabe.h"
#include "app/ZeichnungDruck.h"
#include "app/ui/AufmassOptionenU.h"
#include "foundation/RecordingCanvas.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardPaths>

using namespace berichttest;

namespace {

// Points the global BaseFolder at the temporary directory and replaces the preview by a hook.
// Tests set up the project, run the command through Befehl and read what the preview was given
// from the fields vorschauTitel, vorschauDatei and seiten.
class AufmassAusgabe : public BerichtFixture {
protected:
    void SetUp() override
    {
        BerichtFixture::SetUp();
        // Remembered before it is overwritten, because BaseFolder is global and outlives the test;
        // TearDown puts it back.
        m_basis = BaseFolder;
        BaseFolder = tmp.path() + QLatin1Char('/');
        projekt->Name = QStringLiteral("Halle 3");
    }
    void TearDown() override
    {
        // The hooks are globals whose lambdas refer to this fixture or to locals of a test. Left
        // in place, they would let a later test call into objects that are gone.
        AufmassVorschauHook = nullptr;
        AufmassOptionenExecHook = nullptr;
        BaseFolder = m_basis;
        BerichtFixture::TearDown();
    }
    // Without a building StandardAufmass stops at its hint and shows no preview, unless the
    // project is set to manual entry.
    void MitHaus()
    {
        projekt->Add(exchangetest::MakeBox(0, 0, 12, 8, 3));
        projekt->Refresh();
    }
    // The command with a preview that only remembers what it was given.
    bool Befehl()
    {
        bool gezeigt = false;
        // Captures gezeigt by reference and stays installed after Befehl has returned. A test that
        // calls StandardAufmass directly has to set a hook of its own first.
        AufmassVorschauHook = [&](TPagePrinter& d, const QString& titel, const QString& datei) {
            gezeigt = true;
            vorschauTitel = titel;
            vorschauDatei = datei;
            seiten = d.PageCount();
            // Saving happens inside the hook, where the test gets hold of the finished printer. An
            // empty speichernAls skips it, so most tests write no PDF.
            if (!speichernAls.isEmpty()) {
                QString fehler;
                d.SaveToPDF(fehler, speichernAls);
                EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
            }
        };
        // The callback counts redraws: one after a shown preview, none when the command ends with
        // the hint.
        StandardAufmass(*projekt, [&] { ++neuGezeichnet; });
        return gezeigt;
    }
    // The drawing as the screen paints it now.
    QStringList Zeichnung()
    {
        // Logs the paint operations on a canvas of fixed size. Two calls give equal lists as long
        // as the project and the global view state are the same, which is how a test detects a
        // view that was left changed.
        RecordingCanvas c;
        const QRect r(0, 0, 800, 600);
        FitViewScale3D(r, projekt.get(), 1.0);
        projekt->PaintView(r, c, true, true, nullptr);
        return c.Log();
    }

    QString vorschauTitel, vorschauDatei, speichernAls;
    int seiten = 0, neuGezeichnet = 0;

private:
    QString m_basis;
};

TEST_F(AufmassAusgabe, OffersTheNamedPdfInTheTakeOffFolder)
{
    MitHaus();
    ASSERT_TRUE(Befehl());
    const QString ordner = QDir(ProjekteOrdner()).filePath(QStringLiteral("PDF-Aufmaße"));
    EXPECT_EQ(vorschauDatei, ordner + QStringLiteral("/Halle 3 Aufmaß.pdf"));
    // The command creates the folder itself; nothing in the test does.
    EXPECT_TRUE(QFileInfo(ordner).isDir());
    EXPECT_EQ(vorschauTitel, QStringLiteral("Aufmaß"));
    EXPECT_EQ(neuGezeichnet, 1);
    // An empty name takes the separating space with it, so the file is "Aufmaß.pdf" without a
    // leading blank.
    projekt->Name.clear();
    EXPECT_EQ(AufmassPdfDatei(*projekt), ordner + QStringLiteral("/Aufmaß.pdf"));
}

TEST_F(AufmassAusgabe, AProjectNameNeverLeadsOutOfThePdfFolder)
{
    const QString ordner = QDir(ProjekteOrdner()).filePath(QStringLiteral("PDF-Aufmaße"));
    // Each slash, each backslash and each ".." becomes one underscore. "../../../../tmp/ausbruch"
    // has four ".." and four slashes before "tmp", hence eight underscores, then one more for the
    // slash after it. Single dots, as in "(alt.)", stay.
    const struct {
        const char* name;
        const char* datei;
    } cases[] = {
        {"/tmp/ausbruch", "_tmp_ausbruch Aufmaß.pdf"},
        {"../../../../tmp/ausbruch", "________tmp_ausbruch Aufmaß.pdf"},
        {"..\\..\\ausbruch", "____ausbruch Aufmaß.pdf"},
        {"..", "_ Aufmaß.pdf"},
        {"Halle 3 (alt.)", "Halle 3 (alt.) Aufmaß.pdf"},
    };
    for (const auto& c : cases) {
        projekt->Name = QString::fromUtf8(c.name);
        const QString datei = AufmassPdfDatei(*projekt);
        EXPECT_EQ(datei, ordner + QLatin1Char('/') + QString::fromUtf8(c.datei)) << c.name;
        // Holds apart from the exact file name: whatever the project is called, the directory part
        // must be the PDF folder.
        EXPECT_EQ(QFileInfo(datei).absolutePath(), ordner) << c.name;
    }
}

// The user's documents folder as the desktop names it, for one test.
class EigeneDokumente {
public:
    // On Linux, QStandardPaths looks up the documents folder in user-dirs.dirs below
    // XDG_CONFIG_HOME. The constructor writes such a file and then redirects the variable; the old
    // value is taken in the initializer list, before it is overwritten.
    EigeneDokumente(const QString& konfiguration, const QString& dokumente)
        : m_alt(qgetenv("XDG_CONFIG_HOME"))
    {
        QDir().mkpath(konfiguration);
        QFile datei(konfiguration + QStringLiteral("/user-dirs.dirs"));
        EXPECT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("XDG_DOCUMENTS_DIR=\"" + dokumente.toUtf8() + "\"\n");
        // Closed first, so the whole line is on disk before the variable leads a reader to it.
        datei.close();
        qputenv("XDG_CONFIG_HOME", konfiguration.toUtf8());
    }
    ~EigeneDokumente() { qputenv("XDG_CONFIG_HOME", m_alt); }
    // A copy would restore the environment a second time when it is destroyed, so copying is off.
    EigeneDokumente(const EigeneDokumente&) = delete;
    EigeneDokumente& operator=(const EigeneDokumente&) = delete;

private:
    QByteArray m_alt;
};

TEST_F(AufmassAusgabe, ProjectsAndPdfsGoToHubrinInTheDocumentsFolderNeverIntoTheDataTree)
{
    const QString dokumente = tmp.file(QStringLiteral("Dokumente"));
    EigeneDokumente eigene(tmp.file(QStringLiteral("konfiguration")), dokumente);
    // An installed data tree: read-only, and nothing may appear in it.
    const QString daten = tmp.file(QStringLiteral("daten"));
    ASSERT_TRUE(QDir().mkpath(daten + QStringLiteral("/Tegmora/CAD")));
    BaseFolder = daten + QLatin1Char('/');
    // Without write permission an ordinary user cannot create entries here. The listing at the end
    // of the test catches a stray entry as well, also for an account that permissions do not stop.
    QFile(daten + QStringLiteral("/Tegmora/CAD"))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    // Checked before the first call, so that the folder found afterwards must come from
    // ProjekteOrdner.
    EXPECT_FALSE(QFileInfo::exists(dokumente + QStringLiteral("/Hubrin")));
    EXPECT_EQ(ProjekteOrdner(), dokumente + QStringLiteral("/Hubrin"));
    EXPECT_TRUE(QFileInfo(dokumente + QStringLiteral("/Hubrin")).isDir()) << "created on first use";
    EXPECT_EQ(AufmassPdfDatei(*projekt), dokumente + QStringLiteral("/Hubrin/PDF-Aufmaße/Halle 3 Aufmaß.pdf"));
    EXPECT_TRUE(QFileInfo(dokumente + QStringLiteral("/Hubrin/PDF-Aufmaße")).isDir());
    // A folder of earlier runs that holds reports stays in use.
    ASSERT_TRUE(QDir().rmdir(dokumente + QStringLiteral("/Hubrin/PDF-Aufmaße")));
    // The rmdir before this succeeds only on an empty folder, so AufmassPdfDatei has made the
    // directory without writing a file into it. From here on just the spelling with "ss" exists;
    // the path must follow it and the "ß" folder must not come back.
    ASSERT_TRUE(QDir().mkpath(dokumente + QStringLiteral("/Hubrin/PDF-Aufmasse")));
    EXPECT_EQ(AufmassPdfDatei(*projekt), dokumente + QStringLiteral("/Hubrin/PDF-Aufmasse/Halle 3 Aufmaß.pdf"));
    EXPECT_FALSE(QFileInfo::exists(dokumente + QStringLiteral("/Hubrin/PDF-Aufmaße")));
    EXPECT_TRUE(QDir(daten + QStringLiteral("/Tegmora/CAD")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    QFile(daten + QStringLiteral("/Tegmora/CAD"))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(AufmassAusgabe, WithoutBuildingOnlyTheHint)
{
    EXPECT_FALSE(Befehl());
    // Compared with the whole list, so a second message would fail the test too.
    EXPECT_EQ(boxes.messages, QStringList{QStringLiteral("Bitte füge zunächst ein Haus in das Projekt ein!")});
    EXPECT_EQ(neuGezeichnet, 0);
    // Manual entry needs no building.
    projekt->Massenermittlungsart = 1;
    // The project still has no building here; the changed Massenermittlungsart alone lets the
    // command through to the preview.
    EXPECT_TRUE(Befehl());
}

TEST_F(AufmassAusgabe, HeaderAndFooterOfThePages)
{
    UserSettings.Firma = QStringLiteral("Dach GmbH");
    UserSettings.Strasse = QStringLiteral("Weg 1");
    UserSettings.PLZ = QStringLiteral("12345");
    UserSettings.Ort = QStringLiteral("Ort");
    UserSettings.Telefon = QStringLiteral("0123");
    TPagePrinter d;
    RichteAufmassDruckerEin(d, *projekt);
    EXPECT_EQ(d.Header, QStringLiteral("Dach GmbH * Weg 1 * 12345 Ort Tel.: 0123"));
    // What the letterhead lacks is left out, with its star or "Tel.:".
    struct Fall {
        const char *firma, *strasse, *plz, *ort, *telefon, *kopf;
    };
    // Firm, street and town are joined by " * ", with postcode and town forming one part. The
    // telephone follows after a blank without a star: firm, town and "0123" give "Dach GmbH * Ort
    // Tel.: 0123". When nothing precedes it, the blank goes too, and an empty letterhead gives an
    // empty line.
    for (const Fall& f : {Fall{"", "", "", "", "", ""}, Fall{"Dach GmbH", "", "", "", "", "Dach GmbH"},
                          Fall{"", "", "", "", "0123", "Tel.: 0123"}, Fall{"Dach GmbH", "", "", "Ort", "0123", "Dach GmbH * Ort Tel.: 0123"},
                          Fall{"", "Weg 1", "12345", "", "", "Weg 1 * 12345"}}) {
        SCOPED_TRACE(f.kopf);
        RAnwender a;
        a.Firma = QString::fromUtf8(f.firma);
        a.Strasse = QString::fromUtf8(f.strasse);
        a.PLZ = QString::fromUtf8(f.plz);
        a.Ort = QString::fromUtf8(f.ort);
        a.Telefon = QString::fromUtf8(f.telefon);
        EXPECT_EQ(Briefkopfzeile(a).toStdString(), std::string(f.kopf));
    }
    EXPECT_EQ(d.HeaderFormat, QStringLiteral("^170"));
    // The project name is already filled in, while the date and page placeholders are still
    // unresolved in the footer text.
    EXPECT_EQ(d.Footer, QStringLiteral("{$DATE}|Halle 3|Seite {$PAGE}"));
    EXPECT_EQ(d.FooterFormat, QStringLiteral("<42,5|^85|>42,5"));
    EXPECT_EQ(d.Title, QStringLiteral("Halle 3"));
}

TEST_F(AufmassAusgabe, DrawingLooksTheSameAfterwards)
{
    MitHaus();
    // With every section on, the report runs through all its views and so has the most occasions
    // to leave a view setting changed.
    Abschnitte(true);
    SichtAlpha = -60;
    SichtBeta = -90;
    SichtGamma = 30;
    Zeichenart = 1;
    ZoomFaktor = 1.5;
    PanOffset = QPoint(40, -20);
    Gesprengt = true;
    KantenFarbig = false;
    FlaechenBeschriften = true;
    // Taken after the globals are set and before the command, as the reference for the last
    // comparison.
    const QStringList vorher = Zeichnung();
    // Read after Zeichnung, so it holds whatever scale that fitting left behind.
    const double drawFaktor = DrawFaktor;
    ASSERT_TRUE(Befehl());
    // Makes sure a report of several pages was really printed; unchanged settings would prove
    // little otherwise.
    EXPECT_GT(seiten, 2);
    EXPECT_EQ(SichtAlpha, -60);
    EXPECT_EQ(SichtGamma, 30);
    EXPECT_EQ(Zeichenart, 1);
    EXPECT_EQ(ZoomFaktor, 1.5);
    EXPECT_EQ(PanOffset, QPoint(40, -20));
    EXPECT_TRUE(Gesprengt);
    EXPECT_FALSE(KantenFarbig);
    EXPECT_TRUE(FlaechenBeschriften);
    EXPECT_EQ(DrawFaktor, drawFaktor);
    // Comes last because Zeichnung fits the view anew and could cover up a DrawFaktor that the
    // printout had altered.
    EXPECT_EQ(Zeichnung(), vorher);
}

TEST_F(AufmassAusgabe, ViewStateBackAlsoWhenThePreviewFails)
{
    MitHaus();
    SichtAlpha = -60;
    KantenFarbig = false;
    // Throws in the middle of the command, after Befehl's usual hook would have been called, so
    // restoring the view has to work on the exception path as well.
    AufmassVorschauHook = [](TPagePrinter&, const QString&, const QString&) {
        throw Exception(QStringLiteral("Vorschau kaputt"));
    };
    // The exception must reach the caller, and the view globals must be back by the time it does.
    EXPECT_THROW(StandardAufmass(*projekt, nullptr), Exception);
    EXPECT_EQ(SichtAlpha, -60);
    EXPECT_FALSE(KantenFarbig);
}

TEST_F(AufmassAusgabe, SavedPdfReadsBack)
{
    // Both programs are external tools, so a machine without them skips the test instead of
    // failing it.
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "qpdf or poppler not installed";
    MitHaus();
    UserSettings.ao4Seiten = true;
    speichernAls = tmp.file(QStringLiteral("Halle 3 Aufmaß.pdf"));
    ASSERT_TRUE(Befehl());
    const auto pruefung = testsupport::QpdfCheck(speichernAls);
    // qpdf returns 0 only when it finds neither errors nor warnings, so a file that is merely
    // repairable fails here.
    EXPECT_EQ(pruefung.ExitCode, 0) << pruefung.Out.toStdString() << pruefung.Err.toStdString();
    // Page 1 uncompressed: the frame line under the header in points.
    const QString offen = tmp.file(QStringLiteral("offen.pdf"));
    // The --qdf form expands the content streams and puts a "%% Contents for page N" remark before
    // each, which the search below relies on. Disabling object streams keeps the objects readable
    // as plain text.
    const auto entpackt = testsupport::RunTool(
        QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), speichernAls, offen});
    ASSERT_EQ(entpackt.ExitCode, 0) << entpackt.Err.toStdString();
    QFile f(offen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    const qsizetype von = inhalt.indexOf("%% Contents for page 1");
    ASSERT_GE(von, 0);
    // Cutting at the second marker keeps a match on a later page from counting. It also means the
    // report needs at least two pages: without the marker indexOf gives -1 and the assertion stops
    // the test.
    const qsizetype bis = inhalt.indexOf("%% Contents for page 2");
    ASSERT_GT(bis, von);
    const QByteArray seite1 = inhalt.mid(von, bis - von);
    EXPECT_TRUE(seite1.contains("0.48 w"));
    // PDF coordinates count from the lower left corner in points of 1/72 inch. 56.64 points are
    // 19.98 mm and 538.68 points are 190.03 mm, so the line spans 170 mm of the 210 mm wide page.
    // Its height of 785.25 lies about 56.64 points below the top edge of an A4 page, 841.89 points
    // high.
    EXPECT_TRUE(seite1.contains("56.64 785.25 m 538.68 785.25 l S"));
    const QString text = testsupport::PdfText(speichernAls);
    EXPECT_TRUE(text.contains(QStringLiteral("Aufmaß")));
    EXPECT_TRUE(text.contains(QStringLiteral("Projekt: Halle 3")));
    // The scale carries a decimal comma, which comes from the German format settings of the
    // fixture.
    EXPECT_TRUE(text.contains(QStringLiteral("Draufsicht 1:100,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ansicht von vorn 1:200,00")));
}

// --- options dialog -----------------------------------------------------------------

class AufmassOptionenDialog : public AufmassAusgabe {};

TEST_F(AufmassOptionenDialog, ShowsAndKeepsEveryOptionWithTheTwoViewSwitches)
{
    UserSettings.aoAnsichten = false;
    UserSettings.aoAnsichtenNurWennTextoderLinienDa = true;
    UserSettings.aoFehlflaechenDach = true;
    UserSettings.aoKleinflaechenDach = 7.25;
    UserSettings.aoMarkLineWidth = 5;
    // Runs in place of the modal dialog: the first half checks what was loaded from UserSettings,
    // the second half edits the widgets, and the returned value counts as the button pressed.
    AufmassOptionenExecHook = [](TAufmassOptionen& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Einstellungen für die Aufmaßausgabe"));
        EXPECT_FALSE(d.cbAnsichten->isChecked());
        EXPECT_TRUE(d.cbNurWennTextoderLinienDa->isChecked());
        EXPECT_TRUE(d.cbFehlflaechenDach->isChecked());
        EXPECT_FALSE(d.cbWandpunkte->isEnabled());
        // 7.25 appears with three decimals and a decimal comma. The wall limit was not set by this
        // test and shows the value it already had, 10.
        EXPECT_EQ(d.KleinflaechenDach->text(), QStringLiteral("7,250"));
        EXPECT_EQ(d.KleinflaechenWand->text(), QStringLiteral("10,000"));
        EXPECT_EQ(d.MarkLineWidth->value(), 5);
        EXPECT_EQ(d.MarkLineWidth->maximum(), 10);
        d.cbAnsichten->setChecked(true);
        d.cbNurWennTextoderLinienDa->setChecked(false);
        d.cbDachkanten->setChecked(false);
        d.MarkLineWidth->setValue(2);
        return int(mrOk);
    };
    AufmassOptionenBearbeiten(nullptr);
    EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(UserSettings.aoAnsichten);
    EXPECT_FALSE(UserSettings.aoAnsichtenNurWennTextoderLinienDa);
    EXPECT_FALSE(UserSettings.aoDachkanten);
    EXPECT_EQ(UserSettings.aoMarkLineWidth, 2);
    // Written: read back from the store.
    UserSettings.aoAnsichten = false;
    // The member was just set to false, so the true found afterwards can only have come from the
    // store.
    ReadProgramOptions();
    EXPECT_TRUE(UserSettings.aoAnsichten);
    EXPECT_FALSE(UserSettings.aoDachkanten);
}

TEST_F(AufmassOptionenDialog, SmallAreaLimitsTakeCommaOrPointAndLettersGiveZero)
{
    // The letters come last on purpose of the check: both limits then still hold 12.5 from the
    // round before, so 0 shows that bad input is written as zero and does not keep the old value.
    const std::pair<QString, double> faelle[] = {
        {QStringLiteral("12,5"), 12.5}, {QStringLiteral("12.5"), 12.5}, {QStringLiteral("abc"), 0.0}};
    for (const auto& [eingabe, wert] : faelle) {
        AufmassOptionenExecHook = [&](TAufmassOptionen& d) {
            d.KleinflaechenDach->setText(eingabe);
            d.KleinflaechenWand->setText(eingabe);
            return int(mrOk);
        };
        AufmassOptionenBearbeiten(nullptr);
        EXPECT_DOUBLE_EQ(UserSettings.aoKleinflaechenDach, wert) << eingabe.toStdString();
        EXPECT_DOUBLE_EQ(UserSettings.aoKleinflaechenWand, wert) << eingabe.toStdString();
    }
}

TEST_F(AufmassOptionenDialog, CancelChangesNothing)
{
    UserSettings.aoDachkanten = true;
    AufmassOptionenExecHook = [](TAufmassOptionen& d) {
        d.cbDachkanten->setChecked(false);
        d.KleinflaechenDach->setText(QStringLiteral("99"));
        // The widgets have been changed by now, but with mrCancel none of it may reach
        // UserSettings.
        return int(mrCancel);
    };
    AufmassOptionenBearbeiten(nullptr);
    EXPECT_TRUE(UserSettings.aoDachkanten);
    EXPECT_DOUBLE_EQ(UserSettings.aoKleinflaechenDach, 10.0);
}

} // namespace
