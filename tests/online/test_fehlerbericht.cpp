// The crash report: program errors and runs that left their marker behind.
#include "ServiceTestSupport.h"
#include "foundation/Logfile.h"
#include "foundation/SysUtils.h"
#include "foundation/platformDebug.h"
#include "foundation/platformProzess.h"
#include "online/FehlerberichtU.h"
#include "online/Rueckmeldung.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// One report as the hook received it: subject, text and the paths of the attached files.
struct TGezeigt {
    QString Betreff;
    QString Text;
    QStringList Dateien;
};

// Puts a hook in place of the report window and collects what it would have shown. The hooks, the
// error count and the marker belong to the whole process, so each test starts and ends with a
// reset.
class FehlerberichtTest : public ::testing::Test {
protected:
    TempFolder tmp;
    QList<TGezeigt> gezeigt;
    QString projekt = tmp.file(QStringLiteral("Haus Meier.cad"));

    void SetUp() override
    {
        // The errors already reported are remembered beyond one test. Without the reset, the limit
        // of three would carry over into the next one.
        ResetFehlerbericht();
        // The hook holds a pointer to this fixture, so TearDown has to clear it before the fixture
        // is gone.
        ShowFehlerMeldenHook = [this](const QString& b, const QString& t, const QStringList& d) {
            gezeigt << TGezeigt{b, t, d};
        };
        OnProjektstandSpeichern = nullptr;
        OnProjektstandSichern = nullptr;
        WriteFileBytes(projekt, "CAD-Projekt");
        // Tests look for this line later to show that an attached log is the one of this run.
        WriteLog(QStringLiteral("eine Zeile des Laufs"), llInfo);
    }
    void TearDown() override
    {
        ShowFehlerMeldenHook = nullptr;
        OnProjektstandSpeichern = nullptr;
        OnProjektstandSichern = nullptr;
        ResetFehlerbericht();
    }
    // Reports and kept project states are queued in the event loop. One pass brings them out, so
    // tests call this before they check.
    static void Schleife() { QCoreApplication::processEvents(); }
    static void Marker(const QByteArray& inhalt) { WriteFileBytes(GetLaufmarkerPfad(), inhalt); }
    static QStringList MarkerZeilen()
    {
        // Every line of the marker ends in \r\n, so the split yields one empty element more than
        // there are lines.
        return QString::fromUtf8(ReadFileBytes(GetLaufmarkerPfad())).split(QStringLiteral("\r\n"));
    }
};

TEST_F(FehlerberichtTest, AtMostThreeDistinctErrorsPerRunAndNoneWhileOneIsQueued)
{
    ReportProgrammfehler(QStringLiteral("ffnen1Click"), EConvertError(QStringLiteral("'x' ist keine Zahl")));
    // Queued, not shown inside the handler; a second error meanwhile is dropped
    // and not counted.
    ReportProgrammfehler(QStringLiteral("Speichern1Click"), EInOutError(QStringLiteral("voll")));
    EXPECT_TRUE(gezeigt.isEmpty());
    Schleife();
    ASSERT_EQ(gezeigt.size(), 1);
    // The subject names the class of the error and the place, here that of the first error and not
    // of the dropped one.
    EXPECT_EQ(gezeigt[0].Betreff, QStringLiteral("Programmfehler: EConvertError in ffnen1Click"));

    // The place differs, but class and message are those of the first error.
    ReportProgrammfehler(QStringLiteral("anderswo"), EConvertError(QStringLiteral("'x' ist keine Zahl")));
    Schleife();
    EXPECT_EQ(gezeigt.size(), 1); // the same class and message count once
    // "voll" was dropped before without being counted, so it now becomes the second report and
    // "zu" the third. "noch eins" is over the limit and is not shown.
    for (const char* meldung : {"voll", "zu", "noch eins"}) {
        ReportProgrammfehler(QStringLiteral("Speichern1Click"), EInOutError(QString::fromLatin1(meldung)));
        Schleife();
    }
    ASSERT_EQ(gezeigt.size(), 3);
    EXPECT_TRUE(gezeigt[1].Text.contains(QStringLiteral("Fehler: EInOutError: voll\r\n")));
    EXPECT_TRUE(gezeigt[2].Text.contains(QStringLiteral("Fehler: EInOutError: zu\r\n")));
}

