// The EDIFACT REQOTE request and the QUOTES offer.
#include "GaebTestSupport.h"

#include "foundation/SysUtils.h"
#include "trade/EdifactKernU.h"
#include "trade/HandelEdifactU.h"
#include "trade/HaendlerRueckmeldungen.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A fixed clock for the writer: 14:07:33 on 5 March 2024 shows up as 240305:1407 in UNB and
// 20240305 in DTM. With the real time the byte comparison below could not hold.
const QDateTime kJetzt(QDate(2024, 3, 5), QTime(14, 7, 33));

// Filled by position, so the values must follow the field order of TEdiPartner. The number 12345
// is not a valid GTIN-13, which is why the expected texts qualify it with ZZ in UNB and 91 in NAD.
TEdiPartner Kaeufer()
{
    return {QStringLiteral("12345"),        QStringLiteral("Muster Dach GmbH"), QStringLiteral("Hauptstr. 1"),
            QStringLiteral("54321"),        QStringLiteral("Musterstadt"),      QStringLiteral("Max Muster"),
            QStringLiteral("0123 456789"), QString()};
}

// The number passes the GTIN-13 check and so gets 14 in UNB and 9 in NAD. The last three fields
// stay empty, so no CTA or COM follows NAD+SU, and the first segment after it is a LIN.
TEdiPartner Lieferant()
{
    return {QStringLiteral("4012345678901"), QStringLiteral("Baustoff Handel"), QStringLiteral("Ringstr. 5"),
            QStringLiteral("54321"), QStringLiteral("Musterstadt"), QString(), QString(), QString()};
}

// The segments between the supplier's NAD and UNS.
QStringList Zeilensegmente(const QString& text)
{
    // Works because the writer puts each segment on a line of its own, ended by CR LF.
    QStringList z = text.split(QStringLiteral("\r\n"));
    // indexOf with a regular expression must match the whole entry, hence the trailing ".*".
    const qsizetype a = z.indexOf(QRegularExpression(QStringLiteral("^NAD\\+SU.*")));
    const qsizetype e = z.indexOf(QStringLiteral("UNS+S'"));
    // Leaves out both borders. A position with a text takes five entries (LIN, PIA, IMD, QTY,
    // PRI), so the second one starts at index 5 and the third at 10; without a text it takes four.
    return z.mid(a + 1, e - a - 1);
}

// Holds document number and time constant, so a test varies only positions and supplier. In weg
// the writer lists the positions it left out, in einheiten the units it has no code for; both may
// be null.
QString Reqote(const std::vector<TEdiPosition>& p, QStringList* weg = nullptr, QStringList* einheiten = nullptr,
               const TEdiPartner& lieferant = Lieferant())
{
    return BuildReqote(p, Kaeufer(), lieferant, QStringLiteral("PA2403051407"), weg, einheiten, kJetzt);
}

} // namespace

TEST(Reqote, TheExampleByteForByte)
{
    // One position that touches each kind of segment: lfdm becomes MTR and 12.5 is written with
    // two decimals as 12.50. UNT counts 15 segments from UNH up to and including itself; UNA, UNB
    // and UNZ do not count.
    const QString text = Reqote({{1, QStringLiteral("ABC-100"), QStringLiteral("Dachrinne halbrund 333 mm"),
                                  QStringLiteral("lfdm"), 12.5}});
    EXPECT_EQ(text, QStringLiteral("UNA:+.? '\r\n"
                                   "UNB+UNOC:3+12345:ZZ+4012345678901:14+240305:1407+PA2403051407'\r\n"
                                   "UNH+1+REQOTE:D:01B:UN:EAN004'\r\n"
                                   "BGM+311+PA2403051407+9'\r\n"
                                   "DTM+137:20240305:102'\r\n"
                                   "NAD+BY+12345::91++Muster Dach GmbH+Hauptstr. 1+Musterstadt++54321'\r\n"
                                   "CTA+IC+:Max Muster'\r\n"
                                   "COM+0123 456789:TE'\r\n"
                                   "NAD+SU+4012345678901::9++Baustoff Handel+Ringstr. 5+Musterstadt++54321'\r\n"
                                   "LIN+1'\r\n"
                                   "PIA+5+ABC-100:SA'\r\n"
                                   "IMD+F++:::Dachrinne halbrund 333 mm'\r\n"
                                   "QTY+1:12.50:MTR'\r\n"
                                   "PRI+AAA'\r\n"
                                   "UNS+S'\r\n"
                                   "CNT+2:1'\r\n"
                                   "UNT+15+1'\r\n"
                                   "UNZ+1+PA2403051407'\r\n"));
}

