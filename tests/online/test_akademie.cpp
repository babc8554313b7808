// The academy's knowledge search and bookmark list against a loopback API host.
#include "AkademieTestSupport.h"
#include "foundation/platformPaths.h"
#include "online/AkademieSuche.h"
#include "online/Merkliste.h"
#include "online/OnlineFaeden.h"

#include <QDir>
#include <QObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Builds one hit as JSON by joining strings without escaping. The title also becomes part of the
// target address, so it must hold no quotes or blanks.
QByteArray Treffer(const QByteArray& titel, const QByteArray& ebene = "lektion",
                   const QByteArray& host = "akademie.pelvin.de")
{
    return R"({"titel":")" + titel + R"(","pfad":"Kurs","ziel":"https://)" + host + "/" + titel + R"(","fund":"transkript","ebene":")" + ebene + R"("})";
}

// Reads the search words back from the request path. FullyDecoded undoes percent escapes, but
// QUrlQuery leaves a plus sign alone, so blanks have to arrive as escapes for the comparisons to
// match.
QString Suchwort(const HttpRequest& r)
{
    return QUrlQuery(QUrl(QString::fromUtf8(r.path)).query()).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
}

// The host base is no GoogleTest class, so each fixture joins the two. Every test gets its own
// server and settings, and the base's destructor puts back the identifier and the settings store.
class AkademieSucheTest : public ::testing::Test, public AkademieHostTest {};

TEST_F(AkademieSucheTest, AnExplicitSearchWithoutHitsFallsBackToTheLongestWordTheTimersDoesNot)
{
    QStringList gesucht;
    server.handler = [&](const HttpRequest& r) {
        // The question mark in the prefix matters: the count goes to /akademie/suche/zaehl and
        // must not be recorded as a search.
        if (r.path.startsWith("/akademie/suche?")) {
            gesucht << Suchwort(r);
            // Only the single word finds anything, so the typed words fail first and force the
            // second search.
            return Json(200, Suchwort(r) == QLatin1String("Dachrinne") ? "{\"treffer\":[" + Treffer("Rinne") + "]}"
                                                                       : QByteArray(R"({"treffer":[]})"));
        }
        return Json(200, "{}");
    };
    // The 7 is a running number that comes back in the result, so a caller can tell which search
    // an answer belongs to. The last argument marks an explicit search, which permits the second
    // attempt.
    const TSuchErgebnis e = SucheAusfuehren(7, QStringLiteral("Gaube Traufe Dachrinne"), true);
    EXPECT_EQ(gesucht, QStringList({"Gaube Traufe Dachrinne", "Dachrinne"}));
    EXPECT_EQ(e.generation, 7u);
    EXPECT_EQ(e.gesucht, QStringLiteral("Dachrinne"));
    ASSERT_EQ(e.treffer.size(), 1u);
    EXPECT_TRUE(e.fehler.isEmpty());
    // The count keeps the words as typed.
    ASSERT_EQ(server.requests.last().path, "/akademie/suche/zaehl");
    const TJson zaehl = Body(server.requests.last());
    EXPECT_EQ(zaehl.value("begriff", ""), "Gaube Traufe Dachrinne");
    // One hit is counted although the words as typed found none. The default of -1 separates a
    // missing member from a real 0.
    EXPECT_EQ(zaehl.value("treffer", -1), 1);
    EXPECT_EQ(zaehl.value("quelle", ""), "desktop_lirbo");
    int ausgeblendet = 0;
    const auto zeilen = TrefferZeilen(e.treffer, {}, ausgeblendet);
    EXPECT_TRUE(TrefferStatusText(int(zeilen.size()), ausgeblendet, e.text, e.gesucht)
                    .startsWith(QStringLiteral("1 Treffer  (gesucht wurde: Dachrinne)   -   ")));

    gesucht.clear();
    // Without the flag there is one request and no second attempt, so the searched text equals the
    // typed one.
    const TSuchErgebnis timer = SucheAusfuehren(8, QStringLiteral("Gaube Traufe Dachrinne"), false);
    EXPECT_EQ(gesucht, QStringList({"Gaube Traufe Dachrinne"}));
    EXPECT_EQ(timer.gesucht, timer.text);
    EXPECT_TRUE(timer.treffer.empty());
}

