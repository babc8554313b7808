#pragma once
// The loopback server's certificates and the online settings that trust
// them, shared by the online tests.
#include "online/HttpsClient.h"
#include "support/LoopbackHttps.h"
#include "support/TestSupport.h"

// One CA and server certificate for the whole test program.
inline const testsupport::TestCertificates& SharedCertificates()
{
    static const testsupport::TestCertificates certs = testsupport::MakeTestCertificates();
    return certs;
}

// For one scope: settings with the test CA as the only extra trusted
// certificate (written into `folder`); the previous settings afterwards.
class TrustedOnlineSettings {
public:
    explicit TrustedOnlineSettings(const QString& folder) : m_old(OnlineSettings())
    {
        const QString ca = folder + QStringLiteral("/ca.pem");
        testsupport::WriteFileBytes(ca, SharedCertificates().caPem);
        TOnlineEinstellungen s;
        s.ZusatzZertifikate = ca;
        SetOnlineSettings(s);
    }
    ~TrustedOnlineSettings() { SetOnlineSettings(m_old); }
    TrustedOnlineSettings(const TrustedOnlineSettings&) = delete;
    TrustedOnlineSettings& operator=(const TrustedOnlineSettings&) = delete;

private:
    TOnlineEinstellungen m_old;
};
