// Pitched-roof wind suction: hull and enclosing rectangle of an object's
// plan, and the strip widths in whole tile rows.
#include "flatroof/fdprotokollu.h"
#include "flatroof/sdwindsoggeometrie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Returns the corners counterclockwise from the origin and turns them about it; the side lengths
// stay the same at any angle.
TWSPunkte Rechteck(double breite, double tiefe, double winkelGrad = 0)
{
    const double w = winkelGrad * std::numbers::pi / 180, c = std::cos(w), s = std::sin(w);
    TWSPunkte p;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {breite, 0.0}, {breite, tiefe}, {0.0, tiefe}})
        p.push_back({x * c - y * s, x * s + y * c});
    return p;
}

double Flaeche(const std::array<TWSPunkt, 4>& r)
{
    // Sums the cross products of neighbouring corners; the absolute value makes the result
    // independent of the direction of travel. The index modulo 4 closes the ring from the last
    // corner to the first.
    double f = 0;
    for (size_t i = 0; i < 4; ++i)
        f += r[i].X * r[(i + 1) % 4].Y - r[(i + 1) % 4].X * r[i].Y;
    return std::abs(f) / 2;
}

TEST(WSGeometrie, AngleBetweenDirections)
{
    // The angle runs counterclockwise from the first direction to the second, so a quarter turn
    // clockwise reads 270 and not -90.
    EXPECT_DOUBLE_EQ(WinkelZwischen(1, 0, 0, 1), 90);
    EXPECT_DOUBLE_EQ(WinkelZwischen(1, 0, 0, -1), 270);
    EXPECT_DOUBLE_EQ(WinkelZwischen(1, 0, 1, 0), 0);
    // A direction of length zero has no angle. It gives 360, which keeps it apart from the 0 of
    // two equal directions.
    EXPECT_DOUBLE_EQ(WinkelZwischen(0, 0, 1, 0), 360);
}

TEST(WSGeometrie, DoubledRectangleWithMidpointsGivesItsCorners)
{
    TWSPunkte p = Rechteck(10, 6);
    const TWSPunkte zweite = Rechteck(10, 6);
    p.insert(p.end(), zweite.begin(), zweite.end());
    // The midpoints lie on the edges and the second rectangle repeats each corner. None of these
    // eight extra points may appear in the hull.
    p.insert(p.end(), {{5, 0}, {10, 3}, {5, 6}, {0, 3}});
    const TWSPunkte huelle = GiftWrapping(p);
    ASSERT_EQ(huelle.size(), 4u);
    // Clockwise, the rightmost upper corner last.
    EXPECT_DOUBLE_EQ(huelle.back().X, 10);
    EXPECT_DOUBLE_EQ(huelle.back().Y, 6);
    // The signed sum is twice the area and negative for a clockwise hull, here -120, although the
    // input runs counterclockwise.
    double umlauf = 0;
    for (size_t i = 0; i < 4; ++i)
        umlauf += huelle[i].X * huelle[(i + 1) % 4].Y - huelle[(i + 1) % 4].X * huelle[i].Y;
    EXPECT_LT(umlauf, 0);

    TFDProtokoll protokoll;
    TWSObjekt o;
    // With height 4 the reference lengths are capped at 2 · 4 = 8: side a = 6 stays below and
    // gives ey = 6, side b = 10 is cut to ex = 8.
    BildeWSObjekt(o, p, 4, true, true, &protokoll);
    ASSERT_TRUE(o.Ok);
    EXPECT_TRUE(o.Gedreht);
    EXPECT_NEAR(Flaeche(o.Rechteck), 60, 1e-9);
    EXPECT_NEAR(o.a, 6, 1e-9);
    EXPECT_NEAR(o.b, 10, 1e-9);
    EXPECT_DOUBLE_EQ(o.ey, 6);
    EXPECT_DOUBLE_EQ(o.ex, 8);
    ASSERT_EQ(protokoll.SchrittCount(), 3);
    // The step counts the points as handed in, 4 + 4 + 4, before duplicates drop out.
    EXPECT_EQ(protokoll.GetSchritt(0).Eingaben, "12 Punkte aller Flächen der beteiligten Dächer im Grundriss");
    EXPECT_TRUE(protokoll.GetSchritt(0).Ergebnis.startsWith("4 Hüllenpunkte: ("));
    EXPECT_EQ(protokoll.GetSchritt(2).Ergebnis, "ey = 6,000 m, ex = 8,000 m");
}

TEST(WSGeometrie, RotatedRectangleKeepsItsTrueSides)
{
    const TWSPunkte p = Rechteck(10, 6, 30);
    TWSObjekt gedreht, achsparallel;
    BildeWSObjekt(gedreht, p, 20, true, false, nullptr);
    // The same points without rotation: the enclosing box is about 11.66 by 10.20, some 119 m²
    // against the true 60. That is why the rotated variant exists and why the two must not be
    // mixed up.
    BildeWSObjekt(achsparallel, p, 20, false, false, nullptr);
    ASSERT_TRUE(gedreht.Ok);
    ASSERT_TRUE(achsparallel.Ok);
    EXPECT_NEAR(gedreht.a, 6, 1e-9);
    EXPECT_NEAR(gedreht.b, 10, 1e-9);
    EXPECT_NEAR(Flaeche(gedreht.Rechteck), 60, 1e-9);
    EXPECT_FALSE(achsparallel.Gedreht);
    // The axis-parallel way needs only the extreme coordinates and leaves the hull empty.
    EXPECT_TRUE(achsparallel.Huelle.empty());
    EXPECT_GT(achsparallel.a * achsparallel.b, 60 + 1);
    EXPECT_GT(achsparallel.b, 10);
}

