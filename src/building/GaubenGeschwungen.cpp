// The eyebrow and the bat-wing dormer: faces along a curved front, a front
// wall that follows the curve and its copy as the back wall.

#include "building/GaubenDirekt.h"
#include "building/GaubenHilfen.h"

#include "foundation/Languages.h"
#include "foundation/cadfunctions.h"

#include <algorithm>

using namespace gaubenhilfen;

QIV_DEFINE_CLASS(TSchweifgaube);
QIV_DEFINE_CLASS(TFledermausGaube);

namespace {

// The depth of the faces from the front edge to their back edge.
constexpr double FlankenTiefe = 1.5;
// How far behind the front wall the back wall stands.
constexpr double RueckwandAbstand = 1;

// The face [front left, back left, back right, front right] between the
// front points a and b (x, z in the front plane); its back, at the depth,
// is raised by t.
std::unique_ptr<TFlaeche> flanke(const RPunkt& a, const RPunkt& b, double t)
{
    return neueDachflaeche(
        {{a.X, 0, a.Z}, {a.X, FlankenTiefe, a.Z + t}, {b.X, FlankenTiefe, b.Z + t}, {b.X, 0, b.Z}});
}

// Gives the front wall (area 0, at y = ue) the curve of the faces' front
// edges and closes it along its foot; appends its copy, turned round, as the
// back wall in the plane y = 1.
void frontUndRueckwand(TGaube& g, double breite, double ue)
{
    auto* front = dynamic_cast<TFlaeche*>(g.Child(0));
    auto* letzte = dynamic_cast<TFlaeche*>(g.Child(g.Count() - 1));
    if (!front || !letzte)
        return;
    auto anfuegen = [&](const TFlaeche& f, int von, int nach) {
        RPunkt s;
        if (f.Count() > std::max(von, nach) && triffEbene(*front, ecke(f, von), ecke(f, nach), s))
            front->Add(new TPunkt(s, false));
    };
    for (int i = 1; i < g.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(g.Child(i)))
            anfuegen(*f, 1, 0);
    anfuegen(*letzte, 2, 3);
    auto rueckwand = std::unique_ptr<TFlaeche>(static_cast<TFlaeche*>(front->Clone()));
    rueckwand->DrehenGradUmUrsprung(0, 0, 180);
    rueckwand->Verschieben(breite, ue + RueckwandAbstand, 0);
    g.Add(rueckwand.release());
}

// Records (1, 2, 1), then (k, 0, 1) and (k, 3, 2) for the faces 2..letzte.
std::vector<TGaubenAnschluss> flankenAnschluesse(qint32 letzte)
{
    std::vector<TGaubenAnschluss> liste{{1, 2, 1}};
    for (qint32 k = 2; k <= letzte; ++k) {
        liste.push_back({k, 0, 1});
        liste.push_back({k, 3, 2});
    }
    return liste;
}

void fehler(TStandardDachKalkRec& ergebnis, double* wert, const QString& meldung)
{
    ergebnis.Status = 2;
    ergebnis.Wert = wert;
    ergebnis.Meldung = meldung;
}

} // namespace

bool IstGeschwungeneGaube(const TCADBase& gebaeude)
{
    return dynamic_cast<const TTonnenGaube*>(&gebaeude) || dynamic_cast<const TSchweifgaube*>(&gebaeude)
           || dynamic_cast<const TFledermausGaube*>(&gebaeude);
}

// --- eyebrow dormer ----------------------------------------------------------------------

QString TSchweifgaube::ParameterHilfe()
{
    return hilfe({"Gesamtbreite der Gaube (inkl. Ausstellungen)", "Breite der Schleppfläche", "Traufüberstand",
                  "Höhe an der Gaubenfront über der Dachfläche", "Dachneigung", "Rücksprung der Gaubenfront",
                  "Gaube frei verschiebbar (0 = Nein, Alles andere = Ja)", "Abstand zur linken Wand (Nur wenn 7 = 0)"});
}

QString TSchweifgaube::GetParameterKuerzel()
{
    return QStringLiteral("swgb;swgbsf;swguet;swgth;swgn;swgabmw;swgFreiBeweglich;swgLinkerAbstand");
}

namespace {

// tan 75 degrees as the limits use it, in single precision.
double tan75()
{
    return double(float(tanGrad(TSchweifgaube::MaxFlankenwinkel)));
}

} // namespace

