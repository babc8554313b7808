/*
 * Keeps the covering modules' data inside a CAD object's Zusatzdaten, as a streamed store of
 * entries keyed by module id. A save streams the cached module data object to bytes, puts them
 * into an entry and writes the whole store back into the block; a read takes the same way in
 * reverse. Changes to the cached object reach the block only through SaveModulDatenObjekt. Load
 * and save both go by the global ModulId, so it must be the same for the two.
 */
#include "modules/dllmgr.h"

#include "cad/ModulDatenCache.h"
#include "cad/cadtypes.h"
#include "foundation/Crc32.h"
#include "foundation/Logfile.h"
#include "foundation/SysUtils.h"
#include "project/Projekt.h"
#include "roofparts/TransferStream.h"


QIV_DEFINE_CLASS(TDLLMgrBase);
QIV_DEFINE_CLASS(TDLLData);
QIV_DEFINE_CLASS(TDLLManager);

quint32 ModulId = 0;

namespace {

// A child takes at least its class number.
constexpr qint64 MindestKindBytes = 4;

// One object from the bytes, raising on every read error. A project among
// the bytes must not become the current one.
std::unique_ptr<TQivPersistent> leseObjekt(const QByteArray& bytes)
{
    TProjekt* alt = AktuellesProjekt;
    std::unique_ptr<TQivPersistent> objekt;
    try {
        TQivWriteReader reader(new TTransferStream(bytes.constData(), qint32(bytes.size())), true);
        reader.RaiseErrors = true;
        objekt.reset(reader.ReadObject());
    } catch (...) {
        AktuellesProjekt = alt;
        throw;
    }
    AktuellesProjekt = alt;
    return objekt;
}

// The module data object of the bytes; raises when they hold none.
std::unique_ptr<TCADBase> leseModulDaten(const QByteArray& bytes)
{
    std::unique_ptr<TQivPersistent> objekt = leseObjekt(bytes);
    // The cast comes before the release: if it fails, objekt still owns the object and frees it
    // when the exception leaves.
    auto* cad = dynamic_cast<TCADBase*>(objekt.get());
    if (!cad)
        throw EReadError(QStringLiteral("Moduldaten: kein CAD-Objekt"));
    objekt.release();
    return std::unique_ptr<TCADBase>(cad);
}

// The store of the object's block; an empty one when the block is none or
// does not read.
std::unique_ptr<TDLLManager> speicherVon(const TCADBase& objekt)
{
    // An unreadable block ends here as an empty store. GetDLLData then finds no entry, and
    // SetDLLData writes a new block over the old one.
    try {
        return LoadDLLManager(objekt.Zusatzdaten.constData(), objekt.ZusatzdatenLaenge());
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("Moduldaten %1: %2: %3")
                     .arg(objekt.ClassName(), ExceptionClassName(e), ExceptionMessage(e)),
                 llWarnung);
        return std::make_unique<TDLLManager>();
    }
}

bool hatKindDerKlasse(const TCADBase& objekt, const TQivPersistentClass& klasse)
{
    for (int i = 0; i < objekt.Count(); ++i)
        if (const TQivPersistent* kind = objekt.Items(i); kind && kind->ClassType().InheritsFrom(klasse))
            return true;
    return false;
}

} // namespace

void TDLLMgrBase::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Clear();
    const qint32 anzahl = reader.ReadCount(MindestKindBytes, ClassName());
    // Null children are skipped, so the list can end up shorter than the count read.
    for (qint32 i = 0; i < anzahl; ++i)
        if (TQivPersistent* kind = reader.ReadObject())
            Add(kind);
}

void TDLLMgrBase::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteInteger(Count());
    for (int i = 0; i < Count(); ++i)
        writer.WriteObject(Items(i));
}

void TDLLData::Load(TQivWriteReader& reader)
{
    // The base record with the child list comes first, then id, length and bytes, in the order
    // Save writes them. An entry without children and with 10 data bytes reads as count 0, id, 10,
    // then the bytes.
    inherited::Load(reader);
    // The stream holds the id as a signed number; the casts keep its bits, so $FFFFFFFF is written
    // as -1 and comes back unchanged.
    ModulId = quint32(reader.ReadInteger());
    const qint32 laenge = reader.ReadInteger();
    if (laenge < 0)
        throw EReadError(QStringLiteral("TDLLData: ungueltige Laenge %1").arg(laenge));
    Daten = reader.ReadBytes(laenge);
}

void TDLLData::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteInteger(qint32(ModulId));
    writer.WriteInteger(DatenLaenge());
    writer.WriteBuffer(Daten.constData(), Daten.size());
}

TDLLData* TDLLManager::Find(quint32 modulId) const
{
    // The entry found still belongs to the manager and goes when the manager is freed.
    for (int i = 0; i < Count(); ++i)
        if (auto* eintrag = dynamic_cast<TDLLData*>(Items(i)); eintrag && eintrag->ModulId == modulId)
            return eintrag;
    return nullptr;
}

quint32 ModulIdVon(const char* schluessel)
{
    return AsciiCRC32(schluessel);
}

