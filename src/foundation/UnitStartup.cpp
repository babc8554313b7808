/*
 * Keeps one process-wide list of started units: StartUnits appends to it and StopUnits empties it
 * from the back.
 */
#include "foundation/UnitStartup.h"
#include "foundation/HintDlgs.h"
#include "foundation/Languages.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "foundation/qivStreams.h"

#include <cstring>

namespace {

std::vector<const UnitEntry*>& started()
{
    static std::vector<const UnitEntry*> list;
    return list;
}

} // namespace

bool IsUnitStarted(const char* name)
{
    for (const UnitEntry* u : started())
        if (std::strcmp(u->name, name) == 0)
            return true;
    return false;
}

void StartUnits(const std::vector<UnitEntry>& units)
{
    for (const UnitEntry& u : units) {
        // Matching is by name, so overlapping lists or a second call start nothing twice.
        if (IsUnitStarted(u.name))
            continue;
        // The entry's address is kept, so the caller's vector must outlive StopUnits. Listed
        // before its start step runs, a unit already counts as started during it.
        started().push_back(&u);
        if (u.start)
            u.start();
    }
}

void StopUnits()
{
    while (!started().empty()) {
        const UnitEntry* u = started().back();
        // Popped before the stop step, so a nested StopUnits cannot end this unit twice.
        started().pop_back();
        if (u->stop)
            u->stop();
    }
}

const std::vector<UnitEntry>& FoundationUnits()
{
    // Order matters: the streaming unit begins the log before anyone logs.
    static const std::vector<UnitEntry> units = {
        {"qivStreams", &QivStreamsInitialization, &QivStreamsFinalization},
        {"cadfunctions", &CadfunctionsInitialization, nullptr},
        {"globals", GlobalsUnitStart, GlobalsUnitStop},
        {"Languages", LanguagesUnitStart, LanguagesUnitStop},
        {"HintDlgs", &HintDlgsInitialization, &HintDlgsFinalization},
    };
    return units;
}
