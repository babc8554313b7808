// Hand-drawn faces, turning and moving buildings by typed values and the
// hinge rotation, on the real window.
#include "CadTestSupport.h"
#include "ZeichenTestSupport.h"

#include "app/MausFunktionen.h"
#include "building/Dach.h"
#include "building/Gauben.h"
#include "Wertzellen.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "foundation/Journal.h"
#include "foundation/ui/SpeedButton.h"
#include "project/Projekt.h"
#include "tools/Punktfunktionen.h"
#include "tools/ui/ScaleFormU.h"
#include "tools/ui/SperrflaechenU.h"
#include "tools/ui/TraufversatzU.h"

#include "DachTestSupport.h"
#include "app/Zeichenflaeche.h"
#include "cad/Kante.h"
#include "cad/aufmasskonstanten.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <QElapsedTimer>
#include <QTest>

#include <cmath>

using namespace massentest;
using cadtest::ErwartePunkt;

namespace {

// Base for the window tests, and for the fixtures Traufversatz and Ecken further down. A test
// queues dialog answers in eingaben before the action that asks for them, then reads the queries
// back from abfragen and the messages from meldungen. With eingaben left empty, a query counts as
// cancelled.
class Gebaeudewerkzeuge : public ZeichenFixture {
protected:
    void SetUp() override
    {
        ZeichenFixture::SetUp();
        antwort = mrOk;
        DialogeAufzeichnen();
        haus = Haus();
    }
    // A null face gives -1, which no corner count can equal, so a comparison fails instead of
    // crashing.
    int Ecken(TCADBase* f) { return f ? f->Count() : -1; }
    // The seeds are inverted, the minimum far above and the maximum far below real coordinates, so
    // that the object's own extents replace them. Maximum does the same and returns the other
    // corner of the box.
    RPunkt Minimum(TCADBase* o)
    {
        RPunkt min{1e9, 1e9, 1e9}, max{-1e9, -1e9, -1e9};
        o->GetMinMax(min, max);
        return min;
    }
    RPunkt Maximum(TCADBase* o)
    {
        RPunkt min{1e9, 1e9, 1e9}, max{-1e9, -1e9, -1e9};
        o->GetMinMax(min, max);
        return max;
    }
    // The shift of 20 in x sets this house apart from haus, so the bounding boxes of the two can
    // be checked independently.
    TDach* Zweites()
    {
        TDach* d = Haus();
        d->Verschieben(20, 0, 0);
        d->Name = QStringLiteral("Garage");
        return d;
    }

    // Set anew for each test. Where a test calls RestoreUndo, it fetches the building from the
    // project afterwards and no longer relies on a pointer taken before.
    TDach* haus = nullptr;
};

} // namespace

// --- hand-drawn faces ---

TEST_F(Gebaeudewerkzeuge, AFaceFromPointsRefusesALineAndTakesOnlyPointsInItsPlane)
{
    // The sender decides the kind of face: SpeedButton50 leads to ftDach here, SpeedButton51 to
    // ftWand in the next test.
    form->SpeedButton50Click(form->SpeedButton50);
    const int haeuser = AktuellesProjekt->Count();
    const qint32 start = form->GetUndoIndex();
    form->SetMouseFunctionPunkt({20, 0, 0});
    form->SetMouseFunctionPunkt({24, 0, 0});
    EXPECT_EQ(AktuellesProjekt->NeuePunkte->Count(), 2) << "the first two points show as markers";
    // All three points have y = 0 and z = 0, so they span no plane. Only this third point is
    // refused; the first two stay pending, which is why one further point is enough to make the
    // face below.
    form->SetMouseFunctionPunkt({28, 0, 0});
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], QStringLiteral("Die ersten 3 Punkte der Fläche dürfen nicht auf einer Geraden liegen!"));
    EXPECT_EQ(AktuellesProjekt->Count(), haeuser);
    EXPECT_EQ(form->GetUndoIndex(), start) << "nothing made, nothing to undo";
    EXPECT_EQ(form->Werkzeug.NeueFlaeche, nullptr);

    // The dropped third point is given anew.
    form->SetMouseFunctionPunkt({24, 3, 0});
    auto* f = dynamic_cast<TFlaeche*>(form->Werkzeug.NeueFlaeche);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Typ, ftDach);
    EXPECT_EQ(Ecken(f), 3);
    EXPECT_EQ(AktuellesProjekt->NeuePunkte->Count(), 0) << "the markers go once the face exists";
    auto* dach = dynamic_cast<TDach*>(form->Werkzeug.NeuesGebaeude);
    ASSERT_NE(dach, nullptr);
    EXPECT_EQ(dach->Name, QStringLiteral("manuell erstelltes Haus"));
    EXPECT_EQ(form->GetUndoIndex(), start + 1);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Manuelle Dachfläche erzeugen"));

    // 1 cm off the plane: ignored; in it: the next corner, one step more.
    form->SetMouseFunctionPunkt({22, 2, 0.01});
    // The three corners fix the plane z = 0. A point at z = 0.01 is dropped without a corner and
    // without an undo step, so the undo list matches the corners really added.
    EXPECT_EQ(Ecken(f), 3);
    EXPECT_EQ(form->GetUndoIndex(), start + 1);
    // This point completes the 4 by 3 rectangle. The face itself was step start + 1, and every
    // later corner is a step of its own, hence start + 2.
    form->SetMouseFunctionPunkt({20, 3, 0});
    EXPECT_EQ(Ecken(f), 4);
    EXPECT_EQ(form->GetUndoIndex(), start + 2);

    // Undo takes back the last corner only.
    form->RestoreUndo();
    // After the undo the face is read from the project again, not through f. The drawn building is
    // the project's last child and holds a single face, back at three corners.
    TCADBase* neu = AktuellesProjekt->Child(AktuellesProjekt->Count() - 1);
    ASSERT_NE(neu, nullptr);
    ASSERT_EQ(neu->Count(), 1);
    EXPECT_EQ(neu->Child(0)->Count(), 3);
}

TEST_F(Gebaeudewerkzeuge, AWallFaceIsAWallAndEndingTheToolDropsItsMarkers)
{
    form->SpeedButton50Click(form->SpeedButton51);
    form->SetMouseFunctionPunkt({20, 0, 0});
    form->SetMouseFunctionPunkt({24, 0, 0});
    // The third point stands 3 above the second, so the face lies upright in the plane y = 0.
    form->SetMouseFunctionPunkt({24, 0, 3});
    auto* f = dynamic_cast<TFlaeche*>(form->Werkzeug.NeueFlaeche);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Typ, ftWand);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Manuelle Wandfläche erzeugen"));

    // A second face, begun and left: its marker goes with the tool.
    form->SpeedButton50Click(form->SpeedButton51);
    EXPECT_EQ(form->Werkzeug.NeueFlaeche, nullptr);
    // The button toggles the tool. The click before ended it and let go of the finished face, this
    // one starts afresh, and the next one ends it with a single point pending.
    form->SpeedButton50Click(form->SpeedButton51);
    form->SetMouseFunctionPunkt({30, 0, 0});
    EXPECT_EQ(AktuellesProjekt->NeuePunkte->Count(), 1);
    form->SpeedButton50Click(form->SpeedButton51);
    EXPECT_EQ(AktuellesProjekt->NeuePunkte->Count(), 0);
    EXPECT_EQ(form->FMouseFunctions.Count(), 0);
}

