// The tool stack of the main window, its keys and services, the views bar
// and the detail view of one face.
#include "ZeichenTestSupport.h"

#include "app/Ansichtenleiste.h"
#include "app/MausFunktionen.h"
#include "app/Zeichenflaeche.h"
#include "building/Dach.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubSchicht.h"
#include "modules/metalldach_main.h"
#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "foundation/HintDlgs.h"
#include "foundation/Journal.h"
#include "foundation/RecordingCanvas.h"
#include "foundation/platformPaths.h"
#include "foundation/platformShell.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Bemassungsseiten.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTest>

using namespace massentest;

namespace {

// A tool that records what was called, in order.
struct Werkzeug {
    // The list belongs to the fixture. Several tools write into the same one, so a test can check
    // the order of calls between tools as well as within one.
    QStringList* log;
    QString name;
    // Needed as soon as the point procedure runs, since the point is read from the form and is not
    // passed as an argument.
    TMassen* form = nullptr;
    // A copy of the form's point at the moment of the call, so later changes of
    // FKonstruktionspunkt do not show here.
    RPunkt erhalten{};
    void Down(int, int, int, int) { *log << name + QStringLiteral(".down"); }
    void Move(int, int, int) { *log << name + QStringLiteral(".move"); }
    // Just the right button is told apart, because a right mouse-up is how a tool below learns
    // that the one above it was cancelled.
    void Up(int button, int, int, int) { *log << name + (button == mbRight ? QStringLiteral(".up rechts") : QStringLiteral(".up")); }
    void Ende(TMouseFunction*) { *log << name + QStringLiteral(".ende"); }
    // The signature carries no point. The form must have set FKonstruktionspunkt before it calls
    // this, otherwise an old point is recorded.
    void Punkt(QObject*)
    {
        erhalten = form->FKonstruktionspunkt;
        *log << name + QStringLiteral(".punkt");
    }
    // The key comes by reference and stays unchanged here, so the form still handles it
    // afterwards: Escape first logs the key and then ends the tool.
    void Taste(QObject*, int& key, int) { *log << name + QStringLiteral(".taste %1").arg(key); }
};

// A point function: hands its point to the tool below; on top of two or
// more tools it ends after the point.
struct Punktfunktion : Werkzeug {
    // Hides the base method and does not override it, as the base method is not virtual. The
    // handler must therefore be bound as Punktfunktion::Punkt. Bound through Werkzeug it would
    // merely record the point and hand nothing on.
    void Punkt(QObject*)
    {
        *log << name + QStringLiteral(".punkt");
        // Logging comes before the hand-over, so the log reads p.punkt first and the receiver's
        // entry second.
        form->PunktAnAufrufer(form->FKonstruktionspunkt);
        // The count includes this function itself. With one tool below it is 2 and the function
        // stays; with two below it is 3 and the function pops itself, which logs p.ende after the
        // receiver's entry.
        if (form->FMouseFunctions.Count() > 2)
            form->PopMouseFunction();
    }
};

// Gives each test a form, three buttons to push tools with, two recording tools, one point
// function and a scripted answer to name queries. The tools are bound by address, so they are
// members here and not locals of a helper.
class Werkzeuge : public ZeichenFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the buttons and tools below need form.
        ZeichenFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            knopf[i] = new TSpeedButton(form->gbKonstruktion);
            knopf[i]->setObjectName(QStringLiteral("Testknopf%1").arg(i));
        }
        // The braces fill log, name and form in the order of declaration, and the received point
        // falls back to zero. Reordering the fields of Werkzeug would break these two lines.
        a = {&log, QStringLiteral("a"), form.get()};
        b = {&log, QStringLiteral("b"), form.get()};
        // Reset first and then filled field by field, since a struct with a base class cannot take
        // the flat list used for a and b.
        p = {};
        p.log = &log;
        p.name = QStringLiteral("p");
        p.form = form.get();
        // Installing an empty handler returns the one set so far. Just its inputQuery is replaced
        // before it goes back, so the base fixture's other callbacks, such as the one that fills
        // questions, keep working.
        MessageHandler h = SetMessageHandler({});
        // Answers a name query from the queue and notes its caption. With an empty queue the
        // proposed value stays. A cancelled query still uses up a name, because the name is taken
        // before the result is decided.
        h.inputQuery = [this](const QString& caption, const QString&, QString& value) {
            abfragen << caption;
            if (!namen.isEmpty())
                value = namen.takeFirst();
            return !abbrechen;
        };
        alterHandler = h;
        SetMessageHandler(h);
    }
    void TearDown() override
    {
        // The hook is global, and the remote support test sets it to a lambda that refers to its
        // own local variables. It must be gone before another test could start a program.
        StartProgramHook = nullptr;
        SetProgramFilePathOverride(QString());
        ZeichenFixture::TearDown();
    }
    // With behalten false the tool replaces what is on the stack; with true it goes on top and the
    // tools below wait. Calling it twice with the same tool is a toggle and switches the tool off
    // again.
    void Starte(Werkzeug& w, int k, bool behalten = false, qint32 cursor = 5)
    {
        // The form keeps handlers bound to the address of w, so w must live until the tool has
        // left the stack.
        form->PushMouseFunction(knopf[k], Methode(&w, &Werkzeug::Down), Methode(&w, &Werkzeug::Move),
                                Methode(&w, &Werkzeug::Up), Methode(&w, &Werkzeug::Ende),
                                Methode(&w, &Werkzeug::Punkt), cursor, {}, behalten, Methode(&w, &Werkzeug::Taste));
    }
    // A tool that picks a face on moves and reads it on clicks and at its end;
    // every read counts.
    void StarteFlaechenleser(int& gelesen, const std::vector<TGeliehen>& felder = {})
    {
        // The handlers are free callables, so pushing this tool again replaces it and never
        // toggles it. They capture gelesen by reference, so the counter must outlive the tool.
        form->PushMouseFunction(knopf[0],
                                [this, &gelesen](int, int, int, int) {
                                    // Following the pointer is the purpose of this line. The
                                    // counter grows by 1 or 2 whichever way Selected stands, so a
                                    // count still at 0 proves that no face was read.
                                    if (form->Werkzeug.Arbeitsflaeche)
                                        gelesen += form->Werkzeug.Arbeitsflaeche->Selected ? 1 : 2;
                                },
                                [this](int, int x, int y) {
                                    // PickObject also answers null for the object already
                                    // highlighted. The field is therefore set on a hit alone;
                                    // assigning the null would lose the face on the second move
                                    // over it.
                                    if (TCADBase* t = form->PickObject(8, x, y, true))
                                        form->Werkzeug.Arbeitsflaeche = t;
                                },
                                {}, [&gelesen](TMouseFunction*) { ++gelesen; }, {}, 5, felder, false);
    }
    void StartePunktfunktion(int k)
    {
        // Pushed with behalten true, so it stacks on a running tool. It has no move or mouse-up
        // handler, and its point handler is the one that passes the point on.
        form->PushMouseFunction(knopf[k], Methode(&p, &Punktfunktion::Down), {}, {}, Methode(&p, &Punktfunktion::Ende),
                                Methode(&p, &Punktfunktion::Punkt), 9, {}, true);
    }
    TFlaeche* Dachflaeche(TDach* d)
    {
        // Children of other kinds and faces of other types are skipped, and the first match wins.
        // The face still belongs to the roof. The result is null for a roof without such a face,
        // so callers that follow it have to check.
        for (int i = 0; i < d->Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(d->Child(i)); f && f->Typ == ftDach)
                return f;
        return nullptr;
    }
    // Averages the corners in screen pixels under the current view. Corners at (0,0), (100,0),
    // (100,50) and (0,50) add up to (200,100), and divided by 4 that gives (50,25). The point is
    // sure to lie inside the face just for convex outlines, and it is out of date once the view
    // changes.
    QPoint Mitte(TFlaeche* f)
    {
        QPoint s;
        int n = 0;
        for (int i = 0; i < f->Count(); ++i)
            if (TPunkt* pt = f->Punkt(i)) {
                s += pt->ToScreen(form->ZeichenRechteck());
                ++n;
            }
        // Without a single corner the sum, still (0,0), is returned, which avoids a division by
        // zero.
        return n ? s / n : s;
    }
    // Sends the key straight to the target, the drawing by default, and returns after it was
    // handled. An event the target ignores travels up its parents, as a real key would.
    void Taste(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool repeat = false, QWidget* ziel = nullptr)
    {
        QKeyEvent e(QEvent::KeyPress, key, mods, QString(), repeat);
        // Each press gets a time of its own, while one press passed up through the parents keeps
        // its time. Two presses in a test can thus be told from one press seen twice.
        e.setTimestamp(++zeit);
        QApplication::sendEvent(ziel ? ziel : form->Image1, &e);
    }
    void TasteLos(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* ziel = nullptr)
    {
        // The release takes its time from the same counter as the presses, so times rise across
        // both.
        QKeyEvent e(QEvent::KeyRelease, key, mods);
        e.setTimestamp(++zeit);
        QApplication::sendEvent(ziel ? ziel : form->Image1, &e);
    }
    // Runs the form's command for a new view as a button of that page would. The result is null
    // when the name query is cancelled.
    TProjektAnsichtButton* NeueAnsicht(int seite, const QString& name)
    {
        // The name must be queued before the call, because the query is answered while AnsichtNeu
        // runs.
        namen << name;
        // A plain object plays the sender: the page is passed through its Tag property. It lives
        // just for the duration of the call.
        QObject neu;
        neu.setProperty("Tag", seite);
        return form->AnsichtNeu(&neu);
    }
    // Looks the buttons up afresh on every call, so a list taken earlier may hold buttons that
    // have since gone. A page without a panel gives an empty list.
    QList<TProjektAnsichtButton*> Buttons(int seite)
    {
        QList<TProjektAnsichtButton*> liste;
        if (QWidget* panel = form->AnsichtenPanel(seite))
            liste = panel->findChildren<TProjektAnsichtButton*>(Qt::FindDirectChildrenOnly);
        return liste;
    }
    // Switches the detail view by its button.
    void Detail(bool an)
    {
        // Setting the check mark in code does not emit a click, so the handler is called by hand.
        // The mark comes first because it tells the handler which way to switch.
        form->SpeedButton87->setChecked(an);
        form->SpeedButton87Click();
    }

    // Index 0 to 2. Using different buttons for different tools lets a test see which one is down.
    TSpeedButton* knopf[3] = {};
    QStringList log;
    Werkzeug a, b;
    Punktfunktion p;
    // The first list holds answers still to be given, taken from the front; the second holds the
    // captions of the queries already asked.
    QStringList namen, abfragen;
    // While this is true, name queries report that the user cancelled.
    bool abbrechen = false;
    MessageHandler alterHandler;
    // Window-system keys carry rising times.
    quint64 zeit = 1000;
};

