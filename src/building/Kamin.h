#pragma once
// The chimney `TKamin`: a building whose four areas are the outer walls of a
// chimney stack. It is built at the origin from the head's size, its taper
// and its height, and placed over the roof area below it at the height that
// the rule of the minimum height above the ridge and the wanted height
// above the roof give. Its shape before placing is kept as its original
// areas, from which every placing starts again.

#include "building/Dach.h"

#include <optional>

class TKamin : public TDach {
    QIV_CLASS(TKamin, TDach)
public:
    TKamin();
    TKamin(double kaminhoehe, double mindesthoeheUeberFirst, bool anTraufeAusrichten);

    double Kaminhoehe = 1.5;              // metres above the roof surface
    double MindesthoeheUeberFirst = 40;   // centimetres above the ridge
    bool AnTraufeAusrichten = false;      // turned to the roof area's eaves when placed

    // After the building's fields: the two heights and the flag, no class version of its own.
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void Assign(TCADBase& source) override;
    [[nodiscard]] TCADBase* Clone() override;
    // One line with the four head corners.
    void WriteWetoXML(QTextStream& datei) override;
    // A chimney never gets rooms: the same empty list every time.
    TRaumliste* GetRaumliste() override;
    // Inside the stack, judged on the original areas.
    bool ContainsPunkt(const RPunkt& p) override;

    // Gives the walls their corners. Expects five areas with a plane only:
    // the head, then the front, right, back and left walls, each through a
    // point of its foot line at Z = 0; the head plane is left as it is. A
    // corner whose three planes do not meet in one point is left out.
    void SetzeGrundpunkte();
    // Sets the chimney over the roof area under its head (see Kamin.cpp).
    void PlaceOnDach();
    // The area of the building under the head's centre, and where the plumb
    // line from there meets it; none when the building has none there.
    TFlaeche* FlaecheUnterKopf(TDach& dach, RPunkt* schnitt = nullptr) const;
    // The middle of the head's box at the greatest height of all corners.
    RPunkt GetKopfmitte() const;
};

// The point where the planes of three areas meet: the lines of a and b, a and
// c, b and c must exist, and the points where the first meets the other two
// must agree within 1e-4.
std::optional<RPunkt> SchnittpunktDreierEbenen(const TFlaeche& a, const TFlaeche& b, const TFlaeche& c);

// The chimney of the input page at the origin: head width and depth in
// centimetres, the wanted height above the roof in metres, the taper in
// centimetres per metre of height (0 for vertical walls), the minimum
// height above the ridge in centimetres. Named "Kamin", its shape saved as
// its original areas; none when the width, depth or height is not positive.
[[nodiscard]] std::unique_ptr<TKamin> BaueKamin(double kopfbreiteCm, double kopftiefeCm, double kaminhoehe,
                                                double ausstellungCmProMeter, double mindesthoeheUeberFirstCm,
                                                bool anTraufeAusrichten);

// The height of the stack as built: the wanted height plus this (metres).
inline constexpr double KaminBauhoehenZuschlag = 4.6;

void RegisterKaminTypes();
