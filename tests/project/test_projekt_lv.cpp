// The project's LV: summary positions of equal single positions, the merge
// by pitch, the article list with saved prices, the covering layer, hints.
#include "ProjektTestSupport.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "datapool/vubTypes.h"
#include "cad/Dachpunkt.h"
#include "cad/Kante.h"
#include "project/Projekt.h"

#include <array>

using namespace projekttest;

namespace {

// ErzeugeGespeicherteKalkulation and the saved price test fill GespeichertePreise, which is not a
// member of the TProjekt each test builds. It is dropped after every test, before the base class
// tears down, so that a price saved under an id such as 77 cannot reach the article list of a
// later test.
class ProjektLV : public ProjektFixture {
protected:
    void TearDown() override
    {
        GespeichertePreise.reset();
        ProjektFixture::TearDown();
    }
};

// Menge is the quantity for one unit of the position: 2 in a position of 10 makes 20. Preisbasis 1
// lets preis stand for a single unit, and verschnitt is a percentage, so 10 turns a quantity of 20
// into 22. The caller hands the new part on to Pos.
TVubProjektKalkulation* Teil(const char* nummer, double menge, double preis = 10, const char* name = "Ziegel",
                             const char* einheit = "Stk", double verschnitt = 0)
{
    auto* t = new TVubProjektKalkulation;
    t->Artikelnummer = QString::fromUtf8(nummer);
    t->Name = QString::fromUtf8(name);
    t->Mengeneinheit = QString::fromUtf8(einheit);
    t->Menge = menge;
    t->Preis = preis;
    t->Preisbasis = 1;
    t->Verschnit = verschnitt;
    return t;
}

// Name, Kurztext, Langtext and Ausfuehrungen are the same in every position built here, so two of
// them count as equal until a test changes a field or passes another einheit. VKPreis is not set;
// tests that depend on it assign it afterwards.
TVubPosition* Pos(double menge, std::initializer_list<TVubProjektKalkulation*> teile, const char* einheit = "m²")
{
    auto* p = new TVubPosition;
    p->Name = QStringLiteral("Biberdeckung");
    p->Mengeneinheit = QString::fromUtf8(einheit);
    p->Kurztext = QStringLiteral("4711");
    p->Langtext = {QStringLiteral("Zeile")};
    p->Ausfuehrungen = {QStringLiteral("Farbe=rot")};
    p->Menge = menge;
    for (auto* t : teile)
        p->Add(t);
    return p;
}

// Returns the group so that a test can pass an empty list and add positions later, as long as it
// does so before BuildLVTitel.
TVubContainer* Gruppe(TProjekt& projekt, std::initializer_list<TVubPosition*> positionen)
{
    auto* g = new TVubContainer;
    for (auto* p : positionen)
        g->Add(p);
    projekt.Positionsgruppen->Add(g);
    return g;
}

// Valid only after BuildLVTitel has filled LVTitel. The result is null if the item is not a
// TVubPosition.
TVubPosition* Summe(TProjekt& projekt, int titel, int index)
{
    return dynamic_cast<TVubPosition*>(projekt.LVTitel->Items(titel)->Items(index));
}

} // namespace

TEST_F(ProjektLV, EqualPositionsBecomeOneSummaryWithWeightedParts)
{
    TProjekt projekt;
    auto* a = Pos(10, {Teil("A", 2), Teil("B", 1)});
    auto* b = Pos(30, {Teil("A", 4), Teil("B", 1)});
    b->Langtext = {QStringLiteral("Zei"), QStringLiteral("le")}; // line breaks aside equal
    auto* anders = Pos(5, {Teil("A", 1), Teil("B", 1)}, "m² ");  // a trailing blank
    Gruppe(projekt, {a, b, anders});
    // The second round builds again on the same project. One title with two summaries must come
    // out both times, so a rebuild may neither append to the old titles nor count the old
    // summaries as singles.
    for (int lauf = 0; lauf < 2; ++lauf) {
        projekt.BuildLVTitel();
        ASSERT_EQ(projekt.LVTitel->Count(), 1);
        ASSERT_EQ(projekt.LVTitel->Items(0)->Count(), 2);
        TVubPosition* s = Summe(projekt, 0, 0);
        EXPECT_EQ(s->Menge, 40.0);
        // Parts are averaged by the quantity of their position: (20 + 120) / 40 = 3.5 for A, and
        // (10 + 30) / 40 = 1 for B.
        EXPECT_DOUBLE_EQ(s->Zeile(0)->Menge, (2 * 10 + 4 * 30) / 40.0);
        EXPECT_DOUBLE_EQ(s->Zeile(1)->Menge, 1.0);
        // The comparison is by pointer and in order: the summary refers to the very positions in
        // the group, not to copies.
        EXPECT_EQ(s->GetEinzelpositionen(), (QList<TVubPosition*>{a, b}));
        EXPECT_EQ(Summe(projekt, 0, 1)->GetEinzelpositionen(), (QList<TVubPosition*>{anders}));
    }
    // The single positions keep their own parts.
    EXPECT_EQ(a->Zeile(0)->Menge, 2.0);
}

