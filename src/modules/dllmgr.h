#pragma once
// The covering modules' data on CAD objects: the object's opaque block is a
// keyed store (`TDLLManager`) of entries (`TDLLData`), each one module's
// bytes under a 32-bit module id; the bytes of an entry hold one streamed
// object, the module data object of that CAD object.

#include "foundation/qivStreams.h"

#include <QByteArray>
#include <memory>

class TCADBase;

// An owning list of child objects; keeps no version bytes of its own.
class TDLLMgrBase : public TQivPersistent {
    QIV_CLASS(TDLLMgrBase, TQivPersistent)
public:
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

// One module's entry: its id and a copy of its bytes.
class TDLLData : public TDLLMgrBase {
    QIV_CLASS(TDLLData, TDLLMgrBase)
public:
    TDLLData() = default;
    TDLLData(quint32 modulId, const QByteArray& daten) : ModulId(modulId), Daten(daten) {}
    quint32 ModulId = 0;
    QByteArray Daten;
    qint32 DatenLaenge() const { return qint32(Daten.size()); }
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

// The store of one CAD object; its children are TDLLData entries.
class TDLLManager : public TDLLMgrBase {
    QIV_CLASS(TDLLManager, TDLLMgrBase)
public:
    // The first entry with the id; none when there is none.
    TDLLData* Find(quint32 modulId) const;
};

// The id under which the built-in modules keep their data (the CRC-32
// register of a module key); set by the module units at start.
extern quint32 ModulId;
// The CRC-32 register over the Latin-1 bytes of a module key.
quint32 ModulIdVon(const char* schluessel);

// The store of a block; an empty one for no block. Raises EReadError for
// bytes that are no store. The caller owns the result.
std::unique_ptr<TDLLManager> LoadDLLManager(const char* block, qint32 laenge);
// The block of a store: its class number and record.
QByteArray DLLManagerBytes(TDLLManager& manager);

// Replaces the module's entry in the object's block; empty data removes it
// (the block still holds a store then). A block that is no store is
// replaced by one.
void SetDLLData(quint32 modulId, TCADBase& objekt, const QByteArray& daten);
// A copy of the module's entry; false (and data empty) when there is none
// or the block is no store.
bool GetDLLData(quint32 modulId, const TCADBase& objekt, QByteArray& daten);

// The cached module data object of the object (cad/ModulDatenCache.h); read from the entry of
// ModulId on first use, a new empty TCADBase when there is none or it does
// not read. The object keeps it.
TCADBase& GetModulDatenObjekt(TCADBase& objekt);
// Writes the cached module data object back under ModulId; with nothing
// cached the entry is removed. The object stays cached.
void SaveModulDatenObjekt(TCADBase& objekt);
// The module data object of the object that holds a direct child of the
// class: the cached one, else one read from the entries of ModulId and the
// keys "Metalleindeckung" and "Vudureredi" (then mustFree is set and the
// caller frees it). Entries that do not read are logged and skipped.
TCADBase* FindModulObjektMitKlasse(TCADBase& objekt, const TQivPersistentClass& klasse, bool& mustFree);

// Unit start: the store classes join the stream registry.
void DllmgrInitialization();
