/*
 * Turns an article list into a table with an empty price column, once as semicolon-separated text
 * and once as a zipped workbook. Both forms skip null entries and number the rest from 1, so a
 * position means the same article in either one. For the workbook, TBlatt gathers the cells as
 * XML, constants supply the fixed package parts, and Teil() gives each part its XML declaration
 * and UTF-8 bytes. PreisanfrageXlsxTeile() works in memory alone; SchreibePreisanfrageXlsx() hands
 * its result to libzip and swaps the finished archive into place.
 */
#include "trade/PreisanfrageDateien.h"

#include "datapool/vubTitel.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/platformDateien.h"
#include "trade/Anfragehilfen.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <zip.h>

namespace {

// German settings for the amounts in the CSV, created at the first call and reused afterwards. The
// workbook XML must not use them and takes Zahl() instead.
const TFormatSettings& Deutsch()
{
    static const TFormatSettings fs = TFormatSettings::German();
    return fs;
}

// Text without a separator, quote or line break goes out unchanged. Otherwise inner quotes are
// doubled first and the outer pair is added last, as the outer quotes must stay single: Rohr 1/2";
// lang becomes "Rohr 1/2""; lang".
QString CsvFeld(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString s = text;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// "&" first, then "<", ">", the quote; CR LF becomes LF.
QString XlsxText(const QString& text)
{
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return XmlEscape(s);
}

// A <v> element needs a decimal point whatever language the program runs in, hence the invariant
// settings.
QString Zahl(double wert)
{
    return FloatToStr(wert, TFormatSettings::Invariant());
}

// Teil() puts this in front of every part, so the XML constants further down begin with their root
// element and must not carry a declaration of their own.
const char* const kKopf = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// The rows of the worksheet, cell by cell.
class TBlatt {
public:
    // Closes the row before it, so callers open rows without ever closing them. The number is also
    // what ref() puts into the addresses of the following cells: a row has to be opened before its
    // first cell, and the numbers must rise, as the sheet format expects.
    void Zeile(int r)
    {
        ende();
        m_text += QStringLiteral("<row r=\"%1\">").arg(r);
        m_offen = true;
        m_zeile = r;
    }
    void Text(char spalte, const QString& text, int stil)
    {
        // An inline string keeps the text in the cell, so the package needs no shared-strings
        // part. The text is filled in last on purpose: a name containing "%2" would otherwise be
        // taken for a placeholder by a later arg().
        m_text += QStringLiteral("<c r=\"%1\" t=\"inlineStr\" s=\"%2\"><is><t xml:space=\"preserve\">%3</t></is></c>")
                      .arg(ref(spalte))
                      .arg(stil)
                      .arg(XlsxText(text));
    }
    // stil is an index into cellXfs of kStyles, here as in the other cell methods.
    void Nummer(char spalte, double wert, int stil)
    {
        m_text += QStringLiteral("<c r=\"%1\" s=\"%2\"><v>%3</v></c>").arg(ref(spalte)).arg(stil).arg(Zahl(wert));
    }
    // A cell without a value still carries its style, so a price typed into it later appears in
    // the right number format.
    void Leer(char spalte, int stil) { m_text += QStringLiteral("<c r=\"%1\" s=\"%2\"/>").arg(ref(spalte)).arg(stil); }
    void Formel(char spalte, const QString& formel, int stil)
    {
        // The formula stands without a leading equals sign and without a stored result, so the
        // spreadsheet program works it out itself. Its quotes need the same escaping as text.
        m_text += QStringLiteral("<c r=\"%1\" s=\"%2\"><f>%3</f></c>")
                      .arg(ref(spalte))
                      .arg(stil)
                      .arg(XlsxText(formel));
    }
    // Closes the last row before answering; as ende() clears m_offen, a second call adds no second
    // end tag.
    QString Fertig()
    {
        ende();
        return m_text;
    }

private:
    QString m_text;
    // True from Zeile() until the row is closed; keeps a stray end tag from appearing before the
    // first row.
    bool m_offen = false;
    int m_zeile = 0;
    // Column letter plus current row, 'H' in row 13 giving "H13". With a single char only the
    // columns A to Z can be addressed.
    QString ref(char spalte) const { return QLatin1Char(spalte) + QString::number(m_zeile); }
    void ende()
    {
        if (m_offen)
            m_text += QStringLiteral("</row>");
        m_offen = false;
    }
};

QByteArray Teil(const QString& xml)
{
    return QByteArray(kKopf) + xml.toUtf8();
}

// Lays the sheet out from top to bottom with r as the running row. With all six details filled
// they take rows 3 to 8, the request sentence goes to row 10, the headings to row 12 and the first
// article to row 13. With only two filled, everything from the sentence on moves up by four rows.
QString Arbeitsblatt(const TArtikelListe& artikel, const TPreisanfrageAngaben& a, const QDate& heute)
{
    TBlatt b;
    b.Zeile(1);
    b.Text('A', QStringLiteral("Preisanfrage"), 1);
    int r = 3;
    // Name and number of the project share one line; trimming removes the joining blank when one
    // of them is missing, and leaves an empty value when both are.
    const std::pair<QString, QString> kopf[] = {
        {QStringLiteral("Von"), a.Anfrager},
        {QStringLiteral("An"), a.Lieferant},
        {QStringLiteral("Kunden-Nr."), a.Kundennummer},
        {QStringLiteral("Projekt"), PascalTrim(a.Projekt + QLatin1Char(' ') + a.Projektnummer)},
        {QStringLiteral("Baustelle"), a.Baustelle},
        {QStringLiteral("Datum"), heute.toString(QStringLiteral("dd.MM.yyyy"))},
    };
    for (const auto& [label, wert] : kopf) {
        // A blank detail takes no row, since r advances only for written lines and the block
        // closes up.
        if (PascalTrim(wert).isEmpty())
            continue;
        b.Zeile(r++);
        b.Text('B', label, 1);
        b.Text('C', wert, 0);
    }
    // r already points at the next free row here, so one more step leaves a blank row below the
    // details.
    ++r;
    b.Zeile(r);
    b.Text('A', QStringLiteral("Wir bitten um Ihr Angebot. Bitte tragen Sie Ihren Preis je Preiseinheit in Spalte G ein."),
           0);
    r += 2;
    b.Zeile(r);
    const char* const ueberschriften[] = {"Pos", "Artikelnummer", "Bezeichnung", "Menge", "Einheit",
                                          "Preiseinheit", "Ihr Preis je PE", "Gesamt"};
    // The bound must match the list above; i from 0 to 7 gives the columns A to H.
    for (int i = 0; i < 8; ++i)
        b.Text(char('A' + i), QString::fromUtf8(ueberschriften[i]), 4);
    // Fixed before the loop moves r, as the start of the sum range.
    const int erste = r + 1;
    int pos = 0;
    for (const TArtikelItem* art : artikel) {
        if (!art)
            continue;
        b.Zeile(++r);
        b.Nummer('A', ++pos, 0);
        b.Text('B', art->Artikelnummer, 0);
        b.Text('C', art->Name, 0);
        b.Nummer('D', Materialmenge(*art), 2);
        b.Text('E', art->Mengeneinheit, 0);
        b.Nummer('F', art->Preisbasis, 0);
        b.Leer('G', 3);
        // Shows nothing until a price is entered, then quantity times price divided by the price
        // unit, a unit of 0 counting as 1. With D = 50, F = 100 and G = 12 the total is 50 * 12 /
        // 100 = 6. One arg(r) fills all the "%1" at once.
        b.Formel('H', QStringLiteral("IF(G%1=\"\",\"\",D%1*G%1/IF(F%1=0,1,F%1))").arg(r), 3);
    }
    // Without articles there is no range to add up and the row is left out. The last article row
    // is kept before r moves on, otherwise the sum would include its own cell. SUM passes over the
    // empty texts of rows still without a price.
    if (pos > 0) {
        const int letzte = r;
        b.Zeile(++r);
        b.Text('G', QStringLiteral("Summe"), 1);
        b.Formel('H', QStringLiteral("SUM(H%1:H%2)").arg(erste).arg(letzte), 3);
    }
    // The sheet schema fixes this order: column widths before the rows, margins and page setup
    // after them.
    return QStringLiteral(
               "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
               "<cols><col min=\"1\" max=\"1\" width=\"6\" customWidth=\"1\"/>"
               "<col min=\"2\" max=\"2\" width=\"18\" customWidth=\"1\"/>"
               "<col min=\"3\" max=\"3\" width=\"50\" customWidth=\"1\"/>"
               "<col min=\"4\" max=\"4\" width=\"12\" customWidth=\"1\"/>"
               "<col min=\"5\" max=\"5\" width=\"9\" customWidth=\"1\"/>"
               "<col min=\"6\" max=\"6\" width=\"12\" customWidth=\"1\"/>"
               "<col min=\"7\" max=\"8\" width=\"16\" customWidth=\"1\"/></cols>"
               "<sheetData>")
           + b.Fertig()
           + QStringLiteral("</sheetData>"
                            "<pageMargins left=\"0.6\" right=\"0.6\" top=\"0.8\" bottom=\"0.8\" header=\"0.3\" "
                            "footer=\"0.3\"/>"
                            "<pageSetup paperSize=\"9\" orientation=\"landscape\"/></worksheet>");
}

// Every part needs a content type, by its extension or by its own name. A new part has to be
// entered here, in a relationship and in PreisanfrageXlsxTeile().
const char* const kContentTypes =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "</Types>";
const char* const kRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
// The r:id must be the Id of the worksheet relationship in kWorkbookRels.
const char* const kWorkbook =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Preisanfrage\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
// Targets are relative to the folder xl/ in which the workbook part lies.
const char* const kWorkbookRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/></Relationships>";
// The order in cellXfs is what the stil numbers refer to: 0 plain, 1 bold, 2 three decimals, 3 two
// decimals, 4 bold with a line below. Append new formats at the end and raise the count, or
// existing cells change their look.
const char* const kStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"#,##0.000\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"#,##0.00\"/></numFmts>"
    "<fonts count=\"2\"><font><sz val=\"10\"/><name val=\"Arial\"/></font>"
    "<font><b/><sz val=\"10\"/><name val=\"Arial\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
    "<border><left/><right/><top/><bottom style=\"thin\"><color auto=\"1\"/></bottom><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"5\">"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyFont=\"1\" applyBorder=\"1\"/>"
    "</cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

} // namespace

QByteArray PreisanfrageCsv(const TArtikelListe& artikel)
{
    QString text = QStringLiteral("Pos;Artikelnummer;Bezeichnung;Menge;Einheit;Preiseinheit;Ihr Preis je PE\r\n");
    int pos = 0;
    for (const TArtikelItem* a : artikel) {
        if (!a)
            continue;
        // The last semicolon opens the seventh field and leaves it empty for the supplier's price,
        // so each row has as many fields as the heading.
        text += QString::number(++pos) + QLatin1Char(';') + CsvFeld(a->Artikelnummer) + QLatin1Char(';')
                + CsvFeld(a->Name) + QLatin1Char(';') + Format(QStringLiteral("%.3f"), {Materialmenge(*a)}, Deutsch())
                + QLatin1Char(';') + CsvFeld(a->Mengeneinheit) + QLatin1Char(';')
                + Format(QStringLiteral("%.0f"), {a->Preisbasis}, Deutsch()) + QStringLiteral(";\r\n");
    }
    // The byte order mark lets spreadsheet programs recognise UTF-8, without which umlauts may
    // come out garbled.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void SchreibePreisanfrageCsv(const TArtikelListe& artikel, const QString& fileName)
{
    SaveFileAtomically(fileName, PreisanfrageCsv(artikel));
}

std::vector<TXlsxTeil> PreisanfrageXlsxTeile(const TArtikelListe& artikel, const TPreisanfrageAngaben& angaben,
                                              const QDate& heute)
{
    return {
        {QStringLiteral("[Content_Types].xml"), Teil(QString::fromUtf8(kContentTypes))},
        {QStringLiteral("_rels/.rels"), Teil(QString::fromUtf8(kRels))},
        {QStringLiteral("xl/workbook.xml"), Teil(QString::fromUtf8(kWorkbook))},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), Teil(QString::fromUtf8(kWorkbookRels))},
        {QStringLiteral("xl/styles.xml"), Teil(QString::fromUtf8(kStyles))},
        {QStringLiteral("xl/worksheets/sheet1.xml"), Teil(Arbeitsblatt(artikel, angaben, heute))},
    };
}

