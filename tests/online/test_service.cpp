// The identified service calls and the attachment upload against a loopback
// service host.
#include "ServiceTestSupport.h"
#include "online/Rueckmeldung.h"

#include <QDir>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Joins the gtest fixture to ServiceHostTest, which brings the loopback server, the temporary
// folder and a registration record. The tests count server.requests from zero and, unless they
// spoil the record themselves, rely on it being in place before the test body starts.
class ServiceCallTest : public ::testing::Test, public ServiceHostTest {};

// The boolean member ok alone makes a call succeed: the first row comes with HTTP 500 and still
// counts as success, while the fifth has status 200 and fails because its ok is the string "true".
TEST_F(ServiceCallTest, TheAnswersOkDecidesAndFailuresNameTheStatus)
{
    // A body that is no JSON at all gives the text with the status, whereas valid JSON that is no
    // object, such as the array, gives the text without it. A refusal uses the server's meldung if
    // there is one and a general text with the status otherwise. The row with 100000 nested
    // brackets has to end like unreadable text, so the nesting must not exhaust the stack of the
    // parser.
    const struct {
        int status;
        QByteArray body;
        bool ok;
        const char* fehler;
    } cases[] = {
        {500, R"({"ok":true,"id":7})", true, ""},
        {200, "<html><body>Wartung</body></html>", false, "Unerwartete Antwort des Servers (HTTP 200)."},
        {200, R"([{"ok":true}])", false, "Unerwartete Antwort des Servers."},
        {403, R"({"ok":false})", false, "Der Server hat die Anfrage abgelehnt (HTTP 403)."},
        {200, R"({"ok":"true"})", false, "Der Server hat die Anfrage abgelehnt (HTTP 200)."},
        {200, R"({"ok":false,"meldung":"Bitte später."})", false, "Bitte später."},
        {200, QByteArray(100000, '[') + QByteArray(100000, ']'), false, "Unerwartete Antwort des Servers (HTTP 200)."},
        {200, "", false, "Unerwartete Antwort des Servers (HTTP 200)."},
    };
    for (const auto& c : cases) {
        // The handler refers to the c of this round and is replaced at the start of the next one,
        // before c can go stale for a request.
        server.handler = [&](const HttpRequest&) { return Json(c.status, c.body); };
        std::optional<TJson> antwort;
        // Starts with an old text, so the successful row, which expects an empty one, shows that a
        // call also clears fehler.
        QString fehler = QStringLiteral("alt");
        TJson anfrage = TJson::object();
        anfrage["titel"] = "T";
        // The failure message is cut to 40 bytes, otherwise the bracket row would print 200000
        // characters.
        EXPECT_EQ(ServicePost(QStringLiteral("/api/bewertung"), anfrage, antwort, fehler, 5000), c.ok)
            << c.body.left(40).constData();
        EXPECT_EQ(fehler, QString::fromUtf8(c.fehler)) << c.body.left(40).constData();
        // The answer object comes back also on a refusal.
        EXPECT_EQ(antwort.has_value(), c.body.startsWith('{')) << c.body.left(40).constData();
    }
}

