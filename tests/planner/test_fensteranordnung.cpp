// Placing roof windows on the roof face: the chosen windows as items and
// proposals, the placement rules with their messages, the snaps, the
// grouping into flashing combinations and the distance menu.
#include "PlanerTestSupport.h"

#include "building/Dachfenster.h"
#include "cad/Flaeche.h"
#include "cad/Verlegeraster.h"
#include "planner/Fensteranordnung.h"

namespace {

using cadtest::ErwartePunkt;
using planertest::Artikel;
using namespace anordnungsmeldung;

// Lets the tests name windows by their size code. neu() gives a window that still waits to be
// placed, setze() one that stands on the roof face; the tests read its combination right after
// that call. ziehe() then moves a waiting window, and the model reports the result in Meldung and
// UngueltigePosition.
class Anordnung : public planertest::ModellFixture {
protected:
    void SetUp() override
    {
        ModellFixture::SetUp();
        for (const char* g : {"M04", "M06", "C04", "M08"})
            katalog.emplace_back(Artikel<TOrviaFenster>(QStringLiteral("QGL"), QString::fromLatin1(g),
                                                        QStringLiteral("QGL %1 0312").arg(QLatin1String(g))));
    }
    // Knows the four sizes made in SetUp; another code gives null.
    TOrviaFenster* w(const char* groesse)
    {
        for (auto& k : katalog)
            if (k->Groesse == QLatin1String(groesse))
                return k.get();
        return nullptr;
    }
    // The qualification is needed here and in setze(), as the names declared in this class hide
    // those of the base class.
    TDachFenster* neu(const char* groesse, double x = 0, double y = 0) { return ModellFixture::neu(w(groesse), x, y); }
    TDachFenster* setze(const char* groesse, double x, double y) { return ModellFixture::setze(w(groesse), x, y); }
    // The handle is the window; its lower right corner goes to (x, y).
    void ziehe(TDachFenster* f, double x, double y)
    {
        // Sets the handle directly instead of going through Druecken(), and moves this window
        // alone. The tests therefore reach the placement rules without a press or a chosen
        // position.
        modell->BewegtesFenster = f;
        modell->KombinationBewegen = false;
        modell->BewegeNach({x, y, 0});
    }
    // Owns the catalogue entries to which the windows made by neu() and setze() refer.
    std::vector<std::unique_ptr<TOrviaFenster>> katalog;
};

// A grid of tiles 0.30 wide and 0.35 high from the origin, as the laying grid lays them.
std::unique_ptr<TVerlegeraster> Ziegelraster(double breite, double hoehe)
{
    // The grid gets five empty lists before the first tile goes into the one that Liste() returns.
    auto raster = std::make_unique<TVerlegeraster>();
    for (int i = 0; i < 5; ++i)
        raster->Add(new TCADBase);
    // The 1e-9 keeps rounding in the summed steps from adding a row or column too many. For 10 x 6
    // this gives 34 columns and 18 rows, the last of which reach beyond the face.
    for (double y = 0; y < hoehe - 1e-9; y += 0.35)
        for (double x = 0; x < breite - 1e-9; x += 0.30) {
            const RPunkt ecken[4] = {{x, y, 0}, {x, y + 0.35, 0}, {x + 0.30, y + 0.35, 0}, {x + 0.30, y, 0}};
            // release() hands the tile over to the list.
            raster->Liste(TVerlegeraster::Ziegel)->Add(CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0).release());
        }
    return raster;
}

QStringList vorschlagsnamen(const TAnordnung& m)
{
    // Skips the positions of single windows and names a proposal by the combination of its first
    // window; a window without a combination is looked up as -1.
    QStringList namen;
    for (const auto& p : m.Positionen)
        if (p.Vorschlag) {
            auto* f = static_cast<TDachFenster*>(p.Vorschlag->Dachfensterliste->Child(0));
            namen << Kombinationsname(f->Kombination ? f->Kombination->Kombityp() : -1);
        }
    return namen;
}

