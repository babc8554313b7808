// The byte-preserving ini file and "user.ini" with its two encodings.
#include "foundation/SysUtils.h"
#include "foundation/UserIniU.h"
#include "support/TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using testsupport::Hex;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::ToHex;
using testsupport::WriteFileBytes;

namespace {

// The ü is FC in Windows-1252 and C3 BC in UTF-8, so this one name shows in the tests below which
// encoding was written or recognised.
const QString kMueller = QStringLiteral("M\u00FCller");

// GoogleTest builds a new fixture for each test, so every test has its own folder, and test.ini is
// absent until the test writes it. bytes() reads the disk, not the ini object: pending changes
// must first be written by UpdateFile or by the object's destructor.
class IniTest : public ::testing::Test {
protected:
    QString file() const { return tmp.file(QStringLiteral("test.ini")); }
    QByteArray bytes() const { return ReadFileBytes(file()); }
    TempFolder tmp;
};

TEST_F(IniTest, UnchangedLinesKeepTheirBytes)
{
    // The sample mixes CRLF and LF, has spaces around a key and a value, holds bytes above 7F and
    // ends without a line break. Normalising any of these on rewriting would fail the comparison
    // below.
    const QByteArray original = "; Kommentar \xE4 bleibt\r\n"
                                "[Erste]\r\n"
                                "  Alpha = 1 \r\n"
                                "Beta=\xFC\n"
                                "\r\n"
                                "[Zweite]\r\n"
                                "Gamma=3";
    WriteFileBytes(file(), original);
    {
        // The inner scope matters: the change reaches the disk when the object is destroyed, and
        // only then can bytes() see it.
        TIniFile ini(file());
        ini.WriteString(QStringLiteral("erste"), QStringLiteral("ALPHA"), QStringLiteral("2"));
    }
    // Only the value is exchanged. The indentation, the file's spelling of the key and the spaces
    // around the equals sign stay, but the blank after the old value goes: "  Alpha = 1 " becomes
    // "  Alpha = 2".
    EXPECT_EQ(bytes(), QByteArray("; Kommentar \xE4 bleibt\r\n"
                                  "[Erste]\r\n"
                                  "  Alpha = 2\r\n"
                                  "Beta=\xFC\n"
                                  "\r\n"
                                  "[Zweite]\r\n"
                                  "Gamma=3"));
    {
        TIniFile ini(file());
        ini.WriteString(QStringLiteral("Erste"), QStringLiteral("Alpha"), QStringLiteral("2"));
        EXPECT_FALSE(ini.Modified()); // the same value changes nothing
    }
}

TEST_F(IniTest, NewKeysGoAfterTheSectionsLastEntryNewSectionsToTheEnd)
{
    // There is no line break after y=2, so appending w=4 to [B] has to end that line first.
    WriteFileBytes(file(), "[A]\nx=1\n\n[B]\ny=2");
    {
        TIniFile ini(file());
        ini.WriteString(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3"));
        ini.WriteString(QStringLiteral("B"), QStringLiteral("w"), QStringLiteral("4"));
        ini.WriteString(QStringLiteral("C"), QStringLiteral("v"), QStringLiteral("5"));
    }
    // z=3 lands before the blank line that separates [A] from [B], not after it. The new section
    // gets a blank line of its own in front, and added lines end in LF like the existing ones.
    EXPECT_EQ(bytes(), QByteArray("[A]\nx=1\nz=3\n\n[B]\ny=2\nw=4\n\n[C]\nv=5\n"));
}

TEST_F(IniTest, ReadsIgnoreCaseAndTakeTheFirstOfDuplicates)
{
    WriteFileBytes(file(), "x=vor jeder Sektion\r\n[Dlg]\r\nName=eins\r\nname=zwei\r\n;Name=Kommentar\r\n"
                           "ohne Gleichheitszeichen\r\nLeer=\r\n[dlg]\r\nName=drei\r\n");
    TIniFile ini(file());
    // Section and key are both matched without regard to case, and the first hit wins: "eins",
    // neither "zwei" nor the "drei" of the second [dlg].
    EXPECT_EQ(ini.ReadString(QStringLiteral("DLG"), QStringLiteral("NAME"), QString()), "eins");
    // A key that is present but empty gives the empty text; the default is only for a missing key,
    // as in the next check.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Dlg"), QStringLiteral("Leer"), QStringLiteral("def")), "");
    EXPECT_EQ(ini.ReadString(QStringLiteral("Dlg"), QStringLiteral("fehlt"), QStringLiteral("def")), "def");
    // Lines before the first section header belong to no section, and an empty section name does
    // not reach them either.
    EXPECT_EQ(ini.ReadString(QString(), QStringLiteral("x"), QStringLiteral("def")), "def");
    EXPECT_EQ(ini.ReadSections(), QStringList{"Dlg"});
    // Within the section both spellings of the duplicate key are listed, while the comment and the
    // line without an equals sign are left out. Entries of the second [dlg] do not appear.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("dlg")), (QStringList{"Name", "name", "Leer"}));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("Dlg")), (QStringList{"Name=eins", "name=zwei", "Leer="}));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Dlg"), QStringLiteral("leer")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Dlg"), QStringLiteral("ohne Gleichheitszeichen")));
}

TEST_F(IniTest, NumbersAndBooleans)
{
    WriteFileBytes(file(), "[S]\nkomma=2,5\npunkt=2.5\nkaputt=2x\nhex=$1F\nfalsch=false\nnull=0\nja=1\nwahr=True\n");
    TIniFile ini(file());
    // Comma and point both serve as decimal separator when reading.
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("komma"), 0), 2.5);
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("punkt"), 0), 2.5);
    // A trailing letter spoils the whole number: "2x" gives the default 7, not the leading 2.
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("kaputt"), 7), 7);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("kaputt"), 7), 7);
    // The dollar sign marks hexadecimal, so $1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("hex"), 0), 31);
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("falsch"), true));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("null"), true));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("ja"), false));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("wahr"), false));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("fehlt"), true));

    ini.WriteFloat(QStringLiteral("T"), QStringLiteral("f"), 0.65);
    ini.WriteBool(QStringLiteral("T"), QStringLiteral("b"), true);
    ini.WriteInteger(QStringLiteral("T"), QStringLiteral("i"), -3);
    // The object is still alive when bytes() is called below, so the changes must be written
    // explicitly here.
    ini.UpdateFile();
    // Floats are written with a decimal comma and booleans as 1, whatever form was accepted on
    // reading.
    EXPECT_TRUE(bytes().endsWith("[T]\nf=0,65\nb=1\ni=-3\n"));
}

