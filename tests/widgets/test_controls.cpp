// The small controls: tool-bar group box, angle dial, info images, paint panel.
#include "WidgetTestSupport.h"
#include "foundation/ui/InfoImage.h"
#include "foundation/ui/PaintPanelU.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/WinkelKreis.h"
#include "foundation/ui/symbolleisten.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// --- two-line captions of the wide command buttons ----------------------------

TEST(SpeedButton, TwoLineCaptionBreaksAtTheMiddleSpaceAndNeedsLessWidth)
{
    struct Fall {
        const char* caption;
        const char* shown;
    };
    // The first two captions have two spaces equally far from the middle, and the earlier one
    // becomes the break. With 30 characters the middle is 15, and the spaces at 11 and 19 both lie
    // 4 away. Breaking at 11 gives lines of 11 and 18 characters, while 19 would give 19 and 10.
    for (const Fall& c : {Fall{"Haus in das Projekt übernehmen", "Haus in das\nProjekt übernehmen"},
                          Fall{"In die 3D Ansicht wechseln", "In die 3D\nAnsicht wechseln"},
                          Fall{"Krüppelwalmdach", "Krüppelwalmdach"}, Fall{"", ""}}) {
        SCOPED_TRACE(c.caption);
        TSpeedButton b;
        b.setText(QString::fromUtf8(c.caption));
        // Measured before the switch to two lines, because the same button's hint is compared with
        // it afterwards.
        const QSize einzeilig = b.sizeHint();
        b.SetZweizeilig(true);
        EXPECT_EQ(b.AngezeigterText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(b.text(), QString::fromUtf8(c.caption)); // the caption itself stays
        // Without a space there is nothing to break at, so only the first two captions can get
        // narrower and taller.
        if (QString::fromUtf8(c.caption).contains(QLatin1Char(' '))) {
            EXPECT_LT(b.sizeHint().width(), einzeilig.width());
            EXPECT_GT(b.sizeHint().height(), einzeilig.height());
            EXPECT_EQ(b.minimumSizeHint(), b.sizeHint()); // a layout never squeezes letters off
        }
    }
}

// --- tool-bar group box ---------------------------------------------------------

struct ToolBox {
    // Declared first because box takes its address as parent. The window owns box, and box owns
    // button, so the raw pointers need no delete.
    QWidget window;
    TSymbolLeistenGroupBox* box = new TSymbolLeistenGroupBox(QStringLiteral("Ansicht"), &window);
    QPushButton* button = new QPushButton(QStringLiteral("Zoom"), box);
    ToolBox()
    {
        box->setGeometry(0, 0, 200, 60);
        button->setGeometry(10, 25, 60, 25);
        // Puts the box into the enabled state before a test attaches its spies, so they count only
        // the test's own switches.
        box->SetEnabled(true);
    }
};

// SetEnabled of the box is not QWidget's setEnabled, although only one capital tells them apart.
// It passes the state on to the child button, while the box itself stays enabled for Qt.
TEST(SymbolLeistenGroupBox, DisablingGreysTheButtonsNotTheBox)
{
    ToolBox t;
    QSignalSpy changed(t.box, &TSymbolLeistenGroupBox::OnEnabledChanged);
    EXPECT_TRUE(t.box->IsHighlighted());
    t.box->SetEnabled(false);
    EXPECT_FALSE(t.box->IsHighlighted());
    EXPECT_TRUE(t.box->isEnabled());
    EXPECT_FALSE(t.button->isEnabled());
    t.box->SetEnabled(true);
    EXPECT_TRUE(t.button->isEnabled());
    // One signal for switching off and one for switching on.
    EXPECT_EQ(changed.count(), 2);

    // The caption bar shows the state.
    t.window.resize(200, 100);
    t.window.show();
    const QImage on = t.box->grab().toImage();
    EXPECT_EQ(on.pixelColor(2, 2), QColor(0, 0, 255));
    t.box->SetEnabled(false);
    EXPECT_NE(t.box->grab().toImage().pixelColor(2, 2), QColor(0, 0, 255));
}

// The window is never shown here, so isVisible() would be false throughout. IsVisibleSet() tells
// whether the box is meant to be visible, and IsWanted() whether the user wants it, whatever
// auto-hide has done.
TEST(SymbolLeistenGroupBox, AutoHideFollowsTheStateButKeepsTheUsersChoice)
{
    ToolBox t;
    QSignalSpy autoChanged(t.box, &TSymbolLeistenGroupBox::OnAutoVisibilityChanged);
    t.box->SetAutoHide(true);
    t.box->SetEnabled(false);
    EXPECT_FALSE(t.box->IsVisibleSet());
    EXPECT_TRUE(t.box->IsWanted());
    t.box->SetEnabled(true);
    EXPECT_TRUE(t.box->IsVisibleSet());
    EXPECT_EQ(autoChanged.count(), 2);

    // Hidden by hand while disabled: stays hidden after enabling.
    t.box->SetEnabled(false);
    // Auto-hide has already hidden the box, so this changes nothing on screen. It must still count
    // as the user's choice, or enabling would bring the box back.
    t.box->hide();
    EXPECT_TRUE(t.box->HiddenByUser());
    EXPECT_FALSE(t.box->IsWanted());
    t.box->SetEnabled(true);
    EXPECT_FALSE(t.box->IsVisibleSet());

    // Showing it while disabled and auto-hiding still keeps it hidden.
    t.box->SetEnabled(false);
    t.box->show();
    EXPECT_FALSE(t.box->IsVisibleSet());
    // The box is still disabled here. With auto-hide off, the show() from before takes effect,
    // which proves that the wish was remembered.
    t.box->SetAutoHide(false);
    EXPECT_TRUE(t.box->IsVisibleSet());
}

// --- angle dial ---------------------------------------------------------------

struct Dial {
    TWinkelKreis dial;
    Dial()
    {
        dial.resize(50, 50);
        dial.grab(); // the centre is that of the last paint
    }
    // Takes the offset from the centre (25, 25), with dy growing downwards as in Qt. A move event
    // carries no button of its own; the held left button is in the button state, and that makes it
    // a drag. sendEvent delivers at once, so the angle can be read right after the call.
    void DragTo(int dx, int dy)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(25 + dx, 25 + dy), dial.mapToGlobal(QPointF(25 + dx, 25 + dy)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dial, &move);
    }
};

