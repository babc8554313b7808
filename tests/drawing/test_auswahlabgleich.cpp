// The drawing's selection shown in the take-off tree, the rebuild's LV
// check and the detail-view button of the redraw.
#include "ZeichenTestSupport.h"

#include "app/MassenInspektor.h"
#include "app/Zeichenflaeche.h"
#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubSchichtenAufbau.h"
#include "datapool/vubTitel.h"
#include "foundation/cadfunctions.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "project/ManuelleObjekte.h"
#include "lv/LVGrundlage.h"
#include "lv/LVStatus.h"
#include "project/Projekt.h"

#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>
#include <set>

using namespace massentest;

namespace {

// Fixture that builds one house per test and gives helpers for comparing two sides: the Selected
// marks in the project and the marked nodes in form->Inspektor. JederKnoten walks the tree,
// KnotenObjekt leads from a node to its object, and ErwarteAbgleich checks that both sides agree.
class Auswahlabgleich : public ZeichenFixture {
protected:
    void SetUp() override
    {
        ZeichenFixture::SetUp();
        // The selection is carried over to the tree just while its panel is shown, so a hidden
        // panel would make the tests compare against a tree that nobody updates.
        ASSERT_FALSE(form->PageControl3->isHidden());
        // Without the drainage layer a new project gets: its offer of
        // gutters is no part of what these tests ask.
        AktuellesProjekt->NeueindeckungSchichten->Clear();
        haus = Haus();
    }
    // SchichtenGeaendert, LVVeraltet and the abort state outlive the form, so they go back to rest
    // here and the next test does not start with an outdated LV or a pending restart.
    void TearDown() override
    {
        SchichtenGeaendert = LVVeraltet = false;
        ResetLVAbbruchStatus();
        ZeichenFixture::TearDown();
    }

    TBaseVirtualTree& baum() { return *form->Inspektor; }

    // Calls the action for the nodes below n, not for n itself. A parent comes before its children
    // and siblings come in order, so a caller that overwrites a variable on each hit ends with the
    // lowest matching node. The walk cannot be stopped early.
    template <class Action>
    void JederKnoten(TVirtualNode* n, Action action)
    {
        for (int i = 0; i < n->ChildCount(); ++i) {
            action(n->Child(i));
            JederKnoten(n->Child(i), action);
        }
    }
    // The objects of the selected nodes.
    std::set<TCADBase*> MarkierteObjekte()
    {
        // A set, because one object can hang under several nodes, as a roof face does. It tells
        // which objects are marked, not how many nodes; a selected node without an object would
        // add a null pointer.
        std::set<TCADBase*> s;
        for (TVirtualNode* n : baum().SelectedNodes())
            s.insert(KnotenObjekt(n));
        return s;
    }
    // A node is marked exactly when its object is selected, and then shown.
    void ErwarteAbgleich()
    {
        // Nodes are collected here, not objects. If one of two nodes of the same face stayed
        // unmarked, a comparison by object would not notice it.
        std::set<TVirtualNode*> markiert;
        for (TVirtualNode* n : baum().SelectedNodes())
            markiert.insert(n);
        JederKnoten(baum().RootNode(), [&](TVirtualNode* n) {
            TCADBase* obj = KnotenObjekt(n);
            // A node without an object must be unmarked. The comparison below works in both
            // directions: a missing mark fails and so does a surplus one.
            const bool soll = obj && obj->Selected;
            EXPECT_EQ(markiert.count(n) == 1, soll) << (obj ? obj->ClassName().toStdString() : "leer");
            if (soll) {
                // The ancestors up to the invisible root must be open, otherwise the marked row
                // could not be seen. Whether the marked node itself is open is not asked.
                for (TVirtualNode* e = n->Parent(); e && e != baum().RootNode(); e = e->Parent())
                    EXPECT_TRUE(baum().IsExpanded(e));
            }
        });
    }
    // The root is not counted, since JederKnoten starts with its children; 0 therefore means that
    // the tree is fully collapsed.
    int AufgeklappteKnoten()
    {
        int n = 0;
        JederKnoten(baum().RootNode(), [&](TVirtualNode* k) { n += baum().IsExpanded(k); });
        return n;
    }
    // Counts the take-off edges kept in TypKanten. They carry a Selected mark of their own, apart
    // from the faces and their corners, so a face can be selected while this stays 0.
    int KantenAusgewaehlt()
    {
        int n = 0;
        AktuellesProjekt->TypKanten->ForEachKante([&](TKante& k) { n += k.Selected; });
        return n;
    }
    // Looks at the direct children of haus and keeps their order. It reads haus unchecked, so it
    // must not be called once a test has deleted the house.
    std::vector<TFlaeche*> Dachflaechen()
    {
        std::vector<TFlaeche*> v;
        for (int i = 0; i < haus->Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(haus->Child(i)); f && f->Typ == ftDach)
                v.push_back(f);
        return v;
    }
    // The mean of the corners in screen pixels: (0,0), (10,0), (10,6), (0,6) add up to (20,12) and
    // give (5,3). For a convex face this point lies inside, so a click there can hit it. The face
    // needs at least one corner.
    QPoint Mitte(TFlaeche* f)
    {
        QPoint s;
        for (int i = 0; i < f->Count(); ++i)
            s += f->Punkt(i)->ToScreen(form->ZeichenRechteck());
        return s / f->Count();
    }
    // A drag in three steps. The move event names no button as its trigger but the left one as
    // held down, which is how a drag looks to the handler. sendEvent returns after the move has
    // been handled, so the release finds the finished band.
    void Ziehen(QPoint von, QPoint bis)
    {
        QTest::mousePress(form->Image1, Qt::LeftButton, {}, von);
        QMouseEvent e(QEvent::MouseMove, bis, form->Image1->mapToGlobal(bis), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(form->Image1, &e);
        QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, bis);
    }
    // Both lists are needed: without LV titles the rebuild skips its check, and without position
    // groups the LV would be made at once.
    void LVTitelAnlegen()
    {
        AktuellesProjekt->Positionsgruppen->Add(new TVubTitel);
        AktuellesProjekt->LVTitel->Add(new TVubTitel);
    }

