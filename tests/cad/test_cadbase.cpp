// The CAD object base: flags, the stream of every class version, copying,
// the take-off flags with their path to the original areas, tree helpers,
// the context menu, XML and hints.
#include "CadTestSupport.h"

#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/XmlHelpers.h"

#include <gmock/gmock.h>

using namespace cadtest;
using testsupport::Hex;
using testsupport::ToHex;

namespace {

class CadBase : public CadFixture {};

// --- flags -------------------------------------------------------------------------

TEST_F(CadBase, NewObjectIsInTheTakeOffVisibleAndInTheWindSuction)
{
    TCADBase b;
    // 14 is 0x02 + 0x04 + 0x08: take-off, visible and wind suction. The snow guard bit 0x10 is
    // off. The stream table and the click test below use the same bits.
    EXPECT_EQ(b.Flags, 14);
    EXPECT_TRUE(b.GetAufmassAusgabe());
    EXPECT_TRUE(b.GetVisible());
    EXPECT_TRUE(b.GetWindsog());
    EXPECT_FALSE(b.GetSchneesicherung());
    EXPECT_FALSE(b.IsFixiert());
    EXPECT_FALSE(b.IsModified());
    EXPECT_EQ(b.Color, 0u);
    EXPECT_EQ(b.SelColor, 255u);
}

TEST_F(CadBase, SetVisibleToTheCurrentValueLeavesTheChildrenAlone)
{
    TCADBase b;
    auto* child = new TCADBase();
    b.Add(child);
    child->SetVisible(false);
    b.ResetModified();

    // The object is already visible, so the setter has no effect: the child hidden on its own
    // stays hidden. The reset above clears earlier marks that IsModified() would otherwise find in
    // the subtree.
    b.SetVisible(true);
    EXPECT_FALSE(child->GetVisible());
    EXPECT_FALSE(b.IsModified());

    // Only a real change runs down the tree. Switching off and on again makes the child visible
    // too, and its own earlier setting is lost.
    b.SetVisible(false);
    b.SetVisible(true);
    EXPECT_TRUE(child->GetVisible());
    EXPECT_TRUE(b.Modified);
}

TEST_F(CadBase, ModifiedMarksTheSubtreeAndIsAskedOfIt)
{
    TCADBase b;
    auto* child = new TCADBase();
    auto* grandchild = new TCADBase();
    b.Add(child);
    child->Add(grandchild);
    grandchild->SetFixiert(true);
    // IsModified() searches the subtree, while the field Modified belongs to the single object. A
    // change two levels down is reported by the root although the root carries no mark.
    EXPECT_TRUE(b.IsModified());
    EXPECT_FALSE(b.Modified);

    b.SetModified(true);
    EXPECT_TRUE(grandchild->Modified);
    b.ResetModified();
    EXPECT_FALSE(b.IsModified());
    grandchild->SetFixiert(true); // unchanged: no mark
    EXPECT_FALSE(b.IsModified());
}

TEST_F(CadBase, FixedOwnerFixesTheObjectThroughTheCurrentProject)
{
    FixtureProjekt f;
    EXPECT_FALSE(f.links->Punkt(0)->IsFixiert());
    f.dach->SetFixiert(true);
    // The corner is not marked itself; the answer comes from its owners, found by way of
    // AktuellesProjekt. The project above the roof stays unfixed, so the state passes down only.
    EXPECT_TRUE(f.links->Punkt(0)->IsFixiert());
    EXPECT_FALSE(f.projekt.IsFixiert());
    ScopedChange<TProjekt*> none(AktuellesProjekt, nullptr);
    EXPECT_FALSE(f.links->Punkt(0)->IsFixiert());
}

// --- stream --------------------------------------------------------------------------

TEST_F(CadBase, FreshObjectWritesEmptyListNoBlockAndFlags)
{
    TCADBase b;
    b.Modified = true;
    // Read from the end: 0E is the flag byte 14, the four zero bytes before it are the length of
    // the extra block, the four before those the child count. The header in front ends with 06,
    // the version written.
    EXPECT_EQ(ToHex(Saved(b)), "14 02 00 00 00 00 06 00 00 00 00 00 00 00 00 0E");
    EXPECT_FALSE(b.Modified);
}

// One stream of a given version and the state the object must have after loading it.
struct OldStream {
    quint8 version;
    QByteArray body; // after the header, with one byte 0xAA that must stay unread
    quint8 flags;
    // In the table this is true where the resulting flags differ from the stored byte or where the
    // version stored none, and false where the byte is taken over unchanged.
    bool modified;
    QByteArray block;
};

class CadBaseVersions : public CadFixture, public ::testing::WithParamInterface<OldStream> {};

TEST_P(CadBaseVersions, ReadsEachVersionByItsGates)
{
    const OldStream& c = GetParam();
    const QByteArray bytes = Header({0, c.version}) + c.body;
    TCADBase b;
    const qint64 read = LoadFrom(b, bytes);
    // A field read too many would swallow the byte 0xAA, one too few would leave more than one
    // byte over. Either would shift whatever follows the object in a longer stream.
    EXPECT_EQ(read, bytes.size() - 1) << "the trailing byte belongs to the next field";
    EXPECT_EQ(b.Flags, c.flags);
    EXPECT_EQ(b.Modified, c.modified);
    EXPECT_EQ(b.Zusatzdaten, c.block);
    EXPECT_EQ(b.Count(), 0);
}

// The expected flags follow from the bits 0x02 take-off, 0x04 visible and 0x08 wind suction.
// Version 3 with 0E and the boolean 00 loses 0x02 and gives 0x0C. Version 5 with 06 gains 0x08 and
// gives 0x0E, while 0A already has that bit and stays unmodified.
INSTANTIATE_TEST_SUITE_P(
    Versions, CadBaseVersions,
    ::testing::Values(
        // Version 0: no block, no flags: 6, then the wind-suction bit.
        OldStream{0, Hex("00 00 00 00 AA"), 14, true, {}},
        // Version 1: the block; flags 6 and the wind-suction bit.
        OldStream{1, Hex("00 00 00 00 03 00 00 00 41 42 43 AA"), 14, true, QByteArray("ABC")},
        // Version 2: the flag byte; made visible and in the wind suction.
        OldStream{2, Hex("00 00 00 00 00 00 00 00 00 AA"), 0x0C, true, {}},
        // Version 3: a boolean after the flags switches the take-off.
        OldStream{3, Hex("00 00 00 00 00 00 00 00 0E 00 AA"), 0x0C, true, {}},
        OldStream{3, Hex("00 00 00 00 00 00 00 00 0C 01 AA"), 0x0E, true, {}},
        // Version 4: made visible.
        OldStream{4, Hex("00 00 00 00 00 00 00 00 0A AA"), 0x0E, true, {}},
        // Version 5: visibility as stored; the wind-suction bit set.
        OldStream{5, Hex("00 00 00 00 00 00 00 00 0A AA"), 0x0A, false, {}},
        OldStream{5, Hex("00 00 00 00 00 00 00 00 06 AA"), 0x0E, true, {}},
        // Version 6: everything as stored, bits without meaning too.
        OldStream{6, Hex("00 00 00 00 00 00 00 00 F3 AA"), 0xF3, false, {}}));

TEST_F(CadBase, ChildrenAndBlockRoundTripAndEmptyEntriesAreDropped)
{
    TCADBase b;
    b.Add(new TPunkt(1, 2, 3, false));
    b.Add(nullptr);
    b.Add(new TCADBase());
    // The explicit length 4 keeps the zero byte and what follows it; built from the literal alone,
    // the array would end before the zero.
    b.Zusatzdaten = QByteArray("\x01\x02\x00\x03", 4);
    b.SetSchneesicherung(true);
    // Writing changes the object itself: the empty entry is removed from the list, not just left
    // out of the bytes, so two of three entries remain.
    const QByteArray bytes = Written([&](TQivWriteReader& w) { w.WriteObject(&b); });
    EXPECT_EQ(b.Count(), 2);

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&buffer, false);
    std::unique_ptr<TQivPersistent> read(reader.ReadObject());
    auto* copy = dynamic_cast<TCADBase*>(read.get());
    ASSERT_NE(copy, nullptr) << LastStreamError.toStdString();
    ASSERT_EQ(copy->Count(), 2);
    auto* p = dynamic_cast<TPunkt*>(copy->Child(0));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsAt({1, 2, 3}));
    EXPECT_EQ(copy->Zusatzdaten, b.Zusatzdaten);
    EXPECT_EQ(copy->Flags, b.Flags);
    EXPECT_EQ(buffer.pos(), bytes.size());
}