// ServicePost adds the record to the caller's members itself. Without a usable record it has to
// give up before it contacts the host.
TEST_F(ServiceCallTest, TheRecordGoesLastAndOnlyWithARecordIsAnythingSent)
{
    server.handler = [](const HttpRequest&) { return Json(200, R"({"ok":true})"); };
    TJson anfrage = TJson::object();
    anfrage["art"] = "wunsch";
    // The caller's own regdata_content sits between two other members. Overwriting its value in
    // place would leave it second; the expected key order art, titel, regdata_content shows that
    // it must be removed and appended again with the real record.
    anfrage["regdata_content"] = "vom Aufrufer";
    anfrage["titel"] = "Titel ä";
    std::optional<TJson> antwort;
    QString fehler;
    ASSERT_TRUE(ServicePost(QStringLiteral("/api/rueckmeldung"), anfrage, antwort, fehler, 5000)) << fehler.toStdString();
    // Asserted and not just expected, because the lines below index the first request.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].method, "POST");
    EXPECT_EQ(server.requests[0].path, "/api/rueckmeldung");
    EXPECT_EQ(server.requests[0].Header("Content-Type"), "application/json");
    const TJson body = Body(server.requests[0]);
    EXPECT_EQ(Keys(body), (std::vector<std::string>{"art", "titel", "regdata_content"}));
    EXPECT_EQ(body["regdata_content"], kTestRegistrierung.toStdString());
    EXPECT_EQ(body["titel"], "Titel ä");

    // Three unusable records: empty, nothing but whitespace, and 70000 bytes, which is too long.
    // They end with the same text as a missing file.
    for (const QByteArray& inhalt : {QByteArray(), QByteArray(" \r\n"), QByteArray(70000, 'x')}) {
        SchreibeRegistrierung(inhalt);
        EXPECT_FALSE(ServicePost(QStringLiteral("/api/bewertung"), TJson::object(), antwort, fehler, 5000));
        EXPECT_EQ(fehler, NichtRegistriertText());
        // antwort still holds the answer of the successful call before the loop, so this also
        // shows that a refused call empties it.
        EXPECT_FALSE(antwort.has_value());
    }
    QFile::remove(OnlineSettings().RegistrierungsDatei);
    EXPECT_FALSE(ServicePost(QStringLiteral("/api/bewertung"), TJson::object(), antwort, fehler, 5000));
    EXPECT_EQ(fehler, NichtRegistriertText());
    bool neu = true;
    // The academy call depends on the record as well and must pass on the same text, not its own
    // refusal.
    EXPECT_FALSE(RequestAkademieZugang("a@b.de", "A", "B", neu, fehler));
    EXPECT_EQ(fehler, NichtRegistriertText());
    // Still the one request from the start: none of the four ServicePost calls without a usable
    // record, nor the academy call, reached the host.
    EXPECT_EQ(server.requests.size(), 1);
}

// Nothing in the program writes the record, so the refusal has to tell the
// user which file to put where, wherever the setting points.
TEST_F(ServiceCallTest, WithoutARecordTheRefusalSaysWhereTheMakersRecordFileGoes)
{
    const QString gesetzt = tmp.file(QStringLiteral("anderswo/Reg.txt"));
    // setzung is the configured path, erwartet the one the message has to name. An empty setting
    // means the standard path, so the user is never shown an empty pair of quotation marks.
    const struct {
        QString setzung;
        QString erwartet;
    } cases[] = {
        {gesetzt, gesetzt},
        {QString(), RegistrierungsDateiStandard()},
    };
    for (const auto& c : cases) {
        // The settings are copied, changed in one member and set as a whole, which keeps the host
        // and the other values in force.
        TOnlineEinstellungen s = OnlineSettings();
        s.RegistrierungsDatei = c.setzung;
        SetOnlineSettings(s);
        // Removes a record that may lie at the expected path, above all at the standard one, since
        // the call would otherwise find it and not refuse. The result is ignored because usually
        // nothing is there.
        QFile::remove(c.erwartet);
        std::optional<TJson> antwort;
        QString fehler;
        EXPECT_FALSE(ServicePost(QStringLiteral("/api/bewertung"), TJson::object(), antwort, fehler, 5000));
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("Diese Installation ist nicht registriert."))) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QStringLiteral("Registrierungsdatei"))) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QStringLiteral("Hersteller"))) << fehler.toStdString();
        // The path has to appear in German quotation marks and with the separators of the
        // platform, so that the user can copy it as it stands.
        EXPECT_TRUE(fehler.contains(QStringLiteral("\u201E") + QDir::toNativeSeparators(c.erwartet) + QStringLiteral("\u201C")))
            << fehler.toStdString();
    }
    EXPECT_TRUE(server.requests.empty());
}

