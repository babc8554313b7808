// The file exchange with a wholesaler program, which a thread of the test
// plays: it waits for the request in the folder and answers beside it.
#include "GaebTestSupport.h"

#include "trade/Angebotshilfen.h"
#include "trade/PreisanfrageAustausch.h"
#include "trade/vubStammTypes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives each test a supplier whose exchange folder is the test's own folder, and a thread that can
// play the other side. The thread shares ordner and gesehen with the test, so it has to be joined
// before either is torn down or gesehen is read.
class Austausch : public GaebProjektFixture {
protected:
    void SetUp() override
    {
        GaebProjektFixture::SetUp();
        lieferant.Kundennummer = QStringLiteral("K-1");
        lieferant.Austauschverzeichnis = ordner.path();
        // In seconds.
        lieferant.Timeout = 5;
    }
    void TearDown() override
    {
        // Tests that end early may leave the thread running. Destroying a joinable std::thread
        // ends the process, and the thread still uses members of this fixture.
        if (grosshandel.joinable())
            grosshandel.join();
        GaebProjektFixture::TearDown();
    }

    // The wholesaler program: takes the first request that appears in the
    // folder and lays its answer beside it; the request it saw is kept.
    void grosshandelLegt(std::function<void(const QString& antwort)> legen, const QString& in = QString())
    {
        const QString verzeichnis = in.isEmpty() ? ordner.path() : in;
        // Assigning to a thread that is still joinable would end the process, so a test that
        // answers twice must join in between. The folder and the function are captured by value
        // because this call returns before the thread is done.
        grosshandel = std::thread([this, legen, verzeichnis] {
            QElapsedTimer uhr;
            uhr.start();
            // Without a request the thread gives up after five seconds, so join comes back even
            // when the exchange stops before writing.
            while (uhr.elapsed() < 5000) {
                const QStringList anfragen = QDir(verzeichnis).entryList({QStringLiteral("*.PAF")}, QDir::Files);
                if (!anfragen.isEmpty()) {
                    const QString pfad = QDir(verzeichnis).filePath(anfragen.first());
                    gesehen = testsupport::ReadFileBytes(pfad);
                    QString ziel = pfad;
                    // Cuts off .PAF: for _Nox00000.PAF the answer becomes _Nox00000.APF.
                    ziel.chop(4);
                    legen(ziel + QStringLiteral(".APF"));
                    return;
                }
                QThread::msleep(10);
            }
        });
    }
    void grosshandelAntwortet(const QByteArray& antwort, const QString& in = QString())
    {
        grosshandelLegt(
            [antwort](const QString& ziel) {
                // Written under another name and then renamed, so the waiting side finds either no
                // answer or a whole one, not a half-written file.
                testsupport::WriteFileBytes(ziel + QStringLiteral(".tmp-antwort"), antwort);
                QFile::rename(ziel + QStringLiteral(".tmp-antwort"), ziel);
            },
            in);
    }
    // The exchange files; the folder holds the test log too.
    QStringList dateien() const
    {
        return QDir(ordner.path()).entryList({QStringLiteral("_Nox*")}, QDir::Files, QDir::Name);
    }

    TVubSLieferant lieferant;
    std::thread grosshandel;
    QByteArray gesehen;
};

// The version line and two head lines that every accepted answer starts with; the positions follow
// from the fourth line on.
const QByteArray kKopf = "1;\r\nH;Firma;\r\nH;x;\r\n";

} // namespace

TEST_F(Austausch, TheRequestHasItsLines)
{
    // Quantities are rounded up to whole numbers, 12.5 to 13 and 1234.5678 to 1235, but keep three
    // decimals in the text. The price base is written whole: 2.5 comes out as 2. The unit m² is
    // expected as UTF-8.
    artikel(QStringLiteral("A-1"), QStringLiteral("Eins"), 12.5, QStringLiteral("m²"), 100);
    artikel(QStringLiteral("B-2"), QStringLiteral("Zwei"), 1234.5678, QStringLiteral("Stk"), 2.5);
    EXPECT_EQ(AustauschAnfrage(liste, QStringLiteral("K-1"), QStringLiteral("Kita"), QStringLiteral("17")),
              // The material list's quantities, whole.
              QByteArray("1;\r\nH;K-1;\r\nH;Kita;17\r\nP;A-1;13,000;m\xC2\xB2;100;;\r\nP;B-2;1235,000;Stk;2;;\r\n"));
}

