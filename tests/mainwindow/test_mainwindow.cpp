// The main window's start, placement and close.
#include "MassenTestSupport.h"

#include "app/MassenCursors.h"
#include "app/MassenProjekt.h"
#include "app/Zeichenflaeche.h"
#include "building/Gauben.h"
#include "building/StdFlachdach.h"
#include "flatroof/entwaesserungpruefenu.h"
#include "flatroof/ui/entwaesserungpruefendlgu.h"
#include "flatroof/ui/fdwindsogdlgu.h"
#include "foundation/ui/SpeedButton.h"
#include "cad/Flaeche.h"
#include "app/ProgrammStart.h"
#include "foundation/HintDlgs.h"
#include "foundation/Languages.h"
#include "foundation/SettingsStore.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"
#include "foundation/UnitStartup.h"
#include "foundation/globals.h"
#include "foundation/ui/BaseFormU.h"
#include "foundation/ui/symbolleisten.h"
#include "online/OnlineFensterSlots.h"
#include "project/Projekt.h"

#include <QBitmap>
#include <QLabel>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPixmap>
#include <QApplication>
#include <QMouseEvent>
#include <QSplitter>
#include <QComboBox>
#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include "foundation/ui/VirtualTrees.h"
#include <functional>
#include <QTabWidget>
#include <QToolButton>

using namespace massentest;

namespace {

// Puts a window placement into the registry, where the window looks while it is being set up, so
// it has to be called before NewForm(). The ASSERT leaves only this helper: if the key cannot be
// opened, the calling test goes on with nothing stored.
void StorePlacement(int left, int top, int width, int height, int state = 0)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(FensterRegistryKey(), true));
    reg.WriteInteger(QStringLiteral("Left"), left);
    reg.WriteInteger(QStringLiteral("Top"), top);
    reg.WriteInteger(QStringLiteral("Width"), width);
    reg.WriteInteger(QStringLiteral("Height"), height);
    reg.WriteInteger(QStringLiteral("WindowState"), state);
}

// Reads one value of the placement back. An empty optional means the key could not be opened; it
// compares unequal to any number, so an EXPECT_EQ against a plain integer fails instead of passing
// by chance.
std::optional<qint32> Stored(const char* name)
{
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(FensterRegistryKey()))
        return std::nullopt;
    return reg.ReadInteger(QLatin1String(name));
}

} // namespace

using MainWindowStart = MassenFixture;

TEST_F(MainWindowStart, UnitLineComesBeforeTheProgramStart)
{
    StopUnits(); // as a fresh process
    ProgrammStartVorbereiten();
    const QString log = LogText();
    const qsizetype init = log.indexOf(QStringLiteral("Massenermittlung Initialization"));
    const qsizetype start = log.indexOf(QStringLiteral("Programm Start"));
    // Both positions have to be checked before they are compared: indexOf() gives -1 for a missing
    // text, and -1 would count as lying before the program start.
    ASSERT_GE(init, 0) << log.toStdString();
    ASSERT_GE(start, 0);
    EXPECT_LT(init, start);
}

TEST_F(MainWindowStart, CaptionFirstBoundsAndTheCurrentProject)
{
    auto form = NewForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lirbo 8.0"));
    // The same rectangle serves the placement cases as the result when a stored placement is not
    // applied, so a change of the default bounds has to be made in both places.
    EXPECT_EQ(form->geometry(), QRect(432, 117, 1161, 738));
    EXPECT_EQ(Massen, form.get());
    ASSERT_NE(AktuellesProjekt, nullptr);
    EXPECT_FALSE(form->EinrichtenLaeuft);
    EXPECT_EQ(form->UndoIndex, -1);
    // The roof-type tab is in front, its bars hidden.
    EXPECT_EQ(form->PageControl2->currentWidget(), form->TabSheet3);
    EXPECT_FALSE(form->gbAllgemein->IsVisibleSet());
    EXPECT_FALSE(form->gbPunktfunktionen->IsHighlighted());
    // The fixture collects the text of each message box in questions. An empty list shows that the
    // start went through without asking or reporting anything.
    EXPECT_TRUE(questions.isEmpty()) << questions.join('|').toStdString();
    // Destroying the window has to clear the global Massen as well, or later code would reach a
    // dead form through it.
    form.reset();
    EXPECT_EQ(Massen, nullptr);
}

