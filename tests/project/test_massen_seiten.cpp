// Manual quantities and dimension sheets.

#include "ProjektTestSupport.h"

#include "foundation/RecordingCanvas.h"
#include "project/Bemassung.h"
#include "project/Bemassungsseiten.h"
#include "project/ManuelleMassen.h"

using namespace projekttest;

namespace {

class MassenTest : public ProjektFixture {
protected:
    // Builds an item without members under a fresh random GUID. The caller owns it until a group
    // or list takes it by Add.
    static TManuelleMasse* Masse(double menge)
    {
        auto* m = new TManuelleMasse(QUuid::createUuid());
        m->SetMenge(menge);
        return m;
    }
};

} // namespace

TEST_F(MassenTest, AnItemReportsItsQuantityAndAGroupTheSumOfItsMembers)
{
    std::unique_ptr<TManuelleMasse> einzeln(Masse(12.5));
    // The quantities in these tests are exact binary fractions, so the sums can be compared
    // without a tolerance.
    EXPECT_EQ(einzeln->GetSumme(), 12.5);
    QString hint;
    einzeln->GetHint(hint, 1, false);
    EXPECT_EQ(hint, QStringLiteral("12,500"));

    TManuelleMasse gruppe(QUuid::createUuid());
    gruppe.Add(Masse(2.0));
    gruppe.Add(Masse(3.5));
    EXPECT_EQ(gruppe.GetSumme(), 5.5);
    // Sums go down through nested groups: the outer group has no quantity of its own and gets 1.25
    // + 0.75 from the items inside the inner one.
    TManuelleMasse obergruppe(QUuid::createUuid());
    auto* innen = new TManuelleMasse(QUuid::createUuid());
    innen->Add(Masse(1.25));
    innen->Add(Masse(0.75));
    obergruppe.Add(innen);
    EXPECT_EQ(obergruppe.GetSumme(), 2.0);
}

TEST_F(MassenTest, SettingAQuantityOnAGroupRaisesAndKeepsIt)
{
    TManuelleMasse gruppe(QUuid::createUuid());
    gruppe.Add(Masse(2.0));
    try {
        gruppe.SetMenge(9.0);
        // Reached only if SetMenge does not throw. FAIL ends the test at once.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.ClassName(), QStringLiteral("Exception"));
        EXPECT_EQ(e.Message(), QStringLiteral("ManuelleMasse: Menge kann nur kinderlosen Objekten zugewiesen werden!"));
    }
    // The refusal comes before anything is stored: the group's own quantity is still 0 and its sum
    // is still that of the member.
    EXPECT_EQ(gruppe.Menge, 0.0);
    EXPECT_EQ(gruppe.GetSumme(), 2.0);
}

TEST_F(MassenTest, ClonesCarryTheQuantityOrCopiesOfTheMembers)
{
    std::unique_ptr<TManuelleMasse> einzeln(Masse(7.25));
    std::unique_ptr<TCADBase> k1(einzeln->Clone());
    auto* e = dynamic_cast<TManuelleMasse*>(k1.get());
    ASSERT_NE(e, nullptr);
    // The clone keeps the GUID of its source, so it belongs to the same location, although every
    // new item here gets a random one.
    EXPECT_EQ(e->DachortGUID, einzeln->DachortGUID);
    EXPECT_EQ(e->Menge, 7.25);

    TManuelleMasse gruppe(QUuid::createUuid());
    gruppe.Add(Masse(2.0));
    gruppe.Add(Masse(3.5));
    std::unique_ptr<TCADBase> k2(gruppe.Clone());
    ASSERT_EQ(k2->Count(), 2);
    // The members are copied, not shared. Otherwise both groups would hold the same item.
    EXPECT_NE(k2->Child(0), gruppe.Child(0));
    EXPECT_EQ(dynamic_cast<TManuelleMasse*>(k2.get())->GetSumme(), 5.5);
}

TEST_F(MassenTest, StreamKeepsLocationQuantityAndMembers)
{
    TManuelleMassenList liste;
    auto* gruppe = new TManuelleMasse(QUuid::createUuid());
    gruppe->Add(Masse(4.0));
    liste.Add(gruppe);
    liste.Add(Masse(1.5));
    const QByteArray bytes = cadtest::Saved(liste);
    TManuelleMassenList gelesen;
    // The reader has to consume exactly what was written. A byte too few or too many would shift
    // whatever follows the list in a larger stream.
    EXPECT_EQ(cadtest::LoadFrom(gelesen, bytes), bytes.size());
    ASSERT_EQ(gelesen.Count(), 2);
    auto* g = dynamic_cast<TManuelleMasse*>(gelesen.Child(0));
    ASSERT_NE(g, nullptr);
    // The GUID is random, so it can match only if it went through the stream.
    EXPECT_EQ(g->DachortGUID, gruppe->DachortGUID);
    EXPECT_EQ(g->GetSumme(), 4.0);
    EXPECT_EQ(dynamic_cast<TManuelleMasse*>(gelesen.Child(1))->Menge, 1.5);
}

namespace {

class SeitenTest : public ProjektFixture {};

} // namespace

