// Export definitions: the property rows of formats, columns and fillings,
// the settings block byte for byte, records.
#include "DatapoolTestSupport.h"

#include "datapool/ExportTypes.h"
#include "foundation/SysUtils.h"

using namespace cadtest;
using namespace pooltest;

namespace {

// The column member is built with the fixture object, before SetUp runs, and gtest makes a new
// fixture for each test. Every test therefore starts from an unedited column, and no edit leaks
// from one test into the next.
class Export : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        ExportTypesInitialization();
    }
    // Row 1 is the data type. The name goes in through the public setter, and from UTF-8 because
    // names such as "Fließkommazahl" hold letters outside ASCII.
    void type(const char* name) { column.SetPropertyValue(1, QString::fromUtf8(name)); }
    QString text(int i) const { return column.GetText(i); }
    TExportColumn column;
};

TEST_F(Export, NewColumnBlock)
{
    // Each text slot is a length byte followed by five bytes. "Ja" is 2, two letters and three
    // zeros; "Nein" is 4, four letters and one zero. The parts add up to 1 + 20 + 1 + 4 + 6 + 6 +
    // 9 + 5 + 1 + 12 = 65 bytes.
    const QByteArray expected = Bytes()
                                    .byte(4)
                                    .i32(-1).i32(-1).i32(-1).i32(-1).i32(-1)
                                    .byte(1)
                                    .i32(-1)
                                    .byte(2).raw("Ja").raw(QByteArray(3, '\0'))
                                    .byte(4).raw("Nein").byte(0)
                                    .byte('"').i32(-1).i32(-1)
                                    .byte('"').i32(-1)
                                    .byte(0)
                                    .i32(0).i32(-1).i32(-1);
    // This has to stop the test on a mismatch, because the next check reads a literal 65 bytes
    // from the block and relies on that being its size.
    ASSERT_EQ(expected.size(), TExportColumnSettings::Size);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(column.Einstellungen.Bytes.data()), 65), expected);
    EXPECT_EQ(column.Feldname, QStringLiteral("Spalte"));
}

