// The choice of variants of a Leistung: the order of the choice, the
// exclusion and price rules, combination numbers and variant codes.
#include "datapool/vubLeistung.h"
#include "datapool/vubLookups.h"

#include "datapool/vubKalk.h"
#include "datapool/vubPool.h"
#include "datapool/vubVariants.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"

#include <algorithm>
#include <limits>

namespace {

// Rule lists with this character in their name set prices; IsVariantAllowed passes over them in
// both of its modes.
const QString kPreisregel = QStringLiteral("€");
// A rule list with this character in its name does not make a variant list restricted, but it can
// still permit a variant of a list that another rule restricts.
const QString kNieEinschraenkend = QStringLiteral("°");

bool contains(const TQivPersistent* list, const TQivPersistent* item)
{
    return list && item && list->IndexOf(item) >= 0;
}

// The action returns true to stop the walk and false to go on. A missing list of rules is the same
// as an empty one.
template <class Action>
void forEachExcludeList(const TVubBase* ausschluesse, Action action)
{
    for (int i = 0; ausschluesse && i < ausschluesse->Count(); ++i)
        if (auto* g = dynamic_cast<TVubExcludeList*>(ausschluesse->Items(i)))
            if (action(*g))
                return;
}

template <class Action>
bool anyItem(const TVubExcludeList& g, Action test)
{
    for (int j = 0; j < g.Count(); ++j)
        if (auto* item = dynamic_cast<TVubExcludeItem*>(g.Items(j)); item && test(*item))
            return true;
    return false;
}

QList<const TVubExcludeItem*> itemsOf(const TVubExcludeList& g)
{
    QList<const TVubExcludeItem*> items;
    for (int j = 0; j < g.Count(); ++j)
        if (auto* item = dynamic_cast<const TVubExcludeItem*>(g.Items(j)))
            items.append(item);
    return items;
}

[[noreturn]] void raiseTooManyCombinations()
{
    throw Exception(QStringLiteral("Die maximal mögliche Anzahl an Variantenkombinationen wird überschritten (")
                    + QString::number(std::numeric_limits<qint64>::max()) + QLatin1Char(')'));
}

} // namespace

bool TVubLeistung::AllListsChosen() const
{
    // Compares the counts alone, so it relies on SelectVariant keeping at most one choice per
    // working list.
    return ChosenVariants.size() == VariantLists.size();
}

void TVubLeistung::ResetVarianten()
{
    WorkingLists.clear();
    Kombinationstabelle.reset();
    ChosenVariants.clear();
    // A picture taken over from a variant is dropped; an own one stays.
    if (PictureGUID.isNull() && !(OwnPicture && Picture == OwnPicture.get()))
        Picture = nullptr;
}

int TVubLeistung::workingIndexOf(const TVubVariant* variant) const
{
    // Searches from the back: a variant held by several working lists belongs to the last of them.
    for (int k = int(WorkingLists.size()) - 1; k >= 0; --k)
        if (contains(WorkingLists[k], variant))
            return k;
    return -1;
}

// Choosing a variant drops the choices that came after it, since they were made under the old one.
// With lists A, B, C and a1, b1, c1 chosen, b2 belongs to working index 1, so the choices are cut
// to a1 and end as a1, b2. A variant of no working list is appended without dropping anything.
void TVubLeistung::SelectVariant(TVubVariant* variant)
{
    if (!variant)
        return;
    if (const qsizetype a = ChosenVariants.indexOf(variant); a >= 0) {
        // Choosing a chosen variant again keeps it and cuts what follows: a1 from a1, b1, c1
        // leaves a1.
        ChosenVariants.resize(a + 1);
        return;
    }
    const int k = workingIndexOf(variant);
    if (k >= 0) {
        if (ChosenVariants.size() > k)
            ChosenVariants.resize(k);
        // Cutting by position is not enough when choices and working lists do not line up, so what
        // is left of this list or a later one is removed by membership.
        for (int i = k; i < WorkingLists.size(); ++i)
            ChosenVariants.removeIf([&](const TVubVariant* c) { return contains(WorkingLists[i], c); });
    }
    ChosenVariants.append(variant);
}