TEST_F(AkademieSucheTest, EveryFailureOfTheSearchIsNotReachableAndAnOddAnswerIsNoHit)
{
    // An HTTP error counts as a failure even with a valid body, and so does text that is not JSON.
    // Valid JSON of the wrong shape is merely an empty result. Odd elements within the list are
    // kept as hits with empty fields, hence 2 in the last row.
    const struct {
        int status;
        QByteArray body;
        const char* fehler;
        size_t treffer;
    } cases[] = {
        {500, R"({"treffer":[]})", "nicht erreichbar", 0},
        {200, "<html>", "nicht erreichbar", 0},
        {200, R"([1,2])", "", 0},
        {200, R"({"treffer":{"titel":"x"}})", "", 0},
        {200, R"({"treffer":[7,{"titel":5,"ziel":"https://a.de/x"}]})", "", 2},
    };
    for (const auto& c : cases) {
        // The handler of the last row stays installed after the loop, and the check on treffer[1]
        // below depends on its answer.
        server.handler = [&](const HttpRequest&) { return Json(c.status, c.body); };
        const TSuchErgebnis e = SucheAusfuehren(1, QStringLiteral("Kehle"), true);
        EXPECT_EQ(e.fehler, QString::fromUtf8(c.fehler)) << c.body.constData();
        EXPECT_EQ(e.treffer.size(), c.treffer) << c.body.constData();
    }
    // A number where a text belongs reads as empty.
    EXPECT_TRUE(SucheAusfuehren(1, QStringLiteral("Kehle"), true).treffer[1].titel.isEmpty());
}

TEST(AkademieFilter, UncheckedLevelsAndAcademiesHideTheirRowsAndAreCounted)
{
    // The levels are spelled "Kurs", "modul" and "LEKTION" on purpose, as they must match in any
    // case. The last row has neither a known host nor a known level.
    const TTrefferListe treffer = {
        {"Kurs A", "p", "https://akademie.pelvin.de/a", "titel", "Kurs"},
        {"Modul B", "p", "https://lernen.korvalen.de/b", "transkript", "modul"},
        {"Lektion C", "p", "https://akademie.pelvin.de/c", "transkript", "LEKTION"},
        {"Sonst D", "p", "https://anderswo.de/d", "", "anderes"},
    };
    // The first flag belongs to the lernen host, the second to the akademie host and the third to
    // the level Kurs. A row is hidden as soon as its host or its level is switched off. An empty
    // filter shows everything, so the flags default to true. The entry with unknown host and level
    // stays even when four flags are off.
    const struct {
        TTrefferFilter filter;
        std::vector<QString> titel;
        int ausgeblendet;
    } cases[] = {
        {{}, {"Kurs A", "Modul B", "Lektion C", "Sonst D"}, 0},
        {{true, true, false, true, true}, {"Modul B", "Lektion C", "Sonst D"}, 1},
        {{false, true, true, true, true}, {"Kurs A", "Lektion C", "Sonst D"}, 1},
        {{true, false, false, false, false}, {"Sonst D"}, 3},
        {{true, false, true, true, true}, {"Modul B", "Sonst D"}, 2},
    };
    for (const auto& c : cases) {
        // Starts at -1, so the expected 0 proves that the function sets the count itself and does
        // not add to it.
        int ausgeblendet = -1;
        std::vector<QString> titel;
        for (const TTrefferZeile& z : TrefferZeilen(treffer, c.filter, ausgeblendet))
            titel.push_back(z.titel);
        EXPECT_EQ(titel, c.titel);
        EXPECT_EQ(ausgeblendet, c.ausgeblendet);
    }
    int n = 0;
    const auto alle = TrefferZeilen(treffer, {}, n);
    // Levels shrink to one letter and an unknown level to a blank, so the column keeps its width.
    // An empty place of finding is shown as "Titel".
    EXPECT_EQ(alle[0].ebene, "K");
    EXPECT_EQ(alle[1].fund, "Inhalt");
    EXPECT_EQ(alle[2].ebene, "L");
    EXPECT_EQ(alle[3].ebene, " ");
    EXPECT_EQ(alle[3].fund, "Titel");
    EXPECT_EQ(TrefferStatusText(3, 1, "Kurs", "Kurs"),
              "3 Treffer  -  1 Treffer durch Filter ausgeblendet   -   Haken setzen und unten merken. Doppelklick "
              "öffnet die Lektion.");
}

TEST(AkademieTexte, CutsNeverSplitACharacterAndTheFallBackWordIsTheFirstLongest)
{
    // max counts UTF-8 bytes, not characters. "abä" has 4 bytes, so a limit of 3 would cut ä in
    // half and the result is "ab". The euro sign needs 3 bytes and the globe 4, so smaller limits
    // leave nothing of them.
    const struct {
        QString text;
        int max;
        std::string cut;
    } cases[] = {
        {"abc", 5, "abc"},
        {"abcdef", 3, "abc"},
        {QStringLiteral("abä"), 3, "ab"},
        {QStringLiteral("abä"), 4, "ab\xC3\xA4"},
        {QStringLiteral("€x"), 2, ""},
        {QString::fromUcs4(U"\U0001F310y", 2), 3, ""},
        {QString::fromUcs4(U"\U0001F310y", 2), 4, "\xF0\x9F\x8C\x90"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8Gekuerzt(c.text, c.max), c.cut) << c.text.toStdString() << " " << c.max;
    EXPECT_EQ(RueckfallWort("Gaube Traufe Dachrinne"), "Dachrinne");
    EXPECT_EQ(RueckfallWort("Kehle Grat"), "Kehle");
    // Two-letter words are too short to search for, and without a usable word the result is empty.
    EXPECT_EQ(RueckfallWort("ab  cd"), "");
}

TEST_F(AkademieSucheTest, RememberingSendsAtMostFortyCutHitsAndReadsTheCountTaken)
{
    QByteArray antwort = R"({"uebernommen":3})";
    int status = 200;
    // Status and body are captured by reference, so the loop below changes the answers without a
    // new handler.
    server.handler = [&](const HttpRequest&) { return Json(status, antwort); };
    // 41 hits are one more than the request may carry. Each title is 159 letters and a two-byte ä,
    // which the cut has to drop whole; the search text below is built the same way with 79
    // letters.
    TTrefferListe treffer(41, TTreffer{QString(159, 'a') + QStringLiteral("ä"), "p", "https://x.de/1", "transkript", "kurs"});
    EXPECT_EQ(PostMerken(QString(79, 'b') + QStringLiteral("ö"), treffer), 3);
    const TJson body = Body(server.requests.last());
    EXPECT_EQ(server.requests.last().path, "/akademie/historie/merken");
    EXPECT_EQ(body.value("kennung", ""), "KENNUNG-1");
    EXPECT_EQ(body.value("begriff", ""), std::string(79, 'b'));
    ASSERT_EQ(body["treffer"].size(), 40u);
    EXPECT_EQ(body["treffer"][0].value("titel", ""), std::string(159, 'a'));
    EXPECT_EQ(body["treffer"][0].value("fund", ""), "transkript");

    // A failure gives -1: an HTTP error, a missing count, an answer that is no object, or a count
    // sent as text. 0 is a valid count and must stay distinct from it.
    const struct {
        int status;
        QByteArray body;
        int result;
    } cases[] = {{500, R"({"uebernommen":3})", -1}, {200, "{}", -1}, {200, "[3]", -1}, {200, R"({"uebernommen":"3"})", -1}, {200, R"({"uebernommen":0})", 0}};
    for (const auto& c : cases) {
        status = c.status;
        antwort = c.body;
        EXPECT_EQ(PostMerken("x", treffer), c.result) << c.body.constData();
    }
    const int vorher = int(server.requests.size());
    // Without an identifier the call ends with its own code -2 and sends nothing, which the
    // unchanged number of requests proves. The fixture's destructor puts the identifier back.
    SetInstallationsKennung(QString());
    EXPECT_EQ(PostMerken("x", treffer), -2);
    EXPECT_EQ(server.requests.size(), vorher);
}

// --- bookmark list -------------------------------------------------------------------

TEST(MerkDaten, MembersReadWithTheirDefaultsAndNewIsReadLeniently)
{
    TMerkDaten d;
    ASSERT_TRUE(LeseMerkDaten(R"({"ungelesen":"2","eintraege":[
        {"id":1,"neu":"false"},{"id":2,"neu":1},{"id":3,"neu":"FALSE"},{"id":4,"neu":"0"},{"id":5,"neu":""},
        {"id":6,"neu":true},{"id":7,"neu":0},{"id":8,"neu":"ja"},{"id":9,"neu":null},7,
        {"id":"10","ordner_id":2.5,"titel":null,"ziel":"https://x"}],
        "ordner":[{"id":3,"name":"A"},"x"],
        "fest":[{"schluessel":"videos","name":"Videos","eintraege":[{"art":"video","titel":"V","ziel":"https://v"}]},3]})",
                              d));
    // The count came as the text "2". Numbers are not converted from text, so the default of 0
    // applies.
    EXPECT_EQ(d.ungelesen, 0);
    std::vector<bool> neu;
    for (const TPostEintrag& e : d.eintraege)
        neu.push_back(e.neu);
    // False are: "false" in any case, "0", the empty text, 0, null and a missing member. Other
    // values such as 1 or "ja" count as new. The tenth element is the bare 7, which becomes an
    // entry of defaults.
    EXPECT_EQ(neu, std::vector<bool>({false, true, false, false, false, true, false, true, false, false, false}));
    const TPostEintrag& leer = d.eintraege[9];
    EXPECT_EQ(leer.id, 0);
    EXPECT_EQ(leer.ordner_id, -1);
    EXPECT_EQ(d.eintraege[10].id, 0);
    // An identifier sent as text reads as 0 and the fraction 2.5 as -1, which stands for "in no
    // folder".
    EXPECT_EQ(d.eintraege[10].ordner_id, -1);
    EXPECT_EQ(d.eintraege[10].ziel, "https://x");
    // The element "x" is no object, yet it keeps its place as a folder of defaults; the same goes
    // for the 3 in the fixed list.
    ASSERT_EQ(d.ordner.size(), 2u);
    EXPECT_EQ(d.ordner[0].eltern_id, -1);
    EXPECT_EQ(d.ordner[1].id, 0);
    ASSERT_EQ(d.fest.size(), 2u);
    EXPECT_EQ(d.fest[0].eintraege.size(), 1u);
    EXPECT_FALSE(LeseMerkDaten("[1]", d));
    EXPECT_FALSE(LeseMerkDaten("kein json", d));
    // d was filled by the first call, so a failed read must also clear what was there before.
    EXPECT_TRUE(d.eintraege.empty());
}