TEST_F(MainWindowStart, LoadsTheLanguageOfTheProgramOptions)
{
    // The option has to be set before the form exists, because the language is loaded in the
    // course of its creation.
    UserSettings.poLanguage = QStringLiteral("Testsprache");
    auto form = NewForm();
    ASSERT_NE(CurrentLanguage(), nullptr);
    EXPECT_EQ(CurrentLanguage()->Name, QStringLiteral("Testsprache"));
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(MainWindowStart, ObjectNamesFormTheTranslationKeys)
{
    auto form = NewForm();
    // A control's key is built from the object names of its parents, joined by dots, while the
    // menu entry below has only its own name after the prefix. Renaming or re-parenting a control
    // therefore changes its key, and existing translations no longer match.
    EXPECT_EQ(TNoxBaseForm::GetTranslateKey(form->TabSheet3), QStringLiteral("C_.Massen.Splitter1.Panel1.PageControl2.TabSheet3"));
    EXPECT_EQ(TNoxBaseForm::GetTranslateKey(form->Beenden1), QStringLiteral("C_.Beenden1"));
    // The translations are entered after the form is built but before show(), so the test also
    // holds that captions are translated at showing at the latest. The suffix .T is added to the
    // object's key to address its caption.
    SetTranslation(QStringLiteral("C_.Massen.Splitter1.Panel1.PageControl2.TabSheet3.T"), QStringLiteral("Roof types"));
    SetTranslation(QStringLiteral("C_.Datei1.T"), QStringLiteral("&File"));
    form->show();
    EXPECT_EQ(form->PageControl2->tabText(1), QStringLiteral("Roof types"));
    EXPECT_EQ(form->Datei1->title(), QStringLiteral("&File"));
}

// One stored placement and what the start makes of it. With applied false, the window is expected
// at its default rectangle instead of the stored one.
struct PlacementCase {
    const char* name;
    int monitors;
    QRect stored;
    bool applied;
};

class MainWindowPlacement : public MassenFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(MainWindowPlacement, RestoredOnlyWithMoreThanOneMonitorAndOnAScreen)
{
    const PlacementCase& c = GetParam();
    monitors = c.monitors;
    // Monitor count and stored values must both be in place before NewForm(), which decides about
    // the placement while it builds the window.
    StorePlacement(c.stored.x(), c.stored.y(), c.stored.width(), c.stored.height());
    auto form = NewForm();
    EXPECT_EQ(form->geometry(), c.applied ? c.stored : QRect(432, 117, 1161, 738));
}

// The first two cases differ only in the number of monitors, the last two only in the position, so
// a failure points to the condition that broke. The lambda makes the case name part of the test
// name; googletest wants such names unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Cases, MainWindowPlacement,
                         ::testing::Values(PlacementCase{"OneMonitor", 1, QRect(20, 30, 700, 500), false},
                                           PlacementCase{"TwoMonitors", 2, QRect(20, 30, 700, 500), true},
                                           PlacementCase{"TwoMonitorsOffScreen", 2, QRect(9000, 9000, 700, 500), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowStart, CursorsFromThePicturesWithFallbacks)
{
    auto form = NewForm();
    // The picture with its hot spot from the values line ...
    bool gefunden = false;
    // The flag reports whether a picture was really found, which the returned cursor alone would
    // not tell, since a slot without a picture gets a fallback.
    const QCursor bild = LoadCursorResource(QStringLiteral("FADENKREUZ"), &gefunden);
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(bild.shape(), Qt::BitmapCursor);
    EXPECT_EQ(bild.hotSpot(), QPoint(15, 15));
    EXPECT_EQ(bild.pixmap().size(), QSize(32, 32));
    // ... which slot 1 gives up for the crosshair built from the pick radius.
    const QCursor fadenkreuz = ScreenCursor(1);
    EXPECT_EQ(fadenkreuz.shape(), Qt::BitmapCursor);
    // Picture and built crosshair have the same size of 32 by 32, so the hot spot tells them
    // apart: (15, 15) comes from the picture, (16, 16) from the crosshair.
    EXPECT_EQ(fadenkreuz.hotSpot(), QPoint(16, 16));
    // This cursor is asked for bitmap(), not pixmap() as above: Qt keeps a cursor made from a
    // bitmap and mask apart from one made from a pixmap.
    EXPECT_EQ(fadenkreuz.bitmap().size(), QSize(32, 32));
    // No picture of this name: the cross.
    EXPECT_EQ(ScreenCursor(6).shape(), Qt::CrossCursor);
    // A slot can be absent altogether, which differs from slot 6 above: that one answers with a
    // fallback shape.
    EXPECT_FALSE(HasScreenCursor(34));
    EXPECT_TRUE(HasScreenCursor(11));
    EXPECT_TRUE(HasScreenCursor(25));
    EXPECT_EQ(ScreenCursor(38).shape(), Qt::BitmapCursor);
}

// --- close ------------------------------------------------------------------------

struct CloseCase {
    // The name ends up in the test name, so it has to be unique among the cases.
    const char* name;
    bool spracheGeaendert;
    bool projektGeaendert;
    // The replies to the message boxes, in the order in which the boxes appear.
    QList<TModalResult> answers;
    bool speichernGelingt;
    TCloseAction expected;
    // The exact number of boxes expected, so a question too many fails the case as well as a
    // missing one.
    int fragen;
    // The modified flag after the close. It can still be true when the window goes: answering No
    // closes without saving, and nothing clears the flag.
    bool nochGeaendert;
};

class MainWindowClose : public MassenFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MainWindowClose, QuestionsDecideWhetherTheWindowStays)
{
    const CloseCase& c = GetParam();
    auto form = NewForm();
    // Both services below share this variable by reference. That is how FormClose can learn after
    // a save whether it succeeded: it has to ask ProjektGeaendert again, as ProjektSpeichern
    // returns nothing.
    bool geaendert = c.projektGeaendert;
    int gespeichert = 0;
    MassenProjektDienste().ProjektGeaendert = [&] { return geaendert; };
    MassenProjektDienste().ProjektSpeichern = [&] {
        ++gespeichert;
        if (c.speichernGelingt)
            geaendert = false;
    };
    // Changing a translation marks the current language as modified, which is what brings up the
    // language question.
    if (c.spracheGeaendert)
        SetTranslation(QStringLiteral("C_.Massen.T"), QStringLiteral("Lirbo"));
    // A copy, because the case is const and the handler uses up the list from the front.
    QList<TModalResult> answers = c.answers;
    MessageHandler h;
    h.messageDlg = [&](const QString& text, TMsgDlgType, TMsgDlgButtons, int) {
        questions << text;
        // Once the replies are used up, further boxes are answered with Cancel. takeFirst() must
        // not be called on an empty list, and a surplus question then shows up in the count
        // checked below.
        return answers.isEmpty() ? mrCancel : answers.takeFirst();
    };
    // The handler refers to local variables of this test, so the previous one is put back directly
    // after FormClose, before any check can leave the function.
    const MessageHandler old = SetMessageHandler(h);

    // FormClose gets the action by reference and starts from caFree; a result of caNone can
    // therefore only have been set by FormClose itself.
    TCloseAction action = caFree;
    form->FormClose(action);
    SetMessageHandler(old);

    EXPECT_EQ(action, c.expected);
    // This must be an ASSERT, as the checks below index into questions and call last(), which need
    // the entries to exist.
    ASSERT_EQ(questions.size(), c.fragen) << questions.join('|').toStdString();
    if (c.spracheGeaendert) {
        EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Änderungen an der aktuellen Sprachdatei (")));
    }
    // The project question is expected only if there are more boxes than the language question
    // accounts for. LanguageCancel has one box and a changed language, 1 > 1 is false, so the
    // check is skipped; LanguageNoThenProjectNo has two, 2 > 1, and the last one must be the
    // project question.
    if (c.projektGeaendert && c.fragen > (c.spracheGeaendert ? 1 : 0)) {
        EXPECT_EQ(questions.last(), QStringLiteral("Änderungen speichern?"));
    }
    EXPECT_EQ(geaendert, c.nochGeaendert);
    // The project is freed exactly when the window goes.
    EXPECT_EQ(AktuellesProjekt == nullptr, c.expected == caFree);
}

// The language question comes first, and Cancel there ends the close before the project is asked
// about. The two ProjectYes cases differ only in whether saving clears the flag: once it does, the
// window goes; otherwise it stays with the project still modified.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainWindowClose,
    ::testing::Values(
        CloseCase{"NothingModified", false, false, {}, true, caFree, 0, false},
        CloseCase{"LanguageCancel", true, true, {mrCancel}, true, caNone, 1, true},
        CloseCase{"LanguageNoThenProjectNo", true, true, {mrNo, mrNo}, true, caFree, 2, true},
        CloseCase{"ProjectYesSaved", false, true, {mrYes}, true, caFree, 1, false},
        CloseCase{"ProjectYesSaveCancelled", false, true, {mrYes}, false, caNone, 1, true},
        CloseCase{"ProjectNo", false, true, {mrNo}, true, caFree, 1, true},
        CloseCase{"ProjectCancel", false, true, {mrCancel}, true, caNone, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowStart, ExceptionInAStepSetsItsCaptionAndClosingGoesOn)
{
    auto form = NewForm();
    MassenProjektDienste().ProjektGeaendert = [] { return true; };
    // The exception must not leave FormClose. It is caught there, and the step's name, the
    // exception's type and its message become the caption that is compared below.
    MassenProjektDienste().ProjektSpeichern = [] { throw EFCreateError(QStringLiteral("Datei nicht beschreibbar")); };
    Answers({mrYes});
    TCloseAction action = caFree;
    form->FormClose(action);
    EXPECT_EQ(action, caNone); // the save failed: the window stays
    EXPECT_EQ(form->windowTitle(), QStringLiteral("FormClose (Save): EFCreateError: Datei nicht beschreibbar"));

    // With an unmodified project the save step is passed over, so the next exception comes from
    // the later clean-up step. Unlike a failed save, that one does not keep the window open.
    MassenProjektDienste().ProjektGeaendert = [] { return false; };
    RemoveLaufmarkerHook = [] { throw EInOutError(QStringLiteral("Marker fehlt")); };
    // The first close left caNone in the variable; it has to be set back, or the check below would
    // not start from the normal case.
    action = caFree;
    form->FormClose(action);
    EXPECT_EQ(action, caFree);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("FormClose (Done): EInOutError: Marker fehlt"));
}

TEST_F(MainWindowStart, FailedLanguageSaveSetsItsCaptionAndTheProjectQuestionFollows)
{
    auto form = NewForm();
    SetTranslation(QStringLiteral("C_.Massen.T"), QStringLiteral("Lirbo"));
    CurrentLanguage()->Name = QStringLiteral("kein/Name"); // cannot become a file
    MassenProjektDienste().ProjektGeaendert = [] { return true; };
    // The first reply goes to the language question, the second to the project question. The Yes
    // leads into the failing save; the Cancel is what keeps the window open, not the failure.
    Answers({mrYes, mrCancel});
    TCloseAction action = caFree;
    form->FormClose(action);
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("FormClose (Language): EFCreateError: ")))
        << form->windowTitle().toStdString();
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[1], QStringLiteral("Änderungen speichern?"));
    EXPECT_EQ(action, caNone);
    EXPECT_TRUE(CurrentLanguage()->IsModified()); // still to be saved
    // The language is still marked as modified at this point, so it gets a usable name again
    // before the form and the fixture are torn down.
    CurrentLanguage()->Name = QStringLiteral("Default");
}

