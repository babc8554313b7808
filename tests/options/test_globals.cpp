// Program options, window sizes, edge colours, user data, base folder and
// version helpers of the unit `globals`.
#include "foundation/SettingsStore.h"
#include "foundation/SysUtils.h"
#include "foundation/UserIniU.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "support/TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using testsupport::Hex;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

// The options and colours lie directly under this key, the window sizes in the sub keys
// Wandfenster and Gaubenfenster.
const QString kKey = QStringLiteral("\\Software\\Nox\\Tegmora\\1.0");

// Writes the number through TRegistry into a scratch store and takes the bytes back out. Expected
// values thus have the very form that the program stores, without the tests spelling out its
// layout.
QByteArray doubleBytes(double v)
{
    MemorySettingsStore s;
    TRegistry reg(&s);
    reg.OpenKey(QStringLiteral("k"), true);
    reg.WriteFloat(QStringLiteral("v"), v);
    return std::get<QByteArray>(*s.Value(QStringLiteral("k"), QStringLiteral("v")));
}

// A private store, user folder and program path for each test.
class GlobalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ownership moves both ways: the new store belongs to the settings from here on, and the
        // former one waits in m_oldStore until TearDown gives it back.
        m_oldStore = ReplaceCurrentUserSettings(std::make_unique<MemorySettingsStore>());
        // The cast holds because a MemorySettingsStore has just been installed. The pointer does
        // not own it and must not be used after TearDown has exchanged the store.
        store = static_cast<MemorySettingsStore*>(&CurrentUserSettings());
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        // Sends user.ini into the temporary folder, so that no test reads or overwrites the data
        // of the person running it.
        qputenv("XDG_CONFIG_HOME", tmp.file(QStringLiteral("config")).toUtf8());
        // UserSettings and the edge colours are global and may still hold values of an earlier
        // test.
        ResetUserSettings();
    }

    void TearDown() override
    {
        ReplaceCurrentUserSettings(std::move(m_oldStore));
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
        SetProgramFilePathOverride(QString());
        ResetUserSettings();
        BaseFolder.clear();
    }

    // What WriteProgramOptions stores for the current record.
    MemorySettingsStore written()
    {
        // Writes over what the store holds and returns a copy. Names that are no longer written
        // survive from before, so tests that want only the written values clear the store first.
        // Later changes to the store do not reach the copy.
        WriteProgramOptions();
        return *store;
    }

    TempFolder tmp;
    MemorySettingsStore* store = nullptr;

private:
    std::unique_ptr<SettingsStore> m_oldStore;
    QByteArray m_oldConfig;
};

struct OptionDefault {
    const char* name;
    SettingsValue value;
};

// The four helpers build the stored form of each kind: booleans are 32-bit integers of 0 or 1 and
// so the same kind as I, doubles are binary, texts stay texts.
SettingsValue B(bool v) { return qint32(v); }
SettingsValue I(qint32 v) { return v; }
SettingsValue D(double v) { return doubleBytes(v); }
SettingsValue S(const QString& v) { return v; }

