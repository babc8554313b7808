#pragma once
// The hourglass for the length of a scope; reset also when the work raises.
// Ende() gives the cursor back early, before a box the user must answer.
// Only the GUI application class, so model code may show it too.

#include <QCursor>
#include <QGuiApplication>

class TSanduhr {
public:
    TSanduhr()
    {
        // A run without a window system (tests, the export) has no cursor.
        m_aktiv = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        if (m_aktiv)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TSanduhr() { Ende(); }
    TSanduhr(const TSanduhr&) = delete;
    TSanduhr& operator=(const TSanduhr&) = delete;
    void Ende()
    {
        if (m_aktiv)
            QGuiApplication::restoreOverrideCursor();
        m_aktiv = false;
    }

private:
    bool m_aktiv = true;
};
