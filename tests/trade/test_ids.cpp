// The IDS-Connect basket sent to a web shop and the basket it returns.
#include "GaebTestSupport.h"

#include "foundation/SysUtils.h"
#include "trade/HaendlerRueckmeldungen.h"
#include "trade/IdsWarenkorb.h"

namespace {

// A fixed moment handed to WriteIdsWarenkorb, so that the Date and Time of the basket can be
// compared as text. The one-digit minute and second show the padding: 14:07:09.
const QDateTime kJetzt(QDate(2026, 12, 27), QTime(14, 7, 9));

// Splitting a text that ends with CR LF leaves one empty element at the end. That element is
// checked and then dropped, so the result holds just the real lines. A line closed by LF alone
// would stay joined to its neighbour and spoil the comparison.
QStringList Zeilen(const QString& text)
{
    QStringList z = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(z.last(), QString()) << "every line ends with CR LF";
    z.removeLast();
    return z;
}

// The lines inside the OrderItem of a basket of one position.
QStringList Posten(const TIdsPosition& p, const QString& kommission = QString())
{
    QStringList z = Zeilen(WriteIdsWarenkorb({p}, QStringLiteral("A-7"), kommission, nullptr, kJetzt));
    // Ten lines stand before the item's content: the declaration, Warenkorb, WarenkorbInfo, Order,
    // the five lines of OrderInfo and the opening OrderItem. Three closing lines follow it, which
    // makes 13. The count rests on the Kommission line being absent, as it is with the default
    // argument. In the result index 0 is RefItems, 1 ArtNo, 2 Qty, 3 QU and 4 Kurztext.
    return z.mid(10, z.size() - 13);
}

QByteArray Rueckgabe(const QString& items, const QString& info = QStringLiteral(
                                                "<WarenkorbInfo><RueckgabeKZ>Angebot</RueckgabeKZ><Version>2.5</Version></WarenkorbInfo>"))
{
    // Warenkorb and Order carry the prefix w while the elements inside them have none, so these
    // tests pass only if the reader goes by the local element name.
    return (QStringLiteral("<?xml version=\"1.0\"?><w:Warenkorb xmlns:w=\"http://www.itek.de/Shop-Anbindung/Warenkorb/\">") +
            info + QStringLiteral("<w:Order><OrderInfo><OfferNo>O-9</OfferNo><InquiryNo>A-7</InquiryNo></OrderInfo>") +
            items + QStringLiteral("</w:Order></w:Warenkorb>"))
        .toUtf8();
}

// The customer value is the position number that went out with the basket, counted from 1: Item(1,
// ...) refers to liste[0]. A value such as 0 or 9 refers to no position of the three-article list.
// The content is filled in last, so a percent sign in it is not taken for a place marker.
QString Item(int customer, const QString& inhalt)
{
    return QStringLiteral("<OrderItem><RefItems><Customer>%1</Customer></RefItems>%2</OrderItem>").arg(customer).arg(inhalt);
}

// The articles start with the price -7, which the tests use as the mark of an untouched price. A
// new fixture is built for each test, so the log starts empty each time.
class IdsRueckgabe : public GaebProjektFixture {
protected:
    void SetUp() override
    {
        GaebProjektFixture::SetUp();
        // The argument becomes the number of the third article. Its trailing blank is wanted: the
        // match of abc-1 in the price test depends on it.
        dreiArtikel(QStringLiteral("ABC-1 "));
    }
    // The result counts the positions that received a price, not the items read.
    int lies(const QByteArray& bytes) { return ApplyIdsRueckgabe(liste, bytes, QStringLiteral("Händler Nord"), log); }
    QStringList log;
};

} // namespace

