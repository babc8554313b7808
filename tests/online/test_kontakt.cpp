// Contact details and academy access, the news at start and the version-news
// sign-up, against a loopback service host.
#include "AkademieTestSupport.h"
#include "foundation/UserIniU.h"
#include "foundation/platformShell.h"
#include "online/Kontaktdaten.h"
#include "online/Mailabfrage.h"
#include "online/Nachrichten.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Opens the settings key for reading and turns both a missing key and a missing value into an
// empty string, so a test can check for "not registered" with isEmpty.
QString Registrierter(const QString& name)
{
    TRegistry reg;
    return reg.OpenKeyReadOnly(LirboSettingsKey()) ? reg.ReadString(name).value_or(QString()) : QString();
}

// Replaces the browser and the input dialog with recorders: geoeffnet collects the opened
// addresses, gefragt the prompts. A test steers the outcome through bestaetigen and eingabe for
// the user and antwort for the server, then checks the recorded calls and the stored settings.
class KontaktTest : public ::testing::Test, public AkademieHostTest {
protected:
    QStringList geoeffnet;
    QList<QStringList> gefragt;
    bool bestaetigen = true;
    QStringList eingabe;
    // Both hooks are saved while the fixture is constructed, which is before SetUp replaces them.
    decltype(OpenUrlHook) alterOpener = OpenUrlHook;
    decltype(MehrfachEingabeHook) alteEingabe = MehrfachEingabeHook;
    QByteArray antwort = R"({"ok":true,"neu":true,"meldung":"Zugang angelegt."})";

    void SetUp() override
    {
        OpenUrlHook = [this](const QUrl& u) {
            geoeffnet << u.toString();
            return true;
        };
        MehrfachEingabeHook = [this](const QString& caption, const QStringList& prompts, QStringList& werte) {
            // One prompt becomes one flat list: caption, then the labels, then the prefilled
            // values. It must be recorded before werte is overwritten, or the prefilled values
            // would be lost.
            gefragt << (QStringList{caption} + prompts + werte);
            if (bestaetigen)
                werte = eingabe;
            return bestaetigen;
        };
        // The handler reads antwort when a request arrives, so a test can change the answer
        // between two calls without setting a new handler.
        server.handler = [this](const HttpRequest&) { return Json(200, antwort); };
    }
    void TearDown() override
    {
        // The replacement hooks capture the fixture, so they must be removed before it is
        // destroyed.
        OpenUrlHook = alterOpener;
        MehrfachEingabeHook = alteEingabe;
    }
};

TEST_F(KontaktTest, CompleteValuesAskNothingAndConfirmedValuesGoWhereTheCompanyAddressIsNot)
{
    // With address, first name and surname all present, neither the dialog nor the explanation box
    // appears, and the stored values are returned as they are.
    UserSettings.AnwenderEMail = "ich@dach.de";
    UserSettings.Vorname = "Uwe";
    UserSettings.Name = "Ziegler";
    QStringList werte;
    EXPECT_TRUE(AskKontaktdaten("Erklärung", werte));
    EXPECT_TRUE(gefragt.isEmpty());
    EXPECT_TRUE(boxen.messages.isEmpty());
    EXPECT_EQ(werte, QStringList({"ich@dach.de", "Uwe", "Ziegler"}));

    // The company address is shown and stays; the confirmed one is the user's own.
    ResetUserSettings();
    UserSettings.EMail = "buero@dach.de";
    UserSettings.Vorname = "Uwe";
    // Surrounding blanks, tabs and line breaks are trimmed: " Hans\n" becomes "Hans" and two
    // blanks become an empty surname. An empty surname does not stop the call from succeeding.
    eingabe = {" \tneu@dach.de ", " Hans\n", "  "};
    EXPECT_TRUE(AskKontaktdaten("Erklärung", werte));
    ASSERT_EQ(gefragt.size(), 1);
    EXPECT_EQ(gefragt[0], QStringList({"Deine Angaben", "E-Mail", "Vorname", "Nachname", "buero@dach.de", "Uwe", ""}));
    EXPECT_EQ(boxen.messages, QStringList({"Erklärung"}));
    EXPECT_EQ(werte, QStringList({"neu@dach.de", "Hans", ""}));
    EXPECT_EQ(UserSettings.AnwenderEMail, "neu@dach.de");
    EXPECT_EQ(UserSettings.EMail, "buero@dach.de");
    EXPECT_EQ(UserSettings.Vorname, "Uwe"); // a stored name stays

    ResetUserSettings();
    // With no company address stored, the confirmed address goes into EMail itself and
    // AnwenderEMail stays empty, the opposite of the case above.
    eingabe = {"mail@dach.de", "A", "B"};
    EXPECT_TRUE(AskKontaktdaten("Erklärung", werte));
    EXPECT_EQ(UserSettings.EMail, "mail@dach.de");
    EXPECT_TRUE(UserSettings.AnwenderEMail.isEmpty());

    ResetUserSettings();
    // Cancelling returns false and stores nothing, although eingabe still holds values.
    bestaetigen = false;
    EXPECT_FALSE(AskKontaktdaten("Erklärung", werte));
    EXPECT_TRUE(UserSettings.EMail.isEmpty());
}