// Decides in one of two modes, against the variants chosen so far. Without KombinationenErlaubt a
// rule describes a forbidden combination, and one rule that is met in full refuses the variant.
// With it a rule describes a permitted combination, and a variant of a restricted list needs one
// rule that fits. The answer depends on the order of the choice, so callers ask again after each
// selection.
bool TVubLeistung::IsVariantAllowed(const TVubVariant* v) const
{
    if (!v)
        return false;
    const auto chosenOrV = [&](const TVubExcludeItem& item) {
        if (contains(item.ExcludedVariants.get(), v))
            return true;
        return std::any_of(ChosenVariants.begin(), ChosenVariants.end(),
                           [&](const TVubVariant* c) { return contains(item.ExcludedVariants.get(), c); });
    };
    bool result = true;
    if (!KombinationenErlaubt) {
        forEachExcludeList(Ausschluesse.get(), [&](const TVubExcludeList& g) {
            if (g.Name.contains(kPreisregel))
                return false;
            const QList<const TVubExcludeItem*> items = itemsOf(g);
            const auto count = std::count_if(items.begin(), items.end(), [&](const TVubExcludeItem* item) { return chosenOrV(*item); });
            // A rule forbids when each of its items is hit by the variant or by a chosen one. With
            // the items {a1} and {b1}, b1 is refused once a1 is chosen (2 of 2) and allowed before
            // that (1 of 2). A rule without items forbids nothing.
            if (count > 0 && count == items.size()) {
                result = false;
                return true;
            }
            return false;
        });
    } else {
        // The first list that holds the variant decides. A variant of no list counts as
        // unrestricted and is allowed.
        TVubVariantList* lv = nullptr;
        for (TVubVariantList* list : VariantLists)
            if (contains(list, v)) {
                lv = list;
                break;
            }
        bool restricted = false;
        if (lv)
            forEachExcludeList(Ausschluesse.get(), [&](const TVubExcludeList& g) {
                // A price rule prices a choice; it restricts none (else a
                // colour that only price rules name could never be chosen).
                if (g.Name.contains(kNieEinschraenkend) || g.Name.contains(kPreisregel))
                    return false;
                // A list is restricted as soon as one rule names variants of it; an item with an
                // empty set restricts nothing. In this mode ExcludedVariants holds the variants
                // that go together, despite its name.
                restricted = anyItem(g, [&](const TVubExcludeItem& item) {
                    return item.VariantList == lv && item.ExcludedVariants->Count() > 0;
                });
                return restricted;
            });
        if (restricted) {
            result = false;
            // Looks for one rule that names the variant and agrees with the choices made. With the
            // items A {a1} and B {b1, b2}, b1 fits while a1 is chosen. If a2 is chosen the rule
            // conflicts and the search goes on with the next rule. Chosen variants of lists that
            // the rule does not mention do not matter.
            forEachExcludeList(Ausschluesse.get(), [&](const TVubExcludeList& g) {
                if (g.Name.contains(kPreisregel))
                    return false;
                if (!anyItem(g, [&](const TVubExcludeItem& item) { return contains(item.ExcludedVariants.get(), v); }))
                    return false;
                const bool conflict = std::any_of(ChosenVariants.begin(), ChosenVariants.end(), [&](const TVubVariant* c) {
                    return anyItem(g, [&](const TVubExcludeItem& item) {
                        return item.ExcludedVariants->Count() > 0 && contains(item.VariantList, c)
                            && !contains(item.ExcludedVariants.get(), c);
                    });
                });
                result = !conflict;
                return result;
            });
        }
    }
    // A variant of the model list stands for its pool file only.
    if (result && Datenpool.Modell && Datenpool.AktuellesModell && contains(Datenpool.Modell, v))
        result = v == Datenpool.AktuellesModell;
    return result;
}

TVubVariant* TVubLeistung::SkriptVariante(const TVubVariantList* list) const
{
    for (TVubVariant* v : SkriptVarianten)
        if (contains(list, v))
            return v;
    return nullptr;
}

TVubVariant* TVubLeistung::GetSelectedVariant(const TVubVariantList* list) const
{
    if (!list)
        return nullptr;
    // Found by membership, not by position, so the answer holds even when choices and working
    // lists are in a different order.
    for (TVubVariant* chosen : ChosenVariants)
        if (contains(list, chosen))
            return chosen;
    return nullptr;
}

