/*
 * Sorts a piece of an area into triangle, rectangle, parallelogram or trapezoid and derives its
 * base lengths, height, formula texts and quantity. The constructor stores the corners as children
 * in model coordinates and calls aufbauen, which measures a flattened copy and carries only the
 * height marker back to the model. The texts, the quantity and the XML attributes are then
 * computed from the stored kind, Laenge1, Laenge2 and Hoehe, so corners moved later do not change
 * them. Painting and the triangle export read the corners themselves.
 */
#include "cad/Polygon.h"

#include "cad/Flaeche.h"
#include "cad/FlaecheIntern.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/XmlHelpers.h"

#include <QTextStream>
#include <algorithm>
#include <array>
#include <cmath>

QIV_DEFINE_CLASS(TPolygon);

double AufmassFaktor(double laenge)
{
    return RoundDecimals(laenge, 3);
}

// Takes the sides from corners 0 to 1 and 1 to 2, so umriss must list a rectangle's corners in
// running order. The third number is the outline's own quantity, not the product of the two
// printed factors.
QString UmrissrechteckFormel(TFlaeche& umriss)
{
    const double a = AufmassFaktor(umriss.Punkt(0)->Distance(umriss.Punkt(1)));
    const double b = AufmassFaktor(umriss.Punkt(1)->Distance(umriss.Punkt(2)));
    return Format(TranslateFormat(QStringLiteral("liegender Flächen ermittelt %.3f * %.3f = %.3f qm")),
                  {a, b, umriss.GetMenge(true)});
}

namespace {

double R3(double x)
{
    return AufmassFaktor(x);
}

// The polar angle of q in degrees, which turns the base edge onto the X
// axis. Exactly: snapped to an axis within the model's tolerance, the base
// stayed askew and the height was measured across it.
double Polarwinkel(const RPunkt& q)
{
    return std::atan2(q.Y, q.X) * 180.0 / M_PI;
}

RPunkt plus(const RPunkt& p, const RPunkt& v)
{
    return {p.X + v.X, p.Y + v.Y, p.Z + v.Z};
}

TPunkt* ecke(const TCADBase& f, int i)
{
    const int n = f.Count();
    // The double modulo wraps negative indices too: with n = 4, -1 becomes 3 and 5 becomes 1. The
    // list must not be empty, as n = 0 would divide by zero.
    return dynamic_cast<TPunkt*>(f.Child(((i % n) + n) % n));
}

// Compares the edge from corner i-1 to i with the one from i+1 to i+2. With four corners these lie
// opposite each other: i = 0 pairs 3-0 with 1-2.
bool istParallelPaar(std::span<const RPunkt> g, int i)
{
    const int n = int(g.size());
    auto bei = [&](int k) { return g[size_t(((k % n) + n) % n)]; };
    const RRaumgerade l1 = CalcGerade(bei(i), bei(i - 1));
    const RRaumgerade l2 = CalcGerade(bei(i + 2), bei(i + 1));
    if (l1.Typ != l2.Typ || l1.Typ == gtWrong)
        return false;
    return l1.Typ != gtFrei || IsEqual(l1.DyDx, l2.DyDx);
}

// The formula's operands as the texts print them and read back.
double gedruckt(double x)
{
    return StrToFloatAny(Format(QStringLiteral("%.3f"), {R3(x)}));
}

} // namespace

TPolygon::TPolygon()
    : HoehenEnde(std::make_unique<TPunkt>(false)), HoehenFuss(std::make_unique<TPunkt>(false))
{
}

// Delegating to the default constructor creates both marker points first; aufbauen sets their
// positions without testing for null.
TPolygon::TPolygon(std::span<const RPunkt> punkte, TFlaeche* flaeche) : TPolygon()
{
    if (punkte.size() < 3 || punkte.size() > 4 || !flaeche)
        return;
    Reserve(int(punkte.size()));
    for (const RPunkt& p : punkte)
        Add(new TPunkt(p, false));
    // A failed build may already have set lengths and owner. Removing the corners is what makes
    // the texts and quantities come out empty, since they test Count() before the kind.
    if (!aufbauen(punkte, flaeche)) {
        Clear();
        Art = ptNone;
    }
}

TPolygon::~TPolygon()
{
    HoehenFuss.reset();
    HoehenEnde.reset();
}

