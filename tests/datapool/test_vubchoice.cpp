// The choice of variants: the order of the choice, combination numbers and
// their limits, the exclusion rules in both modes with price rules, "°"
// lists and the model, variant codes and article numbers.
#include "DatapoolTestSupport.h"

#include <limits>

using namespace cadtest;
using namespace pooltest;

namespace {

// Takes one TVubLeistung with lists of 2, 3 and 4 variants and checks that picking variants,
// setting a combination number and setting a code all lead to the same kind of result in
// ChosenVariants. That list runs parallel to WorkingLists, the order in which lists are worked
// through, while the number takes its place values from VariantLists. Exclusion rules narrow the
// choice through IsVariantAllowed, and KombinationenErlaubt decides whether a rule describes what
// is forbidden or what is permitted. Codes and article numbers are then read from the chosen
// variants. Each test starts from a fresh set of lists, so it may change flags and rules freely.
class Choice : public PoolFixture {
protected:
    // Form has codes of one and of two characters, so that splitting a code cannot rely on a fixed
    // width. WorkingLists is filled here because most tests choose directly, without the calls of
    // the dialog that would build it up.
    void SetUp() override
    {
        PoolFixture::SetUp();
        Datenpool.GlobaleVariantenlisten = std::make_unique<TVubGroup>();
        a = add(MakeList(QStringLiteral("Farbe"), {"Rot", "Grün"}), {"R", "G"});
        b = add(MakeList(QStringLiteral("Form"), {"Eck", "Rund", "Oval"}), {"E", "RU", "O"});
        c = add(MakeList(QStringLiteral("Größe"), {"S", "M", "L", "XL"}), {"1", "2", "3", "4"});
        l.Name = QStringLiteral("Ziegel");
        l.VariantLists = {a, b, c};
        l.WorkingLists = l.VariantLists;
    }
    // Codes are matched to variants by position, so there must not be more codes than variants.
    // DefaultCode appears in article numbers for a list in which nothing is chosen.
    TVubVariantList* add(TVubVariantList* list, std::initializer_list<const char*> codes)
    {
        int i = 0;
        for (const char* code : codes)
            VariantOf(list, i++)->Code = QString::fromUtf8(code);
        list->DefaultCode = QStringLiteral("00");
        Datenpool.GlobaleVariantenlisten->Add(list);
        return list;
    }
    TVubExcludeItem* item(TVubVariantList* list, std::initializer_list<int> variants)
    {
        auto* it = new TVubExcludeItem;
        it->VariantList = list;
        for (int v : variants)
            it->ExcludedVariants->Add(list->Items(v));
        return it;
    }
    // The items of one rule work together: it concerns the combination of all of them. The name
    // matters too: "5€" makes a price rule, and a leading "°" a list that restricts nothing.
    TVubExcludeList* rule(const QString& name, std::initializer_list<TVubExcludeItem*> items)
    {
        auto* g = new TVubExcludeList;
        g->Name = name;
        for (TVubExcludeItem* it : items)
            g->Add(it);
        l.Ausschluesse->Add(g);
        return g;
    }
    TVubVariant* v(TVubVariantList* list, int index) { return VariantOf(list, index); }