// --- turning buildings ---

TEST_F(Gebaeudewerkzeuge, TurningNamesItsStepByTheBuildings)
{
    // The undo text is built from the building's name, so the name is set here to make "Haus
    // drehen" predictable.
    haus->Name = QStringLiteral("Haus");
    haus->SetSelected(true);
    const RPunkt min0 = Minimum(haus), max0 = Maximum(haus);
    form->SpeedButton63Click();
    // The angle is asked for when the pivot point arrives, not when the tool starts, so the answer
    // must be queued before the point is set.
    eingaben = {QStringLiteral("90")};
    form->SetMouseFunctionPunkt({0, 0, 0});
    ASSERT_EQ(abfragen.size(), 1);
    EXPECT_EQ(abfragen[0], QStringLiteral("Gebäude drehen: 0,0"));
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Haus drehen"));
    // A quarter turn about the vertical: the plan's extents swap.
    const RPunkt min1 = Minimum(haus), max1 = Maximum(haus);
    // Comparing sizes works for a turn in either sense. The sense itself is checked in
    // AQuarterTurnBuildsTheDormerAnewFromItsOriginalFaces.
    EXPECT_NEAR(max1.X - min1.X, max0.Y - min0.Y, 1e-3);
    EXPECT_NEAR(max1.Y - min1.Y, max0.X - min0.X, 1e-3);
    EXPECT_NEAR(max1.Z, max0.Z, 1e-3);

    // With a second marked building the step names them all; the tool stays.
    form->SpeedButton63Click();
    // The tool stays active after a turn, so the click above switched it off. The marks are set
    // while no tool is running, and the next click starts it again with both buildings marked.
    Zweites()->SetSelected(true);
    haus->SetSelected(true);
    form->SpeedButton63Click();
    eingaben = {QStringLiteral("90")};
    form->SetMouseFunctionPunkt({0, 0, 0});
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Mehrere Gebäude drehen"));
    EXPECT_EQ(form->FMouseFunctions.Count(), 1);
}

TEST_F(Gebaeudewerkzeuge, CancellingTheAngleTurnsNothingAndTakesNoStep)
{
    haus->SetSelected(true);
    const RPunkt vorher = Minimum(haus);
    form->SpeedButton63Click();
    const qint32 start = form->GetUndoIndex();
    // No answer is queued, so the angle query is cancelled: the undo index and the house must both
    // stay as they were.
    form->SetMouseFunctionPunkt({0, 0, 0});
    EXPECT_EQ(form->GetUndoIndex(), start);
    ErwartePunkt(Minimum(haus), vorher);
    // The default "0,0" turns by nothing.
    eingaben = {QStringLiteral("0,0")};
    // An accepted angle of 0 still takes an undo step although nothing moves; cancelling is what
    // leaves the undo list alone.
    form->SetMouseFunctionPunkt({3, 3, 0});
    EXPECT_EQ(form->GetUndoIndex(), start + 1);
    ErwartePunkt(Minimum(haus), vorher);
}

// --- moving by typed offsets ---

TEST_F(Gebaeudewerkzeuge, TypedOffsetsMoveMarkedBuildingsAndLettersChangeNothing)
{
    TDach* garage = Zweites();
    // The garage is marked as well as fixed. The flag has to win over the mark, so its box is
    // compared before and after the move.
    garage->Flags |= cfFixiert;
    haus->SetSelected(true);
    garage->SetSelected(true);
    const RPunkt vorher = Minimum(haus), garageVorher = Minimum(garage);
    // Across first, then up, as the plan's coordinates are read.
    QStringList fragen;
    // SetMessageHandler returns the handler it replaces, so installing an empty one is the way to
    // get hold of the current one. Until the wrapper is installed below, no handler is in place,
    // so nothing may ask or report in between.
    MessageHandler h = SetMessageHandler({});
    // This untouched copy serves twice: the wrapper passes each query on to it, so that eingaben
    // still supplies the answers, and it is put back afterwards.
    const MessageHandler aufzeichnen = h;
    h.inputQuery = [&](const QString& caption, const QString& prompt, QString& value) {
        fragen << prompt;
        return aufzeichnen.inputQuery(caption, prompt, value);
    };
    SetMessageHandler(h);
    eingaben = {QStringLiteral("-3"), QStringLiteral("2")};
    form->Verschieben1Click();
    // The wrapper refers to local variables of this test, so it has to be replaced before they go
    // out of scope.
    SetMessageHandler(aufzeichnen);
    EXPECT_EQ(fragen, (QStringList{QStringLiteral("Waagerechte Verschiebung nach rechts (negative Werte schieben nach links)"),
                                   QStringLiteral("Senkrechte Verschiebung nach oben (negative Werte schieben nach unten)")}));
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Gebäude verschieben"));
    ErwartePunkt(Minimum(haus), {vorher.X - 3, vorher.Y + 2, vorher.Z});
    ErwartePunkt(Minimum(garage), garageVorher);

    const qint32 start = form->GetUndoIndex();
    // The first value is valid and the second is not. Both must be read before anything moves:
    // applying the 1 straight away would shift the house to the right before the message about the
    // vertical value.
    eingaben = {QStringLiteral("1"), QStringLiteral("zwei")};
    form->Verschieben1Click();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("senkrechte Verschiebung"))) << meldungen[0].toStdString();
    EXPECT_EQ(form->GetUndoIndex(), start);
    ErwartePunkt(Minimum(haus), {vorher.X - 3, vorher.Y + 2, vorher.Z});
}

// --- hinge rotation ---

TEST(Scharnier, AQuarterTurnAboutPlusXTakesPlusYToPlusZ)
{
    // The arguments are a point on the axis, the axis direction and the angle in degrees. The
    // sense follows the right-hand rule.
    const TMatrix4f m = ScharnierMatrix({0, 0, 0}, MakeVector3f(1, 0, 0), 90);
    const TVector3f p = TransformPoint3f(MakeVector3f(0, 1, 0), m);
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-6);
    EXPECT_NEAR(p.z, 1, 1e-6);
    // About an axis away from the origin the axis' points stay.
    const TMatrix4f n = ScharnierMatrix({2, 3, 4}, MakeVector3f(0, 0, 1), 90);
    // The point (2, 3, 7) lies on the axis through (2, 3, 4) and must not move. A matrix that
    // ignored the axis point and turned about the origin would take its x and y to (-3, 2).
    const TVector3f q = TransformPoint3f(MakeVector3f(2, 3, 7), n);
    EXPECT_NEAR(q.x, 2, 1e-5);
    EXPECT_NEAR(q.y, 3, 1e-5);
    EXPECT_NEAR(q.z, 7, 1e-5);
}