// Keeps the first `index` working lists and drops the others with their choices; a negative index
// drops all of them. The list passed in is checked but not appended, which FillVariantItems does.
void TVubLeistung::TruncateWorkingLists(int index, TVubVariantList* list)
{
    Kombinationstabelle.reset();
    const int at = std::max(index, 0);
    while (WorkingLists.size() > at) {
        // The choice has to go before its list, because the lookup needs the list to find it.
        if (TVubVariant* chosen = GetSelectedVariant(WorkingLists[at]))
            ChosenVariants.removeOne(chosen);
        WorkingLists.removeAt(at);
    }
    // The check runs after the cut: a list beyond the index may be used again, and one among those
    // kept raises.
    if (list && WorkingLists.contains(list))
        throw Exception(Translate(QStringLiteral("Kann keine Variantenliste doppelt verwenden!")));
}

// Sorts the variants of a list into allowed and other ones. The return value tells whether a
// variant was allowed. When none was, allowedItems is filled with all variants as a fallback, so a
// caller cannot conclude from a filled list that its entries are allowed.
bool TVubLeistung::FillVariantItems(TVubVariantList* list, VariantItems& allowedItems, VariantItems* otherItems,
                                    bool addToWorkingLists)
{
    allowedItems.clear();
    if (otherItems)
        otherItems->clear();
    if (!list)
        return false;
    if (addToWorkingLists && !WorkingLists.contains(list))
        WorkingLists.append(list);
    bool any = false;
    for (int i = 0; i < list->Count(); ++i) {
        auto* variant = dynamic_cast<TVubVariant*>(list->Items(i));
        if (!variant)
            continue;
        if (IsVariantAllowed(variant)) {
            allowedItems.Names.append(variant->Name);
            allowedItems.Variants.append(variant);
            // Ends as the last allowed variant of the list; when none is allowed it keeps its
            // former value.
            LetzteErlaubteVariante = variant;
            any = true;
        } else if (otherItems) {
            otherItems->Names.append(variant->Name);
            otherItems->Variants.append(variant);
        }
    }
    if (!any)
        for (int i = 0; i < list->Count(); ++i)
            if (auto* variant = dynamic_cast<TVubVariant*>(list->Items(i))) {
                allowedItems.Names.append(variant->Name);
                allowedItems.Variants.append(variant);
            }
    return any;
}

TVubVariantList* TVubLeistung::FindVariantListByName(const QString& name) const
{
    for (TVubVariantList* list : VariantLists)
        if (list && list->Name == name)
            return list;
    return nullptr;
}

void TVubLeistung::FillOpenVariantLists(QStringList& names, QList<TVubVariantList*>* lists) const
{
    names.clear();
    if (lists)
        lists->clear();
    for (TVubVariantList* list : VariantLists)
        if (list && !WorkingLists.contains(list)) {
            // Names and lists are filled in step, so an index into one fits the other.
            names.append(list->Name);
            if (lists)
                lists->append(list);
        }
}

// Numbers the combinations like digits, the first list being the most significant. A variant
// covers a block as long as the number of combinations of the lists after it. With 2, 3 and 4
// variants the blocks are 12, 4 and 1 long: the second variant of the first list covers 12 to 23,
// the third of the second list 8 to 11. The table is kept until it is reset, so it has to be reset
// when the lists change.
void TVubLeistung::buildKombinationstabelle()
{
    if (Kombinationstabelle)
        return;
    Kombinationstabelle = std::make_unique<TVubMasterVariantRangeList>();
    const int n = int(VariantLists.size());
    for (int k = 0; k < n; ++k) {
        qint64 m = 0;
        for (int later = k + 1; later < n; ++later) {
            const qint64 count = VariantLists[later] ? VariantLists[later]->Count() : 0;
            // Zero means that no later list has been counted yet; the first count is taken as it
            // is.
            if (m == 0) {
                m = count;
                continue;
            }
            // Also a product of exactly 2^63, which the comparison lets pass.
            qint64 product = 0;
            if (count > 0 && (double(m) > 9223372036854775808.0 / double(count) || __builtin_mul_overflow(m, count, &product)))
                raiseTooManyCombinations();
            m = product; // 0 after a list without variants
        }
        auto* ranges = new TVubVariantRangeList;
        ranges->VariantList = VariantLists[k];
        Kombinationstabelle->Add(ranges);
        TVubVariantList* list = VariantLists[k];
        qint64 s = 0;
        for (int j = 0; list && j < list->Count(); ++j) {
            qint64 from = j, to = j;
            // In the last list each variant covers a single number, its own position, so start and
            // end are equal.
            if (k != n - 1) {
                qint64 next = 0;
                // The own count times the multiplier may pass the limit too;
                // the start after the last variant is never used.
                if (__builtin_add_overflow(s, m - 1, &to)
                    || (j + 1 < list->Count() && __builtin_add_overflow(s, m, &next)))
                    raiseTooManyCombinations();
                from = s;
                s = next;
            }
            auto* range = new TVubVariantRange;
            // An entry that is no variant still gets a range, with no variant in it, because the
            // block lengths are computed from the full entry count.
            range->Variant = dynamic_cast<TVubVariant*>(list->Items(j));
            range->From = from;
            range->To = to;
            ranges->Add(range);
        }
    }
}

