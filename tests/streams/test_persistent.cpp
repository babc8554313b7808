// Object headers and class versions, class numbers and the registry, the
// child list and the unit's start and end.
#include "StreamTestClasses.h"

#include "foundation/UnitStartup.h"

#include <QSet>
#include <QtEndian>
#include <cmath>
#include <deque>
#include <gmock/gmock.h>
#include <string>

using namespace streamtest;
using testsupport::Hex;
using testsupport::ToHex;
using ::testing::ElementsAre;

namespace {

// Same name as TPunkt but for ASCII case: must not register beside it.
class TPUNKT : public TQivPersistent {
    QIV_CLASS(TPUNKT, TQivPersistent)
};
QIV_DEFINE_CLASS(TPUNKT);

// The header checked here is the byte 14 hex (20), a four-byte count and one version byte per
// class level from TQivPersistent down. Save starts at the 14; the class number in front of it is
// written only when a whole object goes out, as in WrittenObject.
class Header : public StreamFixture {};

TEST_F(Header, NewObjectWritesFormatAndEmptyVersions)
{
    // TQivPersistent itself writes a count of 0. After loading, asking for a version that has no
    // entry gives 0, even for a class the object does not descend from.
    TQivPersistent plain;
    const QByteArray bytes = Written([&](TQivWriteReader& w) { plain.Save(w); });
    EXPECT_EQ(ToHex(bytes), "14 00 00 00 00");
    MemoryStream s(bytes);
    TQivPersistent loaded;
    loaded.Load(s.rw());
    EXPECT_TRUE(loaded.ClassVersions.empty());
    EXPECT_EQ(loaded.GetClassVersion(TQivPersistent::StaticClass), 0);
    EXPECT_EQ(loaded.GetClassVersion(TPunkt::StaticClass), 0);
}

TEST_F(Header, OneVersionBytePerLevel)
{
    TTestMitte mitte;
    const QByteArray bytes = Written([&](TQivWriteReader& w) { mitte.Save(w); });
    // Count 3, then 00 for TQivPersistent, 06 for TTestBasis and 04 for TTestMitte: 1 + 4 + 3 = 8
    // bytes. TPunkt adds one level and its 07, hence 9 bytes below.
    EXPECT_EQ(ToHex(bytes.left(8)), "14 03 00 00 00 00 06 04");
    TPunkt punkt;
    EXPECT_EQ(ToHex(Written([&](TQivWriteReader& w) { punkt.Save(w); }).left(9)), "14 04 00 00 00 00 06 04 07");
}

TEST_F(Header, OldSingleByteIsTheVersionOfTheObjectsOwnClass)
{
    // TPunkt, three levels down, as an older program wrote it: version
    // byte 07, then the fields of versions 0, 0 and 7.
    const QByteArray old = Hex("0F 87 6D 18 07") + Written([](TQivWriteReader& w) {
                               w.WriteInteger(42);
                               w.WriteDouble(2.5);
                               w.WriteDouble(1);
                               w.WriteDouble(2);
                               w.WriteDouble(3);
                           });
    MemoryStream s(old);
    std::unique_ptr<TQivPersistent> read(s.rw().ReadObject());
    auto* punkt = dynamic_cast<TPunkt*>(read.get());
    ASSERT_NE(punkt, nullptr) << LastStreamError.toStdString();
    EXPECT_THAT(punkt->ClassVersions, ElementsAre(0, 0, 0, 7));
    EXPECT_EQ(punkt->FormatByte, 20);
    EXPECT_EQ(punkt->Nummer, 42);
    EXPECT_EQ(punkt->Wert, 2.5);
    EXPECT_EQ(punkt->Z, 3.0);
    EXPECT_EQ(s.rw().Position(), old.size());
    // Saving writes the new header with the current versions.
    EXPECT_EQ(ToHex(WrittenObject(punkt).mid(4, 9)), "14 04 00 00 00 00 06 04 07");

    // An old byte that happens to be 20 is a new header.
    MemoryStream twenty(Hex("14 02 00 00 00 05 03") + Written([](TQivWriteReader& w) { w.WriteInteger(7); }));
    // QivLoad starts at the header, without a class number. The count 2 gives 5 to TQivPersistent
    // and 3 to TTestBasis; as 3 is below 6, no name is expected and the stream may end after
    // Nummer.
    std::unique_ptr<TTestBasis> basis = QivLoad<TTestBasis>(twenty.rw());
    EXPECT_THAT(basis->ClassVersions, ElementsAre(5, 3));
    EXPECT_EQ(basis->Nummer, 7);
}

TEST_F(Header, VersionCountBeyondTheStreamIsAReadError)
{
    // The count is 2147483647, but behind it, at position 5, only 7 - 5 = 2 bytes are left. The
    // message shows the count as the number of bytes asked for, since each version takes one byte.
    MemoryStream s(Hex("14 FF FF FF 7F 01 02"));
    TQivPersistent object;
    try {
        object.Load(s.rw());
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Stream-Lesefehler: 2147483647 Bytes verlangt, 2 vorhanden @ Pos=5/7");
    }
}

TEST_F(Header, SetClassVersionGrowsTheArray)
{
    // TTestMitte is at level 2, so the array grows to three entries and the gaps are filled with
    // 0. Asking for TPunkt at level 3 gives 0 without growing it, as the last check confirms.
    TPunkt punkt;
    punkt.SetClassVersion(TTestMitte::StaticClass, 3);
    EXPECT_THAT(punkt.ClassVersions, ElementsAre(0, 0, 3));
    EXPECT_EQ(punkt.GetClassVersion(TTestMitte::StaticClass), 3);
    EXPECT_EQ(punkt.GetClassVersion(TPunkt::StaticClass), 0);
    punkt.SetClassVersion(TTestBasis::StaticClass, 9);
    EXPECT_THAT(punkt.ClassVersions, ElementsAre(0, 9, 3));
}

// The registry is global. The fixture fills it with the test classes before each test, so a test
// that needs an exact content or order has to restart the unit first.
class Registry : public StreamFixture {};

TEST_F(Registry, ClassNumbersComeFromTheName)
{
    // Each class has two numbers, one from the name as spelled and one from the name in upper
    // case. The writer puts the upper case one in the stream, low byte first: 0x186D870F becomes
    // 0F 87 6D 18.
    EXPECT_EQ(TPunkt::StaticClass.ClassNum(), 0x2EF86ABBu);
    EXPECT_EQ(TPunkt::StaticClass.ClassNumUpper(), 0x186D870Fu);
    TPunkt punkt;
    EXPECT_EQ(ToHex(WrittenObject(&punkt).left(4)), "0F 87 6D 18");
    EXPECT_EQ(TPunkt::StaticClass.Level(), 3);
    EXPECT_EQ(punkt.ClassName(), "TPunkt");
}

TEST_F(Registry, RegisteringAddsTheAncestorsOnce)
{
    // Ending and starting the unit empties the registry; otherwise the classes registered by the
    // fixture would decide the order checked below.
    QivStreamsFinalization();
    QivStreamsInitialization();
    RegisterStreamClass(TPunkt::StaticClass);
    RegisterStreamClass(TPunkt::StaticClass);
    RegisterStreamClass(TTestListe::StaticClass);
    QStringList names;
    for (const TQivPersistentClass* c : RegisteredClasses())
        names << c->ClassName();
    // A class is followed by its ancestors, nearest first. TTestListe adds only itself, because
    // TTestBasis and TQivPersistent came in with TPunkt, and registering TPunkt again adds
    // nothing.
    EXPECT_EQ(names, QStringList({"TPunkt", "TTestMitte", "TTestBasis", "TQivPersistent", "TTestListe"}));
    ASSERT_EQ(ClassesByNum().size(), 5u);
    ASSERT_EQ(ClassesByNumUpper().size(), 5u);
    // Both lists must stay in strictly rising order of their number, whatever the order of
    // registration.
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_LT(ClassesByNum()[i - 1]->Num, ClassesByNum()[i]->Num);
        EXPECT_LT(ClassesByNumUpper()[i - 1]->NumUpper, ClassesByNumUpper()[i]->NumUpper);
    }
}

