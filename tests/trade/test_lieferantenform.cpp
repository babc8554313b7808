// The supplier list and its editors, offscreen: what OK writes, what Cancel
// leaves, focus after deleting, and the rows of the web-shop access.
#include "LieferantenTestSupport.h"

#include "foundation/globals.h"
#include "foundation/ui/MaskenStilU.h"
#include "trade/Lieferantenliste.h"
#include "trade/ui/LieferantenU.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Works TLieferantenform through its own buttons and trees, then compares the widgets, the
// supplier that Beenden returns and the list read back from the file.
class LieferantenForm : public LieferantenFixture {
protected:
    void SetUp() override
    {
        LieferantenFixture::SetUp();
        InstallLieferantenEditoren();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: first the hooks, then the state of the base
        // fixture.
        LieferantEditorHook = nullptr;
        AdressEditorHook = nullptr;
        LieferantenFixture::TearDown();
    }
    // A list of suppliers with these names in the file.
    void liste(std::initializer_list<const char*> namen)
    {
        TVubStammBase l;
        for (const char* name : namen) {
            auto* s = new TVubSLieferant;
            s->Anschrift->Set(TVubAdresse::Name1, QString::fromUtf8(name));
            l.Add(s);
        }
        SpeichereLieferantenliste(l);
    }
    QStringList namenImFile()
    {
        QStringList namen;
        const auto l = LadeLieferantenliste();
        for (int i = 0; i < l->Count(); ++i)
            namen << static_cast<TVubSLieferant*>(l->Child(i))->Name();
        return namen;
    }
    std::unique_ptr<TVubSLieferant> ok(TLieferantenform& form)
    {
        // The click sets the dialog's result, and Beenden(true) then hands over the supplier,
        // which belongs to the test from there on. The check is an EXPECT because gtest's fatal
        // ASSERT can only be used in functions returning void.
        form.BitBtn3->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        return form.Beenden(true);
    }
};

TLieferantenEditorForm& Editor(TLieferantenform& form)
{
    // Null while no editor is open; the throw makes that a failed test with a reason instead of a
    // null dereference. Fetch the editor again once another supplier is selected.
    TLieferantenEditorForm* editor = form.Editor();
    if (!editor)
        throw std::runtime_error("no editor");
    return *editor;
}

} // namespace

TEST_F(LieferantenForm, NewThenOkWritesOneNewSupplier)
{
    TLieferantenform form;
    form.Laden();
    EXPECT_EQ(form.Tree->topLevelItemCount(), 0);
    form.BitBtn1->click();
    ASSERT_EQ(form.Tree->topLevelItemCount(), 1);
    EXPECT_EQ(form.Tree->topLevelItem(0)->text(0), QStringLiteral("Neuer Lieferant"));
    const auto gewaehlt = ok(form);
    ASSERT_TRUE(gewaehlt);
    EXPECT_EQ(gewaehlt->Name(), QStringLiteral("Neuer Lieferant"));
    EXPECT_EQ(gewaehlt->PreisanfrageSystem, psUnbekannt);
    EXPECT_EQ(namenImFile(), QStringList({"Neuer Lieferant"}));
}

TEST_F(LieferantenForm, CancelWritesNothing)
{
    liste({"Alt"});
    // Bytes and time are both kept: equal bytes alone would also pass if Cancel wrote the same
    // content once more.
    const QDateTime vorher = QFileInfo(LieferantenlistePfad()).lastModified();
    const QByteArray bytes = testsupport::ReadFileBytes(LieferantenlistePfad());
    {
        // The block destroys the form before the file is compared, so a write on closing would
        // show as well. Two changes are pending at Cancel, an edited field and an added supplier.
        TLieferantenform form;
        form.Laden();
        Editor(form).EdKundennummer->setText(QStringLiteral("geändert"));
        form.BitBtn1->click();
        form.BitBtn4->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_FALSE(form.Beenden(false));
    }
    EXPECT_EQ(testsupport::ReadFileBytes(LieferantenlistePfad()), bytes);
    EXPECT_EQ(QFileInfo(LieferantenlistePfad()).lastModified(), vorher);
}