// The tests above call FormClose directly; this one goes through Qt. QWidget::close() returns
// false when the close event was ignored, so the answer of FormClose must reach the event.
TEST_F(MainWindowStart, CloseEventIsRefusedWhileTheWindowStays)
{
    auto form = NewForm();
    form->show();
    MassenProjektDienste().ProjektGeaendert = [] { return true; };
    Answers({mrCancel});
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    MassenProjektDienste().ProjektGeaendert = [] { return false; };
    EXPECT_TRUE(form->close());
}

// The parameter is the number of monitors. The placement is written with a single monitor too,
// although the start does not apply it there.
class MainWindowLayoutWrite : public MassenFixture, public ::testing::WithParamInterface<int> {};

TEST_P(MainWindowLayoutWrite, AllFiveValuesAtEveryClose)
{
    monitors = GetParam();
    auto form = NewForm();
    form->setGeometry(40, 50, 900, 600);
    // The second round shows that each close writes, not just the first. Round 0 stores Left = 40,
    // then the window moves to 41, and round 1 has to find 40 + 1 = 41.
    for (int round = 0; round < 2; ++round) {
        TCloseAction action = caFree;
        // Calling FormClose directly leaves the form alive, as the test owns it. The first caFree
        // has already freed the project, so the second round also runs through the close without a
        // current project.
        form->FormClose(action);
        ASSERT_EQ(action, caFree);
        EXPECT_EQ(Stored("Left"), 40 + round);
        EXPECT_EQ(Stored("Top"), 50);
        EXPECT_EQ(Stored("Width"), 900);
        EXPECT_EQ(Stored("Height"), 600);
        EXPECT_EQ(Stored("WindowState"), 0);
        form->setGeometry(41, 50, 900, 600);
    }
}

INSTANTIATE_TEST_SUITE_P(Monitors, MainWindowLayoutWrite, ::testing::Values(1, 2));

// --- set-up failures --------------------------------------------------------------

TEST_F(MainWindowStart, ExceptionInTheSetUpShowsTheBoxAndLogsTheBlock)
{
    // The list of set-up steps is worked off while the form is created, so the throwing step has
    // to be added before NewForm().
    MassenEinrichtenSchritte().push_back([](TMassen&) { throw EConvertError(QStringLiteral("kein Wert")); });
    // Two monitors are needed for the stored placement to be applied; with one, the check after
    // the failure could not tell whether the placement step ran.
    monitors = 2;
    StorePlacement(20, 30, 700, 500);
    auto form = NewForm();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Bei der Initialisierung des Programmes ist ein Fehler aufgetreten\n"
                                                        "Typ: EConvertError\nMeldung kein Wert\nApplikation : ")))
        << questions[0].toStdString();
    EXPECT_TRUE(questions[0].contains(QStringLiteral("Version : 8.0 (")));
    // The placement step still runs.
    EXPECT_EQ(form->geometry(), QRect(20, 30, 700, 500));

    // The log is split at CR LF. The loop below keeps the last matching line, so an earlier entry
    // of the same text does not matter.
    const QStringList lines = LogText().split(QStringLiteral("\r\n"));
    qsizetype at = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].endsWith(QStringLiteral(" FormCreate: EConvertError: kein Wert")))
            at = i;
    ASSERT_GE(at, 0) << LogText().toStdString();
    // Guards the two accesses that follow: the heading at at + 1 and the first frame at at + 2.
    ASSERT_LT(at + 2, lines.size());
    EXPECT_EQ(lines[at + 1], QStringLiteral("--- Backtrace ---"));
    qsizetype end = at + 2;
    // Runs to the closing separator. The bound on lines.size() ends the search if the separator is
    // missing, which the ASSERT after it then reports.
    while (end < lines.size() && lines[end] != QStringLiteral("================="))
        ++end;
    ASSERT_LT(end, lines.size());
    EXPECT_GT(end - (at + 2), 0);  // frames
    EXPECT_LE(end - (at + 2), 64);
}

