/*
 * Records of used prices and times start in memory, go from there into a queue file and on to the
 * server in batches, and leave the queue once the server has accepted them. The tests follow this
 * path and break it at several points: no host, a server error, a damaged queue, the end of the
 * program and a killed process. The history is fetched from the same server. The remembered prices
 * and times are kept apart from the queue in a cache file, whose loading falls back to its backup
 * and then to an older binary file.
 */
#include "VerwendungTestSupport.h"
#include "datapool/vubKalkTypes.h"
#include "datapool/vubTypes.h"
#include "foundation/GuidCompat.h"
#include "foundation/qivStreams.h"
#include "online/OnlineTestSupport.h"
#include "trade/Verwendung.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class VerwendungFixture : public VerwendungOrdnerFixture {
protected:
    static TVerwendungJson Queue()
    {
        // No queue file means no records, so both cases give an array. EXPECT is used below
        // because ASSERT cannot stand in a function that returns a value.
        TVerwendungJson q = TVerwendungJson::array();
        if (QFile::exists(VerwendungQueueDatei())) {
            EXPECT_TRUE(ParseVerwendungQueue(testsupport::ReadFileBytes(VerwendungQueueDatei()), q));
        }
        return q;
    }
    static TVerwendungJson Json(const QByteArray& bytes) { return TVerwendungJson::parse(bytes.toStdString()); }
    static void Schreibe(const QString& datei, const QByteArray& bytes)
    {
        // A test may write a file before the program has made its folder.
        QDir().mkpath(VerwendungOrdner());
        testsupport::WriteFileBytes(datei, bytes);
    }
};

// The loopback server standing in for the API host; "merken" stores what it gets.
class ServerFixture : public VerwendungFixture {
protected:
    void SetUp() override
    {
        // The base fixture prepares the settings first; the host is then changed in them to point
        // at the loopback server.
        VerwendungFixture::SetUp();
        TOnlineEinstellungen s = OnlineSettings();
        s.ApiHost = server.Host();
        SetOnlineSettings(s);
        Verwendung().Kennung = QStringLiteral("kennung-1");
        server.handler = [this](const testsupport::HttpRequest& r) {
            testsupport::HttpResponse antwort;
            const TVerwendungJson body = Json(r.body);
            if (r.path == "/verwendung/merken") {
                // The size of each batch is noted in order of arrival, so a test can check how the
                // queue was cut up.
                batches.push_back(int(body["eintraege"].size()));
                // The hook runs before the answer goes out, so the sender is still waiting for its
                // third batch. std::exchange empties the member before the call, so the hook
                // cannot run twice.
                if (beimDrittenMal && batches.size() == 3)
                    std::exchange(beimDrittenMal, nullptr)();
                antwort.status = merkenStatus;
            } else {
                // Requests to other paths get the history.
                antwort.body = verlauf;
            }
            return antwort;
        };
    }

    TrustedOnlineSettings vertrauen{ordner.path()};
    testsupport::LoopbackHttpsServer server{SharedCertificates()};
    std::vector<int> batches;
    std::function<void()> beimDrittenMal;
    int merkenStatus = 200;
    QByteArray verlauf = "{\"eintraege\": []}";
};

void Artikel(int n, quint32 start = 1)
{
    // Keys count up from the start value, so two calls with ranges far apart give records that can
    // be told apart.
    for (int i = 0; i < n; ++i)
        AddArtikelVerwendung(start + quint32(i), 1.5, QStringLiteral("A-1"), QStringLiteral("Haken"),
                             QStringLiteral("Stk"));
}

} // namespace

