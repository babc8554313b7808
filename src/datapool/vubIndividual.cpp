/*
 * Holds the user-defined fields of a Leistung: descriptions kept in the pool, and values that
 * refer to them. In the stream a value names its description by a number; Bind must run after
 * loading to turn that number into a pointer and to give the cascade filters their Leistung. A
 * lookup then goes from the field's entry to the first value element whose filter matches the
 * combination, next to the field's own value, and last to the default of the description. Testing
 * a filter sets the choice of the Leistung, so lookups are not free of side effects.
 */
#include "datapool/vubIndividual.h"

#include "datapool/vubHersteller.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubPool.h"
#include "foundation/Crc32.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"

#include <algorithm>
#include <cmath>

QIV_DEFINE_CLASS(TVubIFFieldDes);
QIV_DEFINE_CLASS(TVubIFFieldDesList);
QIV_DEFINE_CLASS(TVubIFDataField);
QIV_DEFINE_CLASS(TVubFilterDataElement);
QIV_DEFINE_CLASS(TVubFilterDataElementList);
QIV_DEFINE_CLASS(TVubIndividualFeld);
QIV_DEFINE_CLASS(TVubIndividualFeldListe);

QString IFTypeName(quint8 datentyp)
{
    static const char* const names[] = {"String", "Integer", "Double", "Werteliste"};
    return datentyp < 4 ? QString::fromLatin1(names[datentyp]) : QString();
}

// Accepts two kinds of number. One inside the range of the list is taken as a position, anything
// else is compared with the hash from Id. With 5 descriptions, 3 gives the fourth entry, while
// 70000 or a negative number is searched for. Null when nothing fits or the pool has no
// descriptions.
TVubIFFieldDes* ResolveFieldDescription(qint32 id)
{
    const TVubBase* list = Datenpool.FeldDefinitionen.get();
    if (!list)
        return nullptr;
    if (id >= 0 && id < list->Count())
        return dynamic_cast<TVubIFFieldDes*>(list->Items(id));
    for (int i = 0; i < list->Count(); ++i)
        if (auto* des = dynamic_cast<TVubIFFieldDes*>(list->Items(i)); des && des->Id() == id)
            return des;
    return nullptr;
}

// --- descriptions -------------------------------------------------------------------

TVubIFFieldDes::TVubIFFieldDes()
{
    setDefaults();
}

TVubIFFieldDes::~TVubIFFieldDes() = default;

void TVubIFFieldDes::setDefaults()
{
    Name = Translate(QStringLiteral("Individualfeld"));
    Optionen = 0;
    // Each call draws a new GUID and so changes what Id returns.
    GUID = std::make_unique<TVubGUID>();
    // The default value needs its link to this description, which also holds the list that AsText
    // looks values up in.
    Standardwert = std::make_unique<TVubIFDataField>(this);
    Datentyp = iftString;
    m_werteliste.reset();
    Zusatztext.clear();
    Kennzahl = 3;
}

bool TVubIFFieldDes::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

std::unique_ptr<TVubIFFieldDes> TVubIFFieldDes::CreateBuiltIn(const TGUID& guid, const QString& name,
                                                              const QString& defaultText)
{
    auto des = std::make_unique<TVubIFFieldDes>();
    // Replaces the random GUID of the constructor, so that Id gives the same number for the same
    // built-in field in every run.
    des->GUID->GUID = guid;
    des->Name = name;
    des->Datentyp = iftString;
    des->Standardwert->Text = defaultText;
    des->Optionen |= 1u;
    return des;
}

// Hashes the text form of the GUID. Values store this number, so a change to the text format or
// the start value would cut stored values off from their descriptions. The result can be negative.
qint32 TVubIFFieldDes::Id() const
{
    const QByteArray text = GUID->GetGUIDString().toLatin1();
    return qint32(Crc32Buffer(text.constData(), quint32(text.size()), 0xFFFFFFFFu));
}

// Creates the list when there is none, so the reference is valid; readers that must not create one
// use Werteliste and test for null.
QStringList& TVubIFFieldDes::GetWerteliste()
{
    if (!m_werteliste)
        m_werteliste = std::make_unique<QStringList>();
    return *m_werteliste;
}

