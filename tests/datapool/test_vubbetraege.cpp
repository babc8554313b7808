// The money of the LV: printed figures a customer can recompute by hand.
#include "datapool/vubBetraege.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"

#include <gtest/gtest.h>

namespace {

TVubPosition* Position(double menge, double vk)
{
    auto* p = new TVubPosition;
    p->Menge = menge;
    p->VKPreis = vk;
    return p;
}

struct ZeileFall {
    double menge, vk;
    double lvMenge, ep, gp;
};

class LVZeile : public ::testing::TestWithParam<ZeileFall> {};

// The printed line: quantity to three decimals, unit price to the cent,
// total = printed quantity × printed unit price, to the cent.
TEST_P(LVZeile, TheTotalIsThePrintedQuantityTimesThePrintedUnitPrice)
{
    const ZeileFall& f = GetParam();
    std::unique_ptr<TVubPosition> p(Position(f.menge, f.vk));
    EXPECT_EQ(LVMenge(*p), f.lvMenge);
    EXPECT_EQ(LVEinheitspreis(*p), f.ep);
    EXPECT_EQ(LVGesamtpreis(*p), f.gp);
}

INSTANTIATE_TEST_SUITE_P(Faelle, LVZeile, ::testing::Values(
    // 242,785 × 64,69 = 15.705,76165: not 242,785 × 64,69322.
    ZeileFall{242.78499999999997, 64.69322, 242.785, 64.69, 15705.76},
    // 65,1256 is 65,13 (a cut after 0,3 hundredths printed 65,12).
    ZeileFall{12.5, 65.1256, 12.5, 65.13, 814.13},
    ZeileFall{3, 10.005, 3, 10.01, 30.03},
    ZeileFall{0, 18.17, 0, 18.17, 0},
    ZeileFall{1.0004, 100, 1, 100, 100}));

TEST(LVBetraege, TitlesAndNetAddTheLineTotalsAndGrossIsNetPlusVAT)
{
    TVubContainer liste;
    auto* dach = new TVubTitel;
    dach->Add(Position(242.78499999999997, 64.69322));
    dach->Add(Position(12.5, 65.1256));
    auto* klempner = new TVubTitel;
    klempner->Add(Position(3, 10.005));
    klempner->Add(Position(0.5, 1)); // 0,50
    liste.Add(dach);
    liste.Add(klempner);
    const TLVBetraege b = LVBetraege(&liste);
    ASSERT_EQ(b.Titelsummen.size(), 2u);
    EXPECT_EQ(b.Titelsummen[0], 16519.89);
    EXPECT_EQ(b.Titelsummen[1], 30.53);
    EXPECT_EQ(b.Netto, 16550.42);
    // 19 % of 16.550,42 = 3.144,5798.
    EXPECT_EQ(b.MwSt, 3144.58);
    EXPECT_EQ(b.Brutto, 19695.0);
    EXPECT_EQ(LVMehrwertsteuer(0.5), 0.1) << "0,095 goes up";
    EXPECT_EQ(LVBetraege(nullptr).Netto, 0);
}

// A text position prints no quantity or price, so it adds nothing, even
// when it carries figures from its Leistung or its object.
TEST(LVBetraege, ATextPositionAddsNothing)
{
    TVubContainer liste;
    auto* dach = new TVubTitel;
    TVubPosition* vorbemerkung = Position(1, 40);
    vorbemerkung->Positionsart = 1;
    dach->Add(vorbemerkung);
    dach->Add(Position(2, 10));
    liste.Add(dach);
    const TLVBetraege b = LVBetraege(&liste);
    ASSERT_EQ(b.Titelsummen.size(), 1u);
    EXPECT_EQ(b.Titelsummen[0], 20.0);
    EXPECT_EQ(LVTitelsumme(*dach), 20.0);
    EXPECT_EQ(b.Netto, 20.0);
}

} // namespace
