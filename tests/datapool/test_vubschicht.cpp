// Roof layers (file names relative to the base folder, old records, the
// layer's positions) and the Leistung keys of the remembered variants.
#include "DatapoolTestSupport.h"

#include "datapool/vubIndividual.h"
#include "project/WerteTabelle.h"

#include <tuple>

using namespace cadtest;
using namespace pooltest;

namespace {

// Checks how roof layers store their file, thickness and positions, and how keys for Leistung
// lists are built and compared. SetUp gives both groups the same base folder in the global
// Datenpool, and paths are shortened or completed against it at the moment of each call. Changing
// the folder or the loaded file during a test therefore changes later results. The record tests
// cut bytes off the end of a current record to obtain earlier versions.
class Schicht : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        Datenpool.Basisverzeichnis = QStringLiteral("/daten/Tegmora/");
    }
};

} // namespace

TEST_F(Schicht, FileNamesInsideTheBaseFolderAreStoredRelative)
{
    TVubSchicht s;
    s.SetModified(false);
    // The case differs from the base folder in both path parts, yet the prefix is recognised. The
    // getter puts the base folder's own spelling in front again.
    s.SetSchichtDatei(QStringLiteral("/Daten/tegmora/Schichten/Ziegel.pl2"));
    EXPECT_EQ(s.SchichtDatei, QStringLiteral("Schichten/Ziegel.pl2"));
    EXPECT_TRUE(s.IsModified());
    EXPECT_EQ(s.GetSchichtDatei(), QStringLiteral("/daten/Tegmora/Schichten/Ziegel.pl2"));
    // A moved data folder keeps the layer valid.
    Datenpool.Basisverzeichnis = QStringLiteral("/neu/");
    EXPECT_EQ(s.GetSchichtDatei(), QStringLiteral("/neu/Schichten/Ziegel.pl2"));

    s.SetSchichtDatei(QStringLiteral("/anderswo/Blech.pl2"));
    EXPECT_EQ(s.SchichtDatei, QStringLiteral("/anderswo/Blech.pl2"));
    EXPECT_EQ(s.GetSchichtDatei(), QStringLiteral("/anderswo/Blech.pl2"));
    // A path with a drive letter counts as absolute, so the base folder must not be put in front
    // of it.
    s.SetSchichtDatei(QStringLiteral("C:\\Pools\\Blech.pl2"));
    EXPECT_EQ(s.GetSchichtDatei(), QStringLiteral("C:\\Pools\\Blech.pl2"));
}

TEST_F(Schicht, RecordsOfEveryVersion)
{
    TVubSchicht s;
    s.Name = QStringLiteral("Ziegel");
    s.Bezeichnung = QStringLiteral("Abriß");
    auto* p = new TVubPosition;
    p->Name = QStringLiteral("Biber");
    s.SetPosition(p);
    s.SchichtDatei = QStringLiteral("Schichten/Ziegel.pl2");
    s.Schichtstaerke = 14.5;
    TVubSchicht first;
    LoadFrom(first, Saved(s));
    const QByteArray full = Saved(first);
    const qsizetype verges = 2 + 8; // two "absent" flags, then the thickness
    EXPECT_DOUBLE_EQ(first.Schichtstaerke, 14.5);

    // Version 2: no thickness.
    TVubSchicht ohneStaerke;
    // A value other than 0 is set beforehand to show that loading an old record resets the
    // thickness. The 8 bytes cut off below are the stored double.
    ohneStaerke.Schichtstaerke = 3;
    const QByteArray v2Bytes = Older(full, 8, 2);
    ASSERT_EQ(LoadFrom(ohneStaerke, v2Bytes), v2Bytes.size());
    EXPECT_EQ(ohneStaerke.Schichtstaerke, 0.0);
    EXPECT_EQ(ohneStaerke.Bezeichnung, QStringLiteral("Abriß"));

    TVubSchicht v2;
    ASSERT_EQ(LoadFrom(v2, full), full.size());
    EXPECT_EQ(v2.Bezeichnung, QStringLiteral("Abriß"));
    ASSERT_TRUE(v2.Position);
    EXPECT_EQ(v2.Position->Name, QStringLiteral("Biber"));
    EXPECT_EQ(v2.SchichtDatei, QStringLiteral("Schichten/Ziegel.pl2"));
    EXPECT_FALSE(v2.OrtgangLinks);
    EXPECT_EQ(Saved(v2), full);

    // Version 1: an absolute path inside the base folder becomes relative.
    TVubSchicht absolut;
    // The field is assigned directly because SetSchichtDatei would already have shortened the
    // path, and the record would then hold nothing for the loader to convert.
    absolut.SchichtDatei = QStringLiteral("/DATEN/Tegmora/Blech.pl2");
    const QByteArray a = Saved(absolut);
    TVubSchicht v1;
    const QByteArray v1Bytes = Older(a, verges, 1);
    ASSERT_EQ(LoadFrom(v1, v1Bytes), v1Bytes.size());
    EXPECT_EQ(v1.SchichtDatei, QStringLiteral("Blech.pl2"));

    // Version 0 ends before the file name, so the cut covers the 10 bytes of verge flags and
    // thickness plus the stored length of this path. The preset name "alt" must be emptied by
    // loading.
    const qsizetype file = Written([&](TQivWriteReader& w) { w.WriteString(absolut.SchichtDatei); }).size();
    TVubSchicht v0;
    v0.SchichtDatei = QStringLiteral("alt");
    const QByteArray v0Bytes = Older(a, verges + file, 0);
    ASSERT_EQ(LoadFrom(v0, v0Bytes), v0Bytes.size());
    EXPECT_TRUE(v0.SchichtDatei.isEmpty());
    EXPECT_FALSE(v0.OrtgangLinks);
    EXPECT_FALSE(v0.OrtgangRechts);
}

