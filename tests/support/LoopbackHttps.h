#pragma once
// A loopback HTTPS server for tests of the online client: bound to
// 127.0.0.1 on a free port, with a CA and a server certificate for that
// address made by the test itself. Requests are answered on the thread's
// event loop, so a synchronous client call on the same thread reaches it.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <functional>
#include <memory>

namespace testsupport {

struct TestCertificates {
    QSslCertificate ca;
    QSslCertificate server; // for IP 127.0.0.1 and the name localhost, signed by ca
    QSslKey serverKey;
    QByteArray caPem;
};

// A fresh CA and server certificate (EC P-256, valid for a day).
TestCertificates MakeTestCertificates(const QByteArray& caName = "Hubrin Test CA");

struct HttpRequest {
    QByteArray method;
    QByteArray path;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    bool HasHeader(const QByteArray& name) const;
    QByteArray Header(const QByteArray& name) const;
};

struct HttpResponse {
    int status = 200;
    QByteArray reason = "OK";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // >= 0: announce the whole body but close after this many body bytes.
    int cutAfter = -1;
    // > 0: the head at once, then one body byte every dripMs milliseconds.
    int dripMs = 0;
};

class LoopbackHttpsServer : public QObject {
public:
    explicit LoopbackHttpsServer(const TestCertificates& certs);
    ~LoopbackHttpsServer() override;

    quint16 Port() const;
    // "127.0.0.1:<port>", as the client's host settings take it.
    QString Host() const;

    std::function<HttpResponse(const HttpRequest&)> handler;
    QList<HttpRequest> requests;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace testsupport
