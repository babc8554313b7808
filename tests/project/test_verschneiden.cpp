// The intersection of a project's buildings: rebuilding from the original
// areas, pairs apart and overlapping, shared walls, buildings held back for
// their room windows, window openings, the merge mode with joined names,
// lost wall windows, positions, a failing service, and the box preselection
// of the edge typing against the full run.
#include "ProjektTestSupport.h"

#include "../building/DachTestSupport.h"
#include "../building/Wertzellen.h"
#include "building/Dachfenster.h"
#include "building/GaubenDirekt.h"
#include "building/Gauben.h"
#include "building/Raumliste.h"
#include "building/StandardDach.h"
#include "datapool/vubTypes.h"
#include "cad/Dachpunkt.h"
#include "cad/Kante.h"
#include "foundation/Logfile.h"
#include "foundation/globals.h"
#include "project/Bemassungsseiten.h"
#include "project/Projekt.h"
#include "project/ProjektVerschneiden.h"

#include <cmath>
#include <numbers>

using namespace cadtest;
using dachtest::AlleEcken;
using dachtest::GleicheEcken;

namespace {

// A gable-roofed box of 10 x 8 (or l x b), eaves 3 m, 30 degrees, 0.5 m
// overhang all round, moved to (x, y), with its originals saved.
TDach* Kiste(TProjekt& projekt, const QString& name, double x, double y, double l = 10, double b = 8)
{
    auto dach = std::make_unique<TSattelDach>();
    Zellen z({l, b, 0.5, 0.5, 0.5, 0.5, 3, 3, 30, 30});
    TStandardDachKalkRec e;
    dach->KalkDach(e, z.refs);
    EXPECT_EQ(e.Status, 0) << e.Meldung.toStdString();
    dach->Verschieben(x, y, 0);
    dach->Name = name;
    dach->SaveOriginalFlaechen();
    projekt.Add(dach.get());
    return dach.release();
}

// A lower gable-roofed garage 4 x 8 against the right gable of a box at
// (0, 0): eaves 2.5 m, 20 degrees, no verge overhang on the house's side.
TDach* Garage(TProjekt& projekt)
{
    auto garage = std::make_unique<TSattelDach>();
    Zellen z({4, 8, 0, 0.5, 0.5, 0.5, 2.5, 2.5, 20, 20});
    TStandardDachKalkRec e;
    garage->KalkDach(e, z.refs);
    EXPECT_EQ(e.Status, 0) << e.Meldung.toStdString();
    garage->Verschieben(10, 0, 0);
    garage->SaveOriginalFlaechen();
    projekt.Add(garage.get());
    return garage.release();
}

TFlaeche* namens(const TCADBase& dach, const char* name)
{
    for (TFlaeche* f : FlaechenIn(dach))
        if (f->Name == QString::fromUtf8(name))
            return f;
    return nullptr;
}

// The height of the front roof area of a box at (0, 0) over the plan position.
double vorneZ(double y)
{
    return 3 + (y + 0.5) * std::tan(30 * std::numbers::pi / 180);
}

// A window of 1 x 1 m lying on the front roof area of a box at (x0, 0).
TDachFenster* FensterAufVorderseite(double x0 = 0, const QString& name = QStringLiteral("DF 1"))
{
    auto* w = new TDachFenster();
    const std::vector<RPunkt> ecken{{x0 + 2, 1, vorneZ(1)}, {x0 + 3, 1, vorneZ(1)}, {x0 + 3, 2, vorneZ(2)},
                                    {x0 + 2, 2, vorneZ(2)}};
    auto flaeche = CreateFromArray<TFlaeche>(ecken, ftFenster, itNone, 0);
    flaeche->Name = name;
    w->Add(flaeche.release());
    w->SaveOriginalFlaechen();
    return w;
}

// The box plans the window for an attic room: a room with a clone of its
// front roof area that holds the window.
void PlaneRaumfenster(TDach& dach, TDachFenster* fenster)
{
    auto* raum = new TRaum();
    auto* dachflaeche = static_cast<TFlaeche*>(namens(dach, "Satteldach Dachfläche vorne")->Clone());
    raum->Add(dachflaeche);
    dach.Raumliste->Add(raum);
    dachflaeche->GetFensterKombinationen()->Add(fenster);
}

std::vector<QString> Namen(const TProjekt& projekt)
{
    std::vector<QString> namen;
    for (int i = 0; i < projekt.Count(); ++i)
        if (auto* d = dynamic_cast<TDach*>(projekt.Child(i)))
            namen.push_back(d->Name);
    return namen;
}

QStringList Zeilen(const QString& log, const char* text)
{
    QStringList r;
    for (const QString& zeile : log.split(QStringLiteral("\r\n")))
        if (zeile.contains(QString::fromUtf8(text)))
            r << zeile;
    return r;
}

// A building whose footprint is asked for and cannot be given.
class Werfer : public TDach {
public:
    TFlaeche* GetGrundriss() override { throw Exception(QStringLiteral("Grundriss nicht berechenbar")); }
};

// An eyebrow dormer of a kind of its own: still a curved dormer.
class EigeneSchweifgaube : public TSchweifgaube {
    QIV_CLASS(EigeneSchweifgaube, TSchweifgaube)
};
QIV_DEFINE_CLASS(EigeneSchweifgaube);

class Verschneiden : public projekttest::AktuellesProjektFixture {
protected:
    void SetUp() override
    {
        AktuellesProjektFixture::SetUp();
        UserSettings.poSchneideGleicheEbene = true;
    }
};

} // namespace