qint64 TVubLeistung::GetKombinationsanzahl()
{
    buildKombinationstabelle();
    if (Kombinationstabelle->Count() == 0)
        return 0;
    // The end of the first list's last block is the largest number: with 2, 3 and 4 variants it is
    // 23, which makes 24 combinations.
    const TVubVariantRangeList* first = Kombinationstabelle->RangeList(0);
    if (!first || first->Count() == 0)
        return 0;
    // Every number up to the largest 64-bit one may be taken: the count
    // itself then stays at that largest number.
    const qint64 to = first->Range(first->Count() - 1)->To;
    return to == std::numeric_limits<qint64>::max() ? to : to + 1;
}

qint64 TVubLeistung::GetVariantenindex()
{
    buildKombinationstabelle();
    // An incomplete choice has no number.
    if (ChosenVariants.size() != VariantLists.size())
        return -1;
    qint64 sum = 0;
    for (int i = 0; i < Kombinationstabelle->Count(); ++i) {
        const TVubVariantRangeList* ranges = Kombinationstabelle->RangeList(i);
        if (!ranges || !ranges->VariantList)
            continue;
        // The table follows the order of VariantLists, the choices that of WorkingLists, so the
        // position is translated. It requires that each choice stands at the index of its working
        // list.
        const qsizetype pos = WorkingLists.indexOf(ranges->VariantList);
        if (pos < 0 || pos >= ChosenVariants.size())
            continue;
        for (int j = 0; j < ranges->Count(); ++j)
            if (ranges->Range(j)->Variant == ChosenVariants[pos]) {
                // The number is the sum of the block starts: with 2, 3 and 4 variants, second,
                // third and first give 12 + 8 + 0 = 20.
                sum += ranges->Range(j)->From;
                break;
            }
    }
    return sum;
}

// Turns a number back into a choice, the reverse of GetVariantenindex; -1 asks for the first
// allowed combination. Choices from lists without the Coded flag are set aside first and tried
// again at the end.
void TVubLeistung::SetVariantenindex(qint64 index)
{
    QList<TVubVariant*> setAside;
    for (TVubVariant* chosen : ChosenVariants) {
        const TVubVariantList* list = chosen ? chosen->VariantList : nullptr;
        if (!list)
            for (TVubVariantList* candidate : VariantLists)
                if (contains(candidate, chosen)) {
                    list = candidate;
                    break;
                }
        if (list && !list->GetFlag(TVubVariantListFlag::Coded))
            setAside.append(chosen);
    }
    ChosenVariants.clear();
    // A complete set of working lists keeps its own order; otherwise the order of VariantLists is
    // taken.
    if (WorkingLists.size() != VariantLists.size())
        WorkingLists = VariantLists;
    buildKombinationstabelle();
    if (index == -1) {
        // The search leaves its own choice behind, which is cleared so that the digits below start
        // from nothing. If no combination is allowed the index stays -1 and the range check
        // raises.
        index = FindFirstAllowedIndex(-1);
        ChosenVariants.clear();
    }
    if (index < 0 || index >= GetKombinationsanzahl())
        throw EListError(QStringLiteral("List index (") + QString::number(index) + QStringLiteral(") out of bounds"));
    // The digits in the order of the lists, chosen in the working order, so
    // that each chosen variant stays at the position of its working list.
    QList<std::pair<qsizetype, TVubVariant*>> digits;
    qint64 offset = 0;
    for (int i = 0; i < Kombinationstabelle->Count(); ++i) {
        const TVubVariantRangeList* ranges = Kombinationstabelle->RangeList(i);
        for (int j = 0; ranges && j < ranges->Count(); ++j) {
            const TVubVariantRange* range = ranges->Range(j);
            // Each digit narrows the block. For 20 with 2, 3 and 4 variants: 12 to 23 fits in the
            // first list and the offset becomes 12, then 8 to 11 fits as 20 to 23, and then 0 fits
            // as 20.
            if (offset + range->From <= index && index <= offset + range->To) {
                const qsizetype pos = WorkingLists.indexOf(ranges->VariantList);
                digits.append({pos < 0 ? WorkingLists.size() : pos, range->Variant});
                offset += range->From;
                break;
            }
        }
    }
    // SelectVariant cuts the choices from its list's position on, so a digit of an earlier list
    // chosen late would drop those already set.
    std::stable_sort(digits.begin(), digits.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& digit : digits)
        SelectVariant(digit.second);
    for (TVubVariant* variant : setAside)
        if (IsVariantAllowed(variant))
            SelectVariant(variant);
}

