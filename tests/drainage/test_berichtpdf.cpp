// The report kit: line markers and builders, the typesetting onto the page
// writer (fonts, gaps, tables, page breaks, running header), the written PDF,
// its file name and the shared value formatters.
#include "flatroof/berichtpdfu.h"
#include "foundation/PageWrt.h"
#include "foundation/RecordingCanvas.h"
#include "pdf/PdfTools.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace testsupport;

namespace {

// --- lines ---------------------------------------------------------------------------

TEST(BerichtZeilen, MarkerRule)
{
    struct Fall {
        const char* Zeile;
        char Art;
        const char* Rumpf;
    };
    // A marker is "#", one known capital letter and then a blank or the line's end, at the very
    // start of the line. So "#Sx", "#t a" and " #T a" stay plain text, and "#U  zwei" loses one
    // blank and keeps the other.
    const Fall faelle[] = {
        {"#T Test", 'T', "Test"}, {"#Test", ' ', "#Test"}, {"#S", 'S', ""},    {"#S ", 'S', ""},
        {"#Sx", ' ', "#Sx"},      {"#", ' ', "#"},         {"#X a", ' ', "#X a"}, {"#t a", ' ', "#t a"},
        {"#Z a\tb", 'Z', "a\tb"}, {" #T a", ' ', " #T a"}, {"", ' ', ""},      {"#U  zwei", 'U', " zwei"},
    };
    // The two functions have to agree: where the kind comes back as a blank, the strip must return
    // the line untouched, "#" included.
    for (const Fall& f : faelle) {
        EXPECT_EQ(GetBerichtZeilenArt(f.Zeile), QLatin1Char(f.Art)) << f.Zeile;
        EXPECT_EQ(StripBerichtZeilenArt(f.Zeile), f.Rumpf) << f.Zeile;
    }
}

TEST(BerichtZeilen, BuildersMarkAndSplitTheirTexts)
{
    // Plain text starting with "#" gets a blank in front, or it could be read back as a marker. An
    // empty plain text adds no line, while an empty bold one adds "#F ". CR LF, CR and LF each end
    // a line, and the final line end of "d" opens no fifth one.
    QStringList z;
    AddBerichtText(z, "#Test");
    AddBerichtText(z, "");
    AddBerichtText(z, "a\r\nb\rc\nd\r\n");
    AddBerichtFett(z, "");
    AddBerichtFest(z, "x\ny");
    AddBerichtTitel(z, "T");
    AddBerichtUeberschrift(z, "U");
    AddBerichtLeerzeile(z);
    AddBerichtSeitenumbruch(z);
    // The empty third width survives as a trailing tab; without it the layout would have two
    // columns instead of three.
    AddBerichtSpalten(z, {"40", ">25", ""});
    // A row has to stay one line with tabs between its cells, so CR and LF inside a cell turn into
    // one blank each, which gives the two blanks in "Zeile  zwei".
    AddBerichtKopfzeile(z, {"Zeile\r\nzwei", "b"});
    AddBerichtZeile(z, {"1", "2"});
    AddBerichtSummenzeile(z, {"S"});
    AddBerichtWert(z, "Fläche", "12,00 m²");
    EXPECT_EQ(z, (QStringList{" #Test", "a", "b", "c", "d", "#F ", "#P x", "#P y", "#T T", "#U U", "", "#S",
                              "#B 40\t>25\t", "#K Zeile  zwei\tb", "#Z 1\t2", "#Y S", "#Z Fläche\t12,00 m²"}));
    // The disclaimer is three lines: an empty one for the gap, the heading and the text itself.
    QStringList h;
    AddBerichtHinweis(h);
    EXPECT_EQ(h, (QStringList{"", "#U Hinweis", BerichtHaftungsText}));
    EXPECT_TRUE(BerichtHaftungsText.startsWith("Trotz größter Sorgfalt ist die Richtigkeit"));
    EXPECT_TRUE(BerichtHaftungsText.endsWith("kann ein Sondernachweis erforderlich sein."));
}

// --- wrapping ------------------------------------------------------------------------

// The recording canvas measures every character 5 units wide.
class Umbruch : public ::testing::Test {
protected:
    QStringList Wrap(const QString& text, int zeichen, const QString& praefix = QString())
    {
        // The list starts with an old entry, which no expected result contains: the wrapping
        // replaces the caller's list and does not append to it.
        QStringList aus{"alt"};
        WrapBerichtText(c, text, zeichen * 5, praefix, aus);
        return aus;
    }
    RecordingCanvas c;
};

TEST_F(Umbruch, BreaksAtBlanksOrInsideLongWords)
{
    // The expected breaks below count characters, so they hold only while four characters measure
    // 20 units. This stops the test if the canvas measures differently.
    ASSERT_EQ(c.TextWidth("abcd"), 20);
    // Empty text still gives one empty line, not an empty list.
    EXPECT_EQ(Wrap("", 10), QStringList{""});
    EXPECT_EQ(Wrap("kurz", 10), QStringList{"kurz"});
    // "eins zwei" takes 9 of the 10 characters and " drei" would make it 14, so the break falls at
    // the blank before "drei".
    EXPECT_EQ(Wrap("eins zwei drei vier", 10), (QStringList{"eins zwei", "drei vier"}));
    // A word of 16 letters has no blank to break at and is cut into 6, 6 and 4.
    EXPECT_EQ(Wrap("abcdefghijklmnop", 6), (QStringList{"abcdef", "ghijkl", "mnop"}));
    // Continuation lines take the leading blanks and the prefix.
    EXPECT_EQ(Wrap("  Eingaben: abcdefghij", 12, "  "), (QStringList{"  Eingaben:", "    abcdefgh", "    ij"}));
    // Blanks at a break are swallowed: they neither end the first line nor indent the next.
    EXPECT_EQ(Wrap("a    b", 3), (QStringList{"a", "b"}));
}

TEST_F(Umbruch, AnIndentThatFillsTheColumnIsDroppedAndTheTextEnds)
{
    // Six blanks of indent in a column four characters wide.
    EXPECT_EQ(Wrap("    abc def", 4, "  "), (QStringList{"    ", "abc", "def"}));
    // Here even the text's own four blanks are wider than the column of three. Three fill the
    // first line and the fourth leads " ab"; the eight blanks of indent due after that cannot fit
    // and are left out.
    EXPECT_EQ(Wrap("    abcdefgh", 3, "    "), (QStringList{"   ", " ab", "cde", "fgh"}));
    // Nothing fits at all: one character per line, still ending.
    const QStringList eins = Wrap("abc", 0, "  ");
    // With a width of 0 a loop that waits for a fitting piece would never finish, so at least one
    // character has to be taken per line.
    EXPECT_EQ(eins, (QStringList{"a", "b", "c"}));
}

// --- typesetting ---------------------------------------------------------------------

struct Text {
    QString Inhalt;
    int X, Y;
    bool Fett;
    QString Schrift;
    int Hoehe;
};

// The texts of a page below the header, in drawing order.
std::vector<Text> Texte(const TPagePrinter& d, int seite)
{
    // Texts above the top margin belong to the running header and are skipped, so entry 0 is the
    // first text of the body. The page index counts from 0.
    std::vector<Text> t;
    for (const auto& op : d.Canvas->Pages[size_t(seite)])
        if (op->Kind == pwText && op->Points[0].y() >= d.MarginTopPx())
            t.push_back({op->Text, op->Points[0].x(), op->Points[0].y(), op->Bold, op->FontName, op->FontHeight});
    return t;
}

// Gives the first match in drawing order, or null. The pointer leads into the vector passed in:
// keep that vector in a variable if the result is used beyond the same expression.
const Text* Finde(const std::vector<Text>& t, const QString& inhalt)
{
    for (const Text& x : t)
        if (x.Inhalt == inhalt)
            return &x;
    return nullptr;
}

int Zeilenhoehe(TPagePrinter& d, const QString& schrift, int groesse, bool fett)
{
    // The height comes from the typesetter itself, so the expected positions follow the font's
    // real metrics and hold no fixed pixel numbers.
    TSatz s;
    s.Drucker = &d;
    s.SetFont(schrift, groesse, fett);
    return s.LineHeight();
}

QStringList Fuellzeilen(int n)
{
    // The numbered lines are short enough to take one line height each, which the page-filling
    // tests count on.
    QStringList z;
    for (int i = 1; i <= n; ++i)
        z << QStringLiteral("Zeile %1").arg(i);
    return z;
}

TEST(BerichtSatz, FontsAndGapsOfTheLineKinds)
{
    TPagePrinter d;
    const int lh9 = Zeilenhoehe(d, "Arial", 9, false);
    const int lh9f = Zeilenhoehe(d, "Arial", 9, true);
    PrintBericht(d, {"#T Titel", "A", "", "B", "#F ", "C", "#P   fest", "#B 50", "#Z z", "D", "#U Kapitel", "E"},
                 "Bericht", "Halle");
    // The distances below are differences of Y, which mean something only while all texts stand on
    // the same page.
    ASSERT_EQ(d.PageCount(), 1);
    const auto t = Texte(d, 0);
    // One blank after "#P" belongs to the marker and the other two are text, hence the search for
    // "  fest" with its indent.
    const Text *titel = Finde(t, "Titel"), *a = Finde(t, "A"), *b = Finde(t, "B"), *c = Finde(t, "C"),
               *fest = Finde(t, "  fest"), *z = Finde(t, "z"), *dd = Finde(t, "D"), *u = Finde(t, "Kapitel");
    ASSERT_TRUE(titel && a && b && c && fest && z && dd && u);
    EXPECT_EQ(titel->Y, d.MarginTopPx());
    EXPECT_TRUE(titel->Fett);
    EXPECT_EQ(titel->X, d.MarginLeftPx());
    EXPECT_EQ(b->Y - a->Y, lh9 + lh9 / 2);  // an empty line is half a line
    EXPECT_EQ(c->Y - b->Y, lh9 + lh9f);     // an empty "#F " line is a full bold one
    EXPECT_EQ(fest->Schrift, "Courier New");
    EXPECT_FALSE(fest->Fett);
    EXPECT_TRUE(u->Fett);
    // After the table 1,5 mm; before a heading inside the page 2 mm.
    const int lh8 = Zeilenhoehe(d, "Arial", 8, false);
    const int pad = d.MMToPixelX(1);
    EXPECT_EQ(z->X, d.MarginLeftPx() + pad);
    // The cell text sits half a pad below the top of its row, and the row is one line plus one pad
    // high. What remains below the text's line is pad - pad / 2, written so because halving an odd
    // pixel count rounds down.
    EXPECT_EQ(dd->Y - z->Y, lh8 + pad - pad / 2 + d.MMToPixelX(1.5));
    EXPECT_EQ(u->Y - dd->Y, lh9 + d.MMToPixelX(2));
}

TEST(BerichtSatz, PageBreakOnlyWhenThePageHoldsSomething)
{
    TPagePrinter d;
    // Nor does a break at the very end leave a blank page.
    PrintBericht(d, {"#S", "Eins", "#S", "#S", "Zwei", "#S"}, "Bericht", "");
    // The first "#S" meets an empty page and does nothing, the second ends page 1, and the third
    // again meets an empty page.
    EXPECT_EQ(d.PageCount(), 2);
    EXPECT_TRUE(Finde(Texte(d, 0), "Eins"));
    EXPECT_TRUE(Finde(Texte(d, 1), "Zwei"));
    EXPECT_EQ(Finde(Texte(d, 1), "Zwei")->Y, d.MarginTopPx());
}

TEST(BerichtSatz, HeadingWithoutRoomStartsANewPageWithoutSpaceAbove)
{
    TPagePrinter d;
    const int lh9 = Zeilenhoehe(d, "Arial", 9, false);
    const int lh10 = Zeilenhoehe(d, "Arial", 10, true);
    // The lower edge of the text area in pixels, measured from the top of the page.
    const int unten = d.MMToPixelY(d.GetPageHeight() - d.MarginBottom);
    // Fill the page until less than four heading lines are left.
    int n = 0;
    // The loop stops at the last count that leaves room for four heading lines, and the extra step
    // goes one past it. Say 100 units of room, text lines of 10 and heading lines of 12: the loop
    // ends at 5 (50 + 48 = 98), and 6 lines leave too little (60 + 48 = 108).
    while (d.MarginTopPx() + (n + 1) * lh9 + 4 * lh10 <= unten)
        ++n;
    ++n;
    QStringList z = Fuellzeilen(n);
    z << "#U Kapitel";
    PrintBericht(d, z, "Bericht", "Halle");
    ASSERT_EQ(d.PageCount(), 2);
    const std::vector<Text> seite2 = Texte(d, 1);
    const Text* u = Finde(seite2, "Kapitel");
    ASSERT_TRUE(u);
    // The 2 mm that separate a heading from the text above are dropped at the top of a page.
    EXPECT_EQ(u->Y, d.MarginTopPx());
}

TEST(BerichtSatz, ColumnLayouts)
{
    TPagePrinter d;
    TSatz s;
    s.Drucker = &d;
    s.Links = d.MMToPixelX(d.MarginLeft);
    s.Rechts = d.MMToPixelX(d.GetPageWidth() - d.MarginRight);
    ASSERT_EQ(s.Rechts - s.Links, d.MMToPixelX(170)); // 472 to 4488
    // A leftover header row, to show that setting a new layout clears it. Otherwise a later page
    // break could repeat a header whose columns no longer fit.
    s.Kopfzeile = "alt";
    s.SetSpalten("40\t>25\t");
    ASSERT_EQ(s.Spalten.size(), 3u);
    EXPECT_EQ(s.Spalten[0].Breite, d.MMToPixelX(40));
    EXPECT_FALSE(s.Spalten[0].Rechtsbuendig);
    EXPECT_EQ(s.Spalten[1].Breite, d.MMToPixelX(25));
    EXPECT_TRUE(s.Spalten[1].Rechtsbuendig);
    // The widths are subtracted in pixels because each millimetre value is rounded on its own;
    // converting 105 mm directly could differ by a pixel.
    EXPECT_EQ(s.Spalten[2].Breite, s.Rechts - s.Links - d.MMToPixelX(40) - d.MMToPixelX(25)); // 105 mm
    EXPECT_NEAR(d.PixelToMMX(s.Spalten[2].Breite), 105, 0.05);
    EXPECT_EQ(s.Kopfzeile, "");

    // 220 mm are asked for and 170 mm are there, so the columns shrink to about 92.7 and 77.3 mm.
    // Two widths rounded down lose less than two pixels together, hence the tolerance of one.
    s.SetSpalten("120\t100"); // scaled down to the width, rounded down
    EXPECT_LE(s.SpaltenBreite(), s.Rechts - s.Links);
    EXPECT_GE(s.SpaltenBreite(), s.Rechts - s.Links - 1);
    // 200 mm is cut to the full width. Nothing is left for the second column, which then gets a
    // minimum of 10 mm instead of vanishing.
    s.SetSpalten("200\t0");
    EXPECT_EQ(s.Spalten[0].Breite, s.Rechts - s.Links);
    EXPECT_EQ(s.Spalten[1].Breite, d.MMToPixelX(10)); // beyond the right edge
    // Blanks around the alignment sign and the number are accepted. The other two columns share
    // 170 - 12.5 = 157.5 mm, which is 78.75 mm each.
    s.SetSpalten(" < 12.5 \tx\t-3");
    EXPECT_EQ(s.Spalten[0].Breite, d.MMToPixelX(12.5));
    EXPECT_EQ(s.Spalten[1].Breite, s.Spalten[2].Breite); // unreadable and negative share the rest
    EXPECT_EQ(s.Spalten[1].Breite, (s.Rechts - s.Links - d.MMToPixelX(12.5)) / 2);
}

TEST(BerichtSatz, CellsBeyondTheColumnsJoinTheLastOne)
{
    TPagePrinter d;
    // Four cells meet two columns: "b", "c" and "d" end up in the second, joined by blanks. The
    // last row has one cell for two columns.
    PrintBericht(d, {"#Z vor", "#B 30\t>30", "#Z a\tb\tc\td", "#Z nur"}, "Bericht", "");
    const auto t = Texte(d, 0);
    const Text *vor = Finde(t, "vor"), *a = Finde(t, "a"), *bcd = Finde(t, "b c d"), *nur = Finde(t, "nur");
    ASSERT_TRUE(vor && a && bcd && nur);
    const int pad = d.MMToPixelX(1);
    EXPECT_EQ(vor->X, d.MarginLeftPx() + pad); // one full-width column before any layout
    // Right-aligned: ends 1 mm before the column's right edge.
    TPWCanvas& c = d.GetCanvas();
    // TextWidth measures with the font set at the moment, so the 8 point table font has to be set
    // again before the right edge is checked.
    c.Font.Name = "Arial";
    c.Font.SetSize(8);
    c.Font.Style = 0;
    // The second column ends 60 mm from the margin and the text at 59 mm. The two 30 mm widths are
    // converted separately, as the layout does, so that rounding cannot shift the result.
    EXPECT_EQ(bcd->X + c.TextWidth("b c d"), d.MarginLeftPx() + d.MMToPixelX(30) + d.MMToPixelX(30) - pad);
    EXPECT_EQ(nur->Y - a->Y, Zeilenhoehe(d, "Arial", 8, false) + pad);
}

// A table that runs over the page: the header row comes again before the
// first plain row of the next page.
TEST(BerichtSatz, HeaderRowRepeatsBeforeARowAfterABreak)
{
    TPagePrinter d;
    QStringList z = {"#B 40\t>30", "#K Nr\tWert"};
    for (int i = 1; i <= 120; ++i)
        z << QStringLiteral("#Z %1\t%2,00").arg(i).arg(i * 3);
    PrintBericht(d, z, "Bericht", "Halle");
    ASSERT_GE(d.PageCount(), 2);
    // Page 1 has index 0 and carries the original header row, so the check starts with the second
    // page. There entries 0 and 1 are the header cells and entry 2 is the first cell of a plain
    // row.
    for (int seite = 1; seite < d.PageCount(); ++seite) {
        const auto t = Texte(d, seite);
        ASSERT_GE(t.size(), 3u);
        EXPECT_EQ(t[0].Inhalt, "Nr");
        EXPECT_TRUE(t[0].Fett);
        EXPECT_EQ(t[0].Y, d.MarginTopPx() + d.MMToPixelX(1) / 2);
        EXPECT_FALSE(t[2].Fett);
        EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const Text& x) { return x.Inhalt == "Nr"; }), 1);
    }
    // Every row is whole on one page: the last of page 1 and the first of page 2 follow on.
    const auto t0 = Texte(d, 0), t1 = Texte(d, 1);
    bool zahl = false;
    // Each row draws its number and then its value, so the last number on page 1 is the second to
    // last text. If page 2 goes on with 51, that text must read 50; a row lost or printed twice at
    // the break would show here.
    const int naechste = t1[2].Inhalt.toInt(&zahl);
    ASSERT_TRUE(zahl);
    EXPECT_EQ(QString::number(naechste - 1), t0[t0.size() - 2].Inhalt);
}

