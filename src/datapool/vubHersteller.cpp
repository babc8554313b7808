/*
 * Finds and streams the maker's article record that belongs to a Leistung's current variant
 * choice. herstellerCode turns the choice into a code, FindHerstellerArtikel looks for the record
 * with that code, and the number and weight getters read from it. The individual field text of an
 * article comes from its own values first and otherwise from the Leistung, whose choice is
 * switched for the moment and then put back. Load reads by class version while Save writes the
 * current layout, so the two must change together. A small unit conversion record is streamed here
 * too.
 */
#include "datapool/vubHersteller.h"

#include "datapool/vubIndividual.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubPool.h"
#include "datapool/vubText.h"
#include "datapool/vubVariants.h"
#include "foundation/PascalFormat.h"

QIV_DEFINE_CLASS(TVubHerstellerArtikelnummer);
QIV_DEFINE_CLASS(TVubUmrechnung);


// --- TVubHerstellerArtikelnummer ---

TVubHerstellerArtikelnummer::TVubHerstellerArtikelnummer()
{
    setDefaults();
}

TVubHerstellerArtikelnummer::~TVubHerstellerArtikelnummer() = default;

void TVubHerstellerArtikelnummer::setDefaults()
{
    // An empty object rather than null, because Clone asks for its Count without a test.
    Zusatzdaten = std::make_unique<TVubBase>();
    Zusatzobjekt.reset();
    Individualfelder.reset();
    Preis = 0;
    Gewicht = 0;
}

bool TVubHerstellerArtikelnummer::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

void TVubHerstellerArtikelnummer::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Variantencode = RemoveLineBreaks(reader.ReadString());
    Artikelnummer = RemoveLineBreaks(reader.ReadString());
    Zusatzdaten.reset();
    if (v >= 1)
        Zusatzdaten = ReadOwned<TVubBase>(reader);
    // Data of version 0, or a stream without the object, still ends up with an empty Zusatzdaten.
    if (!Zusatzdaten)
        Zusatzdaten = std::make_unique<TVubBase>();
    Zusatzobjekt.reset();
    if (v >= 2 && reader.ReadBoolean())
        Zusatzobjekt = ReadOwned<TVubBase>(reader);
    EAN = v >= 3 ? RemoveLineBreaks(reader.ReadString()) : QString();
    Preis = v >= 4 ? reader.ReadDouble() : 0.0;
    Optionen = 0;
    // From version 6 the options are stored as an integer of which the low 8 bits count; version 5
    // has a single byte.
    if (v >= 6)
        Optionen = quint8(reader.ReadInteger() & 0xFF);
    else if (v == 5)
        Optionen = reader.ReadByte();
    // Optionen must be read first: the weight is in the stream only if its HatGewicht bit is set.
    Gewicht = v >= 5 && GetOption(TVubHerstellerOption::HatGewicht) ? reader.ReadDouble() : 0.0;
    Individualfelder.reset();
    if (v >= 7 && reader.ReadBoolean())
        Individualfelder = ReadOwned<TVubBase>(reader);
    SetModified(false);
}

void TVubHerstellerArtikelnummer::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteString(Variantencode);
    writer.WriteString(Artikelnummer);
    writer.WriteObject(Zusatzdaten.get());
    writer.WriteBoolean(Zusatzobjekt != nullptr);
    if (Zusatzobjekt)
        writer.WriteObject(Zusatzobjekt.get());
    writer.WriteString(EAN);
    writer.WriteDouble(Preis);
    writer.WriteInteger(Optionen);
    if (GetOption(TVubHerstellerOption::HatGewicht))
        writer.WriteDouble(Gewicht);
    // A null list and an empty one are both written as false, so an empty list comes back as null.
    const bool felder = Individualfelder && Individualfelder->Count() > 0;
    writer.WriteBoolean(felder);
    if (felder)
        writer.WriteObject(Individualfelder.get());
}

