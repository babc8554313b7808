// The settings store in place of the registry: typed values under key paths,
// the file form, and the typed reads of the registry wrapper.
#include "foundation/SettingsStore.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using testsupport::Hex;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

// Root key for most tests below. It has a leading backslash, which the store does not need but
// which makes the path absolute for TRegistry.
const QString kKey = QStringLiteral("\\Software\\Nox\\Tegmora\\1.0");

TEST(SettingsStore, KeysAndValuesIgnoreCaseAndKeepTheirSpelling)
{
    MemorySettingsStore s;
    EXPECT_FALSE(s.KeyExists(kKey));
    // Setting a value creates the missing keys on its path, so no CreateKey call is needed first.
    ASSERT_TRUE(s.SetValue(kKey + QStringLiteral("\\Wandfenster"), QStringLiteral("Breite"), QString("x")));
    EXPECT_TRUE(s.KeyExists(QStringLiteral("software\\NOX\\tegmora\\1.0")));
    // Doubled leading backslashes and a trailing one are ignored when a path is looked up.
    EXPECT_TRUE(s.Value(QStringLiteral("\\\\SOFTWARE\\Nox\\Tegmora\\1.0\\wandfenster\\"), QStringLiteral("BREITE")));

    s.SetValue(kKey, QStringLiteral("poLanguage"), QString("Default"));
    // The second write replaces the value but not the name: the spelling of the first write,
    // poLanguage, stays.
    s.SetValue(kKey, QStringLiteral("POLANGUAGE"), QString("English"));
    EXPECT_EQ(s.ValueNames(kKey), QStringList{"poLanguage"});
    EXPECT_EQ(std::get<QString>(*s.Value(kKey, QStringLiteral("polanguage"))), "English");
    EXPECT_EQ(s.SubKeyNames(QStringLiteral("Software\\Nox\\Tegmora\\1.0")), QStringList{"Wandfenster"});
}

TEST(SettingsStore, DeleteRemovesKeyWithSubKeysAndSingleValues)
{
    MemorySettingsStore s;
    s.SetValue(kKey, QStringLiteral("a"), qint32(1));
    s.SetValue(kKey, QStringLiteral("b"), qint32(2));
    // This creates Sub and Deeper as well, though Sub holds no value of its own.
    s.SetValue(kKey + QStringLiteral("\\Sub\\Deeper"), QStringLiteral("c"), qint32(3));

    EXPECT_TRUE(s.DeleteValue(kKey, QStringLiteral("A")));
    // The value is already gone, so a second delete reports false.
    EXPECT_FALSE(s.DeleteValue(kKey, QStringLiteral("a")));
    EXPECT_EQ(s.ValueNames(kKey), QStringList{"b"});

    // Deleting a key takes its whole subtree along, here Deeper with c, but leaves the parent
    // alone.
    EXPECT_TRUE(s.DeleteKey(kKey + QStringLiteral("\\sub")));
    EXPECT_FALSE(s.KeyExists(kKey + QStringLiteral("\\Sub\\Deeper")));
    EXPECT_TRUE(s.KeyExists(kKey));
    EXPECT_FALSE(s.DeleteKey(kKey + QStringLiteral("\\Sub")));
    // An empty path is refused, so a path left blank by mistake cannot remove the entire store.
    EXPECT_FALSE(s.DeleteKey(QString()));
}

TEST(SettingsStore, JsonFormRoundTripsEveryKind)
{
    MemorySettingsStore s;
    s.SetValue(kKey, QStringLiteral("ao4Seiten"), qint32(-7));
    s.SetValue(kKey, QStringLiteral("dlohn"), Hex("00 00 00 00 00 00 24 40"));
    s.SetValue(kKey, QStringLiteral("Attika Au\u00DFenkante \"x\""), QString("Gr\u00FC\u00DFe \u03B1\r\n"));
    // An empty binary value is still a value and must not come back as missing.
    s.SetValue(kKey, QStringLiteral("leer"), QByteArray());
    // A key without any values has to be written too, or it would be lost on reading; the check on
    // \Leer below relies on it.
    s.CreateKey(kKey + QStringLiteral("\\Leer"));

    const QByteArray json = s.ToJson();
    // JSON doubles each backslash, and the key is stored without its leading one.
    EXPECT_TRUE(json.contains(R"("Software\\Nox\\Tegmora\\1.0")")) << json.constData();
    EXPECT_TRUE(json.contains(R"("binary": "00 00 00 00 00 00 24 40")")) << json.constData();

    MemorySettingsStore back;
    ASSERT_TRUE(back.FromJson(json));
    for (const QString& name : s.ValueNames(kKey))
        EXPECT_EQ(back.Value(kKey, name), s.Value(kKey, name)) << name.toStdString();
    EXPECT_TRUE(back.KeyExists(kKey + QStringLiteral("\\Leer")));
    // Equal text after a round trip also requires that order and formatting do not vary between
    // calls.
    EXPECT_EQ(back.ToJson(), json);
}

