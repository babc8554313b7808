#pragma once
// The roof edge `TKante`: the straight piece between two points that bounds
// one roof area or is shared by two, with its edge type (the effective type
// of its start point). The project rebuilds its edges from the corners of its
// areas after every change.
//
// This holds the edge's data and construction, which the view edges of a
// projected drawing read; its stream, menus, picking, painting and the edge
// list follow with the edge unit.

#include "cad/cadtypes.h"

class TKante : public TCADBase {
    QIV_CLASS(TKante, TCADBase)
public:
    TKante();
    // Clones of both points (their own Clone) and the two area references.
    TKante(TPunkt* start, TPunkt* ende, TFlaeche* flaeche1, TFlaeche* flaeche2);
    ~TKante() override;

    // Drawing colour; clNone = the colour of the edge type.
    TColor Farbe = clNone;
    std::unique_ptr<TPunkt> StartPunkt;
    std::unique_ptr<TPunkt> EndPunkt;
    // The area whose corners produced the edge, and the one that shares it.
    TFlaeche* Flaeche1 = nullptr;
    TFlaeche* Flaeche2 = nullptr;
    // A pen style (TPenStyle) of its own for edges that model parts draw;
    // 0 = as the drawing chooses.
    quint8 Linienstil = 0;

    // The effective edge type of the start point.
    TKantentyp GetKantentyp() const;
    // The automatic type of the start point; no modified mark.
    void SetKantentyp(TKantentyp typ);
};
