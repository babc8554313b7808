// The chimney: its walls from the head's size and taper, the meeting point
// of three planes, the placing over a roof by the ridge rule and the wanted
// height, the inside test, the stream, the copy and the WETO line.

#include "CadTestSupport.h"
#include "DachTestSupport.h"
#include "building/Kamin.h"
#include "foundation/PascalFormat.h"

#include <QTextStream>
#include <gmock/gmock.h>
#include <cmath>

using namespace cadtest;
using dachtest::AlleEcken;
using dachtest::Ecken;
using dachtest::GleicheEcken;

namespace {

MATCHER_P3(LiegtBei, x, y, z, "")
{
    return std::abs(arg.X - x) < 1e-6 && std::abs(arg.Y - y) < 1e-6 && std::abs(arg.Z - z) < 1e-6;
}

double minZ(const TCADBase& dach)
{
    double z = 1e30;
    for (TFlaeche* f : FlaechenIn(dach))
        for (const RPunkt& p : Ecken(*f))
            z = std::min(z, p.Z);
    return z;
}

class Kamin : public CadFixture {};

TEST_F(Kamin, WithoutTaperTheWallsAreVerticalOverTheHead)
{
    std::unique_ptr<TKamin> kamin = BaueKamin(50, 30, 1.5, 0, 40, false);
    ASSERT_TRUE(kamin);
    const std::vector<TFlaeche*> waende = FlaechenIn(*kamin);
    ASSERT_EQ(waende.size(), 4u);
    for (TFlaeche* w : waende) {
        EXPECT_EQ(w->Typ, ftWand);
        EXPECT_EQ(w->UnterTyp, itKamin);
        EXPECT_FALSE(w->GetOption0());
        const std::vector<RPunkt> e = Ecken(*w);
        ASSERT_EQ(e.size(), 4u);
        // Foot below head at both ends.
        EXPECT_NEAR(e[0].X, e[1].X, 1e-9);
        EXPECT_NEAR(e[0].Y, e[1].Y, 1e-9);
        EXPECT_NEAR(e[3].X, e[2].X, 1e-9);
        EXPECT_NEAR(e[3].Y, e[2].Y, 1e-9);
        EXPECT_NEAR(e[0].Z, 0, 1e-9);
        EXPECT_NEAR(e[1].Z, 6.1, 1e-9);
    }
    EXPECT_THAT(Ecken(*waende[0]),
                ::testing::ElementsAre(LiegtBei(0, 0, 0), LiegtBei(0, 0, 6.1), LiegtBei(0.5, 0, 6.1), LiegtBei(0.5, 0, 0)));
    EXPECT_EQ(kamin->Name, QStringLiteral("Kamin"));
    EXPECT_EQ(kamin->OriginalFlaechen->Count(), 4);
    EXPECT_FALSE(BaueKamin(0, 30, 1.5, 0, 40, false));
    EXPECT_FALSE(BaueKamin(50, 30, -1, 0, 40, false));
}

TEST_F(Kamin, ATaperedStackIsWiderAtTheFootOnEverySide)
{
    std::unique_ptr<TKamin> kamin = BaueKamin(40, 40, 1.5, 4, 40, false);
    ASSERT_TRUE(kamin);
    const std::vector<TFlaeche*> w = FlaechenIn(*kamin);
    ASSERT_EQ(w.size(), 4u);
    const double E = 6.1 * 4 / 100;
    EXPECT_NEAR(E, 0.244, 1e-12);
    // Front, right, back, left; foot, head, head, foot; the head corners shared round the stack.
    EXPECT_THAT(Ecken(*w[0]), ::testing::ElementsAre(LiegtBei(-E, -E, 0), LiegtBei(0, 0, 6.1), LiegtBei(0.4, 0, 6.1),
                                                     LiegtBei(0.4 + E, -E, 0)));
    EXPECT_THAT(Ecken(*w[1]), ::testing::ElementsAre(LiegtBei(0.4 + E, -E, 0), LiegtBei(0.4, 0, 6.1),
                                                     LiegtBei(0.4, 0.4, 6.1), LiegtBei(0.4 + E, 0.4 + E, 0)));
    EXPECT_THAT(Ecken(*w[2]), ::testing::ElementsAre(LiegtBei(0.4 + E, 0.4 + E, 0), LiegtBei(0.4, 0.4, 6.1),
                                                     LiegtBei(0, 0.4, 6.1), LiegtBei(-E, 0.4 + E, 0)));
    EXPECT_THAT(Ecken(*w[3]), ::testing::ElementsAre(LiegtBei(-E, 0.4 + E, 0), LiegtBei(0, 0.4, 6.1),
                                                     LiegtBei(0, 0, 6.1), LiegtBei(-E, -E, 0)));
    EXPECT_THAT(kamin->GetKopfmitte(), LiegtBei(0.2, 0.2, 6.1));
}

TEST_F(Kamin, ThreePlanesMeetInOnePointOrNotAtAll)
{
    auto ebene = [](const RPunkt& p, double alpha, double gamma) {
        auto f = std::make_unique<TFlaeche>(0.0);
        f->Init(ftDach, p, alpha, 0, gamma, 0, QString(), 0.2, itKamin);
        return f;
    };
    auto kopf = ebene({0, 0, 5}, 0, 0);
    auto vorn = ebene({0, 0, 0}, 90, 0);
    auto links = ebene({0, 2, 0}, 90, 90);
    auto hinten = ebene({2, 2, 0}, 90, 180);
    EXPECT_THAT(*SchnittpunktDreierEbenen(*kopf, *vorn, *links), LiegtBei(0, 0, 5));
    // Front and back run parallel: no corner.
    EXPECT_FALSE(SchnittpunktDreierEbenen(*kopf, *vorn, *hinten));

    // A head plane standing upright parallel to the front leaves those corners out.
    TKamin kamin;
    kamin.Add(ebene({0, 1, 0}, 90, 0).release());
    kamin.Add(ebene({0, 0, 0}, 90, 0).release());
    kamin.Add(ebene({2, 0, 0}, 90, -90).release());
    kamin.Add(ebene({2, 2, 0}, 90, 180).release());
    kamin.Add(ebene({0, 2, 0}, 90, 90).release());
    kamin.SetzeGrundpunkte();
    const std::vector<TFlaeche*> f = FlaechenIn(kamin);
    EXPECT_EQ(f[0]->Count(), 0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(f[size_t(i)]->Count(), 2) << i;
}

// The roof surface's height under a plan point, and at the ridge.
double Dachhoehe(double y)
{
    return 3 + y * std::tan(30 * M_PI / 180);
}
const double First = Dachhoehe(10);

// A project with one 30 degree roof area (0,0)-(20,0) at eaves height 3,
// rising 10 m deep to its ridge; the project is current while it lives.
class KaminAufDach : public Kamin {
protected:
    KaminAufDach()
    {
        auto* haus = new TDach();
        flaeche = new TFlaeche(0.0);
        flaeche->InitFromArray(std::vector<RPunkt>{{0, 0, 3}, {20, 0, 3}, {20, 10, First}, {0, 10, First}}, ftDach,
                               itNone);
        haus->Add(flaeche);
        projekt.Add(haus);
    }
    // A 40 x 40 cm chimney moved so that its head's centre lies over (x, y).
    static std::unique_ptr<TKamin> kaminBei(double x, double y, double ausstellung = 4, double hoehe = 1.5)
    {
        std::unique_ptr<TKamin> kamin = BaueKamin(40, 40, hoehe, ausstellung, 40, false);
        kamin->Verschieben(x - 0.2, y - 0.2, 0);
        return kamin;
    }

    TProjekt projekt;
    TFlaeche* flaeche = nullptr;

private:
    ScopedChange<TProjekt*> m_aktuell{AktuellesProjekt, &projekt};
};

TEST_F(KaminAufDach, FarBelowTheRidgeTheHeadEndsAtTheWantedHeightAndTheWallsReachTheGround)
{
    std::unique_ptr<TKamin> kamin = kaminBei(10, 2);
    kamin->PlaceOnDach();
    EXPECT_THAT(kamin->GetKopfmitte(), LiegtBei(10, 2, Dachhoehe(2) + 1.5));
    EXPECT_NEAR(minZ(*kamin), 0, 1e-9);
    for (TFlaeche* w : FlaechenIn(*kamin)) {
        const std::vector<RPunkt> e = Ecken(*w);
        ASSERT_EQ(e.size(), 4u);
        EXPECT_NEAR(e[0].Z, 0, 1e-9);
        EXPECT_NEAR(e[3].Z, 0, 1e-9);
        EXPECT_NEAR(w->fpv.Z, 0, 1e-9);
    }
    // The placed shape is the new original: placing again changes nothing.
    EXPECT_TRUE(GleicheEcken(AlleEcken(*kamin), AlleEcken(*kamin->OriginalFlaechen)));
    const auto vorher = AlleEcken(*kamin);
    kamin->PlaceOnDach();
    EXPECT_TRUE(GleicheEcken(AlleEcken(*kamin), vorher));
}

TEST_F(KaminAufDach, NearTheRidgeTheRidgeRuleKeepsTheHeadAndTheShapeBeforePlacing)
{
    // The ridge rule puts the head 0.4 above the ridge: 1.2 above the roof here.
    const double y = (First - 0.8 - 3) / std::tan(30 * M_PI / 180);
    std::unique_ptr<TKamin> kamin = kaminBei(10, y);
    kamin->PlaceOnDach();
    const RPunkt kopf = kamin->GetKopfmitte();
    EXPECT_NEAR(kopf.Z, First + 0.4, 1e-9);
    EXPECT_NEAR(kopf.Z - Dachhoehe(y), 1.2, 1e-9);
    // The walls keep their build height below the head.
    EXPECT_NEAR(minZ(*kamin), First + 0.4 - 6.1, 1e-9);
    EXPECT_NEAR(minZ(*kamin->OriginalFlaechen), First + 0.4 - 6.1, 1e-9);
}

TEST_F(KaminAufDach, BesideEveryRoofOnlyTheOriginalsAreRestored)
{
    std::unique_ptr<TKamin> kamin = kaminBei(30, 2);
    const auto original = AlleEcken(*kamin->OriginalFlaechen);
    // An unsaved change of the current walls goes.
    FlaechenIn(*kamin)[0]->Punkt(0)->SetPosition({30, 2, -5});
    kamin->PlaceOnDach();
    EXPECT_TRUE(GleicheEcken(AlleEcken(*kamin), original));
    EXPECT_TRUE(GleicheEcken(AlleEcken(*kamin->OriginalFlaechen), original));
}

TEST_F(KaminAufDach, AChimneyAlignedToTheEavesTakesTheRoofAreasDirection)
{
    flaeche->Clear();
    // The same roof turned to rise towards -X: its eaves run along Y.
    for (const RPunkt& p : std::vector<RPunkt>{{10, 0, 3}, {10, 20, 3}, {0, 20, First}, {0, 0, First}})
        flaeche->Add(new TPunkt(p, false));
    flaeche->CalcLage(false);
    std::unique_ptr<TKamin> kamin = BaueKamin(60, 30, 1.5, 0, 40, true);
    kamin->Verschieben(8 - 0.3, 10 - 0.15, 0);
    kamin->PlaceOnDach();
    auto* vorn = FlaechenIn(*kamin)[0];
    EXPECT_NEAR(NormalizeWinkel(vorn->Gamma), NormalizeWinkel(flaeche->Gamma), 1e-6);
    const RPunkt kopf = kamin->GetKopfmitte();
    EXPECT_NEAR(kopf.X, 8, 1e-6);
    EXPECT_NEAR(kopf.Y, 10, 1e-6);
    EXPECT_NEAR(kopf.Z, 3 + 2 * std::tan(30 * M_PI / 180) + 1.5, 1e-6);
}

TEST_F(KaminAufDach, AWantedHeightBelowTheRoofsRiseTakesTheRise)
{
    // A 30 degree roof rises 0.577 m a metre; a wanted height of 0.3 gives way to it.
    std::unique_ptr<TKamin> kamin = kaminBei(10, 2, 0, 0.3);
    kamin->PlaceOnDach();
    EXPECT_NEAR(kamin->GetKopfmitte().Z, Dachhoehe(2) + std::tan(30 * M_PI / 180), 1e-9);
}

// --- queries, copies, stream ---------------------------------------------------------------

TEST_F(Kamin, APointIsInsideOnlyWithinTheStack)
{
    std::unique_ptr<TKamin> kamin = BaueKamin(40, 40, 1.5, 4, 40, false);
    EXPECT_TRUE(kamin->ContainsPunkt({0.2, 0.2, 3}));
    EXPECT_TRUE(kamin->ContainsPunkt({-0.2, 0.2, 0.5}));
    EXPECT_FALSE(kamin->ContainsPunkt({-0.2, 0.2, 5.5}));
    EXPECT_FALSE(kamin->ContainsPunkt({0.2, -1, 3}));
    EXPECT_FALSE(kamin->ContainsPunkt({1, 0.2, 3}));
    // On a wall is not inside.
    EXPECT_FALSE(kamin->ContainsPunkt({0.2, 0, 6.1}));
}

TEST_F(Kamin, TheRoomListIsAlwaysTheSameEmptyOne)
{
    std::unique_ptr<TKamin> kamin = BaueKamin(40, 40, 1.5, 4, 40, false);
    TRaumliste* liste = kamin->GetRaumliste();
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->Count(), 0);
    EXPECT_EQ(kamin->GetRaumliste(), liste);
    EXPECT_EQ(liste->Count(), 0);
}

TEST_F(Kamin, StreamAndCloneKeepTheHeightsAndTheFlag)
{
    std::unique_ptr<TKamin> kamin = BaueKamin(40, 40, 1.25, 4, 55, true);
    QBuffer buffer;
    buffer.setData(Written([&](TQivWriteReader& w) { w.WriteObject(kamin.get()); }));
    buffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&buffer, false);
    std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
    auto* gelesen = dynamic_cast<TKamin*>(objekt.get());
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(buffer.pos(), buffer.size());
    std::unique_ptr<TCADBase> klon(kamin->Clone());
    auto* kopie = dynamic_cast<TKamin*>(klon.get());
    ASSERT_TRUE(kopie);
    for (TKamin* k : {gelesen, kopie}) {
        EXPECT_EQ(k->Kaminhoehe, 1.25);
        EXPECT_EQ(k->MindesthoeheUeberFirst, 55);
        EXPECT_TRUE(k->AnTraufeAusrichten);
        EXPECT_TRUE(GleicheEcken(AlleEcken(*k), AlleEcken(*kamin)));
    }
}

TEST_F(Kamin, TheWetoLineGivesTheFourHeadCorners)
{
    std::unique_ptr<TKamin> kamin = BaueKamin(40, 50, 1.5, 4, 40, false);
    kamin->Verschieben(1, 2, 0.5);
    QString text;
    {
        DecimalSeparatorGuard punkt(QLatin1Char('.'));
        QTextStream datei(&text);
        kamin->WriteWetoXML(datei);
    }
    EXPECT_EQ(text, QStringLiteral("<chimney x1=\"1\" y1=\"2\" z1=\"6.6\" x2=\"1.4\" y2=\"2\" z2=\"6.6\" x3=\"1.4\" "
                                   "y3=\"2.5\" z3=\"6.6\" x4=\"1\" y4=\"2.5\" z4=\"6.6\" />\n"));
}

} // namespace
