// The metal module's window offscreen on the sample gable house: view
// gestures and tools, picking, the detail view, the layout editor and the
// seam-layout commands.
#include "CadTestSupport.h"
#include "ScharenTestSupport.h"
#include "SampleTestSupport.h"

#include "app/Zeichenflaeche.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "datapool/vubProzessoren.h"
#include "modules/Scharendef.h"
#include "modules/dllmgr.h"
#include "modules/metalldach_main.h"
#include "modules/ui/MetalldachFenster.h"
#include "modules/ui/ProjektViewerU.h"
#include "modules/ui/SchareneinteilungEditorU.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QCheckBox>
#include <QPolygon>
#include <QImage>
#include <functional>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {

// Drives the metal module's window through its public mouse and button handlers on a freshly built
// sample project. Much of what the tests read is global state (the three view angles, ZoomFaktor,
// DetailansichtAktiv, the detail object, AktuellesProjekt), so SetUp puts it to known values and
// TearDown clears it in an order that leaves no global pointing into a destroyed project. The
// helpers turn model points into screen points, and the tests click there.
class MetalldachFensterTest : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        // Made before the window and released after it, so the configuration outlasts the viewer
        // and the commands.
        m_konfiguration = std::make_unique<ScharenKonfiguration>(tmp.file(QStringLiteral("konfiguration")));
        ModulId = ModulIdVon("Metalleindeckung");
        ResetViewState();
        projekt = std::make_unique<TProjekt>();
        QString meldung;
        // baue is virtual, so a derived fixture puts its own house here before the window exists.
        // If this assertion fails, SetUp returns early and TearDown still runs with viewer and
        // befehle null, which their reset() accepts.
        ASSERT_TRUE(baue(meldung)) << meldung.toStdString();
        AktuellesProjekt = projekt.get();
        // Start angles that differ from those of the detail view. Several tests expect exactly
        // -60, 0 and 30 again after leaving it.
        SichtAlpha = -60;
        SichtBeta = 0;
        SichtGamma = 30;
        viewer = std::make_unique<TProjektViewer>();
        viewer->resize(1000, 760);
        viewer->show();
        befehle = RichteMetalldachFensterEin(*viewer);
        // Handles the pending show and layout events before the redraw, because the tests compute
        // their click positions from the drawing rectangle.
        QCoreApplication::processEvents();
        viewer->Redraw(true);
    }
    void TearDown() override
    {
        // The commands were set up on the viewer and go first. The detail object and
        // AktuellesProjekt are raw pointers into the project, so both are cleared before the
        // project is destroyed.
        befehle.reset();
        viewer.reset();
        SetDetailObjekt(nullptr);
        AktuellesProjekt = nullptr;
        projekt.reset();
        ResetViewState();
        m_konfiguration.reset();
        CadFixture::TearDown();
    }
    virtual bool baue(QString& meldung) { return pooltest::BaueBeispielhaus(*projekt, meldung); }
    // A roof face that a click in its middle hits.
    TFlaeche* dachflaeche() const
    {
        // Looks at the grandchildren of the project and returns the first roof face that the hit
        // test itself reports at the face's middle, so a face hidden behind another one is passed
        // over. The answer depends on the current view angles. It is null if no face qualifies,
        // which is why callers assert on it.
        for (int i = 0; i < projekt->Count(); ++i)
            if (TCADBase* haus = projekt->Child(i))
                for (int j = 0; j < haus->Count(); ++j)
                    if (auto* f = dynamic_cast<TFlaeche*>(haus->Child(j)); f && f->Typ == ftDach) {
                        const QPoint p = inneres(*f);
                        if (projekt->FindAt(8, viewer->Zeichenrechteck(), p.x(), p.y(), nullptr) == f)
                            return f;
                    }
        return nullptr;
    }
    QPoint bild(TPunkt& p) const { return p.ToScreen(viewer->Zeichenrechteck()); }
    // A screen point inside the face, near its middle.
    QPoint inneres(TFlaeche& f) const
    {
        // Averages the projected corners: (0,0), (100,0), (100,60) and (0,60) give (50,30). The
        // mean lies inside a convex face; the face must have at least one point, since n is the
        // divisor.
        QPointF s;
        int n = 0;
        for (int i = 0; i < f.Count(); ++i)
            if (auto* p = dynamic_cast<TPunkt*>(f.Child(i))) {
                s += QPointF(bild(*p));
                ++n;
            }
        return (s / n).toPoint();
    }
    // Calls the handlers directly, without Qt mouse events, so the coordinates are those of the
    // drawing. The move comes first because the tools take what lies under the pointer from it
    // before the button goes down.
    void klick(QPoint p, int taste = mbLeft, int shift = 0)
    {
        viewer->Image1MouseMove(shift, p.x(), p.y());
        viewer->Image1MouseDown(taste, shift, p.x(), p.y());
        viewer->Image1MouseUp(taste, shift, p.x(), p.y());
    }
    std::vector<TScharenFeld*> felder(TFlaeche& f) const
    {
        // The fields hang in the module's data object of the face, not among the face's own
        // children. The returned pointers are borrowed, and the list is a snapshot that has to be
        // fetched again after a field is added or deleted.
        std::vector<TScharenFeld*> e;
        TCADBase& d = GetModulDatenObjekt(f);
        for (int i = 0; i < d.Count(); ++i)
            if (auto* s = dynamic_cast<TScharenFeld*>(d.Child(i)))
                e.push_back(s);
        return e;
    }
    // Face, range start and end on the eaves' corners, the eaves as edge.
    void definiere(TFlaeche& f, bool ok)
    {
        // Stands in for the editor dialog: true stores the field, false discards it. ok is
        // captured by value because the function stays installed after this helper has returned.
        befehle->Editieren = [ok](TScharenFeld&) { return ok; };
        // The tool stays on after a field; a second click on its button would end it.
        if (viewer->ToolCount() == 0)
            befehle->SchareneinteilungClick();
        auto* a = dynamic_cast<TPunkt*>(f.Child(0));
        auto* b = dynamic_cast<TPunkt*>(f.Child(1));
        klick(inneres(f));
        // A failing ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_EQ(befehle->Flaeche, &f);
        klick(bild(*a));
        klick(bild(*b));
        // Three clicks (face, range start, range end) have brought the tool to state 4, where it
        // waits for the edge. After the fourth click it is back at state 1.
        ASSERT_EQ(befehle->Zustand(), 4);
        // The midpoint of the two projected corners lies on the projected eaves, well away from
        // the corners.
        const QPoint mitte = (bild(*a) + bild(*b)) / 2;
        klick(mitte);
    }

    std::unique_ptr<TProjekt> projekt;
    std::unique_ptr<TProjektViewer> viewer;
    std::unique_ptr<TDummyClass> befehle;

