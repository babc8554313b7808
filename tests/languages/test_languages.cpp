// Language tables: lookup, the automatic mode, and ".lng" files written and
// read byte for byte.
#include "foundation/Languages.h"
#include "foundation/UnitStartup.h"
#include "foundation/platformPaths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QtEndian>

#include <gtest/gtest.h>

using testsupport::Hex;
using testsupport::MessageRecorder;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::ToHex;
using testsupport::WriteFileBytes;

namespace {

// The same text serves as a program argument and as the name of an environment variable. The
// fixture works with the variable, which can be set and removed inside the running process.
const char* const kSwitch = "--auto_translate";

// --- byte builders for ".lng" files ---

QByteArray le32(quint32 v)
{
    // qToLittleEndian writes four raw bytes through the pointer, so the array must have its full
    // size beforehand. 0x01020304 comes out as 04 03 02 01.
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A string is its byte count followed by the bytes, with no terminator: "File" gives 04 00 00 00
// 46 69 6C 65. The argument must already be Windows-1252, since "M\xFCller" counts six bytes there
// but would count seven in UTF-8.
QByteArray str(const QByteArray& win1252)
{
    return le32(quint32(win1252.size())) + win1252;
}

const QByteArray kHeader = Hex("14 00 00 00 00");

QByteArray itemBytes(const QByteArray& key, const QByteArray& text, const char* flags = "00 00")
{
    // Class number (4), header (5) and flags (2) fill the first eleven bytes; a 32-bit zero, the
    // key and the text follow. The flags are given in file order, low byte first.
    return le32(TLangItem::StaticClass.ClassNumUpper()) + kHeader + Hex(flags) + le32(0) + str(key) + str(text);
}

QByteArray fileBytes(const QByteArrayList& items, const QByteArray& name, const char* flags = "00 00")
{
    // The item count stands at offset 4 + 5 + 2 = 11, and
    // UnreadableFileGivesAnEmptyTableOfThatName patches it at exactly that place. Changing the
    // layout here means changing those offsets too.
    return le32(TLangFile::StaticClass.ClassNumUpper()) + kHeader + Hex(flags) + le32(quint32(items.size()))
         + items.join() + str(name) + str("") + Hex("01");
}

// Keys come out in table order, so comparing the result checks the sorting as well as the
// contents.
QStringList keysOf(const TLangFile& lang)
{
    QStringList keys;
    for (int i = 0; i < lang.Count(); ++i)
        keys << lang.GetItem(i)->Key;
    return keys;
}

// The foundation units for the whole program: registry, globals, languages.
class UnitsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { StartUnits(FoundationUnits()); }
    void TearDown() override { StopUnits(); }
};
// GoogleTest takes ownership of the environment and deletes it. The variable exists so that the
// registration runs during static initialisation, before the tests start.
const auto* const kUnits = ::testing::AddGlobalTestEnvironment(new UnitsEnvironment);

// The program at <tmp>/Tegmora/CAD/Hubrin with its folder "lang"; no
// current language and the automatic mode off.
class LanguageTest : public ::testing::Test {
protected:
    // The path override comes first because the language folder is found from it.
    // ResetAutoTranslate() has to follow qunsetenv(), since the switch is cached and a value from
    // an earlier test would otherwise stay in force.
    void SetUp() override
    {
        SetProgramFilePathOverride(tmp.file(QStringLiteral("Tegmora/CAD/Hubrin")));
        QDir().mkpath(LanguageFolder());
        qunsetenv(kSwitch);
        ResetAutoTranslate();
        LanguagesUnitStop();
    }

    void TearDown() override
    {
        LanguagesUnitStop();
        qunsetenv(kSwitch);
        ResetAutoTranslate();
        SetProgramFilePathOverride(QString());
    }

    void autoTranslateOn()
    {
        // Set the variable before the reset: the next query then reads it afresh. Without the
        // reset a cached "off" would survive, as TheSwitchIsReadOnceFromArgumentsOrEnvironment
        // shows.
        qputenv(kSwitch, "1");
        ResetAutoTranslate();
    }

