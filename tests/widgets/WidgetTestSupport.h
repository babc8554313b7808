/*
 * Prints Qt strings, points, sizes and rectangles readably when an assertion fails, and works
 * modal dialogs from a test: a ModalAnswer made before exec() polls for the active modal widget
 * and runs its action on it once.
 */
#pragma once
// Readable failure messages for Qt values in these tests.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ',' << p.y() << ')'; }
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

#include <QApplication>
#include <QTimer>
#include <functional>

// Answers the first modal dialog that opens while it lives.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> action) : m_action(std::move(action))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || m_shown)
                return;
            // Both steps come before the action, which may run an event loop of its own in which
            // the timer would fire again.
            m_shown = true;
            m_timer.stop();
            m_action(modal);
        });
        m_timer.start();
    }
    bool Shown() const { return m_shown; }

private:
    std::function<void(QWidget*)> m_action;
    QTimer m_timer;
    bool m_shown = false;
};
