/*
 * Streams and evaluates small pool records, and looks up the laying values for a roof pitch. Each
 * Load reads its fields in the order in which the matching Save writes them, after the base
 * record. The sort rule differs from the other records: it only borrows its variants from a global
 * list of Datenpool, so it stores them as GUIDs and looks them up again on loading. The pitch
 * lookup and the model check of a roof-system part also read Datenpool, which must be filled
 * before they are called.
 */
#include "datapool/vubPoolParts.h"

#include "datapool/vubPool.h"
#include "datapool/vubVariants.h"
#include "foundation/cadfunctions.h"

QIV_DEFINE_CLASS(TVubNeigungsBereich);
QIV_DEFINE_CLASS(TVubLeistungsPool);
QIV_DEFINE_CLASS(TVubLeistungsTreeLink);
QIV_DEFINE_CLASS(TGlobalRegisteredValueList);
QIV_DEFINE_CLASS(TVubDachsystemteil);
QIV_DEFINE_CLASS(TVubExportSort);
QIV_DEFINE_CLASS(TVubSortOrderlist);

// --- pitch ranges -----------------------------------------------------------------

TVubNeigungsBereich::TVubNeigungsBereich()
{
    setDefaults();
}

// Shared by the constructor and Init, so an object initialised again starts with the same values
// as a new one.
void TVubNeigungsBereich::setDefaults()
{
    NeigungVon = 0.0;
    NeigungBis = 90.0;
    Wert1 = Wert2 = Wert3 = Wert4 = -1.0;
}

bool TVubNeigungsBereich::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

void TVubNeigungsBereich::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    for (double* value : {&NeigungVon, &NeigungBis, &Wert1, &Wert2, &Wert3, &Wert4})
        *value = reader.ReadDouble();
}

void TVubNeigungsBereich::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    for (double value : {NeigungVon, NeigungBis, Wert1, Wert2, Wert3, Wert4})
        writer.WriteDouble(value);
}

// The first range that holds the pitch, its ends compared as every pitch
// range's: a pitch on the end of two ranges takes the first.
bool GetNeigungsbereichWerte(double neigung, double& w1, double& w2, double& w3, double& w4)
{
    const auto& defaults = Datenpool.Eindeckungswerte;
    // Set before the search because no range supplies them; both ways out return them.
    w3 = defaults[5];
    w4 = defaults[6];
    const TVubBase* ranges = Datenpool.Neigungsbereiche.get();
    for (int i = 0; ranges && i < ranges->Count(); ++i)
        if (auto* range = dynamic_cast<const TVubNeigungsBereich*>(ranges->Items(i));
            range && NeigungImBereich(neigung, range->NeigungVon, range->NeigungBis)) {
            // Handed over as stored: a range still at -1 gives -1 and true, not the covering
            // defaults.
            w1 = range->Wert1;
            w2 = range->Wert2;
            return true;
        }
    w1 = defaults[0];
    w2 = defaults[1];
    return false;
}

// --- Leistung pool, roof-system parts ---------------------------------------------------

QString TVubLeistungsPool::GetText(int) const
{
    return QStringLiteral("Leistungs Pool");
}

void TVubDachsystemteil::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // Records of version 0 carry a list of strings here. They are read and dropped so that the
    // stream stands at the next record.
    if (GetClassVersion(StaticClass) == 0) {
        const qint32 n = reader.ReadCount(4, ClassName());
        for (qint32 i = 0; i < n; ++i)
            (void)reader.ReadString();
    }
}

void TVubDachsystemteil::Save(TQivWriteReader& writer)
{
    // No string list is written any more, so the record must not stay at version 0, for which Load
    // expects one.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
}

bool TVubDachsystemteil::BelongsTo(const QString& fileName) const
{
    const TVubVariant* model = Datenpool.AktuellesModell;
    if (!Datenpool.Modell || !VariantLists.contains(Datenpool.Modell) || !model || IsVariantAllowed(model))
        return true;
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a separator lastIndexOf gives -1, so mid(0) keeps the whole name; "a\b\x.pl2"
    // becomes "x.pl2".
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    return name.compare(QStringLiteral("dachsystemteile.pl2"), Qt::CaseInsensitive) == 0;
}

