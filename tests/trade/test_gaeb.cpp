// The LV as GAEB 90 and GAEB DA XML 3.0, the X93 inquiry and the X94 offer.
#include "GaebTestSupport.h"

#include "foundation/SettingsStore.h"
#include "foundation/SysUtils.h"
#include "foundation/Win1252.h"
#include "foundation/globals.h"
#include "trade/Anfragehilfen.h"
#include "trade/GaebAnfrage.h"
#include "trade/HaendlerRueckmeldungen.h"
#include "trade/GaebExport.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A fixed moment, so that whole files can be compared literally: it shows up as 27.12.26 in GAEB
// 90 record 01, as 2026-12-27 and 14:07:09 in the XML. The one-digit minute and second show
// whether the time is written with leading zeros.
const QDate kHeute(2026, 12, 27);
const QDateTime kJetzt(kHeute, QTime(14, 7, 9));

// Decodes the file and cuts it at CR LF. The CR LF behind the last record leaves one empty piece,
// which is checked and then removed, so that entry i of the result is record number i + 1. The
// tests below rely on this when they pick records by index.
QStringList Zeilen(const QByteArray& bytes)
{
    QStringList z = FromWin1252(bytes).split(QStringLiteral("\r\n"));
    EXPECT_EQ(z.last(), QString()) << "the last record ends with CR LF";
    z.removeLast();
    return z;
}

// A record as the file holds it: data padded to 74 characters, then its number.
QString Satz(const QString& daten, int nummer)
{
    // 74 characters of data and 6 of number make 80; number 1 becomes 000001. leftJustified only
    // pads here and doesn't cut, so data longer than 74 characters would give an expected line
    // that is too long, not one silently shortened.
    return daten.leftJustified(74, QLatin1Char(' ')) + QString::number(nummer).rightJustified(6, QLatin1Char('0'));
}

// Each call builds the file anew from the project as it stands at that moment, so a test can
// change the project and ask again. A list kept from an earlier call doesn't follow such changes.
class Gaeb90 : public GaebProjektFixture {
protected:
    QStringList saetze() { return Zeilen(BuildGaeb90(projekt.get(), kHeute)); }
    // Record types in file order.
    QString typen()
    {
        // Joins the first two characters of every record with blanks between them, for example "00
        // 01 02 03 08 99". A missing, extra or misplaced record then shows in one comparison,
        // whatever the records hold.
        QString t;
        for (const QString& s : saetze())
            t += s.left(2) + u' ';
        return t.trimmed();
    }
};

} // namespace

TEST_F(Gaeb90, TheWholeFileRecordByRecord)
{
    // The CR LF in the info text splits it into two records 26 behind a record 20. The title
    // without positions added below still gets its 11, 12 and 31.
    projekt->Infotext = QStringLiteral("Dachsanierung\r\nHaus 2");
    TVubTitel* steildach = titel(QStringLiteral("Steildach"));
    // The arguments after the title are quantity, unit price, unit, long text lines and short
    // text. The short text comes out in record 25; a long text line comes out in record 26 behind
    // three blanks, which tells it from an info text line.
    position(steildach, 2.3, 12.345, QStringLiteral("m²"), {QStringLiteral("Ausführung gemäß Plan")},
             QStringLiteral("Ziegel verlegen"));
    titel(QStringLiteral("Leer"));
    const QByteArray bytes = BuildGaeb90(projekt.get(), kHeute);

    // The fields sit at fixed offsets that later tests cut out again: in record 21 the quantity
    // takes 11 digits from offset 23 and the unit follows at 34; in record 23 the price takes 10
    // digits from 12 and the total 12 digits from 24. Record 99 ends with the number of positions
    // in five digits from 69, here 00001. Quantity 2.3 reads 00000002300, since the last three
    // digits are decimals.
    const QStringList erwartet = {
        Satz(QStringLiteral("00        83L") + QString(49, u' ') + QStringLiteral("11PP0000090"), 1),
        Satz(QStringLiteral("01Projekt aus dem Nox Tegmora         27.12.26") + QString(25, u' ') + u'X', 2),
        Satz(QStringLiteral("02"), 3),
        Satz(QStringLiteral("03"), 4),
        Satz(QStringLiteral("08EUR   Euro"), 5),
        Satz(QStringLiteral("20"), 6),
        Satz(QStringLiteral("26Dachsanierung"), 7),
        Satz(QStringLiteral("26Haus 2"), 8),
        Satz(QStringLiteral("1101"), 9),
        Satz(QStringLiteral("12Steildach"), 10),
        Satz(QStringLiteral("210101     NNN         00000002300m2"), 11),
        // 12,345 is 12,35 to the cent; 2,3 × 12,35 = 28,405 is 28,41.
        Satz(QStringLiteral("230101      0000001235  000000002841"), 12),
        Satz(QStringLiteral("25Ziegel verlegen"), 13),
        Satz(QStringLiteral("26   Ausfuehrung gemaess Plan"), 14),
        Satz(QStringLiteral("3101"), 15),
        Satz(QStringLiteral("1102"), 16),
        Satz(QStringLiteral("12Leer"), 17),
        Satz(QStringLiteral("3102"), 18),
        Satz(QStringLiteral("99") + QString(67, u' ') + QStringLiteral("00001"), 19),
    };
    EXPECT_EQ(Zeilen(bytes), erwartet);
    // 19 records of 80 characters, each with its CR and LF, make 1558 bytes. The size also catches
    // what the decoded comparison can't show, such as a character written as more than one byte.
    EXPECT_EQ(bytes.size(), 19 * 82);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        << "ASCII, one byte per character";
    // Compares the expected list with a plain literal, not the written bytes: 13 characters, 49
    // blanks and 11 characters give 73, so one padding blank remains before the record number.
    EXPECT_EQ(erwartet[0].left(74), QStringLiteral("00        83L                                                 11PP0000090 "));
}

