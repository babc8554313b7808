// Special tiles and small parts: the footprint that takes the shape of its
// laying cell, the bodies of ventilation tiles and hooks, the symbols, and
// what a tile read from XML has before and after snapping.
#include "RoofpartsTestSupport.h"

#include "AufmassTestSupport.h"
#include "cad/Kante.h"
#include "cad/Verlegeraster.h"
#include "foundation/RecordingCanvas.h"
#include "roofparts/Sonderziegel.h"

#include <cmath>

using namespace cadtest;
using namespace rooftest;

namespace {

class Sonderziegel : public CadFixture {};

// One row of expectations per tile class; several tests loop over the rows. A new class needs a
// row in Arten and a branch in neu, or neu hands back the base class and the name check of the
// first test fails.
struct Art {
    const char* name;
    int koerper; // children after the footprint
    const char* hinweis;
    TMengenTyp typ;
    // For the antenna tile this is 8 + 4 * 24 = 104: eight edges first, then four rings of 24,
    // which the ring test reaches by that offset.
    size_t kanten; // edges of the second paint pass far off
};

const Art Arten[] = {
    {"TSimpleDachsystem", 0, "Dachsystemteil Basis", {}, 8},
    {"TDekorZiegel", 0, "Dekorstein / Ziegel", {htdsFormsteine, dsfsDekorziegel}, 8 + 2},
    {"TLuefterZiegel", 3, "Lüfter", {htdsFormsteine, dsfsLuefter}, 4 + 4 + 3 * 3},
    {"TAntennendurchgangsZiegel", 0, "Antennendurchgang", {htdsFormsteine, dsfsAntennendurchgang}, 8 + 4 * 24},
    {"TSolardurchgangsZiegel", 0, "Solardurchgang", {htdsFormsteine, dsfsSolardurchgang}, 8 + 4},
    {"TDunstrohrdurchgangsZiegel", 0, "Dunstrohr Durchgang", {htdsFormsteine, dsfsDunstrohrdurchgang}, 8 + 4 + 1},
    {"TSchneestopStein", 0, "Schneestopstein", {htdsSchneesicherung, dsssSchneestopstein}, 8 + 1},
    {"TSchneefangNase", 2, "Schneefangnase", {htdsSchneesicherung, dsssSchneefangnase}, 4 + 3 * 4},
    {"TLeiterhaken", 12, "Leiterhaken", {htdsSonstige, dssLeiterhaken}, 13 * 2 + 1},
};

// A new part of the class with its geometry, as the placing tools make it.
std::unique_ptr<TSimpleDachsystem> neu(const char* name)
{
    const QString n = QString::fromLatin1(name);
    auto mit = [](auto* t) { return std::unique_ptr<TSimpleDachsystem>(t); };
    if (n == "TDekorZiegel")
        return mit(new TDekorZiegel(MitGeometrie));
    if (n == "TLuefterZiegel")
        return mit(new TLuefterZiegel(MitGeometrie));
    if (n == "TAntennendurchgangsZiegel")
        return mit(new TAntennendurchgangsZiegel(MitGeometrie));
    if (n == "TSolardurchgangsZiegel")
        return mit(new TSolardurchgangsZiegel(MitGeometrie));
    if (n == "TDunstrohrdurchgangsZiegel")
        return mit(new TDunstrohrdurchgangsZiegel(MitGeometrie));
    if (n == "TSchneestopStein")
        return mit(new TSchneestopStein(MitGeometrie));
    if (n == "TSchneefangNase")
        return mit(new TSchneefangNase(MitGeometrie));
    if (n == "TLeiterhaken")
        return mit(new TLeiterhaken(MitGeometrie));
    return mit(new TSimpleDachsystem(MitGeometrie));
}

// The part read from an element with only its position.
std::unique_ptr<TSimpleDachsystem> ausXML(const char* name, double x, double y)
{
    // The document ends with this function. Whatever the part needs later must be taken out of the
    // element inside CreateFromXML, since a pugi node is only a handle into its document.
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child(name);
    e.append_attribute("X") = x;
    e.append_attribute("Y") = y;
    e.append_attribute("Z") = 0;
    const TQivPersistentClass* cls = FindStreamClassByName(QString::fromLatin1(name));
    EXPECT_TRUE(cls) << name;
    auto teil = std::unique_ptr<TSimpleDachsystem>(dynamic_cast<TSimpleDachsystem*>(cls->NewInstance()));
    teil->CreateFromXML(e, 300, 200);
    return teil;
}

// Copies of the part's own position and then of its areas' corners, in child order. Two results
// can be compared index by index only while the number of points is the same, so sizes are
// compared first. The cast to TPunkt is unchecked: only parts derived from TPunkt may be passed.
std::vector<RPunkt> alleEcken(TCADBase& teil)
{
    std::vector<RPunkt> e{static_cast<TPunkt&>(teil).GetPosition()};
    for (TFlaeche* f : FlaechenIn(teil))
        for (int i = 0; i < f->Count(); ++i)
            e.push_back(f->Punkt(i)->GetPosition());
    return e;
}

// Checks position and order of the corners around the point um. A failed ASSERT leaves only this
// helper, not the calling test, so the loops go on to the next class.
void erwarteQuadrat(TFlaeche* f, const RPunkt& um, const char* name)
{
    ASSERT_TRUE(f) << name;
    ASSERT_EQ(f->Count(), 4) << name;
    // Half a side is 0.075. Turned by 45 degrees about the X axis it spreads evenly over Y and Z:
    // 0.075 * 0.7071 = 0.0530. Corners 0 and 3 form the lower edge, 1 and 2 the upper one.
    const double h = 0.075 * std::sqrt(0.5);
    const RPunkt soll[] = {{-0.075, -h, -h}, {-0.075, h, h}, {0.075, h, h}, {0.075, -h, -h}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Bei(f->Punkt(i)->GetPosition(), {um.X + soll[i].X, um.Y + soll[i].Y, um.Z + soll[i].Z}))
            << name << " corner " << i;
}

TEST_F(Sonderziegel, WithoutALayingGridATileKeepsItsSquareTurnedBy45Degrees)
{
    // Declared outside the loop, because each tile is given a plain pointer to it and must not
    // outlive it.
    TFlaeche ohneRaster(0.0);
    ohneRaster.Alpha = 45;
    for (const Art& a : Arten) {
        auto teil = neu(a.name);
        EXPECT_EQ(teil->ClassName(), QString::fromLatin1(a.name));
        EXPECT_EQ(teil->Count(), 1 + a.koerper) << a.name;
        erwarteQuadrat(teil->Fussflaeche(), {}, a.name);
        // The hooks narrow their footprint to their body whenever they snap.
        if (std::string(a.name) == "TSchneefangNase" || std::string(a.name) == "TLeiterhaken")
            continue;
        // The first snap runs without a roof area, the second with an area that has no cells: both
        // must leave the square as it was.
        teil->AufRasterAusrichten(0, 0);
        erwarteQuadrat(teil->Fussflaeche(), {}, a.name);
        teil->Dachflaeche = &ohneRaster;
        teil->AufRasterAusrichten(0, 0);
        erwarteQuadrat(teil->Fussflaeche(), {}, a.name);
        EXPECT_EQ(teil->Count(), 1 + a.koerper) << a.name;
    }
}

TEST_F(Sonderziegel, SnappedATileTakesExactlyItsCellsCornersAndASecondSnapChangesNothing)
{
    auto dach = aufmasstest::VerlegeDach();
    ASSERT_TRUE(dach->GetVerlegeraster());
    for (const Art& a : Arten) {
        auto teil = neu(a.name);
        teil->Verschieben(2.07, 1.43, 0);
        teil->Dachflaeche = dach.get();
        teil->AufRasterAusrichten(0, 0);
        TFlaeche* zelle = nullptr;
        // The cell is looked up where the tile stands after the snap. Testing !zelle keeps the
        // first hit, should a second cell claim the same point.
        for (TFlaeche* z : TDachsystem::RasterZellen(dach.get(), false))
            if (!zelle && z->PunktInFlaeche(teil->GetPosition(), false))
                zelle = z;
        ASSERT_TRUE(zelle) << a.name;
        const std::string name = a.name;
        if (name != "TSchneefangNase" && name != "TLeiterhaken") {
            TFlaeche* fuss = teil->Fussflaeche();
            ASSERT_EQ(fuss->Count(), zelle->Count()) << a.name;
            for (int i = 0; i < fuss->Count(); ++i)
                EXPECT_TRUE(fuss->Punkt(i)->IsAt(zelle->Punkt(i)->GetPosition())) << a.name << " " << i;
        }
        // A snap that worked on the shape it had left behind, say by taking a quarter of an
        // already reduced width, would drift with every call; comparing the points before and
        // after a second snap shows that.
        const std::vector<RPunkt> vorher = alleEcken(*teil);
        teil->AufRasterAusrichten(0, 0);
        const std::vector<RPunkt> nachher = alleEcken(*teil);
        ASSERT_EQ(nachher.size(), vorher.size()) << a.name;
        for (size_t i = 0; i < vorher.size(); ++i)
            EXPECT_TRUE(Bei(nachher[i], vorher[i])) << a.name << " point " << i;
    }
}

TEST_F(Sonderziegel, AVentilationTileFromXmlShowsItsFootprintUntilItSnapsThenItsHood)
{
    auto luefter = ausXML("TLuefterZiegel", 2.07, 1.43);
    ASSERT_EQ(luefter->Count(), 1);
    erwarteQuadrat(luefter->Fussflaeche(), {2.07, 1.43, 0}, "from XML");
    auto dach = aufmasstest::VerlegeDach();
    luefter->Dachflaeche = dach.get();
    luefter->AufRasterAusrichten(0, 0);
    ASSERT_EQ(luefter->Count(), 4);
    // The hood's front stands upright: S right above the middle of P and R,
    // as high as Q.
    TFlaeche* vorne = luefter->KindFlaeche(3);
    // Child 0 is the footprint, so child 3 is the hood's last area; its corners are P, S and R in
    // that order.
    const RPunkt p = vorne->Punkt(0)->GetPosition(), s = vorne->Punkt(1)->GetPosition(),
                 r = vorne->Punkt(2)->GetPosition();
    const RPunkt q = luefter->KindFlaeche(1)->Punkt(1)->GetPosition();
    EXPECT_NEAR(s.X, (p.X + r.X) / 2, 1e-9);
    EXPECT_NEAR(s.Y, (p.Y + r.Y) / 2, 1e-9);
    EXPECT_NEAR(s.Z, q.Z, 1e-9);
    std::array<RPunkt, 4> c;
    for (int i = 0; i < 4; ++i)
        c[i] = luefter->Fussflaeche()->Punkt(i)->GetPosition();
    // P a quarter of the tile's width in from c0's side, a quarter of its
    // length up from the lower edge.
    const double b = CalcAbstand(c[0], c[3]), e = CalcAbstand(c[0], c[1]) / 4;
    // For a tile 0.30 wide and 0.40 long, E and F lie 0.10 up the two sides; P is 0.075 from E and
    // R 0.075 from F, which leaves 0.15 between them.
    const RPunkt E = CalcPunktAufStrecke(c[0], c[1], e), F = CalcPunktAufStrecke(c[3], c[2], e);
    EXPECT_TRUE(Bei(p, CalcPunktAufStrecke(E, F, b / 4)));
    EXPECT_TRUE(Bei(r, CalcPunktAufStrecke(F, E, b / 4)));
}

TEST_F(Sonderziegel, HooksReadFromXmlGetTheirBodiesBeforeTheyAreReshaped)
{
    auto dach = aufmasstest::VerlegeDach();
    auto nase = ausXML("TSchneefangNase", 2.07, 1.43);
    auto haken = ausXML("TLeiterhaken", 2.07, 1.43);
    EXPECT_EQ(nase->Count(), 1);
    EXPECT_EQ(haken->Count(), 1);
    // The snap has to build the bodies first, since the footprint is then cut to fit them: 1 + 2
    // children for the snow-guard hook, 1 + 12 for the ladder hook.
    for (TSimpleDachsystem* t : {nase.get(), haken.get()}) {
        t->Dachflaeche = dach.get();
        t->AufRasterAusrichten(0, 0);
    }
    ASSERT_EQ(nase->Count(), 3);
    ASSERT_EQ(haken->Count(), 13);
    // The snow-guard hook: a 5 cm band up the middle of the tile, the plates on it.
    TFlaeche* band = nase->Fussflaeche();
    EXPECT_NEAR(band->Punkt(1)->Distance(band->Punkt(2)), 0.05, 1e-9);
    EXPECT_NEAR(band->Punkt(0)->Distance(band->Punkt(3)), 0.05, 1e-9);
    EXPECT_TRUE(nase->KindFlaeche(2)->Punkt(0)->IsAt(band->Punkt(0)->GetPosition()));
    // The ladder hook: the footprint starts under its last strip.
    TFlaeche* fuss = haken->Fussflaeche();
    // Child 12 is the last one. Its edge from corner 1 to corner 2 is also the footprint's edge
    // from 0 to 3, so the two areas join without a gap.
    TFlaeche* letzter = haken->KindFlaeche(12);
    EXPECT_TRUE(fuss->Punkt(0)->IsAt(letzter->Punkt(1)->GetPosition()));
    EXPECT_TRUE(fuss->Punkt(3)->IsAt(letzter->Punkt(2)->GetPosition()));
    EXPECT_NEAR(fuss->Punkt(1)->Distance(fuss->Punkt(2)), 0.05, 1e-9);
}

TEST_F(Sonderziegel, AHookWhoseFootprintLostItsCornersIsNotReshaped)
{
    TLeiterhaken haken(MitGeometrie);
    // Three corners are left. The snap must then log the missing corner and neither add nor drop
    // points; the sizes compared are those after the deletion.
    haken.Fussflaeche()->DeleteAndFree(3);
    const std::vector<RPunkt> vorher = alleEcken(haken);
    haken.AufRasterAusrichten(0, 0);
    EXPECT_EQ(alleEcken(haken).size(), vorher.size());
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("TLeiterhaken: Grundfläche ohne vier Ecken")));
}

