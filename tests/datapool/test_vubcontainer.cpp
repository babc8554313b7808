// Groups, containers and exclusion items: group flags by version and the
// group XML, the 5-byte take-off type, addressing by take-off type, the fixed
// GUIDs and names, and the exclusion items of every version against the
// pool's variant lists.
#include "DatapoolTestSupport.h"

#include "foundation/Crc32.h"

#include <sstream>

using namespace cadtest;
using namespace pooltest;
using testsupport::Hex;
using testsupport::ToHex;

namespace {

// Stores pool objects to bytes, compares or alters the bytes and reads them back into other
// objects. Records of older versions are put together by hand from a header and raw fields. The
// exclusion tests first fill two variant-list groups of the global Datenpool, because a stored
// item names its list and variants only by index, checksum or GUID, and loading looks these up in
// the pool. An item's references point at the lists' own variants and are not owned, so the lists
// must outlive the use of an item.
class Containers : public PoolFixture {};

// --- groups -------------------------------------------------------------------------

TEST_F(Containers, GroupFlagsByVersion)
{
    TVubVariant variant;
    const QByteArray variantRecord = Saved(variant);
    // A group record begins with the fields of a variant record, so cutting off the variant's
    // header leaves a body that fits behind any group header. The name read back proves that the
    // body was read in step.
    const QByteArray body = variantRecord.mid(Header({0, 2, 8}).size());
    // Version 0 has no flags, version 1 has two bytes, low byte first (09 80 gives 0x8009), and
    // version 2 has four, of which the upper two are dropped: 09 00 FF FF gives 0x0009.
    const struct {
        quint8 version;
        const char* flags;
        quint16 erwartet;
    } faelle[] = {
        {0, "", 0},
        {1, "09 80", 0x8009},
        {2, "09 00 FF FF", 0x0009},
    };
    for (const auto& f : faelle) {
        const QByteArray bytes = Bytes(Header({0, 2, 8, f.version})).raw(body).hex(f.flags);
        TVubGroup g;
        // LoadFrom returns the bytes it consumed, so equality with the size shows that the flag
        // field was read at the width of its version.
        EXPECT_EQ(LoadFrom(g, bytes), bytes.size()) << int(f.version);
        EXPECT_EQ(g.GroupFlags, f.erwartet) << int(f.version);
        EXPECT_EQ(g.Name, variant.Name);
    }

    TVubGroup g;
    g.GroupFlags = 0x0009;
    const QByteArray saved = Saved(g);
    EXPECT_TRUE(saved.startsWith(Header({0, 2, 8, 2})));
    EXPECT_EQ(ToHex(saved.right(4)), ToHex(Hex("09 00 00 00")));
    EXPECT_TRUE(g.GetGroupFlag(0));
    EXPECT_TRUE(g.GetGroupFlag(3));
    EXPECT_FALSE(g.GetGroupFlag(1));
    // Only bits 0 to 15 exist. Bit 16 has to read as false and must not wrap round to bit 0, which
    // is set here.
    EXPECT_FALSE(g.GetGroupFlag(16));
    std::unique_ptr<TVubBase> copy(g.Clone());
    // Clone does not carry the flags over: the copy starts at 0 although the source holds 0x0009.
    EXPECT_EQ(static_cast<TVubGroup*>(copy.get())->GroupFlags, 0);
}

TEST_F(Containers, GroupXmlHoldsItsChildren)
{
    TVubGroup g;
    g.Name = QStringLiteral("Dach & Wand");
    g.GUID = TextToGUID(QStringLiteral("{01234567-89AB-CDEF-0123-456789ABCDEF}"));
    auto* inner = new TVubGroup;
    inner->Name = QStringLiteral("Innen");
    // Null GUIDs on the children keep the expected XML text fixed.
    inner->GUID = TGUID();
    g.Add(inner);
    // A null child is accepted and leaves no element in the XML, which holds just the group and
    // the variant, in the order they were added.
    g.Add(nullptr);
    auto* variant = new TVubVariant;
    variant->Name = QStringLiteral("V");
    variant->GUID = TGUID();
    g.Add(variant);
    pugi::xml_document doc;
    g.SaveToXML(doc);
    std::ostringstream out;
    // Raw format without a declaration gives one line with no indentation, so the whole text can
    // be compared exactly, including the escaped ampersand.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    EXPECT_EQ(QString::fromStdString(out.str()),
              QStringLiteral("<Gruppe Name=\"Dach &amp; Wand\" GUID=\"{01234567-89AB-CDEF-0123-456789ABCDEF}\">"
                             "<Gruppe Name=\"Innen\" GUID=\"{00000000-0000-0000-0000-000000000000}\"/>"
                             "<Variante Name=\"V\" GUID=\"{00000000-0000-0000-0000-000000000000}\"/></Gruppe>"));
}