TEST_F(LieferantenForm, TypedValuesAreSavedWithoutLeavingTheField)
{
    liste({"Erster", "Zweiter"});
    TLieferantenform form;
    form.show();
    form.Laden();
    TLieferantenEditorForm& e = Editor(form);
    // As typed: the field never loses the focus before OK.
    e.EdKundennummer->setFocus();
    e.EdKundennummer->insert(QStringLiteral("K 99"));
    auto* name = qobject_cast<TAdressenEditorForm*>(e.AdressBox->widget());
    ASSERT_TRUE(name);
    name->Zeilen[TVubAdresse::Name1]->setText(QStringLiteral("Umbenannt"));
    // The index of the combo box is also the code of the system: psSylvestrix set here comes back
    // as PreisanfrageSystem after OK.
    e.cbPreisanfrageSystem->setCurrentIndex(psSylvestrix);
    EXPECT_TRUE(e.gbSylvestrix->isVisibleTo(&e));
    EXPECT_FALSE(e.gbObis->isVisibleTo(&e));
    // A spin box clamps to its range, which starts at 0 by default, so -3 survives only if the
    // field admits negative numbers.
    e.edTimeOut->setValue(-3);
    // Of a path only the last part is kept: /home/x/art.dat is stored as art.dat.
    e.ArtFileName->setText(QStringLiteral("/home/x/art.dat"));
    const auto gewaehlt = ok(form);
    ASSERT_TRUE(gewaehlt);
    EXPECT_EQ(gewaehlt->Kundennummer, QStringLiteral("K 99"));
    EXPECT_EQ(gewaehlt->Name(), QStringLiteral("Umbenannt"));
    EXPECT_EQ(gewaehlt->Timeout, -3);
    EXPECT_EQ(gewaehlt->ArtNrDatei, QStringLiteral("art.dat"));
    EXPECT_EQ(gewaehlt->PreisanfrageSystem, psSylvestrix);
    EXPECT_EQ(namenImFile(), QStringList({"Umbenannt", "Zweiter"}));
}

TEST_F(LieferantenForm, TheListsShowANameAsItIsTyped)
{
    // form.Tree lists the suppliers, e.Tree the addresses of one supplier. Name 1 of the main
    // address is also the supplier's name and must show in both; that of a further address shows
    // in e.Tree only.
    liste({"Erster", "Zweiter"});
    TLieferantenform form;
    form.show();
    form.Laden();
    TLieferantenEditorForm& e = Editor(form);
    // Into the "Name 1" of the address open now.
    auto tippe = [&form](const QString& text) {
        // Looked up anew on each call, because AdresseNeu or another supplier changes what is
        // open. insert replaces the selected text, so the new name takes the place of the old.
        QLineEdit* name = qobject_cast<TAdressenEditorForm*>(Editor(form).AdressBox->widget())->Zeilen[TVubAdresse::Name1];
        name->setFocus();
        name->selectAll();
        name->insert(text);
    };
    tippe(QStringLiteral("Baustoff Bergmann"));
    EXPECT_EQ(form.Tree->topLevelItem(0)->text(0), QStringLiteral("Baustoff Bergmann"));
    EXPECT_EQ(e.Tree->topLevelItem(0)->text(0), QStringLiteral("Baustoff Bergmann"));
    // Another address names only its own node.
    e.AdresseNeu->click();
    tippe(QStringLiteral("Lager Süd"));
    EXPECT_EQ(e.Tree->topLevelItem(1)->text(0), QStringLiteral("Lager Süd"));
    EXPECT_EQ(form.Tree->topLevelItem(0)->text(0), QStringLiteral("Baustoff Bergmann"));
    // The second supplier's editor does the same.
    form.Tree->setCurrentItem(form.Tree->topLevelItem(1));
    tippe(QStringLiteral("Dachhandel Ost"));
    EXPECT_EQ(form.Tree->topLevelItem(1)->text(0), QStringLiteral("Dachhandel Ost"));
    EXPECT_EQ(form.Tree->topLevelItem(0)->text(0), QStringLiteral("Baustoff Bergmann"));
    // Shown is not stored: Cancel leaves the file as it was.
    EXPECT_FALSE(form.Beenden(false));
    EXPECT_EQ(namenImFile(), QStringList({"Erster", "Zweiter"}));
}

