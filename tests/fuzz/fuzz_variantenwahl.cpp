// The first allowed variant combination: lists, variants and exclusion rules
// made from the input bytes. The search must end within its bound, never
// return a combination the rules forbid, and on small Leistungen agree with
// trying every number. Seeds hold rules that reject only at the last list.
//   byte 0: mode (bit 0: combinations allowed), byte 1: number of lists,
//   then one byte per list (variants), then rules: an item count, then per
//   item its list and a bit mask of its excluded variants.
#include "FuzzSupport.h"

#include "datapool/vubLeistung.h"
#include "datapool/vubPool.h"
#include "datapool/vubVariants.h"

#include <cstdlib>
#include <limits>
#include <memory>

namespace {

// Chooses the number's variants list by list; false at the first one the
// rules forbid next to those before it.
bool allowed(TVubLeistung& l, qint64 number)
{
    // The digits of the number, the last list least significant.
    QList<int> digits(l.VariantLists.size());
    for (qsizetype k = l.VariantLists.size() - 1; k >= 0; --k) {
        const int base = l.VariantLists[k]->Count();
        digits[k] = int(number % base);
        number /= base;
    }
    l.ChosenVariants.clear();
    l.WorkingLists = l.VariantLists;
    for (qsizetype k = 0; k < l.VariantLists.size(); ++k) {
        auto* v = static_cast<TVubVariant*>(l.VariantLists[k]->Items(digits[k]));
        if (!l.IsVariantAllowed(v))
            return false;
        l.SelectVariant(v);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    if (size < 2)
        return 0;
    size_t at = 0;
    auto next = [&]() -> int { return at < size ? data[at++] : 0; };
    Datenpool.GlobaleVariantenlisten = std::make_unique<TVubGroup>();
    Datenpool.Modell = nullptr;
    Datenpool.AktuellesModell = nullptr;
    TVubLeistung l;
    l.KombinationenErlaubt = (next() & 1) != 0;
    const int n = 1 + next() % 63;
    for (int k = 0; k < n; ++k) {
        auto* list = new TVubVariantList;
        const int variants = 1 + next() % 8;
        for (int j = 0; j < variants; ++j) {
            auto* v = new TVubVariant;
            v->VariantList = list;
            list->Add(v);
        }
        Datenpool.GlobaleVariantenlisten->Add(list);
        l.VariantLists.append(list);
    }
    while (at + 1 < size && l.Ausschluesse->Count() < 16) {
        auto* g = new TVubExcludeList;
        g->Name = QStringLiteral("Regel");
        const int items = 1 + next() % 3;
        for (int i = 0; i < items; ++i) {
            auto* item = new TVubExcludeItem;
            item->VariantList = l.VariantLists[next() % n];
            const int mask = next();
            for (int j = 0; j < item->VariantList->Count(); ++j)
                if (mask & (1 << j))
                    item->ExcludedVariants->Add(item->VariantList->Items(j));
            g->Add(item);
        }
        l.Ausschluesse->Add(g);
    }
    qint64 count = 0;
    try {
        count = l.GetKombinationsanzahl();
    } catch (const Exception&) {
        return 0; // more numbers than 64 bits hold
    }
    const qint64 found = l.FindFirstAllowedIndex(-1);
    if (found >= count && count != std::numeric_limits<qint64>::max())
        std::abort();
    if (found >= 0) {
        const QList<TVubVariant*> chosen = l.ChosenVariants;
        if (!allowed(l, found) || l.ChosenVariants != chosen)
            std::abort();
    }
    if (count <= 4096) {
        qint64 expected = -1;
        for (qint64 number = 0; number < count && expected < 0; ++number)
            if (allowed(l, number))
                expected = number;
        if (expected != found)
            std::abort();
    }
    return 0;
}