TEST_F(Verschneiden, JoinedNamesKeepEachPartOnceInOrder)
{
    struct Fall {
        const char *a, *b, *erwartet;
    } faelle[] = {
        {"A - B", "B - C", "A - B - C"},
        {"Haus", "Garage", "Haus - Garage"},
        {"  Haus  - Anbau", "Haus", "Haus - Anbau"},
        {"", "Garage", "Garage"},
        {"A - B - A", "B", "A - B"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(VerbundenerGebaeudename(QString::fromUtf8(f.a), QString::fromUtf8(f.b)), QString::fromUtf8(f.erwartet))
            << f.a << " + " << f.b;
}

TEST_F(Verschneiden, OneBuildingIsRebuiltWithItsWallWindowAndWindowOpening)
{
    TDach* haus = Kiste(*projekt, QStringLiteral("Haus"), 0, 0);
    const auto original = AlleEcken(*haus->OriginalFlaechen);
    TFlaeche* wand = namens(*haus, "Satteldach Wand vorne");
    ASSERT_TRUE(wand);
    QString meldung;
    ASSERT_TRUE(wand->FensterEinsetzenMitMassen(2, 1, 1, 1.2, false, meldung, false)) << meldung.toStdString();
    TDachFenster* fenster = FensterAufVorderseite();
    projekt->Add(fenster);

    projekt->Verschneiden();

    ASSERT_EQ(projekt->Count(), 2);
    EXPECT_EQ(projekt->Child(0), haus);
    EXPECT_EQ(projekt->Child(1), fenster);
    EXPECT_TRUE(GleicheEcken(AlleEcken(*haus), original));
    TFlaeche* neueWand = namens(*haus, "Satteldach Wand vorne");
    ASSERT_TRUE(neueWand);
    EXPECT_NE(neueWand, wand);
    EXPECT_EQ(neueWand->GetWandfensterAnzahl(), 1);
    TFlaeche* vorne = namens(*haus, "Satteldach Dachfläche vorne");
    ASSERT_TRUE(vorne);
    ASSERT_EQ(vorne->Fehlflaechen->Count(), 1);
    auto* fehl = dynamic_cast<TFlaeche*>(vorne->Fehlflaechen->Child(0));
    ASSERT_TRUE(fehl);
    EXPECT_EQ(fehl->Typ, ftDach);
    EXPECT_EQ(fehl->UnterTyp, itFehl);
    EXPECT_EQ(fehl->Name, QString::fromUtf8("Fehlfläche DF 1"));
    EXPECT_EQ(namens(*haus, "Satteldach Dachfläche hinten")->Fehlflaechen->Count(), 0);
}

// The cut-outs of two windows without a name read "Fehlfläche 1" and
// "Fehlfläche 2" after a refresh, not the running number they were made with.
TEST_F(Verschneiden, WindowCutOutsAreNumberedFromOneAcrossTheProject)
{
    Kiste(*projekt, QStringLiteral("Haus"), 0, 0);
    for (const double x : {0.0, 3.0})
        projekt->Add(FensterAufVorderseite(x, QString()));
    projekt->Verschneiden();
    projekt->Refresh();
    TDach* haus = dynamic_cast<TDach*>(projekt->Child(0));
    ASSERT_TRUE(haus);
    TFlaeche* vorne = namens(*haus, "Satteldach Dachfläche vorne");
    ASSERT_TRUE(vorne);
    ASSERT_EQ(vorne->Fehlflaechen->Count(), 2);
    QStringList namen;
    for (int i = 0; i < 2; ++i) {
        QString name;
        dynamic_cast<TFlaeche*>(vorne->Fehlflaechen->Child(i))->GetFlaechenTypName(name);
        namen << name;
    }
    namen.sort();
    EXPECT_TRUE(namen[0].endsWith(QStringLiteral("Fehlfläche 1"))) << namen.join(u'|').toStdString();
    EXPECT_TRUE(namen[1].endsWith(QStringLiteral("Fehlfläche 2"))) << namen.join(u'|').toStdString();
}

TEST_F(Verschneiden, ALooseCombinationCutsOneOpeningPerWindowOnlyOnce)
{
    TDach* haus = Kiste(*projekt, QStringLiteral("Haus"), 0, 0);
    auto* kombination = new TDachfensterKombination();
    kombination->AddFenster(FensterAufVorderseite(0));
    kombination->AddFenster(FensterAufVorderseite(3));
    projekt->Add(kombination);
    for (int lauf = 0; lauf < 2; ++lauf) {
        projekt->Verschneiden();
        EXPECT_EQ(namens(*haus, "Satteldach Dachfläche vorne")->Fehlflaechen->Count(), 2) << lauf;
        EXPECT_EQ(kombination->Count(), 2);
    }
}

TEST_F(Verschneiden, ABuildingWithoutOriginalsKeepsItsAreasAsItsOriginals)
{
    TDach* haus = Kiste(*projekt, QStringLiteral("Haus"), 0, 0);
    haus->OriginalFlaechen->Clear();
    const auto vorher = AlleEcken(*haus);
    projekt->Verschneiden();
    EXPECT_TRUE(GleicheEcken(AlleEcken(*haus), vorher));
    EXPECT_TRUE(GleicheEcken(AlleEcken(*haus->OriginalFlaechen), vorher));
}

TEST_F(Verschneiden, TwoBuildingsApartKeepTheirAreas)
{
    TDach* a = Kiste(*projekt, QStringLiteral("A"), 0, 0);
    TDach* b = Kiste(*projekt, QStringLiteral("B"), 30, 0);
    const auto ea = AlleEcken(*a), eb = AlleEcken(*b);
    projekt->Verschneiden();
    EXPECT_TRUE(GleicheEcken(AlleEcken(*a), ea));
    EXPECT_TRUE(GleicheEcken(AlleEcken(*b), eb));
    EXPECT_EQ(projekt->Schnittkanten->Count(), 0);
}

TEST_F(Verschneiden, OverlappingBuildingsAreCutAndASecondRunGivesTheSameModel)
{
    TDach* a = Kiste(*projekt, QStringLiteral("A"), 0, 0);
    TDach* b = Kiste(*projekt, QStringLiteral("B"), 6, 3);
    const int vorher = a->Count() + b->Count();
    projekt->Verschneiden();
    const auto ea = AlleEcken(*a), eb = AlleEcken(*b);
    // The parts inside the other body went; what is left meets along the cut.
    EXPECT_EQ(a->Count() + b->Count(), vorher);
    // The part of each roof under the other's went to the other's verge line
    // (x = 5.5 and 10.5) and along the valley. B's eaves run from A's verge
    // on: no spike back to A's gable wall at x = 10 is left on them, and the
    // face measures its outline.
    EXPECT_EQ(namens(*a, "Satteldach Dachfläche hinten")->Count(), 6);
    EXPECT_EQ(namens(*b, "Satteldach Dachfläche vorne")->Count(), 6);
    EXPECT_FALSE(namens(*b, "Satteldach Dachfläche vorne")->FindEckpunkt({10, 2.5, 3}));
    EXPECT_NEAR(namens(*b, "Satteldach Dachfläche vorne")->GetMenge(true), 39.83, 0.01);
    EXPECT_EQ(namens(*a, "Satteldach Wand rechts")->Count(), 6);
    EXPECT_EQ(namens(*b, "Satteldach Wand links")->Count(), 6);
    // Nothing of B is left inside A's body, and the reverse.
    for (auto [x, y] : std::initializer_list<std::pair<TDach*, TDach*>>{{a, b}, {b, a}})
        for (TFlaeche* f : FlaechenIn(*x))
            EXPECT_FALSE(y->ContainsPunkt(f->GetInnenpunkt())) << f->Name.toStdString();
    projekt->Verschneiden();
    EXPECT_TRUE(GleicheEcken(AlleEcken(*a), ea));
    EXPECT_TRUE(GleicheEcken(AlleEcken(*b), eb));
}

TEST_F(Verschneiden, BoxesInARowBecomeOneRoofAndWallPerSide)
{
    TDach* a = Kiste(*projekt, QStringLiteral("A"), 0, 0);
    TDach* b = Kiste(*projekt, QStringLiteral("B"), 8, 0);
    projekt->Verschneiden();
    std::vector<TFlaeche*> flaechen = FlaechenIn(*a);
    for (TFlaeche* f : FlaechenIn(*b))
        flaechen.push_back(f);
    ASSERT_EQ(flaechen.size(), 6u);
    double dach = 0;
    for (TFlaeche* f : flaechen)
        if (f->Typ == ftDach)
            dach += std::abs(dachtest::Planflaeche(*f));
    EXPECT_NEAR(dach, 19 * 9, 1e-6);
}

TEST_F(Verschneiden, ACurvedDormerOfADerivedKindKeepsItsOwnFaces)
{
    Kiste(*projekt, QStringLiteral("A"), 0, 0);
    TDach* kiste = Kiste(*projekt, QStringLiteral("B"), 8, 0);
    // B's faces in a dormer of a kind derived from the eyebrow dormer.
    auto* gaube = new EigeneSchweifgaube();
    gaube->Name = QStringLiteral("B");
    while (kiste->Count() > 0)
        gaube->Add(kiste->Extract(0));
    gaube->SaveOriginalFlaechen();
    projekt->Extract(kiste);
    delete kiste;
    projekt->Add(gaube);
    projekt->Verschneiden();
    // Side by side, two plain boxes end with one roof area per side; with the
    // dormer all four stay.
    int dachflaechen = 0;
    for (TCADBase* gebaeude : {projekt->Child(0), static_cast<TCADBase*>(gaube)})
        for (TFlaeche* f : FlaechenIn(*gebaeude))
            dachflaechen += f->Typ == ftDach;
    EXPECT_EQ(dachflaechen, 4) << "no coplanar merge with a curved dormer";
}

TEST_F(Verschneiden, EqualLowestHeightsKeepTheirOrderAndTheUserSeesHisOrder)
{
    TDach* hoch = Kiste(*projekt, QStringLiteral("hoch"), 0, 0);
    hoch->Verschieben(0, 0, 2);
    hoch->SaveOriginalFlaechen();
    TDach* a = Kiste(*projekt, QStringLiteral("a"), 6, 3);
    TDach* b = Kiste(*projekt, QStringLiteral("b"), 40, 0);
    projekt->Verschneiden();
    ASSERT_EQ(projekt->Count(), 3);
    EXPECT_EQ(projekt->Child(0), hoch);
    EXPECT_EQ(projekt->Child(1), a);
    EXPECT_EQ(projekt->Child(2), b);
}

// A canopy beside a house lies outside every footprint: it goes when the
// roof of another building covers it, and stays over a lower one or in the open.
TEST_F(Verschneiden, ACanopyUnderTheOverhangOfAHigherRoofGoesOneInTheOpenStays)
{
    struct Fall {
        const char* was;
        double traufhoehe, neigung;
        bool bleibt;
    };
    for (const Fall& f : {Fall{"under a higher roof", 6, 30, false}, Fall{"over a lower roof", 1, 5, true}}) {
        SCOPED_TRACE(f.was);
        projekt->Clear();
        TDach* haus = Kiste(*projekt, QStringLiteral("Haus"), 0, 0);
        const auto vordach = [&](const char* name, double x0) {
            const std::vector<RPunkt> ecken{{x0, 0.5, 2.5}, {x0 + 1, 0.5, 2.5}, {x0 + 1, 3.5, 2.5}, {x0, 3.5, 2.5}};
            auto f = CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0);
            f->Name = QString::fromUtf8(name);
            haus->Add(f.release());
        };
        vordach("Vordach rechts", 10.5);
        vordach("Vordach links", -1.5);
        haus->SaveOriginalFlaechen();
        // The left verge of the neighbour's front face reaches 1.8 m out over the right canopy.
        auto nachbar = std::make_unique<TSattelDach>();
        Zellen z({8, 8, 1.8, 0.5, 0.5, 0.5, f.traufhoehe, f.traufhoehe, f.neigung, f.neigung});
        TStandardDachKalkRec e;
        nachbar->KalkDach(e, z.refs);
        ASSERT_EQ(e.Status, 0) << e.Meldung.toStdString();
        nachbar->Verschieben(12, 0, 0);
        nachbar->SaveOriginalFlaechen();
        projekt->Add(nachbar.release());
        projekt->Verschneiden();
        EXPECT_EQ(namens(*haus, "Vordach rechts") != nullptr, f.bleibt);
        EXPECT_TRUE(namens(*haus, "Vordach links"));
        EXPECT_TRUE(namens(*haus, "Satteldach Dachfläche vorne"));
    }
}

TEST_F(Verschneiden, AGarageWallFlushWithTheHouseWallGoesOnlyWithTheOption)
{
    // Walls standing on the ground in the plane x = 10, in either building.
    auto waendeBeiZehn = [&] {
        int n = 0;
        for (int b = 0; b < projekt->Count(); ++b)
            for (TFlaeche* f : FlaechenIn(*projekt->Child(b))) {
                bool inEbene = f->Typ == ftWand && f->Count() > 0, amBoden = false;
                for (const RPunkt& p : dachtest::Ecken(*f)) {
                    inEbene = inEbene && IsEqual(p.X, 10);
                    amBoden = amBoden || IsEqual(p.Z, 0);
                }
                n += inEbene && amBoden;
            }
        return n;
    };
    for (bool option : {true, false}) {
        projekt->Clear();
        UserSettings.poSchneideGleicheEbene = option;
        Kiste(*projekt, QStringLiteral("Haus"), 0, 0);
        Garage(*projekt);
        projekt->Verschneiden();
        EXPECT_EQ(waendeBeiZehn(), option ? 0 : 2) << option;
    }
}

// A garage roof below the house's eaves meets none of the house's roof
// areas: the part under the house's verge overhang is covered up to the
// gable wall and stays, with its wall connections there.
TEST_F(Verschneiden, AGarageRoofUnderTheHouseVergeStaysUpToTheWall)
{
    Kiste(*projekt, QStringLiteral("Haus"), 0, 0);
    TDach* garage = Garage(*projekt);
    projekt->Verschneiden();
    double grundflaeche = 0;
    for (TFlaeche* f : FlaechenIn(*garage))
        if (f->Typ == ftDach)
            grundflaeche += f->GetGrundflaeche();
    EXPECT_NEAR(grundflaeche, 4.5 * 9, 1e-6);
    double anschluss = 0;
    projekt->TypKanten->ForEachKante([&](TKante& k) {
        if (k.GetKantentyp() == ktWandanschlussLinks || k.GetKantentyp() == ktWandanschlussRechts)
            anschluss += k.Laenge();
    });
    EXPECT_NEAR(anschluss, 2 * 4.5 / std::cos(20 * std::numbers::pi / 180), 1e-3);
}

// A small house standing on the front face, its ridge running into it: the
// front face keeps its outline and gets one cut-out, the plan of the small
// roof from its verge (y = 0) along its eaves (4 m high) to where they meet
// the face (y = 1/tan 30° − 0.5 = 1.232) and up the valleys to the ridge's
// end (y = 2.732): 3 · 1.232 + 3 · 1.5 / 2 = 5.946 m². The cut-out of its
// walls, inside that one, goes.
TEST_F(Verschneiden, ASmallHouseOnARoofLeavesItACutOutOfItsRoofsPlan)
{
    TDach* haus = Kiste(*projekt, QStringLiteral("Haus"), 0, 0);
    auto klein = std::make_unique<TSattelDach>();
    Zellen z({3, 2, 0.5, 0.5, 0.5, 0.5, 4, 4, 30, 30});
    TStandardDachKalkRec e;
    klein->KalkDach(e, z.refs);
    ASSERT_EQ(e.Status, 0);
    klein->DrehenGrad({0, 0, 0}, 0, 0, 90);
    klein->Verschieben(4, 3.5, 0);
    klein->SaveOriginalFlaechen();
    projekt->Add(klein.release());
    projekt->Verschneiden();
    TFlaeche* vorne = namens(*haus, "Satteldach Dachfläche vorne");
    ASSERT_TRUE(vorne);
    EXPECT_NEAR(vorne->GetGrundflaeche(), 49.5, 1e-6);
    ASSERT_EQ(vorne->Fehlflaechen->Count(), 1);
    auto* fehl = static_cast<TFlaeche*>(vorne->Fehlflaechen->Child(0));
    EXPECT_NEAR(fehl->GetGrundflaeche(), 3 * (1 / std::tan(30 * std::numbers::pi / 180) - 0.5) + 2.25, 1e-3);
    // Along the small roof's eaves the cut-out lies under that roof: the
    // main roof runs in under it there, no edge of unknown type.
    projekt->Refresh();
    double verdeckt = 0, unbekannt = 0;
    projekt->TypKanten->ForEachKante([&](TKante& k) {
        if (k.GetKantentyp() == ktUntererDachanschluss)
            verdeckt += k.Laenge();
        else if (k.GetKantentyp() == ktUnbekannt)
            unbekannt += k.Laenge();
    });
    EXPECT_NEAR(verdeckt, 2 * (1 / std::tan(30 * std::numbers::pi / 180) - 0.5) / std::cos(30 * std::numbers::pi / 180),
                1e-3);
    EXPECT_EQ(unbekannt, 0);
    // Typed by the program, not as if the user had set it.
    vorne = namens(*haus, "Satteldach Dachfläche vorne");
    ASSERT_TRUE(vorne);
    ASSERT_EQ(vorne->Fehlflaechen->Count(), 1);
    fehl = static_cast<TFlaeche*>(vorne->Fehlflaechen->Child(0));
    for (int i = 0; i < fehl->Count(); ++i)
        EXPECT_EQ(fehl->Punkt(i)->Kantentyp, ktUnbekannt);
}

TEST_F(Verschneiden, ABuildingWithPlannedRoomWindowsIsHeldBackAndItsFixedWindowCutOnce)
{
    TDach* haus = Kiste(*projekt, QStringLiteral("Haus"), 0, 0);
    TDachFenster* fenster = FensterAufVorderseite();
    fenster->SetFixiert(true);
    PlaneRaumfenster(*haus, fenster);
    TDach* anbau = Kiste(*projekt, QStringLiteral("Anbau"), 6, 3);
    projekt->Add(fenster);
    TFlaeche* vorne = namens(*haus, "Satteldach Dachfläche vorne");
    const auto eh = AlleEcken(*haus);

    for (int lauf = 0; lauf < 2; ++lauf) {
        projekt->Verschneiden();
        ASSERT_EQ(projekt->Count(), 3) << lauf;
        EXPECT_EQ(projekt->Child(0), anbau);
        EXPECT_EQ(projekt->Child(1), haus);
        EXPECT_EQ(projekt->Child(2), fenster);
        // Not intersected: the very areas, as they were.
        EXPECT_EQ(namens(*haus, "Satteldach Dachfläche vorne"), vorne);
        EXPECT_TRUE(GleicheEcken(AlleEcken(*haus), eh));
        ASSERT_EQ(vorne->Fehlflaechen->Count(), 1) << lauf;
        auto* fehl = dynamic_cast<TFehlFlaeche*>(vorne->Fehlflaechen->Child(0));
        ASSERT_TRUE(fehl);
        EXPECT_EQ(fehl->Typ, ftUnbekannt);
        EXPECT_EQ(fehl->UnterTyp, itNone);
        EXPECT_TRUE(fehl->Name.isEmpty());
        EXPECT_TRUE(fehl->GleichePunkte(*static_cast<TFlaeche*>(fenster->Child(0))));
    }
    // The window left with its room's building, not with the project.
    EXPECT_TRUE(projekt->RemoveFixedDachfenster());
    EXPECT_EQ(projekt->IndexOf(fenster), -1);
    EXPECT_EQ(vorne->Fehlflaechen->Count(), 0);
    EXPECT_FALSE(projekt->RemoveFixedDachfenster());
}

TEST_F(Verschneiden, MergeModeJoinsOverlappingBuildingsUnderTheirJoinedName)
{
    Kiste(*projekt, QStringLiteral("A"), 0, 0);
    Kiste(*projekt, QStringLiteral("B"), 6, 3);
    TDach* c = Kiste(*projekt, QStringLiteral("C"), 40, 0);
    const int flaechen = projekt->Child(0)->Count() + projekt->Child(1)->Count();
    projekt->SetSchneideModus(1);
    EXPECT_EQ(projekt->SchneideModus, 1);
    EXPECT_EQ(Namen(*projekt), (std::vector<QString>{QStringLiteral("A - B"), QStringLiteral("C")}));
    auto* ab = dynamic_cast<TDach*>(projekt->Child(0));
    ASSERT_TRUE(ab);
    EXPECT_EQ(ab->Typnummer, -1);
    EXPECT_TRUE(ab->WerteArray.empty());
    EXPECT_EQ(ab->Count(), flaechen);
    EXPECT_EQ(ab->OriginalFlaechen->Count(), flaechen);
    EXPECT_EQ(projekt->Child(1), c);

    projekt->SetSchneideModus(0);
    EXPECT_EQ(projekt->SchneideModus, 0);
    EXPECT_EQ(Namen(*projekt), (std::vector<QString>{QStringLiteral("A - B"), QStringLiteral("C")}));
}

// A window or an opening joined into its house leaves the house its name.
TEST_F(Verschneiden, MergeModeKeepsTheNamesOfWindowsAndOpeningsOutOfTheHouse)
{
    Kiste(*projekt, QStringLiteral("Freier Grundriß"), 0, 0);
    auto* oeffnung = new TDachOeffnung();
    oeffnung->CreateFromPunkte(TDachFenster::Rechteckecken(3, 1));
    oeffnung->Verschieben(5, 1, vorneZ(1));
    oeffnung->Name = QStringLiteral("Lichtband");
    projekt->Add(oeffnung);
    TDachFenster* fenster = FensterAufVorderseite();
    fenster->Name = QStringLiteral("Dachfenster Lukra 5/7");
    projekt->Add(fenster);
    ASSERT_TRUE(static_cast<TDach*>(projekt->Child(0))->Ueberschneidet(fenster));
    ASSERT_TRUE(static_cast<TDach*>(projekt->Child(0))->Ueberschneidet(oeffnung));
    projekt->SetSchneideModus(1);
    ASSERT_GE(projekt->Count(), 1);
    EXPECT_EQ(static_cast<TDach*>(projekt->Child(0))->Name.toStdString(), "Freier Grundriß");
}

TEST_F(Verschneiden, MergeModeLeavesAWindowHeldForARoomToItsRoom)
{
    TDach* haus = Kiste(*projekt, QStringLiteral("Haus"), 0, 0);
    TDachFenster* geplant = FensterAufVorderseite();
    PlaneRaumfenster(*haus, geplant);
    // A building over the window, before it in the list.
    TDach* anbau = Kiste(*projekt, QStringLiteral("Anbau"), 1, 0);
    projekt->CleanupDachfenster();
    ASSERT_TRUE(anbau->Ueberschneidet(geplant));
    projekt->SetSchneideModus(1);
    // The window is not joined; the building held back for its room comes last.
    ASSERT_EQ(projekt->Count(), 3);
    EXPECT_EQ(projekt->Child(0), anbau);
    EXPECT_EQ(projekt->Child(1), geplant);
    EXPECT_EQ(projekt->Child(2), haus);
    EXPECT_EQ(anbau->Name, QStringLiteral("Anbau"));
    EXPECT_EQ(GehalteneFenster(*haus), std::vector<TDach*>{geplant});
}

TEST_F(Verschneiden, DimensionSheetsFindTheirAreaAgainByGuid)
{
    TDach* haus = Kiste(*projekt, QStringLiteral("Haus"), 0, 0);
    TFlaeche* vorne = namens(*haus, "Satteldach Dachfläche vorne");
    auto* seiten = new TBemassungsseiten();
    seiten->FlaechenGUID = vorne->GUID;
    seiten->Flaeche = vorne;
    auto* verwaist = new TBemassungsseiten();
    verwaist->FlaechenGUID = QUuid::createUuid();
    verwaist->Flaeche = vorne;
    haus->GetTeilliste(tlBemassungsseiten)->Add(seiten);
    haus->GetTeilliste(tlBemassungsseiten)->Add(verwaist);
    projekt->SetSchneideModus(0);
    TFlaeche* neu = namens(*haus, "Satteldach Dachfläche vorne");
    EXPECT_NE(neu, vorne);
    EXPECT_EQ(seiten->Flaeche, neu);
    EXPECT_EQ(verwaist->Flaeche, nullptr);
}

TEST_F(Verschneiden, WallWindowsOfABuildingThatLeftTheProjectAreLoggedOnce)
{
    Kiste(*projekt, QStringLiteral("Haus"), 0, 0);
    // A fixed window is taken out and not held by any room: it stays out.
    auto fenster = std::make_unique<TDachFenster>();
    auto wand = CreateFromArray<TFlaeche>(std::vector<RPunkt>{{50, 0, 0}, {54, 0, 0}, {54, 0, 3}, {50, 0, 3}}, ftWand,
                                          itNone, 0);
    auto loch = CreateFromArray<TFehlFlaeche>(
        std::vector<RPunkt>{{51, 0, 1}, {52, 0, 1}, {52, 0, 2}, {51, 0, 2}}, ftWand, itNone, 0);
    wand->FensterEinsetzen(loch.release());
    fenster->Add(wand.release());
    fenster->SetFixiert(true);
    projekt->Add(fenster.get());
    projekt->Verschneiden();
    EXPECT_EQ(projekt->IndexOf(fenster.get()), -1);
    const QStringList zeilen = Zeilen(tmp.logText(), "Gebaeude nach dem Verschneiden nicht mehr im Projekt");
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral("Wunsch #140 Wandfenster: 1 Fenster entfallen")));
    EXPECT_TRUE(zeilen[0].contains(LogLevelName(llWarnung)));
}

