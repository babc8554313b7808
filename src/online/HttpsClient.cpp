/*
 * Sends blocking HTTPS requests through Qt's network classes and keeps the online settings and the
 * installation identifier for the process. The public request functions end in Transfer, which
 * builds the address, waits in a local event loop, holds the answer to a size limit and inflates
 * gzip. An HTTP error such as 404 comes back as a normal answer with its code in status, while a
 * failed connection, a timeout or an oversized answer raises. Settings and identifier share one
 * mutex and are handed out as copies, so worker threads can read them. HttpsClientInitialization
 * loads both from the registry and has to run before requests that rely on them.
 */
#include "online/HttpsClient.h"

#include "foundation/Logfile.h"
#include "foundation/SafeSave.h"
#include "foundation/SettingsStore.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"
#include "foundation/qivStreams.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

namespace {

// The agent the maker's services know the program by.
constexpr char kUserAgent[] = "Lirbo";
// Piece sizes only set how much is read from the reply at a time; the size limit is checked per
// piece and does not depend on them.
constexpr int kTextPiece = 8192;
constexpr int kRawPiece = 65536;

// Guards both settingsRef and kennungRef. The mutex is not recursive, so code that holds it must
// not call OnlineSettings or another function here that locks it. As a function-local static it is
// built on first use, whatever the start order of other units.
QMutex& settingsMutex()
{
    static QMutex mutex;
    return mutex;
}

// Hands out the shared object itself; touch it only with settingsMutex held.
TOnlineEinstellungen& settingsRef()
{
    static TOnlineEinstellungen settings;
    return settings;
}

QString& kennungRef()
{
    static QString kennung;
    return kennung;
}

// ReadOnlineSettings and WriteOnlineSettings share these value names; renaming one makes the value
// already stored under the old name unreachable.
const QString kApiHost = QStringLiteral("ApiHost");
const QString kServiceHost = QStringLiteral("ServiceHost");
const QString kDownloadHost = QStringLiteral("DownloadHost");
const QString kConverterHost = QStringLiteral("ConverterHost");
const QString kDatenschutz = QStringLiteral("DatenschutzSeite");
const QString kRegistrierung = QStringLiteral("RegistrierungsDatei");
const QString kZertifikate = QStringLiteral("ZusatzZertifikate");
const QString kFfmpeg = QStringLiteral("FfmpegProgramm");
const QString kAufnahme = QStringLiteral("AufnahmeProgramm");
const QString kConverter = QStringLiteral("LokalerConverter");
const QString kMaxAntwort = QStringLiteral("MaxAntwortBytes");
// Not part of TOnlineEinstellungen, so WriteOnlineSettings leaves the stored identifier alone.
const QString kKennung = QStringLiteral("InstallationsKennung");

// The message is filled in last, so a percent sign followed by a digit inside it is not taken for
// a placeholder.
QString OSErrorText(int code, const QString& message)
{
    return QStringLiteral("System error, (OS Code %1):\r\n%2").arg(code).arg(message);
}

// The callers here pass a QNetworkReply::NetworkError number as the code, not an error number of
// the operating system.
[[noreturn]] void RaiseOSError(int code, const QString& message)
{
    throw EOSError(OSErrorText(code, message));
}

// Has its own exception type, so a caller can tell an answer over the limit from a failed
// connection. The limit named is the one in force for that request.
[[noreturn]] void RaiseTooLarge(qint64 limit)
{
    throw EAntwortZuGross(OSErrorText(int(QNetworkReply::UnknownContentError),
                                      QStringLiteral("Die Antwort des Servers ist größer als %1 Bytes.").arg(limit)));
}

// "host", "host:port" or "[v6]:port" -> the https address of path.
QUrl BuildUrl(const QString& host, const QString& path)
{
    const QString h = host.trimmed();
    QString name = h;
    QString portText;
    // "[::1]:8443" gives the name "::1" and the port text "8443". Without the closing bracket, or
    // with text after it that does not begin with a colon, the name ends up empty and the check at
    // the end refuses the host.
    if (h.startsWith(QLatin1Char('['))) {
        const int close = h.indexOf(QLatin1Char(']'));
        name = close > 0 ? h.mid(1, close - 1) : QString();
        const QString rest = close > 0 ? h.mid(close + 1) : QString();
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                name.clear();
            portText = rest.mid(1);
        }
    } else if (const int colon = h.indexOf(QLatin1Char(':')); colon >= 0) {
        // The first colon splits, so an IPv6 address without brackets fails: "::1" leaves an empty
        // name, and "2001:db8::1" leaves the port text "db8::1", which is no number.
        name = h.left(colon);
        portText = h.mid(colon + 1);
    }
    int port = 443;
    bool ok = true;
    // Null means that no port was given and 443 stays. "host:" leaves the text empty but not null,
    // so toInt fails and the host is refused, as it is for port 0 or 70000.
    if (!portText.isNull()) {
        port = portText.toInt(&ok);
        ok = ok && port > 0 && port <= 65535;
    }
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(name, QUrl::StrictMode);
    url.setPort(port);
    QString p = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    // The query is split off by hand because setPath would escape the question mark as part of the
    // path. "/a?b=1" becomes the path "/a" and the query "b=1".
    const int q = p.indexOf(QLatin1Char('?'));
    url.setPath(q >= 0 ? p.left(q) : p, QUrl::TolerantMode);
    if (q >= 0)
        url.setQuery(p.mid(q + 1), QUrl::TolerantMode);
    // Collects the failures from above in one place: a bad port, an empty name, or a host that
    // strict parsing rejected. An empty host setting also ends here, before any network traffic.
    if (!ok || name.isEmpty() || !url.isValid() || url.host().isEmpty())
        RaiseOSError(int(QNetworkReply::HostNotFoundError),
                     QStringLiteral("Ungültiger Servername: \"%1\"").arg(host));
    return url;
}

