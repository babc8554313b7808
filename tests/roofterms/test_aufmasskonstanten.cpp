/*
 * Checks the vocabulary of roof locations: built-in names, XML identifiers, translated names,
 * valid sub types, GUIDs and processing orders. A location is a main kind plus an ordinal, and the
 * ordinal indexes the name and GUID tables directly; static_asserts therefore pin ordinals while
 * the parameterised suites compare texts at those places. Translated names are looked up under a
 * prefix plus the built-in name, in a language table the fixture sets up for each test. The GUID
 * tests go from location to GUID and back, and compare the table with the generator that writes
 * it. The orders are global state, which their test puts back.
 */
#include "AufmassGuidGenerator.h"
#include "PrintQString.h"

#include "cad/aufmasskonstanten.h"
#include "foundation/Languages.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// fromString answers unreadable text with the null GUID instead of an error, so a typing mistake
// has to be caught by an isNull check where it matters.
QUuid Guid(const char* text) { return QUuid::fromString(QLatin1String(text)); }

// --- Name tables ------------------------------------------------------------

struct NameCase {
    const char* tabelle;
    // Pointer to the first row, so that tables of different lengths fit one case type. The length
    // is lost with it: index is used unchecked and must be an ordinal of that table's enumeration.
    const TTypName* namen;
    int index;
    const char* singular;
    const char* plural;
};

// googletest finds this by argument-dependent lookup, so it must stand in the namespace of
// NameCase. A failed case then reads kt[92] instead of a dump of bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.tabelle << '[' << c.index << ']'; }

class NameTable : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameTable, BuiltInNameAsPrinted)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(c.namen[c.index].Singular.toString(), QString::fromUtf8(c.singular));
    EXPECT_EQ(c.namen[c.index].Plural.toString(), QString::fromUtf8(c.plural));
}

