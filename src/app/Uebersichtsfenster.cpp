#include "app/Uebersichtsfenster.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QTimer>

TUebersichtsfenster::TUebersichtsfenster(const QString& name, std::function<void(QPainter&, const QRect&)> malen,
                                         std::function<void()> geschlossen)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), m_malen(std::move(malen)),
      m_geschlossen(std::move(geschlossen))
{
    setObjectName(name);
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(150, 100);
}

void TUebersichtsfenster::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_malen)
        m_malen(p, rect());
}

void TUebersichtsfenster::closeEvent(QCloseEvent* event)
{
    if (!m_geschlossen) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    hide();
    // Not while the close is under way, and not on this window's own event:
    // the handler may free the window.
    QTimer::singleShot(0, QCoreApplication::instance(), m_geschlossen);
}