TEST(Reqote, LinesNumbersAndCounts)
{
    QStringList weg;
    // An article number may have up to 35 characters. The one with 36 is dropped together with its
    // position instead of being cut, since a shortened number could name another article; a number
    // of blanks counts as missing.
    const QString text = Reqote({{1, QString(35, u'A'), QStringLiteral("a"), {}, 1},
                                 {2, QString(36, u'B'), QStringLiteral("b"), {}, 1},
                                 {3, QStringLiteral("C"), QStringLiteral("c"), {}, 1},
                                 {4, QStringLiteral("  "), QStringLiteral("d"), {}, 1}},
                                &weg);
    EXPECT_TRUE(text.contains(QStringLiteral("PIA+5+%1:SA'").arg(QString(35, u'A'))));
    EXPECT_FALSE(text.contains(QString(36, u'B')));
    EXPECT_TRUE(text.contains(QLatin1String("\r\nLIN+1'\r\n")));
    // LIN carries the position number handed in, so leaving out 2 makes a gap instead of
    // renumbering 3. CNT counts the lines really written, here two.
    EXPECT_TRUE(text.contains(QLatin1String("\r\nLIN+3'\r\n")));
    EXPECT_FALSE(text.contains(QLatin1String("LIN+2")));
    EXPECT_TRUE(text.contains(QLatin1String("\r\nCNT+2:2'\r\n")));
    // Entries read "text (article number)", with the number as it came in, blanks included.
    EXPECT_EQ(weg, (QStringList{QStringLiteral("b (%1)").arg(QString(36, u'B')), QStringLiteral("d (  )")}));
    // UNH to UNT inclusive.
    const QStringList z = text.split(QStringLiteral("\r\n"));
    const qsizetype unh = z.indexOf(QStringLiteral("UNH+1+REQOTE:D:01B:UN:EAN004'"));
    const qsizetype unt = z.indexOf(QRegularExpression(QStringLiteral("^UNT.*")));
    EXPECT_EQ(z[unt], QStringLiteral("UNT+%1+1'").arg(unt - unh + 1));

    // Without positions the message is still complete: seven segments up to NAD+SU, then UNS, CNT
    // and UNT, which makes 10.
    const QString leer = Reqote({});
    EXPECT_TRUE(leer.contains(QLatin1String("\r\nCNT+2:0'\r\nUNT+10+1'\r\n")));
}

