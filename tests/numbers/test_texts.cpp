/*
 * Checks the text helpers for German umlauts and placeholders, and small helpers for class tests,
 * raw bytes, folders and rectangles. Both placeholder functions run through one table test, whose
 * rows carry the function to call. The rule behind many replacement rows is that the text is
 * scanned once and inserted text is not searched again. Tests that touch the disk or the log work
 * in a temporary folder.
 */
#include "foundation/UnitStartup.h"
#include "foundation/cadfunctions.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Decodes the literals as UTF-8, so that an umlaut becomes one character; read as Latin-1 it would
// become two.
QString U(const char* s) { return QString::fromUtf8(s); }

TEST(UpperUmlaute, AsciiAndLowerUmlautsOnly)
{
    // ß and é stay as they are, so the length is kept; QString::toUpper would turn ß into "SS".
    EXPECT_EQ(UpperUmlaute(U("abz äöü ß é Äx")), U("ABZ ÄÖÜ ß é ÄX"));
}

using FieldFunction = QString (*)(const QString&, const QString&, const QString&);

struct FieldCase {
    FieldFunction function;
    const char* text;
    const char* name;
    const char* value;
    const char* expected;
};

// GoogleTest finds this function by argument-dependent lookup and prints rows with it instead of
// dumping their raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.text << " / " << c.name << " = " << c.value; }

class FieldTable : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldTable, Replaces)
{
    const FieldCase& c = GetParam();
    EXPECT_EQ(c.function(U(c.text), U(c.name), U(c.value)), U(c.expected));
}

// Names match regardless of case, umlauts included, but ß is not folded: "$GRÖßE" matches "größe"
// and "$GRÖSSE" stays in the text.
INSTANTIATE_TEST_SUITE_P(VarField, FieldTable, ::testing::Values(
    FieldCase{ReplaceVarField, "Dach $NAME und $name", "Name", "Müller", "Dach Müller und Müller"},
    FieldCase{ReplaceVarField, "Dach $NAME und $name", "Name", "$NAME", "Dach $NAME und $name"},
    FieldCase{ReplaceVarField, "Dach $NAME und $name", "Name", "$name", "Dach $NAME und $name"},
    FieldCase{ReplaceVarField, "$größe=$GRÖSSE $GRÖßE", "größe", "3", "3=$GRÖSSE 3"},
    FieldCase{ReplaceVarField, "$A$A", "a", "x", "xx"},
    FieldCase{ReplaceVarField, "ohne Feld", "Name", "x", "ohne Feld"},
    // Values that contain the placeholder end instead of looping for ever.
    FieldCase{ReplaceVarField, "$N und $N", "n", "($N)", "($N) und ($N)"},
    FieldCase{ReplaceVarField, "$N", "n", "x$nx", "x$nx"},
    FieldCase{ReplaceVarField, "$N.", "n", "", "."}));

// In the last row the value "a#xb" itself contains the placeholder in lower case; it is still
// inserted just once for each of the two matches.
INSTANTIATE_TEST_SUITE_P(HashField, FieldTable, ::testing::Values(
    FieldCase{ReplaceHashField, "#USERNAME, #username", "UserName", "Ada", "Ada, Ada"},
    // Lower-case umlauts match on every occurrence, not only the first.
    FieldCase{ReplaceHashField, "#größe und #größe", "Größe", "2 m", "2 m und 2 m"},
    FieldCase{ReplaceHashField, "#X", "x", "#X", "#X"},
    FieldCase{ReplaceHashField, "#X-#X", "x", "a#xb", "a#xb-a#xb"}));

