#pragma once
// Small helpers every dormer kind's unit uses: the help text, angles in
// degrees, WETO tags and the figures read off a face for them.

#include "cad/Flaeche.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"

#include <QStringList>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

namespace gaubenhilfen {

// " 1 name" lines joined by a line feed, none after the last.
inline QString hilfe(std::initializer_list<const char*> namen)
{
    QStringList zeilen;
    int n = 0;
    for (const char* name : namen)
        zeilen << QStringLiteral("%1 %2").arg(++n, 2).arg(QString::fromUtf8(name));
    return zeilen.join(QLatin1Char('\n'));
}

inline double tanGrad(double w)
{
    return std::tan(w * M_PI / 180);
}

inline double grad(double rad)
{
    return rad * 180 / M_PI;
}

// The start tag of a kind's WETO element.
inline QString startTag(const char* element, std::initializer_list<std::pair<const char*, double>> attribute)
{
    QString tag = QStringLiteral("        <") + QString::fromLatin1(element);
    for (const auto& [name, wert] : attribute)
        tag += Format(QStringLiteral(" %s=\"%g\""), {QString::fromLatin1(name), wert});
    return tag + QLatin1Char('>');
}

// The figures of a face for the WETO file; 0 for a face that is missing.
inline double pitch(const TFlaeche* f)
{
    return f ? f->Alpha : 0;
}
inline double overhang(const TFlaeche* f)
{
    return f ? f->Ueberstand : 0;
}
inline double eavesHeight(const TFlaeche* f)
{
    return f && f->pt1 ? f->pt1->Z : 0;
}

} // namespace gaubenhilfen

namespace gaubenhilfen {

// A new roof face of a dormer: new points at the corners, framed from them.
inline std::unique_ptr<TFlaeche> neueDachflaeche(std::initializer_list<RPunkt> ecken)
{
    auto f = std::make_unique<TFlaeche>(0.0);
    f->Typ = ftDach;
    f->UnterTyp = itGaube;
    for (const RPunkt& p : ecken)
        f->Add(new TPunkt(p, false));
    f->CalcLage(false);
    return f;
}

// A new wall of a dormer without corners: its plane stands at the position
// facing the direction gamma (degrees).
inline std::unique_ptr<TFlaeche> neueWand(const RPunkt& position, double gamma)
{
    auto f = std::make_unique<TFlaeche>(0.0);
    f->Init(ftWand, position, 90, 0, gamma, 0, QString(), 0.2, itGaube);
    return f;
}

// Where the line through a and b meets the area's plane.
inline bool triffEbene(const TFlaeche& f, const RPunkt& a, const RPunkt& b, RPunkt& s)
{
    REbene e;
    f.GetEbene(e);
    const RRaumgerade g = CalcGerade(a, b);
    return g.Typ != gtWrong && IntersectGeradeEbene(g, e, s);
}

// Whether a roof face holds a point where a dormer is placed on it. Its
// cut-outs do not count: one of them is the opening the dormer itself made
// where it stood before the move, turn or scale that places it again.
inline bool haeltGaubenpunkt(TFlaeche& f, const RPunkt& p)
{
    return f.PunktInFlaeche(p, false);
}

inline RPunkt ecke(const TFlaeche& f, int i)
{
    return f.Punkt(i < 0 ? f.Count() + i : i)->GetPosition();
}

} // namespace gaubenhilfen
