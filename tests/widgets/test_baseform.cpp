// The dialog base: translation by key, bit buttons, the wait window and the
// developer's translation editor.
#include "WidgetTestSupport.h"
#include "foundation/Languages.h"
#include "foundation/ui/BaseFormU.h"
#include "foundation/ui/TranslateU.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/momentunit.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Sets the object name and hands the widget back, so a member can be created and named in one
// initializer. The names matter because the translation keys are built from them.
template <class T>
T* Named(const char* name, T* widget)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Form1 with Panel1/OK1, a label, a main menu, two trees and a tab page.
struct Form1 {
    // Declared first because the initializers below use it as parent, and members are built in the
    // order of declaration. The form deletes its children, so the plain pointers need no cleanup.
    TNoxBaseForm form;
    QFrame* panel = Named("Panel1", new QFrame(&form));
    QPushButton* ok = Named("OK1", new QPushButton(QStringLiteral("OK"), panel));
    QLabel* label = Named("Label1", new QLabel(QStringLiteral("Unverändert"), &form));
    QMenuBar* bar = Named("MainMenu1", new QMenuBar(&form));
    QMenu* datei = Named("Datei1", bar->addMenu(QStringLiteral("Datei")));
    QAction* oeffnen = datei->addAction(QStringLiteral("Öffnen"));
    TVirtualStringTree* tree1 = Named("Tree1", new TVirtualStringTree(&form));
    TVirtualStringTree* tree2 = Named("Tree2", new TVirtualStringTree(&form));
    QTabWidget* tabs = Named("Seiten", new QTabWidget(&form));
    QWidget* page = Named("Seite1", new QWidget);

    Form1()
    {
        form.setObjectName(QStringLiteral("Form1"));
        form.setWindowTitle(QStringLiteral("Formular"));
        ok->setToolTip(QStringLiteral("Bestätigt"));
        oeffnen->setObjectName(QStringLiteral("Oeffnen1"));
        tree1->SetColumns({QStringLiteral("Name"), QStringLiteral("Wert")});
        tree2->SetColumns({QStringLiteral("Name")});
        tabs->addTab(page, QStringLiteral("Allgemein"));
        // Fixed places instead of a layout: the click points used below, such as (5, 5) in the
        // button of 80 x 25, then hit their widget.
        form.setGeometry(100, 100, 400, 300);
        panel->setGeometry(0, 30, 200, 60);
        ok->setGeometry(10, 10, 80, 25);
        label->setGeometry(210, 30, 100, 20);
        tree1->setGeometry(0, 100, 200, 80);
        tree2->setGeometry(200, 100, 200, 80);
        tabs->setGeometry(0, 190, 400, 100);
        bar->setGeometry(0, 0, 400, 25);
    }
};

TEST(TranslateKey, NamesFromTheWindowDown)
{
    Form1 f;
    // A key is "C_." and the object names from the window down to the widget. Menus and actions
    // have just their own name, without the form.
    EXPECT_EQ(TNoxBaseForm::GetTranslateKey(&f.form), QStringLiteral("C_.Form1"));
    EXPECT_EQ(TNoxBaseForm::GetTranslateKey(f.ok), QStringLiteral("C_.Form1.Panel1.OK1"));
    EXPECT_EQ(TNoxBaseForm::GetTranslateKey(f.datei->menuAction()), QStringLiteral("C_.Datei1"));
    EXPECT_EQ(TNoxBaseForm::GetTranslateKey(f.oeffnen), QStringLiteral("C_.Oeffnen1"));
    // The key of a column takes the tree's name and the column index, so column 0 of two trees
    // gives two different keys.
    EXPECT_EQ(TNoxBaseForm::GetColumnTranslateKey(f.tree1, 0), QStringLiteral("C_.Form1.Tree1_Column_0"));
    EXPECT_EQ(TNoxBaseForm::GetColumnTranslateKey(f.tree2, 0), QStringLiteral("C_.Form1.Tree2_Column_0"));
    // Qt's own stacked widget between the tab control and its page is no part.
    EXPECT_EQ(TNoxBaseForm::GetTranslateKey(f.page), QStringLiteral("C_.Form1.Seiten.Seite1"));
    // A dialog with an owner window still starts at itself.
    QWidget owner;
    owner.setObjectName(QStringLiteral("Massen"));
    TNoxBaseForm dialog(&owner);
    dialog.setObjectName(QStringLiteral("Dlg"));
    EXPECT_EQ(TNoxBaseForm::GetTranslateKey(&dialog), QStringLiteral("C_.Dlg"));
}