// Finds the smallest allowed number above `after` and leaves its combination chosen; -1 with no
// choice when there is none. The working lists are put in the order of VariantLists, so that the
// depth of the search is also the position in the choices.
qint64 TVubLeistung::FindFirstAllowedIndex(qint64 after)
{
    ChosenVariants.clear();
    WorkingLists = VariantLists;
    buildKombinationstabelle();
    const int n = int(Kombinationstabelle->Count());
    if (n == 0)
        return -1;
    // No number follows the largest one, and adding 1 to it would overflow.
    if (after == std::numeric_limits<qint64>::max())
        return -1;
    // Unsigned: the number after the largest one still compares above it.
    quint64 candidate = quint64(std::max<qint64>(after, -1) + 1);
    // Rules that reject only deep down make the search exponential: after
    // this many variants tried it gives up and answers "none".
    qint64 schritte = 0;
    bool abgebrochen = false;
    // Number order, first list most significant: a rejected variant skips
    // its whole block of numbers.
    std::function<bool(int, qint64)> level = [&](int k, qint64 offset) -> bool {
        const TVubVariantRangeList* ranges = Kombinationstabelle->RangeList(k);
        for (int j = 0; ranges && j < ranges->Count(); ++j) {
            const TVubVariantRange* range = ranges->Range(j);
            const quint64 to = quint64(offset + range->To);
            // Skips the blocks that the candidate has passed. With 2, 3 and 4 variants and a
            // candidate of 5, the search enters 0 to 11, skips 0 to 3, enters 4 to 7 and tests the
            // second variant of the last list.
            if (candidate < quint64(offset + range->From) || candidate > to)
                continue;
            if (++schritte > FindFirstAllowedSchritte) {
                abgebrochen = true;
                return false;
            }
            if (!IsVariantAllowed(range->Variant)) {
                // Moves to the start of the next block: a variant refused for 4 to 7 makes 8 the
                // next candidate, without trying the numbers between.
                candidate = to + 1;
                continue;
            }
            SelectVariant(range->Variant);
            if (k + 1 == n || level(k + 1, offset + range->From))
                return true;
            // Passes the abort up through all levels; otherwise the outer loops would go on with
            // their next variants.
            if (abgebrochen)
                return false;
            // Takes this level's choice back, since the next variant must be judged against the
            // choices of the earlier lists alone.
            if (ChosenVariants.size() > k)
                ChosenVariants.resize(k);
            candidate = to + 1;
        }
        return false;
    };
    // In the last list a range is one number wide, so the candidate that got through is exactly
    // the number of the combination.
    if (level(0, 0))
        return qint64(candidate);
    ChosenVariants.clear();
    // The result -1 does not show whether the search was complete, so an abort is logged.
    if (abgebrochen)
        WriteLog(Format(QStringLiteral("%s: keine erlaubte Kombination gefunden (Suche nach %d Schritten abgebrochen)"),
                        {Name, FindFirstAllowedSchritte}),
                 llWarnung);
    return -1;
}

QString TVubLeistung::GetVariantencode() const
{
    if (!AllListsChosen())
        return {};
    QString code;
    // The codes are joined in the order of VariantLists, not in the order of the choice, because
    // SetVariantencode takes them off in that order.
    for (const TVubVariantList* list : VariantLists)
        if (list && list->GetFlag(TVubVariantListFlag::Coded))
            if (const TVubVariant* chosen = GetSelectedVariant(list))
                code += chosen->Code;
    return code;
}

