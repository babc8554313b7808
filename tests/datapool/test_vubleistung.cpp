// The Leistung record: every stored version against a small pool, the exact
// re-save of the newest record, embedded pictures of old records, setters,
// the clone, the price rules and the picture of the choice.
#include "DatapoolTestSupport.h"

#include "foundation/Crc32.h"


using namespace cadtest;
using namespace pooltest;

namespace {

// A recognisable non-null GUID. It stands as the record's own GUID from version 11 on, and as the
// GUID of the object that ReadAligned places behind a record.
const TGUID kGuid(0x12345678, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);


// Gives each test two global variant lists whose order matters: Farbe is entry 0 and Form entry 1,
// and records of versions 0 and 1 name lists by that position. The group holds the lists, so the
// two raw pointers are good only as long as the group is not replaced.
class Leistung : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        Datenpool.GlobaleVariantenlisten = std::make_unique<TVubGroup>();
        farbe = MakeList(QStringLiteral("Farbe"), {"Rot", "Grün", "Blau"});
        form = MakeList(QStringLiteral("Form"), {"Eck", "Rund"});
        Datenpool.GlobaleVariantenlisten->Add(farbe);
        Datenpool.GlobaleVariantenlisten->Add(form);
        Datenpool.Bilddefinitionen = std::make_unique<TVubBase>();
    }
    TVubVariantList* farbe = nullptr;
    TVubVariantList* form = nullptr;
};

// The parts of a record that the tests vary. The defaults give a record without picture and
// without list references, with the additional object of version 15 present.
struct Fields {
    QByteArray picture;           // field 2 as the version stores it
    std::vector<qint32> numbers;  // field 9
    std::vector<TGUID> guids;     // field 23
    bool extraObject = true;      // field 25 present
};

// A record of the given version with recognisable values.
Bytes LeistungRecord(quint8 v, const Fields& f)
{
    Bytes b;
    b.base({0, 2, v}).str(QStringLiteral("Dachziegel"));
    // A null picture selects the form that means "no picture" for the version: a null GUID from 14
    // on, index -1 for 7 to 13, and kind 0 before that. The test is isNull, so an empty but
    // non-null array would write nothing at all and shift the rest of the record.
    if (!f.picture.isNull())
        b.raw(f.picture);
    else if (v >= 14)
        b.guid(TGUID());
    else if (v >= 7)
        b.i32(-1);
    else
        b.i32(0);
    b.str(QStringLiteral("m²")).dbl(0.5).str(QStringLiteral("A-1")).packed(QStringLiteral("Lang")).typ(1, 2);
    // Twelve doubles that carry their own position, so a swapped or skipped value shows at once.
    // The ninth, 9.0, must arrive in LeistungWert2bis8[6], the first in Baustellenzeit and the
    // twelfth in LeistungWert11.
    for (int i = 1; i <= 12; ++i)
        b.dbl(i);
    // Version 2 has no list references at all, and from version 12 on they are GUIDs further down
    // in the record. That is why the reading test expects no lists for version 2.
    if (v != 2 && v < 12) {
        b.i32(qint32(f.numbers.size()));
        for (qint32 n : f.numbers)
            b.i32(n);
    }
    // The modified flag is cleared before storing, so the nested bytes are those of an unmodified
    // object. The byte-for-byte test compares them with what a loaded record writes.
    TVubBase ausschluesse;
    ausschluesse.SetModified(false);
    // The script text ends in a line break, yet reads back as the single line "s1". The 10 is the
    // Preiseinheit, the 4 the Grundwert, and the closing zero byte says that no Kalk follows.
    b.raw(Stored(ausschluesse)).packed(QStringLiteral("s1\r\n")).dbl(10).dbl(4).byte(0);
    // From here on the fields follow in stored order, each behind the version that introduced it.
    // A wrong limit or a changed order shifts the bytes behind it, which ReadAligned notices.
    if (v >= 1)
        b.byte(1);
    if (v >= 2)
        b.str(QStringLiteral("T1"));
    if (v >= 4)
        b.typ(3, 1);
    if (v >= 5)
        b.byte(1);
    // The flags grow from one byte to 32 bits in version 18. Both forms carry 5, so the reading
    // test can expect the same value on either side of the change.
    if (v >= 18)
        b.i32(5);
    else if (v >= 6)
        b.byte(5);
    if (v >= 8)
        b.byte(0);
    if (v >= 9)
        b.byte(1);
    if (v >= 10)
        b.str(QStringLiteral("T4"));
    if (v >= 11)
        b.guid(kGuid);
    if (v >= 12) {
        b.i32(qint32(f.guids.size()));
        for (const TGUID& g : f.guids)
            b.guid(g);
    }
    if (v >= 13)
        b.byte(0);
    // Only version 15 has this part, hence the equality instead of a lower limit: a presence byte,
    // then the object if the byte is 1.
    if (v == 15) {
        b.byte(f.extraObject);
        if (f.extraObject) {
            TVubGUID extra;
            b.raw(Stored(extra));
        }
    }
    if (v >= 17)
        b.byte(0);
    if (v >= 19)
        b.byte(0);
    if (v >= 20)
        b.guid(TGUID());
    if (v >= 21)
        b.str(QStringLiteral("DZ"));
    if (v >= 22)
        b.byte(0);
    if (v >= 23)
        b.str(QStringLiteral("s2\r\n"));
    if (v >= 24)
        b.str(QStringLiteral("T2"));
    if (v >= 25)
        b.byte(0);
    if (v >= 27)
        b.str(QStringLiteral("T3"));
    return b;
}