void TVubIFFieldDes::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Name = reader.ReadString();
    Optionen = ReadSet16(reader, 4);
    // If the stream holds no GUID object the present one stays, because Id and FindByGUID use it
    // without a null test.
    if (auto guid = ReadOwned<TVubGUID>(reader))
        GUID = std::move(guid);
    Datentyp = reader.ReadByte();
    if (auto value = ReadOwned<TVubIFDataField>(reader))
        Standardwert = std::move(value);
    // The Load of a value clears its description, so the link has to be set again after reading.
    Standardwert->Beschreibung = this;
    Zusatztext = v >= 1 ? reader.ReadString() : QString();
    m_werteliste.reset();
    if (v >= 2 && reader.ReadBoolean()) {
        QString text = reader.ReadString();
        // Save joins the entries with CR LF; reducing that to LF first lets the split accept both
        // line ends. An entry that contains a line break would come back as two.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        GetWerteliste() = text.split(QLatin1Char('\n'));
    }
    // Data older than version 3 has no such number and gets the same 3 as a new description.
    Kennzahl = v >= 3 ? reader.ReadInteger() : 3;
    SetModified(false);
}

void TVubIFFieldDes::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteString(Name);
    writer.WriteInteger(qint32(Optionen));
    writer.WriteObject(GUID.get());
    writer.WriteByte(Datentyp);
    writer.WriteObject(Standardwert.get());
    writer.WriteString(Zusatztext);
    // An empty list is stored like a missing one and is null after loading.
    const bool hasList = m_werteliste && !m_werteliste->isEmpty();
    writer.WriteBoolean(hasList);
    if (hasList)
        writer.WriteString(m_werteliste->join(QStringLiteral("\r\n")));
    writer.WriteInteger(Kennzahl);
}

QString TVubIFFieldDes::GetText(int index) const
{
    if (index <= 0)
        return Name;
    if (index == 1)
        return IFTypeName(Datentyp);
    return index == 2 ? Standardwert->AsText() : QString();
}

TVubIFFieldDes* TVubIFFieldDes::FindByGUID(const TVubBase* list, const TGUID& guid)
{
    // The loop condition also covers a null list, which simply finds nothing.
    for (int i = 0; list && i < list->Count(); ++i)
        if (auto* des = dynamic_cast<TVubIFFieldDes*>(list->Items(i)); des && des->GUID->GUID == guid)
            return des;
    return nullptr;
}

// --- values ----------------------------------------------------------------------------

void TVubIFDataField::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Beschreibung = nullptr;
    // Kept as read until ResolveBeschreibung looks it up; Save writes it back if that has not
    // happened or found nothing.
    BeschreibungId = reader.ReadInteger();
    m_storedType = reader.ReadByte();
    Text.clear();
    Integer = 0;
    Double = 0;
    // The type byte decides which value follows. An unknown type reads nothing more and leaves the
    // three values empty or zero.
    switch (m_storedType) {
    case iftString: Text = reader.ReadString(); break;
    case iftInteger: Integer = reader.ReadInteger(); break;
    case iftDouble: Double = reader.ReadDouble(); break;
    // Version 0 has no number here for a value list, so nothing may be read and the first entry is
    // taken.
    case iftWerteliste: Integer = v >= 1 ? reader.ReadInteger() : 0; break;
    default: break;
    }
    SetModified(false);
}

void TVubIFDataField::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteInteger(Beschreibung ? Beschreibung->Id() : BeschreibungId);
    // Fetched once, so that the type byte and the value after it agree; Load relies on that to
    // find the next field.
    const quint8 type = Datentyp();
    writer.WriteByte(type);
    switch (type) {
    case iftString: writer.WriteString(Text); break;
    case iftInteger:
    case iftWerteliste: writer.WriteInteger(Integer); break;
    case iftDouble: writer.WriteDouble(Double); break;
    default: break;
    }
}

TVubBase* TVubIFDataField::Clone() const
{
    auto* copy = static_cast<TVubIFDataField*>(inherited::Clone());
    if (!copy)
        return nullptr;
    // The copy points to the same description, which neither of them owns.
    copy->Beschreibung = Beschreibung;
    copy->BeschreibungId = BeschreibungId;
    copy->m_storedType = m_storedType;
    copy->Text = Text;
    copy->Integer = Integer;
    copy->Double = Double;
    return copy;
}

