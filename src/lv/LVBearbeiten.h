#pragma once
// A position of the LV edited by hand: its quantity, unit and unit price
// as a roofer types them. A summary position (the LV titles, the page "LV
// Ansicht") hands every edit on to the single positions it stands for,
// which are what the project keeps. What was typed is recorded in a line of
// the position's parts list (vubTitel.h), which no article list counts and
// which is saved with the project: a rebuilt LV keeps it, and a typed unit
// price stays as typed whatever rates or article prices change.

#include "datapool/vubTitel.h"

#include <QString>
#include <optional>

class TProjekt;
class TVubPosition;

// A number as typed: "62,2", "62.2", "1.234,50", "380 €"; none for text
// that is no finite number.
std::optional<double> LVZahl(const QString& text);

// A summary spreads the quantity over its single positions in proportion to
// theirs, all of it on the first when they are all 0.
void PositionsmengeSetzen(TVubPosition& position, double menge);
void PositionseinheitSetzen(TVubPosition& position, const QString& einheit);
void PositionsnameSetzen(TVubPosition& position, const QString& name);
// The unit price stays what was typed. Typing the price the parts list and
// the rates give lets the position be priced by them again.
void PositionspreisSetzen(TVubPosition& position, double preis);
// Records on the position (and its single positions) what was typed.
void HandwertVermerken(TVubPosition& position, TVubHandwert art);
bool HatHandwert(const TVubPosition& position, TVubHandwert art);
// The name of the line that records it.
QString HandpreisZeilenname();
// The LV's order or titles changed by hand (a title or position added,
// moved, renamed or deleted on an LV page): the project is to be saved.
void LVGliederungGeaendert(TProjekt& projekt);
// Positions of older projects kept a typed unit price as a material line
// making up the difference, which the material surcharge moved: they get
// the price they were saved with as their typed one.
void AlteHandpreiseUebernehmen(TProjekt& projekt);
