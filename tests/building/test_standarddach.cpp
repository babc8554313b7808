// The parametric standard buildings: value checks, count and range refusals,
// the faces of the single-body kinds, the tower's own corners, the parameter
// XML and the WETO sections.

#include "FlaecheTestSupport.h"
#include "Wertzellen.h"
#include "building/StandardDach.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "project/Projekt.h"
#include "cad/Kante.h"

#include <QDir>
#include <gmock/gmock.h>
#include <QTextStream>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

using namespace cadtest;

namespace {

// Fails every ordered comparison and is not even equal to itself, which also limits how the tests
// below may compare stored values.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Would pass a plain comparison with zero, so its cases show that a condition demands a finite
// number as well.
constexpr double Inf = std::numeric_limits<double>::infinity();


using Fabrik = std::function<std::unique_ptr<TStandardDach>()>;
// Gives a factory instead of a building: the test parameters are made before a fixture's SetUp
// runs, and every test needs a fresh building of its own.
template <class T>
Fabrik art()
{
    return [] { return std::make_unique<T>(); };
}

// Looks at direct children only and keeps their order, on which the tests that index walls and
// faces rely. The pointers stay the building's.
std::vector<TFlaeche*> flaechen(const TCADBase& dach, TFlaechenTyp typ)
{
    std::vector<TFlaeche*> f;
    for (int i = 0; i < dach.Count(); ++i)
        if (auto* a = dynamic_cast<TFlaeche*>(dach.Child(i)); a && a->Typ == typ)
            f.push_back(a);
    return f;
}

// Children that are not points are skipped, so the indices count corners, not children.
std::vector<RPunkt> ecken(const TFlaeche& f)
{
    std::vector<RPunkt> p;
    for (int i = 0; i < f.Count(); ++i)
        if (auto* e = dynamic_cast<TPunkt*>(f.Child(i)))
            p.push_back(e->GetPosition());
    return p;
}

// The polygon's area in space (Newell's normal).
double inhalt(const TFlaeche& f)
{
    // Each edge adds its share to the three components of the normal, whose length is twice the
    // area at any tilt. For the unit square in the ground plane only nz grows, to 2, which gives
    // an area of 1.
    const std::vector<RPunkt> p = ecken(f);
    double nx = 0, ny = 0, nz = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const RPunkt& a = p[i];
        // The remainder closes the ring: the last corner is paired with the first.
        const RPunkt& b = p[(i + 1) % p.size()];
        nx += (a.Y - b.Y) * (a.Z + b.Z);
        ny += (a.Z - b.Z) * (a.X + b.X);
        nz += (a.X - b.X) * (a.Y + b.Y);
    }
    return 0.5 * std::sqrt(nx * nx + ny * ny + nz * nz);
}

// A face without corners gives -1e30, which no expected height comes near.
double maxZ(const TFlaeche& f)
{
    double z = -1e30;
    for (const RPunkt& p : ecken(f))
        z = std::max(z, p.Z);
    return z;
}

// Compares each axis on its own, and as a matcher it can stand for one corner inside ElementsAre
// and UnorderedElementsAre.
MATCHER_P3(LiegtBei, x, y, z, "")
{
    return std::abs(arg.X - x) < 1e-6 && std::abs(arg.Y - y) < 1e-6 && std::abs(arg.Z - z) < 1e-6;
}

class StandardDach : public CadFixture {};

// --- value checks ---------------------------------------------------------------------

struct BedingungsFall {
    TWertBedingung bedingung;
    double wert;
    bool besteht;
};

class Bedingungen : public StandardDach, public ::testing::WithParamInterface<BedingungsFall> {};

// PruefeWerte gets a single cell, so a refusal has just one cell to point to: Status 2 with that
// cell, or Status 0 with none.
TEST_P(Bedingungen, AValuePassesOrFailsItsCondition)
{
    const BedingungsFall& fall = GetParam();
    Zellen z({fall.wert});
    TStandardDachKalkRec nur;
    PruefeWerte(nur, z.refs, fall.bedingung);
    EXPECT_EQ(nur.Status, fall.besteht ? 0 : 2);
    EXPECT_EQ(nur.Wert, fall.besteht ? nullptr : z.refs[0]);
}

// The finite cases sit on both sides of each limit: 89.999 passes below 90 and 90 itself does not,
// while the condition up to 90 takes 90 and refuses 90.001. The zero condition has no tolerance,
// so 1e-12 already fails.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Bedingungen,
    ::testing::Values(BedingungsFall{wbGroesserNull, 0.001, true}, BedingungsFall{wbGroesserNull, 0, false},
                      BedingungsFall{wbKleinerNull, -0.001, true}, BedingungsFall{wbKleinerNull, 0, false},
                      BedingungsFall{wbGroesserGleichNull, 0, true}, BedingungsFall{wbGroesserGleichNull, -1e-9, false},
                      BedingungsFall{wbKleinerGleichNull, 0, true}, BedingungsFall{wbKleinerGleichNull, 1e-9, false},
                      BedingungsFall{wbGleichNull, 0, true}, BedingungsFall{wbGleichNull, 1e-12, false},
                      BedingungsFall{wbWinkelUnter90, 89.999, true}, BedingungsFall{wbWinkelUnter90, 90, false},
                      BedingungsFall{wbWinkelUnter90, 0, false}, BedingungsFall{wbWinkelBis90, 90, true},
                      BedingungsFall{wbWinkelBis90, 90.001, false}, BedingungsFall{wbWinkelBis90, 0, false},
                      // Not a finite number: refused by every condition.
                      BedingungsFall{wbGroesserNull, NaN, false}, BedingungsFall{wbKleinerNull, NaN, false},
                      BedingungsFall{wbGroesserGleichNull, NaN, false}, BedingungsFall{wbKleinerGleichNull, NaN, false},
                      BedingungsFall{wbGleichNull, NaN, false}, BedingungsFall{wbWinkelUnter90, NaN, false},
                      BedingungsFall{wbWinkelBis90, NaN, false}, BedingungsFall{wbGroesserNull, Inf, false},
                      BedingungsFall{wbKleinerNull, -Inf, false}));

