#pragma once
// The live dormer check drawn over the page preview: the side view "von
// links" and the 3D view with the points where the dormer's roof edges meet
// the main roof, the status badge, and the hint text of the box.

#include <QString>

class QPainter;
class QRect;
class TGaube;
class TVorschauWinkel;

// The count text of n missing edges (n < 0: no check possible).
QString GaubenKantenText(int fehlend);
// Draws the check for the dormer into the rectangle (over the preview's own
// drawing where that stays) and answers the box's hint text, the designed
// hint first; empty when the dormer kind has no checked edges.
QString PaintGaubenPruefung(TGaube& gaube, const QRect& rechteck, TVorschauWinkel& vorschau, QPainter& p);