TEST(WinkelKreis, DraggingSetsWholeDegreesInMinus180To180)
{
    Dial d;
    EXPECT_EQ(d.dial.Mitte(), QPoint(25, 25));
    EXPECT_EQ(d.dial.Radius(), 22);
    struct Case { int dx, dy; double expected; };
    // Angles run counterclockwise from the right, so a negative dy (upwards) gives positive
    // degrees. For {7, -3} the arctangent of 3/7 is about 23.2 and is rounded to 23. Straight left
    // must give 180, not -180.
    const Case cases[] = {{0, -10, 90}, {0, 10, -90}, {10, 0, 0}, {-10, 0, 180}, {-10, -10, 135},
                          {10, 10, -45}, {7, -3, 23}};
    for (const Case& c : cases) {
        d.DragTo(c.dx, c.dy);
        EXPECT_DOUBLE_EQ(d.dial.Winkel(), c.expected) << c.dx << "," << c.dy;
    }
    // Lower left lies between -180 and -90.
    d.DragTo(-10, 4);
    EXPECT_GT(d.dial.Winkel(), -180.0);
    EXPECT_LT(d.dial.Winkel(), -90.0);
}

TEST(WinkelKreis, EveryChangingStepFiresAndMovesWithoutButtonDoNothing)
{
    Dial d;
    QSignalSpy changed(&d.dial, &TWinkelKreis::OnChanged);
    // The value is set twice, first raw and then brought into range, and each change emits
    // OnChanged. A listener can therefore see 270 for a moment.
    d.DragTo(0, 10); // 270, then -90
    EXPECT_EQ(changed.count(), 2);
    d.DragTo(0, 10); // same position: ignored
    EXPECT_EQ(changed.count(), 2);
    // Lies straight to the right of the centre, so it would turn the angle to 0 if moves without a
    // held button counted.
    QMouseEvent hover(QEvent::MouseMove, QPointF(40, 25), d.dial.mapToGlobal(QPointF(40, 25)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&d.dial, &hover);
    EXPECT_DOUBLE_EQ(d.dial.Winkel(), -90.0);
}

TEST(WinkelKreis, CompassAngles)
{
    TWinkelKreis dial;
    struct Case { double winkel, absolut, azimut; };
    // Absolutwinkel is 90 minus the angle, raised by 360 when negative: 180 gives -90, hence 270.
    // Azimutwinkel is -90 minus the angle, raised by 360 when below -180: 180 gives -270, hence
    // 90.
    const Case cases[] = {{0, 90, -90}, {90, 0, -180}, {180, 270, 90}, {-90, 180, 0}, {45, 45, -135}};
    for (const Case& c : cases) {
        dial.SetWinkel(c.winkel);
        EXPECT_DOUBLE_EQ(dial.Absolutwinkel(), c.absolut) << c.winkel;
        EXPECT_DOUBLE_EQ(dial.Azimutwinkel(), c.azimut) << c.winkel;
    }
    dial.SetAbsolutwinkel(0);
    EXPECT_DOUBLE_EQ(dial.Winkel(), 90);
    dial.SetAbsolutwinkel(270);
    EXPECT_DOUBLE_EQ(dial.Winkel(), 180);
    // The setters do not fold into the range that dragging keeps: -90 minus 0 is stored as 270,
    // not as -90.
    dial.SetAzimutwinkel(0);
    EXPECT_DOUBLE_EQ(dial.Winkel(), 270);
}

TEST(WinkelKreis, ArrowPointsAlongTheAngle)
{
    TWinkelKreis dial;
    dial.resize(50, 50);
    dial.SetArrowColor(Qt::red);
    struct Case { double winkel; QPoint tip; };
    // The tip lies 17 pixels from the centre (25, 25), so at 90 degrees it is at y = 25 - 17 = 8.
    // Rotated() gets the tip's position at 0 degrees and must land on the pixel that was painted.
    const Case cases[] = {{0, {42, 25}}, {90, {25, 8}}, {180, {8, 25}}, {-90, {25, 42}}};
    for (const Case& c : cases) {
        dial.SetWinkel(c.winkel);
        const QImage image = dial.grab().toImage();
        EXPECT_EQ(image.pixelColor(c.tip), QColor(Qt::red)) << c.winkel;
        EXPECT_EQ(dial.Rotated(42, 25), c.tip) << c.winkel;
    }
    dial.SetBehavior(wkbAzimut);
    const QImage compass = dial.grab().toImage();
    // The corner pixel is about 31 from the centre and so outside the circle of radius 22; it
    // shows the ground around the dial.
    EXPECT_EQ(compass.pixelColor(3, 3), QColor(0xC8, 0xEE, 0xDB));
}

// --- info images --------------------------------------------------------------

void Enter(QWidget* w)
{
    // Sent straight to the widget, so the hint opens without a real mouse pointer over it.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(w, &enter);
}

void Leave(QWidget* w)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}

