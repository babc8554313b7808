// Edge classification of areas: the corner case by the side the area lies
// on in its flat frame, walls and parapets, segments inside and across the
// outline, cut-outs seen from the other side, and the automatic edge types
// kept in the corners.
#include "FlaecheTestSupport.h"

#include "cad/Flachdachwand.h"

using namespace cadtest;
using namespace flaechetest;

namespace {

// A building whose view of every edge is fixed.
class Gebaeude : public TDach {
    QIV_CLASS(Gebaeude, TDach)
public:
    // Stands for "this building does not know the edge": with this answer the search goes on to
    // the next building in the project.
    TKantentyp antwort = ktUnbekannt;
    // Counts the queries, so a test can tell which buildings were asked and where the search
    // stopped.
    int gefragt = 0;
    TKantentyp GetKantentyp(const RPunkt&, const RPunkt&) override
    {
        ++gefragt;
        return antwort;
    }
};

QIV_DEFINE_CLASS(Gebaeude);

class FlaecheKanten : public CadFixture {};

// The element type picks the class to build, so the same corner list can give a plain area, a
// parapet wall or a cut-out.
template <class T = TFlaeche>
std::unique_ptr<T> Aus(std::initializer_list<RPunkt> ecken, TFlaechenTyp typ)
{
    const std::vector<RPunkt> punkte(ecken);
    return CreateFromArray<T>(punkte, typ, itNone, 0);
}

// The roof (0,0,0)-(4,0,0)-(4,3,3)-(0,3,3): laid flat a rectangle with the
// eaves along X and the area above them.
std::unique_ptr<TFlaeche> Dach(TFlaechenTyp typ = ftDach)
{
    return Aus({{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}}, typ);
}

// Goes straight to the geometric classification and leaves the edge types kept in the corners
// alone. The indices refer to the order after creation, which can differ from the order the
// corners were written in.
TKantentyp Typ(TFlaeche& f, int von, int nach)
{
    return f.KlassifiziereStrecke(f.Punkt(von)->GetPosition(), f.Punkt(nach)->GetPosition());
}

// --- the corner case --------------------------------------------------------------------------

TEST_F(FlaecheKanten, EdgesOfAFlatRectangleByTheSideTheAreaLiesOn)
{
    struct Fall {
        const char* was;
        int von, nach;
        TKantentyp dach, fenster;
    };
    // Each row is checked on a roof and on a window of the same shape, so only the kind changes
    // the name of a side. The fifth row shows that direction does not matter: 1 to 0 gives the
    // same as 0 to 1. The diagonal joins two corners but is no edge, so it is a cut line for both
    // kinds.
    const Fall faelle[] = {
        {"lower edge", 0, 1, ktTraufe, ktFensterUnten},
        {"upper edge", 2, 3, ktPult, ktFensterOben},
        {"left edge", 3, 0, ktOrtLinks, ktFensterLinks},
        {"right edge", 1, 2, ktOrtRechts, ktFensterRechts},
        {"lower edge, ends exchanged", 1, 0, ktTraufe, ktFensterUnten},
        {"diagonal", 0, 2, ktSchnittKante, ktSchnittKante},
    };
    auto dach = Dach(ftDach);
    auto fenster = Dach(ftFenster);
    for (const Fall& fall : faelle) {
        EXPECT_EQ(Typ(*dach, fall.von, fall.nach), fall.dach) << fall.was;
        EXPECT_EQ(Typ(*fenster, fall.von, fall.nach), fall.fenster) << fall.was;
    }
}

TEST_F(FlaecheKanten, InclinedEdgesOfAConvexOutline)
{
    // Clockwise seen from above; every edge with its slope in the flat frame.
    auto f = Aus({{3, 0, 0}, {1, 1, 0}, {0, 4, 0}, {1, 6, 0}, {5, 7, 0}, {9, 6, 0}, {10, 3, 0}, {9, 1, 0}, {6, 0, 0}},
                 ftUnbekannt);
    // Row i of the table belongs to the edge from corner i to i + 1. Had creation reversed the
    // list, corner 1 would be (9,1,0) and the rows would no longer fit their edges.
    ASSERT_TRUE(f->Punkt(1)->IsAt({1, 1, 0})) << "kept clockwise";
    struct Fall {
        const char* was;
        TKantentyp sonst, fenster;
    };
    // The first number is the slope of the edge, for example (3,0) to (1,1) is 1 / -2 = -1/2.
    // Windows know four sides only, so a flat slope such as 1/4 counts as top or bottom and a
    // steep one such as -3 as left or right.
    const Fall faelle[] = {
        {"-1/2, area above", ktSteigTraufeLinks, ktFensterUnten},
        {"-3, area to the right", ktSteigOrtLinks, ktFensterLinks},
        {"2, area to the right", ktInnenOrtLinks, ktFensterLinks},
        {"1/4, area below", ktSteigPultLinks, ktFensterOben},
        {"-1/4, area below", ktSteigPultRechts, ktFensterOben},
        {"-3, area to the left", ktInnenortRechts, ktFensterRechts},
        {"2, area to the left", ktSteigOrtRechts, ktFensterRechts},
        {"1/3, area above", ktSteigTraufeRechts, ktFensterUnten},
        {"horizontal, area above", ktTraufe, ktFensterUnten},
    };
    const int n = f->Count();
    // Must stop the test on a mismatch, because the loop below indexes the table by corner number.
    ASSERT_EQ(n, int(std::size(faelle)));
    for (int i = 0; i < n; ++i) {
        // The kind is read at the time of the call, so one area can serve both columns without
        // being built again.
        f->Typ = ftUnbekannt;
        EXPECT_EQ(Typ(*f, i, (i + 1) % n), faelle[i].sonst) << faelle[i].was;
        f->Typ = ftFenster;
        EXPECT_EQ(Typ(*f, i, (i + 1) % n), faelle[i].fenster) << faelle[i].was;
    }
}

TEST_F(FlaecheKanten, EveryEdgeOfAnUnslopedRoofIsAnEaves)
{
    // By side these edges would get different names, as the horizontal area of unknown kind above
    // does. For these two kinds the missing slope overrides the side.
    for (TFlaechenTyp typ : {ftDach, ftFlachdach}) {
        auto f = Aus({{0, 0, 2}, {0, 5, 2}, {3, 5, 2}, {3, 0, 2}}, typ);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Typ(*f, i, (i + 1) % 4), ktTraufe) << int(typ) << " " << i;
    }
}

