// Exchange lists and assignments: records and their references, the choice
// of variants from remembered choices and defaults, the rules applied to it,
// and the "#" markers of texts.
#include "DatapoolTestSupport.h"

#include "foundation/Crc32.h"

#include <cstring>

using namespace cadtest;
using namespace pooltest;

namespace {

// Sets up a small pool of four variant lists, three in the global group and one in the general
// group, and runs exchange records and choices against it. The stream tests save a record, load it
// into a second object and compare pointers, because a reference is written by name or index and
// has to lead back to the very same object of the pool. The choice tests pass a Leistung and a
// list of remembered choices to ApplyVariantChoice, then look at ChosenVariants, the selected
// flags and the choices that are left. References and rules are looked up in the shared Datenpool,
// so it has to be filled before a load or a choice.
class Austausch : public PoolFixture {
protected:
    // The base fixture comes first, then the groups are replaced by fresh ones. The names overlap
    // on purpose for the lookups: "Rund" is in Form and Kante, "Rot" in Farbe and Geteilt, so a
    // search by variant name alone can give another result than one by list and variant.
    void SetUp() override
    {
        PoolFixture::SetUp();
        Datenpool.GlobaleVariantenlisten = std::make_unique<TVubGroup>();
        Datenpool.AllgemeinVariantenlisten = std::make_unique<TVubGroup>();
        Datenpool.Austauschlisten = std::make_unique<TVubBase>();
        farbe = add(MakeList(QStringLiteral("Farbe"), {"Rot", "Grün", "Blau"}));
        form = add(MakeList(QStringLiteral("Form"), {"Eck", "Rund"}));
        kante = add(MakeList(QStringLiteral("Kante"), {"Rund", "Scharf"}));
        geteilt = MakeList(QStringLiteral("Geteilt"), {"Rot", "Weiß"});
        // Does not go through add(), which would put the list into the global group; the lookups
        // below depend on it being found after the global lists.
        Datenpool.AllgemeinVariantenlisten->Add(geteilt);
    }
    TVubVariantList* add(TVubVariantList* list)
    {
        Datenpool.GlobaleVariantenlisten->Add(list);
        return list;
    }
    // Builds a rule from positions: the triggers index into source, targetVariant into target. The
    // rule goes into the pool at once, and the order of the calls is the order in which rules
    // apply, so a later one can override an earlier one. A test that wants to own the rule has to
    // extract it first.
    TVubAustauschListe* rule(TVubVariantList* source, std::initializer_list<int> triggers, TVubVariantList* target,
                             int targetVariant)
    {
        auto* r = new TVubAustauschListe;
        r->Quellliste = source;
        for (int t : triggers)
            r->Quellvarianten->Add(VariantOf(source, t));
        r->Zielliste = target;
        r->Zielvariante = VariantOf(target, targetVariant);
        Datenpool.Austauschlisten->Add(r);
        return r;
    }
    // Gives the position of the selected variant, or -1 if there is none. The loop runs on after a
    // hit so that a second selected variant fails the test instead of staying unnoticed.
    static int selected(TVubVariantList* list)
    {
        int found = -1;
        for (int i = 0; i < list->Count(); ++i)
            if (VariantOf(list, i)->GetFlag(vbfSelected)) {
                EXPECT_EQ(found, -1) << "two selected";
                found = i;
            }
        return found;
    }

