// The laying grid of a roof area: column and row lines by the edge types,
// whole and cut tiles, the flat copy's grid, re-sorting by size, picking,
// and parameters that give no sound grid.
#include "AufmassTestSupport.h"

#include "cad/Verlegeraster.h"
#include "foundation/Logfile.h"
#include "foundation/globals.h"

using namespace cadtest;
using namespace aufmasstest;

namespace {

// Builds small roof areas whose four edges have chosen types, asks each for its laying grid and
// compares lines and tiles with worked figures. Dach supplies the area, by default 4 m by 3 m with
// verges at both sides, a ridge above and eaves below. The first GetVerlegeraster call builds the
// grid and the flat copy together, and the tests then read the grid's five lists, the line lists
// through Xe and Ye. The grid pointer is borrowed from the area and not freed by the tests, so the
// area has to stay alive while it is used.
class Verlegeraster : public CadFixture {};

// The outline runs left, top, right, bottom edge (corner i starts edge i).
struct Kanten {
    // Tests fill this by position, as in {ktOrtLinks, ktFirst, ktKehle, ktTraufe}, so the members
    // must stay in the order left, top, right, bottom; swapping two would still compile.
    TKantentyp links = ktOrtLinks, oben = ktFirst, rechts = ktOrtRechts, unten = ktTraufe;
};

std::unique_ptr<TFlaeche> Dach(Kanten k = {}, double breite = 4, double hoehe = 3)
{
    return VerlegeDach({k.links, k.oben, k.rechts, k.unten}, breite, hoehe);
}

// Reads X from the start point of each line and keeps the list's order, so a result also shows in
// which direction the columns were laid. The cast is unchecked: the list may hold nothing but
// TLinie objects.
std::vector<double> Xe(const TCADBase& spalten)
{
    std::vector<double> r;
    for (int i = 0; i < spalten.Count(); ++i)
        r.push_back(static_cast<TLinie*>(spalten.Child(i))->Anfang->X);
    return r;
}

std::vector<double> Ye(const TCADBase& reihen)
{
    std::vector<double> r;
    for (int i = 0; i < reihen.Count(); ++i)
        r.push_back(static_cast<TLinie*>(reihen.Child(i))->Anfang->Y);
    return r;
}

void ErwarteFolge(const std::vector<double>& ist, const std::vector<double>& soll)
{
    // A failed ASSERT leaves this helper alone, which stops the loop from indexing past a shorter
    // list; the calling test carries on.
    ASSERT_EQ(ist.size(), soll.size());
    for (size_t i = 0; i < ist.size(); ++i)
        EXPECT_NEAR(ist[i], soll[i], 1e-6) << "index " << i;
}

// Steps downwards: start itself, then start - erster, then weiter apart while still above ende.
// (4, 0.1, 0.25, 0.1) gives 4, 3.9, 3.65 and so on to 0.15, because the next value, -0.1, is no
// longer above 0.1. The 1e-9 drops a value that exceeds ende by rounding alone, and max ends the
// loop if weiter is 0.
std::vector<double> Schritte(double start, double erster, double weiter, double ende, int max = 100)
{
    std::vector<double> r{start};
    double x = start - erster;
    for (int i = 0; i < max && x > ende + 1e-9; ++i, x -= weiter)
        r.push_back(x);
    return r;
}

} // namespace

TEST_F(Verlegeraster, FlatCopyHasItsEdgesMovedInByTheAllowances)
{
    auto f = Dach();
    TVerlegeraster* g = f->GetVerlegeraster();
    ASSERT_TRUE(g);
    ASSERT_TRUE(f->FlachKopie);
    RPunkt min, max;
    InitMinMax(min, max);
    f->FlachKopie->GetMinMax(min, max);
    // Eaves: 0.35 - (0.35 - 20/1000) = 0.02; ridge 0.04; verges 0.
    EXPECT_NEAR(min.X, 0, 1e-6);
    EXPECT_NEAR(min.Y, 0.02, 1e-6);
    EXPECT_NEAR(max.X, 4, 1e-6);
    // 3 - 0.04 at the ridge; with 0.02 gone at the eaves, a height of 2.94 remains, which the tile
    // areas below are measured against.
    EXPECT_NEAR(max.Y, 2.96, 1e-6);
    EXPECT_EQ(g->Flaeche, f.get());
    EXPECT_EQ(g->SelColor, 0u);
    EXPECT_EQ(g->Count(), 5);
    // A second call hands back the same object instead of building a new grid.
    EXPECT_EQ(f->GetVerlegeraster(), g);
}

