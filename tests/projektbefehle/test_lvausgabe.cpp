// The LV outputs of the main window: the output mask with its template
// choice and save dialog, the letterhead item, the hand-over to the
// calculation program and the commands that are not available.
#include "MassenTestSupport.h"

#include "app/MassenAustausch.h"
#include "app/MassenLVAusgabe.h"
#include "app/massenermittlung.h"
#include "cad/cadtypes.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/UserIniU.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "foundation/platformShell.h"
#include "foundation/ui/SpeedButton.h"
#include "project/Projekt.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace massentest;

namespace {

// Fixture that runs the output commands without real dialogs or programs. SetUp replaces five
// global hooks with lambdas that take their answers from wahl and ziel and record what they were
// called with. A test first builds the window with FormMitLV, then sets the answers, triggers a
// command and compares the records. TearDown puts the earlier hooks back.
class LVAusgabe : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        // The earlier hooks must be stored before the assignments below overwrite them. The order
        // has to match the std::tie in TearDown and the type of m_alt.
        m_alt = {LVAuswahlHook, PdfSpeichernDialogHook, BriefkopfEditorHook, OpenUrlHook, StartProgramHook};
        // Serves both the output mask and the template choice, which follow each other in one
        // command. Each call uses up one entry of wahl; an exhausted list gives -1, the answer for
        // cancel. With {0, 0} the first call picks the kind, the second the template, and a third
        // would cancel.
        LVAuswahlHook = [this](QWidget*, const QString&, const QString& prompt, const QStringList& items) {
            prompts << prompt;
            listen << items;
            return wahl.isEmpty() ? -1 : wahl.takeFirst();
        };
        // Records the proposed path even when ziel is empty. An empty ziel plays the cancelled
        // save dialog, so a test that sets no target checks the proposal without writing a PDF.
        PdfSpeichernDialogHook = [this](QWidget*, const QString& titel, const QString& v, const QString& filter) {
            EXPECT_EQ(titel, QStringLiteral("PDF speichern"));
            EXPECT_EQ(filter, QStringLiteral("PDF-Dokumente (*.pdf)"));
            vorschlag = v;
            return ziel;
        };
        BriefkopfEditorHook = [this] { ++editor; };
        OpenUrlHook = [this](const QUrl& url) {
            geoeffnet << url.toLocalFile();
            return true;
        };
        StartProgramHook = [this](const QString& p, const QStringList& args) {
            gestartet << p;
            argumente = args;
            return true;
        };
    }
    void TearDown() override
    {
        // The lambdas hold this, so the hooks must be put back before the fixture object is gone;
        // a later call would otherwise reach a dead object.
        std::tie(LVAuswahlHook, PdfSpeichernDialogHook, BriefkopfEditorHook, OpenUrlHook, StartProgramHook) = m_alt;
        // Tests may write entries into the user ini, such as WETO_Aufruf_V7. Removing the file
        // keeps them from reaching the next test.
        QFile::remove(GetUserIniPath());
        MassenFixture::TearDown();
    }
    // A window over a project with one LV title and the shipped offer template.
    std::unique_ptr<TMassen> FormMitLV()
    {
        auto form = NewForm();
        // Kept in a member because the changed BaseFolder has to last beyond this function, for as
        // long as the test works with the window. As m_basis is declared after tmp, it is
        // destroyed before the folder is.
        m_basis = std::make_unique<ScopedChange<QString>>(BaseFolder, tmp.path() + u'/');
        const QString ordner = tmp.path() + QStringLiteral("/Tegmora/CAD/Formulare/");
        QDir().mkpath(ordner);
        // This is the one template put in place, and it belongs to the kind LV/Angebot. Time list
        // and material list have none until a test copies theirs, which
        // NoTemplateOfTheKindWarnsWithTheFolder relies on.
        QFile::copy(QStringLiteral(HUBRIN_FORMULARE "/LV_Standard.rtf"), ordner + QStringLiteral("LV_Standard.rtf"));
        TProjekt& p = *AktuellesProjekt;
        p.LVTitel = NewVubContainer();
        auto* t = new TVubTitel;
        t->SetName(QStringLiteral("Dacheindeckung"));
        p.LVTitel->Add(t);
        auto* pos = new TVubPosition;
        pos->Name = QStringLiteral("Tondachziegel");
        pos->Menge = 42.93;
        pos->VKPreis = 80.65;
        pos->Mengeneinheit = QStringLiteral("m²");
        t->Add(pos);
        p.Projektnummer = QStringLiteral("P-1");
        return form;
    }
    // Finds the action by its object name. An unknown name gives a null pointer, so a caller must
    // pass an existing name or check the result.
    static QAction* Befehl(TMassen& form, const char* name) { return form.findChild<QAction*>(QLatin1String(name)); }

    testsupport::TempFolder tmp;
    // Answers for LVAuswahlHook, used from the front: an index into the offered items, or -1 for
    // cancel.
    QList<int> wahl;
    QStringList prompts;
    QList<QStringList> listen;
    QString vorschlag, ziel;
    int editor = 0;
    QStringList geoeffnet, gestartet, argumente;