TVubBase* TVubHerstellerArtikelnummer::Clone() const
{
    auto* copy = static_cast<TVubHerstellerArtikelnummer*>(inherited::Clone());
    if (!copy)
        return nullptr;
    copy->Variantencode = Variantencode;
    copy->Artikelnummer = Artikelnummer;
    copy->EAN = EAN;
    // The children are cloned one by one, so that each record owns its own.
    for (int i = 0; i < Zusatzdaten->Count(); ++i)
        if (const TVubBase* child = Zusatzdaten->Child(i))
            copy->Zusatzdaten->Add(child->Clone());
    copy->Preis = Preis;
    copy->SetGewicht(Gewicht);
    // Comes after SetGewicht, which changes the HatGewicht bit; the copy ends with exactly the
    // bits of the source.
    copy->Optionen = Optionen;
    if (Individualfelder && Individualfelder->Count() > 0)
        copy->Individualfelder = CloneOwned(Individualfelder.get());
    return copy;
}

QString TVubHerstellerArtikelnummer::GetText(int index) const
{
    switch (index) {
    case 1:
        return Artikelnummer;
    case 2:
        return EAN;
    case 3:
        return Format(QStringLiteral("%.2f"), {Preis});
    case 4:
        return Format(QStringLiteral("%.3f"), {Gewicht});
    default:
        // Index 5 is position 0 of the pool's field descriptions, index 7 position 2; a negative
        // index gives the code like 0.
        return index <= 0 ? Variantencode : individualFieldText(index - 5);
    }
}

QString TVubHerstellerArtikelnummer::individualFieldText(int position) const
{
    const TVubBase* descriptions = Datenpool.FeldDefinitionen.get();
    if (!descriptions || position < 0 || position >= descriptions->Count())
        return {};
    const auto* des = dynamic_cast<const TVubIFFieldDes*>(descriptions->Items(position));
    if (!des)
        return {};
    // An entry of the article itself wins over the value of the Leistung.
    if (auto* own = dynamic_cast<const TVubIndividualFeldListe*>(Individualfelder.get()); own && own->FindEntry(des))
        return own->GetFieldText(des);
    if (!Leistung)
        return {};
    // The Leistung's value for this record's combination; its own choice
    // is put back afterwards.
    const QList<TVubVariantList*> lists = Leistung->WorkingLists;
    const QList<TVubVariant*> chosen = Leistung->ChosenVariants;
    QString text;
    try {
        Leistung->SetVariantencode(Variantencode);
        const auto* fields = dynamic_cast<const TVubIndividualFeldListe*>(Leistung->IndividualFields.get());
        // Without a field list the default of the description applies; with one, the value may
        // depend on the combination just set.
        const TVubIFDataField* value =
            fields ? fields->FindValue(des, Leistung->GetVariantenindex()) : des->Standardwert.get();
        text = value ? value->AsText() : QString();
    } catch (const Exception&) {
        // A code the Leistung cannot set has no value of its own.
    }
    // Both lists go back together, since a place in WorkingLists serves as the index into
    // ChosenVariants. Assigning them directly also restores an incomplete choice.
    Leistung->WorkingLists = lists;
    Leistung->ChosenVariants = chosen;
    return text;
}

void TVubHerstellerArtikelnummer::SetGewicht(double value)
{
    if (value == Gewicht)
        return;
    Gewicht = value;
    // Keeps the bit in step with the value: a weight of 0 clears it, Save then leaves the number
    // out, and Load yields 0 again.
    SetOption(TVubHerstellerOption::HatGewicht, value != 0);
    SetModified(true);
}

void TVubHerstellerArtikelnummer::SetOption(TVubHerstellerOption bit, bool value)
{
    const quint8 mask = quint8(1u << int(bit));
    // Changes one bit and keeps the others: with Optionen 6, setting bit 0 gives 7 and clearing it
    // again gives 6.
    const quint8 next = value ? quint8(Optionen | mask) : quint8(Optionen & ~mask);
    if (next == Optionen)
        return;
    Optionen = next;
    SetModified(true);
}

bool TVubHerstellerArtikelnummer::GetOption(TVubHerstellerOption bit) const
{
    return (Optionen >> int(bit)) & 1u;
}

