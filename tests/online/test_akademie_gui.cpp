// The windows of the academy and the news against a loopback API host.
#include "AkademieTestSupport.h"
#include "foundation/platformShell.h"
#include "online/Kontaktdaten.h"
#include "online/OnlineFaeden.h"
#include "online/ui/AkademieSucheU.h"
#include "online/ui/MailabfrageU.h"
#include "online/ui/MerklisteU.h"
#include "online/ui/NachrichtenU.h"

#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The path is parsed as a relative URL and the value fully decoded, so percent-escaped umlauts or
// blanks come back as plain characters that can be compared with the words in the tests. Without a
// q parameter the result is empty.
QString Suchwort(const HttpRequest& r)
{
    return QUrlQuery(QUrl(QString::fromUtf8(r.path)).query()).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
}

// Builds a search answer by hand: TrefferZu("Gaube", 3) gives the titles Gaube0, Gaube1 and
// Gaube2. The first hit has the level "kurs" and the others "lektion", which the filter test
// relies on. The word goes in without JSON escaping, so it must not contain quotes or backslashes.
QByteArray TrefferZu(const QString& wort, int anzahl)
{
    QByteArray j = R"({"treffer":[)";
    for (int i = 0; i < anzahl; ++i)
        j += QByteArray(i ? "," : "") + R"({"titel":")" + wort.toUtf8() + QByteArray::number(i)
            + R"(","pfad":"P","ziel":"https://akademie.pelvin.de/)" + wort.toUtf8() + QByteArray::number(i)
            + R"(","fund":"titel","ebene":")" + (i == 0 ? "kurs" : "lektion") + R"("})";
    return j + "]}";
}

class AkademieFenster : public ::testing::Test, public AkademieHostTest {
protected:
    // Words answered slowly (the answer drips in byte by byte).
    QStringList langsam;
    // Words in the order their requests reached the host, repeats included, so a test can tell
    // which searches were really sent.
    QStringList gesucht;

    void SetUp() override
    {
        server.handler = [this](const HttpRequest& r) {
            if (!r.path.startsWith("/akademie/suche?"))
                return Json(200, "{}");
            gesucht << Suchwort(r);
            HttpResponse a = Json(200, TrefferZu(Suchwort(r), 3));
            // Dripping stretches the answer over many small writes, which lets a later search
            // overtake it.
            if (langsam.contains(Suchwort(r)))
                a.dripMs = 3;
            return a;
        };
    }
    void TearDown() override
    {
        // Deleting is harmless when the test has already closed the window, because Vorhanden() is
        // then null. The wait matters because the handler writes into this fixture, so no
        // background request may outlive it.
        delete TAkademieSucheForm::Vorhanden();
        ASSERT_TRUE(Warte([] { return LaufendeOnlineFaeden() == 0; }));
    }
    // Reads column 2 of the top-level rows in display order, so a comparison checks both which
    // hits show and how they are sorted.
    static QStringList Titel(QTreeWidget* liste)
    {
        QStringList t;
        for (int i = 0; i < liste->topLevelItemCount(); ++i)
            t << liste->topLevelItem(i)->text(2);
        return t;
    }
};

TEST_F(AkademieFenster, OneCharacterClearsTheListAndSendsNothing)
{
    TAkademieSucheForm* f = TAkademieSucheForm::Instanz();
    f->show();
    f->Suchfeld()->setText(QStringLiteral("Ke"));
    // The list must be filled first, otherwise the check for an empty list below would prove
    // nothing.
    ASSERT_TRUE(Warte([&] { return f->Liste()->topLevelItemCount() == 3; }));
    f->Suchfeld()->setText(QStringLiteral("K"));
    // No events are processed between setText and these checks, so the clearing, the hint and the
    // stopping of the timer have to happen directly in the reaction to the text change.
    EXPECT_EQ(f->Liste()->topLevelItemCount(), 0);
    EXPECT_EQ(f->Status()->text(), "Bitte mindestens zwei Zeichen eingeben.");
    EXPECT_FALSE(f->Timer()->isActive());
    // Gives a search that was started by mistake time to reach the host before the recorded words
    // are compared.
    QTest::qWait(400);
    EXPECT_EQ(gesucht, QStringList({"Ke"}));
}

