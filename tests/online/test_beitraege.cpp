// The released wishes and errors and the rating and project vote: answers
// read into rows and texts, requests as the service expects them.
#include "ServiceTestSupport.h"
#include "online/Beitraege.h"
#include "online/Bewertung.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

TJson Parse(const char* text)
{
    // If the text does not parse, the expectation is recorded as failed and j is returned as it
    // is, so the calling test runs on.
    TJson j;
    EXPECT_TRUE(ParseServiceJson(QByteArray(text), j));
    return j;
}

TEST(Beitraege, ContributionsAreReadLenientlyIntoRowsAndTexts)
{
    // The entries have gaps on purpose: a string among the contributions, a number among the
    // attachments, fields that are missing, null or empty. Elements that are no object are
    // dropped, so three entries give two rows.
    const std::vector<TBeitrag> b = LeseBeitraege(Parse(R"({"beitraege":[
        {"id":4,"stimmen":12,"titel":"Gaube","status":"","zustimmung":false,"text":"geheim","links":"https://x",
         "antwort":"Kommt.","anhaenge":[{"id":9,"dateiname":"a.pdf","groesse":2048,"url":"https://h/a"},7],
         "kommentare":[{"erstellt_at":"2026-11-22T13:51:14Z","eigener":true,"text":"Gut"},
                       {"erstellt_at":"kurz","text":"Auch"}]},
        "kein Objekt",
        {"id":5,"titel":"Kehle","status":"nutzbar","zustimmung":true,"text":"Bitte","links":null,"antwort":""}]})"));
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].Stimmen, 12);
    // The second contribution has no "stimmen", which reads as zero votes.
    EXPECT_EQ(b[1].Stimmen, 0);
    // An empty status and an unknown one both show as "offen", so a new status from the service
    // does not upset the list.
    EXPECT_EQ(GetStatusText(b[0].Status), "offen");
    EXPECT_EQ(GetStatusText(QStringLiteral("irgendwas")), "offen");
    EXPECT_EQ(GetStatusText(b[1].Status), "V1.0 nutzbar");
    EXPECT_EQ(GetStatusErklaerung(QStringLiteral("doppelt")),
              "Der Beitrag ist schon unter einem anderen Titel eingetragen.");

    // Without consent neither the text nor the links show.
    EXPECT_EQ(BeitragDetailText(b[0]),
              "Gaube\n\n(Der Einreichende hat der Ansicht durch andere nicht zugestimmt - nur der Titel ist "
              "sichtbar.)\n\nUnsere Antwort: Kommt.");
    // Links that are null and an empty answer add no paragraph and no heading.
    EXPECT_EQ(BeitragDetailText(b[1]), "Kehle\n\nBitte");
    // 2048 bytes are shown as 2 KB, and the number 7 beside the attachment gives no line.
    EXPECT_EQ(BeitragAnhangZeilen(b[0]), QStringList{QStringLiteral("a.pdf  (2 KB)")});
    // A full time stamp is turned into a German date, while "kurz" cannot be one and is shown as
    // it came. A comment without "eigener" counts as someone else's.
    EXPECT_EQ(BeitragKommentarText(b[0]), "22.11.2026  (Dein Kommentar)\nGut\n\nkurz\nAuch");
    EXPECT_EQ(BeitragKommentarText(b[1]), "Noch keine Kommentare. Schreib den ersten.");
    EXPECT_EQ(BeitragAnzahlText(1), "1 Beitrag");
    EXPECT_EQ(BeitragAnzahlText(3), "3 Beiträge");
    // An object where the list is expected gives no rows and no error.
    EXPECT_TRUE(LeseBeitraege(Parse(R"({"beitraege":{"id":1}})")).empty());
}

// Adds the loopback host to these tests; the handler is set in the test itself.
class BeitragCallTest : public ::testing::Test, public ServiceHostTest {};

TEST_F(BeitragCallTest, VotesAndCommentsGoToTheContributionsPath)
{
    // Both answers have status 200. The vote is accepted, and the comment is refused by "ok":false
    // in the body.
    server.handler = [](const HttpRequest& r) {
        return r.path.endsWith("/stimme") ? Json(200, R"({"ok":true,"stimmen":13})") : Json(200, R"({"ok":false,"meldung":"Zu lang."})");
    };
    qint64 stimmen = 12;
    QString fehler;
    ASSERT_TRUE(SendeStimme(4, true, stimmen, fehler)) << fehler.toStdString();
    EXPECT_EQ(stimmen, 13);
    EXPECT_EQ(server.requests[0].path, "/api/beitraege/4/stimme");
    EXPECT_EQ(Body(server.requests[0])["stimme"], true);
    // Status 200 is not enough for success: with "ok" false the call fails and "meldung" becomes
    // the error text. The comment is sent without the blanks around it.
    EXPECT_FALSE(SendeBeitragKommentar(4, QStringLiteral("  Text  "), fehler));
    EXPECT_EQ(fehler, "Zu lang.");
    EXPECT_EQ(server.requests[1].path, "/api/beitraege/4/kommentar");
    EXPECT_EQ(Body(server.requests[1])["text"], "Text");
}