TEST_F(CadBase, EmptyChildEntryStaysUntilTheNextSave)
{
    const QByteArray pointObject = Written([](TQivWriteReader& w) {
        TPunkt p(1, 0, 0, false);
        w.WriteObject(&p);
    });
    // Built by hand, since saving would drop the empty entry: count 2, a zero in place of the
    // first object, the point, then block length 0 and flags 0E.
    const QByteArray bytes = Header({0, 6}) + Int32(2) + Int32(0) + pointObject + Hex("00 00 00 00 0E");
    TCADBase b;
    LoadFrom(b, bytes);
    ASSERT_EQ(b.Count(), 2);
    EXPECT_EQ(b.Items(0), nullptr);
    // Loading keeps the zero as a null entry, so code that walks the children has to expect null.
    // The count sees one point, and the parent search gets past the null to the second child.
    EXPECT_EQ(b.GetMenge(true), 1);
    EXPECT_NE(b.FindParent(b.Child(1)), nullptr);
    Saved(b);
    EXPECT_EQ(b.Count(), 1);
}

TEST_F(CadBase, ChildCountBeyondTheBytesLeftFailsTheRead)
{
    // The count claims a million children while four bytes follow. The loader has to refuse it
    // with EReadError and name the count in the message. The negative block length below must fail
    // in the same way.
    const QByteArray bytes = Header({0, 6}) + Int32(1000000) + Hex("00 00 00 00");
    TCADBase b;
    try {
        LoadFrom(b, bytes);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_THAT(e.Message().toStdString(), ::testing::HasSubstr("ungueltige Anzahl 1000000"));
    }
    const QByteArray negativeBlock = Header({0, 6}) + Int32(0) + Int32(-5) + Hex("0E");
    TCADBase c;
    EXPECT_THROW(LoadFrom(c, negativeBlock), EReadError);
}