TEST_F(AkademieFenster, OfSeveralFastSearchesOnlyTheLastOnesHitsShow)
{
    TAkademieSucheForm* f = TAkademieSucheForm::Instanz();
    f->show();
    langsam << "Gaub";
    // Both searches start without waiting. The answer for "Gaub" drips, so it is still arriving
    // when the one for "Gaube" can be complete. If the older answer were accepted, the titles
    // would read Gaub0 to Gaub2.
    f->SucheStarten("Gaub", false);
    f->SucheStarten("Gaube", false);
    ASSERT_TRUE(Warte([&] { return gesucht.size() == 2 && LaufendeOnlineFaeden() == 0; }));
    // Handles whatever the finished threads left in the event queue, so a late result has had its
    // chance to spoil the list.
    QCoreApplication::processEvents();
    EXPECT_EQ(Titel(f->Liste()), QStringList({"Gaube0", "Gaube1", "Gaube2"}));
    EXPECT_TRUE(f->Status()->text().startsWith("3 Treffer   -   "));
}

TEST_F(AkademieFenster, ClosingDuringASearchDropsTheLateResult)
{
    TAkademieSucheForm* f = TAkademieSucheForm::Instanz();
    f->show();
    langsam << "Kehle";
    f->SucheStarten("Kehle", true);
    // Closing only counts as "during a search" once the request has reached the host; the slow
    // answer then keeps it running.
    ASSERT_TRUE(Warte([&] { return !gesucht.isEmpty(); }));
    f->close();
    // The window is gone only after some event processing, hence the wait. From here on f dangles
    // and must not be used; the lines below ask Vorhanden() again.
    ASSERT_TRUE(Warte([] { return TAkademieSucheForm::Vorhanden() == nullptr; }));
    ASSERT_TRUE(Warte([] { return LaufendeOnlineFaeden() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(TAkademieSucheForm::Vorhanden(), nullptr);
    // Esc closes and frees it just the same.
    TAkademieSucheForm::Instanz()->show();
    QTest::keyClick(TAkademieSucheForm::Vorhanden(), Qt::Key_Escape);
    EXPECT_TRUE(Warte([] { return TAkademieSucheForm::Vorhanden() == nullptr; }));
}

TEST_F(AkademieFenster, FiltersTicksAndRemembering)
{
    // These hooks are globals that outlive the test, so their values are kept here and put back at
    // the end.
    const auto alteSuche = ShowAkademieSucheHook;
    const auto alteListe = ShowMerklisteHook;
    const auto alteEingabe = MehrfachEingabeHook;
    const auto alteNachrichten = NachrichtenDialogHook;
    InstallAkademieFenster();
    MailabfrageHelfer().StartangebotAn = false;
    // The blanks around the word are trimmed, and the search runs without any further input.
    ShowAkademieSuche(QStringLiteral("  Traufe "));
    TAkademieSucheForm* f = TAkademieSucheForm::Vorhanden();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Suchfeld()->text(), "Traufe");
    ASSERT_TRUE(Warte([&] { return f->Liste()->topLevelItemCount() == 3; }));
    // Only Traufe0 has the level "kurs", so one hit is hidden and row 0 now shows Traufe1.
    f->Filter(2)->setChecked(false); // "Kurs"
    EXPECT_EQ(Titel(f->Liste()), QStringList({"Traufe1", "Traufe2"}));
    EXPECT_TRUE(f->Status()->text().contains("  -  1 Treffer durch Filter ausgeblendet"));

    QTreeWidgetItem* zeile = f->Liste()->topLevelItem(0);
    // Ticking the same row twice must count once: with the second row the total is 2, so the ticks
    // are kept per hit and not as a running count of clicks.
    zeile->setCheckState(0, Qt::Checked);
    zeile->setCheckState(0, Qt::Unchecked);
    zeile->setCheckState(0, Qt::Checked);
    f->Liste()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(f->Angehakt().size(), 2u);
    EXPECT_EQ(f->MerkenButton()->text(), "Angehaktes merken (2)");
    // A refill keeps the ticks.
    f->Filter(2)->setChecked(true);
    // Traufe0 is back at the top, so row 1 is now Traufe1, which was ticked while it stood in row
    // 0.
    EXPECT_EQ(f->Liste()->topLevelItem(1)->checkState(0), Qt::Checked);

    // Without an identifier nothing is saved and the ticks stay, so the user loses no selection.
    // Only the successful attempt below clears them and takes the number off the button.
    SetInstallationsKennung(QString());
    f->Merken();
    EXPECT_EQ(f->Status()->text(), "Gemerkt werden konnte nichts - diese Installation hat keine Kennung.");
    EXPECT_EQ(f->Angehakt().size(), 2u);
    SetInstallationsKennung(QStringLiteral("K"));
    server.handler = [](const HttpRequest&) { return Json(200, R"({"uebernommen":2})"); };
    f->Merken();
    EXPECT_EQ(f->Status()->text(), "2 Treffer in Deine Historie übernommen.");
    EXPECT_TRUE(f->Angehakt().empty());
    EXPECT_EQ(f->MerkenButton()->text(), "Angehaktes merken");
    EXPECT_EQ(f->Liste()->topLevelItem(1)->checkState(0), Qt::Unchecked);
    ShowAkademieSucheHook = alteSuche;
    ShowMerklisteHook = alteListe;
    MehrfachEingabeHook = alteEingabe;
    NachrichtenDialogHook = alteNachrichten;
}

// --- bookmark list ---------------------------------------------------------------------

class MerklisteFenster : public ::testing::Test, public AkademieHostTest {
protected:
    // Folders 10, 11 and 12 form a chain, each inside the one before. Entry 100 lies in folder 10,
    // while entry 101 names folder 99, which is not in the list.
    QByteArray liste = R"({"ungelesen":1,
        "eintraege":[{"id":100,"ordner_id":10,"titel":"Kehle","neu":1},{"id":101,"ordner_id":99,"titel":"Waise"}],
        "ordner":[{"id":10,"name":"Dach"},{"id":11,"eltern_id":10,"name":"Kehlen"},{"id":12,"eltern_id":11,"name":"Tief"}],
        "fest":[{"schluessel":"videos","name":"Videos","eintraege":[{"art":"video","titel":"Film","ziel":"https://v"}]}]})";
    // The answer to every folder action. Its id decides which folder is selected after the reload.
    QByteArray aktion = R"({"id":11})";
    QList<TJson> aktionen;
    int ladungen = 0;
    void SetUp() override
    {
        server.handler = [this](const HttpRequest& r) {
            // Only folder actions have their bodies recorded; any other request counts as a load
            // of the list.
            if (r.path == "/akademie/merkordner") {
                aktionen << Body(r);
                return Json(200, aktion);
            }
            ++ladungen;
            return Json(200, liste);
        };
    }
};

