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
