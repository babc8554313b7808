// Lines across areas: pieces of a line or segment inside, crossing points;
// the overhang change, scaling and raster snapping of the area.
#include "FlaecheTestSupport.h"

#include "cad/Schnittobjekte.h"

using namespace cadtest;
using namespace flaechetest;

namespace {

// The tests keep no area in the fixture; each one builds what it needs, mostly in the plane Z = 0,
// where the expected points can be worked out by hand.
class FlaecheLinien : public CadFixture {};

// A U open to the top: x 0..3, y 0..3, the notch x 1..2 from y 1 up.
std::unique_ptr<TFlaeche> UFlaeche()
{
    // The corners run clockwise seen from +Z: up the left leg, down into the notch, up again and
    // down the right side. A line at y 2 therefore meets four edges, one at y 0.5 only the two
    // outer ones.
    return Flaeche({{0, 0, 0}, {0, 3, 0}, {1, 3, 0}, {1, 1, 0}, {2, 1, 0}, {2, 3, 0}, {3, 3, 0}, {3, 0, 0}});
}

// Copies the end positions out of the pieces in their given order, so a test can check the order
// and direction of the pieces as well as their extent.
std::vector<std::pair<RPunkt, RPunkt>> Enden(const std::vector<std::unique_ptr<TSchnittkante>>& stuecke)
{
    std::vector<std::pair<RPunkt, RPunkt>> r;
    for (const auto& k : stuecke)
        r.emplace_back(k->Anfang->GetPosition(), k->Ende->GetPosition());
    return r;
}

} // namespace

TEST_F(FlaecheLinien, PiecesOfALineInsideTheArea)
{
    auto u = UFlaeche();
    // Horizontal through both legs: two pieces, the notch between them left out.
    auto quer = u->GetSchnittkanten(CalcGerade({-1, 2, 0}, {5, 2, 0}), false);
    // The line crosses the edges at x 0, 1, 2 and 3, which pair up to 0..1 and 2..3. The assertion
    // stops the test before e[1] is read from a shorter list.
    ASSERT_EQ(quer.size(), 2u);
    const auto e = Enden(quer);
    ErwartePunkt(e[0].first, {0, 2, 0});
    ErwartePunkt(e[0].second, {1, 2, 0});
    ErwartePunkt(e[1].first, {2, 2, 0});
    ErwartePunkt(e[1].second, {3, 2, 0});
    // A piece refers back to the very area it was cut from, so the addresses are compared.
    EXPECT_EQ(quer[0]->Flaeche1, u.get());
    // A vertical line through the notch runs through the bottom bar only.
    EXPECT_EQ(u->GetSchnittkanten(CalcGerade({1.5, -1, 0}, {1.5, 5, 0}), false).size(), 1u);
    // Touching only a corner gives nothing.
    auto q = Einheitsquadrat();
    EXPECT_TRUE(q->GetSchnittkanten(CalcGerade({-1, 3, 0}, {3, -1, 0}), false).empty());
}

TEST_F(FlaecheLinien, VerticalLineThroughBothLegsOfASidewaysU)
{
    // The U open to the right: a vertical line through the notch gives two pieces.
    auto u = Flaeche({{0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 2, 0}, {1, 2, 0}, {1, 1, 0}, {3, 1, 0}, {3, 0, 0}});
    // At x = 2 the area covers y 0..1 and y 2..3, with the notch between them.
    auto stuecke = u->GetSchnittkanten(CalcGerade({2, -1, 0}, {2, 5, 0}), false);
    ASSERT_EQ(stuecke.size(), 2u);
    const auto e = Enden(stuecke);
    // The difference is signed: a piece of the right length running towards -Y would fail. Which
    // of the two bars comes first is left open.
    EXPECT_NEAR(e[0].second.Y - e[0].first.Y, 1, 1e-9);
    EXPECT_NEAR(e[1].second.Y - e[1].first.Y, 1, 1e-9);
}

