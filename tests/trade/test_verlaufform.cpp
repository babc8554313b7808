// The usage history window against the loopback server.
#include "VerwendungTestSupport.h"
#include "online/OnlineTestSupport.h"
#include "trade/ui/VerwendungVerlaufU.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// The answer mixes the cases the window has to cope with: one supplier in two spellings, a row
// without project or supplier, a time with a site value and one with a workshop value, a timestamp
// cut to the month, and two elements that are no objects. Five rows are usable.
const QByteArray kVerlauf = R"({"eintraege": [
  {"zeitpunkt": "2026-12-20T10:00:00", "art": "artikel", "schluessel": "4711", "bezeichnung": "Rinneneisen",
   "wert": 3.5, "projekt": "unbekannt", "projektnummer": "P-9", "haendler": "Baustoff Nord"},
  {"zeitpunkt": "2026-12-21T10:00:00", "art": "artikel", "schluessel": "4711", "bezeichnung": "Rinneneisen",
   "wert": 4.25, "haendler": "baustoff nord"},
  {"zeitpunkt": "2026-12-22T10:00:00", "art": "artikel", "schluessel": "12", "bezeichnung": "Haken", "wert": 1},
  {"zeitpunkt": "2026-12-23T10:00:00", "art": "zeit", "schluessel": "{0A1B2C3D-0000-4000-8000-00000000ABCD}",
   "bezeichnung": "Rinne montieren", "wert": null, "wert2": 12.5},
  {"zeitpunkt": "2026-12", "art": "zeit", "schluessel": "{0A1B2C3D-0000-4000-8000-00000000ABCD}",
   "bezeichnung": "Rinne montieren", "wert": 30},
  7, "x"
]})";

// The server answers whatever request comes with the bytes in antwort. A test sets them before
// opening the window, or later and then calls Laden() to fetch again.
class VerlaufForm : public VerwendungOrdnerFixture {
protected:
    void SetUp() override
    {
        VerwendungOrdnerFixture::SetUp();
        TOnlineEinstellungen s = OnlineSettings();
        s.ApiHost = server.Host();
        SetOnlineSettings(s);
        Verwendung().Kennung = QStringLiteral("kennung-1");
        // The handler reads antwort when a request arrives, not when it is set up, so a later
        // assignment changes the next answer.
        server.handler = [this](const testsupport::HttpRequest&) {
            testsupport::HttpResponse r;
            r.body = antwort;
            return r;
        };
    }
    void TearDown() override
    {
        // The window goes before the base fixture takes down what it was working on. A test that
        // opened none leaves a null pointer, which delete accepts.
        delete form;
        VerwendungOrdnerFixture::TearDown();
    }
    QStringList spalte(int s)
    {
        QStringList t;
        // Reads the rows in the order the window shows them, so the comparisons check sorting and
        // filtering together.
        for (int i = 0; i < form->Liste->topLevelItemCount(); ++i)
            t << form->Liste->topLevelItem(i)->text(s);
        return t;
    }
    void oeffnen(const QString& art = {}, const QString& key = {}, const QString& titel = {})
    {
        form = ShowVerwendungVerlauf(art, key, titel);
        // Closing must not free the window, because TearDown deletes it; otherwise it would be
        // freed twice.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
    }

    // The folder belongs to the base class and therefore exists before this member is initialised
    // with its path.
    TrustedOnlineSettings vertrauen{ordner.path()};
    testsupport::LoopbackHttpsServer server{SharedCertificates()};
    QByteArray antwort = kVerlauf;
    TVerlaufForm* form = nullptr;
};

} // namespace

