#include "modules/metalldach_main.h"

#include "cad/Flaeche.h"
#include "foundation/Logfile.h"
#include "modules/MetalldachLV.h"
#include "modules/dllmgr.h"
#include "project/Projekt.h"

QByteArray MetalldachErgebnisStream;
std::function<void()> EindeckungsmodulAfterRunHook;

namespace {

const QString& metallName()
{
    static const QString name = QStringLiteral("Metalldeckung");
    return name;
}

} // namespace

void EindeckungsmodulAugpunkt()
{
    // Set by whichever module starts first, once.
    static bool gesetzt = false;
    if (gesetzt)
        return;
    gesetzt = true;
    Augpunkt = RPunkt{0, 0, 10000};
}

void EindeckungsmodulAfterRun()
{
    if (EindeckungsmodulAfterRunHook)
        EindeckungsmodulAfterRunHook();
}

bool MetalldachDescribe(QString& caption, QString& hint)
{
    caption = QStringLiteral("Metalleindeckung");
    hint = QStringLiteral("Einstellungen für die Metalldeckung festlegen");
    return true;
}

void MetalldachAfterRun()
{
    EindeckungsmodulAfterRun();
}

void MetalldachErgebnisFreigeben()
{
    MetalldachErgebnisStream = QByteArray();
}

void MetalldachErgebnisAusgeben(TProjekt* projekt, const char*& resultData, qint32& resultSize)
{
    MetalldachErgebnisFreigeben();
    if (projekt)
        MetalldachErgebnisStream = ProzessorProjektBytes(*projekt);
    if (AktuellesProjekt == projekt)
        AktuellesProjekt = nullptr;
    delete projekt;
    resultData = MetalldachErgebnisStream.constData();
    resultSize = qint32(MetalldachErgebnisStream.size());
}

TEingebauterProzessor MetalldachProzessor()
{
    TEingebauterProzessor p;
    p.Name = metallName();
    p.NeedsProcDll = true;
    p.DoCreateLV = &MetalldachDoCreateLV;
    p.Describe = &MetalldachDescribe;
    p.AfterRun = &MetalldachAfterRun;
    return p;
}

void SetMetalldachRun(const decltype(TEingebauterProzessor::Run)& run)
{
    SetEingebauterProzessorRun(metallName(), run);
}

void MetalldachMainInitialization()
{
    WriteLog(QStringLiteral("metalldach_main Initialization"), llInfo);
    ModulId = ModulIdVon("Metalleindeckung");
    EindeckungsmodulAugpunkt();
    AddEingebauterProzessor(MetalldachProzessor());
}