bool TPolygon::aufbauen(std::span<const RPunkt> punkte, TFlaeche* flaeche)
{
    Besitzerflaeche = flaeche;
    // The piece is aligned on a copy of its corner positions: of the area
    // only its frame counts, and corner objects for it cost more than the rest.
    // Every move and turn of the aligned copy is kept, so that the height
    // marker can be carried back onto the piece.
    const int n = int(punkte.size());
    // Four slots suffice because the constructor lets only three or four corners through; for a
    // triangle the last slot stays outside lage.
    std::array<RPunkt, 4> g{};
    std::copy(punkte.begin(), punkte.end(), g.begin());
    const std::span<RPunkt> lage(g.data(), punkte.size());
    auto bei = [&](int i) -> RPunkt& { return g[size_t(((i % n) + n) % n)]; };
    // Read from the caller's positions, because g is about to be overwritten and zurueck needs the
    // original place of corner 0.
    const RPunkt p0 = punkte[0];
    const double fa = flaeche->Alpha, fb = flaeche->Beta, fg = flaeche->Gamma;
    const double w = PunkteFlachlegen(lage, g[0], fa, fb, fg, size_t(n - 1));

    int basis = -1;
    if (n == 3) {
        // Starting below zero gives even a triangle with zero-length sides a base. The strict
        // comparison keeps the first of equally long sides, so an equilateral one usually rests on
        // the edge from corner 2 to corner 0.
        double laengste = -1;
        for (int i = 0; i < n; ++i) {
            const double l = CalcAbstand(bei(i), bei(i - 1));
            if (l > laengste) {
                laengste = l;
                basis = i;
            }
        }
    } else {
        // The first matching pair wins. In a parallelogram both pairs qualify, and the base
        // becomes the edge from corner 3 to corner 0.
        for (int i = 0; i < n && basis < 0; ++i)
            if (istParallelPaar(lage, i))
                basis = i;
    }
    if (basis < 0)
        return false;

    // Must be a copy: the loop also moves this very corner to the origin, and with a reference the
    // corners after it would be shifted by zero.
    const RPunkt b = bei(basis);
    for (RPunkt& p : lage)
        p = {p.X + -b.X, p.Y + -b.Y, p.Z + 0.0};
    // The base corner is at the origin now, so the position of its predecessor gives the direction
    // of the base: at (0, 2) the angle is 90 degrees, and the turn puts it at (2, 0).
    const double a = Polarwinkel(bei(basis - 1));
    const TPositionsdrehung ausrichten(RPunkt{}, DegToRad(0), DegToRad(0), DegToRad(a));
    for (RPunkt& p : lage)
        p = ausrichten(p);

    // From here on the base runs along the X axis from P to B, and N follows B. With basis = 0 and
    // four corners, B is corner 0, P corner 3, N corner 1 and Q corner 2.
    const RPunkt& B = bei(basis);
    const RPunkt& P = bei(basis - 1);
    const RPunkt& N = bei(basis + 1);
    Laenge1 = CalcAbstand(P, B);
    Laenge2 = n == 4 ? CalcAbstand(N, bei(basis - 2)) : 0;
    // The piece lies on one side of its base line: above it for an outline
    // running clockwise in the area's frame, below it for one running the
    // other way round. The height is the distance either way.
    double hoehe = 0;
    // The sign is kept in hoehe, because the marker below has to end on the side where the piece
    // lies; only Hoehe drops it.
    for (const RPunkt& p : lage)
        if (std::abs(p.Y) > std::abs(hoehe))
            hoehe = p.Y;
    Hoehe = std::abs(hoehe);

    if (n == 3) {
        Art = ptDreieck;
    } else {
        const RPunkt& Q = bei(basis - 2);
        const TGeradenTyp bn = CalcGerade(B, N).Typ, nq = CalcGerade(N, Q).Typ, qp = CalcGerade(Q, P).Typ,
                          pb = CalcGerade(P, B).Typ;
        // The trapezoid test comes last because it accepts slanted sides of any direction and
        // would take parallelograms as well. With P (4, 0), B (0, 0), N (1, 2), Q (5, 2) both
        // slants rise by 2 per unit: a parallelogram. With Q at (3, 2) they differ: a trapezoid of
        // lengths 4 and 2, height 2 and area 6.
        if (nq == gtX && pb == gtX && bn == gtY && qp == gtY)
            Art = ptRechteck;
        else if (nq == gtX && pb == gtX && bn == gtXY && qp == gtXY && IsEqual(CalcGerade(B, N).DyDx, CalcGerade(Q, P).DyDx))
            Art = ptPara;
        else if (nq == gtX && pb == gtX)
            Art = ptTrapez;
        else
            return false;
    }

    // The marker in the aligned frame, then back through every step in reverse.
    const TPositionsdrehung umA(RPunkt{}, 0, 0, -a * M_PI / 180.0), umW(RPunkt{}, 0, 0, -w * M_PI / 180.0),
        umX(RPunkt{}, fa * M_PI / 180.0, 0, 0), umY(RPunkt{}, 0, fb * M_PI / 180.0, 0),
        umZ(RPunkt{}, 0, 0, fg * M_PI / 180.0);
    // The order is fixed: undo the base turn, undo the shift to the base corner, undo the turn w,
    // apply the area's angles about X, Y and Z, then add corner 0. The shift left Z alone, so none
    // is added back.
    auto zurueck = [&](RPunkt p) {
        p = umA(p);
        p = plus(p, {b.X, b.Y, 0});
        p = umW(p);
        p = umZ(umY(umX(p)));
        return plus(p, p0);
    };
    // The foot lies on the base line level with N, which is the apex of a triangle. In a slanted
    // quadrilateral N.X can fall outside the base, and the foot then sits on its extension.
    HoehenFuss->SetPosition(zurueck({N.X, 0, 0}));
    HoehenEnde->SetPosition(zurueck({N.X, hoehe, 0}));
    return true;
}