// Reads with nothing stored, writes the record out and compares each name with its expected value.
// This fixes the names and the kinds as well as the defaults, all of which existing installations
// depend on.
TEST_F(GlobalsTest, EmptyStoreGivesTheDefaultOfEveryOption)
{
    // Without a user.ini the result is false, but the options have been handled all the same.
    EXPECT_FALSE(ReadUserData());
    EXPECT_TRUE(UserSettings.ansoAnsichten);
    EXPECT_EQ(UserSettings.poLanguage, "Default");

    const OptionDefault table[] = {
        {"ao4Seiten", B(true)}, {"aoDachflaechen", B(true)}, {"aoDachkanten", B(true)},
        {"aoDachpunkte", B(true)}, {"aoWandflaechen", B(true)}, {"aoWandkanten", B(true)},
        {"aoWandPunkte", B(false)}, {"aoDachgaubenFlaechen", B(true)}, {"aoWandgaubenFlaechen", B(true)},
        {"aoKaminwaende", B(true)}, {"aoKleinflaechenDach", D(10.0)}, {"aoKleinflaechenWand", D(10.0)},
        {"aoFehlflaechenDach", B(false)}, {"aoFehlflaechenWand", B(false)}, {"aoSichtSchalung", B(true)},
        {"aoSchalung", B(true)}, {"aoDachsystemteile", B(true)}, {"aoMarkLineWidth", I(3)},
        {"aoFlaechenLegende", B(true)}, {"aoAnsichten", B(true)},
        {"aoAnsichtenNurWennTextoderLinienDa", B(true)}, {"ausoPrintLogo", B(false)},
        {"ausoLogoFilenameLeft", S("")}, {"ausoLogoFilenameCenter", S("")}, {"ausoLogoFilenameRight", S("")},
        {"ausoOffsetLogoLeftX", I(0)}, {"ausoOffsetLogoLeftY", I(0)}, {"ausoOffsetLogoCenterX", I(0)},
        {"ausoOffsetLogoCenterY", I(0)}, {"ausoOffsetLogoRightX", I(0)}, {"ausoOffsetLogoRightY", I(0)},
        {"dlohn", D(22.8)}, {"lohnkb", D(22.165)}, {"GemeinB", D(23.989)}, {"GewinnB", D(6.939)},
        {"gpm", D(8.0)}, {"gpf", D(10.0)}, {"gps", D(8.0)}, {"poSparrenabstand", D(0.65)},
        {"poKleinZiegelVerschnitt", D(50.0)}, {"poFangbereich", I(5)}, {"poSymbolGroesse", I(1)},
        {"poUseDefaultSavePlace", B(false)}, {"poXMLAutoSave", B(true)},
        {"poTraufeOrtgangAutomatisch", B(true)}, {"poSchneideGleicheEbene", B(true)},
        {"poHaendlerArtikelnummer", B(false)}, {"poRememberManualPlaneNames", B(true)},
        {"ansoDrawInvisible", B(false)}, {"ansoInvisibleDrawDotted", B(true)},
        {"anso_90GradAlsGiebel", B(true)}, {"ansoAnsichten", B(true)}, {"poPicturePath", S("")},
        {"poLanguage", S("Default")},
        {"poStdInfotext",
         S(QStringLiteral("wir bedanken uns f\u00FCr Ihre Anfrage. Nachfolgend \u00FCbersenden wir Ihnen unser "
                          "Angebot \u00FCber die angefragten Produkte.\r\n\r\nF\u00FCr R\u00FCckfragen stehen wir "
                          "w\u00E4hrend unserer Gesch\u00E4ftszeiten pers\u00F6nlich zur Verf\u00FCgung.\r\n\r\n\r\n"
                          "\r\nMit freundlichen Gr\u00FC\u00DFen\r\n\r\n"))},
        {"poCygnicon", S("")}, {"BackgroundColor", I(16777215)},
        {"Clr_Traufe", I(0xFF0000)}, {"Clr_Dachrinne", I(0xE10000)}, {"Clr_Kehle", I(0xC0C0C0)},
        {"Clr_Grat", I(0x000080)}, {"Clr_First", I(0x00A000)}, {"Clr_Ortgang rechts", I(0xFFFF00)},
        {"Clr_Steigende Traufe rechts", I(0xE100A0)}, {"Clr_Schraeger Ortgang (alt)", I(0x800080)},
        {"Clr_Innenliegender schraeger Ortgang rechts", I(0x00FFCC)}, {"Clr_Sortierungswechsel", I(0x00FFFF)},
        {"Clr_Wandkante", I(0)}, {"Clr_Attika Au\u00DFenkante", I(0)}, {"Clr_", I(0)},
    };
    const MemorySettingsStore w = written();
    // A name that was not written gives no value and so differs from its row; the row's name in
    // the message tells which one.
    for (const OptionDefault& row : table)
        EXPECT_EQ(w.Value(kKey, QString::fromUtf8(row.name)), row.value) << row.name;
    // 57 options and the colours: 95 edge types under 89 distinct names.
    EXPECT_EQ(w.ValueNames(kKey).size(), 57 + 89);
}

