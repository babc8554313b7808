/*
 * Runs an HTTPS server on the loopback interface for tests and creates the certificates it
 * presents. MakeTestCertificates builds a CA and a server certificate signed by it with OpenSSL,
 * then hands them to Qt's SSL types as PEM. LoopbackHttpsServer listens with them and collects the
 * bytes of each connection in a separate buffer until parseRequest finds a complete request. That
 * request is recorded in requests and answered by handler, or by a plain 200 if none is set, and
 * the connection is then closed. Everything after listening is driven by signals, so a Qt event
 * loop must run.
 */
#include "support/LoopbackHttps.h"

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace testsupport {

namespace {

// Makes an OpenSSL free function part of the pointer's type, so the unique_ptr needs no stored
// function pointer. The function must return void, which BIO_free_all does and BIO_free does not.
template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using PKey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

// Throws instead of returning an error; the keys, certificates and BIOs held by the aliases above
// are freed while the stack unwinds.
void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("OpenSSL: ") + what);
}

PKey newKey()
{
    PKey key(EVP_EC_gen("P-256"));
    check(bool(key), "EVP_EC_gen");
    return key;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context supplies the certificates that symbolic values refer to: "hash" is computed from
    // the subject's key, "keyid" is taken from the issuer.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "X509V3_EXT_conf_nid");
    // X509_add_ext stores a copy, so the extension made here must still be freed. The -1 appends
    // it at the end.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Without an issuer the certificate names itself as issuer, and without an issuerKey it is signed
// with its own key. For a signed certificate both must be given and belong together.
Cert newCert(EVP_PKEY* key, const QByteArray& cn, X509* issuer, EVP_PKEY* issuerKey, long serial, bool ca)
{
    Cert cert(X509_new());
    // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Validity runs from one hour ago to one day ahead, so a slightly differing clock does not
    // reject a new certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
    // The public key must be in place before the extensions, because the subject key identifier is
    // a hash of it.
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn.constData()), -1,
                               -1, 0);
    X509* iss = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(iss));
    if (ca) {
        addExtension(cert.get(), iss, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), iss, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(cert.get(), iss, NID_subject_key_identifier, "hash");
    } else {
        addExtension(cert.get(), iss, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), iss, NID_key_usage, "critical,digitalSignature");
        addExtension(cert.get(), iss, NID_ext_key_usage, "serverAuth");
        addExtension(cert.get(), iss, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        // Copies the issuer's subject key identifier, so the issuer must already carry one, as the
        // CA branch provides.
        addExtension(cert.get(), iss, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers all fields set above. X509_sign returns the
    // signature's size, hence the test for more than 0.
    check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "X509_sign");
    return cert;
}

QByteArray bioBytes(BIO* bio)
{
    char* data = nullptr;
    // The pointer leads into the BIO's own memory. The QByteArray copies n bytes from it, so the
    // result outlives the BIO.
    const long n = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(n));
}

QByteArray certPem(X509* cert)
{
    Bio bio(BIO_new(BIO_s_mem()));
    check(PEM_write_bio_X509(bio.get(), cert) == 1, "PEM_write_bio_X509");
    return bioBytes(bio.get());
}

QByteArray keyPem(EVP_PKEY* key)
{
    Bio bio(BIO_new(BIO_s_mem()));
    // No cipher is given, so the key is written unencrypted and QSslKey can load it without a
    // passphrase.
    check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "PEM key");
    return bioBytes(bio.get());
}

} // namespace

// Each call generates new keys, so a server certificate from one call does not verify against the
// CA of another, even if both use the same caName.
TestCertificates MakeTestCertificates(const QByteArray& caName)
{
    PKey caKey = newKey();
    Cert ca = newCert(caKey.get(), caName, nullptr, nullptr, 1, true);
    PKey serverKey = newKey();
    Cert server = newCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), 2, false);
    TestCertificates result;
    result.caPem = certPem(ca.get());
    result.ca = QSslCertificate(result.caPem, QSsl::Pem);
    result.server = QSslCertificate(certPem(server.get()), QSsl::Pem);
    result.serverKey = QSslKey(keyPem(serverKey.get()), QSsl::Ec, QSsl::Pem);
    return result;
}

