// The live dormer check: the main-roof pitch, the trial placement on the
// clicked face and the placement by click, on a 45 degree gable roof.

#include "CadTestSupport.h"
#include "DachTestSupport.h"
#include "Wertzellen.h"
#include "building/Gauben.h"
#include "project/GaubenProbe.h"
#include "project/Projekt.h"

#include <cmath>

using namespace cadtest;

namespace {

// Width 1, pitch 22, the page defaults of the shed dormer.
const std::vector<double> SchleppWerte{1, 0.3, 0.3, 0.3, 22, 0.15, 0, 0, 0, 0, 1.5};

class GaubenProbe : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        GaubenLive() = TGaubenLiveZustand{};
        // A gable roof 10 x 8: the long sides at 45 degrees, the short ones upright.
        auto haus = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8),
                                               {{45, 3}, {90, 3}, {45, 3}, {90, 3}}, 0.5);
        haus->Name = QStringLiteral("Haus");
        haus->IntersectFlaechen(true, false);
        // As the insertion leaves it: the walls of the originals give the footprint.
        haus->SaveOriginalFlaechen();
        for (TFlaeche* f : dachtest::Dachflaechen(*haus))
            if (IsSameWinkel(f->Gamma, 0) && IsEqual(f->Alpha, 45))
                vorn = f;
        projekt.Add(haus.release());
        ASSERT_TRUE(vorn);
        gaube = std::make_unique<TSchleppGaube>();
        Zellen z(SchleppWerte);
        TStandardDachKalkRec r;
        gaube->KalkDach(r, z.refs, false);
        ASSERT_EQ(r.Status, 0);
    }
    void TearDown() override
    {
        GaubenLive() = TGaubenLiveZustand{};
        CadFixture::TearDown();
    }
    // The point of the front face above the plan point.
    static RPunkt aufVorn(double x, double y) { return {x, y, 3.5 + y}; }
    std::unique_ptr<TProjekt> klon() { return std::unique_ptr<TProjekt>(static_cast<TProjekt*>(projekt.Clone())); }
    // The front face of a project clone, by the index it has here.
    TFlaeche* vornIn(TProjekt& p) const
    {
        const int k = projekt.Child(0)->IndexOf(vorn);
        return static_cast<TFlaeche*>(p.Child(0)->Child(k));
    }
    // A click on the front face of a project clone at the plan point.
    TGaubenKlick klick(double x, double y)
    {
        auto k = klon();
        TFlaeche* f = vornIn(*k);
        return GaubeAufFlaecheKlicken(*gaube, std::move(k), f, aufVorn(x, y));
    }
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell{AktuellesProjekt, &projekt};
    TFlaeche* vorn = nullptr;
    std::unique_ptr<TSchleppGaube> gaube;
};

TEST_F(GaubenProbe, AClickWhereEveryEdgeMeetsTheFacePlacesTheDormerInTheCopyOnly)
{
    const int vorher = projekt.Count();
    TGaubenKlick e = klick(5, 1);
    EXPECT_EQ(AktuellesProjekt, &projekt);
    ASSERT_TRUE(e.Gesetzt);
    EXPECT_EQ(e.Fehlend, 0);
    EXPECT_GT(e.Kanten, 0);
    ASSERT_TRUE(e.Projekt && e.Gaube);
    EXPECT_EQ(e.Projekt->Count(), vorher + 1);
    EXPECT_GE(e.Projekt->IndexOf(e.Gaube), 0);
    EXPECT_EQ(projekt.Count(), vorher); // the real project as before
    // Position and turn are what the insertion later uses.
    EXPECT_NEAR(e.Position.X, 5, 1e-6);
    // The front stands at the eaves wall whatever row was clicked.
    EXPECT_TRUE(IsSameWinkel(e.Drehung, 0));
    const TGaubenLiveZustand& z = GaubenLive();
    EXPECT_TRUE(z.KlickGueltig);
    EXPECT_EQ(z.KlickHaus, 0);
    EXPECT_EQ(z.KlickFlaeche, projekt.Child(0)->IndexOf(vorn));
    EXPECT_NEAR(z.KlickNeigung, 45, 1e-6);
    EXPECT_TRUE(z.ProbeSchluessel.isEmpty());
}