// Every stored value changed to another of its kind must come back through
// the record, each into the field that is written under the same name.
TEST_F(GlobalsTest, EveryOptionAndColourRoundTrips)
{
    // Starts from the written defaults, so each name is there with its right kind and a new option
    // joins the test by itself.
    MemorySettingsStore changed = written();
    int n = 0;
    for (const QString& name : changed.ValueNames(kKey)) {
        SettingsValue v = *changed.Value(kKey, name);
        ++n;
        // 0 and 1 may belong to a boolean, which can hold nothing else, so they are swapped. Other
        // integers grow by n: a 3 at n = 18 becomes 21. Texts get n appended and doubles become n
        // + 0.25, which binary stores exactly, so two fields that are mixed up differ.
        if (auto* i = std::get_if<qint32>(&v))
            *i = (*i == 0 || *i == 1) ? 1 - *i : *i + n;
        else if (auto* s = std::get_if<QString>(&v))
            *s += QStringLiteral(" %1").arg(n);
        else
            v = doubleBytes(n + 0.25);
        changed.SetValue(kKey, name, v);
    }
    // The loop has turned both aoAnsichten and the longer option that starts with the same letters
    // to 0. Setting this one back to 1 makes them differ, so the two checks below show that
    // neither is read in place of the other.
    changed.SetValue(kKey, QStringLiteral("aoAnsichten"), qint32(1));
    *store = changed;
    ResetUserSettings();
    ReadProgramOptions();
    EXPECT_FALSE(UserSettings.aoAnsichtenNurWennTextoderLinienDa);
    EXPECT_TRUE(UserSettings.aoAnsichten);

    // Without this the changed values would still be in the store, and a field that is never
    // written would pass unnoticed.
    store->DeleteKey(kKey);
    const MemorySettingsStore back = written();
    for (const QString& name : changed.ValueNames(kKey))
        EXPECT_EQ(back.Value(kKey, name), changed.Value(kKey, name)) << name.toStdString();
}

// A stored value is taken only if its kind fits, and for doubles also its length. Nothing is
// converted: the text "0" does not switch ao4Seiten off, and the integer 5 does not become 5.0.
// Binary values of 4 and 9 bytes are both rejected as doubles.
TEST_F(GlobalsTest, ValuesOfTheWrongKindOrSizeKeepTheDefault)
{
    const MemorySettingsStore defaults = written();
    struct Wrong {
        const char* name;
        SettingsValue value;
    } table[] = {
        {"ao4Seiten", S("0")},
        {"aoKleinflaechenDach", I(5)},
        {"aoKleinflaechenWand", SettingsValue(Hex("00 00 24 40"))},
        {"dlohn", SettingsValue(Hex("00 00 00 00 00 00 00 00 00"))},
        {"aoMarkLineWidth", D(7)},
        {"poLanguage", I(1)},
        {"poStdInfotext", SettingsValue(QByteArray("x"))},
        {"Clr_Traufe", S("255")},
    };
    // Leaves only the wrong values in the store, so a default that comes back must come from the
    // record.
    store->Clear();
    for (const Wrong& w : table)
        store->SetValue(kKey, QLatin1String(w.name), w.value);
    ResetUserSettings();
    ReadUserData();
    // Removes the wrong values again before writing, otherwise a name that was not written would
    // still show its old value.
    store->Clear();
    const MemorySettingsStore back = written();
    for (const Wrong& w : table)
        EXPECT_EQ(back.Value(kKey, QLatin1String(w.name)), defaults.Value(kKey, QLatin1String(w.name))) << w.name;
}

// Blanks serve only to recognise an empty language. A real name is stored with the blanks around
// it, so a comparison with a language name has to reckon with them.
TEST_F(GlobalsTest, LanguageOfBlanksKeepsTheCurrentOneOthersAreTakenUntrimmed)
{
    store->SetValue(kKey, QStringLiteral("poLanguage"), QString("   "));
    ReadProgramOptions();
    EXPECT_EQ(UserSettings.poLanguage, "Default");
    store->SetValue(kKey, QStringLiteral("poLanguage"), QString(" English "));
    ReadProgramOptions();
    EXPECT_EQ(UserSettings.poLanguage, " English ");
}

// The defaults come from ResetUserSettings and not from reading: without the key gpm keeps the 99
// set here. ansoAnsichten is the exception, as ReadUserData sets it to true before it looks at the
// store.
TEST_F(GlobalsTest, MissingKeyLeavesTheRecordAndAnsichtenIsSetBeforeReading)
{
    UserSettings.gpm = 99;
    UserSettings.ansoAnsichten = false;
    ReadUserData();
    EXPECT_EQ(UserSettings.gpm, 99);
    EXPECT_TRUE(UserSettings.ansoAnsichten);
    EXPECT_FALSE(store->KeyExists(kKey)); // reading creates nothing
}

