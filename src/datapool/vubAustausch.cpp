/*
 * Keeps the rules by which choosing one variant changes what other variant lists offer, and
 * applies them to a Leistung. The rule objects borrow lists and variants from Datenpool and store
 * them as hashes of their names, so the pool's variant lists must be in place before a rule is
 * loaded. ApplyVariantChoice first settles one variant per list through chooseFor and then runs
 * the rules, which change the selected flags and the remembered choices. TVubZuordnung stores its
 * references as positions in Datenpool.Zuordnungsindex instead.
 */
#include "datapool/vubAustausch.h"

#include "datapool/vubLeistung.h"
#include "datapool/vubPool.h"
#include "foundation/Crc32.h"

QIV_DEFINE_CLASS(TVubAustauschListe);
QIV_DEFINE_CLASS(TVubGlobalAustauschListe);
QIV_DEFINE_CLASS(TVubZuordnung);

namespace {

// Written where a reference has no target. An empty name gets the same number, so a file does not
// tell the two apart.
constexpr qint32 keineReferenz = -1;

// References are found again by name alone: after a list or variant is renamed, a hash saved
// earlier no longer leads to it.
qint32 nameHash(const QString& name)
{
    return name.isEmpty() ? keineReferenz : qint32(StringCRC32(name));
}

// A borrowing list.
std::unique_ptr<TVubBase> newReferenceList()
{
    auto list = std::make_unique<TVubBase>();
    list->SetOwnsObjects(false);
    return list;
}

std::unique_ptr<TVubVariantList> newVariantReferenceList()
{
    auto list = std::make_unique<TVubVariantList>();
    list->SetOwnsObjects(false);
    return list;
}

// The global variant lists of the pool itself (not those lent by the shared
// files), or those of the shared files.
QList<TVubVariantList*> variantLists(bool shared)
{
    QList<TVubVariantList*> result;
    const TVubBase* source = shared ? Datenpool.AllgemeinVariantenlisten.get() : Datenpool.GlobaleVariantenlisten.get();
    for (int i = 0; source && i < source->Count(); ++i)
        if (auto* list = dynamic_cast<TVubVariantList*>(source->Items(i)); list && (shared || !list->GetFlag(vbfShared)))
            result.append(list);
    return result;
}

// The order decides between equal keys: readers take the first match, so the pool's own list wins
// over a shared one of the same name.
QList<TVubVariantList*> poolThenSharedLists()
{
    return variantLists(false) + variantLists(true);
}

// Gives null for an empty slot as well as for an entry of another class, which is why callers test
// the result. The list itself must not be null.
TVubVariant* variantAt(const TVubBase* list, int index)
{
    return dynamic_cast<TVubVariant*>(list->Items(index));
}

TVubVariant* variantByHash(const TVubVariantList* list, qint32 hash)
{
    for (int i = 0; list && i < list->Count(); ++i)
        if (TVubVariant* variant = variantAt(list, i); variant && nameHash(variant->Name) == hash)
            return variant;
    return nullptr;
}

// Looks in the pool's own lists only, unlike the global references, which are also searched for in
// the shared ones.
TVubVariantList* listByHash(qint32 hash)
{
    for (TVubVariantList* list : variantLists(false))
        if (nameHash(list->Name) == hash)
            return list;
    return nullptr;
}

// Global references: list name + variant name from class version 1, the
// variant name alone before.
QString globalKey(const TVubVariantList& list, const TVubVariant& variant, bool withList)
{
    return withList ? list.Name + variant.Name : variant.Name;
}

// Resolves each stored hash to the first variant with that key. A hash without a match is dropped,
// so the list can end up shorter than the stored count. For variant "rot" in list "Farbe" the key
// is "Farberot" with the list name and "rot" without it.
void readGlobalReferences(TQivWriteReader& reader, TVubBase& into, bool withList)
{
    into.Clear();
    const qint32 n = reader.ReadCount(4, QStringLiteral("TVubGlobalAustauschListe"));
    const QList<TVubVariantList*> lists = poolThenSharedLists();
    for (qint32 k = 0; k < n; ++k) {
        const qint32 hash = reader.ReadInteger();
        TVubVariant* found = nullptr;
        for (const TVubVariantList* list : lists) {
            for (int i = 0; !found && i < list->Count(); ++i)
                if (TVubVariant* variant = variantAt(list, i); variant && nameHash(globalKey(*list, *variant, withList)) == hash)
                    found = variant;
            if (found)
                break;
        }
        if (found)
            into.Add(found);
    }
}

// The key needs the list's name, which is found by looking for the list that holds this very
// variant object. A variant found in no list still writes a placeholder, because the count has
// already been written and must match.
void writeGlobalReferences(TQivWriteReader& writer, const TVubBase& from)
{
    const QList<TVubVariantList*> lists = poolThenSharedLists();
    writer.WriteInteger(from.Count());
    for (int k = 0; k < from.Count(); ++k) {
        const TVubVariant* variant = variantAt(&from, k);
        qint32 hash = keineReferenz;
        for (const TVubVariantList* list : lists)
            if (variant && list->IndexOf(variant) >= 0) {
                hash = nameHash(globalKey(*list, *variant, true));
                break;
            }
        writer.WriteInteger(hash);
    }
}

// Copies pointers, not objects, and appends to what the target already holds.
void copyReferences(const TVubBase& from, TVubBase& to)
{
    for (int i = 0; i < from.Count(); ++i)
        to.Add(from.Items(i));
}

} // namespace

