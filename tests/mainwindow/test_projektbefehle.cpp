// The project commands of the main window: new, open, save and the undo
// store, with the file dialogs answered by the test.
#include "MassenTestSupport.h"
#include "app/Projektnummern.h"

#include "app/projektoptionenunit.h"
#include "building/Dach.h"
#include "datapool/vubSchicht.h"
#include "datapool/ui/SchichtenframeU.h"
#include "foundation/ui/VirtualTrees.h"
#include "lv/Entwaesserungsschicht.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/qivStreams.h"
#include "project/CadDatei.h"
#include "project/Projekt.h"
#include "project/ProjektStream.h"
#include "foundation/platformProzess.h"
#include "online/FehlerberichtU.h"
#include "online/HttpsClient.h"
#include "online/Rueckmeldung.h"
#include "online/ui/RueckmeldungU.h"

#include <QAction>
#include <QToolButton>
#include <optional>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <utime.h>

using namespace massentest;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Fixture whose hooks stand in for the file dialog and the project options. A test puts the file
// name into antwort, runs a command of the window and checks the project, the files and the number
// of dialogs.
class Projektbefehle : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        m_version = ProgramVersionText;
        // A fixed program version makes the file header predictable and gives the refusal of newer
        // files something to compare with. TearDown puts the old text back.
        ProgramVersionText = QStringLiteral("8.0.1.1");
        ProjektoptionenExecHook = [](TProjektoptionen&) { return int(mrCancel); };
        // An empty antwort acts as Cancel; any other text becomes the chosen file. The count goes
        // up in both cases, so a cancelled dialog is counted too.
        DateiDialogHook = [this](TDateiDialog& d) {
            ++dialoge;
            if (antwort.isEmpty())
                return false;
            d.FileName = antwort;
            return true;
        };
        // The window is made after the hooks are set, so a dialog raised while it is built is
        // answered as well.
        form = NewForm();
    }
    void TearDown() override
    {
        // The window goes first, while the hooks are still in place. The file dialog hook captures
        // this fixture and must not stay set after it.
        form.reset();
        DateiDialogHook = nullptr;
        ProjektoptionenExecHook = nullptr;
        ProgramVersionText = m_version;
        ResetCadHeader();
        MassenFixture::TearDown();
    }

    // Looks up the global pointer at each call, because open, new and undo put another object
    // there. Don't keep the reference across such a command.
    TProjekt& Projekt() { return *AktuellesProjekt; }
    QString Datei(const QString& name) const { return m_tmp.file(name); }
    QString Ordner() const { return m_tmp.path(); }

    // Saves the current project under a new name through the dialog.
    void SpeichernUnter(const QString& datei)
    {
        // The sender decides: Projektspeichernunter1 asks for a name, while Speichern1 uses the
        // current one if there is one. The answer stays set afterwards, so a later dialog gets the
        // same name.
        antwort = datei;
        form->Speichern1Click(form->Projektspeichernunter1);
    }
    void Oeffnen(const QString& datei)
    {
        // With a null sender the command takes the name already in OpenDialog1 and shows no
        // dialog. Tests that want the dialog pass ffnen1 or click the button instead.
        form->OpenDialog1.FileName = datei;
        form->ffnen1Click(nullptr);
    }
    bool FragteNach(const QString& text) const
    {
        // Looks for a part of the text in the messages collected so far. A test that means only
        // its own messages clears the list first.
        for (const QString& q : questions)
            if (q.contains(text))
                return true;
        return false;
    }

    std::unique_ptr<TMassen> form;
    // Name the next file dialog returns; empty means cancelled.
    QString antwort;
    int dialoge = 0;

private:
    testsupport::TempFolder m_tmp;
    QString m_version;
};

// --- save and open --------------------------------------------------------------------

TEST_F(Projektbefehle, SaveWritesTheFileAndItsXmlCopiesThenOpensAgain)
{
    Projekt().Name = QStringLiteral("Dach Meier");
    Projekt().SetModified(true);
    const QString datei = Datei(QStringLiteral("meier.cad"));
    SpeichernUnter(datei);

    const QByteArray bytes = ReadFileBytes(datei);
    // The project stream starts at CadStreamOffset, so a file no longer than that would hold a
    // header and no project.
    ASSERT_GT(bytes.size(), CadStreamOffset);
    EXPECT_EQ(bytes.left(3), QByteArray("Nox"));
    EXPECT_EQ(quint8(bytes[21]), 7);
    EXPECT_EQ(bytes.mid(22, 7), QByteArray("8.0.1.1"));
    EXPECT_EQ(form->Dateiname, datei);
    EXPECT_TRUE(form->windowTitle().contains(datei));
    EXPECT_FALSE(Projekt().IsModified());
    // One XML copy takes the name of the project file, the other has a fixed name in the same
    // folder.
    EXPECT_TRUE(QFileInfo::exists(Datei(QStringLiteral("meier.zxml"))));
    EXPECT_TRUE(QFileInfo::exists(Datei(QStringLiteral("NoxProjekt.XML"))));

    // F2 now saves under the same name without a dialog.
    const int vorher = dialoge;
    Projekt().SetModified(true);
    form->Speichern1Click(form->Speichern1);
    EXPECT_EQ(dialoge, vorher);
    EXPECT_FALSE(Projekt().IsModified());

    // The old address is only compared, never followed, since opening puts another object in its
    // place.
    TProjekt* alt = AktuellesProjekt;
    // The name is cleared so that the check after opening shows the open command set it.
    form->SetProjektDatei(QString());
    Oeffnen(datei);
    EXPECT_NE(AktuellesProjekt, alt);
    EXPECT_EQ(Projekt().Name, QStringLiteral("Dach Meier"));
    EXPECT_EQ(form->Dateiname, datei);
    EXPECT_FALSE(Projekt().IsModified());
}

