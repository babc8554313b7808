#pragma once
// What the project takes from the data pool: its container objects (position
// groups, general positions, LV titles, remembered Leistung choices and the
// script values shared with the script host) and the covering default that
// switches the rule-pitch check. No covering default is loaded until the
// pool loader fills it.

#include "datapool/vubContainer.h"

#include <memory>

// A new, empty data-pool container.
std::unique_ptr<TVubContainer> NewVubContainer();

// The loaded pool's covering default that switches the rule-pitch check off
// at 1.0; -1.0 while no pool is loaded.
double RegeldachneigungAusVorgabe();

// The global list of the script values registered for the data-pool
// scripts; none until the first project creates it.
extern TVubContainer* RegistrierteScriptWerte;
// Frees its children, or creates it.
void LeereRegistrierteScriptWerte();
void FreeRegistrierteScriptWerte();
