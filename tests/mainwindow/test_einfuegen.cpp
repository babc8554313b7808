// "Haus in das Projekt übernehmen": the house pages into the project, the
// placement dialog, the edit of a standard building, and the hint of the
// second building.
#include "MassenTestSupport.h"

#include "../pdf/PdfTools.h"
#include "app/AufmassAusgabe.h"
#include "app/LeistenStufen.h"
#include "app/Zeichenflaeche.h"
#include "app/projektoptionenunit.h"
#include "app/ui/DruckvorschauU.h"
#include "app/ui/GebaeudePlatzierungU.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/PageWrt.h"
#include "building/Dachfenster.h"
#include "building/Gaube.h"
#include "building/Kamin.h"
#include "building/StandardDach.h"
#include "building/StdFlachdach.h"
#include "building/ui/StdFlachdachPanel.h"
#include "cad/Flachdachflaeche.h"
#include "roofparts/Dachsystem.h"
#include "input/Eingabeseiten.h"
#include "cad/Flaeche.h"
#include "foundation/PascalFormat.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubSchicht.h"
#include "../input/Ziegeleindeckung.h"
#include "datapool/vubScriptHost.h"
#include "foundation/HintDlgs.h"
#include "foundation/MenuModel.h"
#include "foundation/ui/MaskenStilU.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "foundation/ui/WinkelKreis.h"
#include "foundation/globals.h"
#include "foundation/ui/BaseFormU.h"
#include "input/Dachrechner.h"
#include "input/Eingabeseitenaufbau.h"
#include "input/Fensterseite.h"
#include "project/Projekt.h"
#include "cad/Dachpunkt.h"
#include "cad/Kante.h"
#include "cad/cadtypes.h"
#include "datapool/vubBetraege.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "datapool/vubAustausch.h"
#include "datapool/vubLookups.h"
#include "lv/LVErzeugung.h"
#include <QDir>
#include <map>

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QTimer>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <cmath>

using namespace massentest;

namespace {


class Einfuegen : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        form = ShownForm();
        GebaeudePlatzierungExecHook = [this](TGebaeudePlatzierung& d) {
            ++dialoge;
            titel = d.windowTitle();
            vorschlagX = d.X->text();
            d.X->setText(x);
            d.Y->setText(y);
            d.Gamma->setText(gamma);
            return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        VerschneidungsHinweisHook = [this](const QString& schluessel, const QString&) { hinweise << schluessel; };
    }
    void TearDown() override
    {
        GebaeudePlatzierungExecHook = nullptr;
        VerschneidungsHinweisHook = nullptr;
        form.reset();
        MassenFixture::TearDown();
        SetHintFilePath(QString());
    }

    QLineEdit* feld(const char* name) { return form->PageControl1->findChild<QLineEdit*>(QLatin1String(name)); }

    // The Walmdach page of "Dachtypen", the length given, then the insert button.
    void walmdachEinfuegen(const char* laenge = "10")
    {
        form->PageControl2->setCurrentWidget(form->TabSheet3);
        QObject* knopf = form->TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp2"));
        ASSERT_NE(knopf, nullptr);
        form->SpeedButton18Click(knopf);
        ASSERT_EQ(form->PageControl1->currentIndex(), 2);
        feld("lwalm")->setText(QLatin1String(laenge));
        form->SpeedButton22Click(form->SpeedButton22);
    }

    // A new project of the 12 m hip house at (5, 2) turned by 90°; a window
    // placed next goes to (4, 1) onto its front face.
    void walmdachFuerFenster()
    {
        form->ProjektErsetzen(std::make_unique<TProjekt>());
        x = QStringLiteral("5");
        y = QStringLiteral("2");
        gamma = QStringLiteral("90");
        walmdachEinfuegen("12");
        x = QStringLiteral("4");
        y = QStringLiteral("1");
        gamma = QStringLiteral("0");
    }

    // The opening page with 3 x 2 m (button "SpeedButton74") or the window
    // page with an ORVIA window (button "SpeedButton33").
    void fensterseiteFuellen(const char* knopf)
    {
        form->SpeedButton18Click(form->TabSheet4->findChild<QObject*>(QLatin1String(knopf)));
        if (QLatin1String(knopf) == QLatin1String("SpeedButton74")) {
            feld("oebr")->setText("3");
            feld("oeho")->setText("2");
        } else {
            form->Eingabeseiten->Fensterseite()->ComboBox1->setCurrentText(QStringLiteral("ORVIA"));
            form->Eingabeseiten->Fensterseite()->ComboBox1Change();
        }
    }

    int gebaeude() const
    {
        int n = 0;
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            n += dynamic_cast<TDach*>(AktuellesProjekt->Child(i)) != nullptr;
        return n;
    }
    TDach* gebaeudeAn(int i) const { return dynamic_cast<TDach*>(AktuellesProjekt->Child(i)); }

    static void box(TCADBase& o, RPunkt& min, RPunkt& max)
    {
        InitMinMax(min, max);
        o.GetMinMax(min, max);
    }

    std::unique_ptr<TMassen> form;
    int dialoge = 0;
    QString titel;
    QString vorschlagX;
    QString x = QStringLiteral("5"), y = QStringLiteral("2"), gamma = QStringLiteral("90");
    bool ok = true;
    QStringList hinweise;
    QTemporaryDir hinweisOrdner; // the hint store of a test that switches hints
};

TEST_F(Einfuegen, TheWarmUpOfTheSetUpLeavesNoTrace)
{
    ASSERT_NE(AktuellesProjekt, nullptr);
    EXPECT_EQ(AktuellesProjekt->Count(), 0);
    EXPECT_FALSE(AktuellesProjekt->IsModified());
    EXPECT_EQ(form->GetUndoIndex(), -1);
    EXPECT_TRUE(form->Dateiname.isEmpty());
    EXPECT_EQ(form->windowTitle(), ProgramTitle());
    EXPECT_EQ(form->PageControl2->currentWidget(), form->TabSheet3);
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    EXPECT_EQ(form->BearbeitetesGebaeude, nullptr);
}

TEST_F(Einfuegen, FirstHouseGoesInWithoutTheDialogAndLeavesTheDrawingShown)
{
    ASSERT_NE(AktuellesProjekt, nullptr);
    walmdachEinfuegen("12");
    ASSERT_EQ(gebaeude(), 1);
    EXPECT_EQ(dialoge, 0);
    EXPECT_EQ(gebaeudeAn(0)->Name, QStringLiteral("Walmdach"));
    EXPECT_TRUE(gebaeudeAn(0)->Selected);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Walmdach dem Projekt hinzufügen"));
    EXPECT_EQ(form->PageControl1->currentWidget(), form->Testvyk);
    EXPECT_TRUE(hinweise.isEmpty());
    // A clone: the page keeps its own preview.
    EXPECT_NE(gebaeudeAn(0), form->Eingabeseiten->Rechner().VorschauDach(2));
    RPunkt min, max;
    box(*gebaeudeAn(0), min, max);
    EXPECT_GT(max.X - min.X, 12.0);
}

TEST_F(Einfuegen, SecondHouseIsPlacedByTheDialogAndTheHintComesOnce)
{
    walmdachEinfuegen();
    RPunkt pmin, pmax;
    box(*AktuellesProjekt, pmin, pmax);
    // Manual mode: the overlapping houses are not cut, only refreshed.
    AktuellesProjekt->SchneideModus = 1;
    walmdachEinfuegen();
    ASSERT_EQ(dialoge, 1);
    EXPECT_EQ(titel, QStringLiteral("Gebäude Platzierung"));
    ASSERT_EQ(gebaeude(), 2);
    TStandardDach* vorschau = form->Eingabeseiten->Rechner().VorschauDach(2);
    RPunkt vmin, vmax;
    box(*vorschau, vmin, vmax);
    EXPECT_EQ(vorschlagX, Format(QStringLiteral("%.3f"), {std::fabs(vmin.X) + pmax.X + 1}));
    // Moved by (5, 2, 0), turned by 90 degrees about (5, 2, 0).
    std::unique_ptr<TCADBase> erwartet(vorschau->Clone());
    erwartet->Verschieben(5, 2, 0);
    erwartet->DrehenGrad(RPunkt{5, 2, 0}, 0, 0, 90);
    RPunkt emin, emax, gmin, gmax;
    box(*erwartet, emin, emax);
    box(*gebaeudeAn(1), gmin, gmax);
    EXPECT_NEAR(gmin.X, emin.X, 1e-6);
    EXPECT_NEAR(gmin.Y, emin.Y, 1e-6);
    EXPECT_NEAR(gmax.X, emax.X, 1e-6);
    EXPECT_NEAR(gmax.Y, emax.Y, 1e-6);
    EXPECT_TRUE(gebaeudeAn(1)->Selected);
    EXPECT_FALSE(gebaeudeAn(0)->Selected);
    EXPECT_EQ(hinweise, QStringList{QStringLiteral("HintDlg_Verschneiden mehrerer Gebäude")});
}

TEST_F(Einfuegen, CancelInTheDialogLeavesProjectAndUndoAsTheyWere)
{
    walmdachEinfuegen();
    const int undo = form->GetUndoIndex();
    const QString baum = BaumText(*form);
    ASSERT_TRUE(baum.contains(QStringLiteral("Walmdach"))) << baum.toStdString();
    ok = false;
    walmdachEinfuegen();
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(gebaeude(), 1);
    EXPECT_EQ(form->GetUndoIndex(), undo);
    EXPECT_TRUE(hinweise.isEmpty());
    EXPECT_EQ(BaumText(*form), baum) << "the project tree as before";
}

TEST_F(Einfuegen, AFailedBuildIsNeverInserted)
{
    walmdachEinfuegen("0");
    EXPECT_EQ(gebaeude(), 0);
    EXPECT_EQ(form->GetUndoIndex(), -1);
}

TEST_F(Einfuegen, EditingReplacesTheBuildingInPlaceWithItsNameAndPosition)
{
    x = QStringLiteral("40");
    walmdachEinfuegen();
    walmdachEinfuegen();
    ASSERT_EQ(gebaeude(), 2);
    TDach* alt = gebaeudeAn(0);
    alt->Name = QStringLiteral("Haus A");
    RPunkt amin, amax;
    box(*alt, amin, amax);
    form->BearbeitetesGebaeude = alt;
    hinweise.clear();
    walmdachEinfuegen("14");
    EXPECT_EQ(dialoge, 1); // only the second house asked
    ASSERT_EQ(gebaeude(), 2);
    EXPECT_EQ(form->BearbeitetesGebaeude, nullptr);
    TDach* neu = gebaeudeAn(0);
    EXPECT_EQ(neu->Name, QStringLiteral("Haus A"));
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Haus A bearbeiten"));
    RPunkt nmin, nmax;
    box(*neu, nmin, nmax);
    // Same corner, four metres longer.
    EXPECT_NEAR(nmin.X, amin.X, 1e-6);
    EXPECT_NEAR(nmin.Y, amin.Y, 1e-6);
    EXPECT_NEAR(nmax.X - nmin.X, amax.X - amin.X + 4, 1e-6);
    EXPECT_TRUE(hinweise.isEmpty());
}

// The reference point of a building and the turn of its first face.
RPunkt Bezug(TDach& d)
{
    if (d.RefPoint)
        return d.RefPoint->GetPosition();
    for (int i = 0; i < d.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(d.Child(i)))
            return f->fpv;
    return {};
}

double ErsteDrehung(TDach& d)
{
    for (int i = 0; i < d.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(d.Child(i)))
            return f->Gamma;
    return 0;
}

