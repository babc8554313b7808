// The variant dialog offscreen: when it shows itself, preselection from
// remembered choices and what it remembers after OK, preset rows, the change
// cascade, code completion, scrolling rows, the information tabs, the cancel
// question, the links and faults in its handlers; and a service of the
// sample pools as the roofer sees it.
#include "DatapoolTestSupport.h"
#include "DialogTestSupport.h"

#include "support/TestSupport.h"
#include "datapool/ui/LeistungGetVariantsU.h"
#include "datapool/vubDocument.h"
#include "datapool/vubFilter.h"
#include "datapool/vubHersteller.h"
#include "datapool/vubKalk.h"
#include "datapool/vubLeistungswahl.h"
#include "datapool/vubLoader.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPicture.h"
#include "foundation/cadfunctions.h"
#include "foundation/platformShell.h"
#include "cad/Flaeche.h"
#include "lv/LVStatus.h"
#include "project/Projekt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace pooltest;
using testsupport::MessageRecorder;

namespace {

// Acts on the variant dialog once it runs modally; Shown() tells whether it did.
using WhileShown = WhenShown<TLeistungGetVariantsForm>;

// Picks an entry the way a user would. In Qt setCurrentIndex does not emit activated, so the
// helper emits it by hand to reach handlers that listen for a user's choice. A text that is not in
// the list records a failure and returns from this helper alone; the calling test runs on with the
// old selection.
void choose(TVariantenCombo* combo, const QString& text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

QStringList items(const QComboBox* combo)
{
    QStringList result;
    for (int i = 0; i < combo->count(); ++i)
        result << combo->itemText(i);
    return result;
}

// Delivers one key press straight to the widget. sendEvent returns after the event has been
// handled, so the caller can check the result on the next line without running the event loop.
void type(QWidget* widget, Qt::Key key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

// Gives the tests one service with two open lists of three variants, Farbe and Form, in that
// order. Row 0 of the dialog is therefore Farbe and row 1 Form, and tests name variants by their
// index in the list: farbe 1 is Blau, form 2 is Oval.
class VariantDialog : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        Datenpool.GlobaleVariantenlisten = std::make_unique<TVubGroup>();
        // The abort status is global and outlives a dialog. Left at lvaAbgebrochen by an earlier
        // test, it would keep the dialog from showing at all, so it is reset here and again in
        // TearDown.
        ResetLVAbbruchStatus();
        farbe = add(MakeList(QStringLiteral("Farbe"), {"Rot", "Blau", "Grün"}), {"R", "B", "G"});
        // The code letters join in list order to the code of a combination: Rot with Eck gives RE,
        // Blau with Rund gives BU. Rund has U, not its first letter.
        form = add(MakeList(QStringLiteral("Form"), {"Eck", "Rund", "Oval"}), {"E", "U", "O"});
        l.Name = QStringLiteral("Ziegel");
        l.VariantLists = {farbe, form};
        savedOpener = OpenUrlHook;
        // Records the address and reports success instead of starting a browser. The lambda
        // captures this, so TearDown has to put the saved opener back before the fixture goes
        // away.
        OpenUrlHook = [this](const QUrl& url) {
            opened << url;
            return true;
        };
    }
    void TearDown() override
    {
        OpenUrlHook = savedOpener;
        ResetLVAbbruchStatus();
        PoolFixture::TearDown();
    }
    // Hands the codes to the variants by position, so there may be no more codes than variants.
    // The list also joins the pool's global lists; a test that wants it in the service still has
    // to append it to l.VariantLists.
    TVubVariantList* add(TVubVariantList* list, std::initializer_list<const char*> codes)
    {
        int i = 0;
        for (const char* code : codes)
            VariantOf(list, i++)->Code = QString::fromUtf8(code);
        Datenpool.GlobaleVariantenlisten->Add(list);
        return list;
    }
    // A rule that allows, for the lists it names, only the given variants
    // together.
    void allow(std::initializer_list<std::pair<TVubVariantList*, std::initializer_list<int>>> items)
    {
        auto* g = new TVubExcludeList;
        g->Name = QStringLiteral("Regel");
        for (const auto& [list, variants] : items) {
            auto* it = new TVubExcludeItem;
            it->VariantList = list;
            // ExcludedVariants holds the variants the rule permits, despite its name: with {farbe,
            // {1}} Blau goes in here and Blau is what stays selectable.
            for (int v : variants)
                it->ExcludedVariants->Add(list->Items(v));
            g->Add(it);
        }
        l.Ausschluesse->Add(g);
    }
    // Executes the dialog on l and acts on it if it appears. The result is also true when the
    // dialog settles the choice without showing itself, so a test that cares about the difference
    // passes shown. With immer set it appears even if there is nothing left to ask.
    bool run(TVariantChoices* werte, bool immer, std::function<void(TLeistungGetVariantsForm&)> action,
             bool* shown = nullptr, bool info = false)
    {
        TLeistungGetVariantsForm dialog;
        // The watcher has to exist before Execute, because Execute does not return until the modal
        // dialog is closed.
        WhileShown watcher([&](TLeistungGetVariantsForm& f) {
            action(f);
            // The action may have closed the dialog itself, for example through the cancel button;
            // accepting it then would replace that outcome with OK.
            if (f.isVisible())
                f.accept();
        });
        const bool result = dialog.Execute(&l, werte, immer, nullptr, info);
        if (shown)
            *shown = watcher.Shown();
        return result;
    }
    // ChosenVariants is compared as a list, so the picks must be given in the order of the
    // service's lists.
    QList<TVubVariant*> chosen(std::initializer_list<std::pair<TVubVariantList*, int>> picks)
    {
        QList<TVubVariant*> result;
        for (const auto& [list, index] : picks)
            result << VariantOf(list, index);
        return result;
    }

    TVubVariantList* farbe = nullptr;
    TVubVariantList* form = nullptr;
    TVubLeistung l;
    std::function<bool(const QUrl&)> savedOpener;
    QList<QUrl> opened;
};

TEST_F(VariantDialog, SettledListsDoNotShowIt)
{
    // The rule leaves one variant in either list, Blau and Oval, so there is nothing to ask and
    // both are taken without a window.
    allow({{farbe, {1}}, {form, {2}}});
    // Starts as true so that the false expected below must have been written by run.
    bool shown = true;
    EXPECT_TRUE(run(nullptr, false, [](TLeistungGetVariantsForm&) {}, &shown));
    EXPECT_FALSE(shown);
    EXPECT_EQ(l.ChosenVariants, chosen({{farbe, 1}, {form, 2}}));

    // An open list without default shows it; a stopped LV generation never.
    l.Ausschluesse->FreeChildren();
    // With the rule gone both lists have three candidates and no default, so the same call with
    // immer false now has to ask.
    EXPECT_TRUE(run(nullptr, false, [](TLeistungGetVariantsForm&) {}, &shown));
    EXPECT_TRUE(shown);
    LVAbbruchStatus = lvaAbgebrochen;
    // The abort status outranks immer: although showing is forced, the dialog stays away and
    // Execute reports failure.
    EXPECT_FALSE(run(nullptr, true, [](TLeistungGetVariantsForm&) {}, &shown));
    EXPECT_FALSE(shown);
}

TEST_F(VariantDialog, RememberedNamesPreselectAndGrow)
{
    // Rot is remembered first but not allowed here, so the preselection has to pass over it and
    // take the next remembered name, Blau.
    allow({{farbe, {1, 2}}});
    VariantOf(form, 0)->SetFlag(vbfStandard, true);
    TVariantChoices werte{{VariantListKey(farbe), {QStringLiteral("Rot"), QStringLiteral("Blau")}}};
    bool shown = false;
    EXPECT_TRUE(run(&werte, true, [&](TLeistungGetVariantsForm& f) {
        ASSERT_EQ(f.Zeilen.size(), 2);
        EXPECT_EQ(items(f.Zeilen[0].WCombo), (QStringList{"Blau", "Grün"}));
        EXPECT_EQ(f.Zeilen[0].WCombo->currentText(), QStringLiteral("Blau"));
        EXPECT_EQ(f.Zeilen[1].WCombo->currentText(), QStringLiteral("Eck")) << "the default";
        EXPECT_EQ(f.Zeilen[0].VCombo->currentText(), QStringLiteral("Farbe"));
        EXPECT_FALSE(f.Zeilen[0].VCombo->isEnabled());
        choose(f.Zeilen[0].WCombo, QStringLiteral("Grün"));
    }, &shown));
    EXPECT_TRUE(shown);
    EXPECT_EQ(l.ChosenVariants, chosen({{farbe, 2}, {form, 0}}));
    ASSERT_EQ(werte.size(), 2);
    // The new choice is appended and the older names stay, even Rot, which this service does not
    // allow. Form had no entry before and gets one of its own with its default Eck.
    EXPECT_EQ(werte[0].Names, (QStringList{"Rot", "Blau", "Grün"}));
    EXPECT_EQ(werte[1].Key, VariantListKey(form));
    EXPECT_EQ(werte[1].Names, QStringList{"Eck"});

    // Found and settled: not shown; a list with a new choice every time
    // remembers nothing.
    EXPECT_TRUE(run(&werte, false, [](TLeistungGetVariantsForm&) {}, &shown));
    EXPECT_FALSE(shown);
    // The remembered names are tried in stored order, not latest first: of Rot, Blau, Grün the
    // first allowed one is Blau, although Grün was the last choice.
    EXPECT_EQ(l.ChosenVariants, chosen({{farbe, 1}, {form, 0}}));
    // The enum value is a bit number, not a mask, hence the shift.
    l.LeistungFlags |= 1 << int(TVubLeistungFlag::NeuWaehlen);
    TVariantChoices leer;
    EXPECT_TRUE(run(&leer, true, [](TLeistungGetVariantsForm&) {}));
    EXPECT_TRUE(leer.isEmpty());
}

TEST_F(VariantDialog, LockedPresetRowIsHiddenWithItsVariant)
{
    // Locked and Preset together take the row away from the user. The row still exists in Zeilen
    // with its combo set to the preset variant, so row indexes do not shift and Oval still reaches
    // ChosenVariants.
    form->SetFlag(TVubVariantListFlag::Locked, true);
    form->SetFlag(TVubVariantListFlag::Preset, true);
    form->PresetVariantGUID = VariantOf(form, 2)->GUID;
    EXPECT_TRUE(run(nullptr, true, [&](TLeistungGetVariantsForm& f) {
        EXPECT_FALSE(f.Zeilen[0].WCombo->isHidden());
        EXPECT_TRUE(f.Zeilen[1].WCombo->isHidden());
        EXPECT_TRUE(f.Zeilen[1].VCombo->isHidden());
        EXPECT_EQ(f.Zeilen[1].WCombo->currentText(), QStringLiteral("Oval"));
        choose(f.Zeilen[0].WCombo, QStringLiteral("Blau"));
    }));
    EXPECT_EQ(l.ChosenVariants, chosen({{farbe, 1}, {form, 2}}));
    // Confirming the dialog must leave the stored preset as it was.
    EXPECT_EQ(form->PresetVariantGUID, VariantOf(form, 2)->GUID);
}

TEST_F(VariantDialog, FirstRowChangeRefillsTheLaterOnes)
{
    // Two rules split the combinations: Rot goes with Eck or Rund, Blau and Grün go with Rund or
    // Oval. Rund is the one form both sides share, which lets the test tell a kept choice from a
    // lost one.
    allow({{farbe, {0}}, {form, {0, 1}}});
    allow({{farbe, {1, 2}}, {form, {1, 2}}});
    EXPECT_TRUE(run(nullptr, true, [&](TLeistungGetVariantsForm& f) {
        // Row 1 is already filtered by the Rot preselected in row 0, before anything has been
        // chosen by hand.
        EXPECT_EQ(items(f.Zeilen[1].WCombo), (QStringList{"Eck", "Rund"}));
        choose(f.Zeilen[1].WCombo, QStringLiteral("Rund"));
        choose(f.Zeilen[0].WCombo, QStringLiteral("Blau"));
        EXPECT_EQ(items(f.Zeilen[1].WCombo), (QStringList{"Rund", "Oval"}));
        EXPECT_EQ(f.Zeilen[1].WCombo->currentText(), QStringLiteral("Rund")) << "still allowed";
        choose(f.Zeilen[1].WCombo, QStringLiteral("Oval"));
        choose(f.Zeilen[0].WCombo, QStringLiteral("Rot"));
        // Going back to Rot leaves Eck and Rund. Oval is in neither, so the row falls back to the
        // first allowed entry.
        EXPECT_EQ(f.Zeilen[1].WCombo->currentText(), QStringLiteral("Eck")) << "Oval is gone";
        EXPECT_TRUE(f.Zeilen[1].WCombo->property("erlaubt").toBool());
        // The service already carries the current choice while the dialog is open, before OK, and
        // the code field follows it: R and E give RE.
        EXPECT_EQ(l.ChosenVariants, chosen({{farbe, 0}, {form, 0}}));
        EXPECT_EQ(f.HANEdit->text(), QStringLiteral("RE"));
        EXPECT_TRUE(f.Label3->text().isEmpty());
    }));
}

TEST_F(VariantDialog, ListWithoutAllowedVariantsIsRedAndOffersAll)
{
    // Rund needs Rot, which Blau excludes: nothing of Form is allowed.
    allow({{form, {1}}, {farbe, {0}}});
    allow({{farbe, {1}}});
    // The default puts Blau in row 0, which is what leaves Form without an allowed variant; with
    // Rot, Rund would be possible.
    VariantOf(farbe, 1)->SetFlag(vbfStandard, true);
    EXPECT_TRUE(run(nullptr, true, [&](TLeistungGetVariantsForm& f) {
        EXPECT_EQ(f.Zeilen[0].WCombo->currentText(), QStringLiteral("Blau"));
        EXPECT_FALSE(f.Zeilen[1].WCombo->property("erlaubt").toBool());
        // The row offers its full list instead of an empty one, and the property erlaubt is what
        // marks it as not allowed.
        EXPECT_EQ(items(f.Zeilen[1].WCombo), (QStringList{"Eck", "Rund", "Oval"}));
        // Rund sits at index 1, so a plain fallback to the first entry would show Eck and fail
        // here.
        EXPECT_EQ(f.Zeilen[1].WCombo->currentText(), QStringLiteral("Rund")) << "kept";
        // The red combo paints without a fault.
        EXPECT_FALSE(f.Zeilen[1].WCombo->grab().isNull());
    }));
}

TEST_F(VariantDialog, TypedCodePrefixCompletesAndSetsEveryRow)
{
    // Completion needs known codes to search. Of the nine combinations of Farbe and Form these
    // three have an article number, and one of them begins with G.
    for (const char* code : {"RE", "BU", "GO"}) {
        auto* record = new TVubHerstellerArtikelnummer;
        record->Variantencode = QString::fromUtf8(code);
        record->Artikelnummer = QStringLiteral("Z-") + record->Variantencode;
        l.GetHerstellerArtikelListe()->Add(record);
    }
    auto* lage = add(MakeList(QStringLiteral("Lage"), {"innen", "außen"}), {"I", "A"});
    // An uncoded list adds no letter, so GO has two letters although the dialog has three rows.
    lage->SetFlag(TVubVariantListFlag::Coded, false);
    l.VariantLists.append(lage);
    EXPECT_TRUE(run(nullptr, true, [&](TLeistungGetVariantsForm& f) {
        // Moves the uncoded row off its first entry, so that its reset to innen by the completion
        // can be seen.
        choose(f.Zeilen[2].WCombo, QStringLiteral("außen"));
        f.edKurztext->setFocus();
        type(f.edKurztext, Qt::Key_G, QStringLiteral("g"));
        // The typed g matches without regard to case and is replaced by the code's own G. The
        // added O is selected with the cursor in front of it, so the next key overwrites it.
        EXPECT_EQ(f.edKurztext->text(), QStringLiteral("GO"));
        EXPECT_EQ(f.edKurztext->selectedText(), QStringLiteral("O"));
        EXPECT_EQ(f.edKurztext->cursorPosition(), 1);
        EXPECT_EQ(f.Zeilen[0].WCombo->currentText(), QStringLiteral("Grün"));
        EXPECT_EQ(f.Zeilen[1].WCombo->currentText(), QStringLiteral("Oval"));
        EXPECT_EQ(f.Zeilen[2].WCombo->currentText(), QStringLiteral("innen")) << "a list without code: its first allowed";
        type(f.edKurztext, Qt::Key_X, QStringLiteral("x"));
        // The x replaces the selected O. As no article code begins with GX, the text stays as
        // typed and the rows keep the last completed combination.
        EXPECT_EQ(f.edKurztext->text(), QStringLiteral("Gx")) << "no code begins so: typed as usual";
        EXPECT_EQ(f.Zeilen[0].WCombo->currentText(), QStringLiteral("Grün"));
    }));
    EXPECT_EQ(l.ChosenVariants, chosen({{farbe, 2}, {form, 2}, {lage, 0}}));
    EXPECT_EQ(l.WorkingLists, l.VariantLists);
    // The article number is found through the code of the chosen variants: Grün and Oval give GO,
    // whose record holds Z-GO. Lage plays no part in it.
    EXPECT_EQ(l.GetHerstellerArtikelnummer(), QStringLiteral("Z-GO"));
}

TEST_F(VariantDialog, RowsBeyondTheLimitScroll)
{
    // With Farbe and Form this makes 22 rows, more than fit into the 405 pixels the scroll area
    // may take.
    for (int i = 0; i < 20; ++i)
        l.VariantLists.append(add(MakeList(QStringLiteral("Liste %1").arg(i), {"a", "b"}), {"A", "B"}));
    EXPECT_TRUE(run(nullptr, true, [&](TLeistungGetVariantsForm& f) {
        ASSERT_EQ(f.Zeilen.size(), 22);
        EXPECT_GT(f.ScrollInhalt->height(), f.ScrollBox1->viewport()->height());
        EXPECT_LE(f.ScrollBox1->height(), 405);
        // Past the limit the form stops growing: its height is the capped scroll area plus the two
        // panels, and the remaining rows are reached by the scroll bar.
        EXPECT_EQ(f.height(), 405 + f.Panel1->height() + f.KurztextPanel->height());
        EXPECT_TRUE(f.ScrollBox1->verticalScrollBar()->isVisible());
    }));

    // Few rows: the form fits them.
    l.VariantLists = {farbe};
    EXPECT_TRUE(run(nullptr, true, [&](TLeistungGetVariantsForm& f) {
        EXPECT_LT(f.height(), 300);
        EXPECT_FALSE(f.ScrollBox1->verticalScrollBar()->isVisible());
    }));
}

TEST_F(VariantDialog, InformationTabsByDocumentGroup)
{
    EXPECT_TRUE(run(nullptr, true, [&](TLeistungGetVariantsForm& f) {
        // Asking for information creates the panel even when the service links to nothing; it is
        // then merely hidden, so code that uses it must test for visibility as well as for null.
        ASSERT_TRUE(f.InfoPanel);
        EXPECT_TRUE(f.InfoPanel->isHidden()) << "no links";
    }, nullptr, true));

    Datenpool.Dokumente = std::make_unique<TVubGroup>();
    // Builds a document list with a single document and ties them in both directions: the document
    // knows its list and the list contains the document. The list's name is what later appears as
    // the tab title.
    const auto list = [](const char* name, const char* titel) {
        auto* liste = new TVubDocumentList;
        liste->Name = QString::fromUtf8(name);
        auto* doc = new TVubDocument;
        doc->Titel = QString::fromUtf8(titel);
        doc->SetListe(liste);
        liste->Add(doc);
        Datenpool.Dokumente->Add(liste);
        return doc;
    };
    TVubDocument* blatt = list("Datenblätter", "Datenblatt Ziegel");
    TVubDocument* anleitung = list("Anleitungen", "Verlegeanleitung");
    TVubLeistung first;
    first.Name = QStringLiteral("Firstziegel");
    // The filter gets no condition, so its three links apply whatever is chosen.
    auto* immer = new TVubFilter;
    // The links mix two documents from different lists with a service. Each document list gets a
    // tab under its own name, and the linked service goes to the Zubehör tab.
    for (TVubBase* target : std::initializer_list<TVubBase*>{blatt, &first, anleitung}) {
        auto* link = new TVubDocumentLink;
        link->SetZiel(target);
        immer->Add(link);
    }
    l.GetFilterList()->Add(immer);
    BindFilters(l.GetFilterList(), &l);
    EXPECT_TRUE(run(nullptr, true, [&](TLeistungGetVariantsForm& f) {
        ASSERT_TRUE(f.InfoPanel && f.InfoSeiten);
        EXPECT_FALSE(f.InfoPanel->isHidden());
        ASSERT_EQ(f.InfoSeiten->count(), 3);
        QStringList tabs;
        for (int i = 0; i < 3; ++i)
            tabs << f.InfoSeiten->tabText(i);
        EXPECT_TRUE(tabs.contains(QStringLiteral("Zubehör")));
        EXPECT_TRUE(tabs.contains(QStringLiteral("Datenblätter")));
        // The tab is looked up by its title, so the test does not depend on the order of the tabs.
        const int zubehoer = int(tabs.indexOf(QStringLiteral("Zubehör")));
        const QList<QLabel*> labels = f.InfoSeiten->widget(zubehoer)->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0]->text(), QStringLiteral("Firstziegel"));
        // The visible information panel adds its height to the form instead of taking room from
        // the rows.
        EXPECT_EQ(f.height(), f.ScrollBox1->height() + f.KurztextPanel->height() + f.Panel1->height()
                                  + f.InfoPanel->height());
    }, nullptr, true));
}