// --- copying -------------------------------------------------------------------------

TEST_F(CadBase, AssignTakesFlagsNumberAndBlockAndAppendsClonesOfTheChildren)
{
    TCADBase source;
    source.Add(new TPunkt(1, 0, 0, false));
    source.Add(nullptr);
    source.Add(new TPunkt(2, 0, 0, false));
    source.Flags = 0x13;
    source.Nummer = 7;
    source.Selected = true;
    source.Color = 0x123456;
    source.Zusatzdaten = QByteArray("xyz");

    TCADBase target;
    target.Add(new TPunkt(9, 9, 9, false));
    target.Color = 5;
    int selects = 0;
    target.OnSelect = [&](TCADBase*) { ++selects; };
    // Assign appends and does not clear: the target keeps its own point at index 0 and gets clones
    // of the two points behind it, the null entry skipped, 1 + 2 = 3. The second call adds two
    // more, giving 5, so a caller wanting an equal copy has to start with an empty target.
    target.Assign(source);

    EXPECT_EQ(target.Flags, 0x13);
    EXPECT_EQ(target.Nummer, 7);
    EXPECT_TRUE(target.Selected);
    // Taking over the selection counts as selecting the target, so its own OnSelect fires, once.
    // Color is not among the copied values.
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(target.Color, 5u);
    EXPECT_EQ(target.Zusatzdaten, QByteArray("xyz"));
    ASSERT_EQ(target.Count(), 3);
    EXPECT_TRUE(static_cast<TPunkt*>(target.Child(0))->IsAt({9, 9, 9}));
    EXPECT_TRUE(static_cast<TPunkt*>(target.Child(1))->IsAt({1, 0, 0}));
    EXPECT_NE(target.Child(1), source.Child(0));

    target.Assign(source);
    EXPECT_EQ(target.Count(), 5);
}

