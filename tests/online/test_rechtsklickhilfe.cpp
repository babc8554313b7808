// Right-click help with the short-video index served by a loopback server.
#include "foundation/platformShell.h"
#include "foundation/ui/BaseFormU.h"
#include "foundation/ui/RechtsklickHilfeU.h"
#include "online/AkademieSuche.h"
#include "online/HttpsClient.h"
#include "online/ui/RechtsklickHilfeDiensteU.h"
#include "OnlineTestSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QHelpEvent>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Object names and lower-case captions both lead to lists of video ids, and the ids lead to title
// and file. "SpeichernBtn" lists seven ids, among them "unbekannt", which has no entry under
// "videos". The box skips that id and stops after four hits, so the buttons show v1, v2, v3 and
// v4. Changing this text shifts the captions that several tests expect.
const QByteArray kIndex = R"json({
  "namen": {
    "SpeichernBtn": ["v1", "v2", "unbekannt", "v3", "v4", "v5", "v6"],
    "Eingabefeld": ["v1"],
    "Gefaehrlich": ["datei", "skript", "gut", "player"]
  },
  "labels": { "speichern unter": ["v2"] },
  "videos": {
    "v1": {"titel": "Eins", "datei": "eins.mp4"}, "v2": {"titel": "Zwei", "datei": "zwei.mp4"},
    "v3": {"titel": "Drei", "datei": "drei.mp4"}, "v4": {"titel": "Vier", "datei": "vier.mp4"},
    "v5": {"titel": "Fünf", "datei": "fuenf.mp4"}, "v6": {"titel": "Sechs", "datei": "sechs.mp4"},
    "datei": {"titel": "Datei", "datei": "file:///etc/passwd"},
    "skript": {"titel": "Skript", "datei": "javascript:alert(1)"},
    "gut": {"titel": "Gut", "datei": "https://videos.example/gut.mp4"},
    "player": {"titel": "Player", "datei": "https://videos.example/player.html?v=1"}
  },
  "basis": ""
})json";

// What the help would open instead of opening it.
struct OpenRecorder {
    QList<QUrl> urls;
    // Each entry is the program followed by its arguments, so index 0 is the program and the first
    // argument sits at index 1.
    QList<QStringList> programs;
    // Both hooks are saved by member initializers, which run before the constructor body replaces
    // them; saving them in the body after the assignment would store the recorder's own lambdas.
    std::function<bool(const QUrl&)> oldUrl = OpenUrlHook;
    std::function<bool(const QString&, const QStringList&)> oldProgram = StartProgramHook;
    OpenRecorder()
    {
        // The lambda holds this, so the hook must not outlive the recorder. Returning true tells
        // the caller that opening worked, which keeps it from trying another way.
        OpenUrlHook = [this](const QUrl& u) {
            urls << u;
            return true;
        };
        StartProgramHook = [this](const QString& program, const QStringList& args) {
            programs << (QStringList{program} + args);
            return true;
        };
    }
    // Puts the saved hooks back; otherwise the next opened video would write into a destroyed
    // object.
    ~OpenRecorder()
    {
        OpenUrlHook = oldUrl;
        StartProgramHook = oldProgram;
    }
};

// The program search path pointed at one folder for a scope.
struct PathGuard {
    QByteArray old = qgetenv("PATH");
    // Replaces the whole path instead of adding to it, so a browser installed on the test machine
    // cannot be found. The old value was already read by the member initializer.
    explicit PathGuard(const QString& folder) { qputenv("PATH", QFile::encodeName(folder)); }
    ~PathGuard() { qputenv("PATH", old); }
};

// The fixture has the same name as the global function that returns the state of the current help
// request. Inside the tests the plain name means this class, which is why they write
// ::RechtsklickHilfe() to reach the function.
class RechtsklickHilfe : public ::testing::Test {
protected:
    void SetUp() override
    {
        TOnlineEinstellungen s = OnlineSettings();
        s.DownloadHost = server.Host();
        SetOnlineSettings(s);
        // Answers a single path with the index and everything else with 404. Tests that need a
        // failing server assign another handler before their first click.
        server.handler = [](const HttpRequest& r) {
            HttpResponse a;
            if (r.path == "/kurzvideos/index.json")
                a.body = kIndex;
            else
                a.status = 404;
            return a;
        };
        // The index is fetched once and then remembered, even after a failure. Without this reset
        // a test would inherit the result of the one before it, and the request counts would
        // depend on the test order.
        ResetVideoIndex();
        InstallRechtsklickHilfeDienste();
        RechtsklickHilfeInitialization();
        form.setObjectName(QStringLiteral("TestForm"));
        form.resize(500, 400);
    }
    void TearDown() override
    {
        RechtsklickHilfeFinalization();
        // The hooks are global and one test installs a lambda that refers to its local variables.
        // Clearing them keeps later tests from calling into a finished one and from finding the
        // search button enabled.
        ShowAkademieSucheHook = nullptr;
        HilfeVideoIndexHook = nullptr;
        HilfeSucheVerfuegbarHook = nullptr;
        HilfeSucheHook = nullptr;
    }