private:
    // Declared last, so implicit destruction would drop it before the window. The explicit resets
    // in TearDown keep the intended order.
    std::unique_ptr<ScharenKonfiguration> m_konfiguration;
};

TEST_F(MetalldachFensterTest, TheWindowClosesOnItsAcceptButtonAndLeavesTheDetailView)
{
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Metalldach Schareneinteilung"));
    TFlaeche* f = dachflaeche();
    ASSERT_TRUE(f);
    klick(inneres(*f));
    // A real click toggles a checkable button before its handler runs. The handler is called
    // directly here, so the checked state has to be set by hand first.
    viewer->SpeedButton87->setChecked(true);
    viewer->SpeedButton87Click();
    ASSERT_TRUE(DetailansichtAktiv);
    viewer->hide();
    // The click must be queued before Execute, which does not return until the window is closed.
    // With the viewer as context object the timer is dropped if the viewer goes first.
    QTimer::singleShot(50, viewer.get(), [this] { viewer->SpeedButton1->click(); });
    viewer->Execute();
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_FALSE(DetailansichtAktiv);
    EXPECT_EQ(SichtAlpha, -60) << "the plan's angles are back";
    // isHidden asks whether the button itself was hidden. isVisible would be false here in any
    // case, as the window around it is closed.
    EXPECT_FALSE(viewer->btnCreateAufmass->isHidden()) << "the seam take-off";
}

TEST_F(MetalldachFensterTest, RotatingKeepsAlphaInItsRangeAndGammaFree)
{
    // The drag goes 50 pixels to the right and 300 down. Gamma follows by one degree per pixel, 30
    // + 50 = 80, while alpha starts at -60 and stops at its upper limit 0.
    viewer->Image1MouseDown(mbLeft, ssCtrl | ssLeft, 100, 100);
    viewer->Image1MouseMove(ssCtrl | ssLeft, 150, 400);
    EXPECT_EQ(SichtAlpha, 0);
    EXPECT_EQ(SichtGamma, 80);
    // Far enough upwards to overshoot the other limit, so alpha stops at -180. The horizontal
    // position is unchanged.
    viewer->Image1MouseMove(ssCtrl | ssLeft, 150, -400);
    EXPECT_EQ(SichtAlpha, -180);
    viewer->Image1MouseUp(mbLeft, ssCtrl, 150, -400);
    EXPECT_FALSE(viewer->SpeedButton21->isChecked());
}

TEST_F(MetalldachFensterTest, AShiftRectangleZoomsInAnEmptyOneIsWidenedAndTheResetHidesTheBars)
{
    viewer->Image1MouseDown(mbLeft, ssShift | ssLeft, 200, 200);
    viewer->Image1MouseMove(ssShift | ssLeft, 400, 300);
    viewer->Image1MouseUp(mbLeft, ssShift, 400, 300);
    EXPECT_GT(ZoomFaktor, 1.0);
    EXPECT_TRUE(viewer->HorzScroll->isVisibleTo(viewer.get()));
    const double vorher = ZoomFaktor;
    // Press and release at the same point give a rectangle without width or height. Zooming by its
    // size would divide by zero, hence the check for a finite factor as well as for a larger one.
    viewer->Image1MouseDown(mbLeft, ssShift | ssLeft, 300, 300);
    viewer->Image1MouseUp(mbLeft, ssShift, 300, 300);
    EXPECT_TRUE(std::isfinite(ZoomFaktor));
    EXPECT_GT(ZoomFaktor, vorher) << "a click zooms in around 5 pixels";
    // Puts the pan tool on the stack, so that the reset on the next line has a tool to end.
    viewer->SpeedButton27Click();
    viewer->SpeedButton19Click();
    EXPECT_EQ(ZoomFaktor, 1.0);
    EXPECT_FALSE(viewer->HorzScroll->isVisibleTo(viewer.get()));
    EXPECT_FALSE(viewer->VertScroll->isVisibleTo(viewer.get()));
    EXPECT_EQ(viewer->ToolCount(), 0) << "the reset ends the pan tool";
}

TEST_F(MetalldachFensterTest, AClickOnAFaceMakesItTheDetailFaceAndTheDetailViewGivesTheAnglesBack)
{
    TFlaeche* f = dachflaeche();
    ASSERT_TRUE(f);
    klick(inneres(*f));
    EXPECT_TRUE(f->Selected);
    EXPECT_EQ(GetDetailObjekt(), f);
    ASSERT_TRUE(viewer->SpeedButton87->isEnabled());
    viewer->SpeedButton87->setChecked(true);
    viewer->SpeedButton87Click();
    // The detail view overwrites the global angles: beta goes from 0 to -90. The three checks
    // after leaving it show that the plan's angles were kept and put back.
    EXPECT_EQ(SichtBeta, -90);
    viewer->DetailansichtVerlassen();
    EXPECT_EQ(SichtAlpha, -60);
    EXPECT_EQ(SichtBeta, 0);
    EXPECT_EQ(SichtGamma, 30);
    // A point in the outermost corner of the drawing, where no object is hit. It clears the
    // selection and disables the button, but the detail object is separate from the selection.
    klick(QPoint(2, 2));
    EXPECT_FALSE(f->Selected);
    EXPECT_FALSE(viewer->SpeedButton87->isEnabled());
    EXPECT_EQ(GetDetailObjekt(), f) << "an empty click keeps the detail face";
}

