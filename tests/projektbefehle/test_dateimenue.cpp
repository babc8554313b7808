// The main window's current file, caption and recent files, the recent-file
// items of the "&Datei" menu, the template commands and the Cygnicon hand-over.
#include "MassenTestSupport.h"
#include "../exchange/ExchangeTestSupport.h"

#include "app/MassenDateiExtras.h"
#include "app/projektoptionenunit.h"
#include "app/ZuletztGeoeffnet.h"
#include "cad/VorlageAnzeige.h"
#include "foundation/IniFiles.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "foundation/platformShell.h"
#include "foundation/ui/SpeedButton.h"
#include "project/Projekt.h"
#include "project/VorlageImportU.h"
#include "project/ui/STLOptionsForm.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QMenu>

using namespace massentest;

namespace {

// Keeps the file menu away from the user's files and screen. Configuration and base folder lie in
// a temporary folder, and hooks replace the dialogs, the opening of projects and the opening of
// addresses. What would have been opened is collected in geoeffnet and urls, so a test checks the
// requested path, not the effect. SetUp remembers the earlier hooks and TearDown puts them back.
class DateiMenue : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        m_altConfig = qgetenv("XDG_CONFIG_HOME");
        // The environment belongs to the whole process, so the old value is kept for TearDown. As
        // tmp is new for each test, no test finds the recent files of another.
        qputenv("XDG_CONFIG_HOME", tmp.file(QStringLiteral("config")).toLocal8Bit());
        BaseFolder = tmp.path() + QStringLiteral("/daten/");
        QDir().mkpath(Projekte());
        // Answers the project options with cancel at once; a real modal dialog would wait for a
        // user.
        ProjektoptionenExecHook = [](TProjektoptionen&) { return int(mrCancel); };
        m_altOeffnen = ProjektdateiOeffnenHook;
        ProjektdateiOeffnenHook = [this](TMassen&, const QString& datei) { geoeffnet << datei; };
        m_altDialog = VorlageDateiDialogHook;
        m_altLaden = VorlageLadenHook;
        m_altUrl = OpenUrlHook;
        // Reports success without starting a browser.
        OpenUrlHook = [this](const QUrl& url) {
            urls << url;
            return true;
        };
    }
    void TearDown() override
    {
        ProjektdateiOeffnenHook = m_altOeffnen;
        ProjektoptionenExecHook = nullptr;
        OpenUrlHook = m_altUrl;
        VorlageDateiDialogHook = m_altDialog;
        VorlageLadenHook = m_altLaden;
        // The displayed template does not belong to a form and would outlive it, so the next test
        // would start with a template already loaded.
        VorlageAnzeige.reset();
        qputenv("XDG_CONFIG_HOME", m_altConfig);
        MassenFixture::TearDown();
    }

    QString Projekte() const { return RecentProjekteOrdner(); }
    // An empty file in the folder (created with it).
    QString Datei(const QString& ordner, const QString& name) const
    {
        QDir().mkpath(ordner);
        const QString pfad = QDir(ordner).filePath(name);
        // Three bytes are enough, because these files just have to exist: in the tests that use
        // them, opening ends in the hook and the content is not read.
        testsupport::WriteFileBytes(pfad, "Nox");
        return pfad;
    }
    // Reads the key names from the ini file itself and not through LeseRecentDocs, so a test sees
    // what is really stored, leftover keys included.
    QStringList IniSchluessel() const { return TIniFile(RecentIniPfad()).ReadSection(QStringLiteral("RecentDocs")); }
    // The items after "&Beenden".
    QList<QAction*> Nachher(TMassen& form) const
    {
        const QList<QAction*> alle = form.Datei1->actions();
        // Holds the separator and the recent files, newest first. If Beenden1 were missing from
        // the menu, indexOf would give -1 and the whole menu would come back.
        return alle.mid(alle.indexOf(form.Beenden1) + 1);
    }

    testsupport::TempFolder tmp;
    QStringList geoeffnet;
    QList<QUrl> urls;
    // Open to the tests, unlike the other saved hooks: the test that opens a saved project for
    // real puts this handler back itself.
    decltype(ProjektdateiOeffnenHook) m_altOeffnen;