TEST_F(Anordnung, FourChosenWindowsProposeTheStandardCombinationsInOrderAndFourSingles)
{
    modell->GewaehlteFensterPlatzieren(w("M04"), 4);
    EXPECT_EQ(vorschlagsnamen(*modell),
              QStringList({"4er Kassette", "vier Fenster nebeneinander", "drei Fenster nebeneinander",
                           "drei Fenster übereinander", "zwei Fenster nebeneinander", "zwei Fenster übereinander",
                           "Zwilling"}));
    // The proposals are alternatives, not additional windows: four articles are waiting, with one
    // single position each and quantity 1.
    ASSERT_EQ(modell->Artikel.size(), 4u);
    int fenster = 0;
    for (const auto& p : modell->Positionen)
        if (p.Fenster) {
            ++fenster;
            EXPECT_EQ(p.Fenster->PlanerPosition->Menge, 1.0);
            EXPECT_EQ(p.Fenster->Name, QStringLiteral("QGL M04 M04"));
            ErwartePunkt(Ecke(p.Fenster, 1), {0, 0.98, 0}); // lying flat
        }
    EXPECT_EQ(fenster, 4);

    // The twin distance proposes the twin alone; a small size not even that.
    modell->HorzAbChange(0, w("M04"));
    EXPECT_EQ(vorschlagsnamen(*modell), QStringList({"Zwilling"}));
    modell->LeerePositionen();
    modell->ZwillingMoeglich = true;
    // The twin comes last when it is proposed, as in the first list above, so looking at back() is
    // enough to show that it is missing for C04.
    EXPECT_TRUE(Vorschlagsarten(4, true, true, false, QStringLiteral("C04")).back() != ktZwilling);
    // A wedge frame: rows side by side only.
    EXPECT_EQ(Vorschlagsarten(4, true, false, true, QStringLiteral("M04")),
              (std::vector<TEindeckKombiType>{kt4Neben, kt3Neben, kt2neben}));
}

TEST_F(Anordnung, ACassetteSitsTwoByTwoWithTwelveCentimetresAtTenOrLess)
{
    // Set to 0.10 on purpose: the cassette must still use 0.12 between its columns, while the rows
    // stay 0.10 apart.
    BlendrahmenabstandNeben = 0.10;
    std::unique_ptr<TSelItem> item(modell->NeuesSelItem(w("M04"), 4, kt4Kassette));
    ASSERT_EQ(item->Dachfensterliste->Count(), 4);
    const auto f = [&](int i) { return static_cast<TDachFenster*>(item->Dachfensterliste->Child(i)); };
    // The windows are listed row by row from below, left before right, so f(1) is the bottom right
    // one that later serves as the handle.
    ErwartePunkt(Ecke(f(0), 0), {0, 0, 0});
    ErwartePunkt(Ecke(f(1), 0), {0.78 + 0.12, 0, 0});
    ErwartePunkt(Ecke(f(2), 0), {0, 0.98 + 0.10, 0});
    ErwartePunkt(Ecke(f(3), 0), {0.78 + 0.12, 0.98 + 0.10, 0});
    ASSERT_TRUE(f(0)->Kombination);
    EXPECT_EQ(f(0)->Kombination->Kombityp(), kt4Kassette);
    EXPECT_EQ(f(3)->Kombination, f(0)->Kombination);
    EXPECT_EQ(item->Menge, 4.0);
    // Its placement handle is the bottom right window.
    modell->Positionen.push_back({item.get(), nullptr});
    modell->StarteAusPosition(int(modell->Positionen.size()) - 1);
    EXPECT_EQ(modell->BewegtesFenster, f(1));
    EXPECT_TRUE(modell->KombinationBewegen);
    modell->Positionen.pop_back();
    // The windows wait in Ungesetzt(), and the item's list just refers to them. They are extracted
    // before being deleted, and the list is cleared afterwards so that it keeps no dead pointers.
    for (int i = 0; i < 4; ++i)
        delete modell->Ungesetzt().Extract(f(i));
    item->Dachfensterliste->Clear();
}

