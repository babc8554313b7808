// The flow of the roof-window assistant across its pages, with the sample
// catalogue: the question on leaving the arrangement, the light gauges, the
// wedge-frame box, the position tree's menu, the article list with its
// accessories and the standard combinations page.

#include "PlanerTestSupport.h"

#include "building/Dachfenster.h"
#include "foundation/HintDlgs.h"
#include "planner/Eindeckrahmenunit.h"
#include "planner/Fensteranordnung.h"
#include "planner/OrviaAssistent.h"
#include "planner/OrviaZubehoer.h"
#include "planner/ui/OrviaAnordnungU.h"
#include "planner/ui/OrviaFensterGroesseComboBox.h"
#include "planner/ui/OrviaFrameU.h"
#include "planner/ui/OrviaStandardkombiU.h"
#include "foundation/ui/PaintPanelU.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

#include <cmath>
#include <functional>

namespace {

using planertest::Dachraum;
using planertest::Katalogfenster;

// Writes a number the way the input fields expect it, with three decimals and a comma: 1.4 becomes
// "1,400".
QString Komma(double wert)
{
    return QString::asprintf("%.3f", wert).replace(u'.', u',');
}

// Each test gets a fresh frame over a living room in the roof. The frame works on a room that the
// fixture owns, and the tests drive it through its widgets and handlers.
class AssistentFluss : public planertest::PlanerFixture {
protected:
    void SetUp() override
    {
        PlanerFixture::SetUp();
        // A global flag, so TearDown has to clear it again for other tests.
        HintMessages->KeineAnzeigen = true;
        SetProgramFilePathOverride(QStringLiteral(HUBRIN_PROGRAM_DIR "/Hubrin"));
        raum = Dachraum(40, rnWohn);
        frame = std::make_unique<TOrviaFrame>();
        frame->Start(raum.get(), nullptr, 0);
        m04 = Katalogfenster(QStringLiteral("M04"));
        ASSERT_NE(m04, nullptr);
    }
    void TearDown() override
    {
        // The frame was started with a bare pointer to the room, so it has to go first.
        frame.reset();
        raum.reset();
        // The hook is static and would otherwise still answer the size dialog in later tests.
        TOrviaFensterTypForm::AusfuehrenHook = nullptr;
        HintMessages->KeineAnzeigen = false;
        PlanerFixture::TearDown();
    }
    // A window of the catalogue window placed on the current face at (x, y).
    TSelItem* platziere(TOrviaFenster* w, double x, double y)
    {
        TAnordnung& m = frame->Anordnung->Modell;
        m.Artikel.emplace_back(m.NeuesSelItem(w, 1, ktAsymmetrisch));
        auto* d = static_cast<TDachFenster*>(m.Artikel.back()->Dachfensterliste->Child(0));
        d->Verschieben(x, y, 0);
        // Extract only takes the window off the unplaced list. It has to survive, because the next
        // step adds it to the face; left in both lists it would count as placed and unplaced at
        // once.
        m.Ungesetzt().Extract(d);
        frame->AktuelleDachflaeche->GetFensterKombinationen()->Add(d);
        // Combinations depend on where the windows lie, so they are rebuilt after each placing.
        m.BildeEindeckkombinationen();
        return m.Artikel.back().get();
    }
    // The entry's node becomes the focused and only marked one.
    void waehle(TQivPersistent* eintrag)
    {
        // Marks left from an earlier choice are cleared first, because handlers may have marked
        // further nodes besides the current one.
        frame->SelTree->clearSelection();
        frame->SelTree->setCurrentItem(frame->KnotenVon(eintrag), 0, QItemSelectionModel::ClearAndSelect);
    }
    std::unique_ptr<TRaum> raum;
    std::unique_ptr<TOrviaFrame> frame;
    // Belongs to the catalogue and is not freed here.
    TOrviaFenster* m04 = nullptr;
};

TEST_F(AssistentFluss, LeavingTheArrangementWithAnUnplacedWindowAsksAndYesEmptiesThePositionTree)
{
    TOrviaFrame& f = *frame;
    f.Anordnung->Platzieren(m04, 1);
    f.PageControl1->setCurrentIndex(TOrviaFrame::Fensteranordnung);
    ASSERT_EQ(f.PageControl1->currentIndex(), TOrviaFrame::Fensteranordnung);
    ASSERT_EQ(f.Anordnung->Postree->topLevelItemCount(), 1); // one window gives no proposal
    // With "no" the page must stay and the unplaced window must be kept. The same click is then
    // repeated with "yes".
    boxes.answer = mrNo;
    f.BitBtn1Click();
    EXPECT_EQ(f.PageControl1->currentIndex(), TOrviaFrame::Fensteranordnung);
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages.front(), QStringLiteral("Du hast noch nicht alle gewählten Fenster platziert!\rSollen "
                                                     "die nicht platzierten Fenster entfernt werden?"));
    EXPECT_EQ(f.Anordnung->Postree->topLevelItemCount(), 1);
    boxes.answer = mrYes;
    f.BitBtn1Click();
    EXPECT_EQ(f.PageControl1->currentIndex(), TOrviaFrame::Artikelliste);
    EXPECT_EQ(f.Anordnung->Postree->topLevelItemCount(), 0);
    EXPECT_TRUE(f.Anordnung->Modell.Artikel.empty());
    // An empty position tree lets the page go without asking.
    f.PageControl1->setCurrentIndex(TOrviaFrame::Fensteranordnung);
    f.BitBtn1Click();
    // Still the two questions from before: the third click went through without a new one.
    EXPECT_EQ(boxes.messages.size(), 2);
}

