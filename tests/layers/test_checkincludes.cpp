// The include check (scripts/check-includes) on small source trees of its
// own: what it must find, with file and line, and what it must let pass.
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <map>

using namespace testsupport;

namespace {

// What one run of the check came to. The exit code starts at -1, a value that neither a passing
// nor a failing case expects.
struct Lauf {
    int exitCode = -1;
    QStringList befunde; // the finding lines, without the summary
};

// Writes the tree and the allow-list into a fresh folder and runs the check
// on them. Paths in the findings are given below that folder.
Lauf Pruefe(const std::map<QString, QByteArray>& dateien, const QByteArray& erlaubt)
{
    TempFolder tmp;
    for (const auto& [pfad, text] : dateien) {
        // mkpath also succeeds on a folder that is already there, so several files of one folder
        // need no special care.
        QDir().mkpath(QFileInfo(tmp.file(pfad)).path());
        WriteFileBytes(tmp.file(pfad), text);
    }
    // The list lies beside src/, not in it, so it is no part of the scanned tree, and findings
    // about it begin with "erlaubt:" once the folder is cut off.
    WriteFileBytes(tmp.file("erlaubt"), erlaubt);
    QProcess p;
    p.start(QStringLiteral(HUBRIN_PYTHON),
            {QStringLiteral(HUBRIN_CHECK_INCLUDES), QStringLiteral("--src"), tmp.file("src"), QStringLiteral("--allow"),
             tmp.file("erlaubt")});
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(p.waitForFinished(60000));
    Lauf lauf;
    // QProcess gives a meaningful exit code only after a normal exit. A crash is mapped to -1, so
    // it cannot pass for the 0 of a clean tree.
    lauf.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // With the slash included, "<folder>/src/cad/Kante.cpp:2: ..." becomes "src/cad/Kante.cpp:2:
    // ...", which the tables can spell out although the folder differs from run to run.
    const QString prefix = tmp.path() + QLatin1Char('/');
    // The messages contain umlauts and are compared as UTF-8 text. Skipping empty parts drops the
    // piece after the last line break, which would otherwise count as a finding. Each line is a
    // copy, as the prefix is removed in place below.
    for (QString zeile : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (zeile.startsWith(QStringLiteral("check-includes:")))
            continue;
        lauf.befunde << zeile.replace(prefix, QString());
    }
    // Python reports tracebacks and warnings here, so a script that stumbles fails the test even
    // if its findings happen to match.
    EXPECT_TRUE(p.readAllStandardError().isEmpty());
    return lauf;
}

// One source tree with its allow-list and the findings in full. The same list of findings also
// decides the expected exit code.
struct Fall {
    const char* name;
    std::map<QString, QByteArray> dateien;
    QByteArray erlaubt;
    QStringList befunde; // empty: the tree passes
};

// Contents for files that only need to exist as the target of an include. Without an include of
// their own they add no finding.
const QByteArray kLeer = "// nothing\n";

// Findings are compared as whole lists, so a surplus finding fails a case just as a missing one
// does.
TEST(IncludeCheck, FindsEveryUpwardIncludeTheRulesForbidWithFileAndLine)
{
    const std::vector<Fall> faelle = {
        {"downward, within a layer and from a widget folder to any model folder",
         {{"src/foundation/Basis.h", kLeer},
          {"src/cad/Punkt.cpp", "#include \"foundation/Basis.h\"\n"},
          {"src/lv/Liste.h", "#include \"trade/Handel.h\"\n"},
          {"src/trade/Handel.h", "#include \"lv/Liste.h\"\n"},
          {"src/cad/ui/Dialog.h", "#include \"lv/Liste.h\"\n"},
          {"src/foundation/ui/Hilfe.cpp", "#include \"foundation/Basis.h\"\n#include \"foundation/ui/Hilfe.h\"\n"},
          {"src/foundation/ui/Hilfe.h", kLeer},
          {"src/app/Fenster.cpp", "#include \"startup/ui/Liste.h\"\n"},
          {"src/startup/ui/Liste.h", "#include \"startup/Liste.h\"\n"},
          {"src/startup/Liste.h", "#include \"online/Dienst.h\"\n"},
          {"src/online/Dienst.h", kLeer}},
         "",
         {}},
        {"a header above its folder, whatever the allow-list says",
         {{"src/project/Projekt.h", "#pragma once\n\n#include \"flatroof/Rinne.h\"\n"},
          {"src/project/Projekt.cpp", "#include \"flatroof/Rinne.h\"\n"},
          {"src/modules/ui/Viewer.h", "#include \"app/Maus.h\"\n"},
          {"src/flatroof/Rinne.h", kLeer},
          {"src/app/Maus.h", kLeer}},
         "project -> flatroof: the gutters\n",
         {"src/modules/ui/Viewer.h:1: Kopfdatei schließt einen höheren Ordner ein: modules/ui -> app (\"app/Maus.h\")",
          "src/project/Projekt.h:3: Kopfdatei schließt einen höheren Ordner ein: project -> flatroof "
          "(\"flatroof/Rinne.h\")"}},
        {"foundation reaching above itself, which no entry allows",
         {{"src/foundation/ui/Hilfe.cpp", "#include \"foundation/ui/Hilfe.h\"\n#include \"online/Video.h\"\n"},
          {"src/foundation/ui/Hilfe.h", kLeer},
          {"src/foundation/Basis.cpp", "#include \"foundation/ui/Hilfe.h\"\n"},
          {"src/online/Video.h", kLeer}},
         "foundation/ui -> online: the videos\n",
         {"erlaubt:1: foundation darf nichts Höheres einschließen, auch nicht erlaubt: foundation/ui -> online",
          "src/foundation/Basis.cpp:1: foundation schließt nichts Höheres ein: foundation -> foundation/ui "
          "(\"foundation/ui/Hilfe.h\")",
          "src/foundation/ui/Hilfe.cpp:2: foundation schließt nichts Höheres ein: foundation/ui -> online "
          "(\"online/Video.h\")"}},
        {"a .cpp above its folder: passes with its entry, found without",
         {{"src/cad/Flaeche.cpp", "#include \"project/Projekt.h\"\n"},
          {"src/cad/Kante.cpp", "#include \"cad/Flaeche.h\"\n#include \"building/Dach.h\"\n"},
          {"src/cad/ui/Editor.cpp", "#include \"datapool/ui/Rahmen.h\"\n"},
          {"src/cad/Flaeche.h", kLeer},
          {"src/project/Projekt.h", kLeer},
          {"src/building/Dach.h", kLeer},
          {"src/datapool/ui/Rahmen.h", kLeer}},
         "# folder pairs\ncad -> project: the current project\n",
         {"src/cad/Kante.cpp:2: Einschluss nach oben fehlt in der Erlaubnisliste: cad -> building (\"building/Dach.h\")",
          "src/cad/ui/Editor.cpp:1: Einschluss nach oben fehlt in der Erlaubnisliste: cad/ui -> datapool/ui "
          "(\"datapool/ui/Rahmen.h\")"}},
        {"a path relative to the file is placed where it leads",
         {{"src/cad/Flaeche.cpp", "#include \"../project/Projekt.h\"\n#include \"Flaeche.h\"\n"},
          {"src/cad/Flaeche.h", kLeer},
          {"src/project/Projekt.h", kLeer}},
         "",
         {"src/cad/Flaeche.cpp:1: Einschluss nach oben fehlt in der Erlaubnisliste: cad -> project "
          "(\"../project/Projekt.h\")"}},
        {"what cannot be placed: an unknown folder, a missing file, a file outside src/",
         {{"src/neu/Ding.cpp", kLeer},
          {"src/cad/Punkt.cpp", "#include \"cad/Fehlt.h\"\n#include \"Punkt.moc\"\n#include \"../../aussen.h\"\n"},
          {"aussen.h", kLeer}},
         "",
         {"src/cad/Punkt.cpp:1: eingeschlossene Datei nicht gefunden: \"cad/Fehlt.h\"",
          "src/cad/Punkt.cpp:3: liegt außerhalb von src/: \"../../aussen.h\"",
          "src/neu/Ding.cpp: Ordner ohne Schicht: neu (in scripts/check-includes eintragen)"}},
        {"entries of the allow-list that allow nothing",
         {{"src/cad/Flaeche.cpp", "#include \"project/Projekt.h\"\n"}, {"src/project/Projekt.h", kLeer}},
         "cad -> project: the current project\n"
         "cad -> project: twice\n"
         "cad -> trade: no longer needed\n"
         "project -> cad: downward\n"
         "cad -> projekt: misspelt\n"
         "cad -> lv\n",
         {"erlaubt:2: doppelter Eintrag: cad -> project", "erlaubt:3: Eintrag wird nicht mehr gebraucht: cad -> trade",
          "erlaubt:4: kein Einschluss nach oben: project -> cad", "erlaubt:5: unbekannter Ordner: projekt",
          "erlaubt:6: Zeile ist nicht \"unten -> oben: Grund\""}},
    };
    for (const Fall& fall : faelle) {
        // Names the case in a failure message, since the cases share the same assertions.
        SCOPED_TRACE(fall.name);
        Lauf lauf = Pruefe(fall.dateien, fall.erlaubt);
        // Both sides are sorted, so the order in which the script walks the tree and reports is
        // not part of the test.
        lauf.befunde.sort();
        QStringList erwartet = fall.befunde;
        erwartet.sort();
        EXPECT_EQ(lauf.befunde, erwartet);
        // 0 means no findings and 1 means findings; 2 is left for a check that could not run, as
        // the next test expects.
        EXPECT_EQ(lauf.exitCode, fall.befunde.isEmpty() ? 0 : 1);
    }
}

// A list that cannot be read must not count as an empty one: the tree here has nothing to report,
// so an empty list would let the check pass.
TEST(IncludeCheck, AnUnreadableAllowListIsNoPass)
{
    TempFolder tmp;
    // The folder exists but holds no files, which leaves the missing list as the one thing to
    // complain about.
    QDir().mkpath(tmp.file("src/cad"));
    QProcess p;
    p.start(QStringLiteral(HUBRIN_PYTHON), {QStringLiteral(HUBRIN_CHECK_INCLUDES), QStringLiteral("--src"),
                                            tmp.file("src"), QStringLiteral("--allow"), tmp.file("fehlt")});
    // Here ASSERT is possible, and it stops the test before an exit code is read from a process
    // that is still running.
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    // Only the core of the message is fixed; a path or system error around it may vary.
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("Erlaubnisliste nicht lesbar")));
}

} // namespace