TEST(TranslateForm, FirstShowReplacesTextsByTheirKeys)
{
    // ".T" is the text and ".H" the hint. Column 0 of Tree1 and Label1 have no entry here and must
    // keep the text they were built with.
    const struct { const char* key; const char* text; } table[] = {
        {"C_.Form1.T", "Form one"},
        {"C_.Form1.Panel1.OK1.T", "Confirm"},
        {"C_.Form1.Panel1.OK1.H", "Confirms the input"},
        {"C_.Datei1.T", "&File"},
        {"C_.Oeffnen1.T", "&Open"},
        {"C_.Oeffnen1.H", "Opens a project"},
        {"C_.Form1.Tree1_Column_1.T", "Value"},
        {"C_.Form1.Tree2_Column_0.T", "Label"},
        {"C_.Form1.Seiten.Seite1.T", "General"},
    };
    // The table serves the whole program, not one form. It must be filled before show(), and what
    // is left in it reaches later tests.
    for (const auto& row : table)
        SetTranslation(QLatin1String(row.key), QString::fromUtf8(row.text));

    Form1 f;
    EXPECT_EQ(f.ok->text(), QStringLiteral("OK")); // nothing before the first show
    f.form.show();
    EXPECT_EQ(f.form.windowTitle(), QStringLiteral("Form one"));
    EXPECT_EQ(f.ok->text(), QStringLiteral("Confirm"));
    EXPECT_EQ(f.ok->toolTip(), QStringLiteral("Confirms the input"));
    EXPECT_EQ(f.datei->menuAction()->text(), QStringLiteral("&File"));
    EXPECT_EQ(f.oeffnen->text(), QStringLiteral("&Open"));
    // A hint goes to the tooltip of a button but to the status tip of an action.
    EXPECT_EQ(f.oeffnen->statusTip(), QStringLiteral("Opens a project"));
    EXPECT_EQ(f.tree1->ColumnTitle(0), QStringLiteral("Name"));
    EXPECT_EQ(f.tree1->ColumnTitle(1), QStringLiteral("Value"));
    // A Qt header takes its titles from the model, so the new one must arrive there and not only
    // in ColumnTitle.
    EXPECT_EQ(f.tree1->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Value"));
    EXPECT_EQ(f.tree2->ColumnTitle(0), QStringLiteral("Label"));
    EXPECT_EQ(f.tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(f.label->text(), QStringLiteral("Unverändert"));

    // Once per form: a later change of the table does not reach it.
    SetTranslation(QStringLiteral("C_.Form1.Panel1.OK1.T"), QStringLiteral("Later"));
    f.form.hide();
    f.form.show();
    EXPECT_EQ(f.ok->text(), QStringLiteral("Confirm"));
    // Puts the table back, as other tests with a Form1 use the same key.
    SetTranslation(QStringLiteral("C_.Form1.Panel1.OK1.T"), QStringLiteral("Confirm"));
}

// --- bit buttons ------------------------------------------------------------------

TEST(BitButtons, CompletedByKind)
{
    ASSERT_TRUE(LoadWidgetLibraryTexts()); // qt6-translations-l10n
    struct Case {
        TBitBtnKind kind;
        TModalResult preset;
        TModalResult result;
        const char* caption;
        bool isDefault, isCancel;
    };
    // A kind fills in its result only where none is set: bkCancel turns mrNone into mrCancel but
    // leaves mrAbort alone. Help, Close and Custom stay at mrNone. Of the kinds here, OK alone
    // becomes the default button and Cancel alone the one for Esc.
    const Case cases[] = {
        {bkOK, mrNone, mrOk, "OK", true, false},
        {bkCancel, mrNone, mrCancel, "Abbrechen", false, true},
        {bkCancel, mrAbort, mrAbort, "Abbrechen", false, true},
        {bkYes, mrNone, mrYes, "&Ja", false, false},
        {bkNo, mrNone, mrNo, "&Nein", false, false},
        {bkAbort, mrNone, mrAbort, "Abbrechen", false, false},
        {bkRetry, mrNone, mrRetry, "Wiederholen", false, false},
        {bkHelp, mrNone, mrNone, "Hilfe", false, false},
        {bkClose, mrNone, mrNone, "Schließen", false, false},
        {bkIgnore, mrIgnore, mrIgnore, "Ignorieren", false, false},
        {bkCustom, mrNone, mrNone, "", false, false},
    };
    for (const Case& c : cases) {
        QWidget form;
        auto* panel = new QWidget(&form);
        auto* button = new TBitBtn(c.kind, panel); // nested: found recursively
        button->SetModalResult(c.preset);
        InitBitBtns(&form);
        EXPECT_EQ(button->ModalResult(), c.result) << c.kind;
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption)) << c.kind;
        EXPECT_EQ(button->isDefault(), c.isDefault) << c.kind;
        EXPECT_EQ(button->Cancel(), c.isCancel) << c.kind;
    }
    // A caption of its own stays.
    QWidget form;
    auto* own = new TBitBtn(bkOK, &form);
    own->setText(QStringLiteral("Übernehmen"));
    InitBitBtns(&form);
    EXPECT_EQ(own->text(), QStringLiteral("Übernehmen"));
}

