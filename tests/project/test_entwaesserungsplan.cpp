// The project's gutter runs and drainage plan built from real houses: the
// runs along the eaves and their corner kinds, user points, the drainage
// areas and where their water goes, the outlet check, failures inside the
// build and the freeing of everything at the next deletion.
#include "ProjektTestSupport.h"
#include "../building/DachTestSupport.h"
#include "../building/Wertzellen.h"

#include "building/Dachfenster.h"
#include "building/Gauben.h"
#include "building/Kamin.h"
#include "building/StandardDach.h"
#include "building/StandardDaecherZusammengesetzt.h"
#include "cad/Kante.h"
#include "flatroof/rinnendimu.h"
#include "foundation/RecordingCanvas.h"
#include "project/Entwaesserungsstuecke.h"
#include "project/ProjektRefresh.h"
#include "roofparts/Rinnen.h"
#include "../support/TestSupport.h"

#include <cmath>
#include <functional>
#include <map>
#include <random>

using namespace cadtest;

namespace {

class Entwaesserungsplan : public projekttest::AktuellesProjektFixture {
protected:
    void SetUp() override
    {
        AktuellesProjektFixture::SetUp();
        RinnenGeaendertHook = [this] { ++geaendert; };
    }
    void TearDown() override
    {
        RinnenGeaendertHook = nullptr;
        ResetRinnenHooks();
        AktuellesProjektFixture::TearDown();
    }
    template <class T>
    T* Standarddach(std::vector<double> werte, double dx = 0)
    {
        auto* dach = new T();
        Zellen z(std::move(werte));
        TStandardDachKalkRec ergebnis;
        dach->KalkDach(ergebnis, z.refs);
        EXPECT_EQ(ergebnis.Status, 0) << ergebnis.Meldung.toStdString();
        dach->Verschieben(dx, 0, 0);
        projekt->Add(dach);
        return dach;
    }
    // 10 x 8 m, 0.5 m overhang all round, eaves at 3 m, 45 degrees.
    TWalmDach* Walmdach(double dx = 0)
    {
        return Standarddach<TWalmDach>({10, 8, 0.5, 0.5, 0.5, 0.5, 3, 45, 45, 45, 45}, dx);
    }
    TFlaeche* Flaeche(TDach& dach, std::vector<RPunkt> ecken)
    {
        TFlaeche* f = CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0).release();
        dach.Add(f);
        return f;
    }
    TDach* Gebaeude()
    {
        auto* d = new TDach();
        projekt->Add(d);
        return d;
    }
    void Baue()
    {
        projekt->Refresh();
        projekt->ErstelleEntwaesserungsplan();
    }
    TRinne* Rinne(int i) { return dynamic_cast<TRinne*>(projekt->Rinnen->Child(i)); }
    std::vector<TEntwaesserungsflaeche*> Flaechen()
    {
        std::vector<TEntwaesserungsflaeche*> v;
        for (int i = 0; i < projekt->Entwaesserungsflaechen->Count(); ++i)
            v.push_back(dynamic_cast<TEntwaesserungsflaeche*>(projekt->Entwaesserungsflaechen->Child(i)));
        return v;
    }
    static double Planflaeche(TCADBase& liste)
    {
        double s = 0;
        for (TFlaeche* f : FlaechenIn(liste))
            s += f->GetMenge(true) * std::cos(DegToRad(f->Alpha));
        return s;
    }
    TRinnenPunkt* Benutzerpunkt(const RPunkt& p, TEntwaesserungspunktTyp typ)
    {
        auto* u = new TRinnenPunkt(p, typ);
        projekt->Rinnenpunkte->Add(u);
        return u;
    }
    int geaendert = 0;
};

std::vector<TEntwaesserungspunktTyp> Typen(const TRinne& r)
{
    std::vector<TEntwaesserungspunktTyp> v;
    for (int i = 0; i < r.Count(); ++i)
        v.push_back(r.Punkt(i)->Typ);
    return v;
}

} // namespace

TEST_F(Entwaesserungsplan, AHippedHouseGetsOneClosedRunOfFourOuterCornersBesideAndBelowItsEaves)
{
    Walmdach();
    Baue();
    ASSERT_EQ(projekt->Rinnen->Count(), 1);
    TRinne& r = *Rinne(0);
    EXPECT_EQ(r.Geschlossen, 1);
    EXPECT_EQ(r.Nummer, 1);
    EXPECT_EQ(Typen(r), std::vector<TEntwaesserungspunktTyp>(4, epAussenwinkel));
    std::vector<RPunkt> soll = {{-0.55, -0.55, 2.97}, {10.55, -0.55, 2.97}, {10.55, 8.55, 2.97}, {-0.55, 8.55, 2.97}};
    for (int i = 0; i < 4; ++i) {
        bool da = false;
        for (const RPunkt& s : soll)
            da = da || r.Punkt(i)->IsAt(s);
        EXPECT_TRUE(da) << i << ": " << r.Punkt(i)->X << " " << r.Punkt(i)->Y << " " << r.Punkt(i)->Z;
        EXPECT_NE(r.Punkt(i)->Kante, nullptr);
        EXPECT_FALSE(r.Punkt(i)->HasRinnenprofil());
    }
    // Each roof face drains straight into the gutter at the start of its eaves.
    EXPECT_EQ(projekt->Entwaesserungsflaechen->Count(), 4);
    EXPECT_EQ(projekt->OffeneEntwaesserungsflaechen->Count(), 0);
    EXPECT_EQ(projekt->UeberdeckteFlaechen->Count(), 0);
    EXPECT_NEAR(r.GetEinzugsflaeche(), 11 * 9, 1e-3) << "the plan area under the roof";
    for (TEntwaesserungsflaeche* d : Flaechen()) {
        auto* p = dynamic_cast<TRinnenPunkt*>(d->Abfluss);
        ASSERT_TRUE(p);
        EXPECT_GE(p->Flaechen->IndexOf(d), 0);
    }
    EXPECT_EQ(geaendert, 2) << "after the deletion and after the build";

    // The refresh draws the run's four segments; without an outlet they are red.
    projekt->Refresh();
    TKantenTypInfo& rinnenkanten = *projekt->TypKanten->Info(ktDachrinne);
    ASSERT_EQ(rinnenkanten.Count(), 4);
    EXPECT_EQ(rinnenkanten.Kante(0)->Farbe, TColor(255));
}

