/*
 * Holds an article or service of the pool with its values, texts, variant lists and pictures, and
 * moves it to and from the pool stream. Load follows the class version to know which fields are
 * present and turns stored GUIDs, indexes or checksums into pointers to shared pictures and global
 * variant lists; Save writes the newest layout. Setters go through one helper that marks the
 * object as modified and tells OnChange. GetPicture chooses a picture from the current variant
 * choice, and a clone receives its own copy of that picture. TVubExternalReference stores either
 * an object itself or just its GUID.
 */
#include "datapool/vubLeistung.h"

#include "datapool/vubGUID.h"
#include "datapool/vubKalk.h"
#include "datapool/vubFilter.h"
#include "datapool/vubIndividual.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "datapool/vubVariants.h"
#include "foundation/Crc32.h"
#include "foundation/Languages.h"
#include "foundation/XmlHelpers.h"
#include "foundation/cadfunctions.h"

#include <QFile>
#include <QFileInfo>

QIV_DEFINE_CLASS(TVubInt64FromTo);
QIV_DEFINE_CLASS(TVubVariantRange);
QIV_DEFINE_CLASS(TVubVariantRangeList);
QIV_DEFINE_CLASS(TVubMasterVariantRangeList);
QIV_DEFINE_CLASS(TVubPicDef);
QIV_DEFINE_CLASS(TVubPicDefList);
QIV_DEFINE_CLASS(TVubLeistung);
QIV_DEFINE_CLASS(TVubExternalReference);

namespace {

using vubio::readOptional;
using vubio::unlessEmpty;
using vubio::writeOptional;

// Gives null for an index outside the global lists, as well as for an entry of another class, so
// an old stream with a stale index still loads.
TVubVariantList* globalList(int index)
{
    const TVubBase* lists = Datenpool.GlobaleVariantenlisten.get();
    if (!lists || index < 0 || index >= lists->Count())
        return nullptr;
    return dynamic_cast<TVubVariantList*>(lists->Items(index));
}

// Returns the first list that passes test, in the order of the global lists, or null. Without
// global lists the loop does not run.
template <class Test>
TVubVariantList* findGlobalList(Test test)
{
    const TVubBase* lists = Datenpool.GlobaleVariantenlisten.get();
    for (int i = 0; lists && i < lists->Count(); ++i)
        if (auto* list = dynamic_cast<TVubVariantList*>(lists->Items(i)); list && test(list))
            return list;
    return nullptr;
}

} // namespace

// --- combination table and picture definitions -------------------------------------

TVubVariantRange* TVubVariantRangeList::Range(int index) const
{
    // An entry of another class gives null, so callers have to check the result.
    return dynamic_cast<TVubVariantRange*>(Items(index));
}

TVubVariantRangeList* TVubMasterVariantRangeList::RangeList(int index) const
{
    return dynamic_cast<TVubVariantRangeList*>(Items(index));
}

void TVubPicDef::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    PictureGUID = ReadGUID(reader);
    SetModified(false);
}

void TVubPicDef::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    WriteGUID(writer, PictureGUID);
}

bool TVubPicDef::Init()
{
    if (!inherited::Init())
        return false;
    PictureGUID = TGUID();
    return true;
}

// The base clone may be null, and this is passed on. The picture is referred to by GUID, so copy
// and source show the same picture.
TVubBase* TVubPicDef::Clone() const
{
    auto* copy = static_cast<TVubPicDef*>(inherited::Clone());
    if (copy)
        copy->PictureGUID = PictureGUID;
    return copy;
}

// PicDefs is read from the stream as a plain TVubBase. When it is null or of another class, it is
// replaced by a new empty list and its former content is dropped; this is what makes the
// static_cast below valid. The list stays owned by this object.
TVubPicDefList* TVubLeistung::GetPicDefs()
{
    if (!dynamic_cast<TVubPicDefList*>(PicDefs.get()))
        PicDefs = std::make_unique<TVubPicDefList>();
    return static_cast<TVubPicDefList*>(PicDefs.get());
}

