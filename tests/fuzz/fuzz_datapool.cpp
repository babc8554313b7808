// Data-pool records read from an object stream against a small pool (two
// global variant lists, one of the shared part); every object that reads is
// then cloned, saved and read again, written as XML and asked for its texts.
#include "FuzzSupport.h"

#include "datapool/vubTypes.h"
#include "foundation/qivStreams.h"

#include <QBuffer>
#include <memory>

namespace {

// Fixed GUIDs, so that seeds can name the lists and their variants.
TVubVariantList* poolList(const char* name, quint32 tag, int variants)
{
    auto* list = new TVubVariantList;
    list->Name = QString::fromLatin1(name);
    list->GUID = TGUID(tag, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (int i = 0; i < variants; ++i) {
        auto* v = new TVubVariant;
        v->GUID = TGUID(tag, 1, quint16(i), 0, 0, 0, 0, 0, 0, 0, 0);
        v->VariantList = list;
        list->Add(v);
    }
    return list;
}

void setUpPool()
{
    ResetDatenpoolGlobals();
    Datenpool.GlobaleVariantenlisten = std::make_unique<TVubGroup>();
    Datenpool.GlobaleVariantenlisten->Add(poolList("Farbe", 1, 3));
    Datenpool.GlobaleVariantenlisten->Add(poolList("Form", 2, 2));
    Datenpool.AllgemeinVariantenlisten = std::make_unique<TVubGroup>();
    Datenpool.AllgemeinVariantenlisten->Add(poolList("Material", 3, 2));
}

QByteArray saved(TQivPersistent& object)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TQivWriteReader writer(&buffer, false);
    writer.WriteObject(&object);
    return buffer.data();
}

void exercise(TVubBase& object)
{
    (void)object.GetText(0);
    (void)object.IsModified();
    (void)object.GetStandard();
    std::unique_ptr<TVubBase> copy(object.Clone());
    QByteArray bytes = saved(copy ? *copy : object);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&buffer, false);
    // What was written must read back.
    std::unique_ptr<TQivPersistent> again(reader.ReadObject());
    if (!again || reader.Position() != reader.Size())
        __builtin_trap();
    pugi::xml_document doc;
    object.SaveToXML(doc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    setUpPool();
    QByteArray bytes = fuzzsupport::Bytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&buffer, false);
    for (int i = 0; i < 64 && reader.Size() - reader.Position() >= 4; ++i) {
        LastStreamError.clear();
        std::unique_ptr<TQivPersistent> object(reader.ReadObject());
        if (auto* vub = dynamic_cast<TVubBase*>(object.get()))
            exercise(*vub);
        if (!LastStreamError.isEmpty())
            break;
    }
    ResetDatenpoolGlobals();
    return 0;
}
