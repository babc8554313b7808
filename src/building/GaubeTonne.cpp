// The barrel dormer: twelve faces along a circular arc, its back arc
// widened by the opened side walls, the walls derived from the faces.

#include "building/GaubenDirekt.h"
#include "building/GaubenHilfen.h"

#include "foundation/Languages.h"
#include "foundation/cadfunctions.h"

#include <algorithm>

using namespace gaubenhilfen;

// Builds a dormer whose roof is a row of narrow faces over a circular arc. KalkDach checks the
// nine values, takes the left half of the arc from BerechneBogen, widens it towards the back by
// the opening of the side walls and mirrors its faces to the right half. traufschnittMoeglich
// tests that the corners named by traufschnittEcken exist, so the two must be changed together.
QIV_DEFINE_CLASS(TTonnenGaube);

namespace {

// The depth of the barrel from its front to its back wall.
constexpr double TonnenTiefe = 1.5;

} // namespace

QString TTonnenGaube::ParameterHilfe()
{
    return hilfe({"Breite der Gaubenfront", "initiale Traufhöhe", "Stichhöhe", "Rücksprung der Gaubenfront",
                  "Abstand zur linken Wand", "Gaube frei verschiebbar (0 = Nein, Alles andere = Ja)",
                  "Traufe frei schneiden (Nur bei 5 = 0)", "Ausstellung der Seitenwände",
                  "Höhe der Traufe über der Hauptdachfläche"});
}

QString TTonnenGaube::GetParameterKuerzel()
{
    return QStringLiteral("togb;-;togsh;togabmw;togLinkerAbstand;togFreiBeweglich;togTraufeFreischneiden;"
                          "togAusstellung;togh");
}

TTonnenGaube::Bogen TTonnenGaube::BerechneBogen(double b, double s)
{
    Bogen bogen;
    bogen.R = b * b / (8 * s) + s / 2;
    bogen.Theta0 = 90 - grad(std::atan((bogen.R - s) / (b / 2)));
    const double schritt = bogen.Theta0 / 6;
    bogen.P[0] = {0, 0, 0};
    for (size_t k = 1; k < bogen.P.size(); ++k) {
        const double vor = (bogen.Theta0 - double(k - 1) * schritt) * M_PI / 180;
        const double jetzt = (bogen.Theta0 - double(k) * schritt) * M_PI / 180;
        const RPunkt& p = bogen.P[k - 1];
        bogen.P[k] = {p.X + bogen.R * (std::sin(vor) - std::sin(jetzt)), 0,
                      p.Z + bogen.R * (std::cos(jetzt) - std::cos(vor))};
    }
    return bogen;
}