// Looks the picture up on every call instead of keeping a pointer, so the result follows the
// pictures that are registered at that moment.
TVubPicture* TVubPicDef::GetPicture() const
{
    return PictureGUID.isNull() ? nullptr : FindPictureByGUID(PictureGUID);
}

// --- TVubLeistung ------------------------------------------------------------------

TVubLeistung::TVubLeistung()
{
    setDefaults();
}

TVubLeistung::~TVubLeistung() = default;

// Shared by the constructor and Init, so a reused object starts like a new one. Each run draws a
// new GUID. Kalk stays null until GetKalk asks for it, whereas Ausschluesse always gets an empty
// object because other code relies on it being there.
void TVubLeistung::setDefaults()
{
    Name = Translate(QStringLiteral("Leistung / Artikel"));
    UntranslatedName.clear();
    Mengeneinheit.clear();
    LeistungWert1 = 0;
    Artikelnummer.clear();
    Langtext.clear();
    MengenTyp = TMengenTyp{};
    Baustellenzeit = Werkstattzeit = 0;
    Preiseinheit = 1.0;
    Grundwert = 0;
    std::fill(std::begin(LeistungWert2bis8), std::end(LeistungWert2bis8), 0.0);
    Kalk.reset();
    LeistungWert9 = LeistungWert10 = LeistungWert11 = 0;
    Positionstyp = 0;
    VariantLists.clear();
    Ausschluesse = std::make_unique<TVubBase>();
    ChosenVariants.clear();
    Script.clear();
    Script2.clear();
    WorkingLists.clear();
    Zuordnung = false;
    ZuordnungTyp = TMengenTyp{};
    LeistungText1.clear();
    KombinationenErlaubt = true;
    LeistungFlags = 0;
    Herstellerartikel.reset();
    CreateGUIDCompat(GUID);
    BildVariantenliste = TGUID();
    // Picture may point into OwnPicture, so both are cleared together.
    Picture = nullptr;
    OwnPicture.reset();
    Picture2 = nullptr;
    Picture2GUID = PictureGUID = TGUID();
    Vorschaubild.reset();
    VorschauAusPool = nullptr;
    VorschauGesucht = false;
    IndividualFields.reset();
    Kombinationstabelle.reset();
    RuntimeObject.reset();
    Filter.reset();
    DatanormZusatz.clear();
    SortOrder.reset();
    LeistungText2.clear();
    PicDefs.reset();
    InCreatePos = false;
    LetzteErlaubteVariante = nullptr;
    LeistungText3.clear();
    LeistungText4.clear();
}

// When the base fails, the fields keep their former values and false is returned.
bool TVubLeistung::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