TEST_F(Verschneiden, PositionsFindTheirAreaAgain)
{
    TDach* haus = Kiste(*projekt, QStringLiteral("Haus"), 0, 0);
    TFlaeche* vorne = namens(*haus, "Satteldach Dachfläche vorne");
    auto* position = new TVubPosition;
    position->SetCADObjekt(vorne);
    auto* gruppe = new TVubContainer;
    gruppe->Add(position);
    // A position on the whole building and one on its own collection: no kind of
    // link to look up again, so they keep their objects.
    auto* amHaus = new TVubPosition;
    amHaus->SetCADObjekt(haus);
    ASSERT_EQ(amHaus->CADLink.Art, claKeine);
    gruppe->Add(amHaus);
    auto* gesammelt = new TVubPosition;
    TCADBase* sammlung = gesammelt->NeuesSammelobjekt();
    gruppe->Add(gesammelt);
    // One on a building outside the project loses it.
    TDach draussen;
    auto* fremd = new TVubPosition;
    fremd->SetCADObjekt(&draussen);
    gruppe->Add(fremd);
    projekt->Positionsgruppen->Add(gruppe);
    projekt->Verschneiden();
    TFlaeche* neu = namens(*haus, "Satteldach Dachfläche vorne");
    ASSERT_NE(neu, vorne);
    EXPECT_EQ(position->CADObjekt, neu);
    EXPECT_EQ(amHaus->GetCADObjekt(), haus);
    EXPECT_EQ(gesammelt->GetCADObjekt(), sammlung);
    EXPECT_EQ(fremd->GetCADObjekt(), nullptr);
}

