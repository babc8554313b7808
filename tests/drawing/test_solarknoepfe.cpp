// The solar buttons of the main window driven as a roofer would: start a
// tool, pick the face in the overall view, hover for the preview, click;
// and the gutter dimensioning's services to the outlet tool.
#include "CadTestSupport.h"
#include "ZeichenTestSupport.h"

#include "app/Zeichenflaeche.h"
#include "building/Dach.h"
#include "building/Solarmodule.h"
#include "building/ui/LukrasolarDefU.h"
#include "cad/Flaeche.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubTitel.h"
#include "lv/LVGrundlage.h"
#include "roofparts/Laufanlage.h"
#include "roofparts/Rinnen.h"
#include "roofparts/Rinnenablauf.h"
#include "tools/Solarklicks.h"
#include "tools/ui/SperrflaechenU.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using namespace massentest;

namespace {

class Solarknoepfe : public ZeichenFixture {
protected:
    void SetUp() override
    {
        ZeichenFixture::SetUp();
        haus = Haus();
        // A trapezoid of the long side: room for several modules.
        for (TFlaeche* kandidat : dachtest::Dachflaechen(*haus))
            if (kandidat->Count() == 4 && !f)
                f = kandidat;
        ASSERT_NE(f, nullptr);
        DialogeAufzeichnen();
    }
    void TearDown() override
    {
        while (form->FMouseFunctions.Count() > 0)
            form->PopMouseFunction();
        QApplication::processEvents();
        SetDetailObjekt(nullptr);
        ZeichenFixture::TearDown();
    }
    // The screen position of a point of the face's flat copy, after a paint.
    QPoint Flach(double x, double y)
    {
        form->Image1Paint();
        RPunkt min, max;
        InitMinMax(min, max);
        f->FlachKopie->GetMinMax(min, max);
        return TPunkt(RPunkt{min.X + x, min.Y + y, 0}, true).ToScreen(DetailRechteck);
    }
    // The face's middle in the overall view.
    QPoint ImGesamtbild()
    {
        form->Image1Paint();
        RPunkt s{};
        for (int i = 0; i < f->Count(); ++i) {
            const RPunkt p = f->Punkt(i)->GetPosition();
            s = {s.X + p.X / f->Count(), s.Y + p.Y / f->Count(), s.Z + p.Z / f->Count()};
        }
        return TPunkt(s, true).ToScreen(form->ZeichenRechteck());
    }
    TDach* haus = nullptr;
    TFlaeche* f = nullptr;
};

TEST_F(Solarknoepfe, SevenButtonsInTheirGroupWithTheirHints)
{
    const std::pair<TSpeedButton*, const char*> knoepfe[] = {
        {form->btnSperrflaeche, "Sperrfläche festlegen - auf dieser können keine Module platziert werden"},
        {form->btnModulaufziehen, "Bereich für Module durch aufziehen mit der Maus festlegen"},
        {form->btnModulauto, "Module automatisch belegen"},
        {form->btnModuleinzel, "Module manuell platzieren"},
        {form->btnKillModules, "Module und Sperrflächen löschen"},
        {form->btnModulMove, "Module verschieben"},
        {form->btnChangeModulType, "Modultyp nachträglich festlegen"},
    };
    for (const auto& [knopf, hint] : knoepfe) {
        ASSERT_NE(knopf, nullptr) << hint;
        EXPECT_EQ(knopf->parentWidget(), form->gbLukrasolar);
        EXPECT_TRUE(knopf->toolTip().startsWith(QString::fromUtf8(hint))) << knopf->toolTip().toStdString();
    }
}

TEST_F(Solarknoepfe, AClickInTheOverallViewShowsTheFaceAndDoesNothingElse)
{
    SetDetailObjekt(nullptr);
    form->btnModulaufziehen->click();
    ASSERT_EQ(form->FMouseFunctions.Count(), 1) << "the tool runs and waits for a face";
    EXPECT_FALSE(DetailansichtAktiv);
    EXPECT_TRUE(meldungen.join(QString()).contains(QStringLiteral("Wähle bitte zuerst eine Dachfläche aus")));
    ASSERT_TRUE(form->LukraSolarDefForm);
    const QPoint p = ImGesamtbild();
    form->HandleMouseDown(mbLeft, 0, p.x(), p.y());
    form->HandleMouseUp(mbLeft, 0, p.x(), p.y());
    EXPECT_TRUE(DetailansichtAktiv);
    auto* gezeigt = dynamic_cast<TFlaeche*>(GetDetailObjekt());
    ASSERT_NE(gezeigt, nullptr) << "a face of the house under the mouse";
    EXPECT_EQ(haus->IndexOf(gezeigt) >= 0, true);
    ASSERT_TRUE(form->FSolar);
    EXPECT_FALSE(form->FSolar->Bezugspunkt) << "the face click sets no corner";
    EXPECT_EQ(gezeigt->Solarmodule->Count(), 0);
    EXPECT_EQ(form->FMouseFunctions.Count(), 1);
}

TEST_F(Solarknoepfe, DraggingAFieldLaysModulesAndEndsTheTool)
{
    SetDetailObjekt(f);
    form->btnModulaufziehen->click();
    ASSERT_TRUE(DetailansichtAktiv);
    ASSERT_TRUE(form->LukraSolarDefForm);
    // The sister tool gives way instead of ending both.
    form->btnModulauto->click();
    ASSERT_EQ(form->FMouseFunctions.Count(), 1);
    EXPECT_EQ(form->FMouseFunctions.GetTop()->Button, form->btnModulauto);
    form->btnModulaufziehen->click();
    ASSERT_EQ(form->FMouseFunctions.GetTop()->Button, form->btnModulaufziehen);
    ASSERT_TRUE(DetailansichtAktiv);

    const QPoint a = Flach(1, 0.2), b = Flach(6, 3.5);
    form->MouseProcModulAufziehenMove(0, a.x(), a.y());
    EXPECT_EQ(form->FAufforderungText, QStringLiteral("Bitte Startpunkt des Bereiches anklicken"));
    form->HandleMouseDown(mbLeft, 0, a.x(), a.y());
    form->HandleMouseUp(mbLeft, 0, a.x(), a.y());
    form->MouseProcModulAufziehenMove(0, b.x(), b.y());
    ASSERT_TRUE(form->FSolarVorschau.Rahmen) << "the focus rectangle follows the mouse";
    EXPECT_EQ(*form->FSolarVorschau.Rahmen, QRect(a, b).normalized());
    const int vorher = f->Solarmodule->Count();
    form->HandleMouseDown(mbLeft, 0, b.x(), b.y());
    form->HandleMouseUp(mbLeft, 0, b.x(), b.y());
    EXPECT_GT(f->Solarmodule->Count(), vorher);
    EXPECT_EQ(form->FMouseFunctions.Count(), 0) << "one field per run";
    QApplication::processEvents();
    EXPECT_FALSE(form->LukraSolarDefForm) << "its dialog closes with it";
    EXPECT_FALSE(DetailansichtAktiv);
}

TEST_F(Solarknoepfe, PlaceMoveAndDeleteASingleModule)
{
    SetDetailObjekt(f);
    form->btnModuleinzel->click();
    ASSERT_TRUE(DetailansichtAktiv);
    ASSERT_TRUE(form->LukraSolarDefForm);
    const QPoint p = Flach(3, 0.5);
    form->MouseProcModulEinzelMove(0, p.x(), p.y());
    ASSERT_TRUE(form->FSolarVorschau.Modul) << "the preview module";
    EXPECT_TRUE(form->FSolarVorschau.Abstaende);
    EXPECT_EQ(form->FSolar->ModulUmriss.size(), 4u);
    EXPECT_FALSE(form->FSolar->NichtErlaubt);
    const int vorher = f->Solarmodule->Count();
    form->HandleMouseDown(mbLeft, 0, p.x(), p.y());
    form->HandleMouseUp(mbLeft, 0, p.x(), p.y());
    ASSERT_EQ(f->Solarmodule->Count(), vorher + 1);
    EXPECT_EQ(form->FMouseFunctions.Count(), 1) << "the tool stays for the next module";

    // On the module just laid: the "no" cursor, and the click is ignored.
    form->MouseProcModulEinzelMove(0, p.x(), p.y());
    EXPECT_TRUE(form->FSolar->NichtErlaubt);
    EXPECT_EQ(form->Image1->cursor().shape(), Qt::ForbiddenCursor);
    form->HandleMouseDown(mbLeft, 0, p.x(), p.y());
    form->HandleMouseUp(mbLeft, 0, p.x(), p.y());
    EXPECT_EQ(f->Solarmodule->Count(), vorher + 1);

    // The move tool closes the module dialog and keeps the detail view.
    form->btnModulMove->click();
    QApplication::processEvents();
    EXPECT_FALSE(form->LukraSolarDefForm);
    ASSERT_TRUE(DetailansichtAktiv);
    const QPoint m = Flach(3.3, 0.9);
    form->HandleMouseDown(mbLeft, 0, m.x(), m.y());
    EXPECT_EQ(form->VerschiebeModus, 2);
    EXPECT_EQ(form->PunktreihenAuswahl, std::vector<int>{vorher});
    // Offscreen no button is held: the release is handed in directly.
    form->MouseProcModulSchiebenUp(mbLeft, 0, m.x(), m.y());
    EXPECT_EQ(form->VerschiebeModus, 0);

    form->btnKillModules->click();
    ASSERT_TRUE(DetailansichtAktiv);
    EXPECT_TRUE(form->PunktreihenAuswahl.empty()) << "the move tool's selection goes with it";
    form->HandleMouseDown(mbLeft, 0, m.x(), m.y());
    form->HandleMouseUp(mbLeft, 0, m.x(), m.y());
    EXPECT_EQ(f->Solarmodule->Count(), vorher);
    form->PopMouseFunction();
    EXPECT_FALSE(DetailansichtAktiv) << "ending the tool leaves the detail view";
}

TEST_F(Solarknoepfe, ABadRasterIsReportedOnceNotAtEveryMove)
{
    SetDetailObjekt(f);
    form->btnSperrflaeche->click();
    ASSERT_TRUE(form->SperrflaechenForm);
    form->SperrflaechenForm->edXRaster->setText(QStringLiteral("abc"));
    meldungen.clear();
    const QPoint a = Flach(1, 1), b = Flach(2, 2);
    form->MouseProcSperrflaecheMove(0, a.x(), a.y());
    form->MouseProcSperrflaecheMove(0, b.x(), b.y());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("X Raster in m")));
    EXPECT_TRUE(form->FSolarVorschau.Abstaende) << "0,1 m is used";

    // Two clicks define the area; the dialog shows its size on the way.
    form->SperrflaechenForm->edXRaster->setText(QStringLiteral("0,1"));
    const int vorher = f->Sperrflaechen->Count();
    form->MouseProcSperrflaecheMove(0, a.x(), a.y());
    form->HandleMouseDown(mbLeft, 0, a.x(), a.y());
    form->HandleMouseUp(mbLeft, 0, a.x(), a.y());
    form->MouseProcSperrflaecheMove(0, b.x(), b.y());
    EXPECT_TRUE(form->FSolarVorschau.Rahmen);
    EXPECT_EQ(form->SperrflaechenForm->edWidth->text(), QStringLiteral("1,000"));
    form->HandleMouseDown(mbLeft, 0, b.x(), b.y());
    form->HandleMouseUp(mbLeft, 0, b.x(), b.y());
    EXPECT_EQ(f->Sperrflaechen->Count(), vorher + 1);
}

