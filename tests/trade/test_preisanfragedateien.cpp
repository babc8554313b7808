// The price request as CSV and XLSX, read back as a spreadsheet program
// would (openpyxl), and the hand-over to the mail program.
#include "GaebTestSupport.h"

#include "foundation/platformMail.h"
#include "lv/Artikelsummen.h"
#include "trade/GaebAnfrage.h"
#include "trade/HandelEdifactU.h"
#include "trade/IdsWarenkorb.h"
#include "trade/PreisanfrageAustausch.h"
#include "trade/PreisanfrageDateien.h"
#include "trade/UglAustausch.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

using PreisanfrageDateien = GaebProjektFixture;

namespace {

// What openpyxl sees in the workbook: sheets, page set-up, every cell as
// value or formula, and the zip entries in order with their method.
QJsonObject XlsxGelesen(const QString& datei)
{
    // openpyxl loads without data_only, so a formula comes back as its text and not as a result.
    // Empty cells are left out of zellen, which lets contains() tell whether a cell has content.
    // D13 is the first article's quantity when all the details above the table are filled in.
    const char* skript = R"(
import json, sys, zipfile, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
zellen = {}
for zeile in ws.iter_rows():
    for c in zeile:
        if c.value is not None:
            zellen[c.coordinate] = c.value
z = zipfile.ZipFile(sys.argv[1])
print(json.dumps({"blaetter": wb.sheetnames, "ausrichtung": ws.page_setup.orientation,
    "papier": str(ws.page_setup.paperSize), "zellen": zellen,
    "formatD": ws["D13"].number_format if ws["D13"].value is not None else "",
    "eintraege": [i.filename for i in z.infolist()],
    "deflate": all(i.compress_type == zipfile.ZIP_DEFLATED for i in z.infolist())}))
)";
    // The system's Python, which the Debian package of openpyxl serves.
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(skript), datei});
    // If the run fails, the output does not parse and the function returns an empty object, so the
    // caller's checks fail too but nothing crashes.
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << "python3-openpyxl from scripts/install-deps: "
                               << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

TPreisanfrageAngaben VolleAngaben()
{
    // Filled by position, so the values must follow the member order of TPreisanfrageAngaben. No
    // field is empty, which makes every label appear; a test that wants fewer blanks its own copy.
    return {QStringLiteral("Dachdeckerei Muster"), QStringLiteral("Neubau Kita"), QStringLiteral("2025-17"),
            QStringLiteral("Lindenweg 3"), QStringLiteral("Baustoff Nord"), QStringLiteral("K 4711")};
}

} // namespace

TEST_F(PreisanfrageDateien, CsvBytesAreExact)
{
    // Quantities are rounded up to whole units: 12.5 becomes 13 and 1234.5 becomes 1235, each
    // written with three decimals and a comma. An article made without unit and price unit gets
    // Stk and 1, as row 3 shows.
    artikel(QStringLiteral("A-1"), QStringLiteral("Schiefer; Deckung"), 12.5, QStringLiteral("m²"), 100);
    artikel(QStringLiteral("B \"2\""), QStringLiteral("Zoll 3\" Rinne"), 1234.5, QStringLiteral("m"), 1);
    artikel(QStringLiteral("C"), QStringLiteral("Zwei\r\nZeilen"), 0);
    artikel(QStringLiteral("D"), QStringLiteral("Blank"), 2, QStringLiteral("Stk"), 10);
    // A field with a semicolon, a quote or a line break is enclosed in quotes, and quotes inside
    // it are doubled, so B "2" becomes "B ""2""". The last column stays empty for the supplier's
    // price, and the line break inside row 3 is kept.
    const QByteArray erwartet =
        "\xEF\xBB\xBF"
        "Pos;Artikelnummer;Bezeichnung;Menge;Einheit;Preiseinheit;Ihr Preis je PE\r\n"
        // The material list's quantities: 13 m², 1235 m.
        "1;A-1;\"Schiefer; Deckung\";13,000;m\xC2\xB2;100;\r\n"
        "2;\"B \"\"2\"\"\";\"Zoll 3\"\" Rinne\";1235,000;m;1;\r\n"
        "3;C;\"Zwei\r\nZeilen\";0,000;Stk;1;\r\n"
        "4;D;Blank;2,000;Stk;10;\r\n";
    EXPECT_EQ(PreisanfrageCsv(liste), erwartet);
    const QString datei = ordner.file(QStringLiteral("anfrage.csv"));
    testsupport::WriteFileBytes(datei, "alt");
    SchreibePreisanfrageCsv(liste, datei);
    EXPECT_EQ(testsupport::ReadFileBytes(datei), erwartet) << "an old file is replaced";
}