bool IsLoopback(const QUrl& url)
{
    QHostAddress address;
    if (address.setAddress(url.host()))
        return address.isLoopback();
    return url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

// Errors Qt reports for an HTTP error status: the answer itself is complete.
bool IsHttpStatusError(QNetworkReply::NetworkError e)
{
    // Qt reports 404 within the first range, 400 as ProtocolInvalidOperationError and 500 within
    // the last range. Errors outside these, such as a closed connection, mean that the answer may
    // be incomplete.
    return (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError)
        || e == QNetworkReply::ProtocolInvalidOperationError
        || (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

// Certificates from the extra file are added to the default ones and do not replace them. A file
// that yields none is logged, and the request goes on with the defaults, so a server that needs
// the extra certificate then fails verification.
QSslConfiguration PeerVerifyingConfiguration(const QString& extraCaFile)
{
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!extraCaFile.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(extraCaFile, QSsl::Pem);
        if (extra.isEmpty())
            WriteLog(QStringLiteral("Keine Zertifikate in \"%1\"").arg(extraCaFile), llWarnung);
        conf.addCaCertificates(extra);
    }
    return conf;
}

struct HeaderLine {
    QByteArray name;
    QByteArray value;
};

// Trimming takes off the carriage return, and only the first colon splits, so values may contain
// colons. Blank lines and lines without a name are skipped, which covers the empty piece after a
// final line break.
QList<HeaderLine> ParseHeaderLines(const QByteArray& lines)
{
    QList<HeaderLine> result;
    for (const QByteArray& line : lines.split('\n')) {
        const QByteArray l = line.trimmed();
        const int colon = l.indexOf(':');
        if (colon <= 0)
            continue;
        result.append(HeaderLine{l.left(colon).trimmed(), l.mid(colon + 1).trimmed()});
    }
    return result;
}

// One request with its own manager and event loop; the whole answer in
// memory, refused above the size setting. Raises on every failure that is
// not an HTTP error status, a read cut off after the status included.
// Byte ranges ask for the bytes as stored: no compression, their own limit,
// and the answer's Content-Range.
struct RangeOptionen {
    // Replaces the size setting for this request. Left at 0, it would refuse every answer that has
    // a body.
    qint64 limit = 0;
    // Borrowed from the caller and may be null; it has to stay valid until Transfer returns.
    QByteArray* contentRange = nullptr;
};

// The manager is created per call and lives on the calling thread, so worker threads can use this
// too. User input is held back while it waits, but timers and queued calls of that thread still
// run and may re-enter the caller. status stays 0 until a status code arrives, and may already
// hold one when an exception is raised.
QByteArray Transfer(const QString& host, const QString& verb, const QString& path,
                    const QList<HeaderLine>& headers, const QByteArray& body, int timeoutMs, int& status,
                    qint64 pieceSize, const RangeOptionen* range = nullptr)
{
    status = 0;
    // A copy, so settings changed while the event loop runs do not affect a request under way.
    const TOnlineEinstellungen settings = OnlineSettings();
    const QUrl url = BuildUrl(host, path);

    QNetworkAccessManager manager;
    // DefaultProxy follows the proxy set for the application; a server on this machine is reached
    // directly.
    manager.setProxy(IsLoopback(url) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                     : QNetworkProxy(QNetworkProxy::DefaultProxy));
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
    request.setSslConfiguration(PeerVerifyingConfiguration(settings.ZusatzZertifikate));
    // Another host never sees the request, its headers (credentials) or its body.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // The caller's headers come after User-Agent and before Accept-Encoding: they can replace the
    // first, but not the second, on which the decoding below relies.
    for (const HeaderLine& h : headers)
        request.setRawHeader(h.name, h.value);
    // Asked for here, Qt leaves the answer compressed and it is inflated
    // below, within the size setting.
    request.setRawHeader("Accept-Encoding", range ? "identity" : "gzip");

    QNetworkReply* reply = body.isEmpty() ? manager.sendCustomRequest(request, verb.toLatin1())
                                          : manager.sendCustomRequest(request, verb.toLatin1(), body);
    QByteArray answer;
    bool tooLarge = false;
    const qint64 limit = range ? range->limit
        : settings.MaxAntwortBytes > 0 ? settings.MaxAntwortBytes
                                       : TOnlineEinstellungen::DefaultMaxAntwortBytes;
    auto readStatus = [&] {
        const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (code.isValid())
            status = code.toInt();
    };
    // Refuses by the announced length before the body is read. That length counts the bytes as
    // sent, so a small gzip answer passes here and is measured again while it is inflated. An
    // answer without the header is caught by the count in readyRead.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        readStatus();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        while (!tooLarge && reply->bytesAvailable() > 0) {
            const QByteArray piece = reply->read(pieceSize);
            if (piece.isEmpty())
                break;
            // An answer of exactly limit bytes is accepted. With a limit of 100000 and pieces of
            // 8192, twelve pieces make 98304; the thirteenth would make 106496, so it is dropped
            // and the transfer aborted.
            if (answer.size() + piece.size() > limit) {
                // Set before abort(), which emits finished at once; the flag keeps the loops here
                // from reading on.
                tooLarge = true;
                reply->abort();
                break;
            }
            answer.append(piece);
        }
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The timeout bounds the whole call, not only a silence: a server that
    // sends a byte now and then holds it no longer.
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    // Zero or a negative value means no time limit at all.
    if (timeoutMs > 0)
        deadline.start(timeoutMs);
    // If the reply has already finished, its quit signal came before the loop was running, and
    // exec() would then wait for an event that does not come again.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    readStatus();
    // Bytes that arrived together with the end of the reply may still be buffered; they are read
    // under the same limit.
    if (!tooLarge)
        while (reply->bytesAvailable() > 0) {
            const QByteArray piece = reply->read(pieceSize);
            if (piece.isEmpty() || answer.size() + piece.size() > limit) {
                // An empty piece means that reading failed or ended, which is not an excess.
                tooLarge = !piece.isEmpty();
                break;
            }
            answer.append(piece);
        }
    // Everything needed later is copied out before the reply is deleted, so the raises below have
    // nothing to release.
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    const QString redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl().toString();
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (range && range->contentRange)
        *range->contentRange = reply->rawHeader("Content-Range").trimmed();
    delete reply;

    // The two flags come before the reply's own error: after abort() Qt reports a cancelled
    // operation, which would hide the real reason.
    if (timedOut)
        RaiseOSError(int(QNetworkReply::TimeoutError),
                     QStringLiteral("Der Server hat nicht innerhalb von %1 ms geantwortet.").arg(timeoutMs));
    if (tooLarge)
        RaiseTooLarge(limit);
    // The same-origin policy set above makes Qt report a redirect to another origin with this
    // error.
    if (error == QNetworkReply::InsecureRedirectError)
        RaiseOSError(int(error), QStringLiteral("Der Server leitet die Anfrage an eine andere Adresse weiter (%1); "
                                                "ihr wird nicht gefolgt.")
                                     .arg(redirect));
    // A 404 has a status and an HTTP status error, so its body is returned. A connection lost
    // after a 200 has a status too, but its error is not of that kind, so it raises.
    if (error != QNetworkReply::NoError && !(status != 0 && IsHttpStatusError(error)))
        RaiseOSError(int(error), errorText);
    if (answer.isEmpty() || encoding.isEmpty() || encoding == "identity")
        return answer;
    QByteArray plain;
    // The limit now applies to the inflated size. An encoding other than gzip, for example "br",
    // counts as corrupt and raises below with its name.
    switch (encoding == "gzip" || encoding == "x-gzip" ? GunzipLimited(answer, limit, plain) : GunzipResult::Corrupt) {
    case GunzipResult::Ok: return plain;
    case GunzipResult::TooLarge: RaiseTooLarge(limit);
    case GunzipResult::Corrupt: break;
    }
    RaiseOSError(int(QNetworkReply::UnknownContentError),
                 QStringLiteral("Die Antwort des Servers ist nicht lesbar (Kodierung \"%1\").")
                     .arg(QString::fromLatin1(encoding)));
}

} // namespace