// The bounding box of the non-white pixels, as fractions of the image.
QRectF Bedeckt(const QImage& bild)
{
    // The left and top edges start past the image and the right and bottom ones before it, so the
    // first drawn pixel sets all four. If r is still -1 after the loop, nothing was drawn.
    int l = bild.width(), o = bild.height(), r = -1, u = -1;
    // The comparison masks out the alpha byte, so white counts as empty whatever its opacity.
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if ((bild.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                l = std::min(l, x);
                r = std::max(r, x);
                o = std::min(o, y);
                u = std::max(u, y);
            }
    if (r < 0)
        return {};
    // Adding 1 counts both border pixels. In an image of 100 by 50 with drawn pixels from x 10 to
    // 29 and y 5 to 14 the result is (0.1, 0.1, 0.2, 0.2). Fractions make images of different
    // sizes comparable.
    return QRectF(double(l) / bild.width(), double(o) / bild.height(), double(r - l + 1) / bild.width(),
                  double(u - o + 1) / bild.height());
}

// Writes a picture for looking at when the environment variable names a folder, and does nothing
// otherwise. The folder has to exist. A failed save goes unnoticed on purpose of the test's
// result, which does not depend on it.
void Speichern(QWidget* w, const QString& name)
{
    const QString ordner = qEnvironmentVariable("HUBRIN_WERKZEUG_PNG");
    if (!ordner.isEmpty())
        w->grab().save(ordner + QLatin1Char('/') + name);
}

} // namespace

// --- the stack ---------------------------------------------------------------------------

TEST_F(Werkzeuge, SecondClickOnTheActiveToolEndsItAndRaisesItsButton)
{
    Starte(a, 0);
    EXPECT_TRUE(knopf[0]->isDown());
    EXPECT_EQ(form->FMouseCursor, 5);
    // The same procedure on the same object again counts as switching off: the tool gets its end,
    // no handler stays installed and the cursor goes back to 1, its value without a tool.
    Starte(a, 0);
    EXPECT_EQ(log, QStringList{QStringLiteral("a.ende")});
    EXPECT_FALSE(knopf[0]->isDown());
    EXPECT_EQ(form->FMouseFunctions.Count(), 0);
    EXPECT_FALSE(form->FMouseDownProc);
    EXPECT_EQ(form->FMouseCursor, 1);
}

TEST_F(Werkzeuge, TheToggleComparesProcedureAndObject)
{
    // The same member function bound to another tool object is another tool.
    Werkzeug zweites{&log, QStringLiteral("z"), form.get()};
    // The second push would leave the stack empty if just the member function were compared. A
    // count of 1 with the second object's handler installed shows a replacement.
    Starte(a, 0);
    Starte(zweites, 1);
    EXPECT_TRUE(log.isEmpty()) << log.join(',').toStdString();
    EXPECT_EQ(form->FMouseFunctions.Count(), 1);
    EXPECT_TRUE(form->FMouseDownProc.Gleich(Methode(&zweites, &Werkzeug::Down)));
    // A free callable never toggles.
    form->PushMouseFunction(knopf[2], [](int, int, int, int) {}, {}, {}, {}, {}, 3, {}, false);
    // A toggle would leave 0 tools here. The count of 1 means the second callable took the place
    // of the first.
    form->PushMouseFunction(knopf[2], [](int, int, int, int) {}, {}, {}, {}, {}, 3, {}, false);
    EXPECT_EQ(form->FMouseFunctions.Count(), 1);
}

TEST_F(Werkzeuge, ASecondOrdinaryToolFreesTheFirstWithoutItsEnd)
{
    Starte(a, 0);
    Starte(b, 1);
    // The replaced tool is not told at all, so a tool cannot rely on its end procedure for
    // clean-up that must also happen when another tool takes over.
    EXPECT_TRUE(log.isEmpty()) << log.join(',').toStdString();
    EXPECT_FALSE(knopf[0]->isDown());
    EXPECT_TRUE(knopf[1]->isDown());
    EXPECT_EQ(form->FMouseFunctions.Count(), 1);
    EXPECT_TRUE(form->FMouseDownProc.Gleich(Methode(&b, &Werkzeug::Down)));
}

TEST_F(Werkzeuge, APointFunctionHandsItsPointDown)
{
    // On top of one tool: the point goes to it, the point function stays.
    Starte(a, 0);
    StartePunktfunktion(2);
    // The form stores the point and calls the top tool's point procedure. That logs p.punkt and
    // passes the point down to a. Two tools are on the stack, so the function stays for further
    // points.
    form->SetMouseFunctionPunkt({1, 2, 3});
    EXPECT_EQ(log, (QStringList{QStringLiteral("p.punkt"), QStringLiteral("a.punkt")}));
    EXPECT_DOUBLE_EQ(a.erhalten.Y, 2);
    EXPECT_EQ(form->FMouseFunctions.Count(), 2);
    // On top of two: the nearest tool below with a point procedure gets it, then it ends.
    form->PopMouseFunction();
    // The pop above has logged p.ende, which would disturb the comparison below.
    log.clear();
    // Pushed without a point procedure, so the hand-over has to pass over b and reach a.
    form->PushMouseFunction(knopf[1], Methode(&b, &Werkzeug::Down), {}, {}, {}, {}, 6, {}, true);
    StartePunktfunktion(2);
    form->SetMouseFunctionPunkt({4, 5, 6});
    EXPECT_EQ(log, (QStringList{QStringLiteral("p.punkt"), QStringLiteral("a.punkt"), QStringLiteral("p.ende")}));
    EXPECT_DOUBLE_EQ(a.erhalten.X, 4);
    // Three tools were on the stack when the point came, and the point function took itself off,
    // leaving a and b.
    EXPECT_EQ(form->FMouseFunctions.Count(), 2);
    EXPECT_TRUE(form->FMouseDownProc.Gleich(Methode(&b, &Werkzeug::Down)));
    EXPECT_EQ(form->FMouseCursor, 6);
    // The point procedure of the tool below b stays installed (b has none).
    form->SetMouseFunctionPunkt({7, 8, 9});
    EXPECT_DOUBLE_EQ(a.erhalten.X, 7);
}

TEST_F(Werkzeuge, APointFunctionAloneHandsItsPointToNobody)
{
    StartePunktfunktion(2);
    // The hand-over finds no receiver and must cope with that. The count of 1 is also below the
    // limit for popping, so the function stays active.
    form->SetMouseFunctionPunkt({1, 1, 1});
    EXPECT_EQ(log, QStringList{QStringLiteral("p.punkt")});
    EXPECT_EQ(form->FMouseFunctions.Count(), 1);
}