TEST(IdsWarenkorb, TheWholeBasketLineByLine)
{
    // The first position has blanks around the number, markup characters and a line break in the
    // text, and a quantity just above 2. The second lacks an article number, the third lacks text
    // and unit.
    const std::vector<TIdsPosition> pos = {
        {1, QStringLiteral(" Z-1 "), QStringLiteral("Ziegel \"rot\" & <matt>\r\nneu"), QStringLiteral("stk"), 2.001},
        {2, QString(), QStringLiteral("Ohne Nummer"), QStringLiteral("m"), 1},
        {3, QStringLiteral("R-2"), QString(), QString(), 3},
    };
    QStringList skipped;
    const QStringList z = Zeilen(WriteIdsWarenkorb(pos, QStringLiteral("Anfrage\t1"), QStringLiteral("Haus Meier"), &skipped, kJetzt));
    // What becomes of the odd values: the tab in the inquiry turns into one blank, CR LF in the
    // text into two, and 2.001 is raised to 2.01. The position without a number is left out, yet
    // the next one keeps its reference 3, so the answer can still be matched. An empty unit
    // becomes ST, and an empty text gives no Kurztext line at all.
    const QStringList erwartet = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<Warenkorb xmlns=\"http://www.itek.de/Shop-Anbindung/Warenkorb/\">"),
        QStringLiteral(" <WarenkorbInfo><Date>2026-12-27</Date><Time>14:07:09</Time><Version>2.5</Version></WarenkorbInfo>"),
        QStringLiteral(" <Order>"),
        QStringLiteral("  <OrderInfo>"),
        QStringLiteral("   <InquiryNo>Anfrage 1</InquiryNo>"),
        QStringLiteral("   <ModeOfShipment>Lieferung</ModeOfShipment>"),
        QStringLiteral("   <Cur>EUR</Cur>"),
        QStringLiteral("   <Kommission>Haus Meier</Kommission>"),
        QStringLiteral("  </OrderInfo>"),
        QStringLiteral("  <OrderItem>"),
        QStringLiteral("   <RefItems><Customer>1</Customer></RefItems>"),
        QStringLiteral("   <ArtNo>Z-1</ArtNo>"),
        QStringLiteral("   <Qty>2.01</Qty>"),
        QStringLiteral("   <QU>STK</QU>"),
        QStringLiteral("   <Kurztext>Ziegel &quot;rot&quot; &amp; &lt;matt&gt;  neu</Kurztext>"),
        QStringLiteral("  </OrderItem>"),
        QStringLiteral("  <OrderItem>"),
        QStringLiteral("   <RefItems><Customer>3</Customer></RefItems>"),
        QStringLiteral("   <ArtNo>R-2</ArtNo>"),
        QStringLiteral("   <Qty>3.00</Qty>"),
        QStringLiteral("   <QU>ST</QU>"),
        QStringLiteral("  </OrderItem>"),
        QStringLiteral(" </Order>"),
        QStringLiteral("</Warenkorb>"),
    };
    EXPECT_EQ(z, erwartet);
    // A skipped position is reported as its text followed by its number in brackets, which stay
    // empty if there is none.
    EXPECT_EQ(skipped, QStringList{QStringLiteral("Ohne Nummer ()")});
}

TEST(IdsWarenkorb, ArticleNumbersUnitsQuantitiesAndTexts)
{
    // 15 characters with an umlaut counted once; 16 are too many.
    EXPECT_EQ(Posten({1, QStringLiteral("ÄBCDEFGHIJKLMNO"), QString(), QString(), 1}).value(1),
              QStringLiteral("   <ArtNo>ÄBCDEFGHIJKLMNO</ArtNo>"));
    QStringList skipped;
    const QString korb = WriteIdsWarenkorb({{1, QStringLiteral("ÄBCDEFGHIJKLMNOP"), QStringLiteral("Lang"), QString(), 1}},
                                           QString(), QString(), &skipped, kJetzt);
    // The only position was refused, so no OrderItem may appear: the number is rejected as a
    // whole, not cut to 15 characters.
    EXPECT_FALSE(korb.contains(QLatin1String("OrderItem")));
    EXPECT_EQ(skipped, QStringList{QStringLiteral("Lang (ÄBCDEFGHIJKLMNOP)")});

    // Units are cut after four characters and only ASCII letters are raised, so stück becomes
    // STüC. A unit of nothing but white space counts as empty and gives ST. Escaping comes after
    // raising, otherwise m< would end as M&LT;.
    const struct {
        const char* einheit;
        const char* qu;
    } einheiten[] = {{"", "ST"}, {"lfm", "LFM"}, {"stück", "STüC"}, {" \t", "ST"}, {"m<", "M&lt;"}};
    for (const auto& e : einheiten)
        EXPECT_EQ(Posten({1, QStringLiteral("X"), QString(), QString::fromUtf8(e.einheit), 1}).value(3),
                  QStringLiteral("   <QU>%1</QU>").arg(QString::fromUtf8(e.qu)))
            << e.einheit;

    // Quantities are rounded up to hundredths, with a small tolerance: 2.001 gives 2.01, but the
    // excess in 7.0001 is too small to count and gives 7.00. Large values have neither grouping
    // nor an exponent.
    const struct {
        double menge;
        const char* qty;
    } mengen[] = {{2.001, "2.01"}, {3, "3.00"}, {7.0001, "7.00"}, {0.125, "0.13"}, {1234567.5, "1234567.50"}};
    for (const auto& m : mengen)
        EXPECT_EQ(Posten({1, QStringLiteral("X"), QString(), QString(), m.menge}).value(2),
                  QStringLiteral("   <Qty>%1</Qty>").arg(QLatin1String(m.qty)))
            << m.menge;

    // Of 120 characters the first 100 are kept; unlike a long article number, a long text does not
    // cost the position.
    EXPECT_EQ(Posten({1, QStringLiteral("X"), QString(120, u'n'), QString(), 1}).value(4),
              QStringLiteral("   <Kurztext>") + QString(100, u'n') + QStringLiteral("</Kurztext>"));
}

