#pragma once
// Areas for the area tests: outlines in the XY plane and sloped rectangles
// with their frames set by hand, and a byte builder for hand-made streams.

#include "CadTestSupport.h"
#include "building/Dachfenster.h"

#include <memory>

namespace flaechetest {

// An area of the given kind with the corners in this order and the frame of
// a horizontal area (at the box minimum, angles 0).
std::unique_ptr<TFlaeche> Flaeche(std::initializer_list<RPunkt> ecken, TFlaechenTyp typ = ftDach);

// The clockwise unit square (0,0) (0,1) (1,1) (1,0) at height 0, the order
// the frame computation gives horizontal areas.
std::unique_ptr<TFlaeche> Einheitsquadrat();

// A roof area of breite along the eaves (X axis, at height 0) and tiefe up
// the slope alpha (degrees), rising towards +Y, with its frame.
std::unique_ptr<TFlaeche> SchraegesRechteck(double breite, double tiefe, double alpha);
// The frame of such a sloped area: origin at 0, eaves along X, tilted by alpha.
void GeneigterRahmen(TFlaeche& f, double alpha);

// A combination of two stacked windows and an additional element that
// belongs to the upper one; the caller owns `k`.
struct Kombination {
    Kombination();
    TDachfensterKombination* k;
    TDachFenster* unten;
    TDachFenster* oben;
    TZusatzElement* element;
};

// Bytes in stream order.
class Bytes {
public:
    Bytes& Int(qint32 v);
    Bytes& Byte(quint8 v);
    Bytes& Bool(bool v) { return Byte(v ? 1 : 0); }
    Bytes& Dbl(double v);
    Bytes& Str(const QString& s);
    // Class number and the object's own save; none writes class number 0.
    Bytes& Obj(TQivPersistent* o);
    Bytes& Raw(const QByteArray& b);
    QByteArray data;
};

// The plan view of the picking tests: 10 pixels a metre in a 200 x 200
// rectangle, the square (0,0)-(10,10) filling it; Schirm gives the pixel
// of a point at height 0.
void Planansicht();
inline const QRect kPlanRechteck{0, 0, 200, 200};
QPoint Schirm(double x, double y);

} // namespace flaechetest
