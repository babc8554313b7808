// Range downloads of attachments from full addresses on a loopback host,
// the names they are stored under and which of them may be opened.
#include "ServiceTestSupport.h"
#include "online/Anhaenge.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class AnhangTest : public ::testing::Test, public ServiceHostTest {
protected:
    QString ziel = tmp.file(QStringLiteral("Lirbo Beitraege/7_plan.pdf"));
    QString adresse = QStringLiteral("https://") + server.Host() + QStringLiteral("/anhang/7?x=1");

    AnhangTest() { QDir().mkpath(QFileInfo(ziel).path()); }

    // Answers ranges of `inhalt` as a well-behaved server does.
    static HttpResponse Bereich(const HttpRequest& r, const QByteArray& inhalt)
    {
        const QByteArray range = r.Header("Range");
        const QList<QByteArray> teile = range.mid(6).split('-');
        const qint64 von = teile.value(0).toLongLong();
        const qint64 bis = std::min<qint64>(teile.value(1).toLongLong(), inhalt.size() - 1);
        if (von >= inhalt.size())
            return Json(416, "");
        HttpResponse a = Json(206, inhalt.mid(von, bis - von + 1));
        a.headers.append({"Content-Range", "bytes " + QByteArray::number(von) + '-' + QByteArray::number(bis) + '/'
                                               + QByteArray::number(inhalt.size())});
        return a;
    }
    // Only the target itself, no half-written neighbour.
    QStringList Dateien() const { return QDir(QFileInfo(ziel).path()).entryList(QDir::Files); }
};

TEST_F(AnhangTest, RangesAreFetchedUntilAShortOneOrA416)
{
    const QByteArray genau(kAnhangStueck, 'a');
    server.handler = [&](const HttpRequest& r) { return Bereich(r, genau); };
    QString fehler;
    ASSERT_TRUE(DownloadAnhang(adresse, ziel, fehler, genau.size())) << fehler.toStdString();
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[0].path, "/anhang/7?x=1");
    EXPECT_EQ(server.requests[0].Header("Range"), "bytes=0-4194303");
    EXPECT_EQ(server.requests[1].Header("Range"), "bytes=4194304-8388607");
    EXPECT_EQ(QFileInfo(ziel).size(), genau.size());

    // A server ignoring the range sends the whole file at once.
    server.requests.clear();
    server.handler = [](const HttpRequest&) { return Json(200, "ganze Datei"); };
    ASSERT_TRUE(DownloadAnhang(adresse, ziel, fehler)) << fehler.toStdString();
    EXPECT_EQ(server.requests.size(), 1);
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "ganze Datei");
    EXPECT_EQ(Dateien(), QStringList{QStringLiteral("7_plan.pdf")});
}

TEST_F(AnhangTest, FaultyAnswersFailAndLeaveNoFile)
{
    const QByteArray inhalt(kAnhangStueck, 'b');
    const struct {
        const char* fall;
        std::function<HttpResponse(const HttpRequest&)> handler;
        QString adresse;
        qint64 groesse;
    } cases[] = {
        {"wrong Content-Range",
         [&](const HttpRequest& r) {
             HttpResponse a = Bereich(r, inhalt);
             a.headers = {{"Content-Range", "bytes 5-4194303/4194304"}};
             return a;
         },
         adresse, -1},
        {"endless 206",
         [&](const HttpRequest& r) {
             const qint64 von = r.Header("Range").mid(6).split('-').value(0).toLongLong();
             HttpResponse a = Json(206, inhalt);
             a.headers = {{"Content-Range", "bytes " + QByteArray::number(von) + "-*/*"}};
             return a;
         },
         adresse, 3 * kAnhangStueck},
        {"more than announced", [&](const HttpRequest& r) { return Bereich(r, inhalt); }, adresse, 1000},
        {"http address", [&](const HttpRequest& r) { return Bereich(r, inhalt); },
         QStringLiteral("http://") + server.Host() + QStringLiteral("/anhang/7"), -1},
        {"404", [](const HttpRequest&) { return Json(404, "weg"); }, adresse, -1},
    };
    for (const auto& c : cases) {
        QFile::remove(ziel);
        server.handler = c.handler;
        QString fehler;
        EXPECT_FALSE(DownloadAnhang(c.adresse, ziel, fehler, c.groesse)) << c.fall;
        EXPECT_FALSE(fehler.isEmpty()) << c.fall;
        EXPECT_TRUE(Dateien().isEmpty()) << c.fall << " " << Dateien().join(QLatin1Char(' ')).toStdString();
    }
    QString fehler;
    server.handler = [](const HttpRequest&) { return Json(404, "weg"); };
    DownloadAnhang(adresse, ziel, fehler);
    EXPECT_EQ(fehler, "Der Anhang ist nicht verfügbar (HTTP 404).");
    // A folder that cannot be written is a message, not an exception.
    EXPECT_FALSE(DownloadAnhang(adresse, tmp.file(QStringLiteral("fehlt/x.pdf")), fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Datei"))) << fehler.toStdString();
}

TEST(AnhangName, ServerNamesStayInTheFolderAndOnlyDocumentsOpen)
{
    const struct {
        const char* dateiname;
        const char* name;
        bool oeffnen;
    } cases[] = {
        {"../x.sh", "12_x.sh", false},
        {"C:\\Temp\\plan.PDF", "12_plan.PDF", true},
        {"..", "12_anhang", false},
        {"", "12_anhang", false},
        {"foto\n.jpg", "12_foto.jpg", true},
        {"start.exe", "12_start.exe", false},
        {"aufmass.desktop", "12_aufmass.desktop", false},
    };
    for (const auto& c : cases) {
        const QString name = AnhangDateiname(12, QString::fromUtf8(c.dateiname));
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.dateiname;
        EXPECT_EQ(IstOeffnbarerAnhang(name), c.oeffnen) << c.dateiname;
    }
}

} // namespace
