/*
 * Ties take-off types, pairs of main kind and sub-kind, to container objects, display names and
 * fixed GUIDs, and streams exclusion items that point into the pool's variant lists. A container
 * stores its type in MengenTyp, and GetText and GetDachortGUID derive their answers from it on
 * demand, by table for main containers and by sub-kind lookup for the others. An exclusion item
 * holds bare pointers into the loaded pool, so the pool's lists must be in place before Load can
 * resolve them and must stay alive while the item is used.
 */
#include "datapool/vubContainer.h"

#include "datapool/vubPool.h"
#include "foundation/Crc32.h"
#include "foundation/Languages.h"

#include <array>
#include <optional>

namespace {

// Index = main kind; the 16 bytes as stored (Windows GUID layout).
constexpr std::array<std::array<quint8, 16>, MengenHauptTypAnzahl> kHauptContainerGUIDBytes = {{
    {0xF1, 0x5A, 0xDF, 0xD1, 0xB9, 0x2D, 0xFC, 0x44, 0xA1, 0x78, 0xF6, 0x24, 0xB5, 0x4B, 0xCB, 0xE0}, // 0
    {0x86, 0x29, 0x1A, 0x05, 0xE1, 0x1F, 0x29, 0x4A, 0x9D, 0xD2, 0x69, 0x37, 0x19, 0x96, 0x6A, 0xCF}, // 1
    {0xC2, 0x6D, 0x6B, 0x27, 0x14, 0xFB, 0xD2, 0x40, 0x9B, 0xEA, 0xF8, 0xBB, 0x21, 0xFE, 0x6A, 0x07}, // 2
    {0x40, 0x54, 0x0B, 0xF8, 0x75, 0x35, 0x68, 0x47, 0xB8, 0xBC, 0x0F, 0x6E, 0xAF, 0xB7, 0x24, 0xC2}, // 3
    {0x9B, 0xE4, 0x28, 0xF7, 0x6F, 0x2C, 0x75, 0x46, 0xAC, 0x87, 0x96, 0x5C, 0xD4, 0xC1, 0xA6, 0x1F}, // 4
    {0xAD, 0x9D, 0xE8, 0x96, 0x3C, 0xA3, 0x42, 0x4A, 0x8B, 0x9A, 0x43, 0x86, 0x70, 0xCD, 0x22, 0x0A}, // 5
    {0x6B, 0xC2, 0xCA, 0x49, 0xBF, 0x7E, 0xD0, 0x45, 0x8B, 0xA6, 0x50, 0xC1, 0xBB, 0xB3, 0x6E, 0x3F}, // 6
    {0xA7, 0x30, 0xB4, 0x83, 0x68, 0x82, 0x5D, 0x4B, 0xBF, 0xE9, 0xDA, 0x0B, 0x49, 0xAD, 0x46, 0x0E}, // 7
    {0xB2, 0x2C, 0xDC, 0xDB, 0x39, 0x3A, 0x42, 0x41, 0xA6, 0x8A, 0x18, 0x93, 0xEE, 0x16, 0x80, 0x1A}, // 8
    {0xDD, 0x53, 0x95, 0x48, 0x0A, 0xD2, 0x05, 0x4A, 0xA6, 0x6E, 0x13, 0x98, 0x7A, 0x6D, 0xDD, 0x05}, // 9
    {0x3B, 0xFE, 0x9D, 0x9A, 0xA8, 0xE3, 0xAC, 0x44, 0xAB, 0xE5, 0x80, 0x09, 0xA4, 0xFA, 0x88, 0xF7}, // 10
    {0x6B, 0xE2, 0xDD, 0xC9, 0x9D, 0x05, 0x78, 0x4E, 0x90, 0x0C, 0x2D, 0x29, 0x61, 0x16, 0x23, 0x7D}, // 11
    {0x9D, 0x73, 0x7A, 0xEA, 0x2C, 0x65, 0x7F, 0x48, 0xAC, 0x91, 0xEC, 0x79, 0xF2, 0x0B, 0x36, 0x3A}, // 12
    {0x5F, 0xBB, 0x3C, 0xAB, 0x1F, 0x10, 0x5C, 0x43, 0x93, 0x38, 0xDF, 0x24, 0xEF, 0x80, 0xE6, 0x65}, // 13
    {0x99, 0xEB, 0x37, 0x01, 0xEA, 0x47, 0x55, 0x4F, 0x80, 0x26, 0x7B, 0xC0, 0x7C, 0xDA, 0x46, 0x79}, // 14
    {0x45, 0x91, 0x2A, 0x75, 0xE4, 0x8F, 0xC8, 0x48, 0xBD, 0x10, 0x26, 0x24, 0xA6, 0x25, 0x75, 0x44}, // 15
    {0xAE, 0xBC, 0xD8, 0xE8, 0x6E, 0x76, 0xE2, 0x4A, 0xB0, 0xB1, 0xE3, 0x6B, 0xAF, 0xF8, 0xCC, 0xF1}, // 16
    {0x29, 0x5D, 0x6E, 0x01, 0xD1, 0xE2, 0x19, 0x41, 0xBF, 0x3C, 0xE5, 0x8F, 0x12, 0x88, 0xB0, 0xD7}, // 17
    {0x05, 0x90, 0xD8, 0xF4, 0x2B, 0xB4, 0xFD, 0x4E, 0xAE, 0xAE, 0xC4, 0xA3, 0x35, 0xC9, 0x75, 0x9B}, // 18
    {0xFC, 0xED, 0x7F, 0x44, 0x28, 0x9D, 0xEA, 0x46, 0x85, 0x53, 0xD6, 0x9A, 0xF6, 0xC8, 0xBE, 0x25}, // 19
    {0x32, 0xC2, 0x57, 0x3B, 0x1D, 0x30, 0x0F, 0x4A, 0x92, 0x37, 0x3D, 0x54, 0x1C, 0x7E, 0x17, 0x37}, // 20
    {0x0E, 0x24, 0x32, 0x71, 0x81, 0x58, 0x47, 0x40, 0x8D, 0xA1, 0x32, 0x92, 0x4E, 0x08, 0xF5, 0x25}, // 21
    {0x1D, 0x11, 0x53, 0x33, 0x2B, 0x0C, 0xFB, 0x41, 0x9D, 0xC2, 0x97, 0xF8, 0x02, 0xAF, 0x2C, 0x3E}, // 22
    {0xCE, 0xEB, 0x72, 0xCB, 0x6A, 0x0E, 0x5C, 0x4D, 0x94, 0x04, 0x7D, 0x26, 0xEF, 0x2C, 0x4C, 0xF3}, // 23
    {0x6D, 0xF0, 0x92, 0x9C, 0x79, 0x6E, 0xB9, 0x49, 0x9F, 0x8C, 0xA6, 0x85, 0x71, 0x95, 0x94, 0xE3}, // 24
    {0x8E, 0xF7, 0x67, 0xD3, 0x17, 0x6C, 0xE4, 0x4E, 0xBA, 0xFC, 0x4E, 0x39, 0xB6, 0x20, 0xFA, 0x22}, // 25
    {0xAD, 0xF6, 0xE5, 0xE0, 0x82, 0x82, 0x57, 0x40, 0xA6, 0x9F, 0xAF, 0xFF, 0x5F, 0xAC, 0x06, 0xBC}, // 26
    {0x2F, 0x00, 0xA5, 0x6A, 0x25, 0x44, 0xCA, 0x46, 0x89, 0x37, 0xF8, 0x61, 0x45, 0xE0, 0x68, 0xC4}, // 27
    {0x9C, 0x5F, 0x90, 0x1F, 0xAF, 0xF5, 0xFF, 0x4C, 0xB5, 0xA0, 0xFA, 0x0E, 0x39, 0x39, 0xE8, 0xBD}, // 28
    {0x36, 0x3D, 0xA4, 0x8B, 0x39, 0xAF, 0x30, 0x4D, 0xAB, 0xBB, 0x39, 0x76, 0x49, 0xFE, 0xCB, 0xEA}, // 29
    {0xC1, 0xF8, 0xFF, 0x8D, 0xEE, 0xF1, 0x08, 0x4D, 0xAD, 0xEC, 0x6F, 0x85, 0x42, 0xFD, 0xC3, 0x43}, // 30
    {0x21, 0xFC, 0x16, 0xE9, 0xA7, 0x53, 0x2B, 0x4B, 0x9B, 0x32, 0x79, 0x80, 0xD0, 0x8B, 0xDE, 0x0C}, // 31
    {0xC6, 0x01, 0x27, 0x38, 0x1E, 0x2E, 0x11, 0x4C, 0xA6, 0xA5, 0xCF, 0x77, 0xEE, 0x2D, 0xA7, 0x2F}, // 32
    {0x1F, 0xE2, 0xD6, 0x2D, 0x6A, 0x3D, 0x41, 0x44, 0x94, 0xEE, 0xD2, 0xA5, 0x4E, 0xB2, 0x01, 0x5B}, // 33
    {0x3C, 0xCC, 0xC1, 0xA1, 0x54, 0xB3, 0xBA, 0x4E, 0x9A, 0x3F, 0x6C, 0x46, 0x24, 0x7E, 0x75, 0xEC}, // 34
    {0x6E, 0x6B, 0x4E, 0xCD, 0x74, 0x3D, 0xAE, 0x4B, 0x88, 0x83, 0x86, 0x30, 0xCD, 0x15, 0x03, 0xDA}, // 35
    {0x89, 0xBB, 0xDC, 0x01, 0x8D, 0x87, 0x5F, 0x4C, 0x80, 0x29, 0x62, 0x62, 0xA2, 0x07, 0xAC, 0xA6}, // 36
    {0xE2, 0x29, 0x45, 0xB9, 0x3F, 0x61, 0x80, 0x4D, 0xA5, 0xEB, 0x25, 0x50, 0x46, 0x59, 0x52, 0x2F}, // 37
    {0x9D, 0x18, 0xF6, 0x05, 0x0A, 0x69, 0x54, 0x4C, 0x99, 0xF4, 0xB5, 0x38, 0x3A, 0x7E, 0x7F, 0x6A}, // 38
    {0x31, 0x54, 0xB1, 0x34, 0x59, 0xD2, 0x67, 0x4E, 0x9A, 0x66, 0x5C, 0xAA, 0x5F, 0xD3, 0x50, 0x5D}, // 39
    {0xA7, 0x1B, 0x94, 0x29, 0x89, 0x3C, 0x7D, 0x4C, 0x90, 0x21, 0x3C, 0x09, 0xFB, 0x58, 0x10, 0x70}, // 40
}};

// Converts the byte table on the first call and keeps the result for the rest of the program, so
// references into it stay valid. The position of a row is its main kind, so rows must not be
// reordered.
const std::array<TGUID, MengenHauptTypAnzahl>& hauptContainerGUIDs()
{
    static const std::array<TGUID, MengenHauptTypAnzahl> guids = [] {
        std::array<TGUID, MengenHauptTypAnzahl> result;
        for (size_t i = 0; i < result.size(); ++i)
            result[i] = GUIDFromBytes(reinterpret_cast<const char*>(kHauptContainerGUIDBytes[i].data()));
        return result;
    }();
    return guids;
}

// Read by index as it stands; empty beyond the table.
template <class Table>
QString plainName(const Table& table, int index)
{
    // The size is cast to int so that a negative index is compared as a signed number and yields
    // the empty name.
    return index >= 0 && index < int(table.size()) ? table[size_t(index)].Plural.toString() : QString();
}

// The name of a sub-kind within its main kind, empty for a sub-kind without
// one; none for a main kind that has no sub-kind names.
std::optional<QString> unterTypName(const TMengenTyp& typ)
{
    const int sub = typ.UnterTyp;
    // Guards the casts to the sub-kind enums below: a sub-kind at or past the count gives an empty
    // name instead of reaching the name functions. The table lookups check their range themselves.
    const bool known = sub < UnterTypAnzahl(typ.HauptTyp);
    switch (typ.HauptTyp) {
    case htDachflaechen:
        return plainName(DachFlaechenTypNamen, sub);
    case htWandflaechen:
        return plainName(WandFlaechenTypNamen, sub);
    case htWandpunkte:
        return plainName(WandpunktTypNamen, sub);
    case htDachkanten:
        return known ? GetKantentypNamePlural(TKantentyp(sub)) : QString();
    case htDachpunkte:
        return known ? GetDachpunktTypNamePlural(TDachPunktTyp(sub)) : QString();
    case htEntwaesserungsPunkte:
        return known ? GetEntwaesserungspunktName(TEntwaesserungspunktTyp(sub)) : QString();
    case htdsDachbegehung:
    case htdsSchneesicherung:
    case htdsFormsteine:
    case htdsSonstige:
        return known ? GetDachsystemteilName(typ.HauptTyp, typ.UnterTyp, false) : QString();
    default:
        // Differs from an empty name on purpose of the result type: GetText shows "nicht
        // definiert" for this and the reserved text for an empty name.
        return std::nullopt;
    }
}

// Lists the same ten main kinds for which unterTypName has a case. GetDachortGUID asks this before
// it calls GetMengenTypGUID for a sub-container, so a new kind with sub-kinds has to be entered in
// both switches.
bool hatDachortGUID(TMengenHauptTyp k)
{
    switch (k) {
    case htDachflaechen:
    case htDachkanten:
    case htDachpunkte:
    case htWandflaechen:
    case htWandpunkte:
    case htEntwaesserungsPunkte:
    case htdsDachbegehung:
    case htdsSchneesicherung:
    case htdsFormsteine:
    case htdsSonstige:
        return true;
    default:
        return false;
    }
}

// Linear search in which the first match wins. Entries of another class are skipped, and a null
// list gives null, so Load can pass a pool list that is not set.
TVubVariantList* findListByGUID(const TVubBase* lists, const TGUID& guid)
{
    if (!lists)
        return nullptr;
    for (int i = 0; i < lists->Count(); ++i)
        if (auto* list = dynamic_cast<TVubVariantList*>(lists->Items(i)); list && list->GUID == guid)
            return list;
    return nullptr;
}

// Membership test for Save; a pool list that is not set holds nothing.
bool holds(const TVubBase* lists, const TQivPersistent* item)
{
    return lists && lists->IndexOf(item) >= 0;
}

} // namespace