TEST_F(VariantDialog, CancelAsksHowToGoOn)
{
    // The answer to the question decides both the status and the dialog's fate: Cancel aborts the
    // LV run, Retry asks for a restart, and OK returns to the open dialog with the status
    // unchanged.
    const struct {
        TModalResult answer;
        quint8 status;
    } cases[] = {{mrCancel, lvaAbgebrochen}, {mrRetry, lvaNeustart}, {mrOk, lvaLaeuft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // Without this reset the abort from the first case would keep the dialog of the second
        // from showing.
        ResetLVAbbruchStatus();
        MessageRecorder messages;
        // The recorder answers the question in place of the user, so no second modal window waits
        // for input.
        messages.answer = c.answer;
        bool stillOpen = false;
        const bool result = run(nullptr, true, [&](TLeistungGetVariantsForm& f) {
            f.BitBtn2->click();
            QApplication::processEvents();
            stillOpen = f.isVisible();
        });
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_TRUE(messages.messages[0].startsWith(QStringLiteral("Du hast auf Abbrechen geklickt!")));
        EXPECT_EQ(LVAbbruchStatus, c.status);
        EXPECT_EQ(stillOpen, c.answer == mrOk);
        EXPECT_EQ(result, c.answer == mrOk) << "OK stays open and is then confirmed";
    }
}

TEST_F(VariantDialog, LinksOpenOnlyThroughTheCheckedOpener)
{
    QTemporaryDir base;
    QDir(base.path()).mkpath(QStringLiteral("pool"));
    // The files outside the pool and of the other type really exist, so a link that opens nothing
    // was turned down for its place or type and not because the file is missing.
    testsupport::WriteFileBytes(base.filePath(QStringLiteral("pool/blatt.pdf")), "%PDF");
    testsupport::WriteFileBytes(base.filePath(QStringLiteral("pool/blatt.txt")), "x");
    testsupport::WriteFileBytes(base.filePath(QStringLiteral("aussen.pdf")), "%PDF");
    // A link inside the pool that points out of it.
    QFile::link(base.filePath(QStringLiteral("aussen.pdf")), base.filePath(QStringLiteral("pool/verweis.pdf")));
    // Relative links are resolved against the folder of the loaded pool file, here pool.
    Datenpool.GeladeneDatei = base.filePath(QStringLiteral("pool/Ziegel.pl2"));
    TVubLeistung ohneListen;
    ohneListen.Name = QStringLiteral("Ziegel");
    TLeistungGetVariantsForm dialog;
    // A service without lists has nothing to ask, so Execute returns true without a window. It
    // still ties the dialog to the service, whose links the click handlers below then read.
    ASSERT_TRUE(dialog.Execute(&ohneListen, nullptr, false, nullptr, false));

    const struct {
        const char* web;
        const char* expected;
    } web[] = {
        {"https://hersteller.example/ziegel", "https://hersteller.example/ziegel"},
        {"HTTP://hersteller.example/a", "http://hersteller.example/a"},
        {"hersteller.example/b", "http://hersteller.example/b"},
    };
    // An address with a scheme is kept, one without gets http. QUrl writes the scheme in lower
    // case, so HTTP comes out as http.
    for (const auto& c : web) {
        SCOPED_TRACE(c.web);
        opened.clear();
        ohneListen.GetKalk()->Weblink = QString::fromUtf8(c.web);
        dialog.Image1Click();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0], QUrl(QString::fromUtf8(c.expected)));
    }
    // A file must lie in the pool folder after links are resolved and must be a PDF: ../aussen.pdf
    // and verweis.pdf both end outside, blatt.txt has the wrong type. The expected path is
    // canonical because the temporary folder may itself be reached through a link. A name starting
    // with a host is treated as a web address.
    const struct {
        const char* pdf;
        QUrl expected; // empty: nothing opened
    } pdf[] = {
        {"blatt.pdf", QUrl::fromLocalFile(QFileInfo(base.filePath(QStringLiteral("pool/blatt.pdf"))).canonicalFilePath())},
        {"../aussen.pdf", QUrl()},
        {"blatt.txt", QUrl()},
        {"verweis.pdf", QUrl()},
        {"hersteller.example/blatt.pdf", QUrl(QStringLiteral("http://hersteller.example/blatt.pdf"))},
        {"https://hersteller.example/blatt.pdf", QUrl(QStringLiteral("https://hersteller.example/blatt.pdf"))},
    };
    for (const auto& c : pdf) {
        SCOPED_TRACE(c.pdf);
        // Emptied for every case, as otherwise an address from the case before would count as
        // opened.
        opened.clear();
        ohneListen.GetKalk()->PdfLink = QString::fromUtf8(c.pdf);
        dialog.Image2Click();
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(opened.isEmpty());
        } else {
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened[0], c.expected);
        }
    }
}

