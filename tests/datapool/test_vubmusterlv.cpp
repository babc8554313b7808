// The records of a sample LV and the registration of the pool's classes.
#include "DatapoolTestSupport.h"

#include "datapool/vubMusterLV.h"

using namespace pooltest;

namespace {

class MusterLV : public PoolFixture {};

TEST_F(MusterLV, ItemsStoreTheirPoolRelativeToTheLayerFolder)
{
    Datenpool.Basisverzeichnis = QStringLiteral("/daten/");
    struct Fall {
        const char* datenpool;
        const char* stored;
        const char* loaded;
    } const faelle[] = {
        {"/daten/Tegmora/Schichten/Dach/Eindeckung/Ton.pl2", "Eindeckung/Ton.pl2", "/daten/Tegmora/Schichten/Dach/Eindeckung/Ton.pl2"},
        {"/DATEN/tegmora/schichten/dach/Abriß.pl2", "Abriß.pl2", "/daten/Tegmora/Schichten/Dach/Abriß.pl2"},
        {"/anderswo/Ton.pl2", "/anderswo/Ton.pl2", "/anderswo/Ton.pl2"},
        {"", "", ""},
    };
    for (const Fall& fall : faelle) {
        TVubMusterLVItem item;
        item.Datenpool = QString::fromUtf8(fall.datenpool);
        item.LeistungGUID = TextToGUID(QStringLiteral("{12345678-9ABC-DEF0-1234-56789ABCDEF0}"));
        item.Variantenindex = 0x0102030405060708LL;
        const QByteArray stored = Stored(item);
        EXPECT_EQ(item.Datenpool, QString::fromUtf8(fall.datenpool)) << "the object keeps its full path";
        EXPECT_TRUE(stored.contains(QString::fromUtf8(fall.stored).toLatin1() + QByteArray("\x78\x56\x34\x12", 4)))
            << fall.datenpool;
        auto back = As<TVubMusterLVItem>(ReadOne(stored));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Datenpool, QString::fromUtf8(fall.loaded)) << fall.datenpool;
        EXPECT_EQ(back->LeistungGUID, item.LeistungGUID);
        EXPECT_EQ(back->Variantenindex, item.Variantenindex);
    }
}

TEST_F(MusterLV, VersionZeroJoinsTheAddressIntoBauherr)
{
    TVubMusterLV lv;
    lv.Name = QStringLiteral("Muster");
    const QByteArray current = Stored(lv);
    // A version 0 record: name, three address texts, a dropped text, then the rest.
    QByteArray old = current.left(4) + Older(current.mid(4), 0, 0);
    Bytes fields;
    fields.str(QStringLiteral("Muster")).str(QStringLiteral("Hans ")).str(QStringLiteral("Meier, ")).str(QStringLiteral("Köln"));
    fields.str(QStringLiteral("weg")).str(QStringLiteral("Info")).str(QStringLiteral("P-7")).str(QStringLiteral("Baustelle"));
    fields.i32(2).i32(3).i32(120).dbl(9.5);
    Bytes now;
    now.str(QStringLiteral("Muster")).str(QString()).str(QString()).str(QString()).str(QString()).str(QString());
    now.i32(0).i32(0).i32(0).dbl(0);
    ASSERT_TRUE(old.endsWith(now.data()));
    old.chop(now.data().size());
    old += fields.data();
    auto back = As<TVubMusterLV>(ReadOne(old));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Bauherr, QStringLiteral("Hans Meier, Köln"));
    EXPECT_TRUE(back->Briefanrede.isEmpty());
    EXPECT_EQ(back->Infotext, QStringLiteral("Info"));
    EXPECT_EQ(back->Projektnummer, QStringLiteral("P-7"));
    EXPECT_EQ(back->HoeheUeberNN, 120);
    EXPECT_DOUBLE_EQ(back->GebaeudeHoehe, 9.5);
}

TEST_F(MusterLV, ThePoolClassesAreKnownToTheStreamByName)
{
    for (const char* name : {"TVubGUIDList", "TVubLeistungsTreeLink", "TVubMusterLVItem", "TVubMusterLV",
                             "TVubDachsystemteil", "TVubTrenntextList"}) {
        const TQivPersistentClass* cls = FindStreamClassByName(QString::fromLatin1(name));
        ASSERT_TRUE(cls) << name;
        std::unique_ptr<TQivPersistent> object(cls->NewInstance());
        ASSERT_TRUE(object) << name;
        auto back = ReadOne(Stored(*object));
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->ClassName(), QString::fromLatin1(name));
    }
}

} // namespace
