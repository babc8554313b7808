// GUID text, comparison, creation and the 16-byte Windows layout.
#include "foundation/GuidCompat.h"
#include "support/TestSupport.h"

#include <QSet>

#include <gtest/gtest.h>

using testsupport::Hex;
using testsupport::ToHex;

namespace {

// Used by all but the last test. The bytes within each of its first three fields differ, so a
// wrong byte order cannot go unnoticed.
const TGUID kDachflaechen(0x051A2986, 0x1FE1, 0x4A29, 0x9D, 0xD2, 0x69, 0x37, 0x19, 0x96, 0x6A, 0xCF);

TEST(Guid, TextIsUpperCaseInBraces)
{
    EXPECT_EQ(GUIDToText(TGUID()), "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(GUIDToText(kDachflaechen), "{051A2986-1FE1-4A29-9DD2-693719966ACF}");
    EXPECT_EQ(TextToGUID(QStringLiteral("{051a2986-1fe1-4a29-9dd2-693719966acf}")), kDachflaechen);
    EXPECT_EQ(TextToGUID(QStringLiteral("051A2986-1FE1-4A29-9DD2-693719966ACF")), kDachflaechen);
    // The last text is one hex digit short, eleven instead of twelve in its final group, and must
    // give the null GUID.
    for (const char* bad : {"", "kein GUID", "{051A2986-1FE1-4A29-9DD2-693719966AC}"})
        EXPECT_TRUE(IsNullGUID(TextToGUID(QLatin1String(bad)))) << bad;
}

TEST(Guid, WindowsByteLayoutRoundTrips)
{
    const QByteArray bytes = GUIDToBytes(kDachflaechen);
    // The first three fields are little-endian, so 051A2986 becomes 86 29 1A 05, while the eight
    // data4 bytes keep their order.
    EXPECT_EQ(ToHex(bytes), "86 29 1A 05 E1 1F 29 4A 9D D2 69 37 19 96 6A CF");
    EXPECT_EQ(GUIDFromBytes(bytes), kDachflaechen);
    EXPECT_TRUE(IsNullGUID(GUIDFromBytes(Hex("86 29 1A"))));
}

TEST(Guid, SameGuidComparesAllSixteenBytes)
{
    TGUID other = kDachflaechen;
    EXPECT_TRUE(SameGUID(other, kDachflaechen));
    // Flipping the lowest bit of the last byte, CF to CE, leaves the other fifteen bytes equal.
    other.data4[7] ^= 1;
    EXPECT_FALSE(SameGUID(other, kDachflaechen));
}

TEST(Guid, CreatedGuidsAreRandomVersion4)
{
    QSet<TGUID> seen;
    for (int i = 0; i < 100; ++i) {
        TGUID g;
        EXPECT_EQ(CreateGUIDCompat(g), 0);
        EXPECT_EQ(g.version(), QUuid::Random);
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 100);
}

} // namespace