TEST_F(Registry, LookUps)
{
    // The name search ignores ASCII case. The linear number search knows only the upper case
    // number, so it misses the number as spelled, which FindStreamClassByNum finds.
    EXPECT_EQ(FindStreamClassByName("tpunkt"), &TPunkt::StaticClass);
    EXPECT_EQ(FindStreamClassByName("TNichts"), nullptr);
    EXPECT_EQ(FindStreamClassByNumLinear(0x186D870Fu), &TPunkt::StaticClass);
    EXPECT_EQ(FindStreamClassByNumLinear(0x2EF86ABBu), nullptr);
    // As spelled in the first search, upper case in the second.
    EXPECT_EQ(FindStreamClassByNum(0x2EF86ABBu), &TPunkt::StaticClass);
    EXPECT_EQ(FindStreamClassByNum(0x186D870Fu), &TPunkt::StaticClass);
    for (const TQivPersistentClass* c : RegisteredClasses()) {
        EXPECT_EQ(FindStreamClassByNum(c->ClassNum()), c) << c->Name;
        EXPECT_EQ(FindStreamClassByNum(c->ClassNumUpper()), c) << c->Name;
    }
    EXPECT_EQ(FindStreamClassByNum(0x12345678u), nullptr);
    TTestMitte mitte;
    // The lookup goes by the object's own class, not by an ancestor that is registered as well.
    EXPECT_EQ(GetStreamClassOf(mitte), &TTestMitte::StaticClass);
}

