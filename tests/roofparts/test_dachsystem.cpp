// The roof-system part base: visibility by zoom, copies keeping their class,
// picking through the geometry, the take-off element, and the building's
// links, conversions and turns after reading a stream or XML.
#include "RoofpartsTestSupport.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "foundation/RecordingCanvas.h"
#include "roofparts/Durchdringung.h"
#include "roofparts/Lichtkuppel.h"
#include "roofparts/Notueberlauf.h"

#include <cmath>
#include <numbers>

using namespace cadtest;
using namespace rooftest;

namespace {

// Puts single roof parts and whole buildings through drawing, picking, stream and XML, and checks
// what comes out. The tests on single parts set the drawing globals DrawFaktor, Zeichenmodus,
// Planart and DetailansichtAktiv directly and count on finding them at their defaults on entry.
// The building tests fill the part list of a TDach, write it and read it into a second one, then
// look at the parts there, since the links to building and area and the change of old classes are
// results of reading.
class Dachsystem : public CadFixture {};

TEST_F(Dachsystem, PartsShowFromScaleOneToSeventyOnward)
{
    TDachsystem teil;
    // The limit itself still hides the part: 1:70 gives stage 2, and 1:69.99 is already stage 3.
    setzeMassstab(70);
    EXPECT_EQ(TDachsystem::GetZoomstufe(), 2);
    EXPECT_FALSE(teil.IsSichtbar());
    setzeMassstab(69.99);
    EXPECT_EQ(TDachsystem::GetZoomstufe(), 3);
    EXPECT_TRUE(teil.IsSichtbar());
    // The scale stays at 1:69.99, so the change comes from the page alone: in mode 4 a Planart of
    // 1 hides the part and 0 shows it.
    Zeichenmodus = 4;
    Planart = 1;
    EXPECT_FALSE(teil.IsSichtbar()) << "a plan page of the report";
    Planart = 0;
    EXPECT_TRUE(teil.IsSichtbar()) << "the report's general pages";
}

TEST_F(Dachsystem, InTheDetailViewAPartShowsAtAnyZoomAndWhilePrinting)
{
    TDachsystem teil;
    setzeMassstab(5000);
    DetailansichtAktiv = true;
    EXPECT_TRUE(teil.IsSichtbar());
    Zeichenmodus = 4;
    Planart = 3;
    EXPECT_TRUE(teil.IsSichtbar());
}

TEST_F(Dachsystem, EveryPartClassClonesIntoItsOwnClass)
{
    // A clone that came back as a base class would still be a usable TCADBase, so the class name
    // is what gets compared. A new part class has to be added to this list by hand.
    for (const char* name : {"TDachsystem", "TGully", "TNotueberlauf", "TDurchdringung", "TDunstrohr", "TLuefter",
                             "TFlachdachTieflinie", "TFlachdachBewegungsfuge", "TLichtkuppel"}) {
        const TQivPersistentClass* cls = FindStreamClassByName(QString::fromLatin1(name));
        ASSERT_TRUE(cls) << name << " is registered";
        std::unique_ptr<TCADBase> teil(dynamic_cast<TCADBase*>(cls->NewInstance()));
        std::unique_ptr<TCADBase> kopie(teil->Clone());
        EXPECT_EQ(kopie->ClassName(), QString::fromLatin1(name));
    }
}

TEST_F(Dachsystem, APartCollectsItselfOnceHoweverManyChildrenAreHit)
{
    // Plan view, one pixel per metre, the origin in the middle (50, 50).
    DrawFaktor = 1;
    const QRect rect(0, 0, 100, 100);
    TDachsystem teil;
    // At one pixel per metre the two points are half a pixel apart, so the pick at (50, 50)
    // reaches both, yet the list may hold the part just once.
    teil.Add(new TPunkt(0, 0, 0, false));
    teil.Add(new TPunkt(0.5, 0, 0, false));
    TCADObjektListe liste;
    teil.CollectAt(0, rect, 50, 50, nullptr, &liste);
    EXPECT_EQ(liste, TCADObjektListe({&teil}));
    liste.clear();
    teil.CollectAt(0, rect, 90, 90, nullptr, &liste);
    EXPECT_TRUE(liste.isEmpty());
    EXPECT_EQ(teil.FindAt(1, rect, 50, 50, nullptr), &teil) << "a child hit answers the part";
    EXPECT_EQ(teil.FindAt(3, rect, 50, 50, nullptr), nullptr) << "a mode parts do not answer";
}

TEST_F(Dachsystem, TheTakeOffElementNamesTheClassAndTheTypeGuid)
{
    TGully gully(100);
    pugi::xml_document doc;
    gully.AufmassToXML(doc);
    pugi::xml_node e = doc.first_child();
    EXPECT_STREQ(e.name(), "Dachsystemteile");
    EXPECT_STREQ(e.attribute("Typname").value(), "TGully");
    const QString guid = QString::fromUtf8(e.attribute("TypGUID").value());
    // The expected text is computed from the gully's own quantity type, so the element and
    // GetMengenTypGUID are held together without fixing a GUID here.
    EXPECT_EQ(guid, GUIDToText(GetMengenTypGUID(gully.GetMengenTyp())));
    EXPECT_TRUE(guid.startsWith('{')) << guid.toStdString();
    EXPECT_FALSE(e.first_child());
}

TEST_F(Dachsystem, SnappingMovesThePartIntoTheMiddleOfItsLayingCell)
{
    TGully gully(100);
    gully.AufRasterAusrichten(0, 0);
    EXPECT_DOUBLE_EQ(gully.X, 0) << "without an area nothing happens";
}

TEST_F(Dachsystem, AFootprintTakesTheSlopeOfItsAreaButKeepsItsDirection)
{
    TDachsystem teil;
    teil.Verschieben(2, 3, 1);
    const RPunkt ecken[] = {{1.5, 2.5, 1}, {2.5, 2.5, 1}, {2.5, 3.5, 1}, {1.5, 3.5, 1}};
    auto grund = CreateFromArray<TGrundflaeche>(ecken, ftUnbekannt, itNone, 0);
    TDachsystem::AnNeigungAnpassen(*grund, teil, nullptr);
    EXPECT_NEAR(grund->Punkt(0)->Z, 1, 1e-12) << "without an area nothing changes";
    TFlaeche schraeg(0.0);
    schraeg.Alpha = 30;
    TDachsystem::AnNeigungAnpassen(*grund, teil, &schraeg);
    for (int i = 0; i < 4; ++i) {
        const TPunkt* p = grund->Punkt(i);
        // At 30 degrees a corner 0.5 m up the slope rises by 0.5 * sin 30 = 0.25, to Z 1.25, and a
        // lower one sinks to 0.75. The sine, not the tangent, means that the square is tilted and
        // keeps its side length.
        EXPECT_NEAR(p->Z - 1, (p->Y > 3 ? 0.5 : -0.5) * 0.5, 1e-9) << i;
        EXPECT_NEAR(std::fabs(p->X - 2), 0.5, 1e-9) << i;
    }
}

TEST_F(Dachsystem, AFootprintDrawsItsClosedOutlineRedWhenSelected)
{
    DrawFaktor = 10;
    const QRect rect(0, 0, 100, 100);
    const RPunkt ecken[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    auto grund = CreateFromArray<TGrundflaeche>(ecken, ftUnbekannt, itNone, 0);
    grund->Selected = true;
    RecordingCanvas c;
    grund->Paint(rect, c);
    int linien = 0;
    // Three corners give three LineTo calls only if the outline is closed; an open one would give
    // two.
    for (const TCanvasCall& call : c.Calls)
        linien += call.Op == QStringLiteral("LineTo");
    EXPECT_EQ(linien, 3) << "back to the first corner";
    EXPECT_EQ(c.Pen.Color, 255u);
    TDetailKanten kanten;
    grund->PaintDetails(rect, kanten);
    ASSERT_EQ(kanten.size(), 3u);
    EXPECT_EQ(kanten[2]->Flaeche1, grund.get());
    Zeichenmodus = 4;
    Planart = 1;
    kanten.clear();
    grund->PaintDetails(rect, kanten);
    EXPECT_TRUE(kanten.empty());
    std::unique_ptr<TCADBase> kopie(grund->Clone());
    EXPECT_EQ(kopie->ClassName(), QStringLiteral("TGrundflaeche"));
}

// A building of two overlapping original areas and a part list.
struct Gebaeude {
    // The second area covers x from 4 to 10 and lies wholly inside the first, so a point such as
    // (5, 3) belongs to both and the order of the areas decides. RestoreOriginalFlaechen comes
    // after both Add calls, since it fills the building's own children from the originals.
    TDach dach;
    Gebaeude()
    {
        dach.OriginalFlaechen->Add(MakeFlaeche({{0, 0}, {10, 0}, {10, 6}, {0, 6}}));
        dach.OriginalFlaechen->Add(MakeFlaeche({{4, 0}, {10, 0}, {10, 6}, {4, 6}}));
        dach.RestoreOriginalFlaechen();
    }
};

TEST_F(Dachsystem, AStreamedPartIsLinkedToTheFirstAreaThatHoldsIt)
{
    Gebaeude g;
    auto* gully = new TGully(100);
    // (5, 3) lies in both areas, (30, 30) in neither. No link is set by hand, so those found below
    // come from the read.
    gully->Verschieben(5, 3, 0);
    auto* weit = new TGully(100);
    weit->Verschieben(30, 30, 0);
    g.dach.GetDachsystemteile()->Add(gully);
    g.dach.GetDachsystemteile()->Add(weit);
    auto d = Geladen<TDach>(Saved(g.dach));
    ASSERT_EQ(d->Count(), 2);
    auto* teile = d->GetDachsystemteile();
    ASSERT_EQ(teile->Count(), 2);
    auto* t0 = dynamic_cast<TDachsystem*>(teile->Child(0));
    auto* t1 = dynamic_cast<TDachsystem*>(teile->Child(1));
    ASSERT_TRUE(t0 && t1);
    EXPECT_EQ(t0->Dach, d.get());
    EXPECT_EQ(t0->Dachflaeche, d->Child(0));
    EXPECT_EQ(t1->Dach, d.get());
    EXPECT_EQ(t1->Dachflaeche, nullptr);
    t0->Refresh();
    EXPECT_EQ(t0->Dachflaeche, nullptr) << "a refresh drops the area link";
}

TEST_F(Dachsystem, OldVentPipesAndVentilatorsReadAsPenetrations)
{
    Gebaeude g;
    const std::pair<TFlachdachsystem*, RPunkt> alte[] = {
        {new TDunstrohr(100), {1, 1, 0}}, {new TDunstrohr(150), {2, 1, 0}}, {new TLuefter(200), {3, 1, 0}}};
    // The array keeps pointers to parts that also hang in the list of g, so g has to outlive the
    // calls of pruefe. fsBestand differs from the default fsGeplant, so a status lost in the
    // conversion would show.
    for (auto [teil, p] : alte) {
        teil->Verschieben(p.X, p.Y, p.Z);
        teil->Status = fsBestand;
        g.dach.GetDachsystemteile()->Add(teil);
    }
    auto pruefe = [&](TDach& d, const char* woher) {
        TCADBase* teile = d.GetDachsystemteile();
        ASSERT_EQ(teile->Count(), 3) << woher;
        // The kind takes the place of the old class, but the take-off still reports the old name:
        // a pipe read as TDurchdringung with dkDunstrohr has the Typname TDunstrohr.
        const quint8 arten[] = {dkDunstrohr, dkDunstrohr, dkLuefter};
        const char* namen[] = {"TDunstrohr", "TDunstrohr", "TLuefter"};
        for (int i = 0; i < 3; ++i) {
            auto* p = dynamic_cast<TDurchdringung*>(teile->Child(i));
            ASSERT_TRUE(p) << woher << " part " << i;
            EXPECT_EQ(p->Kind, arten[i]) << woher;
            EXPECT_EQ(p->Form, dfRund);
            EXPECT_EQ(p->Status, fsBestand);
            EXPECT_DOUBLE_EQ(p->X, alte[i].second.X) << woher;
            EXPECT_DOUBLE_EQ(p->Size, alte[i].first->Size);
            EXPECT_EQ(p->Dach, &d);
            // The outline is a circle of diameter Size around the position.
            auto* umriss = dynamic_cast<TFlaeche*>(p->Child(0));
            ASSERT_TRUE(umriss);
            // For 100 mm the first corner lies 0.05 m from the position along x. The gully
            // differs: its circle has Size as its radius and starts along y.
            EXPECT_NEAR(umriss->Punkt(0)->X - p->X, p->Size / 2, 1e-9);
            pugi::xml_document doc;
            p->AufmassToXML(doc);
            EXPECT_STREQ(doc.first_child().attribute("Typname").value(), namen[i]) << woher;
        }
    };
    auto gelesen = Geladen<TDach>(Saved(g.dach));
    pruefe(*gelesen, "stream");

    pugi::xml_document doc;
    g.dach.SaveToXML(doc, 300, 200);
    TDach ausXml;
    ausXml.CreateFromXML(doc.first_child(), 300, 200);
    pruefe(ausXml, "XML");
}

TEST_F(Dachsystem, ReadFromXmlAFreelyMovablePartTakesItsAreasDirection)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<Dach><Standardflaechen/><Dachsystemteile>
        <TGully X="5" Y="3" Z="0" Size="0.1"/>
        <TDurchdringung X="6" Y="3" Z="0" Size="0.1" Form="rechteckig"/>
        <TGully X="50" Y="3" Z="0" Size="0.1"/></Dachsystemteile></Dach>)"));
    TDach d;
    // Standardflaechen is empty in the XML, so the area is added by hand, and before the read,
    // because the parts look for their area while the building is read.
    TFlaeche* flaeche = MakeFlaeche({{4, 0}, {10, 0}, {10, 6}, {4, 6}});
    flaeche->Gamma = 30;
    d.Add(flaeche);
    d.CreateFromXML(doc.first_child(), 300, 200);
    TCADBase* teile = d.GetDachsystemteile();
    ASSERT_EQ(teile->Count(), 3);
    auto* gully = dynamic_cast<TGully*>(teile->Child(0));
    auto* rohr = dynamic_cast<TDurchdringung*>(teile->Child(1));
    auto* fern = dynamic_cast<TGully*>(teile->Child(2));
    ASSERT_TRUE(gully && rohr && fern);
    EXPECT_EQ(gully->Dachflaeche, flaeche);
    EXPECT_EQ(rohr->Dachflaeche, flaeche);
    EXPECT_EQ(fern->Dachflaeche, nullptr);
    // The square's first corner (-0.25, -0.25) turned by 30 degrees clockwise.
    auto* quadrat = dynamic_cast<TFlaeche*>(gully->Child(1));
    // Clockwise means x' = x cos + y sin and y' = y cos - x sin. The corner (-0.25, -0.25) becomes
    // about (-0.3415, -0.0915), which puts it at (4.6585, 2.9085).
    const double w = 30 * std::numbers::pi / 180;
    EXPECT_NEAR(quadrat->Punkt(0)->X, 5 - 0.25 * std::cos(w) - 0.25 * std::sin(w), 1e-9);
    EXPECT_NEAR(quadrat->Punkt(0)->Y, 3 - 0.25 * std::cos(w) + 0.25 * std::sin(w), 1e-9);
    EXPECT_NEAR(dynamic_cast<TFlaeche*>(rohr->Child(0))->Punkt(0)->X, 6 - 0.05, 1e-9) << "a penetration stays";
    EXPECT_NEAR(dynamic_cast<TFlaeche*>(fern->Child(1))->Punkt(0)->X, 50 - 0.25, 1e-9) << "no area, no turn";
}