TEST_F(FehlerberichtTest, AProgramErrorCarriesTheLogAndTheProjectState)
{
    // The project named in the marker is the one the report's text gives after "Projekt: ".
    SetLaufmarkerProjekt(projekt);
    // The hook receives the path inside the report folder. By returning true it says that the
    // project state there is complete and may be attached.
    OnProjektstandSpeichern = [](const QString& pfad) {
        WriteFileBytes(pfad, "<Projekt/>");
        return true;
    };
    // The long place shows the difference between subject and text: the subject is cut to 120
    // characters, the text keeps all 200 letters.
    const QString ort = QStringLiteral("unbehandelt (") + QString(200, QLatin1Char('Q')) + QStringLiteral(")");
    ReportProgrammfehler(ort, EOSError(QStringLiteral("Zugriff auf 0")));
    Schleife();
    ASSERT_EQ(gezeigt.size(), 1);
    const TGezeigt& g = gezeigt[0];
    EXPECT_EQ(g.Betreff.size(), 120);
    EXPECT_TRUE(g.Betreff.startsWith(QStringLiteral("Programmfehler: EOSError in unbehandelt (QQQ")));
    EXPECT_TRUE(g.Text.startsWith(QStringLiteral("In Lirbo ist ein Fehler aufgetreten.\r\nBitte beschreibe kurz, was "
                                                 "Du gerade getan hast:\r\n\r\n\r\n--- Technische Angaben (bitte "
                                                 "stehen lassen) ---\r\nZeit: ")));
    EXPECT_TRUE(g.Text.contains(QStringLiteral("\r\nProgramm: Lirbo 8.0, erstellt ")));
    EXPECT_TRUE(g.Text.endsWith(QStringLiteral("Stelle: ") + ort + QStringLiteral("\r\nFehler: EOSError: "
                                                                                 "Zugriff auf 0\r\nProjekt: ")
                                + projekt + QStringLiteral("\r\n(Aufrufkette im angehängten Protokoll)")));
    EXPECT_FALSE(g.Text.contains(QStringLiteral("Adresse:")));

    ASSERT_EQ(g.Dateien.size(), 2);
    // The log comes first in the list, so its path gives the folder made for this one report.
    const QFileInfo ordner(QFileInfo(g.Dateien[0]).path());
    EXPECT_EQ(ordner.dir().absolutePath(), QDir(FehlerberichtOrdnerBasis()).absolutePath());
    // The name is made of date, time and three more digits, for example 20261201_080000_123.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}_\\d{6}_\\d{3}$")).match(ordner.fileName()).hasMatch());
    // The mask covers the rights of the group and of others. None may be set, because the folder
    // holds the log and the user's project.
    EXPECT_EQ(QFile::permissions(ordner.filePath()) & 0x0077, QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(g.Dateien[0]).fileName(), QFileInfo(LogFilePath()).fileName());
    EXPECT_TRUE(ReadFileBytes(g.Dateien[0]).contains("eine Zeile des Laufs"));
    EXPECT_EQ(QFileInfo(g.Dateien[1]).fileName(), QStringLiteral("Projektstand.zxml"));
    EXPECT_EQ(ReadFileBytes(g.Dateien[1]), "<Projekt/>");
}