TEST_F(ProjektLV, ASummaryOfQuantityZeroKeepsFinitePartQuantities)
{
    TProjekt projekt;
    // Weighting by quantity would divide 2 * 0 + 3 * 0 by 0 and give NaN, which would then spread
    // into every sum built on it.
    Gruppe(projekt, {Pos(0, {Teil("A", 2)}), Pos(0, {Teil("A", 3)})});
    projekt.BuildLVTitel();
    TVubPosition* s = Summe(projekt, 0, 0);
    EXPECT_EQ(s->Menge, 0.0);
    EXPECT_TRUE(std::isfinite(s->Zeile(0)->Menge));
}

// Faces with cut-outs are priced on their net material, so equal positions
// differ in price: the summary charges what its singles add up to, divided
// by its quantity, whatever the order of the faces.
TEST_F(ProjektLV, ASummaryChargesTheSumOfItsSinglesWhateverTheirOrder)
{
    const struct {
        double menge, vk;
    } flaechen[] = {{80.25, 64.5766}, {82.285, 64.4870}, {80.25, 64.8561}};
    // The expected price is 15693.287 / 242.785, about 64.6386. The plain mean of the three prices
    // would be 64.6399, which the tolerance of 1e-4 below still tells apart.
    const double gesamt = 80.25 * 64.5766 + 82.285 * 64.4870 + 80.25 * 64.8561;
    // The three rotations put each face first once, so a summary that simply took over the price
    // of its first single would fail.
    for (const std::array<int, 3> reihe : {std::array{0, 1, 2}, std::array{1, 2, 0}, std::array{2, 0, 1}}) {
        SCOPED_TRACE(reihe[0]);
        TProjekt projekt;
        auto* g = Gruppe(projekt, {});
        for (int i : reihe) {
            // All three positions hold the same part at the same price; only their quantity and
            // the VKPreis set next differ. The summary price therefore has to come from VKPreis
            // and not from the parts.
            TVubPosition* p = Pos(flaechen[i].menge, {Teil("A", 10, 1.2)});
            p->VKPreis = flaechen[i].vk;
            g->Add(p);
        }
        projekt.BuildLVTitel();
        ASSERT_EQ(projekt.LVTitel->Items(0)->Count(), 1);
        TVubPosition* s = Summe(projekt, 0, 0);
        EXPECT_DOUBLE_EQ(s->Menge, 242.785);
        EXPECT_NEAR(s->VKPreis, gesamt / 242.785, 1e-9);
        EXPECT_NEAR(s->VKPreis, 64.6386, 1e-4);
    }
}

// A position of quantity 0 (a scaffold kept for its price) keeps its
// parts and its price in the summary: nothing to weigh them with.
TEST_F(ProjektLV, ASummaryOfQuantityZeroShowsItsSinglesPartsAndPrice)
{
    TProjekt projekt;
    auto* a = Pos(0, {Teil("A", 2), Teil("min", 20, 0, "Gerüst", "min (b)")});
    auto* b = Pos(0, {Teil("A", 3), Teil("min", 30, 0, "Gerüst", "min (b)")});
    a->VKPreis = 18.17;
    b->VKPreis = 20.17;
    Gruppe(projekt, {a, b});
    projekt.BuildLVTitel();
    TVubPosition* s = Summe(projekt, 0, 0);
    EXPECT_EQ(s->Menge, 0.0);
    // With a total quantity of 0 the plain mean takes the place of the weighted one: (2 + 3) / 2 =
    // 2.5 here, and (18.17 + 20.17) / 2 = 19.17 for the price.
    EXPECT_DOUBLE_EQ(s->Zeile(0)->Menge, 2.5);
    // Only the part measured in "min (b)" enters the site time: (20 + 30) / 2 = 25, without the
    // 2.5 of article A.
    EXPECT_DOUBLE_EQ(s->SumBaustellenzeit(), 25);
    EXPECT_DOUBLE_EQ(s->VKPreis, 19.17);
}

