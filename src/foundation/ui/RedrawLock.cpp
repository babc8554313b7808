/*
 * Keeps widgets from painting when it would be wasted. The lock functions count nested locks per
 * window in a shared table; the outermost lock switches updates off and its matching unlock
 * switches them on again. Apart from that, an event filter on a tab control's page stack keeps
 * updates off for hidden pages and on for the shown one.
 */
#include "foundation/ui/RedrawLock.h"

#include <QChildEvent>
#include <QHash>
#include <QStackedWidget>
#include <QTabWidget>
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

// Painting of a page follows its explicit show and hide within the stack;
// those come whether or not the window is on screen.
class SeitenMalen : public QObject {
public:
    explicit SeitenMalen(QStackedWidget* stapel) : QObject(stapel), m_stapel(stapel)
    {
        // The name marks the stack as served: NurGezeigteSeiteMalen looks for a direct child so
        // named before it makes a filter.
        setObjectName(Name());
        stapel->installEventFilter(this);
        for (int i = 0; i < stapel->count(); ++i)
            beobachte(stapel->widget(i));
    }

    static QString Name() { return QStringLiteral("SeitenMalen"); }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        switch (ereignis->type()) {
        case QEvent::ChildAdded:
            if (objekt == m_stapel)
                if (auto* seite = qobject_cast<QWidget*>(static_cast<QChildEvent*>(ereignis)->child()))
                    beobachte(seite);
            break;
        // Switching updates on for the stack skips children that were switched off explicitly, so
        // pages switched off here stay out of that work at a page change.
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (objekt != m_stapel)
                if (auto* seite = qobject_cast<QWidget*>(objekt); seite && seite->parentWidget() == m_stapel)
                    seite->setUpdatesEnabled(ereignis->type() == QEvent::ShowToParent);
            break;
        case QEvent::ParentChange:
            // A page taken elsewhere paints as any widget does.
            if (auto* seite = qobject_cast<QWidget*>(objekt); seite && objekt != m_stapel && seite->parentWidget() != m_stapel) {
                seite->removeEventFilter(this);
                seite->setUpdatesEnabled(true);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void beobachte(QWidget* seite)
    {
        if (!seite || seite->isWindow())
            return;
        seite->installEventFilter(this);
        seite->setUpdatesEnabled(!seite->isHidden());
    }

    QStackedWidget* m_stapel;
};

} // namespace

void NurGezeigteSeiteMalen(QTabWidget* seiten)
{
    if (!seiten)
        return;
    auto* stapel = seiten->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (stapel && !stapel->findChild<QObject*>(SeitenMalen::Name(), Qt::FindDirectChildrenOnly))
        new SeitenMalen(stapel);
}

void LockWindowRedraw(QWidget* window)
{
    if (!window)
        return;
    // The entry lives as long as the window.
    if (!locks().contains(window))
        QObject::connect(window, &QObject::destroyed, [window] { locks().remove(window); });
    // This creates the entry on the first lock, so it must come after the contains test, or the
    // clean-up at destruction would never be connected.
    LockState& s = locks()[window];
    // Only the first lock decides: on a hidden window, or one whose updates are off already, it
    // just counts, and nested locks do not stop painting later.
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
    // Lock, lock, unlock, unlock runs the depth through 1, 2, 1, 0, and only the 0 gets here.
    // Updates that were off before the first lock stay off, as stopped is false then.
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
