// Pitched-roof wind suction with resting edges: which objects need it, the
// strip width at a penetration and the rounding of its scheme areas.
#include "CadTestSupport.h"

#include "cad/Kante.h"
#include "flatroof/sdwindsogaufliegendu.h"

#include <gtest/gtest.h>

namespace {

TEST(WSAufliegend, PenetrationStripIsHalfTheLargerExtentBetweenOneAndTwoMetres)
{
    struct Fall {
        double dx, dy, Breite;
    };
    for (const Fall& f : {Fall{1.5, 3.2, 1.6}, Fall{1, 1, 1}, Fall{5, 5, 2}, Fall{0.4, 0.3, 1}, Fall{3.2, 1.5, 1.6}})
        EXPECT_DOUBLE_EQ(DurchdringungsBreite(f.dx, f.dy), f.Breite) << f.dx << " × " << f.dy;
}

TEST(WSAufliegend, SchemeAreaIsCutAfterAddingFourTenThousandths)
{
    EXPECT_DOUBLE_EQ(AufliegendFlaecheGerundet(3.0575), 3.057);
    EXPECT_DOUBLE_EQ(AufliegendFlaecheGerundet(3.0576), 3.058);
    EXPECT_DOUBLE_EQ(AufliegendFlaecheGerundet(0), 0);
}

class WSAufliegendProjekt : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        p = std::make_unique<cadtest::FixtureProjekt>();
        p->links->Typ = ftDach;
        p->rechts->Typ = ftDach;
    }
    void TearDown() override
    {
        p.reset();
        CadFixture::TearDown();
    }
    void Kante(TKantentyp typ, const RPunkt& a, const RPunkt& b)
    {
        TPunkt start(a, false), ende(b, false);
        auto* k = new TKante(&start, &ende, p->rechts, nullptr);
        k->StartPunkt->SetAutoKantentyp(typ);
        p->projekt.TypKanten->Info(typ)->Add(k);
    }
    std::unique_ptr<cadtest::FixtureProjekt> p;
};

TEST_F(WSAufliegendProjekt, CutOutOrRestingEdgeInsideAFaceNeedsTheRestingEdgeCalculation)
{
    EXPECT_FALSE(HatAufliegendeKanten({p->dach}));

    // Edges on the outline, and of a type that never rests, do not count.
    Kante(ktTraufe, {4, 0, 0}, {10, 0, 0});
    Kante(ktGrat, {5, 1, 0}, {9, 1, 0});
    Kante(ktOrtLinks, {5, 1, 0}, {12, 1, 0}); // one end off the face
    EXPECT_FALSE(HatAufliegendeKanten({p->dach}));

    Kante(ktPult, {5, 2, 0}, {9, 2, 0});
    EXPECT_TRUE(HatAufliegendeKanten({p->dach}));
    EXPECT_FALSE(HatAufliegendeKanten({}));
}

TEST_F(WSAufliegendProjekt, CutOutCountsEvenWithoutAProject)
{
    p->links->Fehlflaechen->Add(cadtest::MakeFlaeche({{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
    EXPECT_TRUE(HatAufliegendeKanten({p->dach}));
    TProjekt* alt = AktuellesProjekt;
    AktuellesProjekt = nullptr;
    EXPECT_TRUE(HatAufliegendeKanten({p->dach}));
    p->links->Typ = ftWand; // only roof faces count
    EXPECT_FALSE(HatAufliegendeKanten({p->dach}));
    AktuellesProjekt = alt;
}

} // namespace