// The reader's own search, over so many classes that many numbers share a
// top byte: each class from its number as written and as spelled, the
// numbers next to them only where a class has them, and of two classes with
// one number the one registered first, whichever that is.
TEST_F(Registry, TheReaderFindsEachOfManyClassesByItsNumber)
{
    // Abstract: reading one stops with a text that names the class found.
    std::deque<std::string> names;
    // A deque leaves its elements in place when it grows at the end, so the c_str() pointers
    // passed to the classes remain valid. A vector would move short strings together with their
    // characters.
    std::deque<TQivPersistentClass> classes;
    for (int i = 0; i < 1000; ++i) {
        names.push_back("TViele" + std::to_string(i));
        classes.emplace_back(names.back().c_str(), &TQivPersistent::StaticClass, nullptr);
    }
    // Equal numbers, as spelled and in upper case.
    static const TQivPersistentClass kollisionA{"TKollisionRAMJJ9R", &TQivPersistent::StaticClass, nullptr};
    static const TQivPersistentClass kollisionB{"TKollision4V1YDSB", &TQivPersistent::StaticClass, nullptr};
    // Without this pair of equal numbers the check for the first registered class would prove
    // nothing, so the test stops here if they differ.
    ASSERT_EQ(kollisionA.ClassNumUpper(), kollisionB.ClassNumUpper());
    ASSERT_EQ(kollisionA.ClassNum(), kollisionB.ClassNum());

    // Puts a bare class number before the reader and returns what came of it as text. RaiseErrors
    // lets the message out as an exception, and that message tells which class the search hit;
    // "gelesen" would mean that no error occurred.
    auto readClassNumber = [](quint32 number) {
        QByteArray bytes(4, '\0');
        // Written low byte first on any machine, as class numbers stand in the stream.
        qToLittleEndian(number, bytes.data());
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TQivWriteReader reader(&buffer, false);
        reader.RaiseErrors = true;
        try {
            delete reader.ReadObject();
            return QStringLiteral("gelesen");
        } catch (const Exception& e) {
            return e.Message();
        }
    };
    auto abstractText = [](const TQivPersistentClass& c) {
        return QStringLiteral("Die Klasse %1 ist abstrakt und kann nicht gelesen werden").arg(c.ClassName());
    };
    // Runs in both orders, so that the winner can depend only on who was registered first and not
    // on name or address. The registry is emptied for each round, as a class once registered keeps
    // its place.
    for (const TQivPersistentClass* first : {&kollisionA, &kollisionB}) {
        const TQivPersistentClass* second = first == &kollisionA ? &kollisionB : &kollisionA;
        QivStreamsFinalization();
        QivStreamsInitialization();
        for (size_t i = 0; i < classes.size(); ++i) {
            RegisterStreamClass(classes[i]);
            // The first of the pair goes in after 301 classes and the second 400 classes later, so
            // the two are far apart in registration order though their numbers are equal.
            if (i == 300)
                RegisterStreamClass(*first);
            if (i == 700)
                RegisterStreamClass(*second);
        }
        EXPECT_EQ(readClassNumber(first->ClassNumUpper()), abstractText(*first));

        QSet<quint32> tops;
        for (const TQivPersistentClass& c : classes) {
            tops << (c.ClassNumUpper() >> 24);
            EXPECT_EQ(readClassNumber(c.ClassNumUpper()), abstractText(c));
            EXPECT_EQ(readClassNumber(c.ClassNum()), abstractText(c));
            // A search that stops one place too early or too late would show up at the
            // neighbouring numbers. If another class happens to own such a number,
            // FindStreamClassByNum says which, so the two searches are checked against each other.
            for (quint32 next : {c.ClassNumUpper() - 1, c.ClassNumUpper() + 1}) {
                const TQivPersistentClass* other = FindStreamClassByNum(next);
                const QString text = readClassNumber(next);
                if (other)
                    EXPECT_EQ(text, abstractText(*other)) << c.Name;
                else
                    EXPECT_TRUE(text.startsWith(QStringLiteral("Nicht registrierte Klasse! ClassNum=$"))) << c.Name;
            }
        }
        // Checks the test data: 1000 classes over 256 top bytes are about four for each, and none
        // of the 256 may be left out.
        EXPECT_EQ(tops.size(), 256); // every top byte, the first and the last too
    }
}

