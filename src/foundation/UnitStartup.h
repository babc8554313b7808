#pragma once
// Unit start and end. Units with start or end steps are listed once, in
// dependency order; the programs and the tests start them through these
// lists, so no work happens in static initialisers. Ends run in reverse.

#include <vector>

struct UnitEntry {
    const char* name;
    void (*start)();
    void (*stop)();
};

// The units of each library, in start order.
const std::vector<UnitEntry>& FoundationUnits();

// Starts every unit of the list not yet started, in order.
void StartUnits(const std::vector<UnitEntry>& units);
// Ends every started unit, last started first.
void StopUnits();
bool IsUnitStarted(const char* name);

// Starts the given units for one scope (tests), ending them afterwards.
class UnitScope {
public:
    explicit UnitScope(const std::vector<UnitEntry>& units) { StartUnits(units); }
    ~UnitScope() { StopUnits(); }
    UnitScope(const UnitScope&) = delete;
    UnitScope& operator=(const UnitScope&) = delete;
};