// Reading the record has a side effect: LeseRegistrierung narrows the rights of the file when
// others may read it, and still returns the content.
TEST_F(ServiceCallTest, ARecordOthersMayReadBecomesOwnerOnly)
{
    QFile::setPermissions(OnlineSettings().RegistrierungsDatei,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                              | QFileDevice::ReadOther);
    EXPECT_EQ(LeseRegistrierung(), QString::fromLatin1(kTestRegistrierung));
    // Qt reports the rights of the current user in addition to those of the owner, so a file with
    // mode 0600 shows four flags when the reader owns it. Comparing for equality also rules out
    // leftover group or other bits.
    EXPECT_EQ(QFile::permissions(OnlineSettings().RegistrierungsDatei),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

// Four different causes lead to one text for the user: nobody listens, the certificate is foreign,
// the host is empty, or it is blank.
TEST_F(ServiceCallTest, NoServerGivesTheUnreachableTextAndTheRecordStaysOutOfTheLog)
{
    // Listening once lets the system choose a free port. After close() nobody answers there, so
    // the connection is refused at once instead of running into the time limit.
    QTcpServer geschlossen;
    ASSERT_TRUE(geschlossen.listen(QHostAddress::LocalHost));
    const QString geschlossenerHost = QStringLiteral("127.0.0.1:%1").arg(geschlossen.serverPort());
    geschlossen.close();
    // This server is alive, but its certificate comes from another authority. The connection has
    // to fail during the TLS handshake, before a request with the record goes out.
    LoopbackHttpsServer fremd(MakeTestCertificates("Fremde CA"));
    for (const QString& host : {geschlossenerHost, fremd.Host(), QString(), QStringLiteral("  ")}) {
        TOnlineEinstellungen s = OnlineSettings();
        s.ServiceHost = host;
        SetOnlineSettings(s);
        std::optional<TJson> antwort;
        QString fehler;
        EXPECT_FALSE(ServicePost(QStringLiteral("/api/projekte"), TJson::object(), antwort, fehler, 3000))
            << host.toStdString();
        EXPECT_EQ(fehler, QStringLiteral("Der Server ist nicht erreichbar - bitte die Internetverbindung prüfen."));
        bool neu = true;
        EXPECT_FALSE(RequestAkademieZugang("a@b.de", "A", "B", neu, fehler));
        // The academy call keeps the unreachable text here and does not replace it by its own
        // refusal, which is meant for an answer of the server.
        EXPECT_EQ(fehler, ServerNichtErreichbarText());
    }
    // No request at the foreign server means that the record did not leave the machine. None at
    // the fixture's own server means that an empty or blank host does not fall back to an earlier
    // one.
    EXPECT_TRUE(fremd.requests.isEmpty());
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_FALSE(tmp.logText().contains(QString::fromLatin1(kTestRegistrierung)));
}

// RequestAkademieZugang reports through neu and meldung. Its own refusal text applies only when
// the server answered with a JSON object but gave no meldung.
TEST_F(ServiceCallTest, AcademyAccessReadsNewAndHasItsOwnRefusalText)
{
    server.handler = [](const HttpRequest&) { return Json(200, R"({"ok":true,"neu":true,"meldung":"Willkommen"})"); };
    bool neu = false;
    QString meldung;
    EXPECT_TRUE(RequestAkademieZugang(QStringLiteral("anna@dach.de"), QStringLiteral("Anna"), QStringLiteral("Groß"),
                                      neu, meldung));
    EXPECT_TRUE(neu);
    EXPECT_EQ(meldung, QStringLiteral("Willkommen"));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, "/api/ls-zugang");
    const TJson body = Body(server.requests[0]);
    // Unlike in ServicePost, the record is the first member here. The order is part of what this
    // test fixes.
    EXPECT_EQ(Keys(body), (std::vector<std::string>{"regdata_content", "email", "vorname", "nachname"}));
    EXPECT_EQ(body["nachname"], "Groß");

    // neu is still true from the successful call, so the first round shows that a refusal resets
    // it. In the second round the string "ja" must not count as true.
    for (const QByteArray& antwort : {QByteArray(R"({"ok":false})"), QByteArray(R"({"ok":false,"neu":"ja"})")}) {
        server.handler = [&](const HttpRequest&) { return Json(403, antwort); };
        EXPECT_FALSE(RequestAkademieZugang("a@b.de", "A", "B", neu, meldung));
        EXPECT_FALSE(neu);
        EXPECT_EQ(meldung, QStringLiteral("Der Zugang konnte nicht eingerichtet werden."));
    }
    // An unreadable answer keeps the general text with the status, so a broken gateway does not
    // look like a refused access.
    server.handler = [](const HttpRequest&) { return Json(502, "Bad Gateway"); };
    EXPECT_FALSE(RequestAkademieZugang("a@b.de", "A", "B", neu, meldung));
    EXPECT_EQ(meldung, QStringLiteral("Unerwartete Antwort des Servers (HTTP 502)."));
}

// Both calls get the same canned answer; the test is about the paths, the member order with the
// record last, and the way bereits and meldung come back.
TEST_F(ServiceCallTest, NewsMailSubscriptionSendsItsMembersInOrder)
{
    server.handler = [](const HttpRequest&) { return Json(200, R"({"ok":true,"bereits":true,"meldung":"Schon da"})"); };
    bool bereits = false;
    QString meldung;
    EXPECT_TRUE(UpdateInfoAnmelden("a@b.de", "A", "B", "Menue", bereits, meldung));
    EXPECT_TRUE(bereits);
    EXPECT_EQ(meldung, QStringLiteral("Schon da"));
    EXPECT_TRUE(UpdateInfoAbmelden("a@b.de", meldung));
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[0].path, "/api/update-info");
    EXPECT_EQ(Keys(Body(server.requests[0])),
              (std::vector<std::string>{"email", "vorname", "nachname", "quelle", "regdata_content"}));
    EXPECT_EQ(server.requests[1].path, "/api/update-info/abmelden");
    EXPECT_EQ(Keys(Body(server.requests[1])), (std::vector<std::string>{"email", "regdata_content"}));
}

