/*
 * Decides whether the variants chosen in a Leistung satisfy a filter, and loads, saves, copies and
 * binds the filters for that. A loaded condition knows its variant list only by GUID; binding a
 * filter to its Leistung passes down to the conditions, which look up the list there. Matches
 * first sets a variant index on the Leistung and then evaluates, so the Leistung's selection is
 * state shared by the filters bound to it. EvaluateFilterItems and TVubFilterItem::Evaluate call
 * each other for nested conditions.
 */
#include "datapool/vubFilter.h"

#include "datapool/vubLeistung.h"
#include "datapool/vubVariants.h"
#include "foundation/Languages.h"
#include "foundation/SysUtils.h"
#include "foundation/UserIniU.h"

#include <QRegularExpression>
#include <cstring>
#include <vector>

QIV_DEFINE_CLASS(TVubFilterItemList);
QIV_DEFINE_CLASS(TVubFilterItem);
QIV_DEFINE_CLASS(TVubCustomFilter);
QIV_DEFINE_CLASS(TVubFilter);
QIV_DEFINE_CLASS(TVubKaskadeFilter);
QIV_DEFINE_CLASS(TVubFilterList);

namespace {

// The position is the stored value: Operator 0 to 7 as in the switch of TVubFilterItem::Evaluate,
// and below it Verknuepfung 1 to 4 as in EvaluateFilterItems. Reordering a table would mislabel
// existing filters.
const char* const kOperatorTexts[] = {"kleiner", "kleiner oder gleich", "gleich", "ungleich",
                                      "größer oder gleich", "größer", "enthält", "enthält nicht"};
const char* const kConnectorTexts[] = {"", "und", "oder", "aber nicht", "exkl. oder"};

// N comes from the array itself, so a byte beyond the table, which a stream may contain, gives an
// empty text.
template <size_t N>
QString tableText(const char* const (&table)[N], quint8 value)
{
    return value < N ? QString::fromUtf8(table[value]) : QString();
}

// A number only when the whole text reads as one, with "." as separator.
bool readNumber(const QString& text, double& value)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(text).hasMatch())
        return false;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Both case mappings are tried because some letters agree in only one: "ς" and "σ" share the
// capital "Σ" but differ in lower case.
bool sameChar(QChar a, QChar b, bool ignoreCase)
{
    return a == b || (ignoreCase && a.isLetter() && (a.toUpper() == b.toUpper() || a.toLower() == b.toLower()));
}

} // namespace

bool WildcardMatch(const QString& text, const QString& pattern, bool ignoreCase)
{
    // cur[i]: text from i matches pattern from j; computed for j from the end.
    // A "*" takes zero up to all but one of the remaining characters; a
    // pattern that is just "*" matches whatever is left, the empty text too.
    const qsizetype n = text.size();
    // Example: text "abc", pattern "a*c". The row for "c" is true only at 2, the row for "*" then
    // at 0, 1 and 2, and the row for "a" at 0, because text[0] fits and the row before is true at
    // 1. So the result is true. The work grows with n times m, without backtracking.
    const qsizetype m = pattern.size();
    std::vector<char> next(size_t(n) + 1, 0), cur(size_t(n) + 1, 0);
    next[size_t(n)] = 1; // j == m
    for (qsizetype j = m - 1; j >= 0; --j) {
        const QChar p = pattern[j];
        if (j == m - 1 && p == QLatin1Char('*')) {
            std::fill(cur.begin(), cur.end(), 1);
        } else {
            // An empty rest matches no pattern that still has characters, except the lone final
            // "*" handled above.
            cur[size_t(n)] = 0;
            char any = 0;
            for (qsizetype i = n - 1; i >= 0; --i) {
                if (p == QLatin1Char('*')) {
                    // Going down from the end, any collects whether some start from i to n - 1
                    // fits the rest of the pattern, which spares an inner loop over the lengths
                    // "*" can take.
                    any = any || next[size_t(i)];
                    cur[size_t(i)] = any;
                } else if (p == QLatin1Char('?')) {
                    cur[size_t(i)] = next[size_t(i) + 1];
                } else {
                    cur[size_t(i)] = sameChar(text[i], p, ignoreCase) && next[size_t(i) + 1];
                }
            }
        }
        std::swap(cur, next);
    }
    return next[0] != 0;
}

// Works strictly from left to right without precedence. An item's Verknuepfung joins it to the
// next item, so that of the last one has no effect. Example: A true "oder" B, "und" C false gives
// false, because C is applied to the result of A and B. With no items the result is true.
bool EvaluateFilterItems(const TVubBase* items)
{
    bool result = true;
    quint8 connector = 1;
    for (int i = 0; items && i < items->Count(); ++i) {
        auto* item = dynamic_cast<const TVubFilterItem*>(items->Items(i));
        if (!item)
            continue;
        switch (connector) {
        case 1:
            if (result)
                result = item->Evaluate();
            break;
        case 2:
            if (!result)
                result = item->Evaluate();
            break;
        case 3:
            if (result)
                result = !item->Evaluate();
            break;
        case 4: result = result != item->Evaluate(); break;
        // After an unknown connector, 0 included, the next item is not evaluated and the result
        // stands; that item's own connector still applies to the one after it.
        default: break;
        }
        connector = item->Verknuepfung;
    }
    return result;
}

