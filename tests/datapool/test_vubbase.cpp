// The data-pool base object: flags and their stream forms, change tracking
// over the tree, default entry, owner search, deep copy, the list-emptying
// operations, creation by class, and the GUID record.
#include "DatapoolTestSupport.h"

using namespace cadtest;
using namespace pooltest;
using testsupport::Hex;
using testsupport::ToHex;

namespace {

// Exercises TVubBase, the node from which the data-pool tree is built: the bytes it writes and
// accepts, the modified state that is asked for over a whole subtree, and the calls that search,
// copy or empty the tree. Stream tests save an object or put a record together by hand, load it
// into a second object and require that the load consumes exactly all the bytes. Add hands a child
// over to its parent unless SetOwnsObjects(false) was called before, which decides whether a test
// may use objects on the stack. Null entries can stand in a child list, and several tests check
// that the calls cope with them. The last tests cover TVubGUID, a child class that adds one GUID
// to the record.
class VubBase : public PoolFixture {};

// SetModifiedAll does not reach grandchildren, so a deeper tree can still report itself as
// modified after this.
TVubBase* Unmodified(TVubBase* object)
{
    object->SetModifiedAll(false);
    return object;
}

TEST_F(VubBase, FlagsAreWrittenAsFourBytesAfterTheChildren)
{
    TVubBase parent;
    parent.Add(new TVubBase);
    parent.SetFlag(vbfStandard, true);
    parent.SetFlag(vbfShared, true);
    parent.SetModified(false);
    const QByteArray child = Stored(*parent.Child(0));
    const QByteArray bytes = Saved(parent);
    // The order is header, child count, children, flags. The default bit 0x01 and the shared bit
    // 0x08 add up to 0x09 in the first of the four bytes; the modified bit 0x04 was cleared above.
    EXPECT_EQ(ToHex(bytes), ToHex(Bytes(Header({0, 2})).i32(1).raw(child).hex("09 00 00 00")));

    TVubBase back;
    EXPECT_EQ(LoadFrom(back, bytes), bytes.size());
    EXPECT_EQ(back.Count(), 1);
    EXPECT_TRUE(back.GetFlag(vbfStandard));
    EXPECT_TRUE(back.GetFlag(vbfShared));
    EXPECT_FALSE(back.IsModified());
}

TEST_F(VubBase, OlderFlagFormsLoad)
{
    // The last column is the value expected in Flags. In version 0 the byte 7 is merely true and
    // gives 0x01, not 0x07. In version 1 the value 0x0E loses the modified bit: 0x0E - 0x04 =
    // 0x0A. In the four-byte form the FF bytes after the first are ignored, and version 7 is read
    // just like version 2.
    const struct {
        const char* name;
        QByteArray bytes;
        quint8 flags;
    } faelle[] = {
        // version 0: a boolean for the default bit only
        {"v0 wahr", Bytes(Header({0, 0})).i32(0).byte(7), 0x01},
        {"v0 falsch", Bytes(Header({0, 0})).i32(0).byte(0), 0x00},
        // version 1: the whole set; the modified bit is cleared by the load
        {"v1 0x0A", Bytes(Header({0, 1})).i32(0).byte(0x0A), 0x0A},
        {"v1 0x0E", Bytes(Header({0, 1})).i32(0).byte(0x0E), 0x0A},
        // version 2 and later: the first of four bytes
        {"v2", Bytes(Header({0, 2})).i32(0).hex("11 FF FF FF"), 0x11},
        {"v7", Bytes(Header({0, 7})).i32(0).hex("02 00 00 00"), 0x02 & ~0x04},
        // a header without the base level reads version 0
        {"ohne Ebene", Bytes(Header({0})).i32(0).byte(1), 0x01},
    };
    for (const auto& f : faelle) {
        TVubBase o;
        EXPECT_EQ(LoadFrom(o, f.bytes), f.bytes.size()) << f.name;
        EXPECT_EQ(o.Flags, f.flags) << f.name;
        EXPECT_FALSE(o.IsModified()) << f.name;
    }
}

TEST_F(VubBase, FlagIndexesOutsideTheSetRaise)
{
    TVubBase o;
    // The numbers between the ends, 2 and 5, are refused as well as -1 and 8, so a mere range
    // check would not be enough.
    for (int index : {-1, 2, 5, 8}) {
        try {
            o.SetFlag(index, true);
            // Reached only if nothing was thrown; without this line a missing exception would pass
            // as success.
            ADD_FAILURE() << index;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Ungültiger Index in TVubBase.SetFlag")) << index;
            EXPECT_EQ(e.ClassName(), QStringLiteral("Exception"));
        }
        try {
            (void)o.GetFlag(index);
            ADD_FAILURE() << index;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Undefinierter Index in TVubBase.GetFlag")) << index;
        }
    }
    o.SetFlag(vbfFree, true);
    EXPECT_TRUE(o.GetFlag(vbfFree));
}

TEST_F(VubBase, SettingAFlagMarksModifiedOnlyWhenItChanges)
{
    TVubBase o;
    o.SetFlag(vbfSelected, true);
    o.SetModified(false);
    // Writes the value the flag already has; only a real change may mark the object.
    o.SetFlag(vbfSelected, true);
    EXPECT_FALSE(o.IsModified());
    o.SetFlag(vbfSelected, false);
    EXPECT_TRUE(o.IsModified());
}

TEST_F(VubBase, GetStandard)
{
    TVubBase eins;
    auto* einziges = new TVubBase;
    // An only child is the default even with its flag off. From two children on, a flagged one is
    // needed, otherwise the result is null.
    einziges->SetFlag(vbfStandard, false);
    eins.Add(einziges);
    EXPECT_EQ(eins.GetStandard(), einziges);

    TVubBase zwei;
    zwei.Add(new TVubBase);
    zwei.Add(new TVubBase);
    EXPECT_EQ(zwei.GetStandard(), nullptr);
    auto* markiert = new TVubBase;
    markiert->SetFlag(vbfStandard, true);
    zwei.Add(nullptr); // an entry left by a failed child is skipped
    zwei.Add(markiert);
    EXPECT_EQ(zwei.GetStandard(), markiert);
}

TEST_F(VubBase, ModifiedCoversTheSubtreeButResetsOneLevel)
{
    TVubBase parent;
    auto* child = new TVubBase;
    auto* grandchild = new TVubBase;
    child->Add(grandchild);
    parent.Add(child);
    parent.Add(nullptr);
    parent.SetModifiedAll(false);
    // Parent and child are now both reset, so the answer true below can only come from the
    // grandchild.
    child->SetModified(false);
    EXPECT_TRUE(parent.IsModified()); // the grandchild still is
    parent.SetModifiedAll(false);
    EXPECT_TRUE(grandchild->IsModified());
    EXPECT_FALSE(child->GetFlag(vbfStandard));
    grandchild->SetModified(false);
    EXPECT_FALSE(parent.IsModified());
    // Every change of the child list marks the owner.
    delete child->Extract(grandchild);
    EXPECT_TRUE(child->IsModified());
}

TEST_F(VubBase, FindOwnerOfSearchesDepthFirst)
{
    TVubBase root;
    auto* a = new TVubBase;
    auto* b = new TVubBase;
    auto* inB = new TVubBase;
    b->Add(inB);
    root.Add(a);
    root.Add(b);
    EXPECT_EQ(root.FindOwnerOf(a), &root);
    // The result is the direct owner, not the root at which the search began.
    EXPECT_EQ(root.FindOwnerOf(inB), b);
    TVubBase fremd;
    EXPECT_EQ(root.FindOwnerOf(&fremd), nullptr);
    EXPECT_EQ(root.FindOwnerOf(nullptr), nullptr);
}

TEST_F(VubBase, CloneCopiesTheTreeAndIsModified)
{
    TVubBase source;
    // Arbitrary versions, so that a copy which merely set its own defaults would be noticed.
    source.ClassVersions = {0, 1, 9};
    auto* first = new TVubGUID;
    auto* second = new TVubBase;
    second->Add(new TVubBase);
    source.Add(first);
    source.Add(nullptr);
    source.Add(second);
    source.SetFlag(vbfShared, true);
    // The source is reset so that the modified state of the copy cannot have been taken over from
    // it.
    Unmodified(&source);

    std::unique_ptr<TVubBase> copy(source.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->ClassName(), QStringLiteral("TVubBase"));
    EXPECT_EQ(copy->ClassVersions, source.ClassVersions);
    // The null entry is left out, so positions move up: the child at 2 in the source is at 1 in
    // the copy.
    ASSERT_EQ(copy->Count(), 2);
    EXPECT_NE(copy->Child(0), first);
    EXPECT_EQ(copy->Child(0)->ClassName(), QStringLiteral("TVubGUID"));
    // A new TVubGUID starts with a GUID of its own, so equality shows that Clone carries the value
    // over.
    EXPECT_EQ(static_cast<TVubGUID*>(copy->Child(0))->GUID, first->GUID);
    EXPECT_EQ(copy->Child(1)->Count(), 1);
    EXPECT_TRUE(copy->IsModified());
    EXPECT_FALSE(copy->GetFlag(vbfShared)); // the base copies no flags
}

TEST_F(VubBase, EmptyingTheListsFreesOnlyWhatItSays)
{
    // Borrowed objects, owned by the test.
    TVubBase a, b, c;
    TVubBase root;
    // Has to come before the objects are added: they live on the stack and must never be deleted
    // by a list.
    root.SetOwnsObjects(false);
    root.Add(&a);
    root.Add(&b);
    a.SetOwnsObjects(false);
    a.Add(&c);
    root.ClearChildLists();
    EXPECT_EQ(root.Count(), 0);
    EXPECT_EQ(a.Count(), 0);

    root.Add(&a);
    a.Add(&c);
    // The chain is now root, a, c, b, one level deeper than before. ClearTree has to empty the
    // list of c too, while the objects themselves remain.
    c.SetOwnsObjects(false);
    c.Add(&b);
    root.ClearTree();
    EXPECT_EQ(root.Count() + a.Count() + c.Count(), 0);

    TVubBase owner;
    owner.Add(new TVubBase);
    owner.Add(new TVubGUID);
    owner.SetModified(false);
    owner.FreeChildren();
    EXPECT_EQ(owner.Count(), 0);
    EXPECT_TRUE(owner.IsModified());
}

TEST_F(VubBase, CreateGoesThroughInitAndOnlyMakesDataPoolObjects)
{
    std::unique_ptr<TVubBase> v(TVubBase::Create(TVubVariant::StaticClass));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->ClassName(), QStringLiteral("TVubVariant"));
    EXPECT_TRUE(v->IsModified());
    EXPECT_EQ(v->GetText(0), QStringLiteral("Eigenschaft"));
    // Registered classes outside the data pool give null instead of an exception, so callers have
    // to check the result.
    EXPECT_EQ(TVubBase::Create(TCADBase::StaticClass), nullptr);
    EXPECT_EQ(TVubBase::Create(TQivPersistent::StaticClass), nullptr);
}