    QString lng(const char* name) const { return LanguageFolder() + QLatin1String(name) + QStringLiteral(".lng"); }

    TempFolder tmp;
};

TEST_F(LanguageTest, WithoutAFileTextsShowAsWrittenAndNothingIsAdded)
{
    EXPECT_EQ(Translate(QStringLiteral("Datei")), "Datei");
    EXPECT_EQ(TranslateDefault(QStringLiteral("C_Form.Button.T"), QStringLiteral("Abbrechen")), "Abbrechen");
    ASSERT_TRUE(CurrentLanguage());
    EXPECT_EQ(CurrentLanguage()->Name, "Default");
    EXPECT_EQ(CurrentLanguage()->Count(), 0);
    EXPECT_FALSE(CurrentLanguage()->IsModified());
}

TEST_F(LanguageTest, AutomaticModeAddsEveryMissingText)
{
    autoTranslateOn();
    EXPECT_EQ(Translate(QStringLiteral("Datei")), "Datei");
    EXPECT_TRUE(CurrentLanguage()->IsModified());
    // Keys match without regard to case, and the stored text is returned, not the caller's
    // spelling. A miss would give "DATEI" and add a third key to the list below.
    EXPECT_EQ(Translate(QStringLiteral("DATEI")), "Datei"); // the same entry
    EXPECT_EQ(TranslateDefault(QStringLiteral("C_Form.Button.T"), QStringLiteral("Abbrechen")), "Abbrechen");
    EXPECT_EQ(keysOf(*CurrentLanguage()), (QStringList{"C_Form.Button.T", "Datei"}));
    EXPECT_EQ(CurrentLanguage()->FindItem(QStringLiteral("c_form.button.t"))->Text, "Abbrechen");
}

TEST_F(LanguageTest, TheSwitchIsReadOnceFromArgumentsOrEnvironment)
{
    EXPECT_TRUE(AutoTranslateRequested({"Hubrin", "projekt.cad", "--AUTO_Translate"}));
    EXPECT_FALSE(AutoTranslateRequested({"--auto_translate"})); // the program itself is no argument
    // This first query fixes the answer for IsAutoTranslate(). AutoTranslateRequested() keeps no
    // such memory and looks at the arguments and the environment on each call.
    EXPECT_FALSE(IsAutoTranslate());
    qputenv(kSwitch, "1");
    EXPECT_FALSE(IsAutoTranslate()); // cached for the run
    EXPECT_TRUE(AutoTranslateRequested({"Hubrin"}));
    // A variable that is set but empty counts as switched off.
    qputenv(kSwitch, "");
    EXPECT_FALSE(AutoTranslateRequested({"Hubrin"}));
}

TEST_F(LanguageTest, ItemsStaySortedAndTheSearchGivesTheInsertIndex)
{
    TLangFile lang;
    for (const char* key : {"b", "a", "c", "Ä", "B2"})
        lang.SetTranslation(QString::fromUtf8(key), QStringLiteral("x"));
    // "B2" follows "b" because case is ignored; by plain character codes it would come before "a".
    // The umlaut sorts behind "c", not next to "a" as in a dictionary.
    EXPECT_EQ(keysOf(lang), (QStringList{"a", "b", "B2", "c", "\u00C4"}));
    const struct {
        const char* key;
        bool found;
        int index;
    } table[] = {{"A", true, 0}, {"b2", true, 2}, {"\u00E4", true, 4}, {"0", false, 0},
                 {"bb", false, 3}, {"z", false, 4}, {"\u00E5", false, 5}};
    for (const auto& row : table) {
        // Starting at -1 exposes a search that leaves the index untouched, as no row expects that
        // value.
        int index = -1;
        EXPECT_EQ(lang.FindItem(QString::fromUtf8(row.key), index) != nullptr, row.found) << row.key;
        EXPECT_EQ(index, row.index) << row.key;
    }
}

TEST_F(LanguageTest, ModifiedStateFollowsChangesOnly)
{
    TLangFile lang;
    lang.SetTranslation(QStringLiteral("a"), QStringLiteral("x"));
    EXPECT_TRUE(lang.IsModified());
    lang.MarkModified(false);
    lang.SetTranslation(QStringLiteral("A"), QStringLiteral("x")); // same text
    lang.SetName(QStringLiteral("Default"));
    EXPECT_FALSE(lang.IsModified());
    // The change goes to the item directly, past the table. IsModified() must therefore look at
    // the items as well as at the table's own flags.
    lang.GetItem(0)->SetText(QStringLiteral("y"));
    EXPECT_TRUE(lang.IsModified());
    EXPECT_EQ(lang.Flags & 1, 0); // the item's bit, not the file's
}

TEST_F(LanguageTest, SavedFileHasTheStreamLayoutAndReadsBack)
{
    // No file of this name exists yet, so loading gives an empty table called "English", and
    // SaveLanguage() creates the file.
    LoadLanguage(QStringLiteral("English"), false);
    SetTranslation(QStringLiteral("M\u00FCller"), QStringLiteral("Miller"));
    SetTranslation(QStringLiteral("Datei"), QStringLiteral("File"));
    SaveLanguage();
    EXPECT_FALSE(CurrentLanguage()->IsModified());
    EXPECT_EQ(ToHex(ReadFileBytes(lng("English"))),
              ToHex(fileBytes({itemBytes("Datei", "File"), itemBytes("M\xFCller", "Miller")}, "English")));

    // Switching away drops the table in memory, so the translations found afterwards can only come
    // from the file.
    LoadLanguage(QStringLiteral("Default"), false);
    EXPECT_EQ(Translate(QStringLiteral("Datei")), "Datei");
    LoadLanguage(QStringLiteral("English"), false);
    EXPECT_EQ(Translate(QStringLiteral("DATEI")), "File");
    EXPECT_EQ(TranslateDefault(QStringLiteral("m\u00FCller"), QStringLiteral("-")), "Miller");
    EXPECT_FALSE(CurrentLanguage()->IsModified());
}

TEST_F(LanguageTest, SwitchingWithSavingWritesTheModifiedLanguageFirst)
{
    LoadLanguage(QStringLiteral("English"), false);
    SetTranslation(QStringLiteral("Datei"), QStringLiteral("File"));
    // Loading the language that is already current still saves it and then reads it back. The text
    // in the next line has therefore been through the file.
    LoadLanguage(QStringLiteral("English"), true);
    EXPECT_EQ(Translate(QStringLiteral("Datei")), "File");
    EXPECT_FALSE(CurrentLanguage()->IsModified());
    // That write keeps the modified bits in the file; reading clears them.
    EXPECT_EQ(ToHex(ReadFileBytes(lng("English"))),
              ToHex(fileBytes({itemBytes("Datei", "File", "01 00")}, "English")));

    SetTranslation(QStringLiteral("Datei"), QStringLiteral("Data"));
    LoadLanguage(QStringLiteral("English"), false); // without saving: lost
    EXPECT_EQ(Translate(QStringLiteral("Datei")), "File");
}

TEST_F(LanguageTest, ReadingSortsTheItemsAndDropsEmptyEntriesKeepingOtherFlagBits)
{
    // The count is 4 and includes the empty entry, which is a lone zero where a class number would
    // stand, with no further bytes. Flags are stored low byte first, so "04 80" reads as 0x8004.
    // Bit 0 is clear in both flag values, so clearing the modified state leaves them as they are.
    WriteFileBytes(lng("Test"), fileBytes({itemBytes("zwei", "2"), le32(0), itemBytes("Eins", "1", "04 80"),
                                           itemBytes("drei", "3")},
                                          "Test", "02 00"));
    LoadLanguage(QStringLiteral("Test"), false);
    TLangFile& lang = *CurrentLanguage();
    // The file holds zwei, Eins, drei. Lookup depends on sorted items, so the table has to be put
    // in order after reading; the loop below checks that each key is found.
    EXPECT_EQ(keysOf(lang), (QStringList{"drei", "Eins", "zwei"}));
    for (const char* key : {"DREI", "eins", "Zwei"})
        EXPECT_TRUE(lang.FindItem(QLatin1String(key))) << key;
    EXPECT_EQ(lang.Flags, 2);
    EXPECT_EQ(lang.GetItem(1)->Flags, 0x8004);
}

TEST_F(LanguageTest, UnreadableFileGivesAnEmptyTableOfThatName)
{
    MessageRecorder boxes;
    // The broken variants are cut from this valid file. "huge count" keeps the first 11 bytes,
    // replaces the count 1 with 2147483647 and continues at byte 15, so the reader runs out of
    // data long before the count is reached.
    const QByteArray good = fileBytes({itemBytes("Datei", "File")}, "Kaputt");
    const struct {
        const char* what;
        QByteArray bytes;
    } table[] = {
        {"garbage", QByteArray("kein Objektstrom")},
        {"truncated", good.left(good.size() - 3)},
        {"huge count", good.left(11) + le32(0x7FFFFFFF) + good.mid(15)},
        {"other class", itemBytes("Datei", "File")},
        {"empty", QByteArray()},
        {"two bytes", Hex("00 00")},
        {"three bytes", good.left(3)},
    };
    for (const auto& row : table) {
        WriteFileBytes(lng("Kaputt"), row.bytes);
        LoadLanguage(QStringLiteral("Kaputt"), false);
        ASSERT_TRUE(CurrentLanguage()) << row.what;
        EXPECT_EQ(CurrentLanguage()->Name, "Kaputt") << row.what;
        EXPECT_EQ(CurrentLanguage()->Count(), 0) << row.what;
        // Some variants contain the intact entry "Datei" with "File". Getting "Datei" back shows
        // that nothing from a partly read file stays in the table.
        EXPECT_EQ(Translate(QStringLiteral("Datei")), "Datei") << row.what;
    }
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("Sprachdatei")));
}

