// What lies under and over the project in the drawing area: the background
// picture, the 2D sketch, the tools' objects and band, and the buttons back
// to the drawing.
#include "ZeichenTestSupport.h"

#include "app/Zeichenflaeche.h"
#include "building/Dach.h"
#include "cad/cadtypes.h"
#include "foundation/HintDlgs.h"
#include "foundation/globals.h"
#include "foundation/ui/SpeedButton.h"
#include "project/Bemassung.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"
#include "roofparts/Dachsystem.h"

#include <QLayout>
#include <QApplication>
#include <QPainter>
#include <QTabWidget>

using namespace massentest;

namespace {

const QColor Rot(255, 0, 0), Gruen(0, 255, 0), Blau(0, 0, 255), Gelb(255, 255, 0);

// Four quadrants: red, green above; blue, yellow below.
QImage Viertel(int w, int h)
{
    QImage bild(w, h, QImage::Format_RGB32);
    QPainter p(&bild);
    p.fillRect(0, 0, w / 2, h / 2, Rot);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Gruen);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Blau);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Gelb);
    return bild;
}

// Paints a magenta square at its screen corner and counts its paints.
class TMarke : public TCADBase {
public:
    explicit TMarke(QPoint ecke) : m_ecke(ecke) {}
    void Paint(const QRect& rect, Canvas& canvas) override
    {
        ++Zeichnungen;
        Rechteck = rect;
        canvas.Brush.Color = 0xFF00FF;
        canvas.Brush.Style = bsSolid;
        canvas.FillRect(QRect(m_ecke, QSize(10, 10)));
    }
    int Zeichnungen = 0;
    QRect Rechteck;

private:
    QPoint m_ecke;
};

// A part held by a placing tool: where it was asked to paint.
class TTeil : public TDachsystem {
public:
    void Paint(const QRect& rect, Canvas& canvas) override
    {
        Rechteck = rect;
        canvas.Brush.Color = 0xFF00FF;
        canvas.Brush.Style = bsSolid;
        canvas.FillRect(QRect(rect.topLeft() + QPoint(20, 20), QSize(10, 10)));
    }
    QRect Rechteck;
};

class Zeichenschichten : public ZeichenFixture {
protected:
    TZeichenflaeche* bild() { return form->Image1; }
    QImage Bild() { return bild()->grab().toImage(); }
    // The house, with the first grab's pending resize done (it paints the model once more).
    TDach* Gezeichnet()
    {
        TDach* d = Haus();
        Bild();
        return d;
    }
    // The picture shows the cached drawing and nothing over it.
    bool NurZeichnung()
    {
        const QImage b = Bild();
        return b == bild()->Cache().convertToFormat(b.format());
    }
    void TearDown() override
    {
        form->FNeueMassKette = nullptr;
        form->FAktivesMassobjekt = nullptr;
        form->DSTeil = nullptr;
        form->Werkzeug = {};
        ZeichenFixture::TearDown();
    }
};

} // namespace

// --- background picture ----------------------------------------------------------

TEST_F(Zeichenschichten, TheBackgroundPictureLiesCentredAtZoom1AndZoomedAroundTheZoomPoint)
{
    Gezeichnet();
    struct Fall {
        QSize bild;
        double zoom;
        QPoint zoompunkt;
        std::vector<std::pair<QPoint, QColor>> pixel;
    };
    const Fall faelle[] = {
        // Client size: the picture fills the area.
        {{800, 600}, 1, {}, {{{30, 40}, Rot}, {{770, 40}, Gruen}, {{30, 560}, Blau}, {{770, 560}, Gelb}}},
        // Smaller: centred, white around it; the zoom point does not count at zoom 1.
        {{400, 300}, 1, {999, 999},
         {{{199, 149}, Qt::white},
          {{200, 150}, Rot},
          {{599, 449}, Gelb},
          {{600, 450}, Qt::white},
          {{30, 40}, Qt::white}}},
        // Zoom 2 on the picture's centre: its middle half fills the area.
        {{800, 600}, 2, {800, 600},
         {{{30, 40}, Rot}, {{398, 40}, Rot}, {{402, 40}, Gruen}, {{30, 560}, Blau}, {{770, 560}, Gelb}}},
        // Zoom 2 on the centre of the red quadrant: red everywhere.
        {{800, 600}, 2, {400, 300}, {{{30, 40}, Rot}, {{770, 40}, Rot}, {{30, 560}, Rot}, {{770, 560}, Rot}}},
    };
    for (const Fall& f : faelle) {
        form->SetHintergrundBild(Viertel(f.bild.width(), f.bild.height()));
        ZoomFaktor = f.zoom;
        PanOffset = f.zoompunkt;
        form->Image1Paint();
        const QImage b = Bild();
        for (const auto& [p, farbe] : f.pixel)
            EXPECT_EQ(b.pixelColor(p), farbe)
                << f.bild.width() << " zoom " << f.zoom << " at " << p.x() << "," << p.y();
    }
    // The project lies on top of the picture.
    ZoomFaktor = 1;
    PanOffset = {};
    QImage hell(800, 600, QImage::Format_RGB32);
    hell.fill(QColor(230, 230, 230));
    form->SetHintergrundBild(hell);
    bild()->repaint();
    const QImage b = Bild();
    int dunkel = 0;
    for (int y = 0; y < b.height(); y += 2)
        for (int x = 0; x < b.width(); x += 2)
            dunkel += qGray(b.pixel(x, y)) < 160;
    EXPECT_GT(dunkel, 100);
    EXPECT_EQ(b.pixelColor(30, 40), QColor(230, 230, 230));
    // Without a picture the background colour is back.
    UserSettings.BackgroundColor = 0x00FFFF; // yellow
    form->SetHintergrundBild(QImage());
    bild()->repaint();
    EXPECT_EQ(Bild().pixelColor(30, 40), Gelb);
}