TEST_F(IniTest, LineBreaksInAValueCannotForgeKeysOrSections)
{
    {
        TIniFile ini(file());
        // CR and LF each turn into one blank, so every CRLF leaves two: the value is stored as "a
        // [X]  b=c" on a single line.
        ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("a\r\n[X]\r\nb=c"));
    }
    // A second object parses the text from disk; asking the first one would not show how the
    // written line is read.
    TIniFile ini(file());
    EXPECT_EQ(ini.ReadSections(), QStringList{"S"});
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), "a  [X]  b=c");
}

TEST_F(IniTest, EraseSectionAndDeleteKey)
{
    WriteFileBytes(file(), "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    {
        TIniFile ini(file());
        // Both names differ in case from the file and must still match.
        ini.DeleteKey(QStringLiteral("a"), QStringLiteral("X"));
        ini.EraseSection(QStringLiteral("b"));
        // Deleting from a section that does not exist is no error and changes nothing.
        ini.DeleteKey(QStringLiteral("fehlt"), QStringLiteral("x"));
    }
    EXPECT_EQ(bytes(), QByteArray("[A]\r\ny=2\r\n"));
}

TEST_F(IniTest, MissingFileReadsEmptyAndIsOnlyCreatedByAWrite)
{
    {
        // Reading a missing file raises no error, and since nothing was changed, the destructor
        // must not leave an empty file behind.
        TIniFile ini(file());
        EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")), "d");
        EXPECT_TRUE(ini.ReadSections().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(file()));
}

TEST_F(IniTest, UnwritableFileRaisesTheCreationError)
{
    // A plain file stands where the path below needs a folder, so creating test.ini fails whatever
    // rights the user running the test has.
    WriteFileBytes(tmp.file(QStringLiteral("blocker")), "x");
    TIniFile ini(tmp.file(QStringLiteral("blocker/test.ini")));
    ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    try {
        // The explicit call is what makes the error catchable; an exception leaving a destructor
        // would normally end the program. Neither the constructor nor WriteString reports the bad
        // path.
        ini.UpdateFile();
        ADD_FAILURE() << "no error";
    } catch (const EFCreateError& e) {
        const QString message = ExceptionMessage(e);
        const QString start = "Die Datei \"" + tmp.file(QStringLiteral("blocker/test.ini")) + "\" kann nicht angelegt werden: ";
        EXPECT_TRUE(message.startsWith(start)) << message.toStdString();
        // More than three characters must follow the fixed start, so an empty or merely punctuated
        // reason fails. The wording itself depends on the system and is not compared.
        EXPECT_GT(message.size(), start.size() + 3) << "the system's reason follows";
    }
}

TEST(UserIniText, AsciiAndUtf8Checks)
{
    // Every ASCII row is valid UTF-8 too, the empty text included, and 7F is the last ASCII byte.
    // The failing rows end early, lack a continuation byte, or start with a byte that cannot lead
    // a sequence.
    const struct {
        const char* hex;
        bool ascii;
        bool utf8;
    } table[] = {
        {"", true, true},
        {"41 7A 7F", true, true},
        {"4D C3 BC", false, true},
        {"E2 82 AC", false, true},
        {"F0 9F 98 80", false, true},
        {"4D FC", false, false},    // Windows-1252 ü
        {"C3", false, false},       // lead byte without continuation
        {"E2 82", false, false},    // one continuation short
        {"C3 41", false, false},    // no continuation byte
        {"C0 80", false, false},    // C0/C1 are never lead bytes
        {"F5 80 80 80", false, false},
        {"80", false, false},
    };
    for (const auto& row : table) {
        EXPECT_EQ(IsPureAscii(Hex(row.hex)), row.ascii) << row.hex;
        EXPECT_EQ(IsValidUtf8(Hex(row.hex)), row.utf8) << row.hex;
    }
}

TEST(UserIniText, ConversionsBothWays)
{
    EXPECT_EQ(ToHex(Utf8ToIniText(kMueller)), "4D FC 6C 6C 65 72");
    EXPECT_EQ(ToHex(Utf8ToIniText(QStringLiteral("5 \u20AC"))), "35 20 80");
    // Alpha has no place in Windows-1252 and becomes a question mark (3F). This loss is why
    // TUserIniFile needs its UTF-8 form for such values.
    EXPECT_EQ(ToHex(Utf8ToIniText(QStringLiteral("\u03B1"))), "3F");
    EXPECT_EQ(IniTextToUtf8(Hex("4D FC 6C 6C 65 72")), kMueller);
    EXPECT_EQ(IniTextToUtf8(Hex("4D C3 BC 6C 6C 65 72")), kMueller);
    // Bytes that form valid UTF-8 are taken as UTF-8, so C3 BC is one ü and not the two
    // Windows-1252 characters "Ã¼".
    EXPECT_EQ(IniTextToUtf8(Hex("C3 BC")), QStringLiteral("\u00FC"));
    // A lone 80 is not valid UTF-8 and therefore falls back to Windows-1252, where it is the euro
    // sign.
    EXPECT_EQ(IniTextToUtf8(Hex("80")), QStringLiteral("\u20AC"));
}

class UserIniTest : public IniTest {};

TEST_F(UserIniTest, MuellerIsStoredAsWindows1252AndReadFromBothEncodings)
{
    {
        TUserIniFile ini(file());
        ini.WriteString(QStringLiteral("Anwender"), QStringLiteral("Name"), kMueller);
        ini.WriteString(QStringLiteral("Anwender"), QStringLiteral("Preis"), QStringLiteral("5 \u20AC"));
    }
    // A new file starts in Windows-1252 with CRLF line ends: ü is the single byte FC, the euro
    // sign 80. Comparing as hex keeps a failure message readable.
    EXPECT_EQ(ToHex(bytes()), ToHex(QByteArray("[Anwender]\r\nName=\x4D\xFC\x6C\x6C\x65\x72\r\nPreis=5 \x80\r\n")));
    {
        TUserIniFile ini(file());
        EXPECT_EQ(ini.ReadString(QStringLiteral("Anwender"), QStringLiteral("Name"), QString()), kMueller);
        EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("Anwender")).first(), QStringLiteral("Name=") + kMueller);
    }
    // Here the ü is stored as C3 BC, and the same name must come back.
    WriteFileBytes(file(), Hex("5B 41 5D 0D 0A 4E 61 6D 65 3D 4D C3 BC 6C 6C 65 72 0D 0A"));
    TUserIniFile ini(file());
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("Name"), QString()), kMueller);
}

