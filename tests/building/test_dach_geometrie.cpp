// The geometric queries of a building: footprint, outline, inside test,
// horizontal section and the visible-boarding rule.

#include "FlaecheTestSupport.h"
#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"
#include "foundation/RecordingCanvas.h"

using namespace cadtest;

namespace {

class DachGeometrie : public CadFixture {};

// release() hands ownership to the caller, so each result has to go straight into a container with
// Add or into a unique_ptr, as the tests here do.
TFlaeche* Flaeche(std::initializer_list<RPunkt> ecken, TFlaechenTyp typ)
{
    const PunkteArray punkte(ecken);
    return CreateFromArray(punkte, typ, itNone, 0.0).release();
}

// The edge type of the edge between a and b, kept in the corner it starts at.
void SetzeKante(TFlaeche& f, const RPunkt& a, const RPunkt& b, TKantentyp typ)
{
    const int n = f.Count();
    for (int i = 0; i < n; ++i) {
        TPunkt* p = f.Punkt(i);
        // The modulo closes the ring: the left verge of the front face runs from corner 3 to
        // corner 0 and would be missed without it.
        TPunkt* q = f.Punkt((i + 1) % n);
        if ((p->IsAt(a) && q->IsAt(b)) || (p->IsAt(b) && q->IsAt(a)))
            p->SetAutoKantentyp(typ);
    }
}

// A house 10 x 6 with walls up to 3 m (gable walls up to the ridge at 6 m)
// and a gable roof whose ridge runs along x at y = 3.
struct Haus {
    explicit Haus(bool mitRueckwand = true, bool mitWaenden = true)
    {
        if (mitWaenden) {
            // The ground edges of the four walls join end to end: (0,0) to (10,0), (10,6), (0,6)
            // and back to (0,0). Dropping the back wall opens this ring between (10,6) and (0,6).
            dach.Add(Flaeche({{0, 0, 0}, {10, 0, 0}, {10, 0, 3}, {0, 0, 3}}, ftWand));
            dach.Add(Flaeche({{10, 0, 0}, {10, 6, 0}, {10, 6, 3}, {10, 3, 6}, {10, 0, 3}}, ftWand));
            if (mitRueckwand)
                dach.Add(Flaeche({{10, 6, 0}, {0, 6, 0}, {0, 6, 3}, {10, 6, 3}}, ftWand));
            dach.Add(Flaeche({{0, 6, 0}, {0, 0, 0}, {0, 0, 3}, {0, 3, 6}, {0, 6, 3}}, ftWand));
        }
        vorn = Flaeche({{0, 0, 3}, {10, 0, 3}, {10, 3, 6}, {0, 3, 6}}, ftDach);
        hinten = Flaeche({{10, 6, 3}, {0, 6, 3}, {0, 3, 6}, {10, 3, 6}}, ftDach);
        dach.Add(vorn);
        dach.Add(hinten);
        dach.SaveOriginalFlaechen();
    }
    TDach dach;
    // Plain pointers to areas handed over to dach, for tests that need one particular face. Don't
    // use them once dach has been cleared.
    TFlaeche* vorn;
    TFlaeche* hinten;
};

TEST_F(DachGeometrie, FootprintOfRectangularWallsStartsAtTheLowestCornerWithTheSmallestX)
{
    Haus haus;
    TFlaeche* g = haus.dach.GetGrundriss();
    ASSERT_TRUE(g);
    ASSERT_EQ(g->Count(), 4);
    EXPECT_DOUBLE_EQ(g->Punkt(0)->Z, 0);
    // Two corners share the smallest X, (0,0) and (0,6). Y is not checked here, so either may come
    // first.
    EXPECT_DOUBLE_EQ(g->Punkt(0)->X, 0);
    for (const RPunkt& ecke : {RPunkt{0, 0, 0}, RPunkt{10, 0, 0}, RPunkt{10, 6, 0}, RPunkt{0, 6, 0}})
        EXPECT_TRUE(g->FindEckpunkt(ecke));
    EXPECT_EQ(haus.dach.GetGrundriss(), g); // kept while it has its corners
}

TEST_F(DachGeometrie, BrokenWallWalkGivesNoneAndLeavesTheFootprintEmpty)
{
    Haus ohneRueckwand(false);
    EXPECT_EQ(ohneRueckwand.dach.GetGrundriss(), nullptr);
    EXPECT_EQ(ohneRueckwand.dach.Grundriss->Count(), 0);
    EXPECT_EQ(ohneRueckwand.dach.GetGrundriss(), nullptr); // never a partial one later
    Haus ohneWaende(true, false);
    EXPECT_EQ(ohneWaende.dach.GetGrundriss(), nullptr);
}

TEST_F(DachGeometrie, ContainsPointsOfTheAtticOnly)
{
    Haus haus;
    // The front face rises from z 3 at y 0 to z 6 at y 3, so z = 3 + y. At y 1.5 that is exactly
    // 4.5, and a point on the face counts as outside.
    EXPECT_FALSE(haus.dach.ContainsPunkt({5, 1.5, 4.5})); // on the front roof face
    EXPECT_FALSE(haus.dach.ContainsPunkt({5, 3, 7}));     // above the ridge
    EXPECT_TRUE(haus.dach.ContainsPunkt({5, 3, 4}));      // in the attic
    EXPECT_FALSE(haus.dach.ContainsPunkt({12, 3, 1}));    // beside the house
    Haus ohneWaende(true, false);
    // The same point was inside above; without walls there is no footprint, and the answer is no
    // instead of a failure.
    EXPECT_FALSE(ohneWaende.dach.ContainsPunkt({5, 3, 4}));
}

// Turned about the vertical the house takes the footprint it has along;
// tilted about a horizontal axis it has it on its tilted floor, built anew
// as well, and the attic is inside the house as before.
TEST_F(DachGeometrie, TheFootprintGoesWithATurnAndLiesOnTheFloorOfATiltedHouse)
{
    struct Fall {
        const char* was;
        RPunkt zentrum;
        double ax, az;
    };
    const Fall faelle[] = {
        {"turned 90 degrees", {-1, -2, 0}, 0, 90},
        {"turned 30 degrees", {3, 1, 0}, 0, 30},
        {"tilted 10 degrees about the front eaves", {0, 0, 3}, 10, 0},
        {"tilted and turned", {0, 0, 3}, -10, 30},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Moves a point by the same turn as the house, so that expected corners and probe points
        // can be written in the coordinates of the unturned house.
        auto bewegt = [&](const RPunkt& p) {
            TPunkt q(p, true);
            q.DrehenGrad(fall.zentrum, fall.ax, 0, fall.az);
            return q.GetPosition();
        };
        Haus haus;
        // The footprint has to exist before the turn, otherwise the "kept" pass would look at one
        // built afterwards.
        ASSERT_TRUE(haus.dach.GetGrundriss());
        haus.dach.DrehenGrad(fall.zentrum, fall.ax, 0, fall.az);
        for (const char* wie : {"kept", "built anew"}) {
            SCOPED_TRACE(wie);
            TFlaeche* g = haus.dach.GetGrundriss();
            ASSERT_TRUE(g);
            ASSERT_EQ(g->Count(), 4);
            for (const RPunkt& ecke : {RPunkt{0, 0, 0}, RPunkt{10, 0, 0}, RPunkt{10, 6, 0}, RPunkt{0, 6, 0}})
                EXPECT_TRUE(g->FindEckpunkt(bewegt(ecke))) << ecke.X << " " << ecke.Y;
            EXPECT_TRUE(haus.dach.ContainsPunkt(bewegt({5, 3, 4})));
            // Half a metre above the floor. A tilt of 10 degrees shifts the floor by about 1 m in
            // height over the 6 m depth (6 * sin 10°), so a comparison with a level floor would
            // not do for this point.
            EXPECT_TRUE(haus.dach.ContainsPunkt(bewegt({1, 1, 0.5})));
            EXPECT_FALSE(haus.dach.ContainsPunkt(bewegt({5, 3, 7})));
            EXPECT_FALSE(haus.dach.ContainsPunkt(bewegt({12, 3, 1})));
            // Emptying the footprint at the end of the first pass makes the second one build it
            // from the walls in their turned position.
            haus.dach.Grundriss->Clear();
        }
    }
}

TEST_F(DachGeometrie, GableOutlineRunsAlongEavesAndVergesBackToItsStart)
{
    Haus haus(true, false);
    const RPunkt e1{0, 0, 3}, e2{10, 0, 3}, r2{10, 3, 6}, r1{0, 3, 6}, e3{10, 6, 3}, e4{0, 6, 3};
    SetzeKante(*haus.vorn, e1, e2, ktTraufe);
    SetzeKante(*haus.vorn, e2, r2, ktOrtRechts);
    // The ridge belongs to both faces and is typed ktFirst in each, which keeps it out of the
    // expected outline. Eaves and verges belong to one face each and form the ring.
    SetzeKante(*haus.vorn, r2, r1, ktFirst);
    SetzeKante(*haus.vorn, r1, e1, ktOrtLinks);
    SetzeKante(*haus.hinten, e3, e4, ktTraufe);
    SetzeKante(*haus.hinten, e4, r1, ktOrtRechts);
    SetzeKante(*haus.hinten, r1, r2, ktFirst);
    SetzeKante(*haus.hinten, r2, e3, ktOrtLinks);
    haus.dach.CalcUmriss();
    ASSERT_TRUE(haus.dach.Umriss);
    // Two faces with four corners each share r1 and r2, which leaves six. e2 to r2 to e3 goes up
    // one verge and down the next without following the ridge.
    const std::vector<RPunkt> ring{e1, e2, r2, e3, e4, r1};
    ASSERT_EQ(haus.dach.Umriss->Count(), 6);
    // Gives the place of outline corner i in the expected ring, or -1 if it is none of the six
    // corners.
    auto stelle = [&](int i) {
        const RPunkt p = static_cast<TPunkt*>(haus.dach.Umriss->Child(i))->GetPosition();
        for (size_t k = 0; k < ring.size(); ++k)
            if (IsSamePunkt(ring[k], p))
                return int(k);
        return -1;
    };
    const int start = stelle(0);
    ASSERT_GE(start, 0);
    // The outline may start at any corner and run either way round. A step of 5 is one step back
    // modulo 6 without negative numbers: from start 2, i = 3 gives (2 + 15) % 6 = 5, the same
    // place as 2 - 3.
    const int richtung = stelle(1) == (start + 1) % 6 ? 1 : 5;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(stelle(i), (start + i * richtung) % 6) << i;
}

TEST_F(DachGeometrie, OutlineWithoutAnOuterEdgeToGoOnRaises)
{
    TDach d;
    auto* f = Flaeche({{0, 0, 3}, {10, 0, 3}, {10, 3, 6}, {0, 3, 6}}, ftDach);
    d.Add(f);
    // The eaves are the one outer edge. The other three are typed as ridge, so the walk has
    // nothing to go on with when the eaves end.
    SetzeKante(*f, {0, 0, 3}, {10, 0, 3}, ktTraufe);
    SetzeKante(*f, {10, 0, 3}, {10, 3, 6}, ktFirst);
    SetzeKante(*f, {10, 3, 6}, {0, 3, 6}, ktFirst);
    SetzeKante(*f, {0, 3, 6}, {0, 0, 3}, ktFirst);
    try {
        d.CalcUmriss();
        // Reached if CalcUmriss returns normally, so a missing exception fails the test too.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Das Dach ist zu Ende ohne Außenkante?"));
    }
    // A building without areas is no error: nothing is raised and the outline stays null.
    TDach leer;
    leer.CalcUmriss();
    EXPECT_FALSE(leer.Umriss);
}

// Plane of all points with z - D0 = 0, where D0 is the height passed in: for 4.0, C is 1 and D is
// -4. A and B stay as REbene sets them up.
REbene Waagerecht(double z)
{
    REbene e;
    e.C = 1;
    e.D = -z;
    e.Typ = etXY;
    return e;
}

TEST_F(DachGeometrie, SectionOfTheAtticIsOneClosedChainAtTheFloor)
{
    Haus haus;
    // Deliberately different from the cutting height 4.0, so the Z check below can tell that the
    // section is laid down at the attic floor.
    haus.dach.Dachgeschosshoehe = 3.4;
    std::unique_ptr<TCADBase> polygone = haus.dach.Schnitt(Waagerecht(4.0));
    ASSERT_TRUE(polygone);
    ASSERT_EQ(polygone->Count(), 1);
    TCADBase* polygon = polygone->Child(0);
    // At height 4 the plane meets the two roof faces, at y 1 and y 5, and the two gable walls.
    // Front and back wall end at 3 and give no edge.
    ASSERT_EQ(polygon->Count(), 4);
    for (int i = 0; i < 4; ++i) {
        auto* k = static_cast<TSchnittkante*>(polygon->Child(i));
        // The modulo also compares the last edge with the first, which is what makes the chain
        // closed and not merely connected.
        auto* n = static_cast<TSchnittkante*>(polygon->Child((i + 1) % 4));
        EXPECT_TRUE(k->Ende->SameAs(n->Anfang.get())) << i;
        EXPECT_NEAR(k->Anfang->Z, 3.4, 1e-9);
        EXPECT_TRUE(k->Flaeche1);
    }
}

TEST_F(DachGeometrie, SectionMeetingFewerThanThreeEdgesIsNone)
{
    TDach d;
    // The face alone is cut along one line at y 1.5, too little for a closed polygon, so the
    // result is null and not an empty list.
    d.Add(Flaeche({{0, 0, 3}, {10, 0, 3}, {10, 3, 6}, {0, 3, 6}}, ftDach));
    EXPECT_FALSE(d.Schnitt(Waagerecht(4.5)));
    Haus haus;
    EXPECT_FALSE(haus.dach.Schnitt(Waagerecht(20)));
}

TEST_F(DachGeometrie, OverhangPieceIsSeenThePieceOverTheInteriorIsNot)
{
    Haus haus;
    // Pieces of the front roof face: the overhang before the front wall and
    // a strip over the house.
    auto ueberstand = std::unique_ptr<TFlaeche>(Flaeche({{0, -0.5, 2.5}, {10, -0.5, 2.5}, {10, 0, 3}, {0, 0, 3}},
                                                        ftDach));
    // Both pieces lie in the plane of the front face, z = 3 + y. They differ in where they stand:
    // this one at y 1 to 2 over the interior, the overhang at y -0.5 to 0 outside the wall.
    auto innen = std::unique_ptr<TFlaeche>(Flaeche({{1, 1, 4}, {9, 1, 4}, {9, 2, 5}, {1, 2, 5}}, ftDach));
    ueberstand->Fehlflaechen->Add(Flaeche({{1, -0.4, 2.6}, {2, -0.4, 2.6}, {2, -0.2, 2.8}}, ftDach));
    // Ask before classifying: the calls below take the pieces over and leave both pointers empty.
    EXPECT_TRUE(SichtschalungSichtbar(haus.dach, *ueberstand));
    EXPECT_FALSE(SichtschalungSichtbar(haus.dach, *innen));
    KlassifiziereSichtschalung(haus.dach, std::move(ueberstand));
    KlassifiziereSichtschalung(haus.dach, std::move(innen));
    TCADBase* sichtbar = haus.dach.GetTeilliste(tlSichtschalung);
    TCADBase* verdeckt = haus.dach.GetTeilliste(tlNichtSichtschalung);
    ASSERT_EQ(sichtbar->Count(), 1);
    EXPECT_EQ(static_cast<TFlaeche*>(sichtbar->Child(0))->GetUnterTyp(), itSichtSchalung);
    EXPECT_EQ(static_cast<TFlaeche*>(sichtbar->Child(0))->Fehlflaechen->Count(), 0);
    ASSERT_EQ(verdeckt->Count(), 2); // the cut-out of the seen piece and the hidden piece
    // Index 1 depends on the order of the two classifying calls; the cut-out went into the list
    // with the first.
    EXPECT_EQ(static_cast<TFlaeche*>(verdeckt->Child(1))->GetUnterTyp(), itNichtSichtSchalung);
}

TEST_F(DachGeometrie, WithoutAFootprintEveryPieceIsSeen)
{
    Haus haus(true, false);
    // The same strip counts as hidden in the test above, where the walls give a footprint.
    auto innen = std::unique_ptr<TFlaeche>(Flaeche({{1, 1, 4}, {9, 1, 4}, {9, 2, 5}, {1, 2, 5}}, ftDach));
    EXPECT_TRUE(SichtschalungSichtbar(haus.dach, *innen));
}

TEST_F(DachGeometrie, BoardingListsNeedAProject)
{
    // Built and asked before the project fixture exists. The seen list is empty in both halves of
    // the test, so the two hidden pieces at the end are what shows the effect of the project.
    Haus haus;
    EXPECT_EQ(haus.dach.GetSichtschalungsflaechen()->Count(), 0);
    FixtureProjekt fp;
    Haus imProjekt;
    // Both roof faces lie over the interior with nothing below them.
    EXPECT_EQ(imProjekt.dach.GetSichtschalungsflaechen()->Count(), 0);
    EXPECT_EQ(imProjekt.dach.GetTeilliste(tlNichtSichtschalung)->Count(), 2);
}

TEST_F(DachGeometrie, RoofFaceCutAlongTheWallTopGivesASeenOverhangAndAHiddenRest)
{
    FixtureProjekt fp;
    Haus haus;
    // The front face reaches one metre beyond the front wall.
    haus.dach.Clear();
    // The face follows z = 3 + y and meets the wall top at y 0, z 3, where the edge below divides
    // it. The walls are not added again, yet the rest is still expected to be hidden.
    haus.dach.Add(Flaeche({{0, -1, 2}, {10, -1, 2}, {10, 3, 6}, {0, 3, 6}}, ftDach));
    TPunkt a(0, 0, 3, false), b(10, 0, 3, false);
    fp.projekt.TypKanten->Info(ktWandabschlussoben)->Add(new TKante(&a, &b, nullptr, nullptr));
    TCADBase* sichtbar = haus.dach.GetSichtschalungsflaechen();
    ASSERT_EQ(sichtbar->Count(), 1);
    auto* ueberstand = static_cast<TFlaeche*>(sichtbar->Child(0));
    EXPECT_EQ(ueberstand->GetUnterTyp(), itSichtSchalung);
    RPunkt min, max;
    InitMinMax(min, max);
    ueberstand->GetMinMax(min, max);
    // Y from -1 to 0 is exactly the metre in front of the wall, so the cut runs along the wall
    // top.
    EXPECT_NEAR(min.Y, -1, 1e-6);
    EXPECT_NEAR(max.Y, 0, 1e-6);
    TCADBase* verdeckt = haus.dach.GetTeilliste(tlNichtSichtschalung);
    ASSERT_EQ(verdeckt->Count(), 1);
    EXPECT_EQ(static_cast<TFlaeche*>(verdeckt->Child(0))->GetUnterTyp(), itNichtSichtSchalung);
}

TEST_F(DachGeometrie, DividingLinesLieInThePlaneAndAreStretchedToTheEdges)
{
    Haus haus;
    // A line in the front face from inside it to beyond its right verge,
    // and a vertical one that crosses the face at one point.
    TPunkt a(5, 1, 4, false), b(12, 1, 4, false), c(5, 1, 4, false), d(5, 1, 0, false);
    TKante entlang(&a, &b, nullptr, nullptr);
    TKante quer(&c, &d, nullptr, nullptr);
    auto linien = SichtschalungsTrennlinien(*haus.vorn, {&entlang, &quer});
    ASSERT_EQ(linien.size(), 1u);
    // The line from x 5 to 12 is lengthened to the left verge at 0 and cut back to the right one
    // at 10. Its direction is left open, hence min and max.
    EXPECT_NEAR(std::min(linien[0].first.X, linien[0].second.X), 0, 1e-6);
    EXPECT_NEAR(std::max(linien[0].first.X, linien[0].second.X), 10, 1e-6);
}

} // namespace