TMerkDaten BeispielDaten()
{
    TMerkDaten d;
    // Child listed before its parent; 30 names a folder that does not exist;
    // 40 and 41 name each other.
    d.ordner = {{11, 10, "Kind"}, {10, -1, "Eltern"}, {20, 30, "Waise"}, {40, 41, "Kreis A"}, {41, 40, "Kreis B"},
                {12, 11, "Enkel"}};
    // The second number is the folder. Entry 100 lies in the orphan and 101 in the circle, so both
    // lose their folder; 102 lies three levels deep; 103 has neither folder nor title. The last
    // member marks an entry as new.
    d.eintraege = {{100, 20, "bei Waise", "", "", "", "", false},
                   {101, 40, "im Kreis", "", "", "", "", true},
                   {102, 12, "beim Enkel", "", "", "", "", false},
                   {103, -1, "", "", "", "", "", false}};
    d.fest = {{"videos", "Videos", {{"video", "Film", "https://v"}, {"info", "Seite", "https://i"}}}};
    return d;
}

// Joins the texts from the root down to node k by following the parent indexes up to a negative
// one. It ends only because the finished tree contains no circles; a negative k gives an empty
// text.
QString Pfad(const TMerkBaum& b, int k)
{
    QStringList teile;
    for (; k >= 0; k = b[size_t(k)].eltern)
        teile.prepend(b[size_t(k)].text);
    return teile.join(QLatin1Char('/'));
}

