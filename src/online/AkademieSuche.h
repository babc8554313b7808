#pragma once
// The knowledge search of the maker's academy. Its window belongs to the
// user interface, which installs it here; model code and the right-click
// help only call ShowAkademieSuche.

#include <QString>
#include <functional>

// Shows the search window (one instance) in front; a trimmed search text
// of more than one character is searched at once.
extern std::function<void(const QString& suchtext)> ShowAkademieSucheHook;

// False when no search window is installed.
bool AkademieSucheVerfuegbar();
void ShowAkademieSuche(const QString& suchtext);

// The bookmark list of the search ("Meine gemerkten Treffer") and the counter
// of new bookmarked results, installed with the search window. The counter
// reports on the user-interface thread.
extern std::function<void()> ShowPostfachHook;
extern std::function<void(const std::function<void(int neu)>& melden)> StartePostfachZaehlerHook;
// Opens the list; without one installed, says that it is not there.
void ShowPostfach();
// Starts the counter when one is installed.
void StartePostfachZaehler(const std::function<void(int neu)>& melden);