TEST_F(Gebaeudewerkzeuge, TheHingeTurnsMarkedHelpPointsAboutTheClickedLine)
{
    auto* l = new THilfslinie({0, -5, 0}, {10, -5, 0});
    AktuellesProjekt->Hilfslinien->Add(l);
    // The point lies 2 away from the help line, which runs along x at y = -5. That distance is the
    // radius of the turn checked at the end.
    auto* h = new THilfsPunkt(5, -3, 0);
    AktuellesProjekt->Hilfspunkte->Add(h);
    // The first start is made with nothing marked and must end by itself. Otherwise the second
    // start further down would find a tool still active.
    form->SpeedButton54Click();
    EXPECT_EQ(form->FMouseFunctions.Count(), 0) << "nothing marked: the tool ends at once";
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], QStringLiteral("Du musst Objekte markieren, bevor Du diese drehen kannst!"));

    h->Selected = true;
    // The line and the point went straight into the project, so the window is redrawn before the
    // line is picked by a mouse click.
    form->NeuZeichnenClick();
    form->Image1Paint();
    form->SpeedButton54Click();
    ASSERT_EQ(form->FMouseFunctions.Count(), 1);
    // This is a quarter of the way along the line, at x = 2.5 of 10. The click therefore meets the
    // line itself, away from its ends and from the help point at x = 5.
    TPunkt mitte(RPunkt{2.5, -5, 0}, true);
    const QPoint klick = mitte.ToScreen(form->ZeichenRechteck());
    // An accepted angle of 0 leaves the point in place and keeps the tool running, so the same
    // click can be repeated with 90 without starting the tool again.
    eingaben = {QStringLiteral("0,0")};
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, klick);
    ASSERT_EQ(abfragen.size(), 1);
    EXPECT_EQ(abfragen[0], QStringLiteral("Objekte drehen: 0,0"));
    ErwartePunkt(h->GetPosition(), {5, -3, 0});
    eingaben = {QStringLiteral("90")};
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, klick);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Objekte um eine Kante drehen"));
    // The axis runs along +x, so x stays 5. The offset of +2 in y from the line becomes +2 in z,
    // which puts the point straight above the line at (5, -5, 2).
    ErwartePunkt(h->GetPosition(), {5, -5, 2});
}

// --- scaling ---

TEST_F(Gebaeudewerkzeuge, ScalingByOneStillTakesItsStepAndEndsCancelTakesNone)
{
    haus->SetSelected(true);
    TPunkt* ecke = dynamic_cast<TFlaeche*>(haus->Child(0))->Punkt(0);
    const QPoint klick = ecke->ToScreen(form->ZeichenRechteck());
    const RPunkt vorher = Minimum(haus);
    bool annehmen = false;
    QStringList vorgaben;
    // The hook takes the place of the dialog. It reads annehmen when it is called, so the same
    // hook cancels the first click and accepts the second.
    ScaleFormExecHook = [&](TScaleForm& f) {
        // The three default factors are joined as text: "1", "1" and "1" give "111", which checks
        // all of them with one comparison.
        vorgaben << f.edX->text() + f.edY->text() + f.edZ->text();
        return annehmen ? QDialog::Accepted : QDialog::Rejected;
    };
    form->SpeedButton55Click();
    ASSERT_EQ(form->FMouseFunctions.Count(), 1);
    const qint32 start = form->GetUndoIndex();
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, klick);
    ASSERT_EQ(vorgaben.size(), 1) << "a click on a point asks for the factors";
    EXPECT_EQ(vorgaben[0], QStringLiteral("111"));
    EXPECT_EQ(form->GetUndoIndex(), start);
    EXPECT_EQ(form->FMouseFunctions.Count(), 1) << "Cancel keeps the tool";
    annehmen = true;
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, klick);
    EXPECT_EQ(form->GetUndoIndex(), start + 1);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Markierte Objekte skalieren"));
    EXPECT_EQ(form->FMouseFunctions.Count(), 0);
    // The house is read from the project as its first child, not through haus. With all factors at
    // 1 its minimum must be unchanged even though a step was taken.
    ErwartePunkt(Minimum(dynamic_cast<TDach*>(AktuellesProjekt->Child(0))), vorher);
    // The hook refers to annehmen and vorgaben, which end with this test, so it must not stay
    // installed for a later one.
    ScaleFormExecHook = nullptr;
}

// --- turning a face onto a point ---

TEST(FlaecheInPunkt, TheFaceTurnsAboutItsEavesLineUntilThePointLiesInIt)
{
    // The eaves line is the first edge, along x at y = 0 and z = 0. For the target (2, 3, 3) the
    // slope angle is atan(3 / 3) = 45 degrees; (2, 3, 0) already lies in the flat face and needs
    // no turn.
    struct Fall {
        RPunkt ziel;
        double drehung;
    };
    // In front of the eaves line 90 - 45; beyond it the other way, 90 - (180 - 45).
    for (const Fall& fall : {Fall{{2, 3, 3}, 45}, Fall{{2, -3, 3}, -45}, Fall{{2, 3, 0}, 0}}) {
        SCOPED_TRACE(fall.ziel.Y);
        TFlaeche f(0.0);
        f.Typ = ftDach;
        for (const RPunkt& e : {RPunkt{0, 0, 0}, RPunkt{4, 0, 0}, RPunkt{4, 3, 0}, RPunkt{0, 3, 0}})
            f.Add(new TPunkt(e, false));
        // The position is worked out once all corners are in, and before the angle and the matrix
        // are asked for.
        f.CalcLage(false);
        double drehung = 0;
        ASSERT_TRUE(FlaecheInPunktWinkel(f, fall.ziel, drehung));
        // The magnitude alone would also accept a turn the wrong way. The plane check below rules
        // that out: turned by 45 degrees downwards, the first face would lie in z = -y and miss
        // (2, 3, 3).
        EXPECT_NEAR(std::abs(drehung), std::abs(fall.drehung), 1e-6);
        f.Transformieren(FlaecheInPunktMatrix(f, drehung));
        EXPECT_TRUE(f.PunktInEbene(fall.ziel));
    }
    // A target on the eaves line turns nothing.
    TFlaeche f(0.0);
    for (const RPunkt& e : {RPunkt{0, 0, 0}, RPunkt{4, 0, 0}, RPunkt{4, 3, 0}})
        f.Add(new TPunkt(e, false));
    f.CalcLage(false);
    double drehung = 7;
    // The target is 0.00001 above the eaves line, which counts as lying on it. Points on the axis
    // stay put under any turn, so no angle could be derived, and the function reports that by
    // returning false.
    EXPECT_FALSE(FlaecheInPunktWinkel(f, {2, 0, 0.00001}, drehung));
}