TEST_F(Solarknoepfe, TheGutterDimensioningServesTheOutletTool)
{
    // A run without a stored record for its eaves is not dimensioned.
    const TRinnenDimDienste& d = RinnenDimDienste();
    EXPECT_TRUE(d.IstDimensioniert && d.ErgebnisGueltig && d.AblaufDialog && d.NeuAuswerten);
    EXPECT_FALSE(RinneIstDimensioniert(nullptr));
    AktuellesProjekt->RebuildRinnen();
    ASSERT_TRUE(AktuellesProjekt->Rinnen);
    ASSERT_GT(AktuellesProjekt->Rinnen->Count(), 0);
    for (int i = 0; i < AktuellesProjekt->Rinnen->Count(); ++i)
        EXPECT_FALSE(RinneIstDimensioniert(dynamic_cast<TRinne*>(AktuellesProjekt->Rinnen->Child(i))));
    // The "l/s" button's services: the house's eaves runs are pitched-roof runs.
    ASSERT_TRUE(d.HatSteildachRinnen && d.VorgabeDialog && d.Dialog);
    EXPECT_TRUE(d.HatSteildachRinnen(*AktuellesProjekt));
    TProjekt leer;
    EXPECT_FALSE(d.HatSteildachRinnen(leer));
}

} // namespace