namespace {

TEST_F(DachGeometrie, DebugDisplayDrawsTheAtticSectionInRedWithNumbers)
{
    Haus haus;
    haus.dach.Dachgeschosshoehe = 3.4;
    ViewStateGuard sicht;
    DrawFaktor = 10;
    SichtMin = {0, 0, 0};
    SichtMax = {10, 6, 6};
    RecordingCanvas ohne, mit;
    // Painted once before the hook is set, as the measure for the second drawing. With the same
    // view and rectangle, the additional calls come from the debug display.
    haus.dach.Paint(QRect(0, 0, 200, 200), ohne);
    DebugAnzeigeHook = [] { return true; };
    haus.dach.Paint(QRect(0, 0, 200, 200), mit);
    QStringList nummern;
    int roteLinien = 0;
    for (const TCanvasCall& c : mit.Calls) {
        if (c.Op == QLatin1String("TextOut"))
            nummern << c.Text;
        if (c.Op == QLatin1String("LineTo") && c.Pen.Color == clRed)
            ++roteLinien;
    }
    EXPECT_EQ(nummern, (QStringList{"0", "1", "2", "3"}));
    EXPECT_GE(roteLinien, 4);
    // Four section edges with three canvas calls each make twelve more calls than the plain
    // drawing.
    EXPECT_EQ(mit.Calls.size(), ohne.Calls.size() + 4 * 3);
    EXPECT_TRUE(TempFlaeche); // the drawing's scratch area, kept by the unit
}

TEST_F(DachGeometrie, AFreedBuildingUnregistersItsDrawnObjects)
{
    FixtureProjekt fp;
    // Held by pointer so that it can be freed in mid-test while the project, declared earlier,
    // lives on. The point is then in two lists, and the project's must not keep it once the
    // building is gone.
    auto dach = std::make_unique<TDach>();
    auto* gezeichnet = new TPunkt(1, 1, 1, false);
    dach->GetTeilliste(tlZeichenobjekte)->Add(gezeichnet);
    fp.projekt.RegisterDrawObject(gezeichnet);
    ASSERT_EQ(fp.projekt.DrawObjects->Count(), 1);
    dach.reset();
    EXPECT_EQ(fp.projekt.DrawObjects->Count(), 0);
}

} // namespace
