// The names shown for roof locations: the project's alias, the user's
// default from the store, else the built-in name.
#include "CadTestSupport.h"

#include "cad/dachortaliase.h"
#include "foundation/GuidCompat.h"

using namespace cadtest;

namespace {

// Adds a writer for the user's store and the key of one location, ktTraufe, which the tests use as
// their example.
class Dachortaliase : public CadFixture {
protected:
    // One location of the user's store, as the settings hold it.
    void storeEntry(const QString& key, const QString& standard, qint32 anzahl,
                    std::initializer_list<std::pair<int, QString>> namen)
    {
        const QString k = DachortaliaseKey() + QLatin1Char('\\') + key;
        SettingsStore& s = CurrentUserSettings();
        s.SetValue(k, QStringLiteral("Original"), QStringLiteral("Traufe"));
        s.SetValue(k, QStringLiteral("Standard"), standard);
        s.SetValue(k, QStringLiteral("Anzahl"), anzahl);
        // The numbers come from the caller and need not be complete, so anzahl can be larger than
        // the list and leave gaps. The plural is the name plus an e.
        for (const auto& [i, name] : namen) {
            s.SetValue(k, QStringLiteral("Name") + QString::number(i), name);
            s.SetValue(k, QStringLiteral("Plural") + QString::number(i), name + QStringLiteral("e"));
        }
        // Drops the entries already read, so that the next lookup sees what was just written.
        ResetAliasVorrat();
    }
    const QString key = GetDachortKey({htDachkanten, ktTraufe});
};

TEST_F(Dachortaliase, KeysOnlyForTheLocationsThatTakeAliases)
{
    EXPECT_EQ(key, GUIDToText(GetMengenTypGUID({htDachkanten, ktTraufe})));
    EXPECT_FALSE(GetDachortKey({htDachkanten, ktEnde}).isEmpty());
    // KantentypAnzahl is a count and lies past the last edge type, so it gets no key, while ktEnde
    // still does. For htWandflaechen 5 is accepted and 6 is not.
    EXPECT_TRUE(GetDachortKey({htDachkanten, quint8(KantentypAnzahl)}).isEmpty());
    EXPECT_FALSE(GetDachortKey({htWandflaechen, 5}).isEmpty());
    EXPECT_TRUE(GetDachortKey({htWandflaechen, 6}).isEmpty());
    EXPECT_TRUE(GetDachortKey({htWandkanten, 0}).isEmpty());
}

TEST_F(Dachortaliase, UserDefaultUnlessTheProjectHasARow)
{
    storeEntry(key, QStringLiteral("Traufblech"), 2, {{1, QStringLiteral("Traufblech")}, {2, QStringLiteral("Rinne")}});
    EXPECT_EQ(GetKantentypAnzeigename(ktTraufe), "Traufblech");
    EXPECT_EQ(ApplyDachortAlias(key, QStringLiteral("Traufe"), true), "Traufbleche");
    EXPECT_EQ(GetKantentypAnzeigename(ktFirst), GetKantentypName(ktFirst));

    FixtureProjekt f;
    f.projekt.GetDachortAliase()->SetAlias(GetDachortKey({htDachkanten, ktFirst}), "Firstblech", "");
    EXPECT_EQ(GetKantentypAnzeigename(ktTraufe), "Traufblech") << "no row for this location";
    // The row has an empty plural, so a request for the plural falls back to the singular alias.
    EXPECT_EQ(ApplyDachortAlias(GetDachortKey({htDachkanten, ktFirst}), "First", true), "Firstblech");
    // A row in the project wins over the user's store even when it is empty: the location goes
    // back to its built-in name, not to Traufblech.
    f.projekt.GetDachortAliase()->SetAlias(key, "", "");
    EXPECT_EQ(GetKantentypAnzeigename(ktTraufe), GetKantentypName(ktTraufe)) << "an empty row means the built-in name";
}

TEST_F(Dachortaliase, StoreSkipsMissingNamesAndForgetsAnUnknownDefault)
{
    // Three names are announced, but only 1 and 3 exist. The gap is skipped, and Namen and Plurale
    // stay in step, index 1 being Drei and Dreie. The default Weg is not among the names and is
    // emptied, which leads to the built-in name.
    storeEntry(key, QStringLiteral("Weg"), 3, {{1, QStringLiteral("Eins")}, {3, QStringLiteral("Drei")}});
    TVorratEintrag* e = GetVorratEintrag(key.toLower(), false, QString());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Namen, QStringList({"Eins", "Drei"}));
    EXPECT_EQ(e->Plurale, QStringList({"Einse", "Dreie"}));
    EXPECT_TRUE(e->Standard.isEmpty());
    EXPECT_EQ(GetKantentypAnzeigename(ktTraufe), GetKantentypName(ktTraufe));
    // The second argument decides whether a missing entry is created, with the third as its
    // Original. An empty key creates nothing, even when creation is asked for.
    EXPECT_EQ(GetVorratEintrag(QStringLiteral("{neu}"), false, QString()), nullptr);
    EXPECT_EQ(GetVorratEintrag(QStringLiteral("{neu}"), true, QStringLiteral("Neu"))->Original, "Neu");
    EXPECT_EQ(GetVorratEintrag(QString(), true, QStringLiteral("Neu")), nullptr);
}

