#include "modules/Vudureredi_Main.h"

#include "foundation/Logfile.h"
#include "modules/dllmgr.h"
#include "modules/metalldach_main.h"

bool SchieferDescribe(QString& caption, QString& hint)
{
    caption = QStringLiteral("Schiefer");
    hint = QStringLiteral("Einstellungen für die Schieferdeckung festlegen");
    return true;
}

void SchieferAfterRun()
{
    EindeckungsmodulAfterRun();
}

TEingebauterProzessor SchieferProzessor()
{
    TEingebauterProzessor p;
    p.Name = QStringLiteral("Vudureredi");
    p.NeedsProcDll = false;
    p.DataFile = QStringLiteral("Dachsystemteile.pl2");
    p.Describe = &SchieferDescribe;
    p.AfterRun = &SchieferAfterRun;
    return p;
}

void VudurerediMainInitialization()
{
    WriteLog(QStringLiteral("Vudureredi_Main Initialization"), llInfo);
    ModulId = ModulIdVon("Vudureredi");
    EindeckungsmodulAugpunkt();
    AddEingebauterProzessor(SchieferProzessor());
}