TEST_F(Verlegeraster, ColumnsFromARightVerge)
{
    auto f = Dach();
    TVerlegeraster* g = f->GetVerlegeraster();
    ASSERT_TRUE(g);
    // 4, then 0.1 left, then 0.25 apart down to the snap value 0.15, then 0, then on while above -0.5.
    std::vector<double> soll = Schritte(4, 0.1, 0.25, 0.1);
    ASSERT_NEAR(soll.back(), 0.15, 1e-9);
    // Added by hand, since the step from 0.15 to 0 is shorter than the regular 0.25 that Schritte
    // can produce.
    soll.push_back(0);
    soll.push_back(-0.25);
    ErwarteFolge(Xe(*g->Liste(TVerlegeraster::Spalten)), soll);
    auto* l = static_cast<TVerlegerasterLinie*>(g->Liste(TVerlegeraster::Spalten)->Child(0));
    EXPECT_EQ(l->Abstand, 0);
    EXPECT_EQ(l->Color, 0xE9EAEEu);
}

TEST_F(Verlegeraster, ColumnsFromALeftVergeOrNone)
{
    // Left verge alone: from 0 + 0.15 raised by 0.25 to at least 4, i.e. 4.15, then 0.25 apart.
    auto links = Dach({ktOrtLinks, ktFirst, ktKehle, ktTraufe});
    ASSERT_TRUE(links->GetVerlegeraster());
    auto xs = Xe(*links->GetVerlegeraster()->Liste(TVerlegeraster::Spalten));
    ASSERT_GE(xs.size(), 2u);
    // Fifteen steps from 0.15 reach just 3.9, so a sixteenth is needed and the first line lies to
    // the right of the area.
    EXPECT_NEAR(xs[0], 4.15, 1e-6);
    EXPECT_NEAR(xs[1], 3.90, 1e-6);
    // Neither verge: from 4 in steps of 0.25; no line falls to 0 on the way.
    auto keine = Dach({ktKehle, ktFirst, ktKehle, ktTraufe});
    ASSERT_TRUE(keine->GetVerlegeraster());
    xs = Xe(*keine->GetVerlegeraster()->Liste(TVerlegeraster::Spalten));
    EXPECT_NEAR(xs[0], 4 - 0.055, 1e-6); // the valley edge moved in by 0.055
    EXPECT_NEAR(xs[1], 4 - 0.055 - 0.25, 1e-6);
}

TEST_F(Verlegeraster, RowsFromTheEavesTheRidgeOrZero)
{
    auto f = Dach();
    TVerlegeraster* g = f->GetVerlegeraster();
    ASSERT_TRUE(g);
    const TCADBase& reihen = *g->Liste(TVerlegeraster::Reihen);
    auto ys = Ye(reihen);
    ASSERT_GE(ys.size(), 3u);
    EXPECT_NEAR(ys[0], 0.02, 1e-6);
    // The first row carries its distance from 0, unlike the first column, whose Abstand is 0. The
    // second carries the gap to the row before: 0.35 - 0.02 = 0.33.
    EXPECT_NEAR(static_cast<TVerlegerasterLinie*>(reihen.Child(0))->Abstand, 0.02, 1e-6);
    EXPECT_NEAR(ys[1], 0.35, 1e-6);
    EXPECT_NEAR(static_cast<TVerlegerasterLinie*>(reihen.Child(1))->Abstand, 0.33, 1e-6);
    EXPECT_NEAR(ys[2], 0.65, 1e-6);
    // Rows above the top of the flat copy were removed after the cells.
    EXPECT_LE(ys.back(), 2.96 + 1e-9);
    // From 0.35 eight steps of 0.3 lead to 2.75; a ninth would give 3.05, above the top at 2.96.
    // That makes ten row lines with nine whole rows between them.
    EXPECT_NEAR(ys.back(), 2.75, 1e-6);

    // A ridge alone steps down from the top to the first Y not above the bottom.
    auto first = Dach({ktOrtLinks, ktFirst, ktOrtRechts, ktKehle});
    ASSERT_TRUE(first->GetVerlegeraster());
    ys = Ye(*first->GetVerlegeraster()->Liste(TVerlegeraster::Reihen));
    const double y0 = 0.055, y1 = 2.96;
    // Repeats the stepping: 2.96 less nine times 0.3 is 0.26, still above 0.055, so a tenth step
    // is taken and the first row lies at -0.04.
    double start = y1;
    while (start > y0)
        start -= 0.3;
    EXPECT_NEAR(ys[0], start, 1e-6);
    EXPECT_LE(ys[0], y0);

    // Neither: from 0.
    auto keine = Dach({ktOrtLinks, ktKehle, ktOrtRechts, ktKehle});
    ASSERT_TRUE(keine->GetVerlegeraster());
    EXPECT_EQ(Ye(*keine->GetVerlegeraster()->Liste(TVerlegeraster::Reihen))[0], 0);
}