TEST_F(Export, ColumnRows)
{
    EXPECT_EQ(text(1), QStringLiteral("Zeichenkette"));
    EXPECT_EQ(column.GetPropertyName(2), QStringLiteral("Maximale Länge"));
    EXPECT_EQ(text(2), QStringLiteral("unbegrenzt"));
    EXPECT_EQ(text(3), QStringLiteral("unbegrenzt"));
    EXPECT_EQ(text(4), QStringLiteral("\""));
    EXPECT_EQ(column.GetPropertyName(5), QString());
    EXPECT_EQ(column.GetPropertyName(-1), QStringLiteral("Feldname"));
    EXPECT_EQ(column.GetPropertyName(8), QStringLiteral("Standard Inhalt"));
    EXPECT_EQ(text(-1), QString());

    type("zeichenkette");
    EXPECT_EQ(text(1), QStringLiteral("Zeichenkette")) << "names compare exactly";
    type("Langtext");
    EXPECT_EQ(text(1), QStringLiteral("Langtext"));
    // The meaning of a row number depends on the data type. Row 3 showed "unbegrenzt" for
    // Zeichenkette and is now the line length of Langtext, which starts at "0".
    EXPECT_EQ(column.GetPropertyName(3), QStringLiteral("maximale Zeilenlänge"));
    EXPECT_EQ(text(3), QStringLiteral("0"));
    for (int i : {2, 4, 5})
        EXPECT_EQ(text(i), QStringLiteral("unbegrenzt")) << i;
    EXPECT_EQ(text(6), QStringLiteral("CRCRLF"));

    struct Case {
        const char* type;
        int row;
        const char* value;
        const char* shown;
    };
    // The cases share one column and build on each other, so their order matters. "Kein" and "lf"
    // are refused and row 6 goes on showing the "LF" set just before; ";" likewise leaves the
    // empty text. "Jawohl!" is cut to the five characters its slot holds, and "'x" to its first
    // character.
    for (const Case& c : {
             Case{"Ja/Nein", 2, "Jawohl!", "Jawoh"},
             Case{"Ja/Nein", 3, "N", "N"},
             Case{"Langtext", 7, "", " "},
             Case{"Langtext", 7, "'x", "'"},
             Case{"Zeichenkette", 4, "", ""},
             Case{"Zeichenkette", 2, "12", "12"},
             Case{"Zeichenkette", 2, "unbegrenzt", "unbegrenzt"},
             Case{"Langtext", 6, "LF", "LF"},
             Case{"Langtext", 6, "Kein", "LF"},
             Case{"Langtext", 6, "lf", "LF"},
             Case{"Fließkommazahl", 3, ".", "."},
             Case{"Fließkommazahl", 3, "", ""},
             Case{"Fließkommazahl", 3, ";", ""},
             Case{"Fließkommazahl", 4, "-3", "-3"},
             Case{"ganzzahlig positiv", 3, "8", "8"},
             Case{"ganzzahlig", 3, "unbegrenzt", "unbegrenzt"},
         }) {
        type(c.type);
        column.SetPropertyValue(c.row, QString::fromUtf8(c.value));
        EXPECT_EQ(text(c.row), QString::fromUtf8(c.shown)) << c.type << " " << c.row << " " << c.value;
    }
    type("Ja/Nein");
    // The slot still holds "Jawoh" from the first case. Writing "Ok" changes the length byte and
    // the first two letters, so offset 3 from TextWahr, the third letter, is still 'w'.
    column.SetPropertyValue(2, QStringLiteral("Ok"));
    EXPECT_EQ(text(2), QStringLiteral("Ok"));
    EXPECT_EQ(column.Einstellungen.Bytes[TExportColumnSettings::TextWahr + 3], 'w')
        << "the bytes behind a shorter text stay";

    // The byte is written directly because the setter refuses "Kein", as the table above shows.
    // The row can display that text but does not accept it as input.
    column.Einstellungen.Bytes[TExportColumnSettings::WeicherZeilenumbruch] = 3;
    type("Langtext");
    EXPECT_EQ(text(6), QStringLiteral("Kein"));
}

TEST_F(Export, ChangesMarkTheColumn)
{
    type("Zeichenkette");
    // The mark is cleared before each step, so every check below sees the effect of one call only.
    // Writing the value a row already shows must not set it.
    column.SetModified(false);
    column.SetPropertyValue(2, QStringLiteral("unbegrenzt"));
    EXPECT_FALSE(column.IsModified());
    column.SetPropertyValue(2, QStringLiteral("40"));
    EXPECT_TRUE(column.IsModified());
    column.SetModified(false);
    type("Langtext");
    EXPECT_TRUE(column.IsModified()) << "a new data type is a change";
    column.SetModified(false);
    // The conversion has to fail before anything is stored: afterwards row 3 still shows "0" and
    // the column is still unmodified.
    try {
        column.SetPropertyValue(3, QStringLiteral("viel"));
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("\"viel\" is an invalid integer"));
    }
    EXPECT_EQ(text(3), QStringLiteral("0"));
    EXPECT_FALSE(column.IsModified());
    column.SetPropertyValue(0, QStringLiteral("Spalte"));
    EXPECT_FALSE(column.IsModified());
    column.SetPropertyValue(8, QStringLiteral("leer"));
    EXPECT_TRUE(column.IsModified());
}

