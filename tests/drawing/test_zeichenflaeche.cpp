// The drawing area of the main window: painting into the cached picture,
// the gestures, selection, the snap circle, zoom and pan.
#include "ZeichenTestSupport.h"

#include "app/MassenCursors.h"
#include "app/Zeichenflaeche.h"
#include "building/Dach.h"
#include "foundation/SysUtils.h"
#include "cad/Dachpunkt.h"
#include "cad/Kante.h"
#include "cad/cadtypes.h"
#include "foundation/globals.h"
#include "project/Bemassung.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"
#include "roofparts/Durchdringung.h"
#include "foundation/ui/SpeedButton.h"

#include <QApplication>
#include <QBitmap>
#include <QTimer>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <tuple>

using namespace massentest;

namespace {

// Drives the drawing widget with synthetic Qt mouse, key and wheel events and with direct calls of
// the form's handlers, then reads back what changed: zoom, pan and view angles, selection flags,
// log lines, the cached picture and its paint counter. A test typically builds the house with
// Haus() first and writes its mouse positions as pixels of an 800 x 600 area. View values such as
// ZoomFaktor, PanOffset, DrawFaktor and SichtAlpha are shared with the painting code, so a test
// sets those it depends on before the gesture. Hooks replace the dialogs and menus while a gesture
// runs and are set back to nullptr afterwards.
class Zeichenflaeche : public ZeichenFixture {
protected:
    // Counts occurrences, not lines: a text found twice in one log line counts twice.
    int Zeilen(const QString& text) const { return int(LogText().count(text)); }
    TZeichenflaeche* bild() { return form->Image1; }
    // Built by hand because QTest::mouseMove has no arguments for held buttons and modifiers.
    // sendEvent delivers at once, so the effect can be checked right after the call. The event's
    // own button is NoButton, since a move is not caused by a button; the held ones go into the
    // buttons field.
    void Bewegen(int buttons, Qt::KeyboardModifiers mods, QPoint p)
    {
        QMouseEvent e(QEvent::MouseMove, p, bild()->mapToGlobal(p), Qt::NoButton, Qt::MouseButtons(buttons), mods);
        QApplication::sendEvent(bild(), &e);
    }
    // Sends four events: press, a move to the midpoint, a move to the end, release. From (300,
    // 200) to (500, 350) the midpoint is (400, 275). Tests that count tool calls rely on this
    // number of events.
    void Ziehen(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint von, QPoint bis)
    {
        QTest::mousePress(bild(), button, mods, von);
        Bewegen(button, mods, (von + bis) / 2);
        Bewegen(button, mods, bis);
        QTest::mouseRelease(bild(), button, mods, bis);
    }
};

// Counts the selected descendants that art accepts, at any depth. The object itself is not
// counted, so callers check haus->Selected separately. A child that is unselected or refused by
// art is still descended into, and null children are skipped.
int Ausgewaehlt(TCADBase* obj, const std::function<bool(TCADBase*)>& art)
{
    int n = 0;
    for (int i = 0; i < obj->Count(); ++i)
        if (TCADBase* c = obj->Child(i)) {
            if (c->Selected && art(c))
                ++n;
            n += Ausgewaehlt(c, art);
        }
    return n;
}

// Walks the edges through TypKanten, apart from the object tree that Ausgewaehlt walks, so a check
// for "nothing selected" needs both. Selected adds as 0 or 1.
int KantenAusgewaehlt()
{
    int n = 0;
    AktuellesProjekt->TypKanten->ForEachKante([&](TKante& k) { n += k.Selected; });
    return n;
}

// Infos may hold empty entries, which are skipped. The points are counted below an entry; the
// entry itself does not count.
int PunkteAusgewaehlt()
{
    int n = 0;
    for (auto& info : AktuellesProjekt->TypPunkte->Infos)
        if (info)
            n += Ausgewaehlt(info.get(), [](TCADBase* c) { return dynamic_cast<TPunkt*>(c) != nullptr; });
    return n;
}

template <class T>
bool Ist(TCADBase* c)
{
    return dynamic_cast<T*>(c) != nullptr;
}

// Null and objects that are not faces give false before Typ is read.
bool IstFlaeche(TCADBase* c, TFlaechenTyp typ)
{
    auto* f = dynamic_cast<TFlaeche*>(c);
    return f && f->Typ == typ;
}

// The black pixels of a cursor picture (bitmap or mask).
QImage Schwarz(const QBitmap& b)
{
    // In RGB32 the pixels can be read as colours, whatever colour table the bitmap brought along.
    const QImage bild = b.toImage().convertToFormat(QImage::Format_RGB32);
    QImage s(bild.size(), QImage::Format_Mono);
    // Index 1 is black, the index FadenkreuzFigur uses for its lines, so the two pictures can be
    // compared directly.
    s.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            s.setPixel(x, y, qGray(bild.pixel(x, y)) < 128 ? 1 : 0);
    return s;
}

} // namespace

// --- painting ------------------------------------------------------------------

TEST_F(Zeichenflaeche, OneSizeLinePerChangedSizeAndNoneForTheSameSize)
{
    Haus();
    // Haus() may already have logged sizes, so the later checks count from here instead of from
    // zero.
    const int anfang = Zeilen(QStringLiteral("DIAG Flaeche"));
    EXPECT_GE(anfang, 1);
    EXPECT_EQ(Zeilen(QStringLiteral("-> 800x600 (DrawFaktor")), 1) << LogText().toStdString();
    // Three ways to paint again at an unchanged size; none may add a size line.
    form->Image1Paint();
    form->Redraw(nullptr, true);
    QApplication::processEvents();
    EXPECT_EQ(Zeilen(QStringLiteral("DIAG Flaeche")), anfang);
    bild()->setFixedSize(700, 500);
    // Lets pending layout and resize events arrive before the explicit paint, which has to see the
    // new size.
    QApplication::processEvents();
    form->Image1Paint();
    EXPECT_EQ(Zeilen(QStringLiteral("DIAG Flaeche")), anfang + 1);
    EXPECT_EQ(Zeilen(QStringLiteral("DIAG Flaeche 800x600 -> 700x500")), 1);
}

// ModellZeichnungen() counts how often the model was painted into the cache. Everything that
// merely follows the mouse has to be drawn over the cache, or moving the mouse would cost a full
// model painting per event.
TEST_F(Zeichenflaeche, HoverAndOverlaysNeverPaintTheModelAgain)
{
    Haus();
    const int zeichnungen = bild()->ModellZeichnungen();
    EXPECT_TRUE(bild()->CacheGueltig());
    // Moves with no button held, straight across the house.
    for (int x = 100; x < 700; x += 50)
        Bewegen(0, Qt::NoModifier, QPoint(x, 300));
    // repaint() paints immediately, while update() would leave the painting to the event loop and
    // the counter could be read too early.
    bild()->repaint();
    EXPECT_EQ(bild()->ModellZeichnungen(), zeichnungen);
    // The counter-check: a requested redraw does raise the counter, by exactly one.
    form->Redraw(nullptr, false);
    bild()->repaint();
    EXPECT_EQ(bild()->ModellZeichnungen(), zeichnungen + 1);

    // The rubber band and the zoom rectangle follow the mouse over the cached picture.
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        // Without a modifier the press starts the rubber band, with Shift the zoom rectangle.
        QTest::mousePress(bild(), Qt::LeftButton, mods, QPoint(5, 5));
        bild()->repaint(); // the press redraws once
        const int gedrueckt = bild()->ModellZeichnungen();
        for (int x = 100; x < 700; x += 100) {
            Bewegen(Qt::LeftButton, mods, QPoint(x, 400));
            bild()->repaint();
        }
        EXPECT_EQ(bild()->ModellZeichnungen(), gedrueckt) << int(mods);
        // The grab contains the overlay, the cache does not. The cache is converted to the grab's
        // format first, because images of different formats compare as unequal anyway and the
        // check would prove nothing.
        const QImage b = bild()->grab().toImage();
        EXPECT_NE(b, bild()->Cache().convertToFormat(b.format())) << "the band is shown";
        // Shrinks the rectangle to 1 x 1 before the release, so the Shift round does not zoom and
        // the other round does not select.
        Bewegen(Qt::LeftButton, mods, QPoint(6, 6)); // too small to show, selects nothing
        QTest::mouseRelease(bild(), Qt::LeftButton, mods, QPoint(6, 6));
    }
}