private:
    // decltype ties the stored types to the hooks, so a changed hook signature needs no change
    // here.
    std::tuple<decltype(LVAuswahlHook), decltype(PdfSpeichernDialogHook), decltype(BriefkopfEditorHook),
               decltype(OpenUrlHook), decltype(StartProgramHook)>
        m_alt;
    std::unique_ptr<ScopedChange<QString>> m_basis;
};

} // namespace

TEST_F(LVAusgabe, ACancelledMaskDoesNothing)
{
    auto form = FormMitLV();
    // wahl is still empty, so the mask gets -1 at its first question.
    Befehl(*form, "Ausgabemaske1")->trigger();
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Was soll ausgegeben werden?")});
    EXPECT_EQ(listen.value(0), (QStringList{QStringLiteral("LV/Angebot"), QStringLiteral("Zeitliste"),
                                            QStringLiteral("Materialliste")}));
    // Neither the question about the company data nor the save dialog may come before the mask has
    // been answered.
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(vorschlag.isEmpty());
}

TEST_F(LVAusgabe, EmptyCompanyDataAndNoStillPrintTheNamelessProjectsOffer)
{
    auto form = FormMitLV();
    AktuellesProjekt->Name.clear();
    // Blanks alone count as empty company data, so the question must still appear.
    UserSettings.Firma = UserSettings.Name = QStringLiteral("  ");
    wahl = {0, 0};
    // The target has no extension on purpose: the output adds ".pdf", and the file opened is
    // "angebot.pdf".
    ziel = tmp.file(QStringLiteral("angebot"));
    Answers({mrNo});
    form->SpeedButton76->click();
    // ASSERT protects the access to index 1 of prompts and listen below.
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_EQ(prompts[1], QStringLiteral("LV/Angebot - Layout"));
    EXPECT_EQ(listen[1], QStringList{QStringLiteral("Standard")});
    ASSERT_FALSE(questions.isEmpty());
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Deine Firmendaten (Absender im Briefkopf)")));
    EXPECT_EQ(editor, 0);
    // Without a project name the proposal is the template name alone, with no leading blank.
    EXPECT_EQ(vorschlag, ProjekteOrdner() + QStringLiteral("/Standard.pdf"));
    EXPECT_EQ(geoeffnet, QStringList{ziel + QStringLiteral(".pdf")});
    // A PDF file begins with these five characters, so this shows that a real document was written
    // and not just an empty file.
    const QString text = testsupport::ReadFileBytes(ziel + QStringLiteral(".pdf")).left(5);
    EXPECT_EQ(text, QStringLiteral("%PDF-"));
}

TEST_F(LVAusgabe, ANamedProjectProposesItsNameAndYesOpensTheLetterhead)
{
    auto form = FormMitLV();
    AktuellesProjekt->Name = QStringLiteral("Haus Berg");
    // Kind 0 is chosen and the template choice cancelled. The letterhead question comes before
    // that choice, so the editor is still opened once.
    wahl = {0, -1};
    Answers({mrYes});
    Befehl(*form, "Ausgabemaske1")->trigger();
    EXPECT_EQ(editor, 1);
    EXPECT_TRUE(vorschlag.isEmpty()); // the template choice was cancelled

    // With a company name set the question does not come, so no further answer is prepared.
    UserSettings.Firma = QStringLiteral("Dachdeckerei Huber");
    wahl = {0, 0};
    Befehl(*form, "Ausgabemaske1")->trigger();
    EXPECT_EQ(vorschlag, ProjekteOrdner() + QStringLiteral("/Haus Berg Standard.pdf"));
    EXPECT_TRUE(geoeffnet.isEmpty()); // the save dialog was cancelled

    // The lists name their kind: a time list must not propose the offer's file.
    const struct {
        // Index of the kind in the mask: 1 is the time list, 2 the material list. The local listen
        // hides the fixture's member of the same name.
        int eintrag;
        const char* datei;
    } listen[] = {{1, "/Haus Berg Zeitliste Standard.pdf"}, {2, "/Haus Berg Materialliste Standard.pdf"}};
    const QString ordner = tmp.path() + QStringLiteral("/Tegmora/CAD/Formulare/");
    // Each kind finds its templates by the start of the file name. Without these copies the loop
    // below would get the warning about missing templates and no proposal. "Zeiten_Standard.rtf"
    // shows up as "Standard" in the proposed name.
    for (const char* vorlage : {"Zeiten_Standard.rtf", "Artikel_Standard.rtf"})
        QFile::copy(QStringLiteral(HUBRIN_FORMULARE "/") + QLatin1String(vorlage), ordner + QLatin1String(vorlage));
    for (const auto& l : listen) {
        // Cleared so that the proposal of the previous round cannot satisfy the check.
        vorschlag.clear();
        wahl = {l.eintrag, 0};
        Befehl(*form, "Ausgabemaske1")->trigger();
        EXPECT_EQ(vorschlag, ProjekteOrdner() + QString::fromUtf8(l.datei));
    }
}