// "Nein" to the request number holds for the project: its next saves, also
// after it was opened again or undone, ask no more; another project saved
// to another file is asked.
TEST_F(Projektbefehle, TheRequestNumberDeclinedOnceIsNotAskedAtEverySave)
{
    // Refusals are kept outside the fixture, so they are cleared before the test and again after
    // it. Otherwise another test could miss its question.
    ResetNummernAbsagen();
    const QString frage = QStringLiteral("Dieser Vorgang hat noch keine Nummer.");
    Projekt().Name = QStringLiteral("Haus Meier");
    const QString datei = Datei(QStringLiteral("Haus Meier.cad"));
    Answers({mrNo});
    SpeichernUnter(datei);
    // The matching questions are counted. One is the expected first question, and the number must
    // stay at one through the cases below.
    ASSERT_EQ(questions.filter(frage).size(), 1);
    const struct {
        const char* was;
        std::function<void()> vorher;
    } faelle[] = {
        {"F2 again", [] {}},
        {"opened again", [&] { Oeffnen(datei); }},
        {"undone", [&] {
             // The added roof gives the undo something to take back. The restored project is read
             // from the snapshot, and the refusal must hold for it too.
             form->SaveForUndo(QStringLiteral("Test"));
             Projekt().Add(new TDach);
             form->RestoreUndo();
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        f.vorher();
        ASSERT_EQ(form->Dateiname, datei);
        // Without the modified mark, the check below that the save cleared it would prove nothing.
        Projekt().SetModified(true);
        form->Speichern1Click(form->Speichern1);
        EXPECT_FALSE(Projekt().IsModified()) << "saved";
        EXPECT_EQ(questions.filter(frage).size(), 1);
        EXPECT_TRUE(Projekt().Projektnummer.isEmpty());
    }
    // A fresh project with another name and another file counts as a different one, so its first
    // save asks and the total becomes two.
    form->ProjektErsetzen(std::make_unique<TProjekt>());
    Projekt().Name = QStringLiteral("Haus Schulz");
    Answers({mrNo});
    SpeichernUnter(Datei(QStringLiteral("Haus Schulz.cad")));
    EXPECT_EQ(questions.filter(frage).size(), 2);
    ResetNummernAbsagen();
}

// "Nein" to making the process a project holds for it: after saving names
// it after its file, after opening it again and after an undo the LV's
// check does not ask again.
TEST_F(Projektbefehle, TheProjectNumberDeclinedOnceIsNotAskedAgain)
{
    ResetNummernAbsagen();
    const QString frage = QStringLiteral("Soll dieser Vorgang ein Projekt werden?");
    // The test needs the default name, because only then does saving rename the project. The
    // refusal has to survive that change of name.
    ASSERT_EQ(Projekt().Name, QStringLiteral("Neues Projekt"));
    Answers({mrNo});
    EnsureProjektnummer(form->Dateiname);
    ASSERT_EQ(questions.filter(frage).size(), 1);
    const QString datei = Datei(QStringLiteral("giebel.cad"));
    // Saving a project without a number can raise its own question, so a No is laid ready for it.
    Answers({mrNo});
    SpeichernUnter(datei);
    ASSERT_EQ(Projekt().Name, QStringLiteral("giebel"));
    const struct {
        const char* was;
        std::function<void()> vorher;
    } faelle[] = {
        {"named after its file", [] {}},
        {"opened again", [&] { Oeffnen(datei); }},
        {"undone", [&] {
             form->SaveForUndo(QStringLiteral("Test"));
             Projekt().Add(new TDach);
             form->RestoreUndo();
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        f.vorher();
        // A No is ready in each round although no question is expected. If one came all the same,
        // it would be answered and the count would rise to two.
        Answers({mrNo});
        EnsureProjektnummer(form->Dateiname);
        EXPECT_EQ(questions.filter(frage).size(), 1);
        EXPECT_TRUE(Projekt().Projektnummer.isEmpty());
    }
    ResetNummernAbsagen();
}

// The two buttons of the "Allgemein" bar are F3 and F2; manual entry keeps them.
TEST_F(Projektbefehle, OpenAndSaveButtonsAreTheFileCommands)
{
    // Both pointers must be set before the test uses them, so a missing button ends it here and
    // not in a crash.
    ASSERT_TRUE(form->SpeedButton30 && form->SpeedButton31);
    EXPECT_EQ(form->SpeedButton30->toolTip(), QStringLiteral("Projekt öffnen (F3)"));
    EXPECT_EQ(form->SpeedButton31->toolTip(), QStringLiteral("Projekt speichern (F2)"));

    const QString datei = Datei(QStringLiteral("knopf.cad"));
    SpeichernUnter(datei);
    Projekt().SetModified(true);
    int vorher = dialoge;
    form->SpeedButton31->click();
    EXPECT_EQ(dialoge, vorher); // the current name, as F2
    EXPECT_FALSE(Projekt().IsModified());

    // Without a file name it asks for one, as F2 does.
    form->SetProjektDatei(QString());
    antwort = Datei(QStringLiteral("knopf2.cad"));
    vorher = dialoge;
    form->SpeedButton31->click();
    EXPECT_EQ(dialoge, vorher + 1);
    EXPECT_EQ(form->Dateiname, antwort);

    // Open always shows its dialog, as F3 from the menu.
    antwort = datei;
    vorher = dialoge;
    form->SpeedButton30->click();
    EXPECT_EQ(dialoge, vorher + 1);
    EXPECT_EQ(form->Dateiname, datei);

    form->SetMassenermittlungsart(1);
    // isVisibleTo tells whether the button would show if the window were shown, so the check does
    // not depend on the window being on screen.
    EXPECT_TRUE(form->SpeedButton30->isVisibleTo(form.get()));
    EXPECT_TRUE(form->SpeedButton31->isVisibleTo(form.get()));
    EXPECT_TRUE(form->SpeedButton30->parentWidget()->isVisibleTo(form.get()));
}

TEST_F(Projektbefehle, ANewProjectIsNamedAfterItsFile)
{
    Projekt().Name = QStringLiteral("Neues Projekt");
    // Only the default name gives way to the file's base name. A name the user chose stays, as
    // "Dach Meier" does when it is saved as meier.cad.
    SpeichernUnter(Datei(QStringLiteral("Scheune.cad")));
    EXPECT_EQ(Projekt().Name, QStringLiteral("Scheune"));
}

TEST_F(Projektbefehle, RefusedFilesKeepTheOpenProjectItsNameAndUndo)
{
    Projekt().Name = QStringLiteral("Offen");
    const QString offen = Datei(QStringLiteral("offen.cad"));
    SpeichernUnter(offen);
    form->SaveForUndo(QStringLiteral("Schritt"));
    // One snapshot stands at index 0, so an unchanged 0 after each refusal shows that the undo
    // store was not emptied.
    ASSERT_EQ(form->UndoIndex, 0);

    const QByteArray gut = ReadFileBytes(offen);
    QByteArray nxx = gut;
    // Turns the signature "Nox" into "Nxx", which is no longer a project file.
    nxx[1] = 'x';
    QByteArray crc = gut;
    // Flips one bit near the end. Header and length stay right, so only the checksum can find the
    // damage.
    crc[crc.size() - 3] = char(crc[crc.size() - 3] ^ 0x10);
    Projekt().Name = QStringLiteral("Neuer");
    const QByteArray neuer = BaueCadDatei(Projekt(), QStringLiteral("8.1.0.0"));
    Projekt().Name = QStringLiteral("Offen");
    struct Fall {
        const char* name;
        QByteArray bytes;
        QString meldung;
    };
    const Fall faelle[] = {
        {"Nxx", nxx, QStringLiteral("Diese Datei kann nicht geöffnet werden (Keine CAD Datei)")},
        {"neuer", neuer, QStringLiteral("Mindestversion : 8.1.0.0")},
        {"crc", crc, QStringLiteral("Die Datei ist beschädigt (CRC - Fehler)")},
        {"kurz", gut.left(12), QStringLiteral("ffnen1Click: EReadError: ")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Cleared in each round, so that the message found below belongs to this file.
        questions.clear();
        const QString datei = Datei(QString::fromLatin1(f.name) + QStringLiteral(".cad"));
        WriteFileBytes(datei, f.bytes);
        TProjekt* vorher = AktuellesProjekt;
        Oeffnen(datei);
        EXPECT_EQ(AktuellesProjekt, vorher);
        EXPECT_EQ(Projekt().Name, QStringLiteral("Offen"));
        EXPECT_EQ(form->Dateiname, offen);
        EXPECT_EQ(form->UndoIndex, 0);
        EXPECT_TRUE(FragteNach(f.meldung)) << questions.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(Projektbefehle, APartlyReadProjectOpensWithoutItsFileName)
{
    // The help-point container (the first object after the info text)
    // becomes a class number no one knows: the project reads on without it.
    Projekt().Name = QStringLiteral("Teil");
    // The marker text is a landmark in the byte stream: the help-point container follows directly
    // after it.
    Projekt().Infotext = QStringLiteral("MARKE-VOR-HILFSPUNKTEN");
    QByteArray stream = SchreibeProjekt(Projekt());
    QByteArray leer;
    {
        // An empty container written on its own gives the exact bytes to look for in the project
        // stream.
        TCADBase container;
        QBuffer puffer(&leer);
        puffer.open(QIODevice::WriteOnly);
        TQivWriteReader writer(&puffer, false);
        writer.WriteObject(&container);
    }
    // The marker is 22 characters long, so this is the first byte after it.
    const qsizetype stelle = stream.indexOf("MARKE-VOR-HILFSPUNKTEN") + 22;
    // Makes sure the container really stands here before it is replaced. If the order in the
    // stream changes, the test stops instead of damaging some other object.
    ASSERT_EQ(stream.mid(stelle, leer.size()), leer);
    const qint32 unbekannt = 0x13572468;
    // The whole container shrinks to a bare four-byte class number, so no content is left over for
    // the reader to trip on.
    stream.replace(stelle, leer.size(), QByteArray(reinterpret_cast<const char*>(&unbekannt), 4));
    const QString datei = Datei(QStringLiteral("teil.cad"));
    // The file is built around the changed stream, so its header and checksum fit. Otherwise it
    // would be refused as damaged before the unknown class was reached.
    WriteFileBytes(datei, CadDateiAusStrom(stream, QStringLiteral("8.0.1.1")));

    Projekt().Name = QStringLiteral("Vorher");
    form->SetProjektDatei(Datei(QStringLiteral("vorher.cad")));
    Oeffnen(datei);
    EXPECT_EQ(Projekt().Name, QStringLiteral("Teil"));
    // Without a file name the next F2 asks for one, so the incomplete project is not written over
    // the file it came from.
    EXPECT_TRUE(form->Dateiname.isEmpty());
    ASSERT_FALSE(questions.isEmpty());
    EXPECT_TRUE(questions.last().startsWith(QStringLiteral("Das Projekt wurde nur teilweise gelesen:\r")))
        << questions.last().toStdString();
    EXPECT_TRUE(questions.last().contains(QStringLiteral("Nicht registrierte Klasse")));
}

TEST_F(Projektbefehle, ProjectXmlOpensAndSavingAsksForACadName)
{
    Projekt().Name = QStringLiteral("Xml");
    SpeichernUnter(Datei(QStringLiteral("x.cad")));
    const QString zxml = Datei(QStringLiteral("x.zxml"));
    ASSERT_TRUE(QFileInfo::exists(zxml));
    // Only the XML copy remains. If x.cad exists at the end, the cancelled save must have written
    // it.
    QFile::remove(Datei(QStringLiteral("x.cad")));

    Oeffnen(zxml);
    EXPECT_EQ(Projekt().Name, QStringLiteral("Xml"));
    EXPECT_EQ(form->Dateiname, zxml);

    antwort.clear(); // the dialog is cancelled
    const int vorher = dialoge;
    form->Speichern1Click(form->Speichern1);
    EXPECT_EQ(dialoge, vorher + 1);
    // The dialog suggests the name without its suffix, x for x.zxml, so the XML name is not taken
    // over for the project file.
    EXPECT_EQ(form->SaveDialog1.FileName, Datei(QStringLiteral("x")));
    EXPECT_FALSE(QFileInfo::exists(Datei(QStringLiteral("x.cad"))));
}

TEST_F(Projektbefehle, ADxfDrawingOpensAsTheProjectXmlTheConverterMadeOfIt)
{
    Projekt().Name = QStringLiteral("Zeichnung");
    SpeichernUnter(Datei(QStringLiteral("vorlage.cad")));
    ASSERT_TRUE(QFileInfo::exists(Datei(QStringLiteral("vorlage.zxml"))));
    // The local converter stand-in hands back that project XML, or refuses.
    const QString converter = Datei(QStringLiteral("Converter"));
    // The script takes the drawing as its sixth argument and the target as its eighth, and answers
    // with a status line in JSON. A file named like the drawing plus ".kaputt" makes it fail with
    // exit code 1.
    WriteFileBytes(converter, "#!/bin/sh\nif [ -f \"$6.kaputt\" ]; then echo '{\"status\":\"error\",\"message\":\"kaputt\"}';"
                              " exit 1; fi\ncp '" + Datei(QStringLiteral("vorlage.zxml")).toUtf8()
                                  + "' \"$8\"\necho '{\"status\":\"success\",\"message\":\"\"}'\n");
    // The script needs the execute right, or it cannot be started as a program.
    QFile(converter).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The online settings are shared by the whole program, so the old ones are kept here and put
    // back at the end.
    const TOnlineEinstellungen alt = OnlineSettings();
    TOnlineEinstellungen s = alt;
    // With the host empty, the conversion runs the local script and needs no network.
    s.ConverterHost.clear();
    s.LokalerConverter = converter;
    SetOnlineSettings(s);
    Projekt().Name = QStringLiteral("Anderes");
    // An unmodified project can be replaced without the question whether to save it first.
    Projekt().ResetModified();
    const QString dxf = Datei(QStringLiteral("plan.dxf"));
    WriteFileBytes(dxf, "0\nSECTION\n");

    Oeffnen(dxf);
    EXPECT_EQ(Projekt().Name, QStringLiteral("Zeichnung"));
    // The project takes the name of the converted XML next to the drawing, not that of the drawing
    // itself.
    EXPECT_EQ(form->Dateiname, Datei(QStringLiteral("plan.zxml")));

    WriteFileBytes(dxf + QStringLiteral(".kaputt"), "");
    Answers({mrOk});
    Oeffnen(dxf);
    ASSERT_FALSE(questions.isEmpty());
    EXPECT_EQ(questions.last(), QStringLiteral("Die DXF-Datei konnte nicht gewandelt werden:\r\rkaputt"));
    // The name is still the one from the first, successful conversion; the failed one changes
    // nothing.
    EXPECT_EQ(form->Dateiname, Datei(QStringLiteral("plan.zxml")));
    SetOnlineSettings(alt);
}

TEST_F(Projektbefehle, ANameThatDoesNotExistStartsAProjectToBeSavedThere)
{
    int optionen = 0;
    ProjektoptionenExecHook = [&optionen](TProjektoptionen&) {
        ++optionen;
        return int(mrCancel);
    };
    const QString datei = Datei(QStringLiteral("Neubau Schulz.cad"));
    antwort = datei;
    // The chosen file does not exist, so the command starts a project named after it and opens the
    // options once. Nothing is written to the disk until the first save.
    form->ffnen1Click(form->ffnen1);
    EXPECT_EQ(Projekt().Name, QStringLiteral("Neubau Schulz"));
    EXPECT_EQ(form->Dateiname, datei);
    EXPECT_EQ(optionen, 1);
    EXPECT_FALSE(QFileInfo::exists(datei));

    form->Speichern1Click(form->Speichern1);
    EXPECT_TRUE(QFileInfo::exists(datei));
}

TEST_F(Projektbefehle, YesInTheModifiedQuestionSavesBeforeOpening)
{
    const QString erstes = Datei(QStringLiteral("erstes.cad"));
    Projekt().Name = QStringLiteral("Erstes");
    SpeichernUnter(erstes);
    Projekt().Name = QStringLiteral("Erstes geändert");
    Projekt().SetModified(true);
    const QString zweites = Datei(QStringLiteral("zweites.cad"));
    // The second file gets the same changed name as the open project, so the project name alone
    // could not tell which file is open. The test therefore compares Dateiname.
    WriteFileBytes(zweites, BaueCadDatei(Projekt()));
    // Marked again after the file was built, so that the question is sure to come.
    Projekt().SetModified(true);

    Answers({mrYes});
    antwort = zweites;
    form->ffnen1Click(form->ffnen1);
    EXPECT_EQ(form->Dateiname, zweites);
    form->SetProjektDatei(QString());
    // Reading the first file again shows that Yes wrote the changed name to it before the second
    // one was opened.
    Oeffnen(erstes);
    EXPECT_EQ(Projekt().Name, QStringLiteral("Erstes geändert"));
}

TEST_F(Projektbefehle, CancelInTheModifiedQuestionEndsOpenAndNew)
{
    Projekt().SetModified(true);
    TProjekt* vorher = AktuellesProjekt;
    Answers({mrCancel});
    form->ffnen1Click(form->ffnen1);
    Answers({mrCancel});
    form->NeuesProjektanlegen1Click(form->NeuesProjektanlegen1);
    // The question comes before the file dialog, so after Cancel no dialog has appeared.
    EXPECT_EQ(dialoge, 0);
    EXPECT_EQ(AktuellesProjekt, vorher);
    EXPECT_TRUE(Projekt().IsModified());
}

TEST_F(Projektbefehle, NoInTheModifiedQuestionKeepsTheProjectWhenOpenIsCancelled)
{
    Projekt().Name = QStringLiteral("Ungesichert");
    Projekt().SetModified(true);
    Answers({mrNo});
    // No answer is set for the file dialog, so it is cancelled. Answering No must not drop the
    // project before another file has been chosen.
    form->ffnen1Click(form->ffnen1);
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(Projekt().Name, QStringLiteral("Ungesichert"));
}

// A failed write: the old file stays byte for byte, the project modified,
// name and caption unchanged, and the reason is shown.
class SpeichernScheitert : public Projektbefehle {
protected:
    void SetUp() override
    {
        Projektbefehle::SetUp();
        datei = Datei(QStringLiteral("alt.cad"));
        Projekt().Name = QStringLiteral("Alt");
        SpeichernUnter(datei);
        alt = ReadFileBytes(datei);
        titel = form->windowTitle();
        Projekt().Name = QStringLiteral("Geaendert");
        // The long text makes the new file larger than the 512 bytes allowed in the disk test, and
        // surely different from the old one.
        Projekt().Infotext = QString(5000, QLatin1Char('i'));
        Projekt().SetModified(true);
        questions.clear();
    }
    void PruefeUnveraendert()
    {
        EXPECT_EQ(ReadFileBytes(datei), alt);
        EXPECT_TRUE(Projekt().IsModified());
        EXPECT_EQ(form->Dateiname, datei);
        EXPECT_EQ(form->windowTitle(), titel);
        ASSERT_FALSE(questions.isEmpty());
        EXPECT_TRUE(questions.last().startsWith(QStringLiteral("Das Projekt konnte nicht gespeichert werden:\r")))
            << questions.last().toStdString();
        // The fixed opening with its line break is 45 characters long, so anything longer means
        // that a reason follows.
        EXPECT_GT(questions.last().size(), 45);
    }
    QString datei, titel;
    QByteArray alt;
};

TEST_F(SpeichernScheitert, InAReadOnlyFolder)
{
    // Takes the write right from the folder and not from the file, so the save fails only if it
    // has to create something beside the old file.
    QFile::setPermissions(Ordner(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    form->Speichern1Click(form->Speichern1);
    const bool geschrieben = ReadFileBytes(datei) != alt;
    // The right comes back before anything is checked or skipped, so the temporary folder can be
    // cleared up.
    QFile::setPermissions(Ordner(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Some users, such as root, may write in spite of the missing right. The save then succeeds
    // and there is no failure to test.
    if (geschrieben)
        GTEST_SKIP() << "the folder stays writable for this user";
    PruefeUnveraendert();
}

TEST_F(SpeichernScheitert, WhenTheDiskRefusesTheBytes)
{
    {
        // The limit holds only inside these braces. It must be gone before the checks, which may
        // write output of their own.
        const testsupport::FileSizeLimit grenze(512);
        form->Speichern1Click(form->Speichern1);
    }
    PruefeUnveraendert();
}

// --- undo store ---------------------------------------------------------------------

class UndoStore : public Projektbefehle {
protected:
    void Schritt(const QString& name)
    {
        // The name is set before the snapshot is taken, so the snapshot called "vor A" holds a
        // project named A, and undoing that step brings A back.
        Projekt().Name = name;
        form->SaveForUndo(QStringLiteral("vor ") + name);
    }
};

TEST_F(UndoStore, EmptyAtStartAndAfterOpen)
{
    // Opening the Edit menu sets the text and state of the undo entry.
    form->Bearbeiten1Click();
    EXPECT_EQ(form->Rckgngig1->text(), QStringLiteral("&Rückgängig (leer)"));
    EXPECT_FALSE(form->Rckgngig1->isEnabled());

    Schritt(QStringLiteral("A"));
    EXPECT_EQ(form->Rckgngig1->text(), QStringLiteral("&Rückgängig (vor A)"));
    EXPECT_TRUE(form->Rckgngig1->isEnabled());

    const QString datei = Datei(QStringLiteral("u.cad"));
    SpeichernUnter(datei);
    Schritt(QStringLiteral("B"));
    Oeffnen(datei);
    form->Bearbeiten1Click();
    // The index points to the newest snapshot, so -1 means the store is empty.
    EXPECT_EQ(form->UndoIndex, -1);
    EXPECT_FALSE(form->Rckgngig1->isEnabled());
    // Opening a file also removes the old snapshot files, since they belong to the project before
    // it.
    EXPECT_TRUE(QDir(form->UndoOrdner()).entryList({QStringLiteral("nox_undo_*")}, QDir::Files).isEmpty());
}

TEST_F(UndoStore, ThreeSnapshotsTwoUndosOneSnapshotIsNumberOne)
{
    Schritt(QStringLiteral("A"));
    Schritt(QStringLiteral("B"));
    Schritt(QStringLiteral("C"));
    Projekt().Name = QStringLiteral("D");
    // A, B and C lie in slots 0, 1 and 2; D is only the current state and has no snapshot yet.
    EXPECT_EQ(form->UndoIndex, 2);
    EXPECT_TRUE(QFileInfo::exists(form->UndoOrdner() + QStringLiteral("/nox_undo_2.tmp")));

    form->Rckgngig1Click();
    EXPECT_EQ(Projekt().Name, QStringLiteral("C"));
    form->Rckgngig1Click();
    EXPECT_EQ(Projekt().Name, QStringLiteral("B"));
    // Two undos brought back C and then B. Only slot 0 with A is still valid.
    EXPECT_EQ(form->UndoIndex, 0);

    Schritt(QStringLiteral("E"));
    // E takes slot 1 and replaces the used snapshot of B, so the next two undos give E and then A.
    EXPECT_EQ(form->UndoIndex, 1);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("vor E"));
    form->RestoreUndo();
    EXPECT_EQ(Projekt().Name, QStringLiteral("E"));
    form->RestoreUndo();
    EXPECT_EQ(Projekt().Name, QStringLiteral("A"));
    EXPECT_EQ(form->UndoIndex, -1);
    form->RestoreUndo(); // empty: nothing happens
    EXPECT_EQ(Projekt().Name, QStringLiteral("A"));
    EXPECT_FALSE(form->Rckgngig1->isEnabled());
}

TEST_F(UndoStore, ASnapshotKeepsTheModifiedStateAndARestoreIsUnsaved)
{
    Projekt().ResetModified();
    Schritt(QStringLiteral("A"));
    // Taking a snapshot must not mark a saved project as modified, nor clear the mark of one that
    // is.
    EXPECT_FALSE(Projekt().IsModified());
    Projekt().SetModified(true);
    Schritt(QStringLiteral("B"));
    EXPECT_TRUE(Projekt().IsModified());
    form->RestoreUndo();
    EXPECT_EQ(Projekt().Name, QStringLiteral("B"));
    EXPECT_TRUE(Projekt().IsModified());
}

TEST_F(UndoStore, NewProjectCanBeUndone)
{
    Projekt().Name = QStringLiteral("Vorher");
    form->NeuesProjektanlegen1Click(form->NeuesProjektanlegen1);
    EXPECT_NE(Projekt().Name, QStringLiteral("Vorher"));
    // The new command takes a snapshot of the old project first, under its own name.
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Neues Projekt"));
    form->Rckgngig1Click();
    EXPECT_EQ(Projekt().Name, QStringLiteral("Vorher"));
    EXPECT_EQ(form->UndoIndex, -1);
}

TEST_F(UndoStore, TheHookOfTheModelTakesSnapshots)
{
    // The window sets this hook, through which code without access to the window can ask for a
    // snapshot.
    ASSERT_TRUE(SaveForUndoHook);
    SaveForUndoHook(QStringLiteral("Gaube spiegeln"));
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Gaube spiegeln"));
}

TEST_F(UndoStore, AnUnreadableSnapshotKeepsTheProjectAndWarns)
{
    Schritt(QStringLiteral("A"));
    Projekt().Name = QStringLiteral("Jetzt");
    const QString datei = form->UndoDateiname(0);
    QByteArray bytes = ReadFileBytes(datei);
    // Half a file cannot be read completely. The undo must find this out before it replaces the
    // current project.
    WriteFileBytes(datei, bytes.left(bytes.size() / 2));
    TProjekt* vorher = AktuellesProjekt;
    questions.clear();
    form->Rckgngig1Click();
    EXPECT_EQ(AktuellesProjekt, vorher);
    EXPECT_EQ(Projekt().Name, QStringLiteral("Jetzt"));
    // The index does not move, so the failed step is not used up.
    EXPECT_EQ(form->UndoIndex, 0);
    EXPECT_TRUE(FragteNach(QStringLiteral("Rückgängig war nicht möglich, der aktuelle Stand bleibt erhalten.")));
    EXPECT_TRUE(LogText().contains(QStringLiteral("Undo")));

    QFile::remove(datei);
    // The name depends on the file as well: once it is gone the entry reads as empty, although the
    // index was still 0.
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("leer"));
}

TEST_F(UndoStore, OnlyTheLastHundredStepsAreKept)
{
    // The loop runs once more than the limit. With a limit of 100 it takes snapshots 0 to 100, and
    // the last one pushes out number 0.
    for (int i = 0; i <= UndoSchritteMax; ++i)
        Schritt(QString::number(i));
    EXPECT_EQ(form->UndoIndex, UndoSchritteMax);
    EXPECT_FALSE(QFileInfo::exists(form->UndoDateiname(0)));
    EXPECT_TRUE(QFileInfo::exists(form->UndoDateiname(1)));
    int schritte = 0;
    // The second condition ends the loop even if the undo entry never became disabled.
    while (form->Rckgngig1->isEnabled() && schritte <= UndoSchritteMax) {
        form->Rckgngig1Click();
        ++schritte;
    }
    EXPECT_EQ(schritte, UndoSchritteMax);
    // The oldest snapshot left is number 1, so the last undo ends there and not at 0.
    EXPECT_EQ(Projekt().Name, QStringLiteral("1"));
}

TEST_F(UndoStore, APrivateFolderThatGoesAtTheClose)
{
    Schritt(QStringLiteral("A"));
    const QString ordner = form->UndoOrdner();
    ASSERT_FALSE(ordner.isEmpty());
    EXPECT_TRUE(ordner.startsWith(UserCacheFolder()));
    // Keeps just the rights of group and others, which must all be missing: only the owner may
    // enter the folder.
    EXPECT_EQ(QFileInfo(ordner).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                 | QFileDevice::ReadOther | QFileDevice::WriteOther
                                                 | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("/nox_undo_0.tmp")));
    form->close();
    EXPECT_FALSE(QFileInfo::exists(ordner));
    form.reset();
    // The destructor runs after the close and must not bring the folder back.
    EXPECT_FALSE(QFileInfo::exists(ordner));
}

TEST_F(UndoStore, FoldersOfEndedRunsGoAtTheStart)
{
    // The window's undo folder lies under a common root beside those of other runs.
    const QString wurzel = QFileInfo(form->UndoOrdner()).path();
    // An old folder without lock (a run that ended long ago) and the folder
    // of a run that still runs.
    const QString verwaist = wurzel + QStringLiteral("/lauf-verwaist");
    ASSERT_TRUE(QDir().mkpath(verwaist));
    WriteFileBytes(verwaist + QStringLiteral("/nox_undo_0.tmp"), "x");
    // Sets the access and change times far into the past. This comes after the file was written,
    // because a new file in the folder would renew its change time.
    utimbuf alt{1000000000, 1000000000};
    ASSERT_EQ(utime(QFile::encodeName(verwaist).constData(), &alt), 0);
    const QString laeuft = wurzel + QStringLiteral("/lauf-laeuft");
    ASSERT_TRUE(QDir().mkpath(laeuft));
    QLockFile sperre(laeuft + QStringLiteral("/lauf.lock"));
    // The lock marks the folder as in use. Waiting time zero makes the test fail at once if the
    // lock cannot be had.
    ASSERT_TRUE(sperre.tryLock(0));

    // A second window does the clearing. It must spare the locked folder and also that of the
    // first window, which is still open.
    auto zweites = NewForm();
    EXPECT_FALSE(QFileInfo::exists(verwaist));
    EXPECT_TRUE(QFileInfo::exists(laeuft));
    EXPECT_TRUE(QFileInfo::exists(form->UndoOrdner()));
    EXPECT_NE(zweites->UndoOrdner(), form->UndoOrdner());
    zweites.reset();
    // The lock is released first, since its file lies in the folder that is removed next.
    sperre.unlock();
    QDir(laeuft).removeRecursively();
}

} // namespace

// --- run marker and reports -------------------------------------------------------------

namespace {

QStringList MarkerZeilen()
{
    // Entry 0 is the process number and entry 2 the project file. The tests read them with
    // value(), which gives an empty string for a line that is not there.
    return QString::fromUtf8(ReadFileBytes(GetLaufmarkerPfad())).split(QStringLiteral("\r\n"));
}

TEST_F(Projektbefehle, TheRunMarkerFollowsOpenAndSaveAndACleanCloseRemovesIt)
{
    ResetFehlerbericht();
    int pruefungen = 0;
    // Counts the calls and then runs the real check, so the marker is written as at a normal
    // start.
    PruefeVorigenLaufHook = [&] {
        ++pruefungen;
        PruefeVorigenLauf();
    };
    RemoveLaufmarkerHook = &RemoveLaufmarker;
    form->StartTimerTimer();
    EXPECT_EQ(pruefungen, 1);
    ASSERT_TRUE(OnProjektstandSpeichern);
    EXPECT_TRUE(OnProjektstandSpeichern(Datei(QStringLiteral("stand.zxml"))));
    EXPECT_TRUE(ReadFileBytes(Datei(QStringLiteral("stand.zxml"))).contains("<"));
    EXPECT_EQ(MarkerZeilen().value(0), QString::number(AktuelleProzessId()));
    // The project has no file yet, so its line in the marker is empty.
    EXPECT_EQ(MarkerZeilen().value(2), QString());

    const QString gespeichert = Datei(QStringLiteral("meier.cad"));
    SpeichernUnter(gespeichert);
    EXPECT_EQ(MarkerZeilen().value(2), gespeichert);
    // A copy under another name shows that the marker follows the opened file and does not just
    // keep the saved one.
    QFile::copy(gespeichert, Datei(QStringLiteral("kopie.cad")));
    Oeffnen(Datei(QStringLiteral("kopie.cad")));
    EXPECT_EQ(MarkerZeilen().value(2), Datei(QStringLiteral("kopie.cad")));

    TCloseAction action = caFree;
    form->FormClose(action);
    // The action is still caFree, so the close was not refused; only then may the marker go.
    EXPECT_EQ(action, caFree);
    EXPECT_FALSE(QFileInfo::exists(GetLaufmarkerPfad()));
    PruefeVorigenLaufHook = nullptr;
    ResetFehlerbericht();
}

// The start after a run that ended badly opens its report first, with
// buttons that answer; the project options open once it is closed, never
// at the same time.
TEST_F(Projektbefehle, AfterACrashTheReportComesFirstAndTheProjectOptionsWaitForIt)
{
    ResetFehlerbericht();
    // A marker left behind is the sign of a run that did not end properly. This one has process
    // number 0 and no project file.
    WriteFileBytes(GetLaufmarkerPfad(), "0\r\n2026-11-02 08:15:00\r\n\r\n");
    PruefeVorigenLaufHook = &PruefeVorigenLauf;
    RemoveLaufmarkerHook = &RemoveLaufmarker;
    InstallRueckmeldungDialog();
    // The guard clears the hooks even when one of the ASSERT lines leaves the test early.
    const auto ohneDialog = qScopeGuard([] {
        ShowRueckmeldungHook = nullptr;
        ShowFehlerMeldenHook = nullptr;
        ResetFehlerbericht();
    });
    bool berichtDabei = false;
    ProjektoptionenExecHook = [&](TProjektoptionen&) {
        ++projektoptionen;
        // Notes whether the report still exists at the moment the options open.
        berichtDabei = TRueckmeldungForm::Instanz() != nullptr;
        return int(mrCancel);
    };
    projektoptionen = 0;
    form->StartTimerTimer();
    // The pointer becomes null when the form is destroyed, which the test checks after the click.
    QPointer<TRueckmeldungForm> bericht = TRueckmeldungForm::Instanz();
    ASSERT_TRUE(bericht);
    EXPECT_TRUE(bericht->isVisible());
    EXPECT_EQ(projektoptionen, 0);
    auto* titel = bericht->findChild<QLineEdit*>(QStringLiteral("edTitel"));
    ASSERT_TRUE(titel);
    EXPECT_EQ(titel->text(), QStringLiteral("Programm nicht ordnungsgemäß beendet (Absturz oder Hängen)"));
    auto* abbrechen = bericht->findChild<QPushButton*>(QStringLiteral("btAbbrechen"));
    ASSERT_TRUE(abbrechen);
    QTest::mouseClick(abbrechen, Qt::LeftButton);
    // processEvents alone does not carry out a deferred deletion outside an event loop, so it is
    // sent here by hand. The next line handles what is still queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_FALSE(bericht);
    EXPECT_EQ(projektoptionen, 1);
    EXPECT_FALSE(berichtDabei);
}

// The window takes the screen's work area before the start's first dialog,
// so the project options never stand over a window that runs off the screen.
TEST_F(Projektbefehle, TheWindowFillsTheScreenBeforeTheStartsFirstDialog)
{
    // Starts with an odd size and place, so the later match cannot come from the window's initial
    // state.
    form->resize(1161, 738);
    form->move(432, 117);
    QRect beimDialog;
    ProjektoptionenExecHook = [&](TProjektoptionen&) {
        ++projektoptionen;
        // Taken while the dialog opens; a check after the timer would also pass if the window were
        // enlarged too late.
        beimDialog = form->geometry();
        return int(mrCancel);
    };
    projektoptionen = 0;
    form->StartTimerTimer();
    // Without this call the noted rectangle would be empty and the comparison meaningless.
    ASSERT_EQ(projektoptionen, 1);
    ASSERT_TRUE(form->screen());
    const QRect schirm = form->screen()->availableGeometry();
    EXPECT_EQ(beimDialog.size(), schirm.size());
    EXPECT_EQ(beimDialog.topLeft(), QPoint(0, 0));
}

// A tool that switched the automatic intersection off in one project (as
// the slate and solar tools do) leaves the next project as it is: a new one
// and one opened from its file show their own mode at once, button and
// status bar alike, before anything is drawn.
TEST_F(Projektbefehle, TheIntersectionModeShownIsAlwaysTheCurrentProjects)
{
    // Saved before the mode is changed, so the file holds a project with the intersection switched
    // on.
    const QString gespeichert = Datei(QStringLiteral("mit_verschneiden.cad"));
    SpeichernUnter(gespeichert);
    auto ausgeschaltet = [this] {
        AktuellesProjekt->SetSchneideModus(1);
        // Switching the mode may mark the project as modified. The reset keeps the save question
        // out of the following command.
        AktuellesProjekt->ResetModified();
        QImage bild(200, 150, QImage::Format_RGB32);
        QPainter p(&bild);
        // Drawing brings the status bar up to date. It must say "aus" first, or the later "an"
        // could be a text that never changed.
        form->ZeichneModell(p, QRect(0, 0, 200, 150));
        ASSERT_EQ(form->StatusPanel1->text(), QStringLiteral("Verschneiden: aus"));
    };
    const struct {
        const char* Weg;
        std::function<void()> Oeffnen;
    } wege[] = {
        {"neu", [this] { form->NeuesProjektanlegen1Click(form->NeuesProjektanlegen1); }},
        {"geöffnet", [&] { Oeffnen(gespeichert); }},
    };
    // The mode is switched off anew in each round, because the round before leaves a project with
    // mode 0.
    for (const auto& w : wege) {
        SCOPED_TRACE(w.Weg);
        ausgeschaltet();
        w.Oeffnen();
        ASSERT_EQ(AktuellesProjekt->SchneideModus, 0);
        EXPECT_EQ(form->StatusPanel1->text(), QStringLiteral("Verschneiden: an"));
        EXPECT_TRUE(form->SpeedButton29->isChecked());
    }
}

TEST_F(Projektbefehle, TheHelpMenuOpensTheReportWithoutAKind)
{
    QStringList arten;
    ShowRueckmeldungHook = [&](const QString& art) { arten << art; };
    // The menu entry is looked up by its object name; what the user reads is checked separately.
    QAction* befehl = form->findChild<QAction*>(QStringLiteral("MitteilunganNoxwerkGmbHCoKG1"));
    ASSERT_TRUE(befehl);
    EXPECT_EQ(befehl->text(), QStringLiteral("Wunsch oder Fehler melden ..."));
    EXPECT_TRUE(form->Hilfe1->actions().contains(befehl));
    befehl->trigger();
    // Exactly one call with an empty kind, so the report opens without a choice made for the user.
    EXPECT_EQ(arten, QStringList{QString()});
    ShowRueckmeldungHook = nullptr;
}

} // namespace


namespace {

bool HatEntwaesserungsSchicht()
{
    const TCADBase& liste = *AktuellesProjekt->NeueindeckungSchichten;
    // Entries that are not a TVubSchicht are skipped, so the list may hold other objects too.
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* s = dynamic_cast<TVubSchicht*>(liste.Items(i)); s && IstEntwaesserungsSchicht(*s))
            return true;
    return false;
}

} // namespace

// The drainage layer is offered when a project starts and when it gets its
// gutters. Removed by the roofer (✕, "Fertig stellen"), it stays removed
// through his options, a save and an open, and a new calculation of the
// gutters he has.
TEST_F(Projektbefehle, TheDrainageLayerStaysAsTheRooferLeftIt)
{
    QDir sample(QStringLiteral(HUBRIN_SAMPLE_TREE));
    sample.cd(QStringLiteral("../../.."));
    // The base folder is set to three levels above the sample tree and goes back to its old value
    // at the end of the test.
    const ScopedChange<QString> basis(BaseFolder, sample.absolutePath() + QLatin1Char('/'));
    std::optional<bool> angeboten; // the layer was there when the options opened
    ProjektoptionenExecHook = [&](TProjektoptionen& d) {
        TSchichtenFrame& rahmen = *d.TSchichtenFrame1;
        // Set as soon as the options open. Afterwards no value means they never opened, false that
        // the layer was missing and true that it was there.
        angeboten = false;
        for (int i = 0; i < rahmen.NeuBox->RootNode()->ChildCount(); ++i)
            if (TVirtualNode* n = rahmen.NeuBox->RootNode()->Child(i);
                IstEntwaesserungsSchicht(*TSchichtenFrame::SchichtOf(n))) {
                angeboten = true;
                // The delete button works on the focused row, so the layer is focused before the
                // click.
                rahmen.NeuBox->SetFocusedNode(n);
                rahmen.BtnKill2->click();
                // The row is gone after the click and the child numbers have shifted, so the
                // search must not go on.
                break;
            }
        d.done(mrOk);
        return d.result();
    };
    const QString datei = Datei(QStringLiteral("ohne_entwaesserung.cad"));
    // The cases build on each other: the layer removed at the start is the one the options must
    // not offer again. Changing their order changes what they test.
    const struct {
        const char* weg;
        std::function<void()> befehl;
        std::optional<bool> angeboten;
    } faelle[] = {
        {"the start", [this] { form->StartTimerTimer(); }, true},
        {"the project options", [this] { form->Projekt1Click(nullptr); }, false},
        {"saved and opened",
         [&] {
             SpeichernUnter(datei);
             Oeffnen(datei);
         },
         std::nullopt},
        {"a new project", [this] { form->NeuesProjektanlegen1Click(form->NeuesProjektanlegen1); }, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.weg);
        // Cleared in each round, so that a case in which no options open keeps no value from the
        // one before.
        angeboten.reset();
        fall.befehl();
        EXPECT_EQ(angeboten, fall.angeboten);
        EXPECT_FALSE(HatEntwaesserungsSchicht());
    }

    // Gutters made: the layer is offered with them; once removed, the
    // gutters calculated anew leave it out.
    SatteldachImProjekt();
    AktuellesProjekt->Refresh();
    // The gutters come from the roof just added, and the layer comes with them although it was
    // removed earlier.
    form->RinnenButton->click();
    ASSERT_GT(AktuellesProjekt->Rinnen->Count(), 0);
    EXPECT_TRUE(HatEntwaesserungsSchicht());
    // The options hook is still set and removes the layer again.
    form->Projekt1Click(nullptr);
    ASSERT_FALSE(HatEntwaesserungsSchicht());
    form->StartRinnenEingabe();
    // Gutters must exist after the new calculation; otherwise the missing layer would only mean
    // that there was nothing to drain.
    ASSERT_GT(AktuellesProjekt->Rinnen->Count(), 0);
    EXPECT_FALSE(HatEntwaesserungsSchicht());
}
