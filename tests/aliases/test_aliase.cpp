// Roof-location aliases: which name is shown, changes of the user's store
// and their cascade into the project, names inside area names, the table a
// project carries, what a read project may bring in, and the "Dachort" menu.
#include "cad/CadTestSupport.h"

#include "cad/dachortaliase.h"
#include "foundation/GuidCompat.h"
#include "foundation/SettingsStore.h"

using namespace cadtest;

namespace {

// The alias functions find the table of the fixture's project without being handed it, so a test
// changes that table and then simply asks for a display name. The store and the two dialog hooks
// are global.
class Aliase : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        AliasInputQueryHook = nullptr;
        DachortAliasVerwaltenHook = nullptr;
    }
    void TearDown() override
    {
        // The hooks outlive a test, while the lambdas put into them capture test locals by
        // reference. Left set, a later call would write into dead variables.
        AliasInputQueryHook = nullptr;
        DachortAliasVerwaltenHook = nullptr;
        CadFixture::TearDown();
    }
    // The settings key of a location and one of its values.
    static QString pfad(const QString& key) { return DachortaliaseKey() + QLatin1Char('\\') + key; }
    // A value that does not exist comes back as an empty optional. The tests tell this apart from
    // a stored empty string, which is how "Standard" records that no default is chosen.
    static std::optional<SettingsValue> wert(const QString& key, const char* name)
    {
        return CurrentUserSettings().Value(pfad(key), QLatin1String(name));
    }
    // Points at the project's own table, not a copy: a row changed through it counts in the next
    // name lookup.
    TDachortAliasZuordnung* projektTabelle() { return projekt.projekt.GetDachortAliase(); }

    // The member initialisers run in the constructor, before SetUp and before projekt is built, so
    // the keys may depend only on the kind and sub-kind passed in.
    const QString dach = GetDachortKey({htDachflaechen, dftStandard});
    const QString traufe = GetDachortKey({htDachkanten, ktTraufe});
    FixtureProjekt projekt;
};

TEST_F(Aliase, ProjectRowBeforeTheUsersDefault)
{
    AddAlias(dach, "Dachflaeche", "Hauptdach", "");
    SetStandardAlias(dach, "Hauptdach");
    // Choosing the default has also put a row into the project. Clearing the table leaves the
    // user's default as the only source for the next two lookups.
    projektTabelle()->Clear();
    EXPECT_EQ(GetDachflaechenTypAnzeigename(dftStandard, false), "Hauptdach");
    EXPECT_EQ(GetDachflaechenTypAnzeigename(dftStandard, true), "Hauptdach") << "no plural: the alias";

    projektTabelle()->SetAlias(dach, "Nebendach", "Nebendaecher");
    EXPECT_EQ(GetDachflaechenTypAnzeigename(dftStandard, true), "Nebendaecher");
    // Setting an empty alias keeps the row instead of deleting it. A missing row falls through to
    // the user's default, an empty one stops the search.
    projektTabelle()->SetAlias(dach, "", "");
    EXPECT_EQ(GetDachflaechenTypAnzeigename(dftStandard, false), QStringLiteral("Dachfläche"))
        << "an empty project row is the built-in name, the user's default notwithstanding";

    // Back to the original: the user's default goes, the project row is empty.
    projektTabelle()->Clear();
    // The empty name is accepted although it is in no list of names. It clears the default and
    // also creates the project row again, at index 0 because the table was just emptied.
    SetStandardAlias(dach, "");
    EXPECT_EQ(GetVorratEintrag(dach, false, "")->Standard, "");
    ASSERT_EQ(projektTabelle()->IndexOf(dach), 0);
    EXPECT_EQ(projektTabelle()->GetAlias(0), "");
    EXPECT_EQ(GetDachflaechenTypAnzeigename(dftStandard, false), QStringLiteral("Dachfläche"));
    // The cleared default stays in the settings as an empty string; the value is not removed.
    EXPECT_EQ(wert(dach, "Standard"), SettingsValue(QString()));
}

