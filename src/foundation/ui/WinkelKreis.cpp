/*
 * Draws a dial for an angle in degrees, either as a plain ring with a needle or as a compass face
 * with N, O, S and W, and lets the user drag the needle. The stored angle runs counter-clockwise
 * from the right; the absolute angle converts it to one running clockwise from the top. Changes to
 * the angle pass through SetWinkel, which repaints and signals. Painting also computes the centre
 * that Rotated and the mouse handling rely on.
 */
#include "foundation/ui/WinkelKreis.h"

#include "foundation/cadfunctions.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include <cmath>

namespace {

constexpr double kGradProRad = 57.29577951308232;

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int PascalRound(double v)
{
    return int(std::nearbyint(v));
}

} // namespace

TWinkelKreis::TWinkelKreis(QWidget* parent) : QWidget(parent)
{
    resize(50, 50);
}

void TWinkelKreis::SetWinkel(double value)
{
    // Setting the same angle again ends here, so a listener that writes the value back causes no
    // endless round.
    if (value == m_winkel)
        return;
    m_winkel = value;
    update();
    emit OnChanged();
}

double TWinkelKreis::Absolutwinkel() const
{
    double a = NormalizeWinkel(450.0 - m_winkel);
    if (a >= 360.0)
        a -= 360.0;
    return a;
}

void TWinkelKreis::SetAbsolutwinkel(double value)
{
    // 450 is 90 plus a full turn, so inputs from 0 to 360 stay positive: 90 gives 360 and then 0
    // (right), 270 gives 180 (left).
    double w = 450.0 - value;
    if (w >= 360.0)
        w -= 360.0;
    SetWinkel(w);
}

void TWinkelKreis::SetBehavior(TWinkelkreisBehavior value)
{
    if (value == m_behavior)
        return;
    m_behavior = value;
    update();
}

void TWinkelKreis::SetFrameColor(const QColor& value)
{
    m_frameColor = value.isValid() ? value : QColor(Qt::black);
    update();
}

void TWinkelKreis::SetArrowColor(const QColor& value)
{
    m_arrowColor = value.isValid() ? value : QColor(Qt::black);
    update();
}

void TWinkelKreis::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton) || pos == m_mouseAlt)
        return;
    m_mouseAlt = pos;
    const int x = pos.x(), y = pos.y(), cx = m_mitte.x(), cy = m_mitte.y();
    double a;
    // Directly above or below the centre the slope would divide by zero. Elsewhere the minus sign
    // turns the downward y axis into counter-clockwise angles.
    if (x == cx)
        a = y < cy ? 90.0 : 270.0;
    else
        a = -std::atan(double(y - cy) / double(x - cx)) * kGradProRad;
    // Each step goes through the setter, as the dial always did.
    SetWinkel(a);
    // atan can't tell left from right, so the left half is turned by 180. With the centre at (25,
    // 25), the point (10, 40) gives 45, then 225, then -135; listeners hear of each changed step.
    // The result is a whole degree from -180 to 180.
    if (x < cx)
        SetWinkel(m_winkel + 180.0);
    if (m_winkel < 0.0)
        SetWinkel(m_winkel + 360.0);
    if (m_winkel > 180.0)
        SetWinkel(m_winkel - 360.0);
    SetWinkel(PascalRound(m_winkel));
}

// Turns a point laid out for angle 0 about the centre, counter-clockwise on screen: at 90 degrees,
// (cx + 10, cy) becomes (cx, cy - 10).
QPoint TWinkelKreis::Rotated(int px, int py) const
{
    const double w = m_winkel / kGradProRad;
    const double c = std::cos(w), s = std::sin(w);
    const int cx = m_mitte.x(), cy = m_mitte.y();
    return {PascalRound(cx + c * (px - cx) + s * (py - cy)), PascalRound(cy + c * (py - cy) - s * (px - cx))};
}

void TWinkelKreis::paintEvent(QPaintEvent*)
{
    // Drawn off-screen first, then copied in one piece.
    QPixmap buffer(size());
    buffer.fill(Qt::white);
    // Must be set before either face is painted, as Rotated turns about this centre.
    m_mitte = QPoint(width() / 2, height() / 2);
    m_radius = qMin(width(), height()) / 2 - 3;
    {
        // The inner block ends this painter before the pixmap is copied to the screen.
        QPainter p(&buffer);
        if (m_behavior == wkbAzimut)
            PaintAzimut(p);
        else
            PaintWinkelkreis(p);
    }
    QPainter screen(this);
    screen.drawPixmap(0, 0, buffer);
}

void TWinkelKreis::PaintWinkelkreis(QPainter& p)
{
    const int cx = m_mitte.x(), cy = m_mitte.y(), r = m_radius;
    p.setPen(QPen(m_frameColor, 4));
    p.drawEllipse(QPoint(cx, cy), r, r);
    p.setPen(QPen(m_frameColor, 3));
    p.drawLine(cx, cy - r, cx, cy - r + 8);
    p.drawLine(cx, cy + r, cx, cy + r - 8);
    p.drawLine(cx - r, cy, cx - r + 8, cy);
    p.drawLine(cx + r, cy, cx + r - 8, cy);
    p.setPen(QPen(m_arrowColor, 3));
    const QPoint tip = Rotated(cx + r - 5, cy);
    p.drawLine(QPoint(cx, cy), tip);
    p.drawLine(tip, Rotated(cx + r - r / 5, cy - r / 10));
    p.drawLine(tip, Rotated(cx + r - r / 5, cy + r / 10));
}

void TWinkelKreis::PaintAzimut(QPainter& p)
{
    const int cx = m_mitte.x(), cy = m_mitte.y();
    p.fillRect(rect(), QColor(0xC8, 0xEE, 0xDB));
    p.setPen(QPen(m_frameColor, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    p.setFont(font);
    const QFontMetrics fm(font);
    const auto tw = [&](const QString& s) { return fm.horizontalAdvance(s); };
    const int th = fm.height();
    const QString n = QStringLiteral("N"), o = QStringLiteral("O"), s = QStringLiteral("S"), w = QStringLiteral("W");
    // drawText places the baseline, hence the added ascent.
    p.drawText(cx - tw(n) / 2, fm.ascent(), n);
    p.drawText(width() - tw(o), cy - th / 2 + fm.ascent(), o);
    p.drawText(cx - tw(s) / 2, height() - th + fm.ascent(), s);
    p.drawText(0, cy - th / 2 + fm.ascent(), w);

    // The circle's diameter is what remains once the letters on both sides have their room.
    const int d = qMin(width() - tw(w) - tw(o), height() - th - th);
    const int h = d / 2;
    p.setPen(QPen(m_frameColor, 2));
    p.drawEllipse(QPoint(cx, cy), h, h);
    p.setPen(QPen(m_frameColor, 1));
    p.drawLine(cx - h, cy, cx - h + d, cy);
    p.drawLine(cx, cy - h, cx, cy - h + d);

    const int q = d - d / 4;
    // The arrow lies along the full diameter, x counted from its left end and y already in widget
    // coordinates, so the loop shifts x alone. With d = 24 the head starts at 18.
    const QPoint shape[] = {{0, cy + 2}, {q, cy + 2}, {q, cy + 5}, {d, cy}, {q, cy - 5}, {q, cy - 2}, {0, cy - 2}};
    QPolygon arrow;
    for (const QPoint& pt : shape)
        arrow << Rotated(pt.x() + cx - h, pt.y());
    p.setBrush(m_frameColor);
    p.drawPolygon(arrow);
}
