// The drawing aids: the azimuth group's three coupled controls, the marked
// faces overlay, and the rulers and grid object of the detail view.
#include "CadTestSupport.h"
#include "ZeichenTestSupport.h"

#include "app/Zeichenflaeche.h"
#include "building/Dach.h"
#include "building/Solarbelegung.h"
#include "building/Solarmodule.h"
#include "cad/DetailFaceFrame.h"
#include "cad/grid2du.h"
#include "foundation/RecordingCanvas.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/WinkelKreis.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

using namespace massentest;

namespace {

// Adds nothing to the base fixture; it only gives these tests a shared suite name. They work on
// the form and on globals such as SichtGamma and AktuellesProjekt, so the order of steps inside
// each test matters.
class Zeichenhilfen : public ZeichenFixture {};

TEST_F(Zeichenhilfen, TheAzimuthControlsFollowEachOther)
{
    ASSERT_TRUE(form->AzimutBox);
    // An empty project on "Dachtypen": the first building takes the direction.
    EXPECT_FALSE(form->AzimutBox->isHidden());
    // The dial and the edit field hold a bearing from 0 to 360, the slider holds that bearing
    // minus 180: 90 gives -90 (Ost), 180 gives 0 (Süd), 225 gives 45 (West). Each block below
    // changes one of the three controls and reads the others.
    form->Azimutwinkel->SetAbsolutwinkel(90);
    EXPECT_EQ(form->AzTracker->value(), -90);
    EXPECT_EQ(form->edAbsolutwinkel->text(), QStringLiteral("90"));
    EXPECT_EQ(form->AZLabel->text(), QStringLiteral("Richtung -90 Ost"));
    EXPECT_EQ(SichtGamma, 90);

    form->AzTracker->setValue(0);
    EXPECT_EQ(form->AZLabel->text(), QStringLiteral("Richtung Süd"));
    EXPECT_EQ(form->edAbsolutwinkel->text(), QStringLiteral("180"));
    EXPECT_DOUBLE_EQ(form->Azimutwinkel->Absolutwinkel(), 180);
    // SichtGamma has the opposite sign to the slider: 90 at slider -90, and 0 at south.
    EXPECT_EQ(SichtGamma, 0);

    form->edAbsolutwinkel->setText(QStringLiteral("225"));
    EXPECT_EQ(form->AzTracker->value(), 45);
    EXPECT_EQ(form->AZLabel->text(), QStringLiteral("Richtung 45 West"));
    EXPECT_EQ(form->edAbsolutwinkel->text(), QStringLiteral("225")) << "the typed text stays";
    form->edAbsolutwinkel->setText(QStringLiteral("Nord"));
    EXPECT_EQ(form->AzTracker->value(), 45) << "a bearing that is no number leaves the dial";
    EXPECT_DOUBLE_EQ(form->Azimutwinkel->Absolutwinkel(), 225);

    // With a building in the project the group goes.
    Haus();
    form->AzimutBoxAbgleichen();
    EXPECT_TRUE(form->AzimutBox->isHidden());
}

TEST_F(Zeichenhilfen, MarkedFacesAreRedTheOthersWhite)
{
    TDach* dach = Haus();
    // Only direct children that are faces are collected, in child order. The canvas checks below
    // rely on that order, since call i is compared with face i.
    std::vector<TFlaeche*> flaechen;
    for (int i = 0; i < dach->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(i)))
            flaechen.push_back(f);
    ASSERT_GE(flaechen.size(), 3u);
    // Clears the whole project first, so that the face at index 1 is the only marked one.
    AktuellesProjekt->SetSelected(false);
    flaechen[1]->SetSelected(true);
    RecordingCanvas canvas;
    ZeichneMarkierteFlaechen(*AktuellesProjekt, form->ZeichenRechteck(), canvas);
    // One call per face, marked or not. The size check also guards the indexed reads that follow.
    ASSERT_EQ(canvas.Calls.size(), flaechen.size());
    EXPECT_EQ(canvas.Calls[0].Op, QStringLiteral("Polygon"));
    EXPECT_EQ(canvas.Calls[0].Brush.Color, 0xFFFFFFu);
    // Colours keep red in the lowest byte, so 0x0000FF is red and not blue.
    EXPECT_EQ(canvas.Calls[1].Brush.Color, 0x0000FFu);
    EXPECT_EQ(canvas.Calls[2].Brush.Color, 0xFFFFFFu);

    // The marking tool deselects first and flips a face per click.
    form->DXF_DWG_NachbearbeitungClick();
    EXPECT_FALSE(flaechen[1]->Selected);
    EXPECT_TRUE(form->FMarkierteFlaechenZeigen);
    form->PopMouseFunction();
    EXPECT_FALSE(form->FMarkierteFlaechenZeigen) << "the overlay goes with its tool";

