/*
 * Implements the variant lists of a service, their variants, and the two variant kinds that link
 * another Leistung. Load reads old record layouts by class version, while Save writes just the
 * current layout, so the two must be changed together and keep the same field order. Links between
 * objects are stored as GUIDs: after Load, ResolveArtikel has to run before Artikel can be used,
 * saved or cloned. Setters mark the object modified so that a change is noticed. Each class fills
 * its own defaults in the constructor and again in Init, after its base has done so.
 */
#include "datapool/vubVariants.h"

#include "datapool/vubLeistung.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "foundation/Crc32.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/XmlHelpers.h"

namespace {

// Returns true only when the value really differed, so setters do not mark an object modified for
// writing the same value. Doubles are compared exactly.
template <class T>
bool assignIfChanged(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// The name a record stores: the untranslated one while Name is a translation.
QString storedName(const QString& name, const QString& untranslated)
{
    // Load takes the stored string as the name and clears UntranslatedName, so writing a
    // translation here would turn it into the original name.
    return !untranslated.isEmpty() && untranslated != name ? untranslated : name;
}

template <class Bits>
bool bitOf(Bits bits, int index)
{
    return (bits >> index) & 1u;
}

// The shift and complement work on 32-bit values, and the cast narrows the result back to the
// field's type. With bits 2, setting index 0 gives 3; clearing index 1 then gives 1.
template <class Bits>
Bits withBit(Bits bits, int index, bool value)
{
    return value ? Bits(bits | (1u << index)) : Bits(bits & ~(1u << index));
}

// The data pool's XML element of a named object: Name and GUID.
void appendNamedElement(pugi::xml_node parent, const QString& element, const QString& name, const TGUID& guid)
{
    NewXMLElement(parent, element, {QStringLiteral("Name"), QStringLiteral("GUID")}, {name, GUIDToText(guid)});
}

} // namespace

QIV_DEFINE_CLASS(TVubVariantList);
QIV_DEFINE_CLASS(TVubAusfuehrungsliste);
QIV_DEFINE_CLASS(TVubVariant);
QIV_DEFINE_CLASS(TVubAusfuehrung);
QIV_DEFINE_CLASS(TVubLeistungsVariant);

// --- TVubVariantList ---------------------------------------------------------------

TVubVariantList::TVubVariantList()
{
    setDefaults();
}

// Not virtual: every class has its own version, which its constructor and Init call after the base
// part is done.
void TVubVariantList::setDefaults()
{
    // Coded is bit 1, so a new list starts with ListFlags 2 and takes part in the code.
    ListFlags = quint8(1u << int(TVubVariantListFlag::Coded));
    Name = Translate(QStringLiteral("Eigenschaftenliste"));
    UntranslatedName.clear();
    DefaultCode = QStringLiteral("00");
    // Every constructed or re-initialised list gets a new GUID; Load replaces it when the record
    // holds one.
    CreateGUIDCompat(GUID);
    PresetVariantGUID = TGUID();
}

// When the base refuses, the list keeps its present values, since the defaults are set only
// afterwards.
bool TVubVariantList::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

// Version 1 added DefaultCode, version 2 the GUID, version 3 the flags as one byte, and version 5
// widened them to an int32. Fields absent from an older record get a default, so nothing remains
// from the object's earlier state.
void TVubVariantList::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Name = reader.ReadString();
    UntranslatedName.clear();
    if (v >= 1) {
        DefaultCode = reader.ReadString();
    } else {
        // Blocks of 5 bytes that no version reads any more.
        const qint32 n = reader.ReadCount(5, ClassName());
        // The bytes must still be consumed, or the following fields would be read from the wrong
        // place. The product is formed in 64 bits, because n * 5 can exceed the int32 range.
        reader.ReadBytes(qint64(n) * 5);
        DefaultCode = QStringLiteral("00");
    }
    // A record older than version 2 has no identity of its own and gets a new GUID at each load,
    // until it is saved in the current layout.
    if (v >= 2)
        GUID = ReadGUID(reader);
    else
        CreateGUIDCompat(GUID);
    if (v >= 5)
        ListFlags = ReadSetByte32(reader);
    else if (v >= 3)
        ListFlags = reader.ReadByte();
    else
        ListFlags = 0;
    // Lists from before version 4 all count as coded. A version 3 record with flags 1 becomes 3,
    // and one without flags becomes 2.
    if (v < 4)
        ListFlags = withBit(ListFlags, int(TVubVariantListFlag::Coded), true);
    PresetVariantGUID = TGUID();
}

