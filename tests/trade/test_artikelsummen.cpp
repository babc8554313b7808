/*
 * Follows an article of the totals list from the typed cell text to its calculation lines, the
 * saved prices and the usage queue. Edits change the article first; the lines follow only when
 * ArtikelZeileAktualisieren or ArtikelsummenUebernehmen runs, in proportion to the article's
 * initial totals. Tests therefore set those totals before they edit anything.
 */
#include "VerwendungTestSupport.h"
#include "datapool/vubKalkTypes.h"
#include "datapool/vubTitel.h"
#include "foundation/platformShell.h"
#include "lv/Artikelsummen.h"
#include "project/Projekt.h"
#include "support/TestSupport.h"
#include "trade/Verwendung.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// One article summing its own lines (owned here, as positions own them).
class ArtikelFixture : public VerwendungOrdnerFixture {
protected:
    void SetUp() override
    {
        VerwendungOrdnerFixture::SetUp();
        item.SourceID = 4711;
        item.Name = QStringLiteral("Rinneneisen");
        item.Mengeneinheit = QStringLiteral("Stk");
    }
    TVubProjektKalkulation& Zeile(double menge, double preis, double verschnitt)
    {
        // Each line is allocated on its own, so the pointer given to item and the returned
        // reference stay valid when the vector grows.
        zeilen.push_back(std::make_unique<TVubProjektKalkulation>());
        zeilen.back()->Menge = menge;
        zeilen.back()->Preis = preis;
        zeilen.back()->Verschnit = verschnitt;
        item.Add(zeilen.back().get());
        return *zeilen.back();
    }
    // Sets the current and the initial values alike, so the article starts out unedited. Later
    // changes are measured against the Summe fields.
    void Anfangswerte(double menge, double preis, double verschnitt)
    {
        item.Menge = item.SummeMenge = menge;
        item.Preis = item.SummePreis = preis;
        item.Verschnit = item.SummeVerschnitt = verschnitt;
    }

    // Declared before item and so destroyed after it: the lines outlive the article that points to
    // them.
    std::vector<std::unique_ptr<TVubProjektKalkulation>> zeilen;
    TArtikelItem item;
};

} // namespace

TEST_F(ArtikelFixture, CellTexts)
{
    // The quantity is rounded up with a tolerance, so 2.0000005 shows 2 and 2.1 further down shows
    // 3. A price of 0 reads as on request.
    Anfangswerte(2.0000005, 0, 10);
    EXPECT_EQ(ArtikelSpaltenText(item, asMenge), QStringLiteral("2"));
    EXPECT_EQ(ArtikelSpaltenText(item, asPreis), QStringLiteral("auf Anfrage"));
    EXPECT_EQ(ArtikelSpaltenText(item, asVerschnitt), QStringLiteral("10,000"));
    EXPECT_EQ(ArtikelSpaltenText(item, asID), QStringLiteral("4711"));
    item.Menge = 2.1;
    item.Preis = 12.5;
    EXPECT_EQ(ArtikelSpaltenText(item, asMenge), QStringLiteral("3"));
    EXPECT_EQ(ArtikelSpaltenText(item, asPreis), QStringLiteral("12,500"));
    // The ID is shown as an unsigned 32-bit number, so -1 becomes 4294967295.
    item.SourceID = -1;
    EXPECT_EQ(ArtikelSpaltenText(item, asID), QStringLiteral("4294967295"));
}

TEST_F(ArtikelFixture, WasteEditScalesTheQuantityFromTheInitialOne)
{
    // 110 with 10 % waste is 100 net; with 20 % waste the same net quantity makes 120.
    Anfangswerte(110, 5, 10);
    ArtikelNeuerText(item, asVerschnitt, QStringLiteral("20"));
    EXPECT_NEAR(item.Menge, 120, 1e-9);
    ArtikelNeuerText(item, asPreis, QStringLiteral("7,5"));
    EXPECT_DOUBLE_EQ(item.Preis, 7.5);
    // Typing a price also marks it as manual, which is the value 2.
    EXPECT_EQ(item.Zusatzwert, 2);
    EXPECT_FALSE(ArtikelSpalteEditierbar(asID));
}

