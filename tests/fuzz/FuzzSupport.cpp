#include "FuzzSupport.h"

#include "cad/CoreUnits.h"
#include "foundation/Journal.h"
#include "foundation/PascalFormat.h"
#include "foundation/SettingsStore.h"
#include "foundation/UnitStartup.h"

#include <QApplication>
#include <memory>

namespace fuzzsupport {

void StartOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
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

} // namespace fuzzsupport