TEST_F(MetalldachFensterTest, TheDetailViewHasAnOverviewWhoseCloseLeavesIt)
{
    TFlaeche* f = dachflaeche();
    ASSERT_TRUE(f);
    klick(inneres(*f));
    viewer->SpeedButton87->setChecked(true);
    viewer->SpeedButton87Click();
    QWidget* fenster = viewer->Uebersichtsfenster();
    ASSERT_TRUE(fenster);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(fenster->size(), QSize(150, 100));
    EXPECT_TRUE(fenster->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ((fenster->windowFlags() & Qt::WindowType_Mask), Qt::Tool);
    // Off the drawing: the face's corners and their handles stay free.
    const QRect zeichnung(viewer->Image1->mapToGlobal(QPoint(0, 0)), viewer->Image1->size());
    // Both rectangles are in global screen coordinates: frameGeometry of a top-level window is so
    // already, the drawing's is mapped. The frame counts too, not just the 150 x 100 content.
    EXPECT_FALSE(fenster->frameGeometry().intersects(zeichnung));
    EXPECT_TRUE(QRect(viewer->mapToGlobal(QPoint(0, 0)), viewer->size()).contains(fenster->frameGeometry()));
    // The whole project, without changing the detail view's scale.
    const double faktor = DrawFaktor;
    // grab() makes the overview paint itself now. That painting needs its own scale, and
    // DrawFaktor is global, so it must hold the old value afterwards or the detail view would be
    // drawn and hit at the wrong scale.
    const QImage bild = fenster->grab().toImage();
    EXPECT_DOUBLE_EQ(DrawFaktor, faktor);
    // Counts the pixels darker than mid-grey; an empty light background would give none.
    int dunkel = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            dunkel += qGray(bild.pixel(x, y)) < 128;
    EXPECT_GT(dunkel, 50) << "the house is drawn";

    // Closing does not leave the detail view from within the close event, as that would take the
    // window away while it is still handling it. The step is queued and carried out by
    // processEvents, so the state is checked on both sides of that call.
    fenster->close();
    EXPECT_TRUE(DetailansichtAktiv) << "left once the close is over";
    QCoreApplication::processEvents();
    EXPECT_FALSE(DetailansichtAktiv);
    EXPECT_FALSE(viewer->SpeedButton87->isChecked());
    EXPECT_FALSE(viewer->Uebersichtsfenster());
    EXPECT_EQ(SichtAlpha, -60);
    EXPECT_EQ(SichtGamma, 30);
}

TEST_F(MetalldachFensterTest, ARightClickedCornerIsEditedAndThePointsAtItsPlaceGoAlong)
{
    TFlaeche* f = dachflaeche();
    ASSERT_TRUE(f);
    // Counts the points at a position throughout the project tree, by recursion from the root.
    // Adjoining faces have their own point objects for a common corner, so a shared corner counts
    // more than once.
    auto anzahl = [&](const RPunkt& p) {
        int n = 0;
        std::function<void(TCADBase*)> zaehle = [&](TCADBase* o) {
            for (int i = 0; o && i < o->Count(); ++i)
                if (TCADBase* k = o->Child(i)) {
                    if (auto* q = dynamic_cast<TPunkt*>(k); q && q->IsAt(p))
                        ++n;
                    zaehle(k);
                }
        };
        zaehle(projekt.get());
        return n;
    };
    // The ridge's corner, which the other roof face shares.
    TPunkt* ecke = nullptr;
    // Keeps the corner with the highest count; on a tie the first one stays, since the comparison
    // is strict.
    for (int i = 0; i < f->Count(); ++i)
        if (TPunkt* p = f->Punkt(i); p && (!ecke || anzahl(p->GetPosition()) > anzahl(ecke->GetPosition())))
            ecke = p;
    ASSERT_TRUE(ecke);
    const RPunkt alt = ecke->GetPosition();
    const int geteilt = anzahl(alt);
    ASSERT_GT(geteilt, 1) << "the corner is shared with the neighbouring faces";
    // Raised by 1, so old and new position cannot be mistaken for each other in the counts below.
    const RPunkt neu{alt.X, alt.Y, alt.Z + 1};
    int dialoge = 0;
    // Replaces the coordinate dialog: only Z is overwritten, X and Y keep the texts they came
    // with, and true accepts. The hook is global and captures locals by reference, so it is set
    // back to null before this test ends.
    KoordinatenDialogHook = [&](int, int, QString&, QString&, QString& z) {
        ++dialoge;
        z = QString::number(neu.Z);
        return true;
    };
    // A left click selects the corner and opens nothing.
    klick(bild(*ecke));
    // Several points lie at this place and the hit test may return one from another face. The
    // right click therefore goes to the point found, not necessarily to ecke.
    TCADBase* getroffen = projekt->FindAt(0, viewer->Zeichenrechteck(), bild(*ecke).x(), bild(*ecke).y(), nullptr);
    auto* punkt = dynamic_cast<TPunkt*>(getroffen);
    ASSERT_TRUE(punkt) << "a click on a corner hits a point";
    EXPECT_EQ(dialoge, 0);
    klick(bild(*punkt), mbRight);
    KoordinatenDialogHook = nullptr;
    EXPECT_EQ(dialoge, 1);
    // No point is left behind at the old place, and as many as were there before stand at the new
    // one: the whole group moved, not just the clicked point.
    EXPECT_EQ(anzahl(alt), 0);
    EXPECT_EQ(anzahl(neu), geteilt);
}

TEST_F(MetalldachFensterTest, ToolsStackPopAndPick)
{
    // The tool is pushed twice and the right button's release pops one, so one is left. Its cursor
    // and its checked button must stay until the stack is empty.
    viewer->SpeedButton25Click();
    viewer->SpeedButton25Click();
    viewer->Image1MouseUp(mbRight, 0, 10, 10);
    EXPECT_EQ(viewer->ToolCount(), 1);
    EXPECT_EQ(viewer->Cursor(), 3);
    EXPECT_TRUE(viewer->SpeedButton25->isChecked());
    viewer->EndAllMouseFunctions();
    // Popping an empty stack must do nothing: the count stays 0 and the cursor stays the default
    // one.
    viewer->PopMouseFunction();
    EXPECT_EQ(viewer->ToolCount(), 0);
    EXPECT_EQ(viewer->Cursor(), 1);
    EXPECT_FALSE(viewer->GetAktivesMouseDown());

    // A borrowed value comes back when its tool ends.
    int wert = 5;
    struct TTraeger {
        int* w;
    } traeger{&wert};
    // The outer function runs at the push and notes the value, 5; the function it returns runs at
    // the pop and writes it back over the 9. Both reach the value through traeger, which must
    // therefore live until the pop.
    viewer->PushMouseFunction(nullptr, {}, {}, {}, {}, 7,
                              {[&traeger]() -> std::function<void()> {
                                  const int alt = *traeger.w;
                                  return [&traeger, alt] { *traeger.w = alt; };
                              }});
    wert = 9;
    viewer->PopMouseFunction();
    EXPECT_EQ(wert, 5);

    TFlaeche* f = dachflaeche();
    ASSERT_TRUE(f);
    const QPoint p = inneres(*f);
    EXPECT_EQ(viewer->PickObject(8, p.x(), p.y(), false), f);
    // Picking the object that was picked last reports null, so a tool does not react to the same
    // face twice. The face stays selected all the same.
    EXPECT_EQ(viewer->PickObject(8, p.x() + 1, p.y(), false), nullptr) << "the same object again";
    EXPECT_TRUE(f->Selected);
}

TEST_F(MetalldachFensterTest, HoverHintsUseTheDecimalComma)
{
    TFlaeche* f = dachflaeche();
    ASSERT_TRUE(f);
    auto* a = dynamic_cast<TPunkt*>(f->Child(0));
    // The second point lies 10.5 further along X, so the edge is 10.5 long and the hint shows it
    // with three decimals as 10,500. The edge gets plain pointers to its ends; b is declared
    // before k and so outlives it.
    auto b = std::make_unique<TPunkt>(true);
    b->SetPosition(RPunkt{a->X + 10.5, a->Y, a->Z});
    TKante k(a, b.get(), f, nullptr);
    EXPECT_TRUE(TProjektViewer::HoverHint(&k).endsWith(QStringLiteral(" (10,500 m)")))
        << TProjektViewer::HoverHint(&k).toStdString();
    EXPECT_TRUE(TProjektViewer::HoverHint(f).contains(QStringLiteral("\rDoppelklick, um die Einstellungen\r")));
}

TEST_F(MetalldachFensterTest, DefiningAFieldStoresItAndCancellingStoresNothing)
{
    TFlaeche* f = dachflaeche();
    ASSERT_TRUE(f);
    // First run with a cancelled editor: nothing is stored, but the tool stays on the stack. The
    // second run therefore does not press the button again.
    definiere(*f, false);
    EXPECT_TRUE(felder(*f).empty());
    EXPECT_EQ(befehle->Zustand(), 1) << "the tool starts again";

    definiere(*f, true);
    ASSERT_EQ(felder(*f).size(), 1u);
    TScharenFeld* feld = felder(*f)[0];
    EXPECT_GT(feld->Count(), 0);
    const int scharen = feld->Count();
    // The stored block reads back.
    QByteArray block;
    // Reads the face's stored data under this module's id, to show that the field went into the
    // face and not just into the object in memory.
    ASSERT_TRUE(GetDLLData(ModulId, *f, block));
    EXPECT_FALSE(block.isEmpty());

    befehle->Meldung = [this](const QString& t) { boxes.messages << t; };
    const QPoint mitte = inneres(*f);
    befehle->ScharenfeldDblClick(mitte);
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], QStringLiteral("Dieses Scharenfeld hat %1 Scharen").arg(scharen));

    int esc = 27;
    // The key is passed by reference and set to 0 to mark it as handled.
    befehle->SchareneinteilungKeyDown(esc);
    EXPECT_EQ(esc, 0);
    EXPECT_EQ(viewer->ToolCount(), 0) << "Esc ends every tool";

    // Deleting: the tool with the trash button, hover, click.
    befehle->LoeschenButton->click();
    // The move marks the field under the pointer as AktivesScharenfeld, and pressing the button
    // deletes the marked field. Without the move there would be nothing to delete. The list is
    // already empty before the button is released.
    viewer->Image1MouseMove(0, mitte.x(), mitte.y());
    ASSERT_EQ(befehle->AktivesScharenfeld, feld);
    viewer->Image1MouseDown(mbLeft, 0, mitte.x(), mitte.y());
    EXPECT_TRUE(felder(*f).empty());
}