    TVubVariantList* a = nullptr;
    TVubVariantList* b = nullptr;
    TVubVariantList* c = nullptr;
    TVubLeistung l;
};

TEST_F(Choice, CombinationNumbersAreMixedRadix)
{
    // 2 * 3 * 4 = 24, so the valid numbers run from 0 to 23.
    EXPECT_EQ(l.GetKombinationsanzahl(), 24);
    l.SelectVariant(v(a, 1));
    l.SelectVariant(v(b, 2));
    EXPECT_EQ(l.GetVariantenindex(), -1) << "incomplete";
    l.SelectVariant(v(c, 0));
    // The last list counts fastest, so the place values are 12, 4 and 1: 1 * 12 + 2 * 4 + 0 = 20.
    EXPECT_EQ(l.GetVariantenindex(), 20);

    l.ResetVarianten();
    EXPECT_TRUE(l.ChosenVariants.isEmpty());
    l.SetVariantenindex(20);
    EXPECT_EQ(l.ChosenVariants, (QList<TVubVariant*>{v(a, 1), v(b, 2), v(c, 0)}));
    for (qint64 n : {0, 1, 5, 13, 23}) {
        l.SetVariantenindex(n);
        EXPECT_EQ(l.GetVariantenindex(), n);
    }
    try {
        l.SetVariantenindex(24);
        ADD_FAILURE();
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("List index (24) out of bounds"));
    }
    // The choice of number 23 from the loop is gone: a number out of range leaves nothing chosen.
    EXPECT_TRUE(l.ChosenVariants.isEmpty());
    // Unlike -1, which asks for the first allowed combination, other negative numbers are errors.
    EXPECT_THROW(l.SetVariantenindex(-2), EListError);
}

TEST_F(Choice, ChoosingAnEarlierListDropsTheLaterChoices)
{
    l.SetVariantenindex(23);
    // The variant belongs to the first list, so the choices for Form and Größe fall away even
    // though nothing forbids them.
    l.SelectVariant(v(a, 0));
    EXPECT_EQ(l.ChosenVariants, QList<TVubVariant*>{v(a, 0)});
    l.SelectVariant(v(b, 1));
    l.SelectVariant(v(c, 1));
    // Choosing a chosen variant again drops what follows it.
    l.SelectVariant(v(b, 1));
    EXPECT_EQ(l.ChosenVariants, (QList<TVubVariant*>{v(a, 0), v(b, 1)}));
    l.SelectVariant(v(b, 0));
    EXPECT_EQ(l.ChosenVariants, (QList<TVubVariant*>{v(a, 0), v(b, 0)}));
}

TEST_F(Choice, UncodedListKeepsItsChoice)
{
    c->SetFlag(TVubVariantListFlag::Coded, false);
    l.SetVariantenindex(0);
    l.SelectVariant(v(c, 3));
    l.SetVariantenindex(5);
    // 5 is 0 * 12 + 1 * 4 + 1, which would set Größe to "M". As that list is uncoded, the "XL"
    // chosen before stays; once it is coded again, the same number does set "M".
    EXPECT_EQ(l.ChosenVariants, (QList<TVubVariant*>{v(a, 0), v(b, 1), v(c, 3)}));
    // A coded list does not.
    c->SetFlag(TVubVariantListFlag::Coded, true);
    l.SetVariantenindex(5);
    EXPECT_EQ(l.ChosenVariants.last(), v(c, 1));
}

TEST_F(Choice, TooManyCombinationsRaise)
{
    TVubLeistung big;
    std::vector<std::unique_ptr<TVubVariantList>> lists;
    auto fill = [&](int n) {
        // The pointers in big are dropped before the lists they point to are destroyed, so the
        // order of these three lines matters.
        big.ResetVarianten();
        big.VariantLists.clear();
        lists.clear();
        for (int i = 0; i < n; ++i) {
            lists.emplace_back(MakeList(QStringLiteral("L"), {"a", "b"}));
            big.VariantLists.append(lists.back().get());
        }
    };
    fill(62);
    EXPECT_EQ(big.GetKombinationsanzahl(), qint64(1) << 62);
    big.SetVariantenindex((qint64(1) << 62) - 1);
    EXPECT_EQ(big.GetVariantenindex(), (qint64(1) << 62) - 1);
    // 63 lists: the numbers up to the largest 64-bit one, which the count
    // then stays at.
    fill(63);
    // 2 to the power of 63 is one more than qint64 can hold, so the count stops one short of the
    // true value while the numbers themselves still fit.
    EXPECT_EQ(big.GetKombinationsanzahl(), std::numeric_limits<qint64>::max());
    // A number above 2 to the power of 62 needs the place value of the very first list, where an
    // overflow would show first.
    big.SetVariantenindex((qint64(1) << 62) + 5);
    EXPECT_EQ(big.GetVariantenindex(), (qint64(1) << 62) + 5);
    const QString text = QStringLiteral("Die maximal mögliche Anzahl an Variantenkombinationen wird überschritten (9223372036854775807)");
    for (int n : {64, 70}) {
        fill(n);
        try {
            big.GetKombinationsanzahl();
            ADD_FAILURE() << n;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), text) << n;
        }
    }
}

