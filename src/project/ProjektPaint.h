#pragma once
// The display switches of the project painting.

#include <QtGlobal>

class TPunkt;

// The display mode is Zeichenart: 4 shows no scale text, 6 (room planning) no
// view edges, roof points or gutters.
extern bool SchnittkantenZeigen;
extern bool AnsichtsdatenZeigen;
// The point below the eye on the ground; created by the first paint that places the eye.
extern TPunkt* Bezugspunkt;
void ResetProjektPaint();

class Canvas;
class QRect;

// The denominator N of the scale 1:N that a drawing of drawFaktor device
// pixels per metre (times zoom) has on a device of dpi pixels per inch: on
// the screen (96 dpi) 3779,52 pixels make a metre, on paper dpi / 0,0254.
double MassstabZahl(double drawFaktor, double zoom, int dpi);
class TProjekt;
class TProjektAnsicht;

// Paints the project as the view sees it (a section view clipped to its
// slab), fitted to the rectangle with the divisor; the drawing state is
// restored afterwards, also when painting fails.
void PaintAnsicht(TProjekt& projekt, TProjektAnsicht& ansicht, const QRect& rect, Canvas& canvas,
                  bool eigeneObjekte, double faktor);
