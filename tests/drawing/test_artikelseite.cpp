// The page "Artikelsummen": the rows of the LV's articles, edits, lamps,
// links, the take-over into every position and the history's menu.
#include "ZeichenTestSupport.h"

#include "datapool/vubKalkTypes.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/platformShell.h"
#include "foundation/ui/BaseFormU.h"
#include "foundation/ui/VirtualTrees.h"
#include "lv/Artikelsummen.h"
#include "project/Projekt.h"
#include "trade/Verwendung.h"

#include <QHeaderView>
#include <QTest>

using namespace massentest;

namespace {

// Runs the article page of a real main window on a small LV: one title with two positions that
// hold the same two articles, built line by line by the helper below. The fixture puts the
// positions into the current project and has the page sum them into one row per article; the tests
// then edit through the tree's callbacks, clicks and buttons and look at the rows, the position
// lines, the saved prices and the queue file. The price stores and the hooks are globals, so they
// are set anew for a test or put back after use.
TVubProjektKalkulation* Zeile(const char* name, quint32 key, double menge, double preis, double verschnitt)
{
    auto* z = new TVubProjektKalkulation;
    z->Name = QString::fromUtf8(name);
    z->SourceID = qint32(key);
    z->Mengeneinheit = QStringLiteral("Stk");
    z->Artikelnummer = QStringLiteral("A-") + QString::number(key);
    z->Menge = menge;
    z->Preis = preis;
    z->Preisbasis = 1;
    z->Verschnit = verschnitt;
    return z;
}

class ArtikelSeite : public ZeichenFixture {
protected:
    void SetUp() override
    {
        ZeichenFixture::SetUp();
        // Points the user data folder at a temporary one, so that the queue file read back later
        // does not mix with a real user's data.
        qputenv("XDG_DATA_HOME", daten.path().toUtf8());
        ResetVerwendung();
        // Both stores start empty, so a price found later was saved by the test itself.
        GespeichertePreise = std::make_unique<TVubSaveArtikelList>();
        GespeicherteZeiten = std::make_unique<TVubSaveLstKalkList>();
        TProjekt& p = *AktuellesProjekt;
        p.Name = QStringLiteral("Musterhaus");
        p.Projektnummer = QStringLiteral("4711");
        auto* t = new TVubTitel;
        t->SetName(QStringLiteral("Entwässerung"));
        p.Positionsgruppen->Add(t);
        // The same article costs 3 in the first position and 0 in the second, which gives its row
        // a mean of 1.5 and lets the take-over test cover both kinds of line.
        for (double preis : {3.0, 0.0}) {
            auto* pos = new TVubPosition;
            pos->Name = QStringLiteral("Rinne");
            pos->Menge = 1;
            pos->Add(Zeile("Rinneneisen", 4711, 10, preis, 10));
            pos->Add(Zeile("Rinnenstutzen", 4712, 1.00000025, 0, 0));
            t->Add(pos);
            // Kept only to reach the lines later, in the order of the prices: index 0 has price 3,
            // index 1 price 0. The fixture does not delete them.
            positionen.push_back(pos);
        }
        p.BuildLVTitel();
        form->PageControl3->show();
        form->PageControl3->setCurrentWidget(form->Artikelansicht);
        // What choosing the page fills (the LV build itself is not tested here).
        form->FillArtikelTree();
        form->ArtikelTreeHeaderClick(asArtikelnummer);
        QApplication::processEvents();
    }
    // The form goes before the price stores, so that it never outlives them. The base class resets
    // it again, which does nothing on an empty pointer.
    void TearDown() override
    {
        ResetVerwendung();
        form.reset();
        GespeichertePreise.reset();
        GespeicherteZeiten.reset();
        ZeichenFixture::TearDown();
    }
    TVirtualStringTree& baum() { return *form->ArtikelTree; }
    // Searches the top-level rows by the text shown in the name column. The helpers below use the
    // result unchecked, so the name has to be in the tree.
    TVirtualNode* knoten(const char* name)
    {
        for (int i = 0; i < baum().RootNode()->ChildCount(); ++i)
            if (baum().OnGetText(baum().RootNode()->Child(i), asBezeichnung) == QString::fromUtf8(name))
                return baum().RootNode()->Child(i);
        return nullptr;
    }
    TArtikelItem& item(const char* name) { return *dynamic_cast<TArtikelItem*>(knoten(name)->DataAs<TVubBase>()); }
    QString text(const char* name, int spalte) { return baum().OnGetText(knoten(name), spalte); }