// --- eaves offset ---

TEST(TraufversatzDialog, TheTrapezoidKeepsItsBottomWidthOverATriangle)
{
    TTraufversatzForm f;
    f.rbTrapez->setChecked(true);
    EXPECT_EQ(f.edBreiteUnten->text(), QStringLiteral("1,5"));
    f.edBreiteUnten->setText(QStringLiteral("2"));
    // setText does not make the field lose focus, so the exit handler is called by hand. The 2
    // entered here has to survive the triangle, which shows 0, and return with the trapezoid.
    f.edBreiteUntenExit();
    f.rbDreieck->setChecked(true);
    EXPECT_EQ(f.edBreiteUnten->text(), QStringLiteral("0"));
    EXPECT_FALSE(f.edBreiteUnten->isEnabled());
    f.rbTrapez->setChecked(true);
    EXPECT_EQ(f.edBreiteUnten->text(), QStringLiteral("2"));
    // For a rectangle both widths are the same, so the bottom field has to follow what is typed
    // into the top one.
    f.rbRechteck->setChecked(true);
    f.edBreiteOben->setText(QStringLiteral("4"));
    EXPECT_EQ(f.edBreiteUnten->text(), QStringLiteral("4"));
}

namespace {

// Replaces the house of the base fixture by two roofs with known eaves lengths. As the project is
// cleared in SetUp, haus must not be used in these tests.
class Traufversatz : public Gebaeudewerkzeuge {
protected:
    void SetUp() override
    {
        Gebaeudewerkzeuge::SetUp();
        AktuellesProjekt->Clear();
        // The overhang of 0.5 counts on both sides, so the 7 by 19 plan has eaves of 8 and 20, and
        // the 1.5 by 5 plan below has eaves of 2.5 and 6. The tests pick their edges by these
        // lengths.
        auto gross = dachtest::DachAusGrundriss(dachtest::Rechteck(7, 19), 45, 3, 0.5);
        gross->IntersectFlaechen(true, false);
        AktuellesProjekt->Add(gross.release());
        auto klein = dachtest::DachAusGrundriss(dachtest::Rechteck(1.5, 5), 45, 3, 0.5);
        klein->IntersectFlaechen(true, false);
        // The small roof is moved aside so that the two stand apart and a mouse position on one
        // edge cannot belong to the other roof.
        klein->Verschieben(-10, 0, 0);
        AktuellesProjekt->Add(klein.release());
        form->NeuZeichnenClick();
        form->Image1Paint();
    }
    void TearDown() override
    {
        // The hook is global and would otherwise answer the eaves offset dialog in whatever test
        // comes next.
        TraufversatzExecHook = nullptr;
        Gebaeudewerkzeuge::TearDown();
    }
    // Finds an eaves edge by its length, to within 0.001. The walk cannot be stopped early, so the
    // check on gefunden keeps the first match; opposite eaves of a rectangle are equally long and
    // either may be returned. Without a match the result is null, which callers have to check.
    TKante* Traufe(double laenge)
    {
        TKante* gefunden = nullptr;
        AktuellesProjekt->TypKanten->ForEachKante([&](TKante& k) {
            if (!gefunden && k.GetKantentyp() == ktTraufe && std::abs(k.GetMenge(true) - laenge) < 1e-3)
                gefunden = &k;
        });
        return gefunden;
    }
    // Gives the screen position of a point on the edge, with anteil running from 0 at StartPunkt
    // to 1 at EndPunkt. On the 20 m edge, 0.3 is the point 6 m from the start.
    QPoint Auf(TKante* k, double anteil)
    {
        const RPunkt a = k->StartPunkt->GetPosition(), b = k->EndPunkt->GetPosition();
        TPunkt p(RPunkt{a.X + (b.X - a.X) * anteil, a.Y + (b.Y - a.Y) * anteil, a.Z + (b.Z - a.Z) * anteil}, true);
        return p.ToScreen(form->ZeichenRechteck());
    }
    // Installs a hook that fills in the dialog, then switches the tool on. The button toggles, so
    // the tool must be off beforehand. The hook runs after this call as well and therefore copies
    // its values. A failing ASSERT in here leaves just this helper, not the calling test.
    void Starten(const QString& breite, bool mittig)
    {
        TraufversatzExecHook = [breite, mittig](TTraufversatzForm& f) {
            f.edBreiteOben->setText(breite);
            f.edHoehe->setText(QStringLiteral("2"));
            f.cbCenter->setChecked(mittig);
            f.edLeftPosition->setText(QStringLiteral("2"));
            return int(QDialog::Accepted);
        };
        form->SpeedButton115Click();
        ASSERT_EQ(form->FMouseFunctions.Count(), 1);
    }
};

// Measures to the endless line through a and b, so 0 does not mean that p lies between the two
// ends.
double AbstandZurGeraden(const RPunkt& p, const RPunkt& a, const RPunkt& b)
{
    return CalcAbstand(p, CalcLotfusspunktGerade(CalcGerade(a, b), p));
}

} // namespace

TEST_F(Traufversatz, ATriangleShowsOnALongEdgeAndTheNoCursorOnAShortOne)
{
    TKante* kurz = Traufe(2.5);
    TKante* lang = Traufe(8);
    ASSERT_NE(kurz, nullptr);
    ASSERT_NE(lang, nullptr);
    // The triangle is 3 wide and starts 2 from one end, so it needs 5 m of edge. The 8 m edge has
    // room for it; the 2.5 m edge is shorter than the base alone.
    Starten(QStringLiteral("3"), false);

    QTest::mouseMove(form->Image1, Auf(kurz, 0.5));
    EXPECT_EQ(form->FTraufversatzVorschau, nullptr);
    EXPECT_EQ(form->Image1->cursor().shape(), Qt::ForbiddenCursor);

    QTest::mouseMove(form->Image1, Auf(lang, 0.4));
    auto* vorschau = dynamic_cast<TFlaeche*>(form->FTraufversatzVorschau.get());
    ASSERT_NE(vorschau, nullptr);
    EXPECT_NE(form->Image1->cursor().shape(), Qt::ForbiddenCursor);
    ASSERT_EQ(vorschau->Count(), 3);
    const RPunkt a = lang->StartPunkt->GetPosition(), b = lang->EndPunkt->GetPosition();
    // The base lies on the edge, 2 m and 5 m from one of its ends.
    const RPunkt spitze = vorschau->Punkt(0)->GetPosition();
    // Corner 0 of the preview is the tip, corners 1 and 2 are the ends of its base.
    const RPunkt fuss1 = vorschau->Punkt(1)->GetPosition(), fuss2 = vorschau->Punkt(2)->GetPosition();
    EXPECT_NEAR(AbstandZurGeraden(fuss1, a, b), 0, 1e-6);
    EXPECT_NEAR(AbstandZurGeraden(fuss2, a, b), 0, 1e-6);
    // Which end of the edge counts as left is not assumed here, so the distance to the nearer end
    // is taken.
    const double nah = std::min(CalcAbstand(fuss1, a), CalcAbstand(fuss1, b));
    EXPECT_NEAR(nah, 2, 1e-6);
    EXPECT_NEAR(CalcAbstand(fuss1, fuss2), 3, 1e-6);
    // The entered height of 2 is measured within the sloping face, from the tip at right angles to
    // the edge, and not as a difference in z.
    EXPECT_NEAR(AbstandZurGeraden(spitze, a, b), 2, 1e-6);
    // In the face's pitch it lies in the face's plane, below the eaves.
    TFlaeche* r = lang->Flaeche1 ? lang->Flaeche1 : lang->Flaeche2;
    EXPECT_TRUE(r->PunktInEbene(spitze));
    EXPECT_LT(spitze.Z, a.Z);
}

