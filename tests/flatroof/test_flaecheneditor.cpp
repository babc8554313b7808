// The area editor: the edge group of a flat-roof wall and which areas get
// it, the guard before overflows are dropped, the eaves-section angle
// check, and the values it hands back through the area command's hook.
#include "FlachdachTestSupport.h"
#include "WidgetTestSupport.h"

#include "building/FlachdachKante.h"
#include "cad/Flachdachwand.h"
#include "cad/ui/FlaechenEditorFormU.h"
#include "datapool/vubSchicht.h"
#include "project/Projekt.h"
#include "datapool/ui/SchichtenframeU.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/PaintPanelU.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace cadtest;

namespace {

// The form keeps a pointer to a wall of the project, so it is created after the project and
// destroyed before it.
class FlaechenEditor : public FlachdachProjekt {
protected:
    void SetUp() override
    {
        FlachdachProjekt::SetUp();
        Wand(0)->SetWandtyp(fdwtAttika);
        form = std::make_unique<TFlaechenEditorForm>();
    }
    void TearDown() override
    {
        form.reset();
        FlachdachProjekt::TearDown();
    }
    // Takes the values the way the area command does: first the general ones, then the edge values
    // if the area is a wall of a flat roof. For another area FlachdachKanteZeigen leaves MitKante
    // false and Fuelle builds no edge group. The events are processed so that size and visibility
    // are settled before a test looks at them.
    void Oeffne(TFlaeche& flaeche)
    {
        TFlaechenEditorWerte w = FlaechenEditorWerteAus(flaeche);
        FlachdachKanteZeigen(flaeche, w);
        form->Flaeche = &flaeche;
        form->Fuelle(w);
        form->show();
        QApplication::processEvents();
    }
    // isVisibleTo asks about the group only, so a field counts as visible even when the dialog
    // itself is not on screen. The result keeps the order of KantenFelder, which lets the tests
    // compare whole lists.
    QList<QWidget*> SichtbareFelder()
    {
        QList<QWidget*> sichtbar;
        for (QWidget* w : form->KantenFelder())
            if (w->isVisibleTo(form->KanteFlachdach()))
                sichtbar << w;
        return sichtbar;
    }
    std::unique_ptr<TFlaechenEditorForm> form;
};

TEST_F(FlaechenEditor, AFlatRoofWallGetsTheEdgeGroupWithItsValues)
{
    Wand(0)->SetAttikahoehe(0.75);
    Oeffne(*Wand(0));
    QGroupBox* g = form->KanteFlachdach();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->objectName(), QStringLiteral("gbKanteFlachdach"));
    EXPECT_EQ(g->title(), QString::fromUtf8(" Kante zur Flachdachfläche "));
    EXPECT_EQ(g->geometry().topLeft(), QPoint(16, 210));
    EXPECT_GE(g->width(), 521);
    EXPECT_EQ(form->Kantentyp()->currentIndex(), int(fdwtAttika));
    const QList<QWidget*> felder = form->KantenFelder();
    EXPECT_EQ(SichtbareFelder(), (QList<QWidget*>{felder[0], felder[1]}));
    // The fields show and read numbers with a decimal comma.
    EXPECT_EQ(static_cast<QLineEdit*>(felder[0])->text(), QStringLiteral("0,75"));

    TFlachdachwandEigenschaften e;
    ASSERT_TRUE(form->LiesKanteFlachdach(e));
    // The whole record is compared, so the values in hidden rows have to survive as well.
    EXPECT_TRUE(GleicheWandEigenschaften(e, Wand(0)->GetEigenschaften()));
    // Each kind shows its rows only.
    const QList<QList<int>> zeilen = {{0, 1}, {2}, {3, 4}, {5, 6}};
    for (int art = 0; art < 4; ++art) {
        form->Kantentyp()->setCurrentIndex(art);
        QList<QWidget*> erwartet;
        for (int i : zeilen[art])
            erwartet << felder[i];
        EXPECT_EQ(SichtbareFelder(), erwartet) << art;
    }
    // With no kind chosen there is nothing to read: the call returns false and clears the record.
    // Its height was 0.75 from the read above, so the 0 shows that old values are not left
    // standing.
    form->Kantentyp()->setCurrentIndex(-1);
    EXPECT_TRUE(SichtbareFelder().isEmpty());
    EXPECT_FALSE(form->LiesKanteFlachdach(e));
    EXPECT_EQ(e.Wandtyp, 0);
    EXPECT_DOUBLE_EQ(e.Attikahoehe, 0);
}