    testsupport::TempFolder daten;
    std::vector<TVubPosition*> positionen;
};

} // namespace

// Four lines become two rows. Quantities include the waste: 10 pieces with 10 % in each position
// make 2 x 11 = 22, and the tiny excess in 2 x 1.00000025 is not shown. An article without any
// price reads "auf Anfrage".
TEST_F(ArtikelSeite, RowsSumTheLinesAndShowRoundedQuantities)
{
    ASSERT_EQ(baum().RootNode()->ChildCount(), 2);
    EXPECT_EQ(text("Rinnenstutzen", asMenge), QStringLiteral("2")); // 2.0000005
    EXPECT_EQ(text("Rinnenstutzen", asPreis), QStringLiteral("auf Anfrage"));
    EXPECT_EQ(text("Rinneneisen", asMenge), QStringLiteral("22"));
    EXPECT_EQ(text("Rinneneisen", asArtikelnummer), QStringLiteral("A-4711"));
    // Sorted by article number on entering.
    EXPECT_EQ(baum().OnGetText(baum().RootNode()->Child(0), asArtikelnummer), QStringLiteral("A-4711"));
}

// The edit raises the row from 1.5 to 3, a factor of 2. The first line follows from 3 to 6;
// doubling the 0 of the second would leave it at 0, so it receives the article's new price of 3.
TEST_F(ArtikelSeite, TakingOverDoublesPricesSavesThemAndRecomputesThePositions)
{
    TArtikelItem& eisen = item("Rinneneisen");
    const double vorher = eisen.Preis; // 1.5: the mean over both lines
    // The figure is entered as a user would type it, with a decimal comma.
    baum().OnNewText(knoten("Rinneneisen"), asPreis, QString::number(2 * vorher).replace('.', ','));
    TArtikelItem& stutzen = item("Rinnenstutzen");
    baum().OnNewText(knoten("Rinnenstutzen"), asPreis, QStringLiteral("0"));
    form->BitBtn6->click();
    QApplication::processEvents();

    TVubProjektKalkulation* erste = positionen[0]->Zeile(0);
    TVubProjektKalkulation* zweite = positionen[1]->Zeile(0);
    EXPECT_DOUBLE_EQ(erste->Preis, 6);              // doubled
    EXPECT_DOUBLE_EQ(zweite->Preis, 2 * vorher);    // a 0 line takes the article's price
    EXPECT_EQ(erste->Zusatzwert, 2);
    // The fittings in the position cost 0, so its price comes from the gutter irons alone: 6 x 10
    // x 1.1 = 66, plus the surcharge gpm in percent.
    EXPECT_NEAR(positionen[0]->VKPreis, 6 * 10 * 1.1 * (1 + positionen[0]->gpm / 100), 1e-6);
    ASSERT_NE(GespeichertePreise->Find(4711), nullptr);
    EXPECT_EQ(GespeichertePreise->Find(4712), nullptr); // price 0 is never saved
    // Reads through the reference taken before the click, so the take-over has to keep the row
    // objects alive.
    EXPECT_EQ(stutzen.Zusatzwert, 2);
    EXPECT_FALSE(form->ArtikelGeaendert);
    TVerwendungJson q;
    ASSERT_TRUE(ParseVerwendungQueue(testsupport::ReadFileBytes(VerwendungQueueDatei()), q));
    // One event for the whole take-over, although lines in two positions changed.
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0]["ereignis"]["projekt"], "d7f906a27564793d");
}

TEST_F(ArtikelSeite, WasteEditAndDiscard)
{
    TArtikelItem& eisen = item("Rinneneisen");
    // 110 is 100 pieces with the present 10 % waste; changing the waste to 20 % must start from
    // the 100 again and give 120, not add to the 110.
    eisen.SummeMenge = eisen.Menge = 110;
    baum().OnNewText(knoten("Rinneneisen"), asVerschnitt, QStringLiteral("20"));
    EXPECT_NEAR(item("Rinneneisen").Menge, 120, 1e-9);
    // Discarding restores the sums of the position lines, which the edit never touched: back to
    // 22.
    form->BitBtn7->click();
    EXPECT_EQ(text("Rinneneisen", asMenge), QStringLiteral("22"));
}

