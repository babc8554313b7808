// Corner order of plane areas (lowest corner first, the eaves corner), the
// crossings of a line with the outline, the label centre and the collecting
// hit test on the screen outline.
#include "FlaecheTestSupport.h"

using namespace cadtest;
using namespace flaechetest;

namespace {

// Base of the two fixtures further down, which call its SetUp before they prepare their own areas
// or view.
class FlaecheOrdnung : public CadFixture {};

// Unlike the areas of Flaeche(), these go through CreateFromArray, whose result already carries
// its angles: the wall below has its Gamma checked without anyone setting it.
std::unique_ptr<TFlaeche> Aus(std::initializer_list<RPunkt> ecken, TFlaechenTyp typ = ftDach)
{
    const std::vector<RPunkt> punkte(ecken);
    return CreateFromArray(punkte, typ, itNone, 0);
}

// A point of the plan laid onto the roof rising towards +Y by alpha degrees.
RPunkt Geneigt(double x, double y, double alpha)
{
    // Lengths along the slope are kept, only their direction changes: (0, 2) at 30 degrees becomes
    // (0, 1.732, 1).
    return {x, y * std::cos(DegToRad(alpha)), y * std::sin(DegToRad(alpha))};
}

// The pairs are coordinates in the sloping plane itself, not on the ground, so angles and lengths
// of the outline can be read straight from them.
std::unique_ptr<TFlaeche> GeneigtAus(std::initializer_list<std::pair<double, double>> plan, double alpha)
{
    std::vector<RPunkt> punkte;
    for (auto [x, y] : plan)
        punkte.push_back(Geneigt(x, y, alpha));
    return CreateFromArray(punkte, ftDach, itNone, 0);
}

void ErwarteEcken(const TFlaeche& f, std::initializer_list<RPunkt> soll, const char* was)
{
    // ASSERT leaves only this helper, not the calling test, which carries on with its next check.
    // It also keeps Punkt(i) within the list.
    ASSERT_EQ(f.Count(), int(soll.size())) << was;
    int i = 0;
    for (const RPunkt& p : soll) {
        EXPECT_TRUE(f.Punkt(i)->IsAt(p)) << was << ": corner " << i;
        ++i;
    }
}

// Corner i carries the type of the edge from it to its successor. With ktGrat on all of them no
// edge counts as eaves, and FindTraufpunkt has to decide by geometry.
void SetzeTypen(TFlaeche& f, TKantentyp typ)
{
    for (int i = 0; i < f.Count(); ++i)
        f.Punkt(i)->SetAutoKantentyp(typ);
}

// --- lowest corner first -------------------------------------------------------------------------

TEST_F(FlaecheOrdnung, LowestCornerComesFirstInTheSameCyclicOrder)
{
    auto dach = Aus({{4, 3, 3}, {0, 3, 3}, {0, 0, 0}, {4, 0, 0}});
    // (0, 0, 0) and (4, 0, 0) are equally low. The eaves run from the first to the second, so the
    // list is turned until (0, 0, 0), formerly corner 2, leads.
    dach->OrdneStartpunkt();
    ErwarteEcken(*dach, {{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}}, "the first along the eaves of two");

    auto wand = Aus({{0, 0, 2.5}, {0, 0, 0}, {4, 0, 0}, {4, 0, 2.5}}, ftWand);
    // With Gamma 180 the eaves run towards -X, so of the two corners on the ground (4, 0, 0) is
    // the first along them, although (0, 0, 0) comes earlier in the list.
    ASSERT_NEAR(wand->Gamma, 180, 1e-9);
    wand->OrdneStartpunkt();
    ErwarteEcken(*wand, {{4, 0, 0}, {4, 0, 2.5}, {0, 0, 2.5}, {0, 0, 0}}, "eaves running towards -X");

    auto dreieck = Aus({{0, 2, 2}, {3, 2, 2}, {1, 0, 0}});
    dreieck->OrdneStartpunkt();
    ErwarteEcken(*dreieck, {{1, 0, 0}, {0, 2, 2}, {3, 2, 2}}, "one lowest corner");
    // The moved corner must still name its area exactly once; losing or doubling the entry while
    // reordering would show here.
    EXPECT_EQ(dreieck->Punkt(0)->Abhaengige, QList<TFlaeche*>{dreieck.get()});

    // The second corner is the lower one, but with two corners there is no outline to turn and the
    // list stays.
    auto zwei = Flaeche({{1, 0, 1}, {0, 0, 0}});
    zwei->OrdneStartpunkt();
    EXPECT_TRUE(zwei->Punkt(0)->IsAt({1, 0, 1})) << "fewer than three corners stay";
}

// --- eaves corner --------------------------------------------------------------------------------

TEST_F(FlaecheOrdnung, EavesCornerByTheTypeOfItsOutgoingEdge)
{
    auto f = Aus({{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}});
    SetzeTypen(*f, ktGrat);
    // Corner 2 lies on the upper edge at z 3. It is found all the same, because an eaves type on
    // an edge outranks the heights.
    f->Punkt(2)->SetAutoKantentyp(ktTraufe);
    EXPECT_EQ(f->FindTraufpunkt(), f->Punkt(2)) << "whatever the heights";
    f->Punkt(2)->SetAutoKantentyp(ktSteigOrtRechts);
    EXPECT_EQ(f->FindTraufpunkt(), f->Punkt(2));
    // Corners 1 and 2 now both qualify, with different types; the search goes by list position,
    // not by type.
    f->Punkt(1)->SetAutoKantentyp(ktSteigTraufeLinks);
    EXPECT_EQ(f->FindTraufpunkt(), f->Punkt(1)) << "the first in list order";
}

TEST_F(FlaecheOrdnung, SquareOnItsCornerStartsItsInclinedEavesAtTheLowestCorner)
{
    // The lowest corner has a rising edge on either side, as both neighbours lie 0.5 higher (1 *
    // sin 30), so there is no level eaves edge to find.
    auto f = GeneigtAus({{0, 0}, {-1, 1}, {0, 2}, {1, 1}}, 30);
    EXPECT_EQ(f->FindTraufpunkt(), f->Punkt(0));
    EXPECT_EQ(f->Punkt(0)->AutoKantentyp, ktSteigTraufeLinks);
}

TEST_F(FlaecheOrdnung, WithoutEavesEdgesTheFlatCopyDecides)
{
    // One lowest corner, the edge to its successor rising, the last edge along +X.
    auto dreieck = GeneigtAus({{0, 0}, {-2, 4}, {3, 4}}, 30);
    SetzeTypen(*dreieck, ktGrat);
    // Laid flat with the last edge along +X, the successor (-2, 4) lies at X = (-2 * 3 + 4 * 4) /
    // 5 = 2, ahead of corner 0.
    EXPECT_EQ(dreieck->FindTraufpunkt(), dreieck->Punkt(0));
    // Laid flat the successor's edge runs along Y: the predecessor's corner.
    auto quadrat = GeneigtAus({{0, 0}, {-1, 1}, {0, 2}, {1, 1}}, 30);
    SetzeTypen(*quadrat, ktGrat);
    // Here the edges to (-1, 1) and (1, 1) stand at right angles, so the successor's flat X is 0
    // and corner 3 is the result instead of corner 0.
    EXPECT_EQ(quadrat->FindTraufpunkt(), quadrat->Punkt(3));
    auto waagerecht = Aus({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    SetzeTypen(*waagerecht, ktGrat);
    // A level area has no eaves corner at all, so a caller has to expect nullptr.
    EXPECT_EQ(waagerecht->FindTraufpunkt(), nullptr) << "four lowest corners";
}

// No eaves edge and two equally low corners: the flat copy (corner 0 at the
// origin, the edge to the last corner along +X) decides; the first of the
// two is the eaves corner when its flat counterpart lies further along X.
TEST_F(FlaecheOrdnung, WithoutEavesEdgesTheLowCornerFurtherAlongXInTheFlatCopyWins)
{
    struct Fall {
        const char* was;
        // An initializer_list owns no corners. Its array lives as long as faelle because the cases
        // are braced directly in that declaration.
        std::initializer_list<RPunkt> ecken;
        RPunkt traufpunkt;
    };
    const Fall faelle[] = {
        // Laid flat, the second low corner lies at X = 4 cos(angle of the last corner
        // from the first): behind the first when the last corner lies left of it.
        {"narrowing upwards", {{0, 0, 0}, {4, 0, 0}, {3, 3, 3}, {1, 3, 3}}, {4, 0, 0}},
        {"leaning right", {{0, 0, 0}, {4, 0, 0}, {5, 3, 3}, {1, 3, 3}}, {4, 0, 0}},
        {"widening upwards", {{0, 0, 0}, {4, 0, 0}, {5, 3, 3}, {-1, 3, 3}}, {0, 0, 0}},
        {"leaning left", {{0, 0, 0}, {4, 0, 0}, {3, 3, 3}, {-1, 3, 3}}, {0, 0, 0}},
    };
    // In the first two cases the last corner is (1, 3, 3), at distance 4.36 from the origin, so
    // the second low corner gets the flat X 4 * 1 / 4.36 = 0.92. In the other two it is (-1, 3, 3)
    // and the X is -0.92. The third corner has no influence.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto flaeche = Aus(f.ecken);
        SetzeTypen(*flaeche, ktGrat);
        TPunkt* ecke = flaeche->FindTraufpunkt();
        ASSERT_TRUE(ecke);
        EXPECT_TRUE(ecke->IsAt(f.traufpunkt)) << ecke->X << " " << ecke->Y << " " << ecke->Z;
    }
}

// A rectangle laid flat has its two low corners straight across the X axis:
// whatever rounding leaves of their heights, the eaves start at the low corner
// whose edge leads to the other, for every start of the list and every turn.
TEST_F(FlaecheOrdnung, ARectangleWithoutEavesEdgesStartsItsEavesAtTheSameCornerWhateverTheRounding)
{
    // Heights of the two low corners. They differ by up to 6e-5 either way, and the pair must
    // still count as equally low. The flat X of the second corner is 4 * cos 90 = 0, a tie that
    // such remainders could tip.
    const double hoehen[][2] = {{0, 0}, {-3e-5, -9e-5}, {-9e-5, -3e-5}, {3e-5, -3e-5}, {1e-12, 0}, {0, 1e-12}};
    for (const double gamma : {0.0, 90.0, 217.0})
        for (const auto& z : hoehen)
            for (int start = 0; start < 4; ++start) {
                SCOPED_TRACE(testing::Message() << "gamma " << gamma << ", z " << z[0] << "/" << z[1]
                                                << ", list from corner " << start);
                const RPunkt plan[] = {{0, 0, z[0]}, {4, 0, z[1]}, {4, 3, 3}, {0, 3, 3}};
                std::vector<RPunkt> ecken;
                // Start 2 gives the corners 2, 3, 0, 1: the same outline in the same sense, only
                // listed from another corner.
                for (int i = 0; i < 4; ++i)
                    ecken.push_back(DrehePosition(plan[(start + i) % 4], RPunkt{}, 0, 0, DegToRad(gamma)));
                auto f = CreateFromArray(ecken, ftDach, itNone, 0);
                SetzeTypen(*f, ktGrat);
                TPunkt* ecke = f->FindTraufpunkt();
                ASSERT_TRUE(ecke);
                // The expected corner is always plan[0], turned like the rest, since its edge
                // leads to the other low corner plan[1].
                EXPECT_TRUE(ecke->IsAt(DrehePosition(plan[0], RPunkt{}, 0, 0, DegToRad(gamma))))
                    << ecke->X << " " << ecke->Y << " " << ecke->Z;
            }
}

// --- lines across the outline ------------------------------------------------------------------------

class FlaecheGerade : public FlaecheOrdnung {
protected:
    // The square (0,0)-(10,10) with the cut-out (4,4)-(6,6).
    void SetUp() override
    {
        // The base prepares the CAD surroundings before an area is built in them.
        FlaecheOrdnung::SetUp();
        f = Flaeche({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}});
        f->Fehlflaechen->Add(Flaeche({{4, 4, 0}, {4, 6, 0}, {6, 6, 0}, {6, 4, 0}}, ftUnbekannt).release());
    }
    // GoogleTest creates a new fixture object for each test, so a cut-out added in one test is
    // gone in the next.
    std::unique_ptr<TFlaeche> f;
};

TEST_F(FlaecheGerade, CrossingPointsSortedAndEachOnce)
{
    std::vector<RPunkt> punkte;
    // The line is given from x 20 down to -3, yet the points are expected by rising X. The outline
    // gives 0 and 10, the cut-out 4 and 6.
    f->SchnittpunkteMitGerade(punkte, CalcGerade({20, 5, 0}, {-3, 5, 0}), true);
    ASSERT_EQ(punkte.size(), 4u);
    const double xs[] = {0, 4, 6, 10};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(punkte[i].X, xs[i], 1e-9);
        EXPECT_NEAR(punkte[i].Y, 5, 1e-9);
    }
    f->SchnittpunkteMitGerade(punkte, CalcGerade({20, 5, 0}, {-3, 5, 0}), false);
    // The vector still held four points, so a call that only appended would end with six.
    EXPECT_EQ(punkte.size(), 2u) << "without the cut-outs";

