// The list of released wishes and errors against a loopback service host.
#include "ServiceTestSupport.h"
#include "foundation/platformShell.h"
#include "online/ui/WuenscheU.h"

#include <QDir>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The two entries are opposites. Entry 4 has an empty status, no consent to show its text and a
// comment; entry 5 is done, has consent and already carries the user's own vote.
const QByteArray kListe = R"({"ok":true,"beitraege":[
    {"id":4,"stimmen":12,"titel":"Gaube","status":"","zustimmung":false,"text":"geheim",
     "kommentare":[{"erstellt_at":"2026-11-22T13:51:14Z","text":"Gut"}]},
    {"id":5,"stimmen":3,"titel":"Kehle","status":"umgesetzt","zustimmung":true,"text":"Bitte","eigene_stimme":true}]})";

// Answers the dialog's requests with a fixed list and a changeable vote answer, while boxen
// collects the message texts that the dialog reports.
class WuenscheDialog : public ::testing::Test, public ServiceHostTest {
protected:
    MessageRecorder boxen;
    // Read by the handler at each vote, so a test can switch from acceptance to refusal between
    // two ticks.
    QByteArray stimmeAntwort = R"({"ok":true,"stimmen":13})";
    QList<QByteArray> pfade;

    void SetUp() override
    {
        // The host keeps no votes: a reload after a vote brings kListe back as it was.
        server.handler = [this](const HttpRequest& r) {
            pfade << r.path;
            if (r.path.endsWith("/stimme"))
                return Json(200, stimmeAntwort);
            return Json(200, kListe);
        };
    }
};

TEST_F(WuenscheDialog, TheListShowsStatusDatesAndOnlyConsentedTexts)
{
    TWuenscheForm form;
    // The argument is the id of the entry to select after loading, here the first one.
    form.LadeBeitraege(4);
    ASSERT_EQ(form.Liste()->topLevelItemCount(), 2);
    EXPECT_EQ(form.Information()->text(), "2 Beiträge");
    // An empty status from the server is shown as "offen"; other statuses appear as they come.
    EXPECT_EQ(form.Liste()->topLevelItem(0)->text(2), "offen");
    EXPECT_EQ(form.Liste()->topLevelItem(1)->text(2), "umgesetzt");
    EXPECT_EQ(form.Liste()->topLevelItem(1)->checkState(0), Qt::Checked);
    // The entry asked for is selected and shown.
    EXPECT_EQ(form.AusgewaehlteId(), 4);
    // The server sends the text even without consent, so hiding it is the dialog's job. A note in
    // brackets takes its place under the title.
    EXPECT_FALSE(form.Details()->toPlainText().contains(QStringLiteral("geheim")));
    EXPECT_TRUE(form.Details()->toPlainText().startsWith(QStringLiteral("Gaube\n\n(Der Einreichende")));
    // The UTC timestamp becomes a date with the day first and without the time, on its own line
    // above the comment.
    EXPECT_TRUE(form.KommentarBox()->toPlainText().startsWith(QStringLiteral("22.11.2026\nGut")));
    EXPECT_EQ(Body(server.requests[0])["art"], "wunsch");
    // Changing the tab is enough to send a new request with the other art; no explicit load is
    // needed.
    form.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(Body(server.requests.last())["art"], "fehler");
}

