// The page "Einzelpositionen": node texts, the drawing's selection, the
// buttons beside the LV tree, renaming, and the position tree's storing back.
#include "ZeichenTestSupport.h"

#include "building/Dach.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/dachortaliase.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "lv/LVStatus.h"
#include "project/Projekt.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTest>

using namespace massentest;

namespace {

// Makes a position with only its name and kind set. Nothing here deletes it: the caller hands it
// on, to a title, to another position's sub-positions or to LVAnsichtAblage.
TVubPosition* Position(const QString& name, int haupt, int unter)
{
    auto* p = new TVubPosition;
    p->Name = name;
    // The second half is the sub-kind, kept in eight bits, so unter must lie within 0 to 255; 4
    // with htDachkanten, for example, puts a position among the edges of sub-kind 4.
    p->MengenTyp = {TMengenHauptTyp(haupt), quint8(unter)};
    return p;
}

// Gives the tests a project with three titles and a filled LV tree. The tests count on the exact
// contents made in SetUp, so a position added there shifts the expected counts and indices further
// down.
class LVBaum : public ZeichenFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the steps below already use AktuellesProjekt
        // and form.
        ZeichenFixture::SetUp();
        haus = Haus();
        // Takes the first child that is a face of type ftDach. The cast gives null for children of
        // other classes, which skips them.
        for (int i = 0; i < haus->Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(haus->Child(i)); f && f->Typ == ftDach && !flaeche)
                flaeche = f;
        // The callback cannot stop the walk, so the test for null is what keeps the first edge
        // instead of the last.
        AktuellesProjekt->TypKanten->ForEachKante([&](TKante& k) {
            if (!kante)
                kante = &k;
        });
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use both
        // pointers without checking them again.
        ASSERT_TRUE(flaeche && kante);
        TProjekt& p = *AktuellesProjekt;
        // The order gives the indices used with titel() and wurzel(): 0, 1 and 2. The names go
        // through fromUtf8 because one holds an umlaut.
        for (const char* name : {"Neueindeckung", "Entwässerung", "Lohnarbeiten"}) {
            auto* t = new TVubTitel;
            t->SetName(QString::fromUtf8(name));
            p.Positionsgruppen->Add(t);
        }
        TVubTitel& t = titel(0);
        flaechenPos = Position(QStringLiteral("Deckung"), htDachflaechen, 1);
        flaechenPos->SetCADObjekt(flaeche);
        t.Add(flaechenPos);
        // The percent signs are deliberate: a text built by using the name as a format string
        // would come out changed.
        kantenPos = Position(QStringLiteral("100 % Traufe %s"), htDachkanten, 4);
        kantenPos->SetCADObjekt(kante);
        t.Add(kantenPos);
        // Shares kind and sub-kind with kantenPos but not the name, so both land in one container
        // whose positions differ in name.
        t.Add(Position(QStringLiteral("Traufblech"), htDachkanten, 4));
        t.Add(Position(QStringLiteral("Vortext"), htvortexte, 0));
        // Two positions alike in kind and name: one container with two children in the LV tree,
        // and one summary with two single positions in the LV titles.
        titel(1).Add(Position(QStringLiteral("Rinne"), htDachkanten, 12));
        titel(1).Add(Position(QStringLiteral("Rinne"), htDachkanten, 12));
        titel(2).Add(Position(QStringLiteral("Stunden"), htOhne, 0));
        // Builds LVTitel from the groups just filled; later tests compare that list with
        // Positionsgruppen after moving and deleting.
        p.BuildLVTitel();
        // Replaces the generation by a counter, so a test sees whether a rebuild was started
        // without one being carried out.
        form->LVErzeugung = [this] { ++erzeugt; };
        form->FillLVTree();
    }
    void TearDown() override
    {
        ResetLVAbbruchStatus();
        ZeichenFixture::TearDown();
    }

    // Looks the title up in the groups at each call, so an index means the present order: after a
    // move or a deletion titel(1) may be another object. The cast is unchecked, and i must be a
    // valid index.
    TVubTitel& titel(int i) { return *static_cast<TVubTitel*>(AktuellesProjekt->Positionsgruppen->Items(i)); }
    TVirtualStringTree& lv() { return *form->LVTree; }
    // An index past the last title gives null, so a test can ask for a node that may be gone.
    TVirtualNode* wurzel(int i) { return i < lv().RootNode()->ChildCount() ? lv().RootNode()->Child(i) : nullptr; }
    // Asks the tree's own text handler for column 0, so the row need not be painted or visible.
    QString text(TVirtualNode* n) { return lv().OnGetText(n, 0); }
    // The node of the position, searched through the whole tree.
    TVirtualNode* knotenVon(const TVubBase* objekt, TVirtualNode* n = nullptr)
    {
        // Null stands for the root. The recursion always passes a real child, so it never starts
        // again from the top.
        n = n ? n : lv().RootNode();
        for (int i = 0; i < n->ChildCount(); ++i) {
            // Compares addresses only and never reads the object. A node is tested before its
            // children, so the first match from the top wins.
            if (n->Child(i)->Data() == objekt)
                return n->Child(i);
            if (TVirtualNode* k = knotenVon(objekt, n->Child(i)))
                return k;
        }
        // Reached when no node below n carries the object.
        return nullptr;
    }
    void fokus(TVirtualNode* n)
    {
        lv().SetFocusedNode(n);
        // Lets pending events run, so that checks after the call see the form as it settles after
        // the change of focus.
        QApplication::processEvents();
    }
    QStringList gruppenNamen()
    {
        QStringList namen;
        for (int i = 0; i < AktuellesProjekt->Positionsgruppen->Count(); ++i)
            namen << titel(i).Name;
        return namen;
    }

    TDach* haus = nullptr;
    TFlaeche* flaeche = nullptr;
    TKante* kante = nullptr;
    TVubPosition* flaechenPos = nullptr;
    TVubPosition* kantenPos = nullptr;
    // How often the form has called LVErzeugung. A test that repeats the rebuild has to set it
    // back itself.
    int erzeugt = 0;
};

} // namespace

