// The working times of the LV: the items of one filling, their texts and
// lamps, a lamp click, and "Zeiten übernehmen" with its records; and the
// text rules of the LV-creation page.
#include "VerwendungTestSupport.h"
#include "datapool/NavigationObjectsU.h"
#include "datapool/vubKalkTypes.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "lv/Katalogliste.h"
#include "lv/Zeitensummen.h"
#include "project/Projekt.h"
#include "trade/Verwendung.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The service id that Position() gives to its positions. Saved times are kept under it, so two
// positions from Position() share one saved entry.
const QUuid kLeistung = QUuid::fromString(QStringLiteral("{5c3b8a1e-2f4d-4c6b-9a7e-1d2c3b4a5f60}"));

// Appends a calculation line named after its unit. The unit tells time lines from others: "min
// (b)" is a time on site, "min (w)" one in the workshop, "Stk" no time. The returned pointer lets
// a test check or change the line later.
TVubProjektKalkulation* Zeile(TVubPosition& p, const QString& einheit, double menge)
{
    auto* z = new TVubProjektKalkulation;
    z->Name = einheit;
    z->Mengeneinheit = einheit;
    z->Menge = menge;
    p.Add(z);
    return z;
}

// One LV title with the positions the test adds.
class ZeitenFixture : public VerwendungOrdnerFixture {
protected:
    // Google Test calls just this override, so the base SetUp has to be called here. Each test
    // gets a fresh project with one title: after a filling, row 0 is its header and the first
    // position added is row 1.
    void SetUp() override
    {
        VerwendungOrdnerFixture::SetUp();
        projekt.Name = QStringLiteral("Haus Berger");
        projekt.Projektnummer = QStringLiteral("P-00042");
        projekt.LVTitel = NewVubContainer();
        titel = new TVubTitel;
        titel->SetName(QStringLiteral("Dachdeckungsarbeiten"));
        projekt.LVTitel->Add(titel);
    }
    TVubPosition& Position(const QString& name, double menge)
    {
        auto* p = new TVubPosition;
        p->Name = name;
        p->Menge = menge;
        p->Mengeneinheit = QStringLiteral("m2");
        p->LeistungGUID = kLeistung;
        titel->Add(p);
        return *p;
    }
    // Fetches a row of the current filling; tests call it anew after each Aufbauen instead of
    // keeping a reference.
    TTimeItem& Item(int zeile) { return *liste.Zeilen().at(size_t(zeile)); }
    // The records in the queue file.
    TVerwendungJson Queue()
    {
        // Without a queue file the result stays empty, so a test can compare the size without a
        // special case.
        TVerwendungJson q;
        if (QFile::exists(VerwendungQueueDatei())) {
            EXPECT_TRUE(ParseVerwendungQueue(testsupport::ReadFileBytes(VerwendungQueueDatei()), q));
        }
        return q;
    }

    TProjekt projekt;
    TVubTitel* titel = nullptr;
    // Declared after projekt and so destroyed before it, because its rows refer to the project's
    // positions.
    TZeitenListe liste;
};

} // namespace