TEST_F(Anordnung, QuadrantsIncludeTheBordersAndTheCentreGoesRightAndDown)
{
    // A rectangle of 4 x 2 with its centre at (2, 1). The quarters count from the upper right
    // against the clock, 1 to 4, and 0 means outside. The centre itself gives 4, and the corner
    // (4, 2) still gives 1.
    const RPunkt a{0, 0, 0}, b{0, 2, 0}, d{4, 0, 0};
    struct Fall {
        RPunkt p;
        int q;
    };
    for (const Fall& f : {Fall{{-0.01, 1, 0}, 0}, Fall{{3, 1.5, 0}, 1}, Fall{{1, 1.5, 0}, 2}, Fall{{1, 0.5, 0}, 3},
                          Fall{{3, 0.5, 0}, 4}, Fall{{2, 1, 0}, 4}, Fall{{0, 0, 0}, 3}, Fall{{4, 2, 0}, 1},
                          Fall{{4, 2.01, 0}, 0}})
        EXPECT_EQ(Quadrant(f.p, a, b, d), f.q) << f.p.X << " " << f.p.Y;
}

TEST_F(Anordnung, SpacingBesideAPlacedWindowIsRefusedUnlessAKnownDistance)
{
    setze("M04", 5, 2);
    struct Fall {
        double abstand;
        bool erlaubt;
    };
    // 0.35 is larger than the accepted 0.30 and smaller than the accepted 0.382, so the rule is a
    // set of known distances and not a minimum or maximum.
    for (const Fall& f : {Fall{0.35, false}, Fall{0.30, true}, Fall{0.382, true}}) {
        TDachFenster* m = neu("M04");
        // Lower right corner 0.6 m below the placed window: outside its snap box, overlapping in height.
        ziehe(m, 5 - f.abstand, 1.4);
        EXPECT_EQ(modell->UngueltigePosition, !f.erlaubt) << f.abstand;
        EXPECT_EQ(modell->Meldung, f.erlaubt ? QString() : QString::fromUtf8(Abstand)) << f.abstand;
        ErwartePunkt(Ecke(m, 3), {5 - f.abstand, 1.4, 0}); // no snap
        // The handle is cleared so that the next case starts without a moved window.
        modell->BewegtesFenster = nullptr;
    }
}

TEST_F(Anordnung, TheLowerLeftQuarterSnapsBesideAndTheUpperRightAbove)
{
    TDachFenster* p = setze("M04", 5, 2);
    TDachFenster* m = neu("M04");
    ziehe(m, 4.8, 2.1);
    EXPECT_FALSE(modell->UngueltigePosition);
    // The snap aligns the lower edges and leaves the side distance of 0.12, so the lower right
    // corner goes to X 4.88.
    ErwartePunkt(Ecke(m, 3), {5 - 0.12, 2, 0});
    ziehe(m, 5.7, 3.2);
    EXPECT_FALSE(modell->UngueltigePosition);
    // Above, the right edges line up at 5.78, and the lower edge is the top of the placed window,
    // 2.98, plus 0.10.
    ErwartePunkt(Ecke(m, 3), {5.78, 2.98 + 0.10, 0});
    // Upper left and lower right quarters do not snap.
    ziehe(m, 5.1, 3.2);
    ErwartePunkt(Ecke(m, 3), {5.1, 3.2, 0});
    (void)p;
}