TEST(GaubeAbgelehnt, TheWarningCountsTheMissingEdges)
{
    const QString text = GaubeAbgelehntText(1, 2);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Die Gaube wird nicht gesetzt: 1 von 2 Gaubenkanten"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("hinaus).\r\rGaubenneigung")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("setzen.\rDie Ansichten \"von links\"")));
}

TEST_F(GaubenProbe, PlaceOnlyGivesTheInsertionTheDormerTheClickFitted)
{
    // The back face: the dormer is turned by 180 degrees there.
    TFlaeche* hinten = nullptr;
    for (TFlaeche* f : dachtest::Dachflaechen(*projekt.Child(0)))
        if (IsSameWinkel(f->Gamma, 180) && IsEqual(f->Alpha, 45))
            hinten = f;
    ASSERT_TRUE(hinten);
    auto k = klon();
    TFlaeche* f = static_cast<TFlaeche*>(k->Child(0)->Child(projekt.Child(0)->IndexOf(hinten)));
    const TGaubenKlick e = GaubeAufFlaecheKlicken(*gaube, std::move(k), f, {5, 7, 3.5 + 1});
    ASSERT_TRUE(e.Gesetzt);
    EXPECT_TRUE(IsSameWinkel(e.Drehung, 180));
    EXPECT_EQ(projekt.Count(), 1);

    const TGaubenKlick einfuegen = GaubeAnGemerkteStelle(*gaube, projekt);
    ASSERT_TRUE(einfuegen.Gesetzt);
    EXPECT_EQ(projekt.Count(), 1) << "placed in a clone";
    EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*einfuegen.Gaube), dachtest::AlleEcken(*e.Gaube)))
        << "fitted as the click fitted it";
    EXPECT_TRUE(IsSameWinkel(static_cast<TFlaeche*>(einfuegen.Gaube->Child(0))->Gamma, 180));

    // Without a click there is no place to put it.
    GaubenLive().KlickGueltig = false;
    EXPECT_FALSE(GaubeAnGemerkteStelle(*gaube, projekt).Gesetzt);
}

// A dormer not free on its wall stands where it was clicked, whatever
// distance from the wall the page had: inserted as the click placed it and
// placed again (as opening the file places it), it stays there.
TEST_F(GaubenProbe, AClickedDormerHeldAtTheWallStaysWhereItWasClicked)
{
    for (const double links : {0.0, 3.0}) {
        SCOPED_TRACE(links);
        Zellen z(SchleppWerte);
        z.w[9] = links;
        TStandardDachKalkRec r;
        gaube->KalkDach(r, z.refs, false);
        ASSERT_FALSE(gaube->FreiBeweglich);
        const TGaubenKlick e = klick(6, 1);
        ASSERT_TRUE(e.Gesetzt);
        EXPECT_NEAR(e.Position.X, 6, 1e-6);
        auto* eingefuegt = static_cast<TGaube*>(e.Gaube->Clone());
        EXPECT_FALSE(eingefuegt->FreiBeweglich) << "as the page has it";
        projekt.Add(eingefuegt);
        projekt.Verschneiden();
        const auto dort = dachtest::AlleEcken(*eingefuegt->OriginalFlaechen);
        eingefuegt->PlatziereGaube(nullptr, true);
        EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*eingefuegt->OriginalFlaechen), dort));
        projekt.DeleteAndFree(projekt.IndexOf(eingefuegt));
        projekt.Verschneiden();
        // The cut built the faces anew.
        for (TFlaeche* f : dachtest::Dachflaechen(*projekt.Child(0)))
            if (IsSameWinkel(f->Gamma, 0) && IsEqual(f->Alpha, 45))
                vorn = f;
    }
}