// Below 1048576 bytes the size is rounded up to whole kibibytes, so 1 byte shows as 1 KB, 1025 as
// 2 KB, and 1048575 as 1024 KB rather than 1,0 MB. From there on it has one decimal and a comma:
// 2621440 / 1048576 gives 2,5 MB.
TEST(FormatGroesse, KibibytesRoundUpBelowOneMebibyte)
{
    const struct {
        qint64 n;
        const char* text;
    } cases[] = {{0, "0 KB"}, {1, "1 KB"}, {1024, "1 KB"}, {1025, "2 KB"}, {1048575, "1024 KB"},
                 {1048576, "1,0 MB"}, {314572800, "300,0 MB"}, {2621440, "2,5 MB"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatGroesse(c.n), QString::fromUtf8(c.text)) << c.n;
}

// The upload of one file against a scripted service host.
class UploadTest : public ::testing::Test, public ServiceHostTest {
protected:
    // offsets notes the offset of each part in the order of arrival, repeats included. empfangen
    // is the file as the host has put it together, and stays empty while scripted answers are in
    // use.
    QList<qint64> offsets;
    QByteArray empfangen;
    // The answer to each part, in turn; the last one repeats.
    QList<HttpResponse> teilAntworten;

    // The handler plays both steps of an upload: the announcement hands out the number 42, and the
    // parts must then go to the path with that number. A part sent to any other number ends in the
    // 404 at the bottom.
    UploadTest()
    {
        server.handler = [this](const HttpRequest& r) {
            if (r.path.endsWith("/anhang"))
                return Json(200, R"({"ok":true,"anhang_id":42})");
            if (r.path == "/api/rueckmeldung/anhang/42/teil") {
                const TJson body = Body(r);
                // A part without an offset is noted as -1 and so cannot be mistaken for the first
                // part at 0.
                offsets << body.value("offset", qint64(-1));
                const QByteArray daten = QByteArray::fromBase64(QByteArray::fromStdString(body.value("daten", "")));
                // Without scripted answers the host behaves honestly. It cuts what it holds to the
                // offset and appends the part, so a part sent twice does not double the data, and
                // it reports the new total.
                if (teilAntworten.isEmpty()) {
                    empfangen = empfangen.left(int(offsets.last())) + daten;
                    return Json(200, R"({"ok":true,"empfangen":)" + QByteArray::number(empfangen.size()) + "}");
                }
                // With one answer left it is not taken out, which lets a single entry answer any
                // number of retries.
                return teilAntworten.size() > 1 ? teilAntworten.takeFirst() : teilAntworten.first();
            }
            return Json(404, R"({"ok":false})");
        };
    }
    QString Datei(qint64 groesse) const
    {
        QByteArray bytes(int(groesse), Qt::Uninitialized);
        // i * 7 alone repeats every 256 bytes, so all parts would look alike. The i / 1000 shifts
        // the pattern: byte 0 is 0, byte 1048576 is 24 and byte 2097152 is 49. Parts that are
        // swapped or sent twice therefore show up in the comparison.
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7 + i / 1000) & 0xFF);
        const QString pfad = tmp.file(QStringLiteral("anhang.bin"));
        WriteFileBytes(pfad, bytes);
        return pfad;
    }
};

// The announcement alone completes an empty file; the single request proves that no empty part
// follows. The {} stands for no progress callback, which the upload must cope with.
TEST_F(UploadTest, AnEmptyFileIsAnnouncedWithoutAPart)
{
    QString fehler;
    EXPECT_TRUE(UploadAnhang(5, Datei(0), {}, fehler)) << fehler.toStdString();
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, "/api/rueckmeldung/5/anhang");
    const TJson body = Body(server.requests[0]);
    EXPECT_EQ(Keys(body), (std::vector<std::string>{"dateiname", "groesse", "regdata_content"}));
    EXPECT_EQ(body["dateiname"], "anhang.bin");
    EXPECT_EQ(body["groesse"], 0);
}