TEST_F(Verschneiden, AFailingServiceLeavesEveryBuildingAndWindowInTheProject)
{
    TDach* haus = Kiste(*projekt, QStringLiteral("Haus"), 0, 0);
    TDachFenster* geplant = FensterAufVorderseite();
    geplant->SetFixiert(true);
    PlaneRaumfenster(*haus, geplant);
    projekt->Add(geplant);
    auto* werfer = new Werfer();
    for (TFlaeche* f : FlaechenIn(*haus->OriginalFlaechen))
        werfer->OriginalFlaechen->Add(f->Clone());
    werfer->Verschieben(30, 0, 0);
    projekt->Add(werfer);
    TDach* nachbar = Kiste(*projekt, QStringLiteral("Nachbar"), 34, 3);
    auto lose = std::make_unique<TDachFenster>();
    lose->SetFixiert(true);
    projekt->Add(lose.get());
    const std::vector<TCADBase*> vorher{haus, geplant, werfer, nachbar, lose.get()};

    EXPECT_THROW(projekt->Verschneiden(), Exception);
    ASSERT_EQ(projekt->Count(), int(vorher.size()));
    for (TCADBase* o : vorher)
        EXPECT_GE(projekt->IndexOf(o), 0);
    // The window held for the room is the room's, the loose one the test's again.
    projekt->RemoveFixedDachfenster();
    EXPECT_EQ(projekt->IndexOf(lose.get()), -1);
}