TEST_F(VariantDialog, HandlerFaultIsLoggedAndTheDialogStillReacts)
{
    testsupport::TempFolder folder;
    MessageRecorder messages;
    EXPECT_TRUE(run(nullptr, true, [&](TLeistungGetVariantsForm& f) {
        // The second row names the list of the first one.
        f.Zeilen[1].VCombo->addItem(QStringLiteral("Farbe"), QVariant::fromValue<void*>(farbe));
        // setCurrentIndex does not emit activated, so the handler is called directly afterwards.
        // The second call repeats the same fault to show that the user sees its message once.
        f.Zeilen[1].VCombo->setCurrentIndex(f.Zeilen[1].VCombo->count() - 1);
        f.VComboChange(1);
        f.VComboChange(1);
        EXPECT_EQ(messages.messages, QStringList{"Kann keine Variantenliste doppelt verwenden!"}) << "shown once";
        // The busy flag must be cleared on the way out of a failed handler too; left set, it could
        // make the dialog ignore the changes that follow.
        EXPECT_FALSE(f.Beschaeftigt);
        // Index 0 is the row's own list Form. Back on it, both rows must react as before the
        // fault.
        f.Zeilen[1].VCombo->setCurrentIndex(0);
        emit f.Zeilen[1].VCombo->activated(0);
        choose(f.Zeilen[0].WCombo, QStringLiteral("Grün"));
        choose(f.Zeilen[1].WCombo, QStringLiteral("Rund"));
        EXPECT_EQ(l.ChosenVariants, chosen({{farbe, 2}, {form, 1}}));
    }));
    const QString log = folder.logText();
    EXPECT_TRUE(log.contains(QStringLiteral("VComboBoxChange AV bei _dbg=101: Exception: Kann keine Variantenliste doppelt verwenden!")))
        << log.toStdString();
}