TSchweifgaube::Flanke TSchweifgaube::BerechneFlanke(double B, double Bs, double H)
{
    Flanke f;
    f.e = (B - Bs) / 2;
    f.eMin = std::max(M_PI * H / (2 * tan75()), 0.1);
    f.Winkel = grad(std::atan(M_PI * H / (2 * f.e)));
    return f;
}

void TSchweifgaube::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, bool vorschau)
{
    inherited::KalkDach(ergebnis, werte, vorschau);
    if (!pruefeAnzahl(ergebnis, werte, 8, "Schweifgaube: Ungültige Anzahl Parameter! Erwartet %d, bekommen %d", true))
        return;
    TraufeFreischneiden = false;
    if (!pruefe(ergebnis, {werte[0], werte[1], werte[3]}, wbGroesserNull)
        || !pruefe(ergebnis, {werte[5], werte[7], werte[2]}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {werte[4]}, wbWinkelUnter90))
        return;
    const double B = *werte[0], Bs = *werte[1], ue = *werte[2], H = *werte[3], n = *werte[4];
    const Flanke flanke0 = BerechneFlanke(B, Bs, H);
    const double e = flanke0.e;
    if (Bs + 0.001 >= B) {
        fehler(ergebnis, werte[0],
               Format(Translate(QString::fromUtf8("Die Gesamtbreite (%.2f m) muss größer sein als die Schleppfläche "
                                                  "(%.2f m). Gib als Gesamtbreite mindestens %.2f m ein.")),
                      {B, Bs, Bs + 2 * flanke0.eMin}));
        return;
    }
    // Within the model's angle tolerance the limit itself passes.
    if (flanke0.Winkel > MaxFlankenwinkel && !IsEqual(flanke0.Winkel, MaxFlankenwinkel)) {
        fehler(ergebnis, werte[3],
               Format(Translate(QString::fromUtf8(
                          "Bei %.2f m Ausstellung je Seite ist die Fronthöhe %.2f m zu steil (Schweif %.0f°, möglich "
                          "sind %.0f°). Machbar ist eine Fronthöhe von höchstens %.2f m oder eine Gesamtbreite von "
                          "mindestens %.2f m (Ausstellung %.2f m je Seite).")),
                      {e, H, flanke0.Winkel, MaxFlankenwinkel, 2 * e * tan75() / M_PI, Bs + 2 * flanke0.eMin,
                       flanke0.eMin}));
        return;
    }
    const double t = FlankenTiefe * tanGrad(n);
    FreiBeweglich = *werte[6] != 0;
    LinkerAbstand = *werte[7];
    Ruecksprung = *werte[5];
    HoeheUeberDach = 0;
    Add(neueWand({0, ue, 0}, 0).release());
    auto punkt = [&](double x) { return RPunkt{x, 0, (1 - std::cos(M_PI * x / e)) * H / 2}; };
    auto gespiegelt = [&](RPunkt p) {
        p.X = B - p.X;
        return p;
    };
    for (int k = 1; k <= 12; ++k) {
        const RPunkt a = punkt((k - 1) * e / 12), b = punkt(k * e / 12);
        Add(flanke(a, b, t).release());
        Add(flanke(gespiegelt(b), gespiegelt(a), t).release());
    }
    SortFlaechen();
    TFlaeche& links = *flaeche(12);
    TFlaeche& rechts = *flaeche(13);
    Insert(13, neueDachflaeche({ecke(links, 3), ecke(links, 2), ecke(rechts, 1), ecke(rechts, 0)}).release());
    TFlaeche& mitte = *flaeche(13);
    Gaubenpunkt->SetPosition(CalcMitte(ecke(mitte, 1), ecke(mitte, 2)));
    Bezugspunkte->Clear();
    addBezugspunkt(ecke(*flaeche(1), 0));
    addBezugspunkt(ecke(*flaeche(Count() - 1), 3));
    frontUndRueckwand(*this, B, ue);
    Anschluesse = flankenAnschluesse(25);
    Refresh();
}

// --- bat-wing dormer ---------------------------------------------------------------------

QString TFledermausGaube::ParameterHilfe()
{
    return hilfe({"Breite der Gaubenfront", "Rücksprung der Gaubenfront", "Traufüberstand", "Dachneigung",
                  "Abstand von links (Nur wenn Wert 6 = 0)", "Gaube frei verschiebbar (0 = Nein, alles andere = Ja)",
                  "Höhe des Scheitelpunktes über der Dachfläche"});
}

