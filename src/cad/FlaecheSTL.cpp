// Inner angles, triangle lines and ASCII STL facets of plane areas.
#include "cad/Flaeche.h"
#include "cad/Vektor3.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"

#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <memory>

// Reference point for the facet direction in WriteEinzelflaechen. It is read only while
// STLZentrumGueltig is true, so set both together.
RPunkt STLZentrum;
bool STLZentrumGueltig = false;

namespace {

constexpr float GradProRad = float(180.0 / M_PI);

float winkelZwischen(const TVector3f& a, const TVector3f& b)
{
    const float la = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    const float lb = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
    // A side of length 0 counts as angle 0. The clamp keeps a cosine that rounding pushed past 1
    // from turning into NaN in acos.
    float c = (la == 0.0f || lb == 0.0f) ? 1.0f : (a.x * b.x + a.y * b.y + a.z * b.z) / (la * lb);
    c = std::clamp(c, -1.0f, 1.0f);
    return std::acos(c) * GradProRad;
}

} // namespace

double TFlaeche::GetInnenwinkel(const TPunkt* ecke)
{
    const int index = ecke ? IndexOf(ecke) : -1;
    if (index < 0)
        throw Exception(QStringLiteral("TFlaeche.GetInnenwinkel: Punkt muß zu der Fläche gehören"));
    std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(Clone()));
    kopie->Flachlegen();
    const int n = kopie->Count();
    const TVector3f p = kopie->Punkt(index)->ToSingleVector();
    const TVector3f nach = kopie->Punkt((index + 1) % n)->ToSingleVector();
    const TVector3f vor = kopie->Punkt((index + n - 1) % n)->ToSingleVector();
    const TVector3f e1{nach.x - p.x, nach.y - p.y, nach.z - p.z};
    const TVector3f e2{vor.x - p.x, vor.y - p.y, vor.z - p.z};
    const float w = winkelZwischen(e1, e2);
    // e1 turned clockwise by 90 degrees in the flat copy. It tells which side e2 lies on, which
    // acos alone cannot: with e1 = (1,0) and e2 = (0,-1), t is 0 and the result 90; with e2 =
    // (0,1), t is 180 and the result 360 - 90 = 270.
    const TVector3f gedreht{e1.y, -e1.x, e1.z};
    const float t = winkelZwischen(e2, gedreht);
    return t > 90.0f ? 360.0f - w : w;
}

void TFlaeche::WriteDreiecke(QTextStream& datei)
{
    GetEinzelflaechen()->WriteDreiecke(datei);
}

void TFlaeche::WriteEinzelflaechen(QIODevice& stream)
{
    // The numbers need a point as decimal separator whatever the user's locale is, and no
    // thousands separator.
    TFormatSettings fs = DefaultFormatSettings();
    fs.DecimalSeparator = QLatin1Char('.');
    fs.ThousandSeparator = QChar();
    Einzelflaechen.reset();
    ZerlegeInEinzelflaechen(true, false);
    if (!Einzelflaechen)
        return;
    RPunkt winkel{0, 0, 0};
    GetNormalenwinkel(winkel);

    auto zeile = [&](const QString& format, const RPunkt& v) {
        stream.write(Format(format, {v.X, v.Y, v.Z}, fs).toLatin1());
        stream.write("\r\n");
    };
    for (int i = 0; i < Einzelflaechen->Count(); ++i) {
        TCADBase* einzel = Einzelflaechen->Child(i);
        if (!einzel || einzel->Count() < 3)
            continue;
        auto ecke = [einzel](int k) {
            auto* p = dynamic_cast<TPunkt*>(einzel->Child(k));
            return p ? p->GetPosition() : RPunkt{0, 0, 0};
        };
        // A fan around corner 0: four corners give the triangles 2,1,0 and 3,2,0. This holds for
        // convex pieces, so the decomposition above has to come first.
        for (int k = 2; k < einzel->Count(); ++k) {
            const RPunkt a = ecke(k), b = ecke(k - 1), c = ecke(0);
            RPunkt n = Kreuzprodukt(VektorDifferenz(b, a), VektorDifferenz(c, a));
            double d;
            // The sign of d decides whether the facet is turned. Roof facets must look upwards,
            // others away from STLZentrum when it is valid, else to the side of the vector from
            // GetNormalenwinkel.
            if (Typ == ftDach) {
                d = n.Z;
            } else if (STLZentrumGueltig) {
                const RPunkt mitte{(a.X + b.X + c.X) / 3, (a.Y + b.Y + c.Y) / 3, (a.Z + b.Z + c.Z) / 3};
                d = Skalarprodukt(n, VektorDifferenz(mitte, STLZentrum));
            } else {
                d = Skalarprodukt(n, winkel);
            }
            RPunkt zweite = b, dritte = c;
            // Normal and corner order are turned together, so that the order still runs
            // counter-clockwise around the normal.
            if (d < 0) {
                n = {-n.X, -n.Y, -n.Z};
                std::swap(zweite, dritte);
            }
            n = Normiert(n, 1e-12);
            zeile(QStringLiteral("  facet normal %.6f %.6f %.6f"), n);
            stream.write("    outer loop\r\n");
            zeile(QStringLiteral("      vertex %.6f %.6f %.6f"), a);
            zeile(QStringLiteral("      vertex %.6f %.6f %.6f"), zweite);
            zeile(QStringLiteral("      vertex %.6f %.6f %.6f"), dritte);
            stream.write("    endloop\r\n");
            stream.write("  endfacet\r\n");
        }
    }
}