// The window's look reaches the supplier editor whenever it opens: with the
// list loaded before the first show, for the next supplier and for a new one.
TEST_F(LieferantenForm, TheEditorLooksTheSameOnEveryOpening)
{
    MaskenStilInitialization();
    // Takes the style back on every way out, also when aussehen throws. Being declared before the
    // forms, the guard runs after both are destroyed.
    const auto ende = qScopeGuard(&MaskenStilFinalization);
    liste({"Erster", "Zweiter"});
    struct Aussehen {
        QFont Adressen, Obis, Knopf;
        bool operator==(const Aussehen&) const = default;
    };
    auto aussehen = [](TLieferantenform& form) {
        TLieferantenEditorForm& e = Editor(form);
        QGroupBox* adressen = nullptr;
        for (QGroupBox* box : e.findChildren<QGroupBox*>())
            if (box->title() == QLatin1String("Adressen"))
                adressen = box;
        if (!adressen)
            throw std::runtime_error("no address group");
        return Aussehen{adressen->font(), e.gbObis->font(), e.AdresseNeu->font()};
    };
    TLieferantenform wieder;
    wieder.Laden();
    wieder.show();
    const Aussehen erstes = aussehen(wieder);
    // Bold is checked on its own, as the comparisons below would also hold if the style had
    // reached none of the editors.
    EXPECT_TRUE(erstes.Adressen.bold());
    EXPECT_TRUE(erstes.Knopf.bold());
    wieder.Tree->setCurrentItem(wieder.Tree->topLevelItem(1));
    EXPECT_EQ(aussehen(wieder), erstes) << "the next supplier";
    wieder.Tree->setCurrentItem(wieder.Tree->topLevelItem(0));
    EXPECT_EQ(aussehen(wieder), erstes) << "back again";

    // An empty list replaces the file, so leer has no editor after loading and its first one comes
    // from the new supplier.
    TVubStammBase keine;
    SpeichereLieferantenliste(keine);
    TLieferantenform leer;
    leer.show();
    leer.Laden();
    leer.BitBtn1->click();
    EXPECT_EQ(aussehen(leer), erstes) << "a new supplier in a window opened empty";
}

TEST_F(LieferantenForm, DeletingTheLastFocusesTheOneBefore)
{
    // BitBtn2 deletes the focused supplier. Without C the focus goes back to B, the one before;
    // when A is deleted next, nothing stands before it, so B, the one after, gets the focus.
    liste({"A", "B", "C"});
    TLieferantenform form;
    form.Laden();
    form.Tree->setCurrentItem(form.Tree->topLevelItem(2));
    ASSERT_EQ(form.Fokussiert()->Name(), QStringLiteral("C"));
    form.BitBtn2->click();
    ASSERT_TRUE(form.Fokussiert());
    EXPECT_EQ(form.Fokussiert()->Name(), QStringLiteral("B"));
    EXPECT_TRUE(form.Editor()) << "its editor is open";
    form.Tree->setCurrentItem(form.Tree->topLevelItem(0));
    form.BitBtn2->click();
    EXPECT_EQ(form.Fokussiert()->Name(), QStringLiteral("B")) << "else the one after";
    EXPECT_EQ(ok(form)->Name(), QStringLiteral("B"));
    EXPECT_EQ(namenImFile(), QStringList({"B"}));
}

TEST_F(LieferantenForm, TheMainAddressStaysAndNewOnesAreAppended)
{
    liste({"Haupt"});
    TLieferantenform form;
    form.Laden();
    TLieferantenEditorForm& e = Editor(form);
    EXPECT_FALSE(e.AdresseLoeschen->isEnabled()) << "the main address is focused";
    // The disabled button only stops a click. Calling the slot directly shows that it refuses the
    // main address by itself, so the count stays 1.
    e.AdresseLoeschenClick();
    EXPECT_EQ(e.Tree->topLevelItemCount(), 1);
    e.AdresseNeu->click();
    qobject_cast<TAdressenEditorForm*>(e.AdressBox->widget())->Zeilen[TVubAdresse::Name1]->setText(QStringLiteral("Lager"));
    e.AdresseNeu->click();
    qobject_cast<TAdressenEditorForm*>(e.AdressBox->widget())->Zeilen[TVubAdresse::Name1]->setText(QStringLiteral("Büro"));
    EXPECT_TRUE(e.AdresseLoeschen->isEnabled());
    EXPECT_EQ(e.Tree->topLevelItem(1)->text(0), QStringLiteral("Lager"));
    const auto l = ok(form);
    // Anschriften holds the further addresses only; the main one is kept apart. Node 1 of the tree
    // is therefore child 0 here, and three nodes give a count of 2.
    ASSERT_EQ(l->Anschriften->Count(), 2);
    EXPECT_EQ(static_cast<TVubAdresse*>(l->Anschriften->Child(0))->Get(TVubAdresse::Name1), QStringLiteral("Lager"));
    EXPECT_EQ(static_cast<TVubAdresse*>(l->Anschriften->Child(1))->Get(TVubAdresse::Name1), QStringLiteral("Büro"));
    EXPECT_EQ(l->Name(), QStringLiteral("Haupt"));
}