TEST_F(MerklisteFenster, FixedNodesRefuseAndAFolderIsNeverOfferedBelowItself)
{
    TMerklisteForm f;
    f.FillMerkliste();
    // The default is false, so a missing key fails the test just like a wrong value. The check
    // after the move uses the default true for the same reason.
    EXPECT_TRUE(Body(server.requests.first()).value("als_gelesen", false));
    EXPECT_TRUE(f.Status()->text().isEmpty());
    f.Waehle(FindeMerkKnoten(f.Baum(), mkUnsortiert, 0));
    f.Loeschen();
    EXPECT_EQ(f.Status()->text(), "Der Ordner „Lirbo Akademie & Infos“ und seine Inhalte sind fest.");
    f.Umbenennen();
    EXPECT_EQ(f.Status()->text(), "Umbenennen geht nur bei eigenen Ordnern.");
    // The one entry is 101: its folder does not exist, so it is shown under the unsorted node
    // instead of being lost.
    EXPECT_EQ(f.Untertitel()->text(), "1 Einträge");
    EXPECT_TRUE(aktionen.isEmpty());

    QStringList angeboten;
    auto alt = VerschiebeZielHook;
    // Stands in for the choice dialog: it notes the targets on offer and picks the first.
    VerschiebeZielHook = [&](const std::vector<TVerschiebeZiel>& ziele) {
        for (const TVerschiebeZiel& z : ziele)
            angeboten << z.text;
        return ziele.front().knoten;
    };
    f.Waehle(FindeMerkKnoten(f.Baum(), mkOrdner, 11));
    f.VerschiebenNach();
    VerschiebeZielHook = alt;
    // Folder 11 itself and its child 12 are left out, since moving a folder into its own branch
    // would cut that branch off in a loop.
    EXPECT_EQ(angeboten, QStringList({"Unsortiert", "Dach"}));
    ASSERT_EQ(aktionen.size(), 1);
    // The first target, "Unsortiert", becomes a null parent. Comparing the dumped text also fixes
    // the order of the keys.
    EXPECT_EQ(aktionen[0].dump(), R"({"id":11,"eltern_id":null,"kennung":"KENNUNG-1","aktion":"ordner_verschieben"})");
    // Reloaded without marking read, the moved folder selected.
    EXPECT_EQ(ladungen, 2);
    EXPECT_FALSE(Body(server.requests.last()).value("als_gelesen", true));
    EXPECT_EQ(f.Auswahl(), FindeMerkKnoten(f.Baum(), mkOrdner, 11));
}

