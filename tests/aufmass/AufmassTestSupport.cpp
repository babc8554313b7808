/*
 * Builds test areas from plain coordinates and reads their corners back. Rechteck goes through
 * Flaeche, and VerlegeDach adds edge kinds and laying parameters to a Rechteck. Inhalt works on
 * the corners that Ecken collects.
 */
#include "AufmassTestSupport.h"

#include <cmath>

namespace aufmasstest {

std::unique_ptr<TFlaeche> Flaeche(std::initializer_list<std::pair<double, double>> ecken, TFlaechenTyp typ,
                                  TInternalType unterTyp)
{
    std::vector<RPunkt> punkte;
    for (auto [x, y] : ecken)
        punkte.push_back({x, y, 0});
    return CreateFromArray<TFlaeche>(punkte, typ, unterTyp, 0);
}

std::unique_ptr<TFlaeche> Rechteck(double w, double h, double x, double y, TFlaechenTyp typ, TInternalType unterTyp)
{
    // Already clockwise from above, so corner 0 stays at the lower left and kanten[0] in
    // VerlegeDach means the left side.
    return Flaeche({{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}}, typ, unterTyp);
}

std::unique_ptr<TFlaeche> VerlegeDach(std::array<TKantentyp, 4> kanten, double breite, double hoehe)
{
    auto f = Rechteck(breite, hoehe);
    for (int i = 0; i < 4; ++i)
        f->Punkt(i)->Kantentyp = kanten[i];
    const double p[VerlegeParameterAnzahl] = {0.04, 0.35, 1, 1, 0.1, 0.15, 0.3, 0.3, 0.25, 0.25, 0.35, 20};
    for (int i = 0; i < VerlegeParameterAnzahl; ++i)
        f->VerlegeParameter[i] = p[i];
    return f;
}

// Returned as a bare pointer, unlike the areas; nothing here deletes it.
TSchnittkante* Kante(TFlaeche* flaeche, RPunkt a, RPunkt b)
{
    auto* k = new TSchnittkante;
    k->Anfang->SetPosition(a);
    k->Ende->SetPosition(b);
    k->Flaeche1 = flaeche;
    return k;
}

std::vector<RPunkt> Ecken(const TCADBase& f)
{
    std::vector<RPunkt> e;
    for (int i = 0; i < f.Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(f.Child(i)))
            e.push_back(p->GetPosition());
    return e;
}

double Inhalt(const TCADBase& f)
{
    const std::vector<RPunkt> e = Ecken(f);
    double s = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        const RPunkt& a = e[i];
        const RPunkt& b = e[(i + 1) % e.size()];
        // Clockwise outlines sum up negative: 4 x 3 gives -24, and half the absolute value is 12.
        s += a.X * b.Y - b.X * a.Y;
    }
    return std::fabs(s) / 2;
}

} // namespace aufmasstest