void TVubVariantList::Save(TQivWriteReader& writer)
{
    // The version is set before anything is written, so that it matches the layout below.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteString(storedName(Name, UntranslatedName));
    writer.WriteString(DefaultCode);
    WriteGUID(writer, GUID);
    writer.WriteInteger(qint32(ListFlags));
}

// Uses Name as currently shown, whereas Save prefers the untranslated name. The base class gets
// the same parent, not the new element.
void TVubVariantList::SaveToXML(pugi::xml_node parent)
{
    appendNamedElement(parent, QStringLiteral("VariantenListe"), Name, GUID);
    inherited::SaveToXML(parent);
}

QString TVubVariantList::GetText(int index) const
{
    return index <= 0 ? Name : QString();
}

// The base creates the copy, and this method adds the list's own fields; a null result is passed
// on.
TVubBase* TVubVariantList::Clone() const
{
    auto* copy = static_cast<TVubVariantList*>(inherited::Clone());
    if (copy) {
        // A copy is a whole list: without its flags a coded list would drop
        // out of the codes, and its variants belong to the copy. It is a new
        // list, so it keeps the new GUID, as a variant clone does.
        copy->SetName(Name);
        copy->SetDefaultCode(DefaultCode);
        copy->UntranslatedName = UntranslatedName;
        copy->ListFlags = ListFlags;
        // TVubVariant::Clone copies the VariantList pointer, so the cloned children still name the
        // source list. They are moved to the copy, or they would be left pointing at a list that
        // may be deleted first. Variants that name some other list keep it.
        for (int i = 0; i < copy->Count(); ++i)
            if (auto* variant = dynamic_cast<TVubVariant*>(copy->Items(i)); variant && variant->VariantList == this)
                variant->VariantList = copy;
    }
    return copy;
}

void TVubVariantList::SetName(const QString& text)
{
    if (text == Name)
        return;
    // The handler runs before the assignment, so the sender still carries the old name during the
    // call. An unchanged name raises no event.
    if (OnNameChange)
        OnNameChange(this, Name, text);
    Name = text;
    SetModified(true);
}

void TVubVariantList::SetDefaultCode(const QString& text)
{
    if (assignIfChanged(DefaultCode, text))
        SetModified(true);
}

bool TVubVariantList::GetFlag(TVubVariantListFlag flag) const
{
    return bitOf(ListFlags, int(flag));
}

void TVubVariantList::SetFlag(TVubVariantListFlag flag, bool value)
{
    if (assignIfChanged(ListFlags, withBit(ListFlags, int(flag), value)))
        SetModified(true);
}

// Looks at direct children only and skips those that are no variants; executions and Leistung
// variants match too, as they derive from TVubVariant. Null when no GUID matches.
TVubVariant* TVubVariantList::FindVariantByGUID(const TGUID& guid) const
{
    for (int i = 0; i < Count(); ++i)
        if (auto* variant = dynamic_cast<TVubVariant*>(Items(i)); variant && variant->GUID == guid)
            return variant;
    return nullptr;
}

QString TVubVariantList::GetGUIDString() const
{
    return GUIDToText(GUID);
}

TVubAusfuehrungsliste::TVubAusfuehrungsliste()
{
    setDefaults();
}

// The base has already set flags, code and GUID; only the name differs.
void TVubAusfuehrungsliste::setDefaults()
{
    Name = Translate(QStringLiteral("Ausführungsliste"));
}

