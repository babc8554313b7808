#pragma once
// The little HTTP that the local receiver of a shop session understands:
// one request read from a connection within fixed bounds, and the form
// fields of its body (multipart or urlencoded). Everything here reads bytes
// from outside, so every size is bounded before anything is kept.

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

constexpr qsizetype kMaxHttpKopf = 16 * 1024;     // request line and headers
constexpr qsizetype kStandardMaxHttpInhalt = 8 * 1024 * 1024;
constexpr int kMaxFormTeile = 64;                 // form fields of one body

// The body bound: "MaxEmpfangBytes" under the price-request key, 8 MiB unless set.
qsizetype MaxHttpInhalt();

struct THttpAnfrage {
    QByteArray Methode; // upper case
    QByteArray Pfad;    // without the query
    std::vector<std::pair<QByteArray, QByteArray>> Kopf; // names in lower case
    QByteArray Inhalt;

    QByteArray Feld(const QByteArray& name) const;
};

// Collects the bytes of one request as they arrive.
class THttpAnfrageLeser {
public:
    enum TStand { Unvollstaendig, Fertig, Fehler };
    explicit THttpAnfrageLeser(qsizetype maxInhalt = MaxHttpInhalt()) : m_maxInhalt(maxInhalt) {}

    TStand Fuettere(const QByteArray& bytes);
    TStand Stand() const { return m_stand; }
    // With Fehler: 400, 411 (no length for a body), 413 (too large) or 431 (headers too large).
    int FehlerStatus() const { return m_status; }
    const THttpAnfrage& Anfrage() const { return m_anfrage; }

private:
    TStand Scheitere(int status);
    TStand LeseKopf(qsizetype ende);

    qsizetype m_maxInhalt;
    QByteArray m_puffer;
    bool m_kopfGelesen = false;
    qsizetype m_laenge = 0;
    TStand m_stand = Unvollstaendig;
    int m_status = 0;
    THttpAnfrage m_anfrage;
};

using TFormFelder = std::vector<std::pair<QString, QString>>;

// "a=b&c=d" with "+" and %-escapes; at most kMaxFormTeile fields, the rest is dropped.
TFormFelder ParseUrlencoded(const QByteArray& body);
// The parts of a multipart/form-data body by their "name"; at most
// kMaxFormTeile parts. A damaged body gives the parts read until then.
TFormFelder ParseMultipart(const QByteArray& body, const QByteArray& boundary);
// The fields of the request by its content type; none for other types.
TFormFelder FormFelder(const THttpAnfrage& anfrage);

// A whole answer with status line, the headers every answer carries, and the body.
QByteArray HttpAntwort(int status, const QByteArray& html);