TEST_F(ArtikelFixture, DoublingThePriceDoublesNonZeroLinesAndFillsZeroLines)
{
    Anfangswerte(10, 4, 0);
    TVubProjektKalkulation& teuer = Zeile(2, 3, 0);
    TVubProjektKalkulation& null = Zeile(5, 0, 0);
    // The price goes from 4 to 8, a factor of 2, so the line at 3 becomes 6. A line at 0 cannot be
    // scaled and takes the new price itself.
    item.Preis = 8;
    for (const auto& z : zeilen)
        ArtikelZeileAktualisieren(*z, item);
    EXPECT_DOUBLE_EQ(teuer.Preis, 6);
    EXPECT_DOUBLE_EQ(null.Preis, 8);
    EXPECT_DOUBLE_EQ(teuer.Menge, 2);
    EXPECT_EQ(teuer.Name, QStringLiteral("Rinneneisen"));
}

TEST_F(ArtikelFixture, QuantityAndWasteReachTheLines)
{
    Anfangswerte(110, 4, 10);
    TVubProjektKalkulation& zeile = Zeile(4, 4, 5);
    TVubProjektKalkulation& ohne = Zeile(0, 4, 0);
    // Used only for the line without a quantity, which gets the article's quantity divided by
    // this: 240 / 25 = 9.6.
    item.Gewichtung = 25;
    ArtikelNeuerText(item, asVerschnitt, QStringLiteral("20")); // quantity 120, net unchanged
    ArtikelNeuerText(item, asMenge, QStringLiteral("240"));     // net doubled
    for (const auto& z : zeilen)
        ArtikelZeileAktualisieren(*z, item);
    // The factor comes from the net quantities: 100 at first, 240 / 1.2 = 200 now, so 4 becomes 8.
    // The gross ratio 240 / 110 would give about 8.73. Waste doubles likewise from 10 to 20, which
    // takes the line from 5 to 10.
    EXPECT_NEAR(zeile.Menge, 8, 1e-9);
    EXPECT_NEAR(zeile.Verschnit, 10, 1e-9);
    EXPECT_NEAR(ohne.Menge, 240.0 / 25, 1e-9);
    EXPECT_NEAR(ohne.Verschnit, 20, 1e-9);
}

TEST_F(ArtikelFixture, Lamps)
{
    item.Zusatzwert = 0;
    EXPECT_EQ(ArtikelLampenBilder(item), (std::array<int, 3>{1, 6, 4}));
    // A click is judged by its x position within the width of 60, in thirds of 20. The middle lamp
    // stands for the saved price and does nothing while there is none.
    ArtikelLampeKlick(item, 30, 60); // middle third, no saved price
    EXPECT_EQ(item.Zusatzwert, 0);
    ArtikelLampeKlick(item, 41, 60);
    EXPECT_EQ(item.Zusatzwert, 2);
    EXPECT_EQ(ArtikelLampenBilder(item), (std::array<int, 3>{0, 6, 5}));
    // Saved under the article's SourceID, which makes the middle lamp selectable from here on.
    GespeichertePreise->AddOrUpdate(new TVubArtikelSave(4711, 9));
    ArtikelLampeKlick(item, 30, 60);
    EXPECT_EQ(item.Zusatzwert, 1);
    EXPECT_EQ(ArtikelLampenBilder(item), (std::array<int, 3>{0, 3, 4}));
    // The edge at 20 still belongs to the left third.
    ArtikelLampeKlick(item, 20, 60);
    EXPECT_EQ(item.Zusatzwert, 0);
}