TEST_F(LVBaum, NodeTextsNameTheObjectAndTheContainersPositions)
{
    ASSERT_EQ(lv().RootNode()->ChildCount(), 3);
    TVirtualNode* t = wurzel(0);
    EXPECT_EQ(text(t), QStringLiteral("Neueindeckung"));
    QString typ;
    flaeche->GetFlaechenTypName(typ);
    EXPECT_EQ(text(knotenVon(flaechenPos)), QStringLiteral("Deckung -> ") + typ);
    // A name is shown as it stands, never read as a format.
    EXPECT_EQ(text(knotenVon(kantenPos)), QStringLiteral("100 % Traufe %s -> ") +
                                              GetKantentypAnzeigename(kante->GetKantentyp()) + QLatin1Char(' ') +
                                              QString::number(kante->Nummer));
    // The parent is the sub-kind container. It holds "100 % Traufe %s" and "Traufblech", and as
    // the names differ it shows a fixed word instead of a name.
    TVirtualNode* kanten = knotenVon(kantenPos)->Parent();
    EXPECT_TRUE(text(kanten).endsWith(QStringLiteral(" (Unterschiedlich)"))) << text(kanten).toStdString();
    // Path from the title: first the kind, then the sub-kind. Both positions there are called
    // "Rinne", so the container can show that name.
    TVirtualNode* rinnen = wurzel(1)->Child(0)->Child(0);
    EXPECT_TRUE(text(rinnen).endsWith(QStringLiteral(" (Rinne)"))) << text(rinnen).toStdString();
    // Text positions and positions without a kind hang below the title.
    EXPECT_EQ(text(t->LastChild()), QStringLiteral("Vortext"));
    EXPECT_EQ(text(wurzel(2)->Child(0)), QStringLiteral("Stunden"));

    QFont font;
    lv().OnPaintText(t, 0, font);
    EXPECT_TRUE(font.bold());
    // The font is still bold from the call before, so this passes only if the handler also
    // switches bold off for nodes that are not titles.
    lv().OnPaintText(kanten, 0, font);
    EXPECT_FALSE(font.bold());
}