TEST_F(FehlerberichtTest, WithoutAProjectTheLastOpenedFileIsAttached)
{
    SetLaufmarkerProjekt(projekt);
    // Saving the state fails in two ways, once by returning false and once by an exception. In
    // both the report must still appear, with the project file in place of the state.
    for (const bool wirft : {false, true}) {
        // Both rounds report the same class and message, so without the reset the second would
        // count as a repetition and show nothing.
        ResetFehlerbericht();
        SetLaufmarkerProjekt(projekt);
        OnProjektstandSpeichern = [wirft](const QString& pfad) {
            // Something is written before the failure, so that the check below can show that the
            // unfinished file is removed.
            WriteFileBytes(pfad, "halb");
            if (wirft)
                throw EFCreateError(QStringLiteral("kein Platz"));
            return false;
        };
        gezeigt.clear();
        ReportProgrammfehler(QStringLiteral("ffnen1Click"), Exception(QStringLiteral("x")));
        Schleife();
        ASSERT_EQ(gezeigt.size(), 1);
        ASSERT_EQ(gezeigt[0].Dateien.size(), 2);
        EXPECT_EQ(QFileInfo(gezeigt[0].Dateien[1]).fileName(), QStringLiteral("Haus Meier.cad"));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(gezeigt[0].Dateien[1]).path() + QStringLiteral("/Projektstand.zxml")));
    }
}

// A process that ended: its id names no live run.
qint64 BeendeterProzess()
{
    // The child leaves with _exit, which skips the exit handlers and buffers it shares with the
    // test program.
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    // Until it is waited for, an ended child stays in the process table and its id still exists.
    waitpid(pid, nullptr, 0);
    return pid;
}

TEST_F(FehlerberichtTest, AMarkerOfAnEndedRunIsReportedWithItsProjectAndLog)
{
    WriteFileBytes(PreviousLogFilePath(), "Zeile des vorigen Laufs\r\n");
    // Four markers that stand for an ended run: the id of a dead process, a text in place of the
    // id, the id of this process, and an empty file. Lines that are missing give empty entries in
    // the report.
    const struct {
        QByteArray marker;
        bool mitProjekt;
        const char* gestartet;
    } faelle[] = {
        {QByteArray::number(BeendeterProzess()) + "\r\n2026-12-01 08:00:00\r\n" + projekt.toUtf8() + "\r\n", true,
         "2026-12-01 08:00:00"},
        {"kein Prozess\r\n2026-12-01 08:00:00\r\n" + projekt.toUtf8() + "\r\n", true, "2026-12-01 08:00:00"},
        {QByteArray::number(AktuelleProzessId()) + "\r\n", false, ""}, // the own id is stale
        {"", false, ""},
    };
    for (const auto& f : faelle) {
        // The four reports follow each other without a reset, so the limit for program errors does
        // not hold them back.
        gezeigt.clear();
        Marker(f.marker);
        // The check reads the marker, queues the report and then writes a marker of its own, which
        // is why each round sets a new one first.
        PruefeVorigenLauf();
        Schleife();
        ASSERT_EQ(gezeigt.size(), 1) << f.marker.constData();
        const TGezeigt& g = gezeigt[0];
        EXPECT_EQ(g.Betreff, QStringLiteral("Programm nicht ordnungsgemäß beendet (Absturz oder Hängen)"));
        EXPECT_TRUE(g.Text.startsWith(QStringLiteral("Lirbo wurde beim letzten Mal nicht ordnungsgemäß beendet "
                                                     "(Absturz oder Hängen).\r\n")));
        EXPECT_TRUE(g.Text.endsWith(QStringLiteral("Voriger Lauf gestartet: ") + QString::fromLatin1(f.gestartet)
                                    + QStringLiteral("\r\nVoriges Projekt: ") + (f.mitProjekt ? projekt : QString())
                                    + QStringLiteral("\r\n(Protokoll des vorigen Laufs angehängt)")))
            << g.Text.toStdString();
        // The log of the previous run is attached each time, the project file only when the marker
        // names one.
        ASSERT_EQ(g.Dateien.size(), f.mitProjekt ? 2 : 1);
        EXPECT_EQ(ReadFileBytes(g.Dateien[0]), "Zeile des vorigen Laufs\r\n");
        // The marker now names this run.
        EXPECT_EQ(MarkerZeilen().value(0), QString::number(AktuelleProzessId()));
    }
}

