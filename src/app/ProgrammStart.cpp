/*
 * Runs the program from start to exit code, either as a window with a message loop or as an export
 * without one. RunProgram settles the mode first, creates the application object, then goes to
 * RunExport or installs the dialogs and hooks before the main window. Both ways start the units
 * through ProgrammStartVorbereiten and stop them last, after the closing log line.
 */
#include "app/ProgrammStart.h"

#include "app/Kommandozeile.h"
#include "app/MassenLog.h"
#include "app/massenermittlung.h"
#include "cad/ui/DachortAliasVerwaltenU.h"
#include "cad/ui/FlaechenEditorFormU.h"
#include "foundation/Journal.h"
#include "foundation/Logfile.h"
#include "foundation/SysUtils.h"
#include "foundation/UnitStartup.h"
#include "foundation/platformDebug.h"
#include "foundation/platformFloat.h"
#include "foundation/ui/BaseFormU.h"
#include "foundation/ui/JournalDialogs.h"
#include "online/FehlerberichtU.h"
#include "online/OnlineFaeden.h"
#include "online/ui/AkademieSucheU.h"
#include "online/ui/KonverterU.h"
#include "online/ui/RechtsklickHilfeDiensteU.h"
#include "online/ui/RueckmeldungU.h"
#include "startup/CoreUnits.h"
#include "startup/ui/GuiUnits.h"
#include "trade/ui/LieferantenU.h"
#include "trade/ui/PreisAnfrageU.h"

#include <QApplication>
#include <memory>

void ProgrammStartVorbereiten()
{
    RestoreDefaultFloatingPoint();
    StartUnits(FoundationUnits());
    StartUnits(CoreUnits());
    StartUnits(AppUnits());
    InstallFatalSignalLog(LogFilePath());
    LoadWidgetLibraryTexts();
    StartUnits(GuiUnits());
    WriteLog(QStringLiteral("Programm Start"), llInfo);
}

std::function<TMassen*()> HauptfensterErzeugenHook;

TMassen* CreateMainForm()
{
    try {
        return HauptfensterErzeugenHook ? HauptfensterErzeugenHook() : new TMassen;
    } catch (const std::exception& e) {
        JournalMessageDlg(QStringLiteral("CreateForm Error: ") + ExceptionClassName(e) + QStringLiteral(": ")
                              + ExceptionMessage(e),
                          TMsgDlgType::mtError, mbOK);
    }
    return nullptr;
}

int Nachrichtenschleife(TMassen* form)
{
    if (!form) {
        // Without a window the loop has nothing to wait for.
        QCoreApplication::processEvents();
        return 0;
    }
    form->show();
    return QApplication::exec();
}

int RunExport()
{
    // No dialogs: the headless handler logs every message and answers with
    // the default button.
    ResetMessageHandler();
    ProgrammStartVorbereiten();
    RemoveLaufmarkerHook = &RemoveLaufmarker;
    const QStringList argumente = QCoreApplication::arguments();
    // The order is dereferenced without a test, so the arguments must yield one. RunProgram comes
    // here only when ExportModusVorbereiten returned true.
    const int rc = KommandozeilenExport(argumente, *ExportAuftrag(argumente));
    if (RemoveLaufmarkerHook)
        RemoveLaufmarkerHook();
    WriteLog(QStringLiteral("Programm Ende"), llInfo);
    StopUnits();
    return rc;
}

int RunProgram(int argc, char** argv)
{
    // Stands before the application object because whatever Qt reads during its construction must
    // be settled by then.
    const bool exportModus = ExportModusVorbereiten(argc, argv);
    THubrinApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hubrin"));
    if (exportModus)
        return RunExport();
    // Comes before the unit starts, so that a message from one of them already finds the dialogs
    // installed.
    InstallJournalDialogs();
    ProgrammStartVorbereiten();
    InstallDachortAliasDialoge();
    InstallFlaechenEditor();
    InstallLieferantenEditoren();
    // Massen is read when the dialog asks, not here, where the main window does not exist yet;
    // without a window the name is empty.
    InstallPreisanfrageDialog([] { return Massen ? Massen->Dateiname : QString(); });
    InstallRueckmeldungDialog();
    InstallKonverterDialog();
    InstallAkademieFenster();
    InstallRechtsklickHilfeDienste();
    ReportProgrammfehlerHook = &ReportProgrammfehler;
    PruefeVorigenLaufHook = &PruefeVorigenLauf;
    RemoveLaufmarkerHook = &RemoveLaufmarker;

    std::unique_ptr<TMassen> form(CreateMainForm());
    const int rc = Nachrichtenschleife(form.get());
    // The window is destroyed while the units still run; left to the end of the scope, its
    // destructor would run after StopUnits. After a failed creation the pointer is empty and this
    // does nothing.
    form.reset();
    // Searches and the bookmark counter end within their time-outs.
    WarteAufOnlineFaeden(30000);
    WriteLog(QStringLiteral("Programm Ende"), llInfo);
    StopUnits();
    return rc;
}
