#pragma once
// The plane area `TFlaeche`: a polygon of `TPunkt` corners (its children, in
// outline order, the last closing to the first) with its own frame, kind and
// change protocol. Roof, wall, cut-out and flat-roof areas derive from it.
//
// This holds the area's frame and kind, the change protocol that keeps its
// corners' dependents lists, and the geometric questions the object base
// asks (plane, point in area). The stream form, painting, the take-off and
// the other operations of areas follow with their own units.

#include "cad/cadtypes.h"

enum TFlaechenTyp : quint8 {
    ftUnbekannt = 0,
    ftDach = 1,
    ftWand = 2,
    ftFenster = 3,
    ftOeffnung = 4,
    ftAll = 5,
    ftUmriss = 6,
    ftFlachdach = 7,
};

class TFlaeche : public TCADBase {
    QIV_CLASS(TFlaeche, TCADBase)
public:
    TFlaeche() : TFlaeche(0.0) {}
    explicit TFlaeche(double ueberstand);
    ~TFlaeche() override;

    quint8 Traufabschnittsart = 1;     // 0 zero angle, 1 follows Alpha, 2 own value
    double Traufabschnittswinkel = 0;  // degrees, never negative
    RPunkt fpv;                        // reference point of the frame
    double Alpha = 0;                  // slope
    double Beta = 0;
    double Gamma = 0;                  // direction of the eaves line
    TFlaechenTyp Typ = ftUnbekannt;
    // The axis points of the frame, owned.
    std::unique_ptr<TPunkt> pt1, pt2, ph1, ph2;
    double Ueberstand = 0;
    qint32 UpdateZaehler = 0;

    // Corner i, or none for an entry that is no point.
    TPunkt* Punkt(int index) const;

    // --- change protocol ---
    // Drops the derived data unless inside an update bracket; the corners
    // call it when they move.
    void Geaendert();
    void BeginUpdate() { ++UpdateZaehler; }
    void EndUpdate() { --UpdateZaehler; }

    // --- geometry ---
    // The plane through the axis points, else through corners 0, 1, 2; the
    // kind etWrong (other coefficients untouched) when neither gives one.
    void GetEbene(REbene& ebene);
    bool IstEckpunkt(const RPunkt& p) const;
    // At a corner, on an edge or inside; with ohneFehlflaechen false inside a cut-out.
    bool PunktInFlaeche(const RPunkt& p, bool ohneFehlflaechen);
    // At a corner or on an edge.
    bool PunktAufRand(const RPunkt& p) const;
    // The angles (radians) between the negated unit normal and the three axes;
    // unchanged when the area has no plane.
    void GetNormalenwinkel(RPunkt& winkel);
    // Along the normal onto the plane; false when the line misses it.
    bool ProjiziereAufEbene(RPunkt& ziel, const RPunkt& punkt);
    bool PunktInEbene(const RPunkt& punkt);

protected:
    void Notify(TQivPersistent* child, TListNotification action) override;
};
