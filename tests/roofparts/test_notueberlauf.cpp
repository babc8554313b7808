// Emergency overflows: the flat circle and the duct body, placing into the
// nearest parapet, following a changed parapet width, edited dimensions, the
// angle that follows the body, stream and XML.
#include "RoofpartsTestSupport.h"

#include "building/Flachdach.h"
#include "building/StdFlachdach.h"
#include "cad/Flachdachwand.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "roofparts/Notueberlauf.h"

#include <cmath>

using namespace cadtest;
using namespace rooftest;

namespace {

// Places emergency overflows into parapet walls and checks the foot, the angle, the width taken
// over and the number of faces of the duct body. PlatziereAnAttika searches a list for a fitting
// wall, so walls must be in it before an overflow is placed; the body is then built from the
// stored width and angle. AnAttikaNachfuehren and SetMasse later rebuild it if a value changed.
// The first tests use single walls made by hand, the last ones a solved rectangular roof in which
// walls are told apart by their axis line.
class Notueberlauf : public CadFixture {
protected:
    // A wall whose axis line (its outer face) runs from a to b, with its
    // corners at both ends, up to the parapet height.
    TFlachdachwand* wand(RPunkt a, RPunkt b, double breite = 0.3, TFlachdachWandTyp typ = fdwtAttika)
    {
        auto* w = new TFlachdachwand();
        w->Typ = ftWand;
        w->Wandtyp = typ;
        w->Attikabreite = breite;
        for (RPunkt p : {a, b, RPunkt{b.X, b.Y, 0.5}, RPunkt{a.X, a.Y, 0.5}})
            w->Add(new TPunkt(p, false));
        // The axis ends are points apart from the four corners added above, so both have to be set
        // for the wall to have its line.
        w->pt1->SetPosition(a);
        w->pt2->SetPosition(b);
        liste.Add(w);
        return w;
    }
    // The deck area inside a parapet of 0.3 along y = 0 from x = 0 to 10.
    void deck()
    {
        // The edge at y = 0.3 lies on the parapet's inner face and runs from corner to corner;
        // corner distances are measured along it.
        TFlaeche* f = MakeFlaeche({{0.3, 0.3}, {9.7, 0.3}, {9.7, 6}, {0.3, 6}});
        f->Typ = ftFlachdach;
        liste.Add(f);
    }
    // Children keep the order in which they were added. The tests rely on it: the wall comes first
    // as child 0, the deck second as child 1.
    TCADBase liste;
};

// An overflow placed into the parapet along y = 0 at x = 5.
std::unique_ptr<TNotueberlauf> platziert(TCADBase& liste, quint8 form = nfQuadratisch, double x = 5)
{
    // Form and dimensions are set before placing, because placing builds the body from them. The
    // point at y = 0.3 lies on the inner face of the wall.
    auto u = std::make_unique<TNotueberlauf>(100);
    u->Form = form;
    u->Height = 0.02;
    if (form == nfRechteckig) {
        u->Width = 0.3;
        u->OpeningHeight = 0.1;
        u->Size = 0.3;
    }
    EXPECT_TRUE(u->PlatziereAnAttika(&liste, {x, 0.3, 0}, {1, 0, 0}));
    return u;
}

TEST_F(Notueberlauf, UnplacedItIsAFlatCircleOfItsDiameter)
{
    TNotueberlauf u(100);
    EXPECT_EQ(u.Form, nfRund);
    EXPECT_FALSE(u.AtParapet);
    EXPECT_TRUE(u.IsFreiVerschiebbar());
    ASSERT_EQ(u.Count(), 1);
    auto* kreis = dynamic_cast<TFlaeche*>(u.Child(0));
    ASSERT_EQ(kreis->Count(), 24);
    EXPECT_TRUE(kreis->Punkt(0)->IsAt({0, 0.05, 0}));
    for (int i = 0; i < 24; ++i)
        EXPECT_NEAR(kreis->Punkt(i)->Z, 0, 1e-12);
    TDetailKanten kanten;
    u.PaintDetails(QRect(0, 0, 100, 100), kanten);
    EXPECT_EQ(kanten.size(), 24u);
}

// Two caps and three segments along the duct: with 4 sides 2 + 3 * 4 = 14 faces, with the 24 sides
// of the round one 2 + 3 * 24 = 74.
TEST_F(Notueberlauf, PlacedItIsADuctBodyThroughTheParapet)
{
    wand({0, 0, 0}, {10, 0, 0});
    struct Fall {
        quint8 form;
        int flaechen;
    };
    for (const Fall f : {Fall{nfQuadratisch, 14}, Fall{nfRechteckig, 14}, Fall{nfRund, 74}}) {
        auto u = platziert(liste, f.form);
        EXPECT_TRUE(u->AtParapet);
        EXPECT_FALSE(u->IsFreiVerschiebbar());
        EXPECT_EQ(u->Count(), f.flaechen) << int(f.form);
        EXPECT_DOUBLE_EQ(u->ParapetWidth, 0.3);
        EXPECT_DOUBLE_EQ(u->Angle, 90) << "from the outer face towards the roof";
        EXPECT_TRUE(u->IsAt({5, 0, 0.02})) << "the foot on the wall line, raised";
        // The outer cap 5 cm outside the wall, the inner one 2 cm inside its inner face.
        EXPECT_NEAR(Mitte(*dynamic_cast<TFlaeche*>(u->Child(0))).Y, -0.05, 1e-12);
        EXPECT_NEAR(Mitte(*dynamic_cast<TFlaeche*>(u->Child(1))).Y, 0.32, 1e-12);
        // GetPosition gives the point on the roof at the inner cap, 0.3 + 0.02 = 0.32, whereas
        // IsAt above compares the foot on the wall line.
        EXPECT_TRUE(Bei(u->GetPosition(), {5, 0.32, 0})) << "inside the parapet on the roof";
        EXPECT_EQ(u->FindAttika(&liste), liste.Child(0));
    }
}

TEST_F(Notueberlauf, PlacementFailsWithoutAFittingParapet)
{
    wand({0, 0, 0}, {10, 0, 0});
    wand({0, 10, 0}, {10, 10, 0}, 0.3, fdwtTraufe);
    TFlachdachwand* temp = wand({0, 20, 0}, {10, 20, 0});
    temp->Temp = true;
    struct Fall {
        const char* name;
        RPunkt p, d;
    };
    // Each case breaks one condition. The fourth lies 0.41 from the line where 0.3 + 0.1 = 0.4 is
    // the limit for the third; the eaves wall and the temporary one are met at the right distance
    // of 0.3 and still refused. A refused overflow keeps its single flat circle.
    const Fall faelle[] = {
        {"an edge without plan length", {5, 0.3, 0}, {0, 0, 1}},
        {"an edge across the wall", {5, 0.3, 0}, {0.1, 1, 0}},
        {"farther than the parapet width and 0.1", {5, 0.41, 0}, {1, 0, 0}},
        {"beyond the wall's end", {10.02, 0.3, 0}, {1, 0, 0}},
        {"at an eaves wall", {5, 9.7, 0}, {1, 0, 0}},
        {"at a temporary face", {5, 19.7, 0}, {1, 0, 0}},
    };
    for (const Fall& f : faelle) {
        TNotueberlauf u(100);
        EXPECT_FALSE(u.PlatziereAnAttika(&liste, f.p, f.d)) << f.name;
        EXPECT_FALSE(u.AtParapet) << f.name;
        EXPECT_EQ(u.Count(), 1) << f.name;
    }
    TNotueberlauf u(100);
    EXPECT_FALSE(u.PlatziereAnAttika(nullptr, {5, 0.3, 0}, {1, 0, 0}));
    // 5 mm past the wall's end still fits, where 20 mm above did not, and so does an edge that
    // strays 0.04 per metre from the wall's direction.
    EXPECT_TRUE(u.PlatziereAnAttika(&liste, {10.005, 0.3, 0}, {1, 0.04, 0})) << "within both tolerances";
}

// What counts is how far the distance is from the parapet width, not the distance itself. At y =
// 0.3 the wall at 0.5 is nearer, 0.2 away, but misses the width by 0.1; the wall at 0 is exactly
// 0.3 away and wins.
TEST_F(Notueberlauf, TheWallNearerToOneParapetWidthWinsTheFirstOnTies)
{
    TFlachdachwand* weit = wand({0, 0.5, 0}, {10, 0.5, 0});
    TFlachdachwand* nah = wand({0, 0, 0}, {10, 0, 0});
    TNotueberlauf u(100);
    ASSERT_TRUE(u.PlatziereAnAttika(&liste, {5, 0.3, 0}, {1, 0, 0}));
    EXPECT_EQ(u.FindAttika(&liste), nah);
    EXPECT_DOUBLE_EQ(u.Angle, 90);
    // At 0.25 from both lines the scores are equal: the first wall wins.
    TNotueberlauf gleich(100);
    ASSERT_TRUE(gleich.PlatziereAnAttika(&liste, {5, 0.25, 0}, {1, 0, 0}));
    EXPECT_EQ(gleich.FindAttika(&liste), weit);
    // The point lies below the line y = 0.5, so the way towards the roof is -Y.
    EXPECT_DOUBLE_EQ(gleich.Angle, -90);
}

TEST_F(Notueberlauf, ReAlignmentFollowsTheParapetWidth)
{
    TFlachdachwand* w = wand({0, 0, 0}, {10, 0, 0});
    deck();
    auto u = platziert(liste);
    // The qualified call reads the foot; the overflow's own GetPosition would give the point on
    // the roof, which moves with the width.
    const RPunkt vorher = u->TPunkt::GetPosition();
    // 0.3004 - 0.3 = 0.0004 stays under the limit of 0.0005, so neither the body nor the stored
    // width changes.
    w->Attikabreite = 0.3004;
    EXPECT_FALSE(u->AnAttikaNachfuehren(&liste)) << "less than half a millimetre";
    EXPECT_DOUBLE_EQ(u->ParapetWidth, 0.3);
    w->Attikabreite = 0.4;
    EXPECT_TRUE(u->AnAttikaNachfuehren(&liste));
    EXPECT_DOUBLE_EQ(u->ParapetWidth, 0.4);
    EXPECT_TRUE(u->IsAt(vorher));
    EXPECT_NEAR(Mitte(*dynamic_cast<TFlaeche*>(u->Child(1))).Y, 0.42, 1e-12);
}

TEST_F(Notueberlauf, ReAlignmentKeepsTheCornerDistanceWhereItFits)
{
    TFlachdachwand* w = wand({0, 0, 0}, {10, 0, 0});
    deck(); // its edge along the inner face runs from x = 0.3 to 9.7
    auto u = platziert(liste, nfQuadratisch, 2);
    u->CornerDistance = 1.5;
    u->CornerDistanceGiven = true;
    // The corner moved: the inner edge now starts at 0.35.
    liste.DeleteAndFree(1);
    TFlaeche* neu = MakeFlaeche({{0.35, 0.3}, {9.65, 0.3}, {9.65, 6}, {0.35, 6}});
    neu->Typ = ftFlachdach;
    liste.Add(neu);
    // The width grows by 0.01 and the deck moves by the same amount, so its edge still lies on the
    // inner face. The overflow goes from X 2 to 0.35 + 1.5 = 1.85.
    w->Attikabreite = 0.31;
    liste.Child(1)->Verschieben(0, 0.01, 0);
    ASSERT_TRUE(u->AnAttikaNachfuehren(&liste));
    EXPECT_NEAR(u->X, 0.35 + 1.5, 1e-9);

    auto lang = platziert(liste, nfQuadratisch, 5);
    // The edge is 9.65 - 0.35 = 9.3 long, so 20 finds no place on it. The body still follows the
    // new width, hence the true, but X stays 5.
    lang->CornerDistance = 20;
    lang->CornerDistanceGiven = true;
    w->Attikabreite = 0.35;
    liste.Child(1)->Verschieben(0, 0.04, 0);
    ASSERT_TRUE(lang->AnAttikaNachfuehren(&liste));
    EXPECT_NEAR(lang->X, 5, 1e-9) << "a distance longer than the edge leaves the place";
}

// The arguments are width, opening height and bottom height. Equal values return false and keep
// the same child object, which the pointer comparison shows. Size follows Width, and the foot
// drops from 0.02 to 0 with the bottom height.
TEST_F(Notueberlauf, SetMasseRebuildsOnlyOnAChange)
{
    wand({0, 0, 0}, {10, 0, 0});
    auto u = platziert(liste, nfRechteckig);
    TCADBase* ersteFlaeche = u->Child(0);
    EXPECT_FALSE(u->SetMasse(0.3, 0.1, 0.02));
    EXPECT_FALSE(u->SetMasse(0, 0, 0.02)) << "no rectangle given keeps the current one";
    EXPECT_EQ(u->Child(0), ersteFlaeche) << "the body is untouched";
    EXPECT_TRUE(u->SetMasse(0.4, 0.15, -1));
    EXPECT_DOUBLE_EQ(u->Height, 0) << "a negative bottom height is 0";
    EXPECT_DOUBLE_EQ(u->Width, 0.4);
    EXPECT_DOUBLE_EQ(u->Size, 0.4);
    EXPECT_TRUE(u->IsAt({5, 0, 0}));
    EXPECT_EQ(u->Count(), 14);

    TNotueberlauf frei(100);
    frei.Form = nfRechteckig;
    frei.Width = 0.2;
    frei.OpeningHeight = 0.1;
    // The return value says whether a body was rebuilt, not whether values were taken over.
    EXPECT_FALSE(frei.SetMasse(0.3, 0.2, 0.05)) << "without a body";
    EXPECT_DOUBLE_EQ(frei.Width, 0.3) << "the values stay set";
    EXPECT_DOUBLE_EQ(frei.Height, 0.05);
}

TEST_F(Notueberlauf, TheAngleFollowsATurnedBody)
{
    wand({0, 0, 0}, {10, 0, 0});
    auto u = platziert(liste);
    // Counterclockwise seen from above is a negative turn about Z.
    u->DrehenGrad(u->TPunkt::GetPosition(), 0, 0, -90);
    auto k = Kopie(*u);
    // Adding 360 before fmod maps -180 and 180 to the same 180, so the test does not depend on
    // which of the two is stored.
    EXPECT_NEAR(std::fmod(u->Angle + 360, 360), 180, 1e-9);
    EXPECT_NEAR(std::fmod(k->Angle + 360, 360), 180, 1e-9);
}

TEST_F(Notueberlauf, TheHiddenEdgesInsideTheParapetAreDashed)
{
    wand({0, 0, 0}, {10, 0, 0});
    auto u = platziert(liste);
    u->MarkiereVerdeckteKanten();
    int gestrichelt = 0;
    // Children 0 and 1 are the caps. Of the 12 side faces the 4 middle ones have two dashed edges
    // each.
    for (int i = 2; i < u->Count(); ++i)
        gestrichelt += int(dynamic_cast<TFlaeche*>(u->Child(i))->Strichkanten.count());
    // The middle segment of each of the four sides: its two lengthwise edges.
    EXPECT_EQ(gestrichelt, 8);
}

TEST_F(Notueberlauf, StreamAndXmlKeepTheFieldsAndMendBadShapes)
{
    wand({0, 0, 0}, {10, 0, 0});
    auto u = platziert(liste, nfRechteckig);
    u->FlowRate = 3;
    u->BackwaterHeight = 0.05;
    u->CornerDistance = 1.2;
    u->CornerDistanceGiven = true;
    auto k = Kopie(*u);
    EXPECT_EQ(k->Form, nfRechteckig);
    EXPECT_DOUBLE_EQ(k->Width, 0.3);
    EXPECT_DOUBLE_EQ(k->OpeningHeight, 0.1);
    EXPECT_TRUE(k->AtParapet);
    EXPECT_DOUBLE_EQ(k->CornerDistance, 1.2);
    EXPECT_DOUBLE_EQ(k->BackwaterHeight, 0.05);
    EXPECT_EQ(k->Count(), 14);

    // Version 3 has no width and opening height: the rectangle reads square.
    auto alt = Geladen<TNotueberlauf>(AlteFassung(*u, TNotueberlauf::StaticClass, 3, 24));
    EXPECT_EQ(alt->Form, nfQuadratisch);
    EXPECT_DOUBLE_EQ(alt->FlowRate, 3);
    u->Form = 3;
    EXPECT_EQ(Kopie(*u)->Form, nfRund) << "a form byte beyond the three";

    pugi::xml_document doc;
    // The form byte was 3 for the check above and has to name a known form again before it is
    // written as a word.
    u->Form = nfRechteckig;
    pugi::xml_node e = ZuXML(*u, doc);
    EXPECT_STREQ(e.attribute("Form").value(), "rechteckig");
    EXPECT_STREQ(e.attribute("Angle").value(), "90.0000");
    EXPECT_STREQ(e.attribute("AtParapet").value(), "1");
    EXPECT_STREQ(e.attribute("CornerDistance").value(), "1.200");
    // No wall is present here: the body is built from ParapetWidth and Angle alone, 0.3 + 0.02 =
    // 0.32 for the inner cap.
    auto r = AusXML(R"(<TNotueberlauf X="5" Y="0" Z="0.02" Size="0.3" Form="rechteckig" Width="0.3"
        OpeningHeight="0.1" Height="0.02" AtParapet="1" Angle="90.0000" ParapetWidth="0.300"/>)");
    auto* ru = dynamic_cast<TNotueberlauf*>(r.get());
    ASSERT_TRUE(ru);
    EXPECT_EQ(ru->Count(), 14);
    EXPECT_FALSE(ru->CornerDistanceGiven);
    EXPECT_NEAR(Mitte(*dynamic_cast<TFlaeche*>(ru->Child(1))).Y, 0.32, 1e-12);

    struct Fall {
        const char* xml;
        quint8 form;
        bool anAttika;
    };
    // A rectangle of width 0 becomes a square. A parapet width of 0 leaves nothing to pass
    // through, so AtParapet is dropped. Words are compared exactly: "Quadratisch" with a capital
    // reads as round, and "true" is not the "1" that AtParapet needs. The last case, with both
    // spelled right, alone gets the 14 faces.
    const Fall faelle[] = {
        {R"(<TNotueberlauf Size="0.1" Form="rechteckig" Width="0" OpeningHeight="0.1"/>)", nfQuadratisch, false},
        {R"(<TNotueberlauf Size="0.1" Form="rund" AtParapet="1" ParapetWidth="0"/>)", nfRund, false},
        {R"(<TNotueberlauf Size="0.1" Form="Quadratisch" AtParapet="true" ParapetWidth="0.3"/>)", nfRund, false},
        {R"(<TNotueberlauf Size="0.1" Form="quadratisch" AtParapet="1" ParapetWidth="0.3"/>)", nfQuadratisch, true},
    };
    for (const Fall& f : faelle) {
        auto t = AusXML(f.xml);
        auto* n = dynamic_cast<TNotueberlauf*>(t.get());
        ASSERT_TRUE(n) << f.xml;
        EXPECT_EQ(n->Form, f.form) << f.xml;
        EXPECT_EQ(n->AtParapet, f.anAttika) << f.xml;
        EXPECT_EQ(n->Count(), f.anAttika ? 14 : 1) << f.xml;
    }
}

// The rectangle has flow rate and backwater height set, yet its text leaves them out. Lengths are
// turned into mm or cm: a backwater of 0.05 reads "50 mm", a corner distance of 0.5 "50,0 cm".
TEST_F(Notueberlauf, TheHintNamesFormSizeAndMakerDataOfRoundAndSquareOnly)
{
    wand({0, 0, 0}, {10, 0, 0});
    auto eckig = platziert(liste, nfRechteckig);
    eckig->FlowRate = 3;
    eckig->BackwaterHeight = 0.05;
    QString text;
    eckig->GetHint(text, 0, false);
    EXPECT_EQ(text, QStringLiteral("Notüberlauf"));
    eckig->GetHint(text, 1, false);
    EXPECT_EQ(text, QStringLiteral("rechteckig 300 x 100 mm, Unterkante 2,0 cm"));
    auto rund = platziert(liste, nfRund);
    rund->FlowRate = 3;
    rund->BackwaterHeight = 0.05;
    rund->CornerDistanceGiven = true;
    rund->CornerDistance = 0.5;
    rund->GetHint(text, 1, false);
    EXPECT_EQ(text, QStringLiteral("rund 100 mm, Unterkante 2,0 cm, Herstellerangabe 3,00 l/s bei 50 mm, "
                                   "Abstand Innenecke 50,0 cm"));
    TNotueberlauf frei(100);
    frei.GetHint(text, 1, false);
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(Notueberlauf, AllOverflowsOfAFlatRoofFollowTheirParapets)
{
    TDach dach;
    auto* w = new TFlachdachwand();
    w->Typ = ftWand;
    w->Attikabreite = 0.3;
    for (RPunkt p : {RPunkt{0, 0, 0}, RPunkt{10, 0, 0}})
        w->Add(new TPunkt(p, false));
    w->pt1->SetPosition({0, 0, 0});
    w->pt2->SetPosition({10, 0, 0});
    dach.Add(w);
    auto* u = new TNotueberlauf(100);
    ASSERT_TRUE(u->PlatziereAnAttika(&dach, {5, 0.3, 0}, {1, 0, 0}));
    dach.GetDachsystemteile()->Add(u);
    dach.GetDachsystemteile()->Add(new TNotueberlauf(100));
    // Nothing to do yet: the first overflow was placed with this very width, and the second stands
    // in no wall and is passed over both times.
    EXPECT_EQ(TNotueberlauf::AlleNachfuehren(dach), 0);
    w->Attikabreite = 0.5;
    EXPECT_EQ(TNotueberlauf::AlleNachfuehren(dach), 1);
    EXPECT_DOUBLE_EQ(u->ParapetWidth, 0.5);
}

// The two walls meet at (10, 0), but each overflow belongs to one of them. Removing the two in the
// south wall leaves the eastern and the unplaced one, and the eastern moves up to index 0.
TEST_F(Notueberlauf, TheFlatRoofCountsAndRemovesTheOverflowsOfAWall)
{
    TFlachDach dach;
    auto neueWand = [&dach](RPunkt a, RPunkt b) {
        auto* w = new TFlachdachwand();
        w->Typ = ftWand;
        w->Attikabreite = 0.3;
        for (RPunkt p : {a, b})
            w->Add(new TPunkt(p, false));
        w->pt1->SetPosition(a);
        w->pt2->SetPosition(b);
        dach.Add(w);
        return w;
    };
    TFlachdachwand* sued = neueWand({0, 0, 0}, {10, 0, 0});
    TFlachdachwand* ost = neueWand({10, 0, 0}, {10, 6, 0});
    for (double x : {2.0, 5.0}) {
        auto* u = new TNotueberlauf(100);
        ASSERT_TRUE(u->PlatziereAnAttika(&dach, {x, 0.3, 0}, {1, 0, 0}));
        dach.GetDachsystemteile()->Add(u);
    }
    auto* amOst = new TNotueberlauf(100);
    ASSERT_TRUE(amOst->PlatziereAnAttika(&dach, {9.7, 3, 0}, {0, 1, 0}));
    dach.GetDachsystemteile()->Add(amOst);
    dach.GetDachsystemteile()->Add(new TNotueberlauf(100)); // not placed: in no wall
    EXPECT_EQ(dach.ZaehleNotueberlaeufe(sued), 2);
    EXPECT_EQ(dach.ZaehleNotueberlaeufe(ost), 1);
    EXPECT_EQ(dach.EntferneNotueberlaeufe(sued), 2);
    EXPECT_EQ(dach.GetDachsystemteile()->Count(), 2);
    EXPECT_EQ(dach.GetDachsystemteile()->Child(0), amOst);
}

// The rectangle template with four parapets 0.8 m high and 0.36 m wide,
// deck at 3 m, solved. The template adds its walls last first: Wand(0) runs
// along x = 0, Wand(1) along the far side y = max, Wand(2) along the far
// side x = max and Wand(3) along y = 0, so Wand(3) and Wand(1) give the
// length in x and Wand(0) and Wand(2) the width in y.
class NotueberlaufImRechteck : public CadFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the roof is created.
        CadFixture::SetUp();
        dach = std::make_unique<TRechtEckFlachdach>();
    }
    void Rechteck(double laengeX, double breiteY)
    {
        dach->Wand(3)->SetLaenge(laengeX);
        dach->Wand(0)->SetLaenge(breiteY);
        Parapete();
    }
    void Parapete()
    {
        // The properties are read, changed and written back for all four walls, and the roof is
        // solved once afterwards, so that the faces are computed with the final widths.
        for (int i = 0; i < 4; ++i) {
            TFlachdachwandEigenschaften e = dach->Wand(i)->GetEigenschaften();
            e.Wandtyp = fdwtAttika;
            e.Attikahoehe = 0.8;
            e.Attikabreite = 0.36;
            dach->Wand(i)->SetEigenschaften(e);
        }
        dach->IntersectFlaechen(true, false);
    }
    // A new overflow in the roof-system parts, placed (or not) at the point.
    TNotueberlauf* Ueberlauf(const RPunkt& p, const RPunkt& richtung, bool* platziert = nullptr)
    {
        auto* u = new TNotueberlauf(100);
        // Placed before it is added to the parts, where it goes even when placing failed. The roof
        // then holds it, and the caller gets a plain pointer for looking at it.
        const bool ok = u->PlatziereAnAttika(dach.get(), p, richtung);
        if (platziert)
            *platziert = ok;
        dach->GetDachsystemteile()->Add(u);
        return u;
    }
    std::unique_ptr<TRechtEckFlachdach> dach;
};