    // Not owned by the fixture; the house belongs to the project's list. A test that deletes it
    // sets this back to null.
    TDach* haus = nullptr;
};

} // namespace

// --- drawing to tree -------------------------------------------------------------

TEST_F(Auswahlabgleich, AClickOnAFaceMarksItsNodesAndScrollsToThem)
{
    TFlaeche* f = Dachflaechen().front();
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, Mitte(f));
    ASSERT_TRUE(f->Selected);
    const std::set<TCADBase*> markiert = MarkierteObjekte();
    EXPECT_EQ(markiert.count(f), 1u);
    EXPECT_EQ(markiert.count(haus), 0u);
    ErwarteAbgleich();
    // The face's node under its building and under "Dachflächen" are both marked.
    int knoten = 0;
    // Adds the result of the comparison, 1 for a node of f and 0 otherwise.
    JederKnoten(baum().RootNode(), [&](TVirtualNode* n) { knoten += KnotenObjekt(n) == f; });
    int markierteKnoten = 0;
    for (TVirtualNode* n : baum().SelectedNodes())
        markierteKnoten += KnotenObjekt(n) == f;
    // Equal counts alone would also hold with no node at all, therefore the lower bound of two on
    // the next line.
    EXPECT_EQ(markierteKnoten, knoten);
    EXPECT_GE(knoten, 2);
    // The last marked node is in view.
    TVirtualNode* letzter = nullptr;
    // Each hit overwrites the one before, so after the walk this is the marked node furthest down
    // in the tree.
    JederKnoten(baum().RootNode(), [&](TVirtualNode* n) {
        if (KnotenObjekt(n) && KnotenObjekt(n)->Selected)
            letzter = n;
    });
    ASSERT_TRUE(letzter);
    // A row under a closed parent has an empty rectangle, which intersects nothing. The check thus
    // covers both the expanding and the scrolling.
    const QRect zeile = baum().visualRect(baum().Model()->IndexOf(letzter));
    EXPECT_TRUE(baum().viewport()->rect().intersects(zeile));

    // A click on the empty drawing leaves the tree collapsed and unmarked.
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(3, 3));
    // Taking the selection away also closes the branches that the first click had opened.
    EXPECT_TRUE(baum().SelectedNodes().empty());
    EXPECT_EQ(AufgeklappteKnoten(), 0);
}