private:
    QByteArray m_altConfig;
    std::function<bool(const QUrl&)> m_altUrl;
    decltype(VorlageDateiDialogHook) m_altDialog;
    decltype(VorlageLadenHook) m_altLaden;
};

TEST_F(DateiMenue, CaptionFollowsTheCurrentFile)
{
    auto form = NewForm();
    const QString datei = Datei(tmp.file("kunden"), "Garage.cad");
    form->SetProjektDatei(datei);
    EXPECT_EQ(form->Dateiname, datei);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lirbo 8.0 [") + datei + QStringLiteral("]"));
    // An empty name means a project without a file: the caption loses its brackets, and no empty
    // entry gets into the list.
    form->SetProjektDatei(QString());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lirbo 8.0"));
    // Clearing the name keeps the list.
    EXPECT_EQ(form->RecentDocs, QStringList{datei});
}

TEST_F(DateiMenue, SixteenFilesKeepFifteenKeysNewestFirst)
{
    auto form = NewForm();
    QStringList dateien;
    for (int i = 0; i < 16; ++i)
        dateien << Datei(tmp.file("kunden"), QStringLiteral("Haus %1.cad").arg(i));
    for (const QString& d : dateien)
        form->SetProjektDatei(d);
    QStringList schluessel;
    for (int i = 0; i < 15; ++i)
        schluessel << QStringLiteral("RcDoc_%1").arg(i);
    // The keys run from RcDoc_0 to RcDoc_14. A sixteenth key, left behind when the list is cut,
    // would make this fail.
    EXPECT_EQ(IniSchluessel(), schluessel);
    const QStringList liste = LeseRecentDocs();
    ASSERT_EQ(liste.size(), 15);
    EXPECT_EQ(liste.first(), dateien.last());
    // "Haus 15" was set last and stands first; "Haus 0", the oldest, has dropped out, so "Haus 1"
    // ends the list.
    EXPECT_EQ(liste.last(), dateien[1]);
    EXPECT_EQ(form->RecentDocs, liste);

    // A later start reads the same list.
    form.reset();
    EXPECT_EQ(NewForm()->RecentDocs, liste);
}

TEST_F(DateiMenue, ProjectsFolderFilesByNameACaseDifferentFolderByFullPath)
{
    auto form = NewForm();
    const QString eigen = Datei(Projekte(), "Haus Meier.cad");
    QString anders = Projekte();
    // Differs from the projects folder only in the case of one letter. A comparison that ignores
    // case would take the second file for one of the projects folder and store the bare name,
    // which then leads to the wrong file.
    anders.replace(QStringLiteral("/Hubrin/"), QStringLiteral("/hubrin/"));
    // Makes sure the replacement found something; otherwise both files would be the same one.
    ASSERT_NE(anders, Projekte());
    const QString fremd = Datei(anders, "Haus Meier.cad");
    form->SetProjektDatei(eigen);
    form->SetProjektDatei(fremd);
    EXPECT_EQ(LeseRecentDocs(), (QStringList{fremd, QStringLiteral("Haus Meier.cad")}));

    // The name alone opens the file in the projects folder.
    form->Datei1Click();
    const QList<QAction*> items = Nachher(*form);
    // A separator and two files. The last item is the older entry, stored as a bare name.
    ASSERT_EQ(items.size(), 3);
    items[2]->trigger();
    EXPECT_EQ(geoeffnet, QStringList{eigen});
}