TEST(Reqote, TextsAreCutEscapedAndLatin1)
{
    // The 30 x and five blanks fill the first 35 characters exactly, so the cut falls before the
    // two blanks that lead the second part.
    const QString lang = QString(30, u'x') + QStringLiteral("     ") + QStringLiteral("  Zweiter Teil") +
                         QString(60, u'z');
    QStringList z = Zeilensegmente(Reqote({{1, QStringLiteral("A'1"), lang, {}, 1},
                                           {2, QStringLiteral("B+2"), QStringLiteral("Rinne 'rund' + Haken: 50%?"), {}, 1},
                                           {3, QStringLiteral("C"), QStringLiteral("Kosten 5 € \U0001F600 Größe"), {}, 1}}));
    EXPECT_EQ(z[1], QStringLiteral("PIA+5+A?'1:SA'"));
    // The cut comes first and the trimming after it. The second piece takes 35 characters, loses
    // its two leading blanks, and 35 - 2 - 12 leaves 21 z. The first piece keeps its trailing
    // blanks.
    EXPECT_EQ(z[2], QStringLiteral("IMD+F++:::%1     :Zweiter Teil%2'").arg(QString(30, u'x'), QString(21, u'z')));
    EXPECT_EQ(z[6], QStringLiteral("PIA+5+B?+2:SA'"));
    EXPECT_EQ(z[7], QStringLiteral("IMD+F++:::Rinne ?'rund?' ?+ Haken?: 50%?\?'"));
    // A character outside Latin-1 becomes one underscore, also the emoji, which takes two UTF-16
    // units in a QString.
    EXPECT_EQ(z[12], QStringLiteral("IMD+F++:::Kosten 5 _ _ Größe'"));
    // Control characters turn into blanks, so they cannot break up a segment.
    EXPECT_EQ(Utf8ToLatin1(QStringLiteral("a\tb\x01ü€")), QStringLiteral("a b ü_"));
    // The limit counts characters before escaping: "a:b" is three long and may grow to four.
    // Cutting after escaping could part a release character from the one it protects.
    EXPECT_EQ(EdifactEscape(QStringLiteral("a:b?c"), 3), QStringLiteral("a?:b"));

    // 80 characters give two pieces of 35; the last ten are dropped, there is no third component.
    const QString achtzig = QString(35, u'a') + QString(35, u'b') + QString(10, u'c');
    z = Zeilensegmente(Reqote({{1, QStringLiteral("A"), achtzig, {}, 1}}));
    EXPECT_EQ(z[2], QStringLiteral("IMD+F++:::%1:%2'").arg(QString(35, u'a'), QString(35, u'b')));
}

TEST(Reqote, UnitsAndQuantities)
{
    // An empty code means the unit is unknown. Surrounding blanks and a trailing dot are
    // tolerated, but "STÜCK" is not found although "Stück" is: the capital umlaut does not match
    // the small one.
    struct Fall {
        const char* einheit;
        const char* code;
    } faelle[] = {{"Stk.", "PCE"}, {"lfdm", "MTR"}, {"m²", "MTK"}, {" M3 ", "MTQ"}, {"Stück", "PCE"},
                  {"STÜCK", ""},   {"kg", "KGM"},   {"Std.", "HUR"}, {"Rolle", ""},  {"", ""}};
    for (const Fall& f : faelle)
        EXPECT_EQ(EdifactUnitCode(QString::fromUtf8(f.einheit)), QLatin1String(f.code)) << f.einheit;

    // Quantities are rounded up to two decimals, 2.301 to 2.31, but a tiny excess is ignored, so
    // 2.3004 stays 2.30. An empty text gives no IMD.
    QStringList einheiten;
    const QStringList z = Zeilensegmente(Reqote({{1, QStringLiteral("A"), QString(), QStringLiteral("Rolle"), 2.301},
                                                 {2, QStringLiteral("B"), QString(), QStringLiteral("m²"), 2.3004}},
                                                nullptr, &einheiten));
    EXPECT_EQ(z, (QStringList{"LIN+1'", "PIA+5+A:SA'", "QTY+1:2.31'", "PRI+AAA'", "LIN+2'", "PIA+5+B:SA'",
                              "QTY+1:2.30:MTK'", "PRI+AAA'"}));
    // A position with an unknown unit is still sent, with its QTY lacking the unit component, and
    // is reported here. The known m² makes no entry.
    EXPECT_EQ(einheiten, QStringList{QStringLiteral("A: \"Rolle\"")});
}