TEST_F(FlaecheKanten, WallsAndParapets)
{
    // An upright rectangle: corners 0 and 1 stand at height 0, corners 2 and 3 form the top at
    // height 1.
    const std::initializer_list<RPunkt> ecken = {{0, 0, 0}, {4, 0, 0}, {4, 0, 1}, {0, 0, 1}};
    auto wand = Aus(ecken, ftWand);
    auto attika = Aus<TFlachdachwand>(ecken, ftWand);
    EXPECT_EQ(Typ(*wand, 2, 3), ktWand);
    EXPECT_EQ(Typ(*attika, 2, 3), ktAttikaAussen) << "the parapet's top";
    EXPECT_EQ(Typ(*attika, 0, 1), ktWand) << "at height 0";
    EXPECT_EQ(Typ(*attika, 1, 2), ktWand) << "heights differ";
    // The steps from here on change the same wall and build on each other, so their order matters.
    attika->Temp = true;
    EXPECT_EQ(Typ(*attika, 2, 3), ktWand) << "a generator's helper wall";
    attika->Wandtyp = fdwtOrtgang;
    // The inner side is recognised although Temp is still set, so this check has to win over the
    // one for helper walls.
    attika->UnterTyp = itAttikaInnen;
    EXPECT_EQ(Typ(*attika, 2, 3), ktAttikaInnen) << "the inner side, helper or not";
    // The top now runs from 1 to 1.0004, which is still level at three decimals; 1.002 below is
    // not.
    attika->Punkt(3)->SetZ(1.0004);
    EXPECT_EQ(Typ(*attika, 2, 3), ktAttikaInnen) << "equal to three decimals";
    attika->Punkt(3)->SetZ(1.002);
    EXPECT_EQ(Typ(*attika, 2, 3), ktWand);
}