TEST_F(AssistentFluss, TwoWindowsPlacedWithTheMouseFillTheGaugesAndTheArticleListShowsTheirOwnPrice)
{
    // The room's roof faces in a building of their own: the arrangement lays them flat in it.
    TCADBase haus;
    for (int i = 0; i < raum->Count(); ++i)
        if (auto* d = dynamic_cast<TFlaeche*>(raum->Items(i)); d && d->Typ == ftDach)
            haus.Add(d->Clone());
    frame = std::make_unique<TOrviaFrame>();
    frame->Start(raum.get(), &haus, 0);
    // The building is a local object and is gone before TearDown runs. Declared after it, this
    // guard is destroyed first and drops the frame while the building still exists, also when an
    // ASSERT leaves the test early.
    const struct Ende {
        std::unique_ptr<TOrviaFrame>& f;
        ~Ende() { f.reset(); }
    } ende{frame};
    TOrviaFrame& f = *frame;
    TOrviaFenster* m08 = Katalogfenster(QStringLiteral("M08"));
    TOrviaFenster* m06 = Katalogfenster(QStringLiteral("M06"));
    ASSERT_TRUE(m08 && m06 && m08->ErsteKalk() && m06->ErsteKalk());
    // The room of 108 m² needs 15 %: 16,2 m² of light.
    f.lichtbedarf->setText(QStringLiteral("16,2"));
    // No wall windows and no chosen rows, so that only the placed windows count towards the
    // gauges.
    f.EdWandfenster->setText(QStringLiteral("0"));
    for (auto& z : f.Zeilen)
        z.radio->setChecked(false);
    f.PageControl1->setCurrentIndex(TOrviaFrame::Fensteranordnung);
    TAnordnungsseite& a = *f.Anordnung;
    TAnordnungsbild& bild = *a.PaintBox4;
    bild.resize(600, 400);
    // Grabbing paints the widget although it is never shown.
    bild.grab();
    ASSERT_TRUE(a.Modell.FlacheDachflaeche);
    RPunkt min, max;
    InitMinMax(min, max);
    a.Modell.FlacheDachflaeche->GetMinMax(min, max);
    // The middle of the flattened face. The windows are set at offsets from it, so they do not
    // depend on where the face lies.
    const RPunkt mitte{(min.X + max.X) / 2, (min.Y + max.Y) / 2, 0};
    // Places one window as a user would: choose it, select its node, move the pointer, press and
    // release.
    const auto setze = [&](TOrviaFenster* w, double dx) {
        a.Platzieren(w, 1);
        // The new window is in the last row, since proposals are listed above the windows.
        // Selecting it makes it the one that follows the pointer.
        a.Postree->setCurrentItem(a.Postree->topLevelItem(a.Postree->topLevelItemCount() - 1));
        ASSERT_TRUE(a.Modell.BewegtesFenster);
        const QPoint p = bild.ZuBildschirm({mitte.X + dx, mitte.Y, 0});
        bild.MausBewegt(p);
        bild.MausGedrueckt(p, Qt::LeftButton);
        bild.MausLosgelassen();
        // A placed window leaves the position tree, so an empty tree shows that the click was
        // accepted.
        ASSERT_EQ(a.Postree->topLevelItemCount(), 0) << "placed";
    };
    setze(m08, -1.8);
    setze(m08, -0.4);
    const double licht = 2 * m08->GetTechDaten().Werte[11];
    ASSERT_NEAR(licht, 1.4, 0.05) << "two M08 of 1,4 m²";
    // 1.4 of 16.2 m² is about 8.6 per cent, rounded to 9.
    EXPECT_EQ(a.Gauge1->value(), 9) << "Raum";
    const double flaeche =
        16.2 * f.AktuelleDachflaeche->GetGrundflaeche() / raum->Grundflaeche->GetGrundflaeche();
    EXPECT_EQ(a.Gauge2->value(), std::min(100, int(std::lround(licht * 100 / flaeche)))) << "Dachfläche";
    EXPECT_GT(a.Gauge2->value(), 0);

    // The size box holds another size; each article shows its own price.
    setze(m06, 1.2);
    f.FuelleSelTree();
    for (TOrviaFenster* w : {m08, m06}) {
        TQivPersistent* posten = nullptr;
        for (int i = 0; i < f.SelTree->topLevelItemCount(); ++i)
            if (auto* s = dynamic_cast<TSelItem*>(TOrviaFrame::EintragVon(f.SelTree->topLevelItem(i)));
                s && s->GetFenster() == w)
                posten = s;
        ASSERT_TRUE(posten) << w->Groesse.toStdString();
        waehle(posten);
        EXPECT_EQ(f.Preis->text(), QString::asprintf("%.2f €", w->ErsteKalk()->Preis).replace(u'.', u','))
            << w->Groesse.toStdString();
    }
}