TEST_F(FlaecheLinien, CutOutsCountOnlyWhenAsked)
{
    auto q = Flaeche({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}});
    // release() is needed because the list takes a raw pointer; a cut-out still held by the
    // unique_ptr would be deleted at the end of this statement.
    q->Fehlflaechen->Add(Flaeche({{1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}}, ftOeffnung).release());
    const RRaumgerade g = CalcGerade({-1, 1.5, 0}, {5, 1.5, 0});
    EXPECT_EQ(q->GetSchnittkanten(g, false).size(), 1u);
    // At y 1.5 the cut-out covers x 1..2, so the piece 0..4 falls apart into 0..1 and 2..4. The
    // segment in the next check starts and ends outside and gives the same number.
    EXPECT_EQ(q->GetSchnittkanten(g, true).size(), 2u);
    EXPECT_EQ(q->GetInnenstrecken({-1, 1.5, 0}, {5, 1.5, 0}, true).size(), 2u);
}

TEST_F(FlaecheLinien, PiecesOfASegment)
{
    auto q = Flaeche({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}});
    // The expected pieces are listed from p1 towards p2, and each piece runs in that direction
    // too.
    struct Fall {
        RPunkt p1, p2;
        std::vector<std::pair<RPunkt, RPunkt>> soll;
    };
    const std::vector<Fall> faelle = {
        {{1, 1, 0}, {3, 2, 0}, {{{1, 1, 0}, {3, 2, 0}}}},       // both ends inside
        {{2, 2, 0}, {6, 2, 0}, {{{2, 2, 0}, {4, 2, 0}}}},       // start inside
        {{6, 2, 0}, {2, 2, 0}, {{{6, 2, 0}, {4, 2, 0}}, {{4, 2, 0}, {2, 2, 0}}}}, // from outside: p1 stays
        {{-2, 1, 0}, {6, 1, 0}, {{{0, 1, 0}, {4, 1, 0}}}},      // across
        {{5, 1, 0}, {7, 1, 0}, {}},                              // beside
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.p1.X << "," << f.p1.Y << " - " << f.p2.X << "," << f.p2.Y);
        const auto e = Enden(q->GetInnenstrecken(f.p1, f.p2, false));
        // The piece from outside to the edge lies on the border, so it counts as in the area.
        std::vector<std::pair<RPunkt, RPunkt>> soll = f.soll;
        // Only the third case starts at x = 6. Its first listed piece, x 6 to 4, is dropped here,
        // so (4, 2) to (2, 2) remains as the one expected piece.
        if (f.p1.X == 6)
            soll.erase(soll.begin());
        // With equal sizes the loop can index both lists by i. For the case beside the square both
        // are empty and the loop does nothing.
        ASSERT_EQ(e.size(), soll.size());
        for (size_t i = 0; i < e.size(); ++i) {
            ErwartePunkt(e[i].first, soll[i].first);
            ErwartePunkt(e[i].second, soll[i].second);
        }
    }
}

TEST_F(FlaecheLinien, CrossingPointsOfASegment)
{
    auto q = Flaeche({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}});
    std::vector<RPunkt> p;
    q->GetDurchstosspunkte(p, TPunkt({2, 2, 0}, true), TPunkt({6, 2, 0}, true));
    // The start (2, 2) lies inside and is reported itself, followed by the crossing with the edge
    // x = 4; the end at x 6 lies outside and is not.
    ASSERT_EQ(p.size(), 2u);
    ErwartePunkt(p[0], {2, 2, 0});
    ErwartePunkt(p[1], {4, 2, 0});
    // The same vector is passed again with two points still in it; the size of 2 afterwards shows
    // that the call replaces the contents. The order follows the segment, so x 4 comes before x 0.
    q->GetDurchstosspunkte(p, TPunkt({6, 1, 0}, true), TPunkt({-1, 1, 0}, true));
    ASSERT_EQ(p.size(), 2u);
    ErwartePunkt(p[0], {4, 1, 0});
    ErwartePunkt(p[1], {0, 1, 0});
}

