#pragma once
// The laying grid `TVerlegeraster` of a roof area: the tile columns, batten
// rows and tiles that the area's laying parameters give. The area owns it
// as a cache (`TFlaeche::Verlegeraster`) and drops it on every change.
//
// The grid is computed in the area's flat copy (edges moved inwards by an
// allowance per edge type) and then turned into the area's place; the flat
// copy keeps a grid of its own in the flat frame.

#include "cad/Hilfsgeometrie.h"

// A column or row line of a grid.
class TVerlegerasterLinie : public TLinie {
    QIV_CLASS(TVerlegerasterLinie, TLinie)
public:
    explicit TVerlegerasterLinie(double abstand = 0);

    // Row line: its Y minus the Y of the row line before it; column line: 0.
    double Abstand = 0;

    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
};

class TVerlegeraster : public TCADBase {
    QIV_CLASS(TVerlegeraster, TCADBase)
public:
    // The indices of the five lists.
    enum : int { Spalten = 0, Reihen = 1, Ziegel = 2, Schneidziegel = 3, Kleinschneidziegel = 4 };

    // The empty grid: no lists, no area.
    TVerlegeraster();
    ~TVerlegeraster() override;

    // The grid of a roof area whose laying parameters are all defined. Sets the
    // area's FlachKopie (with its own grid) and adjusts Lattabstand and
    // MittelwertVerlegung. None, with one warning in the log, when the
    // parameters give no sound grid (spacings not above 0, far too many lines).
    static std::unique_ptr<TVerlegeraster> Erzeuge(TFlaeche& flaeche);

    // The roof area the grid was built for; none in the flat copy's grid. Not owned.
    TFlaeche* Flaeche = nullptr;

    // List i (Spalten ... Kleinschneidziegel), none when the grid has no such list.
    TCADBase* Liste(int index) const;
    // A new grid for the area with clones of every list's entries, in order.
    [[nodiscard]] std::unique_ptr<TVerlegeraster> KopieFuer(TFlaeche* flaeche) const;
    // Cut tiles of at least the option's size (cm²) into list 3, the others into list 4.
    void SortiereSchneidziegel();

    // Modes 0, 1 and 8: the whole, then the cut, then the small cut tiles.
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;

private:
    class Aufbau;
};

// The limits of a grid built from a file's laying parameters.
constexpr int VerlegerasterMaxLinien = 2000;
constexpr qint64 VerlegerasterMaxZellen = 200000;