TEST_F(MetalldachFensterTest, AClickSevenPixelsBesideACornerTakesIt)
{
    TFlaeche* f = dachflaeche();
    ASSERT_TRUE(f);
    auto* a = dynamic_cast<TPunkt*>(f->Child(0));
    const QPoint s = bild(*a);
    // The catch limit lies between these two distances: 7 pixels beside the corner still takes it,
    // 9 gives null.
    EXPECT_EQ(befehle->NaechsterEckpunkt(*f, s.x() + 7, s.y()), a);
    EXPECT_EQ(befehle->NaechsterEckpunkt(*f, s.x() + 9, s.y()), nullptr);
}

// The standing-seam gable of 15 x 10 m, in plan and in the detail view.
class StehfalzGiebel : public MetalldachFensterTest, public ::testing::WithParamInterface<bool> {
protected:
    bool baue(QString& meldung) override { return pooltest::BaueBeispielhaus(*projekt, meldung, 35, 15, 10); }
    bool detail() const { return GetParam(); }
    // Shows the face as the parameter asks: the detail view is made when it is drawn.
    TFlaeche* zeige()
    {
        // The face is looked up while the window still shows the plan, because the hit test works
        // in that projection. The click then makes it the detail face, which enables the switch.
        TFlaeche* f = dachflaeche();
        if (f && detail()) {
            klick(inneres(*f));
            viewer->SpeedButton87->setChecked(true);
            viewer->SpeedButton87Click();
        }
        // Grabbing the image forces a paint. gezeigteEcken reads DetailRechteck, so the detail
        // view has to be drawn before the corners are asked for.
        zeichnung();
        return f;
    }
    QImage zeichnung() const { return viewer->Image1->grab().toImage(); }
    // Where the window shows the face's corners: projected in plan; in the
    // detail view where the face draws them, laid flat into its rectangle.
    std::vector<QPoint> gezeigteEcken(TFlaeche& f) const
    {
        std::vector<QPoint> e;
        // Laying flat changes the points, so it is done on a clone and the project's face keeps
        // its position in space. The clone has its corners in the same order, so the index i fits
        // both.
        std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(f.Clone()));
        RPunkt versatz;
        if (detail())
            kopie->FlachlegenKopie(versatz);
        for (int i = 0; i < kopie->Count(); ++i)
            if (TPunkt* p = kopie->Punkt(i))
                e.push_back(detail() ? p->ToScreen(DetailRechteck) : bild(*f.Punkt(i)));
        return e;
    }
    // The layout editor as the roofer closes it: OK.
    void editorMitOk()
    {
        // Must be called before the editor opens: the timer fires inside the editor's modal loop,
        // when the form is the active modal widget. If another widget is active, the cast gives
        // null and nothing is clicked.
        QTimer::singleShot(0, [] {
            if (auto* form = dynamic_cast<TSchareneinteilungEditorForm*>(QApplication::activeModalWidget()))
                form->BitBtn1->click();
        });
    }
};

