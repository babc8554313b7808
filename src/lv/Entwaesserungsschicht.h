#pragma once
// The drainage layer a project with automatic gutters gets by itself: the
// gutter, downpipe and outlet positions of the pool "Dachentwasserung".

class TProjekt;
class TVubSchicht;

// The layer's data file is "Dachentwasserung.pl2", in any folder and case.
bool IstEntwaesserungsSchicht(const TVubSchicht& schicht);

// Appends the drainage layer to the project's new-covering layers when its
// automatic gutters are on, it has none yet and the pool holds the file
// (every folder and the file found whatever their case). True when added;
// a missing file adds nothing and says nothing.
//
// The layer is offered when a project gets its drainage: a project started
// (the start's first one, a new one; its options then show it) and gutters
// made where the project had none (the gutter button). Opening a project,
// closing its options and calculating its gutters anew add nothing: the
// layers stay as the roofer left them.
bool EnsureEntwaesserungsSchicht(TProjekt& projekt);