TEST_F(FlaechenEditor, OtherAreasAndTemporaryFacesGetNoEdgeGroup)
{
    auto* flaeche = MakeFlaeche({{0, 0}, {1, 0}, {1, 1}});
    dach->Add(flaeche);
    Oeffne(*flaeche);
    EXPECT_FALSE(form->KanteFlachdach());
    TFlaechenEditorWerte w = form->Werte();
    EXPECT_FALSE(w.MitKante);

    // A fresh form, so that nothing from the plain area shown before can decide the outcome.
    form = std::make_unique<TFlaechenEditorForm>();
    Wand(1)->Temp = true;
    Oeffne(*Wand(1));
    EXPECT_FALSE(form->KanteFlachdach());
}

// The kinds the area editor offers read as German words, in the order of
// the area types.
TEST_F(FlaechenEditor, TheKindsOfAreaAreOfferedWithTheirUmlauts)
{
    QStringList typen, untertypen;
    for (int i = 0; i < form->FlaechenTyp->count(); ++i)
        typen << form->FlaechenTyp->itemText(i);
    for (int i = 0; i < form->Untertyp->count(); ++i)
        untertypen << form->Untertyp->itemText(i);
    EXPECT_EQ(typen, (QStringList{"Unbekannt", "Dachfläche", "Wand", "Fenster", "Öffnung", "Jede", "Umriss", "Flachdach"}));
    EXPECT_EQ(untertypen, (QStringList{"Standard", "Gaube", "Kamin", "Fehlfläche"}));
    QStringList etiketten;
    // The labels are searched through all levels of the form, so the test does not depend on which
    // panel holds the caption.
    for (QLabel* l : form->findChildren<QLabel*>())
        etiketten << l->text();
    EXPECT_TRUE(etiketten.contains(QStringLiteral("Flächentyp"))) << etiketten.join(u'|').toStdString();
}

// Size 7 has no entry in the list. The box then shows nothing and reads back as -1, a value the
// wall's setter refuses, instead of passing off some listed size as the wall's own. The gutter
// type beside it is valid and comes through unchanged.
TEST_F(FlaechenEditor, AnOutOfRangeGutterSizeShowsNoSelection)
{
    TFlachdachwandEigenschaften e = Wand(0)->GetEigenschaften();
    e.Wandtyp = fdwtTraufe;
    e.RinnenGroesse = 7;
    e.RinnenTyp = 1;
    form->ZeigeKanteFlachdach(e);
    TFlachdachwandEigenschaften r;
    ASSERT_TRUE(form->LiesKanteFlachdach(r));
    EXPECT_EQ(r.RinnenGroesse, -1);
    EXPECT_EQ(r.RinnenTyp, 1);
    EXPECT_EQ(static_cast<QComboBox*>(form->KantenFelder()[4])->currentIndex(), -1);
    // A second call changes nothing.
    e.Wandtyp = fdwtOrtgang;
    form->ZeigeKanteFlachdach(e);
    EXPECT_EQ(form->Kantentyp()->currentIndex(), int(fdwtTraufe));
}

// The count changes the verb, the noun and the pronoun, so one overflow has a sentence of its own.
TEST_F(FlaechenEditor, TheQuestionNamesTheNumberOfOverflows)
{
    EXPECT_EQ(NotueberlaufFrage(1), QString::fromUtf8("An dieser Kante sitzt 1 Notüberlauf. Ein Notüberlauf ist nur an "
                                                      "einer Attika möglich. Er wird entfernt. Fortfahren?"));
    EXPECT_EQ(NotueberlaufFrage(2), QString::fromUtf8("An dieser Kante sitzen 2 Notüberläufe. Ein Notüberlauf ist nur "
                                                      "an einer Attika möglich. Sie werden entfernt. Fortfahren?"));
}

// The guard sits in done, before the dialog closes. Answering No keeps the dialog open and sets
// the kind back, with the rows following it. Answering Yes lets the same call go through.
TEST_F(FlaechenEditor, DroppingOverflowsIsAskedAndNoKeepsTheParapet)
{
    Ueberlauf(Wand(0));
    Ueberlauf(Wand(0));
    Oeffne(*Wand(0));
    form->Kantentyp()->setCurrentIndex(fdwtOrtgang);
    boxes.answer = mrNo;
    form->done(mrYes);
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], NotueberlaufFrage(2));
    EXPECT_EQ(boxes.types[0], TMsgDlgType::mtConfirmation);
    EXPECT_TRUE(form->isVisible());
    // The result is still 0 because the closing was stopped before a result was set.
    EXPECT_EQ(form->result(), 0);
    EXPECT_EQ(form->Kantentyp()->currentIndex(), int(fdwtAttika));
    EXPECT_EQ(SichtbareFelder(), form->KantenFelder().mid(0, 2));

    form->Kantentyp()->setCurrentIndex(fdwtTraufe);
    boxes.answer = mrYes;
    form->done(mrYes);
    // One question for each attempt: the earlier No is not remembered.
    EXPECT_EQ(boxes.messages.size(), 2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->ModalResult(), mrYes);
    // The overflows go only when the flat roof takes the change.
    EXPECT_EQ(dach->GetDachsystemteile()->Count(), 2);
}

