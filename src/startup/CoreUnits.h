#pragma once
// The units of library `core` with start or end steps, in start order. The
// programs and the tests start them after FoundationUnits(); ends run in
// reverse (UnitStartup.h). The list lives above every folder it names.

#include "foundation/UnitStartup.h"

const std::vector<UnitEntry>& CoreUnits();