TEST_F(Werkzeuge, ARightReleaseEndsTheTopToolAndReinstallsTheOneBelow)
{
    Haus();
    Starte(a, 0, false, 5);
    // Goes on top of the first tool with a different cursor, so that the return of the old cursor
    // can be seen below.
    Starte(b, 1, true, 7);
    EXPECT_EQ(form->FMouseCursor, 7);
    QTest::mousePress(form->Image1, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mouseRelease(form->Image1, Qt::RightButton, {}, QPoint(10, 10));
    // The tool below learns of the cancel through its mouse-up.
    EXPECT_EQ(log, (QStringList{QStringLiteral("b.ende"), QStringLiteral("a.up rechts")}));
    // The exact log also shows what does not happen: neither the right press nor its release
    // reaches the handlers of b, which just gets its end.
    EXPECT_EQ(form->FMouseFunctions.Count(), 1);
    // Cursor, button and handlers come back together with the tool below; it was suspended and not
    // started anew.
    EXPECT_EQ(form->FMouseCursor, 5);
    EXPECT_TRUE(knopf[0]->isDown());
    EXPECT_FALSE(knopf[1]->isDown());
    EXPECT_TRUE(form->FMouseDownProc.Gleich(Methode(&a, &Werkzeug::Down)));
    // A left click reaches the tool now installed.
    log.clear();
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(log.contains(QStringLiteral("a.down")));
    EXPECT_TRUE(log.contains(QStringLiteral("a.up")));
}

TEST_F(Werkzeuge, BorrowedFieldsGetTheirValuesBackOnPopOnly)
{
    TDach* d = Haus();
    TFlaeche* erster = Dachflaeche(d);
    TCADBase* zweiter = d;
    form->Werkzeug.ErsterPunkt = erster;
    form->FNachMeldung.clear();
    form->FKonstruktionspunkt = {1, 1, 1};
    auto leihen = [&] {
        // The form saves the current values of the listed fields when the tool is pushed. The tool
        // may then change them freely.
        form->PushMouseFunction(knopf[0], Methode(&a, &Werkzeug::Down), {}, {}, {}, {}, 5,
                                {form->Feld(&TMassen::TWerkzeugFelder::ErsterPunkt),
                                 form->Feld(&TMassen::FKonstruktionspunkt)},
                                false);
    };
    leihen();
    form->Werkzeug.ErsterPunkt = zweiter;
    form->FKonstruktionspunkt = {2, 2, 2};
    // Ending by pop writes the saved values back: ErsterPunkt changes from zweiter to erster again
    // and the X of the point from 2 to 1.
    form->PopMouseFunction();
    EXPECT_EQ(form->Werkzeug.ErsterPunkt, erster);
    EXPECT_DOUBLE_EQ(form->FKonstruktionspunkt.X, 1);
    // Dropped by another tool: the fields stay as the tool left them.
    leihen();
    form->Werkzeug.ErsterPunkt = zweiter;
    // Being replaced is not a pop, so there is no restoring. A tool that must leave its fields as
    // it found them has to be popped.
    Starte(b, 1);
    EXPECT_EQ(form->Werkzeug.ErsterPunkt, zweiter);
    // Clears the pointer into the house, so that nothing is left referring to the model when the
    // test ends.
    form->Werkzeug = {};
}

TEST_F(Werkzeuge, AFloatingWindowOfAToolClosesWhenTheToolIsDropped)
{
    Starte(a, 0);
    QWidget fenster(nullptr, Qt::Tool);
    fenster.show();
    // Ties the window to the tool now on top. The form hides it with the tool but does not own it;
    // here it is a local variable that is shown again below.
    form->RegistriereWerkzeugDialog(&fenster);
    Starte(b, 1);
    EXPECT_FALSE(fenster.isVisible());
    // Ended by its own pop as well.
    fenster.show();
    // Registered a second time because the first registration went with tool a, and the tool on
    // top is now b.
    form->RegistriereWerkzeugDialog(&fenster);
    form->PopMouseFunction();
    EXPECT_FALSE(fenster.isVisible());
    // A window freed meanwhile is skipped.
    Starte(a, 0);
    auto* weg = new QWidget(nullptr, Qt::Tool);
    form->RegistriereWerkzeugDialog(weg);
    // The window is freed while still registered. The form must notice this, since closing it
    // through the old pointer would touch freed memory.
    delete weg;
    Starte(b, 1);
    EXPECT_EQ(form->FMouseFunctions.Count(), 1);
}

TEST_F(Werkzeuge, PickObjectAnswersNilForTheObjectAlreadyHighlighted)
{
    TDach* d = Haus();
    TFlaeche* f = Dachflaeche(d);
    ASSERT_TRUE(f);
    const QPoint m = Mitte(f);
    // The first pick selects the object and returns it. That is a visible change, so the drawing
    // needs painting before the cache can be checked.
    TCADBase* erst = form->PickObject(8, m.x(), m.y(), true);
    ASSERT_TRUE(erst);
    EXPECT_TRUE(erst->Selected);
    form->Image1Paint();
    ASSERT_TRUE(form->Image1->CacheGueltig());
    // Null here means that nothing has changed, not that nothing was hit. Callers that need the
    // object must keep the first answer.
    EXPECT_EQ(form->PickObject(8, m.x(), m.y(), true), nullptr);
    // Nothing changed, nothing redrawn.
    EXPECT_TRUE(form->Image1->CacheGueltig());
    EXPECT_TRUE(erst->Selected);
    // Nothing under the mouse: everything deselected.
    EXPECT_EQ(form->PickObject(8, 2, 2, true), nullptr);
    EXPECT_FALSE(erst->Selected);
    // The remembered object is cleared along with the selection. Without that, going back to the
    // same face would look like no change.
    EXPECT_EQ(form->FLetztesPickObjekt, nullptr);
}

TEST_F(Werkzeuge, InTheDetailViewAToolOutsideTheAllowedOnesLeavesItFirst)
{
    TDach* d = Haus();
    // The detail view needs a face inside a building, so this has to come before it is switched
    // on.
    SetDetailObjekt(Dachflaeche(d));
    Detail(true);
    ASSERT_TRUE(DetailansichtAktiv);
    form->SpeedButton25Click(); // zoom rectangle: allowed
    EXPECT_TRUE(DetailansichtAktiv);
    // The tool was not registered as allowed, so pushing it ends the detail view, lifts the button
    // and takes the parts bar's highlight away.
    Starte(a, 0);
    EXPECT_FALSE(DetailansichtAktiv);
    EXPECT_FALSE(form->SpeedButton87->isChecked());
    EXPECT_FALSE(form->gbDachsystemteile->IsHighlighted());
}

TEST_F(Werkzeuge, TheMouseToolsOfTheBarToggle)
{
    form->SpeedButton25->click();
    EXPECT_TRUE(form->SpeedButton25->isDown());
    EXPECT_EQ(form->FMouseCursor, 3);
    // Replacing works through the bar's buttons as it does for tools pushed directly: the first
    // button rises, and a second click on the new one empties the stack.
    form->SpeedButton27->click();
    EXPECT_FALSE(form->SpeedButton25->isDown());
    EXPECT_EQ(form->FMouseCursor, 4);
    form->SpeedButton27->click();
    EXPECT_FALSE(form->SpeedButton27->isDown());
    EXPECT_EQ(form->FMouseFunctions.Count(), 0);
}

// --- references into the model ----------------------------------------------------------

TEST_F(Werkzeuge, ReplacingTheProjectDropsEveryReferenceIntoIt)
{
    TDach* d = Haus();
    TFlaeche* f = Dachflaeche(d);
    ASSERT_TRUE(f);
    // A tool holding a picked face; its clicks read the face.
    int gelesen = 0;
    StarteFlaechenleser(gelesen);
    const QPoint m = Mitte(f);
    // One move fills two references to the face, the tool's own field and the form's last picked
    // object. Both must be cleared separately.
    form->Image1MouseMove(0, m.x(), m.y());
    ASSERT_EQ(form->Werkzeug.Arbeitsflaeche, f);
    ASSERT_EQ(form->FLetztesPickObjekt, f);
    // The snap circle marks a corner.
    TPunkt* ecke = f->Punkt(0);
    // The circle keeps a pointer to the corner, which is one more reference that does not go
    // through the tool's fields.
    form->FangKreis->SetPunkt(ecke, form->ZeichenRechteck(), ecke->ToScreen(form->ZeichenRechteck()));
    ASSERT_EQ(form->FangKreis->Punkt(), ecke);
    form->Werkzeug.Messpunkt = ecke;
    form->MarkierteObjekte = {f, d};
    SetDetailObjekt(f);
    form->Inspektor->AddChild(nullptr, f);

    // Undo: the old project goes, a new one comes.
    delete AktuellesProjekt;
    AktuellesProjekt = new TProjekt;
    // By now the old project is already freed. The form may clear its pointers but must not follow
    // them, not even to deselect an object.
    form->ProjektWirdErsetzt();

    // The references set above are checked one after the other. A new pointer into the model that
    // is added to the form needs the same clearing and belongs in this list.
    EXPECT_EQ(form->FLetztesPickObjekt, nullptr);
    EXPECT_EQ(form->Werkzeug.Arbeitsflaeche, nullptr);
    EXPECT_EQ(form->Werkzeug.Messpunkt, nullptr);
    EXPECT_EQ(form->FangKreis->Punkt(), nullptr);
    EXPECT_TRUE(form->MarkierteObjekte.empty());
    EXPECT_EQ(GetDetailObjekt(), nullptr);
    EXPECT_EQ(form->Inspektor->TotalCount(), 0);
    EXPECT_EQ(form->FMouseFunctions.Count(), 0);
    EXPECT_FALSE(knopf[0]->isDown());
    // The next move and click reach no tool of the old model.
    form->Image1MouseMove(0, m.x(), m.y());
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, m);
    form->Image1Paint();
    // The reading tool also counts in its end procedure, so 0 proves that it was dropped without
    // its end as well as that no later click reached it.
    EXPECT_EQ(gelesen, 0);
}

TEST_F(Werkzeuge, RemovingABuildingDropsOnlyTheReferencesIntoIt)
{
    TDach* weg = Haus();
    // release() gives up ownership, and the project takes the roof over when it is added.
    TDach* bleibt = dachtest::DachAusGrundriss(dachtest::Rechteck(6, 6), {{30, 3}}, 0.5, true).release();
    // Moved 30 along X, so the two buildings stand clear of each other.
    bleibt->Verschieben(30, 0, 0);
    AktuellesProjekt->Add(bleibt);
    TFlaeche* fWeg = Dachflaeche(weg);
    TFlaeche* fBleibt = Dachflaeche(bleibt);
    Starte(a, 0);
    // The references are split between the two buildings on purpose. One is to a corner and not to
    // a face, so objects deeper inside the removed building count as well.
    form->Werkzeug.Arbeitsflaeche = fWeg;
    form->Werkzeug.GewaehlteKante = fBleibt;
    form->FLetztesPickObjekt = fWeg->Punkt(0);
    form->MarkierteObjekte = {fWeg, fBleibt};
    SetDetailObjekt(fWeg);
    AktuellesProjekt->RemoveAndFree(weg);
    form->OnObjektEntfernt(weg);
    EXPECT_EQ(form->Werkzeug.Arbeitsflaeche, nullptr);
    EXPECT_EQ(form->Werkzeug.GewaehlteKante, fBleibt);
    EXPECT_EQ(form->FLetztesPickObjekt, nullptr);
    // The entry of the removed building is taken out and the other stays, so a selection across
    // buildings survives the removal of one.
    EXPECT_EQ(form->MarkierteObjekte, std::vector<TCADBase*>{fBleibt});
    EXPECT_EQ(GetDetailObjekt(), nullptr);
    // The tool itself goes on.
    EXPECT_EQ(form->FMouseFunctions.Count(), 1);
    // One field still points into the remaining building, so the fields are cleared before the
    // test ends.
    form->Werkzeug = {};
}

// --- keys --------------------------------------------------------------------------------

TEST_F(Werkzeuge, EscWithoutAToolDoesNothingAndWithTwoEndsOnlyTheTop)
{
    // With an empty stack the key must find nothing to end and leave the count at 0.
    Taste(Qt::Key_Escape);
    EXPECT_EQ(form->FMouseFunctions.Count(), 0);
    EXPECT_TRUE(log.isEmpty());
    Starte(a, 0);
    Starte(b, 1, true);
    Taste(Qt::Key_Escape);
    // Two tools become one. Unlike a right release, Escape sends the tool below no mouse-up, as
    // the exact log shows.
    EXPECT_EQ(form->FMouseFunctions.Count(), 1);
    // The top tool sees the key first, once, though it travels up the parents.
    EXPECT_EQ(log, (QStringList{QStringLiteral("b.taste %1").arg(int(Qt::Key_Escape)), QStringLiteral("b.ende")}));
    EXPECT_TRUE(knopf[0]->isDown());
}

TEST_F(Werkzeuge, HoldingTheSpaceBarRedrawsOnce)
{
    Haus();
    QApplication::processEvents();
    ASSERT_TRUE(form->Image1->CacheGueltig());
    // Model drawings are counted from here, so the drawings made for the house do not matter.
    const int vorher = form->Image1->ModellZeichnungen();
    Taste(Qt::Key_Space);
    EXPECT_TRUE(form->LeertasteGedrueckt);
    QApplication::processEvents();
    for (int i = 0; i < 4; ++i) {
        // An auto-repeated press must leave the cache valid. If it were treated like a new press,
        // holding the key would redraw the model again and again.
        Taste(Qt::Key_Space, Qt::NoModifier, true);
        EXPECT_TRUE(form->Image1->CacheGueltig()) << i;
        QApplication::processEvents();
    }
    // The first press accounts for the single extra drawing; the four repeats add none. This is
    // read before the release, which invalidates the cache once more.
    EXPECT_EQ(form->Image1->ModellZeichnungen(), vorher + 1);
    TasteLos(Qt::Key_Space);
    EXPECT_FALSE(form->LeertasteGedrueckt);
    EXPECT_FALSE(form->Image1->CacheGueltig());
}

TEST_F(Werkzeuge, TheSpaceBarFreezesHoverPickingOnlyWhileAToolRuns)
{
    // Without a tool the space bar leaves hover picking alone.
    Taste(Qt::Key_Space);
    TasteLos(Qt::Key_Space);
    EXPECT_FALSE(form->PickSperre);
    Starte(a, 0);
    Taste(Qt::Key_Space);
    EXPECT_TRUE(form->PickSperre);
    TasteLos(Qt::Key_Space);
    // A newly started tool must begin with picking free, whatever the space bar did under the tool
    // before it.
    Starte(b, 1);
    EXPECT_FALSE(form->PickSperre);
}

