/*
 * Runs a small HTTP receiver in its own thread for one basket exchange. The constructor tries
 * random ports, waits on a semaphore until the thread reports success or failure, and then builds
 * the start page, which needs the port for its hook address. TIdsFaden collects the bytes of each
 * connection and passes whole requests to HandleRequest, which hands out the page once and stores
 * the returned basket. The used flag and the basket are guarded by m_sperre, and HoleWarenkorb
 * copies the basket out for the caller. The destructor raises m_beenden and waits for the thread
 * to end.
 */
#include "trade/IdsSitzung.h"

#include "foundation/Languages.h"
#include "foundation/SysUtils.h"
#include "trade/Anfragehilfen.h"
#include "trade/LokalHttp.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kVersuche = 5;
constexpr quint16 kErsterPort = 49152;
// bounded() yields 0 to 15999, so the ports run from 49152 to 65151 and fit into quint16.
constexpr quint32 kPortBereich = 16000;

QString NeueSitzungsId()
{
    // Four 32-bit numbers from the system generator become 32 hex digits. The id is part of both
    // paths, so a request without it gets a 404, and hex digits need no escaping in a URL.
    quint32 zufall[4];
    QRandomGenerator::system()->fillRange(zufall);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(zufall), sizeof zufall).toHex());
}

QString Versteckt(const QString& name, const QString& wert)
{
    // Both values go in with one arg call, so a "%1" inside a password stays as typed; chained
    // calls would replace it. Only the value is escaped, so the name must be plain text.
    return QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">\r\n").arg(name, XmlEscape(wert));
}

const char kUebergeben[] =
    "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title>Lirbo</title></head><body>"
    "<h1>Warenkorb an Lirbo uebergeben.</h1><p>Du kannst dieses Fenster schliessen.</p>"
    "<script>setTimeout(function(){window.close();},1500);</script></body></html>";

} // namespace

// Listens on the loopback port and serves its connections side by side, so
// that a silent one never holds up the shop's return post; each connection
// has its read time from its start, and the oldest goes when too many wait.
class TIdsFaden : public QThread {
public:
    TIdsFaden(TIdsSitzung& sitzung, QSemaphore& bereit) : m_sitzung(sitzung), m_bereit(bereit) {}

protected:
    void run() override
    {
        // Server, timer and sockets are created inside run so that they belong to this thread and
        // its event loop.
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, m_sitzung.m_port)) {
            // Written before the release and read by the constructor only after its acquire, so
            // this needs no lock.
            m_sitzung.m_fehler = server.errorString();
            m_bereit.release();
            return;
        }
        // Connected without a context object, the lambda runs directly in this thread. With `this`
        // as context it would be queued to the thread that created the TIdsFaden object. One
        // signal may stand for several waiting connections, hence the loop.
        QObject::connect(&server, &QTcpServer::newConnection, [this, &server] {
            while (QTcpSocket* s = server.nextPendingConnection())
                nimm(s);
        });
        QTimer takt;
        QObject::connect(&takt, &QTimer::timeout, [this] {
            if (m_sitzung.m_beenden) {
                quit();
                return;
            }
            // Collected first and closed afterwards, because schliesse erases from the map that
            // the first loop walks through.
            std::vector<QTcpSocket*> abgelaufen;
            for (const auto& [s, v] : m_verbindungen)
                if (v.Frist.hasExpired())
                    abgelaufen.push_back(s);
            for (QTcpSocket* s : abgelaufen)
                schliesse(s);
        });
        takt.start(kIdsLeerlauf);
        // Released only once the server listens, so the constructor can rely on the port.
        m_bereit.release();
        exec();
        // The sockets are children of the server, so they are closed while it still exists; its
        // destructor would otherwise delete them behind the map's back.
        while (!m_verbindungen.empty())
            schliesse(m_verbindungen.begin()->first);
    }

