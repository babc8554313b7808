// The PV elements under a new object: counted and deleted.
#include "CadTestSupport.h"

#include "building/Dachfenster.h"
#include "building/GaubenDirekt.h"
#include "building/Kamin.h"
#include "building/Solarmodule.h"
#include "project/PVImBereich.h"

using namespace cadtest;

namespace {

// A module over the plan box (x1, y1)-(x2, y2) at height z.
TFlaeche* Modul(double x1, double y1, double x2, double y2, double z = 5)
{
    auto* m = new TPhotovoltaikModul(0.0);
    // The corners go round the box in order, so the outline does not cross itself.
    for (auto [x, y] : {std::pair{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}})
        m->Add(new TPunkt(x, y, z, false));
    return m;
}

// The project holds one roof with a 20 by 10 face. The new object stays outside the project and is
// held by the fixture, so its plan box is used for the test while its own faces are not searched.
class PVImBereich : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        dach = new TDach();
        projekt.Add(dach);
        flaeche = MakeFlaeche({{0, 0}, {20, 0}, {20, 10}, {0, 10}}, 3);
        dach->Add(flaeche);
        // The new object covers the plan box (5, 2)-(8, 6).
        neu = std::make_unique<TDach>();
        neu->Add(MakeFlaeche({{5, 2}, {8, 2}, {8, 6}, {5, 6}}, 0));
    }
    // With false the elements are counted and left alone, with true the counted ones are deleted
    // as well.
    int Count(bool loeschen) { return CountPVElementeImBereich(neu.get(), loeschen, &projekt); }

    TProjekt projekt;
    TDach* dach = nullptr;
    TFlaeche* flaeche = nullptr;
    std::unique_ptr<TDach> neu;
};

} // namespace

// The overlap must exceed a small tolerance in both x and y. A module starting at x = 7.99 reaches
// 1 cm under the box that ends at 8 and does not count, one starting at 7.98 does. Height plays no
// part: z = 500 and z = -300 count like z = 5.
TEST_F(PVImBereich, OnlyARealOverlapInPlanCounts)
{
    struct Fall {
        const char* name;
        double x1, y1, x2, y2, z;
        int erwartet;
    };
    const Fall faelle[] = {
        {"touching on the right", 8, 2, 9, 6, 5, 0},
        {"touching below", 5, 0, 8, 2, 5, 0},
        {"1 cm overlap in x", 7.99, 2, 9, 6, 5, 0},
        {"2 cm overlap in x", 7.98, 2, 9, 6, 5, 1},
        {"1 cm overlap in y", 5, 0, 8, 2.01, 5, 0},
        {"2 cm overlap in y", 5, 0, 8, 2.02, 5, 1},
        {"1 cm overlap from the left", 4, 2, 5.01, 6, 5, 0},
        {"far above, inside in plan", 6, 3, 7, 4, 500, 1},
        {"far below, overlapping", 4, 1, 6, 3, -300, 1},
        {"apart", 12, 2, 14, 4, 5, 0},
    };
    for (const Fall& f : faelle) {
        // Emptying the list first keeps a module of the case before from being counted again.
        flaeche->Solarmodule->Clear();
        flaeche->Solarmodule->Add(Modul(f.x1, f.y1, f.x2, f.y2, f.z));
        EXPECT_EQ(Count(false), f.erwartet) << f.name;
        EXPECT_EQ(flaeche->Solarmodule->Count(), 1) << f.name; // counting changes nothing
    }
    EXPECT_EQ(CountPVElementeImBereich(nullptr, true, &projekt), 0);
}

// The module on each small object lies at the same plan position as the one on the roof, well
// inside the box. A count of 1 therefore shows that the three were left out because of their type
// and not because of their place.
TEST_F(PVImBereich, DormersChimneysWindowsAndTheObjectItselfAreSkipped)
{
    flaeche->Solarmodule->Add(Modul(6, 3, 7, 4));
    for (TDach* klein : std::initializer_list<TDach*>{new TTrapezgaube(), static_cast<TDach*>(new TKamin()), static_cast<TDach*>(new TDachFenster())}) {
        projekt.Add(klein);
        TFlaeche* f = MakeFlaeche({{0, 0}, {20, 0}, {20, 10}, {0, 10}}, 4);
        klein->Add(f);
        f->Solarmodule->Add(Modul(6, 3, 7, 4));
    }
    EXPECT_EQ(Count(false), 1);
    // The object already in the project does not count its own elements.
    EXPECT_EQ(CountPVElementeImBereich(dach, false, &projekt), 0);
}

// The flat copy's elements lie at x = 100 and beyond, far from the box, so they can go by index
// alone. Indices 0, 2 and 4 are deleted; 1 and 3 stay, which leaves x = 101 and 103 in the copy.
TEST_F(PVImBereich, DeletesExactlyTheOverlappingOnesAndTheFlatCopysTwins)
{
    flaeche->Solarmodule->Add(Modul(6, 3, 7, 4));   // in
    flaeche->Solarmodule->Add(Modul(12, 3, 13, 4)); // out
    flaeche->Solarmodule->Add(Modul(5, 5, 6, 7));   // in
    flaeche->Solarmodule->Add(Modul(15, 3, 16, 4)); // out
    flaeche->Solarmodule->Add(Modul(7, 1, 9, 3));   // in
    flaeche->FlachKopie.reset(MakeFlaeche({{0, 0}, {20, 0}, {20, 10}, {0, 10}}));
    for (int i = 0; i < 5; ++i)
        flaeche->FlachKopie->Solarmodule->Add(Modul(100 + i, 0, 101 + i, 1, 0));

    EXPECT_EQ(Count(true), 3);
    ASSERT_EQ(flaeche->Solarmodule->Count(), 2);
    RPunkt min, max;
    InitMinMax(min, max);
    flaeche->Solarmodule->Child(0)->GetMinMax(min, max);
    EXPECT_DOUBLE_EQ(min.X, 12);
    // The copy lost the elements at the same indices.
    ASSERT_EQ(flaeche->FlachKopie->Solarmodule->Count(), 2);
    // The box is reset before the second measurement, so that the 12 from the roof's module cannot
    // carry over into the copy's result.
    InitMinMax(min, max);
    flaeche->FlachKopie->Solarmodule->Child(1)->GetMinMax(min, max);
    EXPECT_DOUBLE_EQ(min.X, 103);
}

// One element against two: the indices no longer pair up, so nothing may be deleted in the copy,
// not even the element at the same plan position.
TEST_F(PVImBereich, AFlatCopyOfAnotherLengthKeepsItsElements)
{
    flaeche->Solarmodule->Add(Modul(6, 3, 7, 4));
    flaeche->FlachKopie.reset(MakeFlaeche({{0, 0}, {20, 0}, {20, 10}, {0, 10}}));
    flaeche->FlachKopie->Solarmodule->Add(Modul(6, 3, 7, 4, 0));
    flaeche->FlachKopie->Solarmodule->Add(Modul(8, 3, 9, 4, 0));
    EXPECT_EQ(Count(true), 1);
    EXPECT_EQ(flaeche->Solarmodule->Count(), 0);
    EXPECT_EQ(flaeche->FlachKopie->Solarmodule->Count(), 2);
}