TEST(WSGeometrie, DegenerateHulls)
{
    TFDProtokoll protokoll;
    TWSObjekt o;
    // The third point is only 0.00005 away from the first and counts as the same one, so two hull
    // points remain and no area can be enclosed.
    const TWSPunkte zwei{{0, 0}, {4, 2}, {0, 0.00005}};
    BildeWSObjekt(o, zwei, 5, true, false, &protokoll);
    EXPECT_FALSE(o.Ok);
    EXPECT_TRUE(protokoll.HasMeldung(fmFehler, "Die konvexe Hülle hat weniger als drei Punkte."));

    // The same points are enough for the axis-parallel box of 4 by 2. The object is reused after
    // the failure, so Ok has to be set anew on each call.
    BildeWSObjekt(o, zwei, 5, false, false, nullptr);
    ASSERT_TRUE(o.Ok);
    EXPECT_DOUBLE_EQ(o.a, 2);
    EXPECT_DOUBLE_EQ(o.b, 4);

    EXPECT_EQ(GiftWrapping({{0, 0}, {1, 1}, {2, 2}}).size(), 2u); // the middle one lies on the line

    TFDProtokoll leer;
    // An empty input is caught on its own and reported with a different message than a hull that
    // is too small.
    BildeWSObjekt(o, {}, 5, true, false, &leer);
    EXPECT_FALSE(o.Ok);
    EXPECT_TRUE(leer.HasMeldung(fmFehler, "Windsogobjekt ohne Punkte"));
}

TEST(WSGeometrie, ReferenceDimensionsRoundSidesUpOnRequest)
{
    struct Fall {
        double a;
        bool Aufrunden;
        double ey;
    };
    // Only broken sides grow: 6.3 becomes 7 while 6.0 stays 6. Side 9 exceeds twice the height and
    // is capped at 8. The other side is 20, so ex is 8 in each case.
    for (const Fall& f : {Fall{6.3, true, 7}, Fall{6.3, false, 6.3}, Fall{6.0, true, 6}, Fall{9, true, 8}}) {
        TWSObjekt o;
        BildeWSObjekt(o, Rechteck(20, f.a), 4, false, f.Aufrunden, nullptr);
        ASSERT_TRUE(o.Ok);
        EXPECT_DOUBLE_EQ(o.ey, f.ey) << f.a << " " << f.Aufrunden;
        EXPECT_DOUBLE_EQ(o.ex, 8);
    }
}

// The reference lengths are set directly instead of through BildeWSObjekt, so the strip rules are
// tested apart from the geometry. A tile measure that a test leaves alone counts as missing.
class WSAbstandTest : public ::testing::Test {
protected:
    TWSObjekt objekt;
    TWSZiegelmasse ziegel;
    TFDProtokoll protokoll;
    TWSAbstand abstand;
};

TEST_F(WSAbstandTest, StripWidthsInWholeTileRows)
{
    struct Fall {
        TWSKantenTyp Kind;
        double ey, ex, Deckbreite, OrtLinks, Decklaenge;
        double Rohwert;
        qint32 Reihen;
        double Abstand;
        qint32 Regel;
    };
    // For the left verge ey / 8 = 1.0 is raised to the minimum of 1.5; (1.5 - 0.32) / 0.3 = 3.93
    // gives 4 rows and 1.2 m. The eaves count in cover lengths, 2.0 / 0.35 = 5.71, thus 6 rows and
    // 2.1 m, whereas the Grat counts in tile widths. For the Kehle 1.0 / 0.25 is exactly 4 and
    // must not gain a row.
    const Fall faelle[] = {
        {wkOrtLinks, 8, 16, 0.3, 0.32, 0.35, 1.5, 4, 1.2, 3},
        {wkInnenOrtRechts, 16, 16, 0.3, 0.32, 0.35, 2.0, 7, 2.1, 3}, // the left verge tile does not count
        {wkTraufe, 8, 16, 0.3, 0, 0.35, 2.0, 6, 2.1, 1},
        {wkGrat, 8, 16, 0.3, 0, 0.35, 2.0, 7, 2.1, 2},
        {wkKehle, 8, 16, 0.25, 0, 0.35, 1.0, 4, 1.0, 2},
    };
    for (const Fall& f : faelle) {
        objekt.ey = f.ey;
        objekt.ex = f.ex;
        ziegel.Deckbreite = f.Deckbreite;
        ziegel.DeckbreiteOrtgangLinks = f.OrtLinks;
        GetWSAbstand(abstand, f.Kind, objekt, ziegel, f.Decklaenge, true, nullptr);
        const QString n = WSKantenTypName(f.Kind);
        EXPECT_DOUBLE_EQ(abstand.Rohwert, f.Rohwert) << n.toStdString();
        EXPECT_EQ(abstand.Reihen, f.Reihen) << n.toStdString();
        EXPECT_NEAR(abstand.Abstand, f.Abstand, 1e-12) << n.toStdString();
        EXPECT_EQ(abstand.Regel, f.Regel) << n.toStdString();
        EXPECT_TRUE(abstand.Aufgerundet);
    }
}