void SchreibePreisanfrageXlsx(const TArtikelListe& artikel, const TPreisanfrageAngaben& angaben,
                              const QString& fileName, const QDate& heute)
{
    // Must live until zip_close(): the sources made below refer to these byte arrays without
    // copying or freeing them.
    const std::vector<TXlsxTeil> teile = PreisanfrageXlsxTeile(artikel, angaben, heute);
    // Built under a temporary name beside the target, renamed when whole.
    const QString temp = fileName + QStringLiteral(".tmp");
    QFile::remove(temp);
    int fehler = 0;
    zip_t* zip = zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    if (!zip) {
        // When opening fails there is no archive to ask for a message, so the text is made from
        // the bare code, and copied before zip_error_fini() releases it.
        zip_error_t e;
        zip_error_init_with_code(&e, fehler);
        const QString grund = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        throw CreateFileError(fileName, grund);
    }
    // Ends every failure after opening and always throws, so the code behind a call is not
    // reached. The message arrives as a finished QString, because zip_discard() destroys the
    // archive that owned the original text.
    auto abbruch = [&](const QString& grund) {
        zip_discard(zip);
        QFile::remove(temp);
        throw CreateFileError(fileName, grund);
    };
    for (const TXlsxTeil& teil : teile) {
        zip_source_t* quelle = zip_source_buffer(zip, teil.Text.constData(), zip_uint64_t(teil.Text.size()), 0);
        if (!quelle)
            abbruch(QString::fromUtf8(zip_strerror(zip)));
        const zip_int64_t index = zip_file_add(zip, teil.Name.toUtf8().constData(), quelle, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A successful zip_file_add() takes over the source; after a failed one it still
            // belongs to the caller.
            zip_source_free(quelle);
            abbruch(QString::fromUtf8(zip_strerror(zip)));
        }
        if (zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 0) != 0)
            abbruch(QString::fromUtf8(zip_strerror(zip)));
    }
    // Compression and writing happen only here, the calls above merely register the parts. On
    // failure the archive stays open, which is why abbruch() can still discard it.
    if (zip_close(zip) != 0)
        abbruch(QString::fromUtf8(zip_strerror(zip)));
    // rename() replaces the old file in one step.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(fileName).constData()) != 0) {
        // Taken before QFile::remove(), which could change errno.
        const QString grund = SystemfehlerText(errno);
        QFile::remove(temp);
        throw CreateFileError(fileName, grund);
    }
}