private:
    struct TVerbindung {
        std::unique_ptr<THttpAnfrageLeser> Leser = std::make_unique<THttpAnfrageLeser>();
        // Starts when the connection is accepted and is not extended by arriving bytes, so a
        // sender that trickles data still runs out of time.
        QDeadlineTimer Frist{kIdsLeseZeit};
        bool Beantwortet = false;
    };

    void nimm(QTcpSocket* s)
    {
        if (m_verbindungen.size() >= size_t(kIdsMaxVerbindungen)) {
            // The one that has waited longest without a whole request makes room.
            QTcpSocket* aeltester = nullptr;
            // All unanswered connections got the same time span, so the earliest deadline belongs
            // to the oldest. If every connection is already answered, the first in map order goes
            // instead.
            for (const auto& [t, v] : m_verbindungen)
                if (!v.Beantwortet && (!aeltester || v.Frist < m_verbindungen.at(aeltester).Frist))
                    aeltester = t;
            schliesse(aeltester ? aeltester : m_verbindungen.begin()->first);
        }
        // The entry must exist before lies runs, since lies looks the socket up and returns when
        // it is missing.
        m_verbindungen.emplace(s, TVerbindung{});
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { lies(s); });
        QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] { schliesse(s); });
        // Bytes may have arrived before readyRead was connected, and no further signal would
        // announce them.
        lies(s);
    }

    void lies(QTcpSocket* s)
    {
        const auto it = m_verbindungen.find(s);
        if (it == m_verbindungen.end())
            return;
        TVerbindung& v = it->second;
        // The buffer is emptied even after the answer, so late bytes do not pile up; they are
        // dropped.
        const QByteArray bytes = s->readAll();
        if (v.Beantwortet)
            return;
        if (v.Leser->Fuettere(bytes) == THttpAnfrageLeser::Unvollstaendig)
            return;
        const QByteArray antwort = v.Leser->Stand() == THttpAnfrageLeser::Fertig
                                       ? m_sitzung.HandleRequest(v.Leser->Anfrage())
                                       : HttpAntwort(v.Leser->FehlerStatus(), "<p>Fehlerhafte Anfrage.</p>");
        // The reader goes only after the answer is built, because HandleRequest works on a
        // reference to its request.
        v.Leser.reset();
        v.Beantwortet = true;
        // The answer has its own time to leave; the socket closes once it is out.
        v.Frist = QDeadlineTimer(kIdsLeseZeit);
        s->write(antwort);
        // Closes once the written bytes are out; the disconnected signal then leads to schliesse.
        // As that erases the entry, v must not be used after this call.
        s->disconnectFromHost();
    }

    void schliesse(QTcpSocket* s)
    {
        // Erasing first makes a second call for the same socket harmless.
        if (m_verbindungen.erase(s) == 0)
            return;
        // All signals are cut before abort, which could otherwise report the disconnect and call
        // back in here. deleteLater is needed because this may run inside one of the socket's own
        // signals.
        QObject::disconnect(s, nullptr, nullptr, nullptr);
        s->abort();
        s->deleteLater();
    }

    TIdsSitzung& m_sitzung;
    // Lives in the constructor's loop for one attempt; run releases it once and must not touch it
    // afterwards.
    QSemaphore& m_bereit;
    std::map<QTcpSocket*, TVerbindung> m_verbindungen;
};

QString IdsShopUrlFehler(const QString& shopUrl)
{
    if (shopUrl.startsWith(QLatin1String("https://")))
        return QString();
    return Translate(QStringLiteral("Die Shop-URL muss mit https:// beginnen (Lieferant bearbeiten)."));
}