TEST_F(Auswahlabgleich, ARubberBandMarksEverythingItSelects)
{
    // The band has to enclose the complete house; the counts below fail if a roof face stays
    // outside.
    Ziehen(QPoint(1, 1), QPoint(799, 599));
    ASSERT_GT(KantenAusgewaehlt(), 0);
    const std::set<TCADBase*> markiert = MarkierteObjekte();
    int flaechen = 0;
    for (TFlaeche* f : Dachflaechen())
        flaechen += markiert.count(f);
    // The set holds a face once however many nodes it has, so the sum equals the number of roof
    // faces exactly when none is missing.
    EXPECT_EQ(flaechen, int(Dachflaechen().size()));
    EXPECT_GT(flaechen, 1);
    // Unlike the click on a single face, the band also selects the house itself.
    EXPECT_EQ(markiert.count(haus), 1u);
    ErwarteAbgleich();
}

TEST_F(Auswahlabgleich, ASelectedRidgeSelectsItsEdgeInBothRoofFacesOfItsHouseAndNoOtherEdge)
{
    // A second house beside the first, with its own ridge.
    auto zweites = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8), {{45, 3}}, 0.5, true);
    // The new house is intersected and moved 14 along X before it joins the project, so the
    // rebuild below takes its edges at the final place.
    zweites->IntersectFlaechen(true, false);
    zweites->Verschieben(14, 0, 0);
    // The smart pointer must let go here, or it would delete the house at the end of the test
    // while the project still lists it.
    TDach* nachbar = zweites.release();
    AktuellesProjekt->Add(nachbar);
    AktuellesProjekt->SchneideModus = 1;
    form->NeuZeichnenClick();
    TKantenTypInfo* firste = AktuellesProjekt->TypKanten->Info(ktFirst);
    // One ridge from each house. The assertion also keeps the loop from using a missing list, as
    // Info can come back empty.
    ASSERT_TRUE(firste && firste->Count() == 2);
    for (int k = 0; k < 2; ++k) {
        TKante* first = firste->Kante(k);
        SCOPED_TRACE(first->StartPunkt->GetPosition().X);
        // Both selections are cleared, the project's objects and the take-off edges, so that the
        // second round does not count corners left from the first ridge.
        AktuellesProjekt->SetSelected(false);
        AktuellesProjekt->TypKanten->SetSelected(false);
        first->SetSelected(true);
        // The ridge was selected in code and not with the mouse, so the tree has to be brought up
        // to date by hand.
        form->SyncInspektorAuswahl();

        const RRaumgerade linie = CalcGerade(first->StartPunkt->GetPosition(), first->EndPunkt->GetPosition());
        // The sets count different faces and houses while ecken counts corners. Only together do
        // they show where the selected corners lie.
        std::set<TCADBase*> flaechen, haeuser;
        int ecken = 0;
        for (TDach* d : {haus, nachbar})
            for (int i = 0; i < d->Count(); ++i) {
                auto* f = dynamic_cast<TFlaeche*>(d->Child(i));
                // A child that is no face leaves f null, and the loop then ends before its first
                // step.
                for (int j = 0; f && j < f->Count(); ++j) {
                    TPunkt* p = f->Punkt(j);
                    if (!p->Selected)
                        continue;
                    ++ecken;
                    flaechen.insert(f);
                    haeuser.insert(d);
                    // The area edge starting there runs along the ridge; the corner
                    // at its other end starts a hip and stays unselected.
                    auto* q = dynamic_cast<TPunkt*>(f->GetNext(p));
                    EXPECT_TRUE(IsSameGerade(linie, CalcGerade(p->GetPosition(), q->GetPosition())));
                    EXPECT_FALSE(q->Selected);
                }
            }
        // Two corners in two different faces mean one corner per face, and a single house means
        // that the neighbour's ridge was not touched. Two corners in one face would give the same
        // first number but fail the second.
        EXPECT_EQ(ecken, 2);
        EXPECT_EQ(flaechen.size(), 2u);
        EXPECT_EQ(haeuser.size(), 1u);
        EXPECT_EQ(MarkierteObjekte().count(first), 1u);
        ErwarteAbgleich();
    }
}