TEST(IdsWarenkorb, EmptyCommissionGoesEmptyInquiryStays)
{
    // A commission of white space is empty once cleaned, so its element is dropped, whereas
    // InquiryNo is written even without a value. A basket with no positions is still produced.
    const QString korb = WriteIdsWarenkorb({}, QString(), QStringLiteral(" \r\n"), nullptr, kJetzt);
    EXPECT_FALSE(korb.contains(QLatin1String("Kommission")));
    EXPECT_TRUE(korb.contains(QLatin1String("   <InquiryNo></InquiryNo>\r\n")));
    EXPECT_EQ(CleanIdsText(QString(20, u'x'), 15), QString(15, u'x'));
}

TEST_F(IdsRueckgabe, CreateReportsTheSkippedArticles)
{
    artikel(QString(), QStringLiteral("Ohne"));
    QStringList meldungen;
    const QString korb = CreateIdsWarenkorb(liste, QStringLiteral("A-7"), QString(), meldungen);
    // The list now holds four articles, and the one without a number is left out. The others are
    // numbered by their place in the list, so B-2 goes out with Customer 2.
    EXPECT_EQ(korb.count(QLatin1String("<OrderItem>")), 3);
    EXPECT_TRUE(korb.contains(QLatin1String("<RefItems><Customer>2</Customer></RefItems>\r\n   <ArtNo>B-2</ArtNo>\r\n   "
                                            "<Qty>5.00</Qty>\r\n   <QU>M</QU>\r\n   <Kurztext>Zweiter</Kurztext>")));
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("  IDS: ohne gültige Artikelnummer (Pflicht, höchstens 15 Zeichen) - "
                                                    "nicht übertragen: Ohne ()")});
}

TEST_F(IdsRueckgabe, PricesMatchingAndReport)
{
    // Each item takes another way: a match by reference with an OfferPrice, a match by reference
    // with no usable price, a match by article number because reference 0 fits nothing, and an
    // item that fits no article.
    const int n = lies(Rueckgabe(
        Item(1, QStringLiteral("<ArtNo>A-1</ArtNo><Qty>3</Qty><QU>ST</QU><NetPrice>0</NetPrice><OfferPrice>12.50</OfferPrice>")) +
        Item(2, QStringLiteral("<ArtNo>B-2</ArtNo><NetPrice>0</NetPrice><Kurztext>Zweiter</Kurztext>")) +
        Item(0, QStringLiteral("<ArtNo>abc-1</ArtNo><NetPrice>4</NetPrice><Fehlertext>nur 2 lieferbar</Fehlertext>")) +
        Item(9, QStringLiteral("<ArtNo>Q-9</ArtNo><Kurztext>Fremd</Kurztext><NetPrice>1</NetPrice>"))));
    EXPECT_EQ(n, 2);
    // The OfferPrice is taken although a NetPrice of 0 stands beside it.
    EXPECT_DOUBLE_EQ(liste[0]->Preis, 12.5);
    EXPECT_DOUBLE_EQ(liste[1]->Preis, -7) << "no OfferPrice keeps the price";
    EXPECT_DOUBLE_EQ(liste[2]->Preis, 4) << "abc-1 matches \"ABC-1 \"";
    // Only the first five lines are compared; anything logged after them is not checked here.
    EXPECT_EQ(log.mid(0, 5), (QStringList{QStringLiteral("IDS-Warenkorb zurück: Angebot (Version 2.5)"),
                                          QStringLiteral("  ohne Preis: B-2 Zweiter"),
                                          QStringLiteral("  Shop meldet zu abc-1: nur 2 lieferbar"),
                                          QStringLiteral("  nicht zugeordnet: Q-9 Fremd"),
                                          QStringLiteral("Rücklauf gemerkt: 4 Positionen in haendler_rueckmeldungen.json")}));
    const TRueckmeldungJson s = GespeicherteRueckmeldungen();
    ASSERT_TRUE(s.is_object());
    // This is a reference into s, so s has to outlive it.
    const TRueckmeldungJson& e = s["eintraege"];
    // All four returned items are stored, including the one without a price and the one without an
    // article.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0]["lieferant"], "Händler Nord");
    EXPECT_EQ(e[0]["angebotsnummer"], "O-9");
    EXPECT_EQ(e[0]["anfragenummer"], "A-7");
    EXPECT_EQ(e[0]["ids"], "2.5");
    EXPECT_EQ(e[0]["menge_angefragt"], 3);
    EXPECT_EQ(e[0]["menge_angeboten"], 3);
    EXPECT_EQ(e[0]["preis"], 12.5);
    // What the shop did not send is stored as null and not as 0, so a missing price stays distinct
    // from a price of nothing. The requested quantity is null for the last item, since no article
    // stands behind it.
    EXPECT_TRUE(e[1]["preis"].is_null());
    EXPECT_TRUE(e[1]["menge_angeboten"].is_null());
    EXPECT_TRUE(e[3]["menge_angefragt"].is_null());
}

