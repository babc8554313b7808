// The object stream of buildings: version 13 written and read, hand-built
// older versions with their defaults, and damaged streams.

#include "FlaecheTestSupport.h"
#include "datapool/vubGUID.h"
#include "project/Bemassungsseiten.h"

using namespace cadtest;
using namespace flaechetest;
using testsupport::Hex;

namespace {

// Each test turns a building into a byte array, by saving it or by laying the fields down by hand,
// reads it into a fresh TDach and compares the two. Older versions come from AlterAnfang plus the
// fields their version adds, and damaged ones from swapping one object's bytes inside a good
// record. Hand-built fields must stand in exactly the order the reader takes them. LastStreamError
// is shared by the tests and tells whether the reader had to replace something.
class DachStream : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        LastStreamError.clear();
    }
};

// Stands between the header and OriginalFlaechen in the hand-built records, the same for the
// versions used here, 6 to 13.
const QByteArray kBaseBody = Hex("00 00 00 00 00 00 00 00 0E");

// The x range marks an area: after reading, the X of its first corner tells which list it came
// from.
TFlaeche* Rechteck(double x0, double x1)
{
    return MakeFlaeche({{x0, 0}, {x1, 0}, {x1, 2}, {x0, 2}});
}

// Comparing the bytes consumed with the record's size catches a field read too many or too few,
// even where the values happen to look right.
std::unique_ptr<TDach> Gelesen(const QByteArray& bytes)
{
    auto d = std::make_unique<TDach>();
    EXPECT_EQ(LoadFrom(*d, bytes), bytes.size());
    return d;
}

TEST_F(DachStream, ClassNumberBytes)
{
    TDach d;
    EXPECT_EQ(Written([&](TQivWriteReader& w) { w.WriteObject(&d); }).left(4), Hex("10 9C 33 32"));
}

TEST_F(DachStream, VersionThirteenComesBackFieldForField)
{
    TDach d;
    d.Add(Rechteck(0, 1));
    // Lies at x = 5 while the current area starts at x = 0, so the X of 5 checked below proves
    // that the current areas are rebuilt from the originals.
    d.OriginalFlaechen->Add(Rechteck(5, 6));
    d.Name = QStringLiteral("Gärtnerhaus");
    d.Ausmittelbar = false;
    d.Typnummer = 8;
    d.WerteArray = {0.8, 12, -3};
    d.RefPoint->SetPosition({1, 2, 3});
    d.Raumliste->Add(new TCADBase());
    d.GetTeilliste(3)->Add(Rechteck(7, 8));
    d.Dachgeschosshoehe = 2.5;
    d.Raumschnitthoehe = 0.7;
    // Set while AbrissSchichten stays null, so one record covers an optional object that is
    // present and one that is absent.
    d.NeueindeckungSchichten = std::make_unique<TCADBase>();
    d.Grundwinkel = 45;
    d.Hilfsflaechen->Add(Rechteck(9, 10));
    d.WetoRoofData = QStringLiteral("<roof/>");

    const QByteArray bytes = Saved(d);
    EXPECT_TRUE(bytes.startsWith(Header({0, 6, 13})));
    EXPECT_EQ(d.Count(), 1); // the current areas are back after writing
    auto g = Gelesen(bytes);
    ASSERT_EQ(g->Count(), 1); // the current areas are clones of the originals
    EXPECT_DOUBLE_EQ(static_cast<TFlaeche*>(g->Child(0))->Punkt(0)->X, 5);
    EXPECT_EQ(g->OriginalFlaechen->Count(), 1);
    EXPECT_EQ(g->Name, d.Name);
    EXPECT_FALSE(g->Ausmittelbar);
    EXPECT_EQ(g->Typnummer, 8);
    EXPECT_EQ(g->WerteArray, d.WerteArray);
    EXPECT_DOUBLE_EQ(g->RefPoint->Y, 2);
    EXPECT_EQ(g->Raumliste->Count(), 1);
    EXPECT_EQ(g->GetTeilliste(3)->Count(), 1);
    EXPECT_DOUBLE_EQ(g->Dachgeschosshoehe, 2.5);
    EXPECT_DOUBLE_EQ(g->Raumschnitthoehe, 0.7);
    EXPECT_FALSE(g->AbrissSchichten);
    EXPECT_TRUE(g->NeueindeckungSchichten);
    EXPECT_DOUBLE_EQ(g->Grundwinkel, 45);
    EXPECT_TRUE(SameGUID(g->GUID->GUID, d.GUID->GUID));
    EXPECT_EQ(g->Hilfsflaechen->Count(), 1);
    EXPECT_EQ(g->WetoRoofData, d.WetoRoofData);
    EXPECT_TRUE(LastStreamError.isEmpty());
}