TEST_F(MerklisteFenster, AnAnswerWithoutIdStillReloadsAndAFailureLeavesTheTree)
{
    TMerklisteForm f;
    f.FillMerkliste();
    boxen.inputs << "  Neu  ";
    aktion = "{}";
    // With an entry selected, the new folder goes into the folder holding that entry, hence the
    // parent 10 in the request. The name is trimmed before it is sent.
    f.Waehle(FindeMerkKnoten(f.Baum(), mkEintrag, 0));
    f.NeuerOrdner();
    ASSERT_EQ(aktionen.size(), 1);
    EXPECT_EQ(aktionen[0].dump(), R"({"name":"Neu","eltern_id":10,"kennung":"KENNUNG-1","aktion":"anlegen"})");
    EXPECT_EQ(ladungen, 2);
    // The answer had no id, so after the reload nothing is selected.
    EXPECT_EQ(f.Auswahl(), -1);

    // From here every request fails, the folder action as well as the load.
    server.handler = [](const HttpRequest&) { return Json(500, R"({"fehler":"kaputt"})"); };
    f.Waehle(FindeMerkKnoten(f.Baum(), mkOrdner, 10));
    boxen.answer = mrYes;
    f.Loeschen();
    // The host's own error text is appended to the message. The failed action triggers no reload,
    // so folder 10 is still there and selected.
    EXPECT_EQ(f.Status()->text(), "Nicht möglich: kaputt");
    EXPECT_EQ(f.Auswahl(), FindeMerkKnoten(f.Baum(), mkOrdner, 10));
    f.FillMerkliste();
    EXPECT_EQ(f.Status()->text(), "Die Merkliste konnte nicht geladen werden (Internet?).");
    EXPECT_EQ(f.Baum().size(), 2u);
}

