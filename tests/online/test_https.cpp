// The HTTPS client against a loopback server made by the test.
#include "foundation/SettingsStore.h"
#include "foundation/SysUtils.h"
#include "online/HttpsClient.h"
#include "OnlineTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <zlib.h>

#include <atomic>
#include <thread>

using namespace testsupport;

namespace {

// Every test on this fixture gets its own temporary folder, online settings and loopback server.
// The settings are what make the client accept the server's certificate: a test that resets them
// finds its own server refused. The usual course is to set server.handler, call the client, then
// compare the returned bytes, the status and what server.requests recorded.
class HttpsClientTest : public ::testing::Test {
protected:
    TempFolder tmp;
    // Built from tmp.path(). Members are initialised in declaration order, so tmp has to stay
    // above this line.
    TrustedOnlineSettings trust{tmp.path()};
    LoopbackHttpsServer server{SharedCertificates()};
};

// The reason phrase is "OK" for 200 and the neutral "Status" for any other code, so error answers
// need no table of phrases.
HttpResponse Answer(int status, const QByteArray& body)
{
    HttpResponse r;
    r.status = status;
    r.reason = status == 200 ? "OK" : "Status";
    r.body = body;
    return r;
}

// Compresses in one pass to a complete gzip member. Because the result is a whole member, outputs
// can be joined or repeated and still form a valid gzip stream, which the inflating test relies
// on.
QByteArray Gzip(const QByteArray& plain)
{
    z_stream zs{};
    // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer instead of its own zlib
    // wrapper, matching the Content-Encoding that Gzipped announces.
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so the single deflate call with Z_FINISH has room to
    // finish and needs no loop.
    QByteArray out(int(deflateBound(&zs, uLong(plain.size()))), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    zs.avail_in = uInt(plain.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    // The bytes after total_out were never initialised, so they must be cut off before the array
    // is returned.
    out.resize(int(zs.total_out));
    deflateEnd(&zs);
    return out;
}

// Sets the header but does not compress: the caller passes a body that is already gzipped, or
// deliberately one that is not.
HttpResponse Gzipped(const QByteArray& body)
{
    HttpResponse r = Answer(200, body);
    r.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    return r;
}

TEST(UrlEncode, EncodesEveryByteOutsideTheUnreservedSet)
{
    // Encoding works on UTF-8 bytes, not characters: "ä" is the two bytes C3 A4 and becomes
    // "%C3%A4". The slash is escaped as well, so the function suits single path or query parts,
    // not whole paths.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""}, {" ", "%20"}, {",", "%2C"}, {"ä", "%C3%A4"}, {"Az09-._~", "Az09-._~"}, {"a/b?c=d&e", "a%2Fb%3Fc%3Dd%26e"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlEncode(QString::fromUtf8(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST_F(HttpsClientTest, EmptyBodySendsNoContentTypeAndABodyIsSentAsJson)
{
    // Starts at a value no answer carries, so the 200 below must have been written by the call.
    int status = -1;
    server.handler = [](const HttpRequest&) { return Answer(200, "{\"ok\":1}"); };
    // The path already holds an escape. It has to reach the server as "%20" and not be escaped
    // again to "%2520".
    EXPECT_EQ(HttpsRequest(server.Host(), "GET", "/a/b?x=%20y", {}, status, 5000), QByteArray("{\"ok\":1}"));
    EXPECT_EQ(status, 200);
    // Fatal on purpose, since the lines below index into the list and must not run when it is
    // shorter.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].method, "GET");
    EXPECT_EQ(server.requests[0].path, "/a/b?x=%20y");
    EXPECT_FALSE(server.requests[0].HasHeader("Content-Type"));
    EXPECT_EQ(server.requests[0].Header("User-Agent"), "Lirbo");

    HttpsRequest(server.Host(), "POST", "/p", "{\"a\":\"ä\"}", status, 5000);
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[1].method, "POST");
    EXPECT_EQ(server.requests[1].Header("Content-Type"), "application/json");
    EXPECT_EQ(server.requests[1].body, QByteArray("{\"a\":\"ä\"}"));
}

TEST_F(HttpsClientTest, RawRequestSendsItsHeaderLinesOnlyWithABody)
{
    int status = 0;
    const QByteArray headers = "X-Eins: 1\r\nX-Zwei: zwei\r\n";
    // No handler is set in this test, so the "ok" is the loopback server's default answer. The
    // header block is passed in wire form, with CRLF after each line including the last; without a
    // body the client drops the block entirely.
    const QByteArray raw = HttpsRawRequest(server.Host(), "GET", "/r", headers, {}, 5000, status);
    EXPECT_EQ(raw, QByteArray("ok"));
    HttpsRawRequest(server.Host(), "POST", "/r", headers, "body", 5000, status);
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_FALSE(server.requests[0].HasHeader("X-Eins"));
    EXPECT_FALSE(server.requests[0].HasHeader("Content-Type"));
    EXPECT_EQ(server.requests[1].Header("X-Eins"), "1");
    EXPECT_EQ(server.requests[1].Header("X-Zwei"), "zwei");
    EXPECT_EQ(server.requests[1].body, "body");
}

TEST_F(HttpsClientTest, ErrorStatusReturnsBodyAndStatusWithoutRaising)
{
    for (const int code : {400, 404, 500, 503}) {
        // The code is captured by value because the handler stays in the server after the loop
        // variable has gone.
        server.handler = [code](const HttpRequest&) { return Answer(code, "Fehlertext " + QByteArray::number(code)); };
        int status = 0;
        QByteArray answer;
        // The assignment sits inside the macro so that an unexpected exception is reported
        // together with the code, and the loop goes on to the next one.
        EXPECT_NO_THROW(answer = HttpsRequest(server.Host(), "GET", "/x", {}, status, 5000)) << code;
        EXPECT_EQ(status, code);
        EXPECT_EQ(answer, "Fehlertext " + QByteArray::number(code));
    }
}

TEST_F(HttpsClientTest, MultipartBodyHasTheFieldsAndTheFileInOrder)
{
    // The length is given because the data begins with a zero byte, which would end a C string.
    // The CRLF inside the data shows that file content is copied through without line-end
    // treatment.
    WriteFileBytes(tmp.file("bild.bin"), QByteArray("\x00\x01\xff\r\n", 5));
    int status = 0;
    // A field is split at its first equals sign: "text=a=b" becomes name "text" with value "a=b".
    // Without an equals sign the name is empty and the whole string is the value.
    HttpsPostMultipart(server.Host(), "/upload", {"name=Meier", "text=a=b", "ohneGleich"}, "datei",
                       tmp.file("bild.bin"), "Bild ä.bin", status, 5000);
    EXPECT_EQ(status, 200);
    ASSERT_EQ(server.requests.size(), 1);
    const HttpRequest& r = server.requests[0];
    EXPECT_EQ(r.method, "POST");
    const QByteArray type = r.Header("Content-Type");
    ASSERT_TRUE(type.startsWith("multipart/form-data; boundary=")) << type.constData();
    const QByteArray boundary = type.mid(int(strlen("multipart/form-data; boundary=")));
    EXPECT_TRUE(QRegularExpression("^----Lirbo[0-9A-F]{16}$").match(QString::fromLatin1(boundary)).hasMatch());
    // Every part opens with two dashes and the boundary, and the last line adds two more dashes to
    // close the body. The order is fixed: fields as listed, then the file. The umlaut in the file
    // name goes out as plain UTF-8.
    const QByteArray expected = "--" + boundary + "\r\n"
        "Content-Disposition: form-data; name=\"name\"\r\n\r\nMeier\r\n"
        "--" + boundary + "\r\n"
        "Content-Disposition: form-data; name=\"text\"\r\n\r\na=b\r\n"
        "--" + boundary + "\r\n"
        "Content-Disposition: form-data; name=\"\"\r\n\r\nohneGleich\r\n"
        "--" + boundary + "\r\n"
        "Content-Disposition: form-data; name=\"datei\"; filename=\"Bild ä.bin\"\r\n"
        "Content-Type: application/octet-stream\r\n\r\n" + QByteArray("\x00\x01\xff\r\n", 5) + "\r\n"
        "--" + boundary + "--\r\n";
    EXPECT_EQ(r.body, expected);
}

TEST_F(HttpsClientTest, MultipartWithAMissingFileRaisesBeforeSending)
{
    int status = 0;
    // The empty request list below shows that the file is opened before anything is sent, so a
    // wrong path leaves no half-made upload on the server.
    EXPECT_THROW(HttpsPostMultipart(server.Host(), "/upload", {}, "datei", tmp.file("fehlt.bin"), "x", status, 5000),
                 EFOpenError);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST(MultipartBoundary, TwoInTheSameMillisecondDiffer)
{
    // The argument appears as eight hex digits at the end. With the same value passed twice, the
    // difference must therefore lie in the eight digits before it. The total is 9 characters for
    // "----Lirbo" plus 16 digits.
    const QByteArray a = MakeMultipartBoundary(0x1234ABCD);
    const QByteArray b = MakeMultipartBoundary(0x1234ABCD);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith("----Lirbo"));
    EXPECT_TRUE(a.endsWith("1234ABCD"));
    EXPECT_EQ(a.size(), 9 + 16);
}

TEST_F(HttpsClientTest, DownloadWritesOnlyACompleteAnswerWithStatus200)
{
    const QString target = tmp.file("ziel.txt");
    // The old content is the witness: as long as it reads "alt", no failed download has touched
    // the target.
    WriteFileBytes(target, "alt");
    int status = 0;

    // A status other than 200 is reported by returning false with the status set, not by an
    // exception, and the error body is not written to the file.
    for (const int code : {304, 404}) {
        server.handler = [code](const HttpRequest&) { return Answer(code, code == 304 ? "" : "nicht da"); };
        EXPECT_FALSE(HttpsDownloadFile(server.Host(), "/datei", target, status, 5000)) << code;
        EXPECT_EQ(status, code);
        EXPECT_EQ(ReadFileBytes(target), "alt") << code;
    }

    server.handler = [](const HttpRequest&) {
        HttpResponse r = Answer(200, QByteArray(20000, 'x'));
        // Only 7000 of 20000 bytes are delivered. The status is 200 here, so the incomplete length
        // alone must cause the error, and the partial data must not reach the target.
        r.cutAfter = 7000;
        return r;
    };
    EXPECT_THROW(HttpsDownloadFile(server.Host(), "/datei", target, status, 5000), EOSError);
    EXPECT_EQ(ReadFileBytes(target), "alt");

    server.handler = [](const HttpRequest&) { return Answer(200, "neu"); };
    EXPECT_TRUE(HttpsDownloadFile(server.Host(), "/datei", target, status, 5000));
    EXPECT_EQ(ReadFileBytes(target), "neu");
    // An empty body with status 200 counts as complete: the call succeeds and the file becomes
    // empty instead of keeping "neu".
    server.handler = [](const HttpRequest&) { return Answer(200, ""); };
    EXPECT_TRUE(HttpsDownloadFile(server.Host(), "/datei", target, status, 5000));
    EXPECT_EQ(ReadFileBytes(target), "");
}

TEST_F(HttpsClientTest, AnswerCutOffMidBodyRaises)
{
    server.handler = [](const HttpRequest&) {
        HttpResponse r = Answer(200, QByteArray(5000, 'y'));
        r.cutAfter = 100;
        return r;
    };
    int status = 0;
    EXPECT_THROW(HttpsRequest(server.Host(), "GET", "/x", {}, status, 5000), EOSError);
    // The status is stored before the body has been read, so it is filled in even when the call
    // raises. A caller must not take a 200 alone as proof of a complete answer.
    EXPECT_EQ(status, 200);
}

TEST_F(HttpsClientTest, AnswerAboveTheSizeSettingIsRefused)
{
    // The current settings are copied and one value is changed. Starting from an empty object
    // would also drop the CA setting, and the calls would fail on the certificate instead.
    TOnlineEinstellungen s = OnlineSettings();
    s.MaxAntwortBytes = 1000;
    SetOnlineSettings(s);
    int status = 0;
    // The limit is inclusive: exactly 1000 bytes pass, 1001 are refused.
    server.handler = [](const HttpRequest&) { return Answer(200, QByteArray(1000, 'z')); };
    EXPECT_EQ(HttpsRequest(server.Host(), "GET", "/x", {}, status, 5000).size(), 1000);
    server.handler = [](const HttpRequest&) { return Answer(200, QByteArray(1001, 'z')); };
    try {
        HttpsRequest(server.Host(), "GET", "/x", {}, status, 5000);
        ADD_FAILURE() << "no error";
    } catch (const EOSError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("größer als 1000 Bytes"))) << e.Message().toStdString();
    }
}

TEST_F(HttpsClientTest, RedirectIsFollowedOnlyToTheSameSchemeHostAndPort)
{
    // The second server uses the same certificates as the first, so a refusal to go there comes
    // from the differing port and not from a failed certificate check.
    LoopbackHttpsServer other(SharedCertificates());
    const QByteArray port = QByteArray::number(server.Port());
    // The comparison covers scheme, host and port as written. "localhost" is refused although it
    // reaches the same machine, because it is not the host name the call started with.
    const struct {
        QByteArray location;
        bool followed;
    } cases[] = {
        {"/ziel", true},
        {"https://127.0.0.1:" + port + "/ziel", true},
        {"https://localhost:" + port + "/ziel", false},
        {"https://127.0.0.1:" + QByteArray::number(other.Port()) + "/ziel", false},
        {"http://127.0.0.1:" + port + "/ziel", false},
    };
    for (const auto& c : cases) {
        server.requests.clear();
        other.requests.clear();
        // Both servers share this handler. "/start" redirects to whatever X-Ziel names, and any
        // other path echoes the body, so a redirect followed by mistake would produce an answer
        // and be noticed.
        auto answer = [](const HttpRequest& r) {
            if (r.path != "/start")
                return Answer(200, "angekommen: " + r.body);
            // 307 keeps method and body, which is why "Aufmass" must arrive a second time at the
            // new path.
            HttpResponse moved = Answer(307, "");
            moved.headers.append(qMakePair(QByteArray("Location"), r.Header("X-Ziel")));
            return moved;
        };
        server.handler = answer;
        other.handler = answer;
        int status = 0;
        const QByteArray headers = "Authorization: Bearer geheim\r\nX-Ziel: " + c.location + "\r\n";
        try {
            const QByteArray got = HttpsRawRequest(server.Host(), "POST", "/start", headers, "Aufmass", 5000, status);
            EXPECT_TRUE(c.followed) << c.location.constData();
            EXPECT_EQ(got, "angekommen: Aufmass") << c.location.constData();
        } catch (const EOSError& e) {
            EXPECT_FALSE(c.followed) << c.location.constData() << ": " << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("andere Adresse"))) << e.Message().toStdString();
        }
        // A followed redirect leaves two requests, "/start" and "/ziel"; a refused one leaves just
        // the first. The empty list of the other server shows that neither the Authorization
        // header nor the body was sent there.
        EXPECT_EQ(server.requests.size(), c.followed ? 2 : 1) << c.location.constData();
        EXPECT_TRUE(other.requests.isEmpty()) << c.location.constData();
    }
}