TEST(BerichtSatz, HeaderRowIsNotRepeatedBeforeAHeaderRowOrAfterANewLayout)
{
    // As many plain lines after the header row as page 1 holds: no table row
    // fits below them.
    const QStringList anfang = {"#B 40", "#K Alt"};
    // Found by trial: n grows until n + 1 filler lines need a second page, so n lines are the most
    // that page 1 holds below the header row. Each trial takes a fresh printer, so that no pages
    // carry over.
    int n = 1;
    for (;; ++n) {
        TPagePrinter probe;
        PrintBericht(probe, anfang + Fuellzeilen(n + 1), "Bericht", "");
        if (probe.PageCount() > 1)
            break;
    }
    // Two reasons not to repeat "Alt": the next row is a header itself, or "#B" has set a new
    // layout and cleared the old header.
    for (const bool neuesLayout : {false, true}) {
        TPagePrinter d;
        QStringList z = anfang + Fuellzeilen(n);
        if (neuesLayout)
            z << "#B 50" << "#Z Zeile";
        else
            z << "#K Neu";
        PrintBericht(d, z, "Bericht", "");
        ASSERT_EQ(d.PageCount(), 2);
        const auto t = Texte(d, 1);
        // A repeated header row would be a second text on this page.
        ASSERT_EQ(t.size(), 1u) << neuesLayout;
        EXPECT_EQ(t[0].Inhalt, neuesLayout ? "Zeile" : "Neu");
    }
}

