/*
 * Builds the inputs of the area tests: areas with a frame placed by hand, linked window
 * combinations, byte sequences and a fixed plan view. The area builders set corners and frame
 * directly, so a test does not depend on the frame computation. The Bytes methods append to one
 * buffer and return the builder, so the order of the chained calls is the order in the stream.
 * Planansicht writes the global view settings and has to run before Schirm turns coordinates into
 * pixels.
 */
#include "FlaecheTestSupport.h"

using namespace cadtest;

namespace flaechetest {

std::unique_ptr<TFlaeche> Flaeche(std::initializer_list<RPunkt> ecken, TFlaechenTyp typ)
{
    auto f = std::make_unique<TFlaeche>(0.0);
    f->Typ = typ;
    // Starts above the coordinates in use so that the first corner replaces it; without corners
    // the frame would end up at 1e13.
    RPunkt min{1e13, 1e13, 1e13};
    for (const RPunkt& e : ecken) {
        f->Add(new TPunkt(e, false));
        min = {std::min(min.X, e.X), std::min(min.Y, e.Y), std::min(min.Z, e.Z)};
    }
    f->fpv = min;
    f->pt1->SetPosition(min);
    f->pt2->SetPosition({min.X + 0.2, min.Y, min.Z});
    f->ph1->SetPosition({min.X, min.Y + 0.2, min.Z});
    f->ph2->SetPosition({min.X + 0.2, min.Y + 0.2, min.Z});
    return f;
}

std::unique_ptr<TFlaeche> Einheitsquadrat()
{
    return Flaeche({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
}

std::unique_ptr<TFlaeche> SchraegesRechteck(double breite, double tiefe, double alpha)
{
    // For breite 4, tiefe 3 and alpha 30 the upper corners lie at Y = 3 * 0.866 = 2.598 and Z = 3
    // * 0.5 = 1.5.
    const double c = std::cos(DegToRad(alpha)), s = std::sin(DegToRad(alpha));
    auto f = std::make_unique<TFlaeche>(0.0);
    f->Typ = ftDach;
    for (RPunkt e : {RPunkt{0, 0, 0}, RPunkt{0, tiefe * c, tiefe * s}, RPunkt{breite, tiefe * c, tiefe * s},
                     RPunkt{breite, 0, 0}})
        f->Add(new TPunkt(e, false));
    GeneigterRahmen(*f, alpha);
    return f;
}

void GeneigterRahmen(TFlaeche& f, double alpha)
{
    const double c = std::cos(DegToRad(alpha)), s = std::sin(DegToRad(alpha));
    f.Alpha = alpha;
    f.pt1->SetPosition({0, 0, 0});
    f.pt2->SetPosition({0.2, 0, 0});
    f.ph1->SetPosition({0, 0.2 * c, 0.2 * s});
    f.ph2->SetPosition({0.2, 0.2 * c, 0.2 * s});
}

Kombination::Kombination()
    : k(new TDachfensterKombination()), unten(new TDachFenster()), oben(new TDachFenster()),
      element(new TZusatzElement())
{
    // The order fixes the element indexes that tests rely on: unten 0, oben 1, element 2. The cast
    // gives the list a single pointer type.
    for (TDachFenster* f : {unten, oben, static_cast<TDachFenster*>(element)}) {
        f->Add(MakeFlaeche({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
        // A window is stored through its original areas, as its creation keeps them.
        f->SaveOriginalFlaechen();
        k->AddFenster(f);
    }
    unten->Oben = oben;
    oben->Unten = unten;
    element->Bezug = oben;
    element->Elementart = 3;
    oben->Artikelnummer = QStringLiteral("GGL 78");
}

Bytes& Bytes::Int(qint32 v)
{
    data += Int32(v);
    return *this;
}

Bytes& Bytes::Byte(quint8 v)
{
    data += char(v);
    return *this;
}

Bytes& Bytes::Dbl(double v)
{
    data += Double(v);
    return *this;
}

Bytes& Bytes::Str(const QString& s)
{
    data += Written([&](TQivWriteReader& w) { w.WriteString(s); });
    return *this;
}

Bytes& Bytes::Obj(TQivPersistent* o)
{
    if (!o)
        return Int(0);
    data += Written([&](TQivWriteReader& w) { w.WriteObject(o); });
    return *this;
}

Bytes& Bytes::Raw(const QByteArray& b)
{
    data += b;
    return *this;
}

void Planansicht()
{
    SichtAlpha = 0;
    SichtBeta = -90;
    SichtGamma = 0;
    SichtMin = {0, 0, 0};
    SichtMax = {10, 10, 0};
    DrawFaktor = 10;
    ZoomFaktor = 1;
}

QPoint Schirm(double x, double y)
{
    return TPunkt(x, y, 0, true).ToScreen(kPlanRechteck);
}

} // namespace flaechetest
