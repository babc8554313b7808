// Range downloads of attachments from full addresses on a loopback host,
// the names they are stored under and which of them may be opened.
#include "ServiceTestSupport.h"
#include "online/Anhaenge.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Joins a temporary folder and a loopback service host, both from ServiceHostTest, with one target
// file and one address. A test sets server.handler, calls DownloadAnhang and then checks the error
// text, the requests the host saw and what lies in the target folder.
class AnhangTest : public ::testing::Test, public ServiceHostTest {
protected:
    // Both initialisers use tmp and server. These are members of a base class, so they are built
    // before any member declared here.
    QString ziel = tmp.file(QStringLiteral("Lirbo Beitraege/7_plan.pdf"));
    QString adresse = QStringLiteral("https://") + server.Host() + QStringLiteral("/anhang/7?x=1");

    // The parent folder has to exist before a download starts, since a missing folder is a failure
    // case of its own further down. The file itself is not created.
    AnhangTest() { QDir().mkpath(QFileInfo(ziel).path()); }

    // Answers ranges of `inhalt` as a well-behaved server does.
    static HttpResponse Bereich(const HttpRequest& r, const QByteArray& inhalt)
    {
        const QByteArray range = r.Header("Range");
        // mid(6) cuts off "bytes=", so "bytes=0-4194303" leaves the two parts "0" and "4194303".
        const QList<QByteArray> teile = range.mid(6).split('-');
        const qint64 von = teile.value(0).toLongLong();
        // The asked end may lie behind the file and is pulled back to its last byte: 1001 bytes
        // asked for with 0-4194303 give bis = 1000. The explicit qint64 gives std::min two
        // arguments of one type.
        const qint64 bis = std::min<qint64>(teile.value(1).toLongLong(), inhalt.size() - 1);
        // A start at or behind the end has no byte to deliver. This happens when the length is an
        // exact multiple of the range, because the range before it was still full.
        if (von >= inhalt.size())
            return Json(416, "");
        // Both ends of a range are inclusive, hence the + 1: 0 to 1000 are 1001 bytes.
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
    // The file is exactly one range long. The first answer is full and does not show that it was
    // the last, so a second request follows and its 416 ends the download without an error.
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
    // The target still holds the 4194304 bytes of the first download, so the short text read back
    // below also shows that an old file is replaced as a whole.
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
    // Each case must return false, set an error text and leave the folder empty. A groesse of -1
    // means that no size was announced.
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
    // The target is removed before each case, so that a file found afterwards can only come from
    // that case.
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
    // fehler still held the 404 text, which begins with "Der Anhang". The other beginning shows
    // that the failed write set its own message.
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Datei"))) << fehler.toStdString();
}

// A file that grows past its announced size or the size setting stops at
// that bound with a message saying which; nothing of it is left behind. Up
// to the bound it arrives, also as one whole answer longer than a range.
TEST_F(AnhangTest, ADownloadStopsAtItsBoundWithAClearError)
{
    const QString angekuendigt = QStringLiteral("Der Anhang ist größer als angekündigt.");
    // The bound of 5000 bytes set in the cases appears in the message as 5 KB.
    const QString erlaubt = QStringLiteral("Der Anhang ist größer als die erlaubten 5 KB.");
    const qint64 standard = TOnlineEinstellungen::DefaultMaxAntwortBytes;
    enum Antwort { Bereiche, BereicheUndSeite, Ganz }; // Ganz: the whole file at once
    // The expected error text also decides the expected result: an empty one stands for a download
    // that succeeds.
    const struct {
        const char* fall;
        qint64 groesse; // of the file on the server
        Antwort antwort;
        qint64 angekuendigt;
        qint64 einstellung;
        QString fehler; // empty: the file arrives
    } cases[] = {
        {"one byte more than announced", 1001, Bereiche, 1000, standard, angekuendigt},
        {"a whole range more than announced", kAnhangStueck, Bereiche, 1000, standard, angekuendigt},
        {"ranges on past the announced size", 3 * kAnhangStueck + 10, Bereiche, 2 * kAnhangStueck, standard,
         angekuendigt},
        {"more than the size setting", 6000, Bereiche, -1, 5000, erlaubt},
        {"announced more than the setting allows", 6000, Ganz, 10000, 5000, erlaubt},
        {"exactly the announced size", 2 * kAnhangStueck, Bereiche, 2 * kAnhangStueck, standard, QString()},
        {"exactly the announced size, the 416 with a page", 2 * kAnhangStueck, BereicheUndSeite, 2 * kAnhangStueck,
         standard, QString()},
        {"exactly the size setting", 5000, Ganz, -1, 5000, QString()},
        {"a whole file longer than a range", kAnhangStueck + kAnhangStueck / 4, Ganz, -1, standard, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fall);
        QFile::remove(ziel);
        // The current settings are copied and put back with one field changed, so the values the
        // fixture relies on stay in force. Each round sets its own bound over that of the round
        // before.
        TOnlineEinstellungen s = OnlineSettings();
        s.MaxAntwortBytes = c.einstellung;
        SetOnlineSettings(s);
        const QByteArray inhalt(c.groesse, 'c');
        server.requests.clear();
        // The handler refers to c and inhalt of this round. Both live until the round ends, and
        // the next round installs a new handler.
        server.handler = [&](const HttpRequest& r) {
            if (c.antwort == Ganz)
                return Json(200, inhalt);
            // With exactly two ranges announced, the third request starts at 8388608 and gets the
            // 416. The page in its body must not be counted as content, or the file would seem
            // longer than announced.
            HttpResponse a = Bereich(r, inhalt);
            if (a.status == 416 && c.antwort == BereicheUndSeite)
                a.body = "<html><body><h1>416 Requested Range Not Satisfiable</h1></body></html>";
            return a;
        };
        QString fehler;
        EXPECT_EQ(DownloadAnhang(adresse, ziel, fehler, c.angekuendigt), c.fehler.isEmpty());
        EXPECT_EQ(fehler.toStdString(), c.fehler.toStdString());
        if (c.fehler.isEmpty()) {
            EXPECT_EQ(Dateien(), QStringList{QFileInfo(ziel).fileName()});
            EXPECT_EQ(QFileInfo(ziel).size(), c.groesse);
        } else {
            EXPECT_TRUE(Dateien().isEmpty()) << Dateien().join(QLatin1Char(' ')).toStdString();
        }
        // Nothing is asked for beyond the bound.
        const qint64 grenze = c.angekuendigt >= 0 ? std::min(c.angekuendigt, c.einstellung) : c.einstellung;
        // A start equal to the bound is allowed, because a file that fills its last range exactly
        // is asked for once more at its end.
        for (const HttpRequest& r : server.requests)
            EXPECT_LE(r.Header("Range").mid(6).split('-').value(0).toLongLong(), grenze) << r.Header("Range").data();
    }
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
        // The check gets the finished name, not the one from the server. The ending keeps its
        // capitals in "12_plan.PDF" and still counts as a document.
        EXPECT_EQ(IstOeffnbarerAnhang(name), c.oeffnen) << c.dateiname;
    }
}

} // namespace