TEST(BerichtSatz, RowTallerThanThePageStandsAloneWithoutABlankPage)
{
    TPagePrinter d;
    // 400 words in a column of 15 mm make a row higher than a page, so moving it to a fresh page
    // would not make it fit.
    QString lang;
    for (int i = 0; i < 400; ++i)
        lang += QStringLiteral("Wort%1 ").arg(i);
    PrintBericht(d, {"#B 15", "#Z " + lang.trimmed()}, "Bericht", "");
    ASSERT_GE(d.PageCount(), 1);
    // Page 1 stays blank if the row is moved on although nothing stands on the page yet.
    EXPECT_FALSE(Texte(d, 0).empty());
}

// --- the document ----------------------------------------------------------------------

TEST(BerichtDokument, TwoPassesGiveThePageCountInTheHeader)
{
    TPagePrinter d;
    QStringList z;
    AddBerichtTitel(z, "Entwässerung prüfen – Flachdach");
    AddBerichtUeberschrift(z, "Rechenweg");
    TFDProtokoll p;
    // The texts are handed over ready-made, but the figures do agree: 300 · 1.00 · 1000 / 10 000 =
    // 30.00 l/s.
    p.AddSchritt("Regenwasserabfluss", "r(5,5) = 300,0 l/(s·ha), C = 1,00, A = 1000,00 m²",
                 "Q = r(5,5) · C · A / 10 000", "DIN 1986-100:2026-11, 14.2.1, Gleichung (5)", "Q = 30,00 l/s");
    QString text;
    p.AsText(text);
    AddBerichtFest(z, text);
    AddBerichtSpalten(z, {"60", ">30"});
    AddBerichtKopfzeile(z, {"Größe", "Wert"});
    // The labels run from 1 to 60 and the values from 0 to 59 times 1.25, so the sum is 1770 ·
    // 1.25 = 2212.50, the figure in the total row.
    for (int i = 0; i < 60; ++i)
        AddBerichtWert(z, QStringLiteral("Zeile %1").arg(i + 1), FDFloatToStr(i * 1.25, 2) + " l/s");
    AddBerichtSummenzeile(z, {"Summe", "2212,50 l/s"});
    AddBerichtHinweis(z);
    PrintBericht(d, z, "Entwässerung prüfen – Flachdach", "  Halle 3/4: Nord  ");
    // The total 2 stands as plain text in the header and in the PDF checks below, so report lines
    // added here may mean changing those too.
    ASSERT_EQ(d.PageCount(), 2);
    EXPECT_FALSE(d.FrameLines);
    EXPECT_EQ(d.Title, "Entwässerung prüfen – Flachdach");
    // "|" parts the two header cells. Date and page number are still placeholders at this point,
    // while the total is already a number, known from the first pass.
    EXPECT_EQ(d.Header, "Entwässerung prüfen – Flachdach - Halle 3/4: Nord|{$DATE}   Seite {$PAGE} von 2");
    // 110.5 and 59.5 mm add up to the text width of 170 mm.
    EXPECT_EQ(d.HeaderFormat, "<110.5|>59.5");
    EXPECT_EQ(d.Footer, "");

    TempFolder dir;
    const QString pdf = dir.file(GetBerichtPdfName("  Halle 3/4: Nord  ", "Entwaesserung"));
    EXPECT_EQ(QFileInfo(pdf).fileName(), "Halle 3_4_ Nord_Entwaesserung.pdf");
    QString fehler;
    d.SaveToPDF(fehler, pdf);
    ASSERT_EQ(fehler, "");
    EXPECT_EQ(QpdfCheck(pdf).ExitCode, 0);
    const ToolResult info = RunTool("pdfinfo", {pdf});
    EXPECT_TRUE(QRegularExpression("Pages:\\s+2\\b").match(info.Out).hasMatch()) << info.Out.toStdString();
    const QString inhalt = PdfText(pdf);
    const QString heute = FormatDateTime("dd.mm.yyyy", QDateTime::currentDateTime());
    EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(heute) + "\\s+Seite 1 von 2").match(inhalt).hasMatch())
        << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains("Seite 2 von 2"));
    EXPECT_TRUE(inhalt.contains("Entwässerung prüfen – Flachdach - Halle 3/4: Nord"));
    EXPECT_TRUE(inhalt.contains("Trotz größter Sorgfalt ist die Richtigkeit"));
    EXPECT_TRUE(inhalt.contains("Sondernachweis erforderlich sein."));
    EXPECT_TRUE(inhalt.contains("Q = r(5,5) · C · A / 10 000"));
    EXPECT_FALSE(inhalt.contains("Seite 1\n")); // the first pass's pages are gone
    const ToolResult fonts = RunTool("pdffonts", {pdf});
    ASSERT_EQ(fonts.ExitCode, 0) << fonts.Err.toStdString();
    // The first two lines that pdffonts prints are the column titles and a rule, not fonts.
    const QStringList zeilen = fonts.Out.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_GE(zeilen.size(), 3) << fonts.Out.toStdString(); // regular, bold, fixed pitch
    for (const QString& zeile : zeilen) {
        // A subset font's name starts with six capitals and a plus sign. The two "yes" in a row
        // are the columns for embedded and subset.
        EXPECT_TRUE(QRegularExpression("^[A-Z]{6}\\+").match(zeile).hasMatch()) << zeile.toStdString();
        EXPECT_TRUE(QRegularExpression("\\byes\\s+yes\\b").match(zeile).hasMatch()) << zeile.toStdString();
    }
    EXPECT_TRUE(fonts.Out.contains("Mono")) << fonts.Out.toStdString();
    EXPECT_TRUE(fonts.Out.contains("Bold")) << fonts.Out.toStdString();
}