TEST_F(VariantDialog, KeysMoveOnAndCopy)
{
    EXPECT_TRUE(run(nullptr, true, [&](TLeistungGetVariantsForm& f) {
        TVariantenCombo* combo = f.Zeilen[0].WCombo;
        choose(combo, QStringLiteral("Blau"));
        QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
        QApplication::sendEvent(combo, &copy);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Blau"));
        // Gives the label a known text that differs from the clipboard's Blau, so the copy made by
        // the mouse press can be recognised.
        f.Label3->setText(QStringLiteral("-"));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(f.Label3, &press);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("-"));

        // Enter moves on to the next row to choose, whose list opens; once
        // the dialog is closed a queued move does nothing.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(combo, &enter);
        // Enter only queues the move, so the popup opens once the event loop has run.
        QApplication::processEvents();
        EXPECT_TRUE(f.Zeilen[1].WCombo->view()->isVisible());
        // Closed again so that the last check can tell whether the second, queued move opened it.
        f.Zeilen[1].WCombo->hidePopup();
        QApplication::sendEvent(combo, &enter);
        f.accept();
        QApplication::processEvents();
        EXPECT_FALSE(f.Zeilen[1].WCombo->view()->isVisible());
    }));
}

// The hook asks through the dialog: position creation shows it for an open
// list and goes on with the choice.
TEST_F(VariantDialog, PositionCreationAsksThroughTheHook)
{
    // Installs the hook through which CreatePos reaches the dialog; the matching call below
    // removes it, which the last check confirms. It comes before the assertions, so a failing one
    // does not leave the hook set for later tests.
    LeistungGetVariantsInitialization();
    l.Langtext = QStringLiteral("Text");
    TLeistungGetVariantsForm* seen = nullptr;
    WhileShown watcher([&](TLeistungGetVariantsForm& f) {
        // The global pointer is valid only while the dialog runs. It is noted here for a null
        // check alone, since the dialog no longer exists when CreatePos returns.
        seen = AktuellerVariantenDialog;
        choose(f.Zeilen[0].WCombo, QStringLiteral("Blau"));
        choose(f.Zeilen[1].WCombo, QStringLiteral("Rund"));
        f.accept();
    });
    std::unique_ptr<TVubPosition> pos(l.CreatePos(nullptr, nullptr, nullptr, false, false, false, false));
    LeistungGetVariantsFinalization();
    EXPECT_TRUE(watcher.Shown());
    EXPECT_TRUE(seen);
    EXPECT_EQ(AktuellerVariantenDialog, nullptr);
    ASSERT_TRUE(pos);
    EXPECT_EQ(l.ChosenVariants, chosen({{farbe, 1}, {form, 1}}));
    EXPECT_FALSE(VariantDialogHook);
}