bool rot(QRgb c)
{
    // Pure red (255,0,0) passes; red blended half with white, about (255,128,128), does not. Soft
    // edge pixels of a handle thus do not count as red.
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}

// Distance from a point to the nearest side of the closed polygon. For each side the foot of the
// perpendicular is limited to the side itself: for (0,0)-(100,0) and the point (130,40), t would
// be 1.3 and becomes 1, so the distance is measured to (100,0) and is 50. Neighbouring corners
// must differ, as the squared length of the side is the divisor.
double abstandZumUmriss(const QPolygon& umriss, QPointF p)
{
    double best = 1e9;
    for (int i = 0; i < umriss.size(); ++i) {
        const QPointF a = umriss[i], b = umriss[(i + 1) % umriss.size()];
        const QPointF ab = b - a;
        const double t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
        const QPointF d = a + t * ab - p;
        best = std::min(best, std::hypot(d.x(), d.y()));
    }
    return best;
}

TEST_P(StehfalzGiebel, HandlesEdgesAndPanelsStandOnTheFaceAsItIsShown)
{
    TFlaeche* f = zeige();
    ASSERT_TRUE(f);
    const std::vector<QPoint> ecken = gezeigteEcken(*f);
    ASSERT_EQ(ecken.size(), 4u);
    const QPolygon umriss(QList<QPoint>(ecken.begin(), ecken.end()));

    befehle->SchareneinteilungClick();
    klick(umriss.boundingRect().center());
    ASSERT_EQ(befehle->Flaeche, f) << "a click on the face as it is shown takes it";
    // A red handle on every corner: its disc covers the corner's diagonal neighbours.
    const QImage marken = zeichnung();
    for (const QPoint& e : ecken)
        for (const QPoint d : {QPoint(2, 2), QPoint(-2, 2), QPoint(2, -2), QPoint(-2, -2)})
            EXPECT_TRUE(rot(marken.pixel(e + d))) << "no handle at the corner " << e.x() << "/" << e.y();

    // Beside the eaves' corners, then the verge in its middle, far from any handle.
    klick(ecken[0] + QPoint(3, -2));
    klick(ecken[1] + QPoint(-2, 3));
    ASSERT_TRUE(befehle->Bereichsanfang && befehle->Bereichsende);
    EXPECT_TRUE(befehle->Bereichsanfang->IsAt(f->Punkt(0)->GetPosition()));
    EXPECT_TRUE(befehle->Bereichsende->IsAt(f->Punkt(1)->GetPosition()));
    // Taken after range start and end are set, so their marks are in both pictures and the
    // comparison further down shows mainly what the new field adds.
    const QImage vorher = zeichnung();
    RPunkt von{}, nach{};
    int editiert = 0;
    // A copy of the real editor call. The wrapper installed next replaces the member, so calling
    // the member from inside it would recurse without end.
    auto echt = befehle->Editieren;
    befehle->Editieren = [&](TScharenFeld& feld) {
        ++editiert;
        // The positions are copied while the callback runs, because the tool starts over once the
        // field is finished.
        von = befehle->Bezugskante->StartPunkt->GetPosition();
        nach = befehle->Bezugskante->EndPunkt->GetPosition();
        editorMitOk();
        return echt(feld);
    };
    klick((ecken[1] + ecken[2]) / 2);
    ASSERT_EQ(editiert, 1) << "the verge is caught along its length";
    const RPunkt b = f->Punkt(1)->GetPosition(), c = f->Punkt(2)->GetPosition();
    auto gleich = [](const RPunkt& p, const RPunkt& q) { return TPunkt(p, true).IsAt(q); };
    // The edge may run in either direction; only its two ends are compared.
    EXPECT_TRUE((gleich(von, b) && gleich(nach, c)) || (gleich(von, c) && gleich(nach, b)));
    ASSERT_EQ(felder(*f).size(), 1u);

    // The panels are drawn, on the face and nowhere beside it (the marks at
    // the corners left aside).
    const QImage nachher = zeichnung();
    int innen = 0, daneben = 0;
    for (int y = 0; y < nachher.height(); ++y)
        for (int x = 0; x < nachher.width(); ++x) {
            // Only pixels that the field changed are judged. Those more than 6 pixels inside the
            // outline count as seams, those more than 12 outside as stray drawing. The band
            // between belongs to the outline: a changed pixel 4 inside or 10 outside counts for
            // neither.
            if (vorher.pixel(x, y) == nachher.pixel(x, y))
                continue;
            const QPoint p(x, y);
            if (std::any_of(ecken.begin(), ecken.end(), [&](QPoint e) { return (e - p).manhattanLength() < 30; }))
                continue;
            const double d = abstandZumUmriss(umriss, p);
            if (umriss.containsPoint(p, Qt::OddEvenFill) && d > 6)
                ++innen;
            else if (!umriss.containsPoint(p, Qt::OddEvenFill) && d > 12)
                ++daneben;
        }
    EXPECT_GT(innen, 200) << "the seams are drawn";
    EXPECT_EQ(daneben, 0) << "nothing is drawn beside the face";

    // The field is found where its panels are shown: the count, then the delete tool.
    TScharenFeld* feld = felder(*f)[0];
    const QPoint mitte = umriss.boundingRect().center();
    befehle->Meldung = [this](const QString& t) { boxes.messages << t; };
    befehle->ScharenfeldDblClick(mitte);
    EXPECT_EQ(boxes.messages, QStringList{QStringLiteral("Dieses Scharenfeld hat %1 Scharen").arg(feld->Count())});
    int esc = 27;
    // Ends the definition tool first, so that the delete tool gets the following move and click
    // alone.
    befehle->SchareneinteilungKeyDown(esc);
    befehle->LoeschenButton->click();
    viewer->Image1MouseMove(0, mitte.x(), mitte.y());
    ASSERT_EQ(befehle->AktivesScharenfeld, feld);
    viewer->Image1MouseDown(mbLeft, 0, mitte.x(), mitte.y());
    viewer->Image1MouseUp(mbLeft, 0, mitte.x(), mitte.y());
    EXPECT_TRUE(felder(*f).empty());
}

