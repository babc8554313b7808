/*
 * Builds and drives a single wait window that is reused for one long job after another. Open
 * resets what the last job left behind, sizes and centres the window and paints it at once;
 * Progress then updates bar and counter, directly or queued through PostProgress. Cancelling only
 * sets a flag that Abgebrochen reports: the window stays open until other code hides it. The
 * window belongs to the user-interface thread, so another thread may only use PostProgress.
 */
#include "foundation/ui/momentunit.h"

#include "foundation/Languages.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>

Tmoment::Tmoment(QWidget* parent)
    : TNoxBaseForm(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("moment"));
    setWindowTitle(QStringLiteral("Moment bitte ..."));
    resize(473, 159);

    Meldung = new QLabel(this);
    Meldung->setObjectName(QStringLiteral("Meldung"));
    Meldung->setGeometry(8, 8, 449, 41);
    Meldung->setAlignment(Qt::AlignCenter);
    Meldung->setWordWrap(true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    Meldung->setFont(font);

    ProzentBalken = new QProgressBar(this);
    ProzentBalken->setObjectName(QStringLiteral("ProzentBalken"));
    ProzentBalken->setGeometry(8, 72, 449, 16);
    ProzentBalken->setRange(0, 100);
    ProzentBalken->setVisible(false);

    Counter = new QLabel(this);
    Counter->setObjectName(QStringLiteral("Counter"));
    Counter->move(8, 50);
    Counter->setVisible(false);

    BitBtn1 = new TBitBtn(bkCancel, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(176, 96, 113, 25);
    connect(BitBtn1, &QPushButton::clicked, this, &Tmoment::BitBtn1Click);
    FormCreate();
}

void Tmoment::FormCreate()
{
    m_counterPrefix.clear();
    m_counterSuffix.clear();
    m_abgebrochen = false;
}

void Tmoment::BitBtn1Click()
{
    m_abgebrochen = true;
}

void Tmoment::Open(const QString& text, bool withCancel)
{
    TranslateForm();
    BitBtn1->setVisible(withCancel);
    // The form ends 5 pixels below its lowest element in use: 72 + 16 + 5 = 93 high without the
    // cancel button, 96 + 25 + 5 = 126 with it.
    const QRect bottom = withCancel ? BitBtn1->geometry() : ProzentBalken->geometry();
    resize(width(), bottom.top() + bottom.height() + 5);
    m_abgebrochen = false;
    Meldung->setText(text);
    m_counterPrefix.clear();
    m_counterSuffix.clear();
    ProzentBalken->setVisible(false);
    Counter->setVisible(false);
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        move(area.left() + area.width() / 2 - width() / 2, area.top() + area.height() / 2 - height() / 2);
    }
    show();
    // Paints immediately instead of waiting for the event loop, which a busy job on this thread
    // may not reach for a long time.
    repaint();
}

void Tmoment::OpenWithCounter(const QString& text, const QString& prefix, const QString& suffix, bool withCancel)
{
    setWindowTitle(Translate(QStringLiteral("Moment bitte ...")));
    // Must run before the two assignments below, because Open clears prefix and suffix.
    Open(text, withCancel);
    m_counterPrefix = prefix;
    m_counterSuffix = suffix;
}

void Tmoment::Progress(int percent, qint64 counter)
{
    ProzentBalken->setVisible(true);
    Counter->setVisible(true);
    if (counter > 0 || !m_counterPrefix.isEmpty() || !m_counterSuffix.isEmpty()) {
        Counter->setText(m_counterPrefix + QString::number(counter) + m_counterSuffix);
        Counter->adjustSize();
    } else {
        Counter->setVisible(false);
    }
    ProzentBalken->setValue(percent);
    repaint();
}

void Tmoment::PostProgress(int percent, qint64 counter)
{
    // The method is looked up by its name as text, so renaming Progress or changing its parameter
    // types breaks this call at run time, not when compiling.
    QMetaObject::invokeMethod(this, "Progress", Qt::QueuedConnection, Q_ARG(int, percent), Q_ARG(qint64, counter));
}

Tmoment* moment()
{
    // The QPointer turns null when the window is destroyed, so a later call creates a new one
    // instead of returning a dangling pointer.
    static QPointer<Tmoment> instance;
    if (!instance) {
        instance = new Tmoment;
        DeleteAtApplicationEnd(instance);
    }
    return instance;
}