TEST_F(MerklisteFenster, WithoutIdentifierTheListIsRefusedBeforeAnyRequest)
{
    auto alt = ShowMerklisteHook;
    bool gezeigt = false;
    // Notes whether the window would have opened, without building one.
    ShowMerklisteHook = [&](const QString&) { gezeigt = true; };
    SetInstallationsKennung(QString());
    ShowMerkliste();
    ShowMerklisteHook = alt;
    EXPECT_FALSE(gezeigt);
    EXPECT_EQ(boxen.messages, QStringList({KeineKennungMerklisteText()}));
    EXPECT_TRUE(server.requests.isEmpty());
}

// --- sign-up ---------------------------------------------------------------------------

class MailabfrageFenster : public ::testing::Test, public AkademieHostTest {
protected:
    // Saved when the fixture is built and restored in TearDown, which runs even if an assertion
    // ends the test early.
    decltype(MailabfrageExecHook) alt = MailabfrageExecHook;
    void TearDown() override { MailabfrageExecHook = alt; }
};

TEST_F(MailabfrageFenster, TheItemIsInsertedOnceAndFollowsTheState)
{
    server.handler = [](const HttpRequest&) { return Json(200, R"({"ok":true})"); };
    QMenu menue;
    menue.addAction("A");
    menue.addAction("B");
    // The second call must add nothing: two actions plus one make three, with the new one at index
    // 1 between A and B.
    AddMailabfrageMenue(&menue, 1);
    AddMailabfrageMenue(&menue, 1);
    ASSERT_EQ(menue.actions().size(), 3);
    QAction* item = menue.actions()[1];
    EXPECT_EQ(item->objectName(), "MailabfrageInfos1");
    EXPECT_EQ(item->text(), "Infos zu neuen Versionen …");

    // Declining from the menu keeps a failed attempt's state.
    SetMailabfrageStand("offen");
    // Replaces the modal run of the dialog, so nothing blocks; the returned value is treated as
    // the user's choice.
    MailabfrageExecHook = [](TMailabfrageForm&) { return int(mrNo); };
    item->trigger();
    EXPECT_EQ(MailabfrageStand(), "offen");
    // From an empty state the same refusal is recorded as a decline.
    SetMailabfrageStand("");
    item->trigger();
    EXPECT_EQ(MailabfrageStand(), "abgelehnt");

    QStringList quelle;
    // Fills in the form as a user would and hands back the result that Eintragen() left in it.
    MailabfrageExecHook = [&](TMailabfrageForm& f) {
        f.EMail()->setText("Uwe@Dach.de");
        f.Vorname()->setText("Uwe");
        f.Nachname()->setText("Ziegler");
        EXPECT_TRUE(f.EintragenButton()->isEnabled());
        f.Eintragen();
        return f.result();
    };
    item->trigger();
    EXPECT_EQ(MailabfrageStand(), "angefragt:uwe@dach.de");
    EXPECT_EQ(item->text(), "Infos zu neuen Versionen abbestellen …");
    boxen.answer = mrYes;
    // The same item now unsubscribes after a yes. The hook above is still set and would sign up
    // again if the dialog were opened, so the declined state shows that the other path was taken.
    item->trigger();
    EXPECT_EQ(MailabfrageStand(), "abgelehnt");
    EXPECT_EQ(item->text(), "Infos zu neuen Versionen …");
    EXPECT_EQ(boxen.messages.last(), "Du bekommst keine Infos zu neuen Versionen mehr.");
}

TEST_F(MailabfrageFenster, TheDialogShowsEveryTextWholeAndThePrivacyLinkOnlyAsHttps)
{
    TOnlineEinstellungen s = OnlineSettings();
    for (const auto& [seite, link] : {std::pair{"https://pelvin.de/datenschutz/", true}, std::pair{"http://x.de/", false},
                                      std::pair{"", false}}) {
        s.DatenschutzSeite = seite;
        SetOnlineSettings(s);
        // A new form is built for each address, after the settings are in place.
        TMailabfrageForm f("hilfe");
        // Sizes the form to its content without showing it, so the label heights below are
        // meaningful.
        f.adjustSize();
        EXPECT_EQ(f.DatenschutzLink() != nullptr, link) << seite;
        EXPECT_FALSE(f.EintragenButton()->isEnabled());
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->wordWrap()) {
                // A wrapped label lower than the height its width calls for would cut off its last
                // rows.
                EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().toStdString();
            }
    }
}