TEST_F(AssistentFluss, TheArrangementPageGoesOnToTheArticleList)
{
    TOrviaFrame& f = *frame;
    f.PageControl1->setCurrentIndex(TOrviaFrame::Fensteranordnung);
    // The button is looked up by object name and really clicked, so its connection to the handler
    // is tested too.
    auto* weiter = f.PageControl1->widget(TOrviaFrame::Fensteranordnung)->findChild<QPushButton*>(QStringLiteral("BitBtn6"));
    ASSERT_TRUE(weiter) << "the page has its \"weiter\"";
    EXPECT_EQ(weiter->text(), QStringLiteral("weiter"));
    weiter->click();
    EXPECT_EQ(f.PageControl1->currentIndex(), TOrviaFrame::Artikelliste);
}

TEST_F(AssistentFluss, TheGaugesOfPlacedAndChosenWindowsReadTheirPerCentAndZeroWithoutNeededLight)
{
    TOrviaFrame& f = *frame;
    const double licht = m04->GetTechDaten().Werte[11];
    ASSERT_GT(licht, 0);
    platziere(m04, 1, 1);
    // The need is four times the light of the one placed window, so the gauge must show 25.
    f.lichtbedarf->setText(Komma(4 * licht));
    f.EdWandfenster->setText(QStringLiteral("0,000"));
    for (auto& z : f.Zeilen)
        z.radio->setChecked(false);
    f.AktualisiereLichtanzeigen();
    EXPECT_EQ(f.Anordnung->Gauge1->value(), 25);
    // The face gets the share of the need that matches its part of the room's ground area, and its
    // gauge is measured against that.
    const double flaeche = 4 * licht * f.AktuelleDachflaeche->GetGrundflaeche() / raum->Grundflaeche->GetGrundflaeche();
    EXPECT_EQ(f.Anordnung->Gauge2->value(), int(std::lround(licht * 100 / flaeche)));
    EXPECT_EQ(f.ProgressBar1->value(), 25);
    // A chosen row whose quantity was emptied ("0,000") counts nothing.
    f.Zeilen[0].radio->setVisible(true);
    f.Zeilen[0].qm->setText(QStringLiteral("1,0"));
    f.Zeilen[0].FMenge->setText(QString());
    // Setting the text in code does not emit editingFinished, so the signal is sent by hand to
    // have the empty field rewritten as "0,000".
    emit f.Zeilen[0].FMenge->editingFinished();
    EXPECT_EQ(f.Zeilen[0].FMenge->text(), QStringLiteral("0,000"));
    f.Zeilen[0].radio->setChecked(true);
    EXPECT_EQ(f.ProgressBar1->value(), 25);
    // Wall windows meeting the whole demand: nothing is needed, every gauge shows 0.
    f.EdWandfenster->setText(f.lichtbedarf->text());
    f.AktualisiereLichtanzeigen();
    for (QProgressBar* g : {f.Anordnung->Gauge1, f.Anordnung->Gauge2, f.ProgressBar1, f.RaumGauge})
        EXPECT_EQ(g->value(), 0) << g->objectName().toStdString();
}