TEST_F(Einfuegen, ThePopupOpensTheHousesPageAndInsertingReplacesItInPlace)
{
    x = QStringLiteral("30");
    walmdachEinfuegen("10");
    walmdachEinfuegen("12"); // at (30, 2), turned by 90 degrees
    ASSERT_EQ(gebaeude(), 2);
    TDach* alt = gebaeudeAn(1);
    alt->Name = QStringLiteral("Haus B");
    const RPunkt bezug = Bezug(*alt);
    const double drehung = ErsteDrehung(*alt);
    RPunkt amin, amax;
    box(*alt, amin, amax);
    ASSERT_GT(amax.Y - amin.Y, amax.X - amin.X) << "turned: the length runs along y";
    // Other texts on the page: the popup puts the house's own values back.
    feld("lwalm")->setText(QStringLiteral("7"));
    feld("bwalm")->setText(QStringLiteral("5"));
    form->PageControl2->setCurrentWidget(form->SymbolleistenTab);
    ASSERT_EQ(form->PageControl1->currentWidget(), form->Testvyk);

    ASSERT_TRUE(EigenschaftenKlicken(*alt));
    EXPECT_EQ(form->BearbeitetesGebaeude, alt);
    EXPECT_EQ(form->PageControl2->currentWidget(), form->TabSheet3);
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    EXPECT_EQ(feld("lwalm")->text(), QStringLiteral("12"));
    EXPECT_EQ(feld("bwalm")->text(), QStringLiteral("8"));
    EXPECT_EQ(form->Eingabeseiten->Rechner().VorschauDach(2)->WerteArray, alt->WerteArray);

    feld("lwalm")->setText(QStringLiteral("14"));
    hinweise.clear();
    form->SpeedButton22Click(form->SpeedButton22);
    EXPECT_EQ(dialoge, 1) << "no placement when a building is edited";
    ASSERT_EQ(gebaeude(), 2);
    EXPECT_EQ(form->BearbeitetesGebaeude, nullptr);
    TDach* neu = gebaeudeAn(1);
    EXPECT_NE(neu, alt);
    EXPECT_EQ(neu->Name, QStringLiteral("Haus B"));
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Haus B bearbeiten"));
    EXPECT_TRUE(neu->Selected);
    const RPunkt nbezug = Bezug(*neu);
    EXPECT_NEAR(nbezug.X, bezug.X, 1e-6);
    EXPECT_NEAR(nbezug.Y, bezug.Y, 1e-6);
    EXPECT_NEAR(nbezug.Z, bezug.Z, 1e-6);
    EXPECT_NEAR(ErsteDrehung(*neu), drehung, 1e-6);
    RPunkt nmin, nmax;
    box(*neu, nmin, nmax);
    EXPECT_NEAR(nmax.X - nmin.X, amax.X - amin.X, 1e-6);
    EXPECT_NEAR(nmax.Y - nmin.Y, amax.Y - amin.Y + 2, 1e-6);
    EXPECT_TRUE(hinweise.isEmpty());
    // Undo brings the 12 m house back.
    form->Rckgngig1Click();
    ASSERT_EQ(gebaeude(), 2);
    RPunkt umin, umax;
    box(*gebaeudeAn(1), umin, umax);
    EXPECT_NEAR(umax.Y - umin.Y, amax.Y - amin.Y, 1e-6);
}

// Every house page: edited through the popup and inserted unchanged, the
// house comes back the same.
TEST_F(Einfuegen, EveryHouseComesBackUnchangedFromItsPage)
{
    for (int seite = 0; seite <= 11; ++seite) {
        SCOPED_TRACE(seite);
        form->ProjektErsetzen(std::make_unique<TProjekt>());
        form->PageControl2->setCurrentWidget(form->TabSheet3);
        form->SpeedButton18Click(form->TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp%1").arg(seite)));
        form->SpeedButton22Click(form->SpeedButton22);
        ASSERT_EQ(gebaeude(), 1);
        TDach* alt = gebaeudeAn(0);
        RPunkt amin, amax;
        box(*alt, amin, amax);
        const int flaechen = alt->Count();
        // Another page in between: the popup opens the house's own.
        form->SpeedButton18Click(form->TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp%1").arg((seite + 1) % 12)));
        ASSERT_TRUE(EigenschaftenKlicken(*alt));
        ASSERT_EQ(form->PageControl1->currentIndex(), seite);
        form->SpeedButton22Click(form->SpeedButton22);
        ASSERT_EQ(gebaeude(), 1);
        TDach* neu = gebaeudeAn(0);
        EXPECT_EQ(neu->Count(), flaechen);
        RPunkt nmin, nmax;
        box(*neu, nmin, nmax);
        for (auto [a, n] : {std::pair{amin.X, nmin.X}, {amin.Y, nmin.Y}, {amin.Z, nmin.Z}, {amax.X, nmax.X},
                            {amax.Y, nmax.Y}, {amax.Z, nmax.Z}})
            EXPECT_NEAR(n, a, 1e-6);
    }
}

TEST_F(Einfuegen, TheInsertButtonOfTheFlatRoofBarPlacesToo)
{
    ASSERT_NE(form->SpeedButton125, nullptr);
    EXPECT_EQ(form->SpeedButton125->parentWidget(), form->TabSheet14);
    walmdachEinfuegen();
    form->PageControl1->setCurrentIndex(2);
    form->SpeedButton125->click();
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(gebaeude(), 2);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Walmdach dem Projekt hinzufügen"));
}

// The insertion shows "Funktionen", whose bars need more height; an input tab
// shown again afterwards must not keep it and spread its buttons over it.
// Before it the azimuth group of the first building makes every input tab
// taller; with it gone they share the default height.
TEST_F(Einfuegen, TheInputTabsKeepTheirHeightAndButtonsAfterAnInsertion)
{
    form->PageControl2->setCurrentWidget(form->TabSheet3);
    QApplication::processEvents();
    auto* walmdach = form->TabSheet3->findChild<QWidget*>(QStringLiteral("Dachtyp2"));
    ASSERT_NE(walmdach, nullptr);
    const QRect knopf = walmdach->geometry();
    const int hoehe = form->PageControl2->height();
    walmdachEinfuegen();
    ASSERT_EQ(gebaeude(), 1);
    ASSERT_EQ(form->PageControl2->currentWidget(), form->SymbolleistenTab);
    ASSERT_GT(form->PageControl2->height(), hoehe); // else the case shows nothing
    const int standard = DefaultToolBarHeight(SymbolLevel(UserSettings.poSymbolGroesse));
    for (QWidget* reiter : {form->TabSheet3, form->TabSheet4, form->TabSheet14, form->TabSheet3}) {
        form->PageControl2->setCurrentWidget(reiter);
        QApplication::processEvents();
        EXPECT_EQ(form->PageControl2->height(), standard) << reiter->objectName().toStdString();
    }
    // The default strip is a little short for them: they may lose height,
    // never gain it.
    EXPECT_EQ(walmdach->y(), knopf.y());
    EXPECT_LE(walmdach->height(), knopf.height());
    EXPECT_LE(walmdach->height(), walmdach->sizeHint().height());
}

// At the start the azimuth group (dial, bearing, direction) is shown whole
// on every input tab's strip, and the buttons beside it keep their height.
TEST_F(Einfuegen, TheAzimuthGroupIsShownWholeBesideUnstretchedButtons)
{
    for (QWidget* reiter : {form->TabSheet3, form->TabSheet4, form->TabSheet14}) {
        form->PageControl2->setCurrentWidget(reiter);
        QApplication::processEvents();
        const std::string name = reiter->objectName().toStdString();
        for (auto* b : reiter->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly))
            if (!b->isHidden() && b->height() > b->sizeHint().height())
                ADD_FAILURE() << name << ": " << b->objectName().toStdString() << " stretched to " << b->height();
    }
    // Wide enough for the whole row of the tab (the fixture's window leaves
    // the strip narrower than on a real screen).
    form->resize(2400, 1000);
    form->PageControl2->setCurrentWidget(form->TabSheet3);
    QApplication::processEvents();
    ASSERT_GE(form->TabSheet3->width(), form->TabSheet3->minimumSizeHint().width());
    QWidget* box = form->AzimutBox;
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    EXPECT_GE(box->height(), box->minimumSizeHint().height());
    EXPECT_TRUE(form->TabSheet3->rect().contains(box->geometry())) << box->geometry().bottom();
    const QRect innen = box->contentsRect();
    for (QWidget* teil : {static_cast<QWidget*>(form->Azimutwinkel), static_cast<QWidget*>(form->AZLabel),
                          static_cast<QWidget*>(form->edAbsolutwinkel), static_cast<QWidget*>(form->AzTracker)})
        EXPECT_TRUE(innen.contains(teil->geometry())) << teil->objectName().toStdString();
    EXPECT_GE(form->Azimutwinkel->height(), 56);
    EXPECT_GE(form->AZLabel->width(), form->AZLabel->sizeHint().width()) << form->AZLabel->text().toStdString();
}

// After an insertion "Funktionen" shows its bars in rows without an empty row
// between them (no bar left alone below a gap).
TEST_F(Einfuegen, TheToolBarsShowNoEmptyRowAfterAnInsertion)
{
    walmdachEinfuegen();
    ASSERT_EQ(gebaeude(), 1);
    ASSERT_EQ(form->PageControl2->currentWidget(), form->SymbolleistenTab);
    QApplication::processEvents();
    QList<TSymbolLeistenGroupBox*> gezeigt;
    for (auto* g : form->SymbolleistenTab->findChildren<TSymbolLeistenGroupBox*>(Qt::FindDirectChildrenOnly))
        if (g->isVisible())
            gezeigt << g;
    ASSERT_GT(gezeigt.size(), 2);
    for (auto* g : gezeigt) {
        if (g->y() == 0)
            continue;
        bool anschluss = false;
        for (auto* h : gezeigt)
            anschluss |= h->y() < g->y() && h->y() + h->height() >= g->y();
        EXPECT_TRUE(anschluss) << g->title().toStdString() << " at y " << g->y();
    }
    // Nor below them: the disabled context bars reserve no rows of their own.
    int unten = 0;
    for (auto* g : gezeigt)
        unten = std::max(unten, g->geometry().bottom() + 1);
    EXPECT_EQ(form->PageControl2->height(), unten + 28);
}

// "Neues Projekt anlegen..." shows "Dachtypen" while the old project with its
// house is still there; the empty project that follows takes the compass
// direction again, and the strip is tall enough for it.
TEST_F(Einfuegen, ANewProjectShowsTheAzimuthGroupAgain)
{
    walmdachEinfuegen();
    ASSERT_EQ(gebaeude(), 1);
    ASSERT_TRUE(form->AzimutBox->isHidden());
    Answers({mrNo}); // "Änderungen speichern?"
    form->NeuesProjektanlegen1Click(form->NeuesProjektanlegen1);
    QApplication::processEvents();
    ASSERT_EQ(gebaeude(), 0);
    ASSERT_EQ(form->PageControl2->currentWidget(), form->TabSheet3);
    EXPECT_TRUE(form->AzimutBox->isVisible());
    EXPECT_GE(form->PageControl2->height(), form->AzimutBox->height() + 30);
    EXPECT_GE(form->AzimutBox->height(), form->AzimutBox->minimumSizeHint().height());

    // And the next first house takes it: turned a quarter, its length runs along y.
    form->AzTracker->setValue(-90);
    EXPECT_EQ(SichtGamma, 90);
    walmdachEinfuegen();
    ASSERT_EQ(gebaeude(), 1);
    EXPECT_TRUE(form->AzimutBox->isHidden());
    RPunkt min, max;
    box(*gebaeudeAn(0), min, max);
    EXPECT_GT(max.Y - min.Y, max.X - min.X + 1);
}

// On a 1366 screen the page of "Dachtypen" gets what the take-off tree at
// its least width leaves. The azimuth group used to grow with its direction
// text and was squeezed then, its bearing over the dial and the text cut
// ("Richtung -90 C"). With the buttons in the program's bold style the page
// fits, and the group is as wide for every direction.
TEST_F(Einfuegen, TheAzimuthGroupShowsEveryDirectionWholeAt1366)
{
    StyleForm(form.get());
    form->resize(1366, 768);
    form->PageControl2->setCurrentWidget(form->TabSheet3);
    QApplication::processEvents();
    ASSERT_TRUE(form->AzimutBox->isVisible());
    const int breite = form->AzimutBox->minimumSizeHint().width();
    for (const int p : {0, -90, -180, 45, 180}) {
        form->AzTracker->setValue(p);
        QApplication::processEvents();
        QApplication::processEvents();
        SCOPED_TRACE(form->AZLabel->text().toStdString());
        EXPECT_EQ(form->AzimutBox->minimumSizeHint().width(), breite);
        EXPECT_GE(form->TabSheet3->width(), form->TabSheet3->minimumSizeHint().width());
        EXPECT_GE(form->AzimutBox->width(), breite);
        EXPECT_GE(form->AZLabel->width(), form->AZLabel->sizeHint().width());
        const QList<QWidget*> teile = {form->Azimutwinkel, form->AzTracker, form->edAbsolutwinkel, form->AZLabel,
                                       form->AzimutBox->findChild<QWidget*>(QStringLiteral("Label156"))};
        for (QWidget* a : teile)
            for (QWidget* b : teile)
                if (a < b) {
                    EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                        << a->objectName().toStdString() << " over " << b->objectName().toStdString();
                }
    }
}

TEST_F(Einfuegen, TheFirstHouseTurnsWithTheAzimuthWhileItsBoxIsShown)
{
    QWidget azimut(form->TabSheet3);
    form->AzimutBox = &azimut;
    azimut.show();
    form->PageControl2->setCurrentWidget(form->TabSheet3);
    form->SpeedButton18Click(form->TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp2")));
    feld("lwalm")->setText(QStringLiteral("12"));
    SichtGamma = 30;
    form->SpeedButton22Click(form->SpeedButton22);
    form->AzimutBox = nullptr;
    ASSERT_EQ(gebaeude(), 1);
    EXPECT_EQ(SichtGamma, 0);
    std::unique_ptr<TCADBase> erwartet(form->Eingabeseiten->Rechner().VorschauDach(2)->Clone());
    erwartet->DrehenGrad(Bezug(*static_cast<TDach*>(erwartet.get())), 0, 0, -30);
    RPunkt emin, emax, gmin, gmax;
    box(*erwartet, emin, emax);
    box(*gebaeudeAn(0), gmin, gmax);
    EXPECT_NEAR(gmin.X, emin.X, 1e-6);
    EXPECT_NEAR(gmax.Y, emax.Y, 1e-6);
    EXPECT_NEAR(ErsteDrehung(*gebaeudeAn(0)),
                ErsteDrehung(*static_cast<TDach*>(erwartet.get())), 1e-6);
}

TEST_F(Einfuegen, InsertedFacesGetTheirLayingParameters)
{
    const auto vorgaben = Datenpool.Eindeckungswerte;
    struct Zurueck {
        std::array<double, 27> werte;
        ~Zurueck() { Datenpool.Eindeckungswerte = werte; }
    } zurueck{vorgaben};
    Datenpool.Eindeckungswerte[10] = 0.36;
    Datenpool.Eindeckungswerte[11] = 20;
    walmdachEinfuegen();
    ASSERT_EQ(gebaeude(), 1);
    TDach* d = gebaeudeAn(0);
    int flaechen = 0;
    for (TCADBase* liste : {static_cast<TCADBase*>(d), d->OriginalFlaechen.get()})
        for (int i = 0; liste && i < liste->Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(liste->Child(i))) {
                ++flaechen;
                // From the pool's covering value 11: never the -1 of a new face.
                EXPECT_EQ(f->VerlegeParameter[10], Datenpool.Eindeckungswerte[10]);
                EXPECT_EQ(f->VerlegeParameter[2], -1);
                EXPECT_EQ(f->VerlegeParameter[1], Datenpool.Eindeckungswerte[10] - Datenpool.Eindeckungswerte[11] / 1000);
            }
    EXPECT_GT(flaechen, 4);
}

// A house inserted while another pool is loaded takes the laying values of
// the project's covering layer, so that the same house gives the same LV
// whenever it is inserted; the loaded pool stays loaded.
TEST_F(Einfuegen, InsertedFacesTakeTheCoveringLayersLayingValues)
{
    const QString baum = QStringLiteral(HUBRIN_SAMPLE_TREE);
    const QString beton = baum + QStringLiteral("/Eindeckung/Betondachstein.pl2");
    const QString ziegel = baum + QStringLiteral("/Eindeckung/Tondachziegel.pl2");
    auto* schicht = new TVubSchicht;
    schicht->SetSchichtDatei(beton);
    AktuellesProjekt->NeueindeckungSchichten->Add(schicht);
    ASSERT_TRUE(LoadPl2(ziegel));
    walmdachEinfuegen();
    ASSERT_EQ(gebaeude(), 1);
    EXPECT_EQ(Datenpool.GeladeneDatei, ziegel);
    ASSERT_TRUE(LoadPl2(beton));
    int flaechen = 0;
    for (int i = 0; i < gebaeudeAn(0)->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(gebaeudeAn(0)->Child(i)); f && f->Typ == ftDach) {
            ++flaechen;
            std::unique_ptr<TFlaeche> mitBeton(static_cast<TFlaeche*>(f->Clone()));
            mitBeton->CalcVerlegeParameter();
            for (int p : {6, 7, 8, 9, 10, 11})
                EXPECT_EQ(f->VerlegeParameter[size_t(p)], mitBeton->VerlegeParameter[size_t(p)]) << p;
        }
    EXPECT_GT(flaechen, 3);
    FreeDatenpool();
}

TEST_F(Einfuegen, TheInsertionRebuildsTheSettingsMenusLayerEntries)
{
    ClearEingebauteProzessoren();
    TEingebauterProzessor metall;
    metall.Name = QStringLiteral("Metalldeckung");
    metall.Describe = [](QString& caption, QString& hint) {
        caption = QStringLiteral("Schareneinteilung");
        hint = QStringLiteral("Scharen");
        return true;
    };
    metall.Run = [](const char*, qint32, const char*&, qint32&, const QString&) {};
    AddEingebauterProzessor(metall);
    // Described but without its window: no command that would do nothing.
    TEingebauterProzessor stumm;
    stumm.Name = QStringLiteral("Schiefer");
    stumm.Describe = [](QString& caption, QString&) {
        caption = QStringLiteral("Schiefer");
        return true;
    };
    AddEingebauterProzessor(stumm);
    // Run and described, but gui has not set its window yet.
    TEingebauterProzessor fensterlos = stumm;
    fensterlos.Name = QStringLiteral("Fensterlos");
    fensterlos.Run = metall.Run;
    fensterlos.HatFenster = [] { return false; };
    AddEingebauterProzessor(fensterlos);
    struct Leeren {
        ~Leeren() { ClearEingebauteProzessoren(); }
    } leeren;
    QTemporaryDir ordner;
    for (const char* datei :
         {"Metalldeckung/Stehfalz.pl2", "Schiefer/Altdeutsch.pl2", "Fensterlos/Schiefer.pl2", "Ziegel/Biber.pl2"}) {
        auto* schicht = new TVubSchicht;
        schicht->SetSchichtDatei(ordner.filePath(QLatin1String(datei)));
        AktuellesProjekt->NeueindeckungSchichten->Add(schicht);
    }
    form->Einstellungen1Click();
    EXPECT_FALSE(form->Dachschichten1->menuAction()->isVisible()) << "no building yet";
    walmdachEinfuegen();
    const QList<QAction*> eintraege = form->Dachschichten1->actions();
    ASSERT_EQ(eintraege.size(), 1);
    EXPECT_EQ(eintraege[0]->text(), QStringLiteral("Schareneinteilung"));
    EXPECT_TRUE(form->Dachschichten1->menuAction()->isVisible());
    EXPECT_TRUE(form->Einstellungen1->actions().contains(form->Dachschichten1->menuAction()));
}

double Grundflaechen(TProjekt& p)
{
    double summe = 0;
    for (int i = 0; i < p.Count(); ++i)
        if (auto* d = dynamic_cast<TDach*>(p.Child(i)))
            for (int j = 0; j < d->Count(); ++j)
                if (auto* f = dynamic_cast<TFlaeche*>(d->Child(j)); f && f->Typ == ftDach)
                    summe += f->GetGrundflaeche();
    return summe;
}

// Two overlapping houses: the automatic mode cuts them, the manual one only refreshes.
TEST_F(Einfuegen, AutomaticModeIntersectsTheHousesManualModeDoesNot)
{
    x = QStringLiteral("5");
    gamma = QStringLiteral("0");
    double summen[2] = {};
    for (int modus : {0, 1}) {
        SCOPED_TRACE(modus);
        form->ProjektErsetzen(std::make_unique<TProjekt>());
        ASSERT_EQ(AktuellesProjekt->Count(), 0);
        AktuellesProjekt->SchneideModus = quint8(modus);
        walmdachEinfuegen();
        const double eines = Grundflaechen(*AktuellesProjekt);
        walmdachEinfuegen();
        ASSERT_EQ(gebaeude(), 2);
        summen[modus] = Grundflaechen(*AktuellesProjekt);
        if (modus == 1) {
            EXPECT_NEAR(summen[modus], 2 * eines, 1e-6);
        }
    }
    EXPECT_LT(summen[0], summen[1] - 1);
}

// The edit cycle of an insertion: one intersection and one refresh, in either mode.
TEST_F(Einfuegen, EveryInsertionIntersectsAndRefreshesOnce)
{
    gamma = QStringLiteral("0");
    for (int modus : {0, 1}) {
        SCOPED_TRACE(modus);
        form->ProjektErsetzen(std::make_unique<TProjekt>());
        AktuellesProjekt->SchneideModus = quint8(modus);
        for (int haus = 0; haus < 4; ++haus) {
            x = QString::number(14 * haus);
            const quint32 refresh = AktuellesProjekt->Refreshlaeufe;
            const quint32 verschneiden = AktuellesProjekt->Verschneidungslaeufe;
            walmdachEinfuegen();
            ASSERT_EQ(gebaeude(), haus + 1);
            EXPECT_EQ(AktuellesProjekt->Verschneidungslaeufe - verschneiden, modus == 0 ? 1u : 0u) << haus;
            EXPECT_EQ(AktuellesProjekt->Refreshlaeufe - refresh, 1u) << haus;
        }
    }
}

// Presses OK in the hint dialog with "do not show again" checked, counting it.
struct HinweisAntwort {
    HinweisAntwort()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            ++gezeigt;
            if (auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("CheckBox1")))
                box->setChecked(true);
            if (auto* ok = dialog->findChild<TBitBtn*>(QStringLiteral("BitBtnOK")))
                ok->click();
            else
                dialog->close();
        });
        timer.start(20);
    }
    QTimer timer;
    int gezeigt = 0;
};

