// Hubrin: the roofing design and take-off program.
#include "cad/CoreUnits.h"
#include "cad/ui/DachortAliasVerwaltenU.h"
#include "foundation/Logfile.h"
#include "foundation/SysUtils.h"
#include "foundation/UnitStartup.h"
#include "foundation/ui/BaseFormU.h"
#include "foundation/ui/MessageDialogs.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hubrin"));
    StartUnits(FoundationUnits());
    StartUnits(CoreUnits());
    LoadWidgetLibraryTexts();
    InstallMessageDialogs();
    InstallDachortAliasDialoge();
    WriteLog(QStringLiteral("Programm Start"), llInfo);

    int rc = 0;
    try {
        // The main window arrives with the main-window subsystem; until then
        // an empty frame carries the program's title.
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Hubrin"));
        window.resize(1024, 768);
        window.show();
        rc = app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Hubrin"),
                              QStringLiteral("CreateForm Error: ") + ExceptionClassName(e)
                                  + QStringLiteral(": ") + ExceptionMessage(e));
        rc = 1;
    }
    WriteLog(QStringLiteral("Programm Ende"), llInfo);
    StopUnits();
    return rc;
}
