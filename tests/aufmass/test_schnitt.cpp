// Splitting areas along intersection edges: what does not split, one
// crossing edge, a V, a ring that becomes a cut-out, a dangling edge, and
// cut-outs copied into the piece that holds them.
#include "AufmassTestSupport.h"

#include <algorithm>
#include <random>

using namespace cadtest;
using namespace aufmasstest;

namespace {

class Schnitt : public CadFixture {
protected:
    // The 4 x 2 rectangle, listed from a corner that is not the lowest.
    std::unique_ptr<TFlaeche> flaeche = Flaeche({{4, 2}, {4, 0}, {0, 0}, {0, 2}});
    TCADBase kanten;

    TFlaeche* Stueck(const TCADBase& liste, int i) { return static_cast<TFlaeche*>(liste.Child(i)); }
};

TEST_F(Schnitt, NothingToSplitGivesOneCloneFromTheLowestCorner)
{
    auto fremd = Rechteck(1, 1, 10, 10);
    TCADBase fremde;
    fremde.Add(Kante(fremd.get(), {0, 1, 0}, {4, 1, 0}));
    TCADBase leer;
    for (TCADBase* liste : {static_cast<TCADBase*>(nullptr), &leer, &fremde}) {
        auto teile = flaeche->SchneideMit(liste);
        ASSERT_EQ(teile->Count(), 1);
        EXPECT_TRUE(Stueck(*teile, 0)->GleichePunkte(*flaeche));
        EXPECT_TRUE(IsSamePunkt(Ecken(*flaeche)[0], {0, 0, 0}));
        EXPECT_TRUE(IsSamePunkt(Ecken(*Stueck(*teile, 0))[0], {0, 0, 0}));
    }
}

TEST_F(Schnitt, EdgesOnASideOrOutsideDoNotSplit)
{
    struct Fall {
        const char* was;
        RPunkt a, b;
    };
    const Fall faelle[] = {
        {"on the lower side", {1, 0, 0}, {3, 0, 0}},
        {"the whole left side", {0, 2, 0}, {0, 0, 0}},
        {"midpoint outside", {3, 1, 0}, {7, 1, 0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TCADBase liste;
        liste.Add(Kante(flaeche.get(), f.a, f.b));
        auto teile = flaeche->SchneideMit(&liste);
        ASSERT_EQ(teile->Count(), 1);
        EXPECT_NEAR(Inhalt(*Stueck(*teile, 0)), 8, 1e-9);
    }
}

TEST_F(Schnitt, OneCrossingEdgeGivesTwoPiecesTheLowestCornerFirst)
{
    kanten.Add(Kante(flaeche.get(), {1, 0, 0}, {3, 2, 0}));
    auto teile = flaeche->SchneideMit(&kanten);
    ASSERT_EQ(teile->Count(), 2);
    EXPECT_NEAR(Inhalt(*Stueck(*teile, 0)) + Inhalt(*Stueck(*teile, 1)), 8, 1e-9);
    EXPECT_TRUE(Stueck(*teile, 0)->IstEckpunkt({0, 0, 0}));
    EXPECT_FALSE(Stueck(*teile, 1)->IstEckpunkt({0, 0, 0}));
    EXPECT_NEAR(Inhalt(*Stueck(*teile, 0)), 4, 1e-9);
    // The input list is not changed.
    EXPECT_TRUE(static_cast<TSchnittkante*>(kanten.Child(0))->Anfang->IsAt({1, 0, 0}));
}

TEST_F(Schnitt, AVGivesTheTriangleThenTheRest)
{
    kanten.Add(Kante(flaeche.get(), {1, 0, 0}, {2, 1, 0}));
    kanten.Add(Kante(flaeche.get(), {2, 1, 0}, {3, 0, 0}));
    auto teile = flaeche->SchneideMit(&kanten);
    ASSERT_EQ(teile->Count(), 2);
    EXPECT_EQ(Stueck(*teile, 0)->Count(), 3);
    EXPECT_NEAR(Inhalt(*Stueck(*teile, 0)), 1, 1e-9);
    EXPECT_NEAR(Inhalt(*Stueck(*teile, 1)), 7, 1e-9);
    EXPECT_TRUE(Stueck(*teile, 1)->IstEckpunkt({2, 1, 0}));
}

TEST_F(Schnitt, AClosedRingBecomesACutOut)
{
    flaeche->Name = QStringLiteral("Dach");
    const RPunkt r[] = {{1, 0.5, 0}, {1, 1.5, 0}, {2, 1.5, 0}, {2, 0.5, 0}};
    for (int i = 0; i < 4; ++i)
        kanten.Add(Kante(flaeche.get(), r[i], r[(i + 1) % 4]));
    auto teile = flaeche->SchneideMit(&kanten);
    ASSERT_EQ(teile->Count(), 1);
    ASSERT_EQ(flaeche->Fehlflaechen->Count(), 1);
    auto* fehl = static_cast<TFlaeche*>(flaeche->Fehlflaechen->Child(0));
    EXPECT_EQ(fehl->UnterTyp, itFehl);
    EXPECT_EQ(fehl->Name, QStringLiteral("Fehlfläche Dach"));
    EXPECT_EQ(fehl->Count(), 4);
    TFlaeche* stueck = Stueck(*teile, 0);
    EXPECT_TRUE(stueck->GleichePunkte(*flaeche));
    ASSERT_EQ(stueck->Fehlflaechen->Count(), 1);
    EXPECT_EQ(static_cast<TFlaeche*>(stueck->Fehlflaechen->Child(0))->Name, fehl->Name);
}

TEST_F(Schnitt, ADanglingEdgeIsDropped)
{
    // Free at height 1: the area lies at height 1.
    auto hoch = CreateFromArray<TFlaeche>(std::vector<RPunkt>{{0, 0, 1}, {0, 2, 1}, {4, 2, 1}, {4, 0, 1}}, ftDach,
                                          itNone, 0);
    TCADBase liste;
    liste.Add(Kante(hoch.get(), {1, 0, 1}, {2, 1, 1}));
    auto teile = hoch->SchneideMit(&liste);
    ASSERT_EQ(teile->Count(), 1);
    EXPECT_NEAR(Inhalt(*Stueck(*teile, 0)), 8, 1e-9);
}

TEST_F(Schnitt, ACutOutGoesIntoItsOwnPieceOnly)
{
    flaeche->Fehlflaechen->Add(Rechteck(0.5, 0.5, 3.2, 0.5, ftDach, itFehl).release());
    kanten.Add(Kante(flaeche.get(), {2, 0, 0}, {2, 2, 0}));
    auto teile = flaeche->SchneideMit(&kanten);
    ASSERT_EQ(teile->Count(), 2);
    int mit = -1;
    for (int i = 0; i < 2; ++i)
        if (Stueck(*teile, i)->Fehlflaechen->Count() == 1)
            mit = mit == -1 ? i : 99;
        else
            EXPECT_EQ(Stueck(*teile, i)->Fehlflaechen->Count(), 0);
    ASSERT_GE(mit, 0);
    ASSERT_LT(mit, 2);
    EXPECT_TRUE(Stueck(*teile, mit)->IstEckpunkt({4, 0, 0}));
}

TEST_F(Schnitt, FourEdgesMeetingInsideGiveFourPieces)
{
    for (RPunkt ende : {RPunkt{2, 0, 0}, RPunkt{2, 2, 0}, RPunkt{0, 1, 0}, RPunkt{4, 1, 0}})
        kanten.Add(Kante(flaeche.get(), {2, 1, 0}, ende));
    auto teile = flaeche->SchneideMit(&kanten);
    double summe = 0;
    for (int i = 0; i < teile->Count(); ++i)
        summe += Inhalt(*Stueck(*teile, i));
    EXPECT_EQ(teile->Count(), 4);
    EXPECT_NEAR(summe, 8, 1e-9);
}

} // namespace

namespace {

double Summe(const TCADBase& teile)
{
    double s = 0;
    for (int i = 0; i < teile.Count(); ++i)
        s += Inhalt(*teile.Child(i));
    return s;
}

TEST_F(Schnitt, BentLinesAcrossGiveTwoPiecesTheLowestFirst)
{
    struct Fall {
        const char* was;
        std::vector<RPunkt> linie;
        double unten;
    };
    const Fall faelle[] = {
        {"two edges (cut off in one go)", {{0, 1, 0}, {2, 1.5, 0}, {4, 1, 0}}, 5},
        {"three edges (a crossing chain)", {{0, 1, 0}, {1, 1.5, 0}, {3, 1.5, 0}, {4, 1, 0}}, 5.5},
        {"a pocket from the lower side", {{1, 0, 0}, {1, 1, 0}, {3, 1, 0}, {3, 0, 0}}, 6},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto a = Flaeche({{0, 0}, {0, 2}, {4, 2}, {4, 0}});
        TCADBase liste;
        for (size_t i = 0; i + 1 < f.linie.size(); ++i)
            liste.Add(Kante(a.get(), f.linie[i], f.linie[i + 1]));
        auto teile = a->SchneideMit(&liste);
        ASSERT_EQ(teile->Count(), 2);
        EXPECT_NEAR(Summe(*teile), 8, 1e-9);
        for (int i = 0; i < 2; ++i)
            EXPECT_GE(Stueck(*teile, i)->Count(), 3);
        const bool ersteUnten = Stueck(*teile, 0)->IstEckpunkt({0, 0, 0}) || Stueck(*teile, 0)->IstEckpunkt({1, 0, 0});
        const double inhaltUnten = Inhalt(*Stueck(*teile, ersteUnten ? 0 : 1));
        EXPECT_TRUE(std::abs(inhaltUnten - f.unten) < 1e-9 || std::abs(inhaltUnten - (8 - f.unten)) < 1e-9)
            << inhaltUnten;
    }
}

} // namespace

namespace {

TEST_F(Schnitt, AnEdgeEndingInsideAtHeightZeroLeavesTheWholeArea)
{
    // Never free at height 0: the edge stays and cuts the whole outline off
    // as one piece; the rest of one corner is dropped with a log line.
    flaeche->Name = QStringLiteral("Boden");
    kanten.Add(Kante(flaeche.get(), {1, 0, 0}, {2, 1, 0}));
    auto teile = flaeche->SchneideMit(&kanten);
    ASSERT_EQ(teile->Count(), 1);
    EXPECT_NEAR(Inhalt(*Stueck(*teile, 0)), 8, 1e-9);
    EXPECT_GE(Stueck(*teile, 0)->Count(), 4);
    const QString log = tmp.logText();
    EXPECT_TRUE(log.contains(QStringLiteral("Boden"))) << log.toStdString();
}

} // namespace

// Edges that leave the outline and come back to it, one inside the pocket
// of another, or edges ending on another's middle: every mesh they enclose
// is a piece, and the pieces make up the area (a pyramid's face under a
// neighbour's overhang, its walls under the face, its roof above it).
TEST_F(Schnitt, EveryMeshOfTheEdgesIsAPieceAndThePiecesMakeUpTheArea)
{
    struct Fall {
        const char* was;
        std::vector<std::pair<RPunkt, RPunkt>> kanten;
        std::vector<double> stuecke; // the pieces' areas, largest first
    };
    const Fall faelle[] = {
        {"a pocket inside a pocket on one side",
         {{{10, 1, 0}, {9, 1.5, 0}}, {{9, 1.5, 0}, {9, 8.5, 0}}, {{9, 8.5, 0}, {10, 9, 0}},
          {{10, 2, 0}, {9.5, 2, 0}}, {{9.5, 2, 0}, {9.5, 8, 0}}, {{9.5, 8, 0}, {10, 8, 0}}},
         {92.5, 4.5, 3}},
        {"edges from the side ending on the middle of another",
         {{{10, 1, 0}, {9, 2, 0}}, {{9, 2, 0}, {9, 8, 0}}, {{9, 8, 0}, {10, 9, 0}},
          {{10, 3, 0}, {9, 3, 0}}, {{10, 7, 0}, {9, 7, 0}}},
         {93, 4, 1.5, 1.5}},
        {"a pocket from a corner, edges ending on its middle",
         {{{10, 0, 0}, {9, 1, 0}}, {{9, 1, 0}, {9, 8, 0}}, {{9, 8, 0}, {10, 9, 0}},
          {{10, 2, 0}, {9, 2, 0}}, {{10, 7, 0}, {9, 7, 0}}},
         {92, 5, 1.5, 1.5}},
        // The triangle meets no outline: it cuts nothing, and the edges tying
        // its corners to its middle keep the ring pass from taking it as a
        // cut-out.
        {"a pocket inside a pocket and a free triangle tied to its middle",
         {{{10, 1, 0}, {9, 1.5, 0}}, {{9, 1.5, 0}, {9, 8.5, 0}}, {{9, 8.5, 0}, {10, 9, 0}},
          {{10, 2, 0}, {9.5, 2, 0}}, {{9.5, 2, 0}, {9.5, 8, 0}}, {{9.5, 8, 0}, {10, 8, 0}},
          {{3, 3, 0}, {6, 3, 0}}, {{6, 3, 0}, {4.5, 6, 0}}, {{4.5, 6, 0}, {3, 3, 0}},
          {{3, 3, 0}, {4.5, 4, 0}}, {{6, 3, 0}, {4.5, 4, 0}}, {{4.5, 6, 0}, {4.5, 4, 0}}},
         {92.5, 4.5, 3}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        auto quadrat = Rechteck(10, 10);
        TCADBase liste;
        for (const auto& [a, b] : fall.kanten)
            liste.Add(Kante(quadrat.get(), a, b));
        std::unique_ptr<TCADBase> teile;
        ASSERT_NO_THROW(teile = quadrat->SchneideMit(&liste));
        std::vector<double> inhalte;
        for (int i = 0; i < teile->Count(); ++i)
            inhalte.push_back(Inhalt(*Stueck(*teile, i)));
        std::sort(inhalte.rbegin(), inhalte.rend());
        ASSERT_EQ(inhalte.size(), fall.stuecke.size());
        for (size_t i = 0; i < inhalte.size(); ++i)
            EXPECT_NEAR(inhalte[i], fall.stuecke[i], 1e-9) << i;
    }
}

// An outline that crosses itself encloses no mesh to cut: the message says
// so in words. Lobes of equal size leave no area at all; unequal ones leave
// a signed area (35,71 - 5,71 = 30) that both lobes' meshes together exceed.
TEST_F(Schnitt, AnOutlineThatCrossesItselfIsRefusedInWords)
{
    struct Fall {
        const char* was;
        std::initializer_list<std::pair<double, double>> umriss;
        std::vector<std::pair<RPunkt, RPunkt>> kanten;
    };
    const Fall faelle[] = {
        {"lobes of equal size", {{0, 0}, {10, 10}, {10, 0}, {0, 10}},
         {{{2, 0, 0}, {2, 10, 0}}, {{0, 3, 0}, {10, 3, 0}}}},
        {"lobes of 35,71 and 5,71 m2", {{0, 0}, {10, 0}, {0, 10}, {4, 10}},
         {{{2, 0, 0}, {2, 10, 0}}, {{0, 3, 0}, {10, 3, 0}}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        std::unique_ptr<TFlaeche> schleife(MakeFlaeche(fall.umriss));
        TCADBase liste;
        for (const auto& [a, b] : fall.kanten)
            liste.Add(Kante(schleife.get(), a, b));
        try {
            auto teile = schleife->SchneideMit(&liste);
            double summe = 0;
            for (int i = 0; i < teile->Count(); ++i)
                summe += Inhalt(*Stueck(*teile, i));
            ADD_FAILURE() << teile->Count() << " pieces of " << summe << " m2";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Die Schnittlinien teilen die Fläche nicht in geschlossene Teilflächen."));
        }
    }
}

// A vertical area that is no wall (a piece of a wall's outline take-off):
// its pieces run the same way wherever the drawing stands, or the take-off
// of the wall follows the view.
TEST_F(Schnitt, ThePiecesOfAVerticalAreaRunTheSameWayWhereverTheDrawingStands)
{
    std::vector<std::vector<RPunkt>> erste;
    // The middle of the drawing west and east of the area's plane x = 5.
    for (const auto& [von, bis] : {std::pair<RPunkt, RPunkt>{{-6, -6, 0}, {10, 9, 7}}, {{-3, -6, 0}, {35, 12, 7}}}) {
        ScopedChange<RPunkt> sichtMin(SichtMin, von);
        ScopedChange<RPunkt> sichtMax(SichtMax, bis);
        auto senkrecht = CreateFromArray<TFlaeche>(std::vector<RPunkt>{{5, 0, 0}, {5, 0, 3}, {5, 4, 4.5}, {5, 4, 0}},
                                                   ftUnbekannt, itNone, 0);
        TCADBase liste;
        liste.Add(Kante(senkrecht.get(), {5, 1, 0}, {5, 1, 3.375}));
        auto teile = senkrecht->SchneideMit(&liste);
        std::vector<std::vector<RPunkt>> ecken;
        for (int i = 0; i < teile->Count(); ++i)
            ecken.push_back(Ecken(*Stueck(*teile, i)));
        ASSERT_EQ(ecken.size(), 2u);
        if (erste.empty()) {
            erste = ecken;
            continue;
        }
        for (size_t i = 0; i < ecken.size(); ++i) {
            ASSERT_EQ(ecken[i].size(), erste[i].size()) << i;
            for (size_t k = 0; k < ecken[i].size(); ++k)
                EXPECT_TRUE(IsSamePunkt(ecken[i][k], erste[i][k])) << i << " corner " << k;
        }
    }
}

// Chains of edges from the outline into the square and out again, crossing
// one another, ending on one another or inside: the pieces are simple and
// make up the square (with crossing chains some pieces once overlapped).
TEST_F(Schnitt, RandomChainsCutASquareIntoSimplePiecesThatMakeItUp)
{
    std::mt19937 zufall(7);
    const auto zahl = [&](int n) { return double(zufall() % unsigned(n + 1)); };
    const auto amRand = [&]() -> RPunkt {
        switch (zufall() % 4) {
        case 0: return {0, zahl(10), 0};
        case 1: return {10, zahl(10), 0};
        case 2: return {zahl(10), 0, 0};
        default: return {zahl(10), 10, 0};
        }
    };
    for (int fall = 0; fall < 3000; ++fall) {
        auto quadrat = Rechteck(10, 10);
        TCADBase liste;
        for (int kette = 1 + int(zufall() % 5); kette > 0; --kette) {
            std::vector<RPunkt> p{amRand()};
            for (int i = int(zufall() % 3); i > 0; --i)
                p.push_back({zahl(10), zahl(10), 0});
            p.push_back(zufall() % 3 ? amRand() : RPunkt{zahl(10), zahl(10), 0});
            for (size_t i = 0; i + 1 < p.size(); ++i)
                if (!IsSamePunkt(p[i], p[i + 1]))
                    liste.Add(Kante(quadrat.get(), p[i], p[i + 1]));
        }
        std::unique_ptr<TCADBase> teile;
        ASSERT_NO_THROW(teile = quadrat->SchneideMit(&liste)) << "case " << fall;
        double summe = 0;
        for (int i = 0; i < teile->Count(); ++i) {
            summe += Inhalt(*Stueck(*teile, i));
            std::unique_ptr<TFlaeche> stueck(static_cast<TFlaeche*>(Stueck(*teile, i)->Clone()));
            EXPECT_TRUE(stueck->IstEinfachesPolygon()) << "case " << fall << ", piece " << i;
        }
        ASSERT_NEAR(summe, 100, 1e-6) << "case " << fall;
    }
}