TEST_F(Registry, SecondClassUnderTheSameNameAbortsSilently)
{
    // The fixture has already registered TPunkt. Both names give the same upper case number, so a
    // stream could not tell the classes apart; the second must be refused without leaving a
    // partial entry.
    const size_t before = RegisteredClasses().size();
    EXPECT_THROW(RegisterStreamClass(TPUNKT::StaticClass), EAbort);
    EXPECT_EQ(RegisteredClasses().size(), before);
    EXPECT_EQ(FindStreamClassByName("TPUNKT"), &TPunkt::StaticClass);
}

// Does without the fixture because it watches the unit start and end itself.
TEST(StreamsUnit, StartsTheLogAndLogsStartAndEnd)
{
    testsupport::TempFolder tmp;
    {
        // The units end when this scope is left, so the log is read only after the block. The
        // class registered inside gives the end something to clear, which the last check relies
        // on.
        UnitScope units(FoundationUnits());
        EXPECT_TRUE(IsUnitStarted("qivStreams"));
        RegisterStreamClass(TTestBasis::StaticClass);
    }
    const QStringList lines = tmp.logText().split("\r\n", Qt::SkipEmptyParts);
    // Must hold before the lines are picked by index. The start is checked from the front and the
    // end from the back, so further lines in between do no harm.
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[0].contains(" - INFO - Logfile angelegt (")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(" - INFO - qivstreams initialization"));
    EXPECT_TRUE(lines[2].endsWith(" - INFO - qivstreams initialization done"));
    EXPECT_TRUE(lines[lines.size() - 2].endsWith(" - INFO - qivstreams finalization"));
    EXPECT_TRUE(lines.last().endsWith(" - INFO - qivstreams finalization done"));
    EXPECT_TRUE(RegisteredClasses().empty());
}