std::unique_ptr<TDLLManager> LoadDLLManager(const char* block, qint32 laenge)
{
    if (!block || laenge <= 0)
        return std::make_unique<TDLLManager>();
    // fromRawData wraps the caller's bytes without copying them, so the block must stay valid
    // until the read is done.
    std::unique_ptr<TQivPersistent> objekt = leseObjekt(QByteArray::fromRawData(block, laenge));
    auto* manager = dynamic_cast<TDLLManager*>(objekt.get());
    if (!manager)
        throw EReadError(QStringLiteral("Moduldaten: kein TDLLManager"));
    objekt.release();
    return std::unique_ptr<TDLLManager>(manager);
}

QByteArray DLLManagerBytes(TDLLManager& manager)
{
    return ObjektStreamBytes(manager);
}

void SetDLLData(quint32 modulId, TCADBase& objekt, const QByteArray& daten)
{
    std::unique_ptr<TDLLManager> speicher = speicherVon(objekt);
    // The old entry is deleted and the new one appended, so a rewritten entry moves to the end: A,
    // B becomes B, A after a write to A. Entries of other modules are carried along.
    if (TDLLData* alt = speicher->Find(modulId))
        speicher->DeleteAndFree(speicher->IndexOf(alt));
    if (!daten.isEmpty())
        speicher->Add(new TDLLData(modulId, daten));
    objekt.Zusatzdaten = DLLManagerBytes(*speicher);
}

bool GetDLLData(quint32 modulId, const TCADBase& objekt, QByteArray& daten)
{
    daten.clear();
    if (objekt.Zusatzdaten.isEmpty())
        return false;
    const std::unique_ptr<TDLLManager> speicher = speicherVon(objekt);
    const TDLLData* eintrag = speicher->Find(modulId);
    if (!eintrag)
        return false;
    daten = eintrag->Daten;
    // Makes the bytes the caller's own before speicher and its entry are destroyed.
    daten.detach();
    return true;
}

TCADBase& GetModulDatenObjekt(TCADBase& objekt)
{
    if (TCADBase* cached = GetCachedModulDaten(objekt))
        return *cached;
    std::unique_ptr<TCADBase> gelesen;
    QByteArray daten;
    if (GetDLLData(ModulId, objekt, daten)) {
        try {
            gelesen = leseModulDaten(daten);
        } catch (const std::exception& e) {
            // Counts as absent: the module starts afresh, and saving replaces the entry.
            WriteLog(QStringLiteral("Moduldaten %1: %2: %3")
                         .arg(objekt.ClassName(), ExceptionClassName(e), ExceptionMessage(e)),
                     llWarnung);
        }
    }
    if (!gelesen)
        gelesen = std::make_unique<TCADBase>();
    // The reference is taken before the move, since gelesen is empty afterwards while the object
    // itself stays where it is.
    TCADBase& ergebnis = *gelesen;
    SetCachedModulDaten(objekt, std::move(gelesen));
    return ergebnis;
}

void SaveModulDatenObjekt(TCADBase& objekt)
{
    TCADBase* cached = GetCachedModulDaten(objekt);
    // With nothing cached the empty array goes in, which SetDLLData takes as the order to remove
    // the entry.
    SetDLLData(ModulId, objekt, cached ? ObjektStreamBytes(*cached) : QByteArray());
}

TCADBase* FindModulObjektMitKlasse(TCADBase& objekt, const TQivPersistentClass& klasse, bool& mustFree)
{
    mustFree = false;
    // A hit in the cache leaves mustFree false, as the caller must not free what the cache holds.
    // A cached object without the class does not end the search; the stored entries are tried
    // next.
    if (TCADBase* cached = GetCachedModulDaten(objekt); cached && hatKindDerKlasse(*cached, klasse))
        return cached;
    if (objekt.Zusatzdaten.isEmpty())
        return nullptr;
    const quint32 ids[] = {ModulId, ModulIdVon("Metalleindeckung"), ModulIdVon("Vudureredi")};
    for (size_t i = 0; i < std::size(ids); ++i) {
        // Skips an id that was already tried. If ModulId is the id of "Vudureredi", the third id
        // equals the first and its entry is not read twice.
        if (std::find(ids, ids + i, ids[i]) != ids + i)
            continue;
        QByteArray daten;
        if (!GetDLLData(ids[i], objekt, daten))
            continue;
        try {
            std::unique_ptr<TCADBase> gelesen = leseModulDaten(daten);
            // An object without a child of the class is freed at the end of this block, and the
            // next id has its turn. A match is handed over without entering the cache.
            if (hatKindDerKlasse(*gelesen, klasse)) {
                mustFree = true;
                return gelesen.release();
            }
        } catch (const std::exception& e) {
            WriteLog(QStringLiteral("ZusatzFeld %1 Schluessel $%2: %3: %4")
                         .arg(objekt.ClassName(), QStringLiteral("%1").arg(ids[i], 8, 16, QLatin1Char('0')).toUpper(),
                              ExceptionClassName(e), ExceptionMessage(e)),
                     llWarnung);
        }
    }
    return nullptr;
}

void DllmgrInitialization()
{
    WriteLog(QStringLiteral("dllmgr Initialization"), llInfo);
    RegisterStreamClass(TDLLMgrBase::StaticClass);
    RegisterStreamClass(TDLLData::StaticClass);
    RegisterStreamClass(TDLLManager::StaticClass);
}
