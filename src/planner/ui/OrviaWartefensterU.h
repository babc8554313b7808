#pragma once
// The wait window of the roof-window catalogue load: the program's one wait
// window with its progress bar, and the wait cursor while it is open.

// Installs the catalogue load's wait window (once, at the main window's start).
void InstalliereOrviaWartefenster();