TEST_F(Anordnung, CombinationRulesRefuseWithTheirReasons)
{
    struct Fall {
        const char* platziert;
        const char* bewegt;
        RPunkt bezug;
        int horzAb;
        bool keilBeide, keilBewegt;
        const char* meldung; // none: accepted
    };
    // One pointer position in the snapping quarter beside the placed window and one in the quarter
    // above it, the same points as in the snap test.
    const RPunkt links{4.8, 2.1, 0}, oben{5.7, 3.2, 0};
    // Beside each other the lengths must match, above each other the widths: M06 with M04 is
    // refused beside and accepted above, while C04 with M04 fails above. Mixed wedge frames are
    // refused beside, and two windows with wedge frames may stand side by side but not stacked.
    const Fall faelle[] = {
        {"M06", "M04", links, 2, false, false, GleicheLaenge},
        {"M06", "M04", oben, 2, false, false, nullptr},
        {"C04", "M04", oben, 2, false, false, GleicheBreite},
        {"M04", "C04", links, 0, false, false, KleinerZwilling},
        {"M04", "M04", links, 2, false, true, AufkeilGemischt},
        {"M04", "M04", oben, 2, true, false, AufkeilUeber},
        {"M04", "M04", links, 2, true, false, nullptr},
    };
    for (const Fall& f : faelle) {
        objekte.Clear();
        // The index and the distance are two separate values and are set together here, as no menu
        // choice does it.
        modell->HorzAbIndex = f.horzAb;
        BlendrahmenabstandNeben = HorzAbWert(f.horzAb);
        TDachFenster* p = setze(f.platziert, 5, 2);
        TDachFenster* m = neu(f.bewegt);
        p->SetAufkeilrahmen(f.keilBeide);
        // keilBeide gives both windows a wedge frame, keilBewegt just the moved one, which makes
        // the mixed case.
        m->SetAufkeilrahmen(f.keilBeide || f.keilBewegt);
        ziehe(m, f.bezug.X, f.bezug.Y);
        EXPECT_EQ(modell->Meldung, f.meldung ? QString::fromUtf8(f.meldung) : QString())
            << f.platziert << " " << f.bewegt;
        if (!f.meldung && f.keilBeide) {
            EXPECT_NEAR(Ecke(m, 3).X, 5 - 0.16, 1e-9); // a wedge frame keeps 16 cm
        }
        modell->BewegtesFenster = nullptr;
    }
}

TEST_F(Anordnung, AThirdWindowBesideATwinIsRefused)
{
    setze("M04", 3, 2);
    // 3.78 is the right edge of the first window; the 0.018 beyond it makes the two a twin.
    setze("M04", 3.78 + 0.018, 2);
    ASSERT_EQ(modell->Eindeckkombinationen->Count(), 1);
    TDachFenster* m = neu("M04");
    ziehe(m, 2.9, 2.1);
    EXPECT_EQ(modell->Meldung, QString::fromUtf8(ZwillingZwei));
    EXPECT_TRUE(modell->UngueltigePosition);
    // A release there keeps the window at the pointer.
    modell->Loslassen();
    EXPECT_EQ(modell->BewegtesFenster, m);
    EXPECT_FALSE(modell->Druecken(nullptr));
    EXPECT_FALSE(modell->Platziert(m));
}

TEST_F(Anordnung, OverlappingAnotherWindowIsRefused)
{
    setze("M04", 5, 2);
    TDachFenster* m = neu("M04");
    // The moved window covers X 4.72 to 5.50 and Y 2.50 to 3.48, the placed one X 5.00 to 5.78 and
    // Y 2.00 to 2.98.
    ziehe(m, 5.5, 2.5);
    EXPECT_EQ(modell->Meldung, QString::fromUtf8(Ueberlagert));
}