TEST_F(Zeichenflaeche, APaintWhileLoadingDrawsNothingAndDoesNotFit)
{
    Haus();
    // Zero stands for "no scale yet": a normal paint then fits the drawing and sets the factor, as
    // the last lines of this test show.
    DrawFaktor = 0;
    form->ProjektWirdGeladen = true;
    const int zeichnungen = bild()->ModellZeichnungen();
    form->Image1Paint();
    EXPECT_EQ(DrawFaktor, 0);
    EXPECT_EQ(bild()->ModellZeichnungen(), zeichnungen);
    // A pixel in the middle of the area; it stays white as long as loading is flagged.
    EXPECT_EQ(bild()->grab().toImage().pixelColor(400, 300), QColor(Qt::white));
    // The same call with the flag cleared fits the drawing, so it was the flag that held the paint
    // back and not a lack of anything to draw.
    form->ProjektWirdGeladen = false;
    form->Image1Paint();
    EXPECT_GT(DrawFaktor, 0);
}

TEST_F(Zeichenflaeche, TheDrawingShowsTheHouse)
{
    Haus();
    const QImage b = bild()->grab().toImage();
    // Looks at every second pixel in both directions, 400 x 300 = 120000 samples for an 800 x 600
    // picture. More than 100 dark ones are enough to tell a drawing from an empty area without
    // fixing its exact look.
    int dunkel = 0;
    for (int y = 0; y < b.height(); y += 2)
        for (int x = 0; x < b.width(); x += 2)
            if (qGray(b.pixel(x, y)) < 160)
                ++dunkel;
    EXPECT_GT(dunkel, 100);
    // Saves the picture for viewing when the environment variable names a target file; it does not
    // affect the result.
    if (const char* ziel = std::getenv("HUBRIN_ZEICHNUNG_PNG"))
        b.save(QString::fromLocal8Bit(ziel));
}

TEST_F(Zeichenflaeche, RebuildKeepsTheModifiedFlagAndANestedRedrawDoesNothing)
{
    Haus();
    // Both starting states are needed: a rebuild that always cleared the flag, or always set it,
    // would pass one of them.
    for (bool geaendert : {false, true}) {
        AktuellesProjekt->ResetModified();
        if (geaendert)
            AktuellesProjekt->SetModified(true);
        form->NeuZeichnenClick();
        EXPECT_EQ(AktuellesProjekt->IsModified(), geaendert);
    }
    form->Image1Paint();
    const double faktor = DrawFaktor;
    // Zero serves as a marker here: a redraw that really runs would fit the drawing and replace
    // it.
    DrawFaktor = 0;
    // Pretends that a redraw is already running, as if Redraw were called from inside itself.
    form->FZeichnenAktiv = true;
    form->Redraw(nullptr, true);
    EXPECT_EQ(DrawFaktor, 0);
    // The skipped call must not drop the cache either, or the next paint would build the model
    // picture after all.
    EXPECT_TRUE(bild()->CacheGueltig());
    form->FZeichnenAktiv = false;
    // With the flag cleared the same call runs and arrives at the old factor again, since model
    // and area are unchanged.
    form->Redraw(nullptr, true);
    EXPECT_DOUBLE_EQ(DrawFaktor, faktor);
}

// --- gestures ------------------------------------------------------------------

TEST_F(Zeichenflaeche, ShiftDragZoomsToARectangleWhileAToolIsInstalled)
{
    Haus();
    int toolAufrufe = 0;
    // The three callbacks stand for an installed tool. They share one counter, so any event that
    // reaches the tool shows up.
    form->FMouseDownProc = [&](int, int, int, int) { ++toolAufrufe; };
    form->FMouseMoveProc = [&](int, int, int) { ++toolAufrufe; };
    form->FMouseUpProc = [&](int, int, int, int) { ++toolAufrufe; };
    Ziehen(Qt::LeftButton, Qt::ShiftModifier, QPoint(300, 200), QPoint(500, 350));
    EXPECT_EQ(toolAufrufe, 0);
    // The rectangle is 200 x 150 and has the area's 4:3 shape, so 600 / 150 gives 4 as well and no
    // side needs widening.
    EXPECT_DOUBLE_EQ(ZoomFaktor, 4.0); // 800 / 200
    EXPECT_TRUE(form->HorzScroll->isVisible());
    // The same drag without Shift goes to the tool.
    Ziehen(Qt::LeftButton, Qt::NoModifier, QPoint(300, 200), QPoint(500, 350));
    // One press, two moves and one release from Ziehen.
    EXPECT_EQ(toolAufrufe, 4);
}

TEST_F(Zeichenflaeche, MiddleDragPansWithAnyModifier)
{
    Haus();
    ZoomFaktor = 2;
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::AltModifier),
                                       Qt::ControlModifier | Qt::ShiftModifier}) {
        // Set anew in each round, because the previous round moved it. At zoom 2 this is the
        // middle of the enlarged 1600 x 1200 picture.
        PanOffset = {800, 600};
        QTest::mousePress(bild(), Qt::MiddleButton, mods, QPoint(400, 300));
        // Darstellung is 2 while a pan or rotation runs and returns to 0 with the release.
        EXPECT_EQ(form->Darstellung, 2);
        // The move carries no modifiers even where the press did: the kind of gesture is settled
        // at the press.
        Bewegen(Qt::MiddleButton, Qt::NoModifier, QPoint(360, 280));
        QTest::mouseRelease(bild(), Qt::MiddleButton, mods, QPoint(360, 280));
        // The mouse went by (-40, -20) and the offset grows by (40, 20), so the drawing follows
        // the mouse: 800 + 40 = 840, 600 + 20 = 620.
        EXPECT_EQ(PanOffset, QPoint(840, 620));
        EXPECT_EQ(form->Darstellung, 0);
    }
    // Ctrl + Alt + left pans too.
    PanOffset = {800, 600};
    Ziehen(Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(400, 300), QPoint(410, 290));
    // Right by 10 and up by 10: 800 - 10 = 790 and 600 + 10 = 610.
    EXPECT_EQ(PanOffset, QPoint(790, 610));
}

TEST_F(Zeichenflaeche, RotatingKeepsAlphaBetweenMinus180And0)
{
    Haus();
    SichtAlpha = -90;
    // One pixel turns by one degree. Down by 260 would give -90 + 260 = 170, which is cut to 0;
    // right by 30 turns gamma to 30.
    Ziehen(Qt::LeftButton, Qt::ControlModifier, QPoint(400, 300), QPoint(430, 560));
    EXPECT_EQ(SichtAlpha, 0);
    EXPECT_EQ(SichtGamma, 30);
    // Up by 580 from alpha 0 would give -580 and is cut to -180. The drag is vertical, so gamma is
    // not touched.
    Ziehen(Qt::LeftButton, Qt::ControlModifier, QPoint(400, 590), QPoint(400, 10));
    EXPECT_EQ(SichtAlpha, -180);
}

TEST_F(Zeichenflaeche, ATinyRubberBandSelectsNothing)
{
    Haus();
    Ziehen(Qt::LeftButton, Qt::NoModifier, QPoint(5, 5), QPoint(6, 6));
    EXPECT_EQ(Ausgewaehlt(AktuellesProjekt, [](TCADBase*) { return true; }), 0);
    // The press on a face selects it; a band of at most 1 x 1 leaves that
    // selection, 2 x 2 is a band and selects what lies inside: nothing.
    const struct {
        QPoint weg;
        int flaechen;
    } faelle[] = {{{0, 0}, 1}, {{1, 1}, 1}, {{1, -1}, 1}, {{2, 2}, 0}};
    const QPoint flaeche(400, 440); // inside the south roof face
    // Ziehen's press selects the face anew in each round, so a round does not depend on what the
    // previous one left selected.
    for (const auto& f : faelle) {
        Ziehen(Qt::LeftButton, Qt::NoModifier, flaeche, flaeche + f.weg);
        EXPECT_EQ(Ausgewaehlt(AktuellesProjekt, Ist<TFlaeche>), f.flaechen) << f.weg.x() << "," << f.weg.y();
        EXPECT_EQ(KantenAusgewaehlt() + PunkteAusgewaehlt(), 0);
    }
    // A real band around everything selects faces, edges and the building.
    Ziehen(Qt::LeftButton, Qt::NoModifier, QPoint(1, 1), QPoint(799, 599));
    EXPECT_GT(Ausgewaehlt(AktuellesProjekt, Ist<TFlaeche>), 0);
    EXPECT_GT(KantenAusgewaehlt(), 0);
}