TEST_F(DachStream, SavedThroughTheProjectABuildingKeepsItsAreas)
{
    TDach d;
    d.Add(Rechteck(0, 1));
    d.Add(Rechteck(1, 2));
    // Reading fills the current areas from the originals alone. Without this call the originals
    // would be empty and g would come back with no areas instead of two.
    d.SaveOriginalFlaechen(); // what the project's save does first
    auto g = Gelesen(Saved(d));
    EXPECT_EQ(g->Count(), 2);
}

TEST_F(DachStream, AnExceptionWhileWritingNeverLosesTheAreas)
{
    TDach d;
    d.Add(Rechteck(0, 1));
    d.Add(Rechteck(1, 2));
    d.RefPoint.reset(); // the writer refuses none
    EXPECT_THROW(Saved(d), Exception);
    ASSERT_EQ(d.Count(), 2);
    EXPECT_DOUBLE_EQ(static_cast<TFlaeche*>(d.Child(1))->Punkt(0)->X, 1);
    d.RefPoint = std::make_unique<TPunkt>(false);
}

TEST_F(DachStream, DimensionSheetsFindTheirAreaAgain)
{
    TDach d;
    auto* f = Rechteck(0, 1);
    d.OriginalFlaechen->Add(f);
    // The sheet is given the area's GUID but no pointer to d or f. The reader has to set both, and
    // Flaeche must be the area among the current ones, not its twin in OriginalFlaechen.
    d.GetTeilliste(tlBemassungsseiten)->Add(new TBemassungsseiten(f->GUID, nullptr, nullptr));
    auto g = Gelesen(Saved(d));
    auto* blatt = dynamic_cast<TBemassungsseiten*>(g->GetTeilliste(tlBemassungsseiten)->Child(0));
    ASSERT_TRUE(blatt);
    EXPECT_EQ(blatt->Dach, g.get());
    EXPECT_EQ(blatt->Flaeche, g->Child(0));
}

// The fields up to Teillisten of an old record; three sub-lists.
Bytes AlterAnfang(quint8 v)
{
    TCADBase originale, raeume, teile;
    originale.Add(Rechteck(0, 1));
    // Three sub-lists are fewer than the six a building has after reading, so the reader must add
    // the rest.
    for (int i = 0; i < 3; ++i)
        teile.Add(new TCADBase());
    TPunkt ref(4, 5, 6, false);
    Bytes b;
    b.Raw(Header({0, 6, v})).Raw(kBaseBody).Obj(&originale).Str(QStringLiteral("Alt"));
    // Up to version 9 two more strings follow the name; left out, they would shift every later
    // field.
    if (v <= 9)
        b.Str(QStringLiteral("x")).Str(QStringLiteral("y"));
    // In order: Ausmittelbar, Typnummer, the value count 2 with its two values, and RefPoint.
    b.Bool(false).Int(5).Int(2).Dbl(1.25).Dbl(2.5).Obj(&ref);
    auto* raumliste = static_cast<TCADBase*>(TRaumliste::StaticClass.NewInstance());
    // Frees the list on return; by then its bytes are already in b.
    std::unique_ptr<TCADBase> halter(raumliste);
    b.Obj(raumliste).Obj(&teile);
    return b;
}

TEST_F(DachStream, OldVersionsReadWithTheirDefaults)
{
    // dachgeschoss is the height expected after reading: version 6 stores none and gets the
    // default 3.2, while 9 and 12 return the stored 2.9.
    struct Fall {
        quint8 version;
        double dachgeschoss;
    };
    for (const Fall& fall : {Fall{6, 3.2}, Fall{9, 2.9}, Fall{12, 2.9}}) {
        SCOPED_TRACE(fall.version);
        Bytes b = AlterAnfang(fall.version);
        if (fall.version >= 7)
            b.Dbl(2.9).Dbl(0.5);
        if (fall.version >= 9)
            b.Bool(false).Bool(false);
        TVubGUID guid;
        TCADBase hilfs;
        // Versions 6 and 9 end before these fields, yet the building must still have a GUID that
        // is not null.
        if (fall.version >= 11)
            b.Dbl(90).Obj(&guid).Obj(&hilfs);
        auto g = Gelesen(b.data);
        EXPECT_EQ(g->Name, QStringLiteral("Alt"));
        EXPECT_EQ(g->Count(), 1);
        EXPECT_FALSE(g->Ausmittelbar);
        EXPECT_EQ(g->Typnummer, 5);
        EXPECT_EQ(g->WerteArray, (std::vector<double>{1.25, 2.5}));
        EXPECT_DOUBLE_EQ(g->RefPoint->Z, 6);
        EXPECT_EQ(g->Teillisten->Count(), 6);
        EXPECT_DOUBLE_EQ(g->Dachgeschosshoehe, fall.dachgeschoss);
        EXPECT_DOUBLE_EQ(g->Raumschnitthoehe, fall.version >= 8 ? 0.5 : 0.6);
        EXPECT_FALSE(g->AbrissSchichten);
        EXPECT_FALSE(g->NeueindeckungSchichten);
        EXPECT_TRUE(g->WetoRoofData.isEmpty());
        EXPECT_FALSE(IsNullGUID(g->GUID->GUID));
        if (fall.version >= 11) {
            EXPECT_TRUE(SameGUID(g->GUID->GUID, guid.GUID));
            EXPECT_DOUBLE_EQ(g->Grundwinkel, 90);
        }
        EXPECT_TRUE(LastStreamError.isEmpty());
    }
}