// The value name is built from the name of the edge type, so types without a name all end up as
// "Clr_".
TEST_F(GlobalsTest, ColoursWithoutANameShareOneValueTheLastWriteWins)
{
    EXPECT_EQ(KantentypFarbWertName(4), "Clr_Traufe");
    EXPECT_EQ(KantentypFarbWertName(88), QStringLiteral("Clr_Attika Au\u00DFenkante"));
    for (int i : {0, 34, 63})
        EXPECT_EQ(KantentypFarbWertName(i), "Clr_");
    EXPECT_EQ(KantentypStandardFarben()[4], 0xFF0000);
    EXPECT_EQ(KantentypStandardFarben()[81], 0x00FFCC);
    EXPECT_EQ(KantentypStandardFarben()[2], 0);

    // The colours are written in the order of their index, so the 1 of type 0 and the 2 of type 34
    // are replaced by the 3 of type 63.
    KantentypFarben[0] = 1;
    KantentypFarben[34] = 2;
    KantentypFarben[63] = 3;
    WriteProgramOptions();
    EXPECT_EQ(store->Value(kKey, QStringLiteral("Clr_")), SettingsValue(qint32(3)));
    // Resets the array, so the three equal values below can only come from reading the shared
    // entry.
    KantentypFarben = KantentypStandardFarben();
    ReadProgramOptions();
    EXPECT_EQ(KantentypFarben[0], 3);
    EXPECT_EQ(KantentypFarben[34], 3);
    EXPECT_EQ(KantentypFarben[63], 3);
}

TEST_F(GlobalsTest, WindowSizesLiveInTheirSubKeys)
{
    EXPECT_EQ(UserSettings.Wandfenster.Geschosshoehe, 2.8);
    EXPECT_EQ(UserSettings.Gaubenfenster.Bruestung, 0.1);
    // The values go in by the order of the members: width first and storey height last for the
    // wall window; width, height and parapet for the dormer window. Reordering the members of
    // either structure would change their meaning here without an error.
    UserSettings.Wandfenster = {1.5, 1.2, 0.75, 3.1};
    UserSettings.Gaubenfenster = {0.9, 1.1, 0.2};
    SaveWandfensterValues();
    SaveGaubenfensterValues();
    EXPECT_EQ(store->ValueNames(kKey + QStringLiteral("\\Wandfenster")).size(), 4);
    EXPECT_EQ(store->Value(kKey + QStringLiteral("\\Gaubenfenster"), QStringLiteral("Hoehe")), D(1.1));

    // Back to the defaults, so the values checked below must have come from the sub keys.
    ResetUserSettings();
    ReadWandfensterValues();
    ReadGaubenfensterValues();
    // Exact comparison is right here, as doubles are stored in binary and lose nothing on the way.
    EXPECT_EQ(UserSettings.Wandfenster.Breite, 1.5);
    EXPECT_EQ(UserSettings.Wandfenster.Geschosshoehe, 3.1);
    EXPECT_EQ(UserSettings.Gaubenfenster.Breite, 0.9);
    EXPECT_EQ(UserSettings.Gaubenfenster.Bruestung, 0.2);
}