TEST_F(StandardDach, EachConditionHasItsMessage)
{
    const std::pair<TWertBedingung, const char*> faelle[] = {
        {wbGroesserNull, "Wert muß größer als Null sein!"},
        {wbKleinerNull, "Wert muß kleiner als Null sein!"},
        {wbGroesserGleichNull, "Wert muß größer oder gleich Null sein!"},
        {wbKleinerGleichNull, "Wert muß kleiner oder gleich Null sein!"},
        {wbGleichNull, "Wert muß genau Null sein!"},
        {wbWinkelUnter90, "Wert muß größer Null und kleiner 90 sein!"},
        {wbWinkelBis90, "Wert muß größer Null und kleiner oder gleich 90 sein!"},
    };
    for (const auto& [bedingung, meldung] : faelle) {
        // NaN is refused by all seven conditions, so one value is enough to call up every message.
        Zellen z({NaN});
        TStandardDachKalkRec ergebnis;
        PruefeWerte(ergebnis, z.refs, bedingung);
        EXPECT_EQ(ergebnis.Meldung, QString::fromUtf8(meldung));
    }
}

// Both 0 and -1 break the condition; the search must stop at index 1. The same record is then used
// again with the values 1 and 2, so a leftover status, message or cell would show.
TEST_F(StandardDach, TheFirstFailingValueIsReportedAndAPassResetsTheRecord)
{
    Zellen z({1, 0, -1, 2});
    TStandardDachKalkRec ergebnis;
    PruefeWerte(ergebnis, z.refs, wbGroesserNull);
    EXPECT_EQ(ergebnis.Status, 2);
    EXPECT_EQ(ergebnis.Wert, z.refs[1]);
    PruefeWerte(ergebnis, TWerteArray{z.refs[0], z.refs[3]}, wbGroesserNull);
    EXPECT_EQ(ergebnis.Status, 0);
    EXPECT_EQ(ergebnis.Meldung, QStringLiteral("Kein Fehler"));
    EXPECT_EQ(ergebnis.Wert, nullptr);
}

// --- count and range refusals ---------------------------------------------------------

struct AnzahlFall {
    // Also becomes the end of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    Fabrik fabrik;
    // The number of values handed over, not the number the kind wants; the latter appears in the
    // message.
    size_t anzahl;
    const char* meldung;
};

// GoogleTest finds this by argument lookup; without it a failing case would be shown as the raw
// bytes of the struct.
void PrintTo(const AnzahlFall& fall, std::ostream* os)
{
    *os << fall.name;
}

class Anzahl : public StandardDach, public ::testing::WithParamInterface<AnzahlFall> {};

// Status 1 stands for a wrong count, which no single cell is to blame for, so Wert stays null; a
// bad value gives Status 2 with its cell.
TEST_P(Anzahl, AWrongCountLeavesTheBuildingEmptyWithTheValuesKept)
{
    const AnzahlFall& fall = GetParam();
    std::unique_ptr<TStandardDach> dach = fall.fabrik();
    // A face in the building and one among the originals, so that the emptying of both lists can
    // be seen.
    dach->Add(MakeFlaeche({{0, 0}, {1, 0}, {1, 1}}));
    dach->OriginalFlaechen->Add(MakeFlaeche({{0, 0}, {1, 0}, {1, 1}}));
    // The values 1, 2, 3 and so on are all different, so the comparison at the end also checks
    // their order. A count of 0 gives an empty list.
    std::vector<double> werte(fall.anzahl);
    for (size_t i = 0; i < werte.size(); ++i)
        werte[i] = double(i + 1);
    Zellen z(werte);
    TStandardDachKalkRec ergebnis;
    dach->KalkDach(ergebnis, z.refs);
    EXPECT_EQ(ergebnis.Status, 1);
    EXPECT_EQ(ergebnis.Meldung, QString::fromUtf8(fall.meldung));
    EXPECT_EQ(ergebnis.Wert, nullptr);
    EXPECT_EQ(dach->Count(), 0);
    EXPECT_EQ(dach->OriginalFlaechen->Count(), 0);
    EXPECT_EQ(dach->WerteArray, werte);
}