// A run that ended badly reports the project as it was open: what changed
// after the last open or save is kept beside the marker after each change,
// and the next start attaches that state, not the older file.
TEST_F(FehlerberichtTest, AnEndedRunReportsTheProjectAsItWasOpenWithItsUnsavedChanges)
{
    QFile::remove(GetLaufmarkerPfad());
    QByteArray stand = "Stand 1";
    // The hook refers to stand, so each writing takes the value it has at that moment.
    OnProjektstandSichern = [&stand](const QString& pfad) {
        WriteFileBytes(pfad, stand);
        return true;
    };
    // The path depends on the process id, which lets the next start find the state that belongs to
    // the marker's run.
    const QString eigener = ProjektstandPfad(AktuelleProzessId());
    // This run: kept after a change, dropped by a save and by a clean close.
    PruefeVorigenLauf();
    // The marker has to exist by now, since without one no state is kept, as shown further down.
    SetLaufmarkerProjekt(projekt);
    ProjektstandVormerken();
    EXPECT_FALSE(QFileInfo::exists(eigener)) << "written once the change is done";
    Schleife();
    EXPECT_EQ(ReadFileBytes(eigener), "Stand 1");
    stand = "Stand 2";
    // Two changes before the loop runs; the state kept afterwards is the newest one.
    ProjektstandVormerken();
    ProjektstandVormerken();
    Schleife();
    EXPECT_EQ(ReadFileBytes(eigener), "Stand 2");
    // Naming the project again is what an open or a save does. The file is then up to date, so the
    // kept state is dropped.
    SetLaufmarkerProjekt(projekt);
    EXPECT_FALSE(QFileInfo::exists(eigener));
    ProjektstandVormerken();
    Schleife();
    RemoveLaufmarker();
    EXPECT_FALSE(QFileInfo::exists(eigener));
    // Without a marker (a test, a command-line export) nothing is kept.
    ProjektstandVormerken();
    Schleife();
    EXPECT_FALSE(QFileInfo::exists(eigener));
    // From here on the states are written by hand, and this run must not add one.
    OnProjektstandSichern = nullptr;

    // An ended run with unsaved changes, and one without.
    WriteFileBytes(PreviousLogFilePath(), "Zeile des vorigen Laufs\r\n");
    for (const bool ungespeichert : {true, false}) {
        gezeigt.clear();
        // A new ended process for each round gives a new path, so the second round finds no state
        // from the first.
        const qint64 pid = BeendeterProzess();
        if (ungespeichert) {
            QDir().mkpath(QFileInfo(ProjektstandPfad(pid)).path());
            WriteFileBytes(ProjektstandPfad(pid), "ungespeicherter Stand");
        }
        Marker(QByteArray::number(pid) + "\r\n2026-12-01 08:00:00\r\n" + projekt.toUtf8() + "\r\n");
        PruefeVorigenLauf();
        Schleife();
        ASSERT_EQ(gezeigt.size(), 1);
        ASSERT_EQ(gezeigt[0].Dateien.size(), 2);
        // The content tells the two apart: the kept state goes before the project file, and
        // without one the file itself is attached.
        EXPECT_EQ(ReadFileBytes(gezeigt[0].Dateien[1]), ungespeichert ? "ungespeicherter Stand" : "CAD-Projekt");
        EXPECT_FALSE(QFileInfo::exists(ProjektstandPfad(pid))) << "taken into the report";
        RemoveLaufmarker();
    }
}

