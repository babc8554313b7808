/*
 * Converts points and whole objects between the model and the flat frame of one face. The
 * constructor takes over origin, angles and shift as values, so a later change of the face does
 * not reach the frame. Both directions work from these members alone and must stay exact mirrors.
 */
#include "cad/DetailFaceFrame.h"

#include "cad/Flaeche.h"

#include <memory>

DetailFaceFrame::DetailFaceFrame(const TFlaeche& flaeche)
    : m_ursprung(flaeche.pt1->GetPosition()), m_alpha(flaeche.Alpha), m_beta(flaeche.Beta), m_gamma(flaeche.Gamma)
{
    // The shift is the flattened copy's: it depends on all corners.
    std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(const_cast<TFlaeche&>(flaeche).Clone()));
    kopie->FlachlegenKopie(m_versatz);
}

RPunkt DetailFaceFrame::ZuFlach(const RPunkt& modell) const
{
    TPunkt p(modell, true);
    p.Verschieben(-m_ursprung.X, -m_ursprung.Y, -m_ursprung.Z);
    // Rotations do not commute: Z, Y, X here requires X, Y, Z with opposite signs on the way back.
    p.DrehenGradUmUrsprung(0, 0, -m_gamma);
    p.DrehenGradUmUrsprung(0, -m_beta, 0);
    p.DrehenGradUmUrsprung(-m_alpha, 0, 0);
    p.VerschiebenVektor(m_versatz);
    return p.GetPosition();
}

RPunkt DetailFaceFrame::ZuModell(const RPunkt& flach) const
{
    TPunkt p(flach, true);
    ZuModell(p);
    return p.GetPosition();
}

void DetailFaceFrame::ZuModell(TCADBase& objekt) const
{
    // The steps of ZuFlach backwards, each undone.
    objekt.Verschieben(-m_versatz.X, -m_versatz.Y, -m_versatz.Z);
    objekt.DrehenGradUmUrsprung(m_alpha, 0, 0);
    objekt.DrehenGradUmUrsprung(0, m_beta, 0);
    objekt.DrehenGradUmUrsprung(0, 0, m_gamma);
    objekt.Verschieben(m_ursprung.X, m_ursprung.Y, m_ursprung.Z);
}

void DetailFaceFrame::ZuFlach(std::span<RPunkt> punkte) const
{
    for (RPunkt& p : punkte)
        p = ZuFlach(p);
}