// Reads the record followed by another object; both must read.
std::unique_ptr<TVubLeistung> ReadAligned(const QByteArray& record)
{
    // The second object is the alignment check. If the reader takes one byte too many or too few
    // from the record, this object does not come back with its GUID.
    TVubGUID next;
    next.GUID = kGuid;
    // LeistungRecord builds only the body, so the class number has to go in front of it. Stored
    // already delivers an object that ReadAll can recognise by itself.
    auto objects = ReadAll(Bytes().classNum(TVubLeistung::StaticClass).raw(record).raw(Stored(next)));
    EXPECT_EQ(objects.size(), 2u) << LastStreamError.toStdString();
    if (objects.size() != 2)
        return nullptr;
    auto* guid = dynamic_cast<TVubGUID*>(objects[1].get());
    EXPECT_TRUE(guid && guid->GUID == kGuid);
    return As<TVubLeistung>(std::move(objects[0]));
}

// Runs one set of expectations over versions 0 to 27. Fields that a version does not know must
// come back with their default, and the limits in the expectations mirror those in LeistungRecord.
TEST_F(Leistung, RecordsOfEveryVersion)
{
    // Versions 3 to 11 name a list by the CRC of its name, stored as a signed 32-bit number.
    const qint32 farbeCrc = qint32(StringCRC32(QStringLiteral("Farbe")));
    for (quint8 v : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}) {
        Fields f;
        // For versions 0 and 1 the numbers are positions in the global lists: 1 finds Form, and 7
        // lies behind the two existing lists. Later the CRC finds Farbe, and 99 matches neither
        // name.
        if (v < 2)
            f.numbers = {1, 7};
        else
            f.numbers = {farbeCrc, 99};
        // The first GUID belongs to Form, the second to no list, so versions from 12 on also have
        // one reference that resolves and one that does not.
        f.guids = {form->GUID, TGUID(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9)};
        auto l = ReadAligned(LeistungRecord(v, f));
        ASSERT_TRUE(l) << int(v);
        EXPECT_EQ(l->Name, QStringLiteral("Dachziegel"));
        EXPECT_EQ(l->Mengeneinheit, QStringLiteral("m²"));
        EXPECT_EQ(l->MengenTyp, (TMengenTyp{htDachflaechen, 2}));
        EXPECT_EQ(l->Baustellenzeit, 1.0);
        EXPECT_EQ(l->LeistungWert2bis8[6], 9.0);
        EXPECT_EQ(l->LeistungWert11, 12.0);
        EXPECT_EQ(l->Preiseinheit, 10.0);
        EXPECT_EQ(l->Grundwert, 4.0);
        EXPECT_EQ(l->Script, QStringList{QStringLiteral("s1")});
        EXPECT_FALSE(l->Kalk);
        EXPECT_EQ(l->Zuordnung, v >= 1) << int(v);
        EXPECT_EQ(l->LeistungText1, v >= 2 ? QStringLiteral("T1") : QString());
        EXPECT_EQ(l->ZuordnungTyp, (v >= 4 ? TMengenTyp{TMengenHauptTyp(3), 1} : TMengenTyp{})) << int(v);
        EXPECT_EQ(l->KombinationenErlaubt, v >= 5) << int(v);
        EXPECT_EQ(l->LeistungFlags, v >= 6 ? 5 : 0) << int(v);
        EXPECT_EQ(l->Positionstyp, v >= 9 ? 1 : 0);
        EXPECT_EQ(l->LeistungText4, v >= 10 ? QStringLiteral("T4") : QString());
        // Below version 11 the record holds no GUID. The reader must then supply one that is
        // neither null nor kGuid, which this line and the next check together.
        EXPECT_EQ(l->GUID == kGuid, v >= 11) << int(v);
        EXPECT_FALSE(IsNullGUID(l->GUID));
        EXPECT_EQ(l->DatanormZusatz, v >= 21 ? QStringLiteral("DZ") : QString());
        EXPECT_EQ(l->Script2, v >= 23 ? QStringList{QStringLiteral("s2")} : QStringList());
        EXPECT_EQ(l->LeistungText3, v >= 27 ? QStringLiteral("T3") : QString());
        // Unresolved references stay as empty entries.
        QList<TVubVariantList*> lists;
        if (v < 2)
            lists = {form, nullptr};
        else if (v > 2 && v < 12)
            lists = {farbe, nullptr};
        else if (v >= 12)
            lists = {form, nullptr};
        EXPECT_EQ(l->VariantLists, lists) << int(v);
        // The working lists start as a copy of the variant lists, empty entries included, while
        // nothing is chosen yet.
        EXPECT_EQ(l->WorkingLists, lists) << int(v);
        EXPECT_TRUE(l->ChosenVariants.isEmpty());
        // Reading must not count as a change, even where an old version had to be converted.
        EXPECT_FALSE(l->IsModified());
    }
}

