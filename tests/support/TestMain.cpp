// Test main: a Qt application object (widgets for GUI tests), German number
// settings pinned, message boxes answered without a user.
#include "foundation/PascalFormat.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <utility>

#ifdef HUBRIN_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
#ifdef HUBRIN_TEST_HOME
    // The per-user folders of a test run lie in the build's test home, also
    // when ctest passes on only part of the environment list: no run touches
    // the user's own settings, log, data or documents. A test's own child
    // process keeps the folders its parent gave it.
    // Each test program has folders of its own: ctest runs many at once, and
    // a "user.ini" or log shared between them made their results depend on
    // which ran alongside.
    QByteArray eigenesHome;
    if (!qEnvironmentVariableIsSet("HUBRIN_TEST_UMGEBUNG")) {
        eigenesHome = QByteArray(HUBRIN_TEST_HOME) + "/p" + QByteArray::number(QCoreApplication::applicationPid());
        const std::pair<const char*, const char*> ordner[] = {
            {"XDG_CONFIG_HOME", "/config"}, {"XDG_STATE_HOME", "/state"}, {"XDG_DATA_HOME", "/data"},
            {"XDG_CACHE_HOME", "/cache"},   {"HOME", "/home"},
        };
        for (const auto& [name, unter] : ordner) {
            qputenv(name, eigenesHome + unter);
            QDir().mkpath(QString::fromLocal8Bit(eigenesHome + unter));
        }
        QFile dirs(QString::fromLocal8Bit(eigenesHome + "/config/user-dirs.dirs"));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DOCUMENTS_DIR=\"" + eigenesHome + "/documents\"\n");
        qputenv("HUBRIN_TEST_UMGEBUNG", "1");
    }
#endif

    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    TestApplication app(argc, argv);
    ResetDefaultFormatSettings();
    ::testing::InitGoogleTest(&argc, argv);
    const int ergebnis = RUN_ALL_TESTS();
#ifdef HUBRIN_TEST_HOME
    if (!eigenesHome.isEmpty())
        QDir(QString::fromLocal8Bit(eigenesHome)).removeRecursively();
#endif
    return ergebnis;
}