TEST(MerkBaum, OrphansAndCyclesAreHiddenAndTheirEntriesStandUnsorted)
{
    const TMerkDaten d = BeispielDaten();
    const TMerkBaum b = MerkBaum(d);
    QStringList pfade;
    for (size_t i = 0; i < b.size(); ++i)
        pfade << Pfad(b, int(i));
    // The nodes stand in a fixed order: the built-in branch, "Unsortiert", the folders, then the
    // entries in the order of the data. Orphans and circles appear nowhere, and their entries hang
    // under "Unsortiert".
    EXPECT_EQ(pfade, QStringList({"Lirbo Akademie & Infos", "Lirbo Akademie & Infos/Videos",
                                  QStringLiteral("Lirbo Akademie & Infos/Videos/\u25B6 Film"),
                                  QStringLiteral("Lirbo Akademie & Infos/Videos/") + QString::fromUcs4(U"\U0001F310", 1)
                                      + QStringLiteral(" Seite"),
                                  "Unsortiert", "Eltern", "Eltern/Kind", "Eltern/Kind/Enkel", "Unsortiert/bei Waise",
                                  "Unsortiert/NEU  im Kreis", "Eltern/Kind/Enkel/beim Enkel",
                                  "Unsortiert/(ohne Titel)"}));
    EXPECT_EQ(b[3].nummer, 1); // the flat index over all fixed entries
}