TEST_F(Austausch, TheBaseNameAvoidsEveryLeftOverFile)
{
    // An empty folder name stands for the standard exchange folder.
    EXPECT_TRUE(FreieAustauschDateien(QString()).Basis.startsWith(StandardAustauschverzeichnis()));
    const QString basis = ordner.file(QStringLiteral("_Nox00000"));
    EXPECT_EQ(FreieAustauschDateien(ordner.path()).Basis, basis);
    // Each ending is tried alone, since the file is removed again at the end of the round; any one
    // of them is enough to move the name on to 00001.
    for (const char* endung : {".PAF", ".APF", ".PA", ".tmp"}) {
        testsupport::WriteFileBytes(basis + QLatin1String(endung), "alt");
        EXPECT_EQ(FreieAustauschDateien(ordner.path()).Basis, ordner.file(QStringLiteral("_Nox00001"))) << endung;
        QFile::remove(basis + QLatin1String(endung));
    }
}

TEST_F(Austausch, AnswerPricesReadWithDecimalComma)
{
    artikel(QStringLiteral("A-1"));
    artikel(QStringLiteral("b-2"));
    artikel(QStringLiteral("C-3"));
    artikel(QStringLiteral("D-4"));
    artikel(QStringLiteral("E-5"));
    testsupport::MessageRecorder boxen;
    // The dot is a thousands separator, so 12.50 reads as 1250. Blanks around a number are
    // ignored, and what follows the price field does not matter.
    const QByteArray antwort = kKopf + "P;A-1;1;Stk;1;1.234,50 EUR;mehr\r\n"
                                       "P; B-2 ;1;Stk;1;12,5\r\n"
                                       "P;C-3;1;Stk;1;12.50\r\n"
                                       "P;D-4;1;Stk;1;abc EUR\r\n"
                                       "P;E-5;1;Stk;1;abc\r\n";
    // Unreadable prices count as well: all five positions are set, the last two to 0.
    EXPECT_EQ(SetzeAustauschAntwort(liste, antwort), 5);
    EXPECT_DOUBLE_EQ(liste[0]->Preis, 1234.5);
    EXPECT_DOUBLE_EQ(liste[1]->Preis, 12.5) << "numbers compared without case";
    EXPECT_DOUBLE_EQ(liste[2]->Preis, 1250);
    EXPECT_EQ(liste[3]->Preis, 0);
    EXPECT_EQ(liste[4]->Preis, 0);
    ASSERT_EQ(boxen.messages.size(), 1) << "only the field with a blank is reported";
    EXPECT_EQ(boxen.messages[0], QStringLiteral("Aus der Übergabe abc EUR kann der Preis nicht extrahiert werden?!?"));
    // Windows-1252 from an older program.
    EXPECT_EQ(SetzeAustauschAntwort(liste, kKopf + "P;A-1;1;m\xB2;1;3,5\r\n"), 1);
    EXPECT_DOUBLE_EQ(liste[0]->Preis, 3.5);
}

TEST_F(Austausch, ARefusedAnswerSetsNoPrice)
{
    // Every article starts at -7, so a price that was set by mistake would show.
    dreiArtikel(QStringLiteral("C-3"));
    struct Fall {
        QByteArray bytes;
        const char* meldung;
    };
    // In the last case the line for A-1 is valid and stands before the unknown article, yet its
    // price must stay at -7: the whole answer is checked before the first price is set.
    const Fall faelle[] = {
        {"2;\r\nH\r\nH\r\nP;A-1;1;m;1;5\r\n", "Ergebnisdatei nicht in erwarteter Version (2;)"},
        {QByteArray(), "Ergebnisdatei nicht in erwarteter Version ()"},
        {kKopf + "P;A-1;1;m;1;5\r\nP;X-9;1;m;1;5\r\n", "Artikel X-9 nicht in Artikelliste gefunden"},
    };
    for (const Fall& f : faelle) {
        ErwarteMeldung([&] { SetzeAustauschAntwort(liste, f.bytes); }, f.meldung);
        EXPECT_EQ(liste[0]->Preis, -7);
    }
    // One line feed more than the permitted number of positions is refused, even though the lines
    // are empty.
    EXPECT_THROW(SetzeAustauschAntwort(liste, kKopf + QByteArray(kMaxAngebotPositionen + 1, '\n')), Exception);
}