// Reads the fields in the order in which Save writes them, with branches for older layouts. The
// order of the reads is the file format: moving one, or reading a field that the version does not
// have, shifts everything after it.
void TVubLeistung::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Vorschaubild.reset();
    VorschauAusPool = nullptr;
    VorschauGesucht = false;
    Kombinationstabelle.reset();
    RuntimeObject.reset();
    // Listeners are dropped, and the fields are then assigned directly and not by the setters, so
    // loading reports no changes.
    OnChange = nullptr;
    ChosenVariants.clear();
    WorkingLists.clear();
    VariantLists.clear();

    Name = reader.ReadString();
    // Save writes the untranslated name, so what is read here is the original and no second name
    // is needed until a language is applied.
    UntranslatedName.clear();
    // 2: the picture
    Picture = nullptr;
    OwnPicture.reset();
    PictureGUID = TGUID();
    // Three layouts: from version 14 a GUID, from 7 to 13 an index into Bildindex, and before 7
    // the graphic itself. An old graphic becomes a registered picture named after the Leistung, so
    // that the next Save can refer to it by GUID.
    if (v >= 14) {
        PictureGUID = ReadGUID(reader);
        Picture = FindPictureByGUID(PictureGUID);
        // A GUID with no picture behind it is cleared, so Picture and PictureGUID agree after
        // loading.
        if (!Picture)
            PictureGUID = TGUID();
    } else if (v >= 7) {
        const qint32 index = reader.ReadInteger();
        // A negative index or one past the end leaves the Leistung without a picture and does not
        // stop the load.
        if (index >= 0 && index < Datenpool.Bildindex.size())
            Picture = Datenpool.Bildindex[index];
        if (Picture)
            PictureGUID = Picture->GUID;
    } else if (std::unique_ptr<TVubGrafik> grafik = ReadLegacyGrafik(reader)) {
        auto* picture = new TVubPicture;
        picture->Name = Name;
        picture->Grafik = std::move(grafik);
        RegisterPicture(picture);
        Picture = picture;
        PictureGUID = picture->GUID;
    }
    Mengeneinheit = reader.ReadString();
    LeistungWert1 = reader.ReadDouble();
    Artikelnummer = reader.ReadString();
    Langtext = reader.ReadPackedString();
    MengenTyp = ReadMengenTyp(reader);
    Baustellenzeit = reader.ReadDouble();
    Werkstattzeit = reader.ReadDouble();
    for (double& value : LeistungWert2bis8)
        value = reader.ReadDouble();
    LeistungWert9 = reader.ReadDouble();
    LeistungWert10 = reader.ReadDouble();
    LeistungWert11 = reader.ReadDouble();
    // 9: variant lists by index or name checksum; unresolved ones stay as empty entries
    if (v != 2 && v < 12) {
        const qint32 n = reader.ReadCount(4, ClassName());
        for (qint32 i = 0; i < n; ++i) {
            const qint32 ref = reader.ReadInteger();
            // The checksum is unsigned but was stored as a signed integer, so it is cast before
            // comparing: 0xFFFFFFFF, for example, is stored as -1.
            VariantLists.append(v < 2 ? globalList(ref) : findGlobalList([ref](const TVubVariantList* list) {
                return qint32(StringCRC32(list->Name)) == ref;
            }));
        }
    }
    // Keeps the rule that Ausschluesse is not null after loading, even when the stream holds no
    // object.
    Ausschluesse = ReadOwned<TVubBase>(reader);
    if (!Ausschluesse)
        Ausschluesse = std::make_unique<TVubBase>();
    Script = TextToLines(reader.ReadPackedString());
    Preiseinheit = reader.ReadDouble();
    Grundwert = reader.ReadDouble();
    Kalk = readOptional<TVubKalk>(reader);
    // The version test stands first in each of these conditions, so for an older stream the read
    // is skipped and not merely ignored.
    Zuordnung = v >= 1 && reader.ReadBoolean();
    LeistungText1 = v >= 2 ? reader.ReadString() : QString();
    ZuordnungTyp = v >= 4 ? ReadMengenTyp(reader) : TMengenTyp{};
    KombinationenErlaubt = v >= 5 && reader.ReadBoolean();
    // The flags grew from one byte to a 32-bit set at version 18; before 6 there were none.
    // Reading the wrong width would move all later fields.
    if (v >= 18)
        LeistungFlags = ReadSetByte32(reader);
    else if (v >= 6)
        LeistungFlags = reader.ReadByte();
    else
        LeistungFlags = 0;
    Herstellerartikel = v >= 8 ? readOptional<TVubBase>(reader) : nullptr;
    Positionstyp = v >= 9 ? reader.ReadByte() : 0;
    LeistungText4 = v >= 10 ? reader.ReadString() : QString();
    // Streams before version 11 hold no GUID, so a new one is made for the object.
    if (v >= 11)
        GUID = ReadGUID(reader);
    else
        CreateGUIDCompat(GUID);
    if (v >= 12) {
        // ReadCount is given the size of one entry along with the class name. A GUID without a
        // matching global list still adds a null entry, so every user of VariantLists has to check
        // for null.
        const qint32 n = reader.ReadCount(GUIDByteSize, ClassName());
        for (qint32 i = 0; i < n; ++i) {
            const TGUID guid = ReadGUID(reader);
            VariantLists.append(findGlobalList([&guid](const TVubVariantList* list) { return list->GUID == guid; }));
        }
    }
    // The working order starts as the lists' order, whichever field held them.
    WorkingLists = VariantLists;
    // From version 13 a flag tells whether a GUID follows. With the flag false, no GUID is read
    // and the null GUID means that no variant list chooses the picture.
    BildVariantenliste = v >= 13 && reader.ReadBoolean() ? ReadGUID(reader) : TGUID();
    // Version 15 alone has an extra object here. It is read and thrown away only to bring the
    // reader to the next field.
    if (v == 15)
        (void)readOptional<TVubBase>(reader);
    Filter = v >= 17 ? readOptional<TVubBase>(reader) : nullptr;
    // Filters test a Leistung, so they are bound to this one as soon as they are loaded.
    BindFilters(Filter.get(), this);
    IndividualFields = v >= 19 ? readOptional<TVubBase>(reader) : nullptr;
    Picture2 = nullptr;
    Picture2GUID = TGUID();
    if (v >= 20) {
        Picture2GUID = ReadGUID(reader);
        Picture2 = FindPictureByGUID(Picture2GUID);
        if (!Picture2)
            Picture2GUID = TGUID();
    }
    DatanormZusatz = v >= 21 ? reader.ReadString() : QString();
    SortOrder = v >= 22 ? readOptional<TVubBase>(reader) : nullptr;
    Script2 = v >= 23 ? TextToLines(reader.ReadString()) : QStringList();
    LeistungText2 = v >= 24 ? reader.ReadString() : QString();
    PicDefs = v >= 25 ? readOptional<TVubBase>(reader) : nullptr;
    LeistungText3 = v >= 27 ? reader.ReadString() : QString();
    Kombinationstabelle.reset();
    SetModified(false);
}