TEST_F(Auswahlabgleich, NothingSelectedLeavesTheTreeCollapsedWithoutMarks)
{
    // The tree starts fully open, so that the count of 0 at the end proves a collapse and not
    // merely a tree that was never opened.
    baum().expandAll();
    {
        // Old marks only in the tree.
        const QSignalBlocker still(baum().selectionModel());
        // With the signals blocked the tree's handler does not run, so these marks stay out of the
        // model. The blocker ends with the scope, before the sync is called.
        baum().selectAll();
    }
    AktuellesProjekt->SetSelected(false);
    AktuellesProjekt->TypKanten->SetSelected(false);
    form->SyncInspektorAuswahl();
    EXPECT_TRUE(baum().SelectedNodes().empty());
    EXPECT_EQ(AufgeklappteKnoten(), 0);
}

TEST_F(Auswahlabgleich, AHiddenTreePanelIsLeftAlone)
{
    // The button's handler toggles the panel; the assertion makes sure that this press hid it.
    form->SpeedButton28Click(form->SpeedButton28);
    ASSERT_TRUE(form->PageControl3->isHidden());
    const QModelIndex erster = baum().Model()->IndexOf(baum().RootNode()->Child(0));
    // An open branch serves as a witness: a sync would close or reopen branches by the selection,
    // so finding it still open shows that the tree was not touched.
    baum().expand(erster);
    const std::set<TCADBase*> vorher = MarkierteObjekte();
    TFlaeche* f = Dachflaechen().front();
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, Mitte(f));
    ASSERT_TRUE(f->Selected);
    EXPECT_EQ(MarkierteObjekte(), vorher);
    EXPECT_TRUE(baum().isExpanded(erster));
    // The second way to select, now with the house itself among the selected objects. The tree
    // must still show the state from before both actions.
    Ziehen(QPoint(1, 1), QPoint(799, 599));
    ASSERT_TRUE(haus->Selected);
    EXPECT_EQ(MarkierteObjekte(), vorher);
    EXPECT_TRUE(baum().isExpanded(erster));
}

TEST_F(Auswahlabgleich, MarkingTheTreeDoesNotComeBackIntoTheModel)
{
    // The tree's own handler would also select the take-off edges at the
    // marked corners and make the focused node's face the detail object.
    TFlaeche* f = Dachflaechen().front();
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, Mitte(f));
    ASSERT_TRUE(f->Selected);
    // A corner of the face has to be among the marked objects, otherwise the tree's handler would
    // have had no edges to select and the next check would prove nothing.
    ASSERT_GT(MarkierteObjekte().count(f->Punkt(0)), 0u);
    EXPECT_EQ(KantenAusgewaehlt(), 0);
    EXPECT_EQ(GetDetailObjekt(), f);
    EXPECT_FALSE(form->InspektorAufbau);
    EXPECT_FALSE(form->FZeichnenAktiv);

    // Afterwards the tree selects into the model again.
    TVirtualNode* hausKnoten = nullptr;
    // The walk goes on after a hit, so the null test keeps the first node of the house.
    JederKnoten(baum().RootNode(), [&](TVirtualNode* n) {
        if (!hausKnoten && KnotenObjekt(n) == haus)
            hausKnoten = n;
    });
    ASSERT_TRUE(hausKnoten);
    // Goes through the selection model with signals on, the same way as a selection by the user,
    // and so reaches the handler that writes into the model.
    baum().selectionModel()->select(baum().Model()->IndexOf(hausKnoten),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_TRUE(haus->Selected);
}

TEST_F(Auswahlabgleich, AClickInTheDrawingUnmarksAGroupSelectedInTheTree)
{
    TVirtualNode* gruppe = nullptr;
    // A group without children is passed over; the first filled one is taken.
    JederKnoten(baum().RootNode(), [&](TVirtualNode* n) {
        if (!gruppe && dynamic_cast<TInspektorListe*>(KnotenObjekt(n)) && n->ChildCount() > 0)
            gruppe = n;
    });
    ASSERT_TRUE(gruppe);
    baum().selectionModel()->select(baum().Model()->IndexOf(gruppe),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Makes sure the group was really selected by way of the tree before the click has to take it
    // back.
    ASSERT_TRUE(KnotenObjekt(gruppe)->Selected);
    TFlaeche* f = Dachflaechen().front();
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, Mitte(f));
    // The node found before the click is used again here. The test therefore relies on the click
    // re-marking the existing nodes and not rebuilding the tree.
    EXPECT_FALSE(KnotenObjekt(gruppe)->Selected);
    EXPECT_EQ(MarkierteObjekte().count(KnotenObjekt(gruppe)), 0u);
    ErwarteAbgleich();
}