TEST_F(Gaeb90, EveryLineIs80BytesAndTheNumbersRunWithoutGaps)
{
    // The empty line between the two info lines is meant to survive as a record of its own.
    // Together they give four records 26: two for the wrapped first line, one for the empty line
    // and one for "Ende", which puts the first title record at index 10.
    projekt->Infotext = QStringLiteral("Eine Zeile, die viel länger als fünfundfünfzig Zeichen ist und umbrochen wird\n\nEnde");
    for (int t = 0; t < 3; ++t) {
        TVubTitel* ti = titel(QStringLiteral("Titel mit einem sehr langen Namen, der über zweiundsiebzig Zeichen hinausgeht %1").arg(t));
        // Every text here strains a record: 130 characters without a blank, a tab, an empty line,
        // and 90 times ü, which doubles to 180 characters once it is spelled ue. Three titles with
        // four positions give the 12 expected in record 99.
        for (int p = 0; p < 4; ++p)
            position(ti, 123.456, 9999.99, QStringLiteral("Stück"),
                     {QString(130, u'x'), QStringLiteral("\tTab"), QString()}, QString(90, u'ü'));
    }
    const QByteArray bytes = BuildGaeb90(projekt.get(), kHeute);
    const QList<QByteArray> zeilen = bytes.split('\n');
    ASSERT_EQ(zeilen.last(), QByteArray());
    // The split is made at the bare LF, so a line feed that slipped into a record from a text
    // would show as a line of the wrong length. The bound leaves out the empty piece behind the
    // last LF. The number at offset 74 counts through the whole file, continuation records
    // included.
    for (qsizetype i = 0; i + 1 < zeilen.size(); ++i) {
        ASSERT_EQ(zeilen[i].size(), 81) << i; // 80 and the CR
        EXPECT_TRUE(zeilen[i].endsWith('\r'));
        EXPECT_EQ(zeilen[i].mid(74, 6), QString::number(i + 1).rightJustified(6, u'0').toLatin1());
    }
    const QStringList s = Zeilen(bytes);
    EXPECT_EQ(s.last().mid(69, 5), QStringLiteral("00012"));
    // A long info line goes on in a further record, broken after a blank.
    EXPECT_EQ(s[6].mid(2, 55).trimmed(), QStringLiteral("Eine Zeile, die viel laenger als fuenfundfuenfzig"));
    // The width of 55 is counted on the spelled out text. With "laenger" and "fuenfundfuenfzig"
    // the first piece has 49 characters and "Zeichen" would end at 57. In the umlaut spelling it
    // would end at 54 and still fit, so wrapping before the spelling would move this break.
    EXPECT_EQ(s[7].mid(2, 55).trimmed(), QStringLiteral("Zeichen ist und umbrochen wird"));
    EXPECT_EQ(s[8].left(2), QStringLiteral("26"));
    EXPECT_TRUE(s[8].mid(2, 72).trimmed().isEmpty()) << "an empty info line is a record 26 without text";
    EXPECT_EQ(s[10].left(4), QStringLiteral("1101"));
}

TEST_F(Gaeb90, WithoutInfoTextNoRecord20AndAnEmptyTitleGives11_12_31)
{
    titel(QStringLiteral("Ohne Positionen"));
    EXPECT_EQ(typen(), QStringLiteral("00 01 02 03 08 11 12 31 99"));
    // Empties the title list but leaves the list itself in place. That is a valid, empty LV; a
    // project whose list is missing altogether is refused, as a later test shows.
    projekt->LVTitel->FreeChildren();
    EXPECT_EQ(typen(), QStringLiteral("00 01 02 03 08 99")) << "no titles is no error";
}

TEST_F(Gaeb90, LongTextPieces)
{
    // One text at the width of 55, one a character beyond it and one with a blank to break at. The
    // 56 times b offer no blank and are cut hard into 55 and 1. The third has 40 + 2 + 30 = 72
    // characters and breaks after the comma and blank, which leaves 41 and 30.
    const QString s55 = QString(55, u'a');
    const QString s56 = QString(56, u'b');
    const QString mitKomma = QString(40, u'c') + QStringLiteral(", ") + QString(30, u'd');
    TVubTitel* t = titel(QStringLiteral("T"));
    position(t, 1, 1, QStringLiteral("m"), {s55, s56, mitKomma});
    QStringList lang;
    // The three blanks after 26 pick the long text of a position. The project has no info text
    // here, and its records 26 would start with their text directly behind the type. The text is
    // cut from offset 5 up to the record number at 74.
    for (const QString& satz : saetze())
        if (satz.startsWith(QLatin1String("26   ")))
            lang << satz.mid(5, 69).trimmed();
    EXPECT_EQ(lang, (QStringList{s55, QString(55, u'b'), QStringLiteral("b"), QString(40, u'c') + u',',
                                 QString(30, u'd')}));
}

TEST_F(Gaeb90, DigitFields)
{
    // stellen is the number of digits before the decimal point and dezimalen the number after it;
    // the field holds both without a point, so 8 and 3 give 11 characters. 2.3456 is rounded to
    // 2.346 and becomes 00000002346.
    struct Fall {
        double betrag;
        int stellen, dezimalen;
        const char* ziffern;
    } faelle[] = {
        {2.3, 8, 3, "00000002300"},   {2.3456, 8, 3, "00000002346"}, {12.345, 8, 2, "0000001235"},
        {242.78499999999997, 8, 3, "00000242785"}, {12.344, 8, 2, "0000001234"},
        {0.1 + 0.2, 8, 2, "0000000030"}, {0, 8, 3, "00000000000"},  {-0.0, 8, 2, "0000000000"},
        {99999999.999, 8, 3, "99999999999"}, {1e7, 8, 2, "1000000000"},
    };
    // The table covers the edges of the field: 99999999.999 still fills all 11 digits, 0.1 + 0.2
    // loses its binary remainder and gives 30 cents, and -0.0 counts as zero, without a sign and
    // without being refused.
    for (const Fall& f : faelle) {
        QString z;
        ASSERT_TRUE(Gaeb90Ziffern(f.betrag, f.stellen, f.dezimalen, z)) << f.betrag;
        EXPECT_EQ(z, QLatin1String(f.ziffern)) << f.betrag;
    }
    QString z;
    // 100000000 needs a ninth digit before the point, the field has no place for a sign, and NaN
    // and infinity have no digits at all. Each must return false, since a cut off or wrapped
    // figure would look like a valid one in the file.
    for (const double falsch : {100000000.0, -0.5, std::nan(""), HUGE_VAL})
        EXPECT_FALSE(Gaeb90Ziffern(falsch, 8, 3, z)) << falsch;
}

TEST_F(Gaeb90, QuantityPriceAndTotal)
{
    TVubTitel* t = titel(QStringLiteral("T"));
    position(t, 2.3, 12.345);
    position(t, 1.125, 10.33);
    // Without info text the first seven records are 00 01 02 03 08 11 12, so the first position
    // starts at index 7 with its record 21 and has its 23 at index 8. A position takes three
    // records here, which puts the 23 of the second at index 11.
    const QStringList s = saetze();
    EXPECT_EQ(s[7].mid(23, 11), QStringLiteral("00000002300"));
    EXPECT_EQ(s[8].mid(12, 10), QStringLiteral("0000001235"));
    EXPECT_EQ(s[11].left(6), QStringLiteral("230102"));
    // 1.125 × 10.33 = 11.62125, which is 11.62 to the cent and so 1162. The quantity enters with
    // all three decimals; rounded to 1.13 it would give 11.67.
    EXPECT_EQ(s[11].mid(24, 12), QStringLiteral("000000001162"));
}

