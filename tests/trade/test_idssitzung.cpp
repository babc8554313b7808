// The shop session's receiver over real loopback connections, and its
// request reader and form parsers.
#include "trade/IdsSitzung.h"
#include "trade/LokalHttp.h"

#include "foundation/SysUtils.h"

#include <QElapsedTimer>
#include <QThread>

#include <ctime>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The ampersand and quotes in the address and the angle brackets in the password are there on
// purpose: they show whether the start page escapes the values it puts into its form.
const TIdsZugang kZugang{QStringLiteral("https://shop.example/ids?x=1&y=\"2\""), QStringLiteral("K-1"),
                         QStringLiteral("dach"), QStringLiteral("geheim<>")};
// A minimal basket with a root and an Order. Tests append a digit to it, so that the stored basket
// tells which post it came from.
const QByteArray kKorb = "<?xml version=\"1.0\"?><Warenkorb><Order/></Warenkorb>";

// Status stays 0 when the answer holds no readable status, so such an answer matches none of the
// codes the tests expect.
struct TAntwort {
    int Status = 0;
    QByteArray Kopf;
    QByteArray Inhalt;
};

// One request over a fresh connection; the whole answer up to the close.
TAntwort Sende(quint16 port, const QByteArray& anfrage)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), port);
    // This has to be an EXPECT, because the ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(s.waitForConnected(5000));
    s.write(anfrage);
    s.waitForBytesWritten(5000);
    QByteArray alles;
    // The loop relies on the server closing the connection after its answer. If it stays open and
    // silent, the wait gives up after 15 seconds. The read after the loop collects what arrived
    // together with the close.
    while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(15000))
        alles += s.readAll();
    alles += s.readAll();
    TAntwort a;
    const qsizetype ende = alles.indexOf("\r\n\r\n");
    a.Kopf = alles.left(ende);
    a.Inhalt = alles.mid(ende + 4);
    // In a status line such as HTTP/1.1 200 the code starts after nine characters and has three
    // digits.
    a.Status = alles.mid(9, 3).toInt();
    return a;
}

QByteArray Anfrage(const QByteArray& methode, const QString& url, const QByteArray& typ = {},
                   const QByteArray& inhalt = {})
{
    // Only the path of the address goes into the request line, so callers may pass a full StartUrl
    // or HookUrl as well as a bare path such as /start/0000.
    QByteArray a = methode + ' ' + QUrl(url).path().toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!typ.isEmpty())
        a += "Content-Type: " + typ + "\r\n";
    // A POST gets its length even if the body is empty, since the receiver answers a POST without
    // one with 411.
    if (methode == "POST")
        a += "Content-Length: " + QByteArray::number(inhalt.size()) + "\r\n";
    return a + "\r\n" + inhalt;
}

// The boundary is fixed, so the content type or the parser call must name XyZ too. The CR LF after
// each value belongs to the next boundary and is not part of the value.
QByteArray Multipart(const std::vector<std::pair<QByteArray, QByteArray>>& teile)
{
    QByteArray b;
    for (const auto& [name, wert] : teile)
        b += "--XyZ\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + wert + "\r\n";
    return b + "--XyZ--\r\n";
}

class IdsSitzung : public ::testing::Test {
protected:
    // Each test gets its own session, with a new port, a new id and an unused start page.
    TIdsSitzung sitzung{kZugang, QString::fromUtf8(kKorb)};
    TAntwort sende(const QByteArray& anfrage) { return Sende(sitzung.Port(), anfrage); }
    TAntwort posteHook(const QByteArray& typ, const QByteArray& inhalt)
    {
        return sende(Anfrage("POST", sitzung.HookUrl(), typ, inhalt));
    }
    // The text stays empty as long as no basket has been accepted, which lets a test check that a
    // refused post left nothing behind.
    QString korb()
    {
        QString k;
        sitzung.HoleWarenkorb(k);
        return k;
    }
};

} // namespace

