// The layer solving over every standard building as its input page builds
// it from the page's start texts and the insert command takes it over.

#include "CadTestSupport.h"
#include "DachTestSupport.h"
#include "building/StandardDach.h"
#include "building/StandardDaecherZusammengesetzt.h"
#include "cad/Flaeche.h"
#include "datapool/vubSchicht.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"
#include "input/Dachrechner.h"
#include "input/Eingabeseiten.h"
#include "cad/Dachpunkt.h"
#include "cad/Kante.h"
#include "project/Projekt.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using dachtest::AlleEcken;
using dachtest::Ecken;
using dachtest::GleicheEcken;

// The height of the area's plane above the plan position (Newell's normal).
double hoeheUeber(const TFlaeche& f, double x, double y)
{
    const std::vector<RPunkt> p = Ecken(f);
    double nx = 0, ny = 0, nz = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const RPunkt& a = p[i];
        const RPunkt& b = p[(i + 1) % p.size()];
        nx += (a.Y - b.Y) * (a.Z + b.Z);
        ny += (a.Z - b.Z) * (a.X + b.X);
        nz += (a.X - b.X) * (a.Y + b.Y);
    }
    return p[0].Z - (nx * (x - p[0].X) + ny * (y - p[0].Y)) / nz;
}

class Schichtausmittlung : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        DefaultFormatSettings() = TFormatSettings::German();
    }
    // The page's building as the insert command takes it over.
    std::unique_ptr<TDach> eingefuegt(int seite)
    {
        rechner.SeiteGezeigt(seite);
        TStandardDach* vorschau = rechner.FuerEinfuegenBerechnen(seite);
        if (!vorschau)
            return nullptr;
        vorschau->SaveOriginalFlaechen();
        vorschau->Name = GebaeudenameFuerSeite(seite);
        return std::unique_ptr<TDach>(static_cast<TDach*>(vorschau->Clone()));
    }
    TSpeicherFelder felder;
    TDachrechner rechner{felder};
};

constexpr double Staerke = 12; // cm

// Gives the building its own build-up of one layer of that thickness;
// answers its areas that are no walls.
std::vector<TFlaeche*> mitSchicht(TDach& dach)
{
    dach.NeueindeckungSchichten = std::make_unique<TCADBase>();
    auto* schicht = new TVubSchicht;
    schicht->Schichtstaerke = Staerke;
    dach.NeueindeckungSchichten->Add(schicht);
    std::vector<TFlaeche*> unten;
    for (TFlaeche* f : FlaechenIn(dach))
        if (f->Typ != ftWand)
            unten.push_back(f);
    return unten;
}

