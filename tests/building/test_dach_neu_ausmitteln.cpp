// Solving a roof again ("Dach neu ausmitteln") gives the roof that solving
// it once gave: merged coplanar areas, the standard buildings, and outlines
// whose solution must not depend on the corner they start from.

#include "CadTestSupport.h"
#include "DachTestSupport.h"
#include "Wertzellen.h"
#include "building/StandardDach.h"
#include "building/StandardDaecherZusammengesetzt.h"

#include <cmath>
#include <functional>

using namespace cadtest;
using namespace dachtest;

namespace {

class DachNeuAusmitteln : public CadFixture {};

// The plan area of the sloped roof faces.
double Dachplan(const TDach& dach)
{
    double s = 0;
    for (TFlaeche* f : Dachflaechen(dach))
        if (f->Alpha < 89)
            s += std::fabs(Planflaeche(*f));
    return s;
}

std::vector<Planpunkt> AbEcke(const std::vector<Planpunkt>& ring, size_t k)
{
    std::vector<Planpunkt> r;
    for (size_t i = 0; i < ring.size(); ++i)
        r.push_back(ring[(i + k) % ring.size()]);
    return r;
}

// Every roof face of b has a face of a with the same corners in the same
// cyclic order, and the counts agree.
::testing::AssertionResult GleichesDach(const TDach& a, const TDach& b)
{
    const std::vector<TFlaeche*> fa = Dachflaechen(a), fb = Dachflaechen(b);
    if (fa.size() != fb.size())
        return ::testing::AssertionFailure() << fa.size() << " faces against " << fb.size();
    for (TFlaeche* f : fb) {
        bool gefunden = false;
        for (TFlaeche* g : fa)
            gefunden = gefunden || GleicherUmlauf(Ecken(*g), Ecken(*f));
        if (!gefunden)
            return ::testing::AssertionFailure() << "face " << f->Name.toStdString() << " changed";
    }
    return ::testing::AssertionSuccess();
}

struct Umriss {
    const char* name;
    std::vector<Planpunkt> ring;
};

const Umriss Umrisse[] = {
    // Two eaves of one plane on either side of a notch.
    {"notch", {{0, 0}, {4, 0}, {4, -1}, {6, -1}, {6, 0}, {10, 0}, {10, 8}, {0, 8}}},
    {"bay", {{0, 0}, {4, 0}, {4.5, -0.866}, {7.5, -0.866}, {8, 0}, {12, 0}, {12, 8}, {0, 8}}},
    // Every ridge and valley meets at one height.
    {"T", {{4, 0}, {8, 0}, {8, 6}, {12, 6}, {12, 10}, {0, 10}, {0, 6}, {4, 6}}},
    {"H", {{0, 0}, {2, 0}, {2, 3}, {8, 3}, {8, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 7}, {2, 7}, {2, 10}, {0, 10}}},
    {"H square", {{0, 0}, {4, 0}, {4, 4}, {8, 4}, {8, 0}, {12, 0}, {12, 12}, {8, 12}, {8, 8}, {4, 8}, {4, 12}, {0, 12}}},
};

TEST_F(DachNeuAusmitteln, OutlinesSolveFromEveryStartCornerAndAgainToTheSameRoof)
{
    for (const Umriss& u : Umrisse)
        for (size_t k = 0; k < u.ring.size(); ++k) {
            const std::string name = std::string(u.name) + " from corner " + std::to_string(k);
            const std::vector<Planpunkt> ring = AbEcke(u.ring, k);
            auto dach = DachAusGrundriss(ring, {{45, 3}}, 0, true);
            dach->SaveOriginalFlaechen();
            try {
                dach->Ausmitteln();
            } catch (const Exception& e) {
                ADD_FAILURE() << name << ": " << e.Message().toStdString();
                continue;
            }
            EXPECT_NEAR(Dachplan(*dach), Planflaeche(ring), 1e-3) << name;
            // One original per eaves edge, whatever was merged.
            EXPECT_EQ(int(Dachflaechen(*dach->OriginalFlaechen).size()), int(ring.size())) << name;
            auto einmal = std::unique_ptr<TDach>(static_cast<TDach*>(dach->Clone()));
            for (int lauf = 2; lauf <= 3; ++lauf) {
                try {
                    dach->Ausmitteln();
                } catch (const Exception& e) {
                    ADD_FAILURE() << name << ", run " << lauf << ": " << e.Message().toStdString();
                    break;
                }
                EXPECT_TRUE(GleichesDach(*einmal, *dach)) << name << ", run " << lauf;
                EXPECT_NEAR(Dachplan(*dach), Planflaeche(ring), 1e-3) << name << ", run " << lauf;
            }
        }
}

TEST_F(DachNeuAusmitteln, MergedAreasGoBackBeforeTheAreaTheyStoodBefore)
{
    auto dach = DachAusGrundriss(Umrisse[0].ring, {{45, 3}}, 0, false);
    dach->SaveOriginalFlaechen();
    dach->Ausmitteln();
    // Seven faces: the two eaves of the front plane became one face.
    ASSERT_EQ(Dachflaechen(*dach).size(), 7u);
    std::vector<QString> namen;
    for (TFlaeche* f : Dachflaechen(*dach->OriginalFlaechen))
        namen.push_back(f->Name);
    ASSERT_EQ(namen.size(), 8u);
    // The eaves order is kept, cyclically.
    const auto erste = std::find(namen.begin(), namen.end(), QStringLiteral("Dachfläche 1"));
    ASSERT_NE(erste, namen.end());
    std::rotate(namen.begin(), erste, namen.end());
    for (size_t i = 0; i < namen.size(); ++i)
        EXPECT_EQ(namen[i], QStringLiteral("Dachfläche %1").arg(i + 1)) << i;
    // A building moved between solving and saving forgets the merge rather
    // than putting an area back where it no longer stands.
    auto verschoben = DachAusGrundriss(Umrisse[0].ring, {{45, 3}}, 0, false);
    verschoben->IntersectFlaechen(true, false);
    verschoben->Verschieben(5, 0, 0);
    verschoben->SaveOriginalFlaechen();
    EXPECT_EQ(Dachflaechen(*verschoben->OriginalFlaechen).size(), 7u);
}

// Originals that lost an eaves edge (as files saved before kept them) give
// a roof short of the outline it covered: refused, the roof stays.
TEST_F(DachNeuAusmitteln, ARoofShortOfItsOutlineIsRefused)
{
    auto dach = DachAusGrundriss(Umrisse[1].ring, {{45, 3}}, 0, true);
    dach->SaveOriginalFlaechen();
    dach->Ausmitteln();
    const double plan = Dachplan(*dach);
    ASSERT_NEAR(plan, 99.031, 1e-3);
    // The area merged into its coplanar neighbour, taken out of the originals.
    TFlaeche* weg = nullptr;
    for (TFlaeche* f : Dachflaechen(*dach->OriginalFlaechen))
        if (f->Count() == 0)
            weg = f;
    ASSERT_TRUE(weg);
    dach->OriginalFlaechen->RemoveAndFree(weg);
    auto vorher = std::unique_ptr<TDach>(static_cast<TDach*>(dach->Clone()));
    try {
        dach->Ausmitteln();
        ADD_FAILURE() << "solved to " << Dachplan(*dach);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message().toStdString(),
                  "Das Dach lässt sich nicht ausmitteln: die Dachflächen decken den Traufumriss nicht.");
    }
    EXPECT_TRUE(GleichesDach(*vorher, *dach));
    EXPECT_NEAR(Dachplan(*dach), plan, 1e-9);
}