TEST_F(VubBase, TextsAndEditor)
{
    TVubBase o;
    EXPECT_EQ(o.GetText(-1), QStringLiteral("Basisobjekt"));
    EXPECT_EQ(o.GetText(0), QStringLiteral("Basisobjekt"));
    EXPECT_EQ(o.GetText(1), QString());

    // Reports its own destruction through a variable of the test, as the panel cannot be asked
    // once it is gone.
    struct Panel : TVubEditorPanel {
        bool* freed;
        explicit Panel(bool* f) : freed(f) {}
        ~Panel() override { *freed = true; }
    };
    bool freed = false;
    o.Editor = std::make_unique<TVubEditor>(std::make_unique<Panel>(&freed), &o);
    o.CloseEditor();
    EXPECT_TRUE(freed);
    EXPECT_FALSE(o.Editor);
}

TEST_F(VubBase, ChildrenThatFailToLoadLeaveEmptyEntriesThatAreNotWritten)
{
    // The first child has an unknown class number: it becomes an empty
    // entry, and the parent goes on with the next one.
    const QByteArray bytes = Bytes()
                                 .classNum(TVubBase::StaticClass)
                                 .raw(Header({0, 2}))
                                 .i32(2)
                                 .i32(0x1234567)
                                 .raw(Stored(*std::make_unique<TVubGUID>()))
                                 .hex("01 00 00 00");
    auto parent = As<TVubBase>(ReadOne(bytes));
    ASSERT_TRUE(parent);
    // The failure of a child is noted in LastStreamError and does not stop the load of its parent.
    EXPECT_TRUE(LastStreamError.contains(QStringLiteral("Nicht registrierte Klasse")));
    ASSERT_EQ(parent->Count(), 2);
    EXPECT_EQ(parent->Items(0), nullptr);
    EXPECT_TRUE(parent->GetFlag(vbfStandard));
    EXPECT_EQ(parent->GetStandard(), nullptr); // two entries, none flagged
    std::unique_ptr<TVubBase> copy(parent->Clone());
    EXPECT_EQ(copy->Count(), 1);

    // The count written is 1, not 2, so the GUID record moves from position 1 to 0 on reloading.
    const QByteArray saved = Saved(*parent);
    TVubBase back;
    EXPECT_EQ(LoadFrom(back, saved), saved.size());
    EXPECT_EQ(back.Count(), 1);
    EXPECT_EQ(back.Child(0)->ClassName(), QStringLiteral("TVubGUID"));
}