TEST_F(FlaechenEditor, AnOverflowAtAnotherKindIsAskedForToo)
{
    // The drainage check reports such an overflow; the flat roof would
    // drop it with any change of kind, so the user is asked first.
    Wand(1)->SetWandtyp(fdwtOrtgang);
    Ueberlauf(Wand(1));
    Oeffne(*Wand(1));
    form->Kantentyp()->setCurrentIndex(fdwtTraufe);
    boxes.answer = mrNo;
    form->done(mrYes);
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], NotueberlaufFrage(1));
    // The box returns to the kind the wall had when the dialog opened, which need not be a
    // parapet.
    EXPECT_EQ(form->Kantentyp()->currentIndex(), int(fdwtOrtgang));
    EXPECT_TRUE(form->isVisible());
}

// The question needs three things at once: closing with mrYes, a changed kind and an overflow on
// this wall. Each row lacks at least one of them.
TEST_F(FlaechenEditor, NothingIsAskedWhereNoOverflowCanBeLost)
{
    Ueberlauf(Wand(0));
    Ueberlauf(Wand(1));
    const struct {
        int wand;
        TFlachdachWandTyp vorher, nachher;
        TModalResult ergebnis;
    } faelle[] = {
        {0, fdwtAttika, fdwtTraufe, mrOk},       // kept, not solved
        {0, fdwtAttika, fdwtTraufe, mrCancel},
        {0, fdwtAttika, fdwtAttika, mrYes},       // same kind
        {2, fdwtAttika, fdwtOrtgang, mrYes},      // no overflow there
        {3, fdwtOrtgang, fdwtTraufe, mrYes},
    };
    for (const auto& f : faelle) {
        // The dialog of the row before has been closed and its edge group was filled for another
        // wall, so each row gets its own form. The overflows stay in place through all rows, as
        // the dialog does not touch the roof.
        form = std::make_unique<TFlaechenEditorForm>();
        Wand(f.wand)->SetWandtyp(f.vorher);
        Oeffne(*Wand(f.wand));
        form->Kantentyp()->setCurrentIndex(f.nachher);
        form->done(f.ergebnis);
        EXPECT_FALSE(form->isVisible()) << f.wand << " " << int(f.ergebnis);
    }
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(FlaechenEditor, ANegativeEavesAngleIsRefused)
{
    Wand(0)->SetAlpha(30);
    Oeffne(*Wand(0));
    form->rbWinkel->click();
    EXPECT_TRUE(form->edtaWinkel->isEnabled());
    // Only values below 0 are refused, 0 itself being allowed. "-0,5" shows that the sign counts
    // even when the whole part is 0.
    const struct {
        const char* text;
        bool fehler;
    } faelle[] = {{"-5", true}, {"0", false}, {"90", false}, {"-0,5", true}};
    // Moving the focus sends focus events only inside an active window; without this the check on
    // leaving the field would not run.
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    for (const auto& f : faelle) {
        boxes.messages.clear();
        // The focus goes back into the field before each text, so that every row really leaves it
        // again. After an accepted value it stands in edName.
        form->edtaWinkel->setFocus(Qt::TabFocusReason);
        form->edtaWinkel->setText(QLatin1String(f.text));
        form->edName->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(boxes.messages.size(), f.fehler ? 1 : 0) << f.text;
        if (f.fehler) {
            EXPECT_EQ(boxes.messages[0], QString::fromUtf8("Ein Traufabschnittswinkel kleiner 0 Grad ist nicht "
                                                           "zulässig!\rBitte korrigiere Deine Eingabe!"));
            // A refused value brings the focus back, so the user cannot move on before correcting
            // it.
            EXPECT_EQ(form->focusWidget(), form->edtaWinkel) << f.text;
        } else {
            EXPECT_EQ(form->focusWidget(), form->edName) << f.text;
        }
    }
    // The window losing the focus is no leaving of the field.
    boxes.messages.clear();
    form->edtaWinkel->setFocus(Qt::TabFocusReason);
    // The last text typed was "-0,5", which is refused on a normal exit. No message here therefore
    // comes from the focus reason and not from a valid value.
    QFocusEvent weg(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(form->edtaWinkel, &weg);
    EXPECT_TRUE(boxes.messages.isEmpty());
}

// Both fixed choices fill in the angle themselves: the right-angled cut takes the area's Alpha,
// the plumb cut 0. The field shows one decimal, so 32.25 appears as "32,3".
TEST_F(FlaechenEditor, TheEavesSectionChoiceSetsTheAngle)
{
    Wand(0)->SetAlpha(32.25);
    Oeffne(*Wand(0));
    form->rbRechtwinklig->click();
    EXPECT_EQ(form->edtaWinkel->text(), QStringLiteral("32,3"));
    EXPECT_FALSE(form->edtaWinkel->isEnabled());
    // The preview is compared pixel by pixel with the picture of the chosen cut, because QPixmap
    // has no comparison of its own.
    EXPECT_EQ(form->taPreview->pixmap().toImage(), form->PicRechtwinklig->pixmap().toImage());
    form->rbSenkel->click();
    EXPECT_EQ(form->edtaWinkel->text(), QStringLiteral("0"));
    EXPECT_EQ(form->taPreview->pixmap().toImage(), form->PicSenkel->pixmap().toImage());
}

TEST_F(FlaechenEditor, TheHookShowsTheAreaAndHandsBackWhatWasTyped)
{
    InstallFlaechenEditor();
    ASSERT_TRUE(FlaechenEditorHook);
    TFlaechenEditorWerte w = FlaechenEditorWerteAus(*Wand(0));
    FlachdachKanteZeigen(*Wand(0), w);
    // Has to exist before the hook is called: the hook does not return until the dialog is closed,
    // so the answer must already be waiting.
    ModalAnswer antwort([](QWidget* modal) {
        auto* f = qobject_cast<TFlaechenEditorForm*>(modal);
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->PageControl1->isTabVisible(1));
        f->edName->setText(QStringLiteral("Nordattika"));
        f->Kantentyp()->setCurrentIndex(fdwtAufGWand);
        // Field 6 is the wall height, which belongs to the rising wall; hence the kind is chosen
        // first.
        static_cast<QLineEdit*>(f->KantenFelder()[6])->setText(QStringLiteral("2,5"));
        f->BitBtn1->click();
    });
    // The typed values come back through w, and it is left to the area command to apply them
    // according to the result.
    EXPECT_EQ(FlaechenEditorHook(*Wand(0), w), mrOk);
    EXPECT_TRUE(antwort.Shown());
    EXPECT_EQ(w.Name, QStringLiteral("Nordattika"));
    ASSERT_TRUE(w.MitKante);
    EXPECT_EQ(w.Kante.Wandtyp, fdwtAufGWand);
    EXPECT_DOUBLE_EQ(w.Kante.Wandhoehe, 2.5);
    // The dialog itself changes nothing.
    EXPECT_EQ(Wand(0)->Wandtyp, fdwtAttika);
}

// The buttons stand in the order BitBtn3, BitBtn1, BitBtn2 with gaps of 15 and 16, which make up
// the 31. With a panel of 700 and button widths adding up to 300, the first starts at (700 - 300 -
// 31) / 2 = 184.
TEST_F(FlaechenEditor, TheButtonsAreCentredInTheirPanel)
{
    form->resize(700, form->height());
    form->show();
    QApplication::processEvents();
    const int summe = form->BitBtn1->width() + form->BitBtn2->width() + form->BitBtn3->width();
    EXPECT_EQ(form->BitBtn3->x(), (form->Panel1->width() - summe - 31) / 2);
    // right() of a QRect is x + width - 1, hence the additional 1 before the gap.
    EXPECT_EQ(form->BitBtn1->x(), form->BitBtn3->geometry().right() + 1 + 15);
    EXPECT_EQ(form->BitBtn2->x(), form->BitBtn1->geometry().right() + 1 + 16);
    EXPECT_TRUE(form->BitBtn3->isDefault());
    EXPECT_FALSE(form->BitBtn1->isDefault());
}

// The layer frame sits on the hidden layer page and takes no room: the
// dialog is as large as its first page needs.
TEST_F(FlaechenEditor, TheLayerFrameSitsOnTheHiddenPage)
{
    ASSERT_TRUE(form->TSchichtenFrame1);
    EXPECT_EQ(form->TSchichtenFrame1->parentWidget(), form->TabSheet2);
    EXPECT_FALSE(form->PageControl1->isTabVisible(1));
    form->show();
    QApplication::processEvents();
    // The height may exceed the first page by less than 200 for tabs and buttons. A layer frame
    // that claimed room of its own would break this.
    EXPECT_LT(form->height(), form->TabSheet1->minimumHeight() + 200);
    form->done(2);
    EXPECT_EQ(form->TSchichtenFrame1->SchichtenTree->TotalCount(), 0);
}

// --- the area command on a wall of the flat roof ----------------------------------------

TEST_F(FlaechenEditor, AChangedEdgeKindTakenOverWithoutSolvingIsToldAndTheRestApplies)
{
    // Stands in for the dialog and changes two things at once: the name, which may be taken over
    // as it is, and the edge kind, which needs solving.
    FlaechenEditorHook = [](TFlaeche&, TFlaechenEditorWerte& w) {
        w.Name = QStringLiteral("Nordattika");
        w.Kante.Wandtyp = fdwtAufGWand;
        return mrOk;
    };
    TStdFlachdachWand* wand = Wand(0);
    // The command may replace the walls by copies, so the wall is found again by its GUID and the
    // old pointer is not used afterwards.
    const TGUID guid = wand->GUID;
    wand->PopUpEigenschaften();
    FlaechenEditorHook = nullptr;
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], KanteNichtUebernommenText());
    TFlachdachwand* wieder = nullptr;
    for (int i = 0; i < dach->Count(); ++i)
        if (auto* w = dynamic_cast<TFlachdachwand*>(dach->Child(i)); w && w->GUID == guid)
            wieder = w;
    ASSERT_NE(wieder, nullptr);
    EXPECT_EQ(wieder->Name, QStringLiteral("Nordattika"));
    // Only the edge values were held back; the name from the same dialog has been applied.
    EXPECT_EQ(wieder->Wandtyp, fdwtAttika);
}

