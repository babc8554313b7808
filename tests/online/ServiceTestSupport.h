#pragma once
// A loopback service host with a registered installation, shared by the
// tests of the identified calls, the uploads and the report dialog.
#include "OnlineTestSupport.h"
#include "online/ServiceDienste.h"

#include <QFile>

#include <string>
#include <vector>

// The test's identification record; it must never show in a log or a report.
inline const QByteArray kTestRegistrierung = "REG-7f3a-GEHEIM-0815";

// The member names of an object in their order.
inline std::vector<std::string> Keys(const TJson& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// A fresh folder and log, the server trusted, its host as service host and
// the record as the installation's.
class ServiceHostTest {
public:
    testsupport::TempFolder tmp;
    TrustedOnlineSettings trust{tmp.path()};
    testsupport::LoopbackHttpsServer server{SharedCertificates()};

    ServiceHostTest()
    {
        TOnlineEinstellungen s = OnlineSettings();
        s.ServiceHost = server.Host();
        s.RegistrierungsDatei = tmp.file(QStringLiteral("Registrierung.txt"));
        SetOnlineSettings(s);
        SchreibeRegistrierung(kTestRegistrierung + "\n");
    }
    void SchreibeRegistrierung(const QByteArray& inhalt) const
    {
        QFile f(OnlineSettings().RegistrierungsDatei);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(inhalt);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    static testsupport::HttpResponse Json(int status, const QByteArray& body)
    {
        testsupport::HttpResponse r;
        r.status = status;
        r.reason = "Status";
        r.body = body;
        return r;
    }
    // The request body as JSON (an empty object for anything else).
    static TJson Body(const testsupport::HttpRequest& r)
    {
        TJson j;
        return ParseServiceJson(r.body, j) ? j : TJson::object();
    }
};
