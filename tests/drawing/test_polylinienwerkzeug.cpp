// Drawing on the detail face: the rubber band's direction, parallels of a
// line and of a run, and the polyline tool with its dialog on a pitched face.
#include "CadTestSupport.h"
#include "ZeichenTestSupport.h"

#include "app/Zeichenflaeche.h"
#include "building/Dach.h"
#include "building/Solarbelegung.h"
#include "cad/DetailFaceFrame.h"
#include "cad/Flaeche.h"
#include "cad/polylinesu.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "tools/Parallelen.h"
#include "tools/ui/UmrissDialogeU.h"

#include <QApplication>
#include <cmath>

using namespace massentest;
using cadtest::ErwartePunkt;

namespace {

// Angles run counter-clockwise from the right although screen y grows downwards, so the y
// difference is turned round. From (100, 100) to (150, 50) the differences are 50 and -50, which
// gives 45 degrees. A mouse on the start has no direction of its own and is expected to give -90.
TEST(Gummiband, DirectionOnTheScreen)
{
    const QPointF s(100, 100);
    struct Fall {
        const char* was;
        QPointF maus;
        double grad;
    };
    const Fall faelle[] = {
        {"straight above", {100, 40}, 90}, {"straight below", {100, 160}, -90}, {"straight left", {40, 100}, 180},
        {"on the start", {100, 100}, -90}, {"right and up", {150, 50}, 45},     {"left and down", {50, 150}, -135},
    };
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(GummibandRichtung(s, f.maus), f.grad) << f.was;
    // A half goes to the even neighbour: 45.5 becomes 46, but 44.5 becomes 44. Plain rounding up
    // would give 45 for the second.
    EXPECT_EQ(GanzeGrad(45.5), 46);
    EXPECT_EQ(GanzeGrad(44.5), 44);
}

// The offset comes back in model coordinates, while the side is chosen on the screen from the
// mouse position relative to the screen position of the line's start. Both systems meet here, so a
// click with positive screen y has to give a negative model y.
TEST(Parallele, ASingleLineMovesToTheClickedSide)
{
    // Screen positions as a plan view would give them: y down.
    struct Fall {
        const char* was;
        RPunkt a, b;
        QPoint schirmA, maus;
        double e;
        RPunkt versatz;
    };
    // The unit normal of the 45 degree line from (0,0) to (3,3) is (w, -w). Its length is 1, so
    // the expected offset has exactly the distance asked for.
    const double w = std::sqrt(0.5);
    const Fall faelle[] = {
        {"along X, click below", {0, 0, 0}, {4, 0, 0}, {0, 0}, {2, 10}, 1, {0, -1, 0}},
        {"along X, click above", {0, 0, 0}, {4, 0, 0}, {0, 0}, {2, -10}, 1, {0, 1, 0}},
        {"along Y, click left", {0, 0, 0}, {0, 3, 0}, {0, 0}, {-10, -5}, 1, {-1, 0, 0}},
        {"diagonal, click lower right", {0, 0, 0}, {3, 3, 0}, {0, 0}, {10, 5}, 1, {w, -w, 0}},
        {"on the line: the first side", {0, 0, 0}, {4, 0, 0}, {0, 0}, {20, 0}, 1, {0, -1, 0}},
        {"distance -1: the opposite side", {0, 0, 0}, {4, 0, 0}, {0, 0}, {2, 10}, -1, {0, 1, 0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const std::optional<RPunkt> v = ParallelVersatz(f.a, f.b, f.schirmA, f.maus, f.e);
        // The result is optional, so it must be checked before it is read in the comparison below.
        ASSERT_TRUE(v);
        ErwartePunkt(*v, f.versatz);
    }
    // The two ends differ in Z alone. In plan they fall on one point, so there is no direction to
    // take a normal from and the result is empty.
    EXPECT_FALSE(ParallelVersatz({1, 1, 0}, {1, 1, 2}, {}, {5, 5}, 1)) << "a line along Z has no side";
}

// The third argument is a point that picks the side; its own distance from the run does not
// matter. An inner corner is the crossing of the two moved legs, while the free ends of an open
// run move square to their leg.
TEST(Parallele, ARunKeepsItsCornersAtTheDistance)
{
    // An L: (0,0)-(4,0)-(4,3), offset 1 to the inside (left of the run).
    const std::vector<RPunkt> l{{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
    // The point (2, 0.5) lies above the first leg, so the run moves to y = 1 and x = 3. The moved
    // legs cross at (3, 1), which is the new middle corner.
    const std::vector<RPunkt> innen = ParallelerLinienzug(l, false, {2, 0.5, 0}, 1);
    ASSERT_EQ(innen.size(), 3u);
    ErwartePunkt(innen[0], {0, 1, 0});
    ErwartePunkt(innen[1], {3, 1, 0}); // 1 from both legs
    ErwartePunkt(innen[2], {3, 3, 0});
    // With the point below the first leg the legs move to y = -1 and x = 5 and cross at (5, -1),
    // so the outer run gets longer.
    const std::vector<RPunkt> aussen = ParallelerLinienzug(l, false, {2, -0.5, 0}, 1);
    ErwartePunkt(aussen[1], {5, -1, 0});
    // Parallel neighbours keep their corner; a closed run joins round.
    const std::vector<RPunkt> gerade = ParallelerLinienzug({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, false, {1, 1, 0}, 1);
    // Two legs in one line have no single crossing point. The middle corner therefore has to move
    // by the plain offset, from (2, 0) to (2, 1), and must not be dropped.
    ASSERT_EQ(gerade.size(), 3u);
    ErwartePunkt(gerade[1], {2, 1, 0});
    const std::vector<RPunkt> quadrat =
        ParallelerLinienzug({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}}, true, {2, 2, 0}, 1);
    ASSERT_EQ(quadrat.size(), 4u);
    // In a closed run the first corner is a crossing too, of the last and the first leg: (1, 1).
    // Treated as open it would move square to the first leg and end at (1, 0).
    ErwartePunkt(quadrat[0], {1, 1, 0});
    ErwartePunkt(quadrat[2], {3, 3, 0});
    EXPECT_TRUE(ParallelerLinienzug({{1, 1, 0}}, false, {0, 0, 0}, 1).empty()) << "one corner gives nothing";
}

// Starts each test in the detail view of one roof face. The tests read the polylines that the
// tools store in that face and map them back into its flat coordinates.
class Polylinienwerkzeug : public ZeichenFixture {
protected:
    void SetUp() override
    {
        ZeichenFixture::SetUp();
        haus = Haus();
        f = dachtest::Dachflaechen(*haus).at(1);
        SetDetailObjekt(f);
        // In Qt setChecked sends no click, so the handler is called by hand once the button has
        // its new state.
        form->SpeedButton87->setChecked(true);
        form->SpeedButton87Click();
    }
    void TearDown() override
    {
        // A test that stops early or leaves its tool running still has a mouse function on the
        // stack. Those that end their tool have none, hence the check.
        if (form->FMouseFunctions.Count() > 0)
            form->PopMouseFunction();
        QApplication::processEvents();
        // The detail object is a face of the house, so it is cleared before the base class takes
        // down its part.
        SetDetailObjekt(nullptr);
        ZeichenFixture::TearDown();
    }
    TDach* haus = nullptr;
    TFlaeche* f = nullptr;
};

// The tool receives flat points, but the corners it stores are model points in the pitched plane.
// Mapping them back through DetailFaceFrame must give the input again with Z = 0.
TEST_F(Polylinienwerkzeug, CornersLieInTheFacesPlaneAndMapBackToTheFlatPoints)
{
    ASSERT_TRUE(DetailansichtAktiv);
    // On a level face a missing rotation could go unnoticed, so the test insists on a real pitch.
    ASSERT_GT(f->Alpha, 1) << "a pitched face";
    const int vorher = f->Polylinien->Count();
    form->btn2DPolyLine->click();
    ASSERT_TRUE(form->PolyLineForm);
    ASSERT_TRUE(DetailansichtAktiv) << "the tool works in the detail view";
    const std::vector<RPunkt> flach{{1, 0.5, 0}, {3, 0.5, 0}, {3, 2.25, 0}};
    for (const RPunkt& p : flach)
        form->SetMouseFunctionPunkt(p);
    ASSERT_EQ(f->Polylinien->Count(), vorher + 1);
    auto* l = dynamic_cast<TPolyLine*>(f->Polylinien->Child(vorher));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->TraegerFlaeche, f);
    ASSERT_EQ(l->Count(), 3) << "the start is the first corner once";
    const DetailFaceFrame rahmen(*f);
    for (int i = 0; i < 3; ++i) {
        const RPunkt m = l->Ecke(i)->GetPosition();
        EXPECT_TRUE(f->PunktInEbene(m));
        const RPunkt zurueck = rahmen.ZuFlach(m);
        EXPECT_NEAR(zurueck.X, flach[size_t(i)].X, 1e-9);
        EXPECT_NEAR(zurueck.Y, flach[size_t(i)].Y, 1e-9);
        EXPECT_NEAR(zurueck.Z, 0, 1e-9);
    }
    // "Letzte löschen": the dialog goes on from the flat position of the corner before.
    form->PolyLineForm->BackBtnClick();
    ASSERT_EQ(l->Count(), 2);
    ErwartePunkt(form->PolyLineForm->Zustand.FLetzterPunkt, flach[1]);
    // Two more steps back take the count from 2 to 0. With the last corner the start goes as well,
    // while the empty polyline itself still exists and can be read.
    form->PolyLineForm->BackBtnClick();
    form->PolyLineForm->BackBtnClick();
    EXPECT_EQ(l->Count(), 0);
    EXPECT_FALSE(form->PolyLineForm->Zustand.HatStart());
}

TEST_F(Polylinienwerkzeug, EachRunHasOneDialogThatClosesWithItsTool)
{
    form->btn2DPolyLine->click();
    // QPointer turns null when the dialog is destroyed, so the check after the second click holds
    // for a dialog that was deleted as well as for one that was merely hidden.
    QPointer<TPolyLineForm> erster = form->PolyLineForm;
    ASSERT_TRUE(erster);
    form->btn2DPolyLine->click(); // ends the run
    QApplication::processEvents();
    EXPECT_FALSE(erster && erster->isVisible());
    form->btn2DPolyLine->click();
    QApplication::processEvents();
    ASSERT_TRUE(form->PolyLineForm);
    EXPECT_EQ(form->findChildren<TPolyLineForm*>().size(), 1) << "two starts leave one dialog";
    form->PolyLineForm->BitBtn2Click();
    QApplication::processEvents();
    EXPECT_EQ(form->FMouseFunctions.Count(), 0);
    EXPECT_TRUE(form->findChildren<TPolyLineForm*>().isEmpty());
}

// The first press picks the line to copy, the second the side on which the parallel goes. The new
// line is stored in the face as a polyline with two corners.
TEST_F(Polylinienwerkzeug, AParallelOfAFaceEdgeIsKeptWithTheFace)
{
    ASSERT_TRUE(f->FlachKopie);
    const int vorher = f->Polylinien->Count();
    form->btn2DParaLine->click();
    ASSERT_EQ(form->FMouseFunctions.Count(), 1);
    ASSERT_TRUE(DetailansichtAktiv) << "the tool works in the detail view";
    // The bars were laid out again: the picture follows.
    form->Redraw(form.get(), false);
    form->Image1Paint();
    // The first edge of the flat copy, picked at its middle.
    const RPunkt a = f->FlachKopie->Punkt(0)->GetPosition(), b = f->FlachKopie->Punkt(1)->GetPosition();
    const QPoint sa = TPunkt(a, true).ToScreen(DetailRechteck), sb = TPunkt(b, true).ToScreen(DetailRechteck);
    // The middle between the two projected ends lies on the drawn edge, so this press picks it
    // whatever the scale of the picture is.
    form->MouseProcParallelLinieDown(mbLeft, 0, (sa.x() + sb.x()) / 2, (sa.y() + sb.y()) / 2);
    ASSERT_TRUE(form->FParallelLinie) << "the edge was chosen";
    // The point halfway between the first and the third corner lies on the inner side of the edge,
    // which makes the second press ask for a parallel inside the face.
    const QPoint innen = TPunkt(CalcMitte(a, f->FlachKopie->Punkt(2)->GetPosition()), true).ToScreen(DetailRechteck);
    form->MouseProcParallelLinieDown(mbLeft, 0, innen.x(), innen.y());
    ASSERT_EQ(f->Polylinien->Count(), vorher + 1);
    auto* l = dynamic_cast<TPolyLine*>(f->Polylinien->Child(vorher));
    ASSERT_TRUE(l && l->Count() == 2);
    const DetailFaceFrame rahmen(*f);
    const RPunkt p0 = rahmen.ZuFlach(l->Ecke(0)->GetPosition()), p1 = rahmen.ZuFlach(l->Ecke(1)->GetPosition());
    // The edge is known in flat coordinates, so the stored corners are mapped back before
    // measuring. No distance is entered in this test; the tool is expected to use 1.
    EXPECT_NEAR(AbstandPunktStrecke(p0, a, b), 1, 1e-9);
    EXPECT_NEAR(AbstandPunktStrecke(p1, a, b), 1, 1e-9);
    EXPECT_FALSE(form->FParallelLinie);
    form->btn2DParaLine->click();
    EXPECT_EQ(form->FMouseFunctions.Count(), 0) << "a second press ends the tool";
}

} // namespace
