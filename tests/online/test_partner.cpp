// The partner of the installation, the version check against a loopback
// service host and the download page.
#include "ServiceTestSupport.h"
#include "foundation/platformPaths.h"
#include "online/Partner.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Base classes are built before members, so the inherited tmp is ready when `programm` is
// initialised. An empty file is enough as the program, since the version check needs only its
// modification time.
class PartnerTest : public ::testing::Test, public ServiceHostTest {
protected:
    QString programm = tmp.file(QStringLiteral("Hubrin"));

    void SetUp() override
    {
        QFile f(programm);
        f.open(QIODevice::WriteOnly);
        f.close();
        SetProgramFilePathOverride(programm);
    }
    // The override outlives the fixture and would otherwise point later tests to this test's file.
    void TearDown() override { SetProgramFilePathOverride(QString()); }

    // The file must be open for setFileTime to work. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void ProgrammVom(const QDateTime& zeit)
    {
        QFile f(programm);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(zeit, QFileDevice::FileModificationTime));
    }
};

// The key is matched with its capital P, the value is trimmed and put in lower case, and the last
// such line wins. "Default", an empty value, no line and no record all lead to the built-in id.
TEST_F(PartnerTest, ThePartnerLineOfTheRecordGivesTheId)
{
    const struct {
        QByteArray record;
        const char* id;
    } cases[] = {
        {"REG\nPartner=Default\n", "pelvin"},
        {"REG\n  Partner= abc \r\n", "abc"},
        {"Partner=erster\nPartner=Zweiter\n", "zweiter"},
        {"partner=klein\n", "pelvin"},
        {"Partner=\n", "pelvin"},
        {"REG\n", "pelvin"},
    };
    for (const auto& c : cases) {
        SchreibeRegistrierung(c.record);
        EXPECT_EQ(GetPartnerId(), QString::fromUtf8(c.id)) << c.record.constData();
    }
    QFile::remove(OnlineSettings().RegistrierungsDatei);
    EXPECT_EQ(GetPartnerId(), "pelvin");
    EXPECT_EQ(GetPartnerName(), "Pelvin");
    EXPECT_EQ(PartnerNameZu(QStringLiteral("unbekannt")), "unbekannt");
}

// A date alone means the start of that day without tolerance: 23:59 the day before is outdated.
// With a time, a program 4 minutes older still counts as current and one 6 minutes older doesn't.
// An hour of 25 is read as 01:00 of the same day, so a program from 00:30 is outdated. A day that
// doesn't exist gives no result.
TEST_F(PartnerTest, TheServersStandIsComparedWithTheProgramFilesTime)
{
    const auto lokal = [](int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); };
    const struct {
        QByteArray antwort;
        QDateTime programm;
        // 1 means the server has a newer version, 0 the program is current, -1 the question stays
        // open.
        int ergebnis;
        const char* datum;
    } cases[] = {
        {R"({"ok":true,"stand":"2026-03-01"})", lokal(2026, 2, 28, 23, 59), 1, "01.03.2026"},
        {R"({"ok":true,"stand":"2026-03-01"})", lokal(2026, 3, 1, 0, 1), 0, "01.03.2026"},
        {R"({"ok":true,"stand":"2026-03-01 10:00"})", lokal(2026, 3, 1, 9, 56), 0, "01.03.2026 10:00"},
        {R"({"ok":true,"stand":"2026-03-01 10:00"})", lokal(2026, 3, 1, 9, 54), 1, "01.03.2026 10:00"},
        {R"({"ok":true,"stand":"2026-03-01 25:00"})", lokal(2026, 3, 1, 0, 30), 1, "01.03.2026 01:00"},
        {R"({"ok":false,"stand":"2026-03-01"})", lokal(2026, 1, 1, 0, 0), -1, ""},
        {R"({"ok":true})", lokal(2026, 1, 1, 0, 0), -1, ""},
        {R"({"ok":true,"stand":"2026-02-30"})", lokal(2026, 1, 1, 0, 0), -1, ""},
    };
    for (const auto& c : cases) {
        ProgrammVom(c.programm);
        // Refers to the loop variable, so it is set anew for each case.
        server.handler = [&](const HttpRequest&) { return Json(200, c.antwort); };
        // Both texts start filled, so the checks also show that the call clears whichever doesn't
        // apply.
        QString datum = QStringLiteral("alt");
        QString fehler = QStringLiteral("alt");
        EXPECT_EQ(CheckServerVersion(datum, fehler), c.ergebnis) << c.antwort.constData();
        EXPECT_EQ(datum, QString::fromUtf8(c.datum)) << c.antwort.constData();
        EXPECT_EQ(fehler, c.ergebnis < 0 ? QStringLiteral("Der aktuelle Versionsstand ist auf dem Server nicht hinterlegt.")
                                         : QString())
            << c.antwort.constData();
    }
}

TEST_F(PartnerTest, ThePartnerReachesTheServerEncodedAndFailuresSayWhy)
{
    SchreibeRegistrierung("REG\nPartner=a&b\n");
    server.handler = [](const HttpRequest&) { return Json(502, "<html>Gateway</html>"); };
    QString datum, fehler;
    EXPECT_EQ(CheckServerVersion(datum, fehler), -1);
    EXPECT_EQ(fehler, "Unerwartete Antwort des Servers (HTTP 502).");
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].method, "GET");
    // Unencoded, the "&" would end the value and the server would see partner "a".
    EXPECT_EQ(server.requests[0].path, "/api/version?partner=a%26b");

    TOnlineEinstellungen s = OnlineSettings();
    // Normally nothing listens on port 1, so the connection fails and no status exists to report.
    s.ServiceHost = QStringLiteral("127.0.0.1:1");
    SetOnlineSettings(s);
    EXPECT_EQ(CheckServerVersion(datum, fehler), -1);
    EXPECT_EQ(fehler, ServerNichtErreichbarText());
}

// The built-in partner gets the plain host, any other its id as a folder.
TEST_F(PartnerTest, TheDownloadPageIsThePartnersFolderOnTheDownloadHost)
{
    TOnlineEinstellungen s = OnlineSettings();
    // The trailing slash is part of the test: the address must not end up with two.
    s.DownloadHost = QStringLiteral("download.example.org/");
    SetOnlineSettings(s);
    SchreibeRegistrierung("REG\n");
    EXPECT_EQ(GetDownloadUrl(), "https://download.example.org/");
    SchreibeRegistrierung("REG\nPartner=Dachhandel-Nord\n");
    EXPECT_EQ(GetDownloadUrl(), "https://download.example.org/dachhandel-nord/");
    EXPECT_EQ(GetPartnerName(), "Dachhandel Nord");
    SchreibeRegistrierung("REG\nPartner=../a b\n");
    // The slash inside the id is encoded too, so the id stays a single folder name in the path.
    EXPECT_EQ(GetDownloadUrl(), "https://download.example.org/..%2Fa%20b/");
    s.DownloadHost.clear();
    SetOnlineSettings(s);
    // Without a host the result is empty rather than an address made of the folder alone.
    EXPECT_EQ(GetDownloadUrl(), QString());
}

} // namespace