TEST_F(Zeichenflaeche, HeldLettersFilterTheRubberBand)
{
    TDach* haus = Haus();
    // One row per set of held letters. The flags say whether anything of a kind gets selected, not
    // how many.
    struct Fall {
        const char* name;
        std::vector<Qt::Key> tasten;
        bool kanten, dach, waende, gebaeude, punkte; // something of the kind selected
    };
    // F covers roof and wall faces together, D and W one of the two. Several letters add up: K+D
    // gives edges and roof faces. With no letter held, all five kinds are selected.
    const Fall faelle[] = {
        {"none", {}, true, true, true, true, true},
        {"K", {Qt::Key_K}, true, false, false, false, false},
        {"G", {Qt::Key_G}, false, false, false, true, false},
        {"P", {Qt::Key_P}, false, false, false, false, true},
        {"F", {Qt::Key_F}, false, true, true, false, false},
        {"D", {Qt::Key_D}, false, true, false, false, false},
        {"W", {Qt::Key_W}, false, false, true, false, false},
        {"K+D", {Qt::Key_K, Qt::Key_D}, true, true, false, false, false},
    };
    for (const Fall& f : faelle) {
        // The keys go down before the drag and stay down until after its release, so the widget
        // sees them as held throughout the band.
        for (Qt::Key t : f.tasten)
            QTest::keyPress(bild(), t);
        Ziehen(Qt::LeftButton, Qt::NoModifier, QPoint(1, 1), QPoint(799, 599));
        for (Qt::Key t : f.tasten)
            QTest::keyRelease(bild(), t);
        // Both sides are compared as truth values, so a row also fails when something is selected
        // that its letter should have kept out.
        EXPECT_EQ(KantenAusgewaehlt() > 0, f.kanten) << f.name;
        EXPECT_EQ(Ausgewaehlt(haus, [](TCADBase* c) { return IstFlaeche(c, ftDach); }) > 0, f.dach) << f.name;
        EXPECT_EQ(Ausgewaehlt(haus, [](TCADBase* c) { return IstFlaeche(c, ftWand); }) > 0, f.waende) << f.name;
        EXPECT_EQ(haus->Selected, f.gebaeude) << f.name;
        EXPECT_EQ(PunkteAusgewaehlt() > 0, f.punkte) << f.name;
        // Nothing beside the faces, nor below an unselected face (its corners)
        // unless edges are selected: the tree then marks their faces' corners.
        int sonst = 0;
        // Looks for selections the table does not cover. A child that is not a face counts with
        // itself and everything below it; an unselected face counts with what lies below it,
        // unless edges are part of the row.
        for (int i = 0; i < haus->Count(); ++i)
            if (TCADBase* c = haus->Child(i)) {
                const bool flaeche = dynamic_cast<TFlaeche*>(c) != nullptr;
                if (!flaeche)
                    sonst += Ausgewaehlt(c, [](TCADBase*) { return true; }) + (c->Selected ? 1 : 0);
                else if (!c->Selected && !f.kanten)
                    sonst += Ausgewaehlt(c, [](TCADBase*) { return true; });
            }
        EXPECT_EQ(sonst, 0) << f.name;
        // K is used in two of the rows and must be gone from the held keys after its release, or
        // it would filter the next row as well.
        EXPECT_FALSE(bild()->TasteGehalten(Qt::Key_K));
    }

    // G with a band over half the house selects no building.
    QTest::keyPress(bild(), Qt::Key_G);
    // The band ends at x = 400, the middle of the area, so part of the building stays outside. A
    // building has to lie inside the band completely.
    Ziehen(Qt::LeftButton, Qt::NoModifier, QPoint(1, 1), QPoint(400, 599));
    QTest::keyRelease(bild(), Qt::Key_G);
    EXPECT_FALSE(haus->Selected);
}

TEST_F(Zeichenflaeche, OnAFixedViewPageTheBandSelectsOnlyItsDimensionLinesAndTexts)
{
    TDach* haus = Haus();
    auto* ansicht = new TProjektAnsicht(paAnsichtVorn);
    AktuellesProjekt->Ansichten->Add(ansicht);
    AktuellesProjekt->SetAktiveAnsicht(ansicht);
    // Both ends lie at y = -1, in front of the house, and differ in x alone. In the front view the
    // line therefore runs horizontally from x = 0 to x = 10.
    TPunkt a(0, -1, 0, true), b(10, -1, 0, true);
    auto* linie = new TMassLinie(&a, &b);
    ansicht->Bemassungen->Add(linie);
    auto* text = new TCADText();
    text->SetPosition({5, -1, 5});
    ansicht->Texte->Add(text);
    // Painting with the new active page sets up its view, which the screen positions of the bands
    // depend on.
    form->Image1Paint();
    // In the second row the band stops at x = 400 and takes in one end of the line. A dimension
    // line needs both ends inside, while the text is still caught.
    const struct {
        const char* name;
        QPoint von, bis;
        bool linie, text;
    } faelle[] = {
        {"everything", {1, 1}, {799, 599}, true, true},
        {"one end of the line outside", {1, 1}, {400, 599}, false, true},
        {"nothing", {1, 1}, {20, 20}, false, false},
    };
    for (const auto& f : faelle) {
        Ziehen(Qt::LeftButton, Qt::NoModifier, f.von, f.bis);
        EXPECT_EQ(linie->Selected, f.linie) << f.name;
        EXPECT_EQ(text->Selected, f.text) << f.name;
        // Stays 0 even where the line is selected: what lies on a view page is not reached through
        // the project's own children.
        EXPECT_EQ(Ausgewaehlt(AktuellesProjekt, [](TCADBase*) { return true; }), 0) << f.name;
        EXPECT_EQ(KantenAusgewaehlt() + PunkteAusgewaehlt(), 0) << f.name;
        EXPECT_FALSE(haus->Selected);
    }
}

