// The roof-location picture: the file found below the base folder, and
// names from project files that would leave the picture folder.

#include "project/DachortBild.h"
#include "foundation/globals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DachortBild : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // BaseFolder is a global, so its old value is kept for TearDown; otherwise later tests
        // would look in a temporary folder that is gone.
        m_alt = BaseFolder;
        BaseFolder = tmp.path() + QLatin1Char('/');
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("Tegmora/Grafik/Dachorte")));
        datei(QStringLiteral("Tegmora/Grafik/Dachorte/First.png"));
        datei(QStringLiteral("Tegmora/Grafik/Dachorte/Traufe.jpg"));
        datei(QStringLiteral("Tegmora/Grafik/Dachorte/Traufe.png"));
        // From the picture folder, "../x" leads to exactly this file. It has to exist, so that the
        // empty result below comes from the refused name and not from there being nothing to find.
        datei(QStringLiteral("Tegmora/Grafik/x.jpg")); // outside the picture folder
    }
    void TearDown() override { BaseFolder = m_alt; }
    void datei(const QString& name)
    {
        // One byte is enough, as the lookup is tested by file name and not by content.
        QFile f(tmp.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QTemporaryDir tmp;

private:
    QString m_alt;
};

TEST_F(DachortBild, JpgBeforePngAndNamesWithoutCase)
{
    EXPECT_TRUE(DachortBildDatei(QStringLiteral("traufe")).endsWith(QStringLiteral("Dachorte/Traufe.jpg")));
    EXPECT_TRUE(DachortBildDatei(QStringLiteral("First")).endsWith(QStringLiteral("Dachorte/First.png")));
    EXPECT_TRUE(DachortBildDatei(QStringLiteral("Ortgang")).isEmpty());
}

TEST_F(DachortBild, NamesThatLeaveTheFolderLoadNothing)
{
    for (const char* name : {"../x", "../../x", "..", "a/b", "a\\b", "Traufe\n", "Tr\taufe", "", "\x7f"}) {
        EXPECT_FALSE(IstDachortBildname(QString::fromUtf8(name))) << name;
        EXPECT_TRUE(DachortBildDatei(QString::fromUtf8(name)).isEmpty()) << name;
    }
    // Blanks and parentheses stay allowed, so the check must not be narrowed to letters and
    // digits.
    EXPECT_TRUE(IstDachortBildname(QString::fromUtf8("Kehle links (Blech)")));
}

} // namespace