TEST_F(PreisanfrageDateien, TheWorkbookReadsBackAsTheSupplierSeesIt)
{
    artikel(QStringLiteral("A-1"), QStringLiteral("Biber <Rund> & Co"), 12.5, QStringLiteral("m²"), 100);
    artikel(QStringLiteral("B-2"), QStringLiteral("Zwei\r\nZeilen"), 3);
    // Two extremes: 0.001 m is rounded up to 1, which D15 shows, and a price unit of 0 would
    // divide by zero in the total but for the inner IF of the formula.
    artikel(QStringLiteral("C-3"), QStringLiteral("Kehlblech"), 1e-3, QStringLiteral("m"), 0);
    const QString datei = ordner.file(QStringLiteral("anfrage.xlsx"));
    // The date is passed in, so C8 does not depend on the day of the test run.
    SchreibePreisanfrageXlsx(liste, VolleAngaben(), datei, QDate(2025, 3, 15));
    const QJsonObject x = XlsxGelesen(datei);
    EXPECT_EQ(x.value("blaetter").toArray(), QJsonArray({QStringLiteral("Preisanfrage")}));
    EXPECT_EQ(x.value("ausrichtung").toString(), QStringLiteral("landscape"));
    EXPECT_EQ(x.value("papier").toString(), QStringLiteral("9"));
    EXPECT_TRUE(x.value("deflate").toBool());
    EXPECT_EQ(x.value("eintraege").toArray(),
              QJsonArray({"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                          "xl/styles.xml", "xl/worksheets/sheet1.xml"}));
    const QJsonObject z = x.value("zellen").toObject();
    // With all details the labels take rows 3 to 8, the text row 10 and the heading row 12. The
    // articles start in row 13, so three of them end in row 15 and the sum stands in row 16.
    EXPECT_EQ(z.value("A1").toString(), QStringLiteral("Preisanfrage"));
    EXPECT_EQ(z.value("B3").toString(), QStringLiteral("Von"));
    EXPECT_EQ(z.value("B4").toString(), QStringLiteral("An"));
    EXPECT_EQ(z.value("C5").toString(), QStringLiteral("K 4711"));
    EXPECT_EQ(z.value("C6").toString(), QStringLiteral("Neubau Kita 2025-17"));
    EXPECT_EQ(z.value("C8").toString(), QStringLiteral("15.03.2025"));
    EXPECT_TRUE(z.value("A10").toString().startsWith(QStringLiteral("Wir bitten um Ihr Angebot.")));
    EXPECT_EQ(z.value("A12").toString(), QStringLiteral("Pos"));
    EXPECT_EQ(z.value("H12").toString(), QStringLiteral("Gesamt"));
    EXPECT_EQ(z.value("A13").toDouble(), 1);
    EXPECT_EQ(z.value("C13").toString(), QStringLiteral("Biber <Rund> & Co"));
    EXPECT_EQ(z.value("D13").toDouble(), 13) << "the material list's 13 m²";
    EXPECT_EQ(x.value("formatD").toString(), QStringLiteral("#,##0.000"));
    EXPECT_EQ(z.value("F13").toDouble(), 100);
    // The total stays blank until a price is entered in G. With 13 in D, 100 in F and a price of
    // 250 it gives 13 * 250 / 100 = 32.5.
    EXPECT_EQ(z.value("H13").toString(), QStringLiteral("=IF(G13=\"\",\"\",D13*G13/IF(F13=0,1,F13))"));
    EXPECT_EQ(z.value("C14").toString(), QStringLiteral("Zwei\nZeilen"));
    EXPECT_EQ(z.value("D15").toDouble(), 1);
    EXPECT_EQ(z.value("G16").toString(), QStringLiteral("Summe"));
    EXPECT_EQ(z.value("H16").toString(), QStringLiteral("=SUM(H13:H15)"));
    EXPECT_FALSE(z.contains(QStringLiteral("A17")));
}

TEST_F(PreisanfrageDateien, WithoutSupplierTheLabelsMoveUp)
{
    artikel(QStringLiteral("A-1"));
    TPreisanfrageAngaben a = VolleAngaben();
    // Blanks alone count as no supplier. Both rows drop out and the rest moves up by two: Projekt
    // from row 6 to 4, the heading from 12 to 10, the first article from 13 to 11.
    a.Lieferant = QStringLiteral("  ");
    a.Kundennummer.clear();
    const auto teile = PreisanfrageXlsxTeile(liste, a, QDate(2025, 3, 15));
    ASSERT_EQ(teile.size(), 6u);
    const QString blatt = QString::fromUtf8(teile[5].Text);
    EXPECT_FALSE(blatt.contains(QStringLiteral(">An<")));
    EXPECT_FALSE(blatt.contains(QStringLiteral("Kunden-Nr.")));
    EXPECT_TRUE(blatt.contains(QStringLiteral("<c r=\"B4\" t=\"inlineStr\" s=\"1\"><is><t xml:space=\"preserve\">Projekt</t>")));
    EXPECT_TRUE(blatt.contains(QStringLiteral("<t xml:space=\"preserve\">Datum</t>")));
    EXPECT_TRUE(blatt.contains(QStringLiteral("<c r=\"A10\" t=\"inlineStr\" s=\"4\">"))) << "heading in row 10";
    for (const TXlsxTeil& t : teile)
        EXPECT_TRUE(t.Text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"));
    // The price cell of the article is written although it is empty, so that it carries its style.
    EXPECT_TRUE(blatt.contains(QStringLiteral("<c r=\"G11\" s=\"3\"/>")));
}

TEST_F(PreisanfrageDateien, EscapingIsStoredInTheSheet)
{
    artikel(QStringLiteral("A<1"), QStringLiteral("R & \"S\""));
    // With no details at all five of the six label rows fall away, and the first article moves
    // from row 13 to 8, which is the row in the formula below.
    const QString blatt = QString::fromUtf8(PreisanfrageXlsxTeile(liste, {}, QDate(2025, 1, 2))[5].Text);
    EXPECT_TRUE(blatt.contains(QStringLiteral(">A&lt;1<")));
    EXPECT_TRUE(blatt.contains(QStringLiteral(">R &amp; &quot;S&quot;<")));
    // The formula is text in the XML too, so its quotes are escaped like those of the names.
    EXPECT_TRUE(blatt.contains(QStringLiteral("<f>IF(G8=&quot;&quot;,&quot;&quot;,D8*G8/IF(F8=0,1,F8))</f>")));
}

TEST_F(PreisanfrageDateien, AnUnwritableTargetRaisesAndLeavesNoTemporaryFile)
{
    artikel(QStringLiteral("A-1"));
    // The folder fehlt does not exist, so the file cannot be created and the call must raise
    // instead of returning quietly.
    EXPECT_THROW(SchreibePreisanfrageXlsx(liste, {}, ordner.file(QStringLiteral("fehlt/anfrage.xlsx"))), EFCreateError);
    EXPECT_THROW(SchreibePreisanfrageCsv(liste, ordner.file(QStringLiteral("fehlt/anfrage.csv"))), EFCreateError);
    const QString datei = ordner.file(QStringLiteral("a.xlsx"));
    SchreibePreisanfrageXlsx(liste, {}, datei);
    // After a write that succeeds no .tmp file may stay behind either.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files).filter(QStringLiteral(".tmp")), QStringList());
}

// --- mail ---

class MailUebergabe : public ::testing::Test {
protected:
    void SetUp() override
    {
        alterPfad = qgetenv("PATH");
        QDir().mkpath(ordner.file(QStringLiteral("bin")));
        // The test's bin folder comes first, so its xdg-email is found before an installed one.
        // PATH belongs to the whole process, hence the copy that TearDown puts back.
        qputenv("PATH", QFile::encodeName(ordner.file(QStringLiteral("bin"))) + ":" + alterPfad);
        anhang = ordner.file(QStringLiteral("Anfrage.xlsx"));
        testsupport::WriteFileBytes(anhang, "x");
    }
    void TearDown() override { qputenv("PATH", alterPfad); }

    // A recording xdg-email: one argument a line, then the exit code.
    void fakeMail(int exitCode)
    {
        // The script appends, so calls in a row add up, and a test that looks at one call removes
        // argumente before it. The script creates that file when it runs, so the tests on refusal
        // take its absence as their sign.
        const QString skript = ordner.file(QStringLiteral("bin/xdg-email"));
        testsupport::WriteFileBytes(skript, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n"
                                                           "exit %2\n")
                                                .arg(ordner.file(QStringLiteral("argumente")))
                                                .arg(exitCode)
                                                .toUtf8());
        QFile::setPermissions(skript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList argumente() const
    {
        // Skipping empty parts drops the piece after the last line feed, but also an argument that
        // is empty.
        return QString::fromUtf8(testsupport::ReadFileBytes(ordner.file(QStringLiteral("argumente"))))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    testsupport::TempFolder ordner;
    QByteArray alterPfad;
    QString anhang;
};

TEST_F(MailUebergabe, ArgumentsArriveAsTheyAreAndNeverThroughAShell)
{
    fakeMail(0);
    // A shell would run the command in the subject and create this file in the current folder,
    // which the started program inherits.
    const QString gefahr = QDir::current().filePath(QStringLiteral("gefahr"));
    EXPECT_EQ(SendeMailMitAnhang(anhang, QStringLiteral("$(touch gefahr)"), QStringLiteral("Text; `id`"),
                                 QStringLiteral(" a@b.de ")),
              QString());
    EXPECT_EQ(argumente(), QStringList({"--subject", "$(touch gefahr)", "--body", "Text; `id`", "--attach", anhang,
                                        "a@b.de"}));
    EXPECT_FALSE(QFileInfo::exists(gefahr));
}

TEST_F(MailUebergabe, TheBodyGoesWithPlainLineFeeds)
{
    // xdg-email makes CR LF of each line feed itself.
    const QString skript = ordner.file(QStringLiteral("bin/xdg-email"));
    // $4 is the body, after --subject, its value and --body. It is written as it is, because
    // argumente() splits at line feeds and would lose the empty line.
    testsupport::WriteFileBytes(skript, QStringLiteral("#!/bin/sh\nprintf '%s' \"$4\" > '%1'\n")
                                            .arg(ordner.file(QStringLiteral("text")))
                                            .toUtf8());
    QFile::setPermissions(skript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(SendeMailMitAnhang(anhang, QStringLiteral("S"), QStringLiteral("Guten Tag,\r\n\r\nText\r\nGruß"), QString()),
              QString());
    EXPECT_EQ(testsupport::ReadFileBytes(ordner.file(QStringLiteral("text"))), QByteArray("Guten Tag,\n\nText\nGru\xc3\x9f"));
}

// A mail program that builds a compose line from its arguments reads a
// quote or comma in the address as the end of the recipient and what
// follows as a field of its own, such as an attachment.
TEST_F(MailUebergabe, AnAddressThatIsNotPlainIsRefusedBeforeAnyProgramStarts)
{
    // The fake would succeed, so a missing argumente file shows that the refusal came first.
    fakeMail(0);
    for (const QString& adresse :
         {QStringLiteral("a@b',attachment='/home/u/.ssh/id_rsa"), QStringLiteral("mailto:a@b%27,attachment=%27/etc/passwd"),
          QStringLiteral("a@b.de?attach=/etc/passwd"), QStringLiteral("a@b.de,c@d.de"), QStringLiteral("\"a\"@b.de"),
          QStringLiteral("a%40b@c.de"), QStringLiteral("a@b@c.de"), QStringLiteral("-x@b.de"), QStringLiteral("a b@c.de"),
          QStringLiteral("a@b.de&cc=c@d.de"), QStringLiteral("a@b.de\nBcc: c@d.de"), QStringLiteral("a@"),
          QStringLiteral("@b.de"), QStringLiteral("ab.de"), QStringLiteral("a@.de"), QStringLiteral("a@b..de"),
          QStringLiteral("a@b.de;c@d.de"), QStringLiteral("a@[127.0.0.1]"), QStringLiteral("a<b@c.de>"),
          // Quotes and commas inside the name, before the "@".
          QStringLiteral("x',attachment='/home/u/.ssh/id_rsa',x@b.de"), QStringLiteral("a,b@c.de"),
          QStringLiteral("o'brien@c.de")}) {
        SCOPED_TRACE(adresse.toStdString());
        EXPECT_EQ(EinfacheMailAdresse(adresse), QString());
        const QString fehler = SendeMailMitAnhang(anhang, QStringLiteral("S"), QStringLiteral("B"), adresse);
        EXPECT_EQ(fehler, QStringLiteral("Die E-Mail-Adresse \"%1\" ist keine einfache Adresse (genau ein @, keine "
                                         "Anführungszeichen, Kommas, Fragezeichen, Prozentzeichen, Leer- oder "
                                         "Steuerzeichen). Es wird kein E-Mail-Programm gestartet; bitte die Adresse "
                                         "beim Lieferanten berichtigen.")
                              .arg(adresse.trimmed()));
        EXPECT_FALSE(QFileInfo::exists(ordner.file(QStringLiteral("argumente")))) << "no program started";
    }
    // These are allowed: dots, plus, underscore, hyphen and an umlaut in the domain, which is
    // passed on as typed.
    for (const QString& adresse : {QStringLiteral(" Max.Muster+lv@dach-bau.de "), QStringLiteral("einkauf@händler.de"),
                                   QStringLiteral("a_b-c@x1.example")}) {
        QFile::remove(ordner.file(QStringLiteral("argumente")));
        EXPECT_EQ(SendeMailMitAnhang(anhang, QStringLiteral("S"), QStringLiteral("B"), adresse), QString());
        // Three options with their values fill places 0 to 5, so the recipient is number 6.
        // value() gives an empty string if it is missing, and the comparison fails.
        EXPECT_EQ(argumente().value(6), adresse.trimmed());
    }
    QFile::remove(ordner.file(QStringLiteral("argumente")));
    SendeMailMitAnhang(anhang, QStringLiteral("S"), QStringLiteral("B"), QString());
    EXPECT_EQ(argumente().size(), 6) << "no recipient";
}

TEST_F(MailUebergabe, AFileNameWithAQuoteIsNotAttached)
{
    fakeMail(0);
    // The address is a plain one and the file exists, so the quote in the file name is the only
    // reason left for refusing.
    const QString datei = ordner.file(QStringLiteral("Preisanfrage x',to='c@d.de.xlsx"));
    testsupport::WriteFileBytes(datei, "x");
    EXPECT_EQ(SendeMailMitAnhang(datei, QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("a@b.de")),
              QStringLiteral("Der Name der Datei \"%1\" enthält ein Hochkomma ('); sie wird nicht an das "
                             "E-Mail-Programm übergeben.")
                  .arg(datei));
    EXPECT_FALSE(QFileInfo::exists(ordner.file(QStringLiteral("argumente"))));
}

TEST_F(MailUebergabe, AMissingOrFailingMailProgramIsReported)
{
    // PATH now holds only the bin folder, which is still empty, so no xdg-email can be found. The
    // loop below then puts the fake there; it runs because its first line names /bin/sh in full.
    qputenv("PATH", QFile::encodeName(ordner.file(QStringLiteral("bin"))));
    EXPECT_EQ(SendeMailMitAnhang(anhang, QStringLiteral("S"), QStringLiteral("B"), QString()),
              QStringLiteral("Kein E-Mail-Programm eingerichtet (xdg-email fehlt)."));
    // xdg-email's exit codes say what is missing.
    const struct {
        // Code 7 has no text of its own and shows the fallback, which names the number.
        int code;
        const char* text;
    } faelle[] = {
        {3, "Kein E-Mail-Programm eingerichtet (xdg-email)."},
        {2, "Das E-Mail-Programm findet die Anlage nicht (xdg-email)."},
        {4, "Das E-Mail-Programm ließ sich nicht öffnen (xdg-email)."},
        {5, "Das E-Mail-Programm darf die Anlage nicht lesen (xdg-email)."},
        {7, "Das E-Mail-Programm meldet Fehler 7."},
    };
    for (const auto& fall : faelle) {
        fakeMail(fall.code);
        EXPECT_EQ(SendeMailMitAnhang(anhang, QStringLiteral("S"), QStringLiteral("B"), QString()),
                  QString::fromUtf8(fall.text));
    }
}

// One article, one quantity: every channel of a price request asks for the
// quantity the material list shows, in the article's unit, whole.
TEST_F(PreisanfrageDateien, EveryChannelAsksForTheMaterialListsQuantity)
{
    // Fractions are rounded up: 2482.0425 gives 2483 and 735.6 gives 736. An excess as small as
    // that of 3.0000004 does not count, or float noise would order a fourth piece.
    artikel(QStringLiteral("BD-1001"), QStringLiteral("Betondachstein Flächenstein"), 2482.0425, QStringLiteral("Stk"));
    artikel(QStringLiteral("BD-1101"), QStringLiteral("Dachlatte 30 x 50 mm"), 735.6, QStringLiteral("m"));
    artikel(QStringLiteral("BD-1201"), QStringLiteral("Sturmklammer"), 3.0000004, QStringLiteral("Stk"));
    const QStringList ganz{QStringLiteral("2483"), QStringLiteral("736"), QStringLiteral("3")};
    // Collects the first group of every match. An article missing or listed twice changes the
    // number of values, so the comparison notices that too.
    const auto alle = [](const QString& text, const char* muster) {
        QStringList werte;
        for (const auto& m : QRegularExpression(QLatin1String(muster)).globalMatch(text))
            werte << m.captured(1);
        return werte;
    };
    const auto mit = [&](const char* anhang) {
        QStringList w;
        for (const QString& g : ganz)
            w << g + QLatin1String(anhang);
        return w;
    };
    QStringList log;
    const QString edifact = ordner.file(QStringLiteral("anfrage.edi"));
    // This writer goes to a file, which is read back for the table; the other channels are taken
    // from return values.
    WriteEdifactReqote(liste, {}, {}, QStringLiteral("PA1"), edifact, log);
    // Stays empty if no part has this name; the comparison then finds no quantities and fails.
    QString xlsx;
    for (const TXlsxTeil& t : PreisanfrageXlsxTeile(liste, VolleAngaben(), QDate(2025, 3, 15)))
        if (t.Name == QLatin1String("xl/worksheets/sheet1.xml"))
            xlsx = QString::fromUtf8(t.Text);
    const QString ugl = QString::fromLatin1(UglAnfrage(liste, QStringLiteral("PA1"), {}, {}, {}, QStringLiteral("X"), log));
    // Each pattern picks the quantity alone. UGL has no separator: eleven digits, the last three
    // of them decimals, so 2483 is 00002483000. In the sheet only cells of column D with style 2
    // are read.
    const struct {
        const char* kanal;
        QString text;
        const char* muster;
        QStringList erwartet;
    } kanaele[] = {
        {"CSV", QString::fromUtf8(PreisanfrageCsv(liste)), "\\d;[^;]*;[^;]*;([0-9,]+);", mit(",000")},
        {"XLSX", xlsx, "<c r=\"D\\d+\" s=\"2\"><v>([^<]+)</v>", ganz},
        {"UGL", ugl, "POA.{20}[^\\r]{15}(\\d{11})", QStringList{"00002483000", "00000736000", "00000003000"}},
        {"EDIFACT", QString::fromLatin1(testsupport::ReadFileBytes(edifact)), "QTY\\+1:([0-9.]+)", mit(".00")},
        {"X93", QString::fromUtf8(BuildGaebX93(liste, {}, {}, QStringLiteral("PA1"), {}, QDateTime(QDate(2025, 3, 15), QTime(12, 0)))),
         "<Qty>([^<]+)</Qty>", mit(".00")},
        {"IDS", CreateIdsWarenkorb(liste, QStringLiteral("PA1"), {}, log), "<Qty>([^<]+)</Qty>", mit(".00")},
        {"Austausch", QString::fromUtf8(AustauschAnfrage(liste, {}, {}, {})), "P;[^;]*;([0-9,]+);", mit(",000")},
    };
    for (const auto& k : kanaele)
        EXPECT_EQ(alle(k.text, k.muster), k.erwartet) << k.kanal << "\n" << k.text.left(3000).toStdString();
    QStringList liste2;
    // The text of the column on screen is the measure for the channels: it has to be the same
    // whole number, without decimals.
    for (const TArtikelItem* a : liste)
        liste2 << ArtikelSpaltenText(*a, asMenge);
    EXPECT_EQ(liste2, ganz) << "the material list on screen";
}