// Writes every field without conditions, in the order in which Load reads the newest layout. A new
// field needs a higher ClassVersion and a matching version test in Load.
void TVubLeistung::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    // Keeps the translation out of the pool: with UntranslatedName "Tür" and Name "Door", "Tür" is
    // written. Without a translation, Name itself is written.
    writer.WriteString(!UntranslatedName.isEmpty() && UntranslatedName != Name ? UntranslatedName : Name);
    WriteGUID(writer, PictureGUID);
    writer.WriteString(Mengeneinheit);
    writer.WriteDouble(LeistungWert1);
    writer.WriteString(Artikelnummer);
    writer.WritePackedString(Langtext);
    WriteMengenTyp(writer, MengenTyp);
    writer.WriteDouble(Baustellenzeit);
    writer.WriteDouble(Werkstattzeit);
    for (double value : LeistungWert2bis8)
        writer.WriteDouble(value);
    writer.WriteDouble(LeistungWert9);
    writer.WriteDouble(LeistungWert10);
    writer.WriteDouble(LeistungWert11);
    // Load expects an object at this place, so an empty one is made if needed.
    if (!Ausschluesse)
        Ausschluesse = std::make_unique<TVubBase>();
    writer.WriteObject(Ausschluesse.get());
    writer.WritePackedString(LinesToText(Script));
    writer.WriteDouble(Preiseinheit);
    writer.WriteDouble(Grundwert);
    writeOptional(writer, Kalk.get());
    writer.WriteBoolean(Zuordnung);
    writer.WriteString(LeistungText1);
    WriteMengenTyp(writer, ZuordnungTyp);
    writer.WriteBoolean(KombinationenErlaubt);
    writer.WriteInteger(qint32(LeistungFlags));
    writeOptional(writer, Herstellerartikel.get());
    writer.WriteByte(Positionstyp);
    writer.WriteString(LeistungText4);
    WriteGUID(writer, GUID);
    // An entry that did not resolve has no GUID to write.
    QList<const TVubVariantList*> lists;
    for (const TVubVariantList* list : VariantLists)
        if (list)
            lists.append(list);
    // Load reads exactly this many GUIDs, so the count has to be that of the resolved lists and
    // not the size of VariantLists. With three entries, one of them null, 2 is written.
    writer.WriteInteger(qint32(lists.size()));
    for (const TVubVariantList* list : lists)
        WriteGUID(writer, list->GUID);
    // The flag is the one Load tests before it reads the GUID; both lines must change together.
    writer.WriteBoolean(!BildVariantenliste.isNull());
    if (!BildVariantenliste.isNull())
        WriteGUID(writer, BildVariantenliste);
    // A filter without content is stored like no filter at all.
    writeOptional(writer, unlessEmpty(Filter));
    writeOptional(writer, IndividualFields.get());
    WriteGUID(writer, Picture2GUID);
    writer.WriteString(DatanormZusatz);
    writeOptional(writer, SortOrder.get());
    writer.WriteString(LinesToText(Script2));
    writer.WriteString(LeistungText2);
    writeOptional(writer, unlessEmpty(PicDefs));
    writer.WriteString(LeistungText3);
}

