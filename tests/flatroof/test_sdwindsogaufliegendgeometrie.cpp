// The areas of the resting-edge calculation on real roof faces: edge strips
// and the inner region, strips at reflex corners, strips along resting edges
// and penetrations, chains around a chimney, and cut-outs.
#include "CadTestSupport.h"
#include "SdWindsogTestEingabe.h"

#include "building/Dach.h"
#include "cad/Dachpunkt.h"
#include "cad/Kante.h"
#include "flatroof/fdprotokollu.h"
#include "flatroof/sdwindsogaufliegendu.h"
#include "foundation/globals.h"
#include "project/Projekt.h"

#include <gtest/gtest.h>

namespace {

using Ecken = std::vector<RPunkt>;

// A slope of 36,87°: 0,8 m in plan rise 0,6 m.
RPunkt Hang(double x, double y) { return {x, y, 0.75 * y}; }

// Lays roof faces by hand in a project of its own, which is the current project for the length of
// a test. faces and ein.Dachflaechen run in parallel: entry i of one describes entry i of the
// other, so both have to grow and be cleared together. On Hang, a plan distance up the slope grows
// by 1,25: y = 4,8 is 6 m of rafter.
class WSAKGeometrie : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        alt = AktuellesProjekt;
        AktuellesProjekt = &projekt;
        dach = new TDach();
        projekt.Add(dach);
        wstest::BeispielEingabe(ein);
    }
    void TearDown() override
    {
        AktuellesProjekt = alt;
        CadFixture::TearDown();
    }
    // A roof face with the edge type of each edge kept in its start corner.
    TFlaeche* Flaeche(const Ecken& ecken, std::vector<TKantentyp> typen, double sparren = 6)
    {
        auto f = CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0);
        // typen follows the corners: entry i is the edge from corner i to the next, so it needs at
        // least as many entries as there are corners.
        for (int i = 0; i < f->Count(); ++i)
            f->Punkt(i)->SetAutoKantentyp(typen[size_t(i)]);
        TFlaeche* roh = f.release();
        dach->Add(roh);
        faces.push_back(roh);
        TWSFDachflaeche d;
        d.Name = "Dach " + QString::number(faces.size());
        d.Dachneigung = 40;
        // Entered by hand, not measured: the default 6 fits Hang up to y = 4,8 (4,8 × 1,25), and
        // up to y = 8 it would be 10.
        d.Sparrenlaenge = sparren;
        d.DecklaengeMax = 0.4;
        d.DecklaengeMin = 0.3;
        ein.Dachflaechen.push_back(d);
        return roh;
    }
    void Fehlflaeche(TFlaeche* f, const Ecken& ecken)
    {
        f->Fehlflaechen->Add(CreateFromArray<TFehlFlaeche>(ecken, ftDach, itFehl, 0).release());
    }
    // A project edge of the type from a to b, lying on the face.
    void Kante(TKantentyp typ, const RPunkt& a, const RPunkt& b, TFlaeche* f)
    {
        TPunkt start(a, false), ende(b, false);
        start.SetAutoKantentyp(typ);
        projekt.TypKanten->Info(typ)->Add(new TKante(&start, &ende, f, nullptr));
    }
    std::unique_ptr<TSWAKRechner> Rechner()
    {
        auto r = std::make_unique<TSWAKRechner>(ein, std::vector<TDach*>{dach}, faces, &protokoll);
        // Tests that call single steps do not go through BerechneAufliegend, so the mean cover
        // lengths are filled in here, one for each face laid so far.
        r->Ergebnis.MittlereDecklaengen.assign(ein.Dachflaechen.size(), 0.4);
        return r;
    }
    static double Netto(TFlaeche& f)
    {
        // Takes GetMenge(true) as the area inside the outline and subtracts each cut-out once, so
        // overlapping cut-outs would count twice.
        double s = f.GetMenge(true);
        for (TFlaeche* x : FlaechenIn(*f.Fehlflaechen))
            s -= x->GetMenge(true);
        return s;
    }
    // Centre of the bounding box, not of gravity; enough to tell on which side of an edge a strip
    // lies.
    static RPunkt Mitte(TFlaeche& f)
    {
        RPunkt mn, mx;
        InitMinMax(mn, mx);
        f.GetMinMax(mn, mx);
        return CalcMitte(mn, mx);
    }

    TProjekt projekt;
    TProjekt* alt = nullptr;
    TDach* dach = nullptr;
    std::vector<TFlaeche*> faces;
    TWSFEingabe ein;
    TFDProtokoll protokoll;
};