TEST_F(UserIniTest, AValueWindows1252CannotHoldTurnsTheFileIntoUtf8)
{
    WriteFileBytes(file(), "; f\xFCr Dialoge\r\n[Anwender]\r\nOrt=K\xF6ln\r\n[DlgStandard]\r\nx=1\r\n");
    {
        TUserIniFile ini(file());
        // The degree sign would fit Windows-1252, but alpha does not, and this one value changes
        // the encoding of the whole file.
        ini.WriteString(QStringLiteral("DlgStandard"), QStringLiteral("Symbol"), QStringLiteral("\u03B1 = 30\u00B0"));
    }
    // Lines that were not touched are converted as well, even the comment: FC becomes C3 BC and F6
    // becomes C3 B6. Left as they were, they would be stray bytes in a UTF-8 file.
    EXPECT_EQ(bytes(), QByteArray("; f\xC3\xBCr Dialoge\r\n[Anwender]\r\nOrt=K\xC3\xB6ln\r\n[DlgStandard]\r\nx=1\r\n"
                                  "Symbol=\xCE\xB1 = 30\xC2\xB0\r\n"));
    {
        TUserIniFile ini(file());
        EXPECT_EQ(ini.ReadString(QStringLiteral("Anwender"), QStringLiteral("Ort"), QString()), QStringLiteral("K\u00F6ln"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("DlgStandard"), QStringLiteral("Symbol"), QString()),
                  QStringLiteral("\u03B1 = 30\u00B0"));
        // Further Windows-1252 values follow the file into UTF-8.
        ini.WriteString(QStringLiteral("Anwender"), QStringLiteral("Name"), kMueller);
    }
    EXPECT_TRUE(bytes().contains("Name=M\xC3\xBCller\r\n"));
}

