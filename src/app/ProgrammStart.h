#pragma once
// The main program block: unit starts, the log lines around the run, the
// main window created inside a guard.

#include <functional>

class TMassen;

// Makes the main window in place of the plain constructor; tests raise here.
extern std::function<TMassen*()> HauptfensterErzeugenHook;

// Everything before the main window: the floating-point environment, the
// units, the widget library's German texts, "Programm Start".
void ProgrammStartVorbereiten();
// The main window, or none when its creation failed (after the box
// "CreateForm Error: <Klasse>: <Meldung>").
TMassen* CreateMainForm();
// Shows the window and runs the message loop until it ends; without a
// window it ends at once. The loop's exit code.
int Nachrichtenschleife(TMassen* form);
// The export mode after the application object: the project of the command
// line written as STL or OBJ, no window, no dialog; the exit code.
int RunExport();
// The whole run; the exit code of the message loop.
int RunProgram(int argc, char** argv);