TEST(VerwendungKey, NameAndNumberOrDate)
{
    // The exact key is pinned because records carry it: if it were computed differently, earlier
    // records would no longer find their project. The blanks around the number do not count, and
    // RecordsAndProjects gets the same key from " 4711".
    EXPECT_EQ(VerwendungProjektKey(QStringLiteral("Musterhaus"), QStringLiteral(" 4711 "), QStringLiteral("1.2.2024")),
              QStringLiteral("d7f906a27564793d"));
    const QString ohneNummer = VerwendungProjektKey(QStringLiteral("Musterhaus"), QString(), QStringLiteral("1.2.2024"));
    EXPECT_EQ(ohneNummer.size(), 16);
    EXPECT_NE(ohneNummer, QStringLiteral("d7f906a27564793d"));
    // With nothing but a blank name there is no project, and the key is empty instead of a hash of
    // nothing.
    EXPECT_TRUE(VerwendungProjektKey(QStringLiteral(" "), QString(), QString()).isEmpty());
}

TEST_F(VerwendungFixture, RecordsAndProjects)
{
    // The project is set first, as a record takes over the project that applies when it is made.
    SetVerwendungProjekt(QStringLiteral("Musterhaus"), QStringLiteral("1.2.2024"), QStringLiteral(" 4711"));
    // The largest 32-bit number has to appear as text without turning negative. The unit consists
    // of a blank and is stored as null.
    AddArtikelVerwendung(4294967295u, 12.5, QStringLiteral("A-1"), QStringLiteral("Haken"), QStringLiteral(" "));
    const QUuid leistung = QUuid::fromString(QStringLiteral("{0a1b2c3d-0000-4000-8000-00000000abcd}"));
    // The false selects workshop time, so the 14 ends up in "wert2" and "wert" stays null.
    AddZeitVerwendung(leistung, false, 14, QStringLiteral("Rinne montieren"), QStringLiteral("m"));
    const TVerwendungJson& neu = Verwendung().NeueEintraege;
    ASSERT_EQ(neu.size(), 2u);
    EXPECT_EQ(neu[0]["schluessel"], "4294967295");
    EXPECT_EQ(neu[0]["wert"], 12.5);
    EXPECT_TRUE(neu[0]["wert2"].is_null());
    EXPECT_TRUE(neu[0]["ereignis"]["einheit"].is_null());
    EXPECT_EQ(neu[0]["ereignis"]["projekt"], "d7f906a27564793d");
    EXPECT_EQ(neu[0]["ereignis"]["projektnummer"], "4711");
    EXPECT_EQ(neu[1]["schluessel"], "{0A1B2C3D-0000-4000-8000-00000000ABCD}");
    EXPECT_TRUE(neu[1]["wert"].is_null()); // workshop time
    EXPECT_EQ(neu[1]["wert2"], 14.0);
    EXPECT_TRUE(neu[1]["ereignis"]["artikelnummer"].is_null());
    // 19 characters are a date and time down to the second, as in 2026-12-20T10:00:00.
    EXPECT_EQ(std::string(neu[0]["ereignis"]["zeitpunkt"]).size(), 19u);
    std::vector<std::string> reihenfolge;
    for (const auto& [k, v] : neu[0].items())
        reihenfolge.push_back(k);
    EXPECT_EQ(reihenfolge, (std::vector<std::string>{"art", "schluessel", "wert", "wert2", "ereignis"}));

    EXPECT_EQ(GetVerwendungProjektName(QStringLiteral("d7f906a27564793d")), QStringLiteral("Musterhaus"));
    // The name is found regardless of case and the blank in front. The known number is returned
    // just when it differs from the one given: 99 yields 4711, while 4711 yields nothing.
    EXPECT_EQ(FindVerwendungProjektNummer(QStringLiteral(" musterhaus"), QStringLiteral("99")), QStringLiteral("4711"));
    EXPECT_TRUE(FindVerwendungProjektNummer(QStringLiteral("Musterhaus"), QStringLiteral("4711")).isEmpty());
}