TEST_F(IdsSitzung, StartPageOnceThen410)
{
    EXPECT_EQ(sitzung.SitzungsId().size(), 32);
    // The id is 32 lower-case hexadecimal digits, that is 128 bits, and forms the last part of the
    // start address.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(sitzung.SitzungsId()).hasMatch());
    // The port lies in a range of 16000 numbers from 49152 to 65151, at the lower end of which the
    // dynamic ports begin.
    EXPECT_GE(sitzung.Port(), 49152);
    EXPECT_LE(sitzung.Port(), 65151);
    EXPECT_EQ(sitzung.StartUrl(), QStringLiteral("http://127.0.0.1:%1/start/%2").arg(sitzung.Port()).arg(sitzung.SitzungsId()));

    const TAntwort erste = sende(Anfrage("GET", sitzung.StartUrl()));
    EXPECT_EQ(erste.Status, 200);
    EXPECT_TRUE(erste.Kopf.contains("Content-Type: text/html; charset=utf-8"));
    EXPECT_TRUE(erste.Kopf.contains("Cache-Control: no-store"));
    const QString seite = QString::fromUtf8(erste.Inhalt);
    EXPECT_TRUE(seite.contains(QStringLiteral("<title>Lirbo - Händler-Shop</title>")));
    // Inside the attribute the ampersand and the quotes must be escaped, otherwise the quote would
    // end the action address early.
    EXPECT_TRUE(seite.contains(QLatin1String("action=\"https://shop.example/ids?x=1&amp;y=&quot;2&quot;\">\r\n")));
    EXPECT_TRUE(seite.contains(QLatin1String("<input type=\"hidden\" name=\"pw_kunde\" value=\"geheim&lt;&gt;\">\r\n")));
    EXPECT_TRUE(seite.contains(QLatin1String("name=\"action\" value=\"WKS\"")));
    EXPECT_TRUE(seite.contains(QStringLiteral("name=\"hookurl\" value=\"") + sitzung.HookUrl() + u'"'));
    // The basket travels as an escaped attribute value. The browser undoes the escaping when it
    // submits the form, so the shop receives the plain XML again.
    EXPECT_TRUE(seite.contains(QLatin1String("name=\"warenkorb\" value=\"&lt;?xml version=&quot;1.0&quot;?&gt;&lt;Warenkorb&gt;")));
    EXPECT_TRUE(seite.contains(QLatin1String("Weiter zum Shop")));

    // The page holds the shop password, so it is handed out once. The second request gets a plain
    // notice in place of the form.
    const TAntwort zweite = sende(Anfrage("GET", sitzung.StartUrl()));
    EXPECT_EQ(zweite.Status, 410);
    EXPECT_EQ(zweite.Inhalt, "<p>Diese Startseite wurde bereits verwendet.</p>");
}

TEST_F(IdsSitzung, OnlyThisSessionsPathsAnswer)
{
    // The path is right but the method is not: the hook answers to POST, and a GET gets the same
    // 404 as an unknown path.
    EXPECT_EQ(sende(Anfrage("GET", sitzung.HookUrl())).Status, 404);
    EXPECT_EQ(sende(Anfrage("GET", QStringLiteral("/start/") + QString(32, u'0'))).Status, 404);
    // The body is a proper basket and only the id is wrong, so the refusal must come from the
    // path, and the basket must not be stored.
    const TAntwort fremd = sende(Anfrage("POST", QStringLiteral("/hook/") + QString(32, u'0'), "text/xml", kKorb));
    EXPECT_EQ(fremd.Status, 404);
    EXPECT_EQ(fremd.Inhalt, "<p>Nicht gefunden.</p>");
    EXPECT_EQ(korb(), QString());
}

TEST_F(IdsSitzung, TheBasketInAnyFormOfPost)
{
    // The cases run one after another in a single session. The second has its boundary in quotes
    // and the basket in a field of another name, so it must be found by its content. The last has
    // the right field name without a basket in it and must be refused.
    const struct {
        const char* fall;
        QByteArray typ;
        QByteArray inhalt;
        int status;
    } faelle[] = {
        {"field warenkorb", "multipart/form-data; boundary=XyZ", Multipart({{"kndnr", "1"}, {"warenkorb", kKorb + "1"}}), 200},
        {"other field", "multipart/form-data; boundary=\"XyZ\"", Multipart({{"x", "0"}, {"basket", kKorb + "2"}}), 200},
        {"urlencoded", "application/x-www-form-urlencoded", "a=1&warenkorb=" + QUrl::toPercentEncoding(QString::fromUtf8(kKorb + "3")), 200},
        {"raw body", "text/xml", kKorb + "4", 200},
        {"no basket", "multipart/form-data; boundary=XyZ", Multipart({{"warenkorb", "leer"}}), 400},
    };
    for (const auto& f : faelle) {
        const TAntwort a = posteHook(f.typ, f.inhalt);
        EXPECT_EQ(a.Status, f.status) << f.fall;
        if (f.status == 200)
            EXPECT_TRUE(a.Inhalt.contains("Warenkorb an Lirbo uebergeben.")) << f.fall;
        else
            EXPECT_EQ(a.Inhalt, "<p>Kein Warenkorb empfangen.</p>");
    }
    // Each accepted basket replaces the one before, and the refused post at the end does not clear
    // it: what remains is number 4.
    EXPECT_EQ(korb(), QString::fromUtf8(kKorb + "4")) << "the last basket is kept";
}