TEST_F(NotueberlaufImRechteck, AnEdgeRunsAlongTheWallInEitherDirection)
{
    Rechteck(20, 12);
    struct Fall {
        const char* name;
        RPunkt p, kante;
        int wand;
        RPunkt fuss;
        double winkel;
    };
    // Each point lies on an inner face, 0.36 from its wall line: 20 - 0.36 = 19.64 and 12 - 0.36 =
    // 11.64. The foot drops back onto the line, and the angle points to the roof, so reversing the
    // edge changes neither.
    const Fall faelle[] = {
        {"y = 0", {10, 0.36, 3}, {1, 0, 0}, 3, {10, 0, 3}, 90},
        {"x = 20", {19.64, 6, 3}, {0, 1, 0}, 2, {20, 6, 3}, 180},
        {"y = 12, the far parapet", {10, 11.64, 3}, {-1, 0, 0}, 1, {10, 12, 3}, -90},
        {"x = 0", {0.36, 6, 3}, {0, -1, 0}, 0, {0, 6, 3}, 0},
    };
    for (const Fall& f : faelle)
        for (double vorzeichen : {1.0, -1.0}) {
            SCOPED_TRACE(std::string(f.name) + (vorzeichen > 0 ? " with" : " against") + " the edge");
            bool platziert = false;
            TNotueberlauf* u = Ueberlauf(f.p, {vorzeichen * f.kante.X, vorzeichen * f.kante.Y, 0}, &platziert);
            ASSERT_TRUE(platziert);
            EXPECT_TRUE(u->IsAt(f.fuss)) << "the foot of the point on the wall line";
            EXPECT_NEAR(u->Angle, f.winkel, 1e-9) << "towards the roof";
            EXPECT_DOUBLE_EQ(u->ParapetWidth, 0.36);
            EXPECT_EQ(u->FindAttika(dach.get()), dach->Wand(f.wand));
        }
}

