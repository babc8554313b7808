#pragma once
// The wall top of a roof-shape page: the height where the outer wall meets
// the roof plane, shown beside the eaves height and typed back into it.

#include <QString>
#include <optional>

// Pitches of 89.9 degrees and more have no wall top.
bool HatWandoberkante(double neigung);
// Eaves height + |overhang| * tan pitch; none for an upright pitch.
std::optional<double> Wandoberkante(double traufhoehe, double ueberstand, double neigung);
// The eaves height that gives the wall top; none for an upright pitch.
std::optional<double> TraufhoeheAusWandoberkante(double wandoberkante, double ueberstand, double neigung);
// The field texts, read as the page reads numbers (empty or no number is 0):
// the wall-top text "%.3f", empty without a wall top ...
QString WandoberkanteText(const QString& traufhoehe, const QString& ueberstand, const QString& neigung);
// ... and the eaves-height text for a typed wall top, empty when it is not set.
QString TraufhoeheText(const QString& wandoberkante, const QString& ueberstand, const QString& neigung);