// --- child list ----------------------------------------------------------------

// Records what Notify sees.
class TRecorder : public TTestListe {
public:
    // Clears while the object is still a TRecorder. In the base class destructor the Notify below
    // could no longer be reached and the list of seen events would already be gone.
    ~TRecorder() override { Clear(); }
    QStringList seen;
protected:
    void Notify(TQivPersistent* child, TListNotification action) override
    {
        // Indexed by the action itself, so the order of the words must match the values of
        // TListNotification.
        static const char* const names[] = {"added", "extracted", "deleted"};
        // The cast is unchecked: only children derived from TTestBasis may go into this list. Null
        // entries do not get here.
        seen << QStringLiteral("%1 %2").arg(names[action]).arg(static_cast<TTestBasis*>(child)->Nummer);
    }
};

TTestBasis* Item(int nummer)
{
    auto* item = new TTestBasis;
    item->Nummer = nummer;
    return item;
}

int NummerOf(TQivPersistent* child)
{
    return static_cast<TTestBasis*>(child)->Nummer;
}

// Null entries come out as -1, which stays distinct because the tests number their items from 0
// up.
QList<int> Nummern(const TQivPersistent& list)
{
    QList<int> out;
    for (int i = 0; i < list.Count(); ++i)
        out << (list.Items(i) ? NummerOf(list.Items(i)) : -1);
    return out;
}

class ChildList : public StreamFixture {};

TEST_F(ChildList, SearchIndexGivesTheMatchOrTheInsertionPoint)
{
    TTestListe list;
    for (int key : {10, 20, 30, 40})
        list.Add(Item(key));
    // Positive if the key belongs behind the child, negative if before, 0 on a match; the list
    // must be sorted the same way.
    auto compare = [](TQivPersistent* child, int key) { return key - NummerOf(child); };
    struct Case {
        int key;
        bool found;
        // On a miss this is the place where the key would have to be inserted: 35 goes to index 3,
        // between 30 and 40, and 45 to index 4, which equals the count.
        int index;
    } cases[] = {{30, true, 2}, {35, false, 3}, {5, false, 0}, {45, false, 4}, {10, true, 0}, {40, true, 3}};
    for (const Case& c : cases) {
        int index = -1;
        EXPECT_EQ(list.SearchIndex(compare, c.key, index), c.found) << c.key;
        EXPECT_EQ(index, c.index) << c.key;
        TQivPersistent* hit = list.Search(compare, c.key);
        EXPECT_EQ(hit != nullptr, c.found) << c.key;
    }
    TTestListe empty;
    int index = -1;
    EXPECT_FALSE(empty.SearchIndex(compare, 7, index));
    // The -1 set before must be overwritten: in an empty list the insertion point is 0.
    EXPECT_EQ(index, 0);
}

TEST_F(ChildList, SortOrdersByCompare)
{
    TTestListe list;
    // A fixed seed gives the same numbers in each run. 300 items with values from 0 to 99 are
    // bound to contain equal ones.
    unsigned seed = 12345;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1103515245u + 12345u;
        list.Add(Item(int((seed >> 16) % 100)));
    }
    list.Sort([](TQivPersistent* a, TQivPersistent* b) { return NummerOf(a) - NummerOf(b); });
    const QList<int> sorted = Nummern(list);
    EXPECT_EQ(sorted.size(), 300);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
}