TEST_F(Verschneiden, AProjectGivesUpHeldWindowsBeforeItFreesItsBuildings)
{
    TDach* haus = Kiste(*projekt, QStringLiteral("Haus"), 0, 0);
    TDachFenster* geplant = FensterAufVorderseite();
    PlaneRaumfenster(*haus, geplant);
    projekt->CleanupDachfenster();
    EXPECT_EQ(projekt->IndexOf(geplant), 1);
    projekt->CleanupDachfenster();
    EXPECT_EQ(projekt->Count(), 2);
    EXPECT_EQ(namens(*haus, "Satteldach Dachfläche vorne")->Fehlflaechen->Count(), 1);
    // Freed with its room area only, once (a sanitizer build would see twice).
    AktuellesProjekt = nullptr;
    projekt.reset();
}

// A wall faces out as the roof face over it does: its Gamma is the one its
// corners give, the plan centre lies on the side it rises to, and over an
// eaves its Gamma is the roof face's; the intersection keeps all that.
TEST_F(Verschneiden, WallsKeepFacingOutward)
{
    struct Fall {
        const char* name;
        std::function<TDach*()> bau;
    };
    auto standard = [](auto art, std::vector<double> werte) {
        return [art, werte]() -> TDach* {
            auto dach = art();
            Zellen z(werte);
            TStandardDachKalkRec e;
            dach->KalkDach(e, z.refs);
            EXPECT_EQ(e.Status, 0) << e.Meldung.toStdString();
            return dach.release();
        };
    };
    const std::vector<Fall> faelle{
        {"Grundriss", [] {
             auto dach = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8), {{45, 3}}, 0.5, true);
             dach->IntersectFlaechen(true, false);
             return dach.release();
         }},
        {"Walmdach", standard([] { return std::make_unique<TWalmDach>(); },
                              {10, 8, 0.5, 0.5, 0.5, 0.5, 3, 45, 45, 45, 45})},
        {"Turmdach", standard([] { return std::make_unique<TTurmDach>(); }, {6, 0.5, 3, 45, 4})},
    };
    for (const Fall& fall : faelle) {
        projekt->Clear();
        TDach* dach = fall.bau();
        projekt->Add(dach);
        dach->SaveOriginalFlaechen();
        RPunkt mn, mx;
        InitMinMax(mn, mx);
        dach->GetMinMax(mn, mx);
        const double cx = (mn.X + mx.X) / 2, cy = (mn.Y + mx.Y) / 2;
        for (const char* wann : {"gebaut", "verschnitten"}) {
            if (wann[0] == 'v')
                projekt->Verschneiden();
            int waende = 0;
            for (TFlaeche* w : FlaechenIn(*dach)) {
                if (w->Typ != ftWand)
                    continue;
                ++waende;
                const std::string wo = std::string(fall.name) + " " + wann + " " + w->Name.toStdString();
                std::unique_ptr<TFlaeche> neu(static_cast<TFlaeche*>(w->Clone()));
                neu->CalcLage(false);
                EXPECT_TRUE(IsSameWinkel(neu->Gamma, w->Gamma)) << wo << ": " << w->Gamma << " " << neu->Gamma;
                const double g = w->Gamma * std::numbers::pi / 180;
                const RPunkt a = w->Punkt(0)->GetPosition();
                EXPECT_GT(std::sin(g) * (cx - a.X) + std::cos(g) * (cy - a.Y), 0) << wo << ": " << w->Gamma;
            }
            EXPECT_GT(waende, 3) << fall.name;
        }
    }
    // The plan house's walls stand under the eaves of the face of their side.
    TDach* haus = faelle[0].bau();
    projekt->Clear();
    projekt->Add(haus);
    haus->SaveOriginalFlaechen();
    projekt->Verschneiden();
    for (int i = 1; i <= 4; ++i) {
        TFlaeche* wand = namens(*haus, QStringLiteral("Wand %1").arg(i).toUtf8().constData());
        TFlaeche* dach = namens(*haus, QStringLiteral("Dachfläche %1").arg(i).toUtf8().constData());
        ASSERT_TRUE(wand && dach) << i;
        EXPECT_TRUE(IsSameWinkel(wand->Gamma, dach->Gamma)) << i << ": " << wand->Gamma << " " << dach->Gamma;
    }
}

// --- the box preselection of the edge typing changes nothing ----------------------------------------

namespace {

struct Hausplan {
    double x, y, l, b, gamma; // plan position, size, turn about (x, y): 90 lays l along -y
    bool walm;
};

void Baue(TProjekt& projekt, const Hausplan& h)
{
    std::unique_ptr<TStandardDach> dach;
    std::vector<double> werte;
    if (h.walm) {
        dach = std::make_unique<TWalmDach>();
        werte = {h.l, h.b, 0.6, 0.6, 0.6, 0.6, 3, 45, 45, 45, 45};
    } else {
        dach = std::make_unique<TSattelDach>();
        werte = {h.l, h.b, 0.5, 0.5, 0.5, 0.5, 3, 3, 30, 30};
    }
    Zellen z(werte);
    TStandardDachKalkRec e;
    dach->KalkDach(e, z.refs);
    ASSERT_EQ(e.Status, 0) << e.Meldung.toStdString();
    dach->Verschieben(h.x, h.y, 0);
    if (h.gamma != 0)
        dach->DrehenGrad(RPunkt{h.x, h.y, 0}, 0, 0, h.gamma);
    dach->Name = QStringLiteral("Haus %1").arg(projekt.Count() + 1);
    dach->SaveOriginalFlaechen();
    projekt.Add(dach.release());
}

QString Zahl(double v)
{
    return QString::number(v, 'g', 17);
}

QString Lage(const TPunkt& p)
{
    return Zahl(p.X) + QLatin1Char(' ') + Zahl(p.Y) + QLatin1Char(' ') + Zahl(p.Z);
}

// Everything the take-off tree and the files read of the result, in list
// order and to the last bit: areas with corners and edge types, cut-outs,
// and the project's typed edges and roof points.
QStringList Abzug(TProjekt& projekt)
{
    QStringList z;
    for (int i = 0; i < projekt.Count(); ++i) {
        auto* d = dynamic_cast<TDach*>(projekt.Child(i));
        if (!d)
            continue;
        z << QStringLiteral("Gebäude ") + d->Name;
        for (TFlaeche* f : FlaechenIn(*d)) {
            z << QStringLiteral("  Fläche %1 %2 %3 Fehl %4")
                     .arg(f->Name)
                     .arg(int(f->Typ))
                     .arg(int(f->UnterTyp))
                     .arg(f->Fehlflaechen->Count());
            for (int k = 0; k < f->Count(); ++k)
                if (const TPunkt* p = f->Punkt(k))
                    z << QStringLiteral("    ") + Lage(*p) + QStringLiteral(" typ %1").arg(int(p->GetKantentyp()));
        }
    }
    for (const auto& info : projekt.TypKanten->Infos)
        for (int k = 0; info && k < info->Count(); ++k)
            if (const TKante* kante = info->Kante(k); kante && kante->StartPunkt && kante->EndPunkt)
                z << QStringLiteral("Kante %1: ").arg(int(info->Kantentyp)) + Lage(*kante->StartPunkt)
                         + QStringLiteral(" - ") + Lage(*kante->EndPunkt);
    for (const auto& info : projekt.TypPunkte->Infos)
        for (int k = 0; info && k < info->Count(); ++k)
            if (const auto* p = dynamic_cast<const TPunkt*>(info->Child(k)))
                z << QStringLiteral("Punkt %1: ").arg(int(info->Dachpunkttyp)) + Lage(*p);
    return z;
}

// Abzug with the areas' numbers, which run across the buildings.
QStringList MitNummern(TProjekt& projekt)
{
    QStringList z = Abzug(projekt);
    for (int i = 0; i < projekt.Count(); ++i)
        if (auto* d = dynamic_cast<TDach*>(projekt.Child(i)))
            for (TFlaeche* f : FlaechenIn(*d))
                z << QStringLiteral("Nummer %1 %2").arg(f->Name).arg(f->Nummer);
    return z;
}

QStringList VerschnittenerAbzug(const std::vector<Hausplan>& plan, bool vorauswahl, bool nummern = false)
{
    ScopedChange<bool> schalter(BoxVorauswahl, vorauswahl);
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    for (const Hausplan& h : plan)
        Baue(projekt, h);
    projekt.Verschneiden();
    return nummern ? MitNummern(projekt) : Abzug(projekt);
}

struct Vorauswahlfall {
    const char* name;
    std::vector<Hausplan> plan;
};

// Buildings that meet in every way the preselection tells apart. Box A
// reaches x = 10.5 with its overhang; walls 1e-4 and 1 cm (the
// preselection's margin) beyond, and just inside it.
std::vector<Vorauswahlfall> Vorauswahlfaelle()
{
    return {
        {"L", {{0, 0, 10, 8, 0, false}, {9, 12, 12, 6, 90, false}}},
        {"T", {{0, 0, 12, 8, 0, false}, {3, 14, 8, 6, 90, false}}},
        {"Wand an Wand", {{0, 0, 10, 8, 0, false}, {10, 0, 10, 8, 0, false}}},
        {"versetzt an der Wand", {{0, 0, 10, 8, 0, false}, {10, 3, 6, 6, 0, false}}},
        {"Toleranz auseinander", {{0, 0, 10, 8, 0, false}, {11.0001, 0, 10, 8, 0, false}}},
        {"Vorauswahlrand auseinander", {{0, 0, 10, 8, 0, false}, {11.01, 0, 10, 8, 0, false}}},
        {"knapp im Vorauswahlrand", {{0, 0, 10, 8, 0, false}, {11.0099, 0, 10, 8, 0, false}}},
        {"Walmdächer überlappend", {{0, 0, 10, 8, 0, true}, {9, 2, 10, 8, 0, true}, {4, 7, 8, 6, 90, true}}},
        {"Walmdächer 1 m auseinander", {{0, 0, 10, 8, 0, true}, {12.2, 0, 10, 8, 0, true}, {24.4, 0, 10, 8, 0, true}}},
    };
}

} // namespace

