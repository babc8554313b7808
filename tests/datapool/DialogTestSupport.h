#pragma once
// Acting in a modal dialog while it runs.

#include <QApplication>
#include <QTimer>
#include <functional>

namespace pooltest {

// Runs the action once, as soon as a modal dialog of the type is up.
template <class Form>
class WhenShown {
public:
    explicit WhenShown(std::function<void(Form&)> action) : m_action(std::move(action))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* form = dynamic_cast<Form*>(QApplication::activeModalWidget());
            if (!form || m_shown)
                return;
            m_shown = true;
            m_timer.stop();
            m_action(*form);
        });
        m_timer.start();
    }
    bool Shown() const { return m_shown; }

private:
    std::function<void(Form&)> m_action;
    QTimer m_timer;
    bool m_shown = false;
};

} // namespace pooltest