TEST_F(CadBase, CloneIsOfTheSameClassWithTheSameChildren)
{
    TDach dach;
    dach.Add(MakeFlaeche({{0, 0}, {1, 0}, {1, 1}}));
    dach.SetSchneesicherung(true);
    std::unique_ptr<TCADBase> copy(dach.Clone());
    ASSERT_NE(dynamic_cast<TDach*>(copy.get()), nullptr);
    ASSERT_EQ(copy->Count(), 1);
    auto* flaeche = dynamic_cast<TFlaeche*>(copy->Child(0));
    ASSERT_NE(flaeche, nullptr);
    EXPECT_EQ(flaeche->Count(), 3);
    EXPECT_TRUE(copy->GetSchneesicherung());
    // The copied corners report to the copied area.
    EXPECT_TRUE(flaeche->Punkt(0)->Abhaengige.contains(flaeche));
}

// --- calculation flags and the original areas ----------------------------------------------

struct FlagCase {
    const char* name;
    // Pointer to the setter, called with ->*, so that one test body serves the three flags.
    void (TCADBase::*set)(bool);
    bool (*get)(TCADBase*);
};

class CalculationFlags : public CadFixture, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(CalculationFlags, IntersectedAreaPassesTheFlagToItsOriginalArea)
{
    const FlagCase& c = GetParam();
    FixtureProjekt f;
    // Take-off and wind suction start on, the snow guard off. Negating the start value makes a
    // real change for each of the three.
    const bool start = c.get(f.links);
    (f.links->*c.set)(!start);
    EXPECT_EQ(c.get(f.links), !start);
    EXPECT_EQ(c.get(f.links->Punkt(2)), !start) << "children follow";
    // The intersected area finds its original through the current project and hands the new value
    // to that one alone; the other original and the neighbouring area keep theirs.
    EXPECT_EQ(c.get(f.original), !start);
    EXPECT_EQ(c.get(f.anderesOriginal), start);
    EXPECT_EQ(c.get(f.rechts), start);
    EXPECT_TRUE(f.links->Modified);
}

TEST_P(CalculationFlags, OriginalAreaDoesNotPassItBack)
{
    const FlagCase& c = GetParam();
    FixtureProjekt f;
    const bool start = c.get(f.original);
    (f.original->*c.set)(!start);
    EXPECT_EQ(c.get(f.original), !start);
    // The path is one-way, so an original and its intersected areas can differ after a change to
    // the original.
    EXPECT_EQ(c.get(f.links), start);
    EXPECT_EQ(c.get(f.rechts), start);
}