// A service of the sample pools, as the roofer sees it; HUBRIN_VARIANT_PNG
// names a file to keep the picture in.
class VariantDialogSample : public PoolFixture {};

TEST_F(VariantDialogSample, TileServiceOfTheSamplePool)
{
    QTemporaryDir base;
    const QString tree = QStringLiteral(HUBRIN_SAMPLE_TREE);
    const QString layer = base.path() + QStringLiteral("/Tegmora/Schichten/Dach");
    // Works on a copy in a temporary folder laid out like an installed layer, so the sample tree
    // itself stays untouched.
    CopyTree(tree, layer);
    MessageRecorder messages;
    ASSERT_TRUE(LoadPl2(layer + QStringLiteral("/Eindeckung/Tondachziegel.pl2"), QString(), {}, true));
    TVubLeistung* ziegel = FindLeistungByGUID(TextToGUID(QStringLiteral("{52D7A226-A88B-5E11-A984-1D006034FE2E}")));
    ASSERT_TRUE(ziegel);
    // The colours get the tile picture: the list shows pictures.
    TVubVariantList* farben = ziegel->VariantLists.first();
    const TGUID bild = TextToGUID(QStringLiteral("{CEC60ECC-6FF6-5290-86C1-41E45F346BD2}"));
    ASSERT_TRUE(FindPictureByGUID(bild));
    for (int i = 0; i < farben->Count(); ++i)
        VariantOf(farben, i)->PictureGUID = bild;
    QImage picture, liste;
    TLeistungGetVariantsForm dialog;
    WhileShown watcher([&](TLeistungGetVariantsForm& f) {
        EXPECT_EQ(f.Zeilen.size(), ziegel->VariantLists.size());
        EXPECT_FALSE(f.LangtextInfo->isHidden());
        EXPECT_TRUE(f.LangtextInfo->toPlainText().contains(QStringLiteral("Tondachziegel")));
        EXPECT_FALSE(f.Preview->isHidden());
        EXPECT_TRUE(f.windowTitle().startsWith(ziegel->Name));
        const TVariantenCombo& combo = *f.Zeilen[0].WCombo;
        const QFontMetrics metrics(combo.font());
        const QSize fitted = CalcFitImageSize(VariantBild(combo.Variant(0)).size(), 55, 55);
        // A row with a picture is as high as the picture fitted into 55 by 55, but at least 18: a
        // fitted height of 40 gives 40, one of 10 gives 18.
        EXPECT_EQ(f.WComboMeasureItem(combo, 0, metrics), std::max(fitted.height(), 18));
        // Without a picture the text decides: a font 15 pixels high gives a row of 19.
        EXPECT_EQ(f.WComboMeasureItem(*f.Zeilen[1].WCombo, 0, metrics), metrics.height() + 4) << "no picture";
        picture = f.grab().toImage();
        f.Zeilen[0].WCombo->showPopup();
        QApplication::processEvents();
        // The open list is a window of its own and does not appear in the form's picture, so it is
        // grabbed separately while the popup is still showing.
        liste = f.Zeilen[0].WCombo->view()->window()->grab().toImage();
        f.Zeilen[0].WCombo->hidePopup();
        f.accept();
    });
    EXPECT_TRUE(dialog.Execute(ziegel, nullptr, true, nullptr, true));
    EXPECT_TRUE(watcher.Shown());
    EXPECT_FALSE(picture.isNull());
    EXPECT_FALSE(liste.isNull());
    if (const QByteArray keep = qgetenv("HUBRIN_VARIANT_PNG"); !keep.isEmpty()) {
        picture.save(QString::fromLocal8Bit(keep));
        // The list's picture goes beside the form's: dach.png is joined by dach-liste.png.
        liste.save(QString::fromLocal8Bit(keep).replace(QStringLiteral(".png"), QStringLiteral("-liste.png")));
    }
    FreeDatenpool();
}

