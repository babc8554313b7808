#pragma once
// The flat frame of a face as its detail view shows it: the face turned into
// the XY plane about its first corner and then shifted so that its corners
// start at x = 0 and y = 0 (the face's flattened copy). Points go from the
// model into that frame and back by exactly inverse steps.

#include "foundation/cadfunctions.h"

#include <span>

class TCADBase;
class TFlaeche;

class DetailFaceFrame {
public:
    // The frame of the face as it lies now.
    explicit DetailFaceFrame(const TFlaeche& flaeche);

    RPunkt ZuFlach(const RPunkt& modell) const;
    RPunkt ZuModell(const RPunkt& flach) const;
    void ZuFlach(std::span<RPunkt> punkte) const;
    // An object drawn in the frame (a module, a blocked area) onto the face.
    void ZuModell(TCADBase& objekt) const;

    // The shift after the turn (the flattened copy's own).
    const RPunkt& Versatz() const { return m_versatz; }

private:
    RPunkt m_ursprung;
    double m_alpha = 0, m_beta = 0, m_gamma = 0;
    RPunkt m_versatz;
};