// GAEB 90 and GAEB XML carry the printed LV's figures: the quantity to
// three decimals, rounded, the unit price to the cent, and their product
// to the cent as the total.
TEST_F(Gaeb90, BothFilesCarryThePrintedFigures)
{
    // The total is formed from the rounded figures, not from the stored ones. 242.785 × 64.69 =
    // 15705.76, while the unrounded price 64.69322 would give 15706.54. Likewise 10.005 becomes
    // 10.01 and twice that is 20.02, and 12.5 × 65.13 = 814.125 is rounded up to 814.13. A reader
    // who multiplies the file's quantity and price thus arrives at the file's total.
    struct Fall {
        double menge, vk;
        const char *menge90, *ep90, *gp90, *qty, *up, *it;
    } faelle[] = {
        {242.78499999999997, 64.69322, "00000242785", "0000006469", "000001570576", "242.785", "64.690", "15705.76"},
        {2, 10.005, "00000002000", "0000001001", "000000002002", "2.000", "10.010", "20.02"},
        {12.5, 65.1256, "00000012500", "0000006513", "000000081413", "12.500", "65.130", "814.13"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.qty);
        // Leaves a single title with a single position in each round; otherwise the positions of
        // earlier rounds would still occupy index 7 and 8.
        projekt->LVTitel->FreeChildren();
        position(titel(QStringLiteral("T")), f.menge, f.vk);
        const QStringList s = saetze();
        EXPECT_EQ(s[7].mid(23, 11), QLatin1String(f.menge90));
        EXPECT_EQ(s[8].mid(12, 10), QLatin1String(f.ep90));
        EXPECT_EQ(s[8].mid(24, 12), QLatin1String(f.gp90));
        const QString xml = QString::fromUtf8(BuildGaebXml30(*projekt, kJetzt));
        // The XML price has three decimals but is rounded to the cent first, so the last one is 0
        // in these cases: 64.69322 is written as 64.690, not 64.693.
        for (const auto& [element, wert] : {std::pair{"Qty", f.qty}, {"UP", f.up}, {"IT", f.it}})
            EXPECT_TRUE(xml.contains(QStringLiteral("<%1>%2</%1>").arg(QLatin1String(element), QLatin1String(wert))))
                << element << " " << wert;
    }
}

// One rule for every character a record cannot carry: spelled out as a
// German reader writes it, never a raw byte of a code page.
TEST_F(Gaeb90, TextsAreSpelledForTheCodePage)
{
    // The degree sign becomes "Grad" with one blank before it, whether or not the text already had
    // one. What has no spelling becomes one question mark per character: the Ω and the emoji give
    // two, although the emoji takes two units in a QString. CR and LF turn into a blank each, so a
    // line break can't split a record.
    const char* const faelle[][2] = {
        {"Ausführung gemäß Plan", "Ausfuehrung gemaess Plan"},
        {"ÄÖÜ €", "AeOeUe EUR"},
        {"Dachneigung 45°, Kehle 30 °", "Dachneigung 45 Grad, Kehle 30 Grad"},
        {"183,846 m² und 2 m³", "183,846 m2 und 2 m3"},
        {"Café „Zink“ – ½ × 2", "Cafe \"Zink\" - 1/2 x 2"},
        {"Ω\U0001F600 a\r\nb", "?? a  b"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Gaeb90Text(QString::fromUtf8(f[0])).toStdString(), f[1]);
}

// The slate title of the offer: its "Vorbemerkung", a text position with
// the figures 1 × 40 € typed into it, and four positions of 44.875,40. Both
// files carry the text as a remark without number, quantity or price, so
// their items add up to the offer's net, and the positions are numbered as
// the offer numbers them.
TEST_F(Gaeb90, ATextPositionIsARemarkAndTheItemsAddUpToTheOffer)
{
    // The four priced positions round to 43240.58, 943.00, 145.80 and 546.02, together 44875.40.
    // If the text position were counted with its 1 × 40, both sums would come out 40.00 too high.
    TVubTitel* t = titel(QStringLiteral("Schieferdeckung Altdeutsch"));
    TVubPosition* text = position(t, 1, 40, QStringLiteral("Stck"),
                                  {QStringLiteral("Die Schieferarbeiten werden nach den Fachregeln ausgeführt.")},
                                  QStringLiteral("Vorbemerkung Schieferdeckung Altdeutsch"));
    // This value alone makes the position a text position. Quantity, price and unit stay set on
    // purpose, since the files have to leave them out and not merely find them empty.
    text->Positionsart = 1;
    position(t, 183.846, 235.20, QStringLiteral("m2"), {}, QStringLiteral("Altdeutsche Schieferdeckung"));
    position(t, 46, 20.50, QStringLiteral("m"), {}, QStringLiteral("Traufe"));
    position(t, 3, 48.60, QStringLiteral("m"), {}, QStringLiteral("First"));
    position(t, 2, 273.01, QStringLiteral("Stk"), {}, QStringLiteral("Gratanfang"));

    const QStringList s = saetze();
    // The text position shows as 20 26 26 26 in place of 21 23 25: one record for its short text
    // and two for the long text, whose last word would end at 60 characters and so beyond 55.
    EXPECT_EQ(typen(), QStringLiteral("00 01 02 03 08 11 12 20 26 26 26 21 23 25 21 23 25 21 23 25 21 23 25 31 99"));
    EXPECT_EQ(s[7].left(74).trimmed(), QStringLiteral("20"));
    EXPECT_EQ(s[8].mid(2, 72).trimmed(), QStringLiteral("Vorbemerkung Schieferdeckung Altdeutsch"));
    EXPECT_EQ(s[9].mid(2, 72).trimmed(), QStringLiteral("Die Schieferarbeiten werden nach den Fachregeln"));
    qint64 cent90 = 0;
    QStringList oz;
    // Collects the ordinal numbers from offset 2 of the records 21 and adds the totals of the
    // records 23 in whole cents, so the sum is exact. The search for 00000001000Stck would find
    // the quantity and unit of the text position in any record.
    for (const QString& satz : s) {
        if (satz.startsWith(QLatin1String("21")))
            oz << satz.mid(2, 4);
        if (satz.startsWith(QLatin1String("23")))
            cent90 += satz.mid(24, 12).toLongLong();
        EXPECT_FALSE(satz.contains(QLatin1String("00000001000Stck"))) << satz.toStdString();
    }
    EXPECT_EQ(oz, (QStringList{"0101", "0102", "0103", "0104"}));
    EXPECT_EQ(cent90, 4487540);
    // The closing count follows the numbered positions: five were added to the title, four are
    // counted.
    EXPECT_EQ(s.last().mid(69, 5), QStringLiteral("00004"));

    const QString xml = QString::fromUtf8(BuildGaebXml30(*projekt, kJetzt));
    const qsizetype liste = xml.indexOf(QLatin1String("<Itemlist>"));
    ASSERT_GE(liste, 0);
    // The remark draws its ID from the counter the items use too, so the first item is ID000005.
    // It doesn't take part in the numbering by RNoPart, and that item is still 00.
    EXPECT_TRUE(xml.mid(liste).startsWith(QStringLiteral(
        "<Itemlist>\r\n<Remark ID=\"ID000004\">\r\n<Description>\r\n<CompleteText>\r\n<DetailTxt>\r\n<Text>\r\n"
        "<p>\r\n<span>Vorbemerkung Schieferdeckung Altdeutsch</span>\r\n</p>\r\n"
        "<p>\r\n<span>Die Schieferarbeiten werden nach den Fachregeln ausgeführt.</span>\r\n</p>\r\n</Text>\r\n\r\n"
        "</DetailTxt>\r\n</CompleteText>\r\n</Description>\r\n</Remark>\r\n<Item ID=\"ID000005\" RNoPart=\"00\">")))
        << xml.mid(liste, 600).toStdString();
    qint64 centXml = 0;
    QStringList teile;
    // Takes euros and cents as separate whole numbers, 943.00 as 94300, so that no binary fraction
    // enters the comparison. The pattern demands exactly two decimals; a total written otherwise
    // would be missing from the sum and fail the test.
    for (const auto& m : QRegularExpression(QStringLiteral("<IT>(\\d+)\\.(\\d\\d)</IT>")).globalMatch(xml))
        centXml += m.captured(1).toLongLong() * 100 + m.captured(2).toLongLong();
    for (const auto& m : QRegularExpression(QStringLiteral("<Item ID=\"ID\\d+\" RNoPart=\"(\\d+)\">")).globalMatch(xml))
        teile << m.captured(1);
    EXPECT_EQ(centXml, 4487540);
    EXPECT_EQ(teile, (QStringList{"00", "01", "02", "03"}));
    for (const char* figur : {"<Qty>1.000</Qty>", "<UP>40.000</UP>", "<IT>40.00</IT>", "<QU>Stck</QU>"})
        EXPECT_FALSE(xml.contains(QLatin1String(figur))) << figur;
}

// The greeting that closes the letter of the info text ("Mit freundlichen
// Grüßen" and the name below it) stays with the offer: both files open the
// positions with the introduction alone.
TEST_F(Gaeb90, BothFilesOpenWithTheIntroductionWithoutTheGreeting)
{
    projekt->Infotext = QStringLiteral("wir bedanken uns für Ihre Anfrage.\r\n\r\nMit freundlichen Grüßen\r\nMax Huber");
    position(titel(QStringLiteral("Dach")), 1, 1);
    QStringList vortext;
    for (const QString& satz : saetze())
        if (satz.startsWith(QLatin1String("26")))
            vortext << satz.mid(2, 72).trimmed();
    // A single record is expected, so the blank line between the introduction and the greeting
    // goes too. It would otherwise remain as an empty record 26.
    EXPECT_EQ(vortext, (QStringList{QStringLiteral("wir bedanken uns fuer Ihre Anfrage.")}));
    const QString xml = QString::fromUtf8(BuildGaebXml30(*projekt, kJetzt));
    EXPECT_EQ(xml.count(QStringLiteral("<span>wir bedanken uns für Ihre Anfrage.</span>")), 2) << "Descrip and Remark";
    for (const char* gruss : {"Grüßen", "Max Huber"})
        EXPECT_FALSE(xml.contains(QString::fromUtf8(gruss))) << gruss;
}

// Each case breaks one field. Titles and positions have two digits each, so number 100 is the
// first that doesn't fit. In the last case quantity and price fit on their own, but their product
// has 18 digits in cents against the 12 of the total. The message names the position by title and
// position number, 0101, so the user can find it.
TEST_F(Gaeb90, WhatDoesNotFitRefusesTheExportAndWritesNothing)
{
    struct Fall {
        std::function<void(Gaeb90&)> aufbau;
        const char* meldung;
    } faelle[] = {
        {[](Gaeb90& f) { for (int i = 0; i < 100; ++i) f.titel(QStringLiteral("T")); },
         "GAEB 90: Titel 100 passt nicht in das Feld OZ - Export abgebrochen."},
        {[](Gaeb90& f) { TVubTitel* t = f.titel(QStringLiteral("T")); for (int i = 0; i < 100; ++i) f.position(t, 1, 1); },
         "GAEB 90: Position 100 in Titel 01 passt nicht in das Feld OZ - Export abgebrochen."},
        {[](Gaeb90& f) { f.position(f.titel(QStringLiteral("T")), -1, 1); },
         "GAEB 90: Position 0101 passt nicht in das Feld Menge - Export abgebrochen."},
        {[](Gaeb90& f) { f.position(f.titel(QStringLiteral("T")), 1, -0.01); },
         "GAEB 90: Position 0101 passt nicht in das Feld Einheitspreis - Export abgebrochen."},
        {[](Gaeb90& f) { f.position(f.titel(QStringLiteral("T")), 1e8, 1); },
         "GAEB 90: Position 0101 passt nicht in das Feld Menge - Export abgebrochen."},
        {[](Gaeb90& f) { f.position(f.titel(QStringLiteral("T")), 99999999, 99999999); },
         "GAEB 90: Position 0101 passt nicht in das Feld Gesamtbetrag - Export abgebrochen."},
    };
    for (const Fall& f : faelle) {
        // Clears what the case before has built, or its error would be reported again. The cases
        // share one file name as well, so a file left behind by one of them would also fail those
        // that follow.
        projekt->LVTitel->FreeChildren();
        f.aufbau(*this);
        const QString datei = ordner.file(QStringLiteral("lv.d83"));
        try {
            ExportGaeb90(datei);
            ADD_FAILURE() << f.meldung;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message().toStdString(), f.meldung);
        }
        EXPECT_FALSE(QFileInfo::exists(datei));
    }
}

