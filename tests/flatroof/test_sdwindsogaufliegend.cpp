// Pitched-roof wind suction with resting edges: which objects need it, the
// strip width at a penetration and the rounding of its scheme areas.
#include "CadTestSupport.h"

#include "cad/Kante.h"
#include "flatroof/fdprotokollu.h"
#include "flatroof/sdwindsogaufliegendu.h"

#include <gtest/gtest.h>

namespace {

TEST(WSAufliegend, PenetrationStripIsHalfTheLargerExtentBetweenOneAndTwoMetres)
{
    struct Fall {
        double dx, dy, Breite;
    };
    // Half of 5 is 2,5 and is held at 2; half of 0,4 is 0,2 and is raised to 1. The last case
    // swaps the extents of the first, so the larger one counts whichever argument it is.
    for (const Fall& f : {Fall{1.5, 3.2, 1.6}, Fall{1, 1, 1}, Fall{5, 5, 2}, Fall{0.4, 0.3, 1}, Fall{3.2, 1.5, 1.6}})
        EXPECT_DOUBLE_EQ(DurchdringungsBreite(f.dx, f.dy), f.Breite) << f.dx << " × " << f.dy;
}

TEST(WSAufliegend, SchemeAreaIsCutAfterAddingFourTenThousandths)
{
    // 3,0575 + 0,0004 = 3,0579 is cut to 3,057, where rounding to the nearest would give 3,058.
    // 3,0576 reaches 3,0580 exactly, so binary noise just below that value must not drop it to
    // 3,057.
    EXPECT_DOUBLE_EQ(AufliegendFlaecheGerundet(3.0575), 3.057);
    EXPECT_DOUBLE_EQ(AufliegendFlaecheGerundet(3.0576), 3.058);
    EXPECT_DOUBLE_EQ(AufliegendFlaecheGerundet(0), 0);
}

class WSAufliegendProjekt : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the project lives entirely
        // inside it.
        CadFixture::SetUp();
        p = std::make_unique<cadtest::FixtureProjekt>();
        p->links->Typ = ftDach;
        p->rechts->Typ = ftDach;
    }
    void TearDown() override
    {
        p.reset();
        CadFixture::TearDown();
    }
    // Files an edge under its type in the project, with the type also set on the edge's own start
    // corner. It is given to the right face, whichever face its points lie on.
    void Kante(TKantentyp typ, const RPunkt& a, const RPunkt& b)
    {
        TPunkt start(a, false), ende(b, false);
        auto* k = new TKante(&start, &ende, p->rechts, nullptr);
        k->StartPunkt->SetAutoKantentyp(typ);
        p->projekt.TypKanten->Info(typ)->Add(k);
    }
    std::unique_ptr<cadtest::FixtureProjekt> p;
};

TEST_F(WSAufliegendProjekt, CutOutOrRestingEdgeInsideAFaceNeedsTheRestingEdgeCalculation)
{
    EXPECT_FALSE(HatAufliegendeKanten({p->dach}));

    // Edges on the outline, and of a type that never rests, do not count.
    Kante(ktTraufe, {4, 0, 0}, {10, 0, 0});
    Kante(ktGrat, {5, 1, 0}, {9, 1, 0});
    Kante(ktOrtLinks, {5, 1, 0}, {12, 1, 0}); // one end off the face
    EXPECT_FALSE(HatAufliegendeKanten({p->dach}));

    // The same kind of position as the hip above, with both ends inside the face: here the type
    // alone decides.
    Kante(ktPult, {5, 2, 0}, {9, 2, 0});
    EXPECT_TRUE(HatAufliegendeKanten({p->dach}));
    // The project still holds the shed ridge edge, so the answer depends on the roofs passed in.
    EXPECT_FALSE(HatAufliegendeKanten({}));
}