TEST_F(Sonderziegel, TheAntennaRingsShrinkByATenthFromAFifthOfTheShorterSide)
{
    TAntennendurchgangsZiegel antenne(MitGeometrie);
    TFlaeche* fuss = antenne.Fussflaeche();
    const RPunkt rechteck[] = {{0, 0, 0}, {0, 0.2, 0}, {0.3, 0.2, 0}, {0.3, 0, 0}};
    for (int i = 0; i < 4; ++i)
        fuss->Punkt(i)->SetPosition(rechteck[i]);
    antenne.SetPosition({0.15, 0.1, 0});
    TDetailKanten kanten;
    antenne.PaintDetails(QRect(0, 0, 300, 200), kanten);
    ASSERT_EQ(kanten.size(), 8u + 96u);
    // With sides of 0.3 and 0.2 the outer radius is 0.08, which is 0.4 of the shorter side. Each
    // further ring has 0.9 of the radius before it: 0.08 * 0.9 = 0.072, then 0.0648 and 0.05832.
    const double radien[] = {0.08, 0.072, 0.0648, 0.05832};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 24; ++i) {
            const TKante& kante = *kanten[8 + 24 * k + i];
            EXPECT_NEAR(kante.StartPunkt->DistanceTo({0.15, 0.1, 0}), radien[k], 1e-12) << k << " " << i;
            EXPECT_EQ(kante.Flaeche1, fuss);
        }
}