TEST_F(Zeichenschichten, SettingThePictureRepaintsWithoutRefitting)
{
    Gezeichnet();
    const double faktor = DrawFaktor;
    const int zeichnungen = bild()->ModellZeichnungen();
    DrawFaktor = faktor * 2;
    form->SetHintergrundBild(Viertel(800, 600));
    bild()->repaint();
    EXPECT_EQ(DrawFaktor, faktor * 2);
    EXPECT_EQ(bild()->ModellZeichnungen(), zeichnungen + 1);
}

// --- 2D sketch -------------------------------------------------------------------

TEST_F(Zeichenschichten, TheSketchPaintsItselfOnlyWhileNoViewIsActive)
{
    Gezeichnet();
    form->FSkizze2D = std::make_unique<TCADBase>();
    auto* marke = new TMarke(QPoint(30, 30));
    form->FSkizze2D->Add(marke);
    form->Image1Paint();
    EXPECT_EQ(marke->Zeichnungen, 1);
    EXPECT_EQ(marke->Rechteck, form->ZeichenRechteck());
    EXPECT_EQ(Bild().pixelColor(35, 35), QColor(Qt::magenta));
    // Over the background picture as well.
    form->SetHintergrundBild(Viertel(800, 600));
    bild()->repaint();
    EXPECT_EQ(marke->Zeichnungen, 2);
    EXPECT_EQ(Bild().pixelColor(35, 35), QColor(Qt::magenta));
    EXPECT_EQ(Bild().pixelColor(30, 60), Rot);

    auto* ansicht = new TProjektAnsicht(paAnsichtVorn);
    AktuellesProjekt->Ansichten->Add(ansicht);
    AktuellesProjekt->SetAktiveAnsicht(ansicht);
    form->Image1Paint();
    EXPECT_EQ(marke->Zeichnungen, 2);
    // The view paints the project, without the picture.
    EXPECT_NE(Bild().pixelColor(30, 60), Rot);
    AktuellesProjekt->SetAktiveAnsicht(nullptr);
    form->Image1Paint();
    EXPECT_EQ(marke->Zeichnungen, 3);
}

// --- the tools' overlays -----------------------------------------------------------

TEST_F(Zeichenschichten, TheDimensionUnderConstructionShowsWhileItIsTheCurrentObject)
{
    Gezeichnet();
    TPunkt a(RPunkt{-2, -2, 0}, true), b(RPunkt{12, -2, 0}, true);
    TMassLinie linie(&a, &b);
    bild()->repaint();
    const int zeichnungen = bild()->ModellZeichnungen();
    form->FNeueMassKette = &linie;
    bild()->repaint();
    EXPECT_TRUE(NurZeichnung()); // not the current object yet
    form->FAktivesMassobjekt = &linie;
    bild()->repaint();
    EXPECT_FALSE(NurZeichnung());
    // Another object being moved: the new dimension is not shown.
    TCADText text;
    form->FAktivesMassobjekt = &text;
    bild()->repaint();
    EXPECT_TRUE(NurZeichnung());
    EXPECT_EQ(bild()->ModellZeichnungen(), zeichnungen);
}