namespace {

// Drags the handle of Splitter1 by dx with the left button held; the
// positions are fixed on the screen while the handle moves under them.
void ZieheTeiler(QSplitter& teiler, int dx)
{
    // QSplitter's handle 0 lies before the first widget and is always hidden; handle 1 is the one
    // between the first and the second.
    QSplitterHandle* griff = teiler.handle(1);
    ASSERT_NE(griff, nullptr);
    const QPoint start = griff->mapToGlobal(griff->rect().center());
    // Sends one mouse event at a distance from the starting point. The local position is worked
    // out anew each time, because the handle may have moved since the last event; a fixed local
    // position would count that movement twice.
    auto senden = [&](QEvent::Type art, int versatz, Qt::MouseButtons knoepfe) {
        const QPoint global = start + QPoint(versatz, 0);
        QMouseEvent e(art, griff->mapFromGlobal(global), global, Qt::LeftButton, knoepfe, Qt::NoModifier);
        QApplication::sendEvent(griff, &e);
    };
    senden(QEvent::MouseButtonPress, 0, Qt::LeftButton);
    // Four steps in integer arithmetic that end exactly at dx: for 250 they are 62, 125, 187 and
    // 250, for -150 they are -37, -75, -112 and -150. A single jump would not exercise the
    // tracking during the drag.
    for (int schritt = 1; schritt <= 4; ++schritt)
        senden(QEvent::MouseMove, dx * schritt / 4, Qt::LeftButton);
    // Qt reports the buttons still held after the event, so the release carries the left button as
    // its cause but none as held.
    senden(QEvent::MouseButtonRelease, dx, Qt::NoButton);
    QApplication::processEvents();
}

TEST_F(MainWindowStart, DraggingTheSplitterWidensAndNarrowsTheTreePanel)
{
    auto form = ShownForm();
    QSplitter& teiler = *form->Splitter1;
    const int vorher = form->PageControl3->width();
    // As far as the drawing side keeps its least width, never collapsing it.
    const int hoechstens = teiler.width() - teiler.handleWidth() - form->findChild<QWidget*>(QStringLiteral("Panel1"))->minimumWidth();
    ASSERT_GT(hoechstens, vorher + 50) << "room to widen";
    ZieheTeiler(teiler, 250);
    const int breiter = form->PageControl3->width();
    // The drag is cut off at the limit. Starting from 300 with a limit of 500, a drag by 250 has
    // to end at 500, not at 550.
    EXPECT_EQ(breiter, std::min(vorher + 250, hoechstens)) << "from " << vorher;
    EXPECT_GT(form->findChild<QWidget*>(QStringLiteral("Panel1"))->width(), 0);
    EXPECT_EQ(form->BaumBreite(0), breiter) << "the width is remembered for the tree's page";
    // Narrower again, but never below the panel's least width.
    ZieheTeiler(teiler, -150);
    // The cast gives std::max two arguments of the same type. With 500 before the drag and a least
    // width of 200 the result would be 350; the last drag by -400 then runs into the least width.
    EXPECT_EQ(form->PageControl3->width(), std::max(breiter - 150, int(TMassen::BaumPanelMindestbreite)));
    ZieheTeiler(teiler, -400);
    EXPECT_EQ(form->PageControl3->width(), TMassen::BaumPanelMindestbreite);
}

// The screen of a small laptop, and the window laid out on it.
constexpr QSize KleinerSchirm(1366, 768);

// Brings the layout to rest. Handling a layout request can change sizes and post further requests,
// so posted requests and ordinary events are worked off several times. It has to follow each
// change of size or page before geometry is read.
void Auslegen()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

// Returns the nearest scroll area around a widget, or null if there is none. The search starts at
// the parent, so a scroll area passed in does not find itself; a null widget gives null.
QScrollArea* RahmenVon(QWidget* w)
{
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* rahmen = qobject_cast<QScrollArea*>(p))
            return rahmen;
    return nullptr;
}

// Every input page on a 1366 x 768 screen: the window stays on it with its
// status bar, no page is squeezed below the size it needs, and every field
// lies where the window shows it or its page scrolls to it.
TEST_F(MainWindowStart, EveryInputPageFitsTheSmallScreenAndScrollsToWhatLiesBeyond)
{
    auto form = ShownForm();
    // With a house the take-off tree beside the pages is as wide as its names need.
    SatteldachImProjekt();
    // The house must already be in the project when the tree is filled, as its names decide how
    // much width the pages lose to the tree.
    form->SetupInspektor();
    form->resize(KleinerSchirm);
    Auslegen();
    QTabWidget& seiten = *form->PageControl1;
    for (int i = 0; i < seiten.count(); ++i) {
        // This page holds the drawing and is no input page, so the size rules below do not apply
        // to it.
        if (seiten.widget(i) == form->Testvyk)
            continue;
        seiten.setCurrentIndex(i);
        Auslegen();
        QWidget* seite = seiten.currentWidget();
        SCOPED_TRACE(seite->objectName().toStdString());
        EXPECT_EQ(form->size(), KleinerSchirm);
        EXPECT_TRUE(form->rect().contains(form->StatusBar1->geometry()));
        EXPECT_GE(seite->height(), seite->minimumSizeHint().height());
        EXPECT_GE(seite->width(), seite->minimumSizeHint().width());
        QScrollArea* rahmen = RahmenVon(seite);
        // The part of the window above the status bar, used as the limit for pages that have no
        // scroll area.
        const QRect sichtbar(QPoint(0, 0), QSize(form->width(), form->StatusBar1->y()));
        for (QWidget* w : seite->findChildren<QWidget*>()) {
            if (!w->isVisible() || !(qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                                     qobject_cast<QComboBox*>(w)))
                continue;
            // Inside a scroll area, positions are measured in the scrolled content: whatever lies
            // within it can be brought into view. Without one, the field itself has to lie in the
            // visible part of the window.
            const QWidget* bezug = rahmen ? rahmen->widget() : form.get();
            const QRect r(w->mapTo(bezug, QPoint(0, 0)), w->size());
            EXPECT_TRUE((rahmen ? bezug->rect() : sichtbar).contains(r)) << w->objectName().toStdString();
            // A caption is shown whole, the view buttons above a preview too.
            if (auto* knopf = qobject_cast<QToolButton*>(w); knopf && !knopf->text().isEmpty()) {
                // The text width in the button's own font, plus four pixels, is the least that
                // shows the caption uncut.
                EXPECT_GE(knopf->width(), knopf->fontMetrics().horizontalAdvance(knopf->text()) + 4)
                    << knopf->text().toStdString() << " in " << knopf->width();
            }
        }
    }
    // The half-hip page, the tallest house page, scrolls to its lowest field when it is entered.
    seiten.setCurrentWidget(seiten.findChild<QWidget*>(QStringLiteral("Krueppelwalmdach")));
    Auslegen();
    QLineEdit* letztes = nullptr;
    // Finds the lowest visible field. The fields may sit in different containers, so their
    // positions are compared in the coordinates of the common tab control.
    for (QLineEdit* e : seiten.currentWidget()->findChildren<QLineEdit*>())
        if (e->isVisible() && (!letztes || e->mapTo(&seiten, QPoint()).y() > letztes->mapTo(&seiten, QPoint()).y()))
            letztes = e;
    ASSERT_NE(letztes, nullptr);
    QScrollArea* rahmen = RahmenVon(letztes);
    ASSERT_NE(rahmen, nullptr);
    // The test does not move the scroll bar itself; gaining the focus has to scroll the field into
    // view.
    letztes->setFocus(Qt::TabFocusReason);
    Auslegen();
    const QRect feld(letztes->mapTo(rahmen->viewport(), QPoint(0, 0)), letztes->size());
    EXPECT_TRUE(rahmen->viewport()->rect().contains(feld)) << feld.y() << " in " << rahmen->viewport()->height();
    // Without this the check after the page change would prove nothing: a bar that had never left
    // 0 would pass it too.
    ASSERT_GT(rahmen->verticalScrollBar()->value(), 0);
    // The next page opens at its top.
    seiten.setCurrentWidget(seiten.findChild<QWidget*>(QStringLiteral("Walmdach")));
    Auslegen();
    EXPECT_EQ(rahmen->verticalScrollBar()->value(), 0);
}