TEST_F(LanguageTest, LanguageNamesCannotLeaveTheLanguageFolder)
{
    // Path separators, dots, blanks and the empty name are refused, and loading such a name falls
    // back to "Default". Accented letters, digits, hyphen and underscore are accepted below.
    for (const char* bad : {"../user", "a/b", "", "en.lng", "Deutsch Schweiz"}) {
        EXPECT_FALSE(IsValidLanguageName(QString::fromUtf8(bad))) << bad;
        LoadLanguage(QString::fromUtf8(bad), false);
        EXPECT_EQ(CurrentLanguage()->Name, "Default") << bad;
    }
    for (const char* good : {"English", "Fran\u00E7ais", "de-CH", "Test_2"})
        EXPECT_TRUE(IsValidLanguageName(QString::fromUtf8(good))) << good;

    // A stored name becomes the file name on saving: an invalid one is replaced.
    WriteFileBytes(lng("English"), fileBytes({itemBytes("Datei", "File")}, "../../evil"));
    LoadLanguage(QStringLiteral("English"), false);
    EXPECT_EQ(CurrentLanguage()->Name, "English");
    SetTranslation(QStringLiteral("Neu"), QStringLiteral("New"));
    SaveLanguage();
    // From Tegmora/CAD/lang the stored name "../../evil" would lead two levels up, to
    // Tegmora/evil.lng. The table takes the requested name "English" instead, so saving stays
    // inside the folder.
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("Tegmora/evil.lng"))));
}

TEST_F(LanguageTest, SavingWithoutTheFolderRaisesAndStaysModified)
{
    LoadLanguage(QStringLiteral("English"), false);
    SetTranslation(QStringLiteral("Datei"), QStringLiteral("File"));
    // The folder goes only after loading and changing, so that creating the file is the step that
    // fails.
    QDir(LanguageFolder()).removeRecursively();
    EXPECT_THROW(SaveLanguage(), EFCreateError);
    EXPECT_TRUE(CurrentLanguage()->IsModified());
    // Saving comes before the switch, so the exception leaves the current table and its unsaved
    // text in place.
    EXPECT_THROW(LoadLanguage(QStringLiteral("Default"), true), EFCreateError);
    EXPECT_EQ(CurrentLanguage()->Name, "English"); // nothing switched
}

} // namespace
