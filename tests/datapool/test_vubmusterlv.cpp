// The records of a sample LV and the registration of the pool's classes.
#include "DatapoolTestSupport.h"

#include "datapool/vubMusterLV.h"
#include "datapool/vubTitel.h"
#include "foundation/SysUtils.h"
#include "support/TestSupport.h"

#include <QFile>

using namespace pooltest;

namespace {

class MusterLV : public PoolFixture {};

TEST_F(MusterLV, ItemsStoreTheirPoolRelativeToTheLayerFolder)
{
    Datenpool.Basisverzeichnis = QStringLiteral("/daten/");
    // A path below the layer folder is stored without that prefix and gets it back on loading. The
    // second case shows that the prefix is compared without regard to case and comes back in the
    // folder's usual spelling. Paths elsewhere stay whole, and an empty one stays empty.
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
        // Eight different bytes, so a swapped or shortened number would show when it is compared
        // below.
        item.Variantenindex = 0x0102030405060708LL;
        const QByteArray stored = Stored(item);
        EXPECT_EQ(item.Datenpool, QString::fromUtf8(fall.datenpool)) << "the object keeps its full path";
        // The GUID follows the text directly in the record. Its first field 0x12345678 is written
        // low byte first, as 78 56 34 12. The text is compared as Latin-1, where the ß of "Abriß"
        // is one byte.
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
    // The three address pieces are joined as they are: the blank after "Hans" and the comma after
    // "Meier" belong to the texts, and the loader adds no separator.
    fields.str(QStringLiteral("Muster")).str(QStringLiteral("Hans ")).str(QStringLiteral("Meier, ")).str(QStringLiteral("Köln"));
    fields.str(QStringLiteral("weg")).str(QStringLiteral("Info")).str(QStringLiteral("P-7")).str(QStringLiteral("Baustelle"));
    fields.i32(2).i32(3).i32(120).dbl(9.5);
    // The end of a current record for an LV with nothing but a name: six texts, three integers and
    // a double. It is built only to be cut off and replaced by the old layout.
    Bytes now;
    now.str(QStringLiteral("Muster")).str(QString()).str(QString()).str(QString()).str(QString()).str(QString());
    now.i32(0).i32(0).i32(0).dbl(0);
    // Guards the cut below. If the current layout changes, the test stops here instead of chopping
    // off the wrong bytes.
    ASSERT_TRUE(old.endsWith(now.data()));
    old.chop(now.data().size());
    old += fields.data();
    auto back = As<TVubMusterLV>(ReadOne(old));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Bauherr, QStringLiteral("Hans Meier, Köln"));
    // Version 0 has no text for this field. The dropped "weg" must be read past without landing
    // here, or the texts after it would shift by one.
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
        // The class makes the object and the caller owns it. Reading back and comparing the class
        // name then shows that the stream maps the name to the same class in both directions.
        std::unique_ptr<TQivPersistent> object(cls->NewInstance());
        ASSERT_TRUE(object) << name;
        auto back = ReadOne(Stored(*object));
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->ClassName(), QString::fromLatin1(name));
    }
}

// A sample LV file reads back; a file that is none says so in German, and
// foreign children are dropped. HUBRIN_FUZZ_SEEDS names a folder to keep
// the good file in as a seed.
TEST_F(MusterLV, SampleLVFilesReadBackAndOthersAreRefused)
{
    // This folder hides the fixture's member of the same name.
    testsupport::TempFolder tmp;
    Datenpool.Basisverzeichnis = QStringLiteral("/daten/");
    TVubMusterLV lv;
    lv.Name = QStringLiteral("Muster");
    auto* titel = new TVubTitel;
    auto* item = new TVubMusterLVItem;
    item->Datenpool = QStringLiteral("/daten/Tegmora/Schichten/Dach/Eindeckung/Ton.pl2");
    item->Variantenindex = 3;
    titel->Add(item);
    lv.Add(titel);
    const QString file = tmp.file(QStringLiteral("Muster.mlv"));
    SaveMusterLVFile(lv, file);
    // Kept before the stray children are added below, because the shortened file further down is
    // cut from these bytes.
    const QByteArray good = testsupport::ReadFileBytes(file);
    if (const QByteArray seeds = qgetenv("HUBRIN_FUZZ_SEEDS"); !seeds.isEmpty())
        testsupport::WriteFileBytes(QString::fromLocal8Bit(seeds) + QStringLiteral("/muster"), good);
    auto back = LoadMusterLVFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Name, QStringLiteral("Muster"));
    ASSERT_EQ(back->Count(), 1);
    ASSERT_EQ(back->Child(0)->Count(), 1);
    EXPECT_EQ(static_cast<TVubMusterLVItem*>(back->Child(0)->Child(0))->Datenpool, item->Datenpool);

    // A stray child of the wrong class is dropped; the rest stays.
    titel->Add(new TVubTitel);
    // The levels are LV, title, item. The title now holds a title and the LV holds an item
    // directly, so two children are saved on each level and one on each is read back.
    lv.Add(new TVubMusterLVItem);
    SaveMusterLVFile(lv, file);
    back = LoadMusterLVFile(file);
    ASSERT_EQ(back->Count(), 1);
    EXPECT_EQ(back->Child(0)->Count(), 1);

    TVubTitel fremd;
    // A good file cut by three bytes, a text too short to be a stream, a readable stream whose
    // object is of another class, and an empty file. They all end in the same message with the
    // path in front.
    const QByteArray bad[] = {good.left(good.size() - 3), QByteArray("MLV"), Stored(fremd), QByteArray()};
    for (const QByteArray& bytes : bad) {
        testsupport::WriteFileBytes(file, bytes);
        try {
            (void)LoadMusterLVFile(file);
            ADD_FAILURE() << bytes.toHex().toStdString();
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), file + QStringLiteral(" ist keine lesbare Muster LV Datei."));
        }
    }
    // A missing file is reported by the same exception type, so callers need one handler for both.
    EXPECT_THROW((void)LoadMusterLVFile(tmp.file(QStringLiteral("fehlt.mlv"))), EReadError);
}

} // namespace