    // This line is x + y = 0 and meets the square in the origin only, where two edges each report
    // the same point.
    f->SchnittpunkteMitGerade(punkte, CalcGerade({-1, 1, 0}, {1, -1, 0}), true);
    ASSERT_EQ(punkte.size(), 1u) << "a corner met by both its edges counts once";
    EXPECT_TRUE(IsSamePunkt(punkte[0], {0, 0, 0}));

    // A cut-out reaching the outline shares its crossing with it.
    f->Fehlflaechen->Add(Flaeche({{0, 1, 0}, {0, 2, 0}, {1, 2, 0}, {1, 1, 0}}, ftUnbekannt).release());
    f->SchnittpunkteMitGerade(punkte, CalcGerade({-1, 1.5, 0}, {1, 1.5, 0}), true);
    // At y 1.5 the outline gives x 0 and 10, the new cut-out 0 and 1. The shared 0 counts once,
    // and the older cut-out starts only at y 4.
    ASSERT_EQ(punkte.size(), 3u);
    EXPECT_NEAR(punkte[0].X, 0, 1e-9);
    EXPECT_NEAR(punkte[1].X, 1, 1e-9);
    EXPECT_NEAR(punkte[2].X, 10, 1e-9);

    f->SchnittpunkteMitGerade(punkte, CalcGerade({20, 25, 0}, {21, 25, 0}), true);
    EXPECT_TRUE(punkte.empty());
}

