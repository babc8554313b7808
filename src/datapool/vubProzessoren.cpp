/*
 * Finds the covering processor for a layer's pool file and lets it rework the whole project. The
 * lookup takes two steps: FindProzessorDll turns a pool file into a "<folder>/proc.dll" path, and
 * FindEingebauterProzessor turns the folder of that path back into a registry record.
 * RunSchichtProzessor then streams the current project to bytes, calls the record's Run and reads
 * the answer into a new project, which takes the place of the old one. The registry and the
 * current-project global are shared state, so a record must be registered before a lookup can find
 * it.
 */
#include "datapool/vubProzessoren.h"

#include "datapool/vubLoader.h"
#include "cad/Flaeche.h"
#include "cad/Modellhilfen.h"
#include "datapool/vubSchicht.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/qivStreams.h"
#include "project/Projekt.h"
#include "roofparts/TransferStream.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

std::vector<TEingebauterProzessor>& registry()
{
    // Built on the first call, so a module may register from a static initialiser in any order.
    // Adding or clearing records invalidates the pointers that FindEingebauterProzessor handed
    // out.
    static std::vector<TEingebauterProzessor> list;
    return list;
}

QString normalised(QString path)
{
    path.replace(u'\\', u'/');
    return path;
}

QString lastFolderName(const QString& dir)
{
    // A trailing slash would give an empty name, so dir has to come without one.
    return QFileInfo(dir).fileName();
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString parentOf(const QString& dir)
{
    return QFileInfo(dir).absolutePath();
}

// The current-project global as it was, whatever the processor does.
class AktuellesProjektZurueck {
public:
    AktuellesProjektZurueck() : m_projekt(AktuellesProjekt) { AktuellesProjekt = nullptr; }
    ~AktuellesProjektZurueck() { AktuellesProjekt = m_projekt; }
    AktuellesProjektZurueck(const AktuellesProjektZurueck&) = delete;
    AktuellesProjektZurueck& operator=(const AktuellesProjektZurueck&) = delete;

private:
    TProjekt* m_projekt;
};

} // namespace

QByteArray ProzessorProjektBytes(TProjekt& projekt)
{
    return ObjektStreamBytes(projekt);
}

std::unique_ptr<TProjekt> ReadProzessorProjekt(const char* data, qint32 size)
{
    TProjekt* alt = AktuellesProjekt;
    std::unique_ptr<TProjekt> projekt;
    try {
        TQivWriteReader reader(new TTransferStream(data, size), true);
        reader.RaiseErrors = true;
        std::unique_ptr<TQivPersistent> object(reader.ReadObject());
        // The block may hold an object of another class; that one is freed at the end of the try
        // block and the caller gets null.
        if (auto* p = dynamic_cast<TProjekt*>(object.get())) {
            object.release();
            projekt.reset(p);
        }
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("ReadProzessorProjekt: ") + QString::fromUtf8(e.what()));
    }
    // Reading points the global at the project being read.
    AktuellesProjekt = alt;
    return projekt;
}

void AddEingebauterProzessor(const TEingebauterProzessor& prozessor)
{
    registry().push_back(prozessor);
}

void SetEingebauterProzessorRun(const QString& name, const decltype(TEingebauterProzessor::Run)& run)
{
    for (TEingebauterProzessor& p : registry())
        if (sameName(p.Name, name))
            p.Run = run;
}

const std::vector<TEingebauterProzessor>& EingebauteProzessoren()
{
    return registry();
}

void ClearEingebauteProzessoren()
{
    registry().clear();
}

QString FindProzessorDll(const QString& dataFile)
{
    if (dataFile.isEmpty())
        return {};
    const QFileInfo info(normalised(dataFile));
    for (const TEingebauterProzessor& p : registry()) {
        if (sameName(info.fileName(), p.DataFile))
            continue;
        QString dir = info.absolutePath();
        // "/Pool/TALMO/Stehfalz.pl2" is looked up as if it lay in "/Pool/Metalldeckung", so the
        // record "Metalldeckung" serves it and the path becomes "/Pool/Metalldeckung/proc.dll".
        if (sameName(lastFolderName(dir), QStringLiteral("TALMO"))
            && info.fileName().toUpper().contains(QLatin1String("STEHFALZ")))
            dir = parentOf(dir) + QStringLiteral("/Metalldeckung");
        // The file may lie in the processor's folder or one level below it; a file nested deeper
        // finds no processor.
        if (!sameName(lastFolderName(dir), p.Name))
            dir = parentOf(dir);
        if (!sameName(lastFolderName(dir), p.Name))
            continue;
        if (p.NeedsProcDll && FindFileNoCase(dir, QString::fromLatin1(ProcDllName)).isEmpty())
            continue;
        // The path serves as a key for FindEingebauterProzessor: unless NeedsProcDll is set,
        // nothing has checked that the file exists.
        return dir + u'/' + QString::fromLatin1(ProcDllName);
    }
    return {};
}

const TEingebauterProzessor* FindEingebauterProzessor(const QString& procPath)
{
    if (procPath.isEmpty())
        return nullptr;
    const QString folder = lastFolderName(QFileInfo(normalised(procPath)).path());
    for (const TEingebauterProzessor& p : registry())
        if (sameName(p.Name, folder))
            return &p;
    return nullptr;
}

bool HasProzessorDoCreateLV(const QString& procPath)
{
    const TEingebauterProzessor* p = FindEingebauterProzessor(procPath);
    return p && p->DoCreateLV;
}

void RunSchichtProzessor(TVubSchicht& layer)
{
    // The layer is read only here, before the project can be replaced.
    const QString layerFile = layer.GetSchichtDatei();
    const TEingebauterProzessor* p = FindEingebauterProzessor(FindProzessorDll(layerFile));
    if (!p || !p->Run || !AktuellesProjekt)
        return;
    // Has to happen before the guard below sets the global to null.
    const QByteArray bytes = ProzessorProjektBytes(*AktuellesProjekt);
    const char* resultData = nullptr;
    qint32 resultSize = 0;
    {
        AktuellesProjektZurueck zurueck;
        p->Run(bytes.constData(), qint32(bytes.size()), resultData, resultSize, layerFile);
    }
    if (!resultData)
        return;
    // Read first: the project stays when the block is not one.
    std::unique_ptr<TProjekt> neu = ReadProzessorProjekt(resultData, resultSize);
    if (!neu) {
        JournalShowMessage(Translate(QStringLiteral("Das Ergebnis der Eindeckungsbearbeitung konnte nicht gelesen werden.")));
        return;
    }
    // A detail view shows an area of the project replaced here: afterwards
    // the same area of the new one.
    std::unique_ptr<TCADBase> detail;
    // Cloned while the old project still exists, because GleicheFlaeche needs an area to compare
    // with after the delete.
    if (auto* f = dynamic_cast<TFlaeche*>(GetDetailObjekt()))
        detail.reset(f->Clone());
    delete AktuellesProjekt;
    AktuellesProjekt = neu.release();
    if (detail)
        SetDetailObjekt(GleicheFlaeche(*AktuellesProjekt, static_cast<TFlaeche&>(*detail)));
    if (p->AfterRun)
        p->AfterRun();
}
