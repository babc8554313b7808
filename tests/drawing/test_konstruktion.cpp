// The construction tools on the real window: help points and the point
// functions over the tool stack, the ruler and the inner angle, dimension
// lines, chains and texts, the section line, the detail face's frame and
// the guard around a click.
#include "CadTestSupport.h"
#include "ZeichenTestSupport.h"

#include "app/MausFunktionen.h"
#include "app/Zeichenflaeche.h"
#include "building/Dach.h"
#include "cad/DetailFaceFrame.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Verlegeraster.h"
#include "foundation/Journal.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Bemassung.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"
#include "tools/Punktfunktionen.h"
#include "tools/ui/HilfspunktFormU.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace massentest;
using cadtest::ErwartePunkt;

namespace {

// The window tests share the state set up here: form comes from ZeichenFixture, haus is added on
// top. The helpers follow the path of a user's input: Linie puts geometry into the project and
// redraws, Schirm and Auf turn model points into pixels, Klick and RechtsKlick send them to
// Image1, and Hilfspunkte and Oben read back what the tools delivered and which tool now has the
// mouse.
class Konstruktion : public ZeichenFixture {
protected:
    void SetUp() override
    {
        ZeichenFixture::SetUp();
        DialogeAufzeichnen(false);
        haus = Haus();
    }
    // A help line of the project; drawn and fitted anew.
    THilfslinie* Linie(RPunkt a, RPunkt b)
    {
        // The project's list receives the new line and this helper never deletes it, so the
        // returned pointer is only borrowed. Tests that call Hilfslinien->Clear() fetch new lines
        // afterwards instead of using the old pointers.
        auto* l = new THilfslinie(a, b);
        AktuellesProjekt->Hilfslinien->Add(l);
        form->Redraw(form.get(), false);
        form->Image1Paint();
        return l;
    }
    // The pixel depends on the drawing rectangle of the moment. Because Linie fits the view again,
    // a position taken before another call of Linie may no longer match; the tests therefore
    // create all their lines first and convert to pixels just before the click.
    QPoint Schirm(const RPunkt& p)
    {
        TPunkt t(p, true);
        return t.ToScreen(form->ZeichenRechteck());
    }
    // A quarter along the line: on it, away from its ends.
    QPoint Auf(THilfslinie* l, double anteil = 0.25)
    {
        // Interpolates between the two ends: for a line from (3,2,0) to (7,2,0) the default share
        // 0.25 gives (4,2,0). That is neither an end nor the middle, so a click there picks the
        // line itself, and an expected middle cannot come from the clicked position by accident.
        const RPunkt a = l->Anfang->GetPosition(), b = l->Ende->GetPosition();
        return Schirm({a.X + (b.X - a.X) * anteil, a.Y + (b.Y - a.Y) * anteil, a.Z + (b.Z - a.Z) * anteil});
    }
    void Klick(QPoint p) { QTest::mouseClick(form->Image1, Qt::LeftButton, {}, p); }
    void RechtsKlick(QPoint p)
    {
        QTest::mousePress(form->Image1, Qt::RightButton, {}, p);
        QTest::mouseRelease(form->Image1, Qt::RightButton, {}, p);
    }
    // Returns copies of the positions, so the result stays usable after the project has changed.
    // Children that are no TPunkt are left out, which means the size can be below the list's
    // Count().
    std::vector<RPunkt> Hilfspunkte()
    {
        std::vector<RPunkt> r;
        for (int i = 0; i < AktuellesProjekt->Hilfspunkte->Count(); ++i)
            if (auto* p = dynamic_cast<TPunkt*>(AktuellesProjekt->Hilfspunkte->Child(i)))
                r.push_back(p->GetPosition());
        return r;
    }
    // Makes a top-view page and activates it. Dimension lines are filed on the active page;
    // without this call they are dropped, as one of the tests below relies on.
    TProjektAnsicht* Draufsichtseite()
    {
        auto* a = new TProjektAnsicht(paDraufsicht);
        AktuellesProjekt->Ansichten->Add(a);
        AktuellesProjekt->SetAktiveAnsicht(a);
        return a;
    }
    // Tells whether the topmost tool's press handler is the given method of this form. An empty
    // stack gives false and not an access through a null pointer.
    bool Oben(void (TMassen::*down)(int, int, int, int))
    {
        const TMouseFunction* f = form->FMouseFunctions.GetTop();
        return f && f->MouseDown.Gleich(Methode(form.get(), down));
    }

    TDach* haus = nullptr;
};

} // namespace

// --- the stack ---

TEST_F(Konstruktion, TheLineMiddleOverTheHelpPointToolDeliversAndStays)
{
    // The click lands at (4,2,0), while the point delivered is the middle of the ends, (5,2,0).
    // The stack holds the help-point tool from button 52 with the line middle from button 60 on
    // top, hence two entries before and after the click.
    THilfslinie* l = Linie({3, 2, 0}, {7, 2, 0});
    form->SpeedButton52Click();
    form->SpeedButton60Click();
    ASSERT_EQ(form->FMouseFunctions.Count(), 2);
    Klick(Auf(l));
    ASSERT_EQ(Hilfspunkte().size(), 1u);
    ErwartePunkt(Hilfspunkte()[0], {5, 2, 0});
    EXPECT_EQ(form->FMouseFunctions.Count(), 2) << "on top of one tool it stays for further points";
    EXPECT_TRUE(Oben(&TMassen::MouseProcLinienmitteDown));
    // A right release ends it; the help-point tool is on top again.
    RechtsKlick(QPoint(5, 5));
    EXPECT_TRUE(Oben(&TMassen::MouseProcHilfspunktDown));
    EXPECT_TRUE(form->SpeedButton52->isDown());
    EXPECT_FALSE(form->SpeedButton60->isDown());
}

// With two tools below, a point function is a one-off helper: it hands its point to the tool
// beneath and leaves the stack, 3 entries becoming 2. The receiver here is the middle of two
// points, which keeps the first point and creates nothing until it has the second.
TEST_F(Konstruktion, TheLineMiddleOverTwoToolsEndsAfterOnePoint)
{
    THilfslinie* l1 = Linie({3, 2, 0}, {7, 2, 0});
    THilfslinie* l2 = Linie({3, 6, 0}, {3, 7, 0});
    form->SpeedButton52Click();
    form->SpeedButton47Click();
    form->SpeedButton60Click();
    ASSERT_EQ(form->FMouseFunctions.Count(), 3);
    Klick(Auf(l1));
    EXPECT_EQ(form->FMouseFunctions.Count(), 2);
    EXPECT_TRUE(Oben(&TMassen::MouseProcMitte2PunkteDown));
    EXPECT_TRUE(Hilfspunkte().empty()) << "the middle of two points waits for its second";
    // The second point through the line middle again: the middle of both middles.
    form->SpeedButton60Click();
    // The first line's middle is (5,2,0) and the second's is (3,6.5,0), so the middle of both is
    // ((5+3)/2, (2+6.5)/2, 0) = (4,4.25,0). Button 60 had to be pressed again because the function
    // took itself off the stack after the first point.
    Klick(Auf(l2));
    ASSERT_EQ(Hilfspunkte().size(), 1u);
    ErwartePunkt(Hilfspunkte()[0], {4, 4.25, 0});
}