TEST(ReplaceText, NoCaseScansOnceAndReachesTheEnd)
{
    EXPECT_EQ(ReplaceTextNoCase(U("aXbxc"), U("x"), U("--")), U("a--b--c"));
    EXPECT_EQ(ReplaceTextNoCase(U("Dach ÄRGER"), U("ärger"), U("Freude")), U("Dach Freude"));
    // Two matches of three characters become six each; searching the inserted text again would
    // never end.
    EXPECT_EQ(ReplaceTextNoCase(U("abcABC"), U("abc"), U("abcabc")), U("abcabcabcabc"));
    EXPECT_EQ(ReplaceTextNoCase(U("Ende"), U("de"), U("!")), U("En!"));
    // Matches do not overlap: the first two letters become "b" and the search goes on behind them.
    EXPECT_EQ(ReplaceTextNoCase(U("aaa"), U("aa"), U("b")), U("ba"));
    EXPECT_EQ(ReplaceTextNoCase(U("é É"), U("é"), U("e")), U("e É"));  // only ASCII and ä ö ü fold
    // An empty search text would match everywhere, so the text comes back unchanged.
    EXPECT_EQ(ReplaceTextNoCase(U("abc"), U(""), U("x")), U("abc"));
}

TEST(ReplaceText, AllTextIsExact)
{
    EXPECT_EQ(ReplaceAllText(U("aXbxc"), U("x"), U("-")), U("aXb-c"));
    EXPECT_EQ(ReplaceAllText(U("xx"), U("x"), U("xx")), U("xxxx"));
    EXPECT_EQ(ReplaceAllText(U("abcab"), U("ab"), U("")), U("c"));
    EXPECT_EQ(ReplaceAllText(U("abc"), U(""), U("x")), U("abc"));
}

TEST(UmlautHelpers, AsciiAndHtml)
{
    // A capital umlaut becomes a capital followed by a small letter, so Ä gives "Ae", not "AE".
    EXPECT_EQ(UmlauteToAscii(U("Äpfel Öl Übel ärger öde üben Fuß")), U("Aepfel Oel Uebel aerger oede ueben Fuss"));
    EXPECT_EQ(HtmlEncodeUmlaute(U("a<ä>")), U("a&lt;&auml;&gt;"));
    // A bare & is kept, although < and > are encoded.
    EXPECT_EQ(HtmlEncodeUmlaute(U("ÄÖÜöüß & x")), U("&Auml;&Ouml;&Uuml;&ouml;&uuml;&szlig; & x"));
    EXPECT_EQ(CopyUmlautText(U("äx")), U("äx"));
    EXPECT_EQ(CopyUmlautText2(U("äx")), U("äx"));
}

// The virtual destructor makes the hierarchy polymorphic, so the real class can be found through a
// Shape pointer.
struct Shape { virtual ~Shape() = default; };
struct Roof : Shape {};
struct HipRoof : Roof {};
struct Dormer : Shape {};

TEST(IsOneOfClasses, DescendantsCountAndNullDoesNot)
{
    HipRoof hip;
    Dormer dormer;
    const Shape* s = &hip;
    EXPECT_TRUE((IsOneOfClasses<Roof>(s)));
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template arguments.
    EXPECT_TRUE((IsOneOfClasses<Dormer, HipRoof>(s)));
    EXPECT_FALSE((IsOneOfClasses<Dormer>(s)));
    EXPECT_FALSE((IsOneOfClasses<Roof, HipRoof>(static_cast<const Shape*>(&dormer))));
    EXPECT_FALSE((IsOneOfClasses<Roof>(static_cast<const Shape*>(nullptr))));
    // An empty class list matches nothing.
    EXPECT_FALSE((IsOneOfClasses<>(s)));
}

TEST(MemoryHelpers, BytesLongintAndSwap)
{
    const unsigned char a[] = {0x01, 0x82, 0x03, 0xF4, 0x55};
    // Differs from a only at index 3, so three bytes compare equal and four do not.
    const unsigned char b[] = {0x01, 0x82, 0x03, 0x00, 0x55};
    EXPECT_TRUE(IsSameBytes(a, b, 3));
    EXPECT_FALSE(IsSameBytes(a, b, 4));
    EXPECT_TRUE(IsSameBytes(a, b, 0));
    EXPECT_EQ(CopyToLongint(a, 1), 0x01);
    // The first byte is the lowest: 01 82 gives 0x8201. Missing upper bytes are zero, and the high
    // bit of 0x82 is not spread into them.
    EXPECT_EQ(CopyToLongint(a, 2), 0x8201);
    EXPECT_EQ(CopyToLongint(a, 4), int32_t(0xF4038201u));
    EXPECT_EQ(CopyToLongint(a, 5), int32_t(0xF4038201u));  // never more than its own 4 bytes
    int x = 1, y = 2;
    int* px = &x;
    int* py = &y;
    SwapPointers(px, py);
    EXPECT_EQ(px, &y);
    EXPECT_EQ(py, &x);
}