// --- settings ---------------------------------------------------------------------

QString OnlineSettingsKey()
{
    return RegistryKey() + QStringLiteral("\\Online");
}

TOnlineEinstellungen OnlineSettings()
{
    QMutexLocker lock(&settingsMutex());
    return settingsRef();
}

void SetOnlineSettings(const TOnlineEinstellungen& settings)
{
    QMutexLocker lock(&settingsMutex());
    settingsRef() = settings;
}

// Without the key, the settings become the defaults of TOnlineEinstellungen. With the key, a
// missing text value reads as empty, and a missing size limit, or one of zero or less, keeps the
// default. The settings held before are replaced in either case.
void ReadOnlineSettings()
{
    TOnlineEinstellungen s;
    TRegistry reg;
    if (reg.OpenKeyReadOnly(OnlineSettingsKey())) {
        s.ApiHost = reg.ReadString(kApiHost).value_or(QString());
        s.ServiceHost = reg.ReadString(kServiceHost).value_or(QString());
        s.DownloadHost = reg.ReadString(kDownloadHost).value_or(QString());
        s.ConverterHost = reg.ReadString(kConverterHost).value_or(QString());
        s.DatenschutzSeite = reg.ReadString(kDatenschutz).value_or(QString());
        s.RegistrierungsDatei = reg.ReadString(kRegistrierung).value_or(QString());
        s.ZusatzZertifikate = reg.ReadString(kZertifikate).value_or(QString());
        s.FfmpegProgramm = reg.ReadString(kFfmpeg).value_or(QString());
        s.AufnahmeProgramm = reg.ReadString(kAufnahme).value_or(QString());
        s.LokalerConverter = reg.ReadString(kConverter).value_or(QString());
        if (const auto max = reg.ReadInteger(kMaxAntwort); max && *max > 0)
            s.MaxAntwortBytes = *max;
    }
    SetOnlineSettings(s);
}