// The passes place a folder listed before its parent one pass later, so a
// parent's children stand in the order: those after it in the list first.
TEST(MerkBaum, FoldersStandInTheOrderOfThePasses)
{
    // Second case traced: the first pass skips 2, places 1 and then 3, skips 5 because 2 is still
    // absent, and places 4. The second pass places 2 and then 5. That gives E, nach, F, vor,
    // enkel. The backward chain needs a pass for each folder.
    const struct {
        const char* fall;
        std::vector<TMerkOrdner> ordner;
        QStringList pfade;
    } faelle[] = {
        {"chain listed backwards",
         {{4, 3, "d"}, {3, 2, "c"}, {2, 1, "b"}, {1, -1, "a"}},
         {"a", "a/b", "a/b/c", "a/b/c/d"}},
        {"children before and after their parent",
         {{2, 1, "vor"}, {1, -1, "E"}, {3, 1, "nach"}, {5, 2, "enkel"}, {4, -1, "F"}},
         {"E", "E/nach", "F", "E/vor", "E/vor/enkel"}},
        {"a folder naming itself, a duplicate id",
         {{7, 7, "selbst"}, {1, -1, "A"}, {1, -1, "A2"}, {2, 1, "unter A"}},
         {"A", "A2", "A/unter A"}},
    };
    // In the last case the folder that names itself is never placed. Both folders with id 1
    // appear, but the child goes to the first of them.
    for (const auto& f : faelle) {
        TMerkDaten d;
        d.ordner = f.ordner;
        const TMerkBaum b = MerkBaum(d);
        QStringList pfade;
        for (size_t i = 0; i < b.size(); ++i)
            if (b[i].art == mkOrdner)
                pfade << Pfad(b, int(i));
        EXPECT_EQ(pfade, f.pfade) << f.fall;
    }
}