TEST_F(WSAKGeometrie, GableFaceGetsFourStripsAndTheInnerRegion)
{
    Flaeche({Hang(0, 0), Hang(10, 0), Hang(10, 4.8), Hang(0, 4.8)}, {ktTraufe, ktOrtRechts, ktFirst, ktOrtLinks});
    TWSFErgebnis e;
    BerechneAufliegend(e, {dach}, faces, ein, &protokoll);
    ASSERT_TRUE(e.Ok) << e.Meldung.toStdString();
    ASSERT_EQ(e.Flaechen.size(), 5u);
    // The face is 10 × 6 m = 60 m². Each verge takes 2 × 6 = 12, which leaves 6 m of eaves and
    // ridge: 6 × 1,2 = 7,2 each. The inner region keeps 6 × (6 − 2,4) = 21,6.
    struct Soll {
        TWSKantenTyp Kind;
        double Flaeche;
        qint32 Bereich;
    };
    // The verges suck hardest and keep the corners; the inner region loses everywhere.
    for (const Soll& s : {Soll{wkOrtLinks, 12, 1}, Soll{wkOrtRechts, 12, 1}, Soll{wkTraufe, 7.2, 3},
                          Soll{wkFirst, 7.2, 4}, Soll{wkUnbekannt, 21.6, 2}}) {
        const auto it = std::find_if(e.Flaechen.begin(), e.Flaechen.end(),
                                     [&](const TWSFWindsogflaeche& f) { return f.Kantentyp == s.Kind; });
        ASSERT_NE(it, e.Flaechen.end()) << int(s.Kind);
        EXPECT_NEAR(it->Flaechenmass, s.Flaeche, 1e-6) << int(s.Kind);
        EXPECT_EQ(it->Bereich, s.Bereich) << int(s.Kind);
        EXPECT_EQ(it->Dachflaeche, 0);
    }
    // The five parts have to add up to the face again; an overlap or a gap between them would
    // change the sum.
    EXPECT_NEAR(e.FlaecheGesamt, 60, 1e-3);
    EXPECT_EQ(e.Kantenabstaende.size(), 4u);
    EXPECT_FALSE(e.Dachdurchdringungen);
}