QPixmap Picture(int w, int h)
{
    QPixmap p(w, h);
    // A new QPixmap has undefined content until it is filled.
    p.fill(Qt::darkGreen);
    return p;
}

TEST(InfoImage, PictureHintFitsTheGraphicNeverEnlarged)
{
    QWidget form;
    auto* image = new TGrafikInfoImage(&form);
    image->setGeometry(10, 10, 16, 16);
    form.setGeometry(100, 100, 200, 200);
    form.show();
    struct Case { QSize graphic; QSize window; QRect picture; };
    // The window is the picture plus a border of 1 pixel on each side: 40 x 30 gives 42 x 32.
    // Larger graphics shrink to fit 68 x 68 with their proportions kept. 700 x 350 becomes 68 x 34
    // in a window that stays 70 x 70, centred at y = (70 - 34) / 2 = 18.
    const Case cases[] = {{{40, 30}, {42, 32}, {1, 1, 40, 30}},
                          {{700, 700}, {70, 70}, {1, 1, 68, 68}},
                          {{700, 350}, {70, 70}, {1, 18, 68, 34}}};
    for (const Case& c : cases) {
        image->HintBild = Picture(c.graphic.width(), c.graphic.height());
        Enter(image);
        ASSERT_NE(image->HintFenster(), nullptr);
        EXPECT_TRUE(image->HintFenster()->isVisible());
        EXPECT_EQ(image->HintFenster()->size(), c.window);
        EXPECT_EQ(image->HintFenster()->pos(), image->mapToGlobal(QPoint(0, 16 + 2)));
        EXPECT_EQ(image->HintFenster()->PictureRect(), c.picture);
        Leave(image);
        EXPECT_FALSE(image->HintFenster()->isVisible());
    }
}