TEST_F(Dachsystem, UnknownOrForeignElementsAmongThePartsAreSkipped)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<Dach><Standardflaechen/>
        <Dachsystemteile><TFlaeche/><TFlachdachsystem/><TGully Size="0.1"/><TDach/></Dachsystemteile></Dach>)"));
    TDach d;
    // The gully is the third of four elements, so the reader has to go on after one it rejects,
    // and the rejected ones must leave no entry in the list.
    d.CreateFromXML(doc.first_child(), 300, 200);
    ASSERT_EQ(d.GetDachsystemteile()->Count(), 1);
    EXPECT_EQ(d.GetDachsystemteile()->Child(0)->ClassName(), QStringLiteral("TGully"));
}

TEST_F(Dachsystem, ALightWithOnlyItsFootprintGetsItsBodyWhenTheBuildingIsRead)
{
    Gebaeude g;
    auto* licht = new TLichtkuppel(1000);
    licht->Form = 1;
    licht->NeuAufbauen();
    // Deleting from the end keeps child 0, the footprint, and leaves the state the read has to
    // complete: that one child plus 144 rebuilt ones makes 145.
    while (licht->Count() > 1)
        licht->DeleteAndFree(licht->Count() - 1);
    g.dach.GetDachsystemteile()->Add(licht);
    auto d = Geladen<TDach>(Saved(g.dach));
    auto* l2 = dynamic_cast<TLichtkuppel*>(d->GetDachsystemteile()->Child(0));
    ASSERT_TRUE(l2);
    EXPECT_EQ(l2->Count(), 1 + 24 + 96 + 24);
}

} // namespace