// First, last and the misspelt entries (the names are translation keys).
INSTANTIATE_TEST_SUITE_P(Aufmass, NameTable, ::testing::Values(
    NameCase{"ht", MengenHauptTypNamen.data(), htOhne, "Keine_Zuordnung", "- Keine Zuordnung -"},
    NameCase{"ht", MengenHauptTypNamen.data(), htEntwaesserungsPunkte, "Entwaeserungspunkt", "Entwaesserungspunkte"},
    NameCase{"ht", MengenHauptTypNamen.data(), htdsfdDachdurchdringung, "Dachsystemteil Flachdach Dachdurchdringung",
             "Dachsystemteile Flachdach Dachdurchdringungen"},
    NameCase{"ht", MengenHauptTypNamen.data(), htdsReserved5, "Reserved 5", ""},
    NameCase{"ht", MengenHauptTypNamen.data(), htEnde, "Ende", ""},
    NameCase{"dft", DachFlaechenTypNamen.data(), dftAny, "Jede", "Jede"},
    NameCase{"dft", DachFlaechenTypNamen.data(), dftKleinSchneidziegel, "geschnittener zu kleine Ziegel",
             "geschnittene zu kleine Ziegel"},
    NameCase{"dft", DachFlaechenTypNamen.data(), dftVerklammerung1, "Verklammerungsfläche 1:3",
             "Verklammerungsflächen 1:3"},
    NameCase{"dft", DachFlaechenTypNamen.data(), dftRes10, "reserviert10", "reserviert10"},
    NameCase{"dft", DachFlaechenTypNamen.data(), dftEnde, "Ende", "Ende"},
    NameCase{"kt", KantentypNamen.data(), ktStart, "", ""},
    NameCase{"kt", KantentypNamen.data(), ktUnbekannt, "unbekannt", "unbekannte Dachkanten"},
    NameCase{"kt", KantentypNamen.data(), ktSchnittKante, "Schnittkante", "Schnittkanten ?!?"},
    NameCase{"kt", KantentypNamen.data(), ktWandanschlussFirst, "Wandanschluss first", "Wandanschluesse firstseitig"},
    NameCase{"kt", KantentypNamen.data(), ktAnschlussEnde, "", ""},
    NameCase{"kt", KantentypNamen.data(), ktAttikaAussen, "Attika Außenkante", "Attika Außenkanten"},
    NameCase{"kt", KantentypNamen.data(), ktWalm, "reserviert", "reserviert"},
    NameCase{"kt", KantentypNamen.data(), ktEnde, "Ende", "Ende"},
    NameCase{"pt", DachpunktTypNamen.data(), ptStart, "unbekannter Punkt", "unbekannte Dachpunkte"},
    NameCase{"pt", DachpunktTypNamen.data(), ptDachbruch_Ortgang_links, "Dachbruch Ortgang links",
             "Dachbruch Ortgangaenge links"},
    NameCase{"pt", DachpunktTypNamen.data(), ptFirst_T, "First T", "First T's"},
    NameCase{"pt", DachpunktTypNamen.data(), ptKehlKehlUebergang, "Kehl-Kehl uebergang", "Kehl-Kehl uebergaenge"},
    NameCase{"pt", DachpunktTypNamen.data(), ptAsymetrischeTurmspitze, "Asymetrische Turmspitze",
             "Asymetrische Turmspitzen"},
    NameCase{"pt", DachpunktTypNamen.data(), ptTraufabschluss, "Traufabschluss", "Traufabschlüsse"},
    NameCase{"pt", DachpunktTypNamen.data(), ptRes2, "Res2", "Res2"},
    NameCase{"pt", DachpunktTypNamen.data(), ptRes50, "Res50", "Res50"},
    NameCase{"pt", DachpunktTypNamen.data(), ptEnde, "", ""},
    NameCase{"wft", WandFlaechenTypNamen.data(), wftAny, "Jede", "Jede"},
    NameCase{"wft", WandFlaechenTypNamen.data(), wftKamin, "Kaminwand", "Kaminwaende"},
    NameCase{"wt", WandpunktTypNamen.data(), wtAny, "Jeder", "Jeder"},
    NameCase{"wt", WandpunktTypNamen.data(), wtUnbekannt, "unbekannt", "unbekannt"},
    NameCase{"ep", EntwaesserungspunktNamen.data(), epStart, "", ""},
    NameCase{"ep", EntwaesserungspunktNamen.data(), epUnbekannt, "unbekannt", "unbekannte"},
    NameCase{"ep", EntwaesserungspunktNamen.data(), epGehrungsAussenwinkelFallendMitAblauf,
             "Gehrungs Aussenwinkel fallend mit Ablauf", "Gehrungs Aussenwinkel fallend mit Ablauf"},
    NameCase{"ep", EntwaesserungspunktNamen.data(), epRes13, "Reserviert", "Reserviert"},
    NameCase{"ep", EntwaesserungspunktNamen.data(), epEnde, "", ""},
    NameCase{"dsdb", DachbegehungNamen.data(), dsdbStart, "", ""},
    NameCase{"dsdb", DachbegehungNamen.data(), dsdbEndlosrost, "Endlosrost", "Endlosroste"},
    NameCase{"dsdb", DachbegehungNamen.data(), dsdbEnde, "", ""},
    NameCase{"dsss", SchneesicherungNamen.data(), dsssSchneefangRundholz, "Schneefangrundholz",
             "Schneefangrundhölzer"},
    NameCase{"dsss", SchneesicherungNamen.data(), dsssEnde, "", ""},
    NameCase{"dsfs", FormsteineNamen.data(), dsfsLuefter, "Lüfter", "Lüfter"},
    NameCase{"dsfs", FormsteineNamen.data(), dsfsFirstSchmuck, "FirstSchmuck", "FirstSchmuck"},
    NameCase{"dsfs", FormsteineNamen.data(), dsfsThermendurchgang, "Thermendurchgang", "Thermendurchgänge"},
    NameCase{"dsfs", FormsteineNamen.data(), dsfsEnde, "", ""},
    NameCase{"dss", SonstigeNamen.data(), dssLeiterhaken, "Leiterhaken", "Leiterhaken"},
    NameCase{"dss", SonstigeNamen.data(), dssEnde, "", ""},
    NameCase{"dsfdew", FDEntwaesserungNamen.data(), dsfdewNotueberlaeufe, "Notüberlauf", "Notüberläufe"},
    NameCase{"dsfddd", FDDachdurchdringungNamen.data(), dsfdddsonstige, "sonstige Dachdruchdringung",
             "sonstige Dachdurchdringungen"},
    NameCase{"dsfdfl", FDFensterNamen.data(), dsfdflLichtkuppeln, "Lichtkuppel", "LLichtkuppeln"},
    NameCase{"dsfdda", FDDachaufbautenNamen.data(), dsfddaWalm, "Walmdachaufbau", "Walmdachaufbauten"},
    NameCase{"dsfdda", FDDachaufbautenNamen.data(), dsfddaEnde, "", ""}));