// The plain quicksort of stored lists (middle pivot, recursion on the left
// part, loop on the right) on (coarse key, key) pairs, by the coarse key.
void PlainQuickSort(std::vector<std::pair<int, int>>& a, int l, int r)
{
    // Needs at least one element, since the pivot is read at once; the sizes used here start at 2.
    int i = l;
    do {
        i = l;
        int j = r;
        const int pivot = a[size_t((l + r) / 2)].first;
        do {
            // Both scans also stop at keys equal to the pivot, so equal elements are swapped and
            // the sort is not stable. Two entries with the same key change places: i = 0 and j = 1
            // are swapped, then i = 1 and j = 0 end the loop. The order of ties thus depends on
            // each single step.
            while (a[size_t(i)].first < pivot)
                ++i;
            while (a[size_t(j)].first > pivot)
                --j;
            if (i <= j)
                std::swap(a[size_t(i++)], a[size_t(j--)]);
        } while (i <= j);
        if (l < j)
            PlainQuickSort(a, l, j);
        l = i;
    } while (i < r);
}

TEST_F(ChildList, SortKeepsThePlainQuicksortOrder)
{
    // Many equal coarse keys: the objects must come out in the very places
    // the plain algorithm gives them, not just sorted.
    for (int n : {2, 3, 17, 1000, 5000}) {
        TTestListe list;
        std::vector<std::pair<int, int>> plain;
        unsigned seed = 777u + unsigned(n);
        for (int i = 0; i < n; ++i) {
            seed = seed * 1103515245u + 12345u;
            // The coarse key sits above the running index, as in 7 * 100000 + 12 = 700012. As i
            // stays below 100000, each key is unique and shows where a tied object ended up, while
            // dividing by 100000 gives back the 7.
            const int key = int((seed >> 16) % 50) * 100000 + i;
            plain.emplace_back(key / 100000, key);
            list.Add(Item(key));
        }
        PlainQuickSort(plain, 0, n - 1);
        list.Sort([](TQivPersistent* a, TQivPersistent* b) { return NummerOf(a) / 100000 - NummerOf(b) / 100000; });
        QList<int> expected;
        for (const auto& p : plain)
            expected << p.second;
        EXPECT_EQ(Nummern(list), expected) << n;
    }
}

TEST_F(ChildList, SortByKeysTakenOnceGivesTheOrderOfSort)
{
    // Coarse keys with many ties and keys that compare equal though they
    // differ (NaN): the keyed sort must put every object where Sort does.
    for (int n : {0, 1, 2, 17, 1000, 5000}) {
        TTestListe sortiert, geschluesselt;
        unsigned seed = 4242u + unsigned(n);
        for (int i = 0; i < n; ++i) {
            seed = seed * 1103515245u + 12345u;
            const int key = int((seed >> 16) % 40) * 100000 + i;
            sortiert.Add(Item(key));
            geschluesselt.Add(Item(key));
        }
        auto grob = [](TQivPersistent* o) {
            const int k = NummerOf(o) / 100000;
            // Coarse key 7 becomes NaN, for which both comparisons in vergleiche are false, so it
            // counts as equal to everything. There is then no proper sorted order to check
            // against; the lists agree only if both sorts make the same decisions.
            return k == 7 ? std::nan("") : double(k);
        };
        auto vergleiche = [](double a, double b) { return a < b ? -1 : a > b ? 1 : 0; };
        sortiert.Sort([&](TQivPersistent* a, TQivPersistent* b) { return vergleiche(grob(a), grob(b)); });
        int schluessel = 0;
        geschluesselt.SortNachSchluessel(
            [&](TQivPersistent* o) {
                // Counts the key calls. Sort works out two keys per comparison, whereas the keyed
                // sort may ask only once per object, also for lists of 0 or 1 entries.
                ++schluessel;
                return grob(o);
            },
            vergleiche);
        EXPECT_EQ(Nummern(geschluesselt), Nummern(sortiert)) << n;
        EXPECT_EQ(schluessel, n) << "one key per object";
    }
}