// Every remembered hint shown while it lives; their switches as they were after.
struct HinweiseAn {
    HinweiseAn() : immer(HintMessages->ImmerAnzeigen), keine(HintMessages->KeineAnzeigen)
    {
        for (int i = 0; i < HintMessages->Count(); ++i) {
            alt.push_back(HintMessages->Hint(i)->Anzeigen);
            HintMessages->Hint(i)->Anzeigen = true;
        }
        HintMessages->ImmerAnzeigen = HintMessages->KeineAnzeigen = false;
    }
    ~HinweiseAn()
    {
        for (int i = 0; i < HintMessages->Count(); ++i)
            HintMessages->Hint(i)->Anzeigen = i < int(alt.size()) ? alt[size_t(i)] : true;
        HintMessages->ImmerAnzeigen = immer;
        HintMessages->KeineAnzeigen = keine;
    }
    std::vector<bool> alt;
    bool immer, keine;
};

TEST_F(Einfuegen, TheHintOfSeveralBuildingsStaysAwayOnceSwitchedOff)
{
    ASSERT_NE(HintMessages, nullptr);
    // The switch this test sets goes to a store of its own, not the one other runs read.
    SetHintFilePath(hinweisOrdner.filePath(QStringLiteral("hinweise.hnt")));
    const HinweiseAn an;
    VerschneidungsHinweisHook = nullptr;
    const HinweisAntwort antwort;
    walmdachEinfuegen();
    EXPECT_EQ(antwort.gezeigt, 0);
    walmdachEinfuegen();
    EXPECT_EQ(antwort.gezeigt, 1);
    walmdachEinfuegen();
    walmdachEinfuegen();
    EXPECT_EQ(antwort.gezeigt, 1) << "switched off in the dialog";
    EXPECT_EQ(gebaeude(), 4);
}

TEST(GebaeudePlatzierung, ProposesOneMetreBesideTheProject)
{
    TCADBase projekt;
    projekt.Add(new TPunkt(RPunkt{0, 0, 0}, false));
    projekt.Add(new TPunkt(RPunkt{12.5, 3, 0}, false));
    TCADBase gebaeude;
    gebaeude.Add(new TPunkt(RPunkt{-0.3, 0, 0}, false));
    gebaeude.Add(new TPunkt(RPunkt{8, 6, 0}, false));
    TGebaeudePlatzierung dialog;
    dialog.Vorschlagen(gebaeude, &projekt);
    EXPECT_EQ(dialog.X->text(), QStringLiteral("13,800"));
    EXPECT_EQ(dialog.Y->text(), QStringLiteral("0,000"));
    EXPECT_EQ(dialog.Gamma->text(), QStringLiteral("0"));
    TGebaeudePlatzierung ohne;
    ohne.Vorschlagen(gebaeude, nullptr);
    EXPECT_EQ(ohne.X->text(), QStringLiteral("0,000"));
    // Boxes nothing widened give no far-away proposal.
    TCADBase leer;
    TGebaeudePlatzierung leeresProjekt;
    leeresProjekt.Vorschlagen(gebaeude, &leer);
    EXPECT_EQ(leeresProjekt.X->text(), QStringLiteral("0,000"));
    TGebaeudePlatzierung leeresGebaeude;
    leeresGebaeude.Vorschlagen(leer, &projekt);
    EXPECT_EQ(leeresGebaeude.X->text(), QStringLiteral("13,500"));
}

