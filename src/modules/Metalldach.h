#pragma once
// What the rest of the program sees of the standing-seam metal-roof module.

class TProjekt;

// The module's working project while its window is open; none otherwise.
// A project that is freed while it is this one clears it.
extern TProjekt* MetalldachProjekt;