TEST_F(Anordnung, TheOutsideTestCountsTheBorderAndChimneyCorners)
{
    TDachFenster* m = neu("M04");
    ziehe(m, 10, 0); // corners on the border from inside
    EXPECT_FALSE(modell->UngueltigePosition) << modell->Meldung.toStdString();
    ziehe(m, 10.01, 0);
    EXPECT_EQ(modell->Meldung, QString::fromUtf8(AussenEins));
    const RPunkt kamin[4] = {{3, 3, 0}, {3, 3.5, 0}, {3.5, 3.5, 0}, {3.5, 3, 0}};
    raumflaeche->Fehlflaechen->Add(CreateFromArray<TFlaeche>(kamin, ftDach, itKamin, 0).release());
    // The window covers X 2.82 to 3.60 and Y 2.60 to 3.58, so none of its own corners lies in the
    // chimney. Testing the window's corners alone would miss this case; the chimney's corners must
    // be tested against the window as well.
    ziehe(m, 3.6, 2.6); // the chimney's corner (3, 3) inside the window
    EXPECT_EQ(modell->Meldung, QString::fromUtf8(AussenEins));
    ziehe(m, 3.0, 2.0); // the window's corner touches the chimney's corner: not inside
    EXPECT_FALSE(modell->UngueltigePosition) << modell->Meldung.toStdString();
}

TEST_F(Anordnung, AChainWithAFacadeElementMovesOnlyAlongTheEaves)
{
    TDachFenster* m = neu("M04", 2, 0.5);
    auto* fassade = new TZusatzElement(QStringLiteral("YFE"), QString());
    // Kind 4 is what makes this a facade element; the chain is held to the eaves because of it.
    ASSERT_EQ(fassade->Elementart, 4);
    // The model's list takes the element; the window just points to it and is unlinked at the end
    // of the test.
    modell->Ungesetzt().Add(fassade);
    m->Unten = fassade;
    const RPunkt vorher = Ecke(fassade, 0);
    // The pointer goes to Y 3, but the window stays at 0.5 and follows in X alone.
    ziehe(m, 4, 3);
    ErwartePunkt(Ecke(m, 3), {4, 0.5, 0});
    // The window's right corner was at 2 + 0.78 = 2.78, so the whole chain moves by 4 - 2.78 =
    // 1.22.
    ErwartePunkt(Ecke(fassade, 0), {vorher.X + 4 - 2.78, vorher.Y, vorher.Z});
    m->Unten = nullptr;
}

TEST_F(Anordnung, AFreeWindowSnapsToTheNearestTileCornerRaisedByTheGridOffset)
{
    const RPunkt ecken[4] = {{0, 0, 0}, {0, 6, 0}, {10, 6, 0}, {10, 0, 0}};
    auto gebaeude = CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0);
    gebaeude->SetVerlegeraster(Ziegelraster(10, 6));
    // The model keeps a plain pointer to a face that belongs to this test, so it is set back to
    // null before the test ends.
    modell->FlacheGebaeudeflaeche = gebaeude.get();
    // The offset is given in centimetres: 10 raises the snapped corner by 0.10.
    modell->Rasterversatz = 10;
    TDachFenster* m = neu("M04");
    ziehe(m, 2.02, 1.41);
    ErwartePunkt(Ecke(m, 3), {2.02, 1.41, 0}); // the switch is off
    modell->VRFang = true;
    ziehe(m, 2.02, 1.41);
    // The nearest tile corner to (2.02, 1.41) is (2.1, 1.4), seven steps of 0.30 and four of 0.35;
    // the offset then lifts Y to 1.5.
    ErwartePunkt(Ecke(m, 3), {2.1, 1.4 + 0.10, 0});
    // Beside a placed window the neighbour wins over the grid.
    setze("M04", 5, 2);
    ziehe(m, 4.8, 2.1);
    ErwartePunkt(Ecke(m, 3), {4.88, 2, 0});
    modell->FlacheGebaeudeflaeche = nullptr;
}