TEST_F(Schichtausmittlung, EveryStandardBuildingIsRaisedByItsLayerThicknessOnceOrRefusesUnchanged)
{
    // The kinds built from several bodies (the mansards' lower ring and
    // upper roof, the main house and wing of the three-gable and the T,
    // the barrel's faces with corners of their own) are built anew with
    // raised planes; every page's building is raised.
    const struct {
        int seite;
        bool loesbar;
    } faelle[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, true},  {5, true},
                  {6, true}, {7, true}, {8, true}, {9, true}, {10, true}, {11, true}};
    for (const auto& fall : faelle) {
        const int seite = fall.seite;
        const std::string name = GebaeudenameFuerSeite(seite).toStdString();
        std::unique_ptr<TDach> dach = eingefuegt(seite);
        if (!dach) {
            ADD_FAILURE() << name << ": the page builds nothing";
            continue;
        }
        const std::vector<TFlaeche*> unten = mitSchicht(*dach);
        const std::vector<std::vector<RPunkt>> vorher = AlleEcken(*dach);
        const std::vector<std::vector<RPunkt>> originale = AlleEcken(*dach->OriginalFlaechen);
        const int hilfsflaechen = dach->Hilfsflaechen->Count();
        if (!fall.loesbar) {
            try {
                dach->Schichtausmittlung();
                ADD_FAILURE() << name << ": solved";
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8("Die Schichtausmittlung von \"")
                                                   + GebaeudenameFuerSeite(seite)
                                                   + QString::fromUtf8("\" ist nicht möglich, das Gebäude bleibt, "
                                                                       "wie es war: ")))
                    << e.Message().toStdString();
            }
            EXPECT_TRUE(GleicheEcken(AlleEcken(*dach), vorher)) << name;
            EXPECT_TRUE(GleicheEcken(AlleEcken(*dach->OriginalFlaechen), originale)) << name;
            EXPECT_EQ(dach->Hilfsflaechen->Count(), hilfsflaechen) << name;
            EXPECT_EQ(dach->GetTeilliste(tlStandardflaechen)->Count(), 0) << name;
            continue;
        }
        try {
            dach->Schichtausmittlung();
        } catch (const Exception& e) {
            ADD_FAILURE() << name << ": " << e.Message().toStdString();
            continue;
        }
        EXPECT_EQ(dach->Hilfsflaechen->Count(), hilfsflaechen) << name;
        EXPECT_TRUE(boxes.messages.isEmpty()) << name << ": " << boxes.messages.join('|').toStdString();
        boxes.messages.clear();
        EXPECT_TRUE(GleicheEcken(AlleEcken(*dach->OriginalFlaechen), originale)) << name;
        const std::vector<std::vector<RPunkt>> einmal = AlleEcken(*dach);
        ASSERT_GT(einmal.size(), unten.size() + vorher.size()) << name;
        EXPECT_TRUE(GleicheEcken({einmal.begin() + long(unten.size()), einmal.begin() + long(unten.size() + vorher.size())},
                           vorher))
            << name << ": the lower areas stay as they were";

        // Every upper area lies on the plane of a lower one of its pitch and
        // direction, raised by the thickness over the cosine of the pitch.
        const std::vector<TFlaeche*> oben = FlaechenIn(*dach);
        for (size_t i = 0; i < unten.size(); ++i) {
            TFlaeche& o = *oben[i];
            ASSERT_GE(o.Count(), 3) << name << " " << i;
            if (o.Alpha > 89)
                continue;
            const double hebung = (Staerke / 100) / std::cos(DegToRad(o.Alpha));
            bool getroffen = false;
            for (TFlaeche* u : unten) {
                if (!IsEqual(u->Alpha, o.Alpha) || !IsSameWinkel(u->Gamma, o.Gamma) || u->Count() < 3)
                    continue;
                bool alleEcken = true;
                for (const RPunkt& p : Ecken(o))
                    alleEcken = alleEcken && std::abs(hoeheUeber(*u, p.X, p.Y) + hebung - p.Z) < 1e-4;
                getroffen = getroffen || alleEcken;
            }
            EXPECT_TRUE(getroffen) << name << ": upper area " << i << " (" << o.Name.toStdString() << ")";
        }

        try {
            dach->Schichtausmittlung();
        } catch (const Exception& e) {
            ADD_FAILURE() << name << ", second run: " << e.Message().toStdString();
            continue;
        }
        EXPECT_TRUE(GleicheEcken(AlleEcken(*dach), einmal)) << name << ": a second run changes nothing";
        EXPECT_TRUE(boxes.messages.isEmpty()) << name << ": " << boxes.messages.join('|').toStdString();
        boxes.messages.clear();
    }
}

// One case per composed kind, built from values whose raised roof is known
// by hand: a 12 cm layer, no overhangs.
struct Handfall {
    const char* name;
    std::function<std::unique_ptr<TStandardDach>()> bau;
    std::vector<double> werte;
    // Corners of the upper roof, and edges (two corners following each other
    // in one upper area).
    std::vector<RPunkt> punkte;
    std::vector<std::pair<RPunkt, RPunkt>> kanten;
    // All pitches alike: every sloped upper area is its lower one lifted by
    // this much (0: not so).
    double gleichGehoben = 0;
};

// The building built from the values with its areas kept as the
// originals, as the insert command keeps them.
bool gebaut(TStandardDach& dach, std::vector<double> werte)
{
    TWerteArray refs;
    for (double& w : werte)
        refs.push_back(&w);
    TStandardDachKalkRec ergebnis;
    dach.KalkDach(ergebnis, refs);
    if (ergebnis.Status != 0) {
        ADD_FAILURE() << ergebnis.Meldung.toStdString();
        return false;
    }
    dach.SaveOriginalFlaechen();
    return true;
}