TEST_F(LVAusgabe, AProjectNameNamesNoFolderOfTheProposedPdf)
{
    auto form = FormMitLV();
    UserSettings.Firma = QStringLiteral("Dachdeckerei Huber");
    AktuellesProjekt->Name = QStringLiteral("../../../../tmp/ausbruch");
    wahl = {0, 0};
    Befehl(*form, "Ausgabemaske1")->trigger();
    EXPECT_EQ(QFileInfo(vorschlag).absolutePath(), ProjekteOrdner()) << vorschlag.toStdString();
    // Each ".." and each "/" turns into one underscore: four times "../" gives eight, then "tmp",
    // one more for the slash, and "ausbruch". No separator is left that could lead out of the
    // projects folder.
    EXPECT_EQ(QFileInfo(vorschlag).fileName(), QStringLiteral("________tmp_ausbruch Standard.pdf"));
}

// Without a program for PDF files (xdg-open finds none) the written offer is
// not lost from sight: the user learns where it lies.
TEST_F(LVAusgabe, APdfWithoutAViewerSaysWhereItLies)
{
    auto form = FormMitLV();
    UserSettings.Firma = QStringLiteral("Dachdeckerei Huber");
    // Replaces the fixture's lambda for this test. TearDown still restores the right hook, since
    // m_alt was filled before.
    OpenUrlHook = [](const QUrl&) { return false; };
    wahl = {0, 0};
    ziel = tmp.file(QStringLiteral("angebot.pdf"));
    Befehl(*form, "Ausgabemaske1")->trigger();
    ASSERT_TRUE(QFileInfo::exists(ziel));
    // The whole list is compared, so this also shows that the company question stayed away. The
    // path follows the message after a carriage return.
    EXPECT_EQ(questions, QStringList{QStringLiteral("Die PDF-Datei wurde gespeichert, es ist aber kein Programm zum "
                                                    "Anzeigen eingerichtet:\r") + ziel});
}

TEST_F(LVAusgabe, UnappliedTimeChangesAskAndCancelAborts)
{
    auto form = FormMitLV();
    {
        // The page is switched without its change signals, so no handler reacts to the switch. The
        // block ends the silence before the command is triggered.
        const QSignalBlocker stumm(form->PageControl3);
        form->PageControl3->setCurrentIndex(TMassen::lvsZeiten);
    }
    form->ZeitenGeaendert = true;
    // The second 0 stays unused: the cancel comes after the mask and before the template choice,
    // hence one prompt below.
    wahl = {0, 0};
    Answers({mrCancel});
    Befehl(*form, "Ausgabemaske1")->trigger();
    EXPECT_EQ(questions, QStringList{QStringLiteral("Möchtest Du die Änderungen übernehmen?")});
    EXPECT_EQ(prompts.size(), 1);
    EXPECT_TRUE(form->ZeitenGeaendert);
}

TEST_F(LVAusgabe, NoTemplateOfTheKindWarnsWithTheFolder)
{
    auto form = FormMitLV();
    UserSettings.Firma = QStringLiteral("Dachdeckerei Huber");
    // One answer is enough, because the warning takes the place of the template choice.
    wahl = {1};
    Befehl(*form, "Ausgabemaske1")->trigger();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Keine Vorlagen gefunden in "))) << questions[0].toStdString();
    EXPECT_TRUE(vorschlag.isEmpty());
}

