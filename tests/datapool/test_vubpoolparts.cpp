// Sort rules, the first allowed combination, GUID records, pitch ranges,
// roof-system parts and the Leistung pool.
#include "DatapoolTestSupport.h"

#include <QElapsedTimer>
#include <limits>
#include <random>

using namespace cadtest;
using namespace pooltest;

namespace {

// Two colours and three forms give six combinations. The first list counts highest, so a
// combination's index is 3 times the colour plus the form: index 5 is colour 1 with form 2.
class PoolParts : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        Datenpool.GlobaleVariantenlisten = std::make_unique<TVubGroup>();
        a = MakeList(QStringLiteral("Farbe"), {"Rot", "Grün"});
        b = MakeList(QStringLiteral("Form"), {"Eck", "Rund", "Oval"});
        for (TVubVariantList* list : {a, b}) {
            for (int i = 0; i < list->Count(); ++i)
                VariantOf(list, i)->Code = QString::number(i);
            Datenpool.GlobaleVariantenlisten->Add(list);
        }
        l.VariantLists = {a, b};
        // With this off, the rules in Ausschluesse forbid the variants they name, which is what
        // the index tests below rely on.
        l.KombinationenErlaubt = false;
    }
    // Adds one rule with a single item. The excluded variants are the list's own objects, entered
    // by reference; a copy would not be recognised as the chosen variant.
    void forbid(TVubVariantList* list, std::initializer_list<int> variants)
    {
        auto* it = new TVubExcludeItem;
        it->VariantList = list;
        for (int v : variants)
            it->ExcludedVariants->Add(list->Items(v));
        auto* rule = new TVubExcludeList;
        rule->Name = QStringLiteral("Verbot");
        rule->Add(it);
        l.Ausschluesse->Add(rule);
    }
    TVubVariantList* a = nullptr;
    TVubVariantList* b = nullptr;
    TVubLeistung l;
};

// The record after the base record of a stored object.
QByteArray tail(TQivPersistent& object, int baseBytes)
{
    // Skips the four bytes of the class number and then the base record, whose length the caller
    // has to know.
    return Stored(object).mid(4 + baseBytes);
}