bool hatEcke(const std::vector<TFlaeche*>& flaechen, const RPunkt& p)
{
    for (TFlaeche* f : flaechen)
        for (const RPunkt& q : Ecken(*f))
            if (IsSamePunkt(p, q))
                return true;
    return false;
}

bool hatKante(const std::vector<TFlaeche*>& flaechen, const RPunkt& a, const RPunkt& b)
{
    for (TFlaeche* f : flaechen) {
        const std::vector<RPunkt> e = Ecken(*f);
        for (size_t i = 0; i < e.size(); ++i) {
            const RPunkt& p = e[i];
            const RPunkt& q = e[(i + 1) % e.size()];
            if ((IsSamePunkt(p, a) && IsSamePunkt(q, b)) || (IsSamePunkt(p, b) && IsSamePunkt(q, a)))
                return true;
        }
    }
    return false;
}

std::vector<Handfall> handfaelle()
{
    const double t = Staerke / 100;
    const double r60 = t / std::cos(DegToRad(60)), r30 = t / std::cos(DegToRad(30)), r45 = t / std::cos(DegToRad(45));
    // Mansards 10 x 8 at eaves 3, kink 4, lower 60°, upper 30°: the kink
    // rectangle lies 1 / tan 60° inside the eaves.
    const double k = 1 / std::tan(DegToRad(60));
    // Kind 1: the raised lower and upper planes meet d higher and d further
    // out, d = t (sin 60° - sin 30°) / sin 30° (for 60° and 30° the two
    // are equal); its ridge runs, as below, from x 4 to 6 at y 4.
    const double d = t * (std::sin(DegToRad(60)) - std::sin(DegToRad(30))) / std::sin(DegToRad(30));
    const double first1 = 4 + (4 - k) * std::tan(DegToRad(30)) + r30;
    // Kind 2: the boards stand on the kink as before and carry the upper
    // eaves at 4.5; the raised lower roof ends on the board r60 above the kink.
    const double first2 = 4.5 + (4 - k) * std::tan(DegToRad(30)) + r30;
    // The half cylinder of radius 4 over the width 8 (axis at x 4, z 3):
    // the raised corners lie on the radius 4 + t / cos 7.5° at the same
    // angles, the springing lines straight above the old ones.
    const double R = 4 + t / std::cos(DegToRad(7.5));
    auto bogen = [&](int i, double y) {
        const double phi = DegToRad(90 - 15 * i);
        return RPunkt{4 - R * std::sin(phi), y, 3 + R * std::cos(phi)};
    };
    const double kaempfer = 3 + t / std::cos(DegToRad(82.5));
    return {
        {"Mansarddach",
         [] { return std::make_unique<TMansarddachTyp1>(); },
         {10, 8, 0, 0, 3, 4, 60, 60, 30, 30},
         {{0, 0, 3 + r60}, {k - d, k - d, 4 + d}, {10 - k + d, 8 - k + d, 4 + d}, {4, 4, first1}, {6, 4, first1}},
         {{{4, 4, first1}, {6, 4, first1}}, {{k - d, k - d, 4 + d}, {10 - k + d, k - d, 4 + d}}},
         0},
        {"Mansarddach mit Stellbrett",
         [] { return std::make_unique<TMansarddachTyp2>(); },
         {10, 8, 0, 0, 3, 4, 0, 0, 4.5, 60, 60, 30, 30},
         {{0, 0, 3 + r60}, {k, k, 4 + r60}, {k, k, 4.5 + r30}, {4, 4, first2}, {6, 4, first2}},
         {{{4, 4, first2}, {6, 4, first2}}, {{k, k, 4 + r60}, {10 - k, k, 4 + r60}}},
         0},
        // Main house 10 x 4 along the back, wing 4 x 10 on the right, all 45°.
        {"Winkelbau mit Giebel",
         [] { return std::make_unique<T3GiebelBau>(); },
         {10, 10, 4, 4, 0, 0, 0, 0, 0, 0, 3, 3, 45, 45, 45, 45, 45, 45},
         {{2, 8, 5 + r45}, {8, 2, 5 + r45}, {8, 8, 5 + r45}, {6, 6, 3 + r45}},
         {{{2, 8, 5 + r45}, {8, 8, 5 + r45}}, {{6, 6, 3 + r45}, {8, 8, 5 + r45}}},
         r45},
        // Main house 10 x 6 behind an annex 4 x 4 at 3 from the left, all 45°.
        {"T-Bau",
         [] { return std::make_unique<TTBau>(); },
         {10, 6, 4, 4, 0, 0, 0, 0, 3, 3, 45, 45, 45, 45, 3},
         {{3, 7, 6 + r45}, {7, 7, 6 + r45}, {5, 2, 5 + r45}, {5, 6, 5 + r45}, {3, 4, 3 + r45}},
         {{{3, 7, 6 + r45}, {7, 7, 6 + r45}}, {{5, 2, 5 + r45}, {5, 6, 5 + r45}}},
         r45},
        // The wing 6 wide rises above the main house 4 wide: it runs on under
        // the main house's back face, placed from the raised main roof.
        {"Winkelbau mit Giebel, höherer Flügel",
         [] { return std::make_unique<T3GiebelBau>(); },
         {10, 10, 4, 6, 0, 0, 0, 0, 0, 0, 3, 3, 45, 45, 45, 45, 45, 45},
         {{7, 3, 6 + r45}, {2, 8, 5 + r45}},
         {},
         r45},
        // Likewise the annex 6 wide before the main house 4 wide.
        {"T-Bau, höherer Anbau",
         [] { return std::make_unique<TTBau>(); },
         {10, 4, 4, 6, 0, 0, 0, 0, 3, 3, 45, 45, 45, 45, 2},
         {{5, 3, 6 + r45}, {2, 6, 5 + r45}},
         {},
         r45},
        {"Tonnendach",
         [] { return std::make_unique<TTonnendach>(); },
         {10, 8, 3, 4, 0},
         {{0, 0, kaempfer}, {8, 10, kaempfer}, bogen(1, 0), bogen(3, 10), {4, 0, 3 + R}},
         {{bogen(5, 0), {4, 0, 3 + R}}, {bogen(2, 0), bogen(2, 10)}},
         0},
    };
}