// The gutter follows the eaves outside the house whichever way the roof
// faces run round: a gable gets two runs with an end at each end, a hipped
// house a closed ring with an outer corner at each corner, an L-shaped one
// an inner corner in its angle; each corner takes 5 cm more gutter on both
// of its sides.
TEST_F(Entwaesserungsplan, EveryHouseGetsItsGutterOutsideAlongItsEaves)
{
    struct Fall {
        const char* name;
        std::function<void()> baue;
        int laeufe, enden, aussen, innen;
    };
    const auto ausGrundriss = [this](std::vector<dachtest::Planpunkt> grundriss) {
        std::unique_ptr<TDach> dach = dachtest::DachAusGrundriss(grundriss, 40, 3, 0.5);
        dach->IntersectFlaechen(true, false);
        projekt->Add(dach.release());
    };
    const Fall faelle[] = {
        {"gable", [&] { Standarddach<TSattelDach>({12, 9, 0.5, 0.5, 0.5, 0.5, 3, 3, 45, 45}); }, 2, 4, 0, 0},
        {"hipped", [&] { Standarddach<TWalmDach>({12, 9, 0.5, 0.5, 0.5, 0.5, 3, 45, 45, 45, 45}); }, 1, 0, 4, 0},
        {"hipped, faces running the other way round", [&] { ausGrundriss(dachtest::Rechteck(12, 9)); }, 1, 0, 4, 0},
        {"L-shaped hipped",
         [&] { Standarddach<TWinkelbau>({12, 10, 5, 4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 3, 40, 40, 40, 40, 40, 40}); }, 1, 0,
         5, 1},
        {"L-shaped hipped, faces running the other way round",
         [&] { ausGrundriss({{0, 0}, {12, 0}, {12, 4}, {5, 4}, {5, 10}, {0, 10}}); }, 1, 0, 5, 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        projekt->Clear();
        fall.baue();
        projekt->RebuildRinnen();
        ASSERT_EQ(projekt->Rinnen->Count(), fall.laeufe);
        std::map<TEntwaesserungspunktTyp, int> anzahl;
        int punkte = 0;
        for (int r = 0; r < fall.laeufe; ++r) {
            EXPECT_EQ(Rinne(r)->Geschlossen, fall.enden == 0 ? 1 : 0) << r;
            for (TEntwaesserungspunktTyp t : Typen(*Rinne(r))) {
                ++anzahl[t];
                ++punkte;
            }
        }
        EXPECT_EQ(anzahl[epBodenlinks] + anzahl[epBodenrechts], fall.enden);
        EXPECT_EQ(anzahl[epBodenlinks], anzahl[epBodenrechts]);
        EXPECT_EQ(anzahl[epAussenwinkel], fall.aussen);
        EXPECT_EQ(anzahl[epInnenwinkel], fall.innen);
        EXPECT_EQ(punkte, fall.enden + fall.aussen + fall.innen) << "no other kind of point";

        double traufen = 0, rinnen = 0;
        for (TKantentyp typ : {ktTraufe, ktDachrinne})
            for (int i = 0; i < projekt->TypKanten->Info(typ)->Count(); ++i)
                (typ == ktTraufe ? traufen : rinnen) += projekt->TypKanten->Info(typ)->Kante(i)->GetMenge(true);
        EXPECT_NEAR(rinnen, traufen + 0.1 * (fall.aussen - fall.innen), 1e-6) << "eaves " << traufen;
        // Every gutter point lies outside the roof, beside its eaves.
        for (int r = 0; r < fall.laeufe; ++r)
            for (int i = 0; i < Rinne(r)->Count(); ++i) {
                const RPunkt p = Rinne(r)->Punkt(i)->GetPosition();
                for (int g = 0; g < projekt->Count(); ++g)
                    for (TFlaeche* f : FlaechenIn(*projekt->Child(g)))
                        if (f->Typ == ftDach) {
                            REbene e;
                            f->GetEbene(e);
                            const RPunkt oben{p.X, p.Y, -(e.A * p.X + e.B * p.Y + e.D) / e.C};
                            EXPECT_FALSE(f->PunktInFlaeche(oben, true)) << r << "/" << i << " " << p.X << " " << p.Y;
                        }
            }
    }
}

TEST_F(Entwaesserungsplan, RebuildingTheGuttersRefreshesBuildsAndDrawsTheRuns)
{
    Walmdach();
    for (int lauf = 0; lauf < 2; ++lauf) {
        projekt->RebuildRinnen();
        EXPECT_EQ(projekt->Rinnen->Count(), 1) << lauf;
        EXPECT_EQ(projekt->TypKanten->Info(ktDachrinne)->Count(), 4) << lauf;
    }
    projekt->SetRinnenAktiv(0);
    projekt->RebuildRinnen();
    EXPECT_EQ(projekt->Rinnen->Count(), 0);
    EXPECT_EQ(projekt->TypKanten->Info(ktDachrinne)->Count(), 0);
}

TEST_F(Entwaesserungsplan, ALeanToGetsOneOpenRunFromItsRightEndToItsLeftEnd)
{
    Standarddach<TPultDach>({10, 8, 0.5, 0.5, 0.5, 0.5, 3, 20});
    Baue();
    ASSERT_EQ(projekt->Rinnen->Count(), 1);
    TRinne& r = *Rinne(0);
    EXPECT_EQ(r.Geschlossen, 0);
    EXPECT_EQ(Typen(r), (std::vector<TEntwaesserungspunktTyp>{epBodenrechts, epBodenlinks}));
    EXPECT_NEAR(r.GetMenge(true), 11, 1e-6);
    EXPECT_EQ(projekt->Entwaesserungsflaechen->Count(), 1);
    EXPECT_EQ(r.Punkt(0)->Flaechen->Count(), 1);
}

// Where a run starts at the top of a verge of a lower roof, its water goes
// onto that roof: the start becomes an area outlet.
TEST_F(Entwaesserungsplan, ARunStartingAtTheTopOfAVergeStartsWithAnAreaOutlet)
{
    Standarddach<TPultDach>({10, 8, 0.5, 0.5, 0.5, 0.5, 3, 20});
    Baue();
    ASSERT_EQ(projekt->Rinnen->Count(), 1);
    ASSERT_EQ(Rinne(0)->Punkt(0)->Typ, epBodenrechts);
    const RPunkt start = Rinne(0)->Punkt(0)->GetPosition();

    // A lower lean-to beside it, falling away to the front; its left verge
    // rises to the start of the gutter.
    const RPunkt s = start;
    Flaeche(*Gebaeude(), {{s.X, s.Y - 3, s.Z - 1}, {s.X + 3, s.Y - 3, s.Z - 1}, {s.X + 3, s.Y, s.Z}, s});
    Baue();
    TRinne* lauf = nullptr;
    for (int i = 0; i < projekt->Rinnen->Count(); ++i)
        if (Rinne(i)->Count() > 0 && Rinne(i)->Punkt(0)->IsAt(start))
            lauf = Rinne(i);
    ASSERT_TRUE(lauf);
    EXPECT_EQ(lauf->Punkt(0)->Typ, epFlaechenAuslauf);
    EXPECT_EQ(lauf->Punkt(lauf->Count() - 1)->Typ, epBodenlinks);
}

// On a half-hipped house each end of the short eaves of a hip face is where
// its hips meet the verges of the main faces: the water leaves the gutter
// there. The main eaves end at verges alone and keep their plain ends.
TEST_F(Entwaesserungsplan, TheEavesOfAHalfHipEndInAreaOutletsWhereItsHipsMeetTheVerges)
{
    Standarddach<TKrueppelWalmDach>({10, 8, 0.5, 0.5, 0.5, 0.5, 3, 5, 3, 5, 45, 45, 45, 45});
    // Built as the drawing rebuild does, after a refresh of the project; twice,
    // since every refresh files the roof points anew.
    for (int lauf = 0; lauf < 2; ++lauf) {
        projekt->RebuildRinnen();
        ASSERT_EQ(projekt->Rinnen->Count(), 4) << lauf;
        int halbwalm = 0, haupt = 0;
        for (int i = 0; i < 4; ++i) {
            const TRinne& r = *Rinne(i);
            ASSERT_EQ(r.Count(), 2) << lauf << " " << i;
            EXPECT_EQ(r.Geschlossen, 0);
            if (std::abs(r.Punkt(0)->Z - 4.97) < 1e-6) {
                ++halbwalm;
                EXPECT_EQ(Typen(r), (std::vector<TEntwaesserungspunktTyp>{epFlaechenAuslauf, epFlaechenAuslauf}))
                    << lauf << " " << i;
            } else {
                ++haupt;
                EXPECT_EQ(Typen(r), (std::vector<TEntwaesserungspunktTyp>{epBodenrechts, epBodenlinks}))
                    << lauf << " " << i;
            }
        }
        EXPECT_EQ(halbwalm, 2) << lauf;
        EXPECT_EQ(haupt, 2) << lauf;
        // Every face still drains into the start of its run.
        EXPECT_EQ(projekt->Entwaesserungsflaechen->Count(), 4);
        for (TEntwaesserungsflaeche* d : Flaechen()) {
            auto* p = dynamic_cast<TRinnenPunkt*>(d->Abfluss);
            ASSERT_TRUE(p);
            EXPECT_GE(p->Flaechen->IndexOf(d), 0);
        }
    }
}

TEST_F(Entwaesserungsplan, CornerKindsFollowTheAngleTheSideOfTheRoofAndTheHeights)
{
    // A roof face rising to +Y behind the eaves along X.
    std::unique_ptr<TFlaeche> dach(
        CreateFromArray<TFlaeche>(std::vector<RPunkt>{{-20, 0, 0}, {20, 0, 0}, {20, 20, 10}, {-20, 20, 10}}, ftDach,
                                  itNone, 0)
            .release());
    const double w = std::sqrt(0.5);
    struct Fall {
        const char* name;
        RPunkt a, b, c;
        TEntwaesserungspunktTyp typ;
    };
    const Fall faelle[] = {
        {"outer right angle", {-5, 0, 0}, {0, 0, 0}, {0, 5, 0}, epAussenwinkel},
        {"inner right angle", {-5, 0, 0}, {0, 0, 0}, {0, -5, 0}, epInnenwinkel},
        {"135 degrees, roof inside", {-5, 0, 0}, {0, 0, 0}, {5 * w, 5 * w, 0}, epGehrungsAussenwinkel},
        {"135 degrees, roof outside", {-5, 0, 0}, {0, 0, 0}, {5 * w, -5 * w, 0}, epGehrungsInnenwinkel},
        {"135 degrees inside, falling", {-5, 0, 0}, {0, 0, 0}, {5 * w, 5 * w, -1}, epGehrungsAussenwinkelFallend},
        {"135 degrees outside, falling", {-5, 0, 1}, {0, 0, 0}, {5 * w, -5 * w, 0}, epGehrungsInnenwinkelFallend},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(RinnenEckentyp(f.a, f.b, f.c, dach.get(), nullptr), f.typ) << f.name;
}

TEST_F(Entwaesserungsplan, TwoEavesMeetingAt135DegreesGiveAMitre)
{
    // Two faces at 0.6 falling to eaves along X and along the 45 degree line,
    // sharing the hip from (10,0,0); the second eaves end one metre lower
    // for the falling case.
    const double w = std::sqrt(0.5);
    for (bool fallend : {false, true}) {
        SCOPED_TRACE(fallend ? "two heights" : "one height");
        projekt = std::make_unique<TProjekt>();
        AktuellesProjekt = projekt.get();
        TDach* d = Gebaeude();
        // The hip runs from (10,0,0) along the bisector of the outer angle.
        const RPunkt hip{10 - 5 * std::tan(DegToRad(22.5)), 5, 3};
        Flaeche(*d, {{0, 5, 3}, hip, {10, 0, 0}, {0, 0, 0}});
        const RPunkt c{10 + 10 * w, 10 * w, fallend ? -1.0 : 0.0};
        // The second face: through the eaves b-c, rising 0.6 per metre inwards.
        const RPunkt n{-w, w, 0};
        auto hebe = [&](const RPunkt& p, double t) { return RPunkt{p.X + t * n.X, p.Y + t * n.Y, p.Z + 0.6 * t}; };
        if (!fallend) {
            Flaeche(*d, {hip, hebe(c, 5), c, {10, 0, 0}});
        } else {
            // The face through b, c and the hip's top; its far side runs up its fall line.
            const RPunkt u{c.X - 10, c.Y, c.Z}, v{hip.X - 10, hip.Y, hip.Z};
            const RPunkt nn{u.Y * v.Z - u.Z * v.Y, u.Z * v.X - u.X * v.Z, u.X * v.Y - u.Y * v.X};
            const double gx = -nn.X / nn.Z, gy = -nn.Y / nn.Z, gl = std::hypot(gx, gy);
            const RPunkt oben{c.X + 5 * gx / gl, c.Y + 5 * gy / gl, c.Z + 5 * (gx * gx + gy * gy) / gl};
            Flaeche(*d, {hip, oben, c, {10, 0, 0}});
        }
        Baue();
        ASSERT_EQ(projekt->Rinnen->Count(), 1);
        const std::vector<TEntwaesserungspunktTyp> typen = Typen(*Rinne(0));
        ASSERT_EQ(typen.size(), 3u);
        EXPECT_EQ(typen[1], fallend ? epGehrungsAussenwinkelFallend : epGehrungsAussenwinkel);
    }
}

TEST_F(Entwaesserungsplan, AUserPointOnACornerPassesItsTypeOneOnASegmentJoinsAndSplitsTheFaceAbove)
{
    Walmdach();
    TRinnenPunkt* ecke = Benutzerpunkt({-0.55, -0.55, 2.97}, epAussenwinkelMitAblauf);
    TRinnenPunkt* mitte = Benutzerpunkt({5, -0.55, 2.97}, epAblauf);
    TRinnenPunkt* daneben = Benutzerpunkt({5, 20, 2.97}, epAblauf);
    Baue();
    TRinne& r = *Rinne(0);
    ASSERT_EQ(r.Count(), 5);
    EXPECT_LT(r.IndexOf(ecke), 0) << "not inserted";
    EXPECT_NE(ecke->Kante, nullptr);
    int typEcke = 0;
    for (int i = 0; i < r.Count(); ++i)
        typEcke += r.Punkt(i)->IsAt(ecke->GetPosition()) && r.Punkt(i)->Typ == epAussenwinkelMitAblauf;
    EXPECT_EQ(typEcke, 1);
    const int i = r.IndexOf(mitte);
    ASSERT_GE(i, 0);
    EXPECT_TRUE(mitte->IsBetween(r.Punkt(i - 1), r.Punkt((i + 1) % r.Count())));
    EXPECT_EQ(mitte->Kante, r.Punkt(i - 1)->Kante);
    EXPECT_LT(r.IndexOf(daneben), 0);
    EXPECT_EQ(daneben->Kante, nullptr);
    // The front face is cut along the fall line through (5, -0.5).
    ASSERT_EQ(projekt->Entwaesserungsflaechen->Count(), 5);
    int amSchnitt = 0;
    for (TEntwaesserungsflaeche* d : Flaechen())
        amSchnitt += d->FindEckpunkt({5, -0.5, 3}) != nullptr;
    EXPECT_EQ(amSchnitt, 2);
    // On a closed run too the user point takes the piece of the stretch it heads.
    ASSERT_EQ(mitte->Flaechen->Count(), 1);
    EXPECT_NE(dynamic_cast<TFlaeche*>(mitte->Flaechen->Child(0))->FindEckpunkt({5, -0.5, 3}), nullptr);
    EXPECT_EQ(r.Punkt(i - 1)->Flaechen->Count(), 1);

    // The outlet makes the segments green; the user points survive the deletion.
    projekt->Refresh();
    EXPECT_EQ(projekt->TypKanten->Info(ktDachrinne)->Kante(0)->Farbe, TColor(65280));
    EXPECT_TRUE(projekt->CheckRinnenAblaeufe());
    projekt->LoescheRinnen();
    EXPECT_EQ(projekt->Rinnenpunkte->Count(), 3);
    EXPECT_EQ(mitte->Kante, nullptr);
    EXPECT_EQ(mitte->Typ, epAblauf);
}

TEST_F(Entwaesserungsplan, WithAutomaticGuttersOffTheBuildOnlyDeletes)
{
    Walmdach();
    Baue();
    ASSERT_EQ(projekt->Rinnen->Count(), 1);
    projekt->Entwaesserungsplanung = 0;
    geaendert = 0;
    projekt->ErstelleEntwaesserungsplan();
    EXPECT_EQ(projekt->Rinnen->Count(), 0);
    EXPECT_EQ(projekt->Entwaesserungsflaechen->Count(), 0);
    EXPECT_EQ(geaendert, 2);
    EXPECT_TRUE(projekt->CheckRinnenAblaeufe()) << "off: nothing to check";
}

TEST_F(Entwaesserungsplan, TheOutletCheckCountsNoAreaOutletAndAsksBeforeGoingOn)
{
    testsupport::MessageRecorder boxen;
    Walmdach(0);
    Walmdach(30);
    Baue();
    ASSERT_EQ(projekt->Rinnen->Count(), 2);
    Rinne(0)->Punkt(0)->Typ = epFlaechenAuslauf;
    Rinne(1)->Punkt(2)->Typ = epGehrungsAussenwinkelFallendMitAblauf;
    for (TModalResult antwort : {mrNo, mrYes}) {
        boxen.answer = antwort;
        EXPECT_EQ(projekt->CheckRinnenAblaeufe(), antwort == mrYes);
        EXPECT_TRUE(Rinne(0)->Selected) << "the run without outlet is shown";
        EXPECT_FALSE(Rinne(1)->Selected);
    }
    ASSERT_EQ(boxen.messages.size(), 2);
    EXPECT_EQ(boxen.messages[0], QStringLiteral("Mindestens eine Rinne hat keinen Ablauf!\rFortsetzen?"));
    EXPECT_EQ(boxen.types[0], TMsgDlgType::mtWarning);
    Rinne(0)->Punkt(1)->Typ = epAblauf;
    EXPECT_TRUE(projekt->CheckRinnenAblaeufe());
    EXPECT_EQ(boxen.messages.size(), 2);
}

TEST_F(Entwaesserungsplan, AnAreaUnderAHigherOverhangIsCoveredAndShownYellow)
{
    Flaeche(*Gebaeude(), {{0, 0, 0}, {0, 6, 3}, {10, 6, 3}, {10, 0, 0}});
    Flaeche(*Gebaeude(), {{-1, 4, 4}, {-1, 8, 6}, {11, 8, 6}, {11, 4, 4}});
    Baue();
    ASSERT_EQ(projekt->UeberdeckteFlaechen->Count(), 1);
    auto* d = dynamic_cast<TEntwaesserungsflaeche*>(projekt->UeberdeckteFlaechen->Child(0));
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->GetFlag(efUeberdeckt));
    RPunkt min, max;
    InitMinMax(min, max);
    d->GetMinMax(min, max);
    EXPECT_NEAR(min.Y, 4, 1e-6) << "the strip under the upper eaves";
    for (TEntwaesserungsflaeche* f : Flaechen())
        EXPECT_EQ(f->GetFlag(efUeberdeckt), f == d);
    RecordingCanvas canvas;
    d->SetSelected(true);
    d->Paint(QRect(0, 0, 100, 100), canvas);
    EXPECT_EQ(d->SelColor, TColor(65535));
}

TEST_F(Entwaesserungsplan, AWallValleyRoutingEndingOnAGutterShareGivesHalfToEachPoint)
{
    // A face falling towards a wall along y = 0 (its lowest edge a wall
    // valley), whose low end meets the eaves of a face to the right.
    TDach* d = Gebaeude();
    // Its sides run down the fall line, so they are verges.
    TFlaeche* a = Flaeche(*d, {{0, 0, 1}, {-0.5, 3.75, 3.8625}, {9.5, 3.75, 2.8625}, {10, 0, 0}});
    for (int i = 0; i < a->Count(); ++i) {
        const TPunkt& c = *a->Punkt(i);
        const TPunkt& n = *a->Punkt((i + 1) % a->Count());
        if ((c.IsAt({0, 0, 1}) && n.IsAt({10, 0, 0})) || (c.IsAt({10, 0, 0}) && n.IsAt({0, 0, 1})))
            a->Punkt(i)->Kantentyp = ktWandkehleLinks;
    }
    Flaeche(*Gebaeude(), {{10, -5, 0}, {10, 5, 0}, {14, 5, 3}, {14, -5, 3}});
    Baue();
    ASSERT_EQ(projekt->Rinnenfuehrungen->Count(), 1);
    auto* f = dynamic_cast<TRinnenfuehrung*>(projekt->Rinnenfuehrungen->Child(0));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->Tiefpunkt->IsAt({10, 0, 0}));
    EXPECT_TRUE(f->Hochpunkt->IsAt({0, 0, 1}));
    ASSERT_EQ(f->Flaechen->Count(), 1);
    ASSERT_EQ(f->Ziele->Count(), 2);
    const double wasser = f->GetMenge(true);
    EXPECT_NEAR(wasser, 37.5, 0.01) << "the face's plan area";
    for (int i = 0; i < 2; ++i) {
        auto* p = dynamic_cast<TRinnenPunkt*>(f->Ziele->Child(i));
        ASSERT_TRUE(p);
        EXPECT_GE(p->Zufluesse->IndexOf(f), 0);
        EXPECT_NEAR(p->GetMenge(true) - Planflaeche(*p->Flaechen), wasser / 2, 1e-3);
    }
    EXPECT_EQ(projekt->OffeneEntwaesserungsflaechen->Count(), 0);

    // Freed with the next deletion.
    projekt->LoescheRinnen();
    EXPECT_EQ(projekt->Rinnenfuehrungen->Count(), 0);
    EXPECT_EQ(projekt->Rinnen->Count(), 0);
    EXPECT_EQ(projekt->Entwaesserungsflaechen->Count(), 0);
    projekt->ErstelleEntwaesserungsplan();
    EXPECT_EQ(projekt->Rinnenfuehrungen->Count(), 1) << "rebuilt, not piled up";
}