TEST_F(ZeitenFixture, RowsTextsAndSums)
{
    // The two "min (b)" lines make 6 + 3 = 9 minutes a unit, and 10 units give 90 minutes, shown
    // as 1 h 30 min. The "min (w)" line counts only in the filling with false.
    TVubPosition& a = Position(QStringLiteral("Lattung"), 10);
    Zeile(a, QStringLiteral("min (b)"), 6);
    Zeile(a, QStringLiteral("min (b)"), 3);
    Zeile(a, QStringLiteral("min (w)"), 2);
    TVubPosition& b = Position(QStringLiteral("Firstziegel"), 0);
    Zeile(b, QStringLiteral("min (b)"), 30);
    liste.Aufbauen(&projekt, true);
    // Header, two positions, the title's sum, a spacer, the project's sum.
    ASSERT_EQ(liste.Zeilen().size(), 6u);
    EXPECT_TRUE(IstZeitKopfzeile(Item(0)));
    EXPECT_EQ(ZeitSpaltenText(Item(0), zsBezeichnung), QStringLiteral("Dachdeckungsarbeiten"));
    EXPECT_EQ(ZeitSpaltenText(Item(1), zsMenge), QStringLiteral("10,000"));
    EXPECT_EQ(ZeitSpaltenText(Item(1), zsZeitProEinheit), QStringLiteral("9,000"));
    EXPECT_EQ(ZeitSpaltenText(Item(1), zsGesamtzeit), QStringLiteral("1 h 30 min"));
    // A quantity of 0 has no hours, whatever its minutes.
    EXPECT_EQ(ZeitSpaltenText(Item(2), zsGesamtzeit), QStringLiteral("0 h 00 min"));
    EXPECT_EQ(ZeitSpaltenText(Item(3), zsBezeichnung), QStringLiteral("Summe Dachdeckungsarbeiten"));
    EXPECT_EQ(ZeitSpaltenText(Item(3), zsGesamtzeit), QStringLiteral("1 h 30 min"));
    EXPECT_TRUE(IstZeitLeerzeile(Item(4)));
    EXPECT_EQ(ZeitSpaltenText(Item(5), zsBezeichnung), QStringLiteral("Summe Projekt"));
    EXPECT_EQ(ZeitSpaltenText(Item(5), zsGesamtzeit), QStringLiteral("1 h 30 min"));
    EXPECT_FALSE(ZeitZeileFett(Item(1)));
    EXPECT_TRUE(ZeitZeileFett(Item(3)));
    // Header and spacer rows are never edited; sums only in their total.
    EXPECT_FALSE(ZeitSpalteEditierbar(Item(0), zsGesamtzeit));
    EXPECT_FALSE(ZeitSpalteEditierbar(Item(4), zsGesamtzeit));
    EXPECT_FALSE(ZeitSpalteEditierbar(Item(3), zsZeitProEinheit));
    EXPECT_TRUE(ZeitSpalteEditierbar(Item(3), zsGesamtzeit));
    EXPECT_TRUE(ZeitSpalteEditierbar(Item(1), zsZeitProEinheit));

    liste.Aufbauen(&projekt, false);
    EXPECT_EQ(ZeitSpaltenText(Item(1), zsZeitProEinheit), QStringLiteral("2,000"));
}

TEST_F(ZeitenFixture, ATypedTimeIsManualAndMovesTheSums)
{
    TVubPosition& a = Position(QStringLiteral("Lattung"), 10);
    Zeile(a, QStringLiteral("min (b)"), 6);
    liste.Aufbauen(&projekt, true);
    // 12 minutes for each of 10 units are 120 minutes. The title's sum in row 2 and the project's
    // sum in row 4 follow at once, without another Aufbauen.
    ZeitNeuerText(Item(1), zsZeitProEinheit, QStringLiteral("12"));
    EXPECT_EQ(Item(1).Quelle, TTimeItem::quelleHand);
    EXPECT_EQ(ZeitSpaltenText(Item(1), zsGesamtzeit), QStringLiteral("2 h 00 min"));
    EXPECT_EQ(ZeitSpaltenText(Item(2), zsGesamtzeit), QStringLiteral("2 h 00 min"));
    EXPECT_EQ(ZeitSpaltenText(Item(4), zsGesamtzeit), QStringLiteral("2 h 00 min"));
    // Hours and minutes with the letter H; the title's total spreads over its rows.
    ZeitNeuerText(Item(2), zsGesamtzeit, QStringLiteral("3H0"));
    // 180 minutes over a quantity of 10 are 18 minutes a unit.
    EXPECT_NEAR(Item(1).Minuten, 18, 1e-9);
    EXPECT_EQ(ZeitSpaltenText(Item(4), zsGesamtzeit), QStringLiteral("3 h 00 min"));
}

TEST_F(ZeitenFixture, LampsAndTheirClicks)
{
    TVubPosition& a = Position(QStringLiteral("Lattung"), 10);
    Zeile(a, QStringLiteral("min (b)"), 6);
    // A saved time of 0 counts as none.
    GespeicherteZeiten->AddOrUpdate(new TVubLstKalkSave(QString(), kLeistung, QString(), 0, 4));
    liste.Aufbauen(&projekt, true);
    EXPECT_EQ(Item(1).Minuten, 6);
    // The images stand for calculated, saved and manual time, in this order. As the checks below
    // show, 6 marks a source without a value, 1, 3 and 5 the lit one, and 2 and 4 one that is not
    // lit.
    EXPECT_EQ(ZeitLampenBilder(Item(1), true), (std::array<int, 3>{1, 6, 4}));
    // Workshop: nothing calculated, the saved 4 minutes are lit.
    liste.Aufbauen(&projekt, false);
    EXPECT_EQ(Item(1).Minuten, 4);
    EXPECT_EQ(ZeitLampenBilder(Item(1), false), (std::array<int, 3>{6, 3, 4}));
    // The first third has nothing calculated: nothing changes.
    ZeitLampeKlick(Item(1), false, 5, 48);
    EXPECT_EQ(Item(1).Quelle, TTimeItem::quelleGrundzeit);
    // With a width of 48 each lamp takes 16: 40 falls on the third, the manual one, and 20 further
    // down on the second, the saved one.
    ZeitLampeKlick(Item(1), false, 40, 48);
    EXPECT_EQ(Item(1).Quelle, TTimeItem::quelleHand);
    // The click writes the source to the position straight away, before any ZeitenUebernehmen.
    EXPECT_EQ(a.WerkstattzeitQuelle, TTimeItem::quelleHand);
    EXPECT_EQ(ZeitLampenBilder(Item(1), false), (std::array<int, 3>{6, 2, 5}));
    ZeitLampeKlick(Item(1), false, 20, 48);
    EXPECT_EQ(Item(1).Quelle, TTimeItem::quelleGrundzeit);
    EXPECT_EQ(Item(1).Minuten, 4);
    // A position whose source is manual shows the manual lamp on the next filling.
    a.SetBaustellenzeitQuelle(TTimeItem::quelleHand);
    liste.Aufbauen(&projekt, true);
    EXPECT_EQ(Item(1).Quelle, TTimeItem::quelleHand);
}