TEST_F(IdsSitzung, TooLargeAndSilentClientsDoNotStopTheReceiver)
{
    QTcpSocket gross;
    gross.connectToHost(QStringLiteral("127.0.0.1"), sitzung.Port());
    ASSERT_TRUE(gross.waitForConnected(5000));
    // The header announces 20 MiB but just 64 KiB follow. The 413 must therefore come from the
    // announced length, without waiting for the rest.
    gross.write("POST " + QUrl(sitzung.HookUrl()).path().toLatin1() + " HTTP/1.1\r\nContent-Length: " +
                QByteArray::number(20 * 1024 * 1024) + "\r\n\r\n" + QByteArray(64 * 1024, 'x'));
    QByteArray antwort;
    while (gross.waitForReadyRead(5000))
        antwort += gross.readAll();
    EXPECT_TRUE(antwort.startsWith("HTTP/1.1 413")) << antwort.left(40).toStdString();

    EXPECT_EQ(posteHook("text/xml", kKorb).Status, 200) << "the server still answers";
    // The missing length is reported before the path is looked at, as /hook/x would otherwise give
    // 404.
    EXPECT_EQ(sende("POST /hook/x HTTP/1.1\r\n\r\n").Status, 411);

    // This client connects and sends nothing. The next request must be answered while it is still
    // connected.
    QTcpSocket still;
    still.connectToHost(QStringLiteral("127.0.0.1"), sitzung.Port());
    ASSERT_TRUE(still.waitForConnected(5000));
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_EQ(sende(Anfrage("GET", sitzung.StartUrl())).Status, 200);
    EXPECT_LT(uhr.elapsed(), kIdsLeseZeit + 3000) << "held up only until the silent client's time-out";
}

// Idle connections, a browser's spare ones or a neighbour's, do not hold
// up the shop's return post: it is taken while they still wait, and more
// of them than the receiver serves make room, oldest first.
TEST_F(IdsSitzung, IdleConnectionsDoNotHoldUpTheReturnPost)
{
    // Two idle connections stay within the receiver's limit; the second round opens two more than
    // it serves, so some must give way before the post is taken.
    for (const int anzahl : {2, kIdsMaxVerbindungen + 2}) {
        SCOPED_TRACE(anzahl);
        // The sockets belong to one round and close at its end, so the next round starts without
        // them. They are held by pointer because a QTcpSocket can be neither copied nor moved.
        std::vector<std::unique_ptr<QTcpSocket>> still;
        for (int i = 0; i < anzahl; ++i) {
            still.push_back(std::make_unique<QTcpSocket>());
            still.back()->connectToHost(QStringLiteral("127.0.0.1"), sitzung.Port());
            ASSERT_TRUE(still.back()->waitForConnected(5000));
            // One of them has begun a request and says no more.
            if (i == 1)
                still.back()->write("POST /hook/x HTTP/1.1\r\nContent-Length: 100\r\n\r\nab");
            still.back()->waitForBytesWritten(1000);
        }
        const TAntwort a = posteHook("text/xml", kKorb + QByteArray::number(anzahl));
        EXPECT_EQ(a.Status, 200);
        EXPECT_EQ(korb(), QString::fromUtf8(kKorb + QByteArray::number(anzahl)));
        // The newest idle ones still wait: the post was not served after them.
        for (int i = std::max(0, anzahl - 2); i < anzahl; ++i) {
            QTcpSocket& s = *still[size_t(i)];
            // No event loop runs here, so the socket learns of a close only while it waits.
            // Without this short wait its state could still read as connected after the server had
            // hung up.
            s.waitForReadyRead(50);
            EXPECT_EQ(s.state(), QAbstractSocket::ConnectedState) << i;
            EXPECT_EQ(s.bytesAvailable(), 0) << i;
        }
    }
}