TEST(IsDirectory, FoldersFilesAndWildcards)
{
    TempFolder tmp;
    QDir(tmp.path()).mkdir("sub");
    QFile f(tmp.file("datei.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(IsDirectory(tmp.file("sub")));
    EXPECT_TRUE(IsDirectory(tmp.file("sub") + "/"));
    EXPECT_TRUE(IsDirectory(tmp.file("sub") + "\\"));
    // The root consists of nothing but a separator, so removing trailing separators must not leave
    // it empty.
    EXPECT_TRUE(IsDirectory("/"));
    EXPECT_FALSE(IsDirectory(tmp.file("datei.txt")));
    EXPECT_FALSE(IsDirectory(tmp.file("fehlt")));
    EXPECT_FALSE(IsDirectory(tmp.path() + "/*"));
    // As a pattern "su?" would match the existing folder "sub"; wildcards must not count as a
    // folder name.
    EXPECT_FALSE(IsDirectory(tmp.path() + "/su?"));
    EXPECT_FALSE(IsDirectory(""));
}

TEST(Rectangles, WidthOffsetAndAspect)
{
    // Built from point and size, because QRect::right() is left + width - 1, here 209 and not 210.
    const QRect r(QPoint(10, 20), QSize(200, 100));  // Left 10, Top 20, Right 210, Bottom 120
    EXPECT_EQ(RectWidth(r), 200);
    EXPECT_EQ(RectHeight(r), 100);
    EXPECT_EQ(OffsetRectBy(r, QPoint(5, -5)), QRect(QPoint(15, 15), QSize(200, 100)));
    // Wider source: full height, centred horizontally, relative to the source.
    EXPECT_EQ(FitRectToAspect(r, 1, 1), QRect(QPoint(50, 0), QSize(100, 100)));
    // Taller aspect than the source's width allows: full width, centred vertically.
    EXPECT_EQ(FitRectToAspect(r, 4, 1), QRect(QPoint(0, 25), QSize(200, 50)));
    EXPECT_EQ(FitRectToAspect(r, 2, 1), QRect(QPoint(0, 0), QSize(200, 100)));
    // One spare pixel is halved to 0 in integer arithmetic, so the result stays at the left edge.
    EXPECT_EQ(FitRectToAspect(QRect(0, 0, 101, 100), 1, 1), QRect(QPoint(0, 0), QSize(100, 100)));
}

TEST(Rectangles, FitImageSizeNeverEnlarges)
{
    EXPECT_EQ(CalcFitImageSize(QSize(100, 50), 200, 200), QSize(100, 50));
    EXPECT_EQ(CalcFitImageSize(QSize(400, 200), 200, 200), QSize(200, 100));
    EXPECT_EQ(CalcFitImageSize(QSize(200, 400), 200, 200), QSize(100, 200));
    // The width limit gives 200 x 150, then the height limit of 50 gives 200 * 50 / 150 = 66.7,
    // rounded to 67.
    EXPECT_EQ(CalcFitImageSize(QSize(400, 300), 200, 50), QSize(67, 50));  // both limits in turn
    EXPECT_EQ(CalcFitImageSize(QSize(5, 3), 2, 100), QSize(2, 1));         // 1.2 rounds to 1
}

TEST(CadfunctionsUnit, StartLogsItsName)
{
    TempFolder tmp;
    {
        // The block ends the units' scope before the log is read; tmp is declared outside and
        // outlives it.
        UnitScope units(FoundationUnits());
        EXPECT_TRUE(IsUnitStarted("cadfunctions"));
    }
    EXPECT_TRUE(tmp.logText().contains(" - INFO - cadfunctions initialization\r\n"));
}

} // namespace
