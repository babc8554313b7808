// The supplier feedback store.
#include "support/TestSupport.h"
#include "foundation/SysUtils.h"
#include "trade/HaendlerRueckmeldungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The test body runs after SetUp has pointed the data home at this fixture's own temporary folder,
// so the store starts out absent and no test sees another's entries.
class Rueckmeldungen : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", ordner.path().toUtf8());
        // schreibe() opens the store file directly, and QFile does not create folders, so the
        // folder has to exist beforehand.
        QDir().mkpath(ordner.path() + QStringLiteral("/Nox"));
    }

    static TRueckmeldungJson eintrag(const char* lieferant, const char* nummer, double preis)
    {
        // Three pairs that begin with a string make a JSON object, not an array. The price is a
        // double, so 1 appears in the file as 1.0.
        return {{"lieferant", lieferant}, {"artikelnummer", nummer}, {"preis", preis}};
    }
    static QByteArray lies(const QString& pfad)
    {
        QFile f(pfad);
        // A missing file reads as empty bytes. store() then fails in the parser instead of passing
        // for a store without entries.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void schreibe(const QString& pfad, const QByteArray& bytes)
    {
        QFile f(pfad);
        // A failed ASSERT leaves just this helper; the test that called it goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    TRueckmeldungJson store() const { return TRueckmeldungJson::parse(lies(HaendlerRueckmeldungenPath()).toStdString()); }
    // "lieferant|artikelnummer=preis" of every entry, in order.
    std::vector<std::string> schluessel() const
    {
        std::vector<std::string> s;
        // The parsed store needs a name: looping straight over store()["eintraege"] would leave
        // the loop with a reference into a destroyed temporary.
        const TRueckmeldungJson gelesen = store();
        for (const auto& e : gelesen["eintraege"])
            s.push_back(e.value("lieferant", "") + "|" + e.value("artikelnummer", "") + "=" +
                        std::to_string(int(e.value("preis", 0.0))));
        return s;
    }

    testsupport::TempFolder ordner;
};

} // namespace

TEST_F(Rueckmeldungen, TheFirstMergeWritesTheStoreAsIndentedJson)
{
    EXPECT_EQ(HaendlerRueckmeldungenPath(), ordner.path() + QStringLiteral("/Nox/haendler_rueckmeldungen.json"));
    SaveHaendlerRueckmeldungen({eintrag("H", "A", 1), eintrag("H", "A", 2)});
    // Comparing the bytes pins the member order, the indentation by two blanks and the missing
    // line break at the end.
    EXPECT_EQ(lies(HaendlerRueckmeldungenPath()),
              QByteArray("{\n  \"format\": \"haendler_rueckmeldungen 1\",\n  \"eintraege\": [\n    {\n"
                         "      \"lieferant\": \"H\",\n      \"artikelnummer\": \"A\",\n      \"preis\": 1.0\n    },\n"
                         "    {\n      \"lieferant\": \"H\",\n      \"artikelnummer\": \"A\",\n      \"preis\": 2.0\n"
                         "    }\n  ]\n}"))
        << "two new entries of one key are both kept";
    // There was no store before this merge, so there is nothing to back up.
    EXPECT_FALSE(QFileInfo::exists(HaendlerRueckmeldungenPath() + QStringLiteral(".bak")));
}

TEST_F(Rueckmeldungen, AReplacedEntryMovesToTheEndAndCaseCounts)
{
    SaveHaendlerRueckmeldungen({eintrag("H", "ABC", 1), eintrag("H", "X", 2), eintrag("G", "ABC", 3)});
    const QByteArray vorher = lies(HaendlerRueckmeldungenPath());
    SaveHaendlerRueckmeldungen({eintrag("H", "ABC", 4), eintrag("H", "abc", 5)});
    // H|ABC=1 leaves the front and comes back as H|ABC=4 behind the untouched entries; abc is a
    // different key and is appended.
    EXPECT_EQ(schluessel(), (std::vector<std::string>{"H|X=2", "G|ABC=3", "H|ABC=4", "H|abc=5"}));
    EXPECT_EQ(lies(HaendlerRueckmeldungenPath() + QStringLiteral(".bak")), vorher) << "the store before the merge";
    // Members the store does not know are kept; a missing key member counts as empty.
    SaveHaendlerRueckmeldungen({{{"artikelnummer", "X"}, {"eigenes", {1, 2}}}, {{"lieferant", "H"}}});
    // The entry without a supplier has the key "" and X, so it does not replace H|X. It lands
    // behind the four older ones, at index 4.
    EXPECT_EQ(store()["eintraege"][4]["eigenes"], TRueckmeldungJson({1, 2}));
    EXPECT_EQ(schluessel().size(), 6u);
}