TEST(SettingsStore, JsonValuesOfUnknownShapeAreSkipped)
{
    MemorySettingsStore s;
    // Each entry except "good" breaks one rule: 4294967296 is 2^32 and too large for 32 bits, "0"
    // is half a byte, "zz" is not hex, then two kinds at once, a fraction, and a bare number
    // without a kind. Such entries are dropped singly, and the call still succeeds.
    ASSERT_TRUE(s.FromJson(R"({"K": {
        "good": {"integer": 5},
        "big": {"integer": 4294967296},
        "oddHex": {"binary": "0"},
        "notHex": {"binary": "zz"},
        "twoKinds": {"integer": 1, "string": "x"},
        "float": {"integer": 1.5},
        "plain": 3 }})"));
    EXPECT_EQ(s.ValueNames(QStringLiteral("K")), QStringList{"good"});

    EXPECT_FALSE(s.FromJson("{ not json"));
    EXPECT_FALSE(s.FromJson("[1, 2]"));
    // A failed FromJson leaves the store empty: K from the successful call before is gone, not
    // kept as a fallback.
    EXPECT_FALSE(s.KeyExists(QStringLiteral("K")));
}

TEST(FileSettingsStore, PersistsAndReadsBack)
{
    TempFolder tmp;
    // The test does not create the folder sub itself; the path has to be usable by the time Flush
    // writes.
    const QString file = tmp.file(QStringLiteral("sub/settings.json"));
    {
        FileSettingsStore s(file);
        s.SetValue(kKey, QStringLiteral("n"), qint32(42));
        EXPECT_FALSE(QFileInfo::exists(file)); // nothing written before the flush
        EXPECT_TRUE(s.Flush());
        EXPECT_TRUE(QFileInfo::exists(file));
        s.SetValue(kKey, QStringLiteral("s"), QString("Stra\u00DFe"));
    } // the destructor flushes the rest
    FileSettingsStore again(file);
    EXPECT_EQ(again.Value(kKey, QStringLiteral("n")), SettingsValue(qint32(42)));
    EXPECT_EQ(again.Value(kKey, QStringLiteral("s")), SettingsValue(QString("Stra\u00DFe")));
}

TEST(FileSettingsStore, TwoProgramsKeepEachOthersChanges)
{
    TempFolder tmp;
    const QString file = tmp.file(QStringLiteral("settings.json"));
    // Both stores are opened before the file exists, so neither starts with anything from the
    // other.
    FileSettingsStore first(file);
    FileSettingsStore second(file);
    first.SetValue(kKey, QStringLiteral("poLanguage"), QString("English"));
    // A change in one store stays invisible to the other until it has been flushed and the other
    // has read the file again.
    EXPECT_FALSE(second.Value(kKey, QStringLiteral("poLanguage")));
    second.SetValue(kKey + QStringLiteral("\\Fenster"), QStringLiteral("Left"), qint32(10));
    ASSERT_TRUE(first.Flush());
    // The second flush must merge its own changes into what the first has just written. Writing
    // out only its own state would drop poLanguage. The merge also brings that value into second's
    // memory.
    ASSERT_TRUE(second.Flush());

    // Each sees the other's value, and the file holds both.
    EXPECT_EQ(second.Value(kKey, QStringLiteral("poLanguage")), SettingsValue(QString("English")));
    // The first store has not read Left yet; its next flush must keep that value in the file all
    // the same.
    first.SetValue(kKey, QStringLiteral("x"), qint32(1));
    ASSERT_TRUE(first.Flush());
    FileSettingsStore third(file);
    EXPECT_TRUE(third.Value(kKey, QStringLiteral("poLanguage")));
    EXPECT_TRUE(third.Value(kKey + QStringLiteral("\\Fenster"), QStringLiteral("Left")));
    EXPECT_TRUE(third.Value(kKey, QStringLiteral("x")));
}

TEST(FileSettingsStore, DamagedFileIsSetAsideAndTheStoreStartsEmpty)
{
    TempFolder tmp;
    const QString file = tmp.file(QStringLiteral("settings.json"));
    // The JSON breaks off in the middle, as after an interrupted write.
    WriteFileBytes(file, "{\"Software\": {\"a\": ");
    FileSettingsStore s(file);
    EXPECT_FALSE(s.KeyExists(QStringLiteral("Software")));
    // The unreadable content is kept byte for byte under the added suffix, so the next flush
    // cannot destroy it.
    EXPECT_EQ(ReadFileBytes(file + QStringLiteral(".defekt")), QByteArray("{\"Software\": {\"a\": "));
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("unlesbar")));

    s.SetValue(kKey, QStringLiteral("n"), qint32(1));
    // Flushing after the damage must produce a complete, readable file again.
    ASSERT_TRUE(s.Flush());
    MemorySettingsStore check;
    EXPECT_TRUE(check.FromJson(ReadFileBytes(file)));
}