// The drawing stays whole beside every node, a new manual position ("+")
// too: the focused position's object is marked in it.
TEST_F(LVBaum, FocusingAPositionSelectsItsObjectInTheWholeDrawing)
{
    const QSize zeichnung = form->Image1->size();
    // A picture that was already squeezed together would make the later comparisons of size
    // worthless.
    ASSERT_GT(zeichnung.width(), 150);
    // Lets pending layout work finish before comparing, since a resize may take effect only then.
    // The trace names the step that failed.
    const auto ganz = [&](const char* wo) {
        SCOPED_TRACE(wo);
        QApplication::processEvents();
        EXPECT_EQ(form->Image1->size(), zeichnung);
    };
    fokus(knotenVon(kantenPos));
    EXPECT_TRUE(kante->Selected);
    EXPECT_FALSE(flaeche->Selected);
    EXPECT_TRUE(form->KillBtn->isEnabled());
    EXPECT_EQ(form->KillBtn->toolTip(), QStringLiteral("Position löschen"));
    ganz("edge position");

    fokus(knotenVon(flaechenPos));
    EXPECT_TRUE(flaeche->Selected);
    EXPECT_FALSE(kante->Selected);
    ganz("face position");

    form->NewBtnClick(form->NewBtn);
    // The click moves the focus to the node it made, and the cast shows that this node carries a
    // position and not a title.
    ASSERT_TRUE(dynamic_cast<TVubPosition*>(lv().FocusedNode()->DataAs<TVubBase>()));
    ganz("new manual position");

    // A container: nothing to delete, nothing selected.
    TVirtualNode* container = knotenVon(flaechenPos)->Parent();
    fokus(container);
    EXPECT_FALSE(form->KillBtn->isEnabled());
    EXPECT_FALSE(flaeche->Selected);
    // The container's parent is the kind node. It has to be open, or the focused container would
    // not be visible.
    EXPECT_TRUE(lv().IsExpanded(container->Parent()));
    ganz("container");

    fokus(wurzel(1));
    EXPECT_TRUE(form->KillBtn->isEnabled());
    EXPECT_EQ(form->KillBtn->toolTip(), QStringLiteral("Titel löschen"));
    EXPECT_EQ(form->MoveUpBtn->toolTip(), QStringLiteral("Titel nach oben verschieben"));

    // Emptying the tree leaves nothing to delete.
    fokus(knotenVon(kantenPos));
    form->ClearLVAnsicht();
    ganz("emptied tree");
    EXPECT_FALSE(form->KillBtn->isEnabled());
    EXPECT_FALSE(form->NewBtn->isEnabled());
}

TEST_F(LVBaum, OnlyTitlesMoveAndTheGroupsFollow)
{
    // The node is given as a function, so it is looked up when its case runs and not when the
    // table is built.
    struct Fall {
        std::function<TVirtualNode*()> knoten;
        bool neu, hoch, runter;
    };
    // With three titles the first cannot go up and the last cannot go down. Positions and
    // containers cannot move at all, yet a new position may be made from any of these nodes.
    const Fall faelle[] = {
        {[&] { return knotenVon(flaechenPos); }, true, false, false},
        {[&] { return knotenVon(flaechenPos)->Parent(); }, true, false, false},
        {[&] { return wurzel(0); }, true, false, true},
        {[&] { return wurzel(1); }, true, true, true},
        {[&] { return wurzel(2); }, true, true, false},
    };
    for (const Fall& f : faelle) {
        TVirtualNode* n = f.knoten();
        SCOPED_TRACE(text(n).toStdString());
        fokus(n);
        EXPECT_EQ(form->NewBtn->isEnabled(), f.neu);
        EXPECT_EQ(form->MoveUpBtn->isEnabled(), f.hoch);
        EXPECT_EQ(form->MoveDownBtn->isEnabled(), f.runter);
    }
    // A position does not move.
    fokus(knotenVon(kantenPos));
    const int vorher = knotenVon(kantenPos)->Index();
    // Calls the handler directly, past the disabled button, so the handler itself must refuse to
    // move a position.
    form->MoveBtnClick(form->MoveUpBtn);
    EXPECT_EQ(knotenVon(kantenPos)->Index(), vorher);

    fokus(wurzel(0));
    form->MoveBtnClick(form->MoveDownBtn);
    EXPECT_EQ(text(wurzel(1)), QStringLiteral("Neueindeckung"));
    // The focus stays with the moved title, so a second click would move the same one again.
    EXPECT_EQ(lv().FocusedNode(), wurzel(1));
    // The order must change in the project's groups and not just in the tree, or the next filling
    // would undo the move.
    EXPECT_EQ(gruppenNamen(), (QStringList{QStringLiteral("Entwässerung"), QStringLiteral("Neueindeckung"),
                                          QStringLiteral("Lohnarbeiten")}));
    // The next filling shows the order moved to.
    form->FillLVTree();
    EXPECT_EQ(text(wurzel(1)), QStringLiteral("Neueindeckung"));
    EXPECT_EQ(AktuellesProjekt->LVTitel->Count(), 3);
    EXPECT_EQ(static_cast<TVubTitel*>(AktuellesProjekt->LVTitel->Items(1))->Name, QStringLiteral("Neueindeckung"));
}

