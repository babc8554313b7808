// Gross prices from a wholesaler's online system, against a fake system.
#include "GaebTestSupport.h"

#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "trade/OnlineApi.h"
#include "trade/vubStammTypes.h"

#include <QDir>

namespace {

// Records what it was sent and answers the prices it was given.
class TFakeGrosshandel : public WholesalerApi {
public:
    int Start(int a, int b, int c, int d) override
    {
        start = {a, b, c, d};
        return 0;
    }
    int Anmeldung(const QByteArray& s, QString& meldung) override
    {
        satz = s;
        meldung = QStringLiteral("Willkommen");
        return anmeldung;
    }
    int Abmeldung(QString&) override { return 0; }
    // preise[i] answers artNr[i]. An entry that is null, or missing because preise is shorter,
    // leaves the field as it came in: 23 blanks and a NUL. So a test that sets no prices gets
    // blanks for all articles.
    int Bruttopreise(const std::vector<QByteArray>& artNr, std::vector<QByteArray>& preisFeld, QString& meldung) override
    {
        gesendet.clear();
        for (const QByteArray& a : artNr)
            gesendet << QString::fromLocal8Bit(a);
        for (size_t i = 0; i < preisFeld.size() && i < preise.size(); ++i) {
            EXPECT_EQ(preisFeld[i], QByteArray(23, ' ') + '\0');
            if (preise[i])
                preisFeld[i] = QByteArray(preise[i]) + '\0';
        }
        // Longer than allowed on purpose: sende() expects Meldung() to hold 255 of these 300
        // characters.
        meldung = QString(300, u'm');
        return 0;
    }
    std::vector<int> start;
    int anmeldung = 0;
    QByteArray satz;
    QStringList gesendet;
    std::vector<const char*> preise;
};

class OnlineApi : public GaebProjektFixture {
protected:
    void SetUp() override
    {
        GaebProjektFixture::SetUp();
        lieferant.Server = QStringLiteral("srv");
        // The setting is global. It is cleared before and after each test, because ExchangeFile
        // turns it on and leaves it so.
        UserSettings.poHaendlerArtikelnummer = false;
    }
    void TearDown() override
    {
        UserSettings.poHaendlerArtikelnummer = false;
        GaebProjektFixture::TearDown();
    }
    void tauschdatei(const QByteArray& text)
    {
        QDir().mkpath(UserDataFolder());
        lieferant.ArtNrDatei = QStringLiteral("tausch.txt");
        QFile f(UserDataFolder() + QStringLiteral("/tausch.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    int sende()
    {
        // A new TOnlineApi for each call, so every request has its own login and a test can call
        // sende() twice.
        TOnlineApi api(fake);
        EXPECT_EQ(api.AnmeldenOnlineApi(lieferant), 0);
        const int r = api.SendeBruttopreisAnfrage(liste);
        EXPECT_EQ(api.Meldung().size(), 255);
        return r;
    }
    TFakeGrosshandel fake;
    TVubSLieferant lieferant;
};

} // namespace

TEST(OnlineApiDefault, NotAvailableStopsAtTheLogin)
{
    // The base class by itself answers like a machine without the online system: the login fails
    // with -1, and request and logout then report -1 as well.
    WholesalerApi keine;
    TOnlineApi api(keine);
    TVubSLieferant l;
    EXPECT_EQ(api.AnmeldenOnlineApi(l), -1);
    EXPECT_FALSE(api.Gestartet());
    EXPECT_EQ(api.SendeBruttopreisAnfrage({}), -1);
    EXPECT_EQ(api.AbmeldenOnlineApi(), -1);
}

TEST(OnlineApiDefault, LoginRecordByteForByte)
{
    TVubSLieferant l;
    // Fields are cut to leave room for a NUL: 50 letters become 40 in a field of 41, and
    // M123456789 becomes M1234567 in one of 9. The sizes add up to 41 + 41 + 11 + 9 + 9 + 3 * 21 =
    // 174.
    l.Server = QString(50, u's');
    l.Proxy = QStringLiteral("proxy:8080");
    l.Mandant = QStringLiteral("M123456789");
    l.Betrieb = QStringLiteral("B1");
    l.Kundennummer = QStringLiteral("K-4711");
    l.Benutzer = QStringLiteral("dach");
    l.Kennwort = QStringLiteral("geheim");
    const QByteArray s = OnlineAnmeldeSatz(l);
    ASSERT_EQ(s.size(), 174);
    const struct {
        int offset;
        int groesse;
        QByteArray inhalt;
    } felder[] = {{0, 41, QByteArray(40, 's')}, {41, 41, "proxy:8080"}, {82, 11, "deg"},   {93, 9, "M1234567"},
                  {102, 9, "B1"},               {111, 21, "K-4711"},     {132, 21, "dach"}, {153, 21, "geheim"}};
    int ende = 0;
    for (const auto& f : felder) {
        EXPECT_EQ(f.offset, ende) << "fields follow one another";
        EXPECT_EQ(s.mid(f.offset, f.groesse), f.inhalt + QByteArray(f.groesse - f.inhalt.size(), '\0')) << f.offset;
        ende = f.offset + f.groesse;
    }
    EXPECT_EQ(ende, 174);
}

TEST_F(OnlineApi, PreparedNumbersAreOnlySent)
{
    artikel(QStringLiteral("A???"));
    artikel(QStringLiteral("B?"));
    artikel(QString());
    EXPECT_EQ(sende(), 0);
    EXPECT_EQ(fake.start, (std::vector<int>{3, 0, 0, -1}));
    // The length is given because the literal contains a NUL, at which QByteArray would otherwise
    // stop.
    EXPECT_EQ(fake.satz.left(4), QByteArray("srv\0", 4));
    EXPECT_EQ(fake.gesendet, (QStringList{"A300", "B1", "ohne"}));
    EXPECT_EQ(liste[0]->Artikelnummer, QStringLiteral("A???")) << "the article keeps its number";
    EXPECT_EQ(liste[2]->Artikelnummer, QString());
}

TEST_F(OnlineApi, ExchangeFile)
{
    // AB-1 finds ab-1, so case does not matter, and W-1 is sent. The XYZ row is not used for c-3,
    // and the row with D-4 has two semicolons, one too few; both numbers go out in upper case. CR
    // LF and LF both end a row.
    tauschdatei("KBA;W-1;ab-1;x\r\nXYZ;W-2;C-3;x\nKBA;W-3;D-4\nKVE;W-5;;x\n");
    artikel(QStringLiteral("AB-1"));
    artikel(QStringLiteral("c-3"));
    artikel(QStringLiteral("d-4"));
    EXPECT_EQ(sende(), 0);
    EXPECT_EQ(fake.gesendet, (QStringList{"W-1", "C-3", "D-4"})) << "no match sends upper case";
    EXPECT_EQ(liste[0]->Artikelnummer, QStringLiteral("AB-1"));

    UserSettings.poHaendlerArtikelnummer = true;
    sende();
    EXPECT_EQ(liste[0]->Artikelnummer, QStringLiteral("W-1")) << "the option takes the wholesaler's number";

    EXPECT_EQ(TExChangeList::AusText("KBA;W-1;ab-1;x\nKBA;W-9;zz;\n").Lookup(QStringLiteral("ab-1")), QStringLiteral("W-1"));
    EXPECT_EQ(TExChangeList::AusText("KBA;W-1;ab-1\n").Count(), 0u) << "two semicolons do not count";
}

TEST_F(OnlineApi, PriceTexts)
{
    // -7 is a price none of the answers gives, so an untouched price can be told from one set to
    // 0.
    for (int i = 0; i < 4; ++i)
        artikel(QStringLiteral("N-%1").arg(i))->Preis = -7;
    fake.preise = {"12,50", "12.50", "", nullptr};
    sende();
    EXPECT_DOUBLE_EQ(liste[0]->Preis, 12.5);
    EXPECT_DOUBLE_EQ(liste[1]->Preis, -7) << "a point leaves the price";
    EXPECT_DOUBLE_EQ(liste[2]->Preis, 0) << "an empty text is 0";
    EXPECT_DOUBLE_EQ(liste[3]->Preis, -7) << "blanks leave the price";
}

TEST(OnlineApiDefault, ExchangeFileOnlyFromTheUserFolder)
{
    TVubSLieferant l;
    // Only the last part of the name counts, so the folders in front of it have no effect. An
    // empty name gives an empty path, not the folder itself.
    l.ArtNrDatei = QStringLiteral("../../etc/tausch.txt");
    EXPECT_EQ(OnlineArtNrDateiPfad(l), UserDataFolder() + QStringLiteral("/tausch.txt"));
    l.ArtNrDatei.clear();
    EXPECT_EQ(OnlineArtNrDateiPfad(l), QString());
}