TEST_F(Export, FileRoundTrip)
{
    TExportFile file;
    file.SetPropertyValue(0, QStringLiteral("Liste"));
    file.SetPropertyValue(1, QStringLiteral("|"));
    // Row 2 shows the GUID and ignores what is written to it, so "egal" has no effect and no error
    // is raised.
    file.SetPropertyValue(2, QStringLiteral("egal"));
    EXPECT_EQ(file.GetText(2), file.GUID->GetGUIDString());
    EXPECT_EQ(file.GetPropertyName(2), QStringLiteral("eindeutige Id"));
    auto* first = new TExportColumn;
    first->Feldname = QStringLiteral("Nummer");
    auto* second = new TExportColumn;
    second->SetPropertyValue(1, QStringLiteral("Langtext"));
    file.Add(first);
    file.Add(second);
    const QByteArray stored = Stored(file);
    // After the base record with both columns: name, separator, GUID object.
    const QByteArray tail = Bytes().str(QStringLiteral("Liste")).str(QStringLiteral("|")).data() + Stored(*file.GUID);
    EXPECT_TRUE(stored.endsWith(tail));
    auto back = As<TExportFile>(ReadOne(stored));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Count(), 2);
    // The back pointer must name the newly read file and not the one that was saved.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<TExportColumn*>(back->Items(i))->ExportFile, back.get());
    EXPECT_EQ(static_cast<TExportColumn*>(back->Items(1))->GetText(1), QStringLiteral("Langtext"));
    EXPECT_EQ(back->GUID->GUID, file.GUID->GUID);
    EXPECT_EQ(Stored(*back), Resaved(*back));

    // A clone keeps the field name but gets a GUID of its own and belongs to no export file. The
    // caller owns it, hence the unique_ptr.
    std::unique_ptr<TExportColumn> copy(static_cast<TExportColumn*>(first->Clone()));
    EXPECT_EQ(copy->Feldname, QStringLiteral("Nummer"));
    EXPECT_NE(copy->GUID->GUID, first->GUID->GUID);
    EXPECT_EQ(copy->ExportFile, nullptr);
}

TEST_F(Export, Fillings)
{
    TExportFile file;
    auto* col = new TExportColumn;
    col->StandardInhalt = QStringLiteral("-");
    file.Add(col);
    TPL2ExportField field;
    EXPECT_EQ(field.GetText(0), QStringLiteral("????"));
    EXPECT_EQ(field.GetPropertyName(1), QStringLiteral("????"));
    EXPECT_EQ(field.GetPropertyName(2), QStringLiteral("Inhalt"));
    field.Spalte = col;
    EXPECT_EQ(field.GetText(0), QStringLiteral("Spalte"));
    EXPECT_EQ(field.GetText(1), QStringLiteral("Zeichenkette"));
    // "-" is the column's StandardInhalt, so Inhalt is left empty and the row falls back to the
    // column's text when it is read.
    field.SetPropertyValue(2, QStringLiteral("-"));
    EXPECT_EQ(field.Inhalt, QString()) << "a content equal to the default stays empty";
    EXPECT_EQ(field.GetText(2), QStringLiteral("-"));
    field.SetModified(false);
    field.SetPropertyValue(2, QStringLiteral("Wert"));
    EXPECT_TRUE(field.IsModified());
    auto back = As<TPL2ExportField>(ReadOne(Stored(field)));
    ASSERT_TRUE(back);
    // Only the GUID of the column survives storing. Spalte is null after reading and has to be set
    // again by whoever knows the columns.
    EXPECT_EQ(back->SpaltenGUID, col->GUID->GUID);
    EXPECT_EQ(back->Spalte, nullptr);
    EXPECT_EQ(back->Inhalt, QStringLiteral("Wert"));

    TPL2ExportList list;
    EXPECT_EQ(list.GetText(-1), QStringLiteral("????"));
    list.Export = &file;
    EXPECT_EQ(list.GetText(0), QStringLiteral("Export"));
    EXPECT_EQ(list.GetText(1), file.GUID->GetGUIDString());
    auto listBack = As<TPL2ExportList>(ReadOne(Stored(list)));
    ASSERT_TRUE(listBack);
    EXPECT_EQ(listBack->ExportGUID, file.GUID->GUID);
    EXPECT_EQ(listBack->GetText(1), QStringLiteral("????"));
}

} // namespace