TEST_F(LieferantenForm, TheWebShopHidesThePasswordAndStoresItEmpty)
{
    liste({"Shop"});
    TLieferantenform form;
    // isVisible is true only if every ancestor is shown too, so the checks below need the form on
    // display first.
    form.show();
    form.Laden();
    TLieferantenEditorForm& e = Editor(form);
    EXPECT_FALSE(e.gbObis->isVisible());
    e.cbPreisanfrageSystem->setCurrentIndex(psObis);
    EXPECT_TRUE(e.gbObis->isVisible());
    EXPECT_TRUE(e.EdPasswort->isVisible());
    // Typed while psObis shows the field, then hidden by the change to psIdsConnect. The system
    // chosen at OK decides: the word must reach neither the supplier nor the keyring.
    e.EdPasswort->setText(QStringLiteral("geheim"));
    e.cbPreisanfrageSystem->setCurrentIndex(psIdsConnect);
    EXPECT_FALSE(e.EdPasswort->isVisible());
    EXPECT_FALSE(e.EdProxy->isVisible());
    EXPECT_TRUE(e.EdBenutzer->isVisible());
    EXPECT_EQ(e.LbServer->text(), QStringLiteral("Shop-URL"));
    EXPECT_EQ(e.gbObis->title(), QStringLiteral(" Zugang zum Händler-Shop (IDS-Connect) "));
    EXPECT_EQ(e.cbPreisanfrageSystem->count(), 4) << "the reserved codes are not offered";
    const auto l = ok(form);
    EXPECT_EQ(l->PreisanfrageSystem, psIdsConnect);
    EXPECT_TRUE(l->Kennwort.isEmpty());
    EXPECT_TRUE(keyring->eintraege.isEmpty());
}

// On a screen of 1366 x 768 the window is as high as the screen leaves it;
// whichever system the supplier runs, its settings stand in the window
// without scrolling, the addresses scroll in their own box. In a lower
// window the editor scrolls to the settings chosen.
TEST_F(LieferantenForm, EachSystemsSettingsShowInAWindowOfA768PixelScreen)
{
    liste({"Großhandel Nord"});
    for (const int hoehe : {768 - 40, 480}) {
        SCOPED_TRACE(hoehe);
        TLieferantenform form;
        form.resize(1100, hoehe);
        form.show();
        form.Laden();
        TLieferantenEditorForm& e = Editor(form);
        const struct {
            int system;
            QGroupBox* gruppe;
        } faelle[] = {{psObis, e.gbObis}, {psSylvestrix, e.gbSylvestrix}, {psIdsConnect, e.gbObis}};
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.system);
            e.cbPreisanfrageSystem->setCurrentIndex(f.system);
            // Layout and scrolling happen in the event loop; the second round takes up what the
            // first one posts. Measured earlier, the group could still have its old place.
            QApplication::processEvents();
            QApplication::processEvents();
            ASSERT_TRUE(f.gruppe->isVisible());
            QWidget* sicht = form.EditorPanel->viewport();
            // The group's rectangle in the coordinates of the viewport. mapTo takes the scroll
            // position into account, so a group scrolled out partly lies outside sicht->rect() and
            // fails.
            const QRect gruppe(f.gruppe->mapTo(sicht, QPoint(0, 0)), f.gruppe->size());
            EXPECT_TRUE(sicht->rect().contains(gruppe)) << "group " << gruppe.top() << ".." << gruppe.bottom()
                                                        << ", window " << sicht->height();
            // At 728 the group must fit with the scroll bar at 0; at 480 any scroll position will
            // do as long as the group is whole.
            if (hoehe > 700) {
                EXPECT_EQ(form.EditorPanel->verticalScrollBar()->value(), 0);
            }
        }
    }
}

TEST_F(LieferantenForm, ADamagedFileIsKeptAsDefekt)
{
    QDir().mkpath(QFileInfo(LieferantenlistePfad()).path());
    testsupport::WriteFileBytes(LieferantenlistePfad(), "kaputt und nicht lesbar");
    testsupport::MessageRecorder boxen;
    TLieferantenform form;
    form.Laden();
    ASSERT_EQ(boxen.messages.size(), 1);
    EXPECT_TRUE(boxen.messages[0].contains(QStringLiteral("Lieferer.stm.defekt")));
    form.BitBtn1->click();
    // Saving over the damaged file must leave the copy alone: .defekt keeps the old bytes, and the
    // list begins anew with one supplier.
    ok(form);
    EXPECT_EQ(testsupport::ReadFileBytes(LieferantenlistePfad() + QStringLiteral(".defekt")),
              QByteArray("kaputt und nicht lesbar"));
    EXPECT_EQ(namenImFile(), QStringList({"Neuer Lieferant"}));
}