TEST_F(KontaktTest, TheAccessIsSetUpOnceInLowerCaseAndARefusalStillOpensTheVideo)
{
    // Mixed case on purpose: the server receives the address as typed, while the local
    // AkademieZugang entry is stored in lower case.
    eingabe = {"Uwe.Ziegler@Dach.DE", "Uwe", "Ziegler"};
    OpenAkademieVideo("https://akademie.pelvin.de/video/1");
    EXPECT_EQ(Registrierter("AkademieZugang"), "uwe.ziegler@dach.de");
    EXPECT_EQ(geoeffnet, QStringList({"https://akademie.pelvin.de/video/1"}));
    EXPECT_EQ(boxen.messages.last(), "Zugang angelegt.");
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, "/api/ls-zugang");
    EXPECT_EQ(Body(server.requests[0]).value("email", ""), "Uwe.Ziegler@Dach.DE");
    // Set up: no second request, no prompt.
    OpenAkademieVideo("https://akademie.pelvin.de/video/2");
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(gefragt.size(), 1);
    EXPECT_EQ(geoeffnet.size(), 2);
}

TEST_F(KontaktTest, ARefusedAccessStillOpensAndACancelledPromptOpensNothing)
{
    // A refusal shows the server's message and registers no access, but the video opens all the
    // same. Since nothing is registered, the next video asks the server again.
    antwort = R"({"ok":false,"meldung":"Akademie voll."})";
    eingabe = {"a@b.de", "A", "B"};
    OpenAkademieVideo("https://akademie.pelvin.de/v");
    EXPECT_TRUE(Registrierter("AkademieZugang").isEmpty());
    EXPECT_EQ(boxen.messages.last(), "Akademie voll.");
    EXPECT_EQ(geoeffnet.size(), 1);
    // The values are stored now: the next video asks the server again, not the user.
    OpenAkademieVideo("https://akademie.pelvin.de/v");
    EXPECT_EQ(server.requests.size(), 2);
    EXPECT_EQ(gefragt.size(), 1);

    // Clearing the contact values forces a new prompt, and cancelling it ends the call before any
    // request. Both counters therefore stay at the 2 reached by the refused calls.
    ResetUserSettings();
    bestaetigen = false;
    OpenAkademieVideo("https://akademie.pelvin.de/v");
    EXPECT_EQ(geoeffnet.size(), 2);
    EXPECT_EQ(server.requests.size(), 2);
    // Server addresses open as http or https only.
    ResetUserSettings();
    // Writing the access entry directly skips the sign-up, so the address scheme alone decides
    // whether something opens.
    CurrentUserSettings().SetValue(LirboSettingsKey(), "AkademieZugang", QStringLiteral("x@y.de"));
    OpenAkademieVideo("javascript:alert(1)");
    OpenAkademieVideo("file:///etc/passwd");
    EXPECT_EQ(geoeffnet.size(), 2);
}

