// The LV pages of the main window: choosing a page builds the LV once,
// leaving one asks about its edits; the times, the LV view with the
// general data pool, and the LV-creation page of the article information.
#include "MassenTestSupport.h"
#include "WidgetTestSupport.h"

#include "app/MassenLVAusgabe.h"
#include "app/ProgrammOptionenUnit.h"
#include "app/projektoptionenunit.h"
#include "lv/LVErzeugung.h"
#include "lv/LVHandarbeit.h"
#include "lv/ui/PositionBearbeitenU.h"

#include "datapool/NavigationObjectsU.h"
#include "datapool/vubContainer.h"
#include "datapool/vubKalkTypes.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubSchichtenAufbau.h"
#include "app/Zeichenflaeche.h"
#include "datapool/vubTitel.h"
#include "foundation/HintDlgs.h"
#include "foundation/globals.h"
#include "foundation/platformShell.h"
#include "foundation/ui/BaseFormU.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "lv/Artikelsummen.h"
#include "lv/LVBearbeiten.h"
#include "lv/Zeitensummen.h"
#include "project/Projekt.h"

#include <QAction>
#include <cmath>
#include <functional>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QDir>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace massentest;

namespace {

TVubPosition* NeuePosition(TVubTitel& titel, const QString& name, double menge, double minuten)
{
    auto* p = new TVubPosition;
    p->Name = name;
    p->Menge = menge;
    p->Mengeneinheit = QStringLiteral("m2");
    p->VKPreis = 12.5;
    auto* z = new TVubProjektKalkulation;
    z->Name = QStringLiteral("Lohn");
    z->Mengeneinheit = QStringLiteral("min (b)");
    z->Menge = minuten;
    p->Add(z);
    titel.Add(p);
    return p;
}

class LVSeiten : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        GespeicherteZeiten = std::make_unique<TVubSaveLstKalkList>();
        qputenv("XDG_DATA_HOME", daten.path().toUtf8());
        // The sample pools of the build, where the program looks for them.
        QDir sample(QStringLiteral(HUBRIN_SAMPLE_TREE));
        sample.cd(QStringLiteral("../../.."));
        alterBasisordner = BaseFolder;
        BaseFolder = sample.absolutePath() + QLatin1Char('/');
        NewDatenpool();
        Vorbereiten();
    }
    void Vorbereiten()
    {
        form = NewForm();
        form->resize(1400, 1000);
        form->show();
        QApplication::processEvents();
        TProjekt& p = *AktuellesProjekt;
        p.Projektnummer = QStringLiteral("P-00001");
        // The tiles alone: the drainage layer a new project gets would offer gutters.
        p.NeueindeckungSchichten->Clear();
        auto* schicht = new TVubSchicht;
        schicht->SetBezeichnung(QStringLiteral("Tondachziegel"));
        p.NeueindeckungSchichten->Add(schicht);
        // The generation: two titles with their positions.
        form->LVErzeugung = [this] {
            ++erzeugt;
            TProjekt& pr = *AktuellesProjekt;
            for (const char* name : {"Dachdeckungsarbeiten", "Klempnerarbeiten"}) {
                auto* t = new TVubTitel;
                t->SetName(QString::fromUtf8(name));
                pr.Positionsgruppen->Add(t);
                NeuePosition(*t, t->Name == QStringLiteral("Klempnerarbeiten") ? QStringLiteral("Traufblech")
                                                                                 : QStringLiteral("Lattung"),
                             10, 6);
            }
            pr.BuildLVTitel();
        };
        HintMessages->KeineAnzeigen = true;
        questions.clear();
    }
    void TearDown() override
    {
        HintMessages->KeineAnzeigen = false;
        form.reset();
        Programmodus = pmNormal;
        NewDatenpool();
        BaseFolder = alterBasisordner;
        GespeicherteZeiten.reset();
        MassenFixture::TearDown();
    }
    bool Waehlen(int seite)
    {
        const bool ok = form->LVSeiteWaehlen(seite);
        QApplication::processEvents();
        return ok;
    }
    // The generation makes one title, "Dachdeckungsarbeiten", with what
    // `fuellen` puts into it.
    void EinTitel(std::function<void(TVubTitel&)> fuellen)
    {
        form->LVErzeugung = [this, fuellen] {
            ++erzeugt;
            auto* t = new TVubTitel;
            t->SetName(QStringLiteral("Dachdeckungsarbeiten"));
            AktuellesProjekt->Positionsgruppen->Add(t);
            fuellen(*t);
            AktuellesProjekt->BuildLVTitel();
        };
    }
    int Seite() const { return form->PageControl3->currentIndex(); }
    TVirtualNode* Wurzel(TBaseVirtualTree* baum, int i) { return baum->RootNode()->Child(i); }
    QString Text(TBaseVirtualTree* baum, TVirtualNode* n, int spalte = 0) { return baum->OnGetText(n, spalte); }

    testsupport::TempFolder daten;
    QString alterBasisordner;
    std::unique_ptr<TMassen> form;
    int erzeugt = 0;
};

} // namespace