// The edge gets its alias through the user's default, the roof point and the wall only through
// project rows. A project name therefore shows even when the user's store has never heard of it.
TEST_F(Aliase, DisplayNamesOfEveryKind)
{
    AddAlias(traufe, "Traufe", "Traufblech", "Traufbleche");
    SetStandardAlias(traufe, "Traufblech");
    const QString first = GetDachortKey({htDachpunkte, 5});
    const QString wand = GetDachortKey({htWandflaechen, 1});
    projektTabelle()->SetAlias(first, "Firstpunkt", "");
    projektTabelle()->SetAlias(wand, "Giebel", "Giebelwaende");
    EXPECT_EQ(GetKantentypAnzeigename(ktTraufe), "Traufblech");
    EXPECT_EQ(GetKantentypAnzeigenamePlural(ktTraufe), "Traufbleche");
    EXPECT_EQ(GetDachpunktTypAnzeigename(TDachPunktTyp(5)), "Firstpunkt");
    // The row's plural is empty, so the singular alias is repeated, not the built-in plural.
    EXPECT_EQ(GetDachpunktTypAnzeigenamePlural(TDachPunktTyp(5)), "Firstpunkt");
    EXPECT_EQ(GetWandflaechenTypAnzeigename(TWandFlaechenTyp(1), true), "Giebelwaende");
    EXPECT_EQ(GetDachortAnzeigenameFromGUID(GetMengenTypGUID({htDachkanten, ktTraufe})), "Traufblech");
    // Kinds with neither a row nor a default keep their built-in names, even when a neighbouring
    // sub-kind has an alias.
    EXPECT_EQ(GetKantentypAnzeigename(ktFirst), GetKantentypName(ktFirst));
    EXPECT_EQ(GetDachpunktTypAnzeigename(TDachPunktTyp(6)), GetDachpunktTypName(TDachPunktTyp(6)));
}

TEST_F(Aliase, StoreChangesAreWrittenAtOnce)
{
    // Five calls leave two names. "Traufblech" takes index 0 and "Rinne" index 1; the third call
    // finds "Traufblech" and only fills its plural; the blank name and the empty key are dropped.
    AddAlias(traufe, "Traufe", "Traufblech", "");
    AddAlias(traufe, "Traufe", "Rinne", "Rinnen");
    AddAlias(traufe, "Traufe", "Traufblech", "Traufbleche");
    AddAlias(traufe, "Traufe", "   ", "x");
    AddAlias("", "Traufe", "Leer", "");
    EXPECT_EQ(GetAliasCount(traufe), 2);
    // Indices count from 0 here but from 1 in the settings, so alias 1 is stored as "Name2" and
    // alias 0 has its plural in "Plural1".
    EXPECT_EQ(GetAliasName(traufe, 1), "Rinne");
    EXPECT_EQ(GetAliasPlural(traufe, 0), "Traufbleche") << "a known name takes the new plural";
    // An index past the end gives an empty string, not an error.
    EXPECT_EQ(GetAliasName(traufe, 2), "");
    EXPECT_EQ(wert(traufe, "Original"), SettingsValue(QStringLiteral("Traufe")));
    EXPECT_EQ(wert(traufe, "Anzahl"), SettingsValue(qint32(2)));
    EXPECT_EQ(wert(traufe, "Name2"), SettingsValue(QStringLiteral("Rinne")));
    EXPECT_EQ(wert(traufe, "Plural1"), SettingsValue(QStringLiteral("Traufbleche")));
    EXPECT_EQ(wert(traufe, "Standard"), SettingsValue(QString())) << "adding sets no default";

    SetStandardAlias(traufe, "Unbekannt");
    EXPECT_EQ(GetVorratEintrag(traufe, false, "")->Standard, "") << "an unknown name changes nothing";
    // A refused default must not leave a trace in the project either: no row is created.
    EXPECT_EQ(projektTabelle()->Count(), 0);

    // Read again from the settings: the same store.
    ResetAliasVorrat();
    EXPECT_EQ(GetAliasCount(traufe), 2);
    EXPECT_EQ(GetAliasPlural(traufe, 1), "Rinnen");
}