TEST(BerichtDokument, EmptyProjectNameInTheHeader)
{
    TPagePrinter d;
    PrintBericht(d, {"Text"}, "Bericht", "   ");
    EXPECT_EQ(d.Header, "Bericht - ohne Projektname|{$DATE}   Seite {$PAGE} von 1");
    // A page total of 0 leaves out "von", since a total is not known yet.
    RenderBericht(d, {"Text"}, "Bericht", "", 0);
    EXPECT_EQ(d.Header, "Bericht - ohne Projektname|{$DATE}   Seite {$PAGE}");
}

// --- names and formatters ------------------------------------------------------------------

TEST(BerichtPdfName, ProjectNameCleanedForAFileName)
{
    EXPECT_EQ(GetBerichtPdfName("  Halle 3/4: Nord  ", "Entwaesserung"), "Halle 3_4_ Nord_Entwaesserung.pdf");
    EXPECT_EQ(GetBerichtPdfName("", "Entwaesserung"), "Entwaesserung.pdf");
    // A name of nothing but white space also drops the underscore, so the file name does not start
    // with one.
    EXPECT_EQ(GetBerichtPdfName(" \t\r\n ", "Windsog_Flachdach"), "Windsog_Flachdach.pdf");
    EXPECT_EQ(GetBerichtPdfName("a\"b\\c*d?e<f>g|h\ti", "X"), "a_b_c_d_e_f_g_h_i_X.pdf");
}

