// File conversion against a loopback converter host and a stand-in local
// converter written by the test.
#include "OnlineTestSupport.h"
#include "StandInSupport.h"
#include "online/Konverter.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The reason text is the same for each status, so an expected message such as "HTTP 503" can only
// have come from the status number.
HttpResponse Antwort(int status, const QByteArray& body)
{
    HttpResponse r;
    r.status = status;
    r.reason = "Status";
    r.body = body;
    return r;
}

// The local stand-in: logs its arguments, writes the target (unless
// "kein-ziel" lies beside it) and prints "ausgabe.txt".
const QByteArray kLokalerConverter = R"(d=$(dirname "$0")
printf '%s|' "$@" >> "$d/aufrufe.txt"; echo >> "$d/aufrufe.txt"
[ -f "$d/kein-ziel" ] || printf 'ERGEBNIS %s' "$4" > "$8"
cat "$d/ausgabe.txt"
)";

// A conversion can take two roads here, and each leaves its own trace: the loopback server records
// requests, the local script appends its arguments to aufrufe.txt. Tests therefore check the
// result and also that the other road stayed unused. The script relies on the order --von, format,
// --nach, format, --ein, path, --aus, path: its fourth argument is the target format and its
// eighth the file to write.
class KonverterTest : public ::testing::Test {
protected:
    // Must stay the first member: members are built in declaration order, and the initialiser of
    // trust already calls tmp.path().
    TempFolder tmp;
    TrustedOnlineSettings trust{tmp.path()};
    LoopbackHttpsServer server{SharedCertificates()};
    MessageRecorder boxen;
    QString lokal;