TEST(IdsSitzungEnde, AnIdleSessionEndsQuickly)
{
    auto s = std::make_unique<TIdsSitzung>(kZugang, QString::fromUtf8(kKorb));
    QElapsedTimer uhr;
    uhr.start();
    // Ending the session has to stop the waiting receiver, and must not sit out a read time-out
    // first.
    s.reset();
    EXPECT_LT(uhr.elapsed(), 1000);
}

TEST(IdsSitzungEnde, OnlyAnHttpsShop)
{
    TIdsZugang z = kZugang;
    z.ShopUrl = QStringLiteral("http://shop.example/ids");
    try {
        // The refusal comes from the constructor, so no session object exists and no start page
        // can be fetched.
        TIdsSitzung s(z, QString::fromUtf8(kKorb));
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Die Shop-URL muss mit https:// beginnen (Lieferant bearbeiten)."));
    }
}

TEST(LokalHttp, RequestReaderBounds)
{
    // The reader in this table takes bodies of up to 100 bytes. A length of 101 is refused from
    // the header alone, while a body one byte short is merely unfinished. The header bound applies
    // whether or not the closing empty line has arrived.
    const struct {
        QByteArray anfrage;
        THttpAnfrageLeser::TStand stand;
        int status;
    } faelle[] = {
        {"GET /a?b=c HTTP/1.1\r\nHost: x\r\n\r\n", THttpAnfrageLeser::Fertig, 0},
        {"POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", THttpAnfrageLeser::Fertig, 0},
        {"POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\nab", THttpAnfrageLeser::Unvollstaendig, 0},
        {"POST /a HTTP/1.1\r\n\r\n", THttpAnfrageLeser::Fehler, 411},
        {"POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", THttpAnfrageLeser::Fehler, 411},
        {"POST /a HTTP/1.1\r\nContent-Length: 101\r\n\r\n", THttpAnfrageLeser::Fehler, 413},
        {"POST /a HTTP/1.1\r\nContent-Length: -1\r\n\r\n", THttpAnfrageLeser::Fehler, 400},
        {"GET /a\r\n\r\n", THttpAnfrageLeser::Fehler, 400},
        {"GET /a HTTP/1.1\r\nX-A: " + QByteArray(kMaxHttpKopf, 'a') + "\r\n\r\n", THttpAnfrageLeser::Fehler, 431},
        {"GET /a HTTP/1.1\r\nX-A: " + QByteArray(kMaxHttpKopf + 10, 'a'), THttpAnfrageLeser::Fehler, 431},
    };
    for (const auto& f : faelle) {
        THttpAnfrageLeser leser(100);
        // Byte by byte and in one piece must read the same.
        THttpAnfrageLeser einzeln(100);
        // The single bytes keep coming after an error has been found, so the reader must hold on
        // to its first verdict.
        for (const char c : f.anfrage)
            einzeln.Fuettere(QByteArray(1, c));
        EXPECT_EQ(leser.Fuettere(f.anfrage), f.stand) << f.anfrage.left(60).toStdString();
        EXPECT_EQ(einzeln.Stand(), f.stand) << f.anfrage.left(60).toStdString();
        EXPECT_EQ(leser.FehlerStatus(), f.status) << f.anfrage.left(60).toStdString();
    }
    // The method is raised to upper case, the query is cut from the path, and header names are
    // found whatever their case.
    THttpAnfrageLeser leser;
    leser.Fuettere("post /x?y HTTP/1.0\r\nContent-Type: text/plain\r\ncontent-length: 2\r\n\r\nhi");
    EXPECT_EQ(leser.Anfrage().Methode, "POST");
    EXPECT_EQ(leser.Anfrage().Pfad, "/x");
    EXPECT_EQ(leser.Anfrage().Feld("content-type"), "text/plain");
    EXPECT_EQ(leser.Anfrage().Inhalt, "hi");
}