TEST_F(HttpsClientTest, TheTimeoutBoundsTheWholeCallNotOnlySilence)
{
    server.handler = [](const HttpRequest&) {
        HttpResponse r = Answer(200, QByteArray(40, 'd'));
        // The 50 ms pauses are well below the 300 ms limit, so a timeout that restarted with each
        // piece of data would not fire. Only a deadline for the whole call ends it.
        r.dripMs = 50;
        return r;
    };
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    try {
        HttpsRequest(server.Host(), "GET", "/tropfen", {}, status, 300);
        ADD_FAILURE() << "no error after " << clock.elapsed() << " ms";
    } catch (const EOSError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("300 ms"))) << e.Message().toStdString();
    }
    EXPECT_LT(clock.elapsed(), 1500);

    // A quick answer within the same limit still arrives whole.
    server.handler = [](const HttpRequest&) { return Answer(200, "schnell"); };
    EXPECT_EQ(HttpsRequest(server.Host(), "GET", "/x", {}, status, 300), "schnell");
}

TEST_F(HttpsClientTest, AGzippedAnswerIsInflatedWithinTheSizeSetting)
{
    const QByteArray plain = QByteArray("Dachrinne, Fallrohr, Kehlblech; ").repeated(2000);
    server.handler = [&](const HttpRequest&) { return Gzipped(Gzip(plain)); };
    int status = 0;
    EXPECT_EQ(HttpsRequest(server.Host(), "GET", "/x", {}, status, 5000), plain);
    // Two gzip members in a row are one valid stream. Inflating must go on after the first member
    // ends, otherwise "Ende" would be lost.
    server.handler = [&](const HttpRequest&) { return Gzipped(Gzip(plain) + Gzip("Ende")); };
    EXPECT_EQ(HttpsRequest(server.Host(), "GET", "/x", {}, status, 5000), plain + "Ende");

    // 1 GiB of zeros in about a megabyte on the wire: 1024 members in a row
    // of 1 MiB each.
    const QByteArray bomb = Gzip(QByteArray(1 << 20, '\0')).repeated(1024);
    // Keeps the transfer itself small, under 4 MiB against 1 GiB inflated, so the test is about
    // the inflated size. The limit comes from the fixture's settings, so the message is matched
    // without a number.
    ASSERT_LT(bomb.size(), 4 << 20);
    server.handler = [&](const HttpRequest&) { return Gzipped(bomb); };
    try {
        HttpsRequest(server.Host(), "GET", "/bombe", {}, status, 5000);
        ADD_FAILURE() << "no error";
    } catch (const EOSError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("größer als"))) << e.Message().toStdString();
    }

    // The header promises gzip but the body is plain text. That has to raise instead of handing
    // the raw bytes through.
    server.handler = [&](const HttpRequest&) { return Gzipped("kein gzip"); };
    EXPECT_THROW(HttpsRequest(server.Host(), "GET", "/kaputt", {}, status, 5000), EOSError);
}

