#pragma once
// The roof-system part `TDachsystem`: a point on a roof area (its anchor
// position) whose children are the part's geometry; the building owns it
// in its list of roof-system parts and sets its links to the area and to
// itself. The area shows and picks the parts that stand on it in its detail
// view.

#include "cad/Flaeche.h"

#include <span>

class Canvas;
class TDach;
class TGrundflaeche;

// Selects the constructor that builds a part's geometry; the default
// constructor makes the empty part that the stream and XML readers fill.
struct TMitGeometrie {
    explicit TMitGeometrie() = default;
};
inline constexpr TMitGeometrie MitGeometrie{};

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
    // The length in metres a part is bought by (a walkway, a snow guard);
    // 0 for a part that counts by the piece.
    virtual double GetLaenge() const { return 0; }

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
    // Child i as an area; none when it is none or missing.
    TFlaeche* KindFlaeche(int index) const;
    // A line between the screen positions of two model positions.
    static void StreckeZeichnen(const QRect& rect, Canvas& canvas, const RPunkt& a, const RPunkt& b);
    // One edge per side of the area into the list.
    static void KantenVon(TFlaeche* flaeche, TDetailKanten& liste, TColor farbe = clNone, quint8 stil = 0);
    // An edge between two model positions, first area as given.
    static void KanteVon(const RPunkt& a, const RPunkt& b, TFlaeche* flaeche, TDetailKanten& liste, TColor farbe);
    // The cells of the area's laying grid: the whole tiles, or with
    // alleListen also the cut and the small cut tiles after them.
    static std::vector<TFlaeche*> RasterZellen(TFlaeche* flaeche, bool alleListen);

protected:
    void setzeVorgaben();
    // The parts of pitched roofs show only in the detail view or when
    // selected, and never on a plan page of the report.
    bool wirdGemalt() const { return (DetailansichtAktiv || Selected) && !PlanseiteImDruck(); }
    // The point with its children, as if the whole part were selected.
    void punktMalen(const QRect& rect, Canvas& canvas);
    // The turn about the vertical through the position that gives the
    // reference child the direction of the part's area.
    void mitFlaecheDrehen(const TFlaeche* bezug);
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

// The 0.15 m foot plate of the parts: the square moved by (dx, dy, 0) and
// tilted by 45 degrees about X, a guess of the roof's slope until the part
// snaps to its area.
std::unique_ptr<TGrundflaeche> NeueFussplatte(double dx = -0.075, double dy = -0.075);

// An area of class T with the corners in the given order and the frame of a
// new area, turned and moved with the corners afterwards.
template <class T = TFlaeche>
std::unique_ptr<T> FlaecheAusEcken(std::span<const RPunkt> ecken)
{
    auto f = std::make_unique<T>(0.0);
    for (const RPunkt& p : ecken)
        f->Add(new TPunkt(p, false));
    return f;
}

// Strips bent about the X axis: each new strip with the corners is laid
// against the ones before, and all are moved by 0.025 towards -Y and turned
// by -15 degrees about X; 24 strips close into a prism, 12 bend by 180.
std::vector<std::unique_ptr<TFlaeche>> GebogeneStreifen(int anzahl, std::span<const RPunkt> ecken);

// The part classes of this subsystem, each with its ancestors.
void RegisterDachsystemTypes();