TEST_F(Anordnung, PressingAPlacedWindowMovesItsWholeCombination)
{
    TDachFenster* a = setze("M04", 1, 1);
    TDachFenster* b = setze("M04", 1.9, 1);
    // Druecken() returns false here because picking up places nothing. The pressed window is not
    // the handle; the combination chooses it.
    EXPECT_FALSE(modell->Druecken(a));
    EXPECT_EQ(modell->BewegtesFenster, b); // lowest, then rightmost
    // Bewege() takes a change, whereas BewegeNach() takes the target of the handle's lower right
    // corner.
    modell->Bewege(1, 0.5);
    ErwartePunkt(Ecke(a, 0), {2, 1.5, 0});
    ErwartePunkt(Ecke(b, 0), {2.9, 1.5, 0});
    modell->Loslassen();
    EXPECT_FALSE(modell->BewegtesFenster);
    EXPECT_EQ(a->Kombination, b->Kombination);
    // Single-window editing moves the pressed one alone.
    modell->MoveOneWindow = true;
    modell->KombinationBewegen = false;
    EXPECT_FALSE(modell->Druecken(a));
    EXPECT_EQ(modell->BewegtesFenster, a);
    modell->Bewege(-1, 0);
    ErwartePunkt(Ecke(b, 0), {2.9, 1.5, 0});
    modell->Loslassen();
    // Releasing groups the windows anew. a now starts at 1 and b at 2.9, too far apart for one
    // combination.
    EXPECT_NE(a->Kombination, b->Kombination);
}

TEST_F(Anordnung, PlacingASingleWindowAndCancellingAProposal)
{
    modell->GewaehlteFensterPlatzieren(w("M04"), 2);
    ASSERT_EQ(vorschlagsnamen(*modell), QStringList({"zwei Fenster nebeneinander", "zwei Fenster übereinander", "Zwilling"}));
    // A proposal is being placed; a right press cancels it.
    modell->StarteAusPosition(0);
    ASSERT_TRUE(modell->BewegteKombination);
    EXPECT_TRUE(modell->RechtsDruecken());
    EXPECT_FALSE(modell->BewegtesFenster);
    // A single window placed: the proposals needing two go, the last one follows.
    modell->StarteAusPosition(3);
    TDachFenster* erstes = modell->BewegtesFenster;
    modell->BewegeNach({3, 1, 0});
    // Pressing on no window places the one being moved, provided its position is valid, and
    // returns true.
    EXPECT_TRUE(modell->Druecken(nullptr));
    EXPECT_TRUE(modell->Platziert(erstes));
    // One window is left, too few for a pair, so the three proposals disappear together with the
    // placed window's position.
    ASSERT_EQ(modell->Positionen.size(), 1u);
    EXPECT_EQ(modell->BewegtesFenster, modell->Positionen[0].Fenster);
    EXPECT_TRUE(erstes->Kombination);
}

TEST_F(Anordnung, PlacingAProposalPutsTheWaitingWindowsWhereItsTemplatesAre)
{
    modell->GewaehlteFensterPlatzieren(w("M04"), 2);
    modell->StarteAusPosition(0); // side by side
    modell->BewegeNach({4, 1, 0});
    ASSERT_FALSE(modell->UngueltigePosition) << modell->Meldung.toStdString();
    EXPECT_TRUE(modell->Druecken(nullptr));
    ASSERT_EQ(objekte.Count(), 2);
    // The two waiting windows have taken the places of the proposal, so neither proposals nor
    // single positions remain.
    EXPECT_TRUE(modell->Positionen.empty());
    auto* a = static_cast<TDachFenster*>(objekte.Child(0));
    auto* b = static_cast<TDachFenster*>(objekte.Child(1));
    // The gap runs from the right edge of a to the left edge of b. Despite the absolute value it
    // requires a to be the left window.
    EXPECT_NEAR(std::abs(Ecke(b, 0).X - Ecke(a, 3).X), 0.12, 1e-9);
    ASSERT_EQ(modell->Eindeckkombinationen->Count(), 1);
    EXPECT_EQ(a->Kombination->Kombityp(), kt2neben);
}