// Tells a missing header from one with an empty value, for which Header() gives the same empty
// result. If a name occurs twice, Header() returns the first.
bool HttpRequest::HasHeader(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray HttpRequest::Header(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

struct LoopbackHttpsServer::Impl {
    QSslServer server;
};

namespace {

// Parses one complete request from buffer; false while it is incomplete.
bool parseRequest(const QByteArray& buffer, HttpRequest& request)
{
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    // Splitting at the line feed leaves a carriage return on the lines, which trimmed() removes.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request = {};
    request.method = first.value(0);
    request.path = first.value(1);
    // Stays 0 without a Content-Length header, so such a request is complete at the blank line.
    qsizetype length = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        if (request.headers.last().first.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = request.headers.last().second.toLongLong();
    }
    // With the blank line found at 50 and a Content-Length of 10, 64 bytes are needed. Until then
    // the result is false although the request's headers are already filled in.
    if (buffer.size() < end + 4 + length)
        return false;
    request.body = buffer.mid(end + 4, length);
    return true;
}

} // namespace

LoopbackHttpsServer::LoopbackHttpsServer(const TestCertificates& certs) : d(std::make_unique<Impl>())
{
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificateChain({certs.server, certs.ca});
    conf.setPrivateKey(certs.serverKey);
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    d->server.setSslConfiguration(conf);
    // Port 0 lets the system choose a free port, which Port() reports afterwards.
    if (!d->server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("loopback server: listen failed");
    QObject::connect(&d->server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = d->server.nextPendingConnection()) {
            // Shared with the readyRead lambda, which keeps the bytes between signals, since a
            // request may arrive in several pieces.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                HttpRequest request;
                if (!parseRequest(*buffer, request))
                    return;
                // Emptied so that bytes arriving later are not parsed together with the request
                // already answered.
                buffer->clear();
                requests.append(request);
                HttpResponse response = handler ? handler(request) : HttpResponse{200, "OK", "ok", {}, -1};
                QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
                for (const auto& h : response.headers)
                    out += h.first + ": " + h.second + "\r\n";
                out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
                out += "Connection: close\r\n\r\n";
                // Content-Length above announces the full body even when less is sent. A body of
                // 10 bytes with cutAfter 4 promises 10, delivers 4 and closes, which the client
                // sees as a broken transfer.
                const QByteArray body = response.cutAfter >= 0 ? response.body.left(response.cutAfter) : response.body;
                if (response.dripMs > 0) {
                    socket->write(out);
                    socket->flush();
                    // The timer belongs to the socket, so a client that hangs up ends it.
                    auto* timer = new QTimer(socket);
                    auto rest = std::make_shared<QByteArray>(body);
                    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, rest] {
                        // The connection closes one tick after the last byte: 3 bytes at a dripMs
                        // of 100 go out at about 100, 200 and 300 ms, and the close follows at
                        // 400.
                        if (rest->isEmpty()) {
                            timer->stop();
                            socket->disconnectFromHost();
                            return;
                        }
                        socket->write(rest->left(1));
                        socket->flush();
                        rest->remove(0, 1);
                    });
                    timer->start(response.dripMs);
                    return;
                }
                socket->write(out + body);
                socket->flush();
                // Closes only after the data still waiting has been written, so the response is
                // not cut off here.
                socket->disconnectFromHost();
            });
        }
    });
}

// Defined here because destroying the unique_ptr needs the complete Impl.
LoopbackHttpsServer::~LoopbackHttpsServer() = default;

quint16 LoopbackHttpsServer::Port() const
{
    return d->server.serverPort();
}

QString LoopbackHttpsServer::Host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(Port());
}

} // namespace testsupport