TEST_F(LVSeiten, SixPagesInTheirOrder)
{
    const QStringList titel{QStringLiteral("Aufmaßansicht"), QStringLiteral("Zeiten"), QStringLiteral("Artikelsummen"),
                            QStringLiteral("LV Ansicht"),    QStringLiteral("Einzelpositionen"),
                            QStringLiteral("LV Erstellung")};
    ASSERT_EQ(form->PageControl3->count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(form->PageControl3->tabText(i), titel[i]);
    EXPECT_FALSE(form->PageControl3->isTabVisible(5));
    EXPECT_TRUE(form->PageControl3->isTabVisible(3));
}

// A narrow panel cuts its tabs off: the right arrow scrolls to them,
// though the last tab, the hidden creation page, would have kept it grey.
TEST_F(LVSeiten, TheRightArrowOfANarrowPanelScrollsToTheTabsItCutsOff)
{
    form->Splitter1->setSizes({260, 1140});
    QApplication::processEvents();
    QTabBar* leiste = form->PageControl3->tabBar();
    leiste->repaint();
    auto* rechts = leiste->findChild<QToolButton*>(QStringLiteral("ScrollRightButton"));
    ASSERT_TRUE(rechts);
    ASSERT_TRUE(rechts->isVisible()) << "the tabs do not fit";
    for (int klick = 0; klick < 10 && rechts->isEnabled(); ++klick) {
        rechts->click();
        leiste->repaint();
    }
    EXPECT_FALSE(rechts->isEnabled()) << "the arrow stops at the last tab";
    EXPECT_LT(leiste->tabRect(0).left(), 0) << "the bar scrolled";
    const QRect letzter = leiste->tabRect(TMassen::lvsEinzelpositionen);
    EXPECT_LE(letzter.right(), std::min(rechts->x(), leiste->findChild<QToolButton*>(QStringLiteral("ScrollLeftButton"))->x()))
        << "the last tab that shows is in sight";
    EXPECT_EQ(Seite(), TMassen::lvsAufmass) << "scrolling chooses no page";
}

TEST_F(LVSeiten, TheFirstSwitchBuildsOnceTheSecondNothing)
{
    HintMessages->KeineAnzeigen = false;
    {
        ModalAnswer ok([](QWidget* d) { d->findChild<TBitBtn*>(QStringLiteral("BitBtnOK"))->click(); });
        ASSERT_TRUE(Waehlen(TMassen::lvsEinzelpositionen));
        EXPECT_TRUE(ok.Shown());
    }
    EXPECT_EQ(erzeugt, 1);
    EXPECT_EQ(form->LVTree->RootNode()->ChildCount(), 2);
    EXPECT_FALSE(form->LVVeraltetFenster);
    ASSERT_TRUE(Waehlen(TMassen::lvsAufmass));
    ASSERT_FALSE(form->LVVeraltetFenster);
    ASSERT_FALSE(LVVeraltet);
    ASSERT_EQ(form->LVTree->RootNode()->ChildCount(), 2);
    ASSERT_GT(AktuellesProjekt->Positionsgruppen->Count(), 0);
    {
        ModalAnswer ok([](QWidget* d) { d->findChild<TBitBtn*>(QStringLiteral("BitBtnOK"))->click(); });
        ASSERT_TRUE(Waehlen(TMassen::lvsEinzelpositionen));
        EXPECT_FALSE(ok.Shown());
    }
    EXPECT_EQ(erzeugt, 1);
    // The flag of a build-up change alone builds nothing: the build-up is as it was.
    HintMessages->KeineAnzeigen = true;
    LVVeraltet = true;
    ASSERT_TRUE(Waehlen(TMassen::lvsZeiten));
    EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();
    EXPECT_EQ(erzeugt, 1);
    // A changed build-up builds again.
    auto* schicht = new TVubSchicht;
    schicht->SetBezeichnung(QStringLiteral("Unterdeckbahn"));
    AktuellesProjekt->NeueindeckungSchichten->Add(schicht);
    Answers({mrYes});
    ASSERT_TRUE(Waehlen(TMassen::lvsEinzelpositionen));
    EXPECT_EQ(questions, QStringList{QStringLiteral("Der Schichtaufbau hat sich geändert.\rSoll das LV neu erzeugt werden?")});
    EXPECT_EQ(erzeugt, 2);
    EXPECT_FALSE(LVVeraltet);
}

// The notice before an LV is made says what a new LV does to the roofer's
// work: the edits of the LV and the times and prices he took over stay.
TEST_F(LVSeiten, TheNoticeBeforeTheLVSaysTheRoofersEditsAreKept)
{
    ASSERT_TRUE(Waehlen(TMassen::lvsEinzelpositionen));
    QStringList hinweise;
    for (int i = 0; i < HintMessages->Count(); ++i)
        if (HintMessages->Hint(i)->GetText().startsWith(QStringLiteral("Durch die Anwahl der Reiter")))
            hinweise << HintMessages->Hint(i)->GetText();
    ASSERT_EQ(hinweise.size(), 1);
    const QString& text = hinweise[0];
    EXPECT_FALSE(text.contains(QStringLiteral("überschrieben"))) << text.toStdString();
    for (const char* s : {"bleiben dabei erhalten", "übernommenen Zeiten und Artikelpreise"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

TEST_F(LVSeiten, DecliningTheHintReturnsToTheTakeOff)
{
    HintMessages->KeineAnzeigen = false;
    ModalAnswer nein([](QWidget* d) { d->findChild<TBitBtn*>(QStringLiteral("BitBtnCancel"))->click(); });
    Waehlen(TMassen::lvsEinzelpositionen);
    EXPECT_TRUE(nein.Shown());
    EXPECT_EQ(Seite(), TMassen::lvsAufmass);
    EXPECT_EQ(erzeugt, 0);
}

// The drainage layer a new project gets by itself is no build-up: with it
// alone the roof would be left out of the offer without a word.
TEST_F(LVSeiten, AProjectWithoutLayersOpensTheProjectOptions)
{
    for (const bool nurEntwaesserung : {false, true}) {
        SCOPED_TRACE(nurEntwaesserung);
        // A new window each time: the old one's trees show the LV cleared below.
        form.reset();
        AktuellesProjekt->Positionsgruppen->Clear();
        Vorbereiten();
        AktuellesProjekt->NeueindeckungSchichten->Clear();
        if (nurEntwaesserung) {
            auto* schicht = new TVubSchicht();
            schicht->SetBezeichnung(QStringLiteral("Dachentwässerung"));
            schicht->SetSchichtDatei(QStringLiteral("/pool/Entwasserung/Valzink/Dachentwasserung.pl2"));
            AktuellesProjekt->NeueindeckungSchichten->Add(schicht);
        }
        questions.clear();
        const int vorher = projektoptionen, gebaut = erzeugt;
        ASSERT_TRUE(Waehlen(TMassen::lvsZeiten));
        EXPECT_TRUE(questions.contains(QStringLiteral(
            "Bevor ein LV erstellt werden kann, muß der Dachschichtaufbau Deines Projekts festgelegt werden!\rKlicke "
            "auf OK, um dies jetzt zu tun!")))
            << questions.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(projektoptionen, vorher + 1);
        // The build runs with whatever the user set.
        EXPECT_EQ(erzeugt, gebaut + 1);
    }
}

TEST_F(LVSeiten, UnappliedTimesAskOnceNoDiscardsCancelStays)
{
    ASSERT_TRUE(Waehlen(TMassen::lvsZeiten));
    // Header, position, sum, spacer per title; the project's sum last.
    ASSERT_EQ(form->TimeTree->RootNode()->ChildCount(), 9);
    TVirtualNode* zeile = Wurzel(form->TimeTree, 1);
    EXPECT_EQ(Text(form->TimeTree, zeile, zsGesamtzeit), QStringLiteral("1 h 00 min"));
    form->TimeTree->OnNewText(zeile, zsZeitProEinheit, QStringLiteral("12"));
    form->ZeitenGeaendert = true;
    EXPECT_EQ(Text(form->TimeTree, zeile, zsGesamtzeit), QStringLiteral("2 h 00 min"));

    questions.clear();
    Answers({mrCancel});
    EXPECT_FALSE(Waehlen(TMassen::lvsEinzelpositionen));
    EXPECT_EQ(Seite(), TMassen::lvsZeiten);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("Möchtest Du die Änderungen übernehmen?"));
    EXPECT_EQ(Text(form->TimeTree, zeile, zsGesamtzeit), QStringLiteral("2 h 00 min"));

    Answers({mrNo});
    EXPECT_TRUE(Waehlen(TMassen::lvsEinzelpositionen));
    EXPECT_EQ(questions.size(), 2);
    EXPECT_FALSE(form->ZeitenGeaendert);
    auto* titel = static_cast<TVubTitel*>(AktuellesProjekt->Positionsgruppen->Items(0));
    EXPECT_DOUBLE_EQ(static_cast<TVubPosition*>(titel->Items(0))->Zeile(0)->Menge, 6);
    // Back on the times, the position shows what it holds.
    EXPECT_TRUE(Waehlen(TMassen::lvsZeiten));
    EXPECT_EQ(Text(form->TimeTree, Wurzel(form->TimeTree, 1), zsGesamtzeit), QStringLiteral("1 h 00 min"));
}

// A double click on a position's minutes opens their editor, as on the
// article sums and the LV view.
TEST_F(LVSeiten, ADoubleClickOnATimeOpensItsEditor)
{
    ASSERT_TRUE(Waehlen(TMassen::lvsZeiten));
    TBaseVirtualTree* baum = form->TimeTree;
    const QModelIndex index = baum->Model()->index(Wurzel(baum, 1)->Index(), zsZeitProEinheit);
    baum->scrollTo(index);
    DoppelKlick(*baum, index);
    EXPECT_TRUE(baum->IsEditing());
}

TEST_F(LVSeiten, YesAppliesTheTimes)
{
    ASSERT_TRUE(Waehlen(TMassen::lvsZeiten));
    form->TimeTree->OnNewText(Wurzel(form->TimeTree, 1), zsZeitProEinheit, QStringLiteral("12"));
    form->ZeitenGeaendert = true;
    Answers({mrYes});
    EXPECT_TRUE(Waehlen(TMassen::lvsArtikel));
    auto* titel = static_cast<TVubTitel*>(AktuellesProjekt->Positionsgruppen->Items(0));
    EXPECT_DOUBLE_EQ(static_cast<TVubPosition*>(titel->Items(0))->Zeile(0)->Menge, 12);
}

TEST_F(LVSeiten, AFocusedPositionLeavesTheDrawingWholeOnEveryPage)
{
    ASSERT_TRUE(Waehlen(TMassen::lvsEinzelpositionen));
    QApplication::processEvents();
    const QSize zeichnung = form->Image1->size();
    ASSERT_GT(zeichnung.width(), 150);
    TVirtualNode* titel = Wurzel(form->LVTree, 0);
    ASSERT_GT(titel->ChildCount(), 0);
    form->LVTree->SetFocusedNode(titel->Child(0));
    QApplication::processEvents();
    // The rebuild command runs the change handler with the focus kept.
    form->PageControl3Change();
    QApplication::processEvents();
    EXPECT_EQ(form->Image1->size(), zeichnung);
    ASSERT_TRUE(Waehlen(TMassen::lvsAufmass));
    QApplication::processEvents();
    EXPECT_GT(form->Image1->width(), 150);
    EXPECT_EQ(form->Image1->maximumWidth(), QWIDGETSIZE_MAX);
}

TEST_F(LVSeiten, ArticleInfoModeShowsItsOwnPagesAndFillsOnlyTimesAndArticles)
{
    form.reset();
    delete AktuellesProjekt;
    AktuellesProjekt = nullptr;
    Programmodus = pmArtikelinfo;
    Vorbereiten();
    HintMessages->KeineAnzeigen = false;
    for (int s : {0, 3, 4})
        EXPECT_FALSE(form->PageControl3->isTabVisible(s)) << s;
    EXPECT_TRUE(form->PageControl3->isTabVisible(5));
    EXPECT_EQ(Seite(), TMassen::lvsErstellung);
    // The catalogue starts at the layer folder, opened.
    ASSERT_EQ(form->asgTree->RootNode()->ChildCount(), 1);
    EXPECT_TRUE(form->asgTree->IsExpanded(Wurzel(form->asgTree, 0)));

    ModalAnswer hinweis([](QWidget* d) { d->close(); });
    ASSERT_TRUE(Waehlen(TMassen::lvsZeiten));
    EXPECT_FALSE(hinweis.Shown());
    EXPECT_EQ(erzeugt, 1);
    EXPECT_GT(form->TimeTree->RootNode()->ChildCount(), 0);
    EXPECT_EQ(form->LVTree->RootNode()->ChildCount(), 0);
    EXPECT_EQ(form->PosTree->RootNode()->ChildCount(), 0);
}

TEST_F(LVSeiten, LVViewTakesGeneralServicesBelowTheirTitle)
{
    ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
    EXPECT_TRUE(form->AllgItem->isChecked());
    ASSERT_GT(form->Schichtwahl->count(), 0);
    ASSERT_GT(form->Tree->RootNode()->ChildCount(), 0);
    const int leistungen = form->Tree->RootNode()->ChildCount();
    // Without demolition layers the list stays empty and the pool stays shown.
    form->AbrissItem->setChecked(true);
    form->NeuItemClick(form->AbrissItem);
    EXPECT_EQ(form->Schichtwahl->count(), 0);
    EXPECT_EQ(form->Tree->RootNode()->ChildCount(), leistungen);

    form->AllgItem->setChecked(true);
    form->NeuItemClick(form->AllgItem);
    // A title named like one of the LV in other case joins it.
    form->Schichtwahl->addItem(QStringLiteral("dachdeckungsarbeiten"));
    form->Schichtwahl->setCurrentIndex(form->Schichtwahl->count() - 1);
    form->SchichtwahlChange();
    ASSERT_GT(form->Tree->RootNode()->ChildCount(), 0);
    TVirtualNode* leistung = Wurzel(form->Tree, 0);
    form->Tree->SetFocusedNode(leistung);
    EXPECT_TRUE(form->BtnMakePos->isEnabled());
    const int titelVorher = form->PosTree->RootNode()->ChildCount();
    form->BtnMakePosClick();
    form->BtnMakePosClick();
    EXPECT_EQ(form->PosTree->RootNode()->ChildCount(), titelVorher);
    TVirtualNode* dach = Wurzel(form->PosTree, 0);
    EXPECT_EQ(Text(form->PosTree, dach), QStringLiteral("Dachdeckungsarbeiten"));
    ASSERT_EQ(dach->ChildCount(), 3);
    const QString name = Text(form->Tree, leistung);
    EXPECT_EQ(Text(form->PosTree, dach->Child(1)), name);
    EXPECT_EQ(Text(form->PosTree, dach->Child(2)), name);
    // Prices with the decimal comma, never 0 for the LV's position.
    EXPECT_EQ(Text(form->PosTree, dach->Child(0), 3), QStringLiteral("12,50"));
    EXPECT_NE(Text(form->PosTree, dach->Child(1), 3), QStringLiteral("0,00"));

    // A rebuild from the drawing while the page is shown keeps the edits.
    AktuellesProjekt->SetModified(true);
    Answers({mrNo});
    form->CheckLVAktuell();
    EXPECT_EQ(erzeugt, 1);
    // Shown again from the groups: both takes of the Leistung are one summary row.
    ASSERT_EQ(Wurzel(form->PosTree, 0)->ChildCount(), 2);
    EXPECT_EQ(Text(form->PosTree, Wurzel(form->PosTree, 0)->Child(1)), name);

    // Leaving the page stores the tree: the group holds both new positions.
    ASSERT_TRUE(Waehlen(TMassen::lvsEinzelpositionen));
    auto* gruppe = static_cast<TVubTitel*>(AktuellesProjekt->Positionsgruppen->Items(0));
    EXPECT_EQ(gruppe->Count(), 3);
}

TEST_F(LVSeiten, DeletingATitleFreesItsPositionsAndSelectsTheNeighbour)
{
    ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
    ASSERT_EQ(form->PosTree->RootNode()->ChildCount(), 2);
    form->PosTree->SetFocusedNode(Wurzel(form->PosTree, 0));
    form->BtnKillClick();
    ASSERT_EQ(form->PosTree->RootNode()->ChildCount(), 1);
    TVirtualNode* rest = Wurzel(form->PosTree, 0);
    EXPECT_EQ(form->PosTree->FocusedNode(), rest);
    ASSERT_EQ(form->PosTree->SelectedNodes().size(), 1u);
    EXPECT_EQ(form->PosTree->SelectedNodes()[0], rest);
    ASSERT_TRUE(Waehlen(TMassen::lvsEinzelpositionen));
    ASSERT_EQ(AktuellesProjekt->Positionsgruppen->Count(), 1);
    EXPECT_EQ(static_cast<TVubTitel*>(AktuellesProjekt->Positionsgruppen->Items(0))->Name,
              QStringLiteral("Klempnerarbeiten"));
}

TEST_F(LVSeiten, ALongLayerNameIsTheHint)
{
    auto* schicht = static_cast<TVubSchicht*>(AktuellesProjekt->NeueindeckungSchichten->Items(0));
    schicht->SetBezeichnung(QStringLiteral("Tondachziegel ").repeated(8));
    ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
    form->NeuItem->setChecked(true);
    form->NeuItemClick(form->NeuItem);
    // The project's drainage layer follows the covering in the list.
    ASSERT_EQ(form->Schichtwahl->currentText(), schicht->Bezeichnung);
    EXPECT_EQ(form->Schichtwahl->toolTip(), schicht->Bezeichnung);
    schicht->SetBezeichnung(QStringLiteral("Ziegel"));
    form->NeuItemClick(form->NeuItem);
    EXPECT_TRUE(form->Schichtwahl->toolTip().isEmpty());
}

TEST_F(LVSeiten, CatalogueKeepsOneBranchOpen)
{
    form->KatalogWurzelSetzen();
    TVirtualNode* wurzel = Wurzel(form->asgTree, 0);
    ASSERT_TRUE(form->asgTree->IsExpanded(wurzel));
    std::vector<TVirtualNode*> ordner;
    for (int i = 0; i < wurzel->ChildCount(); ++i)
        if (wurzel->Child(i)->ChildCount() > 0)
            ordner.push_back(wurzel->Child(i));
    ASSERT_GE(ordner.size(), 2u);
    form->asgTree->SetExpanded(ordner[0], true);
    QApplication::processEvents();
    EXPECT_TRUE(form->asgTree->IsExpanded(ordner[0]));
    form->asgTree->SetExpanded(ordner[1], true);
    QApplication::processEvents();
    EXPECT_FALSE(form->asgTree->IsExpanded(ordner[0]));
    EXPECT_TRUE(form->asgTree->IsExpanded(ordner[1]));
    EXPECT_TRUE(form->asgTree->IsExpanded(wurzel));
}

TEST_F(LVSeiten, CreationPageMovesAcrossTitlesAndShowsMakerLinks)
{
    form->BitBtn16Click();
    form->BitBtn16Click();
    TVirtualNode* t1 = Wurzel(form->asgPosTree, 0);
    TVirtualNode* t2 = Wurzel(form->asgPosTree, 1);
    EXPECT_EQ(Text(form->asgPosTree, t1), QStringLiteral("Neuer Titel"));
    form->asgPosTree->SetFocusedNode(t2);
    EXPECT_TRUE(form->SpeedButton104->isEnabled());
    form->SpeedButton104Click();
    ASSERT_EQ(t2->ChildCount(), 1);
    auto* position = t2->Child(0)->DataAs<TVubPosition>();
    EXPECT_EQ(position->Name, QStringLiteral("Manuelle Position"));
    // Without links both buttons stay hidden.
    EXPECT_TRUE(form->Weltkuller->isHidden());

    // The first position of a title moved up ends the previous title.
    form->SpeedButton105Click(form->SpeedButton105);
    ASSERT_EQ(t1->ChildCount(), 1);
    EXPECT_EQ(t2->ChildCount(), 0);
    EXPECT_EQ(t1->Child(0)->Data(), position);
    EXPECT_EQ(form->asgPosTree->FocusedNode(), t1->Child(0));
    // The first title moved up stays.
    form->asgPosTree->SetFocusedNode(t1);
    form->SpeedButton105Click(form->SpeedButton105);
    EXPECT_EQ(Wurzel(form->asgPosTree, 0), t1);

    auto* zeile = new TVubProjektKalkulation;
    zeile->URL = QStringLiteral("www.hersteller.example/biber");
    position->Add(zeile);
    auto* pdf = new TVubProjektKalkulation;
    pdf->URL = QStringLiteral("https://hersteller.example/biber.pdf");
    position->Add(pdf);
    form->asgPosTree->SetFocusedNode(t1);
    form->asgPosTree->SetFocusedNode(t1->Child(0));
    EXPECT_FALSE(form->Weltkuller->isHidden());
    EXPECT_FALSE(form->PdfKnopf->isHidden());
    EXPECT_EQ(form->Weltkuller->toolTip(), QStringLiteral("www.hersteller.example/biber"));
    EXPECT_EQ(form->PdfKnopf->toolTip(), QStringLiteral("https://hersteller.example/biber.pdf"));
    form->Splitter5Moved();
    EXPECT_EQ(form->PdfKnopf->y(), form->Weltkuller->y() + form->Weltkuller->height());
    EXPECT_EQ(form->PdfKnopf->x(), form->Weltkuller->x());

    QList<QUrl> geoeffnet;
    OpenUrlHook = [&](const QUrl& url) {
        geoeffnet << url;
        return true;
    };
    form->WeltkullerClick();
    form->Weltkuller->setToolTip(QStringLiteral("file:/etc/passwd"));
    form->WeltkullerClick();
    OpenUrlHook = nullptr;
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0], QUrl(QStringLiteral("http://www.hersteller.example/biber")));

    // Taking a Leistung over is not available.
    questions.clear();
    form->SpeedButton102Click();
    EXPECT_EQ(questions, QStringList{QStringLiteral("Die Übernahme einer Leistung aus dem Katalog ist nicht verfügbar.")});
}

// Whatever loads a pool anew (an output, the project options, the LV
// generation) frees the Leistungen the page "LV Ansicht" shows beside the LV:
// its list lets go of them, and entering the page again shows them anew.
TEST_F(LVSeiten, APoolLoadedAnewLeavesTheLVViewNoLeistungOfTheOldOne)
{
    const QString ton = BaseFolder + QStringLiteral("Tegmora/Schichten/Dach/Eindeckung/Tondachziegel.pl2");
    const struct {
        const char* was;
        std::function<void()> laden;
    } faelle[] = {
        {"eine andere Datei", [&] { ASSERT_TRUE(LoadPl2(ton)); }},
        {"die Freigabe", [] { FreeDatenpool(); }},
        {"der leere Datenstamm", [] { NewDatenpool(); }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        if (Seite() != TMassen::lvsAufmass) {
            ASSERT_TRUE(Waehlen(TMassen::lvsAufmass));
        }
        ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
        ASSERT_GT(form->Tree->RootNode()->ChildCount(), 0);
        form->Tree->SetFocusedNode(Wurzel(form->Tree, 0));
        ASSERT_TRUE(form->BtnMakePos->isEnabled());
        fall.laden();
        EXPECT_EQ(form->Tree->RootNode()->ChildCount(), 0);
        EXPECT_FALSE(form->BtnMakePos->isEnabled());
        form->Tree->viewport()->repaint();
    }
    ASSERT_TRUE(Waehlen(TMassen::lvsAufmass));
    ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
    EXPECT_GT(form->Tree->RootNode()->ChildCount(), 0);
}

// The generation empties every LV tree before it frees the groups; the page
// "LV Ansicht", which holds the LV while shown, gives it back first.
TEST_F(LVSeiten, TheGenerationEmptiesEveryTreeAndGetsTheLVViewsLVBack)
{
    ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
    ASSERT_EQ(form->PosTree->RootNode()->ChildCount(), 2);
    ASSERT_GT(form->TimeTree->RootNode()->ChildCount(), 0);
    ASSERT_EQ(AktuellesProjekt->Positionsgruppen->Count(), 0);
    LVErzeugungHooks.BaeumeLeeren();
    for (TBaseVirtualTree* baum : {static_cast<TBaseVirtualTree*>(form->PosTree), static_cast<TBaseVirtualTree*>(form->Tree),
                                   static_cast<TBaseVirtualTree*>(form->TimeTree),
                                   static_cast<TBaseVirtualTree*>(form->ArtikelTree),
                                   static_cast<TBaseVirtualTree*>(form->LVTree)})
        EXPECT_EQ(baum->RootNode()->ChildCount(), 0) << baum->objectName().toStdString();
    ASSERT_EQ(AktuellesProjekt->Positionsgruppen->Count(), 2);
    EXPECT_EQ(static_cast<TVubTitel*>(AktuellesProjekt->Positionsgruppen->Items(1))->Count(), 1);
}

// An output from "LV Ansicht" stores the page's LV and shows it again; a
// second output finds it there and neither loses nor rebuilds it.
TEST_F(LVSeiten, AnOutputFromTheLVViewShowsTheLVAgainAndASecondOneKeepsIt)
{
    const auto alt = std::make_tuple(LVAuswahlHook, PdfSpeichernDialogHook, OpenUrlHook);
    QList<int> wahl{0, 0, 1, 0};
    LVAuswahlHook = [&](QWidget*, const QString&, const QString&, const QStringList&) {
        return wahl.isEmpty() ? -1 : wahl.takeFirst();
    };
    PdfSpeichernDialogHook = [&](QWidget*, const QString&, const QString&, const QString&) {
        return daten.file(QStringLiteral("ausgabe%1.pdf").arg(wahl.size()));
    };
    OpenUrlHook = [](const QUrl&) { return true; };
    UserSettings.Firma = QStringLiteral("Dachdeckerei Beispiel");
    ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
    for (int ausgabe = 1; ausgabe <= 2; ++ausgabe) {
        SCOPED_TRACE(ausgabe);
        AusgabeClick(*form);
        ASSERT_EQ(form->PosTree->RootNode()->ChildCount(), 2);
        EXPECT_EQ(Text(form->PosTree, Wurzel(form->PosTree, 1)->Child(0)), QStringLiteral("Traufblech"));
        EXPECT_GT(form->Tree->RootNode()->ChildCount(), 0);
    }
    std::tie(LVAuswahlHook, PdfSpeichernDialogHook, OpenUrlHook) = alt;
    EXPECT_TRUE(wahl.isEmpty());
    EXPECT_EQ(erzeugt, 1);
    ASSERT_TRUE(Waehlen(TMassen::lvsEinzelpositionen));
    EXPECT_EQ(AktuellesProjekt->Positionsgruppen->Count(), 2);
}

// On "LV Ansicht" a roofer types the quantity, unit and unit price of a
// position in its cells (F2, not the project's save); the total follows at
// once and the LV keeps the values when the page is left.
TEST_F(LVSeiten, TheLVViewTakesTypedQuantityUnitAndPrice)
{
    ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
    QApplication::setActiveWindow(form.get());
    TVirtualNode* position = Wurzel(form->PosTree, 0)->Child(0);
    const struct {
        int spalte;
        const char* getippt;
        const char* gezeigt;
    } faelle[] = {
        {1, "62,2", "62,200"},
        {2, "m", "m"},
        {3, "6,8", "6,80"},
    };
    int gespeichert = 0;
    form->Speichern1->setEnabled(true);
    QObject::connect(form->Speichern1, &QAction::triggered, form.get(), [&] { ++gespeichert; });
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.spalte);
        form->PosTree->setFocus();
        form->PosTree->setCurrentIndex(form->PosTree->Model()->IndexOf(position, fall.spalte));
        QTest::keyClick(form->PosTree, Qt::Key_F2);
        ASSERT_TRUE(form->PosTree->IsEditing());
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : form->PosTree->viewport()->findChildren<QLineEdit*>())
            editor = e->isVisible() ? e : editor;
        ASSERT_TRUE(editor);
        editor->setText(QString::fromUtf8(fall.getippt));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(Text(form->PosTree, position, fall.spalte), QString::fromUtf8(fall.gezeigt));
    }
    EXPECT_EQ(gespeichert, 0);
    EXPECT_EQ(Text(form->PosTree, position, 4), QStringLiteral("422,96"));
    ASSERT_TRUE(Waehlen(TMassen::lvsEinzelpositionen));
    auto* lattung = static_cast<TVubPosition*>(static_cast<TVubTitel*>(AktuellesProjekt->Positionsgruppen->Items(0))->Items(0));
    EXPECT_DOUBLE_EQ(lattung->Menge, 62.2);
    EXPECT_EQ(lattung->Mengeneinheit, QStringLiteral("m"));
    lattung->CalcVKPreis();
    EXPECT_NEAR(lattung->VKPreis, 6.8, 1e-9);
}