    TProjekt leer;
    // The canvas still holds the calls of the first drawing; without clearing it the empty project
    // could not be told apart.
    canvas.Clear();
    ZeichneMarkierteFlaechen(leer, form->ZeichenRechteck(), canvas);
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(Zeichenhilfen, TheDetailViewShowsItsRulersAndMakesItsGridOnce)
{
    TDach* dach = Haus();
    TFlaeche* f = dachtest::Dachflaechen(*dach).at(1);
    SetDetailObjekt(f);
    EXPECT_FALSE(form->Detailgitter);
    // The same handler opens and closes the view according to the button's checked state, so the
    // state has to be set before each call.
    form->SpeedButton87->setChecked(true);
    form->SpeedButton87Click();
    ASSERT_TRUE(form->HorzRulerPanel && form->VertRulerPanel);
    EXPECT_FALSE(form->HorzRulerPanel->isHidden());
    EXPECT_FALSE(form->VertRulerPanel->isHidden());
    ASSERT_TRUE(form->Detailgitter);
    // Kept to compare identity after the view has been closed and opened again.
    T2DGrid* gitter = form->Detailgitter.get();
    EXPECT_EQ(gitter->Einstellung, 7);
    EXPECT_EQ(gitter->Color, 0x808080u);
    // A resize while the view is open refits them to the drawing area.
    form->Image1->resize(form->Image1->width() + 60, form->Image1->height() + 40);
    EXPECT_EQ(form->HorzRulerPanel->width(), form->Image1->width());
    // The vertical ruler is 16 pixels shorter than the drawing area, while the horizontal one
    // spans its full width.
    EXPECT_EQ(form->VertRulerPanel->height(), form->Image1->height() - 16);
    form->SpeedButton87->setChecked(false);
    form->SpeedButton87Click();
    EXPECT_TRUE(form->HorzRulerPanel->isHidden());
    EXPECT_TRUE(form->VertRulerPanel->isHidden());
    form->SpeedButton87->setChecked(true);
    form->SpeedButton87Click();
    EXPECT_EQ(form->Detailgitter.get(), gitter) << "made the first time only";
    form->SpeedButton87->setChecked(false);
    form->SpeedButton87Click();
    SetDetailObjekt(nullptr);

    // Its stream: the base part and the setting in two bytes; never registered.
    T2DGrid g;
    g.Einstellung = 0x1234;
    const QByteArray bytes = cadtest::Saved(g);
    // The setting is the last field written, low byte first: 0x1234 ends the stream as 34 12.
    EXPECT_EQ(bytes.right(2).toHex(), QByteArray("3412"));
    T2DGrid gelesen;
    // The count read must equal the count written, so loading leaves no byte behind.
    EXPECT_EQ(cadtest::LoadFrom(gelesen, bytes), bytes.size());
    EXPECT_EQ(gelesen.Einstellung, 0x1234);
    EXPECT_EQ(FindStreamClassByName(QStringLiteral("T2DGrid")), nullptr);
}

} // namespace