void WriteOnlineSettings()
{
    // Works on a copy, so the mutex is not held during the registry writes. If the key cannot be
    // opened or created, nothing is stored and the caller is not told.
    const TOnlineEinstellungen s = OnlineSettings();
    TRegistry reg;
    if (!reg.OpenKey(OnlineSettingsKey(), true))
        return;
    reg.WriteString(kApiHost, s.ApiHost);
    reg.WriteString(kServiceHost, s.ServiceHost);
    reg.WriteString(kDownloadHost, s.DownloadHost);
    reg.WriteString(kConverterHost, s.ConverterHost);
    reg.WriteString(kDatenschutz, s.DatenschutzSeite);
    reg.WriteString(kRegistrierung, s.RegistrierungsDatei);
    reg.WriteString(kZertifikate, s.ZusatzZertifikate);
    reg.WriteString(kFfmpeg, s.FfmpegProgramm);
    reg.WriteString(kAufnahme, s.AufnahmeProgramm);
    reg.WriteString(kConverter, s.LokalerConverter);
    // Clamped to the 32-bit range of the stored value: 5000000000 is written as 2147483647 instead
    // of wrapping round.
    reg.WriteInteger(kMaxAntwort, qint32(qMin<qint64>(s.MaxAntwortBytes, std::numeric_limits<qint32>::max())));
}