// The prefix keeps a shared list apart from a pool list of the same name: "Farbe" gives "*|Farbe"
// when shared, otherwise "Farbe".
QString VariantListKey(const TVubVariantList* list)
{
    return list->GetFlag(vbfShared) ? QStringLiteral("*|") + list->Name : list->Name;
}

// The exact key is tried first, then the plain name. A shared list "Farbe" thus also accepts an
// entry stored as "Farbe", while a pool list "Farbe" does not pick up "*|Farbe". Returns -1 for no
// list or no entry.
int IndexOfVariantListKey(const TVariantChoices& choices, const TVubVariantList* list)
{
    if (!list)
        return -1;
    const auto indexOf = [&](const QString& key) {
        for (int i = 0; i < choices.size(); ++i)
            if (choices[i].Key == key)
                return i;
        return -1;
    };
    const int byKey = indexOf(VariantListKey(list));
    return byKey >= 0 ? byKey : indexOf(list->Name);
}

// --- TVubAustauschListe ---

TVubAustauschListe::TVubAustauschListe()
    : Quellvarianten(newReferenceList())
{
}

TVubAustauschListe::~TVubAustauschListe() = default;

bool TVubAustauschListe::Init()
{
    const bool result = inherited::Init();
    Quellvarianten = newReferenceList();
    return result;
}

void TVubAustauschListe::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // Both lists are resolved before the variants, since a variant's hash is looked up only within
    // its own list. The order of reading must stay that of Save.
    Quellliste = listByHash(reader.ReadInteger());
    Zielliste = listByHash(reader.ReadInteger());
    Quellvarianten->Clear();
    const qint32 n = reader.ReadCount(4, QStringLiteral("TVubAustauschListe"));
    for (qint32 k = 0; k < n; ++k) {
        const qint32 hash = reader.ReadInteger();
        // An unresolved variant leaves an empty slot here; Save takes such slots out again.
        Quellvarianten->Add(Quellliste ? variantByHash(Quellliste, hash) : nullptr);
    }
    const qint32 ziel = reader.ReadInteger();
    Zielvariante = Zielliste ? variantByHash(Zielliste, ziel) : nullptr;
    SetModified(false);
}