TEST_F(ZeitenFixture, ManualMinutesWithoutTimeLinesAddOneBaseLine)
{
    // The only line counts pieces, so there is no time line that could be scaled to the typed 15
    // minutes.
    TVubPosition& a = Position(QStringLiteral("Kehle"), 4);
    Zeile(a, QStringLiteral("Stk"), 2);
    TVubPosition& b = Position(QStringLiteral("Anschluss"), 2);
    liste.Aufbauen(&projekt, true);
    ZeitNeuerText(Item(1), zsZeitProEinheit, QStringLiteral("15"));
    ZeitNeuerText(Item(2), zsZeitProEinheit, QStringLiteral("0"));
    ZeitenUebernehmen(projekt, liste);

    ASSERT_EQ(a.Count(), 2);
    EXPECT_EQ(a.Zeile(1)->Name, QStringLiteral("Baustellenzeit Basis"));
    EXPECT_EQ(a.Zeile(1)->Mengeneinheit, QStringLiteral("Min (B)"));
    EXPECT_EQ(a.Zeile(1)->Menge, 15);
    EXPECT_EQ(a.Zeile(1)->Preisbasis, 1);
    EXPECT_EQ(a.Baustellenzeit, 15);
    EXPECT_EQ(a.BaustellenzeitQuelle, TTimeItem::quelleHand);
    // 0 manual minutes add nothing.
    EXPECT_EQ(b.Count(), 0);
    ASSERT_NE(GespeicherteZeiten->Find(kLeistung), nullptr);

    const TVerwendungJson q = Queue();
    // Both typed rows leave a record, the 0 minutes too, although they add no calculation line.
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0]["art"], "zeit");
    EXPECT_EQ(q[0]["wert"], 15.0);
    EXPECT_TRUE(QFile::exists(VerwendungCacheDatei()));
}

TEST_F(ZeitenFixture, ApplyingScalesTheTimeLinesOnceAndReachesTheSinglePositions)
{
    TVubPosition& a = Position(QStringLiteral("Lattung"), 10);
    // The row starts with 6 + 2 = 8 minutes, as the case of the unit does not matter. Typing 16
    // gives the ratio 16 / 8 = 2, so 6 becomes 12 and 2 becomes 4, while the "Stk" line keeps its
    // 3.
    TVubProjektKalkulation* z1 = Zeile(a, QStringLiteral("min (b)"), 6);
    TVubProjektKalkulation* z2 = Zeile(a, QStringLiteral("MIN (B)"), 2);
    TVubProjektKalkulation* stk = Zeile(a, QStringLiteral("Stk"), 3);
    TVubPosition einzel;
    Zeile(einzel, QStringLiteral("min (b)"), 8);
    a.GetEinzelpositionen().append(&einzel);
    liste.Aufbauen(&projekt, true);
    ZeitNeuerText(Item(1), zsZeitProEinheit, QStringLiteral("16"));
    ZeitenUebernehmen(projekt, liste);
    EXPECT_DOUBLE_EQ(z1->Menge, 12);
    EXPECT_DOUBLE_EQ(z2->Menge, 4);
    EXPECT_DOUBLE_EQ(stk->Menge, 3);
    EXPECT_DOUBLE_EQ(einzel.Zeile(0)->Menge, 16);
    // The same values once more: ratio 1.
    ZeitenUebernehmen(projekt, liste);
    // The lines now add up to the 16 in the row, so the ratio is 16 / 16. Scaling from the old 8
    // again would give 24 and 8.
    EXPECT_DOUBLE_EQ(z1->Menge, 12);
    EXPECT_DOUBLE_EQ(z2->Menge, 4);
    // The list holds plain pointers. einzel ends with this function while a lives on in the
    // fixture's project, so the address has to leave the list first.
    a.GetEinzelpositionen().clear();
}

