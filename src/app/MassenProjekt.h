#pragma once
// What the main window asks of the project commands when it closes or lays
// out its bars. The project commands install their routines here; until
// then the defaults answer from the current project alone.

#include <functional>

struct TMassenProjektDienste {
    // The current project has unsaved changes.
    std::function<bool()> ProjektGeaendert;
    // Saves the current project as the "Speichern" command does; a cancelled
    // dialog or a failed save leaves it modified.
    std::function<void()> ProjektSpeichern;
    // The project computes its gutters automatically.
    std::function<bool()> RinnenAktiv;
};

TMassenProjektDienste& MassenProjektDienste();
// Back to the defaults (tests).
void ResetMassenProjektDienste();

bool IsProjektGeaendert();
void ProjektSpeichern();
bool IsProjektRinnenAktiv();