namespace {

TEST_F(Zeichenhilfen, ARasterStepThatIsNoPositiveNumberIsNamedAndReplaced)
{
    struct Fall {
        const char* text;
        double wert;
        bool meldung;
    };
    // Comma and point both work as decimal separator. Empty text, letters, zero and negative
    // values fall back to 0.1 with one message, so "-0,2" is refused although it is a number.
    const Fall faelle[] = {{"0,25", 0.25, false}, {"0.5", 0.5, false}, {"", 0.1, true},
                           {"abc", 0.1, true},    {"0", 0.1, true},     {"-0,2", 0.1, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        // Created anew for each case, so the message count starts at zero every time.
        testsupport::MessageRecorder boxen;
        EXPECT_DOUBLE_EQ(LeseRasterschritt(QString::fromUtf8(f.text), QStringLiteral("X-Raster")), f.wert);
        ASSERT_EQ(boxen.messages.size(), f.meldung ? 1 : 0);
        if (f.meldung) {
            EXPECT_TRUE(boxen.messages[0].contains(QStringLiteral("X-Raster")));
        }
    }
}

TEST_F(Zeichenhilfen, TheMoveToolsReleaseSelectsOnlyWhenDragged)
{
    TDach* dach = Haus();
    TFlaeche* f = dachtest::Dachflaechen(*dach).at(1);
    // Two modules on the face, laid in its flat frame.
    const DetailFaceFrame rahmen(*f);
    RPunkt min, max;
    // Prepares both corners so that the first point of the face replaces them.
    InitMinMax(min, max);
    for (int i = 0; i < f->Count(); ++i) {
        const RPunkt p = rahmen.ZuFlach(f->Punkt(i)->GetPosition());
        min = {std::min(min.X, p.X), std::min(min.Y, p.Y), 0};
        max = {std::max(max.X, p.X), std::max(max.Y, p.Y), 0};
    }
    // Low on the face, clear of its oblique edges.
    const double cx = (min.X + max.X) / 2, y0 = min.Y + 0.5;
    // Both modules are 1 wide. They span cx - 1.6 to cx - 0.6 and cx + 0.1 to cx + 1.1, which
    // leaves a gap of 0.7 between them.
    for (double x : {cx - 1.6, cx + 0.1}) {
        auto* m = new TSolarModul(0.0);
        // The corner order matters: point 0 is the lower left and point 2 the upper right, and the
        // screen positions a and b are taken from these indices.
        for (const RPunkt& p : {RPunkt{x, y0, 0}, RPunkt{x, y0 + 1, 0}, RPunkt{x + 1, y0 + 1, 0}, RPunkt{x + 1, y0, 0}})
            m->Add(new TPunkt(rahmen.ZuModell(p), false));
        f->Solarmodule->Add(m);
    }
    SetDetailObjekt(f);
    form->SpeedButton87->setChecked(true);
    form->SpeedButton87Click();
    // The flat copy is checked only after this redraw and paint, and everything below reads module
    // positions from it.
    form->Redraw(form.get(), false);
    form->Image1Paint();
    ASSERT_TRUE(f->FlachKopie);
    ASSERT_EQ(f->FlachKopie->Solarmodule->Count(), 2);
    // A rectangle over both modules, from the corner below the first.
    auto* m0 = static_cast<TFlaeche*>(f->FlachKopie->Solarmodule->Child(0));
    auto* m1 = static_cast<TFlaeche*>(f->FlachKopie->Solarmodule->Child(1));
    const QPoint a = m0->Punkt(0)->ToScreen(DetailRechteck), b = m1->Punkt(2)->ToScreen(DetailRechteck);
    struct Fall {
        const char* was;
        QPoint los;
        size_t gewaehlt;
    };
    // The threshold lies between 3 and 4 pixels. The 4 pixel rectangle covers just a corner of the
    // first module and still selects it, so touching is enough. Screen y grows downwards, hence
    // the negative offsets to go up into the module.
    const Fall faelle[] = {
        {"dragged over both", b, 2},
        {"3 px: a click empties the selection", a + QPoint(3, -3), 0},
        {"4 px: a rectangle", a + QPoint(4, -4), 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Filled before each case because the release changes it; the click case proves that an
        // existing selection is emptied.
        form->PunktreihenAuswahl = {0, 1};
        form->VerschiebeModus = 1;
        form->FModulDruck = a;
        form->MouseProcModulSchiebenUp(mbLeft, 0, fall.los.x(), fall.los.y());
        EXPECT_EQ(form->PunktreihenAuswahl.size(), fall.gewaehlt);
        EXPECT_EQ(form->VerschiebeModus, 0);
    }
    // Moving the first module onto the second is refused; beside it, it moves on the face too.
    form->PunktreihenAuswahl = {0};
    ASSERT_TRUE(IstVerschiebungGueltig(*f->FlachKopie, form->PunktreihenAuswahl, 0.3));
    form->VerschiebeModus = 2;
    // A step is measured from this position. A refused step leaves it unchanged, so the next one
    // starts from a again.
    form->FModulLetztePos = a;
    // Read from the face's own module, not from the flat copy, to show that the move reaches the
    // model.
    const RPunkt vorher = static_cast<TFlaeche*>(f->Solarmodule->Child(0))->Punkt(0)->GetPosition();
    // From a to b is 2.7 wide, so half of it shifts the first module by 1.35 to cx - 0.25 up to cx
    // + 0.75, which overlaps the second one starting at cx + 0.1.
    form->ModulSchiebenSchritt(*f, a.x() + (b.x() - a.x()) / 2, a.y());
    EXPECT_EQ(form->FModulLetztePos, a) << "refused";
    // Ten pixels straight up keeps the gap between the modules, so this step is accepted.
    form->ModulSchiebenSchritt(*f, a.x(), a.y() - 10);
    EXPECT_EQ(form->FModulLetztePos, a + QPoint(0, -10));
    const RPunkt danach = static_cast<TFlaeche*>(f->Solarmodule->Child(0))->Punkt(0)->GetPosition();
    EXPECT_GT(CalcAbstand(vorher, danach), 0.01);
    EXPECT_TRUE(f->PunktInEbene(danach)) << "the face's own module stays on the face";
    form->MouseProcModulSchiebenEnd(nullptr);
    EXPECT_TRUE(form->PunktreihenAuswahl.empty());
    EXPECT_FALSE(DetailansichtAktiv) << "the end leaves the detail view";
    SetDetailObjekt(nullptr);
}

} // namespace