// The total cell charges what the row shows: the quantity to three decimals
// times the unit price to the cent, as the printed offer does.
TEST_F(LVSeiten, TheLVViewsTotalIsTheShownQuantityTimesTheShownUnitPrice)
{
    ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
    TVirtualNode* knoten = Wurzel(form->PosTree, 0)->Child(0);
    auto* position = dynamic_cast<TVubPosition*>(knoten->DataAs<TVubBase>());
    ASSERT_TRUE(position);
    const struct {
        double menge, preis;
        const char* ep;
        const char* gp;
    } faelle[] = {
        {62.2, 6.805, "6,81", "423,58"},    // 62,2 x 6,805 would be 423,27
        {10.0004, 12.5, "12,50", "125,00"}, // 10,0004 x 12,5 would be 125,01
        {2.5, 0.994, "0,99", "2,48"},
    };
    for (const auto& f : faelle) {
        position->Menge = f.menge;
        position->VKPreis = f.preis;
        SCOPED_TRACE(f.gp);
        EXPECT_EQ(Text(form->PosTree, knoten, 3).toStdString(), f.ep);
        EXPECT_EQ(Text(form->PosTree, knoten, 4).toStdString(), f.gp);
    }
}

// A text position (a pool's "Vorbemerkung", a text typed as a position) has
// no quantity, unit or price on "LV Ansicht", as the printed offer has none,
// whatever figures it carries; the normal position beside it shows its own.
TEST_F(LVSeiten, ATextPositionShowsOnlyItsText)
{
    EinTitel([](TVubTitel& t) {
        TVubPosition* text = NeuePosition(t, QStringLiteral("Vorbemerkung Metalldeckung"), 1, 0);
        text->Positionsart = 1;
        text->MengenTyp = {htvortexte, 0};
        text->Mengeneinheit = QStringLiteral("Stck");
        text->VKPreis = 40;
        NeuePosition(t, QStringLiteral("Lattung"), 10, 6);
    });
    ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
    TVirtualNode* titel = Wurzel(form->PosTree, 0);
    ASSERT_EQ(titel->ChildCount(), 2);
    const struct {
        int zeile;
        const char* spalten[6];
    } faelle[] = {
        {0, {"Vorbemerkung Metalldeckung", "", "", "", "", ""}},
        {1, {"Lattung", "10,000", "m2", "12,50", "125,00", "0,00"}},
    };
    for (const auto& f : faelle)
        for (int spalte = 0; spalte < 6; ++spalte)
            EXPECT_EQ(Text(form->PosTree, titel->Child(f.zeile), spalte).toStdString(), f.spalten[spalte])
                << "row " << f.zeile << ", column " << spalte;
    // Only its text is typed over.
    EXPECT_TRUE(form->PosTree->OnEditing(titel->Child(0), 0));
    for (int spalte = 1; spalte <= 3; ++spalte)
        EXPECT_FALSE(form->PosTree->OnEditing(titel->Child(0), spalte)) << spalte;
    EXPECT_TRUE(form->PosTree->OnEditing(titel->Child(1), 1));
}