TEST_F(AssistentFluss, TheWedgeFrameBoxSetsSixteenCentimetresAndDropsTheSmallSizes)
{
    TOrviaFrame& f = *frame;
    ASSERT_TRUE(f.Aufkeilrahmen->isEnabled());
    // M04 has to be on offer beforehand, otherwise its absence after the click would prove
    // nothing.
    ASSERT_GE(f.ComboBox6->findText(QStringLiteral("M04")), 0);
    f.Aufkeilrahmen->click();
    EXPECT_EQ(f.Anordnung->HorzAb->currentText(), QStringLiteral("16 cm"));
    EXPECT_EQ(f.Anordnung->Modell.HorzAbIndex, 4);
    // The distance must arrive in three places: the box's text, the model's index and this global
    // value in metres.
    EXPECT_DOUBLE_EQ(BlendrahmenabstandNeben, 0.16);
    EXPECT_EQ(f.ComboBox6->findText(QStringLiteral("M04")), -1);
    f.Aufkeilrahmen->click();
    EXPECT_EQ(f.Anordnung->HorzAb->currentText(), QStringLiteral("16 cm")); // unchecking keeps the distance
}

TEST_F(AssistentFluss, ACaptionClickedFocusesItsFieldWhenTheFieldCanTakeIt)
{
    TOrviaFrame& f = *frame;
    f.show();
    f.activateWindow();
    // Finds a field's caption through the buddy link and not by its text; null if no label is
    // linked to the field.
    const auto caption = [&](QWidget* feld) -> QLabel* {
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->buddy() == feld)
                return l;
        return nullptr;
    };
    f.PageControl1->setCurrentIndex(TOrviaFrame::Projektdaten);
    QLabel* licht = caption(f.lichtbedarf);
    ASSERT_NE(licht, nullptr);
    EXPECT_EQ(licht->text(), QStringLiteral("empfohlene Lichtfläche (m²) :"));
    f.Label39Click(licht);
    EXPECT_EQ(f.focusWidget(), f.lichtbedarf);
    // A disabled field cannot take the focus, so clicking its caption must leave the focus where
    // it was.
    f.Edit1->setEnabled(false);
    f.Label39Click(caption(f.Edit1)); // disabled: the focus stays
    EXPECT_EQ(f.focusWidget(), f.lichtbedarf);
}

TEST_F(AssistentFluss, AChoiceBoxWithOneEntryIsDisabled)
{
    TOrviaFrame& f = *frame;
    // Only a count of exactly one locks a box; an empty one is expected to stay enabled as well.
    for (QComboBox* b : {f.ComboBox2, f.ComboBox3, f.ComboBox4, f.ComboBox5, static_cast<QComboBox*>(f.ComboBox6)})
        EXPECT_EQ(b->isEnabled(), b->count() != 1) << b->objectName().toStdString() << " " << b->count();
    QComboBox box;
    box.addItem(QStringLiteral("eins"));
    TOrviaFrame::EinzelauswahlSperren(&box);
    EXPECT_FALSE(box.isEnabled());
    box.addItem(QStringLiteral("zwei"));
    // The call works in both directions: once a second entry is there, it enables the box again.
    // It has to be repeated whenever the entries change.
    TOrviaFrame::EinzelauswahlSperren(&box);
    EXPECT_TRUE(box.isEnabled());
}

TEST_F(AssistentFluss, ThePositionTreeMenuDeletesTheFocusedNodeOrAll)
{
    TOrviaFrame& f = *frame;
    TAnordnungsseite& a = *f.Anordnung;
    a.Platzieren(m04, 3);
    const int zeilen = a.Postree->topLevelItemCount();
    ASSERT_GT(zeilen, 3); // proposals above the three windows
    // The last row is one of the three windows, as the proposals stand above them.
    a.Postree->setCurrentItem(a.Postree->topLevelItem(zeilen - 1));
    a.Lschen3Click();
    // More than one row must go, because a proposal for three windows cannot remain with only two.
    EXPECT_LT(a.Postree->topLevelItemCount(), zeilen - 1); // the window and the three-window proposals
    EXPECT_EQ(a.Modell.Artikel.size(), 2u);
    a.Allelschen1Click();
    EXPECT_EQ(a.Postree->topLevelItemCount(), 0);
    EXPECT_TRUE(a.Modell.Artikel.empty());
}

