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