TEST_F(PoolParts, SortRuleRecords)
{
    TVubExportSort sort;
    sort.VariantList = b;
    sort.SortKind = TVubExportSort::SelbstDefiniert;
    // Added in reverse order, so the checks below tell the stored order from the order of the
    // list.
    sort.Add(b->Items(2));
    sort.Add(b->Items(0));
    auto back = As<TVubExportSort>(ReadOne(Stored(sort)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->VariantList, b);
    ASSERT_EQ(back->Count(), 2);
    EXPECT_EQ(back->Items(0), b->Items(2)) << "references, not copies";
    EXPECT_EQ(back->Items(1), b->Items(0));
    EXPECT_EQ(back->GetText(0), QStringLiteral("Form"));
    EXPECT_EQ(back->GetText(1), QStringLiteral("selbst definiert"));
    // The variants belong to their list. A sort rule that took them over on adding, or gave them
    // up on saving, would leave one of the two counts short.
    EXPECT_EQ(b->Count(), 3) << "the list keeps its variants";
    EXPECT_EQ(sort.Count(), 2) << "saving keeps the references";

    std::unique_ptr<TVubExportSort> copy(static_cast<TVubExportSort*>(back->Clone()));
    EXPECT_EQ(copy->Items(0), b->Items(2));
    EXPECT_EQ(copy->SortKind, TVubExportSort::SelbstDefiniert);

    // Kind 0: 16 + 1 bytes after the base record (format, level count 2, two
    // versions, no children, flags).
    TVubExportSort plain;
    plain.VariantList = a;
    // These add up to 15 bytes, so with the class number the compared part starts at byte 19.
    const int baseBytes = 1 + 4 + 2 + 4 + 4;
    EXPECT_EQ(tail(plain, baseBytes), GUIDToBytes(a->GUID) + QByteArray(1, '\0'));
    // A kind outside the known ones gives an empty text and no error.
    plain.SortKind = 5;
    EXPECT_EQ(plain.GetText(1), QString());

    // Kind 2 with a list the pool does not have: no children, zero GUID, count 0.
    TVubVariantList* foreign = MakeList(QStringLiteral("Fremd"), {"x"});
    // The list is not entered in the pool, so the test must own it. It is declared before the sort
    // rule and therefore destroyed after it, while the rule still points to its variant.
    std::unique_ptr<TVubVariantList> owner(foreign);
    TVubExportSort lost;
    lost.VariantList = foreign;
    lost.SortKind = TVubExportSort::SelbstDefiniert;
    lost.Add(foreign->Items(0));
    auto reread = As<TVubExportSort>(ReadOne(Stored(lost)));
    ASSERT_TRUE(reread);
    // The stored list cannot be found in the pool, so both the reference and the variants below it
    // are given up together. The kind survives.
    EXPECT_EQ(reread->VariantList, nullptr);
    EXPECT_EQ(reread->Count(), 0);
    EXPECT_EQ(tail(*reread, baseBytes), Bytes().guid(TGUID()).byte(2).i32(0).data());
}

TEST_F(PoolParts, FirstAllowedIndex)
{
    forbid(a, {0});
    // The argument is the index to search after, so -1 starts at 0. Indexes 0 to 2 all have colour
    // 0, which is forbidden, and 3 is colour 1 with form 0.
    EXPECT_EQ(l.FindFirstAllowedIndex(-1), 3);
    EXPECT_EQ(l.ChosenVariants, (QList<TVubVariant*>{VariantOf(a, 1), VariantOf(b, 0)}));
    EXPECT_EQ(l.FindFirstAllowedIndex(3), 4);
    // Index 5 is the last, so nothing can follow. A failed search also empties the choice that the
    // call before had made.
    EXPECT_EQ(l.FindFirstAllowedIndex(5), -1);
    EXPECT_TRUE(l.ChosenVariants.isEmpty());
    // Setting -1 means the first allowed combination, not "no choice".
    l.SetVariantenindex(-1);
    EXPECT_EQ(l.GetVariantenindex(), 3);
}

TEST_F(PoolParts, FirstAllowedIndexSkipsForbiddenInnerVariants)
{
    forbid(b, {0, 1});
    // Only form 2 is left, which allows index 2 (colour 0) and index 5 (colour 1).
    EXPECT_EQ(l.FindFirstAllowedIndex(-1), 2);
    EXPECT_EQ(l.FindFirstAllowedIndex(2), 5);
    EXPECT_EQ(l.ChosenVariants, (QList<TVubVariant*>{VariantOf(a, 1), VariantOf(b, 2)}));
}

TEST_F(PoolParts, WhollyForbiddenFirstListHasNoCombination)
{
    forbid(a, {0, 1});
    EXPECT_EQ(l.FindFirstAllowedIndex(-1), -1);
    EXPECT_TRUE(l.ChosenVariants.isEmpty());
    // A Leistung without lists has no combination to number, so the answer is -1 and not 0.
    TVubLeistung empty;
    EXPECT_EQ(empty.FindFirstAllowedIndex(-1), -1);
}

// Leistungen with many lists and rules; the reference answer tries every
// number in order, choosing each number's variants list by list.
class DeepChoice : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        Datenpool.GlobaleVariantenlisten = std::make_unique<TVubGroup>();
    }
    // Appends count lists of equal length to the pool and to l. Each variant needs its VariantList
    // set, as it has to name the list it stands for.
    void lists(int count, int variants)
    {
        for (int k = 0; k < count; ++k) {
            auto* list = new TVubVariantList;
            list->Name = QStringLiteral("L%1").arg(k);
            for (int j = 0; j < variants; ++j) {
                auto* v = new TVubVariant;
                v->Name = QStringLiteral("V%1").arg(j);
                v->VariantList = list;
                list->Add(v);
            }
            Datenpool.GlobaleVariantenlisten->Add(list);
            l.VariantLists.append(list);
        }
    }
    // Each pair is the position of a list in l.VariantLists and the variants excluded there, so
    // lists() has to run first.
    void rule(std::initializer_list<std::pair<int, std::vector<int>>> items)
    {
        auto* g = new TVubExcludeList;
        g->Name = QStringLiteral("Regel");
        for (const auto& [list, variants] : items) {
            auto* it = new TVubExcludeItem;
            it->VariantList = l.VariantLists[list];
            for (int v : variants)
                it->ExcludedVariants->Add(l.VariantLists[list]->Items(v));
            g->Add(it);
        }
        l.Ausschluesse->Add(g);
    }
    // Reads a number as digits, the first list highest. With lists of 2 and 3 variants, number 4
    // gives weight 3 and digit 1, rest 1, then weight 1 and digit 1. On success the choice stays
    // in l.ChosenVariants, where the caller picks it up.
    qint64 exhaustive(qint64 after)
    {
        const qint64 count = l.GetKombinationsanzahl();
        for (qint64 number = after + 1; number < count; ++number) {
            // Choice and working lists are put back for every number, because what is allowed
            // depends on the variants selected before.
            l.ChosenVariants.clear();
            l.WorkingLists = l.VariantLists;
            qint64 rest = number, weight = count;
            bool allowed = true;
            for (TVubVariantList* list : l.VariantLists) {
                weight /= list->Count();
                auto* v = static_cast<TVubVariant*>(list->Items(int(rest / weight)));
                rest %= weight;
                // Must be asked before the variant is selected, against the choice made so far in
                // the lists in front of it.
                if (!l.IsVariantAllowed(v)) {
                    allowed = false;
                    break;
                }
                l.SelectVariant(v);
            }
            if (allowed)
                return number;
        }
        return -1;
    }
    TVubLeistung l;
};