// --- segments that are not corner to corner ----------------------------------------------------------

TEST_F(FlaecheKanten, SegmentsInsideAndAcrossTheOutline)
{
    struct Fall {
        const char* was;
        RPunkt a, b;
        TKantentyp dach, wand, fenster;
    };
    // The midpoint decides first: (5,0,0) to (7,0,0) has it at (6,0,0), outside, so the type is
    // unknown. With the midpoint on the area but an end outside, as in (2,0,0) to (6,0,0), the
    // result is a cut line for each kind. With both ends on the area the kind matters, and a roof
    // also asks whether the piece lies along an edge.
    const Fall faelle[] = {
        {"a piece of the eaves", {1, 0, 0}, {2, 0, 0}, ktTraufe, ktWand, ktGlasbruch},
        {"across, eaves to ridge", {1, 0, 0}, {1, 3, 3}, ktSchnittKante, ktWand, ktGlasbruch},
        {"from inside out over the eaves", {2, 1.5, 1.5}, {2, -1.5, -1.5}, ktSchnittKante, ktSchnittKante,
         ktSchnittKante},
        {"along the eaves line, one end out", {2, 0, 0}, {6, 0, 0}, ktSchnittKante, ktSchnittKante, ktSchnittKante},
        {"through the area, both ends out", {-2, 0, 0}, {6, 0, 0}, ktSchnittKante, ktSchnittKante, ktSchnittKante},
        {"midpoint outside", {5, 0, 0}, {7, 0, 0}, ktUnbekannt, ktUnbekannt, ktUnbekannt},
    };
    for (const Fall& fall : faelle)
        for (auto [typ, soll] : {std::pair{ftDach, fall.dach}, std::pair{ftWand, fall.wand},
                                 std::pair{ftFenster, fall.fenster}}) {
            auto f = Dach(typ);
            EXPECT_EQ(f->KlassifiziereStrecke(fall.a, fall.b), soll) << fall.was << ", kind " << int(typ);
        }
}

TEST_F(FlaecheKanten, CornersWhoseMidpointIsOutside)
{
    // An L: the corners (2,1) and (1,2) see each other across the notch.
    auto f = Aus({{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}}, ftUnbekannt);
    // The midpoint (1.5,1.5) lies in the notch. Both ends being corners does not help, the segment
    // is still unknown.
    EXPECT_EQ(f->KlassifiziereStrecke({2, 1, 0}, {1, 2, 0}), ktUnbekannt);
    EXPECT_EQ(f->KlassifiziereStrecke({0, 0, 0}, {1, 1, 0}), ktSchnittKante) << "a diagonal inside";
}

TEST_F(FlaecheKanten, CutOutEdgesAreSeenFromTheOtherSide)
{
    auto f = Aus({{0, 0, 0}, {10, 0, 0}, {10, 6, 6}, {0, 6, 6}}, ftDach);
    // The list takes a raw pointer, so the unique_ptr has to let go of the cut-out here.
    f->Fehlflaechen->Add(Aus<TFehlFlaeche>({{4, 2, 2}, {6, 2, 2}, {6, 4, 4}, {4, 4, 4}}, ftUnbekannt).release());
    // Along the cut-out's lower edge the roof lies below the line, so for the roof it is an upper
    // edge. The other sides swap in the same way: above becomes below, and left becomes right.
    EXPECT_EQ(f->KlassifiziereStrecke({4, 2, 2}, {6, 2, 2}), ktPult) << "the cut-out's eaves";
    EXPECT_EQ(f->KlassifiziereStrecke({6, 4, 4}, {4, 4, 4}), ktTraufe) << "its ridge";
    EXPECT_EQ(f->KlassifiziereStrecke({6, 2, 2}, {6, 4, 4}), ktOrtLinks) << "its right verge";
    EXPECT_EQ(f->KlassifiziereStrecke({4.5, 2, 2}, {5, 2, 2}), ktPult) << "a piece of it";
    // A cut line has no opposite side, so there is nothing to swap.
    EXPECT_EQ(f->KlassifiziereStrecke({4, 2, 2}, {6, 4, 4}), ktSchnittKante) << "its diagonal stays";
}

