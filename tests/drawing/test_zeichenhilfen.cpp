// The drawing aids: the azimuth group's three coupled controls, the marked
// faces overlay, and the rulers and grid object of the detail view.
#include "CadTestSupport.h"
#include "ZeichenTestSupport.h"

#include "app/Zeichenflaeche.h"
#include "building/Dach.h"
#include "cad/grid2du.h"
#include "foundation/RecordingCanvas.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/WinkelKreis.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

using namespace massentest;

namespace {

class Zeichenhilfen : public ZeichenFixture {};

TEST_F(Zeichenhilfen, TheAzimuthControlsFollowEachOther)
{
    ASSERT_TRUE(form->AzimutBox);
    // An empty project on "Dachtypen": the first building takes the direction.
    EXPECT_FALSE(form->AzimutBox->isHidden());
    form->Azimutwinkel->SetAbsolutwinkel(90);
    EXPECT_EQ(form->AzTracker->value(), -90);
    EXPECT_EQ(form->edAbsolutwinkel->text(), QStringLiteral("90"));
    EXPECT_EQ(form->AZLabel->text(), QStringLiteral("Richtung -90 Ost"));
    EXPECT_EQ(SichtGamma, 90);

    form->AzTracker->setValue(0);
    EXPECT_EQ(form->AZLabel->text(), QStringLiteral("Richtung Süd"));
    EXPECT_EQ(form->edAbsolutwinkel->text(), QStringLiteral("180"));
    EXPECT_DOUBLE_EQ(form->Azimutwinkel->Absolutwinkel(), 180);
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
    std::vector<TFlaeche*> flaechen;
    for (int i = 0; i < dach->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(i)))
            flaechen.push_back(f);
    ASSERT_GE(flaechen.size(), 3u);
    AktuellesProjekt->SetSelected(false);
    flaechen[1]->SetSelected(true);
    RecordingCanvas canvas;
    ZeichneMarkierteFlaechen(*AktuellesProjekt, form->ZeichenRechteck(), canvas);
    ASSERT_EQ(canvas.Calls.size(), flaechen.size());
    EXPECT_EQ(canvas.Calls[0].Op, QStringLiteral("Polygon"));
    EXPECT_EQ(canvas.Calls[0].Brush.Color, 0xFFFFFFu);
    EXPECT_EQ(canvas.Calls[1].Brush.Color, 0x0000FFu);
    EXPECT_EQ(canvas.Calls[2].Brush.Color, 0xFFFFFFu);

    // The marking tool deselects first and flips a face per click.
    form->DXF_DWG_NachbearbeitungClick();
    EXPECT_FALSE(flaechen[1]->Selected);
    EXPECT_TRUE(form->FMarkierteFlaechenZeigen);
    form->PopMouseFunction();
    EXPECT_FALSE(form->FMarkierteFlaechenZeigen) << "the overlay goes with its tool";

    TProjekt leer;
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
    form->SpeedButton87->setChecked(true);
    form->SpeedButton87Click();
    ASSERT_TRUE(form->HorzRulerPanel && form->VertRulerPanel);
    EXPECT_FALSE(form->HorzRulerPanel->isHidden());
    EXPECT_FALSE(form->VertRulerPanel->isHidden());
    ASSERT_TRUE(form->Detailgitter);
    T2DGrid* gitter = form->Detailgitter.get();
    EXPECT_EQ(gitter->Einstellung, 7);
    EXPECT_EQ(gitter->Color, 0x808080u);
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
    EXPECT_EQ(bytes.right(2).toHex(), QByteArray("3412"));
    T2DGrid gelesen;
    EXPECT_EQ(cadtest::LoadFrom(gelesen, bytes), bytes.size());
    EXPECT_EQ(gelesen.Einstellung, 0x1234);
    EXPECT_EQ(FindStreamClassByName(QStringLiteral("T2DGrid")), nullptr);
}

} // namespace
