// The insulation launcher: its dialog in this process, and the built
// program in a temporary tree with the real Hubrin or a stand-in as child.
#include "launcher/hauptunit.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

using namespace testsupport;

namespace {

// A root with CAD/ and the launcher's folder four levels below it.
class LauncherBaum {
public:
    // Members are initialised in the order they are declared, and each path builds on an earlier
    // one. tmp must stay first; it is also destroyed last.
    TempFolder tmp;
    QString wurzel = tmp.file(QStringLiteral("Tegmora"));
    QString ordner = wurzel + QStringLiteral("/Schichten/Dach/Waermedaemmung/Dedirevuvor");
    QString hubrin = wurzel + QStringLiteral("/CAD/Hubrin");

    LauncherBaum()
    {
        // mkpath creates missing parents too. No Hubrin is put into CAD here, which the test with
        // the missing program relies on.
        QDir().mkpath(ordner);
        QDir().mkpath(wurzel + QStringLiteral("/CAD"));
    }
    // The key names both the folder and the file: "Isodach" gives Isodach/Isodach.pl2 below the
    // launcher's folder.
    QString Pool(const QString& schluessel) const
    {
        return ordner + QLatin1Char('/') + schluessel + QLatin1Char('/') + schluessel + QStringLiteral(".pl2");
    }
    void PoolAnlegen(const QString& schluessel) const
    {
        QDir().mkpath(QFileInfo(Pool(schluessel)).path());
        WriteFileBytes(Pool(schluessel), "PL2");
    }
    void StandIn(const QByteArray& body) const
    {
        WriteFileBytes(hubrin, "#!/bin/sh\n" + body);
        // The script can only be started with the execute bit, and the file must exist before its
        // permissions can be set.
        QFile(hubrin).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The built launcher copied into the tree (its folder decides where it looks).
    QString Launcher() const
    {
        const QString ziel = ordner + QStringLiteral("/Dedirevuvor");
        // QFile::copy does not overwrite an existing file, so later calls return the first copy.
        if (!QFileInfo::exists(ziel))
            QFile::copy(QStringLiteral(HUBRIN_LAUNCHER_FILE), ziel);
        return ziel;
    }
};

bool IstRot(QRgb c)
{
    // The limits leave room for blended edge pixels. White fails on green and blue.
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}

TEST(LauncherLogo, ASmallLogoGetsACircleOfRadiusFifteenAboutItsCentreAndABar)
{
    QImage logo(150, 62, QImage::Format_RGB32);
    logo.fill(Qt::white);
    const QImage bild = Durchstreichen(logo);
    ASSERT_EQ(bild.size(), QSize(150, 62));
    // The ring at radius 15 about (75, 31), the bar from upper left to lower right.
    for (const QPoint p : {QPoint(60, 31), QPoint(90, 31), QPoint(75, 16), QPoint(75, 46), QPoint(75, 31),
                           QPoint(68, 24), QPoint(82, 38)})
        EXPECT_TRUE(IstRot(bild.pixel(p))) << p.x() << "," << p.y();
    // (83, 23) and (67, 39) lie inside the ring on the other diagonal, about 11 pixels from the
    // centre, so a second bar would colour them. The remaining points lie outside the ring.
    for (const QPoint p : {QPoint(83, 23), QPoint(67, 39), QPoint(55, 31), QPoint(95, 31), QPoint(75, 10),
                           QPoint(75, 52), QPoint(5, 5)})
        EXPECT_EQ(bild.pixel(p), qRgb(255, 255, 255)) << p.x() << "," << p.y();
    // A wide logo: a quarter of its height.
    const QImage breit = Durchstreichen(HerstellerLogo(Hersteller()[0]));
    EXPECT_TRUE(IstRot(breit.pixel(150 - 15, 30)));
    EXPECT_TRUE(IstRot(breit.pixel(150 + 15, 30)));
}

class LauncherForm : public ::testing::Test {
protected:
    LauncherBaum baum;
    QStringList fehler;
    QList<int> beendet;
    // The original hooks are saved while the fixture is constructed, before SetUp() replaces them.
    // Saving them any later would store the test's own lambdas.
    std::function<void(QWidget*, const QString&)> m_alterFehler = TForm1::FehlerAnzeigen;
    std::function<void(int)> m_altesBeenden = TForm1::Beenden;

