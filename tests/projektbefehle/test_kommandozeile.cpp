// The program's arguments: the file argument, the switches and the export order.
#include "app/Kommandozeile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Puts a program path at index 0 and the given arguments behind it, as a started program receives
// them. {"p.cad"} becomes {"/opt/Hubrin", "p.cad"}, so the first real argument sits at index 1.
QStringList Argumente(std::initializer_list<const char*> rest)
{
    QStringList a{QStringLiteral("/opt/Hubrin")};
    for (const char* r : rest)
        a << QString::fromUtf8(r);
    return a;
}

TEST(Kommandozeile, FileArgumentIsTheFirstArgumentWithoutDoubleDash)
{
    struct Fall {
        std::initializer_list<const char*> argumente;
        const char* datei;
    };
    // "--modus" takes the word after it along, in either letter case: {"--modus", "wert", "p.cad"}
    // gives "p.cad", not "wert". "--stlexport" takes nothing along here. A single dash does not
    // make a switch, so "-x" counts as the file, and an empty datei stands for no file argument.
    const Fall faelle[] = {
        {{}, ""},
        {{"p.cad"}, "p.cad"},
        {{"p.cad", "--stlexport", "out.stl"}, "p.cad"},
        // The target is not skipped: it is the file argument then.
        {{"--stlexport", "out.stl", "p.cad"}, "out.stl"},
        {{"--flachdach", "p.cad"}, "p.cad"},
        {{"--modus", "wert", "p.cad"}, "p.cad"},
        {{"--MODUS", "wert", "p.cad"}, "p.cad"},
        {{"--modus"}, ""},
        {{"-x", "p.cad"}, "-x"},
        {{"--2dplan", "--flachdach"}, ""},
    };
    for (const Fall& f : faelle) {
        const QStringList a = Argumente(f.argumente);
        EXPECT_EQ(Dateiargument(a), QString::fromUtf8(f.datei)) << a.join(' ').toStdString();
    }
}

TEST(Kommandozeile, ExportOrderNeedsAnExactOptionAndATargetAfterIt)
{
    struct Fall {
        std::initializer_list<const char*> argumente;
        const char* art; // empty: no export
        const char* ziel;
    };
    // The rows without an order each break one condition: no target behind the option, other
    // letter case, or the target joined on with "=". With two complete orders one result comes
    // back, here the STL one.
    const Fall faelle[] = {
        {{"p.cad", "--stlexport", "out.stl"}, "--stlexport", "out.stl"},
        {{"--objexport", "m.obj", "p.cad"}, "--objexport", "m.obj"},
        {{"--stlexport", "a.stl", "--objexport", "b.obj"}, "--stlexport", "a.stl"},
        {{"p.cad", "--stlexport"}, "", ""},
        {{"--STLEXPORT", "out.stl"}, "", ""},
        {{"--stlexport=out.stl"}, "", ""},
        {{"p.cad"}, "", ""},
    };
    for (const Fall& f : faelle) {
        const QStringList a = Argumente(f.argumente);
        const auto auftrag = ExportAuftrag(a);
        // The continue keeps rows without an order away from the dereferences below.
        if (!*f.art) {
            EXPECT_FALSE(auftrag) << a.join(' ').toStdString();
            continue;
        }
        // ASSERT leaves the test when the order is missing, because the next two lines read
        // through auftrag.
        ASSERT_TRUE(auftrag) << a.join(' ').toStdString();
        EXPECT_EQ(auftrag->Art, QString::fromUtf8(f.art));
        EXPECT_EQ(auftrag->Ziel, QString::fromUtf8(f.ziel));
    }
    // The program itself is never an option.
    EXPECT_FALSE(ExportAuftrag({QStringLiteral("--stlexport"), QStringLiteral("x.stl")}));
    // The suffix is appended to the whole target name, so ".stl" stays in it.
    EXPECT_EQ(ExportFehlerdatei(QStringLiteral("/t/out.stl")), QStringLiteral("/t/out.stl.fehler.txt"));
}

TEST(Kommandozeile, StartFileMustExistAndCarryAProjectExtension)
{
    testsupport::TempFolder tmp;
    // The files have the same one-byte content, so a different result can come from the name
    // alone. "fehlt.cad" is left out on purpose, as the case of a missing file.
    for (const char* name : {"a.cad", "b.CAD", "c.zxml", "d.pl2", "VorgInfo.xml", "e.lam", "f.abd", "g.xml"})
        testsupport::WriteFileBytes(tmp.file(QString::fromUtf8(name)), "x");
    struct Fall {
        const char* name;
        bool geoeffnet;
    };
    const Fall faelle[] = {
        {"a.cad", true}, {"b.CAD", true}, {"c.zxml", true}, {"e.lam", true}, {"f.abd", true}, {"g.xml", true},
        {"d.pl2", false}, {"VorgInfo.xml", false}, {"fehlt.cad", false},
    };
    for (const Fall& f : faelle) {
        const QString datei = tmp.file(QString::fromUtf8(f.name));
        // An accepted file comes back as the same full path, a refused one as an empty string.
        // "g.xml" passes and "VorgInfo.xml" does not, so that one is refused for its name and not
        // for its extension.
        EXPECT_EQ(StartProjektdatei({QStringLiteral("prog"), datei}), f.geoeffnet ? datei : QString()) << f.name;
    }
    EXPECT_TRUE(IstVorgangsdatei(tmp.file(QStringLiteral("VorgInfo.xml"))));
    // A folder named like a project is no project file.
    QDir(tmp.path()).mkdir(QStringLiteral("ordner.cad"));
    // The name has a valid extension and the path exists, so being a folder is the one reason left
    // for the empty result.
    EXPECT_TRUE(StartProjektdatei({QStringLiteral("prog"), tmp.file(QStringLiteral("ordner.cad"))}).isEmpty());
}

TEST(Kommandozeile, SwitchesAreComparedWithCaseFromTheFirstArgumentOn)
{
    EXPECT_TRUE(HatOption(Argumente({"p.cad", "--2dplan"}), QStringLiteral("--2dplan")));
    EXPECT_FALSE(HatOption(Argumente({"--2DPLAN"}), QStringLiteral("--2dplan")));
    // The switch stands at index 0 here, the place of the program path, and is therefore not
    // found.
    EXPECT_FALSE(HatOption({QStringLiteral("--flachdach")}, QStringLiteral("--flachdach")));
}

} // namespace