// Runs the parameterised tests of this class in plan (false) and in the detail view (true),
// including the one defined further down. The names replace the default suffixes 0 and 1 and must
// be unique.
INSTANTIATE_TEST_SUITE_P(Ansichten, StehfalzGiebel, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Detailansicht" : "Draufsicht");
                         });

TEST_F(MetalldachFensterTest, OpenedFromADetailViewItShowsTheSameFaceOfItsOwnCopyLaidFlat)
{
    TFlaeche* haupt = dachflaeche();
    ASSERT_TRUE(haupt);
    // The fixture's own window is closed first, because MetalldachRun opens another one. From here
    // the test plays the caller, which has a detail view of its own active.
    befehle.reset();
    viewer.reset();
    const ScopedChange<bool> detailAn(DetailansichtAktiv, true);
    SetDetailObjekt(haupt);
    const QByteArray bytes = ProzessorProjektBytes(*projekt);
    MetalldachFensterHook = ZeigeMetalldachFenster;
    bool knopf = false, eigeneKopie = false, gleicheFlaeche = false;
    // Fires while MetalldachRun is still inside the window's loop. The findings go into flags
    // because the window and its project are no longer there to ask once the run has returned. A
    // failing ASSERT in here only leaves the lambda.
    QTimer::singleShot(100, [&] {
        ASSERT_TRUE(ProjektViewer);
        auto* gezeigt = dynamic_cast<TFlaeche*>(GetDetailObjekt());
        knopf = ProjektViewer->SpeedButton87->isChecked();
        // The current project must be another one than the caller's, and the shown face must
        // belong to it. As the face is a copy, it is compared by its points and not by its
        // address.
        eigeneKopie = AktuellesProjekt != projekt.get() && gezeigt && AktuellesProjekt->FindParent(gezeigt);
        gleicheFlaeche = gezeigt && gezeigt->GleichePunkte(*haupt);
        ProjektViewer->SpeedButton1->click();
    });
    const char* ergebnis = nullptr;
    qint32 groesse = 0;
    MetalldachRun(bytes.constData(), qint32(bytes.size()), ergebnis, groesse, QString());
    MetalldachFensterHook = nullptr;
    AktuellesProjekt = projekt.get();
    EXPECT_TRUE(eigeneKopie) << "the window shows a face of its own copy";
    EXPECT_TRUE(knopf && gleicheFlaeche) << "the same face in its own detail view";
    EXPECT_TRUE(DetailansichtAktiv);
    EXPECT_EQ(GetDetailObjekt(), haupt) << "the caller's detail view is given back";
    // Releases the result that ergebnis points to, so that pointer must not be used after this
    // call.
    MetalldachErgebnisFreigeben();
}

class SchareneinteilungEditor : public MetalldachFensterTest {
protected:
    // Builds a field over the face's first edge without adding it to the face's data, so the
    // caller owns it. The strip of 0.2 is there on purpose: a test checks that centring does not
    // start from it. There must be a roof face, as f is not checked.
    std::unique_ptr<TScharenFeld> feldUeberTraufe()
    {
        TFlaeche* f = dachflaeche();
        auto* a = dynamic_cast<TPunkt*>(f->Child(0));
        auto* b = dynamic_cast<TPunkt*>(f->Child(1));
        TKante k(a, b, f, nullptr);
        RRaumgerade g{};
        k.GetGerade(g);
        RScharenDef d;
        d.Ausrichtung = 0;
        d.AbstandA = 0.2;
        return std::make_unique<TScharenFeld>(f, a->GetPosition(), b->GetPosition(), g, d);
    }
};