TEST_F(DeepChoice, RuleRejectingOnlyAtTheLastOfSixtyThreeListsEndsWithinTheBound)
{
    lists(63, 2);
    // 2^63 does not fit into a qint64, so the count stops at 2^63 - 1. That is also the largest
    // index, which makes the usual "index < count" miss the last combination here.
    ASSERT_EQ(l.GetKombinationsanzahl(), std::numeric_limits<qint64>::max()) << "2^63 numbers, the last one is the largest";
    struct Fall {
        bool kombinationenErlaubt;
        std::vector<int> verboten; // of the last list
        qint64 erwartet;
    };
    // With both variants of the last list forbidden nothing is left. With the first one forbidden,
    // the answer is index 1: the first variant everywhere except in the last list.
    for (const Fall& fall : {Fall{false, {0, 1}, -1}, Fall{false, {0}, 1}}) {
        SCOPED_TRACE(fall.erwartet);
        l.Ausschluesse = std::make_unique<TVubBase>();
        l.KombinationenErlaubt = fall.kombinationenErlaubt;
        rule({{62, fall.verboten}});
        QElapsedTimer uhr;
        uhr.start();
        EXPECT_EQ(l.FindFirstAllowedIndex(-1), fall.erwartet);
        // The rule takes effect only at the last list, so a search that tried each beginning in
        // turn would have 2^62 of them to go through. The limit is wide enough for slow machines.
        EXPECT_LT(uhr.elapsed(), 20000);
        EXPECT_EQ(l.ChosenVariants.isEmpty(), fall.erwartet < 0);
    }
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("keine erlaubte Kombination"))) << tmp.logText().toStdString();
    // The last number of all is found too, without passing the largest one.
    l.Ausschluesse = std::make_unique<TVubBase>();
    EXPECT_EQ(l.FindFirstAllowedIndex(std::numeric_limits<qint64>::max() - 1), std::numeric_limits<qint64>::max());
    // Starting at the largest number must end the search; adding one to it would overflow.
    EXPECT_EQ(l.FindFirstAllowedIndex(std::numeric_limits<qint64>::max()), -1);
}