TEST(GebaeudePlatzierung, OnlyTheFirstEntryIntoXExplains)
{
    QStringList gezeigt;
    GebaeudePlatzierungHinweisHook = [&](const QString& schluessel, const QString&) { gezeigt << schluessel; };
    TGebaeudePlatzierung dialog;
    dialog.XEnter();
    dialog.XEnter();
    GebaeudePlatzierungHinweisHook = nullptr;
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("Fenster Gebäude platzieren")});
    EXPECT_EQ(dialog.XEintritte(), 2);
}


// The hint on the fields speaks of what is placed: a roof window or an
// opening of its corner and the roof face it goes into, a building of its
// wall corner.
TEST(GebaeudePlatzierung, TheHintSpeaksOfWhatIsPlaced)
{
    QString text;
    GebaeudePlatzierungHinweisHook = [&](const QString&, const QString& t) { text = t; };
    GebaeudePlatzierungExecHook = [](TGebaeudePlatzierung& d) {
        d.XEnter();
        return int(QDialog::Rejected);
    };
    struct Fall {
        const char* was;
        std::unique_ptr<TCADBase> objekt;
        std::vector<const char*> ja, nein;
    };
    Fall faelle[] = {
        {"Dachfenster", std::make_unique<TDachFenster>(), {"Dachfenster", "Dachfläche"}, {"Gebäude", "Wandecke"}},
        {"Dachöffnung", std::make_unique<TDachOeffnung>(), {"Dachöffnung", "Dachfläche"}, {"Gebäude", "Wandecke"}},
        {"Haus", std::make_unique<TDach>(), {"Gebäude", "Wandecke"}, {}},
    };
    for (Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        text.clear();
        TGebaeudePlatzierung dialog;
        EXPECT_FALSE(dialog.Execute(*fall.objekt, nullptr));
        for (const char* w : fall.ja)
            EXPECT_TRUE(text.contains(QString::fromUtf8(w))) << text.toStdString();
        for (const char* w : fall.nein)
            EXPECT_FALSE(text.contains(QString::fromUtf8(w))) << text.toStdString();
    }
    GebaeudePlatzierungHinweisHook = nullptr;
    GebaeudePlatzierungExecHook = nullptr;
}

// The template buttons of the "Flachdach" tab and the pages they open.
QAbstractButton* FlachdachKnopf(TMassen& form, int i)
{
    return form.TabSheet14->findChild<QAbstractButton*>(QStringLiteral("SpeedButton%1").arg(127 + i));
}

int Deckflaechen(TDach& d)
{
    int n = 0;
    for (int i = 0; i < d.Count(); ++i)
        n += dynamic_cast<TFlachdachflaeche*>(d.Child(i)) != nullptr;
    return n;
}

TEST_F(Einfuegen, EveryFlatRoofButtonShowsItsPanelAndInsertsItsTemplateSolved)
{
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        QAbstractButton* knopf = FlachdachKnopf(*form, i);
        ASSERT_NE(knopf, nullptr);
        knopf->click();
        ASSERT_EQ(form->PageControl1->currentIndex(), 26 + i);
        TStdFlachdachPanel* panel = PanelDerSeite(form->PageControl1->currentWidget());
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->Vorlage(), nullptr);
        EXPECT_EQ(knopf->text(), panel->Vorlage()->Name);
        EXPECT_EQ(Deckflaechen(*panel->Vorlage()), 0); // the page's template stays unsolved
        form->SpeedButton125->click();
        ASSERT_EQ(gebaeude(), i + 1);
        auto* d = dynamic_cast<TStdFlachdach*>(gebaeudeAn(i));
        ASSERT_NE(d, nullptr);
        EXPECT_NE(d, panel->Vorlage());
        EXPECT_EQ(d->Name, panel->Vorlage()->Name);
        EXPECT_EQ(d->Typnummer, 127 + i);
        EXPECT_GE(Deckflaechen(*d), 1);
        // The first goes in where it stands, every further one through the dialog.
        EXPECT_EQ(dialoge, i);
        EXPECT_EQ(form->GetUndoName(), d->Name + QStringLiteral(" dem Projekt hinzufügen"));
    }
}

TEST_F(Einfuegen, AnEditedFlatRoofWithPartsAsksBeforeItsPartsGo)
{
    FlachdachKnopf(*form, 0)->click();
    form->SpeedButton125->click();
    ASSERT_EQ(gebaeude(), 1);
    TDach* alt = gebaeudeAn(0);
    alt->GetDachsystemteile()->Add(new TDachsystem());
    ASSERT_TRUE(EigenschaftenKlicken(*alt));
    ASSERT_EQ(form->BearbeitetesGebaeude, alt);
    ASSERT_EQ(form->PageControl1->currentIndex(), 26);
    const QString frage = QStringLiteral("Diese Änderungen können nicht automatisch zuvor gesetzte Dachsystemteile "
                                         "anpassen! Diese Dachsystemteile werden gelöscht und müssen neu platziert "
                                         "werden. Trotzdem ausführen ja/nein?");
    questions.clear();
    Answers({mrNo});
    form->SpeedButton125->click();
    EXPECT_EQ(questions, QStringList{frage});
    ASSERT_EQ(gebaeudeAn(0), alt);
    EXPECT_EQ(alt->GetDachsystemteile()->Count(), 1);

    questions.clear();
    Answers({mrYes});
    form->SpeedButton125->click();
    EXPECT_EQ(questions, QStringList{frage});
    ASSERT_EQ(gebaeude(), 1);
    TDach* neu = gebaeudeAn(0);
    EXPECT_NE(neu, alt);
    EXPECT_EQ(neu->GetDachsystemteile()->Count(), 0);
    EXPECT_GE(Deckflaechen(*neu), 1);
    EXPECT_EQ(form->BearbeitetesGebaeude, nullptr);
}

TEST_F(Einfuegen, TheFlatRoofTabsFreeGroundPlanButtonStartsTheFreeFlatRoof)
{
    auto* knopf = form->TabSheet14->findChild<QAbstractButton*>(QStringLiteral("sbFDFreierGrundriss"));
    ASSERT_NE(knopf, nullptr);
    ASSERT_NE(form->SpeedButton118, nullptr);
    EXPECT_EQ(form->SpeedButton118->toolTip(), QStringLiteral("Freier Grundriss als Flachdach"));
    EXPECT_EQ(knopf->toolTip(), form->SpeedButton118->toolTip());
    knopf->click();
    EXPECT_EQ(form->PageControl2->currentWidget(), form->SymbolleistenTab);
    ASSERT_EQ(gebaeude(), 1);
    EXPECT_NE(dynamic_cast<TFlachDach*>(gebaeudeAn(0)), nullptr);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Flachdach erzeugen"));
    ASSERT_FALSE(form->FlachDachForm.isNull());
    form->SpeedButton118Click(form->SpeedButton118); // two walls at most: ends without solving
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->FlachDachForm.isNull());
}

} // namespace

namespace {


// The main road: a new project, a house from the input page, the take-off
// as PDF, save, undo offer, open again.
TEST_F(Einfuegen, NewProjectHouseTakeOffPdfSaveAndReopen)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    ProjektoptionenExecHook = [](TProjektoptionen& d) {
        d.Edit1->setText(QStringLiteral("Halle 3"));
        d.done(mrOk);
        return d.result();
    };
    QString antwort;
    DateiDialogHook = [&](TDateiDialog& d) {
        d.FileName = antwort;
        return !antwort.isEmpty();
    };
    // The real preview window; its "Als PDF speichern ..." button is clicked
    // and the file dialog keeps the suggested name, in the temporary folder.
    QString pdf;
    AufmassVorschauHook = [&](TPagePrinter& drucker, const QString& titel, const QString& datei) {
        TDruckvorschau vorschau(drucker, titel, datei);
        vorschau.show();
        PdfFileDialogHook = [&](QWidget*, const QString& vorgeschlagen) {
            pdf = ordner.filePath(QFileInfo(vorgeschlagen).fileName());
            return pdf;
        };
        OpenPdfHook = [](const QString&) {};
        QTest::mouseClick(vorschau.PdfButton, Qt::LeftButton);
    };
    struct Aufraeumen {
        ~Aufraeumen()
        {
            ProjektoptionenExecHook = nullptr;
            DateiDialogHook = nullptr;
            AufmassVorschauHook = nullptr;
            PdfFileDialogHook = nullptr;
            OpenPdfHook = nullptr;
        }
    } aufraeumen;
    // The function keys reach the menu actions through the active window.
    const auto taste = [&](Qt::Key k) {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), k);
    };

    taste(Qt::Key_F5);
    ASSERT_EQ(AktuellesProjekt->Name, QStringLiteral("Halle 3"));
    // "Dachtypen", the Walmdach page, 12 typed into lwalm, the field left,
    // then the insert button clicked.
    form->PageControl2->setCurrentWidget(form->TabSheet3);
    form->SpeedButton18Click(form->TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp2")));
    ASSERT_EQ(form->PageControl1->currentIndex(), 2);
    QLineEdit* lwalm = feld("lwalm");
    lwalm->setFocus();
    lwalm->selectAll();
    QTest::keyClicks(lwalm, QStringLiteral("12"));
    QTest::keyClick(lwalm, Qt::Key_Tab);
    EXPECT_FALSE(lwalm->hasFocus());
    QTest::mouseClick(form->SpeedButton22, Qt::LeftButton);
    ASSERT_EQ(gebaeude(), 1);

    // The drawing shows the house: its edges leave coloured pixels.
    QApplication::processEvents();
    // Top view: eaves blue, hips red, ridge green, all inside the fitted
    // box, which sits in the middle of the drawing.
    const QImage bild = form->Image1->grab().toImage();
    int blau = 0, rot = 0, gruen = 0;
    QRect farbig;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            const bool b = qBlue(p) > 150 && qRed(p) < 90 && qGreen(p) < 90;
            const bool r = qRed(p) > 90 && qGreen(p) < 60 && qBlue(p) < 60;
            const bool g = qGreen(p) > 90 && qRed(p) < 60 && qBlue(p) < 60;
            blau += b;
            rot += r;
            gruen += g;
            if (b || r || g)
                farbig |= QRect(x, y, 1, 1);
        }
    EXPECT_GT(blau, 200);
    EXPECT_GT(rot, 100);
    EXPECT_GT(gruen, 20);
    EXPECT_TRUE(bild.rect().adjusted(10, 10, -10, -10).contains(farbig)) << farbig.x() << "," << farbig.y();
    EXPECT_LT(std::abs(farbig.center().x() - bild.rect().center().x()), bild.width() / 10);
    EXPECT_LT(std::abs(farbig.center().y() - bild.rect().center().y()), bild.height() / 10);
    // Wheel zoom and a middle-button pan.
    const QPoint mitte = form->Image1->rect().center();
    const double zoom = ZoomFaktor;
    form->FormMouseWheelUp(mitte);
    EXPECT_GT(ZoomFaktor, zoom);
    const QPoint pan = PanOffset;
    QTest::mousePress(form->Image1, Qt::MiddleButton, Qt::NoModifier, mitte);
    QMouseEvent zug(QEvent::MouseMove, mitte - QPoint(40, 20), form->Image1->mapToGlobal(mitte - QPoint(40, 20)),
                    Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(form->Image1, &zug);
    QTest::mouseRelease(form->Image1, Qt::MiddleButton, Qt::NoModifier, mitte - QPoint(40, 20));
    EXPECT_NE(PanOffset, pan);

    const QString baum = BaumText(*form);
    EXPECT_TRUE(baum.contains(QStringLiteral("Walmdach"))) << baum.toStdString();
    EXPECT_TRUE(baum.contains(QStringLiteral("Dachflächen"))) << baum.toStdString();

    taste(Qt::Key_F4);
    EXPECT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("Halle 3 Aufmaß.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(testsupport::QpdfCheck(pdf).ExitCode, 0);
    const QString text = testsupport::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Projekt: Halle 3"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Walmdach"))) << text.toStdString();
    // The sum of the roof areas as the tree shows it, German decimals, in the report too.
    QString summe;
    for (const QString& zeile : baum.split(QLatin1Char('\n')))
        if (zeile.trimmed().startsWith(QStringLiteral("Dachflächen | ")))
            summe = zeile.section(QStringLiteral(" | "), 1).section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('('));
    ASSERT_FALSE(summe.isEmpty()) << baum.toStdString();
    EXPECT_TRUE(summe.contains(QLatin1Char(','))) << summe.toStdString();
    EXPECT_TRUE(text.contains(summe)) << summe.toStdString() << "\n" << text.toStdString();

    const QString cad = ordner.filePath(QStringLiteral("Halle 3.cad"));
    antwort = cad;
    taste(Qt::Key_F2);
    ASSERT_TRUE(QFileInfo::exists(cad));
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Walmdach dem Projekt hinzufügen"));

    taste(Qt::Key_F3);
    EXPECT_EQ(form->Dateiname, cad);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("leer")) << "opened: no undo step left";
    EXPECT_EQ(BaumText(*form), baum);
}