// The company data lies in an ini file instead of the settings store. Writing it also saves the
// options and window sizes.
TEST_F(GlobalsTest, UserDataGoesToUserIniAndComesBackTrimmed)
{
    UserSettings.Firma = QStringLiteral("M\u00FCller Bedachungen");
    UserSettings.Ort = QStringLiteral("K\u00F6ln");
    UserSettings.Mobil = QStringLiteral("0171");
    WriteUserData();
    const QByteArray bytes = ReadFileBytes(GetUserIniPath());
    EXPECT_TRUE(GetUserIniPath().startsWith(tmp.file(QStringLiteral("config/Nox/Tegmora/"))));
    // The file uses one byte per character, \xFC for ü, and CRLF line ends. Empty fields such as
    // Anrede are written too, in a fixed order that ends with Mobil.
    EXPECT_TRUE(bytes.startsWith("[Anwender]\r\nFirma=M\xFCller Bedachungen\r\nAnrede=\r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.endsWith("Mobil=0171\r\n"));
    EXPECT_TRUE(store->KeyExists(kKey + QStringLiteral("\\Gaubenfenster")));

    // The value has a blank and a tab in front and the control character 1 with a blank behind.
    // Trimming has to take control characters as well, which leaves just the name.
    WriteFileBytes(GetUserIniPath(), "[Anwender]\r\nFirma= \t M\xFCller\x01 \r\nName=Meier\r\n");
    ResetUserSettings();
    EXPECT_TRUE(ReadUserData());
    EXPECT_EQ(UserSettings.Firma, QStringLiteral("M\u00FCller"));
    EXPECT_EQ(UserSettings.Name, "Meier");
    EXPECT_EQ(UserSettings.Ort, "");

    // The result tells whether the file exists, not whether it has the section. Firma still held a
    // name from the previous read, so the empty text shows that a missing entry overwrites the
    // field.
    WriteFileBytes(GetUserIniPath(), "[Andere]\r\nFirma=X\r\n");
    EXPECT_TRUE(ReadUserData());
    EXPECT_EQ(UserSettings.Firma, "");
}

// InitBaseFolder takes a user.ini from the data tree over into the user's own folder, but only
// while none exists there.
TEST_F(GlobalsTest, UserIniOfTheDataTreeIsAdoptedOnce)
{
    SetProgramFilePathOverride(tmp.file(QStringLiteral("base/Tegmora/CAD/Hubrin")));
    const QString old = tmp.file(QStringLiteral("base/Tegmora/user.ini"));
    EnsureFolder(QFileInfo(old).absolutePath());
    WriteFileBytes(old, "[Anwender]\r\nFirma=Alt\r\n");

    // The program lies in base/Tegmora/CAD, so the base folder is the one above Tegmora, with a
    // slash at the end. The old file lies inside Tegmora.
    InitBaseFolder();
    EXPECT_EQ(BaseFolder, tmp.file(QStringLiteral("base/")));
    EXPECT_EQ(UserSettings.Firma, "Alt");
    EXPECT_TRUE(QFileInfo::exists(GetUserIniPath()));

    // The old file changes after it was adopted. The second call must leave the user's copy alone,
    // or later edits by the user would be lost at the next start.
    WriteFileBytes(old, "[Anwender]\r\nFirma=Neuer\r\n");
    InitBaseFolder();
    EXPECT_EQ(UserSettings.Firma, "Alt");
}

// GlobalsUnitStart prepares what other code reads from this unit, the base folder and the version
// text, and GlobalsUnitStop clears the folder again.
TEST_F(GlobalsTest, UnitStartLogsAndSetsFolderAndVersion)
{
    SetProgramFilePathOverride(QStringLiteral("/opt/nox/Tegmora/CAD/Hubrin"));
    GlobalsUnitStart();
    EXPECT_EQ(BaseFolder, "/opt/nox/");
    EXPECT_EQ(ProgramVersionText, "8.0.1.1");
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral(" - INFO - globals Initialization")));
    GlobalsUnitStop();
    EXPECT_TRUE(BaseFolder.isEmpty());
}

// The base is the parent of the nearest folder called Tegmora, in upper or lower case. Without
// such a folder it lies two levels above the program's folder: /usr/lib/hubrin/bin loses bin and
// hubrin and gives /usr/lib/. At the root the climb stops at "/". Backslashes turn into slashes,
// and the result ends with one.
TEST(BaseFolder, FromTheProgramPath)
{
    const struct {
        const char* program;
        const char* base;
    } table[] = {
        {"D:\\Daten\\Tegmora\\CAD\\Hubrin.exe", "D:/Daten/"},
        {"C:\\Apps\\Dach\\Bin\\Hubrin.exe", "C:/Apps/"},
        {"/opt/nox/Tegmora/CAD/Hubrin", "/opt/nox/"},
        {"/srv/TEGMORA/cad/Hubrin", "/srv/"},
        // The product folder nearest to the program counts.
        {"/home/anna/tegmora/build/Tegmora/CAD/Hubrin", "/home/anna/tegmora/build/"},
        // Not a folder of that name: two levels up.
        {"/home/anna/MeinTegmora/CAD/Hubrin", "/home/anna/"},
        {"/usr/lib/hubrin/bin/Hubrin", "/usr/lib/"},
        {"/bin/Hubrin", "/"},
        {"/Hubrin", "/"},
    };
    for (const auto& row : table)
        EXPECT_EQ(BaseFolderFromProgramPath(QString::fromUtf8(row.program)), QString::fromUtf8(row.base)) << row.program;
}