TEST_F(DateiMenue, TheCurrentFileAgainChangesNothing)
{
    auto form = NewForm();
    const QString datei = Datei(tmp.file("kunden"), "a.cad");
    form->SetProjektDatei(datei);
    // Deleting the ini file makes a write visible: if the second call with the same file stored
    // the list again, the file would be back. The changed window title does the same for the
    // caption.
    ASSERT_TRUE(QFile::remove(RecentIniPfad()));
    form->setWindowTitle(QStringLiteral("unverändert"));
    form->SetProjektDatei(datei);
    EXPECT_FALSE(QFileInfo::exists(RecentIniPfad()));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("unverändert"));

    // A file already listed that becomes current again moves to the top.
    const QString b = Datei(tmp.file("kunden"), "b.cad");
    // With b.cad current in between, the next call is a real change again and is not skipped as a
    // repetition.
    form->SetProjektDatei(b);
    form->SetProjektDatei(datei);
    EXPECT_EQ(LeseRecentDocs(), (QStringList{datei, b}));
}

TEST_F(DateiMenue, OpeningTheMenuTwiceListsEachFileOnce)
{
    auto form = NewForm();
    form->Datei1Click();
    EXPECT_TRUE(Nachher(*form).isEmpty()) << "no separator without recent files";

    form->SetProjektDatei(Datei(tmp.file("kunden"), "a.cad"));
    form->SetProjektDatei(Datei(Projekte(), "b.cad"));
    for (int mal = 0; mal < 2; ++mal) {
        // Sent twice, as when the user opens the menu twice. The items of the first round have to
        // be replaced; if they were only added to, the second count would be above three.
        emit form->Datei1->aboutToShow();
        const QList<QAction*> items = Nachher(*form);
        ASSERT_EQ(items.size(), 3) << mal;
        EXPECT_TRUE(items[0]->isSeparator());
        // The file set last comes first. It lies in the projects folder and shows its name alone,
        // while a.cad from elsewhere shows its full path.
        EXPECT_EQ(items[1]->text(), QStringLiteral("b.cad"));
        EXPECT_EQ(items[2]->text(), tmp.file("kunden/a.cad"));
    }
}

TEST_F(DateiMenue, AmpersandInANameShowsAsItselfAndOpensTheRightFile)
{
    auto form = NewForm();
    const QString eigen = Datei(Projekte(), "Meier & Söhne.cad");
    const QString fremd = Datei(tmp.file("K&L"), "&Datei.cad");
    form->SetProjektDatei(eigen);
    form->SetProjektDatei(fremd);
    form->Datei1Click();
    const QList<QAction*> items = Nachher(*form);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[1]->text(), RecentDocCaption(fremd));
    // Qt takes a single ampersand in an action's text as the mark of a shortcut key, so it has to
    // be doubled to be seen.
    EXPECT_TRUE(items[1]->text().contains(QStringLiteral("K&&L/&&Datei.cad")));
    EXPECT_EQ(items[2]->text(), QStringLiteral("Meier && Söhne.cad"));
    items[1]->trigger();
    items[2]->trigger();
    // The path must come from the list and not from the item's text, where the doubled ampersands
    // would name a file that does not exist.
    EXPECT_EQ(geoeffnet, (QStringList{fremd, eigen}));
    EXPECT_TRUE(questions.isEmpty()) << questions.join('|').toStdString();
}

TEST_F(DateiMenue, MissingFileIsReportedAndStaysInTheList)
{
    auto form = NewForm();
    const QString datei = Datei(Projekte(), "weg.cad");
    form->SetProjektDatei(datei);
    // Removed after it was listed, so the menu offers a file that is gone.
    ASSERT_TRUE(QFile::remove(datei));
    form->Datei1Click();
    Nachher(*form).last()->trigger();
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_EQ(questions, QStringList{QStringLiteral("Die Datei ") + datei + QStringLiteral(" wurde nicht gefunden!")});
    // The failed opening does not remove the entry, which is stored by name alone because the file
    // lay in the projects folder.
    EXPECT_EQ(form->RecentDocs, QStringList{QStringLiteral("weg.cad")});
}

