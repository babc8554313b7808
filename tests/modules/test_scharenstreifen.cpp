// How the seam take-off computes a panel shape's area: the strip split
// parallel to the longest edge and its fall-backs, the half-space cut and
// the clean-up of repeated corners; the scale choice of its drawings.
#include "cad/Flaeche.h"
#include "cad/Polygon.h"
#include "cad/cadtypes.h"
#include "modules/ScharenAufmass.h"
#include "modules/metalldach_main.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TFlaeche> form(std::initializer_list<std::pair<double, double>> ecken)
{
    std::vector<RPunkt> p;
    for (auto [x, y] : ecken)
        p.push_back({x, y, 0});
    return CreateFromArray<TFlaeche>(p, ftDach, itNone, 0);
}

std::vector<TPolygon*> polygone(TCADBase& liste)
{
    std::vector<TPolygon*> l;
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* p = dynamic_cast<TPolygon*>(liste.Child(i)))
            l.push_back(p);
    return l;
}

// The smallest and largest Y of a strip's corners.
std::pair<double, double> yBereich(TCADBase& polygon)
{
    RPunkt min, max;
    InitMinMax(min, max);
    polygon.GetMinMax(min, max);
    return {min.Y, max.Y};
}

TEST(ScharenStreifen, AGableShapeSplitsIntoARectangleAndATriangleAlongItsLongestEdge)
{
    // Eaves 4 m at the bottom, walls 3 m, ridge at 5 m.
    auto f = form({{0, 0}, {4, 0}, {4, 3}, {2, 5}, {0, 3}});
    const std::unique_ptr<TCADBase> streifen = ZerlegeInStreifen(*f);
    ASSERT_TRUE(streifen);
    const auto l = polygone(*streifen);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]->Count(), 4);
    EXPECT_EQ(l[1]->Count(), 3);
    EXPECT_NEAR(l[0]->GetMenge(true), 12, 1e-9);
    EXPECT_NEAR(l[1]->GetMenge(true), 4, 1e-9);
    // Bounded by lines parallel to the eaves.
    EXPECT_NEAR(yBereich(*l[0]).first, 0, 1e-9);
    EXPECT_NEAR(yBereich(*l[0]).second, 3, 1e-9);
    EXPECT_NEAR(yBereich(*l[1]).first, 3, 1e-9);
    EXPECT_NEAR(yBereich(*l[1]).second, 5, 1e-9);

    // The report takes the strips when the general decomposition has more than one area.
    TScharenEinzelflaechen wahl = WaehleEinzelflaechen(*f);
    ASSERT_GT(polygone(*f->GetEinzelflaechen()).size(), 1u);
    EXPECT_TRUE(wahl.Streifen);
    EXPECT_EQ(wahl.Flaechen.size(), 2u);
}

TEST(ScharenStreifen, ShapesThatKeepTheGeneralDecomposition)
{
    const struct {
        const char* name;
        std::unique_ptr<TFlaeche> f;
    } faelle[] = {
        {"quadrilateral", form({{0, 0}, {4, 0}, {3, 2}, {1, 2}})},
        {"triangle", form({{0, 0}, {4, 0}, {2, 3}})},
        // Two levels only: a rectangle with a corner in the middle of its eaves.
        {"rectangle with a straight corner", form({{0, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}})},
        // The strip between 1 and 4 m falls apart into two prongs: no trapezoid.
        {"U shape", form({{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 1}, {2, 1}, {2, 4}, {0, 4}})},
    };
    for (const auto& c : faelle)
        EXPECT_FALSE(ZerlegeInStreifen(*c.f)) << c.name;
}

TEST(ScharenStreifen, LevelsCloserThanATenthOfAMillimetreAreOne)
{
    // A short ridge 0.05 mm out of level: the top strip ends at the ridge
    // as a trapezoid, no sliver strip above it.
    auto f = form({{0, 0}, {4, 0}, {4, 3}, {2.01, 4.99995}, {1.99, 5}, {0, 3}});
    const std::unique_ptr<TCADBase> streifen = ZerlegeInStreifen(*f);
    ASSERT_TRUE(streifen);
    ASSERT_EQ(streifen->Count(), 2);
    EXPECT_EQ(streifen->Child(1)->Count(), 4);
    // A real third level gives a third strip.
    auto g = form({{0, 0}, {4, 0}, {4, 3}, {2, 5}, {0, 3.5}});
    const std::unique_ptr<TCADBase> drei = ZerlegeInStreifen(*g);
    ASSERT_TRUE(drei);
    EXPECT_EQ(drei->Count(), 3);
}

TEST(ScharenStreifen, WithoutSeveralGeneralAreasNoStripSplitIsTried)
{
    // One trapezoid: reported as it is.
    auto t = form({{0, 0}, {4, 0}, {3, 2}, {1, 2}});
    TScharenEinzelflaechen wahl = WaehleEinzelflaechen(*t);
    EXPECT_FALSE(wahl.Streifen);
    ASSERT_EQ(wahl.Flaechen.size(), 1u);
    EXPECT_NEAR(wahl.Flaechen[0]->GetMenge(true), 6, 1e-9);
    // A rectangle with a corner in its eaves goes through its outline rectangle.
    auto r = form({{0, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}});
    wahl = WaehleEinzelflaechen(*r);
    EXPECT_FALSE(wahl.Streifen);
    EXPECT_TRUE(wahl.Flaechen.empty());
    EXPECT_TRUE(r->IstUmrissBerechnung());
}

TEST(ScharenStreifen, HalfSpaceCutAndRepeatedCorners)
{
    const TPA quadrat{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    const RPunkt y{0, 1, 0};
    // Above y = 1: the crossings and the two upper corners.
    const TPA oben = SchneideHalbraum(quadrat, 1, +1, y);
    ASSERT_EQ(oben.size(), 4u);
    EXPECT_DOUBLE_EQ(oben[0].Y, 1);
    EXPECT_DOUBLE_EQ(oben[0].X, 2);
    EXPECT_DOUBLE_EQ(oben[3].X, 0);
    EXPECT_DOUBLE_EQ(oben[3].Y, 1);
    // A plane through an edge keeps that edge's corners and adds none.
    EXPECT_EQ(SchneideHalbraum(quadrat, 0, -1, y).size(), 2u);
    EXPECT_TRUE(SchneideHalbraum(quadrat, 3, +1, y).empty());

    const TPA doppelt{{0, 0, 0}, {0, 0, 1e-6}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    const TPA bereinigt = EntferneDoppeltePunkte(doppelt);
    ASSERT_EQ(bereinigt.size(), 3u);
    EXPECT_DOUBLE_EQ(bereinigt[1].X, 1);
    EXPECT_TRUE(EntferneDoppeltePunkte({}).empty());
}

TEST(ScharenMassstab, TheFirstStandardScaleNotBelowTheRatio)
{
    const struct {
        double verhaeltnis, massstab;
    } faelle[] = {{8, 10}, {10, 10}, {40, 50}, {60, 100}, {200, 200}, {210, 250}, {240, 300}, {1000, 1050}};
    for (const auto& c : faelle) {
        EXPECT_DOUBLE_EQ(MassstabWaehlen(c.verhaeltnis * 100, 100, 1, 100), c.massstab) << c.verhaeltnis;
        // The direction that needs more decides.
        EXPECT_DOUBLE_EQ(MassstabWaehlen(1, 100, c.verhaeltnis * 50, 50), c.massstab) << c.verhaeltnis;
    }
}

} // namespace