const TGUID& HauptContainerGUID(int hauptTyp)
{
    // Static because the function returns a reference; every index outside the table shares this
    // one default GUID.
    static const TGUID none;
    return hauptTyp >= 0 && hauptTyp < MengenHauptTypAnzahl ? hauptContainerGUIDs()[size_t(hauptTyp)] : none;
}

QString HauptContainerName(int hauptTyp)
{
    return plainName(MengenHauptTypNamen, hauptTyp);
}

// The result can be the main container even when a sub-kind was asked for. With main kind 3 and
// sub-kind 2, a main container of five children yields its child 2, while one of two children
// yields the main container itself. Callers that need a real sub-container must check which one
// they got. An empty slot in the list gives null.
TVubBase* FindMengenTypContainer(const TMengenTyp& typ, const TVubBase* hauptcontainer)
{
    const TVubBase* list = hauptcontainer ? hauptcontainer : Datenpool.Hauptcontainer.get();
    if (!list || int(typ.HauptTyp) >= list->Count())
        return nullptr;
    TVubBase* haupt = list->Child(int(typ.HauptTyp));
    // The null test comes first because the sub-kind comparison reads the child count.
    if (!haupt || typ.HauptTyp == htOhne || typ.UnterTyp >= haupt->Count())
        return haupt;
    return haupt->Child(typ.UnterTyp);
}