// --- news ------------------------------------------------------------------------------

QByteArray Sieben()
{
    // Builds [{"id":1,"titel":"T1"}, ...] up to id 7, two more than fit into one display, so a
    // second call has something left to show.
    QByteArray j = "[";
    for (int i = 1; i <= 7; ++i)
        j += (i > 1 ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) + R"(,"titel":"T)" + QByteArray::number(i) + "\"}";
    return j + "]";
}

TEST(Nachrichten, AtMostFiveUnreadItemsInFileOrderAndOnlyThoseAreStored)
{
    TempFolder tmp;
    const QString alteBasis = BaseFolder;
    // BaseFolder is global and ends in a slash. It is redirected before NachrichtenDatei() is
    // called and restored at the end, because later tests in the process use it too.
    BaseFolder = tmp.path() + QLatin1Char('/');
    QDir().mkpath(tmp.path() + QStringLiteral("/Tegmora"));
    WriteFileBytes(NachrichtenDatei(), Sieben());
    auto alterHook = NachrichtenDialogHook;
    QList<std::vector<qint32>> gezeigt;
    bool gelesen = true;
    // Stands in for the dialog: it notes the offered ids and returns gelesen, which decides
    // whether these items are stored as read.
    NachrichtenDialogHook = [&](const TNachrichten& n) {
        std::vector<qint32> ids;
        for (const TNachricht& x : n)
            ids.push_back(x.id);
        gezeigt << ids;
        return gelesen;
    };
    {
        TUserIniFile f;
        f.WriteString("Nachrichten", "Gelesen", "");
        f.UpdateFile();
    }
    // Seven unread items are shown as 1 to 5, then 6 and 7. A third call finds nothing unread and
    // does not open the dialog at all, so the count stays at 2.
    ShowNachrichten();
    ShowNachrichten();
    ASSERT_EQ(gezeigt.size(), 2);
    EXPECT_EQ(gezeigt[0], std::vector<qint32>({1, 2, 3, 4, 5}));
    EXPECT_EQ(gezeigt[1], std::vector<qint32>({6, 7}));
    EXPECT_EQ(TUserIniFile().ReadString("Nachrichten", "Gelesen", ""), "1,2,3,4,5,6,7");
    ShowNachrichten();
    EXPECT_EQ(gezeigt.size(), 2);
    // "Später erinnern" stores nothing; a broken file shows nothing.
    {
        TUserIniFile f;
        f.WriteString("Nachrichten", "Gelesen", " 5 , 7");
        f.UpdateFile();
    }
    gelesen = false;
    ShowNachrichten();
    EXPECT_EQ(gezeigt.last(), std::vector<qint32>({1, 2, 3, 4, 6}));
    // The blank before the comma is still there, which shows that the list was not rewritten:
    // appending would have normalised it to "5,7". The leading blank is lost in the ini round
    // trip.
    EXPECT_EQ(TUserIniFile().ReadString("Nachrichten", "Gelesen", ""), "5 , 7");
    WriteFileBytes(NachrichtenDatei(), "[{\"id\":");
    ShowNachrichten();
    // Leading blanks are valid JSON and the items behind them are intact, so the size limit alone
    // makes this file show nothing.
    WriteFileBytes(NachrichtenDatei(), QByteArray(kMaxNachrichtenBytes + 1, ' ') + Sieben());
    ShowNachrichten();
    EXPECT_EQ(gezeigt.size(), 3);
    NachrichtenDialogHook = alterHook;
    BaseFolder = alteBasis;
    TUserIniFile f;
    f.EraseSection("Nachrichten");
    f.UpdateFile();
}