TEST_F(SeitenTest, CurrentSheetIsCreatedOnceOrTheFirst)
{
    TBemassungsseiten seiten(QUuid::createUuid(), nullptr, nullptr);
    TBemassungsseite* erste = seiten.GetAktuelleSeite();
    ASSERT_NE(erste, nullptr);
    EXPECT_EQ(erste->Name, QStringLiteral("Seite"));
    EXPECT_EQ(seiten.Count(), 1);
    // Asking again creates nothing. The count of 3 after two more sheets below confirms it.
    EXPECT_EQ(seiten.GetAktuelleSeite(), erste);

    TBemassungsseite* zweite = seiten.AddSeite();
    TBemassungsseite* dritte = seiten.AddSeite();
    EXPECT_EQ(seiten.Count(), 3);
    // AddSeite makes the new sheet the current one, so the last one added wins.
    EXPECT_EQ(seiten.GetAktuelleSeite(), dritte);
    EXPECT_EQ(seiten.GetSeite(1), zweite);

    // A current sheet that is removed is current no longer.
    seiten.RemoveAndFree(dritte);
    // The first sheet takes over, not the neighbour of the removed one. The pointer dritte must
    // not be used any more.
    EXPECT_EQ(seiten.GetAktuelleSeite(), erste);
}

TEST_F(SeitenTest, AfterLoadingTheFirstSheetIsCurrent)
{
    TBemassungsseiten seiten(QUuid::createUuid(), nullptr, nullptr);
    seiten.AddSeite()->SetName(QStringLiteral("Ortgang"));
    // This sheet is the current one when the record is saved, yet after loading the first,
    // "Ortgang", is current: the choice does not survive the stream.
    TBemassungsseite* zweite = seiten.AddSeite();
    zweite->SetName(QStringLiteral("Traufe"));
    TPunkt a(0, 0, 0, false), b(1, 0, 0, false);
    zweite->Objekte->Add(new TMassLinie(&a, &b));
    const QByteArray bytes = cadtest::Saved(seiten);
    TBemassungsseiten gelesen;
    EXPECT_EQ(cadtest::LoadFrom(gelesen, bytes), bytes.size());
    EXPECT_EQ(gelesen.FlaechenGUID, seiten.FlaechenGUID);
    // Only the GUID of the area is restored. The pointer stays null after loading.
    EXPECT_EQ(gelesen.Flaeche, nullptr);
    ASSERT_EQ(gelesen.Count(), 2);
    EXPECT_EQ(gelesen.GetAktuelleSeite()->Name, QStringLiteral("Ortgang"));
    EXPECT_EQ(gelesen.GetSeite(1)->Objekte->Count(), 1);
}

TEST_F(SeitenTest, CopyTakesSheetsAndGuidButNoAreaOrCurrentSheet)
{
    TCADBase flaeche;
    TBemassungsseiten seiten(QUuid::createUuid(), nullptr, nullptr);
    seiten.Flaeche = reinterpret_cast<TFlaeche*>(&flaeche);
    seiten.AddSeite()->SetName(QStringLiteral("A"));
    TPunkt a(0, 0, 0, false), b(1, 0, 0, false);
    seiten.GetSeite(0)->Objekte->Add(new TMassLinie(&a, &b));
    std::unique_ptr<TCADBase> kopie(seiten.Clone());
    auto* k = dynamic_cast<TBemassungsseiten*>(kopie.get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->FlaechenGUID, seiten.FlaechenGUID);
    EXPECT_EQ(k->Flaeche, nullptr);
    // The source has a current sheet, since AddSeite selected it. The copy starts with none, so it
    // cannot point at a sheet of the source.
    EXPECT_EQ(k->AktuelleSeite, nullptr);
    ASSERT_EQ(k->Count(), 1);
    EXPECT_EQ(k->GetSeite(0)->Name, QStringLiteral("A"));
    EXPECT_EQ(k->GetSeite(0)->Objekte->Count(), 1);
}

TEST_F(SeitenTest, ADimensionLineOnTheSheetIsFoundAndPainted)
{
    DrawFaktor = 10;
    const QRect rect(0, 0, 400, 400);
    TBemassungsseite seite;
    TPunkt a(0, 0, 0, false), b(10, 0, 0, false);
    auto* linie = new TMassLinie(&a, &b);
    seite.Objekte->Add(linie);
    EXPECT_EQ(seite.FindAt(0, rect, 250, 200, nullptr), linie);
    // Same x as the hit before, but 60 pixels away in y, which is too far from the line to count.
    EXPECT_EQ(seite.FindAt(0, rect, 250, 260, nullptr), nullptr);
    RecordingCanvas c;
    seite.Paint(rect, c);
    bool beschriftet = false;
    // Looks for the label among all recorded calls, so the order and number of the other drawing
    // calls may change. The text itself has to match exactly, including the spaces around it.
    for (const TCanvasCall& call : c.Calls)
        beschriftet = beschriftet || call.Text == QStringLiteral(" 10,000m (3D) ");
    EXPECT_TRUE(beschriftet);
}