// The expected bytes come from LeistungRecord and not from the writer under test, so an error made
// alike in reading and writing would still show. LoadFrom has to consume the record to its last
// byte.
TEST_F(Leistung, HandBuiltNewestRecordResavesByteForByte)
{
    Fields f;
    f.guids = {form->GUID, farbe->GUID};
    const QByteArray record = LeistungRecord(27, f);
    TVubLeistung l;
    EXPECT_EQ(LoadFrom(l, record), record.size());
    EXPECT_EQ(Saved(l), record);
}

TEST_F(Leistung, ExtraObjectOfVersion15IsDropped)
{
    // The object has to be read to keep the stream aligned, but must not turn up as a child. With
    // the presence byte at 0 nothing follows, and the result is the same.
    for (bool present : {true, false}) {
        Fields f;
        f.extraObject = present;
        auto l = ReadAligned(LeistungRecord(15, f));
        ASSERT_TRUE(l) << present;
        EXPECT_EQ(l->Count(), 0);
    }
}

// The default depends on the origin: a new object allows combinations, while a version 4 record,
// which has no such field, reads as false. Taking the constructor's value for old records would
// change their meaning.
TEST_F(Leistung, CombinationsAllowedIsFalseWhenAbsentTrueWhenNew)
{
    EXPECT_TRUE(TVubLeistung().KombinationenErlaubt);
    auto l = ReadAligned(LeistungRecord(4, {}));
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->KombinationenErlaubt);
}