TEST_F(FlaecheGerade, FirstAndLastPointOnTheLine)
{
    // The -1 values are marks that show whether the call has written to its results.
    RPunkt erster{-1, -1, -1}, letzter{-1, -1, -1};
    // The diagonal also runs through the corners (4, 4) and (6, 6) of the cut-out, but the ends
    // reported are those on the outline.
    EXPECT_TRUE(f->GetPunkteAufGerade(CalcGerade({20, 20, 0}, {-1, -1, 0}), erster, letzter));
    EXPECT_TRUE(IsSamePunkt(erster, {0, 0, 0}));
    EXPECT_TRUE(IsSamePunkt(letzter, {10, 10, 0}));

    // With a single point the call returns false and still writes erster, while letzter keeps its
    // old value. After false a caller must not use the two as a pair.
    EXPECT_FALSE(f->GetPunkteAufGerade(CalcGerade({-1, 1, 0}, {1, -1, 0}), erster, letzter));
    EXPECT_TRUE(IsSamePunkt(erster, {0, 0, 0})) << "the one point";
    EXPECT_TRUE(IsSamePunkt(letzter, {10, 10, 0})) << "unchanged";

    // Puts the mark back, as erster still holds the point of the call before; with no contact at
    // all it must stay untouched.
    erster = {-1, -1, -1};
    EXPECT_FALSE(f->GetPunkteAufGerade(CalcGerade({20, 25, 0}, {21, 25, 0}), erster, letzter));
    EXPECT_TRUE(IsSamePunkt(erster, {-1, -1, -1}));
}

