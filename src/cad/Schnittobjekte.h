#pragma once
// The small helper objects of intersecting, clipping and solving areas and
// of drawing a project view as a flat line drawing: intersection points and
// edges, the roof solver's temporary meeting points and lines, a typed
// corner, the coordinate cross with its ground grid, and the projected
// edges, edge crossings and polygons of a view.
//
// Only TSchnittpunkt is ever written to an object stream (in the form of a
// point); the others live for one operation or one drawing.

#include "cad/Hilfsgeometrie.h"

class TKante;

// --- intersection points and edges ------------------------------------------------------

// Where the edge of one area crosses the edge of an overlapping coplanar
// area, or an end of an intersection edge.
class TSchnittpunkt : public TPunkt {
    QIV_CLASS(TSchnittpunkt, TPunkt)
public:
    using TPunkt::TPunkt;

    TFlaeche* Flaeche = nullptr;       // the area the point was inserted into
    TFlaeche* AndereFlaeche = nullptr; // the other area of the crossing
    RRaumgerade Schnittgerade;         // the line of the crossing edge

    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
    // Written as a plain point, so it comes back from project XML as one.
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
};

// An intersection edge between two areas.
class TSchnittkante : public TCADBase {
    QIV_CLASS(TSchnittkante, TCADBase)
public:
    // Both ends at (0, 0, 0).
    TSchnittkante();
    ~TSchnittkante() override;

    std::unique_ptr<TSchnittpunkt> Anfang;
    std::unique_ptr<TSchnittpunkt> Ende; // none for an open end
    TFlaeche* Flaeche1 = nullptr;        // the area the edge cuts
    TFlaeche* Flaeche2 = nullptr;
    // The edge this one was copied from; the clipping passes it on.
    TSchnittkante* Quelle = nullptr;
    TCADBase* Referenz = nullptr; // kept for the code that sets it

    // The other end of p; none when p is neither end.
    TSchnittpunkt* GetAnderenPunkt(const TPunkt* p) const;

    void Assign(TCADBase& source) override;
    // Drawn also when invisible; an open edge as a red square at its start.
    void Paint(const QRect& rect, Canvas& canvas) override;
};

// --- roof solver ---------------------------------------------------------------------------

// A point where several areas meet while a roof is solved.
class TTempRaumschnittpunkt : public TPunkt {
    QIV_CLASS(TTempRaumschnittpunkt, TPunkt)
public:
    TTempRaumschnittpunkt();

    QList<TFlaeche*> Flaechen; // the areas meeting here; references
    qint32 Anzahl = 1;

    [[nodiscard]] TCADBase* Clone() override;
    void GetHint(QString& text, int level, bool kurz) override;
    void Assign(TCADBase& source) override;
};

// The intersection line of two areas while a roof is solved.
class TTempSchnittgerade : public TCADBase {
    QIV_CLASS(TTempSchnittgerade, TCADBase)
public:
    TTempSchnittgerade();
    ~TTempSchnittgerade() override;

    TCADObjektListe Treffer; // references
    RRaumgerade Gerade;
    TCADBase* Flaeche1 = nullptr;
    TCADBase* Flaeche2 = nullptr;
    qint32 Anzahl = 1;
    // The points on the line; the container does not own them.
    std::unique_ptr<TCADBase> Punkte;
    // The areas whose planes the line separates; references.
    QList<TFlaeche*> Flaechen;
    // The nodes the line runs between, none while open; not owned.
    TTempRaumschnittpunkt* Start = nullptr;
    TTempRaumschnittpunkt* Ende = nullptr;
    // 1, or 2 for a line that starts at a horizontal area.
    qint32 Art = 1;

    void GetMinMax(RPunkt& min, RPunkt& max) override;
    // Flaeche2 is not copied; Punkte and Treffer are appended to.
    void Assign(TCADBase& source) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
};

// --- typed corner ----------------------------------------------------------------------------

// A corner together with data of its area, for the take-off of areas.
class TTypPunkt : public TPunkt {
    QIV_CLASS(TTypPunkt, TPunkt)
public:
    TTypPunkt() = default;
    TTypPunkt(const RPunkt& position, const RPunkt& nachfolger, double alpha, double beta, double gamma,
              TKantentyp kantentyp);

    RPunkt Nachfolger; // the position of the next corner
    double Alpha = 0;
    double Beta = 0;
    double Gamma = 0;
};

// --- coordinate system -------------------------------------------------------------------------

// The coordinate cross and the ground grid of the drawing; one per project.
class TKoordinatensystem : public TCADBase {
    QIV_CLASS(TKoordinatensystem, TCADBase)
public:
    static constexpr int RasterHalbmesser = 100; // metres each way from the origin

    TKoordinatensystem() = default;

    bool AchsenAnzeigen = true; // follows KoordinatenkreuzAnzeigen at every paint
    bool RasterAnzeigen = false;

    // Never part of the project's modified state.
    bool IsModified() const override;
    void SetModified(bool value) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
};

// --- view primitives ---------------------------------------------------------------------------

// One edge of a view with its projected end points.
class TViewKante : public TCADBase {
    QIV_CLASS(TViewKante, TCADBase)
public:
    explicit TViewKante(TKante* kante = nullptr);
    ~TViewKante() override;

    TKante* Kante = nullptr;
    qint32 X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    // The line between the edge's two end points, made when first asked for.
    TLinie* GetLinie();
    bool SichtbareKante = false; // not hidden behind areas in this view
    // The crossings with other view edges (TViewKantenSchnittpunkt), owned;
    // none until the first.
    std::unique_ptr<TCADBase> Kreuzungen;
    qint32 Zusatz = 0; // kept for the view code

    // Collects the edge (not the view edge) where it can be picked.
    void CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    // One "LINE" element with its colour and screen coordinates.
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;

private:
    std::unique_ptr<TLinie> m_linie;
};

// A crossing of two view edges.
class TViewKantenSchnittpunkt : public TCADBase {
    QIV_CLASS(TViewKantenSchnittpunkt, TCADBase)
public:
    qint32 X = 0, Y = 0;
    TViewKante* AndereKante = nullptr;

    void Paint(const QRect& rect, Canvas& canvas) override;
};

// One area of a view as a projected polygon.
class TViewPolygon : public TCADBase {
    QIV_CLASS(TViewPolygon, TCADBase)
public:
    TViewPolygon() = default;
    // The screen positions of the area's corners in the drawing rectangle.
    TViewPolygon(TFlaeche* flaeche, const QRect& rect);

    TFlaeche* Flaeche = nullptr;
    std::vector<float> PunkteX, PunkteY;

    void Paint(const QRect& rect, Canvas& canvas) override;
};
