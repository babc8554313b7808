// The wall top beside the eaves height: shown from eaves height, overhang
// and pitch, typed back into the eaves height, none for upright pitches.

#include "input/Wandoberkante.h"

#include <gtest/gtest.h>

namespace {

struct WandFall {
    const char* th;
    const char* tue;
    const char* neig;
    const char* wand; // shown wall top, empty for none
};

TEST(Wandoberkante, TheFieldShowsEavesHeightPlusTheRiseOverTheOverhang)
{
    const WandFall faelle[] = {
        {"3", "0,8", "45", "3,800"},
        {"3", "-0,8", "45", "3,800"}, // the overhang's magnitude
        {"3,5", "0.5", "30", "3,789"},
        {"3", "0", "45", "3,000"},
        {"", "", "", "0,000"},       // empty counts as 0
        {"3", "0,8", "90", ""},      // upright: no wall top
        {"3", "0,8", "89,9", ""},
        {"3", "0,8", "-90", ""},
    };
    for (const WandFall& f : faelle)
        EXPECT_EQ(WandoberkanteText(QString::fromUtf8(f.th), QString::fromUtf8(f.tue), QString::fromUtf8(f.neig)),
                  QString::fromUtf8(f.wand))
            << f.th << " " << f.tue << " " << f.neig;
}

TEST(Wandoberkante, ATypedWallTopSetsTheEavesHeightBack)
{
    EXPECT_EQ(TraufhoeheText(QStringLiteral("4"), QStringLiteral("0,8"), QStringLiteral("45")), QStringLiteral("3,200"));
    EXPECT_TRUE(TraufhoeheText(QStringLiteral("4"), QStringLiteral("0,8"), QStringLiteral("90")).isEmpty());
    // Both ways meet exactly, also at steep pitches.
    for (double neig : {1.0, 22.0, 45.0, 60.0, 89.0}) {
        const double w = *Wandoberkante(3.0, 0.8, neig);
        EXPECT_DOUBLE_EQ(*TraufhoeheAusWandoberkante(w, 0.8, neig), 3.0) << neig;
    }
    EXPECT_FALSE(Wandoberkante(3, 0.8, 90).has_value());
}

} // namespace