qint32 TVubIFDataField::AsInteger() const
{
    switch (Datentyp()) {
    case iftString: return StrToIntDef(Text.trimmed(), 0);
    case iftDouble: {
        // Rounds to the nearest integer, halves to even in the default rounding mode: 2.5 gives 2
        // and 3.5 gives 4. NaN, infinity and magnitudes from 2147483648 up give 0, as converting
        // them could be undefined.
        const double r = std::nearbyint(Double);
        return std::isfinite(r) && std::fabs(r) < 2147483648.0 ? qint32(r) : 0;
    }
    case iftInteger:
    case iftWerteliste: return Integer;
    default: return 0;
    }
}

QString TVubIFDataField::AsText() const
{
    switch (Datentyp()) {
    case iftString: return Text;
    case iftInteger: return QString::number(Integer);
    case iftDouble: return FloatToStr(Double);
    case iftWerteliste: {
        const QStringList* list = Beschreibung ? Beschreibung->Werteliste() : nullptr;
        // Integer is a position in the list of the description; without a description or outside
        // the list the text is empty.
        return list && Integer >= 0 && Integer < list->size() ? list->at(Integer) : QString();
    }
    default: return {};
    }
}

// Parses the text by type and marks the value as modified only if the text it shows has changed.
// Setting "abc" on an integer field that holds 0 stores 0 again and leaves the mark alone.
void TVubIFDataField::SetAsText(const QString& text)
{
    const QString before = AsText();
    switch (Datentyp()) {
    case iftString: Text = text; break;
    case iftInteger: Integer = StrToIntDef(text, 0); break;
    case iftDouble: Double = StrToFloatAny(text); break;
    // The first equal entry counts; a text that is not in the list, or a missing description,
    // stores -1, which AsText shows as empty.
    case iftWerteliste: Integer = Beschreibung ? qint32(Beschreibung->GetWerteliste().indexOf(text)) : -1; break;
    default: break;
    }
    if (AsText() != before)
        SetModified(true);
}

void TVubIFDataField::ResolveBeschreibung()
{
    // A value that has its description keeps it: binding again is harmless.
    if (!Beschreibung)
        Beschreibung = ResolveFieldDescription(BeschreibungId);
}

// --- value elements ---------------------------------------------------------------------

TVubFilterDataElement::TVubFilterDataElement()
    : Wert(std::make_unique<TVubIFDataField>()), Filter(std::make_unique<TVubKaskadeFilter>())
{
}

TVubFilterDataElement::~TVubFilterDataElement() = default;

void TVubFilterDataElement::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    auto wert = ReadOwned<TVubIFDataField>(reader);
    // Missing objects are replaced by empty ones, since Bind, Matches and GetText use both without
    // a null test.
    Wert = wert ? std::move(wert) : std::make_unique<TVubIFDataField>();
    auto filter = ReadOwned<TVubKaskadeFilter>(reader);
    Filter = filter ? std::move(filter) : std::make_unique<TVubKaskadeFilter>();
    SetModified(false);
}

void TVubFilterDataElement::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteObject(Wert.get());
    writer.WriteObject(Filter.get());
}

QString TVubFilterDataElement::GetText(int index) const
{
    if (index <= 0)
        return Filter->Name;
    if (index == 1)
        return IFTypeName(Wert->Datentyp());
    return index == 2 ? Wert->AsText() : QString();
}

TVubBase* TVubFilterDataElement::Clone() const
{
    auto* copy = static_cast<TVubFilterDataElement*>(inherited::Clone());
    if (!copy)
        return nullptr;
    copy->Wert = CloneOwned(Wert.get());
    copy->Filter = CloneOwned(Filter.get());
    return copy;
}

// Passes the test to the filter, which first sets the Leistung's choice to this combination; the
// filter must be bound by then.
bool TVubFilterDataElement::Matches(qint64 index)
{
    return Filter->Matches(index);
}

void TVubFilterDataElement::Bind(TVubLeistung* leistung)
{
    Wert->ResolveBeschreibung();
    Filter->Bind(leistung);
}

// --- fields of a Leistung ------------------------------------------------------------------

TVubIndividualFeld::TVubIndividualFeld() : Elemente(std::make_unique<TVubFilterDataElementList>())
{
}