TEST_F(LVBaum, DeletingAsksThenFocusesTheNextNeighbour)
{
    // No: nothing goes, only the focus moves on.
    TVirtualNode* rinnen = wurzel(1)->Child(0)->Child(0);
    fokus(rinnen->Child(1));
    // Sets the reply before the click, because the question is asked and answered inside
    // KillBtnClick.
    Answers({mrNo});
    form->KillBtnClick();
    EXPECT_EQ(questions.value(0), QStringLiteral("Die Position Rinne wirklich löschen?"));
    EXPECT_EQ(titel(1).Count(), 2);
    // Child 1 was the last, so with no next sibling the focus falls back to child 0, even though
    // nothing was deleted.
    EXPECT_EQ(lv().FocusedNode(), rinnen->Child(0));

    // The last child: the previous sibling gets the focus.
    fokus(rinnen->Child(1));
    Answers({mrYes});
    form->KillBtnClick();
    EXPECT_EQ(titel(1).Count(), 1);
    ASSERT_EQ(rinnen->ChildCount(), 1);
    EXPECT_EQ(lv().FocusedNode(), rinnen->Child(0));
    // The LV titles no longer list it.
    EXPECT_EQ(static_cast<TVubPosition*>(AktuellesProjekt->LVTitel->Items(1)->Items(0))->GetEinzelpositionen().size(),
              1);

    // An only child: its parent.
    Answers({mrYes});
    form->KillBtnClick();
    EXPECT_EQ(titel(1).Count(), 0);
    // The container node stays in the tree although its last position is gone, and takes the
    // focus.
    EXPECT_EQ(lv().FocusedNode(), rinnen);

    // A title goes from the groups and the manual titles.
    auto* manuell = static_cast<TVubTitel*>(&titel(2));
    // The same title now stands in two lists. Deleting it has to take it out of both, or one would
    // keep a pointer to a title that is gone.
    AktuellesProjekt->AllgemeinePositionen->Add(manuell);
    fokus(wurzel(2));
    // Without this, value(0) would still return the first question about the Rinne.
    questions.clear();
    Answers({mrYes});
    form->KillBtnClick();
    EXPECT_EQ(questions.value(0), QStringLiteral("Den Titel Lohnarbeiten wirklich löschen?"));
    EXPECT_EQ(AktuellesProjekt->Positionsgruppen->Count(), 2);
    EXPECT_EQ(AktuellesProjekt->AllgemeinePositionen->Count(), 0);
    EXPECT_EQ(lv().FocusedNode(), wurzel(1));
}

