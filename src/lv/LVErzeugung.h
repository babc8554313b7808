#pragma once
// The LV generation: the project's roof layers walked one by one, the
// positions of each layer filed into its title, then the roof-window and
// standard titles put in their places. The window's trees, wait window,
// gutter button and views bar are reached through hooks, so the run needs
// no widgets.

#include <QString>
#include <functional>

class TVubSchicht;

class TVubBase;
class TVubPosition;

struct TLVErzeugungHooks {
    // The LV positions of what a room stores besides its own positions (the
    // roof-window planner's articles); each position handed on is the
    // receiver's. Unset, only the room's positions count.
    std::function<void(TVubBase& raumliste, const std::function<void(TVubPosition*)>& nimm)> Raumartikel;
    // The five trees of the main window emptied before the groups go (a
    // page that holds the LV gives it back first).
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

class TLVSchichtlauf;

// Who makes a layer's positions: the LV generation, or the metal module on
// its own copy of the project (no hand-entered quantities, no gutter
// button, its own script values).
enum class TSchichtLaufArt { LV, Metalldach };

// With the layer's pool loaded and the current project walked: the
// pre-texts, the take-off objects in the pool's order, the valleys of a
// drainage layer, the summary positions spread, every position closed,
// priced and filed into the run's title, the quantity scripts run and the
// positions without content removed from the title. False when a stop
// ended the walk early (the run's lists then still hold what it made).
bool SchichtPositionenErstellen(TLVSchichtlauf& lauf, TSchichtLaufArt art);

// The prices and times the roofer remembered, as the article and time
// lists show them, go into the position; then it is priced on its parts.
// Every run that makes LV positions ends each with it: one figure for one
// article on every page and form.
void GespeichertesAnwenden(TVubPosition& position);

// A position without take-off object for every pre-text of the loaded
// pool, added to the title.
class TVubTitel;
void VortexteAnlegen(TVubTitel& titel);

// A layer whose pool file lies below a drainage folder (either spelling).
bool IstEntwaesserungsSchicht(const QString& datei);

// The text a layer's title is named by: its description, else its name.
QString SchichtAnzeigetext(const TVubSchicht& schicht);

// Forgets the variant values, variant choices and Leistung choices the
// current project remembers, so the next run asks again.
void ClearProjektVarianten();