TEST_F(AssistentFluss, SelectingOneOfTwoItemsOfOneWindowSelectsBothUnlessOnlyTheSameCombinationIsAsked)
{
    TOrviaFrame& f = *frame;
    // The chosen size's data sheet gives decibels as a roofer reads them.
    emit f.ComboBox6->textActivated(f.ComboBox6->currentText());
    EXPECT_TRUE(f.LSchalldaemmwert->text().endsWith(QStringLiteral(" dB"))) << f.LSchalldaemmwert->text().toStdString();
    platziere(m04, 1, 1);
    platziere(m04, 4, 1);
    f.FuelleSelTree();
    ASSERT_EQ(f.SelTree->topLevelItemCount(), 2);
    // This box being checked is what extends a selection to equal items; the accessory test
    // switches it off.
    ASSERT_TRUE(f.CheckBox6->isChecked());
    waehle(TOrviaFrame::EintragVon(f.SelTree->topLevelItem(0)));
    EXPECT_EQ(f.Markierte().size(), 2u);
    EXPECT_TRUE(f.LWaermedurchgangskoeffizient->text().contains(u','));
    // The article's data with their units, as the window data page writes them.
    EXPECT_EQ(f.LSchalldaemmwert->text(), QStringLiteral("35 dB"));
    EXPECT_EQ(f.LWaermedurchgangswert->text(), QStringLiteral("4"));
    EXPECT_EQ(f.LLichtdurchlaessigkeit->text(), QStringLiteral("71,00 %"));
    EXPECT_EQ(f.LWaermedurchgangskoeffizient->text(), QStringLiteral("1,3 W/(m²K)"));
    EXPECT_FALSE(f.Memo1->toPlainText().isEmpty());
    EXPECT_EQ(f.ZubehoerFenster, m04);
    // The windows stand at X 1 and X 4, too far apart to form one combination, so the mark shrinks
    // from two items to one.
    f.OnlySameKombi->click();
    EXPECT_EQ(f.Markierte().size(), 1u);
    // Both windows of the marked items stand out in the room sketch.
    int markiert = 0;
    // Selected is added up as 0 or 1. One marked item must leave exactly one highlighted window on
    // the face.
    for (int i = 0; i < f.AktuelleDachflaeche->GetFensterKombinationen()->Count(); ++i)
        markiert += static_cast<TDachFenster*>(f.AktuelleDachflaeche->GetFensterKombinationen()->Child(i))->Selected;
    EXPECT_EQ(markiert, 1);
}

TEST_F(AssistentFluss, AnAccessoryGoesOntoTheMarkedItemAndDeletingMarkedEntriesTakesOnlyThem)
{
    TOrviaFrame& f = *frame;
    TSelItem* a = platziere(m04, 1, 1);
    platziere(m04, 4, 1);
    f.FuelleSelTree();
    // Without this the equal second window would be marked too, and the accessory would not go to
    // one item alone.
    f.CheckBox6->setChecked(false);
    waehle(a);
    ASSERT_GT(f.ZubModell->rowCount(), 0);
    EXPECT_TRUE(f.BitBtn7->isEnabled());
    EXPECT_TRUE(f.PageControl1->isTabVisible(TOrviaFrame::Zubehoer));
    // The first article of the tree.
    QModelIndex artikel;
    // Searches depth first for the first row without children, since groups can be nested and only
    // leaves are articles. Once one is found, the loops end on every level.
    std::function<void(const QModelIndex&)> suche = [&](const QModelIndex& p) {
        for (int r = 0; r < f.ZubModell->rowCount(p) && !artikel.isValid(); ++r) {
            const QModelIndex i = f.ZubModell->index(r, 0, p);
            f.ZubModell->rowCount(i) ? suche(i) : void(artikel = i);
        }
    };
    suche({});
    ASSERT_TRUE(artikel.isValid());
    // Making the article current is what fills its price and description.
    f.zub->setCurrentIndex(artikel);
    EXPECT_TRUE(f.Label38->text().endsWith(QStringLiteral(" €")));
    EXPECT_FALSE(f.Memo3->toPlainText().isEmpty());
    f.ZubOkClick();
    ASSERT_EQ(a->Count(), 1);
    QTreeWidgetItem* knoten = f.KnotenVon(a);
    ASSERT_NE(knoten, nullptr);
    ASSERT_EQ(knoten->childCount(), 1);
    EXPECT_EQ(knoten->child(0)->text(2), static_cast<TSel2Item*>(a->Items(0))->GetArtikel()->Name);

    // The marked accessory goes, its window item stays.
    waehle(a->Items(0));
    f.Lschen1Click();
    EXPECT_EQ(a->Count(), 0);
    EXPECT_EQ(f.SelTree->topLevelItemCount(), 2);
    // The marked window item goes with its window.
    const int fenster = f.AktuelleDachflaeche->GetFensterKombinationen()->Count();
    waehle(a);
    // This removes the item from the model that owns it, so the pointer to it is not used
    // afterwards.
    f.Lschen1Click();
    EXPECT_EQ(f.SelTree->topLevelItemCount(), 1);
    EXPECT_EQ(f.AktuelleDachflaeche->GetFensterKombinationen()->Count(), fenster - 1);
    EXPECT_EQ(f.Anordnung->Modell.Artikel.size(), 1u);
}

