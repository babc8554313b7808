// Gullies and the flat-roof part base: geometry, the stream of every
// version, project XML both ways and copies.
#include "RoofpartsTestSupport.h"

#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "foundation/SysUtils.h"
#include "foundation/RecordingCanvas.h"

using namespace cadtest;
using namespace rooftest;

namespace {

// Follows a gully from its geometry to what a stream, an XML element or a clone keeps of it. A new
// gully has two child areas, a circle of 24 corners and then a square, and several tests address
// them in that order. The constructor switches PerformanceInclGravelGuard on, whereas older
// records and XML without the attribute read it as off, so the tests look at this flag on each of
// these ways in.
class Gully : public CadFixture {};

TEST_F(Gully, ANewGullyHasItsCircleAndItsHalfMetreSquare)
{
    struct Fall {
        double mm;
        double radius;
    };
    // With size 0 the circle shrinks to 24 corners on one point, but both areas still exist. The
    // square does not depend on the size.
    for (const Fall f : {Fall{0, 0}, Fall{100, 0.1}}) {
        TGully g(f.mm);
        EXPECT_DOUBLE_EQ(g.Size, f.mm / 1000);
        EXPECT_TRUE(g.PerformanceInclGravelGuard);
        const auto flaechen = Flaechen(g);
        ASSERT_EQ(flaechen.size(), 2u);
        // The corners are 15 degrees apart and start along y, so corner 6 is a quarter turn on,
        // along x.
        ASSERT_EQ(flaechen[0]->Count(), 24);
        EXPECT_NEAR(flaechen[0]->Punkt(0)->X, 0, 1e-12);
        EXPECT_NEAR(flaechen[0]->Punkt(0)->Y, f.radius, 1e-12) << "the radius is the size";
        // The corners turn clockwise seen from above.
        EXPECT_NEAR(flaechen[0]->Punkt(6)->X, f.radius, 1e-12);
        EXPECT_NEAR(flaechen[0]->Punkt(6)->Y, 0, 1e-12);
        for (int i = 0; i < 24; ++i)
            EXPECT_NEAR(std::hypot(flaechen[0]->Punkt(i)->X, flaechen[0]->Punkt(i)->Y), f.radius, 1e-12);
        ASSERT_EQ(flaechen[1]->Count(), 4);
        const RPunkt quadrat[] = {{-0.25, -0.25, 0}, {-0.25, 0.25, 0}, {0.25, 0.25, 0}, {0.25, -0.25, 0}};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(flaechen[1]->Punkt(i)->IsAt(quadrat[i])) << i;
    }
}

TEST_F(Gully, TheStreamKeepsEveryFieldAndOlderVersionsGetDefaults)
{
    TGully g(120);
    // The move comes before the copy, so the square's first corner is expected at 2 - 0.25 and 3 -
    // 0.25, at the gully's height.
    g.Verschieben(2, 3, 0.5);
    g.FlowRate = 4.5;
    g.BackwaterHeight = 0.035;
    g.GravelGuard = true;
    g.FlangeSize = 0.3;
    g.DN = 100;
    g.Status = fsZuKlaeren;
    g.ImportId = QStringLiteral("imp-1");
    g.Product = QStringLiteral("Ablauf DN 100 ä");
    auto k = Kopie(g);
    EXPECT_DOUBLE_EQ(k->Size, 0.12);
    EXPECT_DOUBLE_EQ(k->FlowRate, 4.5);
    EXPECT_DOUBLE_EQ(k->BackwaterHeight, 0.035);
    EXPECT_TRUE(k->GravelGuard);
    EXPECT_DOUBLE_EQ(k->FlangeSize, 0.3);
    EXPECT_EQ(k->DN, 100);
    EXPECT_TRUE(k->PerformanceInclGravelGuard);
    EXPECT_EQ(k->Status, fsZuKlaeren);
    EXPECT_EQ(k->ImportId, g.ImportId);
    EXPECT_EQ(k->Product, g.Product);
    ASSERT_EQ(k->Count(), 2) << "the areas travel as children, not rebuilt";
    EXPECT_TRUE(dynamic_cast<TFlaeche*>(k->Child(1))->Punkt(0)->IsAt({1.75, 2.75, 0.5}));

    struct Fall {
        quint8 version;
        int weniger; // bytes the older record lacks
        bool flange, dn, leistung;
    };
    // Each step back drops the field added last: 1 byte for the flag, 4 more for DN and 8 more for
    // FlangeSize, hence 1, 5 and 13. FlowRate lies before the cut and is read in each case. A new
    // field at the end of the record raises all three numbers.
    for (const Fall f : {Fall{3, 1, true, true, false}, Fall{2, 5, true, false, false}, Fall{1, 13, false, false, false}}) {
        auto alt = Geladen<TGully>(AlteFassung(g, TGully::StaticClass, f.version, f.weniger));
        EXPECT_DOUBLE_EQ(alt->FlowRate, 4.5) << int(f.version);
        EXPECT_DOUBLE_EQ(alt->FlangeSize, f.flange ? 0.3 : 0) << int(f.version);
        EXPECT_EQ(alt->DN, f.dn ? 100 : 0) << int(f.version);
        // The source had the flag on and the constructor sets it too, so false can come only from
        // reading the older record.
        EXPECT_FALSE(alt->PerformanceInclGravelGuard) << int(f.version);
    }
}

TEST_F(Gully, OutOfRangeStreamValuesReadAsTheirDefaults)
{
    TGully g(100);
    // Assigning these values is not prevented; the round trip turns them into 0 and fsGeplant.
    g.DN = -5;
    g.Status = TFlachdachsystemStatus(4);
    auto k = Kopie(g);
    EXPECT_EQ(k->DN, 0);
    EXPECT_EQ(k->Status, fsGeplant);
}

TEST_F(Gully, ProjectXmlWritesOnlyWhatIsSetAndReadsItBack)
{
    TGully leer(100);
    // The flag is on in a new gully and would be written, so it has to be cleared to get an
    // element without optional attributes. Size is written even so, with three decimals.
    leer.PerformanceInclGravelGuard = false;
    pugi::xml_document doc;
    pugi::xml_node e = ZuXML(leer, doc);
    EXPECT_STREQ(e.name(), "TGully");
    EXPECT_STREQ(e.attribute("Size").value(), "0.100");
    for (const char* name : {"Status", "ImportId", "Product", "FlowRate", "BackwaterHeight", "GravelGuard",
                             "FlangeSize", "DN", "PerformanceInclGravelGuard"})
        EXPECT_FALSE(e.attribute(name)) << name;

    TGully g(125);
    g.Verschieben(1, 2, 0);
    g.FlowRate = 4.5;
    g.BackwaterHeight = 0.035;
    g.GravelGuard = true;
    g.FlangeSize = 0.3;
    g.DN = 100;
    g.Status = fsGewuenscht;
    g.Product = QStringLiteral("Ablauf");
    pugi::xml_document doc2;
    e = ZuXML(g, doc2);
    EXPECT_STREQ(e.attribute("Status").value(), "gewuenscht");
    EXPECT_STREQ(e.attribute("FlowRate").value(), "4.500");
    EXPECT_STREQ(e.attribute("DN").value(), "100");
    EXPECT_STREQ(e.attribute("PerformanceInclGravelGuard").value(), "1");
    auto r = std::unique_ptr<TGully>(static_cast<TGully*>(new TGully));
    r->CreateFromXML(e, 300, 200);
    EXPECT_DOUBLE_EQ(r->Size, 0.125);
    EXPECT_DOUBLE_EQ(r->BackwaterHeight, 0.035);
    EXPECT_TRUE(r->GravelGuard);
    EXPECT_EQ(r->DN, 100);
    EXPECT_EQ(r->Status, fsGewuenscht);
    EXPECT_EQ(r->Product, QStringLiteral("Ablauf"));
    EXPECT_TRUE(r->PerformanceInclGravelGuard);
}

TEST_F(Gully, XmlWordsAreComparedExactlyAndBadNumbersFallBack)
{
    struct Fall {
        const char* xml;
        double size, flange;
        qint32 dn;
        bool kies;
        TFlachdachsystemStatus status;
    };
    // Words must match exactly: true does not count as 1, nor Bestand as bestand. A negative DN or
    // FlangeSize and an unreadable DN become 0, while 0,2 with a comma is read as 0.2.
    const Fall faelle[] = {
        {R"(<TGully X="0" Y="0" Z="0"/>)", 0, 0, 0, false, fsGeplant},
        {R"(<TGully Size="0.1" DN="-100" FlangeSize="-0.2" GravelGuard="true" Status="Bestand"/>)", 0.1, 0, 0,
         false, fsGeplant},
        {R"(<TGully Size="0.1" DN="abc" FlangeSize="0,2" GravelGuard="1" Status="bestand"/>)", 0.1, 0.2, 0, true,
         fsBestand},
        {R"(<TGully Size="0.1" Status="zu_klaeren"/>)", 0.1, 0, 0, false, fsZuKlaeren},
    };
    for (const Fall& f : faelle) {
        auto t = AusXML(f.xml);
        auto* g = dynamic_cast<TGully*>(t.get());
        ASSERT_TRUE(g) << f.xml;
        EXPECT_DOUBLE_EQ(g->Size, f.size) << f.xml;
        EXPECT_DOUBLE_EQ(g->FlangeSize, f.flange) << f.xml;
        EXPECT_EQ(g->DN, f.dn) << f.xml;
        EXPECT_EQ(g->GravelGuard, f.kies) << f.xml;
        EXPECT_EQ(g->Status, f.status) << f.xml;
        EXPECT_FALSE(g->PerformanceInclGravelGuard) << f.xml;
    }
}

TEST_F(Gully, ASizeThatIsNoNumberEndsTheRead)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<TGully Size="abc"/>)"));
    TGully g;
    // Unlike DN, an unreadable Size is not replaced by a default but ends the read with an
    // exception. ADD_FAILURE is reached only if none was thrown.
    try {
        g.CreateFromXML(doc.first_child(), 300, 200);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.ClassName(), QStringLiteral("EConvertError"));
    }
}