TEST_F(Austausch, AWholeExchangeTakesThePricesAndCleansUp)
{
    artikel(QStringLiteral("A-1"), QStringLiteral("Eins"), 3);
    artikel(QStringLiteral("B-2"), QStringLiteral("Zwei"), 4);
    // The article number comes back in lower case and one price carries a currency; both must
    // still be taken.
    grosshandelAntwortet(kKopf + "P;a-1;3;Stk;1;7,25\r\nP;B-2;4;Stk;1;1.000,00 EUR\r\n");
    QStringList log;
    QStringList sperren;
    // The callback gets true when the exchange starts and false when it ends, recorded here as aus
    // and ein.
    const int gesetzt = TauschePreisanfrage(liste, lieferant, QStringLiteral("Kita"), QStringLiteral("17"), log,
                                            [&](bool an) { sperren << (an ? QStringLiteral("aus") : QStringLiteral("ein")); });
    EXPECT_EQ(gesetzt, 2);
    // The thread writes gesehen, so it is read only after the join.
    grosshandel.join();
    EXPECT_TRUE(gesehen.startsWith("1;\r\nH;K-1;\r\nH;Kita;17\r\nP;A-1;3,000;Stk;1;;\r\n"));
    EXPECT_DOUBLE_EQ(liste[0]->Preis, 7.25);
    EXPECT_DOUBLE_EQ(liste[1]->Preis, 1000);
    EXPECT_EQ(log, QStringList({"Erstellen der Preisanfrage ...", "Preisanfrage erstellt, warten auf Antwort ...",
                                "Ergebnis wird ausgewertet ...", "Fertig"}));
    EXPECT_EQ(sperren, QStringList({"aus", "ein"}));
    // After success both the request and the answer are gone.
    EXPECT_TRUE(dateien().isEmpty()) << dateien().join(' ').toStdString();
}

TEST_F(Austausch, AWrongVersionEndsWithTheErrorAndKeepsBothFiles)
{
    artikel(QStringLiteral("A-1"));
    grosshandelAntwortet("2;\r\n");
    QStringList log;
    EXPECT_THROW(TauschePreisanfrage(liste, lieferant, {}, {}, log), Exception);
    grosshandel.join();
    // A refused answer leaves the pair in place.
    EXPECT_EQ(dateien(), QStringList({"_Nox00000.APF", "_Nox00000.PAF"}));
    // The next request must not take the old answer for its own.
    EXPECT_EQ(FreieAustauschDateien(ordner.path()).Basis, ordner.file(QStringLiteral("_Nox00001")));
}

