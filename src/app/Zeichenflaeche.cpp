/*
 * Shows the model from a cached image with overlays on top, passes mouse and key input to
 * handlers, and animates the circle around a snapped point. Invalidate or a resize makes the cache
 * stale, and the next paintEvent has it filled again through OnModellZeichnen. TFangKreis only
 * changes its state and requests a repaint of its area; the circle appears when Zeichnen is called
 * with a painter, for which OnUeberlagerung is the place. Handlers that are not set are skipped.
 */
#include "app/Zeichenflaeche.h"

#include "cad/cadtypes.h"
#include "foundation/globals.h"

#include <QBitmap>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

// Adds up one bit per key and button: Shift with the left button held gives 1 + 8 = 9.
int ShiftStateVon(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    int s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (modifiers & Qt::AltModifier)
        s |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        s |= ssCtrl;
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

int MausTasteVon(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

// (10, 20) and (4, 50) give left 4, top 20, width 6, height 30. Equal points give an empty
// rectangle.
QRect MakeNormRect(QPoint p1, QPoint p2)
{
    const int l = std::min(p1.x(), p2.x()), r = std::max(p1.x(), p2.x());
    const int t = std::min(p1.y(), p2.y()), b = std::max(p1.y(), p2.y());
    return QRect(l, t, r - l, b - t);
}

// --- TZeichenflaeche ------------------------------------------------------------------

TZeichenflaeche::TZeichenflaeche(QWidget* parent) : QWidget(parent)
{
    // Qt then does not clear the background before a paint, so paintEvent has to cover the whole
    // area, which the cached image does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is down, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// Only marks the cache and requests a paint, so several calls before the next paint cost one
// painting of the model.
void TZeichenflaeche::Invalidate()
{
    m_gueltig = false;
    update();
}

void TZeichenflaeche::SetTasteGehalten(int key, bool held)
{
    if (held)
        m_tasten.insert(key);
    else
        m_tasten.remove(key);
}

void TZeichenflaeche::paintEvent(QPaintEvent*)
{
    const QRect rect(QPoint(0, 0), size());
    if (!m_gueltig || m_bild.size() != size()) {
        // At least 1 x 1, because a painter cannot work on an image without pixels.
        m_bild = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        m_bild.fill(Qt::white);
        QPainter p(&m_bild);
        // Without a handler, or when it returns false, the cache stays invalid and each further
        // paint tries again.
        m_gueltig = OnModellZeichnen && OnModellZeichnen(p, rect);
        if (m_gueltig)
            ++m_modellZeichnungen;
    }
    QPainter p(this);
    p.drawImage(0, 0, m_bild);
    if (OnUeberlagerung)
        OnUeberlagerung(p);
}

void TZeichenflaeche::resizeEvent(QResizeEvent* event)
{
    m_gueltig = false;
    QWidget::resizeEvent(event);
}

void TZeichenflaeche::mousePressEvent(QMouseEvent* event)
{
    if (OnMausDown)
        OnMausDown(MausTasteVon(event->button()), ShiftStateVon(event->modifiers(), event->buttons()),
                   event->position().toPoint().x(), event->position().toPoint().y());
}

void TZeichenflaeche::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMausMove)
        OnMausMove(ShiftStateVon(event->modifiers(), event->buttons()), event->position().toPoint().x(),
                   event->position().toPoint().y());
}

void TZeichenflaeche::mouseReleaseEvent(QMouseEvent* event)
{
    // The released button is no longer part of the state.
    if (OnMausUp)
        OnMausUp(MausTasteVon(event->button()), ShiftStateVon(event->modifiers(), event->buttons()),
                 event->position().toPoint().x(), event->position().toPoint().y());
}

void TZeichenflaeche::wheelEvent(QWheelEvent* event)
{
    // A purely horizontal turn has a y of 0 and is not reported. The event is accepted either way,
    // so it does not travel on to the parent.
    if (OnMausrad && event->angleDelta().y() != 0)
        OnMausrad(event->angleDelta().y(), event->position().toPoint());
    event->accept();
}

void TZeichenflaeche::keyPressEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        SetTasteGehalten(event->key(), true);
    QWidget::keyPressEvent(event);
}

void TZeichenflaeche::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can arrive as a series of releases and presses marked as auto-repeat. Skipping
    // them keeps the key in the set and lets OnTasteLos run once, at the real release.
    if (!event->isAutoRepeat()) {
        SetTasteGehalten(event->key(), false);
        if (OnTasteLos)
            OnTasteLos(event->key());
    }
    QWidget::keyReleaseEvent(event);
}

void TZeichenflaeche::focusOutEvent(QFocusEvent* event)
{
    // A release elsewhere never reaches us.
    m_tasten.clear();
    QWidget::focusOutEvent(event);
}

// --- TFangKreis ---------------------------------------------------------------------

