// Points: stream versions, XML, the screen projection, rotations, moves,
// tests within tolerance, the change notification of the dependent areas,
// picking, hints and the coordinate dialog.
#include "CadTestSupport.h"

#include "cad/Dachpunkt.h"
#include "cad/dachortaliase.h"
#include "foundation/PascalFormat.h"

#include <QTextStream>
#include <cstring>
#include <gmock/gmock.h>

using namespace cadtest;
using testsupport::Hex;
using testsupport::ToHex;

namespace {

// A point class without a Clone of its own.
class TTestPunkt : public TPunkt {
    QIV_CLASS(TTestPunkt, TPunkt)
};
QIV_DEFINE_CLASS(TTestPunkt);

class Punkt : public CadFixture {};

// Compares within 1e-9, as rotations leave rounding errors behind.
void expectAt(const TPunkt& p, RPunkt expected, const char* what = "")
{
    EXPECT_NEAR(p.X, expected.X, 1e-9) << what;
    EXPECT_NEAR(p.Y, expected.Y, 1e-9) << what;
    EXPECT_NEAR(p.Z, expected.Z, 1e-9) << what;
}

// --- stream ---------------------------------------------------------------------------

const QByteArray kBaseBody = Hex("00 00 00 00 00 00 00 00 0E");

TEST_F(Punkt, WritesVersionFourAndReadsItBack)
{
    TPunkt p(1.5, -2, 3, true);
    p.Kantentyp = ktFirst;
    p.SetLage(2);
    // The record of version 4: header with the version as its last number, base part, X, Y, Z, the
    // temporary flag, the tolerance, the edge type and the position kind. The tolerance 0.015 was
    // not set above; it is the value a new point has.
    const QByteArray expected = Header({0, 6, 4}) + kBaseBody + Double(1.5) + Double(-2) + Double(3) + Hex("01")
                              + Double(0.015) + QByteArray(1, char(ktFirst)) + Hex("02");
    EXPECT_EQ(ToHex(Saved(p)), ToHex(expected));

    TPunkt q;
    // LoadFrom gives the number of bytes taken, so the comparison shows that the record is read to
    // its end and not beyond.
    EXPECT_EQ(LoadFrom(q, expected), expected.size());
    expectAt(q, {1.5, -2, 3});
    EXPECT_TRUE(q.IsTemp());
    EXPECT_EQ(q.Kantentyp, ktFirst);
    EXPECT_EQ(q.Lage, 2);
    EXPECT_DOUBLE_EQ(q.Toleranz, 0.015);
    EXPECT_TRUE(q.GetVisible());
    EXPECT_TRUE(q.Modified) << "the position goes through SetPosition";
    // The automatic edge type has no place in the record, so a loaded point has the value ktStart
    // here.
    EXPECT_EQ(q.AutoKantentyp, ktStart);
}

TEST_F(Punkt, VersionTwoHasNoEdgeTypeAndPositionKindZero)
{
    // Version 2 ends after the tolerance. The byte AA behind it does not belong to the record and
    // must stay unread, hence the size less one below.
    const QByteArray v2 = Header({0, 6, 2}) + kBaseBody + Double(4) + Double(5) + Double(6) + Hex("00")
                        + Double(0.5) + Hex("AA");
    TPunkt p;
    // Set beforehand to show that loading overwrites the old edge type even though the record
    // holds none.
    p.Kantentyp = ktGrat;
    EXPECT_EQ(LoadFrom(p, v2), v2.size() - 1);
    expectAt(p, {4, 5, 6});
    EXPECT_EQ(p.Kantentyp, ktUnbekannt);
    EXPECT_EQ(p.Lage, 0);
    EXPECT_DOUBLE_EQ(p.Toleranz, 0.5);
    // A new point has position kind 4, so the 0 above comes from reading the old version and not
    // from the constructor.
    EXPECT_EQ(TPunkt(false).Lage, 4);
}

TEST_F(Punkt, VersionZeroAndAHiddenPointReadVisible)
{
    // The base part says invisible; every point read is visible.
    const QByteArray v0 = Header({0, 6, 0}) + Hex("00 00 00 00 00 00 00 00 0A") + Double(1) + Double(2) + Double(3)
                        + Hex("AA");
    TPunkt p;
    EXPECT_EQ(LoadFrom(p, v0), v0.size() - 1);
    EXPECT_TRUE(p.GetVisible());
    // Version 0 stops after Z. The tolerance is then 0, not the 0.015 of a new point, and the
    // point is not temporary.
    EXPECT_EQ(p.Toleranz, 0);
    EXPECT_FALSE(p.IsTemp());
}

TEST_F(Punkt, EdgeTypeByteBeyondTheTypesReadsAsNotSet)
{
    // The edge type byte C8 is 200, which lies beyond the known types. It must not be taken over
    // into the enum as it stands; the 04 behind it is the position kind.
    const QByteArray damaged = Header({0, 6, 4}) + kBaseBody + Double(0) + Double(0) + Double(0) + Hex("00")
                             + Double(0) + Hex("C8 04");
    TPunkt p;
    LoadFrom(p, damaged);
    EXPECT_EQ(p.Kantentyp, ktUnbekannt);
}

// --- XML ------------------------------------------------------------------------------

TEST_F(Punkt, XmlRoundTripKeepsPositionEdgeTypeAndTakeOffFlag)
{
    // Fixes the decimal point for this test, so the expected text does not hang on the separator
    // in force otherwise, which is the comma in the hint tests below.
    DecimalSeparatorGuard point(QLatin1Char('.'));
    TPunkt p(1.25, -3, 0.125, false);
    p.Kantentyp = ktWalm;
    // False is the value worth testing: a missing attribute reads as true, as the next test shows.
    p.SetAufmassAusgabe(false);
    pugi::xml_document doc;
    p.SaveToXML(doc, 300, 200);
    std::ostringstream out;
    doc.first_child().print(out, "", pugi::format_raw);
    // Edge types are stored by name, and the name for ktWalm is ktRes19. Stored files depend on
    // this text, so it must stay readable as ktWalm.
    EXPECT_EQ(out.str(), R"(<TPunkt X="1.25" Y="-3" Z="0.125" Kantentyp="ktRes19" Aufmassausgabe="0"/>)");

    TPunkt q;
    q.CreateFromXML(doc.first_child(), 300, 200);
    expectAt(q, {1.25, -3, 0.125});
    EXPECT_EQ(q.Kantentyp, ktWalm);
    EXPECT_FALSE(q.GetAufmassAusgabe());
}

TEST_F(Punkt, XmlWithMissingOrUnknownValues)
{
    pugi::xml_document doc;
    // A decimal comma is accepted as well as a point. The unknown edge type name resets the
    // ktFirst set below to ktUnbekannt, and the missing take-off flag counts as set.
    ASSERT_TRUE(doc.load_string(R"(<TPunkt Y="2,5" Kantentyp="ktGibtEsNicht"/>)"));
    TPunkt p;
    p.Kantentyp = ktFirst;
    p.CreateFromXML(doc.first_child(), 300, 200);
    expectAt(p, {0, 2.5, 0});
    EXPECT_EQ(p.Kantentyp, ktUnbekannt);
    EXPECT_TRUE(p.GetAufmassAusgabe());

    pugi::xml_document description;
    // The description gives the type of the three coordinates instead of their values, and names
    // neither edge type nor take-off flag.
    p.DescribeXML(description);
    std::ostringstream out;
    description.first_child().print(out, "", pugi::format_raw);
    EXPECT_EQ(out.str(), R"(<TPunkt X="Double" Y="Double" Z="Double"/>)");
}

// --- projection -----------------------------------------------------------------------

const QRect kRect(0, 0, 100, 100);

TEST_F(Punkt, PlanViewKeepsXAndDrawsYUpwards)
{
    DrawFaktor = 1;
    TPunkt p(10, 20, 0, false);
    // From the middle (50, 50) the point goes 10 to the right and 20 up. Screen y grows downwards,
    // so 50 - 20 = 30.
    EXPECT_EQ(p.ToScreen(kRect), QPoint(60, 30));
    // The middle of the extent goes to the middle of the rectangle.
    SichtMin = {0, 0, 0};
    // The middle of this extent is (10, 20), exactly the point, so it lands on the middle of the
    // rectangle.
    SichtMax = {20, 40, 0};
    EXPECT_EQ(p.ToScreen(kRect), QPoint(50, 50));
    // QRect takes left, top, width and height: the middle is 10 + 100 / 2 = 60 and 20 + 60 / 2 =
    // 50.
    EXPECT_EQ(p.ToScreen(QRect(10, 20, 100, 60)), QPoint(60, 50));
}

TEST_F(Punkt, ViewAnglesTurnTheDrawing)
{
    struct Case {
        qint32 alpha, beta, gamma;
        RPunkt p;
        QPoint screen;
    };
    // Ten pixels per unit. Gamma 90 turns the x axis upwards, so (1, 0, 0) goes from 50 to 40.
    // With Alpha 0 a height does not show; with Alpha 90 it does, as a shift down to 60, while y
    // lies along the line of sight and vanishes.
    DrawFaktor = 10;
    for (const Case& c : {Case{0, -90, 90, {1, 0, 0}, {50, 40}}, Case{0, -90, 0, {0, 0, 5}, {50, 50}},
                          Case{90, -90, 0, {0, 0, 1}, {50, 60}}, Case{90, -90, 0, {0, 1, 0}, {50, 50}},
                          Case{0, -90, 0, {-2, -3, 0}, {30, 80}}}) {
        SichtAlpha = c.alpha;
        SichtBeta = c.beta;
        SichtGamma = c.gamma;
        TPunkt p(c.p, false);
        EXPECT_EQ(p.ToScreen(kRect), c.screen) << c.alpha << " " << c.gamma;
    }
}

// The hidden-line picture decides by sight rays from its eye: the eye must lie
// on the line the projection looks along (every point between it and the
// middle lands on the middle of the screen) and before the middle (a point
// nearer the eye looks larger), also when the view is turned about Beta.
TEST_F(Punkt, TheHiddenLineEyeLiesOnTheLineOfSightBeforeTheMiddleForEveryViewAngle)
{
    DrawFaktor = 100;
    // An extent symmetric about the origin puts the middle of the view at (0, 0, 0), the point the
    // eye is asked for.
    SichtMin = {-5, -5, -5};
    SichtMax = {5, 5, 5};
    const QPoint mitte(50, 50);
    for (const qint32 alpha : {0, -30, -60, 90})
        for (const qint32 beta : {-90, -45, 0, 30, -135, 90})
            for (const qint32 gamma : {0, 37, 200}) {
                SCOPED_TRACE(testing::Message() << alpha << "/" << beta << "/" << gamma);
                SichtAlpha = alpha;
                SichtBeta = beta;
                SichtGamma = gamma;
                const RPunkt auge = SichtAugpunkt({0, 0, 0});
                const double l = std::sqrt(auge.X * auge.X + auge.Y * auge.Y + auge.Z * auge.Z);
                // Stops here on a wrong distance, since the steps below divide by it and use
                // points up to 9000 along this line.
                ASSERT_NEAR(l, 10000, 1e-6);
                const RPunkt u{auge.X / l, auge.Y / l, auge.Z / l};
                // Points on both sides of the middle, all nearer to it than the eye at 10000. This
                // proves the line but not the side: an eye at the opposite end would pass as well.
                for (const double t : {-9000.0, -100.0, 100.0, 9000.0})
                    EXPECT_EQ(TPunkt({u.X * t, u.Y * t, u.Z * t}, false).ToScreen(kRect), mitte) << t;
                // Ten metres across the line of sight, near the eye and far behind the middle.
                RPunkt w{u.Y, -u.X, 0};
                // The first choice of w is perpendicular to u, as u.X * u.Y - u.Y * u.X = 0, but
                // it shrinks to nothing when u runs along the z axis. Then a vector in the y-z
                // plane takes over, for instance (0, 1, 0) for u = (0, 0, 1).
                if (std::hypot(w.X, w.Y) < 0.1)
                    w = {0, u.Z, -u.Y};
                const double lw = std::sqrt(w.X * w.X + w.Y * w.Y + w.Z * w.Z);
                w = {w.X / lw * 10, w.Y / lw * 10, w.Z / lw * 10};
                // Gives the distance in pixels from the middle of the screen for the point that
                // lies t along the line of sight and 10 beside it.
                auto abstand = [&](double t) {
                    const QPoint s = TPunkt({u.X * t + w.X, u.Y * t + w.Y, u.Z * t + w.Z}, false).ToScreen(kRect);
                    return std::hypot(s.x() - mitte.x(), s.y() - mitte.y());
                };
                // At 9000 the point is 1000 from the eye, at -9000 it is 19000 away. The same
                // offset must look larger when near; this is the check that fails if the eye lies
                // on the wrong side.
                EXPECT_GT(abstand(9000), abstand(-9000));
            }
}

TEST_F(Punkt, PanShiftOnlyWhenZoomedInTheDrawing)
{
    struct Case {
        quint8 modus;
        double zoom;
        QPoint screen;
    };
    DrawFaktor = 1;
    PanOffset = {7, 3};
    // Without a shift, zoom 2 puts the point at 50 + 20 = 70 and 50 - 40 = 10, which is what mode
    // 0 gives. In mode 1 the expected values add zoom times 50 less PanOffset: 70 + 100 - 7 = 163
    // and 10 + 100 - 3 = 107. At zoom 1 exactly PanOffset has no effect, just above it the shift
    // sets in at once.
    for (const Case& c : {Case{1, 1.0, {60, 30}}, Case{1, 1.0001, {103, 77}}, Case{0, 2.0, {70, 10}},
                          Case{1, 2.0, {163, 107}}}) {
        Zeichenmodus = c.modus;
        ZoomFaktor = c.zoom;
        TPunkt p(10, 20, 0, false);
        EXPECT_EQ(p.ToScreen(kRect), c.screen) << int(c.modus) << " " << c.zoom;
    }
}

TEST_F(Punkt, ExplodedViewMovesAreaCornersOneMetreButNotRoofPoints)
{
    FixtureProjekt f;
    DrawFaktor = 10;
    SichtAlpha = 90; // the view from the front shows z
    TPunkt* ecke = f.links->Punkt(2);
    // Taken before Gesprengt is switched on, as the reference for what must stay in place.
    const QPoint still = ecke->ToScreen(kRect);
    Gesprengt = true;
    // The frame's normal points down into the roof; the corner moves up.
    TPunkt oben(ecke->X, ecke->Y, ecke->Z + 1, false);
    // The point oben belongs to no area and so is not moved itself. It marks where the corner has
    // to appear, one metre higher.
    EXPECT_EQ(ecke->ToScreen(kRect), oben.ToScreen(kRect));
    EXPECT_NE(ecke->ToScreen(kRect), still);

    // Sits at the same position and is held by the same area as the corner, so only its class can
    // keep it from moving.
    auto* dachpunkt = new TDachpunkt(ecke->GetPosition(), false);
    f.links->Add(dachpunkt);
    EXPECT_EQ(dachpunkt->ToScreen(kRect), still);
    TPunkt frei(ecke->GetPosition(), false);
    EXPECT_EQ(frei.ToScreen(kRect), still) << "no area holds it";
}

// --- moves ------------------------------------------------------------------------------

TEST_F(Punkt, RotationTurnsAboutXThenYThenZ)
{
    struct Case {
        RPunkt p;
        double a, b, c;
        RPunkt expected;
    };
    // The last case traced: (1, 2, 3) turns about X to (1, -3, 2), about Y to (2, -3, -1) and
    // about Z to (-3, -2, -1). Another order of the axes gives other results, and saved angles
    // would then turn parts wrongly.
    for (const Case& c : {
             Case{{0, 1, 0}, 90, 90, 0, {1, 0, 0}},    // X first: Y first would give (0, 0, 1)
             Case{{0, 0, 1}, 0, 90, 90, {0, -1, 0}},   // Y before Z
             Case{{1, 0, 0}, 0, 0, 90, {0, -1, 0}},    // Z turns clockwise seen from above
             Case{{0, 1, 0}, 90, 0, 0, {0, 0, 1}},
             Case{{1, 2, 3}, 90, 90, 90, {-3, -2, -1}},
         }) {
        TPunkt p(c.p, false);
        p.DrehenGradUmUrsprung(c.a, c.b, c.c);
        expectAt(p, c.expected);
        // The same turn in radians, and below as a free function about the origin, must agree with
        // the one in degrees.
        TPunkt q(c.p, false);
        q.DrehenUmUrsprung(c.a * M_PI / 180, c.b * M_PI / 180, c.c * M_PI / 180);
        expectAt(q, c.expected, "radians");
        const RPunkt r = DrehePosition(c.p, {}, c.a * M_PI / 180, c.b * M_PI / 180, c.c * M_PI / 180);
        EXPECT_NEAR(r.X, c.expected.X, 1e-9);
        EXPECT_NEAR(r.Z, c.expected.Z, 1e-9);
    }
    TPunkt p(2, 1, 0, false);
    // About the centre (1, 1, 0) the point lies one unit to the right, and half a turn brings it
    // one unit to the left, to x = 0.
    p.DrehenGrad({1, 1, 0}, 0, 0, 180);
    expectAt(p, {0, 1, 0});
}

// The turn of many positions takes each sine and cosine once; it must give
// every bit a corner's own turn gives, or pieces and quantities drift.
TEST_F(Punkt, ATurnOfManyPositionsGivesEachCornersOwnTurnToTheBit)
{
    struct Case {
        RPunkt p, zentrum;
        double a, b, c;
    };
    for (const Case& c : {
             Case{{1, 2, 3}, {}, 0.3, -1.1, 2.7},
             Case{{-0.0, 0, -0.0}, {}, 0, -0.0, 0},  // no step: signed zeros stay as they are
             Case{{12.25, -3.5, 7}, {1, 1, 0}, 0, 0, -0.7853981633974483},
             Case{{0.1, 0.2, 0.3}, {-4, 5, 6}, 1.5707963267948966, 0, 0},
             Case{{1e-9, 9e3, -2}, {0.5, 0.25, 0.125}, -3.0, 0.001, 0},
         }) {
        TPunkt ecke(c.p, false);
        ecke.Drehen(c.zentrum, c.a, c.b, c.c);
        const RPunkt r = TPositionsdrehung(c.zentrum, c.a, c.b, c.c)(c.p);
        const RPunkt e = ecke.GetPosition();
        // Compares the bytes, because == takes -0.0 and 0.0 as equal and a tolerance would hide a
        // difference in the last bit.
        EXPECT_EQ(std::memcmp(&r, &e, sizeof r), 0) << r.X << " " << r.Y << " " << r.Z;
        const RPunkt d = DrehePosition(c.p, c.zentrum, c.a, c.b, c.c);
        EXPECT_EQ(std::memcmp(&d, &e, sizeof d), 0);
    }
}

TEST_F(Punkt, MovesScalesAndTransforms)
{
    TPunkt p(1, 2, 3, false);
    auto* kind = new TPunkt(0, 0, 0, false);
    p.Add(kind);
    // A move takes the child points along, scaling does not: the child stays at (1, 1, 1) below.
    p.Verschieben(1, 1, 1);
    expectAt(p, {2, 3, 4});
    expectAt(*kind, {1, 1, 1});
    // Scales the distance from the centre (1, 1, 1) per axis: (2 - 1) * 2 + 1 = 3, (3 - 1) * 3 + 1
    // = 7, (4 - 1) * 4 + 1 = 13.
    p.Skalieren({1, 1, 1}, 2, 3, 4);
    expectAt(p, {3, 7, 13});
    expectAt(*kind, {1, 1, 1});
    TMatrix4f m = MakeTranslationMatrix({1, -1, 0.5f});
    // With the factor 2 on x the transformation gives 3 * 2 + 1 = 7, then 7 - 1 = 6 and 13 + 0.5 =
    // 13.5.
    m(0, 0) = 2;
    p.Transformieren(m);
    expectAt(p, {7, 6, 13.5});
}

TEST_F(Punkt, MovesNotifyTheDependentAreas)
{
    std::unique_ptr<TFlaeche> f(MakeFlaeche({{0, 0}, {1, 0}, {1, 1}}));
    TPunkt* ecke = f->Punkt(1);
    // Adding a corner to an area enters the area in the corner's list of dependents, and the
    // notifications below go along this list.
    EXPECT_EQ(ecke->Abhaengige, QList<TFlaeche*>{f.get()});
    // The eaves-section angle follows the slope on every change.
    f->Alpha = 30;
    ecke->ResetModified();
    // Setting the same value still counts as a change: the area is notified and the point is
    // marked as modified. The eaves-section angle serves as the probe, since it takes over Alpha
    // only on a notification.
    ecke->SetX(ecke->X);
    EXPECT_EQ(f->Traufabschnittswinkel, 30);
    EXPECT_TRUE(ecke->Modified);

    f->Alpha = 40;
    f->BeginUpdate();
    ecke->Verschieben(0, 0, 1);
    EXPECT_EQ(f->Traufabschnittswinkel, 30) << "nothing inside an update bracket";
    f->EndUpdate();
    // The identity leaves the position as it is but notifies all the same, this time outside the
    // bracket, so the angle moves on to 40.
    ecke->Transformieren(IdentityMatrix4f);
    expectAt(*ecke, {1, 0, 1});
    EXPECT_EQ(f->Traufabschnittswinkel, 40);

    // Extract passes the corner to the caller and takes the area out of its dependents. Otherwise
    // the corner would keep a pointer to the area that f.reset() destroys.
    std::unique_ptr<TQivPersistent> heraus(f->Extract(ecke));
    EXPECT_TRUE(ecke->Abhaengige.isEmpty());
    f.reset();
    EXPECT_TRUE(ecke->Abhaengige.isEmpty());
}

TEST_F(Punkt, LoadedAreaKnowsItsCorners)
{
    std::unique_ptr<TFlaeche> f(MakeFlaeche({{0, 0}, {1, 0}, {1, 1}}));
    TFlaeche g(0.0);
    LoadFrom(g, Saved(*f));
    ASSERT_EQ(g.Count(), 3);
    // The corners made while loading must name the new area g, not the area f they were saved
    // from.
    EXPECT_EQ(g.Punkt(0)->Abhaengige, QList<TFlaeche*>{&g});
}

// --- tests within tolerance -----------------------------------------------------------------

TEST_F(Punkt, IsAtWithinATenThousandthPerCoordinate)
{
    const TPunkt p(1, 2, 3, false);
    for (int axis = 0; axis < 3; ++axis) {
        // Half the tolerance is inside and twice the tolerance outside, in both directions and on
        // one axis at a time, so no axis can be left out of the comparison.
        for (auto [d, at] : std::initializer_list<std::pair<double, bool>>{{0.00005, true}, {-0.00005, true}, {0.0002, false}, {-0.0002, false}}) {
            RPunkt q{1, 2, 3};
            (axis == 0 ? q.X : axis == 1 ? q.Y : q.Z) += d;
            EXPECT_EQ(p.IsAt(q), at) << axis << " " << d;
        }
    }
    EXPECT_FALSE(p.SameAs(nullptr));
    // No real distance is negative, so -1 can stand for a missing point.
    EXPECT_EQ(p.Distance(nullptr), -1);
}

TEST_F(Punkt, BetweenAndOnTheSegment)
{
    const TPunkt a(0, 0, 0, false), b(4, 0, 0, false);
    struct Case {
        RPunkt p;
        bool between, aufStrecke;
    };
    // Between leaves out the ends, on the segment takes them in. The point at 3.99995 lies only
    // 0.00005 before b, within the position tolerance, and therefore counts as the end itself.
    for (const Case& c : {Case{{2, 0, 0}, true, true}, Case{{0, 0, 0}, false, true}, Case{{4, 0, 0}, false, true},
                          Case{{5, 0, 0}, false, false}, Case{{2, 0.1, 0}, false, false},
                          Case{{3.99995, 0, 0}, false, true}}) {
        const TPunkt p(c.p, false);
        EXPECT_EQ(p.IsBetween(&a, &b), c.between) << c.p.X << " " << c.p.Y;
        EXPECT_EQ(p.AufStrecke(&a, &b), c.aufStrecke) << c.p.X << " " << c.p.Y;
        EXPECT_EQ(PunktZwischen(&p, a.GetPosition(), b.GetPosition()), c.between);
    }
    const TPunkt m(2, 0, 0, false);
    // A missing end gives false instead of a read through a null pointer.
    EXPECT_FALSE(m.IsBetween(&a, nullptr));
    const RPunkt mitte = a.GetMitte(&b);
    EXPECT_EQ(mitte.X, 2);
    const TPunkt oben(1, 3, 0, false);
    EXPECT_NEAR(oben.GetLotfusspunkt(&a, &b).X, 1, 1e-12);
    EXPECT_NEAR(oben.GetLotfusspunkt(&a, &b).Y, 0, 1e-12);
}

TEST_F(Punkt, BoxesOfInvisiblePointsAndViewPlaneBoxes)
{
    TPunkt p(1, 2, 3, false);
    RPunkt min, max;
    // Starts the box inside out, minimum far above maximum, so the first point taken in sets both
    // limits.
    InitMinMax(min, max);
    EXPECT_EQ(min.X, 9999999999999.0);
    EXPECT_EQ(max.Z, -9999999999999.0);
    p.SetVisible(false);
    p.GetMinMax(min, max);
    // The hidden point was not taken in, so the start value is still there. The box for the plane
    // below therefore begins empty too.
    EXPECT_EQ(min.X, 9999999999999.0);
    // Onto the plane z = 0: the foot counts, visible or not.
    REbene xy;
    CalcEbene({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, xy);
    // The foot of (1, 2, 3) on the plane is (1, 2, 0), which sets Z to 0 and Y to 2 although the
    // point is hidden.
    p.GetMinMaxInAnsicht(xy, min, max);
    EXPECT_NEAR(min.Z, 0, 1e-12);
    EXPECT_NEAR(max.Y, 2, 1e-12);
}

// --- copying ------------------------------------------------------------------------------

TEST_F(Punkt, CloneOfADerivedPointIsAPlainPoint)
{
    TTestPunkt p;
    p.SetPosition({1, 2, 3});
    p.Kantentyp = ktKehle;
    p.AutoKantentyp = ktGrat;
    p.SetTemp(true);
    p.SetLage(1);
    p.Toleranz = 0.5;
    std::unique_ptr<TCADBase> copy(p.Clone());
    // A derived class without its own Clone loses its class in a copy; whoever adds such a class
    // and needs its type kept must override Clone.
    EXPECT_EQ(&copy->ClassType(), &TPunkt::StaticClass);
    auto* q = static_cast<TPunkt*>(copy.get());
    expectAt(*q, {1, 2, 3});
    EXPECT_EQ(q->Kantentyp, ktKehle);
    EXPECT_EQ(q->AutoKantentyp, ktGrat);
    EXPECT_TRUE(q->IsTemp());
    // Position kind and tolerance are not copied: the 1 and 0.5 set above give way to the values
    // of a new point.
    EXPECT_EQ(q->Lage, 4);
    EXPECT_EQ(q->Toleranz, 0.015);
}

TEST_F(Punkt, RefreshMakesVisibleAndForgetsTheAutomaticEdgeType)
{
    TPunkt p(false);
    p.SetVisible(false);
    p.AutoKantentyp = ktFirst;
    p.Refresh();
    EXPECT_TRUE(p.GetVisible());
    EXPECT_EQ(p.AutoKantentyp, ktUnbekannt);
    // A type set by hand wins over the automatic one, and the automatic one only answers while
    // Kantentyp is ktUnbekannt.
    p.AutoKantentyp = ktFirst;
    EXPECT_EQ(p.GetKantentyp(), ktFirst);
    p.Kantentyp = ktGrat;
    EXPECT_EQ(p.GetKantentyp(), ktGrat);
}

// --- picking ------------------------------------------------------------------------------

TEST_F(Punkt, PickedWithinThePickTolerance)
{
    DrawFaktor = 1;
    TPunkt p(10, 20, 0, false); // at (60, 30)
    const int t = UserSettings.poFangbereich;
    // The tolerance includes its border: t pixels off on both axes still hits, t + 1 on one axis
    // misses.
    EXPECT_EQ(p.FindAt(0, kRect, 60 + t, 30 - t, nullptr), &p);
    EXPECT_EQ(p.FindAt(1, kRect, 60, 30, nullptr), &p);
    EXPECT_EQ(p.FindAt(0, kRect, 60 + t + 1, 30, nullptr), nullptr);
    EXPECT_EQ(p.FindAt(2, kRect, 60, 30, nullptr), nullptr);

    TCADObjektListe list;
    for (quint8 mode : {0, 1, 5})
        p.CollectAt(mode, kRect, 60, 30, nullptr, &list);
    // Three calls leave two entries, so one of the modes collects nothing. The list also takes the
    // same point twice, without a check for duplicates.
    EXPECT_EQ(list, TCADObjektListe({&p, &p}));
    // Collecting without a list must simply do nothing.
    p.CollectAt(0, kRect, 60, 30, nullptr, nullptr);

    p.SetVisible(false);
    EXPECT_EQ(p.FindAt(0, kRect, 60, 30, nullptr), nullptr);
}

// --- hints and dialog -------------------------------------------------------------------------

TEST_F(Punkt, HintOfACornerNamesItsEdgeAndMeasuresToTheNextCorner)
{
    FixtureProjekt f;
    TPunkt* erste = f.links->Punkt(0);
    TPunkt* letzte = f.links->Punkt(3);
    erste->Kantentyp = ktTraufe;
    QString text;
    erste->GetHint(text, 0, false);
    EXPECT_EQ(text, GetKantentypName(ktTraufe));
    erste->GetHint(text, 1, false);
    EXPECT_EQ(text, "4,000m");
    letzte->GetHint(text, 1, false);
    EXPECT_EQ(text, "6,000m") << "the last corner measures to the first";

    // An alias for the edge type replaces its name in the hint with -1.
    f.projekt.GetDachortAliase()->SetAlias(GetDachortKey({htDachkanten, ktTraufe}), "Traufblech", "");
    erste->GetHint(text, -1, false);
    EXPECT_EQ(text, "Traufblech");
    // The old text is a marker: a kind of hint the point does not know must leave the caller's
    // string untouched.
    text = "alt";
    erste->GetHint(text, -2, false);
    EXPECT_EQ(text, "alt");
}

TEST_F(Punkt, HintOfAFreePoint)
{
    TPunkt p(1.5, -2, 0, false);
    QString text;
    p.GetHint(text, 0, false);
    EXPECT_EQ(text, "Punkt");
    // Decimal comma and no trailing zeros, unlike the lengths of a corner, which have three places
    // and a unit.
    p.GetHint(text, 1, false);
    EXPECT_EQ(text, "X=1,5 Y=-2 Z=0");
    text = "alt";
    p.GetHint(text, 2, false);
    EXPECT_EQ(text, "alt");
}

TEST_F(Punkt, CoordinateDialogEditsThePointWhileItsOwnerIsHighlighted)
{
    FixtureProjekt f;
    TPunkt* ecke = f.links->Punkt(1);
    QStringList shown;
    bool highlighted = false;
    // The hook takes the place of the dialog. It gets the coordinates as texts by reference and
    // edits them there; its result says whether they are taken over. It refers to locals of this
    // test, so it must not stay set after the end.
    KoordinatenDialogHook = [&](int sx, int sy, QString& x, QString& y, QString& z) {
        shown << QString::number(sx) << QString::number(sy) << x << y << z;
        // Read while the dialog is open, as the owner is highlighted only for that time.
        highlighted = f.links->Selected;
        x = "2,5";
        y = "abc";
        z = "1.25";
        return true;
    };
    ecke->EditKoordinaten(100, 200);
    EXPECT_EQ(shown, QStringList({"100", "200", "4", "0", "0"}));
    EXPECT_TRUE(highlighted);
    EXPECT_FALSE(f.links->Selected);
    // Both "2,5" and "1.25" are read as numbers. For "abc" Y is 0, which it also was before.
    expectAt(*ecke, {2.5, 0, 1.25});

    // A result of false means cancelled, so the 9 entered for X is dropped.
    KoordinatenDialogHook = [](int, int, QString& x, QString&, QString&) {
        x = "9";
        return false;
    };
    ecke->EditKoordinaten(0, 0);
    expectAt(*ecke, {2.5, 0, 1.25});
    // Without a hook the call must still come back and leave the owner unselected.
    KoordinatenDialogHook = nullptr;
    ecke->EditKoordinaten(0, 0);
    EXPECT_FALSE(f.links->Selected);
}

TEST_F(Punkt, HouseTextLine)
{
    QString out;
    QTextStream s(&out);
    TPunkt p(1.5, 0, -2, false);
    p.WriteHaustext(s);
    // QTextStream buffers, so without the flush the string could still be empty when it is
    // compared.
    s.flush();
    EXPECT_EQ(out, "1,5;0;-2;");
}

TEST_F(Punkt, QuantityIsOneInTheTakeOff)
{
    TPunkt p(false);
    // The argument true ignores the take-off flag; with false a point taken out of the take-off
    // counts as 0.
    EXPECT_EQ(p.GetMenge(false), 1);
    p.SetAufmassAusgabe(false);
    EXPECT_EQ(p.GetMenge(false), 0);
    EXPECT_EQ(p.GetMenge(true), 1);
}

} // namespace