// --- the point functions ---

TEST(Kantenschnitt, SpaceFirstThenTheGroundPlan)
{
    struct Fall {
        const char* name;
        RPunkt a1, a2, b1, b2;
        TKantenschnitt art;
        RPunkt p;
    };
    // In the skew case the edges are 3 m apart in height and cross only in plan at (2,0); the
    // result takes its height, 0, from the first edge. In the last case the second edge climbs
    // 1e-9 per metre from -0.4 and meets the first at x = 0.4 / 1e-9 = 4e8, which is too far out
    // to count as an intersection.
    const Fall faelle[] = {
        {"crossing in space", {0, 0, 1}, {4, 0, 1}, {2, -2, 1}, {2, 2, 1}, TKantenschnitt::Raum, {2, 0, 1}},
        {"skew, crossing only in plan", {0, 0, 0}, {4, 0, 0}, {2, -2, 3}, {2, 2, 3}, TKantenschnitt::Grund, {2, 0, 0}},
        {"parallel", {0, 0, 0}, {4, 0, 0}, {0, 1, 0}, {4, 1, 0}, TKantenschnitt::Keiner, {}},
        {"meeting 4 x 10^8 m out", {0, 0, 0}, {1, 0, 0}, {0, -0.4, 0}, {1, -0.4 + 1e-9, 0}, TKantenschnitt::Keiner, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The output starts at a value that no case expects, so a function that reports a hit
        // without writing the point would fail. The point is compared only when there is an
        // intersection.
        RPunkt p{-1, -1, -1};
        EXPECT_EQ(Kantenschnittpunkt(f.a1, f.a2, f.b1, f.b2, p), f.art);
        if (f.art != TKantenschnitt::Keiner)
            ErwartePunkt(p, f.p);
    }
    // The two probes put the limit between 3.8e8 and 4e8 m, and the negative one shows that a
    // coordinate counts by its size, not its sign.
    EXPECT_FALSE(IstSchnittpunktErreichbar({-4e8, 0, 0}));
    EXPECT_TRUE(IstSchnittpunktErreichbar({3.8e8, 0, 0}));
}

TEST(Kantenschnitt, ATieMeasuresFromTheEnd)
{
    // Position 1 on a line of length 10 is 1 from the start and 9 from the end, so the answer is
    // true. The point (5,3) is equally far from both ends, the root of 34 each, and gives false:
    // only a strictly smaller distance to the start counts from there.
    EXPECT_TRUE(AbstandVomAnfang({1, 0}, {0, 0}, {10, 0}));
    EXPECT_FALSE(AbstandVomAnfang({9, 0}, {0, 0}, {10, 0}));
    EXPECT_FALSE(AbstandVomAnfang({5, 3}, {0, 0}, {10, 0}));
}

TEST_F(Konstruktion, TheEdgeIntersectionOnTheWindow)
{
    struct Fall {
        const char* name;
        RPunkt a1, a2, b1, b2;
        bool punkt;
        RPunkt p;
        bool knopfOben; // raised after a ground-plan result
        QString meldung;
    };
    const QString keiner = QStringLiteral("Die angewählten Kanten schneiden sich weder im Raum noch im Grund!");
    const Fall faelle[] = {
        {"in space", {3, 6, 1}, {7, 6, 1}, {5, 5, 1}, {5, 7, 1}, true, {5, 6, 1}, false, {}},
        {"in the ground plan only", {3, 6, 0}, {7, 6, 0}, {5, 5, 3}, {5, 7, 3}, true, {5, 6, 0}, true, {}},
        {"parallel", {3, 6, 0}, {7, 6, 0}, {3, 6.8, 0}, {7, 6.8, 0}, false, {}, false, keiner},
    };
    // The cases share one window, so each round first empties the tool stack, both project lists
    // and the recorded questions. Otherwise a leftover point or message would be counted in the
    // next case.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        while (form->FMouseFunctions.Count() > 0)
            form->PopMouseFunction();
        AktuellesProjekt->Hilfspunkte->Clear();
        AktuellesProjekt->Hilfslinien->Clear();
        questions.clear();
        THilfslinie* l1 = Linie(f.a1, f.a2);
        THilfslinie* l2 = Linie(f.b1, f.b2);
        form->SpeedButton52Click();
        form->SpeedButton49Click();
        ASSERT_TRUE(form->SpeedButton49->isDown());
        // The crossing cases meet at half of each edge, where a click could pick either one. At a
        // share of 0.2 the pixel belongs to one edge only: in the first case the clicks go to
        // (3.8,6,1) and (5,5.4,1).
        Klick(Auf(l1, 0.2));
        Klick(Auf(l2, 0.2));
        EXPECT_EQ(Hilfspunkte().size(), f.punkt ? 1u : 0u);
        if (f.punkt && !Hilfspunkte().empty())
            ErwartePunkt(Hilfspunkte()[0], f.p);
        // Button and stack are checked apart on purpose: after a ground-plan result the button is
        // up although the function is still on the stack, as the count of 2 below shows. The
        // button's state alone therefore does not tell whether the tool is active.
        EXPECT_EQ(form->SpeedButton49->isDown(), !f.knopfOben);
        EXPECT_EQ(questions, f.meldung.isEmpty() ? QStringList{} : QStringList{f.meldung});
        EXPECT_EQ(form->Werkzeug.Kante1, nullptr) << "both edges are forgotten";
        EXPECT_EQ(form->FMouseFunctions.Count(), 2) << "the function stays over one tool";
    }
}

TEST_F(Konstruktion, APointOnALineIsMeasuredFromTheNearerEnd)
{
    THilfslinie* l = Linie({4, 6, 0}, {6, 6, 0});
    form->SpeedButton52Click();
    form->SpeedButton58Click();
    // The typed number uses a decimal comma. The click at a share of 0.9 lies at x = 5.8, closer
    // to the end at 6 than to the start at 4, so the half metre is taken back from the end: 6 -
    // 0.5 = 5.5. The later click at 4.2 gives 4 + 0.5 = 4.5.
    eingaben = {QStringLiteral("0,5")};
    Klick(Auf(l, 0.9));
    ASSERT_EQ(Hilfspunkte().size(), 1u);
    ErwartePunkt(Hilfspunkte()[0], {5.5, 6, 0});
    EXPECT_EQ(abfragen, QStringList{QStringLiteral("Abstand vom Punkt: 0")});
    // Near the start: from the start.
    eingaben = {QStringLiteral("0,5")};
    Klick(Auf(l, 0.1));
    ASSERT_EQ(Hilfspunkte().size(), 2u);
    ErwartePunkt(Hilfspunkte()[1], {4.5, 6, 0});
}