TEST_F(Choice, ForbiddenCombinations)
{
    l.KombinationenErlaubt = false;
    rule(QStringLiteral("Verbot"), {item(a, {0}), item(b, {1})});
    rule(QStringLiteral("5€"), {item(a, {0}), item(b, {0})});
    // Nothing is chosen in Farbe yet, so the forbidden pair is not complete. Choosing "Rot"
    // completes it, and changing to "Grün" lifts the ban again.
    EXPECT_TRUE(l.IsVariantAllowed(v(b, 1)));
    l.SelectVariant(v(a, 0));
    EXPECT_FALSE(l.IsVariantAllowed(v(b, 1)));
    EXPECT_TRUE(l.IsVariantAllowed(v(b, 0))) << "a price rule never forbids";
    EXPECT_TRUE(l.IsVariantAllowed(v(a, 0)));
    EXPECT_FALSE(l.IsVariantAllowed(nullptr));
    l.SelectVariant(v(a, 1));
    EXPECT_TRUE(l.IsVariantAllowed(v(b, 1)));
}

TEST_F(Choice, AllowedCombinations)
{
    ASSERT_TRUE(l.KombinationenErlaubt);
    // In this mode each rule is a permitted combination: "Rot" goes with "Eck" or "Rund", "Grün"
    // with "Oval".
    rule(QStringLiteral("Erlaubt"), {item(a, {0}), item(b, {0, 1})});
    rule(QStringLiteral("Auch"), {item(a, {1}), item(b, {2})});
    rule(QStringLiteral("° Hinweis"), {item(c, {0})});
    // Größe is named only by a "°" list: all its variants are allowed.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(l.IsVariantAllowed(v(c, i)));
    EXPECT_TRUE(l.IsVariantAllowed(v(b, 2)));
    l.SelectVariant(v(a, 0));
    EXPECT_TRUE(l.IsVariantAllowed(v(b, 0)));
    EXPECT_TRUE(l.IsVariantAllowed(v(b, 1)));
    EXPECT_FALSE(l.IsVariantAllowed(v(b, 2))) << "Rot conflicts with the only rule naming Oval";
    l.SelectVariant(v(a, 1));
    // "Eck" is named only by the rule that needs "Rot", so it drops out once "Grün" is chosen.
    EXPECT_FALSE(l.IsVariantAllowed(v(b, 0)));
    EXPECT_TRUE(l.IsVariantAllowed(v(b, 2)));

    // A price rule prices a choice and restricts nothing: the variant it
    // names and the others stay allowed.
    rule(QStringLiteral("3€"), {item(c, {1})});
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(l.IsVariantAllowed(v(c, i)));
    // Beside a list that restricts, it allows nothing by itself.
    rule(QStringLiteral("4€"), {item(b, {2})});
    l.SelectVariant(v(a, 0));
    EXPECT_FALSE(l.IsVariantAllowed(v(b, 2)));
}

TEST_F(Choice, OnlyTheCurrentModelIsAllowed)
{
    auto* modell = MakeList(QStringLiteral("Modell"), {"AktuellesModell", "Anderes"});
    Datenpool.GlobaleVariantenlisten->Add(modell);
    // The check needs both the list of models and the current one. No exclusion rule exists in
    // this test, so the refusal below comes from the model alone, and it holds in both modes.
    Datenpool.Modell = modell;
    Datenpool.AktuellesModell = v(modell, 0);
    l.VariantLists.append(modell);
    EXPECT_TRUE(l.IsVariantAllowed(v(modell, 0)));
    EXPECT_FALSE(l.IsVariantAllowed(v(modell, 1)));
    l.KombinationenErlaubt = false;
    EXPECT_FALSE(l.IsVariantAllowed(v(modell, 1)));
}