TEST_F(NotueberlaufImRechteck, APointFartherThanTheParapetWidthFromEveryWallIsRefused)
{
    // Wand(0) and Wand(1) set to 20 and 12 give a roof 12 m in x and 20 m in
    // y: (10, 11.64) then lies 2 m from the nearest wall line, in whichever
    // direction the edge is given.
    dach->Wand(0)->SetLaenge(20);
    dach->Wand(1)->SetLaenge(12);
    Parapete();
    // The parapets take 0.36 off both ends: 12 - 0.72 = 11.28 and 20 - 0.72 = 19.28. This confirms
    // the turned layout before the points are tried.
    EXPECT_NEAR(dach->BerechneInnenflaeche(), 11.28 * 19.28, 1e-6);
    for (double vorzeichen : {1.0, -1.0}) {
        bool platziert = true;
        TNotueberlauf* u = Ueberlauf({10, 11.64, 3}, {vorzeichen, 0, 0}, &platziert);
        EXPECT_FALSE(platziert);
        EXPECT_FALSE(u->AtParapet);
        EXPECT_TRUE(u->IsAt({0, 0, 0}));
        EXPECT_EQ(u->Count(), 1) << "still the flat circle";
    }
    bool platziert = false;
    Ueberlauf({10, 0.36, 3}, {1, 0, 0}, &platziert);
    EXPECT_TRUE(platziert) << "the wall along y = 0 is 12 m long";
}