// Ordinals are stored in streams, data pools and project files.
static_assert(htEntwaesserungsPunkte == 11 && htdsfdDachaufbauten == 23 && htdsReserved5 == 24 && htEnde == 40);
// A value inserted before ktWalm would push it to 93, and every stored 92 would then mean another
// edge type.
static_assert(ktWand == 3 && ktTraufe == 4 && ktKehle == 14 && ktAnschlussEnde == 63 && ktWalm == 92 && ktEnde == 94);
static_assert(ptGully == 17 && ptAny == 53 && ptTraufabschluss == 64 && ptRes2 == 65 && ptEnde == 114);
// The end values are themselves valid ordinals: dftEnde is 24, and the range test below accepts 24
// and refuses 25 for roof areas.
static_assert(dftFlachDach == 12 && dftRes4 == 17 && dftEnde == 24 && wftKamin == 5 && wtUnbekannt == 1);
static_assert(epUnbekannt == 11 && epRes13 == 23 && epEnde == 61);
static_assert(dsdbEnde == 25 && dsssEnde == 25 && dsfsThermendurchgang == 8 && dsfsEnde == 27 && dssEnde == 22);
static_assert(dsfdewNotueberlaeufe == 2 && dsfdddsonstige == 3 && dsfdflLichtkuppeln == 2 && dsfddaEnde == 23);
// ptTrapez is a polygon type while ptGully above is a roof point. The two enumerations share the
// prefix, so the name alone does not say which table an ordinal belongs to.
static_assert(dshtfdDachaufbauten == 8 && dshtEnde == 25 && fdwtAufGWand == 3 && rnUnbekannt == 7 && ptTrapez == 5);

struct TextCase {
    const char* tabelle;
    const QStringView* texte;
    int index;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.tabelle << '[' << c.index << ']'; }

class TextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTable, TextAsPrinted)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(c.texte[c.index].toString(), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Aufmass, TextTable, ::testing::Values(
    TextCase{"KantentypBezeichner", KantentypBezeichner.data(), ktStart, "ktStart"},
    TextCase{"KantentypBezeichner", KantentypBezeichner.data(), ktWandAnschlussSchraegRechts,
             "ktWandAnschlussSchraegRechts"},
    TextCase{"KantentypBezeichner", KantentypBezeichner.data(), ktWalm, "ktRes19"},
    TextCase{"KantentypBezeichner", KantentypBezeichner.data(), ktRes20, "ktRes20"},
    TextCase{"KantentypBezeichner", KantentypBezeichner.data(), ktEnde, "ktEnde"},
    TextCase{"DachpunktTypBezeichner", DachpunktTypBezeichner.data(), ptStart, "ptStart"},
    TextCase{"DachpunktTypBezeichner", DachpunktTypBezeichner.data(), ptAny, "ptAny"},
    TextCase{"DachpunktTypBezeichner", DachpunktTypBezeichner.data(), ptTraufaussenEcke, "Trauf Aussenecke"},
    TextCase{"DachpunktTypBezeichner", DachpunktTypBezeichner.data(), ptTraufabschluss, "Traufabschluss"},
    TextCase{"DachpunktTypBezeichner", DachpunktTypBezeichner.data(), ptRes2, "Res2"},
    TextCase{"DachpunktTypBezeichner", DachpunktTypBezeichner.data(), ptEnde, "ptEnde"},
    TextCase{"DachsystemHauptTypNamen", DachsystemHauptTypNamen.data(), dshtStart, ""},
    TextCase{"DachsystemHauptTypNamen", DachsystemHauptTypNamen.data(), dshtFormsteine, "Formsteine / Dekor"},
    TextCase{"DachsystemHauptTypNamen", DachsystemHauptTypNamen.data(), dshtfdDachaufbauten, "Dachaufbauten"},
    TextCase{"DachsystemHauptTypNamen", DachsystemHauptTypNamen.data(), dshtEnde, ""},
    TextCase{"PolygonTypNamen", PolygonTypNamen.data(), ptNone, "unbekannt"},
    TextCase{"PolygonTypNamen", PolygonTypNamen.data(), ptTrapez, "Trapez"},
    TextCase{"RaumnutzungNamen", RaumnutzungNamen.data(), rnKueche, "Küche"},
    TextCase{"RaumnutzungNamen", RaumnutzungNamen.data(), rnUnbekannt, "Raum"},
    TextCase{"FlachdachWandTypNamen", FlachdachWandTypNamen.data(), fdwtAufGWand, "Aufgehende Wand"},
    TextCase{"RinnenPunktTypNamen", RinnenPunktTypNamen.data(), 0, "unbekannt"},
    TextCase{"RinnenPunktTypNamen", RinnenPunktTypNamen.data(), 8, "Rinnen Flächenauslauf"}));