TEST_F(ArtikelFixture, WebLinksOpenOnlyThroughTheCheckedOpener)
{
    QList<QUrl> geoeffnet;
    const auto alt = OpenUrlHook;
    // The hook stands in for the real opener, so no browser starts, and reports success. It refers
    // to a local list and must be put back before that list goes.
    OpenUrlHook = [&](const QUrl& url) {
        geoeffnet.push_back(url);
        return true;
    };
    const struct {
        const char* link;
        const char* offen; // nullptr: nothing opened
    } faelle[] = {
        {"https://x", "https://x"},
        {" www.x.de\t", "http://www.x.de"},
        {"http://a.de/b", "http://a.de/b"},
        {"www.x.de:8080/p", "http://www.x.de:8080/p"},
        {"file:/etc", nullptr},
        {"javascript:alert(1)", nullptr},
        {"", nullptr},
    };
    for (const auto& f : faelle) {
        geoeffnet.clear();
        item.URL = QString::fromUtf8(f.link);
        const bool offen = ArtikelWebLinkOeffnen(item);
        EXPECT_EQ(offen, f.offen != nullptr) << f.link;
        if (f.offen) {
            ASSERT_EQ(geoeffnet.size(), 1) << f.link;
            EXPECT_EQ(geoeffnet[0].toString(), QString::fromUtf8(f.offen));
        } else {
            EXPECT_TRUE(geoeffnet.isEmpty()) << f.link;
        }
    }
    OpenUrlHook = alt;
}

TEST_F(ArtikelFixture, TakingOverSavesAndRecordsManualPricesOnly)
{
    TProjekt projekt;
    projekt.Name = QStringLiteral("Musterhaus");
    projekt.Projektnummer = QStringLiteral("4711");
    Anfangswerte(10, 4, 0);
    TVubProjektKalkulation& zeile = Zeile(2, 4, 0);
    TArtikelItem null;
    null.SourceID = 12;
    null.Zusatzwert = 2; // manual, but 0: "auf Anfrage"
    TArtikelItem pool;
    pool.SourceID = 13;
    pool.Preis = 3;
    ArtikelNeuerText(item, asPreis, QStringLiteral("6"));
    // The price rises from 4 to 6, a factor of 1.5, which also takes the line from 4 to 6. The
    // article pool has a price but was not marked as manual, so nothing is saved for it.
    ArtikelsummenUebernehmen(projekt, {&item, &null, &pool});

    EXPECT_DOUBLE_EQ(zeile.Preis, 6);
    ASSERT_NE(GespeichertePreise->Find(4711), nullptr);
    EXPECT_DOUBLE_EQ(GespeichertePreise->Find(4711)->Preis, 6);
    EXPECT_EQ(GespeichertePreise->Find(12), nullptr);
    EXPECT_EQ(GespeichertePreise->Find(13), nullptr);
    EXPECT_EQ(Verwendung().ProjektSchluessel, QStringLiteral("d7f906a27564793d"));
    // No API host: the record waits in the queue, and the cache was written.
    const QByteArray queue = testsupport::ReadFileBytes(VerwendungQueueDatei());
    TVerwendungJson q;
    ASSERT_TRUE(ParseVerwendungQueue(queue, q));
    // Only the article with a manual price above 0 is queued, not all three.
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0]["schluessel"], "4711");
    EXPECT_EQ(q[0]["wert"], 6.0);
    EXPECT_TRUE(QFile::exists(VerwendungCacheDatei()));

    // A second take-over updates the saved entry in place.
    ArtikelNeuerText(item, asPreis, QStringLiteral("7"));
    ArtikelsummenUebernehmen(projekt, {&item});
    EXPECT_EQ(GespeichertePreise->Count(), 1);
    EXPECT_DOUBLE_EQ(GespeichertePreise->Find(4711)->Preis, 7);
}

TEST_F(ArtikelFixture, Sorting)
{
    TArtikelItem b;
    item.Artikelnummer = QStringLiteral("abc");
    b.Artikelnummer = QStringLiteral("ABD");
    item.Menge = 3;
    b.Menge = 2;
    // Compared without case, c comes before D. By character code, the lower-case a would sort
    // after the upper-case A and give 1.
    EXPECT_EQ(ArtikelVergleich(item, b, asArtikelnummer), -1);
    EXPECT_EQ(ArtikelVergleich(item, b, asMenge), 1);
    // The ID column has no order of its own: the result is 0 although only item was given a
    // SourceID.
    EXPECT_EQ(ArtikelVergleich(item, b, asID), 0);
}
