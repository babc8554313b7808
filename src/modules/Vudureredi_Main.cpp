/*
 * Runs the slate module as a built-in processor: a project block comes in, a window hook may work
 * on the project, and a fresh block goes out. VudurerediMainInitialization registers the record
 * that SchieferProzessor fills with these entry points. The kind, the result and the module id are
 * globals, so runs must follow one another: a new result replaces the block handed out before.
 */
#include "modules/Vudureredi_Main.h"

#include "datapool/vubKalkTypes.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "lv/LVStatus.h"
#include "modules/SchieferInit.h"
#include "modules/SchieferLV.h"
#include "modules/dllmgr.h"
#include "modules/metalldach_main.h"
#include "project/Projekt.h"

#include <array>
#include <memory>

quint8 Schieferart = saAltdeutsch;
QByteArray SchieferErgebnis;
quint32 SchieferModulId = 0;
std::function<void(TProjekt& projekt)> SchieferFensterHook;

void SchieferGespeicherteListen()
{
    if (!GespeicherteZeiten)
        GespeicherteZeiten = std::make_unique<TVubSaveLstKalkList>();
    if (!GespeichertePreise)
        GespeichertePreise = std::make_unique<TVubSaveArtikelList>();
}

bool SchieferartVonDatei(const QString& dataFile, quint8& art)
{
    // The index found here becomes the TSchieferart value, so the order must match that enum.
    static const std::array<const char*, 5> woerter = {"altdeutsch", "universal", "schuppen", "rechteck",
                                                       "spitzwinkel"};
    const QString pfad = dataFile.toLower();
    // The order of the words decides, not their place in the path: "rechteck/schuppen.pl2" gives
    // 2, as "schuppen" is tried before "rechteck". Without a match, art keeps its old value.
    for (size_t i = 0; i < woerter.size(); ++i)
        if (pfad.contains(QLatin1String(woerter[i]))) {
            art = quint8(i);
            return true;
        }
    return false;
}

void FreeSchieferErgebnis()
{
    SchieferErgebnis = QByteArray();
}

bool SchieferRun(const char* inBuffer, qint32 inSize, const char*& outBuffer, qint32& outSize,
                 const QString& dataFile)
{
    std::unique_ptr<TProjekt> projekt = ReadProzessorProjekt(inBuffer, inSize);
    if (!projekt)
        return false;
    // Whatever leaves the call, the module's project is not left current.
    struct TNichtMehrAktuell {
        ~TNichtMehrAktuell() { AktuellesProjekt = nullptr; }
    } nichtMehrAktuell;
    // The guard above is declared after projekt and so destroyed first: the global is cleared
    // before the project it points to goes.
    AktuellesProjekt = projekt.get();
    AktuellesProjekt->Refresh();
    // An unknown path does not end the run; it goes on with the kind of the previous call.
    if (!SchieferartVonDatei(dataFile, Schieferart))
        JournalShowMessage(Translate(QStringLiteral("Kann nichts mit dieser PL2 Datei anfangen (unbekannte Schieferdeckung)!")));
    SchieferGespeicherteListen();
    InitSchieferFlaechen();
    if (SchieferFensterHook)
        SchieferFensterHook(*AktuellesProjekt);
    FreeSchieferErgebnis();
    SchieferErgebnis = ProzessorProjektBytes(*projekt);
    AktuellesProjekt = nullptr;
    projekt.reset();
    // The caller gets a pointer into SchieferErgebnis, not a copy; it ends with the next change of
    // that array.
    outBuffer = SchieferErgebnis.constData();
    outSize = qint32(SchieferErgebnis.size());
    return false;
}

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
    p.Name = QLatin1String(SchieferProzessorName);
    p.NeedsProcDll = false;
    p.DataFile = QStringLiteral("Dachsystemteile.pl2");
    p.Run = [](const char* data, qint32 size, const char*& resultData, qint32& resultSize, const QString& layerFile) {
        SchieferRun(data, size, resultData, resultSize, layerFile);
    };
    // The entry's answer is the abort state, which is set exactly when it says stop.
    p.DoCreateLV = [](const char* data, qint32 size, const char*& resultData, qint32& resultSize,
                      const QString& layerFile) -> quint8 {
        SchieferDoCreateLV(data, size, resultData, resultSize, layerFile);
        return LVAbbruchStatus;
    };
    p.Describe = &SchieferDescribe;
    p.AfterRun = &SchieferAfterRun;
    p.HatFenster = [] { return bool(SchieferFensterHook); };
    return p;
}

void VudurerediMainInitialization()
{
    WriteLog(QStringLiteral("Vudureredi_Main Initialization"), llInfo);
    SchieferModulId = ModulIdVon("Vudureredi");
    // Takes the shared id over from the metal module, which starts earlier; MetalldachRun sets its
    // own for the length of a run.
    ModulId = SchieferModulId;
    EindeckungsmodulAugpunkt();
    AddEingebauterProzessor(SchieferProzessor());
}