TEST(BerichtFormat, ValuesOrTheirPlaceholders)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(FmtWertOderNichtAngegeben(0, 1, " mm"), "nicht angegeben");
    EXPECT_EQ(FmtWertOderNichtAngegeben(-3, 1, " mm"), "nicht angegeben");
    EXPECT_EQ(FmtWertOderNichtAngegeben(12.34, 1, " mm"), "12,3 mm");
    // A NaN is neither zero nor negative, so it must not pass for a missing value; it shows the
    // text for "no number", with the unit kept.
    EXPECT_EQ(FmtWertOderNichtAngegeben(nan, 1, " mm"), FDTextKeineZahl + " mm");
    EXPECT_EQ(FmtWertOderStrich(-2, 1), "–");
    EXPECT_EQ(FmtWertOderStrich(0, 1), "–");
    // 2.25 is exact in binary and lies right between 2.2 and 2.3, so this pins that halves round
    // up and not to the even digit.
    EXPECT_EQ(FmtWertOderStrich(2.25, 1), "2,3");
    EXPECT_EQ(FmtJaNein(true), "ja");
    EXPECT_EQ(FmtJaNein(false), "nein");
    EXPECT_EQ(FmtGullyForm(0), "rund");
    EXPECT_EQ(FmtGullyForm(1), "quadratisch");
    EXPECT_EQ(FmtGullyForm(2), "rechteckig");
    // A form number outside the known ones falls back to the rectangular name.
    EXPECT_EQ(FmtGullyForm(-1), "rechteckig");
    EXPECT_DOUBLE_EQ(PolygonFlaeche({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 100);
    EXPECT_DOUBLE_EQ(PolygonFlaeche({{0, 10}, {10, 10}, {10, 0}, {0, 0}}), 100); // clockwise too
    EXPECT_DOUBLE_EQ(PolygonFlaeche({{0, 0}, {4, 0}, {0, 3}}), 6);
    // Two points enclose nothing, so the result is 0 and not an error.
    EXPECT_DOUBLE_EQ(PolygonFlaeche({{0, 0}, {4, 0}}), 0);
}

} // namespace
