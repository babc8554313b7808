// The export mode of the program itself: started without a display, it
// writes the file and ends, or leaves one error line and exit code 2.
#include "../exchange/ExchangeTestSupport.h"
#include "app/Kommandozeile.h"
#include "project/CadDatei.h"
#include "project/ProjektXML.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Outcome of one program run. The defaults describe a run that did not end, so code says something
// only once beendet is true.
struct Lauf {
    bool beendet = false;
    int code = -1;
    QString ausgabe;
};

// Runs the real program as a process of its own and judges it by its exit code and the files it
// leaves. Starte prepares the surroundings and waits for the end, and ZweiHaeuser supplies the
// bytes of a valid project file, which tests write out or damage on purpose.
class ExportProgramm : public cadtest::CadFixture {
protected:
    // The program with a private home and no display of any kind.
    Lauf Starte(const QStringList& argumente)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes too: a platform set for the test run would hide that the program
        // cannot manage without a display by itself.
        for (const char* weg : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(weg));
        const QString home = tmp.file(QStringLiteral("home"));
        QDir().mkpath(home);
        // Home and the XDG folders lie in the temporary folder, so the user's settings do not
        // influence the run and it leaves nothing behind there.
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/state"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(tmp.path());
        // Standard output and error output arrive together in ausgabe, which the tests print when
        // an expectation fails.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(HUBRIN_PROGRAMM), argumente);
        Lauf lauf;
        // A dialog would wait for ever: the run must end by itself.
        lauf.beendet = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit;
        // Reached after two minutes without an end, but also after a crash or a failed start,
        // where there is nothing left to kill.
        if (!lauf.beendet)
            p.kill();
        // Waits for the killed process as well, so that exit code and output are final when they
        // are read. After a normal end it returns at once.
        p.waitForFinished();
        lauf.code = p.exitCode();
        lauf.ausgabe = QString::fromUtf8(p.readAll());
        return lauf;
    }
    QString Datei(const char* name) const { return tmp.file(QString::fromUtf8(name)); }
    // The project file of two box buildings of five areas each.
    QByteArray ZweiHaeuser()
    {
        TProjekt projekt;
        for (TDach* haus : {exchangetest::MakeBox(0, 0, 10, 6, 3), exchangetest::MakeBox(20, 0, 4, 4, 2)}) {
            haus->SaveOriginalFlaechen(); // the file keeps the original areas
            projekt.Add(haus);
        }
        return BaueCadDatei(projekt);
    }
};

// Counts each triangle once: the closing "endfacet" line does not contain the searched text.
int Facetten(const QByteArray& stl)
{
    return int(stl.count("facet normal "));
}

// A model without triangles is still a complete STL file. It is compared byte for byte, so the
// CRLF line ends count too.
const QByteArray LeeresStl = "solid Lirbo_Model\r\nendsolid Lirbo_Model\r\n";

TEST_F(ExportProgramm, WithoutProjectFileTheEmptyProjectIsWritten)
{
    const Lauf stl = Starte({QStringLiteral("--stlexport"), Datei("leer.stl")});
    ASSERT_TRUE(stl.beendet) << stl.ausgabe.toStdString();
    EXPECT_EQ(stl.code, 0) << stl.ausgabe.toStdString();
    EXPECT_EQ(testsupport::ReadFileBytes(Datei("leer.stl")), LeeresStl);
    // The error file is named after the target with ".fehler.txt" added, and a successful run must
    // not create one.
    EXPECT_FALSE(QFileInfo::exists(Datei("leer.stl.fehler.txt")));

    const Lauf obj = Starte({QStringLiteral("--objexport"), Datei("modell.obj")});
    ASSERT_TRUE(obj.beendet);
    EXPECT_EQ(obj.code, 0) << obj.ausgabe.toStdString();
    // The material file is named without its folder, so model and materials can be moved together.
    EXPECT_EQ(testsupport::ReadFileBytes(Datei("modell.obj")),
              QByteArray("# Lirbo OBJ-Export\r\nmtllib modell.mtl\r\no Lirbo_Model\r\n"));
    EXPECT_TRUE(testsupport::ReadFileBytes(Datei("modell.mtl")).startsWith("# Lirbo Materialien\r\nnewmtl Dach\r\n"));
}

TEST_F(ExportProgramm, TargetFirstMakesTheTargetTheFileArgument)
{
    // "p.cad" stands after the target, so it is not the file argument: the
    // empty project is written even though p.cad is no project at all.
    testsupport::WriteFileBytes(Datei("p.cad"), "kein Projekt");
    const Lauf lauf = Starte({QStringLiteral("--stlexport"), Datei("out.stl"), Datei("p.cad")});
    ASSERT_TRUE(lauf.beendet);
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe.toStdString();
    EXPECT_EQ(testsupport::ReadFileBytes(Datei("out.stl")), LeeresStl);
}

