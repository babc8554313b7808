// Windows set into walls: the wall frame, insertion by measures with its
// checks and messages, and removing the inserted windows.
#include "AufmassTestSupport.h"

using namespace cadtest;
using namespace aufmasstest;

namespace {

// Sets windows into upright, gabled and leaning walls and checks their position, their numbering
// and the texts given for refused measures. Wand turns corner points into a wall area and Box
// reads the extent of what was inserted. FensterEinsetzenMitMassen takes distance, sill, width and
// height, a flag for centring, the message and a flag for checking only; it returns the new
// window, or null with the reason in the message. Inserted windows join the wall's Fehlflaechen
// beside other openings, and the tests rely on the two being told apart.
class Wandfenster : public CadFixture {};

std::unique_ptr<TFlaeche> Wand(std::vector<RPunkt> ecken)
{
    return CreateFromArray<TFlaeche>(ecken, ftWand, itNone, 0);
}

// A 6 m wall, 3 m high, in the plane y = 0.
std::unique_ptr<TFlaeche> Wand6()
{
    return Wand({{0, 0, 0}, {0, 0, 3}, {6, 0, 3}, {6, 0, 0}});
}

// The bounds are reset first, so a pair used before brings nothing of its old extent into the
// result.
void Box(TFlaeche& f, RPunkt& min, RPunkt& max)
{
    InitMinMax(min, max);
    f.GetMinMax(min, max);
}

} // namespace

TEST_F(Wandfenster, ACentredWindowOfASixMetreWall)
{
    auto w = Wand6();
    QString meldung;
    // Centring ignores the distance of 0: (6 - 1.2) / 2 = 2.4 is the left edge and 3.6 the right
    // one. The top is 1 + 1.3 = 2.3.
    TFehlFlaeche* f = w->FensterEinsetzenMitMassen(0, 1, 1.2, 1.3, true, meldung, false);
    ASSERT_TRUE(f) << meldung.toStdString();
    EXPECT_TRUE(meldung.isEmpty());
    RPunkt min, max;
    Box(*f, min, max);
    EXPECT_NEAR(min.X, 2.4, 1e-9);
    EXPECT_NEAR(max.X, 3.6, 1e-9);
    EXPECT_NEAR(min.Z, 1, 1e-9);
    EXPECT_NEAR(max.Z, 2.3, 1e-9);
    EXPECT_TRUE(f->IstWandfenster());
    EXPECT_EQ(f->Typ, ftWand);
    EXPECT_EQ(f->UnterTyp, itFehl);
    EXPECT_EQ(f->Name, QStringLiteral("Wandfenster 1"));
    EXPECT_EQ(w->GetWandfensterAnzahl(), 1);
    EXPECT_TRUE(w->IsModified());
}

