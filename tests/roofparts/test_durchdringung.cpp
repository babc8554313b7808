// Penetrations, the old vent pipes and ventilators, and the lines of a flat
// roof: their outlines, hints, stream and XML.
#include "RoofpartsTestSupport.h"

#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "foundation/RecordingCanvas.h"
#include "roofparts/Durchdringung.h"

#include <cmath>

using namespace cadtest;
using namespace rooftest;

namespace {

// Builds penetrations and roof lines from fields or XML and checks the child areas, hints, edges
// and records that follow from them. Where fields are set by hand, NeuAufbauen has to run before
// the outline is looked at, while the XML read and SetStartEnde leave the children already built.
// The remaining checks make sure that moves and turns are found again in the stored values and
// that unusable values fall back to defaults.
class Durchdringung : public CadFixture {};

TEST_F(Durchdringung, WithoutKindInXmlAPenetrationIsOfTheOtherKind)
{
    struct Fall {
        const char* xml;
        quint8 kind;
    };
    // The kind is matched with its exact case: dunstrohr in lower case falls back just like a
    // missing attribute.
    const Fall faelle[] = {
        {R"(<TDurchdringung Size="0.1"/>)", dkSonstige},
        {R"(<TDurchdringung Size="0.1" Kind="dunstrohr"/>)", dkSonstige},
        {R"(<TDurchdringung Size="0.1" Kind="Dunstrohr"/>)", dkDunstrohr},
        {R"(<TDurchdringung Size="0.1" Kind="Luefter"/>)", dkLuefter},
    };
    for (const Fall& f : faelle) {
        auto t = AusXML(f.xml);
        auto* d = dynamic_cast<TDurchdringung*>(t.get());
        ASSERT_TRUE(d) << f.xml;
        EXPECT_EQ(d->Kind, f.kind) << f.xml;
        EXPECT_DOUBLE_EQ(d->Width, 0.1) << "the width defaults to the size";
        EXPECT_EQ(d->Count(), 1) << "no flange";
    }
}

TEST_F(Durchdringung, ARectangleWithoutLengthIsSquareAndSoIsItsFlange)
{
    auto t = AusXML(R"(<TDurchdringung X="1" Y="2" Z="0" Size="0.2" Form="rechteckig" FlangeSize="0.4"
        Connection="fluessigkunststoff" Status="bestand"/>)");
    auto* d = dynamic_cast<TDurchdringung*>(t.get());
    ASSERT_TRUE(d);
    ASSERT_EQ(d->Count(), 2);
    auto* umriss = dynamic_cast<TFlaeche*>(d->Child(0));
    auto* flansch = dynamic_cast<TFlaeche*>(d->Child(1));
    // Corners lie half a side from (1, 2): 0.1 for the outline, from Size, and 0.2 for the flange.
    // Length itself stays 0, which is why the hint reads 200 x 0 mm although the outline is
    // square.
    EXPECT_TRUE(umriss->Punkt(0)->IsAt({0.9, 1.9, 0}));
    EXPECT_TRUE(umriss->Punkt(2)->IsAt({1.1, 2.1, 0}));
    EXPECT_TRUE(flansch->Punkt(0)->IsAt({0.8, 1.8, 0}));
    EXPECT_TRUE(flansch->Punkt(2)->IsAt({1.2, 2.2, 0}));
    EXPECT_FALSE(d->IsFreiVerschiebbar());
    QString text;
    d->GetHint(text, 1, false);
    EXPECT_EQ(text, QStringLiteral("rechteckig 200 x 0 mm, Flansch/Manschette außen 400 x 400 mm, Anschluss mit "
                                   "Flüssigkunststoff, Bestand"));
    d->GetHint(text, 0, false);
    EXPECT_EQ(text, QStringLiteral("sonstige Durchdringung"));
}

TEST_F(Durchdringung, WithoutFlangeTheHintSaysSoAndTheEdgesAreColouredByKind)
{
    TDurchdringung d(110);
    d.Kind = dkLuefter;
    d.NeuAufbauen();
    ASSERT_EQ(d.Count(), 1);
    QString text;
    d.GetHint(text, 1, false);
    EXPECT_EQ(text, QStringLiteral("rund Ø 110 mm, Flansch nicht angegeben, Anschluss mit Bahn"));
    d.FlangeSize = 0.2;
    d.NeuAufbauen();
    TDetailKanten kanten;
    d.PaintDetails(QRect(0, 0, 100, 100), kanten);
    // Two circles of 24 edges each, the outline first and the flange after it; the checks of front
    // and back rely on this order.
    ASSERT_EQ(kanten.size(), 48u);
    EXPECT_EQ(kanten.front()->Farbe, 0x00FF00u);
    EXPECT_EQ(kanten.front()->Linienstil, psSolid);
    EXPECT_EQ(kanten.back()->Linienstil, psDash) << "the flange dashed";
    EXPECT_EQ(d.GetMengenTyp(), (TMengenTyp{htdsfdDachdurchdringung, dsfdddLuefter}));
}

TEST_F(Durchdringung, AZeroWidthTakesTheSizeAndAnOldRecordToo)
{
    TDurchdringung d(150);
    EXPECT_DOUBLE_EQ(d.Width, 0.15);
    d.Width = 0.3;
    d.Kind = dkDunstrohr;
    // Version 0 of the penetration: none of its fields (43 bytes).
    auto alt = Geladen<TDurchdringung>(AlteFassung(d, TDurchdringung::StaticClass, 0, 43));
    // The 0.3 set above was in the bytes cut off, so Width comes from Size, 0.15. A further
    // streamed field of the class would change the 43.
    EXPECT_DOUBLE_EQ(alt->Width, 0.15);
    EXPECT_EQ(alt->Kind, dkSonstige);
    // None of these three numbers survives the round trip; each is replaced by a fallback. Width
    // still arrives as 0.3.
    d.Form = 2;
    d.Connection = 2;
    d.Kind = 3;
    auto k = Kopie(d);
    EXPECT_EQ(k->Form, dfRund);
    EXPECT_EQ(k->Connection, dcBahn);
    EXPECT_EQ(k->Kind, dkSonstige);
    EXPECT_DOUBLE_EQ(k->Width, 0.3);
}

TEST_F(Durchdringung, TheAngleFollowsATurnedRectangle)
{
    TDurchdringung d(200);
    d.Form = dfRechteckig;
    d.Length = 0.1;
    d.NeuAufbauen();
    // DrehenGrad turns clockwise for positive degrees while Angle counts the other way, so a turn
    // by -30 is stored as 30.
    d.DrehenGrad(d.TPunkt::GetPosition(), 0, 0, -30);
    pugi::xml_document doc;
    pugi::xml_node e = ZuXML(d, doc);
    EXPECT_STREQ(e.attribute("Angle").value(), "30.0000");
    EXPECT_STREQ(e.attribute("Kind").value(), "sonstige");
    EXPECT_STREQ(e.attribute("Connection").value(), "bahn");
    EXPECT_FALSE(e.attribute("FlangeSize"));
    EXPECT_NEAR(Kopie(d)->Angle, 30, 1e-9);
}

TEST_F(Durchdringung, ALineHasItsStripAndFollowsMovesAndTurns)
{
    TFlachdachTieflinie linie(0);
    EXPECT_DOUBLE_EQ(linie.Size, 0.04);
    // The sides 3, 4 and 5 give the direction (0.6, 0.8) and the right-hand normal (0.8, -0.6).
    // Half the default width of 0.04 is 0.02, which puts the start-right corner at (1.016, 0.988).
    linie.SetStartEnde({1, 1, 0}, {4, 5, 0});
    EXPECT_DOUBLE_EQ(linie.GetLaenge(), 5);
    auto* streifen = dynamic_cast<TFlaeche*>(linie.Child(0));
    ASSERT_EQ(streifen->Count(), 4);
    // Start-right: the start moved by b across the line to the right.
    EXPECT_TRUE(streifen->FindEckpunkt({1 + 0.8 * 0.02, 1 - 0.6 * 0.02, 0}));
    EXPECT_TRUE(streifen->FindEckpunkt({4 - 0.8 * 0.02, 5 + 0.6 * 0.02, 0})) << "end-left";
    linie.Verschieben(1, 0, 0);
    linie.DrehenGrad(linie.TPunkt::GetPosition(), 0, 0, 90);
    // The start is now (2, 1) and stays fixed in the turn. 90 degrees clockwise takes the vector
    // (3, 4) to (4, -3), so the end is (6, -2), and the XML stores the turned vector.
    const RPunkt ende = linie.GetEndpunkt();
    EXPECT_NEAR(ende.X, 2 + 4, 1e-9);
    EXPECT_NEAR(ende.Y, 1 - 3, 1e-9);
    pugi::xml_document doc;
    pugi::xml_node e = ZuXML(linie, doc);
    EXPECT_STREQ(e.attribute("DX").value(), "4.0000");
    EXPECT_STREQ(e.attribute("DY").value(), "-3.0000");
    QString text;
    linie.GetHint(text, 1, false);
    EXPECT_EQ(text, QStringLiteral("Vorgabe des Planers, Länge 5,00 m"));
    pugi::xml_document aufmass;
    linie.AufmassToXML(aufmass);
    EXPECT_FALSE(aufmass.first_child()) << "lines have no take-off entry";

    TFlachdachBewegungsfuge punkt(0);
    // Start and end differ only in Z, so there is no direction in plan from which to take a
    // normal.
    punkt.SetStartEnde({2, 2, 0}, {2, 2, 1});
    auto* s = dynamic_cast<TFlaeche*>(punkt.Child(0));
    EXPECT_TRUE(s->Punkt(0)->IsAt({2, 1.98, 0})) << "the width along y when start and end coincide in plan";
    auto k = Kopie(punkt);
    EXPECT_DOUBLE_EQ(k->DZ, 1);
}

TEST_F(Durchdringung, LinesDrawOneLineInTheirKindsPen)
{
    DrawFaktor = 10;
    TFlachdachBewegungsfuge fuge(0);
    fuge.SetStartEnde({0, 0, 0}, {2, 0, 0});
    RecordingCanvas c;
    fuge.Paint(QRect(0, 0, 100, 100), c);
    int linien = 0;
    for (const TCanvasCall& call : c.Calls)
        linien += call.Op == QStringLiteral("LineTo");
    // Paint draws the line itself and not the four sides of its strip.
    EXPECT_EQ(linien, 1);
    EXPECT_EQ(c.Pen, TPen{}) << "the pen is restored";
    TDetailKanten kanten;
    fuge.PaintDetails(QRect(0, 0, 100, 100), kanten);
    ASSERT_EQ(kanten.size(), 2u);
    EXPECT_EQ(kanten[0]->Farbe, 0x800080u);
    EXPECT_EQ(kanten[0]->Linienstil, psDash);
}

} // namespace