bool TVubAusfuehrungsliste::Init()
{
    // The base Init writes its own default name, so this class's name has to be set after it.
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

// --- TVubVariant -------------------------------------------------------------------

TVubVariant::TVubVariant()
{
    setDefaults();
}

void TVubVariant::setDefaults()
{
    m_value = 0;
    PictureGUID = TGUID();
    Name = Translate(QStringLiteral("Eigenschaft"));
    UntranslatedName.clear();
    Code.clear();
    Remark.clear();
    LangtextName.clear();
    // A new variant gets its own GUID at once; Clone leaves that one in place, so a copy never
    // shares the identity of its source.
    CreateGUIDCompat(GUID);
    Options = 0;
    Description.clear();
    VariantList = nullptr;
    EmbeddedPicture.clear();
    // Index 0 is a valid picture index, so -1 stands for none.
    OldPictureIndex = -1;
}

bool TVubVariant::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

// The picture field has three forms: embedded bytes in version 0, an index in versions 1 and 2, a
// GUID from version 3. All three picture fields are cleared first, so that a reused object does
// not adopt a picture from an earlier record.
void TVubVariant::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Name = reader.ReadString();
    UntranslatedName.clear();
    EmbeddedPicture.clear();
    OldPictureIndex = -1;
    PictureGUID = TGUID();
    if (v == 0) {
        if (reader.ReadBoolean()) {
            // The stream position at which the picture bytes end.
            const qint64 start = reader.Position() + 4;
            const qint32 ende = reader.ReadInteger();
            // The end position is absolute and start lies behind its own 4 bytes. Read at position
            // 100, start is 104, and an end of 300 gives 196 bytes. The check rules out a negative
            // length and an end beyond the stream.
            if (ende < start || ende > reader.Size())
                throw EReadError(Format(QStringLiteral("%s: ungueltiges Bildende %d @ Pos=%d/%d"),
                                        {ClassName(), ende, start - 4, reader.Size()}));
            EmbeddedPicture = reader.ReadBytes(ende - start);
        }
    } else if (v <= 2) {
        OldPictureIndex = reader.ReadInteger();
    } else {
        PictureGUID = ReadGUID(reader);
    }
    Code = reader.ReadString();
    // Has to follow the reading of Name, which an embedded picture takes over. From version 3 on
    // it does nothing, as both old picture fields are empty.
    adoptOldPicture();
    if (v >= 2) {
        Remark = reader.ReadString();
        LangtextName = reader.ReadString();
    } else {
        Remark.clear();
        LangtextName.clear();
    }
    if (v >= 4)
        GUID = ReadGUID(reader);
    else
        CreateGUIDCompat(GUID);
    // The set takes 2 bytes in versions 5 and 6 and 4 bytes from version 7; older records have no
    // options.
    Options = v >= 5 ? ReadSet16(reader, v >= 7 ? 4 : 2) : 0;
    // The double is in the stream only when HasValue is set, so Options must be read first.
    m_value = GetOption(TVubVariantOption::HasValue) ? reader.ReadDouble() : 0.0;
    Description = v >= 6 ? reader.ReadPackedString() : QString();
}

// Pictures are written only as a GUID. Old embedded or indexed ones were turned into a GUID by
// Load, so the current layout needs no other form.
void TVubVariant::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteString(storedName(Name, UntranslatedName));
    WriteGUID(writer, PictureGUID);
    writer.WriteString(Code);
    writer.WriteString(Remark);
    writer.WriteString(LangtextName);
    WriteGUID(writer, GUID);
    writer.WriteInteger(qint32(Options));
    if (GetOption(TVubVariantOption::HasValue))
        writer.WriteDouble(m_value);
    writer.WritePackedString(Description);
}

void TVubVariant::SaveToXML(pugi::xml_node parent)
{
    appendNamedElement(parent, QStringLiteral("Variante"), Name, GUID);
    inherited::SaveToXML(parent);
}

QString TVubVariant::GetText(int index) const
{
    return index <= 0 ? Name : QString();
}

TVubBase* TVubVariant::Clone() const
{
    auto* copy = static_cast<TVubVariant*>(inherited::Clone());
    if (copy) {
        copy->Name = Name;
        copy->PictureGUID = PictureGUID;
        copy->Code = Code;
        copy->Remark = Remark;
        copy->LangtextName = LangtextName;
        copy->Options = Options;
        copy->Description = Description;
        // Still the source's list; when a whole list is cloned, TVubVariantList::Clone corrects
        // this afterwards.
        copy->VariantList = VariantList;
        copy->m_value = m_value;
    }
    return copy;
}

void TVubVariant::SetName(const QString& text)
{
    if (assignIfChanged(Name, text))
        SetModified(true);
}

void TVubVariant::SetCode(const QString& text)
{
    if (assignIfChanged(Code, text))
        SetModified(true);
}

// The option decides, not the field: clearing HasValue through SetOption leaves m_value as it was,
// yet the variant then reads as 0.
double TVubVariant::GetValue() const
{
    return GetOption(TVubVariantOption::HasValue) ? m_value : 0.0;
}

void TVubVariant::SetValue(double value)
{
    m_value = value;
    // The bit follows the value, so 0 and no value are the same thing, and Save leaves out the
    // double for both.
    SetOption(TVubVariantOption::HasValue, value != 0);
    // A negative zero compares equal to 0 and would otherwise remain in the field.
    if (value == 0)
        m_value = 0;
}