// --- containers ---------------------------------------------------------------------

TEST_F(Containers, TakeOffTypeIsFiveBytes)
{
    TVubContainer c;
    c.SetMengenTyp({htdsSchneesicherung, 3});
    const QByteArray bytes = Saved(c);
    // The main kind takes four bytes, low byte first, and the sub-kind one: 11 00 00 00 is 17,
    // then 03.
    EXPECT_EQ(ToHex(bytes.right(5)), ToHex(Hex("11 00 00 00 03")));
    TVubContainer back;
    EXPECT_EQ(LoadFrom(back, bytes), bytes.size());
    EXPECT_EQ(back.MengenTyp, (TMengenTyp{htdsSchneesicherung, 3}));

    // Readers keep the low byte of the main kind.
    QByteArray wide = bytes;
    // This is the second byte of the main kind. The field now holds 0x7F11, and the reader still
    // yields 0x11.
    wide[wide.size() - 4] = char(0x7F);
    LoadFrom(back, wide);
    EXPECT_EQ(back.MengenTyp.HauptTyp, htdsSchneesicherung);

    back.SetModified(false);
    // Setting the type it already has must leave the object unmodified; only the change of the
    // sub-kind from 3 to 4 marks it.
    back.SetMengenTyp({htdsSchneesicherung, 3});
    EXPECT_FALSE(back.IsModified());
    back.SetMengenTyp({htdsSchneesicherung, 4});
    EXPECT_TRUE(back.IsModified());

    std::unique_ptr<TVubBase> copy(back.Clone());
    EXPECT_EQ(static_cast<TVubContainer*>(copy.get())->MengenTyp, back.MengenTyp);
}