// The upper roof of each composed kind agrees with the hand calculation in
// its corners and edges, the lower areas and walls stay, and the take-off
// of edges and roof points is built over both roofs.
TEST_F(Schichtausmittlung, TheComposedKindsRaiseAsCalculatedByHand)
{
    for (const Handfall& fall : handfaelle()) {
        SCOPED_TRACE(fall.name);
        std::unique_ptr<TStandardDach> dach = fall.bau();
        ASSERT_TRUE(gebaut(*dach, fall.werte));
        // The page keeps the mansards' heights as rises (kink above the
        // eaves, kind 2's upper eaves above the kink).
        if (dynamic_cast<TMansarddachTyp1*>(dach.get()) || dynamic_cast<TMansarddachTyp2*>(dach.get()))
            dach->WerteArray[5] -= dach->WerteArray[4];
        if (dynamic_cast<TMansarddachTyp2*>(dach.get()))
            dach->WerteArray[8] -= fall.werte[5];
        const std::vector<TFlaeche*> unten = mitSchicht(*dach);
        const std::vector<std::vector<RPunkt>> vorher = AlleEcken(*dach);
        ASSERT_NO_THROW(dach->Schichtausmittlung());
        EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join('|').toStdString();
        boxes.messages.clear();

        const std::vector<TFlaeche*> alle = FlaechenIn(*dach);
        ASSERT_GT(alle.size(), unten.size() + vorher.size());
        const std::vector<TFlaeche*> oben(alle.begin(), alle.begin() + long(unten.size()));
        const std::vector<std::vector<RPunkt>> nachher = AlleEcken(*dach);
        const auto erste = nachher.begin() + long(unten.size());
        EXPECT_TRUE(GleicheEcken({erste, erste + long(vorher.size())}, vorher))
            << "the lower areas and walls stay";
        for (TFlaeche* f : oben)
            EXPECT_NE(f->Typ, ftWand);
        for (const RPunkt& p : fall.punkte)
            EXPECT_TRUE(hatEcke(oben, p)) << "corner " << p.X << " " << p.Y << " " << p.Z;
        for (const auto& [a, b] : fall.kanten)
            EXPECT_TRUE(hatKante(oben, a, b))
                << "edge " << a.X << " " << a.Y << " " << a.Z << " - " << b.X << " " << b.Y << " " << b.Z;
        if (fall.gleichGehoben > 0)
            for (size_t i = 0; i < unten.size(); ++i) {
                if (unten[i]->Alpha > 89)
                    continue;
                std::vector<RPunkt> soll = Ecken(*unten[i]);
                for (RPunkt& p : soll)
                    p.Z += fall.gleichGehoben;
                EXPECT_TRUE(GleicheEcken({Ecken(*oben[i])}, {soll})) << "area " << i;
            }

        // The take-off over both roofs: every edge of an upper area is on
        // an edge of the take-off, every edge of the take-off joins corners
        // of the building's areas, every upper corner is a roof point.
        TProjekt projekt;
        const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
        projekt.Add(dach.get());
        projekt.BaueKantenUndDachpunkte();
        std::vector<TKante*> kanten;
        projekt.TypKanten->ForEachKante([&](TKante& k) { kanten.push_back(&k); });
        const std::vector<TFlaeche*> flaechen = FlaechenIn(*dach);
        for (TKante* k : kanten)
            EXPECT_TRUE(hatEcke(flaechen, k->StartPunkt->GetPosition())
                        && hatEcke(flaechen, k->EndPunkt->GetPosition()));
        for (TFlaeche* f : oben) {
            const std::vector<RPunkt> e = Ecken(*f);
            for (size_t i = 0; i < e.size(); ++i) {
                const RPunkt mitte = CalcMitte(e[i], e[(i + 1) % e.size()]);
                EXPECT_TRUE(
                    std::any_of(kanten.begin(), kanten.end(), [&](TKante* k) { return k->EnthaeltPunkt(mitte); }))
                    << f->Name.toStdString() << " edge " << i;
                EXPECT_TRUE(projekt.TypPunkte->FindTypObjekt(e[i])) << f->Name.toStdString() << " corner " << i;
            }
        }
        projekt.Extract(dach.get());
    }
}