// Reads a code in two passes: the lists with the Coded flag each take their part off its front,
// then the others get their first allowed variant. The working lists therefore end with the coded
// ones first. When it raises, the choices made up to then stay.
void TVubLeistung::SetVariantencode(const QString& code)
{
    ResetVarianten();
    QString rest = code;
    for (TVubVariantList* list : VariantLists) {
        if (!list || !list->GetFlag(TVubVariantListFlag::Coded))
            continue;
        // Appended before the choice, so that SelectVariant finds the list and puts the variant at
        // the same index.
        WorkingLists.append(list);
        TVubVariant* fit = nullptr;
        // The first allowed variant whose code starts the remaining text wins, so the order in the
        // list decides: with codes 1 and 12 and the text 12, it is the one that stands first. A
        // variant with an empty code fits any text.
        for (int i = 0; i < list->Count() && !fit; ++i)
            if (auto* variant = dynamic_cast<TVubVariant*>(list->Items(i));
                variant && rest.startsWith(variant->Code) && IsVariantAllowed(variant))
                fit = variant;
        if (!fit) {
            QString detail;
            for (const TVubVariantList* working : WorkingLists)
                if (const TVubVariant* chosen = GetSelectedVariant(working))
                    detail += working->Name + QStringLiteral(" : ") + chosen->Name + QStringLiteral(" (") + chosen->Code
                            + QStringLiteral(")\r\n");
            // The unread part is shown as long as the list's default code, as the place where the
            // code stopped fitting.
            detail += list->Name + QStringLiteral(" : ?? (") + rest.left(list->DefaultCode.size()) + QLatin1Char(')');
            throw Exception(Format(Translate(QStringLiteral("Leistung/Artikel %s kann den Variantencode %s nicht einstellen\r\n%s")),
                                   {Name, code, detail}));
        }
        SelectVariant(fit);
        // Leaves the text for the next coded list: AB07 becomes 07 after a variant with the code
        // AB.
        rest.remove(0, fit->Code.size());
    }
    for (TVubVariantList* list : VariantLists) {
        if (!list || list->GetFlag(TVubVariantListFlag::Coded))
            continue;
        WorkingLists.append(list);
        TVubVariant* fit = nullptr;
        for (int i = 0; i < list->Count() && !fit; ++i)
            if (auto* variant = dynamic_cast<TVubVariant*>(list->Items(i)); variant && IsVariantAllowed(variant))
                fit = variant;
        if (!fit)
            throw Exception(Format(Translate(QStringLiteral("Leistung/Artikel %s kann den Variantencode %s nicht einstellen")),
                                   {Name, code}));
        SelectVariant(fit);
    }
}

// Builds the number from the name of Kalk, in which the fields named after variant lists are
// replaced by codes. Then the pool's template is put around it, and last the fields of the global
// lists are filled. Without Kalk the result is empty.
QString TVubLeistung::GetHAN() const
{
    QString text;
    if (Kalk) {
        text = Kalk->Name;
        if (!text.isEmpty()) {
            for (const TVubVariantList* list : ByNameLength(VariantLists)) {
                const TVubVariant* chosen = GetSelectedVariant(list);
                // A list without a choice puts in its default code, so an incomplete choice still
                // gives a full text.
                text = ReplaceVarField(text, list->Name, chosen ? chosen->Code : list->DefaultCode);
            }
            const QString trimmed = text.trimmed();
            // A leading # keeps the template away from this number: " #4711" becomes " 4711". The
            // trimmed copy serves the test alone.
            if (trimmed.startsWith(QLatin1Char('#'))) {
                // The marker goes, blanks in front of it stay.
                text.remove(text.indexOf(QLatin1Char('#')), 1);
            } else if (!text.isEmpty()) {
                // Without a template of the pool the code stands alone.
                const QString vorlage = Datenpool.ArtikelnummerVorlage.isEmpty() ? QStringLiteral("$LEISTUNGSARTIKELCODE")
                                                                                 : Datenpool.ArtikelnummerVorlage;
                text = ReplaceVarField(vorlage, QStringLiteral("LeistungsArtikelCode"), text);
            }
        }
        // Runs after the template, so fields that the template brings in are filled too. A global
        // list the Leistung does not use puts in its default code.
        for (const TVubVariantList* list : ByNameLength(GlobalVariantLists())) {
            const TVubVariant* chosen = VariantLists.contains(const_cast<TVubVariantList*>(list)) ? GetSelectedVariant(list) : nullptr;
            text = ReplaceVarField(text, list->Name, chosen ? chosen->Code : list->DefaultCode);
        }
    }
    // The maker article numbers of the current combination join with their records.
    return text;
}