// --- automatic edge types ---------------------------------------------------------------------------

TEST_F(FlaecheKanten, AutomaticTypeIsComputedOnceAndKeptInTheStartCorner)
{
    auto f = Dach();
    const RPunkt a = f->Punkt(0)->GetPosition(), b = f->Punkt(1)->GetPosition();
    // Asked from b to a, yet the type lands in corner 0, because the edge starts there in the
    // area's own corner order.
    EXPECT_EQ(f->GetKantentypZwischen(b, a), ktTraufe) << "the ends in either order";
    EXPECT_EQ(f->Punkt(0)->AutoKantentyp, ktTraufe);
    EXPECT_EQ(f->Punkt(1)->AutoKantentyp, ktUnbekannt);
    // A type the geometry would not give for this edge, so getting it back proves that the kept
    // value was used.
    f->Punkt(0)->SetAutoKantentyp(ktFirst);
    EXPECT_EQ(f->GetKantentypZwischen(a, b), ktFirst) << "a kept type is answered without computing";
    EXPECT_EQ(f->GetKantentypAb(f->Punkt(0)), ktFirst);
    EXPECT_EQ(f->GetKantentypAb(f->Punkt(3)), ktOrtLinks) << "the edge back to corner 0";
    EXPECT_EQ(f->Punkt(3)->AutoKantentyp, ktOrtLinks);
}

TEST_F(FlaecheKanten, AutomaticTypeOfNoEdgeIsAnsweredButNotKept)
{
    auto f = Dach();
    // Corners 0 and 2 are not neighbours, so no corner starts this segment and there is no place
    // to keep its type.
    EXPECT_EQ(f->GetKantentypZwischen({0, 0, 0}, {4, 3, 3}), ktSchnittKante);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f->Punkt(i)->AutoKantentyp, ktUnbekannt) << i;
    // KlassifiziereStrecke calls such a piece an eaves, but this query needs a corner at both
    // ends.
    EXPECT_EQ(f->GetKantentypZwischen({0, 0, 0}, {1, 0, 0}), ktUnbekannt) << "no corner there";
    // Has the position of corner 0 but is another object: the corner is looked up by identity, not
    // by coordinates.
    TPunkt fremd(0, 0, 0, false);
    EXPECT_EQ(f->GetKantentypAb(&fremd), ktUnbekannt);
}

TEST_F(FlaecheKanten, WithAProjectTheBuildingsDecide)
{
    TProjekt projekt;
    // Declared after the project, so it is destroyed first and the global is restored before the
    // project goes away.
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    auto f = Dach();
    const RPunkt a = f->Punkt(0)->GetPosition(), b = f->Punkt(1)->GetPosition();
    // The geometry would answer ktTraufe here. Once a project is set it is not used as a
    // substitute.
    EXPECT_EQ(f->GetKantentypZwischen(a, b), ktUnbekannt) << "a project without buildings";
    EXPECT_EQ(f->Punkt(0)->AutoKantentyp, ktUnbekannt) << "nothing kept";

    auto* stumm = new Gebaeude();
    auto* kehle = new Gebaeude();
    auto* grat = new Gebaeude();
    kehle->antwort = ktKehle;
    grat->antwort = ktGrat;
    projekt.Add(stumm);
    // A child that is no building, placed before the one that answers, so the search has to step
    // over it.
    projekt.Add(new TCADBase());
    projekt.Add(kehle);
    projekt.Add(grat);
    EXPECT_EQ(f->GetKantentypZwischen(a, b), ktKehle) << "the first building that knows the edge";
    EXPECT_EQ(f->Punkt(0)->AutoKantentyp, ktKehle);
    // Exactly one query: the call before the buildings were added could not reach this one, and
    // the unknown answer kept nothing that would have spared the second search.
    EXPECT_EQ(stumm->gefragt, 1);
    // The search ends at the first known answer, so the last building is not asked at all.
    EXPECT_EQ(grat->gefragt, 0);
}

} // namespace