TEST_F(WSAKGeometrie, StripsAtAReflexCornerStopAtTheOtherEdgesParallel)
{
    // An L in the plane, every edge a verge of 2 m: at the reflex corner (3, 3)
    // both strips end at the other's parallel, at convex corners at the edge.
    TFlaeche* f = Flaeche({{0, 0, 0}, {6, 0, 0}, {6, 3, 0}, {3, 3, 0}, {3, 6, 0}, {0, 6, 0}},
                          std::vector<TKantentyp>(6, ktOrtLinks));
    auto r = Rechner();
    // Findwsf alone lays the strips without cutting them against each other, so the areas below
    // still overlap. Seven are the six strips and the inner region.
    r->Findwsf(*dach);
    ASSERT_EQ(r->Windsogflaechen.size(), 7u);
    // The strip whose outline carries a, b and the midpoint between them. The midpoint rules out
    // an area that merely touches both corners; the inner region is left out by its type.
    auto an = [&](const RPunkt& a, const RPunkt& b) -> TSWWsf* {
        for (auto& w : r->Windsogflaechen)
            if (w->Kantentyp != ktUnbekannt && w->PunktAufRand(a) && w->PunktAufRand(b) &&
                w->PunktAufRand(CalcMitte(a, b)))
                return w.get();
        return nullptr;
    };
    TSWWsf* oben = an({6, 3, 0}, {3, 3, 0});
    TSWWsf* links = an({3, 3, 0}, {3, 6, 0});
    ASSERT_TRUE(oben && links);
    // The edge is 3 m long and runs on past (3, 3) to x = 1, the parallel 2 m inside the other
    // reflex edge: 5 × 2 = 10 m².
    EXPECT_NEAR(oben->GetMenge(true), 5 * 2, 1e-6); // x from 1 to 6
    EXPECT_NEAR(links->GetMenge(true), 2 * 5, 1e-6); // y from 1 to 6
    TSWWsf* unten = an({0, 0, 0}, {6, 0, 0});
    ASSERT_TRUE(unten);
    EXPECT_NEAR(unten->GetMenge(true), 6 * 2, 1e-6); // convex corners: the whole edge
    EXPECT_EQ(r->Windsogflaechen.back()->Kantentyp, ktUnbekannt);
    EXPECT_EQ(r->Windsogflaechen.back()->Dachflaeche, f);
}

TEST_F(WSAKGeometrie, SwitchedOffCornersAndHipFaces)
{
    TFlaeche* f = Flaeche({Hang(0, 0), Hang(10, 0), Hang(10, 4.8), Hang(0, 4.8)},
                          {ktTraufe, ktOrtRechts, ktFirst, ktOrtLinks});
    // A corner's switch acts on the edge that starts there: of the five areas only the right verge
    // goes.
    f->Punkt(1)->SetWindsog(false); // the right verge starts there
    auto r = Rechner();
    r->Findwsf(*dach);
    EXPECT_EQ(r->Windsogflaechen.size(), 4u);
    EXPECT_TRUE(std::none_of(r->Windsogflaechen.begin(), r->Windsogflaechen.end(),
                             [](const auto& w) { return w->Kantentyp == ktOrtRechts; }));
    dach->SetWindsog(false);
    r->Windsogflaechen.clear();
    r->Findwsf(*dach);
    EXPECT_TRUE(r->Windsogflaechen.empty());
    dach->SetWindsog(true); // for its faces and corners too: the right verge is back

    // A hip face between two hips meeting at a hip apex of the project is one area.
    Flaeche({Hang(20, 0), Hang(30, 0), Hang(25, 4.8)}, {ktTraufe, ktGrat, ktGrat});
    r->Windsogflaechen.clear();
    r->Findwsf(*dach);
    // 5 from the gable face with its right verge back, 4 from the triangle: three strips and the
    // inner region.
    EXPECT_EQ(r->Windsogflaechen.size(), 5u + 4u); // no apex point yet: strips and inner region
    auto* spitze = new TDachpunkt();
    // The apex point lies exactly on the corner where the two hips meet; registered as a hip apex,
    // it turns the four areas into one.
    spitze->SetPosition(Hang(25, 4.8));
    projekt.TypPunkte->Info(ptWalmkappenAnfang)->Add(spitze);
    r->Windsogflaechen.clear();
    r->Findwsf(*dach);
    ASSERT_EQ(r->Windsogflaechen.size(), 5u + 1u);
    EXPECT_EQ(r->Windsogflaechen.back()->Kantentyp, ktWalm);
    EXPECT_NEAR(r->Windsogflaechen.back()->GetMenge(true), 10 * 6 / 2.0, 1e-6);
}