void TPolygon::GetFormelText(QString& text) const
{
    switch (Count() ? Art : ptNone) {
    case ptDreieck: text = Translate(QStringLiteral("Dreieck:  Länge * Höhe / 2")); break;
    case ptRechteck: text = Translate(QStringLiteral("Rechteck: Länge * Höhe")); break;
    case ptPara: text = Translate(QStringLiteral("Parallelogramm: Länge * Höhe")); break;
    case ptTrapez: text = Translate(QStringLiteral("Trapez: (Länge1 + Länge2) * Höhe / 2")); break;
    default: text.clear();
    }
}

void TPolygon::GetFormelWerte(QString& text) const
{
    switch (Count() ? Art : ptNone) {
    case ptDreieck: text = Format(QStringLiteral("%.3f * %.3f / 2"), {R3(Laenge1), R3(Hoehe)}); break;
    case ptRechteck:
    case ptPara: text = Format(QStringLiteral("%.3f * %.3f"), {R3(Laenge1), R3(Hoehe)}); break;
    case ptTrapez:
        text = Format(QStringLiteral("(%.3f + %.3f) * %.3f / 2"), {R3(Laenge1), R3(Laenge2), R3(Hoehe)});
        break;
    default: text.clear();
    }
}

void TPolygon::GetErgebnisText(QString& text) const
{
    // Multiplies the factors as printed, not the stored lengths: a rectangle of 2.0004 by 3 gives
    // 2.000 * 3.000 = 6.000, while Formelwert gives 6.0012.
    const double l1 = gedruckt(Laenge1), l2 = gedruckt(Laenge2), h = gedruckt(Hoehe);
    double ergebnis = 0;
    switch (Count() ? Art : ptNone) {
    case ptDreieck: ergebnis = h * l1 * 0.5; break;
    case ptRechteck:
    case ptPara: ergebnis = l1 * h; break;
    case ptTrapez: ergebnis = (l2 + l1) * h * 0.5; break;
    default: text.clear(); return;
    }
    text = Format(QStringLiteral("%.3f"), {ergebnis});
}

void TPolygon::Assign(TCADBase& source)
{
    inherited::Assign(source);
    auto* q = dynamic_cast<TPolygon*>(&source);
    if (!q || q == this)
        return;
    Hoehe = q->Hoehe;
    Laenge1 = q->Laenge1;
    Laenge2 = q->Laenge2;
    HoehenEnde->SetPosition(q->HoehenEnde->GetPosition());
    HoehenFuss->SetPosition(q->HoehenFuss->GetPosition());
    Art = q->Art;
    Besitzerflaeche = q->Besitzerflaeche;
}

