#include "foundation/ui/RedrawLock.h"

#include <QHash>
#include <QWidget>
#include <utility>

namespace {

struct LockState {
    int depth = 0;
    bool stopped = false; // painting was switched off by the first lock
};

QHash<const QWidget*, LockState>& locks()
{
    static QHash<const QWidget*, LockState> table;
    return table;
}

} // namespace

void LockWindowRedraw(QWidget* window)
{
    if (!window)
        return;
    // The entry lives as long as the window.
    if (!locks().contains(window))
        QObject::connect(window, &QObject::destroyed, [window] { locks().remove(window); });
    LockState& s = locks()[window];
    if (s.depth++ == 0 && window->isVisible() && window->updatesEnabled()) {
        window->setUpdatesEnabled(false);
        s.stopped = true;
    }
}

void UnlockWindowRedraw(QWidget* window)
{
    if (!window)
        return;
    auto it = locks().find(window);
    if (it == locks().end() || it->depth == 0)
        return;
    if (--it->depth > 0)
        return;
    const bool stopped = std::exchange(it->stopped, false);
    if (stopped) {
        window->setUpdatesEnabled(true); // schedules the repaint of the window and its children
        window->update();
    }
}

int WindowRedrawLockDepth(const QWidget* window)
{
    return locks().value(window).depth;
}