// However a connection cuts the bytes, the answer is the same: a header
// block that ends at the bound is taken, one byte more is refused.
TEST(LokalHttp, TheHeaderBoundHoldsHoweverTheBytesArrive)
{
    const QByteArray start = "GET /x HTTP/1.1\r\nX-A: ";
    // The offsets lie around the bound: one byte below, exactly on it, then one and three bytes
    // above.
    for (const qsizetype ueber : {qsizetype(-1), qsizetype(0), qsizetype(1), qsizetype(3)}) {
        // The block up to its closing empty line is kMaxHttpKopf + ueber bytes long.
        const QByteArray anfrage = start + QByteArray(kMaxHttpKopf + ueber - start.size(), 'a') + "\r\n\r\n";
        ASSERT_EQ(anfrage.indexOf("\r\n\r\n"), kMaxHttpKopf + ueber);
        const auto erwartet = ueber <= 0 ? THttpAnfrageLeser::Fertig : THttpAnfrageLeser::Fehler;
        // Pieces of one to four bytes cut the closing CR LF CR LF at different places, so its end
        // has to be found across two calls as well.
        for (const qsizetype stueck : {anfrage.size(), qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(4)}) {
            THttpAnfrageLeser leser;
            // Feeding stops as soon as the reader has decided, be it finished or refused.
            for (qsizetype i = 0; i < anfrage.size() && leser.Stand() == THttpAnfrageLeser::Unvollstaendig; i += stueck)
                leser.Fuettere(anfrage.mid(i, stueck));
            EXPECT_EQ(leser.Stand(), erwartet) << "over the bound by " << ueber << ", pieces of " << stueck;
            EXPECT_EQ(leser.FehlerStatus(), ueber <= 0 ? 0 : 431) << "over the bound by " << ueber << ", pieces of " << stueck;
            if (erwartet == THttpAnfrageLeser::Fertig) {
                // The value begins right after the start text, so its length is the whole block
                // less that text. This shows that nothing was lost at the cuts.
                EXPECT_EQ(leser.Anfrage().Feld("x-a").size(), kMaxHttpKopf + ueber - start.size());
            }
        }
    }
}

TEST(LokalHttp, FormParsers)
{
    // A plus sign becomes a blank and the percent codes are read as UTF-8. The empty pair between
    // two ampersands is skipped, while a name without a value, with or without the equals sign, is
    // kept with an empty one.
    const TFormFelder url = ParseUrlencoded("a=1+2&b=%3C%C3%BC%3E&&c&d=");
    EXPECT_EQ(url, (TFormFelder{{"a", "1 2"}, {"b", "<ü>"}, {"c", ""}, {"d", ""}}));

    // The line break inside the value is kept; only the one before the boundary is removed.
    const TFormFelder teile = ParseMultipart(Multipart({{"a", "x\r\ny"}, {"b", ""}}), "XyZ");
    EXPECT_EQ(teile, (TFormFelder{{"a", "x\r\ny"}, {"b", ""}}));
    // A part that no boundary closes is dropped, so a form that was cut off cannot pass on half a
    // value.
    EXPECT_EQ(ParseMultipart("--XyZ\r\nContent-Disposition: form-data; name=a\r\n\r\nunfertig", "XyZ"), TFormFelder{});

    // Five parts more than the limit: the surplus is left out, and the parts up to the limit are
    // still returned.
    std::vector<std::pair<QByteArray, QByteArray>> viele(kMaxFormTeile + 5, {"n", "w"});
    EXPECT_EQ(ParseMultipart(Multipart(viele), "XyZ").size(), size_t(kMaxFormTeile));
    QByteArray vieleUrl;
    for (int i = 0; i < kMaxFormTeile + 5; ++i)
        vieleUrl += "n=w&";
    EXPECT_EQ(ParseUrlencoded(vieleUrl).size(), size_t(kMaxFormTeile));
}

TEST(IdsSitzungEnde, WaitingCostsNoProcessorTime)
{
    TIdsSitzung s(kZugang, QString::fromUtf8(kKorb));
    // The clock counts processor time, and the sleeping test thread uses next to none. What is
    // measured over the second is thus the receiver's share, which may reach a fifth of one
    // processor.
    const std::clock_t vorher = std::clock();
    QThread::msleep(1000);
    EXPECT_LT(double(std::clock() - vorher) / CLOCKS_PER_SEC, 0.2) << "the receiver waits, it does not spin";
}