    // A right click on the control; true when a help box came up.
    bool RightClick(QWidget* w, QPoint pos = QPoint(-1, -1))
    {
        // (-1, -1) stands for "no position given" and becomes the middle of the control.
        if (pos == QPoint(-1, -1))
            pos = w->rect().center();
        // Shows the fixture's form, not the window of w, so a control in another window has to be
        // made visible by the test itself.
        if (!form.isVisible())
            form.show();
        // A QPointer turns null when the old box is deleted. A new box then counts as new even if
        // it is allocated at the old address, while an old box that merely stayed open compares
        // equal and gives false.
        QPointer<QDialog> before = HelpBox();
        QTest::mousePress(w, Qt::RightButton, {}, pos);
        QTest::mouseRelease(w, Qt::RightButton, {}, pos);
        // Runs what the release left in the event queue before the result is read.
        QApplication::processEvents();
        return HelpBox() && HelpBox() != before;
    }

    // The same click as the running program gets it: by the window first,
    // which hands it on to the control under the mouse.
    bool RightClickThroughWindow(QWidget* w, QPoint pos = QPoint(-1, -1))
    {
        if (pos == QPoint(-1, -1))
            pos = w->rect().center();
        // The native window handle exists only once the window has been shown, so this must come
        // before windowHandle().
        if (!w->window()->isVisible())
            w->window()->show();
        QWindow* fenster = w->window()->windowHandle();
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns bool.
        EXPECT_TRUE(fenster && QTest::qWaitForWindowExposed(fenster));
        QPointer<QDialog> before = HelpBox();
        // The event goes to the window, so the position must be in window coordinates: the centre
        // (59, 12) of a 120 x 25 button placed at (10, 10) becomes (69, 22).
        const QPoint p = w->mapTo(w->window(), pos);
        // The QWindow overload sends the event through Qt's window input handling, which looks up
        // the widget under the mouse and can produce a context menu event as well. The QWidget
        // overload used in RightClick() delivers straight to the widget.
        QTest::mousePress(fenster, Qt::RightButton, {}, p);
        QTest::mouseRelease(fenster, Qt::RightButton, {}, p);
        QApplication::processEvents();
        return HelpBox() && HelpBox() != before;
    }

    // Lists the captions in child order and marks disabled buttons with " [aus]", so one list
    // comparison checks order, text and state together. Without a box the list is empty, so
    // callers that use first() must have made sure that a box is open.
    QStringList BoxButtons() const
    {
        QStringList captions;
        if (HelpBox())
            for (QPushButton* b : HelpBox()->findChildren<QPushButton*>())
                captions << b->text() + (b->isEnabled() ? QString() : QStringLiteral(" [aus]"));
        return captions;
    }