TEST_F(Entwaesserungsplan, TwoLevelWallValleysInOneLineBecomeOneRouting)
{
    // Two faces side by side falling to a wall along y = 0.
    TDach* d = Gebaeude();
    for (double x : {0.0, 5.0}) {
        TFlaeche* f = Flaeche(*d, {{x, 0, 0}, {x, 4, 3}, {x + 5, 4, 3}, {x + 5, 0, 0}});
        for (int i = 0; i < f->Count(); ++i)
            if (IsEqual(f->Punkt(i)->Y, 0) && IsEqual(f->Punkt((i + 1) % f->Count())->Y, 0))
                f->Punkt(i)->Kantentyp = ktWandkehleLinks;
    }
    Baue();
    EXPECT_EQ(projekt->Rinnen->Count(), 0);
    ASSERT_EQ(projekt->Rinnenfuehrungen->Count(), 1) << "the second one is merged and freed";
    auto* f = dynamic_cast<TRinnenfuehrung*>(projekt->Rinnenfuehrungen->Child(0));
    ASSERT_TRUE(f);
    const bool vonLinks = f->Tiefpunkt->IsAt({0, 0, 0}) && f->Hochpunkt->IsAt({10, 0, 0});
    const bool vonRechts = f->Tiefpunkt->IsAt({10, 0, 0}) && f->Hochpunkt->IsAt({0, 0, 0});
    EXPECT_TRUE(vonLinks || vonRechts);
    ASSERT_EQ(f->Flaechen->Count(), 2);
    for (TEntwaesserungsflaeche* e : Flaechen())
        EXPECT_EQ(e->Abfluss, f) << "no area keeps the freed routing";
}