TVubIndividualFeld::~TVubIndividualFeld() = default;

void TVubIndividualFeld::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The record has no children; any the stream holds are dropped.
    FreeChildren();
    Beschreibung = nullptr;
    BeschreibungId = reader.ReadInteger();
    // The flag tells whether the field has a value of its own; null means that the default of the
    // description applies.
    Wert = reader.ReadBoolean() ? ReadOwned<TVubIFDataField>(reader) : nullptr;
    auto elemente = ReadOwned<TVubFilterDataElementList>(reader);
    Elemente = elemente ? std::move(elemente) : std::make_unique<TVubFilterDataElementList>();
    SetModified(false);
}

void TVubIndividualFeld::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteInteger(Beschreibung ? Beschreibung->Id() : BeschreibungId);
    writer.WriteBoolean(Wert != nullptr);
    if (Wert)
        writer.WriteObject(Wert.get());
    writer.WriteObject(Elemente.get());
}

QString TVubIndividualFeld::GetText(int index) const
{
    if (index <= 0)
        return Beschreibung ? Beschreibung->Name : QString();
    if (index == 1)
        return Beschreibung ? IFTypeName(Beschreibung->Datentyp) : QString();
    const TVubIFDataField* value = GetWert();
    return index == 2 && value ? value->AsText() : QString();
}

TVubBase* TVubIndividualFeld::Clone() const
{
    auto* copy = static_cast<TVubIndividualFeld*>(inherited::Clone());
    if (!copy)
        return nullptr;
    // Leistung and description are shared with the source; the value and the elements below are
    // owned and therefore cloned.
    copy->Leistung = Leistung;
    copy->Beschreibung = Beschreibung;
    copy->BeschreibungId = BeschreibungId;
    copy->Wert = CloneOwned(Wert.get());
    copy->Elemente = CloneOwned(Elemente.get());
    return copy;
}

// Without an own value this returns the default object of the description itself, not a copy. A
// change made through the pointer would then reach every field that falls back on it.
TVubIFDataField* TVubIndividualFeld::GetWert() const
{
    if (Wert)
        return Wert.get();
    return Beschreibung ? Beschreibung->Standardwert.get() : nullptr;
}

TVubIFDataField* TVubIndividualFeld::GetWertFuer(qint64 index)
{
    // -1 stands for no combination and skips the elements. Otherwise their order is their
    // priority: if the second and the third both match, the value of the second is returned and
    // the third is not tested.
    if (index != -1)
        for (int i = 0; i < Elemente->Count(); ++i)
            if (auto* element = dynamic_cast<TVubFilterDataElement*>(Elemente->Items(i));
                element && element->Matches(index))
                return element->Wert.get();
    return GetWert();
}

QString TVubIndividualFeld::GetWertText() const
{
    const TVubIFDataField* value = GetWert();
    if (!value)
        return {};
    // Looks the entry up in the list of the field's own description, so it does not depend on the
    // value having its description bound.
    if (Beschreibung && Beschreibung->Datentyp == iftWerteliste) {
        const QStringList* list = Beschreibung->Werteliste();
        const qint32 i = value->AsInteger();
        return list && i >= 0 && i < list->size() ? list->at(i) : QString();
    }
    return value->AsText();
}

void TVubIndividualFeld::Bind(TVubLeistung* leistung)
{
    Leistung = leistung;
    // A description already found is kept, while the Leistung is set anew on each call.
    if (!Beschreibung)
        Beschreibung = ResolveFieldDescription(BeschreibungId);
    if (Wert)
        Wert->ResolveBeschreibung();
    for (int i = 0; i < Elemente->Count(); ++i)
        if (auto* element = dynamic_cast<TVubFilterDataElement*>(Elemente->Items(i)))
            element->Bind(leistung);
}

// --- the list of a Leistung ----------------------------------------------------------------

TVubBase* TVubIndividualFeldListe::Clone() const
{
    auto* copy = static_cast<TVubIndividualFeldListe*>(inherited::Clone());
    // The copy still points to the Leistung of the source; binding it to another one also updates
    // its fields.
    if (copy)
        copy->Leistung = Leistung;
    return copy;
}

