// The position tree's menu, the article list's order and selection rules,
// the light gauges' per cent, and the standard combinations page's model.
#include "PlanerTestSupport.h"

#include "building/Dachfenster.h"
#include "cad/Flaeche.h"
#include "planner/Fensteranordnung.h"
#include "planner/OrviaArtikelliste.h"
#include "planner/OrviaStandardkombi.h"


namespace {

using planertest::Artikel;
using namespace orviaartikelliste;

// Both windows are built by hand with round light values, so sums can be worked out exactly. The
// position list mixes proposals and single windows, and the helpers here tell the two apart.
class Artikelliste : public planertest::ModellFixture {
protected:
    void SetUp() override
    {
        ModellFixture::SetUp();
        m04.reset(Artikel<TOrviaFenster>(QStringLiteral("QGL"), QStringLiteral("M04"), QStringLiteral("QGL M04 0312")));
        // Index 11 is the light value that SummeLichtflaeche adds up. With 0.5 here and 1.0 for
        // S08, a wrong factor or a mixed-up window shows in the sum.
        m04->GetTechDaten().Werte[11] = 0.5;
        s08.reset(Artikel<TOrviaFenster>(QStringLiteral("QGL"), QStringLiteral("S08"), QStringLiteral("QGL S08 0312")));
        s08->GetTechDaten().Werte[11] = 1.0;
    }
    int vorschlaege() const
    {
        return int(std::count_if(modell->Positionen.begin(), modell->Positionen.end(),
                                 [](const TAnordnung::TPosten& p) { return p.Vorschlag; }));
    }
    // Relies on each entry being either a proposal or a window, so what is not a proposal counts
    // as a window.
    int fenster() const { return int(modell->Positionen.size()) - vorschlaege(); }
    // Proposals stand ahead of the windows, so index 0 is usually not a window and the first one
    // has to be searched for. Without a window the result is -1.
    int ersterFenster() const
    {
        for (size_t i = 0; i < modell->Positionen.size(); ++i)
            if (modell->Positionen[i].Fenster)
                return int(i);
        return -1;
    }
    // Hides the base class's setze and returns the article item belonging to the placed window,
    // because the list functions under test work on items.
    TSelItem* setze(TOrviaFenster* w, double x, double y) { return ModellFixture::setze(w, x, y)->PlanerPosition; }
    std::unique_ptr<TOrviaFenster> m04, s08;
};

TEST_F(Artikelliste, OneUnplacedWindowGivesNoProposalAndDeletingTheLastWindowTakesEveryProposal)
{
    modell->GewaehlteFensterPlatzieren(m04.get(), 1);
    EXPECT_EQ(vorschlaege(), 0);
    EXPECT_EQ(fenster(), 1);
    // Positions and items are both emptied, so the second half counts only what three fresh
    // windows produce.
    modell->LeerePositionen();
    modell->Artikel.clear();

    modell->GewaehlteFensterPlatzieren(m04.get(), 3);
    ASSERT_GT(vorschlaege(), 0);
    // Two left: the three-window proposals go, the two-window ones stay.
    ASSERT_TRUE(modell->LoeschePosition(ersterFenster()));
    EXPECT_EQ(fenster(), 2);
    for (const auto& p : modell->Positionen)
        if (p.Vorschlag) {
            // After one deletion two windows are left, so a proposal that still needs three could
            // no longer be carried out.
            EXPECT_LE(p.Vorschlag->Dachfensterliste->Count(), 2);
        }
    EXPECT_GT(vorschlaege(), 0);
    modell->LoeschePosition(ersterFenster());
    EXPECT_EQ(fenster(), 1);
    EXPECT_EQ(vorschlaege(), 0);
    modell->LoeschePosition(ersterFenster());
    EXPECT_TRUE(modell->Positionen.empty());
    // Deleting from an empty list must be refused with false and must not touch index 0.
    EXPECT_FALSE(modell->LoeschePosition(0));
}

TEST_F(Artikelliste, DeletingAWindowWhoseItemHasQuantityOneTakesTheItemAndAProposalOnlyItself)
{
    modell->GewaehlteFensterPlatzieren(m04.get(), 2);
    ASSERT_EQ(modell->Artikel.size(), 2u);
    // Makes sure index 0 really is a proposal, since the deletion below relies on it.
    ASSERT_EQ(modell->Positionen.front().Vorschlag != nullptr, true);
    const size_t vorher = modell->Positionen.size();
    modell->LoeschePosition(0); // a proposal
    EXPECT_EQ(modell->Positionen.size(), vorher - 1);
    EXPECT_EQ(modell->Artikel.size(), 2u);
    // Two windows came in as two items of quantity one, so deleting one window takes its item
    // along: 2 becomes 1.
    modell->LoeschePosition(ersterFenster());
    EXPECT_EQ(modell->Artikel.size(), 1u);
    // The window being moved must not stay pointed at once windows have been deleted.
    EXPECT_EQ(modell->BewegtesFenster, nullptr);
    modell->LoescheAllePositionen();
    EXPECT_TRUE(modell->Positionen.empty());
    EXPECT_TRUE(modell->Artikel.empty());
    EXPECT_EQ(modell->Ungesetzt().Count(), 0);
}

TEST_F(Artikelliste, ItemsSortByTheLowerLeftCornerOfTheirFirstWindowXThenY)
{
    TSelItem* rechts = setze(m04.get(), 5, 1);
    TSelItem* obenLinks = setze(m04.get(), 1, 3);
    TSelItem* untenLinks = setze(m04.get(), 1, 1);
    // Within Round4 the same X: Y decides.
    TSelItem* fastLinks = setze(m04.get(), 1.00001, 2);
    std::vector<TQivPersistent*> oben{rechts, obenLinks, untenLinks, fastLinks};
    SortiereArtikel(oben);
    // The three items at X 1 come first, ordered by Y as 1, 2, 3; the one at X 5 follows although
    // its Y is only 1. Comparing the raw X would put fastLinks behind obenLinks.
    EXPECT_EQ(oben, (std::vector<TQivPersistent*>{untenLinks, fastLinks, obenLinks, rechts}));
    // An item compared with itself must give 0, otherwise the comparison would not describe a
    // consistent order.
    EXPECT_EQ(SelTreeCompareNodes(untenLinks, untenLinks), 0);
    EXPECT_EQ(SelTreeCompareNodes(rechts, untenLinks), 1);
}

TEST_F(Artikelliste, SelectingOneOfTwoItemsOfTheSameWindowTakesBothAndOnlySameCombinationWhenAsked)
{
    TSelItem* a = setze(m04.get(), 1, 1);
    TSelItem* b = setze(m04.get(), 1.9, 1); // side by side: one combination
    TSelItem* c = setze(m04.get(), 6, 1);   // apart
    TSelItem* d = setze(s08.get(), 8, 1);   // another window
    const std::vector<TQivPersistent*> oben{a, b, c, d};
    // Without the combination limit c is taken too, although it stands apart. Only d stays out, as
    // it holds another window.
    EXPECT_EQ(GleicheAuswahl(oben, a, false), (std::vector<TQivPersistent*>{a, b, c}));
    EXPECT_EQ(GleicheAuswahl(oben, a, true), (std::vector<TQivPersistent*>{a, b}));
    // An item standing alone is a combination of its own, so it selects just itself.
    EXPECT_EQ(GleicheAuswahl(oben, c, true), (std::vector<TQivPersistent*>{c}));
    // The solar choice must agree as well.
    c->MitSolar = true;
    // Window and size of c still match, but its differing solar flag alone takes it out.
    EXPECT_EQ(GleicheAuswahl(oben, a, false), (std::vector<TQivPersistent*>{a, b}));
    // Accessories: the same article anywhere.
    auto* s1 = new TSel2Item(m04.get());
    auto* s2 = new TSel2Item(m04.get());
    a->Add(s1);
    d->Add(s2);
    // s1 hangs below a and s2 below d, whose windows differ. For accessories only the article
    // counts, not the window item above them.
    EXPECT_EQ(GleicheAuswahl(oben, s1, false), (std::vector<TQivPersistent*>{s1, s2}));
    EXPECT_EQ(GleicheAuswahl(oben, s1, true), (std::vector<TQivPersistent*>{s1}));
    // Leads from a nested accessory up to the top-level item that contains it.
    EXPECT_EQ(ObersterPosten(oben, s2), d);
}

TEST_F(Artikelliste, TheTextsTheLightSumAndThePerCentOfTheGauges)
{
    TSelItem* a = setze(m04.get(), 1, 1);
    a->Menge = 2.5;
    // Column 0 is the quantity with a decimal comma, column 1 the size, column 2 the article name.
    EXPECT_EQ(SelTreeGetText(*a, 0), QStringLiteral("2,5"));
    EXPECT_EQ(SelTreeGetText(*a, 1), QStringLiteral("M04"));
    EXPECT_EQ(SelTreeGetText(*a, 2), m04->Name);
    TSelItem* b = setze(s08.get(), 5, 1);
    // Each item's light is multiplied by its quantity: 2.5 * 0.5 + 1 * 1.0 = 2.25.
    EXPECT_DOUBLE_EQ(SummeLichtflaeche({a, b}), 2.5 * 0.5 + 1.0);
    struct Fall {
        double erreicht, noetig;
        int prozent;
    };
    // The per cent is not capped here: 5.4 of 3.6 gives 150. A need of zero or below gives 0, so
    // there is no division by it.
    for (const Fall& f : {Fall{1.8, 3.6, 50}, Fall{3.6, 3.6, 100}, Fall{5.4, 3.6, 150}, Fall{1.0, 0, 0},
                          Fall{1.0, -2, 0}, Fall{0, 3.6, 0}})
        EXPECT_EQ(Lichtprozent(f.erreicht, f.noetig), f.prozent) << f.erreicht << " / " << f.noetig;
}

// --- the standard combinations page ---

using namespace orviastandardkombi;

// The size used for new layouts is a global, so each test saves it, sets its own and puts it back
// for the tests that follow.
class Standardkombi : public planertest::PlanerFixture {
protected:
    void SetUp() override
    {
        PlanerFixture::SetUp();
        alt = StandardKombiGroesse;
        StandardKombiGroesse = 10; // "S08"
    }
    void TearDown() override
    {
        StandardKombiGroesse = alt;
        PlanerFixture::TearDown();
    }
    quint8 alt = 0;
};

TEST_F(Standardkombi, EveryLayoutSetsItsCellsAndAFourCassetteIsTwoByTwoFromColumnOneRowThree)
{
    // Layout 0 stands for no layout and yields no grid, so callers have to check for null.
    EXPECT_EQ(BaueLayout(0, 0, false), nullptr);
    // Expected window counts by layout number. Entry 0 only fills the place, as the loop starts at
    // 1.
    const int anzahl[] = {0, 2, 3, 4, 2, 3, 4, 6, 8, 12};
    for (int l = 1; l < 10; ++l) {
        auto k = BaueLayout(l, 0, false);
        ASSERT_TRUE(k) << l;
        EXPECT_EQ(k->Fensteranzahl(), anzahl[l]) << l;
    }
    auto k = BaueLayout(6, 1, true);
    for (int s = 1; s <= 3; ++s)
        for (int z = 1; z <= 5; ++z)
            EXPECT_EQ(k->Zelle(s, z) != nullptr, s <= 2 && (z == 3 || z == 4)) << s << "," << z;
    EXPECT_DOUBLE_EQ(k->Seitenabstand, 0.12);
    EXPECT_DOUBLE_EQ(k->Hoehenabstand, 0.25);
    // Adding beside it keeps the block.
    ASSERT_TRUE(FensterHinzufuegen(*k, 3, 3));
    EXPECT_EQ(k->Fensteranzahl(), 5);
    EXPECT_TRUE(k->Zelle(1, 3) && k->Zelle(2, 4));
}

TEST_F(Standardkombi, TheCellHintAndTheMenuWithAndWithoutAWindow)
{
    auto k = BaueLayout(1, 0, false);
    // Cell (1, 3) is the left one of two side by side, and its flashing type depends on that
    // place. The cell above or below it is empty and gives an empty hint.
    EXPECT_EQ(Zellhinweis(*k, 1, 3), QStringLiteral("Eindeckrahmen S08\nTyp 1-0"));
    EXPECT_TRUE(Zellhinweis(*k, 1, 4).isEmpty());
    const TZellmenue leer = Zellmenue(*k, 1, 4);
    EXPECT_FALSE(leer.Fenstertyp);
    EXPECT_FALSE(leer.Entfernen);
    const TZellmenue voll = Zellmenue(*k, 1, 3);
    EXPECT_TRUE(voll.Fenstertyp);
    EXPECT_TRUE(voll.Entfernen);
    EXPECT_FALSE(voll.Hinzufuegen);
    ASSERT_TRUE(FensterEntfernen(*k, 2, 3));
    EXPECT_EQ(k->Fensteranzahl(), 1);
    // The cell's box outlives its window and only loses the flashing, so Kasten can still be
    // dereferenced after a removal.
    EXPECT_EQ(k->Kasten(2, 3)->Rahmen, nullptr);
    // A second removal finds nothing and reports false.
    EXPECT_FALSE(FensterEntfernen(*k, 2, 3));
}

TEST_F(Standardkombi, M08ForACellSetsTheLengthOfItsRowAndTheWidthOfItsColumn)
{
    auto k = BaueLayout(6, 0, false); // 2 x 2
    const quint8 m08 = GroessennummerVonCode(QStringLiteral("M08"));
    const TGroessenwahl wahl = Fenstertypgroessen(*k, 1, 3);
    EXPECT_EQ(wahl.Aktuell, 10); // S08
    EXPECT_NE(std::find(wahl.Groessen.begin(), wahl.Groessen.end(), m08), wahl.Groessen.end());
    // Width belongs to the whole column and length to the whole row, so changing one cell also
    // resizes its neighbours. Cell (2, 4) shares neither with (1, 3) and must stay as it was.
    SetzeFenstertyp(*k, 1, 3, m08);
    const TFenstergroesse& g = Fenstergroessen[m08];
    EXPECT_NEAR(k->Kasten(1, 4)->Breite, g.Breite, 1e-9); // same column
    EXPECT_NEAR(k->Kasten(2, 3)->Laenge, g.Laenge, 1e-9); // same row
    EXPECT_NEAR(k->Kasten(1, 3)->Breite, g.Breite, 1e-9);
    EXPECT_NEAR(k->Kasten(2, 4)->Breite, Fenstergroessen[10].Breite, 1e-9); // the other cell keeps S08's width
    EXPECT_EQ(k->Zelle(1, 3)->Groesse, m08);
}

} // namespace