TVubBase* TVubHerstellerArtikelnummer::GetIndividualfelder()
{
    if (!Individualfelder)
        Individualfelder = std::make_unique<TVubBase>();
    return Individualfelder.get();
}

// --- TVubUmrechnung ---

TVubUmrechnung::TVubUmrechnung() = default;

bool TVubUmrechnung::Init()
{
    if (!inherited::Init())
        return false;
    Faktor = 1.0;
    return true;
}

void TVubUmrechnung::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Text1 = reader.ReadString();
    Faktor = reader.ReadDouble();
    Text2 = reader.ReadString();
    SetModified(false);
}

void TVubUmrechnung::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(Text1);
    writer.WriteDouble(Faktor);
    writer.WriteString(Text2);
    // Saving a conversion also clears its modified mark, which the Save of the article record does
    // not do itself.
    SetModified(false);
}

TVubBase* TVubUmrechnung::Clone() const
{
    auto* copy = static_cast<TVubUmrechnung*>(inherited::Clone());
    if (copy) {
        // The setters mark the copy as modified where a value differs from what it holds.
        copy->SetText1(Text1);
        copy->SetFaktor(Faktor);
        copy->SetText2(Text2);
    }
    return copy;
}

namespace {
template <class T>
void setField(TVubBase& object, T& field, const T& value)
{
    // Storing an equal value leaves the modified mark alone.
    if (field == value)
        return;
    field = value;
    object.SetModified(true);
}
} // namespace

void TVubUmrechnung::SetText1(const QString& value) { setField(*this, Text1, value); }
void TVubUmrechnung::SetFaktor(double value) { setField(*this, Faktor, value); }
void TVubUmrechnung::SetText2(const QString& value) { setField(*this, Text2, value); }

// --- the maker articles of a Leistung ---

TVubBase* TVubLeistung::GetHerstellerArtikelListe()
{
    if (!Herstellerartikel)
        Herstellerartikel = std::make_unique<TVubBase>();
    return Herstellerartikel.get();
}

// Joins the codes of the chosen variants whose list is flagged Coded. Returns false while the
// number of choices differs from the number of variant lists, so an incomplete choice is told
// apart from a complete one whose code is empty.
bool TVubLeistung::herstellerCode(QString& code) const
{
    if (ChosenVariants.size() != VariantLists.size())
        return false;
    code.clear();
    // The code follows the order of VariantLists, whatever the order of WorkingLists. With lists A
    // and B, worked on as B, A, and the choices "01" in A and "X" in B, the code is "01X".
    for (TVubVariantList* list : VariantLists) {
        const int at = WorkingLists.indexOf(list);
        if (at < 0 || at >= ChosenVariants.size())
            continue;
        const TVubVariant* chosen = ChosenVariants.at(at);
        if (chosen && chosen->VariantList && chosen->VariantList->GetFlag(TVubVariantListFlag::Coded))
            code += chosen->Code;
    }
    return true;
}

TVubHerstellerArtikelnummer* TVubLeistung::FindHerstellerArtikel() const
{
    QString code;
    if (!Herstellerartikel || !herstellerCode(code))
        return nullptr;
    // The code must match exactly; among records with the same code the first one wins.
    for (int i = 0; i < Herstellerartikel->Count(); ++i)
        if (auto* record = dynamic_cast<TVubHerstellerArtikelnummer*>(Herstellerartikel->Items(i));
            record && record->Variantencode == code)
            return record;
    return nullptr;
}

QString TVubLeistung::GetHerstellerArtikelnummer() const
{
    QString code;
    // "-1" stands for an incomplete choice, an empty text for a complete one without a record.
    if (!herstellerCode(code))
        return QStringLiteral("-1");
    const TVubHerstellerArtikelnummer* record = FindHerstellerArtikel();
    return record ? record->Artikelnummer : QString();
}

double TVubLeistung::GetArtikelGewicht() const
{
    const TVubHerstellerArtikelnummer* record = FindHerstellerArtikel();
    // 0 can mean no record, an incomplete choice or a record without a weight.
    return record ? record->Gewicht : 0.0;
}