TEST_F(FlaecheOrdnung, CentreForLabels)
{
    struct Fall {
        const char* was;
        std::initializer_list<RPunkt> ecken;
        RPunkt mitte;
    };
    // The pentagon tells the two rules apart: the mean of its corners would be (2.2, 2.6), the
    // middle of its box 0..8 by 0..5 is (4, 2.5). For the triangle the mean (0 + 0 + 3) / 3 = 1 is
    // expected.
    const Fall faelle[] = {
        {"triangle", {{0, 0, 0}, {0, 3, 0}, {3, 0, 0}}, {1, 1, 0}},
        {"quadrilateral", {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}}, {1, 1, 0}},
        {"pentagon: the middle of the box", {{0, 0, 0}, {0, 4, 0}, {1, 5, 0}, {2, 4, 0}, {8, 0, 0}}, {4, 2.5, 0}},
    };
    for (const Fall& fall : faelle) {
        RPunkt m;
        Flaeche(fall.ecken)->GetSchwerpunkt(m);
        EXPECT_NEAR(m.X, fall.mitte.X, 1e-9) << fall.was;
        EXPECT_NEAR(m.Y, fall.mitte.Y, 1e-9) << fall.was;
    }
}

// --- collecting hit test ---------------------------------------------------------------------------

class FlaecheSammeln : public FlaecheOrdnung {
protected:
    void SetUp() override
    {
        FlaecheOrdnung::SetUp();
        Planansicht();
    }
    // Converts the plan position to a pixel and tests there, as a click would. The list holds
    // plain pointers in the order of collection, and the tests compare that order too.
    TCADObjektListe Sammle(TFlaeche& f, quint8 modus, double x, double y)
    {
        TCADObjektListe liste;
        const QPoint s = Schirm(x, y);
        f.CollectAt(modus, kPlanRechteck, s.x(), s.y(), nullptr, &liste);
        return liste;
    }
};