TEST(Reqote, PartiesAndIdentifications)
{
    // The weighted sum of the first twelve digits is 89, so the check digit must be 1 to reach 90.
    // The next cases fail on a wrong check digit, on only twelve digits, and on a letter O among
    // the digits.
    EXPECT_TRUE(IsValidGtin13(QStringLiteral("4012345678901")));
    EXPECT_FALSE(IsValidGtin13(QStringLiteral("4012345678902")));
    EXPECT_FALSE(IsValidGtin13(QStringLiteral("401234567890")));
    EXPECT_FALSE(IsValidGtin13(QStringLiteral("40123456789O1")));

    // A supplier with no data at all gets no NAD, but UNB needs a recipient, so UNBEKANNT stands
    // in there.
    TEdiPartner niemand;
    QString text = Reqote({}, nullptr, nullptr, niemand);
    EXPECT_FALSE(text.contains(QLatin1String("NAD+SU")));
    EXPECT_TRUE(text.contains(QLatin1String("+12345:ZZ+UNBEKANNT:ZZ+240305:1407+")));
    niemand.Name = QStringLiteral("Nur Name");
    text = Reqote({}, nullptr, nullptr, niemand);
    EXPECT_TRUE(text.contains(QLatin1String("\r\nNAD+SU+++Nur Name'\r\n"))) << "empty trailing elements fall away";
    // A supplier number that is no GTIN gets 92, where the buyer's gets 91. Its colon must be
    // escaped in NAD and UNB alike, or it would split the component.
    niemand.Id = QStringLiteral("L:7");
    text = Reqote({}, nullptr, nullptr, niemand);
    EXPECT_TRUE(text.contains(QLatin1String("\r\nNAD+SU+L?:7::92++Nur Name'\r\n")));
    EXPECT_TRUE(text.contains(QLatin1String("+L?:7:ZZ+")));
}

namespace {
// Adds nothing to the shared fixture; TEST_F takes the suite name from the class.
class EdifactDatei : public GaebProjektFixture {};
} // namespace

TEST_F(EdifactDatei, TheRequestIsWrittenInLatin1AndReported)
{
    // One article with an unknown unit, one without a number, and below a buyer and a supplier
    // without an Id: together they trigger all four messages.
    artikel(QStringLiteral("A-1"), QStringLiteral("Größe"), 1, QStringLiteral("Rolle"));
    artikel(QString(), QStringLiteral("Ohne"));
    const QString datei = ordner.file(QStringLiteral("anfrage.edi"));
    QStringList log;
    TEdiPartner kaeufer = Kaeufer();
    kaeufer.Id.clear();
    WriteEdifactReqote(liste, kaeufer, TEdiPartner{}, QStringLiteral("PA1"), datei, log);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The literal is split before the e because a hex escape takes in every hex digit that
    // follows; \xDFe would be one character.
    EXPECT_TRUE(bytes.contains("IMD+F++:::Gr\xF6\xDF" "e'\r\n"));
    // The messages come in a fixed order: dropped positions, units, sender, recipient. None of
    // them stops the file from being written.
    EXPECT_EQ(log, (QStringList{
                       "  EDIFACT: ohne Artikelnummer (Pflicht) - nicht übertragen: Ohne ()",
                       "  EDIFACT: Einheit ohne UN/ECE-Code - Menge ohne Einheit übertragen: A-1: \"Rolle\"",
                       "  EDIFACT: keine Kundennummer beim Lieferanten - Absenderkennung \"UNBEKANNT\"",
                       "  EDIFACT: keine Lieferantennummer - Empfängerkennung \"UNBEKANNT\"",
                   }));
    log.clear();
    // The same call gave four messages above. When the file cannot be written the log stays empty,
    // so nobody reads about a request that does not exist.
    EXPECT_THROW(WriteEdifactReqote(liste, kaeufer, {}, QStringLiteral("PA1"), ordner.file("fehlt/x.edi"), log),
                 Exception);
    EXPECT_TRUE(log.isEmpty());
}

// --- QUOTES ----------------------------------------------------------------------