namespace {

constexpr int FangKreisDauer = 350; // ms

// Counts from its first call and does not follow changes of the system time, so only differences
// between two values mean anything.
qint64 SteadyMs()
{
    static QElapsedTimer uhr = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return uhr.elapsed();
}

} // namespace

TFangKreis::TFangKreis(QWidget* flaeche) : QObject(flaeche), Uhr(SteadyMs), m_flaeche(flaeche)
{
    m_timer = new QTimer(this);
    m_timer->setInterval(15);
    connect(m_timer, &QTimer::timeout, this, &TFangKreis::Timer);
}

TFangKreis::~TFangKreis() = default;

bool TFangKreis::Laeuft() const
{
    return m_timer->isActive();
}

// Always sized for the largest radius, so one area covers every step of the animation; the margin
// leaves room for the pen. At (100, 100) with a largest radius of 16 it reaches from 81 to 120 in
// both directions.
QRect TFangKreis::Hintergrundrechteck() const
{
    const int r = m_maxRadius;
    return QRect(QPoint(m_x - r - 3, m_y - r - 3), QPoint(m_x + r + 4, m_y + r + 4));
}

void TFangKreis::SetPunkt(TCADBase* objekt, const QRect& rect, QPoint maus)
{
    if (auto* punkt = dynamic_cast<TPunkt*>(objekt)) {
        // Hovering on over the same point must not start the animation again.
        if (punkt == m_punkt)
            return;
        m_punkt = punkt;
        // Has to run before m_x, m_y and the radii change: it repaints the area of the old circle,
        // which is computed from them.
        Stop();
        const QPoint s = punkt->ToScreen(rect);
        m_x = s.x();
        m_y = s.y();
        // A snap range of 10 lets the circle grow from 10 to 40; a range of 2 is raised to 4 and
        // grows to 16.
        m_minRadius = std::max(UserSettings.poFangbereich, 4);
        m_maxRadius = 4 * m_minRadius;
        m_radius = m_minRadius;
        m_gezeichnet = false;
        m_start = Uhr();
        m_timer->start();
        return;
    }
    const int f = UserSettings.poFangbereich;
    // Within the snap range of its centre the point is kept even if no point was passed, so small
    // movements do not restart the circle.
    if (m_punkt && std::abs(maus.x() - m_x) <= f && std::abs(maus.y() - m_y) <= f)
        return;
    m_punkt = nullptr; // the animation runs to its end
}

// Points are told apart by address, so this must be called before the point is freed; a new one at
// the same address would pass for the old. Stop alone keeps the point.
void TFangKreis::Vergessen()
{
    m_punkt = nullptr;
    Stop();
}

void TFangKreis::Stop()
{
    m_timer->stop();
    if (m_gezeichnet) {
        m_gezeichnet = false;
        m_flaeche->update(Hintergrundrechteck());
    }
}

void TFangKreis::Timer()
{
    const qint64 vergangen = Uhr() - m_start;
    if (!m_flaeche->isVisible() || vergangen >= FangKreisDauer) {
        Stop();
        return;
    }
    // The radius follows the elapsed time, not the number of ticks, so late ticks do not lengthen
    // the animation. From 10 to 40, after 175 of 350 ms, it is 10 + 30 * 0.5 = 25.
    m_radius = int(std::nearbyint(m_minRadius + (m_maxRadius - m_minRadius) * double(vergangen) / FangKreisDauer));
    m_gezeichnet = true;
    m_flaeche->update(Hintergrundrechteck());
}

void TFangKreis::Zeichnen(QPainter& painter) const
{
    if (!m_gezeichnet)
        return;
    painter.save();
    painter.setPen(QPen(Qt::red, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRect(QPoint(m_x - m_radius, m_y - m_radius), QPoint(m_x + m_radius, m_y + m_radius)));
    painter.restore();
}

QImage FadenkreuzFigur(int fangbereich)
{
    QImage bild(32, 32, QImage::Format_Mono);
    // Index 1 is black: a bitmap made from it takes the figure as its set bits.
    bild.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    bild.fill(0);
    // With at most 15 the square spans 0 to 30 and stays inside the 32 x 32 image; a range of 5
    // draws it from 10 to 20 around the lines at 15.
    const int a = std::clamp(fangbereich, 0, 15);
    for (int i = 0; i < 32; ++i) {
        bild.setPixel(i, 15, 1);
        bild.setPixel(15, i, 1);
    }
    for (int i = 15 - a; i <= 15 + a; ++i) {
        bild.setPixel(i, 15 - a, 1);
        bild.setPixel(i, 15 + a, 1);
        bild.setPixel(15 - a, i, 1);
        bild.setPixel(15 + a, i, 1);
    }
    return bild;
}

QCursor FadenkreuzCursor(int fangbereich)
{
    // Set in the bitmap and in the mask: black; clear in both: transparent.
    const QBitmap figur = QBitmap::fromImage(FadenkreuzFigur(fangbereich));
    return QCursor(figur, figur, 16, 16);
}