TEST_F(Anordnung, NeighboursGroupByTheirDistances)
{
    struct Fall {
        double abstand;
        int kombinationen;
    };
    // Measured from the right edge at 1.78: the twin distance and 16 cm join the windows, 17 cm
    // keeps them apart.
    for (const Fall& f : {Fall{0.018, 1}, Fall{0.17, 2}, Fall{0.16, 1}}) {
        objekte.Clear();
        setze("M04", 1, 1);
        setze("M04", 1.78 + f.abstand, 1);
        EXPECT_EQ(modell->Eindeckkombinationen->Count(), f.kombinationen) << f.abstand;
    }
    // The twin keeps 1.8 cm whatever the side distance.
    objekte.Clear();
    TDachFenster* a = setze("M04", 1, 1);
    setze("M04", 1.798, 1);
    // The combination takes its distance from the gap found between the windows, and the global
    // side distance stays at 0.12.
    EXPECT_NEAR(a->Kombination->Seitenabstand, 0.018, 1e-12);
    EXPECT_EQ(a->Kombination->Kombityp(), ktZwilling);
    EXPECT_EQ(BlendrahmenabstandNeben, 0.12);
}

TEST_F(Anordnung, ThreeInARowAndOneAboveTheMiddleAreOneCombination)
{
    setze("M04", 1, 1);
    TDachFenster* mitte = setze("M04", 1.9, 1);
    setze("M04", 2.8, 1);
    // The height is 1 + 0.98 + 0.10 = 2.08, the stacked distance above the middle window.
    TDachFenster* oben = setze("M04", 1.9, 2.08);
    ASSERT_EQ(modell->Eindeckkombinationen->Count(), 1);
    EXPECT_EQ(oben->Kombination, mitte->Kombination);
    ASSERT_TRUE(oben->Zelle);
    EXPECT_EQ(oben->Zelle->Zeile, 2);
    EXPECT_EQ(oben->Zelle->Spalte, 2);
    EXPECT_EQ(mitte->Zelle->Zeile, 1);
    EXPECT_EQ(oben->Kombination->Fensteranzahl(), 4);
    // Every window's cell is one of its living combination.
    for (int i = 0; i < objekte.Count(); ++i) {
        auto* f = static_cast<TDachFenster*>(objekte.Child(i));
        EXPECT_EQ(f->Zelle->Kombination, f->Kombination);
        // The grid of the combination must lie exactly over the real windows: the same corner has
        // the same coordinates in cell and window.
        ErwartePunkt(f->Zelle->Ecke(3), Ecke(f, 3));
    }
}

TEST_F(Anordnung, RebuildingFreesTheOldCombinationsAndTheirLinks)
{
    TDachFenster* a = setze("M04", 1, 1);
    setze("M04", 1.9, 1);
    const size_t lebend = modell->LebendeKombinationen.size();
    // The serial number is compared instead of the address, because a new combination may get the
    // memory of a freed one.
    const quint64 alt = a->Kombination->Seriennummer;
    modell->BildeEindeckkombinationen();
    // The number of living combinations stays the same, so the old ones were freed and not just
    // replaced in the list.
    EXPECT_EQ(modell->LebendeKombinationen.size(), lebend);
    EXPECT_NE(a->Kombination->Seriennummer, alt);
    for (TEindeckKombination* k : modell->LebendeKombinationen)
        EXPECT_NE(k->Seriennummer, alt);
    // Freed from outside: the notification unlinks the window.
    delete modell->Eindeckkombinationen->Extract(a->Kombination);
    EXPECT_FALSE(a->Kombination);
    EXPECT_FALSE(a->Zelle);
}

TEST_F(Anordnung, AnotherFaceLeavesTheOldWindowsWithoutLinks)
{
    TDachFenster* a = setze("M04", 1, 1);
    setze("M04", 1.9, 1);
    ASSERT_TRUE(a->Kombination);
    TCADBase andere;
    // The windows of the first face live on in objekte. Their links must be cleared, as the
    // combinations they point to go with the change of face.
    modell->SetzeObjekte(&andere);
    EXPECT_FALSE(a->Kombination);
    EXPECT_FALSE(a->Zelle);
    EXPECT_EQ(modell->Eindeckkombinationen->Count(), 0);
    // Going back groups the windows again; nothing needs to be placed anew.
    modell->SetzeObjekte(&objekte);
    EXPECT_TRUE(a->Kombination);
}