// Compares pointers, not GUIDs, so the fields must be bound and the argument must be the same
// object they point to. The callers here rule out null first, because null would match a field
// whose description was not found.
TVubIndividualFeld* TVubIndividualFeldListe::FindEntry(const TVubIFFieldDes* beschreibung) const
{
    for (int i = 0; i < Count(); ++i)
        if (auto* field = dynamic_cast<TVubIndividualFeld*>(Items(i)); field && field->Beschreibung == beschreibung)
            return field;
    return nullptr;
}

TVubIndividualFeld* TVubIndividualFeldListe::FindByName(const QString& name) const
{
    // Ignores case and passes over fields without a description; the first of several equal names
    // wins.
    for (int i = 0; i < Count(); ++i)
        if (auto* field = dynamic_cast<TVubIndividualFeld*>(Items(i));
            field && field->Beschreibung && field->Beschreibung->Name.compare(name, Qt::CaseInsensitive) == 0)
            return field;
    return nullptr;
}

// An existing entry decides the result; the default of the description is used here only when
// there is no entry. For a combination other than the current one the caller has to put the choice
// of the Leistung back, as individualFieldText does.
TVubIFDataField* TVubIndividualFeldListe::FindValue(const TVubIFFieldDes* beschreibung, qint64 index) const
{
    if (!beschreibung)
        return nullptr;
    if (TVubIndividualFeld* field = FindEntry(beschreibung))
        return field->GetWertFuer(index);
    return beschreibung->Standardwert.get();
}

QString TVubIndividualFeldListe::GetValueText(const TVubIFDataField* value) const
{
    if (!value)
        return {};
    const QString text = value->AsText();
    static const QString kPlatzhalter = QStringLiteral("@$&{");
    // One of these four characters is enough to send the text to the Leistung for expansion: "a{b"
    // goes there, "7,5" is returned as it is, and so is any text while no Leistung is bound.
    const bool expand = std::any_of(text.begin(), text.end(), [](QChar c) { return kPlatzhalter.contains(c); });
    return expand && Leistung ? Leistung->GetFeldwert(text, false, false, false) : text;
}

QString TVubIndividualFeldListe::GetFieldText(const TVubIFFieldDes* beschreibung) const
{
    if (!beschreibung)
        return {};
    if (TVubIndividualFeld* field = FindEntry(beschreibung))
        if (const TVubIFDataField* value = field->GetWertFuer(Leistung ? Leistung->GetVariantenindex() : -1))
            return GetValueText(value);
    // With no entry or no value, the default comes from the pool's description with the same GUID,
    // which may be a different object from the argument. This default is returned without
    // expansion.
    const TVubIFFieldDes* pooled = TVubIFFieldDes::FindByGUID(Datenpool.FeldDefinitionen.get(), beschreibung->GUID->GUID);
    return pooled ? pooled->Standardwert->AsText() : QString();
}

void TVubIndividualFeldListe::Bind(TVubLeistung* leistung)
{
    Leistung = leistung;
    // Hands the Leistung on to each field, which passes it to the filters of its elements; until
    // then they have nothing to test.
    for (int i = 0; i < Count(); ++i)
        if (auto* field = dynamic_cast<TVubIndividualFeld*>(Items(i)))
            field->Bind(leistung);
}

// --- the Leistung's accessors --------------------------------------------------------------

bool TVubLeistung::HasIndividualFields() const
{
    return IndividualFields && IndividualFields->Count() > 0;
}

// Binds the Leistung's own list first and then the lists of its maker articles. Call it again
// after records are added or replaced, since new ones start without these pointers.
void TVubLeistung::BindIndividualFields()
{
    if (auto* list = dynamic_cast<TVubIndividualFeldListe*>(IndividualFields.get()))
        list->Bind(this);
    for (int i = 0; Herstellerartikel && i < Herstellerartikel->Count(); ++i)
        if (auto* artikel = dynamic_cast<TVubHerstellerArtikelnummer*>(Herstellerartikel->Items(i))) {
            // Set even for an article without own values, because individualFieldText then asks
            // the Leistung.
            artikel->Leistung = this;
            if (auto* felder = dynamic_cast<TVubIndividualFeldListe*>(artikel->Individualfelder.get());
                felder && felder->Count() > 0)
                felder->Bind(this);
        }
}