TEST_F(FehlerberichtTest, ALiveRunOfThisProgramIsNotReportedAndItsMarkerIsTakenOver)
{
    // The child is a copy of this test program, so it counts as another live run of it. pause()
    // holds it until a signal comes.
    const pid_t lebt = fork();
    if (lebt == 0) {
        pause();
        _exit(0);
    }
    // A live process of another program, as found when the system has given an old id away again.
    QProcess fremd;
    fremd.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(fremd.waitForStarted());

    EXPECT_TRUE(IsProzessAktiv(lebt));
    EXPECT_FALSE(IsProzessAktiv(fremd.processId())); // a reused id of another program
    // A marker with the own id can only stem from an earlier run with the same number, so this
    // process does not count as the other one.
    EXPECT_FALSE(IsProzessAktiv(AktuelleProzessId()));
    // Zero and negative numbers name no single process and must not be taken for a live run.
    EXPECT_FALSE(IsProzessAktiv(0));
    EXPECT_FALSE(IsProzessAktiv(-5));

    // The project line is empty, but the live id alone decides that nothing is reported.
    Marker(QByteArray::number(lebt) + "\r\n2026-12-01 08:00:00\r\n\r\n");
    PruefeVorigenLauf();
    Schleife();
    EXPECT_TRUE(gezeigt.isEmpty());
    EXPECT_EQ(MarkerZeilen().value(0), QString::number(AktuelleProzessId()));

    // The same check with the id of "sleep" does report, because that process is not this program.
    Marker(QByteArray::number(fremd.processId()) + "\r\n");
    PruefeVorigenLauf();
    Schleife();
    EXPECT_EQ(gezeigt.size(), 1);

    // The child would wait without end, so it is killed and then waited for, which clears its
    // entry from the process table.
    kill(lebt, SIGKILL);
    waitpid(lebt, nullptr, 0);
    fremd.kill();
    fremd.waitForFinished();
}

TEST_F(FehlerberichtTest, OpenAndSaveRewriteTheMarkerAndACleanCloseRemovesIt)
{
    QFile::remove(GetLaufmarkerPfad());
    SetLaufmarkerProjekt(projekt);
    EXPECT_FALSE(QFileInfo::exists(GetLaufmarkerPfad())); // no marker is made here
    PruefeVorigenLauf();
    Schleife();
    EXPECT_TRUE(gezeigt.isEmpty());
    QStringList zeilen = MarkerZeilen();
    // Id, start time and project, and the empty rest after the last line end.
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_EQ(zeilen[0], QString::number(AktuelleProzessId()));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(zeilen[1]).hasMatch());
    // The project was set before there was a marker. It was remembered and is written once the
    // check creates one.
    EXPECT_EQ(zeilen[2], projekt);
    SetLaufmarkerProjekt(tmp.file(QStringLiteral("neu.cad")));
    EXPECT_EQ(MarkerZeilen().value(2), tmp.file(QStringLiteral("neu.cad")));

    RemoveLaufmarker();
    EXPECT_FALSE(QFileInfo::exists(GetLaufmarkerPfad()));
    // Without a marker the previous run counts as closed properly, so there is no report.
    PruefeVorigenLauf();
    Schleife();
    EXPECT_TRUE(gezeigt.isEmpty());

    // A marker another instance took over stays with it.
    Marker("1\r\n");
    // The marker now holds the id 1, which is not that of this process, so the removal leaves it
    // in place.
    RemoveLaufmarker();
    EXPECT_TRUE(QFileInfo::exists(GetLaufmarkerPfad()));
}