void BindFilters(TVubBase* list, TVubLeistung* leistung)
{
    for (int i = 0; list && i < list->Count(); ++i)
        if (auto* filter = dynamic_cast<TVubCustomFilter*>(list->Items(i)))
            filter->Bind(leistung);
}

// --- conditions ------------------------------------------------------------------

void TVubFilterItem::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Operator = reader.ReadByte();
    // The width depends on the class version: Save writes Optionen as a 32-bit integer and sets
    // the current version to go with it.
    Optionen = ReadSet16(reader, v >= 1 ? 4 : 2);
    StoredListGUID = ReadGUID(reader);
    Wert = reader.ReadString();
    Verknuepfung = reader.ReadByte();
    SetModified(false);
}

void TVubFilterItem::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteByte(Operator);
    writer.WriteInteger(qint32(Optionen));
    // An unbound condition writes back the GUID it was loaded with, so loading and saving without
    // Bind keeps the reference.
    WriteGUID(writer, Variantenliste ? Variantenliste->GUID : StoredListGUID.value_or(TGUID()));
    writer.WriteString(Wert);
    writer.WriteByte(Verknuepfung);
}

QString TVubFilterItem::GetText(int index) const
{
    if (Count() > 0) {
        if (index <= 0)
            return Translate(QStringLiteral("Mehrstufiger Filter"));
        return index == 3 ? tableText(kConnectorTexts, Verknuepfung) : QString();
    }
    switch (index) {
    case 1: return tableText(kOperatorTexts, Operator);
    case 2: return Wert;
    case 3: return tableText(kConnectorTexts, Verknuepfung);
    default: return index <= 0 && Variantenliste ? Variantenliste->Name : QString();
    }
}

// The fields are copied one by one, so a new field has to be added here. Filter still points to
// the original's filter; TVubCustomFilter::Clone redirects it.
TVubBase* TVubFilterItem::Clone() const
{
    auto* copy = static_cast<TVubFilterItem*>(inherited::Clone());
    if (!copy)
        return nullptr;
    copy->StoredListGUID = StoredListGUID;
    copy->Operator = Operator;
    copy->Optionen = Optionen;
    copy->Filter = Filter;
    copy->Variantenliste = Variantenliste;
    copy->Wert = Wert;
    copy->Verknuepfung = Verknuepfung;
    copy->OnChange = OnChange;
    return copy;
}

void TVubFilterItem::Changed()
{
    SetModified(true);
    if (OnChange)
        OnChange(this);
}

void TVubFilterItem::SetOperator(quint8 value)
{
    if (value != Operator) {
        Operator = value;
        Changed();
    }
}

void TVubFilterItem::SetVariantenliste(TVubVariantList* list)
{
    // Dropped even if the pointer stays the same: otherwise a later Bind would replace an explicit
    // choice, null included, with the loaded list.
    StoredListGUID.reset();
    if (list != Variantenliste) {
        Variantenliste = list;
        Changed();
    }
}

void TVubFilterItem::SetWert(const QString& value)
{
    if (value != Wert) {
        Wert = value;
        Changed();
    }
}

void TVubFilterItem::SetVerknuepfung(quint8 value)
{
    if (value != Verknuepfung) {
        Verknuepfung = value;
        Changed();
    }
}

void TVubFilterItem::Bind(TVubCustomFilter* filter)
{
    Filter = filter;
    if (StoredListGUID) {
        Variantenliste = nullptr;
        if (TVubLeistung* leistung = filter ? filter->Leistung : nullptr)
            for (TVubVariantList* list : leistung->VariantLists)
                if (list && list->GUID == *StoredListGUID) {
                    Variantenliste = list;
                    break;
                }
        // The GUID is used up by the first Bind, found or not, so the Leistung must have its
        // VariantLists by then. Later calls keep the list pointer.
        StoredListGUID.reset();
    }
    for (int i = 0; i < Count(); ++i)
        if (auto* sub = dynamic_cast<TVubFilterItem*>(Items(i)))
            sub->Bind(filter);
}