TEST_F(WSAKGeometrie, NeighboursOfOneRangeInOnePlaneMergeOnlyWithTheOption)
{
    Flaeche({Hang(0, 0), Hang(20, 0), Hang(20, 8), Hang(0, 8)}, {ktTraufe, ktOrtRechts, ktFirst, ktOrtLinks});
    for (bool option : {true, false}) {
        UserSettings.poSchneideGleicheEbene = option;
        auto r = Rechner();
        // The first two share the side at x = 2; the third starts 3 m after them and has to stay
        // on its own.
        for (auto ecken : {Ecken{Hang(0, 0), Hang(2, 0), Hang(2, 2), Hang(0, 2)},
                           Ecken{Hang(2, 0), Hang(5, 0), Hang(5, 2), Hang(2, 2)},
                           Ecken{Hang(8, 0), Hang(9, 0), Hang(9, 2), Hang(8, 2)}}) {
            auto w = CreateFromArray<TSWWsf>(ecken, ftUnbekannt, itNone, 0);
            w->Kantentyp = ktOrtLinks;
            r->Windsogflaechen.push_back(std::move(w));
        }
        r->FasseEbenenZusammen();
        ASSERT_EQ(r->Windsogflaechen.size(), option ? 2u : 3u);
        // 2 m up in plan are 2,5 m of slope. Merged, the first area is 5 × 2,5 = 12,5 m²,
        // otherwise it keeps its 2 × 2,5 = 5 m².
        EXPECT_NEAR(r->Windsogflaechen[0]->GetMenge(true), option ? 5 * 2.5 : 2 * 2.5, 1e-6);
    }
    // The setting is global and the loop ends with false, so it is turned on again for later
    // tests.
    UserSettings.poSchneideGleicheEbene = true;
}

TEST_F(WSAKGeometrie, PenetrationEdgesGetHalfTheLargerExtent)
{
    struct Fall {
        double dx, dy;
        const char* Breite;
    };
    for (const Fall& fall : {Fall{1.5, 3.2, "Breite 1,600 m"}, Fall{1, 1, "Breite 1,000 m"}, Fall{5, 5, "Breite 2,000 m"}}) {
        TFlaeche* f = Flaeche({{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}}, std::vector<TKantentyp>(4, ktTraufe));
        const Ecken loch{{8, 8, 0}, {8 + fall.dx, 8, 0}, {8 + fall.dx, 8 + fall.dy, 0}, {8, 8 + fall.dy, 0}};
        Fehlflaeche(f, loch);
        TPunkt a(loch[0], true), b(loch[1], true);
        TKante q(&a, &b, f, nullptr);
        q.StartPunkt->SetAutoKantentyp(ktWandanschlussLinks);
        auto r = Rechner();
        // Assigned in place: the calculator was given the address of this object, so the last step
        // read below belongs to this case.
        protokoll = TFDProtokoll{};
        r->PruefeKantenTyp(q, *f);
        EXPECT_TRUE(r->Durchdringung);
        ASSERT_GE(protokoll.SchrittCount(), 1);
        const TFDRechenschritt s = protokoll.GetSchritt(protokoll.SchrittCount() - 1);
        EXPECT_EQ(s.Ergebnis, fall.Breite);
        EXPECT_TRUE(s.Eingaben.contains("Kante einer Dachdurchdringung")) << s.Eingaben.toStdString();
        // The strip lies outside the cut-out.
        ASSERT_EQ(r->Sammler.size(), 1u);
        ASSERT_EQ(r->Sammler[0]->Stuecke.size(), 1u);
        EXPECT_LT(Mitte(*r->Sammler[0]->Stuecke[0]).Y, 8);
        // faces holds plain pointers, so the freed face must leave that list, and its input entry
        // goes with it to keep the indices matching.
        dach->RemoveAndFree(f);
        faces.clear();
        ein.Dachflaechen.clear();
    }
}