TEST_F(Containers, AddressingByTakeOffType)
{
    // Builds three main containers for the kinds 0 to 2 with two sub-containers each, so every
    // kind equals its position in the tree.
    TVubBase haupt;
    for (int k = 0; k < 3; ++k) {
        auto* h = new TVubHauptContainer;
        h->SetMengenTyp({TMengenHauptTyp(k), 0});
        for (int s = 0; s < 2; ++s) {
            auto* sub = new TVubContainer;
            sub->SetMengenTyp({TMengenHauptTyp(k), quint8(s)});
            h->Add(sub);
        }
        haupt.Add(h);
    }
    auto* h1 = haupt.Child(1);
    // A sub-kind without a child falls back to the main container, while a main kind without one
    // gives null. In {htDachflaechen, 2} only the children 0 and 1 exist, so h1 itself is
    // returned.
    const struct {
        TMengenTyp typ;
        TVubBase* erwartet;
    } faelle[] = {
        {{htOhne, 1}, haupt.Child(0)},         // main kind 0: the main container itself
        {{htDachflaechen, 1}, h1->Child(1)},
        {{htDachflaechen, 2}, h1},             // sub-kind beyond the children
        {{htDachflaechen, 200}, h1},
        {{htDachpunkte, 0}, nullptr},          // main kind beyond the list
        {{htEnde, 0}, nullptr},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(FindMengenTypContainer(f.typ, &haupt), f.erwartet) << int(f.typ.HauptTyp) << "/" << int(f.typ.UnterTyp);

    EXPECT_EQ(FindMengenTypContainer({htDachflaechen, 0}), nullptr); // no pool loaded
}

TEST_F(Containers, FixedGUIDsOfTheTakeOffTypes)
{
    TVubHauptContainer h;
    TGUID g;
    h.SetMengenTyp({htDachflaechen, 0});
    h.GetDachortGUID(g);
    EXPECT_EQ(GUIDToText(g), QStringLiteral("{051A2986-1FE1-4A29-9DD2-693719966ACF}"));
    h.SetMengenTyp({htOhne, 0});
    h.GetDachortGUID(g);
    EXPECT_EQ(GUIDToText(g), QStringLiteral("{D1DF5AF1-2DB9-44FC-A178-F624B54BCBE0}"));
    h.SetMengenTyp({htEnde, 0});
    h.GetDachortGUID(g);
    EXPECT_EQ(GUIDToText(g), QStringLiteral("{29941BA7-3C89-4C7D-9021-3C09FB581070}"));
    // All 41 differ.
    QSet<QString> seen;
    for (int k = 0; k < MengenHauptTypAnzahl; ++k)
        seen.insert(GUIDToText(HauptContainerGUID(k)));
    // A set keeps equal texts once, so a size equal to the number of kinds means that no two kinds
    // share a GUID.
    EXPECT_EQ(seen.size(), MengenHauptTypAnzahl);

    TVubContainer sub;
    sub.SetMengenTyp({htDachkanten, ktTraufe});
    sub.GetDachortGUID(g);
    EXPECT_EQ(g, GetMengenTypGUID({htDachkanten, ktTraufe}));
    // A plain container throws for these main kinds, although a TVubHauptContainer has just
    // answered for htOhne and htEnde.
    for (TMengenHauptTyp k : {htOhne, htWandkanten, htKantePunkt, htdsfdEntwaesserung, htEnde}) {
        sub.SetMengenTyp({k, 0});
        try {
            sub.GetDachortGUID(g);
            // ADD_FAILURE records the error and lets the loop go on to the remaining kinds, where
            // FAIL would leave the test.
            ADD_FAILURE() << int(k);
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Dachort kann sich selbst nicht bestimmen"));
        }
    }
}

TEST_F(Containers, DisplayTexts)
{
    // A main container ignores the sub-kind, as the 5 in the second case shows, and gives the
    // reserved text for 30 as well as for 200, which lies beyond the list of kinds. A plain
    // container tells two cases apart: a reserved sub-kind, and a main kind whose sub-kinds are
    // not defined.
    const struct {
        bool haupt;
        TMengenTyp typ;
        const char* text;
    } faelle[] = {
        {true, {htOhne, 0}, "- Keine Zuordnung -"},
        {true, {htEntwaesserungsPunkte, 5}, "Entwässerungspunkte"},
        {true, {htdsfdFenster, 0}, "Dachsystemteile Flachdachfenster und Lichtkuppeln"},
        {true, {TMengenHauptTyp(30), 0}, "reserviert für spätere Erweiterungen"},
        {true, {TMengenHauptTyp(200), 0}, "reserviert für spätere Erweiterungen"},
        {false, {htDachflaechen, 3}, "Gaubenflächen"},
        {false, {htWandflaechen, 5}, "Kaminwände"},
        {false, {htWandpunkte, 0}, "Jeder"},
        {false, {htDachkanten, ktTraufe}, "Traufen"},
        {false, {htdsDachbegehung, 1}, "Steigtritt"},
        {false, {htdsSchneesicherung, 9}, "Reserviert für spätere Erweiterungen"},
        {false, {htEntwaesserungsPunkte, 0}, "Reserviert für spätere Erweiterungen"},
        {false, {htDachflaechen, 250}, "Reserviert für spätere Erweiterungen"},
        {false, {htWandkanten, 1}, "nicht definiert"},
        {false, {htdsfdDachaufbauten, 1}, "nicht definiert"},
    };
    for (const auto& f : faelle) {
        std::unique_ptr<TVubContainer> c(f.haupt ? new TVubHauptContainer : new TVubContainer);
        c->MengenTyp = f.typ;
        EXPECT_EQ(c->GetText(0), QString::fromUtf8(f.text)) << f.text;
        // The column makes no difference to the text of a container.
        EXPECT_EQ(c->GetText(3), c->GetText(0));
    }
    EXPECT_EQ(HauptContainerName(2), QStringLiteral("Dachkanten"));
}

// --- exclusion items ----------------------------------------------------------------

class Exclusions : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        Datenpool.GlobaleVariantenlisten = std::make_unique<TVubGroup>();
        Datenpool.AllgemeinVariantenlisten = std::make_unique<TVubGroup>();
        // The order of the Add calls matters: Form gets index 0 and Farbe index 1 among the global
        // lists, and version 0 records refer to these numbers. Material sits in the other group
        // and is reached by its GUID.
        form = MakeList(QStringLiteral("Form"), {"Rund", "Eckig"});
        farbe = MakeList(QStringLiteral("Farbe"), {"Rot", "Blau", "Grün"});
        geteilt = MakeList(QStringLiteral("Material"), {"Zink", "Kupfer"});
        Datenpool.GlobaleVariantenlisten->Add(form);
        Datenpool.GlobaleVariantenlisten->Add(farbe);
        Datenpool.AllgemeinVariantenlisten->Add(geteilt);
    }
    // These point at lists handed to the pool's groups in SetUp; the tests must not delete them.
    TVubVariantList* form = nullptr;
    TVubVariantList* farbe = nullptr;
    TVubVariantList* geteilt = nullptr;
};

