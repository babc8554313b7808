/*
 * Paints a frame and then hands the painter to a callback, and turns mouse and resize events into
 * signals its owner can connect to.
 */
#include "foundation/ui/PaintPanelU.h"

#include <QMouseEvent>
#include <QPainter>

TPaintPanel::TPaintPanel(QWidget* parent) : QFrame(parent)
{
    // Qt fills the widget from the palette's Window role before paintEvent; without this the
    // colour set by SetColor would not show.
    setAutoFillBackground(true);
    setFrameShape(QFrame::NoFrame);
}

void TPaintPanel::SetColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

QColor TPaintPanel::Color() const
{
    return palette().color(QPalette::Window);
}

void TPaintPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (OnPaint) {
        QPainter painter(this);
        OnPaint(*this, painter);
    }
}

void TPaintPanel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    emit OnMouseDown(event);
}

void TPaintPanel::mouseMoveEvent(QMouseEvent* event)
{
    emit OnMouseMove(event);
}

void TPaintPanel::mouseReleaseEvent(QMouseEvent* event)
{
    emit OnMouseUp(event);
    // A click is a left press and release inside the panel.
    if (m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit OnClick();
    m_pressed = false;
}

// The second press of a double click arrives here and leaves m_pressed false, so its release emits
// no further OnClick.
void TPaintPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit OnDblClick();
}

void TPaintPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    emit OnResize();
}