// --- requests ---------------------------------------------------------------------

QString UrlEncode(const QString& text)
{
    // Encodes the UTF-8 bytes, not the characters: "ä b" becomes "%C3%A4%20b". A slash is escaped
    // too, so pass single path parts or query values, not a whole path.
    static const char hex[] = "0123456789ABCDEF";
    QString result;
    for (const char c : text.toUtf8()) {
        // Where char is signed, a byte above 127 would be negative and index outside the hex
        // table.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.'
            || b == '_' || b == '~') {
            result += QLatin1Char(char(b));
        } else {
            result += QLatin1Char('%');
            result += QLatin1Char(hex[b >> 4]);
            result += QLatin1Char(hex[b & 15]);
        }
    }
    return result;
}

// A body is announced as JSON; other content goes through HttpsRawRequest.
QByteArray HttpsRequest(const QString& host, const QString& verb, const QString& path, const QByteArray& body,
                        int& status, int timeoutMs)
{
    QList<HeaderLine> headers;
    if (!body.isEmpty())
        headers.append(HeaderLine{"Content-Type", "application/json"});
    return Transfer(host, verb, path, headers, body, timeoutMs, status, kTextPiece);
}

QByteArray ApiRequest(const QString& verb, const QString& path, const QByteArray& body, int& status, int timeoutMs)
{
    return HttpsRequest(OnlineSettings().ApiHost, verb, path, body, status, timeoutMs);
}

// The header lines are sent only along with a body; with an empty body they are left out.
QByteArray HttpsRawRequest(const QString& host, const QString& verb, const QString& path, const QByteArray& headers,
                           const QByteArray& body, int timeoutMs, int& status)
{
    return Transfer(host, verb, path, body.isEmpty() ? QList<HeaderLine>() : ParseHeaderLines(headers), body,
                    timeoutMs, status, kRawPiece);
}

// Both ends are inclusive: from 0 to 99 asks for 100 bytes, so maxBytes must be at least 100. A
// server may ignore the range and answer 200 with the whole file, which raises if it exceeds
// maxBytes; callers have to check status and contentRange before using the bytes as that range.
QByteArray HttpsRangeRequest(const QString& address, qint64 from, qint64 to, qint64 maxBytes, int& status,
                             QByteArray& contentRange, int timeoutMs)
{
    status = 0;
    contentRange.clear();
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || !url.userInfo().isEmpty())
        RaiseOSError(int(QNetworkReply::ProtocolUnknownError),
                     QStringLiteral("Keine sichere https-Adresse: \"%1\"").arg(address));
    QString host = url.host(QUrl::FullyEncoded);
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    if (url.port() != -1)
        host += QLatin1Char(':') + QString::number(url.port());
    // Kept encoded because BuildUrl parses it again: a decoded %3F would be taken there for the
    // start of the query.
    QString path = url.path(QUrl::FullyEncoded);
    if (path.isEmpty())
        path = QStringLiteral("/");
    if (url.hasQuery())
        path += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    const QList<HeaderLine> headers{
        HeaderLine{"Range", "bytes=" + QByteArray::number(from) + '-' + QByteArray::number(to)}};
    RangeOptionen range;
    range.limit = maxBytes;
    range.contentRange = &contentRange;
    return Transfer(host, QStringLiteral("GET"), path, headers, {}, timeoutMs, status, kRawPiece, &range);
}

// Both numbers are padded to eight hex digits, so the boundary is always 25 characters long; a
// tickMs of 4096 ends it in "00001000".
QByteArray MakeMultipartBoundary(quint32 tickMs)
{
    const quint32 random = QRandomGenerator::global()->bounded(quint32(0x7FFFFFFF));
    return QByteArray("----Lirbo") + QByteArray::number(random, 16).toUpper().rightJustified(8, '0')
        + QByteArray::number(tickMs, 16).toUpper().rightJustified(8, '0');
}