    // Borrowed pointers: SetUp hands each list to a group of the pool, so tests must not delete
    // them.
    TVubVariantList* farbe = nullptr;
    TVubVariantList* form = nullptr;
    TVubVariantList* kante = nullptr;
    TVubVariantList* geteilt = nullptr;
};

TEST_F(Austausch, ListRecordResolvesNamesAndDropsEmptyEntries)
{
    std::unique_ptr<TVubAustauschListe> r(rule(farbe, {0, 2}, form, 1));
    // rule() has already added the record to the pool. Taking it out leaves the unique_ptr as the
    // one owner; otherwise it would be deleted twice.
    Datenpool.Austauschlisten->Extract(r.get());
    r->Name = QStringLiteral("Farbe tauscht Form");
    // A loaded object counts as unmodified, so the original is reset too before its bytes are
    // compared with those of the reloaded record.
    r->ResetModifiedAll();
    const QByteArray bytes = Saved(*r);
    TVubAustauschListe back;
    ASSERT_EQ(LoadFrom(back, bytes), bytes.size());
    EXPECT_EQ(back.Name, r->Name);
    EXPECT_EQ(back.Quellliste, farbe);
    EXPECT_EQ(back.Zielliste, form);
    EXPECT_EQ(back.Zielvariante, VariantOf(form, 1));
    ASSERT_EQ(back.Quellvarianten->Count(), 2);
    EXPECT_EQ(back.Quellvarianten->Items(1), VariantOf(farbe, 2));
    EXPECT_EQ(Saved(back), bytes);

    // A source list of another name: the entries stay, empty; a resave drops them.
    farbe->Name = QStringLiteral("Farbton");
    TVubAustauschListe lost;
    ASSERT_EQ(LoadFrom(lost, bytes), bytes.size());
    EXPECT_EQ(lost.Quellliste, nullptr);
    EXPECT_EQ(lost.Quellvarianten->Count(), 2);
    EXPECT_EQ(lost.Quellvarianten->Items(0), nullptr);
    const QByteArray resaved = Saved(lost);
    // Two lost triggers at four bytes each make 2 * 4 = 8. The reference to the source list keeps
    // its place in the record although it resolved to nothing.
    EXPECT_EQ(resaved.size(), bytes.size() - 8);
    // Saving removes the empty entries from the object itself, not just from the stream, so
    // positions in Quellvarianten can shift through a save.
    EXPECT_EQ(lost.Quellvarianten->Count(), 0);

    // A list without a name is no reference; lent lists never resolve.
    form->Name.clear();
    TVubAustauschListe unnamed;
    unnamed.Zielliste = form;
    const QByteArray noName = Saved(unnamed);
    EXPECT_EQ(noName.mid(noName.size() - 16, 4), Int32(-1));
    form->Name = QStringLiteral("Form");
    geteilt->SetFlag(vbfShared, true);
    Datenpool.GlobaleVariantenlisten->Add(geteilt);
    TVubAustauschListe toShared;
    toShared.Quellliste = geteilt;
    const QByteArray sharedBytes = Saved(toShared);
    // Taken out again so that at teardown just one group holds the list. It is still in the
    // general group during the load, and yet the reference stays null.
    Datenpool.GlobaleVariantenlisten->Extract(geteilt);
    TVubAustauschListe none;
    ASSERT_EQ(LoadFrom(none, sharedBytes), sharedBytes.size());
    EXPECT_EQ(none.Quellliste, nullptr);
}

TEST_F(Austausch, GlobalRecordsOfBothVersions)
{
    TVubGlobalAustauschListe g;
    g.AusloeserVarianten->Add(VariantOf(form, 1));
    g.AusloeserVarianten->Add(VariantOf(geteilt, 1));
    g.ZielVarianten->Add(VariantOf(kante, 0));
    g.ResetModifiedAll();
    const QByteArray bytes = Saved(g);
    TVubGlobalAustauschListe back;
    ASSERT_EQ(LoadFrom(back, bytes), bytes.size());
    ASSERT_EQ(back.AusloeserVarianten->Count(), 2);
    EXPECT_EQ(back.AusloeserVarianten->Items(0), VariantOf(form, 1)) << "list name + variant name";
    EXPECT_EQ(back.AusloeserVarianten->Items(1), VariantOf(geteilt, 1)) << "the shared lists after the pool's";
    EXPECT_EQ(back.ZielVarianten->Items(0), VariantOf(kante, 0));
    EXPECT_EQ(Saved(back), bytes);
    EXPECT_EQ(form->Count(), 2) << "the variants are only borrowed";

    // Version 0 names the variant alone: the first "Rund" of the pool wins,
    // "Weiß" is found among the shared lists, an unknown name is dropped.
    TVubGlobalAustauschListe empty;
    // An empty record supplies a valid start. Its last eight bytes are the two zero counts, which
    // are cut off and replaced by entries in the old form.
    QByteArray old = Saved(empty);
    old.chop(8);
    old[5 + 4] = 0; // the class's own version byte
    old += Int32(3) + Int32(qint32(StringCRC32(QStringLiteral("Rund")))) +
           Int32(qint32(StringCRC32(QStringLiteral("Weiß")))) + Int32(qint32(StringCRC32(QStringLiteral("Gibt's nicht"))));
    old += Int32(0);
    TVubGlobalAustauschListe v0;
    ASSERT_EQ(LoadFrom(v0, old), old.size());
    // Three names were written and two come back: the unknown one leaves no empty entry here,
    // unlike a lost trigger of a list record.
    ASSERT_EQ(v0.AusloeserVarianten->Count(), 2);
    // Kante has a "Rund" as well, but Form was added to the pool before it.
    EXPECT_EQ(v0.AusloeserVarianten->Items(0), VariantOf(form, 1));
    EXPECT_EQ(v0.AusloeserVarianten->Items(1), VariantOf(geteilt, 1));
}

TEST_F(Austausch, AssignmentsReferToTheLoadersIndexAndNeverFree)
{
    auto a = std::make_unique<TVubLeistung>();
    auto b = std::make_unique<TVubLeistung>();
    // The stream holds positions in this index, so it has to be filled before saving and loading.
    // It keeps raw pointers; a and b stay with their unique_ptrs.
    Datenpool.Zuordnungsindex = {a.get(), b.get()};
    TVubZuordnung z;
    z.Kennung = 42;
    // b goes in before a, so the positions written are 1 and 0. This shows that the order of the
    // assignment survives, not that of the index.
    z.Add(b.get());
    z.Add(a.get());
    const QByteArray bytes = Saved(z);
    {
        TVubZuordnung back;
        ASSERT_EQ(LoadFrom(back, bytes), bytes.size());
        EXPECT_EQ(back.Kennung, 42);
        ASSERT_EQ(back.Count(), 2);
        EXPECT_EQ(back.Items(0), b.get());
        EXPECT_EQ(Saved(back), bytes);
        std::unique_ptr<TVubBase> copy(back.Clone());
        EXPECT_EQ(copy->Items(1), a.get()) << "the copy refers to the same Leistungen";
        // Even the call that frees children elsewhere may only empty an assignment; a and b would
        // otherwise be deleted a second time by their unique_ptrs.
        back.FreeChildren();
        EXPECT_EQ(back.Count(), 0);
    }
    // Indexes outside the list are skipped.
    QByteArray outside = bytes;
    // Cuts off the count and two positions, 3 * 4 = 12 bytes. Of the new positions -1, 1 and 2
    // only 1 lies within an index of two entries, so b alone remains.
    outside.chop(12);
    outside += Int32(3) + Int32(-1) + Int32(1) + Int32(2);
    TVubZuordnung skipped;
    ASSERT_EQ(LoadFrom(skipped, outside), outside.size());
    ASSERT_EQ(skipped.Count(), 1);
    EXPECT_EQ(skipped.Items(0), b.get());
    z.Clear();
    skipped.Clear();
    EXPECT_EQ(a->Name, b->Name) << "both still alive (ASan checks the rest)";
}

TEST_F(Austausch, ChoiceFromRememberedNamesDefaultsAndPresets)
{
    TVubLeistung l;
    l.VariantLists = {farbe, form};
    struct Case {
        const char* what;
        TVariantChoices choices;
        int standardFarbe; // -1: none
        bool result;
        // Position in Farbe, looked at only when result is true.
        int farbeChosen;
    };
    // "Lila" is no variant of Farbe. With "Grün" behind it the second name is used, position 1;
    // alone it fails, and the default "Rot" at 0 does not step in. An entry without names does
    // fall back to the default, here "Blau" at 2.
    const Case cases[] = {
        {"remembered name", {{QStringLiteral("Farbe"), {QStringLiteral("Blau")}}}, -1, true, 2},
        {"first unknown name, second known", {{QStringLiteral("Farbe"), {QStringLiteral("Lila"), QStringLiteral("Grün")}}}, -1, true, 1},
        {"no allowed name", {{QStringLiteral("Farbe"), {QStringLiteral("Lila")}}}, 0, false, -1},
        {"empty names: the default", {{QStringLiteral("Farbe"), {}}}, 2, true, 2},
        {"no entry, two allowed, no default", {}, -1, false, -1},
    };
    // No case remembers anything for Form, so its default "Eck" has to settle the second list;
    // without it Form would have two allowed variants and nothing to decide between them.
    VariantOf(form, 0)->SetFlag(vbfStandard, true);
    for (const Case& c : cases) {
        // Writes the flag on each variant, which also clears the default of the case before; -1
        // matches no position and leaves none.
        for (int i = 0; i < farbe->Count(); ++i)
            VariantOf(farbe, i)->SetFlag(vbfStandard, i == c.standardFarbe);
        // A working copy, because ApplyVariantChoice takes the choices by reference and can remove
        // entries when rules fire.
        TVariantChoices choices = c.choices;
        EXPECT_EQ(ApplyVariantChoice(l, choices), c.result) << c.what;
        EXPECT_EQ(l.WorkingLists, l.VariantLists) << c.what;
        if (c.result) {
            ASSERT_EQ(l.ChosenVariants.size(), 2) << c.what;
            EXPECT_EQ(l.ChosenVariants[0], VariantOf(farbe, c.farbeChosen)) << c.what;
            EXPECT_EQ(l.ChosenVariants[1], VariantOf(form, 0)) << c.what;
        }
    }

    // A preset wins over the remembered names; an unknown preset leaves an empty entry.
    farbe->SetFlag(TVubVariantListFlag::Preset, true);
    farbe->PresetVariantGUID = VariantOf(farbe, 1)->GUID;
    TVariantChoices choices{{QStringLiteral("Farbe"), {QStringLiteral("Blau")}}};
    ASSERT_TRUE(ApplyVariantChoice(l, choices));
    EXPECT_EQ(l.ChosenVariants[0], VariantOf(farbe, 1));
    CreateGUIDCompat(farbe->PresetVariantGUID);
    // The result is true although the new GUID matches no variant, so a caller has to expect null
    // in ChosenVariants even after success.
    ASSERT_TRUE(ApplyVariantChoice(l, choices));
    EXPECT_EQ(l.ChosenVariants[0], nullptr);

    // A list of the shared files is remembered under "*|" and its name, or its bare name.
    farbe->SetFlag(TVubVariantListFlag::Preset, false);
    farbe->SetFlag(vbfShared, true);
    EXPECT_EQ(VariantListKey(farbe), QStringLiteral("*|Farbe"));
    // Both spellings are present and the bare one stands first. The key with "*|" is still
    // preferred, hence index 1 and "Grün" instead of "Rot".
    TVariantChoices both{{QStringLiteral("Farbe"), {QStringLiteral("Rot")}}, {QStringLiteral("*|Farbe"), {QStringLiteral("Grün")}}};
    EXPECT_EQ(IndexOfVariantListKey(both, farbe), 1);
    ASSERT_TRUE(ApplyVariantChoice(l, both));
    EXPECT_EQ(l.ChosenVariants[0], VariantOf(farbe, 1));
}

TEST_F(Austausch, DefaultIsTakenEvenWhenNotAllowed)
{
    TVubLeistung l;
    l.VariantLists = {farbe};
    l.KombinationenErlaubt = false; // the exclusion lists forbid
    VariantOf(farbe, 2)->SetFlag(vbfStandard, true);
    auto* ausschluss = new TVubExcludeList;
    ausschluss->Name = QStringLiteral("verboten");
    auto* item = new TVubExcludeItem;
    item->VariantList = farbe;
    // The rule consists of this one item, so it forbids "Blau" without any other choice having to
    // be made first.
    item->ExcludedVariants->Add(VariantOf(farbe, 2));
    ausschluss->Add(item);
    l.Ausschluesse->Add(ausschluss);
    ASSERT_FALSE(l.IsVariantAllowed(VariantOf(farbe, 2))) << "the fixture forbids Blau";
    TVariantChoices none;
    ASSERT_TRUE(ApplyVariantChoice(l, none));
    EXPECT_EQ(l.ChosenVariants[0], VariantOf(farbe, 2));
    // A remembered but forbidden name fails.
    TVariantChoices remembered{{QStringLiteral("Farbe"), {QStringLiteral("Blau")}}};
    // "Blau" is still the default here, but a remembered name that cannot be used ends the choice
    // without trying the default that was accepted above.
    EXPECT_FALSE(ApplyVariantChoice(l, remembered));
}

TEST_F(Austausch, RulesSelectTheirTargetAndPruneTheChoices)
{
    // The choice will be "Rot", position 0. It fires the first two rules, so Form gets "Eck" and
    // then "Rund"; the third waits for "Blau".
    rule(farbe, {0}, form, 0);
    rule(farbe, {0, 1}, form, 1); // the later rule wins
    rule(farbe, {2}, kante, 1);   // not triggered
    auto* global = new TVubGlobalAustauschListe;
    global->AusloeserVarianten->Add(VariantOf(farbe, 0));
    global->ZielVarianten->Add(VariantOf(kante, 0)); // "Rund": also in Form
    Datenpool.Austauschlisten->Add(global);

    TVubLeistung l;
    l.VariantLists = {farbe};
    // Form is listed twice to show that both entries are removed, not just the first one found.
    TVariantChoices choices{{QStringLiteral("Farbe"), {QStringLiteral("Rot")}},
                            {QStringLiteral("Form"), {QStringLiteral("Eck")}},
                            {QStringLiteral("*|Form"), {QStringLiteral("Eck")}},
                            {QStringLiteral("Form"), {QStringLiteral("Eck")}},
                            {QStringLiteral("Kante"), {QStringLiteral("Scharf")}}};
    // "Scharf" starts out selected, so the rule has to clear it when it selects "Rund"; selected()
    // would otherwise report two.
    VariantOf(kante, 1)->SetFlag(vbfSelected, true);
    ASSERT_TRUE(ApplyVariantChoice(l, choices));
    // The global rule ran last and selected "Rund" in every list of the pool that has it.
    EXPECT_EQ(selected(form), 1);
    EXPECT_EQ(selected(kante), 0);
    EXPECT_EQ(selected(geteilt), -1);
    // Five entries less the two for Form. The entry for Kante stays although the global rule
    // changed the selection there, so pruning comes from the list rules alone.
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[0].Key, QStringLiteral("Farbe"));
    EXPECT_EQ(choices[1].Key, QStringLiteral("*|Form")) << "a key of another kind stays";
    EXPECT_EQ(choices[2].Key, QStringLiteral("Kante"));