TEST_F(DateiMenue, StartFileOfTheCommandLine)
{
    auto form = NewForm();
    const QString cad = Datei(tmp.file("kunden"), "Start.CAD");
    const QString vorgang = Datei(tmp.file("kunden"), "VorgInfo.xml");
    const QString pool = Datei(tmp.file("kunden"), "Dach.pl2");
    // The first argument is the program and the option is passed over. The project file stands
    // there twice but is opened once, and its capital extension is accepted.
    EXPECT_TRUE(form->StartdateiOeffnen({QStringLiteral("prog"), QStringLiteral("--modus"), cad, cad}));
    EXPECT_EQ(geoeffnet, QStringList{cad});
    // The process file ends the start handler and opens nothing.
    EXPECT_TRUE(form->StartdateiOeffnen({QStringLiteral("prog"), vorgang}));
    EXPECT_FALSE(form->StartdateiOeffnen({QStringLiteral("prog"), pool}));
    EXPECT_FALSE(form->StartdateiOeffnen({QStringLiteral("prog"), tmp.file("fehlt.cad")}));
    // Still the one file from the first call: neither the process file, the .pl2 file nor the
    // missing file was opened.
    EXPECT_EQ(geoeffnet.size(), 1);
}

TEST_F(DateiMenue, RecentItemOpensTheSavedProject)
{
    ProjektdateiOeffnenHook = m_altOeffnen; // the real open command
    auto form = NewForm();
    AktuellesProjekt->Name = QStringLiteral("Haus & Hof");
    const QString datei = Projekte() + QStringLiteral("Haus & Hof.cad");
    ASSERT_TRUE(form->CadDateiSchreiben(datei));
    EXPECT_EQ(LeseRecentDocs(), QStringList{QStringLiteral("Haus & Hof.cad")});
    // Clears the current file, so that the click below is a real opening; the file that is already
    // current would count as unchanged.
    form->NeuesProjektanlegen1Click(nullptr);
    EXPECT_TRUE(form->Dateiname.isEmpty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lirbo 8.0"));

    form->Datei1Click();
    Nachher(*form).last()->trigger();
    EXPECT_EQ(form->Dateiname, datei);
    EXPECT_EQ(AktuellesProjekt->Name, QStringLiteral("Haus & Hof"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lirbo 8.0 [") + datei + QStringLiteral("]"));
    // Opening the file again moves its entry and does not add a second one.
    EXPECT_EQ(LeseRecentDocs(), QStringList{QStringLiteral("Haus & Hof.cad")});
}

// The STL options dialog as the user answers it: the factor, then OK.
void BeantworteModellDialog(const QString& faktor, QString* caption)
{
    // Has to be set up before the command runs: the modal dialog blocks the caller, and the
    // dialog's own event loop then runs this timer. The text is copied into the lambda, but
    // caption is a plain pointer, so its target must live until the dialog is answered.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<TSTLOptionsForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        *caption = dialog->windowTitle();
        dialog->edFaktor->setText(faktor);
        dialog->btnOK->click();
    });
}

// The type chosen in the dialog decides the format and the extension: a
// name typed without one, or with another type's, becomes a model of the
// chosen type; the open project keeps its file.
TEST_F(DateiMenue, SavingAsStlOrObjWritesTheModelAndKeepsTheCurrentFile)
{
    auto form = NewForm();
    form->SetProjektDatei(Datei(tmp.file("kunden"), "Haus.cad"));
    AktuellesProjekt->Add(exchangetest::MakeBox(0, 0, 10, 6, 3));
    const QStringList vorher = LeseRecentDocs();
    // Positions in the dialog's list of file types, as the hook sets them in FilterIndex.
    constexpr int StlTyp = 4, ObjTyp = 5;
    struct Fall {
        const char* getippt;
        int typ;
        const char* datei;
        const char* caption;
        const char* anfang;
    };
    // Typed name, chosen type, resulting file, caption and start of the content. "Modell.STL"
    // keeps its capitals because the extension already fits, and "Dachmodell.cad" gives up .cad
    // for .stl because .cad belongs to another type.
    for (const Fall& f : {Fall{"Modell.STL", StlTyp, "Modell.STL", "Speichern als STL", "solid "},
                          Fall{"Modell.obj", ObjTyp, "Modell.obj", "Speichern als OBJ", "# Lirbo OBJ-Export"},
                          Fall{"Dachmodell", ObjTyp, "Dachmodell.obj", "Speichern als OBJ", "# Lirbo OBJ-Export"},
                          Fall{"Dachmodell.cad", StlTyp, "Dachmodell.stl", "Speichern als STL", "solid "},
                          // A dot in the name is no extension: the address keeps its number.
                          Fall{"Bergstr. 12", StlTyp, "Bergstr. 12.stl", "Speichern als STL", "solid "}}) {
        SCOPED_TRACE(f.getippt);
        const QString ziel = tmp.file(QString::fromUtf8(f.datei));
        DateiDialogHook = [&](TDateiDialog& dialog) {
            dialog.FileName = tmp.file(QString::fromUtf8(f.getippt));
            dialog.FilterIndex = f.typ;
            return true;
        };
        QString caption;
        BeantworteModellDialog(QStringLiteral("100"), &caption);
        // The item passed as sender makes the handler ask for a name, although the project already
        // has a file.
        form->Speichern1Click(form->Projektspeichernunter1);
        EXPECT_EQ(caption, QString::fromUtf8(f.caption));
        const QByteArray text = testsupport::ReadFileBytes(ziel);
        EXPECT_TRUE(text.startsWith(f.anfang)) << f.datei;
        // Factor 100: the 10 m side is 100 mm in the model.
        EXPECT_TRUE(text.contains(" 100.000000 ")) << f.datei;
    }
    // The hook refers to locals of this test, so it has to go before they do.
    DateiDialogHook = nullptr;
    // The OBJ export puts its materials beside the model under the same base name.
    EXPECT_TRUE(QFileInfo(tmp.file("Modell.mtl")).isFile());
    EXPECT_TRUE(QFileInfo(tmp.file("Dachmodell.mtl")).isFile());
    // Names that a wrong rule would produce: no extension added, the typed type kept, a second
    // extension appended, or the address cut at its dot.
    for (const char* keine : {"Dachmodell", "Dachmodell.cad", "Dachmodell.zxml", "Dachmodell.obj.cad", "Bergstr.stl"})
        EXPECT_FALSE(QFileInfo::exists(tmp.file(keine))) << keine;
    EXPECT_EQ(form->Dateiname, tmp.file("kunden/Haus.cad"));
    EXPECT_EQ(LeseRecentDocs(), vorher);
}

// "Speichern unter" offers the open file in its folder with its own type,
// whatever type was chosen last; a project without a file offers its name
// in the projects' folder.
TEST_F(DateiMenue, SaveAsOffersTheOpenFileElseTheProjectsName)
{
    auto form = NewForm();
    AktuellesProjekt->Name = QStringLiteral("Haus Müller");
    constexpr int CadTyp = 1, StlTyp = 4;
    // Plays an earlier save as STL. The project without a file keeps this type, while the opened
    // .cad file has to bring its own.
    form->SaveDialog1.FilterIndex = StlTyp;
    QStringList angeboten;
    QList<int> typen;
    DateiDialogHook = [&](TDateiDialog& dialog) {
        // The open file arrives as a full path; a bare name only makes sense together with the
        // folder the dialog starts in.
        angeboten << (dialog.FileName.contains(QLatin1Char('/')) ? dialog.FileName
                                                                 : dialog.InitialDir + QLatin1Char('/') + dialog.FileName);
        typen << dialog.FilterIndex;
        // Cancelling writes nothing, so the project still has no file when the first offer has
        // been recorded.
        return false;
    };
    form->Speichern1Click(form->Projektspeichernunter1);
    const QString offen = Datei(tmp.file("kunden"), "Bergstr. 12.cad");
    form->SetProjektDatei(offen);
    form->Speichern1Click(form->Projektspeichernunter1);
    DateiDialogHook = nullptr;
    EXPECT_EQ(angeboten.join(QLatin1Char('|')).toStdString(),
              (ProjekteOrdner() + QStringLiteral("/Haus Müller|") + offen).toStdString());
    EXPECT_EQ(typen, (QList<int>{StlTyp, CadTyp}));
}

// --- templates -------------------------------------------------------------------------

struct VorlageUmgebung {
    // Sets the switch for as long as the object lives. A null wert removes the variable, which is
    // another case than a value that does not switch it on.
    explicit VorlageUmgebung(const char* wert) : m_alt(qgetenv("LIRBO_VORLAGE"))
    {
        if (wert)
            qputenv("LIRBO_VORLAGE", wert);
        else
            qunsetenv("LIRBO_VORLAGE");
    }
    ~VorlageUmgebung() { qputenv("LIRBO_VORLAGE", m_alt); }
    QByteArray m_alt;
};

TEST_F(DateiMenue, TemplateCommandsAreShownOnlyWhenSwitchedOn)
{
    struct Fall {
        const char* wert;
        bool sichtbar;
    };
    // Upper and lower case make no difference, but the value is not trimmed: "an " with a space
    // leaves the commands hidden.
    for (const Fall& f : {Fall{"an", true}, Fall{"AN", true}, Fall{"aN", true}, Fall{nullptr, false},
                          Fall{"aus", false}, Fall{"an ", false}}) {
        // Declared before the form, so the switch is set while the form is built and stays until
        // the form is gone.
        const VorlageUmgebung env(f.wert);
        auto form = NewForm();
        for (QAction* a : {form->VorlageLaden1, form->VorlageAusblenden1, form->VorlageEntfernen1})
            EXPECT_EQ(a->isVisible(), f.sichtbar) << (f.wert ? f.wert : "(nicht gesetzt)");
        const QList<QAction*> alle = form->Datei1->actions();
        const qsizetype laden = alle.indexOf(form->VorlageLaden1);
        ASSERT_GE(laden, 0);
        // Hidden commands stay in the menu at their places, directly after the open item, so the
        // order holds in both states.
        EXPECT_EQ(alle.value(laden + 1), form->VorlageAusblenden1);
        EXPECT_EQ(alle.value(laden + 2), form->VorlageEntfernen1);
        EXPECT_EQ(laden, alle.indexOf(form->ffnen1) + 1);
    }
}

// Builds a right triangle with legs of 4 and 3. The thinned variant holds the same single triangle
// but claims 250000 in its source file, which leads to the message "1 von 250000".
std::unique_ptr<TVorlage> DreieckVorlage(bool ausgeduennt)
{
    auto v = std::make_unique<TVorlage>();
    v->Punkte = {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}};
    v->Dreiecke = {{0, 1, 2}};
    v->Kanten = {{0, 1}, {1, 2}, {2, 0}};
    v->Max = {4, 3, 0};
    v->Ausgeduennt = ausgeduennt;
    v->DreieckeDatei = ausgeduennt ? 250000 : 1;
    return v;
}