// Kalk has its own modified flag, so an edit made directly on it also counts as a change of the
// Leistung. This is why applying a language clears both flags.
bool TVubLeistung::IsModified() const
{
    return inherited::IsModified() || (Kalk && Kalk->IsModified());
}

// The base writes into the new element and not into parent, so its output is nested below this
// Leistung. Name is the current one, translated if a language was applied.
void TVubLeistung::SaveToXML(pugi::xml_node parent)
{
    pugi::xml_node node = NewXMLElement(parent, QStringLiteral("Leistung"), {QStringLiteral("Name"), QStringLiteral("GUID")},
                                        {Name, GetGUIDString()});
    inherited::SaveToXML(node);
}

QString TVubLeistung::GetText(int index) const
{
    return index <= 0 ? Name : QString();
}

TVubBase* TVubLeistung::Clone() const
{
    auto* copy = static_cast<TVubLeistung*>(inherited::Clone());
    if (copy)
        copyTo(*copy);
    return copy;
}

// Objects owned by this Leistung are cloned, while pointers to variants and variant lists are
// copied as they are, so both objects refer to the same shared lists.
void TVubLeistung::copyTo(TVubLeistung& copy) const
{
    copy.PicDefs = CloneOwned(PicDefs.get());
    copy.LeistungText2 = LeistungText2;
    copy.Name = Name;
    // GetPicture updates cached members and is therefore not const, hence the cast. The copy owns
    // a clone of the picture chosen at this moment, and its Picture points to that clone, which
    // GetPicture recognises and does not look up again by GUID.
    if (TVubPicture* picture = const_cast<TVubLeistung*>(this)->GetPicture()) {
        copy.OwnPicture = CloneOwned(picture);
        copy.Picture = copy.OwnPicture.get();
    }
    copy.Mengeneinheit = Mengeneinheit;
    copy.LeistungWert1 = LeistungWert1;
    copy.Artikelnummer = Artikelnummer;
    copy.Langtext = Langtext;
    copy.MengenTyp = MengenTyp;
    copy.Baustellenzeit = Baustellenzeit;
    copy.Werkstattzeit = Werkstattzeit;
    std::copy(std::begin(LeistungWert2bis8), std::end(LeistungWert2bis8), std::begin(copy.LeistungWert2bis8));
    copy.LeistungText1 = LeistungText1;
    copy.LeistungWert9 = LeistungWert9;
    copy.LeistungWert10 = LeistungWert10;
    copy.LeistungWert11 = LeistungWert11;
    copy.Grundwert = Grundwert;
    copy.Zuordnung = Zuordnung;
    copy.ZuordnungTyp = ZuordnungTyp;
    copy.ChosenVariants = ChosenVariants;
    copy.VariantLists = VariantLists;
    copy.Ausschluesse = CloneOwned(Ausschluesse.get());
    if (!copy.Ausschluesse)
        copy.Ausschluesse = std::make_unique<TVubBase>();
    copy.WorkingLists = WorkingLists;
    copy.Herstellerartikel = CloneOwned(Herstellerartikel.get());
    copy.Script = Script;
    copy.Script2 = Script2;
    copy.KombinationenErlaubt = KombinationenErlaubt;
    copy.Kalk = CloneOwned(Kalk.get());
    copy.Positionstyp = Positionstyp;
    copy.LeistungFlags = LeistungFlags;
    copy.DatanormZusatz = DatanormZusatz;
    copy.Filter = unlessEmpty(Filter) ? CloneOwned(Filter.get()) : nullptr;
    copy.IndividualFields = IndividualFields && IndividualFields->Count() > 0 ? CloneOwned(IndividualFields.get()) : nullptr;
    // The copy's filters and fields test the copy, which may outlive this one.
    BindFilters(copy.Filter.get(), &copy);
    copy.BindIndividualFields();
    copy.SortOrder = CloneOwned(SortOrder.get());
    copy.LeistungText3 = LeistungText3;
}