TEST_F(Aliase, RenameCascadesIntoDefaultAndProject)
{
    AddAlias(traufe, "Traufe", "Traufblech", "");
    AddAlias(traufe, "Traufe", "Rinne", "");
    // Gives the default and the project row the same alias, which the rename below then has to
    // find in both places.
    SetStandardAlias(traufe, "Traufblech");
    ASSERT_EQ(projektTabelle()->GetAlias(projektTabelle()->IndexOf(traufe)), "Traufblech");

    // The new name takes over the old one's index, and the default follows in memory and in the
    // settings. A default left at "Traufblech" would name an alias that no longer exists.
    RenameAlias(traufe, "Traufblech", "Traufstreifen", "Traufstreifen");
    EXPECT_EQ(GetAliasName(traufe, 0), "Traufstreifen");
    EXPECT_EQ(GetVorratEintrag(traufe, false, "")->Standard, "Traufstreifen");
    EXPECT_EQ(projektTabelle()->GetAlias(0), "Traufstreifen");
    EXPECT_EQ(wert(traufe, "Standard"), SettingsValue(QStringLiteral("Traufstreifen")));

    RenameAlias(traufe, "Rinne", "Rinneneinhang", "");
    EXPECT_EQ(projektTabelle()->GetAlias(0), "Traufstreifen") << "a row with another alias stays";
    // An unknown old name and a blank new name are both refused without an error, so index 1 still
    // holds "Rinneneinhang" afterwards.
    RenameAlias(traufe, "Weg", "Neu", "");
    RenameAlias(traufe, "Rinneneinhang", "  ", "");
    EXPECT_EQ(GetAliasName(traufe, 1), "Rinneneinhang");
}

TEST_F(Aliase, DeleteCascadesAndRemovesAnEmptyLocation)
{
    AddAlias(traufe, "Traufe", "Traufblech", "Traufbleche");
    SetStandardAlias(traufe, "Traufblech");
    DeleteAlias(traufe, "Traufblech");
    EXPECT_EQ(GetAliasCount(traufe), 0);
    // The entry can still be looked up in memory after its last name has gone; what disappears is
    // its settings key.
    EXPECT_EQ(GetVorratEintrag(traufe, false, "")->Standard, "");
    // The project row is emptied, not removed, and an empty row means the built-in name, as the
    // last check of this test shows.
    EXPECT_EQ(projektTabelle()->GetAlias(0), "");
    EXPECT_EQ(projektTabelle()->GetPlural(0), "");
    EXPECT_FALSE(CurrentUserSettings().KeyExists(pfad(traufe)));
    EXPECT_EQ(GetKantentypAnzeigename(ktTraufe), GetKantentypName(ktTraufe));
}

TEST_F(Aliase, StoredEntryWithAMissingName)
{
    // Writes past the alias functions to get a state they would not produce: a count of 3 with no
    // "Name2", and a fourth name beyond the count.
    SettingsStore& s = CurrentUserSettings();
    s.SetValue(pfad(traufe), "Original", QStringLiteral("Traufe"));
    s.SetValue(pfad(traufe), "Standard", QStringLiteral("Drei"));
    s.SetValue(pfad(traufe), "Anzahl", qint32(3));
    s.SetValue(pfad(traufe), "Name1", QStringLiteral("Eins"));
    s.SetValue(pfad(traufe), "Plural2", QStringLiteral("ohne Namen"));
    s.SetValue(pfad(traufe), "Name3", QStringLiteral("Drei"));
    s.SetValue(pfad(traufe), "Plural3", QStringLiteral("Dreien"));
    s.SetValue(pfad(traufe), "Name4", QStringLiteral("jenseits der Anzahl"));
    // Needed because the values were set behind the back of the store in memory.
    ResetAliasVorrat();
    TVorratEintrag* e = GetVorratEintrag(traufe, false, "");
    ASSERT_NE(e, nullptr);
    // Of the numbers 1 to 3 only 1 and 3 have a name, so "Drei" moves up to index 1. "Plural2" is
    // dropped with its missing name; otherwise the plurals would shift against the names.
    EXPECT_EQ(e->Namen, QStringList({"Eins", "Drei"}));
    EXPECT_EQ(e->Plurale, QStringList({"", "Dreien"}));
    EXPECT_EQ(e->Standard, "Drei");

    // Saving numbers the names afresh, so "Drei" moves from 3 to 2 with its plural. The values
    // left over above the new count must go as well, even "Name4", which was never loaded.
    SaveVorratEintrag(traufe);
    EXPECT_EQ(wert(traufe, "Anzahl"), SettingsValue(qint32(2)));
    EXPECT_EQ(wert(traufe, "Name2"), SettingsValue(QStringLiteral("Drei")));
    EXPECT_EQ(wert(traufe, "Plural2"), SettingsValue(QStringLiteral("Dreien")));
    EXPECT_FALSE(wert(traufe, "Name3"));
    EXPECT_FALSE(wert(traufe, "Name4"));
}