TEST_F(WSAKGeometrie, EavesStripsUphillShedRidgeDownhillVergeOnTheFaceSide)
{
    TFlaeche* f = Flaeche({Hang(0, 0), Hang(20, 0), Hang(20, 8), Hang(0, 8)}, {ktTraufe, ktOrtRechts, ktFirst, ktOrtLinks});
    TPunkt a(Hang(6, 4), true), b(Hang(12, 4), true);
    struct Fall {
        TKantentyp Typ;
        bool Oben;
        double Breite;
    };
    for (const Fall& fall : {Fall{ktTraufe, true, 1.2}, Fall{ktPult, false, 1.2}, Fall{ktKehle, true, 1}}) {
        TKante q(&a, &b, f, nullptr);
        q.StartPunkt->SetAutoKantentyp(fall.Typ);
        auto r = Rechner();
        r->PruefeKantenTyp(q, *f);
        // Checking an edge only collects it in a chain. BegrenzeKette then bounds its ends and
        // KetteZuFlaechen makes the areas, in this order.
        ASSERT_EQ(r->Sammler.size(), 1u);
        TAufliegendeKante* k = r->Sammler[0];
        r->BegrenzeKette(k);
        r->KetteZuFlaechen(k);
        ASSERT_EQ(r->Windsogflaechen.size(), 1u) << int(fall.Typ);
        TSWWsf& w = *r->Windsogflaechen[0];
        EXPECT_EQ(GetWsfBereich(w), 1);
        EXPECT_EQ(Mitte(w).Y > 4, fall.Oben) << int(fall.Typ);
        // Bounded at both ends: 6 m along the edge, the type's width across it.
        EXPECT_NEAR(w.GetMenge(true), 6 * fall.Breite, 1e-6) << int(fall.Typ);
    }
    // An edge type without a side rule makes no strip and an error.
    TKante q(&a, &b, f, nullptr);
    q.StartPunkt->SetAutoKantentyp(ktGrat);
    auto r = Rechner();
    r->PruefeKantenTyp(q, *f);
    // No exception here: the chain list stays empty and the reason is left in Fehler.
    EXPECT_TRUE(r->Sammler.empty());
    EXPECT_TRUE(r->Fehler.startsWith("Aufliegende Kante vom Typ ")) << r->Fehler.toStdString();
}

TEST_F(WSAKGeometrie, ChimneyEdgesFormOneClosedChainAndOneAreaAroundTheCutOut)
{
    TFlaeche* f = Flaeche({Hang(0, 0), Hang(20, 0), Hang(20, 8), Hang(0, 8)}, {ktTraufe, ktOrtRechts, ktFirst, ktOrtLinks},
                          10);
    const Ecken loch{Hang(9, 3), Hang(10, 3), Hang(10, 4), Hang(9, 4)};
    Fehlflaeche(f, loch);
    // Each edge starts at the corner where the one before ends, and the last returns to loch[0],
    // so that the chain can close.
    Kante(ktWandanschlussFirst, loch[0], loch[1], f);
    Kante(ktWandanschlussRechts, loch[1], loch[2], f);
    Kante(ktKehle, loch[2], loch[3], f);
    Kante(ktWandanschlussLinks, loch[3], loch[0], f);
    ASSERT_TRUE(HatAufliegendeKanten({dach}));

    // The four strips join into one closed chain, each cut by its neighbours' parallels.
    {
        auto r = Rechner();
        projekt.TypKanten->ForEachKante([&](TKante& q) { r->PruefeKantenTyp(q, *f); });
        ASSERT_EQ(r->Kantenstreifen.size(), 4u);
        // Four strips but one entry: Sammler holds chains, and all four edges have been joined
        // into one.
        ASSERT_EQ(r->Sammler.size(), 1u);
        for (auto& k : r->Kantenstreifen)
            EXPECT_TRUE(k->NachbarAnfang && k->NachbarEnde) << "closed";
        r->BegrenzeKette(r->Sammler[0]);
        r->KetteZuFlaechen(r->Sammler[0]);
        ASSERT_GE(r->Windsogflaechen.size(), 4u);
        // Corners count twice here: the strips make 2 × 3 + 2 × 3,25 = 12,5 m², while the ring
        // itself has 9,75 − 1,25 = 8,5 m².
        double summe = 0;
        for (auto& w : r->Windsogflaechen) {
            EXPECT_EQ(GetWsfBereich(*w), 1);
            summe += w->GetMenge(true);
        }
        // 1 m strips along 1 m and 1,25 m sides, each running to its neighbours' far side.
        EXPECT_NEAR(summe, 2 * (1 + 2) * 1 + 2 * (1.25 + 2) * 1, 1e-3);
    }

    TWSFErgebnis e;
    BerechneAufliegend(e, {dach}, faces, ein, &protokoll);
    ASSERT_TRUE(e.Ok) << e.Meldung.toStdString();
    EXPECT_TRUE(e.Dachdurchdringungen);
    EXPECT_EQ(protokoll.GetSchritt(protokoll.SchrittCount() - 1).Titel,
              "Flächen je Verklammerungsschema (Rechenweg mit aufliegenden Kanten/Fehlflächen)");
    // The 1 × 1,25 m hole with 1 m all round: 3 × 3,25 m less the hole.
    int umLoch = 0;
    // The strips merged into one area are recognised by range 1 and by an area with the hole of 3
    // × 3,25 = 9,75 m²; the net 8,5 m² then shows that the hole was taken out.
    for (const TWSFWindsogflaeche& w : e.Flaechen)
        if (w.Bereich == 1 && std::abs(w.FlaecheAnfang - 3 * 3.25) < 1e-3) {
            ++umLoch;
            EXPECT_NEAR(w.Flaechenmass, 3 * 3.25 - 1.25, 1e-3);
        }
    EXPECT_EQ(umLoch, 1);

    // Nothing counted twice: the schemes hold the face less the hole.
    EXPECT_NEAR(e.FlaecheGesamt, 20 * 10 - 1.25, 1e-2);
}