TEST_F(ChildList, SortBoundsItsWorkOnAnAdversarialOrder)
{
    // An adversary that decides the order as the sort asks (McIlroy's
    // "killer" for quicksort): it answers consistently, so the result must
    // be sorted, but every pivot it is shown ends up near the edge.
    constexpr int n = 20000;
    // The value n means "not decided yet" and is larger than any decided value, as these run from
    // 0 upwards.
    std::vector<int> value(n, n);
    int solid = 0, candidate = 0;
    qint64 comparisons = 0;
    auto compare = [&](TQivPersistent* a, TQivPersistent* b) {
        ++comparisons;
        const int x = NummerOf(a), y = NummerOf(b);
        // When two undecided items meet, one is fixed at the next smallest value, by preference
        // the candidate, which is probably the pivot. With candidate 0, comparing items 3 and 5
        // gives item 5 the value 0 and makes 3 the candidate. Fixed values never change and later
        // ones are larger, so earlier answers remain true.
        if (value[size_t(x)] == n && value[size_t(y)] == n)
            value[size_t(x == candidate ? x : y)] = solid++;
        if (value[size_t(x)] == n)
            candidate = x;
        else if (value[size_t(y)] == n)
            candidate = y;
        return value[size_t(x)] - value[size_t(y)];
    };
    TTestListe list;
    for (int i = 0; i < n; ++i)
        list.Add(Item(i));
    list.Sort(compare);
    // Translates the sorted items into the values the adversary settled on, since the item numbers
    // say nothing about the order.
    QList<int> values;
    for (int i : Nummern(list))
        values << value[size_t(i)];
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    // n log n work: the plain quicksort needs about n * n / 4 here.
    EXPECT_LT(comparisons, qint64(60) * n * 15) << comparisons;
}

TEST_F(ChildList, WalksSkipNullEntries)
{
    TTestListe list;
    for (int key : {1, 2, 3})
        list.Add(Item(key));
    // The list is now 1, null, 2, 3, null, with an empty entry in the middle and one at the end,
    // so walks from either side meet one.
    list.Insert(1, nullptr);
    list.Add(nullptr);
    QList<int> visited;
    list.ForEach([&](TQivPersistent* c) { visited << NummerOf(c); });
    EXPECT_EQ(visited, QList<int>({1, 2, 3}));
    visited.clear();
    list.ForEach([&](TQivPersistent* c) { visited << NummerOf(c); }, false);
    EXPECT_EQ(visited, QList<int>({3, 2, 1}));
    EXPECT_EQ(NummerOf(list.FirstThat([](TQivPersistent* c) { return NummerOf(c) > 1; })), 2);
    EXPECT_EQ(NummerOf(list.LastThat([](TQivPersistent* c) { return NummerOf(c) < 3; })), 2);
    EXPECT_EQ(list.FirstThat([](TQivPersistent*) { return false; }), nullptr);
    QStringList pairs;
    // Each pair comes once, the earlier child first, and no child is paired with itself or with an
    // empty entry.
    list.ForEachPair([&](TQivPersistent* a, TQivPersistent* b) { pairs << QStringLiteral("%1%2").arg(NummerOf(a)).arg(NummerOf(b)); });
    EXPECT_EQ(pairs, QStringList({"12", "13", "23"}));

    QList<TQivPersistent*> filled{nullptr};
    // Unlike the walks, FillList copies the null entries too. With false it appends, 1 + 5 = 6
    // entries; with true it empties the target first, leaving 5.
    list.FillList(&filled, false);
    EXPECT_EQ(filled.size(), 6);
    list.FillList(&filled, true);
    EXPECT_EQ(filled.size(), 5);
    EXPECT_EQ(filled[1], nullptr);
    try {
        list.FillList(nullptr, true);
        FAIL() << "no error";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "Can't fill NIL List");
    }
}