void TVubAustauschListe::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteInteger(Quellliste ? nameHash(Quellliste->Name) : keineReferenz);
    writer.WriteInteger(Zielliste ? nameHash(Zielliste->Name) : keineReferenz);
    // Empty slots must go before the count is written. Running backwards keeps the indexes still
    // to be visited valid after an Extract. Saving therefore changes the object itself.
    for (int i = Quellvarianten->Count() - 1; i >= 0; --i)
        if (!Quellvarianten->Items(i))
            Quellvarianten->Extract(i);
    writer.WriteInteger(Quellvarianten->Count());
    for (int i = 0; i < Quellvarianten->Count(); ++i)
        writer.WriteInteger(nameHash(variantAt(Quellvarianten.get(), i) ? variantAt(Quellvarianten.get(), i)->Name : QString()));
    writer.WriteInteger(Zielvariante ? nameHash(Zielvariante->Name) : keineReferenz);
}

// The copy points to the same lists and variants as the original; just the list of references is
// its own.
TVubBase* TVubAustauschListe::Clone() const
{
    auto* copy = static_cast<TVubAustauschListe*>(inherited::Clone());
    if (!copy)
        return nullptr;
    copy->Quellliste = Quellliste;
    copy->Zielliste = Zielliste;
    copy->Zielvariante = Zielvariante;
    copy->Quellvarianten->Clear();
    copyReferences(*Quellvarianten, *copy->Quellvarianten);
    copy->SetName(Name);
    return copy;
}

// --- TVubGlobalAustauschListe ---

TVubGlobalAustauschListe::TVubGlobalAustauschListe()
    : AusloeserVarianten(newVariantReferenceList())
    , ZielVarianten(newVariantReferenceList())
{
}

TVubGlobalAustauschListe::~TVubGlobalAustauschListe() = default;

bool TVubGlobalAustauschListe::Init()
{
    const bool result = inherited::Init();
    AusloeserVarianten = newVariantReferenceList();
    ZielVarianten = newVariantReferenceList();
    return result;
}

void TVubGlobalAustauschListe::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const bool withList = GetClassVersion(StaticClass) >= 1;
    readGlobalReferences(reader, *AusloeserVarianten, withList);
    readGlobalReferences(reader, *ZielVarianten, withList);
    SetModified(false);
}

void TVubGlobalAustauschListe::Save(TQivWriteReader& writer)
{
    // The references below are written with the list name, so the version is raised before the
    // inherited part is saved. Otherwise Load could take an object that came from an older record
    // for one keyed by variant name alone.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writeGlobalReferences(writer, *AusloeserVarianten);
    writeGlobalReferences(writer, *ZielVarianten);
}

TVubBase* TVubGlobalAustauschListe::Clone() const
{
    auto* copy = static_cast<TVubGlobalAustauschListe*>(inherited::Clone());
    if (!copy)
        return nullptr;
    copyReferences(*AusloeserVarianten, *copy->AusloeserVarianten);
    copyReferences(*ZielVarianten, *copy->ZielVarianten);
    copy->SetName(Name);
    return copy;
}

// --- TVubZuordnung ---

TVubZuordnung::TVubZuordnung()
{
    // The entries are borrowed from the pool, so clearing or destroying this object must not free
    // them.
    SetOwnsObjects(false);
}

TVubZuordnung::~TVubZuordnung()
{
    Clear();
}

bool TVubZuordnung::Init()
{
    if (!inherited::Init())
        return false;
    Kennung = 0;
    return true;
}

void TVubZuordnung::FreeChildren()
{
    Clear();
}

void TVubZuordnung::Load(TQivWriteReader& reader)
{
    // Borrowed entries have to leave before ownership is switched on, or the second Clear would
    // free objects that belong to the pool.
    Clear();
    // Children in the record (a damaged file) belong to it and are freed.
    SetOwnsObjects(true);
    inherited::Load(reader);
    Clear();
    // Ownership goes off again only after the record's own children are freed, and before borrowed
    // entries are added.
    SetOwnsObjects(false);
    Kennung = reader.ReadInteger();
    const qint32 n = reader.ReadCount(4, QStringLiteral("TVubZuordnung"));
    // Positions are meaningful only if the index has the same order as when saving. With three
    // filled entries, stored positions 0, 3 and -1 yield just the first entry; the others are
    // skipped.
    const QList<TVubBase*>& index = Datenpool.Zuordnungsindex;
    for (qint32 k = 0; k < n; ++k)
        if (const qint32 at = reader.ReadInteger(); at >= 0 && at < index.size() && index[at])
            Add(index[at]);
    SetModified(false);
}