TEST_F(FehlerberichtTest, ARunEndedByASignalIsReportedAtTheNextStartWithItsLog)
{
    // Installed before the fork, so that the child inherits both the handler and the log it writes
    // to.
    InstallFatalSignalLog(LogFilePath());
    const pid_t lauf = fork();
    if (lauf == 0) {
        // A core size of zero keeps the intended crash from leaving a memory dump.
        const rlimit keinAbbild{0, 0};
        setrlimit(RLIMIT_CORE, &keinAbbild);
        raise(SIGSEGV);
        // Reached only if the signal did not end the child. The exit would then be a normal one,
        // and the check of the status fails.
        _exit(0);
    }
    // Written by the parent with the child's id, as if the child had been the run that left its
    // marker.
    Marker(QByteArray::number(lauf) + "\r\n2026-12-01 08:00:00\r\n" + projekt.toUtf8() + "\r\n");
    int status = 0;
    waitpid(lauf, &status, 0);
    // The handler may write its log line, but the process must still end by the signal.
    ASSERT_TRUE(WIFSIGNALED(status));
    // The next start keeps that log as the previous one.
    QFile::remove(PreviousLogFilePath());
    ASSERT_TRUE(QFile::rename(LogFilePath(), PreviousLogFilePath()));
    // The new run begins with an empty log, so the lines found below can only come from the
    // previous one.
    WriteFileBytes(LogFilePath(), "");
    PruefeVorigenLauf();
    Schleife();
    ASSERT_EQ(gezeigt.size(), 1);
    ASSERT_EQ(gezeigt[0].Dateien.size(), 2);
    // The log must have both the line from before the crash and the entry the signal handler
    // wrote.
    const QByteArray log = ReadFileBytes(gezeigt[0].Dateien[0]);
    EXPECT_TRUE(log.contains("eine Zeile des Laufs"));
    EXPECT_TRUE(log.contains("unhandled external Exception")) << log.constData();
    EXPECT_EQ(QFileInfo(gezeigt[0].Dateien[1]).fileName(), QStringLiteral("Haus Meier.cad"));
}

// The record sent with a report reaches neither the log nor the report.
class RegistrierungImBericht : public FehlerberichtTest, public ServiceHostTest {};

TEST_F(RegistrierungImBericht, TheRecordIsInNoLogLineAndNoReportFile)
{
    // Both base classes have a member tmp, so the name has to be qualified. The log gets a folder
    // whose files can all be searched at the end.
    SetLogFilePath(ServiceHostTest::tmp.file(QStringLiteral("lauf.log")));
    WriteFileBytes(LogFilePath(), "");
    // The first failure is an error status with a body that is no JSON.
    server.handler = [](const HttpRequest&) { return Json(500, "<html>"); };
    std::optional<TJson> antwort;
    QString fehler;
    ServicePost(QStringLiteral("/api/rueckmeldung"), TJson::object(), antwort, fehler, 5000);
    TOnlineEinstellungen s = OnlineSettings();
    // The second failure is a host that is not the test server, so the server still counts one
    // request afterwards.
    s.ServiceHost = QStringLiteral("127.0.0.1:1");
    SetOnlineSettings(s);
    ServicePost(QStringLiteral("/api/rueckmeldung"), TJson::object(), antwort, fehler, 3000);
    ASSERT_EQ(server.requests.size(), 1);
    // Shows that the record really was sent. Otherwise its absence from the log and the report
    // would prove nothing.
    ASSERT_TRUE(server.requests[0].body.contains(kTestRegistrierung));

    // The error text of the failed call becomes the reported error, so a record inside it would
    // show up in the report.
    ReportProgrammfehler(QStringLiteral("Senden"), Exception(fehler));
    Schleife();
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_FALSE(gezeigt[0].Text.contains(QString::fromLatin1(kTestRegistrierung)));
    // An empty log would pass the search below without having been tested.
    EXPECT_FALSE(ReadFileBytes(LogFilePath()).isEmpty());
    for (const QString& ordner : {QFileInfo(LogFilePath()).path(), FehlerberichtOrdnerBasis()}) {
        // Goes through all subfolders, as each report has a folder of its own below the common
        // one.
        QDirIterator it(ordner, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString datei = it.next();
            // The registration file is where the record belongs, so it is left out of the search.
            if (datei != OnlineSettings().RegistrierungsDatei) {
                EXPECT_FALSE(ReadFileBytes(datei).contains(kTestRegistrierung)) << datei.toStdString();
            }
        }
    }
}

} // namespace