// The captions are remembered per language: taking Qt's German texts away
// and back shows in the next buttons.
TEST(BitButtons, CaptionsFollowTheInstalledTranslation)
{
    ASSERT_TRUE(LoadWidgetLibraryTexts());
    EXPECT_EQ(BitBtnKindCaption(bkYes), QStringLiteral("&Ja"));
    // The loaded translator is a child of the application and can be found there. Removing it does
    // not delete it, so the same object can be installed again below.
    auto* deutsch = QCoreApplication::instance()->findChild<QTranslator*>();
    ASSERT_NE(deutsch, nullptr);
    QCoreApplication::removeTranslator(deutsch);
    EXPECT_EQ(BitBtnKindCaption(bkYes), QStringLiteral("&Yes"));
    QWidget form;
    auto* nein = new TBitBtn(bkNo, &form);
    InitBitBtns(&form);
    EXPECT_EQ(nein->text(), QStringLiteral("&No"));
    // The translator works for the whole program, so it has to go back for the tests that expect
    // German captions.
    QCoreApplication::installTranslator(deutsch);
    EXPECT_EQ(BitBtnKindCaption(bkYes), QStringLiteral("&Ja"));
}

TEST(BitButtons, EndTheModalDialogWithTheirResult)
{
    TNoxBaseForm form;
    auto* yes = new TBitBtn(bkYes, &form);
    auto* cancel = new TBitBtn(bkCancel, &form);
    // Made before exec(), which returns only when the dialog ends; the click then comes from a
    // timer inside the dialog's own event loop.
    ModalAnswer answer1([&](QWidget*) { yes->click(); });
    EXPECT_EQ(form.exec(), int(mrYes));
    EXPECT_EQ(form.ModalResult(), mrYes);

    // Esc clicks the Cancel button: rejected, a modal result of mrCancel.
    ModalAnswer answer2([&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    // exec() returns Rejected while ModalResult() says mrCancel, so after Esc the two must not be
    // taken for the same value.
    EXPECT_EQ(form.exec(), int(QDialog::Rejected));
    EXPECT_EQ(form.ModalResult(), mrCancel);

    // A Cancel button with a result of its own ends with that one.
    cancel->SetModalResult(mrAbort);
    ModalAnswer answer3([&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(form.exec(), int(mrAbort));

    // Outside a modal loop a click changes nothing.
    form.show();
    yes->click();
    EXPECT_TRUE(form.isVisible());
}

// A form that checks its input before it lets OK end it.
class CheckingForm : public TNoxBaseForm {
public:
    // Refusals still to come. The decrement runs on each call: from 1, the first accept() refuses
    // and leaves 0, the second passes and leaves -1.
    int refusals = 1;
    void accept() override
    {
        if (refusals-- > 0)
            return;
        TNoxBaseForm::accept();
    }
};

TEST(BitButtons, ClickHandlersRunFirstAndTheFormMayRefuse)
{
    CheckingForm form;
    auto* ok = new TBitBtn(bkOK, &form);
    InitBitBtns(&form);
    QList<bool> visibleInHandler;
    // Records whether the form is still open when the handler runs; true both times shows that the
    // handler comes before the closing, also for the click that ends the dialog.
    QObject::connect(ok, &QPushButton::clicked, [&] { visibleInHandler << form.isVisible(); });
    ModalAnswer answer([&](QWidget*) {
        ok->click();
        ok->click();
    });
    EXPECT_EQ(form.exec(), int(QDialog::Accepted));
    EXPECT_EQ(form.refusals, -1);
    EXPECT_EQ(visibleInHandler, (QList<bool>{true, true}));
}

// --- wait window --------------------------------------------------------------------

TEST(Moment, HeightFollowsTheCancelButton)
{
    // moment() gives the same window each time, so what one test leaves open or set carries over
    // to the next.
    Tmoment* m = moment();
    EXPECT_EQ(m, moment());
    m->Open(QStringLiteral("Berechne ..."), false);
    EXPECT_EQ(m->height(), 93);
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(m->BitBtn1->isVisible());
    EXPECT_EQ(m->Meldung->text(), QStringLiteral("Berechne ..."));
    m->Open(QStringLiteral("Berechne ..."), true);
    EXPECT_EQ(m->height(), 126);
    EXPECT_TRUE(m->BitBtn1->isVisible());
    EXPECT_FALSE(m->Abgebrochen());
    // The click only sets a flag for the caller to ask. The next Open clears it; otherwise new
    // work would look cancelled from the start.
    m->BitBtn1->click();
    EXPECT_TRUE(m->Abgebrochen());
    EXPECT_TRUE(m->isVisible()); // the caller decides when to close it
    m->Open(QStringLiteral("Weiter"), true);
    EXPECT_FALSE(m->Abgebrochen());
    m->hide();
}

TEST(Moment, ProgressShowsBarAndCounter)
{
    Tmoment* m = moment();
    m->Open(QStringLiteral("LV"), false);
    EXPECT_FALSE(m->ProzentBalken->isVisible());
    m->Progress(40, 0); // no counter, no prefix: bar only
    EXPECT_TRUE(m->ProzentBalken->isVisible());
    EXPECT_EQ(m->ProzentBalken->value(), 40);
    EXPECT_FALSE(m->Counter->isVisible());
    m->Progress(50, 7);
    EXPECT_TRUE(m->Counter->isVisible());
    EXPECT_EQ(m->Counter->text(), QStringLiteral("7"));

    // The counter line is prefix, number and suffix, so 3 gives "Schicht 3 von 12 fertig". With a
    // prefix set, a count of 0 is shown too, where the plain Open kept the line hidden.
    m->OpenWithCounter(QStringLiteral("LV wird erzeugt"), QStringLiteral("Schicht "), QStringLiteral(" von 12 fertig"),
                       true);
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Moment bitte ..."));
    EXPECT_FALSE(m->ProzentBalken->isVisible());
    m->Progress(25, 3);
    EXPECT_EQ(m->Counter->text(), QStringLiteral("Schicht 3 von 12 fertig"));
    m->Progress(30, 0); // a prefix keeps the counter line
    EXPECT_EQ(m->Counter->text(), QStringLiteral("Schicht 0 von 12 fertig"));

    // From a worker thread the progress arrives queued.
    QThread* worker = QThread::create([m] { m->PostProgress(75, 9); });
    worker->start();
    worker->wait();
    delete worker;
    // The worker has finished, but its call still waits in this thread's event queue, so the bar
    // stays at 30 until processEvents() delivers the 75.
    EXPECT_EQ(m->ProzentBalken->value(), 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(m->ProzentBalken->value(), 75);
    EXPECT_EQ(m->Counter->text(), QStringLiteral("Schicht 9 von 12 fertig"));
    m->hide();
}

// --- developer translation editor -----------------------------------------------------

class EditorSwitch {
public:
    // Sets the environment variable for the life of the object; the destructor removes it even
    // when a failed ASSERT leaves the test early.
    explicit EditorSwitch(const char* value) { qputenv("poEepRnvbwbj", value); }
    ~EditorSwitch() { qunsetenv("poEepRnvbwbj"); }
};

QStringList Captions(const QMenu* menu)
{
    QStringList result;
    for (const QAction* a : menu->actions())
        result << a->text();
    return result;
}

void ShiftCtrlClick(QWidget* widget, QPoint pos)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, pos);
}

// The editor reacts only on an active form, so a test must see this succeed before a click on the
// form means anything.
bool Activate(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

TEST(TranslateEditor, OffWithoutItsSwitch)
{
    // The switch is the exact text "yes": a capital letter or a 1 does not turn the editor on.
    for (const char* value : {"", "Yes", "1"}) {
        EditorSwitch sw(value);
        EXPECT_FALSE(TNoxBaseForm::IsTranslateEditorEnabled()) << value;
        Form1 f;
        ASSERT_TRUE(Activate(&f.form));
        // The menu belongs to the class, not to a form, and may still hold entries from another
        // test. Emptied first, it shows that the click below added none.
        if (QMenu* menu = TNoxBaseForm::TranslateMenu())
            menu->clear();
        ShiftCtrlClick(f.ok, QPoint(5, 5));
        EXPECT_TRUE(!TNoxBaseForm::TranslateMenu() || TNoxBaseForm::TranslateMenu()->actions().isEmpty()) << value;
    }
}

TEST(TranslateEditor, MenuAlongTheMousePathAndEditStoresByKey)
{
    EditorSwitch sw("yes");
    ASSERT_TRUE(TNoxBaseForm::IsTranslateEditorEnabled());
    Form1 f;
    ASSERT_TRUE(Activate(&f.form));

    // A plain click or one on an inactive form builds nothing.
    QTest::mouseClick(f.ok, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(!TNoxBaseForm::TranslateMenu() || TNoxBaseForm::TranslateMenu()->actions().isEmpty());

    ShiftCtrlClick(f.ok, QPoint(5, 5));
    QMenu* menu = TNoxBaseForm::TranslateMenu();
    ASSERT_NE(menu, nullptr);
    // The main menu comes first, then the path from the form down to the clicked button, each as
    // name(class) - text. Panel1 has no text, so its entry stops after the dash.
    const QStringList captions = Captions(menu);
    ASSERT_EQ(captions.size(), 4) << captions.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(captions[0], QStringLiteral("Formular Hauptmenü"));
    // Only the start is compared, because the title depends on what the translation table holds at
    // the time.
    EXPECT_TRUE(captions[1].startsWith(QStringLiteral("Form1(TNoxBaseForm) - "))) << captions[1].toStdString();
    EXPECT_EQ(captions[2], QStringLiteral("Panel1(QFrame) - "));
    EXPECT_EQ(captions[3], QStringLiteral("OK1(QPushButton) - ") + f.ok->text());
    menu->hide();

    // Editing the button stores text and hint under its key.
    ModalAnswer answer4([](QWidget* w) {
        auto* editor = qobject_cast<TTranslateForm*>(w);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("übersetzen"));
        editor->CaptionMemo->setPlainText(QStringLiteral("Weiter"));
        editor->HintMemo->setPlainText(QStringLiteral("Geht weiter"));
        editor->BitBtn1->click();
    });
    // The editor runs modally inside trigger(), so the answer above has to be in place before.
    // Index 3 is the button's entry.
    menu->actions()[3]->trigger();
    EXPECT_EQ(f.ok->text(), QStringLiteral("Weiter"));
    EXPECT_EQ(f.ok->toolTip(), QStringLiteral("Geht weiter"));
    EXPECT_EQ(TranslateDefault(QStringLiteral("C_.Form1.Panel1.OK1.T"), QString()), QStringLiteral("Weiter"));
    EXPECT_EQ(TranslateDefault(QStringLiteral("C_.Form1.Panel1.OK1.H"), QString()), QStringLiteral("Geht weiter"));

    // Cancel changes nothing.
    ModalAnswer answer5([](QWidget* w) {
        auto* editor = qobject_cast<TTranslateForm*>(w);
        ASSERT_NE(editor, nullptr);
        editor->CaptionMemo->setPlainText(QStringLiteral("Verworfen"));
        editor->BitBtn2->click();
    });
    menu->actions()[3]->trigger();
    EXPECT_EQ(f.ok->text(), QStringLiteral("Weiter"));
    // The edit went into the shared table, so the earlier texts are put back for later forms.
    SetTranslation(QStringLiteral("C_.Form1.Panel1.OK1.T"), QStringLiteral("Confirm"));
    SetTranslation(QStringLiteral("C_.Form1.Panel1.OK1.H"), QStringLiteral("Confirms the input"));
}

TEST(TranslateEditor, TreeColumnTitleShownAtTheNextLoad)
{
    EditorSwitch sw("yes");
    SetTranslation(QStringLiteral("C_.Form1.Tree2_Column_0.T"), QStringLiteral("Label"));
    {
        Form1 f;
        ASSERT_TRUE(Activate(&f.form));
        // A tree view gets its mouse events in the viewport, not in the outer widget.
        ShiftCtrlClick(f.tree1->viewport(), QPoint(10, 10));
        QMenu* menu = TNoxBaseForm::TranslateMenu();
        ASSERT_NE(menu, nullptr);
        QMenu* columns = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == QLatin1String("Tree Columns"))
                columns = a->menu();
        ASSERT_NE(columns, nullptr);
        ASSERT_EQ(columns->actions().size(), 2);
        menu->hide();
        ModalAnswer answer6([](QWidget* w) {
            auto* editor = qobject_cast<TTranslateForm*>(w);
            ASSERT_NE(editor, nullptr);
            // The editor starts with the current title, which is still the one the Form1
            // constructor gave the column.
            EXPECT_EQ(editor->CaptionMemo->toPlainText(), QStringLiteral("Name"));
            editor->CaptionMemo->setPlainText(QStringLiteral("Bezeichnung"));
            editor->BitBtn1->click();
        });
        columns->actions()[0]->trigger();
        EXPECT_EQ(f.tree1->ColumnTitle(0), QStringLiteral("Bezeichnung"));
        // The "?" would come back if nothing were stored under the key; the empty result shows
        // that the untouched hint was stored as empty.
        EXPECT_EQ(TranslateDefault(QStringLiteral("C_.Form1.Tree1_Column_0.H"), QStringLiteral("?")), QString());
    }
    Form1 again;
    // Translates without showing the form. The constructor has just set "Name" again, so
    // "Bezeichnung" can only come from the table.
    again.form.TranslateForm();
    EXPECT_EQ(again.tree1->ColumnTitle(0), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(again.tree2->ColumnTitle(0), QStringLiteral("Label")); // another tree, another key
    SetTranslation(QStringLiteral("C_.Form1.Tree1_Column_0.T"), QStringLiteral("Name"));
}

} // namespace

namespace {

// --- keyboard state -------------------------------------------------------------------

TEST(KeyState, LetterKeysHeldDuringMouseWork)
{
    // Has to come before the key events below, since a tracker sees only what happens after it is
    // installed.
    InstallKeyStateTracker();
    QWidget w;
    w.show();
    EXPECT_EQ(CharToVirtualKey(QLatin1Char('a')), int(Qt::Key_A));
    EXPECT_EQ(CharToVirtualKey(QLatin1Char('7')), int(Qt::Key_7));
    EXPECT_EQ(CharToVirtualKey(QChar(0x2192)), -1); // no key types an arrow sign
    EXPECT_EQ(CharToVirtualKey(QChar(9)), -1);

    QTest::keyPress(&w, Qt::Key_S);
    // While the key is held, asking again still gives true, unlike a short tap, which the second
    // query no longer sees.
    EXPECT_TRUE(IsCharKeyDown(QLatin1Char('s')));
    EXPECT_TRUE(IsCharKeyDown(QLatin1Char('S')));
    EXPECT_FALSE(IsCharKeyDown(QLatin1Char('d')));
    QTest::keyRelease(&w, Qt::Key_S);
    // The press was already counted by the queries above, so after the release nothing is left to
    // report.
    EXPECT_FALSE(IsCharKeyDown(QLatin1Char('s')));

    // A key pressed and released since the last query still counts once.
    QTest::keyClick(&w, Qt::Key_Shift);
    EXPECT_TRUE(IsVirtualKeyDown(Qt::Key_Shift));
    EXPECT_FALSE(IsVirtualKeyDown(Qt::Key_Shift));
}

// A window wanted larger than the screen keeps its title bar and its lower
// edge on it; one that fits keeps its size.
TEST(GroesseAufBildschirm, AWindowWantedLargerThanTheScreenStaysOnIt)
{
    QWidget probe;
    const QRect frei = probe.screen()->availableGeometry();
    struct Fall {
        QSize wunsch;
        bool passt;
    };
    // One wish fits, one is too wide, one too high. The last is exactly the free area and still
    // too large, because 16 in width and 40 in height are kept back.
    for (const Fall& f : {Fall{{300, 200}, true}, Fall{{frei.width() + 300, 200}, false},
                          Fall{{300, frei.height() + 100}, false}, Fall{frei.size(), false}}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(f.wunsch.width()).arg(f.wunsch.height()).toStdString());
        QDialog d;
        GroesseAufBildschirm(d, f.wunsch);
        EXPECT_LE(d.width(), frei.width() - 16);
        EXPECT_LE(d.height(), frei.height() - 40);
        // boundedTo cuts each side by itself. With 800 x 600 free the limit is 784 x 560: a wish
        // of 1100 x 200 becomes 784 x 200, and 800 x 600 becomes 784 x 560.
        if (f.passt)
            EXPECT_EQ(d.size(), f.wunsch);
        else
            EXPECT_EQ(d.size(), f.wunsch.boundedTo(frei.size() - QSize(16, 40)));
    }
}

} // namespace