bool TVubFilterItem::Evaluate() const
{
    if (Count() > 0)
        return EvaluateFilterItems(this);
    // Without a list there is nothing to test, so the condition does not restrict the filter.
    if (!Variantenliste)
        return true;
    // A list without a chosen variant compares the empty text.
    const TVubLeistung* leistung = Filter ? Filter->Leistung : nullptr;
    const TVubVariant* chosen = leistung ? leistung->GetSelectedVariant(Variantenliste) : nullptr;
    QString v = chosen ? chosen->Name : QString();
    const QString& w = Wert;
    double vn = 0, wn = 0;
    const bool numbers = readNumber(v, vn) && readNumber(w, wn);
    if (GetOption(foTrimLeading)) {
        qsizetype i = 0;
        while (i < v.size() && isBlank(v[i]))
            ++i;
        v.remove(0, i);
    }
    if (GetOption(foTrimTrailing)) {
        qsizetype e = v.size();
        while (e > 0 && isBlank(v[e - 1]))
            --e;
        v.truncate(e);
    }
    const bool ignoreCase = GetOption(foIgnoreCase);
    const bool literal = GetOption(foLiteral);
    // Two numbers compare by value, so "9" is below "10"; otherwise the bytes of the ini text
    // decide, where "9" is above "10", and with a common beginning the shorter text comes first.
    // Neither foIgnoreCase nor foLiteral has an influence here.
    auto order = [&]() -> int {
        if (numbers)
            return vn < wn ? -1 : (vn > wn ? 1 : 0);
        const QByteArray a = Utf8ToIniText(v), b = Utf8ToIniText(w);
        const int c = std::memcmp(a.constData(), b.constData(), size_t(std::min(a.size(), b.size())));
        return c != 0 ? c : (a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0));
    };
    // Compares texts even when both are numbers. Without foLiteral Wert is a pattern: "A*" equals
    // "ABC".
    auto equal = [&] {
        if (literal)
            return v.compare(w, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
        return WildcardMatch(v, w, ignoreCase);
    };
    auto contains = [&] {
        if (literal)
            return ignoreCase ? v.toUpper().contains(w.toUpper()) : v.contains(w);
        return WildcardMatch(v, QStringLiteral("*") + w + QStringLiteral("*"), ignoreCase);
    };
    switch (Operator) {
    case 0: return order() < 0;
    case 1: return order() <= 0;
    case 2: return equal();
    case 3: return !equal();
    case 4: return order() >= 0;
    case 5: return order() > 0;
    case 6: return contains();
    case 7: return !contains();
    default: return true;
    }
}

// --- filters ---------------------------------------------------------------------

TVubCustomFilter::TVubCustomFilter() : Bedingungen(std::make_unique<TVubFilterItemList>())
{
}

TVubCustomFilter::~TVubCustomFilter() = default;

void TVubCustomFilter::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    LeistungGUID.reset();
    if (reader.ReadBoolean())
        LeistungGUID = ReadGUID(reader);
    Name = reader.ReadString();
    Bedingungen = ReadOwned<TVubFilterItemList>(reader);
    // The other methods dereference Bedingungen without a check, so a missing list becomes an
    // empty one, which matches everything.
    if (!Bedingungen)
        Bedingungen = std::make_unique<TVubFilterItemList>();
    SetModified(false);
}

void TVubCustomFilter::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    // While unbound the GUID read is written back.
    const std::optional<TGUID> guid = Leistung ? std::optional<TGUID>(Leistung->GUID) : LeistungGUID;
    writer.WriteBoolean(guid.has_value());
    if (guid)
        WriteGUID(writer, *guid);
    writer.WriteString(Name);
    writer.WriteObject(Bedingungen.get());
}

QString TVubCustomFilter::GetText(int index) const
{
    return index <= 0 ? Name : QString();
}

TVubBase* TVubCustomFilter::Clone() const
{
    auto* copy = static_cast<TVubCustomFilter*>(inherited::Clone());
    if (!copy)
        return nullptr;
    copy->Leistung = Leistung;
    copy->LeistungGUID = LeistungGUID;
    copy->Name = Name;
    copy->Bedingungen.reset(static_cast<TVubFilterItemList*>(Bedingungen->Clone()));
    // The clones of the conditions test the copy, which may outlive this filter.
    std::function<void(TVubBase*)> point = [&](TVubBase* items) {
        for (int i = 0; i < items->Count(); ++i)
            if (auto* item = dynamic_cast<TVubFilterItem*>(items->Items(i))) {
                item->Filter = copy;
                point(item);
            }
    };
    point(copy->Bedingungen.get());
    return copy;
}

void TVubCustomFilter::Bind(TVubLeistung* leistung)
{
    // Set before the loop, because the conditions read the Leistung through this filter to find
    // their lists.
    Leistung = leistung;
    for (int i = 0; i < Bedingungen->Count(); ++i)
        if (auto* item = dynamic_cast<TVubFilterItem*>(Bedingungen->Items(i)))
            item->Bind(this);
}

// The Leistung keeps the index afterwards; a caller that needs the former selection has to set it
// again. An index the Leistung refuses with an Exception counts as no match. An unbound filter is
// evaluated with empty variant names.
bool TVubCustomFilter::Matches(qint64 index)
{
    if (Leistung) {
        try {
            Leistung->SetVariantenindex(index);
        } catch (const Exception&) {
            return false;
        }
    }
    return Evaluate();
}

bool TVubCustomFilter::Evaluate() const
{
    return EvaluateFilterItems(Bedingungen.get());
}