TEST_F(Gully, AfterXmlReadingTheGeometrySurroundsThePosition)
{
    auto t = AusXML(R"(<TGully X="3" Y="4" Z="1.5" Size="0.2"/>)");
    const auto flaechen = Flaechen(*t);
    ASSERT_EQ(flaechen.size(), 2u);
    const RPunkt m = Mitte(*flaechen[1]);
    EXPECT_NEAR(m.X, 3, 1e-12);
    EXPECT_NEAR(m.Y, 4, 1e-12);
    EXPECT_NEAR(m.Z, 1.5, 1e-12);
    // The circle's first corner is one radius, 0.2, from the position (3, 4) along y.
    EXPECT_TRUE(flaechen[0]->Punkt(0)->IsAt({3, 4.2, 1.5}));
}

TEST_F(Gully, ACloneCarriesClonesOfTheSourcesAreas)
{
    TGully g(100);
    // An area the gully would never build itself.
    g.Add(MakeFlaeche({{7, 7}, {8, 7}, {8, 8}}));
    g.FlowRate = 2;
    std::unique_ptr<TCADBase> k(g.Clone());
    auto* kopie = dynamic_cast<TGully*>(k.get());
    ASSERT_TRUE(kopie);
    // Two areas would mean that the clone had rebuilt its geometry, and an equal pointer that both
    // gullies share one child.
    ASSERT_EQ(kopie->Count(), 3);
    EXPECT_NE(kopie->Child(2), g.Child(2));
    EXPECT_TRUE(dynamic_cast<TFlaeche*>(kopie->Child(2))->Punkt(0)->IsAt({7, 7, 0}));
    EXPECT_DOUBLE_EQ(kopie->Size, 0.1);
    EXPECT_DOUBLE_EQ(kopie->FlowRate, 2);
}

TEST_F(Gully, PaintingShowsNothingOnAPlanPageAndBothOutlinesElsewhere)
{
    DrawFaktor = 100;
    const QRect rect(0, 0, 200, 200);
    TGully g(100);
    TDetailKanten kanten;
    g.PaintDetails(rect, kanten);
    // 24 edges of the circle and 4 of the square.
    EXPECT_EQ(kanten.size(), 28u);
    RecordingCanvas leinwand;
    Zeichenmodus = 4;
    Planart = 2;
    g.Paint(rect, leinwand);
    EXPECT_TRUE(leinwand.Calls.empty());
    Planart = 0;
    g.Paint(rect, leinwand);
    int linien = 0;
    for (const TCanvasCall& c : leinwand.Calls)
        linien += c.Op == QStringLiteral("LineTo");
    // This is a lower bound, so further lines besides the two outlines do not fail the test.
    EXPECT_GE(linien, 28);
}

} // namespace