TEST_F(DachStream, MissingOrWrongAlwaysPresentObjectsGetTheirDefault)
{
    TDach d;
    d.OriginalFlaechen->Add(Rechteck(0, 1));
    d.RefPoint->SetPosition({7.25, 8.5, 9.75}); // bytes found nowhere else
    const QByteArray gut = Saved(d);
    // An object written alone gives the same bytes as inside the record, which is what lets
    // indexOf find the place to patch.
    const QByteArray originale = Written([&](TQivWriteReader& w) { w.WriteObject(d.OriginalFlaechen.get()); });
    const QByteArray ref = Written([&](TQivWriteReader& w) { w.WriteObject(d.RefPoint.get()); });
    TVubGUID fremd;
    const QByteArray fremdesObjekt = Written([&](TQivWriteReader& w) { w.WriteObject(&fremd); });

    QByteArray ohneRef = gut;
    const qsizetype refPos = ohneRef.indexOf(ref);
    ASSERT_GT(refPos, 0);
    // A zero in place of the object reads as no object. The record gets shorter, and Gelesen
    // measures against the new length.
    ohneRef.replace(refPos, ref.size(), Int32(0));
    auto g = Gelesen(ohneRef);
    ASSERT_TRUE(g->RefPoint);
    EXPECT_DOUBLE_EQ(g->RefPoint->X, 0);
    EXPECT_TRUE(LastStreamError.contains(QStringLiteral("RefPoint")));
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("RefPoint fehlt")));

    LastStreamError.clear();
    QByteArray falsch = gut;
    // The foreign object is well formed, so the reader can get past it and read the fields behind
    // it. An empty list takes its place, which leaves the current areas empty too.
    falsch.replace(falsch.indexOf(originale), originale.size(), fremdesObjekt);
    auto h = Gelesen(falsch);
    ASSERT_TRUE(h->OriginalFlaechen);
    EXPECT_EQ(h->OriginalFlaechen->Count(), 0);
    EXPECT_EQ(h->Count(), 0);
    EXPECT_TRUE(LastStreamError.contains(QStringLiteral("OriginalFlaechen")));
}

TEST_F(DachStream, ValueCountBeyondTheBytesLeftIsRefused)
{
    Bytes b;
    TCADBase originale;
    // The record ends right after the count, while 100000000 doubles would need 800 MB.
    b.Raw(Header({0, 6, 13})).Raw(kBaseBody).Obj(&originale).Str(QStringLiteral("A")).Bool(true).Int(1).Int(
        100000000);
    TDach d;
    EXPECT_THROW(LoadFrom(d, b.data), EReadError);
    Bytes negativ;
    // A count of -1 would become a huge number if converted to an unsigned size, so it must be
    // refused as well.
    negativ.Raw(Header({0, 6, 13})).Raw(kBaseBody).Obj(&originale).Str(QStringLiteral("A")).Bool(true).Int(1).Int(-1);
    TDach e;
    EXPECT_THROW(LoadFrom(e, negativ.data), EReadError);
}

TEST_F(DachStream, PartListsThatAreNoListsAreReplaced)
{
    TDach d;
    const QByteArray gut = Saved(d);
    TCADBase teile;
    teile.Add(new TCADBase());
    // Entry 0 is a list and entry 1 is not. Entry 1 must be replaced and entries 2 to 5 added, so
    // that GetTeilliste finds a list for each index from 0 to 5.
    teile.Add(new TVubGUID());
    const QByteArray alt = Written([&](TQivWriteReader& w) { w.WriteObject(d.Teillisten.get()); });
    const QByteArray neu = Written([&](TQivWriteReader& w) { w.WriteObject(&teile); });
    QByteArray bytes = gut;
    bytes.replace(bytes.indexOf(alt), alt.size(), neu);
    auto g = Gelesen(bytes);
    ASSERT_EQ(g->Teillisten->Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(g->GetTeilliste(i)) << i;
    EXPECT_FALSE(LastStreamError.isEmpty());
}

} // namespace