TEST_F(Rueckmeldungen, AStoreThatIsNoStoreIsSetAside)
{
    // Some of these parse as JSON but have the wrong shape, others do not parse; both kinds must
    // end the same way.
    const char* inhalte[] = {"\"nur ein Text\"", "[]", "{\"eintraege\": {}}", "{\"eintraege\": [", "\xFF\xFE",
                             "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"};
    for (const char* inhalt : inhalte) {
        schreibe(HaendlerRueckmeldungenPath(), inhalt);
        // A file set aside earlier is in the way in each round; the check below expects it to be
        // replaced.
        schreibe(HaendlerRueckmeldungenPath() + QStringLiteral(".defekt"), "alt");
        // array() is spelled out because a brace list with a single object can be taken for that
        // object itself.
        SaveHaendlerRueckmeldungen(TRueckmeldungJson::array({eintrag("H", "A", 1)}));
        EXPECT_EQ(schluessel(), std::vector<std::string>{"H|A=1"}) << inhalt;
        EXPECT_EQ(lies(HaendlerRueckmeldungenPath() + QStringLiteral(".defekt")), QByteArray(inhalt))
            << "kept for reading by hand, not dropped";
    }
}

TEST_F(Rueckmeldungen, AStoreThatCannotBeWrittenRaisesAndKeepsTheOldOne)
{
    SaveHaendlerRueckmeldungen(TRueckmeldungJson::array({eintrag("H", "A", 1)}));
    const QByteArray vorher = lies(HaendlerRueckmeldungenPath());
    {
        // Ten bytes of room are too few for fifty more entries, so the write fails midway. The
        // block ends the limit before the store is read back.
        testsupport::FileSizeLimit grenze(vorher.size() + 10);
        TRueckmeldungJson viele = TRueckmeldungJson::array();
        for (int i = 0; i < 50; ++i)
            viele.push_back(eintrag("H", "B", i));
        EXPECT_THROW(SaveHaendlerRueckmeldungen(viele), Exception);
    }
    EXPECT_EQ(lies(HaendlerRueckmeldungenPath()), vorher);
}

TEST_F(Rueckmeldungen, TheStoreKeepsTheLatestEntriesUpToItsBound)
{
    const auto schluesselVon = [](const TRueckmeldungJson& eintraege) {
        std::vector<std::string> s;
        for (const auto& e : eintraege)
            s.push_back(e.value("lieferant", "") + "|" + e.value("artikelnummer", ""));
        return s;
    };
    // Five old entries against a bound of five: whatever is really new pushes something out.
    TRueckmeldungJson alte = TRueckmeldungJson::array();
    for (const char* nummer : {"1", "2", "3", "4", "5"})
        alte.push_back(eintrag("H", nummer, 1));
    const struct {
        const char* fall;
        TRueckmeldungJson neue;
        // First case: 3 leaves its old place, so 1, 2, 4, 5 and three new ones make seven. Two
        // must go, the oldest being 1 and 2, which leaves 4, 5, 3, G|1, G|2.
        std::vector<std::string> erwartet;
    } faelle[] = {
        {"one known again, two new: the two oldest others make room",
         {eintrag("H", "3", 2), eintrag("G", "1", 2), eintrag("G", "2", 2)},
         {"H|4", "H|5", "H|3", "G|1", "G|2"}},
        {"more new ones than the bound: the latest of them",
         {eintrag("K", "1", 2), eintrag("K", "2", 2), eintrag("K", "3", 2), eintrag("K", "4", 2), eintrag("K", "5", 2),
          eintrag("K", "6", 2)},
         {"K|2", "K|3", "K|4", "K|5", "K|6"}},
        {"within the bound nothing goes", {eintrag("H", "1", 2)}, {"H|2", "H|3", "H|4", "H|5", "H|1"}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(schluesselVon(MischeRueckmeldungen(alte, f.neue, 5)), f.erwartet) << f.fall;
    // The store is held to the program's bound.
    TRueckmeldungJson viele = TRueckmeldungJson::array();
    // The loop runs up to and including the bound, which gives one entry too many, all with
    // different numbers so that none replaces another.
    for (int i = 0; i <= kMaxRueckmeldungen; ++i)
        viele.push_back({{"lieferant", "H"}, {"artikelnummer", std::to_string(i)}});
    EXPECT_EQ(MischeRueckmeldungen(TRueckmeldungJson::array(), viele).size(), size_t(kMaxRueckmeldungen));
}