TEST_F(Choice, FirstAllowedCombinationForIndexMinusOne)
{
    l.KombinationenErlaubt = false;
    rule(QStringLiteral("Verbot"), {item(a, {0}), item(b, {0})});
    rule(QStringLiteral("Verbot2"), {item(a, {0}), item(b, {1}), item(c, {0, 1, 2})});
    // Rot+Eck is out, Rot+Rund needs XL: number 0*12 + 1*4 + 3 = 7.
    l.SetVariantenindex(-1);
    EXPECT_EQ(l.GetVariantenindex(), 7);
    EXPECT_EQ(l.ChosenVariants, (QList<TVubVariant*>{v(a, 0), v(b, 1), v(c, 3)}));
    // A rule with a single item forbids its variants in every combination. With all of Größe gone
    // no combination is left, which raises an error instead of giving an empty choice.
    rule(QStringLiteral("Alles"), {item(c, {0, 1, 2, 3})});
    EXPECT_THROW(l.SetVariantenindex(-1), EListError);
}

TEST_F(Choice, VariantCodes)
{
    l.SelectVariant(v(a, 1));
    l.SelectVariant(v(b, 1));
    EXPECT_EQ(l.GetVariantencode(), QString()) << "partial choice";
    l.SelectVariant(v(c, 2));
    EXPECT_EQ(l.GetVariantencode(), QStringLiteral("GRU3"));
    b->SetFlag(TVubVariantListFlag::Coded, false);
    EXPECT_EQ(l.GetVariantencode(), QStringLiteral("G3"));

    // Coded lists first, then the uncoded ones with their first allowed variant.
    l.SetVariantencode(QStringLiteral("G3"));
    // Setting a code rearranges WorkingLists: "G" and "3" are read for a and c, then b follows
    // without a code and takes "Eck".
    EXPECT_EQ(l.WorkingLists, (QList<TVubVariantList*>{a, c, b}));
    EXPECT_EQ(l.ChosenVariants, (QList<TVubVariant*>{v(a, 1), v(c, 2), v(b, 0)}));
    EXPECT_EQ(l.GetVariantencode(), QStringLiteral("G3"));
    // The number still follows VariantLists, not the new working order, so Form keeps its place
    // value of 4 and the result is 14.
    EXPECT_EQ(l.GetVariantenindex(), 1 * 12 + 0 * 4 + 2);
}

TEST_F(Choice, NumberInAnotherWorkingOrderChoosesEveryList)
{
    // The dialog may take the lists in another order.
    l.WorkingLists = {b, a, c};
    l.SetVariantenindex(1 * 12 + 2 * 4 + 1);
    // The choices stand in working order, but 21 was split by the order of VariantLists: 1 for
    // Farbe, 2 for Form, 1 for Größe.
    EXPECT_EQ(l.ChosenVariants, (QList<TVubVariant*>{v(b, 2), v(a, 1), v(c, 1)}));
    EXPECT_EQ(l.GetVariantenindex(), 21);
}

TEST_F(Choice, MisfitCodeNamesTheChoiceSoFar)
{
    try {
        // "R" fits "Rot", but no code of Form fits the rest, so the message quotes "XY" and the
        // setting stops there. The part already chosen is kept.
        l.SetVariantencode(QStringLiteral("RXY7"));
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Leistung/Artikel Ziegel kann den Variantencode RXY7 nicht einstellen\r\n"
                                              "Farbe : Rot (R)\r\nForm : ?? (XY)"));
    }
    EXPECT_EQ(l.ChosenVariants, QList<TVubVariant*>{v(a, 0)});
    // An uncoded list without an allowed variant.
    c->SetFlag(TVubVariantListFlag::Coded, false);
    l.KombinationenErlaubt = false;
    rule(QStringLiteral("Alles"), {item(c, {0, 1, 2, 3})});
    try {
        // "RE" itself can be read completely; the failure comes from Größe, which needs an allowed
        // variant without a code and has none. This message lists no choices.
        l.SetVariantencode(QStringLiteral("RE"));
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Leistung/Artikel Ziegel kann den Variantencode RE nicht einstellen"));
    }
}