// Starting a solar tool ends the snow-guard tool that ran: the status line
// no longer asks for its reference point. The intersection the solar tools
// switch off asks nothing about the LV in the middle of the placing.
TEST_F(Solarknoepfe, ASolarToolEndsTheToolBeforeAndNoLVQuestionInterruptsIt)
{
    auto* titel = new TVubTitel;
    titel->SetName(QStringLiteral("Dachdeckungsarbeiten"));
    auto* position = new TVubPosition;
    position->Name = QStringLiteral("Lattung");
    titel->Add(position);
    AktuellesProjekt->Positionsgruppen->Add(titel);
    AktuellesProjekt->BuildLVTitel();
    // A drainage layer without gutters, and the house moved after the LV:
    // a check now would offer gutters and a new LV.
    auto* entwaesserung = new TVubSchicht;
    entwaesserung->SetSchichtDatei(QStringLiteral("/pools/Entwässerung/Rinnen.pl2"));
    AktuellesProjekt->NeueindeckungSchichten->Add(entwaesserung);
    LVGrundlageMerken(*AktuellesProjekt);
    haus->Verschieben(0.5, 0, 0);
    ASSERT_EQ(AktuellesProjekt->SchneideModus, 0);

    SetDetailObjekt(f);
    form->SpeedButton87->setChecked(true);
    form->SpeedButton87Click();
    ASSERT_TRUE(DetailansichtAktiv);
    auto* gitter = new TSchneefanggitter(0, 1);
    gitter->Dachflaeche = f;
    form->DSNeuesTeilPlatzieren(nullptr, gitter);
    ASSERT_EQ(form->FMouseFunctions.Count(), 1);
    form->Image1Paint();
    // A click into the face catches no corner: the tool asks for one.
    const QPoint mitte = Flach(3, 2);
    form->HandleMouseDown(mbLeft, 0, mitte.x(), mitte.y());
    form->HandleMouseUp(mbLeft, 0, mitte.x(), mitte.y());
    ASSERT_TRUE(form->StatusPanel0->text().startsWith(QStringLiteral("Bitte eine Ecke oder einen Hilfspunkt")))
        << form->StatusPanel0->text().toStdString();
    ASSERT_EQ(form->DSTeil, gitter);

    meldungen.clear();
    form->btnModuleinzel->click();
    ASSERT_EQ(form->FMouseFunctions.Count(), 1);
    EXPECT_EQ(form->FMouseFunctions.GetTop()->Button, form->btnModuleinzel);
    EXPECT_FALSE(form->StatusPanel0->text().startsWith(QStringLiteral("Bitte eine Ecke oder einen Hilfspunkt")));
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 1);
    for (const QString& m : meldungen)
        EXPECT_FALSE(m.contains(QStringLiteral("LV")) || m.contains(QStringLiteral("Dachrinnen"))) << m.toStdString();
}