TEST(Nachrichten, ReadListExpiryAndItemsWithoutTextOrPositiveId)
{
    // Ids are compared as whole entries with blanks trimmed. "15,70" contains the digit 7 but not
    // the id 7.
    EXPECT_TRUE(IstGelesen(" 5 , 7", 7));
    EXPECT_TRUE(IstGelesen(" 5 , 7", 5));
    EXPECT_FALSE(IstGelesen("15,70", 7));
    EXPECT_FALSE(IstGelesen("", 7));
    // Appending also cleans the old list: the blanks go, the known 7 is not repeated, and the
    // doubled 8 is added once.
    EXPECT_EQ(GelesenAnhaengen(" 5 , 7", {{7}, {8}, {8}}), "5,7,8");
    EXPECT_EQ(GelesenAnhaengen("", {{3}}), "3");

    const QDate heute(2026, 12, 27);
    // An item is still valid on its last day and expires the day after. A date that cannot be read
    // does not expire. For longer text the leading date decides, so "2020-01-01T10:00" is expired.
    const struct {
        const char* bis;
        bool abgelaufen;
    } cases[] = {{"2026-12-27", false}, {"2026-12-26", true}, {"2026-13-01", false}, {"2026-02-30", false},
                 {"2026-12-2", false}, {"abcd-12-01", false}, {"2020-01-01T10:00", true}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Abgelaufen(c.bis, heute), c.abgelaufen) << c.bis;

    // Ids 0 and -3 are not positive, "4" is a string, 5 has neither title nor text, 7 has expired,
    // the bare 3 is no object and 9 is already read. 6 remains with text alone on its last day,
    // and 8 because month 13 is not a readable date.
    const TNachrichten n = WaehleNachrichten(R"([
        {"id":0,"titel":"null"},{"id":-3,"titel":"negativ"},{"id":"4","titel":"Text"},
        {"id":5,"link":"https://x.de"},{"id":6,"text":"nur Text","bis":"2026-12-27"},
        {"id":7,"titel":"alt","bis":"2026-12-26"},{"id":8,"titel":"Monat 13","bis":"2026-13-01"},3,
        {"id":9,"titel":"gelesen"}])",
                                             "9", heute);
    std::vector<qint32> ids;
    for (const TNachricht& x : n)
        ids.push_back(x.id);
    EXPECT_EQ(ids, std::vector<qint32>({6, 8}));
    // The top level must be an array; a single object yields nothing, even though it would be a
    // valid item.
    EXPECT_TRUE(WaehleNachrichten(R"({"id":1,"titel":"x"})", "", heute).empty());
}

// --- mail sign-up -----------------------------------------------------------------------

TEST(Mailabfrage, PlausibleAddresses)
{
    // Accepted are addresses with exactly one @, something before it, no blanks, and a dot in the
    // domain that is neither its first nor its last character. This is a plausibility check and
    // does not prove that the mailbox exists.
    const struct {
        const char* adresse;
        bool ok;
    } cases[] = {{"a@b.de", true},  {"a b@c.de", false}, {"@b.de", false},  {"a@bde", false}, {"a@b.de.", false},
                 {"a@.de", false},  {"a@b@c.de", false}, {"a.b@c.d", true}, {"", false},      {"a@b.c.de", true}};
    for (const auto& c : cases)
        EXPECT_EQ(MailadressePlausibel(c.adresse), c.ok) << c.adresse;
}

class MailabfrageTest : public ::testing::Test, public AkademieHostTest {};

TEST_F(MailabfrageTest, TheStartOfferNeedsNoStateNoDashArgumentAndNoSwitchOff)
{
    // The first entry is the program name. A project file behind it does not prevent the offer,
    // whereas an argument beginning with a dash does.
    const QStringList ohne{"Hubrin", "projekt.zxml"};
    EXPECT_TRUE(MailabfrageStartErlaubt(ohne));
    EXPECT_FALSE(MailabfrageStartErlaubt({"Hubrin", "--x"}));
    qputenv("LIRBO_MAILABFRAGE", "AUS");
    EXPECT_FALSE(MailabfrageStartErlaubt(ohne));
    qputenv("LIRBO_MAILABFRAGE", "an");
    EXPECT_TRUE(MailabfrageStartErlaubt(ohne));
    // The environment belongs to the whole process, so the variable is removed again; this also
    // ensures that the last check fails because of the stored state.
    qunsetenv("LIRBO_MAILABFRAGE");
    SetMailabfrageStand("abgelehnt");
    EXPECT_FALSE(MailabfrageStartErlaubt(ohne));
}

