// Data-pool records read from an object stream against a small pool (two
// global variant lists, one of the shared part, an article, a picture and the
// model list); every object that reads is then cloned, saved and read again,
// written as XML and asked for its texts; a Leistung also makes a choice.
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
    auto* modell = poolList("Modell", 4, 2);
    Datenpool.GlobaleVariantenlisten->Add(modell);
    Datenpool.Modell = modell;
    Datenpool.AktuellesModell = dynamic_cast<TVubVariant*>(modell->Items(0));
    // An article that links and executions find by index, name or GUID.
    static TVubLeistung* artikel = [] {
        auto* a = new TVubLeistung;
        a->Name = QStringLiteral("Latte");
        a->GUID = TGUID(5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        a->GetKalk()->MehrpreisDeckbreite = true;
        return a;
    }();
    Datenpool.ArtikelIndex = {artikel};
    Datenpool.LeistungsIndex = {artikel};
    Datenpool.Bilddefinitionen = std::make_unique<TVubBase>();
    auto* bild = new TVubPicture;
    bild->GUID = TGUID(6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // Held in memory: the "file not found" bitmap would fill the font caches
    // of the widget library, which the leak check takes for leaks.
    bild->Grafik = GrafikFromBytes(QByteArray::fromHex("424d3a000000000000003600000028000000010000000100000001001800"
                                                       "00000000040000000000000000000000000000000000000000ffffff00"),
                                   QStringLiteral(".bmp"));
    Datenpool.Bilddefinitionen->Add(bild);
    RebuildPictureIndex();
}

// The choice runs over the Leistung's lists; errors of the data are its own.
void choose(TVubLeistung& l)
{
    try {
        if (l.GetKombinationsanzahl() > 0) {
            l.SetVariantenindex(l.GetKombinationsanzahl() - 1);
            (void)l.GetVariantenindex();
            const QString code = l.GetVariantencode();
            (void)l.GetPreis();
            (void)l.GetPicture();
            (void)l.GetHAN();
            l.SetVariantencode(code);
        }
    } catch (const Exception&) {
    }
    l.ResetVarianten();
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
    if (auto* leistung = dynamic_cast<TVubLeistung*>(&object))
        choose(*leistung);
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