TEST_F(Verschneiden, TheBoxPreselectionGivesTheSameModelAsTheFullRun)
{
    for (const Vorauswahlfall& f : Vorauswahlfaelle()) {
        const QStringList voll = VerschnittenerAbzug(f.plan, false);
        const QStringList vorausgewaehlt = VerschnittenerAbzug(f.plan, true);
        EXPECT_GT(voll.size(), 10) << f.name;
        EXPECT_TRUE(voll.join(QLatin1Char('\n')).contains(QStringLiteral("Kante"))) << f.name;
        EXPECT_EQ(vorausgewaehlt.join(QLatin1Char('\n')).toStdString(), voll.join(QLatin1Char('\n')).toStdString())
            << f.name;
    }
}

// Wall to wall, the roofs merge into one house and leave the others none; a
// second run starts from the same original areas and gives the same model.
TEST_F(Verschneiden, RunningTwiceGivesTheModelOfOneRun)
{
    const std::vector<Hausplan> plan = {{0, 0, 10, 8, 0, false}, {10, 0, 10, 8, 0, false}, {20, 0, 10, 8, 0, false}};
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    for (const Hausplan& h : plan)
        Baue(projekt, h);
    projekt.Verschneiden();
    const QStringList einmal = Abzug(projekt);
    projekt.Verschneiden();
    EXPECT_EQ(Abzug(projekt).join(QLatin1Char('\n')).toStdString(), einmal.join(QLatin1Char('\n')).toStdString());
}

// A street of 100 houses, inserted one by one as the edit cycle does: each
// insertion costs one intersection and one refresh, and the model at the end
// is the one a single run gives, with the box preselection and its index as
// without. The rows merge their roofs into one house: the next run must not
// order the houses by what the last one left them.
namespace {

// Ten rows of ten: even rows wall to wall, odd rows hip roofs a metre apart.
std::vector<Hausplan> HundertHaeuser()
{
    std::vector<Hausplan> plan;
    for (int reihe = 0; reihe < 10; ++reihe)
        for (int i = 0; i < 10; ++i) {
            const bool walm = reihe % 2 == 1;
            plan.push_back({i * (walm ? 12.2 : 10.0), reihe * 14.0, 10, 8, 0, walm});
        }
    return plan;
}

} // namespace

TEST_F(Verschneiden, AHundredHousesOneByOneGiveTheModelOfOneRun)
{
    const std::vector<Hausplan> plan = HundertHaeuser();
    ScopedChange<bool> schalter(BoxVorauswahl, true);
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    for (const Hausplan& h : plan) {
        Baue(projekt, h);
        const quint32 refresh = projekt.Refreshlaeufe, verschneiden = projekt.Verschneidungslaeufe;
        projekt.Verschneiden();
        ASSERT_EQ(projekt.Verschneidungslaeufe - verschneiden, 1u) << projekt.Count();
        ASSERT_EQ(projekt.Refreshlaeufe - refresh, 1u) << projekt.Count();
    }
    const QStringList einzeln = Abzug(projekt);
    EXPECT_GT(einzeln.size(), 1000);
    const std::string voll = VerschnittenerAbzug(plan, false).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(einzeln.join(QLatin1Char('\n')).toStdString(), voll) << "one by one as in one run";
    EXPECT_EQ(VerschnittenerAbzug(plan, true).join(QLatin1Char('\n')).toStdString(), voll) << "with the index as without";
}

// The edge typing across buildings reads the buildings' own areas as one
// list: it answers for every edge as one building holding copies of them
// all, with the box preselection as without.
TEST_F(Verschneiden, TheAreasOfAllBuildingsTypeEdgesAsOneBuildingOfTheirCopies)
{
    for (const Vorauswahlfall& fall : Vorauswahlfaelle())
        for (const bool vorauswahl : {true, false}) {
            ScopedChange<bool> schalter(BoxVorauswahl, vorauswahl);
            TProjekt projekt;
            ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
            for (const Hausplan& h : fall.plan)
                Baue(projekt, h);
            projekt.Verschneiden();
            TDach kopien;
            std::vector<TFlaeche*> flaechen;
            for (int i = 0; i < projekt.Count(); ++i)
                if (auto* d = dynamic_cast<TDach*>(projekt.Child(i))) {
                    kopien.AddKopienVon(d);
                    for (TFlaeche* f : FlaechenIn(*d))
                        flaechen.push_back(f);
                }
            const TFlaechenverbund verbund(flaechen);
            int kanten = 0, bekannt = 0;
            for (TFlaeche* f : flaechen)
                for (int k = 0; k < f->Count(); ++k) {
                    const TPunkt* a = f->Punkt(k);
                    const TPunkt* b = f->Punkt((k + 1) % f->Count());
                    if (!a || !b)
                        continue;
                    const TKantentyp typ = verbund.Kantentyp(a->GetPosition(), b->GetPosition());
                    EXPECT_EQ(typ, kopien.GetKantentyp(a->GetPosition(), b->GetPosition()))
                        << fall.name << (vorauswahl ? " mit" : " ohne") << " Vorauswahl, " << f->Name.toStdString()
                        << " Ecke " << k;
                    ++kanten;
                    bekannt += typ != ktUnbekannt;
                }
            EXPECT_GT(bekannt, kanten / 2) << fall.name;
        }
}

// --- the intersection after an insertion rebuilds only what the new house reaches -------------------

namespace {

std::string Text(const QStringList& zeilen)
{
    return zeilen.join(QLatin1Char('\n')).toStdString();
}

std::string VollerLauf(const std::vector<Hausplan>& plan)
{
    return Text(VerschnittenerAbzug(plan, BoxVorauswahl, true));
}

} // namespace

TEST_F(Verschneiden, InsertingOneByOneRebuildsOnlyWhatTheNewHouseReachesWithTheModelOfAFullRun)
{
    // bleibt: per insertion, k where the first house is too far to be rebuilt.
    struct Fall {
        const char* name;
        const char* bleibt;
        std::vector<Hausplan> plan;
    } faelle[] = {
        {"Walmdächer 1 m auseinander", "-kkkk", {{0, 0, 10, 8, 0, true}, {12.2, 0, 10, 8, 0, true}, {24.4, 0, 10, 8, 0, true},
                                        {36.6, 0, 10, 8, 0, true}, {48.8, 0, 10, 8, 0, true}}},
        {"Wand an Wand", "---k-", {{0, 0, 10, 8, 0, false}, {10, 0, 10, 8, 0, false}, {20, 0, 10, 8, 0, false},
                          {40, 0, 10, 8, 0, false}, {30, 0, 10, 8, 0, false}}},
        {"Walmdächer überlappend", "-k--", {{0, 0, 10, 8, 0, true}, {30, 0, 10, 8, 0, true}, {9, 2, 10, 8, 0, true},
                                    {4, 7, 8, 6, 90, true}}},
        {"Anbau an ein Haus der Reihe", "-kkk", {{0, 0, 10, 8, 0, false}, {12, 0, 10, 8, 0, false}, {24, 0, 10, 8, 0, false},
                                         {15, 14, 8, 6, 90, false}}},
        {"versetzt an der Wand", "-k-", {{0, 0, 10, 8, 0, false}, {30, 0, 10, 8, 0, true}, {10, 3, 6, 6, 0, false}}},
    };
    for (const Fall& fall : faelle) {
        TProjekt projekt;
        ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
        std::vector<Hausplan> bisher;
        for (const Hausplan& h : fall.plan) {
            // The areas of the first house: kept when the new one is far from it.
            TDach* erstes = projekt.Count() > 0 ? dynamic_cast<TDach*>(projekt.Child(0)) : nullptr;
            TCADBase* ersteFlaeche = erstes && erstes->Count() > 0 ? erstes->Child(0) : nullptr;
            Baue(projekt, h);
            bisher.push_back(h);
            auto* neu = dynamic_cast<TDach*>(projekt.Child(projekt.Count() - 1));
            const quint32 refresh = projekt.Refreshlaeufe, verschneiden = projekt.Verschneidungslaeufe;
            projekt.VerschneidenNachEinfuegen(neu);
            EXPECT_EQ(projekt.Verschneidungslaeufe - verschneiden, 1u) << fall.name;
            EXPECT_EQ(projekt.Refreshlaeufe - refresh, 1u) << fall.name;
            ASSERT_EQ(Text(MitNummern(projekt)), VollerLauf(bisher))
                << fall.name << ", house " << bisher.size();
            if (fall.bleibt[bisher.size() - 1] == 'k') {
                EXPECT_EQ(erstes->Child(0), ersteFlaeche) << fall.name << ": a far house rebuilt the first";
            }
        }
    }
}

