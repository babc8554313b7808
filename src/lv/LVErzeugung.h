#pragma once
// The LV generation: the project's roof layers walked one by one, the
// positions of each layer filed into its title, then the roof-window and
// standard titles put in their places. The window's trees, wait window,
// gutter button and views bar are reached through hooks, so the run needs
// no widgets.

#include <QString>
#include <functional>

class TVubSchicht;

struct TLVErzeugungHooks {
    // The five trees of the main window emptied before the groups go.
    std::function<void()> BaeumeLeeren;
    // The wait window with a counter line (prefix, counter, suffix).
    std::function<void(const QString& text, const QString& prefix, const QString& suffix)> WartenOeffnen;
    // One layer done: the percentage and the count of layers done.
    std::function<void(int prozent, int zaehler)> WartenFortschritt;
    std::function<void()> WartenSchliessen;
    std::function<void()> AnsichtenleisteNeu;
    // The main window's gutter button is down: eaves go to the gutter input.
    std::function<bool()> RinnenButtonGedrueckt;
};
extern TLVErzeugungHooks LVErzeugungHooks;

// Rebuilds the current project's LV from its layers. Returns at once,
// changing nothing, when a gutter run has no outlet and the user does not
// go on.
void CreateLV();

// A layer whose pool file lies below a drainage folder (either spelling).
bool IstEntwaesserungsSchicht(const QString& datei);

// The text a layer's title is named by: its description, else its name.
QString SchichtAnzeigetext(const TVubSchicht& schicht);

// Forgets the variant values, variant choices and Leistung choices the
// current project remembers, so the next run asks again.
void ClearProjektVarianten();