TEST_F(Entwaesserungsplan, AChimneyCutOutLeavesNoPieceARoofWindowOpeningKeepsItsPiece)
{
    const std::vector<RPunkt> loch{{4, -0.5 + 1, 4}, {6, 0.5, 4}, {6, 1.5, 5}, {4, 1.5, 5}};
    for (bool fenster : {false, true}) {
        SCOPED_TRACE(fenster ? "roof window" : "chimney");
        projekt = std::make_unique<TProjekt>();
        AktuellesProjekt = projekt.get();
        TWalmDach* haus = Walmdach();
        TFlaeche* vorn = nullptr;
        for (TFlaeche* f : FlaechenIn(*haus))
            if (f->Typ == ftDach && f->FindEckpunkt({-0.5, -0.5, 3}) && f->FindEckpunkt({10.5, -0.5, 3}))
                vorn = f;
        ASSERT_TRUE(vorn);
        vorn->Fehlflaechen->Add(CreateFromArray<TFehlFlaeche>(loch, ftDach, fenster ? itFehl : itKamin, 0).release());
        if (fenster) {
            auto* df = new TDachFenster();
            df->Add(CreateFromArray<TFlaeche>(loch, ftFenster, itNone, 0).release());
            projekt->Add(df);
        }
        Baue();
        int imLoch = 0;
        for (TEntwaesserungsflaeche* d : Flaechen())
            imLoch += d->FindEckpunkt(loch[0]) && d->FindEckpunkt(loch[2]);
        EXPECT_EQ(imLoch, fenster ? 1 : 0);
        // Above a chimney the water finds no way; above a window it runs over the window.
        EXPECT_EQ(projekt->OffeneEntwaesserungsflaechen->Count(), fenster ? 0 : 1);
    }
}

