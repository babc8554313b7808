#pragma once
// The flat-roof parts: their base `TFlachdachsystem` (size, planning status,
// import identifier, product text) and the roof drain `TGully`. A part builds
// its child areas from its own fields around the origin and carries them
// along with its position.

#include "roofparts/Dachsystem.h"

#include <span>

enum TFlachdachsystemStatus : quint8 { fsGeplant, fsBestand, fsGewuenscht, fsZuKlaeren };

// "geplant", "Bestand" ... translated; empty beyond the four.
QString FlachdachsystemStatusText(quint8 status);

// A new area (overhang 0) with the corners at the positions and its frame.
std::unique_ptr<TFlaeche> NeueTeilflaeche(std::span<const RPunkt> ecken);
// The round (24 corners, counterclockwise from the x axis) or rectangular
// footprint of a part around the origin, its corners in that order; a
// rectangle of length not above 0 is a square, turned by winkel degrees
// counterclockwise.
std::unique_ptr<TFlaeche> KreisOderRechteck(bool rund, double breite, double laenge, double winkel);
// The direction in plan (degrees) of the area's first edge; false for fewer
// than two corners or an edge without plan length.
bool FlaecheWinkel(const TFlaeche& flaeche, double& winkel);
// The direction of the plan vector in degrees, as the parts keep it.
double RichtungGrad(double dx, double dy);

class TFlachdachsystem : public TDachsystem {
    QIV_CLASS(TFlachdachsystem, TDachsystem)
public:
    static constexpr quint8 ClassVersion = 2;

    TFlachdachsystem() = default;
    // The size in millimetres; the class's own constructor builds the geometry.
    explicit TFlachdachsystem(double groesseMm) : Size(groesseMm / 1000) {}

    double Size = 0; // m
    TFlachdachsystemStatus Status = fsGeplant;
    QString ImportId;
    QString Product;

    // Adds the part's child areas around the origin from its fields.
    virtual void BuildGeometrie() = 0;
    // The class's own attributes of its project-XML element.
    virtual void ReadProduktXML(pugi::xml_node) {}

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void Assign(TCADBase& source) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height) override;

protected:
    // The children built anew at the origin and moved by the position.
    void GeometrieAmOrt();
    // The children built anew with the part at the origin, then the whole
    // part moved to the target.
    void GeometrieNach(const RPunkt& ziel);
    // Create with the size, drop the built children, copy the source.
    template <class T>
    static TCADBase* klonVon(T& quelle)
    {
        auto kopie = std::make_unique<T>(quelle.Size * 1000);
        kopie->Clear();
        kopie->Assign(quelle);
        return kopie.release();
    }
    // The element SaveToXML has just written.
    static pugi::xml_node eigenesElement(pugi::xml_node node) { return node.last_child(); }
};

class TGully : public TFlachdachsystem {
    QIV_CLASS(TGully, TFlachdachsystem)
public:
    static constexpr quint8 ClassVersion = 4;

    TGully() = default;
    // The diameter in millimetres.
    explicit TGully(double groesseMm);

    double FlowRate = 0;        // l/s, 0 = not given
    double BackwaterHeight = 0; // m, 0 = not given
    bool GravelGuard = false;
    double FlangeSize = 0; // m, never negative
    qint32 DN = 0;         // never negative
    bool PerformanceInclGravelGuard = false;

    void BuildGeometrie() override;
    void ReadProduktXML(pugi::xml_node node) override;
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void Assign(TCADBase& source) override;
    [[nodiscard]] TCADBase* Clone() override;
    void GetHint(QString& text, int level, bool kurz) override;
    TMengenTyp GetMengenTyp() override;
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
};

// The circle of 24 corners that starts at (0, radius) and turns clockwise
// seen from above, 15 degrees a corner.
std::unique_ptr<TFlaeche> TeilKreis(double radius);

// Every flat-roof part class.
void RegisterFlachdachsystemTypes();

// Numbers of the parts' XML: a decimal point, the given decimals.
QString TeilZahl(double wert, int stellen = 3);
// Appends the attribute with the text.
void SetzeAttribut(pugi::xml_node e, const char* name, const QString& wert);
// A present attribute read with comma or point (0 for no number), else the default.
double XmlZahl(pugi::xml_node node, const char* name, double vorgabe = 0);