// A double click on a figure opens its editor, as on the LV view.
TEST_F(ArtikelSeite, ADoubleClickOnAFigureOpensItsEditor)
{
    for (const int spalte : {int(asPreis), int(asMenge), int(asVerschnitt)}) {
        SCOPED_TRACE(spalte);
        const QModelIndex index = baum().Model()->index(knoten("Rinneneisen")->Index(), spalte);
        baum().scrollTo(index);
        baum().clearSelection();
        DoppelKlick(baum(), index);
        ASSERT_TRUE(baum().IsEditing());
        // Closes the editor so that the next column cannot pass on one left open.
        baum().EndEditNode();
    }
}

// The cell holds three lamps side by side, and the horizontal offset of the click decides which is
// meant: 4 for value 0, 24 for the middle one, 40 for value 2.
TEST_F(ArtikelSeite, LampClicksAndLinks)
{
    TVirtualNode* n = knoten("Rinneneisen");
    const QModelIndex index = baum().Model()->index(n->Index(), asID);
    baum().scrollTo(index);
    const QRect zelle = baum().visualRect(index);
    ASSERT_TRUE(zelle.isValid());
    TArtikelItem& a = item("Rinneneisen");
    a.Zusatzwert = 0;
    QTest::mouseClick(baum().viewport(), Qt::LeftButton, {}, zelle.topLeft() + QPoint(40, 4));
    EXPECT_EQ(a.Zusatzwert, 2);
    QTest::mouseClick(baum().viewport(), Qt::LeftButton, {}, zelle.topLeft() + QPoint(24, 4));
    EXPECT_EQ(a.Zusatzwert, 2); // middle lamp without a saved price
    QTest::mouseClick(baum().viewport(), Qt::LeftButton, {}, zelle.topLeft() + QPoint(4, 4));
    EXPECT_EQ(a.Zusatzwert, 0);

    QList<QUrl> geoeffnet;
    const auto alt = OpenUrlHook;
    OpenUrlHook = [&](const QUrl& url) {
        geoeffnet.push_back(url);
        return true;
    };
    const QRect name = baum().visualRect(baum().Model()->index(n->Index(), asBezeichnung));
    for (const char* link : {"www.x.de", "file:/etc"}) {
        a.URL = QString::fromUtf8(link);
        QTest::mouseClick(baum().viewport(), Qt::LeftButton, {}, name.center());
    }
    // Put back before the assertions, since a failing one leaves the test and the hook refers to a
    // local list.
    OpenUrlHook = alt;
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0].toString(), QStringLiteral("http://www.x.de"));
    EXPECT_FALSE(form->BitBtn8->isEnabled()); // no price-request dialog installed
}

// Leaving the page after a price request asks to take over only what the
// request changed: a request that took no price leaves nothing to ask.
TEST_F(ArtikelSeite, LeavingAfterAPriceRequestAsksOnlyWhenItTookAPrice)
{
    const auto alt = PreisanfrageHook;
    DialogeAufzeichnen();
    antwort = mrNo;
    // Each function stands in for the dialog and changes the rows in place: nothing, a price, or
    // an article number, which counts as a change as well.
    const struct {
        const char* was;
        std::function<void(const std::vector<TArtikelItem*>&)> anfrage;
        bool gefragt;
    } faelle[] = {
        {"closed without a price", [](const std::vector<TArtikelItem*>&) {}, false},
        {"an offer read", [](const std::vector<TArtikelItem*>& a) { a.front()->Preis = 2.75; }, true},
        {"a wholesaler's number", [](const std::vector<TArtikelItem*>& a) { a.back()->Artikelnummer = "G-1"; }, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        // Drops the question of the previous case, which would otherwise be found again.
        meldungen.clear();
        PreisanfrageHook = f.anfrage;
        // Called directly, as click() does nothing on a disabled button and the hook was installed
        // only after the page was set up.
        form->BitBtn8Click();
        // Answering No still allows leaving the page, so the result is true in all three cases.
        EXPECT_TRUE(form->ArtikelAenderungenAbfragen());
        EXPECT_EQ(meldungen.contains(QStringLiteral("Möchtest Du die Änderungen übernehmen?")), f.gefragt)
            << meldungen.join(u'|').toStdString();
    }
    PreisanfrageHook = alt;
}