TEST_F(Leistung, EmbeddedPicturesOfOldRecordsJoinThePictureIndex)
{
    // Only the JPEG has its length in front. The BMP and ICO data follow their kind directly, so
    // the reader has to find their end from the data itself, and ReadAligned shows whether it did.
    const QByteArray jpeg = EncodedImage("JPG", Qt::red);
    const struct {
        qint32 kind;
        QByteArray data;
    } faelle[] = {
        {1, EncodedImage("BMP", Qt::green)},
        {2, EncodedImage("ICO", Qt::blue, 16)},
        {4, Int32(qint32(jpeg.size())) + jpeg},
    };
    for (const auto& f : faelle) {
        Fields fields;
        fields.picture = Int32(f.kind) + f.data;
        auto l = ReadAligned(LeistungRecord(6, fields));
        ASSERT_TRUE(l) << f.kind;
        ASSERT_TRUE(l->Picture) << f.kind;
        EXPECT_EQ(l->Picture->Name, QStringLiteral("Dachziegel"));
        EXPECT_EQ(l->PictureGUID, l->Picture->GUID);
        EXPECT_TRUE(Datenpool.Bildindex.contains(l->Picture));
        EXPECT_FALSE(l->Picture->GetPicture().Bild.isNull()) << f.kind;
        EXPECT_EQ(l->GetPicture(), l->Picture);
    }
    // One entry for each of the three kinds. The order in the index is the order of reading, which
    // the checks below rely on.
    EXPECT_EQ(Datenpool.Bildindex.size(), 3);
    // The same JPEG again shares the picture.
    Fields again;
    again.picture = Int32(4) + Int32(qint32(jpeg.size())) + jpeg;
    auto l = ReadAligned(LeistungRecord(6, again));
    ASSERT_TRUE(l);
    EXPECT_EQ(Datenpool.Bildindex.size(), 3);
    EXPECT_EQ(l->Picture, Datenpool.Bildindex.last());

    // Versions 7 to 13 name the picture by its index.
    Fields byIndex;
    // Index 1 means the second picture, as counting starts at 0. With three pictures, index 3 is
    // the first one outside and must give no picture and a null GUID instead of a failure.
    byIndex.picture = Int32(1);
    auto indexed = ReadAligned(LeistungRecord(13, byIndex));
    ASSERT_TRUE(indexed);
    EXPECT_EQ(indexed->Picture, Datenpool.Bildindex[1]);
    EXPECT_EQ(indexed->PictureGUID, Datenpool.Bildindex[1]->GUID);
    byIndex.picture = Int32(3);
    auto outside = ReadAligned(LeistungRecord(13, byIndex));
    ASSERT_TRUE(outside);
    EXPECT_FALSE(outside->Picture);
    EXPECT_TRUE(IsNullGUID(outside->PictureGUID));
}