using Fabrik = std::function<std::unique_ptr<TStandardDach>()>;
template <class T>
Fabrik art()
{
    return [] { return std::make_unique<T>(); };
}

struct StandardFall {
    const char* name;
    Fabrik fabrik;
    std::vector<double> werte;
};

// The kinds whose insertion leaves the solving commands on (the shed,
// gable, mansard and three-gable pages turn them off).
TEST_F(DachNeuAusmitteln, EveryStandardBuildingSolvedAgainIsTheBuildingItWas)
{
    const StandardFall faelle[] = {
        {"Walm", art<TWalmDach>(), {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 45, 45, 45, 45}},
        {"Walm mixed", art<TWalmDach>(), {10, 8, 0.5, 0.3, 0.5, 0.3, 3, 30, 50, 30, 50}},
        {"Krueppelwalm", art<TKrueppelWalmDach>(), {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 5, 3, 5, 45, 45, 45, 45}},
        {"Zelt", art<TZeltDach>(), {8, 0.5, 3, 45}},
        {"Turm", art<TTurmDach>(), {6, 0.5, 3, 45, 4}},
        {"Winkelbau", art<TWinkelbau>(), {12, 10, 5, 4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 3, 40, 40, 40, 40, 40, 40}},
        {"T-Bau", art<TTBau>(), {12, 6, 5, 4, 0.5, 0.5, 0.5, 0.5, 3, 3, 40, 40, 40, 40, 4}},
        {"T-Bau 45", art<TTBau>(), {12, 4, 6, 4, 0, 0, 0, 0, 3, 3, 45, 45, 45, 45, 4}},
        {"Tonne", art<TTonnendach>(), {10, 6, 3, 3, 0}},
    };
    for (const StandardFall& f : faelle) {
        std::unique_ptr<TStandardDach> dach = f.fabrik();
        Zellen z(f.werte);
        TStandardDachKalkRec ergebnis;
        dach->KalkDach(ergebnis, z.refs);
        ASSERT_EQ(ergebnis.Status, 0) << f.name << ": " << ergebnis.Meldung.toStdString();
        // Inserting the building keeps its areas as its originals.
        dach->SaveOriginalFlaechen();
        auto einmal = std::unique_ptr<TDach>(static_cast<TDach*>(dach->Clone()));
        const double plan = Dachplan(*dach);
        for (int lauf = 1; lauf <= 2; ++lauf) {
            try {
                dach->Ausmitteln();
            } catch (const Exception& e) {
                ADD_FAILURE() << f.name << ", run " << lauf << ": " << e.Message().toStdString();
                break;
            }
            EXPECT_TRUE(GleichesDach(*einmal, *dach)) << f.name << ", run " << lauf;
            EXPECT_NEAR(Dachplan(*dach), plan, 1e-3) << f.name << ", run " << lauf;
        }
    }
}