namespace {

// Wraps item segments in a complete message. The second RFF has another qualifier and must not end
// up as the inquiry number. UNT keeps its fixed count whatever zeilen holds, so these tests rely
// on the parser not comparing it.
QByteArray Quotes(const QByteArray& zeilen, const QByteArray& kopf = "UNA:+.? '\r\nUNB+UNOC:3+X:14+Y:ZZ+240305:1407+R'")
{
    return kopf + "\r\nUNH+1+QUOTES:D:01B:UN:EAN008'BGM+310+ANG-1+9'RFF+ON:PA2403051407'RFF+AAG:ZWEITE'CUX+2:EUR:9'" +
           zeilen + "UNS+S'UNT+9+1'UNZ+1+R'";
}

// Parses the segments as a single position. If none comes back, the expectation fails and a
// default position is returned, so the caller's checks do not index an empty vector.
TEdiAngebotPos Zeile(const QByteArray& segmente, const QByteArray& kopf = "UNA:+.? '\r\nUNB+UNOC:3+X:14+Y:ZZ+240305:1407+R'")
{
    const TEdiAngebot a = ParseQuotes(Quotes("LIN+1'" + segmente, kopf));
    EXPECT_EQ(a.Positionen.size(), 1u);
    return a.Positionen.empty() ? TEdiAngebotPos() : a.Positionen[0];
}

} // namespace

TEST(Quotes, HeaderAndLines)
{
    // The RFF inside the line must not replace the inquiry number from the header. Of the two PIA
    // numbers the one marked SA counts, not BP, and the IMD parts are joined with a blank.
    const TEdiAngebot a = ParseQuotes(Quotes("LIN+1++4012345678901:SRV'PIA+5+4711:SA+0815:BP'IMD+F++:::Dachrinne:halbrund'"
                                             "QTY+1:10:MTR'PRI+AAA:15'RFF+ON:SPAETER'LIN+x'"));
    EXPECT_EQ(a.Nachrichtentyp, QStringLiteral("QUOTES"));
    EXPECT_EQ(a.OfferNo, QStringLiteral("ANG-1"));
    EXPECT_EQ(a.InquiryNo, QStringLiteral("PA2403051407")) << "the first reference wins";
    EXPECT_EQ(a.Waehrung, QStringLiteral("EUR"));
    ASSERT_EQ(a.Positionen.size(), 2u);
    const TEdiAngebotPos& p = a.Positionen[0];
    EXPECT_EQ(p.Pos, 1);
    EXPECT_EQ(p.Gtin, QStringLiteral("4012345678901"));
    EXPECT_EQ(p.ArtNo, QStringLiteral("4711"));
    EXPECT_EQ(p.Kurztext, QStringLiteral("Dachrinne halbrund"));
    EXPECT_EQ(p.Qty, 10);
    EXPECT_EQ(p.QU, QStringLiteral("MTR"));
    EXPECT_EQ(p.Preis, 15);
    EXPECT_TRUE(p.Netto);
    // A LIN without a readable number still opens a position; -1 marks the number as unknown.
    EXPECT_EQ(a.Positionen[1].Pos, -1);
}