TEST_F(Konstruktion, CoincidentPointsOrAZeroLengthLineDeliverNothing)
{
    const QString meldung = QStringLiteral("Die beteiligten Punkte können nicht gleich sein oder übereinander liegen!");
    // The same point twice: no distance between them to go along.
    THilfslinie* l = Linie({4, 6, 0}, {6, 6, 0});
    form->SpeedButton52Click();
    form->SpeedButton61Click();
    // Both clicks hit the line's start, so the direction between the two points has no length. The
    // check has to come before the distance prompt, which is why the test also looks at abfragen.
    Klick(Schirm(l->Anfang->GetPosition()));
    Klick(Schirm(l->Anfang->GetPosition()));
    EXPECT_EQ(questions, QStringList{meldung});
    EXPECT_TRUE(Hilfspunkte().empty());
    EXPECT_TRUE(abfragen.isEmpty()) << "no distance is asked for";
    // The circle tool with its second point straight above the first.
    questions.clear();
    form->SpeedButton83Click();
    // The points are handed straight to the top function, which fixes their heights exactly. They
    // are 4 m apart in space but have the same place in plan, and a circle construction in plan
    // needs two different centres, so the same message appears and no radius is asked for.
    form->SetMouseFunctionPunkt({1, 1, 0});
    form->SetMouseFunctionPunkt({1, 1, 4});
    EXPECT_EQ(questions, QStringList{meldung});
    EXPECT_TRUE(Hilfspunkte().empty());
    EXPECT_TRUE(abfragen.isEmpty());
}

TEST_F(Konstruktion, TheCircleIntersectionTakesItsUndoSnapshot)
{
    form->SpeedButton52Click();
    form->SpeedButton83Click();
    // Read after both tools are pushed, so the difference below covers the construction alone. The
    // two points it delivers raise the index by one, not two: a single undo step takes back the
    // whole construction.
    const qint32 vorher = form->GetUndoIndex();
    // Two radii of 5 around centres 6 apart: the intersections lie at half the distance, x = 3,
    // and at a height of sqrt(25 - 9) = 4 to either side, giving (3,4) and (3,-4).
    eingaben = {QStringLiteral("5"), QStringLiteral("5")};
    form->SetMouseFunctionPunkt({0, 0, 0});
    form->SetMouseFunctionPunkt({6, 0, 0});
    std::vector<RPunkt> punkte = Hilfspunkte();
    ASSERT_EQ(punkte.size(), 2u);
    // Sorted by falling Y so that the test does not depend on the order in which the tool delivers
    // the two intersections.
    std::sort(punkte.begin(), punkte.end(), [](const RPunkt& a, const RPunkt& b) { return a.Y > b.Y; });
    ErwartePunkt(punkte[0], {3, 4, 0});
    ErwartePunkt(punkte[1], {3, -4, 0});
    EXPECT_EQ(form->GetUndoIndex(), vorher + 1);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Zirkelschlag"));
}

// --- ruler and inner angle ---

TEST_F(Konstruktion, TheRulerMeasuresFromItsLastClick)
{
    THilfslinie* l = Linie({3, 5.5, 0}, {6, 5.5, 4});
    // A known text goes into the clipboard first; only then can the test tell that the first click
    // leaves the clipboard alone. The second click writes the distance in space, sqrt(3*3 + 4*4) =
    // 5, without a unit.
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    form->Werkzeug.Messpunkt = nullptr;
    form->SpeedButton45Click();
    Klick(Schirm(l->Anfang->GetPosition()));
    EXPECT_EQ(form->Werkzeug.Messpunkt, l->Anfang.get());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("vorher")) << "the first click only sets the point";
    Klick(Schirm(l->Ende->GetPosition()));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("5"));
    // The point just clicked becomes the start of the next measurement, so a series of clicks
    // measures piece by piece. Messpunkt is a plain pointer to the line's own end point, hence the
    // comparison by address.
    EXPECT_EQ(form->Werkzeug.Messpunkt, l->Ende.get());
    // Beside every point: the measurement starts again.
    Klick(QPoint(3, 3));
    EXPECT_EQ(form->Werkzeug.Messpunkt, nullptr);
    form->MouseProcLinealMove(0, 200, 200);
    EXPECT_TRUE(form->Image1->toolTip().startsWith(QStringLiteral("Suche Meßpunkt")));
}

// The ruler's distances read as lengths do: metres with three decimals.
TEST_F(Konstruktion, TheRulerShowsMetresWithThreeDecimals)
{
    // The format settings are shared by the whole program. The expected texts carry a decimal
    // comma, so the German format is set before any tooltip is built.
    DefaultFormatSettings() = TFormatSettings::German();
    struct Fall {
        RPunkt von, nach;
        const char* text;
    };
    // First case: 3 across and 4 up gives 5 in space and 3 in plan. Second: 4.6153 times the root
    // of 2 is 6.527 in plan, and one metre of height makes it 6.603. Third: both ends have the
    // same height, so space and plan agree at the root of 13, 3.606.
    for (const Fall& f : {Fall{{3, 5.5, 0}, {6, 5.5, 4}, "5,000 m (Raum)\r3,000 m (Grund)"},
                          Fall{{0, 0, 0}, {4.6153, 4.6153, 1}, "6,603 m (Raum)\r6,527 m (Grund)"},
                          Fall{{1, 1, 2}, {3, 4, 2}, "3,606 m (Raum)\r3,606 m (Grund)"}}) {
        SCOPED_TRACE(f.text);
        THilfslinie* l = Linie(f.von, f.nach);
        // The starting point is set directly in place of a first click, so the move handler has
        // something to measure from at once. The stack is emptied at the end of each round, which
        // lets the button push the ruler anew.
        form->Werkzeug.Messpunkt = l->Anfang.get();
        form->SpeedButton45Click();
        const QPoint ende = Schirm(l->Ende->GetPosition());
        form->MouseProcLinealMove(0, ende.x(), ende.y());
        EXPECT_EQ(form->Image1->toolTip().toStdString(), std::string(f.text));
        while (form->FMouseFunctions.GetTop())
            form->PopMouseFunction();
    }
}

TEST_F(Konstruktion, TheInnerAngleOfARectangleCorner)
{
    // A flat rectangle laid on the ground.
    auto* dach = new TDach();
    auto* f = new TFlaeche();
    for (const RPunkt& e : {RPunkt{12, 0, 0}, RPunkt{12, 3, 0}, RPunkt{16, 3, 0}, RPunkt{16, 0, 0}})
        f->Add(new TPunkt(e, false));
    // The face's position is worked out from its corners, so this comes after the last point is
    // added and before the face goes into the drawing.
    f->CalcLage(false);
    dach->Add(f);
    AktuellesProjekt->Add(dach);
    form->NeuZeichnenClick();
    form->Image1Paint();
    form->SpeedButton136Click();
    EXPECT_EQ(form->Werkzeug.Arbeitsflaeche, nullptr);
    // The tool starts with no face chosen, as the check above shows, so the face has to be set
    // after the button is pressed. The clicked corner (12,0) joins an edge along Y to one along X,
    // hence 90 degrees; the question shows it with two decimals, the clipboard gets the bare
    // number.
    form->Werkzeug.Arbeitsflaeche = f;
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    Answers({mrYes});
    Klick(Schirm(f->Punkt(0)->GetPosition()));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Innenwinkel = 90,00\r\n"))) << questions[0].toStdString();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("90"));
    EXPECT_EQ(form->Werkzeug.Arbeitsflaeche, f) << "the face stays for its next corner";
}