TEST_F(Sonderziegel, HintsTakeOffTypesAndTheSecondPaintPass)
{
    setzeMassstab(100);
    for (const Art& a : Arten) {
        auto teil = neu(a.name);
        QString text;
        teil->GetHint(text, 0, false);
        EXPECT_EQ(text, QString::fromUtf8(a.hinweis)) << a.name;
        // The same string is passed again, so an empty result also shows that GetHint clears old
        // text.
        teil->GetHint(text, 1, false);
        EXPECT_TRUE(text.isEmpty()) << a.name;
        EXPECT_EQ(teil->GetMengenTyp(), a.typ) << a.name;
        TDetailKanten kanten;
        teil->PaintDetails(QRect(0, 0, 300, 200), kanten);
        EXPECT_EQ(kanten.size(), a.kanten) << a.name;
        // In this mode the pass must add nothing. The list is emptied first so that edges of the
        // first pass are not counted, and both globals are put back below, or the next class would
        // be checked in the wrong mode.
        Zeichenmodus = 4;
        Planart = 1;
        kanten.clear();
        teil->PaintDetails(QRect(0, 0, 300, 200), kanten);
        EXPECT_TRUE(kanten.empty()) << a.name;
        Zeichenmodus = 1;
        Planart = 0;
        pugi::xml_document doc;
        teil->AufmassToXML(doc);
        EXPECT_STREQ(doc.first_child().attribute("Typname").value(), a.name);
    }
}