TEST(Kantentyp, FromXmlIdentifier)
{
    EXPECT_EQ(KantentypAusBezeichner(u"ktTraufe"), ktTraufe);
    // Ordinal 92 is written as ktRes19 in KantentypBezeichner, so this is the text that must lead
    // to ktWalm.
    EXPECT_EQ(KantentypAusBezeichner(u"ktRes19"), ktWalm);
    EXPECT_EQ(KantentypAusBezeichner(u"ktEnde"), ktEnde);
    // The enumeration name of 92 is not what XML holds; case matters.
    EXPECT_EQ(KantentypAusBezeichner(u"ktWalm"), ktUnbekannt);
    // Without a match, be it wrong case or empty text, the lookup falls back to ktUnbekannt and
    // not to ordinal 0.
    EXPECT_EQ(KantentypAusBezeichner(u"kttraufe"), ktUnbekannt);
    EXPECT_EQ(KantentypAusBezeichner(u""), ktUnbekannt);
    // The round trip also proves the identifiers distinct: if two rows had the same text, one of
    // them would come back with the other's ordinal.
    for (int i = 0; i < KantentypAnzahl; ++i)
        EXPECT_EQ(KantentypAusBezeichner(KantentypBezeichner[i]), i) << i;
}

// --- Translated names -----------------------------------------------------

// An empty language table of its own for each test.
class TranslatedNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The override comes before LoadLanguage, so the language is looked for under the
        // temporary folder and not beside the installed program.
        SetProgramFilePathOverride(tmp.file(QStringLiteral("Tegmora/CAD/Hubrin")));
        LoadLanguage(QStringLiteral("Test"), false);
    }
    void TearDown() override
    {
        // The language unit stops while the override still points into tmp; only then is the path
        // released, with an empty string.
        LanguagesUnitStop();
        SetProgramFilePathOverride(QString());
    }
    // Destroyed with the fixture, after TearDown, so the folder is still there while the language
    // unit stops.
    testsupport::TempFolder tmp;
};