struct VerfehltFall {
    const char* name;
    double x;     // clicked plan point (x, 1) on the front face
    double hoehe; // eaves height of the dormer above the roof
    int fehlend;
};

TEST_F(GaubenProbe, EdgesMissingTheFaceRefuseThePlacementAndLeaveTheProject)
{
    const VerfehltFall faelle[] = {
        {"one side beyond the verge", 9.6, 1.5, 1},
        {"both sides beyond the ridge", 5, 3.0, 2},
    };
    for (const VerfehltFall& f : faelle) {
        Zellen z(SchleppWerte);
        z.w[10] = f.hoehe;
        TStandardDachKalkRec r;
        gaube->KalkDach(r, z.refs, false);
        const TGaubenKlick e = klick(f.x, 1);
        EXPECT_FALSE(e.Gesetzt) << f.name;
        EXPECT_EQ(e.Fehlend, f.fehlend) << f.name;
        EXPECT_EQ(e.Kanten, 2) << f.name;
        EXPECT_FALSE(e.Projekt) << f.name;
        EXPECT_EQ(AktuellesProjekt, &projekt) << f.name;
        EXPECT_EQ(projekt.Count(), 1) << f.name;
        // The trial of the views counts the same.
        ASSERT_TRUE(GaubenProbeAktualisieren(*gaube)) << f.name;
        EXPECT_EQ(GaubenLive().ProbeFehlend, f.fehlend) << f.name;
    }
}

// A dormer whose cheek stands beyond the gable wall would stand on the
// overhang with nothing below it: refused as one over the ridge is, with
// the reason. A cheek on the wall's line stands on the house.
TEST_F(GaubenProbe, ACheekBeyondTheGableWallRefusesThePlacement)
{
    struct Fall {
        const char* name;
        double x; // the left cheek; the dormer is 1 m wide
        bool ausserhalb;
    };
    const Fall faelle[] = {
        {"left cheek 0.1 beyond the wall", -0.1, true},
        {"left cheek on the wall", 0, false},
        {"right cheek on the wall", 9, false},
        {"right cheek 0.1 beyond the wall", 9.1, true},
    };
    for (const Fall& f : faelle) {
        const TGaubenKlick e = klick(f.x, 1);
        EXPECT_EQ(e.Fehlend, 0) << f.name;
        EXPECT_EQ(e.Ausserhalb > 0, f.ausserhalb) << f.name << ": " << e.Ausserhalb;
        EXPECT_EQ(e.Gesetzt, !f.ausserhalb) << f.name;
        EXPECT_EQ(bool(e.Projekt), !f.ausserhalb) << f.name;
        EXPECT_EQ(projekt.Count(), 1) << f.name;
    }
    EXPECT_TRUE(GaubeAusserhalbText().startsWith(
        QString::fromUtf8("Die Gaube wird nicht gesetzt: sie reicht über die Giebelwand des Hauses hinaus")))
        << GaubeAusserhalbText().toStdString();
}

TEST_F(GaubenProbe, TheTrialOnTheClickedFaceMatchesTheClickAndLeavesTheProjectAlone)
{
    ASSERT_TRUE(klick(5, 1).Gesetzt);
    ASSERT_TRUE(GaubenProbeAktualisieren(*gaube));
    TGaubenLiveZustand& z = GaubenLive();
    EXPECT_EQ(z.ProbeFehlend, 0);
    EXPECT_FALSE(z.ProbeTreffer.empty());
    ASSERT_TRUE(z.ProbeFlaechen && z.ProbeDachflaeche);
    EXPECT_GT(z.ProbeFlaechen->Count(), 0);
    EXPECT_EQ(AktuellesProjekt, &projekt);
    EXPECT_EQ(projekt.Count(), 1);

    // The same input is not tried again.
    z.ProbeFlaechen.reset();
    ASSERT_TRUE(GaubenProbeAktualisieren(*gaube));
    EXPECT_FALSE(z.ProbeFlaechen);
}

