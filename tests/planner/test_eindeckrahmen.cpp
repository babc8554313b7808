// Flashing combinations: the size table, the grid, the classification of
// the cells, the kind of a combination and the article codes of the parts,
// also against the shipped sample catalogue.
#include "PlanerTestSupport.h"

#include "building/Dachfenster.h"
#include "foundation/RecordingCanvas.h"
#include "foundation/SysUtils.h"
#include "planner/Eindeckrahmenunit.h"

#include <QSet>

namespace {

using planertest::Artikel;

// Builds combinations from lists of grid cells. The links are plain pointers, from cell to window
// and from window to catalogue entry, so the fixture owns windows and entry, while each
// combination belongs to the test body and is gone before TearDown runs.
class Eindeckkombination : public planertest::PlanerFixture {
protected:
    void SetUp() override
    {
        PlanerFixture::SetUp();
        // A global that would outlive the test, hence the reset in TearDown. For M04 it is 3.
        StandardKombiGroesse = GroessennummerVonCode(QStringLiteral("M04"));
        katalogfenster.reset(Artikel<TOrviaFenster>(QStringLiteral("QGL"), QStringLiteral("M04"), QStringLiteral("QGL M04 0312")));
        // This feature goes into the article code: "0" gives JDZ M04 0000 and "1" gives JDW M04
        // 0100 on emZiegel. The tests start from "0" and change it where they need to.
        katalogfenster->Merkmale[1] = QStringLiteral("0");
    }
    void TearDown() override
    {
        fenster.clear();
        StandardKombiGroesse = 0;
        PlanerFixture::TearDown();
    }
    // A combination with windows at the cells, side distance and stacked
    // distance in metres; the cells are classified.
    std::unique_ptr<TEindeckKombination> kombi(const std::vector<std::pair<int, int>>& zellen, double seite,
                                               double hoehe = 0.1)
    {
        auto k = std::make_unique<TEindeckKombination>(seite, hoehe);
        for (auto [c, r] : zellen) {
            // SetzeFenster returns null for a slot whose dimensions match no size, so the layouts
            // passed in must fit the size table.
            TEindeckrahmen* zelle = k->SetzeFenster(c, r);
            EXPECT_NE(zelle, nullptr);
            auto f = std::make_unique<TDachFenster>();
            f->Fensterdaten = katalogfenster.get();
            // The cell keeps the bare address. Moving the unique_ptr into the vector afterwards
            // does not change where the window lies.
            zelle->Fenster = f.get();
            fenster.push_back(std::move(f));
        }
        k->Anordnen();
        k->Berechne();
        return k;
    }
    // Shared by all windows of a test. EindeckrahmenCode reads it at each call, so a change here
    // shows in combinations that are already built.
    std::unique_ptr<TOrviaFenster> katalogfenster;
    // Grows with each kombi() call and is not emptied between calls: after a combination of one
    // window, the first window of the next one is fenster[1].
    std::vector<std::unique_ptr<TDachFenster>> fenster;
};

TEST_F(Eindeckkombination, TheSizeTableIsLookedUpByCodeDimensionsAndClasses)
{
    // Numbers 0 to 15 are table entries and 16 means not found, which is also the answer for
    // "INV". Case does not matter: "m04" gives 3.
    EXPECT_EQ(GroessennummerVonCode(QStringLiteral("m04")), 3);
    EXPECT_EQ(GroessennummerVonCode(QStringLiteral("U10")), 15);
    EXPECT_EQ(GroessennummerVonCode(QStringLiteral("X99")), 16);
    EXPECT_EQ(GroessennummerVonCode(QStringLiteral("INV")), 16);
    EXPECT_EQ(GroessennummerVonMassen(0.78, 0.98), 3);
    // Dimensions are compared with a tolerance; 0.05 mm off on both sides still finds M04.
    EXPECT_EQ(GroessennummerVonMassen(0.78005, 0.97995), 3);
    // A width and a length must belong to one and the same entry. The pair 0.55 x 1.18 does not,
    // and later tests use it as the slot that fits nothing.
    EXPECT_EQ(GroessennummerVonMassen(0.55, 1.18), 16);
    EXPECT_EQ(LaengeVonCode(QStringLiteral("M34")), 0.95);
    EXPECT_EQ(LaengeVonCode(QStringLiteral("W31")), 0.60);
    // A code without an entry in this length table gives -1, even if, like M04, it is a valid size
    // elsewhere.
    EXPECT_EQ(LaengeVonCode(QStringLiteral("M04")), -1);
    EXPECT_EQ(Breitenklasse(QStringLiteral("s06")), 4);
    // Width classes run from 0 to 5, and 6 stands for an unknown letter; BreiteVonKlasse answers 6
    // with -1.
    EXPECT_EQ(Breitenklasse(QStringLiteral("X06")), 6);
    EXPECT_EQ(BreiteVonKlasse(5), 1.34);
    EXPECT_EQ(BreiteVonKlasse(6), -1);
    EXPECT_EQ(Laengenklasse(QStringLiteral("M10")), 4);
    // "M1" has too few digits for a length and ends in class 5, while "M10" is class 4.
    EXPECT_EQ(Laengenklasse(QStringLiteral("M1")), 5);
    // Goes from number to class to width and compares without tolerance, so the class widths and
    // the size table must hold identical doubles.
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(BreiteVonKlasse(BreitenklasseVonNummer(n)), Fenstergroessen[size_t(n)].Breite) << n;
    EXPECT_EQ(BreitenklasseVonNummer(16), 6);
}

TEST_F(Eindeckkombination, ASingleWindowIsPartZeroWithItsCode)
{
    auto k = kombi({{1, 1}}, 0.1);
    TEindeckrahmen* zelle = k->Zelle(1, 1);
    EXPECT_EQ(k->Kombityp(), ktEinzelfenster);
    EXPECT_EQ(zelle->Teil, 0);
    EXPECT_EQ(zelle->FarbeLinks, eindeckfarben::Gelb);
    EXPECT_EQ(zelle->EindeckrahmenCode(emZiegel), QStringLiteral("JDZ M04 0000"));
    EXPECT_EQ(zelle->EindeckrahmenCode(emBiber), QStringLiteral("JDB M04 0000"));
    EXPECT_EQ(zelle->EindeckrahmenCode(emMetall), QStringLiteral("JDE M04 0000"));
    // The code is composed anew at each call, so changing the feature is enough; the combination
    // is not rebuilt.
    katalogfenster->Merkmale[1] = QStringLiteral("G");
    EXPECT_EQ(zelle->EindeckrahmenCode(emZiegel), QStringLiteral("JDZ M04 0000")) << "G counts as 0";
    katalogfenster->Merkmale[1] = QStringLiteral("1");
    EXPECT_EQ(zelle->EindeckrahmenCode(emZiegel), QStringLiteral("JDW M04 0100"));
    katalogfenster->Merkmale[1] = QStringLiteral("0");
    // The wedge frame sits on the window, not on the catalogue entry. It turns the second letter
    // of the code from D into A.
    zelle->Fenster->SetAufkeilrahmen(true);
    EXPECT_EQ(zelle->EindeckrahmenCode(emSchieferStehfalz), QStringLiteral("JAS M04 0000"));
}

TEST_F(Eindeckkombination, ASideBySidePairGetsPartsAndTheDistanceLetter)
{
    auto k = kombi({{1, 1}, {2, 1}}, 0.12);
    EXPECT_EQ(k->Kombityp(), kt2neben);
    // The part number becomes the last digit: part 1 gives 0001, part 3 gives 0003.
    EXPECT_EQ(k->Zelle(1, 1)->Teil, 1);
    EXPECT_EQ(k->Zelle(2, 1)->Teil, 3);
    // The letter F stands for the 12 cm to the right-hand neighbour. The right cell of the pair
    // has no such neighbour, so its code ends without a letter.
    EXPECT_EQ(k->Zelle(1, 1)->EindeckrahmenCode(emZiegelHoch), QStringLiteral("JKW M04 0001F"));
    EXPECT_EQ(k->Zelle(2, 1)->EindeckrahmenCode(emZiegelHoch), QStringLiteral("JKW M04 0003"));
    EXPECT_EQ(k->Zelle(1, 1)->EindeckrahmenCode(emZiegel), QStringLiteral("JKZ M04 0001F"));
    // A covering without a combination flashing raises an error instead of returning an empty
    // code.
    try {
        k->Zelle(1, 1)->EindeckrahmenCode(emSchieferVertieft);
        FAIL() << "no error";
    } catch (const Exception& fehler) {
        EXPECT_EQ(fehler.Message(), QStringLiteral("Es gibt keine Kombi mit Typ 5"));
    }
    // 11 cm has no distance letter, so no code can be formed and the call throws.
    // Seitenabstandsbuchstabe itself just returns an empty string for such a distance.
    auto ungueltig = kombi({{1, 1}, {2, 1}}, 0.11);
    EXPECT_THROW(ungueltig->Zelle(1, 1)->EindeckrahmenCode(emZiegel), Exception);
}

TEST_F(Eindeckkombination, TwoWindowsEighteenMillimetresApartAreATwinDrawnZW)
{
    // The same two cells as in the pair test; the distance of 0.018 alone turns kt2neben into
    // ktZwilling.
    auto k = kombi({{1, 1}, {2, 1}}, 0.018);
    EXPECT_EQ(k->Kombityp(), ktZwilling);
    EXPECT_EQ(k->Zelle(1, 1)->Teil, -1);
    EXPECT_EQ(k->Zelle(2, 1)->Teil, -1);
    // The two sides facing each other get colour 0, which is why the drawing below has three grey
    // lines instead of four.
    EXPECT_EQ(k->Zelle(1, 1)->FarbeRechts, 0u);
    EXPECT_EQ(k->Zelle(2, 1)->FarbeLinks, 0u);
    // Twin codes carry neither part digit nor distance letter, so both cells end in 0000.
    EXPECT_EQ(k->Zelle(1, 1)->EindeckrahmenCode(emZiegel), QStringLiteral("JBZ M04 0000"));
    EXPECT_EQ(k->Zelle(2, 1)->EindeckrahmenCode(emSchieferSchicht), QStringLiteral("JBL M04 0000"));
    // A single window has a code on emBiber, JDB M04 0000, but a twin has none and the call
    // throws.
    EXPECT_THROW(k->Zelle(1, 1)->EindeckrahmenCode(emBiber), Exception);

    RecordingCanvas canvas;
    k->Zelle(1, 1)->Paint(QRect(0, 0, 800, 600), canvas);
    QStringList texte;
    int graueLinien = 0;
    // The canvas records the calls instead of drawing, so texts and pen colours can be counted.
    for (const TCanvasCall& aufruf : canvas.Calls) {
        if (aufruf.Op == QLatin1String("TextOut"))
            texte << aufruf.Text;
        if (aufruf.Op == QLatin1String("Line") && aufruf.Pen.Color == eindeckfarben::Grau)
            ++graueLinien;
    }
    EXPECT_EQ(texte, QStringList{QStringLiteral("ZW")});
    EXPECT_EQ(graueLinien, 3) << "left, top and bottom; the side towards the twin stays open";
}

TEST_F(Eindeckkombination, ACellWithoutFlashingPartIsDrawnWithAQuestionMark)
{
    // Cell (2, 2) is set while just its diagonal neighbour (1, 1) exists. SetzeFenster accepts
    // that; the rule about neighbours is checked by KannHinzufuegen.
    auto k = kombi({{1, 1}, {2, 2}, {1, 2}}, 0.1);
    RecordingCanvas canvas;
    k->Paint(QRect(0, 0, 800, 600), canvas);
    QStringList texte;
    for (const TCanvasCall& aufruf : canvas.Calls)
        if (aufruf.Op == QLatin1String("TextOut"))
            texte << aufruf.Text;
    EXPECT_EQ(texte.size(), 3);
    // The lower cell has a cell above and one above right: no rule.
    EXPECT_EQ(k->Zelle(1, 1)->Teil, TeilUngueltig);
    EXPECT_TRUE(texte.contains(QStringLiteral("?")));
    EXPECT_EQ(k->Zelle(1, 1)->FarbeOben, eindeckfarben::Gruen);
    // Three cells in an L are neither a row nor a column, so the kind is invalid too, not just the
    // part of one cell.
    EXPECT_EQ(k->Kombityp(), ktInvalidAsymmetrisch);
}

// The drawing numbers the windows of a combination as a roofer counts them,
// whatever flashing part each gets (a pair is parts 1 and 3).
TEST_F(Eindeckkombination, TheWindowsOfACombinationAreNumberedRowByRowFromTheEaves)
{
    struct Fall {
        std::vector<std::pair<int, int>> zellen;
        double seite;
        QStringList texte; // in the order of the cells
    };
    // The third case builds the right window first and still expects "2" for it: the number
    // follows the place, not the order of insertion. In the fourth, cell (1, 2) starts the upper
    // row above two windows and gets 3. A twin shows ZW instead of numbers.
    const Fall faelle[] = {
        {{{1, 1}}, 0.1, {"1"}},
        {{{1, 1}, {2, 1}}, 0.12, {"1", "2"}},
        {{{2, 1}, {1, 1}}, 0.12, {"2", "1"}},
        {{{1, 1}, {2, 1}, {3, 1}}, 0.1, {"1", "2", "3"}},
        {{{1, 2}, {2, 2}, {1, 1}, {2, 1}}, 0.1, {"3", "4", "1", "2"}},
        {{{1, 1}, {2, 1}}, 0.018, {"ZW", "ZW"}},
    };
    for (const Fall& f : faelle) {
        auto k = kombi(f.zellen, f.seite);
        QStringList texte;
        for (auto [c, r] : f.zellen) {
            // One canvas for each cell keeps the texts in the order of the cell list, whatever
            // order the combination's own Paint would use.
            RecordingCanvas canvas;
            k->Zelle(c, r)->Paint(QRect(0, 0, 800, 600), canvas);
            for (const TCanvasCall& aufruf : canvas.Calls)
                if (aufruf.Op == QLatin1String("TextOut"))
                    texte << aufruf.Text;
        }
        EXPECT_EQ(texte, f.texte) << f.texte.join(u' ').toStdString();
    }
}

TEST_F(Eindeckkombination, TheKindFollowsTheLayoutOfTheCells)
{
    struct Fall {
        std::vector<std::pair<int, int>> zellen;
        TEindeckKombiType art;
    };
    // All cases use 0.1 m, so the layout alone decides. The pair side by side is missing here
    // because its kind also depends on the distance; the tests above cover it.
    const Fall faelle[] = {
        {{{1, 1}, {1, 2}}, kt2ueber},
        {{{1, 1}, {2, 1}, {3, 1}}, kt3Neben},
        {{{1, 1}, {1, 2}, {1, 3}}, kt3Ueber},
        {{{1, 1}, {2, 1}, {3, 1}, {4, 1}}, kt4Neben},
        {{{1, 1}, {2, 1}, {1, 2}, {2, 2}}, kt4Kassette},
        {{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}, kt6Kassette},
        {{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}, kt9Kassette},
    };
    for (const Fall& f : faelle) {
        auto k = kombi(f.zellen, 0.1);
        EXPECT_EQ(k->Kombityp(), f.art) << int(f.art);
        EXPECT_EQ(k->Fensteranzahl(), int(f.zellen.size()));
    }
}

TEST_F(Eindeckkombination, TheMiddleOfThreeCannotBeRemovedButTheEndsCan)
{
    auto k = kombi({{1, 1}, {2, 1}, {3, 1}}, 0.1);
    // Without the middle cell, the cells (1, 1) and (3, 1) would no longer touch. An end can go,
    // since the other two stay neighbours.
    EXPECT_FALSE(k->KannEntfernen(2, 1));
    EXPECT_TRUE(k->KannEntfernen(1, 1));
    EXPECT_TRUE(k->KannEntfernen(3, 1));
    EXPECT_TRUE(k->KannEntfernen(5, 5)) << "no cell there";
    // KannEntfernen merely answers the question; the three cells are still there.
    EXPECT_EQ(k->Count(), 3);
    auto paar = kombi({{1, 1}, {2, 1}}, 0.1);
    EXPECT_TRUE(paar->KannEntfernen(1, 1));
    EXPECT_TRUE(paar->KannEntfernen(2, 1));
}

TEST_F(Eindeckkombination, OnlyNeighbouringSlotsOfAFittingSizeTakeAWindow)
{
    // An empty combination has no neighbours to ask for, so the first window may go anywhere.
    TEindeckKombination leer(0.1, 0.1);
    EXPECT_TRUE(leer.KannHinzufuegen(7, 7));
    auto k = kombi({{1, 1}}, 0.1);
    EXPECT_FALSE(k->KannHinzufuegen(1, 1)) << "taken";
    EXPECT_TRUE(k->KannHinzufuegen(2, 1));
    EXPECT_TRUE(k->KannHinzufuegen(1, 2));
    EXPECT_FALSE(k->KannHinzufuegen(2, 2)) << "only diagonal";
    EXPECT_FALSE(k->KannHinzufuegen(21, 1));
    // A slot of 0.55 x 1.18 fits no size: no window, in any combination.
    k->SetzeSpaltenbreite(2, 0.55);
    k->SetzeZeilenhoehe(3, 1.18);
    leer.SetzeSpaltenbreite(2, 0.55);
    leer.SetzeZeilenhoehe(3, 1.18);
    EXPECT_FALSE(leer.KannHinzufuegen(2, 3));
    EXPECT_EQ(leer.SetzeFenster(2, 3), nullptr);
    EXPECT_EQ(leer.Count(), 0);
    // Column 2 has been 0.55 wide since the call above. Setting row 1 to 1.18 makes slot (2, 1)
    // the unfitting 0.55 x 1.18, so the neighbour that was allowed before is now refused.
    k->SetzeZeilenhoehe(1, 1.18);
    EXPECT_FALSE(k->KannHinzufuegen(2, 1));
}

TEST_F(Eindeckkombination, TheAllowedSizesFitTheOtherCellsOfColumnAndRow)
{
    auto k = kombi({{1, 1}}, 0.1);
    // A bit mask with one bit for each size number: M04 has number 3 and is tested with 1 << 3.
    // Sixteen sizes fill the quint16 exactly.
    const quint16 oben = k->ErlaubteGroessen(1, 2);
    // Width 0.78 of the M04 below it: M04, M06, M08, M10; any length.
    for (const char* code : {"M04", "M06", "M08", "M10"})
        EXPECT_TRUE(oben & (1u << GroessennummerVonCode(QLatin1String(code)))) << code;
    EXPECT_FALSE(oben & (1u << GroessennummerVonCode(QStringLiteral("P06"))));
    // Beside it a size whose length comes with the width 0.78 of the M04:
    // every size but C02 (length 0.78).
    EXPECT_EQ(k->ErlaubteGroessen(2, 1), quint16(0xFFFE));
    EXPECT_EQ(k->ErlaubteGroessen(1, 1), 0xFFFF) << "the cell itself is no other cell";
}

TEST_F(Eindeckkombination, TheSideDistanceLetterRoundsToWholeCentimetres)
{
    // 0.1201 m rounds to 12 cm and gets F; 0.13 m stays 13 cm, which has no letter, and gives an
    // empty string without an error.
    auto f = kombi({{1, 1}, {2, 1}}, 0.1201);
    EXPECT_EQ(f->Seitenabstandsbuchstabe(1, 1), QStringLiteral("F"));
    auto leer = kombi({{1, 1}, {2, 1}}, 0.13);
    EXPECT_EQ(leer->Seitenabstandsbuchstabe(1, 1), QString());
    EXPECT_EQ(leer->Seitenabstandsbuchstabe(2, 1), QString()) << "no cell to the right";
    // Together with F for 12 cm this gives E, F, G and H for 10, 12, 14 and 16 cm.
    for (auto [abstand, buchstabe] : {std::pair{0.10, "E"}, {0.14, "G"}, {0.16, "H"}})
        EXPECT_EQ(kombi({{1, 1}, {2, 1}}, abstand)->Seitenabstandsbuchstabe(1, 1), QLatin1String(buchstabe));
}

TEST_F(Eindeckkombination, ARowRunIsTestedForCellsAboveAlongItsWholeLength)
{
    // The cell above stands over column 3, while the question is asked at column 1. The test fails
    // if just the cell directly above the start is looked at.
    auto k = kombi({{1, 1}, {2, 1}, {3, 1}, {3, 2}}, 0.1);
    EXPECT_FALSE(k->ReiheOhneZelleOben(1, 1));
    EXPECT_TRUE(k->ReiheOhneZelleOben(3, 2));
    auto reihe = kombi({{1, 1}, {2, 1}}, 0.1);
    EXPECT_TRUE(reihe->ReiheOhneZelleOben(1, 1));
}

TEST_F(Eindeckkombination, TheLayoutPlacesSlotsByTheirCellsAndTheDistances)
{
    auto k = kombi({{1, 1}, {2, 1}, {1, 2}}, 0.12, 0.25);
    // Corner 0 is the lower left one. Its X is the width of column 1 plus the side distance, and
    // in the next line its Y is the height of row 1 plus the stacked distance.
    cadtest::ErwartePunkt(k->Zelle(2, 1)->Ecke(0), RPunkt{0.78 + 0.12, 0, 0});
    cadtest::ErwartePunkt(k->Zelle(1, 2)->Ecke(0), RPunkt{0, 0.98 + 0.25, 0});
    // A new side distance moves the cells by itself; Anordnen() is not called again.
    k->SetzeSeitenabstand(0.14);
    cadtest::ErwartePunkt(k->Zelle(2, 1)->Ecke(0), RPunkt{0.78 + 0.14, 0, 0});
    cadtest::ErwartePunkt(k->Zelle(2, 1)->Ecke(2), RPunkt{0.78 + 0.14 + 0.78, 0.98, 0});
    RPunkt min, max;
    InitMinMax(min, max);
    k->GetMinMax(min, max);
    // The cells end at 1.70 x 2.21, yet the box reaches (30, 37), so it must not be taken for the
    // extent of the windows.
    cadtest::ErwartePunkt(max, RPunkt{30, 37, 0});
}

TEST_F(Eindeckkombination, FreeingACombinationCallsItsNotificationAndLeavesTheWindows)
{
    auto k = kombi({{1, 1}}, 0.1);
    TEindeckKombination* gemeldet = nullptr;
    // reset() empties k, so the address is kept for the comparison. It is not dereferenced after
    // the reset.
    TEindeckKombination* selbst = k.get();
    // The callback runs while the combination is being freed. Storing the pointer for a later
    // comparison is all it does.
    k->BeimFreigeben = [&](TEindeckKombination* kombination) { gemeldet = kombination; };
    k.reset();
    EXPECT_EQ(gemeldet, selbst);
    // Windows are referenced, not owned: the window and its link to the catalogue entry are
    // unchanged.
    EXPECT_EQ(fenster.size(), 1u);
    EXPECT_NE(fenster.front()->Fensterdaten, nullptr);
}

TEST_F(Eindeckkombination, AFacadeElementBelowChangesTheCodes)
{
    auto k = kombi({{1, 1}}, 0.1);
    auto element = std::make_unique<TZusatzElement>(QStringLiteral("QFA"), QString());
    ASSERT_EQ(element->Elementart, 4);
    fenster.front()->Unten = element.get();
    EXPECT_TRUE(k->HatFassadenelementUnten());
    EXPECT_EQ(k->Zelle(1, 1)->EindeckrahmenCode(emZiegel), QStringLiteral("JFW M04 0000"));
    // With a facade element below, a covering without a flashing gives an empty code; for pairs
    // and twins a missing flashing throws instead.
    EXPECT_EQ(k->Zelle(1, 1)->EindeckrahmenCode(emBiber), QString());
    auto zwilling = kombi({{1, 1}, {2, 1}}, 0.018);
    // fenster[0] belongs to the combination above, so index 1 is the twin's left window. An
    // element under this one window is enough to change the code.
    fenster[1]->Unten = element.get();
    EXPECT_EQ(zwilling->Zelle(1, 1)->EindeckrahmenCode(emZiegel), QStringLiteral("JFW M04 0002"));
}

// Every code the standard layouts give on the tile coverings names a
// flashing of the shipped catalogue, below the accessory branch.
TEST_F(Eindeckkombination, TheCodesOfTheStandardLayoutsAreInTheShippedCatalogue)
{
    // Redirects the program path to the shipped data and must come before LadeFensterdaten(),
    // which reads from there.
    SetProgramFilePathOverride(QStringLiteral(HUBRIN_PROGRAM_DIR "/Hubrin"));
    LadeFensterdaten();
    TBase* zweig = Fensterdaten->Eintrag(0)->Eintrag(2)->Eintrag(0);
    QSet<QString> nummern;
    // Walks the whole branch and collects the first article number of each position. A
    // std::function is used because the lambda calls itself; an entry may be null and is skipped.
    std::function<void(TBase*)> sammle = [&](TBase* e) {
        if (auto* a = dynamic_cast<TOrviaPosition*>(e))
            nummern << a->ErsteArtikelnummer();
        for (int i = 0; i < e->Count(); ++i)
            if (TBase* kind = e->Eintrag(i))
                sammle(kind);
    };
    sammle(zweig);
    // Only the flashings of the catalogue count as flashings when a
    // planning is reopened.
    for (TOrviaPosition* artikel : Artikelkatalog)
        EXPECT_EQ(IstEindeckrahmenNummer(artikel->ErsteArtikelnummer()),
                  artikel->Produktgruppe == QLatin1String("Eindeckrahmen"))
            << qPrintable(artikel->ErsteArtikelnummer());
    struct Layout {
        std::vector<std::pair<int, int>> zellen;
        double seite, hoehe;
    };
    // Four fixed layouts: single, twin, and stacked at 10 and 25 cm. The loop below adds four more
    // for each of the four side distances, which makes 20.
    std::vector<Layout> layouts = {{{{1, 1}}, 0.1, 0.1}, {{{1, 1}, {2, 1}}, 0.018, 0.1},
                                   {{{1, 1}, {1, 2}}, 0.1, 0.1},  {{{1, 1}, {1, 2}}, 0.1, 0.25}};
    for (double seite : {0.10, 0.12, 0.14, 0.16}) {
        layouts.push_back({{{1, 1}, {2, 1}}, seite, 0.1});
        layouts.push_back({{{1, 1}, {2, 1}, {3, 1}}, seite, 0.1});
        layouts.push_back({{{1, 1}, {2, 1}, {1, 2}, {2, 2}}, seite, 0.1});
        layouts.push_back({{{1, 1}, {2, 1}, {1, 2}, {2, 2}}, seite, 0.25});
    }
    for (const char* groesse : {"M04", "M06"}) {
        // Slot size and window size come from different places, so the global and the catalogue
        // entry must change together, before the combination is built.
        StandardKombiGroesse = GroessennummerVonCode(QLatin1String(groesse));
        katalogfenster->Groesse = QLatin1String(groesse);
        for (const Layout& l : layouts) {
            auto k = kombi(l.zellen, l.seite, l.hoehe);
            // Just the two tile coverings are tested; other coverings throw or give an empty code
            // for some layouts.
            for (int eindeckung : {emZiegel, emZiegelHoch}) {
                for (int i = 0; i < k->Count(); ++i) {
                    const QString code = k->Rahmen(i)->EindeckrahmenCode(eindeckung);
                    EXPECT_TRUE(IstEindeckrahmenNummer(code));
                    EXPECT_TRUE(nummern.contains(code)) << qPrintable(code);
                }
            }
        }
    }
}

} // namespace