TEST_F(Entwaesserungsplan, AnLShapedHippedHouseWithAChimneyGetsFiveOuterAndOneInnerCorner)
{
    auto* haus = Standarddach<TWinkelbau>({12, 10, 5, 4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 3, 40, 40, 40, 40, 40, 40});
    haus->SaveOriginalFlaechen();
    std::unique_ptr<TKamin> kamin = BaueKamin(50, 50, 1.5, 0, 40, false);
    kamin->Verschieben(3, 8.5, 0);
    kamin->PlaceOnDach();
    projekt->Add(kamin.release());
    projekt->Verschneiden();
    Baue();
    ASSERT_EQ(projekt->Rinnen->Count(), 1);
    std::vector<TEntwaesserungspunktTyp> typen = Typen(*Rinne(0));
    std::sort(typen.begin(), typen.end());
    std::vector<TEntwaesserungspunktTyp> soll(5, epAussenwinkel);
    soll.insert(soll.begin(), epInnenwinkel);
    EXPECT_EQ(typen, soll);
    EXPECT_EQ(Rinne(0)->Geschlossen, 1);
    TFlaeche* loch = nullptr;
    for (TFlaeche* f : FlaechenIn(*haus))
        if (f->Fehlflaechen->Count() == 1)
            loch = FlaechenIn(*f->Fehlflaechen).front();
    ASSERT_TRUE(loch) << "the chimney is cut into the roof";
    for (TEntwaesserungsflaeche* d : Flaechen())
        EXPECT_FALSE(loch->PunktImInneren(d->GetInnenpunkt(), false));
    EXPECT_GT(projekt->Entwaesserungsflaechen->Count(), 8) << "the face with the chimney is cut along its sides";
    // The faces beside the valley drain along it into the gutter at the inner corner.
    TRinnenfuehrung* kehle = nullptr;
    for (int i = 0; i < projekt->Rinnenfuehrungen->Count(); ++i)
        if (auto* f = dynamic_cast<TRinnenfuehrung*>(projekt->Rinnenfuehrungen->Child(i));
            f && f->Tiefpunkt->IsAt({7.5, 4.5, 3}))
            kehle = f;
    ASSERT_TRUE(kehle);
    EXPECT_TRUE(kehle->Hochpunkt->IsAt({10, 7, 3 + 2.5 * std::tan(DegToRad(40))}));
    EXPECT_EQ(kehle->Flaechen->Count(), 2);
    ASSERT_EQ(kehle->Ziele->Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_GE(Rinne(0)->IndexOf(kehle->Ziele->Child(i)), 0);
    EXPECT_EQ(projekt->OffeneEntwaesserungsflaechen->Count(), 0);
}

TEST_F(Entwaesserungsplan, APieceCrossedByTwoValleysIsSplitAlongTheFirstOnly)
{
    Flaeche(*Gebaeude(), {{0, 0, 0}, {0, 4, 3}, {10, 4, 3}, {10, 0, 0}});
    projekt->Refresh();
    TPunkt a1({3, 0, 0}, false), b1({3, 4, 3}, false), a2({7, 0, 0}, false), b2({7, 4, 3}, false);
    projekt->TypKanten->Info(ktKehle)->Add(new TKante(&a1, &b1, nullptr, nullptr));
    projekt->TypKanten->Info(ktKehle)->Add(new TKante(&a2, &b2, nullptr, nullptr));
    projekt->ErstelleEntwaesserungsplan();
    ASSERT_EQ(projekt->Entwaesserungsflaechen->Count(), 2);
    std::vector<double> mengen;
    for (TEntwaesserungsflaeche* d : Flaechen())
        mengen.push_back(d->GetMenge(true));
    std::sort(mengen.begin(), mengen.end());
    EXPECT_NEAR(mengen[0], 15, 1e-6);
    EXPECT_NEAR(mengen[1], 35, 1e-6);
}

TEST_F(Entwaesserungsplan, AFailureInsideTheBuildIsLoggedAndKeepsTheNumberedRuns)
{
    Walmdach();
    Benutzerpunkt({5, -0.55, 2.97}, epAblauf);
    RinnenpunktTraufkanteHook = [](TCADBase&) -> TKante* { throw Exception(QStringLiteral("kaputt")); };
    Baue();
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("ErstelleEntwaesserungsplan: Exception: kaputt")));
    ASSERT_EQ(projekt->Rinnen->Count(), 1);
    EXPECT_EQ(Rinne(0)->Nummer, 1);
    EXPECT_EQ(Rinne(0)->Count(), 5);
    EXPECT_EQ(geaendert, 2);
    ResetRinnenHooks();
    projekt->LoescheRinnen();
    EXPECT_EQ(projekt->Rinnenpunkte->Count(), 1);
}

TEST_F(Entwaesserungsplan, AUserOutletInTheMiddleOfAGutterTakesThePieceOfTheStretchItHeads)
{
    // A gable house 10 x 8 m at 35 degrees without overhangs: one open run
    // beside each eaves, each from its right end at x = 10 to its left end.
    Standarddach<TSattelDach>({10, 8, 0, 0, 0, 0, 3, 3, 35, 35});
    TRinnenPunkt* ablauf = Benutzerpunkt({5, -0.05, 2.97}, epAblauf);
    for (int lauf = 0; lauf < 2; ++lauf) {
        SCOPED_TRACE(lauf);
        projekt->Refresh();
        projekt->RebuildRinnen();
        ASSERT_EQ(projekt->Rinnen->Count(), 2);
        TRinne* vorne = Rinne(0)->IndexOf(ablauf) >= 0 ? Rinne(0) : Rinne(1);
        TRinne* hinten = vorne == Rinne(0) ? Rinne(1) : Rinne(0);
        ASSERT_EQ(vorne->Count(), 3);
        ASSERT_EQ(vorne->Punkt(1), ablauf);
        EXPECT_TRUE(vorne->Punkt(0)->IsAt({10, -0.05, 2.97}));
        EXPECT_EQ(ablauf->Kante, vorne->Punkt(0)->Kante) << "the user point shares the eaves edge";
        // The front face is split at the outlet; the plan area stays.
        ASSERT_EQ(projekt->Entwaesserungsflaechen->Count(), 3);
        EXPECT_NEAR(Planflaeche(*projekt->Entwaesserungsflaechen), 80, 0.05);
        // Each point takes the piece beside the stretch it heads: the first
        // point 10 -> 5, the outlet 5 -> 0.
        ASSERT_EQ(ablauf->Flaechen->Count(), 1);
        auto* stueck = dynamic_cast<TEntwaesserungsflaeche*>(ablauf->Flaechen->Child(0));
        EXPECT_EQ(stueck->Abfluss, ablauf);
        EXPECT_NE(stueck->FindEckpunkt({0, 0, 3}), nullptr);
        EXPECT_NE(stueck->FindEckpunkt({5, 0, 3}), nullptr);
        EXPECT_NEAR(ablauf->GetMenge(true), 20, 0.05);
        EXPECT_NEAR(vorne->Punkt(0)->GetMenge(true), 20, 0.05);
        EXPECT_NEAR(hinten->Punkt(0)->GetMenge(true), 40, 0.05);
        EXPECT_NEAR(vorne->GetEinzugsflaeche(), 40, 0.05);
        EXPECT_EQ(projekt->OffeneEntwaesserungsflaechen->Count(), 0);
    }
}