TEST_F(GaubenProbe, TheKeyIgnoresTinyChangesAndTellsProjectsApart)
{
    ASSERT_TRUE(klick(5, 1).Gesetzt);
    const QString schluessel = GaubenProbeSchluessel(*gaube);
    EXPECT_TRUE(schluessel.startsWith(QStringLiteral("TSchleppGaube|")));
    gaube->WerteArray[0] += 0.0000004;
    EXPECT_EQ(GaubenProbeSchluessel(*gaube), schluessel);
    gaube->WerteArray[0] += 0.001;
    EXPECT_NE(GaubenProbeSchluessel(*gaube), schluessel);
    gaube->WerteArray[0] -= 0.0010004;

    // A project made after the first was freed may sit at its address.
    QString erster;
    {
        auto a = std::make_unique<TProjekt>();
        const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, a.get());
        erster = GaubenProbeSchluessel(*gaube);
    }
    auto b = std::make_unique<TProjekt>();
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, b.get());
    EXPECT_NE(GaubenProbeSchluessel(*gaube), erster);
}

TEST_F(GaubenProbe, WithoutAValidClickNoTrialRuns)
{
    EXPECT_FALSE(GaubenProbeAktualisieren(*gaube));
    TGaubenLiveZustand& z = GaubenLive();
    EXPECT_EQ(z.ProbeFehlend, -1);
    EXPECT_FALSE(z.ProbeSchluessel.isEmpty()); // kept, so the same input is not tried again
    z.KlickGueltig = true;
    z.KlickHaus = 0;
    z.KlickFlaeche = 0; // a wall
    z.ProbeSchluessel.clear();
    EXPECT_FALSE(GaubenProbeAktualisieren(*gaube));
    EXPECT_FALSE(z.ProbeFlaechen);
}

// The pitch of the main roof without a click: the first ordinary building's
// first roof face between 0.5 and 89.5 degrees.
class Hauptdachneigung : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        GaubenLive() = TGaubenLiveZustand{};
    }
    void TearDown() override
    {
        GaubenLive() = TGaubenLiveZustand{};
        CadFixture::TearDown();
    }
    // A building of one square roof face of the pitch.
    static TDach* hausMit(const QString& name, std::initializer_list<double> neigungen)
    {
        auto* dach = new TDach();
        dach->Name = name;
        for (double n : neigungen) {
            const double h = 4 * std::tan(n * M_PI / 180);
            const RPunkt ecken[] = {{0, 0, 3}, {4, 0, 3}, {4, 4, 3 + h}, {0, 4, 3 + h}};
            dach->Add(CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0.0).release());
        }
        return dach;
    }
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell{AktuellesProjekt, &projekt};
};

TEST_F(Hauptdachneigung, AFaceBelowHalfADegreeIsSkippedAndDormersDoNotCount)
{
    auto* vorGaube = new TSchleppGaube();
    projekt.Add(vorGaube);
    projekt.Add(hausMit(QStringLiteral("Garage"), {0.3}));
    QString quelle;
    EXPECT_EQ(GetHauptdachNeigung(quelle), 0);
    EXPECT_TRUE(quelle.isEmpty());

    projekt.Add(hausMit(QStringLiteral("Wohnhaus"), {0.3, 30}));
    EXPECT_NEAR(GetHauptdachNeigung(quelle), 30, 1e-6);
    EXPECT_EQ(quelle, QString::fromUtf8("angenommen: erste Dachfläche von Wohnhaus, genau erst nach Klick auf die "
                                        "Dachfläche"));

    GaubenLive().KlickNeigung = 45;
    EXPECT_NEAR(GetHauptdachNeigung(quelle), 45, 1e-6);
    EXPECT_EQ(quelle, QString::fromUtf8("angeklickte Dachfläche"));
}

} // namespace
