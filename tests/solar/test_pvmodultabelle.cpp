/*
 * Checks how a semicolon-separated table of solar modules becomes a sorted list of entries. The
 * tests go from the splitting of one line, through the reading of a whole text held in memory, to
 * the loading of a file from disk. Most texts are a shared header line followed by a few short
 * rows. Bad rows are left out and counted, and input that is empty, missing or too large yields an
 * empty table rather than an error.
 */
#include "building/PVModultabelle.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Ten columns, so a row appended to it needs nine semicolons. In "MODUL;1;M;S;;;;1;1;" the two
// ones near the end are height and width, and the last field, the gap, is empty.
const QByteArray Kopf = "Satzart;ID;Hersteller_Bezug;Serie;Typ_Gilt_fuer;Quelle;Pruefhinweis;Hoehe_mm;Breite_mm;Fuge_min_mm\r\n";

} // namespace

// A quoted field may hold semicolons, and a doubled quote inside it stands for one. The edge cases
// fix the number of fields: "a;" gives two, an empty line gives one empty field, and a quote that
// is never closed takes the rest of the line.
TEST(PVModultabelle, SplittingKeepsQuotedSemicolonsAndDoubledQuotes)
{
    struct Fall {
        const char* zeile;
        QStringList felder;
    } faelle[] = {
        {"a;b;c", {"a", "b", "c"}},
        {"\"x;y\";z", {"x;y", "z"}},
        {"\"Glas \"\"bifazial\"\"\";1", {"Glas \"bifazial\"", "1"}},
        {"a;", {"a", ""}},
        {"", {""}},
        {"\"offen;bis zum Ende", {"offen;bis zum Ende"}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(PVZeileTeilen(QString::fromUtf8(f.zeile)), f.felder) << f.zeile;
}

TEST(PVModultabelle, AByteOrderMarkLeavesTheFirstColumnReadable)
{
    // The three bytes are the UTF-8 byte order mark. Left in place, they would become part of the
    // first column's name, and Satzart could not be found under it.
    const QByteArray text = "\xEF\xBB\xBF" + Kopf + "MODUL;1;Sonnveld;A;;;;1722;1134;20\r\n";
    const auto tabelle = PVModultabelleLesen(text);
    ASSERT_EQ(tabelle.size(), 1u);
    EXPECT_EQ(tabelle[0].Hersteller_Bezug, QStringLiteral("Sonnveld"));
    EXPECT_EQ(tabelle[0].Anzeigetext(), QStringLiteral("Sonnveld A (1722 x 1134 mm)"));
}

// Seven rows follow the header. The KOPF row is passed over without being counted, the widths 0
// and "abc" make the two skipped rows, and four remain. They sort by maker and then by series:
// Alpha A, the two Alpha B, then Zeta.
TEST(PVModultabelle, RowsAreTakenByHeaderNameSortedAndBadOnesSkipped)
{
    testsupport::TempFolder tmp;
    // Columns in another order and case; a missing column reads as empty.
    const QByteArray text = "breite_mm;HOEHE_MM;Satzart;Hersteller_Bezug;Serie;Fuge_min_mm;Typ_Gilt_fuer;Pruefhinweis\n"
                            "1134;1722;MODUL;Zeta;Z1;20;\"Dach; Glas\";\n"
                            "1000;1700;MODUL;Alpha;B;;erst;\n"
                            "1000;1700;KOPF;Alpha;A;;;\n"
                            "0;1700;MODUL;Alpha;Null;;;\n"
                            "abc;1700;MODUL;Alpha;Text;;;\n"
                            "1000;1700;MODUL;Alpha;B;x;zweit;Hinweis\n"
                            "1000,5;1700.5;MODUL;Alpha;A;;;\n";
    // Starts at -1, so a reader that never sets the counter would be noticed.
    int uebersprungen = -1;
    const auto t = PVModultabelleLesen(text, &uebersprungen);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(uebersprungen, 2);
    EXPECT_EQ(t[0].Serie, QStringLiteral("A"));
    // Width is written as 1000,5 and height as 1700.5 in the same row: comma and point both count
    // as the decimal sign.
    EXPECT_DOUBLE_EQ(t[0].Breite_mm, 1000.5);
    EXPECT_DOUBLE_EQ(t[0].Hoehe_mm, 1700.5);
    // Equal makers and series keep the file's order.
    EXPECT_EQ(t[1].Typ_Gilt_fuer, QStringLiteral("erst"));
    EXPECT_EQ(t[2].Typ_Gilt_fuer, QStringLiteral("zweit"));
    EXPECT_EQ(t[2].Hinweis(), QStringLiteral("zweit\r\nHinweis"));
    // The gap is "x" here. Unlike a bad width, an unreadable gap reads as 0 and the row is kept.
    EXPECT_EQ(t[2].Fuge_min_mm, 0);
    EXPECT_EQ(t[3].Hersteller_Bezug, QStringLiteral("Zeta"));
    EXPECT_EQ(t[3].Typ_Gilt_fuer, QStringLiteral("Dach; Glas"));
    EXPECT_DOUBLE_EQ(t[3].Fuge_min_mm, 20);
    EXPECT_TRUE(t[3].Quelle.isEmpty());
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("Zeile 5")));
}