bool TVubVariant::GetOption(TVubVariantOption option) const
{
    return bitOf(Options, int(option));
}

void TVubVariant::SetOption(TVubVariantOption option, bool value)
{
    if (assignIfChanged(Options, withBit(Options, int(option), value)))
        SetModified(true);
}

QString TVubVariant::GetLangtextName() const
{
    return LangtextName.isEmpty() ? Name : LangtextName;
}

QString TVubVariant::GetGUIDString() const
{
    return GUIDToText(GUID);
}

// Turns the picture of an old record into a PictureGUID. Embedded bytes become a new registered
// picture named after the variant; an index is looked up in the pool.
void TVubVariant::adoptOldPicture()
{
    if (!EmbeddedPicture.isEmpty()) {
        auto* picture = new TVubPicture;
        picture->Name = Name;
        picture->Grafik = GrafikFromBytes(EmbeddedPicture, QStringLiteral(".jpg"));
        RegisterPicture(picture);
        PictureGUID = picture->GUID;
    } else if (OldPictureIndex >= 0 && OldPictureIndex < Datenpool.Bildindex.size()) {
        // The pool's picture index must be filled before variants of versions 1 and 2 are loaded.
        // An index outside it leaves PictureGUID null, so the variant has no picture.
        PictureGUID = Datenpool.Bildindex[OldPictureIndex]->GUID;
    }
}

// Looks the picture up at each call instead of keeping a pointer to it.
TVubPicture* TVubVariant::GetPicture() const
{
    return IsNullGUID(PictureGUID) ? nullptr : FindPictureByGUID(PictureGUID);
}

// --- TVubAusfuehrung ---------------------------------------------------------------

TVubAusfuehrung::TVubAusfuehrung()
{
    setDefaults();
}

void TVubAusfuehrung::setDefaults()
{
    Optionen = 0;
    Artikel = nullptr;
    ArtikelId = -1;
    ArtikelGUID = TGUID();
    Text.clear();
    Text2.clear();
    Faktor = 1.0;
    ResetRegeln();
}

bool TVubAusfuehrung::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

// Reads the link only as an identification; Artikel stays null until ResolveArtikel runs. Up to
// version 5 that is ArtikelId, from version 6 an optional GUID, with ArtikelId -1 telling
// ResolveArtikel to search by GUID.
void TVubAusfuehrung::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Artikel = nullptr;
    ArtikelGUID = TGUID();
    if (v >= 6) {
        ArtikelId = -1;
        if (reader.ReadBoolean())
            ArtikelGUID = ReadGUID(reader);
    } else {
        ArtikelId = reader.ReadInteger();
    }
    Text = v >= 2 ? reader.ReadPackedString() : QString();
    Faktor = v >= 3 ? reader.ReadDouble() : 1.0;
    // Versions 4 to 8 stored a description here as well; it replaces the one the base class has
    // just loaded.
    if (v >= 4 && v <= 8)
        Description = reader.ReadPackedString();
    // Before version 10 the main kinds ended at 15.
    if (v >= 5)
        ReadRegeln(reader, v < 10);
    else
        ResetRegeln();
    // One byte in versions 7 to 9, an int32 from version 10, and nothing before version 7.
    if (v >= 10)
        Optionen = ReadSetByte32(reader);
    else if (v >= 7)
        Optionen = reader.ReadByte();
    else
        Optionen = 0;
    Text2 = v >= 8 ? reader.ReadPackedString() : QString();
}

void TVubAusfuehrung::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    // Only a link that resolved is written; a stale ArtikelGUID is not.
    writer.WriteBoolean(Artikel != nullptr);
    // The GUID comes from the linked object, not from ArtikelGUID, and Load expects it only after
    // a true flag.
    if (Artikel)
        WriteGUID(writer, Artikel->GUID);
    writer.WritePackedString(Text);
    writer.WriteDouble(Faktor);
    WriteRegeln(writer);
    writer.WriteInteger(qint32(Optionen));
    writer.WritePackedString(Text2);
}

// Copies the resolved pointer but neither ArtikelId nor ArtikelGUID, so the source should be
// resolved before it is cloned.
void TVubAusfuehrung::copyTo(TVubAusfuehrung& copy) const
{
    copy.Artikel = Artikel;
    copy.Text = Text;
    copy.Text2 = Text2;
    copy.Faktor = Faktor;
    copy.RegelnAus(*this, Artikel);
    copy.Optionen = Optionen;
}

