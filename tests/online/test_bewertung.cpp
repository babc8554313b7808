// The rating window and the project vote against a loopback service host.
#include "ServiceTestSupport.h"
#include "online/ui/BewertungU.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Collects message boxes in a list, so that a refused entry can be read by the test and does not
// wait for a click.
class BewertungDialog : public ::testing::Test, public ServiceHostTest {
protected:
    MessageRecorder boxen;
};

TEST_F(BewertungDialog, APictureOnlyRatingSendsThePictureAndTheVoteNeedsAnEMail)
{
    server.handler = [](const HttpRequest&) { return Json(200, R"({"ok":true})"); };
    QWidget flaeche;
    flaeche.resize(300, 200);
    flaeche.show();
    // The picture is taken from the shown widget. The expected format has three colour bytes per
    // pixel and no transparency.
    const QImage bild = ErfasseProjektbild(&flaeche);
    ASSERT_FALSE(bild.isNull());
    EXPECT_EQ(bild.format(), QImage::Format_RGB888);

    // Created with new because the form deletes itself when it closes, which a successful send
    // leads to.
    auto* form = new TBewertungForm(bild);
    EXPECT_TRUE(form->BildSenden()->isChecked());
    form->Voting()->setChecked(true);
    form->EMail()->setText(QStringLiteral("max.beispiel.de"));
    // The address lacks an "@", so the form stops before any request, shows its message and stays
    // open for a second try.
    form->SendBewertung();
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(boxen.messages.value(0),
              "Für das Voting brauchen wir Deine E-Mail-Adresse - nur damit wir Dich als Gewinner erreichen.");

    form->EMail()->setText(QStringLiteral("max@beispiel.de"));
    form->SendBewertung();
    ASSERT_EQ(server.requests.size(), 1);
    const TJson body = Body(server.requests[0]);
    EXPECT_TRUE(body.contains("bild_base64"));
    // No star was chosen, so the body has no "sterne" field at all instead of a zero.
    EXPECT_FALSE(body.contains("sterne"));
    EXPECT_EQ(body["voting"], true);
    EXPECT_EQ(server.requests[0].path, "/api/bewertung");
    // Runs what is still queued after sending while the widget and the host exist.
    QCoreApplication::processEvents();
}

TEST_F(BewertungDialog, ASmallDrawingAreaGivesNoPictureAndTheMenuItemsComeOnce)
{
    QWidget klein;
    // One side is enough to refuse: 19 pixels of width are too few although the height is 200. The
    // null picture then unticks the box and puts a hint in its place.
    klein.resize(19, 200);
    klein.show();
    const QImage bild = ErfasseProjektbild(&klein);
    EXPECT_TRUE(bild.isNull());
    TBewertungForm form(bild);
    EXPECT_FALSE(form.BildSenden()->isChecked());
    EXPECT_EQ(form.BildHinweis()->text(),
              "Es ist gerade kein Projekt zu sehen. Öffne Dein Projekt und ruf diese Seite erneut auf.");
    // This form lives on the stack, so it must not delete itself when it closes.
    form.setAttribute(Qt::WA_DeleteOnClose, false);

    QMenu menue;
    menue.addAction(QStringLiteral("Info"));
    AddBewertungMenue(&menue, 0, &klein);
    // The second call finds its items present and adds none: two new ones and "Info" make three.
    // Index 0 puts them before "Info".
    AddBewertungMenue(&menue, 0, &klein);
    ASSERT_EQ(menue.actions().size(), 3);
    EXPECT_EQ(menue.actions()[0]->objectName(), "Bewerten1");
    EXPECT_EQ(menue.actions()[1]->objectName(), "ProjektVoting1");
}

TEST_F(BewertungDialog, TheVotePictureIsStoredByItsType)
{
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(100, 'x');
    // One handler serves the list and the picture. The raw string is split to put in the host,
    // because its address is known only while the test runs.
    server.handler = [&](const HttpRequest& r) {
        if (r.path == "/bild/8")
            return Json(200, jpeg);
        return Json(200, R"({"ok":true,"runden":[{"runde_id":3,"ende":"2026-12-06","kandidaten":[
            {"id":8,"titel":"Walmdach","bild_url":"https://)" + server.Host().toUtf8() + R"(/bild/8"}]}]})");
    };
    TVotingForm form;
    form.LoadVotingRunden();
    ASSERT_EQ(form.Liste()->topLevelItemCount(), 1);
    EXPECT_EQ(form.Liste()->topLevelItem(0)->text(0), "Woche bis 06.12.");
    // Selecting the row loads the picture. The address has no ending, so the ".jpg" comes from the
    // bytes, and the 8 in the name is the candidate's id.
    form.Liste()->setCurrentItem(form.Liste()->topLevelItem(0));
    EXPECT_TRUE(form.BildDatei().endsWith(QStringLiteral("lirbo_projekt_8.jpg"))) << form.BildDatei().toStdString();
    EXPECT_TRUE(QFileInfo::exists(form.BildDatei()));
}

// The vote can be left without the title bar's close box.
TEST_F(BewertungDialog, TheVoteClosesByItsOwnButton)
{
    TVotingForm form;
    form.show();
    // The button is looked up by its object name. A null result stops the test before it is used.
    auto* schliessen = form.findChild<QPushButton*>(QStringLiteral("btSchliessen"));
    ASSERT_TRUE(schliessen);
    EXPECT_EQ(schliessen->text(), QStringLiteral("Schließen"));
    EXPECT_TRUE(schliessen->isVisible());
    schliessen->click();
    EXPECT_FALSE(form.isVisible());
    // Closing by the button gives the same result as a cancelled dialog.
    EXPECT_EQ(form.result(), int(QDialog::Rejected));
}

} // namespace
