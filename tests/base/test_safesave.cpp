// Files written through a temporary file: a write the system refuses or
// cuts short leaves the old file as it was and says why.
#include "foundation/SafeSave.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;

TEST(SaveFileAtomically, ReplacesTheFileOrLeavesItWhole)
{
    testsupport::TempFolder tmp;
    const QString datei = tmp.file(QStringLiteral("a.bin"));
    SaveFileAtomically(datei, QByteArray("alt"));
    EXPECT_EQ(ReadFileBytes(datei), QByteArray("alt"));

    const QByteArray gross(100000, 'n');
    QString grund;
    {
        const testsupport::FileSizeLimit grenze(4096);
        try {
            SaveFileAtomically(datei, gross);
        } catch (const EFCreateError& e) {
            grund = e.Message();
        }
    }
    EXPECT_EQ(ReadFileBytes(datei), QByteArray("alt"));
    EXPECT_TRUE(grund.startsWith(QStringLiteral("Die Datei \"") + datei)) << grund.toStdString();
    EXPECT_FALSE(grund.endsWith(QStringLiteral("unbekannter Fehler"))) << grund.toStdString();
    // No temporary file stays behind.
    EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("a.bin*"), QStringLiteral(".a.bin*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("a.bin")});

    SaveFileAtomically(datei, gross);
    EXPECT_EQ(ReadFileBytes(datei), gross);
}