TEST_F(Wandfenster, RefusedMeasuresSayWhy)
{
    auto w = Wand6();
    struct Fall {
        const char* was;
        double abstand, bruestung, breite, hoehe;
        const char* text;
    };
    // In the first case 5.5 + 1 = 6.5 exceeds the 6 m of wall. A sill of 0 is refused as not lying
    // wholly inside, while a negative one gets a text of its own.
    const Fall faelle[] = {
        {"beyond the end", 5.5, 1, 1, 1, "liegt nicht komplett in der Wand (Breite 6,00 m)."},
        {"sill 0 touches the bottom", 1, 0, 1, 1, "liegt nicht komplett"},
        {"negative sill", 1, -0.5, 1, 1, "die Brüstungshöhe darf nicht negativ sein."},
        {"no width", 1, 1, 0, 1, "Breite und Höhe müssen größer als 0 sein"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QString meldung;
        EXPECT_EQ(w->FensterEinsetzenMitMassen(f.abstand, f.bruestung, f.breite, f.hoehe, false, meldung, false),
                  nullptr);
        EXPECT_TRUE(meldung.contains(QString::fromUtf8(f.text))) << meldung.toStdString();
    }
    EXPECT_EQ(w->Fehlflaechen->Count(), 0);
    QString meldung;
    auto dach = Rechteck(4, 3);
    EXPECT_EQ(dach->FensterEinsetzenMitMassen(1, 1, 1, 1, false, meldung, false), nullptr);
    EXPECT_EQ(meldung, QStringLiteral("Fenster lassen sich nur in Wandflächen einsetzen."));
}

TEST_F(Wandfenster, AChimneyOpeningIsNeverOverlapped)
{
    auto w = Wand6();
    // The opening spans 2.5 to 3.5 in X and 0.5 to 1.5 in Z. The centred window would span 2.4 to
    // 3.6 and 1 to 2, so they overlap between Z 1 and 1.5.
    w->Fehlflaechen->Add(Wand({{2.5, 0, 0.5}, {2.5, 0, 1.5}, {3.5, 0, 1.5}, {3.5, 0, 0.5}}).release());
    QString meldung;
    EXPECT_EQ(w->FensterEinsetzenMitMassen(0, 1, 1.2, 1, true, meldung, false), nullptr);
    EXPECT_TRUE(meldung.contains(QStringLiteral("überschneidet eine vorhandene Öffnung"))) << meldung.toStdString();
    // Beside it, checked only, then for real.
    EXPECT_EQ(w->FensterEinsetzenMitMassen(0.5, 1, 1, 1, false, meldung, true), nullptr);
    // meldung still held the refusal from the call before, so being empty shows that a passed
    // check clears it. The null result above is therefore no failure here.
    EXPECT_TRUE(meldung.isEmpty());
    EXPECT_EQ(w->Fehlflaechen->Count(), 1);
    ASSERT_TRUE(w->FensterEinsetzenMitMassen(0.5, 1, 1, 1, false, meldung, false)) << meldung.toStdString();
    ASSERT_TRUE(w->FensterEinsetzenMitMassen(4.5, 1, 1, 1, false, meldung, false)) << meldung.toStdString();
    // Child 0 is the opening added first, so the second window is child 2; its number counts
    // windows, not openings.
    EXPECT_EQ(static_cast<TFlaeche*>(w->Fehlflaechen->Child(2))->Name, QStringLiteral("Wandfenster 2"));
    EXPECT_EQ(w->EntferneWandfenster(), 2);
    ASSERT_EQ(w->Fehlflaechen->Count(), 1);
    EXPECT_FALSE(static_cast<TFlaeche*>(w->Fehlflaechen->Child(0))->IstWandfenster());
}

TEST_F(Wandfenster, FrameOfAGableAndOfALeaningWall)
{
    RPunkt s, e, r, o;
    double l = 0;
    auto giebel = Wand({{0, 0, 0}, {0, 0, 3}, {3, 0, 5}, {6, 0, 3}, {6, 0, 0}});
    ASSERT_TRUE(giebel->GetWandrahmen(s, e, r, o, l));
    EXPECT_NEAR(l, 6, 1e-9);
    // The base may run either way, so just its length along X is compared.
    EXPECT_NEAR(std::abs(s.X - e.X), 6, 1e-9);
    EXPECT_NEAR(o.Z, 1, 1e-9);

    auto schraeg = Wand({{0, 0, 0}, {0, 1, 3}, {6, 1, 3}, {6, 0, 0}});
    ASSERT_TRUE(schraeg->GetWandrahmen(s, e, r, o, l));
    EXPECT_GT(o.Y, 0);
    QString meldung;
    TFehlFlaeche* f = schraeg->FensterEinsetzenMitMassen(0, 1, 1, 1, true, meldung, false);
    ASSERT_TRUE(f) << meldung.toStdString();
    RPunkt min, max;
    Box(*f, min, max);
    // Measured along the slope, a sill of 1 would end up at Z = 3 / √10, about 0.949.
    EXPECT_NEAR(min.Z, 1, 1e-9); // the sill is a vertical height
    EXPECT_NEAR(max.Z, 2, 1e-9);

    // This one rises 0.1 m over a run of 3 m, too flat to give a wall frame.
    auto flach = Wand({{0, 0, 0}, {0, 3, 0.1}, {6, 3, 0.1}, {6, 0, 0}});
    EXPECT_FALSE(flach->GetWandrahmen(s, e, r, o, l));
}

TEST_F(Wandfenster, KeptWindowsForTheBuilding)
{
    auto w = Wand6();
    auto drin = Wand({{1, 0, 1}, {1, 0, 2}, {2, 0, 2}, {2, 0, 1}});
    // Same outline as drin but 0.1 m in front of the wall plane; the next one stays in the plane
    // and runs past the end at X = 6.
    auto davor = Wand({{1, 0.1, 1}, {1, 0.1, 2}, {2, 0.1, 2}, {2, 0.1, 1}});
    auto ueber = Wand({{5, 0, 1}, {5, 0, 2}, {7, 0, 2}, {7, 0, 1}});
    EXPECT_TRUE(w->KannFensterEinsetzen(drin.get()));
    EXPECT_FALSE(w->KannFensterEinsetzen(davor.get()));
    EXPECT_FALSE(w->KannFensterEinsetzen(ueber.get()));
    EXPECT_FALSE(w->KannFensterEinsetzen(w.get()));
    w->UnterTyp = itKamin;
    EXPECT_FALSE(w->KannFensterEinsetzen(drin.get())); // a chimney wall takes no window
    w->UnterTyp = itNone;
    // release hands the window over to the wall, which owns it from here on.
    w->FensterEinsetzen(drin.release());
    EXPECT_EQ(w->GetWandfensterAnzahl(), 1);
}
