// Merging two coplanar areas: side by side, contained, the same outline
// either way round, rejections, a union with a hole, halves that would touch
// again at a corner, and overlapping cut-outs.
#include "AufmassTestSupport.h"

#include "cad/Flachdachwand.h"

using namespace cadtest;
using namespace aufmasstest;

namespace {

class Vereinigung : public CadFixture {};

// Twice the signed area in the XY plane: negative for a clockwise outline.
double Umlauf(const TFlaeche& f)
{
    const auto e = Ecken(f);
    double s = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        const RPunkt& p = e[i];
        const RPunkt& q = e[(i + 1) % e.size()];
        s += p.X * q.Y - q.X * p.Y;
    }
    return s;
}

void ErwarteBox(TFlaeche& f, double x0, double y0, double x1, double y1)
{
    RPunkt min, max;
    InitMinMax(min, max);
    f.GetMinMax(min, max);
    EXPECT_NEAR(min.X, x0, 1e-9);
    EXPECT_NEAR(min.Y, y0, 1e-9);
    EXPECT_NEAR(max.X, x1, 1e-9);
    EXPECT_NEAR(max.Y, y1, 1e-9);
}

} // namespace

TEST_F(Vereinigung, TwoRectanglesSideBySideBecomeOne)
{
    auto a = Rechteck(4, 3);
    auto b = Rechteck(4, 3, 4, 0);
    a->VereinigeMit(*b);
    EXPECT_EQ(a->Count(), 0);
    ASSERT_EQ(b->Count(), 4);
    ErwarteBox(*b, 0, 0, 8, 3);
    EXPECT_NEAR(Inhalt(*b), 24, 1e-9);
    EXPECT_LT(Umlauf(*b), 0); // clockwise seen from above
}

TEST_F(Vereinigung, NothingChangesWithoutASharedEdge)
{
    struct Fall {
        const char* was;
        std::unique_ptr<TFlaeche> a, b;
    };
    Fall faelle[] = {
        {"corner touch", Rechteck(4, 3), Rechteck(4, 3, 4, 3)},
        {"other kind", Rechteck(4, 3), Rechteck(4, 3, 4, 0, ftWand)},
        {"boxes apart", Rechteck(4, 3), Rechteck(4, 3, 5, 0)},
    };
    for (Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const auto vorA = Ecken(*f.a), vorB = Ecken(*f.b);
        f.a->VereinigeMit(*f.b);
        EXPECT_EQ(Ecken(*f.a).size(), vorA.size());
        EXPECT_EQ(Ecken(*f.b).size(), vorB.size());
        EXPECT_NEAR(Inhalt(*f.a), 12, 1e-9);
        EXPECT_NEAR(Inhalt(*f.b), 12, 1e-9);
    }
}

TEST_F(Vereinigung, ATemporaryFlatRoofWallWithoutOptionOneNeverMerges)
{
    auto a = CreateFromArray<TFlachdachwand>(Ecken(*Rechteck(4, 3)), ftDach, itNone, 0);
    auto b = Rechteck(4, 3, 4, 0);
    a->Temp = true;
    a->VereinigeMit(*b);
    EXPECT_EQ(a->Count(), 4);
    a->SetOption1(true);
    a->VereinigeMit(*b);
    EXPECT_EQ(a->Count(), 0);
}