// A hostile answer: a chain of folders thousands deep, or more folders
// than anyone keeps. What lies beyond the bounds is not shown, and its
// entries stand under "Unsortiert".
TEST(MerkBaum, DepthAndCountAreBounded)
{
    TMerkDaten tief;
    // Listed from the deepest folder up, so each pass can place only one: the slowest order for
    // the tree builder.
    for (int i = 3000; i >= 1; --i)
        tief.ordner.push_back({i, i == 1 ? -1 : i - 1, QString::number(i)});
    // The first entry lies far below the depth limit, the second in the last folder that is still
    // shown.
    tief.eintraege = {{1, 3000, "ganz unten", "", "", "", "", false},
                      {2, kMaxMerkTiefe, "unterste Ebene", "", "", "", "", false}};
    const TMerkBaum b = MerkBaum(tief);
    EXPECT_GE(FindeMerkKnoten(b, mkOrdner, kMaxMerkTiefe), 0);
    EXPECT_EQ(FindeMerkKnoten(b, mkOrdner, kMaxMerkTiefe + 1), -1);
    // Depth counts from 0: folder 1 is at 0, so folder k is at k - 1.
    EXPECT_EQ(Tiefe(b, FindeMerkKnoten(b, mkOrdner, kMaxMerkTiefe)), kMaxMerkTiefe - 1);
    EXPECT_EQ(Pfad(b, FindeMerkKnoten(b, mkEintrag, 0)), "Unsortiert/ganz unten");
    EXPECT_TRUE(Pfad(b, FindeMerkKnoten(b, mkEintrag, 1)).endsWith(QStringLiteral("/%1/unterste Ebene").arg(kMaxMerkTiefe)));

    TMerkDaten breit;
    for (int i = 1; i <= kMaxMerkOrdner + 5; ++i)
        breit.ordner.push_back({i, -1, QString::number(i)});
    const TMerkBaum w = MerkBaum(breit);
    EXPECT_GE(FindeMerkKnoten(w, mkOrdner, kMaxMerkOrdner), 0);
    EXPECT_EQ(FindeMerkKnoten(w, mkOrdner, kMaxMerkOrdner + 1), -1);
}