TEST_F(WuenscheDialog, AVoteUpdatesTheCountAndReloadsARefusalPutsTheTickBack)
{
    // Held by pointer so that the test can destroy the dialog before it ends.
    auto form = std::make_unique<TWuenscheForm>();
    form->LadeBeitraege(0);
    QTreeWidgetItem* gaube = form->Liste()->topLevelItem(0);
    // Ticking the box sends the vote at once and waits for the answer. The count 13 is therefore
    // there on the next line, taken from the answer and not calculated from the 12 before.
    gaube->setCheckState(0, Qt::Checked);
    EXPECT_EQ(gaube->text(0), "13");
    EXPECT_EQ(Body(server.requests.last())["stimme"], true);
    EXPECT_EQ(pfade.last(), "/api/beitraege/4/stimme");
    // The reload is only queued by the vote and runs with the event loop. Reloading straight away
    // would rebuild the list while it is still reporting the change of one of its items.
    QCoreApplication::processEvents();
    EXPECT_EQ(pfade.last(), "/api/beitraege");
    // The reload has to keep the selection on the entry that was voted on.
    EXPECT_EQ(form->AusgewaehlteId(), 4);

    stimmeAntwort = R"({"ok":false,"meldung":"Schon abgestimmt."})";
    // Entry 5 starts ticked because of eigene_stimme. After the refusal the tick must return, and
    // the single message shows that putting it back does not count as another vote.
    form->Liste()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(form->Liste()->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(boxen.messages, QStringList{QStringLiteral("Schon abgestimmt.")});

    // A reload queued by a vote goes with the dialog.
    stimmeAntwort = R"({"ok":true,"stimmen":1})";
    form->Liste()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    const qsizetype vorher = pfade.size();
    form.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(pfade.size(), vorher);
}

TEST_F(WuenscheDialog, WithoutTheServerListAndDetailsAreDisabled)
{
    TOnlineEinstellungen s = OnlineSettings();
    // Nothing is expected to listen on port 1 of the loopback address, so the connection fails
    // quickly.
    s.ServiceHost = QStringLiteral("127.0.0.1:1");
    SetOnlineSettings(s);
    TWuenscheForm form;
    form.LadeBeitraege(0);
    EXPECT_FALSE(form.Liste()->isEnabled());
    EXPECT_FALSE(form.Details()->isEnabled());
    EXPECT_FALSE(form.KommentarEdit()->isEnabled());
    EXPECT_EQ(form.Erklaerung()->text(),
              "Bitte mit dem Internet verbinden, dann siehst Du die Beiträge und kannst abstimmen.");
    // The count line stays empty; "0 Beiträge" would look like a real answer from the server.
    EXPECT_EQ(form.Information()->text(), QString());
}

// A local copy is used again when its size equals the announced one; otherwise it is fetched.
// Scripts are refused before either step.
TEST_F(WuenscheDialog, AttachmentsOfTheAnnouncedSizeOpenWithoutDownloadAndScriptsNever)
{
    const QByteArray inhalt(300, 'p');
    // Replaces the handler from SetUp, since this list needs attachment addresses with the port of
    // the running server. The file answer has 300 bytes, exactly the announced groesse.
    server.handler = [&](const HttpRequest& r) {
        pfade << r.path;
        if (r.path.startsWith("/datei/"))
            return Json(200, inhalt);
        const QByteArray url = "https://" + server.Host().toUtf8();
        return Json(200, R"({"ok":true,"beitraege":[{"id":4,"titel":"Gaube","anhaenge":[
            {"id":9,"dateiname":"plan.pdf","groesse":300,"url":")" + url + R"(/datei/9"},
            {"id":10,"dateiname":"../x.sh","groesse":300,"url":")" + url + R"(/datei/10"}]}]})");
    };
    QList<QUrl> geoeffnet;
    const auto alterHook = OpenUrlHook;
    // The hook is global. The replacement notes each address in geoeffnet, and the former hook is
    // put back at the end for the tests that follow.
    OpenUrlHook = [&](const QUrl& url) {
        geoeffnet << url;
        return true;
    };
    TWuenscheForm form;
    form.LadeBeitraege(4);
    ASSERT_EQ(form.AnhangListe()->count(), 2);
    // The local name starts with the attachment's id, which keeps files of the same name from
    // different entries apart.
    const QString plan = TWuenscheForm::AnhangOrdner() + QStringLiteral("/9_plan.pdf");
    const auto oeffne = [&](int zeile) {
        // Cleared before each opening, so the checks see only the requests of that one attempt.
        pfade.clear();
        form.AnhangListe()->setCurrentRow(zeile);
        form.OeffneAnhang();
    };
    // Another size is fetched again, the announced one opens as it is.
    QDir().mkpath(TWuenscheForm::AnhangOrdner());
    QFile alt(plan);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    // Three bytes instead of 300, so the first opening has to replace the copy by a download.
    alt.write("alt");
    alt.close();
    oeffne(0);
    EXPECT_EQ(pfade, QList<QByteArray>{"/datei/9"});
    EXPECT_EQ(QFileInfo(plan).size(), 300);
    oeffne(0);
    // The file now has the announced size, so the second opening sends nothing, yet the hook has
    // been called for both.
    EXPECT_TRUE(pfade.isEmpty());
    ASSERT_EQ(geoeffnet.size(), 2);
    EXPECT_EQ(geoeffnet[1].toLocalFile(), QFileInfo(plan).canonicalFilePath());

    // The name "../x.sh" is both a script and a way out of the folder. It must cause one message,
    // no download and no opening, and no file may appear under its shortened name.
    oeffne(1);
    EXPECT_TRUE(pfade.isEmpty());
    EXPECT_EQ(geoeffnet.size(), 2);
    EXPECT_EQ(boxen.messages.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(TWuenscheForm::AnhangOrdner() + QStringLiteral("/10_x.sh")));
    OpenUrlHook = alterHook;
}

} // namespace