TEST_F(Aliase, DamagedCountReadsOnlyTheNamesThatExist)
{
    SettingsStore& s = CurrentUserSettings();
    // This is the largest qint32. Trying each number up to it would take two billion lookups, so
    // the reader has to start from the values that are present.
    s.SetValue(pfad(traufe), "Anzahl", qint32(2147483647));
    s.SetValue(pfad(traufe), "Name7", QStringLiteral("Sieben"));
    // Read as a number, "02" would be 2 and within the count. It is skipped because a name written
    // back would be called "Name2", leaving the odd spelling behind.
    s.SetValue(pfad(traufe), "Name02", QStringLiteral("keine Schreibweise des Programms"));
    ResetAliasVorrat();
    // The gap before 7 closes: the name ends up alone at index 0.
    EXPECT_EQ(GetVorratEintrag(traufe, false, "")->Namen, QStringList({"Sieben"}));
}

TEST_F(Aliase, AliasReplacesTheKindInAreaNames)
{
    const TMengenTyp flaeche{htDachflaechen, dftStandard};
    // Both spellings, with "ae" and with the umlaut, are found. Case is ignored for plain letters
    // only, so the capital umlaut in the fourth case does not match. Just one occurrence is
    // replaced, across both spellings: in the fifth case the first becomes "Hauptdach" and
    // "Dachflaeche 4" stays.
    const struct {
        QString name, expected;
    } cases[] = {
        {"Dachflaeche 2", "Hauptdach 2"},
        {"Dachfläche 2", "Hauptdach 2"},
        {"DACHFLAECHE 2", "Hauptdach 2"},
        {"DACHFLÄCHE 2", "DACHFLÄCHE 2"},
        {"Süd: dachfläche 3 / Dachflaeche 4", "Süd: Hauptdach 3 / Dachflaeche 4"},
        {"Gaube 1", "Gaube 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceDachortNameByAlias(c.name, flaeche, "Hauptdach"), c.expected) << c.name.toStdString();
    // An empty alias means there is none; replacing with it would leave just " 2".
    EXPECT_EQ(ReplaceDachortNameByAlias("Dachflaeche 2", flaeche, ""), "Dachflaeche 2");
    EXPECT_EQ(ReplaceDachortNameByAlias("Traufe 1", {htDachkanten, ktTraufe}, "Blech"), "Traufe 1")
        << "only area names";
    // No built-in name belongs to this sub-kind, so the text comes back unchanged even though it
    // contains a roof face's name.
    EXPECT_EQ(ReplaceDachortNameByAlias("Dachflaeche", {htDachflaechen, quint8(DachFlaechenTypAnzahl)}, "X"),
              "Dachflaeche");
}

TEST_F(Aliase, TableThatTheProjectCarries)
{
    TDachortAliasZuordnung t;
    // A leftover row shows that the target table is emptied first, not added to.
    t.SetAlias("{alt}", "x", "");
    BuildProjektAliasTable(t);
    EXPECT_EQ(t.Count(), 0) << "no alias in force anywhere: the older project format";

    projektTabelle()->SetAlias(traufe, "", "");
    BuildProjektAliasTable(t);
    EXPECT_EQ(t.Count(), 0) << "only empty rows";

    AddAlias(dach, "Dachflaeche", "Hauptdach", "Hauptdaecher");
    SetStandardAlias(dach, "Hauptdach"); // also sets the project row
    AddAlias(GetDachortKey({htWandflaechen, 1}), "Wand", "Giebel", "");
    SetStandardAlias(GetDachortKey({htWandflaechen, 1}), "Giebel");
    // Removes the rows that choosing the defaults created, so the order of the project rows is
    // exactly that of the next two calls.
    projektTabelle()->Clear();
    projektTabelle()->SetAlias(traufe, "", "");
    projektTabelle()->SetAlias(GetDachortKey({htWandflaechen, 1}), "Stirnwand", "");
    // Project rows come first in their own order, followed by the user's defaults for locations
    // without a row. The wall has both and keeps "Stirnwand"; the roof face has only the default
    // and brings its plural along. The empty eaves row is carried too, now that other aliases are
    // in force, because it stands for the built-in name.
    BuildProjektAliasTable(t);
    EXPECT_EQ(t.Dachorte, QStringList({traufe, GetDachortKey({htWandflaechen, 1}), dach}));
    EXPECT_EQ(t.Aliase, QStringList({"", "Stirnwand", "Hauptdach"}));
    EXPECT_EQ(t.Plurale, QStringList({"", "", "Hauptdaecher"}));
}

TEST_F(Aliase, ReadProjectBringsItsAliasesIntoTheStore)
{
    TDachortAliasZuordnung t;
    // The key is in lower case on purpose. It must lead to the same location and not open a second
    // entry beside it.
    t.SetAlias(traufe.toLower(), "Traufblech", "Traufbleche");
    t.SetAlias(dach, "", "");
    AddAlias(GetDachortKey({htDachkanten, ktFirst}), "First", "Firstblech", "");
    // The user already has this name without a plural. Unlike AddAlias, merging does not take over
    // the new plural.
    t.SetAlias(GetDachortKey({htDachkanten, ktFirst}), "Firstblech", "anderer Plural");
    MergeProjektAliaseInVorrat(t);
    TVorratEintrag* e = GetVorratEintrag(traufe, false, "");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Namen, QStringList{"Traufblech"});
    // The table carries no original name, so it is taken from the built-in name of the kind.
    EXPECT_EQ(e->Original, GetKantentypName(ktTraufe));
    EXPECT_EQ(e->Standard, "") << "the user's default stays";
    EXPECT_TRUE(CurrentUserSettings().SubKeyNames(DachortaliaseKey()).contains(traufe))
        << "under the key's own spelling";
    EXPECT_EQ(wert(traufe, "Name1"), SettingsValue(QStringLiteral("Traufblech")));
    // A row without an alias has nothing to add and creates no entry; the lookup with false does
    // not create one either and returns null.
    EXPECT_EQ(GetVorratEintrag(dach, false, ""), nullptr);
    EXPECT_EQ(GetAliasPlural(GetDachortKey({htDachkanten, ktFirst}), 0), "") << "a known name is left alone";
}

TEST_F(Aliase, ReadProjectCannotWriteOutsideTheStore)
{
    // One character above the limit, the shortest text that has to be refused.
    const QString zuLang(MaxAliasNameLaenge + 1, QLatin1Char('x'));
    TDachortAliasZuordnung t;
    // A key becomes part of a settings path, joined by backslashes, so a text of this form could
    // name a place outside the alias branch. Keys are therefore checked before anything is
    // written.
    t.SetAlias("..\\..\\Programm\\Autostart", "boese", "");
    t.SetAlias(GUIDToText(MengenTypGUIDs[htDachflaechen]), "Hauptart", "");    // a main kind
    t.SetAlias(GUIDToText(GetMengenTypGUID({htWandpunkte, 1})), "Wandpunkt", ""); // takes no aliases
    t.SetAlias("{00000000-0000-0000-0000-000000000000}", "Null", "");
    // The key without its braces: 36 characters starting after the opening one.
    t.SetAlias(traufe.mid(1, 36), "ohne Klammern", "");
    t.SetAlias(traufe, zuLang, "");
    // A plural that is too long rejects the row as a whole, although the alias itself would do.
    t.SetAlias(dach, "Hauptdach", zuLang);
    MergeProjektAliaseInVorrat(t);

    EXPECT_FALSE(CurrentUserSettings().KeyExists(DachortaliaseKey())) << "nothing written";
    // Searches the content of the entire store, not just the alias branch. The cast is unchecked
    // and relies on the fixture having installed a MemorySettingsStore.
    EXPECT_FALSE(static_cast<MemorySettingsStore&>(CurrentUserSettings()).ToJson().contains("Autostart"));
    EXPECT_EQ(GetAliasCount(traufe), 0);
    EXPECT_EQ(GetAliasCount(dach), 0);
    const QString log = tmp.logText();
    // Seven rows went in, so no row is dropped silently: five fail by their key and two by their
    // length.
    EXPECT_EQ(log.count("Dachortaliase: Eintrag der Projektdatei übergangen"), 7);
    EXPECT_TRUE(log.contains("(kein Dachort): ..\\..\\Programm\\Autostart"));
    EXPECT_TRUE(log.contains("(Name zu lang)"));

    EXPECT_TRUE(IstDachortKey(traufe));
    EXPECT_TRUE(IstDachortKey(traufe.toLower()));
    // The whole text must be a key; one trailing space is enough to refuse it, while upper and
    // lower case are both accepted.
    EXPECT_FALSE(IstDachortKey(traufe + " "));
}

TEST_F(Aliase, ReadProjectAddsAtMostSoManyNames)
{
    // The names must differ, since adding a known one would only change its plural and the list
    // would not fill up to the limit.
    for (int i = 0; i < MaxAliaseJeDachort; ++i)
        AddAlias(traufe, "Traufe", QStringLiteral("Name %1").arg(i), "");
    TDachortAliasZuordnung t;
    t.SetAlias(traufe, "noch einer", "");
    MergeProjektAliaseInVorrat(t);
    // The merge leaves a full list as it is and pushes out none of the user's own names.
    EXPECT_EQ(GetAliasCount(traufe), MaxAliaseJeDachort);
    EXPECT_TRUE(tmp.logText().contains("(zu viele Namen)"));
}

// --- menu ----------------------------------------------------------------------------------

class AliasMenu : public Aliase {
protected:
    // Appends " *" to checked entries, so a single comparison covers text, order and check marks.
    QStringList captions() const
    {
        QStringList out;
        for (int i = 0; i < parent.Count(); ++i)
            out << parent.Items(i)->Caption + (parent.Items(i)->Checked ? " *" : "");
        return out;
    }
    // Null for an item of another class, such as the separator.
    TDachortAliasMenuItem* item(int i) { return dynamic_cast<TDachortAliasMenuItem*>(parent.Items(i)); }
    // The entries show the state at the time of building, so tests build again after each change.
    // Clearing destroys the meaning of earlier indices and item pointers.
    void build()
    {
        parent.Clear();
        BuildDachortAliasMenu(&parent, traufe, "Traufe", 42,
                              [this](TDachortAliasMenuItem* s) { geaendert << s->Caption; },
                              [this](TDachortAliasMenuItem* s) { verwaltet << s->Caption; });
    }
    TMenuItem parent;
    QStringList geaendert, verwaltet;
};

TEST_F(AliasMenu, EntriesWithTheAliasInForceChecked)
{
    build();
    // With no alias known the original is in force, and the menu has four entries. Each alias
    // moves the separator and the two commands down by one.
    EXPECT_EQ(captions(), QStringList({"Traufe (Original) *", "-", "Neuer Alias ...", "Aliase verwalten ..."}));

    AddAlias(traufe, "Traufe", "Traufblech", "");
    AddAlias(traufe, "Traufe", "Rinne", "");
    SetStandardAlias(traufe, "Rinne");
    build();
    EXPECT_EQ(captions(), QStringList({"Traufe (Original)", "Traufblech", "Rinne *", "-", "Neuer Alias ...",
                                       "Aliase verwalten ..."}));
    EXPECT_EQ(item(2)->Alias, "Rinne");
    EXPECT_EQ(item(2)->Tag, 42);
    EXPECT_EQ(item(2)->Aktion, TDachortAliasMenuItem::daAlias);
    EXPECT_EQ(item(3), nullptr) << "the separator is a plain item";

    // A project alias the user does not know shows as an extra checked entry.
    projektTabelle()->SetAlias(traufe, "Projektname", "");
    build();
    EXPECT_EQ(captions().mid(0, 4), QStringList({"Traufe (Original)", "Traufblech", "Rinne", "Projektname *"}));
}

TEST_F(AliasMenu, ChoosingAnotherEntryKeepsTheProjectAlias)
{
    AddAlias(traufe, "Traufe", "Traufblech", "");
    projektTabelle()->SetAlias(traufe, "Projektname", "Projektnamen");
    build();
    // Entry 0 is the original, 1 "Traufblech" and 2 the project's own name. Choosing 1 overwrites
    // the project row, so "Projektname" and its plural are first added to the user's list;
    // otherwise the name would be lost.
    ASSERT_TRUE(parent.Items(1)->Click());
    EXPECT_EQ(GetVorratEintrag(traufe, false, "")->Namen, QStringList({"Traufblech", "Projektname"}));
    EXPECT_EQ(GetAliasPlural(traufe, 1), "Projektnamen");
    EXPECT_EQ(GetVorratEintrag(traufe, false, "")->Standard, "Traufblech");
    EXPECT_EQ(GetKantentypAnzeigename(ktTraufe), "Traufblech");
    EXPECT_EQ(geaendert, QStringList{"Traufblech"});

    build();
    // Choosing the original clears the default and the project's alias, and it is reported as a
    // change like any other choice.
    parent.Items(0)->Click();
    EXPECT_EQ(GetKantentypAnzeigename(ktTraufe), "Traufe");
    EXPECT_EQ(GetVorratEintrag(traufe, false, "")->Standard, "");
    EXPECT_EQ(geaendert.size(), 2);
}

TEST_F(AliasMenu, NewAliasThroughTheInputBox)
{
    QString caption;
    QStringList prompts;
    QStringList antwort{"  Traufstreifen ", " "};
    // antwort is captured by reference, so the later part of the test changes the answers without
    // setting a new hook.
    AliasInputQueryHook = [&](const QString& c, const QStringList& p, QStringList& v) {
        caption = c;
        prompts = p;
        v = antwort;
        return true;
    };
    build();
    // Entry 2 only because no alias exists yet. Further down the index is counted from the end, as
    // the new alias has shifted the commands.
    parent.Items(2)->Click();
    EXPECT_EQ(caption, "Neuer Alias für \"Traufe\"");
    EXPECT_EQ(prompts, QStringList({"Bezeichnung", "Mehrzahl (leer = wie Bezeichnung)"}));
    EXPECT_EQ(GetAliasName(traufe, 0), "Traufstreifen") << "answers are trimmed";
    EXPECT_EQ(GetAliasPlural(traufe, 0), "");
    // A new alias is not just added, it is in force at once.
    EXPECT_EQ(GetKantentypAnzeigename(ktTraufe), "Traufstreifen");
    EXPECT_EQ(geaendert.size(), 1);

    // Cancelled or empty: nothing happens, nobody is told.
    antwort = {"", "x"};
    build();
    parent.Items(parent.Count() - 2)->Click();
    // With no hook set the box ends as if cancelled: no alias is added and no notification is
    // sent.
    AliasInputQueryHook = nullptr;
    parent.Items(parent.Count() - 2)->Click();
    EXPECT_EQ(GetAliasCount(traufe), 1);
    EXPECT_EQ(geaendert.size(), 1);
}

TEST_F(AliasMenu, ManageOpensTheDialogAndTellsTheOtherNotification)
{
    QStringList gezeigt;
    DachortAliasVerwaltenHook = [&](const QString& key, const QString& name) { gezeigt << key << name; };
    build();
    parent.Items(parent.Count() - 1)->Click();
    EXPECT_EQ(gezeigt, QStringList({traufe, "Traufe"}));
    EXPECT_EQ(verwaltet, QStringList{"Aliase verwalten ..."});
    // Opening the dialog is not itself a change of alias, so the first notification stays silent.
    EXPECT_TRUE(geaendert.isEmpty());
}

TEST_F(AliasMenu, InputQueryTrimsAndNeedsAName)
{
    AliasInputQueryHook = [](const QString&, const QStringList&, QStringList& v) {
        v = {"  A ", "  B  "};
        return true;
    };
    // Preset values make visible whether the call writes to them.
    QString name = "alt", plural = "alt";
    EXPECT_TRUE(AliasInputQuery("c", name, plural));
    EXPECT_EQ(name, "A");
    EXPECT_EQ(plural, "B");
    AliasInputQueryHook = [](const QString&, const QStringList&, QStringList&) { return false; };
    EXPECT_FALSE(AliasInputQuery("c", name, plural));
    EXPECT_EQ(name, "A") << "a cancelled box changes nothing";
}

} // namespace
