#pragma once
// The units of library `gui` with start or end steps, in start order; the
// program starts them after CoreUnits() and once the application exists.
// The list lives above every widget folder it names.

#include "foundation/UnitStartup.h"

const std::vector<UnitEntry>& GuiUnits();