TEST_F(VubBase, ImpossibleChildCountFailsBeforeReading)
{
    // Only four bytes follow a count of one million. The load has to fail on the count itself
    // instead of starting a long loop; a negative count is refused in the same way.
    const QByteArray bytes = Bytes(Header({0, 2})).i32(1000000).i32(0);
    TVubBase o;
    EXPECT_THROW(LoadFrom(o, bytes), EReadError);
    EXPECT_THROW(LoadFrom(o, Bytes(Header({0, 2})).i32(-1)), EReadError);
}

// --- TVubGUID -----------------------------------------------------------------------

class VubGUID : public PoolFixture {};

TEST_F(VubGUID, NewRecordsHoldDistinctGUIDs)
{
    TVubGUID a, b;
    EXPECT_FALSE(IsNullGUID(a.GUID));
    EXPECT_NE(a.GUID, b.GUID);
    std::unique_ptr<TVubBase> c(a.Clone());
    EXPECT_EQ(static_cast<TVubGUID*>(c.get())->GUID, a.GUID);
}

TEST_F(VubGUID, TextFormAndStream)
{
    TVubGUID g;
    g.SetModified(false);
    g.SetGUIDString(QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}"));
    // Setting the text does not mark the record, so code that needs the change tracked has to call
    // SetModified itself.
    EXPECT_FALSE(g.IsModified());
    EXPECT_EQ(g.GetText(0), QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}"));
    EXPECT_EQ(g.GetText(1), QString());
    const QByteArray bytes = Saved(g);
    // The first three groups are stored with their lowest byte first, 00112233 becoming 33 22 11
    // 00; the last eight bytes keep the order of the text.
    EXPECT_TRUE(bytes.endsWith(Hex("33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF")));
    TVubGUID back;
    EXPECT_EQ(LoadFrom(back, bytes), bytes.size());
    EXPECT_EQ(back.GUID, g.GUID);

    // Empty and unreadable text both end in the null GUID, without an exception.
    g.SetGUIDString(QString());
    EXPECT_TRUE(IsNullGUID(g.GUID));
    g.SetGUIDString(QStringLiteral("{kein-GUID}"));
    EXPECT_TRUE(IsNullGUID(g.GUID));
}

TEST_F(VubGUID, HelpersCompareOnlyTheStart)
{
    const TGUID a = TextToGUID(QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}"));
    const TGUID b = TextToGUID(QStringLiteral("{00112233-4455-6677-0000-000000000000}"));
    const TGUID c = TextToGUID(QStringLiteral("{00112233-4455-6678-0000-000000000000}"));
    // a and b differ only in the last eight bytes, which are not compared, so 0 does not mean that
    // two GUIDs are equal. c differs in the third group, 6677 against 6678, and therefore counts
    // as larger.
    EXPECT_EQ(CompareGUIDStart(a, b), 0);
    EXPECT_LT(CompareGUIDStart(a, c), 0);
    EXPECT_GT(CompareGUIDStart(c, a), 0);
    TGUID d = a;
    ClearGUID(d);
    EXPECT_TRUE(IsNullGUID(d));
}

} // namespace