// --- news ------------------------------------------------------------------------------

TEST(NachrichtenFenster, EveryItemShowsWholeAndOnlyWebLinksOpen)
{
    TempFolder tmp;
    // The first text is 400 characters, 40 times "Dachrinne ", so it has to wrap. The second item
    // has neither title nor link, and the third has a link that is not a web address.
    TNachrichten n = {{1, "Neue Version 2027", QString(400, 'x').replace(QRegularExpression("x{10}"), "Dachrinne "),
                       "https://pelvin.de/neu", ""},
                      {2, "", "Nur Text", "", ""},
                      {3, "Link", "", "javascript:alert(1)", "Hier"}};
    TNachrichtenForm f(n);
    int unten = 0;
    QList<TLinkLabel*> links;
    for (QLabel* l : f.findChildren<QLabel*>())
        if (auto* link = dynamic_cast<TLinkLabel*>(l))
            links << link;
    // The item with an empty address gets no link label. The first link has no caption and
    // therefore shows its address.
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0]->text(), "https://pelvin.de/neu");
    EXPECT_EQ(links[1]->text(), "Hier");
    for (QLabel* l : f.findChildren<QLabel*>()) {
        if (!l->wordWrap())
            continue;
        EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().left(20).toStdString();
        // Ends up as the lowest edge of all wrapped labels; the button has to start below it.
        unten = qMax(unten, l->geometry().bottom());
    }
    QPushButton* gelesen = f.findChild<QPushButton*>("Gelesen");
    ASSERT_NE(gelesen, nullptr);
    EXPECT_GT(gelesen->y(), unten);
    EXPECT_EQ(f.height(), gelesen->y() + 46);
    EXPECT_EQ(f.width(), 640);

    QStringList geoeffnet;
    auto alt = OpenUrlHook;
    OpenUrlHook = [&](const QUrl& u) {
        geoeffnet << u.toString();
        return true;
    };
    for (TLinkLabel* l : links) {
        // The release alone is sent, without a press before it. sendEvent delivers at once, so the
        // event can live on the stack and the hook can be restored right after the loop.
        QMouseEvent druck(QEvent::MouseButtonRelease, QPointF(2, 2), l->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(l, &druck);
    }
    OpenUrlHook = alt;
    // Both labels were clicked, but the script address never reached the hook.
    EXPECT_EQ(geoeffnet, QStringList({"https://pelvin.de/neu"}));
}

TEST(Nachrichten, TheTextHeightCountsWrappedRowsAndLines)
{
    QFont font(QStringLiteral("DejaVu Sans"), 10);
    const QFontMetrics fm(font);
    // Expected heights are rows times line height plus 2, taken from the font's own metrics, so
    // they hold whichever font the system really supplies.
    const int zeile = fm.height();
    // An empty text still takes one row.
    EXPECT_EQ(GetTextHoehe(font, "", 100), zeile + 2);
    EXPECT_EQ(GetTextHoehe(font, "Dach", 1000), zeile + 2);
    EXPECT_EQ(GetTextHoehe(font, "Dach\nRinne", 1000), 2 * zeile + 2);
    const int wort = fm.horizontalAdvance("Dach");
    // One word fits into this width but two do not, so three words give three rows.
    EXPECT_EQ(GetTextHoehe(font, "Dach Dach Dach", wort + 2), 3 * zeile + 2);
    // A word wider than the row still takes one row.
    EXPECT_EQ(GetTextHoehe(font, "Dachrinnenhalter", 5), zeile + 2);
}

} // namespace
