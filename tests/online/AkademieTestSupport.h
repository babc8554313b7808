#pragma once
// One loopback server as API and service host, the settings store in
// memory, a known installation identifier and the user data reset.
#include "ServiceTestSupport.h"
#include "foundation/SettingsStore.h"
#include "foundation/globals.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

class AkademieHostTest : public ServiceHostTest {
public:
    testsupport::MessageRecorder boxen;
    std::unique_ptr<SettingsStore> alterStore = ReplaceCurrentUserSettings(std::make_unique<MemorySettingsStore>());
    QString alteKennung = GetInstallationsKennung();

    AkademieHostTest()
    {
        TOnlineEinstellungen s = OnlineSettings();
        s.ApiHost = server.Host();
        SetOnlineSettings(s);
        SetInstallationsKennung(QStringLiteral("KENNUNG-1"));
        ResetUserSettings();
    }
    ~AkademieHostTest()
    {
        SetInstallationsKennung(alteKennung);
        ReplaceCurrentUserSettings(std::move(alterStore));
        ResetUserSettings();
    }
    // Runs the event loop (the server answers on it) until `fertig` or 10 s.
    template <typename F>
    static bool Warte(F fertig)
    {
        QElapsedTimer t;
        t.start();
        while (!fertig() && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return fertig();
    }
    // The requests whose path starts with `pfad`.
    int Anfragen(const QByteArray& pfad) const
    {
        int n = 0;
        for (const auto& r : server.requests)
            n += r.path.startsWith(pfad) ? 1 : 0;
        return n;
    }
};