// The take-off tree of a flat roof with parapets and a gable on the small
// screen: every name and quantity whole beside the drawing; beside the
// widest page the page keeps its room and the quantities stay whole.
TEST_F(MainWindowStart, TheTakeOffTreeShowsItsNamesAndQuantitiesWholeOnTheSmallScreen)
{
    auto form = ShownForm();
    form->resize(KleinerSchirm);
    auto* flach = new TRechtEckFlachdach;
    // The wall types are set before the faces are computed, so the computation already sees the
    // parapets.
    for (int i = 0; i < flach->WandAnzahl(); ++i)
        flach->Wand(i)->SetWandtyp(fdwtAttika);
    flach->IntersectFlaechen(true, false);
    AktuellesProjekt->Add(flach);
    SatteldachImProjekt();
    form->PageControl1->setCurrentWidget(form->Testvyk);
    form->PageControl2->setCurrentWidget(form->SymbolleistenTab);
    form->SetupInspektor();
    // Only after the tree has been filled; the measurement below walks all nodes, and the deeper
    // ones are the widest by their indentation.
    form->Inspektor->expandAll();
    Auslegen();
    TVirtualStringTree& baum = *form->Inspektor;
    const QFontMetrics fm(baum.font());
    // Checks the tree in its present surroundings and returns the widest name without judging it.
    // The quantities must fit everywhere, but the names only beside the drawing, so the caller
    // decides about those.
    const auto ganz = [&](const char* wo) {
        SCOPED_TRACE(wo);
        const QHeaderView& kopf = *baum.header();
        // Both columns together must not exceed the viewport, or the quantities would be pushed
        // out of sight.
        EXPECT_LE(kopf.sectionSize(0) + kopf.sectionSize(1), baum.viewport()->width());
        // The widest name with its indentation, and the widest quantity.
        std::pair<int, QString> namen, mengen;
        // A std::function, because the lambda has to call itself for the children.
        std::function<void(TVirtualNode*, int)> zeilen = [&](TVirtualNode* n, int ebene) {
            for (int i = 0; i < n->ChildCount(); ++i) {
                TVirtualNode* k = n->Child(i);
                const QString name = form->InspektorGetText(k, 0), menge = form->InspektorGetText(k, 1);
                // Pairs compare by width first, so the maximum keeps the widest text for the
                // failure message. With an indentation of 20, a name one level below the top
                // starts at 20 * (1 + 1) = 40 pixels, to which its text width is added.
                namen = std::max(namen, {baum.indentation() * (ebene + 1) + fm.horizontalAdvance(name), name});
                mengen = std::max(mengen, {fm.horizontalAdvance(menge), menge});
                zeilen(k, ebene + 1);
            }
        };
        zeilen(baum.RootNode(), 0);
        EXPECT_LE(mengen.first + 6, kopf.sectionSize(1)) << mengen.second.toStdString();
        return namen;
    };
    const auto namen = ganz("beside the drawing");
    EXPECT_LE(namen.first + 6, baum.header()->sectionSize(0)) << namen.second.toStdString();
    QScrollArea* zeichnung = RahmenVon(form->Testvyk);
    ASSERT_NE(zeichnung, nullptr);
    EXPECT_FALSE(zeichnung->horizontalScrollBar()->isVisible()) << "the pages not shown make the drawing scroll";

    // The widest input page.
    int breiteste = 0;
    // The strict comparison keeps the first page among equally wide ones.
    for (int i = 0; i < form->PageControl1->count(); ++i)
        if (form->PageControl1->widget(i)->minimumSizeHint().width() >
            form->PageControl1->widget(breiteste)->minimumSizeHint().width())
            breiteste = i;
    form->PageControl1->setCurrentIndex(breiteste);
    Auslegen();
    // The returned name width is left unused on purpose: beside this page names may be cut, while
    // the column and quantity checks inside still apply.
    ganz("beside the widest page");
    QWidget* seite = form->PageControl1->currentWidget();
    EXPECT_GE(seite->width(), seite->minimumSizeHint().width());
    QScrollArea* rahmen = RahmenVon(seite);
    ASSERT_NE(rahmen, nullptr);
    EXPECT_FALSE(rahmen->horizontalScrollBar()->isVisible()) << "the page needs no sideways scrolling";
    // A narrower page leaves the tool strip where it is; the drawing gives
    // the names their room again.
    const int nebenSeite = form->PageControl3->width();
    form->PageControl1->setCurrentIndex(0);
    Auslegen();
    EXPECT_EQ(form->PageControl3->width(), nebenSeite);
    form->PageControl1->setCurrentWidget(form->Testvyk);
    Auslegen();
    EXPECT_LE(ganz("back beside the drawing").first + 6, baum.header()->sectionSize(0));
}