TEST_F(MailabfrageTest, SigningUpStoresTheLowerCaseAddressAndAFailureOnlyAFirstOpen)
{
    QByteArray antwort = R"({"ok":false,"meldung":""})";
    // Captures antwort by reference, so assigning a new text below changes the next answer.
    server.handler = [&](const HttpRequest&) { return Json(200, antwort); };
    QString meldung;
    // Address and names are checked before any request is sent. A first name made of blanks counts
    // as missing.
    EXPECT_EQ(MailabfrageEintragen("a b@c.de", "A", "B", "hilfe", meldung), TAnmeldeErgebnis::AdresseUngueltig);
    EXPECT_EQ(MailabfrageEintragen("a@c.de", " ", "B", "hilfe", meldung), TAnmeldeErgebnis::NameFehlt);
    EXPECT_EQ(meldung, "Bitte trag Deinen Vornamen und Deinen Nachnamen ein.");
    EXPECT_TRUE(server.requests.isEmpty());
    // The server refuses without giving a message, so the text is built from the HTTP status
    // instead.
    EXPECT_EQ(MailabfrageEintragen("a@c.de", "A", "B", "hilfe", meldung), TAnmeldeErgebnis::Fehlgeschlagen);
    EXPECT_EQ(meldung, "Der Server hat die Anfrage abgelehnt (HTTP 200).");
    EXPECT_EQ(MailabfrageStand(), "offen");
    // A failed attempt moves a fresh state to "offen" but must not overwrite an earlier
    // "abgelehnt".
    SetMailabfrageStand("abgelehnt");
    MailabfrageEintragen("a@c.de", "A", "B", "hilfe", meldung);
    EXPECT_EQ(MailabfrageStand(), "abgelehnt");

    antwort = R"({"ok":true})";
    // The address is trimmed for both places, but the state stores it in lower case while
    // UserSettings.EMail keeps the typed spelling.
    EXPECT_EQ(MailabfrageEintragen(" Uwe@Dach.DE ", "Uwe", "Ziegler", "erststart", meldung), TAnmeldeErgebnis::Angemeldet);
    EXPECT_EQ(MailabfrageStand(), "angefragt:uwe@dach.de");
    EXPECT_EQ(meldung, "Fast geschafft: Wir haben Dir eine Mail geschickt. Bitte bestätige darin Deine Adresse.");
    EXPECT_EQ(UserSettings.EMail, "Uwe@Dach.DE");
    EXPECT_EQ(Body(server.requests.last()).value("quelle", ""), "erststart");
    EXPECT_EQ(MailabfrageMenueText(), "Infos zu neuen Versionen abbestellen …");

    // If the server refuses to sign the user off, the local state stays signed up, so the attempt
    // can be repeated. After success the state is "abgelehnt", which also prevents the offer at
    // start.
    antwort = R"({"ok":false})";
    EXPECT_FALSE(MailabfrageAbmelden(meldung));
    EXPECT_TRUE(MailabfrageAngemeldet());
    antwort = R"({"ok":true})";
    EXPECT_TRUE(MailabfrageAbmelden(meldung));
    // Signing off takes the address from the stored state, hence the lower-case form and not the
    // spelling in UserSettings.
    EXPECT_EQ(Body(server.requests.last()).value("email", ""), "uwe@dach.de");
    EXPECT_EQ(MailabfrageStand(), "abgelehnt");
    EXPECT_EQ(MailabfrageMenueText(), "Infos zu neuen Versionen …");
}

} // namespace