TEST_F(Traufversatz, AWidthEqualToTheEdgeIsTakenOneCentimetreMoreIsNot)
{
    TKante* lang = Traufe(20);
    ASSERT_NE(lang, nullptr);
    // The edge can refer to its roof face through either pointer, so the first one that is set is
    // used.
    TFlaeche* r = lang->Flaeche1 ? lang->Flaeche1 : lang->Flaeche2;
    const int ecken = r->Count();
    const QPoint klick = Auf(lang, 0.3);
    Starten(QStringLiteral("20,01"), true);
    const qint32 start = form->GetUndoIndex();
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, klick);
    EXPECT_EQ(form->GetUndoIndex(), start);
    EXPECT_EQ(r->Count(), ecken);

    // The refused click leaves the tool active. It is switched off here, because Starten would
    // otherwise toggle it off and find no mouse function.
    form->SpeedButton115Click();
    Starten(QStringLiteral("20"), true);
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, klick);
    EXPECT_EQ(form->GetUndoIndex(), start + 1);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Traufversatz definieren"));
}

TEST_F(Traufversatz, AnotherPitchAddsAFaceOfItsOwn)
{
    TKante* lang = Traufe(20);
    ASSERT_NE(lang, nullptr);
    TFlaeche* r = lang->Flaeche1 ? lang->Flaeche1 : lang->Flaeche2;
    auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->FindParent(r));
    ASSERT_NE(dach, nullptr);
    const int flaechen = dach->Count();
    const QPoint klick = Auf(lang, 0.3);
    // This test installs its own hook instead of calling Starten, so the width and height keep the
    // dialog's defaults. Switching cbUsePlaneAngle off is what makes the typed pitch count.
    TraufversatzExecHook = [](TTraufversatzForm& f) {
        f.rbRechteck->setChecked(true);
        f.cbUsePlaneAngle->setChecked(false);
        f.edDachneigung->setText(QStringLiteral("20"));
        return int(QDialog::Accepted);
    };
    form->SpeedButton115Click();
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, klick);
    // A face has a single plane, so an offset at a different pitch cannot become part of the roof
    // face. It is added to the same building as its last child.
    ASSERT_EQ(dach->Count(), flaechen + 1);
    auto* neu = dynamic_cast<TFlaeche*>(dach->Child(dach->Count() - 1));
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->Typ, ftDach);
    EXPECT_EQ(neu->Count(), 4);
    EXPECT_NEAR(neu->GetNeigung(), 20, 1e-3);
}

TEST_F(Traufversatz, LettersInTheDialogStartNothing)
{
    TraufversatzExecHook = [](TTraufversatzForm& f) {
        f.edHoehe->setText(QStringLiteral("zwei"));
        return int(QDialog::Accepted);
    };
    form->SpeedButton115Click();
    EXPECT_EQ(form->FMouseFunctions.Count(), 0);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Höhe"))) << meldungen[0].toStdString();
    // The button must come up again when the start fails, or it would show a tool that is not
    // running.
    EXPECT_FALSE(form->SpeedButton115->isDown());
}

TEST(SperrflaechenDialog, ClosingTwiceEndsTheToolOnceAndTheSizeFollowsTheChoice)
{
    TSperrflaechenForm f;
    int beendet = 0;
    // The callback counts how often the dialog reports its tool as ended. Showing and closing the
    // dialog a second time must not report it again.
    f.WerkzeugBeenden = [&] { ++beendet; };
    EXPECT_FALSE(f.edWidth->isEnabled());
    f.rbFixedSize->setChecked(true);
    EXPECT_TRUE(f.edWidth->isEnabled());
    f.cbFreiverschieben->setChecked(true);
    EXPECT_FALSE(f.edXRaster->isEnabled());
    f.show();
    f.close();
    f.show();
    f.close();
    EXPECT_EQ(beendet, 1);
}

TEST_F(Traufversatz, AnOriginalFaceThatDoesNotMatchTheEdgeSwitchesToManualCutting)
{
    TKante* lang = Traufe(20);
    ASSERT_NE(lang, nullptr);
    TFlaeche* r = lang->Flaeche1 ? lang->Flaeche1 : lang->Flaeche2;
    auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->FindParent(r));
    ASSERT_NE(dach, nullptr);
    // Starts from 0 so that the change to 1 at the end can only come from the tool.
    AktuellesProjekt->SchneideModus = 0;
    dach->SaveOriginalFlaechen();
    // A corner in the middle of the original's eaves: the edge's ends are no neighbours there.
    const RPunkt innen = r->GetInnenpunkt();
    TFlaeche* original = nullptr;
    // Finds the saved face that belongs to r by testing which one contains a point from the inside
    // of r.
    for (int i = 0; i < dach->OriginalFlaechen->Count() && !original; ++i)
        if (auto* o = dynamic_cast<TFlaeche*>(dach->OriginalFlaechen->Child(i)); o && o->PunktImInneren(innen, false))
            original = o;
    ASSERT_NE(original, nullptr);
    TPunkt* a = original->FindEckpunkt(lang->StartPunkt->GetPosition());
    TPunkt* b = original->FindEckpunkt(lang->EndPunkt->GetPosition());
    ASSERT_TRUE(a && b);
    const RPunkt pa = a->GetPosition(), pb = b->GetPosition();
    // Of the two edge corners, this is the one that comes second in the order of the original
    // face. The new corner has to go directly before it.
    TPunkt* vor = original->GetNext(a) == b ? b : a;
    // If the second corner has index 0, the edge is the one closing the outline, and the new
    // corner is appended instead. With four corners and the edge from 3 to 0 it goes in at index
    // 4, so corner 0 stays the first.
    original->Insert(original->IndexOf(vor) > 0 ? original->IndexOf(vor) : original->Count(),
                     new TPunkt(RPunkt{(pa.X + pb.X) / 2, (pa.Y + pb.Y) / 2, (pa.Z + pb.Z) / 2}, false));
    const QPoint klick = Auf(lang, 0.3);
    Starten(QStringLiteral("3"), true);
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, klick);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Traufversatz definieren"));
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 1);
}

// --- corners of a face ---