// A Leistung with every part of the record filled.
std::unique_ptr<TVubLeistung> Full(TVubVariantList* farbe, TVubVariantList* form)
{
    auto l = std::make_unique<TVubLeistung>();
    l->Name = QStringLiteral("Biberschwanz");
    l->Mengeneinheit = QStringLiteral("m²");
    l->Artikelnummer = QStringLiteral("$FARBE");
    l->Langtext = QStringLiteral("Lang\r\nText");
    l->MengenTyp = {htDachflaechen, 3};
    // Each value is its number times 1.5, so a mix-up can be told from the result: value 8 must
    // later read as 12.0.
    for (int i = 1; i <= 11; ++i)
        l->SetLeistungWert(i, i * 1.5);
    l->Baustellenzeit = 12;
    l->Werkstattzeit = 3;
    l->Preiseinheit = 100;
    l->Grundwert = 2;
    l->VariantLists = {farbe, form};
    // A price rule: the name carries the amount, and the item ties it to variant 1 of Farbe. The
    // new objects are handed over by Add, rule and item alike, so nothing is deleted here.
    auto* regel = new TVubExcludeList;
    regel->Name = QStringLiteral("12,50€");
    auto* item = new TVubExcludeItem;
    item->VariantList = farbe;
    item->ExcludedVariants->Add(farbe->Items(1));
    regel->Add(item);
    l->Ausschluesse->Add(regel);
    l->Script = {QStringLiteral("begin"), QStringLiteral("end.")};
    l->Script2 = {QStringLiteral("x")};
    l->GetKalk()->SetName(QStringLiteral("HAN"));
    l->Add(new TVubKalkLink);
    l->Zuordnung = true;
    l->ZuordnungTyp = {TMengenHauptTyp(4), 2};
    l->LeistungText1 = QStringLiteral("eins");
    l->KombinationenErlaubt = false;
    // The value also uses the top bit of the low byte, so a signed reading would not give 0x85
    // back.
    l->LeistungFlags = 0x85;
    l->Herstellerartikel = std::make_unique<TVubGroup>();
    l->Positionstyp = 1;
    l->LeistungText4 = QStringLiteral("vier");
    l->GUID = kGuid;
    l->BildVariantenliste = farbe->GUID;
    l->Filter = std::make_unique<TVubBase>();
    l->Filter->Add(new TVubGUID);
    l->IndividualFields = std::make_unique<TVubGroup>();
    l->DatanormZusatz = QStringLiteral("DN");
    l->SortOrder = std::make_unique<TVubBase>();
    l->LeistungText2 = QStringLiteral("zwei");
    l->PicDefs = std::make_unique<TVubPicDefList>();
    l->PicDefs->Add(new TVubPicDef);
    l->LeistungText3 = QStringLiteral("drei");
    return l;
}

// Complements the hand-built record, which leaves most optional parts empty: here they are filled,
// and loading and storing must give the same bytes again.
TEST_F(Leistung, NewestRecordResavesByteForByte)
{
    auto* bild = new TVubPicture;
    auto* klein = new TVubPicture;
    Datenpool.Bilddefinitionen->Add(bild);
    Datenpool.Bilddefinitionen->Add(klein);
    // The pictures have to be in the index before the record is read, because the picture GUIDs
    // are resolved against it.
    RebuildPictureIndex();
    auto l = Full(farbe, form);
    l->PictureGUID = bild->GUID;
    l->Picture2GUID = klein->GUID;
    // As a pool file holds it: written from a loaded, unmodified record.
    const QByteArray bytes = Stored(*As<TVubLeistung>(ReadOne(Stored(*l))));

    auto objects = ReadAll(bytes);
    ASSERT_EQ(objects.size(), 1u);
    auto again = As<TVubLeistung>(std::move(objects[0]));
    ASSERT_TRUE(again);
    EXPECT_EQ(Stored(*again), bytes);
    // The comparison is by pointer: the references must lead to the global lists themselves and
    // not to copies.
    EXPECT_EQ(again->VariantLists, (QList<TVubVariantList*>{farbe, form}));
    EXPECT_EQ(again->Picture2, klein);
    // BildVariantenliste names Farbe, but no variant is chosen after loading, so the record's own
    // picture is the answer.
    EXPECT_EQ(again->GetPicture(), bild);
    ASSERT_TRUE(again->Kalk);
    EXPECT_EQ(again->Kalk->Name, QStringLiteral("HAN"));
    EXPECT_EQ(again->Count(), 1);
    EXPECT_EQ(again->LeistungFlags, 0x85);
    EXPECT_TRUE(again->GetLeistungFlag(TVubLeistungFlag::NeuWaehlen));
    EXPECT_EQ(again->GetLeistungWert(8), 12.0);
    EXPECT_EQ(again->Script, l->Script);
    EXPECT_FALSE(again->IsModified());
    // A change inside the Kalk must reach the record that holds it, or the record would pass as
    // unchanged.
    again->GetKalk()->SetVerschnitt(3);
    EXPECT_TRUE(again->IsModified());

    // Empty filter and picture-definition lists are not written.
    l->Filter->Clear();
    l->PicDefs->Clear();
    auto empty = As<TVubLeistung>(ReadOne(Stored(*l)));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->Filter);
    EXPECT_FALSE(empty->PicDefs);
}