TEST(Quotes, SegmentRules)
{
    // Each row is one rule, and the values not set by its segments must keep their defaults: -1
    // for quantity and price, 1 for the basis, false and empty for the rest.
    struct Fall {
        QByteArray segmente;
        // QTY+1 stands against a later 53, while 21 replaces 53 and 99 is ignored. "12,50" under a
        // decimal point is refused, not read as 12. In 50::1:100 the price holds for 100 units; a
        // basis of -3 falls back to 1.
        double qty, preis, basis;
        // True only for a price from AAA. AAA beats AAB in either order, and of two AAA prices the
        // last one wins.
        bool netto;
        // Comes from QTY, or from the last component of PRI when only that names a unit.
        const char* qu;
        // Taken from SA or IN, the last one winning; a number marked BP alone leaves it empty.
        const char* artNo;
    } faelle[] = {
        {"QTY+1:10:MTR'QTY+53:8'", 10, -1, 1, false, "MTR", ""},
        {"QTY+53:8'", 8, -1, 1, false, "", ""},
        {"QTY+53:8'QTY+21:9'QTY+99:1'", 9, -1, 1, false, "", ""},
        {"QTY+1:x:MTR'", -1, -1, 1, false, "", ""},
        {"PRI+AAB:20'PRI+AAA:15'", -1, 15, 1, true, "", ""},
        {"PRI+AAA:15'PRI+AAB:20'", -1, 15, 1, true, "", ""},
        {"PRI+AAB:20'", -1, 20, 1, false, "", ""},
        {"PRI+AAA:15'PRI+AAA:14'", -1, 14, 1, true, "", ""},
        {"PRI+AAA:50::1:100:PCE'", -1, 50, 100, true, "PCE", ""},
        {"PRI+AAA:50::1:-3'", -1, 50, 1, true, "", ""},
        {"PRI+AAA:12,50'", -1, -1, 1, false, "", ""},
        {"PIA+1+0815:BP+9999:IN'", -1, -1, 1, false, "", "9999"},
        {"PIA+5+1:SA+2:SA'", -1, -1, 1, false, "", "2"},
        {"PIA+5+0815:BP'", -1, -1, 1, false, "", ""},
        {"PIA'IMD'QTY'PRI'", -1, -1, 1, false, "", ""},
    };
    for (const Fall& f : faelle) {
        const TEdiAngebotPos p = Zeile(f.segmente);
        EXPECT_EQ(p.Qty, f.qty) << f.segmente.constData();
        EXPECT_EQ(p.Preis, f.preis) << f.segmente.constData();
        EXPECT_EQ(p.PriceBasis, f.basis) << f.segmente.constData();
        EXPECT_EQ(p.Netto, f.netto) << f.segmente.constData();
        EXPECT_EQ(p.QU, QLatin1String(f.qu)) << f.segmente.constData();
        EXPECT_EQ(p.ArtNo, QLatin1String(f.artNo)) << f.segmente.constData();
    }
}

TEST(Quotes, SyntaxAndCharacterSets)
{
    // The decimal mark comes from UNA. Once it is a comma, "12.50" is no longer a number and the
    // price stays -1.
    EXPECT_EQ(Zeile("PRI+AAA:12,50'", "UNA:+,? '\r\nUNB+UNOC:3+X+Y+1:1+R'").Preis, 12.5) << "comma as decimal mark";
    EXPECT_EQ(Zeile("PRI+AAA:12.50'", "UNA:+,? '\r\nUNB+UNOC:3+X+Y+1:1+R'").Preis, -1);
    // The syntax identifier in UNB picks the character set: the same word is read as Latin-1 under
    // UNOC and as UTF-8 under UNOW. The second header has no UNA, so the default delimiters apply.
    EXPECT_EQ(Zeile("IMD+F++:::Gr\xFC\xDF" "e'").Kurztext, QStringLiteral("Grüße"));
    EXPECT_EQ(Zeile("IMD+F++:::Gr\xC3\xBC\xC3\x9F" "e'", "UNB+UNOW:3+X+Y+1:1+R'").Kurztext, QStringLiteral("Grüße"));
    // A released apostrophe does not end the segment, and a doubled question mark yields one.
    EXPECT_EQ(Zeile("PIA+5+A?+B?'C??:SA'").ArtNo, QStringLiteral("A+B'C?"));
    // Other delimiters from UNA: component ';', element '*', terminator '~'.
    const TEdiAngebot a = ParseQuotes("\xEF\xBB\xBF \r\nUNA;*.? ~UNB*UNOC;3~UNH*1*quotes~LIN*2~PIA*5*X;SA~\nPRI*AAA;3~");
    // The type is compared without regard to case and stored in capitals. The byte order mark, the
    // blanks before UNA and the line break between segments are skipped, and the missing trailer
    // does no harm.
    EXPECT_EQ(a.Nachrichtentyp, QStringLiteral("QUOTES"));
    ASSERT_EQ(a.Positionen.size(), 1u);
    EXPECT_EQ(a.Positionen[0].Pos, 2);
    EXPECT_EQ(a.Positionen[0].ArtNo, QStringLiteral("X"));
    EXPECT_EQ(a.Positionen[0].Preis, 3);
}