TEST_F(Gaeb90, WithoutProjectOrTitleListNothingIsWritten)
{
    const QString datei = ordner.file(QStringLiteral("lv.d83"));
    // A missing list is an error, unlike the empty one above. The export takes no project as an
    // argument and works on the global AktuellesProjekt, which is why the next step can take the
    // project away by setting that pointer to null.
    projekt->LVTitel.reset();
    EXPECT_THROW(ExportGaeb90(datei), Exception);
    AktuellesProjekt = nullptr;
    try {
        ExportGaeb90(datei);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Keine Gaeb Ausgabe ohne Projekt"));
    }
    EXPECT_FALSE(QFileInfo::exists(datei));
}

TEST_F(Gaeb90, TheExportWritesTheFile)
{
    position(titel(QStringLiteral("T")), 1, 1);
    const QString datei = ordner.file(QStringLiteral("lv.d83"));
    ExportGaeb90(datei);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Five opening records, 11 and 12 for the title, three for the position, 31 and 99 make 12
    // records of 82 bytes. The size on disk also shows that the CR LF pairs were written
    // unchanged.
    EXPECT_EQ(f.readAll().size(), 12 * 82);
}

// --- GAEB DA XML 3.0 -----------------------------------------------------------------

namespace {
class GaebXml30 : public GaebProjektFixture {
protected:
    QString text() { return QString::fromUtf8(BuildGaebXml30(*projekt, kJetzt)); }
};
} // namespace