// A position of quantity 0 kept for its price (a scaffold) keeps its
// labour when the times of another position are taken over.
TEST_F(ZeitenFixture, TakingOverAnotherTimeKeepsTheLabourOfAPositionOfQuantityZero)
{
    // The LV's rows are built from the project's groups in this test, so the fixture's title goes
    // first; titel and Position() are not used after this.
    projekt.LVTitel->FreeChildren();
    auto* gruppe = new TVubTitel;
    gruppe->SetName(QStringLiteral("Dachdeckungsarbeiten"));
    projekt.Positionsgruppen->Add(gruppe);
    // Makes a position whose price reads as its minutes: at 60 an hour and with the surcharges at
    // 0, 6 minutes cost 6. Each gets an id of its own, so a time saved for one cannot reach the
    // other.
    const auto neu = [&](const char* name, double menge, double minuten) {
        auto* p = new TVubPosition;
        p->Name = QString::fromUtf8(name);
        p->Menge = menge;
        p->Mengeneinheit = QStringLiteral("m2");
        p->LeistungGUID = QUuid::createUuid();
        p->dlohn = 60; // one euro a minute
        p->lohnkb = p->GemeinB = p->GewinnB = 0;
        Zeile(*p, QStringLiteral("min (b)"), minuten);
        p->CalcVKPreis();
        gruppe->Add(p);
        return p;
    };
    TVubPosition* lattung = neu("Lattung", 10, 6);
    TVubPosition* geruest = neu("Gerüst", 0, 18.17);
    // Builds the LV's positions from the groups, so it has to follow the adding of both and come
    // before the filling.
    projekt.BuildLVTitel();
    liste.Aufbauen(&projekt, true);
    // The row belongs to the LV's position, not to lattung itself; the typed time must travel from
    // there to the single position.
    ASSERT_EQ(ZeitPosition(Item(1)), projekt.LVTitel->Items(0)->Items(0));
    EXPECT_EQ(ZeitSpaltenText(Item(2), zsZeitProEinheit), QStringLiteral("18,170"));
    // Only the first row is typed: 6 minutes become 8, and the price with them. The scaffold must
    // keep its 18.17 a unit, although its total time is 0 for want of a quantity.
    ZeitNeuerText(Item(1), zsZeitProEinheit, QStringLiteral("8"));
    ZeitenUebernehmen(projekt, liste);
    EXPECT_DOUBLE_EQ(lattung->VKPreis, 8);
    EXPECT_DOUBLE_EQ(geruest->SumBaustellenzeit(), 18.17);
    EXPECT_DOUBLE_EQ(geruest->VKPreis, 18.17);
    // The LV's rows charge what their singles do.
    EXPECT_DOUBLE_EQ(ZeitPosition(Item(1))->VKPreis, 8);
    EXPECT_DOUBLE_EQ(ZeitPosition(Item(2))->VKPreis, 18.17);
}

// One typed time is one record of the usage history: a row stands for the
// single positions of its summary, and taking it over again unchanged is
// no new edit.
TEST_F(ZeitenFixture, OneEditOfASummaryIsOneRecord)
{
    TVubPosition& summe = Position(QStringLiteral("Dachfanggerüst"), 60);
    Zeile(summe, QStringLiteral("min (b)"), 4);
    // Owns the single positions; the summary's list gets plain pointers to them.
    std::vector<std::unique_ptr<TVubPosition>> einzelne;
    for (int i = 0; i < 6; ++i) {
        einzelne.push_back(std::make_unique<TVubPosition>());
        einzelne.back()->LeistungGUID = kLeistung;
        Zeile(*einzelne.back(), QStringLiteral("min (b)"), 4);
        summe.GetEinzelpositionen().append(einzelne.back().get());
    }
    liste.Aufbauen(&projekt, true);
    ZeitNeuerText(Item(1), zsZeitProEinheit, QStringLiteral("5"));
    ZeitenUebernehmen(projekt, liste);
    ASSERT_EQ(Queue().size(), 1u);
    EXPECT_EQ(Queue()[0]["wert"], 5.0);
    ZeitenUebernehmen(projekt, liste);
    // The typed time is still in the row but equals what was taken over last, so no second record
    // follows.
    EXPECT_EQ(Queue().size(), 1u);
    ZeitNeuerText(Item(1), zsZeitProEinheit, QStringLiteral("6"));
    ZeitenUebernehmen(projekt, liste);
    ASSERT_EQ(Queue().size(), 2u);
    EXPECT_EQ(Queue()[1]["wert"], 6.0);
    // Empties the list before einzelne deletes the positions; summe outlives this function.
    summe.GetEinzelpositionen().clear();
}