TEST_F(Sonderziegel, TilesPaintOnlyWhenSelectedOrInTheDetailView)
{
    const QRect rect(0, 0, 300, 200);
    DrawFaktor = 100;
    TDekorZiegel dekor(MitGeometrie);
    RecordingCanvas c;
    dekor.Paint(rect, c);
    EXPECT_TRUE(c.Calls.empty());
    // The first Paint left no call on the canvas, so the lines counted next come from the second
    // Paint alone. The flag stays on for the ventilation tile below.
    DetailansichtAktiv = true;
    dekor.Paint(rect, c);
    int linien = 0;
    for (const TCanvasCall& call : c.Calls)
        linien += call.Op == QStringLiteral("LineTo");
    EXPECT_EQ(linien, 4 + 2) << "the footprint, then the two lines across";

    TLuefterZiegel luefter(MitGeometrie);
    luefter.Selected = true;
    RecordingCanvas l;
    luefter.Paint(rect, l);
    EXPECT_EQ(l.Pen.Color, c.Pen.Color) << "the pen comes back";
    bool rot = false;
    // The colour keeps red in the low byte, so 255 is pure red.
    for (const TCanvasCall& call : l.Calls)
        rot = rot || (call.Op == QStringLiteral("LineTo") && call.Pen.Color == 255u);
    EXPECT_TRUE(rot) << "a selected hood is drawn red";
}