// --- dimensions and texts ---

TEST_F(Konstruktion, ADimensionLineInTheViewPlaneIsFiledWithoutTheQuestion)
{
    TProjektAnsicht* seite = Draufsichtseite();
    THilfslinie* l = Linie({3, 6, 0}, {7, 6, 0});
    form->spNeueMasslinieClick();
    // The first click picks the edge and starts a dimension line, the move drags it away from the
    // edge, and the second click files it on the page. The edge is level, so its length is 4 m
    // both in space and in projection and there is nothing to ask.
    Klick(Auf(l));
    ASSERT_TRUE(form->FNeueMasslinie);
    QTest::mouseMove(form->Image1, Auf(l) + QPoint(0, 40));
    Klick(Auf(l) + QPoint(0, 40));
    EXPECT_TRUE(questions.isEmpty());
    ASSERT_EQ(seite->Bemassungen->Count(), 1);
    auto* m = dynamic_cast<TMassLinie*>(seite->Bemassungen->Child(0));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->InProjektion, 1);
    EXPECT_EQ(m->Beschriftung().trimmed(), QStringLiteral("4,000m"));
    EXPECT_FALSE(form->FNeueMasslinie);
    EXPECT_TRUE(Oben(&TMassen::MouseProcMasslinieDown)) << "the tool stays for the next edge";
}

TEST_F(Konstruktion, ASlopedEdgeInTopViewAsksSpaceOrProjection)
{
    struct Fall {
        TModalResult antwort;
        QString beschriftung;
        QPoint ablage; // where the line is put, below the edge
    };
    // The edge runs 3 m in plan and rises 4 m, so it is 3 m long in projection and 5 m in space.
    // Answering No gives the projected length; Yes gives the true one, marked (3D) in the text.
    for (const Fall& fall : {Fall{mrNo, QStringLiteral("3,000m"), QPoint(0, 40)},
                             Fall{mrYes, QStringLiteral("5,000m (3D)"), QPoint(0, 60)}}) {
        SCOPED_TRACE(fall.beschriftung.toStdString());
        AktuellesProjekt->Hilfslinien->Clear();
        // Every round gets a page of its own, so its list of dimensions starts empty and the count
        // of 1 below holds for the second round too.
        TProjektAnsicht* seite = Draufsichtseite();
        THilfslinie* l = Linie({3, 6, 0}, {6, 6, 4});
        questions.clear();
        form->spNeueMasslinieClick();
        Klick(Auf(l));
        QTest::mouseMove(form->Image1, Auf(l) + fall.ablage);
        Answers({fall.antwort});
        Klick(Auf(l) + fall.ablage);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Möchtest Du die Kante im Raum bemaßen?\r")));
        ASSERT_EQ(seite->Bemassungen->Count(), 1);
        EXPECT_EQ(static_cast<TMassLinie*>(seite->Bemassungen->Child(0))->Beschriftung().trimmed(), fall.beschriftung);
        form->spNeueMasslinieClick();
    }
}

TEST_F(Konstruktion, ADimensionLineWithoutAViewPageIsDropped)
{
    THilfslinie* l = Linie({3, 6, 0}, {7, 6, 0});
    form->spNeueMasslinieClick();
    Klick(Auf(l));
    QTest::mouseMove(form->Image1, Auf(l) + QPoint(0, 40));
    Klick(Auf(l) + QPoint(0, 40));
    // The clicks are those of the test with a page, but no page is active here. The line under
    // construction is given up with the second click all the same, so the tool is ready for the
    // next edge.
    EXPECT_FALSE(form->FNeueMasslinie);
    EXPECT_TRUE(Oben(&TMassen::MouseProcMasslinieDown));
}