// The street of a hundred houses through the insertion's intersection.
TEST_F(Verschneiden, AHundredHousesInsertedOneByOneGiveTheModelOfOneRun)
{
    const std::vector<Hausplan> plan = HundertHaeuser();
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    for (const Hausplan& h : plan) {
        Baue(projekt, h);
        projekt.VerschneidenNachEinfuegen(dynamic_cast<TDach*>(projekt.Child(projekt.Count() - 1)));
    }
    EXPECT_EQ(Text(MitNummern(projekt)), VollerLauf(plan));
}

// An edit moves or rebuilds some houses; the run after it rebuilds those
// and what they reach where they are and where they were, and gives the
// model of a full run over the same project.
TEST_F(Verschneiden, AnEditRebuildsOnlyWhatTheChangedHousesReachWithTheModelOfAFullRun)
{
    struct Zug {
        size_t haus;
        double dx, dy;
    };
    // bleibt: the houses whose areas the edit must keep.
    struct Fall {
        const char* name;
        std::vector<Hausplan> plan;
        std::vector<Zug> zuege;
        std::vector<size_t> bleibt;
    } faelle[] = {
        {"Walmdach der Reihe um 5 cm",
         {{0, 0, 10, 8, 0, true}, {12.2, 0, 10, 8, 0, true}, {24.4, 0, 10, 8, 0, true}, {36.6, 0, 10, 8, 0, true}},
         {{2, 0.05, 0}},
         {0, 1, 3}},
        {"an die Wand des Nachbarn", {{0, 0, 10, 8, 0, false}, {12, 0, 10, 8, 0, false}, {40, 0, 10, 8, 0, false}},
         {{1, -2, 0}},
         {2}},
        {"von der Wand des Nachbarn fort", {{0, 0, 10, 8, 0, false}, {10, 0, 10, 8, 0, false}, {40, 0, 10, 8, 0, false}},
         {{1, 4, 0}},
         {2}},
        {"über den Nachbarn hinweg ans Ende",
         {{0, 0, 10, 8, 0, false}, {10, 0, 10, 8, 0, false}, {20, 0, 10, 8, 0, false}, {60, 0, 10, 8, 0, false}},
         {{0, 50, 0}},
         {}},
        {"zwei Häuser zugleich, überlappend",
         {{0, 0, 10, 8, 0, true}, {30, 0, 10, 8, 0, true}, {9, 2, 10, 8, 0, true}, {60, 0, 10, 8, 0, true}},
         {{2, 1, 0}, {0, 0, 1}},
         {1, 3}},
    };
    for (const Fall& fall : faelle) {
        TProjekt projekt;
        ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
        for (const Hausplan& h : fall.plan)
            Baue(projekt, h);
        projekt.Verschneiden();
        std::vector<TDach*> geaendert;
        for (const Zug& z : fall.zuege) {
            auto* d = dynamic_cast<TDach*>(projekt.Child(int(z.haus)));
            ASSERT_TRUE(d) << fall.name;
            d->Verschieben(z.dx, z.dy, 0);
            geaendert.push_back(d);
        }
        // By serial number: a rebuilt area may take the block of a freed one.
        std::vector<quint64> ersteFlaechen;
        for (size_t i : fall.bleibt)
            ersteFlaechen.push_back(projekt.Child(int(i))->Child(0)->Seriennummer);
        const quint32 refresh = projekt.Refreshlaeufe, verschneiden = projekt.Verschneidungslaeufe;
        projekt.VerschneidenNachAenderung(geaendert);
        EXPECT_EQ(projekt.Verschneidungslaeufe - verschneiden, 1u) << fall.name;
        EXPECT_EQ(projekt.Refreshlaeufe - refresh, 1u) << fall.name;
        for (size_t k = 0; k < fall.bleibt.size(); ++k)
            EXPECT_EQ(projekt.Child(int(fall.bleibt[k]))->Child(0)->Seriennummer, ersteFlaechen[k])
                << fall.name << ": house " << fall.bleibt[k] + 1 << " rebuilt";
        const std::string teilweise = Text(MitNummern(projekt));
        projekt.Verschneiden();
        EXPECT_EQ(teilweise, Text(MitNummern(projekt))) << fall.name;
    }
}

// A house built anew in the place of another: the run after it knows where
// the old one stood, whose neighbour it had cut.
TEST_F(Verschneiden, AHouseBuiltAnewInAnotherPlaceFreesTheNeighbourTheOldOneCut)
{
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    for (const Hausplan& h : std::vector<Hausplan>{{0, 0, 10, 8, 0, false}, {10, 0, 10, 8, 0, false}, {40, 0, 10, 8, 0, false}})
        Baue(projekt, h);
    projekt.Verschneiden();
    const quint64 fern = projekt.Child(2)->Child(0)->Seriennummer;
    Baue(projekt, {14, 0, 8, 8, 0, true});
    auto* neu = dynamic_cast<TDach*>(projekt.Extract(projekt.Count() - 1));
    auto* alt = dynamic_cast<TDach*>(projekt.Child(1));
    ASSERT_TRUE(neu && alt);
    projekt.Insert(1, neu);
    projekt.ErsetzeImVerschnittstand(alt, neu);
    projekt.Extract(alt);
    delete alt;
    projekt.VerschneidenNachAenderung(std::vector<TDach*>{neu});
    EXPECT_EQ(projekt.Child(2)->Child(0)->Seriennummer, fern) << "the far house is kept";
    const std::string teilweise = Text(MitNummern(projekt));
    projekt.Verschneiden();
    EXPECT_EQ(teilweise, Text(MitNummern(projekt)));
}

// A house the edit did not name but changed all the same makes the run full.
TEST_F(Verschneiden, AnEditToAHouseItDoesNotNameMakesTheRunFull)
{
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    for (const Hausplan& h : std::vector<Hausplan>{{0, 0, 10, 8, 0, false}, {12, 0, 10, 8, 0, false}, {40, 0, 10, 8, 0, false}})
        Baue(projekt, h);
    projekt.Verschneiden();
    auto* erstes = dynamic_cast<TDach*>(projekt.Child(0));
    auto* zweites = dynamic_cast<TDach*>(projekt.Child(1));
    auto* drittes = dynamic_cast<TDach*>(projekt.Child(2));
    const quint64 erste = erstes->Child(0)->Seriennummer;
    zweites->Verschieben(-2, 0, 0);
    drittes->Verschieben(1, 0, 0);
    projekt.VerschneidenNachAenderung(std::vector<TDach*>{drittes});
    EXPECT_NE(erstes->Child(0)->Seriennummer, erste) << "the first house, far from the third, rebuilt";
    const std::string teilweise = Text(MitNummern(projekt));
    projekt.Verschneiden();
    EXPECT_EQ(teilweise, Text(MitNummern(projekt)));
}

// A house moved since the last intersection is not as that run left it:
// the next insertion intersects the whole project.
TEST_F(Verschneiden, AHouseChangedSinceTheLastRunMakesTheNextInsertionAFullRun)
{
    std::vector<Hausplan> plan = {{0, 0, 10, 8, 0, false}, {12, 0, 10, 8, 0, false}, {40, 0, 10, 8, 0, false}};
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    for (size_t i = 0; i < 2; ++i) {
        Baue(projekt, plan[i]);
        projekt.VerschneidenNachEinfuegen(dynamic_cast<TDach*>(projekt.Child(projekt.Count() - 1)));
    }
    // The second house moved onto the first's wall, its originals with it.
    auto* zweites = dynamic_cast<TDach*>(projekt.Child(1));
    ASSERT_TRUE(zweites);
    zweites->Verschieben(-2, 0, 0);
    plan[1].x -= 2;
    Baue(projekt, plan[2]);
    projekt.VerschneidenNachEinfuegen(dynamic_cast<TDach*>(projekt.Child(projekt.Count() - 1)));
    EXPECT_EQ(Text(MitNummern(projekt)), VollerLauf(plan));
}