TEST_F(LieferantenForm, AShippedListIsCopiedOnce)
{
    const QString alt = BaseFolder;
    // BaseFolder is global, so it points into the temporary folder for this test and is set back
    // at the end.
    BaseFolder = ordner.path() + QStringLiteral("/basis/");
    QDir().mkpath(BaseFolder + QStringLiteral("Tegmora"));
    // A normal list is written and then moved to the template's place, which leaves the user's own
    // path empty. The next read finds it so and makes the copy.
    liste({"Vorlage"});
    QFile::rename(LieferantenlistePfad(), LieferantenlisteVorlage());
    EXPECT_EQ(namenImFile(), QStringList({"Vorlage"}));
    EXPECT_TRUE(QFileInfo::exists(LieferantenlistePfad()));
    liste({"Eigene"});
    EXPECT_EQ(namenImFile(), QStringList({"Eigene"})) << "the user's own list wins from then on";
    BaseFolder = alt;
}

// The widgets Tab visits from `start` once round the window.
std::vector<QWidget*> Tabrunde(QWidget* start)
{
    // Each key event goes to the widget focused at that moment. The walk ends when the focus is
    // back at start, when there is none, or after 200 steps, which stops a ring that never meets
    // start again.
    std::vector<QWidget*> runde;
    start->setFocus();
    QApplication::processEvents();
    for (QWidget* w = QApplication::focusWidget(); w && runde.size() < 200;) {
        runde.push_back(w);
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(w, &tab);
        QApplication::processEvents();
        w = QApplication::focusWidget();
        if (w == start)
            break;
    }
    return runde;
}

// Tab walks the editor as it is shown: the address fields after the address
// list and before the request system, and the user name of the shop access
// is followed by the password where there is one, never by "Name 1".
TEST_F(LieferantenForm, TabWalksTheFieldsInTheOrderTheyAreShown)
{
    liste({"Shop"});
    TLieferantenform form;
    form.show();
    form.Laden();
    // focusWidget() refers to the active window, so without an active one the walk would have
    // nothing to start from.
    QApplication::setActiveWindow(&form);
    TLieferantenEditorForm& e = Editor(form);
    // nachBenutzer is the stop right after the user name. With psIdsConnect password and proxy are
    // hidden, so it is the OK button.
    const struct {
        int system;
        QWidget* nachBenutzer;
    } faelle[] = {{psObis, e.EdPasswort}, {psIdsConnect, form.BitBtn3}};
    // The second pass adds an address. Qt chains widgets for Tab in the order they are created, so
    // fields made this late would come last unless they are put in place.
    for (const bool neueAnschrift : {false, true}) {
        if (neueAnschrift)
            e.AdresseNeuClick();
        for (const auto& f : faelle) {
            SCOPED_TRACE(QStringLiteral("System %1%2").arg(f.system).arg(neueAnschrift ? ", neue Anschrift" : "").toStdString());
            e.cbPreisanfrageSystem->setCurrentIndex(f.system);
            QApplication::processEvents();
            const std::vector<QWidget*> runde = Tabrunde(form.Tree);
            const auto stelle = [&](QWidget* w) { return std::find(runde.begin(), runde.end(), w) - runde.begin(); };
            auto* adresse = qobject_cast<TAdressenEditorForm*>(e.AdressBox->widget());
            ASSERT_TRUE(adresse);
            QWidget* name1 = adresse->Zeilen[TVubAdresse::Name1];
            const std::vector<QWidget*> gezeigt{form.Tree, form.BitBtn1, form.BitBtn2, e.EdLieferantennummer,
                                                e.EdKundennummer, e.Tree, e.AdresseNeu, name1, adresse->EdBemerkung,
                                                e.cbPreisanfrageSystem, e.EdServer, e.EdBenutzer, f.nachBenutzer,
                                                form.BitBtn3, form.BitBtn4};
            // Less or equal, because with psIdsConnect nachBenutzer is BitBtn3 and the button
            // stands twice in the list. A widget not reached gets the index runde.size(), so a
            // reached one after it fails.
            for (size_t i = 1; i < gezeigt.size(); ++i)
                EXPECT_LE(stelle(gezeigt[i - 1]), stelle(gezeigt[i])) << i;
            ASSERT_LT(stelle(e.EdBenutzer) + 1, std::ptrdiff_t(runde.size()));
            EXPECT_EQ(runde[size_t(stelle(e.EdBenutzer) + 1)], f.nachBenutzer);
            // stelle sees the first visit only, so a second stop at Name 1 is caught by counting.
            EXPECT_EQ(std::count(runde.begin(), runde.end(), name1), 1);
        }
    }
}