    void SetUp() override
    {
        // The hooks are static and shared by all forms. Here they record the error text or exit
        // code instead of acting on it, so a test can go on after a failed start.
        TForm1::FehlerAnzeigen = [this](QWidget*, const QString& text) { fehler << text; };
        TForm1::Beenden = [this](int code) { beendet << code; };
    }
    void TearDown() override
    {
        // The lambdas hold a pointer to this fixture, so they must be gone before it is destroyed.
        TForm1::FehlerAnzeigen = m_alterFehler;
        TForm1::Beenden = m_altesBeenden;
    }
};

TEST_F(LauncherForm, WithAllPoolsMissingTheFourLogosAreCrossedOutAndOnlyClosingWorks)
{
    TForm1 form(baum.ordner);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Dachdämmung Dedirevuvor"));
    EXPECT_EQ(form.size(), QSize(792, 317));
    EXPECT_EQ(form.y(), 0);
    for (int i = 0; i < 4; ++i) {
        TBild* bild = form.Bild(i);
        ASSERT_TRUE(bild);
        EXPECT_FALSE(bild->isEnabled()) << i;
        EXPECT_EQ(bild->toolTip(), Hersteller()[i].Schluessel + QStringLiteral(" (nicht verfügbar)"));
        EXPECT_EQ(bild->size(), Hersteller()[i].Groesse);
    }
    // (60, 31) is the leftmost point of the ring on a logo centred at (75, 31), as in the logo
    // test above.
    EXPECT_TRUE(IstRot(form.Bild(1)->pixmap().toImage().pixel(60, 31)));
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->isEnabled());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the visibility can be checked at once
    // without running an event loop.
    QApplication::sendEvent(&form, &esc);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(LauncherForm, AnInstalledPoolKeepsItsLogoAndAMissingHubrinShowsTheCommandAndTheReason)
{
    baum.PoolAnlegen(QStringLiteral("Polytherm Nord"));
    // The folder is passed with a trailing slash here. The path to Hubrin, four levels up and then
    // into CAD, must come out the same.
    TForm1 form(baum.ordner + QLatin1Char('/'));
    form.show();
    TBild* bild = form.Bild(0);
    ASSERT_TRUE(bild->isEnabled());
    EXPECT_EQ(bild->toolTip(), QStringLiteral("Polytherm Nord"));
    EXPECT_FALSE(form.Bild(1)->isEnabled());
    EXPECT_EQ(form.Hauptprogramm(), baum.hubrin);
    bild->Klick();
    ASSERT_EQ(fehler.size(), 1);
    // The message starts with the command line, program and pool each in quotes because the pool's
    // path contains a blank. A carriage return separates it from the reason.
    const QString befehl = QLatin1Char('"') + baum.hubrin + QStringLiteral("\" \"") + baum.Pool("Polytherm Nord")
                           + QStringLiteral("\"\r");
    EXPECT_TRUE(fehler[0].startsWith(befehl)) << fehler[0].toStdString();
    // The wording of the reason depends on the system, so only its presence is checked.
    EXPECT_GT(fehler[0].size(), befehl.size()) << "the system's reason";
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(beendet.isEmpty());
}

TEST_F(LauncherForm, TheBuildsDataTreeShipsPoolsForTwoMakers)
{
    // This form looks at the folder of the built launcher, not at the temporary tree. The result
    // depends on the pools and the program that the build has placed around it.
    TForm1 form(QFileInfo(QStringLiteral(HUBRIN_LAUNCHER_FILE)).path());
    form.show();
    EXPECT_TRUE(form.Bild(0)->isEnabled());
    EXPECT_TRUE(form.Bild(1)->isEnabled());
    EXPECT_FALSE(form.Bild(2)->isEnabled());
    EXPECT_FALSE(form.Bild(3)->isEnabled());
    EXPECT_TRUE(QFileInfo(form.Hauptprogramm()).isExecutable()) << form.Hauptprogramm().toStdString();
}

// Runs the built launcher in the tree choosing the maker; its exit code.
int LauncherLauf(const LauncherBaum& baum, const QString& schluessel, QProcess& launcher)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable makes the choice that a click on a logo would make; the offscreen platform lets
    // the dialog run without a display.
    env.insert(QStringLiteral("DEDIREVUVOR_WAHL"), schluessel);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    launcher.setProcessEnvironment(env);
    launcher.setProcessChannelMode(QProcess::ForwardedChannels);
    launcher.start(baum.Launcher(), {});
    // 0 means that the launcher has started, -1 that it did not within ten seconds. The caller
    // owns the process, waits for its end and reads the real exit code from it.
    return launcher.waitForStarted(10000) ? 0 : -1;
}

TEST(LauncherProgramm, TheLauncherEndsWithTheExitCodeOfItsChild)
{
    LauncherBaum baum;
    baum.PoolAnlegen(QStringLiteral("Polytherm Nord"));
    baum.StandIn("printf '%s\\n' \"$0\" \"$#\" \"$1\" > \"$(dirname \"$0\")/aufruf.txt\"\nexit 3\n");
    QProcess launcher;
    ASSERT_EQ(LauncherLauf(baum, QStringLiteral("Polytherm Nord"), launcher), 0);
    ASSERT_TRUE(launcher.waitForFinished(30000));
    EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
    // 3 differs from success and from the 1 reported for a killed child, so it can only have been
    // passed on from the script.
    EXPECT_EQ(launcher.exitCode(), 3);
    EXPECT_EQ(QString::fromUtf8(ReadFileBytes(baum.wurzel + QStringLiteral("/CAD/aufruf.txt"))),
              baum.hubrin + QStringLiteral("\n1\n") + baum.Pool(QStringLiteral("Polytherm Nord")) + QLatin1Char('\n'));
}

// The child of a process, once it has one.
qint64 KindVon(qint64 eltern, int wartenMs)
{
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < wartenMs) {
        for (const QString& eintrag : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool zahl = false;
            const qint64 pid = eintrag.toLongLong(&zahl);
            // /proc also lists names such as "self" and "sys", which are no process numbers.
            if (!zahl)
                continue;
            const QByteArray stat = ReadFileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
            // "pid (name) state ppid ...": the name may hold blanks and brackets.
            const QList<QByteArray> teile = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
            // For "812 (a b) S 640 ..." the text after the last bracket splits into "S", "640" and
            // so on, so index 1 is the parent. If the process has ended and the read gives
            // nothing, there is one empty part, which the size check skips.
            if (teile.size() > 1 && teile[1].toLongLong() == eltern)
                return pid;
        }
        QThread::msleep(50);
    }
    // 0 stands for no child found in time; callers must check for it before using the number.
    return 0;
}