TEST_F(DateiMenue, LoadingHidingAndRemovingATemplate)
{
    const VorlageUmgebung env("an");
    auto form = NewForm();
    QString gefragt;
    // Reads gefragt at the time of the call; it is still empty for the first click, which stands
    // for a cancelled file dialog.
    VorlageDateiDialogHook = [&](QWidget*) { return gefragt; };
    VorlageLadenHook = [](const QString& datei, QWidget*) {
        // Null stands for a cancelled options dialog, which is not an error and brings no message.
        return datei.endsWith(QStringLiteral("abbruch.stl")) ? nullptr : DreieckVorlage(datei.endsWith("duenn.stl"));
    };
    // A cancelled file dialog or options dialog changes nothing.
    form->VorlageLadenClick();
    gefragt = tmp.file("abbruch.stl");
    form->VorlageLadenClick();
    EXPECT_FALSE(VorlageAnzeige);

    gefragt = tmp.file("duenn.stl");
    // Checked beforehand, so that loading has to undo it: a new template is shown even if the
    // previous one was hidden.
    form->VorlageAusblenden1->setChecked(true);
    form->VorlageLadenClick();
    ASSERT_TRUE(VorlageAnzeige);
    EXPECT_TRUE(VorlageAnzeige->Sichtbar);
    EXPECT_FALSE(form->VorlageAusblenden1->isChecked());
    EXPECT_EQ(questions, QStringList{QStringLiteral("Die Vorlage wurde ausgedünnt: 1 von 250000 Dreiecken. Kanten "
                                                    "und Punkte sind dadurch nicht maßgenau.")});

    form->VorlageAusblenden1->trigger();
    EXPECT_FALSE(VorlageAnzeige->Sichtbar);
    EXPECT_TRUE(form->VorlageAusblenden1->isChecked());
    form->VorlageEntfernen1->trigger();
    EXPECT_FALSE(VorlageAnzeige);
    EXPECT_FALSE(form->VorlageAusblenden1->isChecked());
    // Without a template both do nothing and leave the item unchecked.
    form->VorlageAusblenden1->trigger();
    EXPECT_FALSE(form->VorlageAusblenden1->isChecked());
    form->VorlageEntfernen1->trigger();
    // Still just the thinning message: hiding and removing without a template say nothing.
    EXPECT_EQ(questions.size(), 1);

    // The return type is spelled out because a body that only throws would be deduced as void and
    // would not fit the hook.
    VorlageLadenHook = [](const QString&, QWidget*) -> std::unique_ptr<TVorlage> {
        throw EVorlageImport(QStringLiteral("Nur STL- und OBJ-Dateien koennen als Vorlage geladen werden."));
    };
    form->VorlageLadenClick();
    EXPECT_FALSE(VorlageAnzeige);
    ASSERT_EQ(questions.size(), 2);
    // The command catches the import error and shows it. Only the end of the message is compared,
    // which leaves the words before it open.
    EXPECT_TRUE(questions[1].endsWith(QStringLiteral("Nur STL- und OBJ-Dateien koennen als Vorlage geladen werden.")));
}