TEST_F(DeepChoice, AgreesWithTryingEveryNumberOnSmallLeistungen)
{
    // A fixed seed gives the same rounds on every run, so the round named in a failure can be
    // repeated.
    std::mt19937 zufall(60);
    for (int runde = 0; runde < 300; ++runde) {
        // Emptied before the pool's group is replaced, since it holds plain pointers to the lists
        // of the round before.
        l.VariantLists.clear();
        Datenpool.GlobaleVariantenlisten = std::make_unique<TVubGroup>();
        l.Ausschluesse = std::make_unique<TVubBase>();
        l.ResetVarianten();
        l.KombinationenErlaubt = runde % 2 == 1;
        // Two to four lists of two or three variants give between 4 and 81 combinations, few
        // enough to try them all.
        const int n = 2 + int(zufall() % 3);
        lists(n, 2 + int(zufall() % 2));
        // The lists have just been appended, so the state of the choice is set up again for them.
        l.ResetVarianten();
        const int regeln = int(zufall() % 4);
        for (int r = 0; r < regeln; ++r) {
            auto* g = new TVubExcludeList;
            g->Name = QStringLiteral("Regel");
            // One or two items per rule, each variant excluded with even chance. Items may
            // therefore be empty, cover a whole list, or name the same list twice.
            for (int i = 0, items = 1 + int(zufall() % 2); i < items; ++i) {
                auto* it = new TVubExcludeItem;
                it->VariantList = l.VariantLists[int(zufall() % unsigned(n))];
                for (int v = 0; v < it->VariantList->Count(); ++v)
                    if (zufall() % 2)
                        it->ExcludedVariants->Add(it->VariantList->Items(v));
                g->Add(it);
            }
            l.Ausschluesse->Add(g);
        }
        const qint64 count = l.GetKombinationsanzahl();
        // From the start, after the first, from the middle, and with just the last number left.
        // The count is at least 4, so count - 2 is a valid index.
        for (qint64 after : {qint64(-1), qint64(0), count / 2, count - 2}) {
            SCOPED_TRACE(QStringLiteral("Runde %1, nach %2").arg(runde).arg(after).toStdString());
            const qint64 erwartet = exhaustive(after);
            // Copied before the next call, which overwrites the choice.
            const QList<TVubVariant*> wahl = l.ChosenVariants;
            EXPECT_EQ(l.FindFirstAllowedIndex(after), erwartet);
            // Without a result the reference leaves the remains of its last attempt, so the two
            // choices are compared only after a hit.
            if (erwartet >= 0) {
                EXPECT_EQ(l.ChosenVariants, wahl);
            }
        }
    }
}

TEST_F(PoolParts, SetLeistungText2MarksOnlyChanges)
{
    l.SetLeistungText2(QStringLiteral("x"));
    l.SetModified(false);
    int calls = 0;
    l.OnChange = [&](TVubLeistung*) { ++calls; };
    l.SetLeistungText2(QStringLiteral("x"));
    EXPECT_FALSE(l.IsModified());
    // A difference in case alone counts as a change. The earlier call with the same text neither
    // marked the object nor called OnChange, so the count is 1.
    l.SetLeistungText2(QStringLiteral("X"));
    EXPECT_TRUE(l.IsModified());
    EXPECT_EQ(calls, 1);
}