// The modified flag is set before the callback, so a listener already sees the object as modified.
void TVubLeistung::changed()
{
    SetModified(true);
    if (OnChange)
        OnChange(this);
}

// Assigning an equal value neither marks the object nor calls OnChange. Numbers are compared
// exactly, so even a tiny difference counts as a change.
template <class T>
void TVubLeistung::set(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    changed();
}

void TVubLeistung::SetName(const QString& value) { set(Name, value); }
void TVubLeistung::SetMengeneinheit(const QString& value) { set(Mengeneinheit, value); }
void TVubLeistung::SetArtikelnummer(const QString& value) { set(Artikelnummer, value); }
void TVubLeistung::SetLangtext(const QString& value) { set(Langtext, value); }
void TVubLeistung::SetMengenTyp(const TMengenTyp& value) { set(MengenTyp, value); }
void TVubLeistung::SetBaustellenzeit(double value) { set(Baustellenzeit, value); }
void TVubLeistung::SetWerkstattzeit(double value) { set(Werkstattzeit, value); }
void TVubLeistung::SetGrundwert(double value) { set(Grundwert, value); }
void TVubLeistung::SetZuordnung(bool value) { set(Zuordnung, value); }
void TVubLeistung::SetZuordnungTyp(const TMengenTyp& value) { set(ZuordnungTyp, value); }
void TVubLeistung::SetPositionstyp(quint8 value) { set(Positionstyp, value); }
void TVubLeistung::SetDatanormZusatz(const QString& value) { set(DatanormZusatz, value); }
void TVubLeistung::SetLeistungText2(const QString& value) { set(LeistungText2, value); }

// Maps the numbers 1 to 11 onto the separate fields; 2 to 8 share an array, so 2 is its element 0
// and 8 its element 6. Any other number, such as 0 or 12, finds no slot and is ignored without a
// change being reported.
void TVubLeistung::SetLeistungWert(int index, double value)
{
    double* slot = index == 1    ? &LeistungWert1
                 : index <= 8    ? (index >= 2 ? &LeistungWert2bis8[index - 2] : nullptr)
                 : index == 9    ? &LeistungWert9
                 : index == 10   ? &LeistungWert10
                 : index == 11   ? &LeistungWert11
                                 : nullptr;
    if (slot)
        set(*slot, value);
}

// The reading side of the same numbering; a number outside 1 to 11 gives 0.0.
double TVubLeistung::GetLeistungWert(int index) const
{
    if (index == 1)
        return LeistungWert1;
    if (index >= 2 && index <= 8)
        return LeistungWert2bis8[index - 2];
    return index == 9 ? LeistungWert9 : index == 10 ? LeistungWert10 : index == 11 ? LeistungWert11 : 0.0;
}

