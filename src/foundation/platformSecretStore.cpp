// The keyring behind TSecretStore: QtKeychain (the freedesktop secret
// service or KWallet over the session bus).
#include "foundation/Logfile.h"
#include "foundation/SecretStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <memory>
#include <qt6keychain/keychain.h>

namespace {

constexpr int kKeyringWarteMs = 5000;
const QString kDienst = QStringLiteral("Hubrin");

// Without a session bus the keyring library would wait for D-Bus to be
// started on demand; such a machine has no keyring.
bool HatSitzungsbus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString laufzeit = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !laufzeit.isEmpty() && QFileInfo::exists(QDir(laufzeit).filePath(QStringLiteral("bus")));
}

// What a finished job left; shared because a job that outlives its wait
// (the keyring never answered) still finishes later and deletes itself.
struct TJobErgebnis {
    bool Fertig = false;
    QKeychain::Error Fehler = QKeychain::NoError;
    QString Meldung;
    QString Text;
};

class TKeyringSecretStore : public TSecretStore {
public:
    std::optional<QString> Read(const QString& key) override
    {
        auto* job = new QKeychain::ReadPasswordJob(kDienst);
        job->setKey(key);
        const auto ergebnis = std::make_shared<TJobErgebnis>();
        QObject::connect(job, &QKeychain::Job::finished, [ergebnis, job] { ergebnis->Text = job->textData(); });
        if (!run(job, ergebnis))
            return std::nullopt;
        return ergebnis->Text;
    }
    bool Write(const QString& key, const QString& secret) override
    {
        auto* job = new QKeychain::WritePasswordJob(kDienst);
        job->setKey(key);
        job->setTextData(secret);
        return run(job, std::make_shared<TJobErgebnis>());
    }
    bool Remove(const QString& key) override
    {
        auto* job = new QKeychain::DeletePasswordJob(kDienst);
        job->setKey(key);
        return run(job, std::make_shared<TJobErgebnis>());
    }

private:
    bool unavailable = false;

    // Runs the job in a local event loop until it finishes or the wait is
    // over; a keyring that stays silent is given up for the rest of the run.
    bool run(QKeychain::Job* job, const std::shared_ptr<TJobErgebnis>& ergebnis)
    {
        if (!unavailable
            && (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()
                || !HatSitzungsbus())) {
            unavailable = true;
            WriteLog(QStringLiteral("Kein Schlüsselbund erreichbar: Kennwörter werden nicht gespeichert."));
        }
        if (unavailable) {
            delete job;
            return false;
        }
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        QEventLoop loop;
        QObject::connect(job, &QKeychain::Job::finished, &loop, [ergebnis, job, &loop] {
            ergebnis->Fertig = true;
            ergebnis->Fehler = job->error();
            ergebnis->Meldung = job->errorString();
            loop.quit();
        });
        QTimer::singleShot(kKeyringWarteMs, &loop, &QEventLoop::quit);
        job->start();
        if (!ergebnis->Fertig)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!ergebnis->Fertig) {
            unavailable = true;
            WriteLog(QStringLiteral("Der Schlüsselbund antwortet nicht: Kennwörter werden nicht gespeichert."));
            return false;
        }
        if (ergebnis->Fehler == QKeychain::NoError)
            return true;
        if (ergebnis->Fehler == QKeychain::NoBackendAvailable || ergebnis->Fehler == QKeychain::NotImplemented)
            unavailable = true;
        if (ergebnis->Fehler != QKeychain::EntryNotFound)
            WriteLog(QStringLiteral("Schlüsselbund: ") + ergebnis->Meldung);
        return false;
    }
};

} // namespace

std::unique_ptr<TSecretStore> CreateKeyringSecretStore()
{
    return std::make_unique<TKeyringSecretStore>();
}
