/*
 * Gives the fuzz targets a process that is set up once, and hands them input bytes as a file or
 * cut into parts. Set-up runs on the first call and its objects live until the process ends. All
 * temporary files share one folder, so a later call with the same name overwrites the earlier
 * file.
 */
#include "FuzzSupport.h"

#include "foundation/Journal.h"
#include "foundation/PascalFormat.h"
#include "foundation/SettingsStore.h"
#include "foundation/UnitStartup.h"
#include "startup/CoreUnits.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace fuzzsupport {

void StartOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    // Must come before the QApplication below, which chooses its platform plugin while it is
    // built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    ReplaceCurrentUserSettings(std::make_unique<MemorySettingsStore>());
    ResetDefaultFormatSettings();
    MessageHandler silent;
    silent.showMessage = [](const QString&) {};
    silent.messageDlg = [](const QString&, TMsgDlgType, TMsgDlgButtons buttons, int) {
        return DefaultAnswer(buttons);
    };
    silent.inputQuery = [](const QString&, const QString&, QString&) { return false; };
    SetMessageHandler(silent);
    StartUnits(FoundationUnits());
    StartUnits(CoreUnits());
}

QString TempFileWith(const char* name, const QByteArray& bytes)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

// With maxParts 2, "a\0b\0c" gives "a" and "b\0c": the last part keeps its NULs. Empty input gives
// one empty part.
QList<QByteArray> Parts(const QByteArray& bytes, int maxParts)
{
    QList<QByteArray> parts;
    qsizetype from = 0;
    while (parts.size() + 1 < maxParts) {
        const qsizetype nul = bytes.indexOf('\0', from);
        if (nul < 0)
            break;
        parts << bytes.mid(from, nul - from);
        from = nul + 1;
    }
    parts << bytes.mid(from);
    return parts;
}

} // namespace fuzzsupport