// "+" on "Einzelpositionen" makes a manual position; a double click on it
// opens its dialog, where the short and long text, quantity, unit and unit
// price are typed.
TEST_F(LVSeiten, AManualPositionGetsItsTextsQuantityAndPriceInItsDialog)
{
    ASSERT_TRUE(Waehlen(TMassen::lvsEinzelpositionen));
    form->LVTree->SetFocusedNode(Wurzel(form->LVTree, 0));
    form->NewBtn->click();
    TVirtualNode* neu = form->LVTree->FocusedNode();
    ASSERT_TRUE(neu);
    auto* p = neu->DataAs<TVubPosition>();
    ASSERT_EQ(p->Name, QStringLiteral("Manuelle Position"));
    QString gp;
    PositionBearbeitenExecHook = [&](TPositionBearbeitenForm& d) {
        d.edKurztext->setText(QStringLiteral("Kaminverwahrung"));
        d.mLangtext->setPlainText(QStringLiteral("Kamin mit Walzblei einfassen,\nKappleiste verfugen."));
        d.edMenge->setText(QStringLiteral("1"));
        d.edEinheit->setText(QStringLiteral("Stk"));
        d.edEinheitspreis->setText(QStringLiteral("380"));
        gp = d.lbGesamtpreis->text();
        return int(QDialog::Accepted);
    };
    emit form->LVTree->doubleClicked(form->LVTree->Model()->IndexOf(neu));
    PositionBearbeitenExecHook = nullptr;
    EXPECT_EQ(gp, QStringLiteral("380,00"));
    EXPECT_EQ(p->Name, QStringLiteral("Kaminverwahrung"));
    EXPECT_EQ(p->Langtext, (QStringList{QStringLiteral("Kamin mit Walzblei einfassen,"), QStringLiteral("Kappleiste verfugen.")}));
    EXPECT_DOUBLE_EQ(p->Menge, 1);
    EXPECT_EQ(p->Mengeneinheit, QStringLiteral("Stk"));
    EXPECT_DOUBLE_EQ(p->VKPreis, 380);
    // The LV titles the outputs read show it.
    auto* titel = static_cast<TVubTitel*>(AktuellesProjekt->LVTitel->Items(0));
    auto* summe = static_cast<TVubPosition*>(titel->Items(titel->Count() - 1));
    EXPECT_EQ(summe->Name, QStringLiteral("Kaminverwahrung"));
    EXPECT_DOUBLE_EQ(summe->VKPreis, 380);
    EXPECT_DOUBLE_EQ(summe->Menge, 1);
}