TEST_F(Schicht, VergePositionsTravelAndCloneAsOwnCopies)
{
    TVubSchicht s;
    auto* links = new TVubPosition;
    links->Name = QStringLiteral("Ortgang links");
    links->GetKalk()->Deckbreite = 0.21;
    s.SetOrtgangLinks(links);
    auto* rechts = new TVubPosition;
    rechts->Name = QStringLiteral("Ortgang rechts");
    s.SetOrtgangRechts(rechts);
    auto read = As<TVubSchicht>(ReadOne(Stored(s)));
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->OrtgangLinks && read->OrtgangRechts);
    // A position that was not set stays null after the round trip; no empty one is created in its
    // place.
    EXPECT_FALSE(read->Position);
    EXPECT_EQ(read->OrtgangLinks->GetKalk()->Deckbreite, 0.21);
    EXPECT_EQ(read->OrtgangRechts->Name, QStringLiteral("Ortgang rechts"));

    s.Schichtstaerke = 6;
    // The caller owns the clone. Its verge position must be a separate object with the same
    // content, since both layers hold theirs through an owning pointer.
    std::unique_ptr<TVubSchicht> copy(static_cast<TVubSchicht*>(s.Clone()));
    EXPECT_EQ(copy->Schichtstaerke, 6.0);
    ASSERT_TRUE(copy->OrtgangLinks);
    EXPECT_NE(copy->OrtgangLinks.get(), s.OrtgangLinks.get());
    EXPECT_EQ(copy->OrtgangLinks->Name, QStringLiteral("Ortgang links"));
    EXPECT_FALSE(copy->Position);
}

TEST_F(Schicht, ThePoolGivesItsLayerThickness)
{
    Datenpool.FeldDefinitionen = std::make_unique<TVubIFFieldDesList>();
    EXPECT_EQ(SchichtstaerkeAusDatenpool(), 0.0);
    // The fields pile up in the list: the first pass has just Farbe, whose value 7 must not be
    // taken for a thickness, and the second adds the matching field. Its value has a decimal
    // comma, so "4,5" must be read as 4.5.
    for (const auto& [name, wert, cm] : {std::tuple{"Farbe", "7", 0.0}, std::tuple{"schichtstärke in cm", "4,5", 4.5}}) {
        TGUID guid;
        CreateGUIDCompat(guid);
        Datenpool.FeldDefinitionen->Add(
            TVubIFFieldDes::CreateBuiltIn(guid, QString::fromUtf8(name), QString::fromUtf8(wert)).release());
        EXPECT_EQ(SchichtstaerkeAusDatenpool(), cm) << name;
    }
}