TEST_F(Austausch, NoAnswerEndsAfterTheTimeOut)
{
    artikel(QStringLiteral("A-1"));
    struct Fall {
        int timeout;
        int boxen;
        const char* letzteZeile;
    };
    // With 0 the exchange still waits once and then tries to read the answer, which fails with a
    // message box. With -1 it does not wait at all: no file is opened, no box appears, and the log
    // ends with the abort line.
    for (const Fall& f : {Fall{0, 1, "Ergebnis wird ausgewertet ..."},
                          Fall{-1, 0, "Keine Antwort innerhalb -1 Sekunden!, Abbruch"}}) {
        lieferant.Timeout = f.timeout;
        testsupport::MessageRecorder boxen;
        QStringList log;
        QElapsedTimer uhr;
        uhr.start();
        // -1 tells a missing answer from an answer that set 0 prices.
        EXPECT_EQ(TauschePreisanfrage(liste, lieferant, {}, {}, log), -1) << "no answer, no prices";
        EXPECT_LT(uhr.elapsed(), 1000);
        if (f.timeout == 0) {
            EXPECT_GE(uhr.elapsed(), 100) << "one wait";
        }
        EXPECT_EQ(log.last(), QString::fromUtf8(f.letzteZeile));
        ASSERT_EQ(boxen.messages.size(), f.boxen);
        if (f.boxen) {
            EXPECT_TRUE(boxen.messages[0].startsWith(
                QStringLiteral("Beim Zugriff auf die Antwort der Preisanfrage trat ein Fehler auf\nKlasse : EFOpenError\n")));
            // The reason in the user's language, not the system's.
            EXPECT_TRUE(boxen.messages[0].endsWith(QStringLiteral(".APF\" kann nicht gelesen werden: Datei oder "
                                                                  "Verzeichnis nicht gefunden")))
                << boxen.messages[0].toStdString();
        }
        EXPECT_TRUE(dateien().isEmpty()) << "the request is removed";
    }
}

TEST_F(Austausch, AMissingFolderRaisesBeforeAnythingIsWritten)
{
    artikel(QStringLiteral("A-1"));
    // This folder is only named here, not created.
    lieferant.Austauschverzeichnis = ordner.file(QStringLiteral("fehlt"));
    QStringList log;
    EXPECT_THROW(TauschePreisanfrage(liste, lieferant, {}, {}, log), EFCreateError);
}

// The bound is the answer's whole size: a longer answer is refused, never
// read as far as the bound, which would price what stood before the cut.
TEST_F(Austausch, AnAnswerLongerThanItsBoundIsRefusedNotCut)
{
    // Holds the changed bound for this test only; its destructor puts the previous settings back.
    const AngebotsgrenzeImSpeicher grenze;
    dreiArtikel(QStringLiteral("C-3"));
    const QByteArray ersteZeile = kKopf + "P;A-1;1;Stk;1;5,00\r\n";
    // The bound is 40 bytes: 20 for the head and 20 for the first position. The second position
    // adds 18, so the answer has 58 bytes and must be refused, although its first 40 would form a
    // complete answer by themselves.
    grenze.Setze(ersteZeile.size());
    grosshandelAntwortet(ersteZeile + "P;B-2;1;m;1;6,00\r\n");
    QStringList log;
    try {
        TauschePreisanfrage(liste, lieferant, {}, {}, log);
        ADD_FAILURE() << "the answer was read";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Die Antwort ist größer als %1 Bytes und wird nicht gelesen.")
                                   .arg(ersteZeile.size()));
    }
    // Needed before the second answer below, which starts the thread anew.
    grosshandel.join();
    EXPECT_EQ(liste[0]->Preis, -7);
    EXPECT_EQ(liste[1]->Preis, -7);
    // Exactly at the bound it is read.
    lieferant.Austauschverzeichnis = ordner.file(QStringLiteral("zwei"));
    // A folder of its own keeps whatever the first exchange left behind away from the thread,
    // which takes the first request it finds.
    ASSERT_TRUE(QDir().mkpath(lieferant.Austauschverzeichnis));
    grosshandelAntwortet(ersteZeile, lieferant.Austauschverzeichnis);
    TauschePreisanfrage(liste, lieferant, {}, {}, log);
    grosshandel.join();
    EXPECT_DOUBLE_EQ(liste[0]->Preis, 5);
}

TEST_F(Austausch, ANegativePriceIsNoPrice)
{
    dreiArtikel(QStringLiteral("C-3"));
    // Only B-2 is counted. C-3 is absent from the answer and is not reported either; the log names
    // only positions that came without a usable price.
    QStringList log;
    // As the wholesaler program wrote it: the head lines empty.
    EXPECT_EQ(SetzeAustauschAntwort(liste, "1;\r\n\r\n\r\nP;A-1;1;St;1;-2,50\r\nP;B-2;1;m;1;0,00\r\n", &log), 1);
    EXPECT_EQ(liste[0]->Preis, -7) << "the old price stays";
    EXPECT_EQ(liste[1]->Preis, 0) << "a price of zero is a price";
    EXPECT_EQ(log, QStringList{"  ohne Preis: A-1 Erster"});
}