TEST_F(GaebXml30, TheWholeFileLineByLine)
{
    // The inputs carry one special case each: an ampersand to escape in the name, an empty info
    // line that becomes an empty paragraph, leading blanks that are kept, angle brackets in the
    // long text and a unit of five characters that is cut to four, "Stüc".
    projekt->Name = QStringLiteral("Dach & Fach");
    projekt->Infotext = QStringLiteral("Zeile 1\r\n\r\n  Zeile 3");
    position(titel(QStringLiteral("Steildach")), 2.5, 10, QStringLiteral("Stück"),
             {QStringLiteral("Ziegel <rot>"), QStringLiteral("  eingerückt")});
    const QByteArray bytes = BuildGaebXml30(*projekt, kJetzt);
    // The comparison covers the whole text, so the uneven indents and the blank lines after the
    // closing Descrip and Text tags count as much as the values. The name is expected three times
    // and the info text twice; a change to either has to be made at each place.
    const QString erwartet = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<!--  created by Tembric Orvex Tegmora -->\r\n"
        "<GAEB xmlns=\"http://www.gaeb.de/GAEB_DA_XML/200407\">\r\n"
        "  <GAEBInfo>\r\n"
        "   <Version>3.0</Version>\r\n"
        "   <VersDate>2009-12</VersDate>\r\n"
        "   <Date>2026-12-27</Date>\r\n"
        "   <Time>14:07:09</Time>\r\n"
        "   <ProgSystem>Nox Systems</ProgSystem>\r\n"
        "   <ProgName>Tembric Orvex Tegmora</ProgName>\r\n"
        " </GAEBInfo>\r\n"
        " <PrjInfo>\r\n"
        "   <NamePrj>Dach &amp; Fach</NamePrj>\r\n"
        "<Descrip>\r\n<p>\r\n<span>Zeile 1</span>\r\n</p>\r\n<p />\r\n<p>\r\n<span>  Zeile 3</span>\r\n</p>\r\n"
        "</Descrip>\r\n\r\n"
        "</PrjInfo>\r\n<Award>\r\n<DP>83</DP>\r\n<AwardInfo>\r\n<Cur>EUR</Cur>\r\n<CurLbl>Euro</CurLbl>\r\n"
        "</AwardInfo>\r\n"
        "<BoQ ID=\"ID000001\">\r\n<BoQInfo>\r\n<Name>Dach &amp; Fach</Name>\r\n<LblBoQ>Dach &amp; Fach</LblBoQ>\r\n"
        "<OutlCompl>DetailTxt</OutlCompl>\r\n<BoQBkdn>\r\n<Type>BoQLevel</Type>\r\n<LblBoQBkdn>Titel</LblBoQBkdn>\r\n"
        "<Length>3</Length>\r\n<Num>No</Num>\r\n</BoQBkdn>\r\n</BoQInfo>\r\n<BoQBody>\r\n"
        "<Remark ID=\"ID000002\">\r\n<Description>\r\n<CompleteText>\r\n<DetailTxt>\r\n"
        "<Text>\r\n<p>\r\n<span>Zeile 1</span>\r\n</p>\r\n<p />\r\n<p>\r\n<span>  Zeile 3</span>\r\n</p>\r\n</Text>\r\n\r\n"
        "</DetailTxt>\r\n</CompleteText>\r\n</Description>\r\n</Remark>\r\n"
        "<BoQCtgy ID=\"ID000003\" RNoPart=\"000\">\r\n<LblTx><p><span>Steildach</span></p></LblTx>\r\n"
        "<BoQBody>\r\n<Itemlist>\r\n"
        "<Item ID=\"ID000004\" RNoPart=\"00\">\r\n<Qty>2.500</Qty>\r\n<QU>Stüc</QU>\r\n<UP>10.000</UP>\r\n"
        "<IT>25.00</IT>\r\n<Description>\r\n<CompleteText>\r\n<DetailTxt>\r\n"
        "<Text>\r\n<p>\r\n<span>Ziegel &lt;rot&gt;</span>\r\n</p>\r\n<p>\r\n<span>  eingerückt</span>\r\n</p>\r\n"
        "</Text>\r\n\r\n"
        "</DetailTxt>\r\n</CompleteText>\r\n</Description>\r\n</Item>\r\n"
        "</Itemlist>\r\n</BoQBody>\r\n</BoQCtgy>\r\n"
        "</BoQBody>\r\n</BoQ>\r\n</Award>\r\n</GAEB>\r\n");
    EXPECT_EQ(QString::fromUtf8(bytes), erwartet);
    // The file starts directly with the XML declaration, without a byte order mark. The string
    // comparison alone wouldn't show this clearly, since decoding can swallow the mark.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    ErwarteGaebXml(bytes, kGaebNamespace30);
}

TEST_F(GaebXml30, IdentifiersAndOrdinalParts)
{
    TVubTitel* erster = titel(QStringLiteral("A"));
    for (int i = 0; i < 3; ++i)
        position(erster, 1, 1);
    titel(QStringLiteral("B"));
    const QString t = text();
    QStringList ids;
    // Finds the elements in file order. One counter runs through all of them, whatever their kind,
    // so the second title continues with 000007 after the last item of the first. The pattern
    // wants exactly six digits. The remark for the info text takes its number even though no info
    // text is set.
    for (const auto& m : QRegularExpression(QStringLiteral("<(\\w+) ID=\"(ID\\d{6})\"")).globalMatch(t))
        ids << m.captured(1) + u'=' + m.captured(2);
    EXPECT_EQ(ids, (QStringList{"BoQ=ID000001", "Remark=ID000002", "BoQCtgy=ID000003", "Item=ID000004",
                                "Item=ID000005", "Item=ID000006", "BoQCtgy=ID000007"}));
    // RNoPart counts from zero, unlike the numbers of GAEB 90, which start at 01: the third item
    // is 02 and the second title 001. Items have two digits, titles three.
    EXPECT_TRUE(t.contains(QLatin1String("<Item ID=\"ID000006\" RNoPart=\"02\">")));
    EXPECT_TRUE(t.contains(QLatin1String("<BoQCtgy ID=\"ID000007\" RNoPart=\"001\">")));
}

TEST_F(GaebXml30, AnEmptyTextAndNoTitles)
{
    // With nothing in the project the frame must still be complete: Descrip stays as an empty pair
    // of tags, and the list body ends right after the remark.
    const QString t = text();
    EXPECT_TRUE(t.contains(QLatin1String("<Descrip>\r\n</Descrip>\r\n\r\n</PrjInfo>")));
    EXPECT_TRUE(t.contains(QLatin1String("</Remark>\r\n</BoQBody>")));
}

TEST_F(GaebXml30, TheFileIsValidAgainstItsSchema)
{
    projekt->Name = QStringLiteral("Müller \"Nord\" & <Söhne>");
    // A lone CR, a lone LF and a control character that XML 1.0 doesn't allow even when escaped.
    // Together with the quotes and brackets in the name they test that user text can't make the
    // file unreadable.
    projekt->Infotext = QStringLiteral("a\rb\n c\x01\r\n");
    for (int t = 0; t < 12; ++t) {
        TVubTitel* ti = titel(QStringLiteral("Titel %1 & Co").arg(t));
        // Gives 0, 2 and 4 items in turn, so titles without items are checked against the schema
        // as well. 1.0 / 3 and 1234.5678 have more decimals than the file can hold.
        for (int p = 0; p < (t % 3) * 2; ++p)
            position(ti, 1.0 / 3, 1234.5678, QStringLiteral("m<2"), {QString(), QStringLiteral("\x02 x")});
    }
    projekt->LVTitel->Add(new TVubTitel); // unnamed
    // A text position among the items of a title, and one alone in a title.
    for (TVubTitel* ti : {static_cast<TVubTitel*>(projekt->LVTitel->Items(1)), titel(QStringLiteral("Vorbemerkungen"))})
        position(ti, 1, 40, QStringLiteral("Stck"), {QStringLiteral("Text & mehr")}, QStringLiteral("Vorbemerkung"))
            ->Positionsart = 1;
    const QString datei = ordner.file(QStringLiteral("lv.X83"));
    ExportGaebXml30(datei);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ErwarteGaebXml(f.readAll(), kGaebNamespace30);
    ErwarteSchemaGueltig(datei, "gaeb30_x83.xsd");
}

// --- X93 -----------------------------------------------------------------------