QList<TQivPersistent*> Entries(const TVubExcludeItem& item)
{
    // Collects the pointers in stored order, so two results are equal only if they name the very
    // same variants in the same sequence.
    QList<TQivPersistent*> list;
    item.ExcludedVariants->FillList(&list, true);
    return list;
}

TEST_F(Exclusions, RecordsOfEveryVersionResolveAgainstThePool)
{
    const TGUID unbekannt = TextToGUID(QStringLiteral("{99999999-0000-0000-0000-000000000000}"));
    // An entry that finds no variant is dropped and the rest stay. In "v0 Index" the list is 1
    // (Farbe), three entries follow, and 7 lies beyond its three variants, so 2 and 0 remain. The
    // -1 of version 2 and the unknown GUID of version 3 vanish in the same way. If the list itself
    // is not found, the item ends up empty, but its entries still have to be read past.
    const struct {
        const char* name;
        QByteArray bytes;
        TVubVariantList* liste;
        QList<int> varianten;
    } faelle[] = {
        {"v0 Index", Bytes().base({0, 2, 0}).i32(1).i32(3).i32(2).i32(7).i32(0), farbe, {2, 0}},
        {"v0 Index zu gross", Bytes().base({0, 2, 0}).i32(2).i32(1).i32(0), nullptr, {}},
        // version 1 by the checksum of the name, not by the position
        {"v1 CRC", Bytes().base({0, 2, 1}).i32(qint32(StringCRC32(QStringLiteral("Farbe")))).i32(1).i32(1), farbe, {1}},
        {"v1 unbekannt", Bytes().base({0, 2, 1}).i32(1).i32(2).i32(0).i32(1), nullptr, {}},
        {"v2 GUID", Bytes().base({0, 2, 2}).byte(1).guid(form->GUID).i32(2).i32(1).i32(-1), form, {1}},
        {"v2 ohne", Bytes().base({0, 2, 2}).byte(0), nullptr, {}},
        {"v3 allgemein", Bytes().base({0, 2, 3}).byte(1).guid(geteilt->GUID).i32(1).guid(VariantOf(geteilt, 1)->GUID),
         geteilt, {1}},
        {"v3 unbekannte Variante", Bytes().base({0, 2, 3}).byte(1).guid(farbe->GUID).i32(2).guid(unbekannt).guid(
                                       VariantOf(farbe, 0)->GUID),
         farbe, {0}},
        {"v3 unbekannte Liste", Bytes().base({0, 2, 3}).byte(1).guid(unbekannt).i32(2).guid(VariantOf(farbe, 0)->GUID).guid(
                                    unbekannt),
         nullptr, {}},
    };
    for (const auto& f : faelle) {
        // The next object must read right after every record.
        TVubGUID next;
        const QByteArray bytes = Bytes().classNum(TVubExcludeItem::StaticClass).raw(f.bytes).raw(Stored(next));
        auto objects = ReadAll(bytes);
        ASSERT_EQ(objects.size(), 2u) << f.name;
        auto* item = dynamic_cast<TVubExcludeItem*>(objects[0].get());
        ASSERT_TRUE(item) << f.name;
        EXPECT_EQ(item->VariantList, f.liste) << f.name;
        QList<TQivPersistent*> erwartet;
        // Cases without a list have no positions either, so the null pointer is never followed
        // here.
        for (int i : f.varianten)
            erwartet.append(f.liste->Items(i));
        EXPECT_EQ(Entries(*item), erwartet) << f.name;
        // Resolving and dropping entries while loading must not mark the item as modified.
        EXPECT_FALSE(item->IsModified()) << f.name;
        auto* g = dynamic_cast<TVubGUID*>(objects[1].get());
        ASSERT_TRUE(g) << f.name;
        EXPECT_EQ(g->GUID, next.GUID) << f.name;
    }
}

