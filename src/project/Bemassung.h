#pragma once
// Annotations of the drawing: the dimension line between two model points
// with its value written along the line, the dimension chain (a row of such
// distances along one straight line) and the free text at a point. They live
// in the annotation containers of a view or of a dimension sheet and paint
// on any canvas, sized from its resolution.

#include "cad/Hilfsgeometrie.h"

#include <functional>
#include <memory>

// Tick length and label font of the dimension paints on a canvas. On the
// page writer's canvas: a millimetre of ticks and an 8.5 pt font; on any
// other canvas, ticks and font from its resolution.
struct RBemassungsMetrik {
    int Tick = 0;
    int FontHeight = 0;
    int FontWidth = 0;
};
RBemassungsMetrik BemassungsMetrik(Canvas& canvas);

// The canvas the hit test of texts measures with (the drawing area's);
// a text is not hit while none is set.
extern std::function<Canvas*()> TextMessCanvasHook;

class TFlaeche;

class TMassLinie : public TLinie {
    QIV_CLASS(TMassLinie, TLinie)
public:
    static constexpr quint8 ClassVersion = 1;

    // The stream's constructor: no points.
    TMassLinie();
    // The line between the positions of p1 and p2, with copies of both as
    // the measured points.
    TMassLinie(TPunkt* p1, TPunkt* p2);
    ~TMassLinie() override;

    QString Praefix = QStringLiteral(" "); // not stored
    QString Suffix = QStringLiteral(" ");  // not stored
    quint8 InProjektion = 0;               // 0: a distance in space, labelled "(3D)"
    std::unique_ptr<TPunkt> Punkt1;
    std::unique_ptr<TPunkt> Punkt2;

    // The label of the distance between Punkt1 and Punkt2.
    QString Beschriftung() const;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void GetHint(QString& text, int level, bool kurz) override;
    // Also the measured points, so that a copy measures the same.
    void Assign(TCADBase& source) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
};

class TMassKette : public TMassLinie {
    QIV_CLASS(TMassKette, TMassLinie)
public:
    using TMassLinie::TMassLinie;

    // One labelled segment per pair of neighbouring points (Punkt1, the
    // children, Punkt2), projected onto the line; fitting labels alternate
    // above and below.
    void Paint(const QRect& rect, Canvas& canvas) override;
};

class TCADText : public TPunkt {
    QIV_CLASS(TCADText, TPunkt)
public:
    static constexpr quint8 ClassVersion = 1;

    // At the origin, empty, in the default font.
    TCADText();

    QString Text; // lines separated by line breaks
    TFont Font;
    qint32 Zeichensatz = 1; // the font's character set, only stored
    quint8 ReserviertByte = 0;
    qint32 ReserviertHoehe = 0; // the font height at creation
    double ReserviertDouble = 0;
    RPunkt ReserviertePosition{0, 0, 1};

    // The lines of Text.
    QStringList Zeilen() const;
    // In the object's font: the height of "W" times the lines, and the widest line.
    int GetTextHeight(Canvas& canvas) const;
    int GetTextWidth(Canvas& canvas) const;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
    void GetHint(QString& text, int level, bool kurz) override;
    // Hit inside the text's rectangle from the anchor, bounds included.
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
};

// A dimension chain over the points of the list along the line through a and
// b: the points' feet on it sorted by X, Y and Z (to 4 decimals); of points
// with the same foot only the last stays (the others leave the list). None
// when fewer than two remain. Measured from the first to the last point, its
// line through their feet, the points between as its children (copies).
std::unique_ptr<TMassKette> BaueMasskette(TCADBase& punkte, const RPunkt& a, const RPunkt& b);

// The direction of a horizontal (0) or vertical (1) chain as the view shows
// it: the axis turned by -Alpha about X and Gamma about Z.
RPunkt MassketteRichtung(int typ);
// The plane the drawing is seen on: z = 0 turned by the view's angles.
void BaueAnsichtsebene(TFlaeche& ebene);

// The line of a chain: kind 0 and 1 from the origin along the view's axis,
// kind 2 through the two ends of the reference edge as given; false when
// those coincide. Another kind raises "CreateMK mit unbekanntem Typ %d?!?".
bool MassketteLinie(int typ, const RPunkt bezug[2], RPunkt& a, RPunkt& b);
// The dimension line's two line points on the measured ends a and b, moved
// at right angles to them through m; false (nothing changed) when a and b
// coincide.
bool LegeMasslinie(TMassLinie& linie, const RPunkt& a, const RPunkt& b, const RPunkt& m);
// Where the dimension line is stored: measured as drawn when its line is at
// least as long as the measured ends (to 4 decimals); else the user is asked
// whether to measure in space ("(3D)") or as the view shows (the measured
// ends then move to the line).
void EntscheideMasslinie(TMassLinie& linie);

// Stores a dimension or text where the drawing keeps them now: in the detail
// view on the current sheet of the face's building (the face then the only
// one selected), else on the project's active view. False, and nothing
// stored, without either. The project is marked changed.
bool LegeBemassungAb(TCADBase* objekt, bool detailansicht);
