// Corners, point lists and corner sets of plane areas; the laying
// parameters with rows and columns; the change protocol with its caches.
#include "FlaecheTestSupport.h"

#include "cad/Verlegeraster.h"

#include <cmath>

using namespace cadtest;
using namespace flaechetest;

namespace {

class FlaecheEcken : public CadFixture {};

// --- creation from points ------------------------------------------------------------------

TEST_F(FlaecheEcken, CreateFromArrayTakesThePositionsInOrderWithoutACountCheck)
{
    const RPunkt zwei[] = {{1, 2, 3}, {4, 5, 6}};
    auto f = CreateFromArray(zwei, ftWand, itFehl, 0.25);
    // Two points span no area, yet both become corners: the count is left to the caller.
    ASSERT_EQ(f->Count(), 2);
    EXPECT_TRUE(f->Punkt(1)->IsAt({4, 5, 6}));
    // A corner lists the areas that hold it. Through this list a later move of the corner reaches
    // the caches of its area.
    EXPECT_EQ(f->Punkt(0)->Abhaengige, QList<TFlaeche*>{f.get()});
    EXPECT_EQ(f->Typ, ftWand);
    EXPECT_EQ(f->UnterTyp, itFehl);
    EXPECT_EQ(f->Ueberstand, 0.25);
    EXPECT_EQ(f->Optionen, 1);

    TCADBase liste;
    liste.Add(new TPunkt(0, 0, 0, false));
    // A child that is no TPunkt stands between the two points. It has to be skipped without ending
    // the walk, or the second point would be lost.
    liste.Add(new TCADBase());
    liste.Add(new TPunkt(1, 0, 0, false));
    auto g = CreateFromPunktliste<TFehlFlaeche>(liste, ftDach, itFehl, 0);
    EXPECT_EQ(g->ClassName(), "TFehlFlaeche");
    EXPECT_EQ(g->Count(), 2) << "only the points of the list";
}

TEST_F(FlaecheEcken, GroundProjectionOfASlopedArea)
{
    // 10 m along the eaves, 5 m up a 60 degree slope: 50 m² of roof.
    auto f = SchraegesRechteck(10, 5, 60);
    // Only the direction up the slope shrinks: 10 * 5 * cos 60° = 25.
    EXPECT_NEAR(f->GetGrundflaeche(), 25, 1e-9);
    // Compared exactly, since tipping the corners flat and back again could leave rounding in Z.
    EXPECT_EQ(f->Punkt(2)->Z, 5 * std::sin(DegToRad(60))) << "the area itself stays as it is";
    EXPECT_EQ(Flaeche({{0, 0, 0}, {1, 1, 0}})->GetGrundflaeche(), 0);
}

// --- corners and edges -------------------------------------------------------------------------

TEST_F(FlaecheEcken, CornerQueries)
{
    auto f = Flaeche({{0, 0, 2}, {0, 4, 1}, {3, 4, 1}, {3, 0, 5}});
    EXPECT_EQ(f->GetMinZ(), 1);
    EXPECT_EQ(f->FindEckpunkt({0, 4, 1}), f->Punkt(1));
    // -1 stands for an area without corners. It is a possible height too, so a caller has to look
    // at the count to tell the two apart.
    EXPECT_EQ(TFlaeche(0.0).GetMinZ(), -1);
    // Corners 0 to 3 exist. The first index past them throws instead of giving null.
    EXPECT_THROW(f->GetPunkt(4), EListError);
    // Positions match within a tolerance: 0.00005 beside corner 2 still finds it, 0.0002 finds
    // nothing, so the limit lies between the two.
    EXPECT_EQ(f->FindEckpunkt({3.00005, 4, 1}), f->Punkt(2));
    EXPECT_EQ(f->FindEckpunkt({3.0002, 4, 1}), nullptr);

    PunkteArray punkte;
    f->GetPunkteArray(punkte);
    ASSERT_EQ(punkte.size(), 4u);
    EXPECT_EQ(punkte[3].Z, 5);

    RRaumgerade kante;
    // Edge i starts at corner i, so edge 3 runs from (3, 0, 5) to (0, 0, 2). Y stays 0 along it,
    // hence the type below.
    f->GetKante(3, kante);
    EXPECT_EQ(kante.Typ, gtXZ) << "from the last corner back to the first";

    DrawFaktor = 1;
    std::vector<QPoint> schirm;
    auto g = Flaeche({{10, 20, 0}, {0, 0, 0}, {20, 0, 0}});
    g->GetPointArray(QRect(0, 0, 100, 100), schirm);
    ASSERT_EQ(schirm.size(), 3u);
    // At a factor of 1 the corner (10, 20) lands 10 to the right of and 20 above (50, 50), as
    // screen y runs down: 50 + 10 = 60 and 50 - 20 = 30. The origin is half the size of the
    // rectangle; QRect::center() would give (49, 49).
    EXPECT_EQ(schirm[0], QPoint(60, 30));
}

TEST_F(FlaecheEcken, CleaningRemovesTheEarlierOfTwoCornersAtOnePosition)
{
    // The two corners at the origin are not neighbours, so comparing a corner with just the next
    // one would miss them.
    auto f = Flaeche({{0, 0, 0}, {0, 4, 0}, {0, 0, 0}, {4, 4, 0}});
    TPunkt* spaeter = f->Punkt(2);
    EXPECT_EQ(f->BereinigePunkte(false), 3);
    // Corner 0 is gone and the others moved down by one, which takes the later of the pair from
    // index 2 to 1.
    EXPECT_EQ(f->Punkt(1), spaeter);
    EXPECT_TRUE(f->Punkt(0)->IsAt({0, 4, 0}));
}

TEST_F(FlaecheEcken, CleaningRemovesACornerOnAStraightSideByEdgeType)
{
    struct Case {
        TKantentyp erste, zweite;
        bool erzwingen;
        int uebrig;
    };
    // Without the corner (0, 2, 0) its two edges become one, which can hold one type. Equal types
    // lose nothing and leave 4 corners; different types keep all 5 unless the flag forces the
    // removal.
    for (const Case& c : {Case{ktTraufe, ktTraufe, false, 4}, Case{ktTraufe, ktFirst, false, 5},
                          Case{ktTraufe, ktFirst, true, 4}}) {
        auto f = Flaeche({{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}});
        f->Punkt(0)->Kantentyp = c.erste;  // the edge arriving at the middle corner
        f->Punkt(1)->Kantentyp = c.zweite; // the edge leaving it
        EXPECT_EQ(f->BereinigePunkte(c.erzwingen), c.uebrig) << c.zweite << " " << c.erzwingen;
        // The count alone would not show which corner went: it must be the one in the middle of
        // the side.
        EXPECT_EQ(f->FindEckpunkt({0, 2, 0}) == nullptr, c.uebrig == 4);
    }
}

TEST_F(FlaecheEcken, DoubledCornerObjectsAreKeptOnce)
{
    auto f = Flaeche({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    TPunkt* erste = f->Punkt(0);
    f->Add(erste);
    // The same object now stands at index 0 and index 3. The second entry has to go without the
    // object being freed, because index 0 still uses it.
    f->EntferneDoppelteEckpunkte();
    ASSERT_EQ(f->Count(), 3);
    EXPECT_EQ(f->Punkt(0), erste);
    // Taking the second entry out must not unhook the corner from its area, and the area must be
    // listed once, not twice.
    EXPECT_EQ(erste->Abhaengige, QList<TFlaeche*>{f.get()});
}

TEST_F(FlaecheEcken, SameCornersInAnyOrder)
{
    auto quadrat = Einheitsquadrat();
    struct Case {
        std::unique_ptr<TFlaeche> andere;
        bool gleich;
    };
    // The first case mixes the order so that neighbours differ too. The last has three of the
    // square's four corners, so finding each of its corners in the square is not enough: the
    // counts have to agree as well.
    Case cases[] = {{Flaeche({{1, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), true},
                    {Flaeche({{1, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1.1, 0}}), false},
                    {Flaeche({{1, 1, 0}, {0, 0, 0}, {1, 0, 0}}), false}};
    for (const Case& c : cases)
        EXPECT_EQ(quadrat->GleichePunkte(*c.andere), c.gleich);
}

TEST_F(FlaecheEcken, ContainsAllWhenEveryCornerIsStrictlyInside)
{
    auto gross = Flaeche({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}});
    EXPECT_TRUE(gross->EnthaeltAlle(*Flaeche({{1, 1, 0}, {1, 2, 0}, {2, 2, 0}})));
    EXPECT_FALSE(gross->EnthaeltAlle(*Flaeche({{1, 1, 0}, {1, 2, 0}, {4, 2, 0}}))) << "a corner on the edge";
    // No corner lies outside, so the answer for an area without corners is true. A caller who
    // needs a real area has to check that first.
    EXPECT_TRUE(gross->EnthaeltAlle(TFlaeche(0.0)));
}

TEST_F(FlaecheEcken, CombinationListIsCreatedOnFirstUse)
{
    TFlaeche f(0.0);
    TCADBase* liste = f.GetFensterKombinationen();
    ASSERT_NE(liste, nullptr);
    // A new list on the second call would lose whatever had been put into the first.
    EXPECT_EQ(f.GetFensterKombinationen(), liste);
}

TEST_F(FlaecheEcken, BoxOfAnAreaWithoutCornersIsThatOfItsAxisPoints)
{
    TFlaeche f(0.0);
    RPunkt min, max;
    // GetMinMax works on the two points handed in, so they need their start values first.
    InitMinMax(min, max);
    f.GetMinMax(min, max);
    EXPECT_EQ(min.Y, -0.2);
    EXPECT_EQ(max.X, 0.2);
    EXPECT_EQ(max.Z, 0);
}

// --- laying parameters -----------------------------------------------------------------------

void SetzeParameter(TFlaeche& f, std::initializer_list<std::pair<int, double>> werte)
{
    // All twelve get a value, so that none keeps its start value; a fresh area counts its
    // parameters as undefined. A test then names just those its result depends on.
    for (int i = 0; i < 12; ++i)
        f.SetVerlegeParameter(i, 1);
    for (auto [i, w] : werte)
        f.SetVerlegeParameter(i, w);
}

TEST_F(FlaecheEcken, SeventeenBattenRowsOnFiveMetres)
{
    // Rafter length 5.39 minus the last (0.35) and first (0.04) distance: L = 5.0.
    auto f = SchraegesRechteck(4, 5.39, 60);
    EXPECT_NEAR(f->GetSparrenlaenge(), 5.39, 1e-9);
    SetzeParameter(*f, {{0, 0.04}, {1, 0.35}, {6, 0.30}, {7, 0.34}});
    // The middle of 0.30 and 0.34 is 0.32, and 5.0 / 0.32 = 15.6 gives 16 gaps of 0.3125. There is
    // one row more than there are gaps: 17.
    EXPECT_EQ(f->CalcReihen(), 17);
    EXPECT_NEAR(f->Lattabstand, 0.3125, 1e-9);
}

// A triangle (a hip end) is fitted as a four-cornered face of the same
// rafter length: the rows and the spacing do not depend on the corners.
TEST_F(FlaecheEcken, RowCountRoundsHalvesToEvenAndTrianglesFitAsOtherFaces)
{
    struct Case {
        double sparrenlaenge; // L / m + 0.5 of 0.5, 2.5, 3.5 and 4.125
        int reihen;
        double lattabstand;
    };
    for (const Case& c : {Case{0.75, 0, 0.5}, Case{1.75, 3, 0.5}, Case{2.25, 4, 0.5}, Case{2.5, 5, 0.4375}}) {
        for (const bool dreieck : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.sparrenlaenge << (dreieck ? " three corners" : " four corners"));
            auto f = dreieck ? Flaeche({{0, 0, 0}, {0, c.sparrenlaenge, 0}, {1, 0, 0}})
                             : Flaeche({{0, 0, 0}, {0, c.sparrenlaenge, 0}, {1, c.sparrenlaenge, 0}, {1, 0, 0}});
            // The distances take 0.75 off the length and the middle spacing is 0.5. A length of
            // 1.75 leaves 1.0: two gaps of 0.5, three rows. A length of 2.5 leaves 1.75: four gaps
            // of 0.4375, five rows. A length of 0.75 leaves nothing: no row at all, and the
            // spacing stays at the middle value.
            SetzeParameter(*f, {{0, 0.25}, {1, 0.5}, {6, 0.25}, {7, 0.75}});
            EXPECT_EQ(f->CalcReihen(), c.reihen);
            EXPECT_NEAR(f->Lattabstand, c.lattabstand, 1e-12);
        }
    }
}

TEST_F(FlaecheEcken, UndefinedParametersGiveNoRowsAndNoColumns)
{
    auto f = Einheitsquadrat();
    EXPECT_FALSE(f->VerlegeParameterDefiniert());
    // -1 means not calculated and differs from 0, a valid count for an area too short for any row.
    EXPECT_EQ(f->CalcReihen(), -1);
    EXPECT_EQ(f->CalcSpalten(), -1);
    EXPECT_EQ(f->Lattabstand, -1);
    EXPECT_EQ(f->MittelwertVerlegung, -1);
}

TEST_F(FlaecheEcken, ColumnCountTakesTheSpacingNearerToTheMean)
{
    struct Case {
        double breite;
        int spalten;
        double mittel;
    };
    // L = width - 0.2: 3.8 keeps n = 13; 3.14 rounds to 11 but 10 spacings fit better.
    for (const Case& c : {Case{4.0, 13, 3.8 / 13}, Case{3.34, 10, 0.314}}) {
        auto f = Flaeche({{0, 0, 0}, {0, 1, 0}, {c.breite, 1, 0}, {c.breite, 0, 0}});
        SetzeParameter(*f, {{4, 0.1}, {5, 0.1}, {8, 0.28}, {9, 0.32}});
        f->MittelwertVerlegung = 0.3;
        // For 3.34 m, 11 spacings of 0.2855 miss 0.3 by 0.0145 and 10 of 0.314 by 0.014, so 10
        // wins. Unlike the rows, the columns equal the number of spacings.
        EXPECT_EQ(f->CalcSpalten(), c.spalten) << c.breite;
        // After the call the field holds the spacing chosen, no longer the 0.3 written above.
        EXPECT_NEAR(f->MittelwertVerlegung, c.mittel, 1e-9);
    }
}

// --- change protocol -----------------------------------------------------------------------

void FuelleCaches(TFlaeche& f)
{
    // Empty objects will do: the tests look at whether the caches exist, not at what is in them.
    f.Einzelflaechen = std::make_unique<TCADBase>();
    f.SetVerlegeraster(std::make_unique<TVerlegeraster>());
}

bool HatCaches(const TFlaeche& f)
{
    // True needs both caches. False would not tell which one is gone, so the tests for dropping
    // ask for each by itself.
    return f.Einzelflaechen && f.HasVerlegeraster();
}

TEST_F(FlaecheEcken, CornerMoveDropsTheCachesOfItsAreaOnly)
{
    auto f = Einheitsquadrat();
    auto andere = Einheitsquadrat();
    FuelleCaches(*f);
    FuelleCaches(*andere);
    f->Punkt(1)->SetY(2);
    EXPECT_FALSE(f->Einzelflaechen);
    EXPECT_FALSE(f->HasVerlegeraster());
    EXPECT_TRUE(HatCaches(*andere));
}

TEST_F(FlaecheEcken, InsideTheUpdateBracketACornerMoveKeepsTheCaches)
{
    auto f = Einheitsquadrat();
    FuelleCaches(*f);
    f->BeginUpdate();
    // Neither change drops anything while the bracket is open, although the corner has moved.
    // Whoever opens it is answerable for caches that no longer fit.
    f->Punkt(1)->SetY(2);
    f->SetVerlegeParameter(3, 0.5);
    EXPECT_TRUE(HatCaches(*f));
    f->EndUpdate();
    f->Punkt(1)->SetY(3);
    EXPECT_FALSE(f->Einzelflaechen);
}

TEST_F(FlaecheEcken, AddingOrRemovingACornerAlwaysDropsTheCaches)
{
    auto f = Einheitsquadrat();
    f->BeginUpdate();
    FuelleCaches(*f);
    // A changed number of corners drops the caches even inside the bracket, unlike a move.
    f->Add(new TPunkt(0.5, -1, 0, false));
    EXPECT_FALSE(f->Einzelflaechen);
    FuelleCaches(*f);
    // Extract hands the corner over to the caller, so something has to own it here. Its list of
    // areas must be empty afterwards, or a later change to it would still reach this area.
    std::unique_ptr<TQivPersistent> heraus(f->Extract(0));
    EXPECT_FALSE(f->HasVerlegeraster());
    EXPECT_TRUE(static_cast<TPunkt*>(heraus.get())->Abhaengige.isEmpty());
    f->EndUpdate();
}

TEST_F(FlaecheEcken, LayingParameterSetterDropsOnlyOnAChange)
{
    auto f = Einheitsquadrat();
    FuelleCaches(*f);
    // Valid indexes are 0 to 11. Both calls outside them are ignored without an exception, and
    // 0.04 is what parameter 0 already holds, so none of the three counts as a change.
    f->SetVerlegeParameter(12, 5);
    f->SetVerlegeParameter(-1, 5);
    f->SetVerlegeParameter(0, 0.04);
    EXPECT_TRUE(HatCaches(*f));
    f->SetVerlegeParameter(11, 5);
    EXPECT_EQ(f->VerlegeParameter[11], 5);
    EXPECT_FALSE(f->Einzelflaechen);
}

TEST_F(FlaecheEcken, MovingTheWholeAreaMovesItsGridAndPartsAndDropsWhatShowsTheOldPlace)
{
    auto f = Einheitsquadrat();
    FuelleCaches(*f);
    f->FlachKopie = Einheitsquadrat();
    f->Umriss = Einheitsquadrat();
    // Crossing points depend on other areas, which do not move along, so they cannot simply be
    // shifted.
    f->Schnittpunkte->Add(new TPunkt(0.5, 0, 0, false));
    f->Verlegeraster->Add(new TPunkt(0.5, 0.5, 0, false));
    f->Sperrflaechen->Add(MakeFlaeche({{0.1, 0.1}, {0.1, 0.2}, {0.2, 0.2}}));
    f->Verschieben(1, 2, 3);
    EXPECT_TRUE(f->HasVerlegeraster()) << "moved with the area";
    EXPECT_FALSE(f->Einzelflaechen);
    EXPECT_FALSE(f->FlachKopie);
    EXPECT_FALSE(f->Umriss);
    EXPECT_EQ(f->Schnittpunkte->Count(), 0);
    // A bracket opened during the move has to be closed again. Left open, later corner moves would
    // no longer drop the caches.
    EXPECT_EQ(f->UpdateZaehler, 0);
    EXPECT_EQ(static_cast<TPunkt*>(f->Verlegeraster->Child(0))->X, 1.5) << "the grid moves along";
    EXPECT_NEAR(static_cast<TFlaeche*>(f->Sperrflaechen->Child(0))->Punkt(0)->Z, 3, 1e-12);
    EXPECT_EQ(f->fpv.Y, 2);
    EXPECT_EQ(f->ph1->Z, 3);
}

TEST_F(FlaecheEcken, RotationsAddTheirAnglesInDegrees)
{
    auto f = Einheitsquadrat();
    f->SetOption0(true);
    // 12 lies above the limit of option 0 and 12 - 3 = 9 below it: the turns about z leave the
    // option set, the last turn clears it.
    f->Alpha = 12;
    f->DrehenGrad({5, 5, 0}, 0, 0, 90);
    EXPECT_DOUBLE_EQ(f->Gamma, 90);
    // Drehen takes radians where DrehenGrad takes degrees; both add to Gamma in degrees, so 90 +
    // 90 = 180.
    f->Drehen({}, 0, 0, M_PI / 2);
    EXPECT_DOUBLE_EQ(f->Gamma, 180);
    EXPECT_TRUE(f->GetOption0());
    f->DrehenGradUmUrsprung(-3, 0, 0);
    EXPECT_DOUBLE_EQ(f->Alpha, 9);
    EXPECT_FALSE(f->GetOption0()) << "below 10 degrees";
    EXPECT_NEAR(f->Punkt(2)->X, 9, 1e-9);
}

} // namespace

// A corner read again in place keeps telling the area that holds it: the
// point test after a later child sees the read position, not the cached one.
TEST_F(FlaecheEcken, CornerReadInPlaceStillReachesItsArea)
{
    auto f = Flaeche({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}});
    const RPunkt draussen{6, 2, 0};
    ASSERT_FALSE(f->PunktInFlaeche(draussen, false)) << "builds the cached corner image";

    TPunkt weiter(RPunkt{8, 4, 0}, false);
    const QByteArray bytes = Saved(weiter);
    TPunkt* ecke = f->Punkt(2);
    LoadFrom(*ecke, bytes);
    // Reading replaces the corner's data, but its list of areas has to survive, or the corner
    // could no longer report changes to f.
    EXPECT_TRUE(ecke->Abhaengige.contains(f.get()));
    ecke->Add(new TPunkt(RPunkt{8, 4, 0}, false));
    // The side from (8, 4) to (4, 0) is at x = 7.5 for y = 3.5, so x = 5 is inside now. In the old
    // square, which ended at x = 4, it was outside.
    EXPECT_TRUE(f->PunktInFlaeche({5, 3.5, 0}, false));
}

// The ground projection is the take-off of a clone laid onto the ground
// (corners and axis points at height 0, no slope), for sloped areas with a
// cut-out too, and as exact far from the origin.
TEST_F(FlaecheEcken, GroundProjectionIsThatOfTheClonePressedOntoTheGround)
{
    // The products of the far coordinates reach about 2.9e10, where neighbouring doubles lie about
    // 4e-6 apart. An area summed from the raw coordinates could miss the bound of 1e-6 below.
    for (const RPunkt versatz : {RPunkt{0, 0, 0}, RPunkt{123456.7, -234567.8, 345.6}}) {
        for (double alpha : {30.0, 60.0}) {
            const double c = std::cos(DegToRad(alpha)), s = std::sin(DegToRad(alpha));
            auto auf = [&](double x, double t) { return RPunkt{versatz.X + x, versatz.Y + t * c, versatz.Z + t * s}; };
            auto f = CreateFromArray<TFlaeche>(std::vector<RPunkt>{auf(0, 0), auf(0, 5), auf(10, 5), auf(10, 0)},
                                               ftDach, itNone, 0);
            f->Fehlflaechen->Add(CreateFromArray<TFehlFlaeche>(
                                     std::vector<RPunkt>{auf(2, 1), auf(2, 2), auf(3, 2), auf(3, 1)}, ftDach, itFehl, 0)
                                     .release());
            std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(f->Clone()));
            for (int i = 0; i < kopie->Count(); ++i)
                kopie->Punkt(i)->SetZ(0);
            // The axis points describe the plane of the clone and must come down with the corners,
            // or frame and corners would contradict each other.
            for (TPunkt* achse : {kopie->pt1.get(), kopie->pt2.get(), kopie->ph1.get(), kopie->ph2.get()})
                achse->SetZ(0);
            kopie->Alpha = 0;
            const double erwartet = kopie->GetMenge(true);
            EXPECT_NEAR(f->GetGrundflaeche(), erwartet, 1e-6) << alpha << " " << versatz.X;
            // The 1 m² cut-out is not taken off: at 30 degrees the result is 50 * 0.866 = 43.3,
            // not 49 * 0.866 = 42.4.
            EXPECT_NEAR(f->GetGrundflaeche(), 50 * c, 0.005) << alpha << " " << versatz.X;
        }
    }
}