TEST_F(WSAKGeometrie, AnAreaInsideACutOutGoesInEitherOrder)
{
    TFlaeche* f = Flaeche({{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}}, std::vector<TKantentyp>(4, ktTraufe));
    Fehlflaeche(f, {{5, 5, 0}, {10, 5, 0}, {10, 10, 0}, {5, 10, 0}});
    // The area inside the hole stands once first and once last, so removing it must neither skip
    // its successor nor run past the end.
    for (bool innenZuerst : {true, false}) {
        auto r = Rechner();
        auto neu = [&](const Ecken& e) {
            auto w = CreateFromArray<TSWWsf>(e, ftUnbekannt, itNone, 0);
            w->Dachflaeche = f;
            w->Kantentyp = ktOrtLinks;
            return w;
        };
        auto innen = neu({{6, 6, 0}, {8, 6, 0}, {8, 8, 0}, {6, 8, 0}});
        auto aussen = neu({{12, 12, 0}, {14, 12, 0}, {14, 14, 0}, {12, 14, 0}});
        auto halb = neu({{8, 1, 0}, {12, 1, 0}, {12, 7, 0}, {8, 7, 0}}); // 4 × 6, 2 × 2 in the cut-out
        if (innenZuerst)
            r->Windsogflaechen.push_back(std::move(innen));
        r->Windsogflaechen.push_back(std::move(aussen));
        r->Windsogflaechen.push_back(std::move(halb));
        if (!innenZuerst)
            r->Windsogflaechen.push_back(std::move(innen));
        r->SchneideFehlflaechenAus(*dach);
        double summe = 0;
        for (auto& w : r->Windsogflaechen)
            summe += Netto(*w);
        // The area at (12, 12) keeps its 4 m², the 4 × 6 one loses 2 × 2 and keeps 20. Netto makes
        // it indifferent whether that part left the outline or became a cut-out.
        EXPECT_NEAR(summe, 4 + 24 - 4, 1e-6) << innenZuerst;
        EXPECT_EQ(r->Windsogflaechen.size(), 2u) << innenZuerst;
    }
}

} // namespace