    // A rule without a target does nothing.
    auto* incomplete = rule(farbe, {1}, kante, 1);
    incomplete->Zielvariante = nullptr;
    VariantOf(kante, 0)->SetFlag(vbfSelected, true);
    ApplyExchangeList(incomplete, VariantOf(farbe, 1), choices);
    EXPECT_EQ(selected(kante), 0);
    // Nothing to compare afterwards: the call just has to return with a null variant.
    ApplyExchangeList(incomplete, nullptr, choices);
}

TEST_F(Austausch, HashMarkers)
{
    // "##" is a pair and no marker, so "###X" still yields X from its third sign. A name ends at a
    // blank, a tab, a line break, "/", ";", "," or the next "#". A lone "#" gives an empty name.
    // Repeated names are kept once, regardless of case and in their first spelling, which also
    // holds for the empty one.
    const struct {
        const char* text;
        QStringList names;
    } cases[] = {
        {"ohne", {}},
        {"##Wort und #Farbe", {QStringLiteral("Farbe")}},
        {"am Ende #", {QString()}},
        {"# und # noch", {QString()}},
        {"#Farbe/#Form;#Farbe,#FARBE", {QStringLiteral("Farbe"), QStringLiteral("Form")}},
        {"#A#B\t#C\r\n#D", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}},
        {"###X", {QStringLiteral("X")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CollectHashMarkers(QString::fromUtf8(c.text)), c.names) << c.text;
}

} // namespace