TEST_F(Verlegeraster, WholeAndCutTilesStayInsideTheFlatCopy)
{
    auto f = Dach();
    TVerlegeraster* g = f->GetVerlegeraster();
    ASSERT_TRUE(g);
    const TCADBase& ziegel = *g->Liste(TVerlegeraster::Ziegel);
    const TCADBase& schneid = *g->Liste(TVerlegeraster::Schneidziegel);
    const TCADBase& klein = *g->Liste(TVerlegeraster::Kleinschneidziegel);
    // Columns 4, 3.9, ..., 0.15, 0: 17 spans; rows 0.02, 0.35, ..., 2.65, 2.95 (above: cut) -> 9 whole rows.
    EXPECT_EQ(ziegel.Count(), 17 * 9);
    // The top row is cut at 2.96 in every column; the strip left of 0 gives nothing.
    EXPECT_EQ(schneid.Count() + klein.Count(), 17);
    // The areas of all three lists must add up to the flat copy, 4 x 2.94 = 11.76 m², so a gap or
    // a tile filed twice would show in the sum.
    double summe = 0;
    for (const TCADBase* liste : {&ziegel, &schneid, &klein})
        for (int i = 0; i < liste->Count(); ++i) {
            auto* t = static_cast<TFlaeche*>(liste->Child(i));
            EXPECT_EQ(t->Typ, ftDach);
            for (const RPunkt& e : Ecken(*t)) {
                // Left and top are the sides where grid lines run past the flat copy, the last
                // column being at -0.25, so tiles there depend on being clipped.
                EXPECT_GE(e.X, -1e-6);
                EXPECT_LE(e.Y, 2.96 + 1e-6);
            }
            summe += Inhalt(*t);
        }
    EXPECT_NEAR(summe, 4 * 2.94, 1e-4);
    EXPECT_EQ(static_cast<TFlaeche*>(ziegel.Child(0))->UnterTyp, itZiegel);
    for (int i = 0; i < schneid.Count(); ++i)
        EXPECT_EQ(static_cast<TFlaeche*>(schneid.Child(i))->UnterTyp, itSchneidziegel);
}

TEST_F(Verlegeraster, AChimneyCutOutGivesCutTilesAroundIt)
{
    auto f = Dach();
    // The opening has to be in place before the grid is first asked for, because that call cuts
    // the tiles.
    f->Fehlflaechen->Add(Rechteck(0.6, 0.6, 1.6, 1.1, ftOeffnung, itKamin).release());
    TVerlegeraster* g = f->GetVerlegeraster();
    ASSERT_TRUE(g);
    double summe = 0;
    for (int l : {TVerlegeraster::Ziegel, TVerlegeraster::Schneidziegel, TVerlegeraster::Kleinschneidziegel})
        for (int i = 0; i < g->Liste(l)->Count(); ++i)
            summe += Inhalt(*g->Liste(l)->Child(i));
    // The opening takes 0.6 x 0.6 = 0.36 m² out of the 11.76, leaving 11.4.
    EXPECT_NEAR(summe, 4 * 2.94 - 0.36, 1e-3);
}