// A line with a Windows-1252 key and a UTF-8 value keeps both when the file
// turns into UTF-8.
TEST_F(UserIniTest, MixedLineIsConvertedFieldByField)
{
    // The key's DF is not valid UTF-8, but the value's C3 BC is. Judged as a whole, the line would
    // count as Windows-1252 and the ü would be converted twice. The literal is split after \xDF
    // because the following e would otherwise be read as a further hex digit.
    WriteFileBytes(file(), "[Anwender]\r\nStra\xDF" "e=M\xC3\xBCller\r\nOrt=K\xF6ln\r\n");
    {
        TUserIniFile ini(file());
        EXPECT_EQ(ini.ReadString(QStringLiteral("Anwender"), QStringLiteral("Stra\u00DFe"), QString()), kMueller);
        ini.WriteString(QStringLiteral("Anwender"), QStringLiteral("Symbol"), QStringLiteral("\u03B1"));
    }
    // DF becomes C3 9F while the value keeps its bytes; only fields not yet in UTF-8 are
    // converted.
    EXPECT_EQ(bytes(), QByteArray("[Anwender]\r\nStra\xC3\x9F" "e=M\xC3\xBCller\r\nOrt=K\xC3\xB6ln\r\nSymbol=\xCE\xB1\r\n"));
    TUserIniFile ini(file());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Anwender"), QStringLiteral("Stra\u00DFe"), QString()), kMueller);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Anwender"), QStringLiteral("Ort"), QString()), QStringLiteral("K\u00F6ln"));
}

TEST_F(UserIniTest, Windows1252BytesThatLookLikeUtf8AreWrittenAsUtf8)
{
    const QString text = QStringLiteral("\u00C3\u00BC"); // "Ã¼", in Windows-1252 the bytes C3 BC
    {
        TUserIniFile ini(file());
        // Both characters fit Windows-1252, but stored as C3 BC they would be read back as ü.
        // Being representable is thus not enough to stay in Windows-1252; the bytes must also read
        // back as the same text.
        ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), text);
    }
    TUserIniFile ini(file());
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), text);
}

} // namespace
