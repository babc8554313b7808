#pragma once
// The construction geometry of the drawing: help points and help lines that
// the user places to construct roofs (kept in the project's two help lists),
// plain lines that model code uses as temporary segments, splines drawn
// point by point, and circular arcs kept in projects.
//
// Also the screen-segment tests that every segment-like object picks with
// (lines, arcs, edges, view edges), so that all of them hit alike.

#include "cad/cadtypes.h"

#include <vector>

// Keeps the pen's colour, width and style and puts them back at the end of
// a paint routine (its mode stays as the routine leaves it).
class PenGuard {
public:
    explicit PenGuard(Canvas& canvas) : m_canvas(canvas), m_pen(canvas.Pen) {}
    ~PenGuard()
    {
        m_canvas.Pen.Color = m_pen.Color;
        m_canvas.Pen.Width = m_pen.Width;
        m_canvas.Pen.Style = m_pen.Style;
    }
    PenGuard(const PenGuard&) = delete;
    PenGuard& operator=(const PenGuard&) = delete;

private:
    Canvas& m_canvas;
    TPen m_pen;
};

// --- screen segments -----------------------------------------------------------------

enum class TBildschirmLot { Entartet, KeinSchnitt, Gefunden };

// The foot of the perpendicular from (x, y) onto the screen line through s
// and e. The perpendicular is built as the drawing always built it: its second
// point comes from the line's slope rounded to whole pixels, turned by 90
// degrees about (x, y). Entartet when s and e coincide.
TBildschirmLot BildschirmLotfusspunkt(QPoint s, QPoint e, int x, int y, RPunkt& fuss);
// The pick test of a screen segment: the foot lies within `poFangbereich`
// pixels of (x, y) in both coordinates and strictly between s and e.
bool TrifftBildschirmStrecke(QPoint s, QPoint e, int x, int y);
// The model point of the segment a-b under the screen position: its start
// when the segment projects to one screen point, the far-away marker
// (999999999999, 999999999999, 99999999999) when no foot exists.
RPunkt PunktAnBildschirmStrecke(TPunkt& a, TPunkt& b, const QRect& rect, int x, int y);
// The same with the screen positions sa and sb of a and b already known.
RPunkt PunktAnBildschirmStrecke(TPunkt& a, TPunkt& b, QPoint sa, QPoint sb, int x, int y);

// --- help point ----------------------------------------------------------------------

class THilfsPunkt : public TPunkt {
    QIV_CLASS(THilfsPunkt, TPunkt)
public:
    // Blue, dark red when selected.
    THilfsPunkt();
    // With the colours of a plain point (black, red when selected).
    THilfsPunkt(double x, double y, double z);

    void Load(TQivWriteReader& reader) override;
    // Keeps the visibility and the modified state.
    void Refresh() override;
    // A help point again (a point's own copy would be a plain point).
    [[nodiscard]] TCADBase* Clone() override;
    void GetHint(QString& text, int level, bool kurz) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    void PaintInRect(const QRect& rect, Canvas& canvas, bool value) override;
};

// --- lines -----------------------------------------------------------------------------

// A straight segment whose two end points the line owns itself (they are
// not children); moves, rotations, selection and boxes reach them.
class TLinie : public TCADBase {
    QIV_CLASS(TLinie, TCADBase)
public:
    // Silver, no end points.
    TLinie();
    TLinie(const RPunkt& a, const RPunkt& b);
    ~TLinie() override;

    std::unique_ptr<TPunkt> Anfang;
    std::unique_ptr<TPunkt> Ende;

    // The straight line through both ends; kind gtWrong without them.
    RRaumgerade GetGerade() const;
    // The model point of the line under a screen position; (0, 0, 0) without
    // both ends (see PunktAnBildschirmStrecke).
    void PunktAnBildschirmPos(RPunkt& position, const QRect& rect, int x, int y);

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void SetSelected(bool value) override;
    void GetMinMax(RPunkt& min, RPunkt& max) override;
    void GetHint(QString& text, int level, bool kurz) override;
    // The source's end points, where it has them, cloned into the same ends.
    void Assign(TCADBase& source) override;
    double GetMenge(bool all) override;
    void Verschieben(double dx, double dy, double dz) override;
    void Drehen(const RPunkt& zentrum, double ax, double ay, double az) override;
    void DrehenGrad(const RPunkt& zentrum, double ax, double ay, double az) override;
    // Modes 0 and 5: the segment answers the line; modes 0 and 1: an end
    // point under the position answers itself.
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    void CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list) override;
    // Drawn also when invisible.
    void Paint(const QRect& rect, Canvas& canvas) override;
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height) override;

protected:
    // The segment with its end marks, in the pen's current style and width.
    void PaintLinie(const QRect& rect, Canvas& canvas);
    void ClearPunkte();
    template <class Action>
    void forEachEnde(Action action)
    {
        if (Anfang)
            action(*Anfang);
        if (Ende)
            action(*Ende);
    }
};

class THilfslinie : public TLinie {
    QIV_CLASS(THilfslinie, TLinie)
public:
    // Blue, also when selected.
    THilfslinie();
    THilfslinie(const RPunkt& a, const RPunkt& b);

    void Load(TQivWriteReader& reader) override;
    void GetHint(QString& text, int level, bool kurz) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    void PaintInRect(const QRect& rect, Canvas& canvas, bool value) override;
};

// --- spline ----------------------------------------------------------------------------

// A natural cubic spline through its control points (the children), drawn
// as a polyline sampled every `Schrittweite` along the curve parameter.
class TSpline : public TCADBase {
    QIV_CLASS(TSpline, TCADBase)
public:
    static constexpr quint8 ClassVersion = 1;
    static constexpr double StandardSchrittweite = 0.01;
    // The polyline never takes more samples than this.
    static constexpr int MaxStuetzstellen = 100000;

    TSpline();

    double Schrittweite = StandardSchrittweite;
    // Derived from the control points by Berechne; not streamed.
    std::vector<double> SplineX, SplineY, SplineZ;
    // 0 for the first point, then the summed distances between the points.
    std::vector<double> SplineT;
    std::vector<double> SplineDX, SplineDY, SplineDZ;

    // Appends a control point (owned) and recomputes from two points on.
    void AddPunkt(TPunkt* p);
    void Berechne();
    // The value of one coordinate at parameter t (the cubic Hermite form of
    // the segment that holds t; beyond the ends the first or last segment).
    static double Wert(double t, const std::vector<double>& werte, const std::vector<double>& steigungen,
                       const std::vector<double>& parameter);

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
};

// --- arc -------------------------------------------------------------------------------

// A circular arc about `Zentrum`, turning about the axis `Achse` (its
// position taken as a direction). Only read from streams and drawn.
class TArc : public TCADBase {
    QIV_CLASS(TArc, TCADBase)
public:
    TArc();
    ~TArc() override;

    std::unique_ptr<TPunkt> Zentrum;
    std::unique_ptr<TPunkt> Achse;
    double Radius = 0;      // metres
    double StartWinkel = 0; // radians
    double EndWinkel = 0;   // radians; not above the start: through angle 0

    // The points along the arc, one degree apart, the last up to one degree
    // beyond the end; a new list that owns them.
    [[nodiscard]] std::unique_ptr<TCADBase> Punkte() const;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void GetMinMax(RPunkt& min, RPunkt& max) override;
    void GetHint(QString& text, int level, bool kurz) override;
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    void CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
};
