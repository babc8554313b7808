#pragma once
// One IDS-Connect exchange with a web shop: a receiver on the loopback
// interface serves a one-time start page that posts the login and the
// basket to the shop, and keeps the basket the shop posts back to the hook
// address. The receiver runs in a thread of its own and serves its
// connections side by side, one request each; the dialog polls
// HoleWarenkorb and deletes the session, which stops it.

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>

class QThread;
struct THttpAnfrage;

struct TIdsZugang {
    QString ShopUrl;
    QString Kundennummer;
    QString Benutzer;
    QString Passwort; // typed for this exchange only
};

// Why a shop address cannot be used, empty when it can: the browser posts
// the password there, so only an https address will do.
QString IdsShopUrlFehler(const QString& shopUrl);

class TIdsSitzung {
public:
    // Starts the receiver; raises when the shop address is no https address
    // or no receiver could be started.
    TIdsSitzung(const TIdsZugang& zugang, const QString& warenkorb);
    ~TIdsSitzung();
    TIdsSitzung(const TIdsSitzung&) = delete;
    TIdsSitzung& operator=(const TIdsSitzung&) = delete;

    QString StartUrl() const;
    QString HookUrl() const;
    // The last basket received, true when there is one.
    bool HoleWarenkorb(QString& warenkorb);

    const QString& SitzungsId() const { return m_sitzungsId; }
    quint16 Port() const { return m_port; }

    // The answer to one request; runs in the receiver thread.
    QByteArray HandleRequest(const THttpAnfrage& anfrage);

private:
    friend class TIdsFaden;

    QString m_sitzungsId;
    quint16 m_port = 0;
    QString m_startSeite;
    bool m_startSeiteAbgerufen = false;
    QString m_warenkorb;
    QString m_fehler;
    std::atomic_bool m_beenden{false};
    QMutex m_sperre;
    std::unique_ptr<QThread> m_faden;
};

// Read time-out of one connection, in ms.
constexpr int kIdsLeseZeit = 10000;
// Connections served side by side; one more drops the oldest still reading.
constexpr int kIdsMaxVerbindungen = 8;
// How often the receiver looks whether it should end, in ms.
constexpr int kIdsLeerlauf = 300;