// Counts above and below the wanted one, down to no values at all. The message wording differs
// from kind to kind, so each case carries its full text.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Anzahl,
    ::testing::Values(AnzahlFall{"Pult", art<TPultDach>(), 9, "Falsche Anzahl an Parametern (9) erwartet 8"},
                      AnzahlFall{"Sattel", art<TSattelDach>(), 9, "Falsche Anzahl an Parametern (9) erwartet 10"},
                      AnzahlFall{"Walm", art<TWalmDach>(), 10, "Falsche Anzahl an Parametern! Erwartet 11, bekommen 10"},
                      AnzahlFall{"Krueppelwalm", art<TKrueppelWalmDach>(), 0,
                                 "Falsche Anzahl an Parametern! Erwartet 14, bekommen 0"},
                      AnzahlFall{"Zelt", art<TZeltDach>(), 5, "Falsche Anzahl Parameter, erwartet 4 bekommen 5"},
                      AnzahlFall{"Turm", art<TTurmDach>(), 4, "Falsche Anzahl an Parametern. Erwartet 5, bekommen 4"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BereichsFall {
    const char* name;
    Fabrik fabrik;
    // Must have exactly the count the kind wants; otherwise the count is refused first, with
    // Status 1 and no cell.
    std::vector<double> werte;
    size_t falsch; // index of the value reported
    const char* meldung;
};

void PrintTo(const BereichsFall& fall, std::ostream* os)
{
    *os << fall.name;
}

class Bereich : public StandardDach, public ::testing::WithParamInterface<BereichsFall> {};

// A refused value leaves no faces behind, but the entered values stay stored.
TEST_P(Bereich, AValueOutOfRangeIsReportedWithItsCell)
{
    const BereichsFall& fall = GetParam();
    std::unique_ptr<TStandardDach> dach = fall.fabrik();
    Zellen z(fall.werte);
    TStandardDachKalkRec ergebnis;
    dach->KalkDach(ergebnis, z.refs);
    EXPECT_EQ(ergebnis.Status, 2);
    EXPECT_EQ(ergebnis.Wert, z.refs[fall.falsch]);
    EXPECT_EQ(ergebnis.Meldung, QString::fromUtf8(fall.meldung));
    EXPECT_EQ(dach->Count(), 0);
    // Only the size is compared: some cases hold NaN, which is unequal to itself, so comparing the
    // contents would fail.
    EXPECT_EQ(dach->WerteArray.size(), fall.werte.size());
}

// These four are the texts of wbWinkelBis90, wbWinkelUnter90, wbGroesserNull and
// wbGroesserGleichNull. The message of a case therefore also tells which condition its cell is
// under.
constexpr char Bis90[] = "Wert muß größer Null und kleiner oder gleich 90 sein!";
constexpr char Unter90[] = "Wert muß größer Null und kleiner 90 sein!";
constexpr char Positiv[] = "Wert muß größer als Null sein!";
constexpr char NichtNegativ[] = "Wert muß größer oder gleich Null sein!";

// A pitch of exactly 90 is out of range for the pyramid and the shed roof, while the gable roof
// refuses only what lies above it. SattelZweiFehlerDerErste breaks two rules, a width of 0 at
// index 1 and a pitch of -1 at index 9, and the lower index must be named.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Bereich,
    ::testing::Values(
        BereichsFall{"WalmNeigungNull", art<TWalmDach>(), {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 0, 45, 45, 45}, 7, Bis90},
        BereichsFall{"WalmTraufhoeheNull", art<TWalmDach>(), {10, 8, 0.5, 0.5, 0.5, 0.5, 0, 45, 45, 45, 45}, 6,
                     Positiv},
        BereichsFall{"ZeltNeigung90", art<TZeltDach>(), {8, 0.5, 3, 90}, 3, Unter90},
        BereichsFall{"SattelZweiFehlerDerErste", art<TSattelDach>(), {10, 0, 0.5, 0.5, 0.5, 0.5, 3, 3, 30, -1}, 1,
                     Positiv},
        BereichsFall{"SattelUeberstandNaN", art<TSattelDach>(), {10, 8, 0.5, 0.5, NaN, 0.5, 3, 3, 30, 30}, 4,
                     NichtNegativ},
        BereichsFall{"SattelNeigungUeber90", art<TSattelDach>(), {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 3, 30, 91}, 9, Bis90},
        BereichsFall{"PultLaengeNaN", art<TPultDach>(), {NaN, 8, 0.5, 0.5, 0.5, 0.5, 3, 30}, 0, Positiv},
        BereichsFall{"Pult90", art<TPultDach>(), {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 90}, 7, Unter90},
        BereichsFall{"KrueppelwalmHohesWalmende", art<TKrueppelWalmDach>(),
                     {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 0, 3, 4, 45, 45, 45, 45}, 7, Positiv},
        BereichsFall{"TurmRadiusNull", art<TTurmDach>(), {6, 0.5, 3, 45, 0}, 4, Positiv},
        BereichsFall{"TurmUeberstandNegativ", art<TTurmDach>(), {6, -0.5, 3, 45, 4}, 1, NichtNegativ},
        BereichsFall{"TurmZweiEcken", art<TTurmDach>(), {2, 0.5, 3, 45, 4}, 0, "Wert muß größer oder gleich 3 sein!"},
        // 2.5 rounds to the even 2.
        BereichsFall{"TurmZweiEinhalbEcken", art<TTurmDach>(), {2.5, 0.5, 3, 45, 4}, 0,
                     "Wert muß größer oder gleich 3 sein!"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- tower ------------------------------------------------------------------------------

struct TurmFall {
    const char* name;
    // In the order of the tower's cells: number of corners, overhang, eaves height, pitch in
    // degrees, inner radius.
    double n, u, th, dn, ri;
};

void PrintTo(const TurmFall& fall, std::ostream* os)
{
    *os << fall.name;
}

class Turm : public StandardDach, public ::testing::WithParamInterface<TurmFall> {};

// Works out the tower's figures from its inner radius and compares them with the built faces. The
// roof planes start at the eaves height on the larger overhang polygon, not above the walls, so
// wall tops and apex are both counted from there.
TEST_P(Turm, BuildsARegularPolygonUnderOneApex)
{
    const TurmFall& fall = GetParam();
    TTurmDach turm;
    Zellen z({fall.n, fall.u, fall.th, fall.dn, fall.ri});
    TStandardDachKalkRec ergebnis;
    turm.KalkDach(ergebnis, z.refs);
    ASSERT_EQ(ergebnis.Status, 0) << ergebnis.Meldung.toStdString();
    // Repeats the tower's own order: first limited to 24, then rounded, so 30 gives 24 and 7.4
    // gives 7.
    const int n = int(std::nearbyint(std::min(fall.n, 24.0)));
    const double t = std::tan(M_PI / n);
    // The side of a regular polygon around its inner circle: with 4 corners and radius 5 the
    // tangent is 1 and the side 10.
    const double s = 2 * fall.ri * t;
    const double tanDN = std::tan(fall.dn * M_PI / 180);
    const std::vector<TFlaeche*> dach = flaechen(turm, ftDach), waende = flaechen(turm, ftWand);
    ASSERT_EQ(dach.size(), size_t(n));
    ASSERT_EQ(waende.size(), size_t(n));
    // Wall 0 stands at the origin along +X; the centre lies at (s/2, RI).
    const std::vector<RPunkt> w0 = ecken(*waende[0]);
    // Stops here if the wall is not a quadrilateral, since the next lines index its corners.
    ASSERT_EQ(w0.size(), 4u);
    // From the eaves the roof climbs over the overhang before it meets the wall: 3 + 0.5 tan 30° =
    // 3.289 for the hexagon case.
    const double wandhoehe = fall.th + fall.u * tanDN;
    EXPECT_THAT(w0[0], LiegtBei(0, 0, 0));
    EXPECT_THAT(w0[1], LiegtBei(0, 0, wandhoehe));
    EXPECT_THAT(w0[2], LiegtBei(s, 0, wandhoehe));
    EXPECT_THAT(w0[3], LiegtBei(s, 0, 0));
    // The climb runs over radius plus overhang: 3 + 4.5 tan 30° = 5.598 for the hexagon case.
    const double spitzeZ = fall.th + (fall.ri + fall.u) * tanDN;
    for (TFlaeche* f : dach) {
        const std::vector<RPunkt> e = ecken(*f);
        ASSERT_EQ(e.size(), 3u);
        // The apex is the middle corner of each triangle, between the two eaves corners, and lies
        // over the centre of the polygon.
        EXPECT_THAT(e[1], LiegtBei(s / 2, fall.ri, spitzeZ));
        EXPECT_NEAR(e[0].Z, fall.th, 1e-9);
        EXPECT_NEAR(e[2].Z, fall.th, 1e-9);
        // Eaves of the overhang polygon: each side 2 (RI + U) tan(180°/n).
        EXPECT_NEAR(CalcAbstand(e[0], e[2]), 2 * (fall.ri + fall.u) * t, 1e-9);
    }
    for (TFlaeche* w : waende) {
        const std::vector<RPunkt> e = ecken(*w);
        ASSERT_EQ(e.size(), 4u);
        // The wall's foot, between corners 0 and 3, has the side without the overhang.
        EXPECT_NEAR(CalcAbstand(e[0], e[3]), s, 1e-9);
        EXPECT_NEAR(e[1].Z, wandhoehe, 1e-9);
    }
}

// Quadrat has no overhang, so its eaves lie right on the walls; Gerundet and Begrenzt reach the
// rounding and the upper limit of the corner count.
INSTANTIATE_TEST_SUITE_P(Faelle, Turm,
                         ::testing::Values(TurmFall{"Quadrat", 4, 0, 3, 45, 5}, TurmFall{"Dreieck", 3, 0.3, 2, 60, 2},
                                           TurmFall{"SechseckMitUeberstand", 6, 0.5, 3, 30, 4},
                                           TurmFall{"Gerundet", 7.4, 0.2, 4, 50, 3},
                                           TurmFall{"Begrenzt", 30, 0.4, 3, 70, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// KalkDach writes the limited count back through the reference, so the cell shows 24, while
// WerteArray keeps the 30 that was entered.
TEST_F(StandardDach, TheTowerClampsItsCornersInTheCellNotInItsValues)
{
    TTurmDach turm;
    Zellen z({30, 0.5, 3, 45, 4});
    TStandardDachKalkRec ergebnis;
    turm.KalkDach(ergebnis, z.refs);
    EXPECT_EQ(ergebnis.Status, 0);
    EXPECT_EQ(z.w[0], 24);
    EXPECT_EQ(turm.WerteArray[0], 30);
    EXPECT_EQ(flaechen(turm, ftDach).size(), 24u);
}

// With radius 5 the side is 10 and the apex lies at 3 + 5 tan 45° = 8 over (5, 5). Each face has a
// base of 10 and a slope height of 5 times the root of 2, hence an area of 35.36.
TEST_F(StandardDach, TheSquareTowerMatchesItsFigures)
{
    TTurmDach turm;
    Zellen z({4, 0, 3, 45, 5});
    TStandardDachKalkRec ergebnis;
    turm.KalkDach(ergebnis, z.refs);
    const std::vector<TFlaeche*> dach = flaechen(turm, ftDach);
    ASSERT_EQ(dach.size(), 4u);
    EXPECT_THAT(ecken(*dach[0]), ::testing::ElementsAre(LiegtBei(0, 0, 3), LiegtBei(5, 5, 8), LiegtBei(10, 0, 3)));
    EXPECT_NEAR(inhalt(*dach[0]), 50 * std::sqrt(2.0) / 2, 1e-9);
}

// --- bounding planes --------------------------------------------------------------------

class MitEbenen : public TStandardDach {
public:
    // This helper kind has no values to name; the using lines below make the inherited plane
    // helpers callable from the tests.
    QString GetParameterHilfe() const override { return {}; }
    using TStandardDach::entferneHilfsebenen;
    using TStandardDach::merkeHilfsebenen;
    using TStandardDach::neueFlaeche;
};

// merkeHilfsebenen notes the planes before the solving, entferneHilfsebenen takes away afterwards
// those that are left. A noted plane may be gone by then and must not be touched again.
TEST_F(StandardDach, BoundingPlanesAreRemovedOnlyWhileStillPresent)
{
    MitEbenen dach;
    TFlaeche* bleibt = dach.neueFlaeche(ftDach, {0, 0, 3}, 30, 0, 0.5, "Dachfläche");
    TFlaeche* weg = dach.neueFlaeche(ftDach, {-0.5, 8, 3}, 90, 90, 0.5, nullptr);
    TFlaeche* schonFrei = dach.neueFlaeche(ftDach, {10.5, 0, 3}, 90, -90, 0.5, nullptr);
    const auto ebenen = MitEbenen::merkeHilfsebenen({weg, schonFrei});
    // The solving freed one plane already; a new area may take its place.
    dach.RemoveAndFree(schonFrei);
    // The allocator may give this face the address of the plane just freed. Removal by address
    // alone could then take the wrong face, so the test demands that it stays.
    TFlaeche* neu = dach.neueFlaeche(ftWand, {0, 0, 0}, 90, 0, 0, "Wand");
    dach.entferneHilfsebenen(ebenen);
    ASSERT_EQ(dach.Count(), 2);
    EXPECT_EQ(dach.Child(0), bleibt);
    EXPECT_EQ(dach.Child(1), neu);
    EXPECT_EQ(bleibt->Name, QStringLiteral("Dachfläche"));
    EXPECT_TRUE(neu->Name == QStringLiteral("Wand"));
}

// --- parameter XML ----------------------------------------------------------------------

struct HilfeFall {
    const char* name;
    Fabrik fabrik;
    // The number of help lines, which equals the number of values the kind is built from.
    int anzahl;
    // Pins the last number and its name, so a line added, dropped or moved at the end is noticed.
    const char* letzteZeile;
};

void PrintTo(const HilfeFall& fall, std::ostream* os)
{
    *os << fall.name;
}

class Hilfe : public StandardDach, public ::testing::WithParamInterface<HilfeFall> {};

// The help text is the single source of the names: SaveToXML writes one entry per help line, with
// the whole line as its name, whatever the length of WerteArray.
TEST_P(Hilfe, TheHelpNamesEveryValueOfTheXMLAndPadsMissingOnes)
{
    const HilfeFall& fall = GetParam();
    std::unique_ptr<TStandardDach> dach = fall.fabrik();
    const QString hilfe = dach->GetParameterHilfe();
    EXPECT_TRUE(hilfe.endsWith(QLatin1Char('\n')));
    // The closing line break is cut off first; otherwise the split would give an empty last line
    // and the count would be one too high.
    const QStringList zeilen = hilfe.chopped(1).split(QLatin1Char('\n'));
    ASSERT_EQ(zeilen.size(), fall.anzahl);
    EXPECT_EQ(zeilen.back(), QString::fromUtf8(fall.letzteZeile));
    for (int i = 0; i < zeilen.size(); ++i)
        EXPECT_TRUE(zeilen[i].startsWith(QString::number(i + 1) + QStringLiteral(" = "))) << zeilen[i].toStdString();

    // Only two values for a kind that wants between 4 and 14: the remaining entries have to be
    // filled up. The second one is small enough to need an exponent.
    dach->WerteArray = {2.5, 1e-7};
    pugi::xml_document doc;
    {
        // Holds the point as decimal separator just while writing, as the expected 2.5 needs it.
        DecimalSeparatorGuard punkt(QLatin1Char('.'));
        dach->SaveToXML(doc, 300, 200);
    }
    pugi::xml_node werte = doc.child("Dach").child("Standardwerte");
    EXPECT_EQ(QString::fromUtf8(werte.attribute("Class").value()), dach->ClassName());
    QStringList namen, gelesen;
    for (pugi::xml_node w : werte.children("Standardwert")) {
        namen << QString::fromUtf8(w.attribute("Name").value());
        gelesen << QString::fromUtf8(w.attribute("Value").value());
    }
    EXPECT_EQ(namen, zeilen);
    // Starts with 0 for every line and then sets the two given values; 1e-7 is written as 1E-7,
    // without padding zeros.
    QStringList erwartet(zeilen.size(), QStringLiteral("0"));
    erwartet[0] = QStringLiteral("2.5");
    erwartet[1] = QStringLiteral("1E-7");
    EXPECT_EQ(gelesen, erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Hilfe,
    ::testing::Values(HilfeFall{"Pult", art<TPultDach>(), 8, "8 = Dachneigung"},
                      HilfeFall{"Sattel", art<TSattelDach>(), 10, "10 = Dachneigung DF vorn"},
                      HilfeFall{"Walm", art<TWalmDach>(), 11, "11 = Dachneigung DF links"},
                      HilfeFall{"Krueppelwalm", art<TKrueppelWalmDach>(), 14, "14 = Dachneigung DF links"},
                      HilfeFall{"Zelt", art<TZeltDach>(), 4, "4 = Dachneigung"},
                      HilfeFall{"Turm", art<TTurmDach>(), 5, "5 = Innenradius"}),
    [](const auto& info) { return std::string(info.param.name); });

// The pyramid roof has four help lines, so its fifth value has no name to be written under.
// Reading takes the faces from the document and does not call up a new calculation from the
// values.
TEST_F(StandardDach, ValuesBeyondTheHelpAreNotWrittenAndTheDocumentReadsBackWithoutRebuilding)
{
    TZeltDach zelt;
    // The surplus 4321.5 occurs nowhere else, so a plain text search settles whether it was
    // written.
    zelt.WerteArray = {8, 0.5, 3, 45, 4321.5};
    auto* flaeche = MakeFlaeche({{0, 0}, {3, 0}, {3, 1}});
    zelt.Add(flaeche);
    pugi::xml_document doc;
    {
        DecimalSeparatorGuard punkt(QLatin1Char('.'));
        zelt.SaveToXML(doc, 300, 200);
    }
    std::ostringstream text;
    doc.save(text);
    EXPECT_EQ(text.str().find("4321.5"), std::string::npos);

    pugi::xml_document in;
    ASSERT_TRUE(in.load_string(text.str().c_str()));
    // The object is made through the class registry by its name, as a reader must do that knows
    // only the document.
    const TQivPersistentClass* cls = FindStreamClassByName(QStringLiteral("TZeltDach"));
    ASSERT_TRUE(cls);
    std::unique_ptr<TQivPersistent> objekt(cls->NewInstance());
    auto* gelesen = dynamic_cast<TZeltDach*>(objekt.get());
    ASSERT_TRUE(gelesen);
    {
        DecimalSeparatorGuard punkt(QLatin1Char('.'));
        gelesen->CreateFromXML(in.child("Dach"), 300, 200);
    }
    // The stored triangle stays although the values describe a pyramid.
    EXPECT_EQ(gelesen->WerteArray, (std::vector<double>{8, 0.5, 3, 45}));
    ASSERT_EQ(gelesen->Count(), 1);
    EXPECT_EQ(static_cast<TFlaeche*>(gelesen->Child(0))->Count(), 3);
}

// The reader is not told what to expect: ReadObject has to find the kind from the stream, and the
// cast shows whether it did.
TEST_F(StandardDach, AStreamedKindComesBackAsItsKindWithItsValues)
{
    TTurmDach turm;
    Zellen z({6, 0.5, 3, 45, 4});
    TStandardDachKalkRec ergebnis;
    turm.KalkDach(ergebnis, z.refs);
    turm.SaveOriginalFlaechen();
    QBuffer buffer;
    buffer.setData(Written([&](TQivWriteReader& w) { w.WriteObject(&turm); }));
    buffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&buffer, false);
    std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
    auto* gelesen = dynamic_cast<TTurmDach*>(objekt.get());
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->WerteArray, turm.WerteArray);
    EXPECT_EQ(gelesen->Count(), turm.Count());
}

TEST_F(StandardDach, CloneKeepsTheKindAndItsValues)
{
    TKrueppelWalmDach dach;
    // Three values, although this kind is built from 14: the copy has to hold them unchanged and
    // not judge them.
    dach.WerteArray = {1, 2, 3};
    std::unique_ptr<TCADBase> kopie(dach.Clone());
    auto* k = dynamic_cast<TKrueppelWalmDach*>(kopie.get());
    ASSERT_TRUE(k);
    EXPECT_EQ(k->WerteArray, dach.WerteArray);
}

// --- WETO sections ----------------------------------------------------------------------

QString text(const std::function<void(QTextStream&)>& schreibe)
{
    // Declared before the stream, so the point stays the separator for everything that schreibe
    // writes, and the former one returns when the function ends.
    DecimalSeparatorGuard punkt(QLatin1Char('.'));
    QString t;
    QTextStream datei(&t);
    schreibe(datei);
    datei.flush();
    return t;
}

// The section takes its place from the wall's first corner, (2, 1), and each crease its figures
// from one roof face. Without a wall, or without a usable corner in wall or face, not even an
// empty section may appear.
TEST_F(StandardDach, AWetoSideHasACreasePerFaceAtTheWallsFirstCorner)
{
    MitEbenen dach;
    auto* wand = new TFlaeche(0.0);
    wand->InitFromArray(std::vector<RPunkt>{{2, 1, 0}, {6, 1, 0}, {6, 1, 3}, {2, 1, 3}}, ftWand, itNone);
    dach.Add(wand);
    auto neigung = [&](double z0, double alpha, double ueberstand) {
        auto* f = new TFlaeche(0.0);
        f->InitFromArray(std::vector<RPunkt>{{0, 0, z0}, {8, 0, z0}, {8, 2, z0 + 1}, {0, 2, z0 + 1}}, ftDach, itNone);
        // Set by hand after the corners, which rise 1 over a run of 2 and so slope at about 26.6°.
        // The written pitch of 60 or 20 therefore shows that the field is used and not the shape.
        f->Alpha = alpha;
        f->Ueberstand = ueberstand;
        dach.Add(f);
        return f;
    };
    TFlaeche* unten = neigung(3, 60, 0.4);
    TFlaeche* oben = neigung(5, 20, 0);
    const QString beide = QStringLiteral("  <section x=\"2\" y=\"1\">\n"
                                         "   <crease overhang=\"0.4\" pitch=\"60\" height=\"3\" />\n"
                                         "   <crease overhang=\"0\" pitch=\"20\" height=\"5\" />\n"
                                         "  </section>\n");
    EXPECT_EQ(text([&](QTextStream& d) { dach.WriteWetoSeite(d, wand, unten, oben); }), beide);
    // An upper face alone stands for the lower one.
    EXPECT_EQ(text([&](QTextStream& d) { dach.WriteWetoSeite(d, wand, nullptr, unten); }),
              QStringLiteral("  <section x=\"2\" y=\"1\">\n"
                             "   <crease overhang=\"0.4\" pitch=\"60\" height=\"3\" />\n"
                             "  </section>\n"));
    EXPECT_EQ(text([&](QTextStream& d) { dach.WriteWetoSeite(d, nullptr, unten, oben); }), QString());
    // Has no first corner, so it can give neither the place of a section nor the height of a
    // crease.
    TFlaeche ohneEcken(0.0);
    EXPECT_EQ(text([&](QTextStream& d) { dach.WriteWetoSeite(d, &ohneEcken, unten, oben); }), QString());
    EXPECT_EQ(text([&](QTextStream& d) { dach.WriteWetoSeite(d, wand, &ohneEcken, nullptr); }), QString());
}

// --- solved kinds -----------------------------------------------------------------------

std::unique_ptr<TStandardDach> gebaut(const Fabrik& fabrik, std::vector<double> werte,
                                      TStandardDachKalkRec* ergebnis = nullptr)
{
    std::unique_ptr<TStandardDach> dach = fabrik();
    Zellen z(std::move(werte));
    TStandardDachKalkRec e;
    dach->KalkDach(e, z.refs);
    // An EXPECT, since the function returns a value and a failing ASSERT can only leave a void
    // function. The caller gets the building in either case.
    EXPECT_EQ(e.Status, 0) << e.Meldung.toStdString();
    if (ergebnis)
        *ergebnis = e;
    return dach;
}

// Compares the full name, including the kind at its front, and gives the first match. Null is a
// proper answer here: some tests use it to show that a face was not made.
TFlaeche* namens(const TCADBase& dach, const char* name)
{
    for (int i = 0; i < dach.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(dach.Child(i)); f && f->Name == QString::fromUtf8(name))
            return f;
    return nullptr;
}

TEST_F(StandardDach, TheHippedRoofMatchesTheSolvingCase)
{
    std::unique_ptr<TStandardDach> dach = gebaut(art<TWalmDach>(), {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 45, 45, 45, 45});
    double summe = 0;
    for (TFlaeche* f : flaechen(*dach, ftDach))
        summe += inhalt(*f);
    // All faces have the same pitch, so the total is the plan area with overhangs divided by the
    // cosine: 11 x 9 = 99, and 99 / cos 45° = 140.007.
    EXPECT_NEAR(summe, 140.007, 1e-3);
    EXPECT_EQ(flaechen(*dach, ftWand).size(), 4u);
}

TEST_F(StandardDach, TheGableRoofMatchesItsFigures)
{
    std::unique_ptr<TStandardDach> dach = gebaut(art<TSattelDach>(), {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 3, 30, 30});
    const std::vector<TFlaeche*> dachflaechen = flaechen(*dach, ftDach);
    ASSERT_EQ(dachflaechen.size(), 2u);
    for (TFlaeche* f : dachflaechen) {
        // The length is 10 plus two overhangs of 0.5, the slope runs over 4 + 0.5 in plan: 4.5 /
        // cos 30° = 5.19615. The ridge lies at 3 + 4.5 tan 30° = 5.59808.
        EXPECT_NEAR(inhalt(*f), 11 * 5.19615, 1e-3);
        EXPECT_NEAR(maxZ(*f), 5.59808, 1e-5);
    }
    TFlaeche* vorn = namens(*dach, "Satteldach Wand vorne");
    ASSERT_TRUE(vorn);
    // The wall stands 0.5 inside the eaves and so ends higher than they do: 3 + 0.5 tan 30° =
    // 3.28868.
    EXPECT_NEAR(maxZ(*vorn), 3.28868, 1e-5);
}

// The sixth value, the overhang at the eaves, is 0. The eaves then lie over the front wall at y =
// 0, and both must be at the eaves height of 3.
TEST_F(StandardDach, TheShedRoofWithoutEavesOverhangMeetsTheFrontWallTop)
{
    std::unique_ptr<TStandardDach> dach = gebaut(art<TPultDach>(), {10, 8, 0.5, 0.5, 0.5, 0, 3, 20});
    TFlaeche* vorn = namens(*dach, "Pultdach vordere Wand");
    TFlaeche* flaeche = namens(*dach, "Pultdach Dachfläche");
    ASSERT_TRUE(vorn && flaeche);
    EXPECT_NEAR(maxZ(*vorn), 3, 1e-6);
    for (const RPunkt& p : ecken(*flaeche))
        if (std::abs(p.Y) < 1e-6) {
            EXPECT_NEAR(p.Z, 3, 1e-6);
        }
    EXPECT_EQ(flaechen(*dach, ftDach).size(), 1u);
}

// Every overhang of a shed roof moves its own edge outwards: the verges to
// -UOL and L + UOR, the high side to B + UP, the eaves to -UT at the eaves
// height; the take-off counts the face and its edges with them.
TEST_F(StandardDach, TheShedRoofOverhangsReachOutOnEverySideWithTheirTakeOff)
{
    // The four overhangs all differ, so two of them swapped would change the expected corners.
    const double L = 10, B = 6, UOL = 0.3, UOR = 0.5, UP = 0.4, UT = 0.6, TH = 3, DN = 20;
    TProjekt projekt;
    // Declared after the project, so it is undone first and the global pointer does not outlive
    // the project it points to.
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    // The project takes over the building, so the bare pointer stays valid until the project goes.
    TStandardDach* dach = gebaut(art<TPultDach>(), {L, B, UOL, UOR, UP, UT, TH, DN}).release();
    projekt.Add(dach);
    TFlaeche* flaeche = namens(*dach, "Pultdach Dachfläche");
    ASSERT_TRUE(flaeche);
    // The depth in plan is 6 + 0.4 + 0.6 = 7; along the slope of 20° this makes 7 / cos 20° =
    // 7.449.
    const double t = std::tan(DN * M_PI / 180), tiefe = B + UP + UT, sparren = tiefe / std::cos(DN * M_PI / 180);
    EXPECT_THAT(ecken(*flaeche), ::testing::UnorderedElementsAre(LiegtBei(-UOL, -UT, TH), LiegtBei(L + UOR, -UT, TH),
                                                                  LiegtBei(L + UOR, B + UP, TH + tiefe * t),
                                                                  LiegtBei(-UOL, B + UP, TH + tiefe * t)));
    // The front wall ends under the face, one eaves overhang up the slope.
    TFlaeche* vorn = namens(*dach, "Pultdach vordere Wand");
    ASSERT_TRUE(vorn);
    EXPECT_NEAR(maxZ(*vorn), TH + UT * t, 1e-6);
    TFlaeche* hinten = namens(*dach, "Pultdach Rückwand");
    ASSERT_TRUE(hinten);
    // The roof has climbed over the front overhang and the full width by then: 3 + 6.6 tan 20° =
    // 5.402. The rear overhang lies behind the wall and does not count.
    EXPECT_NEAR(maxZ(*hinten), TH + (B + UT) * t, 1e-6);

    // The quantities are asked of the project's edge types, so the project has to take in the new
    // building first.
    projekt.Refresh();
    const double breite = L + UOL + UOR;
    EXPECT_NEAR(flaeche->GetMenge(true), breite * sparren, 0.005); // the take-off gives centimetres
    // Adds up the project's lengths for several edge types, because the left and the right verge
    // are counted separately.
    const auto laenge = [&](std::initializer_list<TKantentyp> typen) {
        double summe = 0;
        for (TKantentyp typ : typen)
            summe += projekt.TypKanten->Info(typ)->GetMenge(true);
        return summe;
    };
    EXPECT_NEAR(laenge({ktTraufe}), breite, 1e-6);
    EXPECT_NEAR(laenge({ktPult}), breite, 1e-6);
    EXPECT_NEAR(laenge({ktOrtLinks, ktOrtRechts}), 2 * sparren, 1e-6);
}

// The ninth value gives the rear face a pitch of 90. With the option on, that face must be missing
// from the roof; with it off, it stays there. Auxiliary areas exist in both cases, so their
// presence alone tells nothing about the option.
TEST_F(StandardDach, AVerticalGableFaceIsAnAuxiliaryAreaWhenTheOptionIsOn)
{
    for (bool option : {true, false}) {
        // Has to be set before gebaut, since the building is calculated there.
        UserSettings.anso_90GradAlsGiebel = option;
        std::unique_ptr<TStandardDach> dach = gebaut(art<TSattelDach>(), {10, 8, 0.5, 0.5, 0, 0.5, 3, 3, 90, 30});
        const bool imDach = namens(*dach, "Satteldach Dachfläche hinten") != nullptr;
        EXPECT_EQ(imDach, !option) << option;
        EXPECT_EQ(dach->Hilfsflaechen->Count() > 0, true) << option;
    }
    // The setting is global and outlives the test, and the loop ends with it switched off.
    UserSettings.anso_90GradAlsGiebel = true;
}

// A pitch of 90 on the right leaves three roof faces, and the wall on that side has to fill the
// place of the fourth up to the ridge.
TEST_F(StandardDach, AVerticalHipMakesAGableWall)
{
    TStandardDachKalkRec ergebnis;
    std::unique_ptr<TStandardDach> dach =
        gebaut(art<TWalmDach>(), {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 45, 90, 45, 45}, &ergebnis);
    EXPECT_FALSE(namens(*dach, "Walmdach Dachfläche rechts"));
    EXPECT_EQ(flaechen(*dach, ftDach).size(), 3u);
    TFlaeche* wand = namens(*dach, "Walmdach Wand rechts");
    ASSERT_TRUE(wand);
    // The gable wall rises to the ridge: half the width plus the overhang above the eaves.
    EXPECT_NEAR(maxZ(*wand), 3 + 4.5, 1e-6);
}

// The eaves heights are 3.5 and 3 and the side overhangs 0.5 and 0.7, so the faces must reach from
// x = -0.5 to 10 + 0.7 = 10.7.
TEST_F(StandardDach, DifferentEavesHeightsBoundTheVergesAtTheLowerOne)
{
    std::unique_ptr<TStandardDach> dach = gebaut(art<TSattelDach>(), {10, 8, 0.5, 0.7, 0.5, 0.5, 3.5, 3, 30, 30});
    // Both faces reach the verge planes at -UOL and L + UOR.
    for (TFlaeche* f : flaechen(*dach, ftDach)) {
        double minX = 1e9, maxX = -1e9;
        for (const RPunkt& p : ecken(*f)) {
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
        }
        EXPECT_NEAR(minX, -0.5, 1e-6);
        EXPECT_NEAR(maxX, 10.7, 1e-6);
    }
    EXPECT_EQ(flaechen(*dach, ftDach).size(), 2u);
    // The verge planes, set aside by the solving, stand on the lower eaves.
    int verges = 0;
    // The verge planes are told from the other auxiliary areas by their direction of 90 or -90
    // degrees. The count afterwards makes sure that the height check did run, once for either
    // side.
    for (int i = 0; i < dach->Hilfsflaechen->Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(dach->Hilfsflaechen->Child(i));
        if (!f || !IsSameWinkel(std::abs(f->Gamma), 90))
            continue;
        ++verges;
        double minZ = 1e9;
        for (const RPunkt& p : ecken(*f))
            minZ = std::min(minZ, p.Z);
        EXPECT_NEAR(minZ, 3, 1e-6) << f->Gamma;
    }
    EXPECT_EQ(verges, 2);
}

// The eaves lie at 3 on the long sides and at 4.5 under the hips, so a side wall has to climb past
// 4.5 while the front wall ends lower.
TEST_F(StandardDach, TheHalfHipLeavesAGableWallBelowIt)
{
    std::unique_ptr<TStandardDach> dach =
        gebaut(art<TKrueppelWalmDach>(), {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 4.5, 3, 4.5, 45, 45, 45, 45});
    TFlaeche* rechts = namens(*dach, "Krüppelwalmdach Wand rechts");
    TFlaeche* vorn = namens(*dach, "Krüppelwalmdach Wand vorne");
    ASSERT_TRUE(rechts && vorn);
    // The side wall rises into a gable above the eaves of the hip.
    EXPECT_GT(maxZ(*rechts), 4.5);
    EXPECT_LT(maxZ(*vorn), maxZ(*rechts));
}

// A kind whose solving fails.
template <class Art>
class Scheitert : public Art {
public:
    // KalkDach reaches the solving through this virtual method, so the faces are made as usual and
    // the error comes in the middle of the build.
    void IntersectFlaechen(bool, bool) override { throw EReadError(QStringLiteral("Ebenen treffen sich nicht")); }
};

// The hipped roof catches the error itself: the caller gets Status 2 with a message made of the
// method, the error's class and its text, and the same message goes to the log.
TEST_F(StandardDach, AFailingHippedBuildIsAnsweredAndWrittenToTheCrashLog)
{
    const QByteArray alt = qgetenv("XDG_STATE_HOME");
    // Sends the log into the test's own folder, so that the user's real one is not overwritten.
    qputenv("XDG_STATE_HOME", tmp.path().toUtf8());
    const QString datei = tmp.file(QStringLiteral("Nox/crash.log"));
    QDir(tmp.path()).mkpath(QStringLiteral("Nox"));
    // The old report is longer than the new one, so any rest of it left in the file would make the
    // comparison below fail.
    testsupport::WriteFileBytes(datei, "ein alter Bericht, der viel länger ist als der neue");
    Scheitert<TWalmDach> dach;
    Zellen z({10, 8, 0.5, 0.5, 0.5, 0.5, 3, 45, 45, 45, 45});
    TStandardDachKalkRec ergebnis;
    dach.KalkDach(ergebnis, z.refs);
    // A null array means that the variable was not set before, which differs from set but empty;
    // it is removed again in that case.
    alt.isNull() ? qunsetenv("XDG_STATE_HOME") : qputenv("XDG_STATE_HOME", alt);
    EXPECT_EQ(ergebnis.Status, 2);
    EXPECT_EQ(ergebnis.Meldung, QStringLiteral("KalkDach: EReadError: Ebenen treffen sich nicht"));
    EXPECT_EQ(QString::fromUtf8(testsupport::ReadFileBytes(datei)), ergebnis.Meldung);
    // The faces made before the error stay.
    EXPECT_EQ(dach.Count(), 8);
}

// The gable roof, with valid values and the same failure, has to let the exception through, so its
// callers need their own handling.
TEST_F(StandardDach, OtherKindsPassABuildErrorOn)
{
    Scheitert<TSattelDach> dach;
    Zellen z({10, 8, 0.5, 0.5, 0.5, 0.5, 3, 3, 30, 30});
    TStandardDachKalkRec ergebnis;
    EXPECT_THROW(dach.KalkDach(ergebnis, z.refs), EReadError);
}

} // namespace
