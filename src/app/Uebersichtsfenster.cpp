#include "app/Uebersichtsfenster.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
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

void TUebersichtsfenster::AnEckeVon(QWidget* anker)
{
    m_anker = anker;
    // The anchor and every widget above it: a move of any of them moves it.
    for (QWidget* w = anker; w; w = w->parentWidget())
        w->installEventFilter(this);
    platzieren();
}

bool TUebersichtsfenster::eventFilter(QObject* objekt, QEvent* ereignis)
{
    switch (ereignis->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (m_anker)
            platzieren();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void TUebersichtsfenster::platzieren()
{
    if (!m_anker->isVisible()) {
        hide();
        return;
    }
    // Shown first: the frame counts once the window has one.
    show();
    const QPoint ecke = m_anker->mapToGlobal(QPoint(m_anker->width(), m_anker->height()));
    const QSize aussen = frameGeometry().size();
    move(ecke.x() - aussen.width(), ecke.y() - aussen.height());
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