TEST_F(Werkzeuge, F1ChoosesItsSearchTermAndShiftF1OpensNothing)
{
    QStringList gesucht;
    form->WissenssucheHook = [&](const QString& begriff) { gesucht << begriff; };
    Taste(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(gesucht.isEmpty());
    // The search term follows the active window, so the main window is made active before the key
    // is sent.
    QApplication::setActiveWindow(form.get());
    Taste(Qt::Key_F1);
    EXPECT_EQ(gesucht, QStringList{QStringLiteral("Aufmaßansicht")});
    QWidget dialog;
    dialog.setWindowTitle(QStringLiteral("Gefälledämmung planen"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // The term is taken from the title: a title with a known word gives the short term for it,
    // while the title Rinnen further down is used as it stands.
    EXPECT_EQ(form->HilfeSuchbegriff(), QStringLiteral("Gefälle"));
    dialog.setWindowTitle(QStringLiteral("Rinnen"));
    EXPECT_EQ(form->HilfeSuchbegriff(), QStringLiteral("Rinnen"));
}

// The first panel shows a hint's long part, its lines on one line; the
// layer settings menu's two-part hint shows without its bar.
TEST_F(Werkzeuge, AHintShowsItsLongPartOnOneLineInTheFirstPanel)
{
    const struct {
        const char* hinweis;
        const char* anzeige;
    } faelle[] = {
        {"a\r\nb", "a | b"},
        {"a\nb\rc", "a | b | c"},
        {"Titel|Langer Text", "Langer Text"},
        {"Titel|erste\r\nzweite", "erste | zweite"},
        {"ohne Strich", "ohne Strich"},
    };
    for (const auto& f : faelle) {
        // The split at the bar has to come before line breaks are turned into bars. Otherwise a
        // hint of two lines, a and b, would first become "a | b" and then lose its first line. A
        // CR LF pair counts as one break.
        form->AppHint(QString::fromUtf8(f.hinweis));
        EXPECT_EQ(form->StatusPanel0->text(), QString::fromUtf8(f.anzeige)) << f.hinweis;
    }
    // Menu hints arrive as status tip events and not through AppHint. They must end up in the same
    // panel with the same treatment.
    QStatusTipEvent tipp(form->Dachschichten1->menuAction()->statusTip());
    QApplication::sendEvent(form.get(), &tipp);
    EXPECT_EQ(form->StatusPanel0->text(), QStringLiteral("Herstellerspezifische Informationen bearbeiten"));
}

TEST_F(Werkzeuge, SetViewParametersWithUnchangedValuesDoesNotRedraw)
{
    Haus();
    QApplication::processEvents();
    // Painting makes the cache valid, so a change below can be put down to SetViewParameters
    // alone.
    form->Image1Paint();
    ASSERT_TRUE(form->Image1->CacheGueltig());
    const QPoint pan = PanOffset;
    // A difference of 0.000001 in the scale counts as unchanged. An exact comparison would redraw
    // for mere rounding differences.
    form->SetViewParameters(SichtMin, SichtMax, SichtAlpha, SichtBeta, SichtGamma, DrawFaktor + 1e-6, ZoomFaktor, pan);
    EXPECT_TRUE(form->Image1->CacheGueltig());
    // A shift of 3 pixels is a real change: the cache becomes invalid, the new offset is taken and
    // the old one is remembered as the previous offset.
    form->SetViewParameters(SichtMin, SichtMax, SichtAlpha, SichtBeta, SichtGamma, DrawFaktor, ZoomFaktor,
                            pan + QPoint(3, 0));
    EXPECT_FALSE(form->Image1->CacheGueltig());
    EXPECT_EQ(PanOffset, pan + QPoint(3, 0));
    EXPECT_EQ(form->VorigerPanOffset, pan);
}

TEST_F(Werkzeuge, DCopiesTheDrawingUnlessTypingInAField)
{
    Haus();
    // Emptied first, so that an image found afterwards can just come from the key.
    QGuiApplication::clipboard()->clear();
    Taste(Qt::Key_D);
    const QImage bild = QGuiApplication::clipboard()->image();
    EXPECT_EQ(bild.size(), form->Image1->size());
    // The same key also asks for a drag to begin with the next press in the drawing, which uses
    // the request up.
    EXPECT_TRUE(form->ZiehenStarten);
    EXPECT_FALSE(Bedeckt(bild).isEmpty());
    // The next press in the drawing takes the drag request.
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(form->ZiehenStarten);

    QGuiApplication::clipboard()->setText(QStringLiteral("behalten"));
    auto* feld = new QLineEdit(form->PageControl3);
    feld->show();
    QApplication::setActiveWindow(form.get());
    feld->setFocus();
    // Some platforms give no focus to a window in a test. The typing part runs just when the field
    // really has it, since otherwise it would prove nothing.
    if (QApplication::focusWidget() == feld) {
        Taste(Qt::Key_D, Qt::NoModifier, false, feld);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("behalten"));
    }
}

TEST_F(Werkzeuge, RemoteSupportStartsOnlyABareNameFromTheProgramFolder)
{
    testsupport::TempFolder ordner;
    // The program's folder is derived from this path, so start.ini and the program are looked for
    // in the temporary folder. The file Hubrin itself need not exist.
    SetProgramFilePathOverride(ordner.path() + QStringLiteral("/Hubrin"));
    QStringList gestartet;
    // Records the call and reports success without starting anything. The bar separates program
    // and arguments, so an entry that ends in a bar means no arguments.
    StartProgramHook = [&](const QString& program, const QStringList& args) {
        gestartet << program + QStringLiteral("|") + args.join(QLatin1Char(' '));
        return true;
    };
    // An ASSERT inside a lambda leaves just the lambda. If the file cannot be opened, the test
    // goes on and fails at the checks that follow.
    auto ini = [&](const QByteArray& text) {
        QFile f(ordner.path() + QStringLiteral("/start.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // The file is made executable for its owner, so that it passes for a program that can be
    // started.
    auto programm = [&](const QString& name) {
        QFile f(ordner.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    };
    // No ini, no default program.
    form->OnlineSupport2Click();
    // Without an ini the default name Fernwartung is used. The missing program leads to a message
    // and no start.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.last(), QStringLiteral("Das Onlinesupportprogramm Fernwartung kann nicht gefunden werden!"));
    programm(QStringLiteral("Fernwartung"));
    form->OnlineSupport2Click();
    EXPECT_EQ(gestartet, QStringList{ordner.path() + QStringLiteral("/Fernwartung|")});
    // Paths, even to existing programs, and options are refused.
    QDir(ordner.path()).mkdir(QStringLiteral("unter"));
    // This program exists and is executable, so its refusal below is due to the path in its name
    // and not to a missing file.
    programm(QStringLiteral("unter/Hilfe"));
    // Covers a subfolder, a way back up through the parent, an absolute path and a bare parent
    // folder. Each must give one message and no start.
    for (const QByteArray& name : {QByteArrayLiteral("unter/Hilfe"), QByteArrayLiteral("../Fernwartung"),
                                   QByteArrayLiteral("/bin/sh"), QByteArrayLiteral("..")}) {
        ini("[global]\r\nfernwartung=" + name + "\r\n");
        gestartet.clear();
        questions.clear();
        form->OnlineSupport2Click();
        EXPECT_TRUE(gestartet.isEmpty()) << name.toStdString();
        EXPECT_EQ(questions.size(), 1) << name.toStdString();
    }
    // The same name as the default, now read from the ini, shows that a bare name is still
    // accepted after the refusals.
    ini("[global]\r\nfernwartung=Fernwartung\r\n");
    gestartet.clear();
    form->OnlineSupport2Click();
    EXPECT_EQ(gestartet.size(), 1);
    EXPECT_EQ(form->OnlineSupport2->text(), QStringLiteral("Fernwartung und Präsentation starten"));
}

// --- views bar ---------------------------------------------------------------------------

TEST(Vorschau, OpensBelowTheButtonInsideTheScreenAndAboveNearItsBottom)
{
    const QRect schirm(0, 0, 1000, 800);
    // The expected points follow from a preview of 200 by 150. Below the first button is 100 + 60
    // = 160. At x 900 it would end at 1100, so it moves to 1000 - 200 = 800. At y 700 it would end
    // at 910, past 800, so it goes above: 700 - 150 = 550. A negative x becomes 0.
    struct Fall {
        QRect button;
        QPoint erwartet;
    } faelle[] = {
        {{100, 100, 150, 60}, {100, 160}},  // below, left aligned
        {{900, 100, 150, 60}, {800, 160}},  // moved left to the right edge
        {{100, 700, 150, 60}, {100, 550}},  // above near the bottom
        {{-50, 100, 150, 60}, {0, 160}},    // never left of the screen
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(VorschauPosition(f.button, schirm), f.erwartet) << f.button.x() << "," << f.button.y();
}

TEST_F(Werkzeuge, ASecondViewOnAPageDeactivatesTheFirst)
{
    Haus();
    TProjektAnsichtButton* erste = NeueAnsicht(tbFrei, QStringLiteral("Frei 1"));
    ASSERT_TRUE(erste);
    EXPECT_TRUE(erste->FAktiv);
    EXPECT_EQ(AktuellesProjekt->GetAktiveAnsicht(), erste->FAnsicht);
    EXPECT_EQ(erste->FAnsicht->Name, QStringLiteral("Frei 1"));
    // A project has one active view at most, so making the second one active must switch the first
    // button off too.
    TProjektAnsichtButton* zweite = NeueAnsicht(tbFrei, QStringLiteral("Frei 2"));
    EXPECT_FALSE(erste->FAktiv);
    EXPECT_TRUE(zweite->FAktiv);
    EXPECT_EQ(AktuellesProjekt->GetAktiveAnsicht(), zweite->FAnsicht);
    // Buttons stand in a row with a gap of 3 pixels.
    EXPECT_EQ(zweite->x(), erste->x() + erste->width() + 3);
    EXPECT_TRUE(form->gbBemassung->IsHighlighted());
    // A cancelled name leaves no view.
    abbrechen = true;
    // Counted before the cancelled query, because the project brings views of its own and the
    // number is not simply 2.
    const int anzahl = AktuellesProjekt->Ansichten->Count();
    EXPECT_EQ(NeueAnsicht(tbFrei, QStringLiteral("x")), nullptr);
    EXPECT_EQ(AktuellesProjekt->Ansichten->Count(), anzahl);
    EXPECT_EQ(Buttons(tbFrei).size(), 2);
    EXPECT_EQ(abfragen.last(), QStringLiteral("Neue Projektansicht erstellen"));
}

TEST_F(Werkzeuge, PagesActivateTheirFirstButtonOrNone)
{
    Haus();
    AktuellesProjekt->Ansichten->Add(new TProjektAnsicht(paAnsichtVorn));
    AktuellesProjekt->Ansichten->Add(new TProjektAnsicht(paAnsichtVorn));
    // The two views were added straight to the project's list, so the bar has to be rebuilt before
    // it shows them.
    form->RebuildAnsichtenBar();
    // The new project's own front view and the two added.
    ASSERT_EQ(Buttons(tbVorn).size(), 3);
    EXPECT_FALSE(Buttons(tbVorn)[0]->FAktiv);
    // Changing the page activates its first button. Until then no button of that page was active,
    // even though it had views.
    form->Ansichten->setCurrentIndex(tbVorn);
    EXPECT_TRUE(Buttons(tbVorn)[0]->FAktiv);
    EXPECT_FALSE(Buttons(tbVorn)[1]->FAktiv);
    EXPECT_EQ(AktuellesProjekt->GetAktiveAnsicht(), Buttons(tbVorn)[0]->FAnsicht);
    form->Ansichten->setCurrentIndex(tbSchnitte);
    // A page without views leaves the project without an active view, and the dimension bar loses
    // its highlight.
    EXPECT_EQ(AktuellesProjekt->GetAktiveAnsicht(), nullptr);
    EXPECT_FALSE(form->gbBemassung->IsHighlighted());
    // A press toggles.
    form->Ansichten->setCurrentIndex(tbVorn);
    QTest::mouseClick(Buttons(tbVorn)[1], Qt::LeftButton);
    EXPECT_TRUE(Buttons(tbVorn)[1]->FAktiv);
    EXPECT_FALSE(Buttons(tbVorn)[0]->FAktiv);
    // Pressing the active button switches it off and activates no other in its place.
    QTest::mouseClick(Buttons(tbVorn)[1], Qt::LeftButton);
    EXPECT_EQ(AktuellesProjekt->GetAktiveAnsicht(), nullptr);
}

TEST_F(Werkzeuge, DeletingAndRenamingTheActiveView)
{
    Haus();
    form->Ansichten->setCurrentIndex(tbFrei);
    // Taken before the new view, so the count after deleting must be back at this number.
    const int anzahl = AktuellesProjekt->Ansichten->Count();
    NeueAnsicht(tbFrei, QStringLiteral("Eins"));
    namen << QStringLiteral("Neu benannt");
    // Works on the active view and takes the new name from the query queue. The button's caption
    // and the view's name must change together.
    form->Ansichtumbenennen1Click();
    EXPECT_EQ(Buttons(tbFrei)[0]->Caption(), QStringLiteral("Neu benannt"));
    EXPECT_EQ(Buttons(tbFrei)[0]->FAnsicht->Name, QStringLiteral("Neu benannt"));
    form->Ansichtlschen1Click();
    // A button leaves its page after the running event, so events are processed before the page is
    // checked.
    QApplication::processEvents();
    EXPECT_TRUE(Buttons(tbFrei).isEmpty());
    EXPECT_EQ(AktuellesProjekt->Ansichten->Count(), anzahl);
    EXPECT_EQ(AktuellesProjekt->GetAktiveAnsicht(), nullptr);
    form->Ansichtlschen1Click(); // nothing active: nothing happens
}

TEST_F(Werkzeuge, OpeningAnotherProjectRemovesEveryButtonSafely)
{
    Haus();
    NeueAnsicht(tbFrei, QStringLiteral("A"));
    NeueAnsicht(tbLinks, QStringLiteral("B"));
    ASSERT_EQ(Buttons(tbFrei).size() + Buttons(tbLinks).size(), 3); // with the standard left view
    // The views go first: each tells its button, which leaves after the event.
    delete AktuellesProjekt;
    // First order of events: the old views are freed before the form hears of the replacement. The
    // buttons must let go of them on their own.
    AktuellesProjekt = new TProjekt;
    EXPECT_TRUE(Buttons(tbFrei).isEmpty());
    form->ProjektWirdErsetzt();
    QApplication::processEvents();
    // processEvents called from a test does not carry out deferred deletions requested at the same
    // level, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only buttons of the new project's views are left.
    for (int seite = 0; seite < AnsichtenSeiten; ++seite)
        for (TProjektAnsichtButton* b : Buttons(seite))
            EXPECT_GE(AktuellesProjekt->Ansichten->IndexOf(b->FAnsicht), 0) << seite;
    EXPECT_EQ(Buttons(tbLinks).size(), 1);
    // The notification first, the views freed later.
    NeueAnsicht(tbFrei, QStringLiteral("C"));
    // The guarded pointer turns null once the button is deleted, so the check further down needs
    // no access to freed memory.
    QPointer<TProjektAnsichtButton> c = Buttons(tbFrei).value(0);
    ASSERT_TRUE(c);
    // Second order of events: the form is told while the old project still exists, and the project
    // is freed afterwards. Both orders have to work.
    form->ProjektWirdErsetzt();
    delete AktuellesProjekt;
    AktuellesProjekt = new TProjekt;
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(c);
    EXPECT_TRUE(Buttons(tbFrei).isEmpty());
}

TEST_F(Werkzeuge, TheBarFollowsTheNewProjectAfterTheReplacement)
{
    delete AktuellesProjekt;
    AktuellesProjekt = new TProjekt;
    // Added before the form is told, so the bar must read the views when it rebuilds and not rely
    // on notices of single views.
    AktuellesProjekt->Ansichten->Add(new TProjektAnsicht(paAnsichtRechts));
    form->ProjektWirdErsetzt();
    QApplication::processEvents();
    // The project's own right view and the added one.
    EXPECT_EQ(Buttons(tbRechts).size(), 2);
    EXPECT_EQ(Buttons(tbDraufsichten).size(), 1);
}

TEST_F(Werkzeuge, AZoomedViewsThumbnailShowsTheSamePart)
{
    Haus();
    TProjektAnsichtButton* button = NeueAnsicht(tbFrei, QStringLiteral("Zoom"));
    TProjektAnsicht* ansicht = button->FAnsicht;
    // The view as the drawing shows it, zoomed into its left part.
    ansicht->Zoom = 2;
    // The offset is in pixels of the full drawing. Used unscaled in the small image, it would push
    // the house to another place.
    ansicht->Offset = QPoint(250, 300);
    ansicht->Darstellung = 0;
    const double massstab = ansicht->Massstab;
    const ViewStateGuard zustand;
    auto zeichne = [&](QSize groesse) {
        QImage bild(groesse, QImage::Format_RGB32);
        // White is the colour Bedeckt treats as empty, so the image must start out white.
        bild.fill(Qt::white);
        QPainter p(&bild);
        button->ZeichneAnsicht(p, QRect(QPoint(0, 0), groesse), true);
        return bild;
    };
    // These globals describe the main drawing. Painting a thumbnail has to set them for its own
    // view, so they are compared exactly afterwards.
    const double drawFaktor = DrawFaktor, zoom = ZoomFaktor;
    const QPoint pan = PanOffset;
    const qint32 alpha = SichtAlpha;
    const QRectF gross = Bedeckt(zeichne(form->Image1->size()));
    const QRectF klein = Bedeckt(zeichne(QSize(200, 150)));
    EXPECT_EQ(DrawFaktor, drawFaktor);
    EXPECT_EQ(ZoomFaktor, zoom);
    EXPECT_EQ(PanOffset, pan);
    EXPECT_EQ(SichtAlpha, alpha);
    ASSERT_FALSE(gross.isEmpty());
    ASSERT_FALSE(klein.isEmpty());
    // The tolerance of 0.03 is 6 pixels of the thumbnail's width of 200 and 4.5 of its height of
    // 150. It leaves room for rounding and line widths, which weigh more in a small image.
    EXPECT_NEAR(klein.left(), gross.left(), 0.03);
    EXPECT_NEAR(klein.top(), gross.top(), 0.03);
    EXPECT_NEAR(klein.width(), gross.width(), 0.04);
    EXPECT_NEAR(klein.height(), gross.height(), 0.04);
    // The thumbnail changes nothing of the view or the drawing's state.
    EXPECT_EQ(ansicht->Offset, QPoint(250, 300));
    EXPECT_DOUBLE_EQ(ansicht->Massstab, massstab);
}

TEST_F(Werkzeuge, TheHoverPreviewShowsAndHides)
{
    form->PageControl2->setCurrentIndex(0);
    form->PageControl1->setCurrentWidget(form->Testvyk);
    Haus();
    TProjektAnsichtButton* button = NeueAnsicht(tbFrei, QStringLiteral("Vorschau"));
    // Called directly, because hovering also depends on the main window being active, which not
    // every platform provides.
    button->VorschauZeigen();
    ASSERT_TRUE(button->FVorschauFenster);
    EXPECT_TRUE(button->FVorschauFenster->isVisible());
    EXPECT_EQ(button->FVorschauFenster->size(), QSize(200, 150));
    QApplication::processEvents();
    Speichern(button->FVorschauFenster, QStringLiteral("vorschau.png"));
    Speichern(form->Ansichten, QStringLiteral("ansichtenleiste.png"));
    Speichern(form.get(), QStringLiteral("fenster.png"));
    button->VorschauVerbergen();
    // The window is hidden and not deleted, so the pointer can still be used here and the window
    // shown again.
    EXPECT_FALSE(button->FVorschauFenster->isVisible());
}

// --- detail view -------------------------------------------------------------------------

TEST_F(Werkzeuge, TheDetailViewRefusesAFaceOutsideABuilding)
{
    Haus();
    // A plain container and not a roof. The face in it belongs to the project but has no building
    // above it.
    auto* lose = new TCADBase;
    auto* f = new TFlaeche;
    for (const RPunkt& e : {RPunkt{0, 0, 0}, RPunkt{2, 0, 0}, RPunkt{2, 2, 0}})
        f->Add(new TPunkt(e, false));
    lose->Add(f);
    AktuellesProjekt->Add(lose);
    // A face without a building and no face at all must end the same way: one message, the view
    // stays off.
    for (TCADBase* detail : {static_cast<TCADBase*>(f), static_cast<TCADBase*>(nullptr)}) {
        questions.clear();
        SetDetailObjekt(detail);
        // The helper has already checked the button, so the refusal must also take that check mark
        // back.
        Detail(true);
        EXPECT_EQ(questions, QStringList{QStringLiteral(
                                 "Wähle bitte zuerst eine Dachfläche aus, dann kannst Du die Detailansicht einschalten.")});
        EXPECT_FALSE(DetailansichtAktiv);
        EXPECT_FALSE(form->SpeedButton87->isChecked());
    }
}

TEST_F(Werkzeuge, TheDetailViewRestoresTheAnglesAlsoAfterRotating)
{
    TDach* d = Haus();
    // Values unlike those of the detail view, so that a restore cannot pass by chance.
    SichtAlpha = -30;
    SichtBeta = -60;
    SichtGamma = 20;
    SetDetailObjekt(Dachflaeche(d));
    Detail(true);
    ASSERT_TRUE(DetailansichtAktiv);
    EXPECT_EQ(SichtAlpha, 0);
    EXPECT_EQ(SichtBeta, -90);
    // Turned while the detail view is on. The angles to return to must have been saved at
    // switching on; saving them at switching off would bring back -100 and 77.
    SichtAlpha = -100;
    SichtGamma = 77;
    Detail(false);
    EXPECT_FALSE(DetailansichtAktiv);
    EXPECT_EQ(SichtAlpha, -30);
    EXPECT_EQ(SichtBeta, -60);
    EXPECT_EQ(SichtGamma, 20);
    EXPECT_FALSE(form->Ansichten->isTabVisible(tbBemassungen));
    EXPECT_TRUE(form->Ansichten->isTabVisible(tbFrei));
    EXPECT_EQ(form->FDetailInfoFenster, nullptr);
}

TEST_F(Werkzeuge, ABuildingWithoutPagesGetsOneActivePage)
{
    TDach* d = Haus();
    TFlaeche* f = Dachflaeche(d);
    SetDetailObjekt(f);
    // The building has no dimension sheets yet. Switching on creates the first, makes it active
    // and swaps the visible pages of the bar.
    Detail(true);
    ASSERT_TRUE(DetailansichtAktiv);
    EXPECT_TRUE(form->Ansichten->isTabVisible(tbBemassungen));
    EXPECT_FALSE(form->Ansichten->isTabVisible(tbFrei));
    EXPECT_EQ(form->Ansichten->currentIndex(), int(tbBemassungen));
    // Keeps the button of the first sheet at hand, so its state can still be checked after a
    // second one is added.
    const auto seiten = Buttons(tbBemassungen);
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_TRUE(seiten[0]->FAktiv);
    TBemassungsseiten* liste = d->GetBemassungsseiten();
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->Count(), 1);
    EXPECT_EQ(seiten[0]->FSeite, liste->GetSeite(0));
    // A fresh sheet supplies the expected text, so the check follows the default name if that ever
    // changes.
    EXPECT_EQ(seiten[0]->Caption(), TBemassungsseite().Name);
    ASSERT_TRUE(form->FDetailInfoFenster);
    EXPECT_TRUE(form->FDetailInfoFenster->isVisible());
    // A second sheet from its "Neu" button becomes the active one.
    namen << QStringLiteral("Zweite");
    QObject neu;
    neu.setProperty("Tag", int(tbBemassungen));
    form->AnsichtNeu(&neu);
    EXPECT_EQ(liste->Count(), 2);
    EXPECT_FALSE(seiten[0]->FAktiv);
    EXPECT_EQ(liste->AktuelleSeite, liste->GetSeite(1));
    form->Image1Paint();
    QApplication::processEvents();
    Speichern(form.get(), QStringLiteral("detailansicht.png"));
    Speichern(form->FDetailInfoFenster, QStringLiteral("detailuebersicht.png"));
    Detail(false);
    QApplication::processEvents();
    EXPECT_TRUE(Buttons(tbBemassungen).isEmpty());
}

// A covering module run from the detail view (its window's ✔) hands the
// project back: the detail view goes on with the same face, its sheets and
// the dimension tools, and the overview is back once the module's window
// has gone.
TEST_F(Werkzeuge, AModuleRunFromTheDetailViewKeepsItsSheetsAndDimensionTools)
{
    form->PageControl2->setCurrentIndex(0);
    form->PageControl1->setCurrentWidget(form->Testvyk);
    // A standard roof: the project handed back holds its faces as streamed.
    TDach* d = SatteldachImProjekt();
    form->NeuZeichnenClick();
    TFlaeche* f = Dachflaeche(d);
    SetDetailObjekt(f);
    Detail(true);
    ASSERT_TRUE(DetailansichtAktiv);
    ASSERT_EQ(Buttons(tbBemassungen).size(), 1);
    ASSERT_TRUE(form->gbBemassung->IsHighlighted());
    ASSERT_TRUE(form->gbBemassung->isVisibleTo(form.get()));
    QApplication::processEvents();
    // Kept to show at the end that the very same window comes back and not a new one.
    QWidget* uebersicht = form->FDetailInfoFenster;
    ASSERT_TRUE(uebersicht && uebersicht->isVisible());

    // A module that shows nothing and hands the project back as it got it.
    testsupport::TempFolder ordner;
    // The list of built-in modules is global. It is copied and emptied, so that the test module
    // alone can be found by name.
    const auto alte = EingebauteProzessoren();
    ClearEingebauteProzessoren();
    // Starts as true, so the check below also fails if the module never ran.
    bool uebersichtImLauf = true;
    QByteArray ergebnis;
    TEingebauterProzessor modul;
    modul.Name = QStringLiteral("Testmodul");
    modul.Run = [&](const char* daten, qint32 groesse, const char*& aus, qint32& ausGroesse, const QString&) {
        uebersichtImLauf = uebersicht->isVisible();
        // The output is handed over as a bare pointer, so the bytes are copied into a variable of
        // the test that outlives the call.
        ergebnis = QByteArray(daten, groesse);
        aus = ergebnis.constData();
        ausGroesse = qint32(ergebnis.size());
    };
    modul.AfterRun = [] { EindeckungsmodulAfterRun(); };
    AddEingebauterProzessor(modul);
    // Puts the old modules back even when an ASSERT leaves the test early; otherwise later tests
    // would be left without them.
    const auto zurueck = qScopeGuard([&] {
        ClearEingebauteProzessoren();
        for (const auto& p : alte)
            AddEingebauterProzessor(p);
    });
    auto* schicht = new TVubSchicht;
    // The folder is created first, as the layer's file path lies in it.
    QDir().mkpath(ordner.file(QStringLiteral("Testmodul")));
    schicht->SetSchichtDatei(ordner.file(QStringLiteral("Testmodul/Deckung.pl2")));
    AktuellesProjekt->NeueindeckungSchichten->Add(schicht);
    ASSERT_TRUE(RunProzessorFuerDachort(QStringLiteral("Testmodul"), QStringLiteral("Testdeckung"), QString()));
    QApplication::processEvents();

    EXPECT_FALSE(uebersichtImLauf) << "the overview over the module's window";
    EXPECT_TRUE(DetailansichtAktiv);
    EXPECT_TRUE(form->SpeedButton87->isChecked());
    ASSERT_TRUE(GetDetailObjekt());
    // The old face went with the old project, so f serves purely as an address to compare with and
    // must not be followed.
    EXPECT_NE(GetDetailObjekt(), f) << "the same face of the project handed back";
    EXPECT_TRUE(form->gbBemassung->IsHighlighted());
    EXPECT_TRUE(form->gbBemassung->isVisibleTo(form.get()));
    EXPECT_TRUE(form->Ansichten->isTabVisible(tbBemassungen));
    const auto seiten = Buttons(tbBemassungen);
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_EQ(seiten[0]->Caption(), TBemassungsseite().Name);
    ASSERT_EQ(form->FDetailInfoFenster, uebersicht);
    EXPECT_TRUE(uebersicht->isVisible());
}

// The overview window stays on top of the main window: it sits where
// the take-off tree shows no rows, off the tool bar, and goes with the tree.
TEST_F(Werkzeuge, TheDetailOverviewCoversNeitherTheTreesFiguresNorTheToolBar)
{
    TDach* d = Haus();
    SetDetailObjekt(Dachflaeche(d));
    Detail(true);
    ASSERT_TRUE(DetailansichtAktiv);
    QApplication::processEvents();
    QWidget* fenster = form->FDetailInfoFenster;
    ASSERT_TRUE(fenster);
    TVirtualStringTree* baum = form->Inspektor;
    // Tree, tool bar and overview are compared in screen coordinates, since the overview is a
    // window of its own.
    auto global = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    // Called again after every change of the main window. It processes events first, so that the
    // overview has had time to follow.
    auto pruefe = [&](const char* fall, bool mitZeilen = true) {
        SCOPED_TRACE(fall);
        QApplication::processEvents();
        ASSERT_TRUE(fenster->isVisible());
        // Includes the window frame, which would hide figures just as the content does.
        const QRect f = fenster->frameGeometry();
        EXPECT_TRUE(global(baum).contains(f)) << "over the tree";
        EXPECT_FALSE(f.intersects(global(form->PageControl2))) << "off the tool bar";
        int zeilen = 0;
        // Goes down the visible area row by row. A hit moves y to the bottom of its row and the
        // loop then adds 1: a row from 0 to 19 continues at 20. Pixels without a row are passed
        // one at a time.
        for (int y = 0; y < baum->viewport()->height(); ++y) {
            const QModelIndex zeile = baum->indexAt(QPoint(5, y));
            if (!zeile.isValid())
                continue;
            for (int spalte = 0; spalte < baum->model()->columnCount(); ++spalte) {
                // Cells are given relative to the viewport, so the corner is mapped to the screen
                // before the rectangles are compared.
                const QRect zelle = baum->visualRect(zeile.siblingAtColumn(spalte));
                EXPECT_FALSE(f.intersects(QRect(baum->viewport()->mapToGlobal(zelle.topLeft()), zelle.size())))
                    << "row at " << y << ", column " << spalte;
            }
            y = baum->visualRect(zeile).bottom();
            ++zeilen;
        }
        // With fewer than two rows the overlap check would prove little, so their number is
        // checked too, except where the caller does not expect rows.
        if (mitZeilen) {
            EXPECT_GT(zeilen, 1);
        }
    };
    pruefe("at the start");
    form->resize(1300, 900);
    pruefe("in a smaller window");
    // The overview is a separate window and does not move by itself, so the form has to take it
    // along.
    form->move(form->pos() + QPoint(40, 30));
    pruefe("in a moved window");
    // The sketch mode hides the tree: the window goes with it and comes back.
    HintMessages->KeineAnzeigen = true;
    form->SpeedButton109->setChecked(true);
    form->SpeedButton109Click();
    QApplication::processEvents();
    EXPECT_FALSE(baum->isVisible());
    EXPECT_FALSE(fenster->isVisible());
    form->SpeedButton109->setChecked(false);
    form->SpeedButton109Click();
    pruefe("after the sketch mode", false);
    // The object is shared beyond this test, so the switch is set back.
    HintMessages->KeineAnzeigen = false;
    Detail(false);
}

TEST_F(Werkzeuge, AFlatRoofFaceEnablesOnlyTheFlatRoofPartsBar)
{
    TDach* d = Haus();
    TFlaeche* f = Dachflaeche(d);
    struct Fall {
        TFlaechenTyp typ;
        // The first flag stands for the flat roof bar, the second for the other one. In both cases
        // the dimension bar is highlighted as well.
        bool fd, steil;
    } faelle[] = {{ftFlachdach, true, false}, {ftDach, false, true}};
    for (const Fall& fall : faelle) {
        f->Typ = fall.typ;
        SetDetailObjekt(f);
        // The bars are chosen when the view is switched on, so it is switched off between the two
        // types.
        Detail(true);
        ASSERT_TRUE(DetailansichtAktiv);
        EXPECT_EQ(form->gbDachsystemteileFD->IsHighlighted(), fall.fd);
        EXPECT_EQ(form->gbDachsystemteile->IsHighlighted(), fall.steil);
        EXPECT_TRUE(form->gbBemassung->IsHighlighted());
        Detail(false);
        EXPECT_FALSE(form->gbDachsystemteileFD->IsHighlighted());
        EXPECT_FALSE(form->gbDachsystemteile->IsHighlighted());
    }
    // The last case already leaves this type; setting it again keeps the face right if the table
    // changes.
    f->Typ = ftDach;
}

TEST_F(Werkzeuge, TheDetailViewSendsTheMouseToItsDispatchers)
{
    TDach* d = Haus();
    SetDetailObjekt(Dachflaeche(d));
    Detail(true);
    // Must come before the push. Pushing a tool that is not on the list ends the detail view.
    form->ErlaubeInDetailansicht(Methode(&a, &Werkzeug::Down).Id());
    form->PushMouseFunction(knopf[0], Methode(&a, &Werkzeug::Down), Methode(&a, &Werkzeug::Move),
                            Methode(&a, &Werkzeug::Up), Methode(&a, &Werkzeug::Ende), {}, 5, {}, false);
    ASSERT_TRUE(DetailansichtAktiv) << "an allowed tool keeps the detail view";
    log.clear();
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(log.contains(QStringLiteral("a.down")));
    EXPECT_TRUE(log.contains(QStringLiteral("a.up")));
    // A right press ends the tool.
    QTest::mousePress(form->Image1, Qt::RightButton, {}, QPoint(50, 50));
    QTest::mouseRelease(form->Image1, Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_TRUE(log.contains(QStringLiteral("a.ende")));
    // Ending a tool with the right button takes the tool off the stack but leaves the detail view
    // on.
    EXPECT_EQ(form->FMouseFunctions.Count(), 0);
    EXPECT_TRUE(DetailansichtAktiv);
}

// --- outline dialogs and small pieces ----------------------------------------------------

namespace {

// A segment whose fourth corner is at x.
TFlaeche* Segment(double x)
{
    auto* f = new TFlaeche;
    // The fourth corner carries the number of the segment, which lets a test tell from the last
    // point which segment it came from.
    for (const RPunkt& e : {RPunkt{0, 0, 0}, RPunkt{1, 0, 0}, RPunkt{1, 1, 0}, RPunkt{x, 1, 0}})
        f->Add(new TPunkt(e, false));
    return f;
}

} // namespace

TEST_F(Werkzeuge, LastDeleteOfTheOutlineDialogs)
{
    struct Fall {
        const char* name;
        bool flachdach;
        int segmente;
        int erstes; // index of the first segment; -1: none yet
        // Segments left after one step back. The ground plan takes two at a time, the flat roof
        // one.
        int uebrig;
        double letzterX; // -11000: no point
        bool vergessen;  // the first segment is forgotten
    } faelle[] = {
        {"ground plan: last two go", false, 3, 0, 1, 2, false},
        {"ground plan: back to the start", false, 2, 0, 0, -11000, true},
        {"ground plan: one segment", false, 1, 0, 1, 99, false},
        {"ground plan: no first segment", false, 3, -1, 3, 99, false},
        {"flat roof: the last goes", true, 3, 0, 2, 3, false},
        {"flat roof: the first goes", true, 2, 1, 1, -11000, true},
    };
    // The segments get fourth corners at X 1, 2, 3. Going back in a ground plan of three removes
    // the last two, and the new last point is at 2, the corner of the earlier one removed. The
    // flat roof removes the third alone, so its point is at 3.
    for (const Fall& f : faelle) {
        TCADBase segmente;
        for (int i = 0; i < f.segmente; ++i)
            segmente.Add(Segment(i + 1));
        TCADBase* erstes = f.erstes >= 0 ? segmente.Child(f.erstes) : nullptr;
        // 99 occurs in no segment, so finding it afterwards shows that the point was left
        // untouched.
        RPunkt letzter{99, 0, 0};
        if (f.flachdach)
            form->WMFlachdachZurueck(segmente, erstes, letzter);
        else
            form->WMGrundrissZurueck(segmente, erstes, letzter);
        EXPECT_EQ(segmente.Count(), f.uebrig) << f.name;
        EXPECT_DOUBLE_EQ(letzter.X, f.letzterX) << f.name;
        // The pointer is passed by reference and must be null once its segment is gone, as it
        // would refer to a freed object otherwise. It is also null where there was none to begin
        // with.
        EXPECT_EQ(erstes == nullptr, f.vergessen || f.erstes < 0) << f.name;
    }
}

TEST_F(Werkzeuge, LastDeleteOfThePolylineWithOnePointLeftEmptiesIt)
{
    TCADBase punkte;
    punkte.Add(new TPunkt(RPunkt{1, 2, 0}, false));
    punkte.Add(new TPunkt(RPunkt{3, 4, 0}, false));
    RPunkt letzter{3, 4, 0};
    // First call: two points become one and the last point moves back to X 1. Second call: the
    // list is empty and X becomes -11000, the mark for no point. A third call on the empty list
    // must change nothing.
    form->WMPolylinieZurueck(punkte, letzter);
    EXPECT_EQ(punkte.Count(), 1);
    EXPECT_DOUBLE_EQ(letzter.X, 1);
    form->WMPolylinieZurueck(punkte, letzter);
    EXPECT_EQ(punkte.Count(), 0);
    EXPECT_DOUBLE_EQ(letzter.X, -11000);
    form->WMPolylinieZurueck(punkte, letzter);
    EXPECT_DOUBLE_EQ(letzter.X, -11000);
}

TEST_F(Werkzeuge, ANewCornerPaintsABlackSquareAndKeepsTheColours)
{
    TNeuPunkt punkt(RPunkt{0, 0, 0}, true);
    RecordingCanvas canvas;
    // Colours other than the ones used for painting, so that a missing restore shows.
    canvas.Pen.Color = clRed;
    canvas.Brush.Color = clBlue;
    const QRect rect = form->ZeichenRechteck();
    const QPoint s = punkt.ToScreen(rect);
    punkt.Paint(rect, canvas);
    ASSERT_EQ(canvas.Calls.size(), 1u);
    EXPECT_EQ(canvas.Calls[0].Op, QStringLiteral("Rectangle"));
    // A square reaching 5 pixels to each side of the corner: at (100, 80) it runs from (95, 75) to
    // (105, 85).
    EXPECT_EQ(canvas.Calls[0].Args, (std::vector<int>{s.x() - 5, s.y() - 5, s.x() + 5, s.y() + 5}));
    // The recording holds the pen as it was during the call, while the two lines below look at the
    // canvas after it.
    EXPECT_EQ(canvas.Calls[0].Pen.Color, clBlack);
    EXPECT_EQ(canvas.Pen.Color, clRed);
    EXPECT_EQ(canvas.Brush.Color, clBlue);
}

TEST_F(Werkzeuge, AControlsLongHintShowsInTheFirstPanel)
{
    QStatusTipEvent e(QStringLiteral("Bereich vergrößern"));
    QApplication::sendEvent(form.get(), &e);
    EXPECT_EQ(form->StatusPanel0->text(), QStringLiteral("Bereich vergrößern"));
}

TEST_F(Werkzeuge, TheHintSwitchesOfTheHelpMenu)
{
    ASSERT_TRUE(HintMessages);
    HintMessages->ImmerAnzeigen = false;
    HintMessages->KeineAnzeigen = true;
    // Brings the check marks into line with the settings, which were changed in code and not
    // through the menu.
    form->Hilfe1Click();
    EXPECT_TRUE(form->KeineHinweiseanzeigen1->isChecked());
    EXPECT_FALSE(form->Hinweiseimmeranzeigen1->isChecked());
    // The two settings exclude each other, so switching one on must switch the other off and
    // update both marks.
    form->Hinweiseimmeranzeigen1->trigger();
    EXPECT_TRUE(HintMessages->ImmerAnzeigen);
    EXPECT_FALSE(HintMessages->KeineAnzeigen);
    EXPECT_TRUE(form->Hinweiseimmeranzeigen1->isChecked());
    EXPECT_FALSE(form->KeineHinweiseanzeigen1->isChecked());
    form->Hinweiseimmeranzeigen1->trigger();
    EXPECT_FALSE(HintMessages->ImmerAnzeigen);
}

namespace {

// Stands for a tool's dialog and records the keys it receives.
class Tastenfenster : public QWidget {
public:
    Tastenfenster() : QWidget(nullptr, Qt::Tool) {}
    QList<int> tasten;

protected:
    // The base class is not called, so the event stays accepted and does not travel on.
    void keyPressEvent(QKeyEvent* e) override { tasten << e->key(); }
};

} // namespace

TEST_F(Werkzeuge, CtrlArrowsGoToTheToolsFloatingWindowOnly)
{
    Starte(a, 0);
    Tastenfenster fenster;
    fenster.show();
    form->RegistriereWerkzeugDialog(&fenster);
    // The window gets the key although it was sent to the drawing, and the tool's own key
    // procedure must not see it.
    Taste(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(fenster.tasten, QList<int>{Qt::Key_Left});
    EXPECT_TRUE(log.isEmpty()) << log.join(',').toStdString();
    // Without Ctrl the arrow is the tool's.
    Taste(Qt::Key_Left);
    EXPECT_EQ(fenster.tasten.size(), 1);
    EXPECT_EQ(log, QStringList{QStringLiteral("a.taste %1").arg(int(Qt::Key_Left))});
    // A hidden window does not take them.
    fenster.hide();
    log.clear();
    Taste(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(fenster.tasten.size(), 1);
    // With the window hidden, the key goes to the tool as it does without Ctrl.
    EXPECT_EQ(log.size(), 1);
}

TEST_F(Werkzeuge, ReplacingTheProjectLeavesTheDetailView)
{
    TDach* d = Haus();
    SetDetailObjekt(Dachflaeche(d));
    SichtAlpha = -40;
    Detail(true);
    ASSERT_TRUE(DetailansichtAktiv);
    delete AktuellesProjekt;
    AktuellesProjekt = new TProjekt;
    // Leaving the detail view happens here with the face and its sheets already freed. The saved
    // angles still have to come back, as the -40 below shows.
    form->ProjektWirdErsetzt();
    EXPECT_FALSE(DetailansichtAktiv);
    EXPECT_FALSE(form->SpeedButton87->isChecked());
    EXPECT_EQ(form->FDetailInfoFenster, nullptr);
    EXPECT_TRUE(form->Ansichten->isTabVisible(tbFrei));
    EXPECT_FALSE(form->Ansichten->isTabVisible(tbBemassungen));
    EXPECT_EQ(SichtAlpha, -40);
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(100, 100));
    form->Image1Paint();
    QApplication::processEvents();
    EXPECT_TRUE(Buttons(tbBemassungen).isEmpty());
}

// A module window that had a detail view of its own leaves the shared
// switch off behind it: the main window's overview still goes with its
// project.
TEST_F(Werkzeuge, ANewProjectTakesTheOverviewWindowAwayWhateverTheSharedSwitchSays)
{
    TDach* d = Haus();
    SetDetailObjekt(Dachflaeche(d));
    Detail(true);
    ASSERT_TRUE(form->FDetailInfoFenster);
    // Sets the switch off while the overview is still open. The form must go by its own window and
    // button when the project changes, not by this flag.
    DetailansichtAktiv = false;
    AktuellesProjekt->ResetModified();
    form->NeuesProjektanlegen1Click(form->NeuesProjektanlegen1);
    QApplication::processEvents();
    EXPECT_EQ(form->FDetailInfoFenster, nullptr);
    EXPECT_FALSE(form->SpeedButton87->isChecked());
    EXPECT_TRUE(form->Ansichten->isTabVisible(tbFrei));
}

TEST_F(Werkzeuge, TheSectionToolBuildsASectionViewFromThreePoints)
{
    Haus();
    auto* waagerecht = form->findChild<TSpeedButton*>(QStringLiteral("SpeedButton95"));
    ASSERT_TRUE(waagerecht);
    const int vorher = AktuellesProjekt->Ansichten->Count();
    waagerecht->click();
    EXPECT_TRUE(waagerecht->isDown());
    EXPECT_TRUE(form->gbPunktfunktionen->IsHighlighted());
    // The tip follows the state of the tool: it asks for the first point here and, once both
    // points are set, for depth and side.
    form->Image1MouseMove(0, 300, 300);
    EXPECT_EQ(form->Image1->toolTip(), QStringLiteral("Bitte ersten Punkt wählen..."));
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(250, 280));
    ASSERT_TRUE(form->FSchnittStart);
    // Clicked 50 pixels lower than the first point on purpose, to show that the Y is taken from
    // the first point and not from the mouse.
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(550, 330));
    ASSERT_TRUE(form->FSchnittEnde);
    // A horizontal section keeps the first point's y.
    EXPECT_DOUBLE_EQ(form->FSchnittEnde->Y, form->FSchnittStart->Y);
    EXPECT_DOUBLE_EQ(form->FSchnittEnde->Z, 0);
    ASSERT_TRUE(form->FSchnittVorschau);
    form->Image1MouseMove(0, 400, 400);
    EXPECT_EQ(form->Image1->toolTip(), QStringLiteral("Bitte Stärke und Richtung der Schnittansicht wählen"));
    // The third click finishes the section: the view is added and active, its page is shown, the
    // tool ends and its helper points are dropped.
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(400, 450));
    EXPECT_EQ(AktuellesProjekt->Ansichten->Count(), vorher + 1);
    auto* schnitt = dynamic_cast<TSchnittAnsicht*>(AktuellesProjekt->GetAktiveAnsicht());
    ASSERT_TRUE(schnitt);
    ASSERT_EQ(Buttons(tbSchnitte).size(), 1);
    EXPECT_TRUE(Buttons(tbSchnitte)[0]->FAktiv);
    EXPECT_EQ(form->Ansichten->currentIndex(), int(tbSchnitte));
    form->Image1Paint();
    QApplication::processEvents();
    Speichern(form.get(), QStringLiteral("schnittansicht.png"));
    // The slab between the two points at the clicks and the third's side.
    EXPECT_LT(schnitt->P1->X, schnitt->P2->X);
    EXPECT_FALSE(Bedeckt(Buttons(tbSchnitte)[0]->grab().toImage()).isEmpty());
    EXPECT_EQ(form->FMouseFunctions.Count(), 0);
    EXPECT_FALSE(waagerecht->isDown());
    EXPECT_EQ(form->FSchnittStart, nullptr);
    EXPECT_EQ(form->FSchnittVorschau, nullptr);
    // Ended after the first point: the tool's own point goes with it.
    waagerecht->click();
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(250, 280));
    ASSERT_TRUE(form->FSchnittStart);
    QTest::mousePress(form->Image1, Qt::RightButton, {}, QPoint(250, 280));
    QTest::mouseRelease(form->Image1, Qt::RightButton, {}, QPoint(250, 280));
    EXPECT_EQ(form->FMouseFunctions.Count(), 0);
    EXPECT_EQ(form->FSchnittStart, nullptr);
    // The cancelled run adds nothing, so the count is still the one after the first section.
    EXPECT_EQ(AktuellesProjekt->Ansichten->Count(), vorher + 1);
}

TEST_F(Werkzeuge, TheGroundPointUnderTheMouseLiesUnderTheMouse)
{
    // Without a model there is nothing to derive a view from, and the answer must still be usable.
    EXPECT_DOUBLE_EQ(form->BodenpunktUnterMaus(100, 100).X, 0) << "empty project";
    Haus();
    for (qint32 alpha : {0, -30, -60}) {
        SichtAlpha = alpha;
        // Turned together with alpha, giving 0, -15 and -30, so that both angles take part in the
        // way back.
        SichtGamma = alpha / 2;
        // The scale has to match the new angles before points are mapped and before the tolerance
        // is worked out from it.
        form->Redraw(nullptr, true);
        for (const RPunkt& ziel : {RPunkt{2, 3, 0}, RPunkt{8, 1, 0}, RPunkt{5, 7, 0}}) {
            // A known ground point is mapped to a whole pixel and then back, so the rounding to
            // pixels is the error to allow for.
            const QPoint s = TPunkt(ziel, true).ToScreen(form->ZeichenRechteck());
            const RPunkt p = form->BodenpunktUnterMaus(s.x(), s.y());
            // Within two pixels of the drawing's scale.
            const double toleranz = 2.0 / DrawFaktor / std::max(0.2, std::cos(alpha * M_PI / 180));
            // Tilting shortens the ground on the screen, so a pixel covers more of it. At a scale
            // of 50 the tolerance is 0.04 for 0 degrees and 0.08 for -60, where the cosine is 0.5.
            // The limit of 0.2 keeps it from growing without bound near 90 degrees.
            EXPECT_NEAR(p.X, ziel.X, toleranz) << alpha;
            EXPECT_NEAR(p.Y, ziel.Y, toleranz) << alpha;
            EXPECT_NEAR(p.Z, 0, 1e-6) << alpha;
        }
    }
}

TEST_F(Werkzeuge, BetweenRedrawsTheDetailButtonFollowsASingleSelectedFace)
{
    TDach* d = Haus();
    TFlaeche* f = Dachflaeche(d);
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, Mitte(f));
    ASSERT_TRUE(f->Selected);
    EXPECT_TRUE(form->SpeedButton87->isEnabled());
    // The project's notification: exactly one selected face.
    AktuellesProjekt->SetSelected(false);
    form->UpdateDetailansichtButton();
    // This call goes by the selection alone, so an empty selection disables the button.
    EXPECT_FALSE(form->SpeedButton87->isEnabled());
    f->SetSelected(true);
    form->UpdateDetailansichtButton();
    EXPECT_TRUE(form->SpeedButton87->isEnabled());
    // A click on the empty drawing selects nothing; its redraw still offers the
    // button, since the project has faces.
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(form->SpeedButton87->isEnabled());
    // On while the detail view is on.
    SetDetailObjekt(f);
    Detail(true);
    // The selection is cleared again, but the button must stay usable, since it is also the way
    // out of the detail view.
    AktuellesProjekt->SetSelected(false);
    form->UpdateDetailansichtButton();
    EXPECT_TRUE(form->SpeedButton87->isEnabled());
}

TEST_F(Werkzeuge, TheMouseOverAButtonShowsItsPreviewOnlyInTheActiveWindow)
{
    Haus();
    TProjektAnsichtButton* button = NeueAnsicht(tbFrei, QStringLiteral("Maus"));
    // The enter event is built by hand and sent to the button, so the test does not depend on
    // where the real pointer is.
    auto betreten = [&] {
        QEnterEvent e(QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), button->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(button, &e);
    };
    QWidget anderes;
    anderes.show();
    QApplication::setActiveWindow(&anderes);
    betreten();
    // The window may not have been created yet or may just be hidden; both count as not shown.
    EXPECT_TRUE(!button->FVorschauFenster || !button->FVorschauFenster->isVisible());
    QApplication::setActiveWindow(form.get());
    if (QApplication::activeWindow() != form.get())
        GTEST_SKIP() << "the platform does not activate windows";
    betreten();
    ASSERT_TRUE(button->FVorschauFenster);
    EXPECT_TRUE(button->FVorschauFenster->isVisible());
    QEvent weg(QEvent::Leave);
    QApplication::sendEvent(button, &weg);
    EXPECT_FALSE(button->FVorschauFenster->isVisible());
}

TEST_F(Werkzeuge, UndoWhileAToolHoldsAPickedFaceTouchesNothingFreed)
{
    TDach* d = Haus();
    // The snapshot is taken with the house in the project, so undoing brings a house back and the
    // old objects are freed.
    form->SaveForUndo(QStringLiteral("Test"));
    ASSERT_GE(form->GetUndoIndex(), 0);
    TFlaeche* f = Dachflaeche(d);
    int gelesen = 0;
    // The field is also lent to the tool, so its saved value is one more place that must not bring
    // back a pointer into the old project.
    StarteFlaechenleser(gelesen, {form->Feld(&TMassen::TWerkzeugFelder::Arbeitsflaeche)});
    const QPoint m = Mitte(f);
    form->Image1MouseMove(0, m.x(), m.y());
    ASSERT_EQ(form->Werkzeug.Arbeitsflaeche, f);
    TPunkt* ecke = f->Punkt(0);
    form->FangKreis->SetPunkt(ecke, form->ZeichenRechteck(), ecke->ToScreen(form->ZeichenRechteck()));
    form->RestoreUndo();
    ASSERT_NE(AktuellesProjekt->Count(), 0) << "the snapshot's house is back";
    EXPECT_EQ(form->Werkzeug.Arbeitsflaeche, nullptr);
    EXPECT_EQ(form->FLetztesPickObjekt, nullptr);
    EXPECT_EQ(form->FangKreis->Punkt(), nullptr);
    // The same spot as before, where the restored house may well lie. The old tool has gone, so
    // neither the move nor the click may reach its handlers.
    form->Image1MouseMove(0, m.x(), m.y());
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, m);
    QTest::mousePress(form->Image1, Qt::RightButton, {}, m);
    QTest::mouseRelease(form->Image1, Qt::RightButton, {}, m);
    form->Image1Paint();
    QApplication::processEvents();
    // A right release would also run the tool's end, which counts. The 0 therefore covers clicks
    // and end alike.
    EXPECT_EQ(gelesen, 0);
}