TEST_F(Sonderziegel, TheStreamKeepsClassAndBodyAndCopiesToo)
{
    for (const Art& a : Arten) {
        auto teil = neu(a.name);
        // Moved after the body was built and never snapped, so even the hooks must come back with
        // the full square, now around (1, 2, 0).
        teil->Verschieben(1, 2, 0);
        const QByteArray bytes = Saved(*teil);
        const TQivPersistentClass* cls = FindStreamClassByName(QString::fromLatin1(a.name));
        ASSERT_TRUE(cls) << a.name;
        std::unique_ptr<TSimpleDachsystem> gelesen(dynamic_cast<TSimpleDachsystem*>(cls->NewInstance()));
        LoadFrom(*gelesen, bytes);
        EXPECT_EQ(gelesen->Count(), 1 + a.koerper) << a.name;
        erwarteQuadrat(gelesen->Fussflaeche(), {1, 2, 0}, a.name);
        std::unique_ptr<TCADBase> kopie(gelesen->Clone());
        EXPECT_EQ(kopie->ClassName(), QString::fromLatin1(a.name));
        EXPECT_EQ(kopie->Count(), 1 + a.koerper) << a.name;
        pugi::xml_document doc;
        teil->SaveToXML(doc, 300, 200);
        EXPECT_STREQ(doc.first_child().name(), a.name);
        // Unlike the stream, XML holds no children; this is why a part read from it has no body
        // until it snaps.
        EXPECT_FALSE(doc.first_child().first_child()) << "nothing of its own in the XML";
    }
}

} // namespace