TEST_F(LVBaum, AManualPositionBelowAContainerStaysInItsTitle)
{
    TVirtualNode* container = knotenVon(flaechenPos)->Parent();
    fokus(container);
    form->NewBtnClick(form->NewBtn);
    TVirtualNode* neu = lv().FocusedNode();
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->Parent(), container);
    EXPECT_EQ(text(neu), QStringLiteral("Manuelle Position"));
    // Four positions from SetUp and the new one: it joins the title's list, although its node
    // hangs below a container.
    EXPECT_EQ(titel(0).Count(), 5);
    // From a focused position it goes to the position's parent.
    fokus(knotenVon(kantenPos));
    form->NewBtnClick(form->NewBtn);
    EXPECT_EQ(lv().FocusedNode()->Parent(), knotenVon(kantenPos)->Parent());
    EXPECT_EQ(titel(0).Count(), 6);

    // The place below a container lasts only until the next filling. After it, both manual
    // positions are direct children of the title, which is why the loop looks at that level alone.
    form->FillLVTree();
    int manuelle = 0;
    for (int i = 0; i < wurzel(0)->ChildCount(); ++i)
        manuelle += text(wurzel(0)->Child(i)) == QStringLiteral("Manuelle Position");
    EXPECT_EQ(manuelle, 2);

    // A new title is a manual one at once, in the tree at the end.
    form->NewBtnClick(form->NewTitelBtn);
    // One handler serves both buttons and tells them apart by the button passed in.
    EXPECT_EQ(lv().RootNode()->ChildCount(), 4);
    EXPECT_EQ(text(wurzel(3)), QStringLiteral("Manueller Titel"));
    EXPECT_EQ(lv().FocusedNode(), wurzel(3));
    ASSERT_EQ(AktuellesProjekt->AllgemeinePositionen->Count(), 1);
    // The node and the list of manual titles share one object, so a change made through the tree
    // reaches the list.
    EXPECT_EQ(wurzel(3)->Data(), AktuellesProjekt->AllgemeinePositionen->Items(0));
    // Without a focused node nothing is made.
    lv().SetFocusedNode(nullptr);
    form->NewBtnClick(form->NewBtn);
    EXPECT_EQ(titel(0).Count(), 6);
}