TEST_F(HttpsClientTest, UntrustedCertificateRaisesTheSystemError)
{
    const TestCertificates other = MakeTestCertificates("Fremde CA");
    LoopbackHttpsServer stranger(other);
    int status = -1;
    try {
        HttpsRequest(stranger.Host(), "GET", "/x", {}, status, 5000);
        ADD_FAILURE() << "no error";
    } catch (const EOSError& e) {
        // Just the fixed beginning is compared; the text after the line break is left open.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("System error, (OS Code 6):\r\n")))
            << e.Message().toStdString();
    }
    // The initial -1 has become 0: the call resets the status before it fails, so no earlier value
    // survives to be mistaken for an answer.
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(stranger.requests.isEmpty());

    // Without the CA setting the test's own server is a stranger too.
    SetOnlineSettings({});
    EXPECT_THROW(HttpsRequest(server.Host(), "GET", "/x", {}, status, 5000), EOSError);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(HttpsClientTest, BadHostsRaise)
{
    int status = 0;
    // Covers an empty host, port zero, a port that is not a number, a space in the name and an
    // unclosed IPv6 bracket. All raise the same exception type as a failed connection, so callers
    // can handle both in one place.
    for (const char* host : {"", "127.0.0.1:0", "127.0.0.1:abc", "a b", "[::1"})
        EXPECT_THROW(HttpsRequest(QString::fromLatin1(host), "GET", "/", {}, status, 1000), EOSError) << host;
}

TEST_F(HttpsClientTest, WorkerThreadsCallAtTheSameTime)
{
    server.handler = [](const HttpRequest& r) { return Answer(200, "Antwort " + r.path); };
    std::atomic<int> done = 0;
    // Each worker writes to the slot of its own index, so the arrays need no lock. The counter is
    // shared and therefore atomic.
    QByteArray answers[3];
    int statuses[3] = {};
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i)
        workers.emplace_back([&, i] {
            // An exception leaving a thread function would end the whole process. It is swallowed
            // here, and the comparison of status and answer at the end reports the failed call.
            // The counter is raised afterwards either way, or the waiting loop would not end.
            try {
                answers[i] = HttpsRequest(server.Host(), "GET", "/w" + QString::number(i), {}, statuses[i], 5000);
            } catch (...) {
            }
            ++done;
        });
    // The main thread keeps handling events while it waits. Joining straight away would block its
    // event loop until the workers were done, and work that depends on that loop would stall.
    while (done < 3)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (std::thread& t : workers)
        t.join();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(statuses[i], 200);
        EXPECT_EQ(answers[i], "Antwort /w" + QByteArray::number(i));
    }
}

TEST(InstallationsKennung, IsMadeOnceAndKeptInTheSettingsStore)
{
    // An in-memory store replaces the user's settings for the duration of the test, so the
    // identifier is made from an empty state and the real settings stay untouched. The old store
    // is kept and put back at the end.
    auto old = ReplaceCurrentUserSettings(std::make_unique<MemorySettingsStore>());
    HttpsClientInitialization();
    const QString first = GetInstallationsKennung();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(first).hasMatch()) << first.toStdString();
    // The second initialisation finds the stored value and must keep it; a new identifier would
    // fail the comparison with the first one.
    HttpsClientInitialization();
    EXPECT_EQ(GetInstallationsKennung(), first);
    const auto stored = CurrentUserSettings().Value(OnlineSettingsKey(), "InstallationsKennung");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(std::get<QString>(*stored), first);
    ReplaceCurrentUserSettings(std::move(old));
}

} // namespace