TEST_F(ProjektLV, PositionsOfEqualPitchMergeByThePoolRuleWithTheirSurplusParts)
{
    cadtest::FixtureProjekt fx;
    TProjekt& projekt = fx.projekt;
    auto* a = Pos(10, {Teil("A", 2)});
    auto* b = Pos(30, {Teil("X", 4), Teil("Y", 1)});
    // Unlike in the first test the two positions differ in their Ausfuehrungen and article
    // numbers. What they have in common is the Datenpool file and roof areas of the same pitch.
    b->Ausfuehrungen = {QStringLiteral("Farbe=blau")};
    for (TVubPosition* p : {a, b})
        p->Datenpool = QStringLiteral("/pools/Vudurereditest.pl2");
    a->SetCADObjekt(fx.links);
    b->SetCADObjekt(fx.rechts);
    // A precondition of the test: with different pitches the single summary expected below would
    // have no ground.
    ASSERT_TRUE(IsEqual(fx.links->Alpha, fx.rechts->Alpha));
    Gruppe(projekt, {a, b});
    projekt.BuildLVTitel();
    ASSERT_EQ(projekt.LVTitel->Items(0)->Count(), 1);
    TVubPosition* s = Summe(projekt, 0, 0);
    EXPECT_EQ(s->Menge, 40.0);
    ASSERT_EQ(s->Count(), 2);
    // Parts are paired by their row, not by article number: A with 2 and X with 4 share row 0 and
    // give 3.5. Y has no partner in the first position, so its row is 1 * 30 / 40 = 0.75.
    EXPECT_DOUBLE_EQ(s->Zeile(0)->Menge, (2 * 10 + 4 * 30) / 40.0);
    EXPECT_DOUBLE_EQ(s->Zeile(1)->Menge, 30.0 / 40.0);
    ASSERT_TRUE(s->Sammelobjekt);
    EXPECT_EQ(s->Sammelobjekt->Count(), 2);
    EXPECT_EQ(s->Sammelobjekt->Items(1), fx.rechts);
    // Freeing the titles leaves the model objects alone.
    projekt.LVTitel->FreeChildren();
    EXPECT_EQ(fx.dach->IndexOf(fx.rechts) >= 0, true);
    EXPECT_EQ(fx.rechts->Alpha, fx.links->Alpha);
}

TEST_F(ProjektLV, TheArticleListLeavesOutTimesAndSurchargesAndShowsSavedPrices)
{
    TProjekt projekt;
    // Time is recognised by its unit even in capitals, the surcharge by its name. The two articles
    // numbered A stay apart because their names differ.
    auto* p = Pos(10, {Teil("A", 2, 10), Teil("A", 1, 99, "Ziegel anders"), Teil("", 30, 0, "Lohn", "MIN (b)"),
                       Teil("M", 1, 5, "Mehrpreisposition Ortgang")});
    auto* q = Pos(20, {Teil("A", 1, 16, "Ziegel", "Stk", 10)});
    Gruppe(projekt, {p, q});
    ErzeugeGespeicherteKalkulation();
    auto liste = projekt.GetArtikelliste();
    ASSERT_EQ(liste->Count(), 2);
    auto* a = dynamic_cast<TArtikelItem*>(liste->Items(0));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Count(), 2);
    // The quantity includes waste: 20 + 20 * 1.1 = 42. Price and waste are averaged over the 40
    // without waste: (200 + 320) / 40 = 13, and 200 / 40 = 5 percent.
    EXPECT_DOUBLE_EQ(a->Menge, 2 * 10 + 1 * 20 * 1.1);
    EXPECT_DOUBLE_EQ(a->Preis, (2 * 10 * 10 + 1 * 16 * 20) / 40.0);
    EXPECT_DOUBLE_EQ(a->Verschnit, (1 * 10 * 20) / 40.0);
    EXPECT_EQ(dynamic_cast<TArtikelItem*>(liste->Items(1))->Name, QStringLiteral("Ziegel anders"));

    // SourceID links the part to the saved price. Only the part in p gets the id here, yet the
    // price 12.5 applies to the whole article; the calculated 13 remains readable in SummePreis.
    p->Zeile(0)->SourceID = 77;
    GespeichertePreise->AddOrUpdate(new TVubArtikelSave(77, 12.5));
    liste = projekt.GetArtikelliste();
    // The item has to be fetched again, since the assignment released the list that the old
    // pointer led into.
    a = dynamic_cast<TArtikelItem*>(liste->Items(0));
    EXPECT_EQ(a->Preis, 12.5);
    EXPECT_DOUBLE_EQ(a->SummePreis, 13.0);
    EXPECT_EQ(a->Zusatzwert, 1);
    liste.reset();
    EXPECT_EQ(p->Zeile(0)->Menge, 2.0); // the parts stay with their positions
}