// The gutter mode on the small screen: its long run names widen the tree
// only as far as the symbol bars keep the rows they take beside the tree at
// its least width; after the mode the tree follows its names again and the
// drawing has its room back.
TEST_F(MainWindowStart, TheGutterModeLeavesTheDrawingItsRoom)
{
    auto form = ShownForm();
    form->resize(KleinerSchirm);
    SatteldachImProjekt();
    ASSERT_TRUE(AktuellesProjekt->RinnenAktiv());
    form->PageControl1->setCurrentWidget(form->Testvyk);
    form->PageControl2->setCurrentWidget(form->SymbolleistenTab);
    form->SetupInspektor();
    Auslegen();
    // Sizes from before the mode, which the checks at the end compare against.
    const QSize zeichnung = form->Image1->size();
    const int baum = form->PageControl3->width();
    ASSERT_TRUE(form->RinnenButton);
    form->RinnenButton->setChecked(true);
    // setChecked() does not run the click handler, so it is called by hand, after the state is
    // set, as with a real click.
    form->RinnenButtonClick(form->RinnenButton);
    Auslegen();
    ASSERT_GT(AktuellesProjekt->Rinnen->Count(), 0);
    EXPECT_GT(form->PageControl3->width(), baum) << "the run names widen the tree";
    const int leiste = form->PageControl2->height();
    const int imModus = form->Image1->height();
    {
        // The same bars beside the tree at its least width.
        QSplitter& teiler = *form->Splitter1;
        const QList<int> breiten = teiler.sizes();
        // The sum stays the same, so only the splitter moves: 400 and 900 with a least width of
        // 250 become 250 and 1050. If the bars then needed fewer rows, the wider tree would have
        // taken height from the drawing.
        teiler.setSizes({TMassen::BaumPanelMindestbreite, breiten[0] + breiten[1] - TMassen::BaumPanelMindestbreite});
        Auslegen();
        EXPECT_EQ(form->PageControl2->height(), leiste) << "the tree pushed a group into a further row";
        // The sizes the mode had chosen are put back, so that leaving it is tested from the real
        // state.
        teiler.setSizes(breiten);
        Auslegen();
    }
    form->RinnenButton->setChecked(false);
    form->RinnenButtonClick(form->RinnenButton);
    Auslegen();
    // Leaving the mode also empties the list of runs that entering it had filled.
    EXPECT_EQ(AktuellesProjekt->Rinnen->Count(), 0);
    EXPECT_LE(form->PageControl3->width(), baum);
    EXPECT_EQ(form->Image1->height(), zeichnung.height());
    EXPECT_GE(form->Image1->height(), imModus);
    EXPECT_GE(form->Image1->width(), zeichnung.width());
}

} // namespace

// What the start does with its arguments: a project file opens, anything else
// is passed over and the project options open once; nothing is half opened.
TEST_F(MainWindowStart, StartArgumentsOpenTheFileOrTheProjectOptions)
{
    testsupport::TempFolder ordner;
    const QString cad = ordner.file(QStringLiteral("X.CAD"));
    {
        // The block ends the life of this window before the cases start. The name given to the
        // project is the mark by which the opened file is recognised later.
        auto schreiber = NewForm();
        AktuellesProjekt->Name = QStringLiteral("Vom Start");
        ASSERT_TRUE(schreiber->CadDateiSchreiben(cad));
    }
    // The project outlives a window that is destroyed without FormClose, so the test deletes it
    // and clears the pointer; otherwise the next start would meet the old project.
    delete AktuellesProjekt;
    AktuellesProjekt = nullptr;
    const QString pool = ordner.file(QStringLiteral("Dach.pl2"));
    QFile p(pool);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    // Leaves an empty file that exists but has another extension, which sets this case apart from
    // the missing file.
    p.close();

    // The log text is null for cases in which no particular message is expected; the check is then
    // passed over.
    struct Fall {
        const char* name;
        QStringList argumente;
        bool geoeffnet;
        const char* logzeile; // expected in the log, or null
    };
    // The first argument is the program's own name, as in argv, so the file to open stands second.
    const QString prog = QStringLiteral("Hubrin");
    const std::vector<Fall> faelle = {
        {"ohne Argument", {prog}, false, nullptr},
        {"fehlende Datei", {prog, ordner.file(QStringLiteral("fehlt.cad"))}, false, "nicht vorhanden"},
        {"Projektdatei", {prog, cad}, true, nullptr},
        {"Ordner", {prog, ordner.path()}, false, "ein Ordner"},
        {"andere Datei", {prog, pool}, false, "keine Projektdatei"},
        {"2D ohne 2D-Modus", {prog, QStringLiteral("--2dplan")}, false, nullptr},
    };
    // The ground-plan mode's explanation would wait for the user.
    HintMessages->KeineAnzeigen = true;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Arguments and counters are set before the form is shown, since the start evaluates them
        // in that course. Clearing the counter and the questions keeps the cases independent of
        // each other.
        startargumente = fall.argumente;
        projektoptionen = 0;
        questions.clear();
        auto form = ShownForm();
        ASSERT_TRUE(AktuellesProjekt);
        // The project options stand in for the file: none if one was opened, exactly one opening
        // in all other cases.
        EXPECT_EQ(projektoptionen, fall.geoeffnet ? 0 : 1);
        EXPECT_EQ(form->Dateiname.isEmpty(), !fall.geoeffnet);
        if (fall.geoeffnet)
            EXPECT_EQ(AktuellesProjekt->Name, QStringLiteral("Vom Start"));
        else
            EXPECT_EQ(AktuellesProjekt->Count(), 0);
        // Opening a file at the start leaves no undo state behind.
        EXPECT_EQ(form->GetUndoIndex(), -1);
        if (fall.logzeile) {
            EXPECT_TRUE(LogText().contains(QLatin1String(fall.logzeile))) << LogText().toStdString();
        }
        form.reset();
        delete AktuellesProjekt;
        AktuellesProjekt = nullptr;
    }
    // HintMessages is shared beyond this test, so the switch is set back.
    HintMessages->KeineAnzeigen = false;
}

