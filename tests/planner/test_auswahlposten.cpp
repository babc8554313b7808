// The selection items of the assistant: their streams, the lookups of their
// catalogue entries by article number, and the room that streams them.
#include "PlanerTestSupport.h"

#include "building/Raumliste.h"
#include "foundation/SysUtils.h"

namespace {

using cadtest::Double;
using cadtest::Header;
using cadtest::Int32;
using cadtest::LoadFrom;
using cadtest::Saved;
using planertest::Artikel;
using planertest::Byte;
using planertest::Gruppe;
using planertest::Str;

// A test has a catalogue here once it calls schreibeBeispiel() itself. The test of the failing
// lookups leaves that call out and gets its error that way, so the call must not move into a
// common SetUp.
class Auswahlposten : public planertest::PlanerFixture {
protected:
    // A catalogue of two windows with one article number, a third window,
    // an article without rows and one with rows.
    void schreibeBeispiel()
    {
        // The third argument, the row's article number, is empty, which leaves this article
        // without a row. Its own field still gets "SRL-0", so a lookup by that number can show
        // that the field is not what is compared.
        auto* ohneZeilen = Artikel<TOrviaPosition>(QStringLiteral("SRL"), QStringLiteral("M04"), QString(), QStringLiteral("Rollladen"));
        ohneZeilen->Artikelnummer = QStringLiteral("SRL-0");
        // QGL and QGU share the number "QGL M04 0312", and QGL stands first. The lookup test
        // expects the type code QGL, so the order of these entries matters.
        schreibeKatalog({Gruppe(QStringLiteral("Wurzel"),
                                {Artikel<TOrviaFenster>(QStringLiteral("QGL"), QStringLiteral("M04"), QStringLiteral("QGL M04 0312")),
                                 Artikel<TOrviaFenster>(QStringLiteral("QGU"), QStringLiteral("M04"), QStringLiteral("QGL M04 0312")),
                                 Artikel<TOrviaFenster>(QStringLiteral("QGL"), QStringLiteral("M06"), QStringLiteral("QGL M06 0312")),
                                 ohneZeilen,
                                 Artikel<TOrviaPosition>(QStringLiteral("SRL"), QStringLiteral("M06"), QStringLiteral("SRL M06 0200"), QStringLiteral("Rollladen"))})});
    }
};

// The TVubBase part of an item without children: header byte, count 0, flags.
QByteArray vubTeil()
{
    // Two 32-bit zeros. The header bytes are not part of this; each stream puts its own
    // Header(...) in front.
    return Int32(0) + Int32(0);
}

TEST_F(Auswahlposten, AVersionZeroItemReadsItsWholeQuantityAndNoSolar)
{
    // The last header number is the version. In version 0 the quantity is a 32-bit integer, here
    // 3, followed by Nummer 7, and the stream ends there without a solar byte.
    const QByteArray v0 = Header({0, 2, 0}) + vubTeil() + Str(QStringLiteral("QGL M04 0312")) + Int32(3) + Int32(7);
    TSelItem alt;
    // Comparing the returned count with the size shows that the reader consumed exactly this
    // version's fields, with nothing left over.
    EXPECT_EQ(LoadFrom(alt, v0), v0.size());
    EXPECT_EQ(alt.Menge, 3.0);
    EXPECT_EQ(alt.Nummer, 7);
    EXPECT_FALSE(alt.MitSolar);
    EXPECT_EQ(alt.Katalogfenster, nullptr);
    ASSERT_NE(alt.Dachfensterliste, nullptr);
    EXPECT_FALSE(alt.Dachfensterliste->OwnsObjects());

    // Version 1 stores the quantity as a double, so 2.5 survives; the solar flag is still absent
    // and stays false.
    const QByteArray v1 = Header({0, 2, 1}) + vubTeil() + Str(QStringLiteral("A")) + Double(2.5) + Int32(1);
    TSelItem eins;
    EXPECT_EQ(LoadFrom(eins, v1), v1.size());
    EXPECT_EQ(eins.Menge, 2.5);
    EXPECT_FALSE(eins.MitSolar);

    // Version 2 appends one byte for MitSolar. It is also the version that saving writes, so the
    // item gives back the same bytes.
    const QByteArray v2 = Header({0, 2, 2}) + vubTeil() + Str(QStringLiteral("A")) + Double(2.5) + Int32(1) + Byte(1);
    TSelItem zwei;
    EXPECT_EQ(LoadFrom(zwei, v2), v2.size());
    EXPECT_TRUE(zwei.MitSolar);
    EXPECT_EQ(Saved(zwei), v2);
}

TEST_F(Auswahlposten, SavingWritesTheCurrentArticleNumberOfTheAttachedWindow)
{
    // The item gets a plain pointer to this window. Declaring the window first lets it outlive the
    // item.
    std::unique_ptr<TOrviaFenster> fenster(
        Artikel<TOrviaFenster>(QStringLiteral("QGL"), QStringLiteral("M04"), QStringLiteral("QGL M04 0312")));
    TSelItem item;
    item.Artikelnummer = QStringLiteral("alte Nummer");
    item.Katalogfenster = fenster.get();
    TSelItem gelesen;
    LoadFrom(gelesen, Saved(item));
    EXPECT_EQ(gelesen.Artikelnummer, QStringLiteral("QGL M04 0312"));
    EXPECT_EQ(item.Artikelnummer, QStringLiteral("alte Nummer")) << "the item itself is not changed";

    std::unique_ptr<TOrviaPosition> artikel(
        Artikel<TOrviaPosition>(QStringLiteral("SRL"), QStringLiteral("M04"), QStringLiteral("SRL M04 0200")));
    // The constructor takes the number from the article and starts with Nummer -1 and quantity 1.
    TSel2Item zubehoer(artikel.get());
    EXPECT_EQ(zubehoer.Artikelnummer, QStringLiteral("SRL M04 0200"));
    EXPECT_EQ(zubehoer.Nummer, -1);
    EXPECT_EQ(zubehoer.Menge, 1.0);
    // Changing the row after construction makes the number copied into the item stale. The stream
    // must then carry 0201 from the attached article, not the item's 0200.
    artikel->ErsteKalk()->Artikelnummer = QStringLiteral("SRL M04 0201");
    TSel2Item zubehoerGelesen;
    const QByteArray bytes = Saved(zubehoer);
    EXPECT_EQ(LoadFrom(zubehoerGelesen, bytes), bytes.size());
    EXPECT_EQ(zubehoerGelesen.Artikelnummer, QStringLiteral("SRL M04 0201"));
    EXPECT_EQ(zubehoerGelesen.Nummer, -1);
    EXPECT_EQ(zubehoerGelesen.Menge, 1.0);
    // The link to the article is not streamed; after loading there is just the number to look it
    // up again.
    EXPECT_EQ(zubehoerGelesen.Katalogartikel, nullptr);
}

TEST_F(Auswahlposten, TheLookupFindsTheEarlierOfTwoWindowsAndLoadsTheCatalogueOnce)
{
    schreibeBeispiel();
    TSelItem item;
    item.Artikelnummer = QStringLiteral("QGL M04 0312");
    TOrviaFenster* gefunden = item.GetFenster();
    ASSERT_NE(gefunden, nullptr);
    EXPECT_EQ(gefunden->Typcode, QStringLiteral("QGL"));
    EXPECT_EQ(item.Katalogfenster, nullptr) << "the window found is not remembered";
    // Nothing in this test loads the catalogue explicitly, so GetFenster() must have done it.
    EXPECT_TRUE(FensterdatenGeladen());
    // An unknown number in a loaded catalogue gives null; the exception is kept for a catalogue
    // that does not load.
    item.Artikelnummer = QStringLiteral("gibt es nicht");
    EXPECT_EQ(item.GetFenster(), nullptr);
}

TEST_F(Auswahlposten, AnArticleWithoutRowsIsNeverFoundByItsNumber)
{
    schreibeBeispiel();
    TSel2Item ohne;
    ohne.Artikelnummer = QStringLiteral("SRL-0");
    EXPECT_EQ(ohne.GetArtikel(), nullptr);
    // An empty number must not match the article that has no row number either.
    ohne.Artikelnummer.clear();
    EXPECT_EQ(ohne.GetArtikel(), nullptr);
    TSel2Item mit;
    mit.Artikelnummer = QStringLiteral("SRL M06 0200");
    TOrviaPosition* artikel = mit.GetArtikel();
    ASSERT_NE(artikel, nullptr);
    EXPECT_EQ(artikel->Groesse, QStringLiteral("M06"));
    EXPECT_EQ(mit.Katalogartikel, artikel) << "the article found is remembered";
}

TEST_F(Auswahlposten, BothLookupsRaiseTheSameErrorWhenTheCatalogueDoesNotLoad)
{
    TSelItem item;
    TSel2Item zubehoer;
    for (const std::function<void()>& suche :
         std::vector<std::function<void()>>{[&] { item.GetFenster(); }, [&] { zubehoer.GetArtikel(); }}) {
        try {
            suche();
            // FAIL() returns from the test body, so if the first lookup raises nothing, the second
            // is not tried.
            FAIL() << "no error";
        } catch (const Exception& fehler) {
            // The handler would also take a derived class; comparing the class name pins the exact
            // type.
            EXPECT_EQ(fehler.ClassName(), QStringLiteral("Exception"));
            EXPECT_EQ(fehler.Message(), QStringLiteral("Orvialiste nicht geladen, SelItem kann Fenster nicht ermitteln"));
        }
    }
}

TEST_F(Auswahlposten, ARoomStreamsItsItemsWithTheirAccessories)
{
    TRaum raum;
    // Created with new and not deleted here: the room takes over the item, and the item its
    // accessory.
    auto* item = new TSelItem;
    item->Artikelnummer = QStringLiteral("QGL M04 0312");
    item->Menge = 2;
    item->Nummer = 4;
    item->MitSolar = true;
    auto* zubehoer = new TSel2Item;
    zubehoer->Artikelnummer = QStringLiteral("SRL M04 0200");
    zubehoer->Menge = 2;
    item->Add(zubehoer);
    raum.Daten->Add(item);
    const QByteArray bytes = planertest::Geschrieben(raum);

    std::unique_ptr<TQivPersistent> gelesen = planertest::Gelesen(bytes);
    // Reading returns the base type, so the casts check that the stream restored the concrete
    // classes of room, item and accessory.
    auto* r = dynamic_cast<TRaum*>(gelesen.get());
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->Daten->Count(), 1);
    auto* i = dynamic_cast<TSelItem*>(r->Daten->Items(0));
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->Artikelnummer, QStringLiteral("QGL M04 0312"));
    EXPECT_EQ(i->Menge, 2);
    EXPECT_EQ(i->Nummer, 4);
    EXPECT_TRUE(i->MitSolar);
    ASSERT_EQ(i->Count(), 1);
    auto* z = dynamic_cast<TSel2Item*>(i->Items(0));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->Artikelnummer, QStringLiteral("SRL M04 0200"));
    EXPECT_TRUE(boxes.messages.isEmpty());
}

} // namespace