// --- TVubContainer ---------------------------------------------------------------

QIV_DEFINE_CLASS(TVubContainer);
QIV_DEFINE_CLASS(TVubHauptContainer);
QIV_DEFINE_CLASS(TVubExcludeList);
QIV_DEFINE_CLASS(TVubExcludeItem);

// Reads the base part and then the type, in the order in which Save writes them. The field is
// assigned directly, not through SetMengenTyp, so this step does not mark the container as
// modified.
void TVubContainer::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    MengenTyp = ReadMengenTyp(reader);
}

void TVubContainer::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    WriteMengenTyp(writer, MengenTyp);
}

// The class decides which name is shown: a main container looks up its main kind, any other
// container its sub-kind. TVubHauptContainer has no override of its own, hence the cast. The two
// reserved texts differ in their first letter, so Translate receives two different strings.
QString TVubContainer::GetText(int) const
{
    if (dynamic_cast<const TVubHauptContainer*>(this)) {
        const QString name = UmlauteZeigen(HauptContainerName(int(MengenTyp.HauptTyp)));
        return name.isEmpty() ? Translate(QStringLiteral("reserviert für spätere Erweiterungen")) : name;
    }
    const std::optional<QString> name = unterTypName(MengenTyp);
    if (!name)
        return Translate(QStringLiteral("nicht definiert"));
    return name->isEmpty() ? Translate(QStringLiteral("Reserviert für spätere Erweiterungen")) : UmlauteZeigen(*name);
}