TEST(PVModultabelle, EmptyMissingAndOversizedFilesGiveAnEmptyTable)
{
    testsupport::TempFolder tmp;
    EXPECT_TRUE(PVModultabelleLesen(QByteArray()).empty());
    EXPECT_TRUE(PVModultabelleLesen(Kopf).empty());
    EXPECT_TRUE(PVModultabelleLaden(tmp.file("fehlt.csv")).empty());
    const QString gross = tmp.file("gross.csv");
    // The blanks alone fill the limit, so together with the header the file is too large by
    // exactly the header's length.
    testsupport::WriteFileBytes(gross, Kopf + QByteArray(PVModultabelleGroesseMax, ' '));
    EXPECT_TRUE(PVModultabelleLaden(gross).empty());
    const QString gut = tmp.file("gut.csv");
    // The counterpart to the failures above: a small file with one row does load through the same
    // function.
    testsupport::WriteFileBytes(gut, Kopf + "MODUL;1;M;S;;;;1;1;\n");
    EXPECT_EQ(PVModultabelleLaden(gut).size(), 1u);
}

TEST(PVModultabelle, RowsBeyondTheCapAreNotRead)
{
    QByteArray text = Kopf;
    // Five rows more than the cap; the table must end exactly at the cap.
    for (int i = 0; i < PVModultabelleZeilenMax + 5; ++i)
        text += "MODUL;1;M;S;;;;1;1;\n";
    EXPECT_EQ(PVModultabelleLesen(text).size(), size_t(PVModultabelleZeilenMax));
}

TEST(PVModultabelle, TheShippedSampleReadsEveryModule)
{
    const QString pfad = QStringLiteral(HUBRIN_SOURCE_DIR "/data/Solar/pv_module.csv");
    int uebersprungen = -1;
    const auto t = PVModultabelleLesen(testsupport::ReadFileBytes(pfad), &uebersprungen);
    EXPECT_EQ(t.size(), 6u);
    EXPECT_EQ(uebersprungen, 0);
}

// By character code "pilz" would come before "Ökostrom", since Ö lies beyond the plain letters.
// The expected order treats Ö like O and ignores case.
TEST(PVModultabelle, MakersSortInGermanOrderWhateverTheirCase)
{
    const QByteArray text = Kopf + "MODUL;1;pilz;A;;;;1;1;\nMODUL;2;Ökostrom;A;;;;1;1;\nMODUL;3;Nord;A;;;;1;1;\n";
    const auto t = PVModultabelleLesen(text);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].Hersteller_Bezug, QStringLiteral("Nord"));
    EXPECT_EQ(t[1].Hersteller_Bezug, QStringLiteral("Ökostrom"));
    EXPECT_EQ(t[2].Hersteller_Bezug, QStringLiteral("pilz"));
}
