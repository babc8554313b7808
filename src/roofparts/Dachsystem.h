#pragma once
// The roof-system part `TDachsystem`: a point on a roof area (its anchor
// position) whose children are the part's geometry; the building owns it
// in its list of roof-system parts and sets its links to the area and to
// itself. The area shows and picks the parts that stand on it in its detail
// view.

#include "cad/Flaeche.h"

class Canvas;
class TDach;

class TDachsystem : public TPunkt {
    QIV_CLASS(TDachsystem, TPunkt)
public:
    TDachsystem();

    // The area the part stands on and the building that holds it; set by
    // the building, not owned, never streamed.
    TFlaeche* Dachflaeche = nullptr;
    TDach* Dach = nullptr;

    // --- the operations the part classes add ---
    // Whether parts are drawn at the current zoom; the same for every part.
    virtual bool IsSichtbar();
    // The position the part stands at; the point unless a class knows better.
    virtual RPunkt GetPosition() const { return TPunkt::GetPosition(); }
    virtual bool IsFreiVerschiebbar() { return true; }

    void Refresh() override;
    // A part of the same class at the same place with a copy of its geometry.
    [[nodiscard]] TCADBase* Clone() override;
    void GetHint(QString& text, int level, bool kurz) override;
    // Moves the part into the middle of the laying-grid cell it lies in.
    void AufRasterAusrichten(qint32 a, qint32 b) override;
    // A hit on any geometry child answers the part itself.
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    void CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list) override;
    void AufmassToXML(pugi::xml_node node) override;
    void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height) override;

    // The parts draw in more or less detail by the drawing's zoom level, the
    // same level the areas use for their tile outlines.
    static int GetZoomstufe() { return ::GetZoomstufe(); }
    // A plan page of the take-off report is being printed: no part shows.
    static bool PlanseiteImDruck() { return Zeichenmodus == 4 && Planart != 0; }

    // Turns a footprint so that it keeps its direction about the vertical
    // but takes the slope of the area; nothing without an area.
    static void AnNeigungAnpassen(TFlaeche& grundflaeche, const TDachsystem& teil, TFlaeche* flaeche);
    // The vertical post between two planes of a part, drawn or as an edge.
    static void ZeichneStuetze(const TDachsystem& teil, const QRect& rect, Canvas& canvas, TFlaeche& unten,
                               TFlaeche& oben);
    static void AddStuetzenKante(const TDachsystem& teil, TDetailKanten& liste, TFlaeche& unten, TFlaeche& oben);
    // A line between the screen positions of two model points, in the canvas's pen.
    static void LinieZeichnen(const QRect& rect, Canvas& canvas, TPunkt& a, TPunkt& b);

protected:
    void setzeVorgaben();
    // Every child moved by the vector, the point itself not.
    void KinderVerschieben(const RPunkt& v);
    // The take-off element under the given type name.
    void aufmassElement(pugi::xml_node node, const QString& typname);
};

// The footprint of a roof-system part: a plain area that draws its outline
// in black, or red when selected.
class TGrundflaeche : public TFlaeche {
    QIV_CLASS(TGrundflaeche, TFlaeche)
public:
    using TFlaeche::TFlaeche;
    [[nodiscard]] TCADBase* Clone() override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
};

// The part classes of this subsystem, each with its ancestors.
void RegisterDachsystemTypes();