// Two faces falling onto a shared eaves give a level routing; its end lies on
// the top edge of a lean-to that drains onto a lower face, and that face into
// the gutter. The routing's water follows the same chain into the gutter.
TEST_F(Entwaesserungsplan, ARoutingEndingOnAnAreaThatDrainsOntoAnotherKeepsItsWaterInThePlan)
{
    TDach* d = Gebaeude();
    Flaeche(*d, {{0, 0, 3}, {10, 0, 3}, {10, 4, 5}, {0, 4, 5}});
    Flaeche(*d, {{0, -4, 5}, {0, 0, 3}, {10, 0, 3}, {10, -4, 5}});
    Flaeche(*d, {{10, -4, 3}, {10, 4, 3}, {14, 4, 1}, {14, -4, 1}});
    Flaeche(*d, {{14, -4, 1}, {14, 4, 1}, {18, 4, 0}, {18, -4, 0}});
    Baue();
    TEntwaesserungsflaeche *pult = nullptr, *unten = nullptr;
    for (TEntwaesserungsflaeche* e : Flaechen()) {
        if (e->PunktInFlaeche({12, 0, 2}, false))
            pult = e;
        if (e->PunktInFlaeche({16, 0, 0.5}, false))
            unten = e;
    }
    ASSERT_TRUE(pult && unten);
    ASSERT_EQ(pult->Abfluss, unten) << "the lean-to drains onto the lower face";
    auto* p = dynamic_cast<TRinnenPunkt*>(unten->Abfluss);
    ASSERT_TRUE(p) << "the lower face drains into the gutter";

    ASSERT_EQ(projekt->Rinnenfuehrungen->Count(), 1);
    auto* f = dynamic_cast<TRinnenfuehrung*>(projekt->Rinnenfuehrungen->Child(0));
    ASSERT_TRUE(f);
    EXPECT_NEAR(f->Tiefpunkt->Z, f->Hochpunkt->Z, 1e-9) << "level";
    ASSERT_EQ(f->Ziele->Count(), 1);
    EXPECT_EQ(f->Ziele->Child(0), p);
    EXPECT_GE(p->Zufluesse->IndexOf(f), 0);
    EXPECT_NEAR(f->GetMenge(true), 80, 0.01) << "the two faces' plan area";
    const double pultImPlan = pult->GetMenge(true) * std::cos(DegToRad(pult->Alpha));
    EXPECT_NEAR(pultImPlan, 32, 0.01);
    EXPECT_NEAR(p->GetMenge(true), Planflaeche(*p->Flaechen) + pultImPlan + f->GetMenge(true), 1e-6)
        << "the lean-to's water reaches the gutter through the lower face";
}

namespace {

// The whole plan as text: every run with its points (place in hex, type,
// eaves edge by its ends, areas), every area with its corners, flags, where
// its water goes and what flows into it, every routing with its ends,
// areas, targets and inflows. Objects are named by their place in their
// lists, so two builds of one project compare.
QStringList Plan(TProjekt& projekt)
{
    std::map<const TQivPersistent*, QString> namen;
    auto lauf = [&](int i) { return dynamic_cast<TRinne*>(projekt.Rinnen->Child(i)); };
    for (int r = 0; r < projekt.Rinnen->Count(); ++r)
        for (int i = 0; lauf(r) && i < lauf(r)->Count(); ++i)
            namen[lauf(r)->Punkt(i)] = QStringLiteral("R%1.%2").arg(r).arg(i);
    for (int i = 0; i < projekt.Entwaesserungsflaechen->Count(); ++i)
        namen[projekt.Entwaesserungsflaechen->Items(i)] = QStringLiteral("F%1").arg(i);
    for (int i = 0; i < projekt.Rinnenfuehrungen->Count(); ++i)
        namen[projekt.Rinnenfuehrungen->Items(i)] = QStringLiteral("L%1").arg(i);
    auto name = [&](const TQivPersistent* o) {
        const auto it = namen.find(o);
        return it != namen.end() ? it->second : o ? QStringLiteral("?") : QStringLiteral("-");
    };
    auto liste = [&](const TCADBase& l) {
        QStringList n;
        for (int i = 0; i < l.Count(); ++i)
            n << name(l.Items(i));
        return n.join(QLatin1Char(','));
    };
    auto ort = [](const RPunkt& p) { return QStringLiteral("(%1 %2 %3)").arg(p.X, 0, 'a').arg(p.Y, 0, 'a').arg(p.Z, 0, 'a'); };
    QStringList z;
    for (int r = 0; r < projekt.Rinnen->Count(); ++r) {
        z << QStringLiteral("Rinne %1 geschlossen %2").arg(r).arg(lauf(r)->Geschlossen);
        for (int i = 0; i < lauf(r)->Count(); ++i) {
            const TRinnenPunkt& p = *lauf(r)->Punkt(i);
            QString kante = QStringLiteral("-");
            if (p.Kante && p.Kante->StartPunkt && p.Kante->EndPunkt)
                kante = ort(p.Kante->StartPunkt->GetPosition()) + ort(p.Kante->EndPunkt->GetPosition());
            z << QStringLiteral("  %1 %2 %3 %4 in %5 zu %6")
                     .arg(name(&p), ort(p.GetPosition()))
                     .arg(int(p.Typ))
                     .arg(kante, liste(*p.Flaechen), liste(*p.Zufluesse));
        }
    }
    for (int i = 0; i < projekt.Entwaesserungsflaechen->Count(); ++i) {
        auto* d = dynamic_cast<TEntwaesserungsflaeche*>(projekt.Entwaesserungsflaechen->Child(i));
        QString ecken;
        for (int k = 0; k < d->Count(); ++k)
            ecken += ort(d->Punkt(k)->GetPosition());
        z << QStringLiteral("F%1 %2 ueberdeckt %3 nach %4 von %5")
                 .arg(i)
                 .arg(ecken)
                 .arg(d->GetFlag(efUeberdeckt))
                 .arg(name(d->Abfluss), liste(*d->Zufluesse));
    }
    for (int i = 0; i < projekt.Rinnenfuehrungen->Count(); ++i) {
        auto* f = dynamic_cast<TRinnenfuehrung*>(projekt.Rinnenfuehrungen->Child(i));
        z << QStringLiteral("L%1 %2%3 Flaechen %4 Ziele %5 von %6")
                 .arg(i)
                 .arg(ort(f->Tiefpunkt->GetPosition()), ort(f->Hochpunkt->GetPosition()))
                 .arg(liste(*f->Flaechen), liste(*f->Ziele), liste(*f->Zufluesse));
    }
    z << QStringLiteral("offen ") + liste(*projekt.OffeneEntwaesserungsflaechen);
    z << QStringLiteral("ueberdeckt ") + liste(*projekt.UeberdeckteFlaechen);
    return z;
}

} // namespace