// --- the rebuild's LV check -----------------------------------------------------------

TEST_F(Auswahlabgleich, TheRebuildChecksTheLVAsIfNothingHadChanged)
{
    int erzeugt = 0;
    // A counter in place of the generation: it shows whether an LV would have been made but leaves
    // the title and position lists as they are.
    form->LVErzeugung = [&] { ++erzeugt; };
    // Without LV titles there is no check.
    AktuellesProjekt->SetModified(true);
    // The project is modified, yet no LV is made, because there are no titles to be outdated.
    form->NeuZeichnenClick();
    EXPECT_EQ(erzeugt, 0);

    LVTitelAnlegen();
    // The four combinations of modified project and changed layers must all behave the same: no
    // question, no generation, and both marks left as they were.
    for (bool geaendert : {false, true})
        for (bool schichten : {false, true}) {
            SCOPED_TRACE(testing::Message() << "geaendert " << geaendert << " schichten " << schichten);
            AktuellesProjekt->ResetModified();
            if (geaendert)
                AktuellesProjekt->SetModified(true);
            SchichtenGeaendert = schichten;
            // Lowered before each rebuild, so that the raised flag at the end of the round comes
            // from this rebuild.
            form->AufmassGeaendert = false;
            questions.clear();
            form->NeuZeichnenClick();
            EXPECT_TRUE(questions.isEmpty());
            // The counter is not reset between the rounds. It is still 0 after the fourth, and the
            // 1 at the end belongs to the last rebuild alone.
            EXPECT_EQ(erzeugt, 0);
            EXPECT_EQ(AktuellesProjekt->IsModified(), geaendert);
            EXPECT_EQ(SchichtenGeaendert, schichten);
            // The rebuilt tree leaves the LV outdated.
            EXPECT_TRUE(form->AufmassGeaendert);
        }
    // LV titles without position groups: made at once, without a question.
    AktuellesProjekt->Positionsgruppen->FreeChildren();
    form->NeuZeichnenClick();
    EXPECT_EQ(erzeugt, 1);
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(Auswahlabgleich, TheLVCheckAsksByWhatChangedAndMakesTheLVOnYes)
{
    enum Aenderung { keine, merker, schicht, zeichnung };
    // One row: whether position groups exist, what is changed after the basis was remembered, the
    // answer given, the question expected and the number of generations expected.
    struct Fall {
        bool gruppen;
        Aenderung aenderung;
        TModalResult antwort;
        const char* frage; // empty: none
        int erzeugt;
    };
    const QString schichtFrage = QStringLiteral("Der Schichtaufbau hat sich geändert.\rSoll das LV neu erzeugt werden?");
    const QString zeichnungFrage =
        QStringLiteral("Die Zeichnung wurde nach dem Erstellen des LV geändert.\rSoll das LV neu erzeugt werden?");
    const Fall faelle[] = {
        {false, zeichnung, mrNone, "", 1},
        {true, keine, mrNone, "", 0},
        // The flags and the modified mark alone are no change of the LV's basis.
        {true, merker, mrNone, "", 0},
        {true, schicht, mrYes, "schichten", 1},
        {true, schicht, mrNo, "schichten", 0},
        {true, zeichnung, mrYes, "zeichnung", 1},
        {true, zeichnung, mrNo, "zeichnung", 0},
    };
    int erzeugt = 0;
    form->LVErzeugung = [&] { ++erzeugt; };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.gruppen << fall.aenderung << " " << fall.frage);
        // Each row sets up its groups anew, since the group of the row before is still in the
        // list.
        AktuellesProjekt->Positionsgruppen->FreeChildren();
        if (fall.gruppen)
            AktuellesProjekt->Positionsgruppen->Add(new TVubTitel);
        // Must stand before the changes below, because the check compares against what is
        // remembered here. Layers and scalings of earlier rows remain in the project and simply
        // become part of the new basis: by the last row the house has been stretched twice and is
        // stretched a third time.
        LVGrundlageMerken(*AktuellesProjekt);
        LVVeraltet = fall.aenderung == merker;
        AktuellesProjekt->ResetModified();
        if (fall.aenderung == merker)
            AktuellesProjekt->SetModified(true);
        if (fall.aenderung == schicht)
            AktuellesProjekt->NeueindeckungSchichten->Add(new TVubSchicht);
        // Stretches the house by a tenth along X, a real change of the drawing. No flag is set
        // with it, so the question must come from the comparison with the remembered basis.
        if (fall.aenderung == zeichnung)
            haus->Skalieren({0, 0, 0}, 1.1, 1, 1);
        questions.clear();
        Answers({fall.antwort});
        // Reset per row, so that the expected number counts this one check.
        erzeugt = 0;
        form->CheckLVAktuell();
        const QString frage = QString::fromLatin1(fall.frage);
        if (frage.isEmpty())
            EXPECT_TRUE(questions.isEmpty());
        else
            EXPECT_EQ(questions, QStringList{frage == QLatin1String("schichten") ? schichtFrage : zeichnungFrage});
        EXPECT_EQ(erzeugt, fall.erzeugt);
    }
    // Without the generation nothing is asked.
    form->LVErzeugung = nullptr;
    questions.clear();
    // The last row changed the drawing and answered no; with the generation taken away the check
    // stays silent.
    form->CheckLVAktuell();
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(Auswahlabgleich, AnAbortedGenerationLeavesNoLVAndARestartMakesItAgain)
{
    TProjekt& p = *AktuellesProjekt;
    LVTitelAnlegen();
    // The same object goes into two lists. Emptying the groups must take it out without deleting
    // it, or AllgemeinePositionen would keep a pointer to a deleted title.
    auto* allgemein = new TVubTitel;
    p.AllgemeinePositionen->Add(allgemein);
    p.Positionsgruppen->Add(allgemein);
    p.GewaehlteVarianten.Add(QStringLiteral("L1"), {QStringLiteral("a")});
    p.Leistungsauswahl->Add(new TVubTitel);
    // The order matters: remember the basis first, then change the house, so that the check finds
    // a difference and asks.
    LVGrundlageMerken(p);
    haus->Skalieren({0, 0, 0}, 1.1, 1, 1);
    // One answer is enough, although the generation runs twice: the restart repeats the generation
    // and not the question.
    Answers({mrYes});
    int erzeugt = 0;
    // The first run asks for a new start, the second one is cancelled.
    form->LVErzeugung = [&] { LVAbbruchStatus = ++erzeugt == 1 ? lvaNeustart : lvaAbgebrochen; };
    form->CheckLVAktuell();
    EXPECT_EQ(erzeugt, 2);
    EXPECT_EQ(questions.size(), 1);
    // After the cancelled second run no half-made LV may remain, so the groups, the titles, the
    // chosen variants and the selected services are all empty.
    EXPECT_EQ(p.Positionsgruppen->Count(), 0);
    EXPECT_EQ(p.LVTitel->Count(), 0);
    EXPECT_EQ(p.GewaehlteVarianten.Count(), 0);
    EXPECT_EQ(p.Leistungsauswahl->Count(), 0);
    // The general position was only taken out of the groups.
    ASSERT_EQ(p.AllgemeinePositionen->Count(), 1);
    // Comparing the pointers shows that the very same title survived and not a new one in its
    // place.
    EXPECT_EQ(p.AllgemeinePositionen->Items(0), allgemein);
}

