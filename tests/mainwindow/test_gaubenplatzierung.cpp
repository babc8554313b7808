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

#include "building/Dachfenster.h"
#include "cad/Kante.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>

#include <map>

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
    TGaube* gaube() const
    {
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            if (auto* g = dynamic_cast<TGaube*>(AktuellesProjekt->Child(i)))
                return g;
        return nullptr;
    }
    QLineEdit* feld(const char* name) const
    {
        return form->PageControl1->findChild<QLineEdit*>(QLatin1String(name));
    }
    void tippen(std::initializer_list<std::pair<const char*, const char*>> werte) { Tippen(*form, werte); }
    // A new project with the gable of the roofer's walk: 12 x 9 m, 40
    // degrees, verges 0,4, eaves 0,5; then the dormer page.
    void hausUndGaubenseite(int seite)
    {
        form->ProjektErsetzen(std::make_unique<TProjekt>());
        form->PageControl2->setCurrentWidget(form->TabSheet3);
        form->SpeedButton18Click(form->TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp1")));
        tippen({{"lsatt", "12"}, {"bsatt", "9"}, {"ueolsatt", "0,4"}, {"ueorsatt", "0,4"}, {"tue1satt", "0,5"},
                {"tue2satt", "0,5"}, {"neig1satt", "40"}, {"neig2satt", "40"}});
        form->SpeedButton22Click(form->SpeedButton22);
        ASSERT_EQ(AktuellesProjekt->Count(), 1);
        form->PageControl2->setCurrentWidget(form->TabSheet4);
        QObject* knopf = nullptr;
        for (QObject* k : form->TabSheet4->findChildren<QObject*>())
            if (k->property("Tag").toInt() == seite && k->property("Tag").isValid())
                knopf = k;
        ASSERT_NE(knopf, nullptr);
        form->SpeedButton18Click(knopf);
        ASSERT_EQ(form->PageControl1->currentIndex(), seite);
        QApplication::processEvents();
    }
    // The roof area of the dormer and the cut-out it makes in the house.
    std::pair<double, double> gaubenflaechen() const
    {
        double dach = 0, loch = 0;
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            if (auto* d = dynamic_cast<TDach*>(AktuellesProjekt->Child(i)))
                for (TFlaeche* f : FlaechenIn(*d)) {
                    if (dynamic_cast<TGaube*>(d) && f->Typ == ftDach)
                        dach += f->GetMenge(true);
                    if (!dynamic_cast<TGaube*>(d))
                        loch += f->GetFehlflaechenSumme();
                }
        return {dach, loch};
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

// A placed dormer taken back to its page and inserted again is fitted to
// the roof where it stood, as it was.
TEST_F(GaubenPlatzierung, ADormerEditedOnItsPageIsFittedWhereItStood)
{
    hausUndGaubenseite(13);
    tippen({{"sgb", "3"}, {"sgn", "20"}, {"sgth", "1,1"}, {"sgabmw", "0,5"}});
    form->rbPlaceAndNew->setChecked(true);
    klick(ueber({6, 1.5, 0}));
    ASSERT_EQ(gauben(), 1);
    const auto vorher = gaubenflaechen();
    ASSERT_NEAR(vorher.first, 8.870, 5e-4);
    const RPunkt platz = gaube()->RefPoint->GetPosition();
    ASSERT_TRUE(EigenschaftenKlicken(*gaube()));
    ASSERT_EQ(form->BearbeitetesGebaeude, gaube());
    form->rbPlace->setChecked(true);
    form->SpeedButton43Click();
    ASSERT_EQ(gauben(), 1);
    EXPECT_TRUE(form->GetUndoName().endsWith(QStringLiteral(" bearbeiten"))) << form->GetUndoName().toStdString();
    EXPECT_NEAR(gaubenflaechen().first, vorher.first, 5e-4);
    EXPECT_NEAR(gaubenflaechen().second, vorher.second, 5e-4);
    EXPECT_NEAR(gaube()->RefPoint->GetPosition().X, platz.X, 1e-6);
}

// Undo brings back a project without the dormer: the placement box drops
// the placement it showed on the project that was, and with it the face
// clicked there; it shows the project as it is now.
TEST_F(GaubenPlatzierung, UndoDropsThePlacementTheBoxShows)
{
    form->rbPlaceAndNew->setChecked(true);
    klick(ueber({3, 2, 0}));
    ASSERT_EQ(gauben(), 1);
    form->rbPlace->setChecked(true);
    klick(ueberDachflaeche());
    ASSERT_TRUE(form->FVorschauProjekt);
    form->Rckgngig1Click();
    QApplication::processEvents();
    EXPECT_EQ(gauben(), 0);
    EXPECT_FALSE(form->FVorschauProjekt) << "the placement on the undone project is gone";
    EXPECT_EQ(form->FAngeklickteFlaeche, nullptr);
}

// Both ways of putting a clicked dormer into the project give the dormer
// fitted to the roof: its back runs into the main roof, no wall closes it
// off above the roof, and the main roof is cut out where it stands.
TEST_F(GaubenPlatzierung, EveryWayOfInsertingAClickedDormerGivesItFittedToTheRoof)
{
    struct Fall {
        const char* was;
        int seite;
        std::vector<std::pair<const char*, const char*>> werte;
        double dach, loch;                      // the dormer's roof, the cut-out in the house
        std::vector<const char*> zeilen, keine; // tree lines there, and lines an unfitted dormer has
    };
    const Fall faelle[] = {
        {"Schleppgaube",
         13,
         {{"sgb", "3"}, {"sgn", "20"}, {"sgth", "1,1"}, {"sgueol", "0,3"}, {"sgueor", "0,3"}, {"sguet", "0,3"},
          {"sgabmw", "0,5"}},
         8.870,
         7.890,
         {"Gaubendachfläche 1 | 8,870 qm"},
         {"Pultfirst | 3,000m", "Wandlagerkehle | 3,000m", "Gaubenwand 4"}},
        {"Satteldachgaube",
         14,
         {{"sagth", "1,7"}},
         5.6607,
         3.108,
         {"First | 2,979 m", "Kehle | 1,480 m"},
         {"Gaubenwand 3 | 0,022 qm", "Ortgang links | 0,213 m", "First | 2,800 m"}},
    };
    for (const Fall& fall : faelle)
        for (const bool sofort : {true, false}) {
            SCOPED_TRACE(std::string(fall.was) + (sofort ? ", placed and inserted at once" : ", placed, then inserted"));
            hausUndGaubenseite(fall.seite);
            for (auto [name, wert] : fall.werte)
                tippen({{name, wert}});
            (sofort ? form->rbPlaceAndNew : form->rbPlace)->setChecked(true);
            klick(ueber({6, 1.5, 0}));
            if (!sofort) {
                ASSERT_EQ(gauben(), 0);
                ASSERT_TRUE(form->FVorschauProjekt);
                form->SpeedButton43Click();
            }
            ASSERT_EQ(gauben(), 1);
            const auto [dach, loch] = gaubenflaechen();
            EXPECT_NEAR(dach, fall.dach, 5e-4);
            EXPECT_NEAR(loch, fall.loch, 5e-4);
            QStringList zeilen = BaumText(*form).split(QLatin1Char('\n'));
            for (QString& z : zeilen)
                z = z.trimmed();
            for (const char* z : fall.zeilen)
                EXPECT_TRUE(zeilen.contains(QString::fromUtf8(z))) << z;
            for (const char* z : fall.keine)
                EXPECT_FALSE(zeilen.join(QLatin1Char('\n')).contains(QString::fromUtf8(z))) << z;
        }
}

} // namespace
