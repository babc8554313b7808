#pragma once
// The main window of the benchmarks: the units started once, and a new
// project of hip-roof houses (10 x 8 m, 12 m apart) in a row.

#include "app/massenermittlung.h"

#include <memory>

std::unique_ptr<TMassen> HausreiheFenster(int haeuser);
