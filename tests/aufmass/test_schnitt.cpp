// Splitting areas along intersection edges: what does not split, one
// crossing edge, a V, a ring that becomes a cut-out, a dangling edge, and
// cut-outs copied into the piece that holds them.
#include "AufmassTestSupport.h"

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
