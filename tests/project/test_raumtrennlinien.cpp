// Room dividing lines: collected until they meet the room outlines in two
// distinct points, then every building's rooms are divided along them; the
// fixed roof windows leave the project when a line hits a room.
#include "ProjektTestSupport.h"

#include "building/Dachfenster.h"
#include "building/Raumliste.h"
#include "cad/Hilfsgeometrie.h"

using namespace cadtest;

namespace {

// Feeds lines through AddMarkiert into a project whose one roof holds a single 10 by 6 m room, and
// reads the outcome from the roof's room list and from the lines left in Markierte. SetUp makes
// that project the current one and adds the roof as its first child, so a window added next sits
// at index 1. Two tests put roof windows into the project to see which of them leave it; the last
// one does so without a line, by calling RemoveFixedDachfenster directly.
class Raumtrennlinien : public projekttest::ProjektFixture {
protected:
    void SetUp() override
    {
        ProjektFixture::SetUp();
        projekt = std::make_unique<TProjekt>();
        m_alt = AktuellesProjekt;
        AktuellesProjekt = projekt.get();
        dach = new TDach();
        projekt->Add(dach);
        const double h = dach->Dachgeschosshoehe;
        // The outline and CreateRaum get the same height, the roof's own attic level, which is
        // also the Z a marked line is expected to take.
        auto boden = CreateFromArray<TFlaeche>(std::vector<RPunkt>{{0, 0, h}, {10, 0, h}, {10, 6, h}, {0, 6, h}},
                                               ftUnbekannt, itNone, 0);
        dach->GetRaumliste()->Add(TRaum::CreateRaum(*boden, h).release());
    }
    void TearDown() override
    {
        // The former project becomes current again before this one is destroyed, so
        // AktuellesProjekt does not point at a deleted object.
        AktuellesProjekt = m_alt;
        projekt.reset();
        ProjektFixture::TearDown();
    }
    int Raeume() const { return dach->GetRaumliste()->Count(); }
    void Linie(RPunkt a, RPunkt b) { projekt->AddMarkiert(new TLinie(a, b)); }

    std::unique_ptr<TProjekt> projekt;
    TDach* dach = nullptr;

private:
    TProjekt* m_alt = nullptr;
};

} // namespace

TEST_F(Raumtrennlinien, OneHitKeepsTheLineForLater)
{
    // Crosses the wall at y = 0 and stops at y = 3, short of the wall at y = 6: one hit.
    Linie({5, -2, 0}, {5, 3, 0});
    EXPECT_EQ(Raeume(), 1);
    ASSERT_EQ(projekt->Markierte->Count(), 1);
    auto* linie = static_cast<TLinie*>(projekt->Markierte->Child(0));
    EXPECT_DOUBLE_EQ(linie->Anfang->Z, dach->Dachgeschosshoehe) << "laid at the attic height";
}

TEST_F(Raumtrennlinien, ALineFromWallToWallDividesTheRoom)
{
    Linie({5, -1, 0}, {5, 7, 0});
    EXPECT_EQ(Raeume(), 2);
    EXPECT_EQ(projekt->Markierte->Count(), 0);
    double flaeche = 0;
    for (int i = 0; i < Raeume(); ++i)
        flaeche += static_cast<TRaum*>(dach->GetRaumliste()->Child(i))->Grundflaeche->GetMenge(true);
    EXPECT_NEAR(flaeche, 60, 1e-6);
}

TEST_F(Raumtrennlinien, ASecondLineCompletesTheDivision)
{
    Linie({5, -1, 0}, {5, 3, 0});
    ASSERT_EQ(Raeume(), 1);
    // Starts where the first line ended. The hits (5,0) and (5,6) come from different lines, and
    // both lines are used up.
    Linie({5, 3, 0}, {5, 7, 0});
    EXPECT_EQ(Raeume(), 2);
    EXPECT_EQ(projekt->Markierte->Count(), 0);
}

TEST_F(Raumtrennlinien, ALineTouchingACornerCountsItOnce)
{
    // Two walls share the corner (0,0); counted once per wall it would make two hits, and the line
    // would not be kept.
    Linie({-2, -2, 0}, {0, 0, 0});
    EXPECT_EQ(Raeume(), 1);
    EXPECT_EQ(projekt->Markierte->Count(), 1) << "the corner met by two walls is one hit";
}

TEST_F(Raumtrennlinien, AHitTakesTheFixedWindowsOut)
{
    auto* fenster = new TDachFenster();
    fenster->Add(CreateFromArray<TFlaeche>(std::vector<RPunkt>{{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}}, ftFenster,
                                           itNone, 0)
                     .release());
    fenster->SetFixiert(true);
    projekt->Add(fenster);
    std::unique_ptr<TDachFenster> behalten(fenster); // the planner keeps it
    Linie({20, 20, 0}, {21, 21, 0});
    EXPECT_EQ(projekt->IndexOf(fenster), 1) << "no hit, nothing taken out";
    Linie({5, -2, 0}, {5, 3, 0});
    EXPECT_EQ(projekt->IndexOf(fenster), -1);
}

TEST_F(Raumtrennlinien, RemovingFixedWindowsDropsTheirOpeningsOnly)
{
    TFlaeche* dachflaeche = CreateFromArray<TFlaeche>(std::vector<RPunkt>{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
                                                      ftDach, itNone, 0)
                                .release();
    dach->Add(dachflaeche);
    auto oeffnung = [&](double x) {
        const std::vector<RPunkt> ecken{{x, 1, 0}, {x + 1, 1, 0}, {x + 1, 2, 0}, {x, 2, 0}};
        // The opening gets the same corners as its window, which is what relates the two: x = 1
        // for fest, x = 5 for lose.
        dachflaeche->Fehlflaechen->Add(CreateFromArray<TFehlFlaeche>(ecken, ftUnbekannt, itNone, 0).release());
        auto* f = new TDachFenster();
        f->Add(CreateFromArray<TFlaeche>(ecken, ftFenster, itNone, 0).release());
        projekt->Add(f);
        return f;
    };
    TDachFenster* fest = oeffnung(1);
    TDachFenster* lose = oeffnung(5);
    fest->SetFixiert(true);
    std::unique_ptr<TDachFenster> behalten(fest);
    EXPECT_TRUE(projekt->RemoveFixedDachfenster());
    EXPECT_EQ(projekt->IndexOf(fest), -1);
    EXPECT_GE(projekt->IndexOf(lose), 0);
    ASSERT_EQ(dachflaeche->Fehlflaechen->Count(), 1);
    EXPECT_TRUE(static_cast<TFlaeche*>(dachflaeche->Fehlflaechen->Child(0))->FindEckpunkt({5, 1, 0}));
    EXPECT_FALSE(projekt->RemoveFixedDachfenster());
}