TEST_F(Anordnung, TheTwinChoiceFallsBackWithASmallProposal)
{
    modell->GewaehlteFensterPlatzieren(w("C04"), 2);
    // The return value is the index really taken: 1, which is 0.10 m, instead of the 0 asked for.
    EXPECT_EQ(modell->HorzAbChange(0, w("C04")), 1);
    EXPECT_DOUBLE_EQ(BlendrahmenabstandNeben, 0.10);
    // The second reason for falling back: M04 is large enough for a twin, but the switch forbids
    // it. With the switch on again, index 0 is kept and the distance becomes 0.018.
    modell->ZwillingMoeglich = false;
    modell->LeerePositionen();
    EXPECT_EQ(modell->HorzAbChange(0, w("M04")), 1);
    modell->ZwillingMoeglich = true;
    EXPECT_EQ(modell->HorzAbChange(0, w("M04")), 0);
    EXPECT_DOUBLE_EQ(BlendrahmenabstandNeben, 0.018);
}

TEST_F(Anordnung, TheDistanceMenuShowsTheGapsAndAWedgeFrameOnlySixteen)
{
    TDachFenster* a = setze("M04", 1, 1);
    setze("M04", 1.9, 1);
    setze("M04", 1, 2.08);
    TAbstandsmenue menue = modell->Kontextmenue(a);
    EXPECT_TRUE(menue.Blendrahmenabstaende);
    EXPECT_TRUE(menue.Nebeneinander);
    EXPECT_TRUE(menue.Uebereinander);
    // Entries are addressed in millimetres. The mark follows the measured gap: 1.9 - 1.78 is 0.12,
    // hence 120.
    EXPECT_TRUE(menue.NebenEintrag(120)->Markiert);
    EXPECT_FALSE(menue.NebenEintrag(100)->Markiert);
    EXPECT_FALSE(menue.NebenEintrag(18)->Aktiv); // three windows
    EXPECT_TRUE(menue.UeberEintrag(100)->Markiert);

    a->SetAufkeilrahmen(true);
    menue = modell->Kontextmenue(a);
    for (const auto& e : menue.Neben) {
        EXPECT_FALSE(e.Aktiv) << e.Tag;
        // The gap is still 120 mm, but a wedge frame shows 160 as marked and lets no entry be
        // chosen.
        EXPECT_EQ(e.Markiert, e.Tag == 160) << e.Tag;
    }
}

TEST_F(Anordnung, ANewSideDistanceAtTheFirstOfThreeMovesTheOthersAlike)
{
    TDachFenster* a = setze("M04", 1, 1);
    TDachFenster* b = setze("M04", 1.9, 1);
    TDachFenster* c = setze("M04", 2.8, 1);
    // The distance is given in millimetres. b goes to 1.78 + 0.16 = 1.94, a shift of 0.04, and c
    // shifts by the same 0.04 to 2.84, so the gap between b and c stays 0.12.
    modell->SetzeBlendrahmenabstandNebeneinander(a, 160);
    EXPECT_NEAR(Ecke(b, 0).X, 1.94, 1e-9);
    EXPECT_NEAR(Ecke(c, 0).X, 2.84, 1e-9);
    EXPECT_DOUBLE_EQ(BlendrahmenabstandNeben, 0.16);
    EXPECT_EQ(modell->Eindeckkombinationen->Count(), 1);
    // Stacked: the row above moves by the change.
    TDachFenster* oben = setze("M04", 1, 2.08);
    // The upper window goes from 2.08 to 1.98 + 0.25 = 2.23, a shift of 0.15.
    modell->SetzeBlendrahmenabstandUebereinander(a, 250);
    EXPECT_NEAR(Ecke(oben, 0).Y, 1.98 + 0.25, 1e-9);
}

} // namespace