// Takes ownership of kalk and deletes the former one; null removes it. The test for the same
// pointer is needed, because reset with the pointer already held would delete the object and keep
// its address.
void TVubLeistung::SetKalk(TVubKalk* kalk)
{
    if (kalk == Kalk.get())
        return;
    Kalk.reset(kalk);
    changed();
}

// Each flag is the bit at its own enum value: with LeistungFlags equal to 5, the flags with the
// values 0 and 2 are set.
bool TVubLeistung::GetLeistungFlag(TVubLeistungFlag flag) const
{
    return (LeistungFlags >> int(flag)) & 1u;
}

// Creates the Kalk on first use, without reporting a change. The Leistung keeps ownership, and the
// pointer is valid until the Kalk is replaced.
TVubKalk* TVubLeistung::GetKalk()
{
    if (!Kalk)
        Kalk = std::make_unique<TVubKalk>();
    return Kalk.get();
}

QString TVubLeistung::GetGUIDString() const
{
    return GUIDToText(GUID);
}

// Without a Kalk, a temporary one supplies the default answer, so merely asking does not create
// one in this object as GetKalk would.
bool TVubLeistung::GetKalkMehrpreis(int index) const
{
    return Kalk ? Kalk->GetMehrpreis(index) : TVubKalk().GetMehrpreis(index);
}

TMengenTyp TVubLeistung::GetKalkMengenTyp(int index) const
{
    return Kalk ? Kalk->GetMengenTyp(index) : TVubKalk().GetMengenTyp(index);
}

// Gives the picture whose file name is in the field Bild001, or null when the field is not
// defined, is empty, or its file is not found. The result is owned by this object through
// OwnPicture.
TVubPicture* TVubLeistung::bildAusFeld()
{
    const TVubBase* fields = Datenpool.FeldDefinitionen.get();
    bool hasField = false;
    for (int i = 0; fields && i < fields->Count() && !hasField; ++i)
        if (auto* des = dynamic_cast<TVubIFFieldDes*>(fields->Items(i)))
            hasField = des->Name.compare(QLatin1String("Bild001"), Qt::CaseInsensitive) == 0;
    if (!hasField)
        return nullptr;
    QString value = GetFeldwert(QStringLiteral("if.Bild001"), false, false, true);
    // A value such as "door.png" followed by CR LF is cut to "door.png"; with the line end left
    // on, the file would not be found.
    while (value.endsWith(QLatin1Char('\n')) || value.endsWith(QLatin1Char('\r')))
        value.chop(1);
    const QString folder = PoolFileFolder();
    if (value.isEmpty() || folder.isEmpty())
        return nullptr;
    // The field is pool data: only a file inside "Grafiken" beside the pool.
    const QString file = SearchFile(folder, QStringLiteral("Grafiken/") + value);
    if (file.isEmpty())
        return nullptr;
    if (!OwnPicture)
        OwnPicture = std::make_unique<TVubPicture>();
    // The file is read only when its path differs from the last one loaded, as GetPicture may be
    // called often. The path is noted after the read, so a file that could not be opened is tried
    // again on the next call.
    if (m_bildAusFeld != file) {
        OwnPicture->SetDatei(file);
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly))
            return nullptr;
        OwnPicture->Grafik = GrafikFromBytes(source.readAll(), QLatin1Char('.') + QFileInfo(file).suffix());
        m_bildAusFeld = file;
    }
    return OwnPicture.get();
}