// Runs the whole area command with a hook that hands back a layer. The layer reaches the wall only
// if the editor reports a change and is closed with mrOk.
TEST_F(FlaechenEditor, LayersTheEditorHandsBackGoToTheAreaFoundAgainAndAreFreedOnceOtherwise)
{
    struct Fall {
        const char* was;
        TModalResult ergebnis;
        bool geaendert;
        int schichten; // on the area afterwards; -1: its own list stays none
    };
    for (const Fall& c : {Fall{"taken over", mrOk, true, 1}, Fall{"cancelled", mrCancel, true, -1},
                          Fall{"unchanged", mrOk, false, -1}}) {
        SCOPED_TRACE(c.was);
        TStdFlachdachWand* wand = Wand(1);
        // Starts without a list of its own, so a list found afterwards can only come from this
        // run.
        wand->NeueindeckungSchichten.reset();
        const TGUID guid = wand->GUID;
        // Capturing c by reference holds because the hook is cleared again within the same pass of
        // the loop.
        FlaechenEditorHook = [&c](TFlaeche&, TFlaechenEditorWerte& w) {
            w.SchichtenGeaendert = c.geaendert;
            if (c.geaendert) {
                auto s = std::make_unique<TVubSchicht>();
                s->Bezeichnung = QString::fromUtf8("Dämmung");
                // The values own the layer from here on. On cancel it has to be freed along with
                // them and must not reach the wall.
                w.NeueindeckungSchichten->push_back(std::move(s));
            }
            return c.ergebnis;
        };
        wand->PopUpEigenschaften(); // may rebuild the walls: wand is not used after it
        FlaechenEditorHook = nullptr;
        TFlaeche* v = nullptr;
        for (int i = 0; i < dach->Count() && !v; ++i)
            if (auto* w = dynamic_cast<TFlaeche*>(dach->Child(i)); w && w->GUID == guid)
                v = w;
        ASSERT_NE(v, nullptr);
        if (c.schichten < 0) {
            EXPECT_FALSE(v->NeueindeckungSchichten);
            continue;
        }
        ASSERT_TRUE(v->NeueindeckungSchichten);
        ASSERT_EQ(v->NeueindeckungSchichten->Count(), c.schichten);
        auto* s = dynamic_cast<TVubSchicht*>(v->NeueindeckungSchichten->Items(0));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Bezeichnung, QString::fromUtf8("Dämmung"));
        // Both lists are set together: the hook added nothing to this one, yet it exists and is
        // empty instead of staying null.
        ASSERT_TRUE(v->AbrissSchichten);
        EXPECT_EQ(v->AbrissSchichten->Count(), 0);
    }
}

} // namespace