TIdsSitzung::TIdsSitzung(const TIdsZugang& zugang, const QString& warenkorb)
{
    // Checked before a thread exists, so raising here leaves nothing to stop.
    if (const QString fehler = IdsShopUrlFehler(zugang.ShopUrl); !fehler.isEmpty())
        throw Exception(fehler);
    m_sitzungsId = NeueSitzungsId();
    for (int versuch = 0; versuch < kVersuche; ++versuch) {
        // An empty m_fehler is the sign of success, so the error of the previous attempt has to go
        // first.
        m_fehler.clear();
        m_port = quint16(kErsterPort + QRandomGenerator::system()->bounded(kPortBereich));
        QSemaphore bereit;
        auto faden = std::make_unique<TIdsFaden>(*this, bereit);
        faden->setStackSize(0x400000);
        faden->start();
        bereit.acquire();
        if (m_fehler.isEmpty()) {
            m_faden = std::move(faden);
            break;
        }
        // A failed thread must have ended before its object is destroyed at the end of this pass;
        // Qt aborts the program when a running QThread is deleted.
        faden->wait();
    }
    if (!m_faden)
        throw Exception(Translate(QStringLiteral("Lokaler Empfänger für IDS konnte nicht starten: ")) + m_fehler);

    m_startSeite =
        QStringLiteral("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title>Lirbo - Händler-Shop</title></head>\r\n"
                       "<body onload=\"document.forms[0].submit();\">\r\n"
                       "<p>Verbindung zum Händler-Shop wird hergestellt ...</p>\r\n"
                       "<form method=\"post\" enctype=\"multipart/form-data\" accept-charset=\"UTF-8\" action=\"") +
        XmlEscape(zugang.ShopUrl) + QStringLiteral("\">\r\n") + Versteckt(QStringLiteral("kndnr"), zugang.Kundennummer) +
        Versteckt(QStringLiteral("name_kunde"), zugang.Benutzer) + Versteckt(QStringLiteral("pw_kunde"), zugang.Passwort) +
        Versteckt(QStringLiteral("action"), QStringLiteral("WKS")) + Versteckt(QStringLiteral("warenkorb"), warenkorb) +
        Versteckt(QStringLiteral("hookurl"), HookUrl()) + Versteckt(QStringLiteral("version"), QStringLiteral("2.5")) +
        QStringLiteral("<noscript><button type=\"submit\">Weiter zum Shop</button></noscript>\r\n</form>\r\n</body></html>\r\n");
}

TIdsSitzung::~TIdsSitzung()
{
    // The flag is seen at the next timer tick, so the wait can take about 300 ms. The page is
    // overwritten only after that, since the thread reads it.
    m_beenden = true;
    if (m_faden)
        m_faden->wait();
    // The page holds the password.
    m_startSeite.fill(QLatin1Char(' '));
}

QString TIdsSitzung::StartUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/start/%2").arg(m_port).arg(m_sitzungsId);
}

QString TIdsSitzung::HookUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/hook/%2").arg(m_port).arg(m_sitzungsId);
}

bool TIdsSitzung::HoleWarenkorb(QString& warenkorb)
{
    const QMutexLocker lock(&m_sperre);
    // The basket is copied and stays stored, so each later call returns it again until a new post
    // replaces it.
    warenkorb = m_warenkorb;
    return !warenkorb.isEmpty();
}

QByteArray TIdsSitzung::HandleRequest(const THttpAnfrage& anfrage)
{
    const QByteArray pfad = anfrage.Pfad;
    if (pfad == "/start/" + m_sitzungsId.toLatin1()) {
        // The lock makes test and set one step, so the page with the login goes out once; a second
        // request gets 410.
        const QMutexLocker lock(&m_sperre);
        if (m_startSeiteAbgerufen)
            return HttpAntwort(410, "<p>Diese Startseite wurde bereits verwendet.</p>");
        m_startSeiteAbgerufen = true;
        return HttpAntwort(200, m_startSeite.toUtf8());
    }
    if (pfad != "/hook/" + m_sitzungsId.toLatin1() || anfrage.Methode != "POST")
        return HttpAntwort(404, "<p>Nicht gefunden.</p>");
    const QLatin1String kennung("<Warenkorb");
    const TFormFelder felder = FormFelder(anfrage);
    QString korb;
    // The basket is sought in three steps: a field named "warenkorb", then any field containing
    // the mark, then the raw body. In the first step the last match wins, in the second the first.
    // A basket in a field "data" is thus found in step two.
    for (const auto& [name, wert] : felder)
        if (name == QLatin1String("warenkorb") && wert.contains(kennung))
            korb = wert;
    for (const auto& [name, wert] : felder)
        if (korb.isEmpty() && wert.contains(kennung))
            korb = wert;
    if (korb.isEmpty() && anfrage.Inhalt.contains("<Warenkorb"))
        korb = QString::fromUtf8(anfrage.Inhalt);
    if (korb.isEmpty())
        return HttpAntwort(400, "<p>Kein Warenkorb empfangen.</p>");
    {
        // Held only for the assignment; a second post replaces the basket of the first.
        const QMutexLocker lock(&m_sperre);
        m_warenkorb = korb;
    }
    return HttpAntwort(200, kUebergeben);
}