// The project options load pools on their layer page; closing them while
// "LV Ansicht" is shown brings the page's Leistungen back.
TEST_F(LVSeiten, AfterTheProjectOptionsTheLVViewShowsItsLeistungenAgain)
{
    ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
    ASSERT_GT(form->Tree->RootNode()->ChildCount(), 0);
    ProjektoptionenExecHook = [](TProjektoptionen&) {
        FreeDatenpool();
        return int(mrOk);
    };
    form->Projekt1Click(nullptr);
    EXPECT_GT(form->Tree->RootNode()->ChildCount(), 0);
    EXPECT_EQ(form->PosTree->RootNode()->ChildCount(), 2);
}

// F2 in the LV tree edits where there is something to edit: a position, a
// sub-kind or a title. On a main kind (no text of its own) it is the
// project's save. In an open cell editor it never saves.
TEST_F(LVSeiten, F2InTheLVTreeEditsWhereItCanAndNeverSavesFromAnOpenEditor)
{
    EinTitel([](TVubTitel& t) { NeuePosition(t, QStringLiteral("Lattung"), 10, 6)->MengenTyp = {htDachflaechen, 0}; });
    ASSERT_TRUE(Waehlen(TMassen::lvsEinzelpositionen));
    QApplication::setActiveWindow(form.get());
    int gespeichert = 0;
    form->Speichern1->setEnabled(true);
    // Counted instead of saved: a save would open its dialog.
    QObject::disconnect(form->Speichern1, &QAction::triggered, nullptr, nullptr);
    QObject::connect(form->Speichern1, &QAction::triggered, form.get(), [&] { ++gespeichert; });
    TVirtualNode* titel = Wurzel(form->LVTree, 0);
    TVirtualNode* hauptart = titel->Child(0);
    TVirtualNode* unterart = hauptart->Child(0);
    TVirtualNode* position = unterart->Child(0);
    const struct {
        const char* was;
        TVirtualNode* knoten;
        bool bearbeitet;
    } faelle[] = {
        {"Position", position, true},
        {"Unterart", unterart, true},
        {"Hauptart", hauptart, false},
        {"Titel", titel, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        gespeichert = 0;
        form->LVTree->setFocus();
        form->LVTree->setCurrentIndex(form->LVTree->Model()->IndexOf(fall.knoten));
        QTest::keyClick(form->LVTree, Qt::Key_F2);
        EXPECT_EQ(form->LVTree->IsEditing(), fall.bearbeitet);
        EXPECT_EQ(gespeichert, fall.bearbeitet ? 0 : 1) << "F2 saves where there is nothing to edit";
        if (fall.bearbeitet) {
            // A second F2 goes to the open editor: it neither saves nor closes it.
            QWidget* editor = QApplication::focusWidget();
            ASSERT_TRUE(editor);
            ASSERT_NE(editor, form->LVTree);
            QTest::keyClick(editor, Qt::Key_F2);
            EXPECT_EQ(gespeichert, 0);
            EXPECT_TRUE(form->LVTree->IsEditing());
        }
        form->LVTree->EndEditNode();
    }
}

// The surcharge changed in the program options while "LV Ansicht" is shown
// reaches the computed positions the page holds; a typed unit price stays.
TEST_F(LVSeiten, ASurchargeChangedOnTheLVViewReachesItsPositionsAndTypedPricesStay)
{
    UserSettings.gpm = 8;
    EinTitel([](TVubTitel& t) {
        for (const char* name : {"Lattung", "Kaminverwahrung Blei"}) {
            auto* p = new TVubPosition;
            p->Name = QString::fromUtf8(name);
            p->Menge = 1;
            p->gpm = 8;
            p->dlohn = p->lohnkb = p->GemeinB = p->GewinnB = 0;
            auto* z = new TVubProjektKalkulation;
            z->Name = QStringLiteral("Dachlatte");
            z->Menge = 10;
            z->Preis = 1.2;
            z->Preisbasis = 1;
            p->Add(z);
            p->CalcVKPreis();
            t.Add(p);
        }
        PositionspreisSetzen(*static_cast<TVubPosition*>(t.Items(1)), 380);
    });
    ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
    TVirtualNode* titel = Wurzel(form->PosTree, 0);
    ASSERT_EQ(titel->ChildCount(), 2);
    EXPECT_EQ(Text(form->PosTree, titel->Child(0), 3), QStringLiteral("12,96"));
    ProgrammoptionenExecHook = [](TProgrammoptionenForm& d) {
        d.edgpm->setText(QStringLiteral("10"));
        d.done(mrOk);
        return int(d.ModalResult());
    };
    form->Programm1Click();
    ProgrammoptionenExecHook = nullptr;
    ASSERT_EQ(form->PageControl3->currentIndex(), int(TMassen::lvsTitel));
    titel = Wurzel(form->PosTree, 0);
    ASSERT_EQ(titel->ChildCount(), 2);
    EXPECT_EQ(Text(form->PosTree, titel->Child(0), 3), QStringLiteral("13,20"));
    EXPECT_EQ(Text(form->PosTree, titel->Child(1), 3), QStringLiteral("380,00"));
    ASSERT_TRUE(Waehlen(TMassen::lvsEinzelpositionen));
    auto* gruppe = AktuellesProjekt->Positionsgruppen->Items(0);
    EXPECT_DOUBLE_EQ(static_cast<TVubPosition*>(gruppe->Items(0))->VKPreis, 13.2);
    EXPECT_DOUBLE_EQ(static_cast<TVubPosition*>(gruppe->Items(1))->VKPreis, 380);
    UserSettings.gpm = 8;
}

// The position dialog writes its figures as the LV prints them.
TEST_F(LVSeiten, ThePositionDialogShowsItsFiguresWithTheThousandsPoint)
{
    TVubPosition p;
    p.Name = QStringLiteral("Dachfanggerüst stellen und vorhalten");
    p.Menge = 62.2;
    p.VKPreis = 18.7;
    TPositionBearbeitenForm d(p);
    EXPECT_EQ(d.edMenge->text(), QStringLiteral("62,200"));
    EXPECT_EQ(d.edEinheitspreis->text(), QStringLiteral("18,70"));
    EXPECT_EQ(d.lbGesamtpreis->text(), QStringLiteral("1.163,14"));
    d.edMenge->setText(QStringLiteral("1.062,2"));
    EXPECT_EQ(d.lbGesamtpreis->text(), QStringLiteral("19.863,14"));
    // Confirmed as shown, nothing counts as typed.
    ASSERT_TRUE(TPositionBearbeitenForm(p).Uebernehmen());
    EXPECT_FALSE(p.Handwerte());
}

// The dialog of a text position offers its texts only: figures typed there
// would print nowhere. Its texts are taken, its figures stay untouched.
TEST_F(LVSeiten, TheDialogOfATextPositionOffersNoFigures)
{
    for (const quint8 art : {quint8(0), quint8(1)}) {
        TVubPosition p;
        p.Name = QStringLiteral("Vorbemerkung Schieferdeckung Altdeutsch");
        p.Positionsart = art;
        TPositionBearbeitenForm d(p);
        d.show();
        QApplication::processEvents();
        for (QWidget* zahl : {static_cast<QWidget*>(d.edMenge), static_cast<QWidget*>(d.edEinheit),
                              static_cast<QWidget*>(d.edEinheitspreis), static_cast<QWidget*>(d.lbGesamtpreis)})
            EXPECT_EQ(zahl->isVisible(), art == 0) << zahl->objectName().toStdString() << " " << int(art);
        EXPECT_TRUE(d.mLangtext->isVisible());
        d.mLangtext->setPlainText(QStringLiteral("Schiefer aus einem Bruch."));
        d.edMenge->setText(QStringLiteral("1"));
        d.edEinheitspreis->setText(QStringLiteral("40"));
        ASSERT_TRUE(d.Uebernehmen());
        EXPECT_EQ(p.Langtext, QStringList{QStringLiteral("Schiefer aus einem Bruch.")});
        EXPECT_EQ(p.VKPreis, art == 0 ? 40 : 0) << int(art);
        EXPECT_EQ(p.Menge, art == 0 ? 1 : 0) << int(art);
    }
}

// At 1366 x 768, "LV Ansicht" shows every figure whole and in view, also
// beside a long text, and keeps a width the roofer set when the page is
// filled again.
TEST_F(LVSeiten, TheLVViewShowsItsFiguresWholeAndKeepsTheirWidths)
{
    EinTitel([](TVubTitel& t) {
        NeuePosition(t, QStringLiteral("Dachfenster unten mit Schürze des Eindeckrahmens anschließen, Anschluss an "
                                       "die Unterdeckung mit Anschlussschürze und Dichtband"),
                     1234.567, 6)->VKPreis = 1163.14;
    });
    form->resize(1366, 768);
    QApplication::processEvents();
    ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
    QApplication::processEvents();
    QHeaderView* kopf = form->PosTree->header();
    TVirtualNode* position = Wurzel(form->PosTree, 0)->Child(0);
    const auto ganzSichtbar = [&] {
        for (int spalte = 1; spalte < kopf->count(); ++spalte) {
            const QString text = Text(form->PosTree, position, spalte);
            const int rechts = kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte);
            EXPECT_LE(rechts, form->PosTree->viewport()->width()) << spalte;
            EXPECT_GE(kopf->sectionSize(spalte), form->PosTree->fontMetrics().horizontalAdvance(text)) << spalte;
        }
    };
    ganzSichtbar();
    kopf->resizeSection(3, kopf->sectionSize(3) + 30);
    const int ep = kopf->sectionSize(3);
    ASSERT_TRUE(Waehlen(TMassen::lvsEinzelpositionen));
    ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
    QApplication::processEvents();
    position = Wurzel(form->PosTree, 0)->Child(0);
    EXPECT_EQ(kopf->sectionSize(3), ep);
    ganzSichtbar();
}

