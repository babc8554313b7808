// UGL: the request's fixed columns and file names, and the offer read back
// into the prices and the feedback store.
#include "GaebTestSupport.h"

#include "trade/HaendlerRueckmeldungen.h"
#include "trade/UglAustausch.h"

#include <QDir>

using Ugl = GaebProjektFixture;

namespace {

// A fixed day makes the file names and the date in the header record predictable.
const QDate kTag(2025, 3, 15);

// A record of 200 blanks with the texts put at their 1-based columns.
QByteArray Satz(std::initializer_list<std::pair<int, QByteArray>> felder)
{
    QByteArray s(200, ' ');
    // Replacing as many bytes as the text has overwrites blanks in place, so the record stays 200
    // long as long as the text ends by column 200. Column 24 is index 23.
    for (const auto& [spalte, text] : felder)
        s.replace(spalte - 1, text.size(), text);
    return s + "\r\n";
}

// The defaults make an offer that is accepted: kind PA in euro. An empty supplier replaces nothing
// and leaves its columns blank.
QByteArray Kopf(const QByteArray& art = "PA", const QByteArray& waehrung = "EUR", const QByteArray& lieferant = "")
{
    return Satz({{1, "KOP"}, {14, lieferant}, {24, art}, {26, "PA2503151200"}, {91, "ANG-77"}, {114, waehrung},
                 {117, "04.00"}});
}

// An offered line: number, quantity and net amount in thousandths and
// hundredths, price-unit code, reference.
QByteArray Position(const QByteArray& nummer, const QByteArray& menge, const QByteArray& netto, const QByteArray& code,
                    const QByteArray& referenz, const QByteArray& text = "Angebotstext")
{
    // The quantity 00000010000 means 10.000 and the net amount 00000012500 means 125.00. The net
    // amount belongs to the whole line, so one piece costs 12.50 here.
    return Satz({{1, "POA"}, {24, nummer}, {39, menge}, {50, text}, {130, "00000000000"}, {141, code},
                 {142, netto}, {163, referenz}, {184, "STK"}});
}

QList<QByteArray> Zeilen(const QByteArray& bytes)
{
    QList<QByteArray> z = bytes.split('\n');
    // The bytes end in a line break, so the split leaves an empty piece behind the last record.
    // Without dropping it the record count would be one too high. The carriage return stays on
    // each record.
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

} // namespace

TEST_F(Ugl, FileNamesCountUpPerDay)
{
    artikel(QStringLiteral("A-1"));
    QStringList log;
    const QString eins = SchreibeUglAnfrage(liste, ordner.path(), QStringLiteral("PA1"), {}, {}, QStringLiteral("X"),
                                           QStringLiteral("Muster"), log, kTag);
    // Same folder and same day as before: the first file is already there, so the extension goes
    // on to 002.
    const QString zwei = SchreibeUglAnfrage(liste, ordner.path(), QStringLiteral("PA1"), {}, {}, QStringLiteral("X"),
                                           QStringLiteral("Muster"), log, kTag);
    // The name takes the last seven digits of the day: 20250315 becomes A0250315.
    EXPECT_EQ(QFileInfo(eins).fileName(), QStringLiteral("A0250315.001"));
    EXPECT_EQ(QFileInfo(zwei).fileName(), QStringLiteral("A0250315.002"));
    // A clerk, "Muster", is given here, so the note about a substituted clerk that the next test
    // expects does not appear.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(IstUglDatei(eins));
}

TEST_F(Ugl, TheRequestHasItsFixedColumns)
{
    // This article strains several fields at once: a number of 17 digits for 15 columns, a name of
    // 50 characters whose 41st is the Y, a quantity that gets rounded up and a price unit that has
    // no code of its own.
    artikel(QStringLiteral("12345678901234567"), QString(50, QLatin1Char('x')).replace(40, 1, QStringLiteral("Y")), 12.5,
            QStringLiteral("m²"), 250);
    // Blanks around the number, characters outside ASCII, a line break in the name, a negative
    // quantity and a unit in small letters.
    artikel(QStringLiteral(" B-2 "), QStringLiteral("Rohr Ø 100, Größe\r\nzwei"), -1, QStringLiteral("stk"), 1);
    // 1e12 in thousandths needs more than the eleven digits of the field. The price units 10, 100
    // and 1000 of this and the next two articles check the codes 1, 2 and 3.
    artikel(QStringLiteral("C"), QStringLiteral("c"), 1e12, QStringLiteral("m"), 10);
    artikel(QStringLiteral("D"), QStringLiteral("d"), 1, QStringLiteral("m"), 100);
    artikel(QStringLiteral("E"), QStringLiteral("e"), 1, QStringLiteral("m"), 1000);
    QStringList log;
    const QByteArray bytes = UglAnfrage(liste, QStringLiteral("PA2503151200"), QStringLiteral("K4711"),
                                        QStringLiteral("L-9"), QStringLiteral("Neubau Kita 2025-17"), QString(), log, kTag);
    const auto z = Zeilen(bytes);
    // One header, five positions and the END record.
    ASSERT_EQ(z.size(), 7);
    for (const QByteArray& zeile : z) {
        // 200 columns and the carriage return; the line feed went with the split.
        EXPECT_EQ(zeile.size(), 201);
        EXPECT_TRUE(zeile.endsWith('\r'));
    }
    const QByteArray& kop = z[0];
    EXPECT_EQ(kop.mid(0, 3), "KOP");
    EXPECT_EQ(kop.mid(3, 10), "K4711     ");
    EXPECT_EQ(kop.mid(13, 10), "L-9       ");
    // A request is of kind AN, while an offer has PA in the same columns. Reading tells the two
    // apart by this.
    EXPECT_EQ(kop.mid(23, 2), "AN");
    EXPECT_EQ(kop.mid(25, 15), "PA2503151200   ");
    EXPECT_EQ(kop.mid(40, 19), "Neubau Kita 2025-17");
    EXPECT_EQ(kop.mid(105, 8), "00000000");
    EXPECT_EQ(kop.mid(113, 8), "EUR04.00");
    // The clerk was passed empty, so the program's own name stands in, and the log says so.
    EXPECT_EQ(kop.mid(121, 5), "Lirbo");
    EXPECT_EQ(kop.mid(161, 8), "20250315");
    EXPECT_TRUE(log.join('\n').contains(QStringLiteral("als Sachbearbeiter steht \"Lirbo\"")));
    EXPECT_TRUE(log.join('\n').contains(QStringLiteral("Artikelnummer 12345678901234567 länger als 15 Stellen")));

    const QByteArray& p1 = z[1];
    EXPECT_EQ(p1.mid(3, 10), "0000000001");
    EXPECT_EQ(p1.mid(23, 15), "123456789012345");
    EXPECT_EQ(p1.mid(38, 11), "00000013000") << "the material list's 13 m², not 12,5";
    // The name is spread over two fields of 40 columns: 40 times x in the first, then the Y and
    // the nine remaining x in the second.
    EXPECT_EQ(p1.mid(49, 40), QByteArray(40, 'x'));
    EXPECT_EQ(p1.mid(89, 40), "Y" + QByteArray(9, 'x') + QByteArray(30, ' '));
    EXPECT_EQ(p1.mid(140, 1), "2") << "250 counts as per hundred";
    // The reference is the article's place in the request, counted from 1. An offer repeats it,
    // and reading finds the article by it.
    EXPECT_EQ(p1.mid(162, 18), "P1" + QByteArray(16, ' '));
    EXPECT_EQ(p1.mid(183, 3), "M2 ");

    const QByteArray& p2 = z[2];
    EXPECT_EQ(p2.mid(23, 15), "B-2            ");
    EXPECT_EQ(p2.mid(38, 11), "00000000000");
    // The Ø is two bytes in UTF-8 and gives two question marks, ö and ß are written out, and the
    // line break turns into two blanks.
    EXPECT_EQ(p2.mid(49, 40).trimmed(), "Rohr ?? 100, Groesse  zwei");
    EXPECT_EQ(p2.mid(140, 1), "0");
    EXPECT_EQ(p2.mid(183, 3), "STK");
    // A quantity too large for the field is capped at nines. Cutting off digits would give a
    // smaller number that looks valid.
    EXPECT_EQ(z[3].mid(38, 11), "99999999999");
    EXPECT_EQ(z[3].mid(140, 1), "1");
    EXPECT_EQ(z[4].mid(140, 1), "2");
    EXPECT_EQ(z[5].mid(140, 1), "3");
    // The closing record is filled up to the full 200 columns like the others.
    EXPECT_EQ(z[6], "END" + QByteArray(197, ' ') + "\r");
}

TEST_F(Ugl, NumbersAndAsciiFollowTheFieldRules)
{
    struct Fall {
        double wert;
        int stellen, dezimalen;
        const char* text;
    };
    // The value is scaled by its decimals and padded with zeros: 12.5 with three decimals gives
    // 12500. Negative and undefined values become zero, too large ones nines. The pair 2.5 and 3.5
    // shows that a half goes to the even neighbour, 2 and 4.
    const Fall faelle[] = {{12.5, 11, 3, "00000012500"}, {-1, 11, 3, "00000000000"}, {1e12, 11, 3, "99999999999"},
                           {2.5, 5, 0, "00002"},          {3.5, 5, 0, "00004"},       {std::nan(""), 4, 0, "0000"}};
    for (const Fall& f : faelle)
        EXPECT_EQ(UglZahl(f.wert, f.stellen, f.dezimalen), QLatin1String(f.text)) << f.wert;
    // The five question marks are two for Ø, one for the tab and two for é, one per UTF-8 byte.
    EXPECT_EQ(UglAscii(QStringLiteral("ÄÖÜäöüß m² m³ Ø\té")), QStringLiteral("AeOeUeaeoeuess m2 m3 ?????"));
}

TEST_F(Ugl, OwnRequestIsRefusedNamingItsKind)
{
    artikel(QStringLiteral("A-1"));
    QStringList log;
    // The file just written serves as the input: it is well-formed UGL, so what gets it refused is
    // its kind.
    const QString datei = SchreibeUglAnfrage(liste, ordner.path(), QStringLiteral("PA1"), {}, {}, {}, {}, log, kTag);
    ErwarteMeldung([&] { LeseUglAngebot(liste, datei, log); },
                   "Die UGL-Datei ist kein Preisangebot (Anfrageart AN statt PA).");
}

TEST_F(Ugl, AnOfferSetsPricesPerTheArticlesPriceUnit)
{
    // The three articles are asked for in a quantity of 10 but differ in price unit, so equal
    // offer lines must lead to different prices.
    artikel(QStringLiteral("A-1"), QStringLiteral("Eins"), 10, QStringLiteral("Stk"), 1);
    artikel(QStringLiteral("B-2"), QStringLiteral("Zwei"), 10, QStringLiteral("Stk"), 100);
    artikel(QStringLiteral("C-3"), QStringLiteral("Drei"), 10);
    // Both priced lines offer 125.00 for 10 pieces, which is 12.50 a piece. The line's own code 2,
    // per hundred, does not enter the article's price.
    const QByteArray angebot = Kopf("PA", "EUR", "L-9") + Position("A-1", "00000010000", "00000012500", "2", "P1")
                               + Position("b-2", "00000010000", "00000012500", "2", "P2")
                               + Position("C-3", "00000010000", "00000000000", "0", "P3") + Satz({{1, "END"}});
    QStringList log;
    const int n = LeseUglAngebot(liste, schreibe(QStringLiteral("angebot.ugl"), angebot), log);
    // The third line has a net amount of zero. It is logged as unpriced and not counted, but still
    // goes into the feedback, hence three positions there.
    EXPECT_EQ(n, 2);
    EXPECT_DOUBLE_EQ(liste[0]->Preis, 12.5);
    // 12.50 a piece for an article priced per hundred gives 1250.
    EXPECT_DOUBLE_EQ(liste[1]->Preis, 1250);
    EXPECT_EQ(liste[2]->Preis, 0);
    const QString text = log.join('\n');
    EXPECT_TRUE(text.contains(QStringLiteral("UGL-Preisangebot ANG-77 zu Anfrage PA2503151200 (Version 04.00)")));
    EXPECT_TRUE(text.contains(QStringLiteral("  ohne Preis: C-3 Drei")));
    EXPECT_FALSE(text.contains(QStringLiteral("Hinweis"))) << "b-2 is B-2";
    EXPECT_TRUE(text.contains(QStringLiteral("Rücklauf gemerkt: 3 Positionen")));

    // The ordered variant keeps the members as they stand in the file. The check of the names
    // below depends on it, as a plain json object would sort them.
    const auto store = nlohmann::ordered_json::parse(testsupport::ReadFileBytes(HaendlerRueckmeldungenPath()).toStdString());
    const auto& e = store["eintraege"][0];
    EXPECT_EQ(e["lieferant"], "UGL L-9");
    EXPECT_EQ(e["ugl"], "04.00");
    // The feedback keeps the offer's price unit, not the article's: code 2 means 100, and 12.50 a
    // piece becomes 1250, although A-1 itself is priced per 1.
    EXPECT_EQ(e["preisbasis"], 100.0);
    EXPECT_EQ(e["preis"], 1250.0);
    EXPECT_EQ(e["menge_angeboten"], 10.0);
    std::vector<std::string> namen;
    for (const auto& [name, wert] : e.items())
        namen.push_back(name);
    EXPECT_EQ(namen, (std::vector<std::string>{"lieferant", "artikelnummer", "bezeichnung", "angebotsnummer",
                                               "anfragenummer", "datum", "ugl", "menge_angefragt", "menge_angeboten",
                                               "einheit", "preisbasis", "preis"}));
}

// The offered name comes in two fields of 40 columns: a name cut at the
// 40th character runs on, two texts of their own keep one blank between.
TEST_F(Ugl, TheFeedbackJoinsANameCutAtFortyCharactersWithoutABlank)
{
    // "Absetzcontainer 7 m3 fuer gemischten Bau" has exactly 40 characters and fills its field, so
    // the second text is joined directly, and a blank shows up if that text brings one.
    // "Bauschutt" leaves its field partly empty, so one blank is put between. An empty second text
    // adds nothing.
    const struct {
        QByteArray text1, text2;
        const char* bezeichnung;
    } faelle[] = {
        {"Absetzcontainer 7 m3 fuer gemischten Bau", "schutt", "Absetzcontainer 7 m3 fuer gemischten Bauschutt"},
        {"Absetzcontainer 7 m3 fuer gemischten Bau", " Container", "Absetzcontainer 7 m3 fuer gemischten Bau Container"},
        {"Bauschutt", "Container 7 m3", "Bauschutt Container 7 m3"},
        {"Bauschutt", "", "Bauschutt"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.bezeichnung);
        // The store and the article list outlive a round. Both are emptied so that entry 0 and the
        // reference P1 can mean just this round's line.
        QFile::remove(HaendlerRueckmeldungenPath());
        liste.clear();
        artikel(QStringLiteral("A-1"), QStringLiteral("Bauschutt"), 1, QStringLiteral("Stk"), 1);
        // The record is built by hand because Position() fills just the first of the two name
        // fields.
        const QByteArray zeile = Satz({{1, "POA"}, {24, "A-1"}, {39, "00000001000"}, {50, f.text1},
                                       {90, f.text2}, {130, "00000000000"}, {141, "0"}, {142, "00000012500"},
                                       {163, "P1"}, {184, "STK"}});
        QStringList log;
        LeseUglAngebot(liste, schreibe(QStringLiteral("angebot.ugl"), Kopf() + zeile + Satz({{1, "END"}})), log);
        const auto store =
            nlohmann::ordered_json::parse(testsupport::ReadFileBytes(HaendlerRueckmeldungenPath()).toStdString());
        EXPECT_EQ(store["eintraege"][0]["bezeichnung"], f.bezeichnung);
    }
}

TEST_F(Ugl, AReferenceBeyondTheRequestIsMatchedByNumber)
{
    for (const char* n : {"A-1", "B-2", "C-3", "D-4", "E-5"})
        artikel(QString::fromLatin1(n));
    // Five articles were requested. P7 lies beyond them, so D-4 is found by its number; X-9 has
    // neither a valid reference nor a known number; P2 is valid and wins over the foreign number
    // Z-1.
    const QByteArray angebot = Kopf() + Position("D-4", "00000001000", "00000000500", "0", "P7")
                               + Position("X-9", "00000001000", "00000000500", "0", "P9", "Fremd")
                               + Position("Z-1", "00000001000", "00000000700", "0", "P2");
    QStringList log;
    TRueckmeldungJson r;
    // D-4 and Z-1 set a price, X-9 does not.
    EXPECT_EQ(SetzeUglAngebot(liste, angebot, log, r), 2);
    EXPECT_DOUBLE_EQ(liste[3]->Preis, 5);
    EXPECT_DOUBLE_EQ(liste[1]->Preis, 7) << "P2 holds although another number is offered";
    const QString text = log.join('\n');
    EXPECT_TRUE(text.contains(QStringLiteral("  nicht zugeordnet: X-9 Fremd")));
    EXPECT_TRUE(text.contains(QStringLiteral("  Hinweis: Position P2 - Handel bietet Z-1 statt B-2 an")));
    ASSERT_EQ(r.size(), 3u) << "the unassigned line is recorded too";
    // Records keep the order of the offer, so index 1 is X-9. With no article behind it there is
    // no requested quantity, and the member is null, not zero.
    EXPECT_TRUE(r[1]["menge_angefragt"].is_null());
}

TEST_F(Ugl, AForeignCurrencyWarnsAndTakesThePrices)
{
    artikel(QStringLiteral("A-1"));
    QStringList log;
    TRueckmeldungJson r;
    EXPECT_EQ(SetzeUglAngebot(liste, Kopf("PA", "CHF") + Position("A-1", "00000001000", "00000000990", "0", "P1"), log, r), 1);
    // 990 hundredths are 9.90, taken as the same figure without converting francs to euro.
    EXPECT_DOUBLE_EQ(liste[0]->Preis, 9.9);
    EXPECT_TRUE(log.contains(QStringLiteral("Achtung: Währung CHF - Preise werden unverändert übernommen.")));
}

TEST_F(Ugl, ARefusedOfferLeavesEveryPrice)
{
    dreiArtikel(QStringLiteral("C-3"));
    struct Fall {
        QByteArray bytes;
        const char* meldung;
    };
    // The second case matters most: a valid position comes first and the wrong header after it.
    // The prices stay as they were just if the whole file is checked before the first one is set.
    const Fall faelle[] = {
        {Position("A-1", "00000001000", "00000000500", "0", "P1"), "UGL-Datei ohne Kopfsatz KOP vor der ersten Position."},
        {Kopf() + Position("A-1", "00000001000", "00000000500", "0", "P1") + Kopf("AB"),
         "Die UGL-Datei ist kein Preisangebot (Anfrageart AB statt PA)."},
        {"Hallo\r\nWelt\r\n", "Keine UGL-Datei (kein Kopfsatz KOP)."},
        {QByteArray(), "Keine UGL-Datei (kein Kopfsatz KOP)."},
    };
    for (const Fall& f : faelle) {
        QStringList log;
        TRueckmeldungJson r;
        ErwarteMeldung([&] { SetzeUglAngebot(liste, f.bytes, log, r); }, f.meldung);
        // The articles still hold -7, the price they had before, which none of the offers
        // contains.
        for (TArtikelItem* a : liste)
            EXPECT_EQ(a->Preis, -7) << f.meldung;
    }
}

TEST_F(Ugl, TooManyLinesAreRefusedBeforeAnyPrice)
{
    dreiArtikel(QStringLiteral("C-3"));
    QByteArray viele = Kopf() + Position("A-1", "00000001000", "00000000500", "0", "P1");
    // The bytes hold a single position; the rest are empty lines. They count towards the limit all
    // the same, and the valid position ahead of them must not have set its price.
    viele += QByteArray(2 * kMaxAngebotPositionen, '\n');
    QStringList log;
    TRueckmeldungJson r;
    EXPECT_THROW(SetzeUglAngebot(liste, viele, log, r), Exception);
    EXPECT_EQ(liste[0]->Preis, -7);
}