// The type is copied here on top of what the base clone does. It goes through SetMengenTyp, so the
// copy is marked modified when its type differs from the one it had after the base clone. A null
// base clone is passed on.
TVubBase* TVubContainer::Clone() const
{
    auto* copy = static_cast<TVubContainer*>(inherited::Clone());
    if (copy)
        copy->SetMengenTyp(MengenTyp);
    return copy;
}

// Returns early on an equal type, so setting the same type again does not mark the container as
// modified.
void TVubContainer::SetMengenTyp(const TMengenTyp& typ)
{
    if (quint8(typ.HauptTyp) == quint8(MengenTyp.HauptTyp) && typ.UnterTyp == MengenTyp.UnterTyp)
        return;
    MengenTyp = typ;
    SetModified(true);
}

// A main container takes its GUID from the fixed table, a sub-container from GetMengenTypGUID. A
// main container whose kind lies beyond the table fails both conditions and ends in the exception,
// as the second one demands a sub-container. When it throws, guid is left as it was.
void TVubContainer::GetDachortGUID(TGUID& guid) const
{
    const bool haupt = dynamic_cast<const TVubHauptContainer*>(this) != nullptr;
    if (haupt && MengenTyp.HauptTyp < MengenHauptTypAnzahl) {
        guid = HauptContainerGUID(int(MengenTyp.HauptTyp));
        return;
    }
    if (!haupt && hatDachortGUID(MengenTyp.HauptTyp)) {
        guid = GetMengenTypGUID(MengenTyp);
        return;
    }
    throw Exception(Translate(QStringLiteral("Dachort kann sich selbst nicht bestimmen")));
}