TVubBase* TVubAusfuehrung::Clone() const
{
    auto* copy = static_cast<TVubAusfuehrung*>(inherited::Clone());
    if (copy)
        copyTo(*copy);
    return copy;
}

void TVubAusfuehrung::SetText(const QString& text)
{
    if (assignIfChanged(Text, text))
        SetModified(true);
}

void TVubAusfuehrung::SetText2(const QString& text)
{
    if (assignIfChanged(Text2, text))
        SetModified(true);
}

// ArtikelId has three meanings. A value within the index is a position: 12 with 500 entries gives
// entry 12. The value -1 means search by ArtikelGUID. Anything else is the CRC32 of the name's
// first 255 characters as a signed number, so a checksum of FFFFFFFE hex is held as -2.
void TVubAusfuehrung::ResolveArtikel()
{
    // Like the calculation link it becomes, the execution names an article.
    const QList<TVubLeistung*>& leistungen = Datenpool.ArtikelIndex;
    // Cleared first, so a failed search leaves no pointer from an earlier pool.
    Artikel = nullptr;
    if (ArtikelId >= 0 && ArtikelId < leistungen.size()) {
        Artikel = leistungen[ArtikelId];
        return;
    }
    for (TVubLeistung* leistung : leistungen) {
        if (!leistung)
            continue;
        const bool found = ArtikelId == -1 ? leistung->GUID == ArtikelGUID
                                           : qint32(StringCRC32(leistung->Name.left(255))) == ArtikelId;
        if (found) {
            Artikel = leistung;
            return;
        }
    }
}

// Changes only the pointer, from which Save takes the GUID. A later ResolveArtikel starts again
// from the stored identification and replaces it.
void TVubAusfuehrung::SetArtikel(TVubLeistung* leistung)
{
    if (assignIfChanged(Artikel, leistung))
        SetModified(true);
}

void TVubAusfuehrung::SetFaktor(double value)
{
    if (assignIfChanged(Faktor, value))
        SetModified(true);
}

void TVubAusfuehrung::SetMehrpreis(int index, bool value)
{
    if (StoreMehrpreis(index, value))
        SetModified(true);
}

void TVubAusfuehrung::SetMengenTyp(int index, const TMengenTyp& typ)
{
    if (StoreMengenTyp(index, typ))
        SetModified(true);
}

// The linked Leistung takes part in the answer, so the result can differ before and after
// ResolveArtikel.
bool TVubAusfuehrung::GetMehrpreis(int index) const
{
    return MehrpreisVon(index, Artikel);
}

TMengenTyp TVubAusfuehrung::GetMengenTyp(int index) const
{
    return MengenTypVon(index, Artikel);
}

bool TVubAusfuehrung::MengeAusVerlegeraster() const
{
    return bitOf(Optionen, int(TVubAusfuehrungOption::MengeAusVerlegeraster));
}

// --- TVubLeistungsVariant ----------------------------------------------------------

TVubLeistungsVariant::TVubLeistungsVariant()
{
    setDefaults();
}

void TVubLeistungsVariant::setDefaults()
{
    // Removes the default name set by the variant base class, so that GetText can fall through to
    // the linked Leistung.
    Name.clear();
    Artikel = nullptr;
}

bool TVubLeistungsVariant::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

// A name other than the default stays and takes precedence over the linked Leistung's name.
void TVubLeistungsVariant::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // So that GetText shows the linked Leistung's name.
    if (Name == Translate(QStringLiteral("Eigenschaft")))
        Name.clear();
}

QString TVubLeistungsVariant::GetText(int index) const
{
    if (index > 0)
        return {};
    if (!Name.isEmpty())
        return Name;
    // Until ResolveArtikel has found the Leistung, an unnamed variant shows the default text
    // below.
    if (Artikel)
        return Artikel->Name;
    return Translate(QStringLiteral("Eigenschaft"));
}

TVubBase* TVubLeistungsVariant::Clone() const
{
    auto* copy = static_cast<TVubLeistungsVariant*>(inherited::Clone());
    if (copy)
        copy->Artikel = Artikel;
    return copy;
}

// Unlike the base method it ignores ArtikelId and does not use the article index. The first
// Leistung with the GUID wins, and without a match Artikel stays null.
void TVubLeistungsVariant::ResolveArtikel()
{
    Artikel = nullptr;
    for (TVubLeistung* leistung : AlleContainerLeistungen())
        if (leistung->GUID == ArtikelGUID) {
            Artikel = leistung;
            return;
        }
}