TEST_F(PoolParts, LeistungListsOnFirstUse)
{
    EXPECT_FALSE(l.HasPicDefs());
    TVubPicDefList* defs = l.GetPicDefs();
    // Asking for the picture definitions is enough to make HasPicDefs true, though the list is
    // empty. For the filter this is different: HasFilter stays false as long as nothing is in it.
    EXPECT_TRUE(l.HasPicDefs());
    EXPECT_EQ(l.GetPicDefs(), defs);
    EXPECT_FALSE(l.HasFilter());
    EXPECT_EQ(l.GetFilterList()->Count(), 0);
    EXPECT_FALSE(l.HasFilter());
    EXPECT_FALSE(l.HasIndividualFields());
}

TEST_F(PoolParts, GUIDRecords)
{
    TVubGUID first, second;
    EXPECT_FALSE(IsNullGUID(first.GUID));
    EXPECT_NE(first.GUID, second.GUID);
    first.SetModified(false);
    first.SetGUIDString(QString());
    EXPECT_TRUE(IsNullGUID(first.GUID));
    EXPECT_FALSE(first.IsModified());
    second.SetGUIDString(QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}"));
    // The text has braces and capital letters; columns other than 0 are empty.
    EXPECT_EQ(second.GetText(0), QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}"));
    EXPECT_EQ(second.GetText(1), QString());
}