TEST_F(WSAbstandTest, TextsOfLeftVergeAndEaves)
{
    objekt.ey = 8;
    objekt.ex = 16;
    ziegel.Deckbreite = 0.3;
    ziegel.DeckbreiteOrtgangLinks = 0.32;
    GetWSAbstand(abstand, wkOrtLinks, objekt, ziegel, 0.35, true, &protokoll);
    EXPECT_EQ(abstand.Mindestwert, 1.5);
    // The text uses a carriage return between its lines. The recorded step takes the same text on
    // one line with semicolons, so a change of wording affects both.
    EXPECT_EQ(abstand.Text, "Ortgang links ey / 8 aber mindestens 1,5 m = 1,500\r(1,500 - Deckbr. Ortgang links) / "
                            "Deckbr. = Ziegelreihen\r(1,500 - 0,320) / 0,300 = 3,933\rergibt aufgerundet 0,300 * 4 = "
                            "1,200");
    ASSERT_EQ(protokoll.SchrittCount(), 1);
    const TFDRechenschritt s = protokoll.GetSchritt(0);
    EXPECT_EQ(s.Titel, "Bereichsabstand Ortgang links");
    EXPECT_EQ(s.Formel, QString(abstand.Text).replace("\r", "; "));
    EXPECT_EQ(s.Ergebnis, "1,200 m (4 Ziegelreihen)");
    EXPECT_EQ(s.Eingaben, "ey = 8,000 m, ex = 16,000 m, Deckbreite = 0,300 m, Decklänge = 0,350 m, Deckbreite "
                          "Ortgang links / rechts = 0,320 / 0,000 m");

    // The second last argument selects the text only: false gives the short form with the rounded
    // width, true the whole derivation.
    GetWSAbstand(abstand, wkTraufe, objekt, ziegel, 0.35, false, nullptr);
    EXPECT_EQ(abstand.Text, "Traufe : 2,100m");
    GetWSAbstand(abstand, wkTraufe, objekt, ziegel, 0.35, true, nullptr);
    EXPECT_EQ(abstand.Text,
              "Traufe ex / 8 = 2,000\r2,000 / Deckl. = Ziegelreihen\r2,000 / 0,350 = 5,714\rergibt aufgerundet 0,350 "
              "* 6 = 2,100");
}

TEST_F(WSAbstandTest, MissingTileWidthKeepsTheRawWidth)
{
    objekt.ey = 16;
    objekt.ex = 16;
    // These kinds are measured in tile widths, which the fixture leaves unset; the cover length of
    // 0.35 does not help them. Without a divisor the width stays unrounded, and both the text and
    // the step have to say so.
    for (TWSKantenTyp kind : {wkOrtLinks, wkGrat, wkKehle, wkWandanschlussFirst}) {
        TFDProtokoll p;
        GetWSAbstand(abstand, kind, objekt, ziegel, 0.35, false, &p);
        EXPECT_FALSE(abstand.Aufgerundet);
        // An exact comparison is right here, because no multiplication by a row count takes place.
        EXPECT_EQ(abstand.Abstand, abstand.Rohwert);
        EXPECT_TRUE(abstand.Text.endsWith(" (Ziegelmaß fehlt, nicht auf Ziegelreihen aufgerundet)"));
        ASSERT_EQ(p.SchrittCount(), 1);
        EXPECT_TRUE(p.GetSchritt(0).Ergebnis.endsWith("(Rohwert, PLATZHALTER W3: Ziegelmaß fehlt)"));
    }
}

TEST_F(WSAbstandTest, KindsWithoutStrip)
{
    objekt.ey = 16;
    ziegel.Deckbreite = 0.3;
    // Tile width and ey are present, so the zeros come from the kind alone. A minimum of -1 means
    // that none applies, unlike the 1.5 m of a verge.
    for (TWSKantenTyp kind : {wkWalm, wkUnbekannt, wkSonstige}) {
        GetWSAbstand(abstand, kind, objekt, ziegel, 0.35, true, &protokoll);
        EXPECT_EQ(abstand.Abstand, 0);
        EXPECT_EQ(abstand.Regel, 0);
        EXPECT_EQ(abstand.Mindestwert, -1);
        EXPECT_EQ(abstand.Text, WSKantenTypName(kind) + " keine Angaben");
    }
    // A kind without a strip is still recorded, with a width of zero.
    EXPECT_EQ(protokoll.GetSchritt(0).Ergebnis, "0,000 m");
}

} // namespace
