#pragma once
// Turning a Leistung into a position of the bill of quantities: the stage
// text, the rule for the quantity of a parts line and the list of positions
// made so far that surcharge positions are matched against.

#include <QList>
#include <QString>
#include <functional>

class TVubPosition;

// The step CreatePos is in; the layer frame's error message cites it.
extern QString CreatePosStage;

// The positions the LV generation has made so far; none (unset or none
// returned) means no surcharge positions.
using TBisherigePositionen = std::function<const QList<TVubPosition*>*()>;
extern TBisherigePositionen BisherigePositionen;

// Program option: a supplier discount is shown as a material surcharge, so
// that the list price stays the selling price. It is the options dialog's
// "Listenpreis als Verkaufspreis" (ListenpreisAlsVK) under the name the
// position creation reads.
extern bool& RabattAlsZuschlag;
