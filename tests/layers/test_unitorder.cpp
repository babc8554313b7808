// The start lists of the libraries: which units start and end, and in what
// order. The lists live above every folder they name; moving them must not
// change what the programs and the tests start.
#include "startup/CoreUnits.h"
#include "startup/ui/GuiUnits.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Unit {
    std::string name;
    bool start;
    bool stop;
    bool operator==(const Unit&) const = default;
};

void PrintTo(const Unit& u, std::ostream* os)
{
    *os << u.name << (u.start ? " start" : "") << (u.stop ? " stop" : "");
}

std::vector<Unit> Rows(const std::vector<UnitEntry>& units)
{
    std::vector<Unit> rows;
    for (const UnitEntry& u : units)
        rows.push_back({u.name, u.start != nullptr, u.stop != nullptr});
    return rows;
}

struct ListCase {
    const char* list;
    const std::vector<UnitEntry>& (*units)();
    std::vector<Unit> expected;
};

const std::vector<ListCase>& Cases()
{
    static const std::vector<ListCase> cases = {
        {"CoreUnits",
         &CoreUnits,
         {
             {"CADtypes", true, true},
             {"Schiefertypes", true, false},
             {"Dach", true, true},
             {"dachortaliase", false, true},
             {"vubTypes", true, true},
             {"RabattgruppentypesU", true, true},
             {"ExportTypes", true, false},
             {"HttpsClient", true, false},
             {"PlanerBase", true, false},
             {"Positionen", true, false},
             {"orvia", true, true},
             {"VerwendungU", true, true},
             {"vubStammTypes", true, false},
             {"Projekt", true, true},
             {"rinnendimu", true, true},
             {"fdplattenplanu", true, true},
             {"dllmgr", true, false},
             {"Scharendef", true, true},
             {"metalldach_main", true, true},
             {"Vudureredi_Main", true, false},
             {"EindeckungTexturU", true, true},
         }},
        {"GuiUnits",
         &GuiUnits,
         {
             {"MaskenStilU", true, true},
             {"RechtsklickHilfeU", true, true},
             {"LeistungGetVariantsU", true, true},
             {"HauptleistungsauswahlU", true, true},
             {"LstTreeU", true, true},
             {"VorgabenDlgU", true, true},
             {"SchieferFormenU", true, true},
         }},
    };
    return cases;
}

// Each list as it stood before its move: the start steps run in this order,
// the end steps in reverse.
TEST(UnitOrder, TheListsKeepTheirUnitsAndOrder)
{
    for (const ListCase& c : Cases()) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(Rows(c.units()), c.expected);
    }
}

// What the lists rely on: start steps in list order, a unit already started
// by an earlier list skipped, end steps last started first.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

template <char N>
void Start()
{
    Calls().push_back(std::string("start ") + N);
}

template <char N>
void Stop()
{
    Calls().push_back(std::string("stop ") + N);
}

TEST(UnitOrder, StartsInListOrderOnceAndEndsInReverse)
{
    const std::vector<UnitEntry> first = {
        {"a", &Start<'a'>, &Stop<'a'>},
        {"b", &Start<'b'>, nullptr},
        {"c", nullptr, &Stop<'c'>},
    };
    const std::vector<UnitEntry> second = {
        {"d", &Start<'d'>, &Stop<'d'>},
        {"a", &Start<'a'>, &Stop<'a'>},
    };
    Calls().clear();
    StartUnits(first);
    StartUnits(second);
    EXPECT_TRUE(IsUnitStarted("c"));
    StopUnits();
    EXPECT_FALSE(IsUnitStarted("a"));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"start a", "start b", "start d", "stop d", "stop c", "stop a"}));
}

} // namespace