QByteArray BuildMultipartBody(const QByteArray& boundary, const QStringList& fields, const QString& fileField,
                              const QString& announcedName, const QByteArray& fileBytes)
{
    const QByteArray crlf = "\r\n";
    QByteArray body;
    for (const QString& field : fields) {
        // The first equals sign splits: "a=b=c" gives the name "a" and the value "b=c". A field
        // without one is sent as a value with an empty name.
        const int eq = field.indexOf(QLatin1Char('='));
        const QString name = eq >= 0 ? field.left(eq) : QString();
        const QString value = eq >= 0 ? field.mid(eq + 1) : field;
        body += "--" + boundary + crlf;
        body += "Content-Disposition: form-data; name=\"" + name.toUtf8() + "\"" + crlf;
        body += crlf;
        body += value.toUtf8() + crlf;
    }
    body += "--" + boundary + crlf;
    body += "Content-Disposition: form-data; name=\"" + fileField.toUtf8() + "\"; filename=\""
        + announcedName.toUtf8() + "\"" + crlf;
    body += "Content-Type: application/octet-stream" + crlf;
    body += crlf;
    // This line break belongs to the delimiter that follows, not to the file, so the receiver gets
    // the file bytes unchanged.
    body += fileBytes + crlf;
    body += "--" + boundary + "--" + crlf;
    return body;
}

QByteArray HttpsPostMultipart(const QString& host, const QString& path, const QStringList& fields,
                              const QString& fileField, const QString& filePath, const QString& announcedName,
                              int& status, int timeoutMs)
{
    status = 0;
    static const QElapsedTimer ticks = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    const QByteArray boundary = MakeMultipartBoundary(quint32(ticks.msecsSinceReference()));
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(filePath, file.errorString()));
    // The file is held in memory whole, and once more inside the body, so memory use grows with at
    // least twice its size.
    const QByteArray fileBytes = file.readAll();
    file.close();
    const QByteArray body = BuildMultipartBody(boundary, fields, fileField, announcedName, fileBytes);
    // The body holds at least its delimiters and is therefore not empty, so HttpsRawRequest keeps
    // this header.
    return HttpsRawRequest(host, QStringLiteral("POST"), path,
                           "Content-Type: multipart/form-data; boundary=" + boundary + "\r\n", body, timeoutMs,
                           status);
}

bool HttpsDownloadFile(const QString& host, const QString& path, const QString& targetFile, int& status,
                       int timeoutMs)
{
    const QByteArray answer = HttpsRawRequest(host, QStringLiteral("GET"), path, {}, {}, timeoutMs, status);
    // Any code but 200 leaves the target file untouched, even a 204; the caller finds the reason
    // in status. The size setting applies here too, because the file passes through memory.
    if (status != 200)
        return false;
    SaveFileAtomically(targetFile, answer);
    return true;
}

// --- installation identifier ------------------------------------------------------

namespace {

// Made on the user-interface thread at the unit's start, so worker threads
// only read it.
void EnsureInstallationsKennung()
{
    TRegistry reg;
    QString kennung;
    if (reg.OpenKey(OnlineSettingsKey(), true)) {
        kennung = reg.ReadString(kKennung).value_or(QString()).trimmed();
        if (kennung.isEmpty()) {
            // Sixteen bytes filled as four 32-bit numbers give 32 hex digits.
            QByteArray bytes(16, Qt::Uninitialized);
            QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 4);
            kennung = QString::fromLatin1(bytes.toHex().toUpper());
            // An identifier that could not be stored is dropped, since the next run would make a
            // different one. It then stays empty for this run, as it does when the key cannot be
            // opened.
            if (!reg.WriteString(kKennung, kennung))
                kennung.clear();
        }
        reg.CloseKey();
    }
    // Locked only for the assignment, after the registry work is done.
    QMutexLocker lock(&settingsMutex());
    kennungRef() = kennung;
}

} // namespace

QString GetInstallationsKennung()
{
    QMutexLocker lock(&settingsMutex());
    return kennungRef();
}

// Changes the value in memory only; the next initialization brings back the stored one.
void SetInstallationsKennung(const QString& kennung)
{
    QMutexLocker lock(&settingsMutex());
    kennungRef() = kennung;
}

// Running it again replaces settings and identifier with the stored ones, so changes not written
// by WriteOnlineSettings are lost.
void HttpsClientInitialization()
{
    ReadOnlineSettings();
    EnsureInstallationsKennung();
}