TEST_F(WSAufliegendProjekt, CutOutCountsEvenWithoutAProject)
{
    p->links->Fehlflaechen->Add(cadtest::MakeFlaeche({{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
    EXPECT_TRUE(HatAufliegendeKanten({p->dach}));
    TProjekt* alt = AktuellesProjekt;
    // Without a project there are no edge lists to search, so the cut-out alone has to give true.
    // The checks are EXPECT and not ASSERT, so that a failure still reaches the line that puts the
    // project back.
    AktuellesProjekt = nullptr;
    EXPECT_TRUE(HatAufliegendeKanten({p->dach}));
    p->links->Typ = ftWand; // only roof faces count
    EXPECT_FALSE(HatAufliegendeKanten({p->dach}));
    AktuellesProjekt = alt;
}

} // namespace

namespace {

// A calculator whose geometry lays the areas a test gives it.
class TestRechner : public TSWAKRechner {
public:
    using TSWAKRechner::TSWAKRechner;
    struct Flaeche {
        std::vector<RPunkt> Ecken;
        TKantentyp Typ;
        qint32 Schema;
        double ZiegelJeM2;
        double cpe = -1;
        std::vector<RPunkt> Fehlflaeche = {};
    };
    std::vector<Flaeche> Vorgabe;
    // Every area is assigned to this face under index 0, the one entry the fixture puts into the
    // input's roof faces.
    TFlaeche* Dach = nullptr;
    bool Werfen = false;

protected:
    void Geometrie() override
    {
        for (const Flaeche& f : Vorgabe) {
            auto w = CreateFromArray<TSWWsf>(f.Ecken, ftUnbekannt, itNone, 0);
            w->Kantentyp = f.Typ;
            w->Dachflaeche = Dach;
            w->DachflaechenIndex = 0;
            // The results are written in directly, so a test picks scheme, tiles per m² and cpe
            // itself and the totals can be worked out by hand.
            w->Ergebnis.Ok = w->Ergebnis.KlammerOk = true;
            w->Ergebnis.Schema = f.Schema;
            w->Ergebnis.ZiegelJeM2 = f.ZiegelJeM2;
            w->Ergebnis.cpe = f.cpe;
            w->Ergebnis.Windsog = f.cpe;
            if (!f.Fehlflaeche.empty())
                w->Fehlflaechen->Add(CreateFromArray<TFehlFlaeche>(f.Fehlflaeche, ftUnbekannt, itNone, 0).release());
            Windsogflaechen.push_back(std::move(w));
        }
        // Thrown only after the areas are laid, so that a failed run has something to clear away.
        if (Werfen)
            throw std::runtime_error("Schnitt ohne Ergebnis");
    }
};

std::vector<RPunkt> Quadrat(double x0, double y0, double x1, double y1, double z = 0)
{
    // Four corners in turn from (x0, y0), all at height z; the sides may differ in length.
    return {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
}

class WSAKRechnerTest : public WSAufliegendProjekt {
protected:
    void SetUp() override
    {
        WSAufliegendProjekt::SetUp();
        TWSFDachflaeche d;
        d.Name = QStringLiteral("Dach 1");
        ein.Dachflaechen = {d};
        ein.Objekt.Ok = true;
        // 60 matches none of the test areas, so a total worked out from them would show up.
        ein.DachflaecheGesamt = 60;
    }
    std::unique_ptr<TestRechner> Rechner()
    {
        auto r = std::make_unique<TestRechner>(ein, std::vector<TDach*>{p->dach}, std::vector<TFlaeche*>{p->links},
                                               &protokoll);
        r->Dach = p->links;
        return r;
    }
    TWSFEingabe ein;
    TFDProtokoll protokoll;
};

TEST_F(WSAKRechnerTest, SchemeTotalsCountTilesOnTheAreaWithItsCutOut)
{
    auto r = Rechner();
    // 2 × 2 m with a 1 × 1 m cut-out at 2,55 tiles/m²: 3 m², 10,2 → 11 tiles, 5 clamps at 1:2.
    r->Vorgabe = {{Quadrat(0, 0, 2, 2), ktTraufe, 2, 2.55, -1, Quadrat(0.5, 0.5, 1.5, 1.5)},
                  {Quadrat(2, 0, 4, 1), ktOrtLinks, 3, 5}}; // 2 m², 10 tiles → 3 clamps
    r->Berechne();
    const TWSFErgebnis& e = r->Ergebnis;
    ASSERT_TRUE(e.Ok) << e.Meldung.toStdString();
    EXPECT_NEAR(e.SchemaFlaeche[2], 3, 1e-9);
    // Rounded up from the gross 4 m²: 4 × 2,55 = 10,2 gives 11, while the net 3 m² would give 7,65
    // and so 8.
    EXPECT_EQ(e.SchemaZiegel[2], 11);
    // Clamps are cut, not rounded up: 11 / 2 = 5,5 gives 5 and 10 / 3 = 3,33 gives 3.
    EXPECT_EQ(e.SchemaKlammern[2], 5);
    EXPECT_EQ(e.SchemaZiegel[3], 10);
    EXPECT_EQ(e.SchemaKlammern[3], 3);
    EXPECT_EQ(e.KlammernGesamt, 8);
    EXPECT_NEAR(e.FlaecheGesamt, 5, 1e-9);
    EXPECT_EQ(e.Dachflaeche, 60); // the caller's total, unchanged
    ASSERT_EQ(e.Flaechen.size(), 2u);
    // Gross areas, 4 + 2; the sum leaves the order of the two open.
    EXPECT_NEAR(e.Flaechen[0].FlaecheAnfang + e.Flaechen[1].FlaecheAnfang, 6, 1e-9);
    EXPECT_TRUE(e.Flaechen[0].Polygone.empty());
    EXPECT_TRUE(r->Windsogflaechen.empty()); // freed with the run
    const TFDRechenschritt s = protokoll.GetSchritt(protokoll.SchrittCount() - 1);
    EXPECT_EQ(s.Titel, "Flächen je Verklammerungsschema (Rechenweg mit aufliegenden Kanten/Fehlflächen)");
    EXPECT_TRUE(s.Formel.contains("aufgerundet"));
}

TEST_F(WSAKRechnerTest, SmallAreasCountedOrderStableAndInnerRegionRule)
{
    auto r = Rechner();
    r->Vorgabe = {{Quadrat(0, 2, 4, 4, 1), ktFirst, 3, 10, -0.4},   // higher: last
                  {Quadrat(0, 0, 4, 2), ktUnbekannt, 1, 10, -0.5},  // inner region
                  {Quadrat(0, 0, 0.1, 0.5), ktTraufe, 1, 10, -0.4}, // 0,05 m²: dropped
                  {Quadrat(5, 0, 5.5, 0.2), ktOrtLinks, 1, 10, -0.9}}; // 0,1 m²: kept
    r->Berechne();
    const TWSFErgebnis& e = r->Ergebnis;
    ASSERT_TRUE(e.Ok) << e.Meldung.toStdString();
    EXPECT_EQ(e.EntfallenAnzahl, 1);
    EXPECT_NEAR(e.EntfallenFlaeche, 0.05, 1e-9);
    EXPECT_TRUE(protokoll.HasMeldung(fmHinweis, "Windsogfläche Dach 1 / Traufe mit 0,0500 m² entfällt"));
    // Sorted by height, then by range: verge (1), inner region (2), then the ridge at z = 1,
    // although it was laid first.
    ASSERT_EQ(e.Flaechen.size(), 3u);
    EXPECT_EQ(e.Flaechen[0].Bereich, 1); // at equal height the smaller range first
    EXPECT_EQ(e.Flaechen[1].Kantentyp, wkUnbekannt);
    // The ridge area's cpe lies above the inner region's: it takes its values.
    EXPECT_TRUE(e.Flaechen[2].Innenbereichswerte);
    EXPECT_EQ(e.Flaechen[2].Bereich, 2);
    EXPECT_EQ(e.Flaechen[2].Ergebnis.cpe, -0.5);
}

TEST_F(WSAKRechnerTest, ExceptionInTheGeometryEndsTheRunWithItsMessage)
{
    auto r = Rechner();
    r->Vorgabe = {{Quadrat(0, 0, 2, 2), ktTraufe, 2, 2.5}};
    r->Werfen = true;
    r->Berechne();
    EXPECT_FALSE(r->Ergebnis.Ok);
    EXPECT_EQ(r->Ergebnis.Meldung, "Ausnahme in der Geometrieberechnung: Schnitt ohne Ergebnis");
    EXPECT_TRUE(protokoll.HasMeldung(fmFehler, "Ausnahme in der Geometrieberechnung"));
    EXPECT_TRUE(r->Windsogflaechen.empty());

    ein.Objekt.Ok = false;
    TWSFErgebnis e;
    // A refused rectangle is reported through Meldung, so the call needs no protocol.
    BerechneAufliegend(e, {p->dach}, {p->links}, ein, nullptr);
    EXPECT_FALSE(e.Ok);
    EXPECT_EQ(e.Meldung, "Windsogobjekt ohne gültiges Rechteck: keine Verklammerungsflächen.");
}

} // namespace