TEST_F(SchareneinteilungEditor, InputsDivideAtOnceAndTheFieldForgetsTheFormAfterwards)
{
    std::unique_ptr<TScharenFeld> feld = feldUeberTraufe();
    TSchareneinteilungEditorForm form;
    // Takes the place of the modal display: EditScharenFeld calls it while form and field are
    // connected, and its result becomes the result of the edit. Returning false therefore plays
    // Cancel.
    form.Zeigen = [&](TSchareneinteilungEditorForm& f) {
        f.rbCenterAlign->setChecked(true);
        f.ChangedValue(f.rbCenterAlign);
        EXPECT_EQ(feld->Def.Ausrichtung, 1);
        // A second field serves as the yardstick: its strip is set to 0 before centring. If the
        // form centred from the existing 0.2, the two strips would differ.
        std::unique_ptr<TScharenFeld> ohneStreifen = feldUeberTraufe();
        ohneStreifen->SetAbstandA(0);
        ohneStreifen->SetAusrichtung(1);
        EXPECT_DOUBLE_EQ(feld->Def.AbstandA, ohneStreifen->Def.AbstandA) << "the centre starts from no strip";

        // The text with a point is refused and the width stays at 0.63; with a comma the same
        // number is taken as 0.5.
        f.cbScharenbreite->setEditText(QStringLiteral("0.5"));
        f.ChangedValue(f.cbScharenbreite);
        EXPECT_DOUBLE_EQ(feld->Def.Scharenbreite, 0.63) << "a point is no decimal sign here";
        f.cbScharenbreite->setEditText(QStringLiteral("0,5"));
        f.ChangedValue(f.cbScharenbreite);
        EXPECT_DOUBLE_EQ(feld->Def.Scharenbreite, 0.5);

        const QString band = f.BandbreiteEdit->text();
        // The refused strip width must leave no trace: the field keeps its 0.5 and the box gets
        // its former text back.
        f.BandbreiteEdit->setText(QStringLiteral("70"));
        f.BandbreiteExit();
        EXPECT_DOUBLE_EQ(feld->Def.Scharenbreite, 0.5) << "SB below 0.01 m is refused";
        EXPECT_EQ(f.BandbreiteEdit->text(), band);

        const int anzahl = feld->Count();
        f.SystemCombo->setCurrentIndex(f.SystemCombo->count() - 1);
        EXPECT_EQ(feld->Def.Falzsystem, f.SystemCombo->currentText());
        EXPECT_EQ(feld->Count(), anzahl) << "a system change checks, it does not divide";
        return false;
    };
    EXPECT_FALSE(EditScharenFeld(form, *feld));
    EXPECT_DOUBLE_EQ(feld->Def.Scharenbreite, 0.5) << "changes stay on Cancel";
    // The field outlives the connection to the form. Were the callback still set, the next change
    // would reach a form that is done; with it cleared, the width goes to 0.6 and the box still
    // shows 0,5.
    EXPECT_FALSE(feld->OnAenderung);
    feld->SetScharenbreite(0.6);
    EXPECT_EQ(form.cbScharenbreite->currentText(), QStringLiteral("0,5")) << "the closed form is not told";
}

TEST_F(SchareneinteilungEditor, TheRefreshWritesTheFieldOnceAndShowsAnAlignmentOutOfRangeAsNone)
{
    std::unique_ptr<TScharenFeld> feld = feldUeberTraufe();
    TSchareneinteilungEditorForm form;
    int neuGezeichnet = 0;
    form.HostRefresh = [&] { ++neuGezeichnet; };
    form.Zeigen = [&](TSchareneinteilungEditorForm& f) {
        // A handler that refreshes again while the refresh writes its controls.
        int innen = 0;
        QObject::connect(f.edAbstandA, &QLineEdit::textChanged, &f, [&] {
            ++innen;
            ZeigeScharenDef(f);
        });
        // The definition is written directly, not through the setters, so it is the explicit
        // refresh below that brings it into the controls. The counter is zeroed because opening
        // the form may already have redrawn.
        feld->Def.AbstandA = 1.25;
        feld->Def.Scharenbreite = 0.63;
        feld->Def.Ausrichtung = 3;
        neuGezeichnet = 0;
        ZeigeScharenDef(f);
        // Writing the strip fires textChanged once, and its handler asks for a refresh again. That
        // inner call must return at once, or the controls would be written and the host redrawn a
        // second time.
        EXPECT_EQ(innen, 1);
        EXPECT_EQ(neuGezeichnet, 1) << "the nested refresh did nothing";
        EXPECT_EQ(f.edAbstandA->text(), QStringLiteral("1,250"));
        EXPECT_EQ(f.cbScharenbreite->currentText(), QStringLiteral("0,63"));
        // Alignment 1 is the centre and 2 the right; 3 matches no button, so none may stay checked
        // from before.
        EXPECT_FALSE(f.rbLeftAlign->isChecked() || f.rbCenterAlign->isChecked() || f.rbRightAlign->isChecked());
        feld->Def.Ausrichtung = 2;
        ZeigeScharenDef(f);
        EXPECT_TRUE(f.rbRightAlign->isChecked());
        EXPECT_FALSE(f.rbLeftAlign->isChecked() || f.rbCenterAlign->isChecked());
        return false;
    };
    EXPECT_FALSE(EditScharenFeld(form, *feld));
}

