#include "online/OnlineFaeden.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

namespace {

struct Zaehler {
    QMutex mutex;
    QWaitCondition leer;
    int laufend = 0;
};

Zaehler& zaehler()
{
    static Zaehler z;
    return z;
}

} // namespace

void StarteOnlineFaden(std::function<void()> arbeit)
{
    {
        QMutexLocker lock(&zaehler().mutex);
        ++zaehler().laufend;
    }
    QThread* faden = QThread::create([arbeit = std::move(arbeit)] {
        try {
            arbeit();
        } catch (...) {
            // The work reports through its result; nothing may leave the thread.
        }
        QMutexLocker lock(&zaehler().mutex);
        if (--zaehler().laufend == 0)
            zaehler().leer.wakeAll();
    });
    QObject::connect(faden, &QThread::finished, faden, &QObject::deleteLater);
    faden->start();
}

void AnEmpfaenger(const QPointer<QObject>& empfaenger, std::function<void()> aufruf)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    const QPointer<QObject> ziel(empfaenger);
    QMetaObject::invokeMethod(
        app,
        [ziel, aufruf = std::move(aufruf)] {
            if (ziel)
                aufruf();
        },
        Qt::QueuedConnection);
}

int LaufendeOnlineFaeden()
{
    QMutexLocker lock(&zaehler().mutex);
    return zaehler().laufend;
}

bool WarteAufOnlineFaeden(int maxMs)
{
    QDeadlineTimer frist(maxMs);
    QMutexLocker lock(&zaehler().mutex);
    while (zaehler().laufend > 0)
        if (!zaehler().leer.wait(&zaehler().mutex, frist))
            break;
    return zaehler().laufend == 0;
}