TEST(Katalogliste, ListRulesAndHint)
{
    // Column 2 drops the marks in braces, column 1 shows the text as it stands.
    EXPECT_EQ(KatalogSpaltenText(QStringLiteral("Ziegel {F}rot{G} Biber"), 2), QStringLiteral("Ziegel rot Biber"));
    EXPECT_EQ(KatalogSpaltenText(QStringLiteral("Ziegel {F}rot"), 1), QStringLiteral("Ziegel {F}rot"));
    // Column 4 compares as numbers, so 9 comes before 10; column 3 compares as text, where "9"
    // comes after the "1" of "10".
    EXPECT_LT(KatalogVergleich(QStringLiteral("9"), QStringLiteral("10"), 4), 0);
    EXPECT_GT(KatalogVergleich(QStringLiteral("9"), QStringLiteral("10"), 3), 0);
    EXPECT_EQ(KatalogVergleich(QStringLiteral("abc"), QStringLiteral("ABC"), 1), 0);

    // A name in braces takes the text up to the next "{" as its value. Blanks, the control
    // character and the tab around the values are cut off.
    EXPECT_EQ(KatalogHinweis(QStringLiteral("Biber"), QStringLiteral("{Farbe} rot \x01{Form}\tBogen ")),
              QStringLiteral("Artikel: Biber\r\n\r\nFarbe: rot\r\nForm: Bogen\r\n"));
    // A "}" before the next "{" ends the reading.
    EXPECT_EQ(KatalogHinweis(QStringLiteral("x"), QStringLiteral("a}{b}c")), QStringLiteral("Artikel: x\r\n\r\n"));
    QString viele;
    for (int i = 1; i <= 31; ++i)
        viele += QStringLiteral("{k%1}v%1").arg(i);
    const QStringList zeilen = KatalogHinweis(QStringLiteral("x"), viele).split(QStringLiteral("\r\n"));
    // The article, an empty line, 30 parts and the end of the last line.
    ASSERT_EQ(zeilen.size(), 2 + 30 + 1);
    // Two lines stand before the parts, so index 31 holds the thirtieth part; the thirty-first is
    // dropped.
    EXPECT_EQ(zeilen[2 + 29], QStringLiteral("k30: v30"));
}

TEST(Katalogliste, NodeOrderAndMakerLinks)
{
    TGroupNavigationObject g1, g2;
    TVubLeistung zink, anschluss;
    zink.Name = QStringLiteral("Zinkblech");
    anschluss.Name = QStringLiteral("anschluss");
    TLeistungNavigationObject l1, l2;
    l1.SetLeistung(&zink);
    l2.SetLeistung(&anschluss);
    // A group comes before a service whatever their positions, here 5 against 0. Two groups go by
    // position, 5 after 1.
    EXPECT_LT(KatalogKnotenVergleich(&g1, 5, &l1, 0, false), 0);
    EXPECT_GT(KatalogKnotenVergleich(&l1, 0, &g1, 5, false), 0);
    EXPECT_GT(KatalogKnotenVergleich(&g1, 5, &g2, 1, false), 0);
    // With false the names decide without regard to case: "Zinkblech" comes after "anschluss",
    // though a capital Z has the lower character code. With true the positions 0 and 1 decide.
    EXPECT_GT(KatalogKnotenVergleich(&l1, 0, &l2, 1, false), 0);
    EXPECT_LT(KatalogKnotenVergleich(&l1, 0, &l2, 1, true), 0);

    TVubPosition p;
    EXPECT_TRUE(ErsterHerstellerLink(p, false).isEmpty());
    Zeile(p, QStringLiteral("Stk"), 1);
    auto* pdf = Zeile(p, QStringLiteral("Stk"), 1);
    pdf->URL = QStringLiteral("https://hersteller.example/blatt.PDF");
    auto* web = Zeile(p, QStringLiteral("Stk"), 1);
    web->URL = QStringLiteral("www.hersteller.example/ziegel");
    // The line without a URL is passed over. With false the PDF is skipped although it stands
    // before the web page; with true it is the one wanted, and its ending counts in capitals too.
    EXPECT_EQ(ErsterHerstellerLink(p, false), QStringLiteral("www.hersteller.example/ziegel"));
    EXPECT_EQ(ErsterHerstellerLink(p, true), QStringLiteral("https://hersteller.example/blatt.PDF"));
}