// The plan looks at what lies near each face, edge, piece and area through
// plan grids; it must be the one of looking at everything, for each of the
// cases above alone and for all of them in one project (where the grids
// hold many): hipped houses in a row, an L with a chimney and valleys, lean-
// tos with an area outlet, a half-hip, an area under a higher overhang,
// wall-valley routings, a chimney and a roof window cut into a roof, user
// points, and a routing onto an area that drains onto another.
TEST_F(Entwaesserungsplan, LookingNearByGivesThePlanOfLookingAtEverything)
{
    auto dachflaeche = [&](TWalmDach* haus, double x) {
        for (TFlaeche* f : FlaechenIn(*haus))
            if (f->Typ == ftDach && f->FindEckpunkt({x - 0.5, -0.5, 3}) && f->FindEckpunkt({x + 10.5, -0.5, 3}))
                return f;
        return static_cast<TFlaeche*>(nullptr);
    };
    const std::vector<std::function<void(double)>> teile = {
        [&](double x) {
            for (int i = 0; i < 4; ++i)
                Walmdach(x + 12 * i);
        },
        [&](double x) {
            auto* haus =
                Standarddach<TWinkelbau>({12, 10, 5, 4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 3, 40, 40, 40, 40, 40, 40}, x);
            haus->SaveOriginalFlaechen();
            std::unique_ptr<TKamin> kamin = BaueKamin(50, 50, 1.5, 0, 40, false);
            kamin->Verschieben(x + 3, 8.5, 0);
            kamin->PlaceOnDach();
            projekt->Add(kamin.release());
            projekt->Verschneiden();
        },
        [&](double x) {
            Standarddach<TPultDach>({10, 8, 0.5, 0.5, 0.5, 0.5, 3, 20}, x);
            projekt->Refresh();
            projekt->ErstelleEntwaesserungsplan();
            const RPunkt s = Rinne(projekt->Rinnen->Count() - 1)->Punkt(0)->GetPosition();
            Flaeche(*Gebaeude(), {{s.X, s.Y - 3, s.Z - 1}, {s.X + 3, s.Y - 3, s.Z - 1}, {s.X + 3, s.Y, s.Z}, s});
        },
        [&](double x) { Standarddach<TKrueppelWalmDach>({10, 8, 0.5, 0.5, 0.5, 0.5, 3, 5, 3, 5, 45, 45, 45, 45}, x); },
        [&](double x) {
            Flaeche(*Gebaeude(), {{x, 0, 0}, {x, 6, 3}, {x + 10, 6, 3}, {x + 10, 0, 0}});
            Flaeche(*Gebaeude(), {{x - 1, 4, 4}, {x - 1, 8, 6}, {x + 11, 8, 6}, {x + 11, 4, 4}});
        },
        [&](double x) {
            TDach* d = Gebaeude();
            for (double dx : {0.0, 5.0}) {
                TFlaeche* f = Flaeche(*d, {{x + dx, 0, 0}, {x + dx, 4, 3}, {x + dx + 5, 4, 3}, {x + dx + 5, 0, 0}});
                for (int i = 0; i < f->Count(); ++i)
                    if (IsEqual(f->Punkt(i)->Y, 0) && IsEqual(f->Punkt((i + 1) % f->Count())->Y, 0))
                        f->Punkt(i)->Kantentyp = ktWandkehleLinks;
            }
        },
        [&](double x) {
            TWalmDach* haus = Walmdach(x);
            const std::vector<RPunkt> loch{{x + 4, 0.5, 4}, {x + 6, 0.5, 4}, {x + 6, 1.5, 5}, {x + 4, 1.5, 5}};
            dachflaeche(haus, x)->Fehlflaechen->Add(CreateFromArray<TFehlFlaeche>(loch, ftDach, itKamin, 0).release());
            TWalmDach* zweites = Walmdach(x + 14);
            std::vector<RPunkt> fenster = loch;
            for (RPunkt& p : fenster)
                p.X += 14;
            dachflaeche(zweites, x + 14)
                ->Fehlflaechen->Add(CreateFromArray<TFehlFlaeche>(fenster, ftDach, itFehl, 0).release());
            auto* df = new TDachFenster();
            df->Add(CreateFromArray<TFlaeche>(fenster, ftFenster, itNone, 0).release());
            projekt->Add(df);
        },
        [&](double x) {
            Walmdach(x);
            Benutzerpunkt({x - 0.55, -0.55, 2.97}, epAussenwinkelMitAblauf);
            Benutzerpunkt({x + 5, -0.55, 2.97}, epAblauf);
            Benutzerpunkt({x + 5, 20, 2.97}, epAblauf);
        },
        [&](double x) {
            TDach* d = Gebaeude();
            Flaeche(*d, {{x, 0, 3}, {x + 10, 0, 3}, {x + 10, 4, 5}, {x, 4, 5}});
            Flaeche(*d, {{x, -4, 5}, {x, 0, 3}, {x + 10, 0, 3}, {x + 10, -4, 5}});
            Flaeche(*d, {{x + 10, -4, 3}, {x + 10, 4, 3}, {x + 14, 4, 1}, {x + 14, -4, 1}});
            Flaeche(*d, {{x + 14, -4, 1}, {x + 14, 4, 1}, {x + 18, 4, 0}, {x + 18, -4, 0}});
        },
        [&](double x) {
            // A lean-to whose eaves lies on the top edges of two lower faces:
            // its water goes onto the first of them in the plan's order.
            TDach* d = Gebaeude();
            Flaeche(*d, {{x, -4, 3}, {x, 4, 3}, {x + 4, 4, 1}, {x + 4, -4, 1}});
            Flaeche(*d, {{x + 4, -4, 1}, {x + 4, 0, 1}, {x + 8, 0, 0}, {x + 8, -4, 0}});
            Flaeche(*d, {{x + 4, 0, 1}, {x + 4, 4, 1}, {x + 8, 4, 0}, {x + 8, 0, 0}});
        },
        [&](double x) {
            // A user outlet in the gutter of the lower face splits it; the
            // new corner on the lean-to's eaves splits the lean-to above,
            // which was looked at before and found without points.
            TDach* d = Gebaeude();
            Flaeche(*d, {{x, -4, 3}, {x, 4, 3}, {x + 4, 4, 1}, {x + 4, -4, 1}});
            Flaeche(*Gebaeude(), {{x + 4, -4, 1}, {x + 4, 4, 1}, {x + 8, 4, 0}, {x + 8, -4, 0}});
            Benutzerpunkt({x + 8.05, 1, -0.03}, epAblauf);
        },
        [&](double x) {
            // A lean-to above a main roof whose eaves ends on the main roof:
            // that end of its gutter empties onto the main roof's area.
            Flaeche(*Gebaeude(), {{x, 0, 3}, {x + 20, 0, 3}, {x + 20, 10, 8}, {x, 10, 8}});
            Flaeche(*Gebaeude(), {{x + 15, 0.5, 5}, {x + 15, 4, 5}, {x + 18, 4, 7}, {x + 18, 0.5, 7}});
        },
        [&](double x) {
            // A gabled house whose eaves corners touch those of a hipped
            // one: a run along the gabled eaves goes on round the hipped
            // house, which then has free ends.
            Walmdach(x);
            Standarddach<TSattelDach>({10, 8, 0.5, 0.5, 0.5, 0.5, 3, 3, 45, 45}, x + 11);
        },
        [&](double x) {
            // Squares of 2 m falling to a side each at random: their eaves
            // meet at the grid points by threes and fours, so runs branch,
            // and where one is laid, others find a free end.
            std::mt19937 zufall(23);
            TDach* d = Gebaeude();
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j) {
                    const double x0 = x + 2 * i, y0 = 2.0 * j;
                    std::vector<RPunkt> e = {{x0, y0, 0}, {x0 + 2, y0, 0}, {x0 + 2, y0 + 2, 0}, {x0, y0 + 2, 0}};
                    const unsigned seite = zufall() % 4; // the eaves from corner seite to the next
                    for (unsigned k = 2; k < 4; ++k)
                        e[(seite + k) % 4].Z = 1;
                    Flaeche(*d, e);
                }
        },
    };
    auto vergleiche = [&](const std::vector<size_t>& welche, const char* was) {
        projekt = std::make_unique<TProjekt>();
        AktuellesProjekt = projekt.get();
        for (size_t k = 0; k < welche.size(); ++k)
            teile[welche[k]](40.0 * double(k));
        QStringList plan[2];
        for (const bool vorauswahl : {false, true}) {
            const ScopedChange<bool> schalter(BoxVorauswahl, vorauswahl);
            Baue();
            plan[vorauswahl] = Plan(*projekt);
        }
        EXPECT_EQ(plan[true], plan[false]) << was;
        EXPECT_GT(projekt->Entwaesserungsflaechen->Count(), 0) << was;
    };
    std::vector<size_t> alle;
    for (size_t k = 0; k < teile.size(); ++k) {
        vergleiche({k}, "einzeln");
        alle.push_back(k);
    }
    vergleiche(alle, "alle");
}