QString TFledermausGaube::GetParameterKuerzel()
{
    return QStringLiteral("fgb;fgabmw;fguet;fgn;fgLinkerAbstand;fgFreiBeweglich;fgth");
}

TFledermausGaube::Kurve TFledermausGaube::BerechneKurve(double b, double h)
{
    Kurve k;
    const double q = b / h;
    k.R = h + h * (q * q - 4 * q - 4) / 8;
    k.Alpha1 = grad(std::atan(2 * h / b));
    k.Alpha2 = grad(std::atan((b / 2) / (b / 2 + k.R - h)));
    const RPunkt O{0, 0, 0}, E{b, 0, 0}, S{b / 2, 0, h}, M{b / 2, 0, h - k.R}, CL{0, 0, b / 2}, CR{b, 0, b / 2};
    const double a2 = k.Alpha2 * M_PI / 180;
    // The joint where the foot arc meets the top arc, from the top arc.
    auto aufBogen = [&](double w) { return RPunkt{M.X + k.R * std::sin(w), 0, M.Z + k.R * std::cos(w)}; };
    k.X2 = aufBogen(a2);
    k.X1 = {b - k.X2.X, 0, k.X2.Z};
    RPunkt s;
    if (IntersectGeraden(CalcGerade(E, S), CalcGerade(CR, M), s))
        k.X2 = s;
    if (IntersectGeraden(CalcGerade(O, S), CalcGerade(CL, M), s))
        k.X1 = s;
    for (int j = 0; j <= 6; ++j)
        k.Q[size_t(j)] = aufBogen(a2 * j / 6);
    for (int j = 7; j <= 12; ++j) {
        const double w = a2 * (12 - j) / 6;
        k.Q[size_t(j)] = {CR.X - b / 2 * std::sin(w), 0, CR.Z - b / 2 * std::cos(w)};
    }
    k.Q[0].X = b / 2;
    k.Q[6] = k.X2;
    return k;
}

void TFledermausGaube::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, bool vorschau)
{
    inherited::KalkDach(ergebnis, werte, vorschau);
    if (!pruefeAnzahl(ergebnis, werte, 7, "Fledermausgaube: Ungültige Anzahl Parameter! Erwartet %d, bekommen %d",
                      true))
        return;
    TraufeFreischneiden = false;
    // Without a height above its feet, or with the apex as high as half the
    // width, the curve has no top arc between its foot arcs.
    if (!pruefe(ergebnis, {werte[0]}, wbGroesserNull)
        || !pruefe(ergebnis, {werte[1], werte[2], werte[4]}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {werte[3]}, wbWinkelUnter90) || !pruefe(ergebnis, {werte[6]}, wbGroesserNull))
        return;
    const double b = *werte[0], ue = *werte[2], n = *werte[3], h = *werte[6];
    if (b <= 2 * h) {
        fehler(ergebnis, werte[6],
               Translate(QString::fromUtf8("Wert muß kleiner als die halbe Breite der Gaubenfront sein!")));
        return;
    }
    const Kurve kurve = BerechneKurve(b, h);
    FreiBeweglich = *werte[5] != 0;
    LinkerAbstand = *werte[4];
    Ruecksprung = *werte[1];
    Add(neueWand({0, ue, 0}, 0).release());
    const double t = FlankenTiefe * tanGrad(n);
    auto gespiegelt = [&](RPunkt p) {
        p.X = b - p.X;
        return p;
    };
    for (int i = 1; i <= 12; ++i) {
        const size_t j = size_t(13 - i);
        Add(flanke(gespiegelt(kurve.Q[j]), gespiegelt(kurve.Q[j - 1]), t).release());
    }
    for (size_t j = 1; j <= 12; ++j)
        Add(flanke(kurve.Q[j - 1], kurve.Q[j], t).release());
    Bezugspunkte->Clear();
    addBezugspunkt(ecke(*flaeche(1), 0));
    addBezugspunkt(ecke(*flaeche(24), 3));
    Gaubenpunkt->SetPosition(ecke(*flaeche(12), 2));
    frontUndRueckwand(*this, b, ue);
    Anschluesse = flankenAnschluesse(24);
    Refresh();
}