// --- sort rules ----------------------------------------------------------------------

TVubExportSort::TVubExportSort()
{
    SetOwnsObjects(false);
}

TVubExportSort::~TVubExportSort()
{
    Clear();
    VariantList = nullptr;
}

void TVubExportSort::Load(TQivWriteReader& reader)
{
    // The record stores no children; any the stream holds anyway are dropped.
    Clear();
    // Owning is on only while the base record loads, so that FreeChildren deletes the objects the
    // stream created. The borrowed variants are cleared before and added after, while it is off.
    SetOwnsObjects(true);
    inherited::Load(reader);
    FreeChildren();
    SetOwnsObjects(false);
    const TGUID listGUID = ReadGUID(reader);
    VariantList = nullptr;
    // The global variant lists must be loaded by now; if the GUID is not found, VariantList stays
    // null and no variants are added below.
    const TVubBase* lists = Datenpool.GlobaleVariantenlisten.get();
    for (int i = 0; lists && i < lists->Count() && !VariantList; ++i)
        if (auto* list = dynamic_cast<TVubVariantList*>(lists->Items(i)); list && list->GUID == listGUID)
            VariantList = list;
    SortKind = reader.ReadByte();
    if (SortKind == SelbstDefiniert) {
        const qint32 n = reader.ReadCount(GUIDByteSize, ClassName());
        for (qint32 i = 0; i < n; ++i) {
            // Read even when there is no list, to keep the stream in step. A GUID without a
            // variant is skipped, so there can be fewer than n children.
            const TGUID guid = ReadGUID(reader);
            if (TVubVariant* variant = VariantList ? VariantList->FindVariantByGUID(guid) : nullptr)
                Add(variant);
        }
    }
    SetModified(false);
}

void TVubExportSort::Save(TQivWriteReader& writer)
{
    // The variants are written as GUIDs after the record, not as objects.
    QList<TQivPersistent*> variants;
    // Kept so that taking the children out and putting them back leaves the flags as they were.
    const quint8 flags = Flags;
    while (Count() > 0)
        variants.append(Extract(0));
    try {
        inherited::Save(writer);
    } catch (...) {
        // A failed write must not cost the rule its variants: they go back in their old order
        // before the exception travels on.
        for (TQivPersistent* v : variants)
            Add(v);
        Flags = flags;
        throw;
    }
    for (TQivPersistent* v : variants)
        Add(v);
    Flags = flags;
    WriteGUID(writer, VariantList ? VariantList->GUID : TGUID());
    writer.WriteByte(SortKind);
    // For the other kinds any children stay in memory but are not written.
    if (SortKind == SelbstDefiniert) {
        writer.WriteInteger(qint32(variants.size()));
        for (TQivPersistent* v : variants)
            WriteGUID(writer, v ? static_cast<TVubVariant*>(v)->GUID : TGUID());
    }
}

QString TVubExportSort::GetText(int index) const
{
    if (index == -1 || index == 0)
        return VariantList ? VariantList->Name : QString();
    if (index == 1)
        switch (SortKind) {
        case Aufsteigend: return QStringLiteral("aufsteigend");
        case Absteigend: return QStringLiteral("absteigend");
        case SelbstDefiniert: return QStringLiteral("selbst definiert");
        default: break;
        }
    return {};
}

// The copy points to the same list and the same variants; neither object owns them.
TVubBase* TVubExportSort::Clone() const
{
    auto* copy = static_cast<TVubExportSort*>(Create(ClassType()));
    if (!copy)
        return nullptr;
    copy->ClassVersions = ClassVersions;
    copy->VariantList = VariantList;
    copy->SortKind = SortKind;
    for (int i = 0; i < Count(); ++i)
        copy->Add(Items(i));
    return copy;
}