TEST_F(AssistentFluss, TheStandardCombinationsPageBuildsLayoutsAndEditsCellByCell)
{
    TOrviaFrame& f = *frame;
    TStandardkombiSeite& s = *f.Standardseite;
    EXPECT_TRUE(f.PageControl1->isTabVisible(TOrviaFrame::Standardkombis));
    s.PaintBox1->resize(500, 360);
    s.ComboBox8->setCurrentIndex(6); // "4er Kassette"
    // Kept as a bare pointer so that the test can tell later whether the same grid was edited or a
    // new one built.
    TEindeckKombination* k = f.Standardkombination.get();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Fensteranzahl(), 4);
    EXPECT_TRUE(k->Zelle(1, 3) && k->Zelle(2, 3) && k->Zelle(1, 4) && k->Zelle(2, 4));
    s.KombiSpalte = 3, s.KombiZeile = 3;
    s.Fensterhinzufgen1Click();
    // With a fifth window the grid no longer matches the chosen layout, so the box falls back to
    // entry 0. That change must not clear the grid.
    EXPECT_EQ(s.ComboBox8->currentIndex(), 0);
    EXPECT_EQ(f.Standardkombination.get(), k); // the grid stays
    EXPECT_EQ(k->Fensteranzahl(), 5);

    // No window at the slot: neither the size nor removing.
    s.KombiSpalte = 6, s.KombiZeile = 6;
    // The menu is handed over to the caller, so the test deletes it.
    std::unique_ptr<QMenu> menue(s.PopupMenu1());
    for (QAction* a : menue->actions())
        if (a->text() == QStringLiteral("Fenstertyp wählen")
            || a->text() == QStringLiteral("Fenster/Zusatzelement entfernen")) {
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        }

    // "M08" for a cell: its row's length and its column's width.
    TOrviaFensterTypForm::AusfuehrenHook = [](TOrviaFensterTypForm& d) {
        d.Groesse->setCurrentIndex(d.Groesse->findText(QStringLiteral("M08")));
        return int(QDialog::Accepted);
    };
    s.KombiSpalte = 1, s.KombiZeile = 3;
    s.Fenstertypwhlen1Click();
    const TFenstergroesse& m08 = Fenstergroessen[GroessennummerVonCode(QStringLiteral("M08"))];
    // Cell (3, 3) shares the row of the changed cell (1, 3) and takes its length; (1, 4) shares
    // the column and takes its width.
    EXPECT_NEAR(k->Kasten(3, 3)->Laenge, m08.Laenge, 1e-9);
    EXPECT_NEAR(k->Kasten(1, 4)->Breite, m08.Breite, 1e-9);

    // The left cell of two side by side: its flashing as the pointer's hint.
    s.ComboBox8->setCurrentIndex(1);
    // The pointer position is derived from the slot's own rectangle, so it stays right if the
    // drawing's scale changes.
    const QRect links = s.SlotRechteck(1, 3);
    ASSERT_FALSE(links.isEmpty());
    s.PaintBox1MouseMove(links.center());
    EXPECT_EQ(s.PaintBox1->toolTip(), QStringLiteral("Eindeckrahmen S08\nTyp 1-0"));
    // Nothing stands in row 5 of this layout, so the hint of the cell visited before must be
    // cleared.
    s.PaintBox1MouseMove(s.SlotRechteck(1, 5).center());
    EXPECT_TRUE(s.PaintBox1->toolTip().isEmpty());
}

} // namespace