TEST_F(PoolParts, PitchRanges)
{
    // These four entries are the values used when no pitch range gives one: 0 and 1 for the first
    // pair, 5 and 6 for the second.
    Datenpool.Eindeckungswerte[0] = 1.5;
    Datenpool.Eindeckungswerte[1] = 2.5;
    Datenpool.Eindeckungswerte[5] = 6.5;
    Datenpool.Eindeckungswerte[6] = 7.5;
    const auto defaults = Datenpool.Eindeckungswerte;
    double w[4] = {};
    EXPECT_FALSE(GetNeigungsbereichWerte(30, w[0], w[1], w[2], w[3])) << "no list";
    Datenpool.Neigungsbereiche = std::make_unique<TVubBase>();
    // The two ranges meet at 30, and the first one that holds the pitch wins.
    for (auto [von, bis, w1, w2] : {std::tuple{0.0, 30.0, 0.30, 0.32}, std::tuple{30.0, 90.0, 0.35, 0.37}}) {
        auto* range = new TVubNeigungsBereich;
        range->NeigungVon = von;
        range->NeigungBis = bis;
        range->Wert1 = w1;
        range->Wert2 = w2;
        Datenpool.Neigungsbereiche->Add(range);
    }
    struct Case {
        double neigung;
        bool found;
        double w1, w2;
    };
    // The faces of one hip roof at 30°, their pitches computed from their
    // corners, all take the first range that holds 30°.
    for (const Case& c : {Case{30, true, 0.30, 0.32}, Case{0, true, 0.30, 0.32}, Case{45, true, 0.35, 0.37},
                          Case{95, false, 1.5, 2.5}, Case{-1, false, 1.5, 2.5}, Case{30, true, 0.30, 0.32},
                          Case{29.9999999999999, true, 0.30, 0.32}, Case{30.000000000000025, true, 0.30, 0.32},
                          Case{30.001, true, 0.35, 0.37}, Case{90.00004, true, 0.35, 0.37},
                          Case{90.001, false, 1.5, 2.5}}) {
        // Limits carry a small tolerance against rounding in computed pitches: 30.000000000000025
        // still counts as 30 and takes the first range, 30.001 takes the second. At the top
        // 90.00004 is accepted and 90.001 is not.
        EXPECT_EQ(GetNeigungsbereichWerte(c.neigung, w[0], w[1], w[2], w[3]), c.found) << c.neigung;
        EXPECT_EQ(w[0], c.w1) << c.neigung;
        EXPECT_EQ(w[1], c.w2) << c.neigung;
        // The ranges leave Wert3 and Wert4 unset, which is stored as -1. The pool's defaults stand
        // in for them even when a range was found.
        EXPECT_EQ(w[2], 6.5);
        EXPECT_EQ(w[3], 7.5);
    }
    EXPECT_EQ(Datenpool.Eindeckungswerte, defaults) << "the pool's defaults stay as loaded";

    TVubNeigungsBereich range;
    range.Wert3 = 3;
    auto back = As<TVubNeigungsBereich>(ReadOne(Stored(range)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->NeigungBis, 90.0);
    EXPECT_EQ(back->Wert3, 3.0);
    EXPECT_EQ(back->Wert4, -1.0);
}

TEST_F(PoolParts, OldRoofSystemPartDropsItsTexts)
{
    TVubDachsystemteil part;
    part.Name = QStringLiteral("Schneefang");
    QByteArray stored = Stored(part);
    // Class version 0 at the part's level, then three texts after the record.
    const int level = TVubDachsystemteil::StaticClass.Level();
    // The version bytes follow the class number (4), the format (1) and the level count (4), one
    // byte per level. The check makes sure that the byte overwritten next really is this class's
    // version.
    ASSERT_EQ(quint8(stored[4 + 1 + 4 + level]), 1);
    stored[4 + 1 + 4 + level] = 0;
    // An old record goes on with a count and that many texts, which are read and dropped.
    stored += Bytes().i32(3).str(QStringLiteral("a")).str(QStringLiteral("b")).str(QStringLiteral("c")).data();
    auto objects = ReadAll(stored + Stored(part));
    ASSERT_EQ(objects.size(), 2u) << LastStreamError.toStdString();
    auto* old = dynamic_cast<TVubDachsystemteil*>(objects[0].get());
    ASSERT_TRUE(old);
    EXPECT_EQ(old->Name, QStringLiteral("Schneefang"));
    EXPECT_TRUE(dynamic_cast<TVubDachsystemteil*>(objects[1].get())) << "the stream stays aligned";
    // Compared with a part that has itself been loaded and saved once, so both sides have been
    // through the same steps.
    EXPECT_EQ(Stored(*old), Resaved(part)) << "saved as class version 1";
}

TEST_F(PoolParts, RoofSystemPartBelongsToItsModel)
{
    auto* modell = MakeList(QStringLiteral("Modell"), {"Flachdach", "Steildach"});
    Datenpool.GlobaleVariantenlisten->Add(modell);
    Datenpool.Modell = modell;
    // The current model is Flachdach, the variant that the rule further down excludes.
    Datenpool.AktuellesModell = VariantOf(modell, 0);
    TVubDachsystemteil part;
    part.KombinationenErlaubt = false;
    EXPECT_TRUE(part.BelongsTo(QStringLiteral("eindeckung.pl2"))) << "without the model list";
    part.VariantLists = {modell};
    EXPECT_TRUE(part.BelongsTo(QStringLiteral("eindeckung.pl2"))) << "the current model is allowed";
    auto* it = new TVubExcludeItem;
    it->VariantList = modell;
    it->ExcludedVariants->Add(modell->Items(0));
    auto* rule = new TVubExcludeList;
    rule->Add(it);
    part.Ausschluesse->Add(rule);
    // Now the part is forbidden for the current model and does not belong to an ordinary file. The
    // file dachsystemteile.pl2 is exempt, whatever its folder, separators or case.
    EXPECT_FALSE(part.BelongsTo(QStringLiteral("/daten/Eindeckung.pl2")));
    EXPECT_TRUE(part.BelongsTo(QStringLiteral("C:\\Daten\\DachSystemTeile.PL2")));
    EXPECT_TRUE(part.BelongsTo(QStringLiteral("/daten/dachsystemteile.pl2")));
}

TEST_F(PoolParts, LeistungsPoolText)
{
    TVubLeistungsPool pool;
    // The column is ignored, so even -1 gives the fixed title.
    for (int i : {-1, 0, 3})
        EXPECT_EQ(pool.GetText(i), QStringLiteral("Leistungs Pool"));
}

} // namespace
