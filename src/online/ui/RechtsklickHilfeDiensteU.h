#pragma once
// What the online services give the right-click help of the foundation:
// the short videos of the download host's index and the knowledge search.

// Sets the right-click help's hooks (RechtsklickHilfeU.h).
void InstallRechtsklickHilfeDienste();