TEST_F(ChildList, BackwardActionMayDeleteTheChildItIsGiven)
{
    TTestListe list;
    for (int key : {1, 2, 3, 4})
        list.Add(Item(key));
    QList<int> visited;
    list.ForEach(
        [&](TQivPersistent* c) {
            visited << NummerOf(c);
            // Deleting moves only the entries behind the child, and a backward walk has already
            // passed those.
            DeleteAndFreeItem(list, list.IndexOf(c));
        },
        false);
    EXPECT_EQ(visited, QList<int>({4, 3, 2, 1}));
    EXPECT_EQ(list.Count(), 0);
    // LastThat skips indices the test removed meanwhile.
    for (int key : {1, 2, 3})
        list.Add(Item(key));
    TQivPersistent* found = list.LastThat([&](TQivPersistent* c) {
        if (NummerOf(c) == 3) {
            // Removes index 2 before index 1, as the other way round the 3 would have moved down.
            // One child remains, so the walk must pass over index 1 and go on to index 0, which
            // holds the 1.
            list.DeleteAndFree(2);
            list.DeleteAndFree(1);
            return false;
        }
        return true;
    });
    EXPECT_EQ(NummerOf(found), 1);
}

TEST_F(ChildList, TakingOutKeepsTheChildFreeingDestroysIt)
{
    TRecorder list;
    for (int key : {1, 2, 3, 4, 5})
        list.Add(Item(key));
    list.Add(nullptr); // no notification for an empty entry
    const int alive = g_alive;
    std::unique_ptr<TQivPersistent> taken(list.Extract(0));
    // DeleteThat hands the child back to the caller, here to `two`.
    std::unique_ptr<TQivPersistent> two(list.Items(0));
    list.DeleteThat([](TQivPersistent* c) { return NummerOf(c) == 2; });
    EXPECT_EQ(g_alive, alive);
    list.FreeThat([](TQivPersistent* c) { return NummerOf(c) == 4; });
    EXPECT_EQ(g_alive, alive - 1);
    EXPECT_EQ(Nummern(list), QList<int>({3, 5, -1}));
    // The child has already left the list, so nothing is found and no second "extracted" is
    // recorded.
    EXPECT_EQ(list.Extract(taken.get()), nullptr);
    list.Clear();
    // DeleteThat counts as extracting and FreeThat as deleting. Clear works from the back, hence 5
    // before 3, and says nothing about the null entry.
    EXPECT_EQ(list.seen, QStringList({"added 1", "added 2", "added 3", "added 4", "added 5", "extracted 1",
                                      "extracted 2", "deleted 4", "deleted 5", "deleted 3"}));
    EXPECT_THROW(list.Items(0), EListError);
}

TEST_F(ChildList, NonOwningListLeavesItsChildrenAlive)
{
    std::vector<std::unique_ptr<TTestBasis>> owned;
    {
        TTestListe view;
        view.SetOwnsObjects(false);
        for (int key : {1, 2}) {
            owned.push_back(std::unique_ptr<TTestBasis>(Item(key)));
            view.Add(owned.back().get());
        }
        view.Clear();
        // Filled again after Clear so that the destructor also meets a child it must not free.
        view.Add(owned[0].get());
    }
    EXPECT_EQ(owned[0]->Nummer, 1);
    QList<TTestBasis*> plain{Item(7), Item(8)};
    // Works on a plain QList as well: the object is destroyed and its entry removed. An index
    // outside the list raises an error and leaves the list as it is, so the remaining item still
    // has to be freed below.
    DeleteAndFreeItem(plain, 0);
    EXPECT_EQ(plain.size(), 1);
    EXPECT_THROW(DeleteAndFreeItem(plain, 5), EListError);
    qDeleteAll(plain);
}

TEST_F(ChildList, LoadReachesTheNotifyOfTheRealClass)
{
    // The reader loads a finished object, so children read by the parent
    // class are announced to the derived class's Notify.
    TTestListe source;
    source.Add(Item(11));
    source.Add(Item(12));
    // Save writes no class number, and Load is then called on an existing TRecorder. ReadObject
    // would create the object from the registered class and never a TRecorder.
    const QByteArray bytes = Written([&](TQivWriteReader& w) { source.Save(w); });
    MemoryStream s(bytes);
    TRecorder target;
    target.Load(s.rw());
    EXPECT_EQ(target.seen, QStringList({"added 11", "added 12"}));
}

} // namespace