namespace {

class Ecken : public Gebaeudewerkzeuge {
protected:
    void SetUp() override
    {
        Gebaeudewerkzeuge::SetUp();
        // In plan view the screen position of a point depends on its x and y, so a help point high
        // above the roof can be clicked over the spot it marks.
        form->Draufsicht1Click();
        form->Image1Paint();
        for (TFlaeche* f : dachtest::Dachflaechen(*haus))
            if (IsSameWinkel(f->Gamma, 0))
                vorn = f;
        // A fatal failure in SetUp keeps the test body from running, so the tests can use vorn
        // without checking it.
        ASSERT_TRUE(vorn);
    }
    QPoint Schirm(const RPunkt& p) { return TPunkt(p, true).ToScreen(form->ZeichenRechteck()); }
    // The mouse is moved to the spot first, so the tool has handled the hover there before the
    // button goes down.
    void Klick(const RPunkt& p)
    {
        QTest::mouseMove(form->Image1, Schirm(p));
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, Schirm(p));
    }
    // Returns a copy, so a position saved before a move can be compared with the corner
    // afterwards.
    RPunkt Ecke(int i) { return vorn->Punkt(i)->GetPosition(); }
    // A shed dormer as the insertion builds it, its front at (4, 1) on the front face.
    TSchleppGaube* Gaube()
    {
        auto gaube = std::make_unique<TSchleppGaube>();
        Zellen z({1, 0.3, 0.3, 0.3, 22, 0.15, 0, 0, 0, 0, 1.5});
        TStandardDachKalkRec r;
        gaube->KalkDach(r, z.refs, false);
        // If the dormer cannot be calculated the result is null, and the callers stop on that.
        if (r.Status != 0)
            return nullptr;
        // The faces are saved while still uncut, before the dormer is shifted and placed on the
        // roof. Later moves and turns can then rebuild it from them.
        gaube->SaveOriginalFlaechen();
        gaube->BackupOriginalFlaechen();
        gaube->FreiBeweglich = true;
        gaube->Verschieben(4, 1, 0);
        gaube->PlatziereGaube(nullptr, true);
        // The plain pointer is taken before release() hands the dormer over to the project.
        TSchleppGaube* g = gaube.get();
        AktuellesProjekt->Add(gaube.release());
        form->Redraw(form.get(), false);
        form->Image1Paint();
        return g;
    }
    // The mean of the corners: well inside the front face.
    RPunkt Innen()
    {
        // The mean of the corners is certain to lie inside for a convex face; a face with a deep
        // notch would need another point.
        RPunkt m{0, 0, 0};
        for (int i = 0; i < vorn->Count(); ++i)
            m = {m.X + Ecke(i).X / vorn->Count(), m.Y + Ecke(i).Y / vorn->Count(), m.Z + Ecke(i).Z / vorn->Count()};
        return m;
    }
    TFlaeche* vorn = nullptr;
};

} // namespace

TEST_F(Ecken, AMovedCornerLandsOnThePointOrItsPlaneAndTheFaceStaysChosen)
{
    form->SpeedButton53Click();
    ASSERT_EQ(form->FMouseFunctions.Count(), 1);
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 1) << "the tool switches automatic cutting off";
    // With no face chosen yet, the first click picks the working face. Later clicks pick corners
    // of that face.
    Klick(Innen());
    ASSERT_EQ(form->Werkzeug.Arbeitsflaeche, vorn);
    const qint32 start = form->GetUndoIndex();
    const int ecken = vorn->Count();
    // A fixed corner is refused.
    vorn->Punkt(0)->SetFixiert(true);
    Klick(Ecke(0));
    EXPECT_EQ(form->Werkzeug.BewegterPunkt, nullptr);
    EXPECT_EQ(form->GetUndoIndex(), start);
    vorn->Punkt(0)->SetFixiert(false);

    Klick(Ecke(0));
    ASSERT_EQ(form->Werkzeug.BewegterPunkt, vorn->Punkt(0));
    // The step is taken when the corner is picked up, not when it is put down, which is why the
    // index is still start + 1 after the corner has landed.
    EXPECT_EQ(form->GetUndoIndex(), start + 1);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Punkt verschieben"));
    // Onto a help point high above the roof: its plan position, the roof's height there.
    const RPunkt alt = Ecke(0);
    auto* h = new THilfsPunkt(alt.X + 1, alt.Y + 0.5, 20);
    AktuellesProjekt->Hilfspunkte->Add(h);
    form->Redraw(form.get(), false);
    form->Image1Paint();
    Klick(h->GetPosition());
    const RPunkt neu = Ecke(0);
    EXPECT_NEAR(neu.X, alt.X + 1, 1e-6);
    EXPECT_NEAR(neu.Y, alt.Y + 0.5, 1e-6);
    EXPECT_NEAR(neu.Z, CalcEbeneZ(vorn->Ebene(), neu.X, neu.Y), 1e-6);
    EXPECT_EQ(vorn->Count(), ecken);
    EXPECT_EQ(form->GetUndoIndex(), start + 1) << "one move, one step";
    EXPECT_EQ(form->Werkzeug.BewegterPunkt, nullptr);
    EXPECT_EQ(form->Werkzeug.Arbeitsflaeche, vorn) << "the next corner comes from the same face";

    // A point function's point: the next corner, taken and placed through the point procedure.
    Klick(Ecke(1));
    ASSERT_EQ(form->Werkzeug.BewegterPunkt, vorn->Punkt(1));
    const RPunkt p1 = Ecke(1);
    // Again the height of the given point, 5 above the corner, is ignored: x and y are taken over
    // and z comes from the face's plane.
    form->SetMouseFunctionPunkt({p1.X - 0.5, p1.Y + 0.25, p1.Z + 5});
    EXPECT_NEAR(Ecke(1).X, p1.X - 0.5, 1e-6);
    EXPECT_TRUE(vorn->PunktInEbene(Ecke(1)));
    EXPECT_EQ(form->GetUndoIndex(), start + 2);
    form->RestoreUndo();
    TFlaeche* zurueck = nullptr;
    // The undo is checked on the front face as the project now holds it, so it is looked up again
    // by its direction instead of using vorn.
    for (TFlaeche* f : dachtest::Dachflaechen(*static_cast<TDach*>(AktuellesProjekt->Child(0))))
        if (IsSameWinkel(f->Gamma, 0))
            zurueck = f;
    ASSERT_TRUE(zurueck);
    ErwartePunkt(zurueck->Punkt(1)->GetPosition(), p1);
}