// A restart left over from an earlier run: the new run starts unstopped
// and the check ends (it repeated for ever when the state stayed 1).
TEST_F(Auswahlabgleich, AStaleRestartStateDoesNotRepeatTheCheckForEver)
{
    LVTitelAnlegen();
    SchichtenGeaendert = LVVeraltet = false;
    AktuellesProjekt->ResetModified();
    int erzeugt = 0;
    form->LVErzeugung = [&] {
        // Checked inside the generation, because the state has to be back at running before the
        // work begins; afterwards it would be too late to tell.
        EXPECT_EQ(LVAbbruchStatus, lvaLaeuft);
        ++erzeugt;
    };
    // Set just before the check, so this value is what the check finds on entry.
    LVAbbruchStatus = lvaNeustart;
    form->CheckLVAktuell();
    EXPECT_EQ(erzeugt, 1);
    EXPECT_EQ(LVAbbruchStatus, lvaLaeuft);
}

// --- the gutter offers and the LV tree ------------------------------------------------

TEST_F(Auswahlabgleich, ManualEavesUnderADrainageLayerGetGutterEdgesOnYes)
{
    TProjekt& p = *AktuellesProjekt;
    p.Massenermittlungsart = 1;
    auto* schicht = new TVubSchicht;
    schicht->SetSchichtDatei(QStringLiteral("/daten/Schichten/Dach/Entwaesserung/Rinne.pl2"));
    p.NeueindeckungSchichten->Add(schicht);
    TCADBase* manuell = p.GetNummerierungsliste(1);
    // Two different lengths, so that the new gutter edges can be told apart and matched to their
    // eaves.
    for (double laenge : {5.0, 7.0}) {
        auto* k = new TManuelleKante;
        k->SetKantentyp(ktTraufe);
        k->SetLaenge(laenge);
        manuell->Add(k);
    }
    int erzeugt = 0;
    form->LVErzeugung = [&] { ++erzeugt; };
    const QString frage = QStringLiteral(
        "Du hast in Deinem Dachschichtaufbau Entwässerung angegeben, Traufen definiert aber keine Dachrinnen! Soll "
        "das Programm automatisch in der Länge der Traufen auch Dachrinnenkanten erzeugen und ausschreiben?");
    // Cancel ends the check before anything is made.
    Answers({mrCancel});
    form->CheckLVAktuell();
    EXPECT_EQ(questions, QStringList{frage});
    EXPECT_EQ(erzeugt, 0);
    // Still the two eaves: cancelling neither adds gutter edges nor starts the generation.
    EXPECT_EQ(manuell->Count(), 2);

    questions.clear();
    Answers({mrYes});
    form->CheckLVAktuell();
    EXPECT_EQ(questions, QStringList{frage});
    EXPECT_EQ(erzeugt, 1);
    // Two eaves and one gutter edge for each make four. The new edges are appended, so they stand
    // at 2 and 3 in the order of the eaves, with the lengths 5 and 7.
    ASSERT_EQ(manuell->Count(), 4);
    for (int i : {2, 3}) {
        auto* k = dynamic_cast<TManuelleKante*>(manuell->Child(i));
        ASSERT_TRUE(k);
        EXPECT_EQ(k->GetKantentyp(), ktDachrinne);
        EXPECT_EQ(k->GetMenge(true), i == 2 ? 5.0 : 7.0);
    }
    // With gutter edges there is nothing to offer any more.
    questions.clear();
    form->CheckLVAktuell();
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(Auswahlabgleich, TheLVTreeHangsPositionsBelowTwoContainerLevels)
{
    TProjekt& p = *AktuellesProjekt;
    auto* titel = new TVubTitel;
    titel->SetName(QStringLiteral("Neueindeckung"));
    // Main and sub type of six positions in one title. Those without a container stand between the
    // others, and the last pair repeats the second, which shows whether a later position finds the
    // container already made.
    const std::pair<int, int> typen[] = {{htOhne, 0}, {htDachflaechen, 1}, {htvortexte, 0},
                                         {htDachflaechen, 2}, {htDachkanten, 4}, {htDachflaechen, 1}};
    for (auto [haupt, unter] : typen) {
        auto* pos = new TVubPosition;
        // The types are part of the name, so the text of a node tells which position hangs there.
        pos->Name = QStringLiteral("P%1.%2").arg(haupt).arg(unter);
        pos->MengenTyp = {TMengenHauptTyp(haupt), quint8(unter)};
        titel->Add(pos);
    }
    p.Positionsgruppen->Add(titel);
    SchichtenGeaendert = LVVeraltet = false;
    p.ResetModified();
    // The groups are already filled, so an empty generation is enough for the check to build the
    // tree from them.
    form->LVErzeugung = [] {};
    form->CheckLVAktuell();
    TVirtualStringTree& lv = *form->LVTree;
    ASSERT_EQ(lv.RootNode()->ChildCount(), 1);
    TVirtualNode* t = lv.RootNode()->Child(0);
    const auto text = [&](TVirtualNode* n) { return lv.OnGetText(n, 0); };
    EXPECT_EQ(text(t), QStringLiteral("Neueindeckung"));
    // Six positions give four children: P0.0, the roof faces, P14.0 and the roof edges. The three
    // face positions share one container, placed where the first of them stood.
    ASSERT_EQ(t->ChildCount(), 4);
    EXPECT_EQ(text(t->Child(0)), QStringLiteral("P0.0"));
    EXPECT_EQ(text(t->Child(2)), QStringLiteral("P14.0"));
    TVirtualNode* flaechen = t->Child(1);
    ASSERT_EQ(flaechen->ChildCount(), 2);
    // Sub type 1 holds the second and the sixth position although others lie between them; sub
    // type 2 holds one.
    EXPECT_EQ(flaechen->Child(0)->ChildCount(), 2);
    EXPECT_EQ(text(flaechen->Child(0)->Child(1)), QStringLiteral("P1.1"));
    EXPECT_EQ(flaechen->Child(1)->ChildCount(), 1);
    EXPECT_EQ(t->Child(3)->ChildCount(), 1);
    EXPECT_EQ(t->Child(3)->Child(0)->ChildCount(), 1);
    // Two main containers, faces and edges, plus the sub types 1 and 2 of the faces and 4 of the
    // edges make five.
    EXPECT_EQ(form->LVContainer.size(), 5u);
    form->ClearLVAnsicht();
    EXPECT_EQ(lv.RootNode()->ChildCount(), 0);
    EXPECT_TRUE(form->LVContainer.empty());
}

TEST_F(Auswahlabgleich, EndMouseFunctionNeverLetsAnExceptionOut)
{
    EXPECT_NO_THROW(form->EndMouseFunction()); // no tool active
    int beendet = 0;
    // A tool whose end handler throws. The handler counts before it throws, so the test can tell
    // that it was really called and the exception was caught.
    form->PushMouseFunction(
        nullptr, [](int, int, int, int) {}, {}, {},
        [&](TMouseFunction*) {
            ++beendet;
            throw EConvertError(QStringLiteral("kaputt"));
        },
        {}, 0, {}, false);
    EXPECT_NO_THROW(form->EndMouseFunction());
    EXPECT_EQ(beendet, 1);
    // A further call after the failed end must stay quiet as well.
    EXPECT_NO_THROW(form->EndMouseFunction());
}

// --- the detail-view button --------------------------------------------------------------

TEST_F(Auswahlabgleich, TheRedrawEnablesTheDetailButtonForAProjectWithFacesOrInTheDetailView)
{
    // The expected state is flaechen or detailansicht; a selected face makes no difference, as the
    // second row shows.
    struct Fall {
        bool flaechen, detailansicht, eineMarkiert, aktiv;
    };
    // The house goes before the rows without faces.
    const Fall faelle[] = {
        {true, false, false, true},
        {true, false, true, true},
        {true, true, false, true},
        {false, false, false, false},
        {false, true, false, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.flaechen << fall.detailansicht << fall.eineMarkiert);
        if (!fall.flaechen && haus) {
            // The order matters: the tree and the other references let go of the house before it
            // is taken out of the project and deleted, otherwise the redraw could reach a deleted
            // object. The null pointer afterwards also keeps the second row without faces from
            // doing this again.
            form->InspektorLeeren();
            form->VerweiseLoesen(haus);
            delete AktuellesProjekt->Extract(haus);
            haus = nullptr;
        }
        AktuellesProjekt->SetSelected(false);
        if (fall.eineMarkiert)
            Dachflaechen().front()->SetSelected(true);
        DetailansichtAktiv = fall.detailansicht;
        // The button is put into the opposite state first, so the expectation can be met only if
        // Redraw sets it.
        form->SpeedButton87->setEnabled(!fall.aktiv);
        form->Redraw(nullptr, true);
        EXPECT_EQ(form->SpeedButton87->isEnabled(), fall.aktiv);
        // A global, lowered in each round so that it does not reach the next test.
        DetailansichtAktiv = false;
    }
}
