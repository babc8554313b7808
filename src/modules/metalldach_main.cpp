#include "modules/metalldach_main.h"

#include "cad/Flaeche.h"
#include "cad/ModulDatenCache.h"
#include "foundation/Logfile.h"
#include "modules/MetalldachLV.h"
#include "modules/dllmgr.h"
#include "project/Projekt.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "modules/Metalldach.h"
#include "modules/Scharendef.h"

#include <memory>

QByteArray MetalldachErgebnisStream;
std::function<void()> EindeckungsmodulAfterRunHook;
std::function<void()> MetalldachFensterHook;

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
    p.Run = [](const char* data, qint32 size, const char*& resultData, qint32& resultSize, const QString& layerFile) {
        MetalldachRun(data, size, resultData, resultSize, layerFile);
    };
    p.HatFenster = [] { return bool(MetalldachFensterHook); };
    return p;
}

void MetalldachMainInitialization()
{
    WriteLog(QStringLiteral("metalldach_main Initialization"), llInfo);
    ModulId = ModulIdVon("Metalleindeckung");
    EindeckungsmodulAugpunkt();
    AddEingebauterProzessor(MetalldachProzessor());
}

void RegisterScharenfelder(TProjekt& projekt)
{
    for (int i = 0; i < projekt.Count(); ++i) {
        TCADBase* objekt = projekt.Child(i);
        if (!objekt)
            continue;
        for (int j = 0; j < objekt->Count(); ++j) {
            TCADBase* kind = objekt->Child(j);
            if (!kind)
                continue;
            TCADBase& daten = GetModulDatenObjekt(*kind);
            for (int k = 0; k < daten.Count(); ++k) {
                auto* feld = dynamic_cast<TScharenFeld*>(daten.Child(k));
                if (!feld)
                    continue;
                feld->Flaeche = dynamic_cast<TFlaeche*>(kind);
                feld->OeffnungenAussparen();
                projekt.RegisterDrawObject(feld);
            }
        }
    }
}

namespace {

bool hatKind(const TCADBase& objekt, const TCADBase* kind)
{
    for (int i = 0; i < objekt.Count(); ++i)
        if (objekt.Child(i) == kind)
            return true;
    return false;
}

TCADBase* besitzerUnter(TCADBase& objekt, TScharenFeld* feld, int tiefe)
{
    if (TCADBase* daten = GetCachedModulDaten(objekt); daten && hatKind(*daten, feld))
        return &objekt;
    if (tiefe >= 4)
        return nullptr;
    for (int i = 0; i < objekt.Count(); ++i)
        if (TCADBase* kind = objekt.Child(i))
            if (TCADBase* gefunden = besitzerUnter(*kind, feld, tiefe + 1))
                return gefunden;
    return nullptr;
}

} // namespace

TCADBase* FindeScharenfeldBesitzer(TProjekt& projekt, TScharenFeld* feld)
{
    return feld ? besitzerUnter(projekt, feld, 0) : nullptr;
}

void MetalldachSammleModulObjekte(TProjekt& projekt, TCADBase* detailObjekt)
{
    auto* flaeche = dynamic_cast<TFlaeche*>(detailObjekt);
    if (!flaeche)
        return;
    TCADBase& daten = GetModulDatenObjekt(*flaeche);
    for (int i = 0; i < daten.Count(); ++i)
        if (auto* feld = dynamic_cast<TScharenFeld*>(daten.Child(i)))
            projekt.AddModulObjekt(feld);
}

bool MetalldachRun(const char* data, qint32 size, const char*& resultData, qint32& resultSize, const QString&)
{
    MetalldachErgebnisFreigeben();
    resultData = nullptr;
    resultSize = 0;
    // Both modules share the module-id global; this run stores under its own.
    const ScopedChange<quint32> eigeneId(ModulId, ModulIdVon("Metalleindeckung"));
    std::unique_ptr<TProjekt> gelesen = ReadProzessorProjekt(data, size);
    if (!gelesen)
        return false;
    TProjekt* projekt = gelesen.release();
    AktuellesProjekt = projekt;
    MetalldachProjekt = projekt;
    // A run left by an exception frees its own copy; the host keeps its project.
    struct TSitzungsEnde {
        TProjekt* projekt;
        bool fertig = false;
        ~TSitzungsEnde()
        {
            if (fertig || MetalldachProjekt != projekt)
                return;
            MetalldachProjekt = nullptr;
            if (AktuellesProjekt == projekt)
                AktuellesProjekt = nullptr;
            delete projekt;
        }
    } sitzungsEnde{projekt};
    const quint8 alterModus = projekt->SchneideModus;
    projekt->SetSchneideModus(1);
    projekt->Refresh();
    RegisterScharenfelder(*projekt);
    projekt->OnDetailObjektGeaendert = [projekt](TCADBase* detail) { MetalldachSammleModulObjekte(*projekt, detail); };

    if (MetalldachFensterHook)
        MetalldachFensterHook();

    if (AktuellesProjekt != projekt) {
        WriteLog(QStringLiteral("Schareneinteilung Init: globales Projekt waehrend der Sitzung umgesetzt (Sitzungsprojekt ") +
                     (MetalldachProjekt ? QStringLiteral("lebt") : QStringLiteral("freigegeben")) + QStringLiteral(")"),
                 llFehler);
        if (!MetalldachProjekt) {
            JournalMessageDlg(Translate(QStringLiteral("Die Schareneinteilung konnte nicht übernommen werden.")),
                              TMsgDlgType::mtError, mbOK);
            return false;
        }
        // The run's project still lives: it is the one handed back; the
        // global's new project is not the run's to free.
        AktuellesProjekt = MetalldachProjekt;
    }
    sitzungsEnde.fertig = true;
    MetalldachProjekt = nullptr;
    projekt->OnDetailObjektGeaendert = nullptr;
    projekt->SetSchneideModus(alterModus);
    MetalldachErgebnisAusgeben(projekt, resultData, resultSize);
    return false;
}