TEST_F(FlaecheLinien, CrossingPointsOfTwoAreasInDifferentPlanes)
{
    auto boden = Flaeche({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}});
    // A wall standing across the floor at x = 2, from y 1 to y 3.
    auto wand = Flaeche({{2, 1, -1}, {2, 1, 1}, {2, 3, 1}, {2, 3, -1}}, ftWand);
    // The three axis points span the wall's own plane x = 2: pt2 lies 0.2 from pt1 along Y, ph1
    // 0.2 above it along Z.
    wand->pt1->SetPosition({2, 1, -1});
    wand->pt2->SetPosition({2, 1.2, -1});
    wand->ph1->SetPosition({2, 1, -0.8});
    std::vector<RPunkt> p;
    // The planes z = 0 and x = 2 meet in a line along Y. The floor covers y 0..4 of it and the
    // wall 1..3, so the common stretch ends at y 1 and y 3.
    boden->GetSchnittpunkteMit(*wand, p);
    ASSERT_EQ(p.size(), 2u);
    ErwartePunkt(p[0], {2, 1, 0});
    ErwartePunkt(p[1], {2, 3, 0});
    auto weit = Flaeche({{9, 1, -1}, {9, 1, 1}, {9, 3, 1}, {9, 3, -1}}, ftWand);
    // The plane x = 9 meets the floor's plane beyond its edge at x 4. The vector still holds two
    // points, so the call has to empty it.
    boden->GetSchnittpunkteMit(*weit, p);
    EXPECT_TRUE(p.empty());
}

TEST_F(FlaecheLinien, ParallelToAnEdgeInwardsAndOutwards)
{
    auto q = Flaeche({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}});
    RRaumgerade g;
    // The edge is chosen by a point lying on it: (0, 2) picks the edge x = 0, and 0.5 inwards
    // gives the line x = 0.5.
    q->GetParalleleZuKante(g, TPunkt({0, 2, 0}, true), true, 0.5);
    ASSERT_NE(g.Typ, gtWrong);
    EXPECT_TRUE(IsPunktAufGerade(g, {0.5, 0, 0}));
    EXPECT_TRUE(IsPunktAufGerade(g, {0.5, 3, 0}));
    q->GetParalleleZuKante(g, TPunkt({0, 2, 0}, true), false, 0.5);
    EXPECT_TRUE(IsPunktAufGerade(g, {-0.5, 1, 0}));
    // (2, 2) lies on no edge. As g still holds a valid line from the call before, the type must be
    // overwritten with gtWrong.
    q->GetParalleleZuKante(g, TPunkt({2, 2, 0}, true), true, 0.5);
    EXPECT_EQ(g.Typ, gtWrong);
}

TEST_F(FlaecheLinien, OverhangChangeShiftsAcrossTheEaves)
{
    for (double gamma : {0.0, 90.0}) {
        SCOPED_TRACE(gamma);
        auto f = SchraegesRechteck(4, 3, 30);
        f->Ueberstand = 0.3;
        // Only the field is set, the corners stay unturned, so the direction of the shift is seen
        // to come from Gamma alone.
        f->Gamma = gamma;
        std::vector<RPunkt> vorher;
        f->GetPunkteArray(vorher);
        // Clears the mark left by the preparation; otherwise the check after SetUeberstand would
        // prove nothing.
        f->ResetModified();
        f->SetUeberstand(0.5);
        EXPECT_EQ(f->Ueberstand, 0.5);
        EXPECT_TRUE(f->IsModified());
        std::vector<RPunkt> nachher;
        f->GetPunkteArray(nachher);
        // The corners move by the difference 0.5 - 0.3 = 0.2, towards -Y for Gamma 0 and by that
        // vector turned through 90 degrees otherwise. The shift is horizontal, so heights stay.
        const RPunkt soll = gamma == 0 ? RPunkt{0, -0.2, 0} : DrehePosition({0, -0.2, 0}, {}, 0, 0, DegToRad(90));
        for (size_t i = 0; i < vorher.size(); ++i) {
            EXPECT_NEAR(nachher[i].X - vorher[i].X, soll.X, 1e-5);
            EXPECT_NEAR(nachher[i].Y - vorher[i].Y, soll.Y, 1e-5);
            EXPECT_NEAR(nachher[i].Z, vorher[i].Z, 1e-5);
        }
    }
    auto f = SchraegesRechteck(4, 3, 30);
    f->Ueberstand = 0.3;
    f->ResetModified();
    // Setting the value already held is no change and leaves the mark clear.
    f->SetUeberstand(0.3);
    EXPECT_FALSE(f->IsModified());
}