    // Compares the bare caption, without the " [aus]" that BoxButtons() adds. It needs an open
    // box, because HelpBox() is used here without a check, and it returns nullptr when no button
    // matches.
    QPushButton* BoxButton(const QString& caption) const
    {
        for (QPushButton* b : HelpBox()->findChildren<QPushButton*>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }

    // Places a control by fixed coordinates and hands it back with its own type, so creation and
    // placement fit in one expression. The control stays owned by its Qt parent.
    template <typename T>
    T* Add(T* w, const QRect& r)
    {
        w->setGeometry(r);
        return w;
    }

    TempFolder tmp;
    // Must be declared after tmp, whose path it takes while being constructed.
    TrustedOnlineSettings trust{tmp.path()};
    LoopbackHttpsServer server{SharedCertificates()};
    // Declared last and therefore destroyed first: the form and the controls it owns are gone
    // before the server and the settings are.
    QDialog form;
};

TEST(HilfeThemen, SearchTextIsTheParentsTitleBelowTheRoot)
{
    // Pins the size of the topic table; adding or removing a topic means changing this number too.
    EXPECT_EQ(HilfeThemen().size(), 140);
    const struct {
        // The text comes from the parent topic, not from the topic itself, so the siblings
        // 105010101 and 105010103 both give "Datei". The ids 100, 0 and 4711 give an empty text
        // instead of an error.
        qint64 id;
        const char* text;
    } cases[] = {
        {105010103, "Datei"}, {105010101, "Datei"}, {101, "Installation"}, {10501, "Bedienungsgrundlagen"},
        {1050101, "Menüleiste"}, {310907, "1. Schritt: Definition Dach"}, {100, ""}, {0, ""}, {4711, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpSearchText(c.id), QString::fromUtf8(c.text)) << c.id;
}

TEST(CleanCaption, RemovesAcceleratorsAndEllipsis)
{
    // A doubled ampersand stands for a literal one and a single one is dropped, reading from the
    // left: in "&&&Neu" the first two become "&" and the third goes. Outer blanks are trimmed and
    // inner ones stay. A blank before the dots also stays, as "Speichern unter " shows.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"&Speichern...", "Speichern"}, {"  Drucken &&  Export  ", "Drucken &  Export"}, {"&&&Neu", "&Neu"},
        {"Speichern unter ...", "Speichern unter "}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanCaption(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(RechtsklickHilfe, ButtonWithHelpContextGetsTitleSearchTextKeyAndFourVideos)
{
    auto* save = Add(new TBitBtn(&form), QRect(10, 10, 120, 25));
    save->setObjectName(QStringLiteral("SpeichernBtn"));
    save->setText(QStringLiteral("&Speichern..."));
    // With a help context the search text comes from the topic table, so it is "Datei" and not the
    // caption "Speichern", while the window title still uses the caption.
    SetHelpContext(save, 105010103);
    ASSERT_TRUE(RightClick(save));

    EXPECT_EQ(HelpBox()->objectName(), QStringLiteral("RechtsklickHilfeBox"));
    EXPECT_EQ(HelpBox()->windowTitle(), QStringLiteral("Hilfe: Speichern"));
    EXPECT_EQ(::RechtsklickHilfe().Suchtext, QStringLiteral("Datei"));
    EXPECT_EQ(::RechtsklickHilfe().Schluessel, QStringLiteral("SpeichernBtn"));
    // The search button is disabled because this test installs no ShowAkademieSucheHook. It is the
    // default button all the same, as checked below.
    EXPECT_EQ(BoxButtons(), (QStringList{"Kurzvideo: Eins", "Kurzvideo: Zwei", "Kurzvideo: Drei", "Kurzvideo: Vier",
                                         "Wissensbasis: Datei [aus]", "Schließen"}));
    EXPECT_EQ(BoxButton("Kurzvideo: Eins")->toolTip(), QStringLiteral("eins.mp4"));
    EXPECT_TRUE(BoxButton(QStringLiteral("Wissensbasis: Datei"))->isDefault());

    // The box lays out its buttons in one column of one width.
    const QList<QPushButton*> buttons = HelpBox()->findChildren<QPushButton*>();
    for (int i = 0; i < buttons.size(); ++i) {
        // The column starts 12 pixels from the top left, and each button is 32 high with a gap of
        // 8, which makes steps of 40. With six buttons the last one starts at 12 + 5 * 40 = 212.
        EXPECT_EQ(buttons[i]->geometry().topLeft(), QPoint(12, 12 + 40 * i));
        EXPECT_EQ(buttons[i]->size(), QSize(buttons[0]->width(), 32));
    }
    EXPECT_GE(buttons[0]->width(), 460);
    // Twice the margin of 12. The height follows the same rule: 32 for the last button plus 12
    // below it make 44, so six buttons give a box 256 pixels high.
    EXPECT_EQ(HelpBox()->width(), buttons[0]->width() + 24);
    EXPECT_EQ(HelpBox()->height(), buttons.last()->y() + 44);

    // A second request replaces the box; the index was fetched once.
    QPointer<QDialog> first = HelpBox();
    // The null pointer afterwards shows that the old box was deleted and not just hidden, and the
    // single request shows that the second box was filled from the remembered index.
    ASSERT_TRUE(RightClick(save));
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(RechtsklickHilfe, KnowledgeButtonCallsTheSearchWhenOneIsInstalled)
{
    QStringList searched;
    ShowAkademieSucheHook = [&](const QString& s) { searched << s; };
    // The label has neither an object name nor a help context, so its caption serves as the search
    // text.
    auto* label = Add(new QLabel(QStringLiteral("Dachneigung"), &form), QRect(10, 10, 120, 20));
    ASSERT_TRUE(RightClick(label));
    QPushButton* knowledge = BoxButton(QStringLiteral("Wissensbasis: Dachneigung"));
    ASSERT_NE(knowledge, nullptr);
    EXPECT_TRUE(knowledge->isEnabled());
    // Held as a QPointer because the click closes and deletes the box; a plain pointer could not
    // show that.
    QPointer<QDialog> box = HelpBox();
    knowledge->click();
    // processEvents() does not reliably carry out deleteLater(), so the pending deletions are sent
    // explicitly before the box is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(searched, QStringList{"Dachneigung"});
    EXPECT_TRUE(box.isNull());
}

TEST_F(RechtsklickHilfe, ControlsWithTheirOwnMenuOrMouseHandlingGetNoBox)
{
    auto* withMenu = Add(new QPushButton(QStringLiteral("Menü"), &form), QRect(10, 10, 100, 25));
    withMenu->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* withMouse = Add(new QPushButton(QStringLiteral("Maus"), &form), QRect(10, 40, 100, 25));
    SetOwnMouseHandling(withMouse);
    auto* panel = Add(new QWidget(&form), QRect(200, 10, 200, 100));
    // The policy of the panel also covers its children: neither the label nor the edit inside it
    // gets a box, although both kinds of control get one when they sit directly on the form.
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* inPanel = Add(new QLabel(QStringLiteral("Im Panel"), panel), QRect(10, 10, 100, 20));
    auto* editInPanel = Add(new QLineEdit(panel), QRect(10, 40, 100, 20));
    // A bare widget has no caption, name or help context to offer help for.
    auto* background = Add(new QWidget(&form), QRect(10, 200, 100, 100));

    int menus = 0;
    QObject::connect(withMenu, &QWidget::customContextMenuRequested, [&] { ++menus; });
    // The clicks also run over withMenu, whose counter is compared with 1 further down, so these
    // clicks themselves must not have raised it.
    for (QWidget* w : std::initializer_list<QWidget*>{withMenu, withMouse, inPanel, editInPanel, background})
        EXPECT_FALSE(RightClick(w)) << w->metaObject()->className();
    EXPECT_EQ(HelpBox(), nullptr);
    // Their own menu is left alone.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, withMenu->rect().center(),
                                withMenu->mapToGlobal(withMenu->rect().center()));
    // Sent by hand, because mouse events that QTest delivers directly to a widget do not create a
    // context menu event.
    QApplication::sendEvent(withMenu, &menuEvent);
    EXPECT_EQ(menus, 1);
}

struct CountingEdit : QLineEdit {
    using QLineEdit::QLineEdit;
    int menus = 0;
    // Counts the request instead of opening the menu of QLineEdit, so a test can tell whether the
    // event got through to the edit at all.
    void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
};

TEST_F(RechtsklickHilfe, PlainEditGetsTheInputFieldHelpInsteadOfItsMenu)
{
    auto* edit = Add(new CountingEdit(&form), QRect(10, 10, 150, 22));
    // The name is there to be ignored: a plain edit is looked up under the shared key
    // "Eingabefeld", which leads to v1 in the index.
    edit->setObjectName(QStringLiteral("Laenge"));
    form.show();
    const QPoint p = edit->rect().center();
    QTest::mousePress(edit, Qt::RightButton, {}, p);
    // Platforms differ in whether the menu is requested on press or on release. Sending the event
    // between the two covers the first kind, where the menu must be held back before the release
    // has asked for help.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, p, edit->mapToGlobal(p));
    QApplication::sendEvent(edit, &menuEvent); // where the press opens menus
    QTest::mouseRelease(edit, Qt::RightButton, {}, p);
    QApplication::processEvents();

    EXPECT_EQ(edit->menus, 0);
    ASSERT_NE(HelpBox(), nullptr);
    EXPECT_EQ(HelpBox()->windowTitle(), QStringLiteral("Hilfe: Eingabefelder"));
    EXPECT_EQ(::RechtsklickHilfe().Schluessel, QStringLiteral("Eingabefeld"));
    EXPECT_EQ(::RechtsklickHilfe().Suchtext, QStringLiteral("Eingabefelder"));
    EXPECT_EQ(BoxButtons().first(), QStringLiteral("Kurzvideo: Eins"));
}

TEST_F(RechtsklickHilfe, AClickThatComesInByTheWindowOpensTheBox)
{
    auto* save = Add(new TBitBtn(&form), QRect(10, 10, 120, 25));
    save->setObjectName(QStringLiteral("SpeichernBtn"));
    save->setText(QStringLiteral("&Speichern..."));
    SetHelpContext(save, 105010103);
    auto* edit = Add(new CountingEdit(&form), QRect(10, 50, 150, 22));
    QMenu menu;
    QAction* item = menu.addAction(QStringLiteral("Speichern unter...\tStrg+U"));
    const struct {
        const char* fall;
        QWidget* control;
        const char* titel;
    } cases[] = {
        {"button", save, "Hilfe: Speichern"},
        {"plain edit", edit, "Hilfe: Eingabefelder"},
        {"menu item", &menu, "Hilfe: Speichern unter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fall);
        QPoint pos = c.control->rect().center();
        // The geometry of a menu item is read after the menu has been opened and laid out, so the
        // position is worked out here and not in the table. The menu is a window of its own, which
        // RightClickThroughWindow() finds through window().
        if (c.control == &menu) {
            menu.popup(QPoint(300, 100));
            QApplication::processEvents();
            pos = menu.actionGeometry(item).center();
        }
        // Kept in a variable so that a failing case skips the title check, which would otherwise
        // use a missing box, and the loop still runs the remaining cases.
        const bool offen = RightClickThroughWindow(c.control, pos);
        EXPECT_TRUE(offen);
        if (offen) {
            EXPECT_EQ(HelpBox()->windowTitle(), QString::fromUtf8(c.titel));
        }
    }
    EXPECT_EQ(edit->menus, 0) << "the edit's own menu stays shut";
}

TEST_F(RechtsklickHilfe, MenuItemsAreNamedByTheirTextUpToTheShortcut)
{
    QMenu menu;
    // The part from the tab on is the shortcut and is cut off before the dots are removed, which
    // leaves "Speichern unter".
    QAction* plain = menu.addAction(QStringLiteral("Speichern unter...\tStrg+U"));
    QAction* named = menu.addAction(QStringLiteral("&Öffnen..."));
    named->setObjectName(QStringLiteral("OeffnenItem"));
    SetHelpContext(named, 105010102);
    menu.addSeparator();
    menu.popup(QPoint(100, 100));
    QApplication::processEvents();

    // A release alone is enough here, because no right press opened this menu.
    QTest::mouseRelease(&menu, Qt::RightButton, {}, menu.actionGeometry(plain).center());
    QApplication::processEvents();
    ASSERT_NE(HelpBox(), nullptr);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(HelpBox()->windowTitle(), QStringLiteral("Hilfe: Speichern unter"));
    // The action has no object name, so the key is empty and the video is found by the caption
    // under "labels", where it is written in lower case.
    EXPECT_EQ(::RechtsklickHilfe().Schluessel, QString());
    EXPECT_EQ(::RechtsklickHilfe().Suchtext, QStringLiteral("Speichern unter"));
    EXPECT_EQ(BoxButtons().first(), QStringLiteral("Kurzvideo: Zwei")); // found by its label

    // The first request closed the menu, so it has to be opened again before the second item can
    // be clicked.
    menu.popup(QPoint(100, 100));
    QApplication::processEvents();
    QTest::mouseRelease(&menu, Qt::RightButton, {}, menu.actionGeometry(named).center());
    QApplication::processEvents();
    EXPECT_EQ(HelpBox()->windowTitle(), QStringLiteral("Hilfe: Öffnen"));
    EXPECT_EQ(::RechtsklickHilfe().Schluessel, QStringLiteral("OeffnenItem"));
    EXPECT_EQ(::RechtsklickHilfe().Suchtext, QStringLiteral("Datei"));
}

TEST_F(RechtsklickHilfe, TabsAndTheBoxItself)
{
    auto* tabs = Add(new QTabWidget(&form), QRect(10, 10, 300, 200));
    tabs->setObjectName(QStringLiteral("Reiter"));
    auto* page = new QWidget;
    // The help context sits on the page, not on the tab bar, so the help must find the page that
    // belongs to the clicked tab. The topic 10302 then gives "Dachtypen".
    SetHelpContext(page, 10302);
    tabs->addTab(new QWidget, QStringLiteral("&Allgemein"));
    tabs->addTab(page, QStringLiteral("Sattel&dach"));
    form.show();
    QTabBar* bar = tabs->tabBar();
    // Tab 0 is the current one while the click hits tab 1, so the tab under the mouse decides and
    // not the selected one.
    ASSERT_TRUE(RightClick(bar, bar->tabRect(1).center()));
    EXPECT_EQ(HelpBox()->windowTitle(), QStringLiteral("Hilfe: Satteldach"));
    EXPECT_EQ(::RechtsklickHilfe().Suchtext, QStringLiteral("Dachtypen"));

    // Nothing inside the box.
    QDialog* box = HelpBox();
    QPushButton* inside = box->findChildren<QPushButton*>().first();
    // A release on one of the box's own buttons must neither replace nor close the box, hence the
    // same pointer afterwards.
    QTest::mouseRelease(inside, Qt::RightButton, {}, inside->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(HelpBox(), box);
}

TEST_F(RechtsklickHilfe, NoEntryShowsTheDisabledPlaceholder)
{
    auto* other = Add(new QPushButton(QStringLiteral("Sonstiges"), &form), QRect(10, 10, 100, 25));
    ASSERT_TRUE(RightClick(other));
    EXPECT_EQ(BoxButtons(), (QStringList{"Kurzvideo (noch nicht vorhanden) [aus]", "Wissensbasis: Sonstiges [aus]",
                                         "Schließen"}));
    // Without a video the buttons are at least 340 wide instead of the 460 expected with videos,
    // plus the two margins of 12; the narrowest box is therefore 364.
    EXPECT_EQ(HelpBox()->width(), std::max(340, HelpBox()->findChildren<QPushButton*>().first()->width()) + 24);
}

TEST_F(RechtsklickHilfe, OnlyHttpsAddressesFromTheIndexAreOpened)
{
    OpenRecorder opened;
    const PathGuard path(tmp.path()); // no browser
    auto* danger = Add(new QPushButton(QStringLiteral("Gefahr"), &form), QRect(10, 10, 100, 25));
    danger->setObjectName(QStringLiteral("Gefaehrlich"));
    ASSERT_TRUE(RightClick(danger));
    // All four entries get a button, whatever their address looks like. The address is checked
    // when the button is clicked, so the clicks below are what tests the rule.
    EXPECT_EQ(BoxButtons().mid(0, 4),
              (QStringList{"Kurzvideo: Datei", "Kurzvideo: Skript", "Kurzvideo: Gut", "Kurzvideo: Player"}));
    for (const char* caption : {"Kurzvideo: Datei", "Kurzvideo: Skript", "Kurzvideo: Gut", "Kurzvideo: Player"}) {
        // A click may have closed the box, in which case it is opened again for the next caption.
        if (!HelpBox()) {
            ASSERT_TRUE(RightClick(danger));
        }
        BoxButton(QString::fromUtf8(caption))->click();
        QApplication::processEvents();
    }
    // The file: and javascript: entries leave no trace. The player page appears among the plain
    // addresses because no browser was found to show it in a window of its own.
    EXPECT_EQ(opened.urls, (QList<QUrl>{QUrl("https://videos.example/gut.mp4"),
                                        QUrl("https://videos.example/player.html?v=1")}));
    EXPECT_TRUE(opened.programs.isEmpty());
}

TEST_F(RechtsklickHilfe, PlayerPageOpensInAnAppWindowOfABrowserOnThePath)
{
    OpenRecorder opened;
    const QString browser = tmp.file("chromium");
    WriteFileBytes(browser, "#!/bin/sh\n");
    QFile::setPermissions(browser, QFile::ReadOwner | QFile::ExeOwner);
    {
        // The inner block limits the changed path to the two calls and restores it before the
        // checks.
        const PathGuard path(tmp.path());
        EXPECT_EQ(FindAppBrowser(), browser);
        OpenVideo(QStringLiteral("https://videos.example/player.html?v=1"));
        // This address also names a player page and the browser is there, yet the single recorded
        // program start shows that it is refused because it is not https.
        OpenVideo(QStringLiteral("file:///tmp/player.html"));
    }

    ASSERT_EQ(opened.programs.size(), 1);
    const QStringList call = opened.programs[0];
    // value() gives an empty string for a missing index, so a call with too few arguments fails
    // the check instead of stopping the test run.
    EXPECT_EQ(call.value(0), browser);
    EXPECT_EQ(call.value(1), QStringLiteral("--app=https://videos.example/player.html?v=1"));
    EXPECT_TRUE(call.value(2).startsWith(QStringLiteral("--window-size=")));
    EXPECT_TRUE(call.value(3).startsWith(QStringLiteral("--window-position=")));
    EXPECT_TRUE(opened.urls.isEmpty());
}

TEST_F(RechtsklickHilfe, AFailedFetchIsNotRetried)
{
    server.handler = [](const HttpRequest&) {
        HttpResponse a;
        a.status = 500;
        // The body is the valid index on purpose: the name used below has videos in it, so the
        // placeholder proves that the status decides and the body is discarded.
        a.body = kIndex;
        return a;
    };
    auto* label = Add(new QLabel(QStringLiteral("Etwas"), &form), QRect(10, 10, 100, 20));
    label->setObjectName(QStringLiteral("SpeichernBtn"));
    ASSERT_TRUE(RightClick(label));
    // The second click must not cause a second request; a failed attempt counts as tried for the
    // rest of the run.
    ASSERT_TRUE(RightClick(label));
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(VideoIndexTried());
    EXPECT_EQ(BoxButtons().first(), QStringLiteral("Kurzvideo (noch nicht vorhanden) [aus]"));
}

TEST_F(RechtsklickHilfe, NoDownloadHostMeansNoRequest)
{
    TOnlineEinstellungen s = OnlineSettings();
    s.DownloadHost.clear();
    SetOnlineSettings(s);
    auto* label = Add(new QLabel(QStringLiteral("Etwas"), &form), QRect(10, 10, 100, 20));
    // The box still opens without a host; just the request is left out.
    ASSERT_TRUE(RightClick(label));
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(RechtsklickHilfe, WithoutTheOnlineServicesTheBoxOffersNoVideoAndNoSearch)
{
    HilfeVideoIndexHook = nullptr;
    HilfeSucheVerfuegbarHook = nullptr;
    HilfeSucheHook = nullptr;
    // Having somewhere to show the search is not enough. The button stays disabled because the
    // hook that reports the search as available is missing.
    ShowAkademieSucheHook = [](const QString&) {};
    auto* save = Add(new QPushButton(QStringLiteral("Speichern"), &form), QRect(10, 10, 100, 25));
    save->setObjectName(QStringLiteral("SpeichernBtn"));
    ASSERT_TRUE(RightClick(save));
    EXPECT_EQ(BoxButtons(), (QStringList{"Kurzvideo (noch nicht vorhanden) [aus]", "Wissensbasis: Speichern [aus]",
                                         "Schließen"}));
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(RechtsklickHilfe, HintsOfElementsWithHelpGetTheHelpLineOnce)
{
    auto* label = new QLabel(QStringLiteral("Neigung"), &form);
    auto* edit = new QLineEdit(&form);
    auto* ownMenu = new QPushButton(QStringLiteral("Mit Menü"), &form);
    ownMenu->setContextMenuPolicy(Qt::CustomContextMenu);
    const QString twoLines = QStringLiteral("Die Neigung\r\n") + HelpHintLine();
    EXPECT_EQ(HintTextFor(label, QStringLiteral("Die Neigung")), twoLines);
    // A hint that already ends with the help line is returned unchanged, so repeated calls do not
    // pile up lines.
    EXPECT_EQ(HintTextFor(label, twoLines), twoLines);
    // The edit gets no line although a right click on it does open help; the button with its own
    // menu gets none either, and a blank hint stays as it is.
    EXPECT_EQ(HintTextFor(edit, QStringLiteral("Die Länge")), QStringLiteral("Die Länge"));
    EXPECT_EQ(HintTextFor(ownMenu, QStringLiteral("Menü")), QStringLiteral("Menü"));
    EXPECT_EQ(HintTextFor(label, QStringLiteral("  ")), QStringLiteral("  "));

    TGrosserHinweis hint;
    hint.SetHint(twoLines);
    EXPECT_EQ(hint.MainText(), QStringLiteral("Die Neigung"));
    EXPECT_EQ(hint.ExtraText(), HelpHintLine());
    // Measured before the text is replaced, because CalcHintRect() works on the hint set last. The
    // extra line must add more than 6 pixels.
    const QSize withExtra = hint.CalcHintRect();
    hint.SetHint(QStringLiteral("Die Neigung"));
    EXPECT_TRUE(hint.ExtraText().isEmpty());
    EXPECT_GT(withExtra.height(), hint.CalcHintRect().height() + 6);
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    hint.SetHint(QStringLiteral("x"), picture);
    // A picture of 16 x 16 and a one-letter text still give at least 80 in height and 88 in width,
    // so a minimum size applies.
    EXPECT_GE(hint.CalcHintRect().height(), 64 + 16);
    EXPECT_GE(hint.CalcHintRect().width(), 72 + 16);
}

// The hint at the mouse stays whole on the screen: the ruler's lengths
// near the right edge open left of the mouse, near the foot above it.
TEST_F(RechtsklickHilfe, AHintNearTheScreensEdgeOpensWholeOnTheScreen)
{
    // A made-up screen, so the expected positions do not depend on the machine that runs the test.
    const QRect bildschirm(0, 0, 1366, 768);
    const QSize hinweis(180, 60);
    const struct {
        const char* was;
        QPoint maus;
        QPoint ort;
    } faelle[] = {
        {"in the middle: below right", {600, 300}, {602, 320}},
        {"at the right edge: left of the mouse", {1350, 300}, {1350 - 2 - 180, 320}},
        {"at the foot: above the mouse", {600, 740}, {602, 740 - 4 - 60}},
        {"in the corner", {1365, 767}, {1365 - 2 - 180, 767 - 4 - 60}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const QPoint ort = HinweisPosition(f.maus, hinweis, bildschirm);
        EXPECT_EQ(ort, f.ort);
        EXPECT_TRUE(bildschirm.contains(QRect(ort, hinweis)));
    }
    // A hint wider than the screen starts at its left edge.
    EXPECT_EQ(HinweisPosition({1300, 100}, {2000, 40}, bildschirm).x(), 0);

    // The hint window itself, asked for at the right edge of the screen.
    auto* feld = new QLabel(QStringLiteral("Zeichnung"), &form);
    feld->setToolTip(QStringLiteral("12,345 m (Raum)\r12,000 m (Grund)"));
    form.show();
    const QRect verfuegbar = form.screen()->availableGeometry();
    const QPoint rand(verfuegbar.right() - 3, verfuegbar.center().y());
    // The global position is what matters here; the point may lie outside the label, which gets
    // the event directly all the same.
    QHelpEvent frage(QEvent::ToolTip, feld->mapFromGlobal(rand), rand);
    QApplication::sendEvent(feld, &frage);
    TGrosserHinweis* gezeigt = nullptr;
    // The hint is a top-level window to which the test has no pointer, so it is looked up by type
    // and visibility.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<TGrosserHinweis*>(w); h && h->isVisible())
            gezeigt = h;
    ASSERT_TRUE(gezeigt);
    EXPECT_TRUE(verfuegbar.contains(gezeigt->frameGeometry())) << gezeigt->x() << " + " << gezeigt->width();
}

} // namespace

namespace {

// A list whose right press opens its menu at the pointer, the first item
// under it, as a position list of the LV does.
struct ListeMitMenue : QWidget {
    using QWidget::QWidget;
    // Must stay declared before the two actions, whose initializers add them to this menu.
    QMenu menu;
    QAction* bearbeiten = menu.addAction(QStringLiteral("Position bearbeiten ..."));
    QAction* verlauf = menu.addAction(QStringLiteral("Zeitverlauf dieser Leistung ..."));
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        // Moves the menu up and left by the centre of its first item, so that this item ends up
        // exactly under the pointer.
        menu.popup(e->globalPos() - menu.actionGeometry(bearbeiten).center());
    }
};

} // namespace

// The release of the click that opened a menu is no click on its first item;
// a right click on an item of the open menu is.
TEST_F(RechtsklickHilfe, TheReleaseOfTheClickThatOpenedAMenuAsksForNoHelp)
{
    auto* liste = Add(new ListeMitMenue(&form), QRect(10, 10, 300, 200));
    form.show();
    const QPoint p = liste->rect().center();
    const QPoint global = liste->mapToGlobal(p);
    QTest::mousePress(liste, Qt::RightButton, {}, p);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, p, global);
    QApplication::sendEvent(liste, &menuEvent); // where the press opens menus
    QApplication::processEvents();
    ASSERT_TRUE(liste->menu.isVisible());
    // Secures the precondition: if the first item were not under the pointer, the release below
    // would prove nothing.
    ASSERT_EQ(liste->menu.actionAt(liste->menu.mapFromGlobal(global)), liste->bearbeiten);
    // Goes to the menu and not to the list, since an open popup receives the mouse events, at the
    // same screen position as the press.
    QTest::mouseRelease(&liste->menu, Qt::RightButton, {}, liste->menu.mapFromGlobal(global));
    QApplication::processEvents();
    EXPECT_EQ(HelpBox(), nullptr);
    EXPECT_TRUE(liste->menu.isVisible());

    const QPoint item = liste->menu.actionGeometry(liste->verlauf).center();
    // This time the press lands on the open menu, so press and release form a click of their own
    // and the release counts as a request for help.
    QTest::mousePress(&liste->menu, Qt::RightButton, {}, item);
    QTest::mouseRelease(&liste->menu, Qt::RightButton, {}, item);
    QApplication::processEvents();
    ASSERT_NE(HelpBox(), nullptr);
    // CleanCaption() keeps a blank that stands before the dots, yet the title ends without one.
    EXPECT_EQ(HelpBox()->windowTitle(), QStringLiteral("Hilfe: Zeitverlauf dieser Leistung"));
    EXPECT_FALSE(liste->menu.isVisible());
}
