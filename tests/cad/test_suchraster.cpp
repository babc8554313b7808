// The search grids of the typed lists: each answers what a walk over all
// entries answers, for positions on whole millimetres (where most corners
// lie) and just beside the cell borders.
#include "CadTestSupport.h"

#include "cad/Boxraster.h"
#include "cad/Dachpunkt.h"
#include "cad/Kante.h"
#include "cad/Zellentabelle.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <random>

using namespace cadtest;

namespace {

class Suchraster : public CadFixture {};

TEST_F(Suchraster, TheBoxGridHandsOutEveryBoxThatMeetsTheQueryAscendingAndOnce)
{
    // A fixed seed makes a failing run repeatable with the same boxes.
    std::mt19937 zufall(7);
    std::uniform_real_distribution<double> lage(-50, 50), groesse(0, 8);
    // Long thin boxes as well as points and lines.
    auto box = [&](int i) {
        TBoxraster::Box b;
        b.lo[0] = lage(zufall);
        b.lo[1] = lage(zufall);
        b.hi[0] = b.lo[0] + (i % 5 == 0 ? 0.0 : groesse(zufall) * (i % 7 == 0 ? 10 : 1));
        b.hi[1] = b.lo[1] + (i % 3 == 0 ? 0.0 : groesse(zufall));
        return b;
    };
    std::vector<TBoxraster::Box> boxen;
    for (int i = 0; i < 400; ++i)
        boxen.push_back(box(i));
    // One box gets a limit that is not a number. It cannot be placed in a grid by position, so it
    // has to come out for each query.
    boxen[17].lo[0] = std::numeric_limits<double>::quiet_NaN();
    const TBoxraster raster(boxen);
    // The plain comparison the grid is measured against. Touching borders count as meeting, and a
    // stored box that is not finite meets any query.
    auto treffen = [](const TBoxraster::Box& a, const TBoxraster::Box& b) {
        return !b.endlich() || (a.lo[0] <= b.hi[0] && b.lo[0] <= a.hi[0] && a.lo[1] <= b.hi[1] && b.lo[1] <= a.hi[1]);
    };
    std::vector<int> aus;
    for (int k = 0; k < 300; ++k) {
        const TBoxraster::Box q = box(k + 1);
        // The same vector serves all queries, so the grid has to replace its contents; results
        // left from the last query would break the ascending order checked next.
        raster.kandidaten(q, aus);
        EXPECT_TRUE(std::is_sorted(aus.begin(), aus.end())) << k;
        EXPECT_EQ(std::adjacent_find(aus.begin(), aus.end()), aus.end()) << k;
        EXPECT_TRUE(std::binary_search(aus.begin(), aus.end(), 17)) << "a box that is not finite meets every query";
        for (int i = 0; i < int(boxen.size()); ++i)
            if (treffen(q, boxen[size_t(i)])) {
                // Demands only that no meeting box is missing. The grid may hand out further
                // candidates, which the caller has to test itself.
                EXPECT_TRUE(std::binary_search(aus.begin(), aus.end(), i)) << "query " << k << " box " << i;
            }
    }
    TBoxraster::Box ueberall;
    ueberall.lo[0] = -std::numeric_limits<double>::infinity();
    raster.kandidaten(ueberall, aus);
    EXPECT_EQ(aus.size(), boxen.size()) << "a query that is not finite meets every box";
}

TEST_F(Suchraster, ACellTableKeepsEachCellsValuesInTheOrderEnteredAsItGrows)
{
    TZellentabelle<int> tabelle;
    // Room for 2 against 300 cells forces the table to grow while values are entered, which must
    // neither lose values nor change their order.
    tabelle.reservieren(2);
    std::vector<std::vector<int>> erwartet(300);
    for (int i = 0; i < 3000; ++i) {
        // 37 and 300 have no common divisor, so the 300 cells are visited once each before any
        // repeats. Each gets 10 values, always mixed with entries for other cells.
        const int z = (i * 37) % 300;
        tabelle.eintragen({z, -z, z / 7}, i);
        erwartet[size_t(z)].push_back(i);
    }
    for (int z = 0; z < 300; ++z) {
        std::vector<int> werte;
        tabelle.fuerZelle({z, -z, z / 7}, [&](int w) { werte.push_back(w); });
        EXPECT_EQ(werte, erwartet[size_t(z)]) << z;
    }
    int fremde = 0;
    // The entry with z = 1 has the key (1, -1, 0), so (1, 1, 1) was never entered. A table that
    // compares only part of the key or only its hash could answer here.
    tabelle.fuerZelle({1, 1, 1}, [&](int) { ++fremde; });
    EXPECT_EQ(fremde, 0);
}

// Points on whole millimetres, 0.1 mm and 0.2 mm beside them and just
// within and beyond the position tolerance of one another.
std::vector<RPunkt> PunkteAmRand()
{
    std::vector<RPunkt> punkte;
    // The offsets lie on both sides of the position tolerance of 0.0001 and around half a
    // millimetre. Five columns and eight rows with 8 offsets each make 320 points.
    const double versatz[] = {0, 0.00005, -0.00009, 0.00011, 0.0002, -0.00049, 0.0005, 0.00099};
    for (int i = 0; i < 40; ++i)
        for (double d : versatz)
            punkte.push_back({0.001 * (i % 5) + d, 12.2 - 0.001 * (i / 5) + (i % 3 == 0 ? d : 0), 3 - d});
    return punkte;
}

TEST_F(Suchraster, RoofPointCellsFindTheFirstAndLastPointAsAWalkOverAllDoes)
{
    const std::vector<RPunkt> punkte = PunkteAmRand();
    std::vector<std::unique_ptr<TDachpunkt>> objekte;
    TDachpunktZellen zellen;
    for (size_t i = 0; i < punkte.size(); ++i) {
        objekte.push_back(std::make_unique<TDachpunkt>(punkte[i], true));
        // The cells get a bare pointer and the entry number as rank; objekte owns the points and
        // has to outlive the queries.
        zellen.eintragen(objekte.back().get(), i);
    }
    for (const RPunkt& q : punkte) {
        // The walk over all points with IsAt is the reference: erster keeps the first hit, letzter
        // is overwritten up to the last.
        std::optional<size_t> erster, letzter;
        for (size_t i = 0; i < objekte.size(); ++i)
            if (objekte[i]->IsAt(q)) {
                erster = erster ? erster : i;
                letzter = i;
            }
        // The queries are the entered positions themselves, so there is at least one hit, and the
        // optionals may be dereferenced below.
        ASSERT_TRUE(erster);
        EXPECT_EQ(zellen.erster(q), objekte[*erster].get()) << q.X << " " << q.Y << " " << q.Z;
        EXPECT_EQ(zellen.letzter(q), objekte[*letzter].get()) << q.X << " " << q.Y << " " << q.Z;
        EXPECT_EQ(zellen.ersterRang(q), std::optional<quint64>(*erster));
    }
    EXPECT_EQ(zellen.erster({5, 5, 5}), nullptr);
}

TEST_F(Suchraster, EdgeEndCellsHandOutEveryEdgeOfTheTypeEndingAtThePointInListOrder)
{
    const std::vector<RPunkt> punkte = PunkteAmRand();
    TKantenListe liste;
    for (size_t i = 0; i + 1 < punkte.size(); ++i) {
        // The partner (i * 7 + 3) % 320 is never i itself, so no edge starts and ends at the same
        // entry. Both points die at the end of each pass while the edges are read later, so an
        // edge has to keep ends of its own.
        TPunkt a(punkte[i], true), b(punkte[(i * 7 + 3) % punkte.size()], true);
        a.SetAutoKantentyp(i % 3 == 0 ? ktGrat : ktTraufe);
        liste.Info(a.GetKantentyp())->Add(new TKante(&a, &b, nullptr, nullptr));
    }
    // Built after the list is filled, since the cells are taken from the edges in it at this
    // moment.
    const TKantenendenZellen zellen(liste);
    std::vector<TKante*> aus;
    for (const RPunkt& q : punkte)
        for (TKantentyp typ : {ktGrat, ktTraufe, ktFirst}) {
            ASSERT_TRUE(zellen.amPunkt(typ, q, aus));
            std::vector<TKante*> erwartet;
            TKantenTypInfo* info = liste.Info(typ);
            for (int i = 0; i < info->Count(); ++i)
                if (TKante* k = info->Kante(i); k->StartPunkt->IsAt(q) || k->EndPunkt->IsAt(q))
                    erwartet.push_back(k);
            // Every edge with an end here, in list order, and a few more at most.
            std::vector<TKante*> hier;
            // The answer may hold edges that end close by but not here, so they are sifted out
            // before the comparison with the walk.
            for (TKante* k : aus)
                if (k->StartPunkt->IsAt(q) || k->EndPunkt->IsAt(q))
                    hier.push_back(k);
            EXPECT_EQ(hier, erwartet) << q.X << " " << q.Y << " " << q.Z << " type " << int(typ);
            // Strictly ascending positions prove the list order and also that no edge comes twice,
            // not even one with both ends near the point.
            for (size_t i = 1; i < aus.size(); ++i)
                EXPECT_LT(info->IndexOf(aus[i - 1]), info->IndexOf(aus[i]));
        }
    EXPECT_FALSE(zellen.amPunkt(ktGrat, {std::numeric_limits<double>::infinity(), 0, 0}, aus))
        << "a position without a cell: the caller walks the list";
}

} // namespace