// --- dormers and chimneys ---

class GaubenEinfuegen : public Einfuegen {
protected:
    // The page's button on "Gauben / Kamine / Dachfenster", then the insert button.
    void gaubeEinfuegen(int seite)
    {
        form->PageControl2->setCurrentWidget(form->TabSheet4);
        QObject* knopf = form->TabSheet4->findChild<QObject*>(
            QStringLiteral("SpeedButton%1").arg(GaubenTypnummerFuerSeite(seite)));
        ASSERT_NE(knopf, nullptr);
        form->SpeedButton18Click(knopf);
        ASSERT_EQ(form->PageControl1->currentIndex(), seite);
        form->SpeedButton43Click();
    }
    // A click in the dormer page's box over the middle of the house's n-th
    // largest face ("Gaube platzieren und neue eingeben").
    void gaube(int seite, TDach& haus, size_t n)
    {
        form->PageControl2->setCurrentWidget(form->TabSheet4);
        form->SpeedButton18Click(
            form->TabSheet4->findChild<QObject*>(QStringLiteral("SpeedButton%1").arg(GaubenTypnummerFuerSeite(seite))));
        QApplication::processEvents();
        form->rbPlaceAndNew->setChecked(true);
        std::vector<TFlaeche*> flaechen = FlaechenIn(haus);
        std::stable_sort(flaechen.begin(), flaechen.end(),
                         [](TFlaeche* a, TFlaeche* b) { return a->GetMenge(true) > b->GetMenge(true); });
        ASSERT_GT(flaechen.size(), n);
        TFlaeche* flaeche = flaechen[n];
        RPunkt mitte{};
        int ecken = 0;
        for (int k = 0; k < flaeche->Count(); ++k)
            if (auto* p = dynamic_cast<TPunkt*>(flaeche->Child(k))) {
                const RPunkt q = p->GetPosition();
                mitte = {mitte.X + q.X, mitte.Y + q.Y, mitte.Z + q.Z};
                ++ecken;
            }
        mitte = {mitte.X / ecken, mitte.Y / ecken, mitte.Z / ecken};
        klickInDieBox(mitte);
    }
    // The dormer page with its fields typed, then a click in its box at the
    // plan point ("Gaube platzieren und neue eingeben"); the point is the
    // dormer's left front corner seen from the face.
    void gaubeBei(int seite, const RPunkt& punkt, std::initializer_list<std::pair<const char*, const char*>> werte)
    {
        form->PageControl2->setCurrentWidget(form->TabSheet4);
        form->SpeedButton18Click(
            form->TabSheet4->findChild<QObject*>(QStringLiteral("SpeedButton%1").arg(GaubenTypnummerFuerSeite(seite))));
        QApplication::processEvents();
        tippen(werte);
        form->rbPlaceAndNew->setChecked(true);
        klickInDieBox(punkt);
    }
    void klickInDieBox(const RPunkt& wo)
    {
        QPoint punkt;
        {
            const ViewStateGuard ansicht;
            SichtAlpha = 0;
            SichtBeta = -90;
            SichtGamma = 0;
            ZoomFaktor = 1;
            FitViewScaleXY(form->VorschauPB->rect(), AktuellesProjekt, 1.1);
            punkt = TPunkt(wo, true).ToScreen(form->VorschauPB->rect());
        }
        const int vorher = gebaeude();
        QMouseEvent klick(QEvent::MouseButtonPress, QPointF(punkt), form->VorschauPB->mapToGlobal(QPointF(punkt)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->VorschauPB, &klick);
        ASSERT_EQ(gebaeude(), vorher + 1) << questions.join(u'|').toStdString();
    }
    void tippen(std::initializer_list<std::pair<const char*, const char*>> werte) { Tippen(*form, werte); }
    // A new project with the house of the roofers' walk, 20 x 10 m, 40
    // degrees, every overhang 0,5: the hip, else the gable.
    void hausDesRundgangs(bool walmdach)
    {
        form->ProjektErsetzen(std::make_unique<TProjekt>());
        form->PageControl2->setCurrentWidget(form->TabSheet3);
        form->SpeedButton18Click(form->TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp%1").arg(walmdach ? 2 : 1)));
        if (walmdach)
            tippen({{"lwalm", "20"}, {"bwalm", "10"}, {"tue1walm", "0,5"}, {"tue2walm", "0,5"}, {"tue3walm", "0,5"},
                    {"tue4walm", "0,5"}, {"neig1walm", "40"}, {"neig2walm", "40"}, {"neig3walm", "40"},
                    {"neig4walm", "40"}});
        else
            tippen({{"lsatt", "20"}, {"bsatt", "10"}, {"ueolsatt", "0,5"}, {"ueorsatt", "0,5"}, {"tue1satt", "0,5"},
                    {"tue2satt", "0,5"}, {"neig1satt", "40"}, {"neig2satt", "40"}});
        form->SpeedButton22Click(form->SpeedButton22);
        ASSERT_EQ(gebaeude(), 1);
    }
    // Every dormer kind on the house of the walk, placed as the roofers
    // did: five on the back face, then the eyebrow dormer 4,4 m wide near
    // the front eaves (on the hip over the hip line), then the others; after
    // each click, nach() runs.
    void jedeGaubenart(bool walmdach, const std::function<void(int seite)>& nach)
    {
        struct Platz {
            int seite;
            double x, y;
        };
        std::vector<Platz> plaetze = {{15, 6, 8.5}, {16, 8.5, 8.5}, {17, 11, 8.5}, {18, 13.5, 8.5}, {19, 16.5, 8.5}};
        if (walmdach)
            plaetze.insert(plaetze.end(), {{20, 12.5, 0.8}, {13, 4.5, 1.5}, {14, 8, 1.5}, {21, 0.8, 8.2}});
        else
            plaetze.insert(plaetze.end(), {{20, 8, 0.8}, {13, 13.5, 1.5}, {14, 16, 1.5}, {21, 0.6, 1}});
        hausDesRundgangs(walmdach);
        for (const Platz& p : plaetze) {
            SCOPED_TRACE(GaubennameFuerSeite(p.seite).toStdString());
            if (p.seite == 20)
                gaubeBei(p.seite, {p.x, p.y, 0}, {{"swgb", "4,4"}});
            else
                gaubeBei(p.seite, {p.x, p.y, 0}, {});
            nach(p.seite);
        }
    }
    // The LV with the shipped covering pool of that name (below the roof
    // layers' folder) as the only layer; none of its quantities is reported
    // as without a Leistung.
    void lvMitEindeckung(const char* pool)
    {
        AktuellesProjekt->NeueindeckungSchichten->Clear();
        auto* schicht = new TVubSchicht;
        schicht->SetSchichtDatei(BaseFolder + QStringLiteral("Tegmora/Schichten/Dach/") + QLatin1String(pool) +
                                 QStringLiteral(".pl2"));
        schicht->SetBezeichnung(QFileInfo(QLatin1String(pool)).fileName());
        AktuellesProjekt->NeueindeckungSchichten->Add(schicht);
        questions.clear();
        // A covering module hands back a project of its own: the tree lets go first.
        form->InspektorLeeren();
        ::CreateLV();
        for (const QString& q : questions)
            EXPECT_FALSE(q.startsWith(QStringLiteral("Für diese Mengen gibt es keine Leistung"))) << q.toStdString();
    }
};

TEST_F(GaubenEinfuegen, ADormerStandsBesideTheBuildingsWithoutTheDialog)
{
    walmdachEinfuegen();
    ASSERT_EQ(gebaeude(), 1);
    RPunkt pMin, pMax;
    box(*AktuellesProjekt, pMin, pMax);
    const int undo = form->GetUndoIndex();
    const int dialogeVorher = dialoge;
    gaubeEinfuegen(14);
    ASSERT_EQ(gebaeude(), 2);
    auto* g = dynamic_cast<TGaube*>(gebaeudeAn(1));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Name, "Satteldachgaube");
    EXPECT_EQ(dialoge, dialogeVorher);
    RPunkt gMin, gMax;
    box(*g, gMin, gMax);
    // Moved along x by |min x| + the project's max x + 1.
    EXPECT_GT(gMin.X, pMax.X);
    EXPECT_EQ(form->GetUndoIndex(), undo + 1);
    EXPECT_FALSE(g->OriginalFlaechen == nullptr || g->OriginalFlaechen->Count() == 0);
    EXPECT_TRUE(questions.isEmpty()) << questions.join("|").toStdString();
}

TEST_F(GaubenEinfuegen, WithIntersectionOffTheQuestionSwitchesItOn)
{
    walmdachEinfuegen();
    AktuellesProjekt->SetSchneideModus(1);
    form->SpeedButton29->setChecked(false);
    Answers({mrYes});
    gaubeEinfuegen(14);
    ASSERT_FALSE(questions.isEmpty());
    EXPECT_TRUE(questions.last().startsWith("Satteldachgaube wird gesetzt.")) << questions.last().toStdString();
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 0);
    EXPECT_TRUE(form->SpeedButton29->isChecked());
    EXPECT_EQ(gebaeude(), 2);
}

TEST_F(GaubenEinfuegen, AFailedShedDormerOrACancelledChimneyInsertsNothing)
{
    walmdachEinfuegen();
    const int undo = form->GetUndoIndex();
    form->PageControl2->setCurrentWidget(form->TabSheet4);
    form->SpeedButton18Click(form->TabSheet4->findChild<QObject*>(QStringLiteral("SpeedButton34")));
    feld("sgb")->setText("-1");
    Answers({mrOk, mrOk, mrOk});
    form->SpeedButton43Click();
    EXPECT_EQ(gebaeude(), 1);
    EXPECT_EQ(form->GetUndoIndex(), undo);
    // Cancel in the chimney's placement.
    ok = false;
    gaubeEinfuegen(22);
    EXPECT_EQ(gebaeude(), 1);
    EXPECT_EQ(form->GetUndoIndex(), undo);
    ok = true;
    gaubeEinfuegen(22);
    ASSERT_EQ(gebaeude(), 2);
    EXPECT_NE(dynamic_cast<TKamin*>(gebaeudeAn(1)), nullptr);
    EXPECT_EQ(titel, QStringLiteral("Kamin Platzierung"));
    EXPECT_EQ(form->GetUndoIndex(), undo + 1);
}

// --- roof windows and roof openings ---------------------------------------------------------