void TVubZuordnung::Save(TQivWriteReader& writer)
{
    // The references are taken out while the inherited part is saved, so that it does not write
    // them as children of this object. Extracting from the end and prepending keeps their order
    // for the Add loop afterwards.
    QList<TQivPersistent*> references;
    while (Count() > 0)
        references.prepend(Extract(Count() - 1));
    inherited::Save(writer);
    for (TQivPersistent* reference : references)
        Add(reference);
    writer.WriteInteger(Kennung);
    writer.WriteInteger(qint32(references.size()));
    for (TQivPersistent* reference : references)
        writer.WriteInteger(qint32(Datenpool.Zuordnungsindex.indexOf(dynamic_cast<TVubBase*>(reference))));
}

TVubBase* TVubZuordnung::Clone() const
{
    // Not the inherited clone: that would copy the Leistungen.
    auto* copy = static_cast<TVubZuordnung*>(Create(ClassType()));
    if (!copy)
        return nullptr;
    // As the inherited clone is bypassed, a field added to this class must be copied here by hand.
    copy->ClassVersions = ClassVersions;
    copy->Kennung = Kennung;
    for (int i = 0; i < Count(); ++i)
        copy->Add(Items(i));
    return copy;
}

// --- applying the rules ---

namespace {

// Tries the sources in falling priority: preset, pre-script, remembered names, standard variant,
// sole allowed variant. ok tells whether the list is settled; a null result with ok set is a valid
// empty entry. Preset and standard variants are taken without asking IsVariantAllowed.
TVubVariant* chooseFor(const TVubLeistung& leistung, const TVubVariantList& list, const TVariantChoices& choices,
                       bool& ok)
{
    ok = true;
    if (list.GetFlag(TVubVariantListFlag::Preset) && !list.PresetVariantGUID.isNull())
        return list.FindVariantByGUID(list.PresetVariantGUID); // an empty entry keeps one per list
    // What the pre-script took from the take-off object wins over a remembered choice.
    if (TVubVariant* skript = leistung.SkriptVariante(&list); skript && leistung.IsVariantAllowed(skript))
        return skript;
    // Remembered names are tried in their order. If none leads to an allowed variant the choice
    // fails, without falling back to the standard variant; an entry with no names counts as not
    // remembered.
    if (const int at = IndexOfVariantListKey(choices, &list); at >= 0 && !choices[at].Names.isEmpty()) {
        for (const QString& name : choices[at].Names)
            for (int i = 0; i < list.Count(); ++i)
                if (TVubVariant* variant = variantAt(&list, i); variant && variant->Name == name) {
                    if (leistung.IsVariantAllowed(variant))
                        return variant;
                    break; // only the first variant of that name counts
                }
        ok = false;
        return nullptr;
    }
    for (int i = 0; i < list.Count(); ++i)
        if (TVubVariant* variant = variantAt(&list, i); variant && variant->GetFlag(vbfStandard))
            return variant;
    TVubVariant* allowed = nullptr;
    int count = 0;
    for (int i = 0; i < list.Count(); ++i)
        if (TVubVariant* variant = variantAt(&list, i); variant && leistung.IsVariantAllowed(variant)) {
            allowed = variant;
            ++count;
        }
    // Only an unambiguous result counts: one allowed variant among three is taken, while none or
    // two leave the list undecided.
    ok = count == 1;
    return ok ? allowed : nullptr;
}

// Clears the whole list before setting the flag, so one variant at most stays selected in it.
// chosen must not be null.
void selectOnly(TVubBase& list, TVubVariant* chosen)
{
    for (int i = 0; i < list.Count(); ++i)
        if (TVubVariant* variant = variantAt(&list, i))
            variant->SetFlag(vbfSelected, false);
    chosen->SetFlag(vbfSelected, true);
}

} // namespace