TEST_F(IdsRueckgabe, PriceBasisOfOfferAndArticle)
{
    // The price is converted from the offer's basis to the article's: 25.00 per 100 is 0.25 for an
    // article priced per 1 and 25 for one priced per 100. An article basis of 0 is treated like 1.
    for (const double basis : {1.0, 100.0, 0.0}) {
        liste[0]->Preisbasis = basis;
        lies(Rueckgabe(Item(1, QStringLiteral("<ArtNo>A-1</ArtNo><NetPrice>25.00</NetPrice><PriceBasis>100</PriceBasis>"))));
        EXPECT_DOUBLE_EQ(liste[0]->Preis, basis == 100 ? 25 : 0.25) << basis;
    }
    // There is no ArtNo here, so the reference alone must find the article. A NetPrice of 0 means
    // no price, but an OfferPrice of 0 is applied.
    lies(Rueckgabe(Item(1, QStringLiteral("<OfferPrice>0</OfferPrice>"))));
    EXPECT_DOUBLE_EQ(liste[0]->Preis, 0) << "OfferPrice 0 is a price";
}

TEST_F(IdsRueckgabe, ReferenceWinsOverANumberThatDiffers)
{
    EXPECT_EQ(lies(Rueckgabe(Item(2, QStringLiteral("<ArtNo>B-3</ArtNo><NetPrice>8</NetPrice>")))), 1);
    // Without a PriceBasis the offer counts as per 1, and this article is priced per 100, so 8
    // becomes 800.
    EXPECT_DOUBLE_EQ(liste[1]->Preis, 8.0 / 1 * 100);
    // The price is taken in spite of the other number, and the note follows directly after the
    // heading line of the log.
    EXPECT_EQ(log.value(1), QStringLiteral("  Hinweis: Position 2 - Shop liefert B-3 statt B-2"));
}

TEST_F(IdsRueckgabe, WithoutInfoOrItems)
{
    EXPECT_EQ(lies(Rueckgabe(QString(), QString())), 0);
    // Missing kind and version leave gaps in the heading, hence the two blanks before the bracket.
    EXPECT_EQ(log, QStringList{QStringLiteral("IDS-Warenkorb zurück:  (Version )")});
    EXPECT_TRUE(GespeicherteRueckmeldungen().is_null()) << "nothing stored";
    for (TArtikelItem* a : liste)
        EXPECT_DOUBLE_EQ(a->Preis, -7);
}

TEST_F(IdsRueckgabe, RefusedBeforeAnyPrice)
{
    // A wrong root, a missing Order, a DTD, a text that breaks off and an empty input must each
    // end in an Exception whose message contains the given part. The broken one already holds a
    // NetPrice, which must not reach an article.
    const struct {
        const char* text;
        const char* meldung;
    } faelle[] = {
        {"<Korb><Order/></Korb>", "Die Rückgabe ist kein IDS-Warenkorb."},
        {"<Warenkorb><WarenkorbInfo/></Warenkorb>", "IDS-Warenkorb ohne Order."},
        {"<!DOCTYPE Warenkorb [<!ENTITY a \"x\">]><Warenkorb><Order/></Warenkorb>", "DTD"},
        {"<Warenkorb><Order><OrderItem><NetPrice>1</NetPrice>", "XML-Fehler"},
        {"", "XML-Fehler"},
    };
    for (const auto& f : faelle) {
        try {
            lies(QByteArray(f.text));
            // Reached only if nothing was thrown. The failure is recorded and the loop goes on to
            // the remaining cases.
            ADD_FAILURE() << f.text;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(f.meldung))) << e.Message().toStdString();
        }
    }
    // A chain of 100 nested elements inside the Order must end in an Exception as well.
    std::string tief = "<Warenkorb><Order>";
    for (int i = 0; i < 100; ++i)
        tief += "<a>";
    EXPECT_THROW(lies(QByteArray::fromStdString(tief)), Exception);
    // Checked after all refused inputs together: no article may have lost its starting price.
    for (TArtikelItem* a : liste)
        EXPECT_DOUBLE_EQ(a->Preis, -7);
}