TEST_F(VerlaufForm, OpenedFromAnArticleShowsOnlyItsRows)
{
    oeffnen(QStringLiteral("artikel"), QStringLiteral("4711"), QStringLiteral("Rinneneisen"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Verwendungs-Historie - Rinneneisen"));
    EXPECT_EQ(form->NurDieser->text(), QStringLiteral("nur dieser Artikel"));
    EXPECT_TRUE(form->NurDieser->isChecked());
    // Of the five rows two have the key 4711. The newer one, of 21 December, stands first.
    EXPECT_EQ(spalte(vsWert), (QStringList{QStringLiteral("4,250 €"), QStringLiteral("3,500 €")}));
    // A key unknown here shows the number, none shows "-".
    EXPECT_EQ(spalte(vsProjekt), (QStringList{QStringLiteral("-"), QStringLiteral("(Nr. P-9)")}));
    form->NurDieser->setChecked(false);
    // Without the filter the five objects are shown; the 7 and the "x" of the answer are skipped
    // without an error and do not count in the status either.
    EXPECT_EQ(form->Liste->topLevelItemCount(), 5);
    EXPECT_EQ(form->Status->text(), QStringLiteral("5 von 5 Einträgen   -   Klick auf einen Spaltenkopf sortiert, "
                                                   "erneuter Klick dreht die Richtung um."));
    // One supplier, whatever its case.
    EXPECT_EQ(form->HaendlerListe->count(), 2);
}

TEST_F(VerlaufForm, SortByValueKeepsArticlesAboveTimes)
{
    oeffnen();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Verwendungs-Historie - Preise und Zeiten"));
    // Opened without an article there is nothing to restrict to. isVisibleTo asks whether the box
    // would show along with its window, so the answer does not depend on the window being on
    // screen.
    EXPECT_FALSE(form->NurDieser->isVisibleTo(form));
    // The first click on the value column sorts downwards, the second upwards. Prices and minutes
    // cannot be compared, so the direction turns round within the two groups while the articles
    // stay on top.
    form->KopfKlick(vsWert);
    EXPECT_EQ(form->Liste->headerItem()->text(vsWert), QStringLiteral("Wert ▼"));
    // Values are compared as numbers: 30 stands above 12.5. The site time comes from "wert", the
    // workshop time from "wert2".
    EXPECT_EQ(spalte(vsWert), (QStringList{QStringLiteral("4,250 €"), QStringLiteral("3,500 €"),
                                           QStringLiteral("1,000 €"), QStringLiteral("30,000 min (Baustelle)"),
                                           QStringLiteral("12,500 min (Werkstatt)")}));
    form->KopfKlick(vsWert);
    EXPECT_EQ(spalte(vsWert), (QStringList{QStringLiteral("1,000 €"), QStringLiteral("3,500 €"),
                                           QStringLiteral("4,250 €"), QStringLiteral("12,500 min (Werkstatt)"),
                                           QStringLiteral("30,000 min (Baustelle)")}));
}

TEST_F(VerlaufForm, ShortTimeTextShownAndHiddenByPeriods)
{
    oeffnen();
    // A timestamp that is no full date is shown as it came, a complete one in the German form.
    EXPECT_TRUE(spalte(vsDatum).contains(QStringLiteral("2026-12")));
    EXPECT_TRUE(spalte(vsDatum).contains(QStringLiteral("20.12.2026 10:00")));
    // A row without a full date cannot be placed in a period, so the three limited choices hide
    // it. Just this row is checked, as whether the others fall into a period depends on the day
    // the test runs.
    for (int zeitraum = 1; zeitraum < 4; ++zeitraum) {
        form->ZeitraumListe->setCurrentIndex(zeitraum);
        EXPECT_FALSE(spalte(vsDatum).contains(QStringLiteral("2026-12"))) << zeitraum;
    }
    form->ZeitraumListe->setCurrentIndex(0);
    EXPECT_TRUE(spalte(vsDatum).contains(QStringLiteral("2026-12")));
}

TEST_F(VerlaufForm, EmptyAnswerSearchAndErrors)
{
    antwort = R"({"eintraege": []})";
    oeffnen();
    // An empty list is a valid answer and gets its own text, unlike the unreadable one further
    // down.
    EXPECT_EQ(form->Status->text(),
              QStringLiteral("Noch keine Einträge - die Historie füllt sich mit jedem \"Übernehmen\"."));
    antwort = kVerlauf;
    form->Laden();
    form->Suche->setText(QStringLiteral("gibt es nicht"));
    // The search narrows what is shown but leaves the total at five.
    EXPECT_TRUE(form->Status->text().startsWith(QStringLiteral("0 von 5 Einträgen")));
    form->Suche->setText(QStringLiteral(" NORD"));
    // The search ignores case and also looks at the supplier: two rows carry Baustoff Nord in one
    // spelling or the other.
    EXPECT_EQ(form->Liste->topLevelItemCount(), 2);
    antwort = "kein json";
    form->Laden();
    EXPECT_EQ(form->Status->text(), QStringLiteral("Die Antwort des Servers war nicht lesbar."));
    // After an unreadable answer the earlier rows are gone as well, so old data does not stand
    // beside the error.
    EXPECT_EQ(form->Liste->topLevelItemCount(), 0);
}

// Offline the records of this machine that are not sent yet are shown, with
// the server's state beside the count.
TEST_F(VerlaufForm, OfflineTheLocalRecordsAreShown)
{
    TOnlineEinstellungen s = OnlineSettings();
    // An empty host is what makes the program offline here, although the server of the fixture is
    // running.
    s.ApiHost.clear();
    SetOnlineSettings(s);
    AddZeitVerwendung(QUuid::fromString(QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000ABCD}")), true, 14,
                      QStringLiteral("Rinne montieren"), QStringLiteral("m"));
    // The first record goes to the queue file, while the second, added afterwards, is still in
    // memory. The window has to show both.
    SichereVerwendungQueue();
    AddArtikelVerwendung(4711, 3.75, QStringLiteral("R-1"), QStringLiteral("Rinneneisen"), QStringLiteral("Stk"));
    oeffnen();
    // Sorted by their times, which may be the same second.
    form->KopfKlick(vsBezeichnung);
    EXPECT_EQ(spalte(vsBezeichnung), (QStringList{QStringLiteral("Rinne montieren"), QStringLiteral("Rinneneisen")}));
    EXPECT_EQ(spalte(vsWert), (QStringList{QStringLiteral("14,000 min (Baustelle)"), QStringLiteral("3,750 €")}));
    EXPECT_TRUE(form->Status->text().startsWith(QStringLiteral("Der Server ist gerade nicht erreichbar.")))
        << form->Status->text().toStdString();
    EXPECT_TRUE(form->Status->text().contains(QStringLiteral("2 von 2 Einträgen"))) << form->Status->text().toStdString();
    // The long line is shown whole, at the window's smallest width too.
    for (const int breite : {1280, form->minimumWidth()}) {
        form->resize(breite, 640);
        // The layout has to process the new size first, or the label would be measured with its
        // previous geometry.
        QApplication::processEvents();
        const QLabel& status = *form->Status;
        const QRect platz = status.contentsRect();
        // Measures the text with the label's own alignment and wrapping inside its own width. If
        // the rectangle needed is larger than the one available, part of the text is cut off.
        const QRect noetig = status.fontMetrics().boundingRect(
            platz, int(status.alignment()) | (status.wordWrap() ? Qt::TextWordWrap : 0), status.text());
        EXPECT_LE(noetig.width(), platz.width()) << breite;
        EXPECT_LE(noetig.height(), platz.height()) << breite;
        // Makes sure the two checks above mean something: a short text would fit in any case.
        EXPECT_GT(status.fontMetrics().horizontalAdvance(status.text()), 700) << "a line longer than the old room";
    }
}