TEST_F(ExportProgramm, UncreatableTargetLeavesOneErrorLineAndExitCodeTwo)
{
    // A folder of that name cannot become the file.
    ASSERT_TRUE(QDir().mkpath(Datei("ordner.stl")));
    const Lauf lauf = Starte({QStringLiteral("--stlexport"), Datei("ordner.stl")});
    ASSERT_TRUE(lauf.beendet);
    EXPECT_EQ(lauf.code, 2);
    // The error text lies beside the target, which works here because the folder around it exists.
    const QString fehler = QString::fromUtf8(testsupport::ReadFileBytes(Datei("ordner.stl.fehler.txt")));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("EFCreateError: "))) << fehler.toStdString();
    // One line break, and it is the last character: exactly one line.
    EXPECT_EQ(fehler.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(fehler.endsWith(QLatin1Char('\n')));

    // Not even the error file can be written in a missing folder: still 2.
    const Lauf ohneOrdner = Starte({QStringLiteral("--objexport"), Datei("fehlt/modell.obj")});
    ASSERT_TRUE(ohneOrdner.beendet);
    EXPECT_EQ(ohneOrdner.code, 2);
    // The export does not create the missing folder on the way.
    EXPECT_FALSE(QFileInfo::exists(Datei("fehlt")));
}

TEST_F(ExportProgramm, ProjectFileFirstIsOpenedAndWritten)
{
    const QByteArray datei = ZweiHaeuser();
    testsupport::WriteFileBytes(Datei("p.cad"), datei);
    const Lauf stl = Starte({Datei("p.cad"), QStringLiteral("--stlexport"), Datei("out.stl")});
    ASSERT_TRUE(stl.beendet) << stl.ausgabe.toStdString();
    EXPECT_EQ(stl.code, 0) << stl.ausgabe.toStdString();
    // Two buildings of five areas, two triangles each.
    EXPECT_EQ(Facetten(testsupport::ReadFileBytes(Datei("out.stl"))), 20);

    const Lauf obj = Starte({Datei("p.cad"), QStringLiteral("--objexport"), Datei("out.obj")});
    ASSERT_TRUE(obj.beendet);
    EXPECT_EQ(obj.code, 0) << obj.ausgabe.toStdString();
    const QByteArray text = testsupport::ReadFileBytes(Datei("out.obj"));
    EXPECT_TRUE(text.contains("mtllib out.mtl\r\n"));
    // The line break in front ties the count to lines that begin with "f ", the faces: 2 buildings
    // x 5 areas x 2 triangles = 20.
    EXPECT_EQ(text.count("\nf "), 20);
    EXPECT_TRUE(QFileInfo(Datei("out.mtl")).isFile());
    // The project file is read, never written.
    EXPECT_EQ(testsupport::ReadFileBytes(Datei("p.cad")), datei);
}

TEST_F(ExportProgramm, ProjectXmlIsOpenedToo)
{
    TProjekt projekt;
    projekt.Add(exchangetest::MakeBox(0, 0, 10, 6, 3));
    SpeichereProjektXML(projekt, Datei("p.zxml"));
    const Lauf lauf = Starte({Datei("p.zxml"), QStringLiteral("--stlexport"), Datei("out.stl")});
    ASSERT_TRUE(lauf.beendet);
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe.toStdString();
    // One building of five areas with two triangles each gives 10.
    EXPECT_EQ(Facetten(testsupport::ReadFileBytes(Datei("out.stl"))), 10);
}

TEST_F(ExportProgramm, DamagedProjectFileIsAnErrorNotAnEmptyExport)
{
    const QByteArray gut = ZweiHaeuser();
    QByteArray gekippt = gut;
    // Flips one bit inside the stored data. Length and header stay as they were, so it is the
    // checksum that reveals the damage.
    gekippt[CadStreamOffset + 40] = char(gekippt[CadStreamOffset + 40] ^ 0x01);
    struct Fall {
        const char* name;
        QByteArray bytes;
        QString zeile; // empty: any "<Klasse>: <Meldung>"
    };
    // The first two cases fix the exact message. The file cut to 20 bytes and the broken XML just
    // have to give some error line, because their zeile is empty.
    const Fall faelle[] = {
        {"gekippt.cad", gekippt, QStringLiteral("Exception: ") + CadMeldungCrcFehler()},
        {"fremd.cad", "Nxx" + gut.mid(3), QStringLiteral("Exception: ") + CadMeldungKeineCadDatei()},
        {"kurz.cad", gut.left(20), QString()},
        {"kaputt.zxml", "<Projekt><Gebaeude", QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = tmp.file(QString::fromUtf8(f.name));
        const QString ziel = datei + QStringLiteral(".stl");
        testsupport::WriteFileBytes(datei, f.bytes);
        const Lauf lauf = Starte({datei, QStringLiteral("--stlexport"), ziel});
        ASSERT_TRUE(lauf.beendet);
        EXPECT_EQ(lauf.code, 2) << lauf.ausgabe.toStdString();
        // A project that cannot be read must not leave a model behind, since an empty one would
        // look like a successful export.
        EXPECT_FALSE(QFileInfo::exists(ziel));
        const QString fehler = QString::fromUtf8(testsupport::ReadFileBytes(ExportFehlerdatei(ziel)));
        // Empty parts are dropped, so the closing line break does not count as a second line.
        const QStringList zeilen = fehler.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(zeilen.size(), 1) << fehler.toStdString();
        if (!f.zeile.isEmpty()) {
            EXPECT_EQ(zeilen[0], f.zeile);
        }
        // A class name of letters, a colon, a space and then a visible character: the message
        // itself may not be empty.
        EXPECT_TRUE(zeilen[0].contains(QRegularExpression(QStringLiteral("^[A-Za-z]+: \\S"))))
            << fehler.toStdString();
    }
}

} // namespace
