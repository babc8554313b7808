#pragma once
// The drawing's shared view state saved now and restored when the guard
// goes, on every path out (a dialog that draws with the state for a while).

#include "cad/cadtypes.h"

class TSichtSicherung {
public:
    TSichtSicherung()
        : m_alpha(SichtAlpha), m_beta(SichtBeta), m_gamma(SichtGamma), m_min(SichtMin), m_max(SichtMax),
          m_faktor(DrawFaktor), m_zoom(ZoomFaktor), m_pan(PanOffset)
    {
    }
    ~TSichtSicherung()
    {
        SichtAlpha = m_alpha;
        SichtBeta = m_beta;
        SichtGamma = m_gamma;
        SichtMin = m_min;
        SichtMax = m_max;
        DrawFaktor = m_faktor;
        ZoomFaktor = m_zoom;
        PanOffset = m_pan;
    }
    TSichtSicherung(const TSichtSicherung&) = delete;
    TSichtSicherung& operator=(const TSichtSicherung&) = delete;

private:
    qint32 m_alpha, m_beta, m_gamma;
    RPunkt m_min, m_max;
    double m_faktor, m_zoom;
    QPoint m_pan;
};