// Returns false at the first undecided or null list; ChosenVariants then holds only the entries
// before it, and no rule has run. The rules run after all lists are settled, so their changes to
// choices affect later calls, not this one.
bool ApplyVariantChoice(TVubLeistung& leistung, TVariantChoices& choices)
{
    leistung.WorkingLists = leistung.VariantLists;
    leistung.ChosenVariants.clear();
    for (TVubVariantList* list : leistung.VariantLists) {
        bool ok = false;
        TVubVariant* chosen = list ? chooseFor(leistung, *list, choices, ok) : nullptr;
        if (!ok)
            return false;
        leistung.ChosenVariants.append(chosen);
    }
    const TVubBase* rules = Datenpool.Austauschlisten.get();
    const QList<TVubVariant*> chosenVariants = leistung.ChosenVariants;
    for (const TVubVariant* chosen : chosenVariants)
        for (int r = 0; chosen && rules && r < rules->Count(); ++r)
            ApplyExchangeList(rules->Child(r), chosen, choices);
    return true;
}

void ApplyExchangeList(TVubBase* rule, const TVubVariant* chosen, TVariantChoices& choices)
{
    if (!chosen)
        return;
    if (auto* austausch = dynamic_cast<TVubAustauschListe*>(rule)) {
        // The source variant is compared as an object, not by name. A rule with an unresolved list
        // or target does nothing.
        if (austausch->Quellvarianten->IndexOf(chosen) < 0 || !austausch->Quellliste || !austausch->Zielliste ||
            !austausch->Zielvariante)
            return;
        const QString key = VariantListKey(austausch->Zielliste);
        const QString name = austausch->Zielliste->Name;
        // Both key forms are removed, because IndexOfVariantListKey would otherwise still find the
        // remembered choice under the plain name.
        choices.removeIf([&](const TVariantChoice& entry) { return entry.Key == key || entry.Key == name; });
        selectOnly(*austausch->Zielliste, austausch->Zielvariante);
    } else if (auto* global = dynamic_cast<TVubGlobalAustauschListe*>(rule)) {
        // A global rule compares names, so it reaches equally named variants in all of the pool's
        // own lists; shared lists and the remembered choices stay untouched. If two targets occur
        // in one list, the later one ends up selected.
        const QList<TVubVariantList*> lists = variantLists(false);
        for (int t = 0; t < global->AusloeserVarianten->Count(); ++t) {
            const TVubVariant* trigger = variantAt(global->AusloeserVarianten.get(), t);
            if (!trigger || trigger->Name != chosen->Name)
                continue;
            for (int z = 0; z < global->ZielVarianten->Count(); ++z) {
                const TVubVariant* target = variantAt(global->ZielVarianten.get(), z);
                for (TVubVariantList* list : lists) {
                    for (int i = 0; target && i < list->Count(); ++i)
                        if (TVubVariant* variant = variantAt(list, i); variant && variant->Name == target->Name) {
                            selectOnly(*list, variant);
                            break;
                        }
                }
            }
        }
    }
}

// Collects the names after "#" in order of appearance, ignoring case for duplicates: "#Farbe,
// #farbe/#Typ ##x" gives "Farbe" and "Typ". A "#" directly before a separator or the end yields an
// empty name.
QStringList CollectHashMarkers(const QString& text)
{
    static const QString ende = QStringLiteral("\t\n\r #,/;");
    QStringList names;
    QString rest = text;
    for (qsizetype at = rest.indexOf(u'#'); at >= 0; at = rest.indexOf(u'#')) {
        if (at + 1 < rest.size() && rest[at + 1] == u'#') {
            rest.remove(0, at + 2); // a doubled "#" is no marker
            continue;
        }
        rest.remove(0, at + 1);
        qsizetype len = 0;
        while (len < rest.size() && !ende.contains(rest[len]))
            ++len;
        // The name and its separator stay in rest, so a "#" that ends one name can start the next:
        // "#a#b" gives "a" and "b".
        const QString name = rest.left(len);
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}
