// The standard flat roofs: the nine default outlines and their inner
// areas, the length rule that keeps right angles, stream and clone.
#include "CadTestSupport.h"

#include "building/StdFlachdach.h"

#include <cmath>
#include <functional>

using namespace cadtest;

namespace {

// Adds nothing to CadFixture; the separate name gives these tests their own suite.
class StdFlachdach : public CadFixture {};

TEST_F(StdFlachdach, TheNineShapesCloseAroundTheirAreas)
{
    // Each row holds a factory, not a roof, so a shape is built inside the loop and freed by its
    // unique_ptr even when an ASSERT leaves the test early.
    const struct {
        std::function<TStdFlachdach*()> neu;
        double flaeche;
        int waende;
        const char* vorlage;
    } faelle[] = {
        {[] { return new TRechtEckFlachdach; }, 100, 4, "Rechteck Flachdach"},
        {[] { return new THFlachdach; }, 88, 12, "Flachdach H Typ"},
        {[] { return new TPFlachdach; }, 242, 12, "Flachdach Plus Typ"},
        {[] { return new TFFlachdach; }, 322, 10, "Flachdach F Typ"},
        {[] { return new TEFlachdach; }, 236, 12, "Flachdach E Typ"},
        {[] { return new TZFlachdach; }, 106, 8, "Flachdach Z Typ"},
        {[] { return new TTFlachdach; }, 72, 8, "Flachdach T Typ"},
        {[] { return new TUFlachdach; }, 90, 8, "Flachdach U Typ"},
        {[] { return new TLFlachdach; }, 64, 6, "Flachdach L Typ"},
    };
    for (const auto& f : faelle) {
        std::unique_ptr<TStdFlachdach> d(f.neu());
        EXPECT_EQ(d->Vorlagenname, QString::fromUtf8(f.vorlage));
        EXPECT_NEAR(d->BerechneInnenflaeche(), f.flaeche, 1e-6) << f.vorlage;
        // An ASSERT, because the count is used below to index the last wall.
        ASSERT_EQ(d->WandAnzahl(), f.waende) << f.vorlage;
        EXPECT_DOUBLE_EQ(d->OberkanteTragdecke, 3.0);
        // Closed: the last wall's end is the first wall's start.
        TStdFlachdachWand* erste = d->Wand(0);
        TStdFlachdachWand* letzte = d->Wand(f.waende - 1);
        // Corner 0 of a wall meets corner 3 of the next one, so in a closed ring corner 3 of wall
        // 0 lies on corner 0 of the last wall.
        EXPECT_TRUE(erste->Punkt(3)->IsAt(letzte->Punkt(0)->GetPosition())) << f.vorlage;
        EXPECT_EQ(erste->Wandtyp, fdwtTraufe);
    }
}

TEST_F(StdFlachdach, ParapetsShrinkTheInnerArea)
{
    TRechtEckFlachdach d;
    d.Wand(0)->SetWandtyp(fdwtAttika);
    // One parapet with the default width of 0.36 takes a strip off the 10 by 10 square: 10 * (10 -
    // 0.36) = 96.40.
    EXPECT_NEAR(d.BerechneInnenflaeche(), 96.40, 1e-9);
    for (int i = 1; i < 4; ++i)
        d.Wand(i)->SetWandtyp(fdwtAttika);
    // With parapets on all four sides each direction loses two widths: 10 - 2 * 0.36 = 9.28.
    EXPECT_NEAR(d.BerechneInnenflaeche(), 9.28 * 9.28, 1e-9);
}

RPunkt Ecke(TStdFlachdach& d, int wand, int ecke)
{
    return d.Wand(wand)->Punkt(ecke)->GetPosition();
}

// Measures the wall between its two end corners, 0 and 3, instead of reading the Laenge field.
// Comparing both shows a field that changed without its geometry, or the reverse.
double Laenge(TStdFlachdach& d, int wand)
{
    const RPunkt a = Ecke(d, wand, 0), b = Ecke(d, wand, 3);
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

TEST_F(StdFlachdach, ALongerRectangleWallMovesItsNeighbour)
{
    TRechtEckFlachdach d;
    // Both corners are taken as values before the change, so they still hold the old positions
    // when the moved walls are compared with them.
    const RPunkt stoss = Ecke(d, 3, 0);
    const RPunkt wand1 = Ecke(d, 1, 0);
    d.Wand(0)->SetLaenge(12);
    EXPECT_DOUBLE_EQ(d.Wand(0)->Laenge, 12);
    EXPECT_NEAR(Laenge(d, 0), 12, 1e-9);
    // The opposite wall has to follow, or the outline would no longer be a closed rectangle.
    EXPECT_NEAR(Laenge(d, 2), 12, 1e-9);
    EXPECT_DOUBLE_EQ(d.Wand(2)->Laenge, 12);
    EXPECT_NEAR(CalcAbstand(Ecke(d, 1, 0), wand1), 2, 1e-9) << "wall 1 moved by 2 m";
    EXPECT_TRUE(d.Wand(3)->Punkt(0)->IsAt(stoss)) << "the joint of walls 3 and 0 stays";
    EXPECT_NEAR(d.BerechneInnenflaeche(), 120, 1e-6);

    // The second change builds on the first: the roof is now 12 by 10, and 12 * 8 gives 96. The
    // joint of walls 3 and 0 is the fixed point for a change of either wall.
    d.Wand(3)->SetLaenge(8);
    EXPECT_TRUE(d.Wand(3)->Punkt(0)->IsAt(stoss));
    EXPECT_NEAR(d.BerechneInnenflaeche(), 96, 1e-6);
}

TEST_F(StdFlachdach, TheLKeepsItsRightAnglesAndRefusesATurn)
{
    TLFlachdach d;
    // The walls are looked up by their default lengths, first match wins, so the test does not
    // depend on where they stand in the outline. -1 means not found and stops the test below.
    int zehn = -1, vier = -1;
    for (int i = 0; i < d.WandAnzahl(); ++i) {
        if (d.Wand(i)->Laenge == 10 && zehn < 0)
            zehn = i;
        if (d.Wand(i)->Laenge == 4 && vier < 0)
            vier = i;
    }
    ASSERT_GE(zehn, 0);
    ASSERT_GE(vier, 0);
    d.Wand(zehn)->SetLaenge(8);
    EXPECT_DOUBLE_EQ(d.Wand(zehn)->Laenge, 8);
    const int n = d.WandAnzahl();
    for (int i = 0; i < n; ++i) {
        // The scalar product of two neighbouring wall vectors is 0 at a right angle. The modulo
        // pairs the last wall with wall 0, so the closing corner is checked too.
        const RPunkt a = CalcVektor(Ecke(d, i, 0), Ecke(d, i, 3));
        const RPunkt b = CalcVektor(Ecke(d, (i + 1) % n, 0), Ecke(d, (i + 1) % n, 3));
        EXPECT_NEAR(a.X * b.X + a.Y * b.Y, 0, 1e-9) << "walls " << i << " and " << i + 1;
        EXPECT_TRUE(d.Wand(i)->Punkt(0)->IsAt(Ecke(d, (i + 1) % n, 3))) << "joint " << i;
    }
    // Taken after the accepted change to 8, so the refused one is measured against the current
    // shape and not against the default L.
    const double flaeche = d.BerechneInnenflaeche();
    d.Wand(vier)->SetLaenge(-1);
    EXPECT_DOUBLE_EQ(d.Wand(vier)->Laenge, 4) << "refused";
    EXPECT_NEAR(d.BerechneInnenflaeche(), flaeche, 1e-9) << "nothing moved";
}

TEST_F(StdFlachdach, StreamAndCloneKeepShapeNamesLengthsAndTurns)
{
    TLFlachdach d;
    // A length other than the default, so a copy that merely rebuilt the standard L would fail the
    // comparison.
    d.Wand(0)->SetLaenge(8);
    // As the project's save does: the stream holds the original areas.
    d.SaveOriginalFlaechen();
    TLFlachdach gelesen;
    LoadFrom(gelesen, Saved(d));
    std::unique_ptr<TCADBase> k(d.Clone());
    auto* kopie = dynamic_cast<TLFlachdach*>(k.get());
    ASSERT_NE(kopie, nullptr);
    for (TStdFlachdach* x : {static_cast<TStdFlachdach*>(&gelesen), static_cast<TStdFlachdach*>(kopie)}) {
        EXPECT_EQ(x->Vorlagenname, d.Vorlagenname);
        EXPECT_EQ(x->Name, d.Name);
        ASSERT_EQ(x->WandAnzahl(), d.WandAnzahl());
        for (int i = 0; i < d.WandAnzahl(); ++i) {
            EXPECT_DOUBLE_EQ(x->Wand(i)->Laenge, d.Wand(i)->Laenge);
            EXPECT_DOUBLE_EQ(x->Wand(i)->Winkel, d.Wand(i)->Winkel);
            // Each wall must point to the roof it now belongs to; a pointer still leading to d
            // would fail here.
            EXPECT_EQ(x->Wand(i)->Vorlage, x) << "linked again";
        }
        EXPECT_NEAR(x->BerechneInnenflaeche(), d.BerechneInnenflaeche(), 1e-9);
    }
}

TEST_F(StdFlachdach, ATemplateSolvesLikeAnyFlatRoof)
{
    TRechtEckFlachdach d;
    for (int i = 0; i < 4; ++i)
        d.Wand(i)->SetWandtyp(fdwtAttika);
    d.IntersectFlaechen(true, false);
    int flaechen = 0;
    for (int i = 0; i < d.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(d.Child(i)); f && f->Typ == ftFlachdach) {
            ++flaechen;
            // The exact area is 9.28 * 9.28 = 86.1184; the tight tolerance on 86.118 pins the
            // result to three decimals.
            EXPECT_NEAR(f->GetMenge(true), 86.118, 1e-9);
        }
    EXPECT_EQ(flaechen, 1);
}

TEST_F(StdFlachdach, AWallChangedThroughTheBuildingIsSolvedAgain)
{
    TRechtEckFlachdach d;
    TFlachdachwand fremd;
    // A separate set of properties: changing it leaves the wall as it is until AendereWand takes
    // it over.
    TFlachdachwandEigenschaften attika = d.Wand(0)->GetEigenschaften();
    attika.Wandtyp = fdwtAttika;
    // A wall that is not part of this roof and a null pointer are both turned down, and the roof's
    // own wall stays as it was.
    EXPECT_FALSE(d.AendereWand(&fremd, attika));
    EXPECT_FALSE(d.AendereWand(nullptr, attika));
    EXPECT_EQ(d.Wand(0)->Wandtyp, fdwtTraufe);

    ASSERT_TRUE(d.AendereWand(d.Wand(0), attika));
    EXPECT_TRUE(d.Modified);
    // The test never calls IntersectFlaechen itself, so the one roof surface found here comes from
    // AendereWand.
    int flaechen = 0;
    for (int i = 0; i < d.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(d.Child(i)); f && f->Typ == ftFlachdach) {
            ++flaechen;
            EXPECT_NEAR(f->GetMenge(true), 96.40, 1e-9);
        }
    EXPECT_EQ(flaechen, 1);
}

} // namespace