TEST_F(Konstruktion, TheDimensionUnderConstructionShowsOverTheDrawingUntilTheToolEnds)
{
    Draufsichtseite();
    THilfslinie* l = Linie({3, 6, 0}, {7, 6, 0});
    const QImage vorher = form->Image1->grab().toImage();
    form->spNeueMasslinieClick();
    Klick(Auf(l));
    // Pending repaints run before the counter is read. A late one would otherwise be counted
    // against the mouse move, and the comparison below could no longer tell an overlay from a
    // redrawn model.
    QApplication::processEvents();
    const int modell = form->Image1->ModellZeichnungen();
    QTest::mouseMove(form->Image1, Auf(l) + QPoint(0, 60));
    QApplication::processEvents();
    const QImage waehrend = form->Image1->grab().toImage();
    EXPECT_NE(waehrend, vorher);
    EXPECT_EQ(form->Image1->ModellZeichnungen(), modell) << "drawn over the cached picture";
    RechtsKlick(QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_FALSE(form->FNeueMasslinie);
    // The picture has to match the one from before the tool started pixel by pixel, so neither the
    // dimension line nor any other trace of the tool may remain.
    EXPECT_EQ(form->Image1->grab().toImage(), vorher);
}

TEST_F(Konstruktion, AChainKeepsOneOfTwoPointsWithTheSameFootAndNeedsTwoFeet)
{
    form->FMassKettePunkte = std::make_unique<TCADBase>();
    // With argument 0 a point's foot is its X value: 0, 4, 0 and 2. The second 0 is dropped and
    // the rest is put in order as 0, 2, 4, so the outer two become Punkt1 and Punkt2 and the 2
    // becomes the only child. The Y values play no part in the count.
    for (const RPunkt& p : {RPunkt{0, 0, 0}, RPunkt{4, 1, 0}, RPunkt{0, 2, 0}, RPunkt{2, 5, 0}})
        form->FMassKettePunkte->Add(new TPunkt(p, false));
    TMassLinie* kette = form->CreateMK(0);
    ASSERT_TRUE(kette);
    EXPECT_EQ(kette->Count(), 1) << "three distinct feet: one point between the ends";
    EXPECT_NEAR(kette->Punkt1->X, 0, 1e-9);
    EXPECT_NEAR(kette->Punkt2->X, 4, 1e-9);
    EXPECT_NEAR(static_cast<TPunkt*>(kette->Child(0))->X, 2, 1e-9);
    EXPECT_FALSE(form->FMassKettePunkte);
    // Two points above each other give one foot only.
    form->FMassKettePunkte = std::make_unique<TCADBase>();
    for (const RPunkt& p : {RPunkt{1, 0, 0}, RPunkt{1, 3, 0}})
        form->FMassKettePunkte->Add(new TPunkt(p, false));
    EXPECT_EQ(form->CreateMK(0), nullptr);
    // The collected points are used up even when no chain comes of them, so a new collection
    // starts empty. A further call then finds no collection at all and returns null.
    EXPECT_FALSE(form->FMassKettePunkte);
    EXPECT_EQ(form->CreateMK(0), nullptr) << "nothing collected";
    form->FMassKettePunkte = std::make_unique<TCADBase>();
    form->FMassKettePunkte->Add(new TPunkt(RPunkt{1, 0, 0}, false));
    form->FMassKettePunkte->Add(new TPunkt(RPunkt{2, 0, 0}, false));
    // The two points have different feet, 1 and 2, and would be enough for a chain with argument
    // 0. The exception is therefore due to the argument 3, not to a lack of points.
    EXPECT_THROW(form->CreateMK(3), Exception);
}

TEST_F(Konstruktion, AHorizontalChainOverClickedPoints)
{
    TProjektAnsicht* seite = Draufsichtseite();
    THilfslinie* l1 = Linie({3, 6, 0}, {7, 6, 0});
    THilfslinie* l2 = Linie({4, 5, 0}, {5, 7, 0});
    form->spNeueMassKetteWaagerechtClick(form->spNeueMassKetteWaagerecht);
    // The button puts two tools on the stack: the one collecting points lies on top of the one
    // placing the chain. The right click below removes the collector and so hands the mouse to the
    // placing tool.
    ASSERT_EQ(form->FMouseFunctions.Count(), 2);
    for (TPunkt* p : {l1->Anfang.get(), l2->Anfang.get(), l1->Ende.get()})
        Klick(Schirm(p->GetPosition()));
    ASSERT_EQ(form->FMassKettePunkte->Count(), 3);
    RechtsKlick(QPoint(5, 5));
    EXPECT_TRUE(Oben(&TMassen::MouseProcMassketteAblegenDown));
    // The chain is built from the collected points on the first move of the placing tool, not on
    // the right click. The feet are 3, 4 and 7: one point between the ends and a total length of
    // 4.
    QTest::mouseMove(form->Image1, QPoint(400, 500));
    ASSERT_TRUE(form->FNeueMassKette);
    Klick(QPoint(400, 500));
    ASSERT_EQ(seite->Bemassungen->Count(), 1);
    auto* kette = dynamic_cast<TMassKette*>(seite->Bemassungen->Child(0));
    ASSERT_TRUE(kette);
    EXPECT_EQ(kette->Count(), 1);
    EXPECT_NEAR(kette->Punkt1->Distance(kette->Punkt2.get()), std::hypot(4.0, 0.0), 1e-9);
    EXPECT_FALSE(form->FNeueMassKette);
    // The next move finds nothing to place and ends the tool.
    QTest::mouseMove(form->Image1, QPoint(420, 520));
    EXPECT_EQ(form->FMouseFunctions.Count(), 0);
}

TEST_F(Konstruktion, ANewTextIsCentredInTheDrawing)
{
    TProjektAnsicht* seite = Draufsichtseite();
    form->sbNeuenTextClick();
    ASSERT_EQ(seite->Texte->Count(), 1);
    auto* text = dynamic_cast<TCADText*>(seite->Texte->Child(0));
    ASSERT_TRUE(text);
    Canvas* messen = TextMessCanvasHook();
    const QPoint p = text->ToScreen(form->ZeichenRechteck());
    // The text's position is its upper left corner, so half its width and height are taken from
    // the drawing's centre at (400,300). One pixel of tolerance covers rounding.
    EXPECT_NEAR(p.x(), 400 - text->GetTextWidth(*messen) / 2, 1);
    EXPECT_NEAR(p.y(), 300 - text->GetTextHeight(*messen) / 2, 1);
    // The move tool finds it where it is drawn.
    EXPECT_EQ(form->BemassungUnterMaus(p.x(), p.y()), text);
}

// --- section view ---

TEST_F(Konstruktion, WithWHeldTheSecondSectionPointKeepsTheFirstOnesRow)
{
    // The handler takes its direction from the sender's Tag property, so a bare QObject carrying
    // that property can stand in for the button or menu entry.
    QObject senkrecht;
    senkrecht.setProperty("Tag", 1);
    form->Neueschnittansicht(&senkrecht);
    const QPoint erster(100, 80), zweiter(600, 140);
    Klick(erster);
    // The held key is simulated on the drawing area and has to be let go by hand after the click.
    // The second click at (600,140) then keeps its own x and takes the row of the first, giving
    // (600,80).
    form->Image1->SetTasteGehalten(Qt::Key_W, true);
    Klick(zweiter);
    form->Image1->SetTasteGehalten(Qt::Key_W, false);
    ASSERT_TRUE(form->FSchnittEnde);
    const QPoint ende = form->FSchnittEnde->ToScreen(form->ZeichenRechteck());
    EXPECT_NEAR(ende.y(), erster.y(), 1);
    EXPECT_NEAR(ende.x(), zweiter.x(), 1);
    ASSERT_TRUE(form->FSchnittVorschau) << "the section line shows as an overlay";

    // A model point hit is taken as it is.
    RechtsKlick(QPoint(5, 5));
    form->Neueschnittansicht(&senkrecht);
    Klick(erster);
    // The line is created only after the first section point is set, and its end is converted to a
    // pixel after the redraw. Although W is still held, the end point (6,6,0) is taken over
    // exactly and not shifted into the first point's row.
    THilfslinie* l = Linie({3, 6, 0}, {6, 6, 0});
    form->Image1->SetTasteGehalten(Qt::Key_W, true);
    Klick(Schirm(l->Ende->GetPosition()));
    form->Image1->SetTasteGehalten(Qt::Key_W, false);
    ASSERT_TRUE(form->FSchnittEnde);
    ErwartePunkt(form->FSchnittEnde->GetPosition(), {6, 6, 0});
}

// --- detail face frame and help points in the detail view ---

TEST_F(Konstruktion, TheDetailFrameIsTheExactInverseOfTheFlatCopy)
{
    for (TFlaeche* f : dachtest::Dachflaechen(*haus)) {
        SCOPED_TRACE(f->Gamma);
        // FlachlegenKopie turns the object it is called on, so it works on a clone and f stays as
        // it is. The frame is built from the untouched face; both ways of flattening must then
        // agree on the shift and on every corner, there and back.
        std::unique_ptr<TFlaeche> flach(static_cast<TFlaeche*>(f->Clone()));
        RPunkt versatz;
        flach->FlachlegenKopie(versatz);
        const DetailFaceFrame rahmen(*f);
        ErwartePunkt(rahmen.Versatz(), versatz);
        for (int i = 0; i < f->Count(); ++i) {
            ErwartePunkt(rahmen.ZuFlach(f->Punkt(i)->GetPosition()), flach->Punkt(i)->GetPosition());
            ErwartePunkt(rahmen.ZuModell(flach->Punkt(i)->GetPosition()), f->Punkt(i)->GetPosition());
        }
        // A point inside the flat face lands on the face's plane.
        const RPunkt innen = CalcMitte(flach->Punkt(0)->GetPosition(), flach->Punkt(2)->GetPosition());
        EXPECT_TRUE(f->PunktInEbene(rahmen.ZuModell(innen)));
    }
}

TEST_F(Konstruktion, AHelpPointSetInTheDetailViewLiesOnTheFace)
{
    TFlaeche* f = dachtest::Dachflaechen(*haus).at(1);
    SetDetailObjekt(f);
    DetailansichtAktiv = true;
    std::unique_ptr<TFlaeche> flach(static_cast<TFlaeche*>(f->Clone()));
    RPunkt versatz;
    flach->FlachlegenKopie(versatz);
    ASSERT_FALSE(IsSamePunkt(versatz, {0, 0, 0})) << "a face whose frame has a shift";
    // The detail view works in the coordinates of the flat copy, so the point is given as the flat
    // corner 2. What is stored on the face must be the model's corner 2; a missing conversion or a
    // forgotten shift would show as a different place.
    form->FKonstruktionspunkt = flach->Punkt(2)->GetPosition();
    const int vorher = f->Hilfsobjekte ? f->Hilfsobjekte->Count() : 0;
    form->HilfspunktSetzenPunkt(nullptr);
    const std::vector<TFlaeche*> danach = dachtest::Dachflaechen(*haus);
    // Setting the point rebuilds the drawing. The face is looked for by address among the roof's
    // present faces before f is used again, since a pointer to a replaced face must not be
    // followed.
    ASSERT_NE(std::find(danach.begin(), danach.end(), f), danach.end()) << "the face outlives the rebuild";
    ASSERT_EQ(GetDetailObjekt(), f);
    ASSERT_EQ(f->Hilfsobjekte->Count(), vorher + 1);
    auto* h = dynamic_cast<THilfsPunkt*>(f->Hilfsobjekte->Child(vorher));
    ASSERT_TRUE(h);
    ErwartePunkt(h->GetPosition(), f->Punkt(2)->GetPosition());
    DetailansichtAktiv = false;
    SetDetailObjekt(nullptr);
}

// With a laying grid the detail view draws the face and lays tiles on an
// area moved in by the edges' allowances; an edge clicked where it is drawn
// is measured as the face's own.
TEST_F(Konstruktion, AnEdgeDimensionedInTheDetailViewIsTheFacesEvenUnderALayingGrid)
{
    TFlaeche* f = dachtest::Dachflaechen(*haus).at(0);
    const double parameter[VerlegeParameterAnzahl] = {0.04, 0.35, 1, 1, 0.1, 0.15, 0.3, 0.3, 0.25, 0.25, 0.35, 20};
    std::copy(std::begin(parameter), std::end(parameter), f->VerlegeParameter.begin());
    // Dropping the grid makes the view build a new one from the parameters just copied in. The
    // check after the paint makes sure that the test really runs with a grid.
    f->Verlegeraster.reset();
    SetDetailObjekt(f);
    // The click handler is called directly, which does not toggle the button, so the checked state
    // is set by hand first. The same pair with false leaves the detail view.
    form->SpeedButton87->setChecked(true);
    form->SpeedButton87Click();
    ASSERT_TRUE(DetailansichtAktiv);
    form->Image1Paint();
    ASSERT_TRUE(f->Verlegeraster) << "the face has its grid";
    const DetailFaceFrame rahmen(*f);
    for (int i = 0; i < f->Count(); ++i) {
        SCOPED_TRACE(i);
        // The remainder closes the outline: on a face with four corners, edge 3 runs from corner 3
        // back to corner 0.
        const RPunkt a = f->Punkt(i)->GetPosition(), b = f->Punkt((i + 1) % f->Count())->GetPosition();
        form->spNeueMasslinieClick();
        // In the detail view the way to the pixel has two steps: from the model into the face's
        // flat frame, then through DetailRechteck in place of the normal drawing rectangle.
        const QPoint mitte = TPunkt(rahmen.ZuFlach(CalcMitte(a, b)), true).ToScreen(DetailRechteck);
        QTest::mouseMove(form->Image1, mitte);
        Klick(mitte);
        ASSERT_TRUE(form->FNeueMasslinie);
        const TMassLinie& m = *form->FNeueMasslinie;
        EXPECT_NEAR(m.Punkt1->Distance(m.Punkt2.get()), CalcAbstand(a, b), 1e-6);
        ErwartePunkt(m.Punkt1->GetPosition(), rahmen.ZuFlach(a));
        ErwartePunkt(m.Punkt2->GetPosition(), rahmen.ZuFlach(b));
        // Gives up the dimension line before the next edge, so the check in the next round sees a
        // line of its own and not the one left over.
        RechtsKlick(QPoint(5, 5));
    }
    DetailansichtAktiv = false;
    SetDetailObjekt(nullptr);
}

// The tiles cover the face up to its corners: a tool asking for a point
// (the exact placement's reference, the ruler) gets the corner, not a tile.
TEST_F(Konstruktion, ACornerIsPickedOverTheTilesOfALayingGrid)
{
    TFlaeche* f = dachtest::Dachflaechen(*haus).at(0);
    const double parameter[VerlegeParameterAnzahl] = {0.04, 0.35, 1, 1, 0.1, 0.15, 0.3, 0.3, 0.25, 0.25, 0.35, 20};
    std::copy(std::begin(parameter), std::end(parameter), f->VerlegeParameter.begin());
    f->Verlegeraster.reset();
    SetDetailObjekt(f);
    form->SpeedButton87->setChecked(true);
    form->SpeedButton87Click();
    form->Image1Paint();
    ASSERT_TRUE(f->Verlegeraster && f->FlachKopie);
    TFlaeche& flach = *f->FlachKopie;
    for (int i = 0; i < flach.Count(); ++i) {
        SCOPED_TRACE(i);
        // The probe lies 2 pixels from the corner towards the rectangle's centre on both axes.
        // With a centre at (400,300), a corner at (100,80) gives (102,82) and one at (700,500)
        // gives (698,498).
        const QPoint ecke = TPunkt(flach.Punkt(i)->GetPosition(), true).ToScreen(DetailRechteck);
        // A pixel inside the face, where a tile lies too.
        const QPoint innen = ecke + QPoint(ecke.x() < DetailRechteck.center().x() ? 2 : -2,
                                           ecke.y() < DetailRechteck.center().y() ? 2 : -2);
        auto* p = dynamic_cast<TPunkt*>(f->FindAt(1, form->ZeichenRechteck(), innen.x(), innen.y(), TPickExtra{}));
        ASSERT_TRUE(p);
        ErwartePunkt(p->GetPosition(), flach.Punkt(i)->GetPosition());
    }
    DetailansichtAktiv = false;
    SetDetailObjekt(nullptr);
}

// --- the guard ---

TEST_F(Konstruktion, AClickThrowingAfterItsSnapshotLeavesTheProjectAsBefore)
{
    const int hilfspunkte = AktuellesProjekt->Hilfspunkte->Count();
    // A throwaway tool runs its press handler inside WerkzeugSchutz and fails on purpose: it takes
    // the snapshot, changes the project and then throws. The exception must end in the guard,
    // which goes back to the snapshot, writes one error to the log and tells the user in the
    // status line.
    form->PushMouseFunction(form->SpeedButton52,
                            [this](int, int, int, int) {
                                form->WerkzeugSchutz("MouseProcTestDown", [this] {
                                    form->SaveForUndo(QStringLiteral("Test"));
                                    AktuellesProjekt->Hilfspunkte->Add(new THilfsPunkt());
                                    throw Exception(QStringLiteral("kaputt"));
                                });
                            },
                            {}, {}, {}, {}, 30, {}, false);
    Klick(QPoint(50, 50));
    // The list is reached through AktuellesProjekt again and not through a pointer kept from
    // before, since going back to a snapshot may replace the project's objects.
    EXPECT_EQ(AktuellesProjekt->Hilfspunkte->Count(), hilfspunkte);
    EXPECT_EQ(LogText().count(QStringLiteral("FEHLER")), 1);
    EXPECT_TRUE(LogText().contains(QStringLiteral("MouseProcTestDown: Exception: kaputt")));
    EXPECT_TRUE(form->StatusPanel0->text().contains(QStringLiteral("zurückgenommen")));
}

TEST_F(Konstruktion, AClickThrowingBeforeAnySnapshotKeepsWhatItDid)
{
    const int hilfspunkte = AktuellesProjekt->Hilfspunkte->Count();
    // Without a snapshot there is no state to go back to, so the added point stays. The guard
    // still catches the exception and logs it once.
    form->WerkzeugSchutz("MouseProcTestDown", [] {
        AktuellesProjekt->Hilfspunkte->Add(new THilfsPunkt());
        throw Exception(QStringLiteral("kaputt"));
    });
    EXPECT_EQ(AktuellesProjekt->Hilfspunkte->Count(), hilfspunkte + 1);
    EXPECT_EQ(LogText().count(QStringLiteral("FEHLER")), 1);
}

TEST_F(Konstruktion, TheMiddleOfTwoCornersInTheDetailViewAndTheMouseGoesOn)
{
    TFlaeche* f = dachtest::Dachflaechen(*haus).at(0);
    SetDetailObjekt(f);
    form->SpeedButton87->setChecked(true);
    form->SpeedButton87Click();
    ASSERT_TRUE(DetailansichtAktiv);
    form->sb2DPunktMitteClick();
    ASSERT_TRUE(f->FlachKopie);
    const QPoint a = TPunkt(f->FlachKopie->Punkt(0)->GetPosition(), true).ToScreen(DetailRechteck);
    const QPoint b = TPunkt(f->FlachKopie->Punkt(2)->GetPosition(), true).ToScreen(DetailRechteck);
    QTest::mouseMove(form->Image1, a);
    Klick(a);
    QTest::mouseMove(form->Image1, b);
    Klick(b);
    // The mouse goes on over the corners.
    form->HandleMouseMove(0, (a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    form->HandleMouseMove(0, a.x(), a.y());
    ASSERT_TRUE(f->Hilfsobjekte);
    EXPECT_EQ(f->Hilfsobjekte->Count(), 1);
    // The tool's prompt shows in the detail view too, its long text below.
    EXPECT_EQ(form->Image1->toolTip(), QStringLiteral("Ersten Punkt wählen"));
    EXPECT_EQ(form->StatusPanel0->text(), QStringLiteral("Ersten Punkt wählen"));
}

// --- the coordinate dialogs ---

namespace {

// Fills the dialog's fields in turn and closes it with OK; with no values left, Cancel.
struct Dialogfolge {
    Dialogfolge(std::initializer_list<std::vector<QString>> werte) : runden(werte)
    {
        HilfspunktFormExecHook = [this](THilfspunktForm1& form) {
            // Title and base are recorded before the decision between OK and Cancel, so a
            // cancelled dialog counts too: two sets of values with a loop until Cancel give three
            // titles.
            titel << form.windowTitle();
            basis << (form.OrgX ? form.OrgX->text() : QString());
            if (runden.empty())
                return int(QDialog::Rejected);
            // Copied out before the entry is erased; a reference would point into the removed
            // element.
            const std::vector<QString> r = runden.front();
            runden.erase(runden.begin());
            // The dialog comes in two layouts with differently named fields, and the flat one may
            // lack the third. Missing fields are skipped. A set of values may have at most three
            // entries, since the array has three places.
            QLineEdit* felder[] = {form.Edit1 ? form.Edit1 : form.edX, form.Edit2 ? form.Edit2 : form.edY, form.Edit3};
            for (size_t i = 0; i < r.size(); ++i)
                if (felder[i])
                    felder[i]->setText(r[i]);
            return int(QDialog::Accepted);
        };
    }
    Dialogfolge(const Dialogfolge&) = delete;
    ~Dialogfolge() { HilfspunktFormExecHook = nullptr; }
    std::vector<std::vector<QString>> runden;
    QStringList titel, basis;
};

} // namespace

TEST_F(Konstruktion, FixedCoordinatesHandEachOKToTheToolUntilCancel)
{
    form->SpeedButton52Click();
    Dialogfolge dialog{{"1,5", "2", "0,25"}, {"-3", "4", "x"}};
    form->SpeedButton46->click();
    ASSERT_EQ(Hilfspunkte().size(), 2u);
    ErwartePunkt(Hilfspunkte()[0], {1.5, 2, 0.25});
    // A text that is no number reads as 0.
    ErwartePunkt(Hilfspunkte()[1], {-3, 4, 0});
    EXPECT_EQ(dialog.titel, QStringList(3, QStringLiteral("Hilfspunkt mit festen Koordinaten anlegen")));
    EXPECT_FALSE(form->SpeedButton46->isDown()) << "raised after Cancel";
    EXPECT_EQ(form->FMouseFunctions.Count(), 1) << "it pushes no tool of its own";
}

TEST_F(Konstruktion, APointRelativeToAPointShowsItsBaseAndAddsTheOffsets)
{
    struct Fall {
        const char* name;
        int werkzeugeDarunter; // tools below the function
        int danach;            // tools left after the point
    };
    // The function adds one entry to the tools below. Over one tool there are 2 entries and it
    // stays; over two there are 3 and it leaves after its point, so both cases end with 2.
    const Fall faelle[] = {{"over the help-point tool it stays", 1, 2}, {"over two tools it ends", 2, 2}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        while (form->FMouseFunctions.Count() > 0)
            form->PopMouseFunction();
        AktuellesProjekt->Hilfspunkte->Clear();
        AktuellesProjekt->Hilfspunkte->Add(new THilfsPunkt(3, 2, 1));
        form->Redraw(form.get(), false);
        form->Image1Paint();
        form->SpeedButton52Click();
        if (f.werkzeugeDarunter == 2)
            form->SpeedButton47Click();
        form->SpeedButton62Click();
        // The clicked point (3,2,1) plus the offsets (1,-0.5,2) gives (4,1.5,3). A single title is
        // expected: this dialog opens once per clicked point, unlike the one for fixed
        // coordinates, which comes again until Cancel.
        Dialogfolge dialog{{"1", "-0,5", "2"}};
        Klick(Schirm({3, 2, 1}));
        EXPECT_EQ(dialog.titel, QStringList{QStringLiteral("Punkt relativ zu Punkt")});
        EXPECT_EQ(dialog.basis, QStringList{QStringLiteral("3,000 + ")});
        EXPECT_EQ(form->FMouseFunctions.Count(), f.danach);
        if (f.werkzeugeDarunter == 1) {
            ASSERT_EQ(Hilfspunkte().size(), 2u);
            ErwartePunkt(Hilfspunkte()[1], {4, 1.5, 3});
        } else {
            EXPECT_EQ(Hilfspunkte().size(), 1u) << "the middle of two points waits for its second";
            ASSERT_TRUE(form->FHilfsPunkt1);
            ErwartePunkt(*form->FHilfsPunkt1, {4, 1.5, 3});
        }
    }
}

TEST_F(Konstruktion, TheDetailViewsCoordinateDialogsSetPointsOnTheFace)
{
    TFlaeche* f = dachtest::Dachflaechen(*haus).at(1);
    SetDetailObjekt(f);
    form->SpeedButton87->setChecked(true);
    form->SpeedButton87Click();
    ASSERT_TRUE(DetailansichtAktiv);
    {
        // The inner block ends the prepared dialog before the next one is set up. Were both alive
        // together, the later end of the first would remove the hook of the second.
        Dialogfolge dialog{{"1", "0,5"}};
        form->sb2DPunktAbsolut->click();
        EXPECT_EQ(dialog.titel.size(), 2);
    }
    EXPECT_EQ(form->FMouseFunctions.Count(), 0) << "the help-point tool goes with the dialog";
    EXPECT_FALSE(form->sb2DPunktAbsolut->isDown());
    ASSERT_TRUE(f->Hilfsobjekte);
    ASSERT_EQ(f->Hilfsobjekte->Count(), 1);
    const DetailFaceFrame rahmen(*f);
    // The typed values are coordinates in the flat frame, so the expected place in space comes
    // from the frame's way back to the model. The same holds for the relative point: (1,0.5) plus
    // (2,1) is (3,1.5) in the flat frame.
    ErwartePunkt(static_cast<TPunkt*>(f->Hilfsobjekte->Child(0))->GetPosition(), rahmen.ZuModell({1, 0.5, 0}));

    // Relative to a flat point: the offsets in the face's frame.
    form->sb2DPunktRelativ->click();
    ASSERT_EQ(form->FMouseFunctions.Count(), 2);
    {
        Dialogfolge dialog{{"2", "1"}};
        form->SetMouseFunctionPunkt({1, 0.5, 0});
        EXPECT_EQ(dialog.basis, QStringList{QStringLiteral("1,000 + ")});
    }
    ASSERT_EQ(f->Hilfsobjekte->Count(), 2);
    ErwartePunkt(static_cast<TPunkt*>(f->Hilfsobjekte->Child(1))->GetPosition(), rahmen.ZuModell({3, 1.5, 0}));
    EXPECT_TRUE(DetailansichtAktiv);

    // The point between two points of the 2D bar works in space: the detail view goes.
    form->SpeedButton141->click();
    EXPECT_FALSE(DetailansichtAktiv);
    EXPECT_TRUE(form->gb2DPunktfunktionen->isHidden()) << "left as its button leaves it";
    EXPECT_FALSE(form->SpeedButton87->isChecked());
    EXPECT_TRUE(Oben(&TMassen::MouseProcPunktZwischenPunktenDown));
    SetDetailObjekt(nullptr);
}

TEST_F(Konstruktion, APolylineOnTheDetailFaceGivesThePieceAtTheMouse)
{
    TFlaeche* f = dachtest::Dachflaechen(*haus).at(1);
    // Drawn on the face: three corners inside it.
    const RPunkt m = CalcMitte(f->Punkt(0)->GetPosition(), f->Punkt(2)->GetPosition());
    auto* linie = new TCADBase();
    for (const RPunkt& d : {RPunkt{-1, 0, 0}, RPunkt{0, 0, 0}, RPunkt{0.5, 0.5, 0}}) {
        RPunkt q;
        // Only X and Y of each corner are chosen; the projection writes into q the point on the
        // face's plane, so the polyline lies on the sloping face and not beside it.
        ASSERT_TRUE(f->ProjiziereAufEbene(q, {m.X + d.X, m.Y + d.Y, m.Z}));
        linie->Add(new TPunkt(q, false));
    }
    // Added before the detail view is switched on, because the flat copy made for that view has to
    // contain the polyline.
    f->Polylinien->Add(linie);
    SetDetailObjekt(f);
    form->SpeedButton87->setChecked(true);
    form->SpeedButton87Click();
    ASSERT_TRUE(DetailansichtAktiv && f->FlachKopie);
    ASSERT_EQ(f->FlachKopie->Polylinien->Count(), 1);
    TCADBase* flach = f->FlachKopie->Polylinien->Child(0);
    ASSERT_EQ(flach->Count(), 3);
    RPunkt e[3];
    QPoint s[3];
    for (int i = 0; i < 3; ++i) {
        e[i] = static_cast<TPunkt*>(flach->Child(i))->GetPosition();
        s[i] = TPunkt(e[i], true).ToScreen(DetailRechteck);
    }
    struct Fall {
        const char* name;
        TCADBase* treffer;
        QPoint maus;
        int von;
    };
    // The last column is the index of the corner where the expected piece begins. Three corners
    // make two pieces, 0 to 1 and 1 to 2, so the last corner has none of its own and gives piece
    // 1. When the whole line is hit, the mouse decides: (3*s0 + s1) / 4 is a quarter of the way
    // along the first piece.
    const Fall faelle[] = {
        {"its first corner", flach->Child(0), s[0], 0},
        {"its last corner ends the piece before", flach->Child(2), s[2], 1},
        {"the line between corners two and three", flach, (s[1] + s[2]) / 2, 1},
        {"the line between corners one and two", flach, (s[0] * 3 + s[1]) / 4, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        RPunkt a, b;
        ASSERT_TRUE(form->Linienenden(fall.treffer, a, b, true, fall.maus));
        ErwartePunkt(a, e[fall.von]);
        ErwartePunkt(b, e[fall.von + 1]);
    }
    form->SpeedButton87->setChecked(false);
    form->SpeedButton87Click();
    SetDetailObjekt(nullptr);
}