TEST_F(SchareneinteilungEditor, TheModalRunAnswersTrueForOkOnly)
{
    const struct {
        const char* wie;
        std::function<void(TSchareneinteilungEditorForm&)> schliesse;
        bool ok;
    } faelle[] = {
        {"OK", [](TSchareneinteilungEditorForm& f) { f.BitBtn1->click(); }, true},
        {"Abbrechen", [](TSchareneinteilungEditorForm& f) { f.BitBtn2->click(); }, false},
        {"Fenster schließen", [](TSchareneinteilungEditorForm& f) { f.close(); }, false},
    };
    for (const auto& fall : faelle) {
        TSchareneinteilungEditorForm form;
        // Queued before the modal run, so it fires inside its loop and closes the form in the way
        // of the current case. Without it the run would wait for input.
        QTimer::singleShot(0, &form, [&] { fall.schliesse(form); });
        EXPECT_EQ(ScharenEditorAusfuehren(form), fall.ok) << fall.wie;
        EXPECT_EQ(form.BitBtn1->ModalResult(), mrOk);
        EXPECT_TRUE(form.BitBtn2->Cancel());
    }
}

// Two fields over the halves of the eaves: the tools edit, remove and count
// the field under the pointer, the right one over the right half, as the
// face is shown in plan and laid flat in the detail view.
TEST_P(StehfalzGiebel, OfTwoFieldsOverTheHalvesOfTheEavesTheToolsTakeTheOneUnderThePointer)
{
    TFlaeche* f = zeige();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Count(), 4);
    // The eaves: the face's two lowest corners, i and i + 1.
    int i = 0;
    // Adds the heights of both ends of each side and keeps the lowest side; k = 3 pairs corner 3
    // with corner 0. On a tie the first side stays.
    for (int k = 1; k < 4; ++k)
        if (f->Punkt(k)->Z + f->Punkt((k + 1) % 4)->Z < f->Punkt(i)->Z + f->Punkt((i + 1) % 4)->Z)
            i = k;
    const std::vector<QPoint> ecken = gezeigteEcken(*f);
    ASSERT_EQ(ecken.size(), 4u);
    // The eaves' corner shown on the left first.
    int l = i, r = (i + 1) % 4;
    if (ecken[size_t(l)].x() > ecken[size_t(r)].x())
        std::swap(l, r);
    const RPunkt a = f->Punkt(l)->GetPosition(), b = f->Punkt(r)->GetPosition();
    const RPunkt mitte{(a.X + b.X) / 2, (a.Y + b.Y) / 2, (a.Z + b.Z) / 2};
    TCADBase& daten = GetModulDatenObjekt(*f);
    // Both fields refer to the line of the whole eaves and differ only in their range, left corner
    // to middle and middle to right corner. Adding them hands them to the face's data object; the
    // test does not delete them.
    auto* links = new TScharenFeld(f, a, mitte, CalcGerade(a, b), AktuelleScharenDef);
    auto* rechts = new TScharenFeld(f, mitte, b, CalcGerade(a, b), AktuelleScharenDef);
    daten.Add(links);
    daten.Add(rechts);
    // The fields were added behind the tools' back, so they are stored on the face and drawn
    // before anything is clicked.
    SaveModulDatenObjekt(*f);
    viewer->Redraw(false);
    // On the face as it is shown, a third of the way up from the eaves, at
    // a quarter and three quarters of their length from the left.
    const QPointF el = ecken[size_t(l)], er = ecken[size_t(r)];
    // The vector up the face runs from the left eaves' corner to its other neighbour: the corner
    // before i if l is i, else the one after i + 1. With i = 1 that is corner 0 for l = 1 and
    // corner 3 for l = 2.
    const QPointF hoch = QPointF(ecken[size_t(l == i ? (i + 3) % 4 : (i + 2) % 4)]) - el;
    // With eaves shown from (0,300) to (400,300) and an upward vector of (0,-150), auf(0.75) gives
    // (300,250): over the right half, clear of the eaves and of the middle where the fields meet.
    const auto auf = [&](double laengs) { return (el + laengs * (er - el) + hoch / 3).toPoint(); };
    const struct {
        const char* seite;
        double laengs;
        TScharenFeld* feld;
    } faelle[] = {{"right", 0.75, rechts}, {"left", 0.25, links}};

    TScharenFeld* editiert = nullptr;
    befehle->Editieren = [&](TScharenFeld& feld) {
        editiert = &feld;
        return false;
    };
    befehle->Meldung = [this](const QString& t) { boxes.messages << t; };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.seite);
        const QPoint p = auf(fall.laengs);
        boxes.messages.clear();
        befehle->ScharenfeldDblClick(p);
        EXPECT_EQ(boxes.messages,
                  QStringList{QStringLiteral("Dieses Scharenfeld hat %1 Scharen").arg(fall.feld->Count())});

        befehle->BearbeitenButton->click();
        viewer->Image1MouseMove(0, p.x(), p.y());
        EXPECT_EQ(befehle->AktivesScharenfeld, fall.feld) << "marked";
        // Cleared after the hover, so that a hit in this case cannot be a pointer left over from
        // the one before.
        editiert = nullptr;
        viewer->Image1MouseDown(mbLeft, 0, p.x(), p.y());
        viewer->Image1MouseUp(mbLeft, 0, p.x(), p.y());
        EXPECT_EQ(editiert, fall.feld) << "edited";
        int esc = 27;
        // Ends the edit tool, so the next case starts without a tool on the stack.
        befehle->SchareneinteilungKeyDown(esc);
    }
    // The trash over the right half takes the right field and leaves the left.
    befehle->LoeschenButton->click();
    const QPoint p = auf(0.75);
    viewer->Image1MouseMove(0, p.x(), p.y());
    ASSERT_EQ(befehle->AktivesScharenfeld, rechts);
    viewer->Image1MouseDown(mbLeft, 0, p.x(), p.y());
    viewer->Image1MouseUp(mbLeft, 0, p.x(), p.y());
    // Compares the pointers themselves: the remaining field must be the very left one, not merely
    // one field.
    EXPECT_EQ(felder(*f), std::vector<TScharenFeld*>{links});
}

} // namespace