TEST_F(Austausch, ANewSupplierExchangesInAFolderOfTheUsersOwn)
{
    // Made after SetUp has pointed XDG_DATA_HOME into the test's folder, so the default path lies
    // there and not in the real user's data.
    const TVubSLieferant neu;
    EXPECT_EQ(neu.Austauschverzeichnis, StandardAustauschverzeichnis());
    EXPECT_NE(QDir::cleanPath(neu.Austauschverzeichnis), QDir::cleanPath(QDir::tempPath()));
    EXPECT_TRUE(neu.Austauschverzeichnis.startsWith(ordner.path() + QStringLiteral("/Nox/"))) << "the per-user data folder";
    // Made on first use, for the owner only; a mode widened since is narrowed again.
    for (int runde = 0; runde < 2; ++runde) {
        artikel(QStringLiteral("A-1"));
        // The first round names the standard folder, the second leaves the name empty; both must
        // end up in the same place.
        lieferant.Austauschverzeichnis = runde == 0 ? neu.Austauschverzeichnis : QString();
        lieferant.Timeout = 0;
        testsupport::MessageRecorder boxen;
        QStringList log;
        TauschePreisanfrage(liste, lieferant, {}, {}, log);
        const QFileInfo info(StandardAustauschverzeichnis());
        ASSERT_TRUE(info.isDir());
        // Qt reports the rights of the current user in the User bits as well. They are masked out,
        // so what remains must be exactly the owner's three rights, with none for group or others.
        EXPECT_EQ(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Opens the folder to others, so that the second round has something to narrow.
        QFile::setPermissions(StandardAustauschverzeichnis(), QFile::permissions(StandardAustauschverzeichnis())
                                                                  | QFile::WriteOther | QFile::ExeOther);
    }
}

TEST_F(Austausch, AFolderOthersMayWriteIsRefusedBeforeTheRequestIsWritten)
{
    artikel(QStringLiteral("A-1"));
    const QString geteilt = ordner.file(QStringLiteral("geteilt"));
    ASSERT_TRUE(QDir().mkpath(geteilt));
    lieferant.Austauschverzeichnis = geteilt;
    const struct {
        mode_t modus;
        const char* grund;
    } faelle[] = {
        {01777, "dürfen auch andere Benutzer schreiben"}, // as /tmp
        {0777, "dürfen auch andere Benutzer schreiben"},
        {0770, "dürfen auch andere Benutzer schreiben"},
    };
    for (const auto& f : faelle) {
        // Set by chmod because the mode given when a folder is created is reduced by the umask.
        ASSERT_EQ(::chmod(QFile::encodeName(geteilt).constData(), f.modus), 0);
        QStringList log;
        try {
            TauschePreisanfrage(liste, lieferant, {}, {}, log);
            ADD_FAILURE() << std::oct << f.modus;
        } catch (const EFCreateError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(f.grund))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Die Preisanfrage wird nicht in das Austauschverzeichnis gestellt: ")));
        }
        // The check comes before the request is written, so a refusal leaves the folder empty.
        EXPECT_TRUE(QDir(geteilt).entryList(QDir::Files).isEmpty()) << std::oct << f.modus;
    }
    // A folder of the user's that others may only read is fine.
    ASSERT_EQ(::chmod(QFile::encodeName(geteilt).constData(), 0755), 0);
    // No answer is played here, so the exchange runs into its time-out; that gives the one message
    // expected below.
    lieferant.Timeout = 0;
    testsupport::MessageRecorder boxen;
    QStringList log;
    TauschePreisanfrage(liste, lieferant, {}, {}, log);
    EXPECT_EQ(boxen.messages.size(), 1) << "the time-out, nothing refused";
}