TEST_F(Verlegeraster, FlatCopyKeepsItsOwnGridWithTheCutTilesSelected)
{
    auto f = Dach();
    TVerlegeraster* g = f->GetVerlegeraster();
    ASSERT_TRUE(g);
    // Asked before GetVerlegeraster, which could otherwise build the grid whose existence is being
    // tested.
    ASSERT_TRUE(f->FlachKopie->HasVerlegeraster());
    TVerlegeraster* k = f->FlachKopie->GetVerlegeraster();
    EXPECT_EQ(k->Flaeche, nullptr);
    ASSERT_EQ(k->Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(k->Liste(i)->Count(), g->Liste(i)->Count()) << i;
    EXPECT_FALSE(k->Liste(TVerlegeraster::Ziegel)->Child(0)->Selected);
    TCADBase* schnitt = k->Liste(TVerlegeraster::Schneidziegel)->Child(0);
    EXPECT_TRUE(schnitt->Selected);
    // The selection sits on the cut tile alone: its children stay unselected, and so does the
    // matching tile in the area's own grid.
    EXPECT_FALSE(schnitt->Child(0)->Selected);
    EXPECT_FALSE(g->Liste(TVerlegeraster::Schneidziegel)->Child(0)->Selected);
}

TEST_F(Verlegeraster, CutTilesAreSortedBySize)
{
    // A bare grid has no lists yet; five must be added before Liste(3) and Liste(4) can be used.
    TVerlegeraster g;
    for (int i = 0; i < 5; ++i)
        g.Add(new TCADBase());
    // 49 cm² and 50 cm² trapezoids (their quantity is not rounded to whole
    // hundredths of a m² as a rectangle's is), given in the wrong lists.
    g.Liste(3)->Add(Flaeche({{0, 0}, {0.01, 0.07}, {0.07, 0.07}, {0.08, 0}}).release());
    // Mean width times height: 0.07 x 0.07 = 0.0049 m² for the one above, 0.05 x 0.1 = 0.005 m²
    // for this one. Each starts in the list where the other belongs.
    g.Liste(4)->Add(Flaeche({{0, 0}, {0.01, 0.1}, {0.05, 0.1}, {0.06, 0}}).release());
    g.SortiereSchneidziegel();
    ASSERT_EQ(g.Liste(3)->Count(), 1);
    ASSERT_EQ(g.Liste(4)->Count(), 1);
    // Exactly 50 cm² still counts as an ordinary cut tile; a tile must be below the limit to be
    // filed as small.
    EXPECT_NEAR(static_cast<TFlaeche*>(g.Liste(3)->Child(0))->GetMenge(true), 0.005, 1e-9);
    EXPECT_EQ(static_cast<TFlaeche*>(g.Liste(3)->Child(0))->UnterTyp, itSchneidziegel);
    EXPECT_EQ(static_cast<TFlaeche*>(g.Liste(4)->Child(0))->UnterTyp, itKleinschneidziegel);
    // A larger limit moves both.
    UserSettings.poKleinZiegelVerschnitt = 60;
    g.SortiereSchneidziegel();
    EXPECT_EQ(g.Liste(3)->Count(), 0);
    EXPECT_EQ(g.Liste(4)->Count(), 2);
    // UserSettings is global, so the limit is put back for the tests that follow.
    UserSettings.poKleinZiegelVerschnitt = 50;
}

TEST_F(Verlegeraster, PickingAndCopies)
{
    auto f = Dach();
    TVerlegeraster* g = f->GetVerlegeraster();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->FindAt(5, QRect(0, 0, 200, 200), 0, 0, {}), nullptr);
    auto andere = Dach();
    auto kopie = g->KopieFuer(andere.get());
    EXPECT_EQ(kopie->Flaeche, andere.get());
    ASSERT_EQ(kopie->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(kopie->Liste(i)->Count(), g->Liste(i)->Count());
        if (g->Liste(i)->Count() > 0) {
            // Equal counts with different objects: the copy has children of its own and shares
            // none of the first ones with the source.
            EXPECT_NE(kopie->Liste(i)->Child(0), g->Liste(i)->Child(0));
        }
    }
    // Abstand belongs to TVerlegerasterLinie, so copying the lines as plain TLinie objects would
    // lose it.
    EXPECT_NEAR(static_cast<TVerlegerasterLinie*>(kopie->Liste(1)->Child(1))->Abstand, 0.33, 1e-6);
}

TEST_F(Verlegeraster, ParametersGivingNoSoundGridLogOnceAndBuildNothing)
{
    struct Fall {
        const char* was;
        int index;
        double wert;
    };
    const Fall faelle[] = {
        {"endless batten spacing", 6, 1e308},
        {"columns far too close", 8, 1e-7},
        {"rows far too close", 6, 1e-7},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        auto f = Dach();
        f->Name = QStringLiteral("Süd");
        f->VerlegeParameter[fall.index] = fall.wert;
        // Each case sets two neighbouring parameters to the same value.
        f->VerlegeParameter[fall.index + 1] = fall.wert;
        // The log keeps growing from case to case, so the warning is counted against the number
        // found before the call.
        const int vorher = int(tmp.logText().count(QStringLiteral("WARNUNG")));
        EXPECT_EQ(f->GetVerlegeraster(), nullptr);
        EXPECT_FALSE(f->HasVerlegeraster());
        const QString log = tmp.logText();
        EXPECT_EQ(int(log.count(QStringLiteral("WARNUNG"))), vorher + 1) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Fläche \"Süd\": kein Verlegeraster")));
        ASSERT_TRUE(f->FlachKopie); // the plain flat copy instead
    }
}