TEST(ParseVersion, PacksFourSixteenBitFields)
{
    const struct {
        const char* text;
        quint64 value;
    } table[] = {
        {"8.0.1.1", 0x0008000000010001ull},
        {"8.0.1 Build: 1", 0x0008000000010001ull},
        {"10.2.300.4", 0x000A0002012C0004ull},
        {"1.2.65537.3", 0x0001000200010003ull},
        {"0.0.0.0", 0},
    };
    for (const auto& row : table)
        EXPECT_EQ(ParseVersion(QLatin1String(row.text)), row.value) << row.text;
    // As texts 300 would sort before 44, because 3 comes before 4. The packed values compare as
    // numbers.
    EXPECT_GT(ParseVersion("10.2.300.4"), ParseVersion("10.2.44.4"));
    EXPECT_LT(ParseVersion("8.0.1.1"), ParseVersion("8.0.2.0"));
}

TEST(ParseVersion, TextsWithoutFourWholeNumbersRaiseTheConversionError)
{
    // The message quotes the part that failed. The fourth part takes all that remains, hence "1.5"
    // for five numbers, and a missing part is the empty text. " Build:" without the blank after
    // the colon is no separator, so it stays in the third part.
    const struct {
        const char* text;
        const char* message;
    } table[] = {
        {"8.0.1", "\"\" is an invalid integer"},
        {"8.0.1.1.5", "\"1.5\" is an invalid integer"},
        {"8.x.1.1", "\"x\" is an invalid integer"},
        {"8.0.1 Build:1", "\"1 Build:1\" is an invalid integer"},
        {"", "\"\" is an invalid integer"},
    };
    for (const auto& row : table) {
        // Caught by hand because the text of the error is checked too. A call that returns
        // normally has to be reported, or the row would pass without a check.
        try {
            ParseVersion(QLatin1String(row.text));
            ADD_FAILURE() << row.text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QLatin1String(row.message)) << row.text;
        }
    }
}

// Only the program itself yields a version. A foreign file that exists and a path that does not
// both give an empty text and no error.
TEST(GetFileVersionText, OwnProgramsGiveTheBuildVersionOthersNothing)
{
    TempFolder tmp;
    EXPECT_EQ(GetFileVersionText(ProgramFilePath()), "8.0.1.1");
    WriteFileBytes(tmp.file(QStringLiteral("Modul.so")), "x");
    EXPECT_EQ(GetFileVersionText(tmp.file(QStringLiteral("Modul.so"))), "");
    EXPECT_EQ(GetFileVersionText(tmp.file(QStringLiteral("fehlt"))), "");
}

} // namespace

// Blank parts of the user data leave neither separator nor label behind, in
// the one-line company line and in the signature under a letter.
TEST(AnwenderZeilen, BlankPartsLeaveNoSeparatorBehind)
{
    // The named initialisers must follow the order of the members in RAnwender; fields left out
    // are empty.
    struct Fall {
        RAnwender A;
        const char *Zeile, *Unterschrift;
    } faelle[] = {
        {{.Firma = "Dachdeckerei Huber", .Name = "Huber", .Vorname = "Max", .Strasse = "Weg 1", .PLZ = "83022",
          .Ort = "Rosenheim", .Telefon = "08031 1234"},
         "Dachdeckerei Huber · Weg 1 · 83022 Rosenheim",
         "Dachdeckerei Huber\r\nMax Huber, Tel. 08031 1234"},
        {{}, "", ""},
        {{.Firma = " ", .Name = " ", .Vorname = "\t", .Strasse = " ", .PLZ = " ", .Ort = " ", .Telefon = " "}, "", ""},
        {{.Vorname = "Max", .Ort = "Rosenheim"}, "Rosenheim", "Max"},
        {{.Firma = "Dach GmbH", .PLZ = "83022"}, "Dach GmbH · 83022", "Dach GmbH"},
        {{.Telefon = "0123"}, "", "Tel. 0123"},
        {{.Firma = " Dach GmbH ", .Name = " Huber ", .Telefon = " 0123 "}, "Dach GmbH",
         "Dach GmbH\r\nHuber, Tel. 0123"},
    };
    // The company line joins company, street and town with the given separator, the signature puts
    // person and phone on a second line. Parts are trimmed first, so blanks count as empty. A
    // postcode without a town leaves no blank behind, and a phone number alone gives "Tel. 0123"
    // without a comma or an empty line above it.
    for (const Fall& f : faelle) {
        EXPECT_EQ(AnwenderFirmenzeile(f.A, QStringLiteral(" · ")), QString::fromUtf8(f.Zeile)) << f.Zeile;
        EXPECT_EQ(AnwenderUnterschrift(f.A), QString::fromUtf8(f.Unterschrift)) << f.Unterschrift;
    }
}