TEST_F(ProjektLV, AnArticleOfPositionsWithoutQuantityKeepsItsLinePrice)
{
    TProjekt projekt;
    auto* p = Pos(0, {Teil("A", 1, 9.8, "Fanggerüst", "m")});
    auto* q = Pos(0, {Teil("A", 1, 10.2, "Fanggerüst", "m")});
    Gruppe(projekt, {p, q});
    ErzeugeGespeicherteKalkulation();
    auto liste = projekt.GetArtikelliste();
    ASSERT_EQ(liste->Count(), 1);
    auto* a = dynamic_cast<TArtikelItem*>(liste->Items(0));
    ASSERT_TRUE(a);
    EXPECT_DOUBLE_EQ(a->Menge, 0);
    // No quantity to weigh with, so the plain mean counts: (9.8 + 10.2) / 2 = 10.
    EXPECT_DOUBLE_EQ(a->Preis, 10.0);
}

// The sample parts pool lies in the covering's folder; the covering stays
// the tiles whichever of the two comes last.
TEST_F(ProjektLV, TheCoveringLayerIsTheOneThatCoversNotTheRoofSystemParts)
{
    Datenpool.Basisverzeichnis = QStringLiteral("/daten/");
    const QString ziegel = QStringLiteral("/daten/Eindeckung/Tondachziegel.pl2");
    const QString teile = QStringLiteral("/daten/Eindeckung/dachsystemteile.pl2");
    const QString teileGross = QStringLiteral("/daten/Eindeckung/Dachsystemteile.PL2");
    const QString daemmung = QStringLiteral("/daten/Daemmung/Wolle.pl2");
    struct Fall {
        const char* name;
        QStringList schichten;
        int eindeckung; // index in the build-up, -1 none
    };
    // The third case needs two rules at once: the parts file is recognised whatever its capitals,
    // and the insulation, though last, lies outside the covering folder. That leaves index 0.
    for (const Fall& f : {Fall{"tiles, then the parts", {ziegel, teile}, 0},
                          Fall{"the parts, then the tiles", {teile, ziegel}, 1},
                          Fall{"the parts in capitals after the tiles", {ziegel, teileGross, daemmung}, 0},
                          Fall{"only the parts", {teile}, -1}}) {
        SCOPED_TRACE(f.name);
        TProjekt projekt;
        QList<TVubSchicht*> schichten;
        for (const QString& datei : f.schichten) {
            auto* s = new TVubSchicht;
            s->SetSchichtDatei(datei);
            projekt.NeueindeckungSchichten->Add(s);
            schichten << s;
        }
        EXPECT_EQ(projekt.GetEindeckungsSchicht(), f.eindeckung < 0 ? nullptr : schichten[f.eindeckung]);
    }
}

TEST_F(ProjektLV, CoveringLayerHintAndModifiedMarks)
{
    TProjekt projekt;
    EXPECT_EQ(projekt.GetEindeckungsSchicht(), nullptr);
    Datenpool.Basisverzeichnis = QStringLiteral("/daten/");
    auto* eindeckung = new TVubSchicht;
    eindeckung->SetSchichtDatei(QStringLiteral("/daten/Eindeckung/Ziegel.pl2"));
    auto* spaeter = new TVubSchicht;
    // The folder is written in lower case and still counts as the covering folder. As the later of
    // two coverings this layer wins, while the insulation added after it is passed over.
    spaeter->SetSchichtDatei(QStringLiteral("/daten/eindeckung/Blech.pl2"));
    auto* daemmung = new TVubSchicht;
    daemmung->SetSchichtDatei(QStringLiteral("/daten/Daemmung/Wolle.pl2"));
    projekt.NeueindeckungSchichten->Add(eindeckung);
    projekt.NeueindeckungSchichten->Add(spaeter);
    projekt.NeueindeckungSchichten->Add(daemmung);
    EXPECT_EQ(projekt.GetEindeckungsSchicht(), spaeter);

    projekt.Name = QStringLiteral("Haus Berg");
    const struct {
        int level;
        const char* text;
    } cases[] = {{-1, "Projekt"}, {0, "Projekt"}, {1, "Haus Berg"}, {2, "unverändert"}};
    for (const auto& c : cases) {
        // The text is filled beforehand because level 2 must leave it untouched; an empty start
        // could not show that.
        QString text = QStringLiteral("unverändert");
        projekt.GetHint(text, c.level, false);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.level;
    }
    projekt.Hilfspunkte->SetModified(true);
    projekt.TypKanten->SetModified(true);
    projekt.TypPunkte->SetModified(true);
    projekt.ResetModified();
    EXPECT_FALSE(projekt.Hilfspunkte->IsModified());
    EXPECT_FALSE(projekt.TypKanten->IsModified());
    EXPECT_FALSE(projekt.TypPunkte->IsModified());
    // Datenpool is shared between tests, so the base folder is taken back here.
    Datenpool.Basisverzeichnis.clear();
}