// The process file counts also under the name an older program gave its
// folder's umlauts; then nothing else happens at start.
TEST_F(MainWindowStart, ProcessFileIsFoundUnderItsReencodedName)
{
    testsupport::TempFolder ordner;
    // The UTF-8 bytes of each special character are read as single Latin-1 characters: ü is C3 BC
    // and becomes Ã¼, ² is C2 B2 and becomes Â².
    EXPECT_EQ(KodiereSonderzeichen(QStringLiteral("Müller ²")), QStringLiteral("MÃ¼ller Â²"));
    const QString echt = ordner.file(KodiereSonderzeichen(QStringLiteral("Müller")));
    ASSERT_TRUE(QDir().mkpath(echt));
    QFile f(echt + QStringLiteral("/VorgInfo.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The argument names the folder with its proper umlaut, while only the re-encoded folder
    // exists on disk.
    startargumente = {QStringLiteral("Hubrin"), ordner.file(QStringLiteral("Müller/VorgInfo.xml"))};
    auto form = ShownForm();
    // An argument that leads nowhere opens the project options once, as the cases above show. Zero
    // here therefore means the process file was found.
    EXPECT_EQ(projektoptionen, 0);
    EXPECT_TRUE(form->Dateiname.isEmpty());
}

// The online services reach the caption and the window only while it lives.
TEST_F(MainWindowStart, TheStartHandsTheOnlineServicesTheirSlots)
{
    auto form = ShownForm();
    EXPECT_EQ(OnlineFensterSlots().Fenster, form.get());
    form->Dateiname = QStringLiteral("/tmp/dach.cad");
    OnlineCaptionAktualisieren();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lirbo 8.0 [/tmp/dach.cad]"));
    // An empty std::function would throw when called, so the slot is checked before its use.
    ASSERT_TRUE(OnlineFensterSlots().ProjektAlsZxmlSpeichern);
    testsupport::TempFolder ordner;
    EXPECT_TRUE(OnlineFensterSlots().ProjektAlsZxmlSpeichern(ordner.file(QStringLiteral("p.zxml"))));
    EXPECT_TRUE(QFileInfo::exists(ordner.file(QStringLiteral("p.zxml"))));
    form.reset();
    EXPECT_EQ(OnlineFensterSlots().Fenster, nullptr);
    OnlineCaptionAktualisieren(); // nothing left to call
}

TEST_F(MainWindowStart, FailedCreationShowsTheBoxAndTheLoopEnds)
{
    HauptfensterErzeugenHook = []() -> TMassen* { throw EConvertError(QStringLiteral("kaputt")); };
    // The destructor clears the hook on each way out of the test, so the throwing function cannot
    // reach the next window creation.
    struct Zurueck {
        ~Zurueck() { HauptfensterErzeugenHook = nullptr; }
    } zurueck;
    TMassen* form = CreateMainForm();
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(questions, QStringList{QStringLiteral("CreateForm Error: EConvertError: kaputt")});
    // With no window the message loop must return at once; waiting for events would hang here.
    EXPECT_EQ(Nachrichtenschleife(nullptr), 0);
}

// Option bit 0 (fit for roof windows) goes to the roof faces of every list a
// dormer keeps them in, cut-outs included, never to a wall.
TEST_F(MainWindowStart, DormerFaceOptionReachesEveryListButNoWall)
{
    auto form = NewForm();
    // Makes a sloping rectangle of 2 by 1 that rises from z to z + 1. release() gives up the
    // ownership, which then passes to the list the face is added to.
    auto flaeche = [](TFlaechenTyp typ, double z) {
        const std::vector<RPunkt> ecken{{0, 0, z}, {2, 0, z}, {2, 1, z + 1}, {0, 1, z + 1}};
        return CreateFromArray<TFlaeche>(ecken, typ, itNone, 0.0).release();
    };
    TSchleppGaube gaube;
    // The order matters: below, Child(0) is taken as the roof face and Child(1) as the wall.
    gaube.Add(flaeche(ftDach, 0));
    gaube.Add(flaeche(ftWand, 0));
    gaube.OriginalFlaechen->Add(flaeche(ftDach, 1));
    gaube.OriginalFlaechen->Add(flaeche(ftWand, 1));
    gaube.Sicherungsflaechen->Add(flaeche(ftDach, 2));
    auto* mitLoch = dynamic_cast<TFlaeche*>(gaube.Child(0));
    mitLoch->Fehlflaechen->Add(flaeche(ftDach, 3));

    std::vector<TFlaeche*> dachflaechen{mitLoch, dynamic_cast<TFlaeche*>(gaube.OriginalFlaechen->Child(0)),
                                        dynamic_cast<TFlaeche*>(gaube.Sicherungsflaechen->Child(0)),
                                        dynamic_cast<TFlaeche*>(mitLoch->Fehlflaechen->Child(0))};
    std::vector<TFlaeche*> waende{dynamic_cast<TFlaeche*>(gaube.Child(1)),
                                  dynamic_cast<TFlaeche*>(gaube.OriginalFlaechen->Child(1))};
    for (TFlaeche* w : waende)
        w->SetOption0(false);
    for (bool wert : {true, false, true}) {
        SCOPED_TRACE(wert);
        // Each round first sets the opposite value, so a face the call misses keeps the wrong one
        // and fails. The walls stay false throughout, which the rounds with true put to the test.
        for (TFlaeche* d : dachflaechen)
            d->SetOption0(!wert);
        form->SetGaubeFlaechenOption(&gaube, wert);
        for (TFlaeche* d : dachflaechen)
            EXPECT_EQ(d->GetOption0(), wert);
        for (TFlaeche* w : waende)
            EXPECT_FALSE(w->GetOption0());
    }
    // No dormer selected: the call has to accept null and do nothing.
    form->SetGaubeFlaechenOption(nullptr, true);
}

namespace {

// The flat-roof face of a new standard rectangle in the current project.
TFlaeche* NeuesFlachdach()
{
    // The roof joins the project before its faces are computed. The caller gets a pointer into the
    // project and must not delete it.
    auto* dach = new TRechtEckFlachdach;
    AktuellesProjekt->Add(dach);
    dach->IntersectFlaechen(false, false);
    // Takes the first flat-roof face that is not temporary. The result is null if there is none,
    // so callers check it before use.
    for (int i = 0; i < dach->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(i)); f && f->Typ == ftFlachdach && !f->Temp)
            return f;
    return nullptr;
}

// The wind-suction button of the flat-roof tool group opens the dialog for
// the face in the detail view, and says what is missing without one.
TEST_F(MassenFixture, TheWindSuctionButtonWorksOnTheDetailFace)
{
    auto form = ShownForm();
    auto* knopf = form->findChild<TSpeedButton*>(QStringLiteral("sbWindsogFlachdach"));
    ASSERT_TRUE(knopf);
    EXPECT_EQ(knopf->parentWidget(), form->gbDachsystemteileFD);
    EXPECT_EQ(knopf->toolTip(), "Windsog Flachdach");

    TFlaeche* flaeche = NeuesFlachdach();
    ASSERT_TRUE(flaeche);
    QString modell;
    // The text is copied while the dialog exists. The timer with 0 ms fires once the dialog's own
    // event loop runs and closes it; without it the test would wait for a user.
    WFDDialogHook = [&](TWindsogFlachdachForm& dlg) {
        modell = dlg.ModellText()->text();
        QTimer::singleShot(0, &dlg, [&dlg] { dlg.reject(); });
    };
    SetDetailObjekt(flaeche);
    form->WindsogFlachdachClick();
    EXPECT_TRUE(modell.contains("b = 10,00 m, d = 10,00 m")) << modell.toStdString();
    SetDetailObjekt(nullptr);
    // Emptied so that the later comparison with an empty text shows that no dialog was opened the
    // second time.
    modell.clear();
    form->WindsogFlachdachClick();
    WFDDialogHook = nullptr;
    EXPECT_EQ(modell, "");
    // value() returns an empty text for an index out of range, so a missing message fails the
    // comparison instead of reading before the list.
    EXPECT_EQ(questions.value(questions.size() - 1),
              "Windsog Flachdach: bitte zuerst die Flachdachfläche wählen (Detailansicht) und dann den Knopf drücken."
              "\r\n(keine Flachdachfläche gewählt)");
}

// The drainage button checks the face in the detail view in its dialog,
// and says what is missing without one.
TEST_F(MassenFixture, TheDrainageButtonChecksTheDetailFace)
{
    auto form = ShownForm();
    auto* knopf = form->findChild<TSpeedButton*>(QStringLiteral("sbEntwaesserungPruefen"));
    ASSERT_TRUE(knopf);
    TFlaeche* flaeche = NeuesFlachdach();
    ASSERT_TRUE(flaeche);
    TFlaeche* geprueft = nullptr;
    QString text;
    EPDialogHook = [&](TEntwaesserungPruefenForm& dlg) {
        geprueft = dlg.Flaeche;
        text = dlg.Berichtstext;
        QTimer::singleShot(0, &dlg, [&dlg] { dlg.SchliessenButton->click(); });
    };
    SetDetailObjekt(flaeche);
    // The flag tells the program that the detail view is showing. It is set only around the click
    // and lowered at once, as it is global.
    DetailansichtAktiv = true;
    knopf->click();
    DetailansichtAktiv = false;
    EXPECT_EQ(geprueft, flaeche);
    EXPECT_TRUE(text.startsWith("ENTWÄSSERUNG PRÜFEN\r\nFläche: ")) << text.toStdString();
    SetDetailObjekt(nullptr);
    // Cleared so that a null afterwards proves the dialog did not open again.
    geprueft = nullptr;
    const qsizetype vorher = questions.size();
    form->EntwaesserungPruefenClick();
    EPDialogHook = nullptr;
    EXPECT_EQ(geprueft, nullptr);
    ASSERT_EQ(questions.size(), vorher + 1);
    EXPECT_EQ(questions.back(), "Entwässerung prüfen: bitte zuerst die Flachdachfläche wählen (Detailansicht) und "
                                "dann den Knopf drücken.\n(keine Flachdachfläche gewählt)");
}


// "Gefälledämmung" only after a passed drainage check: the hint says so and
// the click refuses; a check that passes changes the hint at once.
TEST_F(MassenFixture, TheTaperedInsulationButtonWaitsForAPassedDrainageCheck)
{
    auto form = ShownForm();
    auto* knopf = form->findChild<TSpeedButton*>(QStringLiteral("sbGefaelledaemmung"));
    ASSERT_TRUE(knopf);
    EXPECT_EQ(knopf->parentWidget(), form->gbDachsystemteileFD);
    const QString gesperrt = "Gefälledämmung\r\nErst ‚Entwässerung prüfen‘ ohne Fehler ausführen.";
    EXPECT_EQ(knopf->toolTip(), gesperrt);
    // Drops approvals from earlier checks, so the button starts locked whatever ran before.
    ResetE3Freigaben();
    TFlaeche* flaeche = NeuesFlachdach();
    ASSERT_TRUE(flaeche);
    SetDetailObjekt(flaeche);
    std::vector<TFlaeche*> dialoge;
    // Records the face on each opening of the dialog. An empty list thus means that the click was
    // refused.
    GefaelledaemmungDialogHook = [&](TFlaeche* f) { dialoge.push_back(f); };
    const qsizetype vorher = questions.size();
    form->GefaelledaemmungClick();
    ASSERT_EQ(questions.size(), vorher + 1);
    EXPECT_EQ(questions.back(), "Erst ‚Entwässerung prüfen‘ ohne Fehler ausführen.");
    EXPECT_TRUE(dialoge.empty());
    EXPECT_EQ(knopf->toolTip(), gesperrt);

    // A check that passes, through the dialog's test hook.
    EPDialogHook = [&](TEntwaesserungPruefenForm& dlg) {
        // The approval is stored together with a fingerprint of the input it was given for.
        // Reading the input from the dialog's own face makes the two match, so the approval counts
        // for the face as it stands.
        TE3Eingabe e;
        GetE3Eingabe(e, dlg.Flaeche, false);
        TE3Ergebnis r;
        r.Fingerabdruck = E3Fingerabdruck(e);
        r.Freigegeben = true;
        SetzeE3Stempel(dlg.Flaeche, r);
        QTimer::singleShot(0, &dlg, [&dlg] { dlg.SchliessenButton->click(); });
    };
    DetailansichtAktiv = true;
    form->EntwaesserungPruefenClick();
    DetailansichtAktiv = false;
    EPDialogHook = nullptr;
    // The test does not refresh the buttons itself here: the hint must have changed as part of the
    // drainage check.
    EXPECT_EQ(knopf->toolTip(), "Gefälledämmung");
    form->GefaelledaemmungClick();
    EXPECT_EQ(dialoge, std::vector<TFlaeche*>{flaeche});

    // Without an area the dialog itself says what is missing.
    SetDetailObjekt(nullptr);
    // After the face is taken away, the hint is brought up to date explicitly before it is
    // compared.
    form->AktualisiereFlachdachKnoepfe();
    EXPECT_EQ(knopf->toolTip(), gesperrt);
    form->GefaelledaemmungClick();
    // Without a face the click is passed on and the hook gets null, although the hint reads as
    // locked. The refusal applies only to a face that has no passed check.
    EXPECT_EQ(dialoge, (std::vector<TFlaeche*>{flaeche, nullptr}));
    GefaelledaemmungDialogHook = nullptr;
    ResetE3Freigaben();
}

TEST_F(MassenFixture, TheBoardPlanItemTogglesWithItsCheckMark)
{
    auto form = ShownForm();
    ASSERT_TRUE(form->Plattenplan1);
    const QList<QAction*> eintraege = form->Anzeigen1->actions();
    // The entry has to stand directly below this one in the menu; the two ASSERTs keep the index k
    // + 1 valid.
    const qsizetype k = eintraege.indexOf(form->Koordinatenkreuz);
    ASSERT_GE(k, 0);
    ASSERT_LT(k + 1, eintraege.size());
    EXPECT_EQ(eintraege[k + 1], form->Plattenplan1);
    EXPECT_EQ(form->Plattenplan1->text(), "Plattenplan Gefälledämmung");
    const bool anfang = GefaelleAnzeige;
    // Two clicks, first to the opposite value and then back. The shared setting ends as it began,
    // and both directions are checked against the check mark.
    for (bool erwartet : {!anfang, anfang}) {
        form->Plattenplan1->trigger();
        EXPECT_EQ(GefaelleAnzeige, erwartet);
        EXPECT_EQ(form->Plattenplan1->isChecked(), erwartet);
    }
}

} // namespace