    void SetUp() override
    {
        // The script finds ausgabe.txt, aufrufe.txt and kein-ziel through dirname "$0", so all of
        // them have to lie in this folder beside it.
        QDir().mkpath(tmp.file("Converter"));
        lokal = WriteStandIn(tmp.file("Converter/Converter"), kLokalerConverter);
        // Default answer for tests that don't care about the wording; a test that does calls
        // Ausgabe again before it converts.
        Ausgabe(R"({"status":"success","message":"fertig"})" "\n");
        TOnlineEinstellungen s = OnlineSettings();
        s.ConverterHost = server.Host();
        s.LokalerConverter = lokal;
        SetOnlineSettings(s);
        // The flag lives outside the fixture and a lost connection changes it, so it is reset
        // before and after each test. Tests of the online road set it to true themselves.
        KonverterOnline = false;
        // The upload test looks for this content in the request body and for the absence of
        // "haus", so the content must not contain the file's name.
        WriteFileBytes(tmp.file("haus.zxml"), "<Projekt/>");
        WriteFileBytes(tmp.file("plan.dxf"), "0\nSECTION\n");
    }
    void TearDown() override { KonverterOnline = false; }
    void Ausgabe(const QByteArray& text) const { WriteFileBytes(tmp.file("Converter/ausgabe.txt"), text); }
    // One entry per run of the script, since it ends each run with a line break. Every argument is
    // followed by "|", the last one too. The tests that expect no run count on a missing
    // aufrufe.txt reading as empty.
    QStringList LokaleAufrufe() const
    {
        const QString text = QString::fromUtf8(ReadFileBytes(tmp.file("Converter/aufrufe.txt")));
        return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Joins method and path in order of arrival, as in "POST /convert;GET
    // /download/ergebnis.dxf;". Comparing this one string checks the number of requests, their
    // order and that no other request was made.
    QByteArray PfadeDerAnfragen() const
    {
        QByteArray pfade;
        for (const HttpRequest& r : server.requests)
            pfade += r.method + " " + r.path + ";";
        return pfade;
    }
    // The service answers the upload with `antwort` and serves "ergebnis.dxf".
    void Dienst(const HttpResponse& antwort)
    {
        // The reply is captured by value because the handler runs later, during the conversion,
        // when the temporary passed to Dienst is gone.
        server.handler = [antwort](const HttpRequest& r) {
            // The reachability test gets its own good reply, so whatever the caller passes as
            // `antwort` affects the upload alone.
            if (r.path == "/import_formats")
                return Antwort(200, "[\"dxf\"]");
            if (r.path == "/convert")
                return antwort;
            if (r.path == "/download/ergebnis.dxf")
                return Antwort(200, "DXF-INHALT");
            return Antwort(404, "");
        };
    }
};

// The flag is set by hand, so no GET /import_formats comes first: the upload is request 0 and the
// download follows it.
TEST_F(KonverterTest, TheUploadCarriesBothFormatsAndAGeneratedNameNeverTheUsersOne)
{
    Dienst(Antwort(200, R"({"file_url":"ergebnis.dxf"})"));
    KonverterOnline = true;
    QString fehler;
    ASSERT_TRUE(Konvertiere("zxml", "dxf", tmp.file("haus.zxml"), tmp.file("haus.dxf"), fehler)) << fehler.toStdString();
    EXPECT_EQ(ReadFileBytes(tmp.file("haus.dxf")), "DXF-INHALT");
    EXPECT_EQ(PfadeDerAnfragen(), "POST /convert;GET /download/ergebnis.dxf;");
    const QByteArray body = server.requests[0].body;
    EXPECT_TRUE(body.contains("name=\"importFormat\"\r\n\r\nzxml\r\n"));
    EXPECT_TRUE(body.contains("name=\"exportFormat\"\r\n\r\ndxf\r\n"));
    EXPECT_TRUE(body.contains("<Projekt/>"));
    // Searches the whole body, so neither the file name nor a path containing it may appear in any
    // part of the form.
    EXPECT_FALSE(body.contains("haus"));
    // The generated name is "dc", 32 lower-case hex digits and the source format as extension.
    const QRegularExpression name(QStringLiteral("name=\"file\"; filename=\"(dc[0-9a-f]{32}\\.zxml)\""));
    EXPECT_TRUE(name.match(QString::fromUtf8(body)).hasMatch()) << body.constData();
    EXPECT_TRUE(LokaleAufrufe().isEmpty());
    EXPECT_TRUE(KonverterOnline);
}

// An error text in the reply wins over the status, and over a file_url as well: status 500 with
// both gives "Absturz" and no download. Without an error text the message is the bare status, even
// for a 200 whose body is no JSON or has an empty file_url.
TEST_F(KonverterTest, ARefusedConversionGivesTheServicesReasonOrTheStatus)
{
    const struct {
        int status;
        QByteArray body;
        const char* fehler;
    } faelle[] = {
        {200, R"({"file_url":"","error":"Format nicht lesbar"})", "Format nicht lesbar"},
        {200, R"({"file_url":""})", "HTTP 200"},
        {200, "kein JSON", "HTTP 200"},
        {500, R"({"file_url":"ergebnis.dxf","error":"Absturz"})", "Absturz"},
        {503, "", "HTTP 503"},
    };
    for (const auto& f : faelle) {
        Dienst(Antwort(f.status, f.body));
        // The server keeps collecting requests, so without this the second case would compare
        // against two uploads.
        server.requests.clear();
        // Set again for each case, so that none depends on what the one before did to the flag.
        KonverterOnline = true;
        QString fehler;
        EXPECT_FALSE(Konvertiere("zxml", "dxf", tmp.file("haus.zxml"), tmp.file("haus.dxf"), fehler)) << f.body.constData();
        EXPECT_EQ(fehler, QString::fromUtf8(f.fehler)) << f.body.constData();
        EXPECT_EQ(PfadeDerAnfragen(), "POST /convert;") << f.body.constData();
        EXPECT_FALSE(QFileInfo::exists(tmp.file("haus.dxf")));
    }
    // A refusal is an answer from the service and is final. Only a broken connection leads to the
    // local converter, as the test with the lost upload shows.
    EXPECT_TRUE(LokaleAufrufe().isEmpty());
}

// The service chooses the name that becomes part of the download path, so a name with a slash, a
// double dot, a percent sign, a space, a question mark or a letter outside ASCII ends the
// conversion before a second request is sent. The double dot is refused inside a name too, as in
// "a..b".
TEST_F(KonverterTest, AResultNameThatIsNoPlainNameIsNeverFetched)
{
    for (const char* url : {"../geheim", "unter/ergebnis.dxf", "a..b", "%2e%2e", "ergebnis dxf", "/etc/passwd",
                            "ergebnis.dxf?x=1", "ä.dxf"}) {
        // The first literal is wrapped in QByteArray because two plain C strings can't be joined
        // with +. For "a..b" the body becomes {"file_url":"a..b"}.
        Dienst(Antwort(200, QByteArray(R"({"file_url":")") + url + "\"}"));
        server.requests.clear();
        KonverterOnline = true;
        QString fehler;
        EXPECT_FALSE(Konvertiere("zxml", "dxf", tmp.file("haus.zxml"), tmp.file("haus.dxf"), fehler)) << url;
        // No status in the text, since nothing was fetched; a download that was tried and failed
        // adds it.
        EXPECT_EQ(fehler, QStringLiteral("Ergebnis nicht abrufbar")) << url;
        EXPECT_EQ(PfadeDerAnfragen(), "POST /convert;") << url;
    }
    // The counterpart: single dots, digits, minus, underscore and capitals pass, and an extension
    // is not required.
    for (const char* gut : {"ergebnis.dxf", "dc0a-b_c.ifc", "X93"})
        EXPECT_TRUE(IsSichererErgebnisname(QString::fromUtf8(gut))) << gut;
}

TEST_F(KonverterTest, AFailedDownloadNamesItsStatus)
{
    // The name in the reply is acceptable, so the download is really tried and meets the 404.
    server.handler = [](const HttpRequest& r) {
        return r.path == "/convert" ? Antwort(200, R"({"file_url":"fehlt.dxf"})") : Antwort(404, "weg");
    };
    KonverterOnline = true;
    QString fehler;
    EXPECT_FALSE(Konvertiere("zxml", "dxf", tmp.file("haus.zxml"), tmp.file("haus.dxf"), fehler));
    EXPECT_EQ(fehler, QStringLiteral("Ergebnis nicht abrufbar (HTTP 404)"));
    // The 404 came with the body "weg", which must not end up in the target file.
    EXPECT_FALSE(QFileInfo::exists(tmp.file("haus.dxf")));
}

// The flag starts false, yet the service is asked once: converting a drawing runs the reachability
// test first, and the 503 leaves the flag false.
TEST_F(KonverterTest, UnreachableAtTheTestEveryConversionIsLocal)
{
    server.handler = [](const HttpRequest&) { return Antwort(503, ""); };
    QString zxml, fehler;
    ASSERT_TRUE(KonvertiereDxfNachZxml(tmp.file("plan.dxf"), zxml, fehler)) << fehler.toStdString();
    EXPECT_FALSE(KonverterOnline);
    EXPECT_EQ(PfadeDerAnfragen(), "GET /import_formats;");
    // The target lies beside the drawing with the extension exchanged: plan.dxf gives plan.zxml.
    EXPECT_EQ(zxml, tmp.file("plan.zxml"));
    EXPECT_EQ(ReadFileBytes(zxml), "ERGEBNIS zxml");
    EXPECT_EQ(LokaleAufrufe(), QStringList{QStringLiteral("--von|dxf|--nach|zxml|--ein|") + tmp.file("plan.dxf")
                                           + QStringLiteral("|--aus|") + zxml + QLatin1Char('|')});
    // Without any host the test asks nobody.
    TOnlineEinstellungen s = OnlineSettings();
    s.ConverterHost.clear();
    SetOnlineSettings(s);
    server.requests.clear();
    // The handler is still installed, so a request would be recorded; the answer false has to come
    // without one.
    EXPECT_FALSE(IsOnlineConverterErreichbar());
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(KonverterTest, AConnectionLostDuringTheUploadRepeatsTheConversionLocally)
{
    // Had it arrived, this reply would have meant success, so the local result below can only be
    // due to the cut connection.
    HttpResponse abgerissen = Antwort(200, R"({"file_url":"ergebnis.dxf"})");
    abgerissen.cutAfter = 0;
    Dienst(abgerissen);
    // Shows that the service counts as reachable beforehand and that the break hits only the
    // upload.
    ASSERT_TRUE(IsOnlineConverterErreichbar());
    KonverterOnline = true;
    QString fehler;
    ASSERT_TRUE(Konvertiere("zxml", "ifc", tmp.file("haus.zxml"), tmp.file("haus.ifc"), fehler)) << fehler.toStdString();
    // Losing the connection clears the flag, and this is what keeps the next conversion away from
    // the server.
    EXPECT_FALSE(KonverterOnline);
    EXPECT_EQ(ReadFileBytes(tmp.file("haus.ifc")), "ERGEBNIS ifc");
    EXPECT_EQ(LokaleAufrufe().size(), 1);
    // The rest of the run stays local.
    server.requests.clear();
    // The flag is deliberately not set again here, and the first upload was cleared from the list,
    // so any request found belongs to this call.
    ASSERT_TRUE(Konvertiere("zxml", "x83", tmp.file("haus.zxml"), tmp.file("haus.x83"), fehler));
    EXPECT_TRUE(server.requests.isEmpty());
}

// Progress lines may come before the answer, and trailing lines of nothing but blanks are skipped.
// A success line followed by "fertig" doesn't count, because the last line is then no JSON.
// Success also needs the target file to exist.
TEST_F(KonverterTest, OnlyTheLastNonEmptyLineOfTheLocalConverterIsItsAnswer)
{
    // 100 KiB is more than the 64 KiB a Linux pipe holds by default, so the script can only finish
    // if its output is read while it runs.
    const QByteArray viel(100 * 1024, 'x');
    const struct {
        const char* name;
        QByteArray ausgabe;
        bool zielSchreiben;
        bool ok;
        // Expected on success as well: `fehler` then carries the converter's message, such as "ok"
        // in the first row.
        const char* fehler;
    } faelle[] = {
        {"Fortschritt, dann JSON", "10 %\n50 %\n100 %\n{\"status\":\"success\",\"message\":\"ok\"}\n", true, true, "ok"},
        {"JSON, dann Leerzeile", "{\"status\":\"success\",\"message\":\"\"}\n\n  \r\n", true, true, ""},
        {"viel Ausgabe vorher", viel + "\n{\"status\":\"success\",\"message\":\"lang\"}\n", true, true, "lang"},
        {"letzte Zeile kein JSON", "{\"status\":\"success\",\"message\":\"alt\"}\nfertig\n", true, false,
         "Der Converter hat keine lesbare Antwort geliefert."},
        {"keine Ausgabe", "", true, false, "Der Converter hat keine lesbare Antwort geliefert."},
        {"Fehler mit Grund", "{\"status\":\"error\",\"message\":\"Datei defekt\"}", true, false, "Datei defekt"},
        {"Erfolg ohne Ziel", "{\"status\":\"success\",\"message\":\"\"}", false, false,
         "Der Converter hat keine lesbare Antwort geliefert."},
        {"JSON-Feld statt Objekt", "[1,2]", true, false, "Der Converter hat keine lesbare Antwort geliefert."},
    };
    for (const auto& f : faelle) {
        Ausgabe(f.ausgabe);
        // Removes the target of the previous row; otherwise "Erfolg ohne Ziel" would find an old
        // file and pass for a success.
        QFile::remove(tmp.file("haus.dxf"));
        // The marker file stops the script from writing its target, and it has to go again for the
        // rows that follow.
        if (!f.zielSchreiben)
            WriteFileBytes(tmp.file("Converter/kein-ziel"), "");
        else
            QFile::remove(tmp.file("Converter/kein-ziel"));
        QString fehler;
        EXPECT_EQ(Konvertiere("zxml", "dxf", tmp.file("haus.zxml"), tmp.file("haus.dxf"), fehler), f.ok) << f.name;
        EXPECT_EQ(fehler, QString::fromUtf8(f.fehler)) << f.name;
    }
}

// Two different failures: a path where nothing exists is named in the message, while a file that
// exists but can't be started ends like a converter that printed no answer.
TEST_F(KonverterTest, AMissingLocalConverterIsNamedWithItsPath)
{
    TOnlineEinstellungen s = OnlineSettings();
    s.LokalerConverter = tmp.file("nirgends/Converter");
    SetOnlineSettings(s);
    QString fehler;
    EXPECT_FALSE(Konvertiere("zxml", "dxf", tmp.file("haus.zxml"), tmp.file("haus.dxf"), fehler));
    EXPECT_EQ(fehler, QStringLiteral("Der lokale Converter ist nicht installiert. ") + tmp.file("nirgends/Converter"));
    // A file that is no program cannot start: no readable answer.
    WriteFileBytes(tmp.file("kaputt"), "kein Programm");
    s.LokalerConverter = tmp.file("kaputt");
    SetOnlineSettings(s);
    // `fehler` still holds the first message, so the check below also shows that each call
    // replaces it.
    EXPECT_FALSE(Konvertiere("zxml", "dxf", tmp.file("haus.zxml"), tmp.file("haus.dxf"), fehler));
    EXPECT_EQ(fehler, QStringLiteral("Der Converter hat keine lesbare Antwort geliefert."));
}

// Cancelling returns false with an empty `fehler`, which lets a caller tell it from a failure. The
// target path is set even then.
TEST_F(KonverterTest, ADrawingBecomesItsProjectXmlAndAnExistingOneIsOnlyReplacedAfterAsking)
{
    server.handler = [](const HttpRequest&) { return Antwort(404, ""); };
    WriteFileBytes(tmp.file("plan.zxml"), "ALT");
    boxen.answer = mrCancel;
    // Filled beforehand so that the emptiness check proves the call cleared it.
    QString zxml, fehler = QStringLiteral("vorher");
    EXPECT_FALSE(KonvertiereDxfNachZxml(tmp.file("plan.dxf"), zxml, fehler));
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_EQ(zxml, tmp.file("plan.zxml"));
    EXPECT_EQ(ReadFileBytes(zxml), "ALT");
    EXPECT_EQ(boxen.messages, QStringList{QStringLiteral("Diese Dateien gibt es schon und werden überschrieben:\r\rplan.zxml")});
    EXPECT_TRUE(LokaleAufrufe().isEmpty());
    // The question comes before everything else: after Cancel not even the reachability request
    // has been sent.
    EXPECT_TRUE(server.requests.isEmpty());

    boxen.answer = mrOk;
    EXPECT_TRUE(KonvertiereDxfNachZxml(tmp.file("plan.dxf"), zxml, fehler));
    EXPECT_EQ(ReadFileBytes(zxml), "ERGEBNIS zxml");
}

// Nothing here throws or reports; what can't be used reads as empty. A number or an array where
// text belongs gives "", and an object cut off before its closing brace gives nothing, although
// its file_url was already complete.
TEST(KonverterAntwort, OutsideBytesAreReadLeniently)
{
    const struct {
        QByteArray bytes;
        const char* url;
        const char* error;
    } faelle[] = {
        {R"({"file_url":"a.dxf","error":"x"})", "a.dxf", "x"},
        {R"({"file_url":5,"error":["x"]})", "", ""},
        {"[]", "", ""},
        {"", "", ""},
        {QByteArray(200, '['), "", ""},
        {"{\"file_url\":\"a\"", "", ""},
    };
    for (const auto& f : faelle) {
        const TConverterAntwort a = LeseConverterAntwort(f.bytes);
        EXPECT_EQ(a.FileUrl, QString::fromUtf8(f.url)) << f.bytes.constData();
        EXPECT_EQ(a.Error, QString::fromUtf8(f.error)) << f.bytes.constData();
    }
}

} // namespace