TEST(Bewertung, OnlyWhatWasChosenIsSent)
{
    // A picture without stars is a complete rating. The request then has the picture and project
    // fields, but neither "sterne" nor the fields that go with it.
    TBewertungEingaben nurBild;
    nurBild.BildSenden = true;
    nurBild.BildPng = "PNG";
    nurBild.Name = QStringLiteral(" Max ");
    EXPECT_EQ(PruefeBewertung(nurBild), TBewertungMangel::Keiner);
    const TJson a = BaueBewertungsAnfrage(nurBild, QStringLiteral("pelvin"));
    // Keys gives a vector, so the comparison covers the order of the fields as well as their
    // names.
    EXPECT_EQ(Keys(a), (std::vector<std::string>{"bild_base64", "projekt_titel", "projekt_text", "voting",
                                                  "interview", "name", "firma", "ort", "email", "p", "quelle"}));
    // The picture travels as Base64: the three bytes "PNG" become the four characters "UE5H".
    EXPECT_EQ(a["bild_base64"], "UE5H");
    EXPECT_EQ(a["name"], "Max");

    TBewertungEingaben sterne;
    sterne.Sterne = 4;
    sterne.UnterstuetzungText = QStringLiteral("Webinar");
    sterne.BildPng = "PNG"; // captured, but the box is not ticked
    const TJson b = BaueBewertungsAnfrage(sterne, QStringLiteral("abc"));
    // The stars bring their own group of fields. The captured picture is left out together with
    // the project and voting fields, because BildSenden decides and not whether BildPng holds
    // data.
    EXPECT_EQ(Keys(b), (std::vector<std::string>{"sterne", "text", "unterstuetzung_text", "veroeffentlichen", "name",
                                                 "firma", "ort", "email", "p", "quelle"}));
    EXPECT_EQ(b["p"], "abc");

    // Taking part in the vote needs a picture even when stars are given, and an e-mail address
    // with an "@". A rating with neither stars nor a picture is refused as empty.
    const struct {
        int sterne;
        bool bild;
        bool voting;
        const char* email;
        TBewertungMangel mangel;
    } cases[] = {
        {0, false, false, "", TBewertungMangel::NichtsGewaehlt},
        {5, false, true, "a@b", TBewertungMangel::VotingOhneBild},
        {0, true, true, "max.beispiel.de", TBewertungMangel::VotingOhneEMail},
        {0, true, true, "max@beispiel.de", TBewertungMangel::Keiner},
    };
    for (const auto& c : cases) {
        TBewertungEingaben e;
        e.Sterne = c.sterne;
        e.BildSenden = c.bild;
        e.BildPng = c.bild ? QByteArray("PNG") : QByteArray();
        e.Voting = c.voting;
        e.EMail = QString::fromUtf8(c.email);
        EXPECT_EQ(PruefeBewertung(e), c.mangel) << c.email;
    }
    // A portal address is taken over with https alone; an http one reads as if none had been sent.
    EXPECT_EQ(LeseBewertungsAntwort(Parse(R"({"ok":true,"portal_url":"http://x"})")).PortalUrl, QString());
    EXPECT_EQ(LeseBewertungsAntwort(Parse(R"({"ok":true,"portal_url":"https://x"})")).PortalUrl, "https://x");
    // Without a message in the answer a short thanks is shown.
    EXPECT_EQ(LeseBewertungsAntwort(Parse(R"({"ok":true})")).Meldung, "Danke!");
}

TEST(Bewertung, VotingRoundsBecomeRowsAndPicturesTheirType)
{
    // Each candidate becomes one row that repeats its round, so two rounds with two and one
    // candidates give three rows.
    const std::vector<TVotingZeile> z = LeseVotingRunden(Parse(R"({"runden":[
        {"runde_id":3,"art":"stichwahl","ende":"2026-12-06","eigene_stimme":8,
         "kandidaten":[{"id":8,"titel":"Walmdach","von":"Max","bild_url":"https://h/8.png"},
                       {"id":9,"bild_url":"http://h/9.png"}]},
        {"runde_id":4,"ende":"2026-12-13","kandidaten":[{"id":1,"von":"Eva"}]}]})"));
    ASSERT_EQ(z.size(), 3u);
    // eigene_stimme is 8, so the tick stands at candidate 8 and not at the other one of the same
    // round.
    EXPECT_EQ(z[0].Runde, "Stichwahl bis 06.12. ✓");
    EXPECT_EQ(z[1].Runde, "Stichwahl bis 06.12.");
    // The second candidate has no title and gets a general one. Its picture address is http and is
    // left empty.
    EXPECT_EQ(z[1].Titel, "Projekt");
    EXPECT_EQ(z[1].BildUrl, QString());
    // A round without "art" counts as a weekly one.
    EXPECT_EQ(z[2].Runde, "Woche bis 13.12.");
    EXPECT_EQ(z[2].RundeId, 4);
    // The ending follows from the first bytes of the picture itself, so no file name or content
    // type is needed.
    EXPECT_EQ(ProjektbildEndung(QByteArray("\xFF\xD8\xFF\xE0", 4)), ".jpg");
    EXPECT_EQ(ProjektbildEndung(QByteArray("\x89PNG")), ".png");
}

} // namespace
