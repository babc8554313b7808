/*
 * Reads the text files of a pool and puts their translations onto the object tree.
 * ReadPoolTextLines cuts a file into lines, and the lines become items of a list held in key
 * order, on which the lookups depend. ApplyLanguage then walks the tree from the leaves up,
 * looking up each name by GUID. The former name stays in UntranslatedName, from which a Leistung
 * also rewrites its Kalk name and which it saves in place of the translation.
 */
#include "datapool/vubLanguage.h"

#include "datapool/vubKalk.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubText.h"
#include "datapool/vubVariants.h"
#include "foundation/SysUtils.h"
#include "foundation/UserIniU.h"
#include "foundation/cadfunctions.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

QIV_DEFINE_CLASS(TVubLangItem);
QIV_DEFINE_CLASS(TVubLanguageList);
QIV_DEFINE_CLASS(TVubTrenntext);
QIV_DEFINE_CLASS(TVubTrenntextList);
QIV_DEFINE_CLASS(TOrviaLangtext);
QIV_DEFINE_CLASS(TOrviaLangtextListe);

namespace {

// All 16 bytes: two objects that share only their first eight bytes must not
// take each other's translation.
int compareGUID(const TGUID& a, const TGUID& b)
{
    if (int c = CompareGUIDStart(a, b))
        return c;
    char x[GUIDByteSize], y[GUIDByteSize];
    GUIDToBytes(a, x);
    GUIDToBytes(b, y);
    // Reached only when the first halves are equal. The arrays hold raw bytes that may contain
    // zeros, so they are compared by length and not as strings.
    const int c = std::memcmp(x + 8, y + 8, 8);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The searched key stands on the left, so a negative result means it belongs before item. Find and
// AddItem share this order; searching by another order than the one used for inserting would miss
// entries.
int compareKey(const TVubLangItem* item, const TGUID& guid, const QString& eigenschaft)
{
    if (int c = compareGUID(guid, item->GUID->GUID))
        return c;
    return CompareTextNoCase(eigenschaft, item->Eigenschaft);
}

// exists tells whether the file could be opened, so a file that is present but unreadable counts
// as missing. Callers need it because an empty file gives empty bytes as well.
QByteArray readFile(const QString& fileName, bool& exists)
{
    QFile file(fileName);
    exists = file.open(QIODevice::ReadOnly);
    return exists ? file.readAll() : QByteArray();
}

// The translation when there is one; an empty translation keeps the name.
template <class Object>
void translateName(Object* object, const TVubLanguageList& list, const TGUID& guid)
{
    const TVubLangItem* item = list.Find(guid, QStringLiteral("Name"));
    if (!item)
        return;
    // The old name has to be kept before SetName replaces it, as it is also the fallback for an
    // empty translation.
    object->UntranslatedName = object->Name;
    object->SetName(item->Uebersetzung);
    if (object->Name.isEmpty())
        object->SetName(object->UntranslatedName);
}

// The Kalk name refers to variant lists by name, so it must follow when they are renamed. This
// reads both names of each list, which therefore have to be translated before the Leistung.
void translateLeistung(TVubLeistung* leistung, const TVubLanguageList& list)
{
    translateName(leistung, list, leistung->GUID);
    TVubKalk* kalk = leistung->GetKalk();
    QList<TVubVariantList*> lists;
    for (TVubVariantList* l : leistung->VariantLists)
        if (l)
            lists.append(l);
    // Longest names first, equal lengths by name.
    std::stable_sort(lists.begin(), lists.end(), [](const TVubVariantList* a, const TVubVariantList* b) {
        if (a->Name.size() != b->Name.size())
            return a->Name.size() > b->Name.size();
        return CompareTextNoCase(a->Name, b->Name) < 0;
    });
    // Each pass works on the result of the one before, and SetName is called once with the final
    // text. A list with an empty UntranslatedName was not renamed and is passed over.
    QString name = kalk->Name;
    for (const TVubVariantList* l : lists)
        if (!l->UntranslatedName.isEmpty())
            name = ReplaceVarField(name, l->UntranslatedName, QStringLiteral("$") + l->Name);
    kalk->SetName(name);
    // Translating is no edit: the pool stays unmodified.
    kalk->SetModified(false);
}

} // namespace

// --- language lists --------------------------------------------------------------

TVubLangItem::TVubLangItem() : GUID(std::make_unique<TVubGUID>())
{
}

TVubLangItem::TVubLangItem(const QString& line) : TVubLangItem()
{
    // Trimming the whole line also drops blanks before the GUID and after the last field. A line
    // "g;A;Name;old;new;more" splits into six fields; the first four stay and the rest is joined
    // again, giving the translation "new;more". A line with two fields gets three empty ones, so
    // the indexes 0 to 4 below exist.
    const QString trimmed = line.trimmed();
    QStringList fields = trimmed.split(QLatin1Char(';'));
    if (fields.size() > 5)
        fields = fields.mid(0, 4) << QStringList(fields.mid(4)).join(QLatin1Char(';'));
    while (fields.size() < 5)
        fields.append(QString());
    GUID->SetGUIDString(fields[0]);
    Objektart = fields[1];
    Eigenschaft = fields[2];
    Originaltext = fields[3];
    Uebersetzung = fields[4];
    SetModified(false);
}

QString TVubLangItem::GetText(int index) const
{
    switch (index) {
    case 1: return GUID->GetGUIDString();
    case 2: return Objektart;
    case 3: return Eigenschaft;
    case 4: return Originaltext;
    case 5: return Uebersetzung;
    default: return {};
    }
}

TVubLanguageList::TVubLanguageList(const QString& fileName)
{
    const QFileInfo info(fileName);
    Name = info.completeBaseName();
    bool exists = false;
    const QByteArray bytes = readFile(fileName, exists);
    if (!exists)
        throw Exception(QStringLiteral("File does not exist ") + fileName);
    const QStringList lines = ReadPoolTextLines(bytes);
    // Starts at 1, so the first line of the file never becomes an item. An item that AddItem turns
    // down is not held by the list and has to be deleted here; of two lines with the same key the
    // earlier one wins.
    for (int i = 1; i < lines.size(); ++i) {
        auto* item = new TVubLangItem(lines[i]);
        if (!AddItem(item))
            delete item;
    }
    SetModified(false);
}

TVubLangItem* TVubLanguageList::Find(const TGUID& guid, const QString& eigenschaft) const
{
    int index = 0;
    const bool found = SearchIndexBy(
        [&](TQivPersistent* child) { return compareKey(static_cast<TVubLangItem*>(child), guid, eigenschaft); },
        index);
    return found ? static_cast<TVubLangItem*>(Items(index)) : nullptr;
}

// On success the list holds the item; on false it stays with the caller. The search also yields
// the index for Insert, which keeps the list sorted without a later sort.
bool TVubLanguageList::AddItem(TVubLangItem* item)
{
    int index = 0;
    if (SearchIndexBy(
            [&](TQivPersistent* child) {
                return compareKey(static_cast<TVubLangItem*>(child), item->GUID->GUID, item->Eigenschaft);
            },
            index))
        return false;
    Insert(index, item);
    return true;
}

void ApplyLanguage(TVubBase* object, const TVubLanguageList& list)
{
    if (!object)
        return;
    // A null child ends its own call at once, so gaps in the tree do no harm to the walk.
    for (int i = 0; i < object->Count(); ++i)
        ApplyLanguage(object->Child(i), list);
    if (auto* leistung = dynamic_cast<TVubLeistung*>(object))
        translateLeistung(leistung, list);
    else if (auto* variantList = dynamic_cast<TVubVariantList*>(object))
        translateName(variantList, list, variantList->GUID);
    else if (auto* variant = dynamic_cast<TVubVariant*>(object))
        translateName(variant, list, variant->GUID);
    // Has to come last: SetName on a Leistung marks it as modified and calls its OnChange.
    object->SetModified(false);
}

// --- separator texts ---------------------------------------------------------------

void TVubTrenntext::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Text = reader.ReadString();
}