TEST(Quotes, OnlyAQuotesMessageIsRead)
{
    const QString reqote = BuildReqote({{1, QStringLiteral("A"), {}, {}, 1}}, Kaeufer(), Lieferant(),
                                       QStringLiteral("PA1"), nullptr, nullptr, kJetzt);
    // A different message type, an envelope without UNH, no data and a bare UNA all end in the
    // same exception. ADD_FAILURE is reached only when nothing was thrown.
    for (const QByteArray& bytes : {reqote.toLatin1(), QByteArray("UNB+UNOC:3'"), QByteArray(), QByteArray("UNA")}) {
        try {
            ParseQuotes(bytes);
            ADD_FAILURE() << bytes.constData();
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QLatin1String("Keine EDIFACT-Angebotsnachricht (QUOTES) - gefunden: \"")));
        }
    }
    try {
        ParseQuotes(reqote.toLatin1());
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Keine EDIFACT-Angebotsnachricht (QUOTES) - gefunden: \"REQOTE\""));
    }
    // 1001 separators make more elements than the parser accepts. It throws instead of cutting the
    // segment short; the next line does the same for components.
    EXPECT_THROW(ParseQuotes("UNH+1+QUOTES'" + QByteArray(1001, '+')), Exception) << "elements bounded";
    EXPECT_THROW(ParseQuotes("UNH+1+QUOTES'" + QByteArray(1001, ':')), Exception) << "components bounded";
}

TEST(Quotes, Recognition)
{
    // A byte order mark and white space may precede the tag, but the tag itself must be in
    // capitals.
    EXPECT_TRUE(IsEdifactAnfang("\xEF\xBB\xBFUNA:+.? '"));
    EXPECT_TRUE(IsEdifactAnfang(" \r\n\tUNB+UNOC:3"));
    EXPECT_FALSE(IsEdifactAnfang("una:+.? '"));
    EXPECT_FALSE(IsEdifactAnfang("<?xml version=\"1.0\"?>"));
    EXPECT_FALSE(IsEdifactAnfang(""));
}

namespace {
class QuotesAngebot : public GaebProjektFixture {
protected:
    void SetUp() override
    {
        GaebProjektFixture::SetUp();
        dreiArtikel(QStringLiteral("C-3"));
    }
    // Goes through a real file so that recognition is tested along with the import. Returns how
    // many prices were set; the messages collect in log.
    int lies(const QByteArray& bytes)
    {
        const QString datei = schreibe(QStringLiteral("angebot.edi"), bytes);
        EXPECT_TRUE(IsEdifactFile(datei));
        return ApplyEdifactQuotes(liste, datei, QStringLiteral("Baustoff Handel"), log);
    }
    QStringList log;
};
} // namespace