double TPolygon::GetMenge(bool immer)
{
    // With immer set, the quantity is returned even if the piece is switched off for the take-off
    // output.
    if ((!immer && !GetAufmassAusgabe()) || Count() == 0)
        return 0;
    switch (Art) {
    case ptDreieck: return R3(R3(Laenge1) * R3(Hoehe) * 0.5);
    // To the thousandth as the triangle and as the formula reads: a window's
    // cut-out of 0,540 * 0,780 counts 0,421, not 0,420.
    case ptRechteck:
    case ptPara: return R3(R3(Laenge1) * R3(Hoehe));
    case ptTrapez: return (R3(Laenge1) + R3(Laenge2)) * R3(Hoehe) * 0.5;
    default: return 0;
    }
}

double TPolygon::Formelwert() const
{
    switch (Count() ? Art : ptNone) {
    case ptDreieck: return Laenge1 * Hoehe * 0.5;
    case ptRechteck:
    case ptPara: return Laenge1 * Hoehe;
    case ptTrapez: return (Laenge1 + Laenge2) * Hoehe * 0.5;
    default: return 0;
    }
}

void TPolygon::AufmassToXML(pugi::xml_node node)
{
    QString name, formel, menge;
    GetFormelText(name);
    GetFormelWerte(formel);
    GetErgebnisText(menge);
    NewXMLElement(node, QStringLiteral("Polygon"), {QStringLiteral("Name"), QStringLiteral("Formel"), QStringLiteral("Menge")},
                  {name, formel, menge});
}

void TPolygon::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    QString formel, werte, menge;
    GetFormelText(formel);
    GetFormelWerte(werte);
    GetErgebnisText(menge);
    // The kind indexes the table of names; a value past its end takes the ptNone entry instead of
    // reading beyond the table.
    const QString typ = PolygonTypNamen[size_t(Art < PolygonTypNamen.size() ? Art : ptNone)].toString();
    pugi::xml_node element = NewXMLElement(
        node, QStringLiteral("Polygon"),
        {QStringLiteral("Typ"), QStringLiteral("Formel"), QStringLiteral("Werte"), QStringLiteral("Menge")},
        {typ, formel, werte, menge});
    forEachChild([&](TCADBase* c) { c->SaveToXML(element, width, height); });
}

void TPolygon::WriteDreiecke(QTextStream& datei)
{
    // Format may print a decimal comma, so it is turned into a point. The three coordinates are
    // separated by tabs, which makes nine columns per triangle line.
    auto ecke3 = [&](int i) {
        const TPunkt* p = ecke(*this, i);
        return Format(QStringLiteral("%f\t%f\t%f"), {p->X, p->Y, p->Z}).replace(QLatin1Char(','), QLatin1Char('.'));
    };
    auto dreieck = [&](int a, int b, int c) {
        datei << ecke3(a) << '\t' << ecke3(b) << '\t' << ecke3(c) << DreieckZeilenende;
    };
    if (Count() == 3) {
        dreieck(2, 1, 0);
        // The extra line end makes a triangle take two lines, as many as the two halves of a
        // quadrilateral.
        datei << DreieckZeilenende;
    } else if (Count() == 4) {
        // Split along the diagonal from corner 0 to corner 2. Both halves list their corners
        // against the stored order and so keep the same orientation.
        dreieck(2, 1, 0);
        dreieck(3, 2, 0);
    }
}

void TPolygon::Paint(const QRect& rect, Canvas& canvas)
{
    if (!Selected)
        return;
    if (Zeichenart != 4)
        TCADBase::Paint(rect, canvas);
    std::vector<QPoint> punkte;
    for (int i = 0; i < Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(Child(i)))
            punkte.push_back(p->ToScreen(rect));
    if (punkte.empty())
        return;
    punkte.push_back(punkte.front());
    const TBrush alt = canvas.Brush;
    canvas.Brush.Style = bsDiagCross;
    canvas.Brush.Color = 0;
    canvas.Pen.Color = 0;
    canvas.Pen.Width = LinienbreiteMarkiert;
    canvas.Polygon(punkte.data(), int(punkte.size()));
    canvas.Brush = alt;
}