TEST_F(FlaecheSammeln, CutOutsAreHolesInTheArea)
{
    auto f = Flaeche({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}});
    f->Fehlflaechen->Add(Flaeche({{4, 4, 0}, {4, 6, 0}, {6, 6, 0}, {6, 4, 0}}, ftUnbekannt).release());
    EXPECT_EQ(Sammle(*f, 8, 2, 2), TCADObjektListe{f.get()}) << "beside the cut-out";
    EXPECT_TRUE(Sammle(*f, 8, 5, 5).isEmpty()) << "inside the cut-out";
    // Mode 0 takes points as well as areas, but the corner points of a cut-out are not offered
    // either.
    EXPECT_TRUE(Sammle(*f, 0, 4, 4).isEmpty()) << "at a corner of the cut-out";
    EXPECT_TRUE(Sammle(*f, 8, 12, 2).isEmpty()) << "outside";
    // The position is a corner on the border of the area, so both answer, the point ahead of the
    // area it belongs to.
    EXPECT_EQ(Sammle(*f, 0, 10, 10), (TCADObjektListe{f->Punkt(2), f.get()})) << "the corner, then the area";
    EXPECT_EQ(Sammle(*f, 1, 10, 10), TCADObjektListe{f->Punkt(2)}) << "points only";
    EXPECT_TRUE(Sammle(*f, 5, 2, 2).isEmpty()) << "edges are not the area's to collect";
    f->SetVisible(false);
    EXPECT_TRUE(Sammle(*f, 8, 2, 2).isEmpty());
}

TEST_F(FlaecheSammeln, HiddenRoofAreasAreNotCollectedAsAreas)
{
    auto dach = Flaeche({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, ftFlachdach);
    // The switch for drawing roof areas takes them out of mode 8, but not out of mode 0.
    DachflaechenZeichnen = false;
    EXPECT_TRUE(Sammle(*dach, 8, 2, 2).isEmpty());
    EXPECT_EQ(Sammle(*dach, 0, 2, 2), TCADObjektListe{dach.get()}) << "mode 0 tests every kind";
}

TEST_F(FlaecheSammeln, ATiltedOutlineIsTestedAsTheScreenShowsIt)
{
    // The roof seen in plan: a rectangle 4 wide and 3 deep.
    auto f = Aus({{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}});
    EXPECT_EQ(Sammle(*f, 8, 2, 1.5), TCADObjektListe{f.get()});
    // Measured along the slope the roof is 4.24 deep, so y 3.5 would lie inside; on the screen it
    // ends at y 3.
    EXPECT_TRUE(Sammle(*f, 8, 2, 3.5).isEmpty());
}

TEST_F(FlaecheSammeln, TheFlatCopysBlockedAreasAndModulesAnswerToo)
{
    auto f = Flaeche({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}});
    f->FlachKopie = Flaeche({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}});
    // The list of the flat copy owns the module after Add; the plain pointer is kept only for the
    // comparison.
    TFlaeche* modul = Flaeche({{1, 1, 0}, {1, 3, 0}, {3, 3, 0}, {3, 1, 0}}, ftUnbekannt).release();
    f->FlachKopie->Solarmodule->Add(modul);
    // (2, 2) lies in the module's square 1..3, and the module comes ahead of the area. (5, 5) lies
    // beside it and gives the area alone.
    EXPECT_EQ(Sammle(*f, 8, 2, 2), (TCADObjektListe{modul, f.get()}));
    EXPECT_EQ(Sammle(*f, 8, 5, 5), TCADObjektListe{f.get()});
}

TEST_F(FlaecheSammeln, UnfinishedAreasOfferTheirAxisPoints)
{
    DrawFaktor = 100; // the axis points 20 pixels apart
    TFlaeche f(0.0);
    // One corner is not enough for an outline, so this area counts as unfinished and offers its
    // single points instead.
    f.Add(new TPunkt(5, 5, 0, false));
    f.Polylinien->Add(new TPunkt(8, 8, 0, false));
    EXPECT_EQ(Sammle(f, 1, 0.2, 0), TCADObjektListe{f.pt2.get()}) << "a new area's pt2 at (0.2, 0)";
    EXPECT_EQ(Sammle(f, 0, 8, 8), TCADObjektListe{f.Polylinien->Child(0)});
    EXPECT_EQ(Sammle(f, 0, 5, 5), TCADObjektListe{f.Punkt(0)});
    // The same spot gives pt2 in mode 1, but mode 8 asks for areas and there is none to hit yet.
    EXPECT_TRUE(Sammle(f, 8, 0.2, 0).isEmpty());
}

} // namespace