// The areas are numbered in the order the user sees the buildings, by the
// intersection as by a plain refresh ("Neu zeichnen"), after a full run as
// after one that rebuilt only a part: one numbering whatever the path.
TEST_F(Verschneiden, TheAreasKeepTheirNumbersFromTheIntersectionToARedraw)
{
    // x, eaves height: the run sorts the houses by their lowest roof point.
    struct Haus {
        double x, traufe;
    };
    struct Fall {
        const char* name;
        std::vector<Haus> haeuser;
        int bewegt;
    } faelle[] = {
        {"apart, the highest first", {{0, 4.5}, {30, 3.5}, {60, 2.5}}, 1},
        {"wall to wall, the lowest in the middle", {{0, 4}, {10, 2.5}, {20, 3.5}}, 2},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TProjekt projekt;
        ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
        for (const Haus& h : fall.haeuser) {
            auto dach = std::make_unique<TSattelDach>();
            Zellen z({10, 8, 0.5, 0.5, 0.5, 0.5, h.traufe, h.traufe, 30, 30});
            TStandardDachKalkRec e;
            dach->KalkDach(e, z.refs);
            ASSERT_EQ(e.Status, 0);
            dach->Verschieben(h.x, 0, 0);
            dach->Name = QStringLiteral("Haus %1").arg(projekt.Count() + 1);
            dach->SaveOriginalFlaechen();
            projekt.Add(dach.release());
        }
        auto nummern = [&projekt] {
            QStringList z;
            for (int i = 0; i < projekt.Count(); ++i)
                if (auto* d = dynamic_cast<TDach*>(projekt.Child(i)))
                    for (TFlaeche* f : FlaechenIn(*d))
                        z << QStringLiteral("%1 %2 %3").arg(d->Name, f->Name).arg(f->Nummer);
            return Text(z);
        };
        projekt.Verschneiden();
        const std::string verschnitten = nummern();
        projekt.Refresh();
        EXPECT_EQ(nummern(), verschnitten) << "redrawn after the full run";
        auto* d = dynamic_cast<TDach*>(projekt.Child(fall.bewegt));
        ASSERT_TRUE(d);
        d->Verschieben(0.05, 0, 0);
        projekt.VerschneidenNachAenderung(std::vector<TDach*>{d});
        const std::string teilweise = nummern();
        projekt.Refresh();
        EXPECT_EQ(nummern(), teilweise) << "redrawn after the partial run";
        // The first house's walls come first.
        EXPECT_EQ(namens(*projekt.Child(0), "Satteldach Wand hinten")->Nummer, 1);
    }
}

namespace {

// The project's edge lengths and roof points by type after the edges are built.
struct Aufmass {
    std::map<TKantentyp, double> kanten;
    std::map<TDachPunktTyp, int> punkte;
    double Laenge(TKantentyp t) const { return kanten.contains(t) ? kanten.at(t) : 0.0; }
};

Aufmass Kantenaufmass(TProjekt& projekt)
{
    projekt.BaueKantenUndDachpunkte();
    Aufmass a;
    projekt.TypKanten->ForEachKante([&](TKante& k) { a.kanten[k.GetKantentyp()] += k.Laenge(); });
    for (int t = 0; t < DachpunktTypAnzahl; ++t)
        if (const int n = projekt.TypPunkte->Info(TDachPunktTyp(t))->Count(); n > 0)
            a.punkte[TDachPunktTyp(t)] = n;
    return a;
}

// A dormer of the page's values on the front face of a hipped house 10 x 8
// (45 degrees, eaves 3, overhang 0.5).
template <class Gaube>
TDach* HausMitGaube(TProjekt& projekt, std::vector<double> werte)
{
    auto haus = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8), 45, 3, 0.5);
    haus->IntersectFlaechen(true, false);
    haus->SaveOriginalFlaechen();
    projekt.Add(haus.get());
    auto g = std::make_unique<Gaube>();
    Zellen z(std::move(werte));
    TStandardDachKalkRec r;
    g->KalkDach(r, z.refs, false);
    EXPECT_EQ(r.Status, 0) << r.Meldung.toStdString();
    g->SaveOriginalFlaechen();
    g->BackupOriginalFlaechen();
    g->FreiBeweglich = true;
    g->Verschieben(4, 1, 0);
    g->PlatziereGaube(nullptr, true);
    projekt.Add(g.release());
    return haus.release();
}

// A shed dormer 1 m wide with both verge overhangs `ort`.
TDach* HausMitSchleppgaube(TProjekt& projekt, double ort)
{
    return HausMitGaube<TSchleppGaube>(projekt, {1, ort, ort, 0.3, 22, 0.15, 0, 0, 0, 0, 1.5});
}

// A gable dormer 1,5 m wide whose front gable has the verge overhang `ort`.
TDach* HausMitSatteldachgaube(TProjekt& projekt, double ort)
{
    return HausMitGaube<TSattelGaube>(projekt, {1.5, 0.3, 0.3, ort, 40, 0.15, 0, 0, 0, 1.5, 0});
}

TDach* Satteldach107(TProjekt& projekt, double ort)
{
    auto dach = std::make_unique<TSattelDach>();
    Zellen z({10, 7, ort, ort, 0.5, 0.5, 3, 3, 30, 30});
    TStandardDachKalkRec e;
    dach->KalkDach(e, z.refs);
    EXPECT_EQ(e.Status, 0) << e.Meldung.toStdString();
    dach->SaveOriginalFlaechen();
    projekt.Add(dach.get());
    return dach.release();
}

} // namespace

// A gable wall ends where the roof's rake runs over it: without a verge
// overhang the rake is a verge as with one, on its own side, and the wall's
// sloped tops are wall tops; solved again, they stay so. A roof face
// against the cheek of a dormer keeps its wall abutment.
TEST_F(Verschneiden, RakesOverGablesWithoutVergeOverhangAreVerges)
{
    const double rake = 4 / std::cos(std::numbers::pi / 6); // 4,619 from the eaves to the ridge
    // The gable dormer's front overhang also lengthens its cheeks, and with
    // them the abutments of the roof face against them: its verges compare.
    const struct Fall {
        const char* was;
        TDach* (*bauen)(TProjekt&, double);
        bool satteldach, anschluesseGleich;
    } faelle[] = {{"gable roof 10 x 7", Satteldach107, true, true},
                  {"shed dormer", HausMitSchleppgaube, false, true},
                  {"gable dormer", HausMitSatteldachgaube, false, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        projekt->Clear();
        f.bauen(*projekt, 0.3);
        projekt->Verschneiden();
        const Aufmass mitUeberstand = Kantenaufmass(*projekt);
        projekt->Clear();
        TDach* gebaeude = f.bauen(*projekt, 0);
        for (const char* lauf : {"intersected", "solved again"}) {
            SCOPED_TRACE(lauf);
            if (std::string_view(lauf) == "solved again")
                gebaeude->Ausmitteln();
            projekt->Verschneiden();
            const Aufmass ohne = Kantenaufmass(*projekt);
            for (TKantentyp t : {ktOrtLinks, ktOrtRechts, ktWandanschlussLinks, ktWandanschlussRechts,
                                 ktWandanschlussFirst})
                if (f.anschluesseGleich || t == ktOrtLinks || t == ktOrtRechts) {
                    EXPECT_NEAR(ohne.Laenge(t), mitUeberstand.Laenge(t), 1e-3) << GetKantentypName(t).toStdString();
                }
            if (f.satteldach) {
                EXPECT_NEAR(ohne.Laenge(ktOrtLinks), 2 * rake, 1e-3);
                EXPECT_NEAR(ohne.Laenge(ktOrtRechts), 2 * rake, 1e-3);
                // The walls' sloped tops from the eaves corner to the ridge, 3,5 m in plan each.
                EXPECT_NEAR(ohne.Laenge(ktWandabschlussoben), 20 + 4 * 3.5 / std::cos(std::numbers::pi / 6), 1e-3);
                // The same roof points; a gable wall's apex is the ridge's end
                // without the overhang, no wall point of its own.
                auto dachpunkte = [](std::map<TDachPunktTyp, int> p) {
                    p.erase(ptWandpunkt);
                    return p;
                };
                EXPECT_EQ(dachpunkte(ohne.punkte), dachpunkte(mitUeberstand.punkte));
            } else {
                EXPECT_GT(ohne.Laenge(ktOrtLinks), 1) << "the dormer's own verge";
                EXPECT_GT(ohne.Laenge(ktWandanschlussLinks), 2) << "the roof face against the cheek";
            }
        }
    }
}