TEST_F(Dachortaliase, ProjectTable)
{
    TDachortAliasZuordnung t;
    t.SetAlias(QString(), "x", "y");
    EXPECT_EQ(t.Count(), 0);
    t.SetAlias("{A}", "Hauptdach", "");
    // Keys are compared without regard to case, so this replaces the row and adds none. The key
    // keeps its first spelling, as the copy below shows with {A}.
    t.SetAlias("{a}", "Nebendach", "Nebendaecher");
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(t.GetAlias(0), "Nebendach");
    EXPECT_EQ(t.GetPlural(0), "Nebendaecher");
    TDachortAliasZuordnung copy;
    copy.SetAlias("{B}", "b", "");
    // Assign() replaces the rows instead of adding to them, so {B} is gone afterwards; null
    // empties the table.
    copy.Assign(&t);
    EXPECT_EQ(copy.Dachorte, QStringList{"{A}"});
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Count(), 0);
}

} // namespace

// The built-in names are kept in an ASCII spelling; what the user reads has
// its umlauts, and a user's alias is shown as typed.
TEST_F(Dachortaliase, BuiltInNamesAreShownWithTheirUmlauts)
{
    // Each row holds the text shown and the text expected. The conversion has to tell cases apart:
    // ss becomes ß in Außenwinkel but stays in Wandanschlüsse, ue stays in Quelle and Dauer, and
    // ae becomes ä in Kaminwände.
    const struct {
        QString gezeigt, erwartet;
    } faelle[] = {
        {GetKantentypAnzeigenamePlural(ktOrtgang), QStringLiteral("Ortgänge")},
        {GetKantentypAnzeigenamePlural(ktWandanschlussLinks), QStringLiteral("Wandanschlüsse linksseitig")},
        {GetKantentypAnzeigename(ktUebergang_Bestand), QStringLiteral("Übergang Bestand")},
        {GetKantentypAnzeigename(ktSteigOrtLinks), QStringLiteral("Schräger Ortgang links")},
        {GetDachpunktTypAnzeigenamePlural(ptFirstanfang), QStringLiteral("Firstanfänge")},
        {GetDachpunktTypAnzeigename(ptFirstSonderkreuz), QStringLiteral("Firstkreuz Sonderausführung")},
        {GetDachflaechenTypAnzeigename(dftStandard, true), QStringLiteral("Dachflächen")},
        {GetDachflaechenTypAnzeigename(dftSichtSchalung, false), QStringLiteral("Sichtschalungsfläche")},
        {GetEntwaesserungspunktAnzeigename(epAblauf, true), QStringLiteral("Abläufe")},
        {GetEntwaesserungspunktAnzeigename(epFlaechenAuslauf, true), QStringLiteral("Flächenausläufe")},
        {GetEntwaesserungspunktAnzeigename(epGehrungsAussenwinkel, false), QStringLiteral("Gehrungs Außenwinkel")},
        {GetDachpunktTypAnzeigename(ptTraufaussenEcke), QStringLiteral("Trauf Außenecke")},
        // Words whose "ue" or "ae" is none: after a vowel or "q".
        {UmlauteZeigen(QStringLiteral("Dauer neue Quelle Steuer")), QStringLiteral("Dauer neue Quelle Steuer")},
        {UmlauteZeigen(QStringLiteral("Rinnenboeden, Kaminwaende")), QStringLiteral("Rinnenböden, Kaminwände")},
        // The drainage layer's folder, spelt without the "e".
        {UmlauteZeigen(QStringLiteral("Entwasserung")), QStringLiteral("Entwässerung")},
        {UmlauteZeigen(QStringLiteral("Dachentwaesserung")), QStringLiteral("Dachentwässerung")},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(fall.gezeigt, fall.erwartet);
    // The stored names stay as they are: keys and files use them.
    EXPECT_EQ(GetKantentypNamePlural(ktOrtgang), QStringLiteral("Ortgaenge"));
    // Run through the umlaut conversion this would become Häge; as the user's own text it has to
    // come back letter by letter.
    storeEntry(key, QStringLiteral("Traufbrett Haege"), 1, {{1, QStringLiteral("Traufbrett Haege")}});
    EXPECT_EQ(GetKantentypAnzeigename(ktTraufe), QStringLiteral("Traufbrett Haege"));
}