TEST(InfoImage, HintsStayOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget form;
    auto* picture = new TGrafikInfoImage(&form);
    auto* text = new TTextInfoImage(&form);
    // Leaves so little room to the right and below that both hints must move left and open above
    // their image.
    form.setGeometry(screen.right() - 40, screen.bottom() - 40, 40, 40);
    picture->setGeometry(0, 20, 16, 16);
    text->setGeometry(20, 20, 16, 16);
    form.show();

    picture->HintBild = Picture(60, 60);
    Enter(picture);
    const QRect p = picture->HintFenster()->geometry();
    EXPECT_EQ(p.right(), screen.right());
    // QRect::bottom() is the last row inside, so top - 3 leaves two free rows, the same gap as
    // below the image. The text hint further down ends at top - 1 and touches its image.
    EXPECT_EQ(p.bottom(), picture->mapToGlobal(QPoint(0, 0)).y() - 3);

    text->HintText << QStringLiteral("Ein erklärender Text");
    Enter(text);
    ASSERT_NE(text->HintFenster(), nullptr);
    const QRect t = text->HintFenster()->geometry();
    EXPECT_EQ(t.right(), screen.right());
    EXPECT_EQ(t.bottom(), text->mapToGlobal(QPoint(0, 0)).y() - 1);
}

TEST(InfoImage, TextHintBelowRightAndNoneForBlankText)
{
    QWidget form;
    auto* image = new TTextInfoImage(&form);
    image->setGeometry(10, 10, 16, 16);
    form.setGeometry(50, 50, 100, 100);
    form.show();
    image->HintText << QStringLiteral("  ");
    Enter(image);
    // Blank text must not even create the window. Once created, it is only hidden on leaving, as
    // the last check of this test still uses it.
    EXPECT_EQ(image->HintFenster(), nullptr);
    image->HintText = QStringList{QStringLiteral("Zeile eins"), QStringLiteral("Zeile zwei")};
    Enter(image);
    ASSERT_NE(image->HintFenster(), nullptr);
    EXPECT_EQ(image->HintFenster()->pos(), image->mapToGlobal(QPoint(16, 16)));
    EXPECT_TRUE(image->HintFenster()->isVisible());
    Leave(image);
    EXPECT_FALSE(image->HintFenster()->isVisible());
}

// --- paint panel ----------------------------------------------------------------

TEST(PaintPanel, PaintsBackgroundThenHandsOverThePainter)
{
    TPaintPanel panel;
    panel.resize(30, 20);
    panel.SetColor(Qt::yellow);
    int painted = 0;
    panel.OnPaint = [&](TPaintPanel& sender, QPainter& painter) {
        EXPECT_EQ(&sender, &panel);
        ++painted;
        painter.fillRect(0, 0, 5, 5, Qt::blue);
    };
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(painted, 1);
    // The blue square survives only if OnPaint runs after the background is filled; (20, 10) lies
    // outside the square and shows the panel's own colour.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::yellow));

    QSignalSpy clicked(&panel, &TPaintPanel::OnClick);
    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(clicked.count(), 1);
}

} // namespace