TEST_F(Vereinigung, ContainmentBothWays)
{
    {
        auto gross = Rechteck(8, 3);
        auto klein = Rechteck(2, 3, 2, 0);
        klein->Fehlflaechen->Add(Rechteck(0.5, 0.5, 2.5, 1, ftOeffnung).release());
        klein->VereinigeMit(*gross); // A inside B
        EXPECT_EQ(klein->Count(), 0);
        EXPECT_EQ(klein->Fehlflaechen->Count(), 0);
        ErwarteBox(*gross, 0, 0, 8, 3);
        EXPECT_EQ(gross->Fehlflaechen->Count(), 1);
    }
    {
        auto gross = Rechteck(8, 3);
        auto klein = Rechteck(2, 3, 2, 0);
        gross->Fehlflaechen->Add(Rechteck(0.5, 0.5, 6, 1, ftOeffnung).release());
        klein->Fehlflaechen->Add(Rechteck(0.5, 0.5, 2.5, 1, ftOeffnung).release());
        gross->VereinigeMit(*klein); // B inside A: B takes A's outline and cut-outs
        EXPECT_EQ(gross->Count(), 0);
        ErwarteBox(*klein, 0, 0, 8, 3);
        ASSERT_EQ(klein->Fehlflaechen->Count(), 2);
        ErwarteBox(*static_cast<TFlaeche*>(klein->Fehlflaechen->Child(0)), 2.5, 1, 3, 1.5);
    }
}

TEST_F(Vereinigung, TheSameCornersEitherWayRound)
{
    auto a = Rechteck(4, 3);
    auto umgekehrt = Rechteck(4, 3);
    umgekehrt->PunkteUmkehren(false);
    a->VereinigeMit(*umgekehrt);
    EXPECT_EQ(a->Count(), 0);
    EXPECT_EQ(umgekehrt->Count(), 0);

    auto c = Rechteck(4, 3);
    auto d = Rechteck(4, 3);
    c->Fehlflaechen->Add(Rechteck(1, 1, 1, 1, ftOeffnung).release());
    c->VereinigeMit(*d);
    EXPECT_EQ(c->Count(), 0);
    EXPECT_EQ(d->Count(), 4);
    EXPECT_EQ(d->Fehlflaechen->Count(), 1);
}

TEST_F(Vereinigung, TwoLShapesAroundAHoleKeepTheOuterLoop)
{
    // Together they frame the hole 1..2 x 1..2 of the square 0..3 x 0..3.
    auto a = Flaeche({{0, 0}, {0, 3}, {3, 3}, {3, 2}, {1, 2}, {1, 0}});
    auto b = Flaeche({{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 0}});
    a->VereinigeMit(*b);
    EXPECT_EQ(a->Count(), 0);
    ASSERT_EQ(b->Count(), 4);
    ErwarteBox(*b, 0, 0, 3, 3);
}

// A roof face with a notch up to its ridge, in two halves: their union would
// pass the notch's tip twice, and merging lost the notch's far side.
TEST_F(Vereinigung, HalvesMeetingAgainAtACornerStayApart)
{
    auto a = Flaeche({{6, -0.5}, {6, 1.5}, {8.5, 1.5}, {6, 4}, {10.5, 4}, {10.5, -0.5}});
    auto b = Flaeche({{-0.5, -0.5}, {-0.5, 4}, {6, 4}, {3.5, 1.5}, {6, 1.5}, {6, -0.5}});
    a->VereinigeMit(*b);
    EXPECT_EQ(a->Count(), 6);
    EXPECT_EQ(b->Count(), 6);
    EXPECT_NEAR(Inhalt(*a) + Inhalt(*b), 49.5 - 6.25, 1e-9);
}

TEST_F(Vereinigung, OverlappingCutOutsOfThePairBecomeOne)
{
    auto a = Rechteck(4, 3);
    auto b = Rechteck(4, 3, 4, 0);
    a->Fehlflaechen->Add(Rechteck(1, 1, 3, 1, ftOeffnung).release());
    b->Fehlflaechen->Add(Rechteck(1, 1, 3.5, 1, ftOeffnung).release());
    a->VereinigeMit(*b);
    ASSERT_EQ(b->Fehlflaechen->Count(), 1);
    auto* f = static_cast<TFlaeche*>(b->Fehlflaechen->Child(0));
    ErwarteBox(*f, 3, 1, 4.5, 2);
    EXPECT_NEAR(Inhalt(*f), 1.5, 1e-9);
}
