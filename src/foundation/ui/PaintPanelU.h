#pragma once
// A panel used as a custom-drawn area: the panel paints its background and
// frame, then hands the painter to OnPaint.

#include <QFrame>

#include <functional>

class QPainter;

class TPaintPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPaintPanel(QWidget* parent = nullptr);

    void SetColor(const QColor& color);
    QColor Color() const;

    std::function<void(TPaintPanel& sender, QPainter& painter)> OnPaint;

signals:
    void OnClick();
    void OnDblClick();
    void OnMouseDown(QMouseEvent* event);
    void OnMouseMove(QMouseEvent* event);
    void OnMouseUp(QMouseEvent* event);
    void OnResize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_pressed = false;
};