TEST_F(Zeichenschichten, ThePlacedPartPaintsIntoTheDetailFrameInTheDetailView)
{
    TDach* d = Gezeichnet();
    TTeil teil;
    form->DSTeil = &teil;
    bild()->repaint();
    const int zeichnungen = bild()->ModellZeichnungen();
    bild()->repaint();
    EXPECT_EQ(teil.Rechteck, form->ZeichenRechteck());
    EXPECT_EQ(Bild().pixelColor(25, 25), QColor(Qt::magenta));
    EXPECT_EQ(bild()->ModellZeichnungen(), zeichnungen);
    form->DSTeil = nullptr;
    bild()->repaint();
    EXPECT_TRUE(NurZeichnung());

    TFlaeche* flaeche = nullptr;
    for (int i = 0; i < d->Count() && !flaeche; ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(d->Child(i)); f && f->Typ == ftDach)
            flaeche = f;
    ASSERT_TRUE(flaeche);
    Detailansicht(flaeche);
    ASSERT_FALSE(DetailRechteck.isEmpty());
    ASSERT_NE(DetailRechteck, form->ZeichenRechteck());
    form->DSTeil = &teil;
    bild()->repaint();
    EXPECT_EQ(teil.Rechteck, DetailRechteck);
    form->DSTeil = nullptr;
    form->SpeedButton87->setChecked(false);
    form->SpeedButton87Click();
}

TEST_F(Zeichenschichten, TheMovePointBandIsXoredOnlyWhileItsMoveProcedureIsInstalled)
{
    Gezeichnet();
    TPunkt vorgaenger(RPunkt{-3, -3, 0}, true), ecke(RPunkt{-3, 11, 0}, true), nachfolger(RPunkt{13, 11, 0}, true);
    form->Werkzeug.VorgaengerPunkt = &vorgaenger;
    form->Werkzeug.BewegterPunkt = &ecke;
    form->Werkzeug.NachfolgerPunkt = &nachfolger;
    for (qint32 hintergrund : {0xFFFFFF, 0x00FFFF}) {
        UserSettings.BackgroundColor = hintergrund;
        form->FMouseMoveProc = {};
        form->Image1Paint();
        const int zeichnungen = bild()->ModellZeichnungen();
        EXPECT_TRUE(NurZeichnung());
        const QRect r = form->ZeichenRechteck();
        const QPoint v = vorgaenger.ToScreen(r), e = ecke.ToScreen(r), n = nachfolger.ToScreen(r);
        ASSERT_TRUE(r.contains(v) && r.contains(e) && r.contains(n));
        ASSERT_EQ(v.x(), e.x());
        const QPoint mitteVE(v.x(), (v.y() + e.y()) / 2), mitteEN((e.x() + n.x()) / 2, e.y());
        const QColor grund = ColorToQColor(TColor(hintergrund));
        ASSERT_EQ(bild()->Cache().pixelColor(mitteVE), grund);

        // Another tool's move: no band.
        form->FMouseMoveProc = Methode(form.get(), &TMassen::MouseProcZoomRechteckMove);
        bild()->repaint();
        EXPECT_TRUE(NurZeichnung());

        // Installed, the band shows on the next repaint of the area; the
        // move procedure itself (with its counted full repaints) is the tool's.
        form->FMouseMoveProc = Methode(form.get(), &TMassen::MouseProcPunktVerschiebenMove);
        form->Image1->update();
        QApplication::processEvents();
        bild()->repaint();
        // The background colour XOR the background: black on the background.
        const QImage b = Bild();
        EXPECT_EQ(b.pixelColor(mitteVE), QColor(Qt::black)) << hintergrund;
        EXPECT_EQ(b.pixelColor(mitteEN), QColor(Qt::black)) << hintergrund;
        // No closing side from the successor back to the predecessor.
        const QPoint mitteNV((n.x() + v.x()) / 2, (n.y() + v.y()) / 2);
        EXPECT_EQ(b.pixelColor(mitteNV), bild()->Cache().pixelColor(mitteNV));
        EXPECT_EQ(bild()->ModellZeichnungen(), zeichnungen);
    }
    form->FMouseMoveProc = {};
}

