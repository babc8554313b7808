// Data-pool records read from an object stream against a small pool (two
// global variant lists, one of the shared part, an article, a picture and the
// model list); every object that reads is then cloned, saved and read again,
// written as XML and asked for its texts; a Leistung also makes a choice.
// Filters, field values, document links and export columns are bound to the
// pool and evaluated; the bytes are also read as the lines of a language file.
#include "FuzzSupport.h"

#include "datapool/ExportTypes.h"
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
        v->Name = QString::fromLatin1(name) + QString::number(i);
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
    Datenpool.Zuordnungsindex = {artikel};
    Datenpool.Austauschlisten = std::make_unique<TVubBase>();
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
    // Field descriptions of every type and a document for the links.
    Datenpool.FeldDefinitionen = std::make_unique<TVubIFFieldDesList>();
    for (quint8 type = 0; type < 4; ++type) {
        auto* des = new TVubIFFieldDes;
        des->GUID->GUID = TGUID(7, type, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        des->Datentyp = type;
        des->GetWerteliste() = {QStringLiteral("A"), QStringLiteral("B")};
        Datenpool.FeldDefinitionen->Add(des);
    }
    Datenpool.Dokumente = std::make_unique<TVubGroup>();
    auto* liste = new TVubDocumentList;
    auto* doc = new TVubDocument;
    doc->GUID->GUID = TGUID(8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    doc->SetListe(liste);
    liste->Add(doc);
    Datenpool.Dokumente->Add(liste);
}

// A Leistung over the pool's lists that filters and fields are bound to.
TVubLeistung& boundLeistung()
{
    static TVubLeistung* l = new TVubLeistung;
    l->ResetVarianten();
    l->VariantLists.clear();
    for (int i = 0; i < Datenpool.GlobaleVariantenlisten->Count(); ++i)
        l->VariantLists.append(static_cast<TVubVariantList*>(Datenpool.GlobaleVariantenlisten->Items(i)));
    l->WorkingLists = l->VariantLists;
    return *l;
}

// Binds and evaluates what the record holds; errors of the data are its own.
void evaluate(TVubBase& object)
{
    TVubLeistung& l = boundLeistung();
    try {
        if (auto* leistung = dynamic_cast<TVubLeistung*>(&object)) {
            leistung->BindIndividualFields();
            ResolveLinks({leistung});
            (void)leistung->GetDokumentGruppen();
            leistung->ResetVarianten();
        } else if (auto* filter = dynamic_cast<TVubCustomFilter*>(&object)) {
            filter->Bind(&l);
            for (qint64 i : {0, 3, 11})
                (void)filter->Matches(i);
            for (int i = 0; i < filter->Bedingungen->Count(); ++i)
                if (TVubBase* item = filter->Bedingungen->Child(i))
                    (void)item->GetText(1);
        } else if (auto* feld = dynamic_cast<TVubIndividualFeld*>(&object)) {
            feld->Bind(&l);
            for (qint64 i : {-1, 0, 5})
                if (TVubIFDataField* value = feld->GetWertFuer(i))
                    (void)value->AsInteger();
            (void)feld->GetWertText();
            (void)feld->GetText(2);
        } else if (auto* liste = dynamic_cast<TVubIndividualFeldListe*>(&object)) {
            liste->Bind(&l);
            for (int i = 0; i < Datenpool.FeldDefinitionen->Count(); ++i)
                (void)liste->GetFieldText(static_cast<TVubIFFieldDes*>(Datenpool.FeldDefinitionen->Items(i)));
        } else if (auto* value = dynamic_cast<TVubIFDataField*>(&object)) {
            value->ResolveBeschreibung();
            (void)value->AsText();
            (void)value->AsInteger();
            value->SetAsText(QStringLiteral("1,5"));
        } else if (auto* link = dynamic_cast<TVubDocumentLink*>(&object)) {
            (void)link->ResolveLink();
            (void)link->GetText(0);
        } else if (auto* column = dynamic_cast<TExportColumn*>(&object)) {
            for (int i = -1; i < 10; ++i) {
                (void)column->GetPropertyName(i);
                (void)column->GetText(i);
            }
            for (int i = 2; i < 8; ++i)
                column->SetPropertyValue(i, QStringLiteral("unbegrenzt"));
            column->SetPropertyValue(7, QString());
        }
    } catch (const Exception&) {
    }
    l.ResetVarianten();
}

// The bytes as the lines of a language file and of a long-text file.
void readAsTextFile(const QByteArray& bytes)
{
    TVubLanguageList list;
    const QStringList lines = ReadPoolTextLines(bytes.left(4096));
    for (const QString& line : lines) {
        auto* item = new TVubLangItem(line);
        if (!list.AddItem(item))
            delete item;
    }
    for (int i = 0; i < list.Count(); ++i) {
        auto* item = static_cast<TVubLangItem*>(list.Items(i));
        if (list.Find(item->GUID->GUID, item->Eigenschaft) == nullptr)
            __builtin_trap();
        (void)WildcardMatch(item->Originaltext, item->Uebersetzung, true);
    }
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
    // Remembered names for every list, then the defaults.
    TVariantChoices choices;
    for (const TVubVariantList* list : l.VariantLists)
        if (list)
            choices.append({VariantListKey(list), {QStringLiteral("Rot"), QString()}});
    (void)ApplyVariantChoice(l, choices);
    (void)l.GetHerstellerArtikelnummer();
    (void)l.GetArtikelGewicht();
    choices.clear();
    (void)ApplyVariantChoice(l, choices);
    l.ResetVarianten();
}

// A rule read from the input runs against every variant of the pool.
void applyRule(TVubBase& rule)
{
    TVariantChoices choices{{QStringLiteral("Farbe"), {QStringLiteral("x")}}, {QStringLiteral("Form"), {}}};
    const TVubBase* lists = Datenpool.GlobaleVariantenlisten.get();
    for (int i = 0; i < lists->Count(); ++i)
        for (int j = 0; j < lists->Items(i)->Count(); ++j)
            ApplyExchangeList(&rule, dynamic_cast<TVubVariant*>(lists->Items(i)->Items(j)), choices);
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
    if (dynamic_cast<TVubAustauschListe*>(&object) || dynamic_cast<TVubGlobalAustauschListe*>(&object))
        applyRule(object);
    (void)CollectHashMarkers(object.GetText(0));
    evaluate(object);
    auto* position = dynamic_cast<TVubPosition*>(&object);
    if (position) {
        position->CalcVKPreis();
        (void)position->SumBaustellenzeit();
        (void)position->GetCADObjekt();
    }
    std::unique_ptr<TVubBase> copy(object.Clone());
    QByteArray bytes = saved(copy ? *copy : object);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&buffer, false);
    // What was written must read back.
    std::unique_ptr<TQivPersistent> again(reader.ReadObject());
    if (!again || reader.Position() != reader.Size())
        __builtin_trap();
    // A position's picture would become a file of the XML.
    if (position && position->Grafik)
        return;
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
    readAsTextFile(bytes);
    ResetDatenpoolGlobals();
    return 0;
}
