// Names taken from data as file names: whatever a project file calls its
// project, the name proposed from it stays in the folder it is proposed in.
#include "foundation/platformPaths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(NurDateiname, ANameFromDataNamesNoFolder)
{
    const struct {
        const char* name;
        const char* datei;
    } faelle[] = {
        {"../../../../../../tmp/ausbruch", "____________tmp_ausbruch"},
        {"/etc/passwd", "_etc_passwd"},
        {"Haus 1/2", "Haus 1_2"},
        {"a\\..\\b", "a___b"},
        {"..", "_"},
        {"...", "_."},
        {"Zeile\nZeile\t\x7F", "Zeile_Zeile__"},
        {"Müller's Haus (Nord)", "Müller's Haus (Nord)"},
    };
    testsupport::TempFolder ordner;
    for (const auto& f : faelle) {
        const QString datei = NurDateiname(QString::fromUtf8(f.name));
        EXPECT_EQ(datei, QString::fromUtf8(f.datei)) << f.name;
        EXPECT_EQ(QFileInfo(QDir(ordner.path()).filePath(datei + QStringLiteral(".d83"))).absolutePath(), ordner.path())
            << f.name;
    }
}