// What another program may plant as the answer: it is refused at once, its
// file stays where it is, the request goes, and no price is set.
TEST_F(Austausch, OnlyARegularFileOfTheUsersIsTakenAsTheAnswer)
{
    dreiArtikel(QStringLiteral("C-3"));
    const QString echt = ordner.file(QStringLiteral("echt.txt"));
    // A valid answer: if the link or the copy were accepted, A-1 would change from -7 to 5.
    testsupport::WriteFileBytes(echt, kKopf + "P;A-1;1;Stk;1;5,00\r\n");
    // Root can give a file to another user; anyone else leaves that case out.
    const QString probe = ordner.file(QStringLiteral("probe"));
    testsupport::WriteFileBytes(probe, "x");
    // Tried once on a spare file, so the case is skipped where changing the owner is not
    // permitted.
    const bool fremdMoeglich = ::chown(QFile::encodeName(probe).constData(), 65534, 65534) == 0;
    const struct {
        const char* fall;
        std::function<void(const QString&)> legen;
        const char* grund;
    } faelle[] = {
        {"named pipe", [](const QString& z) { ::mkfifo(QFile::encodeName(z).constData(), 0600); },
         "ist keine gewöhnliche Datei"},
        {"link", [echt](const QString& z) { QFile::link(echt, z); }, "ist ein Verweis"},
        {"folder", [](const QString& z) { QDir().mkpath(z); }, "ist keine gewöhnliche Datei"},
        {"file of another user",
         [echt](const QString& z) {
             QFile::copy(echt, z);
             [[maybe_unused]] const int r = ::chown(QFile::encodeName(z).constData(), 65534, 65534);
         },
         "gehört nicht Ihnen"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        if (QLatin1String(f.fall) == QLatin1String("file of another user") && !fremdMoeglich)
            continue;
        lieferant.Timeout = 5;
        grosshandelLegt(f.legen);
        // Should the pipe be opened for reading all the same, a writer comes
        // by now and then so that the test ends with a failure, not a hang.
        std::atomic_bool fertig{false};
        std::thread schreiber([&] {
            QElapsedTimer uhr;
            uhr.start();
            // Stays idle for the first 8 seconds, longer than the exchange's own time-out of 5.
            // After that it briefly opens the write end of any pipe it finds, which releases a
            // reader blocked in open. O_NONBLOCK keeps this thread from blocking itself.
            while (!fertig) {
                QThread::msleep(50);
                if (uhr.elapsed() > 8000)
                    for (const QString& n : QDir(ordner.path()).entryList({QStringLiteral("*.APF")}, QDir::System))
                        if (const int fd = ::open(QFile::encodeName(ordner.file(n)).constData(), O_WRONLY | O_NONBLOCK);
                            fd >= 0)
                            ::close(fd);
            }
        });
        QStringList log;
        try {
            TauschePreisanfrage(liste, lieferant, {}, {}, log);
            ADD_FAILURE() << "taken";
        } catch (const EFOpenError& e) {
            // The type matters as well as the text: any other exception counts as a failure below.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Die Antwort der Preisanfrage wird nicht gelesen: ")))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(f.grund))) << e.Message().toStdString();
        } catch (const Exception& e) {
            ADD_FAILURE() << e.Message().toStdString();
        }
        // Must come before the join, as the loop in schreiber ends only on this flag.
        fertig = true;
        schreiber.join();
        grosshandel.join();
        for (const TArtikelItem* a : liste)
            EXPECT_EQ(a->Preis, -7);
        // Pipes are listed only with QDir::System and folders only with AllEntries, so both are
        // needed to see what was planted. The request must be gone and the answer still there.
        EXPECT_EQ(QDir(ordner.path()).entryList({QStringLiteral("_Nox*")}, QDir::AllEntries | QDir::System),
                  QStringList{"_Nox00000.APF"});
        // The first call removes a pipe, a file or the link itself without touching its target,
        // the second an empty folder. Anything left over would move the next round on to
        // _Nox00001, and the check above expects _Nox00000.
        QFile::remove(ordner.file(QStringLiteral("_Nox00000.APF")));
        QDir().rmdir(ordner.file(QStringLiteral("_Nox00000.APF")));
    }
}