void TTonnenGaube::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, bool vorschau)
{
    inherited::KalkDach(ergebnis, werte, vorschau);
    if (!pruefeAnzahl(ergebnis, werte, 9, "Tonnegaube: ungültige Anzahl Parameter. Erwartet %d, bekommen %d", true))
        return;
    FreiBeweglich = *werte[5] != 0;
    TraufeFreischneiden = *werte[6] != 0;
    HoeheUeberDach = *werte[8];
    if (!pruefe(ergebnis, {werte[0], werte[1], werte[2]}, wbGroesserNull)
        || !pruefe(ergebnis, {werte[3], werte[4], werte[8]}, wbGroesserGleichNull))
        return;
    const double b = *werte[0], h0 = *werte[1], s = *werte[2], aus = *werte[7];
    // The opened walls must leave the back arc wide and high: walls turned
    // inwards as far as that would close or invert it, and a right angle
    // has no wall at all.
    const double kleinste = -grad(std::atan(std::min(b / (2 * TonnenTiefe), s / TonnenTiefe)));
    // For b = 3 and s = 0.6 the two limits are 1 and 0.4, and the smaller one gives -21.80
    // degrees, where S would be exactly 0.
    if (!(aus > kleinste && aus < 90)) {
        ergebnis.Status = 2;
        ergebnis.Wert = werte[7];
        ergebnis.Meldung = Format(Translate(QString::fromUtf8("Wert muß größer als %.2f und kleiner als 90 sein!")),
                                  {kleinste});
        return;
    }
    const Bogen bogen = BerechneBogen(b, s);
    LinkerAbstand = *werte[4];
    const double t = tanGrad(aus);
    Add(neueWand({0, 0, 0}, 0).release());
    Add(neueWand({-TonnenTiefe * t, TonnenTiefe, 0}, 90 - aus).release());
    Add(neueWand({b, TonnenTiefe, 0}, 180).release());
    Add(neueWand({b, 0, 0}, aus - 90).release());
    const double W = b + 2 * TonnenTiefe * t, S = s + TonnenTiefe * t;
    auto vorn = [&](size_t k) { return RPunkt{bogen.P[k].X, 0, bogen.P[k].Z + h0}; };
    // Stretches the front arc about its middle and keeps the eaves at h0. With b = 2, s = 0.5 and
    // walls opened by 45 degrees, W is 5 and S is 2: the first point moves to x = -1.5, where the
    // left wall ends, and the crown stays at x = 1.
    auto hinten = [&](size_t k) {
        return RPunkt{bogen.P[k].X * W / b + (b - W) / 2, TonnenTiefe, bogen.P[k].Z * S / s + h0};
    };
    auto gespiegelt = [&](RPunkt p) {
        p.X = b - p.X;
        return p;
    };
    for (size_t k = 1; k < bogen.P.size(); ++k) {
        Add(neueDachflaeche({hinten(k - 1), hinten(k), vorn(k), vorn(k - 1)}).release());
        // Mirroring reverses the turning direction of the corners, so they are listed backwards to
        // give both halves the same one.
        Add(neueDachflaeche({gespiegelt(vorn(k - 1)), gespiegelt(vorn(k)), gespiegelt(hinten(k)),
                             gespiegelt(hinten(k - 1))})
                .release());
    }
    // The fixed indices 4, 10 and Count() - 1 below refer to the sorted order, so sorting comes
    // first.
    SortFlaechen();
    Bezugspunkte->Clear();
    addBezugspunkt(ecke(*flaeche(4), 0));
    addBezugspunkt(ecke(*flaeche(Count() - 1), 3));
    Gaubenpunkt->SetPosition(ecke(*flaeche(10), 1));
    CalcWaende(false);
    Refresh();
    Ruecksprung = *werte[3];
    // Assigning a new list drops the entries of an earlier build, so a repeated KalkDach does not
    // pile them up.
    Anschluesse = {{1, 2, 1}, {4, 0, 1}, {1, 3, 0}, {4, 3, 2}};
    for (qint32 k = 5; k <= 15; ++k) {
        Anschluesse.push_back({k, 0, 1});
        Anschluesse.push_back({k, 3, 2});
    }
    Anschluesse.push_back({3, 1, 2});
    Anschluesse.push_back({3, 0, 3});
}

bool TTonnenGaube::traufschnittMoeglich() const
{
    auto ecken = [&](int i) {
        TFlaeche* f = flaeche(i);
        return f ? f->Count() : 0;
    };
    if (Count() < traufschnittMindestflaechen() || ecken(1) < 2 || ecken(2) < 3)
        return false;
    // Faces 3 to 8 are asked for corner 1 and faces 9 to 14 for corner 3, hence at least two and
    // four corners. A missing face counts as zero corners and fails.
    for (int i = 3; i <= 14; ++i)
        if (ecken(i) < (i <= 8 ? 2 : 4))
            return false;
    return true;
}

std::vector<std::pair<int, int>> TTonnenGaube::traufschnittEcken() const
{
    std::vector<std::pair<int, int>> liste{{2, 0}, {2, 2}};
    for (int k = 14; k >= 9; --k)
        liste.emplace_back(k, 3);
    for (int k = 8; k >= 3; --k)
        liste.emplace_back(k, 1);
    liste.emplace_back(1, 1);
    liste.emplace_back(1, 0);
    return liste;
}