TEST_F(Einfuegen, TheWindowPageInsertsTheChosenWindowOntoTheRoofWithItsUndoStep)
{
    walmdachEinfuegen("12");
    ASSERT_EQ(gebaeude(), 1);
    auto* knopf = form->TabSheet4->findChild<QObject*>(QStringLiteral("SpeedButton33"));
    ASSERT_NE(knopf, nullptr);
    QString hinweis;
    FensterseiteHinweisHook = [&](const QString& schluessel, const QString& text) {
        seitenhinweise << schluessel;
        hinweis = text;
    };
    form->SpeedButton18Click(knopf);
    ASSERT_EQ(form->PageControl1->currentIndex(), SeiteFenster);
    EXPECT_EQ(seitenhinweise, QStringList{QStringLiteral("HintDlg_Einsetzen von Dachfenstern")}) << "on the window page only";
    // The hint names the button the page has, and the button says what it takes over.
    EXPECT_EQ(form->SpeedButton43->text(), QStringLiteral("Dachfenster in das Projekt übernehmen"));
    EXPECT_TRUE(hinweis.contains(QStringLiteral("mit \"Dachfenster in das Projekt übernehmen\" ins Projekt")))
        << hinweis.toStdString();
    EXPECT_FALSE(hinweis.contains(QStringLiteral("Pfeil")));
    TFensterseite* seite = form->Eingabeseiten->Fensterseite();
    ASSERT_NE(seite, nullptr);
    ASSERT_GT(seite->ComboBox1->count(), 0) << "the window tables of the build's data tree";
    seite->ComboBox1->setCurrentText(QStringLiteral("ORVIA"));
    seite->ComboBox1Change();
    ASSERT_EQ(seite->ComboBox2->currentText(), QStringLiteral("CR02"));
    // Onto the hipped roof's front face.
    x = QStringLiteral("4");
    y = QStringLiteral("1");
    gamma = QStringLiteral("0");
    const int undo = form->GetUndoIndex();
    form->SpeedButton22Click(form->SpeedButton22);
    ASSERT_EQ(gebaeude(), 2);
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(titel, QStringLiteral("Dachfenster Platzierung"));
    auto* fenster = dynamic_cast<TDachFenster*>(gebaeudeAn(1));
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(dynamic_cast<TDachOeffnung*>(fenster), nullptr);
    EXPECT_EQ(fenster->Name, QStringLiteral("Dachfenster ORVIA CR02"));
    // Width along corners 0 to 3, height along 0 to 1, in metres.
    EXPECT_NEAR(fenster->GetHoehe(), 0.55, 1e-9);
    EXPECT_NEAR(fenster->GetBreite(), 0.78, 1e-9);
    ASSERT_NE(fenster->OriginalFlaechen, nullptr);
    EXPECT_EQ(fenster->OriginalFlaechen->Count(), 1);
    EXPECT_NE(fenster->GetDachflaeche(), nullptr); // laid onto the roof below it
    EXPECT_EQ(form->GetUndoIndex(), undo + 1);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Dachfenster ORVIA CR02 dem Projekt hinzufügen"));
    EXPECT_TRUE(fenster->Selected);
    EXPECT_EQ(form->PageControl1->currentWidget(), form->Testvyk);
    EXPECT_TRUE(AktuellesProjekt->IsModified());
}

TEST_F(Einfuegen, TheOpeningPageInsertsANamedOpeningAndCancelInsertsNothing)
{
    walmdachEinfuegen("12");
    auto* knopf = form->TabSheet4->findChild<QObject*>(QStringLiteral("SpeedButton74"));
    ASSERT_NE(knopf, nullptr);
    form->SpeedButton18Click(knopf);
    ASSERT_EQ(form->PageControl1->currentIndex(), SeiteOeffnung);
    EXPECT_TRUE(seitenhinweise.isEmpty());
    feld("oebr")->setText("1,2");
    feld("oeho")->setText("0,9");
    feld("oena")->setText("Lichtband");
    const int undo = form->GetUndoIndex();
    ok = false;
    form->SpeedButton22Click(form->SpeedButton22);
    EXPECT_EQ(gebaeude(), 1);
    EXPECT_EQ(form->GetUndoIndex(), undo);

    ok = true;
    x = QStringLiteral("4");
    y = QStringLiteral("1");
    gamma = QStringLiteral("0");
    form->SpeedButton18Click(knopf);
    form->SpeedButton22Click(form->SpeedButton22);
    ASSERT_EQ(gebaeude(), 2);
    auto* oeffnung = dynamic_cast<TDachOeffnung*>(gebaeudeAn(1));
    ASSERT_NE(oeffnung, nullptr);
    EXPECT_EQ(titel, QStringLiteral("Dachöffnung Platzierung"));
    EXPECT_EQ(oeffnung->Name, QStringLiteral("Lichtband"));
    EXPECT_NEAR(oeffnung->GetHoehe(), 1.2, 1e-9);
    EXPECT_NEAR(oeffnung->GetBreite(), 0.9, 1e-9);
    auto* umriss = dynamic_cast<TFlaeche*>(oeffnung->Child(0));
    ASSERT_NE(umriss, nullptr);
    EXPECT_EQ(umriss->Typ, ftOeffnung);
    EXPECT_EQ(oeffnung->WerteArray, (std::vector<double>{1.2, 0.9}));
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Lichtband dem Projekt hinzufügen"));

    // An opening without an extent is refused.
    form->SpeedButton18Click(knopf);
    feld("oebr")->setText("0");
    questions.clear();
    form->SpeedButton22Click(form->SpeedButton22);
    EXPECT_EQ(gebaeude(), 2);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QString::fromUtf8("Breite und Höhe müssen größer als 0 sein."));
}

// An opening or a window goes onto a roof face: the dialog proposes it in
// the middle of the house's largest roof face, explains it as what it is,
// and the hint of a further building does not follow.
TEST_F(Einfuegen, AnOpeningOrWindowIsProposedOnARoofFaceAndNeverTakenForABuilding)
{
    struct Fall {
        const char* was;
        const char* knopf;
        const char* name;
    };
    for (const Fall& f : {Fall{"opening", "SpeedButton74", "Dachöffnung"}, Fall{"window", "SpeedButton33", "Dachfenster"}}) {
        SCOPED_TRACE(f.was);
        form->ProjektErsetzen(std::make_unique<TProjekt>());
        walmdachEinfuegen("12");
        hinweise.clear();
        fensterseiteFuellen(f.knopf);
        QString erklaerung;
        GebaeudePlatzierungHinweisHook = [&](const QString&, const QString& text) { erklaerung = text; };
        QString vorschlag;
        GebaeudePlatzierungExecHook = [&](TGebaeudePlatzierung& d) {
            vorschlag = d.X->text() + QStringLiteral(" / ") + d.Y->text();
            d.XEnter();
            return int(QDialog::Accepted); // as proposed
        };
        form->SpeedButton22Click(form->SpeedButton22);
        GebaeudePlatzierungHinweisHook = nullptr;
        ASSERT_EQ(gebaeude(), 2);
        auto* fenster = dynamic_cast<TDachFenster*>(gebaeudeAn(1));
        ASSERT_NE(fenster, nullptr);
        EXPECT_NE(fenster->GetDachflaeche(), nullptr) << "proposed " << vorschlag.toStdString();
        EXPECT_FALSE(erklaerung.contains(QStringLiteral("Wandecke"))) << erklaerung.toStdString();
        EXPECT_TRUE(erklaerung.contains(QString::fromUtf8(f.name))) << erklaerung.toStdString();
        EXPECT_TRUE(hinweise.isEmpty()) << hinweise.join(QLatin1Char('|')).toStdString();
    }
}

// With the automatic intersection off, an opening or a window is asked for as
// a dormer is: "Ja" switches it on and the opening 3 x 2 m is cut out of its
// face, "Nein" leaves the mode and the face as they are.
TEST_F(Einfuegen, AnOpeningOrWindowInManualModeAsksToIntersectAndYesCutsItOut)
{
    struct Fall {
        const char* was;
        const char* knopf;
        TModalResult antwort;
        const char* frage;
        double ausschnitt;
    };
    const Fall faelle[] = {
        {"Dachöffnung 3 x 2, Ja", "SpeedButton74", mrYes, "Dachöffnung wird gesetzt.", 6},
        {"Dachöffnung 3 x 2, Nein", "SpeedButton74", mrNo, "Dachöffnung wird gesetzt.", 0},
        {"Dachfenster, Ja", "SpeedButton33", mrYes, " wird gesetzt.", 0.55 * 0.78},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        walmdachFuerFenster();
        form->AutoVerschneidenAus();
        ASSERT_EQ(AktuellesProjekt->SchneideModus, 1);
        fensterseiteFuellen(f.knopf);
        questions.clear();
        Answers({f.antwort});
        form->SpeedButton22Click(form->SpeedButton22);
        ASSERT_EQ(gebaeude(), 2);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].contains(QString::fromUtf8(f.frage))) << questions[0].toStdString();
        EXPECT_TRUE(questions[0].contains(QStringLiteral("Soll das automatische Verschneiden jetzt wieder eingeschaltet")));
        EXPECT_TRUE(questions[0].contains(QStringLiteral("Dachfenster oder eine neue Dachöffnung"))) << "not a dormer";
        EXPECT_EQ(AktuellesProjekt->SchneideModus, f.antwort == mrYes ? 0 : 1);
        auto* fenster = dynamic_cast<TDachFenster*>(gebaeudeAn(1));
        ASSERT_NE(fenster, nullptr);
        TFlaeche* dachflaeche = fenster->GetDachflaeche();
        ASSERT_NE(dachflaeche, nullptr);
        double loecher = 0;
        for (TFlaeche* loch : FlaechenIn(*dachflaeche->Fehlflaechen))
            loecher += loch->GetMenge(true);
        EXPECT_NEAR(loecher, f.ausschnitt, 2e-3);
    }
}

// On a tile covering the roofer types only the shed dormer's right verge
// overhang and clicks the insert button with the cursor still in the field:
// the field is left first, so he is asked whether to fit both sides, and
// "Nein" keeps the untouched left one and the typed right one as they stand.
TEST_F(GaubenEinfuegen, AVergeTypedUpToTheInsertIsAskedForAndTheUntouchedOneKept)
{
    const ScopedChange<bool> option(UserSettings.poTraufeOrtgangAutomatisch, true);
    const Ziegeleindeckung ziegel(*AktuellesProjekt, 0.212, 0.222);
    form->PageControl2->setCurrentWidget(form->TabSheet4);
    form->SpeedButton18Click(
        form->TabSheet4->findChild<QObject*>(QStringLiteral("SpeedButton%1").arg(GaubenTypnummerFuerSeite(13))));
    ASSERT_EQ(form->PageControl1->currentIndex(), 13);
    QApplication::processEvents();
    const QString links = feld("sgueol")->text();
    QLineEdit* rechts = feld("sgueor");
    rechts->setFocus();
    QApplication::processEvents();
    rechts->selectAll();
    QTest::keyClicks(rechts, QStringLiteral("0,5"));
    questions.clear();
    Answers({mrNo});
    form->SpeedButton43Click();
    ASSERT_EQ(gebaeude(), 1);
    // (The made-up covering's pool cannot be loaded for the faces' laying values: those messages aside.)
    EXPECT_EQ(questions.filter(QStringLiteral("Ortgänge")).join(QLatin1Char('|')).toStdString(),
              "Sollen beide Ortgänge gleichmäßig optimiert werden?");
    EXPECT_EQ(feld("sgueol")->text().toStdString(), links.toStdString());
    EXPECT_EQ(feld("sgueor")->text().toStdString(), "0,500");
}

// The build's sample pools as the data tree; variants taken without a dialog.
struct MitBeispielpools {
    static QString Basis()
    {
        QDir sample(QStringLiteral(HUBRIN_SAMPLE_TREE));
        sample.cd(QStringLiteral("../../.."));
        return sample.absolutePath() + QLatin1Char('/');
    }
    const ScopedChange<QString> basis{BaseFolder, Basis()};
    const ScopedChange<decltype(VariantDialogHook)> varianten{
        VariantDialogHook, [](TVubLeistung& l, TVariantChoices* c, bool, TCADBase*, bool) {
            TVariantChoices keine;
            return ApplyVariantChoice(l, c ? *c : keine);
        }};
};

// Every face of every building: its take-off and its cut-outs', a line each.
std::string Aufmass(TProjekt& projekt)
{
    QStringList z;
    for (int i = 0; i < projekt.Count(); ++i)
        if (auto* d = dynamic_cast<TDach*>(projekt.Child(i)))
            for (TFlaeche* f : FlaechenIn(*d))
                z << QStringLiteral("%1|%2 %3 qm, Fehlflächen %4: %5 qm")
                         .arg(d->Name, f->Name)
                         .arg(f->GetMenge(true), 0, 'f', 4)
                         .arg(f->Fehlflaechen->Count())
                         .arg(f->GetFehlflaechenSumme(), 0, 'f', 4);
    return z.join(QLatin1Char('\n')).toStdString();
}

// The LV made anew: each position's quantity type, quantity and prices.
std::string LV()
{
    ::CreateLV();
    QStringList z;
    for (int g = 0; g < AktuellesProjekt->Positionsgruppen->Count(); ++g) {
        const TQivPersistent* titel = AktuellesProjekt->Positionsgruppen->Items(g);
        for (int i = 0; i < titel->Count(); ++i)
            if (auto* p = dynamic_cast<TVubPosition*>(titel->Items(i)))
                z << QStringLiteral("%1.%2 %3 x %4 = %5")
                         .arg(int(p->MengenTyp.HauptTyp))
                         .arg(int(p->MengenTyp.UnterTyp))
                         .arg(p->Menge, 0, 'f', 4)
                         .arg(LVEinheitspreis(*p), 0, 'f', 2)
                         .arg(LVGesamtpreis(*p), 0, 'f', 2);
    }
    return z.join(QLatin1Char('\n')).toStdString();
}