TEST_F(Exclusions, SaveWritesGUIDsOnlyForAListOfThePool)
{
    TVubExcludeItem item;
    item.VariantList = farbe;
    // Variant 2 is added before variant 0, so the bytes below show that the order of adding is
    // kept and not the order of the list.
    item.ExcludedVariants->Add(VariantOf(farbe, 2));
    item.ExcludedVariants->Add(VariantOf(farbe, 0));
    const QByteArray bytes = Saved(item);
    EXPECT_TRUE(bytes.startsWith(Header({0, 2, 3})));
    EXPECT_TRUE(bytes.endsWith(
        Bytes().byte(1).guid(farbe->GUID).i32(2).guid(VariantOf(farbe, 2)->GUID).guid(VariantOf(farbe, 0)->GUID).data()));
    TVubExcludeItem back;
    EXPECT_EQ(LoadFrom(back, bytes), bytes.size());
    EXPECT_EQ(Entries(back), Entries(item));

    std::unique_ptr<TVubVariantList> fremd(MakeList(QStringLiteral("Fremd"), {"a"}));
    item.VariantList = fremd.get();
    const QByteArray ohne = Saved(item);
    // A list outside the pool could not be found again on loading, so a single 00 stands in place
    // of its GUID and the entries.
    EXPECT_EQ(ohne.right(1), Hex("00"));
    // The target still holds Farbe and two variants from the load above; reading a record without
    // a list has to clear both.
    EXPECT_EQ(LoadFrom(back, ohne), ohne.size());
    EXPECT_EQ(back.VariantList, nullptr);
    EXPECT_EQ(back.ExcludedVariants->Count(), 0);
}

TEST_F(Exclusions, CloneSharesTheReferencesAndFreesNone)
{
    auto item = std::make_unique<TVubExcludeItem>();
    item->VariantList = farbe;
    item->ExcludedVariants->Add(VariantOf(farbe, 1));
    std::unique_ptr<TVubBase> copy(item->Clone());
    auto* c = static_cast<TVubExcludeItem*>(copy.get());
    EXPECT_EQ(c->VariantList, farbe);
    EXPECT_EQ(Entries(*c), Entries(*item));
    EXPECT_NE(c->ExcludedVariants.get(), item->ExcludedVariants.get());
    // Both items are destroyed before the list is looked at. If either owned its entries, "Blau"
    // would be gone by then.
    copy.reset();
    item.reset();
    // The variants live on with their list.
    EXPECT_EQ(farbe->Count(), 3);
    EXPECT_EQ(VariantOf(farbe, 1)->Name, QStringLiteral("Blau"));

    TVubExcludeList list;
    // An exclusion list is stored with the same header as a group of version 2.
    EXPECT_TRUE(Saved(list).startsWith(Header({0, 2, 8, 2})));
}

} // namespace