TEST_F(Schicht, KeysNameAListIndependentlyOfWhereThePoolLies)
{
    Datenpool.GeladeneDatei = QStringLiteral("/DATEN/tegmora/Ziegel/Biber.PL2");
    // The base folder is removed regardless of case and the rest is put in lower case, so the key
    // stays the same when the pool moves along with its base folder.
    EXPECT_EQ(GetPoolKey(), QStringLiteral("ziegel/biber.pl2"));
    // Lower case applies to the file part; the list name behind the bar keeps its spelling.
    // Without a file the key is the bare name.
    EXPECT_EQ(MakeLeistungKey(QStringLiteral("/daten/Tegmora/A.pl2"), QStringLiteral("Farbe")),
              QStringLiteral("a.pl2|Farbe"));
    EXPECT_EQ(MakeLeistungKey(QString(), QStringLiteral("Farbe")), QStringLiteral("Farbe"));

    const struct {
        const char* key;
        const char* id;
        bool local;
    } cases[] = {
        {"p|a|b", "a|b", false},
        {"Farbe", "Farbe", true},
        {"*|Form", "Form", true},
        {"ziegel/biber.pl2|Farbe", "Farbe", true},
        {"Ziegel/Biber.pl2|Farbe", "Farbe", false}, // exact comparison
        {"blech.pl2|Farbe", "Farbe", false},
    };
    // The id is what follows the first bar, so "p|a|b" gives "a|b". A key is local if it has no
    // file part, has a star, or names the pool loaded above.
    for (const auto& c : cases) {
        EXPECT_EQ(GetKeyId(QString::fromUtf8(c.key)), QString::fromUtf8(c.id)) << c.key;
        EXPECT_EQ(IsLocalLeistungKey(QString::fromUtf8(c.key)), c.local) << c.key;
    }

    const QString datei = QStringLiteral("/daten/tegmora/Ziegel/Biber.pl2");
    // Here the file is passed in instead of being taken from the loaded pool. Its path is reduced
    // to the same lower-case form before the comparison.
    EXPECT_TRUE(LeistungKeyMatches(QStringLiteral("Farbe"), datei, QStringLiteral("Farbe")));
    EXPECT_TRUE(LeistungKeyMatches(QStringLiteral("*|Farbe"), datei, QStringLiteral("Farbe")));
    EXPECT_TRUE(LeistungKeyMatches(QStringLiteral("ziegel/biber.pl2|Farbe"), datei, QStringLiteral("Farbe")));
    EXPECT_FALSE(LeistungKeyMatches(QStringLiteral("blech.pl2|Farbe"), datei, QStringLiteral("Farbe")));
}

TEST_F(Schicht, IndexOfLeistungKeyFindsSharedListsByEveryForm)
{
    Datenpool.GeladeneDatei = QStringLiteral("/daten/Tegmora/Biber.pl2");
    std::unique_ptr<TVubVariantList> eigene(MakeList(QStringLiteral("Farbe"), {"rot"}));
    std::unique_ptr<TVubVariantList> geteilt(MakeList(QStringLiteral("Form"), {"eckig"}));
    // The flag changes the key: a shared list gets a star in place of the file name, so its key no
    // longer depends on the pool it was loaded from.
    geteilt->SetFlag(vbfShared, true);
    EXPECT_EQ(GetLeistungKey(eigene.get()), QStringLiteral("biber.pl2|Farbe"));
    EXPECT_EQ(GetLeistungKey(geteilt.get()), QStringLiteral("*|Form"));

    TWerteTabelle qualifiziert;
    qualifiziert.Add(QStringLiteral("x"), {});
    qualifiziert.Add(QStringLiteral("BIBER.pl2|form"), {}); // the list ignores case
    // The shared list's own key is "*|Form", but the entry naming the loaded pool's file is
    // accepted as well, at index 1. The two tables that follow cover the bare name and the star
    // form.
    EXPECT_EQ(IndexOfLeistungKey(&qualifiziert, geteilt.get()), 1);
    TWerteTabelle nackt;
    nackt.Add(QStringLiteral("Form"), {});
    EXPECT_EQ(IndexOfLeistungKey(&nackt, geteilt.get()), 0);
    TWerteTabelle stern;
    stern.Add(QStringLiteral("Farbe"), {});
    stern.Add(QStringLiteral("*|Form"), {});
    EXPECT_EQ(IndexOfLeistungKey(&stern, geteilt.get()), 1);
    // An own list is not found by its bare name.
    EXPECT_EQ(IndexOfLeistungKey(&stern, eigene.get()), -1);
    // The cast gives the null pointer a table type. A missing table and a missing list both yield
    // -1, the same result as a key that isn't found.
    EXPECT_EQ(IndexOfLeistungKey(static_cast<TWerteTabelle*>(nullptr), eigene.get()), -1);
    EXPECT_EQ(IndexOfLeistungKey(&stern, nullptr), -1);
}
