// The wall computation of a building: base corners from the neighbouring
// walls, the upper outline up to the roof areas, the walls kept as they are,
// open ends, and the order of the walls in chains.

#include "CadTestSupport.h"

#include <sstream>

using namespace cadtest;

namespace {

class DachWaende : public CadFixture {};

TFlaeche* Flaeche(std::initializer_list<RPunkt> ecken, TFlaechenTyp typ)
{
    const PunkteArray punkte(ecken);
    return CreateFromArray(punkte, typ, itNone, 0.0).release();
}

// A wall from a to b (its first and last corner), h high.
TFlaeche* Wand(RPunkt a, RPunkt b, double h = 1)
{
    return Flaeche({a, {a.X, a.Y, a.Z + h}, {b.X, b.Y, b.Z + h}, b}, ftWand);
}

PunkteArray Ecken(const TFlaeche& f)
{
    PunkteArray e;
    f.GetPunkteArray(e);
    return e;
}

std::string Text(const PunkteArray& e)
{
    std::ostringstream s;
    for (const RPunkt& p : e)
        s << "(" << p.X << "," << p.Y << "," << p.Z << ") ";
    return s.str();
}

// The same ring of positions, starting anywhere and running either way (the
// side rule of the base corners may turn a wall round).
bool GleicherUmlauf(const PunkteArray& ist, const PunkteArray& soll)
{
    if (ist.size() != soll.size())
        return false;
    const size_t n = ist.size();
    for (size_t start = 0; start < n; ++start)
        for (size_t schritt : {size_t(1), n - 1}) {
            bool gleich = true;
            for (size_t i = 0; i < n && gleich; ++i)
                gleich = IsSamePunkt(ist[(start + i * schritt) % n], soll[i]);
            if (gleich)
                return true;
        }
    return false;
}

// The solved hipped roof of a 10 x 8 m house: overhang 0.5, eaves at 3, 45 degrees.
void Walmdach(TDach& dach)
{
    dach.Add(Flaeche({{-0.5, -0.5, 3}, {10.5, -0.5, 3}, {6, 4, 7.5}, {4, 4, 7.5}}, ftDach));
    dach.Add(Flaeche({{10.5, -0.5, 3}, {10.5, 8.5, 3}, {6, 4, 7.5}}, ftDach));
    dach.Add(Flaeche({{10.5, 8.5, 3}, {-0.5, 8.5, 3}, {4, 4, 7.5}, {6, 4, 7.5}}, ftDach));
    dach.Add(Flaeche({{-0.5, 8.5, 3}, {-0.5, -0.5, 3}, {4, 4, 7.5}}, ftDach));
}

// The four walls of the house, each ending where the next one starts.
std::vector<TFlaeche*> Hauswaende(TDach& dach)
{
    std::vector<TFlaeche*> w = {Wand({0, 0, 0}, {10, 0, 0}), Wand({10, 0, 0}, {10, 8, 0}),
                                Wand({10, 8, 0}, {0, 8, 0}), Wand({0, 8, 0}, {0, 0, 0})};
    for (TFlaeche* f : w)
        dach.Add(f);
    return w;
}

TEST_F(DachWaende, WallsOfAHippedHouseReachUpToTheEaves)
{
    for (bool nachbarn : {true, false}) {
        SCOPED_TRACE(nachbarn ? "neighbour mode" : "alone");
        TDach dach;
        Walmdach(dach);
        const std::vector<TFlaeche*> w = Hauswaende(dach);
        dach.CalcWaende(nachbarn);
        const PunkteArray soll[] = {
            {{0, 0, 0}, {0, 0, 3.5}, {10, 0, 3.5}, {10, 0, 0}},
            {{10, 0, 0}, {10, 0, 3.5}, {10, 8, 3.5}, {10, 8, 0}},
            {{10, 8, 0}, {10, 8, 3.5}, {0, 8, 3.5}, {0, 8, 0}},
            {{0, 8, 0}, {0, 8, 3.5}, {0, 0, 3.5}, {0, 0, 0}},
        };
        for (size_t i = 0; i < w.size(); ++i)
            EXPECT_TRUE(GleicherUmlauf(Ecken(*w[i]), soll[i])) << i << ": " << Text(Ecken(*w[i]));
    }
}

TEST_F(DachWaende, GableWallsRiseToTheRidge)
{
    TDach dach;
    dach.Add(Flaeche({{-0.5, -0.5, 3}, {10.5, -0.5, 3}, {10.5, 4, 7.5}, {-0.5, 4, 7.5}}, ftDach));
    dach.Add(Flaeche({{10.5, 8.5, 3}, {-0.5, 8.5, 3}, {-0.5, 4, 7.5}, {10.5, 4, 7.5}}, ftDach));
    const std::vector<TFlaeche*> w = Hauswaende(dach);
    dach.CalcWaende(true);
    EXPECT_TRUE(GleicherUmlauf(Ecken(*w[1]), {{10, 0, 0}, {10, 0, 3.5}, {10, 4, 7.5}, {10, 8, 3.5}, {10, 8, 0}}))
        << Text(Ecken(*w[1]));
    EXPECT_TRUE(GleicherUmlauf(Ecken(*w[3]), {{0, 8, 0}, {0, 8, 3.5}, {0, 4, 7.5}, {0, 0, 3.5}, {0, 0, 0}}))
        << Text(Ecken(*w[3]));
    EXPECT_TRUE(GleicherUmlauf(Ecken(*w[0]), {{0, 0, 0}, {0, 0, 3.5}, {10, 0, 3.5}, {10, 0, 0}}))
        << Text(Ecken(*w[0]));
}

TEST_F(DachWaende, AWallNotStandingOnTheBaseLevelIsKeptInNeighbourMode)
{
    TDach dach;
    Walmdach(dach);
    Hauswaende(dach);
    // A cheek standing on the roof, 2 m above the base of the house walls.
    TFlaeche* wange = Wand({3, 2, 5}, {3, 3, 5}, 0.5);
    dach.Add(wange);
    const PunkteArray vorher = Ecken(*wange);
    dach.CalcWaende(true);
    EXPECT_TRUE(GleicherUmlauf(Ecken(*wange), vorher)) << Text(Ecken(*wange));
}

TEST_F(DachWaende, AnOpenWallEndKeepsItsPlaceAndIsClosedUpright)
{
    TDach dach;
    // A lean-to roof over a single free-standing wall: z = 3 + 0.5 (y + 1).
    dach.Add(Flaeche({{-1, -1, 3}, {11, -1, 3}, {11, 5, 6}, {-1, 5, 6}}, ftDach));
    TFlaeche* wand = Wand({0, 0, 0}, {10, 0, 0});
    dach.Add(wand);
    dach.CalcWaende(true);
    EXPECT_TRUE(GleicherUmlauf(Ecken(*wand), {{0, 0, 0}, {0, 0, 3.5}, {10, 0, 3.5}, {10, 0, 0}}))
        << Text(Ecken(*wand));
}

TEST_F(DachWaende, WallsWithoutRoofOrCrossingNeighbours)
{
    // Without a roof nothing closes the walls upward: no far-away corner is ever inserted.
    {
        TDach dach;
        const std::vector<TFlaeche*> w = Hauswaende(dach);
        dach.CalcWaende(false);
        EXPECT_TRUE(GleicherUmlauf(Ecken(*w[0]), {{0, 0, 0}, {10, 0, 0}})) << Text(Ecken(*w[0]));
        for (TFlaeche* f : w)
            for (const RPunkt& p : Ecken(*f))
                EXPECT_LT(p.Z, 10000);
    }
    // Neighbour mode: a wall left with two positions or fewer gets its corners back.
    {
        TDach dach;
        Walmdach(dach);
        const std::vector<TFlaeche*> w = Hauswaende(dach);
        TFlaeche* nackt = Wand({20, 0, 0}, {25, 0, 0}, 2);
        dach.Add(nackt);
        const PunkteArray vorher = Ecken(*nackt);
        dach.CalcWaende(true);
        EXPECT_TRUE(GleicherUmlauf(Ecken(*nackt), vorher)) << Text(Ecken(*nackt));
        EXPECT_EQ(Ecken(*w[0]).size(), 4u);
    }
    // Neighbours in line with the wall: their base lines never cross it.
    {
        TDach dach;
        TFlaeche* a = Wand({0, 0, 0}, {5, 0, 0});
        TFlaeche* b = Wand({5, 0, 0}, {10, 0, 0}, 2);
        TFlaeche* c = Wand({10, 0, 0}, {15, 0, 0});
        for (TFlaeche* f : {a, b, c})
            dach.Add(f);
        const PunkteArray vorher = Ecken(*b);
        dach.CalcWaende(true);
        EXPECT_TRUE(GleicherUmlauf(Ecken(*b), vorher)) << Text(Ecken(*b));
    }
}

TEST_F(DachWaende, NoCornerIsLeftBetweenItsNeighboursInNeighbourMode)
{
    TDach dach;
    Walmdach(dach);
    const std::vector<TFlaeche*> w = Hauswaende(dach);
    dach.CalcWaende(true);
    for (TFlaeche* f : w) {
        const int n = f->Count();
        if (n <= 3)
            continue;
        for (int i = 0; i < n; ++i)
            EXPECT_FALSE(f->Punkt(i)->IsBetween(f->Punkt((i + n - 1) % n), f->Punkt((i + 1) % n)))
                << Text(Ecken(*f));
    }
}

TEST_F(DachWaende, ANeighbouringBuildingDoesNotChangeTheWallsOfTheHouse)
{
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    auto* haus = new TDach();
    Walmdach(*haus);
    const std::vector<TFlaeche*> w = Hauswaende(*haus);
    // A lean-to shed against the house's right wall, its roof falling away from it.
    auto* schuppen = new TDach();
    schuppen->Add(Flaeche({{10, 1.5, 3}, {14.5, 1.5, 2}, {14.5, 6.5, 2}, {10, 6.5, 3}}, ftDach));
    TFlaeche* schuppenwand = Wand({10, 2, 0}, {14, 2, 0});
    schuppen->Add(schuppenwand);
    projekt.Add(haus);
    projekt.Add(schuppen);
    ASSERT_TRUE(haus->Ueberschneidet(schuppen));

    haus->CalcWaende(true);
    EXPECT_TRUE(GleicherUmlauf(Ecken(*w[1]), {{10, 0, 0}, {10, 0, 3.5}, {10, 8, 3.5}, {10, 8, 0}}))
        << Text(Ecken(*w[1]));
    // The shed's wall starts free at the house and ends free: closed upright at both ends.
    schuppen->CalcWaende(true);
    EXPECT_TRUE(GleicherUmlauf(Ecken(*schuppenwand), {{10, 2, 0}, {10, 2, 3}, {14, 2, 3 - 4 / 4.5}, {14, 2, 0}}))
        << Text(Ecken(*schuppenwand));
    EXPECT_TRUE(GleicherUmlauf(Ecken(*w[1]), {{10, 0, 0}, {10, 0, 3.5}, {10, 8, 3.5}, {10, 8, 0}}))
        << Text(Ecken(*w[1]));
}

TEST_F(DachWaende, SortingPutsWallsIntoChainsBehindTheOtherAreas)
{
    TDach dach;
    TFlaeche* a = Wand({0, 0, 0}, {5, 0, 0});
    TFlaeche* c = Wand({5, 5, 0}, {0, 5, 0});
    TFlaeche* dachflaeche = Flaeche({{0, 0, 3}, {5, 0, 3}, {5, 5, 4}}, ftDach);
    TFlaeche* b = Wand({5, 0, 0}, {5, 5, 0});
    // Shares a corner only with the start of the chain a, b, c.
    TFlaeche* vorn = Wand({0, -5, 0}, {0, 0, 0});
    TFlaeche* einzeln = Wand({50, 0, 0}, {55, 0, 0});
    for (TFlaeche* f : {a, c, dachflaeche, b, vorn, einzeln})
        dach.Add(f);
    dach.SortWaende();
    const std::vector<TCADBase*> soll = {dachflaeche, vorn, a, b, c, einzeln};
    ASSERT_EQ(dach.Count(), int(soll.size()));
    for (int i = 0; i < dach.Count(); ++i)
        EXPECT_EQ(dach.Child(i), soll[size_t(i)]) << i;
}

} // namespace
