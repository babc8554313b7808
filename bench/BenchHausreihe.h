#pragma once
// The main window of the benchmarks: the units started once, and a new
// project of hip-roof houses (10 x 8 m) in a row: built directly, 12 m
// apart, or inserted one by one through "Haus in das Projekt übernehmen"
// from the Walmdach page, each placed at the proposed X.

#include "app/massenermittlung.h"

#include <memory>

std::unique_ptr<TMassen> HausreiheFenster(int haeuser, bool eingefuegt = false);
// Inserts the houses into the window's project one by one through the
// hipped-roof input page and the insert command.
void HaeuserEinfuegen(TMassen& form, int haeuser);
// The same window shown with a 1200 x 800 drawing on its drawing page;
// aborts when the drawing is not shown (a benchmark of nothing).
std::unique_ptr<TMassen> HausreiheZeichnung(int haeuser, bool eingefuegt = false);