TEST(MerkBaum, AFolderNeverMovesIntoItselfOrBelowItself)
{
    const TMerkDaten d = BeispielDaten();
    const TMerkBaum b = MerkBaum(d);
    // Folders are looked up by their id, but entries by their position in the list: entry 2 below
    // is the one with id 102.
    const int eltern = FindeMerkKnoten(b, mkOrdner, 10), kind = FindeMerkKnoten(b, mkOrdner, 11);
    const int enkel = FindeMerkKnoten(b, mkOrdner, 12), unsortiert = FindeMerkKnoten(b, mkUnsortiert, 0);
    const int eintrag = FindeMerkKnoten(b, mkEintrag, 2), fest = FindeMerkKnoten(b, mkFestOrdner, 0);
    QStringList texte;
    for (const TVerschiebeZiel& z : VerschiebeZiele(b, kind))
        texte << z.text;
    // The present parent remains a target; the folder itself and its child "Enkel" are left out.
    EXPECT_EQ(texte, QStringList({"Unsortiert", "Eltern"}));
    texte.clear();
    for (const TVerschiebeZiel& z : VerschiebeZiele(b, eintrag))
        texte << z.text;
    // Four blanks per level show the depth. An entry can go into any folder, since nothing lies
    // below it.
    EXPECT_EQ(texte, QStringList({"Unsortiert", "Eltern", "    Kind", "        Enkel"}));

    // The entry used here lies in "Enkel", so dropping "Eltern" on it would put that folder below
    // itself. The built-in branch takes nothing in, and neither it nor "Unsortiert" can be moved.
    const struct {
        int von, nach;
        bool erlaubt;
    } drops[] = {
        {kind, enkel, false}, {kind, kind, false},      {kind, unsortiert, true}, {enkel, eltern, true},
        {eltern, eintrag, false}, {eintrag, kind, true}, {kind, fest, false},     {unsortiert, eltern, false},
        {fest, eltern, false},
    };
    for (const auto& c : drops)
        EXPECT_EQ(DropErlaubt(b, c.von, c.nach), c.erlaubt) << Pfad(b, c.von).toStdString() << " -> "
                                                           << Pfad(b, c.nach).toStdString();

    QString aktion, meldung;
    TJson anfrage;
    ASSERT_TRUE(VerschiebeAnfrage(b, d, eintrag, unsortiert, aktion, anfrage, meldung));
    EXPECT_EQ(aktion, "treffer_verschieben");
    // "In no folder" is sent as null, not as the -1 used internally.
    EXPECT_EQ(anfrage.dump(), R"({"ordner_id":null,"treffer_id":102})");
    // An entry as target stands for the place it lies in. Entry 0 hangs under "Unsortiert", so the
    // folder moves to the top level.
    ASSERT_TRUE(VerschiebeAnfrage(b, d, enkel, FindeMerkKnoten(b, mkEintrag, 0), aktion, anfrage, meldung));
    EXPECT_EQ(aktion, "ordner_verschieben");
    // The comparison covers the member order too: members stay in the order in which they were
    // added, so adding them differently would fail here.
    EXPECT_EQ(anfrage.dump(), R"({"id":12,"eltern_id":null})");
    EXPECT_FALSE(VerschiebeAnfrage(b, d, eintrag, fest, aktion, anfrage, meldung));
    EXPECT_EQ(meldung, "In den festen Ordner kann nichts verschoben werden.");
    EXPECT_FALSE(VerschiebeAnfrage(b, d, unsortiert, eltern, aktion, anfrage, meldung));
    EXPECT_EQ(meldung, "Nur eigene Einträge und Ordner lassen sich verschieben.");
}

class MerklisteTest : public ::testing::Test, public AkademieHostTest {};

TEST_F(MerklisteTest, FolderActionsCarryIdentifierAndActionAndTheirAnswersGiveMessageOrId)
{
    // Any success gives an empty message, and an unreadable or missing id simply becomes 0. On an
    // error the server's own text is used if it is not empty, otherwise the HTTP status.
    const struct {
        int status;
        QByteArray body;
        const char* meldung;
        qint32 id;
    } cases[] = {
        {200, R"({"id":17})", "", 17},
        {200, R"({})", "", 0},
        {200, "kein json", "", 0},
        {403, R"({"fehler":"Ordner ist voll"})", "Nicht möglich: Ordner ist voll", 0},
        {500, "<html>", "Nicht möglich (HTTP 500)", 0},
        {404, R"({"fehler":""})", "Nicht möglich (HTTP 404)", 0},
    };
    for (const auto& c : cases) {
        server.handler = [&](const HttpRequest&) { return Json(c.status, c.body); };
        TJson anfrage = TJson::object();
        anfrage["name"] = "Neu";
        anfrage["eltern_id"] = nullptr;
        // "alt" and -5 are stale values that the call has to overwrite in every case.
        QString meldung = "alt";
        qint32 id = -5;
        MerkordnerAktion("anlegen", anfrage, meldung, id);
        EXPECT_EQ(meldung, QString::fromUtf8(c.meldung)) << c.body.constData();
        EXPECT_EQ(id, c.id) << c.body.constData();
    }
    EXPECT_EQ(server.requests.last().path, "/akademie/merkordner");
    // The caller's members come first; the identifier and the action are appended to them.
    EXPECT_EQ(Body(server.requests.last()).dump(),
              R"({"name":"Neu","eltern_id":null,"kennung":"KENNUNG-1","aktion":"anlegen"})");
}