void TVubTrenntext::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(Text);
}

QString TVubTrenntext::GetText(int) const
{
    return Text;
}

void TVubTrenntext::SetPropertyValue(int, const QString& value)
{
    SetText(value);
}

// Assigns Text directly instead of through SetText, so copying the text does not itself mark the
// copy as modified.
TVubBase* TVubTrenntext::Clone() const
{
    auto* copy = static_cast<TVubTrenntext*>(inherited::Clone());
    if (copy)
        copy->Text = Text;
    return copy;
}

void TVubTrenntext::SetText(const QString& text)
{
    if (text == Text)
        return;
    Text = text;
    SetModified(true);
}

// --- long texts -----------------------------------------------------------------------

std::unique_ptr<TOrviaLangtextListe> TOrviaLangtextListe::Create(const QString& fileName)
{
    bool exists = false;
    const QByteArray bytes = readFile(fileName, exists);
    if (!exists)
        return nullptr;
    auto list = std::make_unique<TOrviaLangtextListe>();
    // The text after the first semicolon is kept whole: "K1;a;b" gives key "K1" and text "a;b". A
    // line without a semicolon gets an empty key and is found only by searching for an empty key.
    for (const QString& line : ReadPoolTextLines(bytes)) {
        auto* entry = new TOrviaLangtext;
        const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
        if (semicolon >= 0) {
            entry->Key = line.left(semicolon);
            entry->Text = line.mid(semicolon + 1);
        } else {
            entry->Text = line;
        }
        list->Add(entry);
    }
    // Stable, so the first line of a key is the one Find gives.
    std::vector<TQivPersistent*> entries;
    // Extract takes the entries out without deleting them, so the same objects go back in sorted
    // order below.
    while (list->Count() > 0)
        entries.push_back(list->Extract(0));
    std::stable_sort(entries.begin(), entries.end(), [](TQivPersistent* a, TQivPersistent* b) {
        return CompareTextNoCase(static_cast<TOrviaLangtext*>(a)->Key, static_cast<TOrviaLangtext*>(b)->Key) < 0;
    });
    for (TQivPersistent* entry : entries)
        list->Add(entry);
    return list;
}

TOrviaLangtext* TOrviaLangtextListe::Find(const QString& key) const
{
    // The first of equal keys.
    int lo = 0, hi = Count();
    // Narrows to the first entry not less than key. With the keys a, A, B and the search for "A",
    // mid 1 is equal and sets hi to 1, then mid 0 is equal and sets hi to 0, so the entry "a" is
    // returned.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (CompareTextNoCase(static_cast<TOrviaLangtext*>(Items(mid))->Key, key) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < Count())
        if (auto* entry = static_cast<TOrviaLangtext*>(Items(lo)); CompareTextNoCase(entry->Key, key) == 0)
            return entry;
    return nullptr;
}

QStringList ReadPoolTextLines(const QByteArray& bytes)
{
    QString text = IniTextToUtf8(bytes);
    // The pairs must go first; replacing a lone CR before them would turn each CR LF into two line
    // ends. "a\r\nb\rc\n" becomes a, b, c and an empty rest, which is removed. Only one such rest
    // is dropped, so blank lines before it remain, and empty input gives no lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