namespace {
class GaebX93 : public GaebProjektFixture {
protected:
    // The values are given by position: name, street, postcode, town, phone, mail and customer
    // number, as the expected file below shows. Swapping two of them would still compile.
    TGaebKunde kunde{QStringLiteral("Muster Dach GmbH"), QStringLiteral("Hauptstr. 1"), QStringLiteral("54321"),
                     QStringLiteral("Musterstadt"), QStringLiteral("0123 456789"), QStringLiteral("info@muster.de"),
                     QStringLiteral("K-77")};
    QString text(const QString& anfrage = QStringLiteral("PA2612271407"))
    {
        return QString::fromUtf8(BuildGaebX93(liste, QStringLiteral("Haus Berg"), QStringLiteral("P-12"), anfrage,
                                              kunde, kJetzt));
    }
};
} // namespace

TEST_F(GaebX93, TheWholeFile)
{
    // 1.9999999 is written rounded as 2.00. The second article is entirely empty: the elements for
    // its number and unit are left out, while quantity, texts and price basis stay, and a basis of
    // 0 is written as 1.00. The IDs P1 and P2 follow the order of the list from one; an offer can
    // refer back to them.
    artikel(QStringLiteral("ABC-100"), QStringLiteral("Rinne \"halbrund\" & Haken, Größe 333"), 1.9999999,
            QStringLiteral("lfdm"), 100);
    artikel(QStringLiteral(""), QStringLiteral(""), 0, QString(), 0);
    EXPECT_EQ(text(), QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<GAEB xmlns=\"http://www.gaeb.de/GAEB_DA_XML/DA93/3.3\">\r\n"
        "  <GAEBInfo>\r\n"
        "    <Version>3.3</Version>\r\n"
        "    <VersDate>2021-05</VersDate>\r\n"
        "    <Date>2026-12-27</Date>\r\n"
        "    <Time>14:07:09</Time>\r\n"
        "    <ProgSystem>Pelvin</ProgSystem>\r\n"
        "    <ProgName>Lirbo</ProgName>\r\n"
        "  </GAEBInfo>\r\n"
        "  <PrjInfo>\r\n"
        "    <NamePrj>P-12</NamePrj>\r\n"
        "    <LblPrj>Haus Berg</LblPrj>\r\n"
        "    <Cur>EUR</Cur>\r\n"
        "    <CurLbl>Euro</CurLbl>\r\n"
        "  </PrjInfo>\r\n"
        "  <Order>\r\n"
        "    <DP>93</DP>\r\n"
        "    <OrderInfo>\r\n"
        "      <InquiryNo>PA2612271407</InquiryNo>\r\n"
        "      <Cur>EUR</Cur>\r\n"
        "      <CurLbl>Euro</CurLbl>\r\n"
        "      <CustomerReferenceNo>Haus Berg</CustomerReferenceNo>\r\n"
        "    </OrderInfo>\r\n"
        "    <CustomerInfo>\r\n"
        "      <IDNo>K-77</IDNo>\r\n"
        "      <Address>\r\n"
        "        <Name1>Muster Dach GmbH</Name1>\r\n"
        "        <Street>Hauptstr. 1</Street>\r\n"
        "        <PCode>54321</PCode>\r\n"
        "        <City>Musterstadt</City>\r\n"
        "        <Phone>0123 456789</Phone>\r\n"
        "        <Email>info@muster.de</Email>\r\n"
        "      </Address>\r\n"
        "    </CustomerInfo>\r\n"
        "    <OrderItem ID=\"P1\">\r\n"
        "      <ArtNo>ABC-100</ArtNo>\r\n"
        "      <Qty>2.00</Qty>\r\n"
        "      <QU>lfdm</QU>\r\n"
        "      <Description><CompleteText>\r\n"
        "        <DetailTxt><Text><p><span>Rinne &quot;halbrund&quot; &amp; Haken, Größe 333</span></p></Text></DetailTxt>\r\n"
        "        <OutlineText><OutlTxt><TextOutlTxt><p><span>Rinne &quot;halbrund&quot; &amp; Haken, Größe 333</span></p></TextOutlTxt></OutlTxt></OutlineText>\r\n"
        "      </CompleteText></Description>\r\n"
        "      <PriceBasis>100.00</PriceBasis>\r\n"
        "    </OrderItem>\r\n"
        "    <OrderItem ID=\"P2\">\r\n"
        "      <Qty>0.00</Qty>\r\n"
        "      <Description><CompleteText>\r\n"
        "        <DetailTxt><Text><p><span></span></p></Text></DetailTxt>\r\n"
        "        <OutlineText><OutlTxt><TextOutlTxt><p><span></span></p></TextOutlTxt></OutlTxt></OutlineText>\r\n"
        "      </CompleteText></Description>\r\n"
        "      <PriceBasis>1.00</PriceBasis>\r\n"
        "    </OrderItem>\r\n"
        "  </Order>\r\n"
        "</GAEB>\r\n"));
}

TEST_F(GaebX93, ArticleNumbersNamesAndLimits)
{
    // The limit for ArtNo is 15 characters. One more, and the number goes uncut into CatalogArtNo,
    // because a shortened article number would name another article. The inquiry number has no
    // such second place and is cut to 15 characters, PA2612271407-ZU.
    artikel(QString(15, u'A'), QString());
    artikel(QString(16, u'B'));
    QString t = text(QStringLiteral("PA2612271407-ZUSATZ"));
    EXPECT_TRUE(t.contains(QStringLiteral("<ArtNo>%1</ArtNo>").arg(QString(15, u'A'))));
    EXPECT_TRUE(t.contains(QStringLiteral("<CatalogArtNo>%1</CatalogArtNo>").arg(QString(16, u'B'))));
    EXPECT_TRUE(t.contains(QStringLiteral("<DetailTxt><Text><p><span>%1</span>").arg(QString(15, u'A'))))
        << "no name sends the number";
    EXPECT_TRUE(t.contains(QLatin1String("<InquiryNo>PA2612271407-ZU</InquiryNo>")));
    // One missing part of the address drops the whole customer block, including the customer
    // number that is still set.
    kunde.City.clear();
    t = text();
    EXPECT_FALSE(t.contains(QLatin1String("CustomerInfo")));
    EXPECT_FALSE(t.contains(QLatin1String("IDNo")));
    EXPECT_FALSE(t.contains(QLatin1String("Address")));
}

TEST_F(GaebX93, TheFileIsValidAgainstItsSchema)
{
    artikel(QStringLiteral("4711"), QStringLiteral("Schneefang <Gitter> & \"Halter\""), 12.301, QStringLiteral("Stück"));
    // Borderline articles: a number of 40 digits without a name, a negative price basis and, in
    // the next one, neither number nor name. The empty phone, customer number and project number
    // add optional fields that may be left out of the file.
    artikel(QString(40, u'9'), QString(), 0, QString(), -5);
    artikel(QString(), QString());
    kunde.Phone.clear();
    kunde.IDNo.clear();
    const QString datei = ordner.file(QStringLiteral("anfrage.X93"));
    WriteGaebX93(liste, QStringLiteral("Haus & Hof"), QString(), NewAnfragenummer(), kunde, datei);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ErwarteGaebXml(f.readAll(), kGaebNamespace93);
    ErwarteSchemaGueltig(datei, "gaeb33_x93.xsd");
}