TEST_P(CalculationFlags, WithoutProjectOnlyTheSubtreeChanges)
{
    const FlagCase& c = GetParam();
    FixtureProjekt f;
    // Without a current project there is no way from the area to its original. The guard is
    // declared after the fixture project and so puts the pointer back before that project is
    // destroyed.
    ScopedChange<TProjekt*> none(AktuellesProjekt, nullptr);
    const bool start = c.get(f.original);
    (f.links->*c.set)(!start);
    EXPECT_EQ(c.get(f.original), start);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, CalculationFlags,
    ::testing::Values(FlagCase{"AufmassAusgabe", &TCADBase::SetAufmassAusgabe,
                               [](TCADBase* o) { return o->GetAufmassAusgabe(); }},
                      FlagCase{"Windsog", &TCADBase::SetWindsog, [](TCADBase* o) { return o->GetWindsog(); }},
                      FlagCase{"Schneesicherung", &TCADBase::SetSchneesicherung,
                               [](TCADBase* o) { return o->GetSchneesicherung(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CadBase, AreaOutsideEveryOriginalAndAreaWithoutCornersPassNothingOn)
{
    FixtureProjekt f;
    // Neither has an original to pass the flag to: the first lies at x = 30 to 31, outside both,
    // the second has no corners and thus no position.
    auto* draussen = MakeFlaeche({{30, 0}, {31, 0}, {31, 1}});
    auto* leer = new TFlaeche(0.0);
    f.dach->Add(draussen);
    f.dach->Add(leer);
    draussen->SetAufmassAusgabe(false);
    leer->SetAufmassAusgabe(false);
    EXPECT_TRUE(f.original->GetAufmassAusgabe());
    EXPECT_TRUE(f.anderesOriginal->GetAufmassAusgabe());
}

// --- tree ------------------------------------------------------------------------------

TEST_F(CadBase, NextAndPreviousWrapAround)
{
    TCADBase b;
    auto* a = new TCADBase();
    auto* m = new TCADBase();
    auto* z = new TCADBase();
    TCADBase fremd;
    b.Add(a);
    // A single child is its own neighbour on both sides. A loop that steps on with GetNext() has
    // to stop when it is back at its start, as it never meets null.
    EXPECT_EQ(b.GetNext(a), a);
    EXPECT_EQ(b.GetPrevious(a), a);
    b.Add(m);
    b.Add(z);
    EXPECT_EQ(b.GetNext(a), m);
    EXPECT_EQ(b.GetNext(z), a);
    EXPECT_EQ(b.GetPrevious(a), z);
    EXPECT_EQ(b.GetPrevious(m), a);
    EXPECT_EQ(b.GetNext(&fremd), nullptr);
    EXPECT_EQ(b.GetPrevious(&fremd), nullptr);
    EXPECT_EQ(b.GetNext(nullptr), nullptr);
}

TEST_F(CadBase, RemoveAndFreeAnswersTheIndexOrMinusOne)
{
    TCADBase b;
    auto* a = new TCADBase();
    auto* m = new TCADBase();
    b.Add(a);
    b.Add(m);
    TCADBase fremd;
    // An object that is no child is neither removed nor freed, which matters here because it lives
    // on the stack. For a real child the answer is the index it had; the pointer is dead
    // afterwards.
    EXPECT_EQ(b.RemoveAndFree(&fremd), -1);
    EXPECT_EQ(b.Count(), 2);
    EXPECT_EQ(b.RemoveAndFree(m), 1);
    EXPECT_EQ(b.Count(), 1);
}

TEST_F(CadBase, ReversingKeepsTheCornersOfAnArea)
{
    std::unique_ptr<TFlaeche> f(MakeFlaeche({{0, 0}, {1, 0}, {1, 1}}));
    TPunkt* erste = f->Punkt(0);
    // The same point objects change places, corner i going to 2 - i. Each corner must still list
    // the area exactly once in Abhaengige, neither lost nor doubled.
    f->Umkehren();
    EXPECT_EQ(f->Punkt(2), erste);
    EXPECT_TRUE(f->Punkt(0)->IsAt({1, 1, 0}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f->Punkt(i)->Abhaengige, QList<TFlaeche*>{f.get()});
}

TEST_F(CadBase, BoxesOverlapWhenTheyTouchAfterRoundingToFourDecimals)
{
    struct Case {
        double otherMin;
        bool overlap;
    };
    // In y and z the second box, 0.5 to 0.6, lies inside the first, so x alone decides. 1.00004
    // rounds to 1.0 and touches the maximum 1, while 1.0002 stays beyond it. Both directions are
    // asked, since the answer must not depend on the order.
    for (const Case& c : {Case{1.0, true}, Case{1.00004, true}, Case{1.0002, false}, Case{-0.5, true}}) {
        TCADBase a, b;
        a.Add(new TPunkt(0, 0, 0, false));
        a.Add(new TPunkt(1, 1, 1, false));
        b.Add(new TPunkt(c.otherMin, 0.5, 0.5, false));
        b.Add(new TPunkt(c.otherMin + 2, 0.6, 0.6, false));
        EXPECT_EQ(a.Ueberschneidet(&b), c.overlap) << c.otherMin;
        EXPECT_EQ(b.Ueberschneidet(&a), c.overlap) << c.otherMin;
    }
}

TEST_F(CadBase, PointAtTheMaximumCorner)
{
    TCADBase b;
    b.Add(new TPunkt(0, 0, 0, false));
    b.Add(new TPunkt(2, 3, 1, false));
    b.Add(new TPunkt(1, 1, 1, false));
    // The maxima are x 2, y 3 and z 1, and the second point sits exactly there. The point added
    // next moves the corner to (5, 3, 1), where no child lies, so callers have to expect null.
    EXPECT_EQ(b.GetPunktAnMaxEcke(), b.Child(1));
    b.Add(new TPunkt(5, 0, 0, false));
    EXPECT_EQ(b.GetPunktAnMaxEcke(), nullptr);
}

TEST_F(CadBase, RefreshNumbersTheChildrenAndSkipsEmptyEntries)
{
    TCADBase b;
    auto* a = new TCADBase();
    auto* c = new TCADBase();
    b.Add(a);
    b.Add(nullptr);
    b.Add(c);
    b.Refresh();
    // Numbers start at 1 and count only real children: c stands at index 2 and gets 2, not 3.
    EXPECT_EQ(a->Nummer, 1);
    EXPECT_EQ(c->Nummer, 2);
}

TEST_F(CadBase, QuantityCountsThePointsInTheTakeOff)
{
    TCADBase liste;
    liste.Add(new TPunkt(0, 0, 0, false));
    liste.Add(new TPunkt(1, 0, 0, false));
    liste.Add(new TPunkt(2, 0, 0, false));
    liste.Child(1)->SetAufmassAusgabe(false);
    EXPECT_EQ(liste.GetMenge(false), 2);
    EXPECT_EQ(liste.GetMenge(true), 3);
}

TEST_F(CadBase, SelectionWalksTheSubtreeAndFiresOnlyOnTheObject)
{
    TCADBase b;
    auto* child = new TCADBase();
    b.Add(child);
    int selects = 0, childSelects = 0;
    b.OnSelect = [&](TCADBase* s) { selects += s == &b; };
    child->OnSelect = [&](TCADBase*) { ++childSelects; };
    b.SetSelected(true);
    EXPECT_TRUE(child->Selected);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(childSelects, 1);
}

// --- detail object ----------------------------------------------------------------------

TEST_F(CadBase, NewDetailObjectEmptiesTheModuleObjectsAndTellsTheProject)
{
    FixtureProjekt f;
    TCADBase modulObjekt;
    // The module object lives on the stack, so emptying the list below must only drop the
    // reference and not free the object.
    f.projekt.AddModulObjekt(&modulObjekt);
    TCADBase* gemeldet = nullptr;
    f.projekt.OnDetailObjektGeaendert = [&](TCADBase* obj) { gemeldet = obj; };
    SetDetailObjekt(f.links);
    EXPECT_EQ(GetDetailObjekt(), f.links);
    EXPECT_EQ(gemeldet, f.links);
    EXPECT_EQ(f.projekt.ModulObjekte->Count(), 0);

    // A freed area that is the detail object clears it.
    f.dach->RemoveAndFree(f.links);
    EXPECT_EQ(GetDetailObjekt(), nullptr);
    EXPECT_EQ(gemeldet, nullptr);

    // Any other freed object leaves no dangling reference either.
    auto* other = new TCADBase();
    // This object has no parent and is no area, so the reference has to be cleared by its own
    // destruction and not by a removal from a list.
    SetDetailObjekt(other);
    delete other;
    EXPECT_EQ(GetDetailObjekt(), nullptr);
}

// --- context menu -------------------------------------------------------------------------

QStringList captions(TPopupMenu* menu)
{
    QStringList out;
    for (int i = 0; i < menu->Items.Count(); ++i)
        out << menu->Items.Items(i)->Caption + (menu->Items.Items(i)->Visible ? "" : " (unsichtbar)");
    return out;
}

TEST_F(CadBase, MenuOfAPlainObjectHasNoSnowGuardItem)
{
    TCADBase b;
    TPopupMenu* menu = b.GetPopupMenu();
    EXPECT_EQ(b.GetPopupMenu(), menu) << "built once";
    EXPECT_EQ(captions(menu), QStringList({"Im &Aufmaß ausgeben",
                                           "Bei der &Windsogberechnung berücksichtigen (unsichtbar)", "Sichtbar"}));
    EXPECT_EQ(b.MiSchneesicherung, nullptr);
    b.SetVisible(false);
    // Popup() brings the check marks in line with the flags. The object was hidden after the menu
    // was built, so marks set while building would be stale.
    menu->Popup();
    EXPECT_TRUE(b.MiAufmassAusgabe->Checked);
    EXPECT_TRUE(b.MiWindsog->Checked);
    EXPECT_FALSE(b.MiSichtbar->Checked);
}

TEST_F(CadBase, AreasAndBuildingsGetTheSnowGuardItem)
{
    TFlaeche flaeche(0.0);
    TDach dach;
    for (TCADBase* o : std::initializer_list<TCADBase*>{&flaeche, &dach}) {
        TPopupMenu* menu = o->GetPopupMenu();
        // A building adds its own items after the four of the base.
        ASSERT_GE(menu->Items.Count(), 4);
        // The item takes index 2, which is the visibility item's place in a plain object, so code
        // that picks items by index has to know the kind of object.
        EXPECT_EQ(menu->Items.Items(2), o->MiSchneesicherung);
        EXPECT_EQ(o->MiSchneesicherung->Caption, "Bei der automatischen &Schneesicherung berücksichtigen");
        EXPECT_FALSE(o->MiSchneesicherung->Visible);
        o->SetSchneesicherung(true);
        menu->Popup();
        EXPECT_TRUE(o->MiSchneesicherung->Checked);
    }
}

TEST_F(CadBase, MenuCaptionsComeFromTheLanguageTable)
{
    SetTranslation(QStringLiteral("C_TCADBase_PopUp_Visible_T"), QStringLiteral("Visible"));
    TCADBase b;
    EXPECT_EQ(b.GetPopupMenu()->Items.Items(2)->Caption, "Visible");
}

TEST_F(CadBase, ClicksToggleTheFlagAndPassTheNewValueToTheMainWindow)
{
    TFlaeche flaeche(0.0);
    QList<bool> aufmass, windsog, schnee;
    SetSelectedAufmassAusgabeHook = [&](bool v) { aufmass << v; };
    SetSelectedWindsogAusgabeHook = [&](bool v) { windsog << v; };
    SetSelectedSchneesicherungHook = [&](bool v) { schnee << v; };
    flaeche.GetPopupMenu();
    flaeche.MiAufmassAusgabe->Click();
    flaeche.MiWindsog->Click();
    flaeche.MiSchneesicherung->Click();
    flaeche.MiAufmassAusgabe->Click();
    EXPECT_EQ(aufmass, QList<bool>({false, true}));
    EXPECT_EQ(windsog, QList<bool>({false}));
    EXPECT_EQ(schnee, QList<bool>({true}));
    // From 0x0E the clicks lead over 0x0C, 0x04 and 0x14 to 0x16: take-off off, wind suction off,
    // snow guard on, take-off on again. The hooks get the value after the toggle, so the take-off
    // list reads false, then true.
    EXPECT_EQ(flaeche.Flags, 0x16);
}

TEST_F(CadBase, HooksThatAreNotSetAreSkipped)
{
    TCADBase b;
    b.GetPopupMenu();
    // Click() answers true because the item acted; a missing hook drops only the message to the
    // main window, not the change of the flag.
    EXPECT_TRUE(b.MiAufmassAusgabe->Click());
    EXPECT_TRUE(b.MiSichtbar->Click());
    EXPECT_FALSE(b.GetAufmassAusgabe());
    EXPECT_FALSE(b.GetVisible());
}

TEST_F(CadBase, VisibilityClickReportsTheObjectToTheMainWindow)
{
    TCADBase b;
    auto* child = new TCADBase();
    b.Add(child);
    QList<TCADBase*> gemeldet;
    ObjektEntferntHook = [&](TCADBase* o) { gemeldet << o; };
    b.GetPopupMenu();
    b.MiSichtbar->Click();
    EXPECT_FALSE(child->GetVisible());
    EXPECT_EQ(gemeldet, QList<TCADBase*>{&b});
}

TEST_F(CadBase, MenuHeldByTheUserInterfaceIsDeadAfterItsObjectIsFreed)
{
    auto* b = new TCADBase();
    b->GetPopupMenu();
    // The shared pointer keeps menu and items allocated beyond the object's life, so the raw item
    // pointer may still be used below. The object's end marks the menu released, and a click then
    // answers false instead of reaching the freed object.
    std::shared_ptr<TPopupMenu> held = b->PopupMenu;
    TMenuItem* item = held->Items.Items(0);
    delete b;
    EXPECT_TRUE(held->IsReleased());
    held->Popup();
    EXPECT_FALSE(item->Click());
}

TEST_F(CadBase, ClickThatFreesItsObjectIsSafe)
{
    auto* liste = new TCADBase();
    auto* b = new TCADBase();
    liste->Add(b);
    ObjektEntferntHook = [&](TCADBase* o) { liste->RemoveAndFree(o); };
    b->GetPopupMenu();
    std::shared_ptr<TPopupMenu> held = b->PopupMenu; // as the user interface holds it while shown
    // Item 2 is the visibility item, whose hook deletes b while the click is still running. The
    // held reference keeps the menu allocated until the call is back; after the hook nothing may
    // touch b any more.
    EXPECT_TRUE(held->Items.Items(2)->Click());
    EXPECT_EQ(liste->Count(), 0);
    EXPECT_TRUE(held->IsReleased());
    delete liste;
}

// --- XML and hints -----------------------------------------------------------------------

TEST_F(CadBase, XmlReaderTakesTheTakeOffFlagInBothSpellings)
{
    struct Case {
        const char* xml;
        bool aufmass;
    };
    // Only the exact text 0 switches the flag off; 00 counts as on. Names are compared with their
    // case and just two spellings are known, so AUFMASSAUSGABE is ignored and the default stays
    // on.
    for (const Case& c : {Case{R"(<o AufmassAusgabe="0"/>)", false}, Case{R"(<o Aufmassausgabe="0"/>)", false},
                          Case{R"(<o AufmassAusgabe="1"/>)", true}, Case{R"(<o AufmassAusgabe="00"/>)", true},
                          Case{R"(<o AUFMASSAUSGABE="0"/>)", true}, Case{R"(<o/>)", true}}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(c.xml));
        TCADBase b;
        b.CreateFromXML(doc.first_child(), 300, 200);
        EXPECT_EQ(b.GetAufmassAusgabe(), c.aufmass) << c.xml;
    }
}

TEST_F(CadBase, XmlWriterHandsTheNodeToTheChildren)
{
    DecimalSeparatorGuard point(QLatin1Char('.'));
    TCADBase b;
    b.Add(new TPunkt(1.5, 2, 3, false));
    b.Add(new TPunkt(4, 5, 6, false));
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Liste");
    // The object writes no element of its own: the points land directly in the node passed in, and
    // DescribeXML() adds nothing to it here.
    b.SaveToXML(root, 300, 200);
    b.DescribeXML(root);
    std::ostringstream out;
    root.print(out, "", pugi::format_raw);
    EXPECT_EQ(out.str(), R"(<Liste><TPunkt X="1.5" Y="2" Z="3" Kantentyp="ktUnbekannt" Aufmassausgabe="1"/>)"
                         R"(<TPunkt X="4" Y="5" Z="6" Kantentyp="ktUnbekannt" Aufmassausgabe="1"/></Liste>)");
}

TEST_F(CadBase, HintAndTypeName)
{
    TCADBase b;
    // Levels 0 and -1 replace the text, level 1 leaves the caller's text as it was.
    for (int level : {0, -1}) {
        QString text = "alt";
        b.GetHint(text, level, false);
        EXPECT_EQ(text, "CAD Objekt TCADBase") << level;
    }
    QString text = "alt";
    b.GetHint(text, 1, false);
    EXPECT_EQ(text, "alt");
    b.GetTypName(text);
    EXPECT_EQ(text, "CAD Basisobjekt");
}

TEST_F(CadBase, CollectByTakeOffTypeGuid)
{
    TCADBase b;
    b.Add(new TCADBase());
    TCADObjektListe list;
    b.CollectByTypGUID(GetMengenTypGUID({}), list);
    // The object itself is collected too when its type matches, hence 2 with one child. The GUID
    // for ktFirst matches neither.
    EXPECT_EQ(list.size(), 2);
    list.clear();
    b.CollectByTypGUID(GetMengenTypGUID({htDachkanten, ktFirst}), list);
    EXPECT_TRUE(list.isEmpty());
}

} // namespace