TEST_F(Leistung, SettersNotifyOnlyOnChange)
{
    TVubLeistung l;
    EXPECT_EQ(l.Name, QStringLiteral("Leistung / Artikel"));
    EXPECT_EQ(l.Preiseinheit, 1.0);
    // Start from a known state, as otherwise the check for an unmodified object after the three
    // ineffective calls would say nothing.
    l.SetModified(false);
    int calls = 0;
    l.OnChange = [&](TVubLeistung* sender) {
        EXPECT_EQ(sender, &l);
        ++calls;
    };
    // Three calls without effect: the name it already has, an empty text on an empty text, and
    // value number 12, which lies behind the last valid number 11.
    l.SetName(l.Name);
    l.SetLangtext(QString());
    l.SetLeistungWert(12, 5);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(l.IsModified());
    // "a" and "A" count as different texts, so a change of case alone is reported. These two calls
    // and the three below make the five notifications.
    l.SetLangtext(QStringLiteral("a"));
    l.SetLangtext(QStringLiteral("A"));
    l.SetBaustellenzeit(2);
    l.SetLeistungWert(5, 1);
    l.SetMengenTyp({htDachflaechen, 1});
    EXPECT_EQ(calls, 5);
    // The array begins with value 2, so value 5 sits at index 3.
    EXPECT_EQ(l.LeistungWert2bis8[3], 1.0);
    EXPECT_TRUE(l.IsModified());
    EXPECT_EQ(l.GetText(0), l.Name);
    EXPECT_EQ(l.GetText(1), QString());
}

// Separates what a clone shares from what it owns. The variant lists are the same pointers, while
// Kalk and the exclusion rules are new objects. The GUID, LeistungText4 and BildVariantenliste are
// not taken over.
TEST_F(Leistung, CloneHasANewGuidAndItsOwnParts)
{
    auto l = Full(farbe, form);
    std::unique_ptr<TVubLeistung> copy(static_cast<TVubLeistung*>(l->Clone()));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GUID, l->GUID);
    EXPECT_EQ(copy->Name, l->Name);
    EXPECT_EQ(copy->Langtext, l->Langtext);
    EXPECT_EQ(copy->VariantLists, l->VariantLists);
    EXPECT_EQ(copy->LeistungFlags, l->LeistungFlags);
    EXPECT_EQ(copy->GetLeistungWert(11), l->GetLeistungWert(11));
    ASSERT_TRUE(copy->Kalk);
    EXPECT_NE(copy->Kalk.get(), l->Kalk.get());
    EXPECT_EQ(copy->Kalk->Name, QStringLiteral("HAN"));
    EXPECT_EQ(copy->Count(), 1);
    ASSERT_EQ(copy->Ausschluesse->Count(), 1);
    EXPECT_NE(copy->Ausschluesse->Items(0), l->Ausschluesse->Items(0));
    EXPECT_TRUE(copy->LeistungText4.isEmpty());
    EXPECT_TRUE(IsNullGUID(copy->BildVariantenliste));
    EXPECT_EQ(copy->LeistungText3, QStringLiteral("drei"));
    ASSERT_TRUE(copy->PicDefs);
    EXPECT_EQ(copy->PicDefs->Count(), 1);
}