// --- TVubExcludeItem -------------------------------------------------------------

TVubExcludeItem::TVubExcludeItem()
{
    setDefaults();
}

// The borrowed variants are never freed: the list does not own them.
TVubExcludeItem::~TVubExcludeItem() = default;

// Shared by the constructor and Init, so ExcludedVariants is non-null from construction on and the
// other methods use it without a check. Replacing the list drops the old references but not the
// variants.
void TVubExcludeItem::setDefaults()
{
    VariantList = nullptr;
    ExcludedVariants = std::make_unique<TVubVariantList>();
    // Has to be set before the first Add: an owning list would delete variants that still belong
    // to the pool.
    ExcludedVariants->SetOwnsObjects(false);
}

// When the base refuses, the item keeps its current list and exclusions.
bool TVubExcludeItem::Init()
{
    if (!inherited::Init())
        return false;
    setDefaults();
    return true;
}

// Reads four stream formats. Version 0 names the variant list by index, version 1 by the CRC of
// its name, versions 2 and up by a flag and a GUID. The excluded variants are indexes up to
// version 2 and GUIDs from version 3. A reference that does not resolve leaves VariantList null
// and the exclusions empty, without an error.
void TVubExcludeItem::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    const TVubBase* globale = Datenpool.GlobaleVariantenlisten.get();
    VariantList = nullptr;
    ExcludedVariants->Clear();
    bool entriesFollow = true;
    if (v == 0) {
        const qint32 index = reader.ReadInteger();
        if (globale && index >= 0 && index < globale->Count())
            VariantList = dynamic_cast<TVubVariantList*>(globale->Items(index));
    } else if (v == 1) {
        // The unsigned CRC is cast to the signed type of the stored integer before comparing; a
        // CRC of 0xFFFFFFFF, for instance, is stored and compared as -1. The loop ends at the
        // first list that matches, so of two lists with the same name the earlier one is taken.
        const qint32 crc = reader.ReadInteger();
        if (globale)
            for (int i = 0; i < globale->Count() && !VariantList; ++i)
                if (auto* list = dynamic_cast<TVubVariantList*>(globale->Items(i));
                    list && qint32(StringCRC32(list->Name)) == crc)
                    VariantList = list;
    } else {
        // A false flag is the last thing in the record: neither GUID nor count follows, and
        // reading on would consume the data of the next object.
        entriesFollow = reader.ReadBoolean();
        if (entriesFollow) {
            const TGUID guid = ReadGUID(reader);
            // The global lists take precedence, and the general ones are searched only when the
            // GUID is not found there. Save accepts a list from either.
            VariantList = findListByGUID(globale, guid);
            if (!VariantList)
                VariantList = findListByGUID(Datenpool.AllgemeinVariantenlisten.get(), guid);
        }
    }
    if (!entriesFollow)
        return;
    // Entries that do not resolve are read and dropped, so the stream stays aligned.
    const qint32 n = reader.ReadCount(v <= 2 ? 4 : GUIDByteSize, ClassName());
    for (qint32 i = 0; i < n; ++i) {
        TVubVariant* variant = nullptr;
        // Version 2 is mixed: its list is found by GUID, but its entries are still positions in
        // that list and depend on the order of the variants.
        if (v <= 2) {
            const qint32 index = reader.ReadInteger();
            if (VariantList && index >= 0 && index < VariantList->Count())
                variant = dynamic_cast<TVubVariant*>(VariantList->Items(index));
        } else {
            const TGUID guid = ReadGUID(reader);
            if (VariantList)
                variant = VariantList->FindVariantByGUID(guid);
        }
        if (variant)
            ExcludedVariants->Add(variant);
    }
}