TEST(FileSettingsStore, UnwritableFileFailsTheFlushAndKeepsTheChanges)
{
    TempFolder tmp;
    WriteFileBytes(tmp.file(QStringLiteral("blocker")), "x");
    // The parent of the path is a plain file, so the flush cannot succeed.
    FileSettingsStore s(tmp.file(QStringLiteral("blocker/settings.json")));
    s.SetValue(kKey, QStringLiteral("n"), qint32(1));
    EXPECT_FALSE(s.Flush());
    // The change stays in memory after the failure, so a later flush can try again.
    EXPECT_EQ(s.Value(kKey, QStringLiteral("n")), SettingsValue(qint32(1)));
}

TEST(Registry, OpenForReadingDoesNotCreateAndRefusesWrites)
{
    MemorySettingsStore s;
    TRegistry reg(&s);
    EXPECT_FALSE(reg.OpenKeyReadOnly(kKey));
    // The second argument decides whether a missing key is created; with false the call fails and
    // leaves the store untouched.
    EXPECT_FALSE(reg.OpenKey(kKey, false));
    EXPECT_FALSE(s.KeyExists(kKey));

    ASSERT_TRUE(reg.OpenKey(kKey, true));
    EXPECT_TRUE(reg.WriteInteger(QStringLiteral("n"), 1));
    // Opening the key again for reading replaces the earlier write access, so the write and the
    // delete below are refused and n stays 1.
    ASSERT_TRUE(reg.OpenKeyReadOnly(kKey));
    EXPECT_FALSE(reg.WriteInteger(QStringLiteral("n"), 2));
    EXPECT_FALSE(reg.DeleteValue(QStringLiteral("n")));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("n")), 1);
}

TEST(Registry, RelativeKeysAndEnumeration)
{
    MemorySettingsStore s;
    TRegistry reg(&s);
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    // Without a leading backslash the name is relative to the open key, so this opens a subkey of
    // kKey.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Dachortaliase"), true));
    EXPECT_EQ(reg.CurrentPath(), kKey + QStringLiteral("\\Dachortaliase"));
    reg.WriteString(QStringLiteral("{GUID}"), QStringLiteral("Alias"));
    // The leading backslash in kKey makes this absolute and leads back from the subkey; the names
    // below are then resolved against kKey.
    ASSERT_TRUE(reg.OpenKey(kKey, false));
    EXPECT_EQ(reg.GetKeyNames(), QStringList{"Dachortaliase"});
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("dachortaliase")));
    EXPECT_TRUE(reg.DeleteKey(QStringLiteral("Dachortaliase")));
    EXPECT_TRUE(reg.GetKeyNames().isEmpty());
}

TEST(Registry, TypedReadsRoundTripAndWrongKindsReadAsAbsent)
{
    MemorySettingsStore s;
    TRegistry reg(&s);
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    reg.WriteBool(QStringLiteral("b"), true);
    reg.WriteInteger(QStringLiteral("i"), -123456);
    reg.WriteFloat(QStringLiteral("f"), 22.165);
    reg.WriteString(QStringLiteral("s"), QStringLiteral("M\u00FCller"));
    reg.WriteBinaryData(QStringLiteral("short"), Hex("01 02 03 04"));

    // The store has no kind for booleans; they are kept as the integers 0 and 1.
    EXPECT_EQ(s.Value(kKey, QStringLiteral("b")), SettingsValue(qint32(1)));
    // A float is kept as the eight bytes of a double, lowest byte first. No digits are rounded,
    // which is why the exact comparison with 22.165 below holds.
    EXPECT_EQ(s.Value(kKey, QStringLiteral("f")), SettingsValue(Hex("0A D7 A3 70 3D 2A 36 40")));
    EXPECT_EQ(reg.ReadBool(QStringLiteral("b")), true);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("i")), -123456);
    EXPECT_EQ(reg.ReadFloat(QStringLiteral("f")), 22.165);
    EXPECT_EQ(reg.ReadString(QStringLiteral("s")), QStringLiteral("M\u00FCller"));
    EXPECT_EQ(reg.GetDataType(QStringLiteral("f")), TRegDataType::rdBinary);
    EXPECT_EQ(reg.GetDataType(QStringLiteral("missing")), TRegDataType::rdUnknown);

    reg.WriteInteger(QStringLiteral("two"), 2);
    // Not only 1 counts as true; 2 does as well.
    EXPECT_EQ(reg.ReadBool(QStringLiteral("two")), true);
    // Four bytes cannot be a double, so the right kind with the wrong length reads as absent too.
    EXPECT_FALSE(reg.ReadFloat(QStringLiteral("short")));
    // Kinds are not converted into one another: an integer is not widened to a float, nor a number
    // turned into text. Callers get no value, just as for a missing name.
    EXPECT_FALSE(reg.ReadFloat(QStringLiteral("i")));
    EXPECT_FALSE(reg.ReadInteger(QStringLiteral("s")));
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("f")));
    EXPECT_FALSE(reg.ReadString(QStringLiteral("i")));
    EXPECT_FALSE(reg.ReadBinaryData(QStringLiteral("s")));
    EXPECT_FALSE(reg.ReadInteger(QStringLiteral("missing")));
}

} // namespace