TEST_F(DachNeuAusmitteln, AMovedAndTurnedTBauIsBuiltAgainWhereItStands)
{
    TTBau dach;
    Zellen z({12, 6, 5, 4, 0.5, 0.5, 0.5, 0.5, 3, 3.5, 40, 45, 40, 45, 4});
    TStandardDachKalkRec ergebnis;
    dach.KalkDach(ergebnis, z.refs);
    ASSERT_EQ(ergebnis.Status, 0);
    dach.SaveOriginalFlaechen();
    dach.Verschieben(20, -7, 0);
    dach.DrehenGrad({3, 4, 0}, 0, 0, 30);
    auto vorher = std::unique_ptr<TDach>(static_cast<TDach*>(dach.Clone()));
    dach.Ausmitteln();
    EXPECT_TRUE(GleichesDach(*vorher, dach));
    EXPECT_NEAR(dach.Grundwinkel, vorher->Grundwinkel, 1e-9);
    EXPECT_TRUE(IsSamePunkt(dach.RefPoint->GetPosition(), vorher->RefPoint->GetPosition()));
    EXPECT_FALSE(dach.OriginalFlaechen->Count() == 0);

    // Values it cannot be built from leave it as it was.
    dach.WerteArray[0] = -1;
    const auto gebaut = std::unique_ptr<TDach>(static_cast<TDach*>(dach.Clone()));
    EXPECT_THROW(dach.Ausmitteln(), Exception);
    EXPECT_TRUE(GleichesDach(*gebaut, dach));
    EXPECT_EQ(dach.WerteArray[0], -1);
}

} // namespace