TEST_F(TranslatedNames, KeyIsPrefixPlusBuiltInName)
{
    const struct {
        // A lambda without captures converts to a plain function pointer. The name is fetched anew
        // at each call, which lets the same rows be checked both before and after the translations
        // are set.
        QString (*name)();
        // The key is the prefix and the built-in name, so correcting a built-in spelling also
        // changes the key and loses the translation stored under the old one. Edges, points and
        // drainage points have a prefix of their own for plurals (CONST_kt and CONST_ktp); roof
        // system parts use one prefix for both, as in CONST_dsdbSteigtritte.
        const char* schluessel;
        const char* eingebaut;
    } faelle[] = {
        {[] { return GetKantentypName(ktTraufe); }, "CONST_ktTraufe", "Traufe"},
        {[] { return GetKantentypNamePlural(ktTraufe); }, "CONST_ktpTraufen", "Traufen"},
        {[] { return GetKantentypName(ktWandanschlussschraegLinks); }, "CONST_ktWandanschluss schraeg links",
         "Wandanschluss schraeg links"},
        {[] { return GetDachpunktTypName(ptFirst_T); }, "CONST_dpFirst T", "First T"},
        {[] { return GetDachpunktTypNamePlural(ptFirst_T); }, "CONST_dppFirst T's", "First T's"},
        {[] { return GetEntwaesserungspunktName(epAblauf); }, "CONST_epAblauf", "Ablauf"},
        {[] { return GetEntwaesserungspunktNamePlural(epAblauf); }, "CONST_eppAblaeufe", "Ablaeufe"},
        {[] { return GetRaumnutzungName(rnBad); }, "CONST_rnBad/WC", "Bad/WC"},
        {[] { return GetDachsystemteilName(htdsDachbegehung, dsdbStand, true); }, "CONST_dsdbSteigtritte",
         "Steigtritte"},
        {[] { return GetDachsystemteilName(htdsSchneesicherung, dsssSchneefangnase, false); },
         "CONST_dsssSchneefangnase", "Schneefangnase"},
        {[] { return GetDachsystemteilName(htdsFormsteine, dsfsDekorziegel, false); }, "CONST_dsfsDekorstein/Ziegel",
         "Dekorstein/Ziegel"},
        {[] { return GetDachsystemteilName(htdsSonstige, dssLeiterhaken, true); }, "CONST_dssLeiterhaken",
         "Leiterhaken"},
        {[] { return GetDachsystemteilName(htdsfdEntwaesserung, dsfdewGullys, true); }, "CONST_dsfdewGullys",
         "Gullys"},
        {[] { return GetDachsystemteilName(htdsfdDachdurchdringung, dsfdddsonstige, false); },
         "CONST_dsfdddsonstige Dachdruchdringung", "sonstige Dachdruchdringung"},
        {[] { return GetDachsystemteilName(htdsfdFenster, dsfdflLichtkuppeln, true); }, "CONST_dsfdflLLichtkuppeln",
         "LLichtkuppeln"},
        {[] { return GetDachsystemteilName(htdsfdDachaufbauten, dsfddaSattel, false); },
         "CONST_dsfddaSatteldachaufbau", "Satteldachaufbau"},
        {[] { return GetMengenTypName({htDachkanten, ktEnde}, false); }, "CONST_ktEnde", "Ende"},
        {[] { return GetMengenTypName({htEntwaesserungsPunkte, epUnbekannt}, true); }, "CONST_eppunbekannte",
         "unbekannte"},
        {[] { return GetMengenTypName({htdsFormsteine, dsfsLuefter}, false); }, "CONST_dsfsLüfter", "Lüfter"},
        {[] { return GetMengenTypNameFromGUID(GetMengenTypGUID({htDachpunkte, ptGully})); }, "CONST_dpGully",
         "Gully"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(f.name(), QString::fromUtf8(f.eingebaut)) << f.schluessel;
    // All translations go in before the first check. If two different names shared a key, the
    // later text would replace the earlier one and the earlier row would fail.
    for (const auto& f : faelle)
        SetTranslation(QString::fromUtf8(f.schluessel), QStringLiteral("<%1>").arg(QString::fromUtf8(f.eingebaut)));
    for (const auto& f : faelle)
        EXPECT_EQ(f.name(), QStringLiteral("<%1>").arg(QString::fromUtf8(f.eingebaut))) << f.schluessel;
}

TEST_F(TranslatedNames, EmptyNamesAndInvalidTypes)
{
    // A valid ordinal may have an empty built-in name; the result is then empty too and not
    // Unbekannt.
    EXPECT_EQ(GetKantentypName(ktStart), QString());
    EXPECT_EQ(GetKantentypNamePlural(ktAnschlussStart), QString());
    EXPECT_EQ(GetEntwaesserungspunktName(epEnde), QString());
    // One past the end of each range: ktEnde is 94, ptEnde 114 and dssEnde 22.
    EXPECT_EQ(GetMengenTypName({htDachkanten, 95}, false), QStringLiteral("Unbekannt"));
    EXPECT_EQ(GetMengenTypName({htDachpunkte, 115}, true), QStringLiteral("Unbekannt"));
    EXPECT_EQ(GetMengenTypName({htdsSonstige, 23}, false), QStringLiteral("Unbekannt"));
    // Wall points are not range-checked and have no take-off name.
    EXPECT_EQ(GetMengenTypName({htWandpunkte, 5}, false), QString());
    EXPECT_EQ(GetMengenTypName({htWandpunkte, wtUnbekannt}, false), QString());
    EXPECT_EQ(GetMengenTypName({htOhne, 0}, false), QString());
    EXPECT_EQ(GetMengenTypName({htWandkanten, 0}, true), QString());
    // Out of the table (a damaged file): no read past the end.
    EXPECT_EQ(GetKantentypName(TKantentyp(200)), QStringLiteral("Unbekannt"));
    EXPECT_EQ(GetRaumnutzungName(TRaumnutzung(8)), QStringLiteral("Unbekannt"));
    // Edge types are no roof system parts, so this function has no name for them, although
    // GetKantentypName knows ktTraufe.
    EXPECT_EQ(GetDachsystemteilName(htDachkanten, ktTraufe, false), QString());
}

TEST_F(TranslatedNames, AreaAndWallNamesAreNeverTranslated)
{
    // The translations stand under the bare built-in names, the keys a lookup without prefix would
    // use. They must still have no effect, in singular or plural.
    SetTranslation(QStringLiteral("Dachflaechen"), QStringLiteral("roof areas"));
    SetTranslation(QStringLiteral("Gaubenwand"), QStringLiteral("dormer wall"));
    EXPECT_EQ(GetMengenTypName({htDachflaechen, dftStandard}, true), QStringLiteral("Dachflaechen"));
    EXPECT_EQ(GetMengenTypName({htWandflaechen, wftGaube}, false), QStringLiteral("Gaubenwand"));
    EXPECT_EQ(GetMengenTypName({htWandflaechen, wftGaube}, true), QStringLiteral("Gaubenwaende"));
    EXPECT_EQ(GetMengenTypName({htDachflaechen, dftKleinSchneidziegel}, false),
              QStringLiteral("geschnittener zu kleine Ziegel"));
}

TEST_F(TranslatedNames, NameFromGuid)
{
    // Shows the difference between the two levels: the edge type Traufe answers with the
    // translation, while the main kind's GUID keeps the built-in Dachkante.
    SetTranslation(QStringLiteral("CONST_ktTraufe"), QStringLiteral("Eaves"));
    const struct {
        QUuid guid;
        const char* name;
    } faelle[] = {
        {MengenTypGUIDs[htDachkanten], "Dachkante"},            // the main kind, untranslated
        {MengenTypGUIDs[htWandpunkte], "Wandpunkt"},
        {MengenTypGUIDs[htEntwaesserungsPunkte], "Entwaeserungspunkt"},
        {GetMengenTypGUID({htDachkanten, ktTraufe}), "Eaves"},
        {GetMengenTypGUID({htDachkanten, ktStart}), ""},
        {GetMengenTypGUID({htDachflaechen, dftStandard}), "Dachflaeche"},
        {GetMengenTypGUID({htWandflaechen, wftKamin}), "Kaminwand"},
        {GetMengenTypGUID({htWandpunkte, wtAny}), ""},          // wall points have no name here
        {GetMengenTypGUID({htdsfdFenster, dsfdflLichtkuppeln}), "Lichtkuppel"},
        {QUuid(), "unbekannt"},
        {Guid("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"), "unbekannt"},
    };
    // The null GUID and an unassigned one yield the text unbekannt here; GetMengenTypFromGUID
    // throws for the same two values.
    for (const auto& f : faelle)
        EXPECT_EQ(GetMengenTypNameFromGUID(f.guid), QString::fromUtf8(f.name)) << f.guid.toString().toStdString();
}

// The colour options are stored under the edge types' singular names; the
// foundation keeps its own copy of them, which must not drift from this one.
TEST(Kantentyp, ColourValueNamesFollowTheSingularNames)
{
    // For ktTraufe the name is Clr_Traufe. The singular is used untranslated and with its
    // misspellings, so a spelling corrected on one side only would cut the link to colours already
    // stored.
    for (int i = 0; i < KantentypAnzahl; ++i)
        EXPECT_EQ(KantentypFarbWertName(i), QStringLiteral("Clr_").append(KantentypNamen[i].Singular)) << i;
}

// --- Valid roof locations -------------------------------------------------

TEST(MengenTyp, ValidSubTypeRange)
{
    // Each checked range ends with the enumeration's end value, so 94 is valid for edges and 95 is
    // not. Kinds without sub types, unknown kinds such as 200, and wall points pass unchecked; a
    // true result therefore does not promise a name or a GUID.
    const struct {
        TMengenTyp typ;
        bool gueltig;
    } faelle[] = {
        {{htDachflaechen, dftEnde}, true},   {{htDachflaechen, 25}, false},
        {{htDachkanten, ktEnde}, true},      {{htDachkanten, 95}, false},
        {{htDachpunkte, ptEnde}, true},      {{htDachpunkte, 115}, false},
        {{htWandflaechen, wftKamin}, true},  {{htWandflaechen, 6}, false},
        {{htWandpunkte, 5}, true}, // wall points are not checked
        {{htEntwaesserungsPunkte, epEnde}, true}, {{htEntwaesserungsPunkte, 62}, false},
        {{htdsDachbegehung, 25}, true},      {{htdsDachbegehung, 26}, false},
        {{htdsFormsteine, 27}, true},        {{htdsFormsteine, 28}, false},
        {{htdsSonstige, 22}, true},          {{htdsSonstige, 23}, false},
        {{htdsfdDachaufbauten, 23}, true},   {{htdsfdDachaufbauten, 24}, false},
        {{htOhne, 200}, true},               {{htWandkanten, 255}, true},
        {{TMengenHauptTyp(200), 3}, true},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(IsValidMengenTyp(f.typ), f.gueltig) << f.typ.HauptTyp << '/' << int(f.typ.UnterTyp);
}

// --- GUIDs ------------------------------------------------------------------

TEST(MengenTypGUID, PrintedGuids)
{
    const struct {
        const char* guid;
        TMengenTyp typ;
        // Tells which level the GUID belongs to. A main kind's GUID has to be read from its table
        // row, because GetMengenTypGUID with sub type 0 answers for the first sub type instead.
        bool hauptTyp;
    } faelle[] = {
        {"051A2986-1FE1-4A29-9DD2-693719966ACF", {htDachflaechen, 0}, true},
        {"276B6DC2-FB14-40D2-9BEA-F8BB21FE6A07", {htDachkanten, 0}, true},
        {"F80B5440-3575-4768-B8BC-0F6EAFB724C2", {htDachpunkte, 0}, true},
        {"C83DE4E1-A4ED-428F-9862-A31E56EC4F4B", {htDachflaechen, dftStandard}, false},
        {"9C97D2BA-3A9E-4186-A10A-9D14E1C08D74", {htDachkanten, ktTraufe}, false},
        {"B9C3B439-C0CD-4F36-970B-C5B8DE2D4E87", {htDachkanten, ktOrtgang}, false},
        {"4D2E35CC-8342-431B-867B-D8D1ABFBA7CA", {htDachkanten, ktFirst}, false},
        {"AB416E9E-510D-4E74-BEB4-10A2B423876D", {htDachkanten, ktGrat}, false},
        {"3D0CD8ED-8FD1-4D16-AA57-F183A2E9C558", {htDachkanten, ktKehle}, false},
        {"C07505E1-4AE8-4789-93B2-8C8DE6A5A493", {htDachpunkte, ptFirstanfang}, false},
        {"45170F0C-99EF-427F-97B2-28C8F8DF1388", {htDachpunkte, ptGully}, false},
    };
    for (const auto& f : faelle) {
        const QUuid guid = Guid(f.guid);
        // A misread text would be the null GUID, for which the next call throws; the ASSERT
        // reports the bad row instead.
        ASSERT_FALSE(guid.isNull()) << f.guid;
        EXPECT_EQ(GetMengenTypFromGUID(guid), f.typ) << f.guid;
        if (f.hauptTyp)
            EXPECT_EQ(MengenTypGUIDs[f.typ.HauptTyp], guid) << f.guid;
        else
            EXPECT_EQ(GetMengenTypGUID(f.typ), guid) << f.guid;
    }
}

TEST(MengenTypGUID, MainKindGuidIsNotTheFirstSubType)
{
    // (htDachkanten, 0) is also ktStart; its GUID is the edge type's, and the
    // main kind's own GUID still maps back to the main kind.
    const QUuid hauptGuid = Guid("276B6DC2-FB14-40D2-9BEA-F8BB21FE6A07");
    // Two GUIDs lead to the same pair (htDachkanten, 0), so the pair alone cannot say which was
    // given; going back from the pair yields the one of ktStart.
    EXPECT_NE(GetMengenTypGUID({htDachkanten, ktStart}), hauptGuid);
    // The extra parentheses keep the macro from taking the comma inside the braces as an argument
    // separator.
    EXPECT_EQ(GetMengenTypFromGUID(hauptGuid), (TMengenTyp{htDachkanten, 0}));
    EXPECT_EQ(GetMengenTypFromGUID(GetMengenTypGUID({htDachkanten, ktStart})), (TMengenTyp{htDachkanten, ktStart}));
}

TEST(MengenTypGUID, ZeroForKindsWithoutSubTypesAndOutOfRange)
{
    EXPECT_TRUE(GetMengenTypGUID({htOhne, 0}).isNull());
    EXPECT_TRUE(GetMengenTypGUID({htWandkanten, 0}).isNull());
    EXPECT_TRUE(GetMengenTypGUID({htAny, 0}).isNull());
    EXPECT_TRUE(GetMengenTypGUID({htEnde, 0}).isNull());
    EXPECT_TRUE(GetMengenTypGUID({TMengenHauptTyp(77), 0}).isNull());
    EXPECT_FALSE(GetMengenTypGUID({htWandpunkte, wtUnbekannt}).isNull());
    // Wall points pass IsValidMengenTyp unchecked; past the table there is no GUID.
    EXPECT_TRUE(GetMengenTypGUID({htWandpunkte, 5}).isNull());
    EXPECT_TRUE(GetMengenTypGUID({htDachkanten, 95}).isNull());
}

TEST(MengenTypGUID, UnknownGuidRaises)
{
    // EXPECT_THROW would not hand over the exception, and here its class name and message both
    // matter. FAIL is reached only when nothing was thrown.
    try {
        GetMengenTypFromGUID(QUuid());
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.ClassName(), QStringLiteral("Exception"));
        EXPECT_EQ(e.Message(),
                  QStringLiteral("GUID {00000000-0000-0000-0000-000000000000} kann keinem Dachort zugeordnet werden!"));
    }
    try {
        // Given in lower case, reported in upper case: QUuid::toString writes small letters, so
        // the text has to be converted for the message.
        GetMengenTypFromGUID(Guid("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("GUID {0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D} kann keinem Dachort zugeordnet werden!"));
    }
}

TEST(MengenTypGUID, TableIsDistinctAndEqualToGenerator)
{
    // insert reports false for a value already in the set, which gives away a GUID used in two
    // rows.
    std::set<QString> gesehen;
    int gedruckt = 0;
    for (int zeile = 0; zeile < MengenTypGUIDAnzahl; ++zeile) {
        const QUuid guid = MengenTypGUIDs[zeile];
        // A name-based GUID depends on the row's key and so on its built-in name. Changing such a
        // name or ordinal makes this comparison fail until the table is written again, and the
        // location then has a new GUID.
        EXPECT_EQ(guid, ErzeugeAufmassGuid(zeile)) << zeile << ' ' << AufmassGuidZeilenname(zeile).toStdString();
        EXPECT_TRUE(gesehen.insert(guid.toString()).second) << "duplicate in row " << zeile;
        EXPECT_FALSE(guid.isNull()) << zeile;
        // Random is version 4, the kind of the GUIDs kept from before; Sha1 is version 5, the
        // name-based kind.
        if (guid.version() == QUuid::Random)
            ++gedruckt;
        else
            EXPECT_EQ(guid.version(), QUuid::Sha1) << zeile;
    }
    // The same eleven that PrintedGuids lists, three main kinds and eight sub types. Another
    // number means a kept GUID was replaced or a random one slipped into the table.
    EXPECT_EQ(gedruckt, 11);
}

TEST(MengenTypGUID, EveryRowMapsBackToItsRoofLocation)
{
    for (const TMengenTypFamilie& f : MengenTypFamilien) {
        // Row ErsteZeile + i belongs to sub type i: in the edge family i = 4 must come back as
        // (htDachkanten, ktTraufe).
        for (int i = 0; i < f.Anzahl; ++i) {
            const QUuid guid = MengenTypGUIDs[f.ErsteZeile + i];
            const TMengenTyp typ = GetMengenTypFromGUID(guid);
            // The family that starts at row 0 holds the main kinds, where i is the kind itself.
            // The way back is not checked for them, as GetMengenTypGUID with sub type 0 gives the
            // first sub type's GUID or none.
            if (f.ErsteZeile == 0) {
                EXPECT_EQ(typ, (TMengenTyp{TMengenHauptTyp(i), 0}));
            } else {
                EXPECT_EQ(typ, (TMengenTyp{f.HauptTyp, uint8_t(i)}));
                EXPECT_EQ(GetMengenTypGUID(typ), guid);
            }
        }
    }
}

TEST(MengenTypGUID, GeneratorRowNames)
{
    EXPECT_EQ(AufmassGuidZeilenname(htDachkanten), QStringLiteral("TMengenHauptTyp:Dachkante#2"));
    EXPECT_EQ(AufmassGuidZeilenname(UnterTypFamilie(htDachkanten)->ErsteZeile + ktTraufe),
              QStringLiteral("CONST_ktTraufe#4"));
    // ktStart has an empty name, which leaves the bare prefix. The ordinal then keeps the key
    // unique: ktAnschlussEnde, also nameless, is CONST_kt#63.
    EXPECT_EQ(AufmassGuidZeilenname(UnterTypFamilie(htDachkanten)->ErsteZeile + ktStart), QStringLiteral("CONST_kt#0"));
    // Wall areas are not translated and so have no CONST_ prefix; the enumeration's name takes its
    // place.
    EXPECT_EQ(AufmassGuidZeilenname(UnterTypFamilie(htWandflaechen)->ErsteZeile + wftKamin),
              QStringLiteral("TWandFlaechenTyp:Kaminwand#5"));
    EXPECT_EQ(AufmassGuidZeilenname(MengenTypGUIDAnzahl - 1), QStringLiteral("CONST_dsfdda#23"));
}

// --- Processing orders ------------------------------------------------------

TEST(Reihenfolge, IdentityUntilADataPoolSetsOne)
{
    // A reference to the global orders, so the changes below are visible to the whole program. The
    // first checks need it untouched: a test that alters an order has to reset it, as this one
    // does.
    TAufmassReihenfolgen& r = AufmassReihenfolgen;
    for (int i = 0; i < KantentypAnzahl; ++i)
        ASSERT_EQ(r.Kantentyp[i], i);
    for (int i = 0; i < DachpunktTypAnzahl; ++i)
        ASSERT_EQ(r.DachpunktTyp[i], i);
    EXPECT_EQ(r.HauptTyp[htEnde], htEnde);
    EXPECT_EQ(r.FDDachaufbauten[23], 23);

    // The swap keeps every ordinal present once, the two assignments below do not: 3 and 1 then
    // occur twice. The reset must repair both kinds of change.
    std::swap(r.Kantentyp[ktTraufe], r.Kantentyp[ktFirst]);
    r.HauptTyp[0] = 3;
    r.Formsteine[27] = 1;
    ResetReihenfolgen();
    EXPECT_EQ(r.Kantentyp[ktTraufe], ktTraufe);
    EXPECT_EQ(r.Kantentyp[ktFirst], ktFirst);
    EXPECT_EQ(r.HauptTyp[0], 0);
    EXPECT_EQ(r.Formsteine[27], 27);
}

} // namespace