// 2621440 bytes are 2.5 times 1048576, hence two full parts and one of 524288 bytes. Progress
// counts what has arrived after each part: 1048576 of 2621440 is 40 %, then 80 %, then 100 %.
TEST_F(UploadTest, TwoAndAHalfMebibytesGoInThreeParts)
{
    const QString datei = Datei(2621440);
    QStringList fortschritt;
    QString fehler;
    EXPECT_TRUE(UploadAnhang(5, datei, [&](const QString& t) { fortschritt << t; }, fehler)) << fehler.toStdString();
    EXPECT_EQ(offsets, (QList<qint64>{0, 1048576, 2097152}));
    EXPECT_EQ(empfangen, ReadFileBytes(datei));
    EXPECT_EQ(fortschritt, (QStringList{"Sende anhang.bin: 40 %", "Sende anhang.bin: 80 %", "Sende anhang.bin: 100 %"}));
    // Request 0 is the announcement, so the first part is request 1.
    EXPECT_EQ(Keys(Body(server.requests[1])), (std::vector<std::string>{"offset", "daten", "regdata_content"}));
}

TEST_F(UploadTest, ThreeFailuresInARowGoOnAndAFourthEndsTheFile)
{
    const HttpResponse fehlschlag = Json(500, R"({"ok":false,"meldung":"Platte voll"})");
    // Three failures and then an answer that confirms all 1000 bytes: the same part goes out four
    // times from offset 0 and the upload succeeds.
    teilAntworten = {fehlschlag, fehlschlag, fehlschlag, Json(200, R"({"ok":true,"empfangen":1000})")};
    QString fehler;
    EXPECT_TRUE(UploadAnhang(5, Datei(1000), {}, fehler)) << fehler.toStdString();
    EXPECT_EQ(offsets, (QList<qint64>{0, 0, 0, 0}));

    offsets.clear();
    // The one failure repeats for ever, and the upload has to stop by itself after the fourth try,
    // with the server's last meldung as its error.
    teilAntworten = {fehlschlag};
    EXPECT_FALSE(UploadAnhang(5, Datei(1000), {}, fehler));
    EXPECT_EQ(offsets.size(), 4);
    EXPECT_EQ(fehler, QStringLiteral("Platte voll"));
}

TEST_F(UploadTest, TheServersCountIsFollowedOnlyWithinTheFileAndForward)
{
    // A server that holds fewer bytes gets the rest again.
    teilAntworten = {Json(200, R"({"ok":true,"empfangen":600})"), Json(200, R"({"ok":true,"empfangen":2000})")};
    QString fehler;
    EXPECT_TRUE(UploadAnhang(5, Datei(2000), {}, fehler)) << fehler.toStdString();
    // The first part already carried all 2000 bytes, but the host confirms only 600. The next part
    // starts at that count and not at the end of what was sent.
    EXPECT_EQ(offsets, (QList<qint64>{0, 600}));

    // teile is the number of parts sent before the upload gives up. A count that does not advance
    // is treated like a failure and gets four tries. A count outside 0 to 2000 ends the file after
    // one part, even when ok is false, so the range is checked before a retry is considered.
    const struct {
        QByteArray antwort;
        int teile;
    } faelle[] = {
        {R"({"ok":true,"empfangen":0})", 4},      // accepted, never advances
        {R"({"ok":true,"empfangen":2001})", 1},   // beyond the file
        {R"({"ok":true,"empfangen":-1})", 1},     // below it
        {R"({"ok":false,"empfangen":99999})", 1}, // also on a failure
    };
    for (const auto& f : faelle) {
        offsets.clear();
        teilAntworten = {Json(200, f.antwort)};
        EXPECT_FALSE(UploadAnhang(5, Datei(2000), {}, fehler)) << f.antwort.constData();
        EXPECT_EQ(offsets.size(), f.teile) << f.antwort.constData();
        EXPECT_FALSE(fehler.isEmpty());
    }
}

// The file has to be opened before the announcement, otherwise the host would keep an attachment
// entry that never receives data.
TEST_F(UploadTest, AMissingFileFailsBeforeAnythingIsSent)
{
    QString fehler;
    EXPECT_FALSE(UploadAnhang(5, tmp.file(QStringLiteral("weg.bin")), {}, fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(server.requests.isEmpty());
}

} // namespace
