#pragma once
// A nested redraw lock over a window: the first lock of a visible window
// stops its painting, the last unlock paints it and all its children again.
// Unlocking more often than locking does nothing.

class QWidget;

void LockWindowRedraw(QWidget* window);
void UnlockWindowRedraw(QWidget* window);
// The current depth (tests).
int WindowRedrawLockDepth(const QWidget* window);

class WindowRedrawLock {
public:
    explicit WindowRedrawLock(QWidget* window) : m_window(window) { LockWindowRedraw(window); }
    ~WindowRedrawLock() { UnlockWindowRedraw(m_window); }
    WindowRedrawLock(const WindowRedrawLock&) = delete;
    WindowRedrawLock& operator=(const WindowRedrawLock&) = delete;

private:
    QWidget* m_window;
};

class QTabWidget;

// The pages of a tab control that are not shown stay out of painting until
// they are shown: on every page change Qt switches painting off and on for
// the whole stack of pages, which with many pages full of fields costs more
// than the change itself. Pages added later are included.
void NurGezeigteSeiteMalen(QTabWidget* seiten);