TEST_F(VerwendungFixture, WithoutApiHostNothingLeavesAndRecordsStayQueued)
{
    // The identifier is set so that the missing host is what stops the sending.
    Verwendung().Kennung = QStringLiteral("kennung-1");
    Artikel(3);
    SendVerwendungQueue();
    // A wait of zero succeeds at once: no sender was left running. The records are in the file
    // nevertheless.
    EXPECT_TRUE(WarteAufVerwendungSender(0));
    EXPECT_EQ(Queue().size(), 3u);
    EXPECT_FALSE(SendVerwendungBatches(100, false));
    EXPECT_EQ(Queue().size(), 3u);
    TVerwendungJson verlauf;
    QString fehler;
    // The fetch fails with a text for the user, not with an exception.
    EXPECT_FALSE(FetchVerwendungVerlauf(verlauf, fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

TEST_F(VerwendungFixture, AQueueHoldingAnObjectIsKeptAsDefekt)
{
    // An object is valid JSON, but a queue has to be an array. The file is moved aside unchanged,
    // and the two new records start a fresh queue.
    Schreibe(VerwendungQueueDatei(), "{\"art\": \"artikel\"}");
    Artikel(2);
    SichereVerwendungQueue();
    EXPECT_EQ(testsupport::ReadFileBytes(VerwendungQueueDatei() + ".defekt"), QByteArray("{\"art\": \"artikel\"}"));
    EXPECT_EQ(Queue().size(), 2u);
    // The temporary file used while saving must not be left behind.
    EXPECT_FALSE(QFile::exists(VerwendungQueueDatei() + ".tmp"));
}

TEST_F(VerwendungFixture, RecordsInMemoryAtProgramEndAreQueued)
{
    Artikel(4);
    // The records were not saved explicitly before; the shutdown itself has to write them.
    VerwendungFinalization();
    EXPECT_EQ(Queue().size(), 4u);
}

TEST_F(ServerFixture, BatchesOf500AndLaterRecordsInAFurtherRound)
{
    Artikel(1200);
    SichereVerwendungQueue();
    // Recorded while the last batch is on its way: a further round sends them.
    beimDrittenMal = [] {
        Artikel(7, 5000);
        SichereVerwendungQueue();
    };
    EXPECT_TRUE(SendVerwendungBatches(5000, false));
    // 1200 records make 500, 500 and 200; the seven late ones form a batch of their own.
    EXPECT_EQ(batches, (std::vector<int>{500, 500, 200, 7}));
    // An emptied queue is deleted, not left as an empty array.
    EXPECT_FALSE(QFile::exists(VerwendungQueueDatei()));
}

TEST_F(ServerFixture, AServerErrorKeepsTheQueue)
{
    merkenStatus = 503;
    Artikel(3);
    SichereVerwendungQueue();
    // The server was reached but answered 503. Records leave the queue after a successful answer,
    // so the three stay for another attempt.
    EXPECT_FALSE(SendVerwendungBatches(5000, false));
    EXPECT_EQ(Queue().size(), 3u);
}

TEST_F(ServerFixture, HistoryAnswers)
{
    // Three answers with status 200: a usable one, valid JSON whose "eintraege" is no array, and
    // broken JSON. The two failures have different texts.
    const struct {
        QByteArray antwort;
        bool ok;
        const char* fehler;
    } faelle[] = {
        {"{\"eintraege\": [{\"art\": \"artikel\"}]}", true, ""},
        {"{\"eintraege\": 3}", false, "Die Antwort des Servers enthielt keine Einträge."},
        {"[1", false, "Die Antwort des Servers war nicht lesbar."},
    };
    for (const auto& f : faelle) {
        verlauf = f.antwort;
        TVerwendungJson zeilen;
        QString fehler;
        EXPECT_EQ(FetchVerwendungVerlauf(zeilen, fehler), f.ok) << f.antwort.constData();
        EXPECT_EQ(fehler, QString::fromUtf8(f.fehler));
        if (f.ok) {
            EXPECT_EQ(zeilen.size(), 1u);
        }
    }
    // The last request shows that the program itself limits how many rows it asks for.
    const QByteArray body = server.requests.back().body;
    EXPECT_EQ(Json(body)["limit"], 2000);
}

TEST_F(VerwendungFixture, CacheWritesOnlyRememberedValues)
{
    // A price of 0 means nothing is remembered, so article 1 is left out and article 2 becomes the
    // first entry.
    GespeichertePreise->AddOrUpdate(new TVubArtikelSave(1, 0));
    GespeichertePreise->AddOrUpdate(new TVubArtikelSave(2, 3.25));
    const QUuid g = QUuid::fromString(QStringLiteral("{0a1b2c3d-0000-4000-8000-00000000abcd}"));
    // The site time is 0 and is written as null; the workshop time of 12.5 is kept in "wert2".
    GespeicherteZeiten->AddOrUpdate(new TVubLstKalkSave(QStringLiteral("x"), g, QString(), 0, 12.5));
    SaveVerwendungCache();
    const TVerwendungJson cache = Json(testsupport::ReadFileBytes(VerwendungCacheDatei()));
    EXPECT_EQ(cache["format"], "verwendung_cache 1");
    ASSERT_EQ(cache["eintraege"].size(), 2u);
    EXPECT_EQ(cache["eintraege"][0]["schluessel"], "2");
    EXPECT_TRUE(cache["eintraege"][1]["wert"].is_null());
    EXPECT_EQ(cache["eintraege"][1]["wert2"], 12.5);
    // Without any project the member is still there, as an empty object.
    EXPECT_TRUE(cache["projekte"].is_object());
}

TEST_F(VerwendungFixture, MergeTakesOnlyValidEntries)
{
    const QUuid g = QUuid::fromString(QStringLiteral("{0a1b2c3d-0000-4000-8000-00000000abcd}"));
    // This time is known already, with 30 on site and 5 in the workshop, so the merge has to
    // update it and not add a second one.
    GespeicherteZeiten->AddOrUpdate(new TVubLstKalkSave(QStringLiteral("x"), g, QString(), 30, 5));
    // Taken are the key 4294967295 given as text, article 8 and the two times with a valid GUID.
    // Refused are -1, 4294967296 as one more than 32 bits hold, the price given as text, the
    // invalid GUID and the elements that are no entries.
    MergeVerwendungEintraege(Json(R"([
        {"art": "artikel", "schluessel": -1, "wert": 1},
        {"art": "artikel", "schluessel": 4294967296, "wert": 2},
        {"art": "artikel", "schluessel": "4294967295", "wert": 3},
        {"art": "artikel", "schluessel": 7, "wert": "4"},
        {"art": "artikel", "schluessel": 8, "wert": 5},
        {"art": "zeit", "schluessel": "kein guid", "wert": 9},
        {"art": "zeit", "schluessel": "{0A1B2C3D-0000-4000-8000-00000000ABCD}", "wert2": 12},
        {"art": "zeit", "schluessel": "{11111111-0000-4000-8000-000000000001}", "wert": 7},
        [1], "x", {"art": 3}
    ])"));
    ASSERT_EQ(GespeichertePreise->Count(), 2);
    EXPECT_DOUBLE_EQ(GespeichertePreise->Find(4294967295u)->Preis, 3);
    EXPECT_DOUBLE_EQ(GespeichertePreise->Find(8)->Preis, 5);
    ASSERT_EQ(GespeicherteZeiten->Count(), 2);
    // The entry brought just "wert2", so the workshop time changes from 5 to 12 while the site
    // time keeps its 30.
    EXPECT_DOUBLE_EQ(GespeicherteZeiten->Find(g)->Baustellenzeit, 30);
    EXPECT_DOUBLE_EQ(GespeicherteZeiten->Find(g)->Werkstattzeit, 12);
}

TEST_F(VerwendungFixture, DamagedCacheLoadsTheBakAndGoesToDefekt)
{
    const QByteArray gut = R"({"eintraege": [{"art": "artikel", "schluessel": "5", "wert": 2.5}],
                               "projekte": {"abc": {"name": "Musterhaus", "nummer": ""}}})";
    // The main file is cut off in the middle, while its backup is complete.
    Schreibe(VerwendungCacheDatei(), "{\"eintraege\": [");
    Schreibe(VerwendungCacheDatei() + ".bak", gut);
    LoadVerwendungCache();
    ASSERT_NE(GespeichertePreise->Find(5), nullptr);
    EXPECT_EQ(GetVerwendungProjektName(QStringLiteral("abc")), QStringLiteral("Musterhaus"));
    // The damaged bytes are kept unchanged under the other name, and the prices and project names
    // come from the backup.
    EXPECT_EQ(testsupport::ReadFileBytes(VerwendungCacheDatei() + ".defekt"), QByteArray("{\"eintraege\": ["));
    // The next save keeps the good file as ".bak".
    SaveVerwendungCache();
    EXPECT_EQ(testsupport::ReadFileBytes(VerwendungCacheDatei() + ".bak"), gut);
}

TEST_F(VerwendungFixture, BothCachesUnreadableReadTheOldFile)
{
    // An empty array is valid JSON but no cache, and the backup is no JSON at all, so both stages
    // fail for different reasons.
    Schreibe(VerwendungCacheDatei(), "[]");
    Schreibe(VerwendungCacheDatei() + ".bak", "nicht json");
    {
        // The block closes the file at its end, so the bytes are written out before the load below
        // reads them. The prices come first and the times second, the empty list included.
        TVubSaveArtikelList preise;
        preise.Add(new TVubArtikelSave(77, 1.25));
        TVubSaveLstKalkList zeiten;
        QFile f(VerwendungOrdner() + "/savekalk.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        TQivWriteReader w(&f, false);
        w.WriteObject(&preise);
        w.WriteObject(&zeiten);
    }
    VubTypesInitialization();
    LoadVerwendungCache();
    EXPECT_TRUE(QFile::exists(VerwendungCacheDatei() + ".defekt"));
    ASSERT_NE(GespeichertePreise->Find(77), nullptr);
    EXPECT_DOUBLE_EQ(GespeichertePreise->Find(77)->Preis, 1.25);
}

// A second program killed at any moment between recording and sending
// leaves a queue that parses and holds every record it reported as queued.
TEST_F(VerwendungFixture, AKilledProgramLeavesAReadableCompleteQueue)
{
    for (int runde = 0; runde < 12; ++runde) {
        // Each round starts without a queue, and the parent records nothing itself, so the keys in
        // the file start at 1.
        QFile::remove(VerwendungQueueDatei());
        int rohr[2];
        ASSERT_EQ(::pipe(rohr), 0);
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            ::close(rohr[0]);
            // The child has no end of its own; it records until it is killed.
            for (quint32 i = 1;; ++i) {
                AddArtikelVerwendung(i, 1, QString(), QStringLiteral("Haken"), QString());
                SichereVerwendungQueue();
                // The number is sent after the save has returned, so what arrives in the pipe is a
                // promise that this record is in the file. _exit leaves without running the test
                // framework's cleanup in the child.
                if (::write(rohr[1], &i, sizeof i) != sizeof i)
                    ::_exit(1);
            }
        }
        ::close(rohr[1]);
        ::usleep(useconds_t(2000 + runde * 3000));
        ::kill(kind, SIGKILL);
        // The signal alone does not mean the child is gone. Waiting for it ensures that nobody is
        // still writing when the queue is read.
        int status = 0;
        ::waitpid(kind, &status, 0);
        quint32 bestaetigt = 0, n = 0;
        // The parent has closed its writing end and the child is dead, so reading ends after the
        // last number instead of blocking.
        while (::read(rohr[0], &n, sizeof n) == sizeof n)
            bestaetigt = n;
        ::close(rohr[0]);
        const TVerwendungJson q = Queue();
        // There may be one record more than confirmed, if the kill came between the save and the
        // message, but not fewer.
        ASSERT_GE(q.size(), std::size_t(bestaetigt)) << runde;
        for (quint32 i = 0; i < bestaetigt; ++i)
            ASSERT_EQ(q[i]["schluessel"], std::to_string(i + 1));
        // A file set aside would mean that the child had found its own queue unreadable.
        EXPECT_FALSE(QFile::exists(VerwendungQueueDatei() + ".defekt"));
    }
}
