#pragma once
// One computable piece of an area's take-off: a triangle, rectangle,
// parallelogram or trapezoid measured in the plane of its area, with its
// formula in words, with numbers and its result. The corners are its
// children in model coordinates; a piece that is none of these kinds has no
// corners and answers 0 and empty texts.

#include "cad/cadtypes.h"

#include <span>

// A length as a quantity is computed from it and its formula prints it:
// three decimals by the take-off's rounding (3,4195 is 3,419), so that the
// printed factors give the printed quantity on a pocket calculator.
double AufmassFaktor(double laenge);
// "liegender Flächen ermittelt a * b = F qm" of an outline rectangle: its
// sides as factors and F the area the take-off counts for it.
QString UmrissrechteckFormel(TFlaeche& umriss);

// Triangle lines end like the lines of the other text exports for Windows programs.
inline constexpr char DreieckZeilenende[] = "\r\n";

class TPolygon : public TCADBase {
    QIV_CLASS(TPolygon, TCADBase)
public:
    TPolygon();
    // Three or four positions of a piece of the area; other counts, or a
    // quadrilateral without a usable pair of parallel sides, leave it empty.
    TPolygon(std::span<const RPunkt> punkte, TFlaeche* flaeche);
    ~TPolygon() override;

    double Hoehe = 0;
    double Laenge1 = 0;
    double Laenge2 = 0;
    // The height marker, on the piece in model coordinates.
    std::unique_ptr<TPunkt> HoehenEnde;
    std::unique_ptr<TPunkt> HoehenFuss;
    TPolygonTyp Art = ptNone;
    TFlaeche* Besitzerflaeche = nullptr;

    void GetFormelText(QString& text) const;
    void GetFormelWerte(QString& text) const;
    void GetErgebnisText(QString& text) const;

    // Measures, kind, height marker and owner along with the corners.
    void Assign(TCADBase& source) override;
    double GetMenge(bool immer) override;
    // The formula of the piece's kind on its unrounded lengths: what the
    // take-off counts before its rounding, 0 for a piece of no kind.
    double Formelwert() const;
    void AufmassToXML(pugi::xml_node node) override;
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    void WriteDreiecke(QTextStream& datei) override;
    void Paint(const QRect& rect, Canvas& canvas) override;

private:
    bool aufbauen(std::span<const RPunkt> punkte, TFlaeche* flaeche);
};