TEST_F(NotueberlaufImRechteck, TheOverflowsOfAWallAreThoseOnItsAxisLineWhateverTheWallOrder)
{
    Rechteck(20, 12);
    // 0.38 is 0.02 off the inner face, well within the tolerance of 0.1.
    Ueberlauf({10, 0.38, 3}, {1, 0, 0});
    Ueberlauf({5, 11.64, 3}, {-1, 0, 0});
    Ueberlauf({15, 11.64, 3}, {1, 0, 0});
    TFlachdachwand* entlangY0 = dach->Wand(3);
    TFlachdachwand* fern = dach->Wand(1);
    // Counts anew at each call, in the order of the wall indices at that moment.
    auto zaehle = [&] {
        std::vector<int> n;
        for (int i = 0; i < 4; ++i)
            n.push_back(dach->ZaehleNotueberlaeufe(dach->Wand(i)));
        return n;
    };
    EXPECT_EQ(zaehle(), (std::vector<int>{0, 2, 0, 1})) << "Wand(3) is the wall along y = 0";
    EXPECT_EQ(dach->ZaehleNotueberlaeufe(entlangY0), 1);
    // Out of chain order, sorted and solved again: each wall keeps its own.
    dach->Insert(0, static_cast<TFlachdachwand*>(dach->Extract(dach->IndexOf(fern))));
    ASSERT_EQ(dach->Wand(0), fern);
    dach->SortWaende();
    EXPECT_EQ(dach->ZaehleNotueberlaeufe(entlangY0), 1);
    EXPECT_EQ(dach->ZaehleNotueberlaeufe(fern), 2);
    dach->IntersectFlaechen(true, false);
    EXPECT_EQ(dach->ZaehleNotueberlaeufe(entlangY0), 1);
    EXPECT_EQ(dach->ZaehleNotueberlaeufe(fern), 2);
    for (int i = 0; i < 4; ++i)
        if (TFlachdachwand* w = dach->Wand(i); w != entlangY0 && w != fern) {
            EXPECT_EQ(dach->ZaehleNotueberlaeufe(w), 0) << i;
        }
}

} // namespace