// --- X94 -----------------------------------------------------------------------

namespace {

// Builds an offer around the given items. The defaults describe a complete offer in EUR, so a test
// names only what it changes. The version is set between blanks, yet the log is expected to say
// "GAEB 3.3", so it has to be trimmed on reading.
QByteArray X94(const QString& items, const QString& orderInfo = QStringLiteral("<OfferNo>A-9</OfferNo><InquiryNo>PA1</InquiryNo><Cur>EUR</Cur>"),
               const QString& dp = QStringLiteral("94"))
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<GAEB xmlns=\"http://www.gaeb.de/GAEB_DA_XML/DA94/3.3\">"
                           "<GAEBInfo><Version> 3.3 </Version></GAEBInfo><Order><DP>") +
            dp + QStringLiteral("</DP><OrderInfo>") + orderInfo +
            QStringLiteral("</OrderInfo><SupplierInfo><IDNo>L-1</IDNo><Address><Name1>Baustoff Handel</Name1></Address>"
                           "</SupplierInfo>") +
            items + QStringLiteral("</Order></GAEB>"))
        .toUtf8();
}

// The ID is written only when one is given. It matters for items without an article number, which
// are assigned by the place it names.
QString Item(const QString& inhalt, const QString& id = QString())
{
    return (id.isEmpty() ? QStringLiteral("<OrderItem>") : QStringLiteral("<OrderItem ID=\"%1\">").arg(id)) + inhalt +
           QStringLiteral("</OrderItem>");
}

class GaebX94 : public GaebProjektFixture {
protected:
    void SetUp() override
    {
        GaebProjektFixture::SetUp();
        // The first article carries its number with blanks around it and in small letters, while
        // the offers below ask for a-1 or A-1. Matching therefore has to ignore both case and
        // outer blanks.
        dreiArtikel(QStringLiteral(" a-1 "));
    }
    // Goes through a real file, as the program does, and returns the number of articles that got a
    // price. The log is appended to over several calls, so tests that read more than one offer
    // clear it in between.
    int lies(const QByteArray& bytes) { return ApplyGaebX94(liste, schreibe(QStringLiteral("angebot.X94"), bytes), log); }
    QStringList log;
};

} // namespace

TEST_F(GaebX94, MatchingPricesAndReport)
{
    // Items find their article by ArtNo, by CatalogArtNo or, without a number, by an ID such as
    // P3, counted from one. P0 and P99 lie outside the list of three and X-9 isn't in it, so these
    // stay unassigned. The net price 0 of the first item gives way to its offer price 12.50.
    const int n = lies(X94(
        Item(QStringLiteral("<ArtNo>a-1</ArtNo><Qty>3</Qty><QU>Stk</QU><NetPrice>0</NetPrice><OfferPrice>12.50</OfferPrice>"
                            "<Description><CompleteText><OutlineText><OutlTxt><TextOutlTxt><p><span>Erster "
                            "</span><span>Teil</span></p></TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description>")) +
        Item(QStringLiteral("<CatalogArtNo>B-2</CatalogArtNo><NetPrice>50</NetPrice><PriceBasis>100</PriceBasis>")) +
        Item(QStringLiteral("<NetPrice>4</NetPrice>"), QStringLiteral("P3")) +
        Item(QStringLiteral("<NetPrice>4</NetPrice>"), QStringLiteral("P0")) +
        Item(QStringLiteral("<NetPrice>4</NetPrice>"), QStringLiteral("P99")) +
        Item(QStringLiteral("<ArtNo>X-9</ArtNo><NetPrice>4</NetPrice>"))));
    EXPECT_EQ(n, 3);
    EXPECT_DOUBLE_EQ(liste[0]->Preis, 12.5) << "a number listed twice prices the first";
    EXPECT_DOUBLE_EQ(liste[1]->Preis, 50) << "50 per 100 on an article priced per 100";
    EXPECT_DOUBLE_EQ(liste[2]->Preis, 4) << "P3, by position";
    EXPECT_EQ(log, (QStringList{
                       "Preisangebot A-9 zu Anfrage PA1 von Baustoff Handel (GAEB 3.3)",
                       "  nicht zugeordnet:  ",
                       "  nicht zugeordnet:  ",
                       "  nicht zugeordnet: X-9 ",
                       "Rücklauf gemerkt: 3 Positionen in haendler_rueckmeldungen.json",
                   }));
    const TRueckmeldungJson s = GespeicherteRueckmeldungen();
    // Three prices and three entries, but not the same items. Stored are a-1, B-2 and X-9, which
    // have an article number, whether or not the list knows it. The item assigned through P3 sets
    // a price and leaves no entry.
    ASSERT_EQ(s["eintraege"].size(), 3u) << "no entries for items without article number";
    const TRueckmeldungJson& e = s["eintraege"][0];
    EXPECT_EQ(e["lieferant"], "Baustoff Handel");
    EXPECT_EQ(e["artikelnummer"], "a-1");
    EXPECT_EQ(e["bezeichnung"], "Erster Teil");
    EXPECT_EQ(e["angebotsnummer"], "A-9");
    EXPECT_EQ(e["anfragenummer"], "PA1");
    EXPECT_EQ(e["gaeb"], "3.3");
    EXPECT_EQ(e["menge_angefragt"], 3.0);
    EXPECT_EQ(e["menge_angeboten"], 3.0);
    EXPECT_EQ(e["einheit"], "Stk");
    EXPECT_EQ(e["preisbasis"], 1.0);
    EXPECT_EQ(e["preis"], 12.5);
    // Compares the names in the order they are stored, so a renamed, added or moved field fails.
    // The date is covered by its name alone, as its value isn't compared.
    std::vector<std::string> namen;
    for (const auto& [name, wert] : e.items())
        namen.push_back(name);
    EXPECT_EQ(namen, (std::vector<std::string>{"lieferant", "artikelnummer", "bezeichnung", "angebotsnummer",
                                               "anfragenummer", "datum", "gaeb", "menge_angefragt",
                                               "menge_angeboten", "einheit", "preisbasis", "preis"}));
    // The third entry is X-9. No article of the list belongs to it, so there is no requested
    // quantity, and null keeps that apart from a request for 0.
    EXPECT_TRUE(s["eintraege"][2]["menge_angefragt"].is_null());
}