TEST_F(Ecken, AWallCornerGoesToThePerpendicularFoot)
{
    TFlaeche* wand = nullptr;
    for (int i = 0; i < haus->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(haus->Child(i)); f && f->Typ == ftWand && !wand)
            wand = f;
    ASSERT_TRUE(wand);
    form->SpeedButton53Click();
    // In the plan view an upright wall is seen edge-on, so the face and its corner are handed to
    // the tool directly instead of being clicked.
    form->Werkzeug.Arbeitsflaeche = wand;
    form->Werkzeug.BewegterPunkt = wand->Punkt(0);
    REbene e = wand->Ebene();
    // The plane's normal need not have length 1, so it is divided by its length to make the offset
    // exactly one metre.
    const double n = std::sqrt(e.A * e.A + e.B * e.B + e.C * e.C);
    const RPunkt a = wand->Punkt(0)->GetPosition();
    // One metre off the wall along its normal, and along it.
    const RPunkt ziel{a.X + e.A / n + 0.3 * -e.B / n, a.Y + e.B / n + 0.3 * e.A / n, a.Z + 0.2};
    form->SetMouseFunctionPunkt(ziel);
    const RPunkt neu = wand->Punkt(0)->GetPosition();
    EXPECT_TRUE(wand->PunktInEbene(neu));
    // Taking (0, 1, 0) as the normal, the target is 0.3 to the side, 1 off the wall and 0.2 up.
    // Its foot keeps the 0.3 and the 0.2 and loses the 1, so the distance is 1. A vertical drop as
    // for roof corners would not work, since an upright plane has no single height at a given plan
    // position.
    EXPECT_NEAR(CalcAbstand(neu, ziel), 1, 1e-6);
}