// A pre-text of the pool deleted on either LV page is remembered as
// deleted, so that no later LV makes it again.
TEST_F(LVSeiten, APreTextDeletedOnEitherPageIsRememberedAsDeleted)
{
    const TGUID vortexte[] = {QUuid::createUuid(), QUuid::createUuid()};
    const QString pool = QStringLiteral("/pools/Metalldeckung/Doppelstehfalz.pl2");
    EinTitel([&](TVubTitel& t) {
        for (int i = 0; i < 2; ++i) {
            TVubPosition* text = NeuePosition(t, QStringLiteral("Vorbemerkung %1").arg(i), 1, 0);
            text->Positionsart = 1;
            text->MengenTyp = {htvortexte, 0};
            text->LeistungGUID = vortexte[i];
            text->Datenpool = pool;
        }
        NeuePosition(t, QStringLiteral("Lattung"), 10, 6);
    });
    // The node whose text is the given one.
    const std::function<TVirtualNode*(TBaseVirtualTree*, TVirtualNode*, const QString&)> suche =
        [&](TBaseVirtualTree* baum, TVirtualNode* n, const QString& text) -> TVirtualNode* {
        for (int i = 0; i < n->ChildCount(); ++i) {
            if (Text(baum, n->Child(i)) == text)
                return n->Child(i);
            if (TVirtualNode* k = suche(baum, n->Child(i), text))
                return k;
        }
        return nullptr;
    };
    const struct {
        const char* seite;
        int nummer;
        std::function<void(TVirtualNode*)> loeschen;
        TBaseVirtualTree* baum;
    } faelle[] = {
        {"Einzelpositionen", TMassen::lvsEinzelpositionen,
         [&](TVirtualNode* n) {
             form->LVTree->SetFocusedNode(n);
             Answers({mrYes});
             form->KillBtnClick();
         },
         form->LVTree},
        {"LV Ansicht", TMassen::lvsTitel,
         [&](TVirtualNode* n) {
             form->PosTree->SetFocusedNode(n);
             form->BtnKillClick();
         },
         form->PosTree},
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(faelle[i].seite);
        ASSERT_TRUE(Waehlen(faelle[i].nummer));
        TVirtualNode* n = suche(faelle[i].baum, faelle[i].baum->RootNode(), QStringLiteral("Vorbemerkung %1").arg(i));
        ASSERT_TRUE(n);
        ASSERT_FALSE(IstGeloeschterVortext(*AktuellesProjekt, pool, vortexte[i]));
        faelle[i].loeschen(n);
        EXPECT_TRUE(IstGeloeschterVortext(*AktuellesProjekt, pool, vortexte[i]));
    }
    EXPECT_EQ(erzeugt, 1);
}