TEST_F(GaebX94, PricesAndBases)
{
    // The price is divided by the basis of the offer and multiplied by that of the article: 50 per
    // 100 is 0.5 on basis 1 and 50 on basis 100. A basis of 0 counts as 1, so 50 becomes 500 on
    // basis 10. An offer price of 0 on its own is a real price; a comma, an exponent or a minus
    // sign make the value no price at all.
    struct Fall {
        const char* inhalt;
        double basis;
        std::optional<double> preis;
    } faelle[] = {
        {"<NetPrice>0</NetPrice><OfferPrice>12.50</OfferPrice>", 1, 12.5},
        {"<OfferPrice>0</OfferPrice>", 1, 0.0},
        {"<NetPrice>50</NetPrice><PriceBasis>100</PriceBasis>", 1, 0.5},
        {"<NetPrice>50</NetPrice><PriceBasis>100</PriceBasis>", 100, 50.0},
        {"<NetPrice>50</NetPrice><PriceBasis>0</PriceBasis>", 10, 500.0},
        {"<NetPrice>12,50</NetPrice>", 1, std::nullopt},
        {"<NetPrice>1e3</NetPrice>", 1, std::nullopt},
        {"<OfferPrice>-2</OfferPrice>", 1, std::nullopt},
        {"", 1, std::nullopt},
    };
    for (const Fall& f : faelle) {
        // -7 can't come from an offer, since negative prices are refused, so finding it afterwards
        // proves that the article wasn't touched. This also separates "no price" from an accepted
        // price of 0.
        liste[0]->Preis = -7;
        liste[0]->Preisbasis = f.basis;
        log.clear();
        const int n = lies(X94(Item(QStringLiteral("<ArtNo>A-1</ArtNo>") + QLatin1String(f.inhalt))));
        EXPECT_EQ(n, f.preis ? 1 : 0) << f.inhalt;
        EXPECT_DOUBLE_EQ(liste[0]->Preis, f.preis.value_or(-7)) << f.inhalt;
        if (!f.preis) {
            EXPECT_TRUE(log.contains(QStringLiteral("  ohne Preis: A-1 Erster"))) << f.inhalt;
        }
    }
}

TEST_F(GaebX94, CurrencyWarning)
{
    // The check is exact: "eur" in small letters already brings the warning. The heading leaves
    // out offer and inquiry number when the file has none. value() returns an empty string for a
    // missing line, so a log that is too short fails the comparison and doesn't crash.
    lies(X94(QString(), QStringLiteral("<Cur>eur</Cur>")));
    EXPECT_EQ(log.value(1), QStringLiteral("Achtung: Währung eur - Preise werden unverändert übernommen."));
    EXPECT_EQ(log.value(0), QStringLiteral("Preisangebot von Baustoff Handel (GAEB 3.3)"));
    EXPECT_EQ(log.size(), 2) << "no items, no feedback";
}

TEST_F(GaebX94, ThePrefixedNamespaceIsFoundByItsDeclaration)
{
    // The elements are recognised by the namespace address and not by the prefix g. GAEBInfo and
    // OrderInfo are missing, and the price is applied all the same: 3 without a basis, on an
    // article priced per 100, gives 300.
    const QByteArray bytes =
        "<g:GAEB xmlns:g=\"http://www.gaeb.de/GAEB_DA_XML/DA94/3.3\"><g:Order><g:DP>94</g:DP>"
        "<g:OrderItem><g:ArtNo>B-2</g:ArtNo><g:NetPrice>3</g:NetPrice></g:OrderItem></g:Order></g:GAEB>";
    EXPECT_EQ(lies(bytes), 1);
    EXPECT_DOUBLE_EQ(liste[1]->Preis, 300);
}

TEST_F(GaebX94, FilesThatAreNoOfferFailBeforeAnyPriceIsSet)
{
    BuildGaebX93(liste, {}, {}, {}, {}, kJetzt); // a written inquiry read as offer
    // The written inquiry gets as far as the check of its phase, which reports 93. Where the
    // closing Order tag is missing, a valid item with a price comes before the error, so prices
    // may be set only after the whole file has been read. The 65 nested elements exceed the depth
    // limit before the offer inside them is reached.
    struct Fall {
        QByteArray bytes;
        const char* meldung;
    } faelle[] = {
        {BuildGaebX93(liste, QStringLiteral("P"), {}, QStringLiteral("PA1"), {}, kJetzt),
         "Die Datei ist kein Preisangebot X94 (Datenaustauschphase 93)."},
        {X94(Item(QStringLiteral("<ArtNo>A-1</ArtNo><NetPrice>1</NetPrice>")), {}, QString()),
         "Die Datei ist kein Preisangebot X94 (Datenaustauschphase )."},
        {"<GAEB xmlns=\"http://example.org/GAEB\"><Order><DP>94</DP></Order></GAEB>", "Keine GAEB-DA-XML-Datei."},
        {"<Angebot xmlns=\"http://www.gaeb.de/GAEB_DA_XML/DA94/3.3\"/>", "Keine GAEB-DA-XML-Datei."},
        {"<GAEB><Order><DP>94</DP></Order></GAEB>", "Keine GAEB-DA-XML-Datei."},
        {X94(Item(QStringLiteral("<ArtNo>A-1</ArtNo><NetPrice>1</NetPrice>"))).replace("</Order>", ""),
         "Das Angebot kann nicht gelesen werden: XML-Fehler"},
        {"<?xml version=\"1.0\"?><!DOCTYPE GAEB [<!ENTITY a \"aaaa\">]><GAEB xmlns=\"http://www.gaeb.de/GAEB_DA_XML/DA94/3.3\"/>",
         "Das Angebot kann nicht gelesen werden: Es enthält eine DTD."},
        {QByteArray(), "Das Angebot kann nicht gelesen werden:"},
        {QByteArray(70, '<') , "Das Angebot kann nicht gelesen werden:"},
        {QByteArray("<a>").repeated(65) + X94(QString()), "tiefer als 64 Ebenen"},
    };
    for (const Fall& f : faelle) {
        log.clear();
        try {
            lies(f.bytes);
            ADD_FAILURE() << f.meldung;
        } catch (const Exception& e) {
            // Several expected texts are just a part of the message: the parser's own words after
            // "XML-Fehler" are left open, and "tiefer als 64 Ebenen" stands further inside.
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(f.meldung)) || e.Message().contains(QString::fromUtf8(f.meldung)))
                << e.Message().toStdString();
        }
        EXPECT_TRUE(log.isEmpty());
        // The articles start with the price -7. They aren't reset between the cases, so a price
        // set by one refused file would show in every case after it.
        for (TArtikelItem* a : liste)
            EXPECT_EQ(a->Preis, -7);
    }
    EXPECT_TRUE(GespeicherteRueckmeldungen().is_null()) << "no feedback from a refused file";
}

TEST_F(GaebX94, AnOfferBeyondTheSizeSettingIsRefused)
{
    const AngebotsgrenzeImSpeicher grenze;
    // Without a setting the limit is 32 MiB, that is 33554432 bytes.
    EXPECT_EQ(MaxAngebotBytes(), 32 * 1024 * 1024);
    const QByteArray bytes = X94(Item(QStringLiteral("<ArtNo>A-1</ArtNo><NetPrice>1</NetPrice>")));
    // One byte below the size of the offer, so the same bytes are first refused and, further down,
    // accepted with the limit set to their exact size. The limit itself is thus still allowed, and
    // nothing but the setting decides between the two results.
    grenze.Setze(bytes.size() - 1);
    try {
        lies(bytes);
        ADD_FAILURE();
    } catch (const Exception& e) {
        // The message begins with the file's name in quotes, which depends on the test's folder,
        // so only its end is compared.
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("\" ist größer als %1 Bytes und wird nicht gelesen.").arg(bytes.size() - 1)))
            << e.Message().toStdString();
    }
    EXPECT_EQ(liste[0]->Preis, -7);
    grenze.Setze(bytes.size());
    EXPECT_EQ(lies(bytes), 1);
    EXPECT_EQ(MaxAngebotBytes(), bytes.size());
}