// --- Cygnicon --------------------------------------------------------------------------

TEST_F(DateiMenue, CygniconButtonOnlyWithAnExistingFolderAndItRewritesTestXml)
{
    UserSettings.poCygnicon = tmp.file("fehlt");
    EXPECT_TRUE(NewForm()->btnCygnicon->isHidden());

    const QString ordner = tmp.file("cygnicon");
    QDir().mkpath(ordner);
    testsupport::WriteFileBytes(ordner + QStringLiteral("/index.html"), "<html></html>");
    UserSettings.poCygnicon = ordner;
    auto form = NewForm();
    // isHidden tells whether the button itself was hidden, so it gives an answer even while the
    // form is not on the screen.
    EXPECT_FALSE(form->btnCygnicon->isHidden());
    AktuellesProjekt->Name = QStringLiteral("Erster");
    form->btnCygnicon->click();
    const QByteArray erst = testsupport::ReadFileBytes(ordner + QStringLiteral("/test.xml"));
    EXPECT_TRUE(erst.contains("<Projekt")) << erst.left(200).toStdString();
    AktuellesProjekt->Name = QStringLiteral("Zweiter");
    form->btnCygnicon->click();
    const QByteArray zweit = testsupport::ReadFileBytes(ordner + QStringLiteral("/test.xml"));
    EXPECT_TRUE(zweit.contains("Zweiter"));
    // The second click replaces the file; an appended project would still contain the first name.
    EXPECT_FALSE(zweit.contains("Erster"));
    // Each of the two clicks opens the page once, as a local file address.
    EXPECT_EQ(urls, (QList<QUrl>{QUrl::fromLocalFile(ordner + QStringLiteral("/index.html")),
                                 QUrl::fromLocalFile(ordner + QStringLiteral("/index.html"))}));
}

} // namespace
