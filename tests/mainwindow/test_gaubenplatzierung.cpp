// The placement box below the dormer pages: a click on a roof face places
// the typed dormer there (for the insertion, or at once), a click in delete
// mode takes a roof structure out.
#include "MassenTestSupport.h"

#include "building/Dach.h"
#include "building/Gaube.h"
#include "cad/Flaeche.h"
#include "foundation/ui/SpeedButton.h"
#include "input/Dachrechner.h"
#include "input/Eingabeseitenaufbau.h"
#include "project/GaubenProbe.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>

using namespace massentest;

namespace {

class GaubenPlatzierung : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        GaubenLive() = TGaubenLiveZustand{};
        VerschneidungsHinweisHook = [](const QString&, const QString&) {};
        form = ShownForm();
        // A gable roof from its page defaults, then the shed-dormer page.
        form->PageControl2->setCurrentWidget(form->TabSheet3);
        form->SpeedButton18Click(form->TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp1")));
        form->SpeedButton22Click(nullptr);
        ASSERT_EQ(AktuellesProjekt->Count(), 1);
        form->PageControl2->setCurrentWidget(form->TabSheet4);
        form->SpeedButton18Click(form->TabSheet4->findChild<QObject*>(QStringLiteral("SpeedButton34")));
        ASSERT_EQ(form->PageControl1->currentIndex(), 13);
        QApplication::processEvents();
        ASSERT_TRUE(form->VorschauPB && form->VorschauPB->isVisible()) << "the box is on the dormer page";
        ASSERT_TRUE(dynamic_cast<TGaube*>(form->Eingabeseiten->Rechner().VorschauObjekt(13)));
    }
    void TearDown() override
    {
        form.reset();
        VerschneidungsHinweisHook = nullptr;
        GaubenLive() = TGaubenLiveZustand{};
        MassenFixture::TearDown();
    }
    // The box point over the middle of the house's first 45 degree face.
    QPoint ueberDachflaeche() const { return ueber(dachflaechenmitte()); }
    RPunkt dachflaechenmitte() const
    {
        auto* haus = dynamic_cast<TDach*>(AktuellesProjekt->Child(0));
        TFlaeche* flaeche = nullptr;
        for (int i = 0; i < haus->Count() && !flaeche; ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(haus->Child(i)); f && IsEqual(f->Alpha, 45))
                flaeche = f;
        EXPECT_NE(flaeche, nullptr);
        RPunkt mitte{};
        int n = 0;
        for (int k = 0; flaeche && k < flaeche->Count(); ++k)
            if (auto* p = dynamic_cast<TPunkt*>(flaeche->Child(k))) {
                const RPunkt q = p->GetPosition();
                mitte = {mitte.X + q.X, mitte.Y + q.Y, mitte.Z + q.Z};
                ++n;
            }
        return {mitte.X / n, mitte.Y / n, mitte.Z / n};
    }
    // The box point over a model point.
    QPoint ueber(const RPunkt& mitte) const
    {
        const QRect r = form->VorschauPB->rect();
        const ViewStateGuard ansicht;
        SichtAlpha = 0;
        SichtBeta = -90;
        SichtGamma = 0;
        ZoomFaktor = 1;
        FitViewScaleXY(r, AktuellesProjekt, 1.1);
        return TPunkt(mitte, true).ToScreen(r);
    }
    void klick(QPoint p)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), form->VorschauPB->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->VorschauPB, &e);
    }
    int gauben() const
    {
        int n = 0;
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            n += dynamic_cast<TGaube*>(AktuellesProjekt->Child(i)) != nullptr;
        return n;
    }

    std::unique_ptr<TMassen> form;
};

TEST_F(GaubenPlatzierung, PlaceOnlyKeepsTheProjectAndTheInsertionUsesThePlace)
{
    const QImage bild = form->VorschauPB->grab().toImage();
    int farbig = 0;
    for (int y = 0; y < bild.height(); y += 2)
        for (int x = 0; x < bild.width(); x += 2)
            farbig += bild.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(farbig, 50) << "the box shows the house from above";

    ASSERT_TRUE(form->rbPlace->isChecked());
    klick(ueberDachflaeche());
    EXPECT_EQ(gauben(), 0) << "placing only changes nothing yet";
    ASSERT_TRUE(form->FVorschauProjekt);
    EXPECT_NE(form->FAngeklickteFlaeche, nullptr);
    EXPECT_TRUE(GaubenLive().KlickGueltig);
    const RPunkt platz = form->FGaubenPosition;
    // Where the box was clicked, whichever view set the eye point last.
    EXPECT_NEAR(platz.X, dachflaechenmitte().X, 0.05);

    form->SpeedButton43Click();
    ASSERT_EQ(gauben(), 1);
    TGaube* g = nullptr;
    for (int i = 0; i < AktuellesProjekt->Count(); ++i)
        if (auto* d = dynamic_cast<TGaube*>(AktuellesProjekt->Child(i)))
            g = d;
    ASSERT_TRUE(g && g->RefPoint);
    EXPECT_NEAR(g->RefPoint->GetPosition().X, platz.X, 1e-6);
    EXPECT_NEAR(g->RefPoint->GetPosition().Y, platz.Y, 1e-6);
    EXPECT_FALSE(form->FVorschauProjekt) << "the preview goes with the insertion";
}

TEST_F(GaubenPlatzierung, PlaceAndNewInsertsAtOnceAndDeleteTakesItOutAgain)
{
    form->rbPlaceAndNew->setChecked(true);
    const QPoint p = ueberDachflaeche();
    klick(p);
    ASSERT_EQ(gauben(), 1);
    EXPECT_TRUE(AktuellesProjekt->IsModified());
    EXPECT_FALSE(form->FVorschauProjekt);

    // A click beside every roof changes nothing.
    form->rbDelete->setChecked(true);
    klick(QPoint(2, 2));
    EXPECT_EQ(gauben(), 1);
    TGaube* g = nullptr;
    for (int i = 0; i < AktuellesProjekt->Count(); ++i)
        if (auto* d = dynamic_cast<TGaube*>(AktuellesProjekt->Child(i)))
            g = d;
    ASSERT_TRUE(g);
    RPunkt min, max;
    InitMinMax(min, max);
    g->GetMinMax(min, max);
    klick(ueber({(min.X + max.X) / 2, (min.Y + max.Y) / 2, max.Z}));
    EXPECT_EQ(gauben(), 0);
    EXPECT_EQ(AktuellesProjekt->Count(), 1) << "the house stays";
    form->Rckgngig1Click();
    EXPECT_EQ(gauben(), 1) << "one undo step brings the dormer back";
}

} // namespace