TEST_F(Zeichenflaeche, TheHeldLettersAreForgottenWhenTheDrawingLosesTheFocus)
{
    Haus();
    QTest::keyPress(bild(), Qt::Key_K);
    ASSERT_TRUE(bild()->TasteGehalten(Qt::Key_K));
    // An auto-repeated release is no release.
    QKeyEvent wiederholt(QEvent::KeyRelease, Qt::Key_K, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(bild(), &wiederholt);
    EXPECT_TRUE(bild()->TasteGehalten(Qt::Key_K));
    // Once the focus is elsewhere the real key release goes to another widget. Without forgetting
    // the letters here, K would go on filtering all later bands.
    QFocusEvent weg(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(bild(), &weg);
    EXPECT_FALSE(bild()->TasteGehalten(Qt::Key_K));
    // The next band selects everything again, the building too.
    Ziehen(Qt::LeftButton, Qt::NoModifier, QPoint(1, 1), QPoint(799, 599));
    // With K still counted as held, the band would select edges and no faces.
    EXPECT_GT(Ausgewaehlt(AktuellesProjekt, Ist<TFlaeche>), 0);
}

TEST(Maustasten, OurButtonNumbersAndShiftBits)
{
    EXPECT_EQ(MausTasteVon(Qt::LeftButton), mbLeft);
    EXPECT_EQ(MausTasteVon(Qt::RightButton), mbRight);
    EXPECT_EQ(MausTasteVon(Qt::MiddleButton), mbMiddle);
    // Pins the numeric values, not just the names, for code that passes the buttons on as plain
    // int.
    EXPECT_EQ(std::tuple(mbLeft, mbRight, mbMiddle), std::tuple(0, 1, 2));
    // The bits are distinct powers of two and are joined by OR: Ctrl + Alt + left gives 4 | 2 | 8
    // = 14, Shift + left + middle gives 1 | 8 | 32 = 41. Meta and the keypad modifier add nothing.
    const struct {
        Qt::KeyboardModifiers tasten;
        Qt::MouseButtons knoepfe;
        int shift;
    } faelle[] = {
        {Qt::NoModifier, Qt::NoButton, 0},
        {Qt::ShiftModifier, Qt::NoButton, 1},
        {Qt::AltModifier, Qt::NoButton, 2},
        {Qt::ControlModifier, Qt::NoButton, 4},
        {Qt::NoModifier, Qt::LeftButton, 8},
        {Qt::NoModifier, Qt::RightButton, 16},
        {Qt::NoModifier, Qt::MiddleButton, 32},
        {Qt::ControlModifier | Qt::AltModifier, Qt::LeftButton, ssCtrl | ssAlt | ssLeft},
        {Qt::ShiftModifier | Qt::MetaModifier | Qt::KeypadModifier, Qt::LeftButton | Qt::MiddleButton, 1 | 8 | 32},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ShiftStateVon(f.tasten, f.knoepfe), f.shift) << f.shift;
}

TEST_F(Zeichenflaeche, ARightClickOnAPointOpensItsEditorAndMovesTheCoincidentOnes)
{
    TDach* haus = Haus();
    // The upper right eaves corner, shared by two roof faces.
    const auto flaechen = dachtest::Dachflaechen(*haus);
    ASSERT_FALSE(flaechen.empty());
    // Several points lie at this position and the last one found is kept. Any of them will do,
    // since they share one place on the screen.
    TPunkt* ecke = nullptr;
    for (TFlaeche* f : flaechen)
        for (int i = 0; i < f->Count(); ++i)
            if (TPunkt* p = f->Punkt(i); p && p->IsAt({10.5, 8.5, 3}))
                ecke = p;
    ASSERT_NE(ecke, nullptr);
    const QPoint s = ecke->ToScreen(form->ZeichenRechteck());
    // Counts the corner points of all roof faces that lie at the given position, so a point shared
    // by two faces counts twice.
    auto anzahl = [&](const RPunkt& wo) {
        int n = 0;
        for (TFlaeche* f : flaechen)
            for (int i = 0; i < f->Count(); ++i)
                if (TPunkt* p = f->Punkt(i))
                    n += p->IsAt(wo);
        return n;
    };
    const int geteilt = anzahl({10.5, 8.5, 3});
    // With a single point there the test could not show that coincident points move together.
    ASSERT_GE(geteilt, 2);

    struct Fall {
        const char* name;
        const char* x; // nullptr: the value is left as it is
        bool ok, verschoben;
    };
    // Only a real move takes an undo step and rebuilds (the box then reaches x = 11).
    const Fall faelle[] = {
        {"cancelled", "11", false, false},
        {"unchanged", nullptr, true, false},
        {"moved", "11", true, true},
    };
    // "moved" has to come last: it takes the corner away from (10.5, 8.5, 3), where the other two
    // cases expect it.
    for (const Fall& f : faelle) {
        QStringList undo;
        // Runs at the moment the undo step is taken. Finding all points still at the old place
        // proves that the step comes before the move.
        SaveForUndoHook = [&](const QString& caption) {
            undo << caption;
            // The step keeps the project before the move.
            EXPECT_EQ(anzahl({10.5, 8.5, 3}), geteilt);
        };
        int editor = 0;
        // Replaces the coordinate dialog. The three strings go in with the current values and come
        // back edited; the result says whether the user confirmed. "cancelled" changes x and still
        // returns false, so the edited value must be ignored.
        KoordinatenDialogHook = [&](int, int, QString& x, QString&, QString&) {
            ++editor;
            if (f.x)
                x = QString::fromLatin1(f.x);
            return f.ok;
        };
        const QPoint downVorher = form->FMausDownPos;
        QTest::mouseClick(bild(), Qt::RightButton, Qt::NoModifier, s);
        // Both lambdas refer to locals of this loop round and must not be called once the round is
        // over.
        SaveForUndoHook = nullptr;
        KoordinatenDialogHook = nullptr;
        EXPECT_EQ(editor, 1) << f.name;
        // A right click must not overwrite the position remembered for drags.
        EXPECT_EQ(form->FMausDownPos, downVorher) << f.name;
        EXPECT_EQ(undo, f.verschoben ? QStringList{QStringLiteral("Punkt verschieben")} : QStringList()) << f.name;
        EXPECT_EQ(anzahl({10.5, 8.5, 3}), f.verschoben ? 0 : geteilt) << f.name;
        // After the move the same number of points stands at the new place: all coincident ones
        // came along and none was left behind.
        EXPECT_EQ(anzahl({11, 8.5, 3}), f.verschoben ? geteilt : 0) << f.name;
        EXPECT_DOUBLE_EQ(SichtMax.X, f.verschoben ? 11 : 10.5) << f.name;
    }
}

// --- snap circle and crosshair ---------------------------------------------------

TEST_F(Zeichenflaeche, TheSnapCircleGrowsWithinItsTimeAndLeavesNothingBehind)
{
    Haus();
    UserSettings.poFangbereich = 2;
    qint64 jetzt = 1000;
    TFangKreis& kreis = *form->FangKreis;
    // The circle reads its time from this function. With a clock set by hand and Timer() called
    // directly, the radii do not depend on how fast the test runs.
    kreis.Uhr = [&] { return jetzt; };
    const QImage vorher = bild()->grab().toImage();
    TPunkt punkt(0, 0, 3, true);
    kreis.SetPunkt(&punkt, form->ZeichenRechteck(), QPoint());
    EXPECT_TRUE(kreis.Laeuft());
    ASSERT_NE(kreis.findChild<QTimer*>(), nullptr);
    EXPECT_EQ(kreis.findChild<QTimer*>()->interval(), 15);
    // The radius grows evenly from 4 to 16 within 350 ms: at 175 ms it is 4 + 12 * 175 / 350 = 10,
    // at 349 ms 15.97, rounded to 16.
    const struct {
        qint64 ms;
        int radius;
    } schritte[] = {{0, 4}, {175, 10}, {349, 16}};
    for (const auto& s : schritte) {
        jetzt = 1000 + s.ms;
        kreis.Timer();
        EXPECT_EQ(kreis.Radius(), s.radius) << s.ms;
        EXPECT_TRUE(kreis.Gezeichnet());
    }
    EXPECT_NE(bild()->grab().toImage(), vorher);
    const int zeichnungen = bild()->ModellZeichnungen();
    // Exactly 350 ms after the start the time is up: the circle stops and removes itself.
    jetzt = 1350;
    kreis.Timer();
    EXPECT_FALSE(kreis.Laeuft());
    EXPECT_FALSE(kreis.Gezeichnet());
    // Pixel for pixel the picture from before the circle, and the unchanged paint counter below
    // shows that no model painting was needed to get it back.
    EXPECT_EQ(bild()->grab().toImage(), vorher);
    EXPECT_EQ(bild()->ModellZeichnungen(), zeichnungen);
    // The same point again changes nothing.
    kreis.SetPunkt(&punkt, form->ZeichenRechteck(), QPoint());
    EXPECT_FALSE(kreis.Laeuft());
}

TEST(Fadenkreuz, TheSquareFollowsThePickRadiusClampedTo15)
{
    // Values above 15 are cut to 15 and negative ones to 0, where no square is drawn and the plain
    // cross is left.
    const struct {
        int fangbereich, halb;
    } faelle[] = {{0, 0}, {5, 5}, {20, 15}, {-3, 0}};
    for (const auto& f : faelle) {
        const QImage b = FadenkreuzFigur(f.fangbereich);
        ASSERT_EQ(b.size(), QSize(32, 32));
        for (int i = 0; i < 32; ++i) {
            // Row 15 and column 15 are black over the full 32 pixels, whatever the radius.
            EXPECT_EQ(b.pixelIndex(i, 15), 1);
            EXPECT_EQ(b.pixelIndex(15, i), 1);
        }
        const int a = f.halb;
        // The square reaches from 15 - a to 15 + a: for a = 5 its corners are at 10 and 20, for a
        // = 15 at 0 and 30.
        EXPECT_EQ(b.pixelIndex(15 - a, 15 - a), 1) << f.fangbereich;
        EXPECT_EQ(b.pixelIndex(15 + a, 15 + a), 1) << f.fangbereich;
        if (a < 15) {
            EXPECT_EQ(b.pixelIndex(16 + a, 16 + a), 0) << f.fangbereich;
        }
        // For a = 1 the pixel (14, 14) is itself a corner of the square, so the inside can be
        // checked from 2 on.
        if (a > 1) {
            EXPECT_EQ(b.pixelIndex(14, 14), 0) << f.fangbereich; // inside the square
        }
        int schwarz = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                schwarz += b.pixelIndex(x, y);
        // The cross has 32 + 32 - 1 = 63 pixels. The outline of the square has 8a, four of which
        // lie on the cross: for a = 5 that makes 63 + 36 = 99, for a = 15 it makes 63 + 116 = 179.
        EXPECT_EQ(schwarz, 63 + (a == 0 ? 0 : 8 * a - 4)) << f.fangbereich;
    }
}

TEST_F(Zeichenflaeche, TheCrosshairIsTheIdleCursorAlsoAfterAClick)
{
    Haus();
    for (int fangbereich : {0, 5, 20}) {
        UserSettings.poFangbereich = fangbereich;
        // The cursor is a finished picture and has to be built again after the pick radius
        // changes.
        form->CreateFadenkreuzCursor();
        const QImage figur = FadenkreuzFigur(fangbereich);
        const QCursor c = ScreenCursor(1);
        EXPECT_EQ(c.hotSpot(), QPoint(16, 16)) << fangbereich;
        // Black where the figure is (set in both), transparent elsewhere (clear in both).
        EXPECT_EQ(Schwarz(c.bitmap()), figur) << fangbereich;
        EXPECT_EQ(Schwarz(c.mask()), figur) << fangbereich;
        // A click ends with the idle tool's cursor: the same crosshair.
        QTest::mouseClick(bild(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(Schwarz(bild()->cursor().bitmap()), figur) << fangbereich;
    }
}

// --- zoom -----------------------------------------------------------------------

TEST_F(Zeichenflaeche, WheelZoomKeepsThePointUnderTheMouse)
{
    Haus();
    ZoomFaktor = 1;
    form->FormMouseWheelUp(QPoint(400, 300));
    EXPECT_DOUBLE_EQ(ZoomFaktor, 1.1);
    // The mouse is in the middle of the area, and the offset is that point's place in the enlarged
    // picture: 400 * 1.1 = 440 and 300 * 1.1 = 330.
    EXPECT_EQ(PanOffset, QPoint(440, 330));

    // The second step checks a point away from the middle by way of the model: the point that was
    // under the mouse must still be there.
    TPunkt p(2, 1, 3, true);
    const QRect r = form->ZeichenRechteck();
    const QPoint maus = p.ToScreen(r);
    form->FormMouseWheelUp(maus);
    // Screen positions and offset are whole pixels, so rounding may shift the point by one.
    EXPECT_NEAR(p.ToScreen(r).x(), maus.x(), 1);
    EXPECT_NEAR(p.ToScreen(r).y(), maus.y(), 1);
    EXPECT_GE(Zeilen(QStringLiteral("DIAG Mausrad hoch ZoomFaktor")), 2);

    ZoomFaktor = 1.05;
    form->FormMouseWheelDown(QPoint(400, 300));
    // A step down from 1.05 would fall below 1 and stops there.
    EXPECT_DOUBLE_EQ(ZoomFaktor, 1);
    ZoomFaktor = 950;
    PanOffset = {1, 2};
    // At 950 a further step up is refused as a whole. If the offset moved without the zoom, the
    // drawing would jump.
    form->FormMouseWheelUp(QPoint(10, 10));
    EXPECT_EQ(ZoomFaktor, 950);
    EXPECT_EQ(PanOffset, QPoint(1, 2));
    // Through the widget's wheel event.
    ZoomFaktor = 1;
    // An angle delta of 120 is one notch of an ordinary wheel, so this equals one call of
    // FormMouseWheelUp.
    QWheelEvent rad(QPointF(400, 300), bild()->mapToGlobal(QPointF(400, 300)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bild(), &rad);
    EXPECT_DOUBLE_EQ(ZoomFaktor, 1.1);
}

TEST_F(Zeichenflaeche, WheelWithoutAScaleIsSkippedWithALine)
{
    Haus();
    // Without a scale the point under the mouse cannot be worked out, so the step is left out and
    // leaves a log line instead of a wrong offset.
    DrawFaktor = 0;
    form->FormMouseWheelUp(QPoint(400, 300));
    EXPECT_EQ(ZoomFaktor, 1);
    EXPECT_EQ(Zeilen(QStringLiteral("DIAG Mausrad hoch uebergangen (DrawFaktor 0")), 1) << LogText().toStdString();
}

TEST_F(Zeichenflaeche, ZoomRectangleAndTheZoomMenuItems)
{
    Haus();
    // 3 x 3 is widened to 5 x 5, then to the area's aspect: 6 x 5.
    form->ZoomRechteck = QRect(100, 100, 3, 3);
    form->MouseProcZoomRechteckUp(mbLeft, 0, 0, 0);
    // A height of 5 at 4:3 asks for a width of 6.67, cut to 6. The zoom is taken from the width:
    // 800 / 6 = 133.3.
    EXPECT_NEAR(ZoomFaktor, 800.0 / 6, 1e-9);
    EXPECT_EQ(Zeilen(QStringLiteral("Rechteck 6x5)")), 1) << LogText().toStdString();

    form->OhneZoom1Click();
    EXPECT_EQ(ZoomFaktor, 1);
    EXPECT_EQ(PanOffset, QPoint(0, 0));
    form->MehrZoom1Click();
    // One menu step cuts 10 pixels off the visible width, a factor of about 1.0127. The middle
    // goes along: 400 becomes 405 and 300 becomes 304.
    EXPECT_DOUBLE_EQ(ZoomFaktor, 800.0 / 790);
    EXPECT_EQ(PanOffset, QPoint(int(std::nearbyint(400 * 800.0 / 790)), int(std::nearbyint(300 * 800.0 / 790))));
    EXPECT_TRUE(form->HorzScroll->isVisible());

    ZoomFaktor = 1.01;
    // A step out subtracts 0.02, and 1.01 - 0.02 = 0.99 is accepted. From below 1 the next step
    // goes to exactly 1, which also hides the scroll bar.
    form->WenigerZoom1Click();
    EXPECT_DOUBLE_EQ(ZoomFaktor, 0.99);
    form->WenigerZoom1Click();
    EXPECT_EQ(ZoomFaktor, 1);
    EXPECT_FALSE(form->HorzScroll->isVisible());
}

TEST_F(Zeichenflaeche, AViewPageTakesTheZoomAndThePan)
{
    Haus();
    auto* ansicht = new TProjektAnsicht(paStandard);
    AktuellesProjekt->Ansichten->Add(ansicht);
    AktuellesProjekt->SetAktiveAnsicht(ansicht);
    // From this paint on the page is the one shown, and zoom and pan are written to it as well as
    // to the shared values.
    form->Image1Paint();
    form->MehrZoom1Click();
    EXPECT_DOUBLE_EQ(ansicht->Zoom, 800.0 / 790);
    EXPECT_EQ(ansicht->Offset, PanOffset);
    const QPoint vorher = ansicht->Offset;
    Ziehen(Qt::MiddleButton, Qt::NoModifier, QPoint(400, 300), QPoint(380, 310));
    // The mouse goes left by 20 and down by 10, the offset by the opposite.
    EXPECT_EQ(ansicht->Offset, vorher + QPoint(20, -10));
    form->HorzScrollScroll(50);
    // The scroll value counts from half the width: 400 + 50 = 450. The vertical part stays as the
    // drag left it.
    EXPECT_EQ(ansicht->Offset, QPoint(450, vorher.y() - 10));
    // The view paints with what it took.
    form->Image1Paint();
    EXPECT_DOUBLE_EQ(ZoomFaktor, 800.0 / 790);
    EXPECT_EQ(PanOffset, QPoint(450, vorher.y() - 10));
    form->OhneZoom1Click();
    EXPECT_EQ(ansicht->Zoom, 1);
    EXPECT_EQ(ansicht->Offset, QPoint(0, 0));
    // The wheel and "Weniger Zoom" as well: the next paint keeps their zoom.
    form->FormMouseWheelUp(QPoint(400, 300));
    form->FormMouseWheelUp(QPoint(400, 300));
    EXPECT_DOUBLE_EQ(ansicht->Zoom, ZoomFaktor);
    EXPECT_EQ(ansicht->Offset, PanOffset);
    const double rad = ZoomFaktor;
    form->WenigerZoom1Click();
    // This paint takes its zoom from the page. Had the menu item not written it there, the old
    // value would come back.
    form->Image1Paint();
    EXPECT_DOUBLE_EQ(ZoomFaktor, rad - 0.02);
    EXPECT_DOUBLE_EQ(ansicht->Zoom, rad - 0.02);
}

TEST_F(Zeichenflaeche, DirectionsAndRotatingLeaveTheActiveViewPageFirst)
{
    Haus();
    // befehl is the command under test, winkel the expected alpha, beta and gamma afterwards.
    struct Fall {
        const char* name;
        TProjektAnsichtsTyp typ;
        std::function<void()> befehl;
        std::tuple<int, int, int> winkel;
    };
    // All rows start from the angles (0, -90, 0). In the last one the drag goes right by 20 and up
    // by 20, which gives gamma 20 and alpha -20.
    const Fall faelle[] = {
        {"von links on a free view", paStandard, [&] { form->vonlinks1Click(); }, {-90, -90, 90}},
        {"Draufsicht on a top view", paDraufsicht, [&] { form->Draufsicht1Click(); }, {0, -90, 0}},
        {"von vorn on a top view", paDraufsicht, [&] { form->vonvorne2Click(); }, {-90, -90, 0}},
        {"turning on a top view", paDraufsicht,
         [&] { Ziehen(Qt::LeftButton, Qt::ControlModifier, QPoint(400, 300), QPoint(420, 280)); }, {-20, -90, 20}},
    };
    for (const Fall& f : faelle) {
        SichtAlpha = 0;
        SichtBeta = -90;
        SichtGamma = 0;
        auto* ansicht = new TProjektAnsicht(f.typ);
        AktuellesProjekt->Ansichten->Add(ansicht);
        AktuellesProjekt->SetAktiveAnsicht(ansicht);
        // Painted once with the page active, so its direction is in force before the command runs.
        form->Image1Paint();
        f.befehl();
        EXPECT_EQ(AktuellesProjekt->GetAktiveAnsicht(), nullptr) << f.name;
        EXPECT_EQ(std::tuple(SichtAlpha, SichtBeta, SichtGamma), f.winkel) << f.name;
        // A page that was still active would put its own direction back in this paint, and the
        // command would have no visible effect.
        form->Image1Paint();
        EXPECT_EQ(std::tuple(SichtAlpha, SichtBeta, SichtGamma), f.winkel) << f.name << ": the drawing shows it";
    }
}

TEST_F(Zeichenflaeche, TheGesturesShowTheirViewToolsButtonWhileTheyRun)
{
    Haus();
    // Ctrl + left is the rotate gesture and belongs to SpeedButton21; Shift + left is the zoom
    // rectangle and belongs to SpeedButton25.
    QTest::mousePress(bild(), Qt::LeftButton, Qt::ControlModifier, QPoint(400, 300));
    EXPECT_TRUE(form->SpeedButton21->isDown());
    QTest::mouseRelease(bild(), Qt::LeftButton, Qt::ControlModifier, QPoint(400, 300));
    EXPECT_FALSE(form->SpeedButton21->isDown());
    QTest::mousePress(bild(), Qt::LeftButton, Qt::ShiftModifier, QPoint(300, 200));
    EXPECT_TRUE(form->SpeedButton25->isDown());
    Bewegen(Qt::LeftButton, Qt::ShiftModifier, QPoint(500, 350));
    QTest::mouseRelease(bild(), Qt::LeftButton, Qt::ShiftModifier, QPoint(500, 350));
    EXPECT_FALSE(form->SpeedButton25->isDown());
    // The rotate tool keeps its button down from drag to drag.
    form->SpeedButton21Click();
    ASSERT_TRUE(form->SpeedButton21->isDown());
    SichtAlpha = -90;
    // Without Ctrl, since the installed tool does the rotating. Up by 10 turns alpha from -90 to
    // -100.
    Ziehen(Qt::LeftButton, Qt::NoModifier, QPoint(400, 300), QPoint(410, 290));
    EXPECT_EQ(SichtAlpha, -100);
    EXPECT_TRUE(form->SpeedButton21->isDown());
    // A second click on the button takes the tool away again.
    form->SpeedButton21Click();
    EXPECT_FALSE(form->SpeedButton21->isDown());
}

TEST_F(Zeichenflaeche, ScrollBarsMoveThePan)
{
    Haus();
    form->MehrZoom1Click();
    form->HorzScrollScroll(50);
    form->VertScrollScroll(70);
    // The scroll values count from the middle of the area: 400 + 50 and 300 + 70. They replace the
    // offset the zoom step had set instead of adding to it.
    EXPECT_EQ(PanOffset, QPoint(450, 370));
}

// --- view commands --------------------------------------------------------------

TEST_F(Zeichenflaeche, ViewDirectionsAndDisplaySwitches)
{
    Haus();
    // A value other than -90 shows which commands touch beta: the side views leave it alone, the
    // top view sets it to -90.
    SichtBeta = -80;
    form->vonlinks1Click();
    EXPECT_EQ(std::tuple(SichtAlpha, SichtBeta, SichtGamma), std::tuple(-90, -80, 90));
    form->vonrechts1Click();
    EXPECT_EQ(SichtGamma, -90);
    form->vonvorne2Click();
    EXPECT_EQ(SichtGamma, 0);
    form->vonvorne1Click();
    EXPECT_EQ(SichtGamma, 180);
    form->Draufsicht1Click();
    EXPECT_EQ(std::tuple(SichtAlpha, SichtBeta, SichtGamma), std::tuple(0, -90, 0));

    const bool vorher = WaendeZeichnen;
    form->Wnde1Click();
    EXPECT_NE(WaendeZeichnen, vorher);
    // The check marks are brought in line with the display switches here, before the menu is read.
    form->Anzeigen1Click();
    EXPECT_EQ(form->Wnde1->isChecked(), WaendeZeichnen);
    // Toggles the walls back, since the switch lives outside the form.
    form->Wnde1Click();
    EXPECT_EQ(WaendeZeichnen, vorher);
    EXPECT_EQ(form->Draufsicht1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    EXPECT_EQ(form->MehrZoom1->text(), QStringLiteral("Mehr Zoom"));
}

TEST_F(Zeichenflaeche, ARightClickOnAFaceShowsItsContextMenu)
{
    Haus();
    QStringList eintraege;
    // Stands in for showing the menu, which would otherwise wait for the user. Returning nullptr
    // means that no entry was chosen.
    KontextmenueHook = [&](QMenu& menu, QPoint) -> QAction* {
        for (QAction* a : menu.actions())
            eintraege << a->text();
        return nullptr;
    };
    // Inside the south roof face, away from every edge.
    QTest::mouseClick(bild(), Qt::RightButton, Qt::NoModifier, QPoint(400, 440));
    KontextmenueHook = nullptr;
    EXPECT_FALSE(eintraege.isEmpty());
    // The right click also selects the face under the mouse, and the detail object is then a face
    // too.
    EXPECT_EQ(Ausgewaehlt(AktuellesProjekt, Ist<TFlaeche>), 1);
    EXPECT_TRUE(dynamic_cast<TFlaeche*>(GetDetailObjekt()));
}

TEST_F(Zeichenflaeche, ReleasingCtrlBeforeTheButtonEndsTheRotation)
{
    Haus();
    SichtAlpha = -90;
    QTest::mousePress(bild(), Qt::LeftButton, Qt::ControlModifier, QPoint(400, 300));
    Bewegen(Qt::LeftButton, Qt::ControlModifier, QPoint(400, 320));
    // Down by 20 pixels turns alpha from -90 to -70.
    EXPECT_EQ(SichtAlpha, -70);
    EXPECT_EQ(form->Darstellung, 2);
    // The left button is still held here. Letting go of Ctrl alone ends the gesture and clears the
    // pressed state.
    QTest::keyRelease(bild(), Qt::Key_Control);
    EXPECT_EQ(form->Darstellung, 0);
    EXPECT_FALSE(form->FMausGedrueckt);
    // The rest of the drag neither rotates nor opens a rubber band.
    Bewegen(Qt::LeftButton, Qt::NoModifier, QPoint(600, 500));
    QTest::mouseRelease(bild(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 500));
    // Had the rotation gone on, the move down to y = 500 would have turned alpha further.
    EXPECT_EQ(SichtAlpha, -70);
    EXPECT_EQ(Ausgewaehlt(AktuellesProjekt, [](TCADBase*) { return true; }), 0);
}

TEST_F(Zeichenflaeche, TheStatusBarShowsTheIntersectionModeAndTheHintOnOneLine)
{
    Haus();
    EXPECT_EQ(form->StatusPanel1->text(), QStringLiteral("Verschneiden: an"));
    EXPECT_FALSE(form->StatusPanel1->font().bold());
    // The mode changes without any event, so the panel follows with the next paint.
    AktuellesProjekt->SchneideModus = 1;
    form->Image1Paint();
    EXPECT_EQ(form->StatusPanel1->text(), QStringLiteral("Verschneiden: aus"));
    EXPECT_TRUE(form->StatusPanel1->font().bold());
    EXPECT_EQ(form->StatusPanel1->palette().color(QPalette::WindowText), QColor(Qt::red));

    // Supplies a text with both kinds of line break. "\r\n" has to count as one break, or two
    // separators would stand between a and b.
    GefaelleInfoHook = [](QString& text, int, int) { text = QStringLiteral("a\r\nb\nc"); };
    Bewegen(0, Qt::NoModifier, QPoint(5, 5));
    GefaelleInfoHook = nullptr;
    EXPECT_EQ(form->StatusPanel0->text(), QStringLiteral("a | b | c"));
}

// --- hidden-line painting, magnifier, remembered display -----------------------------

TEST_F(Zeichenflaeche, TheProjectIsPaintedAsItsHiddenLineViewComputedOncePerView)
{
    // Set before Haus(), so the house is computed for this direction from the start.
    form->vonvorne2Click(); // from the front: the back of the house is hidden
    Haus();
    ASSERT_GT(AktuellesProjekt->SichtbareKanten->Count(), 0);
    if (const char* ziel = std::getenv("HUBRIN_ANSICHT_PNG"))
        bild()->grab().toImage().save(QString::fromLocal8Bit(ziel));
    ASSERT_GT(AktuellesProjekt->VerdeckteKanten->Count(), 0);
    // A marker in the computed lists survives a repaint of the same view ...
    const int verdeckt = AktuellesProjekt->VerdeckteKanten->Count();
    // The extra object makes a recomputation visible: whoever fills the lists anew drops it, and
    // the count falls back.
    AktuellesProjekt->VerdeckteKanten->Add(new TCADBase());
    form->Redraw(nullptr, false);
    bild()->repaint();
    EXPECT_EQ(AktuellesProjekt->VerdeckteKanten->Count(), verdeckt + 1);
    // ... and goes when a display switch asks for the view anew.
    form->Wnde1Click();
    form->Wnde1Click();
    bild()->repaint();
    EXPECT_EQ(AktuellesProjekt->VerdeckteKanten->Count(), verdeckt);
    // Turning the view computes it anew as well.
    AktuellesProjekt->VerdeckteKanten->Add(new TCADBase());
    form->vonrechts1Click();
    bild()->repaint();
    // From another side the number of hidden edges is not known in advance; it just must not be
    // the old list with the marker still in it.
    EXPECT_NE(AktuellesProjekt->VerdeckteKanten->Count(), verdeckt + 1);
    // The background is the option's colour.
    UserSettings.BackgroundColor = 0x00FFFF; // yellow
    form->Image1Paint();
    // A pixel at the lower left, away from the house.
    EXPECT_EQ(bild()->grab().toImage().pixelColor(2, 598), QColor(Qt::yellow));
}

TEST_F(Zeichenflaeche, TheMagnifierShowsTwiceTheDrawingAroundTheMouseWithoutRepaintingTheModel)
{
    Haus();
    const int l = form->LupeGroesse();
    ASSERT_GT(l, 20);
    const QPoint m(400, 300);
    form->btnBildschirmlupeClick();
    // The magnifier is installed as an entry on the stack of mouse functions.
    ASSERT_EQ(form->FMouseFunctions.Count(), 1);
    bild()->repaint();
    const int zeichnungen = bild()->ModellZeichnungen();
    Bewegen(0, Qt::NoModifier, m);
    ASSERT_TRUE(form->FLupeSichtbar);
    // Away and back again: the lens at its old place must leave nothing behind in the picture.
    Bewegen(0, Qt::NoModifier, m + QPoint(7, 3));
    Bewegen(0, Qt::NoModifier, m);
    bild()->repaint();
    EXPECT_EQ(bild()->ModellZeichnungen(), zeichnungen);
    const QImage mit = bild()->grab().toImage();
    const QImage cache = bild()->Cache();
    // The frame one pixel outside the lens, the lens the cache at twice the size.
    EXPECT_EQ(mit.pixelColor(m.x() - l / 2 - 1, m.y()), QColor(Qt::black));
    int gleich = 0, n = 0;
    // A pixel at distance 2d from the mouse inside the lens shows the cached pixel at distance d,
    // so d runs over a quarter of the lens size to either side. Every third pixel is compared, and
    // more than nine in ten have to agree.
    for (int dy = -l / 4 + 1; dy < l / 4 - 1; dy += 3)
        for (int dx = -l / 4 + 1; dx < l / 4 - 1; dx += 3, ++n)
            gleich += mit.pixel(m.x() + 2 * dx, m.y() + 2 * dy) == cache.pixel(m.x() + dx, m.y() + dy);
    EXPECT_GT(gleich, n * 9 / 10);
    // A press goes to the tool below: there is none, so nothing is selected.
    QTest::mouseClick(bild(), Qt::LeftButton, Qt::NoModifier, m);
    EXPECT_EQ(Ausgewaehlt(AktuellesProjekt, [](TCADBase*) { return true; }), 0);
    // The second click ends the magnifier and the picture is the drawing again.
    form->btnBildschirmlupeClick();
    EXPECT_EQ(form->FMouseFunctions.Count(), 0);
    EXPECT_FALSE(form->FLupeSichtbar);
    EXPECT_EQ(bild()->grab().toImage(), bild()->Cache().convertToFormat(bild()->grab().toImage().format()));
    // Shift + Alt shows it while held, a plain move hides it.
    Bewegen(0, Qt::ShiftModifier | Qt::AltModifier, m);
    EXPECT_TRUE(form->FLupeSichtbar);
    Bewegen(0, Qt::NoModifier, m + QPoint(5, 0));
    EXPECT_FALSE(form->FLupeSichtbar);
}

TEST_F(Zeichenflaeche, DisplaySwitchesAreKeptInTheSettingsAndRestored)
{
    Haus();
    const bool kanten = KantenFarbig, nummern = FlaechenBeschriften;
    form->Kantenfarben1Click();
    form->Flchennummern1Click();
    EXPECT_EQ(UserSettings.Darstellung.Kantenfarben, !kanten);
    EXPECT_EQ(UserSettings.Darstellung.Flaechennummern, !nummern);
    // Read back from the store into a fresh record, and given to a new window.
    UserSettings.Darstellung = RDarstellungWerte{};
    ReadDarstellungValues();
    EXPECT_EQ(UserSettings.Darstellung.Kantenfarben, !kanten);
    EXPECT_EQ(UserSettings.Darstellung.Flaechennummern, !nummern);
    // Back to the starting values, so that DarstellungLaden has something to change.
    KantenFarbig = kanten;
    FlaechenBeschriften = nummern;
    form->DarstellungLaden();
    EXPECT_EQ(KantenFarbig, !kanten);
    EXPECT_EQ(FlaechenBeschriften, !nummern);
}

TEST_F(Zeichenflaeche, BackToTheDrawingRemembersTheInputPageOfItsTab)
{
    const int ansicht = form->PageControl1->indexOf(form->Testvyk);
    // The drawing page must not be page 1 itself, which the first case uses as an input page.
    ASSERT_GT(ansicht, 1);
    ASSERT_GT(form->PageControl1->count(), 27);
    struct Fall {
        int seite, tab;
    };
    // Pairs an input page with the slot of the tab it belongs to: 1 goes to slot 1, 27 to slot 3,
    // and the page right after the drawing to slot 2.
    for (const Fall& f : {Fall{1, 1}, Fall{27, 3}, Fall{ansicht + 1, 2}}) {
        // Leaving for the drawing with SpeedButton2 stores the page that was open in its tab's
        // slot.
        form->PageControl1->setCurrentIndex(f.seite);
        form->SpeedButton2Click();
        EXPECT_EQ(form->PageControl1->currentWidget(), form->Testvyk) << f.seite;
        EXPECT_EQ(form->PageControl2->currentIndex(), 0);
        EXPECT_EQ(form->GemerkteSeite(f.tab), f.seite);
    }
    // From the drawing page itself no slot changes.
    const int vorher = form->GemerkteSeite(1);
    form->SpeedButton2Click();
    EXPECT_EQ(form->GemerkteSeite(1), vorher);
}

TEST_F(Zeichenflaeche, TheViewAnglesAreRememberedOnceAndTheMousePointFollowsTheMouse)
{
    GemerkteAnsichtWinkel = {};
    SichtAlpha = -30;
    SaveAnsichtWinkel();
    // The second save is ignored because the first one set Gemerkt. Otherwise -60 would replace
    // the angle to return to.
    SichtAlpha = -60;
    SaveAnsichtWinkel();
    EXPECT_EQ(GemerkteAnsichtWinkel.Alpha, -30);
    // Clearing the flag releases the slot, and the next save stores again.
    GemerkteAnsichtWinkel.Gemerkt = false;
    SaveAnsichtWinkel();
    EXPECT_EQ(GemerkteAnsichtWinkel.Alpha, -60);
    EXPECT_TRUE(IsGaubenLiveAktiv());

    // Chosen before the house is built, so that DrawFaktor belongs to the top view.
    form->Draufsicht1Click();
    Haus();
    // In the top view a move to the right of the centre by DrawFaktor pixels is one metre in x.
    Bewegen(0, Qt::NoModifier, QPoint(400, 300));
    ASSERT_NE(Mauspunkt, nullptr);
    const RPunkt mitte = Mauspunkt->GetPosition();
    // DrawFaktor is pixels per metre. The mouse moves in whole pixels, so the step is rounded and
    // the metre is met within 0.05.
    Bewegen(0, Qt::NoModifier, QPoint(400 + int(std::nearbyint(DrawFaktor)), 300));
    EXPECT_NEAR(Mauspunkt->GetPosition().X - mitte.X, 1.0, 0.05);
    EXPECT_NEAR(Mauspunkt->GetPosition().Y, mitte.Y, 1e-9);
}

TEST_F(Zeichenflaeche, ALeftClickOnAFlatRoofTurnsTheDetailViewOnOnceTheClickIsOver)
{
    form->Draufsicht1Click();
    auto* dach = new TDach();
    // A flat square-cornered face of 10 x 8 m at height 3. release() hands the pointer over to the
    // roof, which keeps the face as its child.
    dach->Add(CreateFromArray<TFlaeche>(std::vector<RPunkt>{{0, 0, 3}, {10, 0, 3}, {10, 8, 3}, {0, 8, 3}},
                                        ftFlachdach, itNone, 0)
                  .release());
    AktuellesProjekt->Add(dach);
    form->NeuZeichnenClick();
    form->Image1Paint();
    auto* flach = static_cast<TFlaeche*>(dach->Child(0));
    const QPoint mitte = TPunkt(RPunkt{5, 4, 3}, true).ToScreen(form->ZeichenRechteck());
    QTest::mousePress(bild(), Qt::LeftButton, Qt::NoModifier, mitte);
    EXPECT_TRUE(flach->Selected);
    EXPECT_FALSE(DetailansichtAktiv) << "not inside the click";
    QTest::mouseRelease(bild(), Qt::LeftButton, Qt::NoModifier, mitte);
    // The click only queues the switch to the detail view; it runs once the event loop gets its
    // turn.
    QApplication::processEvents();
    EXPECT_TRUE(DetailansichtAktiv);
    EXPECT_EQ(GetDetailObjekt(), flach);
    // The handler reads the button's state, so the button is unchecked first and then the handler
    // called to switch the detail view off.
    form->SpeedButton87->setChecked(false);
    form->SpeedButton87Click();
    ASSERT_FALSE(DetailansichtAktiv);
    // A tool installed when the queued call comes: no detail view.
    QTest::mousePress(bild(), Qt::LeftButton, Qt::NoModifier, mitte);
    QTest::mouseRelease(bild(), Qt::LeftButton, Qt::NoModifier, mitte);
    EXPECT_TRUE(flach->Selected);
    // Comes between the release and the event loop, while the switch is still waiting in the
    // queue.
    form->SpeedButton25Click();
    QApplication::processEvents();
    EXPECT_FALSE(DetailansichtAktiv);
}

TEST_F(Zeichenflaeche, ASelectedFlatRoofLineMarksTheEdgesOnIt)
{
    auto* dach = new TDach();
    dach->Add(CreateFromArray<TFlaeche>(std::vector<RPunkt>{{0, 0, 3}, {10, 0, 3}, {10, 8, 3}, {0, 8, 3}},
                                        ftFlachdach, itNone, 0)
                  .release());
    AktuellesProjekt->Add(dach);
    auto* linie = new TFlachdachTieflinie(100);
    linie->SetStartEnde({10, 0, 3}, {0, 0, 3}); // against the edge's direction
    dach->GetDachsystemteile()->Add(linie);
    form->NeuZeichnenClick();
    form->MarkFlachdachLinienKanten();
    EXPECT_EQ(KantenAusgewaehlt(), 0) << "the line is not selected";
    linie->Selected = true;
    form->MarkFlachdachLinienKanten();
    EXPECT_EQ(KantenAusgewaehlt(), 1);
    AktuellesProjekt->TypKanten->ForEachKante([](TKante& k) {
        if (k.Selected) {
            // The edges of this roof have y sums of 0, 8, 16 and 8. A sum of 0 therefore
            // identifies the edge along y = 0, the one the line lies on.
            EXPECT_EQ(k.StartPunkt->GetPosition().Y + k.EndPunkt->GetPosition().Y, 0.0);
        }
    });
}

// Alt + left drag in the top view moves the building under the mouse by the
// mouse's way; the tool button does the same without the key.
TEST_F(Zeichenflaeche, AnAltDragMovesTheBuildingByTheMousesWay)
{
    form->Draufsicht1Click();
    TDach* haus = Haus();
    QStringList undo;
    SaveForUndoHook = [&](const QString& caption) { undo << caption; };
    // The smallest x of the building. The limits start far beyond any real coordinate, so the
    // first point replaces them.
    auto links = [&] {
        RPunkt min{1e13, 1e13, 1e13}, max{-1e13, -1e13, -1e13};
        haus->GetMinMax(min, max);
        return min.X;
    };
    for (bool werkzeug : {false, true}) {
        const double vorher = links();
        // Read again in each round, because the first move may have changed the scale.
        const double faktor = DrawFaktor;
        const QPoint von = TPunkt(RPunkt{3, 3, 3}, true).ToScreen(form->ZeichenRechteck());
        // About two metres in whole pixels. At a factor of 37.3 that is 75 pixels, or 2.011 m,
        // which is why the check divides weg by faktor instead of expecting 2.
        const int weg = int(std::nearbyint(2 * faktor));
        if (werkzeug) {
            // The tool is started with the building already selected; with Alt the drag itself
            // picks the building under the mouse.
            haus->SetSelected(true);
            form->SpeedButton24Click();
            ASSERT_TRUE(form->SchiebenWerkzeugAktiv());
        }
        Ziehen(Qt::LeftButton, werkzeug ? Qt::NoModifier : Qt::AltModifier, von, von + QPoint(weg, 0));
        EXPECT_NEAR(links() - vorher, weg / faktor, 1e-6) << werkzeug;
        EXPECT_TRUE(haus->Selected);
        EXPECT_FALSE(form->FSchiebenZeichnen) << "after the release the hidden-line view paints again";
        // The tool stays installed after the drag and has to be taken off the stack by hand.
        if (werkzeug)
            form->PopMouseFunction();
    }
    // One undo step per drag, although a drag consists of several moves.
    EXPECT_EQ(undo, (QStringList{QStringLiteral("verschieben"), QStringLiteral("verschieben")}));
    // The hook refers to the local list and must not outlive it.
    SaveForUndoHook = nullptr;
}
