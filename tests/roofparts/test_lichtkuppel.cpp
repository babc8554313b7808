// Roof lights: the body over round and rectangular footprints, the stream
// and XML with their clamps, the hint and the mounting input; the number
// texts and the dome profile they use.
#include "RoofpartsTestSupport.h"

#include "cad/Flaeche.h"
#include "flatroof/lichtkuppelnu.h"
#include "roofparts/Lichtkuppel.h"

#include <cmath>
#include <numbers>

using namespace cadtest;
using namespace rooftest;

namespace {

// Builds roof lights from their public fields and checks the body by counting child areas and
// measuring its height. A changed field reaches the body only when NeuAufbauen runs, so the tests
// set fields first and rebuild afterwards; child 0 is the footprint, then come the walls, then the
// roof. Copies through stream and XML must restore fields and body together. The last test checks
// the text and dome functions on plain numbers.
class Lichtkuppel : public CadFixture {};

double hoechstesZ(TCADBase& teil)
{
    double z = -1e300;
    for (TFlaeche* f : Flaechen(teil))
        for (int i = 0; i < f->Count(); ++i)
            z = std::max(z, f->Punkt(i)->Z);
    return z;
}

// How many child areas have n corners, footprint left out.
int mitEcken(TCADBase& teil, int n)
{
    int k = 0;
    const auto flaechen = Flaechen(teil);
    // A rectangular footprint has four corners as well and would be counted among the walls if the
    // loop began at 0.
    for (size_t i = 1; i < flaechen.size(); ++i)
        k += flaechen[i]->Count() == n;
    return k;
}

// One footprint, 24 walls, then a cap of 4 rings with 24 four-cornered faces each and 24 triangles
// at the apex: 145 children. The height is the wall's 0.1 plus 1 / 4 = 0.25.
TEST_F(Lichtkuppel, ARoundLightHasWallsAndASphericalCap)
{
    TLichtkuppel l(1000);
    l.Form = 1;
    l.NeuAufbauen();
    EXPECT_DOUBLE_EQ(l.Diameter, 1);
    ASSERT_EQ(l.Count(), 1 + 24 + 96 + 24);
    auto* grund = dynamic_cast<TFlaeche*>(l.Child(0));
    ASSERT_EQ(grund->Count(), 24);
    EXPECT_TRUE(grund->Punkt(0)->IsAt({0.5, 0, 0}));
    EXPECT_EQ(mitEcken(l, 4), 24 + 96);
    EXPECT_EQ(mitEcken(l, 3), 24);
    EXPECT_NEAR(hoechstesZ(l), 0.1 + 0.25, 1e-12) << "rise a quarter of the span";
    EXPECT_FALSE(l.IsFreiVerschiebbar());
}

TEST_F(Lichtkuppel, RectangularLightsGetAHippedOrPyramidRoof)
{
    TLichtkuppel l(1200);
    l.Length = 0.8;
    l.NeuAufbauen();
    ASSERT_EQ(l.Count(), 1 + 4 + 4);
    // The pitch of 20 degrees rises over half the shorter side: 0.364 * 0.4 = 0.1456, so the top
    // is at 0.2456. The ridge is as long as the sides differ, 1.2 - 0.8 = 0.4.
    const double g = std::tan(20 * std::numbers::pi / 180) * 0.4;
    EXPECT_NEAR(hoechstesZ(l), 0.1 + g, 1e-12);
    // The first roof face runs from the front corners to the ridge ends.
    auto* dach = dynamic_cast<TFlaeche*>(l.Child(5));
    ASSERT_EQ(dach->Count(), 4);
    EXPECT_TRUE(dach->Punkt(2)->IsAt({0.2, 0, 0.1 + g}));
    EXPECT_TRUE(dach->Punkt(3)->IsAt({-0.2, 0, 0.1 + g})) << "a ridge of 0.4 m along the width";

    // With equal sides the ridge shrinks to a point, so the four roof faces become triangles.
    TLichtkuppel q(1000);
    ASSERT_EQ(q.Count(), 1 + 4 + 4);
    EXPECT_EQ(mitEcken(q, 3), 4) << "a square light has a pyramid";
}

// Without wall and pitch just the footprint is left. A wall of 0.1 adds four sides and one flat
// top, 1 + 4 + 1 = 6.
TEST_F(Lichtkuppel, WithoutPitchThereIsAFlatTopOrOnlyTheFootprint)
{
    struct Fall {
        double wand;
        int kinder;
    };
    for (const Fall f : {Fall{0, 1}, Fall{0.1, 6}}) {
        TLichtkuppel l(1000);
        l.WallHeight = f.wand;
        l.DomePitch = 0;
        l.NeuAufbauen();
        EXPECT_EQ(l.Count(), f.kinder) << f.wand;
    }
}

// The pitch is held between 0 and 80 and the wall height at 0 or more; an absent attribute gives
// 20 and 0.1. "Rund" with a capital is no known word and leaves form 0.
TEST_F(Lichtkuppel, XmlClampsThePitchAndComparesWordsExactly)
{
    struct Fall {
        const char* xml;
        quint8 form;
        double neigung, wand;
    };
    const Fall faelle[] = {
        {R"(<TLichtkuppel Size="1" DomePitch="85"/>)", 0, 80, 0.1},
        {R"(<TLichtkuppel Size="1" DomePitch="-5" WallHeight="0.2"/>)", 0, 0, 0.2},
        {R"(<TLichtkuppel Size="1" Form="Rund"/>)", 0, 20, 0.1},
        {R"(<TLichtkuppel Size="1" Form="rund" WallHeight="-1"/>)", 1, 20, 0},
    };
    for (const Fall& f : faelle) {
        auto t = AusXML(f.xml);
        auto* l = dynamic_cast<TLichtkuppel*>(t.get());
        ASSERT_TRUE(l) << f.xml;
        EXPECT_EQ(l->Form, f.form) << f.xml;
        EXPECT_DOUBLE_EQ(l->DomePitch, f.neigung) << f.xml;
        EXPECT_DOUBLE_EQ(l->WallHeight, f.wand) << f.xml;
    }
}

TEST_F(Lichtkuppel, StreamAndXmlKeepEveryField)
{
    TLichtkuppel l(900);
    l.Kind = 2;
    l.Length = 1.2;
    l.CatalogId = QStringLiteral("FDF 90/120");
    l.Reference = 4;
    l.Mounting = 2;
    l.PlankWidth = 0.06;
    l.Allowance = 0.05;
    l.SizeBasis = 1;
    l.AllowanceSource = 1;
    l.ListCheck = true;
    l.DaylightCurb = 3;
    l.SmokeVent = 2;
    l.NeuAufbauen();
    auto k = Kopie(l);
    EXPECT_EQ(k->Kind, 2);
    EXPECT_EQ(k->CatalogId, l.CatalogId);
    EXPECT_EQ(k->Reference, 4);
    EXPECT_DOUBLE_EQ(k->PlankWidth, 0.06);
    EXPECT_TRUE(k->ListCheck);
    EXPECT_EQ(k->DaylightCurb, 3);
    EXPECT_EQ(k->Count(), l.Count());

    // Version 1 lacks the wall height and pitch (16 bytes) and all of version 3.
    const int v3 = 5 + 4 + 4 + 1;
    auto alt = Geladen<TLichtkuppel>(AlteFassung(l, TLichtkuppel::StaticClass, 1, v3 + 16));
    EXPECT_DOUBLE_EQ(alt->WallHeight, 0.1);
    EXPECT_DOUBLE_EQ(alt->DomePitch, 20);
    EXPECT_EQ(alt->SizeBasis, 0);
    EXPECT_FALSE(alt->ListCheck);
    l.SmokeVent = 7;
    l.Kind = 3;
    auto schlecht = Kopie(l);
    EXPECT_EQ(schlecht->SmokeVent, 0);
    EXPECT_EQ(schlecht->Kind, 0);

    // Back to valid values, since 7 and 3 were out of range and read as 0.
    l.Kind = 2;
    l.SmokeVent = 2;
    pugi::xml_document doc;
    pugi::xml_node e = ZuXML(l, doc);
    EXPECT_STREQ(e.attribute("Kind").value(), "FLACHDACHFENSTER");
    EXPECT_STREQ(e.attribute("Reference").value(), "Tagesmass");
    EXPECT_STREQ(e.attribute("Mounting").value(), "c");
    EXPECT_STREQ(e.attribute("AllowancePerSide").value(), "0.0500");
    EXPECT_STREQ(e.attribute("AllowanceSource").value(), "list");
    EXPECT_FALSE(e.attribute("FlangeSource"));
    EXPECT_FALSE(e.attribute("Diameter"));
    auto* r = new TLichtkuppel;
    std::unique_ptr<TLichtkuppel> rl(r);
    r->CreateFromXML(e, 300, 200);
    EXPECT_EQ(r->Kind, 2);
    EXPECT_EQ(r->CatalogId, l.CatalogId);
    EXPECT_DOUBLE_EQ(r->Allowance, 0.05);
    EXPECT_EQ(r->SmokeVent, 2);
    EXPECT_EQ(r->Count(), l.Count());
}

// SizeBasis 1 means a size from a list, and the allowance of 0.1 counts only with a source.
// AllowanceSource is still 0, so GetAussenmass returns false and the hint says so.
TEST_F(Lichtkuppel, AListSizeWithoutAllowanceSourceSaysTheOpeningIsMissing)
{
    TLichtkuppel l(1000);
    l.Form = 1;
    l.SizeBasis = 1;
    l.Allowance = 0.1;
    l.NeuAufbauen();
    QString text;
    l.GetHint(text, 1, false);
    EXPECT_EQ(text, QStringLiteral("rund Ø 100 cm, Einbauart a, Wandhöhe 100 mm, flache Kuppel - Maß fehlt - "
                                   "Aussparung nicht berechnet"));
    double b = 0, lg = 0;
    EXPECT_FALSE(l.GetAussenmass(b, lg));
    l.GetHint(text, 0, false);
    EXPECT_EQ(text, QStringLiteral("Lichtkuppel"));
    l.Kind = 2;
    l.CatalogId = QStringLiteral("X1");
    l.GetHint(text, 0, false);
    EXPECT_EQ(text, QStringLiteral("Flachdachfenster X1"));
}

TEST_F(Lichtkuppel, TheLightFillsTheMountingInput)
{
    TLichtkuppel l(1000);
    l.Form = 1;
    l.NeuAufbauen();
    l.Mounting = 1;
    l.Flange = 0.08;
    l.Reference = 2;
    TLKEinbauEingabe e;
    l.EinbauEingabe(e);
    EXPECT_TRUE(e.NachAussenmass);
    EXPECT_FALSE(e.MitHerstellerangabe);
    EXPECT_DOUBLE_EQ(e.ListenB, 1);
    EXPECT_DOUBLE_EQ(e.ListenL, 1) << "a round light passes its diameter twice";
    EXPECT_EQ(e.Einbauart, 1);
    EXPECT_EQ(e.Massbezug, 2);
    EXPECT_DOUBLE_EQ(e.Flansch, 0.08);
    // -1 passes on that the light has no value of its own, as a real 0 could not; the record's
    // FlanschVorgabe stays beside the given Flansch.
    EXPECT_DOUBLE_EQ(e.Wanddicke, -1);
    EXPECT_DOUBLE_EQ(e.Bohlenbreite, -1);
    EXPECT_DOUBLE_EQ(e.FlanschVorgabe, 0.15) << "the record's own defaults";
    l.SizeBasis = 1;
    l.AllowanceSource = 2;
    l.PlankHeight = 0.04;
    // The same record is filled again, so EinbauEingabe has to overwrite what the first call left,
    // such as MitHerstellerangabe.
    l.EinbauEingabe(e);
    EXPECT_TRUE(e.MitHerstellerangabe);
    EXPECT_FALSE(e.ZuschlagFehlt);
    EXPECT_EQ(e.ZuschlagQuelle, QStringLiteral("Anwender"));
    EXPECT_DOUBLE_EQ(e.Bohlenhoehe, 0.04);
}

TEST_F(Lichtkuppel, NumberTextsAndTheDomeProfile)
{
    struct Fall {
        double x;
        const char* text;
    };
    // One decimal, dropped when it is zero: 12.04 becomes "12". 0.25 lies exactly between two
    // tenths and goes to "0,2"; negative numbers are raised to 0.
    for (const Fall f : {Fall{12.04, "12"}, Fall{12.96, "13"}, Fall{0.25, "0,2"}, Fall{-3, "0"}})
        EXPECT_EQ(LKZahlText(f.x), QString::fromLatin1(f.text)) << f.x;
    EXPECT_EQ(LKMmText(0.0125), QStringLiteral("12,5"));
    EXPECT_EQ(LKCmText(1.0), QStringLiteral("100"));
    EXPECT_EQ(LKStandardKuppelform(), QStringLiteral("flache Kuppel"));
    EXPECT_DOUBLE_EQ(LKKuppelhoehe(0.5), 0.25);
    EXPECT_DOUBLE_EQ(LKKuppelhoehe(-1), 0);
    double x = 0, y = 0;
    LKKuppelStuetzpunkt(0.5, 0.25, 0, 5, x, y);
    EXPECT_NEAR(x, 0.5, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    // Step 9 of 5 is held at the last step, the apex, where x is exactly 0.
    LKKuppelStuetzpunkt(0.5, 0.25, 9, 5, x, y);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 0.25);
    LKKuppelStuetzpunkt(0.5, 0, 2, 0, x, y);
    EXPECT_DOUBLE_EQ(y, 0) << "no rise: a flat disc";
    // Every ring lies on the sphere through rim and apex.
    const double r = LKKuppelradius(0.5, 0.25);
    for (int k = 1; k < 5; ++k) {
        LKKuppelStuetzpunkt(0.5, 0.25, k, 5, x, y);
        EXPECT_NEAR(x * x + (y + r - 0.25) * (y + r - 0.25), r * r, 1e-12) << k;
    }
}

} // namespace