// A roof window or opening goes into the face below it at once, as the
// intersection of the opened file would cut it: the take-off and the LV are
// the same before the project is saved and after it is opened again.
TEST_F(Einfuegen, AWindowIsCutIntoItsFaceAtOnceAsOpeningTheFileWouldHaveIt)
{
    const MitBeispielpools pools;
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    struct Fall {
        const char* was;
        const char* knopf;
        std::function<void()> werte;
        double flaeche; // of the window's outline
    };
    const Fall faelle[] = {
        {"Dachfenster ORVIA CR02", "SpeedButton33",
         [&] {
             form->Eingabeseiten->Fensterseite()->ComboBox1->setCurrentText(QStringLiteral("ORVIA"));
             form->Eingabeseiten->Fensterseite()->ComboBox1Change();
         },
         0.55 * 0.78},
        {"Dachöffnung 1,2 x 0,9", "SpeedButton74",
         [&] {
             feld("oebr")->setText("1,2");
             feld("oeho")->setText("0,9");
         },
         1.2 * 0.9},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        walmdachFuerFenster();
        auto* schicht = new TVubSchicht;
        schicht->SetSchichtDatei(BaseFolder + QStringLiteral("Tegmora/Schichten/Dach/Eindeckung/Betondachstein.pl2"));
        schicht->SetBezeichnung(QStringLiteral("Betondachstein"));
        AktuellesProjekt->NeueindeckungSchichten->Add(schicht);
        form->SpeedButton18Click(form->TabSheet4->findChild<QObject*>(QLatin1String(fall.knopf)));
        fall.werte();
        x = QStringLiteral("4");
        y = QStringLiteral("1");
        gamma = QStringLiteral("0");
        form->SpeedButton22Click(form->SpeedButton22);
        ASSERT_EQ(gebaeude(), 2);
        auto* fenster = dynamic_cast<TDachFenster*>(gebaeudeAn(1));
        ASSERT_NE(fenster, nullptr);
        TFlaeche* dachflaeche = fenster->GetDachflaeche();
        ASSERT_NE(dachflaeche, nullptr);
        ASSERT_EQ(dachflaeche->Fehlflaechen->Count(), 1);
        EXPECT_NEAR(static_cast<TFlaeche*>(dachflaeche->Fehlflaechen->Child(0))->GetMenge(true), fall.flaeche, 2e-3);
        const std::string aufmass = Aufmass(*AktuellesProjekt);
        const std::string lv = LV();
        ASSERT_FALSE(lv.empty());

        const QString datei = ordner.filePath(QStringLiteral("Fenster.cad"));
        ASSERT_TRUE(form->CadDateiSchreiben(datei));
        ASSERT_TRUE(form->CadDateiLesen(datei));
        EXPECT_EQ(Aufmass(*AktuellesProjekt), aufmass);
        EXPECT_EQ(LV(), lv);
    }
}

} // namespace

// --- the roof of the walk priced -------------------------------------------------------------

