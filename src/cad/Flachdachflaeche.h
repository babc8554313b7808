#pragma once
// The flat-roof area `TFlachdachflaeche`: the inner area of the structural
// deck, rebuilt by every solve of its flat roof. Its corners carry the edge
// types the solve gives them.

#include "cad/Flaeche.h"

class TFlachdachflaeche : public TFlaeche {
    QIV_CLASS(TFlachdachflaeche, TFlaeche)
public:
    explicit TFlachdachflaeche(double ueberstand = 0);

    void Load(TQivWriteReader& reader) override;
    void Refresh() override;
    [[nodiscard]] TCADBase* Clone() override;
    TMengenTyp GetMengenTyp() override;
    // The stored type of the edge between two corners, whichever order the
    // points come in; ktUnbekannt for a point off the outline.
    TKantentyp KlassifiziereStrecke(const RPunkt& a, const RPunkt& b) override;
};

// A flat-roof area or a descendant, known by its class (not by its kind:
// a plain area of kind ftFlachdach is none).
bool IstFlachdachflaeche(const TFlaeche& f);