void TVubExcludeItem::Save(TQivWriteReader& writer)
{
    // Load picks its format by this version, so it is set before anything is written. The lines
    // below produce the version 3 layout and must change together with it.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    // A list that is in neither pool collection is written as a bare false, which drops its
    // exclusions from the stream. The membership test runs before the GUID is read from the list.
    const bool found = VariantList
                    && (holds(Datenpool.GlobaleVariantenlisten.get(), VariantList)
                        || holds(Datenpool.AllgemeinVariantenlisten.get(), VariantList));
    writer.WriteBoolean(found);
    if (!found)
        return;
    WriteGUID(writer, VariantList->GUID);
    // Collected first because the count precedes the GUIDs and must match them exactly. With three
    // entries of which one is not a variant, 2 is written and two GUIDs follow.
    QList<const TVubVariant*> variants;
    for (int i = 0; i < ExcludedVariants->Count(); ++i)
        if (auto* variant = dynamic_cast<const TVubVariant*>(ExcludedVariants->Items(i)))
            variants.append(variant);
    writer.WriteInteger(qint32(variants.size()));
    for (const TVubVariant* variant : variants)
        WriteGUID(writer, variant->GUID);
}

// The copy gets its own non-owning list, filled with the same variant pointers. Original and copy
// can then be changed separately, but both depend on the same pool.
TVubBase* TVubExcludeItem::Clone() const
{
    auto* copy = static_cast<TVubExcludeItem*>(inherited::Clone());
    if (copy) {
        copy->VariantList = VariantList;
        for (int i = 0; i < ExcludedVariants->Count(); ++i)
            if (TQivPersistent* variant = ExcludedVariants->Items(i))
                copy->ExcludedVariants->Add(variant);
    }
    return copy;
}