// A gable house with chimney and roof window and a hip house, priced with
// each covering pool as shipped: every part of the roof has its position,
// and nothing is reported as without a Leistung.
TEST_F(GaubenEinfuegen, EveryPartOfTheRoofIsPricedByTheShippedCoverings)
{
    const MitBeispielpools pools;
    // The gable house at the origin, the chimney through its back face, the window in its front face.
    form->PageControl2->setCurrentWidget(form->TabSheet3);
    form->SpeedButton18Click(form->TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp1")));
    form->SpeedButton22Click(form->SpeedButton22);
    ASSERT_EQ(gebaeude(), 1);
    x = QStringLiteral("4");
    y = QStringLiteral("5");
    gamma = QStringLiteral("0");
    gaubeEinfuegen(22);
    auto* fensterknopf = form->TabSheet4->findChild<QObject*>(QStringLiteral("SpeedButton33"));
    form->SpeedButton18Click(fensterknopf);
    form->Eingabeseiten->Fensterseite()->ComboBox1->setCurrentText(QStringLiteral("ORVIA"));
    form->Eingabeseiten->Fensterseite()->ComboBox1Change();
    x = QStringLiteral("6");
    y = QStringLiteral("1");
    form->SpeedButton22Click(form->SpeedButton22);
    // The hip house beside it.
    x = QStringLiteral("30");
    y = QStringLiteral("0");
    gamma = QStringLiteral("90");
    walmdachEinfuegen("12");
    ASSERT_EQ(gebaeude(), 4);
    for (const char* pool : {"Eindeckung/Betondachstein", "Eindeckung/Tondachziegel"}) {
        SCOPED_TRACE(pool);
        lvMitEindeckung(pool);
        // Per take-off type of the roof, the quantity the positions priced.
        std::map<std::pair<int, int>, double> gepreist;
        for (int g = 0; g < AktuellesProjekt->Positionsgruppen->Count(); ++g) {
            const TQivPersistent* titel = AktuellesProjekt->Positionsgruppen->Items(g);
            for (int i = 0; i < titel->Count(); ++i)
                if (auto* p = dynamic_cast<TVubPosition*>(titel->Items(i)); p && p->VKPreis > 0 && !p->Langtext.isEmpty())
                    gepreist[std::pair(int(p->MengenTyp.HauptTyp), int(p->MengenTyp.UnterTyp))] += p->Menge;
        }
        const auto laenge = [&](TKantentyp t) {
            double summe = 0;
            TKantenTypInfo* info = AktuellesProjekt->TypKanten->Info(t);
            for (int i = 0; info && i < info->Count(); ++i)
                summe += static_cast<TCADBase*>(info->Items(i))->GetMenge(true);
            return summe;
        };
        // Hips, the chimney's connections and the roof window's frame.
        for (TKantentyp t : {ktGrat, ktWandanschlussFirst, ktWandkehleLinks, ktWandKehleRechts, ktWandlagerkehle,
                             ktFensterLinks, ktFensterRechts, ktFensterOben, ktFensterUnten}) {
            ASSERT_GT(laenge(t), 0) << int(t);
            EXPECT_NEAR(gepreist[std::pair(int(htDachkanten), int(t))], laenge(t), 1e-6) << int(t);
        }
        // The hip-end points and the eaves' ends of the verges.
        for (TDachPunktTyp t : {ptWalmkappenAnfang, ptGratanfang, ptWalmkappenEnde, ptTrauf_Ortgang_links,
                                ptTrauf_Ortgang_rechts})
            EXPECT_GT(gepreist[std::pair(int(htDachpunkte), int(t))], 0) << int(t);
    }
}

namespace {

// Per take-off type of the roof: what the take-off holds and what the LV's
// positions price (lengths, numbers of points; for faces the number of faces and of
// positions; under "Jede" the roof's area, its cut-outs deducted).
using Typmengen = std::map<std::pair<int, int>, double>;
constexpr std::pair<int, int> kDachflaeche{int(htDachflaechen), int(dftAny)};

Typmengen DachteileImAufmass(TProjekt& projekt)
{
    Typmengen menge;
    for (int i = 0; i < projekt.Count(); ++i)
        if (auto* d = dynamic_cast<TDach*>(projekt.Child(i)))
            for (TFlaeche* f : FlaechenIn(*d))
                if (const TMengenTyp t = f->GetMengenTyp(); f->GetAufmassAusgabe() && t.HauptTyp == htDachflaechen
                                                            && t.UnterTyp >= dftStandard && t.UnterTyp <= dftGaube) {
                    menge[{int(htDachflaechen), int(t.UnterTyp)}] += 1;
                    menge[kDachflaeche] += f->GetMenge(true) - f->GetFehlflaechenAbzug();
                }
    for (int t = ktTraufe; t < KantentypAnzahl; ++t) {
        TKantenTypInfo* info = projekt.TypKanten->Info(TKantentyp(t));
        // The gutters are the drainage layer's, the walls no roof.
        if (!info || t == ktDachrinne || t == ktWandabschlussoben || !info->GetAufmassAusgabe())
            continue;
        for (int i = 0; i < info->Count(); ++i)
            menge[{int(htDachkanten), t}] += static_cast<TCADBase*>(info->Items(i))->GetMenge(true);
    }
    for (int t = ptStart + 1; t < DachpunktTypAnzahl; ++t)
        if (TDachpunktInfo* info = projekt.TypPunkte->Info(TDachPunktTyp(t));
            info && t != ptWandpunkt && info->GetAufmassAusgabe() && info->Count() > 0)
            menge[{int(htDachpunkte), t}] += info->Count();
    return menge;
}

Typmengen ImLVGepreist(TProjekt& projekt)
{
    Typmengen menge;
    for (int g = 0; g < projekt.Positionsgruppen->Count(); ++g) {
        const TQivPersistent* titel = projekt.Positionsgruppen->Items(g);
        for (int i = 0; i < titel->Count(); ++i)
            if (auto* p = dynamic_cast<TVubPosition*>(titel->Items(i)); p && p->VKPreis > 0 && !p->Langtext.isEmpty()) {
                const std::pair<int, int> typ(int(p->MengenTyp.HauptTyp), int(p->MengenTyp.UnterTyp));
                menge[typ] += typ.first == htDachflaechen ? 1 : p->Menge;
                if (typ.first == htDachflaechen && typ.second >= dftStandard && typ.second <= dftGaube)
                    menge[kDachflaeche] += p->Menge;
            }
    }
    return menge;
}

} // namespace

// Each roof of "Dachtypen" from its page, each dormer of its page placed by
// a click on a gable's face, an L-shaped hip house with a gable and a shed
// dormer beside a mansard house, and a gable with both dormers, a chimney
// and a roof window, priced with each tile, metal and slate pool as
// shipped: the roof's area, every face kind, edge and point of the roofs,
// dormers, mansards, chimneys and windows has its priced position with a
// long text, each edge charged once, and nothing is reported as without a
// Leistung.
TEST_F(GaubenEinfuegen, EveryRoofDormerAndMansardIsPricedWholeByTheShippedCoverings)
{
    const MitBeispielpools pools;
    const auto dach = [&](int seite) {
        form->PageControl2->setCurrentWidget(form->TabSheet3);
        form->SpeedButton18Click(form->TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp%1").arg(seite)));
        form->SpeedButton22Click(form->SpeedButton22);
    };
    // The gable of the dormers: 20 m long, so the widest stands on the house.
    const auto satteldach = [&] {
        form->PageControl2->setCurrentWidget(form->TabSheet3);
        form->SpeedButton18Click(form->TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp1")));
        feld("lsatt")->setText(QStringLiteral("20"));
        form->SpeedButton22Click(form->SpeedButton22);
    };
    struct Fall {
        QString was;
        std::function<void()> bauen;
    };
    std::vector<Fall> faelle;
    for (int seite = 0; seite <= 11; ++seite)
        faelle.push_back({GebaeudenameFuerSeite(seite), [&, seite] { dach(seite); }});
    for (int seite = 13; seite <= 21; ++seite)
        faelle.push_back({GaubennameFuerSeite(seite), [&, seite] {
                              satteldach();
                              gaube(seite, *gebaeudeAn(0), 0);
                          }});
    faelle.push_back({QStringLiteral("Winkelbau mit Satteldach- und Schleppgaube, Mansarddach"), [&] {
                          dach(8);
                          TDach* winkel = gebaeudeAn(0);
                          gaube(14, *winkel, 0);
                          gaube(13, *winkel, 1);
                          x = QStringLiteral("40");
                          dach(6);
                          x = QStringLiteral("5");
                      }});
    faelle.push_back({QStringLiteral("Satteldach mit Schlepp- und Satteldachgaube, Kamin und Dachfenster"), [&] {
                          satteldach();
                          TDach* haus = gebaeudeAn(0);
                          gaube(13, *haus, 0);
                          gaube(14, *haus, 1);
                          x = QStringLiteral("14");
                          y = QStringLiteral("5");
                          gamma = QStringLiteral("0");
                          gaubeEinfuegen(22);
                          form->SpeedButton18Click(form->TabSheet4->findChild<QObject*>(QStringLiteral("SpeedButton33")));
                          form->Eingabeseiten->Fensterseite()->ComboBox1->setCurrentText(QStringLiteral("ORVIA"));
                          form->Eingabeseiten->Fensterseite()->ComboBox1Change();
                          x = QStringLiteral("16");
                          y = QStringLiteral("1");
                          form->SpeedButton22Click(form->SpeedButton22);
                          ASSERT_EQ(gebaeude(), 5);
                      }});
    const struct {
        const char* pool;
        // The covering modules work the roof's points into their seams,
        // courses and edges.
        bool punkte;
        // The coverings in courses price the faces of one pitch and covering
        // direction together, whatever their kind: the roof's area counts.
        bool jedeFlaechenart;
    } eindeckungen[] = {
        {"Eindeckung/Betondachstein", true, true}, {"Eindeckung/Tondachziegel", true, true},
        {"Metalldeckung/Doppelstehfalz", false, true}, {"Vudureredi/Altdeutsch", false, false},
        {"Vudureredi/Universal", false, false},    {"Vudureredi/Schuppen", false, false},
        {"Vudureredi/Rechteck", false, true},       {"Vudureredi/Spitzwinkel", false, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was.toStdString());
        form->ProjektErsetzen(std::make_unique<TProjekt>());
        fall.bauen();
        for (const auto& eindeckung : eindeckungen) {
            SCOPED_TRACE(eindeckung.pool);
            lvMitEindeckung(eindeckung.pool);
            Typmengen gepreist = ImLVGepreist(*AktuellesProjekt);
            for (const auto& [typ, menge] : DachteileImAufmass(*AktuellesProjekt)) {
                SCOPED_TRACE(QStringLiteral("%1/%2").arg(typ.first).arg(typ.second).toStdString());
                // The roof's area and edges by their quantity, faces by kind, points by their number.
                if (typ == kDachflaeche) {
                    EXPECT_NEAR(gepreist[typ], menge, 1e-3);
                } else if (typ.first == htDachflaechen) {
                    if (eindeckung.jedeFlaechenart) {
                        EXPECT_GE(gepreist[typ], 1);
                    }
                } else if (typ.first == htDachkanten || eindeckung.punkte) {
                    EXPECT_NEAR(gepreist[typ], menge, 1e-6);
                }
            }
        }
    }
}


namespace {

// Every corner object of every area of the project, in order.
std::vector<const TCADBase*> Eckenlisten(TProjekt& projekt)
{
    std::vector<const TCADBase*> ecken;
    for (int i = 0; i < projekt.Count(); ++i)
        if (auto* d = dynamic_cast<TDach*>(projekt.Child(i)))
            for (TFlaeche* f : FlaechenIn(*d)) {
                for (int k = 0; k < f->Count(); ++k)
                    ecken.push_back(f->Child(k));
                ecken.push_back(nullptr);
            }
    return ecken;
}

} // namespace

// Every dormer kind of the dormer pages clicked onto a hip and onto a
// gable. The click rebuilds the take-off tree, which reads the quantities
// of the areas it shows; after it the tree and every quantity are read
// again. Reading changes nothing of the model. The LV priced afterwards
// names every area it reports.
TEST_F(GaubenEinfuegen, EveryDormerKindIsPlacedOnAHipAndAGableAndItsTakeOffIsRead)
{
    const MitBeispielpools pools;
    for (const bool walmdach : {true, false}) {
        SCOPED_TRACE(walmdach ? "Walmdach" : "Satteldach");
        int gesetzt = 0;
        jedeGaubenart(walmdach, [&](int seite) {
            ++gesetzt;
            const std::vector<const TCADBase*> vorher = Eckenlisten(*AktuellesProjekt);
            EXPECT_TRUE(BaumText(*form).contains(GaubennameFuerSeite(seite)));
            for (int i = 0; i < AktuellesProjekt->Count(); ++i)
                if (auto* d = dynamic_cast<TDach*>(AktuellesProjekt->Child(i)))
                    for (TFlaeche* f : FlaechenIn(*d)) {
                        EXPECT_TRUE(std::isfinite(f->GetMenge(true)));
                        EXPECT_TRUE(std::isfinite(f->GetFehlflaechenSumme()));
                    }
            EXPECT_EQ(Eckenlisten(*AktuellesProjekt), vorher);
        });
        EXPECT_EQ(gesetzt, 9);
        EXPECT_EQ(gebaeude(), 10);
        lvMitEindeckung("Eindeckung/Betondachstein");
        for (const QString& q : questions)
            EXPECT_FALSE(q.contains(QStringLiteral("Fläche \"\""))) << q.toStdString();
    }
}

// A curved dormer's roof is flat strips along its curve. The seams between
// them are no edges of the roof, their ends no roof points: the dormer's
// valley runs on along the curve (on the eyebrow into the kink above its
// middle face) to its two ends, and its verge or eaves along the front. The
// offer prices the roof as dormer roof area, no mansard kink and no kink in
// the valley.
TEST_F(GaubenEinfuegen, ACurvedDormersSeamsAreNoEdgesAndItsValleyRunsToItsTwoEnds)
{
    const MitBeispielpools pools;
    for (const bool walmdach : {true, false})
        for (const int seite : {19, 20, 21}) {
            SCOPED_TRACE(std::string(walmdach ? "Walmdach, " : "Satteldach, ") + GaubennameFuerSeite(seite).toStdString());
            hausDesRundgangs(walmdach);
            gaubeBei(seite, {8, 1.5, 0}, {});
            TProjekt& projekt = *AktuellesProjekt;
            TDach& gaube = *gebaeudeAn(1);
            auto streifen = [&](const TFlaeche* f) { return f && f->Typ == ftDach && gaube.IndexOf(f) >= 0; };
            // The pieces of the line where the dormer meets the roof below,
            // and how often each of their ends is met.
            std::vector<std::pair<RPunkt, int>> enden;
            double kehle = 0;
            projekt.TypKanten->ForEachKante([&](TKante& k) {
                EXPECT_FALSE(streifen(k.Flaeche1) && streifen(k.Flaeche2))
                    << GetKantentypName(k.GetKantentyp()).toStdString();
                if ((k.GetKantentyp() != ktKehle && k.GetKantentyp() != ktBruch)
                    || !(streifen(k.Flaeche1) || streifen(k.Flaeche2)))
                    return;
                if (k.GetKantentyp() == ktKehle)
                    kehle += k.GetMenge(true);
                for (const TPunkt* p : {k.StartPunkt.get(), k.EndPunkt.get()}) {
                    auto it = std::find_if(enden.begin(), enden.end(), [&](const auto& e) { return p->IsAt(e.first); });
                    if (it == enden.end())
                        enden.push_back({p->GetPosition(), 1});
                    else
                        ++it->second;
                }
            });
            EXPECT_GT(kehle, 4);
            auto punktBei = [&](const RPunkt& wo) -> int {
                for (int t = 0; t < DachpunktTypAnzahl; ++t)
                    if (TDachpunktInfo* info = projekt.TypPunkte->Info(TDachPunktTyp(t)))
                        for (int i = 0; i < info->Count(); ++i)
                            if (static_cast<TPunkt*>(info->Child(i))->IsAt(wo))
                                return t;
                return -1;
            };
            int auslaeufe = 0;
            for (const auto& [wo, n] : enden) {
                if (n == 1) {
                    EXPECT_EQ(punktBei(wo), ptKehlauslauf);
                    ++auslaeufe;
                } else {
                    EXPECT_EQ(punktBei(wo), -1) << "a joint of the curve at " << wo.X << ", " << wo.Y;
                }
            }
            EXPECT_EQ(auslaeufe, 2);
            for (TKantentyp t : {ktMansardKnick, ktKegelknick})
                EXPECT_EQ(projekt.TypKanten->Info(t)->Count(), 0) << GetKantentypName(t).toStdString();
            for (TDachPunktTyp t : {ptStart, ptKehlknick, ptMansard_Ortgang_links, ptMansard_Ortgang_rechts})
                EXPECT_EQ(projekt.TypPunkte->Info(t)->Count(), 0) << GetDachpunktTypName(t).toStdString();

            lvMitEindeckung("Eindeckung/Betondachstein");
            Typmengen gepreist = ImLVGepreist(projekt);
            Typmengen aufmass = DachteileImAufmass(projekt);
            const std::pair<int, int> mansardknick(htDachkanten, ktMansardKnick), knick(htDachpunkte, ptKehlknick),
                kehlen(htDachkanten, ktKehle), gaubendach(htDachflaechen, dftGaube);
            EXPECT_EQ(gepreist[mansardknick], 0);
            EXPECT_EQ(gepreist[knick], 0);
            EXPECT_NEAR(gepreist[kehlen], aufmass[kehlen], 1e-6);
            EXPECT_GE(gepreist[gaubendach], 1);
            EXPECT_NEAR(gepreist[kDachflaeche], aufmass[kDachflaeche], 1e-3);
        }
}

// The tiles' pool notes a face below its rule pitch when it prices it: the
// strips at the top of a barrel dormer are. The note comes once after the
// LV, naming every such face, not once per face and Leistung.
TEST_F(GaubenEinfuegen, APoolsNoteOnFacesBelowTheRulePitchComesOnceNamingThem)
{
    const MitBeispielpools pools;
    // The variant dialog runs the Leistung's script for its face, as the program's does.
    const ScopedChange<decltype(VariantDialogHook)> mitSkript{
        VariantDialogHook, [](TVubLeistung& l, TVariantChoices* c, bool, TCADBase* objekt, bool) {
            RunPreScript(l, objekt);
            TVariantChoices keine;
            return ApplyVariantChoice(l, c ? *c : keine);
        }};
    hausDesRundgangs(false);
    gaubeBei(19, {8, 1.5, 0}, {});
    lvMitEindeckung("Eindeckung/Betondachstein");
    QStringList notiz;
    for (const QString& q : questions)
        if (q.startsWith(QStringLiteral("Regeldachneigung unterschritten")))
            notiz << q;
    ASSERT_EQ(notiz.size(), 1) << questions.join(u'|').toStdString();
    // Each face as the tree lists it, after its building.
    const QStringList zeilen = notiz[0].split(u'\r');
    QString gaube;
    gebaeudeAn(1)->GetName(gaube);
    int flach = 0;
    for (TFlaeche* f : FlaechenIn(*gebaeudeAn(1)))
        if (f->Typ == ftDach && f->GetNeigung() < 22) {
            ++flach;
            QString flaeche;
            f->GetHint(flaeche, 0, true);
            EXPECT_TRUE(zeilen.contains(gaube + u' ' + flaeche)) << (gaube + u' ' + flaeche).toStdString();
        }
    EXPECT_GE(flach, 2);
}

// At 1366 x 768 every dormer page shows whole, the placement box to its
// foot inside the page frame, and a field taking the focus (its label turns
// bold) moves nothing: the page keeps its width, the boxes their places.
TEST_F(GaubenEinfuegen, EveryDormerPageFitsA1366x768ScreenAndStaysPutWhileTyping)
{
    StyleForm(form.get());
    form->resize(1366, 768);
    walmdachEinfuegen();
    QScrollArea* rahmen = nullptr;
    for (QWidget* w = form->PageControl1->parentWidget(); w && !rahmen; w = w->parentWidget())
        rahmen = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(rahmen, nullptr);
    for (int seite = 13; seite <= 21; ++seite) {
        SCOPED_TRACE(GaubennameFuerSeite(seite).toStdString());
        form->PageControl2->setCurrentWidget(form->TabSheet4);
        form->SpeedButton18Click(
            form->TabSheet4->findChild<QObject*>(QStringLiteral("SpeedButton%1").arg(GaubenTypnummerFuerSeite(seite))));
        QApplication::processEvents();
        QApplication::processEvents();
        QWidget* blatt = form->PageControl1->currentWidget();
        ASSERT_TRUE(form->Vorschaubox->isVisible());
        const QRect sicht = rahmen->viewport()->rect();
        const QRect box(form->Vorschaubox->mapTo(rahmen->viewport(), QPoint(0, 0)), form->Vorschaubox->size());
        EXPECT_TRUE(sicht.contains(box)) << "box " << box.x() << "," << box.y() << " " << box.width() << "x"
                                         << box.height() << " in " << sicht.width() << "x" << sicht.height();
        EXPECT_GE(form->VorschauPB->height(), 120);
        EXPECT_EQ(rahmen->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(rahmen->horizontalScrollBar()->maximum(), 0);
        const QPoint ort = form->Vorschaubox->mapTo(form.get(), QPoint(0, 0));
        const int breite = blatt->width();
        for (QLineEdit* feld : blatt->findChildren<QLineEdit*>()) {
            if (!feld->isVisible() || !feld->isEnabled())
                continue;
            feld->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QApplication::processEvents();
            EXPECT_EQ(form->Vorschaubox->mapTo(form.get(), QPoint(0, 0)), ort) << feld->objectName().toStdString();
            EXPECT_EQ(blatt->width(), breite) << feld->objectName().toStdString();
        }
    }
}
