/*
 * Checks the rules for changing the type of a gutter point and for placing an outlet on a gutter
 * segment. One function takes the present type and a flag, true for an outlet and false for a high
 * point, and returns whether the change is allowed, the new type and a message. The tests feed it
 * a table of corner types, pass its result back in, and try types that it refuses. The last test
 * covers the suggested distance and the point that a distance leads to.
 */
#include "CadTestSupport.h"
#include "roofparts/Rinnenablauf.h"

#include <gtest/gtest.h>

// Asking for the variant a corner already has takes it back to the plain corner; asking for the
// other one switches directly. So epInnenwinkelMitHochpunkt with the outlet flag becomes
// epInnenwinkelMitAblauf without passing through epInnenwinkel.
TEST(Rinnenablauf, CornersToggleBetweenPlainWithOutletAndWithHighPoint)
{
    struct Fall {
        TEntwaesserungspunktTyp von;
        bool ablauf;
        TEntwaesserungspunktTyp nach;
    } faelle[] = {
        {epInnenwinkel, true, epInnenwinkelMitAblauf},
        {epInnenwinkelMitAblauf, true, epInnenwinkel},
        {epInnenwinkelMitHochpunkt, true, epInnenwinkelMitAblauf},
        {epAussenwinkelMitHochpunkt, true, epAussenwinkelMitAblauf},
        {epGehrungsInnenwinkelFallend, true, epGehrungsInnenwinkelFallendMitAblauf},
        {epGehrungsAussenwinkelFallendMitAblauf, true, epGehrungsAussenwinkelFallend},
        {epGehrungsAussenwinkel, true, epGehrungsAussenwinkelMitAblauf},
        {epInnenwinkel, false, epInnenwinkelMitHochpunkt},
        {epInnenwinkelMitAblauf, false, epInnenwinkelMitHochpunkt},
        {epGehrungsAussenwinkelMitHochpunkt, false, epGehrungsAussenwinkel},
        {epAussenwinkelMitAblauf, false, epAussenwinkelMitHochpunkt},
    };
    for (const Fall& f : faelle) {
        const TRinnenpunktWandlung w = RinnenpunktWandeln(f.von, f.ablauf);
        // The type is printed as its number, which is what identifies the failing row.
        EXPECT_TRUE(w.Erlaubt) << int(f.von);
        EXPECT_EQ(w.Neu, f.nach) << int(f.von);
    }
}

TEST(Rinnenablauf, AnInnerCornerClickedTwiceComesBackWithOneMessageEach)
{
    const TRinnenpunktWandlung hin = RinnenpunktWandeln(epInnenwinkel, true);
    // The second call starts from the first one's result, so the two together must end at the type
    // they began with.
    const TRinnenpunktWandlung zurueck = RinnenpunktWandeln(hin.Neu, true);
    EXPECT_EQ(zurueck.Neu, epInnenwinkel);
    EXPECT_EQ(hin.Meldung, QStringLiteral("Der Typ des Rinnenpunktes wurde von %1 nach %2 gewandelt")
                               .arg(GetEntwaesserungspunktName(epInnenwinkel),
                                    GetEntwaesserungspunktName(epInnenwinkelMitAblauf)));
    EXPECT_TRUE(IstAblauffaehigerTyp(hin.Neu));
    EXPECT_FALSE(IstAblauffaehigerTyp(zurueck.Neu));
}

TEST(Rinnenablauf, TypesWithoutVariantAreRefusedInTheirMode)
{
    // These types refuse both modes, and each refusal still carries a message for the user.
    for (TEntwaesserungspunktTyp t : {epBodenlinks, epAblauf, epHochpunkt, epStart}) {
        const TRinnenpunktWandlung a = RinnenpunktWandeln(t, true);
        EXPECT_FALSE(a.Erlaubt);
        EXPECT_EQ(a.Meldung, QStringLiteral("Einem Rinnenpunkt des Typs %1 kann kein Ablauf zugeordnet werden")
                                 .arg(GetEntwaesserungspunktName(t)));
        const TRinnenpunktWandlung h = RinnenpunktWandeln(t, false);
        EXPECT_FALSE(h.Erlaubt);
        EXPECT_TRUE(h.Meldung.contains(QStringLiteral("kein Hochpunkt")));
    }
    // Falling mitre corners have an outlet variant only.
    EXPECT_FALSE(RinnenpunktWandeln(epGehrungsInnenwinkelFallend, false).Erlaubt);
}

// The three suggestions fit half the segment's length with an upper limit of 1: 1.2 gives 0,6,
// while 5 would give 2,5 and is held at 1. The text uses a decimal comma.
TEST(Rinnenablauf, TheSuggestedDistanceAndTheNewPosition)
{
    EXPECT_EQ(RinnenablaufVorgabe(1.2), QStringLiteral("0,6"));
    EXPECT_EQ(RinnenablaufVorgabe(5), QStringLiteral("1"));
    EXPECT_EQ(RinnenablaufVorgabe(2), QStringLiteral("1"));
    cadtest::ErwartePunkt(RinnenablaufPosition({0, 0, 3}, {4, 0, 3}, 1), {1, 0, 3});
    // Beyond the far end when the distance exceeds the segment.
    cadtest::ErwartePunkt(RinnenablaufPosition({0, 0, 3}, {4, 0, 3}, 6), {6, 0, 3});
    // Start and end coincide, so there is no direction to move in, and the start point comes back
    // whatever the distance.
    cadtest::ErwartePunkt(RinnenablaufPosition({1, 1, 0}, {1, 1, 0}, 2), {1, 1, 0});
    // A null pointer is accepted and counts as not dimensioned.
    EXPECT_FALSE(RinneIstDimensioniert(nullptr));
}
