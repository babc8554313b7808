// The list of released wishes and errors against a loopback service host.
#include "ServiceTestSupport.h"
#include "online/ui/WuenscheU.h"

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

const QByteArray kListe = R"({"ok":true,"beitraege":[
    {"id":4,"stimmen":12,"titel":"Gaube","status":"","zustimmung":false,"text":"geheim",
     "kommentare":[{"erstellt_at":"2026-11-22T13:51:14Z","text":"Gut"}]},
    {"id":5,"stimmen":3,"titel":"Kehle","status":"umgesetzt","zustimmung":true,"text":"Bitte","eigene_stimme":true}]})";

class WuenscheDialog : public ::testing::Test, public ServiceHostTest {
protected:
    MessageRecorder boxen;
    QByteArray stimmeAntwort = R"({"ok":true,"stimmen":13})";
    QList<QByteArray> pfade;

    void SetUp() override
    {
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
    form.LadeBeitraege(4);
    ASSERT_EQ(form.Liste()->topLevelItemCount(), 2);
    EXPECT_EQ(form.Information()->text(), "2 Beiträge");
    EXPECT_EQ(form.Liste()->topLevelItem(0)->text(2), "offen");
    EXPECT_EQ(form.Liste()->topLevelItem(1)->text(2), "umgesetzt");
    EXPECT_EQ(form.Liste()->topLevelItem(1)->checkState(0), Qt::Checked);
    // The entry asked for is selected and shown.
    EXPECT_EQ(form.AusgewaehlteId(), 4);
    EXPECT_FALSE(form.Details()->toPlainText().contains(QStringLiteral("geheim")));
    EXPECT_TRUE(form.Details()->toPlainText().startsWith(QStringLiteral("Gaube\n\n(Der Einreichende")));
    EXPECT_TRUE(form.KommentarBox()->toPlainText().startsWith(QStringLiteral("22.11.2026\nGut")));
    EXPECT_EQ(Body(server.requests[0])["art"], "wunsch");
    form.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(Body(server.requests.last())["art"], "fehler");
}

TEST_F(WuenscheDialog, AVoteUpdatesTheCountAndReloadsARefusalPutsTheTickBack)
{
    auto form = std::make_unique<TWuenscheForm>();
    form->LadeBeitraege(0);
    QTreeWidgetItem* gaube = form->Liste()->topLevelItem(0);
    gaube->setCheckState(0, Qt::Checked);
    EXPECT_EQ(gaube->text(0), "13");
    EXPECT_EQ(Body(server.requests.last())["stimme"], true);
    EXPECT_EQ(pfade.last(), "/api/beitraege/4/stimme");
    QCoreApplication::processEvents();
    EXPECT_EQ(pfade.last(), "/api/beitraege");
    EXPECT_EQ(form->AusgewaehlteId(), 4);

    stimmeAntwort = R"({"ok":false,"meldung":"Schon abgestimmt."})";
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
    s.ServiceHost = QStringLiteral("127.0.0.1:1");
    SetOnlineSettings(s);
    TWuenscheForm form;
    form.LadeBeitraege(0);
    EXPECT_FALSE(form.Liste()->isEnabled());
    EXPECT_FALSE(form.Details()->isEnabled());
    EXPECT_FALSE(form.KommentarEdit()->isEnabled());
    EXPECT_EQ(form.Erklaerung()->text(),
              "Bitte mit dem Internet verbinden, dann siehst Du die Beiträge und kannst abstimmen.");
    EXPECT_EQ(form.Information()->text(), QString());
}

} // namespace