// Eaves edges in a known order: a loop round J, K and a triangle at M hang
// on the edge J-M, and a free edge reaches J from F. The first open run goes
// from F through J and M round the triangle; J is then a free end of K-J,
// which comes before F's edge in the list: it starts the second open run
// round the loop, not a closed one.
TEST_F(Entwaesserungsplan, AnEdgeARunLeavesWithAFreeEndStartsTheNextOpenRun)
{
    const RPunkt K{0, 0, 3}, J{2, 0, 3}, M{2, -2, 3}, P{-2, 0, 3}, R{-1, 2, 3}, S{4, -2, 3}, T{3, -4, 3},
        G{4, 0, 3}, F{6, 0, 3};
    TFlaeche* dach = Flaeche(*Gebaeude(), {F, G, J, M, S, T, M, K, P, R});
    const std::vector<std::pair<RPunkt, RPunkt>> kanten = {{J, M}, {K, J}, {K, P}, {P, R}, {R, K},
                                                           {M, S}, {S, T}, {T, M}, {G, J}, {F, G}};
    QStringList plan[2];
    for (const bool vorauswahl : {false, true}) {
        const ScopedChange<bool> schalter(BoxVorauswahl, vorauswahl);
        projekt->Refresh();
        TKantenTypInfo& traufen = *projekt->TypKanten->Info(ktTraufe);
        traufen.Clear();
        for (const auto& [a, b] : kanten) {
            TPunkt s(a, false), e(b, false);
            traufen.Add(new TKante(&s, &e, dach, nullptr));
        }
        projekt->ErstelleEntwaesserungsplan();
        plan[vorauswahl] = Plan(*projekt);
        ASSERT_EQ(projekt->Rinnen->Count(), 2) << vorauswahl;
        EXPECT_EQ(Rinne(0)->Geschlossen, 0) << vorauswahl;
        EXPECT_EQ(Rinne(1)->Geschlossen, 0) << vorauswahl;
        EXPECT_EQ(Rinne(1)->Count(), 5) << vorauswahl << ": J, K, P, R, K";
    }
    EXPECT_EQ(plan[true], plan[false]);
}

// A gable house of the roofer's walk (10 x 8 m, 45 degrees, verges 0,85,
// eaves 0,6) with one dormer placed on its front face: the cut along
// the dormer's front splits the face across its width, and the pieces above
// drain onto those below. Every piece the rain falls on reaches a run, the
// front run takes the front face but for what the dormer's runs take, and
// the runs together take the roof in plan, as the gutter dimensioning reads
// them. Only the strip under the dormer's front overhang, 1,6 x 0,3 m,
// counts twice: covered, it still drains on into the front run.
TEST_F(Entwaesserungsplan, TheFrontGutterTakesTheWholeFaceBesideAndAboveADormer)
{
    struct Fall {
        const char* name;
        std::function<std::unique_ptr<TGaube>()> gaube;
        double x;
    };
    const auto mit = [](std::unique_ptr<TGaube> g, std::vector<double> werte) {
        Zellen z(std::move(werte));
        TStandardDachKalkRec r;
        g->KalkDach(r, z.refs, false);
        EXPECT_EQ(r.Status, 0) << r.Meldung.toStdString();
        return g;
    };
    const Fall faelle[] = {
        {"gable dormer of the page's defaults",
         [&] { return mit(std::make_unique<TSattelGaube>(), {1, 0.3, 0.3, 0.3, 45, 0.15, 0, 0, 0, 1.5, 0}); }, 4},
        {"gable dormer near the verge",
         [&] { return mit(std::make_unique<TSattelGaube>(), {1, 0.3, 0.3, 0.3, 45, 0.15, 0, 0, 0, 1.5, 0}); }, 1},
        {"shed dormer", [&] { return mit(std::make_unique<TSchleppGaube>(), {1, 0.3, 0.3, 0.3, 22, 0.15, 0, 0, 0, 0, 1.5}); },
         4},
    };
    const double flaeche = 11.7 * 4.6, doppelt = 1.6 * 0.3;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        projekt->Clear();
        Standarddach<TSattelDach>({10, 8, 0.85, 0.85, 0.6, 0.6, 3, 3, 45, 45})->SaveOriginalFlaechen();
        std::unique_ptr<TGaube> g = fall.gaube();
        g->SaveOriginalFlaechen();
        g->BackupOriginalFlaechen();
        g->FreiBeweglich = true;
        g->Verschieben(fall.x, 1, 0);
        g->PlatziereGaube(nullptr, true);
        projekt->Add(g.release());
        projekt->Verschneiden();
        Baue();

        double vorne = 0, hinten = 0, gaube = 0;
        for (int i = 0; i < projekt->Rinnen->Count(); ++i) {
            TRinne& r = *Rinne(i);
            const double a = r.GetEinzugsflaeche();
            TRDTraufe t;
            TESRinne es;
            BaueTraufenGeometrie(r, t, es);
            EXPECT_NEAR(t.Grundflaeche, a, 1e-6) << "the dimensioning's A of run " << r.Nummer;
            EXPECT_NEAR(ESRinnenFlaeche(es), a, 1e-6) << r.Nummer;
            const RPunkt p = r.Punkt(0)->GetPosition();
            (p.Y > 8 ? hinten : IsEqual(p.Z, 2.97) ? vorne : gaube) += a;
        }
        EXPECT_NEAR(hinten, flaeche, 5e-3);
        EXPECT_GT(gaube, 2);
        EXPECT_NEAR(vorne + gaube, flaeche + doppelt, 0.05) << "front " << vorne << ", dormer " << gaube;
        EXPECT_NEAR(vorne + gaube + hinten, 11.7 * 9.2 + doppelt, 0.05);
        for (TEntwaesserungsflaeche* d : Flaechen())
            if (projekt->OffeneEntwaesserungsflaechen->IndexOf(d) >= 0) {
                EXPECT_TRUE(d->GetFlag(efUeberdeckt)) << "only an area under the dormer's roof stays open";
            }
    }
}