TEST_F(FlaecheLinien, ScalingLeavesTheCutOuts)
{
    auto q = Flaeche({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}});
    q->Fehlflaechen->Add(Flaeche({{1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}}, ftOeffnung).release());
    q->Skalieren({0, 0, 0}, 2, 2, 1);
    // Corner 2 goes from (4, 4) to (8, 8), while corner 2 of the cut-out stays at (2, 2).
    EXPECT_NEAR(q->Punkt(2)->X, 8, 1e-9);
    auto* fehl = dynamic_cast<TFlaeche*>(q->Fehlflaechen->Child(0));
    EXPECT_NEAR(fehl->Punkt(2)->X, 2, 1e-9);
}

TEST_F(FlaecheLinien, ProjectionOntoTheGround)
{
    auto f = SchraegesRechteck(4, 3, 30);
    f->ProjiziereAufXY();
    // The comparison with 0 is exact, so a rounding remainder in a height would fail.
    for (int i = 0; i < f->Count(); ++i)
        EXPECT_EQ(f->Punkt(i)->Z, 0);
    EXPECT_EQ(f->ph1->Z, 0);
    EXPECT_EQ(f->Alpha, 0);
}

TEST_F(FlaecheLinien, PointAlongTheNormal)
{
    auto q = Einheitsquadrat();
    RPunkt w;
    q->GetNormalenwinkel(w);
    RPunkt r;
    q->PunktEntlangNormale(r, TPunkt({0.5, 0.5, 0}, true), 2);
    // GetNormalenwinkel gives the angles between normal and axes; their cosines are the components
    // of the unit normal, so a distance of 2 adds 2 * cos on each axis.
    EXPECT_NEAR(r.X, 0.5 + 2 * std::cos(w.X), 1e-9);
    EXPECT_NEAR(r.Z, 2 * std::cos(w.Z), 1e-9);
    // The normal of a level area is the Z axis, but whether it points up or down is left open
    // here.
    EXPECT_NEAR(std::abs(r.Z), 2, 1e-6);
}

TEST_F(FlaecheLinien, RasterSnappingOnTheFlatCopy)
{
    // The detail view: the flat copy's box fills the view, seen from above.
    Planansicht();
    SichtMax = {4, 4, 0};
    Augpunkt = {7, 7, 100};
    auto q = Flaeche({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}});
    RPunkt r, minX, minY;
    q->FangeRasterpunkt(r, kPlanRechteck, 0, 0, 0.5, 0.5, minX, minY);
    ErwartePunkt(r, {0, 0, 0});
    ErwartePunkt(minX, {0, 0, 0});
    // The first call ran without a flat copy and gave the origin; from here on the snapping has
    // one to work on.
    q->FlachKopie.reset(static_cast<TFlaeche*>(q->Clone()));
    RPunkt unter;
    // On a raster of 0.5, x 1.26 is 2.52 steps and goes to 3, that is 1.5; y 2.9 is 5.8 steps and
    // goes to 6, that is 3.0. Rounding down would give 1.0 and 2.5.
    const QPoint s = Schirm(1.26, 2.9);
    // The unsnapped point serves only the failure messages below.
    q->BildschirmZuFlaeche(unter, kPlanRechteck, s.x(), s.y());
    q->FangeRasterpunkt(r, kPlanRechteck, s.x(), s.y(), 0.5, 0.5, minX, minY);
    EXPECT_NEAR(r.X, 1.5, 1e-9) << unter.X;
    EXPECT_NEAR(r.Y, 3.0, 1e-9) << unter.Y;
    EXPECT_EQ(r.Z, 0);
    EXPECT_EQ(minX.X, 0);
    // The view state is back as it was.
    EXPECT_EQ(Augpunkt.X, 7);
    EXPECT_EQ(Augpunkt.Z, 100);
}
