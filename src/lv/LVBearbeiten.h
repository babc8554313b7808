#pragma once
// A position of the LV edited by hand: its quantity, unit and unit price
// as a roofer types them. A summary position (the LV titles, the page "LV
// Ansicht") hands every edit on to the single positions it stands for,
// which are what the project keeps.

#include <QString>
#include <optional>

class TVubPosition;

// A number as typed: "62,2", "62.2", "1.234,50", "380 €"; none for text
// that is no finite number.
std::optional<double> LVZahl(const QString& text);

// A summary spreads the quantity over its single positions in proportion to
// theirs, all of it on the first when they are all 0.
void PositionsmengeSetzen(TVubPosition& position, double menge);
void PositionseinheitSetzen(TVubPosition& position, const QString& einheit);
// The unit price stays what was typed when the price is computed again: a
// line of its own in the parts list makes up the difference to what the
// other lines give (a price supplement, no article of the article list).
void PositionspreisSetzen(TVubPosition& position, double preis);
// The name of that line.
QString HandpreisZeilenname();