TEST_F(Choice, WorkingListsOfTheDialog)
{
    // Starts empty to show that FillVariantItems adds each list it is asked about, in the order of
    // the calls.
    l.WorkingLists.clear();
    TVubLeistung::VariantItems allowed, other;
    l.KombinationenErlaubt = false;
    rule(QStringLiteral("Verbot"), {item(a, {0}), item(b, {1})});
    EXPECT_TRUE(l.FillVariantItems(a, allowed, &other, true));
    EXPECT_EQ(allowed.Names, (QStringList{QStringLiteral("Rot"), QStringLiteral("Grün")}));
    // Two variants are allowed, and the later one is remembered.
    EXPECT_EQ(l.LetzteErlaubteVariante, v(a, 1));
    l.SelectVariant(v(a, 0));
    EXPECT_TRUE(l.FillVariantItems(b, allowed, &other, true));
    EXPECT_EQ(allowed.Names, (QStringList{QStringLiteral("Eck"), QStringLiteral("Oval")}));
    EXPECT_EQ(other.Names, QStringList{QStringLiteral("Rund")});
    EXPECT_EQ(l.WorkingLists, (QList<TVubVariantList*>{a, b}));
    QStringList open;
    l.FillOpenVariantLists(open);
    // Open are the lists of the Leistung that are not among the working lists yet.
    EXPECT_EQ(open, QStringList{QStringLiteral("Größe")});
    EXPECT_EQ(l.FindVariantListByName(QStringLiteral("Form")), b);
    EXPECT_EQ(l.FindVariantListByName(QStringLiteral("form")), nullptr);

    l.SelectVariant(v(b, 0));
    EXPECT_THROW(l.TruncateWorkingLists(2, a), Exception);
    // Cuts the working lists to one entry and checks that c is not in what remains; c itself is
    // not added. The choice is shortened along with them.
    l.TruncateWorkingLists(1, c);
    EXPECT_EQ(l.WorkingLists, QList<TVubVariantList*>{a});
    EXPECT_EQ(l.ChosenVariants, QList<TVubVariant*>{v(a, 0)});
    try {
        l.TruncateWorkingLists(1, a);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Kann keine Variantenliste doppelt verwenden!"));
    }

    // Nothing allowed: every variant is offered.
    rule(QStringLiteral("Alles"), {item(c, {0, 1, 2, 3})});
    // The result false tells that nothing was allowed, although the names are filled in. The list
    // for the others may be null.
    EXPECT_FALSE(l.FillVariantItems(c, allowed, nullptr, false));
    EXPECT_EQ(allowed.Names.size(), 4);
}

TEST_F(Choice, ArticleNumberFromTheCodes)
{
    EXPECT_EQ(l.GetHAN(), QString()) << "no calculation record";
    // Each "$" name is replaced by the code chosen in the list of that name, regardless of case,
    // so "$größe" finds Größe. Lists without a choice give their default code "00".
    l.GetKalk()->SetName(QStringLiteral("Z-$FARBE-$FORM-$größe"));
    l.SelectVariant(v(a, 1));
    EXPECT_EQ(l.GetHAN(), QStringLiteral("Z-G-00-00"));
    // The number formed from the record's name goes into the template as $LeistungsArtikelCode,
    // and the template can use list names as well.
    Datenpool.ArtikelnummerVorlage = QStringLiteral("HB/$LeistungsArtikelCode/$FARBE");
    EXPECT_EQ(l.GetHAN(), QStringLiteral("HB/Z-G-00-00/G"));
    // A leading "#" leaves the template out and is itself dropped, so the result is "ZRU" without
    // "HB/".
    l.GetKalk()->SetName(QStringLiteral("#Z$FORM"));
    l.SelectVariant(v(b, 1));
    EXPECT_EQ(l.GetHAN(), QStringLiteral("ZRU"));
}

} // namespace
