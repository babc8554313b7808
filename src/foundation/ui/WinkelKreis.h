#pragma once
// An angle dial set by dragging: an angle circle with an arrow (wall
// directions) or a compass with N, O, S, W (azimuth of solar modules).
// `Winkel` is in degrees, 0 pointing right, counter-clockwise on screen.

#include <QColor>
#include <QPoint>
#include <QWidget>

enum TWinkelkreisBehavior { wkbWinkelkreis = 0, wkbAzimut = 1 };

class TWinkelKreis : public QWidget {
    Q_OBJECT
public:
    explicit TWinkelKreis(QWidget* parent = nullptr);

    double Winkel() const { return m_winkel; }
    void SetWinkel(double value);
    // Compass bearing: 0 north, 90 east.
    double Absolutwinkel() const;
    void SetAbsolutwinkel(double value);
    double Azimutwinkel() const { return Absolutwinkel() - 180.0; }
    void SetAzimutwinkel(double value) { SetAbsolutwinkel(value + 180.0); }

    TWinkelkreisBehavior Behavior() const { return m_behavior; }
    void SetBehavior(TWinkelkreisBehavior value);
    QColor FrameColor() const { return m_frameColor; }
    void SetFrameColor(const QColor& value);
    QColor ArrowColor() const { return m_arrowColor; }
    void SetArrowColor(const QColor& value);

    // Centre and radius of the last paint.
    QPoint Mitte() const { return m_mitte; }
    int Radius() const { return m_radius; }

    // (px, py) turned by `Winkel` about the centre of the last paint.
    QPoint Rotated(int px, int py) const;

signals:
    void OnChanged();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintWinkelkreis(class QPainter& p);
    void PaintAzimut(class QPainter& p);

    QPoint m_mouseAlt{0, 0};
    QPoint m_mitte{0, 0};
    int m_radius = 0;
    double m_winkel = 0.0;
    TWinkelkreisBehavior m_behavior = wkbWinkelkreis;
    QColor m_frameColor = Qt::black;
    QColor m_arrowColor = Qt::black;
};