TEST_F(Leistung, PriceRuleOfTheChoice)
{
    auto l = Full(farbe, form);
    // Full sets only the variant lists, and reading a record would have filled the working lists.
    // Here it has to be done by hand before a choice is made.
    l->WorkingLists = l->VariantLists;
    l->SelectVariant(VariantOf(farbe, 1));
    EXPECT_EQ(l->GetPreis(), 0.0) << "two lists, one choice";
    // Now both lists have a choice. Farbe 1 is in the rule's item, so the rule applies, and
    // "12,50€" with a decimal comma gives 12.5.
    l->SelectVariant(VariantOf(form, 0));
    EXPECT_EQ(l->GetPreis(), 12.5);
    // A second choice from the same list replaces the first. Farbe 0 is not in the item, so the
    // Grundwert of 2 remains, and it is not divided by the Preiseinheit of 100.
    l->SelectVariant(VariantOf(farbe, 0));
    l->SelectVariant(VariantOf(form, 0));
    EXPECT_EQ(l->GetPreis(), 2.0) << "the item does not match: the own price";

    // An item without variants matches any choice; a name that is no number gives 0.
    auto* regel = static_cast<TVubExcludeList*>(l->Ausschluesse->Items(0));
    static_cast<TVubExcludeItem*>(regel->Items(0))->ExcludedVariants->Clear();
    regel->Name = QStringLiteral("7.25 € Aufpreis");
    EXPECT_EQ(l->GetPreis(), 7.25);
    regel->Name = QStringLiteral("teuer€");
    EXPECT_EQ(l->GetPreis(), 0.0);
    regel->Name = QStringLiteral("Aufpreis");
    EXPECT_EQ(l->GetPreis(), 2.0) << "no price rule left";
}

TEST_F(Leistung, PictureOfTheChosenVariantOrOfThePictureDefinitions)
{
    auto* rot = new TVubPicture;
    auto* eigenes = new TVubPicture;
    auto* def = new TVubPicture;
    for (TVubPicture* p : {rot, eigenes, def})
        Datenpool.Bilddefinitionen->Add(p);
    // The pictures were only added to the pool. Without a new index their GUIDs could not be
    // resolved below.
    RebuildPictureIndex();
    VariantOf(farbe, 0)->PictureGUID = rot->GUID;
    TVubLeistung l;
    l.VariantLists = {farbe, form};
    l.WorkingLists = l.VariantLists;
    l.PictureGUID = eigenes->GUID;
    EXPECT_EQ(l.GetPicture(), eigenes);
    // Only this setting lets the chosen variant of Farbe decide on the picture. Variant 0 has one,
    // variant 1 has none and falls back to the record's own.
    l.BildVariantenliste = farbe->GUID;
    l.SelectVariant(VariantOf(farbe, 0));
    EXPECT_EQ(l.GetPicture(), rot);
    l.SelectVariant(VariantOf(farbe, 1));
    EXPECT_EQ(l.GetPicture(), eigenes) << "a variant without a picture";

    auto* picDef = new TVubPicDef;
    picDef->PictureGUID = def->GUID;
    // The definition applies to variant 1 of Form. Choosing it gives the definition's picture, and
    // going back to variant 0 gives the own picture again, since Farbe 1 is still chosen and has
    // none.
    auto* item = new TVubExcludeItem;
    item->VariantList = form;
    item->ExcludedVariants->Add(form->Items(1));
    picDef->Add(item);
    l.PicDefs = std::make_unique<TVubPicDefList>();
    l.PicDefs->Add(picDef);
    l.SelectVariant(VariantOf(form, 1));
    EXPECT_EQ(l.GetPicture(), def);
    l.SelectVariant(VariantOf(form, 0));
    EXPECT_EQ(l.GetPicture(), eigenes);
}

TEST_F(Leistung, ExternalReferences)
{
    TVubExternalReference ref;
    // The last byte tells whether an object follows, and 0 means none.
    EXPECT_EQ(Saved(ref).right(1), QByteArray(1, '\0'));
    ref.First = kGuid;
    ref.Second = TGUID(3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3);
    auto again = As<TVubExternalReference>(ReadOne(Stored(ref)));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->First, kGuid);
    EXPECT_EQ(again->Second, ref.Second);
    EXPECT_FALSE(again->Objekt);

    TVubGUID target;
    // The reference now points to an object on the stack. The record written from it carries that
    // object, and the second GUID comes back null although it is still set in ref.
    ref.Objekt = &target;
    auto withObject = As<TVubExternalReference>(ReadOne(Stored(ref)));
    ASSERT_TRUE(withObject);
    auto* read = dynamic_cast<TVubGUID*>(withObject->Objekt);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GUID, target.GUID);
    EXPECT_TRUE(IsNullGUID(withObject->Second));
}

} // namespace