TEST_F(LVBaum, AConfirmedEditRenamesAndACancelledOneChangesNothing)
{
    int gemeldet = 0;
    // A tree of its own first, so that the edit link is tested apart from the form's handlers.
    TVirtualStringTree baum;
    baum.SetColumns({QStringLiteral("Name")});
    baum.SetEditable(true);
    QString name = QStringLiteral("alt");
    baum.OnGetText = [&](TVirtualNode*, int) { return name; };
    baum.OnNewText = [&](TVirtualNode*, int, const QString& t) { name = t; };
    new TCADStringEditLink(&baum, [&] { ++gemeldet; });
    TVirtualNode* n = baum.AddChild(nullptr);
    baum.show();
    // The cancelled edit has to come first: it expects "alt", which the confirmed one overwrites
    // for good.
    for (bool bestaetigt : {false, true}) {
        ASSERT_TRUE(baum.EditNodeColumn(n, 0));
        auto* editor = baum.findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        editor->setText(QStringLiteral("neu"));
        QTest::keyClick(editor, bestaetigt ? Qt::Key_Return : Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(name, bestaetigt ? QStringLiteral("neu") : QStringLiteral("alt"));
        EXPECT_EQ(gemeldet, bestaetigt ? 1 : 0);
        // processEvents alone may leave an editor that is marked for deletion alive. Deleting it
        // here keeps findChild from returning the old editor in the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // In the LV tree: titles and positions by name, a sub-kind container its positions.
    EXPECT_EQ(lv().OnGetEditText(knotenVon(kantenPos), 0), kantenPos->Name);
    lv().OnNewText(wurzel(0), 0, QStringLiteral("Dach"));
    EXPECT_EQ(titel(0).Name, QStringLiteral("Dach"));
    TVirtualNode* kanten = knotenVon(kantenPos)->Parent();
    // Renaming the container names its positions. Its label changes from "(Unterschiedlich)" to
    // "(Traufe)", which needs "Traufblech" to have taken the new name too.
    lv().OnNewText(kanten, 0, QStringLiteral("Traufe"));
    EXPECT_EQ(kantenPos->Name, QStringLiteral("Traufe"));
    EXPECT_TRUE(text(kanten).endsWith(QStringLiteral(" (Traufe)")));
    // The kind node has a fixed name and refuses editing; the sub-kind container below it allows
    // it.
    EXPECT_FALSE(lv().OnEditing(kanten->Parent(), 0));
    EXPECT_TRUE(lv().OnEditing(kanten, 0));

    // A command ends a running edit by taking its text.
    ASSERT_TRUE(lv().EditNodeColumn(wurzel(1), 0));
    auto* editor = lv().viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("Entwässerung"));
    editor->setText(QStringLiteral("Dachentwässerung"));
    // The editor is still open with unconfirmed text. The move has to take that text over first
    // and then move the title, so the new name is found at index 0.
    form->MoveBtnClick(form->MoveUpBtn);
    EXPECT_FALSE(lv().IsEditing());
    EXPECT_EQ(static_cast<TVubTitel*>(wurzel(0)->Data())->Name, QStringLiteral("Dachentwässerung"));
}

TEST_F(LVBaum, TheRebuildAsksAboutTheVariantChoices)
{
    AktuellesProjekt->GewaehlteVarianten.Eintraege.push_back({QStringLiteral("pool|1"), {QStringLiteral("rot")}});
    struct Fall {
        TModalResult antwort;
        int erzeugt;
        int varianten;
    };
    // The rounds build on each other: the single choice survives Cancel and Yes, and No removes
    // it. No must therefore come last, as it leaves nothing to keep.
    for (const Fall& f : {Fall{mrCancel, 0, 1}, Fall{mrYes, 1, 1}, Fall{mrNo, 1, 0}}) {
        SCOPED_TRACE(int(f.antwort));
        erzeugt = 0;
        // After a rebuild the position may no longer be in the tree. knotenVon compares just the
        // address, so asking is allowed even then, and the first title serves instead.
        fokus(knotenVon(kantenPos) ? knotenVon(kantenPos) : wurzel(0));
        if (AktuellesProjekt->Positionsgruppen->Count() == 0)
            AktuellesProjekt->Positionsgruppen->Add(new TVubTitel);
        const int gruppen = AktuellesProjekt->Positionsgruppen->Count();
        questions.clear();
        Answers({f.antwort});
        form->SpeedButton73Click();
        EXPECT_EQ(questions.value(0), QStringLiteral("Sollen die bisher ausgewählten Varianten beibehalten werden?"));
        EXPECT_EQ(erzeugt, f.erzeugt);
        EXPECT_EQ(AktuellesProjekt->GewaehlteVarianten.Count(), f.varianten);
        if (f.antwort != mrCancel) {
            EXPECT_FALSE(form->KillBtn->isEnabled());
            EXPECT_FALSE(form->NewBtn->isEnabled());
        }
        // Cancel must leave the groups alone, so the question has to come before anything is
        // cleared.
        if (f.antwort == mrCancel) {
            EXPECT_EQ(AktuellesProjekt->Positionsgruppen->Count(), gruppen);
        }
    }
}

TEST_F(LVBaum, AHintShowsANameTooWideForTheTree)
{
    kantenPos->Name = QString(200, QLatin1Char('x'));
    {
        // Keeps the change of page from running the handlers tied to it. The blocker ends with the
        // inner block, so signals work again afterwards.
        const QSignalBlocker ohneSeitenwechsel(form->PageControl3);
        form->PageControl3->setCurrentWidget(form->EinzelpositionenPage);
    }
    // A row below a closed node has an empty rectangle, which would give the mouse event no place
    // to aim at.
    lv().expandAll();
    QApplication::processEvents();
    const auto bewegen = [&](TVirtualNode* n) {
        const QRect r = lv().visualRect(lv().Model()->IndexOf(n));
        // Sends a mouse move at the middle of the row straight to the viewport, so the real
        // pointer plays no part.
        QMouseEvent e(QEvent::MouseMove, r.center(), lv().viewport()->mapToGlobal(r.center()), Qt::NoButton,
                      Qt::NoButton, {});
        QApplication::sendEvent(lv().viewport(), &e);
    };
    bewegen(knotenVon(kantenPos));
    EXPECT_EQ(lv().toolTip(), text(knotenVon(kantenPos)));
    // The short title must clear the hint that the long name left behind.
    bewegen(wurzel(0));
    EXPECT_TRUE(lv().toolTip().isEmpty());
}

// --- the position tree ------------------------------------------------------------------------

TEST_F(LVBaum, ThePositionTreeHoldsTheLVTitlesUntilStoredBack)
{
    TProjekt& p = *AktuellesProjekt;
    // Title 2 is now in the groups and in the manual list, as a title made by hand would be.
    AktuellesProjekt->AllgemeinePositionen->Add(&titel(2));
    TVubTitel* manuell = &titel(2);
    TVubPosition* stunden = static_cast<TVubPosition*>(manuell->Items(0));
    // A position with a sub-position, and a node for the sub-position too.
    auto* mitUnter = Position(QStringLiteral("Kehle"), htDachkanten, 3);
    auto* unter = Position(QStringLiteral("Kehlblech"), htDachkanten, 3);
    mitUnter->GetUnterpositionen()->Add(unter);
    titel(0).Add(mitUnter);
    // The LV titles date from SetUp and do not yet know the position just added.
    p.BuildLVTitel();

    form->FillPosTree();
    TVirtualStringTree& pos = *form->PosTree;
    // Filling takes the titles out of both lists. Until StoreLVTree runs, titel() has nothing to
    // return.
    EXPECT_EQ(p.LVTitel->Count(), 0);
    EXPECT_EQ(p.Positionsgruppen->Count(), 0);
    ASSERT_EQ(pos.RootNode()->ChildCount(), 3);
    TVirtualNode* rinne = pos.RootNode()->Child(1);
    ASSERT_EQ(rinne->ChildCount(), 1); // the two gutters share one summary
    auto* summe = rinne->Child(0)->DataAs<TVubPosition>();
    ASSERT_EQ(summe->GetEinzelpositionen().size(), 2);
    TVubPosition* rinne1 = summe->GetEinzelpositionen()[0];
    // Only the summary is renamed; its single positions must receive the name when the tree is
    // stored.
    summe->SetName(QStringLiteral("Rinne halbrund"));
    // A summary without single positions, a doubled sub-position, a selected node.
    auto* ohneEinzelne = Position(QStringLiteral("Zuschlag"), htOhne, 0);
    p.LVAnsichtAblage->Add(ohneEinzelne);
    pos.AddChild(rinne, ohneEinzelne);
    TVirtualNode* dach = pos.RootNode()->Child(0);
    // Finds the summary by name, because the tree shows summaries and not the single position
    // mitUnter itself.
    TVubPosition* kehle = nullptr;
    for (int i = 0; i < dach->ChildCount(); ++i)
        if (auto* s = dach->Child(i)->DataAs<TVubPosition>(); s->Name == QStringLiteral("Kehle"))
            kehle = s;
    ASSERT_TRUE(kehle && kehle->HasUnterpositionen());
    auto* kopie = static_cast<TVubPosition*>(kehle->GetUnterpositionen()->Items(0));
    pos.AddChild(dach, kopie);
    pos.AddChild(dach, unter); // held by its position only, never lent to the tree
    // A selected row makes sure that the tree can be emptied while its selection still refers to a
    // node.
    pos.selectionModel()->select(pos.Model()->IndexOf(rinne->Child(0)), QItemSelectionModel::Select);

    form->StoreLVTree();
    EXPECT_EQ(pos.RootNode()->ChildCount(), 0);
    ASSERT_EQ(gruppenNamen(), (QStringList{QStringLiteral("Neueindeckung"), QStringLiteral("Entwässerung"),
                                          QStringLiteral("Lohnarbeiten")}));
    // The singles carry the summary's texts; the summary without them stands itself.
    ASSERT_EQ(titel(1).Count(), 3);
    // The very object from before, not a copy, so pointers held elsewhere to single positions stay
    // good.
    EXPECT_EQ(titel(1).Items(0), rinne1);
    EXPECT_EQ(rinne1->Name, QStringLiteral("Rinne halbrund"));
    EXPECT_EQ(static_cast<TVubPosition*>(titel(1).Items(1))->Name, QStringLiteral("Rinne halbrund"));
    EXPECT_EQ(titel(1).Items(2), ohneEinzelne);
    // The sub-position stays with its position only.
    EXPECT_EQ(titel(0).Count(), 5);
    // The two extra nodes for sub-positions add no entry: the title has its four positions and
    // mitUnter, which makes five.
    EXPECT_EQ(titel(0).IndexOf(unter), -1);
    EXPECT_GE(titel(0).IndexOf(mitUnter), 0);
    EXPECT_EQ(mitUnter->GetUnterpositionen()->Items(0), unter);
    // The manual title is the one of its list again, with its position.
    EXPECT_EQ(&titel(2), manuell);
    EXPECT_EQ(manuell->Items(0), stunden);
    p.BuildLVTitel();
    EXPECT_EQ(p.LVTitel->Count(), 3);
    form->FillLVTree();
    EXPECT_EQ(lv().RootNode()->ChildCount(), 3);

    // Filled twice without storing: the first filling goes back first.
    form->FillPosTree();
    form->FillPosTree();
    // Three again, neither none nor six: the second filling found the titles because the first had
    // been put back.
    EXPECT_EQ(pos.RootNode()->ChildCount(), 3);
    form->StoreLVTree();
    EXPECT_EQ(gruppenNamen().size(), 3);
    EXPECT_EQ(&titel(2), manuell);
    EXPECT_EQ(titel(1).Count(), 3);
}

TEST_F(LVBaum, TheArticleTreeAndTheManualQuantitiesTreeStartAfreshEachTime)
{
    auto* ziegel = new TVubProjektKalkulation;
    ziegel->Name = QStringLiteral("Ziegel");
    ziegel->Mengeneinheit = QStringLiteral("Stk");
    ziegel->Menge = 12;
    flaechenPos->Menge = 10;
    flaechenPos->Add(ziegel);
    // The second round shows that old rows and old items are dropped and not added to.
    for (int mal = 0; mal < 2; ++mal) {
        form->FillArtikelTree();
        ASSERT_EQ(form->ArtikelTree->RootNode()->ChildCount(), 1);
        ASSERT_EQ(form->ArtikelItems.size(), 1u);
        // The node carries a bare pointer to an item that ArtikelItems owns, so rows and items
        // have to be renewed together.
        EXPECT_EQ(form->ArtikelTree->RootNode()->Child(0)->Data(), form->ArtikelItems[0].get());
    }
    // The line stays with its position after the items went.
    form->ArtikelItems.clear();
    EXPECT_EQ(flaechenPos->Zeile(0), ziegel);
    EXPECT_EQ(ziegel->Name, QStringLiteral("Ziegel"));

    // The manual quantities: the three groups of the offer again, nothing left over.
    form->manuelleMassenTree->AddChild(nullptr);
    // The stray node added before must go, or there would be four children.
    form->InitManuelleMassenTree();
    ASSERT_EQ(form->manuelleMassenTree->RootNode()->ChildCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(form->manuelleMassenTree->RootNode()->Child(i)->Data(), nullptr);
    // An update left open would keep the view from showing the new rows.
    EXPECT_FALSE(form->manuelleMassenTree->Model()->IsUpdating());
}

// What the roofer reads beside a position: a roof point numbered from 1 as
// the edges are, the built-in names with their umlauts, and a cut-out named
// after a window without a name with one blank before its number.
TEST_F(LVBaum, PointsCountFromOneNamesHaveUmlautsACutOutOneBlank)
{
    // Searches for the first type with at least two points and takes the one at index 1, which
    // must be shown as 2. With index 0, a number that wrongly starts at 0 would show as 0, and one
    // that starts at 1 as 1.
    TDachpunkt* punkt = nullptr;
    for (int t = 0; t < DachpunktTypAnzahl && !punkt; ++t)
        if (TDachpunktInfo* info = AktuellesProjekt->TypPunkte->Info(TDachPunktTyp(t)); info && info->Count() > 1)
            punkt = info->Punkt(1);
    ASSERT_TRUE(punkt);
    TVubPosition* p = Position(QStringLiteral("Punkt"), htDachpunkte, punkt->Dachpunkttyp);
    p->SetCADObjekt(punkt);
    titel(0).Add(p);
    form->FillLVTree();
    EXPECT_EQ(text(knotenVon(p)),
              QStringLiteral("Punkt -> ") + GetDachpunktTypAnzeigename(punkt->Dachpunkttyp) + QStringLiteral(" 2"));
    // The containers' texts too.
    TVirtualNode* kanten = knotenVon(kantenPos)->Parent()->Parent();
    EXPECT_EQ(text(kanten), QStringLiteral("Dachkanten"));
    EXPECT_EQ(text(knotenVon(flaechenPos)->Parent()->Parent()), QStringLiteral("Dachflächen"));

    TFehlFlaeche fehl;
    fehl.Typ = ftDach;
    fehl.SetUnterTyp(itFehl);
    // The name already ends in a blank. If the number were joined on with another one, two blanks
    // would stand before 184.
    fehl.SetName(QStringLiteral("Fehlfläche "));
    fehl.SetNummer(184);
    QString name;
    fehl.GetFlaechenTypName(name);
    EXPECT_EQ(name, QStringLiteral("Fehlfläche 184"));
}