TEST_F(Ecken, ACornerInsertedOnTheEdgeBackToTheFirstIsAppended)
{
    form->SpeedButton56Click();
    Klick(Innen());
    ASSERT_EQ(form->Werkzeug.Arbeitsflaeche, vorn);
    const int n = vorn->Count();
    TPunkt* erste = vorn->Punkt(0);
    const qint32 start = form->GetUndoIndex();
    struct Fall {
        const char* name;
        int von, nach; // the edge's corners
        int index;     // where the new corner goes
    };
    // With four corners, the first case goes in at index 4 and not at 0, because index 0 would
    // replace the first corner. Running it first leaves corners 0 and 1 in place, so the indices
    // of the second case still hold.
    const Fall faelle[] = {{"the edge back to the first corner", n - 1, 0, n}, {"the first edge", 0, 1, 1}};
    int ecken = n;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const RPunkt mitte = CalcMitte(Ecke(f.von), Ecke(f.nach));
        Klick(mitte);
        ASSERT_TRUE(form->FNeueEcke);
        EXPECT_EQ(form->Werkzeug.NachfolgerPunkt, vorn->Punkt(f.nach));
        // Placed through a point function: onto the edge's middle.
        form->SetMouseFunctionPunkt(mitte);
        // The expected count goes up by one in each round, and it is used again below as the
        // number of corners to return to.
        ASSERT_EQ(vorn->Count(), ++ecken);
        ErwartePunkt(vorn->Punkt(f.index)->GetPosition(), mitte);
        EXPECT_EQ(vorn->Punkt(0), erste);
        EXPECT_FALSE(form->FNeueEcke);
        EXPECT_EQ(form->GetUndoName(), QStringLiteral("Punkt in Fläche einfügen"));
    }
    EXPECT_EQ(form->GetUndoIndex(), start + 2) << "each corner one step";
    EXPECT_EQ(form->Werkzeug.Arbeitsflaeche, vorn);

    // A point function above a pending corner is cancelled: the corner goes too.
    Klick(CalcMitte(Ecke(1), Ecke(2)));
    ASSERT_TRUE(form->FNeueEcke);
    // The point function sits on top of the insertion tool, so there are two mouse functions while
    // the corner is pending. The right click takes the upper one away and leaves the insertion
    // tool running.
    form->SpeedButton60Click();
    ASSERT_EQ(form->FMouseFunctions.Count(), 2);
    QTest::mousePress(form->Image1, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(form->Image1, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(form->FMouseFunctions.Count(), 1);
    EXPECT_FALSE(form->FNeueEcke);
    EXPECT_EQ(vorn->Count(), ecken);
}

TEST_F(Ecken, TheLayFlatToolIsTheDevelopersAndFlashesWithoutWaiting)
{
    EXPECT_FALSE(form->SetzeAnXAchseDebugButton->isVisibleTo(form.get())) << "only with the developer switch";
    // The handler is called directly, since the button is hidden in normal use.
    form->SetzeAnXAchseDebugButtonClick();
    Klick(Innen());
    ASSERT_EQ(form->Werkzeug.Arbeitsflaeche, vorn);
    const qint32 start = form->GetUndoIndex();
    QElapsedTimer uhr;
    uhr.start();
    Klick(Ecke(1));
    EXPECT_LT(uhr.elapsed(), 500) << "the flashing is an overlay, not a pause";
    EXPECT_EQ(form->GetUndoIndex(), start + 1);
    EXPECT_EQ(form->FMouseFunctions.Count(), 0) << "the tool ends after one face";
    for (int i = 0; i < vorn->Count(); ++i)
        EXPECT_NEAR(vorn->Punkt(i)->GetPosition().Z, 0, 1e-6);
    // The clicked corner becomes the origin, and the loop above has checked that all corners lie
    // at height 0.
    ErwartePunkt(Ecke(1), {0, 0, 0});
    ASSERT_EQ(form->FBlinkUmrisse.size(), 2u) << "the outline before and after";
    // The outlines are removed later while events are being processed, so the wait has to keep the
    // event loop running. It gives up after 3 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->FBlinkUmrisse.empty(); }, 3000));
}

// --- from a start point to a target point ---

TEST_F(Gebaeudewerkzeuge, AStartToTargetMoveIsHorizontalAndGivesBackTheToolBelow)
{
    haus->SetSelected(true);
    const RPunkt vorher = Minimum(haus);
    // The help point tool goes in first and the move tool on top of it. When the move is done, the
    // lower tool has to take over again without having received the two points.
    form->SpeedButton52Click();
    form->SpeedButton107Click();
    ASSERT_EQ(form->FMouseFunctions.Count(), 2);
    form->SetMouseFunctionPunkt({0, 0, 0});
    EXPECT_EQ(form->FMouseFunctions.Count(), 2) << "waits for the target";
    // The difference between the points is (5, -2, 3). The 3 in height is dropped, because the
    // move is meant to be horizontal.
    form->SetMouseFunctionPunkt({5, -2, 3});
    ErwartePunkt(Minimum(haus), {vorher.X + 5, vorher.Y - 2, vorher.Z});
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Gebäude von Startpunkt nach Zielpunkt verschieben"));
    ASSERT_EQ(form->FMouseFunctions.Count(), 1);
    EXPECT_EQ(form->FMouseFunctions.GetTop()->MouseDown.Id(),
              Methode(form.get(), &TMassen::MouseProcHilfspunktDown).Id());
    EXPECT_FALSE(form->FStartPunkt);
    EXPECT_TRUE(AktuellesProjekt->Hilfspunkte->Count() == 0) << "the points went to the move, not to the tool below";

    // A target from a point function above: the function and the move tool end.
    form->SpeedButton107Click();
    form->SetMouseFunctionPunkt({0, 0, 0});
    form->SpeedButton47Click();
    // Three functions are stacked here: help point, move and the point function. The two points
    // that follow complete the point function, its result completes the move, and both leave the
    // stack together.
    ASSERT_EQ(form->FMouseFunctions.Count(), 3);
    form->SetMouseFunctionPunkt({2, 0, 0});
    form->SetMouseFunctionPunkt({2, 2, 0});
    // The middle (2, 1, 0) is the target: 2 and 1 more.
    ErwartePunkt(Minimum(haus), {vorher.X + 7, vorher.Y - 1, vorher.Z});
    ASSERT_EQ(form->FMouseFunctions.Count(), 1);
    EXPECT_EQ(form->FMouseFunctions.GetTop()->MouseDown.Id(),
              Methode(form.get(), &TMassen::MouseProcHilfspunktDown).Id());
}

TEST_F(Ecken, AStartToTargetMoveOfADormerWaitsForItsRoofFace)
{
    TSchleppGaube* g = Gaube();
    ASSERT_TRUE(g);
    // Everything is unmarked first, so that the dormer is the only object the move applies to.
    AktuellesProjekt->SetSelected(false);
    g->SetSelected(true);
    const RPunkt vorher = Minimum(g);

    form->SpeedButton107Click();
    const qint32 start = form->GetUndoIndex();
    form->SetMouseFunctionPunkt({4, 1, 0});
    // The wanted shift is 2 in x and 0.5 in y. It is held back until a roof face is clicked, so
    // there is neither a step nor a movement yet, although the tool is still active.
    form->SetMouseFunctionPunkt({6, 1.5, 7});
    EXPECT_EQ(form->GetUndoIndex(), start) << "a dormer waits for the roof face";
    ASSERT_EQ(form->FMouseFunctions.Count(), 1);
    ErwartePunkt(Minimum(g), vorher);
    // A click on the front face, away from the dormer, completes the move.
    const RPunkt aufDach{1.5, 0.5, 0};
    // Makes sure the click will meet the front face. If the dormer were hit instead, the checks
    // below would fail for the wrong reason.
    ASSERT_EQ(AktuellesProjekt->FindAt(8, form->ZeichenRechteck(), Schirm(aufDach).x(), Schirm(aufDach).y(), {}), vorn);
    Klick(aufDach);
    EXPECT_EQ(form->GetUndoIndex(), start + 1);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Gebäude von Startpunkt nach Zielpunkt verschieben"));
    EXPECT_EQ(form->FMouseFunctions.Count(), 0);
    // The tolerance is wide because the dormer is placed on the roof again and not merely shifted.
    EXPECT_NEAR(Minimum(g).X, vorher.X + 2, 0.05);
    // Laid onto the roof again: its foot on the front face (z = 3.5 + y), not 1000 m up.
    EXPECT_LT(Minimum(g).Z, 10);
}

TEST_F(Ecken, ADraggedCornerSnapsOntoAHelpPointInPlanAndAFixedBuildingStays)
{
    TDach* garage = Zweites();
    garage->Flags |= cfFixiert;
    auto* h = new THilfsPunkt(-3.3, -2.7, 9);
    AktuellesProjekt->Hilfspunkte->Add(h);
    form->NeuZeichnenClick();
    form->Image1Paint();
    AktuellesProjekt->SetSelected(false);
    haus->SetSelected(true);
    garage->SetSelected(true);
    const RPunkt min0 = Minimum(haus), garage0 = Minimum(garage);
    // The front face's eaves corner at the plan's minimum.
    RPunkt ecke = Ecke(0);
    // The smallest sum of x and y picks the corner nearest the lower left of the plan. It
    // coincides with the minimum of the house, so after the drag that minimum can be compared with
    // the help point.
    for (int i = 1; i < vorn->Count(); ++i)
        if (Ecke(i).X + Ecke(i).Y < ecke.X + ecke.Y)
            ecke = Ecke(i);
    ASSERT_NEAR(ecke.X, min0.X, 1e-6);
    form->SpeedButton24Click();
    // Both screen positions are worked out before the drag, because the corner moves along with
    // the house.
    const QPoint von = Schirm(ecke), nach = Schirm(h->GetPosition());
    form->MouseProcSchiebenDown(mbLeft, ssLeft, von.x(), von.y());
    form->MouseProcSchiebenMove(ssLeft, (von.x() + nach.x()) / 2, (von.y() + nach.y()) / 2);
    form->MouseProcSchiebenMove(ssLeft, nach.x(), nach.y());
    form->MouseProcSchiebenUp(mbLeft, ssLeft, nach.x(), nach.y());
    // Exactly onto the help point in plan; the heights stay.
    const RPunkt min1 = Minimum(haus);
    // A pixel is far coarser than 1e-6, so this match shows that the corner snapped to the help
    // point and did not just follow the mouse.
    EXPECT_NEAR(min1.X, h->GetPosition().X, 1e-6);
    EXPECT_NEAR(min1.Y, h->GetPosition().Y, 1e-6);
    EXPECT_NEAR(min1.Z, min0.Z, 1e-6);
    ErwartePunkt(Minimum(garage), garage0);
}

TEST_F(Ecken, AQuarterTurnBuildsTheDormerAnewFromItsOriginalFaces)
{
    TSchleppGaube* g = Gaube();
    ASSERT_TRUE(g && g->OriginalFlaechen);
    // The number of uncut faces is remembered, because the turned dormer must have the same number
    // saved again even though its visible faces are cut anew.
    const int original = g->OriginalFlaechen->Count();
    const RPunkt min0 = Minimum(g), max0 = Maximum(g);
    AktuellesProjekt->SetSelected(false);
    haus->SetSelected(true);
    g->SetSelected(true);
    form->SpeedButton63Click();
    eingaben = {QStringLiteral("90")};
    form->SetMouseFunctionPunkt({5, 4, 0});
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Mehrere Gebäude drehen"));
    ASSERT_GT(g->Count(), 0);
    EXPECT_EQ(g->OriginalFlaechen->Count(), original) << "its faces before the cut, saved again";
    // Clockwise about (5, 4): the dormer's plan middle goes from (x, y) to (5 + (y - 4), 4 - (x - 5)).
    const RPunkt m0{(min0.X + max0.X) / 2, (min0.Y + max0.Y) / 2, 0};
    const RPunkt min1 = Minimum(g), max1 = Maximum(g);
    // As an example, a middle at (4, 2) goes to (5 + (2 - 4), 4 - (4 - 5)) = (3, 5). The tolerance
    // of 0.3 allows for the dormer being rebuilt on the turned roof, which can change its outline
    // a little.
    EXPECT_NEAR((min1.X + max1.X) / 2, 5 + (m0.Y - 4), 0.3);
    EXPECT_NEAR((min1.Y + max1.Y) / 2, 4 - (m0.X - 5), 0.3);
}