// The batten gauge the pool's script takes from each face is that face's
// own: the dialog neither puts the gauge remembered from an earlier face in
// its place nor remembers the script's choice as the project's, nor the
// standard gauge of the layer's own position, made without a face (it stood
// as "Lattweite 33 cm" under the project's chosen variants over a roof of
// 35 cm).
TEST_F(VariantDialogSample, TheScriptsGaugeIsEachFacesOwnAndNeverRemembered)
{
    QTemporaryDir base;
    const QString layer = base.path() + QStringLiteral("/Tegmora/Schichten/Dach");
    CopyTree(QStringLiteral(HUBRIN_SAMPLE_TREE), layer);
    MessageRecorder messages;
    const QString datei = layer + QStringLiteral("/Eindeckung/Betondachstein.pl2");
    ASSERT_TRUE(LoadPl2(datei));
    TProjekt projekt;
    // Declared after projekt and so destroyed before it: the global pointer is put back while the
    // project still exists.
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    TVubLeistung* deckung = FindLeistungByGUID(TextToGUID(QStringLiteral("{FBC888AE-1D9B-5EAB-BFC9-F93003067004}")));
    ASSERT_TRUE(deckung);
    // Reads the gauge by list name from the service's current selection; an empty text means there
    // is no such list or nothing is selected in it.
    const auto lattweite = [](const TVubLeistung& l) {
        for (TVubVariantList* list : l.VariantLists)
            if (list->Name == QStringLiteral("Lattweite"))
                if (TVubVariant* v = l.GetSelectedVariant(list))
                    return v->Name;
        return QString();
    };
    // A rectangular face 10 wide whose sloping edges are 5 long, from 3 across and 4 up.
    const std::vector<RPunkt> ecken{{0, 0, 0}, {10, 0, 0}, {10, 3, 4}, {0, 3, 4}};
    QStringList weiten;
    // As one LV run: each position starts from the project's remembered
    // choices and leaves them extended.
    // The first without a face, as the layer frame makes the layer's position.
    for (const double abstand : {0.0, 0.33, 0.345, 0.33}) {
        SCOPED_TRACE(abstand);
        std::unique_ptr<TFlaeche> flaeche = CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0);
        // Set before Execute, because the pool's script takes the gauge from the face while the
        // dialog works out the choice.
        flaeche->Lattabstand = abstand;
        // The dialog extends this separate list of choices; it reaches the project, and so the
        // next position, only through StoreChoices after a successful run.
        TVariantChoices wahl = ChoicesOf(projekt.GewaehlteVarianten);
        TLeistungGetVariantsForm dialog;
        WhileShown watcher([&](TLeistungGetVariantsForm& f) { f.accept(); });
        // The spacing 0.0 stands for a position without a face: null is passed and the standard
        // gauge of 33 cm results.
        ASSERT_TRUE(dialog.Execute(deckung, &wahl, false, abstand > 0 ? flaeche.get() : nullptr, false));
        StoreChoices(wahl, projekt.GewaehlteVarianten);
        weiten << lattweite(*deckung);
    }
    EXPECT_EQ(weiten, (QStringList{QStringLiteral("33 cm"), QStringLiteral("33 cm"), QStringLiteral("35 cm"),
                                   QStringLiteral("33 cm")}));
    // The stored keys end with the list's name, so this finds a remembered gauge whatever stands
    // in front of the name.
    for (const auto& eintrag : projekt.GewaehlteVarianten.Eintraege)
        EXPECT_FALSE(eintrag.Schluessel.endsWith(QStringLiteral("Lattweite"))) << eintrag.Werte.join(u',').toStdString();
    FreeDatenpool();
}

} // namespace
