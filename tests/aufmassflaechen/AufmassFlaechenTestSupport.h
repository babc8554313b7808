#pragma once
// Buildings and areas for the tests of the printed take-off's area side.

#include "ProjektTestSupport.h"
#include "cad/Flaeche.h"
#include "foundation/PageWrt.h"
#include "project/AufmassBericht.h"

#include <memory>

namespace flaechentest {

// A horizontal area of w x h with its lower left corner at (x, y).
std::unique_ptr<TFlaeche> Rechteck(double w, double h, double x = 0, double y = 0, TFlaechenTyp typ = ftDach,
                                   TInternalType unterTyp = itNone);
// A roof area of the given quantity (4 m wide), placed at y.
std::unique_ptr<TFlaeche> Dachflaeche(double menge, double y = 0, TInternalType unterTyp = itNone);
// A cut-out of the given quantity (1 m wide) inside the area, at x.
TFlaeche* FehlflaecheIn(TFlaeche& flaeche, double menge, double x = 1);
// A vertical wall along X from x0 to x1, from z0 to z1, of class T.
template <class T = TFlaeche>
std::unique_ptr<T> Wand(double x0, double x1, double z0, double z1, TInternalType unterTyp = itNone)
{
    const RPunkt ecken[] = {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
    return CreateFromArray<T>(ecken, ftWand, unterTyp, 0);
}

// A report run on a page writer of its own, begun.
class TestBericht {
public:
    explicit TestBericht(TProjekt& projekt);
    TPagePrinter Drucker;
    TAufmassBericht B;
    const std::vector<TFlaeche*>& Liste(TAufmassFlaechenliste liste) const { return B.Flaechenlisten[liste]; }
    bool Enthaelt(TAufmassFlaechenliste liste, const TFlaeche* flaeche) const;
    // The texts written so far on every page, in order.
    QStringList Texte() const;
    // The texts of one page.
    QStringList Texte(int seite) const;
};

// The fixture: a current project holding one building "Haus 1"; limits 10 m².
class BerichtFixture : public projekttest::AktuellesProjektFixture {
protected:
    void SetUp() override;
    TDach* haus = nullptr;
    // Adds the area to the building and answers it.
    TFlaeche* InsHaus(std::unique_ptr<TFlaeche> flaeche);
};

} // namespace flaechentest