TEST_F(LVAusgabe, TheLetterheadItemFollowsTheProgramOptionsAndUnavailableCommandsSaySo)
{
    auto form = FormMitLV();
    const QList<QAction*> einstellungen = form->Einstellungen1->actions();
    const qsizetype i = einstellungen.indexOf(form->Programm1);
    // Both bounds are checked with ASSERT because the item right behind Programm1 is read by
    // index.
    ASSERT_GE(i, 0);
    ASSERT_LT(i + 1, einstellungen.size());
    EXPECT_EQ(einstellungen[i + 1]->text(), QStringLiteral("Briefkopf und Fußzeile ..."));
    einstellungen[i + 1]->trigger();
    EXPECT_EQ(editor, 1);
    for (const char* name : {"LVAngebot1", "UGLDateieinlesen1", "TreefrHilfekontextnummernerstellen1",
                             "PruefversionEindeckungen1"}) {
        SCOPED_TRACE(name);
        // Emptied in each round, so the comparison sees the message of this command alone.
        questions.clear();
        QAction* a = Befehl(*form, name);
        ASSERT_TRUE(a);
        a->trigger();
        EXPECT_EQ(questions, QStringList{QStringLiteral("Diese Funktion ist nicht verfügbar.")});
    }
}

TEST_F(LVAusgabe, TheHandOverStartsOnlyAnExistingProgramWithTheProjectFile)
{
    auto form = FormMitLV();
    const QString programm = tmp.file(QStringLiteral("kalkulation"));
    testsupport::WriteFileBytes(programm, "#!/bin/sh\n");
    // The execute permission is what the hand-over needs; notiz.txt below exists without it and is
    // reported as not found.
    QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString textdatei = tmp.file(QStringLiteral("notiz.txt"));
    testsupport::WriteFileBytes(textdatei, "x");
    QFile::setPermissions(textdatei, QFile::ReadOwner | QFile::WriteOwner);
    // Haus.cad itself is not created. The hand-over looks for the file of the same base name with
    // the extension "zxml", so Haus.cad leads to Haus.zxml and Anders.cad to the missing
    // Anders.zxml.
    const QString projektdatei = tmp.file(QStringLiteral("Haus.cad"));
    testsupport::WriteFileBytes(tmp.file(QStringLiteral("Haus.zxml")), "<x/>");
    QDir().mkpath(QFileInfo(GetUserIniPath()).path());
    struct Fall {
        QString Programm;
        QString Datei;
        // Expected message; empty means that the program must start.
        QString Meldung;
    } faelle[] = {
        {QString(), projektdatei, QStringLiteral("Ini Eintrag WETO_Aufruf_V7 nicht gefunden.")},
        {tmp.file(QStringLiteral("fehlt")), projektdatei,
         QStringLiteral("Programm \"%1\" nicht gefunden").arg(tmp.file(QStringLiteral("fehlt")))},
        {textdatei, projektdatei, QStringLiteral("Programm \"%1\" nicht gefunden").arg(textdatei)},
        {programm, tmp.file(QStringLiteral("Anders.cad")),
         QStringLiteral("Projektdatei nicht gefunden (%1)").arg(tmp.file(QStringLiteral("Anders.zxml")))},
        {programm, projektdatei, QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Programm.toStdString());
        {
            // The ini object lives in its own block, so it is gone before the click reads the
            // entry.
            TUserIniFile ini;
            ini.WriteString(QStringLiteral("global"), QStringLiteral("WETO_Aufruf_V7"), f.Programm);
        }
        // The records are reset in each round, otherwise a message or start of an earlier row
        // would be counted again.
        questions.clear();
        gestartet.clear();
        form->Dateiname = f.Datei;
        AktuellesProjekt->Modified = false;
        SpeedButton66Click(*form);
        EXPECT_EQ(questions, f.Meldung.isEmpty() ? QStringList() : QStringList{f.Meldung});
        if (f.Meldung.isEmpty()) {
            EXPECT_EQ(gestartet, QStringList{programm});
            EXPECT_EQ(argumente, QStringList{tmp.file(QStringLiteral("Haus.zxml"))});
        } else {
            EXPECT_TRUE(gestartet.isEmpty());
        }
    }
}

TEST_F(LVAusgabe, AModifiedProjectStaysModifiedAfterAGaebExportThatBuiltTheLV)
{
    auto form = FormMitLV();
    // This hook is not among the five of the fixture, so the test saves it and puts it back
    // itself, before its first check.
    const auto alt = GaebDateiDialogHook;
    GaebDateiDialogHook = [this](QWidget*, const QString&, const QString& v, const QString&) {
        vorschlag = v;
        return tmp.file(QStringLiteral("lv.X83"));
    };
    AktuellesProjekt->Name = QStringLiteral("Haus Berg");
    AktuellesProjekt->Modified = true;
    Befehl(*form, "GAEBX831")->trigger();
    GaebDateiDialogHook = alt;
    EXPECT_EQ(vorschlag, ProjekteOrdner() + QStringLiteral("/Haus Berg.X83"));
    // The LV is built on the way to the export, and that must not clear the mark of unsaved
    // changes set above.
    EXPECT_TRUE(AktuellesProjekt->Modified);
}