// Every change of the LV makes the project one to save: closing the window
// asks, saving clears it, and the file opened again holds the change.
// Opening a project and looking at its LV pages is no change.
TEST_F(LVSeiten, AnLVEditAsksBeforeClosingAndTheSavedFileKeepsIt)
{
    testsupport::TempFolder ordner;
    const auto gruppe = [](int i) { return static_cast<TVubTitel*>(AktuellesProjekt->Positionsgruppen->Items(i)); };
    const auto lattung = [&] { return static_cast<TVubPosition*>(gruppe(0)->Items(0)); };
    const auto titelKnoten = [this](int i) { return Wurzel(form->PosTree, i); };
    const auto oeffnen = [this](const QString& datei) {
        form->OpenDialog1.FileName = datei;
        form->ffnen1Click(nullptr);
        QApplication::processEvents();
    };
    // The generation gives the lath an article, as a pool's Leistung does.
    const std::function<void()> zweiTitel = form->LVErzeugung;
    form->LVErzeugung = [&] {
        zweiTitel();
        auto* latte = new TVubProjektKalkulation;
        latte->Name = QStringLiteral("Dachlatte 30/50");
        latte->Artikelnummer = QStringLiteral("L3050");
        latte->Mengeneinheit = QStringLiteral("m");
        latte->Menge = 3;
        latte->Preis = 1.15;
        latte->Preisbasis = 1;
        lattung()->Add(latte);
        AktuellesProjekt->BuildLVTitel();
    };
    ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
    ASSERT_TRUE(Waehlen(TMassen::lvsAufmass));
    const QString basis = ordner.file(QStringLiteral("basis.cad"));
    ASSERT_TRUE(form->CadDateiSchreiben(basis));

    const struct {
        const char* fall;
        int seite;
        std::function<void()> aendern;
        std::function<bool()> gespeichert;
    } faelle[] = {
        {"Einheitspreis getippt", TMassen::lvsTitel,
         [&] { form->PosTreeNewText(titelKnoten(0)->Child(0), 3, QStringLiteral("37,00")); },
         [&] {
             lattung()->CalcVKPreis();
             return std::fabs(lattung()->VKPreis - 37) < 1e-9;
         }},
        {"Menge getippt", TMassen::lvsTitel,
         [&] { form->PosTreeNewText(titelKnoten(0)->Child(0), 1, QStringLiteral("62,2")); },
         [&] { return std::fabs(lattung()->Menge - 62.2) < 1e-9; }},
        {"Text getippt", TMassen::lvsTitel,
         [&] { form->PosTreeNewText(titelKnoten(0)->Child(0), 0, QStringLiteral("Konterlattung")); },
         [&] { return lattung()->Name == QStringLiteral("Konterlattung"); }},
        {"Titel umbenannt", TMassen::lvsTitel,
         [&] { form->PosTreeNewText(titelKnoten(0), 0, QStringLiteral("Dach")); },
         [&] { return gruppe(0)->Name == QStringLiteral("Dach"); }},
        {"Titel verschoben", TMassen::lvsTitel,
         [&] {
             form->PosTree->SetFocusedNode(titelKnoten(0));
             form->BtnDownClick();
         },
         [&] { return gruppe(0)->Name == QStringLiteral("Klempnerarbeiten"); }},
        {"Position gelöscht", TMassen::lvsTitel,
         [&] {
             form->PosTree->SetFocusedNode(titelKnoten(0)->Child(0));
             form->BtnKillClick();
         },
         [&] { return gruppe(0)->Count() == 0; }},
        {"Titel angelegt", TMassen::lvsEinzelpositionen, [&] { form->NewBtnClick(form->NewTitelBtn); },
         [&] {
             const TVubContainer* manuell = AktuellesProjekt->AllgemeinePositionen.get();
             return manuell && manuell->Count() == 1
                    && static_cast<TVubTitel*>(manuell->Items(0))->Name == QStringLiteral("Manueller Titel");
         }},
        {"Zeit übernommen", TMassen::lvsZeiten,
         [&] {
             form->TimeTree->OnNewText(Wurzel(form->TimeTree, 1), zsZeitProEinheit, QStringLiteral("12"));
             form->BitBtn4Click();
         },
         [&] { return lattung()->Zeile(0)->Menge == 12; }},
        {"Artikelpreis übernommen", TMassen::lvsArtikel,
         [&] {
             for (TArtikelItem* a : form->ArtikelZeilen())
                 if (a->Artikelnummer == QStringLiteral("L3050"))
                     ArtikelNeuerText(*a, asPreis, QStringLiteral("1,12"));
             form->BitBtn6Click();
         },
         [&] { return std::fabs(lattung()->Zeile(1)->Preis - 1.12) < 1e-9; }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        // The last case's project is given up.
        Answers({mrNo});
        if (Seite() != TMassen::lvsAufmass) {
            ASSERT_TRUE(Waehlen(TMassen::lvsAufmass));
        }
        oeffnen(basis);
        ASSERT_FALSE(fall.gespeichert());
        questions.clear();
        for (int seite : {int(TMassen::lvsTitel), int(TMassen::lvsEinzelpositionen), int(TMassen::lvsZeiten),
                          int(TMassen::lvsArtikel), fall.seite}) {
            if (seite != Seite()) {
                ASSERT_TRUE(Waehlen(seite));
            }
        }
        EXPECT_FALSE(AktuellesProjekt->IsModified()) << "only looked at";
        EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();

        fall.aendern();
        Answers({mrCancel});
        TCloseAction aktion = caFree;
        form->FormClose(aktion);
        EXPECT_EQ(aktion, caNone);
        EXPECT_EQ(questions, QStringList{QStringLiteral("Änderungen speichern?")});
        ASSERT_TRUE(AktuellesProjekt);

        const QString datei = ordner.file(QStringLiteral("fall.cad"));
        ASSERT_TRUE(form->CadDateiSchreiben(datei));
        EXPECT_FALSE(AktuellesProjekt->IsModified()) << "saved";
        ASSERT_TRUE(Waehlen(TMassen::lvsAufmass));
        questions.clear();
        oeffnen(datei);
        EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();
        EXPECT_TRUE(fall.gespeichert());
        EXPECT_FALSE(AktuellesProjekt->IsModified());
    }
}

// A project opened while the LV view shows shows its own LV there at once;
// one without an LV opens on the take-off page.
TEST_F(LVSeiten, TheLVViewShowsTheOpenedProjectsLVAtOnce)
{
    testsupport::TempFolder ordner;
    const QString mitLV = ordner.file(QStringLiteral("mit.cad")), ohneLV = ordner.file(QStringLiteral("ohne.cad"));
    ASSERT_TRUE(form->CadDateiSchreiben(ohneLV));
    ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
    ASSERT_EQ(form->PosTree->RootNode()->ChildCount(), 2);
    ASSERT_TRUE(form->CadDateiSchreiben(mitLV));

    const struct {
        const char* datei;
        int seite;
        int titel;
    } faelle[] = {{"mit.cad", TMassen::lvsTitel, 2}, {"ohne.cad", TMassen::lvsAufmass, 0}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        ASSERT_TRUE(Seite() == TMassen::lvsTitel || Waehlen(TMassen::lvsTitel));
        form->OpenDialog1.FileName = ordner.file(QString::fromUtf8(fall.datei));
        form->ffnen1Click(nullptr);
        QApplication::processEvents();
        EXPECT_EQ(Seite(), fall.seite);
        EXPECT_EQ(form->PosTree->RootNode()->ChildCount(), fall.titel);
        EXPECT_EQ(erzeugt, 1) << "opened, not made anew";
    }
}

// An LV made anew from the project as it was opened is no change of it;
// one that comes out different is.
TEST_F(LVSeiten, AnLVMadeAgainAsItWasIsNoChange)
{
    // As the real generation: the new LV takes the old one's place.
    const std::function<void()> zweiTitel = form->LVErzeugung;
    double lattenpreis = 12.5;
    form->LVErzeugung = [&] {
        AktuellesProjekt->Positionsgruppen->FreeChildren();
        zweiTitel();
        static_cast<TVubPosition*>(AktuellesProjekt->Positionsgruppen->Items(0)->Items(0))->VKPreis = lattenpreis;
    };
    testsupport::TempFolder ordner;
    const QString datei = ordner.file(QStringLiteral("lv.cad"));
    ASSERT_TRUE(Waehlen(TMassen::lvsTitel));
    ASSERT_TRUE(Waehlen(TMassen::lvsAufmass));
    ASSERT_TRUE(form->CadDateiSchreiben(datei));
    form->OpenDialog1.FileName = datei;
    form->ffnen1Click(nullptr);
    ASSERT_FALSE(AktuellesProjekt->IsModified());

    form->LVNeuErzwingen = true;
    form->CheckLVAktuell();
    EXPECT_EQ(erzeugt, 2);
    EXPECT_FALSE(AktuellesProjekt->IsModified()) << "the same LV";

    // The pool's lath costs more now.
    lattenpreis = 13.1;
    form->LVNeuErzwingen = true;
    form->CheckLVAktuell();
    EXPECT_EQ(erzeugt, 3);
    EXPECT_TRUE(AktuellesProjekt->IsModified()) << "another LV";
}