TEST(LauncherProgramm, TheRealHubrinGetsThePoolAsItsOneArgumentAndTheLauncherEndsWithIt)
{
    LauncherBaum baum;
    baum.PoolAnlegen(QStringLiteral("Isodach"));
    // A link keeps the real program in its build folder while the launcher finds it in the tree.
    // The command line then shows the link's path, whereas /proc's exe entry shows the resolved
    // target.
    ASSERT_TRUE(QFile::link(QStringLiteral(HUBRIN_PROGRAM_FILE), baum.hubrin));
    QProcess launcher;
    ASSERT_EQ(LauncherLauf(baum, QStringLiteral("Isodach"), launcher), 0);
    const qint64 kind = KindVon(launcher.processId(), 20000);
    ASSERT_GT(kind, 0);
    // Give the program a moment to be running, then look at it.
    QThread::msleep(300);
    // Until the new program has replaced it, a freshly forked child still shows the launcher's
    // command line, hence the pause before this read.
    const QList<QByteArray> argumente = ReadFileBytes(QStringLiteral("/proc/%1/cmdline").arg(kind)).split('\0');
    ASSERT_GE(argumente.size(), 2);
    EXPECT_EQ(QString::fromLocal8Bit(argumente[0]), baum.hubrin);
    EXPECT_EQ(QString::fromLocal8Bit(argumente[1]), baum.Pool(QStringLiteral("Isodach")));
    // Each argument in cmdline ends with a zero byte, so two arguments split into three parts, the
    // last one empty. Any further part would be an extra argument.
    EXPECT_TRUE(argumente.size() == 2 || (argumente.size() == 3 && argumente[2].isEmpty()));
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/exe").arg(kind)).symLinkTarget(),
              QFileInfo(QStringLiteral(HUBRIN_PROGRAM_FILE)).canonicalFilePath());
    ::kill(pid_t(kind), SIGKILL);
    ASSERT_TRUE(launcher.waitForFinished(30000));
    EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
    // A child killed by a signal has no exit code of its own; the launcher still ends normally and
    // reports 1.
    EXPECT_EQ(launcher.exitCode(), 1);
}

} // namespace