// A barrel splayed into a cone: its facets are no longer horizontal
// strips, and every corner they share is found again on both raised planes.
TEST_F(Schichtausmittlung, TheSplayedBarrelIsRaisedOnEveryFacet)
{
    auto dach = std::make_unique<TTonnendach>();
    ASSERT_TRUE(gebaut(*dach, {10, 8, 3, 3, 10}));
    const std::vector<TFlaeche*> unten = mitSchicht(*dach);
    ASSERT_EQ(unten.size(), 12u);
    ASSERT_NO_THROW(dach->Schichtausmittlung());
    EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join('|').toStdString();
    const std::vector<TFlaeche*> oben = FlaechenIn(*dach);
    for (size_t i = 0; i < unten.size(); ++i) {
        const double hebung = (Staerke / 100) / std::cos(DegToRad(oben[i]->Alpha));
        for (const RPunkt& p : Ecken(*oben[i]))
            EXPECT_NEAR(hoeheUeber(*unten[i], p.X, p.Y) + hebung, p.Z, 1e-4) << "facet " << i;
    }
    // Each facet shares its lower edge with the one below it on its side
    // (the facets alternate left and right).
    for (size_t i = 2; i < unten.size(); ++i) {
        const std::vector<RPunkt> ecken = Ecken(*oben[i]);
        EXPECT_EQ(std::count_if(ecken.begin(), ecken.end(), [&](const RPunkt& p) { return hatEcke({oben[i - 2]}, p); }),
                  2)
            << "facet " << i;
    }
}

} // namespace
