#pragma once
// The HTTPS client of the online services: one synchronous call per request,
// each with its own network manager and event loop, so the user-interface
// thread and worker threads may call at the same time. Peers are always
// verified; extra trusted CA certificates come only from the settings.
//
// Hosts are settings and may carry ":port" (443 when none is given). A
// failing connection, request or read raises EOSError with the text
// "System error, (OS Code %d):\r\n%s" (Qt's error code and message); an HTTP
// error status (4xx, 5xx) is no failure: its body and status are returned.
//
// The timeout of a call bounds the whole call. Redirects are followed only
// to the same scheme, host and port; a gzipped answer is inflated, and the
// size setting bounds it inflated too.

#include "foundation/SysUtils.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// An answer beyond its size bound. It is an EOSError like every other
// failure (same class name and text); a caller that must say so in its own
// words can tell it apart.
class EAntwortZuGross : public EOSError {
public:
    using EOSError::EOSError;
};

// The online settings, under RegistryKey() + "\Online".
struct TOnlineEinstellungen {
    QString ApiHost;          // knowledge search, bookmarks, usage history
    QString ServiceHost;      // version check, identification, ratings, reports
    QString DownloadHost;     // short-video index; empty: no request
    QString ConverterHost;    // file conversion; empty: no request
    QString DatenschutzSeite; // full https address of the maker's privacy page; empty: no link
    QString ZusatzZertifikate; // PEM file of extra trusted CA certificates
    // The installation's identification record; empty: RegistrierungsDateiStandard().
    QString RegistrierungsDatei;
    // Outside programs; empty: their usual places (ffmpeg on the PATH, the
    // screen recorder beside the program folder, the local converter in
    // "Converter" beside the program).
    QString FfmpegProgramm;
    QString AufnahmeProgramm;
    QString LokalerConverter;
    qint64 MaxAntwortBytes = DefaultMaxAntwortBytes;

    static constexpr qint64 DefaultMaxAntwortBytes = 64 * 1024 * 1024;
};

QString OnlineSettingsKey();
// A copy of the settings in effect (any thread).
TOnlineEinstellungen OnlineSettings();
void SetOnlineSettings(const TOnlineEinstellungen& settings);
// Reads them from the settings store (user-interface thread).
void ReadOnlineSettings();
void WriteOnlineSettings();

// Percent-encoding of a query value, byte by byte over its UTF-8 form.
QString UrlEncode(const QString& text);

// The answer bytes (UTF-8 text, not converted). A non-empty body is sent
// with "Content-Type: application/json".
QByteArray HttpsRequest(const QString& host, const QString& verb, const QString& path, const QByteArray& body,
                        int& status, int timeoutMs);
// HttpsRequest on the API host.
QByteArray ApiRequest(const QString& verb, const QString& path, const QByteArray& body, int& status, int timeoutMs);
// Header lines (each ended by CR LF) are sent only together with a body.
QByteArray HttpsRawRequest(const QString& host, const QString& verb, const QString& path, const QByteArray& headers,
                           const QByteArray& body, int timeoutMs, int& status);
// Fields are "name=value" texts, split at the first "=". The file is read
// before anything is sent; a file that cannot be opened raises EFOpenError.
QByteArray HttpsPostMultipart(const QString& host, const QString& path, const QStringList& fields,
                              const QString& fileField, const QString& filePath, const QString& announcedName,
                              int& status, int timeoutMs);
// True when the status was 200 and the file was written. The target is
// replaced through a temporary file, so it stays untouched on any failure.
bool HttpsDownloadFile(const QString& host, const QString& path, const QString& targetFile, int& status,
                       int timeoutMs);

// One byte range [from, to] of a file at a full address, which must be
// https; at most maxBytes of answer (else EAntwortZuGross). The answer's
// Content-Range comes back as it stands.
QByteArray HttpsRangeRequest(const QString& address, qint64 from, qint64 to, qint64 maxBytes, int& status,
                             QByteArray& contentRange, int timeoutMs);

// The boundary of a multipart body: "----Lirbo", a random part, then the
// low 32 bits of the millisecond tick, each as 8 upper-case hex digits.
QByteArray MakeMultipartBoundary(quint32 tickMs);
QByteArray BuildMultipartBody(const QByteArray& boundary, const QStringList& fields, const QString& fileField,
                              const QString& announcedName, const QByteArray& fileBytes);

// The identifier of this installation, made once and kept in the settings
// store; empty when it could not be stored.
QString GetInstallationsKennung();
// Replaces the identifier for this run only (tests).
void SetInstallationsKennung(const QString& kennung);

void HttpsClientInitialization();