TEST_F(Zeichenschichten, AnObjectTakenOutDropsOnlyTheOverlaysReferencesIntoIt)
{
    TDach* d = Gezeichnet();
    TMassLinie eigene;
    form->FNeueMassKette = &eigene;
    form->FAktivesMassobjekt = d;
    TTeil teil;
    form->DSTeil = &teil;
    // Taking out another object keeps both.
    form->VerweiseLoesen(d->Child(0));
    EXPECT_EQ(form->FAktivesMassobjekt, d);
    EXPECT_EQ(form->DSTeil, &teil);
    // The building with the current object goes: only that reference goes.
    form->VerweiseLoesen(d);
    EXPECT_EQ(form->FAktivesMassobjekt, nullptr);
    EXPECT_EQ(form->DSTeil, &teil);
    // The whole model goes: the tools go, and the dimension they showed with them.
    form->VerweiseLoesen(nullptr);
    EXPECT_EQ(form->DSTeil, nullptr);
    EXPECT_EQ(form->FNeueMassKette, nullptr);
}

// --- the snap circle over a new picture -------------------------------------------------

TEST_F(Zeichenschichten, AModelRepaintUnderTheRunningSnapCircleKeepsItOnTopAndLeavesNothingAfterIt)
{
    Gezeichnet();
    qint64 jetzt = 1000;
    TFangKreis& kreis = *form->FangKreis;
    kreis.Uhr = [&] { return jetzt; };
    TPunkt punkt(0, 0, 3, true);
    kreis.SetPunkt(&punkt, form->ZeichenRechteck(), QPoint());
    jetzt += 100;
    kreis.Timer();
    ASSERT_TRUE(kreis.Gezeichnet());
    const int zeichnungen = bild()->ModellZeichnungen();
    form->Image1Paint();
    EXPECT_EQ(bild()->ModellZeichnungen(), zeichnungen + 1);
    EXPECT_FALSE(NurZeichnung());
    jetzt += 400;
    kreis.Timer();
    EXPECT_FALSE(kreis.Gezeichnet());
    EXPECT_TRUE(NurZeichnung());
}

// --- back to the drawing -----------------------------------------------------------

TEST_F(Zeichenschichten, EachInputTabsButtonReturnsToTheDrawing)
{
    struct Fall {
        TSpeedButton* knopf;
        QWidget* tab;
        int seite;
    };
    const int ansicht = form->PageControl1->indexOf(form->Testvyk);
    for (const Fall& f : {Fall{form->SpeedButton23, form->TabSheet3, 1},
                          Fall{form->SpeedButton44, form->TabSheet4, ansicht + 2},
                          Fall{form->SpeedButton126, form->TabSheet14, 27}}) {
        ASSERT_TRUE(f.knopf);
        EXPECT_EQ(f.knopf->parentWidget(), f.tab);
        EXPECT_EQ(form->findChild<TSpeedButton*>(f.knopf->objectName()), f.knopf);
        EXPECT_EQ(f.knopf->text(), QStringLiteral("In die 3D Ansicht wechseln"));
        form->PageControl1->setCurrentIndex(f.seite);
        form->PageControl2->setCurrentWidget(f.tab);
        QApplication::processEvents();
        EXPECT_TRUE(f.knopf->isVisible()) << f.knopf->objectName().toStdString();
        ASSERT_TRUE(f.tab->layout());
        EXPECT_GE(f.tab->layout()->indexOf(f.knopf), 0) << f.knopf->objectName().toStdString();
        if (f.tab == form->TabSheet14) {
            // The flat-roof tab's insert button shares the row.
            EXPECT_GE(f.tab->layout()->indexOf(form->SpeedButton125), 0);
            EXPECT_FALSE(form->SpeedButton125->geometry().intersects(f.knopf->geometry()));
        }
        f.knopf->click();
        EXPECT_EQ(form->PageControl1->currentWidget(), form->Testvyk) << f.knopf->objectName().toStdString();
        EXPECT_EQ(form->PageControl2->currentIndex(), 0);
    }
    EXPECT_EQ(form->findChild<TSpeedButton*>(QStringLiteral("SpeedButton23")), form->SpeedButton23);
}

TEST_F(Zeichenschichten, TheGroundPlanSwitchStartsOnTheDrawing)
{
    // The mode's explanation would wait for the user.
    HintMessages->KeineAnzeigen = true;
    for (const bool schalter : {false, true}) {
        form->PageControl1->setCurrentIndex(2);
        QStringList argumente{QStringLiteral("Hubrin")};
        if (schalter)
            argumente << QStringLiteral("--2dplan");
        form->StartSchalter(argumente);
        EXPECT_EQ(form->PageControl1->currentWidget() == form->Testvyk, schalter);
        EXPECT_EQ(bool(form->FSkizze2D), schalter);
    }
    HintMessages->KeineAnzeigen = false;
}