TEST_F(QuotesAngebot, MatchingPricesReportAndFeedback)
{
    // Prices are set for lines one to three only. The article number goes before the LIN number
    // and matches without regard to case, so a-1 finds A-1. The same PRI gives 50 on B-2 but 0.5
    // on A-1, so the result depends on the article too. The last line has no price and leaves the
    // 50 on B-2 alone.
    const int n = lies("\xEF\xBB\xBF" + Quotes("LIN+1++4012345678901:SRV'PIA+5+B-2:SA'PRI+AAA:50::1:100'"   // by number, not by LIN
                                              "LIN+3'PRI+AAB:20'"                                          // by position only
                                              "LIN+1'PIA+5+a-1:SA'QTY+1:3'PRI+AAA:50::1:100'"             // 0.5
                                              "LIN+9'PIA+5+X-9:SA'IMD+F++:::Fremd'PRI+AAA:1'"               // none
                                              "LIN+2'PIA+5+B-2:SA'"));                                      // no price
    EXPECT_EQ(n, 3);
    EXPECT_DOUBLE_EQ(liste[1]->Preis, 50);
    EXPECT_DOUBLE_EQ(liste[2]->Preis, 20);
    EXPECT_DOUBLE_EQ(liste[0]->Preis, 0.5);
    EXPECT_EQ(log, (QStringList{
                       "EDIFACT-Angebot ANG-1 (Anfrage PA2403051407, 5 Positionen)",
                       "  nur Bruttopreis (AAB): C-3 Dritter",
                       "  nicht zugeordnet: X-9 Fremd",
                       "  ohne Preis: B-2 Zweiter",
                       "Rücklauf gemerkt: 4 Positionen in haendler_rueckmeldungen.json",
                   }));
    QFile f(HaendlerRueckmeldungenPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const TRueckmeldungJson s = TRueckmeldungJson::parse(f.readAll().toStdString());
    const TRueckmeldungJson& e = s["eintraege"];
    ASSERT_EQ(e.size(), 4u) << "the line without article number makes none; two new ones of one key stay two";
    EXPECT_EQ(e[0]["artikelnummer"], "B-2");
    EXPECT_EQ(e[0]["gtin"], "4012345678901");
    EXPECT_EQ(e[1]["artikelnummer"], "a-1");
    EXPECT_EQ(e[1]["lieferant"], "Baustoff Handel");
    EXPECT_EQ(e[1]["menge_angefragt"], 3.0);
    EXPECT_EQ(e[1]["menge_angeboten"], 3.0);
    // The record keeps the offer as quoted, 50 per 100, and not the 0.5 written to the article.
    EXPECT_EQ(e[1]["preisbasis"], 100.0);
    EXPECT_EQ(e[1]["preis"], 50.0);
    EXPECT_EQ(e[1]["netto"], true);
    EXPECT_EQ(e[1]["edifact"], "QUOTES");
    // An unknown GTIN leaves the key out, whereas unknown quantities and prices are written as
    // null.
    EXPECT_FALSE(e[1].contains("gtin"));
    // X-9 matched no article and is recorded all the same, but there is no requested quantity to
    // put in.
    EXPECT_TRUE(e[2]["menge_angefragt"].is_null());
    EXPECT_EQ(e[3]["artikelnummer"], "B-2");
    EXPECT_TRUE(e[3]["preis"].is_null());
    EXPECT_TRUE(e[3]["menge_angeboten"].is_null());
    EXPECT_EQ(e[3]["netto"], false);
    // Pins the order of the keys in the file. A JSON type that sorts its keys would put
    // anfragenummer first.
    std::vector<std::string> namen;
    for (const auto& [name, wert] : e[1].items())
        namen.push_back(name);
    EXPECT_EQ(namen, (std::vector<std::string>{"lieferant", "artikelnummer", "bezeichnung", "angebotsnummer",
                                               "anfragenummer", "datum", "edifact", "menge_angefragt",
                                               "menge_angeboten", "einheit", "preisbasis", "preis", "netto"}));
}

TEST_F(QuotesAngebot, AForeignCurrencyWarns)
{
    lies(Quotes("LIN+1'PIA+5+A-1:SA'PRI+AAA:2'").replace("CUX+2:EUR:9", "CUX+2:chf:9"));
    // The currency is shown as spelled in the file. value() gives an empty string when the entry
    // is missing, so the test fails without an index error.
    EXPECT_EQ(log.value(1), QStringLiteral("  Achtung: Währung chf - Preise werden unverändert übernommen"));
    EXPECT_DOUBLE_EQ(liste[0]->Preis, 2) << "taken over unconverted";
}

TEST_F(QuotesAngebot, ARequestReadAsOfferSetsNothing)
{
    const QString reqote = BuildReqote({{1, QStringLiteral("A-1"), {}, {}, 1}}, Kaeufer(), Lieferant(),
                                       QStringLiteral("PA1"), nullptr, nullptr, kJetzt);
    // Recognition looks only at the start of the file and accepts the request; the message type is
    // checked in parsing. That happens before any change, so log, price and feedback file stay
    // untouched.
    EXPECT_THROW(lies(reqote.toLatin1()), Exception);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(liste[0]->Preis, -7);
    EXPECT_FALSE(QFileInfo::exists(HaendlerRueckmeldungenPath()));
}