TEST_F(MerklisteTest, TheCounterReachesItsHandlerAndGivesMinusOneOnFailure)
{
    QObject empfaenger;
    int status = 200;
    server.handler = [&](const HttpRequest&) { return Json(status, R"({"ungelesen":4})"); };
    // The status changes before each call, and the handler reads it by reference.
    for (const auto& [s, erwartet] : {std::pair{200, 4}, std::pair{500, -1}}) {
        status = s;
        // The optional separates "not called yet" from every number, including the -1 for failure.
        std::optional<qint32> zahl;
        StartPostZahl(&empfaenger, [&](qint32 n) { zahl = n; });
        // The answer arrives through the event loop, so the test has to keep it running while it
        // waits.
        ASSERT_TRUE(Warte([&] { return zahl.has_value(); }));
        EXPECT_EQ(*zahl, erwartet);
    }
    const TJson body = Body(server.requests.first());
    EXPECT_EQ(server.requests.first().path, "/akademie/historie");
    // Asking for the count must not mark anything as read. The default of true makes a missing
    // member fail.
    EXPECT_EQ(body.value("als_gelesen", true), false);
    EXPECT_EQ(body.value("instanz", ""), "pelvin");
    // Waits until the earlier threads have ended, so that the count of running threads below
    // concerns the next request alone.
    ASSERT_TRUE(WarteAufOnlineFaeden(10000));

    // A receiver gone before the answer gets nothing.
    bool gerufen = false;
    {
        // Destroyed at the end of the block while its request may still be under way; the callback
        // must then be dropped.
        QObject kurz;
        StartPostZahl(&kurz, [&](qint32) { gerufen = true; });
    }
    ASSERT_TRUE(Warte([] { return LaufendeOnlineFaeden() == 0; }));
    // Delivers whatever the thread queued just before it ended, or a late callback would go
    // unnoticed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(gerufen);

    SetInstallationsKennung(QString());
    const int vorher = int(server.requests.size());
    std::optional<qint32> zahl;
    StartPostZahl(&empfaenger, [&](qint32 n) { zahl = n; });
    ASSERT_TRUE(Warte([&] { return zahl.has_value(); }));
    // Without an identifier the handler is still called, with -1, and no request leaves. A caller
    // can therefore count on an answer while its receiver lives.
    EXPECT_EQ(*zahl, -1);
    EXPECT_EQ(server.requests.size(), vorher);
}

TEST(AkademieInstanz, TheNearestPartnerFileWithinFourParentsDecides)
{
    TempFolder tmp;
    // Counted from the program's folder, d is the first parent, c the second, b the third and a
    // the fourth; the temporary folder itself is the fifth.
    const QString tief = tmp.path() + QStringLiteral("/a/b/c/d/prog");
    QDir().mkpath(tief);
    SetProgramFilePathOverride(tief + QStringLiteral("/Hubrin"));
    // No file exists yet, so this is the value used when none is found.
    EXPECT_EQ(GetAkademieInstanz(), "pelvin");
    // The section line, the blanks around key and value and the capitals must all be tolerated;
    // the result comes back in lower case.
    WriteFileBytes(tmp.path() + QStringLiteral("/a/partner.ini"), "[x]\n Kuerzel = KORVALEN \n");
    EXPECT_EQ(GetAkademieInstanz(), "korvalen");
    // A nearer file without the line counts as the other.
    WriteFileBytes(tmp.path() + QStringLiteral("/a/b/c/partner.ini"), "kuerzel=pelvin\n");
    // The file in c is nearer than the one in a and decides alone.
    EXPECT_EQ(GetAkademieInstanz(), "pelvin");
    QFile::remove(tmp.path() + QStringLiteral("/a/b/c/partner.ini"));
    // Five parents up is too far.
    QFile::rename(tmp.path() + QStringLiteral("/a/partner.ini"), tmp.path() + QStringLiteral("/partner.ini"));
    EXPECT_EQ(GetAkademieInstanz(), "pelvin");
    // The override holds for the whole process and would otherwise affect later tests.
    SetProgramFilePathOverride(QString());
}

} // namespace