// Tries the sources in order of rank: the picture named by the field, the first matching picture
// definition, the picture of the variant chosen in the list BildVariantenliste, and last the
// Leistung's own picture. The first two need a choice in all lists.
TVubPicture* TVubLeistung::GetPicture()
{
    if (AllListsChosen())
        if (TVubPicture* own = bildAusFeld())
            return own;
    if (AllListsChosen() && PicDefs && PicDefs->Count() > 0) {
        for (int i = 0; i < PicDefs->Count(); ++i) {
            auto* def = dynamic_cast<TVubPicDef*>(PicDefs->Items(i));
            if (!def)
                continue;
            bool all = true;
            // Every TVubExcludeItem of a definition must contain at least one chosen variant. With
            // the items {red, blue} and {large}, the choice red and large matches, while red and
            // small fails on the second item. A definition without such items matches any choice.
            for (int j = 0; j < def->Count() && all; ++j) {
                auto* item = dynamic_cast<TVubExcludeItem*>(def->Items(j));
                if (!item)
                    continue;
                bool one = false;
                for (const TVubVariant* chosen : ChosenVariants)
                    one = one || item->ExcludedVariants->IndexOf(chosen) >= 0;
                all = one;
            }
            // The first match ends the search, even if its GUID has no picture and null is
            // returned. The order of the definitions therefore matters.
            if (all)
                return def->GetPicture();
        }
    }
    if (BildVariantenliste.isNull()) {
        // Looks the picture up again by GUID, so a replaced picture is noticed. A picture held in
        // OwnPicture, as in a clone, is left alone because the lookup would overwrite it.
        if (!OwnPicture || Picture != OwnPicture.get())
            Picture = FindPictureByGUID(PictureGUID);
    } else {
        for (TVubVariantList* list : VariantLists)
            if (list && list->GUID == BildVariantenliste) {
                // Without a chosen variant, or when the variant has no picture, the loop ends and
                // Picture is returned as it stands.
                if (TVubVariant* chosen = GetSelectedVariant(list))
                    if (TVubPicture* picture = chosen->GetPicture())
                        return picture;
                break;
            }
    }
    return Picture;
}

// --- TVubExternalReference ---------------------------------------------------------

TVubExternalReference::TVubExternalReference() = default;
TVubExternalReference::~TVubExternalReference() = default;

bool TVubExternalReference::Init()
{
    if (!inherited::Init())
        return false;
    First = Second = TGUID();
    Objekt = nullptr;
    m_owned.reset();
    return true;
}

// A first flag tells whether anything follows, a second whether the object itself or only its GUID
// comes after First. An object read here belongs to m_owned, and Objekt merely points to it;
// Second then stays null.
void TVubExternalReference::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    First = Second = TGUID();
    Objekt = nullptr;
    m_owned.reset();
    if (!reader.ReadBoolean())
        return;
    First = ReadGUID(reader);
    if (reader.ReadBoolean()) {
        m_owned = ReadOwned<TVubBase>(reader);
        Objekt = m_owned.get();
    } else {
        Second = ReadGUID(reader);
    }
    SetModified(false);
}

void TVubExternalReference::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    // A reference counts only with First and a target, either an object or its GUID. Otherwise a
    // single false is written, at which Load stops.
    const bool present = !First.isNull() && (Objekt || !Second.isNull());
    writer.WriteBoolean(present);
    if (!present)
        return;
    WriteGUID(writer, First);
    // An object takes precedence over Second: if both are set, only the object is written.
    writer.WriteBoolean(Objekt != nullptr);
    if (Objekt)
        writer.WriteObject(Objekt);
    else
        WriteGUID(writer, Second);
}

// Hands a loaded object over to the caller, who must delete it. Objekt is cleared with it, so a
// later Save falls back to Second. An Objekt set from outside is not owned, so the result is null
// and the pointer stays.
TVubBase* TVubExternalReference::TakeObjekt()
{
    if (!m_owned)
        return nullptr;
    Objekt = nullptr;
    return m_owned.release();
}

TVubBase* TVubExternalReference::Clone() const
{
    auto* copy = static_cast<TVubExternalReference*>(inherited::Clone());
    if (copy) {
        copy->First = First;
        copy->Second = Second;
        // The copy points to the same object without owning it, so TakeObjekt on the copy gives
        // null.
        copy->Objekt = Objekt;
    }
    return copy;
}
